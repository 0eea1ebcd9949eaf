// The GEDCOM line reader, the value parsers, the line writer, the case conversion and the
// volume names.
#include <gtest/gtest.h>

#include "common/channels.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/report_definitions.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"
#include "utilities/gedcom_files.h"
#include "utilities/gedcom_state.h"
#include "utilities/gedcom_tags.h"
#include "utilities/gedcom_values.h"

namespace zodada {
namespace {

using testing::TempDir;

// Fixture for the reader and parser tests. The code under test passes its results through globals
// such as StatusFlag, LineLevel and AddressShort, so the state is reset on both sides of each test
// and no result depends on test order.
class GedcomLinesTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ResetAllState(); }
  // Runs before the fixture's members are destroyed, so the temporary directory and the scripted
  // user still exist while the state is reset.
  void TearDown() override { testing::ResetAllState(); }

  // Opens `bytes` as the GEDCOM file, quietly.
  void OpenFile(const std::string& bytes) {
    // Tests call this repeatedly with the same name, so each call replaces the previous content.
    dir.Write("FAMILY.GED", bytes);
    GedcomFileName = dir.File("FAMILY.GED");
    OpenGedcomFile("READQ");
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its own
    // checks.
    ASSERT_EQ(StatusFlag, -1);
  }
  TempDir dir;
  testing::ScriptedUser user;
};

// One input line and the globals expected after reading it. An xref or pointer of 0 means none was
// stored, and a mark of ' ' means no mark. The tag is written with its padding to four characters
// ("FAM "), the value without its padding.
struct LineCase {
  std::string line;
  int level, xref;
  std::string tag;
  int pointer;
  char mark;
  std::string value;
  int faults;
};

TEST_F(GedcomLinesTest, ReadsEachPartOfALine) {
  // The tail of z's makes the cut visible: of the 150 characters only the 100 y's may remain.
  const std::string v100(100, 'x'), v150 = std::string(100, 'y') + std::string(50, 'z');
  // A fault does not always discard the part it concerns. Level 12 and the five-character tag
  // "_FREL" are kept and flagged, while xref 40000 and pointer 32767 become 0; 32766 is still
  // accepted. After a pointer the value starts at the closing "@", so "@F7@*" gives pointer 7,
  // mark '*' and value "@*".
  const std::vector<LineCase> cases = {
      {"0 @I12@ INDI", 0, 12, "INDI", 0, ' ', "", 0},
      {"0 @I12@INDI", 0, 12, "INDI", 0, ' ', "", 0},
      {"0@12@ INDI", 0, 12, "INDI", 0, ' ', "", 0},
      {"0 @F3@ FAM", 0, 3, "FAM ", 0, ' ', "", 0},
      {"1 FAMC @F7@*", 1, 0, "FAMC", 7, '*', "@*", 0},
      {"1 FAMC @F7@", 1, 0, "FAMC", 7, ' ', "@", 0},
      {"1 HUSB@I4@", 1, 0, "HUSB", 4, ' ', "@", 0},
      {"1 CHIL @12@", 1, 0, "CHIL", 12, ' ', "@", 0},
      {"0 @I40000@ INDI", 0, 0, "INDI", 0, ' ', "", kLineXrefTooLarge},
      {"1 CHIL @I32767@", 1, 0, "CHIL", 0, ' ', "@", kLinePointerTooLarge},
      {"0 @I32766@ INDI", 0, 32766, "INDI", 0, ' ', "", 0},
      {"   2 DATE 12 JAN 1900", 2, 0, "DATE", 0, ' ', "12 JAN 1900", 0},
      {"12 NAME John", 12, 0, "NAME", 0, ' ', "John", kLineLevelOver9},
      {"1 _FREL adopted", 1, 0, "_FREL", 0, ' ', "adopted", kLineTagLong},
      {"1 NOTE", 1, 0, "NOTE", 0, ' ', "", 0},
      {"1 NOTE " + v100, 1, 0, "NOTE", 0, ' ', v100, 0},
      {"1 NOTE " + v150, 1, 0, "NOTE", 0, ' ', std::string(100, 'y'), kLineValueCut},
      {"2", 2, 0, "    ", 0, ' ', "", 0},
      {"x NOTE a", 0, 0, "NOTE", 0, ' ', "a", 0},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 30));
    // The HEAD line goes first because text before the first zero is skipped on a file's first
    // line. As first lines, cases such as "   2 DATE" or "x NOTE a" would meet that rule instead
    // of the ordinary one.
    OpenFile("0 HEAD\r\n" + c.line + "\r\n");
    ReadGedcomLine();
    // The second read overwrites the globals set by HEAD, so the checks below see only the case's
    // line.
    ReadGedcomLine();
    EXPECT_EQ(StatusFlag, -1);
    // The raw text stays whole, with leading blanks and without the line end, even where the value
    // was cut.
    EXPECT_EQ(GedcomLineText, c.line);
    EXPECT_EQ(LineLevel, c.level);
    EXPECT_EQ(LineXref, c.xref);
    EXPECT_EQ(LineTag, c.tag);
    EXPECT_EQ(LinePointer, c.pointer);
    EXPECT_EQ(LineMark, c.mark);
    // LineValue is blank-padded to 100 characters, so "John" is expected with 96 blanks after it.
    // The min keeps the unsigned subtraction from wrapping if an expected value were longer than
    // 100.
    EXPECT_EQ(LineValue, std::string(c.value).append(100 - std::min<size_t>(100, c.value.size()), ' '));
    EXPECT_EQ(LineFaults, c.faults);
    // The end is flagged by the read that takes the last line, not by a further read that finds
    // nothing.
    EXPECT_EQ(GedcomEnd, -1);
  }
}

TEST_F(GedcomLinesTest, EndsLinesAtCrLfCrOrLfAndCountsRecords) {
  // The expected record counts go with this tag table, so it is filled before any line is read.
  // "FAM " carries its trailing blank because LineTag is padded the same way.
  GedcomTags.assign(kGedcomTagCount, "");
  GedcomTags[0] = "....";
  GedcomTags[kTagIndividual] = "INDI";
  GedcomTags[kTagFamily] = "FAM ";
  for (const std::string end : {"\r\n", "\r", "\n"}) {
    SCOPED_TRACE(end == "\n" ? "LF" : end == "\r" ? "CR" : "CRLF");
    // Each pass reopens the file and expects counts of 5, 2 and 1 again, so opening must restart
    // the counters as well as GedcomEnd.
    OpenFile("0 HEAD" + end + "0 @I1@ INDI" + end + "0 @I2@ INDI" + end + "0 @F1@ FAM" + end + "0 TRLR" + end);
    std::vector<std::string> tags;
    // Relies on the last line's read setting GedcomEnd: five reads give five tags, with no empty
    // sixth one.
    while (GedcomEnd == 0) {
      ReadGedcomLine();
      tags.push_back(LineTag);
    }
    EXPECT_EQ(tags, (std::vector<std::string>{"HEAD", "INDI", "INDI", "FAM ", "TRLR"}));
    EXPECT_EQ(GedcomLineCount, 5);
    EXPECT_EQ(GedcomIndiCount, 2);
    EXPECT_EQ(GedcomFamCount, 1);
    ReadGedcomLine();  // past the end: nothing read
    EXPECT_EQ(StatusFlag, 0);
    EXPECT_EQ(GedcomLineCount, 5);
  }
}

TEST_F(GedcomLinesTest, SkipsTextBeforeTheFirstZeroOnTheFirstLineOnly) {
  // The literal is split after \xBF because a hex escape takes every hex digit that follows and
  // would swallow the "0" of "0 HEAD".
  OpenFile("\xEF\xBB\xBF" "0 HEAD\r\nxy 1 SOUR\r\n");
  ReadGedcomLine();
  EXPECT_EQ(LineLevel, 0);
  EXPECT_EQ(LineTag, "HEAD");
  ReadGedcomLine();
  EXPECT_EQ(LineLevel, 0);  // "x" is no digit
  EXPECT_EQ(LineTag, "y   ");
}

TEST_F(GedcomLinesTest, ReadsNothingOnceTheUserCancelled) {
  OpenFile("1 NAME John\r\n");
  // Values other than the expected ones show what the cancelled read touches: the level is cleared
  // to 0, while StatusFlag keeps its 5.
  LineLevel = 3;
  AnswerKey = 27;
  StatusFlag = 5;
  ReadGedcomLine();
  EXPECT_EQ(LineLevel, 0);
  EXPECT_EQ(StatusFlag, 5);
  EXPECT_EQ(GedcomLineCount, 0);
}

TEST_F(GedcomLinesTest, AnEmptyFileFailsAQuietOpenWithItsMessage) {
  dir.Write("FAMILY.GED", "");
  GedcomFileName = dir.File("FAMILY.GED");
  // The key has to be queued before the open, since the message comes up during that call.
  // OpenFile is not used here because it asserts a successful open.
  user.AnswerKey(13);
  OpenGedcomFile("READQ");
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(GedcomEnd, -1);
  EXPECT_EQ(user.MessageIds(), std::vector<std::string>{"GDCMM041"});
  EXPECT_FALSE(ChannelIsOpen(kGedcomChannel));
}

// Volume n above 0 gets the number n - 1 in two digits, so volume 2 is .G01 and volume 11 is .G10.
// A name without an extension gets a capital G, and the dot in the directory "/t.d" is not taken
// for the start of an extension.
TEST_F(GedcomLinesTest, NamesTheVolumesFromTheStem) {
  // Volume 0 is the file as the user named it; further volumes keep its stem and the case of
  // its extension.
  const std::pair<std::pair<const char*, int>, const char*> cases[] = {
      {{"/t/FAMILY.GED", 0}, "/t/FAMILY.GED"}, {{"/t/FAMILY.TXT", 0}, "/t/FAMILY.TXT"},
      {{"/t/family.ged", 0}, "/t/family.ged"}, {{"/t.d/FAMILY", 0}, "/t.d/FAMILY"},
      {{"/t/FAMILY.GED", 1}, "/t/FAMILY.G00"}, {{"/t/FAMILY.GED", 2}, "/t/FAMILY.G01"},
      {{"/t/FAMILY", 11}, "/t/FAMILY.G10"},    {{"/t/family.ged", 1}, "/t/family.g00"},
      {{"/t/Tree.Ged", 2}, "/t/Tree.G01"},     {{"/t/tree.txt", 1}, "/t/tree.g00"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(GedcomVolumeName(in.first, in.second), out) << in.first;
}

// A date is stored as a year and month * 100 + day, so 12 JAN is 112 and JAN alone is 100. A
// monthDay of -1 marks a value the parser must refuse.
struct DateCase {
  int lineStyle;
  std::string value;
  // The year variable holds presetYear before the call. Where the text gives no year that preset
  // must survive: "12 JAN" with 9999 yields 9999 and 112.
  int presetYear, year, monthDay;
  char qualifier;
};

TEST_F(GedcomLinesTest, ParsesDates) {
  SetGedcomMonthNames(2);  // the import looks months up in capitals
  // Style 1 rows are worded dates; the rows of styles 3 and 4 hold year, month and day as eight
  // digits plus a qualifier. An unknown month counts as 0, so "12 XYZ 1900" gives 12. A first date
  // lacking parts takes them from the second: "BET 1 AND 5 JAN 1900" gives 101 in 1900.
  const std::vector<DateCase> cases = {
      {1, "12 JAN 1900", 0, 1900, 112, ' '},
      {1, "JAN 1900", 0, 1900, 100, ' '},
      {1, "1900", 0, 1900, 0, ' '},
      {1, "ABT 1900", 0, 1900, 0, 'A'},
      {1, "ABT 12 JAN 1900", 0, 1900, 112, 'A'},
      {1, "AFT 1850", 0, 1850, 0, 'A'},
      {1, "BEF 1850", 0, 1850, 0, 'A'},
      {1, "BET 1900 AND 1910", 0, 1900, 0, 'A'},
      {1, "BET 3 MAR 1900 AND 1910", 0, 1900, 303, 'A'},
      {1, "JANUARY 1900", 0, 1900, 100, ' '},
      {1, "Jan 1900", 0, 1900, 100, ' '},
      {1, "12 XYZ 1900", 0, 1900, 12, ' '},
      {1, "15 DEC 1901?", 0, 1901, 1215, '?'},
      {1, "", 9999, 9999, 0, 'x'},
      {1, "   ", 0, 0, 0, 'x'},
      {1, "12 JAN", 9999, 9999, 112, ' '},
      {3, "19000112A", 0, 1900, 112, 'A'},
      {3, "DATE: 19011215?", 0, 1901, 1215, '?'},
      {4, "19010300!", 0, 1901, 300, '!'},
      {1, "9999", 0, 9999, 0, ' '},
      // A year no field holds: no date, and nothing of it is stored.
      {1, "About 14447 to 52", 0, 0, -1, 'x'},
      {1, "12 JAN 10000", 9999, 9999, -1, 'x'},
      // Estimated, calculated and interpreted dates are approximate; the day is never the year.
      {1, "EST 30 DEC 1997", 0, 1997, 1230, 'A'},
      {1, "CAL 31 DEC 1900", 0, 1900, 1231, 'A'},
      {1, "INT 1900 (from the census)", 0, 1900, 0, 'A'},
      {1, "Abt. 1900", 0, 1900, 0, 'A'},
      {1, "Circa 30 DEC 1997", 0, 1997, 1230, ' '},
      // Of a period or a range the first date, with the year the value gives it.
      {1, "FROM 8 JAN 1699 TO 1700", 0, 1699, 108, 'A'},
      {1, "TO 1700", 0, 1700, 0, 'A'},
      {1, "BET 1 AND 5 JAN 1900", 0, 1900, 101, 'A'},
      // Gregorian and Julian dates are read alike, the escape before or after the qualifier.
      {1, "@#DJULIAN@ 4 MAR 1619", 0, 1619, 304, ' '},
      {1, "ABT @#DGREGORIAN@ 1700", 0, 1700, 0, 'A'},
      // The year not known, as the export writes it.
      {1, "???", 9999, 9999, 0, ' '},
      // No date: nothing of a date in it, a year before our era, a calendar not converted.
      {1, "Unknown", 0, 0, -1, 'x'},
      {1, "(No idea of the date)", 9999, 9999, -1, 'x'},
      {1, "ABT 560 BC", 0, 0, -1, 'x'},
      {1, "510 B.C.", 0, 0, -1, 'x'},
      {1, "BET 600 BCE AND 500 BCE", 0, 0, -1, 'x'},
      {1, "@#DHEBREW@ 14 NSN 4895", 0, 0, -1, 'x'},
      {1, "@#DFRENCH R@ 1 VEND 12", 0, 0, -1, 'x'},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.value);
    GedcomLineStyle = static_cast<int16_t>(c.lineStyle);
    // -1 and 'x' are presets that show whether anything was stored. An empty value stores
    // month-day 0 but leaves the qualifier at 'x'.
    int16_t year = static_cast<int16_t>(c.presetYear), md = -1;
    char q = 'x';
    EXPECT_EQ(ParseGedcomDate(c.value, year, md, q), c.monthDay != -1);
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(md, c.monthDay);
    EXPECT_EQ(q, c.qualifier);
  }
  // Periods into a from and a to date; a value that is no period, or holds a date that is no
  // date, stores nothing.
  struct PeriodCase {
    std::string value;
    bool taken;
    std::string dates;  // from year/month-day - to year/month-day
  };
  // Storing is all or nothing: "FROM 1880 TO 12 JAN 10000" leaves even the good from date
  // unstored. An open side stays at 0/-1, and an empty value is accepted with both sides open.
  const std::vector<PeriodCase> periods = {
      {"FROM 1880 TO 1890", true, "1880/0-1890/0"},
      {"from 1 Sep 1916 until 30 Jun 1921", true, "1916/901-1921/630"},
      {"FROM 2 SEP 1870", true, "1870/902-0/-1"},
      {"TO 1890", true, "0/-1-1890/0"},
      {"FROM 8 JAN TO 10 JAN 1699", true, "1699/108-1699/110"},
      {"", true, "0/-1-0/-1"},
      {"20 JAN 1993", false, "0/-1-0/-1"},
      {"BET 1880 AND 1890", false, "0/-1-0/-1"},
      {"FROM 1880 TO 12 JAN 10000", false, "0/-1-0/-1"},
      {"FROM 510 B.C. TO 1890", false, "0/-1-0/-1"},
  };
  // Set again because the date loop leaves the style of its last row in this global.
  GedcomLineStyle = 1;
  for (const PeriodCase& c : periods) {
    SCOPED_TRACE(c.value);
    int16_t fromYear = 0, fromMd = -1, toYear = 0, toMd = -1;
    EXPECT_EQ(ParseGedcomPeriod(c.value, fromYear, fromMd, toYear, toMd), c.taken);
    EXPECT_EQ(std::to_string(fromYear) + "/" + std::to_string(fromMd) + "-" + std::to_string(toYear) + "/" +
                  std::to_string(toMd),
              c.dates);
  }
}

TEST_F(GedcomLinesTest, SplitsNames) {
  struct Case {
    std::string value, surname, given;
  };
  // Text after the closing slash is dropped, an underscore becomes a blank, and a value without
  // slash or comma is all given name. "Smith,J", with no blank after the comma, is expected to
  // give no given name.
  const std::vector<Case> cases = {
      {"John /Smith/ Jr", "Smith", "John "},
      {"John Henry/Smith/", "Smith", "John Henry"},
      {"/Smith/", "Smith", ""},
      {"John /Smith", "Smith", "John "},
      {"Smith, John", "Smith", "John"},
      {"Van_Dyke, Jan", "Van Dyke", "Jan"},
      {"Smith,J", "Smith", ""},
      {"  John Paul", "", "John Paul"},
      {"", "", ""},
      {"A very long given name list that goes on /Averyveryverylongsurnamehere/", "Averyveryverylongsur",
       "A very long given name list th"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The presets show that both outputs are overwritten, even for an empty value.
    std::string surname = "x", given = "y";
    SplitGedcomName(c.value, surname, given);
    // Both parts come back at fixed widths, 20 for the surname and 30 for the given name. Expected
    // texts must not exceed these widths, or the unsigned padding count would wrap.
    EXPECT_EQ(surname, std::string(c.surname).append(20 - c.surname.size(), ' '));
    EXPECT_EQ(given, std::string(c.given).append(30 - c.given.size(), ' '));
  }
}

TEST_F(GedcomLinesTest, ParsesTimesAndPhones) {
  // Times are hours * 100 + minutes, so "7:5" is 705. Empty text and a number too large both give
  // 0.
  const std::vector<std::pair<std::string, int>> times = {
      {"14:30", 1430}, {"1430", 1430}, {"7:5", 705}, {"9:", 900}, {"", 0}, {"99999", 0}};
  for (const auto& [text, expected] : times) {
    int16_t hm = -1;
    ParseGedcomTime(text, hm);
    EXPECT_EQ(hm, expected) << text;
  }
  struct Phone {
    std::string text;
    int a, e, n;
  };
  // Digit groups fill the three fields from the left, so "555-1212" lands in area code and
  // exchange. A group that is too large becomes 0 but keeps its place, and a fourth group is
  // ignored.
  const std::vector<Phone> phones = {
      {"(312) 555-1212", 312, 555, 1212},   {"312-555-1212-99", 312, 555, 1212},
      {"99999 555 1212", 0, 555, 1212},     {"555-1212", 555, 1212, 0},
      {"", 0, 0, 0},                        {"none", 0, 0, 0},
  };
  for (const Phone& p : phones) {
    // The result goes to the global AddressShort, which is not reset between rows. The empty row
    // follows one that left 555 and 1212, so its zeros prove that old numbers are cleared.
    ParsePhoneNumbers(p.text);
    EXPECT_EQ(AddressShort.areaCode, p.a) << p.text;
    EXPECT_EQ(AddressShort.exchange, p.e) << p.text;
    EXPECT_EQ(AddressShort.number, p.n) << p.text;
  }
}

TEST_F(GedcomLinesTest, ConvertsCapitalsToMixedCase) {
  struct Case {
    std::string mode, text, expected;
  };
  // In NAME mode a letter after a blank, apostrophe or hyphen stays capital, with no special
  // treatment of "MC". In TEXT mode only the start and the first letter after a full stop or
  // question mark stay capital. Trailing blanks are kept.
  const std::vector<Case> cases = {
      {"NAME", "O'BRIEN-SMITH", "O'Brien-Smith"},
      {"NAME", "MCDONALD", "Mcdonald"},
      {"NAME", "JOHN PAUL", "John Paul"},
      {"NAME", "JOHN Smith", "John Smith"},
      {"NAME", "JOHN SMITH   ", "John Smith   "},
      {"NAME", "    ", "    "},
      {"TEXT", "BORN IN OHIO. MOVED WEST", "Born in ohio. Moved west"},
      {"TEXT", "WHO? NOBODY KNEW", "Who? Nobody knew"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // A fresh state for each row keeps one row's sentence from running into the next.
    int16_t state = c.mode == "NAME" ? 5 : 0;
    MixedCaseText(c.mode, text, state);
    EXPECT_EQ(text, c.expected) << c.text;
  }
  // In mode TEXT the sentence state carries over from one call to the next.
  int16_t state = 0;
  std::string first = "BORN IN", second = "OHIO";
  MixedCaseText("TEXT", first, state);
  // The same variable is passed on, so "OHIO" continues the sentence and becomes "ohio"; with a
  // new state of 0 it would start one and become "Ohio".
  MixedCaseText("TEXT", second, state);
  EXPECT_EQ(first + " " + second, "Born in ohio");
}

}  // namespace
}  // namespace zodada
