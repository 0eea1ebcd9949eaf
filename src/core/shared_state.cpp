/*
 * Defines the variables through which subsystems pass outcomes, choices and file names, and puts
 * them back to their first values. The reset also clears AnswerKey and AnswerText, which come from
 * the user seam.
 */
#include "core/shared_state.h"

namespace zodada {

int16_t StatusFlag = 0;
int16_t FoundFlag = 0;
std::vector<std::string> YesNoLetters;
std::string ProgramId;
std::string ReportId;
std::string UtilityId;
int16_t RelationshipKind = 0;
int16_t ChartKind = 0;
int16_t BaseId = 0;
int16_t ChartBaseId = 0;
std::array<std::string, kFileSlots> FileKeys;
std::array<std::string, kFileSlots> FileCodes;
std::array<std::string, kFileSlots> FileNames;
std::string StartDir;
// One element more than kFormWords lets word numbers 1 to 10 serve as indexes directly.
std::array<int32_t, kFormWords + 1> FormsLoaded{};
std::vector<int16_t> ValidationCounts;

void ResetSharedState() {
  StatusFlag = 0;
  AnswerKey = 0;
  AnswerText.clear();
  FoundFlag = 0;
  YesNoLetters.clear();
  ProgramId.clear();
  ReportId.clear();
  UtilityId.clear();
  RelationshipKind = 0;
  ChartKind = 0;
  BaseId = 0;
  ChartBaseId = 0;
  FileKeys.fill(std::string());
  FileCodes.fill(std::string());
  FileNames.fill(std::string());
  StartDir.clear();
  FormsLoaded.fill(0);
  ValidationCounts.clear();
}

}  // namespace zodada
