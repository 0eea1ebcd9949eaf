/*
 * Checks the names RelationshipName builds for pairs of generation numbers under three wording
 * rules, three styles and several gender letters. The cases are tables fed to one parameterized
 * test, which puts the rule into RunState and passes style, gender, p and q along with a made-up
 * word list. The list holds numbered markers instead of words, so an expected name tells which
 * entries were picked and how they were joined. The last test passes lists that are too short.
 */
#include "core/relationship_names.h"

#include <gtest/gtest.h>

#include "common/fixed_text.h"
#include "core/run_state.h"
#include "core/system_tables.h"
#include "support/reset_state.h"

namespace zodada {
namespace {

// Entry n of the table has the short form "sNN" and the long form "LNN", so each expected
// name shows which entries were chosen, in which form, and where the blanks fall.
std::vector<std::string> NumberedWords() {
  // Element 0 holds the count, which puts entry n at index n. Entry 3 is "03", the short form
  // "s03" and then "L03" with nine blanks to fill twelve columns.
  std::vector<std::string> words = {"34"};
  for (int n = 1; n <= 34; ++n) {
    std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
    words.push_back(nn + "s" + nn + FixedText("L" + nn, 12));
  }
  return words;
}

enum Rule : int16_t { kCommon = 0, kCivil = 1, kLatin = 2 };

struct Case {
  int16_t rule;
  const char* style;
  const char* gender;
  int16_t p, q;
  const char* name;
};

class RelationshipNameTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    // Set after the reset, which would undo it. Element 1 is the male letter and element 2 the
    // female one; another letter, such as "?", takes the neutral entry.
    GenderLetters = {"", "M", "F"};
  }
};

TEST_P(RelationshipNameTest, BuildsTheName) {
  const Case& c = GetParam();
  RunState.relationshipRule = c.rule;
  EXPECT_EQ(RelationshipName(c.style, c.gender, c.p, c.q, NumberedWords()), c.name)
      << "rule " << c.rule << " style " << c.style << " gender " << c.gender << " (" << c.p << ", " << c.q << ")";
}

// Under the common rule the repeat count is the number of generations less two: -4 gives 2 and -12
// gives 10. The long style puts it before the word ("2 L22 "), the others behind it ("s222" is s22
// and 2). The Latin rule counts one more, so -4 gives "3L25 ".
INSTANTIATE_TEST_SUITE_P(
    Ancestors, RelationshipNameTest,
    ::testing::Values(
        Case{kCommon, "L", "M", -1, -1, "L03 "}, Case{kCommon, "L", "M", -2, -2, "L20 L03 "},
        Case{kCommon, "L", "F", -2, -2, "L21 L04 "}, Case{kCommon, "L", "M", -3, -3, "L22 L20 L03 "},
        Case{kCommon, "L", "M", -4, -4, "2 L22 L20 L03 "}, Case{kCommon, "S", "M", -4, -4, "s222s20s03 "},
        Case{kCommon, "M", "M", -4, -4, "s222s20L03 "}, Case{kCommon, "S", "M", -12, -12, "s2210s20s03 "},
        Case{kCivil, "L", "M", -4, -4, "2 L22 L20 L03 "}, Case{kLatin, "L", "M", -1, -1, " L03 "},
        Case{kLatin, "L", "M", -2, -2, " L25 "}, Case{kLatin, "M", "M", -4, -4, "3L25 "},
        Case{kLatin, "S", "F", -3, -3, "2s26 "}, Case{kCommon, "S", "?", -1, -1, "s05 "}));

// Here q is the number of generations down, and 5 gives a repeat count of 5 - 2 = 3.
INSTANTIATE_TEST_SUITE_P(
    Descendants, RelationshipNameTest,
    ::testing::Values(
        Case{kCommon, "L", "M", 0, 1, "L06 "}, Case{kCommon, "L", "F", 0, 3, "L23 L21 L07 "},
        Case{kCommon, "L", "M", 0, 5, "3 L22 L20 L06 "}, Case{kCommon, "S", "M", 0, 5, "s223s20s06 "},
        Case{kLatin, "M", "M", 0, 2, "L28 "}, Case{kLatin, "M", "M", 0, 4, "3L28 "},
        Case{kLatin, "L", "F", 0, 1, " L07 "}));

INSTANTIATE_TEST_SUITE_P(
    Collaterals, RelationshipNameTest,
    ::testing::Values(
        Case{kCommon, "L", "F", -1, 0, "L10 "}, Case{kCommon, "L", "M", -1, 1, "L15 "},
        Case{kCommon, "L", "M", -1, 2, "L20 L15 "}, Case{kLatin, "L", "M", -1, 2, " L15 L28 "},
        Case{kLatin, "L", "M", -1, 3, "2 L15 L28 "}, Case{kCommon, "L", "M", -2, -1, "L12 "},
        Case{kCommon, "L", "F", -3, -2, "L21 L13 "}, Case{kCommon, "L", "M", -5, -4, "2 L22 L20 L12 "},
        Case{kLatin, "L", "M", -3, -2, " L12 L25 "}, Case{kLatin, "L", "M", -2, -1, " L12 "}));

// Under the common rule the degree is -p - 1, lowered by -q when q is negative, and the second
// number is q without its sign: (-4, -2) gives 4 - 1 - 2 = 1 and 2. The civil cases have one
// number, -2p + q - 3, so (-8, 0) gives 16 - 3 = 13 and (-2, 5) gives 4 + 5 - 3 = 6.
INSTANTIATE_TEST_SUITE_P(
    Cousins, RelationshipNameTest,
    ::testing::Values(
        Case{kCommon, "L", "M", -2, 0, "1 L18 "}, Case{kCommon, "L", "M", -3, 0, "2 L18 "},
        Case{kCivil, "L", "M", -3, 0, "3 L18 "}, Case{kCommon, "L", "M", -2, 1, "1 L18 1 L24 "},
        Case{kCivil, "L", "M", -2, 1, "2 L18 "}, Case{kLatin, "L", "M", -2, 1, "2 L18 "},
        Case{kCommon, "L", "F", -3, -1, "1 L19 1 L24 "}, Case{kCommon, "L", "M", -2, 5, "1 L18 5 L24 "},
        Case{kCivil, "L", "M", -2, 5, "6 L18 "}, Case{kCommon, "L", "M", -8, 0, "7 L18 "},
        Case{kCivil, "M", "M", -8, 0, "13L18 "}, Case{kCommon, "S", "M", -10, 12, "9s1812s24 "},
        Case{kCommon, "M", "F", -4, -2, "1s192s24 "}, Case{kCommon, "L", "X", -2, 0, "1 L18 "},
        // the line-type bits above the wording rule play no part
        Case{kCivil + 4, "L", "M", -2, 1, "2 L18 "}, Case{kCommon + 8, "L", "M", -2, 1, "1 L18 1 L24 "}));

// The pair (0, 0) takes entry 2, and a pair with q below p, such as (-1, -2), takes entry 1.
INSTANTIATE_TEST_SUITE_P(
    SelfAndUnrelated, RelationshipNameTest,
    ::testing::Values(
        Case{kCommon, "L", "M", 0, 0, "L02 "}, Case{kCommon, "S", "M", 0, 0, "s02 "},
        Case{kCommon, "L", "M", 0, -1, "L01 "}, Case{kCommon, "S", "M", 0, -1, "s01 "},
        Case{kLatin, "M", "M", 0, -1, "L01 "}, Case{kCommon, "L", "M", -1, -2, "L01 "}));

// "X" is neutral in the short and mixed styles, and picks its own words in the long style
// for the ancestor and descendant lines only.
INSTANTIATE_TEST_SUITE_P(
    GenderX, RelationshipNameTest,
    ::testing::Values(
        Case{kCommon, "S", "X", -1, -1, "s05 "}, Case{kCommon, "S", "X", 0, 1, "s08 "},
        Case{kCommon, "S", "X", -1, 0, "s11 "}, Case{kCommon, "S", "X", -2, -1, "s14 "},
        Case{kCommon, "S", "X", -1, 1, "s17 "}, Case{kCommon, "M", "X", -2, -2, "s20L05 "},
        Case{kCommon, "L", "X", -1, -1, "L31 "}, Case{kCommon, "L", "X", -2, -2, "L20 L31 "},
        Case{kCommon, "L", "X", 0, 1, "L33 "}, Case{kLatin, "L", "X", -2, -2, " L32 "},
        Case{kLatin, "L", "X", 0, 2, " L34 "}, Case{kLatin, "L", "X", -1, -1, " L31 "},
        Case{kCommon, "L", "X", -1, 0, "L11 "}));

TEST(RelationshipNameWords, MissingEntriesAreBlank) {
  testing::ResetAllState();
  GenderLetters = {"", "M", "F"};
  EXPECT_EQ(RelationshipName("L", "M", -1, -1, {}), " ");
  std::vector<std::string> words = NumberedWords();
  // Element 0 still says 34 after the cut, so the size of the vector, not that count, has to limit
  // the lookup of entries 20 and 22.
  words.resize(4);  // up to the parent words only
  EXPECT_EQ(RelationshipName("L", "M", -3, -3, words), " L03 ");  // blank prefixes
}

}  // namespace
}  // namespace zodada
