/*
 * Loads, selects and rewrites the family setups, the named sets of folders and file names kept in
 * a family definition file. LoadFamilySetups finds a file that opens, OpenFamilySetupFile checks
 * it and fills arrays that share one slot number, and SelectFamilySetup copies a slot into the
 * current setup, the file names and the four folder paths. WriteFamilySetupFile goes the other
 * way: it builds the whole file in memory, writes it, then loads it again so that the slots match
 * the new file. When no file can be used, a built-in setup takes its place. StatusFlag carries the
 * outcome between these steps, so it must be read before the next call changes it.
 */
#include "core/family_setups.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/config.h"
#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/file_chooser.h"

namespace zodada {

// The five values are: file names per setup, shared file entries, number of setups, number of the
// default setup, and file length.
DefinitionHeader SetupFileHeader;
ListHeader FamilySetupDir;
// Slots run from 1 to this count; the arrays have one element more, and element 0 belongs to no
// setup.
int16_t FamilySetupSlotCount = 0;
std::vector<FamilySetup> FamilySetups;
std::vector<std::string> FamilySetupNames;
SlotLinks FamilySetupLinks;
// Where each setup's record starts in the file, counted from 1; 0 for the built-in setup, which
// has no file.
std::vector<int32_t> FamilySetupPositions;
// One flat list: name i of setup k is at i + perSetup * (k - 1), so with 4 names per setup the
// third name of setup 2 is element 7.
std::vector<std::string> FamilySetupFiles;
// A copy of the selected slot, so a change to it does not reach FamilySetups.
FamilySetup CurrentFamilySetup;
// The four folders are set together by SelectFamilySetup and end in a slash, ready for a file name
// to be appended.
std::string FamilyPath;
std::string WorkPath;
std::string TransferPath;
std::string ReportPath;

namespace {

constexpr size_t kSetupHeaderSize = 14;
// Together with the shared entries this makes the 14 file slots that the reader and the writer
// loop over.
constexpr int16_t kDatasetsPerSetup = 4;
constexpr int16_t kSharedFileEntries = 10;

// The old layout has the short paths too; it differs from the short-path layout only in lacking
// the two numbers at the end.
size_t PathWidth(uint8_t layout) {
  return layout == kSetupLayoutLongPaths ? kLongSetupPathWidth : kShortSetupPathWidth;
}

// Byte positions (1-based) of a setup record's fields in `layout`; every later field moves
// with the width of the four paths.
struct SetupOffsets {
  // With a path width of w the drives start at 43 + 4w and the base number at 47 + 4w. The order
  // of the assignments matters, as each offset is built on the one before.
  size_t key = 1, description = 9, firstLocation = 39, locationSize, drives, baseId, relatives;
  explicit SetupOffsets(uint8_t layout) {
    locationSize = 1 + PathWidth(layout);
    drives = firstLocation + 4 * locationSize;
    baseId = drives + 4;
    relatives = baseId + 2;
  }
};

// Compares the whole answer, case included, with the configured yes letter, or with "Y" when none
// is set.
bool AnsweredYes() {
  std::string yes = YesNoLetters.size() > 1 && !YesNoLetters[1].empty() ? YesNoLetters[1] : "Y";
  return AnswerText == yes;
}

// The file name of the configured family definition file. The name is kept in 8 characters;
// its padding blanks are not part of the name on disk.
std::string SetupFileName() { return RTrim(Config.familyFile) + ".FDF"; }

// Drops all loaded setups and blanks the links, so the caller has to chain the slots again. Six
// slots of 4 names give 25 file name elements, as element 0 is unused here too.
void SizeSetupArrays(int16_t slots, int16_t filesPerSetup) {
  FamilySetupSlotCount = slots;
  FamilySetups.assign(slots + 1, FamilySetup{});
  FamilySetupNames.assign(slots + 1, std::string(38, ' '));
  FamilySetupLinks.assign(slots + 1, SlotLink{});
  FamilySetupPositions.assign(slots + 1, 0);
  FamilySetupFiles.assign(static_cast<size_t>(filesPerSetup) * slots + 1, std::string());
}

// 38 characters, the entry length set in SetUpDirectory; SelectFamilySetup searches the first 8
// for the key.
std::string SetupNameEntry(const FamilySetup& setup) {
  return FixedText(setup.key, 8) + FixedText(RTrim(setup.description), 30);
}

void SetUpDirectory() {
  FamilySetupDir = ListHeader{};
  FamilySetupDir.name = FixedText("FSETUPS", 8);
  FamilySetupDir.entryLength = 38;
  FamilySetupDir.loadedLength = 38;
  FamilySetupDir.keyLabel = FixedText("KEY", 4);
  FamilySetupDir.keyColumn = 1;
  FamilySetupDir.keyLength = 8;
}

// Makes a one-setup list without a file. Its dataset names are whatever FileNames holds at that
// moment, and the folder paths are left as they are.
void BuildBuiltInSetups() {
  SetupFileHeader = DefinitionHeader{};
  SetupFileHeader.kind = "XXX";
  SetupFileHeader.status = 255;
  SetupFileHeader.values = {kDatasetsPerSetup, kSharedFileEntries, 1, 1, 0};
  CurrentFamilySetup = FamilySetup{};
  CurrentFamilySetup.key = FixedText("DEFAULT", 8);
  CurrentFamilySetup.description = FixedText("KDR Default Values", 30);
  SizeSetupArrays(6, kDatasetsPerSetup);
  // All six slots are chained first; then slot 1 is taken out for the built-in setup and slot 2,
  // with nothing before it, becomes the head of the free chain.
  LinkFreeSlots(FamilySetupLinks, 1, 6);
  FamilySetupLinks[1] = SlotLink{};
  FamilySetupLinks[2].previous = 0;
  FamilySetupDir.firstSlot = 1;
  FamilySetupDir.lastSlot = 1;
  FamilySetupDir.freeHead = 2;
  FamilySetupDir.entryCount = 6;
  FamilySetups[1] = CurrentFamilySetup;
  FamilySetupNames[1] = SetupNameEntry(CurrentFamilySetup);
  for (int i = 1; i <= kDatasetsPerSetup; ++i) FamilySetupFiles[i] = RTrim(FileNames[i]);
  RunState.currentFamilySetup = 1;
  StatusFlag = kTrue;
}

// A header this reader can load: kind "FDF" and a layout it knows.
bool UsableSetupHeader(const DefinitionHeader& header) {
  return header.kind == "FDF" && header.status <= kSetupLayoutLongPaths;
}

// Counts that cannot describe this file: negative, more file names per setup than there are
// file slots, no setup, or setups that would run past the file's end.
bool DamagedSetupHeader(const DefinitionHeader& h, int64_t fileLength) {
  int16_t perSetup = h.values[0], shared = h.values[1], count = h.values[2];
  if (perSetup < 0 || perSetup > kFileSlots - 2 || shared < 0 || count < 1) return true;
  // Added up in 64 bits so that large counts cannot wrap round to a small sum. Bytes beyond the
  // needed length are accepted.
  int64_t need = kSetupHeaderSize + int64_t{kFileNameEntrySize} * (perSetup + shared) +
                 int64_t{count} * (FamilySetupRecordSize(h.status) + kSetupFileNameWidth * perSetup);
  return need > fileLength;
}

// Loads an open file whose header was accepted (step 5 of the opener).
void LoadSetupFile(const DefinitionHeader& header) {
  SetupFileHeader = header;
  StatusFlag = kTrue;
  const int16_t perSetup = header.values[0];
  const int entries = perSetup + header.values[1];
  // Channel positions count from 1, so the first entry follows the 14 header bytes at position 15.
  int64_t pos = kSetupHeaderSize + 1;
  for (int e = 0; e < entries; ++e, pos += kFileNameEntrySize) {
    std::string entry = GetBytes(kSetupFileChannel, pos, kFileNameEntrySize);
    std::string key = GetText(entry, 1, 8);
    // An entry finds its slot by key and not by its place in the file; an entry with an unknown
    // key is passed over.
    for (int slot = 1; slot <= 14; ++slot) {
      if (FixedText(FileKeys[slot], 8) == key) {
        FileNames[slot] = GetText(entry, 10, kSetupFileNameWidth);
        break;
      }
    }
  }
  const int16_t count = header.values[2];
  SizeSetupArrays(count, perSetup);
  // The helper for free chains links the used slots here, in file order; the free head is set to 0
  // below because every slot is taken.
  LinkFreeSlots(FamilySetupLinks, 1, count);
  FamilySetupDir.firstSlot = 1;
  FamilySetupDir.lastSlot = count;
  FamilySetupDir.currentWindowRow = 0;
  FamilySetupDir.entryCount = count;
  FamilySetupDir.freeHead = 0;
  const size_t recordSize = FamilySetupRecordSize(header.status);
  // Each setup record is followed directly by its own file names, so the position must advance
  // over both before the next setup.
  for (int k = 1; k <= count; ++k) {
    FamilySetupPositions[k] = static_cast<int32_t>(pos);
    FamilySetups[k] = FamilySetupFromBytes(GetBytes(kSetupFileChannel, pos, recordSize), header.status);
    FamilySetupNames[k] = SetupNameEntry(FamilySetups[k]);
    pos += recordSize;
    for (int i = 1; i <= perSetup; ++i, pos += kSetupFileNameWidth)
      FamilySetupFiles[i + perSetup * (k - 1)] =
          RTrim(GetBytes(kSetupFileChannel, pos, kSetupFileNameWidth));
  }
  CloseChannel(kSetupFileChannel);
  // The selection sets StatusFlag anew, so its result is the result of the load.
  SelectFamilySetup("DEFAULT");
}

// The setup slots of the list in chain order; the walk stops at the slot count.
std::vector<int16_t> ChainSlots() {
  std::vector<int16_t> slots;
  // An empty array would make the size() - 1 below wrap to a huge limit.
  if (FamilySetupLinks.empty() || FamilySetups.empty() || FamilySetupNames.empty()) return slots;
  const size_t slotCount =
      std::min({static_cast<size_t>(std::max<int16_t>(FamilySetupSlotCount, 0)),
                FamilySetupLinks.size() - 1, FamilySetups.size() - 1, FamilySetupNames.size() - 1});
  int16_t s = FamilySetupDir.firstSlot;
  // The two limits guard against bad links: a slot number out of range ends the walk, and a loop
  // ends once as many slots as exist are collected.
  while (s > 0 && static_cast<size_t>(s) <= slotCount && slots.size() < slotCount) {
    slots.push_back(s);
    s = FamilySetupLinks[s].next;
  }
  return slots;
}

// Builds the complete file in the order of `slots`. The header has a single layout byte, so one
// setup with a long path puts all of them in the long layout.
std::string SetupFileImage(const std::vector<int16_t>& slots, int16_t defaultSlot) {
  uint8_t layout = kSetupLayoutShortPaths;
  for (int16_t s : slots) layout = std::max(layout, FamilySetupLayoutFor(FamilySetups[s]));
  DefinitionHeader header;
  header.kind = "FDF";
  header.status = layout;
  header.values = {kDatasetsPerSetup, kSharedFileEntries, 0, 1, 0};
  std::string body;
  // These 14 entries must equal the sum of the first two header values, since LoadSetupFile skips
  // that many to reach the first setup.
  for (int slot = 1; slot <= 14; ++slot)
    body += FixedText(FileKeys[slot], 8) + FixedText(FileCodes[slot], 1) +
            FixedText(FileNames[slot], kSetupFileNameWidth);
  // The names in memory are spaced by the count of the loaded file, which may differ from the 4
  // written per setup; a name that file did not have is written as blanks.
  const int16_t perSetup = SetupFileHeader.values[0];
  for (int16_t s : slots) {
    ++header.values[2];
    // The default is kept as a position in the file, not as a slot: if slot 3 is written first, it
    // becomes number 1. Without a match the 1 set above stays.
    if (s == defaultSlot) header.values[3] = header.values[2];
    body += FamilySetupToBytes(FamilySetups[s], layout);
    for (int i = 1; i <= kDatasetsPerSetup; ++i) {
      size_t at = static_cast<size_t>(i + perSetup * (s - 1));
      std::string name = i <= perSetup && at < FamilySetupFiles.size() ? FamilySetupFiles[at] : "";
      body += FixedText(name, kSetupFileNameWidth);
    }
  }
  // The length is written for information; a file past the 16-bit range records 0.
  const int64_t length = static_cast<int64_t>(kSetupHeaderSize + body.size());
  header.values[4] = FitsInt16(length) ? static_cast<int16_t>(length) : 0;
  return DefinitionHeaderToBytes(header) + body;
}

}  // namespace

// The old layout ends with the drives, at 46 + 4w bytes for a path width of w; the others add two
// 16-bit numbers and take 50 + 4w.
size_t FamilySetupRecordSize(uint8_t layout) {
  SetupOffsets o(layout);
  return layout == kSetupLayoutOld ? o.baseId - 1 : o.relatives + 1;
}

// The old layout has no base number or relative count, so these keep the struct's defaults.
FamilySetup FamilySetupFromBytes(std::string_view bytes, uint8_t layout) {
  SetupOffsets o(layout);
  FamilySetup s;
  s.key = GetText(bytes, o.key, 8);
  s.description = GetText(bytes, o.description, 30);
  for (size_t i = 0; i < 4; ++i) {
    size_t at = o.firstLocation + i * o.locationSize;
    s.locations[i].drive = GetText(bytes, at, 1);
    s.locations[i].path = RTrim(GetText(bytes, at + 1, PathWidth(layout)));
  }
  s.datasetDrives = GetText(bytes, o.drives, 4);
  if (layout != kSetupLayoutOld) {
    s.baseId = GetInt16(bytes, o.baseId);
    s.relativeCount = GetInt16(bytes, o.relatives);
  }
  return s;
}

// A path wider than the layout raises an overflow error instead of being cut, which would name
// another folder. FamilySetupLayoutFor gives the layout to ask for.
std::string FamilySetupToBytes(const FamilySetup& setup, uint8_t layout) {
  SetupOffsets o(layout);
  std::string bytes(FamilySetupRecordSize(layout), ' ');
  PutText(bytes, o.key, 8, setup.key);
  PutText(bytes, o.description, 30, setup.description);
  for (size_t i = 0; i < 4; ++i) {
    size_t at = o.firstLocation + i * o.locationSize;
    std::string path = RTrim(setup.locations[i].path);
    if (path.size() > PathWidth(layout)) throw RunError(kErrOverflow, "setup path " + path);
    PutText(bytes, at, 1, setup.locations[i].drive);
    PutText(bytes, at + 1, PathWidth(layout), path);
  }
  PutText(bytes, o.drives, 4, setup.datasetDrives);
  if (layout != kSetupLayoutOld) {
    PutInt16(bytes, o.baseId, setup.baseId);
    PutInt16(bytes, o.relatives, setup.relativeCount);
  }
  return bytes;
}

uint8_t FamilySetupLayoutFor(const FamilySetup& setup) {
  for (const SetupLocation& l : setup.locations)
    if (RTrim(l.path).size() > kShortSetupPathWidth) return kSetupLayoutLongPaths;
  return kSetupLayoutShortPaths;
}

// Tries the configured name, then the last good one, then KDRFILES, and at last the built-in
// setup. With A configured and B last good, the failures lead from A to B to KDRFILES; each step
// changes the names compared below, so the loop ends after at most three files.
void LoadFamilySetups() {
  StatusFlag = kFalse;
  SetUpDirectory();
  for (;;) {
    DefinitionHeader header;
    try {
      const std::string path = SetupFileName();
      OpenChannel(kSetupFileChannel, path, ChannelMode::Input);
      CloseAllFiles();
      OpenChannel(kSetupFileChannel, path, ChannelMode::BinaryRead);
      header = ReadDefinitionHeader(kSetupFileChannel, "FDF");
    } catch (const RunError&) {
      CloseAllFiles();
      const std::string name = RTrim(Config.familyFile);
      if (name != RTrim(RunState.lastGoodFamilyFile)) {
        Config.familyFile = RunState.lastGoodFamilyFile;
      } else if (name == "KDRFILES") {
        BuildBuiltInSetups();
        return;
      } else {
        Config.familyFile = RunState.lastGoodFamilyFile = "KDRFILES";
      }
      continue;
    }
    CloseAllFiles();
    // A file that opens but has the wrong kind or layout does not lead to the next name; the
    // built-in setup is used at once.
    if (UsableSetupHeader(header)) {
      OpenFamilySetupFile("INITQ");
      CloseAllFiles();
      // A file refused as damaged has been reported; the run goes on with the built-in setup.
      if (StatusFlag != kTrue) BuildBuiltInSetups();
    } else {
      BuildBuiltInSetups();
    }
    return;
  }
}

// In "NEW" mode success leaves the channel open on the new file for the caller to write; in the
// other modes the file is loaded and closed again. The "Q" leaves out the file chooser only, so
// messages can still appear.
void OpenFamilySetupFile(const std::string& modeWord) {
  StatusFlag = kFalse;
  std::string mode = modeWord;
  const bool quiet = !mode.empty() && mode.back() == 'Q';
  if (quiet) mode.pop_back();
  bool ok = true;
  if (!quiet) {
    // The chooser writes the chosen name into the configuration itself.
    LocateFile("FDF", "FILE");
    ok = StatusFlag == kTrue;
    StatusFlag = kFalse;
  }
  // Only a file that will not open, followed by an answer other than Esc, comes round again; the
  // other paths leave the loop.
  while (ok) {
    const std::string path = SetupFileName();
    SetMessageFileName(path);
    bool exists = true;
    try {
      OpenChannel(kSetupFileChannel, path, ChannelMode::Input);
      CloseChannel(kSetupFileChannel);
    } catch (const RunError& e) {
      // A missing file is no error for "NEW", which then has nothing to ask about replacing.
      exists = false;
      if (mode != "NEW") {
        CloseFamilyFiles();
        ShowErrorMessage("XXXXM030", e.number(), 0);
        if (AnswerKey == kKeyEsc) break;
        continue;
      }
    }
    try {
      if (mode == "NEW") {
        if (exists) {
          ShowMessage("XXXXM002");
          if (!AnsweredYes()) break;
        }
        // The new file is written beside the old one, which it replaces once written whole.
        DiscardBeside(path);
        OpenChannel(kSetupFileChannel, BesidePath(path), ChannelMode::Binary);
        StatusFlag = kTrue;
        break;
      }
      OpenChannel(kSetupFileChannel, path, ChannelMode::BinaryRead);
      DefinitionHeader header = ReadDefinitionHeader(kSetupFileChannel, "FDF");
      SetMessageVariable("FDF");
      // The layout is tested before the counts, because the damage test needs a known layout to
      // work out the record size.
      if (header.kind != "FDF") {
        ShowMessage("XXXXM033");
      } else if (header.status > kSetupLayoutLongPaths ||
                 DamagedSetupHeader(header, ChannelLength(kSetupFileChannel))) {
        ShowMessage("XXXXM036");
      } else {
        LoadSetupFile(header);
      }
    } catch (const RunError& e) {
      ShowErrorMessage("XXXXM030", e.number(), __LINE__);
      // Loading sets the flag to true before it reads, so a read that fails halfway has to take it
      // back.
      StatusFlag = kFalse;
    }
    break;
  }
  if (StatusFlag == kTrue) {
    // LoadFamilySetups falls back to this name when the configured file does not open.
    RunState.lastGoodFamilyFile = Config.familyFile;
  } else {
    CloseFamilyFiles();
  }
}

// A relative path is taken from the working folder: under /srv/fam, "./data" gives
// "/srv/fam/data/" and a blank path gives "/srv/fam/". An absolute path is kept as written, apart
// from the closing slash.
std::string SetupLocationDirectory(const SetupLocation& location) {
  // Drive letters name nothing here: every location is a Linux path.
  std::string path = RTrim(location.path);
  std::string dir;
  if (!path.empty() && path[0] == '/') {
    dir = path;
  } else {
    SetMessageFileName(dir);
    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec) {
      ShowErrorMessage("XXXXM097", RunErrorFromErrno(ec.value()), 0);
      StatusFlag = kFalse;
      dir = "/" + path;
    } else {
      // "." and "./" steps say nothing: the directory reads as the folder it names.
      dir = (cwd / path).lexically_normal().string();
    }
  }
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// The reverse of SetupLocationDirectory, for storing a folder briefly: under /srv/fam,
// "/srv/fam/data/" becomes "data" and the folder itself becomes ".". Without a known working
// folder the path stays absolute.
std::string SetupLocationText(const std::string& folder) {
  std::string path = RTrim(folder);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty() || path[0] != '/') return path;
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (ec) return path;
  const std::filesystem::path inside =
      std::filesystem::path(path).lexically_normal().lexically_relative(cwd.lexically_normal());
  // A first step of ".." means the folder lies outside the working folder, so its absolute path is
  // kept. Whole steps are compared, so a folder named "..x" still counts as inside.
  if (inside.empty() || *inside.begin() == "..") return path;
  // A path ending in "/." keeps a slash after normalizing, which is removed here.
  std::string relative = inside.string();
  while (relative.size() > 1 && relative.back() == '/') relative.pop_back();
  return relative;
}

void SelectFamilySetup(const std::string& name) {
  StatusFlag = kFalse;
  SetMessageVariable(name);
  int16_t slot = 0;
  // "DEFAULT" goes by the number in the header, not by a key, and is applied even when that slot
  // is already current; a load depends on this to refresh the paths and names. A number out of
  // range is set to 1 in the header as well.
  if (RTrim(name) == "DEFAULT") {
    slot = SetupFileHeader.values[3];
    if (slot < 1 || slot > SetupFileHeader.values[2]) {
      SetupFileHeader.values[3] = 1;
      slot = 1;
    }
  } else {
    const std::string key = FixedText(name, 8);
    for (int16_t s : ChainSlots()) {
      if (Mid(FamilySetupNames[s], 1, 8) == key) {
        slot = s;
        break;
      }
    }
    if (slot == 0) {
      ShowMessage("XXXXM027");
      return;
    }
    // Selecting the current setup again changes nothing and leaves open files open.
    if (slot == RunState.currentFamilySetup) {
      StatusFlag = kTrue;
      return;
    }
  }
  if (slot > FamilySetupSlotCount) {
    ShowMessage("XXXXM027");
    return;
  }
  RunState.currentFamilySetup = slot;
  CurrentFamilySetup = FamilySetups[slot];
  const int16_t perSetup = SetupFileHeader.values[0];
  // Only the setup's own datasets are replaced; the shared file names in the later slots stay.
  for (int i = 1; i <= perSetup && i < kFileSlots; ++i)
    FileNames[i] = FixedText(FamilySetupFiles[i + perSetup * (slot - 1)], kSetupFileNameWidth);
  FamilyPath = SetupLocationDirectory(CurrentFamilySetup.locations[kFamilyLocation]);
  WorkPath = SetupLocationDirectory(CurrentFamilySetup.locations[kWorkLocation]);
  TransferPath = SetupLocationDirectory(CurrentFamilySetup.locations[kTransferLocation]);
  ReportPath = SetupLocationDirectory(CurrentFamilySetup.locations[kReportLocation]);
  StatusFlag = kTrue;
  // Files still open belong to the setup being left, so they are closed after the switch.
  CloseFamilyFiles();
}

// Saves the setups sorted by key. The current setup is remembered by key, because the reload
// numbers the slots in the new order and selects the default one.
void WriteFamilySetupFile(const std::string& mode) {
  const int16_t defaultSlot = SetupFileHeader.values[3];
  const std::string currentKey = CurrentFamilySetup.key;
  std::vector<int16_t> slots = ChainSlots();
  // Keys are padded to 8 characters for the comparison, and setups with equal keys keep their
  // chain order.
  std::stable_sort(slots.begin(), slots.end(), [](int16_t a, int16_t b) {
    return FixedText(FamilySetups[a].key, 8) < FixedText(FamilySetups[b].key, 8);
  });
  // A path too long even for the long layout is refused before the old file is replaced.
  for (int16_t s : slots) {
    for (const SetupLocation& l : FamilySetups[s].locations) {
      if (RTrim(l.path).size() > kLongSetupPathWidth) {
        SetMessageVariable(RTrim(FamilySetups[s].key));
        ShowMessage("XXXXM110");
        StatusFlag = kFalse;
        return;
      }
    }
  }
  OpenFamilySetupFile(mode);
  if (StatusFlag != kTrue) return;
  // Built after the open, so a refusal or failure there returns before anything is written.
  const std::string image = SetupFileImage(slots, defaultSlot);
  if (!WriteDefinitionImage(kSetupFileChannel, SetupFileName(), image)) return;
  OpenFamilySetupFile("INITQ");
  if (StatusFlag == kTrue) SelectFamilySetup(currentKey);
}

// Empties the list but leaves the configuration and the file names alone. Until the next load the
// slot count is 0, so a selection ends in the not-found message.
void ResetFamilySetups() {
  SetupFileHeader = DefinitionHeader{};
  FamilySetupDir = ListHeader{};
  FamilySetupSlotCount = 0;
  FamilySetups.clear();
  FamilySetupNames.clear();
  FamilySetupLinks.clear();
  FamilySetupPositions.clear();
  FamilySetupFiles.clear();
  CurrentFamilySetup = FamilySetup{};
  FamilyPath.clear();
  WorkPath.clear();
  TransferPath.clear();
  ReportPath.clear();
}

}  // namespace zodada
