// The top-level windows of the program found by their name (objectName "frmKDRVUPDT", ...), so
// that a window can disable the one that opened it and enable it again, with the focus, when it
// unloads, without knowing its class.
#pragma once

class QWidget;

namespace zodada {

// The loaded top-level window named `name`, or nullptr.
QWidget* NamedWindow(const char* name);
// Enables or disables the window named `name` when it is loaded; enabling with `focus` also
// raises and activates it.
void EnableNamedWindow(const char* name, bool enabled, bool focus = false);

}  // namespace zodada
