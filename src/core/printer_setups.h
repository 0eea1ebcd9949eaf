// Printer setups at run time: the setups of the printer definition file (name + ".PDF" in the
// start directory), loaded into a slot list at start-up, and the current setup the report
// engine prints with.
//
// The file: a 10-byte header of kind "PDF" (status 1, setup count, default setup, file
// length), then per setup the 128-byte record, the printer's device name and the font name,
// each a length byte and that many characters.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/definition_files.h"
#include "core/report_run_state.h"

namespace zodada {

constexpr size_t kPrinterSetupSize = 128;
constexpr uint8_t kPrinterFileStatus = 1;
constexpr int kPrinterFileChannel = 1;
constexpr size_t kMaxCountedText = 255;

struct PrinterSetup {
  std::string name = std::string(15, ' ');         // upper case as entered
  std::string description = std::string(50, ' ');
  std::string destination = std::string(5, ' ');   // "SCRN:", "FILE", anything else a printer
  int16_t fontSize = 0;                            // points
  int16_t fontStyle = 0;                           // bit 0 bold, bit 1 italic
  std::string charSetName = std::string(8, ' ');   // "TYPEWRIT", "CP437", "CP850" or custom
  std::string lineSymbols = std::string(12, ' ');  // positions 1 to 11
  std::string boxSymbols = std::string(10, ' ');
  std::string highlightSymbols = std::string(10, ' ');
  int16_t pageWidth = 0;                           // hundredths of an inch
  int16_t pageLength = 0;
  int16_t topMargin = 0;
  int16_t bottomMargin = 0;
  int16_t insideMargin = 0;
  int16_t outsideMargin = 0;
  int16_t options = 0;                             // 1 single side, 2 form feed, 4 page wait,
                                                   // 16 portrait, 32 landscape
};

PrinterSetup PrinterSetupFromBytes(std::string_view bytes);
std::string PrinterSetupToBytes(const PrinterSetup& setup);

// The header as read, or the built-in one: values[0] setup count, [1] default setup,
// [2] file length.
extern DefinitionHeader PrinterFileHeader;
extern ListHeader PrinterSetupDir;
extern int16_t PrinterSetupCount;
// Slots 0 to PrinterSetupCount; element 0 is unused.
extern std::vector<PrinterSetup> PrinterSetups;
extern std::vector<std::string> PrinterDevices;
extern std::vector<std::string> PrinterFonts;
extern SlotLinks PrinterSetupLinks;
extern PrinterSetup CurrentPrinterSetup;

// The slots of the setup list in chain order.
std::vector<int16_t> PrinterSetupChain();
// A free slot for one more setup: the in-memory arrays grow by one when none is free.
void EnsureFreePrinterSlot();

// The font name of the current setup.
std::string CurrentPrinterFont();

// Start-up: loads the configured printer definition file, falling back to the last good
// name, then "KDRVPRNT", then the built-in screen setup "KDRINIT". StatusFlag -1 when a list
// stands.
void LoadPrinterSetups();
// "INIT" loads the file and makes its default setup current; "NEW" creates it and leaves it
// open on channel 1 for the writer. A trailing "Q" skips the file chooser.
void OpenPrinterSetupFile(const std::string& mode);
// Makes the setup of this name (15 characters) or the file's default ("DEFAULT") current.
void SelectPrinterSetup(const std::string& name);
// Save: writes every setup of the list, sorted by name, to the file that
// OpenPrinterSetupFile(mode) creates ("NEW" or "NEWQ"), reads it back and makes the setup that
// was current current again. StatusFlag -1 when written.
void WritePrinterFile(const std::string& mode);

// The printer's measuring texts: ten lines of "x", and the characters 32 to 255.
extern const std::string PrinterLineProbe;
extern const std::string PrinterCharSet;
// Hundredths of an inch as whole lines and characters of the printer's current font.
int16_t PrinterLinesFromHundredths(int16_t hundredths);
int16_t PrinterCharsFromHundredths(int16_t hundredths);
// Gives the printer a setup's font: `fontName`, the setup's size, bold and italic.
void ApplySetupFont(const PrinterSetup& setup, const std::string& fontName);

// What a setup's page holds in the printer's current font: the page and its margins in
// characters across and lines down.
struct PageRoom {
  int16_t width = 0, length = 0, top = 0, bottom = 0, inside = 0, outside = 0;
  int Across() const { return width - inside - outside; }  // characters of text on a line
  int Down() const { return length - top - bottom; }        // lines of a page inside its margins
};
PageRoom MeasurePageRoom(const PrinterSetup& setup);

// The widest page a report line holds: PrintLine is the full width and one more.
constexpr int kMaxPageCharacters = static_cast<int>(kMaxPrintLine) - 1;

// Why the reports cannot print on a setup's page.
enum class PageFault { kNone, kNegative, kNoCharacterAcross, kWiderThanLine, kNoLineDown };
// The one check of a setup's page, shared by the set-up form, the definition file reader and
// the start of every report run: no page value below 0, at least one character between the
// margins, no more characters across than a report line holds, at least one line between the
// top and bottom margins.
PageFault PageRoomFault(const PrinterSetup& setup, const PageRoom& room);
// Shows the message of `fault` for `setup` measured as `room`; nothing for kNone.
void ShowPageFault(PageFault fault, const PrinterSetup& setup, const PageRoom& room);

void ResetPrinterSetups();

}  // namespace zodada
