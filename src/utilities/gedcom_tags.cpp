/*
 * Turns the user's choice of style into the tag table, and translates event codes and month names
 * to match. LoadGedcomTags asks for the style, loads the system table and has FillGedcomTags copy
 * one column of it into the shared GedcomTags. The event functions check against that table, so
 * their answers depend on the style loaded and they belong after the loading.
 */
#include "utilities/gedcom_tags.h"

#include <map>
#include <set>

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "core/message_display.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/report_definitions.h"
#include "utilities/gedcom_state.h"

namespace zodada {

namespace {

struct StyleColumn {
  size_t start;  // 1-based character of a table row
  size_t width;
  const char* name;
};
// Indexed by style - 1. The columns lie side by side in a row: characters 5-6 for style 4, then
// 7-10, 11-14, 15-18 and 19-22 for styles 3, 2, 1 and 5.
constexpr StyleColumn kStyles[] = {
    {15, 4, "LDSV55"}, {11, 4, "PAFV21"}, {7, 4, "PAFV20"}, {5, 2, "KDRV1"}, {19, 4, "KDRV2"},
};
// The last column starts at 19 and is 4 wide, so a row ends at 19 + 4 - 1 = 22.
constexpr size_t kGedcomRowWidth = 22;

// Codes stand in characters 1 to 4 of a table row. Element numbers have gaps, such as 37 and 42,
// whose tags stay empty; none may exceed 140, the last element of GedcomTags.
const std::map<std::string, int>& CodeElements() {
  static const std::map<std::string, int> elements = {
      {"H000", 1},   {"H020", 4},   {"H021", 5},   {"H030", 6},   {"H031", 7},   {"H032", 8},
      {"H040", 9},   {"H041", 10},  {"H042", 11},  {"H043", 12},  {"H045", 13},  {"H050", 14},
      {"H060", 15},  {"H061", 16},  {"H062", 17},  {"H090", 18},  {"H091", 19},  {"H063", 20},
      {"I000", 30},  {"I001", 31},  {"I010", 32},  {"I011", 33},  {"I015", 34},  {"I020", 35},
      {"I021", 36},  {"I023", 38},  {"I025", 39},  {"I030", 40},  {"I031", 41},  {"I033", 43},
      {"I035", 45},  {"I040", 50},  {"I041", 51},  {"I044", 54},  {"I045", 55},  {"I046", 56},
      {"I047", 57},  {"I048", 58},  {"I049", 59},  {"I050", 60},  {"I051", 61},  {"I052", 62},
      {"I053", 63},  {"I054", 64},  {"E000", 70},  {"E001", 71},  {"E002", 72},  {"E003", 75},
      {"E004", 76},  {"E005", 77},  {"E006", 78},  {"N000", 79},  {"N001", 80},  {"X101", 81},
      {"X103", 82},  {"X104", 83},  {"X105", 84},  {"X106", 85},  {"X120", 86},  {"X121", 87},
      {"X122", 88},  {"X123", 89},  {"X130", 90},  {"X131", 91},  {"X140", 92},  {"X141", 93},
      {"X150", 95},  {"X151", 96},  {"A010", 100}, {"A011", 101}, {"A012", 102}, {"A013", 103},
      {"A014", 104}, {"A015", 105}, {"A016", 106}, {"A017", 107}, {"A018", 108}, {"A019", 109},
      {"F000", 110}, {"F001", 111}, {"F010", 112}, {"F011", 113}, {"F012", 114}, {"F015", 115},
      {"F020", 120}, {"F021", 121}, {"F022", 122}, {"F024", 124}, {"F025", 125}, {"F026", 126},
      {"F027", 127}, {"F028", 128}, {"F029", 129}, {"F030", 130}, {"F031", 131}, {"F040", 132},
      {"F041", 133}, {"F042", 134}, {"F090", 135}, {"F091", 136}, {"T000", 140},
  };
  return elements;
}

}  // namespace

std::string GedcomStyleName(int lineStyle) {
  return lineStyle >= 1 && lineStyle <= 5 ? kStyles[lineStyle - 1].name : "";
}

int GedcomTagElement(const std::string& code) {
  const auto it = CodeElements().find(code);
  // No code maps to 0, so 0 can stand for "not found".
  return it == CodeElements().end() ? 0 : it->second;
}

void FillGedcomTags(const std::vector<std::string>& rows, int style, const std::string& mode) {
  // The style is used as an index without a test, so it must be 1 to 5; LoadGedcomTags asks again
  // until it is.
  const StyleColumn& column = kStyles[style - 1];
  ClearGedcomTags();
  // The placeholder is as wide as the column: two dots for style 4, four for the others. It marks
  // an element whose row is blank in this style, while an element with no row at all stays empty.
  GedcomTags[0] = std::string(column.width, '.');
  for (const std::string& row : rows) {
    const int element = GedcomTagElement(Mid(row, 1, 4));
    if (element == 0) continue;
    // A three-letter tag such as "SEX" is padded to "SEX " in a column of four; the import keeps
    // that blank, the export drops it.
    std::string tag = FixedText(Mid(row, column.start, column.width), column.width);
    if (RTrimView(tag).empty()) tag = GedcomTags[0];
    else if (mode == "EXPORT") tag = RTrim(tag);
    GedcomTags[element] = tag;
  }
}

void LoadGedcomTags(const std::string& mode) {
  int style = 0;
  for (;;) {
    ShowMessage("GDCMM005");
    if (AnswerKey == kKeyEsc) {
      // Cancelling leaves GedcomStyle and the tag table as they were.
      StatusFlag = 0;
      return;
    }
    style = static_cast<int>(LeadingNumber(AnswerText));
    if (style >= 1 && style <= 5) break;
    SoundHook(0);  // a style the table has no column for: ask again
  }
  // Set before the load, so that the test after LoadTable sees a failure of that call only.
  StatusFlag = -1;
  GedcomStyle = static_cast<int16_t>(style);
  int16_t index = 0;
  LoadTable("GEDCOM", index, static_cast<int16_t>(kGedcomRowWidth));
  if (StatusFlag != -1) return;
  // The rows have to be read before the table is released; GedcomTags then holds its own copies.
  FillGedcomTags(TableRowsOf(index), style, mode);
  ReleaseTable("GEDCOM");
  StatusFlag = -1;
}

std::vector<std::string> GedcomMonthEntries(int lineStyle) {
  const std::string names = lineStyle == 2
      ? " 0    1JAN 2FEB 3MAR 4APR 5MAY 6JUN 7JUL 8AUG 9SEP10OCT11NOV12DEC13???"
      : " 0    1Jan 2Feb 3Mar 4Apr 5May 6Jun 7Jul 8Aug 9Sep10Oct11Nov12Dec13???";
  std::vector<std::string> entries;
  // Each entry is two characters of number and three of name, so month m is entry m + 1: May is
  // entry 6, from character 5 * 6 - 4 = 26.
  for (size_t i = 1; i <= 14; ++i) entries.push_back(Mid(names, 5 * i - 4, 5));
  return entries;
}

namespace {

// The events and attributes of a person that GEDCOM 5.5 writes under a tag of their own, with
// a date, a place and notes (birth and death have blocks of their own).
bool IsPersonEventTag(const std::string& tag) {
  static const std::set<std::string> tags = {"ADOP", "BAPM", "BARM", "BASM", "BLES", "BURI", "CENS",
                                             "CHR",  "CHRA", "CONF", "CREM", "EMIG", "FCOM", "GRAD",
                                             "IMMI", "NATU", "ORDN", "PROB", "RESI", "RETI", "WILL"};
  return tags.count(tag) != 0;
}

// A tag the loaded table gives a meaning of its own (an education record's EDUC, a birth's BIRT).
bool TagInUse(const std::string& tag) {
  for (const auto& [code, element] : CodeElements())
    if (static_cast<size_t>(element) < GedcomTags.size() && RTrimView(GedcomTags[static_cast<size_t>(element)]) == tag)
      return true;
  return false;
}

}  // namespace

std::string GedcomEventTag(const std::string& code) {
  // Padded to 8 characters to match the key in characters 1 to 8 of an event row; the tag follows
  // in 9 to 12. Row 0 is passed over.
  const std::string key = FixedText(code, 8);
  for (size_t r = 1; r < EventTable.size(); ++r) {
    if (Mid(EventTable[r], 1, 8) != key) continue;
    const std::string tag = RTrim(Mid(EventTable[r], 9, 4));
    // The first row with the key decides: if its tag does not qualify, the result is empty and no
    // later row is tried.
    return IsPersonEventTag(tag) && !TagInUse(tag) ? tag : "";
  }
  return "";
}

std::string GedcomEventCode(const std::string& tag) {
  const std::string wanted = RTrim(tag);
  if (!IsPersonEventTag(wanted) || TagInUse(wanted)) return "";
  for (size_t r = 1; r < EventTable.size(); ++r)
    if (RTrim(Mid(EventTable[r], 9, 4)) == wanted) return RTrim(Mid(EventTable[r], 1, 8));
  return "";
}

void SetGedcomMonthNames(int lineStyle) {
  const std::vector<std::string> entries = GedcomMonthEntries(lineStyle);
  // Grown only when too short, so that entries 1 to 14 exist; entry 0 is not written by the loop
  // below.
  if (ReportMonths.size() < 15) ReportMonths.resize(15, std::string(5, ' '));
  for (size_t i = 1; i <= 14; ++i) ReportMonths[i] = entries[i - 1];
}

}  // namespace zodada
