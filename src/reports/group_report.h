// The family group report program (program "GRPR", id "KDRGRPR"): FXGR prints family group
// sheets in fixed columns, FFGR the same as running text, BLGR empty forms to fill in by hand.
// group_report.cpp holds the entry, the run's set-up, the families run (order, questions,
// passes) and the blank forms; group_sheet.cpp one sheet: its field records, the fixed and free
// layouts, the events, addresses and other records.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "reports/sheet_helpers.h"

namespace zodada {

// The sections of a sheet, in the order of the switch and count options.
enum GroupSection : int {
  kSheetSpouses = 1, kSheetChildren, kSheetAddresses, kSheetNotes, kSheetMedical, kSheetEducation, kSheetWork, kSheetMilitary,
  kSheetOtherAddresses, kSheetOtherNotes, kSheetEvents, kSheetChildNotes
};

// The count of a section: the number of entries it should have, or with `extra` that many blank
// entries after the real ones (option value -n, shown "+n").
struct SectionCount {
  int16_t count = 0;
  bool extra = false;
};
// Blank entries a section gets after `real` real ones.
int16_t BlankEntries(const SectionCount& c, int real);
// " 0", "+3", "12": the count as the options grid shows it, right-aligned in two characters.
std::string CountText(const SectionCount& c);

// Run state of one report run.
extern int16_t BlankForms;             // -1 for BLGR
extern char FillChar;                  // fills empty fields: blank or underscore
extern bool UnderlineData;             // ULBF 4: blanks inside data underlined too
extern bool BlankLines;                // BLKL 1
extern bool PostalFirst;               // EURA 1
extern std::array<SectionCount, 13> PrintCounts;  // 1..12
extern MarriageStack GroupMarriageStack;
extern std::vector<int16_t> PersonRelations;     // PLIN: packed relation per person
extern std::vector<int32_t> PersonWorkOffsets;   // PLIN: work-record offset per person
extern bool SheetMode;
extern bool SubjectNumberOn;           // [SUBJECT] carries the person number
extern std::string SubjectNumberWord;
extern std::string UnknownWord;        // report text UNKNOWN
extern bool RelationshipLine;          // PLIN 1
extern bool AdoptiveMarks;             // EXAD 1 (with PLIN)
extern bool ReverseMarriages;          // SP12 1
extern int16_t BypassRules;            // BYPS
extern std::string PersonBracket, OtherParentBracket, SpouseBracket;
extern std::string FamilySeparator, SectionSeparator, RecordSeparator;
extern std::string ChildrenHeading;
extern int16_t CurrentSubject;
extern int16_t BlankAddressForm;       // blank forms: 0 short, 1 long

// Switch character of a section (' ' when its option is missing).
inline char Switch(int section) { return PrintSwitches[static_cast<size_t>(section - 1)]; }

// "PRINT" runs the report of ReportId; any other word sets up the report runner.
void GroupReportMain(const std::string& word);
void RegisterGroupReport();
// One run of report `code`: the set-up, then the families run or the blank forms.
void GroupReportRun(const std::string& code);
// Switches, counts, the 67 label words and the line width; StatusFlag -1 to go on, 0 refused.
void LoadGroupLabels();

// Whether the bypass rules drop person p (read as Person) from the run.
bool BypassedPerson(int16_t p);

// One sheet for subject s (group_sheet.cpp); the blank form's sections.
void PrintGroupSheet(int16_t s);
void PrintBlankSheet();
// Sets up the field records for this run (FillChar, brackets) before the first sheet.
void PrepareSheetFields();
void StartGroupMarriageChain(int16_t person, int16_t first);
int16_t NextGroupMarriage(int16_t person);
// The phone of the address just read as the address line holds it (14 characters), "" for none:
// the long form's text unless it is blank or a zero number; the short form's three numbers.
std::string AddressPhoneText(bool longForm);
// Blanks of `text` become underscores.
void UnderlineBlanks(std::string& text);

void ResetGroupReport();

}  // namespace zodada
