#include "common/fixed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zodada {
namespace {

// Trailing blanks go eight at a time and then one by one: every length of text and of blank tail
// around those steps, with a tab or a blank inside the text that must stay.
TEST(FixedText, TrimsTrailingBlanksOfEveryLength) {
  for (const std::string head : {"", "x", "a b", "tab\t", "seven c", "eight ch", " lead"}) {
    for (size_t blanks = 0; blanks <= 40; ++blanks) {
      const std::string text = head + std::string(blanks, ' ');
      std::string expected = head;
      while (!expected.empty() && expected.back() == ' ') expected.pop_back();
      EXPECT_EQ(RTrimView(text), expected) << '"' << text << '"';
      EXPECT_EQ(RTrim(text), expected);
      const size_t first = expected.find_first_not_of(' ');
      EXPECT_EQ(TrimView(text), first == std::string::npos ? std::string() : expected.substr(first));
      EXPECT_EQ(TrimView(text), Trim(text));
    }
  }
  EXPECT_EQ(RTrimView("\t  "), "\t") << "only the blank is trimmed";
}

TEST(FixedText, AssignFixedTextCutsOrPadsInPlace) {
  std::string out = "left over from before";
  AssignFixedText(out, "abc", 6);
  EXPECT_EQ(out, "abc   ");
  AssignFixedText(out, "abcdefgh", 4);
  EXPECT_EQ(out, "abcd");
  AssignFixedText(out, out, 6);
  EXPECT_EQ(out, "abcd  ") << "its own text may be the source";
  AssignFixedText(out, "", 0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(FixedText("abc", 5), "abc  ");
}

}  // namespace
}  // namespace zodada
