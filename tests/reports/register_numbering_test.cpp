// The register's numbers: the Roman numerals of child numbers, the bypass rules of the
// numbering and the parts of the lineage line, on the register's fixture family.
#include <algorithm>
#include <functional>

#include "core/record_access.h"
#include "reports/register_fixture.h"
#include "core/relationship_work_file.h"

namespace zodada::testing {
namespace {

// An independent converter: repeated subtraction over the seven symbols, then the
// subtractive pairs folded in by text replacement.
std::string PlainRoman(int n) {
  std::string s;
  const std::pair<int, char> symbols[] = {{1000, 'M'}, {500, 'D'}, {100, 'C'}, {50, 'L'}, {10, 'X'}, {5, 'V'}, {1, 'I'}};
  for (const auto& [value, symbol] : symbols)
    while (n >= value) {
      s += symbol;
      n -= value;
    }
  const std::pair<const char*, const char*> folds[] = {{"DCCCC", "CM"}, {"CCCC", "CD"}, {"LXXXX", "XC"},
                                                       {"XXXX", "XL"},  {"VIIII", "IX"}, {"IIII", "IV"}};
  for (const auto& [from, to] : folds)
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from)) s.replace(at, std::string(from).size(), to);
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(RegisterRomanNumeral, EveryNumberTo3999IsTheStandardNumeralRightAligned) {
  for (bool upper : {true, false}) {
    RegisterOptions.urmn = upper;
    EXPECT_EQ(RomanNumeral(0), "       ");
    for (int16_t n = 1; n <= 3999; ++n) {
      const std::string plain = upper ? PlainRoman(n) : Lower(PlainRoman(n));
      const std::string expected = plain.size() >= 7 ? plain : std::string(7 - plain.size(), ' ') + plain;
      ASSERT_EQ(RomanNumeral(n), expected) << n << (upper ? " upper" : " lower");
    }
  }
  RegisterOptions.urmn = false;
}

TEST(RegisterRomanNumeral, ChosenNumbersInBothCases) {
  const struct {
    int16_t n;
    const char* upper;
    const char* lower;
  } cases[] = {
      {9, "     IX", "     ix"},       {14, "    XIV", "    xiv"},   {80, "   LXXX", "   lxxx"},
      {88, "LXXXVIII", "lxxxviii"},    {100, "      C", "      c"}, {200, "     CC", "     cc"},
      {255, "   CCLV", "   cclv"},       {3888, "MMMDCCCLXXXVIII", "mmmdccclxxxviii"},
  };
  for (const auto& c : cases) {
    RegisterOptions.urmn = true;
    EXPECT_EQ(RomanNumeral(c.n), c.upper) << c.n;
    RegisterOptions.urmn = false;
    EXPECT_EQ(RomanNumeral(c.n), c.lower) << c.n;
  }
}

TEST(RegisterChildNumeral, EndsAtTheTenthColumnWhileItFits) {
  const struct {
    int w, length;
    bool ancestorPass;
    int end;
  } cases[] = {
      {4, 1, false, 14},   // i after "12." (w at least 4)
      {4, 7, false, 14},   // lxxxvii fills its 7 columns
      {4, 8, false, 15},   // lxxxviii starts at c + 4 and moves the text right
      {5, 6, false, 14},   // a four-digit number leaves 6 columns
      {5, 7, false, 15},
      {0, 1, true, 10},    // the ancestor pass: columns c to c + 6
      {0, 8, true, 11},
  };
  for (const auto& k : cases) EXPECT_EQ(ChildNumeralEnd(4, k.w, k.length, k.ancestorPass), k.end) << k.w << " " << k.length;
}

class RegisterNumberingTest : public RegisterTest {
 protected:
  // Numbers the persons `list` of the fixture (in that order) with rule set `byps`.
  std::vector<int16_t> Number(const std::vector<int16_t>& list, int16_t byps, bool ngsa,
                              const std::string& switches = "111121111111") {
    OpenFamilyFiles("READ");
    RegisterOptions.byps = byps;
    RegisterOptions.ngsa = ngsa;
    PrintSwitches = switches;
    SelectionMarks.assign(static_cast<size_t>(PersonCount()) + 1, 0);
    RegisterList.assign(1, 0);
    for (int16_t p : list) {
      RegisterList.push_back(p);
      SelectionMarks[static_cast<size_t>(p)] = -1;
    }
    NumberRegister();
    std::vector<int16_t> marks;
    for (int16_t p : list) marks.push_back(SelectionMarks[static_cast<size_t>(p)]);
    CloseFamilyFiles();
    return marks;
  }
  // Changes the family in a write session.
  void Change(const std::function<void()>& change) {
    OpenFamilyFiles("WRITE");
    change();
    CloseFamilyFiles();
  }
};

TEST_F(RegisterNumberingTest, ABypassedPersonUsesUpANumberOnlyWithNgsa) {
  // Adam, Carl, Edna (a childless daughter with nothing of her own), Fay.
  EXPECT_EQ(Number({1, 3, 5, 6}, 11, true), (std::vector<int16_t>{1, 2, -3, 4}));
  EXPECT_EQ(Number({1, 3, 5, 6}, 11, false), (std::vector<int16_t>{1, 2, 0, 3}));
  EXPECT_EQ(Number({1, 3, 5, 6}, 0, false), (std::vector<int16_t>{1, 2, 3, 4})) << "no rules: everyone has an entry";
}

TEST_F(RegisterNumberingTest, TheChildRuleKeepsADaughterWithSomethingToTell) {
  struct Case {
    const char* name;
    std::function<void()> change;
    std::string switches;
    int16_t expected;  // Edna's mark after Adam's 1
  } cases[] = {
      {"nothing of her own", [] {}, "111121111111", 0},
      {"the rule is off while children are not printed", [] {}, "121121111111", 2},
      {"a second marriage",
       [this] {
         Marry(0, 5, 1848);
         Marry(0, 5, 1849);
       },
       "111121111111", 2},
      {"a first marriage to a man whose father is known", [this] { Marry(10, 5, 1848); }, "111121111111", 2},
      {"a first marriage to a man not known", [this] { Marry(0, 5, 1848); }, "111121111111", 0},
      {"a first marriage at a known place", [this] { Marry(0, 5, 1848, 0, "York"); }, "111121111111", 2},
      {"a medical record printed", [this] { AddOther(kMiscMedical, 5, 1840, 1845); }, "111111111111", 2},
      {"an education record not printed", [this] { AddOther(kMiscEducation, 5, 1840, 1845); }, "111112111111", 0},
      {"an address printed", [this] {
         const int16_t a = AddAddress(kOwnerPerson, 5, "Mill", "York", 1840);
         ReadPerson(5);
         Person.firstAddress = a;
         WritePerson();
       }, "111121111111", 2},
  };
  for (const Case& c : cases) {
    RestoreFamily();
    Change(c.change);
    EXPECT_EQ(Number({1, 5}, 11, false, c.switches), (std::vector<int16_t>{1, c.expected})) << c.name;
  }
}

TEST_F(RegisterNumberingTest, TheWifeRuleLeavesOutAWifeWhoseChildrenAreAllHerHusbands) {
  // Carl, Dora: all of Dora's children are Carl's.
  EXPECT_EQ(Number({3, 4}, 12, false), (std::vector<int16_t>{1, 0}));
  EXPECT_EQ(Number({4, 3}, 12, false), (std::vector<int16_t>{0, 1})) << "a husband later in the list counts";
  EXPECT_EQ(Number({4}, 12, false), (std::vector<int16_t>{1})) << "her husband is not in the register";
  EXPECT_EQ(Number({3, 4}, 11, false), (std::vector<int16_t>{1, 2})) << "the child rule only";
  EXPECT_EQ(Number({3, 4}, 12, false, "211121111111"), (std::vector<int16_t>{1, 2})) << "spouses not printed";
  // Fay married twice: she keeps her entry although her husbands are listed.
  EXPECT_EQ(Number({7, 8, 6}, 12, false), (std::vector<int16_t>{1, 2, 3}));
  // One of Dora's children has another father.
  Change([] {
    ReadPerson(21);
    Person.father = 22;
    WritePerson();
  });
  EXPECT_EQ(Number({3, 4}, 12, true), (std::vector<int16_t>{1, 2}));
}

class RegisterLineageTest : public RegisterTest {
 protected:
  // The register list and numbers of the work file of `kind`, then the lineage parts of `p`.
  std::vector<std::string> Parts(int16_t kind, int16_t p, bool c, bool r, bool n) {
    OpenFamilyFiles("READ");
    OpenRelationshipWorkFile("READ", kind);
    EXPECT_EQ(StatusFlag, kTrue);
    PrintSwitches = "111121111111";
    RegisterOptions = RegisterOptionSet{};
    RegisterOptions.byps = 10;
    RegisterOptions.ngsa = true;
    RegisterOptions.ngsc = c;
    RegisterOptions.ngsr = r;
    RegisterOptions.ngsn = n;
    BuildRegisterList();
    NumberRegister();
    WorkHighestGeneration = WorkHeader.highestGeneration;
    ReadPerson(p);
    int16_t result = 0;
    int32_t position = WorkPositions[static_cast<size_t>(p)];
    ReadRelationshipWorkRecord("RELREC", result, position);
    LineageText("BUILD");
    std::vector<std::string> parts;
    for (int16_t i = 1; i <= LineagePartCount; ++i) parts.push_back(LineageParts[static_cast<size_t>(i)]);
    EXPECT_EQ(Person.ownNumber, p) << "the entry person is read again";
    CloseFamilyFiles();
    return parts;
  }
};

TEST_F(RegisterLineageTest, PartsForEachCombinationOfTheSwitches) {
  using V = std::vector<std::string>;
  // Descendants of Adam: Carl is register number 2 there, Adam 1; Lena is Carl's first child.
  const struct {
    bool c, r, n;
    V lena, ken;
  } descendants[] = {
      {true, true, true, {"(i.2 Carl", ",i.1 Adam)"}, {"(*iv.1 Adam)"}},
      {true, false, true, {"(i.Carl", ",i.Adam)"}, {"(*iv.Adam)"}},
      {true, true, false, {"(i.2", ",i.1)"}, {"(*iv.1)"}},
      {true, false, false, {"(i", ",i)"}, {"(*iv)"}},
      {false, true, true, {"(2 Carl", ",1 Adam)"}, {"(*1 Adam)"}},
      {false, true, false, {"(2", ",1)"}, {"(*1)"}},
      {false, false, true, {"(Carl", ",Adam)"}, {"(*Adam)"}},
  };
  for (const auto& d : descendants) {
    const std::string which = std::string(d.c ? "C" : "") + (d.r ? "R" : "") + (d.n ? "N" : "");
    EXPECT_EQ(Parts(2, 12, d.c, d.r, d.n), d.lena) << which;
    EXPECT_EQ(Parts(2, 11, d.c, d.r, d.n), d.ken) << which;
  }
  EXPECT_EQ(Parts(2, 1, true, true, true), V{}) << "the base has no lineage in a descendants file";

  // Relatives of Lena: the lines end in their ancestor's Ahnentafel number.
  EXPECT_EQ(Parts(3, 12, true, false, true), V{}) << "the base";
  EXPECT_EQ(Parts(3, 13, true, false, true), (V{"(ii.Carl)", "[2]"}));
  EXPECT_EQ(Parts(3, 5, true, true, false), (V{"(ii.15)", "[4]"}));
  EXPECT_EQ(Parts(3, 9, true, true, true), (V{"(i.17 Fay", ",iii.15 Adam)", "[4]"}));
  EXPECT_EQ(Parts(3, 3, false, false, true), V{"[2]"}) << "an ancestor heads its line";
}

TEST_F(RegisterLineageTest, WithExadANonAdoptiveLineReplacesAnAdoptiveOne) {
  using V = std::vector<std::string>;
  // Ken is Adam's adopted son and Beth's own: met first on Adam's line, then again (a repeat) on
  // Beth's. He is listed once either way.
  EXPECT_EQ(Parts(3, 11, true, false, true), (V{"(*iv.Adam)", "[4]"}));
  const size_t listed = RegisterList.size();
  EXPECT_FALSE(DecodePacked(PackedGenerations[11]).adoptive) << "the flag is set only with EXAD";
  SetRegisterOption("EXAD", 1);
  EXPECT_EQ(Parts(3, 11, true, false, true), (V{"(iv.Beth)", "[5]"}));
  EXPECT_EQ(RegisterList.size(), listed);
  EXPECT_EQ(std::count(RegisterList.begin(), RegisterList.end(), int16_t{11}), 1);
  EXPECT_FALSE(DecodePacked(PackedGenerations[11]).adoptive) << "the own line took the adoptive one's place";
}

}  // namespace
}  // namespace zodada::testing
