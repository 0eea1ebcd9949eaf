// Every message id and table name the program's code uses must exist in the shipped data, and
// the message file built from data/messages must hold every message given there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/config.h"
#include "core/message_display.h"
#include "core/messages.h"
#include "core/shared_state.h"
#include "support/regex.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"

namespace zodada::testing {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string and no error, so callers that depend on its
// contents must check that something was read. Binary mode keeps the bytes as stored.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Message ids given in data/messages, group by group ("XXXXM030").
std::set<std::string> DataMessageIds(const fs::path& folder) {
  // The key is the text before the first '|'. An eight-character key is already a full id; a
  // shorter one gets the file's stem in front, so a line "M030|..." in XXXX.txt gives "XXXXM030".
  std::set<std::string> ids;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".txt") continue;
    std::string group = entry.path().stem().string();
    std::istringstream in(ReadAll(entry.path()));
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::string key = line.substr(0, line.find('|'));
      ids.insert(key.size() == 8 ? key : group + key);
    }
  }
  return ids;
}

// Both maps hold one user per name: emplace in ScanText ignores a name already present, so a
// failure names the first file scanned that uses it.
struct Uses {
  std::map<std::string, std::string> messageIds;  // id -> a file that uses it
  std::map<std::string, std::string> tableNames;
};

void ScanText(const std::string& text, const std::string& where, Uses& uses) {
  // The id must fill the whole literal, which keeps ordinary quoted text out; an id put together
  // at run time is not found. Being static, the patterns are compiled once and not again for each
  // source file.
  static const std::regex id("\"([A-Z$]{4}M[0-9]{3})\"");
  // Blanks that pad the table name inside the quotes are matched but stay out of the captured
  // name, since Missing builds a file name from it.
  static const std::regex table("LoadTable\\(\\s*\"([A-Z0-9$]+) *\"");
  for (std::sregex_iterator it(text.begin(), text.end(), id), end; it != end; ++it)
    uses.messageIds.emplace((*it)[1], where);
  for (std::sregex_iterator it(text.begin(), text.end(), table), end; it != end; ++it)
    uses.tableNames.emplace((*it)[1], where);
}

Uses ScanSources(const fs::path& src) {
  Uses uses;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    std::string ext = entry.path().extension().string();
    if (ext == ".cpp" || ext == ".h") ScanText(ReadAll(entry.path()), entry.path().string(), uses);
  }
  return uses;
}

// Messages come before tables, each in name order, because the maps are sorted. INITIAL and ALL
// are accepted as table names without looking for a file.
std::vector<std::string> Missing(const Uses& uses, const std::set<std::string>& ids, const fs::path& tables) {
  std::vector<std::string> missing;
  for (const auto& [id, where] : uses.messageIds)
    if (!ids.count(id)) missing.push_back("message " + id + " (used in " + where + ")");
  for (const auto& [name, where] : uses.tableNames)
    if (name != "INITIAL" && name != "ALL" && !fs::exists(tables / (name + ".txt"))) missing.push_back("table " + name + " (used in " + where + ")");
  return missing;
}

const fs::path kSource = ZODADA_SOURCE_DIR;

TEST(ShippedData, EveryMessageIdAndTableTheCodeUsesExists) {
  Uses uses = ScanSources(kSource / "src");
  // A scan that found nothing would leave nothing missing and let the test pass, so a minimum
  // number of ids is required first.
  ASSERT_GT(uses.messageIds.size(), 20u);  // the scan itself works
  std::vector<std::string> missing =
      Missing(uses, DataMessageIds(kSource / "data/messages"), kSource / "data/tables");
  std::string list;
  for (const std::string& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << "not in data/:" << list;
}

// Runs the same scan and comparison on small code snippets. Each snippet uses at most one name, so
// comparing the first missing entry is enough; "case" stands in for the file path in the expected
// text.
TEST(ShippedData, TheCheckReportsWhatIsMissing) {
  struct Case {
    const char* code;
    const char* missing;  // empty: nothing missing
  } cases[] = {
      {"ShowMessage(\"XXXXM030\");", ""},
      {"ShowMessage(\"ZZZZM999\");", "message ZZZZM999 (used in case)"},
      {"LoadTable(\"ERRMSGS\", index, 0);", ""},
      {"LoadTable(\"NOSUCHTB\", index, 0);", "table NOSUCHTB (used in case)"},
      {"ShowMessage(\"Literal text\");", ""},
  };
  for (const Case& c : cases) {
    Uses uses;
    ScanText(c.code, "case", uses);
    std::vector<std::string> missing =
        Missing(uses, DataMessageIds(kSource / "data/messages"), kSource / "data/tables");
    EXPECT_EQ(missing.empty() ? "" : missing[0], c.missing) << c.code;
  }
}

// A message names a report option as the option grid shows it, never by its keyword ("DWTH").
// The GEDCOM messages are left out: their upper-case words are the file's own tags (HEAD, DATE).
TEST(ShippedData, NoMessageNamesAReportOptionByItsKeyword) {
  // The keyword is the first four characters of a table line. Lines starting with '#' or '-' and
  // lines shorter than four characters are skipped.
  std::set<std::string> keywords;
  std::istringstream table(ReadAll(kSource / "data/tables/RPTOPTS.txt"));
  for (std::string line; std::getline(table, line);)
    if (line.size() >= 4 && line[0] != '#' && line[0] != '-') keywords.insert(line.substr(0, 4));
  // ReadAll gives empty text for an unreadable table, and with no keywords the search below could
  // never fail.
  ASSERT_TRUE(keywords.count("DWTH"));  // the table is read
  std::string named;
  for (const auto& entry : fs::directory_iterator(kSource / "data/messages")) {
    if (entry.path().extension() != ".txt" || entry.path().stem() == "GDCM") continue;
    std::istringstream in(ReadAll(entry.path()));
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      // The message variables ("[DATE]") are no option names.
      const std::string text = std::regex_replace(line.substr(line.rfind('|') + 1), std::regex("\\[[A-Z0-9]+\\]"), "");
      // The text searched follows the last '|'; on a line without one, npos + 1 wraps to 0 and the
      // whole line is searched. The word boundaries keep a keyword from matching inside a longer
      // word.
      for (const std::string& k : keywords)
        if (std::regex_search(text, std::regex("\\b" + k + "\\b")))
          named += "\n  " + entry.path().stem().string() + line.substr(0, line.find('|')) + ": " + k;
    }
  }
  EXPECT_TRUE(named.empty()) << "messages naming an option keyword:" << named;
}

TEST(ShippedData, TheBuiltMessageFileHoldsEveryMessage) {
  ResetAllState();
  ScriptedUser user;
  std::set<std::string> ids = DataMessageIds(kSource / "data/messages");
  // The groups are the distinct first four letters of the ids. They fill MsgGroups from entry 1,
  // and this, the folder and the prefix must be in place before LoadMessages, which works from
  // these globals.
  std::set<std::string> groups;
  for (const std::string& id : ids) groups.insert(id.substr(0, 4));
  SizeMessageGroups(static_cast<int>(groups.size()));
  int g = 1;
  for (const std::string& name : groups) MsgGroups[g++].name = name;
  StartDir = std::string(ZODADA_RUN_DIR) + "/";
  Config.messagePrefix = "KDR";
  LoadMessages("ALL");
  ASSERT_EQ(StatusFlag, kTrue);
  for (const std::string& id : ids) {
    int16_t slot = 0;
    FindMessage(id, slot);
    EXPECT_EQ(FoundFlag, kTrue) << id;
  }
  // Loading and finding must also have shown the user nothing. The reset that follows keeps the
  // loaded messages from reaching later tests in the same process.
  EXPECT_TRUE(user.Messages().empty());
  ResetAllState();
}

}  // namespace
}  // namespace zodada::testing
