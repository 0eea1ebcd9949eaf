// The GEDCOM program: its entry from the menu and the utility runner, the counters panel that
// the export and import keep up to date, and the GDLS listing of a GEDCOM file.
#pragma once
#include <string>

namespace zodada {

// "INIT" (or any word but "PROCESS" and "PRINT") sets up the utility runner with the current
// ReportId and "GDLS"; "PROCESS" and "PRINT" run the runner's current code.
void GedcomExchangeMain(const std::string& action);
// Boxes 11 to 13 of the counters panel: INDI, FAM and line counts.
void ShowGedcomCounts();
// Counts by TallyKind; kind 11 prints an exception line of the import's listing.
void TallyGedcomLine();
// Report "GDLS": the lines of a GEDCOM file, indented by level or not.
void ListGedcomFile();
// Puts GedcomExchangeMain in the program entry table as "GDCM".
void RegisterGedcomProgram();

}  // namespace zodada
