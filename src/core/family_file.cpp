#include "core/family_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/family_records.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/record_access.h"
#include "common/run_error.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "platform/clock.h"
#include "platform/file_lock.h"
#include "core/report_run_state.h"

namespace zodada {

namespace {

constexpr int kNameChannel = 1;
constexpr int kAddressChannel = 2;
constexpr int kMiscChannel = 3;
constexpr int16_t kInUse = 256;
constexpr int32_t kMaxPersons = 32767;      // the name file's limit
constexpr int32_t kMaxDataRecords = 65534;  // the address and misc-info files' limit

struct ModeWord {
  std::string mode;  // without the quiet "Q"
  bool quiet = false;
};

ModeWord SplitModeWord(const std::string& word) {
  ModeWord w{RTrim(word), false};
  if (!w.mode.empty() && w.mode.back() == 'Q') {
    w.mode.pop_back();
    w.quiet = true;
  }
  return w;
}

bool AnsweredYes() {
  std::string yes = YesNoLetters.size() > 1 && !YesNoLetters[1].empty() ? YesNoLetters[1] : "Y";
  return !AnswerText.empty() && AsciiUpper(AnswerText.substr(0, 1)) == AsciiUpper(yes.substr(0, 1));
}

bool AskYes(const char* id) {
  ShowMessage(id);
  return AnsweredYes();
}

DateTime Today() { return Now(); }
int16_t YearOf(const DateTime& d) { return static_cast<int16_t>(d.year); }
int16_t MonthDayOf(const DateTime& d) { return static_cast<int16_t>(d.month * 100 + d.day); }

// Opens `path` for reading and closes it again: 0 when it exists, else the error number.
int ExistenceError(int channel, const std::string& path) {
  try {
    OpenChannel(channel, path, ChannelMode::Input);
    CloseChannel(channel);
    return 0;
  } catch (const RunError& e) {
    return e.number();
  }
}

void DeleteFile(const std::string& path) {
  if (std::remove(path.c_str()) != 0) ThrowErrno(errno, path);
}

void OpenForCheck(int channel, const std::string& path, const std::string& mode) {
  OpenChannel(channel, path, mode == "WRITE" ? ChannelMode::Binary : ChannelMode::BinaryRead);
}

// The locks of the three files while the family is open for writing: one for each file in the
// whole process, so that a second copy of the program on the same family is kept from writing
// it at the same time. They are released when the family is closed.
FileLock familyLocks[4];

// Takes the lock of `slot`'s file unless this process holds it already; false when another
// copy of the program holds it. A file that cannot be opened to lock it is left to its opener,
// which reports why.
bool LockFamilyPart(int slot, const std::string& path) {
  FileLock& lock = familyLocks[slot];
  if (lock.held() && lock.path() == path) return true;
  return lock.Take(path) != FileLock::Outcome::HeldElsewhere;
}

// True when another copy of the program holds the family open for writing.
bool FamilyOpenElsewhere() {
  for (int slot = 1; slot <= 3; ++slot) {
    if (!LockFamilyPart(slot, FamilyFilePath(slot))) {
      UnlockFamily();
      return true;
    }
  }
  return false;
}

// What differs between the three openers.
struct PartOpener {
  int channel;
  int slot;
  bool errorsShownWhenQuiet;  // "XXXXM030" for create, open and read errors even in quiet mode
  void (*create)(const ModeWord&, const std::string& path);
  void (*check)(const ModeWord&);
};

// The steps the three openers share: the existence test with its questions and retries, then
// creating the file or opening and checking it. Run-time errors end in "XXXXM030".
void OpenPart(const PartOpener& part, const std::string& modeWord) {
  StatusFlag = kFalse;
  AnswerText.clear();
  ModeWord w = SplitModeWord(modeWord);
  std::string path = FamilyFilePath(part.slot);
  SetMessageFileName(path);
  bool create = false;
  for (;;) {
    int err = ExistenceError(part.channel, path);
    if (err == 0) {
      if (w.mode == "INIT" && (w.quiet || !AskYes("XXXXM051"))) return;
      if (w.mode == "NEW") {
        if (w.quiet || !AskYes("XXXXM002")) return;
        create = true;
      }
      break;
    }
    if (w.mode == "NEW") {
      create = true;
      break;
    }
    if (w.mode == "INIT") {
      StatusFlag = kTrue;  // nothing there yet: "NEW" creates it
      return;
    }
    if (w.quiet) return;
    ShowErrorMessage("XXXXM030", err, 0);
    StatusFlag = kFalse;
    if (err == kErrDiskNotReady && AnswerKey != kKeyEsc) continue;
    return;
  }
  // A file opened for writing is locked first; another copy that holds it keeps it.
  if ((create || w.mode == "WRITE") && !LockFamilyPart(part.slot, path)) {
    ShowMessage("XXXXM124");
    StatusFlag = kFalse;
    return;
  }
  try {
    if (create) {
      if (ExistenceError(part.channel, path) == 0) DeleteFile(path);
      part.create(w, path);
      // The lock taken before belonged to the file just replaced.
      familyLocks[part.slot].Release();
      LockFamilyPart(part.slot, path);
    } else if (w.mode == "INIT" || w.mode == "READ" || w.mode == "WRITE") {
      OpenForCheck(part.channel, path, w.mode);
      part.check(w);
    }
  } catch (const RunError& e) {
    if (!w.quiet || part.errorsShownWhenQuiet) ShowErrorMessage("XXXXM030", e.number(), 0);
    StatusFlag = kFalse;
  }
  if (StatusFlag != kTrue) familyLocks[part.slot].Release();
}

void CreateNameFile(const ModeWord&, const std::string& path) {
  ShowMessage("XXXXM056");
  if (AnswerKey == kKeyEsc) return;
  bool longPlaces = AnsweredYes();
  RunState.longPlaceNames = longPlaces ? kTrue : kFalse;
  OpenChannel(kNameChannel, path, ChannelMode::Binary);
  PutBytes(kNameChannel, 1, std::string(kPersonSize, '\0'));
  DateTime now = Now();
  NameFileHeader h;
  h.signature = 'N';
  h.flags = longPlaces ? 1 : 0;
  h.recordCount = 0;
  h.stamp = FamilyStamp{YearOf(now), MonthDayOf(now), static_cast<int16_t>(now.hour * 100 + now.minute)};
  h.updateYear = h.resetYear = YearOf(now);
  h.updateMonthDay = h.resetMonthDay = MonthDayOf(now);
  std::string bytes;
  EncodeNameHeader(bytes, h);
  PutBytes(kNameChannel, 1, bytes);
  NameHeaderBuffer = h;
  StatusFlag = kTrue;
}

// Every counted record must lie wholly inside the file, and the count within the format's
// limit; a count that does not fit would size lists and walks past the file. Such a count is
// damage, told with "XXXXM122" also in quiet mode; on yes the count becomes the number of whole
// records the file holds (for "WRITE" with the in-use mark, so that closing writes it).
bool CountFits(int channel, int16_t& count, int size, int32_t limit, int16_t& flags, int16_t mark) {
  const int32_t claimed = FromStoredRecord(count);
  const int32_t holds =
      static_cast<int32_t>(std::clamp<int64_t>(ChannelLength(channel) / size - 1, 0, limit));
  if (claimed <= holds) return true;
  SetMessageNumber(1, claimed);
  SetMessageNumber(2, holds);
  if (!AskYes("XXXXM122")) return false;
  count = ToRecordNumber(holds, 1);
  flags = static_cast<int16_t>(flags | mark);
  return true;
}

void CheckNameFile(const ModeWord& w) {
  NameHeaderBuffer = DecodeNameHeader(GetBytes(kNameChannel, 1, kPersonSize));
  SetMessageVariable("NAME");
  NameFileHeader& h = NameHeaderBuffer;
  if (h.signature != 'N') {
    if (!w.quiet) ShowMessage("XXXXM033");
    StatusFlag = kFalse;
  } else if (h.flags & 254) {
    // Bits 1 to 7 must be 0: the repair keeps only the long-place-names bit.
    if (AskYes("XXXXM036")) {
      h.flags = static_cast<int16_t>((h.flags & 1) + (w.mode == "WRITE" ? kInUse : 0));
      StatusFlag = kTrue;
    } else {
      StatusFlag = kFalse;
    }
  } else {
    StatusFlag = kTrue;
  }
  if (StatusFlag == kTrue &&
      !CountFits(kNameChannel, h.recordCount, kPersonSize, kMaxPersons, h.flags, w.mode == "WRITE" ? kInUse : 0))
    StatusFlag = kFalse;
}

// A data-file header as it is created: the family's stamp and last-update date from the name file.
DataFileHeader NewDataHeader(uint8_t signature, int16_t flags) {
  DataFileHeader h;
  h.signature = signature;
  h.flags = flags;
  h.stamp = NameHeaderBuffer.stamp;
  h.updateYear = NameHeaderBuffer.updateYear;
  h.updateMonthDay = NameHeaderBuffer.updateMonthDay;
  return h;
}

void CreateAddressFile(const ModeWord&, const std::string& path) {
  int form = -1;
  while (form < 0) {
    ShowMessage("XXXXM053");
    if (AnswerKey == kKeyEsc) return;
    if (AnswerText == "1") form = 0;
    else if (AnswerText == "2") form = 1;
    else SoundHook(0);
  }
  AddressFormat = static_cast<int16_t>(form);
  OpenChannel(kAddressChannel, path, ChannelMode::Binary);
  DataFileHeader h = NewDataHeader('A', static_cast<int16_t>(form));
  std::string bytes;
  EncodeDataHeader(bytes, h);
  bytes.resize(form ? kLongAddressSize : kShortAddressSize, '\0');
  PutBytes(kAddressChannel, 1, bytes);
  AddressFileHeader = h;
  StatusFlag = kTrue;
}

// The form of an address file whose form byte is damaged: the one its length is a whole number
// of records of, the long form when that does not tell (readers take any non-zero form as long).
int16_t AddressFormFromLength() {
  int64_t length = ChannelLength(kAddressChannel);
  if (length % kLongAddressSize == 0) return 1;
  if (length % kShortAddressSize == 0) return 0;
  return 1;
}

void CheckAddressFile(const ModeWord& w) {
  AddressFileHeader = DecodeDataHeader(GetBytes(kAddressChannel, 1, kDataHeaderSize));
  SetMessageVariable("ADDRESS");
  DataFileHeader& h = AddressFileHeader;
  StatusFlag = kFalse;
  int16_t mark = w.mode == "WRITE" ? kInUse : 0;
  if (h.signature != 'A') {
    if (!AskYes("XXXXM033")) return;
    h.signature = 'A';
  }
  AddressFormat = static_cast<int16_t>(h.flags & 255);
  if (AddressFormat > 1) {
    if (!AskYes("XXXXM036")) return;
    // The repaired header names a form the record access can write.
    AddressFormat = AddressFormFromLength();
    h.flags = static_cast<int16_t>(AddressFormat + mark);
  }
  if (!(h.stamp == NameHeaderBuffer.stamp)) {
    if (!AskYes("XXXXM034")) return;
    h.stamp = NameHeaderBuffer.stamp;
    h.flags = static_cast<int16_t>(h.flags | mark);
  }
  const int size = AddressFormat != 0 ? kLongAddressSize : kShortAddressSize;
  if (!CountFits(kAddressChannel, h.recordCount, size, kMaxDataRecords, h.flags, mark)) return;
  StatusFlag = kTrue;
}

void CreateMiscFile(const ModeWord&, const std::string& path) {
  OpenChannel(kMiscChannel, path, ChannelMode::Binary);
  DataFileHeader h = NewDataHeader('M', 0);
  std::string bytes;
  EncodeDataHeader(bytes, h);
  PutBytes(kMiscChannel, 1, bytes);
  MiscFileHeader = h;
  StatusFlag = kTrue;
}

void CheckMiscFile(const ModeWord& w) {
  MiscFileHeader = DecodeDataHeader(GetBytes(kMiscChannel, 1, kDataHeaderSize));
  SetMessageVariable("MISCINFO");
  DataFileHeader& h = MiscFileHeader;
  StatusFlag = kFalse;
  int16_t mark = w.mode == "WRITE" ? kInUse : 0;
  // In quiet mode each finding fails the open without a question.
  if (h.signature != 'M') {
    if (w.quiet || !AskYes("XXXXM033")) return;
    h.signature = 'M';
    h.flags = static_cast<int16_t>(h.flags | mark);
  }
  if ((h.flags & 255) != 0) {
    if (w.quiet || !AskYes("XXXXM036")) return;
    h.flags = mark;
  }
  if (!(h.stamp == NameHeaderBuffer.stamp)) {
    if (w.quiet || !AskYes("XXXXM034")) return;
    h.stamp = NameHeaderBuffer.stamp;
    h.flags = static_cast<int16_t>(h.flags | mark);
  }
  if (!CountFits(kMiscChannel, h.recordCount, kMiscSize, kMaxDataRecords, h.flags, mark)) return;
  StatusFlag = kTrue;
}

void WriteClosingStamp(int channel, int16_t& flags, int16_t& year, int16_t& monthDay,
                       const std::function<void()>& put) {
  if (!HeaderInUse(flags)) return;
  DateTime now = Today();
  year = YearOf(now);
  monthDay = MonthDayOf(now);
  flags = static_cast<int16_t>(flags & 255);
  try {
    put();
  } catch (const RunError& e) {
    SetMessageFileName(ChannelIsOpen(channel) ? ChannelPath(channel) : std::string());
    ShowErrorMessage("XXXXM030", e.number(), 0);
  }
}

}  // namespace

std::string FamilyFilePath(int slot) { return FamilyPath + RTrim(FileNames[slot]); }

void UnlockFamily() {
  for (FileLock& lock : familyLocks) lock.Release();
}

bool FamilyLocked() {
  for (const FileLock& lock : familyLocks)
    if (lock.held()) return true;
  return false;
}

void OpenNameFile(const std::string& mode) {
  OpenPart({kNameChannel, 1, false, CreateNameFile, CheckNameFile}, mode);
  // The long-place-names switch is bit 0 of the flags; the in-use mark has nothing to do with it.
  RunState.longPlaceNames = (NameHeaderBuffer.flags & 1) ? kTrue : kFalse;
}

void OpenAddressFile(const std::string& mode) {
  OpenPart({kAddressChannel, 2, true, CreateAddressFile, CheckAddressFile}, mode);
}

void OpenMiscFile(const std::string& mode) {
  OpenPart({kMiscChannel, 3, false, CreateMiscFile, CheckMiscFile}, mode);
}

void OpenFamilyFiles(const std::string& mode) {
  if (RunState.familyFilesOpen) CloseFamilyFiles();
  std::string word = RTrim(mode);
  bool validation = false;
  if (word == "VLDT" || word == "VLDTQ") {
    word = word == "VLDT" ? "WRITE" : "WRITEQ";
    validation = true;
    // A family another copy of the program is writing is checked by reading it.
    if (FamilyOpenElsewhere()) {
      SetMessageFileName(FamilyFilePath(1));
      ShowMessage("XXXXM123");
      word = word == "WRITE" ? "READ" : "READQ";
    }
  }
  OpenNameFile(word);
  if (StatusFlag) OpenAddressFile(word);
  if (StatusFlag) OpenMiscFile(word);
  if (StatusFlag && (word == "INIT" || word == "INITQ")) {
    CloseAllFilesQuietly();
    OpenNameFile("NEW");
    if (StatusFlag) OpenAddressFile("NEW");
    if (StatusFlag) OpenMiscFile("NEW");
  }
  RunState.familyFilesOpen = StatusFlag ? kTrue : kFalse;
  FilesChanged = kFalse;
  if (StatusFlag) {
    bool leftOpen = HeaderInUse(NameHeaderBuffer.flags) || HeaderInUse(AddressFileHeader.flags) ||
                    HeaderInUse(MiscFileHeader.flags);
    if (!validation && leftOpen) {
      ShowMessage("XXXXM073");
      StatusFlag = kTrue;
    }
  } else {
    CloseAllFilesQuietly();
    UnlockFamily();
  }
}

void CloseFamilyFiles() {
  // The held writes of a batch reach the files before the closing stamps. When they cannot, the
  // headers keep their in-use marks, so that the next open tells the user to check the family.
  bool written = true;
  if (ChannelInBatch(kNameChannel) || ChannelInBatch(kAddressChannel) || ChannelInBatch(kMiscChannel)) {
    int16_t status = StatusFlag;
    EndFamilyBatch();
    written = StatusFlag != 0;
    if (written) StatusFlag = status;
  }
  if (RunState.familyFilesOpen && FilesChanged && written) {
    WriteClosingStamp(kNameChannel, NameHeaderBuffer.flags, NameHeaderBuffer.updateYear,
                      NameHeaderBuffer.updateMonthDay, [] {
                        std::string bytes;
                        EncodeNameHeader(bytes, NameHeaderBuffer);
                        PutBytes(kNameChannel, 1, bytes);
                      });
    WriteClosingStamp(kAddressChannel, AddressFileHeader.flags, AddressFileHeader.updateYear,
                      AddressFileHeader.updateMonthDay, [] {
                        std::string bytes;
                        EncodeDataHeader(bytes, AddressFileHeader);
                        PutBytes(kAddressChannel, 1, bytes);
                      });
    WriteClosingStamp(kMiscChannel, MiscFileHeader.flags, MiscFileHeader.updateYear,
                      MiscFileHeader.updateMonthDay, [] {
                        std::string bytes;
                        EncodeDataHeader(bytes, MiscFileHeader);
                        PutBytes(kMiscChannel, 1, bytes);
                      });
  }
  try {
    CloseAllFiles();
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM030", e.number(), 0);
  }
  UnlockFamily();
  RunState.familyFilesOpen = kFalse;
  FilesChanged = kFalse;
  OutputDevice.openMark = '\0';  // the report destination's file was closed too
}

}  // namespace zodada
