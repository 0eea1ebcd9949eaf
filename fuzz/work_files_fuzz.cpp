// The readers of the work files: the relationship work file walked whole and read at positions,
// the index file read and checked, the select file read into a selection.
#include <cstdlib>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/family_records.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "fuzz/fuzz_support.h"
#include "core/index_file.h"
#include "core/relationship_work_file.h"
#include "core/select_file.h"
#include "core/selection.h"

namespace zodada::fuzz {

namespace {

// Walks the records from the base onwards, then reads at chosen positions whatever the walk found.
// `length` is the byte count of the file just written.
void WalkWorkFile(int16_t type, size_t length) {
  OpenRelationshipWorkFile("READ", type);
  if (StatusFlag == 0) return;
  int16_t result = 0;
  int32_t position = 0;
  ReadRelationshipWorkRecord("BASE", result, position);
  // A sound walk returns each record once; one that goes on past the file's records loops.
  const size_t bound = length / kGenerationRecordSize + 2;
  // A result of 0 or 9 ends the walk. Even steps read the record and odd steps move on to the next
  // one.
  for (size_t steps = 0; result != 0 && result != 9; ++steps) {
    if (steps > bound) std::abort();
    ReadRelationshipWorkRecord(steps % 2 ? "NEXT" : "WRKREC", result, position);
  }
  // The last position lies 20 bytes before the end and turns negative for a short file: 5 bytes
  // give -15.
  for (int32_t at : {kBaseRecordOffset, kBaseGenerationOffset, 90, 110, 126, static_cast<int32_t>(length) - 20}) {
    position = at;
    ReadRelationshipWorkRecord("RELREC", result, position);
    ReadRelationshipWorkRecord("WRKREC", result, position);
    // Set again because the reads above take the position by reference and may have moved it.
    position = at;
    ReadRelationshipWorkRecord("PTRREC", result, position);
    ReadRelationshipWorkRecord("WRKREC", result, position);
  }
}

}  // namespace

// The first byte picks the reader by its remainder modulo 3, and its quotient picks the variant.
// With 7, the remainder 1 means the index file, and 7 / 3 % 5 = 2 opens it with READQ.
int FuzzWorkFile(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  FreshRun(data, size);
  YesNoLetters = {"", "Y", "N"};
  FamilyPath = WorkPath = ScratchDir();
  FileNames[4] = FixedText("FUZZ.NDX", 12);
  FileNames[5] = FixedText("FUZZA.WRK", 12);
  FileNames[6] = FixedText("FUZZD.WRK", 12);
  FileNames[7] = FixedText("FUZZR.WRK", 12);
  FileNames[10] = FixedText("FUZZ.SEL", 12);
  NameHeaderBuffer.stamp = FamilyStamp{kStampYear, kStampMonthDay, kStampTime};
  NameHeaderBuffer.recordCount = 50;
  const uint8_t* file = data + 1;
  const size_t length = size - 1;
  switch (data[0] % 3) {
    case 0: {
      // Types run from 1 to 3: a first byte of 6 gives 6 / 3 % 3 + 1 = 3.
      const int16_t type = static_cast<int16_t>(data[0] / 3 % 3 + 1);
      WriteFile(WorkPath + RTrim(FileNames[RelationshipWorkSlot(type)]), file, length);
      WalkWorkFile(type, length);
      break;
    }
    case 1: {
      WriteFile(IndexFilePath(), file, length);
      static const char* const kModes[] = {"READ", "CHECK", "READQ", "CHECKQ", "WRITE"};
      OpenIndexFile(kModes[data[0] / 3 % 5]);
      break;
    }
    default: {
      WriteFile(WorkPath + RTrim(FileNames[10]), file, length);
      // 51 flags, so that indexes 0 to 50 cover the record count of 50 set in the header above.
      std::vector<int16_t> flags(51, 0);
      int16_t count = 0;
      ReadSelectFlags(flags, count, data[0] / 3 % 2);
      BuildSelection(4);
      break;
    }
  }
  CloseAllFiles();
  return 0;
}

}  // namespace zodada::fuzz
