/*
 * Runs the main window's steps on shared state and on MainView; most of them end in Refresh, which
 * lets the window copy the view out. Nearly everything rests on the family file check: it selects
 * the setup, tries its files, sets FileOpenOk, drops the base and starts the selection again from
 * the full file. Choosing a selection, a base or a style then builds on that result. Core calls
 * report through StatusFlag, which the next call may overwrite, so it is tested or copied straight
 * after each one.
 */
#include "entry/main_window_model.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <filesystem>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "core/person_texts.h"
#include "core/program_entry.h"
#include "core/record_access.h"
#include "core/relation_codes.h"
#include "common/run_error.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "common/user_seam.h"
#include "core/window_registry.h"
#include "platform/printer.h"
#include "platform/settings_store.h"
#include "core/index_file.h"
#include "core/relationship_work_file.h"
#include "core/selection.h"

namespace zodada {

MainWindowView MainView;

namespace {

constexpr const char* kSection = "mnuMAIN";

// FormIsLoaded takes the same word and bit pair that kUnloadOrder holds for this window. The list
// shows persons of the family checked before, so it is closed whenever a check has run.
void UnloadNameList() {
  if (FormIsLoaded(2, 1)) UnloadRegisteredWindow("frmKDRVList");
}

// The quiet check opens the family for validation, which writes; a family the user may only
// read is checked by reading it instead, so that it still opens and is counted.
bool FamilyWritable() {
  // A part that does not exist (ENOENT) still counts as writable, so a family not yet made gets
  // the validating open and only an existing part without write access leads to the reading one.
  for (int slot = 1; slot <= 3; ++slot)
    if (access(FamilyFilePath(slot).c_str(), W_OK) != 0 && errno != ENOENT) return false;
  return true;
}

// The callback is empty until a window sets it and again after ResetMainWindowModel, so the model
// also runs with no window.
void Refresh() {
  if (MainWindowRefresh) MainWindowRefresh();
}

// The setup slot the last family file check was for: a setup with no files yet is told how to
// make them when it becomes the checked one, not again by the second check of the load.
int16_t lastCheckedSlot = 0;

// None of the three parts exists: a family not yet made, rather than a damaged one.
bool FamilyNotMadeYet() {
  std::error_code ec;
  // An error while looking counts as "exists": a folder that cannot be examined must not be
  // announced as a new family.
  for (int slot = 1; slot <= 3; ++slot)
    if (std::filesystem::exists(FamilyFilePath(slot), ec) || ec) return false;
  return true;
}

}  // namespace

// Setup names are compared in this 8-character form, so the other side of a comparison must go
// through FixedText as well.
std::string CurrentSetupName() { return FixedText(CurrentFamilySetup.key, 8); }

void LoadMainWindowState() {
  RelationStyle = static_cast<int16_t>(Settings().GetNumber(kAppName, kSection, "RELStyle", 1));
  MainView.styleChecked.fill(false);
  // Only 1 to 4 have a style item; a stored 7, for example, becomes 0 and leaves all items
  // unchecked. The test also keeps the index inside styleChecked.
  if (RelationStyle <= 0 || RelationStyle > 4) RelationStyle = 0;
  else MainView.styleChecked[static_cast<size_t>(RelationStyle)] = true;
  ReportPrinter().SetFontName(Settings().GetSetting(kAppName, kSection, "PFont", "MS LineDraw"));
  // Must come before BuildFAMSetup, which looks for the current setup's name in the list to fill
  // setupText.
  SelectFamilySetup("DEFAULT");
  BuildFAMSetup();
  CheckFamilyFile();
}

// Follows the setup links from firstSlot; a link of 0 or less ends the chain. The guard ends the
// walk when links form a loop, and the size test stops a link that points past the table.
void BuildFAMSetup() {
  MainView.setupEntries.clear();
  int guard = 0;
  for (int16_t slot = FamilySetupDir.firstSlot;
       slot > 0 && static_cast<size_t>(slot) < FamilySetupNames.size() && guard <= FamilySetupSlotCount;
       slot = FamilySetupLinks[static_cast<size_t>(slot)].next, ++guard)
    MainView.setupEntries.emplace_back(FixedText(Mid(FamilySetupNames[static_cast<size_t>(slot)], 1, 8), 8), slot);
  std::stable_sort(MainView.setupEntries.begin(), MainView.setupEntries.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Stays empty when the current setup is not in the list; CheckFamilyFile then falls back to
  // "DEFAULT".
  MainView.setupText.clear();
  for (const auto& entry : MainView.setupEntries)
    if (entry.first == CurrentSetupName()) MainView.setupText = entry.first;
  SelectionKind = 0;
  CheckFamilyFile();
}

void CheckFamilyFile() {
  std::string name = RTrim(MainView.setupText).empty() ? "DEFAULT" : MainView.setupText;
  MainView.counts.fill(std::string());
  // Cleared before the setup is selected, so that a failed selection leaves no open file and no
  // base from the previous family.
  FileOpenOk = kFalse;
  BaseSet = kFalse;
  SelectFamilySetup(name);
  bool tellNewFamily = false;
  if (StatusFlag != 0) {
    // Must be worked out before lastCheckedSlot takes the new slot, or the two would always be
    // equal. The message itself waits until the files are closed and the view is refreshed.
    tellNewFamily = RunState.currentFamilySetup != lastCheckedSlot && FamilyNotMadeYet();
    lastCheckedSlot = RunState.currentFamilySetup;
    MainView.setupText = CurrentSetupName();
    MainView.description = FixedText(CurrentFamilySetup.description, 30);
    MainView.names[2].clear();
    MainView.names[3] = RTrim(FileNames[4]);
    OpenFamilyFiles(FamilyWritable() ? "VLDTQ" : "READQ");
    // Copied at once because the index file check below reports through StatusFlag too.
    FileOpenOk = StatusFlag;
    OpenIndexFile("CHECKQ");
    MainView.indexFileOk = StatusFlag != 0 ? kTrue : kFalse;
    SelectionKind = 0;
    if (FileOpenOk != 0) {
      std::string count = std::to_string(FromStoredRecord(NameHeaderBuffer.recordCount));
      // The full file is the selection after a check, so both counts start from the header's
      // record count. ChangeEnable later takes the second one from SelectedCount.
      MainView.counts[0] = MainView.counts[1] = count;
      SetSelectionKind(0);
    }
  } else {
    MainView.description.clear();
    BaseName.clear();
    MainView.names[2].clear();
    MainView.names[3].clear();
  }
  // Reached on both branches: the check holds the files only while it runs.
  CloseFamilyFiles();
  UnloadNameList();
  Refresh();
  if (tellNewFamily) {
    SetMessageVariable(RTrim(CurrentSetupName()));
    ShowMessage("XXXXM125");
  }
}

void ChooseFamilySetup(const std::string& text) {
  if (FixedText(text, 8) == CurrentSetupName()) return;
  // CheckFamilyFile takes the setup to select from setupText, so the choice is stored there first.
  MainView.setupText = text;
  CheckFamilyFile();
}

// Kinds 0 to 4 are built by BuildSelection. Kind 5 is set and shown before its search window
// opens, and any other kind is only set and labelled.
void SetSelectionKind(int16_t kind) {
  // BuildSelection sets the kind itself, and keeps the one held when its window is cancelled.
  if (kind < 0 || kind > 4) {
    SelectionKind = kind;
    SelectionName = SelectionLabel(kind);
    Refresh();
  }
  if (kind == 5) OpenRegisteredWindow("frmKDRVSlct", "The selection by search");
  else if (kind >= 0 && kind <= 4) BuildSelection(kind);
  // Labels the kind now held, not the one asked for: if kind 3 is cancelled while 1 is held, the
  // label stays that of 1.
  SelectionName = SelectionLabel(SelectionKind);
  Refresh();
}

// Lets the user pick the base in a modal window, then carries it into the view, the setup and the
// relation codes. A status of 0 returns before any of these change.
void SelectBase() {
  RelationshipKind = 3;
  ModalResult r = User().RunModal({"frmKDRVRelW.BUILD", {"3"}});
  StatusFlag = r.status;
  AnswerKey = r.key;
  if (StatusFlag == 0) return;
  int16_t base = BaseId;
  OpenFamilyFiles("READ");
  if (StatusFlag != 0) {
    // PersonNameText works on the person record just read, so the read has to come first. If the
    // files do not open, BaseName keeps its old text.
    ReadPerson(base);
    BaseName = Trim(PersonNameText(1));
  }
  MainView.names[2] = BaseName;
  CurrentFamilySetup.baseId = base;
  CurrentFamilySetup.relativeCount = static_cast<int16_t>(WorkHeader.persons);
  size_t slot = static_cast<size_t>(RunState.currentFamilySetup);
  // CurrentFamilySetup is a separate copy, so the table entry is updated too. Slot 0 is no setup,
  // and a negative slot turns into a huge size_t that the size test rejects.
  if (slot > 0 && slot < FamilySetups.size()) FamilySetups[slot] = CurrentFamilySetup;
  MainView.counts[2] = std::to_string(CurrentFamilySetup.relativeCount);
  BuildRelationCodes();
  // The number of persons has not changed, so only this flag makes BeginShow ask for a new list
  // with the new relationship texts.
  NameListStale = kTrue;
  BaseSet = kTrue;
  Refresh();
}

void BuildRelationCodes() {
  // Fills RelationCodes, the table from which the name list takes its relationship texts. On
  // failure BaseSet is left as it was.
  BuildRelationCodes(3, true, RelationCodes);
  if (StatusFlag != 0) BaseSet = kTrue;
}

void ChooseRelationshipStyle(int index) {
  // Item 10 gives style 1 and item 40 gives style 4. The old style's check mark is removed before
  // RelationStyle is overwritten, since its index comes from there.
  int16_t style = static_cast<int16_t>(index / 10);
  if (RelationStyle != style) NameListStale = kTrue;
  if (RelationStyle > 0 && RelationStyle <= 4) MainView.styleChecked[static_cast<size_t>(RelationStyle)] = false;
  RelationStyle = style;
  if (style >= 1 && style <= 4) MainView.styleChecked[static_cast<size_t>(style)] = true;
}

// Switches the name file to long place names by setting the header's flag to 1, after asking. A
// file that already has the flag, or an answer other than yes, leaves the file unwritten.
void ConvertToLongPlaceNames() {
  EnterProgram("KDRGDCM");
  if (StatusFlag == 0) return;
  OpenNameFile("WRITE");
  if (StatusFlag == 0) {
    CloseAllFiles();
    return;
  }
  if (NameHeaderBuffer.flags == 1) {
    ShowMessage("File already has support for Long Place Names...");
  } else {
    ShowMessage("Allow File to have Long Place Names?...(Y/N)");
    if (YesNoLetters.size() > 1 && AnswerText == YesNoLetters[1]) {
      // Set in the buffer first, because the encoder lays the buffer's fields over the header
      // bytes read from the file. Those bytes then go back to the same place.
      NameHeaderBuffer.flags = 1;
      try {
        std::string header = GetBytes(1, 1, kPersonSize);
        EncodeNameHeader(header, NameHeaderBuffer);
        PutBytes(1, 1, header);
      } catch (const RunError& e) {
        ShowErrorMessage("XXXXM030", e.number(), 0);
        CloseFamilyFiles();
        return;
      }
      CloseFamilyFiles();
      SetMessageVariable(CurrentSetupName());
      ShowMessage("GDCMM057");
    }
  }
  CloseFamilyFiles();
}

void ShowPersonCount(int32_t persons) {
  if (FileOpenOk == 0) return;
  MainView.counts[0] = std::to_string(persons);
  // The full file as the selection takes in the persons added or given up.
  if (SelectionKind == 0) BuildSelection(0);
  Refresh();
}

void RecheckFamilyCounts() {
  // Files held open belong to a program still at work; the count is read once they close.
  if (FileOpenOk == 0 || MainView.counts[0].empty() || RunState.familyFilesOpen) return;
  OpenNameFile("READQ");
  // A failed open counts as a difference, so the full check runs and clears counts that can no
  // longer be confirmed. The files are closed first because that check opens them itself.
  const bool same = StatusFlag != 0 && std::to_string(PersonCount()) == MainView.counts[0];
  CloseFamilyFiles();
  if (!same) CheckFamilyFile();
}

MainEnabling ChangeEnable() {
  std::string label = SelectionLabel(SelectionKind);
  // Kinds outside 0 to 7 keep the SelectionName they already have.
  if (SelectionKind >= 0 && SelectionKind <= 7) SelectionName = label;
  MainView.names[1] = SelectionName;
  // Blank rather than 0 when the family failed its check or the selection has no name.
  MainView.counts[1] = (FileOpenOk == kTrue && !SelectionName.empty()) ? std::to_string(SelectedCount) : std::string();
  if (BaseSet != 0) {
    MainView.names[2] = BaseName;
    MainView.counts[2] = std::to_string(CurrentFamilySetup.relativeCount);
  }
  // While the family setup window has another setup current, the window keeps showing its own
  // setup's index file.
  if (RunState.currentFamilySetup == lastCheckedSlot) MainView.names[3] = RTrim(FileNames[4]);
  return ComputeMainEnabling(MainView.indexFileOk);
}

// Walks the path one part at a time from the current folder, trying the exact spelling before
// scanning for one that differs only in case. For "ZODADA-Help/KDRManuals.html" with a folder
// "ZODADA-HELP", the scan finds the folder and the page is then looked up inside it.
std::string ResolveHelpPage(const std::string& page) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(page, ec)) return page;
  fs::path resolved = ".";
  for (const fs::path& part : fs::path(page)) {
    fs::path exact = resolved / part;
    if (fs::exists(exact, ec)) {
      resolved = exact;
      continue;
    }
    bool found = false;
    for (const auto& entry : fs::directory_iterator(resolved, ec)) {
      if (AsciiUpper(entry.path().filename().string()) == AsciiUpper(part.string())) {
        resolved = entry.path();
        found = true;
        break;
      }
    }
    if (!found) return page;
  }
  // Normalising removes the "./" that the walk started from.
  return resolved.lexically_normal().string();
}

std::string ProductWebPage() {
  return Settings().GetSetting(kAppName, "WWW", "Address", "ZODADA-Help/KDRManuals.html");
}

namespace {

// The name unloads the window; the word and bit tell whether it is loaded.
struct TrackedWindow {
  const char* name;
  int word;
  int bit;
};

// The order in which closing the main window closes the others.
constexpr TrackedWindow kUnloadOrder[] = {
    {"frmKDRVMsgD", 9, 2},  {"frmKDRVMsg", 9, 1},      {"frmKDRVList", 2, 1},   {"frmKDRVFile", 1, 4},
    {"frmKDRVView", 1, 8},  {"frmKDRVRelW", 1, 1},     {"frmKDRVSlct", 1, 16},  {"frmKDRVNdWk", 1, 32},
    {"frmZODADADX", 3, 32}, {"frmKDRVUPgm", 1, 64},    {"frmKDRVRPgm", 1, 2},   {"frmKDRVPrinter", 1, 128},
    {"frmKDRVRPIX", 3, 128}, {"frmKDRVFFDF", 2, 4},    {"frmKDRVRCLC", 2, 8},   {"frmKDRVDCLC", 2, 16},
    {"frmKDRVUPDT", 2, 32}, {"frmKDRVNote", 2, 128},
};

}  // namespace

// Stops at the first window that does not close, leaving the earlier ones closed. The message
// window has its own closing call, and its status is not consulted.
void UnloadKDRVForms() {
  for (const TrackedWindow& w : kUnloadOrder) {
    if (!FormIsLoaded(w.word, w.bit)) continue;
    if (std::string(w.name) == "frmKDRVMsg") {
      CloseMessageWindow();
      continue;
    }
    UnloadRegisteredWindow(w.name);
    if (StatusFlag != kTrue) {
      StatusFlag = kFalse;
      return;
    }
  }
  StatusFlag = kTrue;
}

void UnloadMainWindow(int top, int left) {
  CloseFamilyFiles();
  Settings().SaveNumber(kAppName, kSection, "Top", top);
  Settings().SaveNumber(kAppName, kSection, "Left", left);
  // The style and the font are read back by LoadMainWindowState at the next start.
  Settings().SaveNumber(kAppName, kSection, "RELStyle", RelationStyle);
  Settings().SaveSetting(kAppName, kSection, "PFont", ReportPrinter().FontName());
}

std::pair<int, int> MainWindowPosition(int screenWidth, int screenHeight, int windowWidth) {
  int top = 1440, left = 1440;
  // Centres the window when no top is stored. A screen height of 16200 gives (16200 - 8200) / 2 =
  // 4000, while 7000 would give -600 and so becomes 1000. These results serve only as defaults for
  // the lookups below.
  if (Settings().GetNumber(kAppName, kSection, "TOP", 0) == 0) {
    top = static_cast<int>(RoundHalfEven((screenHeight - 8200) / 2.0));
    if (top < 0) top = 1000;
    left = static_cast<int>(RoundHalfEven((screenWidth - windowWidth) / 2.0));
    if (left < 0) left = 1;
  }
  top = Settings().GetNumber(kAppName, kSection, "Top", top);
  left = Settings().GetNumber(kAppName, kSection, "Left", left);
  return {top, left};
}

// Also drops both callbacks, so a window must set them again before it is told of changes.
void ResetMainWindowModel() {
  MainView = MainWindowView{};
  lastCheckedSlot = 0;
  MainWindowRefresh = nullptr;
  MainWindowRecheck = nullptr;
}

}  // namespace zodada
