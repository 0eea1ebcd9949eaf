#include "core/soundex.h"

#include <gtest/gtest.h>

#include "core/system_tables.h"
#include "support/reset_state.h"

namespace zodada {
namespace {

// The start-up tables with no UCTRAN rows and the default sound digits of the letters.
class SoundexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    UpperCaseMap.assign(255, '\0');
    UpperCaseTexts.assign(1, "");
    SoundexCodes.assign(255, '\xff');
    const std::string digits = "01230120022455012623010202";
    for (int i = 0; i < 26; ++i) {
      SoundexCodes['A' + i - 1] = digits[i];
      SoundexCodes['a' + i - 1] = digits[i];
    }
  }
  // A UCTRAN row: character `from` becomes `to` (up to three characters).
  void AddUpperCaseRow(unsigned char from, const std::string& to) {
    UpperCaseTexts.push_back(to);
    UpperCaseMap[from - 1] = static_cast<char>(UpperCaseTexts.size() - 1);
  }
  static std::string Code(const std::string& name, size_t length = 4) {
    std::string code(length, ' ');
    Soundex(name, code);
    return code;
  }
};

TEST_F(SoundexTest, FollowsItsOwnRulesNotThePublishedOnes) {
  struct Case { const char* name; const char* code; };
  const Case cases[] = {
      {"Pfister", "P123"},   // f coded although P carries the same digit
      {"Tymczak", "T520"},   // k after the vowel repeats the last digit
      {"Honeyman", "H500"},  {"Lloyd", "L430"},   {"Jackson", "J250"},
      {"Robert", "R163"},    {"Rupert", "R163"},  {"Smith-Jones", "S530"},
      {"  Lloyd", "L430"},   {"Lee", "L000"},     {"1234 -", "0000"},
      {"", "0000"},          {"pfister", "P123"}, {"O'Brien", "O000"},
  };
  for (const Case& c : cases) EXPECT_EQ(Code(c.name), c.code) << c.name;
}

TEST_F(SoundexTest, CodeLengthIsTheBuffersLength) {
  EXPECT_EQ(Code("Pfister", 6), "P12360");
  EXPECT_EQ(Code("Pfister", 1), "P");
  EXPECT_EQ(Code("Pfister", 0), "");
}

TEST_F(SoundexTest, TableRowsChangeDigitsAndTheFirstLetter) {
  SoundexCodes[static_cast<unsigned char>('\xe9') - 1] = '0';  // é gets a digit
  AddUpperCaseRow('\xdf', "SS");                               // ß upper-cases to SS
  SoundexCodes[static_cast<unsigned char>('\xdf') - 1] = '2';
  EXPECT_EQ(Code("Ren\xe9t"), "R530");  // without its digit the é would end the code
  EXPECT_EQ(Code("\xdf" "mith"), "S530");
}

TEST_F(SoundexTest, UctranUpperCasesThroughTheTable) {
  EXPECT_EQ(Uctran("   "), "");
  EXPECT_EQ(Uctran("m\xfcller  "), "M\xdcLLER");  // plain code-page upper case without rows
  EXPECT_EQ(Uctran(std::string("a\0b", 3)), "A B");  // a code 0 counts as a blank
  AddUpperCaseRow('\xfc', "UE");
  EXPECT_EQ(Uctran("m\xfcller"), "MUELLER");  // one character longer than the text
  AddUpperCaseRow('a', "");                    // a row may replace with nothing
  EXPECT_EQ(Uctran("bab"), "BB");
}

TEST_F(SoundexTest, UctranKeepsAtMostAHundredCharacters) {
  EXPECT_EQ(Uctran(std::string(150, 'x')), std::string(100, 'X'));
  AddUpperCaseRow('\xfc', "UE");
  std::string text = std::string(99, 'a') + "\xfc";
  EXPECT_EQ(Uctran(text), std::string(99, 'A') + "U");
}

}  // namespace
}  // namespace zodada
