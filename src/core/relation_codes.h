// Relation codes: per person number the relationship to the base person, read from a
// relationship work file: depth + 256 x generations up, plus 128 for a relationship reached
// through an adoptive link when that is marked. The main window keeps them for its name list,
// the list report for its relationship column.
#pragma once
#include <cstdint>
#include <vector>

namespace zodada {

// A code from a work record's generation (minus the generations up), depth and link code.
int16_t RelationCode(int generation, int depth, int linkCode, bool markAdoptive = true);

// Opens the relationship work file of `workType` for "READ" (0: the type its header gives) and
// fills `codes` (0 to the name file's record count): a person met as a direct ancestor keeps
// that code, otherwise the first occurrence counts; repeats are skipped. Then the family files
// are closed. StatusFlag 0 when the work file does not open (`codes` is then left alone).
void BuildRelationCodes(int16_t workType, bool markAdoptive, std::vector<int16_t>& codes);

}  // namespace zodada
