/*
 * Keeps the state of a runner and carries out the steps on codes, printer setup, output
 * destination and report file name. The steps change public fields and the shared OutputDevice,
 * and the view copies the fields out when Refresh is called; without a view the logic still runs
 * on the state alone. Choosing a printer setup also chooses the destination that the setup names.
 * ResetCommon has to run before LoadCommon, and codes are added after both, because the reset
 * empties the list.
 */
#include "reporting/runner_base.h"

#include <algorithm>

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "core/printer_setups.h"
#include "core/shared_state.h"
#include "core/main_state.h"
#include "core/window_registry.h"
#include "platform/settings_store.h"
#include "core/file_chooser.h"
#include "core/report_definitions.h"
#include "reporting/report_output.h"

namespace zodada {

namespace {

// The destination record keeps its name blank-padded to 14 characters; a longer name whole.
std::string DestinationName(const std::string& name) { return name.size() < 14 ? FixedText(name, 14) : name; }

}  // namespace

RunnerBase::RunnerBase(int gridWidth, int gridHeight, int rowsShown, std::string extension)
    : editor(*this, gridWidth, gridHeight, rowsShown), extension_(std::move(extension)) {}

void RunnerBase::SetView(RunnerView* view) {
  view_ = view;
  Refresh();
}

void RunnerBase::Refresh() {
  if (view_) view_->Refresh();
}

// Leaves RememberedReportFile, LastPrinterSetup and the editor's EditBuffer as they were;
// LoadCommon sets those.
void RunnerBase::ResetCommon(const std::string& designedCaption) {
  caption = designedCaption;
  codes.clear();
  codeIndex = -1;
  RPDesc.clear();
  setupEntries.clear();
  setupText.clear();
  PRTDesc.clear();
  destIndex = -1;
  RFDest.clear();
  RFDestEnabled = false;
  browseEnabled = false;
  viewEnabled = true;
  codesEnabled = setupsEnabled = changeEnabled = cancelEnabled = true;
  editor.OptionRowSlots.clear();
  editor.EditRow = editor.EditSlot = editor.EditType = editor.EditMaxLength = 0;
  editor.EditPrevious.clear();
  editor.grid = OptionGridView{};
}

void RunnerBase::LoadCommon() {
  RememberedReportFile = RTrim(FileNames[14]);
  // Setup names are compared 15 characters wide, so this short word equals none of them and the
  // first ChoosePrinterSetup after a load runs in full.
  LastPrinterSetup = "FILE";
  editor.EditBuffer.clear();
  FillPrinterSetupList();
}

void RunnerBase::AddCode(const std::string& code) {
  codes.push_back(FixedText(code, 4));
  Refresh();
}

void RunnerBase::ChooseReportIdCode() {
  if (codeIndex < 0) {
    // Codes are held padded to four characters, hence the trimming on both sides; the first match
    // wins.
    for (size_t i = 0; i < codes.size(); ++i)
      if (RTrim(codes[i]) == RTrim(ReportId)) {
        codeIndex = static_cast<int>(i);
        break;
      }
  }
  // A code already chosen overrides ReportId. With no match ReportId becomes empty, and
  // LoadChosenDefinition then loads nothing.
  ReportId = codeIndex >= 0 ? RTrim(codes[static_cast<size_t>(codeIndex)]) : std::string();
}

void RunnerBase::LoadChosenDefinition() {
  // With no code chosen there is nothing to load, and nothing to say.
  if (ReportId.empty()) {
    RPDesc.clear();
    return;
  }
  LoadReportDefinitions(ReportId);
  if (StatusFlag == kTrue) {
    RPDesc = FixedText(ReportDef.description, 40);
    editor.FillOptionGrid();
  } else {
    RPDesc.clear();
  }
}

void RunnerBase::FillPrinterSetupList() {
  setupEntries.clear();
  // Setups are numbered from 1, so slot 0 is skipped. A header count of 12 with 10 slots gives 9;
  // an empty vector gives at most -1 and the loop does not run.
  const int count = std::min<int>(PrinterFileHeader.values[0], static_cast<int>(PrinterSetups.size()) - 1);
  for (int n = 1; n <= count; ++n)
    setupEntries.emplace_back(FixedText(PrinterSetups[static_cast<size_t>(n)].name, 15), static_cast<int16_t>(n));
  // Each setup number travels with its name, and equal names stay in number order.
  std::stable_sort(setupEntries.begin(), setupEntries.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  setupText = FixedText(CurrentPrinterSetup.name, 15);
}

bool RunnerBase::ChoosePrinterSetup(const std::string& text) {
  EndEdit();
  setupText = text;
  if (setupText == LastPrinterSetup) return false;
  // Blank text stands for the last setup, which is then selected again.
  if (RTrim(setupText).empty()) setupText = LastPrinterSetup;
  SelectPrinterSetup(setupText);
  if (StatusFlag == kTrue) {
    PRTDesc = FixedText(CurrentPrinterSetup.description, 50);
    LastPrinterSetup = FixedText(CurrentPrinterSetup.name, 15);
    setupText = LastPrinterSetup;
    DestinationFromSetup();
  } else {
    PRTDesc.clear();
  }
  return true;
}

void RunnerBase::DestinationFromSetup() {
  // Trimming makes "FILE" comparable despite the padding to five; text other than the two words
  // counts as a printer.
  const std::string destination = RTrim(FixedText(CurrentPrinterSetup.destination, 5));
  PRTDestClick(destination == "SCRN:" ? kDestScreen : destination == "FILE" ? kDestFile : kDestPrinter);
}

void RunnerBase::PRTDestClick(int index) {
  EndEdit();
  // The file controls are switched off first and only the file branch turns them on again.
  // RememberedReportFile is untouched, so going from File to Screen and back restores the name.
  RFDestEnabled = false;
  RFDest.clear();
  browseEnabled = false;
  viewEnabled = false;
  destIndex = index;
  // Types start at 1 and list entries at 0: File, entry 2, becomes type 3.
  OutputDevice.type = static_cast<int16_t>(index + 1);
  if (index == kDestScreen) {
    OutputDevice.fileName = DestinationName(kScreenReportFile);
  } else if (index == kDestPrinter) {
    OutputDevice.fileName = DestinationName(FixedText(CurrentPrinterSetup.destination, 5));
  } else {
    OutputDevice.fileName = DestinationName(RememberedReportFile);
    browseEnabled = viewEnabled = RFDestEnabled = true;
    RFDest = RememberedReportFile;
  }
}

void RunnerBase::RFDestChange(const std::string& text) {
  EndEdit();
  RFDest = text;
}

void RunnerBase::RFDestLostFocus(const std::string& text) {
  RFDest = NameWithExtension(text, extension_);
  RememberedReportFile = RFDest;
  if (destIndex == kDestFile) OutputDevice.fileName = DestinationName(RFDest);
}

void RunnerBase::BrowseClick() {
  EndEdit();
  // OutputDevice.fileName takes the suggested name into LocateFile and brings the chosen one back,
  // so the former name is put aside for the case that none is chosen.
  const std::string aside = OutputDevice.fileName;
  OutputDevice.fileName = DestinationName(RememberedReportFile);
  LocateFile("REPORT", "FULL");
  if (StatusFlag == kTrue) {
    RFDest = RTrim(OutputDevice.fileName);
    RememberedReportFile = RFDest;
  } else {
    OutputDevice.fileName = aside;
  }
  // Another output file starts the page count again; padding alone must not count as a difference.
  if (RTrim(aside) != RTrim(OutputDevice.fileName)) PageState.pageNumber = 0;
}

void RunnerBase::ViewClick() { OpenRegisteredWindow("frmKDRVView", "The report viewer"); }

void RunnerBase::ReleaseListedDefinitions() {
  for (const std::string& code : codes) ReleaseReportDefinition(code);
}

void RunnerBase::Unload(const std::string& section, const std::string& focus) {
  if (view_) {
    const auto [top, left] = view_->TopLeft();
    Settings().SaveNumber(kAppName, section, "Top", top);
    Settings().SaveNumber(kAppName, section, "Left", left);
  }
  if (MainWindowRefresh) MainWindowRefresh();
  RunnerView* view = view_;
  // Cleared before the window is told, so that a Refresh arriving while it closes finds no view.
  view_ = nullptr;
  if (view) view->Unloaded(focus);
}

std::pair<int, int> RunnerPosition(const std::string& section, int mainTop, int mainLeft, int mainWidth,
                                   int width) {
  int top = 1440, left = 1440;
  // Nothing saved gives the centred place: a main window at left 0, 12000 wide, and a runner 5955
  // wide give 3022.5, rounded half to even to 3022.
  if (Settings().GetNumber(kAppName, section, "TOP", 0) == 0) {
    top = mainTop + 1075;
    left = mainLeft + static_cast<int>(RoundHalfEven((mainWidth - width) / 2.0));
    if (left < 0) left = 1;
  }
  return {Settings().GetNumber(kAppName, section, "Top", top), Settings().GetNumber(kAppName, section, "Left", left)};
}

}  // namespace zodada
