// Qt keys as the Windows virtual-key codes and typed characters the windows' key handlers
// compare. Key codes follow the US keyboard the codes were defined on: a shifted symbol gives
// the code of its key ("!" gives 49, "?" gives 191); keypad keys keep their own codes (digits
// 96 to 105, the operators 106 to 111).
#pragma once
#include <Qt>

#include "platform/virtual_keys.h"

class QKeyEvent;

namespace zodada {

// The virtual-key code of a Qt key with its modifiers, or 0 for a key that has none.
int VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers);
int VirtualKey(const QKeyEvent& event);

// The shift state of the modifiers: bit 0 Shift, bit 1 Ctrl, bit 2 Alt.
int ShiftState(Qt::KeyboardModifiers modifiers);

// The character a key press types, as its Windows-1252 code (Enter 13, Esc 27, Backspace 8,
// Tab 9, control characters as typed), or -1 when the key types none or a character the code
// page does not have.
int KeyPressCode(const QKeyEvent& event);

}  // namespace zodada
