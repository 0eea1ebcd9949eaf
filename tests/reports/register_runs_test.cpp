// The runs of the register on its fixture family: golden registers of the three work files, the
// numbering systems checked from the printed text, the selection given back, damaged inputs,
// Esc, and the run from the main window's menu through the runner.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "common/channels.h"
#include "core/run_state.h"
#include "entry/main_menu.h"
#include "reporting/reference_file.h"
#include "reporting/report_runner.h"
#include "reports/register_fixture.h"
#include "core/index_file.h"
#include "support/regex.h"

namespace zodada::testing {
namespace {

namespace fs = std::filesystem;

class RegisterRunTest : public RegisterTest {};

// The runs share one set of options: NGSA stays at 2 and EVPG at 1 once set. The relatives
// registers are therefore golden with NGSA 2, and the last one with both. Moving a run above or
// below an option line changes its text.
TEST_F(RegisterRunTest, GoldenRegisters) {
  ExpectGolden("register_ancestors.txt", Register(1));
  ExpectGolden("register_descendants_ngsa.txt", Register(2));
  SetRegisterOption("NGSA", 2);
  ExpectGolden("register_descendants_register.txt", Register(2));
  // This has to stand before the loop below, whose relatives runs do put the question and would
  // raise the count.
  EXPECT_EQ(user.Count("REGRM004"), 0) << "asked only when the file has both kinds";

  for (const char* answer : {"1", "2", "3"}) {
    user.Answer("REGRM004", answer);
    ExpectGolden(std::string("register_relatives_") + answer + ".txt", Register(3));
  }
  SetRegisterOption("EVPG", 1);
  user.Answer("REGRM004", "3");
  ExpectGolden("register_relatives_3_even.txt", Register(3));
}

// The descendant work file of a person without descendants holds the base alone; its register
// is still headed as one of descendants.
TEST_F(RegisterRunTest, ADescendantRegisterOfAPersonWithoutDescendantsKeepsItsHeadings) {
  // No one in the fixture table has 25 as father or mother, so the descendant file built here
  // holds a single person. It takes the place of the file built for Adam.
  BuildWorkFile(2, 25);  // Amy Reed
  // A depth of 0 proves the special case is really set up before the headings are looked at.
  ASSERT_EQ(WorkHeader.greatestDepth, 0);
  const std::string text = Register(2);
  EXPECT_NE(text.find("Descendants of Amy Reed"), std::string::npos) << text;
  EXPECT_EQ(text.find("Ancestors of"), std::string::npos) << text;
  EXPECT_NE(text.find("Amy"), std::string::npos);
  RestoreFamily();
}

// Person numbers, relationships, postal codes first, capital numerals, register numbers in the
// lineage, the notes of the other records, the stored marriage order.
TEST_F(RegisterRunTest, GoldenRegisterWithTheOtherOptions) {
  for (const auto& [keyword, value] : std::vector<std::pair<std::string, int16_t>>{
           {"PRID", 1}, {"RELA", 1}, {"EURA", 1}, {"URMN", 1}, {"NGSR", 1}, {"PRXC", 1}, {"SP12", 2}, {"NGHL", 1}})
    SetRegisterOption(keyword, value);
  user.Answer("REGRM004", "3");
  ExpectGolden("register_relatives_options.txt", Register(3));
}

// Printed to a file with the reference file on, an entry notes its person, the parents, the
// spouses and their parents, the children and the children's spouses, each by its own kind.
TEST_F(RegisterRunTest, TheReferenceFileNotesEveryKindOfMention) {
  FileNames[9] = "KDRREFS.REF ";
  SetRegisterOption("AREF", 1);
  OutputDevice.type = kOutputFile;
  OutputDevice.fileName = "REGR.TXT";
  user.Answer("XXXXM061", "Y");
  RelationshipKind = 1;
  RegisterReportMain("PRINT");
  OpenReferenceFile("READQ");
  ASSERT_EQ(StatusFlag, kTrue);
  // One person can be noted under several kinds, as Carl is below with 5 and 7, so the kinds are
  // gathered in a set.
  std::map<int16_t, std::set<int16_t>> kinds;  // person -> kinds
  int16_t result = 0;
  ReadReferenceRecord("FIRST", result);
  // Result 9 ends the reading and only result 2 is taken as an entry. The guard of 5000 steps
  // makes a file that never gives 9 fail the expectations below instead of hanging the test.
  for (int guard = 0; result != 9 && guard < 5000; ++guard) {
    // The kind is taken from the low ten bits of the flags; the mask drops the higher bits, which
    // would otherwise make the comparison with the plain kinds 2 to 9 fail.
    if (result == 2) kinds[RefEntryBuffer.person].insert(static_cast<int16_t>(RefEntryBuffer.flags & 0x3FF));
    ReadReferenceRecord("NEXT", result);
  }
  CloseAllFilesQuietly();
  // The ancestors of Wes: Vic's entry marries Lena, whose parents are Carl and Dora.
  const struct {
    int16_t person;
    int16_t kind;
    const char* as;
  } expected[] = {{23, 2, "Wes's own entry"},          {23, 4, "Wes in his parents' children"},
                  {12, 3, "Lena as Vic's wife"},        {3, 7, "Carl as the wife's father"},
                  {4, 8, "Dora as the wife's mother"},  {3, 5, "Carl as Lena's father"},
                  {4, 6, "Dora as Lena's mother"},      {22, 9, "Vic as the husband of a child in Carl's list"}};
  // Only the presence of each kind is checked, so further kinds noted for the same person do not
  // matter.
  for (const auto& e : expected) EXPECT_EQ(kinds[e.person].count(e.kind), 1u) << e.as;
}

// On pages of many lengths, no heading starts with fewer than 5 lines left on its page: the
// heading's blank line, its three lines and one line of the entry.
TEST_F(RegisterRunTest, AHeadingNeverStartsAtTheFootOfAPage) {
  // Steps of 17 give 18 page lengths, the last 789, so that the foot of the page falls at
  // different places in the same text.
  for (int16_t length = 500; length <= 800; length += 17) {
    SetPrinterSetup("Courier New", 1300, length, 83, 83, 50, 50, 3);
    user.Answer("REGRM004", "3");
    const std::string text = Register(3);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    int headings = 0;
    // The loop starts at 1 and stops one line early because the body looks at the line before and
    // the line after.
    for (size_t h = 1; h + 1 < lines.size(); ++h) {
      // A heading stands between two separator lines. Only the opening one has a blank line above
      // it, so the closing one, with the heading's text above, is skipped and each heading counts
      // once.
      const bool separator = lines[h].find("=====") != std::string::npos || lines[h].find("-----") != std::string::npos;
      if (!separator || lines[h - 1].find_first_not_of(' ') != std::string::npos) continue;  // the opening one
      size_t footing = h;
      while (footing < lines.size() && !std::regex_search(lines[footing], std::regex(R"(- \d+ -)"))) ++footing;
      ASSERT_LT(footing, lines.size());
      EXPECT_GE(footing - h, 5u) << "page length " << length << ", line " << h << ": " << lines[h + 1];
      ++headings;
    }
    // Without this count the test would also pass when the search recognised no heading at all.
    EXPECT_GE(headings, 8) << length;
  }
}

TEST_F(RegisterRunTest, TheSectionsOfARelativesRegister) {
  user.Answer("REGRM004", "3");
  const std::string both = Register(3);
  const size_t descendants = both.find("THE DESCENDANTS OF THE ANCESTORS OF Lena Reed");
  ASSERT_NE(descendants, std::string::npos);
  EXPECT_NE(both.rfind("<FF>", descendants), std::string::npos) << "the descendant section begins on a new page";
  EXPECT_NE(both.find("THE ANCESTORS OF Lena Reed"), std::string::npos);
  // Ahnentafel numbers double for a father: Lena is 1, her father Carl 2 and his father Adam 4.
  EXPECT_NE(both.find("4. (15) Adam Reed"), std::string::npos) << "Ahnentafel number, then the register number";

  user.Answer("REGRM004", "1");
  const std::string ancestors = Register(3);
  EXPECT_EQ(ancestors.find("THE DESCENDANTS"), std::string::npos);
  EXPECT_EQ(ancestors.find("Children:"), std::string::npos) << "short entries end after the person part";

  user.Answer("REGRM004", "2");
  const std::string only = Register(3);
  // The two leading blanks matter. The descendant section's heading contains "OF THE ANCESTORS OF"
  // with a single blank, and would be found without them.
  EXPECT_EQ(only.find("  THE ANCESTORS OF"), std::string::npos);
  EXPECT_NE(only.find("THE DESCENDANTS OF THE ANCESTORS OF Lena Reed"), std::string::npos);
}

// The printed register, read back: entries (number, name, lineage names) and children lists.
struct ReadRegister {
  // A child printed without a number keeps 0, which the tests read as "no number".
  struct Child {
    bool plus = false;
    int number = 0;
    std::string numeral, name;
  };
  struct Entry {
    int number = 0;
    std::string name;
    std::vector<std::string> lineage;  // the given names of the lineage, nearest first
    std::vector<Child> children;
  };
  std::vector<Entry> entries;

  explicit ReadRegister(const std::string& text) {
    // Groups 1 and 2 are the number and the two-word name; group 4 is the lineage without its
    // brackets and stays empty for a person who has none.
    static const std::regex entryLine(R"(^     (\d+)\. (\w+ \w+)( \(([^)]*)\))?)");
    // The plus sign and the number are both optional. A star or question mark after the numeral is
    // passed over, so it ends up in neither the numeral nor the name.
    static const std::regex childLine(R"(^ +(\+?)(?:(\d+)\.)? +([ivxlc]+)[*?]? ?([A-Z]\w+ [A-Z]\w+))");
    std::istringstream in(text);
    std::string line;
    bool inChildren = false;
    while (std::getline(in, line)) {
      std::smatch m;
      if (std::regex_search(line, m, entryLine)) {
        Entry e;
        e.number = std::stoi(m[1]);
        e.name = m[2];
        std::istringstream parts(m[4].str());
        // "i.Carl" gives "Carl". A part without a point is kept whole, because find then returns
        // npos and npos + 1 wraps to 0. An unmatched group 4 reads as an empty string and adds no
        // part.
        for (std::string part; std::getline(parts, part, ',');) e.lineage.push_back(part.substr(part.find('.') + 1));
        entries.push_back(e);
        inChildren = false;
      } else if (line.find("Children:") != std::string::npos) {
        inChildren = true;
      } else if (inChildren && std::regex_search(line, m, childLine) && !entries.empty()) {
        // The child belongs to the entry read last. The number is converted only if its group
        // matched, since stoi throws on an empty string.
        entries.back().children.push_back({m[1] == "+", m[2].matched ? std::stoi(m[2]) : 0, m[3], m[4]});
      } else if (line.find_first_not_of(' ') != std::string::npos && line.find("      ") != 0) {
        // Text indented by fewer than six blanks ends the list. Blank lines and deeper lines, such
        // as a child's further details, leave it open.
        inChildren = false;
      }
    }
  }
  // The pointer leads into `entries`, so it holds only while this object lives and the vector is
  // not changed. Null means that no entry has the number.
  const Entry* Numbered(int n) const {
    for (const Entry& e : entries)
      if (e.number == n) return &e;
    return nullptr;
  }
};

// Adam's line: Adam and his descendants; the parent of a person on that line.
bool OnLine(int16_t q) {
  // Parent number 0 means not known and ends the recursion. For Wes (23) the father Vic leads to 0
  // on both sides, but the mother Lena leads to Carl and so to Adam: true.
  if (q <= 0) return false;
  const RegisterPerson& f = RegisterPersons()[static_cast<size_t>(q - 1)];
  return q == 1 || OnLine(f.father) || OnLine(f.mother);
}
// The argument must be on Adam's line and not Adam himself. The mother is returned without a check
// whenever the father is off the line, so for anyone else the result can be 0, which is no index
// into the table.
int16_t LineParent(int16_t q) {
  const RegisterPerson& f = RegisterPersons()[static_cast<size_t>(q - 1)];
  return OnLine(f.father) ? f.father : f.mother;
}
// Wes goes by Lena and Carl to Adam, which makes generation 3. The precondition of LineParent
// holds here too.
int Generation(int16_t p) { return p == 1 ? 0 : Generation(LineParent(p)) + 1; }
// The name must be the given name, one blank and the surname, as the table has them; 0 tells that
// nobody is called so. The full names in the table are all different, so the first match is the
// right one.
int16_t FixtureNumber(const std::string& name) {
  const auto& people = RegisterPersons();
  for (size_t i = 0; i < people.size(); ++i)
    if (name == std::string(people[i].given) + " " + people[i].surname) return static_cast<int16_t>(i + 1);
  return 0;
}
// The table ends at xi, so n must be 0 to 11. The longest list of the fixture, Carl's, needs x.
std::string Roman(int n) {
  static const char* const numerals[] = {"", "i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix", "x", "xi"};
  return numerals[n];
}

// Where the numbering systems of the National Genealogical Society Quarterly (NGSA on) and of the
// NEHGS Register (NGSA off) agree with the register's rules.
TEST_F(RegisterRunTest, TheDescendantsFollowTheQuarterlyAndTheRegisterSystems) {
  for (bool quarterly : {true, false}) {
    SetRegisterOption("NGSA", quarterly ? 1 : 2);
    const ReadRegister reg(Register(2));
    const std::string system = quarterly ? "NGSQ" : "Register";
    ASSERT_GE(reg.entries.size(), 5u) << system;
    size_t children = 0;
    for (const auto& e : reg.entries) children += e.children.size();
    // Adam has 4 children, Carl 10, Fay 2, Lena 1 and Mark 1, together 18.
    EXPECT_EQ(children, 18u) << system << ": every child of a numbered parent in a list";
    std::map<int, int> parentNumberOf;  // entry number -> the number of the parent's entry
    for (const auto& e : reg.entries)
      for (const auto& c : e.children)
        if (c.number > 0) parentNumberOf[c.number] = e.number;
    int previousGeneration = -1, previousParent = 0, previousBirth = 0, previousNumber = 0;
    for (const auto& e : reg.entries) {
      const int16_t p = FixtureNumber(e.name);
      // The assertion also protects the table lookups below, which use p - 1 as an index.
      ASSERT_GT(p, 0) << e.name;
      // Generation by generation; within one by the parents' numbers, then birth order.
      const int generation = Generation(p);
      EXPECT_GE(generation, previousGeneration) << system << " " << e.name;
      // Adam is in no children list, so the map gives 0 for him, below every real entry number.
      const int parent = parentNumberOf[e.number];
      const int birth = RegisterPersons()[static_cast<size_t>(p - 1)].birthYear;
      if (generation == previousGeneration) {
        // Entries of one generation with the same parent may share a birth year, but an entry may
        // not go back to an earlier parent.
        EXPECT_TRUE(parent > previousParent || (parent == previousParent && birth >= previousBirth)) << system << " " << e.name;
      }
      EXPECT_GT(e.number, previousNumber) << system << " numbers rise";
      previousGeneration = generation;
      previousParent = parent;
      previousBirth = birth;
      previousNumber = e.number;
      // With given names the lineage names the parents up the line, nearest first.
      std::vector<std::string> line;
      // The name is added after the step up, so Adam is included and the person is not: Wes gives
      // Lena, Carl, Adam.
      for (int16_t q = p; q != 1;) {
        q = LineParent(q);
        line.push_back(RegisterPersons()[static_cast<size_t>(q - 1)].given);
      }
      if (p != 1) { EXPECT_EQ(e.lineage, line) << system << " " << e.name; }

      int counter = 0, lastBirth = 0;
      for (const auto& c : e.children) {
        // The counter runs through the whole entry and not through each marriage: Fay's Ida by Gus
        // is i and her Jon by Hal is ii.
        EXPECT_EQ(c.numeral, Roman(++counter)) << system << " numerals run from i in every list";
        ASSERT_GT(FixtureNumber(c.name), 0) << c.name;
        const int childBirth = RegisterPersons()[static_cast<size_t>(FixtureNumber(c.name) - 1)].birthYear;
        EXPECT_GE(childBirth, lastBirth) << system << " birth order";
        lastBirth = childBirth;
        // Null stands for two cases, a child without a number and a number that has no entry of
        // its own.
        const ReadRegister::Entry* own = c.number > 0 ? reg.Numbered(c.number) : nullptr;
        if (own) { EXPECT_EQ(own->name, c.name) << system << " the same number in the list and at the entry"; }
        // The systems differ for a child who is passed over. In the numbering tests Edna gets -3
        // with NGSA, a number used up without an entry, and 0 without it.
        if (quarterly) {
          EXPECT_GT(c.number, 0) << system << " every child carries a number: " << c.name;
          EXPECT_EQ(c.plus, own != nullptr) << system << " + marks an own entry: " << c.name;
        } else {
          EXPECT_FALSE(c.plus) << system;
          EXPECT_EQ(c.number > 0, own != nullptr || false) << system << " only children with an entry carry a number: " << c.name;
        }
      }
    }
  }
}

// Constructing one takes a snapshot of the global selection, and the defaulted comparison covers
// each member, so a field added here is compared without further work.
struct SelectionCopy {
  std::vector<int16_t> marks;
  int16_t selected, primary, secondary, first, last, indexCount;
  SelectionCopy()
      : marks(SelectionMarks), selected(SelectedCount), primary(PrimaryCount), secondary(SecondaryCount),
        first(FirstSelectedId), last(LastSelectedId), indexCount(IndexCount) {}
  bool operator==(const SelectionCopy&) const = default;
};

TEST_F(RegisterRunTest, TheSelectionIsGivenBackOnEveryWayOut) {
  // A selection of every second person, as the selection window leaves it.
  SelectionMarks.assign(26, 0);
  // Marks 1 go to 1, 5, 9, 13, 17, 21 and 25 and marks 2 to 3, 7, 11, 15, 19 and 23. The counts
  // set below, 7 and 6 of 13, have to agree with this.
  for (size_t p = 1; p < SelectionMarks.size(); p += 2) SelectionMarks[p] = p % 4 == 1 ? 1 : 2;
  SelectionMarks[0] = 1;
  SelectedCount = 13;
  PrimaryCount = 7;
  SecondaryCount = 6;
  FirstSelectedId = 1;
  LastSelectedId = 25;
  IndexCount = 4;
  const SelectionCopy before;
  // Nothing is restored between the ways, and the last one removes the ancestors' work file, so a
  // way that needs that file has to come before it.
  struct Way {
    const char* name;
    std::function<void()> prepare;
    int16_t kind;
  } ways[] = {
      {"a descendants register", [] {}, 2},
      {"a relatives register", [this] { user.Answer("REGRM004", "3"); }, 3},
      {"Esc at the section question", [this] { user.Answer("REGRM004", "\x1b"); }, 3},
      {"Esc in the middle of a pass", [this] { user.EscAfterPolls(100); }, 2},
      {"a missing work file", [this] { fs::remove(dir.path() / "FAMILYA.WRK"); }, 1},
  };
  for (const Way& w : ways) {
    w.prepare();
    Register(w.kind);
    // Takes back the Esc set by a way, so that it cannot end the run of the next one.
    user.EscAfterPolls(0);
    EXPECT_TRUE(SelectionCopy() == before) << w.name;
    EXPECT_TRUE(NoFileOpen()) << w.name;
  }
}

TEST_F(RegisterRunTest, EscEndsTheRunCleanly) {
  user.Answer("REGRM004", "\x1b");
  Register(3);
  EXPECT_FALSE(ReportWritten()) << "Esc at the question: no output opened";
  EXPECT_TRUE(NoFileOpen());

  // Esc while the work file is read, and in the middle of the passes.
  user.EscAfterPolls(20);
  Register(3);
  // The counts add up over the runs, so 1 is the question of the first run and shows that this one
  // never asked.
  EXPECT_EQ(user.Count("REGRM004"), 1) << "the run ends before its question";
  EXPECT_FALSE(ReportWritten());
  EXPECT_TRUE(NoFileOpen());

  user.EscAfterPolls(100);
  user.Answer("REGRM004", "3");
  Register(3);
  EXPECT_EQ(user.Count("XXXXM018"), 1) << "the report's cancel message";
  EXPECT_TRUE(NoFileOpen());
  user.EscAfterPolls(0);
}

TEST_F(RegisterRunTest, DamagedInputsGiveAMessageAndNoHang) {
  fs::remove(dir.path() / "FAMILYD.WRK");
  Register(2);
  EXPECT_TRUE(Shown("REGRM002"));
  EXPECT_FALSE(ReportWritten());
  EXPECT_TRUE(NoFileOpen());
  RestoreFamily();

  struct Loop {
    const char* name;
    std::function<void()> damage;
  } loops[] = {
      {"Fay's latest marriage points back to itself",
       [] {
         // Each marriage record carries a separate link for either partner. The link on Fay's side
         // is the one bent back, so a walk along her marriages would meet the same record for
         // ever.
         ReadPerson(6);
         const int16_t first = Person.firstMarriage;
         ReadMiscRecord(first);
         (Marriage.partner1 == 6 ? Marriage.partner1Next : Marriage.partner2Next) = first;
         WriteMiscRecord();
       }},
      {"Carl's last child points back to his first",
       [] {
         ReadPerson(3);
         const int16_t first = Person.firstChild;
         // Uly (21) closes a ring of Carl's ten children. Only the chain by the father is changed;
         // Dora's chain still ends.
         ReadPerson(21);
         Person.nextChildOfFather = first;
         WritePerson();
       }},
  };
  for (const Loop& l : loops) {
    // Both values of the marriage order are tried, as the damaged chains have to be noticed
    // whichever way the marriages are taken.
    for (int16_t sp12 : {int16_t{1}, int16_t{2}}) {
      // The damage is written to the files, so each of the four runs starts again from the family
      // as it was set up.
      RestoreFamily();
      OpenFamilyFiles("WRITE");
      l.damage();
      CloseFamilyFiles();
      SetRegisterOption("SP12", sp12);
      // Earlier runs of the loop have already shown this message, so only a rise in the count
      // proves anything for the present one.
      const int before = user.Count("XXXXM058");
      Register(2);
      EXPECT_GT(user.Count("XXXXM058"), before) << l.name << " SP12 " << sp12;
      EXPECT_TRUE(NoFileOpen()) << l.name;
    }
  }

  // A work file cut short.
  RestoreFamily();
  const std::string bytes = dir.Read("FAMILYR.WRK");
  // Only the end of the run and the closing of its files are checked here; no particular message
  // is asked for.
  dir.Write("FAMILYR.WRK", bytes.substr(0, bytes.size() / 2));
  user.Answer("REGRM004", "3");
  Register(3);
  EXPECT_TRUE(NoFileOpen());
}

TEST_F(RegisterRunTest, SetUpListsTheRegisterInTheRunner) {
  ProgramId = "REGR";
  RegisterReportMain("INIT");
  ASSERT_TRUE(ReportRunnerLoaded());
  EXPECT_EQ(RPgm().codes, std::vector<std::string>{"REGR"});
  EXPECT_EQ(RunState.currentProgramId, "KDRREGR ");
  EXPECT_TRUE(ProgramEntryBuilt("REGR"));
}

// DispatchMenuItem needs a host; this one ignores the actions handed to it, so the test opens no
// window.
class NoWindows : public MainMenuHost {
 public:
  void RunMenuAction(const MenuItem&) override {}
};

TEST_F(RegisterRunTest, EachMenuItemPrintsToTheViewer) {
  NoWindows host;
  int runs = 0;
  for (const MenuItem& item : MainMenuItems()) {
    // The null check has to come first, because building a std::string from a null pointer is
    // undefined.
    if (!item.programId || std::string(item.programId) != "REGR") continue;
    // A runner left from the item before would let the assertion below pass although this item
    // loaded nothing.
    if (ReportRunnerLoaded()) RPgm().UnloadRunner();
    DispatchMenuItem(item, host);
    ASSERT_TRUE(ReportRunnerLoaded());
    RPgm().PRTDestClick(kDestScreen);
    const int before = viewerOpened;
    user.Answer("REGRM004", "3");
    RPgm().PrintClick();
    EXPECT_EQ(viewerOpened, before + 1) << item.caption;
    EXPECT_FALSE(Shown("XXXXM099"));
    EXPECT_TRUE(NoFileOpen());
    ++runs;
  }
  // Guards against a loop that passes because no menu item carries the program id.
  EXPECT_EQ(runs, 3) << "Ancestor, Descendant, Relative";
}

}  // namespace
}  // namespace zodada::testing
