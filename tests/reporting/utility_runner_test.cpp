// The utility runner's logic: its load by utility, the buttons that act by their captions, the
// counter panels a utility fills through ShowStats, and Save after a validation run; and its
// window offscreen, with a panel filled while the utility runs.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "core/record_access.h"
#include "core/window_registry.h"
#include "platform/qt_grid.h"
#include "reporting/runner_widget.h"
#include "reporting/utility_runner.h"
#include "reporting/utility_runner_window.h"
#include "runner_fixture.h"
#include "core/select_file.h"
#include "core/selection.h"

namespace zodada::testing {
namespace {

// A window that counts its repaints.
class CountingView : public RunnerView {
 public:
  // Of the two counts only repaints is asserted: the Process test reads it from inside the running
  // entry, so it must grow during the run and not just after it.
  int refreshes = 0, repaints = 0;
  void Refresh() override { ++refreshes; }
  void Repaint() override { ++repaints; }
  void Show() override {}
  std::pair<int, int> TopLeft() const override { return {100, 200}; }
  void SetHourglass(bool) override {}
  void Unloaded(const std::string&) override {}
};

// Adds to the runner fixture a report definition file for the utility codes and a way to open the
// runner. The runner is driven through the global UtilityId and ReportId, the program entries and
// ShowStats, so most tests need no real window; the two window tests install one first.
class UtilityRunnerTest : public RunnerTest {
 protected:
  // The base SetUp has to come first: it resets all state, sets the folder and loads its own
  // definitions. This one then overwrites KDRRPTS.RDF and loads INITIAL again, so the base's
  // reports are gone from the file.
  void SetUp() override {
    RunnerTest::SetUp();
    ReportFileContents c;
    for (const char* code : {"PVLD", "GDEX", "GDLS", "MDAT", "TTFL"}) {
      ReportFileReport r = SampleReport(code, 40, std::string(code) + " setup");
      r.options = {{"HEAD", 1}, {"BGPP", 1}};
      c.reports.push_back(r);
    }
    std::string bytes, problem;
    ASSERT_TRUE(ReportFileBytes(c, bytes, problem)) << problem;
    dir.Write("KDRRPTS.RDF", bytes);
    // DVLD, MMEX and MMLS are listed without a definition in the file written above; tests open
    // the runner with them all the same. A code a new test opens should be listed here too.
    ListReportCodes({"PVLD", "DVLD", "GDEX", "GDLS", "MDAT", "TTFL", "MMEX", "MMLS"});
    LoadReportDefinitions("INITIAL");
    // Five persons, so vectors indexed by person number have six elements, slot 0 and 1 to 5, as
    // ValidationCounts has in the Save test.
    NameHeaderBuffer.recordCount = 5;
    NameHeaderBuffer.stamp = FamilyStamp{2026, 1228, 930};
  }
  // OpenUtilityRunner takes only the codes, so the utility and the report must be in the globals
  // before the call. The returned runner can still be read after its window is unloaded, which the
  // Cancel and Return checks rely on.
  UtilityRunner& Open(const std::string& utility, const std::string& report, const std::vector<std::string>& codes) {
    UtilityId = utility;
    ReportId = report;
    OpenUtilityRunner(codes);
    return UPgm();
  }
};

// Each pass ends with Return, so the next utility starts from an unloaded form and empty ids.
TEST_F(UtilityRunnerTest, CaptionAndButtonsAtLoad) {
  struct Case {
    const char* utility;
    const char* caption;
  };
  // ZZZZ stands for a utility the runner does not know, which gets the general caption.
  for (const Case& c : {Case{"GDCM", "KDRVUTIL - GEDCOM Import/Export Program"},
                        Case{"MLMG", "KDRVUTIL - MailMerge Export Program"}, Case{"TTFL", "KDRVUTIL - Tiny Tafel Program"},
                        Case{"VLDT", "KDRVUTIL - File Validation Program"}, Case{"ZZZZ", "KDRVUTIL - Utility Program"}}) {
    SCOPED_TRACE(c.utility);
    UtilityRunner& u = Open(c.utility, "PVLD", {"PVLD"});
    EXPECT_TRUE(FormIsLoaded(1, 64));
    EXPECT_EQ(u.caption, c.caption);
    EXPECT_EQ(u.buttonCaptions, (std::array<std::string, 6>{"Options", "Select", "Process", "Counters", "Return", "Save"}));
    EXPECT_FALSE(u.buttonEnabled[3]) << "Counters";
    EXPECT_FALSE(u.buttonVisible[5]) << "Save";
    EXPECT_EQ(u.defaultButton, -1);
    EXPECT_EQ(u.height, 4500);
    EXPECT_EQ(RTrim(u.RPDesc), "PVLD setup");
    // The division gives 276.25 and the fraction is dropped.
    EXPECT_EQ(u.editor.grid.rowHeight, 276) << "(2310 - 100) / 8";
    u.ButtonClick(4);
    EXPECT_FALSE(FormIsLoaded(1, 64));
    EXPECT_EQ(UtilityId, "");
    EXPECT_EQ(ReportId, "");
  }
}

// Codes are chosen by their index in the list given to Open: 1 is GDLS, the listing, and 0 is
// GDEX. Changing the code sets the caption and state of the buttons anew each time, so the test
// goes there and back.
TEST_F(UtilityRunnerTest, TheListingCodeOnlyPrints) {
  UtilityRunner& u = Open("GDCM", "GDEX", {"GDEX", "GDLS"});
  u.ChooseCode(1);
  EXPECT_EQ(ReportId, "GDLS");
  EXPECT_FALSE(u.buttonEnabled[1]);
  EXPECT_EQ(u.buttonCaptions[2], "Print");
  EXPECT_FALSE(u.buttonEnabled[3]);
  u.ChooseCode(0);
  EXPECT_EQ(u.buttonCaptions[2], "Process");
  EXPECT_TRUE(u.buttonEnabled[1]);
  EXPECT_FALSE(u.buttonEnabled[3]) << "no counters yet";
  // One SHOW and HIDE is enough to make counters available. The two code changes after it prove
  // that Counters is enabled again from that remembered state, not just left enabled.
  u.ShowStats("SHOW", 0, "");
  u.ShowStats("HIDE", 0, "");
  u.ChooseCode(1);
  u.ChooseCode(0);
  EXPECT_TRUE(u.buttonEnabled[3]) << "a panel was shown and hidden once";
}

// A validation entry registered here runs as the utility runner's Process calls it.
TEST_F(UtilityRunnerTest, ProcessFillsTheCounterPanelWhileItRuns) {
  // The view and the counts are locals that the runner and the entry reach by pointer and
  // reference, so neither may be used after this test body ends.
  CountingView view;
  std::vector<std::string> words;
  int repaintsDuringRun = 0;
  RegisterProgramEntry("VLDT", [&](const std::string& word) {
    words.push_back(word);
    // Counter -1 puts up the emptied panel, 1 to 12 fill it and 99 ends the run with a text.
    ShowStats("PTRVLDT", -1, "");
    for (int16_t x = 1; x <= 12; ++x) ShowStats("PTRVLDT", x, std::to_string(x * 10));
    // Taken before the closing call with 99, so only the opening call and the twelve counters can
    // count: 1 + 12 = 13, the least number expected below.
    repaintsDuringRun = view.repaints;
    ShowStats("PTRVLDT", 99, "done");
  });
  UtilityRunner& u = Open("VLDT", "PVLD", {"PVLD"});
  u.SetView(&view);
  u.ButtonClick(2);
  EXPECT_EQ(words, std::vector<std::string>{"PROCESS"});
  EXPECT_GE(repaintsDuringRun, 13) << "each counter is drawn at once";
  EXPECT_EQ(u.shownPanel, "PTRVLDT");
  EXPECT_TRUE(u.PanelShown);
  EXPECT_FALSE(u.gridVisible);
  EXPECT_TRUE(u.buttonVisible[5]) << "Save is up after the run";
  // 420 more than the 4500 at load; hiding the panel must give exactly this back.
  EXPECT_EQ(u.height, 4920);
  EXPECT_EQ(u.panels["PTRVLDT"].values.front(), "10");
  EXPECT_EQ(u.panels["PTRVLDT"].values.back(), "120");
  EXPECT_TRUE(u.buttonEnabled[3]) << "Counters after a run that was not cancelled";

  u.ButtonClick(3);  // Counters: hides
  EXPECT_FALSE(u.PanelShown);
  EXPECT_TRUE(u.gridVisible);
  EXPECT_EQ(u.height, 4500);
  // Hiding keeps the counts, which is what lets the next click show them again. Counter 10 was
  // given 10 * 10, so place 9 still holds 100.
  EXPECT_TRUE(u.CountersReady);
  u.ButtonClick(3);  // and shows the last counts again
  EXPECT_TRUE(u.PanelShown);
  EXPECT_EQ(u.panels["PTRVLDT"].values[9], "100");
  u.CancelClick();  // Cancel with a panel up hides it and keeps the window
  EXPECT_FALSE(u.PanelShown);
  EXPECT_TRUE(FormIsLoaded(1, 64));
  // With no panel left to hide, the second Cancel unloads the window and clears CountersReady.
  u.CancelClick();
  EXPECT_FALSE(FormIsLoaded(1, 64));
  EXPECT_EQ(u.CountersReady, 0);
}

TEST_F(UtilityRunnerTest, AProcessEndedWithEscLeavesCountersDisabled) {
  RegisterProgramEntry("VLDT", [](const std::string&) {
    ShowStats("DATVLDT", -1, "");
    // The key is left in the global AnswerKey when the entry returns, and that is how the runner
    // learns that the run was cancelled. Without this line Counters would be enabled, as in the
    // test before.
    AnswerKey = kKeyEsc;
    ShowStats("DATVLDT", 99, "");
  });
  UtilityRunner& u = Open("VLDT", "DVLD", {"DVLD"});
  u.ButtonClick(2);
  EXPECT_FALSE(u.buttonEnabled[3]);
  EXPECT_FALSE(u.PanelShown) << "99 with an empty text hides the panel";
}

// Counter numbers map to places differently by panel. GEDCOM counts from 1, so counter 13 is
// values[12]; MAILMERG counts from 0. DUPVLDT has ticks under the low numbers and values from 10
// on, so counter 12 is values[2].
TEST_F(UtilityRunnerTest, ShowStatsByPanelWordAndCounter) {
  UtilityRunner& u = Open("GDCM", "GDEX", {"GDEX", "GDLS"});
  u.ShowStats("GEDCOM", 1, "12");
  u.ShowStats("GEDCOM", 13, "345");
  // One past the last counter: it must be ignored, and values[12] is checked afterwards to still
  // hold 345.
  u.ShowStats("GEDCOM", 14, "x");  // no such counter
  EXPECT_EQ(u.panels["GEDCOM"].values[0], "12");
  EXPECT_EQ(u.panels["GEDCOM"].values[12], "345");
  u.ShowStats("MAILMERG", 0, "7");
  EXPECT_EQ(u.panels["MAILMERG"].values[0], "7");
  u.ShowStats("DUPVLDT", 3, "");
  u.ShowStats("DUPVLDT", 12, "4");
  EXPECT_TRUE(u.panels["DUPVLDT"].ticks[3]);
  EXPECT_EQ(u.panels["DUPVLDT"].values[2], "4");
  u.ShowStats("NOSUCH", 1, "x");
  EXPECT_FALSE(u.PanelShown) << "counters alone show no panel";

  // Only -1 brings a panel up, and it empties the counters first, so the 12 stored above is gone.
  u.ShowStats("GEDCOM", -1, "");
  EXPECT_EQ(u.shownPanel, "GEDCOM");
  EXPECT_EQ(u.panels["GEDCOM"].values[0], "") << "emptied";
  EXPECT_EQ(u.height, 4920);
  EXPECT_FALSE(u.buttonVisible[5]) << "no Save for the GEDCOM panel";
  u.ShowStats("HIDE", 0, "");

  // The listing code has no panel: the counters are emptied and the grid hidden, no panel shown.
  u.ChooseCode(1);
  // PanelShown and shownPanel part here: the first says that the grid has given way, the second
  // names the panel, which is empty for GDLS. Code that tests only one of them would miss this
  // state.
  u.ShowStats("GEDCOM", -1, "");
  EXPECT_EQ(u.shownPanel, "");
  EXPECT_FALSE(u.gridVisible);
  EXPECT_TRUE(u.PanelShown);
  EXPECT_EQ(u.height, 4500);
}

TEST_F(UtilityRunnerTest, TheMailMergePanelKeepsTheWindowsHeight) {
  UtilityRunner& u = Open("MLMG", "MMEX", {"MMEX", "MMLS"});
  u.ShowStats("MAILMERG", -1, "");
  EXPECT_EQ(u.shownPanel, "MAILMERG");
  EXPECT_EQ(u.height, 4500);
}

// Button 4 has two meanings. While options are edited it is End and only stops the editing;
// otherwise it is Return and unloads the window. The last check makes sure the first did not act
// as the second.
TEST_F(UtilityRunnerTest, OptionEditingHidesAPanelAndSetsTheButtons) {
  UtilityRunner& u = Open("VLDT", "PVLD", {"PVLD"});
  u.ShowStats("SHOW", 0, "");
  u.ButtonClick(0);
  EXPECT_FALSE(u.PanelShown) << "the panel is hidden first";
  ASSERT_TRUE(u.Editing());
  EXPECT_EQ(u.buttonCaptions[0], "Save Options");
  EXPECT_EQ(u.buttonCaptions[4], "End");
  // Everything but Save Options and End is locked, so that neither the code nor the setup can
  // change under the options being edited.
  for (bool on : {u.codesEnabled, u.setupsEnabled, u.changeEnabled, u.browseEnabled, u.viewEnabled,
                  u.buttonEnabled[1], u.buttonEnabled[2]})
    EXPECT_FALSE(on);
  EXPECT_TRUE(u.buttonEnabled[0]);
  EXPECT_TRUE(u.buttonEnabled[4]);
  u.ButtonClick(4);  // "End"
  EXPECT_FALSE(u.Editing());
  EXPECT_EQ(u.defaultButton, 4) << "Return answers Enter once editing has ended";
  for (bool on : {u.codesEnabled, u.setupsEnabled, u.changeEnabled, u.browseEnabled, u.viewEnabled,
                  u.buttonEnabled[0], u.buttonEnabled[1], u.buttonEnabled[2]})
    EXPECT_TRUE(on);
  EXPECT_TRUE(FormIsLoaded(1, 64));
}

// Here the utility's own entry sets captions and buttons, and the word sent by button 2 follows
// its caption: Build Table sends BUILD, Show Table sends SHOW.
TEST_F(UtilityRunnerTest, TinyTafelBuildsItsTableAfterTheSelection) {
  std::vector<std::string> words;
  RegisterProgramEntry("TTFL", [&words](const std::string& word) {
    words.push_back(word);
    // Taken before INIT opens the runner and used after it, which works because UPgm gives the
    // same runner both times.
    UtilityRunner& u = UPgm();
    if (word == "INIT") {
      OpenUtilityRunner({"TTFL"});
      u.buttonCaptions[2] = "Build Table";
      u.buttonCaptions[3] = "Print";
      u.buttonEnabled[2] = u.buttonEnabled[3] = false;
    } else if (word == "BUILD") {
      u.buttonCaptions[2] = "Show Table";
      u.buttonEnabled[3] = true;
    }
  });
  int selections = 0;
  // Stands in for the selection window: it counts the call and returns at once, as if the user had
  // finished.
  RegisterWindow("frmKDRVSlct.ShowModal", [&selections] { ++selections; });
  UtilityId = "TTFL";
  ReportId = "TTFL";
  // Goes through the entry and not through Open, since INIT itself opens the runner and disables
  // the two buttons.
  CallProgramEntry("TTFL", "INIT");
  UtilityRunner& u = UPgm();
  EXPECT_FALSE(u.buttonEnabled[2]) << "Build Table waits for the selection";
  u.ButtonClick(1);
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(u.buttonCaptions[2], "Build Table");
  EXPECT_TRUE(u.buttonEnabled[2]);
  EXPECT_FALSE(u.buttonEnabled[3]);
  // The first click sends BUILD and the entry changes the caption, so the same button sends SHOW
  // at the next click below.
  u.ButtonClick(2);
  EXPECT_EQ(u.buttonCaptions[2], "Show Table");
  EXPECT_TRUE(u.buttonEnabled[3]) << "Print";
  u.ButtonClick(2);
  u.ButtonClick(3);
  EXPECT_EQ(words, (std::vector<std::string>{"INIT", "BUILD", "SHOW", "PRINT"}));
  // The first click starts editing, the second saves. Changed options call for a new table, so the
  // caption goes back from Show Table to Build Table.
  u.ButtonClick(0);
  u.ButtonClick(0);  // Save Options ends editing
  EXPECT_EQ(u.buttonCaptions[2], "Build Table") << "ending option editing";
}

TEST_F(UtilityRunnerTest, DestinationAndFileBox) {
  UtilityRunner& u = Open("VLDT", "PVLD", {"PVLD"});
  u.PRTDestClick(kDestFile);
  // A name without an extension gets .RPT; one that has its own, such as errors.lst below, is kept
  // as typed.
  u.RFDestLostFocus("errors");
  EXPECT_EQ(RTrim(OutputDevice.fileName), "errors.RPT");
  u.RFDestLostFocus("errors.lst");
  u.PRTSetupClick(FixedText("SCREEN", 15));  // the setup already chosen: nothing changes
  EXPECT_EQ(u.destIndex, kDestFile);
  EXPECT_EQ(RTrim(OutputDevice.fileName), "errors.lst");
  u.PRTSetupClick(FixedText("LASER", 15));
  EXPECT_EQ(u.destIndex, kDestPrinter);
  // Leaves the file destination first, so that the file box being enabled below is the work of
  // Browse.
  u.PRTDestClick(kDestScreen);
  user.pick = "checked.RPT";
  u.BrowseClick();
  EXPECT_TRUE(u.RFDestEnabled) << "Browse enables the box before it takes the focus";
  EXPECT_EQ(u.RFDest, "checked.RPT");

  int shown = 0;
  RegisterWindow("frmKDRVPrinter", [&shown] { ++shown; });
  u.ChangeClick();
  EXPECT_EQ(shown, 1) << "the printer setup, modeless";
}

TEST_F(UtilityRunnerTest, SaveWritesTheMarkedPersonsAsASelectFile) {
  UtilityRunner& u = Open("VLDT", "PVLD", {"PVLD"});
  // Save is visible only with a validation panel up, so the panel has to be shown before the
  // button can be used.
  u.ShowStats("PTRVLDT", -1, "");
  ASSERT_TRUE(u.buttonVisible[5]);
  // Answers the message that nobody is marked; an answer must be queued before the click that asks
  // for it.
  user.AnswerKey(kKeyEnter);
  u.ButtonClick(5);  // nobody marked
  EXPECT_EQ(user.MessageIds(), std::vector<std::string>{"VLDTM022"});
  EXPECT_EQ(user.locates, 0) << "no select file is chosen";
  EXPECT_TRUE(u.PanelShown);

  // Indexed by person number: persons 2 and 4 have errors. The 2 in slot 0 belongs to no person
  // and must not become a mark. Any count above zero gives mark 1, so person 4 with 2 is marked
  // just like person 2.
  ValidationCounts = {2, 0, 1, 0, 2, 0};
  user.pick = "ERRORS.SEL";
  user.AnswerKey(kKeyEnter);  // "writing the selection"
  u.ButtonClick(5);
  EXPECT_EQ(user.locates, 1);
  EXPECT_FALSE(u.PanelShown) << "the panel is hidden";
  EXPECT_EQ(SelectionKind, 4);
  EXPECT_EQ(SelectedCount, 2);
  EXPECT_EQ(SelectionMarks, (std::vector<int16_t>{0, 0, 1, 0, 1, 0}));
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "ERRORS.SEL"));

  std::vector<int16_t> flags;
  int16_t count = 0;
  // The file holds the numbers of the selected persons from place 1 on, not a mark for each
  // person: hence 2 and 4 where SelectionMarks has ones.
  ReadSelectFlags(flags, count, 1);
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(flags[1], 2);
  EXPECT_EQ(flags[2], 4);
}

// The window offscreen: a panel takes the grid's place and shows its counters.
TEST_F(UtilityRunnerTest, TheWindowShowsACounterPanelInPlaceOfTheGrid) {
  // Must come before Open, or the runner would have no frmKDRVUPgm as its view and the cast below
  // would give null.
  InstallUtilityRunnerWindows();
  RegisterProgramEntry("VLDT", [](const std::string&) {
    ShowStats("DUPVLDT", -1, "");
    ShowStats("DUPVLDT", 1, "");
    ShowStats("DUPVLDT", 4, "");
    ShowStats("DUPVLDT", 13, "17");
    ShowStats("DUPVLDT", 99, "done");
  });
  Open("VLDT", "MDAT", {"MDAT"});
  auto* window = dynamic_cast<frmKDRVUPgm*>(UPgm().view());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "KDRVUTIL - File Validation Program");
  EXPECT_TRUE(window->controls->grdOPTIONS->isVisible());
  EXPECT_FALSE(window->CMDButton[3]->isEnabled());
  EXPECT_EQ(window->CMDButton[5]->isVisible(), false);
  // Kept before the run, to compare with the taller window that the panel and Save need.
  const int smallHeight = window->height();
  QTest::mouseClick(window->CMDButton[2], Qt::LeftButton);
  EXPECT_FALSE(window->controls->grdOPTIONS->isVisible());
  EXPECT_TRUE(window->panels["DUPVLDT"]->isVisible());
  EXPECT_EQ(window->panels["DUPVLDT"]->title(), "Duplicate Data Summary");
  // Counters 1 and 4 tick boxes 0 and 3, while 13 is the value in place 3 (13 - 10). Box 1 was
  // never named and stays unticked.
  EXPECT_TRUE(window->DDCkBox[0]->isChecked());
  EXPECT_TRUE(window->DDCkBox[3]->isChecked());
  EXPECT_FALSE(window->DDCkBox[1]->isChecked());
  EXPECT_EQ(window->counters["DUPVLDT"][3]->text(), "17");
  EXPECT_TRUE(window->CMDButton[5]->isVisible());
  EXPECT_GT(window->height(), smallHeight);
  QTest::mouseClick(window->CMDButton[3], Qt::LeftButton);  // Counters: hides it
  EXPECT_TRUE(window->controls->grdOPTIONS->isVisible());
  EXPECT_FALSE(window->panels["DUPVLDT"]->isVisible());
  QTest::mouseClick(window->CMDButton[4], Qt::LeftButton);  // Return
  EXPECT_FALSE(FormIsLoaded(1, 64));
  // Qt deletes the window by a deferred event, which is sent by hand here because the test runs no
  // event loop. Until then view() would still give the old window.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(UPgm().view(), nullptr);
}

// Each counter label fits its place before its box.
TEST_F(UtilityRunnerTest, EveryCounterLabelFitsItsPlace) {
  InstallUtilityRunnerWindows();
  Open("GDCM", "GDEX", {"GDEX"});
  auto* window = dynamic_cast<frmKDRVUPgm*>(UPgm().view());
  ASSERT_NE(window, nullptr);
  // The panels are measured while hidden, so a label that is too long is found without running the
  // utility that shows it.
  for (const auto& [word, panel] : window->panels)
    for (const QLabel* label : panel->findChildren<QLabel*>())
      EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->contentsRect().width())
          << word << ": " << label->text().toStdString();
  // Closes and deletes the window as the test above does, so that none is left for the next test.
  QTest::mouseClick(window->CMDButton[4], Qt::LeftButton);  // Return
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace zodada::testing
