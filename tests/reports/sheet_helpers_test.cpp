// The pieces the family sheets and the register share: label words from a definition, event
// descriptions, the marriage chain taken back from its end, addresses by from year (also on a
// looped chain) and the marks of work-file link codes.
#include "reports/sheet_helpers.h"

#include "common/fixed_text.h"
#include "core/chain_links.h"
#include "core/family_file.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/report_definitions.h"
#include "reporting/report_harness.h"
#include "reporting/report_texts.h"

namespace zodada::testing {
namespace {

// Builds persons, marriages and addresses record by record and checks what the report helpers make
// of them. Data passes through shared records: a read call fills Person, Marriage or AddressIndex,
// the test sets fields there, and the matching write call stores them. A later read replaces what
// the record held, so values needed afterwards are kept in locals or read again. Tests that add
// records call OpenFamily first; the label test loads report definitions and the event test fills
// its table directly.
class SheetHelpersTest : public ReportHarness {
 protected:
  // Leaves the new person in the shared Person record, so a caller that wants an earlier person's
  // fields has to call ReadPerson for that one again.
  int16_t AddPerson() {
    AppendPerson();
    EXPECT_EQ(StatusFlag, kTrue);
    Person.surname = FixedText("Hill", 20);
    WritePerson();
    return Person.ownNumber;
  }
  int16_t AddMarriage(int16_t p1, int16_t p2, int16_t year) {
    // Number 0 asks for a new record, and the type must already stand in the header when it is
    // made.
    MiscRecordHeader.type = kMiscMarriage;
    ReadMiscRecord(0);
    EXPECT_EQ(StatusFlag, kTrue);
    const int16_t m = MiscRecordHeader.ownNumber;
    Marriage.partner1 = p1;
    Marriage.partner2 = p2;
    Marriage.marriageYear = year;
    WriteMiscRecord();
    // Partner number 0 means no partner on that side, and nobody's chain gets the marriage.
    if (p1) LinkMarriage("ADD", p1, m);
    if (p2) LinkMarriage("ADD", p2, m);
    return m;
  }
  // An address with `next` as its next link (the chain is built by hand, so a test can loop it).
  int16_t AddAddress(int16_t fromYear, int16_t fromMonthDay, int16_t next = 0) {
    ReadAddress(0);
    EXPECT_EQ(StatusFlag, kTrue);
    const int16_t a = AddressIndex.ownNumber;
    // Addresses that a test treats as a marriage's chain also get person 1 as owner; what tells
    // the chains apart is the first number handed to Append.
    AddressIndex.ownerKind = kOwnerPerson;
    AddressIndex.owner = 1;
    AddressIndex.fromYear = fromYear;
    AddressIndex.fromMonthDay = fromMonthDay;
    AddressIndex.next = next;
    WriteAddress();
    EXPECT_EQ(StatusFlag, kTrue);
    return a;
  }
  // Needed to close a loop: the last address is made first, before the number it should point to
  // exists.
  void SetNext(int16_t address, int16_t next) {
    ReadAddress(address);
    AddressIndex.next = next;
    WriteAddress();
  }
  std::vector<int16_t> Years(const std::vector<int16_t>& order) {
    std::vector<int16_t> years;
    for (int16_t a : order) {
      ReadAddress(a);
      years.push_back(AddressIndex.fromYear);
    }
    return years;
  }
};

TEST_F(SheetHelpersTest, LabelWordsTakeTheirPartAndMissingFieldsStayEmpty) {
  // Parts A, L and H of three fields; "01027" gives labels 23 (part 3) and 67 (part 2).
  contents.reports[0].fields = {
      {ReportField{"01020", 35, {4, 5, 4}}, "NameName:Name"},
      {ReportField{"01027", 2, {2, 5, 8}}, "Chchildchildren"},
      {ReportField{"01030", 12, {5, 4, 4}}, "Born:bornBorn"},
  };
  // The fields must be filled in before Load, and the definitions loaded before LoadSheetLabels
  // can take words from them.
  Load();
  LoadReportDefinitions("TEST");
  LoadSheetLabels();
  ASSERT_EQ(ReportLabels.size(), 68u);
  ASSERT_EQ(ReportLabelCols.size(), 68u);
  struct Case {
    size_t label;
    const char* word;
  };
  // Lengths 4, 5, 4 cut "NameName:Name" into "Name", "Name:" and "Name", and label 5 is the second
  // part. Labels 6 and 66 have no field in this definition, so their word is empty and their width
  // 0.
  for (const Case& c : std::vector<Case>{{5, "Name:"}, {23, "children"}, {67, "child"}, {8, "born"},
                                          {26, "Born:"}, {6, ""}, {66, ""}}) {
    EXPECT_EQ(ReportLabels[c.label], c.word) << "label " << c.label;
    EXPECT_EQ(ReportLabelCols[c.label], static_cast<int16_t>(std::string(c.word).size())) << "label " << c.label;
  }
  EXPECT_EQ(ReportLabelWord("01027", 1), "Ch");
  EXPECT_EQ(ReportLabelWord("09999", 2), "");
  // FoundFlag is shared and tells of the last lookup, so this check has to follow the one for the
  // missing field 09999.
  EXPECT_NE(FoundFlag, kTrue);
}

TEST_F(SheetHelpersTest, EventDescriptionFromTheTableOrTheCodeItself) {
  // Element 0 holds the row count as a byte, here 2. Each row has its code padded to 12
  // characters, then the description.
  EventTable = {std::string(1, '\x02'), "BIRTH       Birth", "BURIAL      Buried in", "ODD         beyond the count"};
  EXPECT_EQ(EventDescription("BIRTH   "), "Birth");
  EXPECT_EQ(EventDescription("BURIAL"), "Buried in");
  EXPECT_EQ(EventDescription("ODD     "), "ODD     ") << "rows past the count in element 0 are not compared";
  // The whole code has to match: the beginning of BIRTH is not enough, and the code itself comes
  // back.
  EXPECT_EQ(EventDescription("BIR"), "BIR");
  EventTable = {std::string()};
  EXPECT_EQ(EventDescription("BIRTH"), "BIRTH");
}

TEST_F(SheetHelpersTest, MarriageStackGivesTheChainBackFromItsEndAndGrowsByFive) {
  OpenFamily();
  const int16_t subject = AddPerson();
  std::vector<int16_t> marriages;
  for (int i = 0; i < 12; ++i) marriages.push_back(AddMarriage(subject, AddPerson(), static_cast<int16_t>(1900 + i)));
  // The loop left a partner in Person; without this read firstMarriage would be that partner's.
  ReadPerson(subject);
  // The chain as stored, from the person's first marriage.
  std::vector<int16_t> chain;
  for (int16_t m = Person.firstMarriage; m != 0;) {
    chain.push_back(m);
    ReadMiscRecord(m);
    // A marriage lies in one chain per partner, so the next link depends on whose chain is
    // followed. It comes from the marriage just read.
    m = NextMarriageOf(subject);
  }
  ASSERT_EQ(chain.size(), 12u);
  MarriageStack stack;
  int16_t m = StackMarriageChain(stack, subject, Person.firstMarriage);
  // Twelve marriages outgrow the starting room of 10, and one step of 5 makes 15.
  EXPECT_EQ(stack.capacity, 15);
  std::vector<int16_t> taken;
  for (; m != 0; m = PopMarriage(stack)) taken.push_back(m);
  EXPECT_EQ(taken, std::vector<int16_t>(chain.rbegin(), chain.rend()));
  EXPECT_EQ(PopMarriage(stack), 0) << "the bottom stays 0";

  ResetMarriageStack(stack);
  EXPECT_EQ(StackMarriageChain(stack, AddPerson(), 0), 0) << "no marriage: nothing stacked";
  EXPECT_EQ(stack.capacity, 10);
}

TEST_F(SheetHelpersTest, MarriageStackStopsOnALoopedChain) {
  OpenFamily();
  const int16_t subject = AddPerson();
  AddMarriage(subject, AddPerson(), 1900);
  AddMarriage(subject, AddPerson(), 1910);
  ReadPerson(subject);
  const int16_t first = Person.firstMarriage;
  // The last marriage of the chain points back to the first.
  int16_t last = first;
  for (;;) {
    ReadMiscRecord(last);
    const int16_t next = NextMarriageOf(subject);
    if (next == 0) break;
    last = next;
  }
  // Each marriage has a next link for either partner. Only the one on the subject's side may
  // change, or the loop would land in the partner's chain.
  ReadMiscRecord(last);
  (Marriage.partner1 == subject ? Marriage.partner1Next : Marriage.partner2Next) = first;
  WriteMiscRecord();
  MarriageStack stack;
  StackMarriageChain(stack, subject, first);
  // Marriages are misc records, so a chain that stacks more entries than MiscCount must have met
  // one twice.
  EXPECT_LE(stack.top, static_cast<int16_t>(MiscCount()));
  EXPECT_NE(std::find(user.ids().begin(), user.ids().end(), "XXXXM058"), user.ids().end());
}

TEST_F(SheetHelpersTest, AddressesLatestYearFirstEqualYearsAsMet) {
  OpenFamily();
  AddPerson();
  struct Case {
    const char* name;
    std::vector<std::pair<int16_t, int16_t>> subjectChain;  // from year and month-day, chain order
    std::vector<std::pair<int16_t, int16_t>> marriageChain;
    std::vector<int16_t> years;
  };
  const std::vector<Case> cases = {
      {"three years", {{1950, 101}, {1980, 101}, {1965, 101}}, {}, {1980, 1965, 1950}},
      {"a marriage's chain joins", {{1950, 0}}, {{1970, 0}, {1960, 0}}, {1970, 1960, 1950}},
      {"same year keeps the order met, the day does not count", {{1960, 1231}, {1960, 101}}, {{1960, 601}},
       {1960, 1960, 1960}},
      {"no date sorts last", {{0, 0}, {1990, 0}}, {}, {1990, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Works from the last date to the first, because each address needs the number of its
    // successor when it is made. The result is in chain order again.
    auto chain = [&](const std::vector<std::pair<int16_t, int16_t>>& dates) {
      int16_t next = 0;
      std::vector<int16_t> made;
      for (auto it = dates.rbegin(); it != dates.rend(); ++it) {
        next = AddAddress(it->first, it->second, next);
        made.insert(made.begin(), next);
      }
      return made;
    };
    const std::vector<int16_t> s = chain(c.subjectChain), m = chain(c.marriageChain);
    AddressList list;
    list.Append(s.empty() ? 0 : s[0]);
    list.Append(m.empty() ? 0 : m[0]);
    const std::vector<int16_t> order = list.Order();
    EXPECT_EQ(Years(order), c.years);
    // Only the same-year case has three years starting with 1960; the other three-year cases start
    // with 1980 and 1970.
    if (c.years.size() == 3 && c.years[0] == 1960) {
      // Met as: subject's first, the marriage's first, the subject's second.
      EXPECT_EQ(order, (std::vector<int16_t>{s[0], m[0], s[1]}));
      // The key joins year and month-day, 1960 and 1231, though equal years are not ordered by the
      // day.
      EXPECT_EQ(list.Key(0), "19601231");
    }
  }
}

TEST_F(SheetHelpersTest, AddressLoopIsSaidOnceAndEveryAddressComesOnce) {
  OpenFamily();
  AddPerson();
  const int16_t c = AddAddress(1930, 0);
  const int16_t b = AddAddress(1920, 0, c);
  const int16_t a = AddAddress(1910, 0, b);
  SetNext(c, a);
  AddressList list;
  list.Append(a);
  EXPECT_EQ(list.Order(), (std::vector<int16_t>{c, b, a}));
  EXPECT_EQ(std::count(user.ids().begin(), user.ids().end(), "XXXXM058"), 1);
}

TEST_F(SheetHelpersTest, AddressListGrowsPastItsFirstRoom) {
  OpenFamily();
  AddPerson();
  int16_t next = 0;
  // Each address links to the one made before it, so the chain runs from 1944 down to 1900 and
  // next ends as its head.
  for (int i = 0; i < 45; ++i) next = AddAddress(static_cast<int16_t>(1900 + i), 0, next);
  AddressList list;
  list.Append(next);
  const std::vector<int16_t> order = list.Order();
  ASSERT_EQ(order.size(), 45u);
  EXPECT_EQ(Years(order).front(), 1944);
  EXPECT_EQ(Years(order).back(), 1900);
}

TEST(LinkCodeMark, BitsZeroAndOneFirstThenTheAdoptiveBit) {
  struct Case {
    int16_t code;
    bool adoptive;
    const char* mark;
  };
  // The two lowest bits decide first: 1 gives "*", 2 gives "?". With 0 there, bit 4 gives "*" if
  // adoptive is true. So 6 gives "?" although its adoptive bit is set, and 16 and 32 change
  // nothing.
  for (const Case& c : std::vector<Case>{{0, false, ""},    {1, false, "*"},  {2, false, "?"},  {3, false, ""},
                                         {4, false, ""},    {4, true, "*"},   {5, true, "*"},   {6, true, "?"},
                                         {16, true, ""},    {32 + 4, true, "*"}, {32 + 2, false, "?"},
                                         {16 + 1, false, "*"}})
    EXPECT_EQ(LinkCodeMark(c.code, c.adoptive), c.mark) << c.code << " " << c.adoptive;
}

}  // namespace
}  // namespace zodada::testing
