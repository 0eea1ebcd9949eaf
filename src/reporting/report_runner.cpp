/*
 * Keeps one report runner in a static object and turns each button click into changes of its
 * state, calls to other programs and a refresh. Loading fills in the captions from a fixed table
 * of programs, choosing a listed code brings in its report definition, and unloading clears the
 * ids and hands the focus on. A bit in the form flags tells whether the runner is loaded;
 * LoadReportRunner and UnloadRunner test it first, so repeating either changes nothing. The state
 * also works without a window.
 */
#include "reporting/report_runner.h"

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/user_seam.h"
#include "core/message_display.h"
#include "core/printer_setups.h"
#include "core/shared_state.h"
#include "core/main_state.h"
#include "core/program_entries.h"
#include "core/window_registry.h"
#include "core/report_definitions.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmRPGM";
constexpr const char* kDesignedCaption = "KDRVRPT - Print Report/Chart";
constexpr int kFormWord = 1;
constexpr int kFormBit = 2;

constexpr ReportProgram kPrograms[] = {
    {"RELR", "Ancestor/Descendant/Relative Report Program", "WorkFile", true},
    {"GRPR", "Family Group Report Program", "Select", true},
    {"REGR", "Register Report Program", "WorkFile", true},
    {"ACHT", "Ancestor Chart Program", "WorkFile", true},
    {"VBOX", "Vertical Box Chart Program", "WorkFile", false},
    {"HBOX", "Horizontal Box Chart Program", "NodeFile", true},
    {"LIST", "Search/Select/LIST Program", "Select", true},
    {"FILE", "File Setup Program", "WorkFile", false},
    {"PRTC", "Printer Setup Program", "WorkFile", false},
    {"RPIX", "Report Index Program", "WorkFile", false},
};

// The report codes whose programs need no work file.
bool NeedsNoWorkFile(const std::string& code) {
  for (const char* c : {"AVBX", "DVBX", "TOCR", "NDXR", "PRTC", "FILE"})
    if (code == c) return true;
  return false;
}

RunnerWindowFactory& WindowFactory() {
  static RunnerWindowFactory factory;
  return factory;
}

}  // namespace

const ReportProgram* FindReportProgram(const std::string& programId) {
  for (const ReportProgram& p : kPrograms)
    if (RTrim(programId) == p.programId) return &p;
  return nullptr;
}

ReportRunner::ReportRunner() : RunnerBase(kReportGridWidth, kReportGridHeight, 8, "TXT") {}

void ReportRunner::Reset() {
  ResetCommon(kDesignedCaption);
  optionsCaption = "Options";
  returnCaption = "Return";
  returnDefault = true;
  workFileCaption = "WorkFile";
  workFileEnabled = printEnabled = destEnabled = true;
  hourglass = false;
}

// The steps build on each other: the designed values come first, the table's captions then replace
// them for a known program, and the printer setup is clicked last so that its destination is in
// force. An unknown ProgramId keeps the designed caption.
void ReportRunner::Load() {
  Reset();
  SetFormLoaded(kFormWord, kFormBit, true);
  changeEnabled = !FormIsLoaded(1, 128);
  if (const ReportProgram* p = FindReportProgram(ProgramId)) {
    caption = std::string("KDRVRPT - ") + p->caption;
    workFileCaption = p->workFileCaption;
    workFileEnabled = p->workFileEnabled;
  }
  LoadCommon();
  PRTSetupClick(setupText);
}

// An index outside the list becomes -1, no choice: with three codes listed, 2 is kept and 3 gives
// -1. The click step follows in either case.
void ReportRunner::ChooseCode(int index) {
  codeIndex = index >= 0 && index < static_cast<int>(codes.size()) ? index : -1;
  RPSetup_Click();
}

void ReportRunner::RPSetup_Click() {
  EndEdit();
  ChooseReportIdCode();
  LoadChosenDefinition();
  Refresh();
}

void ReportRunner::PRTSetupClick(const std::string& text) {
  ChoosePrinterSetup(text);
  // Any click, even on the setup already chosen, sets the setup's own destination again.
  DestinationFromSetup();
  Refresh();
}

void ReportRunner::ChangeClick() {
  OpenRegisteredWindow("frmKDRVPrinter.ShowModal", "The printer and page setup");
  PRTSetupClick(FixedText(CurrentPrinterSetup.name, 15));
}

// One button with two roles: the first click opens the option edit, the next ends it and saves the
// definition. The edit is already over when StatusFlag is tested, so a failed save shows a message
// but does not reopen it.
void ReportRunner::OptionsClick() {
  if (!Editing()) {
    editor.BeginOptionEdit();
    Refresh();
    return;
  }
  EndEdit();
  SaveReportDefinition();
  if (StatusFlag != kTrue) ShowMessage("XXXXM115");
  Refresh();
}

void ReportRunner::WorkFileClick() {
  EndEdit();
  Refresh();
  // The action hangs on the caption, so a caption changed in kPrograms has to be changed here as
  // well; one that is not compared here opens nothing.
  if (workFileCaption == "WorkFile") BuildRelationshipWorkFile();
  else if (workFileCaption == "Select") OpenRegisteredWindow("frmKDRVSlct", "The selection by search");
  else if (workFileCaption == "NodeFile") OpenRegisteredWindow("frmKDRVNdWk", "The node work file");
  Refresh();
}

void ReportRunner::BuildRelationshipWorkFile() {
  // The work file of the report's own kind; the form leaves its work type in RelationshipKind
  // (a kind it does not know becomes relatives).
  const ModalResult r = User().RunModal({"frmKDRVRelW.BUILD", {std::to_string(RelationshipKind)}});
  if (!r.values.empty()) RelationshipKind = ToInt16(LeadingNumber(r.values[0])).value_or(3);
}

void ReportRunner::PrintClick() {
  EndEdit();
  Refresh();
  if (FindReportProgram(ProgramId)) CallProgramEntry(RTrim(ProgramId), "PRINT");
  Refresh();
}

void ReportRunner::ReturnClick() {
  if (Editing()) {
    EndEdit();
    Refresh();
    return;
  }
  UnloadRunner();
}

// Works in stages during an edit: typed text is dropped first, and only a cancel with an empty
// edit buffer ends the edit. Outside an edit it unloads.
void ReportRunner::CancelClick() {
  AnswerKey = kKeyEsc;
  AnswerText = std::string(1, static_cast<char>(kKeyEsc));
  if (!Editing()) {
    UnloadRunner();
    return;
  }
  if (!editor.EditBuffer.empty()) editor.DropTypedText();
  else EndEdit();
  Refresh();
}

void ReportRunner::SetEditingControls(bool editing) {
  optionsCaption = editing ? "Save Options" : "Options";
  returnCaption = editing ? "End" : "Return";
  returnDefault = !editing;
  codesEnabled = setupsEnabled = destEnabled = cancelEnabled = changeEnabled = !editing;
  browseEnabled = viewEnabled = printEnabled = !editing;
  // Once an edit ends this follows ReportId, not the flag Load took from the program table.
  workFileEnabled = !editing && !NeedsNoWorkFile(ReportId);
}

// The loaded bit is cleared before Unload, so a window that calls back here while closing returns
// at once. The focus goes to the first loaded form in the order tested, or to the main window when
// none is.
void ReportRunner::UnloadRunner() {
  if (!FormIsLoaded(kFormWord, kFormBit)) return;
  ReleaseListedDefinitions();
  ProgramId.clear();
  ReportId.clear();
  SetFormLoaded(kFormWord, kFormBit, false);
  focusAfterUnload = FormIsLoaded(3, 32)    ? "frmZODADADX"
                     : FormIsLoaded(1, 128) ? "frmKDRVPrinter"
                     : FormIsLoaded(2, 4)   ? "frmKDRVFFDF"
                                            : "mnuKDRVMain";
  Unload(kSection, focusAfterUnload);
}

ReportRunner& RPgm() {
  static ReportRunner runner;
  return runner;
}

bool ReportRunnerLoaded() { return FormIsLoaded(kFormWord, kFormBit); }

// The state is loaded before the window is made, so the window starts from finished values.
void LoadReportRunner() {
  if (ReportRunnerLoaded()) return;
  RPgm().Load();
  RegisterUnloader("frmKDRVRPgm", [] { RPgm().UnloadRunner(); });
  if (WindowFactory()) RPgm().SetView(WindowFactory()());
  if (MainWindowRefresh) MainWindowRefresh();
}

void AddReportRunnerCode(const std::string& code) { RPgm().AddCode(code); }

void RPSetup_Click() { RPgm().RPSetup_Click(); }

void ShowReportRunner() {
  if (RPgm().view()) RPgm().view()->Show();
}

void OpenReportRunner(const std::vector<std::string>& codes) {
  LoadReportRunner();
  for (const std::string& code : codes) AddReportRunnerCode(code);
  RPSetup_Click();
  ShowReportRunner();
}

void SetReportRunnerHourglass(bool busy) {
  RPgm().hourglass = busy;
  if (RPgm().view()) RPgm().view()->SetHourglass(busy);
}

void InstallReportRunnerWindow(RunnerWindowFactory factory) { WindowFactory() = std::move(factory); }

// Drops the state without the unload steps: no focus is passed on, and with the factory gone later
// loads make no window until one is installed again.
void ResetReportRunner() {
  RPgm().SetView(nullptr);
  RPgm().Reset();
  RPgm().focusAfterUnload.clear();
  SetFormLoaded(kFormWord, kFormBit, false);
  WindowFactory() = nullptr;
}

}  // namespace zodada
