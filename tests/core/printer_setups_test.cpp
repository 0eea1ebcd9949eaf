/*
 * Checks how printer setups are loaded, chosen, checked and saved, using files whose bytes the
 * tests build themselves. LoadPrinterSetups fills global tables of setups, devices and fonts that
 * share one slot number, SelectPrinterSetup moves the current slot, and WritePrinterFile sorts the
 * setups and replaces the file. When no usable file is found, loading ends with a built-in screen
 * setup. Results come back through StatusFlag and the messages shown, and the answers to those
 * messages and dialogs are queued before the call, in the order they will be asked for.
 */
#include "core/printer_setups.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/config.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "platform/printer.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

using testing::ScopedCurrentDir;
using testing::ScriptedUser;
using testing::TempDir;

std::string Fixed(const std::string& text, size_t width) { return FixedText(text, width); }

// One length byte and then the text, so "dev-ALPHA" takes ten bytes. The byte can state no more
// than 255.
std::string Counted(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

// One printer setup record laid out from the format's offsets (counted from 0), apart from the
// program's codec; the page width carries `width` so each setup can be told apart.
std::string RawPrinterSetup(const std::string& name, int16_t width) {
  // The fields add up to 128 bytes. The seven page values fill the last 14, two bytes each, so the
  // page width lies at offset 114, the length at 116 and the inside margin at 122; tests below
  // patch and compare by these offsets.
  std::string r = Fixed(name, 15) + Fixed(name + " description", 50) + "FILE " + Int16Bytes(12) +
                  Int16Bytes(1) + "CP437   " + Fixed("abcdefghijk", 12) + "ABCDEFGHIJ" + "0123456789" +
                  Int16Bytes(width) + Int16Bytes(1100) + Int16Bytes(75) + Int16Bytes(50) +
                  Int16Bytes(70) + Int16Bytes(60) + Int16Bytes(34);
  return r;
}

// Builds a whole file: a ten-byte header with the kind, the status, the number of setups, the
// default's position counted from 1 and the total size, then for each setup its record, device
// name and font name. The size includes the header and is a 16-bit value, so the names used must
// keep the file below 32768 bytes.
std::string PrinterFileBytes(const std::vector<std::string>& names, int16_t defaultSetup,
                             const std::string& kind = "PDF", uint8_t status = 1) {
  std::string body;
  int16_t width = 800;
  // Setups get the widths 800, 801 and so on in file order, which later shows where a sorted setup
  // came from.
  for (const std::string& n : names) body += RawPrinterSetup(n, width++) + Counted("dev-" + n) + Counted("Font " + n);
  return kind + std::string(1, static_cast<char>(status)) + Int16Bytes(static_cast<int16_t>(names.size())) +
         Int16Bytes(defaultSetup) + Int16Bytes(static_cast<int16_t>(10 + body.size())) + body;
}

class PrinterSetupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    Config.printerFile = "KDRPRINT";
    RunState.lastGoodPrinterFile = std::string(8, ' ');
    // The trailing slash is needed because file names are appended directly, as in StartDir +
    // "GONE.PDF".
    StartDir = dir.path().string() + "/";
  }
  void TearDown() override { testing::ResetAllState(); }
  // Searches the messages since the fixture was made, not just the latest one, so it does not tell
  // which call showed the id.
  bool Shown(const std::string& id) const {
    for (const std::string& m : user.MessageIds())
      if (m.find(id) != std::string::npos) return true;
    return false;
  }

  TempDir dir;
  // Built from dir's path, so it has to be declared after dir. Members are destroyed in reverse
  // order, so it also goes before the directory does.
  ScopedCurrentDir inDir{dir.path()};
  ScriptedUser user;
};

TEST_F(PrinterSetupsTest, LoadsEveryFieldAndBothNamesOfEachSetup) {
  // The default is the second setup, so BETA with width 801 must become current rather than
  // whatever comes first.
  dir.Write("KDRPRINT.PDF", PrinterFileBytes({"ALPHA", "BETA"}, 2));
  LoadPrinterSetups();
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_TRUE(user.Messages().empty());
  ASSERT_EQ(PrinterSetupCount, 2);
  const PrinterSetup& s = CurrentPrinterSetup;
  EXPECT_EQ(RunState.currentPrinterSetup, 2);
  EXPECT_EQ(s.name, Fixed("BETA", 15));
  EXPECT_EQ(s.description, Fixed("BETA description", 50));
  EXPECT_EQ(s.destination, "FILE ");
  EXPECT_EQ(s.fontSize, 12);
  EXPECT_EQ(s.fontStyle, 1);
  EXPECT_EQ(s.charSetName, "CP437   ");
  EXPECT_EQ(s.lineSymbols, Fixed("abcdefghijk", 12));
  EXPECT_EQ(s.boxSymbols, "ABCDEFGHIJ");
  EXPECT_EQ(s.highlightSymbols, "0123456789");
  EXPECT_EQ(s.pageWidth, 801);
  EXPECT_EQ(s.pageLength, 1100);
  EXPECT_EQ(s.topMargin, 75);
  EXPECT_EQ(s.bottomMargin, 50);
  EXPECT_EQ(s.insideMargin, 70);
  EXPECT_EQ(s.outsideMargin, 60);
  EXPECT_EQ(s.options, 34);
  EXPECT_EQ(PrinterDevices[1], "dev-ALPHA");
  EXPECT_EQ(CurrentPrinterFont(), "Font BETA");
  EXPECT_EQ(PrinterSetupDir.entryLength, 33);
  EXPECT_EQ(PrinterSetupDir.lastSlot, 2);
  // A load that works notes the file's name, which is the one tried next when the configured file
  // is missing.
  EXPECT_EQ(RunState.lastGoodPrinterFile, "KDRPRINT");
  EXPECT_FALSE(ChannelIsOpen(1));
}

TEST_F(PrinterSetupsTest, SaveWritesTheSetupsSortedByNameWithTheDefaultsNewPosition) {
  // Sorting turns ZETA, ALPHA, MID into ALPHA, MID, ZETA, so the default MID moves from position 3
  // to 2.
  dir.Write("KDRPRINT.PDF", PrinterFileBytes({"ZETA", "ALPHA", "MID"}, 3));
  LoadPrinterSetups();
  ASSERT_EQ(StatusFlag, kTrue);
  // The current setup is made a different one from the default, because a save has to follow both
  // to their new slots: ZETA goes from 1 to 3.
  SelectPrinterSetup("ZETA");
  // Slot 1 still belongs to ZETA here. The new font must travel with it when the setups are
  // sorted.
  PrinterFonts[1] = "Liberation Mono";
  user.AnswerKey('Y');
  WritePrinterFile("NEWQ");
  ASSERT_EQ(StatusFlag, kTrue);

  std::string b = dir.Read("KDRPRINT.PDF");
  // The header, three records, six length bytes, then the device names and the font names in
  // sorted order, 457 bytes in all. ZETA's new font accounts for the 15.
  ASSERT_EQ(b.size(), 10u + 3 * 128 + 6 + (9 + 7 + 8) + (10 + 8 + 15));
  // GetInt16 counts positions from 1 while substr counts from 0, so the setup count at offset 4 is
  // read at 5.
  EXPECT_EQ(GetInt16(b, 5), 3);
  EXPECT_EQ(GetInt16(b, 7), 2);
  EXPECT_EQ(GetInt16(b, 9), static_cast<int16_t>(b.size()));
  EXPECT_EQ(b.substr(0, 4), std::string("PDF") + '\1');
  // ALPHA, first in the file, carries the page width it was read with (801).
  EXPECT_EQ(b.substr(10, 128), RawPrinterSetup("ALPHA", 801));
  // The first record ends at 10 + 128 = 138, and the ten bytes of the counted device name put the
  // font name at 148.
  EXPECT_EQ(b.substr(138, 10), Counted("dev-ALPHA"));
  EXPECT_EQ(b.substr(148, 11), Counted("Font ALPHA"));
  // ZETA is last, so its start is found from the end: the record, 1 + 8 bytes of device name and 1
  // + 15 of font name.
  size_t zeta = b.size() - (128 + 9 + 16);
  EXPECT_EQ(b.substr(zeta, 128), RawPrinterSetup("ZETA", 800));
  EXPECT_EQ(b.substr(zeta + 128), Counted("dev-ZETA") + Counted("Liberation Mono"));
  // Read back in file order, the setup that was current current again.
  EXPECT_EQ(RTrim(PrinterSetups[3].name), "ZETA");
  EXPECT_EQ(RunState.currentPrinterSetup, 3);
  EXPECT_EQ(CurrentPrinterFont(), "Liberation Mono");
}

TEST_F(PrinterSetupsTest, AnswerOtherThanYesKeepsTheFileAndTheDefault) {
  std::string original = PrinterFileBytes({"ZETA", "ALPHA"}, 1);
  dir.Write("KDRPRINT.PDF", original);
  LoadPrinterSetups();
  user.AnswerKey('N');
  WritePrinterFile("NEWQ");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_TRUE(Shown("XXXXM002"));
  EXPECT_EQ(dir.Read("KDRPRINT.PDF"), original);
  // Sorting would have moved the default ZETA to position 2, so a 1 shows that the header in
  // memory was left alone too.
  EXPECT_EQ(PrinterFileHeader.values[1], 1);
}

TEST_F(PrinterSetupsTest, AFailedWriteKeepsTheOldFileAndTheSetupsInMemory) {
  const std::string original = PrinterFileBytes({"ZETA", "ALPHA"}, 1);
  dir.Write("KDRPRINT.PDF", original);
  LoadPrinterSetups();
  // An edit that exists only in memory. ALPHA has width 801 in the file, so a reload after the
  // failed write would undo it.
  PrinterSetups[2].pageWidth = 1234;
  // The answers are taken in this order: yes to replacing the file, then Enter for the error
  // message.
  user.AnswerKey('Y');
  user.AnswerKey(kKeyEnter);  // the error message
  FailNthWrite(1);            // the image is written in one piece
  WritePrinterFile("NEWQ");
  // Turns the forced failure off again so that later writes go through.
  FailNthWrite(0);
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(user.pending(), 0u);
  EXPECT_TRUE(Shown("XXXXM030"));
  EXPECT_FALSE(ChannelIsOpen(1));
  EXPECT_EQ(dir.Read("KDRPRINT.PDF"), original);
  // The name beside the real file is for the new image while it is being written; after a failure
  // nothing may remain there.
  EXPECT_FALSE(std::filesystem::exists(BesidePath(dir.File("KDRPRINT.PDF"))));
  EXPECT_EQ(PrinterSetups[2].pageWidth, 1234);
}

TEST_F(PrinterSetupsTest, ANameTooLongForItsLengthByteIsRefused) {
  std::string original = PrinterFileBytes({"ALPHA"}, 1);
  dir.Write("KDRPRINT.PDF", original);
  LoadPrinterSetups();
  // One more than a length byte can state. Cast to a byte, 256 would become 0, and a reader would
  // take the name's text for the data that follows it.
  PrinterDevices[1] = std::string(256, 'd');
  user.AnswerKey(kKeyEnter);
  WritePrinterFile("NEWQ");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_TRUE(Shown("XXXXM110"));
  EXPECT_EQ(dir.Read("KDRPRINT.PDF"), original);
}

TEST_F(PrinterSetupsTest, MissingFilesFallBackToTheLastGoodNameThenKdrvprntThenTheScreenSetup) {
  struct Case {
    const char* configured;
    const char* lastGood;
    std::vector<std::string> present;
    const char* loaded;  // name of the current setup
  };
  // The order is the configured name, the last good one, KDRVPRNT and then the built-in setup. The
  // first row has both files present, so it shows that the configured one wins. None of these
  // steps shows a message.
  const Case cases[] = {
      {"KDRPRINT", "", {"KDRPRINT", "KDRVPRNT"}, "KDRPRINT"},
      {"MYPRINT", "KDRPRINT", {"KDRPRINT"}, "KDRPRINT"},  // "KDRPRINT" set to a missing file
      {"KDRPRINT", "", {"KDRVPRNT"}, "KDRVPRNT"},
      {"KDRPRINT", "", {}, "KDRINIT"},
      {"MYPRINT", "OTHER", {}, "KDRINIT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.configured) + " / " + c.lastGood);
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(e.path());
    // The setup inside a file is named after the file, so the name of the current setup tells
    // which file was loaded.
    for (const std::string& name : c.present) dir.Write(name + ".PDF", PrinterFileBytes({name}, 1));
    // Without this the setups of the row before would still be in memory and could pass for a
    // fresh load.
    ResetPrinterSetups();
    // The names are held as eight columns filled with blanks, so an empty last good name becomes
    // eight blanks.
    Config.printerFile = Fixed(c.configured, 8);
    RunState.lastGoodPrinterFile = Fixed(c.lastGood, 8);
    LoadPrinterSetups();
    EXPECT_EQ(StatusFlag, kTrue);
    EXPECT_EQ(RTrim(CurrentPrinterSetup.name), c.loaded);
    EXPECT_TRUE(user.Messages().empty());
    EXPECT_FALSE(ChannelIsOpen(1));
  }
}

TEST_F(PrinterSetupsTest, TheBuiltInScreenSetup) {
  // The directory holds no printer file, so this load goes straight through to the built-in setup
  // and still reports success.
  LoadPrinterSetups();
  ASSERT_EQ(StatusFlag, kTrue);
  const PrinterSetup& s = CurrentPrinterSetup;
  // A file that loads has kind PDF and status 1, so these two values tell the built-in setup from
  // one read from disk.
  EXPECT_EQ(PrinterFileHeader.kind, "XXX");
  EXPECT_EQ(PrinterFileHeader.status, 255);
  EXPECT_EQ(s.name, Fixed("KDRINIT", 15));
  EXPECT_EQ(s.destination, "SCRN:");
  EXPECT_EQ(s.charSetName, "TYPEWRIT");
  EXPECT_EQ(s.lineSymbols, "+++!++-++++ ");
  EXPECT_EQ(s.boxSymbols, "+++!++-+++");
  EXPECT_EQ(s.highlightSymbols, "+++!++-+++");
  EXPECT_EQ(s.fontSize, 10);
  EXPECT_EQ(s.pageWidth, 850);
  EXPECT_EQ(s.pageLength, 1100);
  EXPECT_EQ(s.topMargin, 75);
  EXPECT_EQ(s.bottomMargin, 50);
  EXPECT_EQ(s.insideMargin, 70);
  EXPECT_EQ(s.outsideMargin, 50);
  EXPECT_EQ(s.options, 3);
  EXPECT_EQ(CurrentPrinterFont(), "MS LineDraw");
  EXPECT_EQ(PrinterDevices[1], "");
  EXPECT_EQ(PrinterSetupDir.entryLength, 55);
  EXPECT_EQ(RunState.currentPrinterSetup, 1);
}

TEST_F(PrinterSetupsTest, FilesThatAreNotUsableGiveTheScreenSetup) {
  std::string shortFile = PrinterFileBytes({"ALPHA", "BETA"}, 1);
  // Cuts into the last font name while the header still states the full size.
  shortFile.resize(shortFile.size() - 5);
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  // A wrong kind or status is passed over quietly, and only the damaged file brings a message. In
  // each row the load still succeeds, because the screen setup takes over.
  const Case cases[] = {
      {"status 0", PrinterFileBytes({"ALPHA"}, 1, "PDF", 0), ""},
      {"wrong kind", PrinterFileBytes({"ALPHA"}, 1, "FDF"), ""},
      {"shorter than its setups", shortFile, "XXXXM037"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("KDRPRINT.PDF", c.bytes);
    size_t before = user.Messages().size();
    if (*c.message) user.AnswerKey(kKeyEnter);
    LoadPrinterSetups();
    EXPECT_EQ(StatusFlag, kTrue);
    EXPECT_EQ(RTrim(CurrentPrinterSetup.name), "KDRINIT");
    EXPECT_EQ(user.Messages().size(), before + (*c.message ? 1 : 0));
    if (*c.message) { EXPECT_TRUE(Shown(c.message)); }
  }
}

// The one check of what a page leaves, on the fixed-metric printer at 10 points (ten characters
// an inch, six lines an inch): within, at, just past and far past each limit.
TEST_F(PrinterSetupsTest, ThePageCheckTellsEveryPageTheReportsCannotPrintOn) {
  struct Case {
    int16_t width, length, top, bottom, inside, outside;
    PageFault fault;
  };
  // Page values are hundredths of an inch, and parts of a character or line are dropped. A width
  // of 129 gives 12 characters, and 7 and 5 for the margins leave none. A length of 133 gives 7
  // lines, and 4 and 3 leave none. Just above, 130 and 134 leave one each.
  const Case cases[] = {
      {850, 1100, 75, 50, 70, 50, PageFault::kNone},
      {130, 1100, 75, 50, 70, 50, PageFault::kNone},  // 13 characters less 7 and 5 leave 1
      {129, 1100, 75, 50, 70, 50, PageFault::kNoCharacterAcross},
      {0, 1100, 75, 50, 70, 50, PageFault::kNoCharacterAcross},
      {1300, 1100, 75, 50, 700, 700, PageFault::kNoCharacterAcross},
      {2540, 1100, 75, 50, 70, 50, PageFault::kNone},  // 254 characters: a whole report line
      {2550, 1100, 75, 50, 70, 50, PageFault::kWiderThanLine},
      {32700, 1100, 75, 50, 70, 50, PageFault::kWiderThanLine},
      {-1300, 1100, 75, 50, 70, 50, PageFault::kNegative},
      {850, 1100, 75, 50, -50, -50, PageFault::kNegative},
      {850, 1100, -1, 50, 70, 50, PageFault::kNegative},
      {850, 134, 75, 50, 70, 50, PageFault::kNone},  // 8 lines less 4 and 3 leave 1
      {850, 133, 75, 50, 70, 50, PageFault::kNoLineDown},
      {850, 0, 75, 50, 70, 50, PageFault::kNoLineDown},
      {850, 1100, 600, 600, 70, 50, PageFault::kNoLineDown},
  };
  // Room is measured in characters and lines of the printer's current font, so the size must be
  // set before any row is measured.
  ReportPrinter().SetFontSize(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.length) + " margins " +
                 std::to_string(c.top) + " " + std::to_string(c.bottom) + " " + std::to_string(c.inside) +
                 " " + std::to_string(c.outside));
    PrinterSetup s;
    s.pageWidth = c.width;
    s.pageLength = c.length;
    s.topMargin = c.top;
    s.bottomMargin = c.bottom;
    s.insideMargin = c.inside;
    s.outsideMargin = c.outside;
    // The setup is passed along with its measured room because the room alone can hide a negative
    // value: side margins of -50 would only make the line look longer.
    EXPECT_EQ(PageRoomFault(s, MeasurePageRoom(s)), c.fault);
  }
}

// A stored setup the reports cannot print on makes the file damaged, as a setup cut short does.
TEST_F(PrinterSetupsTest, AStoredSetupThatCannotBePrintedOnRefusesTheFile) {
  struct Case {
    const char* what;
    size_t offset;  // of the page value in the setup record
    int16_t value;
  };
  // Gives the printer a known font, so the last line of the test can tell whether the check put it
  // back.
  ReportPrinter().SetFontName("MS LineDraw");
  // The last row's page is one inch long, while its margins of 75 and 50 together take more than
  // that.
  const Case cases[] = {
      {"a page wider than a report line", 114, 32700},
      {"a negative inside margin", 122, -50},
      {"a page that holds no character", 114, 0},
      {"a page that holds no line", 116, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = PrinterFileBytes({"ALPHA", "BETA"}, 1);
    // The first setup starts after the ten header bytes, so offset 114 is byte 124 of the file.
    // Two bytes replace two, which keeps the stated size true and leaves the page value as the
    // only reason to refuse.
    bytes.replace(10 + c.offset, 2, Int16Bytes(c.value));
    dir.Write("KDRPRINT.PDF", bytes);
    user.AnswerKey(kKeyEnter);
    LoadPrinterSetups();
    EXPECT_EQ(RTrim(CurrentPrinterSetup.name), "KDRINIT");
    EXPECT_TRUE(Shown("XXXXM037"));
  }
  // The printer keeps its own font through the check.
  EXPECT_EQ(ReportPrinter().FontName(), "MS LineDraw");
}

TEST_F(PrinterSetupsTest, OpeningFromAFormRefusesWhatItCannotRead) {
  struct Case {
    const char* mode;
    std::string bytes;
    const char* message;  // "" for none
  };
  // Only status 1 is accepted: 2 is refused just like 0. The same status 0 brings a message with
  // INIT and none with INITQ.
  const Case cases[] = {
      {"INIT", PrinterFileBytes({"ALPHA"}, 1, "MDF"), "XXXXM033"},
      {"INIT", PrinterFileBytes({"ALPHA"}, 1, "PDF", 0), "XXXXM037"},
      {"INIT", PrinterFileBytes({"ALPHA"}, 1, "PDF", 2), "XXXXM037"},
      {"INITQ", PrinterFileBytes({"ALPHA"}, 1, "PDF", 0), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.message);
    dir.Write("OTHER.PDF", c.bytes);
    Config.printerFile = "OTHER";  // what the chooser leaves in the configuration
    // INIT asks through the chooser first and needs an accepted dialog queued, while INITQ goes
    // straight to the configured file. An answer queued for INITQ would be left over and fail the
    // pending check at the end.
    if (std::string(c.mode) == "INIT") user.AnswerModal({kTrue, 0, std::string(1, '\0'), {}});
    size_t before = user.Messages().size();
    if (*c.message) user.AnswerKey(kKeyEnter);
    OpenPrinterSetupFile(c.mode);
    EXPECT_EQ(StatusFlag, kFalse);
    EXPECT_EQ(user.Messages().size(), before + (*c.message ? 1 : 0));
    if (*c.message) { EXPECT_TRUE(Shown(c.message)); }
    EXPECT_EQ(RTrim(MsgContext.variableText), "PDF");
    EXPECT_FALSE(ChannelIsOpen(1));
  }
  EXPECT_EQ(user.pending(), 0u);
}

TEST_F(PrinterSetupsTest, AMissingFileOffersTheChooserAgainUntilCancel) {
  Config.printerFile = "GONE";
  // The three answers follow the course of the call: accept the chooser, dismiss the message about
  // the missing file, then cancel the chooser that comes up again. One message and no pending
  // answer prove that it went round exactly that way.
  user.AnswerModal({kTrue, 0, std::string(1, '\0'), {}});
  user.AnswerKey(kKeyEnter);
  user.AnswerModal({kFalse, kKeyEsc, std::string(1, '\x1b'), {}});
  OpenPrinterSetupFile("INIT");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(user.Messages().size(), 1u);
  EXPECT_EQ(RTrim(MsgContext.fileName), StartDir + "GONE.PDF");
  EXPECT_EQ(user.pending(), 0u);

  // Quietly, the message is the end.
  user.AnswerKey(kKeyEnter);
  // INITQ does show the message for a missing file, but it does not bring up the chooser
  // afterwards, so the single key is enough.
  OpenPrinterSetupFile("INITQ");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(user.pending(), 0u);
}

TEST_F(PrinterSetupsTest, SelectingBy15CharacterNameOrDefault) {
  // The first name fills the 15 columns exactly, so a longer text that begins with it still finds
  // it.
  dir.Write("KDRPRINT.PDF", PrinterFileBytes({"LASER PRINTER 1", "SCREEN"}, 1));
  LoadPrinterSetups();
  SelectPrinterSetup("SCREEN");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(RunState.currentPrinterSetup, 2);
  SelectPrinterSetup("LASER PRINTER 1 AND MORE");  // beyond the 15th character nothing counts
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(RunState.currentPrinterSetup, 1);

  user.AnswerKey(kKeyEnter);
  SelectPrinterSetup("NOSUCH");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_TRUE(Shown("XXXXM026"));
  EXPECT_EQ(RTrim(MsgContext.variableText), "NOSUCH");
  // A failed search leaves the setup chosen before it in place.
  EXPECT_EQ(RunState.currentPrinterSetup, 1);

  // With two setups the default must be 1 or 2. Both 0 and 3 lie just outside, and must be refused
  // with a message instead of being used as a slot number.
  for (int16_t d : {0, 3}) {
    PrinterFileHeader.values[1] = d;
    user.AnswerKey(kKeyEnter);
    SelectPrinterSetup("DEFAULT");
    EXPECT_EQ(StatusFlag, kFalse);
  }
  EXPECT_EQ(user.pending(), 0u);
}

}  // namespace
}  // namespace zodada
