// Report definitions: the report catalog, the pools that hold the loaded definitions and
// their items, and the loader, opener, saver and release of the report definition file
// (StartDir + report prefix + "RPTS.RDF", channel 1). The file's records are in report_file.h,
// the options in report_options.h.
//
// The catalog has entries 0 to ReportDirCount: entry 0 is the default report, whose named
// texts, field labels and options every report shares; entries 1 on are the codes of the init
// file's section "REPORTS". Each loaded report's items form one chain per pool, in file order,
// from the entry's first slot along the pool's next links.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/definition_files.h"
#include "core/report_file.h"

namespace zodada {

struct ReportCatalogEntry {
  std::string code = "    ";   // blank for entry 0
  int16_t definitionFlag = 0;   // -1 once an option was edited in this run: never released
  int16_t loaded = 0;           // -1 while the definition is in memory
  int16_t definitionSlot = 0;   // slot in ReportDefs
  int16_t filePosition = 0;     // 1-based position of the stored definition; < 1: none stored
  int16_t firstHeadingLine = 0;
  int16_t firstOptionString = 0;
  int16_t firstNamedText = 0;
  int16_t firstFieldLabel = 0;
};

extern int16_t ReportDirCount;
extern std::vector<ReportCatalogEntry> ReportCatalog;

// The current report's definition.
extern ReportDefinition ReportDef;
// The header last read from the file; its kind reads "CHG" once a runner edited an option,
// and the opener then no longer reads the header.
extern DefinitionHeader ReportFileHeader;

// The pools (slots from 1; a free chain from each head):
// definitions, as their 86 stored bytes;
extern std::vector<std::string> ReportDefs;
extern SlotLinks ReportDefLinks;
extern int16_t ReportDefFreeHead;
// option strings (see report_options.h for their positions);
extern std::vector<std::string> ReportOptionTexts;
extern SlotLinks ReportOptionLinks;
extern int16_t ReportOptionFreeHead;
// heading lines: section letter, variant, print condition, then the text;
extern std::vector<std::string> DefinitionHeadingLines;
extern SlotLinks HeadingLineLinks;
extern int16_t HeadingLineFreeHead;
// named texts: the 9-byte head (name 8, length byte) and the text;
extern std::vector<std::string> ReportTextHeads;
extern std::vector<std::string> ReportLineTexts;
extern SlotLinks ReportTextLinks;
extern int16_t ReportTextFreeHead;
// field labels: the 9-byte head (code 5, column, part lengths A, L, H) and parts A, L, H.
extern std::vector<std::string> ReportFieldDefs;
extern std::vector<std::string> ReportFieldTexts;
extern SlotLinks ReportFieldLinks;
extern int16_t ReportFieldFreeHead;

// Tables of the file: element 0 the entry count as text, then the entries. RefKindTexts (the
// "REFERENC" table) is the system tables' and is filled here by kind number.
extern std::vector<std::string> ReportMonths;
extern std::vector<std::string> ReportGenders;
extern std::vector<std::string> ReportRelations;
extern std::vector<std::string> ReportEvents;

// The option list's header of the runners' option grids.
extern ListHeader OptionsHeader;

// Start-up: sizes the catalog and the report arrays for `count` codes (all blank; the caller
// puts the codes of section "REPORTS" into entries 1 to count), empties the option strings
// and the tables, and sets up OptionsHeader.
void SizeReportCatalog(int16_t count);
// Start-up, section "REPORTS": the catalog sized for codes 1 to codes.size() - 1 (element 0
// unused) and the codes put in, each as 4 characters.
void SetReportCatalog(const std::vector<std::string>& codes);

// "INITIAL", "ALL" or a report code: see the unit. StatusFlag -1 on success; closes all files.
void LoadReportDefinitions(const std::string& request);
// "NEW", "READ" or "WRITE": opens the file on channel 1 and reads its header.
void OpenReportFile(const std::string& mode);
// Writes the current report's option values into its stored definition.
void SaveReportDefinition();
// Gives a loaded report's items back to the pools (nothing while definitions are resident).
void ReleaseReportDefinition(const std::string& code);

// The items of a chain from `first` along the pool's next links, in order.
std::vector<int16_t> ChainSlots(const SlotLinks& links, int16_t first);
// The catalog entry of `code` (1 to ReportDirCount), 0 when it is not listed.
int FindReportEntry(const std::string& code);

void ResetReportDefinitions();

}  // namespace zodada
