// The relationship report program (program "RELR", id "KDRRELR"): nine reports over the
// relationship work file of one kind, three per kind in the report runner. ARPT, DRPT, RRPT
// print the detail report (relationship_detail_report), ASUM, DSUM, RSUM the generation
// summary, RELS the relationship table and ADUP, DDUP the duplicate-lines lists. Every report
// follows one run skeleton: the family files and the work file opened (quietly, then with the
// opener's messages), the base record read, the report's questions and layout, passes while the
// engine asks for another, and every file closed on every way out.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "reports/report_columns.h"

namespace zodada {

// Shared state of the unit.
extern std::string SummaryCode;       // the runner's second code; "RELS" while the table runs
extern std::string ThirdReportCode;   // the runner's third code
extern int16_t AncestorGenerations;   // header byte 18 of the open work file
extern int16_t DescendantGenerations; // header byte 19
extern int16_t LowestGeneration;      // header byte 21
extern std::vector<int16_t> ColumnFields, ColumnStarts, ColumnGaps;
extern int16_t SummaryVertical;
extern std::vector<int16_t> PrintedPage, PrintedLine;
extern std::vector<int16_t> MarriageChainStack;
extern int16_t MarriageChainTop, MarriageChainSize, CurrentMarriage, ReverseSpouses;

// "PRINT" runs the report of ReportId; any other word sets up the report runner.
void RelationshipReportMain(const std::string& word);
void RegisterRelationshipReport();

void RelationshipDetailReport(int16_t kind);
void GenerationSummaryReport(int16_t kind);
void RelationshipTableReport(int16_t kind);
void DuplicateLinesReport(int16_t kind);

// The run skeleton's steps 1 to 8 for `code` on the work file of `kind`: true with the files
// open, the base record read and [SUBJECT] set; false when the run ends (files closed).
bool BeginRelationshipRun(const std::string& code, int16_t kind, bool readBase = true);
// Every file closed and the files-open flag cleared.
void CloseRelationshipRun();

// The generation values of the record the reader gave last: U up, D down, R = D - U.
struct WorkGenerations {
  int16_t up = 0, down = 0, relative = 0;
};
WorkGenerations CurrentGenerations();

// True while a walk goes on: the reader's result lies between 1 and 8 and Esc was not pressed
// (the Esc poll of the user seam sets AnswerKey 27).
bool WalkGoesOn(int16_t result);

// The layouts and headings of the running report (report_columns.h does the work):
// StatusFlag -1 laid out, 0 refused at XXXXM009 or too wide for the engine's line.
extern ColumnLayout DetailLayout;
LayoutInput RunLayoutInput();
void LayoutDetailColumns();
void LayoutTableColumns();
void BuildDetailHeading();
void BuildTableHeadings();

void ResetRelationshipReport();

}  // namespace zodada
