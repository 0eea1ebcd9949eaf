// The person form's logic on a small family built in the test: showing and stepping, the modes
// with their captions and bold marks, saving, adding, refused saves, Cancel and Restore, failed
// writes during a save, and the closing of the windows opened over the form.
#include "entry/person_editing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/calendar.h"
#include "common/channels.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/person_texts.h"
#include "core/main_state.h"
#include "entry/main_window_model.h"
#include "core/window_registry.h"
#include "support/family_fixture.h"

namespace zodada::testing {
namespace {

class PersonEditingTest : public FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    Config.dateFormat = "0";
    InitDateFormats(0, 0);
    CreateFamily();
    OpenForWriting();
    father = AddPerson("Smith", 1920, 101);
    mother = AddPerson("Jones", 1922, 202);
    other = AddPerson("Brown", 1930, 303);
    CloseFamilyFiles();
    UpdateBusy = kTrue;
    user.AnswerKey(kKeyEnter);  // the form's message group is not in this test's message file
    ASSERT_TRUE(form.Load());
  }
  void TearDown() override {
    form.Unload();
    FamilyFileTest::TearDown();
  }

  // Adds a person through the form: Add Name, the fields typed, Save.
  int16_t AddThroughForm(const std::string& given, const std::string& birth, const std::string& fatherId,
                         const std::string& motherId) {
    form.MenuClicked(1);
    EXPECT_EQ(form.mode, 3);
    const int16_t n = form.currentPerson;
    form.fields[10] = "Smith";
    form.fields[12] = given;
    form.fields[13] = birth;
    form.fields[22] = fatherId;
    form.fields[24] = motherId;
    form.ButtonClicked(1);  // Save
    EXPECT_EQ(StatusFlag, kTrue) << given;
    return n;
  }

  // The given names of parent p's children along its child chain.
  std::vector<std::string> Children(int16_t p) {
    std::vector<std::string> names;
    ReadPerson(p);
    int16_t link = Person.firstChild;
    const bool asFather = p == father;
    for (int guard = 0; link != 0 && guard < 50; ++guard) {
      ReadPerson(link);
      names.push_back(RTrim(Person.givenNames));
      link = asFather ? Person.nextChildOfFather : Person.nextChildOfMother;
    }
    return names;
  }

  PersonRecord Stored(int16_t n) {
    ReadPerson(n);
    return Person;
  }

  std::vector<std::string> Captions() const {
    std::vector<std::string> c;
    for (int i = 1; i <= 5; ++i) c.push_back(form.buttons[i].visible ? form.buttons[i].caption : "-");
    return c;
  }
  std::string Marks(bool CommandButton::*flag) const {
    std::string s;
    for (int i = 1; i <= 5; ++i) s += (form.buttons[i].*flag) ? '1' : '0';
    return s;
  }

  PersonEditing form;
  int16_t father = 0, mother = 0, other = 0;
};

TEST_F(PersonEditingTest, ShowsAPersonAndStepsByNumber) {
  form.ShowClicked("1");
  EXPECT_EQ(form.currentPerson, 1);
  EXPECT_EQ(form.fields[1], " 1");
  EXPECT_EQ(form.fields[2], "0");
  EXPECT_EQ(form.fields[10], "Smith");
  EXPECT_EQ(form.fields[13], "01-01-1920");
  EXPECT_EQ(form.fields[16], "106");  // to the fixed clock's 2026
  EXPECT_EQ(form.fields[22], "0");
  EXPECT_EQ(form.formHeight, kFormHeightShown);
  EXPECT_EQ(form.newRID, "1");

  form.Previous();  // nothing before person 1
  EXPECT_EQ(form.currentPerson, 1);
  form.Next();
  form.Next();
  EXPECT_EQ(form.fields[10], "Brown");
  form.Next();  // nothing after the last person
  EXPECT_EQ(form.currentPerson, 3);
  form.Previous();
  EXPECT_EQ(form.currentPerson, 2);

  form.ShowClicked("0");
  EXPECT_EQ(form.currentPerson, 2);
  user.AnswerKey(kKeyEnter);
  form.ShowClicked("99");
  EXPECT_EQ(form.currentPerson, 2);
  EXPECT_EQ(ShownIds().back(), "XXXXM050");
  EXPECT_EQ(form.fields[10], "Jones");
}

class FakeList : public NameListSteps {
 public:
  explicit FakeList(std::vector<int16_t> order) : order_(std::move(order)) {}
  int Count() const override { return static_cast<int>(order_.size()); }
  int Selected() const override { return selected_; }
  void Select(int index) override { selected_ = index; }
  int16_t PersonAt(int index) const override { return order_[index]; }

 private:
  std::vector<int16_t> order_;
  int selected_ = -1;
};

TEST_F(PersonEditingTest, StepsInTheNameListsOrder) {
  FakeList list({3, 1, 2});
  InstallNameListSteps(&list);
  form.NRDisplay(1, 0);
  form.Next();
  EXPECT_EQ(form.currentPerson, 2);
  form.Next();  // the last entry
  EXPECT_EQ(form.currentPerson, 2);
  form.Previous();
  form.Previous();
  EXPECT_EQ(form.currentPerson, 3);
  form.Previous();  // the first entry
  EXPECT_EQ(form.currentPerson, 3);
  InstallNameListSteps(nullptr);
}

TEST_F(PersonEditingTest, CaptionsAndBoldMarksOfEachMode) {
  // Person 3 gets parents, a child, a family record and one record of each other kind.
  ReadPerson(other);
  Person.father = father;
  Person.mother = mother;
  Person.firstChild = 1;
  Person.firstMarriage = 1;
  Person.firstAddress = 1;
  Person.firstNote = 1;
  Person.firstEvent = 1;
  Person.firstWork = 1;
  WritePerson();
  struct Case {
    int16_t person;
    int16_t mode;
    std::vector<std::string> captions;
    std::string bold, enabled, cancel;
  };
  const std::vector<Case> cases = {
      {3, 1, {"Update", "Parents", "Children", "Spouse", "Other"}, "01111", "11111", "00000"},
      {1, 1, {"Update", "Parents", "Children", "Spouse", "Other"}, "00000", "10011", "00000"},
      {3, 2, {"Change", "Add", "Cancel", "-", "-"}, "00000", "11111", "00100"},
      {3, 3, {"Save", "Cancel", "Restore", "-", "-"}, "00000", "11111", "00100"},
      {3, 5, {"Res", "Notes", "Events", "Other", "Main"}, "11110", "11111", "00001"},
      {1, 5, {"Res", "Notes", "Events", "Other", "Main"}, "00000", "11111", "00001"},
      {3, 6, {"Educ", "Work", "Military", "Medical", "Main"}, "01000", "11111", "00001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("person " + std::to_string(c.person) + " mode " + std::to_string(c.mode));
    form.NRDisplay(c.person, 0);
    // Another window read a different person into the shared buffer: the marks still
    // describe the shown person.
    ReadPerson(c.person == 1 ? other : father);
    form.CmdSetup(c.mode);
    EXPECT_EQ(Captions(), c.captions);
    EXPECT_EQ(Marks(&CommandButton::bold), c.bold);
    EXPECT_EQ(Marks(&CommandButton::enabled), c.enabled);
    EXPECT_EQ(Marks(&CommandButton::cancel), c.cancel);
    EXPECT_EQ(form.nrFrameEnabled, c.mode == 3);
    EXPECT_EQ(form.bridFrameEnabled, c.mode != 2 && c.mode != 3);
    EXPECT_EQ(form.returnIsCancel, c.mode == 1);
  }
}

TEST_F(PersonEditingTest, ButtonsMoveBetweenModesByCaption) {
  form.NRDisplay(other, 0);
  const std::vector<std::pair<int, int16_t>> presses = {{5, 5}, {4, 6}, {5, 1}, {1, 2}, {3, 1}, {5, 5}, {5, 1}};
  for (auto [button, mode] : presses) {
    form.ButtonClicked(button);
    EXPECT_EQ(form.mode, mode) << "after button " << button;
  }
}

TEST_F(PersonEditingTest, SavesAChangedNameDateAndPlace) {
  form.NRDisplay(other, 0);
  form.ButtonClicked(1);  // Update
  form.ButtonClicked(1);  // Change
  form.fields[10] = "Browning";
  form.fields[13] = "07-04-1931";
  form.fields[14] = "?";
  form.fields[15] = "09:30";
  form.fields[17] = "Springfield";
  form.fields[26] = "M";
  form.ButtonClicked(1);  // Save
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(form.mode, 1);
  PersonRecord p = Stored(other);
  EXPECT_EQ(RTrim(p.surname), "Browning");
  EXPECT_EQ(p.birthYear, 1931);
  EXPECT_EQ(p.birthMonthDay, 704);
  EXPECT_EQ(p.birthTime, 930);
  EXPECT_EQ(p.certainty & 0x30, 0x10);
  EXPECT_EQ(p.gender, "M");
  EXPECT_NE(p.firstPlaceNames, 0);
  form.NRDisplay(father, 0);
  form.NRDisplay(other, 0);
  EXPECT_EQ(form.fields[17], "Springfield");
  EXPECT_EQ(form.fields[13], "07-04-1931");
  EXPECT_EQ(form.fields[14], "?");

  // Both places emptied: the place record is freed and the link cleared.
  form.ButtonClicked(1);
  form.ButtonClicked(1);
  form.fields[17] = "";
  form.ButtonClicked(1);
  EXPECT_EQ(Stored(other).firstPlaceNames, 0);
}

TEST_F(PersonEditingTest, AShortPlaceFileCutsLongPlacesTo22) {
  form.NRDisplay(other, 0);
  form.ButtonClicked(1);
  form.ButtonClicked(1);
  form.fields[21] = "A place of thirty characters.";
  form.ButtonClicked(1);
  form.NRDisplay(other, 0);
  EXPECT_EQ(form.fields[21], "A place of thirty char");
}

TEST_F(PersonEditingTest, AddedChildrenJoinBothParentsInBirthOrder) {
  AddThroughForm("Carl", "05-05-1955", "1", "2");
  const int16_t ann = AddThroughForm("Ann", "03-03-1950", "1", "2");
  const int16_t dora = AddThroughForm("Dora", "01-01-1960", "1", "2");
  using Names = std::vector<std::string>;
  EXPECT_EQ(Children(father), (Names{"Ann", "Carl", "Dora"}));
  EXPECT_EQ(Children(mother), (Names{"Ann", "Carl", "Dora"}));

  // A changed birth date moves Dora first among her siblings in both chains.
  form.NRDisplay(dora, 0);
  form.ButtonClicked(1);
  form.ButtonClicked(1);
  form.fields[13] = "01-01-1940";
  form.ButtonClicked(1);
  EXPECT_EQ(Children(father), (Names{"Dora", "Ann", "Carl"}));
  EXPECT_EQ(Children(mother), (Names{"Dora", "Ann", "Carl"}));

  // Clearing the father takes Ann out of his chain only.
  form.NRDisplay(ann, 0);
  form.ButtonClicked(1);
  form.ButtonClicked(1);
  form.fields[22] = "0";
  form.ButtonClicked(1);
  EXPECT_EQ(Stored(ann).father, 0);
  EXPECT_EQ(Children(father), (Names{"Dora", "Carl"}));
  EXPECT_EQ(Children(mother), (Names{"Dora", "Ann", "Carl"}));

  // The session's family passes the open checks and reopens with the same data.
  form.Unload();
  OpenFamilyFiles("VLDTQ");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(PersonCount(), 6);
  EXPECT_EQ(Children(mother), (Names{"Dora", "Ann", "Carl"}));
  EXPECT_EQ(Stored(dora).birthYear, 1940);
  CloseFamilyFiles();
  OpenFamilyFiles("WRITE");
  EXPECT_EQ(StatusFlag, kTrue);
  const std::vector<std::string> ids = ShownIds();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "XXXXM073"), 0);  // no header was left marked in use
  CloseFamilyFiles();
}

TEST_F(PersonEditingTest, RefusedSavesWriteNothingAndKeepTheEdit) {
  struct Case {
    const char* what;
    std::string fatherId, motherId, birth, message;
    int16_t toCorrect;
    std::string birthTime = "00:00", deathTime = "00:00";
  };
  const std::vector<Case> cases = {
      {"a father above the record count", "99", "0", "01-01-1930", "UPDTM003", 22},
      {"the person as its own mother", "0", "3", "01-01-1930", "UPDTM003", 24},
      {"the same person as father and mother", "1", "1", "01-01-1930", "UPDTM003", 24},
      {"a month of 13", "1", "2", "13-01-1930", "XXXXM090", 13},
      {"a day of 32", "1", "2", "01-32-1930", "XXXXM090", 13},
      {"the 31st of February", "1", "2", "02-31-1950", "XXXXM090", 13},
      {"the 29th of February in a common year", "1", "2", "02-29-1950", "XXXXM090", 13},
      {"a birth time of 29:99", "1", "2", "01-01-1930", "XXXXM090", 15, "29:99"},
      {"a death time of 24:00", "1", "2", "01-01-1930", "XXXXM090", 20, "00:00", "24:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form.NRDisplay(other, 0);
    const std::string names = Bytes(1), misc = Bytes(3);
    form.ButtonClicked(1);
    form.ButtonClicked(1);
    form.fields[10] = "Changed";
    form.fields[13] = c.birth;
    form.fields[15] = c.birthTime;
    form.fields[20] = c.deathTime;
    form.fields[22] = c.fatherId;
    form.fields[24] = c.motherId;
    user.AnswerKey(kKeyEnter);
    form.ButtonClicked(1);
    EXPECT_EQ(StatusFlag, kFalse);
    EXPECT_EQ(ShownIds().back(), c.message);
    // Still being changed, with every typed value and the focus in the field to correct.
    EXPECT_EQ(form.mode, 3);
    EXPECT_EQ(form.buttons[1].caption, "Save");
    EXPECT_TRUE(form.nrFrameEnabled);
    EXPECT_FALSE(form.bridFrameEnabled);
    EXPECT_EQ(form.fields[10], "Changed");
    EXPECT_EQ(form.fields[22], c.fatherId);
    EXPECT_EQ(form.fields[24], c.motherId);
    EXPECT_EQ(form.focus, FocusTarget::Field);
    EXPECT_EQ(form.focusedField, c.toCorrect);
    form.Activated();  // the form comes back to the front as the message closes
    EXPECT_EQ(form.mode, 3);
    EXPECT_EQ(form.focus, FocusTarget::Stay);
    EXPECT_EQ(form.focusedField, c.toCorrect);
    EXPECT_EQ(form.fields[10], "Changed");
    EXPECT_EQ(Bytes(1), names);
    EXPECT_EQ(Bytes(3), misc);
    form.ButtonClicked(2);  // Cancel
    EXPECT_EQ(form.mode, 1);
    EXPECT_EQ(form.fields[10], "Brown");
  }
}

TEST_F(PersonEditingTest, ARefusedSaveCorrectedIsSavedWithEveryTypedValue) {
  struct Case {
    const char* what;
    int field;
    std::string wrong, right;
  };
  const std::vector<Case> cases = {
      {"a birth time", 15, "29:99", "12:30"},
      {"a father number", 22, "99", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form.NRDisplay(other, 0);
    form.ButtonClicked(1);  // Update
    form.ButtonClicked(1);  // Change
    form.fields[12] = "Given " + c.right;
    form.fields[c.field] = c.wrong;
    user.AnswerKey(kKeyEnter);
    form.ButtonClicked(1);  // Save, refused
    ASSERT_EQ(form.mode, 3);
    form.fields[c.field] = c.right;
    form.ButtonClicked(1);  // Save again
    EXPECT_EQ(StatusFlag, kTrue);
    EXPECT_EQ(form.mode, 1);
    EXPECT_EQ(form.fields[c.field], c.right);
    const PersonRecord p = Stored(other);
    EXPECT_EQ(RTrim(p.givenNames), "Given " + c.right);
    if (c.field == 15) { EXPECT_EQ(p.birthTime, 1230); }
    if (c.field == 22) { EXPECT_EQ(p.father, father); }
  }
}

TEST_F(PersonEditingTest, CancelGivesUpTheAddedRecord) {
  form.NRDisplay(mother, 0);
  form.MenuClicked(1);  // Add Name
  EXPECT_EQ(PersonCount(), 4);
  EXPECT_EQ(form.fields[1], " 4");
  form.ButtonClicked(2);  // Cancel
  EXPECT_EQ(PersonCount(), 3);
  EXPECT_EQ(form.currentPerson, mother);
  EXPECT_EQ(form.fields[10], "Jones");
  form.Unload();
  OpenFamilyFiles("READ");
  EXPECT_EQ(PersonCount(), 3);  // the lowered count reached the header
  CloseFamilyFiles();
  user.AnswerKey(kKeyEnter);
  ASSERT_TRUE(form.Load());

  // With no person shown before, the form shrinks to its top part.
  form.MenuClicked(1);
  form.ButtonClicked(2);
  EXPECT_EQ(form.currentPerson, 0);
  EXPECT_EQ(form.formHeight, kFormHeightEmpty);
}

TEST_F(PersonEditingTest, AnAddLeftBehindStaysAValidBlankRecord) {
  form.NRDisplay(other, 0);
  form.MenuClicked(1);
  form.fields[22] = "4";  // its own number: refused
  user.AnswerKey(kKeyEnter);
  form.ButtonClicked(1);
  EXPECT_EQ(ShownIds().back(), "UPDTM003");
  form.MenuClicked(1);  // and another Add, then the form closes
  form.Unload();
  OpenFamilyFiles("VLDTQ");
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(PersonCount(), 5);
  for (int16_t n : {int16_t{4}, int16_t{5}}) {
    ReadPerson(n);
    EXPECT_EQ(StatusFlag, kTrue);
    EXPECT_EQ(Person.ownNumber, n);
    EXPECT_EQ(Person.father, 0);
    EXPECT_EQ(RTrim(Person.surname), "");
  }
  CloseFamilyFiles();
}

TEST_F(PersonEditingTest, TheCloseBoxGivesUpAnAddAndAsksAboutTypedChanges) {
  struct Case {
    const char* what;
    bool add;             // Add Name, else Change of the person shown
    std::string surname;  // typed; empty for nothing typed
    int answer;           // the key answering the question; 0 for no question
    bool closes;
    int added;            // persons more than before, after the close request
    std::string stored;   // surname of the person changed or added, when it is stored
  };
  const std::vector<Case> cases = {
      {"an Add with nothing typed", true, "", 0, true, 0, ""},
      {"an Add typed, given up", true, "Green", 'N', true, 0, ""},
      {"an Add typed, kept open", true, "Green", kKeyEsc, false, 1, ""},
      {"an Add typed, Enter keeps it open", true, "Green", kKeyEnter, false, 1, ""},
      {"an Add typed, saved", true, "Green", 'Y', true, 1, "Green"},
      {"a change typed, given up", false, "Grey", 'N', true, 0, "Brown"},
      {"a change typed, saved", false, "Grey", 'Y', true, 0, "Grey"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form.NRDisplay(other, 0);
    const int32_t before = PersonCount();
    if (c.add) {
      form.MenuClicked(1);
    } else {
      form.ButtonClicked(1);
      form.ButtonClicked(1);
    }
    const int16_t person = form.currentPerson;
    if (!c.surname.empty()) form.fields[10] = c.surname;
    const size_t shown = ShownIds().size();
    if (c.answer != 0) user.AnswerKey(c.answer);
    EXPECT_EQ(form.QueryUnload(), c.closes);
    EXPECT_EQ(ShownIds().size(), shown + (c.answer != 0 ? 1 : 0));
    if (c.answer != 0) { EXPECT_EQ(ShownIds().back(), "UPDTM006"); }
    EXPECT_EQ(PersonCount(), before + c.added);
    EXPECT_EQ(form.mode, c.closes ? 1 : 3);
    if (!c.stored.empty()) { EXPECT_EQ(RTrim(Stored(person).surname), c.stored); }
    if (!c.closes) {
      EXPECT_EQ(form.fields[10], c.surname);
      form.ButtonClicked(2);  // Cancel
    }
  }
  // A refused save keeps the form open in its edit, with the field to correct.
  form.NRDisplay(other, 0);
  form.ButtonClicked(1);
  form.ButtonClicked(1);
  form.fields[15] = "29:99";
  user.AnswerKey('Y');
  user.AnswerKey(kKeyEnter);  // the refusal
  EXPECT_FALSE(form.QueryUnload());
  EXPECT_EQ(form.mode, 3);
  EXPECT_EQ(form.focusedField, 15);
  // Outside an edit nothing is asked.
  form.ButtonClicked(2);
  const size_t shown = ShownIds().size();
  EXPECT_TRUE(form.QueryUnload());
  EXPECT_EQ(ShownIds().size(), shown);
}

TEST_F(PersonEditingTest, RestoreUndoesTypingThenBringsBackTheShownValue) {
  form.NRDisplay(other, 0);
  form.ButtonClicked(1);
  form.ButtonClicked(1);
  form.fields[10] = "First";
  form.FieldFocused(10);
  form.fields[10] = "Second";
  form.ButtonClicked(3);  // Restore
  EXPECT_EQ(form.fields[10], "First");
  EXPECT_EQ(form.focus, FocusTarget::Field);
  form.FieldFocused(10);
  form.ButtonClicked(3);
  EXPECT_EQ(form.fields[10], "Brown");
  form.FieldFocused(10);  // the focus went back to the field
  form.ButtonClicked(3);
  EXPECT_EQ(form.fields[10], "Brown");
  EXPECT_EQ(StatusFlag, kFalse);  // already the shown value

  // After an Add, no field brings back the person shown before.
  form.ButtonClicked(2);  // Cancel
  form.MenuClicked(1);
  for (int field : {10, 12, 13, 22}) {
    form.fields[field] = "9";
    form.FieldFocused(field);
    form.ButtonClicked(3);
    EXPECT_EQ(form.fields[field], form.fieldCopies[field]) << field;
    EXPECT_NE(form.fields[field], "Brown");
  }
  EXPECT_EQ(form.fields[10], "");
  EXPECT_EQ(form.fields[13], "00-00-0000");
}

TEST_F(PersonEditingTest, RestoreActsOnTheFieldChangeFocusedForThisPerson) {
  // The father's Father ID got the focus while he was being changed; then another person is
  // changed without touching a field.
  form.NRDisplay(father, 0);
  form.ButtonClicked(1);
  form.ButtonClicked(1);
  form.FieldFocused(22);
  form.ButtonClicked(2);  // Cancel
  EXPECT_EQ(form.focusedField, 0);
  form.NRDisplay(other, 0);
  form.ButtonClicked(1);
  form.ButtonClicked(1);  // Change: the focus goes to Given Name
  EXPECT_EQ(form.focus, FocusTarget::GivenName);
  EXPECT_EQ(form.focusedField, 12);
  form.fields[22] = "1";
  form.ButtonClicked(3);  // Restore, nothing typed in Given Name
  EXPECT_EQ(form.fields[22], "1");
  EXPECT_EQ(form.fields[12], "");
  form.fields[12] = "Typed";
  form.ButtonClicked(3);  // Restore undoes the typing in Given Name
  EXPECT_EQ(form.fields[12], "");
  EXPECT_EQ(form.fields[22], "1");
}

TEST_F(PersonEditingTest, AddShowsTheNewNumberAndTheNamesCount) {
  FileOpenOk = kTrue;
  MainView.counts[0] = "3";
  form.NRDisplay(mother, 0);
  form.MenuClicked(1);  // Add Name
  EXPECT_EQ(form.newRID, "4");
  EXPECT_EQ(MainView.counts[0], "4");
  form.ButtonClicked(2);  // Cancel gives it up again
  EXPECT_EQ(form.newRID, IntText(mother));
  EXPECT_EQ(MainView.counts[0], "3");
  form.ButtonClicked(1);
  form.ButtonClicked(2);  // Update, Add
  EXPECT_EQ(form.newRID, "4");
  EXPECT_EQ(MainView.counts[0], "4");
}

// A write that fails at any point of a save: the user is told, and the family still opens with
// every person saved before and whole child chains.
TEST_F(PersonEditingTest, AWriteFailureAnywhereInASaveLosesNoSavedRecord) {
  const int16_t ann = AddThroughForm("Ann", "02-02-1950", "1", "2");
  form.Unload();
  bool failed = true;
  for (int nth = 1; failed && nth < 60; ++nth) {
    SCOPED_TRACE(nth);
    {
      ScriptedUser told;
      for (int i = 0; i < 8; ++i) told.AnswerKey(kKeyEnter);
      ASSERT_TRUE(form.Load());
      form.MenuClicked(1);
      form.fields[10] = "Smith";
      form.fields[12] = "Eve";
      form.fields[13] = "03-03-1955";
      form.fields[17] = "Oldtown";
      form.fields[22] = "1";
      form.fields[24] = "2";
      FailNthWrite(nth);
      form.ButtonClicked(1);
      failed = !WriteFailurePending();
      FailNthWrite(0);
      const std::vector<std::string> ids = told.MessageIds();
      EXPECT_EQ(std::find(ids.begin(), ids.end(), "XXXXM030") != ids.end(), failed);
      form.Unload();
      OpenFamilyFiles("READ");
    }
    InstallUser(&user);
    ASSERT_EQ(StatusFlag, kTrue);
    EXPECT_EQ(RTrim(Stored(father).surname), "Smith");
    EXPECT_EQ(RTrim(Stored(mother).surname), "Jones");
    EXPECT_EQ(RTrim(Stored(other).surname), "Brown");
    EXPECT_EQ(RTrim(Stored(ann).givenNames), "Ann");
    EXPECT_EQ(Stored(ann).father, father);
    for (int16_t parent : {father, mother}) {
      std::vector<std::string> children = Children(parent);
      EXPECT_NE(std::find(children.begin(), children.end(), "Ann"), children.end()) << parent;
      EXPECT_LT(children.size(), 50u) << "the child chain loops";
    }
    CloseFamilyFiles();
  }
  EXPECT_FALSE(failed) << "the save was not tried to its end";
}

// Every save the form completed is in the files, even when the program is killed after it.
TEST_F(PersonEditingTest, SavesSurviveTheProgramBeingKilled) {
  form.Unload();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    user.AnswerKey(kKeyEnter);
    form.Load();
    AddThroughForm("Ann", "02-02-1950", "1", "2");
    AddThroughForm("Bea", "03-03-1952", "1", "2");
    form.NRDisplay(other, 0);
    form.ButtonClicked(1);  // Update
    form.ButtonClicked(1);  // Change
    form.fields[12] = "Carl";
    form.ButtonClicked(1);  // Save
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  user.AnswerKey(kKeyEnter);  // not closed properly
  OpenFamilyFiles("READ");
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(PersonCount(), 5);
  EXPECT_EQ(Children(father), (std::vector<std::string>{"Ann", "Bea"}));
  EXPECT_EQ(Children(mother), (std::vector<std::string>{"Ann", "Bea"}));
  EXPECT_EQ(RTrim(Stored(other).givenNames), "Carl");
}

TEST_F(PersonEditingTest, AFailedWriteStopsTheSave) {
  // The first write of the save is the father's child chain: the person is not written.
  form.MenuClicked(1);
  const int16_t n = form.currentPerson;
  form.fields[12] = "Eve";
  form.fields[22] = "1";
  FailNthWrite(1);
  user.AnswerKey(kKeyEnter);  // the write error
  user.AnswerKey(kKeyEnter);  // the save stopped
  form.ButtonClicked(1);
  FailNthWrite(0);
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(ShownIds().back(), "UPDTM004");
  EXPECT_EQ(RTrim(Stored(n).givenNames), "");
  EXPECT_EQ(Stored(father).firstChild, 0);
  EXPECT_EQ(form.mode, 3);
  form.ButtonClicked(2);  // Cancel

  // A place that cannot be stored: the rest is saved and the place link names no freed record.
  form.NRDisplay(other, 0);
  form.ButtonClicked(1);
  form.ButtonClicked(1);
  form.fields[12] = "Bob";
  form.fields[17] = "Oldtown";
  FailNthWrite(1);
  user.AnswerKey(kKeyEnter);  // the write error
  user.AnswerKey(kKeyEnter);  // the save stopped
  form.ButtonClicked(1);
  FailNthWrite(0);
  EXPECT_EQ(StatusFlag, kFalse);
  const std::vector<std::string> ids = ShownIds();
  EXPECT_NE(std::find(ids.begin(), ids.end(), "UPDTM005"), ids.end());
  PersonRecord p = Stored(other);
  EXPECT_EQ(RTrim(p.givenNames), "Bob");
  EXPECT_EQ(p.firstPlaceNames, 0);
}

TEST_F(PersonEditingTest, ButtonsOfWindowsNotBuiltSayTheyAreMissing) {
  ReadPerson(other);
  Person.father = father;
  WritePerson();
  form.NRDisplay(other, 0);
  struct Case {
    int16_t mode;
    int button;
  };
  const std::vector<Case> cases = {{1, 2}, {1, 4}, {5, 1}, {5, 2}, {5, 3}, {6, 1}, {6, 2}, {6, 3}, {6, 4}};
  for (const Case& c : cases) {
    form.CmdSetup(c.mode);
    const size_t before = ShownIds().size();
    user.AnswerKey(kKeyEnter);
    form.ButtonClicked(c.button);
    ASSERT_EQ(ShownIds().size(), before + 1) << form.buttons[c.button].caption;
    EXPECT_EQ(ShownIds().back(), "XXXXM099");
    EXPECT_EQ(form.mode, c.mode);
  }
  for (int menu : {2, 3, 4}) {
    const size_t before = ShownIds().size();
    user.AnswerKey(kKeyEnter);
    form.MenuClicked(menu);
    EXPECT_EQ(ShownIds().size(), before + 1);
    EXPECT_TRUE(form.menuFrameEnabled);
  }
}

TEST_F(PersonEditingTest, ClosingStopsAtNotesThatStayOpen) {
  std::vector<std::string> unloaded;
  bool notesRefuse = true;
  for (const char* name : {"frmKDRVNote", "frmKDRVEvnt", "frmKDRVChld"}) {
    RegisterUnloader(name, [&, name] {
      unloaded.push_back(name);
      StatusFlag = (std::string(name) == "frmKDRVNote" && notesRefuse) ? kFalse : kTrue;
    });
  }
  SetFormLoaded(2, 128, true);
  SetFormLoaded(3, 8, true);
  SetFormLoaded(3, 2, true);
  PersonEditing::UnloadKDRVForms();
  EXPECT_NE(StatusFlag, kTrue);
  EXPECT_EQ(unloaded, std::vector<std::string>{"frmKDRVNote"});
  notesRefuse = false;
  unloaded.clear();
  PersonEditing::UnloadKDRVForms();
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(unloaded, (std::vector<std::string>{"frmKDRVNote", "frmKDRVEvnt", "frmKDRVChld"}));
}

TEST_F(PersonEditingTest, AFormThatCannotOpenTheFilesDoesNotStayLoaded) {
  form.Unload();
  FamilyPath = dir.path().string() + "/missing/";
  UpdateBusy = kTrue;
  user.AnswerKey(kKeyEnter);
  user.AnswerKey(kKeyEsc);  // no new family file
  user.AnswerKey(kKeyEnter);
  EXPECT_FALSE(form.Load());
  EXPECT_EQ(UpdateBusy, 0);
  EXPECT_FALSE(FormIsLoaded(2, 0x20));
  EXPECT_EQ(ShownIds().back(), "UPDTM001");
  EXPECT_EQ(RunState.familyFilesOpen, 0);
}

}  // namespace
}  // namespace zodada::testing
