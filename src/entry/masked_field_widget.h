// The key handling of an entry form's text field by its entry kind: fields of kind 2 (digits),
// 3 (date), 4 (time) and 5 (letters) take no typed characters; their key-down events go to
// MaskedKeyDown (core/masked_keys.h) and what it returns is put back into the field.
#pragma once
#include <cstdint>

class QKeyEvent;
class QLineEdit;

namespace zodada {

// Handles a key press in `field` of entry kind `kind`; true when the event is consumed.
bool MaskedFieldKey(QLineEdit& field, const QKeyEvent& key, int16_t kind);
// Selects a field that got the focus: the caret at the start, and for kinds 1 and 2 the whole
// trimmed text (`trimmed` characters) selected.
void SelectFocusedField(QLineEdit& field, int16_t kind, int trimmed);

}  // namespace zodada
