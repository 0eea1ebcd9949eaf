/*
 * Edits the family setups held in memory: their folders, file names, default mark and place in a
 * linked list of slots. ShowFamilySetup fills the form's fields from the current setup and the
 * shared paths and names, and StoreFamilySetup carries them back, so an action that depends on the
 * edits stores first. Reading or writing the setup file is left to LOAD and SAVE. Called
 * procedures answer through the shared StatusFlag, AnswerKey and AnswerText, which must be read
 * before another call can change them.
 */
#include "setup/family_setup_editor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/data_prompts.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/program_entry.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/main_state.h"
#include "entry/main_window_model.h"
#include "core/program_entries.h"
#include "platform/clock.h"
#include "core/file_chooser.h"
#include "core/report_definitions.h"

namespace zodada {

namespace fs = std::filesystem;

namespace {

// These two bits of a person's flags are cleared together by RESET: 0x63 becomes 0x03.
constexpr uint8_t kRelatedChanged = 0x20;
constexpr uint8_t kOwnChanged = 0x40;
constexpr int16_t kInUse = 0x100;
// Indexed by folder row, in the same order as the paths in LocationPath.
const char* const kPathKinds[4] = {"FAMFPATH", "WRKFPATH", "TRNFPATH", "RPTFPATH"};
const char* const kDatasetExtensions[4] = {".NAM", ".ADR", ".OTH", ".NDX"};

int16_t CurrentSlot() { return RunState.currentFamilySetup; }

// A range test on the table: slot 0 fails, but a slot that has left the chain still passes.
// Callers that need listed setups walk the chain as well.
bool SlotInUse(int16_t slot) { return slot >= 1 && slot < static_cast<int>(FamilySetups.size()); }

// Falls back to 4 when the header holds no positive count, which keeps the index arithmetic on
// FamilySetupFiles valid.
int FilesPerSetup() { return SetupFileHeader.values[0] > 0 ? SetupFileHeader.values[0] : 4; }

// The file slot of file box i: boxes 0 to 11 are slots 1 to 12, box 12 the report file
// (slot 14) and box 13 the Tiny Tafel file (slot 13).
int SlotOfFileBox(int i) { return i <= 11 ? i + 1 : i == 12 ? 14 : 13; }

// Returns the shared path itself, so assigning to the result changes the folder the run uses. The
// row must be 0 to 3; it is not checked.
std::string& LocationPath(int row) {
  std::string* paths[4] = {&FamilyPath, &WorkPath, &TransferPath, &ReportPath};
  return *paths[row];
}

std::string WithClosingSlash(const std::string& text) {
  // An empty path stays empty, since adding the slash would turn it into the root folder.
  if (text.empty() || text.back() == '/') return text;
  return text + "/";
}

std::string Count(int16_t stored) { return std::to_string(FromStoredRecord(stored)); }

}  // namespace

// Splits off a leading drive letter and drops one closing slash: "C:/DATA/" gives "C" and "/DATA",
// while "/" alone is kept as the root. File names pass through here too, so "D:SMITH.NAM" gives
// "D" and "SMITH.NAM".
void SplitDrivePath(const std::string& text, std::string& drive, std::string& path) {
  if (text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]))) {
    drive = text.substr(0, 1);
    path = text.substr(2);
  } else {
    drive.clear();
    path = text;
  }
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  path = RTrim(path);
}

// Creates the missing folders from the top down, as create_directory makes one level at a time.
// For "a/b/c" it tries "a", "a/b" and "a/b/c". Levels made before a failure stay.
void MakePath(const std::string& path) {
  StatusFlag = kTrue;
  fs::path level;
  for (const fs::path& part : fs::path(path)) {
    level /= part;
    std::error_code ec;
    if (fs::is_directory(level, ec)) continue;
    // The second look accepts a folder that something else created between the test and the call.
    if (!fs::create_directory(level, ec) && !fs::is_directory(level, ec)) {
      StatusFlag = kFalse;
      return;
    }
  }
}

void CheckPath(const std::string& path) {
  StatusFlag = kTrue;
  std::string drive, folder;
  SplitDrivePath(path, drive, folder);
  std::error_code ec;
  // The drive letter is ignored, and an empty folder passes without a question.
  if (!folder.empty() && !fs::is_directory(folder, ec)) {
    SetMessageVariable(folder);
    ShowMessage("Path '[MVAR]' Does Not Exist...Create Path Now? (Y/N)");
    if (AnswerIsYes()) MakePath(folder);
    else StatusFlag = kFalse;
  }
  // A refusal and a failed creation both leave as if Esc had been pressed, so callers need a
  // single test.
  if (StatusFlag != kTrue) {
    StatusFlag = kFalse;
    AnswerKey = kKeyEsc;
    AnswerText = std::string(1, '\x1b');
  }
}

// --- procedures -------------------------------------------------------------------------------

void FamilySetupEditor::Load() {
  SetFormLoaded(2, 4, true);
  closed = false;
  heightTwips = kFamilyHeightPlain;
  // The default is held here while the form is open; StoreFamilySetup puts it into the header.
  defaultSlot = SetupFileHeader.values[3];
  FillFamilySetupList();
  ShowFamilySetup();
}

// Collects the chained setups, sorts them by key and fills two parallel lists, so that a row leads
// to both its key and its slot. setupIndex stays -1 when the current slot is not in the chain.
void FamilySetupEditor::FillFamilySetupList() {
  std::vector<std::pair<std::string, int16_t>> entries;
  for (int16_t slot : ChainSlots(FamilySetupLinks, FamilySetupDir.firstSlot))
    if (SlotInUse(slot)) entries.emplace_back(RTrim(FamilySetups[static_cast<size_t>(slot)].key), slot);
  std::stable_sort(entries.begin(), entries.end());  // the list is sorted
  setupList.clear();
  setupSlots.clear();
  setupIndex = -1;
  for (const auto& [key, slot] : entries) {
    if (slot == CurrentSlot()) setupIndex = static_cast<int>(setupList.size());
    setupList.push_back(key);
    setupSlots.push_back(slot);
  }
}

void FamilySetupEditor::ShowFamilySetup() {
  const FamilySetup& s = CurrentFamilySetup;
  FAMDesc = RTrim(s.description);
  chkDefault = defaultSlot == CurrentSlot();
  // A folder shows as the setup stores it, so that a folder below the data folder stays
  // relative; one chosen elsewhere (Browse) shows whole.
  for (int row = 0; row < 4; ++row) {
    const SetupLocation& l = s.locations[static_cast<size_t>(row)];
    // The stored text is shown just when it resolves to the folder in use; otherwise the box shows
    // the folder in use.
    const bool asStored = !l.path.empty() && SetupLocationDirectory(l) == LocationPath(row);
    txtPATH[static_cast<size_t>(row)] = asStored ? WithClosingSlash(RTrim(l.path)) : RTrim(LocationPath(row));
  }
  for (int i = 0; i < 4; ++i) {
    const char drive = i < static_cast<int>(s.datasetDrives.size()) ? s.datasetDrives[static_cast<size_t>(i)] : ' ';
    // A blank or zero drive gives no prefix; drive D with SMITH.NAM shows as "D:SMITH.NAM".
    const std::string prefix = drive != ' ' && drive != '\0' ? std::string(1, drive) + ":" : "";
    txtFILE[static_cast<size_t>(i)] = prefix + RTrim(FileNames[static_cast<size_t>(i + 1)]);
  }
  for (int i = 4; i < 14; ++i) txtFILE[static_cast<size_t>(i)] = RTrim(FileNames[static_cast<size_t>(SlotOfFileBox(i))]);
  if (statsShown) ShowFileStats();
}

// The reverse of ShowFamilySetup. It writes into the current slot, so it must run before another
// setup is selected, and after RunState has been moved when a new one is added.
void FamilySetupEditor::StoreFamilySetup() {
  const int16_t slot = CurrentSlot();
  FamilySetup& s = CurrentFamilySetup;
  s.description = FixedText(FAMDesc, 30);
  SetupFileHeader.values[3] = defaultSlot;
  if (SlotInUse(slot) && static_cast<size_t>(slot) < FamilySetupNames.size())
    FamilySetupNames[static_cast<size_t>(slot)] = FixedText(s.key, 8) + RTrim(s.description);
  for (int row = 0; row < 4; ++row) {
    std::string drive, path;
    SplitDrivePath(txtPATH[static_cast<size_t>(row)], drive, path);
    s.locations[static_cast<size_t>(row)] = SetupLocation{drive.empty() ? " " : drive, path};
  }
  // Bring the text to four characters first, because the loop below assigns by index and a shorter
  // string would be overrun.
  s.datasetDrives = FixedText(s.datasetDrives, 4);
  for (int i = 0; i < 4; ++i) {
    std::string drive, name;
    SplitDrivePath(txtFILE[static_cast<size_t>(i)], drive, name);
    s.datasetDrives[static_cast<size_t>(i)] = drive.empty() ? ' ' : drive[0];
    FileNames[static_cast<size_t>(i + 1)] = FixedText(name, kSetupFileNameWidth);
  }
  // Copied to the table after the folders and drives are set, so that the slot receives the
  // finished setup.
  if (SlotInUse(slot)) FamilySetups[static_cast<size_t>(slot)] = s;
  for (int i = 4; i < 14; ++i) FileNames[static_cast<size_t>(SlotOfFileBox(i))] = RTrim(txtFILE[static_cast<size_t>(i)]);
  if (SlotInUse(slot)) {
    for (int i = 1; i <= 4; ++i) {
      // Slots count from 1 and element 0 is unused: with 4 files per setup, file 2 of slot 3 is at
      // 2 + 4 * 2 = 10.
      const size_t at = static_cast<size_t>(i + FilesPerSetup() * (slot - 1));
      if (at < FamilySetupFiles.size()) FamilySetupFiles[at] = RTrim(FileNames[static_cast<size_t>(i)]);
    }
  }
  // Done last, so that the run's folders follow from the locations just stored.
  for (int row = 0; row < 4; ++row) LocationPath(row) = SetupLocationDirectory(s.locations[static_cast<size_t>(row)]);
}

// Opens the files to get their headers, fills the boxes and closes them again. If the open fails,
// the boxes stay blank.
void FamilySetupEditor::ShowFileStats() {
  OpenFamilyFiles("READ");
  FileOpenOk = StatusFlag;
  txtSTAT.fill(std::string());
  if (FileOpenOk == kTrue) {
    const NameFileHeader& n = NameHeaderBuffer;
    txtSTAT[0] = std::to_string(n.flags);
    txtSTAT[1] = DayMonthYearText(n.updateMonthDay, n.updateYear, 0);
    txtSTAT[2] = Count(n.recordCount);
    const DataFileHeader* parts[2] = {&AddressFileHeader, &MiscFileHeader};
    for (int p = 0; p < 2; ++p) {
      const DataFileHeader& h = *parts[p];
      // The address file takes boxes 3 to 6 and the other file boxes 7 to 10, which leaves 11 to
      // 13 for the reset date and the change counters.
      const size_t at = static_cast<size_t>(3 + 4 * p);
      txtSTAT[at] = std::to_string(h.flags);
      txtSTAT[at + 1] = DayMonthYearText(h.updateMonthDay, h.updateYear, 0);
      txtSTAT[at + 2] = Count(h.recordCount);
      txtSTAT[at + 3] = Count(h.freeCount);
    }
    txtSTAT[11] = DayMonthYearText(n.resetMonthDay, n.resetYear, 0);
    txtSTAT[12] = std::to_string(n.ownChanges);
    txtSTAT[13] = std::to_string(n.anyChanges);
  }
  CloseFamilyFiles();
}

// --- the user's actions -----------------------------------------------------------------------

void FamilySetupEditor::FAMSetupClick(int index) {
  if (index < 0 || index >= static_cast<int>(setupList.size())) return;
  setupIndex = index;
  const std::string key = setupList[static_cast<size_t>(index)];
  // Clicking the setup already shown must not reload it, as that would replace what is being
  // typed.
  if (key == RTrim(CurrentFamilySetup.key)) return;
  StoreFamilySetup();
  SelectFamilySetup(FixedText(key, 8));
  if (StatusFlag == kTrue) ShowFamilySetup();
  else FAMDesc.clear();
}

void FamilySetupEditor::chkDefaultClick(bool checked) {
  if (checked) defaultSlot = CurrentSlot();
  // The default moves only by ticking another setup.
  chkDefault = checked || defaultSlot == CurrentSlot();
}

void FamilySetupEditor::cmdADDClick() {
  StoreFamilySetup();
  std::string key;
  for (;;) {
    std::string name;
    GetSETUP(name);
    if (AnswerKey == kKeyEsc || StatusFlag != kTrue) return;
    // The key is compared and stored in upper case, at most 8 characters: "smithfamily" becomes
    // "SMITHFAM".
    key = FixedText(AsciiUpper(RTrim(name)).substr(0, 8), 8);
    bool exists = false;
    for (int16_t slot : ChainSlots(FamilySetupLinks, FamilySetupDir.firstSlot))
      if (SlotInUse(slot) && FixedText(FamilySetups[static_cast<size_t>(slot)].key, 8) == key) exists = true;
    if (!exists) break;
    ShowMessage("Setup Name Already Exists...");
    if (AnswerKey == kKeyEsc) return;
  }
  const int16_t from = CurrentSlot();
  // With no free slot, one is made at the end. Tables of size 4 hold slots 1 to 3, so slot 4 is
  // added and they grow to 5; the file table then needs 4 * 4 + 1 = 17 elements for 4 files per
  // setup.
  if (FamilySetupDir.freeHead == 0) {
    // The in-memory tables grow by one slot.
    const int16_t slot = static_cast<int16_t>(FamilySetups.size() > 0 ? FamilySetups.size() : 1);
    FamilySetups.resize(static_cast<size_t>(slot) + 1);
    FamilySetupNames.resize(static_cast<size_t>(slot) + 1);
    FamilySetupLinks.resize(static_cast<size_t>(slot) + 1);
    FamilySetupLinks[static_cast<size_t>(slot)] = SlotLink{};
    FamilySetupPositions.resize(static_cast<size_t>(slot) + 1);
    FamilySetupFiles.resize(static_cast<size_t>(FilesPerSetup() * slot + 1));
    FamilySetupSlotCount = slot;
    FamilySetupDir.freeHead = slot;
  }
  FamilySetupDir.currentSlot = from;
  EditListEntry("ADD", FamilySetupDir, FamilySetupLinks);
  if (StatusFlag == kFalse && AnswerKey == kKeyEsc) return;
  const int16_t slot = FamilySetupDir.currentSlot;
  // The new setup starts with the folders and drives of the one shown, under its own key and with
  // a blank description.
  FamilySetup copy = CurrentFamilySetup;
  copy.key = key;
  copy.description = std::string(30, ' ');
  CurrentFamilySetup = copy;
  // The current slot must move before StoreFamilySetup below, or the new names would overwrite the
  // setup copied from.
  RunState.currentFamilySetup = slot;
  FamilySetups[static_cast<size_t>(slot)] = copy;
  chkDefault = false;
  ++SetupFileHeader.values[2];
  FamilySetupNames[static_cast<size_t>(slot)] = key;
  FAMDesc.clear();
  // The names go into the boxes because StoreFamilySetup takes them from there.
  for (int i = 0; i < 4; ++i) txtFILE[static_cast<size_t>(i)] = RTrim(key) + kDatasetExtensions[i];
  StoreFamilySetup();
  FillFamilySetupList();
  ShowFamilySetup();
  if (filePanel != 0) cmdFILESClick(0);
}

void FamilySetupEditor::cmdDELClick() {
  EnterProgram("KDRFILE");
  const int16_t slot = CurrentSlot();
  // The default setup is refused before any question is asked, and the Esc answer tells the caller
  // that nothing was deleted.
  if (slot == SetupFileHeader.values[3]) {
    ShowMessage("FILEM002");
    AnswerKey = kKeyEsc;
    StatusFlag = kFalse;
    return;
  }
  if (SetupFileHeader.values[2] <= 1) {
    ShowMessage("Cannot Delete the Only Setup...");
    return;
  }
  SetMessageVariable(RTrim(CurrentFamilySetup.key));
  ShowMessage("FILEM004");
  if (!AnswerIsYes()) {
    StatusFlag = kFalse;
    AnswerKey = kKeyEsc;
    return;
  }
  FamilySetupDir.currentSlot = slot;
  EditListEntry("DEL", FamilySetupDir, FamilySetupLinks);
  --SetupFileHeader.values[2];
  // Select again before the list is refilled, because FillFamilySetupList marks the row of the
  // current slot.
  SelectFamilySetup("DEFAULT");
  FillFamilySetupList();
  ShowFamilySetup();
}

void FamilySetupEditor::cmdLOADClick() {
  OpenFamilySetupFile("INIT");
  // A failed read leaves the form as it stands; a successful one replaces edits that were not
  // saved.
  if (StatusFlag != kTrue) return;
  defaultSlot = SetupFileHeader.values[3];
  FillFamilySetupList();
  ShowFamilySetup();
}

void FamilySetupEditor::cmdSAVEClick() {
  // The boxes must reach the shared tables before the file is written, or the latest edits would
  // be missing from it.
  StoreFamilySetup();
  EnterProgram("KDRFILE");
  WriteFamilySetupFile("NEW");
  if (StatusFlag != kTrue) return;
  defaultSlot = SetupFileHeader.values[3];
  FillFamilySetupList();
  ShowFamilySetup();
}

void FamilySetupEditor::cmdPRINTClick() {
  ShowMessage("Select  1) File Setup Report  2) Family File Summary Report");
  if (AnswerKey == kKeyEsc) return;
  // Keep the answer, since AnswerText is shared and may change before it is tested. Any answer but
  // "2" prints the first report.
  const std::string answer = AnswerText;
  StoreFamilySetup();
  if (answer == "2") {
    ProgramId = "LIST";
    ReportId = "FSUM";
    CallProgramEntry("LIST", "INIT");
  } else {
    ProgramId = "FILE";
    ReportId = "FILE";
    CallProgramEntry("FILE", "INIT");
  }
}

void FamilySetupEditor::cmdCANCELClick() {
  // The boxes are not stored here, but what an earlier action already put into the tables stays.
  // The hook rebuilds the main window's list when one is set.
  if (buildMainSetupList) buildMainSetupList();
  else BuildFAMSetup();
  Unload();
}

void FamilySetupEditor::cmdRETURNClick() {
  // Stores in memory without writing the setup file; that takes SAVE.
  StoreFamilySetup();
  if (buildMainSetupList) buildMainSetupList();
  else BuildFAMSetup();
  Unload();
}

void FamilySetupEditor::cmdFILESClick(int panel) {
  // Pressing the button of the open panel closes it, with -1 for none. Another panel replaces it
  // and also hides the statistics.
  if (filePanel == panel) {
    filePanel = -1;
    heightTwips = kFamilyHeightPlain;
    return;
  }
  statsShown = false;
  filePanel = panel;
  heightTwips = panel <= 1 ? kFamilyHeightLargePanel : kFamilyHeightSmallPanel;
}

void FamilySetupEditor::cmdBROWSEClick(int row) {
  std::string& text = txtPATH[static_cast<size_t>(row)];
  // LocateFile is given just the kind of path, so the folder typed is put into the shared path
  // first and the choice is read back from there.
  LocationPath(row) = WithClosingSlash(text);
  CheckPath(text);
  if (StatusFlag != kTrue) return;
  LocateFile(kPathKinds[row], "PATH");
  if (StatusFlag == kTrue) text = WithClosingSlash(SetupLocationText(LocationPath(row)));
}

void FamilySetupEditor::cmdSTATSClick() {
  if (statsShown) {
    statsShown = false;
    heightTwips = kFamilyHeightPlain;
    return;
  }
  // Stored first, so that the files opened are those named in the boxes.
  StoreFamilySetup();
  filePanel = -1;
  heightTwips = kFamilyHeightPlain;
  ShowFileStats();
  statsShown = true;
  heightTwips = kFamilyHeightStats;
}

void FamilySetupEditor::cmdINITClick() {
  StoreFamilySetup();
  // The four folders are checked before the files are opened with INIT, so a refused folder ends
  // the action without touching them.
  for (int row = 0; row < 4; ++row) {
    CheckPath(LocationPath(row));
    if (StatusFlag != kTrue) return;
  }
  OpenFamilyFiles("INIT");
  FileOpenOk = StatusFlag;
  CloseFamilyFiles();
  // cmdSTATSClick is a toggle; with the flag cleared it shows fresh figures instead of hiding the
  // panel.
  statsShown = false;
  cmdSTATSClick();
}

void FamilySetupEditor::cmdRESETClick() {
  OpenFamilyFiles("WRITE");
  FileOpenOk = StatusFlag;
  if (FileOpenOk == kTrue) {
    ShowMessage("Reset Change Date and Counters?  (Y/N)");
    if (AnswerIsYes()) {
      bool written = true;
      const int32_t count = PersonCount();
      // The counter is wider than the record number it is cast to, because an int16_t could not
      // step past a count of 32767. The loop ends at the first failed read or write.
      for (int32_t n = 1; n <= count && written; ++n) {
        ReadPerson(static_cast<int16_t>(n));
        if (StatusFlag != kTrue) written = false;
        else if (Person.flags & (kRelatedChanged | kOwnChanged)) {
          Person.flags = static_cast<uint8_t>(Person.flags & ~(kRelatedChanged | kOwnChanged));
          WritePersonAsItStands();
          written = StatusFlag == kTrue;
        }
      }
      // A person that could not be written (the user was told) leaves the date and counters.
      if (written) {
        const DateTime today = Now();
        NameFileHeader& h = NameHeaderBuffer;
        h.resetYear = static_cast<int16_t>(today.year);
        // Month and day share one number: 7 March is stored as 307.
        h.resetMonthDay = static_cast<int16_t>(today.month * 100 + today.day);
        h.ownChanges = 0;
        h.anyChanges = 0;
        // Keeps the low byte and sets the high byte to the in-use mark: 0x0203 becomes 0x0103.
        h.flags = static_cast<int16_t>((h.flags & 0xFF) | kInUse);
        FilesChanged = kTrue;
      }
    }
  }
  // Close before showing the figures, because ShowFileStats opens the files itself.
  CloseFamilyFiles();
  ShowFileStats();
}

void FamilySetupEditor::Unload() {
  // Takes back the loaded mark that Load set with the same two numbers.
  SetFormLoaded(2, 4, false);
  closed = true;
}

}  // namespace zodada
