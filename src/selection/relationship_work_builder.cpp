#include "selection/relationship_work_builder.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/binary_fields.h"
#include "core/chain_walk.h"
#include "common/channels.h"
#include "core/family_file.h"
#include "core/message_display.h"
#include "core/record_access.h"
#include "common/run_error.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "common/user_seam.h"
#include "core/relationship_work_file.h"

namespace zodada {

namespace {

// The build was stopped with Esc: the header is written with state 255.
struct EscStop {};

// One depth of the descendant tree being written.
struct DepthEntry {
  int32_t generationRecord = 0;  // offset of the depth's GenerationRecord, 0 while none
  GenerationRecord record;       // that record as written, with its families and records
  int32_t last = 0;              // the last record written at the depth
};

class Builder {
 public:
  Builder(int16_t workType, int16_t baseId, const std::function<void()>& showStats)
      : workType_(workType), baseId_(baseId), showStats_(showStats) {}

  void Run();

 private:
  // Rules read from WorkHeader.
  int ancestorMax_ = 0, descendantMax_ = 0;
  int ancestorLine_ = 0, descendantLine_ = 0;
  bool familyOrder_ = false, adoptions_ = false;

  int16_t workType_, baseId_;
  const std::function<void()>& showStats_;
  int32_t writePos_ = kBaseGenerationOffset;
  std::vector<int32_t> occurrences_;  // latest record of each person, 0 none
  GenerationRecord generation_;       // the ancestor generation being collected

  // The ancestor record being expanded, and its tree's owner during the descendant phase.
  int32_t childOffset_ = 0;
  double childAhnentafel_ = 0;
  bool inheritedAdoption_ = false;
  bool familyCounted_ = false;
  int32_t firstParent_ = 0;
  int32_t ownerOffset_ = 0;
  int ownerGeneration_ = 0;
  std::vector<DepthEntry> depths_;

  void ShowStats() const {
    if (showStats_) showStats_();
  }

  // The file's bytes as built: records are written into this copy and read back from it to
  // set their links, and the part changed since the last flush goes to the file in one write
  // after each ancestor generation and each descendant tree, and before the header.
  std::string image_;
  size_t dirtyFrom_ = std::string::npos, dirtyTo_ = 0;
  void Put(int32_t offset, const std::string& bytes) {
    const size_t at = static_cast<size_t>(offset), end = at + bytes.size();
    if (image_.size() < end) image_.resize(end, '\0');
    image_.replace(at, bytes.size(), bytes);
    dirtyFrom_ = std::min(dirtyFrom_, at);
    dirtyTo_ = std::max(dirtyTo_, end);
  }
  void Flush() {
    if (dirtyFrom_ >= dirtyTo_) return;
    PutBytes(kWorkChannel, static_cast<int64_t>(dirtyFrom_) + 1,
             std::string_view(image_).substr(dirtyFrom_, dirtyTo_ - dirtyFrom_));
    dirtyFrom_ = std::string::npos;
    dirtyTo_ = 0;
  }
  std::string Get(int32_t offset, int size) const {
    if (offset <= 0 || static_cast<size_t>(offset) + static_cast<size_t>(size) > image_.size())
      throw RunError(kErrInputPastEnd, "relationship work file");
    return image_.substr(static_cast<size_t>(offset), static_cast<size_t>(size));
  }
  AncestorRecord ReadAncestor(int32_t at) const { return DecodeAncestorRecord(Get(at, kAncestorRecordSize)); }
  GenerationRecord ReadGeneration(int32_t at) const { return DecodeGenerationRecord(Get(at, kGenerationRecordSize)); }
  DescendantRecord ReadDescendant(int32_t at) const { return DecodeDescendantRecord(Get(at, kDescendantRecordSize)); }
  void WriteHeader() {
    Put(0, EncodeRelWorkHeader(WorkHeader));
    Flush();
  }

  // Reads person n of the family file; a number outside the file is damage.
  static void ReadFamilyPerson(int32_t n) {
    if (n < 1 || n > PersonCount()) throw RunError(kErrBadRecordNumber, "person " + std::to_string(n));
    ReadPerson(ToStoredRecord(n));
    if (StatusFlag == 0) throw RunError(kErrBadRecordNumber, "person " + std::to_string(n));
  }
  // Generations, depths, sequence numbers and children counts live in one-byte fields.
  static uint8_t OneByte(int value) {
    if (value < 0 || value > 255) throw RunError(kErrOverflow, "a generation, depth or child count above 255");
    return static_cast<uint8_t>(value);
  }
  static int16_t Counted(int16_t value) {
    if (value == kInt16MaxValue) throw RunError(kErrOverflow, "too many records in one generation");
    return static_cast<int16_t>(value + 1);
  }
  static constexpr int16_t kInt16MaxValue = 32767;

  bool HasSexLetter(int line) const {
    return line >= 1 && static_cast<size_t>(line) < GenderLetters.size() && Person.gender == GenderLetters[line];
  }

  void CollectAncestors();
  void ExpandAncestor(int32_t r);
  void WriteParent(int32_t parent, int kind, int16_t linkBits);
  void DescendantPhase();
  void WriteTree(int32_t ownerOffset, const AncestorRecord& owner, int generation);
  int32_t WriteDescendant(int32_t person, int d, int32_t parent, int16_t linkCode, int sequence, int32_t& firstChild);
  void WriteChildren(int32_t parent, int32_t parentPerson, int16_t parentLink, int d, int32_t firstChild);
  void CloseParent(int32_t parent, int written, int32_t firstWritten);
  void ScanDepths(int32_t root);
};

void Builder::Run() {
  StatusFlag = kFalse;
  OpenFamilyFiles("READ");
  if (StatusFlag == 0) return;
  ReadPerson(baseId_);
  if (StatusFlag == 0) return;
  StatusFlag = kFalse;

  WorkHeader.highestGeneration = 0;
  WorkHeader.greatestDepth = 0;
  WorkHeader.lowestBelowBase = 0;
  WorkHeader.ancestors = 0;
  WorkHeader.persons = 0;
  const uint8_t options = WorkHeader.options;
  ancestorMax_ = WorkHeader.ancestorMaxGL;
  descendantMax_ = WorkHeader.descendantMaxGL;
  ancestorLine_ = (options >> 2) & 3;
  descendantLine_ = (options >> 4) & 3;
  familyOrder_ = (options & 3) == 2;
  adoptions_ = (options & 64) != 0;
  ShowStats();

  OpenRelationshipWorkFile("NEW", workType_);
  if (StatusFlag == 0) return;
  bool complete = false;
  try {
    WorkHeader.options = options;
    WorkHeader.records = 2;
    WriteHeader();
    AncestorRecord base;
    base.sequence = 1;
    base.ahnentafel = 1;
    base.person = baseId_;
    Put(kBaseRecordOffset, EncodeAncestorRecord(base));
    occurrences_.assign(static_cast<size_t>(PersonCount()) + 1, 0);
    generation_ = GenerationRecord{};
    generation_.first = kBaseRecordOffset;
    generation_.count = 1;
    writePos_ = kBaseGenerationOffset;
    CollectAncestors();
    if (descendantMax_ > 0) DescendantPhase();
    WorkHeader.state = 3;
    WriteHeader();
    complete = true;
  } catch (const EscStop&) {
    try {
      WriteHeader();
    } catch (const RunError& e) {
      ShowErrorMessage("XXXXM032", e.number(), 0);
    }
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM032", e.number(), 0);
  }
  // Only the last header, with state 3, makes the build a success.
  if (!complete) WorkHeader.state = 255;
  StatusFlag = complete ? kTrue : kFalse;
}

// Closes each generation and expands its records into the next, up to ancestors Max GL.
void Builder::CollectAncestors() {
  while (generation_.count >= 1) {
    WorkHeader.highestGeneration = OneByte(generation_.generation);
    const int32_t closed = writePos_;
    Put(closed, EncodeGenerationRecord(generation_));
    writePos_ += kGenerationRecordSize;
    ++WorkHeader.records;
    if (generation_.previous != 0) {
      GenerationRecord before = ReadGeneration(generation_.previous);
      before.next = closed;
      Put(generation_.previous, EncodeGenerationRecord(before));
    }
    const int32_t start = generation_.first;
    GenerationRecord next;
    next.previous = closed;
    next.generation = static_cast<int16_t>(generation_.generation + 1);
    generation_ = next;
    ShowStats();
    if (generation_.generation > ancestorMax_) return;
    for (int32_t r = start; r < closed; r += kAncestorRecordSize) ExpandAncestor(r);
    Flush();
  }
}

void Builder::ExpandAncestor(int32_t r) {
  AncestorRecord record = ReadAncestor(r);
  if (record.person < 0) return;
  childAhnentafel_ = record.ahnentafel;
  childOffset_ = r;
  inheritedAdoption_ = (record.flags & 5) != 0;
  ReadFamilyPerson(FromStoredRecord(record.person));
  familyCounted_ = false;
  firstParent_ = 0;
  if (generation_.generation < 2 || ancestorLine_ == 0 || HasSexLetter(ancestorLine_)) {
    const int16_t fatherLink = static_cast<int16_t>(Person.certainty & 3);
    const int16_t motherLink = static_cast<int16_t>((Person.certainty >> 2) & 3);
    const int32_t father = FromStoredRecord(Person.father);
    const int32_t mother = FromStoredRecord(Person.mother);
    if (father != 0 && (fatherLink != 1 || adoptions_)) WriteParent(father, 0, fatherLink);
    if (mother != 0 && (motherLink != 1 || adoptions_)) WriteParent(mother, 1, motherLink);
  }
  if (firstParent_ != 0) {
    record = ReadAncestor(r);
    record.firstParent = firstParent_;
    Put(r, EncodeAncestorRecord(record));
  }
}

void Builder::WriteParent(int32_t parent, int kind, int16_t linkBits) {
  if (parent < 1 || parent > PersonCount()) throw RunError(kErrBadRecordNumber, "person " + std::to_string(parent));
  const int32_t earlier = occurrences_[static_cast<size_t>(parent)];
  AncestorRecord record;
  record.person = earlier != 0 ? static_cast<int16_t>(-parent) : static_cast<int16_t>(parent);
  if (earlier == 0) {
    ++WorkHeader.ancestors;
    ++WorkHeader.persons;
  }
  record.ahnentafel = 2 * childAhnentafel_ + kind;
  record.flags = static_cast<int16_t>(linkBits + (inheritedAdoption_ ? 4 : 0) + 16 * (1 + kind));
  record.previousSame = earlier;
  record.child = childOffset_;
  if (!familyCounted_) {
    generation_.expanded = Counted(generation_.expanded);
    familyCounted_ = true;
  }
  generation_.count = Counted(generation_.count);
  record.sequence = generation_.count;
  const int32_t at = writePos_;
  Put(at, EncodeAncestorRecord(record));
  ++WorkHeader.records;
  if (earlier != 0) {
    AncestorRecord before = ReadAncestor(earlier);
    before.nextSame = at;
    Put(earlier, EncodeAncestorRecord(before));
  }
  occurrences_[static_cast<size_t>(parent)] = at;
  if (generation_.first == 0) generation_.first = at;
  if (firstParent_ == 0) firstParent_ = at;
  writePos_ += kAncestorRecordSize;
}

// A tree under every ancestor record, generation by generation, in sequence order.
void Builder::DescendantPhase() {
  std::fill(occurrences_.begin(), occurrences_.end(), 0);
  WorkHeader.persons = 0;
  for (int32_t at = kBaseGenerationOffset; at != 0;) {
    const GenerationRecord generation = ReadGeneration(at);
    for (int16_t i = 0; i < generation.count; ++i) {
      const int32_t owner = generation.first + kAncestorRecordSize * i;
      WriteTree(owner, ReadAncestor(owner), generation.generation);
    }
    ShowStats();
    at = generation.next;
  }
}

void Builder::WriteTree(int32_t ownerOffset, const AncestorRecord& owner, int generation) {
  ownerOffset_ = ownerOffset;
  ownerGeneration_ = generation;
  const int16_t linkCode = static_cast<int16_t>((owner.flags & 3) + ((owner.flags & 5) != 0 ? 4 : 0));
  depths_.assign(static_cast<size_t>(descendantMax_) + 2, DepthEntry{});
  const int32_t person = std::abs(owner.person);
  ReadFamilyPerson(person);
  int32_t firstChild = 0;
  const int32_t root = WriteDescendant(person, 0, 0, linkCode, 1, firstChild);
  if (familyOrder_) {
    if (firstChild > 0) WriteChildren(root, person, linkCode, 1, firstChild);
  } else {
    ScanDepths(root);
  }
  // Each depth's generation record is kept in the table since it was written: its links and
  // counts go into the file once the tree is done.
  for (size_t d = 0; d < depths_.size() && depths_[d].generationRecord != 0; ++d)
    Put(depths_[d].generationRecord, EncodeGenerationRecord(depths_[d].record));
  Flush();
}

// Writes the record of `person` (the person record just read) at depth d under the record at
// `parent` (0 at the root) as child number `sequence`, and returns its offset; `firstChild`
// gets the person number of its first child to write next, 0 for none.
int32_t Builder::WriteDescendant(int32_t person, int d, int32_t parent, int16_t linkCode, int sequence,
                                 int32_t& firstChild) {
  DepthEntry& depth = depths_[static_cast<size_t>(d)];
  if (depth.generationRecord == 0) {
    GenerationRecord& record = depth.record;
    record = GenerationRecord{};
    record.first = ownerOffset_;
    record.generation = static_cast<int16_t>(-ownerGeneration_);
    record.depth = static_cast<int16_t>(OneByte(d));
    record.previous = d > 0 ? depths_[static_cast<size_t>(d - 1)].generationRecord : 0;
    depth.generationRecord = writePos_;
    Put(writePos_, EncodeGenerationRecord(record));
    if (d == 0) {
      AncestorRecord owner = ReadAncestor(ownerOffset_);
      owner.tree = writePos_;
      Put(ownerOffset_, EncodeAncestorRecord(owner));
    } else {
      depths_[static_cast<size_t>(d - 1)].record.next = writePos_;
    }
    ++WorkHeader.records;
    writePos_ += kGenerationRecordSize;
  }
  const int32_t at = writePos_;
  if (d > 0 && sequence == 1) depth.record.expanded = Counted(depth.record.expanded);
  if (depth.last != 0) {
    DescendantRecord before = ReadDescendant(depth.last);
    before.nextSameDepth = at;
    Put(depth.last, EncodeDescendantRecord(before));
  }
  depth.record.count = Counted(depth.record.count);
  depth.last = at;

  DescendantRecord record;
  record.generationRecord = depth.generationRecord;
  record.parent = parent;
  record.linkCode = linkCode;
  record.sequence = OneByte(sequence);
  const int32_t earlier = occurrences_[static_cast<size_t>(person)];
  firstChild = 0;
  if (earlier != 0) {
    DescendantRecord before = ReadDescendant(earlier);
    record.person = static_cast<int16_t>(-person);
    record.firstChild = earlier;
    record.children = before.person < 0 ? OneByte(before.children + 1) : 1;
    Put(at, EncodeDescendantRecord(record));
    before.nextSamePerson = at;
    Put(earlier, EncodeDescendantRecord(before));
  } else {
    record.person = static_cast<int16_t>(person);
    const bool lineKept = descendantLine_ == 0 || HasSexLetter(descendantLine_);
    if (d < descendantMax_ && lineKept) firstChild = FromStoredRecord(Person.firstChild);
    record.firstChild = firstChild;
    Put(at, EncodeDescendantRecord(record));
    if (!(d == 0 && ownerGeneration_ == 0)) ++WorkHeader.persons;
  }
  ++WorkHeader.records;
  occurrences_[static_cast<size_t>(person)] = at;
  writePos_ += kDescendantRecordSize;
  WorkHeader.greatestDepth = std::max(WorkHeader.greatestDepth, OneByte(d));
  if (d - ownerGeneration_ > WorkHeader.lowestBelowBase) WorkHeader.lowestBelowBase = OneByte(d - ownerGeneration_);
  if (User().EscPressed()) throw EscStop{};
  return at;
}

// Writes the children of the record at `parent` (person `parentPerson`) at depth d, from
// `firstChild` along the parent's child chain; in Family order each child's own children
// follow it at once. Closes the parent at the end.
void Builder::WriteChildren(int32_t parent, int32_t parentPerson, int16_t parentLink, int d, int32_t firstChild) {
  const int16_t inherited = (parentLink & 5) != 0 ? 4 : 0;
  int written = 0;
  int32_t firstWritten = 0;
  WalkChain(firstChild, PersonCount(), [&](int32_t child) -> std::optional<int32_t> {
    ReadFamilyPerson(child);
    const bool viaFather = FromStoredRecord(Person.father) == parentPerson;
    const bool viaMother = FromStoredRecord(Person.mother) == parentPerson;
    const int32_t next = FromStoredRecord(viaFather ? Person.nextChildOfFather : Person.nextChildOfMother);
    const int16_t code = static_cast<int16_t>(viaMother ? (Person.certainty >> 2) & 3 : Person.certainty & 3);
    if (!adoptions_ && (code & 1) != 0) return next;
    int32_t grandchild = 0;
    const int16_t link = static_cast<int16_t>(code + inherited);
    const int32_t at = WriteDescendant(child, d, parent, link, ++written, grandchild);
    if (firstWritten == 0) firstWritten = at;
    if (familyOrder_ && grandchild > 0) WriteChildren(at, child, link, d + 1, grandchild);
    return next;
  }, "");
  CloseParent(parent, written, firstWritten);
}

// The parent's first-child field becomes the offset of its first child (0 when none was
// written) and its children byte the number written.
void Builder::CloseParent(int32_t parent, int written, int32_t firstWritten) {
  DescendantRecord record = ReadDescendant(parent);
  record.children = OneByte(written);
  record.firstChild = firstWritten;
  Put(parent, EncodeDescendantRecord(record));
}

// Generations order: each depth is scanned in the order written and every record that has
// children gets them written at the next depth, until a depth holds no records.
void Builder::ScanDepths(int32_t root) {
  int32_t cursor = root;
  for (size_t k = 0;;) {
    while (cursor != 0) {
      const DescendantRecord record = ReadDescendant(cursor);
      if (record.person > 0 && record.firstChild > 0)
        WriteChildren(cursor, record.person, record.linkCode, static_cast<int>(k) + 1, record.firstChild);
      cursor = record.nextSameDepth;
    }
    if (k + 1 >= depths_.size() || depths_[k + 1].record.count == 0) return;
    ++k;
    cursor = depths_[k].generationRecord + kGenerationRecordSize;
  }
}

}  // namespace

void RWRKBuild(int16_t workType, int16_t baseId, const std::function<void()>& showStats) {
  Builder(workType, baseId, showStats).Run();
  const int16_t status = StatusFlag;
  CloseFamilyFiles();
  CloseMessageWindow();
  StatusFlag = status;
}

}  // namespace zodada
