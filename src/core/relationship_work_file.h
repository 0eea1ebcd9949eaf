// The relationship work file: the ancestors, descendants or relatives of one base person, with
// the links that let a report walk the family lines without searching the family file again.
// Written by its builder; read one record per call with ReadRelationshipWorkRecord. Records
// point to each other by byte offset from 0; offset 0 means none.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/family_records.h"

namespace zodada {

constexpr int kRelWorkHeaderSize = 34;
constexpr int kAncestorRecordSize = 36;
constexpr int kGenerationRecordSize = 20;
constexpr int kDescendantRecordSize = 26;
constexpr int32_t kBaseRecordOffset = 34;
constexpr int32_t kBaseGenerationOffset = 70;
constexpr int kWorkChannel = 5;

struct RelWorkHeader {
  uint8_t signature = 'W';
  uint8_t kind = 3;
  uint8_t state = 255;          // 255 while the builder writes, 3 when complete
  uint8_t options = 0;          // order + 4 x ancestor line + 16 x descendant line + 64 x adoptions
  FamilyStamp stamp;
  int16_t createdYear = 0, createdMonthDay = 0;
  int16_t ancestorMaxGL = 0, descendantMaxGL = 0;
  uint8_t highestGeneration = 0;
  uint8_t greatestDepth = 0;    // 0: the file is read as one without descendant records
  uint8_t reserved = 0;
  uint8_t lowestBelowBase = 0;
  int32_t ancestors = 0, persons = 0, records = 0;
};

struct AncestorRecord {
  int32_t sequence = 0;
  double ahnentafel = 0;
  int16_t person = 0;           // negative for a repeat
  int16_t flags = 0;            // bits 0-1 certainty, 4 adoptive line, 16 father, 32 mother
  int32_t tree = 0;             // depth-0 generation record of this ancestor's descendant tree
  int32_t firstParent = 0, child = 0, previousSame = 0, nextSame = 0;
};

struct GenerationRecord {
  int32_t first = 0;            // first record (ancestors) or owning ancestor record (trees)
  int16_t generation = 0;
  int16_t depth = 0;
  int32_t previous = 0, next = 0;
  int16_t expanded = 0, count = 0;
};

struct DescendantRecord {
  int32_t generationRecord = 0, parent = 0, nextSameDepth = 0;
  int16_t person = 0;           // negative for a repeat
  int16_t linkCode = 0;
  int32_t nextSamePerson = 0, firstChild = 0;
  uint8_t sequence = 0, children = 0;
};

std::string EncodeRelWorkHeader(const RelWorkHeader& h);
RelWorkHeader DecodeRelWorkHeader(std::string_view bytes);
std::string EncodeAncestorRecord(const AncestorRecord& r);
AncestorRecord DecodeAncestorRecord(std::string_view bytes);
std::string EncodeGenerationRecord(const GenerationRecord& r);
GenerationRecord DecodeGenerationRecord(std::string_view bytes);
std::string EncodeDescendantRecord(const DescendantRecord& r);
DescendantRecord DecodeDescendantRecord(std::string_view bytes);

extern RelWorkHeader WorkHeader;
extern AncestorRecord WorkAncestorRec;
extern GenerationRecord WorkGenRec;
extern DescendantRecord WorkRec;
extern GenerationRecord WorkPtrRec;
extern std::vector<int16_t> GenChildNumbers;
extern std::vector<int16_t> GenFirstRecords;
extern std::vector<int32_t> LineagePositions;

// Opens the work file of `workType` (1 ancestors, 2 descendants, 3 relatives; 0 from WorkHeader)
// on channel 5 with "NEW", "READ" or "WRITE" (a trailing "Q": quietly). StatusFlag -1 when open.
void OpenRelationshipWorkFile(const std::string& mode, int16_t workType);
// "READ" for a report or chart: a work file not made yet gets message XXXXM131, which says
// where it is made, in place of the opener's "file not found".
void OpenRelationshipWorkFileToRead(int16_t workType);
// The file slot (5, 6 or 7) of a work type, 0 taken from WorkHeader.
int RelationshipWorkSlot(int16_t workType);
// The work file of a work type in WorkPath.
std::string RelationshipWorkFilePath(int16_t workType);

// One step of a walk: "BASE", "NEXT", "WRKREC", "RELREC", "PTRREC". `result` 1-4 a record, 0 the
// end, 9 a bad word or read error; `position` the record's offset (taken for RELREC/PTRREC).
void ReadRelationshipWorkRecord(const std::string& request, int16_t& result, int32_t& position);

// Says that a record of the open work file could not be read ("XXXXM031" with the error
// `number`), naming the work file.
void ShowWorkRecordError(int number);

// Whether the header's ancestor, person and record counts fit a file of `length` bytes.
bool WorkHeaderCountsFit(int64_t length);

void ResetRelationshipWorkFile();

}  // namespace zodada
