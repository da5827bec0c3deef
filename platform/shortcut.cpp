/*
 * Converts between the form library's 16-bit shortcut values, their texts, Qt key events and Qt
 * key sequences. keyName is the one mapping from key code to name. ShortCutToText uses it forward,
 * and TextToShortCut uses it backwards by trying every key byte 1..255 against the text left after
 * the modifier prefixes. The namedKeys table ties each named virtual key to its Qt key, serving
 * virtualKey on input and toKeySequence on output. Its entries at 0x60 and above are keypad keys,
 * tied to Qt's keypad modifier in both directions.
 */
#include "platform/shortcut.h"

#include <QKeyEvent>
#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// One named key: its virtual key code, its text, and the Qt key that reports it.
struct NamedKey {
    std::uint16_t key;
    const char* name;
    int qtKey;
};

// Keys with names beyond letters, digits and function keys.
const NamedKey namedKeys[] = {
    {vk::Back, "BkSp", Qt::Key_Backspace}, {vk::Tab, "Tab", Qt::Key_Tab},       {vk::Return, "Enter", Qt::Key_Return},
    {vk::Escape, "Esc", Qt::Key_Escape},   {vk::Space, "Space", Qt::Key_Space}, {vk::Prior, "PgUp", Qt::Key_PageUp},
    {vk::Next, "PgDn", Qt::Key_PageDown},  {vk::End, "End", Qt::Key_End},       {vk::Home, "Home", Qt::Key_Home},
    {vk::Left, "Left", Qt::Key_Left},      {vk::Up, "Up", Qt::Key_Up},          {vk::Right, "Right", Qt::Key_Right},
    {vk::Down, "Down", Qt::Key_Down},      {vk::Insert, "Ins", Qt::Key_Insert}, {vk::Delete, "Del", Qt::Key_Delete},
    {0x6A, "Num *", Qt::Key_Asterisk},     {0x6B, "Num +", Qt::Key_Plus},       {0x6D, "Num -", Qt::Key_Minus},
    {0x6F, "Num /", Qt::Key_Slash},
};

std::string keyName(std::uint16_t key) {
    // Letters and digits name themselves: 0x53 gives "S".
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
    // Function keys count from vk::F1: 0x7B - 0x70 + 1 gives "F12".
    if (key >= vk::F1 && key <= vk::F24) return "F" + std::to_string(key - vk::F1 + 1);
    // Codes 0x60..0x69 are keypad digits: 0x65 gives "Num 5".
    if (key >= 0x60 && key <= 0x69) return "Num " + std::to_string(key - 0x60);
    for (const auto& k : namedKeys)
        if (k.key == key) return k.name;
    // Empty means the key has no name, as for vk::Control (0x11). Both ShortCutToText and
    // TextToShortCut rely on that to reject such keys.
    return {};
}

bool startsWithNoCase(const std::string& text, std::size_t pos, const char* prefix) {
    const std::size_t n = std::char_traits<char>::length(prefix);
    // TextToShortCut only moves pos past prefixes that matched, so pos never exceeds text.size()
    // and the subtraction cannot wrap.
    if (text.size() - pos < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[pos + i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

bool equalNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Only the low byte of key is kept, and modifiers go into the high bits: ShortCut('S', ssCtrl)
// gives 0x4053.
TShortCut ShortCut(std::uint16_t key, unsigned shift) {
    TShortCut s = static_cast<TShortCut>(key & 0xFF);
    if (shift & ssShift) s |= scShift;
    if (shift & ssCtrl) s |= scCtrl;
    if (shift & ssAlt) s |= scAlt;
    return s;
}

std::string ShortCutToText(TShortCut shortcut) {
    const std::string name = keyName(static_cast<std::uint16_t>(shortcut & 0xFF));
    // A key without a name gives "" even with modifiers held, so a text is never a bare "Ctrl+".
    if (name.empty()) return {};
    std::string text;
    // Modifiers are written in the order Shift, Ctrl, Alt whatever order they were read in.
    if (shortcut & scShift) text += "Shift+";
    if (shortcut & scCtrl) text += "Ctrl+";
    if (shortcut & scAlt) text += "Alt+";
    return text + name;
}

TShortCut TextToShortCut(const std::string& text) {
    TShortCut flags = 0;
    std::size_t pos = 0;
    // Prefixes are taken in any order and case, and a repeated prefix just sets its flag again.
    // "Alt+Ctrl+Shift+F12" gives flags 0xE000 and leaves "F12".
    for (;;) {
        if (startsWithNoCase(text, pos, "Shift+")) {
            flags |= scShift;
            pos += 6;
        } else if (startsWithNoCase(text, pos, "Ctrl+")) {
            flags |= scCtrl;
            pos += 5;
        } else if (startsWithNoCase(text, pos, "Alt+")) {
            flags |= scAlt;
            pos += 4;
        } else {
            break;
        }
    }
    const std::string rest = text.substr(pos);
    // Modifiers with nothing after them, as in "Ctrl+", give 0 rather than a bare modifier value.
    if (rest.empty()) return 0;
    // Reverse lookup scanning every key byte. The names keyName gives are distinct, so the first
    // match is the key: "ctrl+s" leaves "s", which matches "S" at 0x53 and gives 0x4053. "F25" and
    // "AB" match nothing.
    for (unsigned key = 1; key <= 0xFF; ++key) {
        const std::string name = keyName(static_cast<std::uint16_t>(key));
        if (!name.empty() && equalNoCase(name, rest)) return static_cast<TShortCut>(flags | key);
    }
    return 0;
}

std::uint16_t virtualKey(const QKeyEvent& event) {
    const int k = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    // With the keypad modifier a digit maps to 0x60 + digit, so keypad 5 gives 0x65 while the
    // main-row 5 gives '5'.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<std::uint16_t>(keypad ? 0x60 + (k - Qt::Key_0) : k);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<std::uint16_t>(k);
    // Qt's function keys and the virtual codes both run consecutively, so the offset carries over:
    // Key_F12 gives 0x70 + 11 = 0x7B.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<std::uint16_t>(vk::F1 + (k - Qt::Key_F1));
    switch (k) {
        case Qt::Key_Shift:
            return vk::Shift;
        case Qt::Key_Control:
            return vk::Control;
        case Qt::Key_Alt:
            return vk::Menu;
        // Keypad Enter reads as Return, and Backtab (what Qt reports for Shift+Tab) reads as Tab,
        // so Shift+Tab gives a Tab shortcut with Shift.
        case Qt::Key_Enter:
            return vk::Return;
        case Qt::Key_Backtab:
            return vk::Tab;
        // Shifted digits of a US keyboard report the symbol, not the digit.
        case Qt::Key_Exclam:
            return '1';
        case Qt::Key_At:
            return '2';
        case Qt::Key_NumberSign:
            return '3';
        case Qt::Key_Dollar:
            return '4';
        case Qt::Key_Percent:
            return '5';
        case Qt::Key_AsciiCircum:
            return '6';
        case Qt::Key_Ampersand:
            return '7';
        case Qt::Key_ParenLeft:
            return '9';
        case Qt::Key_ParenRight:
            return '0';
        default:
            break;
    }
    // An asterisk off the keypad is taken as Shift+8. On the keypad it falls through to the "Num
    // *" entry of the table.
    if (k == Qt::Key_Asterisk && !keypad) return '8';
    for (const auto& n : namedKeys)
        if (n.qtKey == k && (n.key < 0x60 || keypad)) return n.key;
    // 0 means no virtual key; shortcutOf turns that into no shortcut.
    return 0;
}

unsigned shiftState(const QKeyEvent& event) {
    unsigned s = 0;
    const auto m = event.modifiers();
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (m & Qt::AltModifier) s |= ssAlt;
    return s;
}

TShortCut shortcutOf(const QKeyEvent& event) {
    const std::uint16_t key = virtualKey(event);
    // A key without a virtual code gives 0, never a value made of modifiers alone.
    return key ? ShortCut(key, shiftState(event)) : 0;
}

QKeySequence toKeySequence(TShortCut shortcut) {
    const std::uint16_t key = shortcut & 0xFF;
    int qt = 0;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        qt = key;
    } else if (key >= vk::F1 && key <= vk::F24) {
        qt = Qt::Key_F1 + (key - vk::F1);
    } else if (key >= 0x60 && key <= 0x69) {
        // Keypad digits become Qt digits with the keypad modifier: 0x65 gives Key_5 |
        // KeypadModifier.
        qt = (Qt::Key_0 + (key - 0x60)) | Qt::KeypadModifier;
    } else {
        for (const auto& n : namedKeys)
            if (n.key == key) qt = n.qtKey | (key >= 0x60 ? int(Qt::KeypadModifier) : 0);
    }
    // A key Qt cannot name gives an empty sequence, and its modifiers are dropped.
    if (qt == 0) return {};
    if (shortcut & scShift) qt |= Qt::SHIFT;
    if (shortcut & scCtrl) qt |= Qt::CTRL;
    if (shortcut & scAlt) qt |= Qt::ALT;
    return QKeySequence(qt);
}

}  // namespace platform
