// The GEDCOM export of a small family built here: golden files of every line style (exact
// bytes), a partial export, the orders, and the faults of a run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/init_file.h"
#include "core/messages.h"
#include "core/program_entry.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/report_definitions.h"
#include "core/index_file.h"
#include "selection/relationship_work_builder.h"
#include "core/relationship_work_file.h"
#include "core/selection.h"
#include "support/family_fixture.h"
#include "support/file_size_limit.h"
#include "utilities/gedcom_export.h"
#include "utilities/gedcom_state.h"

namespace zodada {
namespace {

namespace fs = std::filesystem;

class GedcomExportTest : public testing::FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    StartDir = std::string(ZODADA_RUN_DIR) + "/";
    Config.tablePrefix = "KDR";
    RunState.tablePrefix = "KDR";
    SeekInitSection("INIT");
    ASSERT_EQ(StatusFlag, -1);
    LoadSystemTables();
    ASSERT_EQ(StatusFlag, -1) << TableLoadProblem;
    Config.messagePrefix = RunState.messagePrefix = "KDR";
    SizeMessageGroups(2);
    MsgGroups[1].name = "XXXX";
    MsgGroups[2].name = "GDCM";
    LoadMessages("ALL");
    ASSERT_EQ(StatusFlag, -1);
    WorkPath = TransferPath = dir.path().string() + "/";
    FileNames[11] = FixedText("FAMILY.GED", 12);
    ReportMonths.assign(15, "  xxx");
    BuildFamily();
  }

  // John and Mary Smith (married 12 Jun 1925) with William, Anne and Robert; Anne and Peter
  // Brown, who have no marriage record, with Lucy.
  void BuildFamily() {
    CreateFamily();
    OpenForWriting();
    const int16_t john = AddPerson("SMITH", 1901, 315), mary = AddPerson("JONES", 1903);
    const int16_t william = AddPerson("SMITH", 1926, 0, john, mary), anne = AddPerson("SMITH", 1928, 704, john, mary);
    const int16_t robert = AddPerson("SMITH", 1930, 0, john, mary), peter = AddPerson("BROWN", 1925);
    const int16_t lucy = AddPerson("BROWN", 1950, 1102, peter, anne);
    const int16_t m = AddFamilyRecord(john, mary, 1925, 612);
    struct Fields {
      int16_t n;
      const char* given;
      const char* gender;
    } fields[] = {{john, "JOHN HENRY", "M"}, {mary, "MARY", "F"}, {william, "WILLIAM", "M"}, {anne, "ANNE", "F"},
                  {robert, "ROBERT", "M"}, {peter, "PETER", "M"}, {lucy, "LUCY", "F"}};
    for (const Fields& f : fields) {
      ReadPerson(f.n);
      Person.givenNames = FixedText(f.given, 30);
      Person.gender = f.gender;
      if (f.n == john) Person.firstChild = william, Person.firstMarriage = m, Person.certainty = 0x10,
                       Person.deathYear = 9999, Person.birthTime = 905;
      if (f.n == mary) Person.firstChild = william, Person.firstMarriage = m;
      if (f.n == william) Person.nextChildOfFather = Person.nextChildOfMother = anne;
      if (f.n == anne) Person.nextChildOfFather = Person.nextChildOfMother = robert, Person.firstChild = lucy;
      if (f.n == peter) Person.firstChild = lucy;
      if (f.n == lucy) Person.certainty = 0x01;  // adopted by her father
      WritePerson();
    }
    // A note of John in two records.
    const int16_t first = AddNote(john, "BORN IN OHIO, AND MOVED");
    const int16_t second = AddNote(john, "WEST IN 1930.");
    ReadMiscRecord(first);
    NoteRec.next = second;
    WriteMiscRecord();
    ReadPerson(john);
    Person.firstNote = first;
    WritePerson();
    CloseFamilyFiles();
    SelectionMarks.assign(8, 1);
    SelectionMarks[0] = 0;
    SelectedCount = 7;
  }

  // The family of BuildFamily in place of the one before.
  void BuildFamilyAgain() {
    for (const char* name : {"FAMILY.NAM", "FAMILY.ADR", "FAMILY.MSC"}) fs::remove(dir.path() / name);
    BuildFamily();
  }

  int16_t AddNote(int16_t owner, const std::string& text) {
    MiscRecordHeader.type = 5;
    ReadMiscRecord(0);
    NoteRec.ownerKind = 1;
    NoteRec.owner = owner;
    NoteRec.text = FixedText(text, 38);
    WriteMiscRecord();
    return MiscRecordHeader.ownNumber;
  }

  // Answers the questions of a run in `order` and `style` (and line style for style 5).
  // `replace`: the file of a run before is there; the last line style 1 to 3 tells of the
  // families made from parent pairs; the run's end waits for Enter.
  void Answer(char order, int style, int lineStyle = 0, bool replace = false, bool finish = true) {
    user.AnswerKey(order);
    user.AnswerKey('0' + style);
    if (style == 5) user.AnswerKey('0' + lineStyle);
    user.AnswerKey('N');  // mixed case
    user.AnswerModal(ModalResult{-1, 13, "", {"Kadrevo Kinship Works", "1 Main Street", "Springfield", "(000) 000-0000",
                                             "ZODADA", "", "A test export", ""}});
    user.AnswerModal(ModalResult{-1, 0, std::string(1, '\0'), {}});  // the file chooser
    if (replace) user.AnswerKey('Y');
    if ((style == 5 ? lineStyle : style) <= 3) user.AnswerKey(13);
    if (finish) user.AnswerKey(13);
  }

  testing::ScopedCurrentDir cwd{ZODADA_RUN_DIR};
  // The file, with the test folder's name in its FILE line as "<DIR>".
  std::string Exported() {
    std::string bytes = dir.Read("FAMILY.GED");
    const std::string folder = dir.path().string();
    for (size_t at; (at = bytes.find(folder)) != std::string::npos;) bytes.replace(at, folder.size(), "<DIR>");
    return bytes;
  }

  void ExpectGolden(const std::string& name, const std::string& actual) {
    const fs::path file = fs::path(ZODADA_SOURCE_DIR) / "tests/utilities/golden" / name;
    const char* update = std::getenv("ZODADA_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
      std::ofstream(file, std::ios::binary) << actual;
      return;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << name;
  }
};

TEST_F(GedcomExportTest, WritesEachLineStyleExactly) {
  struct Run {
    int style, lineStyle;
    const char* golden;
  } runs[] = {{1, 0, "style1.ged"}, {2, 0, "style2.ged"}, {3, 0, "style3.ged"}, {4, 0, "style4.ged"}, {5, 5, "style5.ged"}};
  for (const Run& run : runs) {
    SCOPED_TRACE(run.golden);
    GedcomOptions = 1023 - 1;
    Answer('1', run.style, run.lineStyle, run.style > 1);
    ExportSelectedPersons();
    EXPECT_EQ(user.pending(), 0u);
    ExpectGolden(run.golden, Exported());
    // The selection is given back as it was.
    EXPECT_EQ(SelectionMarks, std::vector<int16_t>({0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(SelectedCount, 7);
    EXPECT_FALSE(fs::exists(dir.path() / "KD$PTR1"));
  }
}

TEST_F(GedcomExportTest, APartialExportStepsOverThePersonsLeftOut) {
  SelectionMarks[4] = 0;  // Anne: Lucy's parent-pair family keeps only Peter
  SelectedCount = 6;
  GedcomOptions = 1023 - 1;
  Answer('1', 1);
  ExportSelectedPersons();
  ExpectGolden("partial1.ged", Exported());
  GedcomOptions = 1023 - 1;
  Answer('1', 5, 5, true);
  ExportSelectedPersons();
  ExpectGolden("partial5.ged", Exported());
}

// The record numbers of the persons in the order of the file ("1 RIN n" lines).
std::vector<int> RecordNumbers(const std::string& file) {
  std::vector<int> numbers;
  for (size_t at = 0; (at = file.find("\r\n1 RIN ", at)) != std::string::npos; at += 8)
    numbers.push_back(std::stoi(file.substr(at + 8)));
  return numbers;
}

TEST_F(GedcomExportTest, OrdersByTheWorkFileAndByTheIndex) {
  // Lucy's ancestors come first, generation by generation, then the others by number.
  FileNames[5] = FixedText("FAMILYA.WRK", 12);
  WorkHeader = RelWorkHeader{};
  WorkHeader.ancestorMaxGL = 53;
  WorkHeader.options = 2;
  RWRKBuild(1, 7);
  ASSERT_EQ(StatusFlag, -1);
  GedcomOptions = 1023 - 1;
  Answer('2', 1);
  ExportSelectedPersons();
  EXPECT_EQ(RecordNumbers(Exported()), (std::vector<int>{7, 4, 1, 2, 3, 5, 6}));  // not through her adoptive father

  // An index that lacks Robert: he is not exported and the numbers stay dense.
  FileNames[4] = FixedText("FAMILY.NDX", 12);
  OpenFamilyFiles("READ");
  IndexOrder = {0, 7, 6, 0, 4, 3, 2, 1};
  IndexFieldCount = 1;
  IndexFieldDescs[1] = 256 + 20;
  OpenIndexFile("CREATE");
  ASSERT_EQ(StatusFlag, -1);
  CloseFamilyFiles();
  GedcomOptions = 1023 - 1;
  Answer('3', 1, 0, true);
  ExportSelectedPersons();
  const std::string file = Exported();
  EXPECT_EQ(RecordNumbers(file), (std::vector<int>{7, 6, 4, 3, 2, 1}));
  EXPECT_NE(file.find("0 @I6@ INDI \r\n1 RIN 1\r\n"), std::string::npos);
  EXPECT_EQ(SelectionMarks, std::vector<int16_t>({0, 1, 1, 1, 1, 1, 1, 1}));
}

// Mary's note of three records, and the marriage ended by divorce.
TEST_F(GedcomExportTest, LongNotesAndEndedMarriagesInEachLineStyle) {
  OpenForWriting();
  const int16_t a = AddNote(2, "A VERY LONG NOTE THAT GOES ON AND ON A"), b = AddNote(2, "ND ON UNTIL IT HAS TO BE CUT AT LAST"),
                c = AddNote(2, "NEAR SEVENTY.");
  ReadMiscRecord(a);
  NoteRec.next = b;
  WriteMiscRecord();
  ReadMiscRecord(b);
  NoteRec.next = c;
  WriteMiscRecord();
  ReadPerson(2);
  Person.firstNote = a;
  WritePerson();
  ReadPerson(1);
  const int16_t m = Person.firstMarriage;
  ReadMiscRecord(m);
  Marriage.endYear = 1950;
  Marriage.endMonthDay = 301;
  Marriage.endType = FixedText("DIVORCED", 12);
  WriteMiscRecord();
  CloseFamilyFiles();
  struct Case {
    int style;
    std::vector<std::string> lines;
  } cases[] = {
      {1, {"1 NOTE A VERY LONG NOTE THAT GOES ON AND ON AND ON UNTIL IT HAS TO BE CUT AT\r\n2 CONC  LAST NEAR SEVENTY.\r\n",
           "1 DIV \r\n2 TYPE DIVORCED\r\n2 DATE 1 Mar 1950\r\n"}},
      {2, {"1 NOTE A VERY LONG NOTE THAT GOES ON AND ON AND ON UNTIL IT HAS TO BE CUT AT\r\n2 CONT LAST NEAR SEVENTY.\r\n",
           "1 DIV \r\n2 DATE 1 MAR 1950\r\n"}},
      {3, {"1 NOTE A VERY LONG NOTE THAT GOES ON AND ON AND ON UNTIL IT HAS TO BE CUT AT\r\n1 NOTE LAST NEAR SEVENTY.\r\n",
           "1 DIV \r\n2 DATE 19500301\r\n"}},
      {4, {"1NO A VERY LONG NOTE THAT GOES ON AND ON AND ON UNTIL IT HAS TO BE CUT AT\r\n1NO LAST NEAR SEVENTY.\r\n",
           "1ER DIVORCED\r\n1EA 19500301\r\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    GedcomOptions = 1023 - 1;
    Answer('1', c.style, 0, c.style > 1);
    ExportSelectedPersons();
    const std::string file = Exported();
    for (const std::string& line : c.lines) EXPECT_NE(file.find(line), std::string::npos) << line << file;
  }
}

// A key during the family-link passes or the writing: another key shows how far the run has
// come and changes nothing in the file; Esc in the passes writes nothing.
TEST_F(GedcomExportTest, KeysShowProgressAndEscStopsWhereItCame) {
  struct KeyCase {
    int style;
    const char* after;  // the message after which the key comes
    int poll;           // at the nth poll after it
    int key;
    const char* shown;  // the text shown for the key (nullptr: none)
    int answer;         // the answer to a progress box that waits (0: none waits)
    const char* golden; // the file is that of a run without the key (nullptr: it is not)
  } cases[] = {
      {1, "GDCMM011", 2, 'x', "Working out the links: 2 of 7 ...", 0, "style1.ged"},
      {3, "GDCMM013", 1, 'x', "Working out the links: 1 of 7 ...", 0, "style3.ged"},
      {1, "GDCMM014", 3, 'x', "Working out the links: 3 of 7 ...", 0, "style1.ged"},
      {1, "GDCMM014", 4, 'x', "Processing 3 of 7, Sibling=4", 13, "style1.ged"},
      {1, "GDCMM008", 8, 'x', "Writing family 1 of 2 ...", 0, "style1.ged"},
      {1, "GDCMM011", 2, 27, nullptr, 0, nullptr},
      {1, "GDCMM014", 3, 27, nullptr, 0, nullptr},
      {1, "GDCMM014", 4, 'x', "Processing 3 of 7, Sibling=4", 27, nullptr},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.after << " poll " << c.poll << " key " << c.key);
    fs::remove(dir.path() / "FAMILY.GED");
    GedcomOptions = 1023 - 1;
    const bool passesEnd = c.key != 27 && c.answer != 27;
    user.AnswerKey('1');
    user.AnswerKey('0' + c.style);
    user.AnswerKey('N');
    user.AnswerModal(ModalResult{-1, 13, "", {"Kadrevo Kinship Works", "1 Main Street", "Springfield",
                                             "(000) 000-0000", "ZODADA", "", "A test export", ""}});
    user.AnswerModal(ModalResult{-1, 0, std::string(1, '\0'), {}});
    if (c.answer != 0) user.AnswerKey(c.answer);
    if (passesEnd) user.AnswerKey(13);  // the parent-pair families
    user.AnswerKey(13);                 // the run's end
    const size_t before = user.shown().size();
    user.KeyAfterMessage(c.after, c.poll, c.key);
    ExportSelectedPersons();
    user.DropAnswers();
    std::vector<std::string> texts, ids;
    for (size_t i = before; i < user.shown().size(); ++i)
      if (user.shown()[i].kind == "message") texts.push_back(user.shown()[i].text), ids.push_back(user.shown()[i].id);
    const bool written = std::find(ids.begin(), ids.end(), "GDCMM009") != ids.end();
    if (c.shown) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), c.shown), texts.end()) << ::testing::PrintToString(texts);
    }
    const std::string file = fs::exists(dir.path() / "FAMILY.GED") ? Exported() : std::string();
    if (c.golden) {
      EXPECT_TRUE(written);
      ExpectGolden(c.golden, file);
    } else {
      EXPECT_FALSE(written);
      EXPECT_EQ(file, "");
    }
  }
}

// Esc at the first key poll of the export, of the writing of the persons, or of the writing of
// the families: the run did not end, says so and leaves no file, whole or cut short, under the
// name given.
TEST_F(GedcomExportTest, EscStopsTheRunAndLeavesNoFile) {
  struct EscCase {
    const char* name;
    const char* after;  // the message after whose first poll Esc comes (nullptr: the run's first poll)
    int poll;
  } cases[] = {{"the family links", nullptr, 1}, {"the first person", "GDCMM008", 1}, {"the first family", "GDCMM008", 8}};
  for (const EscCase& c : cases) {
    SCOPED_TRACE(c.name);
    GedcomOptions = 1023 - 1;
    Answer('1', 1, 0, fs::exists(dir.path() / "FAMILY.GED"), false);
    user.AnswerKey(13);  // the run's end
    if (c.after) user.KeyAfterMessage(c.after, c.poll, 27);
    else user.EscAfterPolls(c.poll);
    const size_t before = user.shown().size();
    // The file is gone while the user reads that it was removed.
    bool leftWhileTold = false;
    user.onMessage = [&](const std::string& id) {
      if (id == "GDCMM047") leftWhileTold = fs::exists(dir.path() / "FAMILY.GED");
    };
    ExportSelectedPersons();
    user.onMessage = nullptr;
    EXPECT_FALSE(leftWhileTold);
    user.DropAnswers();
    std::vector<std::string> ids, texts;
    for (size_t i = before; i < user.shown().size(); ++i)
      if (user.shown()[i].kind == "message") ids.push_back(user.shown()[i].id), texts.push_back(user.shown()[i].text);
    EXPECT_NE(std::find(ids.begin(), ids.end(), "GDCMM047"), ids.end()) << ::testing::PrintToString(ids);
    EXPECT_EQ(std::find(ids.begin(), ids.end(), "GDCMM009"), ids.end()) << ::testing::PrintToString(ids);
    const std::string removed = "the incomplete GEDCOM file " + dir.path().string() + "/FAMILY.GED was removed.";
    EXPECT_NE(std::find_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(removed) != std::string::npos; }),
              texts.end()) << ::testing::PrintToString(texts);
    for (const auto& entry : fs::directory_iterator(dir.path()))
      EXPECT_NE(entry.path().filename().string().rfind("FAMILY.G", 0), 0u) << entry.path();
  }
}

// Peter married Ella, so his chain of families begins with one that is not Lucy's parents':
// the parent-pair pass looks at it, and Esc there stops the run; another key changes nothing.
TEST_F(GedcomExportTest, EscWhileThePartnersFamiliesAreSearchedStopsTheRun) {
  OpenForWriting();
  const int16_t ella = AddPerson("WHITE", 1927);
  const int16_t m = AddFamilyRecord(6, ella, 1945, 101);
  for (int16_t p : {int16_t{6}, ella}) {
    ReadPerson(p);
    Person.firstMarriage = m;
    if (p == ella) Person.gender = "F", Person.givenNames = FixedText("ELLA", 30);
    WritePerson();
  }
  CloseFamilyFiles();
  SelectionMarks.assign(9, 1);
  SelectionMarks[0] = 0;
  SelectedCount = 8;
  // The pass polls once for each person, once after each child of William's parents, and once
  // after Peter's family with Ella, when it comes to Lucy: the 11th poll.
  auto written = [&] {
    const std::vector<std::string> ids = user.MessageIds();
    return std::count(ids.begin(), ids.end(), "GDCMM009");
  };
  for (int key : {int{'x'}, 27}) {
    SCOPED_TRACE(key);
    fs::remove(dir.path() / "FAMILY.GED");
    GedcomOptions = 1023 - 1;
    Answer('1', 1);
    user.KeyAfterMessage("GDCMM014", 11, key);
    const auto before = written();
    ExportSelectedPersons();
    user.DropAnswers();
    EXPECT_EQ(written(), before + (key == 27 ? 0 : 1));
    if (key != 27) {
      EXPECT_NE(Exported().find("0 @F3@ FAM"), std::string::npos) << "Lucy's parents' family";
    }
  }
}

// Another key while the persons are written refreshes the counters at once.
TEST_F(GedcomExportTest, AKeyAmongThePersonsRefreshesTheCounters) {
  int refreshes[2];
  for (int key : {0, int{'x'}}) {
    fs::remove(dir.path() / "FAMILY.GED");
    GedcomOptions = 1023 - 1;
    Answer('1', 1);
    if (key != 0) user.KeyAfterMessage("GDCMM008", 2, key);
    const int before = user.refreshes();
    ExportSelectedPersons();
    refreshes[key != 0] = user.refreshes() - before;
    ExpectGolden("style1.ged", Exported());
  }
  EXPECT_EQ(refreshes[1], refreshes[0] + 1);
}

TEST_F(GedcomExportTest, NobodySelectedExportsNothing) {
  SelectionMarks.assign(8, 0);
  SelectedCount = 0;
  user.AnswerKey(13);
  ExportSelectedPersons();
  EXPECT_EQ(user.Messages().back(), "No records have been selected...");
  EXPECT_FALSE(fs::exists(dir.path() / "FAMILY.GED"));
}

TEST_F(GedcomExportTest, AFailedWriteStopsTheRunAndRemovesTheFile) {
  const std::string family = Bytes(1) + Bytes(2) + Bytes(3);
  GedcomOptions = 1023 - 1;
  Answer('1', 1, 0, false, false);
  user.AnswerKey(13);  // the write error
  user.AnswerKey(13);  // the run's end
  FailNthWrite(60);
  ExportSelectedPersons();
  FailNthWrite(0);
  const auto ids = user.MessageIds();
  EXPECT_NE(std::find(ids.begin(), ids.end(), "GDCMM042"), ids.end()) << ::testing::PrintToString(ids);
  EXPECT_NE(std::find(ids.begin(), ids.end(), "GDCMM047"), ids.end());
  EXPECT_EQ(std::find(ids.begin(), ids.end(), "GDCMM009"), ids.end());
  EXPECT_FALSE(fs::exists(dir.path() / "FAMILY.GED"));
  EXPECT_EQ(Bytes(1) + Bytes(2) + Bytes(3), family);
  EXPECT_EQ(SelectionMarks, std::vector<int16_t>({0, 1, 1, 1, 1, 1, 1, 1}));
}

// The lines wait in the channel's buffer until the file is closed; a close that cannot write
// them (a full disk) must not be told as a written file.
TEST_F(GedcomExportTest, AFailedCloseIsNoWrittenFile) {
  GedcomOptions = 1023 - 1;
  Answer('1', 1, 0, false, false);
  user.AnswerKey(13);  // the write error
  user.AnswerKey(13);  // the run's end
  {
    testing::FileSizeLimit limit(300);
    ExportSelectedPersons();
  }
  const auto ids = user.MessageIds();
  EXPECT_NE(std::find(ids.begin(), ids.end(), "GDCMM042"), ids.end()) << ::testing::PrintToString(ids);
  EXPECT_NE(std::find(ids.begin(), ids.end(), "GDCMM047"), ids.end());
  EXPECT_EQ(std::find(ids.begin(), ids.end(), "GDCMM009"), ids.end());
  EXPECT_FALSE(fs::exists(dir.path() / "FAMILY.GED"));
}

TEST_F(GedcomExportTest, CancelAtTheHeaderPromptLeavesNoFile) {
  GedcomOptions = 1023 - 1;
  user.AnswerKey('1');
  user.AnswerKey('1');
  user.AnswerKey('N');
  user.AnswerModal(ModalResult{0, 27, std::string(1, '\x1b'), {}});
  ExportSelectedPersons();
  EXPECT_FALSE(fs::exists(dir.path() / "FAMILY.GED"));
  EXPECT_EQ(SelectedCount, 7);
}

TEST_F(GedcomExportTest, AnOrderOrStyleAnswerOutOfRangeAsksAgain) {
  GedcomOptions = 1023 - 1;
  user.AnswerKey('7');  // no order 7: asked again
  user.AnswerKey('1');
  user.AnswerKey('9');  // no style 9: asked again
  user.AnswerKey('1');
  user.AnswerKey('N');
  user.AnswerModal(ModalResult{-1, 13, "", {"Kadrevo Kinship Works", "1 Main Street", "Springfield", "(000) 000-0000",
                                           "ZODADA", "", "A test export", ""}});
  user.AnswerModal(ModalResult{-1, 0, std::string(1, '\0'), {}});
  user.AnswerKey(13);
  user.AnswerKey(13);
  ExportSelectedPersons();
  const auto ids = user.MessageIds();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "GDCMM004"), 2);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "GDCMM005"), 2);
  ExpectGolden("style1.ged", Exported());
}

// The partners of John and Mary's marriage record as the family file may hold them: each
// way the family record names John the husband or, with no sex letters, partner 1, and lists
// the three children.
TEST_F(GedcomExportTest, AMarriageHasItsOwnHusbandAndWifeAndAllTheirChildren) {
  struct Case {
    const char* name;
    bool marySpouse1;   // Mary is partner 1, as in a family added from her form
    bool lettersKept;   // John's and Mary's sex letters
    const char* family;
  } cases[] = {
      {"Mary partner 1", true, true, "1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n1 CHIL @I4@\r\n1 CHIL @I5@\r\n"},
      {"no sex letters", false, false, "1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n1 CHIL @I4@\r\n1 CHIL @I5@\r\n"},
      {"no sex letters, Mary partner 1", true, false,
       "1 HUSB @I2@\r\n1 WIFE @I1@\r\n1 CHIL @I3@\r\n1 CHIL @I4@\r\n1 CHIL @I5@\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildFamilyAgain();
    OpenForWriting();
    for (int16_t p : {1, 2}) {
      ReadPerson(p);
      if (!c.lettersKept) Person.gender = " ";
      WritePerson();
    }
    ReadPerson(1);
    ReadMiscRecord(Person.firstMarriage);
    if (c.marySpouse1) Marriage.partner1 = 2, Marriage.partner2 = 1;
    WriteMiscRecord();
    CloseFamilyFiles();
    GedcomOptions = 1023 - 1;
    Answer('1', 1, 0, fs::exists(dir.path() / "FAMILY.GED"));
    ExportSelectedPersons();
    const std::string file = Exported();
    EXPECT_NE(file.find("0 @F1@ FAM \r\n" + std::string(c.family)), std::string::npos) << file;
    EXPECT_NE(file.find("1 FAMC @F1@"), std::string::npos) << file;
  }
}

// Mary's note as records of 38 characters. GEDCOM 5.5 goes on after a line's end on a line that
// joins it without a blank, which the blank in front of it opens, and after a line break of the
// note on a continuation line; the other styles end a line at a lone blank, so that the blank
// it stands for is all a reader puts back, and keep a line break as the text holds it.
TEST_F(GedcomExportTest, NoteLinesEndAtABlankOrALineBreak) {
  const std::string word = std::string(38, 'x') + std::string(37, 'y');
  struct Case {
    const char* name;
    std::vector<std::string> records;
    int style;
    std::string lines;
  } cases[] = {
      {"a record that ends inside a word, 5.5", {"He was born in the old town of", "Springfield in Sangamon County, Ill. U", "SA, in 1901"},
       1, "1 NOTE He was born in the old town of Springfield in Sangamon County, Ill.\r\n2 CONC  USA, in 1901\r\n"},
      {"a record that ends inside a word, PAF 2.1", {"He was born in the old town of", "Springfield in Sangamon County, Ill. U", "SA, in 1901"},
       2, "1 NOTE He was born in the old town of Springfield in Sangamon County, Ill.\r\n2 CONT USA, in 1901\r\n"},
      {"line breaks, 5.5", {"Dear John,\\the farm was sold\\\\Mary"}, 1,
       "1 NOTE Dear John,\r\n2 CONT the farm was sold\r\n2 CONT \r\n2 CONT Mary\r\n"},
      {"a line break after a full line, 5.5", {std::string(38, 'x'), std::string(32, 'y') + "\\Mary"}, 1,
       "1 NOTE " + std::string(38, 'x') + std::string(32, 'y') + "\r\n2 CONT Mary\r\n"},
      {"line breaks, PAF 2.1", {"Dear John,\\the farm was sold\\\\Mary"}, 2,
       "1 NOTE Dear John,\\the farm was sold\\\\Mary\r\n"},
      {"a word longer than a line, 5.5", {word.substr(0, 38), word.substr(38)}, 1,
       "1 NOTE xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy\r\n2 CONC yyyyy\r\n"},
      {"a word longer than a line, PAF 2.1", {word.substr(0, 38), word.substr(38)}, 2, "\r\n2 CONT yyyyy\r\n"},
      {"a word longer than a line, PAF 2.0", {word.substr(0, 38), word.substr(38)}, 3, "\r\n1 NOTE yyyyy\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildFamilyAgain();
    OpenForWriting();
    int16_t first = 0, last = 0;
    for (const std::string& text : c.records) {
      const int16_t n = AddNote(2, text);
      if (last != 0) {
        ReadMiscRecord(last);
        NoteRec.next = n;
        WriteMiscRecord();
      }
      if (first == 0) first = n;
      last = n;
    }
    ReadPerson(2);
    Person.firstNote = first;
    WritePerson();
    CloseFamilyFiles();
    GedcomOptions = 1023 - 1;
    Answer('1', c.style, 0, fs::exists(dir.path() / "FAMILY.GED"));
    ExportSelectedPersons();
    const std::string file = Exported();
    EXPECT_NE(file.find(c.lines), std::string::npos) << file;
  }
}

}  // namespace
}  // namespace zodada
