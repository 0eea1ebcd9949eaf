// The settings store of the program: an INI file under the user's config folder, application
// "ZODADA". Names are kept lower-cased so that "TOP" and "Top" are one value.
#pragma once
#include <QSettings>

#include "platform/settings_store.h"

namespace zodada {

class QtSettingsStore : public SettingsStore {
 public:
  QtSettingsStore();
  std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                         const std::string& fallback) override;
  void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& value) override;

 private:
  QSettings settings_;
};

}  // namespace zodada
