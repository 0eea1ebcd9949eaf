// Report options: 4-character keywords with a 16-bit value, kept per report in the report
// definitions and described by the system table RPTOPTS (edit type, default, description).
// The option block ReportOptions is what the report engine and the report programs read.
//
// An option string in memory (ReportOptionTexts) has these 1-based positions:
//   1-4 keyword, 5-6 value (two bytes, low first), 7-8 RPTOPTS row number (0: not looked up
//   or not in the table), 9 edit type (its character code), 10-11 default value, 12-16 display
//   text right-aligned; the option grid appends the description after position 16.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zodada {

// 25 Integers, numbered 1 to 25 (element 0 unused): 1 built mark, 2-5 the report programs'
// own flags, 6-25 set by the keywords (see ApplyReportOption).
struct ReportOptionsRecord {
  std::array<int16_t, 26> integers{};
  int16_t& operator[](int n) { return integers.at(n); }
  int16_t operator[](int n) const { return integers.at(n); }
  bool operator==(const ReportOptionsRecord&) const = default;
};

// The current block, and one block per catalog entry (entry 0 the defaults).
extern ReportOptionsRecord ReportOptions;
extern std::vector<ReportOptionsRecord> ReportOptionSets;

// Edit types beyond the answer sets and numbers.
constexpr int kEditReadOnly = 255;

// The two characters of a value (low byte, high byte, two's complement) and back.
std::string IntToBin2(int16_t value);
int16_t Bin2ToInt(std::string_view twoBytes);

// The value of option `keyword`: the current report's, else the default report's (then also
// applied to ReportOptions), else the RPTOPTS default. FoundFlag -1 when one of them has it.
int16_t GetReportOption(const std::string& keyword);
// Sets the block entry (or the state outside the block) of the string's keyword.
void ApplyReportOption(const std::string& optionString, ReportOptionsRecord& block);
// Makes ReportOptions the current report's block, building it on first use.
void PrepareReportOptions();
// Fills positions 7-11 from RPTOPTS unless positions 7-8 already hold a row number.
void LookUpOptionDefault(std::string& optionString);
// Fills positions 7-11 from RPTOPTS row `row` (1-based, in table order).
void FillOptionFromTable(std::string& optionString, int row);
// False for an RPTOPTS row whose default is a number (edit types 21 to 25) beyond the Integer
// range: the table loader refuses such a table.
bool OptionDefaultFits(const std::string& row);
// Writes the display text, positions 12-16.
void FormatOptionValue(std::string& optionString);
// Checks the typed text at positions 12-16 and sets the value; StatusFlag -1 accepted, 0
// refused ("XXXXM041" a letter outside the answer set, "XXXXM042" a number too large).
void ValidateOptionValue(std::string& optionString);

// The rows of RPTOPTS as loaded, in table order (empty when it is not loaded).
std::vector<std::string> ReportOptionRows();
// The answer letters of set `set` (1 to 20) in order, as their SINGLKEY codes.
std::vector<int> AnswerSetCodes(int set);

// The option string grown to at least `length` characters with characters 0.
void PadOptionString(std::string& optionString, size_t length = 16);

void ResetReportOptions();

}  // namespace zodada
