// sample_family RUN_DIR: writes the made-up sample family into the family folder of the setup
// "SAMPLE" of the run folder's KDRFILES.FDF, through the program's own record writers: 31
// persons over four generations with marriages (one ended, one second marriage), children,
// birth and death places short and long, events, notes, addresses and other records. Every
// name and place is invented.
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>

#include "core/chain_links.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "common/user_seam.h"

namespace zodada {
namespace {

// Answers the questions of creating the family: long place names yes, the long address form.
class CreateAnswers : public UserSeam {
 public:
  // Only windows that wait are questions. Each takes the front of the queue and hands it over
  // twice, as AnswerText and as the code of its first character in AnswerKey. With the queue empty
  // the answer is Esc and the question goes to stderr, so an unexpected question shows up instead
  // of blocking the run.
  void ShowMessageWindow(const std::string& text, bool waits) override {
    if (!waits) return;
    std::string a = answers_.empty() ? std::string(1, static_cast<char>(kKeyEsc)) : answers_.front();
    if (!answers_.empty()) answers_.pop_front();
    else std::fprintf(stderr, "sample_family: %s\n", text.c_str());
    AnswerText = a;
    AnswerKey = static_cast<int16_t>(static_cast<unsigned char>(a[0]));
  }
  void CloseMessageWindow() override {}
  void ShowPlainBox(const std::string& text) override { std::fprintf(stderr, "sample_family: %s\n", text.c_str()); }
  void OpenDocument(const std::string&, const std::function<void()>&) override {}
  ModalResult RunModal(const ModalRequest&) override { return ModalResult{}; }

 private:
  // The second answer matters to AddAddress, which fills AddressLong and so depends on the files
  // being created with the long address form.
  std::deque<std::string> answers_{"Y", "2"};
};

// Sticky result of the whole run: once false it stays false, which is why Check names only the
// first step that failed.
bool ok = true;
// Reads StatusFlag, where zero means failure, so it must directly follow the call it judges. It
// records the failure but does not stop the writing; Run looks at ok at the end.
void Check(const char* what) {
  if (!StatusFlag && ok) std::fprintf(stderr, "sample_family: %s failed\n", what);
  ok = ok && StatusFlag != 0;
}

// A date and place, used for deaths as well as births. monthDay is month * 100 + day, so 312 is 12
// March; zeros and an empty place mean nothing is given.
struct Born {
  int16_t year = 0, monthDay = 0;
  const char* place = "";
};

// Writes the person first, because the place record and the parents' child chains both refer to
// its number. Parents are given by number, so they must have been created earlier; 0 means no
// parent. Returns the new person's number.
int16_t NewPerson(const char* gender, const char* given, const char* surname, Born birth, Born death,
                  int16_t father = 0, int16_t mother = 0) {
  AppendPerson();
  Check("a new person");
  Person.gender = gender;
  Person.givenNames = FixedText(given, 30);
  Person.surname = FixedText(surname, 20);
  Person.birthYear = birth.year;
  Person.birthMonthDay = birth.monthDay;
  Person.deathYear = death.year;
  Person.deathMonthDay = death.monthDay;
  Person.father = father;
  Person.mother = mother;
  WritePerson();
  Check("writing a person");
  // Kept in a local because the steps below reload the shared Person buffer.
  const int16_t n = Person.ownNumber;
  // Tests the first character of each string, so one non-empty place is enough. With both empty no
  // place record is made.
  if (*birth.place || *death.place) {
    ReadPerson(n);
    BirthPlaceEdit = DeathPlaceEdit = std::string(41, ' ');
    BirthPlace = FixedText(birth.place, 41);
    DeathPlace = FixedText(death.place, 41);
    // SavePlaceNames changes this variable to the head of the place chain. The person is then read
    // again and written with that new head, otherwise nothing would lead from the person to the
    // places.
    int16_t first = Person.firstPlaceNames;
    SavePlaceNames(first, 1, n);
    Check("the places of a person");
    ReadPerson(n);
    Person.firstPlaceNames = first;
    WritePerson();
  }
  if (father || mother) {
    ReadPerson(n);
    // The child waits in PersonCopy while LinkChild works on the parents, and is copied back
    // before the write. Writing Person without copying it back could store another record's
    // contents or lose the child's new links.
    PersonCopy = Person;
    if (father) LinkChild("ADD", father);
    Check("linking a child to its father");
    if (mother) LinkChild("ADD", mother);
    Check("linking a child to its mother");
    Person = PersonCopy;
    WritePerson();
    Check("writing a child");
  }
  return n;
}

// Writes the family record, then its place, then links it to both partners. An endYear of 0 with a
// blank endType describes a marriage that has not ended. Returns the number of the family record.
int16_t Marry(int16_t husband, int16_t wife, int16_t year, int16_t monthDay, const char* type,
              const char* place, int16_t endYear = 0, const char* endType = "") {
  // The type has to be set before ReadMiscRecord(0), which prepares a new record of that type
  // instead of reading an existing one.
  MiscRecordHeader.type = kMiscMarriage;
  ReadMiscRecord(0);
  Check("a new family record");
  Marriage.ownerKind = kOwnerPerson;
  Marriage.partner1 = husband;
  Marriage.partner2 = wife;
  Marriage.marriageYear = year;
  Marriage.marriageMonthDay = monthDay;
  Marriage.marriageType = FixedText(type, 12);
  Marriage.endYear = endYear;
  Marriage.endType = FixedText(endType, 12);
  WriteMiscRecord();
  Check("writing a family record");
  const int16_t q = MiscRecordHeader.ownNumber;
  // The place record needs the number q as its owner, so it can only be saved after the family
  // record is written. That record is then read back to receive the link. EndPlace stays blank
  // even for a marriage that ended.
  if (*place) {
    MarriagePlaceEdit = EndPlaceEdit = std::string(41, ' ');
    MarriagePlace = FixedText(place, 41);
    EndPlace = std::string(41, ' ');
    int16_t first = 0;
    SavePlaceNames(first, 3, q);
    Check("the place of a marriage");
    ReadMiscRecord(q);
    Marriage.placeNames = first;
    WriteMiscRecord();
  }
  // One family record sits in two chains, the husband's and the wife's, so it is linked once for
  // each.
  LinkMarriage("ADD", husband, q);
  Check("linking a marriage");
  LinkMarriage("ADD", wife, q);
  Check("linking a marriage");
  return q;
}

// Events go at the head of the person's chain, so they are given latest first.
void AddEvent(int16_t n, const char* code, int16_t year, int16_t monthDay, const char* place) {
  ReadPerson(n);
  // The old head is saved before the new event is built and becomes its next link. The person is
  // pointed at the event only after the event is written, so the chain stays whole.
  const int16_t next = Person.firstEvent;
  MiscRecordHeader.type = kMiscEvent;
  ReadMiscRecord(0);
  Check("a new event");
  EventRec.ownerKind = kOwnerPerson;
  EventRec.owner = n;
  EventRec.next = next;
  EventRec.year = year;
  EventRec.monthDay = monthDay;
  EventRec.code = FixedText(code, 8);
  EventRec.place = FixedText(place, 22);
  WriteMiscRecord();
  Check("writing an event");
  const int16_t event = MiscRecordHeader.ownNumber;
  ReadPerson(n);
  Person.firstEvent = event;
  WritePerson();
}

// A note of several lines (38 characters each); the first line holds the number of lines.
void AddNote(int16_t n, std::initializer_list<const char*> lines) {
  // Starts at 0 for both links: the first line has no previous line, and an empty list would leave
  // the person without a note.
  int16_t first = 0, previous = 0, line = 0;
  for (const char* text : lines) {
    ++line;
    MiscRecordHeader.type = kMiscNote;
    ReadMiscRecord(0);
    Check("a new note line");
    const int16_t number = MiscRecordHeader.ownNumber;
    NoteRec.ownerKind = kOwnerPerson;
    NoteRec.owner = n;
    NoteRec.previous = previous;
    // For three lines the stored numbers are 3, 2, 3: the first holds the count, the others their
    // own position.
    NoteRec.lineNumber = static_cast<int16_t>(line == 1 ? lines.size() : line);
    NoteRec.text = FixedText(text, 38);
    WriteMiscRecord();
    Check("writing a note line");
    // A line's forward link is known only once the next line has its number, so the previous
    // record is read again and patched. Three lines therefore take five writes: 1, 2, 1 again, 3,
    // 2 again.
    if (previous) {
      ReadMiscRecord(previous);
      NoteRec.next = number;
      WriteMiscRecord();
    } else {
      first = number;
    }
    previous = number;
  }
  ReadPerson(n);
  // Replaces the head instead of chaining onto it, so this is meant to be called once per person.
  Person.firstNote = first;
  WritePerson();
}

// Puts the address at the head of the person's chain, as AddEvent does with events. Owner, link
// and start date go into AddressIndex, the text into AddressLong.
void AddAddress(int16_t n, int16_t fromYear, const char* line1, const char* city, const char* state,
                const char* postalCode, const char* country, const char* telephone) {
  ReadPerson(n);
  const int16_t next = Person.firstAddress;
  ReadAddress(0);
  Check("a new address");
  AddressIndex.ownerKind = kOwnerPerson;
  AddressIndex.owner = n;
  AddressIndex.next = next;
  AddressIndex.fromYear = fromYear;
  // Month * 100 + day, so each of these addresses starts on 1 January of fromYear.
  AddressIndex.fromMonthDay = 101;
  AddressLong.line1 = FixedText(line1, 30);
  AddressLong.city = FixedText(city, 20);
  AddressLong.state = FixedText(state, 12);
  AddressLong.postalCode = FixedText(postalCode, 12);
  AddressLong.country = FixedText(country, 16);
  AddressLong.telephone = FixedText(telephone, 14);
  WriteAddress();
  Check("writing an address");
  const int16_t address = AddressIndex.ownNumber;
  ReadPerson(n);
  Person.firstAddress = address;
  WritePerson();
}

// The current person's first record of an education, work, military or medical chain.
int16_t& OtherHead(uint8_t type) {
  // Returns a reference into the shared Person buffer, so it serves both to read the head and to
  // assign it. The right person must be loaded first, and a type other than the first three gives
  // the medical chain.
  return type == kMiscEducation ? Person.firstEducation
         : type == kMiscWork    ? Person.firstWork
         : type == kMiscMilitary ? Person.firstMilitary
                                 : Person.firstMedical;
}

// An education, work, military or medical record with its two dates.
void AddOther(int16_t n, uint8_t type, int16_t from, int16_t to, const char* a, const char* b = "") {
  ReadPerson(n);
  const int16_t next = OtherHead(type);
  MiscRecordHeader.type = type;
  ReadMiscRecord(0);
  Check("a new other record");
  MiscHeader.ownerKind = kOwnerPerson;
  MiscHeader.owner = n;
  MiscHeader.next = next;
  MiscHeader.date1Year = from;
  MiscHeader.date2Year = to;
  // The type decides which view of the record body is filled and what a and b mean: level and
  // major, title, service and status, or diagnosis and status. A work record ignores b.
  if (type == kMiscEducation) {
    MiscBody.level = FixedText(a, 8);
    MiscBody.major1 = FixedText(b, 9);
  } else if (type == kMiscWork) {
    OccupationTitle.title = FixedText(a, 30);
  } else if (type == kMiscMilitary) {
    MiscBody2.service = FixedText(a, 22);
    MiscBody2.status = FixedText(b, 8);
  } else {
    MiscBody3.diagnosis = FixedText(a, 22);
    MiscBody3.status = FixedText(b, 8);
  }
  WriteMiscRecord();
  Check("writing an other record");
  const int16_t record = MiscRecordHeader.ownNumber;
  ReadPerson(n);
  // Evaluated after the person is read again, so the new head lands in the current contents of the
  // buffer and is stored by the write that follows.
  OtherHead(type) = record;
  WritePerson();
}

// These have 37, 40 and 41 characters; kHarbour exactly fills the 41 that a person's or marriage's
// place is given.
const char* const kChapel = "Chapel of Saint Wenna, Little Tolbury";    // long places
const char* const kHospital = "Infirmary of Lower Brackenford, Westmoor";
const char* const kHarbour = "Harbour Quarter, Port Ellisande, Eastmoor";

// Works generation by generation because children need their parents' numbers. Events, notes,
// addresses and other records come last and attach to persons already written.
void WriteSampleFamily() {
  // Generation 1
  int16_t edmund = NewPerson("M", "Edmund Arthur", "Quillfeather", {1894, 312, "Harrowmere"}, {1961, 1104, kHospital});
  int16_t hester = NewPerson("F", "Hester May", "Marrowby", {1897, 727, "Tolbury"}, {1972, 219, "Harrowmere"});
  int16_t walter = NewPerson("M", "Walter James", "Tansell", {1892, 1015, kHarbour}, {1944, 606, "at sea"});
  int16_t agnes = NewPerson("F", "Agnes", "Ashgrove", {1895, 101, "Fennick Cross"}, {1980, 830, "Fennick Cross"});
  Marry(edmund, hester, 1919, 614, "CHURCH", kChapel);
  Marry(walter, agnes, 1916, 422, "CIVIL", "Fennick Cross");
  // Generation 2
  int16_t arthur = NewPerson("M", "Arthur Edmund", "Quillfeather", {1920, 905, "Harrowmere"}, {1999, 1212, "Harrowmere"}, edmund, hester);
  // Leonard, born 1925, comes before Mabel, born 1922, so this family too is given out of birth
  // order.
  int16_t leonard = NewPerson("M", "Leonard", "Quillfeather", {1925, 210, "Harrowmere"}, {1926, 115, "Harrowmere"}, edmund, hester);
  int16_t mabel = NewPerson("F", "Mabel Rose", "Quillfeather", {1922, 1130, "Harrowmere"}, {2010, 403, kHospital}, edmund, hester);
  int16_t dorothy = NewPerson("F", "Dorothy", "Tansell", {1918, 718, kHarbour}, {2005, 1020, "Harrowmere"}, walter, agnes);
  int16_t frederick = NewPerson("M", "Frederick Walter", "Tansell", {1921, 303, "Fennick Cross"}, {1990, 707, ""}, walter, agnes);
  int16_t cecil = NewPerson("M", "Cecil", "Brennock", {1919, 1111, "Oldcastle Marsh"}, {1987, 524, ""});
  int16_t irene = NewPerson("F", "Irene Joy", "Oakhurst", {1924, 609, "Tolbury"}, {2015, 1225, ""});
  Marry(arthur, dorothy, 1946, 504, "CHURCH", kChapel);
  Marry(cecil, mabel, 1943, 1009, "CHURCH", "Harrowmere");
  // The empty place makes Marry skip the place record.
  Marry(frederick, irene, 1948, 821, "CIVIL", "");
  // Generation 3
  int16_t brian = NewPerson("M", "Brian Walter", "Quillfeather", {1947, 226, "Harrowmere"}, {}, arthur, dorothy);
  int16_t margaret = NewPerson("F", "Margaret Ann", "Quillfeather", {1949, 614, "Harrowmere"}, {}, arthur, dorothy);
  int16_t colin = NewPerson("M", "Colin", "Quillfeather", {1953, 1002, "Harrowmere"}, {}, arthur, dorothy);
  int16_t patricia = NewPerson("F", "Patricia", "Brennock", {1944, 817, "Oldcastle Marsh"}, {}, cecil, mabel);
  int16_t graham = NewPerson("M", "Graham Cecil", "Brennock", {1946, 128, "Oldcastle Marsh"}, {}, cecil, mabel);
  int16_t susan = NewPerson("F", "Susan", "Tansell", {1950, 505, "Fennick Cross"}, {}, frederick, irene);
  int16_t janet = NewPerson("F", "Janet", "Pellow", {1950, 1203, "Brightwater"}, {});
  int16_t roger = NewPerson("M", "Roger", "Fairwick", {1947, 409, "Kellsby"}, {});
  int16_t keith = NewPerson("M", "Keith", "Dunmere", {1945, 1126, ""}, {2019, 301, ""});
  int16_t alan = NewPerson("M", "Alan", "Whitcombe", {1943, 720, "Kellsby"}, {});
  int16_t linda = NewPerson("F", "Linda", "Harnett", {1948, 314, "Brightwater"}, {});
  Marry(brian, janet, 1972, 826, "CHURCH", "Brightwater");
  // Margaret is in two marriages, this one ended in 1985 and the next from 1988, so her marriage
  // chain holds two records.
  Marry(roger, margaret, 1970, 912, "CHURCH", kChapel, 1985, "DIVORCE");
  Marry(keith, margaret, 1988, 618, "CIVIL", "Kellsby");
  Marry(alan, patricia, 1966, 730, "CHURCH", "Oldcastle Marsh");
  Marry(graham, linda, 1971, 515, "CHURCH", "Brightwater");
  // Generation 4, a family given out of birth order: the chain keeps the earliest first.
  int16_t daniel = NewPerson("M", "Daniel", "Quillfeather", {1974, 1109, "Brightwater"}, {}, brian, janet);
  int16_t emma = NewPerson("F", "Emma Louise", "Quillfeather", {1977, 222, "Brightwater"}, {}, brian, janet);
  NewPerson("F", "Sarah", "Fairwick", {1971, 630, "Kellsby"}, {}, roger, margaret);
  NewPerson("M", "Thomas", "Fairwick", {1973, 1014, "Kellsby"}, {}, roger, margaret);
  NewPerson("M", "Mark", "Whitcombe", {1969, 417, "Kellsby"}, {}, alan, patricia);
  NewPerson("F", "Helen", "Whitcombe", {1967, 1101, "Kellsby"}, {}, alan, patricia);
  // Given as 1979, 1972, 1975; by birth the order is Paul, Claire, Neil.
  NewPerson("M", "Neil", "Brennock", {1979, 808, "Brightwater"}, {}, graham, linda);
  NewPerson("M", "Paul", "Brennock", {1972, 111, "Brightwater"}, {}, graham, linda);
  NewPerson("F", "Claire", "Brennock", {1975, 923, "Brightwater"}, {}, graham, linda);

  // The burial is added first and the baptism then goes in front of it, so the chain runs 1894,
  // 1961.
  AddEvent(edmund, "BURIAL", 1961, 1110, "Harrowmere churchyard");
  AddEvent(edmund, "BAPTISM", 1894, 401, "Harrowmere");
  // A month-day of 0 leaves just the year.
  AddEvent(walter, "MILITARY", 1940, 0, "Merchant navy");
  AddEvent(walter, "EMIGRATN", 1912, 0, "Port Ellisande");
  AddEvent(dorothy, "CENSUS", 1921, 619, "Port Ellisande");
  AddEvent(leonard, "BURIAL", 1926, 120, "Harrowmere churchyard");
  AddEvent(colin, "GRADUATN", 1975, 630, "Kellsby College");
  AddEvent(emma, "BAPTISM", 1977, 501, "Brightwater");

  AddNote(edmund, {"Kept the mill at Harrowmere for forty", "years; the family story says he never",
                   "missed a market day."});
  AddNote(walter, {"Lost with his ship in 1944; no grave.", "A memorial stone stands at Fennick Cross."});
  AddNote(margaret, {"Second marriage to Keith Dunmere, 1988."});

  AddAddress(margaret, 1988, "12 Orchard Lane", "Kellsby", "Westmoor", "KB4 7LQ", "", "01632 960112");
  AddAddress(brian, 1972, "3 Quay Street", "Brightwater", "Eastmoor", "BW1 2AA", "", "01632 960345");
  AddAddress(daniel, 2001, "Flat 4, 88 Lantern Row", "Port Ellisande", "Eastmoor", "PE2 9XY", "", "");
  AddAddress(susan, 1975, "Rua das Gaivotas 7", "Vila Serena", "", "4400-001", "Portugal", "");

  AddOther(walter, kMiscMilitary, 1915, 1918, "Coastal Rifles", "Private");
  AddOther(arthur, kMiscWork, 1936, 1985, "Miller, Harrowmere mill");
  AddOther(colin, kMiscEducation, 1971, 1975, "College", "History");
  AddOther(mabel, kMiscMedical, 1988, 0, "Hip replacement", "Recover");
  AddOther(emma, kMiscWork, 1999, 0, "Ferry engineer");
}

// Returns 0 when every checked step succeeded and 1 otherwise. A failure while writing leaves the
// partly filled files in place.
int Run(const std::string& runDir) {
  std::error_code ec;
  std::filesystem::current_path(runDir, ec);
  if (ec) {
    std::fprintf(stderr, "sample_family: no run folder %s\n", runDir.c_str());
    return 1;
  }
  CreateAnswers answers;
  // Must be in place before the files are created, since OpenFamilyFiles("INIT") asks the
  // questions it answers.
  InstallUser(&answers);
  if (YesNoLetters.size() < 3) YesNoLetters = {"", "Y", "N"};
  ApplyConfigDefaults(Config);
  LoadFamilySetups();
  SelectFamilySetup("SAMPLE");
  // Both tests are needed: the status, and the key of the setup actually selected, trimmed because
  // it may be padded with blanks.
  if (StatusFlag != kTrue || RTrim(CurrentFamilySetup.key) != "SAMPLE") {
    std::fprintf(stderr, "sample_family: the run folder's KDRFILES.FDF has no setup SAMPLE\n");
    return 1;
  }
  std::filesystem::create_directories(FamilyPath, ec);
  // Clears slots 1 to 3 so that each run starts from new files; a file that does not exist is no
  // error here.
  for (int slot = 1; slot <= 3; ++slot) std::filesystem::remove(FamilyFilePath(slot), ec);
  OpenFamilyFiles("INIT");
  Check("creating the family files");
  if (ok) WriteSampleFamily();
  // Runs whether or not the writing succeeded, and before the answers object is taken out.
  CloseFamilyFiles();
  InstallUser(nullptr);
  if (!ok) return 1;
  return 0;
}

}  // namespace
}  // namespace zodada

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sample_family RUN_DIR\n");
    return 2;
  }
  return zodada::Run(argv[1]);
}
