/*
 * Turns report options between their strings, the text a user edits and the block the report code
 * reads. A string gets its edit type and default from the option table, is displayed and checked
 * according to that type, and is applied to a block by its keyword. A report's block starts as a
 * copy of entry 0's, has the report's own options laid over it and is kept for later use. Lookups
 * answer through the shared FoundFlag and checks through StatusFlag, so a caller must read them
 * before another call changes them.
 */
#include "core/report_options.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/report_definitions.h"
#include "core/report_run_state.h"

namespace zodada {

ReportOptionsRecord ReportOptions;
std::vector<ReportOptionsRecord> ReportOptionSets;

namespace {

// 1-based positions in an option string.
constexpr size_t kValuePos = 5, kRowPos = 7, kTypePos = 9, kDefaultPos = 10, kDisplayPos = 12;
constexpr size_t kDisplayWidth = 5;

int16_t ValueAt(const std::string& s, size_t pos) { return Bin2ToInt(Mid(s, pos, 2)); }

// Padding first makes sure both bytes exist, so two characters replace two and later positions do
// not move.
void SetValueAt(std::string& s, size_t pos, int16_t value) {
  PadOptionString(s, pos + 1);
  s.replace(pos - 1, 2, IntToBin2(value));
}

// The unsigned cast keeps the read-only type, 255, from becoming -1 where char is signed. A string
// too short to hold a type counts as type 0.
int EditType(const std::string& s) { return static_cast<uint8_t>(s.size() >= kTypePos ? s[kTypePos - 1] : 0); }

int AnswerSetCount() { return SkegTable.empty() ? 0 : SkegTable[0]; }

// The largest number an edit type 21 to 25 takes: 9, 99, ... 99999.
int32_t LargestNumber(int type) {
  int32_t n = 1;
  for (int i = 0; i < type - 20; ++i) n *= 10;
  return n - 1;
}

std::string AnswerLetter(int code) {
  if (code < 1 || code >= static_cast<int>(YesNoLetters.size())) return " ";
  return YesNoLetters[code].empty() ? std::string(" ") : YesNoLetters[code].substr(0, 1);
}

int16_t Flag(bool on) { return on ? kTrue : kFalse; }

void SetBit(int16_t& word, int bit, bool on) {
  word = static_cast<int16_t>(on ? (word | bit) : (word & ~bit));
}

// The number typed at the start of a text, limited to the Integer range.
int32_t TypedNumber(std::string_view text) {
  double v = LeadingNumber(text);
  if (v > kInt16Max) return kInt16Max;
  if (v < kInt16Min) return kInt16Min;
  return static_cast<int32_t>(v);
}

}  // namespace

std::string IntToBin2(int16_t value) {
  uint16_t u = static_cast<uint16_t>(value);
  return std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

// Missing bytes count as 0. Going through uint8_t keeps a low byte above 127 from spilling its
// sign into the high one: 2C 01 in hexadecimal gives 300, FF FF gives -1.
int16_t Bin2ToInt(std::string_view b) {
  uint8_t low = b.size() > 0 ? static_cast<uint8_t>(b[0]) : 0;
  uint8_t high = b.size() > 1 ? static_cast<uint8_t>(b[1]) : 0;
  return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

void PadOptionString(std::string& s, size_t length) {
  if (s.size() < length) s.resize(length, '\0');
}

std::vector<std::string> ReportOptionRows() { return TableRowsOf(RunState.reportOptionsTable); }

// SkegTable begins with the number of sets, then the start index of each; a set ends where the
// next begins, so one more index follows the last. With {2, 4, 6, 8, 1, 2, 3, 4} set 2 covers
// indexes 6 and 7 and gives codes 3 and 4.
std::vector<int> AnswerSetCodes(int set) {
  std::vector<int> codes;
  if (set < 1 || set > AnswerSetCount()) return codes;
  const int size = static_cast<int>(SkegTable.size());
  if (set + 1 >= size) return codes;
  for (int i = SkegTable[set]; i < SkegTable[set + 1] && i < size; ++i)
    if (i >= 0) codes.push_back(SkegTable[i]);
  return codes;
}

namespace {

// FillOptionFromTable with the text of table row `row` at hand.
void FillOptionFromRow(std::string& s, int row, const std::string& text) {
  // A negative type becomes read-only; one above 25, or an answer set beyond those loaded, becomes
  // 0, a single character. The caller must have padded s, because the type is written straight to
  // position 9.
  int type = static_cast<int>(LeadingNumber(Mid(text, 5, 2)));
  const std::string defaultText = LTrim(Mid(text, 7, 3));
  if (type < 0) type = kEditReadOnly;
  else if (type > 25 || (type >= 1 && type <= 20 && type > AnswerSetCount())) type = 0;

  int32_t value = 0;
  if (type == 0) {
    value = defaultText.empty() ? ' ' : static_cast<uint8_t>(defaultText[0]);
  } else if (type <= 20) {
    // The letter is searched through all of YesNoLetters and the lowest matching code wins.
    // Without a match the set's first code is the default, or 0 if the set is empty.
    const std::string letter = RTrim(defaultText);
    value = 0;
    for (size_t c = 1; c < YesNoLetters.size(); ++c)
      if (!letter.empty() && YesNoLetters[c] == letter) {
        value = static_cast<int32_t>(c);
        break;
      }
    if (value == 0) {
      const std::vector<int> set = AnswerSetCodes(type);
      value = set.empty() ? 0 : set.front();
    }
  } else if (type <= 25) {
    // Compared before it is converted: a table default can be any number ("9E9").
    const double number = std::fabs(LeadingNumber(defaultText));
    value = number <= LargestNumber(type) ? static_cast<int32_t>(number) : 0;
    // A plus sign is stored as a negative value: under type 22, +5 becomes -5, which
    // FormatOptionValue shows as +5 again.
    if (!defaultText.empty() && defaultText[0] == '+') value = -value;
  }
  SetValueAt(s, kRowPos, static_cast<int16_t>(row));
  s[kTypePos - 1] = static_cast<char>(type);
  SetValueAt(s, kDefaultPos, static_cast<int16_t>(value));
}

}  // namespace

void FillOptionFromTable(std::string& s, int row) {
  PadOptionString(s);
  const std::vector<std::string> rows = ReportOptionRows();
  FillOptionFromRow(s, row, row >= 1 && row <= static_cast<int>(rows.size()) ? rows[row - 1] : std::string());
}

// FillOptionFromRow limits a default only by its digits: under type 25, 9E4 is 90000, below 99999
// but too large for 16 bits.
bool OptionDefaultFits(const std::string& row) {
  const double type = LeadingNumber(Mid(row, 5, 2));
  if (type < 21 || type > 25) return true;
  const double number = std::fabs(LeadingNumber(LTrim(Mid(row, 7, 3))));
  return std::isfinite(number) && number <= kInt16Max;
}

void LookUpOptionDefault(std::string& s) {
  PadOptionString(s);
  // A row number already present ends the call without touching FoundFlag.
  if (ValueAt(s, kRowPos) != 0) return;
  const std::string keyword = Mid(s, 1, 4);
  const std::vector<std::string> rows = ReportOptionRows();
  for (size_t r = 0; r < rows.size(); ++r) {
    // The row's keyword: its first 4 characters, blank-padded.
    const std::string_view key = std::string_view(rows[r]).substr(0, 4);
    // A table row may be shorter than four characters; the keyword must then be blank after the
    // part that matches.
    if (keyword.size() == 4 && key == std::string_view(keyword).substr(0, key.size()) &&
        keyword.find_first_not_of(' ', key.size()) == std::string::npos) {
      FoundFlag = kTrue;
      FillOptionFromRow(s, static_cast<int>(r + 1), rows[r]);
      return;
    }
  }
  FoundFlag = kFalse;
  SetValueAt(s, kRowPos, 0);
  s[kTypePos - 1] = '\0';
  SetValueAt(s, kDefaultPos, ' ');
}

void FormatOptionValue(std::string& s) {
  PadOptionString(s);
  const int type = EditType(s);
  const int16_t value = ValueAt(s, kValuePos);
  std::string shown;
  if (type == kEditReadOnly) shown = "";
  else if (type == 0) shown = std::string(1, static_cast<char>(value & 0xFF));
  else if (type <= 20) shown = AnswerLetter(value);
  else if (type <= 25 && value < 0) shown = "+" + std::to_string(-static_cast<int32_t>(value));
  else shown = std::to_string(value);
  // Right-aligned in five characters; a longer text keeps its first five.
  if (shown.size() < kDisplayWidth) shown = std::string(kDisplayWidth - shown.size(), ' ') + shown;
  s.replace(kDisplayPos - 1, kDisplayWidth, shown.substr(0, kDisplayWidth));
}

// Reads back the display text after editing. A refused text leaves the value alone, and the final
// formatting puts that old value back on display. An empty text takes the default, or a blank
// under type 0.
void ValidateOptionValue(std::string& s) {
  PadOptionString(s);
  const std::string typed = RTrim(LTrim(Mid(s, kDisplayPos, kDisplayWidth)));
  SetMessageVariable("");
  StatusFlag = kTrue;
  const int type = EditType(s);
  int32_t result = ValueAt(s, kValuePos);
  if (type > 0 && typed.empty()) {
    result = ValueAt(s, kDefaultPos);
  } else if (type > 20) {
    int32_t number = TypedNumber(typed);
    // A value is a 16-bit Integer: five digits above 32767 are refused, never cut to it.
    const int32_t largest = std::min<int32_t>(LargestNumber(type), kInt16Max);
    // TypedNumber has already cut 40000 to 32767, which passes the first test under type 25, so
    // the uncut number is tested as well.
    if (type <= 25 && (number > largest || LeadingNumber(typed) > kInt16Max)) {
      SetMessageVariable(std::to_string(largest));
      ShowMessage("XXXXM042");
      StatusFlag = kFalse;
    } else {
      // The sign is applied after the limit test, so under type 22 +100 is refused just as 100 is.
      if (!typed.empty() && typed[0] == '+') number = -number;
      result = number;
    }
  } else if (type == 0) {
    result = typed.empty() ? ' ' : static_cast<uint8_t>(typed[0]);
  } else {
    const std::vector<int> set = AnswerSetCodes(type);
    bool found = false;
    for (int code : set)
      if (RTrim(AnswerLetter(code)) == typed) {
        result = code;
        found = true;
        break;
      }
    if (!found) {
      std::string letters;
      for (int code : set) letters += RTrim(AnswerLetter(code)) + ",";
      // The last comma becomes a blank, so the letters Y and N are listed as Y,N in the message.
      if (!letters.empty()) letters.back() = ' ';
      SetMessageVariable(letters);
      ShowMessage("XXXXM041");
      StatusFlag = kFalse;
    }
  }
  if (StatusFlag == kTrue) SetValueAt(s, kValuePos, static_cast<int16_t>(result));
  FormatOptionValue(s);
}

// Keywords that share an element depend on order: PRID and PIDH both set element 7, and the last
// one applied decides. SURF and SURU share element 9 by separate bits, as LREF and REFL do element
// 21. BGPP, CMIN, RRUL and SURH write state outside the block, so a copied block does not carry
// them. An unknown keyword changes nothing.
void ApplyReportOption(const std::string& s, ReportOptionsRecord& block) {
  const std::string key = FixedText(Mid(s, 1, 4), 4);
  const int16_t v = ValueAt(s, kValuePos);
  const bool one = v == 1;
  if (key == "PRGL") block[6] = Flag(one);
  else if (key == "PRID") block[7] = Flag(one);
  else if (key == "PIDH") block[7] = one ? kTrue : (v == 22 ? 2 : 0);
  else if (key == "RELA") block[8] = Flag(one);
  else if (key == "SURF") SetBit(block[9], 1, one);
  else if (key == "SURU") SetBit(block[9], 2, one);
  else if (key == "SEX ") block[10] = Flag(one);
  else if (key == "AGE ") block[11] = one ? 1 : (v == 3 ? 2 : 0);
  else if (key == "DATE") block[12] = Flag(one);
  else if (key == "PLAC") block[13] = Flag(one);
  else if (key == "MARY") block[14] = one ? 1 : (v == 4 ? 2 : 0);
  else if (key == "COMM") block[15] = v == 2 ? 0 : v;
  else if (key == "BRKT") {
    block[16] = Flag(v == 2);
    block[17] = Flag(one);
  } else if (key == "BLKL") block[18] = Flag(one);
  else if (key == "AREF") block[19] = Flag(one);
  else if (key == "LREF") SetBit(block[21], 1, one);
  else if (key == "REFL") {
    int16_t bits = 0;
    switch (v) {
      case 6: bits = 2; break;
      case 7: bits = 4; break;
      case 8: bits = 8; break;
      case 9: bits = 16; break;
      case 10: bits = 6; break;
      default: bits = 0;
    }
    // Bit 1 belongs to LREF and is kept: with it set, value 10 gives 1 + 6 = 7.
    block[21] = static_cast<int16_t>((block[21] & 1) | bits);
  } else if (key == "EVPG") block[22] = Flag(one);
  else if (key == "HEAD") block[23] = Flag(one);
  else if (key == "FOOT") block[24] = Flag(one);
  else if (key == "CPRT") block[25] = Flag(one);
  else if (key == "BGPP") OutputDevice.firstOutputPage = v;
  else if (key == "CMIN") PageState.noteIndent = 0;
  else if (key == "RRUL") {
    // The rule occupies the two low bits as 0 to 3 and the other bits are kept: a word of 4 and
    // value 3 give 6. Values outside 1 to 4 are ignored.
    if (v >= 1 && v <= 4)
      RunState.relationshipRule = static_cast<int16_t>((RunState.relationshipRule & ~3) | (v - 1));
  } else if (key == "SURH") RunState.marriedNames = Flag(one);
}

int16_t GetReportOption(const std::string& keyword) {
  const std::string key = FixedText(keyword, 4);
  const int current = RunState.currentReportDefinition;
  // The report's own string comes before the default report's, and the first match in a chain
  // wins. An index outside the catalog is passed over.
  for (int entry : {current, 0}) {
    if (entry < 0 || entry >= static_cast<int>(ReportCatalog.size())) continue;
    for (int16_t slot : ChainSlots(ReportOptionLinks, ReportCatalog[entry].firstOptionString)) {
      const std::string& s = ReportOptionTexts[slot];
      if (Mid(s, 1, 4) == key) {
        FoundFlag = kTrue;
        ApplyReportOption(s, ReportOptions);
        return ValueAt(s, kValuePos);
      }
    }
  }
  // The zero characters give the probe row number 0, which makes LookUpOptionDefault search and
  // set FoundFlag. A default found this way is returned but not applied to the block.
  std::string probe = key + std::string(7, '\0');
  LookUpOptionDefault(probe);
  return FoundFlag == kTrue ? ValueAt(probe, kDefaultPos) : 0;
}

void PrepareReportOptions() {
  const int current = RunState.currentReportDefinition;
  if (current < 0 || current >= static_cast<int>(ReportOptionSets.size())) return;
  ReportOptions = ReportOptionSets[current];
  if (ReportOptions[1] != 0) return;
  // The defaults go in first so that the report's own options replace them. The built mark comes
  // with this copy, as no option sets element 1; while entry 0 is unmarked, the block is built
  // anew at each call.
  ReportOptions = ReportOptionSets[0];
  if (current < static_cast<int>(ReportCatalog.size()))
    for (int16_t slot : ChainSlots(ReportOptionLinks, ReportCatalog[current].firstOptionString))
      ApplyReportOption(ReportOptionTexts[slot], ReportOptions);
  ReportOptionSets[current] = ReportOptions;
}

void ResetReportOptions() {
  ReportOptions = ReportOptionsRecord{};
  // With no sets left, PrepareReportOptions returns without changing anything until the vector is
  // filled again.
  ReportOptionSets.clear();
}

}  // namespace zodada
