#include "core/record_access.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "common/run_error.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "platform/clock.h"

namespace zodada {

NameFileHeader NameHeaderBuffer;
DataFileHeader AddressFileHeader;
DataFileHeader MiscFileHeader;
int16_t AddressFormat = 0;
PersonRecord Person;
PersonRecord PersonCopy;
AddressPrefix AddressIndex;
ShortAddress AddressShort;
LongAddress AddressLong;
MiscPrefix MiscRecordHeader;
MarriageRecord Marriage;
PlaceNamesRecord ShortPlaces;
NoteRecord NoteRec;
EventRecord EventRec;
LongPlaceRecord LongPlace;
OtherRecordHeader MiscHeader;
EducationDetail MiscBody;
WorkDetail OccupationTitle;
MilitaryDetail MiscBody2;
MedicalDetail MiscBody3;
std::string BirthPlace(41, ' '), DeathPlace(41, ' '), MarriagePlace(41, ' '), EndPlace(41, ' ');
int16_t FilesChanged = 0;
int16_t RecordWritten = 0;
int16_t StoredOwnNumber = 0;
int16_t QuietOwnNumbers = 0;

namespace {

constexpr int kNameChannel = 1;
constexpr int kAddressChannel = 2;
constexpr int kMiscChannel = 3;
constexpr int16_t kInUse = 256;

bool InRange(int32_t m, int16_t storedCount) { return m > 0 && m <= FromStoredRecord(storedCount); }
int64_t Position(int32_t m, int size) { return static_cast<int64_t>(m) * size + 1; }
int AddressRecordSize() { return AddressFormat != 0 ? kLongAddressSize : kShortAddressSize; }

// A run-time error of the file on `channel`: shown with the file's path, and the operation fails.
void FileError(const RunError& e, int channel) {
  if (ChannelIsOpen(channel)) SetMessageFileName(ChannelPath(channel));
  ShowErrorMessage("XXXXM030", e.number(), 0);
  StatusFlag = kFalse;
}

// A record whose stored own number is not its record number is damaged. The damage is said with
// the file and the record, and the buffer keeps the number it was read at, so that writing it
// goes back to the same record and never over the record the damaged number names.
// (The rare case, out of line: CheckOwnNumber below runs for every record read.)
void DifferentOwnNumber(int16_t& own, int16_t stored, int32_t m, int channel) {
  if (QuietOwnNumbers != 0) {
    own = stored;
    return;
  }
  SetMessageFileName(ChannelPath(channel));
  SetMessageNumber(1, m);
  SetMessageNumber(2, FromStoredRecord(own));
  ShowMessage("XXXXM121");
  own = stored;
}

inline void CheckOwnNumber(int16_t& own, int32_t m, int channel) {
  const int16_t stored = ToRecordNumber(m, 1);
  StoredOwnNumber = own;
  if (own != stored) [[unlikely]] DifferentOwnNumber(own, stored, m, channel);
}

void OutOfRange(const char* id, int32_t m) {
  SetMessageVariable(std::to_string(m));
  ShowMessage(id);
  StatusFlag = kFalse;
}

// What the open batch has written over the family files since its last commit point: the file
// lengths there, and the bytes each write inside them replaced, in the order written. A commit
// that fails part way leaves some files with the batch's writes and some without; putting the
// replaced bytes back (the records written past the lengths are then counted by no header)
// leaves the family as the commit point did.
struct CommitPoint {
  bool open = false;
  int64_t lengths[4] = {};
  struct Replaced {
    int channel;
    int64_t position;
    std::string bytes;
  };
  std::vector<Replaced> replaced;
};
CommitPoint commitPoint;

void MarkCommitPoint() {
  commitPoint.open = true;
  commitPoint.replaced.clear();
  for (int channel = kNameChannel; channel <= kMiscChannel; ++channel)
    commitPoint.lengths[channel] = ChannelIsOpen(channel) ? ChannelLength(channel) : 0;
}

// Every record and header write of the family files comes here.
void PutFamilyBytes(int channel, int64_t position, std::string_view bytes) {
  if (commitPoint.open && ChannelInBatch(channel)) {
    const int64_t end = std::min<int64_t>(position - 1 + static_cast<int64_t>(bytes.size()), commitPoint.lengths[channel]);
    if (end >= position)
      commitPoint.replaced.push_back({channel, position, GetBytes(channel, position, static_cast<size_t>(end - position + 1))});
  }
  PutBytes(channel, position, bytes);
}

void PutNameHeader(const NameFileHeader& h) {
  std::string bytes;
  EncodeNameHeader(bytes, h);
  PutFamilyBytes(kNameChannel, 1, bytes);
}

void PutDataHeader(int channel, const DataFileHeader& h) {
  std::string bytes;
  EncodeDataHeader(bytes, h);
  PutFamilyBytes(channel, 1, bytes);
}

void SetToday(DataFileHeader& h) {
  DateTime now = Now();
  h.updateYear = static_cast<int16_t>(now.year);
  h.updateMonthDay = static_cast<int16_t>(now.month * 100 + now.day);
}

void SetPlaceText(uint8_t which, const std::string& text) {
  static std::string* const places[] = {nullptr, &BirthPlace, &DeathPlace, &MarriagePlace, &EndPlace};
  std::string* place = which < std::size(places) ? places[which] : nullptr;
  if (!place) return;
  if (place->size() != 41) place->assign(41, ' ');
  char* out = place->data();
  std::memset(out, ' ', 41);
  std::memcpy(out, text.data(), std::min<size_t>(text.size(), 41));
}

// Fills the buffers of the record's type from its bytes; false for a type no reader knows.
bool DecodeMiscRecord(std::string_view bytes) {
  DecodeInto(bytes, MiscRecordHeader);
  switch (MiscBodyKind(MiscRecordHeader.type)) {
    case kMiscMarriage: DecodeInto(bytes, Marriage); break;
    case kMiscPlaces:
      DecodeInto(bytes, ShortPlaces);
      if (ShortPlaces.pairKind == kOwnerPerson) {
        SetPlaceText(1, ShortPlaces.place1);
        SetPlaceText(2, ShortPlaces.place2);
      } else if (ShortPlaces.pairKind == kOwnerMarriage) {
        SetPlaceText(3, ShortPlaces.place1);
        SetPlaceText(4, ShortPlaces.place2);
      }
      break;
    case kMiscNote: DecodeInto(bytes, NoteRec); break;
    case kMiscEvent: DecodeInto(bytes, EventRec); break;
    case kMiscLongPlace:
      DecodeInto(bytes, LongPlace);
      SetPlaceText(LongPlace.placeKind, LongPlace.name);
      break;
    case kMiscEducation: DecodeInto(bytes, MiscHeader); DecodeInto(bytes, MiscBody); break;
    case kMiscWork: DecodeInto(bytes, MiscHeader); DecodeInto(bytes, OccupationTitle); break;
    case kMiscMilitary: DecodeInto(bytes, MiscHeader); DecodeInto(bytes, MiscBody2); break;
    case kMiscMedical: DecodeInto(bytes, MiscHeader); DecodeInto(bytes, MiscBody3); break;
    case kMiscFree: DecodeInto(bytes, MiscHeader); break;
    default:
      DecodeInto(bytes, MiscHeader);
      SetMessageVariable(std::to_string(MiscRecordHeader.type));
      return false;
  }
  return true;
}

// The bytes WriteMiscRecord writes: the prefix and the body of its type (the other-record
// header alone for a free record or a type no reader knows).
std::string EncodeMiscRecord() {
  std::string rec;
  EncodeMiscPrefix(rec, MiscRecordHeader);
  switch (MiscBodyKind(MiscRecordHeader.type)) {
    case kMiscMarriage: EncodeMarriage(rec, Marriage); break;
    case kMiscPlaces: EncodePlaceNames(rec, ShortPlaces); break;
    case kMiscNote: EncodeNote(rec, NoteRec); break;
    case kMiscEvent: EncodeEvent(rec, EventRec); break;
    case kMiscLongPlace: EncodeLongPlace(rec, LongPlace); break;
    case kMiscEducation: EncodeOtherHeader(rec, MiscHeader); EncodeEducation(rec, MiscBody); break;
    case kMiscWork: EncodeOtherHeader(rec, MiscHeader); EncodeWork(rec, OccupationTitle); break;
    case kMiscMilitary: EncodeOtherHeader(rec, MiscHeader); EncodeMilitary(rec, MiscBody2); break;
    case kMiscMedical: EncodeOtherHeader(rec, MiscHeader); EncodeMedical(rec, MiscBody3); break;
    default: EncodeOtherHeader(rec, MiscHeader); break;
  }
  return rec;
}

bool CreatableMiscType(uint8_t type) {
  return (type >= kMiscMarriage && type <= kMiscMedical) || type == kMiscLongPlace;
}

// Takes a free record for a new address or misc-info record: the free-chain head when the
// chain holds one that really is free, otherwise a new record at the end. Returns the record
// number (0 when the file is full) and updates `header` (not yet written).
int32_t TakeFreeRecord(DataFileHeader& header, int channel, int size, int nextOffset) {
  if (FromStoredRecord(header.freeCount) > 0 && header.freeHead != 0) {
    int32_t head = FromStoredRecord(header.freeHead);
    if (InRange(head, header.recordCount)) {
      std::string old = GetBytes(channel, Position(head, size), nextOffset + 2);
      // The status or type byte of a free record is 255; anything else is a damaged chain,
      // and a record in use is never handed out again.
      if (GetByte(old, 1) == kMiscFree) {
        header.freeHead = GetInt16(old, nextOffset + 1);
        header.freeCount = ToRecordNumber(FromStoredRecord(header.freeCount) - 1, 1);
        return head;
      }
    }
  }
  int32_t m = FromStoredRecord(header.recordCount) + 1;
  int16_t s = ToRecordNumber(m, 1);
  if (s == 0) return 0;
  header.recordCount = s;
  return m;
}

void PutOnFreeChain(DataFileHeader& header, int16_t n) {
  header.freeHead = n;
  header.freeCount = ToRecordNumber(FromStoredRecord(header.freeCount) + 1, 1);
}

}  // namespace


void ReadPerson(int16_t n) {
  StatusFlag = kFalse;
  if (!RunState.familyFilesOpen) return;
  int32_t m = FromStoredRecord(n);
  if (!InRange(m, NameHeaderBuffer.recordCount)) return OutOfRange("XXXXM050", m);
  try {
    DecodeInto(ViewBytes(kNameChannel, Position(m, kPersonSize), kPersonSize), Person);
    CheckOwnNumber(Person.ownNumber, m, kNameChannel);
    StatusFlag = kTrue;
  } catch (const RunError& e) {
    FileError(e, kNameChannel);
  }
}

void WritePerson() {
  int32_t m = FromStoredRecord(Person.ownNumber);
  if (!InRange(m, NameHeaderBuffer.recordCount)) {
    SoundHook(0);
    StatusFlag = kFalse;
    return;
  }
  StatusFlag = kFalse;
  NameFileHeader header = NameHeaderBuffer;
  uint8_t flags = Person.flags;
  if (!(flags & 32) && !(flags & 64)) ++header.anyChanges;
  bool related = RecordWritten != 0;
  if (related) {
    flags |= 32;
  } else {
    if (!(flags & 64)) ++header.ownChanges;
    flags |= 64;
  }
  Person.flags = flags;
  try {
    std::string rec;
    EncodePerson(rec, Person);
    PutFamilyBytes(kNameChannel, Position(m, kPersonSize), rec);
    FilesChanged = kTrue;
    if (related) RecordWritten = kFalse;
    bool mark = !HeaderInUse(header.flags);
    if (mark) header.flags = static_cast<int16_t>(header.flags | kInUse);
    NameHeaderBuffer = header;
    if (mark) PutNameHeader(header);
    StatusFlag = kTrue;
  } catch (const RunError& e) {
    FileError(e, kNameChannel);
  }
}

void WritePersonAsItStands() {
  const int32_t m = FromStoredRecord(Person.ownNumber);
  StatusFlag = kFalse;
  if (!InRange(m, NameHeaderBuffer.recordCount)) return;
  try {
    std::string rec;
    EncodePerson(rec, Person);
    PutFamilyBytes(kNameChannel, Position(m, kPersonSize), rec);
    FilesChanged = kTrue;
    StatusFlag = kTrue;
  } catch (const RunError& e) {
    FileError(e, kNameChannel);
  }
}

void AppendPerson() {
  StatusFlag = kFalse;
  int32_t m = PersonCount() + 1;
  int16_t s = ToRecordNumber(m, 1);
  if (s <= 0) return;
  NameFileHeader header = NameHeaderBuffer;
  header.recordCount = s;
  header.flags = static_cast<int16_t>(header.flags | kInUse);
  try {
    std::string rec = NewPersonBytes(s);
    PutFamilyBytes(kNameChannel, Position(m, kPersonSize), rec);
    PutNameHeader(header);
    NameHeaderBuffer = header;
    Person = DecodePerson(rec);
    // The in-use mark is on disk now: closing must clear it.
    FilesChanged = kTrue;
    StatusFlag = kTrue;
  } catch (const RunError& e) {
    FileError(e, kNameChannel);
  }
}

void ReadAddress(int16_t n) {
  StatusFlag = kFalse;
  if (!RunState.familyFilesOpen) return;
  AddressFormat = static_cast<int16_t>(AddressFileHeader.flags & 255);
  int size = AddressRecordSize();
  try {
    std::string created;
    std::string_view rec;
    int32_t m = 0;
    if (n != 0) {
      m = FromStoredRecord(n);
      if (!InRange(m, AddressFileHeader.recordCount)) return OutOfRange("XXXXM052", m);
      rec = ViewBytes(kAddressChannel, Position(m, size), size);
    } else {
      // A failed allocation leaves no record number behind, so a write that follows fails
      // instead of overwriting the address read last.
      AddressIndex.ownNumber = 0;
      DataFileHeader header = AddressFileHeader;
      m = TakeFreeRecord(header, kAddressChannel, size, 6);
      if (m == 0) return;
      SetToday(header);
      header.flags = static_cast<int16_t>(AddressFormat + kInUse);
      created = NewAddressBytes(AddressFormat, ToRecordNumber(m, 1));
      rec = created;
      PutFamilyBytes(kAddressChannel, Position(m, size), rec);
      PutDataHeader(kAddressChannel, header);
      AddressFileHeader = header;
      FilesChanged = kTrue;
    }
    DecodeInto(rec, AddressIndex);
    if (AddressFormat != 0) DecodeInto(rec, AddressLong);
    else DecodeInto(rec, AddressShort);
    CheckOwnNumber(AddressIndex.ownNumber, m, kAddressChannel);
    StatusFlag = kTrue;
  } catch (const RunError& e) {
    FileError(e, kAddressChannel);
  }
}

void WriteAddress() {
  int32_t m = FromStoredRecord(AddressIndex.ownNumber);
  AddressFormat = static_cast<int16_t>(AddressFileHeader.flags & 255);
  // Only the two known forms have a body to write; anything else would write half a record.
  if (!InRange(m, AddressFileHeader.recordCount) || AddressFormat > 1) {
    SoundHook(0);
    StatusFlag = kFalse;
    return;
  }
  StatusFlag = kFalse;
  try {
    std::string rec;
    EncodeAddressPrefix(rec, AddressIndex);
    if (AddressFormat == 0) EncodeShortAddress(rec, AddressShort);
    else EncodeLongAddress(rec, AddressLong);
    PutFamilyBytes(kAddressChannel, Position(m, AddressRecordSize()), rec);
    FilesChanged = kTrue;
    RecordWritten = kTrue;
    if (!HeaderInUse(AddressFileHeader.flags)) {
      AddressFileHeader.flags = static_cast<int16_t>(AddressFormat + kInUse);
      PutDataHeader(kAddressChannel, AddressFileHeader);
    }
    StatusFlag = kTrue;
  } catch (const RunError& e) {
    FileError(e, kAddressChannel);
  }
}

void DeleteAddress(int16_t n) {
  int32_t m = FromStoredRecord(n);
  if (!InRange(m, AddressFileHeader.recordCount)) {
    StatusFlag = kFalse;
    return;
  }
  AddressFormat = static_cast<int16_t>(AddressFileHeader.flags & 255);
  int64_t pos = Position(m, AddressRecordSize());
  try {
    AddressIndex = DecodeAddressPrefix(GetBytes(kAddressChannel, pos, kAddressPrefixSize));
    if (AddressIndex.status == kMiscFree) return;
    StatusFlag = kFalse;
    AddressIndex.status = kMiscFree;
    AddressIndex.next = AddressFileHeader.freeHead;
    std::string rec;
    EncodeAddressPrefix(rec, AddressIndex);
    PutFamilyBytes(kAddressChannel, pos, rec);
    FilesChanged = kTrue;
    RecordWritten = kTrue;
    PutOnFreeChain(AddressFileHeader, n);
    if (!HeaderInUse(AddressFileHeader.flags)) {
      AddressFileHeader.flags = static_cast<int16_t>(AddressFormat + kInUse);
      PutDataHeader(kAddressChannel, AddressFileHeader);
    }
    StatusFlag = kTrue;
  } catch (const RunError& e) {
    FileError(e, kAddressChannel);
  }
}

namespace {

// Takes the bytes of misc-info record `m` into the buffers of its type and checks its own number.
void TakeMiscRecord(std::string_view rec, int32_t m) {
  const bool known = DecodeMiscRecord(rec);
  CheckOwnNumber(MiscRecordHeader.ownNumber, m, kMiscChannel);
  if (known) StatusFlag = kTrue;
}

// ReadMiscRecord(0): a new record of the type preset in MiscRecordHeader, on a free record or
// at the end of the file.
void CreateMiscRecord() {
  uint8_t type = MiscRecordHeader.type;
  // A failed allocation leaves no record number behind (see ReadAddress).
  MiscRecordHeader.ownNumber = 0;
  if (!CreatableMiscType(type)) {
    SetMessageVariable(std::to_string(type));
    return;
  }
  try {
    DataFileHeader header = MiscFileHeader;
    int32_t m = TakeFreeRecord(header, kMiscChannel, kMiscSize, 6);
    if (m == 0) return;
    header.flags = static_cast<int16_t>(header.flags | kInUse);
    std::string created = NewMiscBytes(type, ToRecordNumber(m, 1));
    PutFamilyBytes(kMiscChannel, Position(m, kMiscSize), created);
    PutDataHeader(kMiscChannel, header);
    MiscFileHeader = header;
    FilesChanged = kTrue;
    TakeMiscRecord(created, m);
  } catch (const RunError& e) {
    FileError(e, kMiscChannel);
  }
}

}  // namespace

void ReadMiscRecord(int16_t n) {
  StatusFlag = kFalse;
  if (!RunState.familyFilesOpen) return;
  if (n == 0) return CreateMiscRecord();
  try {
    const int32_t m = FromStoredRecord(n);
    if (!InRange(m, MiscFileHeader.recordCount)) return OutOfRange("XXXXM054", m);
    TakeMiscRecord(ViewBytes(kMiscChannel, Position(m, kMiscSize), kMiscSize), m);
  } catch (const RunError& e) {
    FileError(e, kMiscChannel);
  }
}

void WriteMiscRecord() {
  StatusFlag = kFalse;
  int32_t m = FromStoredRecord(MiscRecordHeader.ownNumber);
  if (!InRange(m, MiscFileHeader.recordCount)) {
    SoundHook(0);
    return;
  }
  try {
    PutFamilyBytes(kMiscChannel, Position(m, kMiscSize), EncodeMiscRecord());
    if (MiscBodyKind(MiscRecordHeader.type) == 0) {
      SoundHook(0);
      return;
    }
    FilesChanged = kTrue;
    RecordWritten = kTrue;
    if (!HeaderInUse(MiscFileHeader.flags)) {
      MiscFileHeader.flags = static_cast<int16_t>(MiscFileHeader.flags | kInUse);
      PutDataHeader(kMiscChannel, MiscFileHeader);
    }
    StatusFlag = kTrue;
  } catch (const RunError& e) {
    FileError(e, kMiscChannel);
  }
}

void DeleteMiscRecord(int16_t n) {
  int32_t m = FromStoredRecord(n);
  if (!InRange(m, MiscFileHeader.recordCount)) {
    StatusFlag = kFalse;
    return;
  }
  int64_t pos = Position(m, kMiscSize);
  try {
    std::string rec = GetBytes(kMiscChannel, pos, kMiscPrefixSize + kMiscHeaderSize);
    MiscRecordHeader = DecodeMiscPrefix(rec);
    if (MiscRecordHeader.type == kMiscFree) return;
    StatusFlag = kFalse;
    MiscRecordHeader.type = kMiscFree;
    MiscHeader = DecodeOtherHeader(rec);
    MiscHeader.next = MiscFileHeader.freeHead;
    // Only the type and the next-free link change; the rest of the old body stays on disk.
    EncodeMiscPrefix(rec, MiscRecordHeader);
    EncodeOtherHeader(rec, MiscHeader);
    PutFamilyBytes(kMiscChannel, pos, rec);
    FilesChanged = kTrue;
    RecordWritten = kTrue;
    PutOnFreeChain(MiscFileHeader, n);
    if (!HeaderInUse(MiscFileHeader.flags)) {
      MiscFileHeader.flags = static_cast<int16_t>(MiscFileHeader.flags | kInUse);
      PutDataHeader(kMiscChannel, MiscFileHeader);
    }
    StatusFlag = kTrue;
  } catch (const RunError& e) {
    FileError(e, kMiscChannel);
  }
}

namespace {

// The records others link to are written first: the misc-info and address files, then the name
// file.
constexpr int kBatchChannels[] = {kMiscChannel, kAddressChannel, kNameChannel};

// The headers as the files hold them: after a failed commit the records counted in memory
// since the last commit point are not all on disk, and the headers written later (the closing
// stamps) must not count them.
void RereadHeaders() {
  try {
    if (ChannelIsOpen(kNameChannel)) DecodeInto(ViewBytes(kNameChannel, 1, kPersonSize), NameHeaderBuffer);
    if (ChannelIsOpen(kAddressChannel))
      DecodeInto(ViewBytes(kAddressChannel, 1, kDataHeaderSize), AddressFileHeader);
    if (ChannelIsOpen(kMiscChannel)) DecodeInto(ViewBytes(kMiscChannel, 1, kDataHeaderSize), MiscFileHeader);
  } catch (const RunError&) {
  }
}

// Puts back the bytes the batch replaced since its last commit point, the latest write first,
// and writes them to the files. They lie inside the files as they were, so a full disk takes
// them; a write that fails all the same leaves that part as it is.
void RestoreCommitPoint() {
  for (auto it = commitPoint.replaced.rbegin(); it != commitPoint.replaced.rend(); ++it) {
    try {
      PutBytes(it->channel, it->position, it->bytes);
    } catch (const RunError&) {
    }
  }
  commitPoint.replaced.clear();
  for (int channel : kBatchChannels) {
    try {
      if (ChannelInBatch(channel)) CommitBatch(channel);
    } catch (const RunError&) {
    }
  }
}

// Runs `commit` on each family channel; the first failure is shown and fails the call, and the
// files are put back as the last commit point left them.
void CommitChannels(void (*commit)(int)) {
  StatusFlag = kTrue;
  for (int channel : kBatchChannels) {
    try {
      if (ChannelIsOpen(channel)) commit(channel);
    } catch (const RunError& e) {
      if (StatusFlag) FileError(e, channel);
    }
  }
  if (StatusFlag) {
    MarkCommitPoint();
    return;
  }
  RestoreCommitPoint();
  RereadHeaders();
}

}  // namespace

void BeginFamilyBatch() {
  for (int channel : kBatchChannels)
    if (ChannelIsOpen(channel) && ChannelModeOf(channel) == ChannelMode::Binary) BeginBatch(channel);
  MarkCommitPoint();
}

void CommitFamilyBatch() {
  // Long runs name a commit point after every person; with no batch open there is nothing to
  // write, and the call only succeeds.
  bool inBatch = false;
  for (int channel : kBatchChannels) inBatch = inBatch || ChannelInBatch(channel);
  if (!inBatch) {
    StatusFlag = kTrue;
    return;
  }
  CommitChannels([](int channel) {
    if (ChannelInBatch(channel)) CommitBatch(channel);
  });
}

void EndFamilyBatch() {
  CommitChannels(EndBatch);
  commitPoint = CommitPoint{};
}

void DropFamilyBatch() {
  for (int channel : kBatchChannels) DropBatch(channel);
  RestoreCommitPoint();
  RereadHeaders();
}

void CheckPersonNumber(int32_t n) {
  if (n <= PersonCount()) {
    StatusFlag = kTrue;
  } else {
    SoundHook(0);
    StatusFlag = kFalse;
  }
}

void ResetRecordAccess() {
  commitPoint = CommitPoint{};
  NameHeaderBuffer = NameFileHeader{};
  AddressFileHeader = DataFileHeader{};
  MiscFileHeader = DataFileHeader{};
  MiscFileHeader.signature = 'M';
  AddressFormat = 0;
  StoredOwnNumber = 0;
  QuietOwnNumbers = 0;
  Person = PersonRecord{};
  PersonCopy = PersonRecord{};
  AddressIndex = AddressPrefix{};
  AddressShort = ShortAddress{};
  AddressLong = LongAddress{};
  MiscRecordHeader = MiscPrefix{};
  Marriage = MarriageRecord{};
  ShortPlaces = PlaceNamesRecord{};
  NoteRec = NoteRecord{};
  EventRec = EventRecord{};
  LongPlace = LongPlaceRecord{};
  MiscHeader = OtherRecordHeader{};
  MiscBody = EducationDetail{};
  OccupationTitle = WorkDetail{};
  MiscBody2 = MilitaryDetail{};
  MiscBody3 = MedicalDetail{};
  BirthPlace = DeathPlace = MarriagePlace = EndPlace = std::string(41, ' ');
  FilesChanged = 0;
  RecordWritten = 0;
}

}  // namespace zodada
