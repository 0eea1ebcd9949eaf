// The printer and page set-up window's logic without a display: units, orientation, font size,
// Add, Del, Cancel's steps and the symbol panel.
#include "setup/printer_setup_editor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/printer_setups.h"
#include "core/startup.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "platform/fixed_printer.h"
#include "reporting/runner_fixture.h"
#include "setup/symbol_sets.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

using testing::ScriptedUser;

TEST(PrinterSetupUnits, HundredthsAndUnits) {
  EXPECT_DOUBLE_EQ(HundredthsToUnits(850, kUnitInches), 8.5);
  EXPECT_DOUBLE_EQ(HundredthsToUnits(850, kUnitCentimetres), 21.59);
  EXPECT_DOUBLE_EQ(HundredthsToUnits(850, kUnitMillimetres), 215.9);
  EXPECT_DOUBLE_EQ(HundredthsToUnits(850, -1), 0);
  const struct {
    const char* text;
    int unit;
    // Empty when the text holds no number, which keeps such a text apart from a real zero.
    std::optional<int16_t> hundredths;
  } cases[] = {
      {"21", kUnitCentimetres, 826},   {"9999", kUnitMillimetres, 32700}, {"8.5", kUnitInches, 850},
      {"400", kUnitInches, 32700},     {" .75", kUnitInches, 75},         {"abc", kUnitInches, std::nullopt},
      {"", kUnitCentimetres, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(UnitsToHundredths(c.text, c.unit), c.hundredths) << c.text;
}

// HexValue wants two digits: "C" alone gives 0. A character that is no digit counts as zero in its
// place, so "G4" gives 4.
TEST(PrinterSetupUnits, HexDigits) {
  EXPECT_EQ(HexText(196), "C4");
  EXPECT_EQ(HexText(45), "2D");
  EXPECT_EQ(HexValue("C4"), 196);
  EXPECT_EQ(HexValue("2D"), 45);
  EXPECT_EQ(HexValue("C"), 0);
  EXPECT_EQ(HexValue("G4"), 4);
}

// Makes a setup that carries the name and all three symbol strings of the first built-in set,
// which the editor then shows as symbol entry 0.
PrinterSetup Typewriter(const std::string& name, const std::string& destination) {
  PrinterSetup s = testing::PrinterSetupOf(name, name + " setup", destination);
  const SymbolSet& set = BuiltInSymbolSet(0);
  s.charSetName = FixedText(set.name, 8);
  s.lineSymbols = set.lineSymbols;
  s.boxSymbols = set.boxSymbols;
  s.highlightSymbols = set.highlightSymbols;
  // The low bits 1 and 2 tick the first two option boxes. 16 is the upright page; the orientation
  // test reads it back through the mask 0x30, where 32 is the page on its side.
  s.options = 3 | 16;
  return s;
}

// Runs the real start-up on copies of the definition files, then puts in a printer with fixed
// measures and three setups: SCREEN in slot 1, LASER in slot 2 and TOFILE in slot 3, with LASER
// current. The editor's list is sorted by name, so its index 0 is LASER and 1 is SCREEN: list
// indexes and slots must not be mixed up.
class PrinterSetupEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    // The shipped definition files, read as start-up reads them: the messages are real.
    for (const char* name : {"ZODADAIT.DAT", "KDRTABLE.TDF", "KDRMSGS.MDF", "KDRRPTS.RDF"})
      std::filesystem::copy_file(std::filesystem::path(ZODADA_RUN_DIR) / name, dir.path() / name,
                                 std::filesystem::copy_options::overwrite_existing);
    // Has to come before StartUp, so that the empty function stands in for showing the main
    // window.
    InstallMainWindowShow([] {});
    user.AnswerKey('N');  // no help getting started
    StartUp();
    ASSERT_EQ(StatusFlag, kTrue);
    InstallPrinter(&printer);
    testing::InstallPrinterSetups({Typewriter("SCREEN", "SCRN:"), Typewriter("LASER", "LPT1:"),
                                   Typewriter("TOFILE", "FILE")},
                                  2);
    editor.Load(kUnitInches);
  }
  void TearDown() override {
    InstallMainWindowShow(nullptr);
    // The shared state holds a pointer to the printer member, so it is cleared before that member
    // is destroyed.
    InstallPrinter(nullptr);
    testing::ResetAllState();
  }
  // Looks through every message so far, not only the last one. A message shown as plain text is
  // found by that text, as the duplicate name is.
  bool Shown(const std::string& id) const {
    for (const std::string& m : user.MessageIds())
      if (m == id) return true;
    return false;
  }
  void AnswerSetupName(const std::string& name) { user.AnswerModal(ModalResult{kTrue, 13, "", {name}}); }
  // Types `keys` into symbol box `box` as the window passes them on.
  void TypeInBox(int box, const std::string& keys) {
    editor.LSFValueGotFocus(box);
    for (char k : keys) {
      char key = k;
      // The handler takes the key by reference and may change it, and its result tells whether the
      // key is accepted. In hexadecimal mode it fills the box itself, so nothing is added here.
      if (editor.LSFValueKeyPress(box, key) && editor.entryMode != kModeHex) {
        std::string& text = editor.LSFValue[static_cast<size_t>(box)];
        if (text == editor.symbolFocusText) text.clear();  // the selected text is replaced
        text += key;
      }
    }
  }

  testing::TempDir dir;
  // Members are built in the order they are declared, so dir exists by the time its path is read
  // here.
  testing::ScopedCurrentDir inDir{dir.path()};
  FixedMetricPrinter printer;
  ScriptedUser user;
  PrinterSetupEditor editor;
};

TEST_F(PrinterSetupEditorTest, LoadShowsTheCurrentSetup) {
  EXPECT_EQ(editor.PrinterName, "Fixed Metric Printer");
  ASSERT_EQ(editor.setupList.size(), 3u);
  EXPECT_EQ(RTrim(editor.setupList[static_cast<size_t>(editor.setupIndex)]), "LASER");
  EXPECT_EQ(RTrim(editor.PRTDesc), "LASER setup");
  EXPECT_EQ(editor.destIndex, 1);
  EXPECT_EQ(editor.orientIndex, 0);
  EXPECT_EQ(editor.symbolEntry, 0);
  EXPECT_FALSE(editor.defaultChecked);
  EXPECT_EQ(editor.PPValue[0], "8.5");
  EXPECT_EQ(editor.PPValue[6], "85");  // tenth-of-an-inch characters at 10 points
  EXPECT_TRUE(editor.chkOpt[1] && editor.chkOpt[2] && !editor.chkOpt[3]);
  EXPECT_TRUE(FormIsLoaded(1, 128));
}

TEST_F(PrinterSetupEditorTest, PageValuesInTheChosenUnit) {
  editor.cboUNITClick(kUnitCentimetres);
  EXPECT_EQ(editor.PPValue[0], "21.59");
  editor.PPValueGotFocus(0);
  editor.PPValueTyped(0, "21");
  // Typing makes Reshow the default button; leaving the box stores the value and takes that away
  // again.
  EXPECT_TRUE(editor.reshowIsDefault);
  editor.PPValueLostFocus(0, "21");
  EXPECT_EQ(CurrentPrinterSetup.pageWidth, 826);
  EXPECT_FALSE(editor.reshowIsDefault);
  // A text that holds no number gets its previous text back.
  editor.PPValueGotFocus(2);
  editor.PPValueLostFocus(2, "wide");
  // The stored 50 hundredths shown in centimetres: 50 * 2.54 / 100 = 1.27.
  EXPECT_EQ(editor.PPValue[2], "1.27");
  EXPECT_EQ(CurrentPrinterSetup.topMargin, 50);
  // Reshow applies the value being typed.
  editor.cboUNITClick(kUnitMillimetres);
  editor.PPValueGotFocus(1);
  // The text is set without the box losing the focus, so only the Reshow click can have stored it.
  // 9999 mm is far above the limit and ends as 32700.
  editor.PPValue[1] = "9999";
  editor.cmdRESHOWClick();
  EXPECT_EQ(CurrentPrinterSetup.pageLength, 32700);
}

// A page value the reports cannot print with is told and asked again: the setup keeps the value
// it had, the box shows it and takes the focus back. The widest and the smallest page are taken.
TEST_F(PrinterSetupEditorTest, APageTheReportsCannotPrintOnIsToldAndAskedAgain) {
  struct Case {
    int box;
    const char* text;
    const char* message;  // "" when it is taken
  };
  // At ten characters an inch, 25.5 inches is 255 characters, one above the widest page taken. The
  // smallest sizes depend on the margins, which take half an inch on each side: 1.1 inches leaves
  // 0.1, one character. For the length the top and bottom margins take one inch, and a line needs
  // a sixth of an inch: 1.17 leaves room for it, 1.16 does not.
  const Case cases[] = {
      {0, "999", "XXXXM152"},  {0, "25.5", "XXXXM152"}, {0, "25.4", ""},  // 254 characters
      {0, "1", "XXXXM151"},    {0, "0.5", "XXXXM151"},  {0, "1.1", ""},   // 1 character
      {0, "-13", "XXXXM150"},  {4, "-0.5", "XXXXM150"}, {4, "8", "XXXXM151"},
      {5, "8", "XXXXM151"},    {4, "7.9", ""},    {1, "0", "XXXXM153"},    {1, "1.16", "XXXXM153"},
      {1, "1.17", ""},                                                      // 1 line
      {2, "10.9", "XXXXM153"}, {3, "-1", "XXXXM150"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.box) + " " + c.text);
    const PrinterSetup before = CurrentPrinterSetup;
    editor.PPValueGotFocus(c.box);
    const std::string shown = editor.PPValue[static_cast<size_t>(c.box)];
    const size_t messages = user.Messages().size();
    // Queued only for a row that shows a message; a spare answer would be used up by a later row.
    if (*c.message) user.AnswerKey(kKeyEnter);
    editor.PPValueLostFocus(c.box, c.text);
    if (*c.message) {
      ASSERT_EQ(user.Messages().size(), messages + 1);
      EXPECT_EQ(user.MessageIds().back(), c.message);
      // Comparing the bytes covers every stored field, not only the one that was typed.
      EXPECT_EQ(PrinterSetupToBytes(CurrentPrinterSetup), PrinterSetupToBytes(before));
      EXPECT_EQ(editor.PPValue[static_cast<size_t>(c.box)], shown);
      EXPECT_EQ(editor.pageFocusRequest, c.box);
      // Taken back by hand, as no window is there to act on the request; the next accepted row
      // expects -1.
      editor.pageFocusRequest = -1;
    } else {
      EXPECT_EQ(user.Messages().size(), messages);
      EXPECT_EQ(editor.pageFocusRequest, -1);
      editor.PPValueGotFocus(c.box);
      editor.PPValueLostFocus(c.box, shown);  // back to the page the next rows start from
    }
  }
}

TEST_F(PrinterSetupEditorTest, OrientationSwapsThePageAndAPrinterMayRefuseIt) {
  editor.cboORIENTClick(1);
  EXPECT_EQ(CurrentPrinterSetup.pageWidth, 1100);
  EXPECT_EQ(CurrentPrinterSetup.pageLength, 850);
  EXPECT_EQ(CurrentPrinterSetup.options & 0x30, 32);
  editor.cboORIENTClick(0);
  EXPECT_EQ(CurrentPrinterSetup.pageWidth, 850);
  EXPECT_EQ(CurrentPrinterSetup.options & 0x30, 16);
  printer.RefuseLandscape(true);
  editor.cboORIENTClick(1);
  // The refusal shows only in the list. Options and page size stay as they were, so the setup
  // still describes a page the printer can make.
  EXPECT_EQ(editor.orientIndex, 2);  // "Unsupported"
  EXPECT_EQ(CurrentPrinterSetup.options & 0x30, 16);
  EXPECT_EQ(CurrentPrinterSetup.pageWidth, 850);
}

TEST_F(PrinterSetupEditorTest, ASizeChosenIsStoredATypedOneOnlyApplied) {
  editor.cboFontSizeClick(0);  // "  4 pt"
  EXPECT_EQ(CurrentPrinterSetup.fontSize, 4);
  EXPECT_EQ(printer.FontSize(), 4);
  // Characters are a tenth of an inch wide at 10 points, so 0.04 at 4 points: 8.5 / 0.04 = 212.5,
  // cut to 212. At 14 points 8.5 / 0.14 gives 60.
  EXPECT_EQ(editor.PPValue[6], "212");
  editor.cboFontSizeChange("14");
  EXPECT_EQ(printer.FontSize(), 14);
  EXPECT_EQ(CurrentPrinterSetup.fontSize, 4);
  EXPECT_EQ(editor.PPValue[6], "60");
  editor.cboFontSizeChange("-3");
  // A size below zero is ignored, and the printer keeps the size of the last text it could use.
  EXPECT_EQ(printer.FontSize(), 14);
}

TEST_F(PrinterSetupEditorTest, ChoosingAnotherSetupStoresTheOneLeft) {
  editor.PRTDescLostFocus("Changed laser");
  editor.PRTSetupClick(1);  // SCREEN: the list is sorted by name
  EXPECT_EQ(RTrim(CurrentPrinterSetup.name), "SCREEN");
  EXPECT_EQ(editor.destIndex, 0);
  EXPECT_TRUE(editor.defaultChecked);
  // Slot 2 is LASER, the setup being left. The description reaches the array only when another
  // setup is chosen, and the printer's name is stored with it.
  EXPECT_EQ(RTrim(PrinterSetups[2].description), "Changed laser");
  EXPECT_EQ(PrinterDevices[2], "Fixed Metric Printer");
}

TEST_F(PrinterSetupEditorTest, AddAsksAgainForANameThatExists) {
  AnswerSetupName("SCREEN");
  user.AnswerKey(kKeyEnter);  // "Setup Name Already Exists..."
  AnswerSetupName("test");
  editor.cmdADDClick();
  EXPECT_TRUE(Shown("Setup Name Already Exists..."));
  EXPECT_EQ(user.pending(), 0u);
  EXPECT_EQ(RTrim(CurrentPrinterSetup.name), "TEST");
  EXPECT_EQ(RTrim(CurrentPrinterSetup.description), "");
  // The new setup is a copy of the current one, except for its name and its blank description.
  EXPECT_EQ(CurrentPrinterSetup.destination, PrinterSetups[2].destination);  // a copy of LASER
  EXPECT_EQ(PrinterFileHeader.values[0], 4);
  ASSERT_EQ(editor.setupList.size(), 4u);
  EXPECT_EQ(RTrim(editor.setupList[static_cast<size_t>(editor.setupIndex)]), "TEST");
  // The new setup has the highest slot but is linked right after LASER, so order follows the links
  // and not the slots.
  EXPECT_EQ(PrinterSetupLinks[2].next, RunState.currentPrinterSetup);  // linked after LASER

  // Esc at the name prompt adds nothing.
  user.AnswerModal(ModalResult{kFalse, kKeyEsc, "", {""}});
  editor.cmdADDClick();
  EXPECT_EQ(PrinterFileHeader.values[0], 4);
}

TEST_F(PrinterSetupEditorTest, DelRefusesTheDefaultAndTheOnlySetup) {
  editor.PRTSetupClick(1);  // SCREEN, the default
  // The key closes the message of the refusal; the default setup cannot be deleted, so no Y/N
  // question is answered here.
  user.AnswerKey(kKeyEnter);
  editor.cmdDELClick();
  EXPECT_TRUE(Shown("PRTCM004"));
  EXPECT_EQ(PrinterFileHeader.values[0], 3);

  editor.PRTSetupClick(0);  // LASER
  user.AnswerKey('N');
  editor.cmdDELClick();
  EXPECT_EQ(PrinterFileHeader.values[0], 3);
  user.AnswerKey('Y');
  editor.cmdDELClick();
  EXPECT_TRUE(Shown("PRTCM006"));
  EXPECT_EQ(PrinterFileHeader.values[0], 2);
  // After the delete, SCREEN becomes the current setup and is shown, with its default box ticked.
  EXPECT_EQ(RTrim(CurrentPrinterSetup.name), "SCREEN");
  EXPECT_TRUE(editor.defaultChecked);
  EXPECT_EQ(editor.setupList.size(), 2u);

  // Lowers the count in the header without deleting anything, which is enough to reach the refusal
  // for the only setup.
  PrinterFileHeader.values[0] = 1;
  PrinterFileHeader.values[1] = 3;
  user.AnswerKey(kKeyEnter);
  editor.cmdDELClick();
  EXPECT_TRUE(Shown("Cannot Delete the Only Setup..."));
  EXPECT_EQ(user.pending(), 0u);
}

// Each click takes back one layer and the window closes only when nothing is left to undo. The
// first click restores the symbols alone, so the page width is still 900 after it. The second
// restores the width, the font style and the destination, and the printer itself goes back from
// bold.
TEST_F(PrinterSetupEditorTest, CancelUndoesTheSymbolsThenTheRestThenCloses) {
  editor.cboLineSymbolsClick(1);
  editor.PPValueGotFocus(0);
  editor.PPValueLostFocus(0, "9");
  editor.cboFontStyleClick(1);
  editor.cboPRTDestClick(2);
  editor.cmdCANCELClick();
  EXPECT_EQ(RTrim(CurrentPrinterSetup.charSetName), "TYPEWRIT");
  EXPECT_EQ(editor.symbolEntry, 0);
  EXPECT_EQ(CurrentPrinterSetup.pageWidth, 900);
  EXPECT_FALSE(editor.closed);
  editor.cmdCANCELClick();
  EXPECT_EQ(CurrentPrinterSetup.pageWidth, 850);
  EXPECT_EQ(CurrentPrinterSetup.fontStyle, 0);
  EXPECT_EQ(RTrim(CurrentPrinterSetup.destination), "LPT1:");
  EXPECT_EQ(editor.styleIndex, 0);
  EXPECT_FALSE(printer.Bold());
  EXPECT_FALSE(editor.closed);
  editor.cmdCANCELClick();
  EXPECT_TRUE(editor.closed);
  EXPECT_FALSE(FormIsLoaded(1, 128));

  // A size alone is undone as well.
  editor.Load(kUnitInches);
  editor.cboFontSizeClick(8);
  editor.cmdCANCELClick();
  EXPECT_EQ(CurrentPrinterSetup.fontSize, 10);
  EXPECT_FALSE(editor.closed);
}

TEST_F(PrinterSetupEditorTest, SymbolSetsFromTheList) {
  editor.cboLineSymbolsClick(2);
  EXPECT_EQ(RTrim(CurrentPrinterSetup.charSetName), "CP850");
  EXPECT_EQ(CurrentPrinterSetup.highlightSymbols, CurrentPrinterSetup.boxSymbols);
  editor.cboLineSymbolsClick(kCustomSymbols);
  // Picking Custom by itself changes no symbol, so the entry goes back to the set that is in use.
  EXPECT_EQ(editor.symbolEntry, 2);
}

TEST_F(PrinterSetupEditorTest, HexDigitsInABoxStoreOneCharacter) {
  editor.cmdCHGSYMBClick();
  EXPECT_TRUE(editor.symbolPanelShown);
  EXPECT_FALSE(editor.cancelRole);
  // Each click moves to the next mode. The same '-' is shown first as its decimal code 45, then as
  // 2D, since 2 * 16 + 13 = 45.
  editor.cmdHEXClick();  // ASCII
  EXPECT_EQ(editor.LSFValue[8], "45");
  editor.cmdHEXClick();  // HEX
  EXPECT_EQ(editor.LSFValue[8], "2D");
  TypeInBox(8, "c4");
  EXPECT_EQ(editor.LSFValue[8], "C4");
  // The second digit completes the character, so the editor asks for the focus to go on to the
  // next box.
  EXPECT_EQ(editor.focusRequest, 9);
  editor.LSFValueLostFocus(8);
  // The character is stored when the box loses the focus. Box numbers do not map evenly to string
  // positions: box 1 is [0] and box 2 is [1], yet box 8 is [6].
  EXPECT_EQ(static_cast<unsigned char>(CurrentPrinterSetup.lineSymbols[6]), 196);
  EXPECT_EQ(editor.symbolEntry, kCustomSymbols);
  // The list shows Custom, but the setup keeps the name of the set it started from.
  EXPECT_EQ(RTrim(CurrentPrinterSetup.charSetName), "TYPEWRIT");
  // A key that is no hexadecimal digit is swallowed.
  char key = 'x';
  EXPECT_FALSE(editor.LSFValueKeyPress(9, key));
}

TEST_F(PrinterSetupEditorTest, AsciiCodesOutOfRangeStoreNothingButShowCustom) {
  editor.cmdCHGSYMBClick();
  editor.cmdHEXClick();  // ASCII
  for (const char* typed : {"256", "0"}) {
    // Puts the first set back on every round; otherwise the Custom left by the first text would
    // satisfy the check for the second.
    editor.cboLineSymbolsClick(0);
    TypeInBox(1, typed);
    editor.LSFValueLostFocus(1);
    EXPECT_EQ(CurrentPrinterSetup.lineSymbols[0], '+') << typed;
    EXPECT_EQ(editor.symbolEntry, kCustomSymbols) << typed;
  }
  char letter = 'a';
  EXPECT_FALSE(editor.LSFValueKeyPress(1, letter));
}

TEST_F(PrinterSetupEditorTest, PrevAndNextWalkTheThreeSets) {
  editor.cmdCHGSYMBClick();
  // The line set has one box more than the other two, the cross.
  EXPECT_EQ(editor.ShownBoxes().size(), 11u);
  editor.cmdPREVClick();
  // The sets form a ring: going back from the line set leads to the highlight set, and going on
  // from there leads to the line set again.
  EXPECT_EQ(editor.symbolSet, kHighlightSet);
  EXPECT_EQ(editor.PanelTitle(), "Hilited Box Drawing Symbols");
  EXPECT_EQ(editor.ShownBoxes().size(), 10u);
  EXPECT_EQ(editor.LabelCode(1), 201);
  editor.cmdNEXTClick();
  EXPECT_EQ(editor.symbolSet, kLineSet);
  editor.cmdNEXTClick();
  EXPECT_EQ(editor.symbolSet, kBoxSet);
  EXPECT_EQ(editor.LabelCode(12 - 1), 217);
}

TEST_F(PrinterSetupEditorTest, EscRestoresABoxThenReturnsToThePagePanel) {
  editor.cmdCHGSYMBClick();
  TypeInBox(3, "*");
  EXPECT_EQ(editor.LSFValue[3], "*");
  EXPECT_TRUE(editor.SymbolPanelKey(kKeyEsc));
  // The first Esc only puts back the text the box had when it got the focus. The typed '*' was
  // never stored, because the box has not lost the focus.
  EXPECT_EQ(editor.LSFValue[3], "+");
  EXPECT_TRUE(editor.symbolPanelShown);
  EXPECT_TRUE(editor.SymbolPanelKey(kKeyEsc));
  EXPECT_FALSE(editor.symbolPanelShown);
  EXPECT_TRUE(editor.cancelRole);
  EXPECT_EQ(editor.symbolEntry, 0);
  EXPECT_FALSE(editor.SymbolPanelKey(kKeyEsc));  // the page panel: Esc is Cancel's
}

TEST_F(PrinterSetupEditorTest, AnEmptyBoxKeepsTheStoredCharacter) {
  editor.cmdCHGSYMBClick();
  // With no keys this only gives the box the focus, as a user would before emptying it.
  TypeInBox(2, "");
  editor.LSFValue[2].clear();
  editor.LSFValueLostFocus(2);
  EXPECT_EQ(CurrentPrinterSetup.lineSymbols[1], '+');
  editor.cmdHEXClick();
  // 43 is the code of '+', so the stored character comes back in the new mode in place of the
  // empty text.
  EXPECT_EQ(editor.LSFValue[2], "43");
}

TEST_F(PrinterSetupEditorTest, TheCharacterGridChangesTheHeight) {
  editor.cmdSYMBOLSClick();
  EXPECT_TRUE(editor.gridShown);
  EXPECT_EQ(editor.heightTwips, kWindowHeightWithGrid);
  editor.Grid1Click();
  EXPECT_FALSE(editor.gridShown);
  // A click on the grid hides it but leaves the window tall; the button has to show the grid and
  // hide it again before the height goes back.
  EXPECT_EQ(editor.heightTwips, kWindowHeightWithGrid);
  editor.cmdSYMBOLSClick();
  editor.cmdSYMBOLSClick();
  EXPECT_EQ(editor.heightTwips, kWindowHeight);
}

TEST_F(PrinterSetupEditorTest, ReturnStoresAndReportIsOffUnderARunner) {
  editor.PRTDescLostFocus("Kept");
  editor.cmdRETURNClick();
  EXPECT_TRUE(editor.closed);
  EXPECT_EQ(RTrim(PrinterSetups[2].description), "Kept");
  // Marks a runner window as loaded. Load is what looks at this, so a second editor is loaded
  // after it.
  SetFormLoaded(1, 2, true);
  PrinterSetupEditor again;
  again.Load(kUnitMillimetres);
  EXPECT_FALSE(again.reportEnabled);
  EXPECT_EQ(again.unitIndex, kUnitMillimetres);
}

}  // namespace
}  // namespace zodada
