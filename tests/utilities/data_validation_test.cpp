// The data validation: CheckDate against the standard calendar, a table of single data faults
// each reported under its option and silent without it, the person column and the counters.
#include <gtest/gtest.h>

#include <chrono>

#include "common/fixed_text.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/message_context.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "core/selection.h"
#include "reporting/runner_fixture.h"
#include "reporting/utility_runner.h"
#include "utilities/data_validation.h"
#include "utilities/file_validation.h"
#include "validation_fixture.h"

namespace zodada::testing {
namespace {

// Looks for a part of a line, so an expected text can be a fragment such as "Child 4: the "
// without the columns before it.
bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// Goes through every day from year 1 to the clock's year and compares the result with std::chrono,
// then checks by hand the incomplete and special dates that a calendar cannot judge.
TEST(CheckDate, AgreesWithTheStandardCalendar) {
  // The clock fixes the latest year allowed. The limit is the year and not the day: 31 December
  // 2026 lies after the clock's 14 March and must still pass.
  FixedClock clock{DateTime{2026, 3, 14, 9, 26, 0}};
  InstallClock(&clock);
  for (int year = 1; year <= 2026; ++year)
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= 31; ++day) {
        // Day 31 is tried in every month, so 31 April must fail, and 29 February must pass in 2000
        // but fail in 1900.
        const bool ok = std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                                    std::chrono::day{static_cast<unsigned>(day)}}
                            .ok();
        // Month and day are packed into one number: 14 March is 3 * 100 + 14 = 314.
        CheckDate(static_cast<int16_t>(month * 100 + day), static_cast<int16_t>(year));
        ASSERT_EQ(StatusFlag == kTrue, ok) << year << "-" << month << "-" << day;
      }
  // Read monthDay as month * 100 + day: 15 is day 15 of month 0, and 132 is day 32 of January. A
  // zero part counts as unknown and passes. Year 9999 passes although 2027 is already too late.
  struct Row {
    int16_t monthDay, year;
    bool valid;
  } rows[] = {
      {0, 0, true},        // an empty date
      {0, 1900, true},     // a year alone
      {1200, 1900, true},  // a month without its day
      {15, 1900, true},    // a day in month 0
      {1301, 1900, false}, // month 13
      {132, 1900, false},  // day 32
      {101, 2027, false},  // after this year
      {101, 9999, true},   // deceased, year unknown
      {229, 0, true},      // 29 February of year 0: a leap year
  };
  for (const Row& r : rows) {
    CheckDate(r.monthDay, r.year);
    EXPECT_EQ(StatusFlag == kTrue, r.valid) << r.monthDay << " " << r.year;
  }
  // 31 April fails and must also leave a text for the message. RTrim makes a field of blanks
  // compare as empty.
  CheckDate(431, 2001);
  EXPECT_NE(RTrim(MsgContext.variableText), "");
  // The clock is a local object, so it must be taken out before the test returns.
  InstallClock(nullptr);
}

class DataValidationTest : public ValidationTest {
 protected:
  // Gives the family values that pass every check, so that a later fault stands alone. Persons 1
  // and 2 are born in 1900, and 3 and 4 in 1930, which makes the parents 30 at a birth. Only
  // person 2 is a woman.
  void SetUp() override {
    ValidationTest::SetUp();
    ReportId = "DVLD";
    // Every person a man or a woman, as the checks expect; the parents died in 1970.
    Damage([] {
      for (int16_t n = 1; n <= 4; ++n) {
        ReadPerson(n);
        Person.gender = n == 2 ? "F" : "M";
        Person.birthYear = n <= 2 ? 1900 : 1930;
        Person.deathYear = n <= 2 ? 1970 : 0;
        WritePerson();
      }
    });
  }

  // Hides the base method of the same name and fills in this report's id.
  void SetOption(const std::string& keyword, int16_t value) { ValidationTest::SetOption("DVLD", keyword, value); }

  // Runs the whole validation and returns the error lines of its report. A test may call it
  // several times, so what an earlier run left is cleared first.
  std::vector<std::string> Run() {
    // Without this, lines of an earlier run could be taken for lines of this one.
    std::filesystem::remove(ReportFilePath());
    SelectionMarks.clear();
    AnswerKey = 0;
    OpenFamilyFiles("READQ");
    CloseFamilyFiles();
    FileValidationMain("PROCESS");
    return ErrorLines(ReportFileText());
  }
};

// The base case for the fault table: if the undamaged family gave a line, a fault's own line would
// prove less.
TEST_F(DataValidationTest, CleanFamilyEndsWithTheSummaryOnly) {
  const std::string before = dir.Read("FAMILY.NAM");
  const std::vector<std::string> lines = Run();
  EXPECT_TRUE(lines.empty()) << Joined(lines);
  EXPECT_NE(ReportFileText().find("0 errors found in 0 persons."), std::string::npos) << ReportFileText();
  EXPECT_EQ(ValidationCounts[0], 0);
  EXPECT_EQ(UPgm().PanelShown, 0);
  // Validation must report and not repair, so the name file keeps its bytes.
  EXPECT_EQ(dir.Read("FAMILY.NAM"), before);
}

// One row of the fault table. `damage` receives the small family because some faults need its
// record numbers, and `line` is a part of the expected report line.
struct DataFault {
  const char* name;
  const char* option;  // the option that switches the check off
  std::function<void(const SmallFamily&)> damage;
  const char* line;
};

// Works on the shared Person record: the read fills it, `change` edits it in place, and the write
// stores it. Call it inside Damage, as the tests here do.
void Change(int16_t n, const std::function<void(PersonRecord&)>& change) {
  ReadPerson(n);
  change(Person);
  WritePerson();
}

// Printed on both sides of the paper, every person is checked again for the other side.
TEST_F(DataValidationTest, TheOtherSideRepeatsTheChecks) {
  // 431 is 31 April, a date that is wrong in any year.
  Damage([] { Change(3, [](PersonRecord& p) { p.birthMonthDay = 431; }); });
  PrinterSetup duplex = PrinterSetupOf("LASER", "The laser printer", "LPT1:");
  duplex.pageWidth = 1400;
  duplex.options = 2;  // both sides
  InstallPrinterSetups({duplex}, 1);
  OutputDevice.type = kOutputPrinter;
  user.Answer("XXXXM072", "1");  // the odd pages first
  user.Answer("XXXXM081", "Y");  // then the other side
  Run();
  EXPECT_EQ(user.Count("XXXXM081"), 1);
  // The validation runs once for each side, so its closing summary comes twice.
  EXPECT_EQ(user.Count("VLDTM019"), 2) << "the summary once for each side";
  // Had the second pass added to the first, the count for person 3 would be 2.
  EXPECT_EQ(ValidationCounts[3], 1) << "the person's errors are counted afresh, not twice";
  const std::string printed = printer.Transcript();
  const size_t first = printed.find("The birth date is not a valid date");
  EXPECT_NE(first, std::string::npos) << printed;
  EXPECT_EQ(printed.find("The birth date is not a valid date", first + 1), std::string::npos)
      << "page 1 is printed on its side only";
}

// Each row breaks one thing in the clean family, and the numbers in the texts follow from its
// years. Person 2 born in 1870 is 30 years older than person 1, born in 1900; person 4 born in
// 1905 makes a parent 5 at the birth.
const std::vector<DataFault>& DataFaults() {
  static const std::vector<DataFault> faults = {
      {"birth date", "CKND", [](const SmallFamily&) { Change(3, [](PersonRecord& p) { p.birthMonthDay = 431; }); },
       "The birth date is not a valid date"},
      {"death before birth", "CKND",
       [](const SmallFamily&) { Change(3, [](PersonRecord& p) { p.deathYear = 1920; }); },
       "The death date is not a valid date"},
      {"family record date", "CKMD",
       [](const SmallFamily& f) {
         ReadMiscRecord(f.marriage);
         // 230 is 30 February.
         Marriage.marriageMonthDay = 230;
         WriteMiscRecord();
       },
       "The family record from date is not a valid date"},
      {"address date", "CKAD",
       [](const SmallFamily& f) {
         ReadAddress(f.address);
         // The address ends in 1800 but starts in 1901, so the to date is the one reported.
         AddressIndex.toYear = 1800;
         AddressIndex.fromYear = 1901;
         WriteAddress();
       },
       "The person address to date is not a valid date"},
      {"event date", "CKOD",
       [](const SmallFamily& f) {
         ReadMiscRecord(f.event);
         // Later than the clock's year, 2026.
         EventRec.year = 2030;
         WriteMiscRecord();
       },
       "The event from date is not a valid date"},
      {"age", "CKAG", [](const SmallFamily&) { Change(1, [](PersonRecord& p) {
         // 2026 - 1850 = 176. The death year must be cleared as well, or the age would end in
         // 1970, at 120.
         p.birthYear = 1850;
         p.deathYear = 0;
       }); },
       "The age of 176 years is beyond the limit."},
      {"age at marriage", "CKMA",
       [](const SmallFamily& f) {
         ReadMiscRecord(f.marriage);
         // Person 1 is born in 1900, so a marriage in 1905 gives the age of 5.
         Marriage.marriageYear = 1905;
         WriteMiscRecord();
       },
       "Married to 2 at the age of 5."},
      {"spouses' age gap", "CKSA", [](const SmallFamily&) { Change(2, [](PersonRecord& p) { p.birthYear = 1870; }); },
       "30 years between the ages of the spouses (spouse 2)."},
      {"parent's age at a birth", "CKAB", [](const SmallFamily&) { Change(4, [](PersonRecord& p) { p.birthYear = 1905; }); },
       "was 5 at the birth."},
      {"child of no spouse", "CKUP", [](const SmallFamily&) { Change(4, [](PersonRecord& p) { p.mother = 3; }); },
       "Child 4: the "},
      {"empty family record", "CKBM",
       [](const SmallFamily&) {
         // The type is set before the read because number 0 asks for a new record, here a
         // marriage.
         MiscRecordHeader.type = kMiscMarriage;
         ReadMiscRecord(0);
         Marriage.partner1 = 3;
         // The number is copied out of the shared header before further calls can change it. The
         // record names person 3 as its one partner, and becomes that person's first marriage.
         const int16_t m = MiscRecordHeader.ownNumber;
         WriteMiscRecord();
         Change(3, [&](PersonRecord& p) { p.firstMarriage = m; });
       },
       "Family record 1 is empty."},
      {"gender letter", "CKSX", [](const SmallFamily&) { Change(4, [](PersonRecord& p) { p.gender = "Q"; }); },
       "The gender letter Q is not known."},
      {"parent's gender", "CKPS", [](const SmallFamily&) { Change(1, [](PersonRecord& p) { p.gender = "F"; }); },
       "has the gender letter F."},
      {"spouses of one gender", "CKSS", [](const SmallFamily&) { Change(2, [](PersonRecord& p) { p.gender = "M"; }); },
       "The spouse 2 has the same gender."},
  };
  return faults;
}

class DataFaults_ : public DataValidationTest, public ::testing::WithParamInterface<size_t> {};

// Runs twice on the same damaged family, first with the check on and then with it off. Nothing but
// the option changes in between, so the line can vanish for that reason alone. Other lines are
// allowed, since one fault may set off several checks.
TEST_P(DataFaults_, ReportedUnderItsOptionOnly) {
  const DataFault& fault = DataFaults()[GetParam()];
  SCOPED_TRACE(fault.name);
  Damage([&] { fault.damage(f); });
  std::vector<std::string> lines = Run();
  EXPECT_TRUE(Contains(lines, fault.line)) << Joined(lines);
  EXPECT_GT(ValidationCounts[0], 0);
  // 2 switches a check off and 1 switches it on.
  SetOption(fault.option, 2);
  lines = Run();
  EXPECT_FALSE(Contains(lines, fault.line)) << Joined(lines);
}

// The range follows the size of the table, so a new row becomes a new test without a change here.
INSTANTIATE_TEST_SUITE_P(Table, DataFaults_, ::testing::Range<size_t>(0, DataFaults().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name = DataFaults()[info.param].name;
                           // Test names may hold letters, digits and underscores, so "spouses' age
                           // gap" becomes "spouses__age_gap". Two rows must not end up with the
                           // same name.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST_F(DataValidationTest, UnmarriedParentsChildrenAreCheckedToo) {
  // Person 3 has a child but no family record: the child's other parent is no spouse of 3.
  Damage([] {
    // Both directions are needed: person 3 points to child 4, and child 4 names 3 as father.
    Change(3, [](PersonRecord& p) { p.firstChild = 4; });
    Change(4, [](PersonRecord& p) {
      p.father = 3;
      // 0 ends the father's chain of children, so 4 is the only child found through person 3.
      p.nextChildOfFather = 0;
    });
  });
  SetOption("CKUP", 1);
  const std::vector<std::string> lines = Run();
  EXPECT_TRUE(Contains(lines, "Child 4: the ")) << Joined(lines);
}

// Puts two errors on one person, which tells the count of errors from the count of persons in
// error.
TEST_F(DataValidationTest, PersonColumnOnceAndCounters) {
  Damage([] {
    Change(3, [](PersonRecord& p) {
      p.birthMonthDay = 431;
      p.gender = "Q";
    });
  });
  const std::vector<std::string> lines = Run();
  ASSERT_EQ(lines.size(), 2u) << Joined(lines);
  // The person number stands right-aligned in five columns on the first line. The second line
  // leaves that space blank, and its text starts at column 12, counted from 0.
  EXPECT_EQ(lines[0].substr(5, 5), "    3");
  EXPECT_EQ(lines[1].substr(5, 7), std::string(7, ' '));
  EXPECT_EQ(lines[1].substr(12, 4), "The ");
  // Entry 3 counts the errors of person 3, while entry 0 counts the persons who have errors.
  EXPECT_EQ(ValidationCounts[3], 2);
  EXPECT_EQ(ValidationCounts[0], 1);
  EXPECT_EQ(UPgm().panels["DATVLDT"].values[0], "1");   // invalid dates
  EXPECT_EQ(UPgm().panels["DATVLDT"].values[7], "1");   // gender letters
  // The sum of the kinds above: one date and one gender letter make 2 errors, though just one
  // person is in error.
  EXPECT_EQ(UPgm().panels["DATVLDT"].values[9], "2");   // all errors
  EXPECT_EQ(UPgm().panels["DATVLDT"].values[11], "1");  // persons in error
}

}  // namespace
}  // namespace zodada::testing
