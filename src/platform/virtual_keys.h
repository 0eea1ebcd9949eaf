// The Windows virtual-key codes that key-down handlers compare (letters and digits are their
// upper-case character codes), and the bits of the shift state that comes with them.
#pragma once

namespace zodada {

constexpr int kVkBack = 8;
constexpr int kVkTab = 9;
constexpr int kVkClear = 12;
constexpr int kVkReturn = 13;
constexpr int kVkShift = 16;
constexpr int kVkControl = 17;
constexpr int kVkMenu = 18;  // Alt
constexpr int kVkPause = 19;
constexpr int kVkCapital = 20;
constexpr int kVkEscape = 27;
constexpr int kVkSpace = 32;
constexpr int kVkPrior = 33;  // Page Up
constexpr int kVkNext = 34;   // Page Down
constexpr int kVkEnd = 35;
constexpr int kVkHome = 36;
constexpr int kVkLeft = 37;
constexpr int kVkUp = 38;
constexpr int kVkRight = 39;
constexpr int kVkDown = 40;
constexpr int kVkSnapshot = 44;
constexpr int kVkInsert = 45;
constexpr int kVkDelete = 46;
constexpr int kVkLWin = 91;
constexpr int kVkApps = 93;
constexpr int kVkNumpad0 = 96;  // keypad digits 96 to 105
constexpr int kVkMultiply = 106;
constexpr int kVkAdd = 107;
constexpr int kVkSubtract = 109;
constexpr int kVkDecimal = 110;
constexpr int kVkDivide = 111;
constexpr int kVkF1 = 112;  // F1 to F24: 112 to 135
constexpr int kVkNumLock = 144;
constexpr int kVkScroll = 145;
constexpr int kVkOem1 = 186;       // ; :
constexpr int kVkOemPlus = 187;    // = +
constexpr int kVkOemComma = 188;   // , <
constexpr int kVkOemMinus = 189;   // - _
constexpr int kVkOemPeriod = 190;  // . >
constexpr int kVkOem2 = 191;       // / ?
constexpr int kVkOem3 = 192;       // ` ~
constexpr int kVkOem4 = 219;       // [ {
constexpr int kVkOem5 = 220;       // \ |
constexpr int kVkOem6 = 221;       // ] }
constexpr int kVkOem7 = 222;       // ' "

// Shift state bits.
constexpr int kShiftMask = 1;
constexpr int kCtrlMask = 2;
constexpr int kAltMask = 4;

// True for the codes of Shift, Ctrl and Alt, which on their own are no answer.
constexpr bool IsModifierKey(int virtualKey) {
  return virtualKey == kVkShift || virtualKey == kVkControl || virtualKey == kVkMenu;
}
constexpr bool IsKeypadDigit(int virtualKey) {
  return virtualKey >= kVkNumpad0 && virtualKey <= kVkNumpad0 + 9;
}

}  // namespace zodada
