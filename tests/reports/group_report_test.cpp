// The family group sheets on the fixture family: golden pages of the fixed and free formats
// and the blank forms, the order and questions of the families run, and the runs that must end
// cleanly on damaged inputs and Esc.
#include <algorithm>

#include "common/channels.h"
#include "core/message_context.h"
#include "core/run_state.h"
#include "reporting/report_texts.h"
#include "reports/group_fixture.h"
#include "core/index_file.h"

namespace zodada::testing {
namespace {

// Counts hits that don't overlap, because the search resumes after the whole match: "aa" is found
// twice in "aaaa". `what` must not be empty, or the search would resume where it stands and never
// end.
size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Counts lines that hold the text, not hits. A separator drawn as a long run of "=" would match
// "=====" several times in Occurrences but counts once here. A last line without a newline is
// counted too.
size_t LinesWith(const std::string& text, const std::string& what) {
  size_t n = 0, start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (text.compare(start, end - start, text, start, end - start) == 0 &&
        text.substr(start, end - start).find(what) != std::string::npos)
      ++n;
    start = end + 1;
  }
  return n;
}

// The order in which subjects' sheets appear.
std::vector<std::string> Subjects(const std::string& text) {
  // The name is cut from the 12 characters after the 9 of "Subject: " and trimmed on the right, so
  // "Arthur Grey" comes out whole and a longer name is cut. Expected names in the tests have to
  // allow for this.
  std::vector<std::string> names;
  for (size_t at = text.find("Subject: "); at != std::string::npos; at = text.find("Subject: ", at + 1))
    names.push_back(RTrim(text.substr(at + 9, 12)));
  return names;
}

TEST_F(GroupReportTest, GoldenFixedSheetWithCountsAndNumbers) {
  MakeFamily();
  Select({1});
  SetOption("FXGR", "NMCH", 5);
  SetOption("FXGR", "NMAD", 3);
  SetOption("FXGR", "NMSP", -2);
  const std::string text = Run("FXGR");
  ExpectGolden("group_fxgr_sheet_counts.txt", text);
  // One person: none of the run's questions.
  for (const char* id : {"GRPRM006", "GRPRM008", "GRPRM011", "GRPRM012"}) EXPECT_EQ(user.Count(id), 0) << id;
  // Three children after the two real ones, two blank spouse blocks after the real ones.
  EXPECT_NE(text.find(" 5. _"), std::string::npos);
  EXPECT_EQ(text.find(" 6. _"), std::string::npos);
  EXPECT_EQ(Occurrences(text, "Spouse: ___"), 2u);
  // Nearly every run in these tests is checked this way: no family file left open, and the output
  // device's open mark cleared.
  EXPECT_EQ(RunState.familyFilesOpen, 0);
  EXPECT_EQ(OutputDevice.openMark, '\0');
}

TEST_F(GroupReportTest, GoldenFixedContinuousWithSeparators) {
  MakeFamily();
  Select({1, 5, 6});
  SetOption("FXGR", "NMCH", 5);  // continuous mode clears every count
  SetOption("FXGR", "BLKL", 1);
  // GRPRM006 asks for the order of the persons and GRPRM008 for the mode: "2" is continuous, "1"
  // is sheet by sheet. Both come up only because more than one person is selected.
  user.Answer("GRPRM006", "1");
  user.Answer("GRPRM008", "2");
  const std::string text = Run("FXGR");
  ExpectGolden("group_fxgr_continuous.txt", text);
  EXPECT_EQ(LinesWith(text, "====="), 2u) << "a separator between sheets, none before the first";
  // With NMCH still at 5, a blank third child would follow the two real ones. Its absence shows
  // that the count was cleared.
  EXPECT_EQ(text.find(" 3. _"), std::string::npos);
  EXPECT_EQ(user.Count("GRPRM012"), 0);
}

// Runs the same family twice with two options changed in between. EURA 1 puts the postal code
// before the town and 2 puts it after the county; PRCM 4 prints the spouse's own notes and 1
// leaves them out.
TEST_F(GroupReportTest, GoldenFreeFormatWithSpousesNotesAndPostalCodeFirstOrLast) {
  MakeFamily(true);
  Select({1});
  SetOption("FFGR", "PRCM", 4);
  SetOption("FFGR", "EURA", 1);
  const std::string first = Run("FFGR");
  ExpectGolden("group_ffgr_postal_first.txt", first);
  EXPECT_NE(first.find("Taught at the village school."), std::string::npos) << "PRCM 4: the spouse's own notes";
  EXPECT_NE(first.find(", YO1 7HH Whitby, Yorkshire, England"), std::string::npos);
  SetOption("FFGR", "EURA", 2);
  SetOption("FFGR", "PRCM", 1);
  const std::string second = Run("FFGR");
  ExpectGolden("group_ffgr_postal_last.txt", second);
  EXPECT_EQ(second.find("Taught at the village school."), std::string::npos);
  EXPECT_NE(second.find(", Whitby, Yorkshire  YO1 7HH, England"), std::string::npos);
}

TEST_F(GroupReportTest, GoldenBlankFormsTwoFormsWithLongAddresses) {
  SetOption("BLGR", "NMSP", -2);
  SetOption("BLGR", "NMCH", 6);
  SetOption("BLGR", "NMAD", 1);
  // Two forms are asked for, so text that stands once on a form, such as the sixth child line or
  // the one "Country:" of the long address, must be found twice in the whole output.
  user.Answer("GRPRM003", "2");
  user.Answer("GRPRM004", "2");
  const std::string text = Run("BLGR");
  ExpectGolden("group_blgr_two_forms.txt", text);
  EXPECT_EQ(Occurrences(text, "Page 1"), 2u) << "each form starts from the first page number";
  EXPECT_EQ(Occurrences(text, " 6. "), 2u);
  EXPECT_EQ(Occurrences(text, "Country:"), 2u);
}

TEST_F(GroupReportTest, GoldenFixedSheetOnAnEightyColumnPrinterInStrips) {
  MakeFamily();
  Select({1});
  // The fixed sheet needs 125 columns, the width TooWideForThePageIsAskedAndMayBeRefused expects,
  // so a page with 80 can hold it only in strips. The output goes to the printer, so the golden
  // text is taken from its transcript and not from what Run returns.
  OutputDevice.type = kOutputPrinter;
  // 90 characters less margins of 5 and 5: 80 columns of text.
  SetPrinterSetup("Courier New", 900, 1100, 83, 83, 50, 50, 3);
  user.Answer("XXXXM007", "Y");
  Run("FXGR");
  ExpectGolden("group_fxgr_strips.txt", printer.Transcript());
  EXPECT_EQ(user.Count("XXXXM007"), 1);
}

// Follows the NMCH option from its signed value to its label text and to the blank entries left
// after three real children: -3 becomes "+3" and gives 3 blanks, 5 becomes " 5" and gives 5 - 3 =
// 2, and 2 gives 0, not -1.
TEST_F(GroupReportTest, LoadGroupLabelsHoldsCountsAsNumbersWithTheirFlag) {
  struct Case {
    const char* code;
    int16_t value;
    std::string text;
    int16_t blanksAfterThree;
  };
  const std::vector<Case> cases = {
      {"FXGR", -3, "+3", 3}, {"FXGR", -12, "+12", 12}, {"FXGR", 5, " 5", 2},
      {"FXGR", 0, " 0", 0},  {"FXGR", 2, " 2", 0},     {"FFGR", 0, " 0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.value));
    // NMCH is set for the fixed format alone; the free format case expects a count of 0 without
    // it.
    if (std::string(c.code) == "FXGR") SetOption(c.code, "NMCH", c.value);
    SetOption(c.code, "PRME", 4);
    BeginReport(c.code);
    ASSERT_EQ(StatusFlag, kTrue);
    // This option tells LoadGroupLabels which format it loads for: true for the free format, false
    // for the fixed one. It is set after BeginReport and before the labels are loaded.
    ReportOptions[2] = std::string(c.code) == "FFGR" ? kTrue : kFalse;
    LoadGroupLabels();
    ASSERT_EQ(StatusFlag, kTrue);
    EXPECT_EQ(CountText(PrintCounts[kSheetChildren]), c.text);
    EXPECT_EQ(BlankEntries(PrintCounts[kSheetChildren], 3), c.blanksAfterThree);
    EXPECT_EQ(CountText(PrintCounts[kSheetChildNotes]), " 0") << "notes of children have no count";
    EXPECT_EQ(Switch(kSheetMedical), '4');
    // The number of labels is the same for both formats.
    EXPECT_EQ(ReportLabels.size(), 68u);
    // The case starts the report itself instead of going through Run, so it also has to close the
    // files before the next case begins.
    CloseAllFilesQuietly();
  }
}

TEST_F(GroupReportTest, TooWideForThePageIsAskedAndMayBeRefused) {
  SetOption("FXGR", "NMCH", 0);
  BeginReport("FXGR");
  ReportOptions[2] = 0;
  PageState.textWidth = 100;
  // A refusal must come back as a false StatusFlag, which tells the caller to stop.
  user.Answer("XXXXM009", "N");
  LoadGroupLabels();
  EXPECT_EQ(StatusFlag, kFalse);
  // The numbers shown to the user are page widths with both margins added: first what the page
  // has, 100 columns of text, then what the sheet needs, 125.
  EXPECT_EQ(MsgContext.numbers[1], 100 + PageState.insideMargin + PageState.outsideMargin);
  EXPECT_EQ(MsgContext.numbers[2], 125 + PageState.insideMargin + PageState.outsideMargin);
  // The width is set back so that the second call meets the same narrow page whatever the first
  // one left. Only the answer "Y" may widen it to 125.
  PageState.textWidth = 100;
  user.Answer("XXXXM009", "Y");
  LoadGroupLabels();
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(PageState.textWidth, 125);
}

// The two kinds of count side by side: a plain count is a total, so {5, false} with 3 real entries
// leaves 2 blanks and {3, false} with 5 leaves none, while an extra count ignores the real
// entries, so {12, true} gives 12 even after 40.
TEST_F(GroupReportTest, BlankEntryCounts) {
  struct Case {
    SectionCount count;
    int real;
    int16_t blanks;
  };
  for (const Case& c : std::vector<Case>{{{5, false}, 3, 2}, {{2, true}, 3, 2}, {{2, true}, 0, 2}, {{3, false}, 5, 0},
                                          {{0, false}, 0, 0}, {{3, false}, 3, 0}, {{12, true}, 40, 12}})
    EXPECT_EQ(BlankEntries(c.count, c.real), c.blanks) << c.count.count << (c.count.extra ? "+" : "") << " " << c.real;
}

// Education and medical entries treat the sign differently from children and spouses: here -2 does
// not add two blanks to the real records but means two entries in all. A PRWK of 2 switches the
// occupation section off.
TEST_F(GroupReportTest, OtherRecordsCountIsTheTotalOfRealAndBlankEntries) {
  MakeFamily();
  Select({1});
  SetOption("FXGR", "NMED", 3);
  SetOption("FXGR", "NMME", -2);
  SetOption("FXGR", "PRWK", 2);
  const std::string text = Run("FXGR");
  EXPECT_EQ(Occurrences(text, "Level:"), 3u) << "one record and two blank entries";
  EXPECT_EQ(Occurrences(text, "Condition:"), 2u) << "\"+2\" is a total of 2";
  EXPECT_EQ(text.find("Occupation:"), std::string::npos);
}

// The text is changed in place and keeps its length; trailing blanks are filled as well as inner
// ones.
TEST_F(GroupReportTest, UnderlineBlanks) {
  for (const auto& [in, out] : std::vector<std::pair<std::string, std::string>>{
           {"Anna Maria Grey   ", "Anna_Maria_Grey___"}, {"", ""}, {"   ", "___"}, {"a_b", "a_b"}}) {
    std::string t = in;
    UnderlineBlanks(t);
    EXPECT_EQ(t, out);
  }
}

TEST_F(GroupReportTest, UnderlinedDataFillsTheBlanksInsideNames) {
  MakeFamily();
  Select({1});
  SetOption("FXGR", "ULBF", 4);
  const std::string text = Run("FXGR");
  // The fill covers the padding of the name field too: 11 characters of name and 5 more
  // underscores make 16.
  EXPECT_NE(text.find("Subject: Arthur_Grey_____"), std::string::npos);
}

// The long form prints the telephone text as stored, unless it is empty, starts with a null
// character or is one of the all-zero patterns. The short form builds the number from three parts
// and prints it when the exchange alone is set, padding with zeros: 0, 555, 0 gives "(000)555-0000
// ".
TEST_F(GroupReportTest, PhoneRules) {
  struct Case {
    bool longForm;
    std::string telephone;
    int16_t area, exchange, number;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {true, "0113 496 0000", 0, 0, 0, "0113 496 0000 "},
      {true, "000-000-0000", 0, 0, 0, ""},
      {true, "(000)000-0000", 0, 0, 0, ""},
      {true, "(000) 000-0000", 0, 0, 0, ""},
      {true, "", 0, 0, 0, ""},
      {true, std::string(1, '\0') + "123", 0, 0, 0, ""},
      {false, "", 0, 555, 0, "(000)555-0000 "},
      {false, "", 212, 555, 1234, "(212)555-1234 "},
      {false, "", 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    // Both address records are shared globals, so each case fills all the fields, including those
    // its form doesn't use; otherwise values would carry over from the case before.
    AddressLong.telephone = FixedText(c.telephone, 14);
    AddressShort.areaCode = c.area;
    AddressShort.exchange = c.exchange;
    AddressShort.number = c.number;
    EXPECT_EQ(AddressPhoneText(c.longForm), c.shown) << c.telephone << " " << c.area << c.exchange << c.number;
  }
}

// The bypass rules on the fixture family and small changes to it.
TEST_F(GroupReportTest, BypassRules) {
  // The rule codes are 0 for none, 11 for the child rule, 12 for the wife rule and 10 for both.
  // The child rule drops a selected child of a selected parent, and the wife rule the wife of a
  // selected husband, when her or his own sheet would add nothing to the other one.
  MakeFamily();
  struct Case {
    const char* name;
    int16_t rules;
    int16_t person;
    std::vector<int16_t> selected;
    // One character for each switch, in this order: '1' prints the section and '2' leaves it out.
    // "121111112211", for example, differs from the usual string only in PRCH, so children are
    // off.
    std::string switches;  // PRSP PRCH PRAD PRCM PRME PRED PRWK PRML PRXA PRXC PREV CHCM
    // Changes are written to the family files and stay for all later cases, so the order of the
    // table matters. The notes given to person 8, for instance, are also what the two cases after
    // that one test. Null means the data is left as it stands.
    std::function<void()> change;
    bool dropped;
  };
  const std::string on = "111111112211";
  // Wraps a change in its own opening for writing and closing, because the loop below opens the
  // files again for reading.
  auto edit = [this](std::function<void()> f) {
    return [this, f] {
      OpenFamilyFiles("WRITE");
      f();
      CloseFamilyFiles();
    };
  };
  const std::vector<Case> cases = {
      {"child rule: a child with nothing of its own", 11, 6, {1, 6}, on, nullptr, true},
      {"both rules drop the same child", 10, 6, {1, 6}, on, nullptr, true},
      {"the wife rule alone keeps a child", 12, 6, {1, 6}, on, nullptr, false},
      {"no rules", 0, 6, {1, 6}, on, nullptr, false},
      {"parent not selected", 11, 6, {6}, on, nullptr, false},
      {"children switched off", 11, 6, {1, 6}, "121111112211", nullptr, false},
      {"a child with children of its own", 11, 5, {1, 5}, on, nullptr, false},
      {"an education record printed", 11, 6, {1, 6}, on,
       edit([this] {
         // Person is a shared record buffer, so the new record is added first and the person read
         // afterwards; then the link is set and written back. Without the link the education
         // record could not be reached from the person.
         const int16_t r = AddOther(kMiscEducation, 6, 1940, 1944, 0);
         ReadPerson(6);
         Person.firstEducation = r;
         WritePerson();
       }),
       false},
      {"an education record not printed", 11, 6, {1, 6}, "111112112211", nullptr, true},
      {"an address, addresses printed", 11, 7, {5, 7}, on,
       edit([this] {
         const int16_t a = AddAddress(kOwnerPerson, 7, 1970, "2 Sea View", "Whitby", 0);
         ReadPerson(7);
         Person.firstAddress = a;
         WritePerson();
       }),
       false},
      {"an address, addresses not printed", 11, 7, {5, 7}, "112111112211", nullptr, true},
      {"notes that print in the child's entry", 11, 8, {5, 8}, on,
       edit([this] { PersonNote(8, {"Plays the fiddle."}); }), true},
      {"notes of children not printed there keep the sheet", 11, 8, {5, 8}, "111111112212", nullptr, false},
      {"notes not printed at all", 11, 8, {5, 8}, "111211112212", nullptr, true},
      // From here Jane has an education record: PRED is off so that it does not count.
      {"one marriage to a spouse of no data", 11, 6, {1, 6}, "111112112211",
       edit([this] {
         // Bob is created without a birth year, and the marriage carries only a year. Such a
         // marriage gives Jane's sheet nothing that is worth printing on its own.
         const int16_t bob = AddPerson("Bob", "Hart", "M", 0, 0);
         Marry(bob, 6, 1955, 0, "");
       }),
       true},
      {"the spouse has a birth year", 11, 6, {1, 6}, "111112112211",
       edit([this] {
         // Person 10 is Bob, added by the case before. A birth year alone is enough data about a
         // spouse to keep Jane's sheet.
         ReadPerson(10);
         Person.birthYear = 1929;
         WritePerson();
       }),
       false},
      {"spouses not printed: the marriage does not count", 11, 6, {1, 6}, "211112112211", nullptr, true},
      {"wife rule: all her children are his", 12, 4, {1, 4}, on, nullptr, false},  // Mary has notes
      {"wife rule with notes not printed", 12, 4, {1, 4}, "111211112211", nullptr, true},
      {"wife rule, husband not selected", 12, 4, {4}, "111211112211", nullptr, false},
      {"wife rule on a woman married once with his children", 12, 9, {5, 9}, on, nullptr, true},
      {"child rule does not drop her (she has children)", 11, 9, {5, 9}, on, nullptr, false},
      {"spouses switched off: no wife rule", 12, 9, {5, 9}, "211111112211", nullptr, false},
      {"children switched off: her children do not count", 12, 9, {5, 9}, "121111112211",
       edit([this] {
         // Gives person 9 a child by a man other than her selected husband. With children switched
         // off the child does not count and she is still dropped; the next case switches them on
         // with the same data and she stays.
         const int16_t other = AddPerson("Sam", "Cole", "M", 1920, 0);
         const int16_t kid = AddPerson("Amy", "Cole", "F", 1947, 0);
         SetParents(kid, other, 9);
       }),
       true},
      {"a child by another father keeps her sheet", 12, 9, {5, 9}, on, nullptr, false},
      {"a man is never dropped by the wife rule", 12, 5, {5, 9}, on, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The change must run while the files are closed, since it opens and closes them itself.
    if (c.change) c.change();
    Select(c.selected);
    OpenFamilyFiles("READ");
    // The rules and switches are put straight into the globals that BypassedPerson reads, so no
    // report has to be started for each case.
    BypassRules = c.rules;
    PrintSwitches = c.switches;
    ReadPerson(c.person);
    // Judging a person means looking at parents, spouses and children, which share the one Person
    // buffer. The copy shows whether the caller still has the person it read.
    const PersonRecord before = Person;
    EXPECT_EQ(BypassedPerson(c.person), c.dropped);
    EXPECT_EQ(Person, before) << "the person read stays current";
    CloseFamilyFiles();
  }
}

TEST_F(GroupReportTest, NoSelectedPersonPassesTheRules) {
  MakeFamily();
  Select({1, 6});
  // The same child rule through a whole run, set by the BYPS option: Jane (6) is a child of the
  // selected Arthur, so only his sheet is printed.
  SetOption("FXGR", "BYPS", 11);
  SetOption("FXGR", "PRSP", 2);
  user.Answer("GRPRM006", "1");
  user.Answer("GRPRM008", "2");
  const std::string text = Run("FXGR");
  EXPECT_EQ(Subjects(text), (std::vector<std::string>{"Arthur Grey"}));
}

TEST_F(GroupReportTest, WorkFileOrderGivesEachPersonOnceThenTheOthersAndRestoresMarks) {
  MakeFamily();
  BuildWorkFile();
  Select({1, 2, 3, 4, 5, 6, 7, 8, 9});
  // Marks are indexed by person number and can hold values other than 0 and 1. A restore that
  // wrote 1 for every selected person would pass without this line.
  SelectionMarks[4] = 2;  // a secondary mark comes back as it was
  const std::vector<int16_t> before = SelectionMarks;
  user.Answer("GRPRM006", "2");
  // Order "2" takes the persons from the work file and brings up a chooser first, which is
  // accepted here with Enter.
  user.AnswerModal(ModalResult{kTrue, kKeyEnter, "", {}});
  user.Answer("GRPRM008", "2");
  const std::string text = Run("FXGR");
  std::vector<std::string> order = Subjects(text);
  ASSERT_EQ(order.size(), 9u);
  // The work file's own persons first (the base first), each once; then Mary and Rose, who are
  // only spouses, in person-number order.
  EXPECT_EQ(order.front(), "Arthur Grey");
  EXPECT_EQ(order[7], "Mary Brown");
  EXPECT_EQ(order[8], "Rose White");
  std::vector<std::string> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  // std::unique returns the end of the range only if no two neighbours in the sorted list are
  // equal, so this shows that nobody was printed twice.
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
  EXPECT_EQ(SelectionMarks, before);
}

TEST_F(GroupReportTest, RelationshipLineWithTheAdoptiveMark) {
  MakeFamily();
  BuildWorkFile();
  Select({6, 7});
  SetOption("FXGR", "PLIN", 1);
  SetOption("FXGR", "EXAD", 1);
  user.Answer("GRPRM006", "1");
  // PLIN needs the relatives file, so the chooser appears even though order "1" was picked and
  // doesn't use the work file.
  user.AnswerModal(ModalResult{kTrue, kKeyEnter, "", {}});
  user.Answer("GRPRM008", "2");
  const std::string text = Run("FXGR");
  ExpectGolden("group_fxgr_relationship_lines.txt", text);
  ASSERT_GE(PersonRelations.size(), 8u);
  // A relation is packed into one number: the low seven bits hold the generations down, 128 is the
  // adoptive mark, and units of 256 hold the generations up.
  EXPECT_NE(PersonRelations[6] & 128, 0) << "Jane is reached only through her adoptive link";
  EXPECT_EQ(PersonRelations[7] & 128, 0);
  EXPECT_EQ(PersonRelations[7] & 127, 2) << "Lucy: two generations down";
  EXPECT_EQ(PersonRelations[1], 0) << "the base has no relationship line";
}

TEST_F(GroupReportTest, RelationByBirthWinsOverAnAdoptiveOne) {
  MakeFamily();
  // Zoe: adopted by Arthur, born to his sister Kate; she is met twice in the relatives file.
  OpenFamilyFiles("WRITE");
  const int16_t kate = AddPerson("Kate", "Grey", "F", 1904, 0);
  // Persons 2 and 3 are Arthur's parents too, which makes Kate his sister and gives Zoe a second
  // path to him.
  SetParents(kate, 2, 3);
  const int16_t zoe = AddPerson("Zoe", "Grey", "F", 1935, 0, 1);
  SetParents(zoe, 1, kate);
  CloseFamilyFiles();
  BuildWorkFile();
  for (int16_t exad : {1, 2}) {
    SCOPED_TRACE(exad);
    Select({zoe});
    SetOption("FXGR", "PLIN", 1);
    SetOption("FXGR", "EXAD", exad);
    // One selected person brings none of the order and mode questions, but the chooser for the
    // relatives file still comes in each pass.
    user.AnswerModal(ModalResult{kTrue, kKeyEnter, "", {}});
    Run("FXGR");
    ASSERT_GT(PersonRelations.size(), static_cast<size_t>(zoe));
    const int16_t packed = PersonRelations[static_cast<size_t>(zoe)];
    // By birth the path goes one up to Arthur's parents and two down through Kate to Zoe: 2 + 256
    // = 258. The adoptive path would be one down with the mark, 1 + 128 = 129.
    if (exad == 1) {
      EXPECT_EQ(packed, 2 + 256 * 1) << "niece by birth: one up, two down, no mark";
    } else {
      EXPECT_EQ(packed & 128, 0) << "no mark without EXAD";
    }
  }
}

TEST_F(GroupReportTest, ReversedMarriagesComeEarliestFirst) {
  MakeFamily();
  Select({1});
  SetOption("FXGR", "SP12", 1);
  const std::string text = Run("FXGR");
  EXPECT_LT(text.find("Spouse: Mary Brown"), text.find("Spouse: (not known)"));
}

TEST_F(GroupReportTest, SheetModeQuestionsAndTheAllAnswer) {
  MakeFamily();
  Select({1, 5, 6});
  user.Answer("GRPRM006", "1");
  user.Answer("GRPRM008", "1");
  // "Y" starts at the first person. GRPRM012 is then asked before a sheet: "N" skips Arthur, and
  // "A" prints Tom and all that follow without asking again, so it comes up twice for three
  // persons.
  user.Answer("GRPRM011", "Y");
  user.Answer("GRPRM012", "N");
  user.Answer("GRPRM012", "A");
  const std::string text = Run("FXGR");
  EXPECT_EQ(Subjects(text), (std::vector<std::string>{"Tom Grey", "Jane Grey"}));
  EXPECT_EQ(user.Count("GRPRM012"), 2);
  EXPECT_EQ(Occurrences(text, "<FF>"), 2u) << "each sheet on its own page";
}

TEST_F(GroupReportTest, StartAfterANamedPerson) {
  MakeFamily();
  Select({1, 5, 6});
  user.Answer("GRPRM006", "1");
  user.Answer("GRPRM008", "1");
  user.Answer("GRPRM011", "N");
  // After "N" a form asks for the person to start at. A 0 there leads to a second form for the
  // person to start after, so 5 makes the run begin with Jane (6).
  user.AnswerModal(ModalResult{kTrue, kKeyEnter, "", {"0"}});
  user.AnswerModal(ModalResult{kTrue, kKeyEnter, "", {"5"}});
  user.Answer("GRPRM012", "A");
  EXPECT_EQ(Subjects(Run("FXGR")), (std::vector<std::string>{"Jane Grey"}));
}

TEST_F(GroupReportTest, StartAtAPersonNotSelectedEndsTheRun) {
  MakeFamily();
  Select({1, 5, 6});
  user.Answer("GRPRM006", "1");
  user.Answer("GRPRM008", "1");
  user.Answer("GRPRM011", "N");
  // Person 4 exists but is not selected. The run reports this with GRPRM013 and ends before
  // XXXXM015, the message that shows printing has begun.
  user.AnswerModal(ModalResult{kTrue, kKeyEnter, "", {"4"}});
  Run("FXGR");
  EXPECT_EQ(user.Count("GRPRM013"), 1);
  EXPECT_EQ(user.Count("XXXXM015"), 0);
  EXPECT_EQ(RunState.familyFilesOpen, 0);
}

TEST_F(GroupReportTest, NothingSelected) {
  MakeFamily();
  Select({});
  Run("FXGR");
  // The run stops with this message before any of its questions, so no answers are queued.
  EXPECT_EQ(user.Count("GRPRM005"), 1);
  EXPECT_EQ(user.Count("XXXXM015"), 0);
}

TEST_F(GroupReportTest, EscAtEveryQuestionEndsTheRunWithTheFilesClosed) {
  MakeFamily();
  BuildWorkFile();
  struct Case {
    const char* escapedAt;
    // The answers that lead up to the question where Esc is pressed. Each case goes one question
    // further, except the last, which turns off to the chooser.
    std::vector<std::pair<std::string, std::string>> before;
    bool plin;
  };
  const std::vector<Case> cases = {
      {"GRPRM006", {}, false},
      {"GRPRM008", {{"GRPRM006", "1"}}, false},
      {"GRPRM011", {{"GRPRM006", "1"}, {"GRPRM008", "1"}}, false},
      {"GRPRM012", {{"GRPRM006", "1"}, {"GRPRM008", "1"}, {"GRPRM011", "Y"}}, false},
      {"chooser", {{"GRPRM006", "2"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escapedAt);
    Select({1, 5, 6});
    for (const auto& [id, answer] : c.before) user.Answer(id, answer);
    // The chooser is a form and not a message with an id, so its Esc has to be queued as a modal
    // result.
    if (std::string(c.escapedAt) == "chooser") user.AnswerModal(ModalResult{kFalse, kKeyEsc, "\x1b", {}});
    else user.Answer(c.escapedAt, "\x1b");
    const std::vector<int16_t> marks = SelectionMarks;
    Run("FXGR");
    EXPECT_EQ(RunState.familyFilesOpen, 0);
    EXPECT_EQ(OutputDevice.openMark, '\0');
    EXPECT_EQ(SelectionMarks, marks);
    // An empty queue shows that the run really got as far as the escaped question. An answer left
    // over would also be taken by the next case.
    EXPECT_EQ(user.pending(), 0u);
  }
  // Blank forms: Esc at the number of forms and at the address form.
  const int printing = user.Count("XXXXM015");
  user.Answer("GRPRM003", "\x1b");
  Run("BLGR");
  SetOption("BLGR", "NMAD", 1);
  user.Answer("GRPRM003", "1");
  user.Answer("GRPRM004", "\x1b");
  Run("BLGR");
  EXPECT_EQ(user.Count("XXXXM015"), printing);
  EXPECT_EQ(OutputDevice.openMark, '\0');
}

TEST_F(GroupReportTest, EscMidSheetCancelsTheReport) {
  MakeFamily();
  Select({1});
  // Esc arrives while the sheet is being printed, not at a question. With one person selected
  // there is no question that could catch it.
  user.EscAfterPolls(5);
  Run("FXGR");
  EXPECT_EQ(AnswerKey, kKeyEsc);
  EXPECT_EQ(user.Count("XXXXM018"), 1) << "the cancel message";
  EXPECT_EQ(RunState.familyFilesOpen, 0);
  EXPECT_EQ(OutputDevice.openMark, '\0');
}

TEST_F(GroupReportTest, EscEndsThePassWhenNoQuestionFollows) {
  MakeFamily();
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> answers;
  };
  for (const Case& c : std::vector<Case>{
           {"continuous", {{"GRPRM006", "1"}, {"GRPRM008", "2"}}},
           {"after the all-answer letter", {{"GRPRM006", "1"}, {"GRPRM008", "1"}, {"GRPRM011", "Y"}, {"GRPRM012", "A"}}}}) {
    SCOPED_TRACE(c.name);
    Select({1, 2, 3, 4, 5, 6, 7, 8, 9});
    for (const auto& [id, answer] : c.answers) user.Answer(id, answer);
    // No question comes between the sheets in these two cases, so the pass over the nine persons
    // has to notice Esc by itself instead of cancelling one sheet and going on to the next.
    user.EscAfterPolls(3);
    // polls() keeps counting through both cases, so only the difference belongs to this run.
    const int before = user.polls();
    Run("FXGR");
    EXPECT_LT(user.polls() - before, 12) << "the run stops polling once Esc was pressed";
    EXPECT_EQ(OutputDevice.openMark, '\0');
    EXPECT_EQ(RunState.familyFilesOpen, 0);
  }
}

TEST_F(GroupReportTest, DamagedInputsGiveAMessageAndNoCrash) {
  MakeFamily();
  // A looped marriage chain: Arthur's last marriage points back to his first.
  OpenFamilyFiles("WRITE");
  ReadPerson(1);
  int16_t first = Person.firstMarriage, last = first;
  // Follows Arthur's marriages to the end of the chain, where the next link is 0, and keeps the
  // number of the last record.
  for (;;) {
    ReadMiscRecord(last);
    const int16_t next = NextMarriageOf(1);
    if (next == 0) break;
    last = next;
  }
  // A marriage holds a next link for each partner, and Arthur may be either one. Only the link on
  // his side is bent back, so the partner's chain stays whole.
  ReadMiscRecord(last);
  (Marriage.partner1 == 1 ? Marriage.partner1Next : Marriage.partner2Next) = first;
  WriteMiscRecord();
  // A looped address chain: the last of Arthur's addresses points to his first.
  ReadPerson(1);
  int16_t a = Person.firstAddress, firstAddress = a;
  for (;;) {
    ReadAddress(a);
    if (AddressIndex.next == 0) break;
    a = AddressIndex.next;
  }
  // The loop above ends with the last address still current, so its link can be changed and
  // written without reading it again.
  AddressIndex.next = firstAddress;
  WriteAddress();
  CloseFamilyFiles();
  Select({1});
  const std::string text = Run("FXGR");
  // At least one message for each of the two looped chains. The address count on the next line
  // shows that the loop was cut before the first address came round again.
  EXPECT_GE(user.Count("XXXXM058"), 2);
  EXPECT_EQ(Occurrences(text, "Street: 1 Quay Street"), 1u);
  EXPECT_EQ(RunState.familyFilesOpen, 0);
  EXPECT_EQ(OutputDevice.openMark, '\0');
}

TEST_F(GroupReportTest, MissingWorkFileOrIndexEndsOrAsksAgain) {
  MakeFamily();
  Select({1, 5});
  // The order question and the chooser are answered as usual, but the file they lead to does not
  // exist, so the run must end before printing.
  FileNames[7] = FixedText("NOSUCH.WRK", 12);
  RelationshipKind = 3;
  user.Answer("GRPRM006", "2");
  user.AnswerModal(ModalResult{kTrue, kKeyEnter, "", {}});
  Run("FXGR");
  EXPECT_EQ(user.Count("XXXXM015"), 0);
  EXPECT_EQ(RunState.familyFilesOpen, 0);
  // No index file: the order question comes again.
  user.Answer("GRPRM006", "3");
  user.Answer("GRPRM006", "\x1b");
  Run("FXGR");
  // One from the run with the missing work file and two from this one: the first answer, "3",
  // finds no index file, and Esc ends the question that follows.
  EXPECT_EQ(user.Count("GRPRM006"), 3);
  EXPECT_EQ(user.Count("XXXXM015"), 0);
  EXPECT_EQ(RunState.familyFilesOpen, 0);
}

// Long places on the left of the fixed sheet end before the parents' block, two blanks apart
// from it; a place that fits is written whole.
TEST_F(GroupReportTest, ALongPlaceOfTheFixedSheetStandsApartFromTheParents) {
  MakeFamily();
  OpenFamilyFiles("WRITE");
  RunState.longPlaceNames = 1;
  ReadPerson(1);
  BirthPlaceEdit = DeathPlaceEdit = std::string(41, ' ');
  BirthPlace = FixedText("Whitby", 41);
  // This text fills the place field exactly, with 41 characters, and so is longer than the room on
  // the left of the sheet.
  DeathPlace = FixedText("Royal Infirmary of Lower Brackenford, Wes", 41);
  int16_t first = Person.firstPlaceNames;
  SavePlaceNames(first, 1, 1);
  // The person is read again before the start of the place names is stored, so that the link goes
  // into a current record.
  ReadPerson(1);
  Person.firstPlaceNames = first;
  WritePerson();
  CloseFamilyFiles();
  OpenFamilyFiles("READQ");
  CloseFamilyFiles();
  Select({1});
  const std::string text = Run("FXGR");
  // The 41 characters are cut to 33, "Royal Infirmary of Lower Brackenf", which leaves the two
  // blanks before the parents' block.
  EXPECT_NE(text.find("Place: Royal Infirmary of Lower Brackenf  Mother: Ellen Stone"), std::string::npos) << text;
  EXPECT_NE(text.find("Place: Whitby     "), std::string::npos) << text;
  EXPECT_NE(text.find("Place: _______________________________ Mother:"), std::string::npos)
      << "an empty field keeps its full width";
}

// A count of forms that is no number, or too large, is refused with the number message and
// asked again; Esc at either question, or 0, ends the run without output.
TEST_F(GroupReportTest, BlankFormsCountThatIsNoNumberIsAskedAgain) {
  struct Case {
    std::vector<std::string> counts;  // the answers to "How many blank forms"
    std::string refusal;              // the answer to the number message
    int asked, refused;
    bool printed;
  };
  // Each refusal adds one number message and, unless that is escaped, one more question: "abc",
  // "12x", "1" gives 3 questions and 2 refusals. "12x" is refused as a whole and not read as 12.
  const Case cases[] = {
      {{"x", "1"}, "\r", 2, 1, true},   {{"40000", "1"}, "\r", 2, 1, true}, {{"abc", "12x", "1"}, "\r", 3, 2, true},
      {{"x", "\x1b"}, "\r", 2, 1, false}, {{"x"}, "\x1b", 1, 1, false},     {{"0"}, "", 1, 0, false},
      {{"\x1b"}, "", 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts[0] + " then " + c.counts.back());
    // The message counts run on from case to case, so the checks compare against the values before
    // the run.
    const int asked = user.Count("GRPRM003"), refused = user.Count("XXXXM043"), started = user.Count("XXXXM015");
    // Removes the report of the case before, so that ReportWritten tells only about this run.
    std::filesystem::remove(dir.path() / kScreenReportFile);
    for (const std::string& count : c.counts) user.Answer("GRPRM003", count);
    for (int i = 0; i < c.refused; ++i) user.Answer("XXXXM043", c.refusal);
    Run("BLGR");
    const std::string text = ReportWritten() ? ReportFileText() : std::string();
    EXPECT_EQ(user.Count("GRPRM003") - asked, c.asked);
    EXPECT_EQ(user.Count("XXXXM043") - refused, c.refused);
    EXPECT_EQ(user.Count("XXXXM015") - started, c.printed ? 1 : 0);
    EXPECT_EQ(Occurrences(text, "Page 1"), c.printed ? 1u : 0u);
    EXPECT_EQ(RunState.familyFilesOpen, 0);
  }
}

}  // namespace
}  // namespace zodada::testing
