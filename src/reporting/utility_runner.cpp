/*
 * Runs the utility program window: one runner object holds the buttons, the counter panels and the
 * chosen code, and free functions pass calls on to it. The button captions are part of the logic,
 * since ButtonClick chooses its step by the caption and other steps change captions to redirect a
 * click. A utility is started through CallEntry and reports its progress through ShowStats, which
 * fills a panel and repaints the window. Opening goes in a fixed order: load, add codes, choose
 * the code, show.
 */
#include "reporting/utility_runner.h"

#include <string_view>

#include "common/binary_fields.h"
#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "core/printer_setups.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/main_state.h"
#include "core/program_entries.h"
#include "core/window_registry.h"
#include "core/report_definitions.h"
#include "core/select_file.h"
#include "core/selection.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmUPGM";
constexpr const char* kDesignedCaption = "KDRVUTIL - Utility Program";
// Word and bit together are this runner's loaded flag; load, unload and reset go through the same
// pair.
constexpr int kFormWord = 1;
constexpr int kFormBit = 64;

struct UtilityProgram {
  const char* utilityId;
  const char* caption;
};
constexpr UtilityProgram kUtilities[] = {
    {"GDCM", "GEDCOM Import/Export Program"},
    {"MLMG", "MailMerge Export Program"},
    {"TTFL", "Tiny Tafel Program"},
    {"VLDT", "File Validation Program"},
};

// The id may carry trailing blanks. For an unknown id the result is null: Load then keeps the
// designed caption and CallEntry does nothing.
const UtilityProgram* FindUtility(const std::string& id) {
  for (const UtilityProgram& u : kUtilities)
    if (RTrim(id) == u.utilityId) return &u;
  return nullptr;
}

// A local static exists from the first call on, so a window may be installed at any time during
// start-up. While the factory is empty, the runner loads without a view.
RunnerWindowFactory& WindowFactory() {
  static RunnerWindowFactory factory;
  return factory;
}

CounterPanel Panel(const char* frame, const char* caption, int first, std::vector<std::string> labels) {
  CounterPanel p;
  p.frame = frame;
  p.caption = caption;
  p.first = first;
  // Sized before the labels are moved away, so that each label has one value.
  p.values.assign(labels.size(), std::string());
  p.labels = std::move(labels);
  return p;
}

std::map<std::string, CounterPanel> NewPanels() {
  std::map<std::string, CounterPanel> panels;
  panels["GEDCOM"] = Panel("GCStats", "Counters", 1,
                           {"Name Records", "Places  (Birth, Marriage, Death)", "Spouse Records", "Education Records",
                            "Work Records", "Military Records", "Medical Records", "Event Records", "Address Records",
                            "Comment Records", "INDI", "FAMI", "Lines"});
  panels["MAILMERG"] = Panel("MMStats", "Counters", 0,
                             {"MailMerge File Records", "Combined Records", "Name Records", "Marriages",
                              "Dates     (Birth/Marriage/Death)", "Places    (Birth/Marriage/Death)",
                              "Residence Address"});
  panels["PTRVLDT"] = Panel("PVStats", "Counters", 1,
                            {"Name Record Errors", "Spouse Record Errors", "Address Record Errors",
                             "Comment Record Errors", "Event Record Errors", "Miscellaneous Record Errors",
                             "Duplicate References", "Unreferenced Records", "Other Errors", "TOTAL Errors", "# IDs",
                             "in Err"});
  panels["DATVLDT"] = Panel("DVStats", "Counters", 1,
                            {"Invalid Dates", "Age/Spouse Age", "Age at Marriage", "Age at Birth of Child",
                             "Unmarried Parents", "Blank Marriage Record", "Father-Child Surname",
                             "Sex Code/Spouse Sex Code", "Sex Code of Parent", "TOTAL Errors", "# IDs", "in Err"});
  // Values start at counter 10 here because ShowStats uses 1 to 8 for the tick marks: counter 12
  // is the third value, the minimum group size.
  panels["DUPVLDT"] = Panel("DDStats", "Duplicate Data Summary", 10,
                            {"Group #1:", "Group #2:", "Minimum Matched Group Size:", "Matches:", "Groups:"});
  panels["DUPVLDT"].tickLabels = {"Surname", "Given Name", "Sex Code", "Birth", "Marriage", "Death", "Birth", "Death"};
  return panels;
}

// The panel word of a setup code's panel, empty for a code without one.
std::string PanelOfCode(const std::string& code) {
  // The comparison is exact, so the caller passes the code trimmed. Two codes can share a panel,
  // as GDEX and GDIM do.
  if (code == "GDEX" || code == "GDIM") return "GEDCOM";
  if (code == "MMEX") return "MAILMERG";
  if (code == "PVLD") return "PTRVLDT";
  if (code == "DVLD") return "DATVLDT";
  if (code == "MDAT") return "DUPVLDT";
  return std::string();
}

}  // namespace

const std::vector<std::string>& CounterPanelWords() {
  // These words are the keys that NewPanels uses; a word without a panel there would find nothing
  // in ShowStats.
  static const std::vector<std::string> words = {"GEDCOM", "MAILMERG", "PTRVLDT", "DATVLDT", "DUPVLDT"};
  return words;
}

UtilityRunner::UtilityRunner() : RunnerBase(kUtilityGridWidth, kUtilityGridHeight, 9, "RPT") { Reset(); }

void UtilityRunner::Reset() {
  ResetCommon(kDesignedCaption);
  // The index is fixed for each button: 0 options, 1 select, 2 process or print, 3 counters, 4
  // return, 5 save. The three arrays go by the same index.
  buttonCaptions = {"Options", "Select", "Process", "Counters", "Return", "Save"};
  buttonEnabled = {true, true, true, false, true, true};
  buttonVisible = {true, true, true, true, true, false};
  defaultButton = -1;
  PanelShown = 0;
  CountersReady = 0;
  height = kUtilityRunnerHeight;
  shownPanel.clear();
  gridVisible = true;
  panels = NewPanels();
}

void UtilityRunner::Load() {
  // Has to come first, since it clears the caption and switches Change on, both of which are set
  // again below.
  Reset();
  SetFormLoaded(kFormWord, kFormBit, true);
  changeEnabled = !FormIsLoaded(1, 128);
  if (const UtilityProgram* u = FindUtility(UtilityId)) caption = std::string("KDRVUTIL - ") + u->caption;
  LoadCommon();
  // LoadCommon has just put the current setup's name in setupText; this click selects it and with
  // it the destination.
  PRTSetupClick(setupText);
}

void UtilityRunner::ChooseCode(int index) {
  // An index outside the list means no choice, and UPSetup_Click then looks for ReportId among the
  // codes.
  codeIndex = index >= 0 && index < static_cast<int>(codes.size()) ? index : -1;
  UPSetup_Click();
}

void UtilityRunner::UPSetup_Click() {
  EndEdit();
  // HidePanel sets CountersReady, so hiding has to come before the Counters button is decided
  // below.
  if (PanelShown) ShowStats("HIDE", 0, "");
  ChooseReportIdCode();
  // Only the first listed code processes and allows a selection; with another code, or none, the
  // button prints.
  if (codeIndex == 0) {
    buttonEnabled[1] = true;
    buttonCaptions[2] = "Process";
    buttonEnabled[3] = CountersReady != 0;
  } else {
    buttonEnabled[1] = false;
    buttonCaptions[2] = "Print";
    buttonEnabled[3] = false;
  }
  LoadChosenDefinition();
  Refresh();
}

void UtilityRunner::PRTSetupClick(const std::string& text) {
  ChoosePrinterSetup(text);  // a click on the setup already chosen changes nothing
  Refresh();
}

void UtilityRunner::ChangeClick() {
  OpenRegisteredWindow("frmKDRVPrinter", "The printer and page setup");
  Refresh();
}

void UtilityRunner::BrowseClick() {
  RunnerBase::BrowseClick();
  RFDestEnabled = true;
  Refresh();
}

void UtilityRunner::CallEntry(const std::string& word) {
  if (!FindUtility(UtilityId)) return;
  CallProgramEntry(RTrim(UtilityId), word);
  if (MainWindowRecheck) MainWindowRecheck();  // an import or a repair may have added or removed persons
}

void UtilityRunner::ButtonClick(int index) {
  if (index < 0 || index > 5 || !buttonEnabled[static_cast<size_t>(index)]) return;
  // A copy, because the steps below replace entries of buttonCaptions while the caption is still
  // in use.
  const std::string caption = buttonCaptions[static_cast<size_t>(index)];
  if (caption == "Options") {
    // Grid and panel are shown in turn, so the grid has to be back before its options can be
    // edited.
    if (PanelShown) ShowStats("HIDE", 0, "");
    editor.BeginOptionEdit();
  } else if (caption == "Save Options") {
    EndEdit();
    SaveReportDefinition();
    if (StatusFlag != kTrue) ShowMessage("XXXXM115");
  } else if (caption == "Select") {
    EndEdit();
    Refresh();
    OpenRegisteredWindow("frmKDRVSlct.ShowModal", "The selection by search");
    // After a new selection the table has to be built again, so button 2 goes back from "Show
    // Table" to "Build Table".
    if (RTrim(UtilityId) == "TTFL") {
      buttonCaptions[2] = "Build Table";
      buttonEnabled[2] = true;
      buttonEnabled[3] = false;
    }
  } else if (caption == "Process") {
    EndEdit();
    buttonEnabled[3] = false;
    // Shows the disabled button before the utility starts, as the run holds up this call until it
    // ends.
    Refresh();
    CallEntry("PROCESS");
    // A run that ends with Esc in AnswerKey leaves Counters disabled.
    if (AnswerKey != kKeyEsc) buttonEnabled[3] = true;
  } else if (caption == "Print") {
    EndEdit();
    Refresh();
    CallEntry("PRINT");
  } else if (caption == "Build Table") {
    // The build enables Print when it made a table.
    EndEdit();
    buttonEnabled[3] = false;
    Refresh();
    CallEntry("BUILD");
  } else if (caption == "Show Table") {
    EndEdit();
    Refresh();
    CallEntry("SHOW");
  } else if (caption == "Counters") {
    EndEdit();
    ShowStats(PanelShown ? "HIDE" : "SHOW", 0, "");
  } else if (caption == "Return") {
    // The runner is unloaded here, so the refresh at the end is skipped.
    UnloadRunner();
    return;
  } else if (caption == "End") {
    EndEdit();
  } else if (caption == "Save") {
    Save();
  }
  Refresh();
}

// Each call takes back one layer: typed text first, then the edit, then an open panel, and last
// the runner itself. With text typed in an option, the third call unloads the runner.
void UtilityRunner::CancelClick() {
  AnswerKey = kKeyEsc;
  AnswerText = std::string(1, static_cast<char>(kKeyEsc));
  if (Editing()) {
    if (!editor.EditBuffer.empty()) editor.DropTypedText();
    else EndEdit();
  } else if (PanelShown) {
    ShowStats("HIDE", 0, "");
  } else {
    UnloadRunner();
    return;
  }
  Refresh();
}

void UtilityRunner::SetEditingControls(bool editing) {
  // The captions redirect the clicks during an edit: button 0 then saves the options and button 4
  // ends the edit instead of unloading.
  buttonCaptions[0] = editing ? "Save Options" : "Options";
  buttonCaptions[4] = editing ? "End" : "Return";
  codesEnabled = setupsEnabled = changeEnabled = browseEnabled = viewEnabled = !editing;
  buttonEnabled[1] = buttonEnabled[2] = !editing;
  if (editing) {
    defaultButton = -1;
    return;
  }
  buttonEnabled[0] = true;
  defaultButton = 4;
  // The options may have changed, so a table built before the edit is not offered for showing.
  if (buttonCaptions[2] == "Show Table") buttonCaptions[2] = "Build Table";
}

void UtilityRunner::ShowPanel() {
  gridVisible = false;
  // The panel follows the chosen code, not the word that was passed to ShowStats. A code without a
  // panel still hides the grid and counts as shown, at the normal height.
  shownPanel = PanelOfCode(RTrim(ReportId));
  height = shownPanel.empty() || shownPanel == "MAILMERG" ? kUtilityRunnerHeight : kUtilityPanelHeight;
  if (shownPanel == "PTRVLDT" || shownPanel == "DATVLDT" || shownPanel == "DUPVLDT") buttonVisible[5] = true;
  PanelShown = kTrue;
  buttonEnabled[4] = true;
  Refresh();
  // A refresh alone would wait for window events, which are not handled during a run.
  if (view_) view_->Repaint();
}

void UtilityRunner::HidePanel() {
  shownPanel.clear();
  buttonVisible[5] = false;
  height = kUtilityRunnerHeight;
  PanelShown = 0;
  gridVisible = true;
  // The panel's values are kept, so Counters can show them again until a negative X clears them.
  CountersReady = kTrue;
  Refresh();
  if (view_) view_->Repaint();
}

// X selects the action: below 0 clears the panel and shows it, 99 with empty text hides it, and
// other numbers set a tick or a value. SHOW and HIDE ignore X and Y, and an unknown word is
// dropped.
void UtilityRunner::ShowStats(const std::string& sTYPE, int16_t X, const std::string& Y) {
  // The utilities count here for every record they examine: the words are compared as views,
  // length first.
  const std::string_view type = sTYPE;
  if (type == "SHOW") return ShowPanel();
  if (type == "HIDE") return HidePanel();
  auto it = panels.find(sTYPE);
  if (it == panels.end()) return;
  CounterPanel& panel = it->second;
  if (X < 0) {
    for (std::string& v : panel.values) v.clear();
    panel.ticks.fill(false);
    return ShowPanel();
  }
  if (X == 99) {
    if (Y.empty()) HidePanel();
    return;
  }
  if (type == "DUPVLDT" && X >= 1 && X <= 8) {
    // Ticks use X directly as their index, and Y is not read. A tick stays until the panel is
    // cleared.
    panel.ticks[static_cast<size_t>(X)] = true;
  } else {
    // GEDCOM starts at 1, so X 13 sets value 12, "Lines". MAILMERG starts at 0 and has seven
    // values, so X 7 is dropped.
    const int n = X - panel.first;
    if (n < 0 || n >= static_cast<int>(panel.values.size())) return;
    panel.values[static_cast<size_t>(n)] = Y;
    if (type == "DUPVLDT") return;  // its fields are drawn with the next repaint
  }
  Refresh();
  if (view_) view_->Repaint();
}

void UtilityRunner::Save() {
  // Entry 0 tells whether there is anything to save; the entries from 1 on belong to the persons.
  if (ValidationCounts.empty() || ValidationCounts[0] == 0) {
    ShowMessage("VLDTM022");
    return;
  }
  const int16_t persons = static_cast<int16_t>(FromStoredRecord(NameHeaderBuffer.recordCount));
  std::vector<int16_t> flags = ValidationCounts;
  // One entry for each person plus entry 0: a longer list is cut and a shorter one filled with
  // zeros. Three persons with 2, 0, 1, 1 give marks for persons 2 and 3 and a count of 2.
  flags.resize(static_cast<size_t>(std::max<int16_t>(persons, 0)) + 1, 0);
  SelectionKind = 4;
  SelectionMarks.assign(flags.size(), 0);
  SelectedCount = 0;
  for (size_t n = 1; n < flags.size(); ++n)
    if (flags[n] != 0) {
      SelectionMarks[n] = 1;
      ++SelectedCount;
    }
  WriteSelectFlags(flags, persons, 0);
  ShowStats("HIDE", 0, "");
}

void UtilityRunner::UnloadRunner() {
  // Unloading can be asked for by a button, Cancel or the registered unloader; a second call ends
  // here.
  if (!FormIsLoaded(kFormWord, kFormBit)) return;
  ReleaseListedDefinitions();
  UtilityId.clear();
  ReportId.clear();
  CountersReady = 0;
  // Cleared before Unload, which refreshes the main window and closes this one, so both find the
  // runner no longer loaded.
  SetFormLoaded(kFormWord, kFormBit, false);
  Unload(kSection, "mnuKDRVMain");
}

UtilityRunner& UPgm() {
  static UtilityRunner runner;
  return runner;
}

bool UtilityRunnerLoaded() { return FormIsLoaded(kFormWord, kFormBit); }

void LoadUtilityRunner() {
  // An open runner keeps its codes and its state.
  if (UtilityRunnerLoaded()) return;
  UPgm().Load();
  RegisterUnloader("frmKDRVUPgm", [] { UPgm().UnloadRunner(); });
  // The window is made after Load, so its first refresh shows loaded state.
  if (WindowFactory()) UPgm().SetView(WindowFactory()());
  if (MainWindowRefresh) MainWindowRefresh();
}

void AddUtilityRunnerCode(const std::string& code) { UPgm().AddCode(code); }

void UPSetup_Click() { UPgm().UPSetup_Click(); }

void ShowUtilityRunner() {
  if (UPgm().view()) UPgm().view()->Show();
}

void OpenUtilityRunner(const std::vector<std::string>& codes) {
  LoadUtilityRunner();
  // Codes follow the load, which empties the list, and precede the click, which needs them to find
  // ReportId.
  for (const std::string& code : codes) AddUtilityRunnerCode(code);
  UPSetup_Click();
  ShowUtilityRunner();
}

void ShowStats(const std::string& sTYPE, int16_t X, const std::string& Y) { UPgm().ShowStats(sTYPE, X, Y); }

void InstallUtilityRunnerWindow(RunnerWindowFactory factory) { WindowFactory() = std::move(factory); }

void ResetUtilityRunner() {
  // Lets the view go without telling it or saving its place, unlike UnloadRunner; the definitions
  // are not released either.
  UPgm().SetView(nullptr);
  UPgm().Reset();
  SetFormLoaded(kFormWord, kFormBit, false);
  WindowFactory() = nullptr;
}

}  // namespace zodada
