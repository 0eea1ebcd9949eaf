// The pointer work files of a GEDCOM run: "KD$PTR1" holds one link record per exported or
// imported person (by sequence number), "KD$PTR2" one per family (by family number). Both the
// export and the import build their links there.
#pragma once
#include <cstdint>
#include <string>

namespace zodada {

// One record of the pointer work file "KD$PTR1" (20 bytes, record number = sequence number).
struct PersonLinkRecord {
  int16_t personNumber = 0;
  int16_t fatherSeq = 0, motherSeq = 0, firstChildSeq = 0, nextViaFather = 0, nextViaMother = 0;
  int32_t familyChain = 0;  // a family number, or in pass 1 of the own styles a marriage record
  int16_t childOfFamily = 0, flags = 0;  // flags: the import's working bits
  char gender = ' ';
  uint8_t certainty = 0;
};
// One record of "KD$PTR2" (14 bytes, record number = family number). The partners' links hold
// family numbers, or for a while marriage record numbers (up to 65,534, kept in stored form).
struct FamilyLinkRecord {
  int32_t marriageNumber = 0;
  int16_t husbandSeq = 0, wifeSeq = 0;
  int32_t husbandNext = 0, wifeNext = 0;
  int16_t firstChildSeq = 0, flags = 0;
};

// "OPEN" creates both pointer work files empty on channels 6 and 7; "DELETE" closes and
// removes them. StatusFlag -1 when done.
void OpenPointerWorkFiles(const std::string& mode);
PersonLinkRecord ReadPersonLink(int16_t seq);
void WritePersonLink(int16_t seq, const PersonLinkRecord& r);
FamilyLinkRecord ReadFamilyLink(int16_t family);
void WriteFamilyLink(int16_t family, const FamilyLinkRecord& r);

}  // namespace zodada
