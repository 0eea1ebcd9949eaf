#include "core/relationship_work_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/binary_fields.h"
#include "common/record_layout.h"
#include "common/channels.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/record_access.h"
#include "common/run_error.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "platform/clock.h"

namespace zodada {

RelWorkHeader WorkHeader;
AncestorRecord WorkAncestorRec;
GenerationRecord WorkGenRec;
DescendantRecord WorkRec;
GenerationRecord WorkPtrRec;
std::vector<int16_t> GenChildNumbers;
std::vector<int16_t> GenFirstRecords;
std::vector<int32_t> LineagePositions;

// Record layouts, each field once at its offset from 0.
namespace {

template <class F, class H>
void HeaderLayout(F& f, H& h) {
  f.Byte(0, h.signature);
  f.Byte(1, h.kind);
  f.Byte(2, h.state);
  f.Byte(3, h.options);
  StampLayout(f, h.stamp, 4);
  f.Int(10, h.createdYear);
  f.Int(12, h.createdMonthDay);
  f.Int(14, h.ancestorMaxGL);
  f.Int(16, h.descendantMaxGL);
  f.Byte(18, h.highestGeneration);
  f.Byte(19, h.greatestDepth);
  f.Byte(20, h.reserved);
  f.Byte(21, h.lowestBelowBase);
  f.Long(22, h.ancestors);
  f.Long(26, h.persons);
  f.Long(30, h.records);
}

template <class F, class R>
void AncestorLayout(F& f, R& r) {
  f.Long(0, r.sequence);
  f.Double(4, r.ahnentafel);
  f.Int(12, r.person);
  f.Int(14, r.flags);
  f.Long(16, r.tree);
  f.Long(20, r.firstParent);
  f.Long(24, r.child);
  f.Long(28, r.previousSame);
  f.Long(32, r.nextSame);
}

template <class F, class R>
void GenerationLayout(F& f, R& r) {
  f.Long(0, r.first);
  f.Int(4, r.generation);
  f.Int(6, r.depth);
  f.Long(8, r.previous);
  f.Long(12, r.next);
  f.Int(16, r.expanded);
  f.Int(18, r.count);
}

template <class F, class R>
void DescendantLayout(F& f, R& r) {
  f.Long(0, r.generationRecord);
  f.Long(4, r.parent);
  f.Long(8, r.nextSameDepth);
  f.Int(12, r.person);
  f.Int(14, r.linkCode);
  f.Long(16, r.nextSamePerson);
  f.Long(20, r.firstChild);
  f.Byte(24, r.sequence);
  f.Byte(25, r.children);
}

}  // namespace

#define ZODADA_CODEC(Record, Layout, Size)                                              \
  std::string Encode##Record(const Record& r) {                                        \
    return EncodeWith(r, Size, [](FieldWriter& f, const Record& x) { Layout(f, x); }); \
  }                                                                                     \
  Record Decode##Record(std::string_view b) {                                           \
    return DecodeWith<Record>(b, [](FieldReader& f, Record& x) { Layout(f, x); });      \
  }
ZODADA_CODEC(RelWorkHeader, HeaderLayout, kRelWorkHeaderSize)
ZODADA_CODEC(AncestorRecord, AncestorLayout, kAncestorRecordSize)
ZODADA_CODEC(GenerationRecord, GenerationLayout, kGenerationRecordSize)
ZODADA_CODEC(DescendantRecord, DescendantLayout, kDescendantRecordSize)
#undef ZODADA_CODEC

namespace {

// A walk that reached its end keeps answering 0 until the next "BASE".
bool walkEnded = false;
// Records returned since "BASE": a walk of a sound file returns each record once, so more
// steps than the file has records means its links loop.
int64_t walkSteps = 0;

void CountStep() {
  if (++walkSteps > ChannelLength(kWorkChannel) / kGenerationRecordSize + 1)
    throw RunError(kErrBadRecordNumber, "relationship work file links loop");
}

// Positions are worked out in 64 bits from the links a damaged file may hold; one that is not
// inside the file is damage: a record must lie wholly inside it. The bytes are decoded at once,
// before the next read of the file.
std::string_view ReadAt(int64_t offset, int size) {
  if (offset <= 0 || offset + size > ChannelLength(kWorkChannel))
    throw RunError(kErrInputPastEnd, ChannelPath(kWorkChannel));
  return ViewBytes(kWorkChannel, offset + 1, size);
}
// An Ahnentafel number is a finite whole number of at least 1: the reports print it and take
// generations and positions from it.
AncestorRecord ReadAncestor(int64_t offset) {
  AncestorRecord r = DecodeAncestorRecord(ReadAt(offset, kAncestorRecordSize));
  if (!std::isfinite(r.ahnentafel) || r.ahnentafel < 1 || r.ahnentafel != std::floor(r.ahnentafel))
    throw RunError(kErrBadRecordNumber, "relationship work file Ahnentafel number");
  return r;
}
// A generation record's generation, taken without its sign (the depths of a descendant tree
// keep it negated), is at most the header's highest generation: callers size and index their
// tables of generations by it. -32768, which has no positive twin, is above it too.
GenerationRecord ReadGeneration(int64_t offset) {
  GenerationRecord r = DecodeGenerationRecord(ReadAt(offset, kGenerationRecordSize));
  if (std::abs(int32_t{r.generation}) > WorkHeader.highestGeneration)
    throw RunError(kErrBadRecordNumber, "relationship work file generation");
  return r;
}
DescendantRecord ReadDescendant(int64_t offset) { return DecodeDescendantRecord(ReadAt(offset, kDescendantRecordSize)); }

// A position inside the file as the 32-bit offset the records and callers keep.
int32_t Offset(int64_t position) {
  if (position <= 0 || position > ChannelLength(kWorkChannel))
    throw RunError(kErrInputPastEnd, ChannelPath(kWorkChannel));
  return static_cast<int32_t>(position);
}

bool HasDescendants() { return WorkHeader.greatestDepth > 0; }

void ClearLineage() {
  size_t n = static_cast<size_t>(WorkHeader.greatestDepth) + 2;
  GenChildNumbers.assign(n, 0);
  GenFirstRecords.assign(n, 0);
  LineagePositions.assign(n, 0);
}

// A depth of the current tree, kept inside the lineage arrays whatever a damaged file says.
size_t Depth(int d) {
  if (d < 0 || static_cast<size_t>(d) >= GenChildNumbers.size())
    throw RunError(kErrSubscript, "relationship work file depth");
  return static_cast<size_t>(d);
}

int16_t ChildNumber(const DescendantRecord& r) {
  return static_cast<int16_t>((r.sequence & 0xFF) + 256 * r.linkCode);
}

// Fills WorkRec and WorkPtrRec from the current ancestor in a file without descendant records.
void AncestorAsWorkRecord() {
  WorkRec = DescendantRecord{};
  WorkRec.person = WorkAncestorRec.person;
  WorkRec.nextSamePerson = WorkAncestorRec.nextSame;
  WorkRec.linkCode = static_cast<int16_t>(WorkAncestorRec.flags & 15);
  WorkPtrRec = GenerationRecord{};
  WorkPtrRec.generation = static_cast<int16_t>(-WorkGenRec.generation);
  WorkPtrRec.depth = 0;
}

// The next ancestor record of the walk; its returned count lives in WorkGenRec.previous.
int16_t NextAncestor(int32_t& position) {
  ClearLineage();
  int32_t offset;
  int16_t result;
  if (WorkGenRec.previous < WorkGenRec.count) {
    offset = Offset(WorkGenRec.first + int64_t{kAncestorRecordSize} * WorkGenRec.previous);
    ++WorkGenRec.previous;
    result = 2;
  } else {
    if (WorkGenRec.next == 0) {
      walkEnded = true;
      position = 0;
      return 0;
    }
    WorkGenRec = ReadGeneration(WorkGenRec.next);
    WorkGenRec.previous = 1;
    offset = WorkGenRec.first;
    result = 1;
  }
  WorkAncestorRec = ReadAncestor(offset);
  if (!HasDescendants()) {
    AncestorAsWorkRecord();
    position = offset;
    return result;
  }
  WorkPtrRec = ReadGeneration(WorkAncestorRec.tree);
  position = Offset(int64_t{WorkAncestorRec.tree} + kGenerationRecordSize);
  WorkRec = ReadDescendant(position);
  GenFirstRecords[0] = WorkRec.children;
  return result;
}

// Makes the lineage arrays describe the line from the tree's root to WorkRec at depth d.
void UpdateLineage(int d) {
  if (LineagePositions[Depth(d)] == WorkRec.parent) return;
  DescendantRecord line = WorkRec;
  for (int k = d; k >= 1 && LineagePositions[Depth(k)] != line.parent; --k) {
    LineagePositions[Depth(k)] = line.parent;
    line = ReadDescendant(line.parent);
    GenChildNumbers[Depth(k - 1)] = ChildNumber(line);
    GenFirstRecords[Depth(k - 1)] = line.children;
  }
}

// Takes `offset` as the current record at the depth of WorkPtrRec (depth-by-depth step 2).
int16_t TakeAtDepth(int32_t offset, int32_t& position) {
  WorkRec = ReadDescendant(offset);
  position = offset;
  size_t d = Depth(WorkPtrRec.depth);
  int16_t result = GenChildNumbers[d] != 0 ? 4 : 3;
  GenChildNumbers[d] = ChildNumber(WorkRec);
  GenFirstRecords[d] = WorkRec.children;
  if (WorkRec.sequence <= 1) UpdateLineage(WorkPtrRec.depth);
  return result;
}

int16_t NextByDepth(int32_t& position) {
  if (WorkRec.nextSameDepth != 0) return TakeAtDepth(WorkRec.nextSameDepth, position);
  if (WorkPtrRec.next == 0) return NextAncestor(position);
  int32_t generation = WorkPtrRec.next;
  WorkPtrRec = ReadGeneration(generation);
  return TakeAtDepth(Offset(int64_t{generation} + kGenerationRecordSize), position);
}

int16_t NextDepthFirst(int32_t& position) {
  if (WorkRec.person > 0 && WorkRec.firstChild != 0) {
    position = WorkRec.firstChild;
    WorkPtrRec = ReadGeneration(WorkPtrRec.next);
    WorkRec = ReadDescendant(position);
    size_t d = Depth(WorkPtrRec.depth);
    int16_t result = GenChildNumbers[d] == 0 ? 3 : 4;
    GenChildNumbers[d] = ChildNumber(WorkRec);
    GenFirstRecords[d] = WorkRec.children;
    UpdateLineage(WorkPtrRec.depth);
    return result;
  }
  // Go up while the current record is the last child of its parent.
  int d = WorkPtrRec.depth;
  while (d > 0 && (GenChildNumbers[Depth(d)] & 0xFF) >= GenFirstRecords[Depth(d - 1)]) {
    GenChildNumbers[Depth(d)] = 0;
    GenFirstRecords[Depth(d)] = 0;
    LineagePositions[Depth(d)] = 0;
    WorkRec = ReadDescendant(WorkRec.parent);
    WorkPtrRec = ReadGeneration(WorkRec.generationRecord);
    if (WorkPtrRec.depth >= d) throw RunError(kErrBadRecordNumber, "relationship work file parent");
    d = WorkPtrRec.depth;
  }
  if (d <= 0) return NextAncestor(position);
  return TakeAtDepth(WorkRec.nextSameDepth, position);
}

int16_t NextRecord(int32_t& position) {
  if (walkEnded) {
    position = 0;
    return 0;
  }
  CountStep();
  if (!HasDescendants()) return NextAncestor(position);
  return (WorkHeader.options & 1) ? NextByDepth(position) : NextDepthFirst(position);
}

// The generation record of an ancestor record at `offset` in a file without descendant records.
GenerationRecord AncestorGeneration(int32_t offset, const AncestorRecord& r) {
  if (offset == kBaseRecordOffset) return ReadGeneration(kBaseGenerationOffset);
  GenerationRecord before = ReadGeneration(int64_t{offset} - int64_t{kAncestorRecordSize} * r.sequence + 16);
  return ReadGeneration(before.next);
}

// A person number of a record, taken without its repeat sign, must name a person of the family:
// callers size and index their tables by it.
bool PersonOfFamily(int16_t stored) { return std::abs(int32_t{stored}) <= PersonCount(); }

void CheckWorkPersons() {
  if (!PersonOfFamily(WorkRec.person) || !PersonOfFamily(WorkAncestorRec.person))
    throw RunError(kErrBadRecordNumber, "relationship work file person");
}

void LoadWorkPerson() {
  int16_t n = static_cast<int16_t>(std::abs(WorkRec.person));
  if (RunState.familyFilesOpen != 0 && n > 0 && Person.ownNumber != n) {
    int16_t status = StatusFlag;
    ReadPerson(n);
    StatusFlag = status;
  }
}


}  // namespace

int RelationshipWorkSlot(int16_t workType) {
  int type = workType;
  if (type == 0) type = (WorkHeader.highestGeneration > 0 ? 1 : 0) + (WorkHeader.greatestDepth > 0 ? 2 : 0);
  if (type < 1 || type > 3) type = 3;
  return 4 + type;
}

std::string RelationshipWorkFilePath(int16_t workType) {
  return WorkPath + RTrim(FileNames[RelationshipWorkSlot(workType)]);
}

void OpenRelationshipWorkFile(const std::string& modeWord, int16_t workType) {
  StatusFlag = kFalse;
  const bool quiet = !modeWord.empty() && modeWord.back() == 'Q';
  const std::string mode = quiet ? modeWord.substr(0, modeWord.size() - 1) : modeWord;
  const std::string path = RelationshipWorkFilePath(workType);
  SetMessageFileName(path);
  try {
    CloseChannel(kWorkChannel);
    const int missing = OpenForInputError(path);
    const bool exists = missing == 0;
    if (mode == "NEW") {
      if (exists && !quiet) {
        ShowMessage("XXXXM002");
        if (YesNoLetters.size() < 2 || AnswerText != YesNoLetters[1]) return;
      }
      if (exists) std::remove(path.c_str());
      OpenChannel(kWorkChannel, path, ChannelMode::Binary);
      DateTime now = Now();
      WorkHeader.signature = 'W';
      WorkHeader.kind = 3;
      WorkHeader.state = 255;
      WorkHeader.stamp = NameHeaderBuffer.stamp;
      WorkHeader.createdYear = static_cast<int16_t>(now.year);
      WorkHeader.createdMonthDay = static_cast<int16_t>(now.month * 100 + now.day);
      PutBytes(kWorkChannel, 1, EncodeRelWorkHeader(WorkHeader));
      StatusFlag = kTrue;
      return;
    }
    if (!exists) {
      if (!quiet) ShowErrorMessage("XXXXM030", missing, 0);
      return;
    }
    if (mode != "READ" && mode != "WRITE") return;
    OpenChannel(kWorkChannel, path, mode == "READ" ? ChannelMode::BinaryRead : ChannelMode::Binary);
    SetMessageVariable(".WRK");
    WorkHeader = DecodeRelWorkHeader(GetBytes(kWorkChannel, 1, kRelWorkHeaderSize));
    if (WorkHeader.signature != 'W' || WorkHeader.kind != 3 || WorkHeader.state != 3 ||
        ChannelLength(kWorkChannel) < kBaseGenerationOffset + kGenerationRecordSize) {
      if (!quiet) ShowMessage("XXXXM033");
      return;
    }
    if (!(WorkHeader.stamp == NameHeaderBuffer.stamp)) {
      if (!quiet) ShowMessage("XXXXM034");
      return;
    }
    try {
      WorkAncestorRec = ReadAncestor(kBaseRecordOffset);
    } catch (const RunError& e) {
      ShowWorkRecordError(e.number());
      return;
    }
    if (!PersonOfFamily(WorkAncestorRec.person)) {
      if (!quiet) ShowMessage("XXXXM033");
      return;
    }
    BaseId = WorkAncestorRec.person;
    walkEnded = false;
    StatusFlag = kTrue;
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM030", e.number(), 0);
    StatusFlag = kFalse;
  }
}

void ShowWorkRecordError(int number) {
  // The file named is the work file, whatever file a report opened since.
  if (ChannelIsOpen(kWorkChannel)) SetMessageFileName(ChannelPath(kWorkChannel));
  ShowErrorMessage("XXXXM031", number, 0);
}

void OpenRelationshipWorkFileToRead(int16_t workType) {
  StatusFlag = kFalse;
  if (!FileToBeMade(RelationshipWorkFilePath(workType), "XXXXM131")) OpenRelationshipWorkFile("READ", workType);
}

void ReadRelationshipWorkRecord(const std::string& requestWord, int16_t& result, int32_t& position) {
  StatusFlag = kTrue;
  const std::string_view request = requestWord;
  const bool positioned = request == "RELREC" || request == "PTRREC";
  if (!positioned) position = 0;
  try {
    if (request == "BASE") {
      WorkGenRec = GenerationRecord{};
      WorkGenRec.next = kBaseGenerationOffset;
      walkEnded = false;
      walkSteps = 0;
      result = NextAncestor(position);
      if (result >= 1 && result <= 8) LoadWorkPerson();
    } else if (request == "NEXT" || request == "WRKREC") {
      result = NextRecord(position);
      if (request == "NEXT" && result >= 1 && result <= 8) LoadWorkPerson();
    } else if (positioned) {
      result = 0;
      if (HasDescendants()) {
        WorkRec = ReadDescendant(position);
        if (request == "RELREC") {
          WorkPtrRec = ReadGeneration(WorkRec.generationRecord);
          WorkAncestorRec = ReadAncestor(WorkPtrRec.first);
        }
      } else {
        WorkAncestorRec = ReadAncestor(position);
        WorkGenRec = AncestorGeneration(position, WorkAncestorRec);
        AncestorAsWorkRecord();
      }
    } else {
      result = 9;
      StatusFlag = kFalse;
      return;
    }
    CheckWorkPersons();
  } catch (const RunError& e) {
    ShowWorkRecordError(e.number());
    result = 9;
    StatusFlag = kFalse;
  }
}

bool WorkHeaderCountsFit(int64_t length) {
  auto fits = [&](int32_t count, int size) { return count >= 0 && count <= length / size; };
  // Every person counted has a record of its own, at least a descendant record long.
  return fits(WorkHeader.ancestors, kAncestorRecordSize) && fits(WorkHeader.persons, kDescendantRecordSize) &&
         fits(WorkHeader.records, kGenerationRecordSize);
}

void ResetRelationshipWorkFile() {
  WorkHeader = RelWorkHeader{};
  WorkAncestorRec = AncestorRecord{};
  WorkGenRec = GenerationRecord{};
  WorkRec = DescendantRecord{};
  WorkPtrRec = GenerationRecord{};
  GenChildNumbers.clear();
  GenFirstRecords.clear();
  LineagePositions.clear();
  walkEnded = false;
  walkSteps = 0;
}

}  // namespace zodada
