#include "core/person_texts.h"

#include <gtest/gtest.h>

#include "core/config.h"
#include "platform/clock.h"
#include "reporting/report_definitions.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"

namespace zodada {
namespace {

class PersonTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    ReportMonths = {"14", "00   ", "01Jan", "02Feb", "03Mar", "04Apr", "05May", "06Jun",
                    "07Jul", "08Aug", "09Sep", "10Oct", "11Nov", "12Dec", "13Dcd"};
    Config.dateFormat = "0";
    InstallClock(&clock);
  }
  void TearDown() override {
    InstallClock(nullptr);
    ReportMonths.clear();
  }
  FixedClock clock{DateTime{2000, 3, 1, 12, 0, 0}};
  testing::ScriptedUser user;
};

TEST_F(PersonTextsTest, NumberTexts) {
  struct Case { std::string text, expected; };
  const Case cases[] = {
      {IntText(-12), "-12"},         {IntText(0), "0"},              {LongText(100000), "100000"},
      {PadNumber(7, 3), "  7"},      {ZeroPadNumber(7, 3), "007"},   {PadNumber(12345, 3), "12345"},
      {PadNumber(-1, 5), "65534"},   {ZeroPadNumber(-32767, 6), "032768"},
      {PadNumber(0, 0), "0"},        {HHMMText(930), "09:30"},       {HHMMText(5), "00:05"},
      {HHMMText(2359), "23:59"},     {HHMMText(0), "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST_F(PersonTextsTest, TimeAndDateParsers) {
  struct Case { int16_t value, expected; };
  const Case cases[] = {
      {TimeTextToHHMM("14:07"), 1407},            {TimeTextToHHMM("  :  "), 0},
      {TimeTextToHHMM("9:5"), 900}  /* fixed positions */,               {DateTextMonthDay("25.12.1999", 1), 1225},
      {DateTextYear("1999.12.25", 2), 1999},      {DateTextMonthDay("1999.12.25", 2), 1225},
      {DateTextMonthDay("12-25-1999", 0), 1225},  {DateTextYear("12-25-1999", 0), 1999},
      {DateTextMonthDay("12-25-1999", 7), 1225},  {DateTextYear("12-25-1999", 5), 1999},
      {DateTextYear("12-25-", 0), 0},             {DateTextMonthDay("ab-cd-efgh", 0), 0},
      // a year too big for its field reads as 0 and never wraps
      {DateTextYear("12-25-9e99", 0), 0},         {DateTextYear("12-25-4e04", 0), 0},
      {DateTextYear("12-25-3e04", 0), 30000}};
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected);
}

TEST_F(PersonTextsTest, CheckDateTextRefusesWhatAFieldCannotHold) {
  struct Case { const char* text; int16_t code; bool fits; };
  const Case cases[] = {{"12-31-1999", 0, true},  {"00-00-0000", 0, true},   {"  -  -    ", 0, true},
                        {"13-01-1999", 0, false}, {"12-32-1999", 0, false},  {"12-01-9e99", 0, false},
                        {"12-01-4e04", 0, false}, {"-1-01-1999", 0, false},  {"31.12.1999", 1, true},
                        {"32.12.1999", 1, false}, {"01.13.1999", 1, false},  {"1999.13.01", 2, false},
                        {"1999.12.31", 2, true},  {"9999.12.31", 2, true}};
  for (const Case& c : cases) {
    const size_t before = user.Messages().size();
    if (!c.fits) user.AnswerKey(13);
    EXPECT_EQ(CheckDateText(c.text, c.code), c.fits) << c.text;
    EXPECT_EQ(user.Messages().size() - before, c.fits ? 0u : 1u) << c.text;
  }
  EXPECT_EQ(user.pending(), 0u);
}

TEST_F(PersonTextsTest, NumericDateTextInEachConfiguredCode) {
  struct Case { const char* code; int16_t md, year; const char* text; };
  const Case cases[] = {{"0", 704, 1950, "07-04-1950"}, {"1", 704, 1950, "04.07.1950"},
                        {"2", 704, 1950, "1950.07.04"}, {"0", 0, 0, "00-00-0000"},
                        {"0", 4, 33, "00-04-0033"},     {"1", 1200, 0, "00.12.0000"},
                        {" ", 704, 1950, "      1950"}, {"0", 1231, 9999, "12-31-9999"}};
  for (const Case& c : cases) {
    Config.dateFormat = c.code;
    EXPECT_EQ(NumericDateText(c.md, c.year), c.text) << c.code << " " << c.md << " " << c.year;
  }
}

TEST_F(PersonTextsTest, DayMonthYearText) {
  struct Case { int16_t md, year, keep; const char* text; };
  const Case cases[] = {
      {704, 1950, 0, "4 Jul 1950"},    {704, 1950, 1, " 4 Jul 1950"}, {1225, 1999, 1, "25 Dec 1999"},
      {0, 9999, 1, "   Dcd     "},     {0, 9999, 0, "Dcd"},           {0, 0, 0, ""},
      {0, 0, 1, "           "},        {0, 1950, 1, "       1950"},  {5, 1950, 1, " 5     1950"},
      {1200, 0, 0, "Dec"},             {704, 9999, 1, " 4 Jul     "}, {1504, 1950, 1, " 4     1950"},
      {704, 50, 1, " 4 Jul   50"},     {-5, -5, 0, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(DayMonthYearText(c.md, c.year, c.keep), c.text) << c.md << " " << c.year << " " << c.keep;
}

TEST_F(PersonTextsTest, AgeTextAcrossMonthEndsAndLeapDays) {
  struct Case { int16_t md1, year1, md2, year2; const char* age; };
  const Case cases[] = {
      {1015, 1950, 1014, 2000, "49"}, {1015, 1950, 1015, 2000, "50"}, {1015, 1950, 1016, 2000, "50"},
      {131, 1950, 201, 1951, "1"},    {1231, 1950, 101, 1951, "0"},   {229, 2000, 228, 2001, "0"},
      {229, 2000, 301, 2001, "1"},    {229, 2000, 229, 2004, "4"},    {1015, 1950, 1015, 9999, " ??"},
      {1015, 0, 1015, 2000, " ??"},   {1015, 1950, 1014, 1950, " --"}, {0, 1950, 0, 1949, " --"},
      {0, 1950, 1231, 1950, "0"},
      // a second date of 0, 0 is today (March 1, 2000)
      {301, 1990, 0, 0, "10"},        {302, 1990, 0, 0, "9"},          {229, 1996, 0, 0, "4"}};
  for (const Case& c : cases)
    EXPECT_EQ(AgeText(c.md1, c.year1, c.md2, c.year2), c.age) << c.md1 << "/" << c.year1 << " " << c.md2 << "/" << c.year2;
}

}  // namespace
}  // namespace zodada
