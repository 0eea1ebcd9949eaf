/*
 * Converts the work file's records to and from fixed byte layouts, creates or opens the file, and
 * walks it one record at a time. After a successful open the caller asks
 * ReadRelationshipWorkRecord for BASE, then for NEXT or WRKREC until the result is 0. The walk
 * follows the ancestor generations and, when the header shows a depth above 0, goes through each
 * ancestor's descendant tree before the next ancestor. Its place lives in the global Work records,
 * the lineage arrays and two file-local variables, so only one walk can run at a time.
 */
#include "selection/relationship_work_file.h"

#include <cstdio>
#include <cstdlib>

#include "core/binary_fields.h"
#include "core/channels.h"
#include "core/family_setups.h"
#include "core/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/record_access.h"
#include "core/run_error.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "platform/clock.h"

namespace zodada {

RelWorkHeader WorkHeader;
AncestorRecord WorkAncestorRec;
// During a walk the field `previous` is no longer a link here: NextAncestor counts in it how many
// ancestors of the generation it has returned.
GenerationRecord WorkGenRec;
DescendantRecord WorkRec;
GenerationRecord WorkPtrRec;
// The three arrays are indexed by depth in the current tree, 0 being its root. This one holds the
// packed ChildNumber of the line's record at that depth; 0 means none has been taken there yet.
std::vector<int16_t> GenChildNumbers;
// Holds child counts, not record offsets: entry d is the number of children of the line's record
// at depth d, which tells the walk when a family is finished.
std::vector<int16_t> GenFirstRecords;
// Entry d is the file offset of the parent of the line's record at depth d. Entry 0 stays 0.
std::vector<int32_t> LineagePositions;

// Record layouts: offsets from 0, so byte positions are offset + 1.
std::string EncodeRelWorkHeader(const RelWorkHeader& h) {
  // The fields fill bytes 1 to 34 without gaps. A changed position must be changed in
  // DecodeRelWorkHeader too, and files already written would then be misread.
  std::string b(kRelWorkHeaderSize, '\0');
  PutByte(b, 1, h.signature);
  PutByte(b, 2, h.kind);
  PutByte(b, 3, h.state);
  PutByte(b, 4, h.options);
  PutInt16(b, 5, h.stamp.year);
  PutInt16(b, 7, h.stamp.monthDay);
  PutInt16(b, 9, h.stamp.time);
  PutInt16(b, 11, h.createdYear);
  PutInt16(b, 13, h.createdMonthDay);
  PutInt16(b, 15, h.ancestorMaxGL);
  PutInt16(b, 17, h.descendantMaxGL);
  PutByte(b, 19, h.highestGeneration);
  PutByte(b, 20, h.greatestDepth);
  PutByte(b, 21, h.reserved);
  PutByte(b, 22, h.lowestBelowBase);
  PutInt32(b, 23, h.ancestors);
  PutInt32(b, 27, h.persons);
  PutInt32(b, 31, h.records);
  return b;
}

RelWorkHeader DecodeRelWorkHeader(const std::string& b) {
  RelWorkHeader h;
  h.signature = GetByte(b, 1);
  h.kind = GetByte(b, 2);
  h.state = GetByte(b, 3);
  h.options = GetByte(b, 4);
  h.stamp = {GetInt16(b, 5), GetInt16(b, 7), GetInt16(b, 9)};
  h.createdYear = GetInt16(b, 11);
  h.createdMonthDay = GetInt16(b, 13);
  h.ancestorMaxGL = GetInt16(b, 15);
  h.descendantMaxGL = GetInt16(b, 17);
  h.highestGeneration = GetByte(b, 19);
  h.greatestDepth = GetByte(b, 20);
  h.reserved = GetByte(b, 21);
  h.lowestBelowBase = GetByte(b, 22);
  h.ancestors = GetInt32(b, 23);
  h.persons = GetInt32(b, 27);
  h.records = GetInt32(b, 31);
  return h;
}

std::string EncodeAncestorRecord(const AncestorRecord& r) {
  std::string b(kAncestorRecordSize, '\0');
  PutInt32(b, 1, r.sequence);
  // An Ahnentafel number doubles with each generation, so generation 31 starts at 2^31 and no
  // longer fits an int32. A double keeps whole numbers exact up to 2^53.
  PutDouble(b, 5, r.ahnentafel);
  PutInt16(b, 13, r.person);
  PutInt16(b, 15, r.flags);
  PutInt32(b, 17, r.tree);
  PutInt32(b, 21, r.firstParent);
  PutInt32(b, 25, r.child);
  PutInt32(b, 29, r.previousSame);
  PutInt32(b, 33, r.nextSame);
  return b;
}

AncestorRecord DecodeAncestorRecord(const std::string& b) {
  AncestorRecord r;
  r.sequence = GetInt32(b, 1);
  r.ahnentafel = GetDouble(b, 5);
  r.person = GetInt16(b, 13);
  r.flags = GetInt16(b, 15);
  r.tree = GetInt32(b, 17);
  r.firstParent = GetInt32(b, 21);
  r.child = GetInt32(b, 25);
  r.previousSame = GetInt32(b, 29);
  r.nextSame = GetInt32(b, 33);
  return r;
}

std::string EncodeGenerationRecord(const GenerationRecord& r) {
  std::string b(kGenerationRecordSize, '\0');
  PutInt32(b, 1, r.first);
  PutInt16(b, 5, r.generation);
  PutInt16(b, 7, r.depth);
  PutInt32(b, 9, r.previous);
  PutInt32(b, 13, r.next);
  PutInt16(b, 17, r.expanded);
  PutInt16(b, 19, r.count);
  return b;
}

GenerationRecord DecodeGenerationRecord(const std::string& b) {
  GenerationRecord r;
  r.first = GetInt32(b, 1);
  r.generation = GetInt16(b, 5);
  r.depth = GetInt16(b, 7);
  r.previous = GetInt32(b, 9);
  r.next = GetInt32(b, 13);
  r.expanded = GetInt16(b, 17);
  r.count = GetInt16(b, 19);
  return r;
}

std::string EncodeDescendantRecord(const DescendantRecord& r) {
  std::string b(kDescendantRecordSize, '\0');
  PutInt32(b, 1, r.generationRecord);
  PutInt32(b, 5, r.parent);
  PutInt32(b, 9, r.nextSameDepth);
  PutInt16(b, 13, r.person);
  PutInt16(b, 15, r.linkCode);
  PutInt32(b, 17, r.nextSamePerson);
  PutInt32(b, 21, r.firstChild);
  // Sequence and child count have one byte each, so neither can exceed 255 in the file.
  PutByte(b, 25, r.sequence);
  PutByte(b, 26, r.children);
  return b;
}

DescendantRecord DecodeDescendantRecord(const std::string& b) {
  DescendantRecord r;
  r.generationRecord = GetInt32(b, 1);
  r.parent = GetInt32(b, 5);
  r.nextSameDepth = GetInt32(b, 9);
  r.person = GetInt16(b, 13);
  r.linkCode = GetInt16(b, 15);
  r.nextSamePerson = GetInt32(b, 17);
  r.firstChild = GetInt32(b, 21);
  r.sequence = GetByte(b, 25);
  r.children = GetByte(b, 26);
  return r;
}

namespace {

// A walk that reached its end keeps answering 0 until the next "BASE".
bool walkEnded = false;
// Records returned since "BASE": a walk of a sound file returns each record once, so more
// steps than the file has records means its links loop.
int64_t walkSteps = 0;

void CountStep() {
  // Dividing by the generation record, the shortest layout, gives at least as many steps as the
  // file can hold records. With 20-byte records a file of 2000 bytes allows 101 steps, and the
  // next one throws. BASE sets the count back to 0.
  if (++walkSteps > ChannelLength(kWorkChannel) / kGenerationRecordSize + 1)
    throw RunError(kErrBadRecordNumber, "relationship work file links loop");
}

// Reads past the end of the file are damage: a record must lie wholly inside it.
std::string ReadAt(int32_t offset, int size) {
  // Offset 0 is the empty link, so following a link that was never set also ends here and does not
  // read the header as a record.
  if (offset <= 0 || offset + size > ChannelLength(kWorkChannel))
    throw RunError(kErrInputPastEnd, ChannelPath(kWorkChannel));
  // Offsets count from 0 but GetBytes counts from 1.
  return GetBytes(kWorkChannel, offset + 1, size);
}
AncestorRecord ReadAncestor(int32_t offset) { return DecodeAncestorRecord(ReadAt(offset, kAncestorRecordSize)); }
GenerationRecord ReadGeneration(int32_t offset) { return DecodeGenerationRecord(ReadAt(offset, kGenerationRecordSize)); }
DescendantRecord ReadDescendant(int32_t offset) { return DecodeDescendantRecord(ReadAt(offset, kDescendantRecordSize)); }

bool HasDescendants() { return WorkHeader.greatestDepth > 0; }

void ClearLineage() {
  // Two more than the greatest depth: the root needs entry 0, and one spare entry lies beyond the
  // deepest level.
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
  // The low byte is the place among the siblings, the high byte the link code: sequence 3 with
  // link code 1 gives 259. NextDepthFirst masks with 0xFF to get the 3 back.
  return static_cast<int16_t>((r.sequence & 0xFF) + 256 * r.linkCode);
}

// Fills WorkRec and WorkPtrRec from the current ancestor in a file without descendant records.
void AncestorAsWorkRecord() {
  // Callers can then read WorkRec and WorkPtrRec whether or not the file has trees: the ancestor
  // stands as its own root at depth 0, and its generation is stored negated, so ancestor
  // generation 2 appears as -2.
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
  // Ancestors of one generation lie side by side. With `previous` at 1 the next one is read one
  // record size after `first`. Result 2 means a further ancestor of the same generation, 1 the
  // first of a new one.
  if (WorkGenRec.previous < WorkGenRec.count) {
    offset = WorkGenRec.first + kAncestorRecordSize * WorkGenRec.previous;
    ++WorkGenRec.previous;
    result = 2;
  } else {
    if (WorkGenRec.next == 0) {
      walkEnded = true;
      position = 0;
      return 0;
    }
    WorkGenRec = ReadGeneration(WorkGenRec.next);
    // Replaces the link just read from the file with the count of returned records; without this
    // the test above would compare a file offset with `count`.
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
  // A tree begins with its generation record for depth 0, and the root's descendant record follows
  // directly after it.
  WorkPtrRec = ReadGeneration(WorkAncestorRec.tree);
  position = WorkAncestorRec.tree + kGenerationRecordSize;
  WorkRec = ReadDescendant(position);
  GenFirstRecords[0] = WorkRec.children;
  return result;
}

// Makes the lineage arrays describe the line from the tree's root to WorkRec at depth d.
void UpdateLineage(int d) {
  // An equal parent means a sibling of the last record on this line, so everything above is
  // already right.
  if (LineagePositions[Depth(d)] == WorkRec.parent) return;
  DescendantRecord line = WorkRec;
  // Climbs only until a level already has the right parent. For a record at depth 3 with a new
  // parent but the same grandparent, levels 3 and 2 are compared, one parent is read and the loop
  // stops.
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
  // Must be taken before the entry is overwritten: 0 there means the first record at this depth
  // (result 3), anything else a further one (4).
  int16_t result = GenChildNumbers[d] != 0 ? 4 : 3;
  GenChildNumbers[d] = ChildNumber(WorkRec);
  GenFirstRecords[d] = WorkRec.children;
  // Later siblings share the first one's parent, so the line above them can change only at a first
  // child.
  if (WorkRec.sequence <= 1) UpdateLineage(WorkPtrRec.depth);
  return result;
}

int16_t NextByDepth(int32_t& position) {
  // Tries three ways in turn: the next record of this depth, the first record of the next depth,
  // then the next ancestor's tree.
  if (WorkRec.nextSameDepth != 0) return TakeAtDepth(WorkRec.nextSameDepth, position);
  if (WorkPtrRec.next == 0) return NextAncestor(position);
  int32_t generation = WorkPtrRec.next;
  WorkPtrRec = ReadGeneration(generation);
  return TakeAtDepth(generation + kGenerationRecordSize, position);
}

int16_t NextDepthFirst(int32_t& position) {
  // A negative person number still names a person, since LoadWorkPerson drops the sign, but the
  // walk does not go down below such a record.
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
  // Child 3 of 3 is the last, so the walk climbs; child 2 of 3 stops the loop and its sibling is
  // taken. Each level left is cleared so that the next family there reports 3 for its first child.
  while (d > 0 && (GenChildNumbers[Depth(d)] & 0xFF) >= GenFirstRecords[Depth(d - 1)]) {
    GenChildNumbers[Depth(d)] = 0;
    GenFirstRecords[Depth(d)] = 0;
    LineagePositions[Depth(d)] = 0;
    WorkRec = ReadDescendant(WorkRec.parent);
    WorkPtrRec = ReadGeneration(WorkRec.generationRecord);
    // The depth must shrink with each climb, or damaged parent links could keep this loop running.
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
  // Bit 0 of the options picks the order: set goes depth by depth, clear finishes each child's
  // branch before its next sibling.
  return (WorkHeader.options & 1) ? NextByDepth(position) : NextDepthFirst(position);
}

// The generation record of an ancestor record at `offset` in a file without descendant records.
GenerationRecord AncestorGeneration(int32_t offset, const AncestorRecord& r) {
  // The base generation sits at a fixed offset. For the others the arithmetic reaches a generation
  // record whose `next` link leads to the one wanted.
  if (offset == kBaseRecordOffset) return ReadGeneration(kBaseGenerationOffset);
  GenerationRecord before = ReadGeneration(offset - kAncestorRecordSize * r.sequence + 16);
  return ReadGeneration(before.next);
}

void LoadWorkPerson() {
  int16_t n = static_cast<int16_t>(std::abs(WorkRec.person));
  if (RunState.familyFilesOpen != 0 && n > 0 && Person.ownNumber != n) {
    // ReadPerson may leave its own status, so the one belonging to the walk is put back.
    int16_t status = StatusFlag;
    ReadPerson(n);
    StatusFlag = status;
  }
}


}  // namespace

int RelationshipWorkSlot(int16_t workType) {
  int type = workType;
  // Type 0 is derived from the header: generations above the base count 1, descendant depth counts
  // 2, so a file with both is type 3. An empty header also ends as 3. The slots are therefore 5 to
  // 7.
  if (type == 0) type = (WorkHeader.highestGeneration > 0 ? 1 : 0) + (WorkHeader.greatestDepth > 0 ? 2 : 0);
  if (type < 1 || type > 3) type = 3;
  return 4 + type;
}

void OpenRelationshipWorkFile(const std::string& modeWord, int16_t workType) {
  // Set first, so each early return below reports failure without further work.
  StatusFlag = kFalse;
  const bool quiet = !modeWord.empty() && modeWord.back() == 'Q';
  const std::string mode = quiet ? modeWord.substr(0, modeWord.size() - 1) : modeWord;
  const std::string path = WorkPath + RTrim(FileNames[RelationshipWorkSlot(workType)]);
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
      // State 255 marks a file still being built. Opening accepts only state 3, so a build that
      // stops halfway leaves a file that is refused.
      WorkHeader.state = 255;
      WorkHeader.stamp = NameHeaderBuffer.stamp;
      WorkHeader.createdYear = static_cast<int16_t>(now.year);
      // Month and day share one number: 7 March becomes 307.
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
    // Overwrites the global header before the checks, so after a refusal it still holds the
    // refused file's values.
    WorkHeader = DecodeRelWorkHeader(GetBytes(kWorkChannel, 1, kRelWorkHeaderSize));
    if (WorkHeader.signature != 'W' || WorkHeader.kind != 3 || WorkHeader.state != 3 ||
        ChannelLength(kWorkChannel) < kBaseGenerationOffset + kGenerationRecordSize) {
      if (!quiet) ShowMessage("XXXXM033");
      return;
    }
    // The stamp was copied from NameHeaderBuffer at creation; a difference means the file was
    // built against another state of that data.
    if (!(WorkHeader.stamp == NameHeaderBuffer.stamp)) {
      if (!quiet) ShowMessage("XXXXM034");
      return;
    }
    WorkAncestorRec = ReadAncestor(kBaseRecordOffset);
    BaseId = WorkAncestorRec.person;
    walkEnded = false;
    StatusFlag = kTrue;
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM030", e.number(), 0);
    StatusFlag = kFalse;
  }
}

void ReadRelationshipWorkRecord(const std::string& request, int16_t& result, int32_t& position) {
  StatusFlag = kTrue;
  const bool positioned = request == "RELREC" || request == "PTRREC";
  if (!positioned) position = 0;
  try {
    if (request == "BASE") {
      // An empty generation whose `next` is the base generation makes NextAncestor see nothing
      // left to return and load the first real one, so the start needs no code of its own.
      WorkGenRec = GenerationRecord{};
      WorkGenRec.next = kBaseGenerationOffset;
      walkEnded = false;
      walkSteps = 0;
      result = NextAncestor(position);
      if (result >= 1 && result <= 8) LoadWorkPerson();
    } else if (request == "NEXT" || request == "WRKREC") {
      result = NextRecord(position);
      // WRKREC takes the same step as NEXT but leaves Person alone, which spares the read when
      // only the links matter.
      if (request == "NEXT" && result >= 1 && result <= 8) LoadWorkPerson();
    } else if (positioned) {
      // Result 0 means success for a positioned read, while for a walk it means the end;
      // StatusFlag tells failure apart. These reads replace the records from which the walk
      // continues.
      result = 0;
      if (HasDescendants()) {
        WorkRec = ReadDescendant(position);
        if (request == "RELREC") {
          WorkPtrRec = ReadGeneration(WorkRec.generationRecord);
          // In a tree's generation record `first` is the offset of the ancestor owning the tree.
          // PTRREC skips this and fills WorkRec only.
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
    }
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM031", e.number(), 0);
    result = 9;
    StatusFlag = kFalse;
  }
}

// Clears memory only; the channel and the file on disk stay as they are.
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
