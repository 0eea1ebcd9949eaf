// The editor of the masked entry fields (digits, dates, times, letters, telephone numbers):
// each key-down of such a field goes through MaskedKeyDown, which keeps the field in shape;
// the field's own key-press handling discards typed characters, so only what the editor
// writes reaches the text.
#pragma once
#include <cstdint>
#include <string>

namespace zodada {

// Field kinds, set by a form when a field gets the focus.
enum MaskedFieldKind : int16_t {
  kFieldFreeText = 0,  // 0 and 1: edited by the text field itself
  kFieldDigits = 2,
  kFieldDate = 3,      // mask DateFormatMask
  kFieldTime = 4,      // mask "99:99"
  kFieldLetters = 5,   // upper case
  kFieldTelephone = 6, // mask "(999) 999-9999"
};

constexpr int16_t kShiftBit = 1;

// One key-down of a text field: the virtual-key code (0 on return: the key is swallowed),
// the shift state, and the field's text, caret (characters before it) and selection length,
// which the form writes back into the field afterwards.
struct MaskedKeyEvent {
  int16_t key = 0;
  int16_t shift = 0;
  int32_t caret = 0;
  int32_t selection = 0;
  std::string text;
};

void MaskedKeyDown(MaskedKeyEvent& event, int16_t kind);

}  // namespace zodada
