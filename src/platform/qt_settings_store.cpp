/*
 * Stores settings as strings in a per-user INI file; reading and writing build the key with the
 * same SettingsPath call, so a saved value is found again.
 */
#include "platform/qt_settings_store.h"

#include "platform/qt_ansi.h"

namespace zodada {

QtSettingsStore::QtSettingsStore()
    : settings_(QSettings::IniFormat, QSettings::UserScope, "ZODADA", "ZODADA") {}

std::string QtSettingsStore::GetSetting(const std::string& app, const std::string& section,
                                        const std::string& key, const std::string& fallback) {
  QVariant v = settings_.value(ToQString(SettingsPath(app, section, key)));
  // Only a missing key gives the fallback; a value saved as empty comes back empty.
  return v.isValid() ? FromQString(v.toString()) : fallback;
}

void QtSettingsStore::SaveSetting(const std::string& app, const std::string& section,
                                  const std::string& key, const std::string& value) {
  settings_.setValue(ToQString(SettingsPath(app, section, key)), ToQString(value));
}

}  // namespace zodada
