// The five GEDCOM styles, the tag table loaded from the system table "GEDCOM", and the month
// names written in dates.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

// The name written in the header for a line style: "LDSV55", "PAFV21", "PAFV20", "KDRV1",
// "KDRV2"; empty outside 1 to 5.
std::string GedcomStyleName(int lineStyle);

// The tag table element of a code of the system table "GEDCOM" ("I000" is 30); 0 for a code
// the table does not use.
int GedcomTagElement(const std::string& code);

// Asks for the style ("GDCMM005"), loads the system table "GEDCOM" and fills GedcomTags with
// the style's column; mode "EXPORT" right-trims the tags, "IMPORT" keeps their full width.
// StatusFlag -1 loaded, 0 cancelled or failed.
void LoadGedcomTags(const std::string& mode);
// Fills GedcomTags from table rows for `style` (1 to 5), as LoadGedcomTags does once the style
// is known and the table is loaded.
void FillGedcomTags(const std::vector<std::string>& rows, int style, const std::string& mode);

// The 14 month entries ("01Jan", ...; entry 1 month 0 with blanks, entry 14 month 13 "???")
// of a line style, and their placing into ReportMonths entries 1 to 14.
std::vector<std::string> GedcomMonthEntries(int lineStyle);
void SetGedcomMonthNames(int lineStyle);

// The GEDCOM 5.5 tag under which a person's event of `code` (a key of the system table
// "EVENTS") stands in the GEDCOM 5.5 style: the table's tag when GEDCOM 5.5 has it as an event
// or attribute of a person and the loaded tag table uses it for nothing else; else empty.
std::string GedcomEventTag(const std::string& code);
// The other way round: the event code whose tag is `tag` (blanks at its end aside), under the
// same conditions; empty for none.
std::string GedcomEventCode(const std::string& tag);

}  // namespace zodada
