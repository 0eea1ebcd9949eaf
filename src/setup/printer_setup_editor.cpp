/*
 * Holds the logic of the printer setup window without its widgets: public fields stand for the
 * controls, and the handlers change them together with CurrentPrinterSetup, the working copy of
 * one setup. StoreCurrentSetup writes that copy back to its slot in PrinterSetups, and Cancel
 * restores from the slot. ShowCurrentSetup goes the other way and sets each control through
 * SetIndex, which runs the control's handler when the value changes. Handlers can thus set off one
 * another, and the order of steps matters. Font, size and orientation are also tried on the
 * printer, whose answer decides what is shown.
 */
#include "setup/printer_setup_editor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/user_seam.h"
#include "core/data_prompts.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/printer_setups.h"
#include "core/program_entry.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/program_entries.h"
#include "reporting/report_output.h"
#include "setup/symbol_sets.h"

namespace zodada {

namespace {

// Keeps hundredths of an inch inside 16 bits: 327 * 100 = 32700 fits below 32767, while 328 would
// give 32800.
constexpr double kMaxInches = 327;
const char* const kDestinations[3] = {"SCRN:", "LPT1:", "FILE"};
// Read by LabelCode with position - 1. The line table has 11 entries because box 12 stands for
// position 11; the highlight table has 10.
constexpr int kLineCodes[11] = {218, 193, 191, 179, 180, 195, 196, 192, 194, 217, 197};
constexpr int kHighlightCodes[10] = {201, 207, 187, 186, 182, 199, 205, 200, 209, 188};

Printer& ThePrinter() { return ReportPrinter(); }

int16_t CurrentSlot() { return RunState.currentPrinterSetup; }

// Box b stands for position b up to 5 and for position b - 1 from box 7 on.
int BoxPosition(int box) { return box <= 5 ? box : box - 1; }

// The number at the start of a text, when it starts with one.
std::optional<double> NumberTyped(const std::string& text) {
  // Tells a typed zero from no number at all. " -.5 in" passes, because a sign and a point may
  // come before the first digit; "", "." and "abc" give nullopt.
  const std::string t = Trim(text);
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  if (i < t.size() && t[i] == '.') ++i;
  if (i >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
  return LeadingNumber(t);
}

// The six page values of a setup in the order of the page boxes: width, length, top, bottom,
// inside and outside margin.
std::array<int16_t*, 6> PageFields(PrinterSetup& s) {
  return {&s.pageWidth, &s.pageLength, &s.topMargin, &s.bottomMargin, &s.insideMargin, &s.outsideMargin};
}

}  // namespace

// Centimetres and millimetres are cut, not rounded, to two decimals: 851 hundredths are 2161.54,
// shown as 21.61 cm. Typed back, 21.61 cm becomes 850, so the way there and back can lose a
// hundredth.
double HundredthsToUnits(int16_t value, int unit) {
  switch (unit) {
    case kUnitInches: return value / 100.0;
    case kUnitCentimetres: return std::floor(value * 2.54) / 100;
    case kUnitMillimetres: return std::floor(value * 25.4) / 100;
    default: return 0;
  }
}

// Turns typed text into the stored unit, cutting downwards: "10" in centimetres is 3.937 inches
// and gives 393. "400" in inches is held at 327 and gives 32700. Text without a number gives
// nullopt, so the caller can keep the old value.
std::optional<int16_t> UnitsToHundredths(const std::string& text, int unit) {
  std::optional<double> number = NumberTyped(text);
  if (!number) return std::nullopt;
  double inches = *number;
  if (unit == kUnitCentimetres) inches /= 2.54;
  if (unit == kUnitMillimetres) inches /= 25.4;
  inches = std::min(inches, kMaxInches);
  // Far below any page: kept inside the 16-bit range rather than wrapped.
  inches = std::max(inches, -kMaxInches);
  return static_cast<int16_t>(std::floor(inches * 100));
}

// Two digits for the low eight bits: 218 is 13 * 16 + 10 and gives "DA".
std::string HexText(int code) {
  static const char digits[] = "0123456789ABCDEF";
  return {digits[(code / 16) & 15], digits[code & 15]};
}

// The reverse of HexText: "DA" gives 218. A text that is not two characters long gives 0, and a
// character other than 0 to 9 or capital A to F counts as 0, so small letters must be raised
// before they get here.
int HexValue(const std::string& text) {
  if (text.size() != 2) return 0;
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
  };
  return 16 * digit(text[0]) + digit(text[1]);
}

// --- the one rule -----------------------------------------------------------------------------

void PrinterSetupEditor::SetIndex(int& control, int value, void (PrinterSetupEditor::*handler)(int)) {
  // Equal values end the chain, which keeps handlers that set each other's controls from running
  // in circles. Callers that need the handler to run whatever the value first put the control to
  // -1.
  if (control == value) return;
  // Set before the handler runs, because the handler may correct it, as cboORIENTClick does for an
  // orientation the printer refuses.
  control = value;
  (this->*handler)(value);
}

void PrinterSetupEditor::SetFontSizeText(const std::string& text) {
  // The same rule for the size text; cboFontSizeChange stores the text itself.
  if (fontSizeText == text) return;
  cboFontSizeChange(text);
}

// --- procedures -------------------------------------------------------------------------------

void PrinterSetupEditor::Load(int savedUnit) {
  SetFormLoaded(1, 128, true);
  closed = false;
  heightTwips = kWindowHeight;
  // A saved unit outside the known range falls back to inches.
  unitIndex = savedUnit >= kUnitInches && savedUnit <= kUnitMillimetres ? savedUnit : kUnitInches;
  reportEnabled = !FormIsLoaded(1, 2) && !FormIsLoaded(1, 64);
  PrinterName = ThePrinter().DeviceName();
  // The font list comes first, since ShowCurrentSetup looks up the setup's font in it.
  FillFontList();
  FillSetupList();
  entryMode = kModeChar;
  ShowCurrentSetup();
}

void PrinterSetupEditor::FillFontList() {
  fontList = ThePrinter().FontNames();
  // With -1 here, choosing entry 0 also counts as a change and runs cboFONTClick. A printer font
  // missing from the list selects the first entry.
  fontIndex = -1;
  if (fontList.empty()) return;
  auto it = std::find(fontList.begin(), fontList.end(), ThePrinter().FontName());
  SetIndex(fontIndex, it == fontList.end() ? 0 : static_cast<int>(it - fontList.begin()),
           &PrinterSetupEditor::cboFONTClick);
}

void PrinterSetupEditor::FillSetupList() {
  // Name and slot are sorted as pairs, so setupList and setupSlots stay in step and a row leads
  // back to its slot.
  std::vector<std::pair<std::string, int16_t>> entries;
  for (int16_t slot : PrinterSetupChain()) entries.emplace_back(FixedText(PrinterSetups[slot].name, 15), slot);
  std::stable_sort(entries.begin(), entries.end());  // the list is sorted
  setupList.clear();
  setupSlots.clear();
  for (const auto& [name, slot] : entries) {
    setupList.push_back(name);
    setupSlots.push_back(slot);
  }
  setupIndex = -1;
  setupText.clear();
  // This runs PRTSetupClick, which does nothing more when the row's name is that of
  // CurrentPrinterSetup. The working copy must therefore already belong to the current slot before
  // this method is called; otherwise the click stores it and selects again.
  for (size_t i = 0; i < setupSlots.size(); ++i)
    if (setupSlots[i] == CurrentSlot()) SetIndex(setupIndex, static_cast<int>(i), &PrinterSetupEditor::PRTSetupClick);
}

void PrinterSetupEditor::StoreCurrentSetup() {
  const int16_t slot = CurrentSlot();
  // Slot 0 holds no setup, so nothing is stored for it or for a slot past the end.
  if (slot < 1 || slot >= static_cast<int>(PrinterSetups.size())) return;
  // The check box can only make this setup the default. Clearing it changes nothing here, so the
  // old default stays until another setup is stored with the box checked.
  if (defaultChecked) PrinterFileHeader.values[1] = slot;
  PrinterSetups[slot] = CurrentPrinterSetup;
  PrinterDevices[slot] = PrinterName;
  // The stored font is the one the printer has: a name it does not take is not kept.
  Printer& printer = ThePrinter();
  const std::string current = printer.FontName();
  printer.SetFontName(PrinterFonts[slot]);
  const bool same = printer.FontName() == current;
  printer.SetFontName(current);
  if (!same) PrinterFonts[slot] = current;
}

// Brings the controls and the printer in line with the working copy. The size follows the font
// because cboFONTClick overwrites the size text with the printer's own, and the panel comes last
// because it needs the final orientation.
void PrinterSetupEditor::ShowCurrentSetup() {
  PrinterSetup& setup = CurrentPrinterSetup;
  Printer& printer = ThePrinter();
  // 1. Orientation.
  const int value = (setup.options & 48) / 16;
  const bool taken = printer.SetOrientation(value == 2 ? PrinterOrientation::Landscape : PrinterOrientation::Portrait);
  // The printer's orientation less 1 is the list index; index 2 is the "Unsupported" entry.
  SetIndex(orientIndex, taken ? static_cast<int>(printer.Orientation()) - 1 : 2, &PrinterSetupEditor::cboORIENTClick);
  // 2. Font.
  const int16_t slot = CurrentSlot();
  if (slot >= 1 && slot < static_cast<int>(PrinterFonts.size())) printer.SetFontName(PrinterFonts[slot]);
  const std::string font = printer.FontName();
  if (fontIndex < 0 || fontList[static_cast<size_t>(fontIndex)] != font) {
    auto it = std::find(fontList.begin(), fontList.end(), font);
    if (it != fontList.end())
      SetIndex(fontIndex, static_cast<int>(it - fontList.begin()), &PrinterSetupEditor::cboFONTClick);
  }
  // 3. Size and style.
  SetFontSizeText(std::to_string(setup.fontSize));
  SetIndex(styleIndex, std::clamp<int>(setup.fontStyle, 0, 3), &PrinterSetupEditor::cboFontStyleClick);
  // 4. Description.
  PRTDesc = setup.description;
  // 5. Destination.
  const std::string dest = RTrim(setup.destination);
  // A destination that is neither screen nor file selects the LPT1: entry.
  SetIndex(destIndex, dest == "SCRN:" ? 0 : dest == "FILE" ? 2 : 1, &PrinterSetupEditor::cboPRTDestClick);
  // 6. Symbol set: a built-in name is chosen (which fills the strings when it is another entry);
  // any other name is shown as "Custom" and keeps its strings.
  const std::string set = RTrim(setup.charSetName);
  const int entry = set == "TYPEWRIT" ? 0 : set == "CP437" ? 1 : set == "CP850" ? 2 : kCustomSymbols;
  // Set directly, because the click handler answers a choice of "Custom" by going back to the last
  // built-in set, which would overwrite the setup's own symbols.
  if (entry == kCustomSymbols) symbolEntry = kCustomSymbols;
  else SetIndex(symbolEntry, entry, &PrinterSetupEditor::cboLineSymbolsClick);
  // 7. Default.
  defaultChecked = slot == PrinterFileHeader.values[1];
  // 8. The panel.
  if (symbolPanelShown) ShowSymbolPanel();
  else ShowPagePanel();
}

int16_t& PrinterSetupEditor::PageField(int i) { return *PageFields(CurrentPrinterSetup)[i]; }

// Boxes 6 to 11 repeat boxes 0 to 5 as counts, box 6 + i for value i. The width and the side
// margins are counted in characters, the length and the top and bottom margins in lines.
void PrinterSetupEditor::ShowCounts() {
  const PrinterSetup& s = CurrentPrinterSetup;
  PPValue[6] = std::to_string(PrinterCharsFromHundredths(s.pageWidth));
  PPValue[7] = std::to_string(PrinterLinesFromHundredths(s.pageLength));
  PPValue[8] = std::to_string(PrinterLinesFromHundredths(s.topMargin));
  PPValue[9] = std::to_string(PrinterLinesFromHundredths(s.bottomMargin));
  PPValue[10] = std::to_string(PrinterCharsFromHundredths(s.insideMargin));
  PPValue[11] = std::to_string(PrinterCharsFromHundredths(s.outsideMargin));
}

void PrinterSetupEditor::ShowPageValues() {
  for (int i = 0; i < 6; ++i) PPValue[i] = DecimalText(HundredthsToUnits(PageField(i), unitIndex));
  ShowCounts();
}

void PrinterSetupEditor::ShowPagePanel() {
  PrinterSetup& s = CurrentPrinterSetup;
  // Makes the sides fit the orientation: with landscape chosen, a width of 850 and a length of
  // 1100 become 1100 and 850. An unsupported orientation leaves them alone, and the margins are
  // not swapped in either case.
  if ((orientIndex == 0 && s.pageLength < s.pageWidth) || (orientIndex == 1 && s.pageWidth < s.pageLength))
    std::swap(s.pageWidth, s.pageLength);
  ShowPageValues();
  // Options 1 to 3 are bits 1, 2 and 4 of `options`, so chkOpt counts from 1.
  for (int k = 1; k <= 3; ++k) chkOpt[k] = (s.options & (1 << (k - 1))) != 0;
  if (symbolPanelShown) {
    symbolPanelShown = false;
    cancelRole = true;
    reshowIsDefault = false;
  }
}

// --- the setup list and the top area ----------------------------------------------------------

void PrinterSetupEditor::PRTSetupClick(int index) {
  setupIndex = index;
  if (index < 0 || index >= static_cast<int>(setupList.size())) return;
  setupText = setupList[static_cast<size_t>(index)];
  if (RTrim(setupText) == RTrim(CurrentPrinterSetup.name)) return;
  // The edits go back to their slot before SelectPrinterSetup changes the working copy, or
  // switching setups would lose them.
  StoreCurrentSetup();
  SelectPrinterSetup(setupText);
  if (StatusFlag == kTrue) ShowCurrentSetup();
  else PRTDesc.clear();
}

void PrinterSetupEditor::PRTDescLostFocus(const std::string& text) {
  PRTDesc = text;
  CurrentPrinterSetup.description = FixedText(text, 50);
}

void PrinterSetupEditor::cboPRTDestClick(int index) {
  destIndex = index;
  if (index >= 0 && index < 3) CurrentPrinterSetup.destination = FixedText(kDestinations[index], 5);
}

void PrinterSetupEditor::cboFONTClick(int index) {
  fontIndex = index;
  if (index < 0 || index >= static_cast<int>(fontList.size())) return;
  Printer& printer = ThePrinter();
  printer.SetFontName(fontList[static_cast<size_t>(index)]);
  // A setup without a size leaves the printer's size as it is.
  if (CurrentPrinterSetup.fontSize > 0) printer.SetFontSize(CurrentPrinterSetup.fontSize);
  SetFontSizeText(DecimalText(printer.FontSize()));
  printer.SetBold((CurrentPrinterSetup.fontStyle & 1) != 0);
  printer.SetItalic((CurrentPrinterSetup.fontStyle & 2) != 0);
}

void PrinterSetupEditor::cboFontSizeClick(int index) {
  static const char* const sizes[] = {"  4 pt", "  5 pt", "  6 pt", "  7 pt", "  8 pt",
                                      "  9 pt", "10 pt",  "11 pt",  "12 pt"};
  if (index < 0 || index >= 9) return;
  // The setup's size is stored here, by a choice from the list; cboFontSizeChange sets only the
  // printer and the shown text. Entry 4, "  8 pt", stores 8.
  CurrentPrinterSetup.fontSize = static_cast<int16_t>(LeadingNumber(sizes[index]));
  cboFontSizeChange(sizes[index]);
}

void PrinterSetupEditor::cboFontSizeChange(const std::string& text) {
  fontSizeText = text;
  const double n = RoundHalfEven(LeadingNumber(text));
  // Empty or half-typed text counts as 0 or less; it stays in the box and the printer is not
  // touched.
  if (n <= 0) return;
  Printer& printer = ThePrinter();
  printer.SetFontSize(std::min(n, 999.0));
  // The box shows the size the printer took when it is another one.
  if (RoundHalfEven(printer.FontSize()) != n) fontSizeText = DecimalText(printer.FontSize());
  ShowCounts();
}

void PrinterSetupEditor::cboFontStyleClick(int index) {
  styleIndex = index;
  // The index is a pair of bits: 1 is bold, 2 is italic, 3 is both and 0 is plain.
  CurrentPrinterSetup.fontStyle = static_cast<int16_t>(index);
  ThePrinter().SetBold((index & 1) != 0);
  ThePrinter().SetItalic((index & 2) != 0);
}

void PrinterSetupEditor::cboORIENTClick(int index) {
  orientIndex = index;
  Printer& printer = ThePrinter();
  // The running document is ended before the orientation is touched.
  printer.EndDocument();
  if (index == 0 || index == 1) {
    if (!printer.SetOrientation(index == 0 ? PrinterOrientation::Portrait : PrinterOrientation::Landscape))
      orientIndex = 2;  // "Unsupported"
  }
  PrinterSetup& s = CurrentPrinterSetup;
  // The two orientation bits are taken from what the printer reports, not from the choice, so a
  // refused choice is not stored. Options of 18 (portrait and option 2) become 34 in landscape.
  s.options = static_cast<int16_t>((s.options & ~0x30) | (printer.Orientation() == PrinterOrientation::Landscape ? 32 : 16));
  ShowPagePanel();
}

void PrinterSetupEditor::cboUNITClick(int index) {
  unitIndex = index;
  // Only the display changes; the stored values stay in hundredths of an inch.
  ShowPageValues();
}

void PrinterSetupEditor::cboLineSymbolsClick(int index) {
  if (index == kCustomSymbols) {
    // symbolEntry takes the "Custom" value first so that SetIndex sees a difference. It then runs
    // this handler again with the last built-in entry, which reloads that set's strings.
    symbolEntry = kCustomSymbols;
    SetIndex(symbolEntry, rememberedSymbolEntry, &PrinterSetupEditor::cboLineSymbolsClick);
    return;
  }
  if (index < 0 || index > 2) return;
  const SymbolSet& set = BuiltInSymbolSet(index);
  PrinterSetup& s = CurrentPrinterSetup;
  // The name and all three strings are replaced together, so edited symbols are overwritten. They
  // can come back only from the stored slot, through Cancel.
  s.charSetName = FixedText(set.name, 8);
  s.lineSymbols = FixedText(set.lineSymbols, 12);
  s.boxSymbols = FixedText(set.boxSymbols, 10);
  s.highlightSymbols = FixedText(set.highlightSymbols, 10);
  symbolEntry = index;
  rememberedSymbolEntry = index;
  if (symbolPanelShown) ShowSymbolPanel();
}

void PrinterSetupEditor::chkDefaultClick(bool checked) { defaultChecked = checked; }

void PrinterSetupEditor::chkOptClick(int k, bool checked) {
  chkOpt[k] = checked;
  // Option 2 is bit 2, so options of 33 become 35 when it is checked. The mask with 0xFF drops all
  // above the low byte and keeps the orientation bits.
  const int bit = 1 << (k - 1);
  int16_t& options = CurrentPrinterSetup.options;
  options = static_cast<int16_t>(((options & 0xFF) & ~bit) | (checked ? bit : 0));
}

void PrinterSetupEditor::PPValueGotFocus(int i) {
  pageFocus = i;
  // The text on entry serves twice: to tell whether the box was changed, and to put back when the
  // new value is refused.
  pageFocusText = PPValue[i];
}

void PrinterSetupEditor::PPValueTyped(int i, const std::string& text) {
  PPValue[i] = text;
  reshowIsDefault = true;
}

void PrinterSetupEditor::PPValueLostFocus(int i, const std::string& text) {
  PPValue[i] = text;
  // Unchanged text is not converted, so merely passing through a box does not move the stored
  // value by the rounding in HundredthsToUnits.
  if (text != pageFocusText) {
    std::optional<int16_t> value = UnitsToHundredths(text, unitIndex);
    // A page the reports cannot print on is told, and the box asks again with the value it had.
    PrinterSetup tried = CurrentPrinterSetup;
    if (value) *PageFields(tried)[i] = *value;
    const PageRoom room = MeasurePageRoom(tried);
    const PageFault fault = value ? PageRoomFault(tried, room) : PageFault::kNone;
    if (value && fault == PageFault::kNone) {
      PageField(i) = *value;
      ShowCounts();
    } else {
      PPValue[i] = pageFocusText;  // no number, or a page that cannot be printed on
      if (fault != PageFault::kNone) {
        ShowPageFault(fault, tried, room);
        // Asks the window to put the focus back into the box. Text without a number is replaced
        // without a message and without this request.
        pageFocusRequest = i;
      }
    }
  }
  reshowIsDefault = false;
  pageFocus = -1;
}

void PrinterSetupEditor::cmdRESHOWClick() {
  const int i = pageFocus;
  // Only boxes 0 to 5 can be edited, and pageFocus is -1 while none has the focus.
  if (i < 0 || i > 5 || PPValue[i] == pageFocusText) return;
  PPValueLostFocus(i, PPValue[i]);
  // The focus goes to Return: the box is left.
}

// --- buttons ----------------------------------------------------------------------------------

void PrinterSetupEditor::cmdADDClick() {
  // The current setup is saved first. The working copy then lives on as the base of the new setup,
  // which inherits all but the name and description.
  StoreCurrentSetup();
  std::string name;
  // Asks until the name is new or the user gives up. Names are compared as stored, in capitals and
  // 15 characters wide, so "Draft" clashes with "DRAFT".
  for (;;) {
    name.clear();
    GetSETUP(name);
    if (AnswerKey == kKeyEsc || StatusFlag != kTrue) return;
    const std::string wanted = FixedText(AsciiUpper(name), 15);
    bool exists = false;
    for (int16_t slot : PrinterSetupChain())
      if (FixedText(PrinterSetups[slot].name, 15) == wanted) exists = true;
    if (!exists) {
      name = wanted;
      break;
    }
    ShowMessage("Setup Name Already Exists...");
    if (AnswerKey == kKeyEsc) return;
  }
  const int16_t from = CurrentSlot();
  EnsureFreePrinterSlot();
  // Goes in as the place of the current entry; after EditListEntry the same field holds the new
  // slot. The free slot must have been ensured before.
  PrinterSetupDir.currentSlot = from;
  EditListEntry("ADD", PrinterSetupDir, PrinterSetupLinks);
  if (StatusFlag == kFalse && AnswerKey == kKeyEsc) return;
  const int16_t slot = PrinterSetupDir.currentSlot;
  CurrentPrinterSetup.name = name;
  CurrentPrinterSetup.description = std::string(50, ' ');
  PRTDesc.clear();
  // Without this a checked box would make StoreCurrentSetup turn the new setup into the default.
  defaultChecked = false;
  // Done before the store below, which compares the slot's font with the printer's.
  PrinterFonts[slot] = PrinterFonts[from];
  // From here on StoreCurrentSetup writes to the new slot instead of the one copied from.
  RunState.currentPrinterSetup = slot;
  ++PrinterFileHeader.values[0];
  StoreCurrentSetup();
  FillSetupList();
}

// Refuses to delete the default setup or the only one left, and asks before any other. Both
// refusals come before a link or count is changed.
void PrinterSetupEditor::cmdDELClick() {
  EnterProgram("KDRPRTC");
  const int16_t slot = CurrentSlot();
  if (slot == PrinterFileHeader.values[1]) {
    ShowMessage("PRTCM004");
    AnswerKey = kKeyEsc;
    StatusFlag = kFalse;
    return;
  }
  if (PrinterFileHeader.values[0] <= 1) {
    ShowMessage("Cannot Delete the Only Setup...");
    return;
  }
  // The name must be in place before the question is shown, since the message is built with it.
  SetMessageVariable(RTrim(CurrentPrinterSetup.name));
  ShowMessage("PRTCM006");
  if (!AnswerIsYes()) {
    StatusFlag = kFalse;
    AnswerKey = kKeyEsc;
    return;
  }
  PrinterSetupDir.currentSlot = slot;
  EditListEntry("DEL", PrinterSetupDir, PrinterSetupLinks);
  --PrinterFileHeader.values[0];
  const int16_t d = PrinterFileHeader.values[1];
  // The default setup takes over. It is selected before FillSetupList, so the list finds a
  // matching working copy and does not store the deleted setup's values again.
  SelectPrinterSetup(d >= 1 && d < static_cast<int>(PrinterSetups.size()) ? PrinterSetups[d].name : "DEFAULT");
  defaultChecked = true;
  FillSetupList();
  ShowCurrentSetup();
}

void PrinterSetupEditor::cmdLOADClick() {
  OpenPrinterSetupFile("INIT");
  // After a failed load the lists and controls stay as they were.
  if (StatusFlag != kTrue) return;
  FillSetupList();
  ShowCurrentSetup();
}

void PrinterSetupEditor::cmdSAVEClick() {
  // What the window shows is what is written, and it is shown again as read back.
  StoreCurrentSetup();
  WritePrinterFile("NEW");
  if (StatusFlag != kTrue) return;
  FillSetupList();
  ShowCurrentSetup();
}

void PrinterSetupEditor::cmdPRINTClick() {
  // Puts the edits into the tables first, so the report starts from what the window shows.
  StoreCurrentSetup();
  ProgramId = "PRTC";
  ReportId = "PRTC";
  CallProgramEntry("PRTC", "INIT");
}

void PrinterSetupEditor::cmdRETURNClick() {
  StoreCurrentSetup();
  Unload();
}

// Undoes in steps, one per click: first the symbols, then every other field, and with nothing left
// to undo it closes the window. Nothing is stored on the way. With both kinds of change it takes
// three clicks to leave.
void PrinterSetupEditor::cmdCANCELClick() {
  const int16_t slotNumber = CurrentSlot();
  if (slotNumber < 1 || slotNumber >= static_cast<int>(PrinterSetups.size())) {
    Unload();
    return;
  }
  const PrinterSetup& slot = PrinterSetups[slotNumber];
  PrinterSetup& s = CurrentPrinterSetup;
  // 1. The symbols first.
  if (s.charSetName != slot.charSetName || s.lineSymbols != slot.lineSymbols || s.boxSymbols != slot.boxSymbols ||
      s.highlightSymbols != slot.highlightSymbols) {
    s.charSetName = slot.charSetName;
    s.lineSymbols = slot.lineSymbols;
    s.boxSymbols = slot.boxSymbols;
    s.highlightSymbols = slot.highlightSymbols;
    ShowCurrentSetup();
    return;
  }
  // 2. Then every other field, the font, size, style and destination among them.
  Printer& printer = ThePrinter();
  const std::string font = printer.FontName();
  // The stored name is put through the printer so that both sides of the comparison are names as
  // the printer reports them.
  printer.SetFontName(PrinterFonts[slotNumber]);
  const bool changed = printer.FontName() != font || s.description != slot.description ||
                       s.pageWidth != slot.pageWidth || s.pageLength != slot.pageLength ||
                       s.topMargin != slot.topMargin || s.bottomMargin != slot.bottomMargin ||
                       s.insideMargin != slot.insideMargin || s.outsideMargin != slot.outsideMargin ||
                       s.options != slot.options || s.fontSize != slot.fontSize || s.fontStyle != slot.fontStyle ||
                       s.destination != slot.destination;
  if (changed) {
    s = slot;
    ShowCurrentSetup();
    return;
  }
  // 3. Nothing left to undo.
  Unload();
}

void PrinterSetupEditor::Unload() {
  SetFormLoaded(1, 128, false);
  closed = true;
}

// --- the symbol panel -------------------------------------------------------------------------

std::string& PrinterSetupEditor::SymbolString(int set) {
  PrinterSetup& s = CurrentPrinterSetup;
  return set == kLineSet ? s.lineSymbols : set == kBoxSet ? s.boxSymbols : s.highlightSymbols;
}

std::vector<int> PrinterSetupEditor::ShownBoxes() const {
  // Box 6 does not exist, and box 12 belongs to the line set alone, which has one symbol more than
  // the other two.
  std::vector<int> boxes{1, 2, 3, 4, 5, 7, 8, 9, 10, 11};
  if (symbolSet == kLineSet) boxes.push_back(12);
  return boxes;
}

int PrinterSetupEditor::LabelCode(int box) const {
  const int position = BoxPosition(box);
  if (symbolSet == kHighlightSet) return position <= 10 ? kHighlightCodes[position - 1] : 0;
  return kLineCodes[position - 1];
}

std::string PrinterSetupEditor::PanelTitle() const {
  return symbolSet == kLineSet  ? "Line Drawing Symbols"
         : symbolSet == kBoxSet ? "Regular Box Drawing Symbols"
                                : "Hilited Box Drawing Symbols";
}

std::string PrinterSetupEditor::BoxText(int box) const {
  // The cast only reaches the shared lookup; the string is read here, not changed.
  const std::string& symbols = const_cast<PrinterSetupEditor*>(this)->SymbolString(symbolSet);
  const size_t position = static_cast<size_t>(BoxPosition(box));
  // A position past the end of the string reads as a blank, shown as 32 or "20" in the number
  // modes.
  const char c = position <= symbols.size() ? symbols[position - 1] : ' ';
  const int code = static_cast<unsigned char>(c);
  if (entryMode == kModeAscii) return std::to_string(code);
  if (entryMode == kModeHex) return HexText(code);
  return std::string(1, c);
}

// The character a box's text in `mode` stands for; an empty box stands for the stored one.
char PrinterSetupEditor::BoxCharacter(int box, int mode, const std::string& text) const {
  // `mode` is passed in because cmdHEXClick reads the boxes in the old mode when entryMode is
  // already the new one.
  const std::string& symbols = const_cast<PrinterSetupEditor*>(this)->SymbolString(symbolSet);
  const size_t position = static_cast<size_t>(BoxPosition(box));
  const char stored = position <= symbols.size() ? symbols[position - 1] : ' ';
  if (text.empty()) return stored;
  // Numbers above 255 wrap to the low byte: "321" gives 65, the letter A.
  if (mode == kModeAscii) return static_cast<char>(static_cast<int>(RoundHalfEven(LeadingNumber(text))) & 255);
  if (mode == kModeHex) return static_cast<char>(HexValue(text));
  return text[0];
}

void PrinterSetupEditor::ShowSymbolPanel() {
  // Clears box 12 too, so it does not keep a line symbol when another set is shown.
  LSFValue.fill(std::string());
  for (int box : ShownBoxes()) LSFValue[static_cast<size_t>(box)] = BoxText(box);
  if (!symbolPanelShown) {
    symbolPanelShown = true;
    cancelRole = false;
    reshowIsDefault = false;
  }
}

void PrinterSetupEditor::cmdCHGSYMBClick() {
  if (symbolPanelShown) ShowPagePanel();
  else ShowSymbolPanel();
}

void PrinterSetupEditor::cmdNEXTClick() {
  symbolSet = (symbolSet + 1) % 3;
  ShowSymbolPanel();
}

void PrinterSetupEditor::cmdPREVClick() {
  // Adding 2 steps back without going below zero: set 0 goes to 2.
  symbolSet = (symbolSet + 2) % 3;
  ShowSymbolPanel();
}

void PrinterSetupEditor::cmdHEXClick() {
  // The boxes are converted from their own text, so an edit not yet stored is carried along: "A"
  // becomes "65", then "41", then "A" again.
  const int from = entryMode;
  entryMode = (entryMode + 1) % 3;  // CHAR, ASCII, HEX, CHAR
  for (int box : ShownBoxes()) {
    std::string& text = LSFValue[static_cast<size_t>(box)];
    const char c = BoxCharacter(box, from, text);
    const int code = static_cast<unsigned char>(c);
    text = entryMode == kModeAscii ? std::to_string(code) : entryMode == kModeHex ? HexText(code) : std::string(1, c);
  }
}

void PrinterSetupEditor::cmdSYMBOLSClick() {
  gridShown = !gridShown;
  if (!gridShown) heightTwips = kWindowHeight;
  else heightTwips = kWindowHeightWithGrid;
}

void PrinterSetupEditor::Grid1Click() { gridShown = false; }

void PrinterSetupEditor::LSFValueGotFocus(int box) {
  symbolFocus = box;
  symbolFocusText = LSFValue[static_cast<size_t>(box)];
  symbolCursor = 0;
  // Clears a pending request to move on, since a box has now been entered.
  focusRequest = 0;
}

int PrinterSetupEditor::NextBox(int box) const {
  const int last = symbolSet == kLineSet ? 12 : 11;
  // Skips the missing box 6; after the last box of the set the round starts again at 1.
  if (box == 5) return 7;
  if (box >= last) return 1;
  return box + 1;
}

// True lets the key go on to the box, false swallows it. Control characters pass in every mode. In
// hex mode a valid digit is written here, so false is also the answer for a digit that was taken.
bool PrinterSetupEditor::LSFValueKeyPress(int box, char& key) {
  if (static_cast<unsigned char>(key) < 32) return true;
  if (entryMode == kModeAscii) return key >= '0' && key <= '9';
  if (entryMode == kModeChar) return true;
  // HEX: the digit replaces the character at the cursor (the last one when the cursor stands
  // after it); the second digit moves on to the next box.
  if (key >= 'a' && key <= 'f') key = static_cast<char>(key - 'a' + 'A');
  if (!((key >= '0' && key <= '9') || (key >= 'A' && key <= 'F'))) return false;
  std::string& text = LSFValue[static_cast<size_t>(box)];
  // Typing "d" then "a" over "41" gives "D1" with the cursor at 1, then "DA" and a request for the
  // next box. In an empty box the first digit is followed by a filled-in "0", so the text stays
  // two digits long.
  size_t at = static_cast<size_t>(std::max(symbolCursor, 0));
  if (at >= 2) at = 1;
  if (text.size() <= at) text.resize(at + 1, '0');
  text[at] = key;
  text.resize(2, '0');
  if (at == 1) focusRequest = NextBox(box);
  else symbolCursor = static_cast<int>(at) + 1;
  return false;
}

void PrinterSetupEditor::LSFValueLostFocus(int box) {
  // Box numbers start at 1, so 0 means that no box is being edited. It also stops a second call
  // for the same box after SymbolPanelKey has already stored it.
  if (symbolFocus == 0) return;
  const std::string& text = LSFValue[static_cast<size_t>(box)];
  int code = 0;
  if (!text.empty()) {
    if (entryMode == kModeAscii) code = static_cast<int>(RoundHalfEven(LeadingNumber(text)));
    else if (entryMode == kModeHex) code = HexValue(text);
    else code = static_cast<unsigned char>(text[0]);
  }
  // Code 0, from an empty box or unreadable text, and codes above 255 leave the stored symbol as
  // it was.
  if (code >= 1 && code <= 255) {
    std::string& symbols = SymbolString(symbolSet);
    const size_t position = static_cast<size_t>(BoxPosition(box));
    if (position <= symbols.size()) symbols[position - 1] = static_cast<char>(code);
  }
  if (text != symbolFocusText) symbolEntry = kCustomSymbols;  // shown; the set's name stays
  symbolFocus = 0;
}

// True means the key was used up. Esc or Enter in a changed box puts its old text back and keeps
// the panel open; the next press stores the box and returns to the page panel. Enter with no box
// in use is left to the window.
bool PrinterSetupEditor::SymbolPanelKey(int key) {
  if (!symbolPanelShown) return false;
  if (key == kKeyEnter && symbolFocus == 0) return false;
  if (key != kKeyEsc && key != kKeyEnter) return false;
  if (symbolFocus != 0 && LSFValue[static_cast<size_t>(symbolFocus)] != symbolFocusText) {
    LSFValue[static_cast<size_t>(symbolFocus)] = symbolFocusText;
    return true;
  }
  if (symbolFocus != 0) LSFValueLostFocus(symbolFocus);
  cmdCHGSYMBClick();
  return true;
}

}  // namespace zodada
