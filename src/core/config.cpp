#include "core/config.h"

#include <cstdlib>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/run_error.h"
#include "core/run_state.h"
#include "platform/ansi.h"

namespace zodada {

ConfigRecord Config;
std::array<std::string, 6> ConfigAddressLines;

namespace {

constexpr int kConfigChannel = 1;

// One row per field: its 1-based position and width, and the member it fills (a text or a
// 16-bit integer).
struct ConfigField {
  size_t pos;
  size_t width;
  std::string ConfigRecord::*text;
  int16_t ConfigRecord::*number;
};

const ConfigField kConfigLayout[] = {
    {1, 8, &ConfigRecord::signature, nullptr},
    {9, 2, nullptr, &ConfigRecord::version},
    {11, 1, &ConfigRecord::switchChar, nullptr},
    {12, 1, &ConfigRecord::dateFormat, nullptr},
    {13, 8, &ConfigRecord::familyFile, nullptr},
    {21, 8, &ConfigRecord::printerFile, nullptr},
    {29, 3, &ConfigRecord::tablePrefix, nullptr},
    {32, 3, &ConfigRecord::messagePrefix, nullptr},
    {35, 3, &ConfigRecord::thirdPrefix, nullptr},
    {38, 3, &ConfigRecord::reportPrefix, nullptr},
    {41, 12, &ConfigRecord::colours, nullptr},
    {53, 2, nullptr, &ConfigRecord::firstSetting},
    {55, 2, nullptr, &ConfigRecord::secondSetting},
    {57, 8, &ConfigRecord::editorName, nullptr},
    {65, 5, &ConfigRecord::spare, nullptr},
};

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Position (1-based) of the first ":" after `after`, or `none` when there is none.
size_t NextColon(const std::string& value, size_t after, size_t none) {
  size_t at = value.find(':', after);
  return at == std::string::npos ? none : at + 1;
}

void ReadAddressLines() {
  int64_t length = ChannelLength(kConfigChannel);
  int64_t pos = kConfigRecordSize + 1;
  for (int j = 1; j <= 5 && pos <= length; ++j) {
    uint8_t count = GetByte(GetBytes(kConfigChannel, pos, 1), 1);
    pos += 1;
    if (count > 0) {
      // A line cut short by the end of the file keeps what is there.
      int64_t take = std::min<int64_t>(count, length - pos + 1);
      ConfigAddressLines[j] = GetBytes(kConfigChannel, pos, static_cast<size_t>(take));
      pos += count;
    }
  }
}

}  // namespace

ConfigRecord ConfigRecordFromBytes(std::string_view bytes) {
  ConfigRecord r;
  for (const ConfigField& f : kConfigLayout) {
    if (f.text) r.*f.text = GetText(bytes, f.pos, f.width);
    else r.*f.number = GetInt16(bytes, f.pos);
  }
  return r;
}

std::string ConfigRecordToBytes(const ConfigRecord& record) {
  std::string bytes(kConfigRecordSize, ' ');
  for (const ConfigField& f : kConfigLayout) {
    if (f.text) PutText(bytes, f.pos, f.width, record.*f.text);
    else PutInt16(bytes, f.pos, record.*f.number);
  }
  return bytes;
}

void ApplyConfigDefaults(ConfigRecord& record) {
  record.familyFile = FixedText("KDRFILES", 8);
  record.printerFile = FixedText("KDRPRINT", 8);
  record.switchChar = "Y";
  record.dateFormat = "0";
  record.tablePrefix = record.messagePrefix = record.thirdPrefix = record.reportPrefix = "KDR";
  record.editorName = FixedText("EDIT", 8);
  record.firstSetting = 63;
  record.secondSetting = 1;
  record.colours = std::string(12, '\0');
}

void ReadConfigFile(const std::string& name) {
  ConfigAddressLines.fill(std::string());
  std::string path = name + ".CFG";
  try {
    OpenChannel(kConfigChannel, path, ChannelMode::Input);
    CloseChannel(kConfigChannel);
    OpenChannel(kConfigChannel, path, ChannelMode::BinaryRead);
    Config = ConfigRecordFromBytes(GetBytes(kConfigChannel, 1, kConfigRecordSize));
    if (Config.signature == kConfigSignature && Config.version == 1) {
      // A good signature on a file shorter than the record: damaged, read as an error.
      if (ChannelLength(kConfigChannel) < static_cast<int64_t>(kConfigRecordSize))
        throw RunError(kErrInputPastEnd, path);
      Config.signature = FixedText(name, 8);
      if (Config.editorName[0] == '\0') Config.editorName = FixedText("EDIT", 8);
      ReadAddressLines();
    } else {
      Config.signature = FixedText("INVALID", 8);
      ApplyConfigDefaults(Config);
    }
  } catch (const RunError&) {
    Config.signature = FixedText("NOTFOUND", 8);
    ApplyConfigDefaults(Config);
    ConfigAddressLines.fill(std::string());
  }
  CloseAllFilesQuietly();
  if (Config.firstSetting == 0) Config.firstSetting = 63;
}

std::string ConfigNameFromEnvironment() {
  std::string name = Environment("KDRCONFG");
  return name.empty() ? std::string("KDRCONFG") : name;
}

void ApplyLanguageOverride(const std::string& value) {
  size_t none = value.size() + 1;
  auto part = [&](size_t from) { return AnsiUpper(Mid(value, from, 3)); };
  size_t c = NextColon(value, 0, none);
  if (c == 4) {
    Config.tablePrefix = Config.messagePrefix = Config.thirdPrefix = Config.reportPrefix = part(1);
  }
  size_t d = NextColon(value, c, none);
  if (d - c == 4) Config.tablePrefix = part(c + 1);
  size_t e = NextColon(value, d, none);
  if (e - d == 4) Config.thirdPrefix = part(d + 1);
  size_t f = NextColon(value, e, none);
  if (f - e == 4) Config.messagePrefix = part(e + 1);
}

void ApplyEnvironmentOverrides() {
  std::string files = Environment("KDRFILES");
  if (!files.empty()) {
    RunState.lastGoodFamilyFile = Config.familyFile;
    Config.familyFile = FixedText(files, 8);
  }
  std::string print = Environment("KDRPRINT");
  if (!print.empty()) {
    RunState.lastGoodPrinterFile = Config.printerFile;
    Config.printerFile = FixedText(print, 8);
  }
  ApplyLanguageOverride(Environment("KDRLANG"));
}

void ApplyDateOverride() {
  std::string value = Environment("KDRDATE");
  if (value == "MM-DD-YYYY") Config.dateFormat = "0";
  else if (value == "DD.MM.YYYY") Config.dateFormat = "1";
  else if (value == "YYYY.MM.DD") Config.dateFormat = "2";
}

void ResetConfig() {
  Config = ConfigRecord{};
  ConfigAddressLines.fill(std::string());
}

}  // namespace zodada
