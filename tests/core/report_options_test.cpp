// Report options: the value encoding, the RPTOPTS defaults, the display and checking of a
// typed value, the option block, and the lookup order report - default report - RPTOPTS.
#include "core/report_options.h"

#include "core/message_context.h"
#include "common/fixed_text.h"
#include "reporting/report_output.h"
#include "reporting/report_fixture.h"

namespace zodada::testing {
namespace {

using OptionsTest = ReportFileTest;

// Checks report options from their byte form up to whole option blocks. Most tests pack an option
// string by hand, let one function change it in place or apply it to a block, then read the bytes
// or the block's entries back. The later tests load sample report definitions and check which
// source wins for a keyword. The functions also report through shared state (`FoundFlag`,
// `StatusFlag`, `MsgContext`, `RunState`, `ReportOptions`), so a test reads these straight after
// the call, and the definitions "INITIAL" are loaded before those of a report.
TEST_F(OptionsTest, ValuesAreTwoBytesLowFirstInTwosComplement) {
  struct Case { int16_t value; uint8_t low, high; };
  // The low byte comes first: -5 is 65531 as an unsigned word, which is 255 * 256 + 251, hence the
  // bytes 251 and 255.
  for (const Case& c : {Case{-5, 251, 255}, Case{0, 0, 0}, Case{256, 0, 1}, Case{32767, 255, 127},
                        Case{-32768, 0, 128}, Case{-256, 0, 255}}) {
    const std::string b = IntToBin2(c.value);
    ASSERT_EQ(b.size(), 2u);
    // The cast matters where `char` is signed: byte 251 would otherwise compare as -5.
    EXPECT_EQ(static_cast<uint8_t>(b[0]), c.low) << c.value;
    EXPECT_EQ(static_cast<uint8_t>(b[1]), c.high) << c.value;
    EXPECT_EQ(Bin2ToInt(b), c.value);
  }
}

TEST_F(OptionsTest, DefaultsComeFromTheTableRow) {
  struct Case { std::string row; int type; int16_t value; };
  const Case cases[] = {
      {OptionRow("AREF", "1", "N"), 1, 2},        // the SINGLKEY code of the letter
      {OptionRow("LETA", "2", "A"), 2, 4},
      {OptionRow("LETZ", "2", "Z"), 2, 1},        // no such letter: the set's first answer
      {OptionRow("BGNP", "25", "1"), 25, 1},
      {OptionRow("FOFS", "23", "+12"), 23, -12},  // "+" stores the number negated
      {OptionRow("DIG1", "21", "12"), 21, 0},     // more than one digit: 0
      {OptionRow("RDON", "-1", "5"), kEditReadOnly, 0},
      {OptionRow("BIGT", "30", "Q"), 0, 'Q'},     // type above 25 counts as a character
      {OptionRow("SETX", "9", "Y"), 0, 'Y'},      // only two answer sets: a character
      {OptionRow("CHAR", "0", ""), 0, ' '},
      {OptionRow("HUGE", "25", "9E9"), 25, 0},    // beyond every Integer: 0, never converted
  };
  // All rows go into one table before the first lookup, because the lookup also returns the row's
  // number, which the loop expects to be `i + 1`.
  std::vector<std::string> rows;
  for (const Case& c : cases) rows.push_back(c.row);
  InstallOptionTable(rows);
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string s = OptionString(cases[i].row.substr(0, 4), 0);
    // The lookup fills the string in place: key in bytes 0-3, value in 4-5, table row in 6-7, type
    // in 8, default in 9-10. Row numbers start at 1, which leaves 0 to mean that no row matched.
    LookUpOptionDefault(s);
    EXPECT_EQ(FoundFlag, kTrue) << cases[i].row;
    EXPECT_EQ(Bin2ToInt(s.substr(6, 2)), static_cast<int16_t>(i + 1)) << cases[i].row;
    EXPECT_EQ(static_cast<uint8_t>(s[8]), cases[i].type) << cases[i].row;
    EXPECT_EQ(Bin2ToInt(s.substr(9, 2)), cases[i].value) << cases[i].row;
  }
  // A miss leaves type 0 and default 32, a blank, just as the CHAR row does. Only the flag and row
  // number 0 tell the two apart.
  std::string unknown = OptionString("ZZZZ", 0);
  LookUpOptionDefault(unknown);
  EXPECT_EQ(FoundFlag, kFalse);
  EXPECT_EQ(Bin2ToInt(unknown.substr(6, 2)), 0);
  EXPECT_EQ(unknown[8], '\0');
  EXPECT_EQ(Bin2ToInt(unknown.substr(9, 2)), 32);
}

TEST_F(OptionsTest, TypedValuesAreCheckedStoredAndShownAgain) {
  struct Case {
    int type;
    int16_t before, defaultValue;
    std::string typed;
    bool accepted;
    int16_t after;
    std::string shown, mvar, message;
  };
  // Types 21, 22, 23 and 25 accept at most 9, 99, 999 and 32767 by the cases here, and a refusal
  // names the limit. A refused value leaves the old one in force and shows it again: type 21
  // holding 3 refuses "12" and shows 3. Empty input takes the default. A negative number is shown
  // with "+", so a typed "-7" comes back as "+7".
  const Case cases[] = {
      {21, 3, 0, "+5", true, -5, "   +5", "", ""},
      {21, 3, 0, "12", false, 3, "    3", "9", "XXXXM042"},
      {22, 3, 0, "12", true, 12, "   12", "", ""},
      {22, 3, 0, "-7", true, -7, "   +7", "", ""},
      {25, 3, 0, "99999", false, 3, "    3", "32767", "XXXXM042"},
      {25, 3, 0, "32767", true, 32767, "32767", "", ""},
      {23, 3, 0, "1000", false, 3, "    3", "999", "XXXXM042"},
      {25, 3, 8, "", true, 8, "    8", "", ""},
      {1, 1, 2, "", true, 2, "    N", "", ""},
      {kEditReadOnly, 1, 0, "", true, 0, "     ", "", ""},
      {1, 1, 2, "N", true, 2, "    N", "", ""},
      {1, 1, 2, "A", false, 1, "    Y", "Y,N ", "XXXXM041"},
      {2, 1, 2, "A", true, 4, "    A", "", ""},
      {0, 'X', 0, "Q", true, 'Q', "    Q", "", ""},
  };
  for (const Case& c : cases) {
    ScriptedUser seen;
    // Only a refusal shows a message, so only those cases queue a key to answer it.
    if (!c.message.empty()) seen.AnswerKey(kKeyEnter);
    // The typed text fills bytes 11-15, right-aligned: "+5" gets three blanks before it. The `min`
    // keeps the unsigned subtraction from wrapping if a case ever types more than five characters.
    std::string s = OptionStringBytes("TEST", c.before) + IntToBin2(1) +
                    std::string(1, static_cast<char>(c.type)) + IntToBin2(c.defaultValue) +
                    FixedText(std::string(5 - std::min<size_t>(5, c.typed.size()), ' ') + c.typed, 5);
    ValidateOptionValue(s);
    const std::string label = std::to_string(c.type) + " \"" + c.typed + "\"";
    EXPECT_EQ(StatusFlag, c.accepted ? kTrue : kFalse) << label;
    EXPECT_EQ(Bin2ToInt(s.substr(4, 2)), c.after) << label;
    EXPECT_EQ(s.substr(11, 5), c.shown) << label;
    // An accepted value expects an empty text here, even right after a refusal: the third case
    // must not still see the "9" of the second.
    EXPECT_EQ(RTrim(MsgContext.variableText), RTrim(c.mvar)) << label;
    // The comparison above ignores trailing blanks, so this one checks them: the answer list "Y,N
    // " must end in its blank.
    if (!c.mvar.empty()) {
      EXPECT_EQ(MsgContext.variableText.substr(0, c.mvar.size()), c.mvar) << label;
    }
    if (c.message.empty()) {
      EXPECT_TRUE(seen.Messages().empty()) << label;
    } else {
      ASSERT_EQ(seen.Messages().size(), 1u) << label;
      EXPECT_EQ(seen.MessageIds()[0], c.message) << label;
    }
  }
}

TEST_F(OptionsTest, EachKeywordSetsItsEntryOfTheBlock) {
  struct Case { std::string key; int16_t value; int entry; int16_t expected; };
  // For plain yes/no keywords 1 becomes -1 and 2 becomes 0. Others translate their codes: AGE 3
  // gives 2, while COMM 5 stays 5. PRID and PIDH share entry 7, so whichever is applied later
  // decides it.
  const Case cases[] = {
      {"PRGL", 1, 6, -1}, {"PRGL", 2, 6, 0},  {"PRID", 1, 7, -1}, {"PIDH", 22, 7, 2},
      {"PIDH", 1, 7, -1}, {"PIDH", 2, 7, 0},  {"RELA", 1, 8, -1}, {"SEX", 1, 10, -1},
      {"AGE", 1, 11, 1},  {"AGE", 3, 11, 2},  {"AGE", 2, 11, 0},  {"DATE", 1, 12, -1},
      {"PLAC", 1, 13, -1}, {"MARY", 1, 14, 1}, {"MARY", 4, 14, 2}, {"MARY", 2, 14, 0},
      {"COMM", 5, 15, 5}, {"COMM", 2, 15, 0}, {"BRKT", 2, 16, -1}, {"BRKT", 2, 17, 0},
      {"BRKT", 1, 16, 0}, {"BRKT", 1, 17, -1}, {"BLKL", 1, 18, -1}, {"AREF", 1, 19, -1},
      {"EVPG", 1, 22, -1}, {"HEAD", 1, 23, -1}, {"FOOT", 1, 24, -1}, {"CPRT", 1, 25, -1},
      {"CPRT", 2, 25, 0},
  };
  for (const Case& c : cases) {
    ReportOptionsRecord block;
    // 99 is no expected result, so an entry still holding it was not written.
    for (int n = 1; n <= 25; ++n) block[n] = 99;
    ApplyReportOption(OptionString(c.key, c.value), block);
    EXPECT_EQ(block[c.entry], c.expected) << c.key << " " << c.value;
    // BRKT writes entries 16 and 17 together, one -1 and the other 0. Both are exempt from the
    // untouched check, and each has its own case above.
    for (int n = 1; n <= 25; ++n)
      if (n != c.entry && !(c.key == "BRKT" && (n == 16 || n == 17))) { EXPECT_EQ(block[n], 99) << c.key << " " << n; }
  }
}

TEST_F(OptionsTest, BitOptionsChangeOnlyTheirOwnBits) {
  ReportOptionsRecord block;
  // SURF owns bit 1 and SURU bit 2 of entry 9. Switching SURF off must take 3 to 2, not to 0.
  ApplyReportOption(OptionString("SURF", 1), block);
  ApplyReportOption(OptionString("SURU", 1), block);
  EXPECT_EQ(block[9], 3);
  ApplyReportOption(OptionString("SURF", 2), block);
  EXPECT_EQ(block[9], 2);

  struct Case { int16_t refl; int16_t bits; };
  for (const Case& c : {Case{6, 2}, Case{7, 4}, Case{8, 8}, Case{9, 16}, Case{10, 6}, Case{5, 0}}) {
    ReportOptionsRecord b;
    ApplyReportOption(OptionString("LREF", 1), b);
    // REFL 9 first sets bit 16, so the second REFL must replace the earlier choice rather than add
    // to it. With REFL 6 the entry goes from 17 to 3; bit 1 belongs to LREF and survives.
    ApplyReportOption(OptionString("REFL", 9), b);
    ApplyReportOption(OptionString("REFL", c.refl), b);
    EXPECT_EQ(b[21], 1 | c.bits) << c.refl;
  }
}

TEST_F(OptionsTest, KeywordsOutsideTheBlockSetTheRunState) {
  ReportOptionsRecord block;
  // RRUL stores its value less one in the two low bits and keeps the upper two: 1 turns 1111 into
  // 1100, and 4 turns that back into 1111.
  RunState.relationshipRule = 0b1111;
  ApplyReportOption(OptionString("RRUL", 1), block);
  EXPECT_EQ(RunState.relationshipRule, 0b1100);
  ApplyReportOption(OptionString("RRUL", 4), block);
  EXPECT_EQ(RunState.relationshipRule, 0b1111);
  ApplyReportOption(OptionString("RRUL", 9), block);  // not a rule: unchanged
  EXPECT_EQ(RunState.relationshipRule, 0b1111);
  ApplyReportOption(OptionString("SURH", 1), block);
  EXPECT_EQ(RunState.marriedNames, kTrue);
  ApplyReportOption(OptionString("SURH", 2), block);
  EXPECT_EQ(RunState.marriedNames, kFalse);
  ApplyReportOption(OptionString("BGPP", 6), block);
  EXPECT_EQ(OutputDevice.firstOutputPage, 6);
  for (int16_t value : {0, 1, 5}) {
    // Set again for each value, so that a 0 left by the previous pass cannot pass for a result.
    PageState.noteIndent = 4;
    ApplyReportOption(OptionString("CMIN", value), block);
    EXPECT_EQ(PageState.noteIndent, 0) << value;
  }
  EXPECT_EQ(block, ReportOptionsRecord{});
}

TEST_F(OptionsTest, AReportOptionOverridesTheDefaultReportWhichOverridesTheTable) {
  WriteFile(SampleContents());
  ListReportCodes({"ARPT", "DRPT"});
  LoadReportDefinitions("INITIAL");
  LoadReportDefinitions("ARPT");
  ASSERT_EQ(StatusFlag, kTrue);

  struct Case { std::string key; int16_t value; bool found; int entry; bool applied; };
  // A value found only in RPTOPTS is returned with `FoundFlag` set, yet it is not written to the
  // block. A caller therefore cannot take a found option to be an applied one.
  const Case cases[] = {
      {"AREF", 2, true, 19, true},    // the report's own
      {"HEAD", 2, true, 23, true},    // the default report's
      {"DATE", 1, true, 12, false},   // RPTOPTS default only: the block is left alone
      {"MARY", 4, true, 14, false},
      {"ZZZZ", 0, false, 0, false},   // nowhere
  };
  for (const Case& c : cases) {
    for (int n = 1; n <= 25; ++n) ReportOptions[n] = 99;
    EXPECT_EQ(GetReportOption(c.key), c.value) << c.key;
    EXPECT_EQ(FoundFlag, c.found ? kTrue : kFalse) << c.key;
    for (int n = 1; n <= 25; ++n)
      EXPECT_EQ(ReportOptions[n] != 99, c.applied && n == c.entry) << c.key << " " << n;
  }
}

TEST_F(OptionsTest, TheDefaultBlockTakesTheTableThenTheDefaultReportButNotTheWorkFileGroup) {
  WriteFile(SampleContents());
  ListReportCodes({"ARPT", "DRPT"});
  LoadReportDefinitions("INITIAL");
  // Slot 0 holds the default block, which loading "INITIAL" has already filled; no call to
  // `PrepareReportOptions` is needed for it.
  const ReportOptionsRecord& defaults = ReportOptionSets[0];
  EXPECT_EQ(defaults[1], kTrue);
  EXPECT_EQ(defaults[23], 0);    // HEAD: table Y, default report 2 (no)
  EXPECT_EQ(defaults[19], kTrue);  // AREF: table N, default report 1 (yes)
  EXPECT_EQ(defaults[11], 2);    // AGE 3 from the table
  EXPECT_EQ(defaults[12], kTrue);  // DATE, in the group after "-WF-"'s
  EXPECT_EQ(defaults[14], 2);    // MARY 4
  EXPECT_EQ(defaults[10], 0);    // SEX lies in the "-WF-" group
}

TEST_F(OptionsTest, AReportsBlockIsBuiltOnceFromTheDefaults) {
  WriteFile(SampleContents());
  ListReportCodes({"ARPT", "DRPT"});
  LoadReportDefinitions("INITIAL");
  LoadReportDefinitions("DRPT");
  PrepareReportOptions();
  EXPECT_EQ(ReportOptions[1], kTrue);
  EXPECT_EQ(ReportOptions[14], 1);       // DRPT's MARY 1 over the table's 4
  EXPECT_EQ(ReportOptions[19], kTrue);   // the default report's AREF
  // DRPT is second in the listed codes and its block lies in slot 2, behind the default block in
  // slot 0.
  EXPECT_EQ(ReportOptionSets[2], ReportOptions);

  // A rebuild would bring back 1 for MARY, so 77 shows that the second call copies the stored
  // block into `ReportOptions`.
  ReportOptionSets[2][14] = 77;          // an edited block stays as it is
  PrepareReportOptions();
  EXPECT_EQ(ReportOptions[14], 77);
}

}  // namespace
}  // namespace zodada::testing
