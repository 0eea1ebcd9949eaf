/*
 * Checks how a configuration record is laid out in bytes, read from a file, repaired with defaults
 * and changed by environment variables. ConfigFileBytes builds a file image, a test writes it to
 * the temporary directory that is also the current one, and ReadConfigFile fills the shared Config
 * and ConfigAddressLines that the expectations look at. The override tests set Config by hand,
 * some with ScopedEnv for the variables. That state is global, so the fixture resets it around
 * each test.
 */
#include "core/config.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/run_state.h"
#include "support/reset_state.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

using testing::ScopedCurrentDir;
using testing::TempDir;

// Sets (or with nullopt unsets) an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The text getenv points to may be gone after setenv, so the old value is copied before the
    // change. An unset variable leaves old_ empty.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

// A configuration file: a valid record (with `change` applied) and five counted lines.
std::string ConfigFileBytes(const std::function<void(ConfigRecord&)>& change = {}) {
  ConfigRecord r;
  r.signature = "KDRCONFG";
  r.version = 1;
  // Defaults go in first so that every field is filled. The configured values set after them
  // differ from the defaults, which shows whether a result came from the file.
  ApplyConfigDefaults(r);
  r.familyFile = FixedText("MYFILES", 8);
  r.printerFile = FixedText("MYPRINT", 8);
  r.tablePrefix = "DEU";
  r.dateFormat = "1";
  r.firstSetting = 12;
  r.secondSetting = 7;
  if (change) change(r);
  std::string bytes = ConfigRecordToBytes(r);
  for (const char* line : {"Ann Example", "1 Long Road", "", "Springfield", "USA"}) {
    // A length byte precedes the text: "Ann Example" is stored as 11 and its characters, the empty
    // line as a single zero byte.
    bytes += static_cast<char>(std::string(line).size());
    bytes += line;
  }
  return bytes;
}

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ResetAllState(); }
  void TearDown() override { testing::ResetAllState(); }
  TempDir dir;
  // Must stay declared after dir, whose path it takes. It is also destroyed first, while the
  // directory still exists.
  ScopedCurrentDir cwd{dir.path()};
};

TEST_F(ConfigTest, RecordFieldsLieAtTheirOffsetsAndRoundTrip) {
  std::string bytes(kConfigRecordSize, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('!' + i);
  ConfigRecord r = ConfigRecordFromBytes(bytes);
  EXPECT_EQ(ConfigRecordToBytes(r), bytes);

  // The round trip would pass even if reader and writer shared one wrong layout, so the written
  // bytes are also compared at fixed offsets.
  r = ConfigRecord{};
  r.signature = "KDRCONFG";
  r.version = 1;
  r.dateFormat = "2";
  r.familyFile = "FAMILIES";
  r.tablePrefix = "ABC";
  r.reportPrefix = "XYZ";
  r.colours = std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", 12);
  r.firstSetting = -2;
  r.secondSetting = 300;
  r.editorName = "NOTEPAD ";
  r.spare = "12345";
  std::string out = ConfigRecordToBytes(r);
  ASSERT_EQ(out.size(), kConfigRecordSize);
  EXPECT_EQ(out.substr(0, 8), "KDRCONFG");
  // GetInt16 counts positions from 1, substr from 0: position 9 means the bytes at offsets 8 and
  // 9, right behind the signature.
  EXPECT_EQ(GetInt16(out, 9), 1);
  EXPECT_EQ(out.substr(11, 1), "2");
  EXPECT_EQ(out.substr(12, 8), "FAMILIES");
  EXPECT_EQ(out.substr(28, 3), "ABC");
  EXPECT_EQ(out.substr(37, 3), "XYZ");
  EXPECT_EQ(out[40], '\x01');
  EXPECT_EQ(out[51], '\x0c');
  EXPECT_EQ(GetInt16(out, 53), -2);
  EXPECT_EQ(GetInt16(out, 55), 300);
  EXPECT_EQ(out.substr(56, 8), "NOTEPAD ");
  EXPECT_EQ(out.substr(64, 5), "12345");
}

// The signature left in Config tells the outcome: NOTFOUND when no whole record can be read,
// INVALID for a wrong signature or version. Both bring defaults and empty address lines. In a good
// record a first setting of 0 is replaced by 63 and the rest is kept; a file that ends right after
// the record is still good.
TEST_F(ConfigTest, ReadingAConfigurationFile) {
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // nullopt: no file
    const char* signature;
    const char* familyFile;
    const char* tablePrefix;
    int16_t firstSetting;
    const char* firstLine;
  } cases[] = {
      {"good file", ConfigFileBytes(), "KDRCONFG", "MYFILES ", "DEU", 12, "Ann Example"},
      {"no file", std::nullopt, "NOTFOUND", "KDRFILES", "KDR", 63, ""},
      {"other signature", ConfigFileBytes([](ConfigRecord& r) { r.signature = "KDRCONFX"; }), "INVALID ",
       "KDRFILES", "KDR", 63, ""},
      {"version 2", ConfigFileBytes([](ConfigRecord& r) { r.version = 2; }), "INVALID ", "KDRFILES", "KDR", 63, ""},
      {"first setting 0", ConfigFileBytes([](ConfigRecord& r) { r.firstSetting = 0; }), "KDRCONFG", "MYFILES ",
       "DEU", 63, "Ann Example"},
      {"record cut short", ConfigFileBytes().substr(0, 40), "NOTFOUND", "KDRFILES", "KDR", 63, ""},
      {"record only", ConfigFileBytes().substr(0, kConfigRecordSize), "KDRCONFG", "MYFILES ", "DEU", 12, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ResetAllState();
    // One directory serves the whole loop, so the previous file has to go, or "no file" would read
    // the good one.
    std::filesystem::remove(dir.File("KDRCONFG.CFG"));
    if (c.bytes) dir.Write("KDRCONFG.CFG", *c.bytes);
    ReadConfigFile("KDRCONFG");
    EXPECT_EQ(Config.signature, c.signature);
    EXPECT_EQ(Config.familyFile, c.familyFile);
    EXPECT_EQ(Config.tablePrefix, c.tablePrefix);
    EXPECT_EQ(Config.firstSetting, c.firstSetting);
    EXPECT_EQ(ConfigAddressLines[1], c.firstLine);
    EXPECT_FALSE(ChannelIsOpen(1));
  }
}

TEST_F(ConfigTest, DefaultsReplaceEveryConfiguredValueOfABadFile) {
  dir.Write("KDRCONFG.CFG", ConfigFileBytes([](ConfigRecord& r) {
              r.version = 3;
              r.messagePrefix = "ITA";
              r.editorName = "VI      ";
              r.colours = std::string(12, '\x07');
              r.spare = "ABCDE";
            }));
  ReadConfigFile("KDRCONFG");
  EXPECT_EQ(Config.signature, "INVALID ");
  EXPECT_EQ(Config.printerFile, "KDRPRINT");
  EXPECT_EQ(Config.switchChar, "Y");
  EXPECT_EQ(Config.dateFormat, "0");
  EXPECT_EQ(Config.messagePrefix + Config.thirdPrefix + Config.reportPrefix, "KDRKDRKDR");
  EXPECT_EQ(Config.editorName, "EDIT    ");
  EXPECT_EQ(Config.colours, std::string(12, '\0'));
  EXPECT_EQ(Config.secondSetting, 1);
  EXPECT_EQ(Config.spare, "ABCDE");  // fields without a default keep what was read
}

// An editor name of eight zero bytes counts as not configured, so EDIT replaces it even in a good
// file. Address lines count from 1: index 3 is the empty third line.
TEST_F(ConfigTest, AGoodFileKeepsItsValuesAndItsAddressLines) {
  dir.Write("KDRCONFG.CFG", ConfigFileBytes([](ConfigRecord& r) { r.editorName = std::string(8, '\0'); }));
  ReadConfigFile("KDRCONFG");
  EXPECT_EQ(Config.dateFormat, "1");
  EXPECT_EQ(Config.printerFile, "MYPRINT ");
  EXPECT_EQ(Config.secondSetting, 7);
  EXPECT_EQ(Config.editorName, "EDIT    ");
  EXPECT_EQ(ConfigAddressLines[0], "");
  EXPECT_EQ(ConfigAddressLines[2], "1 Long Road");
  EXPECT_EQ(ConfigAddressLines[3], "");
  EXPECT_EQ(ConfigAddressLines[5], "USA");
}

// The whole name, directory included, finds the file, but the signature field takes only its first
// eight characters, replacing the KDRCONFG stored in the file.
TEST_F(ConfigTest, ALongConfigurationNameFindsTheFileAndKeepsEightCharacters) {
  std::filesystem::create_directory(dir.File("sub"));
  dir.Write("sub/MYCONFIGURATION.CFG", ConfigFileBytes());
  ReadConfigFile("sub/MYCONFIGURATION");
  EXPECT_EQ(Config.signature, "sub/MYCO");
  EXPECT_EQ(Config.familyFile, "MYFILES ");
}

TEST_F(ConfigTest, TheConfigurationNameComesFromKDRCONFG) {
  struct Case {
    std::optional<std::string> value;
    const char* name;
  } cases[] = {{std::nullopt, "KDRCONFG"}, {"", "KDRCONFG"}, {"OTHER", "OTHER"}, {" ", " "}};
  for (const Case& c : cases) {
    ScopedEnv env("KDRCONFG", c.value);
    EXPECT_EQ(ConfigNameFromEnvironment(), c.name);
  }
}

// The parts mean report, table, third and message prefix, in that order, but a valid first part
// also fills the other three unless their own part replaces it: "eng:fra" gives FRA for the table
// and ENG elsewhere. A part that is not three characters long is passed over without shifting
// those after it.
TEST_F(ConfigTest, LanguageOverrideSetsThePrefixesByPart) {
  struct Case {
    const char* value;
    const char* table;
    const char* message;
    const char* third;
    const char* report;
  } cases[] = {
      {"eng:fra", "FRA", "ENG", "ENG", "ENG"},
      {"ENG:FRA:DEU:ITA", "FRA", "ITA", "DEU", "ENG"},
      {":FRA", "FRA", "AAA", "AAA", "AAA"},
      {"eng", "ENG", "ENG", "ENG", "ENG"},
      {"", "AAA", "AAA", "AAA", "AAA"},
      {"EN:FRA", "FRA", "AAA", "AAA", "AAA"},       // a 2-character part changes nothing
      {"ENGL:FRA:DE:ITA", "FRA", "ITA", "AAA", "AAA"},  // nor a 4-character one
      {"::DEU", "AAA", "AAA", "DEU", "AAA"},
      {":::ita", "AAA", "ITA", "AAA", "AAA"},
      {"\xe9ng", "\xc9NG", "\xc9NG", "\xc9NG", "\xc9NG"},  // upper case of the code page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Config.tablePrefix = Config.messagePrefix = Config.thirdPrefix = Config.reportPrefix = "AAA";
    ApplyLanguageOverride(c.value);
    EXPECT_EQ(Config.tablePrefix, c.table);
    EXPECT_EQ(Config.messagePrefix, c.message);
    EXPECT_EQ(Config.thirdPrefix, c.third);
    EXPECT_EQ(Config.reportPrefix, c.report);
  }
}

// Case, length and blanks must all match. Otherwise the code stays as it was, and 9 is used
// because no mask gives it.
TEST_F(ConfigTest, DateOverrideAcceptsTheThreeExactMasks) {
  struct Case {
    std::optional<std::string> value;
    const char* code;
  } cases[] = {{"MM-DD-YYYY", "0"}, {"DD.MM.YYYY", "1"}, {"YYYY.MM.DD", "2"}, {"dd.mm.yyyy", "9"},
               {"DD.MM.YY", "9"},   {"", "9"},           {std::nullopt, "9"}, {" DD.MM.YYYY", "9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.value_or("(unset)"));
    ScopedEnv env("KDRDATE", c.value);
    Config.dateFormat = "9";
    ApplyDateOverride();
    EXPECT_EQ(Config.dateFormat, c.code);
  }
}

// A name from the environment is cut or padded to eight characters, and the configured name it
// displaces is kept in RunState. An empty or unset variable displaces nothing, so the fallback
// stays blank.
TEST_F(ConfigTest, FileOverridesKeepTheConfiguredNamesAsFallbacks) {
  struct Case {
    std::optional<std::string> files, print;
    const char* familyFile;
    const char* lastGoodFamily;
    const char* printerFile;
    const char* lastGoodPrinter;
  } cases[] = {
      {"OTHERFILES", "P2", "OTHERFIL", "MYFILES ", "P2      ", "MYPRINT "},
      {"", std::nullopt, "MYFILES ", "        ", "MYPRINT ", "        "},
  };
  for (const Case& c : cases) {
    // KDRLANG is unset so that a value in the surrounding environment cannot change the table
    // prefix checked below.
    ScopedEnv files("KDRFILES", c.files), print("KDRPRINT", c.print), lang("KDRLANG", std::nullopt);
    testing::ResetAllState();
    Config.familyFile = "MYFILES ";
    Config.printerFile = "MYPRINT ";
    Config.tablePrefix = "KDR";
    ApplyEnvironmentOverrides();
    EXPECT_EQ(Config.familyFile, c.familyFile);
    EXPECT_EQ(RunState.lastGoodFamilyFile, c.lastGoodFamily);
    EXPECT_EQ(Config.printerFile, c.printerFile);
    EXPECT_EQ(RunState.lastGoodPrinterFile, c.lastGoodPrinter);
    EXPECT_EQ(Config.tablePrefix, "KDR");
  }
}

}  // namespace
}  // namespace zodada
