// The list report: the column layout by options, order and line width; the questions of a run;
// golden pages of each style and block on a small family built here (a second marriage, an
// unknown spouse, a death year 9999, events with and without dates, short addresses).
#include "selection/list_report.h"

#include <fstream>
#include <functional>

#include "core/message_context.h"
#include "core/person_texts.h"
#include "core/program_entry.h"
#include "core/report_definitions.h"
#include "list_fixture.h"
#include "reporting/report_columns.h"
#include "core/report_options.h"
#include "selection/group_summary.h"
#include "core/index_file.h"
#include "selection/index_list.h"
#include "selection/relationship_work_builder.h"
#include "core/relationship_work_file.h"
#include "selection/list_program.h"
#include "core/selection.h"

namespace zodada::testing {
namespace {

// Base fixture for the list, index and summary tests. The five persons get numbers 1 to 5 in the
// order they are added, which the tests rely on when they write index orders and selection marks
// as plain numbers. Tests set style, order, page width and options first, then call Print, which
// queues the answers and runs the report.
class ListReportTest : public ListProgramTest {
 protected:
  // Leaves the family files closed, so a derived SetUp or a test that adds records must first call
  // OpenFamilyFiles("WRITE") and close them again before printing. A month and day are stored as
  // month x 100 + day: 301 is 1 March, 1015 is 15 October, and 0 means neither is known.
  void SetUp() override {
    ListProgramTest::SetUp();
    john = AddPerson("ADAMS", "John", "M", 1900, 301, 1970, 1015);
    mary = AddPerson("BROWN", "Mary", "F", 1902, 712, 1960, 0);
    susan = AddPerson("CLARK", "Susan", "F", 1910, 0, 9999);
    peter = AddPerson("ADAMS", "Peter", "M", 1925, 1105, 0, 0, john, mary);
    anna = AddPerson("ADAMS", "Anna", "F", 1927, 0, 0, 0, john, mary);
    // AddPerson stores father and mother in the child's record only. The way down from the parents
    // has to be linked by hand: both point to Peter as first child, and Peter points on to Anna
    // once for the father's chain and once for the mother's. The "2 children" of the free form
    // needs this chain.
    ChangePerson(john, [&](PersonRecord& p) { p.firstChild = peter; });
    ChangePerson(mary, [&](PersonRecord& p) { p.firstChild = peter; });
    ChangePerson(peter, [&](PersonRecord& p) {
      p.nextChildOfFather = anna;
      p.nextChildOfMother = anna;
    });
    // The record number is kept because the places and the wedding note of ListBlocksTest are
    // attached to this marriage.
    first = AddMarriage(john, mary, 1924, 612);
    AddMarriage(john, susan, 1962, 0);
    // Partner 0 is the unknown spouse; the marriage is then linked into Peter's chain alone.
    AddMarriage(peter, 0, 1950, 101);
    CloseFamilyFiles();
    SelectAll(1);
  }
  // Every person selected with `mark`.
  void SelectAll(int16_t mark) {
    // Marks are indexed by person number, so five persons need six elements; element 0 stands for
    // no person. The three counts must agree with the marks, and a test that adds persons must set
    // both again.
    SelectionMarks.assign(6, mark);
    SelectedCount = 5;
    PrimaryCount = mark == 1 ? 5 : 0;
    SecondaryCount = mark == 2 ? 5 : 0;
  }
  // The page width of the screen setup in characters (a tenth of an inch each).
  void PageWidth(int characters) {
    PrinterSetup s = PrinterSetupOf("SCREEN", "To the screen", "SCRN:");
    // The setup holds hundredths of an inch, so 150 characters become 1500.
    s.pageWidth = static_cast<int16_t>(characters * 10);
    InstallPrinterSetups({s}, 1);
  }
  // Sets options of the shipped LIST definition for this run.
  void Options(std::initializer_list<std::pair<const char*, int16_t>> options) { extra = options; }
  // Answers the style and order questions with `style` and `order` (none when empty).
  std::string Print() {
    // Answers are only queued here; the questions come up inside ListProgramMain. A test that
    // scripts the questions itself sets style and order to empty, so that no second answer is
    // queued behind its own.
    if (!style.empty()) user.Answer("LISTM007", style);
    if (!order.empty()) user.Answer("LISTM008", order);
    ReportId = "LIST";
    ProgramId = "LIST";
    EnterProgram("KDRLIST");
    // Options are written into the loaded definition, so the load has to come before them and the
    // run after them. The list stays set between calls, and a second Print in the same test uses
    // it again.
    if (!extra.empty()) {
      LoadReportDefinitions("LIST");
      for (const auto& [key, value] : extra) SetListOption(key, value);
    }
    ListProgramMain("PRINT");
    return ReportFileText();
  }
  // Walks the report's chain of option strings to the one that starts with the key. Keys take four
  // characters, so a shorter one such as "#CH" is padded with a blank before it is compared.
  static void SetListOption(const std::string& key, int16_t value) {
    const int entry = FindReportEntry("LIST");
    for (int16_t s : ChainSlots(ReportOptionLinks, ReportCatalog[static_cast<size_t>(entry)].firstOptionString))
      if (ReportOptionTexts[static_cast<size_t>(s)].substr(0, 4) == FixedText(key, 4)) {
        // The value sits in the two bytes after the key, in binary. Only these are overwritten;
        // what follows them in the option string stays as shipped.
        ReportOptionTexts[static_cast<size_t>(s)].replace(4, 2, IntToBin2(value));
        ReportCatalog[static_cast<size_t>(entry)].definitionFlag = kTrue;
        return;
      }
    // An unknown key fails the test here; otherwise the report would run with the shipped options
    // and the cause would be hard to see.
    ADD_FAILURE() << "LIST has no option " << key;
  }

  std::vector<std::pair<const char*, int16_t>> extra;
  // Style 1 is the detail list, 2 the free form and 3 the life line. Order 1 follows the index
  // file and 2 the person numbers.
  std::string style = "1", order = "2";
  int16_t smith = 0, smithson = 0;
  int16_t john = 0, mary = 0, susan = 0, peter = 0, anna = 0, first = 0;
};

TEST_F(ListReportTest, GoldenDetailOnOneLine) {
  PageWidth(150);
  const std::string text = Print();
  ExpectGolden("list_detail_one_line.txt", text);
  EXPECT_EQ(viewerOpened, 1);
  EXPECT_NE(text.find("ADAMS"), std::string::npos);
}

// The family's places, notes, events and addresses for the blocks after a line.
class ListBlocksTest : public ListReportTest {
 protected:
  // AddPlaces and AddEvent link their records to the owner themselves, but AddNote and AddAddress
  // only store the owner's number in the new record. The first-note and first-address links are
  // therefore set here, one by one.
  void SetUp() override {
    ListReportTest::SetUp();
    OpenFamilyFiles("WRITE");
    AddPlaces(kOwnerPerson, john, "Springfield", "Boston");
    AddPlaces(kOwnerMarriage, first, "St Mary's, Salem", "");
    const int16_t note = AddNote(kOwnerPerson, john, "Served in the navy.");
    ChangePerson(john, [&](PersonRecord& p) { p.firstNote = note; });
    const int16_t wedding = AddNote(kOwnerMarriage, first, "A June wedding.");
    // The record access works on shared buffers, and adding the note has just used them. The
    // marriage must be read again before its link is changed, or the write would not go to the
    // marriage's record. The same holds for the baptism below.
    ReadMiscRecord(first);
    Marriage.firstNote = wedding;
    WriteMiscRecord();
    const int16_t baptism = AddEvent(john, "BAPTISM", 1900, 325, "First Church");
    // An event with neither date nor place, whose code is missing from the EVENTS table. It
    // follows the baptism in John's event chain.
    AddEvent(john, "ODDCODE", 0, 0, "");
    const int16_t godparents = AddNote(kOwnerEvent, baptism, "Godparents were his aunts.");
    ReadMiscRecord(baptism);
    EventRec.firstNote = godparents;
    WriteMiscRecord();
    const int16_t home = AddAddress(kOwnerPerson, john, "1 Elm Street", "Springfield", 1990);
    // AddAddress fills in the fixed state "ST" and zip "12345"; the address is read back and given
    // real-looking values, so that the tests can tell the two orders of city and zip apart.
    ReadAddress(home);
    AddressShort.state = FixedText("IL", 4);
    AddressShort.zip = FixedText("62701", 5);
    WriteAddress();
    ChangePerson(john, [&](PersonRecord& p) { p.firstAddress = home; });
    CloseFamilyFiles();
  }
};

TEST_F(ListBlocksTest, GoldenDetailWithNotesEventsAndTheLatestAddress) {
  PageWidth(200);
  Options({{"COMM", 1}, {"EVNT", 1}, {"PRXC", 1}, {"LRES", 1}});
  const std::string text = Print();
  ExpectGolden("list_detail_blocks.txt", text);
  EXPECT_NE(text.find("Springfield, IL 62701"), std::string::npos);
  EXPECT_NE(text.find("ODDCODE"), std::string::npos) << "a code not in the EVENTS table prints itself";
}

TEST_F(ListBlocksTest, GoldenEuropeanAddressAndSpouseLinesLastMarriageFirst) {
  PageWidth(200);
  Options({{"LRES", 1}, {"EURA", 1}, {"MARY", 4}, {"SP12", 1}, {"COMM", 1}});
  const std::string text = Print();
  ExpectGolden("list_spouse_lines_reversed.txt", text);
  EXPECT_NE(text.find("62701 Springfield, IL"), std::string::npos);
  // The search starts at John's line. In person-number order the persons' own lines bring Mary (2)
  // before Susan (3), so finding Susan first can only come from the spouse lines under John.
  EXPECT_LT(text.find("Susan CLARK", text.find("John ADAMS")), text.find("Mary BROWN", text.find("John ADAMS")))
      << "the second marriage first";
  EXPECT_NE(text.find("(spouse unknown)"), std::string::npos);
}

TEST_F(ListBlocksTest, GoldenSpouseLinesInMarriageOrder) {
  PageWidth(200);
  Options({{"MARY", 4}});
  const std::string text = Print();
  ExpectGolden("list_spouse_lines.txt", text);
  EXPECT_LT(text.find("Mary BROWN", text.find("John ADAMS")), text.find("Susan CLARK", text.find("John ADAMS")));
}

TEST_F(ListBlocksTest, GoldenFreeForm) {
  style = "2";
  Options({{"COMM", 1}, {"EVNT", 1}, {"#CH", 1}});
  const std::string text = Print();
  ExpectGolden("list_free_form.txt", text);
  EXPECT_NE(text.find("; 2 children"), std::string::npos);
}

TEST_F(ListReportTest, GoldenLifeLine) {
  style = "3";
  // The life line asks for its first and last year in one form. 13 is the Enter key that accepts
  // it; 27, used in the Esc tests, is the Escape key.
  user.AnswerModal(ModalResult{kTrue, 13, "", {"1890", "1990"}});
  const std::string text = Print();
  ExpectGolden("list_lifeline.txt", text);
  EXPECT_NE(text.find("1910- ???"), std::string::npos) << "a death year 9999";
}

TEST_F(ListReportTest, LifeLineYearsThatAreNotInOrderAreAskedAgain) {
  style = "3";
  // Equal years are refused as well: the last year must be later than the first. The second form
  // is used only because the first one was turned down.
  user.AnswerModal(ModalResult{kTrue, 13, "", {"1900", "1900"}});
  user.AnswerModal(ModalResult{kTrue, 13, "", {"1900", "2000"}});
  Print();
  EXPECT_EQ(ListRun.timelineStart, 1900);
  EXPECT_EQ(ListRun.timelineEnd, 2000);
  EXPECT_EQ(MsgContext.subject, "LifeLine");
  EXPECT_EQ(viewerOpened, 1);
}

// The list in each style on every page of the printer page table. The life line's marks of a
// marriage and a child fall together on one page ("Mc") and apart on a wider one.
TEST_F(ListBlocksTest, EveryPageKeepsOrTells) {
  Options({{"COMM", 1}, {"EVNT", 1}, {"LRES", 1}});
  for (const char* s : {"1", "2", "3"}) {
    SCOPED_TRACE(s);
    style = s;
    // The callback runs once for each page tried, and each life-line run uses up one form, so the
    // years are queued inside it and not once before the loop.
    ExpectEveryPageKeepsOrTells(
        [&] {
          if (style == "3") user.AnswerModal(ModalResult{kTrue, 13, "", {"1890", "1990"}});
          return Print();
        },
        {}, {"mc"});
  }
}

// In the third case Esc in the years form does not end the run but goes back to the style
// question, where a second Esc ends it.
TEST_F(ListReportTest, EscAtAnyQuestionPrintsNothing) {
  struct Case {
    const char* what;
    const char* style;
    const char* order;
    std::function<void(ReportUser&)> script;
  } cases[] = {
      {"the style", "\x1b", "", {}},
      {"the order", "1", "\x1b", {}},
      {"the life-line years, then the style", "", "",
       [](ReportUser& u) {
         u.Answer("LISTM007", "3");
         u.AnswerModal(ModalResult{kFalse, 27, "", {}});
         u.Answer("LISTM007", "\x1b");
       }},
  };
  for (const Case& c : cases) {
    style = c.style;
    order = c.order;
    // The script runs before Print, whose own style and order are empty in that case, so the
    // queued answers come in exactly the scripted order.
    if (c.script) c.script(user);
    Print();
    EXPECT_EQ(viewerOpened, 0) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / kScreenReportFile)) << c.what;
  }
  // One style question in each of the first two cases and two in the third, where it is asked
  // again after the years: 1 + 1 + 2 = 4.
  EXPECT_EQ(user.Count("LISTM007"), 4);
}

TEST_F(ListReportTest, WhichSelectionIsListed) {
  // Persons 1, 3 and 5 are in the primary selection, 2 and 4 in the secondary one. With both in
  // use the run asks which to list.
  SelectionMarks = {1, 1, 2, 1, 2, 1};
  PrimaryCount = 3;
  SecondaryCount = 2;
  struct Case {
    const char* answer;
    int16_t mask;
  } cases[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"0", 3}, {"7", 3}};
  // The mask has bit 1 for the primary and bit 2 for the secondary selection, so 3 lists both.
  // Answers outside 1 to 3, such as "0" and "7", also give 3. Mary (2) shows whether the secondary
  // selection was listed, John (1) the primary.
  for (const Case& c : cases) {
    user.Answer("LISTM006", c.answer);
    const std::string text = Print();
    EXPECT_EQ(SelectionKindMask, c.mask) << c.answer;
    EXPECT_EQ(text.find("Mary BROWN") != std::string::npos, (c.mask & 2) != 0) << c.answer;
    EXPECT_EQ(text.find("John ADAMS") != std::string::npos, (c.mask & 1) != 0) << c.answer;
  }
  user.Answer("LISTM006", "\x1b");
  viewerOpened = 0;
  // The run ends at the selection question, so style and order answers must not be queued.
  style = order = "";
  Print();
  EXPECT_EQ(viewerOpened, 0) << "Esc lists nothing";
}

TEST_F(ListReportTest, NoSelectionSaysSoAndPrintsNothing) {
  SelectionMarks.assign(6, 0);
  SelectedCount = PrimaryCount = 0;
  for (const char* code : {"LIST", "INDX", "ISUM", "YSUM"}) {
    ReportId = code;
    ListProgramMain("PRINT");
  }
  EXPECT_EQ(user.Count("LISTM005"), 4);
  EXPECT_EQ(viewerOpened, 0);
}

TEST_F(ListReportTest, PersonZeroAndIndexZerosAreNeverListed) {
  SelectionMarks = {1, 0, 0, 0, 0, 0};  // element 0 holds the first selected number
  EXPECT_FALSE(PersonSelected(0, 3));
  // Element 0 is not an entry; the four entries are 3, 0, 1 and 0. The zeros drop out and the
  // order of the others is kept, giving 3, 1.
  IndexOrder = {0, 3, 0, 1, 0};
  IndexCount = 4;
  EXPECT_EQ(ListedPersons(true), (std::vector<int32_t>{3, 1}));
  // No person is marked here, yet all five come back: ListedPersons gives only the order, and the
  // selection is tested apart from it by PersonSelected.
  EXPECT_EQ(ListedPersons(false), (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

// An index file of the family, sorted by `fields` (kind x 256 + direction) and the person
// number, in `order`.
void WriteIndex(const std::vector<int16_t>& fields, const std::vector<int16_t>& order, int16_t options = 0) {
  // Nothing is sorted here. The caller must pass `order` already arranged as `fields` says, since
  // groups are found by comparing neighbouring entries.
  FileNames[4] = FixedText("FAMILY.NDX", 12);
  IndexFieldDescs.fill(0);
  IndexFieldCount = 0;
  // Fields are stored from element 1 on, with the person number appended last. For {3 * 256 + 1}
  // that gives 769 in element 1, the person number in element 2 and a count of 2; an empty list
  // gives an index by person number alone.
  for (int16_t f : fields) IndexFieldDescs[static_cast<size_t>(++IndexFieldCount)] = f;
  IndexFieldDescs[static_cast<size_t>(++IndexFieldCount)] = kPersonNumberField;
  IndexOrder.assign(1, 0);
  IndexOrder.insert(IndexOrder.end(), order.begin(), order.end());
  RunState.indexOptions = options;
  OpenFamilyFiles("READ");
  OpenIndexFile("CREATE");
  CloseFamilyFiles();
}

TEST_F(ListReportTest, IndexOrderWithItsSortColumnFirst) {
  // Field 3 is the birth date, and 1 in the low part means descending: Anna (1927), Peter (1925),
  // Susan (1910), Mary (1902), John (1900).
  WriteIndex({3 * 256 + 1}, {5, 4, 3, 2, 1});  // birth date, descending
  order = "1";
  Options({{"RELA", 2}});
  const std::string text = Print();
  ExpectGolden("list_index_by_birth_date.txt", text);
  // ListColumnKinds gives the kind at a position and ColumnPosition the position of a kind, 0 when
  // it is not in the layout; the two must agree.
  EXPECT_EQ(ListColumnKinds[1], 12) << "the birth-date sort column first";
  EXPECT_EQ(ColumnPosition(12), 1);
  EXPECT_LT(text.find("Anna"), text.find("John"));
}

TEST_F(ListReportTest, AnIndexByPersonNumberListsEveryPersonInNumberOrder) {
  WriteIndex({}, {1, 2, 3});
  {
    // The index counts three persons, as one made before persons 4 and 5 were added.
    std::fstream f(dir.File("FAMILY.NDX"), std::ios::in | std::ios::out | std::ios::binary);
    // The count of persons is a two-byte number at offset 14, low byte first, hence "\3\0". The
    // length 2 is passed because the text contains a zero byte.
    f.seekp(14);
    f.write("\3\0", 2);
  }
  order = "1";
  user.Answer("XXXXM074", "Y");
  const std::string text = Print();
  // The run falls back to plain person-number order, which is how persons 4 and 5, missing from
  // the index, still get listed.
  EXPECT_EQ(UseIndexOrder, 0);
  EXPECT_NE(text.find("Anna ADAMS"), std::string::npos) << "person 5 is listed too";
}

TEST(IndexListGroups, RepeatedKeysAreBlankedToTheLongestSharedPart) {
  // k is the full key length; p1 and p2 are the lengths of shorter leading parts, the longer
  // first, with 0 for none. blank is how many leading characters of the current key are expected
  // to be left out because the line above shows them.
  struct Case {
    const char* previous;
    const char* current;
    int k, p1, p2;
    bool sameName;
    int blank;
  } cases[] = {
      {"1900.03.01 ", "1900.03.01 ", 11, 7, 4, true, 11},
      {"1900.03.01 ", "1900.03.17 ", 11, 7, 4, true, 7},
      {"1900.03.01 ", "1900.11.17 ", 11, 7, 4, true, 4},
      {"1900.03.01 ", "1901.03.01 ", 11, 7, 4, true, 0},
      {"ADAMS John", "ADAMS Peter", 57, 5, 0, true, 5},
      {"SMITHSON Al", "SMITH Bea", 57, 5, 0, false, 0},
      {"M", "M", 1, 0, 0, false, 1},
  };
  // For "1900.03.01" and "1900.03.17" the whole keys differ but the first 7 characters, "1900.03",
  // agree, so 7 are blanked. SMITHSON and SMITH agree in their first 5 characters too, but
  // sameName is false and nothing is blanked. The equal keys "M" are blanked whole although
  // sameName is false.
  for (const Case& c : cases)
    EXPECT_EQ(GroupBlankLength(FixedText(c.previous, c.k), FixedText(c.current, c.k), c.k, c.p1, c.p2, c.sameName), c.blank)
        << c.previous << " / " << c.current;
}

class IndexListTest : public ListReportTest {
 protected:
  // Calls the program directly and not through Print, since the index list asks neither for a
  // style nor for an order. The index must have been written before.
  std::string PrintIndex() {
    PageWidth(130);
    ReportId = "INDX";
    ListProgramMain("PRINT");
    return ReportFileText();
  }
};

TEST_F(IndexListTest, GoldenBySurnameAndGivenName) {
  OpenFamilyFiles("WRITE");
  smithson = AddPerson("SMITHSON", "Al", "M", 1950);
  smith = AddPerson("SMITH", "Bea", "F", 1952);
  CloseFamilyFiles();
  SelectionMarks.assign(8, 1);
  SelectedCount = PrimaryCount = 7;
  // Surname descending, then given name.
  WriteIndex({1 * 256 + 1, 2 * 256 + 2}, {smithson, smith, susan, mary, anna, john, peter});
  // Taken before the run, which may change the format while it prints dates as sort keys.
  const std::string format = Config.dateFormat;
  const std::string text = PrintIndex();
  ExpectGolden("index_list_by_surname.txt", text);
  EXPECT_NE(text.find("SMITH, Bea"), std::string::npos) << "SMITH is a group of its own after SMITHSON";
  EXPECT_NE(text.find("ADAMS, Anna"), std::string::npos);
  // John comes after Anna in the ADAMS group, so his line has the surname blanked.
  EXPECT_EQ(text.find("ADAMS, John"), std::string::npos) << "the surname of a group is shown once";
  EXPECT_EQ(Config.dateFormat, format) << "the date format is put back";
}

TEST_F(IndexListTest, GoldenByBirthDate) {
  OpenFamilyFiles("WRITE");
  // Person 6, born 17 March 1900, shares year and month with John, born 1 March. As his neighbour
  // in the index he has "1900.03" blanked and shows only ".17".
  AddPerson("DAVIS", "Dan", "M", 1900, 317);
  CloseFamilyFiles();
  SelectionMarks.assign(7, 1);
  SelectedCount = PrimaryCount = 6;
  WriteIndex({3 * 256 + 2}, {john, 6, mary, susan, peter, anna});
  const std::string text = PrintIndex();
  ExpectGolden("index_list_by_birth_date.txt", text);
  EXPECT_NE(text.find("\n                .17 "), std::string::npos) << "same year and month: the day only";
}

TEST_F(IndexListTest, GoldenByBirthPlaceSoundex) {
  OpenFamilyFiles("WRITE");
  AddPlaces(kOwnerPerson, john, "Springfield", "Boston");
  // The misspelt place has the same Soundex code as the right one: S, then p = 1, r = 6, n = 5, so
  // S165. The other three persons have no birth place.
  AddPlaces(kOwnerPerson, peter, "Springfeld", "");
  CloseFamilyFiles();
  WriteIndex({6 * 256 + 2}, {john, peter, mary, susan, anna}, 2);  // name option SNDX
  const std::string text = PrintIndex();
  ExpectGolden("index_list_by_birth_place.txt", text);
  EXPECT_NE(text.find("S165 Springfield"), std::string::npos);
}

class GroupSummaryTest : public ListReportTest {
 protected:
  void SetUp() override {
    ListReportTest::SetUp();
    OpenFamilyFiles("WRITE");
    // Written in mixed case on purpose: an index in capitals must put this person into one group
    // with SMITH. The three added here are persons 6, 7 and 8.
    AddPerson("Smith", "Carl", "M", 1935, 0, 1935);  // died in his first year
    AddPerson("SMITH", "Dora", "F", 1950, 0, 1999);
    AddPerson("EVANS", "Ed", "M", 1980);  // after the decades asked
    CloseFamilyFiles();
    SelectionMarks.assign(9, 1);
    SelectedCount = PrimaryCount = 8;
    PageWidth(170);
  }
  std::string PrintSummary(const char* code) {
    ReportId = code;
    ListProgramMain("PRINT");
    return ReportFileText();
  }
};

TEST_F(GroupSummaryTest, GoldenYearlySummaryAcross) {
  user.AnswerModal(ModalResult{kTrue, 13, "", {"1937", "5"}});
  user.Answer("XXXXM044", "1");
  const std::string text = PrintSummary("YSUM");
  ExpectGolden("yearly_summary_across.txt", text);
  // The start year is rounded down to its decade, 1937 to 1930. Five decades then reach up to
  // 1980, which is itself outside the table.
  EXPECT_EQ(DecadeStart, 1930);
  EXPECT_EQ(DecadeCount, 5);
  // The decades use sets 0 to 4, so the totals stand in the set after them, at DecadeCount.
  // Counter 1 counts births and counter 23 holds the lowest age at death: Carl, 1935 - 1935 = 0.
  const SummaryCounters& totals = SummaryCounterSets[5];
  EXPECT_EQ(totals[1], 2) << "1935 and 1950; 1980 is outside";
  EXPECT_EQ(totals[23], 0) << "a death in the first year is an age of 0";
  EXPECT_NE(text.find("1930 to 1980"), std::string::npos);
}

TEST_F(GroupSummaryTest, GoldenYearlySummaryDown) {
  user.AnswerModal(ModalResult{kTrue, 13, "", {"1937", "5"}});
  user.Answer("XXXXM044", "2");
  ExpectGolden("yearly_summary_down.txt", PrintSummary("YSUM"));
  EXPECT_EQ(VerticalSummary, kTrue);
}

TEST_F(GroupSummaryTest, DecadesOutOfRangeAndEscAtThePrompt) {
  user.AnswerModal(ModalResult{kTrue, 13, "", {"1900", "120"}});
  PrintSummary("YSUM");
  // A count of decades that is out of range is replaced by 10 and the report goes on.
  EXPECT_EQ(DecadeCount, 10);
  viewerOpened = 0;
  user.AnswerModal(ModalResult{kFalse, 27, "", {}});
  PrintSummary("YSUM");
  EXPECT_EQ(viewerOpened, 0);
}

// A table wider than a page is asked about; one wider than any report line is refused with the
// list report's message, and nothing is printed.
TEST_F(GroupSummaryTest, ATableWiderThanAReportLineIsRefused) {
  struct Row {
    const char* decades;
    int asked, refused;
  } rows[] = {{"20", 1, 0}, {"40", 0, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.decades);
    // The counts run on through the whole test, so each row is compared with what stood before it.
    // With 40 decades the refusal comes in place of the question about the width, not after it.
    const int asked = user.Count("XXXXM009"), refused = user.Count("LISTM040");
    viewerOpened = 0;
    user.AnswerModal(ModalResult{kTrue, 13, "", {"1700", row.decades}});
    user.Answer("XXXXM044", "2");
    if (row.asked) user.Answer("XXXXM009", "Y");
    PrintSummary("YSUM");
    EXPECT_EQ(user.Count("XXXXM009"), asked + row.asked);
    EXPECT_EQ(user.Count("LISTM040"), refused + row.refused);
    EXPECT_EQ(viewerOpened, row.refused ? 0 : 1);
  }
}

TEST_F(GroupSummaryTest, EveryPageKeepsOrTells) {
  for (const char* way : {"1", "2"}) {
    SCOPED_TRACE(way);
    ExpectEveryPageKeepsOrTells([&] {
      user.AnswerModal(ModalResult{kTrue, 13, "", {"1937", "5"}});
      user.Answer("XXXXM044", way);
      return PrintSummary("YSUM");
    }, {"XXXXM009"});
  }
  // Surnames in order: three of ADAMS (1, 4, 5), BROWN (2), CLARK (3), EVANS (8), then Smith (6)
  // and SMITH (7) next to each other.
  WriteIndex({1 * 256 + 20}, {1, 4, 5, 2, 3, 8, 6, 7}, 1);
  ExpectEveryPageKeepsOrTells([&] { return PrintSummary("ISUM"); }, {"XXXXM009"});
}

TEST_F(GroupSummaryTest, GoldenIndexSummaryBySurnameInCapitals) {
  WriteIndex({1 * 256 + 20}, {1, 4, 5, 2, 3, 8, 6, 7}, 1);  // Caps
  const std::string text = PrintSummary("ISUM");
  ExpectGolden("index_summary_by_surname.txt", text);
  // Counter 4 of the totals counts the groups, not the persons: eight persons give five groups.
  EXPECT_EQ(SummaryCounterSets[2][4], 5) << "ADAMS, BROWN, CLARK, EVANS and Smith with SMITH";
}

TEST_F(GroupSummaryTest, GoldenIndexSummaryByBirthYearAndMonth) {
  // The date part to group by is kept above the two lowest option bits, so 3 << 2 leaves the name
  // options at 0. The persons' numbers happen to follow their birth dates, from 1900 to 1980, so 1
  // to 8 is already the sorted order.
  WriteIndex({3 * 256 + 11}, {1, 2, 3, 4, 5, 6, 7, 8}, 3 << 2);  // YM
  const std::string text = PrintSummary("ISUM");
  ExpectGolden("index_summary_by_birth_month.txt", text);
  EXPECT_EQ(ColumnPosition(30), 0) << "no day column";
  EXPECT_EQ(ColumnPosition(9), 0) << "the birth counters repeat the grouping";
}

TEST_F(GroupSummaryTest, AnIndexByPersonNumberHasNoGroups) {
  WriteIndex({}, {1, 2, 3, 4, 5, 6, 7, 8});
  PrintSummary("ISUM");
  EXPECT_EQ(user.Count("LISTM025"), 1);
  EXPECT_EQ(viewerOpened, 0);
}

// The list report's layout by style, order, options and line width: which kinds stand where,
// both narrowing steps, and whether the printer is asked to widen.
class ListLayoutTest : public ListReportTest {
 protected:
  // The table of cases fills this struct by position, so a member added or moved here shifts the
  // values in each of those rows.
  struct Setup {
    int style = kListDetail;
    bool indexOrder = false;
    int16_t firstSort = 9;
    int16_t prid = 1, rela = 0, sex = 1, age = 1, date = 1, plac = 1, mary = 1;
    int16_t minm = 30;
  };
  // Runs only the layout step, without questions or printing, and returns the column kinds from
  // left to right. The options go straight into ListRun; MINM alone is set in the loaded
  // definition, so it must follow BeginReport.
  std::vector<int16_t> Layout(const Setup& s, int lineWidth, int16_t destination = kOutputScreen) {
    EnterProgram("KDRLIST");
    BeginReport("LIST");
    if (s.minm != 30) SetListOption("MINM", s.minm);
    // Starts from a blank state because the layout changes it, for example prid and the
    // second-line flags; a value left by an earlier call would alter the next result.
    ListRun = ListReportState{};
    ListRun.style = s.style;
    ListRun.indexOrder = s.indexOrder;
    FirstSortKind = s.firstSort;
    ListRun.prid = s.prid;
    ListRun.rela = s.rela;
    ListRun.sex = s.sex;
    ListRun.age = s.age;
    ListRun.date = s.date;
    ListRun.plac = s.plac;
    ListRun.mary = s.mary;
    PageState.textWidth = static_cast<int16_t>(lineWidth);
    OutputDevice.type = destination;
    LayoutListColumns();
    std::vector<int16_t> kinds;
    for (int p = 1; p <= PageState.ColumnCount; ++p) kinds.push_back(ListColumnKinds[static_cast<size_t>(p)]);
    return kinds;
  }
};

TEST_F(ListLayoutTest, KindsByStyleOrderAndOptions) {
  struct Case {
    const char* what;
    Setup setup;
    std::vector<int16_t> kinds;
  } cases[] = {
      {"Detail in person-number order: the ID group leads", {}, {6, 9, 5, 10, 11, 12, 15, 18, 19, 13, 16, 20}},
      {"index by birth date with relationships: relationship, birth date, name",
       {kListDetail, true, 3, 1, 1, 0, 0, 1, 0, 0, 30}, {3, 12, 5, 6, 19}},
      {"index by sex with relationships: the sex column second",
       {kListDetail, true, 8, 0, 1, 1, 0, 0, 0, 0, 30}, {3, 10, 5}},
      {"LifeLine", {kListLifeLine, false, 9, 1, 0, 1, 1, 1, 1, 0, 30}, {6, 5, 22, 23}},
      {"MINM 0: no name column", {kListDetail, false, 9, 1, 0, 0, 0, 0, 0, 0, 0}, {6}},
  };
  for (const Case& c : cases) EXPECT_EQ(Layout(c.setup, 250), c.kinds) << c.what;
  // This looks at the layout of the last case, where the ID group is the only column left.
  EXPECT_EQ(PageState.LeadingColumns, 1);
}

TEST_F(ListLayoutTest, TooWideTablesStackPlacesThenMoveTheIds) {
  Setup s;
  s.indexOrder = true;
  s.firstSort = 1;
  const std::vector<int16_t> wide = Layout(s, 250);
  EXPECT_EQ(ListRun.twoLineLayout, 0);
  // Saved at once, as the next Layout call overwrites ListTableWidth. One character less than this
  // is the widest line that forces the first narrowing step; stackedWidth does the same for the
  // second.
  const int16_t full = ListTableWidth;
  // Narrower than the table: places go under their dates.
  const std::vector<int16_t> stacked = Layout(s, full - 1);
  EXPECT_EQ(ListRun.twoLineLayout, kTrue);
  // Kinds 14, 17 and 21 are in the stacked layout, while the separate place column 13 is gone.
  EXPECT_EQ(ColumnPosition(14) > 0 && ColumnPosition(13) == 0 && ColumnPosition(21) > 0 && ColumnPosition(17) > 0, true);
  EXPECT_FALSE(ListRun.idsOnSecondLine);
  const int16_t stackedWidth = ListTableWidth;
  // Narrower still: the ID group moves to the second line and the name column widens.
  Layout(s, stackedWidth - 1);
  EXPECT_TRUE(ListRun.idsOnSecondLine);
  EXPECT_EQ(ColumnPosition(6), 0);
  EXPECT_EQ(ListRun.prid, 2);
  // The name column has to hold the moved IDs beneath the name, so it must be at least as wide as
  // columns 6 and 9 together plus 18.
  EXPECT_GE(ReportLabelCols[5], ReportLabelCols[6] + ReportLabelCols[9] + 18);
  // In person-number order the IDs lead and never move.
  s.indexOrder = false;
  s.firstSort = 9;
  Layout(s, 60);
  EXPECT_GT(ColumnPosition(6), 0);
  EXPECT_FALSE(ListRun.idsOnSecondLine);
}

TEST_F(ListLayoutTest, OnlyThePrinterIsAskedToWiden) {
  Setup s;
  Layout(s, 60, kOutputScreen);
  EXPECT_EQ(user.Count("XXXXM009"), 0);
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(PageState.textWidth, ListTableWidth) << "widened silently";
  user.Answer("XXXXM009", "N");
  Layout(s, 60, kOutputPrinter);
  EXPECT_EQ(user.Count("XXXXM009"), 1);
  EXPECT_EQ(StatusFlag, kFalse) << "no stops the report";
}

TEST_F(ListLayoutTest, ATableWiderThanAnyReportLineIsRefused) {
  Setup s;
  // Must be set before Layout, which works out the longest possible line from it. Even the screen,
  // widened without a question elsewhere, is refused here.
  CurrentPrinterSetup.insideMargin = 2000;  // 200 characters: a report line keeps 54
  Layout(s, 40, kOutputScreen);
  EXPECT_EQ(user.Count("LISTM040"), 1);
  EXPECT_EQ(user.Count("XXXXM009"), 0);
  EXPECT_EQ(StatusFlag, kFalse);
}

TEST_F(ListLayoutTest, SpareRoomWidensTheGapsOrTheTimeLine) {
  Setup s;
  Layout(s, 250);
  EXPECT_LE(ListTableWidth, 250);
  EXPECT_EQ(ListColumnGaps[10], 5) << "a gap of MNGP grows to MXGP, no further";
  s.style = kListLifeLine;
  Layout(s, 120);
  // ListTableWidth still counts the time line at 40. If the table were 100 wide, the 20 spare
  // characters of a 120 line would make it 60.
  EXPECT_EQ(ReportLabelCols[23], 40 + 120 - ListTableWidth) << "all spare room to the time line";
}

TEST_F(ListReportTest, GoldenRelationshipsFromTheWorkFile) {
  WorkHeader = RelWorkHeader{};
  WorkHeader.ancestorMaxGL = 5;
  WorkHeader.descendantMaxGL = 5;
  // The relationships are worked out with Peter as the base and written to the work file, which
  // the list then reads. Without it there would be nothing to show, so a failed build ends the
  // test.
  RWRKBuild(3, peter);
  ASSERT_EQ(StatusFlag, kTrue);
  PageWidth(200);
  Options({{"RELA", 1}});
  const std::string text = Print();
  ExpectGolden("list_relationships.txt", text);
  EXPECT_EQ(user.Count("XXXXM064"), 1);
  EXPECT_EQ(ListColumnKinds[1], 3);
}

TEST(SummaryCountersTest, TotalsOfAFullFamilyAreNotCutTo16Bits) {
  // Blank counters must differ from zero ones for the first year and the lowest age, or an age of
  // 0 could not be told from no age at all.
  SummaryCounters totals = BlankCounters(), group = BlankCounters();
  group[1] = 20000;
  group[13] = 30000;
  group[10] = 1850;
  group[23] = 0;
  // Adding the same group twice passes 32767, the most a 16-bit number holds: 20000 + 20000 =
  // 40000. Counter 4 goes up by one for each group added, while 10 and 23 keep the smaller value
  // and are not summed.
  AddIntoTotals(group, totals, true);
  AddIntoTotals(group, totals, true);
  EXPECT_EQ(totals[1], 40000);
  EXPECT_EQ(totals[13], 60000);
  EXPECT_EQ(totals[4], 2);
  EXPECT_EQ(totals[10], 1850) << "the smaller first year";
  EXPECT_EQ(totals[23], 0) << "a lowest age of 0 is kept";
}

}  // namespace
}  // namespace zodada::testing
