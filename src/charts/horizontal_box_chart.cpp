/*
 * Starts the chart and the summary, and supplies the column arithmetic, label words, symbols and
 * placement questions that the chart printing draws on. The word "PRINT" first opens the family
 * file and the node work file to check that the nodes are laid out and fit ChartKind, closes the
 * family files, and then runs the printer that ReportId selects. Any other word loads the report
 * definitions and opens the report runner. Labels and node file state are shared globals, cleared
 * by the reset function.
 */
#include "charts/horizontal_box_chart.h"

#include "charts/node_work_file.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/family_file.h"
#include "core/message_display.h"
#include "core/printer_setups.h"
#include "core/program_entry.h"
#include "core/shared_state.h"
#include "core/program_entries.h"
#include "core/report_definitions.h"
#include "reporting/report_runner.h"
#include "reporting/report_texts.h"

namespace zodada {

std::array<std::string, 11> HorizontalChartLabels;
std::array<int16_t, 11> HorizontalChartLabelColumns{};

void LoadHorizontalChartLabels() {
  static constexpr const char* kCodes[] = {"01030", "01032", "02011", "02020", "02021",
                                           "01040", "01042", "02032", "02030", "02031"};
  for (size_t i = 1; i <= 10; ++i) {
    HorizontalChartLabels[i].clear();
    HorizontalChartLabelColumns[i] = 0;
    int slot = 0;
    FindReportField(kCodes[i - 1], slot);
    if (FoundFlag != kTrue) continue;
    const std::string head = ReportFieldHead(slot);
    // Bytes 5 and 6 of the head are read next, so a shorter head leaves this label empty and its
    // column 0.
    if (head.size() < 9) continue;
    const size_t shortLength = static_cast<unsigned char>(head[6]);
    HorizontalChartLabels[i] = RTrim(ReportFieldText(slot).substr(0, shortLength));
    HorizontalChartLabelColumns[i] = static_cast<unsigned char>(head[5]);
  }
  StatusFlag = kTrue;
}

int16_t MirroredColumn(int16_t column, int16_t highColumn, bool mirrored) {
  return mirrored ? static_cast<int16_t>(highColumn - column + 1) : column;
}

// The two halves add up to the pitch: pitch 5 gives 2 for an odd column and 3 for an even one.
int HalfPositionWidth(int column, int pitch) {
  return pitch + ((column + 1) % 2) * (pitch % 2) - (pitch + 1) / 2;
}

// With pitch 5, high column 3 gives 10 characters; high column 4 gives 10 + 2 = 12, the end of a
// box starting at column 4.
int HorizontalChartWidth(int highColumn, int pitch) {
  return pitch * ((highColumn + 1) / 2) + (highColumn % 2 == 0 ? HalfPositionWidth(highColumn + 1, pitch) : 0);
}

std::array<char, 32> HorizontalChartSymbols() {
  std::array<char, 32> s{};
  const PrinterSetup& p = CurrentPrinterSetup;
  for (size_t i = 0; i < 10; ++i) s[1 + i] = i < p.boxSymbols.size() ? p.boxSymbols[i] : ' ';
  for (size_t i = 0; i < 11; ++i) s[11 + i] = i < p.lineSymbols.size() ? p.lineSymbols[i] : ' ';
  for (size_t i = 0; i < 10; ++i) s[22 + i] = i < p.highlightSymbols.size() ? p.highlightSymbols[i] : ' ';
  return s;
}

bool AskChartPlacement(int16_t chartKind, bool& rootAtBottom, bool& mirrored) {
  ShowMessage("HBOXM022");
  if (AnswerKey == kKeyEsc) return false;
  rootAtBottom = AnswerText == "2";
  mirrored = false;
  // With a single column a mirrored chart would look the same, so the second question is skipped.
  if (NodeHeader.highColumn == 1) return true;
  ShowMessage(chartKind == 1 ? "HBOXM023" : "HBOXM024");
  if (AnswerKey == kKeyEsc) return false;
  mirrored = AnswerText == "2";
  return true;
}

void HorizontalBoxChartMain(const std::string& word) {
  if (word == "PRINT") {
    NodeAhnentafel = 0;
    // The family file is opened for the file's stamp check.
    OpenFamilyFiles("READ");
    if (StatusFlag == kTrue) OpenNodeWorkFile("READQ");
    const bool fits = StatusFlag == kTrue && (NodeHeader.flags & kNodeAlignMask) != kAlignNothing &&
                      NodeFileFitsChart(ChartKind, true);
    CloseFamilyFiles();
    if (!fits) {
      ShowMessage("HBOXM002");
      return;
    }
    if (RTrim(ReportId) == "HSUM") PrintHorizontalChartSummary(ChartKind);
    else PrintHorizontalBoxChart(ChartKind);
    CloseMessageWindow();
    return;
  }
  EnterProgram("KDRHBOX");
  const std::string code = RTrim(ReportId);
  LoadReportDefinitions(code);
  LoadReportDefinitions("HSUM");
  // ReportId is set again after both loads, so the runner starts with the chart's code current and
  // not the summary's.
  ReportId = code;
  OpenReportRunner({code, "HSUM"});
}

void RegisterHorizontalBoxChart() { RegisterProgramEntry("HBOX", HorizontalBoxChartMain); }

void ResetHorizontalBoxChart() {
  HorizontalChartLabels = {};
  HorizontalChartLabelColumns = {};
  ResetNodeWorkFile();
}

}  // namespace zodada
