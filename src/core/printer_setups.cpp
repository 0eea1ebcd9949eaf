/*
 * Keeps the printer setups in memory, loads them from and writes them to a definition file, and
 * works out how many characters and lines fit on a page. Parallel arrays indexed by slot hold the
 * setups, their devices, fonts and links; slot 0 is unused, and the chain from
 * PrinterSetupDir.firstSlot tells which slots are filled. LoadPrinterSetups finds a usable file or
 * falls back to a built-in setup, and OpenPrinterSetupFile checks a file, loads it and selects its
 * default. WritePrinterFile writes the chain and loads the result again, so slot numbers may
 * change after it. Success is passed on in StatusFlag, which must be tested before another call
 * changes it.
 */
#include "core/printer_setups.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/config.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/file_chooser.h"
#include "platform/printer.h"

namespace zodada {

// values[0] is the number of setups, values[1] the number of the default one and values[2] the
// file length.
DefinitionHeader PrinterFileHeader;
ListHeader PrinterSetupDir;
int16_t PrinterSetupCount = 0;
std::vector<PrinterSetup> PrinterSetups;
// Devices and fonts stand apart from PrinterSetup because the file stores them as texts of varying
// length after each fixed record.
std::vector<std::string> PrinterDevices;
std::vector<std::string> PrinterFonts;
SlotLinks PrinterSetupLinks;
// A copy of the selected slot: a change made in PrinterSetups shows here only after the setup is
// selected again.
PrinterSetup CurrentPrinterSetup;

namespace {

constexpr size_t kPrinterHeaderSize = 10;

// One table of the record's fields: 1-based position and width of each text, position of
// each 16-bit number; reader and writer both walk it.
struct PrinterField {
  size_t pos;
  size_t width;  // 0 for a number
  // Just one of `text` and `number` is set in each row; reader and writer test `text` to tell
  // which.
  std::string PrinterSetup::*text;
  int16_t PrinterSetup::*number;
};
// The fields follow each other without gaps: 1 + 15 = 16, 16 + 50 = 66, and so on, with two bytes
// for each number up to byte 128. A changed width moves all later fields and makes existing files
// unreadable.
const PrinterField kPrinterLayout[] = {
    {1, 15, &PrinterSetup::name, nullptr},
    {16, 50, &PrinterSetup::description, nullptr},
    {66, 5, &PrinterSetup::destination, nullptr},
    {71, 0, nullptr, &PrinterSetup::fontSize},
    {73, 0, nullptr, &PrinterSetup::fontStyle},
    {75, 8, &PrinterSetup::charSetName, nullptr},
    {83, 12, &PrinterSetup::lineSymbols, nullptr},
    {95, 10, &PrinterSetup::boxSymbols, nullptr},
    {105, 10, &PrinterSetup::highlightSymbols, nullptr},
    {115, 0, nullptr, &PrinterSetup::pageWidth},
    {117, 0, nullptr, &PrinterSetup::pageLength},
    {119, 0, nullptr, &PrinterSetup::topMargin},
    {121, 0, nullptr, &PrinterSetup::bottomMargin},
    {123, 0, nullptr, &PrinterSetup::insideMargin},
    {125, 0, nullptr, &PrinterSetup::outsideMargin},
    {127, 0, nullptr, &PrinterSetup::options},
};

bool AnsweredYes() {
  // "Y" stands in while the table of yes and no letters is not filled. The answer must match
  // exactly, case included.
  std::string yes = YesNoLetters.size() > 1 && !YesNoLetters[1].empty() ? YesNoLetters[1] : "Y";
  return AnswerText == yes;
}

// The configured name is kept in 8 characters; its padding blanks are not part of the name.
std::string PrinterFileName() { return RTrim(Config.printerFile) + ".PDF"; }

// Drops all setups held so far. One element more than the count is made, so that slots can be used
// from 1.
void SizePrinterArrays(int16_t count) {
  PrinterSetupCount = count;
  PrinterSetups.assign(count + 1, PrinterSetup{});
  PrinterDevices.assign(count + 1, std::string());
  PrinterFonts.assign(count + 1, std::string());
  PrinterSetupLinks.assign(count + 1, SlotLink{});
}

// Clears the whole directory, so the slots and the entry count must be set after this call.
void SetUpDirectory(int16_t length) {
  PrinterSetupDir = ListHeader{};
  PrinterSetupDir.name = FixedText("PSETUPS", 8);
  PrinterSetupDir.keyLabel = FixedText("KEY", 4);
  PrinterSetupDir.keyColumn = 1;
  PrinterSetupDir.keyLength = 8;
  PrinterSetupDir.entryLength = length;
  PrinterSetupDir.loadedLength = length;
}

void BuildBuiltInPrinterSetup() {
  PrinterFileHeader = DefinitionHeader{};
  PrinterFileHeader.kind = "XXX";
  PrinterFileHeader.status = 255;
  // One setup, which is also the default, so SelectPrinterSetup("DEFAULT") works on the built-in
  // setup as well.
  PrinterFileHeader.values = {1, 1, 0};
  PrinterSetup s;
  s.name = FixedText("KDRINIT", 15);
  s.description = FixedText("KDR Default Values", 50);
  s.destination = "SCRN:";
  s.charSetName = "TYPEWRIT";
  s.fontSize = 10;
  s.fontStyle = 0;
  s.lineSymbols = FixedText("+++!++-++++", 12);
  s.boxSymbols = "+++!++-+++";
  s.highlightSymbols = "+++!++-+++";
  // Page measures are hundredths of the unit in which the printer measures text, so 850 stands for
  // 8.50.
  s.pageWidth = 850;
  s.pageLength = 1100;
  s.topMargin = 75;
  s.bottomMargin = 50;
  s.insideMargin = 70;
  s.outsideMargin = 50;
  s.options = 3;
  CurrentPrinterSetup = s;
  SizePrinterArrays(1);
  PrinterFonts[1] = "MS LineDraw";
  PrinterSetups[1] = s;
  SetUpDirectory(55);
  PrinterSetupDir.firstSlot = 1;
  PrinterSetupDir.lastSlot = 1;
  // 0 means that no slot is free; EnsureFreePrinterSlot then adds one.
  PrinterSetupDir.freeHead = 0;
  PrinterSetupDir.entryCount = 1;
  // The setup is selected directly, together with the copy made above, so no message can appear on
  // this last way out.
  RunState.currentPrinterSetup = 1;
  StatusFlag = kTrue;
}

// A counted text at `pos`: a length byte, then that many characters.
std::string ReadCountedText(int64_t& pos) {
  // Without the unsigned cast, a length above 127 could turn negative and then into a huge count.
  size_t n = static_cast<unsigned char>(GetBytes(kPrinterFileChannel, pos, 1)[0]);
  std::string text = n ? GetBytes(kPrinterFileChannel, pos + 1, n) : std::string();
  // Moves past the length byte too: five characters at position 200 leave `pos` at 206, and an
  // empty text still takes one byte.
  pos += 1 + static_cast<int64_t>(n);
  return text;
}

std::string CountedText(const std::string& text) {
  // The length must fit in one byte. WritePrinterFile tests the same limit beforehand and shows a
  // message, so the error is not expected there.
  if (text.size() > kMaxCountedText) throw RunError(kErrOverflow, "counted text " + text);
  return std::string(1, static_cast<char>(text.size())) + text;
}

std::string MakeLineProbe() {
  std::string s;
  // Ten lines of one character, parted by carriage returns; PrinterLinesFromHundredths divides the
  // measured height by the same 10.
  for (int i = 0; i < 10; ++i) s += i == 0 ? "x" : "\rx";
  return s;
}
std::string MakeCharSet() {
  std::string s;
  // 224 characters, the number by which PrinterCharsFromHundredths divides. The counter is an int
  // because an unsigned char could not pass 255 and the loop would not end.
  for (int c = 32; c <= 255; ++c) s += static_cast<char>(c);
  return s;
}

// Whether the reports can print on a stored setup, measured in its own font; the printer's
// font is put back afterwards.
bool StoredSetupPrints(const PrinterSetup& setup, const std::string& fontName) {
  Printer& printer = ReportPrinter();
  const std::string font = printer.FontName();
  const double size = printer.FontSize();
  const bool bold = printer.Bold(), italic = printer.Italic();
  // Must come before the measuring, which uses whatever font the printer has at that moment.
  ApplySetupFont(setup, fontName);
  const bool prints = PageRoomFault(setup, MeasurePageRoom(setup)) == PageFault::kNone;
  printer.SetFontName(font);
  printer.SetFontSize(size);
  printer.SetBold(bold);
  printer.SetItalic(italic);
  return prints;
}

// Loads the open file whose header was accepted; false when the setups run past its end or a
// setup's page cannot be printed on.
bool LoadPrinterFile(const DefinitionHeader& header) {
  const int16_t count = header.values[0];
  const int64_t length = ChannelLength(kPrinterFileChannel);
  // The setups held before are gone from here on, so a false result leaves the tables partly
  // filled; LoadPrinterSetups then puts the built-in setup in their place.
  SizePrinterArrays(count);
  PrinterFileHeader = header;
  // Here the links join the filled slots in file order: firstSlot points at them and freeHead
  // stays 0.
  LinkFreeSlots(PrinterSetupLinks, 1, count);
  SetUpDirectory(33);
  PrinterSetupDir.firstSlot = count > 0 ? 1 : 0;
  PrinterSetupDir.lastSlot = count;
  PrinterSetupDir.currentWindowRow = 0;
  PrinterSetupDir.freeHead = 0;
  PrinterSetupDir.entryCount = count;
  // Positions are 1-based, so the first setup begins at 11, right after the ten header bytes.
  int64_t pos = kPrinterHeaderSize + 1;
  for (int i = 1; i <= count; ++i) {
    // Besides the fixed record there must be room for at least two more bytes, the length bytes of
    // device and font.
    if (pos + static_cast<int64_t>(kPrinterSetupSize) + 1 > length) return false;
    PrinterSetups[i] = PrinterSetupFromBytes(GetBytes(kPrinterFileChannel, pos, kPrinterSetupSize));
    pos += kPrinterSetupSize;
    PrinterDevices[i] = ReadCountedText(pos);
    PrinterFonts[i] = ReadCountedText(pos);
    // `pos` is the next unread byte, so pos - 1 is the last one the two texts claimed.
    if (pos - 1 > length) return false;
    // A single setup that cannot be printed on refuses the whole file.
    if (!StoredSetupPrints(PrinterSetups[i], PrinterFonts[i])) return false;
  }
  return true;
}

std::vector<int16_t> ChainSlots() {
  std::vector<int16_t> slots;
  if (PrinterSetupLinks.empty() || PrinterSetups.empty()) return slots;
  // The smallest of the count and the array sizes, so that a link beyond any of them ends the
  // walk.
  const size_t slotCount =
      std::min({static_cast<size_t>(std::max<int16_t>(PrinterSetupCount, 0)),
                PrinterSetupLinks.size() - 1, PrinterSetups.size() - 1, PrinterDevices.size() - 1,
                PrinterFonts.size() - 1});
  int16_t s = PrinterSetupDir.firstSlot;
  // The limit on the number of slots collected also ends a chain that runs in a circle.
  while (s > 0 && static_cast<size_t>(s) <= slotCount && slots.size() < slotCount) {
    slots.push_back(s);
    s = PrinterSetupLinks[s].next;
  }
  return slots;
}

std::string PrinterFileImage(const std::vector<int16_t>& slots, int16_t defaultSlot) {
  DefinitionHeader header;
  header.kind = "PDF";
  header.status = kPrinterFileStatus;
  // The default is setup 1 unless the default slot turns up in the chain below.
  header.values = {0, 1, 0};
  std::string body;
  for (int16_t s : slots) {
    ++header.values[0];
    // The file records the place in written order and not the slot: with slots 3, 1, 2 and default
    // slot 1, the value is 2. After loading, place and slot are the same number.
    if (s == defaultSlot) header.values[1] = header.values[0];
    body += PrinterSetupToBytes(PrinterSetups[s]) + CountedText(PrinterDevices[s]) +
            CountedText(PrinterFonts[s]);
  }
  // The length is written for information; a file past the 16-bit range records 0.
  const int64_t length = static_cast<int64_t>(kPrinterHeaderSize + body.size());
  header.values[2] = FitsInt16(length) ? static_cast<int16_t>(length) : 0;
  return DefinitionHeaderToBytes(header) + body;
}

}  // namespace

PrinterSetup PrinterSetupFromBytes(std::string_view bytes) {
  PrinterSetup s;
  for (const PrinterField& f : kPrinterLayout) {
    if (f.text) s.*f.text = GetText(bytes, f.pos, f.width);
    else s.*f.number = GetInt16(bytes, f.pos);
  }
  return s;
}

std::string PrinterSetupToBytes(const PrinterSetup& setup) {
  std::string bytes(kPrinterSetupSize, ' ');
  for (const PrinterField& f : kPrinterLayout) {
    if (f.text) PutText(bytes, f.pos, f.width, setup.*f.text);
    else PutInt16(bytes, f.pos, setup.*f.number);
  }
  return bytes;
}

std::string CurrentPrinterFont() {
  int16_t slot = RunState.currentPrinterSetup;
  // No selected setup, or a slot beyond the array, gives an empty name.
  return slot > 0 && static_cast<size_t>(slot) < PrinterFonts.size() ? PrinterFonts[slot] : "";
}

void LoadPrinterSetups() {
  StatusFlag = kFalse;
  SetUpDirectory(33);
  for (;;) {
    DefinitionHeader header;
    try {
      const std::string path = PrinterFileName();
      // This first open serves to find out whether the file is there; the error it raises
      // otherwise leads to the next name in the handler.
      OpenChannel(kPrinterFileChannel, path, ChannelMode::Input);
      CloseAllFiles();
      OpenChannel(kPrinterFileChannel, path, ChannelMode::BinaryRead);
      header = ReadDefinitionHeader(kPrinterFileChannel, "PDF");
    } catch (const RunError&) {
      CloseAllFiles();
      const std::string name = RTrim(Config.printerFile);
      // Each failure moves one step on. With "A" configured and "B" as the last good name, the
      // tries are "A", "B", "KDRVPRNT" and then the built-in setup, which ends the loop.
      if (name != RTrim(RunState.lastGoodPrinterFile)) {
        Config.printerFile = RunState.lastGoodPrinterFile;
      } else if (name == "KDRVPRNT") {
        BuildBuiltInPrinterSetup();
        return;
      } else {
        Config.printerFile = RunState.lastGoodPrinterFile = "KDRVPRNT";
      }
      continue;
    }
    CloseAllFiles();
    // A file that opens but has the wrong kind or status goes straight to the built-in setup; no
    // other name is tried.
    if (header.kind == "PDF" && header.status == kPrinterFileStatus) {
      OpenPrinterSetupFile("INITQ");
      CloseAllFiles();
      // A file refused as damaged has been reported; the run goes on with the screen setup.
      if (StatusFlag != kTrue) BuildBuiltInPrinterSetup();
    } else {
      BuildBuiltInPrinterSetup();
    }
    return;
  }
}

void OpenPrinterSetupFile(const std::string& modeWord) {
  StatusFlag = kFalse;
  std::string mode = modeWord;
  // A final "Q" means that the configured name is used without the chooser and that a wrong status
  // gives no message. Damage found while loading is still reported.
  const bool quiet = !mode.empty() && mode.back() == 'Q';
  if (quiet) mode.pop_back();
  for (;;) {
    if (!quiet) {
      // The chooser writes the chosen name into the configuration itself.
      LocateFile("PDF", "FILE");
      const bool chosen = StatusFlag == kTrue;
      // Taken back at once, since StatusFlag now has to tell whether the file itself was opened.
      StatusFlag = kFalse;
      if (!chosen) break;
    }
    const std::string path = StartDir + PrinterFileName();
    SetMessageFileName(path);
    bool exists = true;
    try {
      OpenChannel(kPrinterFileChannel, path, ChannelMode::Input);
      CloseChannel(kPrinterFileChannel);
    } catch (const RunError& e) {
      exists = false;
      if (mode != "NEW") {
        CloseAllFiles();
        ShowErrorMessage("XXXXM030", e.number(), 0);
        // Back to the chooser for another name, unless the user pressed Esc or nobody was asked.
        if (!quiet && AnswerKey != kKeyEsc) continue;
        break;
      }
    }
    try {
      if (mode == "NEW") {
        if (exists) {
          ShowMessage("XXXXM002");
          // Leaves StatusFlag false, which tells WritePrinterFile that nothing may be written.
          if (!AnsweredYes()) break;
        }
        // The new file is written beside the old one, which it replaces once written whole.
        DiscardBeside(path);
        OpenChannel(kPrinterFileChannel, BesidePath(path), ChannelMode::Binary);
        // In this mode success leaves the channel open for WritePrinterFile, while a file that was
        // read has been closed by this point.
        StatusFlag = kTrue;
        break;
      }
      OpenChannel(kPrinterFileChannel, path, ChannelMode::BinaryRead);
      DefinitionHeader header = ReadDefinitionHeader(kPrinterFileChannel, "PDF");
      SetMessageVariable("PDF");
      if (header.kind != "PDF") {
        ShowMessage("XXXXM033");
      } else if (header.status != kPrinterFileStatus || header.values[0] < 0) {
        if (!quiet) ShowMessage("XXXXM037");
      } else if (!LoadPrinterFile(header)) {
        ShowMessage("XXXXM037");
      } else {
        StatusFlag = kTrue;
        CloseAllFiles();
        // This sets StatusFlag anew, so a file whose default number points at no setup counts as
        // failed although it was loaded.
        SelectPrinterSetup("DEFAULT");
      }
    } catch (const RunError& e) {
      ShowErrorMessage("XXXXM030", e.number(), __LINE__);
      StatusFlag = kFalse;
    }
    break;
  }
  if (StatusFlag == kTrue) {
    // Only a success changes the name that LoadPrinterSetups falls back to.
    RunState.lastGoodPrinterFile = Config.printerFile;
  } else {
    CloseAllFiles();
  }
}

void SelectPrinterSetup(const std::string& name) {
  StatusFlag = kFalse;
  FoundFlag = kFalse;
  SetMessageVariable(name);
  int16_t slot = 0;
  if (RTrim(name) == "DEFAULT") {
    int16_t d = PrinterFileHeader.values[1];
    // The number comes from the file and is checked against both its own count and the slots in
    // memory before it is used as an index.
    if (d >= 1 && d <= PrinterFileHeader.values[0] && d <= PrinterSetupCount) slot = d;
  } else {
    const std::string wanted = FixedText(name, 15);
    // Only slots in the chain are searched, so a name left in a free slot is not found. Of two
    // setups with the same name, the first in the chain is taken.
    for (int16_t s : ChainSlots()) {
      if (FixedText(PrinterSetups[s].name, 15) == wanted) {
        slot = s;
        break;
      }
    }
  }
  if (slot == 0) {
    // Returning here leaves the setup selected before in force.
    ShowMessage("XXXXM026");
    return;
  }
  RunState.currentPrinterSetup = slot;
  CurrentPrinterSetup = PrinterSetups[slot];
  StatusFlag = kTrue;
}

void WritePrinterFile(const std::string& mode) {
  // This and the current name are taken before the file is loaded again, as that replaces both.
  const int16_t defaultSlot = PrinterFileHeader.values[1];
  const std::string currentName = CurrentPrinterSetup.name;
  std::vector<int16_t> slots = ChainSlots();
  // Sorted by padded name; setups with equal names keep their chain order.
  std::stable_sort(slots.begin(), slots.end(), [](int16_t a, int16_t b) {
    return FixedText(PrinterSetups[a].name, 15) < FixedText(PrinterSetups[b].name, 15);
  });
  // A name too long for its length byte is refused before the old file is replaced.
  for (int16_t s : slots) {
    if (PrinterDevices[s].size() > kMaxCountedText || PrinterFonts[s].size() > kMaxCountedText) {
      SetMessageVariable(RTrim(PrinterSetups[s].name));
      ShowMessage("XXXXM110");
      StatusFlag = kFalse;
      return;
    }
  }
  OpenPrinterSetupFile(mode);
  if (StatusFlag != kTrue) return;
  // The whole file is put together in memory before the first byte is written.
  const std::string image = PrinterFileImage(slots, defaultSlot);
  if (!WriteDefinitionImage(kPrinterFileChannel, StartDir + PrinterFileName(), image)) return;
  // Loading the written file brings slot numbers and header in line with the sorted order. It also
  // selects the default, so the setup used before is then looked up again by name.
  OpenPrinterSetupFile("INITQ");
  if (StatusFlag == kTrue) SelectPrinterSetup(currentName);
}

std::vector<int16_t> PrinterSetupChain() { return ChainSlots(); }

void EnsureFreePrinterSlot() {
  if (PrinterSetupDir.freeHead != 0) return;
  const int16_t slot = static_cast<int16_t>(PrinterSetupCount + 1);
  // The arrays grow together to stay parallel: with two setups, slot 3 is added and each has four
  // elements. References into them do not survive this call.
  PrinterSetups.resize(slot + 1);
  PrinterDevices.resize(slot + 1);
  PrinterFonts.resize(slot + 1);
  PrinterSetupLinks.resize(slot + 1);
  PrinterSetupLinks[slot] = SlotLink{};
  PrinterSetupCount = slot;
  // The new slot is only offered as free; PrinterSetupChain does not list it until it is linked
  // in.
  PrinterSetupDir.freeHead = slot;
}

const std::string PrinterLineProbe = MakeLineProbe();
const std::string PrinterCharSet = MakeCharSet();

int16_t PrinterLinesFromHundredths(int16_t hundredths) {
  double lineHeight = ReportPrinter().TextHeight(PrinterLineProbe) / 10;
  // A printer that gives no height yields no lines, which PageRoomFault then reports as a fault.
  if (lineHeight <= 0) return 0;
  // A small allowance keeps a measure that is meant to be exact from losing a whole line.
  return static_cast<int16_t>(std::floor(hundredths / 100.0 / lineHeight + 1e-9));
}

int16_t PrinterCharsFromHundredths(int16_t hundredths) {
  // The average width of a character: at 0.1 each, a measure of 850 holds 850 / 10 = 85
  // characters.
  double charWidth = ReportPrinter().TextWidth(PrinterCharSet) / 224;
  if (charWidth == 0) charWidth = 1;
  // A very small font is kept inside the 16-bit range.
  const double chars = std::floor(hundredths / (100 * charWidth) + 1e-9);
  // Limited before the cast, since converting a double outside the 16-bit range is undefined.
  return static_cast<int16_t>(std::clamp(chars, -32768.0, 32767.0));
}

void ApplySetupFont(const PrinterSetup& setup, const std::string& fontName) {
  Printer& printer = ReportPrinter();
  printer.SetFontName(fontName);
  printer.SetFontSize(setup.fontSize);
  // Bit 0 of the style is bold and bit 1 italic, so 3 gives both.
  printer.SetBold((setup.fontStyle & 1) != 0);
  printer.SetItalic((setup.fontStyle & 2) != 0);
}

// Counts in the font the printer has now, so ApplySetupFont must be called first. Widths become
// characters, heights become lines.
PageRoom MeasurePageRoom(const PrinterSetup& setup) {
  PageRoom room;
  room.width = PrinterCharsFromHundredths(setup.pageWidth);
  room.length = PrinterLinesFromHundredths(setup.pageLength);
  room.top = PrinterLinesFromHundredths(setup.topMargin);
  room.bottom = PrinterLinesFromHundredths(setup.bottomMargin);
  room.inside = PrinterCharsFromHundredths(setup.insideMargin);
  room.outside = PrinterCharsFromHundredths(setup.outsideMargin);
  return room;
}

PageFault PageRoomFault(const PrinterSetup& setup, const PageRoom& room) {
  // Tested before the room, so the later tests deal only with measures of zero or more. Only the
  // first fault found is returned.
  for (int16_t value : {setup.pageWidth, setup.pageLength, setup.topMargin, setup.bottomMargin,
                        setup.insideMargin, setup.outsideMargin})
    if (value < 0) return PageFault::kNegative;
  if (room.Across() < 1) return PageFault::kNoCharacterAcross;
  if (room.width > kMaxPageCharacters) return PageFault::kWiderThanLine;
  if (room.Down() < 1) return PageFault::kNoLineDown;
  return PageFault::kNone;
}

// `room` must be the one the fault was found with, as its counts are put into the message.
void ShowPageFault(PageFault fault, const PrinterSetup& setup, const PageRoom& room) {
  SetMessageVariable(RTrim(setup.name));
  switch (fault) {
    case PageFault::kNone: return;
    case PageFault::kNegative: return ShowMessage("XXXXM150");
    case PageFault::kNoCharacterAcross:
      SetMessageNumber(1, room.width);
      SetMessageNumber(2, room.inside);
      SetMessageNumber(3, room.outside);
      return ShowMessage("XXXXM151");
    case PageFault::kWiderThanLine:
      SetMessageNumber(1, room.width);
      SetMessageNumber(2, kMaxPageCharacters);
      return ShowMessage("XXXXM152");
    case PageFault::kNoLineDown:
      SetMessageNumber(1, room.length);
      SetMessageNumber(2, room.top);
      SetMessageNumber(3, room.bottom);
      return ShowMessage("XXXXM153");
  }
}

// RunState.currentPrinterSetup is left alone; with the fonts cleared, CurrentPrinterFont gives an
// empty name whatever its value.
void ResetPrinterSetups() {
  PrinterFileHeader = DefinitionHeader{};
  PrinterSetupDir = ListHeader{};
  PrinterSetupCount = 0;
  PrinterSetups.clear();
  PrinterDevices.clear();
  PrinterFonts.clear();
  PrinterSetupLinks.clear();
  CurrentPrinterSetup = PrinterSetup{};
}

}  // namespace zodada
