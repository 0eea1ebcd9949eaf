// The GEDCOM import: a GEDCOM file read into the current family file. Its persons are appended
// after the persons already there, its families become marriage records, and the links between
// them are written once every record exists. Four stages: set-up and header, a pre-scan that
// numbers every person and family into the pointer work files, the record loop that creates
// the records, and the linking passes with the ending.
#pragma once
#include <cstdint>
#include <vector>

namespace zodada {

// By xref number: the person's (family's) sequence number in the file, 0 when not seen.
extern std::vector<int16_t> PersonSequence;
extern std::vector<int16_t> FamilySequence;
// By family sequence number: the marriage record made for it (a plain number), 0 for none.
extern std::vector<int32_t> FamilyMarriageRecords;

// The whole run ("GDIM"), from the choice of the file to the ending.
void GedcomImport();

void ResetGedcomImport();

}  // namespace zodada
