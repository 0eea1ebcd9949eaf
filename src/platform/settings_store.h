// The per-user settings store: a value by application, section and key, names compared
// without regard to case ("TOP" and "Top" are one value). The program installs a store over
// an INI file in the user's config folder; tests and tools use the in-memory store.
#pragma once
#include <map>
#include <string>

namespace zodada {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::string GetSetting(const std::string& app, const std::string& section,
                                 const std::string& key, const std::string& fallback) = 0;
  virtual void SaveSetting(const std::string& app, const std::string& section,
                           const std::string& key, const std::string& value) = 0;
  // A setting read as a number: the number at the start of its text, `fallback` when unset.
  int GetNumber(const std::string& app, const std::string& section, const std::string& key,
                int fallback);
  void SaveNumber(const std::string& app, const std::string& section, const std::string& key,
                  int value);
};

class MemorySettingsStore : public SettingsStore {
 public:
  std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                         const std::string& fallback) override;
  void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& value) override;
  void Clear() { values_.clear(); }

 private:
  std::map<std::string, std::string> values_;
};

// The lower-cased "app/section/key" under which a setting is kept.
std::string SettingsPath(const std::string& app, const std::string& section, const std::string& key);

// The installed store (an in-memory one until the program installs its own).
SettingsStore& Settings();
void InstallSettings(SettingsStore* store);  // not owned; nullptr goes back to the in-memory one

constexpr const char* kAppName = "ZODADA";

}  // namespace zodada
