// The other records and address forms' logic on a small family built in the test: the chains
// ordered by Date1 and From, latest first, adding, changing and deleting with their questions,
// navigation, "Restore", the short phone and the two layouts, addresses kept for a person, a
// family record and an other record, dates read in the configured format, and a sweep of failed
// writes over saving and deleting. After each case the family file is checked and reopened.
#include "entry/other_records.h"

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
#include "entry/address_editing.h"
#include "entry/note_editing.h"
#include "entry/person_editing.h"
#include "core/window_registry.h"
#include "support/family_check.h"
#include "support/family_fixture.h"

namespace zodada::testing {
namespace {

// Fixture for the record and address form tests. Build makes persons P and Q and their family
// record F. The chain helpers follow the pointers stored in the file and not the form's own list,
// so a test can compare what is shown with what is saved. They read into shared buffers such as
// Person, MiscHeader and AddressIndex, so a test must read a record again before it looks at its
// fields after a helper has run.
class OtherRecordsTest : public FamilyFileTest {
 public:
  void SetUp() override {
    FamilyFileTest::SetUp();
    // The dates typed in these tests are month first under this format: "12-25-1900" is saved as
    // year 1900 and month and day 1225.
    Config.dateFormat = "0";
    InitDateFormats(0, 0);
  }
  // Each person is read, changed and written before the next one is read, because both go through
  // the one shared Person buffer. Both spouses must point to F.
  void Build(bool longAddresses = false) {
    CreateFamily(longAddresses, false);
    OpenForWriting();
    P = AddPerson("Smith", 1900, 101);
    Q = AddPerson("Jones", 1902, 202);
    F = AddFamilyRecord(P, Q, 1925, 101);
    ReadPerson(P);
    Person.firstMarriage = F;
    WritePerson();
    ReadPerson(Q);
    Person.firstMarriage = F;
    WritePerson();
  }
  // The files are closed before they are removed. This lets one test call Build several times,
  // each time with a new family.
  void RemoveFamily() {
    CloseFamilyFiles();
    for (int slot = 1; slot <= 3; ++slot) std::filesystem::remove(Path(slot));
  }

  // Reads P from the file on each call, so the result is the saved pointer and not a value left in
  // memory. Kinds 7, 8 and 9 are chosen by number and anything else gives the medical pointer, so
  // pass only 7 to 10.
  int16_t Pointer(int16_t kind) {
    ReadPerson(P);
    return kind == 7 ? Person.firstEducation : kind == 8 ? Person.firstWork : kind == 9 ? Person.firstMilitary : Person.firstMedical;
  }
  std::vector<int16_t> MiscChain(int16_t kind) {
    std::vector<int16_t> out;
    // The guard ends the walk after 50 records, so a chain that loops gives a failed comparison
    // and not a test that hangs.
    for (int16_t r = Pointer(kind), guard = 0; r != 0 && guard < 50; ++guard) {
      out.push_back(r);
      ReadMiscRecord(r);
      r = MiscHeader.next;
    }
    return out;
  }
  // A person's address pointer is in the person record. Family records and other records are both
  // read with ReadMiscRecord, and the kind decides through which layout the pointer is taken. A
  // wrong kind would read it from the wrong layout.
  int16_t AddressPointer(int16_t kind, int16_t owner) {
    if (kind == kOwnerPerson) {
      ReadPerson(owner);
      return Person.firstAddress;
    }
    ReadMiscRecord(owner);
    return kind == kOwnerMarriage ? Marriage.firstAddress : MiscHeader.firstAddress;
  }
  std::vector<int16_t> AddressChain(int16_t kind, int16_t owner) {
    std::vector<int16_t> out;
    for (int16_t a = AddressPointer(kind, owner), guard = 0; a != 0 && guard < 50; ++guard) {
      out.push_back(a);
      ReadAddress(a);
      a = AddressIndex.next;
    }
    return out;
  }
  // Records in use, which is the total less the free ones. A deleted record counts as free, so
  // deleting one record lowers this by 1 even if the file keeps its length. The free count is kept
  // in stored form and has to be converted before the subtraction.
  int32_t UsedMisc() { return MiscCount() - FromStoredRecord(MiscFileHeader.freeCount); }
  int32_t UsedAddresses() { return AddressCount() - FromStoredRecord(AddressFileHeader.freeCount); }

  void ExpectSound(const std::string& what, bool leftovers = false) {
    // A form may have closed the files, so they are opened if needed. They are open for writing
    // again when this returns, and a caller that wants them closed must close them itself.
    if (!RunState.familyFilesOpen) OpenForWriting();
    std::vector<std::string> problems;
    for (const std::string& p : FamilyProblems())
      if (!leftovers || p.find("reached from nothing") == std::string::npos) problems.push_back(p);
    EXPECT_EQ(problems, std::vector<std::string>{}) << what;
    // Closing and opening again makes the next check work from what reached the files, so a change
    // held only in memory would show.
    CloseFamilyFiles();
    OpenForWriting();
    EXPECT_EQ(FamilyProblems(), problems) << what;
  }

  // Adds a record of `kind` through the form with Date1 `date1` and its first detail `detail`.
  void AddMisc(OtherRecordsEditing& form, const std::string& date1, const std::string& detail) {
    // What a button does depends on the mode. With a record shown (mode 1), button 0 is Update,
    // and after it 0 is Change, 1 is Add and 2 is Delete. In edit mode (3), 0 is Save, 1 is Cancel
    // and 2 is Restore. An owner without records starts in mode 3, so the two clicks are skipped
    // then.
    if (form.mode == 1) {
      form.ButtonClicked(0);  // Update
      form.ButtonClicked(1);  // Add
    }
    // A failed ASSERT leaves only this helper, and the calling test goes on with its next line.
    ASSERT_EQ(form.mode, 3);
    form.dates[0] = date1;
    // The kinds share one array of values, each with its own places in it: the occupation title is
    // values[5] and the first military detail is values[6]. The layout gives the right index.
    form.values[static_cast<size_t>(MiscLayoutOf(form.kind).fields[0].index)] = detail;
    form.ButtonClicked(0);  // Save
    ASSERT_EQ(form.mode, 1) << date1;
  }
  void AddAddress(AddressEditing& form, const std::string& from, const std::string& line1,
                  const std::string& phone = "") {
    if (form.mode == 1) {
      form.ButtonClicked(0);
      form.ButtonClicked(1);
    }
    ASSERT_EQ(form.mode, 3);
    // In fields, 0 is the From date, 1 a second date, 2 the phone and 3 the first address line. An
    // empty `phone` leaves the text that the form already shows.
    form.fields[0] = from;
    form.fields[3] = line1;
    if (!phone.empty()) form.fields[2] = phone;
    form.ButtonClicked(0);
    ASSERT_EQ(form.mode, 1) << from;
  }
  std::vector<std::string> Details(OtherRecordsEditing& form) {
    std::vector<std::string> out;
    const int index = MiscLayoutOf(form.kind).fields[0].index;
    // The form's chain counts from 1 and its element 0 is not a record. This is why comparisons
    // with the stored chain start at begin() + 1.
    for (int p = 1; p <= form.count; ++p) {
      ReadMiscRecord(form.chain[static_cast<size_t>(p)]);
      // Fills the form's value from the record just read. Afterwards the form holds the detail of
      // the last record in the chain, although `current` has not moved.
      form.ShowMiscFld(index);
      out.push_back(RTrim(form.values[static_cast<size_t>(index)]));
    }
    return out;
  }

  int16_t P = 0, Q = 0, F = 0;
};

TEST_F(OtherRecordsTest, EachKindHasItsLayout) {
  struct Case {
    int16_t kind;
    const char* caption;
    std::vector<int> widths;
  };
  for (const Case& c : {Case{7, "KDRVEDUC - Education Record", {8, 4, 9, 9}}, Case{8, "KDRVOCCU - Occupation Record", {30}},
                        Case{9, "KDRVMILI - Military Record", {22, 8}}, Case{10, "KDRVMEDI - Medical Record", {22, 8}}}) {
    const MiscKindLayout& l = MiscLayoutOf(c.kind);
    EXPECT_STREQ(l.caption, c.caption);
    std::vector<int> widths;
    // Comparing the whole list checks the number and order of the detail fields as well as their
    // widths.
    for (const MiscDetailField& f : l.fields) widths.push_back(f.width);
    EXPECT_EQ(widths, c.widths) << c.kind;
  }
}

TEST_F(OtherRecordsTest, RecordsOfEveryKindKeepTheirChainLatestFirst) {
  Build();
  for (int16_t kind = 7; kind <= 10; ++kind) {
    OtherRecordsEditing form;
    ASSERT_TRUE(form.ViewMiscRec(0, P, kind));
    EXPECT_EQ(form.mode, 3);  // no records: empty, in edit mode
    EXPECT_EQ(form.dates[0], "00-00-0000");
    AddMisc(form, "01-01-1920", "first");
    // The first record of a kind has to become the person's pointer, since nothing else leads to
    // it.
    EXPECT_EQ(Pointer(kind), form.current);
    EXPECT_EQ(form.navTexts, (std::array<std::string, 2>{"1", "1"}));
    AddMisc(form, "01-01-1930", "later");
    AddMisc(form, "01-01-1910", "earlier");
    AddMisc(form, "01-01-1920", "samedate");  // before the one of the same Date1
    EXPECT_EQ(Details(form), (std::vector<std::string>{"later", "samedate", "first", "earlier"})) << kind;
    EXPECT_EQ(MiscChain(kind), std::vector<int16_t>(form.chain.begin() + 1, form.chain.end()));
    // Numbers count from the end of the chain: "earlier" is 1, "first" 2, "samedate" 3 and "later"
    // 4.
    EXPECT_EQ(form.navTexts[0], "3");  // "same date" is shown as 3 of 4
    // Details and MiscChain have left other records in the buffer, so the current one is read
    // again before its owner and type are checked.
    ReadMiscRecord(form.current);
    EXPECT_EQ(MiscRecordHeader.type, kind);
    EXPECT_EQ(MiscHeader.owner, P);
    EXPECT_EQ(MiscHeader.ownerKind, kOwnerPerson);
  }
  ExpectSound("every kind");
}

TEST_F(OtherRecordsTest, ChangesNavigationCancelAndRestore) {
  Build();
  OtherRecordsEditing form;
  ASSERT_TRUE(form.ViewMiscRec(0, P, 9));
  AddMisc(form, "01-01-1940", "Navy");
  AddMisc(form, "01-01-1930", "Army");
  // Navigation: ">>" the head, shown as m of m; "<<" the last, shown as 1.
  form.Navigate(3);
  EXPECT_EQ(form.navTexts[0], "2");
  EXPECT_TRUE(form.navPrevEnabled);
  EXPECT_FALSE(form.navNextEnabled);
  // One step goes towards the older record, so the number falls from 2 to 1.
  form.Navigate(1);
  EXPECT_EQ(form.navTexts[0], "1");
  EXPECT_EQ(RTrim(form.values[6]), "Army");
  // Changing only Date2 or a detail does not reorder; changing Date1 does.
  const std::vector<int16_t> order = MiscChain(9);
  form.ButtonClicked(0);
  form.ButtonClicked(0);  // Change
  form.dates[1] = "05-05-1950";
  form.values[7] = "Retired";
  form.ButtonClicked(0);
  EXPECT_EQ(MiscChain(9), order);
  EXPECT_EQ(RTrim(form.values[7]), "Retired");
  form.ButtonClicked(0);
  form.ButtonClicked(0);
  // The record shown is order[1], "Army" of 1930. With 1950 it is later than "Navy" of 1940, so it
  // becomes the head and its number goes from 1 to 2.
  form.dates[0] = "01-01-1950";
  form.ButtonClicked(0);
  EXPECT_EQ(MiscChain(9), (std::vector<int16_t>{order[1], order[0]}));
  EXPECT_EQ(form.navTexts[0], "2");
  // Add, then Cancel: back to the shown record; a later Change and Save changes it.
  const int32_t used = UsedMisc();
  form.ButtonClicked(0);
  form.ButtonClicked(1);
  form.ButtonClicked(1);  // Cancel
  EXPECT_EQ(form.mode, 1);
  form.ButtonClicked(0);
  form.ButtonClicked(0);
  form.values[6] = "Marines";
  form.ButtonClicked(0);
  // If the cancelled Add were still in force, this Save would add a record and the count would be
  // one higher.
  EXPECT_EQ(UsedMisc(), used);
  EXPECT_EQ(RTrim(form.values[6]), "Marines");
  // Restore: first the text at the focus, then the stored value.
  form.ButtonClicked(0);
  form.ButtonClicked(0);
  // Focusing the field remembers its text, here "Marines". Restore can then undo "Typed" without
  // reading the record.
  form.FieldFocused(6);
  form.values[6] = "Typed";
  form.ButtonClicked(2);
  EXPECT_EQ(form.values[6], "Marines");
  form.values[6] = "Marines";
  // The text now equals the one remembered at the focus, so Restore has no typing to undo and
  // takes the stored value, which is also "Marines".
  form.FieldFocused(6);
  form.ButtonClicked(2);
  EXPECT_EQ(RTrim(form.values[6]), "Marines");
  form.ButtonClicked(1);  // Cancel
  ExpectSound("changes");
}

TEST_F(OtherRecordsTest, DatesAreCheckedAndReadInTheConfiguredFormat) {
  Build();
  OtherRecordsEditing form;
  ASSERT_TRUE(form.ViewMiscRec(0, P, 8));
  const int32_t used = UsedMisc();
  // Month 13 does not exist, and February has no day 30. The key is queued before the click
  // because the message is answered while Save is still running.
  for (const char* bad : {"13-01-1900", "02-30-1900"}) {
    form.dates[0] = bad;
    user.AnswerKey(kKeyEnter);
    form.ButtonClicked(0);
    EXPECT_EQ(ShownIds().back(), "XXXXM090") << bad;
    EXPECT_EQ(form.mode, 3);
  }
  form.dates[0] = "01-01-1900";
  form.dates[1] = "00-00-0000";
  form.dates[0] = "12-25-1900";
  form.values[5] = "Baker";
  // Save has to set the format from Config again. If it used the code left here, the date typed
  // below the month-first format could be read wrongly.
  DateFormatCode = 5;  // left by the date calculator
  form.ButtonClicked(0);
  EXPECT_EQ(UsedMisc(), used + 1);
  ReadMiscRecord(form.current);
  EXPECT_EQ(MiscHeader.date1Year, 1900);
  EXPECT_EQ(MiscHeader.date1MonthDay, 1225);
  EXPECT_EQ(OccupationTitle.title, FixedText("Baker", 30));
  ExpectSound("dates");
}

TEST_F(OtherRecordsTest, DeletingARecordWithAddressesAndNotes) {
  Build();
  OtherRecordsEditing form;
  ASSERT_TRUE(form.ViewMiscRec(0, P, 10));
  AddMisc(form, "01-01-1930", "Flu");
  AddMisc(form, "01-01-1940", "Measles");
  const int16_t r = form.current;  // the head
  {
    AddressEditing addresses;
    ASSERT_TRUE(addresses.ViewADDRESS(0, kOwnerOther, r));
    AddAddress(addresses, "01-01-1940", "Hospital");
    NoteEditing notes;
    // The address gets a note of its own and the record gets another. Deleting the record then has
    // to free three records in the misc file and one address.
    ASSERT_TRUE(notes.ViewCOMMENTS(0, kOwnerAddress, addresses.current));
    notes.text = "address note";
    ASSERT_TRUE(notes.SaveNOTES());
    OpenForWriting();
    ASSERT_TRUE(notes.ViewCOMMENTS(0, 10, r));
    notes.text = "record note";
    ASSERT_TRUE(notes.SaveNOTES());
    OpenForWriting();
  }
  const int32_t misc = UsedMisc(), addresses = UsedAddresses();
  // Any answer but yes to one of the three questions changes nothing.
  for (std::vector<std::string> answers : {std::vector<std::string>{"N"}, {"Y", "N"}, {"Y", "Y", "N"}}) {
    // The record is shown again for each round. The answers stop at the first, second and third
    // question in turn, and pending() of 0 shows that the form got as far as the refusal.
    ASSERT_TRUE(form.ViewMiscRec(Pointer(10), P, 10));
    for (const std::string& a : answers) user.AnswerText(a);
    form.ButtonClicked(0);
    form.ButtonClicked(2);  // Delete
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(UsedMisc(), misc);
    EXPECT_EQ(form.mode, 1);
  }
  ASSERT_TRUE(form.ViewMiscRec(Pointer(10), P, 10));
  // Remembers how many messages there were, so that only the ones from this delete are compared.
  const size_t shown = user.shown().size();
  for (int i = 0; i < 3; ++i) user.AnswerText("Y");
  form.ButtonClicked(0);
  form.ButtonClicked(2);
  std::vector<std::string> asked;
  for (size_t k = shown; k < user.shown().size(); ++k) asked.push_back(user.shown()[k].id);
  EXPECT_EQ(asked, (std::vector<std::string>{"UPDTM007", "UPDTM008", "UPDTM009"}));
  EXPECT_EQ(UsedMisc(), misc - 3);  // the record and two notes
  EXPECT_EQ(UsedAddresses(), addresses - 1);
  EXPECT_EQ(MiscChain(10).size(), 1u);
  EXPECT_EQ(Pointer(10), form.current);  // the pointer moved to the next record
  // The only record: the pointer is 0 and the form is empty in edit mode.
  user.AnswerText("Y");
  // "Flu" has no addresses or notes, so a single yes is enough.
  form.ButtonClicked(0);
  form.ButtonClicked(2);
  EXPECT_EQ(Pointer(10), 0);
  EXPECT_EQ(form.mode, 3);
  EXPECT_EQ(form.dates[0], "00-00-0000");
  form.ButtonClicked(1);  // Cancel with nothing shown: the form closes
  EXPECT_TRUE(form.closeRequested);
  ExpectSound("deletes");
}

TEST_F(OtherRecordsTest, AChainThatLoopsKeepsWhatWasRead) {
  Build();
  OtherRecordsEditing form;
  ASSERT_TRUE(form.ViewMiscRec(0, P, 7));
  AddMisc(form, "01-01-1930", "A");
  AddMisc(form, "01-01-1920", "B");
  const std::vector<int16_t> chain = MiscChain(7);
  ReadMiscRecord(chain[1]);
  // The chain was A, B, end. Now B leads back to A, and a reader that does not notice the repeat
  // would never finish.
  MiscHeader.next = chain[0];
  WriteMiscRecord();
  user.AnswerKey(kKeyEnter);
  ASSERT_TRUE(form.ViewMiscRec(chain[0], P, 7));
  EXPECT_EQ(ShownIds().back(), "XXXXM058");
  // Each record is listed once although the chain never ends. The loop stays in the file, so this
  // test does not end with ExpectSound.
  EXPECT_EQ(form.count, 2);
}

TEST_F(OtherRecordsTest, AddressesForEachOwnerKindAndLayout) {
  struct Case {
    const char* what;
    bool longLayout;
    int16_t ownerKind;
  };
  for (const Case& c : {Case{"a person, short", false, kOwnerPerson}, Case{"a family record, short", false, kOwnerMarriage},
                        Case{"an other record, long", true, kOwnerOther}, Case{"a person, long", true, kOwnerPerson}}) {
    // The address layout is set when the family is created, so every case needs new files.
    Build(c.longLayout);
    int16_t owner = P;
    if (c.ownerKind == kOwnerMarriage) owner = F;
    if (c.ownerKind == kOwnerOther) {
      OtherRecordsEditing other;
      ASSERT_TRUE(other.ViewMiscRec(0, P, 8));
      AddMisc(other, "01-01-1930", "Clerk");
      owner = other.current;
    }
    AddressEditing form;
    ASSERT_TRUE(form.ViewADDRESS(0, c.ownerKind, owner));
    EXPECT_EQ(form.mode, 3) << c.what;
    EXPECT_EQ(form.countryVisible, c.longLayout) << c.what;
    EXPECT_EQ(form.fields[2], "(000) 000-0000");
    EXPECT_EQ(form.Limit(5), c.longLayout ? 20 : 15);
    EXPECT_EQ(form.EntryKind(2), c.longLayout ? 1 : 6);
    // The long layout keeps the phone as text, so "+44 20 1234" is accepted. The short one splits
    // "(123) 456-7890" into the numbers 123, 456 and 7890.
    AddAddress(form, "01-01-1930", "1 High St", c.longLayout ? "+44 20 1234" : "(123) 456-7890");
    EXPECT_EQ(form.navTexts, (std::array<std::string, 2>{"1", "1"})) << c.what;
    EXPECT_EQ(AddressPointer(c.ownerKind, owner), form.current) << c.what;
    EXPECT_EQ(RTrim(form.fields[2]), c.longLayout ? "+44 20 1234" : "(123) 456-7890") << c.what;
    ReadAddress(form.current);
    EXPECT_EQ(AddressIndex.ownerKind, c.ownerKind);
    EXPECT_EQ(AddressIndex.owner, owner);
    if (!c.longLayout) {
      EXPECT_EQ(AddressShort.areaCode, 123);
      EXPECT_EQ(AddressShort.exchange, 456);
      EXPECT_EQ(AddressShort.number, 7890);
    } else {
      EXPECT_EQ(AddressLong.telephone, FixedText("+44 20 1234", 14));
    }
    AddAddress(form, "01-01-1940", "2 Low St");
    AddAddress(form, "01-01-1930", "3 Same Day");  // before the one of the same From date
    std::vector<std::string> lines;
    for (int p = 1; p <= form.count; ++p) {
      // Each round starts at the head and takes p - 1 steps towards the older end: none for "2 Low
      // St", two for "1 High St".
      form.Navigate(3);
      for (int k = 1; k < p; ++k) form.Navigate(1);
      lines.push_back(RTrim(form.fields[3]));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"2 Low St", "3 Same Day", "1 High St"})) << c.what;
    EXPECT_EQ(AddressChain(c.ownerKind, owner), std::vector<int16_t>(form.chain.begin() + 1, form.chain.end()));
    // Saving unchanged moves the address before others of the same From date.
    form.Navigate(0);  // the last: "1 High St"
    // Update, Change and Save with nothing typed. The order was Low, Same Day, High, and becomes
    // Low, High, Same Day, so High goes from 1 to 2. An other record keeps its place when Date1 is
    // unchanged.
    form.ButtonClicked(0);
    form.ButtonClicked(0);
    form.ButtonClicked(0);
    EXPECT_EQ(form.navTexts[0], "2") << c.what;
    ExpectSound(c.what);
    RemoveFamily();
  }
}

TEST_F(OtherRecordsTest, TheShortPhoneIsShownWithLeadingZeros) {
  Build(false);
  AddressEditing form;
  ASSERT_TRUE(form.ViewADDRESS(0, kOwnerPerson, P));
  AddAddress(form, "01-01-1930", "Home");
  ReadAddress(form.current);
  // The numbers are set in the record itself and not typed. They have to be filled to three, three
  // and four digits: 12, 5 and 0 give "(012) 005-0000".
  AddressShort.areaCode = 12;
  AddressShort.exchange = 5;
  AddressShort.number = 0;
  WriteAddress();
  form.ShowADRInfo();
  EXPECT_EQ(RTrim(form.fields[2]), "(012) 005-0000");
  EXPECT_FALSE(form.countryVisible);
  ExpectSound("phone");
}

TEST_F(OtherRecordsTest, DeletingAddresses) {
  Build(false);
  AddressEditing form;
  ASSERT_TRUE(form.ViewADDRESS(0, kOwnerPerson, P));
  AddAddress(form, "01-01-1930", "Old");
  AddAddress(form, "01-01-1940", "New");
  NoteEditing notes;
  ASSERT_TRUE(notes.ViewCOMMENTS(0, kOwnerAddress, form.current));
  notes.text = "note";
  ASSERT_TRUE(notes.SaveNOTES());
  OpenForWriting();
  // The form is loaded again after the note was saved, so that its Notes button reflects the new
  // note.
  ASSERT_TRUE(form.ViewADDRESS(AddressPointer(kOwnerPerson, P), kOwnerPerson, P));
  EXPECT_TRUE(form.buttons[1].bold);  // "Notes"
  const int32_t misc = UsedMisc();
  user.AnswerText("Y");
  // The head address has a note, so a second question follows the first. Refusing it keeps the
  // address too, and the count stays 2.
  user.AnswerText("N");
  form.ButtonClicked(0);
  form.ButtonClicked(2);
  EXPECT_EQ(form.count, 2);
  user.AnswerText("Y");
  user.AnswerText("Y");
  form.ButtonClicked(0);
  form.ButtonClicked(2);  // the head, with its note
  // Notes are kept in the misc file, so the count there falls by one although an address was
  // deleted.
  EXPECT_EQ(UsedMisc(), misc - 1);
  EXPECT_EQ(form.count, 1);
  EXPECT_EQ(AddressPointer(kOwnerPerson, P), form.current);
  EXPECT_EQ(RTrim(form.fields[3]), "Old");
  user.AnswerText("Y");
  form.ButtonClicked(0);
  form.ButtonClicked(2);
  EXPECT_EQ(AddressPointer(kOwnerPerson, P), 0);
  EXPECT_EQ(form.mode, 3);
  EXPECT_EQ(UsedAddresses(), 0);
  ExpectSound("address deletes");
}

TEST_F(OtherRecordsTest, AddressDatesAreChecked) {
  Build(false);
  AddressEditing form;
  ASSERT_TRUE(form.ViewADDRESS(0, kOwnerPerson, P));
  // 1901 was not a leap year. The second date is checked like the first, and nothing is saved.
  form.fields[1] = "02-29-1901";
  user.AnswerKey(kKeyEnter);
  form.ButtonClicked(0);
  EXPECT_EQ(ShownIds().back(), "XXXXM090");
  EXPECT_EQ(form.mode, 3);
  EXPECT_EQ(UsedAddresses(), 0);
}

// Saving and deleting with their Nth write failing, for every N until one runs through.
TEST_F(OtherRecordsTest, AFailedWriteLeavesTheChainsSoundAndShown) {
  Build(false);
  OtherRecordsEditing seed;
  ASSERT_TRUE(seed.ViewMiscRec(0, P, 7));
  AddMisc(seed, "01-01-1930", "A");
  AddMisc(seed, "01-01-1920", "B");
  AddMisc(seed, "01-01-1910", "C");
  {
    AddressEditing a;
    ASSERT_TRUE(a.ViewADDRESS(0, kOwnerPerson, P));
    AddAddress(a, "01-01-1930", "A");
    AddAddress(a, "01-01-1920", "B");
    AddAddress(a, "01-01-1910", "C");
  }
  // The files are closed before their bytes are copied, so the copies hold everything written. The
  // copies are indexed by slot, 1 to 3.
  CloseFamilyFiles();
  const std::string pristine[] = {"", Bytes(1), Bytes(2), Bytes(3)};
  struct Case {
    const char* what;
    bool address;
    // Only the function that matches `address` is set and called. Plain function pointers cannot
    // carry captures, so the test object is passed in for queueing answers.
    void (*misc)(OtherRecordsEditing&, OtherRecordsTest&);
    void (*adr)(AddressEditing&, OtherRecordsTest&);
  };
  const Case cases[] = {
      {"add a record at the head", false, [](OtherRecordsEditing& f, OtherRecordsTest&) {
         f.ButtonClicked(0); f.ButtonClicked(1); f.dates[0] = "01-01-1950"; f.ButtonClicked(0); }, nullptr},
      {"move a record by its Date1", false, [](OtherRecordsEditing& f, OtherRecordsTest&) {
         // The last record, of 1910, gets 1925 and has to move between 1930 and 1920. This changes
         // links at both its old and its new place.
         f.Navigate(0); f.ButtonClicked(0); f.ButtonClicked(0); f.dates[0] = "01-01-1925"; f.ButtonClicked(0); }, nullptr},
      {"delete the head record", false, [](OtherRecordsEditing& f, OtherRecordsTest& t) {
         t.user.AnswerText("Y"); f.ButtonClicked(0); f.ButtonClicked(2); }, nullptr},
      {"add an address in the middle", true, nullptr, [](AddressEditing& f, OtherRecordsTest&) {
         f.ButtonClicked(0); f.ButtonClicked(1); f.fields[0] = "01-01-1925"; f.ButtonClicked(0); }},
      {"save the last address", true, nullptr, [](AddressEditing& f, OtherRecordsTest&) {
         // The last address becomes the latest, so the person's own pointer has to change as well
         // as the links.
         f.Navigate(0); f.ButtonClicked(0); f.ButtonClicked(0); f.fields[0] = "01-01-1940"; f.ButtonClicked(0); }},
      {"delete the head address", true, nullptr, [](AddressEditing& f, OtherRecordsTest& t) {
         t.user.AnswerText("Y"); f.ButtonClicked(0); f.ButtonClicked(2); }},
  };
  for (const Case& c : cases) {
    bool failed = true;
    // Goes on with the next write until a run reports no failure. The limit of 30 stops a case
    // that never gets through, and the check after the loop then fails.
    for (int n = 1; failed && n < 30; ++n) {
      // Every round starts from the same bytes, so write n is always the same step of the action.
      for (int slot = 1; slot <= 3; ++slot) SetBytes(slot, pristine[slot]);
      OpenForWriting();
      OtherRecordsEditing misc;
      AddressEditing adr;
      if (c.address) ASSERT_TRUE(adr.ViewADDRESS(AddressPointer(kOwnerPerson, P), kOwnerPerson, P));
      else ASSERT_TRUE(misc.ViewMiscRec(Pointer(7), P, 7));
      const size_t shown = user.shown().size();
      // Set only after the form is loaded, so the count covers the writes of the action alone.
      FailNthWrite(n);
      for (int k = 0; k < 8; ++k) user.AnswerKey(kKeyEnter);
      if (c.address) c.adr(adr, *this);
      else c.misc(misc, *this);
      FailNthWrite(0);
      // How many messages appear depends on the write that failed. Unused answers are dropped so
      // that they cannot answer a question in the next round.
      user.DropAnswers();
      failed = false;
      bool leftovers = false;
      for (size_t k = shown; k < user.shown().size(); ++k) {
        // XXXXM030 is taken as the sign that the write failed, and UPDTM052 as the sign that
        // records may remain that nothing leads to.
        if (user.shown()[k].id == "XXXXM030") failed = true;
        if (user.shown()[k].id == "UPDTM052") leftovers = true;
      }
      const std::string what = std::string(c.what) + ", write " + std::to_string(n);
      const std::vector<int16_t> shownChain = c.address ? adr.chain : misc.chain;
      const std::vector<int16_t> onDisk = c.address ? AddressChain(kOwnerPerson, P) : MiscChain(7);
      // After a failure the form must still list exactly the chain that is in the file, or the
      // next action would work on wrong records.
      EXPECT_EQ(std::vector<int16_t>(shownChain.begin() + 1, shownChain.end()), onDisk) << what;
      ExpectSound(what, leftovers);
      CloseFamilyFiles();
    }
    EXPECT_FALSE(failed) << c.what;
  }
}

}  // namespace
}  // namespace zodada::testing
