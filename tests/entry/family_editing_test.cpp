// The family record form's logic on a small family built in the test: showing and stepping
// through a person's family records, adding, changing and deleting them, the ways out of an
// Add, refused and failed saves, the years married and damaged chains. After each case the
// family file is checked and reopened.
#include "entry/family_editing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/binary_fields.h"
#include "core/calendar.h"
#include "core/chain_links.h"
#include "common/channels.h"
#include "core/config.h"
#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "support/family_check.h"
#include "support/family_fixture.h"

namespace zodada::testing {
namespace {

class FamilyEditingTest : public FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    Config.dateFormat = "0";
    InitDateFormats(0, 0);
    CreateFamily();
    OpenForWriting();
    P = AddPerson("Smith", 1920, 101);
    A = AddPerson("Jones", 1922, 202);
    B = AddPerson("Brown", 1925, 303);
    C = AddPerson("Green", 1930, 404);
    CloseFamilyFiles();
  }
  void TearDown() override {
    form.Unload();
    FamilyFileTest::TearDown();
  }

  // A family record of p1 and p2 linked into both partners' chains.
  int16_t Marry(int16_t p1, int16_t p2, int16_t year, int16_t monthDay = 101) {
    const int16_t q = AddFamilyRecord(p1, p2, year, monthDay);
    LinkMarriage("ADD", p1, q);
    EXPECT_EQ(StatusFlag, kTrue);
    if (p2 != 0) LinkMarriage("ADD", p2, q);
    EXPECT_EQ(StatusFlag, kTrue);
    return q;
  }

  // Person p's family records along the chain.
  std::vector<int16_t> Chain(int16_t p) {
    std::vector<int16_t> out;
    ReadPerson(p);
    int16_t q = Person.firstMarriage;
    for (int guard = 0; q != 0 && guard < 50; ++guard) {
      out.push_back(q);
      ReadMiscRecord(q);
      q = Marriage.partner1 == p ? Marriage.partner1Next : Marriage.partner2Next;
    }
    return out;
  }

  void Open(int16_t person) {
    ASSERT_TRUE(form.Load());
    OpenForWriting();
    ReadPerson(person);
    ASSERT_TRUE(form.ViewMARRIAGES(person, Person.firstMarriage, 0));
  }

  // The file passes the checks, and closing and opening it again keeps the data.
  void ExpectSound(const std::string& what) {
    if (!RunState.familyFilesOpen) OpenForWriting();
    EXPECT_EQ(FamilyProblems(), std::vector<std::string>{}) << what;
    std::vector<std::vector<int16_t>> before;
    for (int16_t p : {P, A, B, C}) before.push_back(Chain(p));
    CloseFamilyFiles();
    OpenForWriting();
    std::vector<std::vector<int16_t>> after;
    for (int16_t p : {P, A, B, C}) after.push_back(Chain(p));
    EXPECT_EQ(before, after) << what;
  }

  int32_t FreeCount() { return FromStoredRecord(MiscFileHeader.freeCount); }
  int32_t UsedMisc() { return MiscCount() - FreeCount(); }

  // Types the marriage fields and saves through the buttons of modes 1 to 3.
  void ChangeAndSave(const std::string& spouseId, const std::string& date) {
    form.ButtonClicked(1);  // Update
    form.ButtonClicked(1);  // Change
    ASSERT_EQ(form.mode, 3);
    form.fields[2] = spouseId;
    form.fields[10] = date;
    form.ButtonClicked(1);  // Save
  }

  // A family record of P without spouse with places, two addresses with two notes each, and
  // two notes of its own; the files are closed afterwards.
  int16_t RichRecord() {
    OpenForWriting();
    const int16_t q = Marry(P, 0, 1940);
    // Places, two addresses with two notes each, and two notes of its own.
    auto note = [&](uint8_t kind, int16_t owner, int16_t previous) {
      MiscRecordHeader.type = kMiscNote;
      ReadMiscRecord(0);
      NoteRec.ownerKind = kind;
      NoteRec.owner = owner;
      NoteRec.previous = previous;
      NoteRec.lineNumber = previous == 0 ? 2 : 2;
      WriteMiscRecord();
      const int16_t n = MiscRecordHeader.ownNumber;
      if (previous != 0) {
        ReadMiscRecord(previous);
        NoteRec.next = n;
        WriteMiscRecord();
      }
      return n;
    };
    int16_t nextAddress = 0;
    for (int i = 0; i < 2; ++i) {
      ReadAddress(0);
      const int16_t a = AddressIndex.ownNumber;
      AddressIndex.ownerKind = kOwnerMarriage;
      AddressIndex.owner = q;
      AddressIndex.next = nextAddress;
      WriteAddress();
      const int16_t first = note(kOwnerAddress, a, 0);
      note(kOwnerAddress, a, first);
      ReadAddress(a);
      AddressIndex.firstNote = first;
      WriteAddress();
      nextAddress = a;
    }
    const int16_t firstNote = note(kOwnerMarriage, q, 0);
    note(kOwnerMarriage, q, firstNote);
    MarriagePlaceEdit = EndPlaceEdit = std::string(41, ' ');
    MarriagePlace = FixedText("Harrowmere", 41);
    EndPlace = FixedText("Tolbury", 41);
    int16_t places = 0;
    SavePlaceNames(places, kOwnerMarriage, q);
    ReadMiscRecord(q);
    Marriage.firstAddress = nextAddress;
    Marriage.firstNote = firstNote;
    Marriage.placeNames = places;
    WriteMiscRecord();
    EXPECT_EQ(FamilyProblems(), std::vector<std::string>{});
    CloseFamilyFiles();
    return q;
  }

  FamilyEditing form;
  int16_t P = 0, A = 0, B = 0, C = 0;
};

TEST_F(FamilyEditingTest, APersonWithoutFamilyRecordsAndAddSpouse) {
  Open(P);
  EXPECT_EQ(form.messageLabel, "No Family Record Present");
  EXPECT_TRUE(form.messageFrameVisible);
  EXPECT_FALSE(form.idFrameVisible);
  EXPECT_EQ(form.formHeight, kFormHeightEmpty);
  const int32_t used = UsedMisc();
  form.MenuClicked(1);  // Add Spouse
  EXPECT_EQ(form.messageLabel, "New Family Record");
  EXPECT_EQ(form.mode, 3);
  EXPECT_TRUE(form.newRecord);
  EXPECT_EQ(UsedMisc(), used + 1);
  ReadMiscRecord(form.editRecord);
  EXPECT_EQ(Marriage.partner1, P);
  EXPECT_EQ(Chain(P), std::vector<int16_t>{});
  // Saved with a spouse and a date: linked into both chains.
  form.fields[2] = "2";
  form.fields[9] = "Married";
  form.fields[10] = "06-14-1945";
  form.fields[11] = "Harrowmere";
  form.ButtonClicked(1);
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_FALSE(form.newRecord);
  EXPECT_EQ(form.mode, 1);
  EXPECT_EQ(Chain(P), std::vector<int16_t>{form.currentRecord});
  EXPECT_EQ(Chain(A), std::vector<int16_t>{form.currentRecord});
  EXPECT_EQ(form.fields[11], "Harrowmere");
  EXPECT_EQ(form.fields[4], "");
  EXPECT_EQ(form.fields[5], "Jones");
  ExpectSound("add spouse and save");
}

TEST_F(FamilyEditingTest, StepsThroughTheRecordsLatestFirst) {
  OpenForWriting();
  const int16_t q1 = Marry(P, A, 1940), q2 = Marry(P, B, 1950), q3 = Marry(P, C, 1960);
  CloseFamilyFiles();
  Open(P);
  EXPECT_EQ(form.records, (std::vector<int16_t>{q3, q2, q1}));
  EXPECT_EQ(form.fields[0], "3");
  EXPECT_EQ(form.fields[1], "3");
  EXPECT_TRUE(form.previousBold);
  EXPECT_FALSE(form.nextBold);
  EXPECT_EQ(form.spouse, C);
  form.Next();  // "->" from the latest does nothing
  EXPECT_EQ(form.fields[0], "3");
  form.Previous();
  EXPECT_EQ(form.fields[0], "2");
  EXPECT_EQ(form.spouse, B);
  EXPECT_EQ(form.currentRecord, q2);
  form.Previous();
  form.Previous();
  EXPECT_EQ(form.fields[0], "1");
  EXPECT_EQ(form.currentRecord, q1);
}

TEST_F(FamilyEditingTest, MoreThanTenRecordsAreAllReachable) {
  OpenForWriting();
  std::vector<int16_t> made;
  for (int i = 0; i < 12; ++i) made.push_back(Marry(P, 0, static_cast<int16_t>(1940 + i)));
  CloseFamilyFiles();
  Open(P);
  EXPECT_EQ(form.m, 12);
  std::vector<int16_t> seen = {form.currentRecord};
  for (int i = 1; i < 12; ++i) {
    form.Previous();
    seen.push_back(form.currentRecord);
  }
  std::reverse(made.begin(), made.end());
  EXPECT_EQ(seen, made);
}

TEST_F(FamilyEditingTest, AChangedDateReordersBothChains) {
  OpenForWriting();
  const int16_t q1 = Marry(P, A, 1940), q2 = Marry(P, B, 1950);
  const int16_t other = Marry(B, C, 1945);
  CloseFamilyFiles();
  Open(P);
  ASSERT_EQ(form.currentRecord, q2);
  ChangeAndSave("3", "01-01-1930");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(form.fields[0], "1");  // now the earliest
  EXPECT_EQ(Chain(P), (std::vector<int16_t>{q1, q2}));
  EXPECT_EQ(Chain(B), (std::vector<int16_t>{other, q2}));
  ExpectSound("a changed date");
}

TEST_F(FamilyEditingTest, AChangedSpouseMovesTheRecordAndMarksThePersons) {
  OpenForWriting();
  const int16_t q = Marry(P, A, 1940);
  CloseFamilyFiles();
  Open(P);
  ChangeAndSave("3", "01-01-1940");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(Chain(A), std::vector<int16_t>{});
  EXPECT_EQ(Chain(B), std::vector<int16_t>{q});
  ReadMiscRecord(q);
  EXPECT_EQ(Marriage.partner2, B);
  for (int16_t p : {P, A, B}) {
    ReadPerson(p);
    EXPECT_TRUE(Person.flags & 32) << p;
  }
  ExpectSound("a changed spouse");

  // Clearing the Spouse ID: the record keeps no spouse.
  ChangeAndSave("", "01-01-1940");
  EXPECT_EQ(StatusFlag, kTrue);
  ReadMiscRecord(q);
  EXPECT_EQ(Marriage.partner2, 0);
  EXPECT_EQ(Chain(B), std::vector<int16_t>{});
  EXPECT_EQ(Chain(P), std::vector<int16_t>{q});
  ExpectSound("a cleared spouse");
}

TEST_F(FamilyEditingTest, RefusedSavesWriteNothingAndStayInEditMode) {
  OpenForWriting();
  const int16_t q = Marry(P, A, 1940);
  CloseFamilyFiles();
  Open(P);
  ReadMiscRecord(q);
  const MarriageRecord before = Marriage;
  struct Case {
    const char* what;
    const char* spouse;
    const char* date;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a spouse above the record count", "9", "01-01-1940", "XXXXM050"},
      {"a spouse no person can be", "99999", "01-01-1940", "XXXXM050"},
      {"the person as spouse", "1", "01-01-1940", "UPDTM003"},
      {"a month of 13", "2", "13-01-1940", "XXXXM090"},
  };
  for (const Case& c : cases) {
    form.CmdSetup(1);
    form.ButtonClicked(1);
    form.ButtonClicked(1);
    form.fields[2] = c.spouse;
    form.fields[10] = c.date;
    user.AnswerKey(kKeyEnter);
    form.ButtonClicked(1);
    EXPECT_EQ(StatusFlag, kFalse) << c.what;
    EXPECT_EQ(ShownIds().back(), c.message) << c.what;
    EXPECT_EQ(form.mode, 3) << c.what;
    form.Activated();  // the message closing activates the form again: the edit stays
    EXPECT_EQ(form.mode, 3) << c.what;
    ReadMiscRecord(q);
    EXPECT_EQ(Marriage, before) << c.what;
  }
  ExpectSound("refused saves");
}

TEST_F(FamilyEditingTest, DatesAreReadInTheConfiguredFormat) {
  OpenForWriting();
  const int16_t q = Marry(P, A, 1940);
  CloseFamilyFiles();
  Open(P);
  DateFormatCode = 5;  // left behind by the date calculator
  ChangeAndSave("2", "06-14-1945");
  EXPECT_EQ(StatusFlag, kTrue);
  ReadMiscRecord(q);
  EXPECT_EQ(Marriage.marriageYear, 1945);
  EXPECT_EQ(Marriage.marriageMonthDay, 614);
  EXPECT_EQ(form.fields[10], "06-14-1945");
}

TEST_F(FamilyEditingTest, EveryWayOutOfAnAddLeavesNoRecordBehind) {
  OpenForWriting();
  const int16_t q = Marry(P, A, 1940);
  CloseFamilyFiles();
  struct Case {
    const char* what;
    bool menu;  // Add Spouse from the menu, else Update, Add
    int leave;  // 0 Cancel, 1 the unload (close box, Return, Select, closing the person form or the program)
  };
  for (Case c : {Case{"Add Spouse, Cancel", true, 0}, Case{"Add, Cancel", false, 0}, Case{"Add Spouse, unload", true, 1},
                 Case{"Add, unload", false, 1}}) {
    Open(P);
    const int32_t used = UsedMisc();
    if (c.menu) {
      form.MenuClicked(1);
    } else {
      form.ButtonClicked(1);
      form.ButtonClicked(2);
    }
    ASSERT_TRUE(form.newRecord) << c.what;
    form.fields[11] = "Somewhere";
    EXPECT_EQ(UsedMisc(), used + 1) << c.what;
    if (c.leave == 0) {
      form.ButtonClicked(2);
      EXPECT_EQ(form.currentRecord, q) << c.what;  // the record shown before
      EXPECT_EQ(form.mode, 1);
    }
    form.Unload();
    OpenForWriting();
    EXPECT_EQ(UsedMisc(), used) << c.what;
    ExpectSound(c.what);
  }
  // Add Spouse twice (the menu is enabled again by an activation): one new record at a time.
  Open(P);
  const int32_t before = UsedMisc();
  form.MenuClicked(1);
  form.Activated();
  EXPECT_TRUE(form.menuFrameEnabled);
  form.MenuClicked(1);
  EXPECT_EQ(UsedMisc(), before + 1);
  form.Unload();
  OpenForWriting();
  EXPECT_EQ(UsedMisc(), before);

  // A save that stopped after the places were stored: leaving frees the places too.
  Open(P);
  form.MenuClicked(1);
  form.fields[11] = "Oldtown";
  form.fields[2] = "2";
  const int32_t used = UsedMisc() - 1;
  // The chain links are the writes after the record and its places.
  ReadPerson(P);
  FailNthWrite(7);
  user.AnswerKey(kKeyEnter);  // the write error
  user.AnswerKey(kKeyEnter);  // the save stopped
  form.ButtonClicked(1);
  FailNthWrite(0);
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(ShownIds().back(), "UPDTM033");
  EXPECT_EQ(form.mode, 3);
  form.Unload();
  OpenForWriting();
  EXPECT_EQ(UsedMisc(), used);
  ExpectSound("a save stopped after the places");
}

TEST_F(FamilyEditingTest, AFailedWriteStopsTheSave) {
  OpenForWriting();
  const int16_t q = Marry(P, A, 1940);
  CloseFamilyFiles();
  Open(P);
  const std::vector<int16_t> chainA = Chain(A);
  form.ButtonClicked(1);
  form.ButtonClicked(1);
  form.fields[2] = "3";
  FailNthWrite(1);  // the family record itself
  user.AnswerKey(kKeyEnter);
  user.AnswerKey(kKeyEnter);
  form.ButtonClicked(1);
  FailNthWrite(0);
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(ShownIds().back(), "UPDTM033");
  EXPECT_EQ(form.mode, 3);
  EXPECT_EQ(Chain(A), chainA);
  EXPECT_EQ(Chain(B), std::vector<int16_t>{});
  ReadMiscRecord(q);
  EXPECT_EQ(Marriage.partner2, A);
  ExpectSound("a failed write");
}

TEST_F(FamilyEditingTest, DeletingARecordWithASpouseDetachesThePerson) {
  OpenForWriting();
  const int16_t q = Marry(P, A, 1940);
  ReadMiscRecord(q);
  Marriage.firstNote = 0;
  CloseFamilyFiles();
  Open(P);
  form.ButtonClicked(1);
  user.AnswerText("Y");
  form.ButtonClicked(3);  // Delete
  EXPECT_EQ(ShownIds().back(), "UPDTM007");  // no question about addresses or notes
  EXPECT_EQ(Chain(P), std::vector<int16_t>{});
  EXPECT_EQ(Chain(A), std::vector<int16_t>{q});
  ReadMiscRecord(q);
  EXPECT_EQ(Marriage.partner1, 0);
  EXPECT_EQ(Marriage.partner2, A);
  EXPECT_EQ(form.messageLabel, "No Family Record Present");
  ExpectSound("delete with spouse");
}

TEST_F(FamilyEditingTest, DeletingAMarriageWithChildrenSaysHowManyBeforeItDetachesThePerson) {
  OpenForWriting();
  const int16_t q = Marry(P, A, 1940);
  ReadMiscRecord(q);
  Marriage.firstNote = 0;
  // Two children of P and A, one of P and B (who does not count).
  std::vector<int16_t> children;
  for (auto [year, other] : {std::pair<int16_t, int16_t>{1941, A}, {1943, B}, {1945, A}}) {
    const int16_t c = AddPerson("Smith", year, 101);
    SetParents(c, P, other);
    if (other == A) children.push_back(c);
  }
  CloseFamilyFiles();
  Open(P);
  // Answered with the no letter: nothing is deleted.
  form.ButtonClicked(1);
  user.AnswerText("Y");
  user.AnswerText("N");
  form.ButtonClicked(3);
  EXPECT_EQ(ShownIds().back(), "UPDTM037");
  EXPECT_EQ(MsgContext.numbers[1], 2) << "the children of this marriage";
  EXPECT_EQ(Chain(P), std::vector<int16_t>{q});
  // Answered with the yes letter: the person is detached, the children keep both parents.
  form.CmdSetup(2);
  user.AnswerText("Y");
  user.AnswerText("Y");
  form.ButtonClicked(3);
  EXPECT_EQ(Chain(P), std::vector<int16_t>{});
  EXPECT_EQ(Chain(A), std::vector<int16_t>{q});
  for (int16_t c : children) {
    ReadPerson(c);
    EXPECT_EQ(Person.father, P);
    EXPECT_EQ(Person.mother, A);
  }
  EXPECT_EQ(user.pending(), 0u);
}

TEST_F(FamilyEditingTest, DeletingARecordWithoutSpouseFreesEverythingItOwns) {
  const int16_t q = RichRecord();
  Open(P);
  const int32_t usedMisc = UsedMisc(), freeAddresses = FromStoredRecord(AddressFileHeader.freeCount);
  // Answered with the no letter, or with Enter (the default is the no letter): nothing goes.
  for (const char* answer : {"N", ""}) {
    form.CmdSetup(2);
    user.AnswerText(answer);
    form.ButtonClicked(3);
    EXPECT_EQ(Chain(P), std::vector<int16_t>{q}) << answer;
  }
  form.CmdSetup(2);
  user.AnswerText("Y");
  user.AnswerText("Y");
  user.AnswerText("Y");
  form.ButtonClicked(3);
  const std::vector<std::string> ids = ShownIds();
  EXPECT_EQ(std::vector<std::string>(ids.end() - 3, ids.end()),
            (std::vector<std::string>{"UPDTM007", "UPDTM008", "UPDTM009"}));
  // The record, its place record, four address notes and two notes of its own.
  EXPECT_EQ(UsedMisc(), usedMisc - 8);
  EXPECT_EQ(FromStoredRecord(AddressFileHeader.freeCount), freeAddresses + 2);
  EXPECT_EQ(Chain(P), std::vector<int16_t>{});
  ExpectSound("delete without spouse");
}

TEST_F(FamilyEditingTest, AFreeThatFailsStopsTheDeleteAndNothingInUsePointsAtAFreedRecord) {
  RichRecord();
  const std::string name = Bytes(1), address = Bytes(2), misc = Bytes(3);
  // The delete writes about 15 times; past that nothing fails and the delete is whole.
  for (int nth = 1; nth <= 20; ++nth) {
    SetBytes(1, name);
    SetBytes(2, address);
    SetBytes(3, misc);
    FamilyEditing f;
    ASSERT_TRUE(f.Load());
    OpenForWriting();
    ReadPerson(P);
    ASSERT_TRUE(f.ViewMARRIAGES(P, Person.firstMarriage, 0));
    f.CmdSetup(2);
    {
      // A user of its own for each delete: the answers it did not need go with it.
      ScriptedUser answers;
      for (int i = 0; i < 3; ++i) answers.AnswerText("Y");
      for (int i = 0; i < 4; ++i) answers.AnswerKey(kKeyEnter);  // the write error and what it stopped
      FailNthWrite(nth);
      f.ButtonClicked(3);
      FailNthWrite(0);
    }
    InstallUser(&user);
    OpenForWriting();
    for (const std::string& problem : FamilyProblems())
      EXPECT_NE(problem.find("reached from nothing"), std::string::npos) << "write " << nth << ": " << problem;
    CloseFamilyFiles();
    f.Unload();
  }
}

TEST_F(FamilyEditingTest, ADeleteThatCannotReadWhatItOwnsFreesNothing) {
  OpenForWriting();
  const int16_t q = Marry(P, 0, 1940);
  ReadMiscRecord(q);
  Marriage.firstNote = 999;  // past the end of the file
  WriteMiscRecord();
  CloseFamilyFiles();
  Open(P);
  const int32_t used = UsedMisc();
  form.CmdSetup(2);
  user.AnswerText("Y");
  user.AnswerText("Y");
  user.AnswerKey(kKeyEnter);  // the record cannot be read
  user.AnswerKey(kKeyEnter);  // nothing deleted
  form.ButtonClicked(3);
  EXPECT_EQ(ShownIds().back(), "UPDTM034");
  EXPECT_EQ(UsedMisc(), used);
  EXPECT_EQ(Chain(P), std::vector<int16_t>{q});
}

TEST_F(FamilyEditingTest, RestoreUndoesTypingThenBringsBackTheShownValue) {
  OpenForWriting();
  Marry(P, A, 1940);
  CloseFamilyFiles();
  Open(P);
  form.ButtonClicked(1);
  form.ButtonClicked(1);
  ASSERT_EQ(form.focusedField, 9);
  form.fields[11] = "Oldtown";
  form.FieldFocused(11);
  form.fields[11] = "Oldtown Cross";
  form.ButtonClicked(3);  // Restore: the text at focus
  EXPECT_EQ(form.fields[11], "Oldtown");
  form.ButtonClicked(3);  // again: the value shown for the record
  EXPECT_EQ(form.fields[11], "");
  EXPECT_EQ(form.mode, 3);
}

TEST_F(FamilyEditingTest, YearsMarried) {
  struct Case {
    const char* what;
    int16_t personDeath, spouseDeath, spouseDeathMonthDay;
    int16_t endYear;
    std::string years;
  };
  const std::vector<Case> cases = {
      {"the spouse died, the person lives", 0, 1960, 1231, 0, AgeText(101, 1940, 1231, 1960)},
      {"only the person died", 1950, 0, 0, 0, AgeText(101, 1940, 0, 0)},
      {"both died: the earlier death", 1950, 1970, 601, 0, AgeText(101, 1940, 101, 1950)},
      {"an end date", 0, 1960, 101, 1945, AgeText(101, 1940, 0, 1945)},
      {"a death year unknown", 9999, 0, 0, 0, AgeText(101, 1940, 0, 0)},
  };
  OpenForWriting();
  const int16_t q = Marry(P, A, 1940);
  CloseFamilyFiles();
  for (const Case& c : cases) {
    OpenForWriting();
    ReadPerson(P);
    Person.deathYear = c.personDeath;
    Person.deathMonthDay = c.personDeath ? 101 : 0;
    WritePerson();
    ReadPerson(A);
    Person.deathYear = c.spouseDeath;
    Person.deathMonthDay = c.spouseDeathMonthDay;
    WritePerson();
    ReadMiscRecord(q);
    Marriage.endYear = c.endYear;
    WriteMiscRecord();
    CloseFamilyFiles();
    FamilyEditing f;
    ASSERT_TRUE(f.Load());
    ASSERT_TRUE(f.ViewMARRIAGES(P, q, 0));
    EXPECT_EQ(f.fields[15], c.years) << c.what;
    f.Unload();
  }
}

TEST_F(FamilyEditingTest, ALoopingMarriageChainGivesTheMessage) {
  OpenForWriting();
  const int16_t q1 = Marry(P, A, 1940), q2 = Marry(P, B, 1950);
  ReadMiscRecord(q1);
  Marriage.partner1Next = q2;  // the earlier links back to the later
  WriteMiscRecord();
  CloseFamilyFiles();
  user.AnswerKey(kKeyEnter);
  Open(P);
  EXPECT_EQ(ShownIds().back(), "XXXXM058");
  EXPECT_GE(form.m, 2);
}

}  // namespace
}  // namespace zodada::testing
