/*
 * Keeps two maps from window name to callback, one for opening and one for unloading, so that
 * callers reach a window by its name alone. Registering a name again replaces its earlier
 * callback.
 */
#include "core/window_registry.h"

#include <map>

#include "core/message_context.h"
#include "core/message_display.h"
#include "core/shared_state.h"

namespace zodada {

namespace {
// The map is made on the first call, so registering does not depend on the order in which static
// objects are built.
std::map<std::string, std::function<void()>>& Openers() {
  static std::map<std::string, std::function<void()>> openers;
  return openers;
}
std::map<std::string, std::function<void()>>& Unloaders() {
  static std::map<std::string, std::function<void()>> unloaders;
  return unloaders;
}
}  // namespace

void RegisterWindow(const std::string& name, std::function<void()> open) { Openers()[name] = std::move(open); }

bool WindowRegistered(const std::string& name) { return Openers().count(name) > 0; }

void OpenRegisteredWindow(const std::string& name, const std::string& title) {
  auto it = Openers().find(name);
  if (it != Openers().end()) {
    it->second();
    return;
  }
  SetMessageVariable(title);
  ShowMessage("XXXXM099");
}

void RegisterUnloader(const std::string& name, std::function<void()> unload) {
  Unloaders()[name] = std::move(unload);
}

void UnloadRegisteredWindow(const std::string& name) {
  // Set before the lookup, so that a name with no unloader counts as gone; an unloader can still
  // change it.
  StatusFlag = kTrue;
  auto it = Unloaders().find(name);
  if (it != Unloaders().end()) it->second();
}

void ResetWindowRegistry() {
  Openers().clear();
  Unloaders().clear();
}

}  // namespace zodada
