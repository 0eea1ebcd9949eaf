// The report index program: the table of contents and the name index over reference files of a
// small family, the name index's column layout, and damaged reference files.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <utility>
#include <set>
#include <sstream>

#include "common/channels.h"
#include "core/family_file.h"
#include "core/message_context.h"
#include "core/program_entry.h"
#include "core/run_state.h"
#include "reporting/reference_file.h"
#include "reporting/report_columns.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_runner.h"
#include "platform/qt_grid.h"
#include "reports/report_index.h"
#include "reports/report_index_form.h"
#include "selection/relationship_work_builder.h"
#include "core/relationship_work_file.h"
#include "selection/index_build.h"
#include "core/index_file.h"
#include "core/index_keys.h"
#include "selection/list_program.h"
#include "core/selection.h"
#include "list_fixture.h"

namespace zodada {
namespace {

using testing::ListProgramTest;
using testing::InstallPrinterSetups;
using testing::PrinterSetupOf;

// One reference of a test file: the person, the page, the line, the kind and a recorded text.
struct TestRef {
  // The defaults for kind and text let a test write a plain reference as {john, 1, 5}: person,
  // page and line, with kind 1 and no text.
  TestRef(int16_t person, int16_t page, double line, int16_t kind = 1, std::string text = {})
      : person(person), page(page), line(line), kind(kind), text(std::move(text)) {}
  int16_t person;
  int16_t page;
  double line;
  int16_t kind;
  std::string text;
};

// One report record for WriteReferences with its references in file order. Counts, offsets and
// chains are left out here because WriteReferences works them out.
struct TestReport {
  TestReport(std::string code, std::string title, int16_t firstPage, int16_t lastPage, std::vector<TestRef> refs,
             std::string text = {})
      : code(std::move(code)), title(std::move(title)), firstPage(firstPage), lastPage(lastPage),
        refs(std::move(refs)), text(std::move(text)) {}
  std::string code;
  std::string title;
  // The header's highest page comes from lastPage, not from the references. The references may
  // name pages outside this range, and some tests use that.
  int16_t firstPage, lastPage;
  std::vector<TestRef> refs;
  std::string text;  // the report record's own text
};

// Four persons, an index file and a file name for the references, set up for the report index
// program. A test first calls WriteReferences, queues the answers the program will ask for, then
// calls Print and checks the text or the message ids.
class ReportIndexTest : public ListProgramTest {
 protected:
  void SetUp() override {
    ListProgramTest::SetUp();
    john = AddPerson("ADAMS", "John", "M", 1850, 301, 1920, 1015);
    mary = AddPerson("BROWN", "Mary", "F", 1850, 712, 9999, 0);
    anna = AddPerson("ADAMS", "Anna", "F", 1900, 0, 0, 0, john, mary);
    nobody = AddPerson("CLARK", "Nobody", "M", 0, 0, 0, 0);
    CloseFamilyFiles();
    FileNames[9] = FixedText("KDRREFS.REF", 12);
    // Surname and given name set the order here: ADAMS Anna, ADAMS John, BROWN Mary, CLARK Nobody.
    // The name index follows the file's order, so it has to match the names above.
    WriteIndex({anna, john, mary, nobody, 0});  // a trailing 0 entry
    PageWidth(80);
  }

  // Ten units of page width make one character, so 80 characters are a width of 800. With both
  // side margins at 0 the whole width is left for text, and column numbers in the tests count from
  // the paper's edge.
  void PageWidth(int characters) {
    PrinterSetup s = PrinterSetupOf("SCREEN", "To the screen", "SCRN:");
    s.pageWidth = static_cast<int16_t>(characters * 10);
    s.insideMargin = s.outsideMargin = 0;
    InstallPrinterSetups({s}, 1);
  }

  // Writes FAMILY.NDX with the person numbers in the given order. The family files must be open
  // while it is created, because the index carries the stamp of the family file it belongs to.
  void WriteIndex(const std::vector<int16_t>& order) {
    FileNames[4] = FixedText("FAMILY.NDX", 12);
    IndexFieldDescs.fill(0);
    IndexFieldCount = 1;
    IndexFieldDescs[1] = 1 * 256 + 0;
    IndexFieldDescs[2] = kPersonNumberField;
    IndexFieldCount = 2;
    // Entry 0 is a filler; the persons start at entry 1.
    IndexOrder.assign(1, 0);
    IndexOrder.insert(IndexOrder.end(), order.begin(), order.end());
    OpenFamilyFiles("READ");
    OpenIndexFile("CREATE");
    CloseFamilyFiles();
    // The order is dropped from memory, so a program that needs it has to read it back from the
    // index file.
    IndexOrder.clear();
  }

  // Writes the reference file: the reports in order, each person's entries chained through them.
  std::string WriteReferences(const std::vector<TestReport>& reports) {
    // Opened only to load the name file's header, whose stamp goes into the reference file so that
    // the two belong together.
    OpenFamilyFiles("READ");
    const FamilyStamp stamp = NameHeaderBuffer.stamp;
    CloseFamilyFiles();
    RefFileHeader h;
    h.state = 0;
    h.stamp = {stamp.year, stamp.monthDay, stamp.time};
    // Room for the header is reserved first because its counts and end offset are known only after
    // the last entry. All offsets below therefore count from the start of the file.
    std::string bytes(kRefHeaderSize, '\0');
    // For each person, the offset of the latest entry written so far. It lives outside the report
    // loop, so a chain runs on from one report into the next.
    std::map<int16_t, size_t> last;
    std::set<int16_t> persons;
    for (const TestReport& r : reports) {
      ReportRefRecord rec;
      // The 128 bit says that a text follows the record: "A note" gives 129, an empty text gives
      // 1.
      rec.number = static_cast<uint8_t>(1 + (r.text.empty() ? 0 : 128));
      rec.code = FixedText(r.code, 4);
      rec.title = FixedText(r.title, 72);
      rec.year = 2026;
      rec.monthDay = 1226;
      rec.time = 1030;
      rec.firstPage = r.firstPage;
      rec.lastPage = r.lastPage;
      rec.references = static_cast<int32_t>(r.refs.size());
      // The record is written now to hold its place and written again at this offset once its
      // person count and entry end are known.
      const size_t at = bytes.size();
      bytes += rec.ToBytes();
      // A text is stored as one length byte and its characters, so "A note" takes seven bytes. The
      // length must fit that byte, at most 255.
      if (!r.text.empty()) bytes += std::string(1, static_cast<char>(r.text.size())) + r.text;
      std::set<int16_t> own;
      for (const TestRef& ref : r.refs) {
        RefEntry e;
        e.person = ref.person;
        e.page = ref.page;
        e.position = ref.line;
        e.flags = static_cast<int16_t>(ref.kind | (ref.text.empty() ? 0 : kRefEntryHasText));
        const size_t offset = bytes.size();
        bytes += e.ToBytes();
        if (!ref.text.empty()) bytes += std::string(1, static_cast<char>(ref.text.size())) + ref.text;
        // The person's previous entry is already in the buffer, so it is read back, pointed at the
        // new one and put back in the same size, which leaves later offsets valid. A person's
        // first entry has nothing to link, and the last one keeps its default next value.
        if (last.count(ref.person)) {
          RefEntry prev = RefEntry::FromBytes(bytes.substr(last[ref.person], kRefEntrySize));
          prev.next = static_cast<int32_t>(offset);
          bytes.replace(last[ref.person], kRefEntrySize, prev.ToBytes());
        }
        last[ref.person] = offset;
        // Sets count a person once however often he is named. The third report of ThreeReports has
        // three references but two persons, since Anna is in it twice; the whole file has seven
        // references and three persons.
        own.insert(ref.person);
        persons.insert(ref.person);
        ++h.references;
      }
      rec.persons = static_cast<int16_t>(own.size());
      // The first byte after this report's entries and their texts, which is also where the next
      // report record begins.
      rec.entryEnd = static_cast<int32_t>(bytes.size());
      bytes.replace(at, kRefReportSize, rec.ToBytes());
      // The printed index continues from this page: a highest last page of 41 puts the index on
      // page 42.
      h.highestPage = std::max(h.highestPage, r.lastPage);
      ++h.reportCount;
    }
    h.persons = static_cast<int16_t>(persons.size());
    h.endOffset = static_cast<int32_t>(bytes.size());
    bytes.replace(0, kRefHeaderSize, h.ToBytes());
    dir.Write("KDRREFS.REF", bytes);
    // The bytes are returned as well as written, so that a test can damage a copy and write it
    // over the good file.
    return bytes;
  }

  // The three reports of the contents example; the last ends on page 41.
  std::vector<TestReport> ThreeReports() {
    // The titles are 30, 60 and 72 characters long, and the last fills the title field. The small
    // letter at the end of the longer two shows whether the end of a title was cut. John is in all
    // three reports, so his chain crosses every report record, including the one followed by a
    // text.
    return {
        {"ARPT", std::string(30, 'A'), 1, 11, {{john, 1, 5}, {anna, 2, 3}}},
        {"GRPR", std::string(59, 'B') + "b", 12, 39, {{john, 12, 33}, {mary, 20, 1, 3}}, "A note"},
        {"REGR", std::string(71, 'C') + "c", 40, 41, {{john, 40, 5}, {anna, 41, 3, 4, "A12"}, {anna, 41, 0, 4, "A12"}}},
    };
  }

  // Runs the program for one report code, TOCR for the contents or NDXR for the name index, and
  // returns the screen file's text, or an empty string when there is no such file. The definitions
  // are loaded before the options are set, because SetOption changes the loaded copy.
  std::string Print(const std::string& code) {
    ReportId = code;
    ProgramId = "RPIX";
    EnterProgram("KDRRPIX");
    LoadReportDefinitions(code);
    if (code == "NDXR")
      for (const auto& [key, value] : extra) SetOption(code, key, value);
    ReportIndexMain("PRINT");
    return std::filesystem::exists(dir.path() / kScreenReportFile) ? ReportFileText() : std::string();
  }

  // Options for the name index only, set by Print before the run. RELA 2 leaves the relationship
  // column out, so most tests need no relationship work file; a test that assigns a new list has
  // to name RELA again.
  std::vector<std::pair<const char*, int16_t>> extra{{"RELA", 2}};
  int16_t john = 0, mary = 0, anna = 0, nobody = 0;
};

TEST_F(ReportIndexTest, GoldenTableOfContents) {
  WriteReferences(ThreeReports());
  const std::string text = Print("TOCR");
  ExpectGolden("report_index_contents.txt", text);
  // Dots from column 38 to 76 on the first report only; its page in 77-80.
  const std::string first = "\n 1. " + std::string(30, 'A') + "   " + std::string(39, '.') + "   1\n";
  // The number takes 4 characters, the title 30 and the gap 3, which ends at column 37; 39 dots
  // then reach column 76.
  EXPECT_NE(text.find(first), std::string::npos) << text;
  EXPECT_NE(text.find("\n 4. Report Index"), std::string::npos);
  // Four characters of number and 72 of title end at column 76, so the page follows at once in its
  // four columns with no room for dots.
  EXPECT_NE(text.find(std::string(71, 'C') + "c  40"), std::string::npos) << "the third after the record with a text";
  EXPECT_NE(text.find("  42\n"), std::string::npos) << "the index on the page after the highest";
}

// The contents and the name index on every page of the printer page table; a title of 72
// characters fills a contents line of 80.
TEST_F(ReportIndexTest, EveryPageKeepsOrTells) {
  std::vector<TestReport> reports = ThreeReports();
  // Ordinary words replace the long run of one letter, since the check compares the words kept
  // from page to page. The length stays at 72.
  reports[2].title = "Descendants of John Adams of Springfield, with their wives and children.";
  WriteReferences(reports);
  ExpectEveryPageKeepsOrTells([&] { return Print("TOCR"); });
  for (const char* style : {"1", "2"}) {
    SCOPED_TRACE(style);
    ExpectEveryPageKeepsOrTells([&] {
      // Queued inside the run because each run uses up its answer and leftovers are dropped before
      // the next page. Style 1 is the index in columns, style 2 the compact one.
      user.Answer("RPIXM004", style);
      return Print("NDXR");
    }, {"XXXXM009"});
  }
}

// A file with a valid header and no report records is told by a message, and nothing is printed.
TEST_F(ReportIndexTest, AnEmptyFileHoldsNoReport) {
  WriteReferences({});
  EXPECT_EQ(Print("TOCR"), "");
  EXPECT_EQ(user.Count("RPIXM001"), 1);
}

TEST_F(ReportIndexTest, GoldenNameIndexInColumns) {
  std::vector<TestReport> reports = ThreeReports();
  // Twelve more references, pages 100 to 111, make Mary's list longer than a line of 80, so it has
  // to continue on further lines.
  for (int i = 0; i < 12; ++i) reports[2].refs.push_back({mary, static_cast<int16_t>(100 + i), 10.0 + i});
  WriteReferences(reports);
  // RSYM 1 puts a mark after each reference by its kind: "*" for kind 1 and "c" for kind 4.
  // Without it the references stand bare, as in "2-14, 3-30".
  extra = {{"RELA", 2}, {"RSYM", 1}};
  user.Answer("RPIXM004", "1");
  const std::string text = Print("NDXR");
  ExpectGolden("report_index_columns.txt", text);
  EXPECT_NE(text.find("  1-5 *, 12-33 *, 40-5 *\n"), std::string::npos) << text;
  EXPECT_NE(text.find("A12(3) c, A12 c"), std::string::npos);
  EXPECT_NE(text.find("1850-1920"), std::string::npos);
  EXPECT_NE(text.find("1850- ??"), std::string::npos);
  EXPECT_EQ(text.find("Nobody"), std::string::npos) << "a person without references is left out";
  // Page 42 follows from the last report's end on page 41; the added references to pages 100 and
  // up do not move it.
  EXPECT_NE(text.find("Page 42"), std::string::npos) << "the index continues the recorded pages";
}

// The compact style runs the particulars on after the name, separated by commas, instead of giving
// them columns. Anna has no death date, which makes her the person to show that AGE 2 prints no
// age for the living.
TEST_F(ReportIndexTest, GoldenNameIndexCompact) {
  std::vector<TestReport> reports = ThreeReports();
  for (int i = 0; i < 12; ++i) reports[2].refs.push_back({mary, static_cast<int16_t>(100 + i), 10.0 + i});
  WriteReferences(reports);
  extra = {{"RELA", 2}, {"SEX", 1}, {"AGE", 2}};
  user.Answer("RPIXM004", "2");
  const std::string text = Print("NDXR");
  ExpectGolden("report_index_compact.txt", text);
  EXPECT_NE(text.find("ADAMS, Anna, Female, 1900-  ..."), std::string::npos) << text;
  EXPECT_EQ(text.find("Anna, Female, age"), std::string::npos) << "AGE 2 gives a living person no age";
}

TEST_F(ReportIndexTest, WithoutAnIndexFileTheNameIndexSaysHowToMakeOne) {
  WriteReferences(ThreeReports());
  // SetUp has already written the index, so it is removed here to give the state of a family that
  // has none yet.
  std::filesystem::remove(dir.path() / "FAMILY.NDX");
  user.Answer("RPIXM004", "1");
  EXPECT_EQ(Print("NDXR"), "");
  EXPECT_EQ(user.Count("XXXXM132"), 1);
  EXPECT_EQ(user.Count("XXXXM030"), 0) << "no error to give up or go on from";
  // The early stop must also close the family files, or the next program would find them open.
  EXPECT_FALSE(RunState.familyFilesOpen);
}

// A person named twice on one line is listed at that line once; with the relationship column,
// the base person of the work file gets the word for the base itself.
TEST_F(ReportIndexTest, EachLineOnceAndTheBasesOwnRelationship) {
  // Work type 0 follows the header: Anna has ancestors only, so the ancestors slot is read.
  FileNames[5] = FileNames[7] = FixedText("FAMILYR.WRK", 12);
  WorkHeader = RelWorkHeader{};
  WorkHeader.ancestorMaxGL = WorkHeader.descendantMaxGL = 20;
  RWRKBuild(3, anna);
  ASSERT_EQ(StatusFlag, kTrue);
  WriteReferences({{"ARPT", "Relatives of Anna", 1, 3,
                    {{anna, 2, 14}, {anna, 3, 30}, {anna, 3, 30}, {john, 3, 30}, {john, 3, 31}, {anna, 3, 31}}}});
  extra = {{"RELA", 1}};
  // The relationship column needs room beside the references, so the page is widened from 80 to
  // 100 characters.
  PageWidth(100);
  user.Answer("RPIXM004", "1");
  const std::string text = Print("NDXR");
  const size_t annaLine = text.find("ADAMS, Anna");
  ASSERT_NE(annaLine, std::string::npos) << text;
  // From here on this name hides the fixture's person number and means Anna's printed line.
  const std::string anna = text.substr(annaLine, text.find('\n', annaLine) - annaLine);
  // Her chain holds 2-14, 3-30, 3-30 and 3-31. The repeat of page and line is dropped, while 3-31
  // stays because its line differs.
  EXPECT_NE(anna.find("  2-14, 3-30, 3-31"), std::string::npos) << anna;
  EXPECT_EQ(anna.find("3-30, 3-30"), std::string::npos) << anna;
  EXPECT_NE(anna.find(" Self "), std::string::npos) << anna;
  EXPECT_NE(text.find("3-30, 3-31\n"), std::string::npos) << "another person on the same line keeps it";
}

// Checks the layout alone, without printing: which columns the options bring in, in which order,
// and how the width is shared out. Kinds 4 and 9 appear in every case, and 9, the references
// column, comes last.
TEST_F(ReportIndexTest, ColumnLayouts) {
  struct Case {
    std::vector<std::pair<const char*, int16_t>> options;
    int width;
    std::vector<int16_t> kinds;
  };
  const std::vector<Case> cases = {
      {{{"DTYR", 2}, {"RELA", 2}}, 80, {4, 9}},
      {{{"PRID", 1}, {"SEX", 1}, {"AGE", 1}, {"DTYR", 1}, {"RELA", 1}}, 120, {4, 1, 2, 3, 7, 8, 9}},
      {{{"PRID", 2}, {"SEX", 2}, {"AGE", 0}, {"DTYR", 2}, {"DATE", 1}, {"RELA", 2}}, 100, {4, 5, 6, 9}},
  };
  for (const Case& c : cases) {
    EnterProgram("KDRRPIX");
    LoadReportDefinitions("NDXR");
    for (const auto& [key, value] : c.options) SetOption("NDXR", key, value);
    BeginReport("NDXR");
    // Set after BeginReport, which prepares the page state, so that each case gets its own width
    // whatever the printer setup says.
    PageState.textWidth = static_cast<int16_t>(c.width);
    LayoutIndexColumns(false);
    ASSERT_EQ(StatusFlag, kTrue);
    // Column positions count from 1, so entry 0 is skipped.
    std::vector<int16_t> kinds(ListColumnKinds.begin() + 1, ListColumnKinds.begin() + 1 + PageState.ColumnCount);
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(ColumnTableWidth(0), c.width) << "the references column takes what the gaps leave";
    const int last = PageState.ColumnCount;
    // Gaps are stored by column kind, not by position, hence the double lookup. The first column
    // and the references column are outside the limit checked here.
    for (int p = 2; p < last; ++p) EXPECT_LE(ListColumnGaps[ListColumnKinds[p]], 5) << "at most the largest gap";
  }
}

TEST_F(ReportIndexTest, ALineTooNarrowAsksAndYesWidensIt) {
  EnterProgram("KDRRPIX");
  LoadReportDefinitions("NDXR");
  for (const auto& [key, value] : std::vector<std::pair<const char*, int16_t>>{{"PRID", 1}, {"DATE", 1}, {"DTYR", 2}})
    SetOption("NDXR", key, value);
  BeginReport("NDXR");
  PageState.textWidth = 40;
  // Refusing ends the layout with a false status. The same call is then made again with Yes, which
  // must succeed and set the text width to the width the message named.
  user.Answer("XXXXM009", "N");
  LayoutIndexColumns(false);
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(MsgContext.numbers[1], 40 + PageState.insideMargin + PageState.outsideMargin);
  // The message gives paper widths with both side margins; taking them off gives a number that can
  // be compared with the text width.
  const int needed = MsgContext.numbers[2] - PageState.insideMargin - PageState.outsideMargin;
  EXPECT_GT(needed, 40);
  user.Answer("XXXXM009", "Y");
  LayoutIndexColumns(false);
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(PageState.textWidth, needed);
}

TEST_F(ReportIndexTest, ALoopedChainEndsTheIndexWithAMessage) {
  std::string bytes = WriteReferences(ThreeReports());
  // John's last entry points back to his first.
  const int32_t first = kRefHeaderSize + kRefReportSize;
  // Only the first 12 bytes of the entry are searched for, and from the end of the file, to find
  // John's entry for page 40.
  const size_t lastJohn = bytes.rfind(RefEntry{john, 40, 5, 1, 0, 0, 0}.ToBytes().substr(0, 12));
  ASSERT_NE(lastJohn, std::string::npos);
  RefEntry e = RefEntry::FromBytes(bytes.substr(lastJohn, kRefEntrySize));
  e.next = first;
  bytes.replace(lastJohn, kRefEntrySize, e.ToBytes());
  dir.Write("KDRREFS.REF", bytes);
  user.Answer("RPIXM004", "1");
  Print("NDXR");
  // With the changed link his chain runs page 1, 12, 40 and back to 1 for ever. The program must
  // notice this, say so once and return.
  EXPECT_EQ(user.Count("RPIXM005"), 1);
}

TEST_F(ReportIndexTest, ASweepOfByteFlipsNeverHangsOrCrashes) {
  const std::string good = WriteReferences(ThreeReports());
  // A fixed seed gives the same damage on each run, so a failing round can be repeated.
  std::mt19937 random(26);
  for (int round = 0; round < 60; ++round) {
    // Each round starts from the good file again, so damage does not build up: at most four bits
    // differ.
    std::string bytes = good;
    for (int flips = 0; flips < 4; ++flips) {
      const size_t at = random() % bytes.size();
      bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
    }
    dir.Write("KDRREFS.REF", bytes);
    user.Answer("RPIXM004", "1");
    // No output is checked, since damaged data may print in many ways or not at all. The test
    // passes when both reports return in all 60 rounds.
    for (const char* code : {"TOCR", "NDXR"}) {
      Print(code);
      // A run stopped by damage may leave files open or an answer key set; both are cleared so
      // that one round does not affect the next.
      CloseAllFiles();
      AnswerKey = 0;
    }
  }
}

// Pages of five digits print whole: in the contents, in the references and as the index's own
// first page.
TEST_F(ReportIndexTest, FiveDigitPagesPrintInFull) {
  WriteReferences({
      {"ARPT", "Early pages", 1, 11, {{john, 1, 5}}},
      {"GRPR", "Late pages", 12345, 12400, {{john, 12345, 7}, {mary, 12400, 2}}},
  });
  const std::string contents = Print("TOCR");
  EXPECT_NE(contents.find("Late pages"), std::string::npos) << contents;
  // The dot directly before the number shows that a fifth digit takes a place from the dots and
  // does not push the line wider.
  EXPECT_NE(contents.find(".12345\n"), std::string::npos) << contents;
  EXPECT_NE(contents.find(" 3. Report Index"), std::string::npos) << contents;
  // The highest recorded page is 12400, so the index itself starts on 12401.
  EXPECT_NE(contents.find(".12401\n"), std::string::npos) << contents;
  user.Answer("RPIXM004", "1");
  const std::string names = Print("NDXR");
  EXPECT_NE(names.find("1-5, 12345-7\n"), std::string::npos) << names;
  EXPECT_NE(names.find("12400-2\n"), std::string::npos) << names;
  EXPECT_NE(names.find("Page 12401"), std::string::npos) << names;
}

// A name index wider than a report line can hold stops with both widths; it is not asked to
// widen and nothing is cut.
TEST_F(ReportIndexTest, AnIndexWiderThanAnyReportLineStopsWithBothWidths) {
  WriteReferences(ThreeReports());
  // These columns together with the two values of 50 need more than the longest line a report can
  // have.
  extra = {{"PRID", 1}, {"SEX", 1}, {"AGE", 1}, {"DTYR", 1}, {"RELA", 2}, {"MNGP", 50}, {"MXGP", 50}};
  user.Answer("RPIXM004", "1");
  const std::string text = Print("NDXR");
  EXPECT_EQ(user.Count("RPIXM006"), 1);
  // The question whether to widen must not come up, because no answer to it could make the index
  // fit.
  EXPECT_EQ(user.Count("XXXXM009"), 0);
  // The first number is the widest line possible, the second the width needed.
  EXPECT_EQ(MsgContext.numbers[1], static_cast<int>(kMaxPrintLine) - 1);
  EXPECT_GT(MsgContext.numbers[2], MsgContext.numbers[1]);
  EXPECT_EQ(text.find("ADAMS"), std::string::npos) << text;
  EXPECT_EQ(RunState.familyFilesOpen, 0);
}

// ---- The sample family: reports printed with the reference option, then the index ----------

class SampleFamilyIndexTest : public ReportIndexTest {
 protected:
  // The small family of ReportIndexTest is replaced by the shipped sample family and an index
  // of it by surname, given names and birth date.
  void SetUp() override {
    // The setup of ReportIndexTest is passed over on purpose: its four persons and its index must
    // not mix with the sample family, so john, mary, anna and nobody stay 0 here.
    ListProgramTest::SetUp();
    CloseFamilyFiles();
    namespace fs = std::filesystem;
    // Work is done on copies in the test folder, so the shipped files are left as they are.
    for (const char* name : {"SAMPLE.NAM", "SAMPLE.ADR", "SAMPLE.OTH"})
      fs::copy_file(fs::path(ZODADA_RUN_DIR) / "SAMPLE" / name, dir.path() / name, fs::copy_options::overwrite_existing);
    FileNames[1] = FixedText("SAMPLE.NAM", 12);
    FileNames[2] = FixedText("SAMPLE.ADR", 12);
    FileNames[3] = FixedText("SAMPLE.OTH", 12);
    FileNames[4] = FixedText("SAMPLE.NDX", 12);
    FileNames[9] = FixedText("KDRREFS.REF", 12);
    CurrentFamilySetup.key = FixedText("SAMPLE", 8);
    CurrentFamilySetup.description = FixedText("The sample family", 30);
    SortFieldTable = {0, 0x010A, 0x020F, 0x0304, 4, 4, 12, 12, 1, 0x0402};
    RunState.indexOptions = 0;
    BuildIndexFile();
    ASSERT_EQ(StatusFlag, kTrue);
    OpenFamilyFiles("READQ");
    persons = PersonCount();
    CloseFamilyFiles();
    // Person numbers start at 1, so the table has one more entry than there are persons and entry
    // 0 is not selected. Everyone else is, which makes the lists and the index cover the whole
    // family.
    SelectionMarks.assign(static_cast<size_t>(persons) + 1, 1);
    SelectionMarks[0] = 0;
    SelectedCount = PrimaryCount = static_cast<int16_t>(persons);
    SecondaryCount = 0;
    PageWidth(80);
    AddOption("LIST", "AREF", 1);
  }

  // Gives the loaded definition of `code` the option `key` (as the option grid adds one): a copy
  // of the report's first option string with this key and value, put first in its chain.
  static void AddOption(const std::string& code, const std::string& key, int16_t value) {
    LoadReportDefinitions(code);
    ReportCatalogEntry& entry = ReportCatalog[static_cast<size_t>(FindReportEntry(code))];
    ASSERT_GT(entry.firstOptionString, 0);
    // A copy, not a reference: adding to the same table below may move its strings. The first four
    // characters are the key and the next two the value in binary; the rest is kept from the
    // copied option.
    std::string option = ReportOptionTexts[static_cast<size_t>(entry.firstOptionString)];
    option.replace(0, 4, FixedText(key, 4));
    option.replace(4, 2, IntToBin2(value));
    const auto slot = static_cast<int16_t>(ReportOptionTexts.size());
    ReportOptionTexts.push_back(option);
    // The links are a table parallel to the texts and must have the same size before the new slot
    // is used.
    ReportOptionLinks.resize(ReportOptionTexts.size());
    // The new option takes over the old first one's link to what came before it, and the old first
    // one then points back to the new slot.
    ReportOptionLinks[static_cast<size_t>(slot)] = {entry.firstOptionString,
                                                    ReportOptionLinks[static_cast<size_t>(entry.firstOptionString)].previous};
    ReportOptionLinks[static_cast<size_t>(entry.firstOptionString)].previous = slot;
    entry.firstOptionString = slot;
    entry.definitionFlag = kTrue;
  }

  // Prints the list report of `style` in `order` to a file with the reference option on.
  std::string PrintList(const std::string& style, const std::string& order, const std::string& file) {
    OutputDevice.type = kOutputFile;
    OutputDevice.fileName = FixedText(file, 14);
    user.Answer("LISTM007", style);
    user.Answer("LISTM008", order);
    user.Answer("XXXXM061", "Y");
    ReportId = "LIST";
    ProgramId = "LIST";
    EnterProgram("KDRLIST");
    ListProgramMain("PRINT");
    // The output goes back to the screen file, because Print looks for its report there.
    OutputDevice.type = kOutputScreen;
    OutputDevice.fileName = FixedText(kScreenReportFile, 14);
    return dir.Read(file);
  }

  int16_t persons = 0;
};

TEST_F(SampleFamilyIndexTest, ContentsAndNameIndexOfTwoListReports) {
  const std::string detail = PrintList("1", "2", "DETAIL.TXT");
  const std::string free = PrintList("2", "1", "FREE.TXT");
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "KDRREFS.REF"));
  const RefFileHeader h = RefFileHeader::FromBytes(dir.Read("KDRREFS.REF"));
  EXPECT_EQ(h.reportCount, 2);
  // The header counts a person once, though both lists name everyone.
  EXPECT_EQ(h.persons, persons) << "every listed person is referenced";

  const std::string contents = Print("TOCR");
  ExpectGolden("report_index_sample_contents.txt", contents);
  EXPECT_NE(contents.find(" 1. "), std::string::npos) << contents;
  EXPECT_NE(contents.find(" 3. Report Index"), std::string::npos) << contents;

  user.Answer("RPIXM004", "1");
  const std::string names = Print("NDXR");
  ExpectGolden("report_index_sample_names.txt", names);

  // Every reference of every person leads to a line of that person: page p of the detail list
  // (pages 1 and 2) or page p - 2 of the free-form list, line l counted from the page's top.
  auto pages = [](const std::string& file) {
    // Splits a printed file into pages of lines. It starts with one empty page, so a file without
    // a form feed is a single page.
    std::vector<std::vector<std::string>> out(1);
    size_t at = 0;
    while (at < file.size()) {
      const size_t end = file.find("\r\n", at);
      std::string line = file.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end == std::string::npos ? file.size() : end + 2;
      // A form feed ends the page wherever it stands in a line: what precedes it goes to the old
      // page, even if empty, and the rest begins the new one.
      for (size_t ff; (ff = line.find('\f')) != std::string::npos; line.erase(0, ff + 1)) {
        out.back().push_back(line.substr(0, ff));
        out.emplace_back();
      }
      out.back().push_back(line);
    }
    return out;
  };
  const auto detailPages = pages(detail), freePages = pages(free);
  std::istringstream in(names);
  int checked = 0;
  for (std::string line; std::getline(in, line);) {
    const size_t comma = line.find(", "), dots = line.find(" ..");
    // Only lines with a name and dots are read; headings and continuation lines are passed over.
    if (comma == std::string::npos || dots == std::string::npos || line.find("Page") != std::string::npos) continue;
    const std::string given = line.substr(comma + 2, line.find(' ', comma + 2) - comma - 2);
    std::istringstream refs(line.substr(line.find_last_of('.') + 1));
    for (std::string ref; std::getline(refs, ref, ',');) {
      // The number conversion skips leading blanks and stops at the hyphen, so " 3-14" gives page
      // 3 and row 14.
      const int page = std::stoi(ref), row = std::stoi(ref.substr(ref.find('-') + 1));
      const auto& book = page <= 2 ? detailPages : freePages;
      // The detail list holds pages 1 and 2, so page 3 is index 0 of the free-form list.
      const size_t index = static_cast<size_t>(page <= 2 ? page - 1 : page - 3);
      ASSERT_LT(index, book.size()) << line;
      ASSERT_LE(static_cast<size_t>(row), book[index].size()) << line;
      EXPECT_NE(book[index][static_cast<size_t>(row - 1)].find(given), std::string::npos)
          << line << " -> " << book[index][static_cast<size_t>(row - 1)];
      ++checked;
    }
  }
  // The count also shows that the loop found its lines; without it, a changed layout that matched
  // nothing would pass.
  EXPECT_EQ(checked, 2 * persons) << "each person once in each list";

  // The same reports as the user makes them: the preparation form, Continue, and each code
  // printed from the runner to the viewer.
  RegisterReportIndex();
  RegisterReportIndexForm();
  OpenFamilyFiles("READ");  // the main window keeps the name file's header loaded
  CloseFamilyFiles();
  ProgramId = "RPIX";
  frmKDRVRPIX* form = frmKDRVRPIX::Load();
  QApplication::processEvents();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->findChild<QLabel*>("Data(1)")->text(), "2");
  EXPECT_EQ(form->findChild<QLabel*>("Data(4)")->text(), "4");
  form->findChild<QPushButton*>("cmdCONTINUE")->click();
  QApplication::processEvents();
  ASSERT_TRUE(ReportRunnerLoaded());
  ASSERT_EQ(RPgm().codes, (std::vector<std::string>{"TOCR", "NDXR"}));
  for (int index : {0, 1}) {
    RPgm().ChooseCode(index);
    RPgm().PRTDestClick(kDestScreen);
    const int before = viewerOpened;
    user.Answer("RPIXM004", "1");
    RPgm().PrintClick();
    EXPECT_EQ(viewerOpened, before + 1) << RPgm().codes[static_cast<size_t>(index)];
  }
  // The name index was printed last, so the screen file holds it and not the contents.
  EXPECT_EQ(ReportFileText(), names) << "the runner prints the same name index";
  RPgm().UnloadRunner();
}

// ---- The preparation form, by its controls' names ----------------------------------------

// The relationship work file window as Create shows it: it builds the relatives of person 1.
class BuildingUser : public testing::ReportUser {
 public:
  // Only the build window is played here; other windows go to the ordinary scripted user. The
  // limits are set in the header before the build that works with them, and the build's own status
  // is returned as the window's result.
  ModalResult RunModal(const ModalRequest& request) override {
    if (request.window == "frmKDRVRelW.BUILD") {
      WorkHeader.ancestorMaxGL = 53;
      WorkHeader.descendantMaxGL = 99;
      WorkHeader.options = 0;
      RWRKBuild(3, 1);
      ModalResult r;
      r.status = StatusFlag;
      r.key = 0;
      return r;
    }
    return ReportUser::RunModal(request);
  }
};

// The form tests, driven through control names. Messages from the form go to the builder, so the
// tests look for ids there and not in the fixture's first user.
class ReportIndexFormTest : public ReportIndexTest {
 protected:
  void SetUp() override {
    // The plain user serves while the base setup runs; the building one replaces it before a form
    // is opened.
    InstallUser(&user);
    ReportIndexTest::SetUp();
    InstallUser(&builder);
    RegisterReportIndexForm();
    FileNames[7] = FixedText("FAMILYR.WRK", 12);
    OpenFamilyFiles("READ");  // the main window keeps the name file's header loaded
    CloseFamilyFiles();
  }
  void TearDown() override {
    // A form left open by a test is closed and pending events are run before the base takes its
    // surroundings down.
    if (frmKDRVRPIX* form = frmKDRVRPIX::Loaded()) form->close();
    QApplication::processEvents();
    ReportIndexTest::TearDown();
  }
  frmKDRVRPIX* Open() {
    frmKDRVRPIX* form = frmKDRVRPIX::Load();
    QApplication::processEvents();
    return form;
  }
  template <typename T>
  static T* Find(QWidget* form, const char* name) {
    T* w = form->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static std::string Cell(frmKDRVRPIX* form, int row, int col) {
    return Find<Grid>(form, "grdRL")->TextMatrix(row, col);
  }
  BuildingUser builder;
};

TEST_F(ReportIndexFormTest, WithoutAReferenceFileContinueIsRefused) {
  frmKDRVRPIX* form = Open();
  EXPECT_EQ(form->windowTitle().toStdString(), "RPIX Report Index Preparation ");
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(Find<QLabel>(form, ("Data(" + std::to_string(i) + ")").c_str())->text(), "");
  Grid* grid = Find<Grid>(form, "grdRL");
  // The heading, the contents row and the name index row are there even without a reference file;
  // recorded reports are put between the last two.
  EXPECT_EQ(grid->Rows(), 3);
  EXPECT_FALSE(grid->isEnabled());
  EXPECT_EQ(Cell(form, 0, 2), "          Report Title");
  EXPECT_EQ(Cell(form, 1, 1), " TOCR");
  EXPECT_EQ(Cell(form, 2, 1), " NDXR");
  EXPECT_EQ(Cell(form, 2, 2), "Report Index produced for ");
  EXPECT_EQ(Cell(form, 2, 7), "");
  Find<QPushButton>(form, "cmdCONTINUE")->click();
  ASSERT_FALSE(builder.ids().empty());
  // This refusal has no message number, so its text stands as its id.
  EXPECT_EQ(builder.ids().back(), "Cannot CONTINUE without Reference File");
  EXPECT_NE(frmKDRVRPIX::Loaded(), nullptr);
}

TEST_F(ReportIndexFormTest, ThreeReportsAndTheIndexPageAfterThem) {
  WriteReferences(ThreeReports());
  frmKDRVRPIX* form = Open();
  EXPECT_EQ(Find<QLabel>(form, "Data(1)")->text(), "3");
  EXPECT_EQ(Find<QLabel>(form, "Data(4)")->text(), "41");
  // One heading, the contents, three reports and the name index.
  EXPECT_EQ(Find<Grid>(form, "grdRL")->Rows(), 6);
  EXPECT_EQ(Cell(form, 2, 1), " ARPT");
  EXPECT_EQ(Cell(form, 3, 1), " GRPR");
  EXPECT_EQ(Cell(form, 4, 1), " REGR");
  EXPECT_EQ(Cell(form, 4, 8), "  41");
  EXPECT_EQ(Cell(form, 5, 1), " NDXR");
  EXPECT_EQ(Cell(form, 5, 7), "  42");
  EXPECT_FALSE(Find<QLabel>(form, "IndexMSG(8)")->isVisible());
}

TEST_F(ReportIndexFormTest, AnIndexOfAnotherFamilyFileIsRefused) {
  WriteReferences(ThreeReports());
  std::string index = dir.Read("FAMILY.NDX");
  // One changed bit is enough for the stamp to differ from the name file's.
  index[4] = static_cast<char>(index[4] ^ 1);  // another family file's stamp
  dir.Write("FAMILY.NDX", index);
  frmKDRVRPIX* form = Open();
  QLabel* message = Find<QLabel>(form, "IndexMSG(8)");
  EXPECT_TRUE(message->isVisible());
  EXPECT_EQ(message->text(), "Error Opening Index File");
  Find<QPushButton>(form, "cmdCONTINUE")->click();
  ASSERT_FALSE(builder.ids().empty());
  EXPECT_EQ(builder.ids().back(), "Cannot CONTINUE without Valid INDEX File");
}

TEST_F(ReportIndexFormTest, WithoutAnIndexFileTheFormSaysHowToMakeOne) {
  WriteReferences(ThreeReports());
  std::filesystem::remove(dir.path() / "FAMILY.NDX");
  frmKDRVRPIX* form = Open();
  QLabel* message = Find<QLabel>(form, "IndexMSG(8)");
  EXPECT_TRUE(message->isVisible());
  EXPECT_EQ(message->text(), "No index file yet: Utilities, Index File makes it");
  // Compares the width the text needs with the width the label has, so a longer wording that would
  // be cut off fails here.
  EXPECT_LE(message->sizeHint().width(), message->width()) << "the whole text is shown";
  Find<QPushButton>(form, "cmdCONTINUE")->click();
  ASSERT_FALSE(builder.ids().empty());
  // The same message id as when the name index is printed without an index file.
  EXPECT_EQ(builder.ids().back(), "XXXXM132");
}

TEST_F(ReportIndexFormTest, CreateShowsTheNewBase) {
  WriteReferences(ThreeReports());
  frmKDRVRPIX* form = Open();
  // The work file is named in the setup but not built yet, so there is no base person to show.
  EXPECT_EQ(Find<QLabel>(form, "Label(7)")->text(), "");
  Find<QPushButton>(form, "cmdCREATE")->click();
  // The click opens the build window, which the builder answers by building for person 1, John.
  // The form must then read the new base and show it in the label and in the index row's title.
  EXPECT_EQ(Find<QLabel>(form, "Label(7)")->text(), "John ADAMS");
  EXPECT_EQ(Cell(form, 5, 2), "Report Index produced for John ADAMS");
}

TEST_F(ReportIndexFormTest, ContinueHandsOverToTheRunnerWithBothReports) {
  WriteReferences(ThreeReports());
  ProgramId = "RPIX";
  frmKDRVRPIX* form = Open();
  Find<QPushButton>(form, "cmdCONTINUE")->click();
  QApplication::processEvents();
  EXPECT_EQ(frmKDRVRPIX::Loaded(), nullptr) << "the program unloads the form";
  ASSERT_TRUE(ReportRunnerLoaded());
  EXPECT_EQ(RPgm().codes, (std::vector<std::string>{"TOCR", "NDXR"}));
  EXPECT_FALSE(RPgm().workFileEnabled);
}

}  // namespace
}  // namespace zodada
