// The run of a report and its destinations: the destination record, the page state, the line
// buffers and the heading lines of the running report (declared in core/report_run_state.h,
// where the lower layers reach them); BeginReport prepares a run,
// OpenReportOutput asks its questions and opens the screen file, the printer or a text file,
// EndReport finishes a pass (and may ask for another: the next strip of a wide report, the even
// pages after the odd ones) and CloseReportOutput closes the destination.
//
// The engine keeps its state in these single records, so one report runs at a time. Once
// AnswerKey is 27 (Esc) every writing operation does nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/printer_setups.h"
#include "core/report_run_state.h"
#include "platform/printer.h"

namespace zodada {

void BeginReport(const std::string& reportCode);
void OpenReportOutput();
void EndReport();
void CloseReportOutput();
// Closes the output of a run that failed (a file or record it needs could not be read):
// no further pass, no viewer and no message that the report was stopped. The run stays
// cancelled (AnswerKey 27).
void AbandonReportOutput();
void BeginPrinterPage();
void ApplyPrinterFont();
// The orientation a setup's options print in: landscape when bits 4-5 read 2, else portrait.
PrinterOrientation OrientationOfOptions(int16_t options);
// The printer's page width in characters: the current printer setup's page width in the
// printer's current font. A report wider than that is printed in strips of this width.
int16_t PrinterPageWidth();
// Whether a report `fullWidth` characters wide goes on beyond the strip of `pageWidth`
// characters from column `formOffset` (counted from 0): the printer then prints another strip.
// Never for a page that holds no character.
bool AnotherStripNeeded(int formOffset, int pageWidth, int fullWidth);

// True when page `page` is written in the current pass (the sides test).
bool PageWrittenInPass(int16_t page);
// Blanks PrintLine to its run length (full width + 1, at most 255).
void ClearPrintLine();
// Makes the report's lines `textWidth` characters wide once its output is open (a layout the
// user chose to print wider than the page): the full width follows, the screen and the file
// take the whole line (the printer prints it in strips), and PrintLine is made that long.
void WidenReportLine(int textWidth);
// The report file's full path: the report path of the current family setup and the name.
std::string ReportFilePath();

// Opens the report file viewer on the report file; installed by the window side (the viewer
// is a window), nothing without one.
using ReportViewerHook = void (*)();
void InstallReportViewerHook(ReportViewerHook hook);

void ResetReportOutput();

}  // namespace zodada
