/*
 * Translates Qt key events into Windows virtual-key codes, shift bits and typed character codes.
 * VirtualKey computes digits, letters and function keys and looks the others up in two tables.
 * KeyPressCode goes by the event's text instead, and by the key when there is no text.
 */
#include "platform/qt_keys.h"

#include <QKeyEvent>
#include <QString>

#include "platform/ansi.h"

namespace zodada {

namespace {

struct KeyCode {
  int qtKey;
  int vk;
};

// Keys of the keypad, told apart by the keypad modifier.
constexpr KeyCode kKeypad[] = {
    {Qt::Key_Asterisk, kVkMultiply}, {Qt::Key_Plus, kVkAdd},      {Qt::Key_Minus, kVkSubtract},
    {Qt::Key_Period, kVkDecimal},    {Qt::Key_Comma, kVkDecimal}, {Qt::Key_Slash, kVkDivide},
};

// Searched after kKeypad, so the symbols found in both tables stand here for the main keyboard.
constexpr KeyCode kKeys[] = {
    {Qt::Key_Backspace, kVkBack},   {Qt::Key_Tab, kVkTab},          {Qt::Key_Backtab, kVkTab},
    {Qt::Key_Clear, kVkClear},      {Qt::Key_Return, kVkReturn},    {Qt::Key_Enter, kVkReturn},
    {Qt::Key_Shift, kVkShift},      {Qt::Key_Control, kVkControl},  {Qt::Key_Alt, kVkMenu},
    {Qt::Key_AltGr, kVkMenu},       {Qt::Key_Meta, kVkLWin},        {Qt::Key_Menu, kVkApps},
    {Qt::Key_Pause, kVkPause},      {Qt::Key_CapsLock, kVkCapital}, {Qt::Key_Escape, kVkEscape},
    {Qt::Key_Space, kVkSpace},      {Qt::Key_PageUp, kVkPrior},     {Qt::Key_PageDown, kVkNext},
    {Qt::Key_End, kVkEnd},          {Qt::Key_Home, kVkHome},        {Qt::Key_Left, kVkLeft},
    {Qt::Key_Up, kVkUp},            {Qt::Key_Right, kVkRight},      {Qt::Key_Down, kVkDown},
    {Qt::Key_Print, kVkSnapshot},   {Qt::Key_Insert, kVkInsert},    {Qt::Key_Delete, kVkDelete},
    {Qt::Key_NumLock, kVkNumLock},  {Qt::Key_ScrollLock, kVkScroll},
    // The symbol keys, unshifted and shifted.
    {Qt::Key_Semicolon, kVkOem1},   {Qt::Key_Colon, kVkOem1},       {Qt::Key_Equal, kVkOemPlus},
    {Qt::Key_Plus, kVkOemPlus},     {Qt::Key_Comma, kVkOemComma},   {Qt::Key_Less, kVkOemComma},
    {Qt::Key_Minus, kVkOemMinus},   {Qt::Key_Underscore, kVkOemMinus},
    {Qt::Key_Period, kVkOemPeriod}, {Qt::Key_Greater, kVkOemPeriod}, {Qt::Key_Slash, kVkOem2},
    {Qt::Key_Question, kVkOem2},    {Qt::Key_QuoteLeft, kVkOem3},   {Qt::Key_AsciiTilde, kVkOem3},
    {Qt::Key_BracketLeft, kVkOem4}, {Qt::Key_BraceLeft, kVkOem4},   {Qt::Key_Backslash, kVkOem5},
    {Qt::Key_Bar, kVkOem5},         {Qt::Key_BracketRight, kVkOem6}, {Qt::Key_BraceRight, kVkOem6},
    {Qt::Key_Apostrophe, kVkOem7},  {Qt::Key_QuoteDbl, kVkOem7},
    // Shifted digits give their digit key.
    {Qt::Key_Exclam, '1'},          {Qt::Key_At, '2'},              {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},          {Qt::Key_Percent, '5'},         {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},       {Qt::Key_Asterisk, '8'},        {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};

}  // namespace

int VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  // Qt's codes for digits and letters are their ASCII codes, as are the virtual-key codes, so they
  // pass unchanged. Keypad 5 gives 96 + 5 = 101.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
    return keypad ? kVkNumpad0 + (qtKey - Qt::Key_0) : qtKey;
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return kVkF1 + (qtKey - Qt::Key_F1);
  // The keypad table has to come first: an asterisk is kVkMultiply from the keypad but '8' in
  // kKeys. Keypad keys it does not list, such as Enter or the arrows, fall through to kKeys.
  if (keypad)
    for (const KeyCode& k : kKeypad)
      if (k.qtKey == qtKey) return k.vk;
  for (const KeyCode& k : kKeys)
    if (k.qtKey == qtKey) return k.vk;
  return 0;
}

int VirtualKey(const QKeyEvent& event) { return VirtualKey(event.key(), event.modifiers()); }

int ShiftState(Qt::KeyboardModifiers modifiers) {
  // The bits add up: Shift with Ctrl gives 3.
  int state = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) state |= kShiftMask;
  if (modifiers.testFlag(Qt::ControlModifier)) state |= kCtrlMask;
  if (modifiers.testFlag(Qt::AltModifier)) state |= kAltMask;
  return state;
}

int KeyPressCode(const QKeyEvent& event) {
  const QString text = event.text();
  // For these keys the virtual-key code equals the control character they type, so it can be
  // returned as the character.
  if (text.isEmpty()) {
    switch (event.key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: return kVkReturn;
      case Qt::Key_Escape: return kVkEscape;
      case Qt::Key_Backspace: return kVkBack;
      case Qt::Key_Tab: return kVkTab;
      default: return -1;
    }
  }
  // toUcs4 joins a surrogate pair into one code point; characters after the first are ignored.
  const char32_t cp = text.toUcs4().value(0);
  if (cp == 0x7F) return -1;  // Delete types nothing
  const unsigned char byte = UnicodeToAnsi(cp);
  // A '?' that was not typed as one marks a character the code page lacks; -1 keeps handlers from
  // seeing a question mark.
  if (byte == '?' && cp != U'?') return -1;
  return byte;
}

}  // namespace zodada
