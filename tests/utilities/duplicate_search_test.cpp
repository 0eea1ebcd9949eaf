// The duplicate data search: a family with two groups of matching persons in index order, its
// page, the marks for Save, the record sets and the minimum group size, Esc and no index.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/fixed_text.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/message_context.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "reporting/report_columns.h"
#include "reporting/report_output.h"
#include "reporting/runner_fixture.h"
#include "reporting/utility_runner.h"
#include "core/index_file.h"
#include "selection/list_program.h"
#include "selection/relationship_work_builder.h"
#include "core/relationship_work_file.h"
#include "core/select_file.h"
#include "utilities/duplicate_search.h"
#include "utilities/file_validation.h"
#include "validation_fixture.h"

namespace zodada::testing {
namespace {

constexpr int16_t kSurname = 0x0114, kGiven = 0x021E;

class DuplicateSearchTest : public ValidationTest {
 protected:
  void SetUp() override {
    ValidationTest::SetUp();
    ReportId = "MDAT";
    // In index order: Adams Mary 4, 5, 6; Baker Ann 2; Clark Eve 7; Smith John 1, 3.
    Damage([] {
      const char* names[][2] = {{"Smith", "John"}, {"Baker", "Ann"}, {"Smith", "John"}, {"Adams", "Mary"},
                                {"Adams", "Mary"}, {"Adams", "Mary"}, {"Clark", "Eve"}};
      for (int16_t n = 1; n <= 7; ++n) {
        if (n <= 4) ReadPerson(n);
        else AppendPerson();
        Person.surname = FixedText(names[n - 1][0], 20);
        Person.givenNames = FixedText(names[n - 1][1], 30);
        WritePerson();
      }
    });
    WriteIndex({kSurname, kGiven}, {4, 5, 6, 2, 7, 1, 3});
  }

  void WriteIndex(const std::vector<int16_t>& fields, const std::vector<int16_t>& order, int16_t options = 0,
                  bool marriedNames = false) {
    OpenFamilyFiles("READQ");
    ASSERT_EQ(StatusFlag, kTrue);
    IndexFieldCount = static_cast<int16_t>(fields.size() + 1);
    for (size_t i = 0; i < fields.size(); ++i) IndexFieldDescs[i + 1] = fields[i];
    IndexFieldDescs[fields.size() + 1] = kPersonNumberField;
    IndexOrder.assign(1, 0);
    IndexOrder.insert(IndexOrder.end(), order.begin(), order.end());
    RunState.indexOptions = options;
    RunState.marriedNames = marriedNames ? kTrue : kFalse;
    std::filesystem::remove(IndexFilePath());
    OpenIndexFile("CREATE");
    ASSERT_EQ(StatusFlag, kTrue);
    CloseFamilyFiles();
    IndexOrder.clear();
    RunState.marriedNames = kFalse;
  }

  // A complete select file of the family with flag byte flags[n - 1] for person n.
  void WriteSelectFile(const std::string& name, const std::vector<uint8_t>& flags) {
    OpenFamilyFiles("READQ");
    SelectHeader h;
    h.state = 2;
    h.stamp = NameHeaderBuffer.stamp;
    CloseFamilyFiles();
    h.personCount = static_cast<int16_t>(flags.size());
    for (size_t i = 0; i < flags.size(); ++i) CountSelectFlag(h, static_cast<int16_t>(i + 1), flags[i]);
    dir.Write(name, EncodeSelectHeader(h) + std::string(flags.begin(), flags.end()));
  }

  // Runs the search with the two sets answered ("1" all, "4" a range and its numbers).
  std::string Run(const std::string& set1, const std::string& set2,
                  const std::vector<std::vector<std::string>>& ranges = {}) {
    std::filesystem::remove(ReportFilePath());
    user.Answer("VLDTM030", set1);
    user.Answer("VLDTM030", set2);
    for (const auto& r : ranges) user.AnswerModal(ModalResult{kTrue, 13, "", r});
    AnswerKey = 0;
    OpenFamilyFiles("READQ");
    CloseFamilyFiles();
    FileValidationMain("PROCESS");
    return std::filesystem::exists(ReportFilePath()) ? ReportFileText() : std::string();
  }

  std::vector<int16_t> Marks() const {
    return std::vector<int16_t>(ValidationCounts.begin() + 1, ValidationCounts.end());
  }
};

TEST_F(DuplicateSearchTest, AllPersonsTwiceGivesThePageOfBothGroups) {
  const std::string page = Run("1", "1");
  ExpectGolden("duplicate_search_all.txt", page);
  EXPECT_NE(page.find("5 persons matched in 2 groups."), std::string::npos) << page;
  EXPECT_EQ(Marks(), (std::vector<int16_t>{1, 0, 1, 1, 1, 1, 0}));
  EXPECT_EQ(ValidationCounts[0], 5);
  EXPECT_NE(UPgm().PanelShown, 0) << "the panel stays for Save";
  const std::vector<std::string> fields = UPgm().panels["DUPVLDT"].values;
  EXPECT_EQ(fields, (std::vector<std::string>{"7", "7", "2", "5", "2"})) << "sets, MNMC, matches, groups";
  EXPECT_TRUE(UPgm().panels["DUPVLDT"].ticks[1] && UPgm().panels["DUPVLDT"].ticks[2]);
}

TEST_F(DuplicateSearchTest, EveryPageKeepsOrTells) {
  ExpectEveryPageKeepsOrTells([&] { return Run("1", "1"); }, {"XXXXM009"});
}

TEST_F(DuplicateSearchTest, GroupsNeedMembersOfBothSetsAndTheMinimumSize) {
  struct Row {
    const char* name;
    std::vector<std::string> set1, set2;  // a range of person numbers each
    int16_t minimum;
    std::vector<int16_t> marks;
    const char* total;
  } rows[] = {
      // Smith 1 only in set 1, Smith 3 only in set 2: one group, counted 1,1.
      {"one of each set", {"1", "2"}, {"3", "7"}, 2, {1, 0, 2, 0, 0, 0, 0}, "(1,1)=2"},
      // Adams 4 to 6 in set 1 alone: never a group, however large.
      {"set 1 alone", {"4", "6"}, {"1", "3"}, 2, {0, 0, 0, 0, 0, 0, 0}, "(0,0)=0"},
      // Adams 4 and 5 in both sets, 6 in set 2: three members.
      {"both and set 2", {"4", "5"}, {"4", "7"}, 3, {0, 0, 0, 1, 1, 2, 0}, "(2,1)=3"},
      {"one fewer than the minimum", {"4", "5"}, {"5", "5"}, 3, {0, 0, 0, 0, 0, 0, 0}, "(0,0)=0"},
      // A minimum of 0 means 2.
      {"minimum 0", {"1", "1"}, {"3", "3"}, 0, {1, 0, 2, 0, 0, 0, 0}, "(1,1)=2"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    SetOption("MDAT", "MNMC", r.minimum);
    const std::string page = Run("4", "4", {r.set1, r.set2});
    EXPECT_EQ(Marks(), r.marks);
    EXPECT_NE(page.find(std::string(r.total) + " persons matched"), std::string::npos) << page;
    // The totals line once, never a heading with the values other messages left.
    size_t lines = 0;
    for (size_t at = page.find(" persons matched in "); at != std::string::npos;
         at = page.find(" persons matched in ", at + 1))
      ++lines;
    EXPECT_EQ(lines, 1u) << page;
  }
}

// A range whose first number is above its last is told, and the prompt comes back with the
// numbers typed; Esc to the message asks for the record set again.
TEST_F(DuplicateSearchTest, ARangeThatStartsAboveItsEndIsToldAndAskedAgain) {
  struct Row {
    const char* name;
    std::vector<std::string> answers;  // the set questions
    std::vector<std::vector<std::string>> ranges;
    const char* toldAnswer;            // the answer to the range message, nullptr when not told
    std::vector<int16_t> marks;
  } rows[] = {
      {"corrected", {"4", "4"}, {{"5", "1"}, {"1", "1"}, {"3", "3"}}, "\r", {1, 0, 2, 0, 0, 0, 0}},
      {"Esc to the message", {"4", "4", "4"}, {{"7", "3"}, {"1", "1"}, {"3", "3"}}, "\x1b", {1, 0, 2, 0, 0, 0, 0}},
      // A last number of 0 means the last person: no range starts above it.
      {"last number 0", {"4", "4"}, {{"3", "0"}, {"1", "1"}}, nullptr, {2, 0, 1, 0, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::filesystem::remove(ReportFilePath());
    const int told = user.Count("VLDTM031"), asked = user.Count("VLDTM030");
    const size_t shown = user.shown().size();
    for (const std::string& a : r.answers) user.Answer("VLDTM030", a);
    if (r.toldAnswer) user.Answer("VLDTM031", r.toldAnswer);
    for (const auto& range : r.ranges) user.AnswerModal(ModalResult{kTrue, 13, "", range});
    AnswerKey = 0;
    OpenFamilyFiles("READQ");
    CloseFamilyFiles();
    FileValidationMain("PROCESS");
    EXPECT_EQ(user.Count("VLDTM031") - told, r.toldAnswer ? 1 : 0);
    EXPECT_EQ(user.Count("VLDTM030") - asked, static_cast<int>(r.answers.size()));
    EXPECT_EQ(Marks(), r.marks);
    EXPECT_EQ(user.pending(), 0u);
    std::vector<std::vector<std::string>> prompts;
    for (size_t i = shown; i < user.shown().size(); ++i) {
      if (user.shown()[i].kind != "modal" || user.shown()[i].text != "frmKDRVMsgD.GetIDRange") continue;
      std::vector<std::string> numbers;
      for (const std::string& a : user.shown()[i].args) numbers.push_back(Trim(a));
      prompts.push_back(numbers);
    }
    ASSERT_EQ(prompts.size(), r.ranges.size());
    if (r.toldAnswer && r.toldAnswer[0] == '\r') {
      EXPECT_EQ(prompts[1], r.ranges[0]) << "asked again as typed";
    }
  }
}

TEST_F(DuplicateSearchTest, APersonOfNeitherSetDoesNotSplitAGroup) {
  // Sorted by the given names alone, Baker 2 lies between the two Smiths and is in neither set.
  WriteIndex({kGiven}, {4, 5, 6, 1, 2, 3, 7});
  const std::string page = Run("4", "4", {{"1", "1"}, {"3", "3"}});
  EXPECT_EQ(Marks(), (std::vector<int16_t>{1, 0, 2, 0, 0, 0, 0})) << page;
}

TEST_F(DuplicateSearchTest, TheIndexsNameAndDateOptionsDecideAMatch) {
  // Smith 1 becomes Smyth, born 1 Mar 1900; Smith 3 is born 5 Jul 1900, Adams 4 in 1901.
  Damage([] {
    ReadPerson(1);
    Person.surname = FixedText("Smyth", 20);
    Person.birthYear = 1900;
    Person.birthMonthDay = 301;
    WritePerson();
    ReadPerson(3);
    Person.birthYear = 1900;
    Person.birthMonthDay = 705;
    WritePerson();
    ReadPerson(4);
    Person.birthYear = 1901;
    WritePerson();
  });
  constexpr int16_t kBirth = 0x030B;
  struct Row {
    const char* name;
    std::vector<int16_t> fields;
    int16_t options;  // name option + 4 x date option
    std::vector<int16_t> marks;
  } rows[] = {
      {"surnames as they stand", {kSurname}, 0, {0, 0, 0, 0, 0, 0, 0}},
      {"surnames by their code", {kSurname}, 2, {1, 0, 1, 0, 0, 0, 0}},
      {"code and text", {kSurname}, 3, {0, 0, 0, 0, 0, 0, 0}},
      {"birth dates in full", {kBirth}, 0, {0, 0, 0, 0, 0, 0, 0}},
      {"birth years", {kBirth}, 5 * 4, {1, 0, 1, 0, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    WriteIndex(r.fields, {1, 3, 4, 2}, r.options);
    Run("4", "4", {{"1", "4"}, {"1", "4"}});
    EXPECT_EQ(Marks(), r.marks);
  }
}

TEST_F(DuplicateSearchTest, ColumnsWiderThanAFilesLineAreAskedFor) {
  // On the screen every gap grows from MNGP to MXGP without a question.
  Run("1", "1");
  EXPECT_EQ(user.Count("XXXXM009"), 0);
  for (int kind : {1, 2, 3}) EXPECT_EQ(ListColumnGaps[static_cast<size_t>(kind)], 5) << kind;
  // A file of 40 columns: the count, surname and given-name columns need 2+5 + 2+20 + 2+30.
  PrinterSetup narrow = PrinterSetupOf("SCREEN", "To the screen", "SCRN:");
  narrow.pageWidth = 400;
  InstallPrinterSetups({narrow}, 1);
  struct Row {
    const char* answer;
    bool written;
  } rows[] = {{"N", false}, {"Y", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.answer);
    OutputDevice.type = kOutputFile;
    OutputDevice.fileName = FixedText("DUPS.TXT", 14);
    std::filesystem::remove(dir.path() / "DUPS.TXT");
    user.Answer("XXXXM009", r.answer);
    const int asked = user.Count("XXXXM009");
    Run("1", "1");
    EXPECT_EQ(user.Count("XXXXM009"), asked + 1);
    EXPECT_EQ(MsgContext.numbers[2], 61 + PageState.insideMargin + PageState.outsideMargin);
    const std::string text = std::filesystem::exists(dir.path() / "DUPS.TXT") ? dir.Read("DUPS.TXT") : "";
    EXPECT_EQ(text.find("Adams") != std::string::npos, r.written) << text;
    EXPECT_EQ(user.Count("XXXXM018"), 0) << "a refused layout is no stop with Esc";
  }
}

TEST_F(DuplicateSearchTest, EscDuringTheWalkEndsWithTheTotalsSoFar) {
  user.EscAfterPolls(5);  // before the fifth position: after the Adams group only
  const std::string page = Run("1", "1");
  EXPECT_NE(page.find("3 persons matched in 1 groups."), std::string::npos) << page;
  EXPECT_EQ(Marks(), (std::vector<int16_t>{0, 0, 0, 1, 1, 1, 0}));
}

TEST_F(DuplicateSearchTest, AnyOtherKeyDuringTheWalkShowsHowFarItHasComeAndGoesOn) {
  user.KeyAfterPolls(3, 'x');  // before the third position
  const std::string page = Run("1", "1");
  ASSERT_EQ(user.Count("VLDTM025"), 1);
  const size_t at = static_cast<size_t>(std::find(user.ids().begin(), user.ids().end(), "VLDTM025") - user.ids().begin());
  EXPECT_NE(user.texts()[at].find(" 3 of 7 "), std::string::npos) << user.texts()[at];
  EXPECT_NE(page.find("5 persons matched in 2 groups."), std::string::npos) << page;
}

// The relationship work file and the select file as record sets: every person of the file
// belongs to the set, whatever its flag; a set that cannot be read is asked for again.
TEST_F(DuplicateSearchTest, RecordSetsFromTheWorkFileAndTheSelectFile) {
  // The relatives of person 3: its parents Smith John 1 and Baker Ann 2, itself and Adams 4.
  FileNames[7] = FixedText("FAMILYR.WRK", 12);
  WorkHeader.ancestorMaxGL = 53;
  WorkHeader.descendantMaxGL = 99;
  WorkHeader.options = 0;
  RWRKBuild(3, 3);
  ASSERT_EQ(StatusFlag, kTrue);
  FileNames[10] = FixedText("PICKED.SEL", 12);
  // Smith 3 selected as secondary, Adams 5 as primary.
  WriteSelectFile("PICKED.SEL", {0, 0, 2, 0, 1, 0, 0});
  const ModalResult located{kTrue, 13, "", {}};
  struct Row {
    const char* name;
    std::vector<std::string> answers;  // set 1, set 2 (and again after a refusal)
    std::vector<ModalResult> modals;   // the select file's chooser, the range prompts
    bool withSelectFile;
    const char* sizes[2];
    std::vector<int16_t> marks;
    const char* total;
  } rows[] = {
      // Adams 4 (a relative) with Adams 5 and 6 of the range: one group of 1,2.
      {"work file and a range", {"2", "4"}, {{kTrue, 13, "", {"5", "7"}}}, true, {"4", "3"}, {0, 0, 0, 1, 2, 2, 0},
       "(1,2)=3"},
      // Smith 3 from the select file with Smith 1 of the range; Adams 5 alone counts nothing.
      {"select file and a range", {"3", "4"}, {located, {kTrue, 13, "", {"1", "1"}}}, true, {"2", "1"},
       {2, 0, 1, 0, 0, 0, 0}, "(1,1)=2"},
      // The work file against the select file: Smith 3 is in both, Smith 1 in the work file only;
      // Adams 4 of the work file with Adams 5 of the select file.
      {"work file and select file", {"2", "3"}, {located}, true, {"4", "2"}, {1, 0, 1, 1, 2, 0, 0}, "(3,1)=4"},
      // Without the select file set 1 is asked for again, and a range answers it.
      {"no select file", {"3", "4", "4"}, {located, {kTrue, 13, "", {"1", "1"}}, {kTrue, 13, "", {"3", "3"}}}, false,
       {"1", "1"}, {1, 0, 2, 0, 0, 0, 0}, "(1,1)=2"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (!r.withSelectFile) std::filesystem::remove(dir.path() / "PICKED.SEL");
    std::filesystem::remove(ReportFilePath());
    const int asked = user.Count("VLDTM030");
    for (const std::string& a : r.answers) user.Answer("VLDTM030", a);
    for (const ModalResult& m : r.modals) user.AnswerModal(m);
    AnswerKey = 0;
    OpenFamilyFiles("READQ");
    CloseFamilyFiles();
    FileValidationMain("PROCESS");
    const std::string page = std::filesystem::exists(ReportFilePath()) ? ReportFileText() : std::string();
    EXPECT_EQ(user.Count("VLDTM030") - asked, static_cast<int>(r.answers.size()));
    EXPECT_EQ(UPgm().panels["DUPVLDT"].values[0], r.sizes[0]);
    EXPECT_EQ(UPgm().panels["DUPVLDT"].values[1], r.sizes[1]);
    EXPECT_EQ(Marks(), r.marks);
    EXPECT_NE(page.find(std::string(r.total) + " persons matched"), std::string::npos) << page;
    EXPECT_EQ(user.pending(), 0u);
  }
}

TEST_F(DuplicateSearchTest, TheMarriedNameOptionComparesAWifesMarriedSurname) {
  // Baker Ann 2, the wife of Smith John 1, and Clark Eve 7 renamed Smith Ann.
  Damage([] {
    ReadPerson(1);
    Person.gender = "M";
    WritePerson();
    ReadPerson(2);
    Person.gender = "F";
    WritePerson();
    ReadPerson(7);
    Person.surname = FixedText("Smith", 20);
    Person.givenNames = FixedText("Ann", 30);
    Person.gender = "F";
    WritePerson();
  });
  struct Row {
    bool married;
    std::vector<int16_t> marks;
  } rows[] = {
      {false, {1, 0, 1, 1, 1, 1, 0}},
      {true, {1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.married);
    WriteIndex({kSurname, kGiven}, {4, 5, 6, 2, 7, 1, 3}, 0, r.married);
    const std::string page = Run("1", "1");
    EXPECT_EQ(Marks(), r.marks) << page;
    EXPECT_NE(page.find(r.married ? "7 persons matched in 3 groups." : "5 persons matched in 2 groups."),
              std::string::npos)
        << page;
  }
}

// Printed on both sides of the paper, the walk and its totals run again for the other side.
TEST_F(DuplicateSearchTest, TheOtherSideRunsTheWalkAgain) {
  PrinterSetup duplex = PrinterSetupOf("LASER", "The laser printer", "LPT1:");
  duplex.pageWidth = 1400;
  duplex.options = 2;  // both sides
  InstallPrinterSetups({duplex}, 1);
  OutputDevice.type = kOutputPrinter;
  user.Answer("XXXXM072", "1");  // the odd pages first
  user.Answer("XXXXM081", "Y");  // then the other side
  Run("1", "1");
  EXPECT_EQ(user.Count("XXXXM081"), 1);
  EXPECT_EQ(user.Count("VLDTM026"), 2) << "the ending once for each side";
  EXPECT_EQ(Marks(), (std::vector<int16_t>{1, 0, 1, 1, 1, 1, 0}));
  const std::string printed = printer.Transcript();
  const size_t first = printed.find("5 persons matched in 2 groups.");
  EXPECT_NE(first, std::string::npos) << printed;
  EXPECT_EQ(printed.find("5 persons matched", first + 1), std::string::npos) << "page 1 is printed on its side only";
}

TEST_F(DuplicateSearchTest, WithoutAnIndexItSaysWhereTheIndexIsMadeAndWritesNothing) {
  std::filesystem::remove(IndexFilePath());
  const size_t before = user.ids().size();
  const std::string page = Run("1", "1");
  EXPECT_EQ(page, "");
  EXPECT_EQ(user.Count("VLDTM030"), 0) << "no set is asked for";
  ASSERT_EQ(user.ids().size(), before + 1);
  EXPECT_EQ(user.ids().back(), "XXXXM132") << "not the opener's file-not-found";
  EXPECT_NE(user.texts().back().find(IndexFilePath()), std::string::npos) << user.texts().back();
  EXPECT_NE(user.texts().back().find("Utilities, Index File"), std::string::npos) << user.texts().back();
  EXPECT_EQ(RunState.familyFilesOpen, 0);
  user.DropAnswers();
}

TEST_F(DuplicateSearchTest, EscAtTheSetQuestionWritesNothing) {
  const std::string page = Run("\x1b", "1");
  EXPECT_EQ(page, "");
  EXPECT_EQ(RunState.familyFilesOpen, 0);
}

}  // namespace
}  // namespace zodada::testing
