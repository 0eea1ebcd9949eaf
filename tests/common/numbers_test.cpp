/*
 * Checks the conversions between numbers and text, and from doubles to whole numbers, with tables
 * of inputs and exact results. Most tests walk such a table and print the input when a check
 * fails, so a new edge case needs only a new row. The functions are called directly and the tests
 * set up no state, so their order does not matter.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

#include "common/run_error.h"

namespace zodada {
namespace {

TEST(Numbers, NumberTextHasASignBlank) {
  EXPECT_EQ(NumberText(53), " 53");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(-7), "-7");
}

// DecimalText keeps the zero before the point and adds no blank. DoubleText drops that zero and
// puts a blank where a minus would stand, so 0.75 gives "0.75" and " .75".
TEST(Numbers, DecimalTextsAreShortestAndDoubleTextHasASignBlank) {
  const struct {
    double value;
    const char* plain;
    const char* withSign;
  } cases[] = {{21.59, "21.59", " 21.59"}, {0.75, "0.75", " .75"}, {8.5, "8.5", " 8.5"},
               {-0.5, "-0.5", "-.5"},     {0, "0", " 0"},          {11, "11", " 11"}};
  for (const auto& c : cases) {
    EXPECT_EQ(DecimalText(c.value), c.plain) << c.value;
    EXPECT_EQ(DoubleText(c.value), c.withSign) << c.value;
  }
}

// Fifteen digits still print plainly, while 1e15 needs sixteen and turns to exponent form.
// 4503599627370495 is rounded to fifteen digits first, and its trailing zero then goes.
TEST(Numbers, DoubleTextKeepsFifteenDigits) {
  const std::pair<double, const char*> cases[] = {
      {31, " 31"},           {-31, "-31"},
      {0.5, " .5"},          {-0.25, "-.25"},
      {999999999999999.0, " 999999999999999"},
      {1e15, " 1E+15"},      {4503599627370495.0, " 4.5035996273705E+15"},
      {-2251799813685247.0, "-2.25179981368525E+15"},
      {5e-7, " 5E-07"},      {0, " 0"},
      {-0.0, "-0"},          {-999999999999999.0, "-999999999999999"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(DoubleText(value), text) << value;
}

// Blanks are skipped even between digits, an exponent mark without digits is ignored, and hex is
// read as a signed 16-bit value, so &HFFFF is -1.
TEST(Numbers, LeadingNumberTakesTheNumberAtTheStart) {
  struct Case { const char* text; double value; };
  const Case cases[] = {
      {"", 0},      {"abc", 0},      {"12abc", 12},  {"  -3", -3},  {"1 2 3", 123},
      {"+4.5x", 4.5}, {"1e3", 1000},  {"1e", 1},      {"&H7FFF", 32767}, {"&HFFFF", -1},
      {"&O17", 15}, {".5", 0.5},     {"-", 0},       {"0032767", 32767}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
}

// The range is checked after rounding: 32767.4 becomes 32767 and fits, but 32767.5 rounds to 32768
// and gives no value.
TEST(Numbers, Int16RoundsHalvesToEvenAndChecksTheRange) {
  struct Case { double in; std::optional<int16_t> out; };
  const Case cases[] = {{0.5, 0},        {1.5, 2},         {2.5, 2},      {-2.5, -2},
                        {32767.4, 32767}, {32767.5, std::nullopt}, {-32768, -32768},
                        {-32768.6, std::nullopt}, {1e10, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ToInt16(c.in), c.out) << c.in;
  EXPECT_THROW(ToInt16OrThrow(40000), RunError);
}

// The result -1 marks unusable text, which works because a minus sign is itself refused. Outer
// blanks are allowed, inner ones are not.
TEST(Numbers, TypedWholeNumberTakesDigitsOnlyUpToTheIntegerLimit) {
  const std::pair<const char*, int> cases[] = {{"12", 12},   {" 7 ", 7},        {"0", 0},        {"32767", 32767},
                                               {"32768", -1}, {"", -1},         {"  ", -1},      {"1a", -1},
                                               {"-3", -1},    {"1 2", -1},      {"\r", -1},      {"99999999999999999999", -1}};
  for (const auto& [text, number] : cases) EXPECT_EQ(TypedWholeNumber(text), number) << '"' << text << '"';
}

}  // namespace
}  // namespace zodada
