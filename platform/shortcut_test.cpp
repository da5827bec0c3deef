// The shortcut text codec in both directions, and key events to shortcuts.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "platform/shortcut.h"

using namespace platform;

TEST(ShortcutText, ValueAndTextBothWays) {
    struct Row {
        TShortCut code;
        const char* text;
    };
    // Values: key code in the low byte, Shift 0x2000, Ctrl 0x4000, Alt 0x8000.
    const Row rows[] = {
        {0x0041, "A"},
        {0x0030, "0"},
        {0x4053, "Ctrl+S"},
        {0x2031, "Shift+1"},
        {0xE07B, "Shift+Ctrl+Alt+F12"},
        {0xA05A, "Shift+Alt+Z"},
        {0xC041, "Ctrl+Alt+A"},
        {0x0070, "F1"},
        {0x002D, "Ins"},
        {0x202D, "Shift+Ins"},
        {0x402E, "Ctrl+Del"},
        {0x8008, "Alt+BkSp"},
        {0xA008, "Shift+Alt+BkSp"},
        {0x0021, "PgUp"},
        {0x001B, "Esc"},
    };
    // Each row is checked in both directions, value to text and text back to value, so the rows
    // pin down the codec both ways.
    for (const auto& r : rows) {
        EXPECT_EQ(ShortCutToText(r.code), r.text) << std::hex << r.code;
        EXPECT_EQ(TextToShortCut(r.text), r.code) << r.text;
    }
}

TEST(ShortcutText, ModifiersInAnyOrderAndCaseAreRead) {
    EXPECT_EQ(TextToShortCut("Alt+Ctrl+Shift+F12"), 0xE07B);
    EXPECT_EQ(TextToShortCut("ctrl+s"), 0x4053);
    // A read followed by a write brings the text to the canonical case and modifier order.
    EXPECT_EQ(ShortCutToText(TextToShortCut("alt+shift+bksp")), "Shift+Alt+BkSp");
}

TEST(ShortcutText, UnreadableTextGivesNoShortcut) {
    // None of these names a key: empty, a modifier with no key, an unknown name, an unknown
    // modifier word, a function key past F24, two letters, and a leading space (prefixes are
    // matched only at the very start).
    for (const char* text : {"", "Ctrl+", "Ctrl+Foo", "Strg+S", "F25", "AB", " Ctrl+S"}) {
        EXPECT_EQ(TextToShortCut(text), 0) << '"' << text << '"';
    }
    EXPECT_EQ(ShortCutToText(0), "");
    EXPECT_EQ(ShortCutToText(ShortCut(0x11, ssCtrl)), "");  // the Ctrl key itself has no name
}

TEST(ShortcutText, KeyEventsGiveTheirShortcut) {
    struct Row {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
    };
    // Qt::Key_Exclam with Shift is how Qt reports Shift+1 on a US keyboard, so one row checks the
    // symbol-to-digit mapping.
    const Row rows[] = {
        {Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
        {Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, "Shift+Ctrl+Alt+F12"},
        {Qt::Key_Backspace, Qt::AltModifier, "Alt+BkSp"},
        {Qt::Key_Exclam, Qt::ShiftModifier, "Shift+1"},
        {Qt::Key_Insert, Qt::NoModifier, "Ins"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},
    };
    for (const auto& r : rows) {
        // Release events serve as well as presses, because shortcutOf only reads the key and the
        // modifiers.
        QKeyEvent e(QEvent::KeyRelease, r.key, r.mods);
        EXPECT_EQ(ShortCutToText(shortcutOf(e)), r.text);
    }
    QKeyEvent ctrl(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    // The Ctrl key alone still has a virtual key, even though its shortcut has no text.
    EXPECT_EQ(virtualKey(ctrl), vk::Control);
}

TEST(ShortcutText, QtKeySequenceMatches) {
    // Checks that the Qt sequence built from a parsed text carries the same modifiers and key.
    EXPECT_EQ(toKeySequence(TextToShortCut("Ctrl+S")), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(toKeySequence(TextToShortCut("Shift+Alt+BkSp")), QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace));
    EXPECT_TRUE(toKeySequence(0).isEmpty());
}
