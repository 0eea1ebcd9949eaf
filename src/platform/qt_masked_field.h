// The masked entry keys on a Qt line edit: one key press of a digits, date, time, letters or
// telephone field goes through MaskedKeyDown, and what the editor wrote goes back into the field.
#pragma once
#include <cstdint>

class QKeyEvent;
class QLineEdit;

namespace zodada {

// True when the key was handled (the field's own handling is to be skipped).
bool MaskedFieldKey(QLineEdit& field, const QKeyEvent& key, int16_t kind);

}  // namespace zodada
