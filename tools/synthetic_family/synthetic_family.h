// Large made-up family files for benchmarks and damage tests, written through the program's own
// record access and chain links: couples with marriages, children in birth order, events, notes,
// addresses, places short and long and a few other records, in proportions like a real family
// file, from a fixed seed so that the same options always give the same bytes.
// The family is written to FamilyPath + FileNames(1..3), which the caller sets.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/chain_links.h"
#include "core/chain_walk.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "common/user_seam.h"

namespace zodada::synthetic {

struct Options {
  int32_t persons = 1000;  // at most 32767
  uint32_t seed = 1;
  bool longAddresses = false;
  bool longPlaces = true;
  // Persons between the commit points of the batch the family is written in; 0 writes every
  // record through to the files at once.
  int32_t commitEvery = 1000;
};

// What a family holds, counted by the generator and by ReadWholeFamily.
struct Counts {
  int64_t persons = 0, marriages = 0, children = 0, events = 0, notes = 0, addresses = 0,
          places = 0, others = 0;
  bool operator==(const Counts&) const = default;
};

namespace detail {

// Answers the two questions of creating a family file (long place names, address form).
class CreateAnswers : public UserSeam {
 public:
  explicit CreateAnswers(std::deque<std::string> answers) : answers_(std::move(answers)) {}
  void ShowMessageWindow(const std::string&, bool waits) override {
    if (!waits) return;
    std::string a = answers_.empty() ? std::string(1, static_cast<char>(kKeyEsc)) : answers_.front();
    if (!answers_.empty()) answers_.pop_front();
    AnswerText = a;
    AnswerKey = static_cast<int16_t>(static_cast<unsigned char>(a[0]));
  }
  void CloseMessageWindow() override {}
  void ShowPlainBox(const std::string&) override {}
  void OpenDocument(const std::string&, const std::function<void()>&) override {}
  ModalResult RunModal(const ModalRequest&) override { return ModalResult{}; }

 private:
  std::deque<std::string> answers_;
};

inline const char* const kSurnames[] = {
    "Arkwright", "Belling", "Corvane", "Dunmore", "Elster", "Fenwick", "Galloway", "Harrow",
    "Ingle", "Jessop", "Kettering", "Larkin", "Marlow", "Nettle", "Orrin", "Pembry",
    "Quenby", "Rushton", "Selwyn", "Thackery", "Upton", "Varley", "Wexford", "Yardley"};
inline const char* const kMaleNames[] = {"Albin", "Bertil", "Cyril", "Dorian", "Edwin", "Folke",
                                         "Gideon", "Hollis", "Ivo", "Jasper", "Konrad", "Linus"};
inline const char* const kFemaleNames[] = {"Alma", "Britta", "Cora", "Dagny", "Edda", "Freja",
                                           "Greta", "Hedda", "Ines", "Jorun", "Kerstin", "Liv"};
inline const char* const kPlaces[] = {"Ashford", "Brookmere", "Coldwater Falls", "Dunhaven",
                                      "Elmstead", "Foxley on the Marsh, Westshire", "Greywick",
                                      "Hollowmere Parish, Northbridge County"};
inline const char* const kEventCodes[] = {"BAPTISM", "CONFIRM", "EMIGRATE", "CENSUS", "BURIAL"};

template <class T, size_t N>
const T& Pick(std::mt19937& rng, const T (&items)[N]) {
  return items[std::uniform_int_distribution<size_t>(0, N - 1)(rng)];
}

inline bool Chance(std::mt19937& rng, int percent) {
  return std::uniform_int_distribution<int>(1, 100)(rng) <= percent;
}

struct Writer {
  std::mt19937 rng;
  Counts counts;
  bool ok = true;
  int32_t commitEvery = 0;

  void Check() { ok = ok && StatusFlag != 0; }

  int16_t NewPerson(bool male, const std::string& surname, int16_t birthYear, int16_t father, int16_t mother) {
    AppendPerson();
    Check();
    Person.gender = male ? "M" : "F";
    Person.surname = FixedText(surname, 20);
    Person.givenNames = FixedText(male ? Pick(rng, kMaleNames) : Pick(rng, kFemaleNames), 30);
    Person.birthYear = birthYear;
    Person.birthMonthDay = static_cast<int16_t>(std::uniform_int_distribution<int>(1, 12)(rng) * 100 +
                                                std::uniform_int_distribution<int>(1, 28)(rng));
    if (birthYear < 1940 && Chance(rng, 80)) {
      Person.deathYear = static_cast<int16_t>(birthYear + std::uniform_int_distribution<int>(1, 90)(rng));
      Person.deathMonthDay = 615;
    }
    Person.father = father;
    Person.mother = mother;
    WritePerson();
    Check();
    ++counts.persons;
    int16_t n = Person.ownNumber;
    if (commitEvery > 0 && counts.persons % commitEvery == 0) {
      CommitFamilyBatch();
      Check();
    }
    // The misc-info file holds at most 65534 records, about two per person of a full name file:
    // these shares keep a family of 32767 persons inside it.
    if (Chance(rng, 30)) Places(n);
    Events(n);
    if (Chance(rng, 15)) Notes(n);
    if (Chance(rng, 15)) Address(n);
    if (Chance(rng, 3)) Other(n);
    return n;
  }

  void Places(int16_t n) {
    ReadPerson(n);
    BirthPlaceEdit = DeathPlaceEdit = std::string(41, ' ');
    BirthPlace = FixedText(Pick(rng, kPlaces), 41);
    DeathPlace = FixedText(Chance(rng, 40) ? Pick(rng, kPlaces) : "", 41);
    int16_t first = 0;
    SavePlaceNames(first, 1, n);
    Check();
    ReadPerson(n);
    Person.firstPlaceNames = first;
    WritePerson();
    ++counts.places;
  }

  void Events(int16_t n) {
    int events = Chance(rng, 45) ? (Chance(rng, 30) ? 2 : 1) : 0;
    for (int i = 0; i < events; ++i) {
      ReadPerson(n);
      int16_t next = Person.firstEvent;
      int16_t year = Person.birthYear;
      MiscRecordHeader.type = kMiscEvent;
      ReadMiscRecord(0);
      Check();
      EventRec.ownerKind = kOwnerPerson;
      EventRec.owner = n;
      EventRec.next = next;
      EventRec.year = static_cast<int16_t>(year + i * 10);
      EventRec.code = FixedText(Pick(rng, kEventCodes), 8);
      EventRec.place = FixedText(Pick(rng, kPlaces), 22);
      WriteMiscRecord();
      Check();
      int16_t event = MiscRecordHeader.ownNumber;
      ReadPerson(n);
      Person.firstEvent = event;
      WritePerson();
      ++counts.events;
    }
  }

  // A note of one to three lines for an owner; returns its first line.
  int16_t NoteLines(uint8_t ownerKind, int16_t owner) {
    int lines = std::uniform_int_distribution<int>(1, 3)(rng);
    int16_t first = 0, previous = 0;
    for (int line = 1; line <= lines; ++line) {
      MiscRecordHeader.type = kMiscNote;
      ReadMiscRecord(0);
      Check();
      int16_t number = MiscRecordHeader.ownNumber;
      NoteRec.ownerKind = ownerKind;
      NoteRec.owner = owner;
      NoteRec.previous = previous;
      NoteRec.lineNumber = static_cast<int16_t>(line == 1 ? lines : line);
      NoteRec.text = FixedText("Line " + std::to_string(line) + " of a made-up note.", 38);
      WriteMiscRecord();
      Check();
      if (previous != 0) {
        ReadMiscRecord(previous);
        NoteRec.next = number;
        WriteMiscRecord();
      } else {
        first = number;
      }
      previous = number;
      ++counts.notes;
    }
    return first;
  }

  void Notes(int16_t n) {
    int16_t first = NoteLines(kOwnerPerson, n);
    ReadPerson(n);
    Person.firstNote = first;
    WritePerson();
  }

  void Address(int16_t n) {
    ReadPerson(n);
    int16_t next = Person.firstAddress;
    ReadAddress(0);
    Check();
    AddressIndex.ownerKind = kOwnerPerson;
    AddressIndex.owner = n;
    AddressIndex.next = next;
    AddressIndex.fromYear = Person.birthYear;
    AddressShort.line1 = FixedText(std::to_string(n % 97 + 1) + " Mill Road", 30);
    AddressShort.city = FixedText(Pick(rng, kPlaces), 15);
    AddressLong.line1 = FixedText(std::to_string(n % 97 + 1) + " Mill Road", 30);
    AddressLong.city = FixedText(Pick(rng, kPlaces), 20);
    WriteAddress();
    Check();
    int16_t address = AddressIndex.ownNumber;
    ReadPerson(n);
    Person.firstAddress = address;
    WritePerson();
    ++counts.addresses;
  }

  void Other(int16_t n) {
    static const uint8_t kTypes[] = {kMiscEducation, kMiscWork, kMiscMilitary, kMiscMedical};
    uint8_t type = Pick(rng, kTypes);
    auto first = [type]() -> int16_t& {
      return type == kMiscEducation ? Person.firstEducation
             : type == kMiscWork    ? Person.firstWork
             : type == kMiscMilitary ? Person.firstMilitary
                                     : Person.firstMedical;
    };
    ReadPerson(n);
    int16_t next = first();
    MiscRecordHeader.type = type;
    ReadMiscRecord(0);
    Check();
    MiscHeader.ownerKind = kOwnerPerson;
    MiscHeader.owner = n;
    MiscHeader.next = next;
    MiscHeader.date1Year = 1950;
    OccupationTitle.title = FixedText("Made-up occupation", 30);
    WriteMiscRecord();
    Check();
    int16_t record = MiscRecordHeader.ownNumber;
    ReadPerson(n);
    first() = record;
    WritePerson();
    ++counts.others;
  }

  int16_t Marry(int16_t husband, int16_t wife, int16_t year) {
    MiscRecordHeader.type = kMiscMarriage;
    ReadMiscRecord(0);
    Check();
    Marriage.ownerKind = kOwnerPerson;
    Marriage.partner1 = husband;
    Marriage.partner2 = wife;
    Marriage.marriageYear = year;
    Marriage.marriageMonthDay = 601;
    Marriage.marriageType = FixedText("CHURCH", 12);
    WriteMiscRecord();
    Check();
    int16_t q = MiscRecordHeader.ownNumber;
    if (Chance(rng, 30)) {
      MarriagePlaceEdit = EndPlaceEdit = std::string(41, ' ');
      MarriagePlace = FixedText(Pick(rng, kPlaces), 41);
      EndPlace = std::string(41, ' ');
      int16_t first = 0;
      SavePlaceNames(first, 3, q);
      ReadMiscRecord(q);
      Marriage.placeNames = first;
      WriteMiscRecord();
      ++counts.places;
    }
    LinkMarriage("ADD", husband, q);
    Check();
    LinkMarriage("ADD", wife, q);
    Check();
    ++counts.marriages;
    return q;
  }

  void LinkAsChild(int16_t child) {
    ReadPerson(child);
    PersonCopy = Person;
    LinkChild("ADD", PersonCopy.father);
    Check();
    LinkChild("ADD", PersonCopy.mother);
    Check();
    Person = PersonCopy;
    WritePerson();
    Check();
    ++counts.children;
  }
};

}  // namespace detail

// Creates a new family file set (replacing what is there) and fills it. Returns what was
// written; StatusFlag -1 when every step succeeded. The files are closed at the end.
inline Counts GenerateFamily(const Options& options) {
  UserSeam* previous = &User();
  detail::CreateAnswers answers({options.longPlaces ? "Y" : "N", options.longAddresses ? "2" : "1"});
  InstallUser(&answers);
  if (YesNoLetters.size() < 3) YesNoLetters = {"", "Y", "N"};
  for (int slot = 1; slot <= 3; ++slot) std::remove(FamilyFilePath(slot).c_str());
  OpenFamilyFiles("INIT");
  detail::Writer w{std::mt19937(options.seed), {}, StatusFlag != 0, options.commitEvery};
  InstallUser(previous);
  if (!w.ok) return w.counts;
  if (options.commitEvery > 0) BeginFamilyBatch();
  const int32_t persons = std::min<int32_t>(options.persons, kMaxPersons);
  // Couples waiting for children: husband, wife, marriage year. Children born to them marry
  // new spouses in turn, so the family grows generation by generation.
  struct Couple { int16_t husband, wife, year; };
  std::deque<Couple> couples;
  auto room = [&](int32_t n) { return w.counts.persons + n <= persons; };
  while (w.ok && room(1)) {
    if (couples.empty()) {
      if (!room(2)) {
        w.NewPerson(true, detail::Pick(w.rng, detail::kSurnames), 1800, 0, 0);
        break;
      }
      std::string surname = detail::Pick(w.rng, detail::kSurnames);
      int16_t year = static_cast<int16_t>(1780 + std::uniform_int_distribution<int>(0, 40)(w.rng));
      int16_t h = w.NewPerson(true, surname, static_cast<int16_t>(year - 25), 0, 0);
      int16_t f = w.NewPerson(false, detail::Pick(w.rng, detail::kSurnames), static_cast<int16_t>(year - 22), 0, 0);
      w.Marry(h, f, year);
      couples.push_back({h, f, year});
      continue;
    }
    Couple c = couples.front();
    couples.pop_front();
    ReadPerson(c.husband);
    std::string surname = RTrim(Person.surname);
    int children = std::uniform_int_distribution<int>(0, 5)(w.rng);
    for (int i = 0; i < children && w.ok && room(1); ++i) {
      bool male = detail::Chance(w.rng, 50);
      int16_t born = static_cast<int16_t>(c.year + 1 + std::uniform_int_distribution<int>(0, 20)(w.rng));
      int16_t child = w.NewPerson(male, surname, born, c.husband, c.wife);
      w.LinkAsChild(child);
      // Most children marry someone from outside the family; a few marry twice.
      if (born < 2000 && detail::Chance(w.rng, 70) && room(1)) {
        int marriages = detail::Chance(w.rng, 10) ? 2 : 1;
        for (int m = 0; m < marriages && room(1); ++m) {
          int16_t spouse = w.NewPerson(!male, detail::Pick(w.rng, detail::kSurnames), born, 0, 0);
          int16_t year = static_cast<int16_t>(born + 20 + m * 12);
          int16_t h = male ? child : spouse, f = male ? spouse : child;
          w.Marry(h, f, year);
          couples.push_back({h, f, year});
        }
      }
    }
  }
  if (options.commitEvery > 0) {
    EndFamilyBatch();
    w.Check();
  }
  CloseFamilyFiles();
  StatusFlag = w.ok ? kTrue : kFalse;
  return w.counts;
}

// Reads every person of the open family file and every record linked to it: marriages with
// their places, children, events, note lines, addresses, place records and other records.
// Every chain is walked with the bounded walk, so a damaged file cannot hang it.
inline Counts ReadWholeFamily() {
  Counts counts;
  const int32_t persons = PersonCount();
  auto walkMisc = [](int16_t first, int64_t& counter, int16_t (*next)()) {
    WalkChain(first, MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
      ReadMiscRecord(static_cast<int16_t>(link));
      if (!StatusFlag) return std::nullopt;
      ++counter;
      return next();
    }, "MISCINFO");
  };
  for (int32_t n = 1; n <= persons; ++n) {
    ReadPerson(static_cast<int16_t>(n));  // a name file holds at most 32767 persons
    if (!StatusFlag) continue;
    ++counts.persons;
    // The links of the person: the walks below read other persons into Person.
    const struct {
      int16_t ownNumber, firstMarriage, firstChild, firstEvent, firstNote, firstPlaceNames,
          firstEducation, firstWork, firstMilitary, firstMedical, firstAddress;
    } self = {Person.ownNumber, Person.firstMarriage, Person.firstChild, Person.firstEvent,
              Person.firstNote, Person.firstPlaceNames, Person.firstEducation, Person.firstWork,
              Person.firstMilitary, Person.firstMedical, Person.firstAddress};
    const int16_t p = self.ownNumber;
    WalkChain(self.firstMarriage, MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
      ReadMiscRecord(static_cast<int16_t>(link));
      if (!StatusFlag || MiscBodyKind(MiscRecordHeader.type) != kMiscMarriage) return std::nullopt;
      ++counts.marriages;
      // The links of the marriage: reading its places overwrites the misc-info buffers.
      const int16_t placeNames = Marriage.placeNames, partner1 = Marriage.partner1,
                    partner2 = Marriage.partner2;
      const int16_t next = partner1 == p ? Marriage.partner1Next : Marriage.partner2Next;
      if (placeNames != 0) {
        ReadMiscRecord(placeNames);
        if (StatusFlag) ++counts.places;
      }
      if (partner1 != p && partner2 != p) return std::nullopt;
      return next;
    }, "MARRIAGE");
    WalkChain(self.firstChild, persons, [&](int32_t link) -> std::optional<int32_t> {
      ReadPerson(static_cast<int16_t>(link));
      if (!StatusFlag) return std::nullopt;
      ++counts.children;
      return Person.father == p ? Person.nextChildOfFather : Person.nextChildOfMother;
    }, "CHILD");
    walkMisc(self.firstEvent, counts.events, [] { return EventRec.next; });
    walkMisc(self.firstNote, counts.notes, [] { return NoteRec.next; });
    walkMisc(self.firstPlaceNames, counts.places,
             [] { return MiscBodyKind(MiscRecordHeader.type) == kMiscLongPlace ? LongPlace.next : int16_t{0}; });
    for (int16_t first : {self.firstEducation, self.firstWork, self.firstMilitary, self.firstMedical})
      walkMisc(first, counts.others, [] { return MiscHeader.next; });
    WalkChain(self.firstAddress, AddressCount(), [&](int32_t link) -> std::optional<int32_t> {
      ReadAddress(static_cast<int16_t>(link));
      if (!StatusFlag) return std::nullopt;
      ++counts.addresses;
      return AddressIndex.next;
    }, "ADDRESS");
  }
  return counts;
}

// The file names of a generated family (slots 1 to 3).
inline const char* const kFamilyFileNames[] = {"", "FAMILY.NAM", "FAMILY.ADR", "FAMILY.OTH"};

// Makes the family in `dir` current: the family path and the file names of slots 1 to 3.
inline void UseFamilyFolder(const std::filesystem::path& dir) {
  FamilyPath = dir.string() + "/";
  for (int slot = 1; slot <= 3; ++slot) FileNames[slot] = FixedText(kFamilyFileNames[slot], 12);
}

// Generates a family of the largest size in the temporary folder `name` and makes it current.
inline std::filesystem::path GenerateFullSizeFamily(const std::string& name) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(dir);
  UseFamilyFolder(dir);
  Options options;
  options.persons = kMaxPersons;
  GenerateFamily(options);
  if (!StatusFlag) std::fprintf(stderr, "could not generate the family in %s\n", dir.c_str());
  return dir;
}

}  // namespace zodada::synthetic
