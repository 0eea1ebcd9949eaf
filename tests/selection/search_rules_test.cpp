/*
 * Checks text patterns, the stored form of a search rule, the choice of a person's latest address,
 * and the selection operations SelectSET and SelectFILE. The rule tests build a small family file,
 * fill a SearchRules and run an operation on shared globals: SelectionMarks holds 0, 1 (primary)
 * or 2 (secondary) for a person, next to the counts and the first and last selected number.
 * Records pass through globals as well, so a read must come before code that uses Person, Marriage
 * or AddressIndex. Answers to questions are queued in user before the call that asks them. Persons
 * and rules count from 1.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/family_file.h"
#include "core/family_records.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "selection/latest_address.h"
#include "selection/search_rules.h"
#include "core/select_file.h"
#include "selection/select_file_operations.h"
#include "core/selection.h"
#include "support/family_fixture.h"

namespace zodada {
namespace {

// The sound table is indexed by character code minus one, so the digit for 'S' (code 83) sits at
// index 82, and capitals and small letters share digits. Entries for other characters stay at
// \xff, which keeps them apart from the letters coded '0'. Tests that search text call this first
// because the tables are shared state.
void DefaultSoundDigits() {
  UpperCaseMap.assign(255, '\0');
  UpperCaseTexts.assign(1, "");
  SoundexCodes.assign(255, '\xff');
  const std::string digits = "01230120022455012623010202";
  for (int i = 0; i < 26; ++i) {
    SoundexCodes[static_cast<size_t>('A' + i - 1)] = digits[static_cast<size_t>(i)];
    SoundexCodes[static_cast<size_t>('a' + i - 1)] = digits[static_cast<size_t>(i)];
  }
}

TEST(TextSearchTest, PatternsAgainstSurnames) {
  DefaultSoundDigits();
  const std::vector<std::string> targets = {"Smith", "Smithson", "Goldsmith", ""};
  struct Case {
    const char* pattern;
    std::vector<bool> matches;  // against each target in turn
  };
  // A leading # turns the answer round: "=Smith" is true for Smith alone, so "#=Smith" is true for
  // the other three. A bare # does the same to the empty pattern and so finds the targets that are
  // not empty. By sound, Smith gives S530 and Smithson S532, which is why ~Smith refuses Smithson.
  const std::vector<Case> cases = {
      {"Smith", {true, true, false, false}},
      {"^Smith", {true, true, true, false}},  // retried once as "smith"
      {"=Smith", {true, false, false, false}},
      {"#=Smith", {false, true, true, true}},
      {"~Smith", {true, false, false, false}},  // Smiths is S532, not S530
      {"^^~Smith", {true, true, true, false}},  // S53 only; smith inside Goldsmith
      {"", {false, false, false, true}},       // an empty pattern finds an empty target
      {"#", {true, true, true, false}},
  };
  for (const Case& c : cases)
    for (size_t t = 0; t < targets.size(); ++t) {
      EXPECT_EQ(TEXTSearch(c.pattern, targets[t]), c.matches[t]) << c.pattern << " against \"" << targets[t] << '"';
      // The answer comes back twice, as the return value and in StatusFlag as -1 or 0, and the two
      // must agree.
      EXPECT_EQ(StatusFlag, c.matches[t] ? -1 : 0);
    }
}

TEST(TextSearchTest, OnlyAnUpperCaseFirstLetterIsRetried) {
  DefaultSoundDigits();
  // Capital and small letters lie 32 codes apart, and '1' (0x31) plus 32 is 'Q' (0x51). A retry
  // that added 32 without first testing for a capital would find Q850 here. The same step takes
  // \xC5 to \xE5 below.
  EXPECT_FALSE(TEXTSearch("^1850", "Q850"));  // a digit is not raised to a letter
  EXPECT_TRUE(TEXTSearch("^Oslo", "in oslo"));
  EXPECT_TRUE(TEXTSearch("^\xC5sa", "\xE5sa"));  // an accented capital: its small letter
  EXPECT_FALSE(TEXTSearch("^smith", "Smith"));   // small letters are not raised
}

TEST(SelectRuleTest, RecordLayoutAndCriteriaMask) {
  SelectRule blank;
  const std::string bytes = EncodeSelectRule(blank);
  ASSERT_EQ(bytes.size(), 159u);
  // Numbers are stored low byte first: 1, then \xff\x7f for 32767, the widest range of person
  // numbers. The length 6 is given because the text holds zero bytes, at which a plain literal
  // would end.
  EXPECT_EQ(bytes.substr(0, 6), std::string("\1\0\xff\x7f\0\0", 6));
  // Two open upper limits, each 0x270F, that is 9999.
  EXPECT_EQ(bytes.substr(60, 4), std::string("\x0f\x27\x0f\x27", 4));
  EXPECT_EQ(bytes.substr(154), "     ");
  // A rule left at its defaults sets no criterion bit, although its limits are not all zero.
  EXPECT_EQ(CriteriaMask(blank), 0);
  SelectRule r;
  r.highest = 200;
  r.surname = FixedText("Smith", 20);
  r.deathToYear = 1900;
  r.flags = kChangedAny;
  r.motherMark = "*";
  // Five fields differ from the blank rule and give five bits, 1349 in all. The surname alone
  // gives 4, as the select-file test below relies on.
  EXPECT_EQ(CriteriaMask(r), 1 | 4 | 64 | 256 | 1024);
  EXPECT_EQ(DecodeSelectRule(EncodeSelectRule(r)), r);
}

// A family of persons with marriages and addresses for the rule tests.
class SearchTest : public testing::FamilyFileTest {
 protected:
  // WorkPath is set to the family's directory so that select files land where the tests read them
  // back. The base SetUp has to run first, since FamilyPath is used here, and the family must
  // exist before it is opened.
  void SetUp() override {
    FamilyFileTest::SetUp();
    DefaultSoundDigits();
    GenderLetters = {"", "M", "F"};
    WorkPath = FamilyPath;
    FileNames[10] = FixedText("FAMILY.SEL", 12);
    CreateFamily();
    OpenForWriting();
  }
  // The files are closed before the base class clears up, and WorkPath is emptied because it is a
  // global that would outlive this test.
  void TearDown() override {
    CloseFamilyFiles();
    WorkPath.clear();
    FamilyFileTest::TearDown();
  }
  // Changes person n through `change` and writes it.
  void Change(int16_t n, const std::function<void(PersonRecord&)>& change) {
    // Goes through the global Person, so whatever a test had read there is replaced by person n. A
    // failed ASSERT leaves only this helper, not the test that called it.
    ReadPerson(n);
    ASSERT_EQ(StatusFlag, -1);
    change(Person);
    WritePerson();
    ASSERT_EQ(StatusFlag, -1);
  }
  // Sets firstMarriage on both partners, replacing any earlier link, so with this helper a person
  // keeps one reachable marriage. An endYear of 0 means that the marriage has not ended.
  int16_t Marry(int16_t a, int16_t b, int16_t endYear = 0) {
    int16_t q = AddFamilyRecord(a, b, 1900);
    ReadMiscRecord(q);
    Marriage.endYear = endYear;
    WriteMiscRecord();
    Change(a, [&](PersonRecord& p) { p.firstMarriage = q; });
    Change(b, [&](PersonRecord& p) { p.firstMarriage = q; });
    return q;
  }
  // Starts from record 0 as a new address and learns its number from ownNumber after the write.
  // The caller must still store that number in the firstAddress of the person or marriage; until
  // then no owner points to it. A toYear of 0 means the address is still in use.
  int16_t Address(uint8_t ownerKind, int16_t owner, int16_t fromYear, int16_t toYear) {
    ReadAddress(0);
    EXPECT_EQ(StatusFlag, -1);
    AddressIndex.ownerKind = ownerKind;
    AddressIndex.owner = owner;
    AddressIndex.fromYear = fromYear;
    AddressIndex.toYear = toYear;
    WriteAddress();
    EXPECT_EQ(StatusFlag, -1);
    return AddressIndex.ownNumber;
  }
  // Applies `rule` to every person (all primary) and returns the persons kept.
  std::vector<int> Apply(const SelectRule& rule) {
    // The selection is rebuilt for each call, because SelectSET only narrows what is already
    // marked; without this a second rule would see just the survivors of the first.
    BuildSelection(0);
    SearchRules rules;
    rules.rule[1] = rule;
    // SelectSET takes the mask as given beside the rule, so it has to be worked out anew whenever
    // the rule changes.
    rules.masks[1] = CriteriaMask(rule);
    rules.ruleCount = 1;
    SelectSET("AppRule", rules);
    std::vector<int> kept;
    for (size_t n = 1; n < SelectionMarks.size(); ++n)
      if (SelectionMarks[n] != 0) kept.push_back(static_cast<int>(n));
    return kept;
  }
};

TEST_F(SearchTest, FlagWordAnswers) {
  for (int i = 1; i <= 6; ++i) AddPerson("P" + std::to_string(i));
  Marry(1, 2);                  // a current marriage
  Marry(3, 4, 1950);            // ended
  Change(2, [](PersonRecord& p) { p.deathYear = 1960; });
  const int16_t own = Address(kOwnerPerson, 3, 1940, 0);
  Change(3, [&](PersonRecord& p) { p.firstAddress = own; });
  // Person 1 is read again because the calls above left another person in Person, and the marriage
  // number is taken from it.
  ReadPerson(1);
  const int16_t couple = Address(kOwnerMarriage, Person.firstMarriage, 1930, 1935);
  ReadMiscRecord(Person.firstMarriage);
  Marriage.firstAddress = couple;
  WriteMiscRecord();
  // Writing marks persons as changed: the flag bytes are set in the file itself.
  CloseFamilyFiles();
  // Person n starts at n * kPersonSize, one record's length being taken up before person 1. Byte
  // 34 becomes 32 for person 5, 64 for person 6 and 0 for the rest: kChangedYes then finds 64
  // only, kChangedAny finds both.
  for (int16_t n = 1; n <= 6; ++n)
    Patch(1, static_cast<size_t>(n) * kPersonSize + 34, std::string(1, static_cast<char>(n == 5 ? 32 : n == 6 ? 64 : 0)));
  OpenForWriting();
  struct Case {
    int16_t flags;
    std::vector<int> kept;
  };
  // For a current marriage the person's own death counts, not the partner's: 2 drops out, but 1
  // stays although 2 has died. In the last case both groups must hold: {1, 2, 3, 4} for married
  // and {3} for a current residence leave {3}.
  const std::vector<Case> cases = {
      {kMarriedYes, {1, 2, 3, 4}},
      {kMarriedNo, {5, 6}},
      {kMarriedCurrent, {1}},           // 2 has died, 3 and 4 ended theirs
      {kResidenceYes, {1, 2, 3}},       // 1 and 2 through their couple address
      {kResidenceNo, {4, 5, 6}},
      {kResidenceCurrent, {3}},         // the couple address of 1 and 2 has ended
      {kChangedYes, {6}},
      {kChangedAny, {5, 6}},
      {kChangedNo, {1, 2, 3, 4}},
      {kMarriedYes | kResidenceCurrent, {3}},
  };
  for (const Case& c : cases) {
    SelectRule rule;
    rule.flags = c.flags;
    EXPECT_EQ(Apply(rule), c.kept) << "flags " << c.flags;
  }
}

TEST_F(SearchTest, TheLatestAddressIsTheLaterOneAndATieGoesToTheCouple) {
  AddPerson("A");
  AddPerson("B");
  const int16_t q = Marry(1, 2);
  // Both addresses begin in 1950. The start year decides, so the couple address wins the tie
  // although it ended in 1960 and the person's own is still open.
  const int16_t own = Address(kOwnerPerson, 1, 1950, 0);
  const int16_t couple = Address(kOwnerMarriage, q, 1950, 1960);
  Change(1, [&](PersonRecord& p) { p.firstAddress = own; });
  ReadMiscRecord(q);
  Marriage.firstAddress = couple;
  WriteMiscRecord();
  ReadPerson(1);
  // Works on the person last read into Person, and leaves the chosen address in AddressIndex
  // besides its number in LatestAddressRecord. LatestAddressSpouse names the partner when the
  // address is the couple's and is 0 when it is the person's own.
  FindLatestAddress();
  EXPECT_EQ(LatestAddressRecord, couple);
  EXPECT_EQ(LatestAddressSpouse, 2);
  EXPECT_EQ(AddressIndex.toYear, 1960);
  ReadAddress(couple);
  // One year earlier, 1949 against 1950, is enough for the own address to win.
  AddressIndex.fromYear = 1949;
  WriteAddress();
  ReadPerson(1);
  FindLatestAddress();
  EXPECT_EQ(LatestAddressRecord, own);
  EXPECT_EQ(LatestAddressSpouse, 0);
  EXPECT_EQ(AddressIndex.ownNumber, own);  // the own address is read again
  // Person 2 has no address of their own, so the couple address is found even with its earlier
  // start.
  ReadPerson(2);
  FindLatestAddress();
  EXPECT_EQ(LatestAddressRecord, couple);
  EXPECT_EQ(LatestAddressSpouse, 1);
}

TEST_F(SearchTest, DateRangesAndMarks) {
  // Each pair is a year and month*100+day, so 1231 is 31 December. Persons 1 and 5 lie one day
  // outside the years 1800 to 1850, and 2 and 4 on the first and last day inside, which shows that
  // both limits are included.
  const int16_t born[][2] = {{1799, 1231}, {1800, 101}, {1825, 615}, {1850, 1231}, {1851, 101}};
  for (auto& b : born) AddPerson("P", b[0], b[1]);
  Change(3, [](PersonRecord& p) { p.certainty = 1 | (1 << 4); });  // adoptive father, questioned birth
  Change(4, [](PersonRecord& p) { p.certainty = 1; });
  SelectRule years;
  years.birthFromYear = 1800;
  years.birthToYear = 1850;
  EXPECT_EQ(Apply(years), (std::vector<int>{2, 3, 4}));
  SelectRule june;  // any year, June only: month*100+day is tested on its own
  june.birthFromMonthDay = 601;
  june.birthToMonthDay = 630;
  EXPECT_EQ(Apply(june), (std::vector<int>{3}));
  SelectRule none;
  // A range from 601 to 531 does not run over the turn of the year. If it did, all five persons
  // would be found; as it is, none are.
  none.birthFromMonthDay = 601;
  none.birthToMonthDay = 531;
  EXPECT_EQ(Apply(none), (std::vector<int>{}));
  SelectRule father;
  father.fatherMark = "*";
  EXPECT_EQ(Apply(father), (std::vector<int>{3, 4}));
  SelectRule both = father;  // the birth date mark must hold as well
  ReadPerson(3);
  // CertaintyMark reads the global Person, hence the ReadPerson(3) before it. The mark must not be
  // blank, or it could not tell person 3, whose birth date is questioned, from person 4.
  both.birthMark = CertaintyMark("BD");
  ASSERT_NE(both.birthMark, " ");
  EXPECT_EQ(Apply(both), (std::vector<int>{3}));
}

TEST_F(SearchTest, TheRangeOfTheRulesClearsOnlyTheChosenSetOutsideIt) {
  for (int i = 1; i <= 8; ++i) AddPerson("P");
  BuildSelection(0);
  for (int n : {2, 7}) SelectionMarks[static_cast<size_t>(n)] = 2;
  // The marks were changed by hand, so the counts must be put right by hand: 8 persons, of whom 2
  // and 7 are now secondary.
  PrimaryCount = 6;
  SecondaryCount = 2;
  SearchRules rules;
  rules.rule[1].lowest = 3;
  rules.rule[1].highest = 5;
  rules.masks[1] = CriteriaMask(rules.rule[1]);
  rules.ruleCount = 1;
  // With both sets filled, SelectSET asks which one the rules apply to; when all are primary, as
  // in Apply, no answer is needed.
  user.AnswerText("1");  // the primary set only
  SelectSET("AppRule", rules);
  // Outside 3 to 5, the primary persons 1, 6 and 8 are cleared while 2 and 7 keep their mark 2.
  // That makes 3 + 2 = 5 selected, from 2 to 7. Slot 0 is compared with itself because it stands
  // for no person.
  EXPECT_EQ(SelectionMarks, (std::vector<int16_t>{SelectionMarks[0], 0, 2, 1, 1, 1, 0, 2, 0}));
  EXPECT_EQ(PrimaryCount, 3);
  EXPECT_EQ(SecondaryCount, 2);
  EXPECT_EQ(SelectedCount, 5);
  EXPECT_EQ(FirstSelectedId, 2);
  EXPECT_EQ(LastSelectedId, 7);
}

TEST_F(SearchTest, ApplyingNoRulesOrAnEmptySetChangesNothing) {
  for (int i = 1; i <= 3; ++i) AddPerson("P");
  BuildSelection(0);
  SearchRules rules;
  rules.ruleCount = 0;
  SelectSET("AppRule", rules);
  EXPECT_EQ(SelectedCount, 3);
  rules.ruleCount = 1;  // the blank rule takes everyone
  rules.masks[1] = 0;
  SelectSET("AppRule", rules);
  EXPECT_EQ(SelectedCount, 3);
  // Four slots are slot 0 and three persons. With nobody marked, the call shows a message, which
  // the queued Enter (13) closes.
  SelectionMarks.assign(4, 0);
  PrimaryCount = SecondaryCount = SelectedCount = 0;
  user.AnswerKey(13);
  SelectSET("AppRule", rules);
  EXPECT_EQ(ShownIds().back(), "LISTM018");
}

// A child, its parents and grandparents, a sibling, a spouse and her parents, a child with his
// wife: every choice adds one degree of relatives per run.
TEST_F(SearchTest, SecondSelectAddsOneDegreePerRun) {
  AddPerson("GF");                 // 1
  AddPerson("GM");                 // 2
  // The last two numbers are father and mother. Persons are numbered in the order they are added,
  // so the order of these calls fixes the numbers used below.
  AddPerson("F", 0, 0, 1, 2);      // 3
  AddPerson("M");                  // 4
  AddPerson("J", 0, 0, 3, 4);      // 5: the candidate
  AddPerson("SIB", 0, 0, 3, 0);    // 6: a half-sibling through the father
  AddPerson("W");                  // 7
  AddPerson("WF");                 // 8
  AddPerson("K", 0, 0, 5, 7);      // 9
  AddPerson("KW");                 // 10
  // AddPerson was given only the links up to the parents here; the links down are set by hand.
  // Children are reached through a parent's firstChild and then nextChildOfFather, which is how 6
  // is found as a sibling: 5 to father 3, his first child 5, then 6.
  Change(7, [](PersonRecord& p) { p.father = 8; });
  Change(1, [](PersonRecord& p) { p.firstChild = 3; });
  Change(2, [](PersonRecord& p) { p.firstChild = 3; });
  Change(3, [](PersonRecord& p) { p.firstChild = 5; });
  Change(4, [](PersonRecord& p) { p.firstChild = 5; });
  Change(5, [](PersonRecord& p) { p.nextChildOfFather = 6; p.firstChild = 9; });
  Change(8, [](PersonRecord& p) { p.firstChild = 7; });
  Change(7, [](PersonRecord& p) { p.firstChild = 9; });
  Marry(5, 7);
  Marry(9, 10);
  auto selectOnly = [&](int n) {
    // Eleven slots for ten persons and slot 0. Each case must start from person 5 alone, or
    // relatives added by the case before would stay marked.
    SelectionMarks.assign(11, 0);
    SelectionMarks[static_cast<size_t>(n)] = 1;
    PrimaryCount = SelectedCount = 1;
    SecondaryCount = 0;
    FirstSelectedId = LastSelectedId = static_cast<int16_t>(n);
  };
  auto marked = [] {
    std::vector<int> m;
    // Packs person and mark into one number: 32 is person 3 with mark 2, and 102 is person 10 with
    // mark 2.
    for (size_t n = 1; n < SelectionMarks.size(); ++n)
      if (SelectionMarks[n]) m.push_back(static_cast<int>(n) * 10 + SelectionMarks[n]);
    return m;
  };
  SearchRules rules;
  rules.ruleCount = 0;
  struct Case {
    int16_t choice;
    std::vector<int> marks;  // person*10 + mark
  };
  const std::vector<Case> cases = {
      {kParents, {32, 42, 51}},
      {kSiblings, {51, 62}},
      {kChildren, {51, 92}},
      {kSpouse, {51, 72}},
      {kParentOfSpouse, {51, 82}},
      {kSpouseOfChild, {51, 102}},
  };
  for (const Case& c : cases) {
    selectOnly(5);
    rules.secondSelect = c.choice;
    SelectSET("App2ndS", rules);
    EXPECT_EQ(marked(), c.marks) << "choice " << c.choice;
  }
  selectOnly(5);
  rules.secondSelect = kParents;
  SelectSET("App2ndS", rules);
  // After the first run 3 and 4 are secondary, so the second run has both sets and asks. Answer 3
  // takes parents of both: 5 leads to 3 and 4, already marked and not counted again, and 3 leads
  // to 1 and 2. Person 5 keeps mark 1, and the secondary count is 4.
  user.AnswerText("3");  // both sets at the question
  SelectSET("App2ndS", rules);
  EXPECT_EQ(marked(), (std::vector<int>{12, 22, 32, 42, 51}));
  EXPECT_EQ(SecondaryCount, 4);
}

// The select-file operations as a table of (file byte, mark) -> new mark; persons 1 to 9 hold
// every pair, persons 10 and 11 lie past the file's last byte with marks 1 and 2.
TEST_F(SearchTest, SelectFileOperationsCombineTheFileWithTheMarks) {
  for (int i = 1; i <= 12; ++i) AddPerson("P");
  CloseFamilyFiles();
  auto setMarks = [](const std::vector<int16_t>& marks) {
    SelectionMarks = marks;
    PrimaryCount = SecondaryCount = 0;
    // Starts at the highest number so that the first marked person lowers it. With nobody marked
    // it stays 32767, and that is the lowest number the header of an empty select file holds.
    FirstSelectedId = 32767;
    LastSelectedId = 0;
    for (size_t n = 1; n < marks.size(); ++n) {
      if (!marks[n]) continue;
      (marks[n] == 1 ? PrimaryCount : SecondaryCount)++;
      FirstSelectedId = std::min<int16_t>(FirstSelectedId, static_cast<int16_t>(n));
      LastSelectedId = static_cast<int16_t>(n);
    }
    SelectedCount = static_cast<int16_t>(PrimaryCount + SecondaryCount);
  };
  const ModalResult chosen{-1, 0, "", {}};
  SearchRules rules;
  rules.ruleCount = 1;
  rules.rule[1].surname = FixedText("Smith", 20);
  rules.secondSelect = kSpouse;
  // Persons 4 to 6 are saved as primary and 7 to 9 as secondary. The header's highest is 9
  // although the family has 12 persons, so 10 to 12 are not covered by the file.
  setMarks({0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0});
  user.AnswerModal(chosen);
  SelectFILE("SAVE", rules);
  EXPECT_EQ(SelectHeaderBuffer.highest, 9);
  EXPECT_EQ(SelectHeaderBuffer.primary, 3);
  EXPECT_EQ(SelectHeaderBuffer.secondary, 3);
  EXPECT_EQ(SelectHeaderBuffer.ruleCount, 1);
  const std::vector<int16_t> current = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2, 1, 2, 0};
  struct Case {
    const char* option;
    std::vector<int16_t> marks;
  };
  // MERG lets primary win: person 6 (file 1, mark 2) and person 8 (file 2, mark 1) both become 1.
  // AND keeps only equal marks, so both become 0. EXCL clears whoever the file marks, of either
  // kind. Past the file's end a byte counts as 0, so 10 and 11 survive MERG and EXCL but not LOAD
  // and AND.
  const std::vector<Case> cases = {
      {"LOAD", {0, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0}},
      {"MERG", {0, 1, 2, 1, 1, 1, 2, 1, 2, 1, 2, 0}},
      {"AND", {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}},
      {"EXCL", {0, 1, 2, 0, 0, 0, 0, 0, 0, 1, 2, 0}},
  };
  for (const Case& c : cases) {
    setMarks(current);
    // The form starts with three rules of its own, to show that rule 2 is blanked and not merely
    // left out of the count.
    SearchRules form;
    form.ruleCount = 3;
    form.rule[2].gender = "F";
    user.AnswerModal(chosen);
    SelectFILE(c.option, form);
    std::vector<int16_t> got(SelectionMarks.begin() + 1, SelectionMarks.end());
    EXPECT_EQ(got, c.marks) << c.option;
    int16_t primary = 0, secondary = 0;
    // Adding m != 0 adds nothing for an unmarked person, who would otherwise count as secondary.
    for (int16_t m : got) (m == 1 ? primary : secondary) += m != 0;
    EXPECT_EQ(PrimaryCount, primary) << c.option;
    EXPECT_EQ(SecondaryCount, secondary) << c.option;
    EXPECT_EQ(SelectedCount, primary + secondary);
    EXPECT_EQ(form.ruleCount, 1);  // the file's rules replace the form's
    EXPECT_EQ(form.rule[1].surname, rules.rule[1].surname);
    EXPECT_EQ(form.rule[2], SelectRule{});
    EXPECT_EQ(form.masks[1], 4);
    EXPECT_EQ(form.secondSelect, kSpouse);
  }
  // An empty selection saves only the header and the rules, and loads as empty.
  setMarks(std::vector<int16_t>(13, 0));
  user.AnswerModal(chosen);
  user.AnswerKey('Y');
  SelectFILE("SAVE", rules);
  EXPECT_EQ(SelectHeaderBuffer.lowest, 32767);
  // A header of 32 bytes and one rule of 159, with no bytes for marks.
  EXPECT_EQ(dir.Read("FAMILY.SEL").size(), 32u + 159u);
  // Marks are set again so that the load has something to clear.
  setMarks(current);
  user.AnswerModal(chosen);
  SelectFILE("LOAD", rules);
  EXPECT_EQ(SelectedCount, 0);
  EXPECT_EQ(user.pending(), 0u);
}

}  // namespace
}  // namespace zodada
