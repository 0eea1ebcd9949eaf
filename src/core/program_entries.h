// The program entries the menus start, in one table keyed by program id ("RELR", "GDCM" ...).
// The program registers every entry at start-up; a program id with no entry registered (a test
// registers only what it runs) answers any action word with one message saying so.
#pragma once
#include <functional>
#include <string>

namespace zodada {

using ProgramEntry = std::function<void(const std::string& word)>;

// The entry procedures by program id: RELR RelationshipReportMain, GRPR GroupReportMain,
// REGR RegisterReportMain, RPIX ReportIndexMain, LIST ListProgramMain, ACHT AncestorChartMain,
// VBOX VerticalBoxChartMain, HBOX HorizontalBoxChartMain, GDCM GedcomExchangeMain,
// MLMG MailMergeMain, TTFL TinyTafelExportMain, VLDT FileValidationMain, FILE
// FileTableReportMain, PRTC PrinterSetupReportMain; ADRC ConvertAddressFileToLong (its word is
// not used).
void RegisterProgramEntry(const std::string& programId, ProgramEntry entry);
bool ProgramEntryBuilt(const std::string& programId);
// Calls the entry with `word`; for a program id with no entry, shows "XXXXM099" with its name in
// [MVAR].
void CallProgramEntry(const std::string& programId, const std::string& word);
// The name of the entry procedure of a program id ("RelationshipReportMain"), empty if unknown.
std::string ProgramEntryName(const std::string& programId);

void ResetProgramEntries();

}  // namespace zodada
