// Menu shortcuts in the form library's encoding: a 16-bit value with the
// virtual key code in the low byte and flags for Shift, Ctrl and Alt; 0 is
// no shortcut. Texts name the modifiers in the order Shift+Ctrl+Alt and the
// key by its name: "Ctrl+S", "Shift+Ctrl+Alt+F12", "Alt+BkSp", "Ins".
#pragma once

#include <QKeySequence>
#include <cstdint>
#include <string>

class QKeyEvent;

namespace platform {

using TShortCut = std::uint16_t;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// Modifier keys held, as an OR of these.
enum ShiftState : unsigned { ssShift = 1u, ssCtrl = 2u, ssAlt = 4u };

// Virtual key codes of the named keys (letters and digits are their ASCII
// capitals and digits, function key n is 0x6F + n).
namespace vk {
constexpr std::uint16_t Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12,
                        Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24, Left = 0x25,
                        Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E, F1 = 0x70, F12 = 0x7B,
                        F24 = 0x87;
}

// The shortcut of a key with the modifiers held.
TShortCut ShortCut(std::uint16_t key, unsigned shift);
// Its text; "" for 0 and for keys without a name.
std::string ShortCutToText(TShortCut shortcut);
// The value of a text (modifiers in any order, names in any case); 0 when
// the text names no key.
TShortCut TextToShortCut(const std::string& text);

// The virtual key of a Qt key event (0 when the key has none), and the
// modifiers it was pressed or released with.
std::uint16_t virtualKey(const QKeyEvent& event);
unsigned shiftState(const QKeyEvent& event);
// The shortcut of a key event: ShortCut(virtualKey, shiftState).
TShortCut shortcutOf(const QKeyEvent& event);
// The equivalent Qt key sequence (empty for 0 and for keys Qt cannot name).
QKeySequence toKeySequence(TShortCut shortcut);

}  // namespace platform
