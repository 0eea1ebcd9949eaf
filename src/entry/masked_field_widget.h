// The key handling of an entry form's text field by its entry kind: fields of kind 2 (digits),
// 3 (date), 4 (time) and 5 (letters) take no typed characters; their key-down events go to
// MaskedKeyDown (core/masked_keys.h) and what it returns is put back into the field.
#pragma once
#include <cstdint>
#include <functional>

class QEvent;
class QKeyEvent;
class QLineEdit;

namespace zodada {

// Handles a key press in `field` of entry kind `kind`; true when the event is consumed.
bool MaskedFieldKey(QLineEdit& field, const QKeyEvent& key, int16_t kind);
// Selects a field that got the focus: the caret at the start, and for kinds 1 and 2 the whole
// trimmed text (`trimmed` characters) selected. A focus given by a mouse click (`focusIn` the
// field's focus event) is selected again once the click has put the caret where it landed, so
// that a click selects as Tab does and typing replaces the value.
void SelectFocusedField(QLineEdit& field, int16_t kind, int trimmed, const QEvent* focusIn = nullptr);
// The same for a field with its own selection rule.
void SelectOnFocus(QLineEdit& field, const QEvent* focusIn, const std::function<void()>& select);
// A mouse press into a digit, date, time or telephone field (entry kind `kind`) that has the
// focus: the press places the caret, then `select` selects the field as its focus does, so that
// typing starts the value anew instead of overtyping it from where the click landed. True when
// `event` was such a press and is handled.
bool SelectOnClick(QLineEdit& field, QEvent& event, int16_t kind, const std::function<void()>& select);

// A number field of a window that selects it with `select`: on every focus (a click's too, once
// the click has placed the caret) and on a click into it while it has the focus. Called from the
// window's event filter with each of the field's events; true when `event` is handled.
bool SelectNumberField(QLineEdit& field, QEvent& event, const std::function<void()>& select);

}  // namespace zodada
