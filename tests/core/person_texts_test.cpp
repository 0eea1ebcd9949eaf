/*
 * Checks how person data turns into text and back: numbers, times, dates, ages, names, vital
 * events and certainty marks. The first fixture calls plain conversions under a fixed clock. The
 * second writes persons, marriages, events and places to a family file and reads them back into
 * shared records such as Person before asking for a text. The functions take much of their input
 * from globals (date format, month table, calendar, name options), so a test sets those before the
 * call. Where a refusal shows a message, the key that answers it is queued first.
 */
#include "core/person_texts.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/calendar.h"
#include "core/config.h"
#include "core/family_records.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "platform/clock.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "support/family_fixture.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"

namespace zodada {
namespace {

// Fixture for conversions that need no family file, only the month table, the date format and a
// clock.
class PersonTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first so that the settings below are laid over a known state.
    testing::ResetAllState();
    // Month m stands at index m + 1, after two leading entries: July is month 7 and index 8. The
    // entry numbered 13 gives the "Dcd" that DayMonthYearText shows for year 9999 without a month
    // and day.
    ReportMonths = {"14", "00   ", "01Jan", "02Feb", "03Mar", "04Apr", "05May", "06Jun",
                    "07Jul", "08Aug", "09Sep", "10Oct", "11Nov", "12Dec", "13Dcd"};
    Config.dateFormat = "0";
    InstallClock(&clock);
  }
  void TearDown() override {
    // The installed clock is a member of this fixture, so the pointer has to be withdrawn before
    // the fixture is destroyed.
    InstallClock(nullptr);
    ReportMonths.clear();
  }
  // Noon on March 1, 2000 is "today" for the AgeText rows whose second date is 0, 0.
  FixedClock clock{DateTime{2000, 3, 1, 12, 0, 0}};
  testing::ScriptedUser user;
};

TEST_F(PersonTextsTest, NumberTexts) {
  struct Case { std::string text, expected; };
  // The width is a minimum, so 12345 in 3 columns keeps its five digits. The padding functions
  // show a negative value as the value plus 65535: -1 gives 65534 and -32767 gives 32768, while
  // IntText keeps the sign.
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
  // The code picks the positions: 1 is DD.MM.YYYY, 2 is YYYY.MM.DD, and 0 or an unlisted code such
  // as 5 or 7 is MM-DD-YYYY. Month and day come back as month * 100 + day, so "25.12.1999" gives
  // 1225. In "9:5" the minutes are sought from the fourth character on, past the end of the text,
  // which leaves 900.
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

TEST_F(PersonTextsTest, CheckDateTextRefusesDatesThatCannotBe) {
  // fits: in the Gregorian calendar, then in the Julian one.
  struct Case { const char* text; int16_t code; bool gregorian, julian; };
  // A part that is zero or blank counts as unknown and passes, and the other parts are judged
  // without it: "02-29-0000" fits because a leap year is possible. 1900 separates the calendars,
  // since the Gregorian one drops that leap day and the Julian one keeps it; 1904 has it in both.
  const Case cases[] = {
      // MM-DD-YYYY
      {"12-31-1999", 0, true, true},   {"00-00-0000", 0, true, true},   {"  -  -    ", 0, true, true},
      {"13-01-1999", 0, false, false}, {"12-32-1999", 0, false, false}, {"12-01-9e99", 0, false, false},
      {"12-01-4e04", 0, false, false}, {"-1-01-1999", 0, false, false}, {"02-31-1950", 0, false, false},
      {"04-31-1950", 0, false, false}, {"04-30-1950", 0, true, true},   {"02-29-1950", 0, false, false},
      {"02-28-1950", 0, true, true},   {"02-29-1996", 0, true, true},   {"02-29-2000", 0, true, true},
      {"02-29-1900", 0, false, true},  {"02-30-1900", 0, false, false}, {"02-29-0000", 0, true, true},
      {"00-31-1950", 0, true, true} /* month unknown */,                {"02-00-1950", 0, true, true},
      // DD.MM.YYYY
      {"31.12.1999", 1, true, true},   {"32.12.1999", 1, false, false}, {"01.13.1999", 1, false, false},
      {"31.04.1950", 1, false, false}, {"30.06.1950", 1, true, true},   {"29.02.1900", 1, false, true},
      {"29.02.1904", 1, true, true},   {"31.00.1950", 1, true, true},
      // YYYY.MM.DD
      {"1999.13.01", 2, false, false}, {"1999.12.31", 2, true, true},   {"9999.12.31", 2, true, true},
      {"1950.02.30", 2, false, false}, {"1900.02.29", 2, false, true},  {"2000.02.29", 2, true, true},
      {"1950.11.31", 2, false, false}, {"1950.00.00", 2, true, true},
  };
  // CheckDateText takes the calendar from a global and not from an argument, so the same rows run
  // once under each setting.
  for (int16_t julian : {0, 1}) {
    JulianCalendar = julian;
    for (const Case& c : cases) {
      const bool fits = julian ? c.julian : c.gregorian;
      const size_t before = user.Messages().size();
      // A refusal shows a message that waits for a key, so Enter is queued before the call, and
      // only for rows that must be refused. A key nobody took would show up in the pending count
      // at the end.
      if (!fits) user.AnswerKey(13);
      EXPECT_EQ(CheckDateText(c.text, c.code), fits) << c.text << (julian ? " Julian" : " Gregorian");
      // This is an ASSERT because the next line takes back() of the message ids, which needs at
      // least one message.
      ASSERT_EQ(user.Messages().size() - before, fits ? 0u : 1u) << c.text;
      if (!fits) { EXPECT_EQ(user.MessageIds().back(), "XXXXM090"); }
    }
  }
  EXPECT_EQ(user.pending(), 0u);
}

TEST_F(PersonTextsTest, CheckTimeTextRefusesTimesThatCannotBe) {
  struct Case { const char* text; bool fits; };
  // Hours run from 0 to 23 and minutes from 0 to 59, and a blank time passes. The refused rows
  // break one part at a time as well as both: "12:60" has a good hour, "24:00" good minutes, and
  // "29:99" neither.
  const Case cases[] = {{"00:00", true},  {"23:59", true},  {"  :  ", true},   {"12:05", true},
                        {"24:00", false}, {"29:99", false}, {"12:60", false},  {"23:99", false},
                        {"99:00", false}, {"-1:00", false}, {"12:-5", false}};
  for (const Case& c : cases) {
    const size_t before = user.Messages().size();
    if (!c.fits) user.AnswerKey(13);
    EXPECT_EQ(CheckTimeText(c.text), c.fits) << c.text;
    ASSERT_EQ(user.Messages().size() - before, c.fits ? 0u : 1u) << c.text;
    if (!c.fits) { EXPECT_EQ(user.MessageIds().back(), "XXXXM090"); }
  }
  EXPECT_EQ(user.pending(), 0u);
}

TEST_F(PersonTextsTest, NumericDateTextInEachConfiguredCode) {
  struct Case { const char* code; int16_t md, year; const char* text; };
  // The year is filled to four digits, so 33 reads "0033", and a month-day of 4 is day 4 of month
  // 0. With a blank code only the year is written, still at the right end of the ten columns.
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
  // A nonzero keep holds eleven fixed columns: two for the day, three for the month and four for
  // the year, with a blank between. Zero drops the unknown parts and the padding. Year 9999 is
  // never printed as a number: without a month and day it gives "Dcd", otherwise blanks. Month 15
  // in 1504 has no name, so its columns stay blank.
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

namespace zodada {
namespace {

// Names and vital events of persons in a family file written through the record access.
class PersonRecordTextsTest : public testing::FamilyFileTest {
 protected:
  // The base fixture is set up first, and the file is created and opened last, because the helpers
  // below write records into it.
  void SetUp() override {
    FamilyFileTest::SetUp();
    GenderLetters = {"", "M", "F"};
    Config.dateFormat = "0";
    ReportMonths = {"14", "00   ", "01Jan", "02Feb", "03Mar", "04Apr", "05May", "06Jun",
                    "07Jul", "08Aug", "09Sep", "10Oct", "11Nov", "12Dec", "13Dcd"};
    CreateFamily();
    OpenForWriting();
  }
  void TearDown() override {
    ReportMonths.clear();
    FamilyFileTest::TearDown();
  }
  // Changes pass through the one shared Person record: read, alter, write. Without the read, the
  // write would work on whatever the record held before. Returns the new person's number.
  int16_t AddNamed(const std::string& surname, const std::string& given, const std::string& gender) {
    int16_t p = AddPerson(surname);
    ReadPerson(p);
    Person.givenNames = FixedText(given, 30);
    Person.gender = gender;
    WritePerson();
    return p;
  }
  // A husband and wife married once; returns the wife.
  int16_t Couple() {
    int16_t husband = AddNamed("Jones", "John", "M");
    int16_t wife = AddNamed("Smith", "Mary Ann", "F");
    // Both persons must exist before the family record can name them, and they can point back to
    // it only once its number is known; hence the second pass over both. 601 is June 1.
    int16_t q = AddFamilyRecord(husband, wife, 1970, 601);
    for (int16_t p : {husband, wife}) {
      ReadPerson(p);
      Person.firstMarriage = q;
      WritePerson();
    }
    return wife;
  }
  // Writes a misc record of `type` filled by `fill`; returns its number.
  template <typename Fill>
  int16_t AddMisc(uint8_t type, Fill fill) {
    // The type has to be in the header before record 0 is asked for, which starts a new record.
    // The fill comes after that call so that the fields it sets are the ones written.
    MiscRecordHeader.type = type;
    ReadMiscRecord(0);
    EXPECT_EQ(StatusFlag, -1);
    fill();
    WriteMiscRecord();
    EXPECT_EQ(StatusFlag, -1);
    return MiscRecordHeader.ownNumber;
  }
  int16_t AddEvent(int16_t owner, const std::string& code, int16_t year, const std::string& certainty,
                   const std::string& place, int16_t next) {
    // The event has a year but no month or day, so its numeric date starts with "00-00-". The next
    // argument is the number of the following event, or 0 at the end of the chain, so a chain has
    // to be built from its last event backwards.
    return AddMisc(kMiscEvent, [&] {
      EventRec.owner = owner;
      EventRec.code = FixedText(code, 8);
      EventRec.year = year;
      EventRec.monthDay = 0;
      EventRec.certainty = certainty;
      EventRec.place = FixedText(place, 22);
      EventRec.next = next;
    });
  }
  struct Texts {
    std::string bdate, bplace, ddate, dplace, age;
  };
  // The buffer lengths are part of the request: a date width of 11 asks for the numeric date and
  // 12 for the one with the month's name, both with a certainty mark at the end. The '#' filling
  // makes any character left untouched visible.
  Texts Vital(int16_t p, size_t dateWidth) {
    ReadPerson(p);
    Texts t{std::string(dateWidth, '#'), std::string(12, '#'), std::string(dateWidth, '#'), std::string(12, '#'),
            std::string(4, '#')};
    VitalEventsText(t.bdate, t.bplace, t.ddate, t.dplace, t.age);
    return t;
  }
};

TEST_F(PersonRecordTextsTest, NamesInEachStyleWithAndWithoutTheMarriedName) {
  const int16_t wife = Couple();
  const int16_t husband = 1;
  const int16_t nameless = AddNamed("Smith", "", "F");
  struct Case { int16_t person; int16_t style; int16_t married; bool keepsOwn; const char* name; const char* last; };
  // Styles 2 and 4 put the surname first, and 3 and 4 set it in capitals. With married names on,
  // the husband's surname becomes the last name and her own follows the given names, so in style 4
  // only "JONES" is in capitals. Flag 128 keeps her own name. An empty given name leaves the
  // leading blank.
  const Case cases[] = {
      {wife, 1, 0, false, "Mary Ann Smith", "Smith"},          {wife, 2, 0, false, "Smith, Mary Ann", "Smith"},
      {wife, 3, 0, false, "Mary Ann SMITH", "SMITH"},          {wife, 4, 0, false, "SMITH, Mary Ann", "SMITH"},
      {wife, 1, -1, false, "Mary Ann Smith Jones", "Jones"},   {wife, 4, -1, false, "JONES, Mary Ann Smith", "JONES"},
      {wife, 1, -1, true, "Mary Ann Smith", "Smith"},          {husband, 2, -1, false, "Jones, John", "Jones"},
      {nameless, 1, -1, false, " Smith", "Smith"},             {nameless, 3, 0, false, " SMITH", "SMITH"}};
  for (const Case& c : cases) {
    ReadPerson(c.person);
    // The flag is stored and the person read again, so the name is built from the record in the
    // file.
    Person.flags = c.keepsOwn ? 128 : 0;
    WritePerson();
    RunState.marriedNames = c.married;
    ReadPerson(c.person);
    EXPECT_EQ(PersonNameText(c.style), c.name) << c.name;
    EXPECT_EQ(LastPersonName, c.last) << c.name;
    EXPECT_EQ(Person.ownNumber, c.person) << c.name;  // her own record again
  }
  RunState.marriedNames = -1;
  ReadPerson(wife);
  // Her last row in the loop stored flag 128, which would hold back the married name here.
  Person.flags = 0;
  WritePerson();
  EXPECT_EQ(PersonNameText(1), "Mary Ann Smith Jones");
  EXPECT_EQ(Marriage.partner2, wife);  // her first family record
  ReportOptions[9] = 1;                // the report's name style: surname first
  // Style 0 defers to the report option, whose value 1 gives the layout that a direct call names
  // style 2.
  EXPECT_EQ(PersonNameText(0), "Jones, Mary Ann Smith");
}

TEST_F(PersonRecordTextsTest, VitalEventsFromThePersonAndItsPlaces) {
  int16_t p = AddPerson("Field", 1950, 704);
  int16_t places = AddMisc(kMiscPlaces, [] {
    // With pairKind 1 the single record serves both events: place1 is shown for the birth and
    // place2 for the death.
    ShortPlaces.pairKind = 1;
    ShortPlaces.place1 = FixedText("Boston", 22);
    ShortPlaces.place2 = FixedText("Paris", 22);
  });
  ReadPerson(p);
  Person.deathYear = 2000;
  Person.deathMonthDay = 1015;
  Person.certainty = 16 | 128;  // birth "?", death "!"
  Person.firstPlaceNames = places;
  WritePerson();

  Texts t = Vital(p, 11);
  EXPECT_EQ(t.bdate, "07-04-1950?");
  EXPECT_EQ(t.ddate, "10-15-2000!");
  EXPECT_EQ(t.bplace, "Boston      ");
  EXPECT_EQ(t.dplace, "Paris       ");
  // From July 4, 1950 to October 15, 2000 is 50 full years, set to the right in the four columns
  // of the buffer.
  EXPECT_EQ(t.age, "  50");
  t = Vital(p, 12);
  EXPECT_EQ(t.bdate, " 4 Jul 1950?");
  EXPECT_EQ(t.ddate, "15 Oct 2000!");

  // empty buffers stay empty, and a date buffer of another length fills no date
  ReadPerson(p);
  // The length of bdate decides for both dates. At 10 it asks for neither layout, so ddate keeps
  // its filling although its own length of 11 would be a usable one.
  std::string bdate(10, '#'), bplace, ddate(11, '#'), dplace(5, '#'), age;
  VitalEventsText(bdate, bplace, ddate, dplace, age);
  EXPECT_EQ(bdate, std::string(10, '#'));
  EXPECT_EQ(ddate, std::string(11, '#'));
  EXPECT_TRUE(bplace.empty());
  EXPECT_TRUE(age.empty());
}

TEST_F(PersonRecordTextsTest, LongPlaceRecordsGiveBothPlaces) {
  int16_t p = AddPerson("Field", 1950, 704);
  // A long place record holds one place, with kind 1 for birth and 2 for death. The death record
  // is made first because the birth record must carry its number in next.
  int16_t death = AddMisc(kMiscLongPlace, [] {
    LongPlace.placeKind = 2;
    LongPlace.name = FixedText("Saint-Jean-sur-Richelieu, Quebec", 41);
  });
  int16_t birth = AddMisc(kMiscLongPlace, [&] {
    LongPlace.placeKind = 1;
    LongPlace.name = FixedText("Llanfair, Anglesey", 41);
    LongPlace.next = death;
  });
  ReadPerson(p);
  Person.firstPlaceNames = birth;
  WritePerson();
  ReadPerson(p);
  // Empty date and age buffers ask for nothing, and 41 characters are the full width of the stored
  // name, so neither place is cut.
  std::string bdate, bplace(41, ' '), ddate, dplace(41, ' '), age;
  VitalEventsText(bdate, bplace, ddate, dplace, age);
  EXPECT_EQ(bplace, FixedText("Llanfair, Anglesey", 41));
  EXPECT_EQ(dplace, FixedText("Saint-Jean-sur-Richelieu, Quebec", 41));
}

TEST_F(PersonRecordTextsTest, MissingDatesComeFromTheFirstMatchingEvents) {
  struct Case { std::vector<std::tuple<const char*, int16_t, const char*>> events; const char* bdate; const char* ddate; const char* bplace; };
  // The first matching event in the chain wins: a baptism ahead of the birth supplies the date and
  // place, marked "+" as a substitute, and a burial does the same for a death. BIRTH and DEATH
  // keep their own certainty mark. A marriage or occupation supplies nothing. The place is cut to
  // the 12 columns of the buffer, hence "BAPTISM plac".
  const Case cases[] = {
      {{{"BAPTISM", 1701, " "}, {"BIRTH", 1700, "?"}, {"BURIAL", 1760, " "}}, "00-00-1701+", "00-00-1760+", "BAPTISM plac"},
      {{{"BIRTH", 1700, "?"}, {"DEATH", 1759, "!"}, {"BURIAL", 1760, " "}}, "00-00-1700?", "00-00-1759!", "BIRTH place "},
      {{{"MARRIAGE", 1725, " "}, {"OCCUP", 1730, " "}}, "00-00-0000 ", "00-00-0000 ", "            "}};
  for (const Case& c : cases) {
    int16_t p = AddPerson("Field");
    int16_t next = 0;
    // Runs from the last event to the first, since an event needs the number of the one after it.
    // At the end, next is the number of the first event, ready for the person's firstEvent.
    for (auto it = c.events.rbegin(); it != c.events.rend(); ++it)
      next = AddEvent(p, std::get<0>(*it), std::get<1>(*it), std::get<2>(*it), std::string(std::get<0>(*it)) + " place", next);
    ReadPerson(p);
    Person.firstEvent = next;
    WritePerson();
    Texts t = Vital(p, 11);
    EXPECT_EQ(t.bdate, c.bdate);
    EXPECT_EQ(t.ddate, c.ddate);
    EXPECT_EQ(t.bplace, c.bplace);
    // Reading the person again replaces the shared record with the stored one, so a birth year
    // written to the file would show here.
    ReadPerson(p);
    EXPECT_EQ(Person.birthYear, 0);  // taken in memory only
  }
}

TEST_F(PersonRecordTextsTest, AnEventChainThatLoopsIsReportedNotFollowed) {
  int16_t p = AddPerson("Field");
  int16_t e = AddEvent(p, "OCCUP", 1730, " ", "", 0);
  ReadMiscRecord(e);
  // The event's number is known only once it has been added, so the loop is made by a second
  // write.
  EventRec.next = e;  // the event names itself as the next one
  WriteMiscRecord();
  ReadPerson(p);
  Person.firstEvent = e;
  WritePerson();
  // Answers the message about the loop. A walk that simply followed next would never reach a 0 and
  // never return.
  user.AnswerKey(13);
  Texts t = Vital(p, 11);
  EXPECT_EQ(t.bdate, "00-00-0000 ");
  EXPECT_EQ(ShownIds().back(), "XXXXM058");
}

TEST_F(PersonRecordTextsTest, CertaintyMarksBothWays) {
  struct Case { const char* field; uint8_t certainty, flags; const char* mark; };
  // FID, MID, BD and DD own two bits each of the certainty byte, from the lowest up, and SNU reads
  // flag 128 instead. Both FID bits together (3) give a blank, not a mark. The rows with 63, 127
  // and 255 set bits of other fields to show that they are ignored.
  const Case cases[] = {{"FID", 1, 0, "*"},  {"FID", 2, 0, "?"},  {"FID", 3, 0, " "},  {"MID", 4, 0, "*"},
                        {"MID", 8, 0, "?"},  {"BD", 16, 0, "?"},  {"BD", 32, 0, "!"},  {"DD", 64, 0, "?"},
                        {"DD", 128, 0, "!"}, {"DD", 63, 0, " "},  {"SNU", 0, 128, "Y"}, {"SNU", 255, 127, " "},
                        {"XYZ", 255, 255, " "}};
  for (const Case& c : cases) {
    Person.certainty = c.certainty;
    Person.flags = c.flags;
    EXPECT_EQ(CertaintyMark(c.field), c.mark) << c.field << " " << int(c.certainty);
  }
  struct Apply { const char* field; uint8_t certainty, flags; const char* mark; uint8_t result; };
  // The field's two bits are cleared before the mark's bit is set: FID with "?" turns 0xFF into
  // 0xFC and then 0xFE. An unknown mark only clears, so MID with "x" takes 0x0C to 0. SNU returns
  // the flags byte and not the certainty, and an unknown field returns the certainty unchanged.
  const Apply applies[] = {{"FID", 0, 0, "*", 1},      {"FID", 0xFF, 0, "?", 0xFE},  {"MID", 0, 0, "*", 4},
                           {"MID", 0x0C, 0, "x", 0},   {"BD", 0, 0, "?", 16},        {"BD", 0x10, 0, "!", 32},
                           {"DD", 0, 0, "?", 64},      {"DD", 0x3F, 0, "!", 0xBF},  {"SNU", 0, 0x01, "Y", 0x81},
                           {"SNU", 0, 0xFF, "N", 0x7F}, {"XYZ", 0x55, 0, "*", 0x55}};
  for (const Apply& a : applies) {
    Person.certainty = a.certainty;
    Person.flags = a.flags;
    EXPECT_EQ(ApplyCertaintyMark(a.field, a.mark), a.result) << a.field << " " << a.mark;
  }
}

}  // namespace
}  // namespace zodada
