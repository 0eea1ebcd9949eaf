// Fixtures of the report definition tests: the option table RPTOPTS and the answer sets as the
// loaded system tables hold them, a small report definition file written through the file
// writer, and the catalog of the codes a test lists.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/report_definitions.h"
#include "core/report_file.h"
#include "core/report_options.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada::testing {

// RPTOPTS rows as a test table: keyword, edit type, default, description.
inline std::string OptionRow(const std::string& key, const std::string& type, const std::string& def,
                             const std::string& description = "") {
  auto right = [](const std::string& s, size_t w) { return std::string(w - std::min(w, s.size()), ' ') + s; };
  std::string row = key + std::string(4 - std::min<size_t>(4, key.size()), ' ');
  return row + right(type, 2) + right(def, 3) + description;
}

// Puts `rows` in the system tables as the loaded RPTOPTS (table index 1), with the answer
// letters Y N ? A and two answer sets: 1 = {Y, N}, 2 = {Y, N, A}.
inline void InstallOptionTable(const std::vector<std::string>& rows) {
  TableCount = 1;
  TableDir.assign(2, ListHeader{});
  TableRows.assign(rows.size() + 1, std::string());
  TableLinks.assign(rows.size() + 1, SlotLink{});
  for (size_t i = 0; i < rows.size(); ++i) {
    TableRows[i + 1] = rows[i];
    TableLinks[i + 1].next = static_cast<int16_t>(i + 1 < rows.size() ? i + 2 : 0);
    TableLinks[i + 1].previous = static_cast<int16_t>(i == 0 ? -1 : i);
  }
  TableDir[1].name = "RPTOPTS ";
  TableDir[1].loaded = kTrue;
  TableDir[1].entryCount = static_cast<int16_t>(rows.size());
  TableDir[1].firstSlot = rows.empty() ? 0 : 1;
  TableDir[1].lastSlot = static_cast<int16_t>(rows.size());
  RunState.reportOptionsTable = 1;
  YesNoLetters = {std::string(1, '\4'), "Y", "N", "?", "A"};
  SkegTable = {2, 4, 6, 9, 1, 2, 1, 2, 4};
}

inline const std::vector<std::string>& StandardOptionRows() {
  static const std::vector<std::string> rows = {
      OptionRow("-PG-", "", "", "Pages"),
      OptionRow("HEAD", "1", "Y", "Headings on every page"),
      OptionRow("AREF", "1", "N", "Write the reference file"),
      OptionRow("BGPP", "25", "1", "First page to print"),
      OptionRow("APST", "21", "1", "Wide pages"),
      OptionRow("AGE", "21", "3", "Ages"),
      OptionRow("-WF-", "", "", "Work file"),
      OptionRow("SEX", "1", "Y", "Work file only"),
      OptionRow("-PD-", "", "", "Person data"),
      OptionRow("DATE", "1", "Y", "Print dates"),
      OptionRow("MARY", "21", "4", "Marriages"),
  };
  return rows;
}

// An option string in memory: keyword, value, then five characters 0.
inline std::string OptionString(const std::string& key, int16_t value) {
  return OptionStringBytes(key, value) + std::string(5, '\0');
}

// The codes of section "REPORTS" (entries 1 on).
inline void ListReportCodes(const std::vector<std::string>& codes) {
  std::vector<std::string> listed{"    "};
  listed.insert(listed.end(), codes.begin(), codes.end());
  SetReportCatalog(listed);
}

inline ReportFileReport SampleReport(const std::string& code, int16_t number, const std::string& title) {
  ReportFileReport r;
  r.def.code = code;
  r.def.reportNumber = number;
  r.def.description = title;
  r.def.messageCodes = {"", "M015", "M016", "M017", "M018", "M019"};
  r.def.textWidth = 72;
  r.def.linesAfterHeading = 1;
  r.def.linesAfterTitle = 2;
  r.def.reserved = 3;
  r.def.linesBeforeFooting = 4;
  return r;
}

// Two reports and the default report, with every kind of item and table.
inline ReportFileContents SampleContents() {
  ReportFileContents c;
  c.tables.push_back({"MONTHS", {" 0   ", " 1Jan", " 2Feb"}});
  c.tables.push_back({"ODDTABLE", {"dropped"}});
  c.tables.push_back({"REFERENC", {" 2sp", " 0zero", " 1me", " 9far"}});
  c.tables.push_back({"RELATION", {" 1---Not Related"}});
  c.tables.push_back({"EMPTY", {}});
  c.defaultTexts = {{"COPYRITE", "Made [DATE]"}, {"BLANKPG", "<<Blank>>"}};
  c.defaultFields = {{ReportField{"01010", 5, {4, 2, 5}}, "Bornb.Birth"}};
  c.defaultOptions = {{"HEAD", 2}, {"AREF", 1}};
  ReportFileReport a = SampleReport("ARPT", 1, "Ancestors");
  a.options = {{"AREF", 2}, {"BGPP", 7}, {"APST", 4}};
  a.headingLines = {"H01Left<<Centre>>Right", "T49The ancestors"};
  a.texts = {{"ANCWORD", "ancestor"}};
  a.fields = {{ReportField{"02010", 9, {1, 0, 2}}, "Xyz"}};
  ReportFileReport b = SampleReport("DRPT", 2, "Descendants");
  b.options = {{"MARY", 1}};
  c.reports = {a, b};
  return c;
}

// A test case with the state reset, a scripted user, a temporary start directory and the
// report file "KDRRPTS.RDF" written there from `contents`.
class ReportFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    StartDir = dir.path().string() + "/";
    Config.reportPrefix = "KDR";
    InstallOptionTable(StandardOptionRows());
  }
  void TearDown() override { ResetAllState(); }

  std::string FilePath() const { return dir.File("KDRRPTS.RDF"); }
  std::string WriteFile(const ReportFileContents& contents) {
    std::string bytes, problem;
    EXPECT_TRUE(ReportFileBytes(contents, bytes, problem)) << problem;
    dir.Write("KDRRPTS.RDF", bytes);
    return bytes;
  }
  bool WasShown(const std::string& id) const {
    const auto ids = user.MessageIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  // The option strings of catalog entry `entry` as (keyword, value) pairs.
  std::vector<std::pair<std::string, int16_t>> Options(int entry) const {
    std::vector<std::pair<std::string, int16_t>> out;
    for (int16_t s : ChainSlots(ReportOptionLinks, ReportCatalog[entry].firstOptionString))
      out.emplace_back(ReportOptionTexts[s].substr(0, 4), Bin2ToInt(ReportOptionTexts[s].substr(4, 2)));
    return out;
  }

  TempDir dir;
  ScriptedUser user;
};

}  // namespace zodada::testing
