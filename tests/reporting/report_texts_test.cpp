// Variables, layout of heading texts, word wrap and notes.
#include <gtest/gtest.h>

#include "core/config.h"
#include "core/family_records.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/message_context.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "reporting/page_layer.h"
#include "reporting/report_harness.h"
#include "core/report_definitions.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"

namespace zodada {
namespace {

using testing::ReportHarness;

// Checks how report texts have their variables filled in, how left, centre and right parts are
// placed, and how running text and chained notes are wrapped. The first fixture calls the
// expanding and placing functions directly on fixed-width strings, against page numbers, a date
// and texts it sets in shared state. The wrapping fixtures run a whole report instead: they define
// it, open its output, write through the page layer and read the file back. Contents must be
// filled in before Load(), and Lines() comes last because it ends the report.
class ReportTextsTest : public ReportHarness {
 protected:
  void SetUp() override {
    ReportHarness::SetUp();
    PageState.textWidth = 40;
    PageState.pageNumber = 12;
    PageState.linesOnPage = 7;
    contents.reports[0].texts = {{"STAMP", "made [DATE]"}, {"LOOP1", "[LOOP2]"}, {"LOOP2", "[LOOP3]"},
                                 {"LOOP3", "[LOOP4]"},     {"LOOP4", "[LOOP5]"}, {"LOOP5", "[LOOP6]"},
                                 {"LOOP6", "deep"},        {"BLANKPG", "own blank"}};
    // The lengths 4, 5 and 1 cut the joined label BornbirthB into Born, birth and B, which the
    // .RFA, .RFL and .RFH codes pick out.
    contents.defaultFields = {{ReportField{"01010", 0, {4, 5, 1}}, "BornbirthB"}};
    Load();
    LoadReportDefinitions("TEST");
    MsgContext.date = "26 DEC 2026";
    SetMessageVariable("Smith");
    ConfigAddressLines[2] = "12 Elm Row";
  }
  std::string Expand(const std::string& text, int mode, size_t width = 40) {
    std::string t = FixedText(text, width);
    ExpandReportVariables(t, mode);
    return RTrim(t);
  }
};

struct ExpandCase {
  const char* text;
  int mode;
  std::string expected;
};

// In mode 0 the page, message and named-text variables and .PP stay as typed, while [DATE] and the
// other codes are filled in. Unknown or malformed codes stay visible: [.RS3=] lacks the blank
// before its fill text. With .PP10 the b lands in column 10, after a and eight blanks. Nested
// texts are followed five deep: from LOOP2 the fifth replacement gives deep, from LOOP1 it gives
// [LOOP6], which stays.
TEST_F(ReportTextsTest, VariablesAndLayoutCodes) {
  const ExpandCase cases[] = {
      {"Page [PAGE]", 0, "Page [PAGE]"},
      {"Page [PAGE]", 1, "Page 12"},
      {"[LINE]/[MVAR]", 1, "7/Smith"},
      {"[MVAR]", 0, "[MVAR]"},
      {"on [DATE]", 0, "on 26 DEC 2026"},
      {"[.RS3 =]", 0, "==="},
      {"[.RS -]", 0, std::string(40, '-')},
      {"[.RS3=]", 0, "[.RS3=]"},
      {"[.AL2]", 0, "12 Elm Row"},
      {"[.AL6]", 0, "[.AL6]"},
      {"a[.PP10]b", 1, "a        b"},
      {"a[.PP10]b", 0, "a[.PP10]b"},
      {"[STAMP]", 1, "made 26 DEC 2026"},
      {"[STAMP]", 0, "[STAMP]"},
      {"[.RV STAMP]", 0, "made 26 DEC 2026"},
      {"[.RV NOSUCH]", 0, "[.RV NOSUCH]"},
      {"[.RFA 01010]-[.RFL 01010]-[.RFH 01010]", 0, "Born-birth-B"},
      {"[.RF 01010]", 0, "[.RF 01010]"},
      {"[NOSUCH] stays", 1, "[NOSUCH] stays"},
      {"[LOOP1]", 1, "[LOOP6]"},
      {"[LOOP2]", 1, "deep"},
  };
  for (const auto& c : cases) EXPECT_EQ(Expand(c.text, c.mode), c.expected) << c.text << " mode " << c.mode;
}

// Thirty repeats would overrun the string, so the result is cut at its 12 characters.
TEST_F(ReportTextsTest, ExpansionKeepsTheTextsLength) {
  std::string t = FixedText("[.RS30 ab]", 12);
  ExpandReportVariables(t, 0);
  EXPECT_EQ(t, "abababababab");
}

struct LayoutCase {
  const char* text;
  int width;
  const char* expected;
};

// Variables are expanded before the parts are placed, so [PAGE] counts as the two characters of
// 12: seven for the left part, eight blanks and five for right fill the 20 columns. Without << a
// right part is dropped; without >> the centre part is still centred.
TEST_F(ReportTextsTest, LeftCentreAndRightParts) {
  const LayoutCase cases[] = {
      {"Left<<Centre>>Right", 40, "Left             Centre            Right"},
      {"<<0123456789>>", 80, "                                   0123456789"},
      {"<<0123456789AB>>", 80, "                                 0123456789AB"},
      {"Left>>hidden", 40, "Left"},
      {"<<only centre", 20, "    only centre"},
      {"Page [PAGE]<<>>right", 20, "Page 12        right"},
  };
  for (const auto& c : cases) {
    std::string t = FixedText(c.text, 90);
    CenterMarkedText(t, c.width);
    EXPECT_EQ(RTrim(t), c.expected) << c.text;
    EXPECT_EQ(t.size(), 90u);
  }
}

// Word wrap and notes write through the page layer into the report file: the body lines of it.
class WrapTest : public ReportHarness {
 protected:
  void SetUp() override {
    ReportHarness::SetUp();
    Option("HEAD", 0);
    Option("FOOT", 0);
    contents.reports[0].def.textWidth = 12;
    Configure();
    Load();
    // As a report program runs: the definition first, then its family files, then the output.
    BeginReport("TEST");
    Prepare();
    OpenReportOutput();
    ASSERT_EQ(StatusFlag, kTrue);
  }
  // The test's own options, and what it needs opened before the output.
  virtual void Configure() {}
  // Runs after BeginReport() and before OpenReportOutput(), whereas Configure() runs before
  // Load(), while contents can still be changed.
  virtual void Prepare() {}
  // Wrapping leaves the last line pending, so it is flushed before the report ends and the file is
  // read. Empty lines and page marks are dropped, and the six columns of margin are cut off.
  std::vector<std::string> Lines() {
    FlushReportLine();
    EndReport();
    std::vector<std::string> out;
    // A line shorter than the margin is cut at its own length, because substr throws when it
    // starts past the end.
    for (const std::string& line : Split(ReportFileText()))
      if (!line.empty() && line != "<FF>") out.push_back(RTrim(line.substr(std::min<size_t>(6, line.size()))));
    return out;
  }
  static std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
      if (c == '\n') lines.emplace_back();
      else lines.back() += c;
    }
    return lines;
  }
};

// In 12 columns three.four fits whole, so its full stop is not used as a break. A word longer than
// the line is cut at the edge: fivesixseven is exactly 12 characters.
TEST_F(WrapTest, BreaksAfterBlanksCommasAndFullStops) {
  WrapLine = "one, two three.four fivesixseveneight nine";
  WrapReportText();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one, two", "three.four", "fivesixseven", "eight nine"}));
}

TEST_F(WrapTest, TheRoomEndingInsideTheSecondWordBreaksAfterTheComma) {
  WrapLine = "onee, twooooo";
  WrapReportText();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"onee,", "twooooo"}));
}

TEST_F(WrapTest, LeadingPunctuationIsDroppedAtALineStart) {
  WrapLine = " ., ;word";
  WrapReportText();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"word"}));
}

// The first call leaves abc pending, so def joins it without a blank. Adding jkl would take 14 of
// 12 columns, so it starts the next line.
TEST_F(WrapTest, AWrapContinuesTheLineInProgress) {
  WrapLine = "abc";
  WrapReportText();
  WrapLine = "def ghi jkl";
  WrapReportText();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcdef ghi", "jkl"}));
}

// The wrap keeps to what the line holds: a right limit past the end of the line wraps where
// the page's full width ends after the wider margin (22 less 6: 16 columns), so no text runs
// past the page; an indent past the right limit ends the run with a word instead of wrapping
// for ever.
TEST_F(WrapTest, TheWrapStaysInsideTheLine) {
  PageState.rightLimit = static_cast<int16_t>(PrintLine.size() + 40);
  // Fourteen x and a blank take 15 of the 16 columns, so tail moves whole to the next line.
  WrapLine = std::string(14, 'x') + " tail words";
  WrapReportText();
  EXPECT_EQ(Lines(), (std::vector<std::string>{std::string(14, 'x'), "tail words"}));
  EXPECT_EQ(user.Count("XXXXM154"), 0);
}

// Text placed where the page does not show it (22 characters across, the wider margin 6: 16
// columns) ends the run with a word instead of being cut; blanks past the end are no text.
TEST_F(WrapTest, TextPlacedPastWhatThePageShowsEndsTheRun) {
  struct Case {
    int column;
    const char* text;
    bool ends;
  };
  // Columns count from 1, so column 0 is outside as well. Sixteen letters from column 1 end
  // exactly on column 16 and pass; a seventeenth is refused.
  const Case cases[] = {
      {16, "a", false}, {16, "a          ", false}, {1, "abcdefghijklmnop", false},
      {17, "a", true},  {1, "abcdefghijklmnopq", true}, {24, "a", true},
      {40, "a", true},  {20, "abcdefgh", true},         {0, "a", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " " + c.text);
    // The cases share one open report, so the key and the refusal mark of the case before are
    // cleared, and the message count is compared with its earlier value.
    AnswerKey = 0;
    OutputDevice.pageRefused = 0;
    const int told = user.Count("XXXXM154");
    ClearPrintLine();
    SetPrintText(c.column, c.text);
    FlushReportLine();
    EXPECT_EQ(user.Count("XXXXM154"), told + (c.ends ? 1 : 0));
    EXPECT_EQ(AnswerKey == kKeyEsc, c.ends);
  }
  EndReport();
  EXPECT_EQ(user.Count("XXXXM018"), 0) << "not a stop with Esc";
}

TEST_F(WrapTest, ALineWithNoRoomEndsTheRunWithAWord) {
  // Both columns lie beyond the 12 of the text, so starting a new line would gain no room.
  PageState.indentColumn = PageState.currentColumn = 20;
  WrapLine = "no room for this";
  WrapReportText();
  EXPECT_EQ(user.Count("XXXXM154"), 1);
  EXPECT_EQ(AnswerKey, kKeyEsc);
  EndReport();
  EXPECT_EQ(user.Count("XXXXM018"), 0) << "not a stop with Esc";
}

struct NoteCase {
  const char* what;
  std::vector<const char*> records;  // 38 characters each, blank-padded
  int brackets;                      // option BRKT
  std::vector<const char*> expected;
};

class NoteTest : public WrapTest, public ::testing::WithParamInterface<NoteCase> {
 protected:
  void Configure() override {
    if (GetParam().brackets) contents.reports[0].options.push_back({"BRKT", static_cast<int16_t>(GetParam().brackets)});
  }
  void Prepare() override {
    first = WriteNoteChain(std::vector<std::string>(GetParam().records.begin(), GetParam().records.end()));
  }
  int16_t first = 0;
  // Writes the texts as a chain of note records; returns the first record's number.
  int16_t WriteNoteChain(const std::vector<std::string>& texts) {
    OpenFamily();
    std::vector<int16_t> numbers;
    // Two passes are needed, since a record points at the number of the next one, which is known
    // only once that record exists. Reading number 0 with the type set creates a record and leaves
    // its number in the header.
    for (size_t i = 0; i < texts.size(); ++i) {
      MiscRecordHeader.type = kMiscNote;
      ReadMiscRecord(0);
      EXPECT_EQ(StatusFlag, kTrue);
      numbers.push_back(MiscRecordHeader.ownNumber);
    }
    for (size_t i = 0; i < texts.size(); ++i) {
      ReadMiscRecord(numbers[i]);
      NoteRec.text = FixedText(texts[i], 38);
      NoteRec.next = i + 1 < texts.size() ? numbers[i + 1] : 0;
      WriteMiscRecord();
      EXPECT_EQ(StatusFlag, kTrue);
    }
    return numbers.front();
  }
};

TEST_P(NoteTest, PrintsTheNoteChain) {
  const NoteCase& c = GetParam();
  // The call changes both arguments: the record number moves along the chain to 0, its end, and
  // continuation becomes 1.
  int16_t record = first;
  ReportLabels = {"", "Note:"};
  int16_t continuation = 0;
  PrintNoteText(record, continuation);
  EXPECT_EQ(record, 0);
  EXPECT_EQ(continuation, 1);
  EXPECT_EQ(Lines(), std::vector<std::string>(c.expected.begin(), c.expected.end()));
}

// With BRKT 2 a braced part leaves a blank, even when it closes in a later record; with 1 only the
// braces turn into blanks. A record filled to its 38 characters runs on, so 9A and B join as 9AB.
// A blank at the end still separates: "Note: abcdef" would fit in 12 columns, but "Note: abc def"
// needs 13 and wraps. The first field becomes the test's name, so it must be unique and free of
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Notes, NoteTest,
    ::testing::Values(
        NoteCase{"braces_left_out", {"A{aside}B"}, 2, {"Note: A B"}},
        NoteCase{"braces_blanked", {"A{aside}B"}, 1, {"Note: A", "aside B"}},
        NoteCase{"braces_kept", {"A{x}B"}, 0, {"Note: A{x}B"}},
        NoteCase{"brace_across_records", {"one {two", "three} four"}, 2, {"Note: one", "four"}},
        NoteCase{"backslash_new_line", {"first\\second"}, 0, {"Note: first", "second"}},
        NoteCase{"backslash_after_a_wrap", {"alpha beta gamma\\delta"}, 0,
                 {"Note: alpha", "beta gamma", "delta"}},
        NoteCase{"word_runs_on_across_records",
                 {"ab cdefghijklmnopqrstuvwxyz0123456789A", "B end"}, 0,
                 {"Note: ab", "cdefghijklmn", "opqrstuvwxyz", "0123456789AB", "end"}},
        NoteCase{"blank_at_record_end_stays", {"abc                                   ", "def"}, 0,
                 {"Note: abc", "def"}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace zodada
