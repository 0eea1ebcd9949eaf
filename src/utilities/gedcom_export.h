// The GEDCOM export: the selected persons of the family file, with their families, written as
// one GEDCOM file in the style the user chooses.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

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

extern int16_t GedcomOptions;        // bit i: option "GD" and the two digits of i is on
extern int16_t GedcomPersonTotal;
extern int16_t GedcomFamilyTotal;
extern std::vector<int16_t> FamilyNumberOf;  // by marriage record number
extern std::vector<std::string> GedcomHeaderTexts;  // 1 to 10

// "OPEN" creates both pointer work files empty on channels 6 and 7; "DELETE" closes and
// removes them. StatusFlag -1 when done.
void OpenPointerWorkFiles(const std::string& mode);
PersonLinkRecord ReadPersonLink(int16_t seq);
void WritePersonLink(int16_t seq, const PersonLinkRecord& r);
FamilyLinkRecord ReadFamilyLink(int16_t family);
void WriteFamilyLink(int16_t family, const FamilyLinkRecord& r);

// The whole run, from the report definition "GDEX" on.
void GedcomExport();
// The run once the options are set: questions, numbering, the link passes, the records.
void ExportSelectedPersons();

// A year and month-day in the date form of the line style.
std::string GedcomDateText(int16_t year, int16_t monthDay);

void ResetGedcomExport();

}  // namespace zodada
