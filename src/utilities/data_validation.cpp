/*
 * Checks the selected persons of a family for doubtful dates, ages, genders and surnames and
 * prints a line for each finding. A run opens the files, reads the options, gathers birth years
 * and genders of all persons when a check compares people, and then takes the selected persons one
 * by one through marriages, children and other records. Findings go to DataErrorLine, which
 * counts, updates the panel and prints, using message values set just before the call. Record
 * reads overwrite shared records, so the checks work on copies; StatusFlag carries results and
 * AnswerKey carries Esc.
 */
#include "utilities/data_validation.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/run_error.h"
#include "core/chain_walk.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/family_setups.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/relationship_names.h"
#include "core/shared_state.h"
#include "core/soundex.h"
#include "core/system_tables.h"
#include "platform/clock.h"
#include "reporting/page_layer.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"
#include "reporting/utility_runner.h"
#include "core/selection.h"
#include "utilities/file_validation.h"

namespace zodada {

namespace {

// Holds a temporary file with one gender letter per person, at the byte with the person's number.
constexpr int kGenderChannel = 5;
// Sizes the spouse list; the walk through the marriages stops when it is full.
constexpr int kMaxSpouses = 50;
// Counter-panel slots.
constexpr int16_t kSlotDates = 1, kSlotAge = 2, kSlotMarriageAge = 3, kSlotBirthAge = 4, kSlotUnmarried = 5,
                  kSlotBlankMarriage = 6, kSlotSurname = 7, kSlotGender = 8, kSlotParentGender = 9;
// Record kinds of the labels RT1 to RT7.
constexpr int kRecordPerson = 1, kRecordMarriage = 2, kRecordEducation = 3, kRecordEvent = 7;

// Findings per panel slot. It stands outside the run because DataErrorLine, a free function,
// counts in it.
std::vector<int16_t> PanelCounts(13, 0);

// Looks up a report text by name; the answer comes through FoundFlag, and a missing text gives an
// empty string.
std::string Text(const std::string& name) {
  int slot = 0;
  FindReportText(name, slot);
  return FoundFlag == kTrue ? ReportTextBody(slot) : std::string();
}

// Adds the separating blank only to a text that exists, so labels can be joined without a stray
// blank for a missing one.
std::string Label(const std::string& name) {
  const std::string text = Text(name);
  return text.empty() ? text : text + " ";
}

bool On(const char* keyword) { return GetReportOption(keyword) == 1; }

// Some checks depend on a wider one: with ages off, the marriage, spouse and birth age checks are
// off too, and gender and surname rule their own finer checks likewise. Code that tests a finer
// option need not test the wider one.
struct Options {
  bool personDates, marriageDates, addressDates, otherDates, ages, marriageAge, spouseAge, birthAge;
  int16_t highAge, lowMarriage, highMarriage, ageDifference, lowBirth, highBirth, unmarried;
  bool blankMarriage, fatherSurname, soundex, gender, parentGender, spouseGender;

  void Read() {
    personDates = On("CKND");
    marriageDates = On("CKMD");
    addressDates = On("CKAD");
    otherDates = On("CKOD");
    ages = On("CKAG");
    highAge = GetReportOption("HIAG");
    marriageAge = ages && On("CKMA");
    lowMarriage = GetReportOption("LOMA");
    highMarriage = GetReportOption("HIMA");
    spouseAge = ages && On("CKSA");
    ageDifference = GetReportOption("MDIF");
    birthAge = ages && On("CKAB");
    lowBirth = GetReportOption("LOAB");
    highBirth = GetReportOption("HIAB");
    unmarried = GetReportOption("CKUP");
    // Leaves three cases: 0 is off, 1 checks children whose other parent is known, 4 also those
    // whose other parent is not recorded.
    if (unmarried != 1 && unmarried != 4) unmarried = 0;
    blankMarriage = On("CKBM");
    fatherSurname = On("CKFS");
    soundex = fatherSurname && On("CKSN");
    gender = On("CKSX");
    parentGender = gender && On("CKPS");
    spouseGender = gender && On("CKSS");
  }
};

// Holds the state of a single report run. The results for one person, such as spouses and father's
// code, are passed between the methods through its fields.
class DataRun {
 public:
  void Run();

 private:
  Options o{};
  int32_t P = 0;
  int32_t examined = 0;
  int currentYear = 0;
  // Set once the temporary file is open; it tells the first pass to write letters and the end of
  // the run to remove the file.
  bool genderFile = false;
  // Indexed by person number, with entry 0 unused. Only the first pass fills it; 0 counts as an
  // unknown year.
  std::vector<int16_t> birthYears;
  // Filled by Marriages for the current person and read by Children; entries beyond the returned
  // count are left from earlier persons.
  std::vector<int16_t> spouses;
  // Both label arrays are used from index 1, matching the numbers in the text names RT1 to RT7 and
  // DT1 to DT4.
  std::string recordLabels[8], addressLabel, dateLabels[5];
  std::string male, female, third, fatherWord, motherWord;
  // Set by CheckPerson for a man with children, before Children compares against it.
  std::string fatherSoundex = "    ";
  std::string lastPersonName;

  void Subject(const std::string& text) { MsgContext.subject = FixedText(text, 52); }
  // Person p's letter is byte p. The caller checks the range first, as other numbers have no byte
  // in the file.
  char GenderOf(int32_t p) { return GetBytes(kGenderChannel, p, 1)[0]; }
  bool FirstPass();
  void Titles();
  void CheckPerson(int16_t p);
  void RecordDates(int kind, const std::string& address, int16_t fromMD, int16_t fromYear,
                   std::optional<std::pair<int16_t, int16_t>> to);
  void AddressDates(int kind, int16_t first);
  int Marriages(const PersonRecord& me);
  void Children(const PersonRecord& me, int spouseCount);
  void OtherRecords(const PersonRecord& me);
  void Summary();
};

// Reads every person, selected or not, since a selected person may have unselected parents or
// spouses. Returns false after Esc or a file error, and the run then ends without a report body.
bool DataRun::FirstPass() {
  if (o.parentGender || o.spouseGender) {
    const std::string path = WorkPath + "KD$VDTMP";
    SetMessageFileName(path);
    try {
      OpenChannel(kGenderChannel, path, ChannelMode::Binary);
      genderFile = true;
    } catch (const RunError& e) {
      ShowErrorMessage("VLDTM028", e.number(), 0);
      return false;
    }
  }
  ShowMessage("VLDTM018");
  std::string letters;
  for (int32_t p = 1; p <= P; ++p) {
    if (User().EscPressed()) {
      AnswerKey = kKeyEsc;
      return false;
    }
    ReadPerson(static_cast<int16_t>(p));
    birthYears[static_cast<size_t>(p)] = Person.birthYear;
    // Exactly one character per person, a blank for an empty gender; otherwise the letters of all
    // later persons would shift.
    if (genderFile) letters += FixedText(Person.gender, 1);
  }
  if (genderFile) {
    try {
      // Written in one piece after the loop, starting at byte 1 for person 1.
      PutBytes(kGenderChannel, 1, letters);
    } catch (const RunError& e) {
      ShowErrorMessage("VLDTM028", e.number(), 0);
      return false;
    }
  }
  CloseMessageWindow();
  return true;
}

// Prints the list of active checks above the findings. The heading variant chooses the text, and
// each limit is set as a message number before the title it belongs to.
void DataRun::Titles() {
  OutputDevice.headingVariant = '0';
  StartNewPage();
  OutputDevice.headingVariant = 'W';
  WriteSectionTitle();
  auto title = [](char variant, bool on) {
    if (!on) return;
    OutputDevice.headingVariant = variant;
    WriteSectionTitle();
  };
  // The four date checks share one title, so any one of them is enough to print it.
  title('1', o.personDates || o.marriageDates || o.addressDates || o.otherDates);
  SetMessageNumber(1, o.highAge);
  title('2', o.ages);
  SetMessageNumber(1, o.lowMarriage);
  SetMessageNumber(2, o.highMarriage);
  title('3', o.marriageAge);
  SetMessageNumber(1, o.ageDifference);
  title('4', o.spouseAge);
  SetMessageNumber(1, o.lowBirth);
  SetMessageNumber(2, o.highBirth);
  title('5', o.birthAge);
  title('6', o.unmarried != 0);
  title('7', o.blankMarriage);
  title('8', o.fatherSurname);
  title('9', o.gender);
  title('A', o.parentGender);
  title('B', o.spouseGender);
  WriteReportLine();
  OutputDevice.headingVariant = 'X';
  WriteSectionTitle();
}

// Checks the start of a period and, if there is one, its end. Events pass no end date.
void DataRun::RecordDates(int kind, const std::string& address, int16_t fromMD, int16_t fromYear,
                          std::optional<std::pair<int16_t, int16_t>> to) {
  CheckDate(fromMD, fromYear);
  // A start year of 9999 is reported although CheckDate accepts it; as an end year it passes.
  if (StatusFlag != kTrue || fromYear == 9999) {
    SetMessageVariable(NumericDateText(fromMD, fromYear));
    Subject(recordLabels[kind] + address + dateLabels[1]);
    DataErrorLine(kSlotDates, 1);
  }
  if (!to) return;
  const auto [toMD, toYear] = *to;
  CheckDate(toMD, toYear);
  // Only years are compared, and an end year of 0 counts as unknown: 1950 to 1949 is reported,
  // 1950 to 0 is not.
  if (StatusFlag != kTrue || (toYear > 0 && toYear < fromYear)) {
    // Set here as well, because an end before the start can be a valid date, for which CheckDate
    // sets no text.
    SetMessageVariable(NumericDateText(toMD, toYear));
    Subject(recordLabels[kind] + address + dateLabels[2]);
    DataErrorLine(kSlotDates, 1);
  }
}

// The step given to WalkChain returns the next record number, or nothing to stop the walk when a
// record cannot be read.
void DataRun::AddressDates(int kind, int16_t first) {
  WalkChain(FromStoredRecord(first), AddressCount(), [&](int32_t a) -> std::optional<int32_t> {
    ReadAddress(ToRecordNumber(a, 1));
    if (StatusFlag != kTrue) return std::nullopt;
    // Copied because the shared prefix changes with the next address read, while the link to the
    // next one is needed at the end.
    const AddressPrefix address = AddressIndex;
    RecordDates(kind, addressLabel, address.fromMonthDay, address.fromYear,
                std::pair{address.toMonthDay, address.toYear});
    return FromStoredRecord(address.next);
  }, "addresses");
}

// Walks the person's marriages; returns the number of spouses listed.
int DataRun::Marriages(const PersonRecord& me) {
  const int16_t p = me.ownNumber;
  int count = 0;
  WalkChain(FromStoredRecord(me.firstMarriage), MiscCount(), [&](int32_t r) -> std::optional<int32_t> {
    // Stops before a write past the end of the spouse list.
    if (count >= kMaxSpouses) return std::nullopt;
    ReadMiscRecord(ToRecordNumber(r, 1));
    if (StatusFlag != kTrue) return std::nullopt;
    const MarriageRecord m = Marriage;
    // A marriage record lies in the chains of both partners. The side this person is on decides
    // who the spouse is and, at the end, which link to follow.
    const bool first = m.partner1 == p;
    const int16_t spouse = first ? m.partner2 : m.partner1;
    // An unknown spouse is stored as 0, which Children can match against an unrecorded other
    // parent.
    spouses[static_cast<size_t>(count++)] = spouse;
    // An unknown or out-of-range spouse gets birth year 0, which switches off the age comparison
    // below.
    const int16_t spouseBirth =
        spouse > 0 && spouse <= P ? birthYears[static_cast<size_t>(spouse)] : 0;
    if (o.marriageDates)
      RecordDates(kRecordMarriage, "", m.marriageMonthDay, m.marriageYear, std::pair{m.endMonthDay, m.endYear});
    // Reported only if spouse, dates, place, notes and address are all missing. The message gets
    // the marriage's position in the chain, as there is no spouse to name.
    if (o.blankMarriage && spouse == 0 && m.marriageYear == 0 && m.marriageMonthDay == 0 && m.endYear == 0 &&
        m.endMonthDay == 0 && m.placeNames == 0 && m.firstNote == 0 && m.firstAddress == 0) {
      SetMessageNumber(1, count);
      DataErrorLine(kSlotBlankMarriage, 7);
    }
    if (o.marriageAge && me.birthYear > 0 && m.marriageYear > 0) {
      // Counted in whole years: born 1900 and married 1912 gives 12, reported if the lower limit
      // is 14.
      const int age = m.marriageYear - me.birthYear;
      if (age < o.lowMarriage || age > o.highMarriage) {
        SetMessageNumber(1, spouse);
        SetMessageNumber(2, age);
        DataErrorLine(kSlotMarriageAge, 3);
      }
    }
    // A couple of two selected persons is checked once, from the lower number.
    const bool spouseSelected = spouse > 0 && spouse < static_cast<int32_t>(SelectionMarks.size()) &&
                                SelectionMarks[static_cast<size_t>(spouse)] != 0;
    // With 5 and 9 both selected, the couple is checked at 5 and skipped at 9; if 5 is not
    // selected, the check happens at 9.
    if (spouse >= p || !spouseSelected) {
      if (o.spouseAge && me.birthYear > 0 && spouseBirth > 0) {
        const int difference = std::abs(me.birthYear - spouseBirth);
        if (difference > o.ageDifference) {
          SetMessageNumber(1, spouse);
          SetMessageNumber(2, difference);
          DataErrorLine(kSlotMarriageAge, 4);
        }
      }
      // The range test comes first because GenderOf reads the file at the spouse's number.
      if (o.spouseGender && spouse > 0 && spouse <= P && GenderOf(spouse) == FixedText(me.gender, 1)[0]) {
        SetMessageNumber(1, spouse);
        DataErrorLine(kSlotGender, 11);
      }
    }
    if (o.addressDates && m.firstAddress != 0) AddressDates(kRecordMarriage, m.firstAddress);
    return FromStoredRecord(first ? m.partner1Next : m.partner2Next);
  }, "family records");
  return count;
}

// Relies on the spouse list of Marriages and on the surname and sound code that CheckPerson has
// stored for the same person.
void DataRun::Children(const PersonRecord& me, int spouseCount) {
  const int16_t p = me.ownNumber;
  const bool isFather = FixedText(me.gender, 1) == male;
  WalkChain(me.firstChild, P, [&](int32_t c) -> std::optional<int32_t> {
    if (c < 0 || c > P) return std::nullopt;
    // Overwrites the shared person record, which is why the parent is passed in as a copy.
    ReadPerson(static_cast<int16_t>(c));
    if (StatusFlag != kTrue) return std::nullopt;
    const PersonRecord child = Person;
    // Child number and parent word are set before the checks, since either message below may use
    // them.
    SetMessageNumber(1, c);
    // The child's own parent fields tell through which parent it was reached, and so which sibling
    // link continues this chain.
    const bool viaFather = child.father == p;
    const int16_t other = viaFather ? child.mother : child.father;
    SetMessageVariable(viaFather ? motherWord : fatherWord);
    // With option 4 and no other parent recorded, the child is still accepted if the person has a
    // marriage with an unknown spouse, stored as 0.
    if (o.unmarried != 0 && (o.unmarried == 4 || other != 0)) {
      bool found = false;
      for (int j = 0; j < spouseCount; ++j) found = found || spouses[static_cast<size_t>(j)] == other;
      if (!found) DataErrorLine(kSlotUnmarried, 6);
    }
    // A set lowest bit in the child's certainty exempts it from the surname check.
    if (o.fatherSurname && isFather && (child.certainty & 1) == 0) {
      bool differs = child.surname != lastPersonName;
      // The sound codes replace the plain comparison, so surnames spelled differently pass when
      // their codes agree.
      if (o.soundex) {
        std::string code = "    ";
        Soundex(child.surname, code);
        differs = code != fatherSoundex;
      }
      if (differs) DataErrorLine(kSlotSurname, 8);
    }
    return viaFather ? child.nextChildOfFather : child.nextChildOfMother;
  }, "children");
}

// Education, work, military and medical records share one header form and are walked in that
// order, because kind 3 + i also picks the label, RT3 to RT6. Changing the order would mislabel
// the findings.
void DataRun::OtherRecords(const PersonRecord& me) {
  const int16_t firsts[] = {me.firstEducation, me.firstWork, me.firstMilitary, me.firstMedical};
  for (int i = 0; i < 4; ++i) {
    const int kind = kRecordEducation + i;
    WalkChain(FromStoredRecord(firsts[i]), MiscCount(), [&](int32_t r) -> std::optional<int32_t> {
      ReadMiscRecord(ToRecordNumber(r, 1));
      if (StatusFlag != kTrue) return std::nullopt;
      const OtherRecordHeader h = MiscHeader;
      RecordDates(kind, "", h.date1MonthDay, h.date1Year, std::pair{h.date2MonthDay, h.date2Year});
      // Addresses of these records are reached only here, so checking them takes both the address
      // and the other-dates option.
      if (o.addressDates && h.firstAddress != 0) AddressDates(kind, h.firstAddress);
      return FromStoredRecord(h.next);
    }, "other records");
  }
  // Events have a record form of their own with a single date, so they are walked separately.
  WalkChain(FromStoredRecord(me.firstEvent), MiscCount(), [&](int32_t r) -> std::optional<int32_t> {
    ReadMiscRecord(ToRecordNumber(r, 1));
    if (StatusFlag != kTrue) return std::nullopt;
    const EventRecord e = EventRec;
    RecordDates(kRecordEvent, "", e.monthDay, e.year, std::nullopt);
    return FromStoredRecord(e.next);
  }, "events");
}

// Runs the active checks on one person. The copy taken at the start is needed because the walks
// and parents' checks must not depend on the shared record that Children overwrites.
void DataRun::CheckPerson(int16_t p) {
  ReadPerson(p);
  const PersonRecord me = Person;
  const int16_t B = me.birthYear, D = me.deathYear;
  const std::string G = FixedText(me.gender, 1);
  lastPersonName = me.surname;
  // Computed once per father, and only if there are children to compare with.
  if (o.soundex && G == male && me.firstChild != 0) Soundex(me.surname, fatherSoundex);

  if (o.personDates) {
    // For an invalid birth date CheckDate has already set the date text, so only the subject is
    // added.
    CheckDate(me.birthMonthDay, B);
    if (StatusFlag != kTrue) {
      Subject(dateLabels[3]);
      DataErrorLine(kSlotDates, 1);
    }
    CheckDate(me.deathMonthDay, D);
    if (StatusFlag != kTrue || (D > 0 && D < B)) {
      // A death year before the birth year can come with a valid date, for which CheckDate leaves
      // the text unset, so it is set here for both cases.
      SetMessageVariable(NumericDateText(me.deathMonthDay, D));
      Subject(dateLabels[4]);
      DataErrorLine(kSlotDates, 1);
    }
  }
  if (o.gender && G != male && G != female && G != third) {
    SetMessageVariable(G);
    DataErrorLine(kSlotGender, 9);
  }
  if (o.parentGender) {
    auto parent = [&](int16_t n, const std::string& letter, const std::string& word) {
      // Parents without a number, or with one beyond the last person, are skipped.
      if (n <= 0 || n > P) return;
      const std::string got(1, GenderOf(n));
      if (got == letter) return;
      Subject(word);
      SetMessageVariable(got);
      DataErrorLine(kSlotParentGender, 10);
    };
    parent(me.father, male, fatherWord);
    parent(me.mother, female, motherWord);
  }
  if (o.ages && D < 9999 && B > 0) {
    // Without a death year the age is counted to the current year: born 1850 and checked in 2000
    // gives 150. Negative ages are reported as well.
    const int age = D > 0 ? D - B : currentYear - B;
    if (age < 0 || age > o.highAge) {
      SetMessageNumber(1, age);
      DataErrorLine(kSlotAge, 2);
    }
  }
  if (o.birthAge && B > 0) {
    auto parent = [&](int16_t n, const std::string& word) {
      const int16_t year = n > 0 && n <= P ? birthYears[static_cast<size_t>(n)] : 0;
      if (year == 0) return;
      // The parent's age at the child's birth: a child of 1900 and a parent of 1888 give 12. Both
      // limits are allowed values.
      const int age = B - std::abs(year);
      if (age >= o.lowBirth && age <= o.highBirth) return;
      Subject(word);
      SetMessageNumber(1, age);
      DataErrorLine(kSlotBirthAge, 5);
    };
    parent(me.father, fatherWord);
    parent(me.mother, motherWord);
  }
  int spouseCount = 0;
  // The marriages are also walked when only the unmarried-parents check is on, because Children
  // needs the spouse list.
  if (me.firstMarriage != 0 && (o.marriageDates || o.addressDates || o.marriageAge || o.spouseAge ||
                                o.unmarried != 0 || o.blankMarriage || o.spouseGender))
    spouseCount = Marriages(me);
  // The children are checked for every person, married or not.
  if (o.unmarried != 0 || (o.fatherSurname && G == male)) Children(me, spouseCount);
  // Covers the person's own addresses; those of marriages and other records are checked during
  // their walks.
  if (o.addressDates && me.firstAddress != 0) AddressDates(kRecordPerson, me.firstAddress);
  if (o.otherDates) OtherRecords(me);
}

// Entry 0 of the counts holds the persons with findings, entries 1 to 11 the findings per message,
// and kTotalKinds their total.
void DataRun::Summary() {
  const int16_t total = ErrorKindCounts[kTotalKinds];
  SetMessageNumber(1, total);
  SetMessageNumber(2, ErrorKindCounts[0]);
  if (total > 0) {
    ShowMessage("VLDTM019");
    // Esc at the message leaves out the printed summary.
    if (AnswerKey == kKeyEsc) return;
  }
  WriteReportLine();
  // Handed over again, so the title does not depend on what the message display has left in the
  // numbers.
  SetMessageNumber(1, total);
  SetMessageNumber(2, ErrorKindCounts[0]);
  OutputDevice.headingVariant = 'Y';
  WriteSectionTitle();
  if (total <= 0) return;
  WriteReportLine();
  OutputDevice.headingVariant = 'Z';
  WriteSectionTitle();
  for (int n = 1; n <= 11 && AnswerKey != kKeyEsc; ++n) {
    if (ErrorKindCounts[static_cast<size_t>(n)] <= 0) continue;
    const std::string name = "ET" + ZeroPadNumber(static_cast<int16_t>(n), 2);
    const std::string text = Text(name);
    // A kind of finding without a summary text is left out of the list, though it still counts in
    // the total.
    if (text.empty()) continue;
    std::string digits = std::to_string(ErrorKindCounts[static_cast<size_t>(n)]);
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), ' ');
    ClearPrintLine();
    SetPrintText(1, digits + "  " + text);
    FlushReportLine();
  }
}

// Sets up the report, runs its passes and cleans up. Files and output open first, then labels and
// options are read, then the first pass runs, because each step needs the ones before it.
void DataRun::Run() {
  // The failed starts below all leave through here, so the panel gets its end call and the files
  // are closed.
  auto earlyEnd = [] {
    ShowStats("DATVLDT", 99, "");
    CloseFamilyFiles();
  };
  P = PersonCount();
  // The marks need an entry for each person plus the unused entry 0; a list of another size
  // belongs to a different count and is rebuilt.
  if (static_cast<int32_t>(SelectionMarks.size()) != P + 1) BuildSelection(0);
  birthYears.assign(static_cast<size_t>(P) + 1, 0);
  spouses.assign(kMaxSpouses, 0);
  ShowStats("DATVLDT", -1, "");
  Subject(FixedText(CurrentFamilySetup.key, 8));
  BeginReport("DVLD");
  if (StatusFlag != kTrue) return earlyEnd();
  OpenFamilyFiles("READ");
  if (StatusFlag != kTrue) return earlyEnd();
  // Counted again now that the files are open, and the year list is sized to match.
  P = PersonCount();
  birthYears.assign(static_cast<size_t>(P) + 1, 0);
  OpenReportOutput();
  if (StatusFlag != kTrue) {
    CloseReportOutput();
    return earlyEnd();
  }
  for (int k = 1; k <= 7; ++k) recordLabels[k] = Label("RT" + std::to_string(k));
  addressLabel = Label("ADDRESS");
  for (int k = 1; k <= 4; ++k) dateLabels[k] = Label("DT" + std::to_string(k));
  o.Read();
  // The letters come from the gender table, with M and F as fallbacks. Each is cut to one
  // character, since they are compared with one-character genders.
  male = FixedText(GenderLetters.size() > 1 ? GenderLetters[1] : "M", 1);
  female = FixedText(GenderLetters.size() > 2 ? GenderLetters[2] : "F", 1);
  third = FixedText(GenderLetters.size() > 3 ? GenderLetters[3] : "", 1);
  fatherWord = RTrim(RelationshipName("L", male, -1, -1, ReportRelations));
  motherWord = RTrim(RelationshipName("L", female, -1, -1, ReportRelations));
  currentYear = Now().year;

  // The spouse and birth age checks need birth years too, but they are on only together with the
  // general age check, so testing that one is enough.
  if ((o.ages || o.parentGender || o.spouseGender) && !FirstPass()) return earlyEnd();
  do {
    // Each pass of the output (a further strip, the other side) repeats the whole body.
    ErrorKindCounts.assign(13, 0);
    // All counters start again with each pass; otherwise the second pass would print doubled
    // numbers in its summary.
    PanelCounts.assign(13, 0);
    ValidationCounts.assign(static_cast<size_t>(P) + 1, 0);
    // Matches no person, so the first finding of the pass prints its person number.
    LastErrorPerson = -1;
    examined = 0;
    Titles();
    for (int32_t p = 1; p <= P && AnswerKey != kKeyEsc; ++p) {
      // The size is tested first because the person count was read again after the selection was
      // prepared.
      if (static_cast<size_t>(p) >= SelectionMarks.size() || SelectionMarks[static_cast<size_t>(p)] == 0) continue;
      ++examined;
      ShowStats("DATVLDT", 11, std::to_string(examined));
      CheckedPerson = static_cast<int16_t>(p);
      // Right-aligned in five places: 42 becomes "   42".
      CheckedPersonText = std::string(5 - std::min<size_t>(5, std::to_string(p).size()), ' ') + std::to_string(p);
      PauseCheck();
      // PauseCheck can bring in an Esc, so the key is tested again before the person is read.
      if (AnswerKey == kKeyEsc) break;
      CheckPerson(static_cast<int16_t>(p));
    }
    // After Esc the summary is dropped, but the report is still ended properly.
    if (AnswerKey != kKeyEsc) Summary();
    EndReport();
  } while (AnswerKey != kKeyEsc && OutputDevice.anotherPass != 0);
  CloseFamilyFiles();
  ShowMessage("");
  if (genderFile) {
    // The temporary file is useful only for this run; a failure to remove it is ignored.
    std::error_code ignored;
    std::filesystem::remove(WorkPath + "KD$VDTMP", ignored);
  }
  ShowStats("DATVLDT", 99, ValidationCounts[0] > 0 ? "DataErrs" : "");
}

}  // namespace

// The answer is left in StatusFlag. Month and day are packed as month * 100 + day, so 1225 is 25
// December, and 0 with year 0 is a missing date, which is valid.
void CheckDate(int16_t monthDay, int16_t year) {
  StatusFlag = kTrue;
  if (monthDay == 0 && year == 0) return;
  const int month = monthDay / 100, day = monthDay % 100;
  // Partly known dates pass: 600 is June without a day. Year 9999 is exempt from the test for
  // future years. 29 February is accepted for 2000 but not for 1900.
  bool valid;
  if (month > 12 || day > 31 || (year < 9999 && year > Now().year)) valid = false;
  else if (month == 1 || month == 3 || month == 5 || month == 7 || month == 8 || month == 10 || month == 12) valid = true;
  else if (day > 30) valid = false;
  else if (month == 2) valid = day < 29 || (day == 29 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
  else valid = true;
  if (valid) return;
  StatusFlag = kFalse;
  // Set only on failure, so a caller that rejects a valid date for another reason has to set the
  // text itself.
  SetMessageVariable(NumericDateText(monthDay, year));
}

// Counts and prints one finding. The slot chooses the panel counter and the number chooses the
// text, 3 giving EM03. Subject, variable and message numbers must be set before the call, as the
// text may refer to them.
void DataErrorLine(int16_t slot, int16_t number) {
  // After Esc nothing more is counted or printed, including when the key arrives during this
  // pause.
  if (AnswerKey != kKeyEsc) PauseCheck();
  if (AnswerKey == kKeyEsc) return;
  if (number > 0) ++ErrorKindCounts[static_cast<size_t>(number)];
  // Slot 0 would print the line without touching the panel or the total.
  if (slot != 0) {
    ++PanelCounts[static_cast<size_t>(slot)];
    ShowStats("DATVLDT", slot, std::to_string(PanelCounts[static_cast<size_t>(slot)]));
    ++ErrorKindCounts[kTotalKinds];
    ShowStats("DATVLDT", 10, std::to_string(ErrorKindCounts[kTotalKinds]));
  }
  if (CheckedPerson > 0) {
    // Entry 0 counts persons with findings, so it goes up only at a person's first one; the test
    // has to come before the person's own count is raised.
    if (ValidationCounts[static_cast<size_t>(CheckedPerson)] == 0) ++ValidationCounts[0];
    ++ValidationCounts[static_cast<size_t>(CheckedPerson)];
  }
  std::string column;
  // The person number appears only on the first of consecutive lines for the same person; the
  // others leave the column blank.
  if (CheckedPerson != LastErrorPerson) {
    ++ErrorKindCounts[0];
    ShowStats("DATVLDT", 12, std::to_string(ErrorKindCounts[0]));
    LastErrorPerson = CheckedPerson;
    column = CheckedPersonText;
  }
  ClearPrintLine();
  SetPrintText(1, column);
  const std::string name = "EM" + ZeroPadNumber(number, 2);
  int found = 0;
  FindReportText(name, found);
  // A missing text is replaced by a line naming it, so the finding still shows in the report.
  const std::string text =
      FoundFlag == kTrue ? ReportTextBody(found) : "Error Message " + name + " Not Found";
  SetPrintText(8, text.substr(0, kMaxPrintLine));
  // Fills in the message values after the text is in the print line and before the line goes out.
  ExpandReportVariables(PrintLine, 1);
  FlushReportLine();
}

// Each call starts with a fresh object, so nothing from an earlier run carries over in its fields.
void DataValidation() {
  DataRun run;
  run.Run();
}

}  // namespace zodada
