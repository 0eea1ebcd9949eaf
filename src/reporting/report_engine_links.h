// What the report engine takes from the report definitions (the loaded report and its
// options) and the person texts (today's date). Each is one small call here, so the engine reads
// them in one place. Until a neighbour's unit is in the program, its calls read the values that
// `EngineLinkValues` holds (set by tests); each such gap is marked below.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

// The current report definition as the engine reads it.
struct EngineReportDef {
  std::string code = "    ";
  int16_t number = 0;
  std::string description = std::string(40, ' ');
  std::array<std::string, 6> messageCodes{"", "M015", "M016", "M017", "M018", "M019"};  // 1..5
  int16_t textWidth = 0;
  int16_t linesAfterHeading = 0;
  int16_t linesAfterTitle = 0;
  int16_t reserved = 0;
  int16_t linesBeforeFooting = 0;
  std::vector<std::string> headingLines;  // three head characters and the text, chain order
};

// A named text or a field label of a report's chains.
struct EngineNamedText {
  std::string name;  // 8 characters (a field label's 5-character code)
  std::string text;  // a field label: parts A, L and H one after the other
  std::array<int, 3> partLengths{};  // field labels only
};

// The report definitions: LoadReportDefinitions for `code` then PrepareReportOptions;
// StatusFlag as they leave it.
void LoadReportForRun(const std::string& code);
// The current report's definition (catalog entry RunState.currentReportDefinition).
EngineReportDef CurrentReportDef();
// A report option's value (GetReportOption), applied to ReportOptions when a definition has it.
int16_t ReportOptionValue(const std::string& keyword);
// Integer n (1 to 25) of the current option block ReportOptions.
int16_t ReportOptionInteger(int n);
void SetReportOptionInteger(int n, int16_t value);
// The named texts and field labels of catalog entry `entry` (0 the default report), in chain
// order; the slot of an item is its index in the list plus 1, within its entry.
std::vector<EngineNamedText> ReportNamedTexts(int entry);
std::vector<EngineNamedText> ReportFieldLabels(int entry);

// Today as "DD MMM YYYY".
std::string TodayDayMonthYear();

// The values the gaps read until their units are in the program (tests set them).
struct EngineLinkValues {
  std::vector<EngineReportDef> reports;  // catalog: entry 0 the default report
  std::vector<std::string> reportCodes;  // code of each entry (entry 0 blank)
  std::vector<std::vector<EngineNamedText>> namedTexts;
  std::vector<std::vector<EngineNamedText>> fieldLabels;
  std::vector<std::vector<std::pair<std::string, int16_t>>> options;  // per entry
  std::vector<std::pair<std::string, int16_t>> tableDefaults;  // RPTOPTS defaults
  std::array<int16_t, 26> reportOptions{};  // Integers 1..25 of the current block
};
extern EngineLinkValues EngineLinks;
void ResetEngineLinks();

}  // namespace zodada
