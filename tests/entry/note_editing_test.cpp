// The notes form's logic on a small family built in the test: the conversion between a note
// chain and the shown text, loading and saving for every owner kind, texts that grow and
// shrink, a run of blanks inside the text, an owner of 0, failed writes, damaged chains and the
// close question.
#include "entry/note_editing.h"

#include <gtest/gtest.h>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "support/family_check.h"
#include "support/family_fixture.h"

namespace zodada::testing {
namespace {

TEST(NoteTextTest, ConvertsBetweenStoredAndShownText) {
  const std::string a38(38, 'a'), blanks38(38, ' ');
  struct Case {
    const char* what;
    std::string shown, stored;
    std::vector<std::string> pieces;
  };
  const std::vector<Case> cases = {
      {"a short text", "Kept the mill", "Kept the mill", {"Kept the mill"}},
      {"a line break and one character", "First line\r\nx", "First line\\x", {"First line\\x"}},
      {"39 characters", a38 + "b", a38 + "b", {a38, "b"}},
      {"a run of 38 blanks at a record boundary", a38 + blanks38 + "b", a38 + blanks38 + "b", {a38, "", "b"}},
      {"trailing blanks of the whole text", "end   ", "end   ", {"end"}},
      {"a text ending in a line break", "one\r\n", "one\\", {"one\\"}},
      {"nothing", "", "", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoredNoteText(c.shown), c.stored) << c.what;
    EXPECT_EQ(NotePieces(c.stored), c.pieces) << c.what;
    std::string joined;
    for (const std::string& p : c.pieces) joined += FixedText(p, 38);
    EXPECT_EQ(ShownNoteText(joined), RTrim(c.shown)) << c.what;
  }
}

class NoteEditingTest : public FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    CreateFamily();
    OpenForWriting();
    person = AddPerson("Smith", 1920, 101);
    spouse = AddPerson("Jones", 1922, 202);
    family = AddFamilyRecord(person, spouse, 1945);
    ReadPerson(person);
    Person.firstMarriage = family;
    WritePerson();
    ReadAddress(0);
    AddressIndex.ownerKind = kOwnerPerson;
    AddressIndex.owner = person;
    WriteAddress();
    address = AddressIndex.ownNumber;
    ReadPerson(person);
    Person.firstAddress = address;
    WritePerson();
    event = AddOwned(kMiscEvent);
    for (uint8_t type = kMiscEducation; type <= kMiscMedical; ++type) others[type - kMiscEducation] = AddOwned(type);
    CloseFamilyFiles();
  }

  // A record of `type` owned by the person and put at the head of the person's chain of it.
  int16_t AddOwned(uint8_t type) {
    MiscRecordHeader.type = type;
    ReadMiscRecord(0);
    const int16_t n = MiscRecordHeader.ownNumber;
    if (type == kMiscEvent) {
      EventRec.owner = person;
    } else {
      MiscHeader.owner = person;
    }
    WriteMiscRecord();
    ReadPerson(person);
    int16_t& head = type == kMiscEvent ? Person.firstEvent
                    : type == kMiscEducation ? Person.firstEducation
                    : type == kMiscWork ? Person.firstWork
                    : type == kMiscMilitary ? Person.firstMilitary : Person.firstMedical;
    head = n;
    WritePerson();
    return n;
  }

  // The owner's first-note link as stored.
  int16_t FirstNoteOf(int16_t kind, int16_t owner) {
    if (kind == kOwnerPerson) {
      ReadPerson(owner);
      return Person.firstNote;
    }
    if (kind == kOwnerAddress) {
      ReadAddress(owner);
      return AddressIndex.firstNote;
    }
    ReadMiscRecord(owner);
    if (kind == kOwnerMarriage) return Marriage.firstNote;
    if (kind == kOwnerEvent) return EventRec.firstNote;
    return MiscHeader.firstNote;
  }

  void ExpectSound(const std::string& what) {
    OpenForWriting();
    EXPECT_EQ(FamilyProblems(), std::vector<std::string>{}) << what;
    CloseFamilyFiles();
  }

  // Saves `text` as the person's notes through a fresh load, and loads them again.
  NoteEditing SaveForPerson(const std::string& text) {
    OpenForWriting();
    const int16_t first = FirstNoteOf(kOwnerPerson, person);
    NoteEditing notes;
    EXPECT_TRUE(notes.ViewCOMMENTS(first, kOwnerPerson, person));
    notes.text = text;
    EXPECT_TRUE(notes.SaveNOTES());
    return notes;
  }

  int32_t FreeCount() {
    OpenForWriting();
    const int32_t n = FromStoredRecord(MiscFileHeader.freeCount);
    CloseFamilyFiles();
    return n;
  }

  int16_t person = 0, spouse = 0, family = 0, address = 0, event = 0;
  int16_t others[4] = {};
};

TEST_F(NoteEditingTest, EveryOwnerKindGetsItsFirstNoteLink) {
  struct Owner {
    int16_t kind, number;
  };
  const std::vector<Owner> owners = {{1, person},    {2, address},   {3, family},    {6, event},
                                     {7, others[0]}, {8, others[1]}, {9, others[2]}, {10, others[3]}};
  for (const Owner& o : owners) {
    NoteEditing notes;
    ASSERT_TRUE(notes.ViewCOMMENTS(0, o.kind, o.number)) << o.kind;
    EXPECT_EQ(notes.text, "");
    notes.text = "Owner kind " + std::to_string(o.kind) + "\r\nsecond line";
    ASSERT_TRUE(notes.SaveNOTES()) << o.kind;
    OpenForWriting();
    const int16_t first = FirstNoteOf(o.kind, o.number);
    EXPECT_NE(first, 0) << o.kind;
    EXPECT_EQ(first, notes.firstNote);
    NoteEditing again;
    ASSERT_TRUE(again.ViewCOMMENTS(first, o.kind, o.number));
    EXPECT_EQ(again.text, "Owner kind " + std::to_string(o.kind) + "\r\nsecond line");
    EXPECT_FALSE(again.Unsaved());
    CloseFamilyFiles();
    ExpectSound("owner kind " + std::to_string(o.kind));
  }
}

TEST_F(NoteEditingTest, TextsGrowShrinkAndKeepTheirRecords) {
  const std::string a38(38, 'a');
  // 39 characters: two records; the first line counts them, the second is line 2.
  NoteEditing notes = SaveForPerson(a38 + "b");
  ASSERT_EQ(notes.records.size(), 2u);
  OpenForWriting();
  ReadMiscRecord(notes.records[0]);
  EXPECT_EQ(NoteRec.lineNumber, 2);
  EXPECT_EQ(NoteRec.next, notes.records[1]);
  ReadMiscRecord(notes.records[1]);
  EXPECT_EQ(NoteRec.lineNumber, 2);
  EXPECT_EQ(NoteRec.previous, notes.records[0]);
  CloseFamilyFiles();
  ExpectSound("39 characters");

  // A run of 38 blanks at a record boundary stays inside the text.
  const std::string blanks(38, ' ');
  notes = SaveForPerson(a38 + blanks + "after the blanks");
  EXPECT_EQ(notes.records.size(), 3u);
  EXPECT_EQ(notes.text, a38 + blanks + "after the blanks");
  ExpectSound("a run of blanks");

  // More than 100 records, one character changed: the same records in the same order.
  std::string long_text;
  for (int i = 0; i < 105; ++i) long_text += FixedText("line " + std::to_string(i), 38);
  long_text = RTrim(long_text);
  notes = SaveForPerson(long_text);
  const std::vector<int16_t> before = notes.records;
  ASSERT_EQ(before.size(), 105u);
  std::string changed = long_text;
  changed[38 * 50] = 'L';
  notes = SaveForPerson(changed);
  EXPECT_EQ(notes.records, before);
  EXPECT_EQ(notes.text, changed);
  ExpectSound("a long note");

  // All text deleted: every record is freed and the owner's link is 0.
  const int32_t freeBefore = FreeCount();
  notes = SaveForPerson("");
  EXPECT_EQ(notes.records.size(), 0u);
  EXPECT_EQ(FreeCount(), freeBefore + 105);
  OpenForWriting();
  EXPECT_EQ(FirstNoteOf(kOwnerPerson, person), 0);
  CloseFamilyFiles();
  ExpectSound("all text deleted");
}

TEST_F(NoteEditingTest, AnOwnerOfZeroStoresNothingAndSaysSo) {
  NoteEditing notes;
  ASSERT_TRUE(notes.ViewCOMMENTS(0, kOwnerPerson, 0));
  notes.text = "typed";
  const int32_t count = [&] {
    OpenForWriting();
    return MiscCount();
  }();
  user.AnswerKey(kKeyEnter);
  EXPECT_FALSE(notes.SaveNOTES());
  EXPECT_EQ(ShownIds().back(), "UPDTM031");
  EXPECT_EQ(MiscCount(), count);
  EXPECT_TRUE(notes.Unsaved());
  user.AnswerText("N");
  EXPECT_FALSE(notes.QueryUnload());
  EXPECT_EQ(StatusFlag, kFalse);
}

TEST_F(NoteEditingTest, AFailedWriteLeavesAChainThatLoads) {
  // A chain of two lines grows to four; each write of the save fails in turn.
  const std::string a38(38, 'a'), b38(38, 'b'), c38(38, 'c');
  SaveForPerson(a38 + "b");
  for (int nth = 1; nth <= 12; ++nth) {
    SaveForPerson(a38 + "b");
    OpenForWriting();
    NoteEditing notes;
    ASSERT_TRUE(notes.ViewCOMMENTS(FirstNoteOf(kOwnerPerson, person), kOwnerPerson, person));
    notes.text = a38 + b38 + c38 + "d";
    FailNthWrite(nth);
    user.AnswerKey(kKeyEnter);  // the write error
    user.AnswerKey(kKeyEnter);  // the save stopped
    const bool saved = notes.SaveNOTES();
    FailNthWrite(0);
    if (saved) break;  // the failing write came after the save's last one
    EXPECT_EQ(ShownIds().back(), "UPDTM032") << nth;
    EXPECT_EQ(notes.text, a38 + b38 + c38 + "d");
    ExpectSound("write " + std::to_string(nth) + " failing");
    OpenForWriting();
    NoteEditing again;
    EXPECT_TRUE(again.ViewCOMMENTS(FirstNoteOf(kOwnerPerson, person), kOwnerPerson, person)) << nth;
    // The form compares the typed text with what the file now holds: unsaved unless all of it
    // reached the file.
    EXPECT_EQ(again.loadedText, notes.loadedText) << nth;
    EXPECT_EQ(notes.Unsaved(), again.loadedText != notes.text) << nth;
    if (nth <= 4) {
      EXPECT_TRUE(notes.Unsaved()) << nth;
    }
    CloseFamilyFiles();
  }
}

TEST_F(NoteEditingTest, DamagedChainsGiveAMessageAndKeepWhatWasRead) {
  NoteEditing saved = SaveForPerson(std::string(38, 'a') + std::string(38, 'b') + "c");
  ASSERT_EQ(saved.records.size(), 3u);
  // The last line links back to the first: the chain loops.
  OpenForWriting();
  ReadMiscRecord(saved.records[2]);
  NoteRec.next = saved.records[0];
  WriteMiscRecord();
  NoteEditing notes;
  user.AnswerKey(kKeyEnter);
  ASSERT_TRUE(notes.ViewCOMMENTS(saved.records[0], kOwnerPerson, person));
  EXPECT_EQ(ShownIds().back(), "XXXXM058");
  EXPECT_FALSE(notes.records.empty());

  // A link past the end of the file: the notes cannot be loaded.
  ReadMiscRecord(saved.records[2]);
  NoteRec.next = 999;
  WriteMiscRecord();
  user.AnswerKey(kKeyEnter);
  EXPECT_FALSE(notes.ViewCOMMENTS(saved.records[0], kOwnerPerson, person));
  EXPECT_EQ(ShownIds().back(), "XXXXM054");
}

TEST_F(NoteEditingTest, ClosingWithUnsavedTextAsks) {
  NoteEditing notes = SaveForPerson("kept");
  EXPECT_TRUE(notes.QueryUnload());
  EXPECT_EQ(StatusFlag, kTrue);
  notes.text = "kept, and more";
  struct Case {
    const char* answer;
    bool closes;
  };
  for (Case c : {Case{"N", false}, Case{"", false}, Case{"Y", true}}) {
    user.AnswerText(c.answer);
    EXPECT_EQ(notes.QueryUnload(), c.closes) << c.answer;
    EXPECT_EQ(StatusFlag, c.closes ? kTrue : kFalse) << c.answer;
  }
  EXPECT_EQ(ShownIds().back(), "Changes to NOTES have NOT been Saved...Continue? (Y/N)");
}

TEST_F(NoteEditingTest, CountsTheRecordsOfTheCaretAndTheText) {
  NoteEditing notes;
  ASSERT_TRUE(notes.ViewCOMMENTS(0, kOwnerPerson, person));
  notes.text = std::string(38, 'a') + "\r\nb";
  struct Case {
    int caret;
    const char* line;
  };
  for (Case c : {Case{0, "0"}, Case{1, "1"}, Case{38, "1"}, Case{39, "2"}}) {
    notes.ShowLineCOUNT(c.caret);
    EXPECT_EQ(notes.lineNumber, c.line) << c.caret;
    EXPECT_EQ(notes.lineCount, "2");
  }
}

}  // namespace
}  // namespace zodada::testing
