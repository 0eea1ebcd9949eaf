#include "reporting/report_engine_links.h"

#include "core/fixed_text.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "platform/clock.h"

namespace zodada {

EngineLinkValues EngineLinks;

void ResetEngineLinks() { EngineLinks = EngineLinkValues{}; }

namespace {
int CurrentEntry() { return RunState.currentReportDefinition; }

template <typename T>
const T* Entry(const std::vector<T>& list, int entry) {
  return entry >= 0 && entry < static_cast<int>(list.size()) ? &list[entry] : nullptr;
}
}  // namespace

// Gap: the report definitions' loader and catalog (LoadReportDefinitions, PrepareReportOptions).
void LoadReportForRun(const std::string& code) {
  const std::string padded = FixedText(code, 4);
  for (size_t i = 1; i < EngineLinks.reportCodes.size(); ++i) {
    if (FixedText(EngineLinks.reportCodes[i], 4) == padded) {
      RunState.currentReportDefinition = static_cast<int16_t>(i);
      StatusFlag = kTrue;
      return;
    }
  }
  StatusFlag = kFalse;
}

EngineReportDef CurrentReportDef() {
  const EngineReportDef* def = Entry(EngineLinks.reports, CurrentEntry());
  return def ? *def : EngineReportDef{};
}

int16_t ReportOptionValue(const std::string& keyword) {
  const std::string key = FixedText(keyword, 4);
  FoundFlag = kTrue;
  for (int entry : {CurrentEntry(), 0}) {
    if (const auto* options = Entry(EngineLinks.options, entry))
      for (const auto& [k, v] : *options)
        if (FixedText(k, 4) == key) return v;
  }
  for (const auto& [k, v] : EngineLinks.tableDefaults)
    if (FixedText(k, 4) == key) return v;
  FoundFlag = kFalse;
  return 0;
}

int16_t ReportOptionInteger(int n) {
  return n >= 1 && n <= 25 ? EngineLinks.reportOptions[n] : 0;
}
void SetReportOptionInteger(int n, int16_t value) {
  if (n >= 1 && n <= 25) EngineLinks.reportOptions[n] = value;
}

std::vector<EngineNamedText> ReportNamedTexts(int entry) {
  const auto* list = Entry(EngineLinks.namedTexts, entry);
  return list ? *list : std::vector<EngineNamedText>{};
}
std::vector<EngineNamedText> ReportFieldLabels(int entry) {
  const auto* list = Entry(EngineLinks.fieldLabels, entry);
  return list ? *list : std::vector<EngineNamedText>{};
}

// Gap: the person texts (DayMonthYearText).
std::string TodayDayMonthYear() {
  static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  DateTime now = Now();
  std::string day = std::to_string(now.day);
  if (day.size() < 2) day = "0" + day;
  const char* month = now.month >= 1 && now.month <= 12 ? kMonths[now.month - 1] : "   ";
  return day + " " + month + " " + std::to_string(now.year);
}

}  // namespace zodada
