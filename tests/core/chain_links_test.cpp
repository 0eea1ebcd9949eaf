// Chain links: marriage chains latest first, child chains earliest first, place records short
// and long, and chains that loop back reported instead of followed for ever.
#include "core/chain_links.h"

#include "common/binary_fields.h"
#include "core/chain_walk.h"
#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "support/family_fixture.h"

namespace zodada {
namespace {

using testing::FamilyFileTest;
using Numbers = std::vector<int16_t>;

class ChainLinksTest : public FamilyFileTest {
 protected:
  void Open(bool longPlaces = false) {
    CreateFamily(false, longPlaces);
    OpenForWriting();
  }
  // Person p's marriage chain, walked as every reader walks it.
  Numbers Marriages(int16_t p) {
    Numbers out;
    ReadPerson(p);
    // The record count is the limit because a sound chain cannot visit more records than the file
    // holds; a longer walk must be a loop.
    WalkChain(Person.firstMarriage, MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
      out.push_back(static_cast<int16_t>(link));
      ReadMiscRecord(static_cast<int16_t>(link));
      // A family record lies in the chains of both partners and has a next link for each.
      // Following the wrong one would cross into the other partner's marriages.
      return Marriage.partner1 == p ? Marriage.partner1Next : Marriage.partner2Next;
    }, "MARRIAGE");
    return out;
  }
  Numbers Children(int16_t p) {
    Numbers out;
    ReadPerson(p);
    WalkChain(Person.firstChild, PersonCount(), [&](int32_t link) -> std::optional<int32_t> {
      out.push_back(static_cast<int16_t>(link));
      ReadPerson(static_cast<int16_t>(link));
      // As with marriages, a child has one link per parent, so the same child can have different
      // neighbours in the father's and the mother's chain.
      return Person.father == p ? Person.nextChildOfFather : Person.nextChildOfMother;
    }, "CHILD");
    return out;
  }
  // Adds a child of father f and mother m born in `year` and links it into both chains.
  int16_t AddChild(int16_t f, int16_t m, int16_t year, int16_t monthDay = 0) {
    int16_t c = AddPerson("Child", year, monthDay, f, m);
    ReadPerson(c);
    // LinkChild takes the child from PersonCopy, since Person is the shared buffer for whichever
    // record is read last. The same copy goes through both calls and is stored once at the end, so
    // the links for father and mother are both kept.
    PersonCopy = Person;
    LinkChild("ADD", f);
    EXPECT_EQ(StatusFlag, -1);
    LinkChild("ADD", m);
    EXPECT_EQ(StatusFlag, -1);
    Person = PersonCopy;
    WritePerson();
    return c;
  }
};

TEST_F(ChainLinksTest, MarriagesAreKeptLatestFirst) {
  Open();
  int16_t p = AddPerson("Holm");
  int16_t q = AddPerson("Berg");
  auto addMarriage = [&](int16_t year) {
    int16_t m = AddFamilyRecord(q, p, year);  // p is partner 2: its own next link is used
    LinkMarriage("ADD", p, m);
    EXPECT_EQ(StatusFlag, -1);
    return m;
  };
  // The three years are added so that each takes another path: into an empty chain, at the end,
  // and between two records.
  int16_t m1960 = addMarriage(1960);
  int16_t m1940 = addMarriage(1940);
  int16_t m1950 = addMarriage(1950);
  EXPECT_EQ(Marriages(p), (Numbers{m1960, m1950, m1940}));
  int16_t second1950 = addMarriage(1950);
  int16_t undated = addMarriage(0);
  EXPECT_EQ(Marriages(p), (Numbers{m1960, second1950, m1950, m1940, undated}))
      << "among equal dates the one added last comes first; undated ones last";

  // A family record that still holds an old link becomes a first marriage with its link cleared.
  int16_t r = AddPerson("Dahl");
  int16_t stale = AddFamilyRecord(r, q, 1970);
  ReadMiscRecord(stale);
  // If LinkMarriage kept this old link, the walk for r would run on into p's record m1940 and
  // return more than one marriage.
  Marriage.partner1Next = m1940;
  WriteMiscRecord();
  LinkMarriage("ADD", r, stale);
  EXPECT_EQ(Marriages(r), Numbers{stale});

  // The first marriage is removed here, so the person's own link must change; the next removal
  // takes one from the middle, where the record before it must be joined to the one after.
  LinkMarriage("REM", p, m1960);
  EXPECT_EQ(StatusFlag, -1);
  EXPECT_EQ(Marriages(p), (Numbers{second1950, m1950, m1940, undated}));
  LinkMarriage("REM", p, m1940);
  EXPECT_EQ(Marriages(p), (Numbers{second1950, m1950, undated}));
  size_t size = Bytes(3).size();
  std::string before = Bytes(3);
  // The StatusFlag of 0 reports that the record was not found in the chain. Adding a record
  // already linked counts as success instead, and an unknown operation gives 0 again.
  LinkMarriage("REM", p, stale);
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(Bytes(3), before) << "removing a record that is not in the chain writes nothing";
  EXPECT_EQ(Bytes(3).size(), size);
  LinkMarriage("ADD", p, m1950);
  EXPECT_EQ(StatusFlag, -1);
  EXPECT_EQ(Marriages(p), (Numbers{second1950, m1950, undated})) << "a linked record is not linked twice";
  LinkMarriage("XXX", p, m1950);
  EXPECT_EQ(StatusFlag, 0);
}

TEST_F(ChainLinksTest, ChildrenAreKeptEarliestFirstInEachParentsChain) {
  Open();
  int16_t f = AddPerson("Father");
  int16_t m = AddPerson("Mother");
  // The order of adding covers an empty chain, the end, the middle, a tie and the front, the last
  // through the child without a year.
  int16_t c1948 = AddChild(f, m, 1948);
  int16_t c1955 = AddChild(f, m, 1955);
  int16_t c1950 = AddChild(f, m, 1950, 301);
  int16_t c1950b = AddChild(f, m, 1950, 301);
  int16_t unknown = AddChild(f, m, 0);
  Numbers expected{unknown, c1948, c1950, c1950b, c1955};
  EXPECT_EQ(Children(f), expected) << "a child goes after siblings of the same date; no year goes first";
  EXPECT_EQ(Children(m), expected);
  ReadPerson(c1955);
  PersonCopy = Person;
  LinkChild("ADD", f);
  EXPECT_EQ(StatusFlag, -1);
  EXPECT_EQ(Children(f), expected) << "a linked child is not linked twice";

  // Removing a child from its father leaves the mother's chain as it is.
  ReadPerson(c1950);
  PersonCopy = Person;
  LinkChild("REM", f);
  EXPECT_EQ(StatusFlag, -1);
  EXPECT_EQ(Children(f), (Numbers{unknown, c1948, c1950b, c1955}));
  EXPECT_EQ(Children(m), expected);
  // Read again from the file, the child has lost both its father and its link in his chain, while
  // the mother stays. LinkChild has stored this itself, as the test does not write the person
  // after removing.
  ReadPerson(c1950);
  EXPECT_EQ(Person.father, 0);
  EXPECT_EQ(Person.nextChildOfFather, 0);
  EXPECT_EQ(Person.mother, m);
  // The first child goes too.
  ReadPerson(unknown);
  // The child without a year heads the mother's chain, so her first-child link has to move on to
  // c1948.
  PersonCopy = Person;
  LinkChild("REM", m);
  EXPECT_EQ(Children(m), (Numbers{c1948, c1950, c1950b, c1955}));
}

struct PlaceCase {
  const char* name;
  bool longPlaces;
  std::string birth, death;
  // The records written, in chain order: type, place kind (long records) and texts.
  std::vector<std::tuple<uint8_t, uint8_t, std::string>> records;
};

// One type 4 record holds both places as a pair, each cut to 22 characters. When long places are
// on and one of the texts is too long for that, each place that is filled gets a type 12 record of
// its own, even a short one such as "Oslo". If both texts fit, the short pair is used although
// long places are on.
TEST_F(ChainLinksTest, PlaceNamesAreSavedShortOrLong) {
  const std::string thirty = "Kristinehamns landsforsamling";  // 29 characters
  const PlaceCase cases[] = {
      {"short birth place", false, "Karlstad", "", {{4, 0, "Karlstad"}}},
      {"long places off: cut to 22", false, thirty, "Oslo", {{4, 0, thirty.substr(0, 22)}}},
      {"one long place", true, thirty, "", {{12, 1, thirty}}},
      {"two long places", true, thirty, "Oslo", {{12, 1, thirty}, {12, 2, "Oslo"}}},
      {"short texts with long places on", true, "Karlstad", "Oslo", {{4, 0, "Karlstad"}}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs new files, because the count checked at the end must include only the
    // records of this case.
    for (int s = 1; s <= 3; ++s) std::filesystem::remove(Path(s));
    Open(c.longPlaces);
    int16_t p = AddPerson("Place");
    BirthPlace = FixedText(c.birth, 41);
    DeathPlace = FixedText(c.death, 41);
    // The first link is passed in and changed by SavePlaceNames: 0 means no places are stored yet,
    // and afterwards it holds the start of the chain.
    int16_t first = 0;
    SavePlaceNames(first, 1, p);
    ASSERT_EQ(StatusFlag, -1);
    ASSERT_NE(first, 0);
    int16_t link = first;
    for (const auto& [type, placeKind, text] : c.records) {
      ASSERT_NE(link, 0);
      ReadMiscRecord(link);
      ASSERT_EQ(MiscRecordHeader.type, type);
      if (type == 4) {
        EXPECT_EQ(ShortPlaces.pairKind, 1);
        EXPECT_EQ(ShortPlaces.owner, p);
        EXPECT_EQ(RTrim(ShortPlaces.place1), text);
        // A pair record holds everything and has no successor to follow, so the walk is ended by
        // hand. The check after the loop therefore only tells something about long records.
        link = 0;
      } else {
        EXPECT_EQ(LongPlace.placeKind, placeKind);
        EXPECT_EQ(LongPlace.owner, p);
        EXPECT_EQ(RTrim(LongPlace.name), text);
        link = LongPlace.next;
      }
    }
    EXPECT_EQ(link, 0) << "the chain ends after the records listed";
    EXPECT_EQ(MiscCount(), static_cast<int32_t>(c.records.size()));
    CloseFamilyFiles();
  }
}

TEST_F(ChainLinksTest, UnchangedPlacesWriteNothingAndClearedPlacesFreeTheirRecords) {
  Open(true);
  int16_t p = AddPerson("Place");
  BirthPlace = FixedText("Saint-Jean-sur-Richelieu, Quebec", 41);
  DeathPlace = FixedText("Trois-Rivieres, Quebec, Canada", 41);
  int16_t first = 0;
  SavePlaceNames(first, 1, p);
  ASSERT_NE(first, 0);
  // The Edit texts hold the places as they were before editing. While they equal the current
  // texts, SavePlaceNames sees no change and leaves file and link alone.
  BirthPlaceEdit = BirthPlace;
  DeathPlaceEdit = DeathPlace;
  std::string before = Bytes(3);
  int16_t kept = first;
  SavePlaceNames(first, 1, p);
  EXPECT_EQ(first, kept);
  EXPECT_EQ(Bytes(3), before) << "unchanged texts write nothing";

  // Blank texts now differ from the Edit texts, so this is a change: the places were cleared. Both
  // records are given back and the link returns to 0.
  BirthPlace = std::string(41, ' ');
  DeathPlace = std::string(41, ' ');
  SavePlaceNames(first, 1, p);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(FromStoredRecord(MiscFileHeader.freeCount), 2) << "both long records are free again";

  // Marriage and end places of a family record use their own texts.
  MarriagePlace = FixedText("Lund", 41);
  EndPlace = FixedText("Malmo", 41);
  int16_t familyFirst = 0;
  // The kind argument selects the texts: 1 takes birth and death place, 3 takes marriage and end
  // place. It is also stored in the pair record.
  SavePlaceNames(familyFirst, 3, 5);
  ReadMiscRecord(familyFirst);
  EXPECT_EQ(ShortPlaces.pairKind, 3);
  EXPECT_EQ(RTrim(ShortPlaces.place2), "Malmo");
  EXPECT_EQ(RTrim(MarriagePlace), "Lund");
}

TEST_F(ChainLinksTest, AFullFileLeavesThePlaceRecordReadLastAlone) {
  Open(true);
  int16_t p = AddPerson("Place");
  // The type is set before ReadMiscRecord(0), which starts a new record here; its number is taken
  // from the header after the write.
  MiscRecordHeader.type = 5;
  ReadMiscRecord(0);
  NoteRec.text = FixedText("a note that must stay", 38);
  WriteMiscRecord();
  int16_t note = MiscRecordHeader.ownNumber;
  CloseFamilyFiles();
  // The count is changed while the files are closed, and opening them again brings it into memory.
  SetRecordCount(3, 65534);  // the misc-info file is full
  OpenForWriting();
  // The note is read last on purpose, so it is what the shared record buffer holds when no new
  // record can be had. If SavePlaceNames wrote the buffer all the same, the note would be
  // overwritten.
  ReadMiscRecord(note);
  BirthPlace = FixedText("Saint-Jean-sur-Richelieu, Quebec", 41);
  DeathPlace = FixedText("Trois-Rivieres, Quebec, Canada", 41);
  int16_t first = 0;
  SavePlaceNames(first, 1, p);
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(first, 0);
  // Reading the note again checks the file itself and not just what was left in memory.
  ReadMiscRecord(note);
  EXPECT_EQ(MiscRecordHeader.type, 5);
  EXPECT_EQ(NoteRec.text, FixedText("a note that must stay", 38));
}

TEST_F(ChainLinksTest, LoopingChainsAreReportedInsteadOfFollowed) {
  Open();
  int16_t p = AddPerson("Loop");
  int16_t q = AddPerson("Partner");
  int16_t a = AddFamilyRecord(p, q, 1960);
  LinkMarriage("ADD", p, a);
  int16_t b = AddFamilyRecord(p, q, 1950);
  LinkMarriage("ADD", p, b);
  int16_t c1 = AddChild(p, q, 1951);
  int16_t c2 = AddChild(p, q, 1953);
  // Damage on purpose: the last marriage and the last child point back to the first.
  ReadMiscRecord(b);
  // The chain now runs from a to b and back to a. Only p's link is changed, and this one loop
  // serves all the marriage cases below.
  Marriage.partner1Next = a;
  WriteMiscRecord();
  ReadPerson(c2);
  // Only the father's link is bent back, from c2 to c1; the mother's chain still ends.
  Person.nextChildOfFather = c1;
  WritePerson();

  struct Case { const char* name; std::function<void()> operation; const char* chain; };
  // The dates force each operation through the whole chain. A marriage of 1900 belongs after those
  // of 1960 and 1950, and a child of 1990 after those of 1951 and 1953, so the search for the
  // place never comes to an end. A marriage later than 1960 would go in at the front without
  // meeting the loop.
  const Case cases[] = {
      {"walk marriages", [&] { Marriages(p); }, "MARRIAGE"},
      {"walk children", [&] { Children(p); }, "CHILD"},
      {"add a marriage", [&] { LinkMarriage("ADD", p, AddFamilyRecord(p, q, 1900)); }, "MARRIAGE"},
      {"remove a marriage not in the chain", [&] { LinkMarriage("REM", p, AddFamilyRecord(p, q, 1800)); },
       "MARRIAGE"},
      {"add a child", [&] {
         int16_t c = AddPerson("Late", 1990, 0, p, q);
         ReadPerson(c);
         PersonCopy = Person;
         LinkChild("ADD", p);
       }, "CHILD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t from = user.shown().size();
    // The answer is queued before the operation because the message waits for one. If it is still
    // pending afterwards, no message was shown.
    user.AnswerText("");
    c.operation();
    EXPECT_EQ(user.pending(), 0u) << "the damaged chain was reported";
    ASSERT_GT(user.shown().size(), from);
    EXPECT_EQ(ShownIds().back(), "XXXXM058");
    EXPECT_EQ(RTrim(MsgContext.variableText), c.chain);
  }
}

// WalkChain only counts links and does not recognise a loop as such: the loop between 1 and 2 is
// followed for all 100 steps. A sound chain of three links ends properly with a limit of 3, since
// the end is reached on the last step allowed, but counts as damaged with a limit of 2.
TEST(ChainWalk, StopsAtTheLimitAndOnlyThenReportsDamage) {
  testing::ScriptedUser user;
  struct Case { std::vector<int32_t> next; int32_t limit; ChainEnd end; size_t visited; };
  // next[i] is the link after link i; link 1 starts every walk.
  const Case cases[] = {
      {{0, 2, 3, 0}, 3, ChainEnd::Ended, 3},
      {{0, 2, 3, 0}, 2, ChainEnd::Damaged, 2},
      {{0, 2, 1}, 100, ChainEnd::Damaged, 100},
      {{0, 1}, 5, ChainEnd::Damaged, 5},
  };
  for (const Case& c : cases) {
    size_t visited = 0;
    if (c.end == ChainEnd::Damaged) user.AnswerText("");
    ChainEnd end = WalkChain(1, c.limit, [&](int32_t link) -> std::optional<int32_t> {
      ++visited;
      return c.next[static_cast<size_t>(link)];
    }, "NOTE");
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(visited, c.visited);
  }
  // A callback that returns no link stops the walk by its own choice, which is not damage and
  // shows no message.
  EXPECT_EQ(WalkChain(1, 10, [](int32_t) { return std::nullopt; }, "NOTE"), ChainEnd::Stopped);
  // With a first link of 0 the callback is not called; it returns 1 each time, so otherwise the
  // walk would reach its limit and end as Damaged.
  EXPECT_EQ(WalkChain(0, 10, [](int32_t) { return 1; }, "NOTE"), ChainEnd::Ended);
  // No queued answer is left over, so the damaged walks above did show their messages.
  EXPECT_EQ(user.pending(), 0u);
}

}  // namespace
}  // namespace zodada
