/*
 * Edits a text field one key-down at a time by changing the event's text, caret and selection in
 * place. MaskedKeyDown deals with movement and control keys, settles the case of letters and drops
 * keys the field kind refuses. Digit and letter fields then insert at the caret, masked fields go
 * on to Overtype, and free text is left to the field itself.
 */
#include "core/masked_keys.h"

#include <algorithm>

#include "core/calendar.h"

namespace zodada {

namespace {

constexpr int16_t kKeyBackspace = 8, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40,
                  kKeyDelete = 46, kKeySpace = 32;

bool IsDigitKey(int key) { return key >= '0' && key <= '9'; }
bool IsLetterKey(int key) { return key >= 'A' && key <= 'Z'; }

// A placeholder takes typing; every other mask character is a literal that typing skips.
bool IsPlaceholder(unsigned char c) { return IsDigitKey(c) || IsLetterKey(c) || c >= 160; }

// Returns a reference, so a changed DateFormatMask counts from the next key. Kinds other than date
// and time get the telephone mask, so only masked kinds may be passed.
const std::string& MaskOf(int16_t kind) {
  static const std::string time = "99:99", telephone = "(999) 999-9999";
  return kind == kFieldDate ? DateFormatMask : kind == kFieldTime ? time : telephone;
}

// Whether the kind takes the key at all (letters arrive here already in their case).
bool KindTakes(int16_t kind, int key) {
  switch (kind) {
    case kFieldLetters: return IsLetterKey(key) || key == kKeySpace;
    case kFieldDigits:
    case kFieldDate:
    case kFieldTelephone: return IsDigitKey(key);
    // Time fields end up here too: Overtype rejects their non-digits later, and a space gets
    // through to move the caret.
    default: return true;
  }
}

bool IsTypable(int key) {
  if (key == kKeySpace) return true;
  if (key < 33) return false;
  return !((key >= 58 && key <= 64) || (key >= 91 && key <= 96) || (key >= 123 && key <= 159));
}

// Overtyping within the mask; the key is swallowed whatever happens.
void Overtype(MaskedKeyEvent& event, int16_t kind, int key) {
  event.key = 0;
  const std::string& mask = MaskOf(kind);
  const int32_t end = static_cast<int32_t>(mask.size());
  if (event.caret < 0 || event.caret >= end) return;
  if (key != kKeySpace) {
    if (key >= 'a' && key <= 'z') key -= 32;
    const unsigned char place = static_cast<unsigned char>(mask[event.caret]);
    // In a month-word mask the "M" positions hold a month word, which takes no digit.
    const bool monthWord = kind == kFieldDate && MonthWordStart > 0 && place == 'M';
    if (!IsPlaceholder(place) || monthWord || !IsDigitKey(key)) return;
    // A text that ends before the caret is padded with blanks, so the write below stays inside the
    // string.
    if (static_cast<int32_t>(event.text.size()) <= event.caret) event.text.resize(event.caret + 1, ' ');
    event.text[event.caret] = static_cast<char>(key);
  }
  // Steps over literals to the next placeholder: in "99:99" a digit at caret 1 leaves the caret at
  // 3. A space moves the same way without changing the text.
  ++event.caret;
  while (event.caret < end && !IsPlaceholder(static_cast<unsigned char>(mask[event.caret]))) ++event.caret;
}

}  // namespace

void MaskedKeyDown(MaskedKeyEvent& event, int16_t kind) {
  int key = event.key;
  if (key == kKeyLeft || key == kKeyRight) return;
  if (key == kKeyUp || key == kKeyDown) {
    event.key = 0;
    return;
  }
  const bool masked = kind == kFieldDate || kind == kFieldTime || kind == kFieldTelephone;
  if (key == kKeyDelete) {
    if (masked) event.key = 0;
    return;
  }
  if (key == kKeyBackspace) {
    // Backspace moves the caret without erasing and stops at 0.
    event.caret = std::max<int32_t>(0, event.caret - 1);
    event.key = 0;
    return;
  }
  if (key < 32) return;
  if (IsLetterKey(key) && (event.shift & kShiftBit) == 0 && kind != kFieldLetters) {
    key += 32;
    event.key = static_cast<int16_t>(key);
  }
  if (!KindTakes(kind, key) || !IsTypable(key)) {
    event.key = 0;
    return;
  }
  if (kind == kFieldDigits || kind == kFieldLetters) {
    const int32_t size = static_cast<int32_t>(event.text.size());
    const int32_t caret = std::clamp(event.caret, 0, size);
    // The typed character replaces the selection: text 1234 with caret 1, selection 2 and key 9
    // becomes 194 with the caret at 2. Clamping keeps both cuts inside the text.
    const int32_t after = std::clamp(caret + std::max<int32_t>(0, event.selection), caret, size);
    event.text = event.text.substr(0, caret) + static_cast<char>(key) + event.text.substr(after);
    event.caret = caret + 1;
    event.selection = 0;
    return;
  }
  if (masked) Overtype(event, kind, key);
}

}  // namespace zodada
