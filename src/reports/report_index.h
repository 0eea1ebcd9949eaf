// The report index program (program "RPIX", program id "KDRRPIX"): from the report reference
// file, which reports printed with the reference option fill, it prints the table of contents
// "TOCR" (each recorded report with the page it begins on) and the name index "NDXR" (every
// person the reports mention, in index-file order, with the pages and lines of the mentions).
// The preparation form's Continue starts it with "INIT"; the report runner's Print with "PRINT".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

// The contents entries 0 to ReportCount + 1, 113 characters each: 1-2 the entry number, 3-6 the
// report code, 7-78 the title, 94-98 the first page right-aligned (four digits, five in full).
extern std::vector<std::string> ReportLines;
extern int16_t ReportCount;
// Per person of the name file: 0 not in the relatives work file, else the generations down +
// 256 x the generations up, plus 128 for a relationship through a marked link.
extern std::vector<int16_t> RelationGenerations;

// Always unloads the preparation form first. "INIT" fills the report runner with TOCR and NDXR;
// "PRINT" prints ReportId's report; any other word does nothing more.
void ReportIndexMain(const std::string& word);
// "TOCR" the table of contents, "NDXR" the name index.
void PrintReportIndex(const std::string& code);

// The name index's steps, open for the tests.
// Fills RelationGenerations from the relatives work file and sets the report title; StatusFlag
// 0 when the work file does not open or the base person cannot be read.
void LoadRelationGenerations();
// Chooses the columns (kinds 1 to 9 of the column table), their labels, gaps and starts and the
// line width; StatusFlag 0 when the user declines a line wider than the page.
void LayoutIndexColumns(bool compact);
// The column heading line as a title line of selector "X".
void BuildIndexHeading(bool compact);

void RegisterReportIndex();
void ResetReportIndex();

}  // namespace zodada
