// The event form's logic on a small family built in the test: the grid's rows and lines, keys,
// typed characters and clicks, storing rows with short and long places, deleting and moving
// events in the chain, the refresh after Comments, damaged chains, and a sweep of failed writes
// over storing, deleting and moving. After each case the family file is checked and reopened.
#include "entry/event_editing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/calendar.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "entry/note_editing.h"
#include "entry/person_editing.h"
#include "core/window_registry.h"
#include "entry/event_codes.h"
#include "support/family_check.h"
#include "support/family_fixture.h"

namespace zodada::testing {
namespace {

// These codes go through KeyDown, while typed text goes through KeyPress, and the two number
// ranges overlap: 37 to 40 are the arrow keys here but the characters % & ' ( there. The place
// field must accept those four characters, so the two paths cannot be merged.
constexpr int kEsc = 27, kTab = 9, kLeft = 37, kRight = 39, kUp = 38, kDown = 40;

// The table "EVENTS" with three codes, listed as table 1.
void ListEventTable() { ListEventCodes({"BIRTH   BIRTBirth", "MARRIAGEMARRMarriage", "CENSUS  CENSCensus"}); }

// A year left at 0 is written to the record as 0.
struct EventData {
  std::string code, place;
  int16_t year = 0;
};

// The tests drive the form as a user would, by clicks and keys, and then read the family file
// through the record access to compare. Record reads fill shared globals such as Person, EventRec
// and MiscRecordHeader, so any helper that reads a record replaces what a test read before it.
class EventEditingTest : public FamilyFileTest {
 public:
  void SetUp() override {
    FamilyFileTest::SetUp();
    // Format 0 is month-day-year, so the digits 12251900 typed in the date column mean December
    // 25, 1900. Tests that type dates depend on this order.
    Config.dateFormat = "0";
    InitDateFormats(0, 0);
    ListEventTable();
  }

  // A family with person P owning `events`, written through the record access.
  void Build(const std::vector<EventData>& events, bool longPlaces = true) {
    CreateFamily(false, longPlaces);
    OpenForWriting();
    P = AddPerson("Smith", 1900, 101);
    Q = AddPerson("Jones", 1902, 202);
    // Holds the record number of the event written last; 0 means none yet, and then the person's
    // own firstEvent is set instead of another event's next.
    int16_t previous = 0;
    for (const EventData& e : events) {
      // The type is set before record 0 is read, because that read hands out a new record of this
      // type and leaves its number in ownNumber.
      MiscRecordHeader.type = kMiscEvent;
      ReadMiscRecord(0);
      // A failed ASSERT in a helper leaves only the helper; the test that called it goes on,
      // already marked as failed.
      ASSERT_EQ(StatusFlag, kTrue);
      const int16_t r = MiscRecordHeader.ownNumber;
      EventRec = EventRecord{};
      EventRec.owner = P;
      EventRec.code = FixedText(e.code, 8);
      EventRec.place = FixedText(e.place, 22);
      EventRec.year = e.year;
      // The new event is written before the link to it is. Reading the previous event below reuses
      // EventRec, so anything not written by then would be lost.
      WriteMiscRecord();
      if (previous == 0) {
        ReadPerson(P);
        Person.firstEvent = r;
        WritePerson();
      } else {
        ReadMiscRecord(previous);
        EventRec.next = r;
        WriteMiscRecord();
      }
      previous = r;
    }
    // Closing and reopening makes the test start from what is in the files.
    CloseFamilyFiles();
    OpenForWriting();
  }

  // Tests that build a family per case call this at the end of the case, so that the next Build
  // starts without the three old files.
  void RemoveFamily() {
    CloseFamilyFiles();
    for (int slot = 1; slot <= 3; ++slot) std::filesystem::remove(Path(slot));
  }

  void Open() {
    // The person is read again so that firstEvent is the one now on file; an earlier save, move or
    // deletion may have changed it.
    ReadPerson(P);
    ASSERT_TRUE(form.ViewEVENTS(Person.firstEvent, kOwnerPerson, P));
  }

  std::vector<int16_t> Chain() {
    std::vector<int16_t> out;
    ReadPerson(P);
    int16_t r = Person.firstEvent;
    // The guard ends the walk after 50 events, so a chain that loops gives a long list and a
    // failed comparison instead of a hang.
    for (int guard = 0; r != 0 && guard < 50; ++guard) {
      out.push_back(r);
      ReadMiscRecord(r);
      r = EventRec.next;
    }
    return out;
  }
  std::vector<int16_t> GridRecords() const {
    std::vector<int16_t> out;
    // Rows count from 1 to form.count; index 0 is no event row.
    for (int i = 1; i <= form.count; ++i)
      if (form.rows[i].record != 0) out.push_back(form.rows[i].record);  // a new row is not stored yet
    return out;
  }
  std::vector<std::string> Codes() const {
    std::vector<std::string> out;
    for (int i = 1; i <= form.count; ++i) out.push_back(Trim(form.cells[i][1]));
    return out;
  }
  std::vector<std::string> Numbers() const {
    std::vector<std::string> out;
    for (int i = 1; i <= form.count; ++i) out.push_back(Trim(form.cells[i][0]));
    return out;
  }
  // Counts the records in use as the total less the free ones. Tests compare it before and after
  // an operation to find a record that was leaked or freed by mistake. The free count is kept in
  // the file's stored form and has to be converted first.
  int32_t UsedMisc() { return MiscCount() - FromStoredRecord(MiscFileHeader.freeCount); }

  // The file passes the checks, the grid shows the chain, and reopening keeps the chain.
  void ExpectSound(const std::string& what, bool leftovers = false) {
    // Some tests arrive here with the files closed, and the checks below need them open.
    if (!RunState.familyFilesOpen) OpenForWriting();
    std::vector<std::string> problems;
    for (const std::string& p : FamilyProblems())
      if (!leftovers || p.find("reached from nothing") == std::string::npos) problems.push_back(p);
    EXPECT_EQ(problems, std::vector<std::string>{}) << what;
    const std::vector<int16_t> before = Chain();
    // A form that has asked to close no longer has a grid to compare, as after deleting the only
    // event.
    if (!form.closeRequested) { EXPECT_EQ(GridRecords(), before) << what; }
    CloseFamilyFiles();
    OpenForWriting();
    EXPECT_EQ(Chain(), before) << what;
  }

  void Type(const std::string& text) {
    // The loop variable is unsigned so that an accented letter such as \xC9 reaches KeyPress as
    // 201; as a plain char it could be negative.
    for (unsigned char c : text) form.KeyPress(c);
  }
  // Clicks cell (row, col) and types `text` there.
  void TypeAt(int row, int col, const std::string& text) {
    // The click moves the caret to the start of the cell, so the text replaces the old contents
    // instead of following them.
    form.MouseDown(row, col);
    form.MouseUp();
    Type(text);
  }
  void Key(int code) { form.KeyDown(code, 0); }

  // The buttons change meaning with the state. In View, 0 to 4 are Change, Add, Delete, Move and
  // Comments; in Edit, 2 is Save and 3 is Cancel; in Move, 2 is Move Up, 3 is End and 4 is Move
  // Down. A click by number therefore has to be read together with form.state.
  EventEditing form;
  int16_t P = 0, Q = 0;
};

TEST_F(EventEditingTest, AnOwnerWithoutEventsStartsOnTheBlankEvent) {
  Build({});
  // Counted before the form opens, so the comparison after Esc also covers a record taken merely
  // by showing the blank event.
  const int32_t used = UsedMisc();
  Open();
  EXPECT_EQ(form.state, EventState::Edit);
  EXPECT_EQ(form.count, 1);
  // The cells in order are the row number, code, IMP, COM, date, certainty, place and the
  // description from the table. The blanks are part of the value, since cells keep their full
  // width: 8 for the code, 41 for the place and 36 for the description.
  const EventEditing::Cells expected = {"   ", "UNKNOWN ", " 0 ", "N", "00-00-0000", " ", std::string(41, ' '),
                                         FixedText("Event is Not in Table", 36)};
  EXPECT_EQ(form.cells[1], expected);
  EXPECT_EQ(form.buttons[2].caption, "Save");
  EXPECT_FALSE(form.buttons[0].visible);
  Key(kEsc);
  EXPECT_TRUE(form.closeRequested);
  EXPECT_EQ(UsedMisc(), used);
  ExpectSound("cancelled first event");
}

TEST_F(EventEditingTest, TypedCharactersByColumn) {
  struct Case {
    const char* what;
    int col;
    std::string typed;
    std::string cell;  // trimmed
    bool edited;
  };
  const Case cases[] = {
      {"St. Louis is taken with its period", 6, "St. Louis", "St. Louis", true},
      {"apostrophe and parentheses", 6, "O'Brien (old)", "O'Brien (old)", true},
      {"the codes of the arrow keys", 6, "%&'(.:;@[]", "%&'(.:;@[]", true},
      {"accented letters keep their case", 6, "\xC9vora \xE9t\xE9", "\xC9vora \xE9t\xE9", true},
      {"control characters refused", 6, "A\x01\x1B" "B", "AB", true},
      {"Backspace blanks the last character", 6, "Paris\b", "Pari", true},
      {"a typed x in IMP leaves it", 2, "x", "0", false},
      {"a digit in IMP", 2, "7", "7", true},
      {"a blank in IMP", 2, " ", "", true},
      {"date digits fill the mask", 4, "12251900", "12-25-1900", true},
      {"a letter in the date is refused", 4, "a", "00-00-0000", false},
      {"a period in the date is refused", 4, ".", "00-00-0000", false},
      {"certainty mark", 5, "?", "?", true},
      {"another key blanks the mark", 5, "?a", "", true},
      {"a key in Event blanks the code", 1, "B", "", true},
      {"Tab and Enter are typed into no cell", 5, "?\t\r", "?", true},
      {"Enter in Event keeps the code", 1, "\r", "UNKNOWN", false},
      {"COM takes nothing", 3, "Y", "N", false},
  };
  Build({});
  for (const Case& c : cases) {
    // No case saves, so the chain stays empty and opening again brings back the blank event with
    // its edited flag cleared.
    Open();
    if (c.col == 3) form.currentCol = 3;  // a click on COM goes to the date
    else TypeAt(1, c.col, "");
    Type(c.typed);
    // In the date column the digits skip the hyphens: 12251900 typed over 00-00-0000 gives
    // 12-25-1900. Refused keys leave both the cell and the edited flag as they were.
    EXPECT_EQ(Trim(form.cells[1][c.col]), c.cell) << c.what;
    EXPECT_EQ(form.rows[1].edited != 0, c.edited) << c.what;
  }
}

TEST_F(EventEditingTest, TabLeftAndClicksChooseTheColumn) {
  Build({{"BIRTH", "Here", 1900}, {"CENSUS", "There", 1910}});
  Open();
  // The column clicked in View is the one that Change starts in, here IMP.
  form.MouseDown(1, 2);
  form.ButtonClicked(0);  // Change
  ASSERT_EQ(form.state, EventState::Edit);
  EXPECT_EQ(form.currentCol, 2);
  Key(kTab);
  EXPECT_EQ(form.currentCol, 4);  // COM is never entered
  Key(kLeft);
  EXPECT_EQ(form.currentCol, 2);
  // From IMP the two Rights go to the date and the certainty, and the Tab after them goes to the
  // place: 2, 4, 5, 6.
  Key(kRight);
  Key(kRight);
  Key(kTab);
  EXPECT_EQ(form.currentCol, 6);
  Key(kTab);
  EXPECT_EQ(form.currentCol, 6);  // Tab on Place changes nothing
  Key(kUp);
  Key(kDown);
  EXPECT_EQ(form.currentRow, 1);
  // Four Lefts lead from the place to the event (6, 5, 4, 2, 1); the two left over show that the
  // caret stops at column 1. The code list comes to the front there.
  for (int i = 0; i < 6; ++i) Key(kLeft);
  EXPECT_EQ(form.currentCol, 1);
  EXPECT_TRUE(form.listFront);
  // Each pair is the clicked column and the one it leads to: COM passes on to the date, the
  // description goes back to the place and the row number goes to the event.
  for (auto [clicked, current] : {std::pair{3, 4}, {7, 6}, {0, 1}, {5, 5}}) {
    form.MouseDown(2, clicked);  // another row: the edited row stays
    EXPECT_EQ(form.currentCol, current) << clicked;
    EXPECT_EQ(form.currentRow, 1);
    EXPECT_EQ(form.listFront, current == 1);
  }
  // A cell entered by a click or a key types from its start; Tab on the last cell keeps its place.
  TypeAt(1, 6, "Ab");
  Key(kTab);
  Type("c");
  EXPECT_EQ(Trim(form.cells[1][6]), "Abc");
  // Leaving the place and coming back by Tab puts the caret at the start again, so the next letter
  // replaces "Abc" and does not extend it.
  Key(kLeft);
  Key(kTab);
  Type("d");
  EXPECT_EQ(Trim(form.cells[1][6]), "d");
  TypeAt(1, 6, "Z");
  EXPECT_EQ(Trim(form.cells[1][6]), "Z");
}

TEST_F(EventEditingTest, AStoredRowWritesEveryField) {
  Build({});
  Open();
  form.ListChosen("MARRIAGE");
  EXPECT_EQ(Trim(form.cells[1][7]), "Marriage");
  // This flag later decides EventRec.edited, so picking a code from the list must not set it.
  EXPECT_EQ(form.rows[1].edited, 0);  // a choice is no typed change
  TypeAt(1, 2, "7");
  TypeAt(1, 4, "12251900");
  TypeAt(1, 5, "!");
  TypeAt(1, 6, "St. Louis");
  form.ButtonClicked(2);  // Save
  EXPECT_EQ(form.state, EventState::View);
  EXPECT_EQ(Trim(form.cells[1][0]), "1");
  ReadPerson(P);
  const int16_t r = Person.firstEvent;
  ASSERT_NE(r, 0);
  ReadMiscRecord(r);
  EXPECT_EQ(EventRec.ownerKind, kOwnerPerson);
  EXPECT_EQ(EventRec.owner, P);
  EXPECT_EQ(EventRec.code, "MARRIAGE");
  EXPECT_EQ(EventRec.eventNumber, 7);
  EXPECT_EQ(EventRec.year, 1900);
  EXPECT_EQ(EventRec.monthDay, 1225);
  EXPECT_EQ(EventRec.certainty, "!");
  EXPECT_EQ(RTrim(EventRec.place), "St. Louis");
  EXPECT_EQ(EventRec.edited, 0);  // the first store, though typed
  EXPECT_EQ(EventRec.longPlace, 0);
  // Changed later by typing: the flag is kept from then on.
  form.ButtonClicked(0);
  // The row already has a record now, so this typed change sets the flag that the first store left
  // at 0.
  TypeAt(1, 2, "3");
  form.ButtonClicked(2);
  ReadMiscRecord(r);
  EXPECT_EQ(EventRec.edited, kTrue);
  EXPECT_EQ(EventRec.eventNumber, 3);
  ExpectSound("stored");
}

TEST_F(EventEditingTest, ADateThatCannotBeIsRefusedBeforeAnythingIsStored) {
  Build({});
  Open();
  const int32_t used = UsedMisc();
  // Month 13 and day 32 pass the mask, which checks only for digits; the date itself is tested at
  // Save. The record count must not move, because the check has to come before a record is taken
  // for the new event.
  TypeAt(1, 4, "13321900");
  user.AnswerKey(kKeyEnter);
  form.ButtonClicked(2);
  EXPECT_EQ(ShownIds().back(), "XXXXM090");
  EXPECT_EQ(form.state, EventState::Edit);
  EXPECT_EQ(UsedMisc(), used);
  // The date calculator may have left another format: the configured one is read.
  DateFormatCode = 4;
  // Clicking the date again starts it afresh. Read as month, day and year it is stored as 1225 and
  // 1900, whatever DateFormatCode held before.
  TypeAt(1, 4, "12251900");
  form.ButtonClicked(2);
  ReadPerson(P);
  ReadMiscRecord(Person.firstEvent);
  EXPECT_EQ(EventRec.monthDay, 1225);
  ExpectSound("date");
}

TEST_F(EventEditingTest, PlacesShortAndLong) {
  // The event record holds 22 characters of a place. p22 just fits, p23 is one too long and p30 is
  // well past the limit.
  const std::string p22(22, 'a'), p23 = std::string(22, 'a') + "b", p30(30, 'c');
  struct Case {
    const char* what;
    bool longPlaces;
    std::string before, after;  // the place before (stored through the form) and typed after
    bool longRecord;            // a long place record afterwards
    std::string stored;         // the short place stored
  };
  const Case cases[] = {
      {"22 characters: no long place", true, "", p22, false, p22},
      {"23 characters: a long place", true, "", p23, true, p22},
      {"not allowed: cut to 22", false, "", p30, false, std::string(22, 'c')},
      {"a long place shortened", true, p30, "Short", false, "Short"},
      {"a long place changed", true, p30, p23, true, p22},
      {"a long place not allowed any more", false, p30, p30, false, std::string(22, 'c')},
  };
  for (const Case& c : cases) {
    Build({});
    Open();
    // Long places are allowed for the first save in every case, so a 30-character "before" really
    // gets its own record. The case's own setting applies only from the second save on.
    RunState.longPlaceNames = kTrue;
    TypeAt(1, 6, c.before.empty() ? std::string("x") : c.before);
    form.ButtonClicked(2);
    // Taken after the first save, so the event's own record is already counted and only the long
    // place can change the number.
    const int32_t used = UsedMisc();
    RunState.longPlaceNames = c.longPlaces ? kTrue : kFalse;
    form.ButtonClicked(0);
    TypeAt(1, 6, c.after);
    form.ButtonClicked(2);
    ReadPerson(P);
    const int16_t r = Person.firstEvent;
    ReadMiscRecord(r);
    EXPECT_EQ(RTrim(EventRec.place), c.stored) << c.what;
    EXPECT_EQ(EventRec.longPlace != 0, c.longRecord) << c.what;
    EXPECT_EQ(form.rows[1].longPlace, EventRec.longPlace) << c.what;
    const bool hadLong = c.before.size() > 22;
    // One more record is used when a long place appears, one fewer when it goes and the same
    // number when it is only changed. Shortening 30 characters to "Short" gives used - 1; going
    // from 30 to 23 gives used.
    EXPECT_EQ(UsedMisc(), used + (c.longRecord && !hadLong ? 1 : 0) - (!c.longRecord && hadLong ? 1 : 0)) << c.what;
    if (EventRec.longPlace != 0) {
      const int16_t l = EventRec.longPlace;
      ReadMiscRecord(l);
      EXPECT_EQ(RTrim(LongPlace.name), c.after) << c.what;
      EXPECT_EQ(LongPlace.ownerKind, kOwnerEvent);
      // The long place names the event as its owner, not the person, so the two records point at
      // each other.
      EXPECT_EQ(LongPlace.owner, r);
    }
    // Shown again from the file.
    form.ViewEVENTS(r, kOwnerPerson, P);
    EXPECT_EQ(RTrim(form.cells[1][6]), c.longRecord ? c.after : c.stored) << c.what;
    ExpectSound(c.what);
    RemoveFamily();
  }
}

TEST_F(EventEditingTest, ALongPlaceLeavesNothingInTheNextRow) {
  Build({{"BIRTH", "Here", 1900}, {"CENSUS", "There", 1910}});
  RunState.longPlaceNames = kTrue;
  Open();
  form.ButtonClicked(0);
  TypeAt(1, 6, std::string(41, 'L'));
  form.ButtonClicked(2);
  // Opening again fills both rows from the file in one pass. The 41 characters of row 1 must not
  // show behind "There" in row 2, which has to be padded with blanks.
  Open();
  EXPECT_EQ(form.cells[1][6], std::string(41, 'L'));
  EXPECT_EQ(form.cells[2][6], FixedText("There", 41));
}

TEST_F(EventEditingTest, AddChangeAndCancel) {
  Build({{"BIRTH", "A", 1900}, {"CENSUS", "B", 1910}, {"CENSUS", "C", 1920}, {"CENSUS", "D", 1930}, {"X", "E", 1940}});
  Open();
  EXPECT_EQ(Trim(form.cells[5][7]), "Event is Not in Table");
  const std::vector<int16_t> chain = Chain();
  form.MouseDown(3, 1);
  form.ButtonClicked(1);  // Add above row 3
  EXPECT_EQ(form.count, 6);
  // The new row has a blank number until it is stored, and the rows below keep counting as if it
  // were not there.
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "", "3", "4", "5"}));
  form.ButtonClicked(3);  // Cancel
  EXPECT_EQ(form.count, 5);
  EXPECT_EQ(GridRecords(), chain);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  // Change, then Cancel restores the row.
  form.MouseDown(2, 6);
  const EventEditing::Cells before = form.cells[2];
  form.ButtonClicked(0);
  TypeAt(2, 6, "Elsewhere");
  form.ButtonClicked(3);
  EXPECT_EQ(form.cells[2], before);
  // The row of a code the table lacks: editing it selects the list's last entry.
  form.MouseDown(5, 1);
  form.ButtonClicked(0);
  // The list counts from 0, so 2 is the last of the three codes.
  EXPECT_EQ(form.listSelected, 2);
  form.ButtonClicked(3);
  // Adding above row 1 makes the new event the first, with the old first as its next.
  form.MouseDown(1, 1);
  form.ButtonClicked(1);
  form.ListChosen("BIRTH");
  form.ButtonClicked(2);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  const std::vector<int16_t> now = Chain();
  ASSERT_EQ(now.size(), 6u);
  EXPECT_EQ(std::vector<int16_t>(now.begin() + 1, now.end()), chain);
  // Added at the end, saved, then changed and cancelled: nothing removed.
  form.MouseDown(6, 1);
  form.ButtonClicked(1);
  form.ButtonClicked(2);
  form.ButtonClicked(0);
  // Cancel removes a row only while it has no record. This one was just saved, so the row stays
  // and the count is 7: five built and two added.
  form.ButtonClicked(3);
  EXPECT_EQ(form.count, 7);
  ExpectSound("add");
}

TEST_F(EventEditingTest, Deleting) {
  struct Case {
    const char* what;
    int row;
    bool notes, longPlace;
    std::vector<std::string> answers;  // to UPDTM007 and UPDTM009
    bool deleted;
  };
  const Case cases[] = {
      {"row 1", 1, false, false, {"Y"}, true},
      {"the last row", 3, false, false, {"Y"}, true},
      {"a row with notes and a long place", 2, true, true, {"Y", "Y"}, true},
      {"no to the deletion", 2, true, true, {"N"}, false},
      {"no to the notes", 2, true, true, {"Y", "N"}, false},
  };
  for (const Case& c : cases) {
    Build({{"BIRTH", "A", 1900}, {"CENSUS", "B", 1910}, {"CENSUS", "C", 1920}});
    RunState.longPlaceNames = kTrue;
    Open();
    if (c.longPlace) {
      form.MouseDown(c.row, 6);
      form.ButtonClicked(0);
      TypeAt(c.row, 6, std::string(30, 'p'));
      form.ButtonClicked(2);
    }
    if (c.notes) {
      NoteEditing notes;
      // The first argument 0 means that the event has no note yet.
      ASSERT_TRUE(notes.ViewCOMMENTS(0, kOwnerEvent, form.rows[c.row].record));
      notes.text = std::string(50, 'n');
      ASSERT_TRUE(notes.SaveNOTES());
      OpenForWriting();
      // The note was stored by another form, so the grid is loaded again to pick it up before the
      // deletion.
      Open();
    }
    const std::vector<int16_t> chain = Chain();
    const int32_t used = UsedMisc();
    // The questions come up during the click on Delete, so the answers must be queued before it.
    // That none is pending afterwards proves that each expected question was asked.
    for (const std::string& a : c.answers) user.AnswerText(a);
    form.MouseDown(c.row, 1);
    form.ButtonClicked(2);
    EXPECT_EQ(user.pending(), 0u) << c.what;
    std::vector<int16_t> expected = chain;
    if (c.deleted) expected.erase(expected.begin() + (c.row - 1));
    EXPECT_EQ(Chain(), expected) << c.what;
    // The event itself is one record, its 50-character note takes two and the long place one.
    // Deleting row 2 with both therefore frees four records, and answering no to either question
    // frees none.
    EXPECT_EQ(UsedMisc(), used - (c.deleted ? 1 + (c.notes ? 2 : 0) + (c.longPlace ? 1 : 0) : 0)) << c.what;
    EXPECT_EQ(form.state, EventState::View);
    EXPECT_EQ(Numbers().size(), expected.size());
    // The selection stays on the same row number unless that row is gone: deleting row 3 of 3
    // leaves row 2 selected.
    EXPECT_EQ(form.currentRow, std::min<int>(c.row, form.count)) << c.what;
    ExpectSound(c.what);
    RemoveFamily();
  }
  // The only row: the person has no events left and the form closes.
  Build({{"BIRTH", "A", 1900}});
  Open();
  user.AnswerText("Y");
  form.ButtonClicked(2);
  EXPECT_TRUE(form.closeRequested);
  EXPECT_EQ(Chain(), std::vector<int16_t>{});
  ExpectSound("the only row");
}

TEST_F(EventEditingTest, MovesFollowTheRowsOnDisk) {
  Build({{"BIRTH", "A", 1900}, {"CENSUS", "B", 1910}, {"MARRIAGE", "C", 1920}});
  Open();
  const std::vector<int16_t> chain = Chain();
  form.MouseDown(1, 1);
  form.ButtonClicked(3);  // Move
  ASSERT_EQ(form.state, EventState::Move);
  EXPECT_EQ(form.buttons[2].caption, "Move Up");
  form.ButtonClicked(2);  // Move Up on row 1: nothing
  EXPECT_EQ(Chain(), chain);
  form.ButtonClicked(4);  // Move Down: row 1 goes to 2
  EXPECT_EQ(form.currentRow, 2);
  // The chain on disk changes with each step, not at End, so it is read back after every move.
  EXPECT_EQ(Chain(), (std::vector<int16_t>{chain[1], chain[0], chain[2]}));
  form.ButtonClicked(4);
  EXPECT_EQ(Chain(), (std::vector<int16_t>{chain[1], chain[2], chain[0]}));
  form.ButtonClicked(4);  // the last row: nothing
  EXPECT_EQ(form.currentRow, 3);
  EXPECT_EQ(Chain(), (std::vector<int16_t>{chain[1], chain[2], chain[0]}));
  form.ButtonClicked(2);
  form.ButtonClicked(2);
  EXPECT_EQ(form.currentRow, 1);
  EXPECT_EQ(Chain(), (std::vector<int16_t>{chain[0], chain[1], chain[2]}));
  // The move stays with row 1, the BIRTH event. Two steps down take it past CENSUS and MARRIAGE to
  // row 3.
  form.MouseDown(3, 1);  // the clicked row does not change the moved row
  form.ButtonClicked(4);
  form.ButtonClicked(4);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"CENSUS", "MARRIAGE", "BIRTH"}));
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Trim(form.cells[3][7]), "Birth");
  form.ButtonClicked(3);  // End
  EXPECT_EQ(form.state, EventState::View);
  ExpectSound("moves");
}

TEST_F(EventEditingTest, CommentsShowTheTableLettersAfterTheNotes) {
  // Index 1 is the letter for yes and index 2 the one for no. With J as yes, the test fails if the
  // grid writes a fixed Y.
  YesNoLetters = {"", "J", "N"};
  Build({{"BIRTH", "A", 1900}});
  Open();
  EXPECT_EQ(form.cells[1][3], "N");
  // The registered function takes the place of the note window and stores a note at once, using
  // the owner that the event form left in SubFormCall.
  RegisterWindow("frmKDRVNote.ViewCOMMENTS", [] {
    NoteEditing notes;
    ASSERT_TRUE(notes.ViewCOMMENTS(SubFormCall.first, SubFormCall.ownerKind, SubFormCall.owner));
    notes.text = "A note";
    notes.SaveNOTES();
  });
  form.ButtonClicked(4);  // Comments
  EXPECT_TRUE(form.commentsPending);
  form.Activated();
  // The letter changes only after Activated, which reads the event again once the note window has
  // returned.
  EXPECT_EQ(form.cells[1][3], "J");
  EXPECT_NE(form.rows[1].firstNote, 0);
  EXPECT_FALSE(form.busy);
  Open();
  EXPECT_EQ(form.cells[1][3], "J");
  ExpectSound("comments");
  // Removes the function registered above, which would otherwise still answer for the note window
  // in later tests.
  ResetWindowRegistry();
}

TEST_F(EventEditingTest, AChainThatLoopsOrCannotBeReadShowsWhatWasRead) {
  Build({{"BIRTH", "A", 1900}, {"CENSUS", "B", 1910}, {"MARRIAGE", "C", 1920}});
  const std::vector<int16_t> chain = Chain();
  // The last event names the first again.
  ReadMiscRecord(chain[2]);
  EventRec.next = chain[0];
  WriteMiscRecord();
  // The message about the loop waits for a key, so the answer is queued before the form opens.
  user.AnswerKey(kKeyEnter);
  Open();
  EXPECT_EQ(ShownIds().back(), "XXXXM058");
  EXPECT_EQ(form.count, 3);
  // A record that is no event ends the rows shown, with the status message.
  ReadMiscRecord(chain[2]);
  EventRec.next = 0;
  WriteMiscRecord();
  CloseFamilyFiles();
  // Clears the first byte of the second event's record, directly in file 3. The offset is the
  // converted record number times the record size, and the files are closed around it so that no
  // open channel works on the old bytes.
  Patch(3, static_cast<size_t>(FromStoredRecord(chain[1])) * kMiscSize, std::string(1, '\0'));
  OpenForWriting();
  user.AnswerKey(kKeyEnter);
  user.AnswerKey(kKeyEnter);
  Open();
  EXPECT_EQ(ShownIds().back(), "XXXXM098");
  // Only the first event comes before the damaged one, so only it is shown.
  EXPECT_EQ(form.count, 1);
}

TEST_F(EventEditingTest, AFailedReadOfTheNextRowWritesNothing) {
  Build({{"BIRTH", "A", 1900}, {"CENSUS", "B", 1910}});
  Open();
  const std::vector<int16_t> chain = Chain();
  // The record is damaged after the grid was filled, so the form still shows two rows and Move
  // Down meets the bad record only when it reads the second one.
  CloseFamilyFiles();
  Patch(3, static_cast<size_t>(FromStoredRecord(chain[1])) * kMiscSize, std::string(1, '\0'));
  OpenForWriting();
  // Copied after the damage, so any difference found later was written by the move itself.
  const std::string before = Bytes(3), names = Bytes(1);
  form.MouseDown(1, 1);
  form.ButtonClicked(3);
  user.AnswerKey(kKeyEnter);
  user.AnswerKey(kKeyEnter);
  user.AnswerKey(kKeyEnter);
  form.ButtonClicked(4);  // Move Down
  EXPECT_EQ(Bytes(3), before);
  EXPECT_EQ(Bytes(1), names);
  EXPECT_EQ(form.count, 1);  // reloaded: the file holds one readable event
  user.DropAnswers();
}

// Each operation with its Nth write failing, for every N until one runs without a failure.
TEST_F(EventEditingTest, AFailedWriteLeavesASoundChainThatTheGridShows) {
  struct Case {
    const char* what;
    int row;
    // A plain function pointer, so the cases may not capture anything; the running test is passed
    // in and its form and user are reached through it.
    void (*run)(EventEditingTest&);
  };
  const Case cases[] = {
      {"store a new row with a long place", 2,
       [](EventEditingTest& t) {
         t.form.ButtonClicked(1);
         t.TypeAt(2, 6, std::string(30, 'q'));
         t.form.ButtonClicked(2);
       }},
      {"store a changed row", 1,
       [](EventEditingTest& t) {
         t.form.ButtonClicked(0);
         t.TypeAt(1, 6, "Short");
         t.form.ButtonClicked(2);
       }},
      {"delete a row with notes and a long place", 1,
       [](EventEditingTest& t) {
         t.user.AnswerText("Y");
         t.user.AnswerText("Y");
         t.form.ButtonClicked(2);
       }},
      {"move up", 3,
       [](EventEditingTest& t) {
         t.form.ButtonClicked(3);
         t.form.ButtonClicked(2);
       }},
      {"move down", 1,
       [](EventEditingTest& t) {
         t.form.ButtonClicked(3);
         t.form.ButtonClicked(4);
       }},
  };
  // The starting family has a first event with a long place and a note, so storing, deleting and
  // moving it touch as many kinds of record as possible.
  Build({{"BIRTH", "A", 1900}, {"CENSUS", "B", 1910}, {"MARRIAGE", "C", 1920}});
  RunState.longPlaceNames = kTrue;
  Open();
  form.MouseDown(1, 6);
  form.ButtonClicked(0);
  TypeAt(1, 6, std::string(30, 'p'));
  form.ButtonClicked(2);
  NoteEditing notes;
  ASSERT_TRUE(notes.ViewCOMMENTS(0, kOwnerEvent, form.rows[1].record));
  notes.text = std::string(50, 'n');
  ASSERT_TRUE(notes.SaveNOTES());
  // The empty first element lets the file slots 1 to 3 be used as indexes directly.
  const std::string pristine[] = {"", Bytes(1), Bytes(2), Bytes(3)};
  for (const Case& c : cases) {
    bool failed = true;
    // Starts with failed set so that write 1 is tried. The loop ends at the first n for which no
    // write error was shown, that is, when n is past the last write of the operation.
    for (int n = 1; failed && n < 30; ++n) {
      for (int slot = 1; slot <= 3; ++slot) SetBytes(slot, pristine[slot]);
      OpenForWriting();
      RunState.longPlaceNames = kTrue;
      Open();
      form.MouseDown(c.row, 1);
      // Messages of earlier runs stay in the list, so only those from this position on belong to
      // this run.
      const size_t shown = user.shown().size();
      FailNthWrite(n);
      for (int k = 0; k < 8; ++k) user.AnswerKey(kKeyEnter);
      c.run(*this);
      // Switched off before the checks, which reopen and read the files and must not meet the
      // failure themselves.
      FailNthWrite(0);
      user.DropAnswers();
      failed = false;
      bool leftovers = false;
      for (size_t k = shown; k < user.shown().size(); ++k) {
        if (user.shown()[k].id == "XXXXM030") failed = true;
        // After this message, records that nothing points to are accepted in the check below; any
        // other problem still fails the test.
        if (user.shown()[k].id == "UPDTM052") leftovers = true;
      }
      const std::string what = std::string(c.what) + ", write " + std::to_string(n);
      if (!form.closeRequested) {
        std::vector<int16_t> onDisk = Chain();
        // Whether the write failed before or after a link changed, the grid must show the chain as
        // it now is on disk, since the next edit works from the grid's record numbers.
        EXPECT_EQ(GridRecords(), onDisk) << what;
      }
      ExpectSound(what, leftovers);
      CloseFamilyFiles();
    }
    EXPECT_FALSE(failed) << c.what << ": still failing after 30 writes";
  }
}

}  // namespace
}  // namespace zodada::testing
