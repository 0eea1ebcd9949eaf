// The report runner's logic: its load by program, the code list, the printer setup and
// destination choice, the report file box, Browse, the options buttons, Print through the
// program entry table, Return, Cancel and the unload.
#include <gtest/gtest.h>

#include <QAction>

#include "core/main_state.h"
#include "entry/main_window.h"
#include "entry/main_window_model.h"
#include "core/window_registry.h"
#include "platform/settings_store.h"
#include "reporting/report_runner.h"
#include "runner_fixture.h"

namespace zodada::testing {
namespace {

class ReportRunnerTest : public RunnerTest {
 protected:
  // The program and the report are handed over in shared state, so both are set before the runner
  // opens. The reference is to the one runner that RPgm() returns; it is not a new object for each
  // call.
  ReportRunner& Open(const std::string& program, const std::string& report,
                     const std::vector<std::string>& codes = {"ARPT", "ASUM", "ADUP"}) {
    ProgramId = program;
    ReportId = report;
    OpenReportRunner(codes);
    return RPgm();
  }
};

TEST_F(ReportRunnerTest, CaptionAndWorkFileButtonByProgram) {
  struct Case {
    const char* program;
    const char* caption;
    const char* workFile;
    bool workFileEnabled;
  };
  // ZZZZ stands for a program the runner does not know: it gets the general caption and an enabled
  // WorkFile button, not an error.
  const Case cases[] = {
      {"RELR", "KDRVRPT - Ancestor/Descendant/Relative Report Program", "WorkFile", true},
      {"GRPR", "KDRVRPT - Family Group Report Program", "Select", true},
      {"REGR", "KDRVRPT - Register Report Program", "WorkFile", true},
      {"ACHT", "KDRVRPT - Ancestor Chart Program", "WorkFile", true},
      {"VBOX", "KDRVRPT - Vertical Box Chart Program", "WorkFile", false},
      {"HBOX", "KDRVRPT - Horizontal Box Chart Program", "NodeFile", true},
      {"LIST", "KDRVRPT - Search/Select/LIST Program", "Select", true},
      {"FILE", "KDRVRPT - File Setup Program", "WorkFile", false},
      {"PRTC", "KDRVRPT - Printer Setup Program", "WorkFile", false},
      {"RPIX", "KDRVRPT - Report Index Program", "WorkFile", false},
      {"ZZZZ", "KDRVRPT - Print Report/Chart", "WorkFile", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    ReportRunner& r = Open(c.program, "ARPT");
    // Loaded windows are kept as bits in numbered words; word 1, bit 2 belongs to the runner.
    EXPECT_TRUE(FormIsLoaded(1, 2));
    EXPECT_EQ(r.caption, c.caption);
    EXPECT_EQ(r.workFileCaption, c.workFile);
    EXPECT_EQ(r.workFileEnabled, c.workFileEnabled);
    r.ReturnClick();
    EXPECT_FALSE(FormIsLoaded(1, 2));
    // Return clears both ids, so a later opening finds nothing left of this one and has to set
    // them again.
    EXPECT_EQ(ProgramId, "");
    EXPECT_EQ(ReportId, "");
  }
}

// Opening does the work of several clicks: it takes the current printer setup with its
// destination, fills the code list and chooses the code that ReportId names. The file box and
// Browse stay off because the destination is the screen.
TEST_F(ReportRunnerTest, LoadTakesTheRememberedFileAndTheCurrentSetup) {
  ReportRunner& r = Open("RELR", "ASUM");
  EXPECT_EQ(r.RememberedReportFile, "REPORT.TXT");
  EXPECT_EQ(r.LastPrinterSetup, FixedText("SCREEN", 15));
  EXPECT_EQ(r.setupEntries.size(), 3u);
  EXPECT_EQ(r.setupEntries[0].first, FixedText("LASER", 15)) << "the setup list is sorted";
  EXPECT_EQ(RTrim(r.PRTDesc), "To the screen");
  EXPECT_EQ(r.destIndex, kDestScreen);
  EXPECT_EQ(OutputDevice.type, kOutputScreen);
  EXPECT_EQ(RTrim(OutputDevice.fileName), "$PRTSCRN.RPT");
  EXPECT_FALSE(r.RFDestEnabled);
  EXPECT_FALSE(r.browseEnabled);
  EXPECT_TRUE(r.changeEnabled);
  EXPECT_EQ(r.codes, (std::vector<std::string>{"ARPT", "ASUM", "ADUP"}));
  // Counted from 0, so this is the second code, ASUM.
  EXPECT_EQ(r.codeIndex, 1);
  EXPECT_EQ(ReportId, "ASUM");
  EXPECT_EQ(RTrim(r.RPDesc), "Ancestor Generations");
  // The grid has a heading row above the options, so one option makes two rows, and a report
  // without options has one.
  EXPECT_EQ(r.editor.grid.Rows(), 2) << "one option";
}

TEST_F(ReportRunnerTest, ChangeIsDisabledWhileThePrinterSetupIsLoaded) {
  // Only the loaded flag is set, no window is opened: the runner reads the flag when it loads to
  // decide whether Change is offered.
  SetFormLoaded(1, 128, true);
  EXPECT_FALSE(Open("RELR", "ARPT").changeEnabled);
}

// An id outside the code list leaves no choice and clears ReportId without a message. Choosing a
// code afterwards works as usual and loads its description and its three options below the heading
// row.
TEST_F(ReportRunnerTest, AReportIdNotListedChoosesNothing) {
  ReportRunner& r = Open("RELR", "DRPT");
  EXPECT_EQ(r.codeIndex, -1);
  EXPECT_EQ(ReportId, "");
  EXPECT_EQ(r.RPDesc, "");
  EXPECT_TRUE(user.MessageIds().empty());
  r.ChooseCode(0);
  EXPECT_EQ(ReportId, "ARPT");
  EXPECT_EQ(RTrim(r.RPDesc), "Ancestors");
  EXPECT_EQ(r.editor.grid.Rows(), 4);
}

// The code can still be chosen: its description is the code between asterisks, and the option grid
// has only its heading row.
TEST_F(ReportRunnerTest, ACodeWithoutAStoredDefinitionShowsItsPlaceholder) {
  ReportRunner& r = Open("RELR", "ADUP");
  EXPECT_EQ(RTrim(r.RPDesc), "*** ADUP ***");
  EXPECT_EQ(r.editor.grid.Rows(), 1);
}

// The file box keeps the name as typed; leaving it takes the name, whole, with ".TXT" added
// once to a name that has no extension.
TEST_F(ReportRunnerTest, TypedNamesInTheFileBox) {
  ReportRunner& r = Open("RELR", "ARPT");
  r.PRTDestClick(kDestFile);
  ASSERT_TRUE(r.RFDestEnabled);
  EXPECT_EQ(r.RFDest, "REPORT.TXT");
  // What counts is the dot, not the letters: ANNATXT gets the extension although it ends in TXT,
  // and notes.lst keeps its own. Trailing blanks are dropped before .TXT is added.
  const std::pair<const char*, const char*> names[] = {
      {"AB", "AB.TXT"},
      {"REG1.TXT", "REG1.TXT"},
      {"notes.lst", "notes.lst"},
      {"ANNATXT", "ANNATXT.TXT"},  // the dot of ANNA.TXT deleted
      {"tail   ", "tail.TXT"},
      {"Ancestors of Anna 1890", "Ancestors of Anna 1890.TXT"},
  };
  for (const auto& [typed, taken] : names) {
    // Change and lost focus are separate steps. Adding the extension on each change would alter
    // the name while it is still being typed.
    r.RFDestChange(typed);
    EXPECT_EQ(r.RFDest, typed) << "the box shows what was typed";
    r.RFDestLostFocus(typed);
    EXPECT_EQ(r.RFDest, taken);
    EXPECT_EQ(r.RememberedReportFile, taken);
    EXPECT_EQ(RTrim(OutputDevice.fileName), taken);
  }
  // This name already has its extension, so leaving the box with it again must not add a second
  // one.
  r.RFDestLostFocus("Ancestors of Anna 1890.TXT");
  EXPECT_EQ(r.RememberedReportFile, "Ancestors of Anna 1890.TXT");
  EXPECT_EQ(OutputDevice.fileName, "Ancestors of Anna 1890.TXT") << "never cut to 14 characters";
  r.RFDestLostFocus("short.TXT");
  // A short name is filled with blanks to 14 characters, while a longer one such as the 26
  // characters above keeps its full length. Readers of OutputDevice.fileName therefore trim it.
  EXPECT_EQ(OutputDevice.fileName, FixedText("short.TXT", 14));
}

// RecordEntry puts a recorder into the entry table for the program, and PrintClick finds it there
// through ProgramId. The file destination is chosen and the box left before Print, so the entry
// already sees the new name.
TEST_F(ReportRunnerTest, PrintCallsTheProgramsEntryWithTheTypedFile) {
  RecordEntry("RELR");
  ReportRunner& r = Open("RELR", "ARPT");
  r.PRTDestClick(kDestFile);
  r.RFDestLostFocus("anna.txt");
  r.PrintClick();
  EXPECT_EQ(calls, std::vector<std::string>{"PRINT"});
  EXPECT_EQ(printedTo, std::vector<std::string>{"anna.txt"});
  EXPECT_TRUE(FormIsLoaded(1, 2)) << "the runner stays open";
}

TEST_F(ReportRunnerTest, PrintOfAProgramNotBuiltSaysSoAndAnUnknownProgramCallsNothing) {
  user.AnswerKey(kKeyEnter);
  Open("GRPR", "ARPT").PrintClick();
  EXPECT_EQ(user.MessageIds(), std::vector<std::string>{"XXXXM099"});
  RPgm().ReturnClick();
  // ZZZZ gets an entry in the table, and it still must not be called: a program the runner does
  // not know is refused before the table matters.
  RecordEntry("ZZZZ");
  Open("ZZZZ", "ARPT").PrintClick();
  EXPECT_TRUE(calls.empty());
}

TEST_F(ReportRunnerTest, ASetupClickSetsTheSetupsOwnDestinationAgain) {
  ReportRunner& r = Open("RELR", "ARPT");
  r.PRTSetupClick(FixedText("LASER", 15));
  EXPECT_EQ(RTrim(r.PRTDesc), "The laser printer");
  EXPECT_EQ(r.destIndex, kDestPrinter);
  EXPECT_EQ(RTrim(OutputDevice.fileName), "LPT1:");
  r.PRTDestClick(kDestFile);
  r.RFDestLostFocus("mine.TXT");
  // Clicking the chosen setup again must do the full work and not be skipped as no change, or the
  // hand-picked file destination would stay.
  r.PRTSetupClick(FixedText("LASER", 15));  // the setup already chosen
  EXPECT_EQ(r.destIndex, kDestPrinter);
  EXPECT_EQ(OutputDevice.type, kOutputPrinter);
  EXPECT_EQ(r.RFDest, "");
  EXPECT_FALSE(r.RFDestEnabled);
  EXPECT_FALSE(r.browseEnabled);
  // The box is emptied but the remembered name stays, and it is this name that a later choice of
  // the file destination shows.
  EXPECT_EQ(r.RememberedReportFile, "mine.TXT");
}

TEST_F(ReportRunnerTest, ASetupWritingToAFileOpensWithTheFileDestination) {
  // The 2 makes the second setup current. Its device name FILE selects the file destination, and
  // the name of the file then comes from the remembered one, not from the setup.
  InstallPrinterSetups({PrinterSetupOf("SCREEN", "To the screen", "SCRN:"), PrinterSetupOf("TOFILE", "A text file", "FILE")}, 2);
  ReportRunner& r = Open("RELR", "ARPT");
  EXPECT_EQ(r.destIndex, kDestFile);
  EXPECT_EQ(r.RFDest, "REPORT.TXT");
  EXPECT_TRUE(r.RFDestEnabled);
  EXPECT_EQ(OutputDevice.type, kOutputFile);
  EXPECT_EQ(RTrim(OutputDevice.fileName), "REPORT.TXT");
}

// No setup is called GONE, so the change fails with XXXXM026. The description is emptied, but the
// destination is left as it was, because the former setup is still the current one.
TEST_F(ReportRunnerTest, ASetupThatCannotBeMadeCurrent) {
  ReportRunner& r = Open("RELR", "ARPT");
  user.AnswerKey(kKeyEnter);
  r.PRTSetupClick(FixedText("GONE", 15));
  EXPECT_EQ(user.MessageIds(), std::vector<std::string>{"XXXXM026"});
  EXPECT_EQ(r.PRTDesc, "");
  EXPECT_EQ(r.destIndex, kDestScreen) << "the destination of the setup still current";
}

TEST_F(ReportRunnerTest, Browse) {
  ReportRunner& r = Open("RELR", "ARPT");
  r.PRTDestClick(kDestFile);
  // A number that shows whether Browse touched the page count: a cancelled choice leaves the 7,
  // and a chosen file sets it to 0.
  PageState.pageNumber = 7;
  user.pick.clear();  // cancelled
  r.BrowseClick();
  EXPECT_EQ(user.locates, 1);
  EXPECT_EQ(RTrim(OutputDevice.fileName), "REPORT.TXT");
  EXPECT_EQ(PageState.pageNumber, 7);
  EXPECT_EQ(r.RFDest, "REPORT.TXT");

  // With 18 characters the name is longer than the usual 14, and it must reach the device, the box
  // and the remembered name whole.
  user.pick = "Family of Anna.txt";
  r.BrowseClick();
  EXPECT_EQ(OutputDevice.fileName, "Family of Anna.txt");
  EXPECT_EQ(r.RFDest, "Family of Anna.txt");
  EXPECT_EQ(r.RememberedReportFile, "Family of Anna.txt");
  EXPECT_EQ(PageState.pageNumber, 0);
}

TEST_F(ReportRunnerTest, EditingDisablesTheRunnersControlsAndItsEndEnablesThem) {
  ReportRunner& r = Open("FILE", "FILE", {"FILE"});
  // The Options and Return buttons each have two roles. The first click on Options starts editing
  // and the second saves, while Return only ends editing as long as it is on and unloads the
  // runner otherwise.
  r.OptionsClick();
  ASSERT_TRUE(r.Editing());
  EXPECT_EQ(r.optionsCaption, "Save Options");
  EXPECT_EQ(r.returnCaption, "End");
  EXPECT_FALSE(r.returnDefault);
  for (bool on : {r.codesEnabled, r.setupsEnabled, r.destEnabled, r.cancelEnabled, r.changeEnabled, r.browseEnabled,
                  r.viewEnabled, r.workFileEnabled, r.printEnabled})
    EXPECT_FALSE(on);
  r.ReturnClick();  // "End": only ends editing
  EXPECT_TRUE(FormIsLoaded(1, 2));
  EXPECT_FALSE(r.Editing());
  EXPECT_EQ(r.optionsCaption, "Options");
  EXPECT_EQ(r.returnCaption, "Return");
  EXPECT_TRUE(r.returnDefault);
  for (bool on : {r.codesEnabled, r.setupsEnabled, r.destEnabled, r.cancelEnabled, r.changeEnabled, r.browseEnabled,
                  r.viewEnabled, r.printEnabled})
    EXPECT_TRUE(on);
  // The end of editing does not simply enable the whole row of buttons: the work file button goes
  // back to what its program allows, off for FILE and on for GRPR below.
  EXPECT_FALSE(r.workFileEnabled) << "the file table report needs no work file";
  r.ReturnClick();
  EXPECT_FALSE(FormIsLoaded(1, 2));

  ReportRunner& g = Open("GRPR", "ARPT");
  g.OptionsClick();
  g.ReturnClick();
  EXPECT_TRUE(g.workFileEnabled);
}

// Each Cancel undoes one level: first the text typed in the cell, then editing, then the window
// itself.
TEST_F(ReportRunnerTest, CancelDropsTypedTextThenEndsEditingThenUnloads) {
  ReportRunner& r = Open("RELR", "ARPT");
  r.OptionsClick();
  r.editor.MoveToRow(2);
  // The 9 is typed but not yet entered, so the first Cancel can bring back the stored 1 in the
  // cell.
  r.editor.KeyPress('9');
  r.CancelClick();
  EXPECT_EQ(AnswerKey, kKeyEsc);
  EXPECT_TRUE(r.Editing());
  EXPECT_EQ(r.editor.grid.cells[2][2], "    1");
  r.CancelClick();
  EXPECT_FALSE(r.Editing());
  EXPECT_TRUE(FormIsLoaded(1, 2));
  r.CancelClick();
  EXPECT_FALSE(FormIsLoaded(1, 2));
  EXPECT_EQ(AnswerText, "\x1b");
}

TEST_F(ReportRunnerTest, SaveOptionsWritesTheFileOrSaysItCouldNot) {
  ReportRunner& r = Open("RELR", "ARPT");
  // Kept to show that the file really changes on a good save; the failed save below is compared
  // with the bytes written there.
  const std::string before = dir.Read("KDRRPTS.RDF");
  r.OptionsClick();
  r.editor.KeyPress('N');
  r.OptionsClick();  // "Save Options"
  EXPECT_FALSE(r.Editing());
  EXPECT_NE(dir.Read("KDRRPTS.RDF"), before);
  EXPECT_TRUE(user.MessageIds().empty());

  // A definition file whose stored report holds another number of options writes nothing.
  ReportFileContents c;
  ReportFileReport a = SampleReport("ARPT", 1, "Ancestors");
  // The file now holds two options for ARPT, while the loaded definition has three. Writing by
  // position would put values in the wrong places, so the save is refused with XXXXM115 and the
  // file stays byte for byte the same.
  a.options = {{"HEAD", 1}, {"BGPP", 1}};
  c.reports = {a, SampleReport("ASUM", 2, "Ancestor Generations"), SampleReport("FILE", 3, "File Setup Table")};
  std::string bytes, problem;
  ASSERT_TRUE(ReportFileBytes(c, bytes, problem));
  dir.Write("KDRRPTS.RDF", bytes);
  r.OptionsClick();
  r.editor.KeyPress('Y');
  user.AnswerKey(kKeyEnter);
  r.OptionsClick();
  EXPECT_EQ(user.MessageIds(), std::vector<std::string>{"XXXXM115"});
  EXPECT_EQ(dir.Read("KDRRPTS.RDF"), bytes);
  EXPECT_EQ(r.editor.grid.cells[1][2], "    Y") << "the edited value stays for the run";
  // The edited value is also in the option table although the save failed, so the next print uses
  // it.
  EXPECT_EQ(ReportOptions[23], kTrue);
}

TEST_F(ReportRunnerTest, WorkFileSelectAndNodeFileOpenTheirWindows) {
  std::vector<std::string> opened;
  // The name is captured by value because the openers run after this loop has ended.
  for (const char* name : {"frmKDRVSlct", "frmKDRVNdWk"})
    RegisterWindow(name, [&opened, name] { opened.push_back(name); });
  for (const char* program : {"GRPR", "HBOX"}) {
    Open(program, "ARPT").WorkFileClick();
    // The runner is closed after each program, since the next round opens it anew with another
    // one.
    RPgm().ReturnClick();
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"frmKDRVSlct", "frmKDRVNdWk"}));
  // Takes the openers away again, so the same click on Select now ends in the message and not in a
  // window.
  ResetWindowRegistry();
  user.AnswerKey(kKeyEnter);
  Open("GRPR", "ARPT").WorkFileClick();
  EXPECT_EQ(user.MessageIds(), std::vector<std::string>{"XXXXM099"}) << "a window with no opener says so";
}

TEST_F(ReportRunnerTest, WorkFileBuildsTheWorkFileOfTheReportsKind) {
  // The relationship kind the menu set goes to the work-file form; a kind it does not know
  // comes back as relatives, in RelationshipKind.
  const std::pair<int16_t, int16_t> cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 3}};
  for (const auto& [kind, after] : cases) {
    RelationshipKind = kind;
    // The reply is queued before the click because the work-file form is modal: the click returns
    // only after it has been answered.
    user.AnswerModal(ModalResult{kTrue, 0, "", {std::to_string(after)}});
    Open("RELR", "ARPT").WorkFileClick();
    ASSERT_FALSE(user.shown().empty());
    EXPECT_EQ(user.shown().back().text, "frmKDRVRelW.BUILD");
    EXPECT_EQ(user.shown().back().args, std::vector<std::string>{std::to_string(kind)});
    // The kind is taken over from the form's reply and not left as it was sent: 0 goes out, and
    // the 3 that comes back is stored.
    EXPECT_EQ(RelationshipKind, after);
    RPgm().ReturnClick();
  }
}

TEST_F(ReportRunnerTest, ChangeShowsThePrinterSetupThenTakesItsCurrentSetup) {
  ReportRunner& r = Open("RELR", "ARPT");
  // Stands in for the user choosing another setup in that window. The number and the copy of the
  // setup are changed together, as both describe the current one, and the runner has to read them
  // again after the window closes.
  RegisterWindow("frmKDRVPrinter.ShowModal", [] {
    RunState.currentPrinterSetup = 2;
    CurrentPrinterSetup = PrinterSetups[2];
  });
  r.ChangeClick();
  EXPECT_EQ(r.setupText, FixedText("LASER", 15));
  EXPECT_EQ(RTrim(r.PRTDesc), "The laser printer");
  EXPECT_EQ(r.destIndex, kDestPrinter);
}

TEST_F(ReportRunnerTest, UnloadReleasesSavesItsPlaceAndFocusesTheWindowThatOpenedIt) {
  struct Case {
    int word, bit;
    const char* focus;
  };
  RunState.definitionsResident = 0;  // definitions are loaded on demand and released
  // The focus goes to the window whose loaded bit is set; with none set, as in the first row, it
  // goes to the main window.
  const Case cases[] = {{0, 0, "mnuKDRVMain"}, {3, 32, "frmZODADADX"}, {1, 128, "frmKDRVPrinter"}, {2, 4, "frmKDRVFFDF"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    if (c.bit) SetFormLoaded(c.word, c.bit, true);
    ReportRunner& r = Open("RELR", "ARPT");
    // The catalog counts from 1, and ARPT is its first report. It is checked as loaded here, so
    // that the 0 after Return shows a release.
    ASSERT_EQ(ReportCatalog[1].loaded, kTrue);
    r.ReturnClick();
    EXPECT_EQ(r.focusAfterUnload, c.focus);
    EXPECT_EQ(ReportCatalog[1].loaded, 0) << "released";
    // The bit is cleared again; otherwise the next round would find two possible windows to return
    // to.
    if (c.bit) SetFormLoaded(c.word, c.bit, false);
  }
  // Edited options keep their definition loaded.
  ReportRunner& r = Open("RELR", "ARPT");
  r.OptionsClick();
  r.editor.KeyPress('N');
  // The first Return only ends editing and the second unloads. The N was not saved to the file, so
  // the definition in memory is the only place that holds it.
  r.ReturnClick();
  r.ReturnClick();
  EXPECT_EQ(ReportCatalog[1].loaded, kTrue);
  // The main window's exit unloads it through the window registry.
  Open("RELR", "ASUM");
  // This way goes by the window's name in the registry and needs no reference to the runner.
  UnloadRegisteredWindow("frmKDRVRPgm");
  EXPECT_FALSE(FormIsLoaded(1, 2));
}

TEST_F(ReportRunnerTest, WhileLoadedTheMainWindowStartsNothingElse) {
  FileOpenOk = kTrue;
  EXPECT_TRUE(ChangeEnable().reportsCharts);
  Open("RELR", "ARPT");
  // The enabling is worked out from shared state at the time of the call, so the same call gives
  // another result once the runner's loaded bit is set. The printer setup stays available beside
  // the runner.
  const MainEnabling e = ChangeEnable();
  EXPECT_FALSE(e.reportsCharts);
  EXPECT_FALSE(e.relationships);
  EXPECT_FALSE(e.selectRecords);
  EXPECT_FALSE(e.utilities);
  EXPECT_FALSE(e.updateFamily);
  EXPECT_FALSE(e.setupList);
  EXPECT_TRUE(e.printerSetup);
  RPgm().ReturnClick();
  EXPECT_TRUE(ChangeEnable().reportsCharts);
}

TEST_F(ReportRunnerTest, TheMainWindowsMenusAreDisabledWhileTheRunnerIsLoaded) {
  mnuKDRVMain main;
  FileOpenOk = kTrue;
  main.ChangeEnable();
  const std::vector<std::pair<const char*, int>> items = {
      {"mnuKDRVMainO", 15}, {"mnuKDRVMainO", 20}, {"mnuKDRVMainO", 30}, {"mnuKDRVMainO", 40}, {"mnuKDRVMainF", 10}};
  for (const auto& [array, index] : items) ASSERT_TRUE(main.MenuAction(array, index)->isEnabled()) << array << index;
  // ChangeEnable is not called on the window after this: opening the runner, and later Return,
  // must themselves bring the menus up to date.
  Open("RELR", "ARPT");
  for (const auto& [array, index] : items) EXPECT_FALSE(main.MenuAction(array, index)->isEnabled()) << array << index;
  EXPECT_TRUE(main.MenuAction("mnuKDRVMainF", 40)->isEnabled()) << "Printer/Page Setup";
  RPgm().ReturnClick();
  for (const auto& [array, index] : items) EXPECT_TRUE(main.MenuAction(array, index)->isEnabled()) << array << index;
}

TEST_F(ReportRunnerTest, HourglassWhileALongCountRuns) {
  Open("LIST", "ARPT");
  // The function takes no runner, so code that counts records can switch the pointer without
  // knowing the window.
  SetReportRunnerHourglass(true);
  EXPECT_TRUE(RPgm().hourglass);
  SetReportRunnerHourglass(false);
  EXPECT_FALSE(RPgm().hourglass);
}

TEST_F(ReportRunnerTest, PositionFromTheSettingsStore) {
  MemorySettingsStore store;
  InstallSettings(&store);
  // The pair is top, then left. Without stored values the top is 1000 + 1075, and the left centres
  // the window: 2000 + (7440 - 6000) / 2 = 2720.
  EXPECT_EQ(RunnerPosition("frmRPGM", 1000, 2000, 7440, 6000), (std::pair<int, int>{2075, 2720}));
  // Centring a window of 6000 over one of 4000 at 0 would give -1000, so the left is held at 1.
  EXPECT_EQ(RunnerPosition("frmRPGM", 1000, 0, 4000, 6000), (std::pair<int, int>{2075, 1}));
  store.SaveNumber(kAppName, "frmRPGM", "Top", 300);
  // A stored top is enough to leave the centring: 300 is used as it is, and the left, which is not
  // stored, comes out as 1440 and not as 2720.
  EXPECT_EQ(RunnerPosition("frmRPGM", 1000, 2000, 7440, 6000), (std::pair<int, int>{300, 1440}));
  // The store is local to this test, so it is taken out before it goes away.
  InstallSettings(nullptr);
}

}  // namespace
}  // namespace zodada::testing
