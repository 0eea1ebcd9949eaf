// Text services of reports: the lookup of a report's named texts and field labels, the expansion
// of bracketed variables and layout codes, the left/centre/right layout of heading lines, the
// word wrap of running text into report lines and the printing of a person's notes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

// Label words of the running report by label number, set by the report program; element 1
// introduces note text.
extern std::vector<std::string> ReportLabels;
// The widths of the label words' columns, by label number, set by the report program.
extern std::vector<int16_t> ReportLabelCols;
// The field label head last used by a ".RF" variable (code 5, column byte, three part lengths).
extern std::string CurrentReportField;

// The slot of the named text `name` (8 characters) of the current report, else of the default
// report; FoundFlag -1 when found, slot 0 otherwise.
void FindReportText(const std::string& name, int& slot);
// The same for a field label's code (5 characters).
void FindReportField(const std::string& code, int& slot);
// The text of a named-text slot; the head (code, column, lengths) and text of a field slot.
std::string ReportTextBody(int slot);
std::string ReportFieldHead(int slot);
std::string ReportFieldText(int slot);
// Text `part` (1 to 3) of the label of field `code` in the running definition: the field's
// attribute bytes 2 to 4 give the lengths of the three texts. "" when the field is not found
// (FoundFlag tells).
std::string ReportLabelWord(const std::string& code, int16_t part);
// The words of the fields the reports use: part 1 to 3 of a field's label text; width 0 and ""
// when the running definition has no such field.
std::string FieldWord(const std::string& code, int part);
int16_t FieldWidth(const std::string& code);
// A named text of the running definition; "" when it has none.
std::string NamedText(const std::string& name);

// Replaces the bracketed variables of `text` (mode 0 leaves the page-time ones as written);
// the result keeps the text's length.
void ExpandReportVariables(std::string& text, int mode);
// Expands with mode 1 and lays the text out in `width`: left part, "<<" centre part ">>",
// right part. The result keeps the text's length.
void CenterMarkedText(std::string& text, int width);
// Places WrapLine into report lines from the current column, writing each full line.
void WrapReportText();
// Prints the note chain from `noteRecord` (a stored record number of the misc-info file, whose
// records are read with ReadMiscRecord) as wrapped text; `noteRecord` is 0 on return.
void PrintNoteText(int16_t& noteRecord, int16_t& continuation);

void ResetReportTexts();

}  // namespace zodada
