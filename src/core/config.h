// The configuration of the run: which family and printer definition files to use, the language
// prefixes of the three language definition files and the numeric date format. Read at
// start-up from the configuration file (name + ".CFG") or built-in defaults, then changed by
// the environment overrides "KDRFILES", "KDRPRINT", "KDRLANG" and "KDRDATE".
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zodada {

// 69 bytes on disk at byte 1 of the configuration file; texts blank-padded on the right.
struct ConfigRecord {
  std::string signature = std::string(8, ' ');  // "KDRCONFG" on disk; in Config the name read,
                                                // "INVALID" or "NOTFOUND"
  int16_t version = 0;                          // must be 1
  std::string switchChar = " ";                 // nothing reads it
  std::string dateFormat = " ";                 // "0" MM-DD-YYYY, "1" DD.MM.YYYY, "2" YYYY.MM.DD
  std::string familyFile = std::string(8, ' '); // family definition file name, no extension
  std::string printerFile = std::string(8, ' ');
  std::string tablePrefix = std::string(3, ' ');
  std::string messagePrefix = std::string(3, ' ');
  std::string thirdPrefix = std::string(3, ' ');  // set, never used to open a file
  std::string reportPrefix = std::string(3, ' ');
  std::string colours = std::string(12, '\0');  // twelve colour attribute bytes
  int16_t firstSetting = 0;                     // 0 reads as 63
  int16_t secondSetting = 0;
  std::string editorName = std::string(8, ' '); // a first byte of code 0 reads as "EDIT"
  std::string spare = std::string(5, ' ');      // five spare one-character fields
};

constexpr size_t kConfigRecordSize = 69;
constexpr const char* kConfigSignature = "KDRCONFG";

// The record's bytes and back, both through one table of field positions.
ConfigRecord ConfigRecordFromBytes(std::string_view bytes);
std::string ConfigRecordToBytes(const ConfigRecord& record);

extern ConfigRecord Config;
// Elements 1 to 5: the user's name and address lines that follow the record in the file.
extern std::array<std::string, 6> ConfigAddressLines;

// Sets the built-in defaults of the fields a configuration must have.
void ApplyConfigDefaults(ConfigRecord& record);

// Reads name + ".CFG" into Config and ConfigAddressLines; the signature field then holds the
// name (8 characters), "INVALID" or "NOTFOUND". Closes every open file.
void ReadConfigFile(const std::string& name);

// The configuration name: the environment variable "KDRCONFG", or "KDRCONFG" when unset or empty.
std::string ConfigNameFromEnvironment();
// The overrides "KDRFILES", "KDRPRINT" and "KDRLANG", in that order, in memory only.
void ApplyEnvironmentOverrides();
// The override "KDRDATE".
void ApplyDateOverride();
// "KDRLANG": up to four ":"-separated parts of exactly 3 characters, upper-cased: the first
// sets every prefix, the second the table prefix, the third the third prefix, the fourth the
// message prefix.
void ApplyLanguageOverride(const std::string& value);

void ResetConfig();

}  // namespace zodada
