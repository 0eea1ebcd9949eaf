// The GEDCOM export: the selected persons of the family file, with their families, written as
// one GEDCOM file in the style the user chooses.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

extern int16_t GedcomOptions;        // bit i: option "GD" and the two digits of i is on
extern int16_t GedcomPersonTotal;
extern int16_t GedcomFamilyTotal;
extern std::vector<int16_t> FamilyNumberOf;  // by marriage record number
extern std::vector<std::string> GedcomHeaderTexts;  // 1 to 10
// Addresses the GEDCOM 5.5 style could not write (a second address of a person, marriage or
// record) in the last export.
extern int32_t GedcomAddressesLeftOut;

// The whole run, from the report definition "GDEX" on.
void GedcomExport();
// The run once the options are set: questions, numbering, the link passes, the records.
void ExportSelectedPersons();

// A year and month-day in the date form of the line style.
std::string GedcomDateText(int16_t year, int16_t monthDay);

void ResetGedcomExport();

}  // namespace zodada
