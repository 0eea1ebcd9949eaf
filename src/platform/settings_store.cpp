/*
 * Keeps settings as text in a map under a lower-cased path, turns numbers to and from that text
 * through the virtual GetSetting and SaveSetting, and hands out either the installed store or the
 * in-memory one.
 */
#include "platform/settings_store.h"

#include <cctype>

#include "common/numbers.h"

namespace zodada {

std::string SettingsPath(const std::string& app, const std::string& section, const std::string& key) {
  std::string path = app + "/" + section + "/" + key;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : path) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return path;
}

int SettingsStore::GetNumber(const std::string& app, const std::string& section,
                             const std::string& key, int fallback) {
  // The empty default makes an unset value and a stored empty one both end in `fallback`.
  std::string text = GetSetting(app, section, key, std::string());
  if (text.empty()) return fallback;
  double v = LeadingNumber(text);
  // Checked before the cast, which is undefined for a double outside int: a `v` of 3000000000
  // gives `fallback`.
  if (v < -2147483648.0 || v > 2147483647.0) return fallback;
  return static_cast<int>(RoundHalfEven(v));
}

void SettingsStore::SaveNumber(const std::string& app, const std::string& section,
                               const std::string& key, int value) {
  SaveSetting(app, section, key, std::to_string(value));
}

std::string MemorySettingsStore::GetSetting(const std::string& app, const std::string& section,
                                            const std::string& key, const std::string& fallback) {
  auto it = values_.find(SettingsPath(app, section, key));
  return it == values_.end() ? fallback : it->second;
}

void MemorySettingsStore::SaveSetting(const std::string& app, const std::string& section,
                                      const std::string& key, const std::string& value) {
  values_[SettingsPath(app, section, key)] = value;
}

namespace {
MemorySettingsStore memoryStore;
SettingsStore* installed = nullptr;
}  // namespace

SettingsStore& Settings() { return installed ? *installed : memoryStore; }
void InstallSettings(SettingsStore* store) { installed = store; }

}  // namespace zodada
