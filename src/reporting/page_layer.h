// The page layer: turns the lines report programs build in PrintLine into pages on the open
// destination. It opens pages with their heading and title sections, ends them with their
// footing, form feed or blank fill and an optional pause, numbers every tenth line in the
// margins, swaps the margins of even pages of two-sided output, skips the pages the current pass
// does not print, and writes nothing once Esc was pressed.
#pragma once
#include <string>
#include <string_view>

namespace zodada {

void WriteReportLine();
void FlushReportLine();
void StartNewPage();
// "H", "T", "F" write a section; "HC", "TC", "FC" only count its lines.
void WritePageSection(const std::string& section);
void EndPage();
// "EOF" at the end of the output; any other word inside it.
void PadToEvenPage(const std::string& word);
void PagePausePrompt();
void WriteSectionTitle();

// Ends the run because the page of the current printer setup cannot hold the report's layout:
// a line needs `needed` characters where it holds `holds` (or, with `down`, a page needs
// `needed` lines where it has `holds`). Says so once; then nothing more is written, as after
// Esc, and the end of the run does not call it a stop with Esc.
void EndRunForPage(bool down, int needed, int holds);

// Places `text` in PrintLine from `column` (1-based) without changing PrintLine's length, as
// report programs build their lines.
void SetPrintText(int column, std::string_view text);

// Writes `text` straight to the report file of a screen or file destination, opening the page
// first as WriteReportLine would; the next WriteReportLine with a blank PrintLine then ends that
// line. Charts write rows wider than PrintLine this way. Nothing on a page the current pass does
// not write, nor after Esc.
void WriteReportText(std::string_view text);

}  // namespace zodada
