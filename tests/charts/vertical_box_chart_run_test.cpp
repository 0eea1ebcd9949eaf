// Whole runs of the vertical box charts through their entry: golden pages of the chart
// variants, the strips, the continuous form, the reference file, Esc at each point, and the
// menu items that open the runner.
#include <gtest/gtest.h>

#include <algorithm>

#include "charts/vertical_box_chart_fixture.h"
#include "common/channels.h"
#include "core/message_context.h"
#include "core/run_state.h"
#include "entry/main_menu.h"
#include "reporting/reference_file.h"
#include "reporting/report_runner.h"

namespace zodada::testing {
namespace {

class VerticalBoxChartRun : public VerticalBoxChartTest {
 protected:
  // The family of the golden pages:
  //   1 John Baker (12 Jun 1870 Leeds - 20 Mar 1940 York) x 2 Mary Carter (1 Jan 1872 Hull -
  //     15 Jan 1940), married 1 Jun 1895 in Leeds
  //   +- 3 Ann Baker (4 Mar 1900 Leeds - 15 Nov 1980 York) x 5 Paul Dean (1898-1925), married
  //   |    1 Jun 1920 in York, and x 7 Carl Evans (1895-1950), married 1927, ended 1935
  //   |   +- 6 Lily Dean (1921, of Paul)
  //   +- 4 Ruth Baker (1905-1907)
  void MakeFamily() {
    john = Add("John", "Baker", "M", 1870, 612, 1940, 320);
    mary = Add("Mary", "Carter", "F", 1872, 101, 1940, 115);
    ann = Add("Ann", "Baker", "F", 1900, 304, 1980, 1115);
    ruth = Add("Ruth", "Baker", "F", 1905, 0, 1907, 0);
    paul = Add("Paul", "Dean", "M", 1898, 0, 1925, 0);
    lily = Add("Lily", "Dean", "F", 1921, 0, 0, 0);
    carl = Add("Carl", "Evans", "M", 1895, 0, 1950, 0);
    BirthPlace(john, "Leeds", "York");
    BirthPlace(mary, "Hull");
    BirthPlace(ann, "Leeds", "York");
    Parents(ann, john, mary);
    Parents(ruth, john, mary);
    Parents(lily, paul, ann);
    Marry(john, mary, 1895, 601, "Leeds");
    Marry(paul, ann, 1920, 601, "York");
    Marry(carl, ann, 1927, 0, "", 1935);
    Done();
  }

  // A line of descent six generations deep, each with two children, for the strips.
  int16_t MakeDeepFamily() {
    const int16_t root = Add("Root", "Deep", "M", 1700);
    int16_t parent = root;
    for (int g = 1; g <= 5; ++g) {
      const int16_t first = Add(("Heir" + std::to_string(g)).c_str(), "Deep", "M", static_cast<int16_t>(1700 + 25 * g));
      const int16_t second = Add(("Kin" + std::to_string(g)).c_str(), "Deep", "F", static_cast<int16_t>(1702 + 25 * g));
      Parents(first, parent, 0);
      Parents(second, parent, 0);
      parent = first;
    }
    Done();
    return root;
  }


  std::string FileText(const std::string& name) const {
    std::string bytes = dir.Read(name), out;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
        out += '\n';
        ++i;
      } else if (bytes[i] == '\f') {
        out += "<FF>";
      } else {
        out += bytes[i];
      }
    }
    return DecodeLineDrawing(out);
  }

  int16_t john = 0, mary = 0, ann = 0, ruth = 0, paul = 0, lily = 0, carl = 0;
};

TEST_F(VerticalBoxChartRun, GoldenDescendantChartWithDatesPlacesAndMarriages) {
  MakeFamily();
  SetOption("DVBX", "MARY", 4);
  ExpectGolden("dvbx_dates_places_marriages.txt", Chart("DVBX", john));
  EXPECT_TRUE(NoFileOpen());
  EXPECT_EQ(viewerOpened, 1);
}

TEST_F(VerticalBoxChartRun, GoldenAncestorChartWithDatesPlacesAndMarriages) {
  MakeFamily();
  SetOption("AVBX", "ALIN", 1);
  ExpectGolden("avbx_dates_places_marriages.txt", Chart("AVBX", lily));
}

// The layouts the options choose, each on the golden family.
TEST_F(VerticalBoxChartRun, GoldenChartVariants) {
  MakeFamily();
  struct Case {
    const char* golden;
    std::vector<std::pair<const char*, int16_t>> options;
    const char* kind;
    int cut;  // "VBOXM005": lines longer than the box
  } cases[] = {
      {"dvbx_nest.txt", {{"NEST", 1}, {"MARY", 2}, {"PRID", 1}}, "2", 0},
      {"dvbx_no_frames.txt", {{"NBOX", 2}}, "2", 0},
      {"dvbx_combine_1.txt", {{"CMBD", 1}, {"SPLT", 1}}, "2", 0},
      {"dvbx_combine_2.txt", {{"CMBD", 2}}, "2", 1},
      {"dvbx_combine_4.txt", {{"CMBD", 4}, {"DWTH", 30}}, "2", 0},
      {"dvbx_numbers_only.txt", {{"PRID", 1}}, "1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    for (const auto& [keyword, value] : c.options) SetOption("DVBX", keyword, value);
    const int cut = user.Count("VBOXM005");
    ExpectGolden(c.golden, Chart("DVBX", john, c.kind));
    EXPECT_EQ(user.Count("VBOXM005") - cut, c.cut);
    EXPECT_TRUE(NoFileOpen());
    // Back to the shipped options for the next case.
    SetOption("DVBX", "NEST", 2);
    SetOption("DVBX", "MARY", 1);
    SetOption("DVBX", "PRID", 2);
    SetOption("DVBX", "NBOX", 1);
    SetOption("DVBX", "CMBD", 1);
    SetOption("DVBX", "SPLT", 2);
    SetOption("DVBX", "DWTH", 15);
  }
}

// The numbers-only chart's box takes the digits of the largest Ahnentafel number: 2 to the
// power of 40 has 13; a last generation past what a box can hold gives the widest box.
TEST_F(VerticalBoxChartRun, NumbersOnlyBoxWidthFromAhnentafelNumbers) {
  MakeFamily();
  SetOption("AVBX", "ALIN", 1);
  struct Case {
    int16_t last;
    size_t width;
  } cases[] = {{3, 2}, {40, 13}, {300, 55}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    SetOption("AVBX", "MXAL", c.last);
    std::string frame = "┌";
    for (size_t i = 0; i < c.width; ++i) frame += "─";
    frame += "┐";
    const std::string text = Chart("AVBX", lily, "1");
    EXPECT_NE(text.find(frame), std::string::npos) << text.substr(0, 2000);
    EXPECT_TRUE(NoFileOpen());
  }
}

// A pedigree collapse: the base's parents are half-siblings through their father.
TEST_F(VerticalBoxChartRun, GoldenRepeatedPerson) {
  const int16_t base = Add("Base", "Child", "M", 1900), father = Add("Fred", "Child", "M", 1875);
  const int16_t mother = Add("Mia", "Child", "F", 1877), grand = Add("Gus", "Child", "M", 1850);
  const int16_t gm1 = Add("Gwen", "Alt", "F", 1852), gm2 = Add("Hild", "Bow", "F", 1855);
  Parents(base, father, mother);
  Parents(father, grand, gm1);
  Parents(mother, grand, gm2);
  Marry(grand, gm1, 1874);
  Done();
  SetOption("AVBX", "MXAL", 2);
  ExpectGolden("avbx_repeated_person.txt", Chart("AVBX", base));
}

// Six levels do not fit 80 columns: the ruler and line numbers, then "VBOXM004" and the
// second strip from column 80, without numbers and with empty headings.
TEST_F(VerticalBoxChartRun, GoldenTwoStripsWithRulerAndLineNumbers) {
  const int16_t root = MakeDeepFamily();
  SetOption("DVBX", "MXDL", 5);
  SetOption("DVBX", "LREF", 1);
  user.Answer("VBOXM004", "Y");
  user.Answer("VBOXM004", "N");
  ExpectGolden("dvbx_two_strips.txt", Chart("DVBX", root));
  EXPECT_EQ(user.Count("VBOXM004"), 1);
  EXPECT_EQ(MsgContext.numbers[1], 80);
}

// A chart longer than a page: the headings of the next page stand at the margin of the first,
// its chart lines keep their columns, and no box is split across the page break.
TEST_F(VerticalBoxChartRun, TheNextPageKeepsTheMarginAndTheBoxesWhole) {
  const int16_t root = Add("Root", "Tall", "M", 1700);
  for (int i = 1; i <= 14; ++i) Parents(Add(("Child" + std::to_string(i)).c_str(), "Tall", "M", 1720), root, 0);
  Done();
  const std::string text = Chart("DVBX", root);
  auto lineWith = [&](const std::string& what) {
    const size_t at = text.find(what);
    if (at == std::string::npos) return std::string();
    const size_t start = text.rfind('\n', at) + 1;
    return text.substr(start, text.find('\n', at) - start);
  };
  const std::string first = lineWith("Page 1"), second = lineWith("Page 2");
  ASSERT_FALSE(second.empty()) << text;
  EXPECT_EQ(second.find_first_not_of(' '), first.find_first_not_of(' ')) << first << "\n" << second;
  EXPECT_EQ(second.size(), first.size());
  const std::string child13 = lineWith("13.Child13"), child14 = lineWith("14.Child14");
  EXPECT_EQ(child14.find("14.Child14"), child13.find("13.Child13")) << child13 << "\n" << child14;
  // Each page holds as many box tops (their right corner) as box bottoms.
  auto count = [](const std::string& sheet, const std::string& what) {
    size_t n = 0;
    for (size_t at = sheet.find(what); at != std::string::npos; at = sheet.find(what, at + 1)) ++n;
    return n;
  };
  size_t from = 0;
  for (int page = 1; from < text.size(); ++page) {
    const size_t end = std::min(text.find("<FF>", from), text.size());
    const std::string sheet = text.substr(from, end - from);
    EXPECT_EQ(count(sheet, "┐"), count(sheet, "┘")) << "page " << page << "\n" << sheet;
    from = end + 4;
  }
  EXPECT_NE(text.find("Page 2"), std::string::npos);
}

TEST_F(VerticalBoxChartRun, GoldenContinuousForm) {
  const int16_t root = MakeDeepFamily();
  SetOption("DVBX", "MXDL", 5);
  OutputDevice.type = kOutputFile;
  OutputDevice.fileName = "CHART.TXT";
  user.Answer("XXXXM070", "2");
  Chart("DVBX", root);
  const std::string text = FileText("CHART.TXT");
  ExpectGolden("dvbx_continuous.txt", text);
  EXPECT_EQ(user.Count("VBOXM004"), 0);
  EXPECT_EQ(text.find("<FF>"), std::string::npos);
  EXPECT_TRUE(NoFileOpen());
}

// With a first-column offset the first strip starts there, and the page layer leaves no
// further columns out: level 1 stands whole at the strip's first column.
TEST_F(VerticalBoxChartRun, FirstColumnOffsetAppliedOnce) {
  MakeFamily();
  SetOption("DVBX", "FOFS", 20);
  const std::string text = Chart("DVBX", john);
  EXPECT_NE(text.find("\n     ┬─┤1.Ann Baker    ├───┤1.Lily Dean    │"), std::string::npos) << text;
  EXPECT_EQ(text.find("John Baker"), std::string::npos) << "no level 0 and empty headings";
}

// With long place names a marriage's places stand in a chain of long place records: both the
// marriage place and the end place show ("DATE" 4 shows the end of each marriage).
TEST_F(VerticalBoxChartRun, LongPlaceNamesShowMarriageAndEndPlace) {
  CloseFamilyFiles();
  for (const char* name : {"FAMILY.NAM", "FAMILY.ADR", "FAMILY.MSC"}) std::filesystem::remove(dir.path() / name);
  user.AnswerNext("Y");  // long place names
  user.AnswerNext("1");
  OpenFamilyFiles("INIT");
  ASSERT_EQ(StatusFlag, kTrue);
  CloseFamilyFiles();
  OpenFamilyFiles("WRITE");
  const int16_t husband = Add("Hal", "Webb", "M", 1900), wife = Add("Wyn", "Webb", "F", 1902);
  Marry(husband, wife, 1927, 0, "Wells", 1935, "Bath");
  Done();
  SetOption("DVBX", "DATE", 4);
  const std::string text = Chart("DVBX", husband);
  for (const char* line : {"│  on 1927      │", "│  in Wells     │", "│  end 1935     │", "│  in Bath      │"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// With the reference file on, each box and spouse entry of the first strip gets one entry,
// its text page-line:level; a cancelled run leaves the file without a report.
TEST_F(VerticalBoxChartRun, ReferenceEntriesOfTheFirstStrip) {
  MakeFamily();
  FileNames[9] = FixedText("KDRREFS.REF", 12);
  RunState.startSwitch = 1;
  SetOption("DVBX", "AREF", 1);
  SetOption("DVBX", "MARY", 4);
  OutputDevice.type = kOutputFile;
  OutputDevice.fileName = "CHART.TXT";
  user.Answer("XXXXM061", "Y");
  user.Answer("XXXXM070", "1");
  Chart("DVBX", john);
  ASSERT_TRUE(NoFileOpen());
  OpenReferenceFile("READQ");
  ASSERT_EQ(StatusFlag, kTrue);
  std::vector<std::string> entries;
  int16_t result = 0;
  ReadReferenceRecord("FIRST", result);
  EXPECT_EQ(RefReport.code, "DVBX");
  for (int guard = 0; result != 9 && guard < 100; ++guard) {
    if (result == 2)
      entries.push_back(std::to_string(RefEntryBuffer.person) + "/" + std::to_string(RefEntryBuffer.flags & 0x3ff) +
                        " " + RefText + " d" + std::to_string(RefEntryBuffer.down));
    ReadReferenceRecord("NEXT", result);
  }
  CloseAllFiles();
  std::sort(entries.begin(), entries.end());
  // John with Mary as spouse, Ann with Paul and Carl, Lily, Ruth.
  // Chart lines: John's name 2, Mary on his spouse line 8; Ann's name 2, Carl 8, Paul 13; Ruth's
  // name 20; Lily's name 2.
  const std::vector<std::string> expected = {"1/1 1-2:0 d0", "2/3 1-8:0 d0", "3/1 1-2:1 d1", "4/1 1-20:1 d1",
                                             "5/3 1-13:1 d1", "6/1 1-2:2 d2", "7/3 1-8:1 d1"};
  EXPECT_EQ(entries, expected);
}

// Esc at "XXXXM070", after the ruler and in the middle of the chart: the report ends as
// cancelled, every file is closed and no reference report is committed.
TEST_F(VerticalBoxChartRun, EscEndsTheReportCancelled) {
  MakeFamily();
  FileNames[9] = FixedText("KDRREFS.REF", 12);
  RunState.startSwitch = 1;
  SetOption("DVBX", "AREF", 1);
  OutputDevice.type = kOutputFile;
  OutputDevice.fileName = "CHART.TXT";
  struct Case {
    const char* what;
    bool escAt070;
    int polls;  // the Esc poll answers Esc at its nth call
  } cases[] = {{"at XXXXM070", true, 0}, {"after the ruler", false, 1}, {"mid-chart", false, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int cancelled = user.Count("XXXXM018");
    user.Answer("XXXXM061", "Y");
    user.Answer("XXXXM070", c.escAt070 ? "\x1b" : "1");
    user.EscAfterPolls(c.polls);
    user.Answer("XXXXM002", "Y");  // the reference file left by the case before
    Chart("DVBX", john);
    EXPECT_EQ(user.Count("XXXXM018"), cancelled + 1) << "the cancel message";
    EXPECT_TRUE(NoFileOpen());
    const RefFileHeader h = RefFileHeader::FromBytes(dir.Read("KDRREFS.REF"));
    EXPECT_EQ(h.reportCount, 0);
    user.EscAfterPolls(0);
  }
}

TEST_F(VerticalBoxChartRun, PromptLeftWithEscPrintsNothing) {
  MakeFamily();
  ChartBaseId = john;
  ReportId = "DVBX";
  user.AnswerModal(ModalResult{});  // Esc
  VerticalBoxChartMain("PRINT");
  EXPECT_EQ(user.Count("VBOXM002"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "$PRTSCRN.RPT"));
  EXPECT_EQ(ChartBaseId, john);
}

// A base number that names nobody is told as soon as it is typed, and the prompt asks again,
// before the chart question; Esc to the new prompt prints nothing.
TEST_F(VerticalBoxChartRun, ABasePersonNotInTheFamilyIsToldAtThePromptAndAskedAgain) {
  MakeFamily();
  auto typed = [&](int16_t number) {
    ModalResult r;
    r.status = kTrue;
    r.key = kKeyEnter;
    r.values = {std::to_string(number)};
    user.AnswerModal(r);
  };
  ReportId = "DVBX";
  RelationshipKind = 2;
  for (int16_t nobody : {int16_t{9999}, int16_t{-3}}) {
    SCOPED_TRACE(nobody);
    const size_t from = user.ids().size();
    typed(nobody);
    typed(ann);
    user.Answer("VBOXM002", "2");
    VerticalBoxChartMain("PRINT");
    const std::vector<std::string> ids(user.ids().begin() + static_cast<long>(from), user.ids().end());
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids[0], "VBOXM003");
    EXPECT_EQ(ids[1], "VBOXM002");
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "XXXXM018"), 0);
    EXPECT_EQ(ChartBaseId, ann);
    EXPECT_NE(DecodeLineDrawing(ReportFileText()).find("Lily Dean"), std::string::npos);
  }

  const int before = user.Count("VBOXM002");
  typed(9999);
  user.AnswerModal(ModalResult{});  // Esc
  VerticalBoxChartMain("PRINT");
  EXPECT_EQ(user.Count("VBOXM002"), before);
  EXPECT_EQ(ChartBaseId, ann);
}

// A run that fails (here the name file is gone after the prompt took the base) ends with the
// failure's own message, never with the one that says it was stopped with Esc.
TEST_F(VerticalBoxChartRun, AFailedRunDoesNotSayItWasStoppedWithEsc) {
  MakeFamily();
  std::filesystem::rename(dir.path() / "FAMILY.NAM", dir.path() / "GONE.NAM");
  Chart("DVBX", ann);
  EXPECT_EQ(user.Count("XXXXM030"), 1);
  EXPECT_EQ(user.Count("XXXXM018"), 0);
  EXPECT_TRUE(NoFileOpen());
}

// The direction follows RelationshipKind, not the report code; the base number is kept.
TEST_F(VerticalBoxChartRun, DirectionFollowsRelationshipKind) {
  MakeFamily();
  ReportId = "DVBX";
  RelationshipKind = 1;
  user.Answer("VBOXM002", "2");
  ModalResult r;
  r.status = kTrue;
  r.key = kKeyEnter;
  r.values = {std::to_string(lily)};
  user.AnswerModal(r);
  VerticalBoxChartMain("PRINT");
  EXPECT_EQ(ChartDirection, kAncestorChart);
  EXPECT_EQ(ChartBaseId, lily);
  const std::string text = DecodeLineDrawing(ReportFileText());
  EXPECT_NE(text.find("Paul Dean"), std::string::npos) << text;
  EXPECT_NE(text.find("John Baker"), std::string::npos) << text;
}

class NoWindows : public MainMenuHost {
 public:
  void RunMenuAction(const MenuItem&) override {}
};

// Both menu items open the runner with their one code; Print asks the base person and the
// chart reaches the viewer.
TEST_F(VerticalBoxChartRun, MenuItemsOpenTheRunnerAndPrint) {
  MakeFamily();
  NoWindows host;
  int items = 0;
  for (const MenuItem& item : MainMenuItems()) {
    if (!item.programId || std::string(item.programId) != "VBOX") continue;
    if (ReportRunnerLoaded()) RPgm().UnloadRunner();
    DispatchMenuItem(item, host);
    ASSERT_TRUE(ReportRunnerLoaded()) << item.reportId;
    EXPECT_EQ(RPgm().codes, std::vector<std::string>{item.reportId});
    RPgm().PRTDestClick(kDestScreen);
    ModalResult r;
    r.status = kTrue;
    r.key = kKeyEnter;
    r.values = {std::to_string(ann)};
    user.AnswerModal(r);
    user.Answer("VBOXM002", "2");
    const int before = viewerOpened;
    RPgm().PrintClick();
    EXPECT_EQ(viewerOpened, before + 1) << item.reportId;
    EXPECT_TRUE(NoFileOpen());
    ++items;
  }
  EXPECT_EQ(items, 2);
  EXPECT_EQ(user.Count("XXXXM099"), 0);
}

}  // namespace
}  // namespace zodada::testing

namespace zodada::testing {
namespace {

// The descendant and ancestor vertical box charts on every page of the printer page table.
TEST_F(VerticalBoxChartRun, EveryPageKeepsOrTells) {
  MakeFamily();
  ExpectEveryPageKeepsOrTells([&] { return Chart("DVBX", john); }, {"XXXXM009", "VBOXM005"});
  ExpectEveryPageKeepsOrTells([&] { return Chart("AVBX", lily); }, {"XXXXM009", "VBOXM005"});
}

}  // namespace
}  // namespace zodada::testing
