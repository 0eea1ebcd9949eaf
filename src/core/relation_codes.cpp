/*
 * Walks the open relationship work file from its base record and packs each usable record into one
 * number, stored at the index of its person.
 */
#include "core/relation_codes.h"

#include <algorithm>

#include "common/binary_fields.h"
#include "core/family_file.h"
#include "core/message_display.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/relationship_work_file.h"

namespace zodada {

int16_t RelationCode(int generation, int depth, int linkCode, bool markAdoptive) {
  const int mark = markAdoptive && (linkCode & 5) != 0 ? 1 : 0;
  // Generation -2 and depth 1 give 1 + 512 = 513, or 641 with the adoptive mark.
  return static_cast<int16_t>(depth + 128 * mark - 256 * generation);
}

void BuildRelationCodes(int16_t workType, bool markAdoptive, std::vector<int16_t>& codes) {
  OpenRelationshipWorkFile("READ", workType);
  if (StatusFlag == 0) return;
  const int32_t persons = FromStoredRecord(NameHeaderBuffer.recordCount);
  codes.assign(static_cast<size_t>(std::max(persons, 0)) + 1, 0);
  ShowMessage("XXXXM064");
  int16_t result = 0;
  int32_t position = 0;
  ReadRelationshipWorkRecord("BASE", result, position);
  // The walk answers 0 at its end and 9 on a read error; both stop the loop.
  while (result >= 1 && result <= 8) {
    const int16_t p = WorkRec.person;
    // Zero means not yet set, though generation 0 with depth 0 also yields it. Repeats carry a
    // negative person number, so p > 0 drops them.
    if (p > 0 && p <= persons && (codes[static_cast<size_t>(p)] == 0 || WorkPtrRec.depth == 0))
      codes[static_cast<size_t>(p)] = RelationCode(WorkPtrRec.generation, WorkPtrRec.depth, WorkRec.linkCode,
                                                   markAdoptive);
    ReadRelationshipWorkRecord("WRKREC", result, position);
  }
  CloseFamilyFiles();
  CloseMessageWindow();
  StatusFlag = kTrue;
}

}  // namespace zodada
