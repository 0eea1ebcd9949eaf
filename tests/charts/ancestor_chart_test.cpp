// The ancestor charts: the helpers on Ahnentafel numbers, the shipped layouts and the refusal of
// broken ones, the label words and the width question, blank and filled-in chart pages (golden
// pages), continuation charts, repeats, the chart questions, strips and references.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <functional>

#include <QFile>
#include <QString>

#include "charts/ancestor_chart.h"
#include "charts/ancestor_chart_fixture.h"
#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/text_input.h"
#include "core/init_file.h"
#include "core/message_context.h"
#include "core/config.h"
#include "core/printer_setups.h"
#include "platform/qt_printer.h"
#include "core/run_state.h"
#include "reporting/report_runner.h"
#include "reporting/report_texts.h"
#include "reporting/reference_file.h"
#include "support/regex.h"

namespace zodada::testing {
namespace {

namespace fs = std::filesystem;

TEST(AncestorNumbers, ChartIdsAndTextsFollowTheAhnentafelConvention) {
  // Father 2n, mother 2n + 1; generation g holds 2^g to 2^(g+1) - 1.
  const struct {
    // An id is the generation and the place within it, counted from 1: generation 4 starts at 16,
    // so 31 is place 31 - 16 + 1 = 16 and reads "4-16".
    int16_t g;
    double a;
    const char* id;
  } ids[] = {{0, 1, "0-1"}, {4, 16, "4-1"}, {4, 31, "4-16"}, {8, 256, "8-1"}, {8, 511, "8-256"}, {1, 3, "1-2"}};
  for (const auto& c : ids) EXPECT_EQ(ChartIdText(c.g, c.a), c.id) << c.g << " " << c.a;

  // A number that is not negative gets a blank where the minus sign would stand. Whole numbers
  // show in full up to 15 digits; 2^50 has 16, so it is rounded to 15 significant digits with an
  // exponent. Infinity and NaN give "?" after the sign position.
  const struct {
    double a;
    const char* text;
  } texts[] = {{1, " 1"},
               {256, " 256"},
               {999999999999999.0, " 999999999999999"},
               {std::ldexp(1.0, 50), " 1.12589990684262E+15"},
               {1e15, " 1E+15"},
               {-3, "-3"},
               {DBL_MAX, " 1.79769313486232E+308"},
               {HUGE_VAL, " ?"},
               {-HUGE_VAL, "-?"},
               {std::nan(""), " ?"}};
  for (const auto& c : texts) EXPECT_EQ(AhnentafelText(c.a), c.text);
}

TEST(AncestorNumbers, ParityIsTheNumberModTwoUpToTheMapsLimit) {
  // The text of 2^50 + 17 ends in its mantissa's "2": the parity comes from the number.
  EXPECT_EQ(AhnentafelParity(std::ldexp(1.0, 50) + 17), 1);
  // 2^50 is even although its text has a mantissa and an exponent, so neither the last digit of
  // the mantissa nor that of the exponent can serve as the test.
  EXPECT_EQ(AhnentafelParity(std::ldexp(1.0, 50)), 0);
  for (int g = 0; g <= 53; ++g)
    for (double extra : {0.0, 1.0, 6.0, 17.0}) {
      // The extras count only from generation 5 on, where the largest still stays inside the
      // generation: 32 + 17 = 49 is below 64, while 16 + 17 = 33 would already belong to
      // generation 5.
      const double n = std::ldexp(1.0, g) + (g >= 5 ? extra : 0);
      // Up to 2^53 a double holds every whole number exactly. Beyond it odd numbers get lost: 2^53
      // + 1 rounds back to 2^53, so it passes this limit and is checked as an even number.
      const double max = std::ldexp(1.0, 53);
      if (n > max) continue;
      EXPECT_EQ(AhnentafelParity(n), std::fmod(n, 2.0) == 1.0 ? 1 : 0) << g << "+" << extra;
    }
  EXPECT_EQ(AhnentafelParity(std::ldexp(1.0, 53) - 1), 1);
}

// Reads the node positions of the init file and writes changed ones back, so that a test can hand
// the chart a broken layout.
class ChartLayoutTest : public AncestorChartTest {
 protected:
  // The shipped init file with its last section, ACHTNODE, replaced by `numbers`.
  void WriteLayout(const std::vector<std::pair<int, int>>& numbers) {
    std::string bytes = dir.Read("ZODADAIT.DAT");
    const size_t at = bytes.find("* ACHTNODE");
    ASSERT_NE(at, std::string::npos);
    // The heading line is kept with its line end, which is the 2 added here. Everything after it
    // is cut off, so this works only while ACHTNODE is the last section.
    const size_t end = bytes.find("\r\n", at) + 2;
    bytes.resize(end);
    for (const auto& [c, l] : numbers) bytes += std::to_string(c) + "," + std::to_string(l) + "\r\n";
    dir.Write("ZODADAIT.DAT", bytes);
  }
  std::vector<std::pair<int, int>> Shipped() {
    SeekInitSection("ACHTNODE");
    std::vector<std::pair<int, int>> numbers;
    // The section holds 66 pairs of column and line, 33 nodes for each of the two layouts.
    for (int k = 0; k < 66; ++k) {
      // The column is read in a statement of its own because C++ does not fix the order in which
      // two arguments are evaluated; with both reads in the call, column and line could change
      // places.
      const int c = InputInteger(kInitChannel);
      numbers.emplace_back(c, InputInteger(kInitChannel));
    }
    CloseAllFiles();
    return numbers;
  }
};

TEST_F(ChartLayoutTest, TheShippedLayoutsPassAndStayWithin132Columns) {
  ASSERT_TRUE(LoadChartNodeLayout());
  for (int16_t layout = 1; layout <= 2; ++layout) {
    int16_t node = -1;
    EXPECT_EQ(ChartLayoutProblem(layout, node), "") << "layout " << layout << " node " << node;
    int widest = 0, narrowest = kChartColumns;
    for (int n = 1; n <= kChartNodes; ++n) {
      // Node 32 is left out of the measuring. In layout 1 nodes 16 to 31 count with their column
      // alone, as the step below passes over their boxes.
      if (n == 32) continue;
      const NodeBox b = ChartNodeBox(layout, n);
      widest = std::max<int>(widest, ChartNodeLayout[layout][n].column);
      if (layout == 1 && n >= 16 && n <= 31) continue;
      // The last column of a box is its start plus its width less 1: a box of 33 characters from
      // column 100 ends on 132 and still fits.
      widest = std::max({widest, b.s + b.w1 - 1, b.detailColumn + b.w2 - 1});
      if (n <= 15) narrowest = std::min(narrowest, b.w2);
    }
    EXPECT_LE(widest, 132) << "layout " << layout;
    // The root's spouse has the room of every other box for a death date and age.
    EXPECT_GE(ChartNodeBox(layout, kSpouseNode).w2, narrowest) << "layout " << layout;
  }
}

// Each case changes a fresh copy of the shipped pairs, so one fault at a time is met. The refusal
// has to name the layout and the node, and come before the layout question and before any output.
TEST_F(ChartLayoutTest, BrokenLayoutsAreRefusedBeforeAnythingIsDrawn) {
  const auto shipped = Shipped();
  // Pair k is node k + 1 of layout 1, pair 33 + k node k + 1 of layout 2.
  const struct {
    // A fault between parents and child is reported at the child: v[3] moves node 4 and is
    // reported at node 2, v[33 + 5] moves node 6 and is reported at node 3. The generation-5 case
    // moves nodes 20 and 21 together, so that they still share a column and only the width is at
    // fault.
    const char* what;
    std::function<void(std::vector<std::pair<int, int>>&)> change;
    int layout, node;
  } cases[] = {
      {"a node off the page", [](auto& v) { v[4].second = 70; }, 1, 5},
      {"a father below his child", [](auto& v) { v[3].second = 40; }, 1, 2},
      {"parents in two columns", [](auto& v) { v[33 + 5].first += 3; }, 2, 3},
      {"a generation-5 box past column 124", [](auto& v) { v[33 + 19].first = v[33 + 20].first = 124; }, 2, 20},
      {"two boxes on each other", [](auto& v) { v[32].second = v[0].second; }, 1, 33},
  };
  for (const auto& c : cases) {
    auto numbers = shipped;
    c.change(numbers);
    WriteLayout(numbers);
    // A screen file left by an earlier run would make the check that nothing was drawn fail.
    fs::remove(dir.path() / "$PRTSCRN.RPT");
    const int before = user.Count("ACHTM008");
    user.Answer(kSelect, "1");
    Run("ACHT");
    EXPECT_EQ(user.Count("ACHTM008"), before + 1) << c.what;
    EXPECT_EQ(user.Count("ACHTM003"), 0) << c.what;
    EXPECT_FALSE(fs::exists(dir.path() / "$PRTSCRN.RPT")) << c.what;
    EXPECT_EQ(MsgContext.numbers[1], c.layout) << c.what;
    EXPECT_EQ(MsgContext.numbers[2], c.node) << c.what;
  }
  // Fewer than 66 pairs, and the map reads the section too.
  WriteLayout(std::vector<std::pair<int, int>>(shipped.begin(), shipped.begin() + 60));
  // Of the 60 pairs left, 33 fill layout 1 and 27 fill nodes 1 to 27 of layout 2, so the first
  // node without a position is 28 of layout 2.
  const int before = user.Count("ACHTM008");
  Run("AMAP");
  EXPECT_EQ(user.Count("ACHTM008"), before + 1);
  EXPECT_EQ(MsgContext.numbers[1], 2) << "pair 61 is node 28 of the five-generation form";
  EXPECT_EQ(MsgContext.numbers[2], 28);
  EXPECT_FALSE(fs::exists(dir.path() / "$PRTSCRN.RPT"));
  // A refusal must also release its files; an init channel left open would get in the way of the
  // next run.
  for (int ch = kFirstChannel; ch <= kLastChannel; ++ch) EXPECT_FALSE(ChannelIsOpen(ch)) << ch;
}

}  // namespace
}  // namespace zodada::testing

namespace zodada::testing {
namespace {

// Runs whole charts with scripted answers and reads the result back from the screen file or the
// printer.
class ChartPagesTest : public AncestorChartTest {
 protected:
  // Runs the chart `code` with the blank-or-filled answer and the layout.
  std::string Chart(const std::string& blankOrFilled, const std::string& layout) {
    user.Answer(kSelect, blankOrFilled);
    user.Answer("ACHTM003", layout);
    return Run("ACHT");
  }
  // (chart id, page footing, root name) of every page of a report text.
  static std::vector<std::string> PageList(const std::string& text) {
    // The text is cut at each "<FF>" and a page is listed as, for example, "4-1 p2". A piece that
    // lacks the chart id or the page footing adds nothing, so an empty rest after the last form
    // feed is not counted as a page.
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
      const size_t ff = text.find("<FF>", from);
      const std::string page = text.substr(from, ff == std::string::npos ? std::string::npos : ff - from);
      std::smatch id, foot;
      const std::regex idRe("([0-9]+-[0-9]+) for"), footRe("- ([0-9]+) -");
      if (std::regex_search(page, id, idRe) && std::regex_search(page, foot, footRe))
        out.push_back(id[1].str() + " p" + foot[1].str());
      if (ff == std::string::npos) break;
      // The search goes on behind the four characters of "<FF>"; otherwise it would find the same
      // mark for ever.
      from = ff + 4;
    }
    return out;
  }
};

TEST_F(ChartPagesTest, GoldenBlankForms) {
  ExpectGolden("acht_blank_4gen.txt", Chart("1", "1"));
  EXPECT_EQ(user.Count("ACHTM004"), 0) << "the screen takes one copy without asking";
  EXPECT_TRUE(NoFileOpen());
  ExpectGolden("acht_blank_5gen.txt", Chart("1", "2"));
}

TEST_F(ChartPagesTest, GoldenFilledChartsWithContinuationsAndARepeat) {
  user.Answer("ACHTM006", "A");
  const std::string text = Chart("2", "2");
  ExpectGolden("acht_filled_5gen.txt", text);
  // Continuation charts start at generations 4 and 8. Henry [16] and Jane [17] give 4-1 and 4-2,
  // Ralph [256] and Sarah [257] give 8-1 and 8-2, and the pages follow in that order.
  EXPECT_EQ(PageList(text), (std::vector<std::string>{"0-1 p1", "4-1 p2", "4-2 p3", "8-1 p4", "8-2 p5"}));
  // George [12] repeats [8] of the base's chart; Ada [129] repeats [33], which stands on chart
  // 4-1 (rooted at [16]) as node 33 - (16 - 1) x 2 = 3.
  EXPECT_NE(text.find("(same as 8 on chart 0-1)"), std::string::npos);
  EXPECT_NE(text.find("(same as 3 on chart 4-1)"), std::string::npos);
  EXPECT_TRUE(NoFileOpen());
}

TEST_F(ChartPagesTest, GoldenFourGenerationChartsByPageWithAhnentafelNumbers) {
  SetOption("ACHT", "LKPG", 1);
  SetOption("ACHT", "ALIN", 1);
  user.Answer("ACHTM006", "A");
  const std::string text = Chart("2", "1");
  ExpectGolden("acht_filled_4gen_lkpg_alin.txt", text);
  EXPECT_EQ(text.find("No. 1 on this chart"), std::string::npos) << "ALIN leaves the heading line out";
  EXPECT_NE(text.find("Continued from page 2"), std::string::npos) << "chart 8-1 continues 4-1 on page 2";
  // The spouse, person 21, was born on 1 January 1898 and died on 31 December 1925, which makes
  // 1925 - 1898 = 27 full years.
  EXPECT_NE(text.find("Died: 31 Dec 1925 at age 27"), std::string::npos) << "the spouse's age shows whole";
}

// Page numbers belong to the plan and not to what is printed: with 4-1 and 4-2 left out, 8-1 still
// stands on page 4. The references between charts depend on this.
TEST_F(ChartPagesTest, EveryChartKeepsItsPlannedPage) {
  // Print the first, pass over 4-1, fill 4-2 without printing it, then all the rest.
  for (const char* a : {"Y", "N", "U", "A"}) user.Answer("ACHTM006", a);
  const std::string text = Chart("2", "2");
  EXPECT_EQ(PageList(text), (std::vector<std::string>{"0-1 p1", "8-1 p4", "8-2 p5"}));
  // Five charts take only four questions, since "A" at 8-1 also covers 8-2.
  EXPECT_EQ(user.Count("ACHTM006"), 4);
  // The marks on the base's chart still name the charts passed over.
  EXPECT_NE(text.find(">4-1"), std::string::npos);
  EXPECT_NE(text.find(">4-2"), std::string::npos);
  EXPECT_TRUE(NoFileOpen());
}

TEST_F(ChartPagesTest, OtherAnswersAskAgainAndEscEndsTheRun) {
  // "Q" is no valid answer, so the question for the first chart comes twice. "Y" then prints 0-1,
  // and Esc at the next chart ends the run: three questions, one page.
  for (const char* a : {"Q", "Y", "\x1b"}) user.Answer("ACHTM006", a);
  const std::string text = Chart("2", "2");
  EXPECT_EQ(user.Count("ACHTM006"), 3);
  EXPECT_EQ(PageList(text), (std::vector<std::string>{"0-1 p1"}));
  EXPECT_EQ(user.Count("XXXXM018"), 1) << "the report is ended as cancelled";
  EXPECT_TRUE(NoFileOpen());
}

// Two ways to leave before anything is printed: Esc at the layout question, which comes before the
// output is opened, and 0 copies, where the opened output has to be closed again.
TEST_F(ChartPagesTest, EscAtTheLayoutAndNoCopiesLeaveNoOutputOpen) {
  user.Answer(kSelect, "1");
  user.Answer("ACHTM003", "\x1b");
  Run("ACHT");
  EXPECT_FALSE(fs::exists(dir.path() / "$PRTSCRN.RPT"));
  EXPECT_TRUE(NoFileOpen());

  // The number of copies is not asked for on the screen, so the second half sends the chart to a
  // file.
  OutputDevice.type = kOutputFile;
  OutputDevice.fileName = "CHART.TXT";
  user.Answer("ACHTM004", "0");
  Chart("1", "3");
  EXPECT_EQ(user.Count("ACHTM005"), 0);
  EXPECT_EQ(OutputDevice.openMark, '\0') << "the output opened for the copies is closed again";
  EXPECT_TRUE(NoFileOpen());
}

// ACHTM005 comes once for each copy, so its count tells how many were made. The text must be a
// number from end to end: "1x" gives no copy rather than one, and neither does 40000, which is
// more than an int16_t can hold.
TEST_F(ChartPagesTest, TheNumberOfCopiesIsTheWholeNumberTyped) {
  OutputDevice.type = kOutputFile;
  OutputDevice.fileName = "CHART.TXT";
  for (auto [typed, copies] : {std::pair<const char*, int>{"12", 12}, {"3", 3}, {"1x", 0}, {"40000", 0}}) {
    // Counts run on through the whole test, so each case compares with the count before its own
    // run.
    const int before = user.Count("ACHTM005");
    user.Answer("ACHTM004", typed);
    Chart("1", "1");
    EXPECT_EQ(user.Count("ACHTM005") - before, copies) << typed;
    EXPECT_TRUE(NoFileOpen()) << typed;
  }
}

// On the shipped setups, measured in the real fonts, a chart is one page: in the viewer on the
// screen setup, and one page of the PDF on the charts setup, in both layouts.
TEST_F(ChartPagesTest, OnTheShippedSetupsAChartIsOnePage) {
  fs::copy_file(fs::path(ZODADA_RUN_DIR) / "KDRPRINT.PDF", dir.path() / "KDRPRINT.PDF",
                fs::copy_options::overwrite_existing);
  Config.printerFile = RunState.lastGoodPrinterFile = "KDRPRINT";
  LoadPrinterSetups();
  ASSERT_EQ(StatusFlag, kTrue);
  QtPrinter qtPrinter(QString::fromStdString(dir.path().string()));
  qtPrinter.ChoosePrinter(QString());
  // The Qt printer is local to this test. The fixture's printer is installed again at the end,
  // because the installed pointer must not outlive the object.
  InstallPrinter(&qtPrinter);
  for (const char* layout : {"1", "2"}) {
    SCOPED_TRACE(layout);
    SelectPrinterSetup("SCREEN");
    ASSERT_EQ(StatusFlag, kTrue);
    OutputDevice.type = kOutputScreen;
    OutputDevice.fileName = FixedText(kScreenReportFile, 14);
    user.Answer("XXXXM009", "Y");  // the screen page widens to the chart
    const std::string text = Chart("1", layout);
    size_t pages = 0;
    // Each "<FF>" closes a page, so exactly one means that the chart did not spill onto a second
    // page.
    for (size_t at = 0; (at = text.find("<FF>", at)) != std::string::npos; at += 4) ++pages;
    EXPECT_EQ(pages, 1u) << text;

    SelectPrinterSetup("CHARTS");
    ASSERT_EQ(StatusFlag, kTrue);
    OutputDevice.type = kOutputPrinter;
    OutputDevice.fileName = FixedText("PRINTER", 14);
    user.Answer("ACHTM004", "1");
    // The width questions are counted before the printer run; the same count afterwards shows that
    // the chart fitted without asking to widen it or to split it into strips.
    const int asked = user.Count("XXXXM009") + user.Count("XXXXM007");
    Chart("1", layout);
    EXPECT_EQ(user.Count("XXXXM009") + user.Count("XXXXM007"), asked) << "the chart fits the sheet's width";
    // The document has to be ended before its file is read, as the PDF is not complete until then.
    qtPrinter.EndDocument();
    QFile file(QString::fromStdString(qtPrinter.DocumentFile()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The line end in the search text keeps the page tree's "/Type /Pages" from being counted as a
    // sheet.
    EXPECT_EQ(file.readAll().count("/Type /Page\n"), 1) << "one sheet";
  }
  InstallPrinter(&printer);
}

TEST_F(ChartPagesTest, GoldenAPageInThreeStripsWithOnePageNumber) {
  // 50 characters a line: the chart of 132 columns and the margins take three strips.
  Printer(500, 1300);
  OutputDevice.type = kOutputPrinter;
  user.Answer("XXXXM009", "Y");
  user.Answer("ACHTM004", "1");
  user.Answer("XXXXM007", "Y");
  user.Answer("XXXXM007", "Y");
  Chart("1", "1");
  // Three strips bring the question twice, and both times the answer is yes.
  EXPECT_EQ(user.Count("XXXXM007"), 2);
  ASSERT_EQ(printer.documents().size(), 1u);
  EXPECT_EQ(printer.documents()[0].size(), 3u);
  EXPECT_EQ(PageState.pageNumber, 1) << "every strip carries page 1";
  // The offset that shifts the page from strip to strip has to be back at 0, or the next output
  // would start in the middle of its lines.
  EXPECT_EQ(OutputDevice.formOffset, 0);
  ExpectGolden("acht_blank_strips.txt", DecodeLineDrawing(printer.Transcript()));
}

TEST_F(ChartPagesTest, ReferencesNameTheChartsPagesAndGenerations) {
  FileNames[9] = "KDRREFS.REF ";
  SetOption("ACHT", "AREF", 1);
  OutputDevice.type = kOutputFile;
  OutputDevice.fileName = "CHART.TXT";
  user.Answer("XXXXM061", "Y");
  user.Answer("ACHTM006", "A");
  Chart("2", "2");
  OpenReferenceFile("READQ");
  ASSERT_EQ(StatusFlag, kTrue);
  std::vector<std::string> entries;
  int16_t result = 0;
  ReadReferenceRecord("FIRST", result);
  // Result 9 ends the reading. The guard stops the loop after 1000 records, so a file that never
  // reports its end fails the test instead of hanging it.
  for (int guard = 0; result != 9 && guard < 1000; ++guard) {
    if (result == 2)
      entries.push_back(std::to_string(RefEntryBuffer.person) + "@" + std::to_string(RefEntryBuffer.page) + "." +
                        std::to_string(static_cast<int>(RefEntryBuffer.position)) + " k" +
                        std::to_string(RefEntryBuffer.flags & 0x3FF) + " up" + std::to_string(RefEntryBuffer.up));
    ReadReferenceRecord("NEXT", result);
  }
  CloseAllFiles();
  const auto has = [&](const std::string& e) { return std::find(entries.begin(), entries.end(), e) != entries.end(); };
  EXPECT_TRUE(has("1@1.1 k1 up0")) << "the base on its chart";
  EXPECT_TRUE(has("21@1.1 k3 up0")) << "the base's spouse";
  // The same person is listed once for each place. Henry is [16], so he stands at position 16 of
  // the base's chart and again at position 1 of chart 4-1, which is page 2; both entries are 4
  // generations up.
  EXPECT_TRUE(has("12@1.16 k1 up4")) << "Henry in the outer column of the base's chart";
  EXPECT_TRUE(has("12@2.1 k1 up4")) << "Henry as the root of 4-1";
  EXPECT_TRUE(has("19@4.1 k1 up8")) << "Ralph as the root of 8-1";
  // Tom is [6], so his father is [12]: position 12 of the first chart, 3 generations up, although
  // George already stands there as [8].
  EXPECT_TRUE(has("8@1.12 k1 up3")) << "George again, as Tom's father";
}

TEST_F(ChartPagesTest, LabelsTakeTheirFormByLayoutAndANarrowPageAsks) {
  // "01010" reads "ID" short and "No." long, "01030" "b." and "Born:".
  const struct {
    int16_t layout;
    const char* number;
    const char* birth;
  } forms[] = {{2, "No.", "b."}, {1, "No.", "Born:"}};
  for (const auto& f : forms) {
    BeginReport("ACHT");
    LoadAncestorChartLabels(f.layout);
    EXPECT_EQ(ReportLabels[3], f.number) << "layout " << f.layout;
    EXPECT_EQ(ReportLabels[5], f.birth) << "layout " << f.layout;
    EXPECT_EQ(PageState.textWidth, 132);
  }
  EXPECT_EQ(user.Count("XXXXM009"), 0) << "150 characters hold the chart";

  // 120 characters with margins of 5 and 5: no keeps the page's width, yes the chart's.
  Printer(1200, 1300);
  // The page of 120 characters leaves 110 between its margins, too few for 132. The question names
  // the page's 120 and the needed 132 + 5 + 5 = 142; after "N" textWidth stays 0, which leaves the
  // page's own width in force.
  for (const char* answer : {"N", "Y"}) {
    user.Answer("XXXXM009", answer);
    BeginReport("ACHT");
    LoadAncestorChartLabels(2);
    EXPECT_EQ(MsgContext.numbers[1], 120);
    EXPECT_EQ(MsgContext.numbers[2], 142);
    EXPECT_EQ(PageState.textWidth, std::string(answer) == "Y" ? 132 : 0) << answer;
  }
  EXPECT_EQ(user.Count("XXXXM009"), 2);
  CloseAllFiles();
}

TEST_F(ChartPagesTest, TheRunnerListsBothReports) {
  ProgramId = "ACHT";
  ReportId = "AMAP";
  AncestorChartMain("INIT");
  EXPECT_EQ(RPgm().codes, (std::vector<std::string>{"ACHT", "AMAP"}));
  // Program ids are kept at eight characters, so the seven of "KDRACHT" are followed by a blank.
  EXPECT_EQ(RunState.currentProgramId, "KDRACHT ");
}

TEST_F(ChartPagesTest, AWorkFileNotMadeYetSaysWhereItIsMade) {
  fs::remove(dir.path() / "FAMILYA.WRK");
  for (const char* code : {"ACHT", "AMAP"}) {
    const int before = user.Count("XXXXM131");
    user.Answer(kSelect, "2");
    Run(code);
    EXPECT_EQ(user.Count("XXXXM131"), before + 1) << code;
    // XXXXM131 has to come in place of XXXXM030, not along with it.
    EXPECT_EQ(user.Count("XXXXM030"), 0) << code;
    EXPECT_FALSE(fs::exists(dir.path() / "$PRTSCRN.RPT")) << code;
    EXPECT_TRUE(NoFileOpen()) << code;
  }
  // An answer that no question took up would otherwise stay queued after the test.
  user.DropAnswers();
}

// A damaged work file ends the filled chart and the map with the read error, which names the
// work file, and the family closed, without saying the report was stopped with Esc: a link that
// leads nowhere, a generation the file cannot hold, or an Ahnentafel number that is no whole
// number of at least 1.
TEST_F(ChartPagesTest, ADamagedWorkFileEndsTheRunWithAMessage) {
  // The undamaged file is read first to find out where to strike. The record after the base is
  // that of the father, Ahnentafel number 2, and `position` then holds its offset in the file.
  OpenFamilyFiles("READ");
  OpenRelationshipWorkFile("READ", 1);
  ASSERT_EQ(StatusFlag, kTrue);
  int16_t result = 0;
  int32_t position = 0;
  ReadRelationshipWorkRecord("BASE", result, position);
  ReadRelationshipWorkRecord("WRKREC", result, position);
  ASSERT_EQ(WorkAncestorRec.ahnentafel, 2);
  CloseAllFiles();
  // CloseAllFiles closes the channels, and the mark for open family files is cleared by hand here,
  // so the check for 0 after each run starts from a known state.
  RunState.familyFilesOpen = 0;
  const std::string clean = dir.Read("FAMILYA.WRK");
  const int16_t highest = DecodeRelWorkHeader(clean).highestGeneration;
  // Generation 1, the base's parents, is the next of generation 0.
  const size_t parents = static_cast<size_t>(
      DecodeGenerationRecord(std::string_view(clean).substr(kBaseGenerationOffset, kGenerationRecordSize)).next);
  struct Case { const char* name; std::function<void(std::string&)> damage; };
  const Case cases[] = {
      {"the child offset of the base's father leads nowhere",
       [&](std::string& bytes) {
         AncestorRecord father = DecodeAncestorRecord(bytes.substr(static_cast<size_t>(position), kAncestorRecordSize));
         father.child = 999999;
         bytes.replace(static_cast<size_t>(position), kAncestorRecordSize, EncodeAncestorRecord(father));
       }},
      {"the parents' generation -32768", [&](std::string& bytes) { bytes.replace(parents + 4, 2, Int16Bytes(INT16_MIN)); }},
      {"the parents' generation above the highest",
       [&](std::string& bytes) { bytes.replace(parents + 4, 2, Int16Bytes(static_cast<int16_t>(highest + 1))); }},
  };
  // Makes a damage function that rewrites the Ahnentafel number of the record at `offset`. The
  // inner lambda copies its values, since it is called long after this function has returned.
  auto ahnentafel = [](size_t offset, double number) {
    return [offset, number](std::string& bytes) {
      AncestorRecord r = DecodeAncestorRecord(bytes.substr(offset, kAncestorRecordSize));
      r.ahnentafel = number;
      bytes.replace(offset, kAncestorRecordSize, EncodeAncestorRecord(r));
    };
  };
  const size_t father = static_cast<size_t>(position);
  const Case numbers[] = {
      {"the base's Ahnentafel number NaN", ahnentafel(kBaseRecordOffset, std::nan(""))},
      {"the base's Ahnentafel number infinite", ahnentafel(kBaseRecordOffset, HUGE_VAL)},
      {"the father's Ahnentafel number NaN", ahnentafel(father, std::nan(""))},
      {"the father's Ahnentafel number infinite", ahnentafel(father, -HUGE_VAL)},
      {"the father's Ahnentafel number negative", ahnentafel(father, -4)},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.insert(all.end(), std::begin(numbers), std::end(numbers));
  const std::string work = RelationshipWorkFilePath(1);
  for (const Case& c : all) {
    // Each case starts again from the undamaged bytes, so the damage of one never adds to that of
    // the next.
    std::string bytes = clean;
    c.damage(bytes);
    dir.Write("FAMILYA.WRK", bytes);
    for (const char* code : {"ACHT", "AMAP"}) {
      SCOPED_TRACE(std::string(c.name) + " " + code);
      const int before = user.Count("XXXXM031");
      // The message list keeps growing, so only those from this index on belong to the run being
      // checked.
      const size_t shown = user.ids().size();
      user.Answer(kSelect, "2");
      user.Answer("ACHTM003", "1");
      Run(code);
      EXPECT_EQ(user.Count("XXXXM031"), before + 1);
      for (size_t i = shown; i < user.ids().size(); ++i) {
        if (user.ids()[i] == "XXXXM031") {
          EXPECT_NE(user.texts()[i].find(work), std::string::npos) << user.texts()[i];
        }
        EXPECT_NE(user.ids()[i], "XXXXM018");  // "stopped with Esc"
      }
      // No chart may be offered for printing from a damaged file, so the run has to end before the
      // first chart question.
      EXPECT_EQ(user.Count("ACHTM006"), 0);
      EXPECT_TRUE(NoFileOpen());
      EXPECT_EQ(RunState.familyFilesOpen, 0);
    }
  }
}

}  // namespace
}  // namespace zodada::testing

namespace zodada::testing {
namespace {

// The blank and filled four-generation charts on every page of the printer page table: each
// run keeps its headings and every word, or says that the page cannot hold the chart.
TEST_F(ChartPagesTest, EveryPageKeepsOrTells) {
  for (const char* blankOrFilled : {"1", "2"}) {
    SCOPED_TRACE(blankOrFilled);
    ExpectEveryPageKeepsOrTells(
        [&] {
          // The answer is given anew inside the lambda because the helper runs the chart once for
          // each page of the table, and an answer serves one question only.
          user.Answer("ACHTM006", "A");
          return Chart(blankOrFilled, "1");
        },
        {"XXXXM009"});
  }
}

}  // namespace
}  // namespace zodada::testing
