#include "entry/masked_field_widget.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTimer>

#include "core/masked_keys.h"
#include "platform/qt_ansi.h"
#include "platform/qt_keys.h"

namespace zodada {

bool MaskedFieldKey(QLineEdit& field, const QKeyEvent& key, int16_t kind) {
  if (kind < kFieldDigits) return false;
  MaskedKeyEvent masked;
  masked.key = static_cast<int16_t>(VirtualKey(key));
  masked.shift = static_cast<int16_t>(ShiftState(key.modifiers()));
  masked.text = FromQString(field.text());
  masked.caret = field.hasSelectedText() ? field.selectionStart() : field.cursorPosition();
  masked.selection = field.hasSelectedText() ? static_cast<int32_t>(field.selectedText().size()) : 0;
  const std::string before = masked.text;
  MaskedKeyDown(masked, kind);
  // Typed characters never reach these fields: only what the editor wrote does.
  const bool typed = KeyPressCode(key) >= 32;
  if (masked.key != 0 && !typed) return false;
  if (masked.text != before) field.setText(ToQString(masked.text));
  if (masked.selection > 0) field.setSelection(masked.caret, masked.selection);
  else field.setCursorPosition(masked.caret);
  return true;
}

void SelectOnFocus(QLineEdit& field, const QEvent* focusIn, const std::function<void()>& select) {
  select();
  const bool byClick = focusIn != nullptr && focusIn->type() == QEvent::FocusIn &&
                       static_cast<const QFocusEvent*>(focusIn)->reason() == Qt::MouseFocusReason;
  // The press that gave the focus places the caret after this: the selection follows it.
  if (byClick) QTimer::singleShot(0, &field, [&field, select] {
      if (field.hasFocus()) select();
    });
}

bool SelectOnClick(QLineEdit& field, QEvent& event, int16_t kind, const std::function<void()>& select) {
  const bool masked = kind == kFieldDigits || kind == kFieldDate || kind == kFieldTime || kind == kFieldTelephone;
  if (!masked || event.type() != QEvent::MouseButtonPress || !field.hasFocus() ||
      static_cast<const QMouseEvent&>(event).button() != Qt::LeftButton)
    return false;
  static_cast<QObject&>(field).event(&event);
  select();
  return true;
}

bool SelectNumberField(QLineEdit& field, QEvent& event, const std::function<void()>& select) {
  if (event.type() == QEvent::FocusIn) {
    // The field takes its focus first (a Tab selects all of it), then the number's selection.
    static_cast<QObject&>(field).event(&event);
    SelectOnFocus(field, &event, select);
    return true;
  }
  return SelectOnClick(field, event, kFieldDigits, select);
}

void SelectFocusedField(QLineEdit& field, int16_t kind, int trimmed, const QEvent* focusIn) {
  SelectOnFocus(field, focusIn, [&field, kind, trimmed] {
    // The caret stays at the start, in front of the selection.
    if (kind <= kFieldDigits && trimmed > 0) field.setSelection(trimmed, -trimmed);
    else field.setCursorPosition(0);
  });
}

}  // namespace zodada
