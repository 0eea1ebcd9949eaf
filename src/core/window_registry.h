// Windows that logic opens or closes without knowing the window system: each window registers
// an opener by its name ("frmKDRVUPDT", "frmKDRVList.ShowNames") and, when it is tracked in
// FormsLoaded, an unloader. A window name with no opener registered (a test registers only the
// windows it opens) answers its opening with one message saying so.
#pragma once
#include <functional>
#include <string>

namespace zodada {

void RegisterWindow(const std::string& name, std::function<void()> open);
bool WindowRegistered(const std::string& name);
// Opens the window; for one with no opener, shows "XXXXM099" with `title` in [MVAR].
void OpenRegisteredWindow(const std::string& name, const std::string& title);

// The unloader of a tracked window; it leaves StatusFlag -1 when the window closed and 0 when
// it refused (only the notes form refuses).
void RegisterUnloader(const std::string& name, std::function<void()> unload);
// Unloads the window when it has an unloader; StatusFlag -1 when it is gone.
void UnloadRegisteredWindow(const std::string& name);

void ResetWindowRegistry();

}  // namespace zodada
