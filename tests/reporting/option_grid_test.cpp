// The options grid editor: filling the grid from a report's option strings, the keys each edit
// type takes, storing, refusing and dropping typed values, moving and scrolling, and the end of
// editing with Save Options and a reload.
#include <gtest/gtest.h>

#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/run_state.h"
#include "reporting/option_grid.h"
#include "report_fixture.h"

namespace zodada::testing {
namespace {

// The runner around the editor, as both runners behave: Esc drops typed text, else ends.
class Host : public OptionEditHost {
 public:
  // Null until SetUp assigns it, and CancelStep dereferences it unchecked, so no key may reach the
  // editor before that.
  OptionGridEditor* editor = nullptr;
  std::vector<bool> controls;  // each SetEditingControls call
  void SetEditingControls(bool editing) override { controls.push_back(editing); }
  void CancelStep() override {
    // The choice hangs on the buffer alone: one Esc ends editing when nothing is typed, while
    // after typed text it takes two.
    if (!editor->EditBuffer.empty()) editor->DropTypedText();
    else editor->EndOptionEdit();
  }
};

// The second argument is the edit type the editor reports: HEAD's "1" is the EditType 1 expected
// in BeginEditsTheFirstRow. "-PG-" is in the table but not among the report's options, so it gets
// no grid row.
const std::vector<std::string>& Rows() {
  static const std::vector<std::string> rows = {
      OptionRow("-PG-", "", "", "Pages"),          OptionRow("HEAD", "1", "Y", "Headings on every page"),
      OptionRow("AREF", "1", "N", "Reference file"), OptionRow("BGPP", "25", "1", "First page to print"),
      OptionRow("APST", "21", "1", "Wide pages"),   OptionRow("AGE", "21", "3", "Ages"),
      OptionRow("DATE", "1", "Y", "Print dates"),   OptionRow("MARY", "21", "4", "Marriages"),
      OptionRow("PIDH", "22", "0", "Person numbers"), OptionRow("LOCK", "-1", "", "Shown only"),
  };
  return rows;
}

// Rows 1 to 10 of the grid: these keywords in this order (ZZZZ is not in RPTOPTS).
const std::vector<std::string> kKeys = {"HEAD", "AREF", "BGPP", "APST", "AGE ", "DATE", "MARY", "PIDH", "LOCK", "ZZZZ"};
// Grid rows count from 1 because row 0 holds the headings, hence kKeys[n - 1] for row n. The
// numbers follow the order of r.options in SetUp, so reordering those options means changing these
// too.
constexpr int kHead = 1, kBgpp = 3, kApst = 4, kPidh = 8, kLock = 9, kUnknown = 10;

class OptionGridTest : public ReportFileTest {
 protected:
  // The order matters: the option table and the report file must exist before the definitions
  // load, and the grid is filled last, from the option strings that the load leaves behind.
  void SetUp() override {
    ReportFileTest::SetUp();
    InstallOptionTable(Rows());
    ReportFileContents c;
    ReportFileReport r = SampleReport("ARPT", 1, "Ancestors");
    // Options are stored as numbers and shown by type: on the Y/N rows 1 shows as Y and 2 as N,
    // numeric rows show the number itself, and the unknown ZZZZ shows its value as a character.
    r.options = {{"HEAD", 1}, {"AREF", 2}, {"BGPP", 1}, {"APST", 1}, {"AGE", 3},
                 {"DATE", 1}, {"MARY", 4}, {"PIDH", 0}, {"LOCK", 0}, {"ZZZZ", 'Q'}};
    c.reports = {r};
    original = WriteFile(c);
    ListReportCodes({"ARPT"});
    LoadReportDefinitions("ARPT");
    ASSERT_EQ(StatusFlag, kTrue);
    host.editor = &editor;
    editor.FillOptionGrid();
  }
  // The cast keeps a byte above 127 from reaching KeyPress as a negative number where char is
  // signed. In these strings "\r" is Enter and "\b" Backspace.
  void Type(const std::string& keys) {
    for (char c : keys) editor.KeyPress(static_cast<unsigned char>(c));
  }
  // OptionRowSlots turns a grid row into an index of ReportOptionTexts. In that string characters
  // 0 to 3 are the keyword, 4 and 5 the binary value, 11 to 15 the value as shown and 16 onward
  // the description. HEAD thus reads 1 here while its cell shows "    Y".
  int16_t Value(int row) const {
    return Bin2ToInt(ReportOptionTexts[static_cast<size_t>(editor.OptionRowSlots[row])].substr(4, 2));
  }
  std::string Cell(int row) const { return editor.grid.cells[static_cast<size_t>(row)][2]; }
  // Leaving a row stores what was typed there, so a move is also a store. A failed ASSERT returns
  // from this helper only; the calling test runs on.
  void GoTo(int row) {
    editor.MoveToRow(row);
    ASSERT_EQ(editor.EditRow, row);
  }

  // Must stay declared before the editor, whose constructor takes it: members are initialised in
  // order of declaration.
  Host host;
  OptionGridEditor editor{host, 4455, 1950, 8};
  std::string original;
};

TEST_F(OptionGridTest, FillLaysOutTheGridFromTheOptionStrings) {
  const OptionGridView& g = editor.grid;
  EXPECT_FALSE(editor.Editing());
  ASSERT_EQ(g.Rows(), 11);
  EXPECT_EQ(g.cells[0][1], "         Option");
  EXPECT_EQ(g.cells[0][2], "Value");
  // The description column takes what the fixed ones leave: 4455 - 1180 = 3275.
  EXPECT_EQ(g.colWidths, (std::array<int, 3>{250, 4455 - 1180, 600}));
  EXPECT_EQ(g.rowHeight, 264) << "(1950 - 100) / 7, rounded";
  const std::vector<std::pair<std::string, std::string>> shown = {
      {"Headings on every page", "    Y"}, {"Reference file", "    N"}, {"First page to print", "    1"},
      {"Wide pages", "    1"}, {"Ages", "    3"}, {"Print dates", "    Y"}, {"Marriages", "    4"},
      {"Person numbers", "    0"}, {"Shown only", "     "}, {"Unknown Option", "    Q"}};
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(kKeys[n - 1]);
    EXPECT_EQ(g.cells[n][0], std::to_string(n));
    EXPECT_EQ(g.cells[n][1], shown[n - 1].first);
    EXPECT_EQ(g.cells[n][2], shown[n - 1].second);
    const std::string& s = ReportOptionTexts[static_cast<size_t>(editor.OptionRowSlots[n])];
    // Keywords fill four characters, so AGE is compared as "AGE " with its trailing blank.
    EXPECT_EQ(s.substr(0, 4), kKeys[n - 1]);
    EXPECT_EQ(s.substr(16), shown[n - 1].first) << "the description follows the 16 characters";
  }
}

TEST_F(OptionGridTest, BeginEditsTheFirstRow) {
  editor.BeginOptionEdit();
  EXPECT_TRUE(editor.Editing());
  EXPECT_TRUE(editor.grid.highlight);
  EXPECT_EQ(host.controls, std::vector<bool>{true});
  EXPECT_EQ(editor.EditRow, 1);
  EXPECT_EQ(editor.grid.row, 1);
  EXPECT_EQ(editor.grid.col, 2);
  EXPECT_EQ(editor.EditType, 1);
  EXPECT_EQ(editor.EditMaxLength, 1);
  EXPECT_EQ(editor.EditPrevious, "Y");
  editor.BeginOptionEdit();  // already editing: nothing
  // Still one call: a second begin must not switch the host's controls again.
  EXPECT_EQ(host.controls.size(), 1u);
}

// The keys a row takes: row, keys typed, the buffer and the value cell afterwards.
TEST_F(OptionGridTest, KeysTakenByEditType) {
  struct Case {
    const char* what;
    int row;
    std::string keys;
    std::string buffer;
    std::string cell;
  };
  // Buffer and cell differ when nothing is accepted: the buffer is then empty and the cell keeps
  // the stored value, as with "    Q" for ZZZZ. In "ny" the n fills the single place, so the y is
  // refused.
  const Case cases[] = {
      {"a letter row takes one upper-cased letter", kHead, "ny", "N", "    N"},
      {"a sixth digit on a 5-digit row", kBgpp, "123456", "12345", "12345"},
      {"a letter on a numeric row", kBgpp, "4a", "4", "    4"},
      {"\"+\" on a numeric row", kPidh, "+7", "+7", "   +7"},
      {"a 1-digit row", kApst, "12", "1", "    1"},
      {"any key on a read-only row", kLock, "5x", "", "     "},
      {"an unknown option takes one character of any kind", kUnknown, "z", "Z", "    Z"},
      {"Backspace and Tab are never typed into a value", kUnknown, "\b\t", "", "    Q"},
      {"nor into a numeric one", kBgpp, "1\b", "1", "    1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor.BeginOptionEdit();
    GoTo(c.row);
    Type(c.keys);
    EXPECT_EQ(editor.EditBuffer, c.buffer);
    EXPECT_EQ(Cell(c.row), c.cell);
    // Nothing is stored, so later cases on the same row still start from its loaded value. Where
    // no key was accepted, this first Esc already ends editing and the second finds it over.
    editor.KeyPress(27);  // drop it
    editor.KeyPress(27);  // end editing
    EXPECT_FALSE(editor.Editing());
  }
}

TEST_F(OptionGridTest, PlusMarksANegativeValue) {
  editor.BeginOptionEdit();
  GoTo(kPidh);
  Type("+7\r");
  // The plus sign is how a minus is typed and shown: "+7" is stored as -7, and the cell goes on
  // showing "+7".
  EXPECT_EQ(Value(kPidh), -7);
  EXPECT_EQ(Cell(kPidh), "   +7");
  EXPECT_EQ(editor.EditRow, kPidh + 1) << "Enter moves on after storing";
}

TEST_F(OptionGridTest, EnterOnTheLastRowStoresAndStays) {
  editor.BeginOptionEdit();
  GoTo(kUnknown);
  Type("k\r");
  // The letter is upper-cased and stored as its character code, so K is 75.
  EXPECT_EQ(Value(kUnknown), 'K');
  EXPECT_EQ(editor.EditRow, kUnknown);
  EXPECT_TRUE(editor.EditBuffer.empty());
  EXPECT_EQ(editor.EditPrevious, "K");
  // With nothing typed, Enter on row 10 neither wraps to row 1 nor runs past the end.
  Type("\r");
  EXPECT_EQ(editor.EditRow, kUnknown);
}

TEST_F(OptionGridTest, EnterWithNothingTypedMovesDownAndScrolls) {
  editor.BeginOptionEdit();
  // Six Enters lead from row 1 to row 7, the last one visible without scrolling.
  for (int row = 1; row < 7; ++row) Type("\r");
  EXPECT_EQ(editor.EditRow, 7);
  EXPECT_EQ(editor.grid.topRow, 1) << "rows 1 to 7 are shown";
  Type("\r");
  EXPECT_EQ(editor.EditRow, 8);
  EXPECT_EQ(editor.grid.row, 8);
  // With seven option rows in view, showing row 8 at the bottom puts row 8 - 7 + 1 = 2 on top.
  EXPECT_EQ(editor.grid.topRow, 2) << "scrolled by one row";
  EXPECT_EQ(Value(kHead), 1) << "nothing was stored";
  // Passing over a row must not count as a change, or a mere look through the options would mark
  // the report as edited.
  EXPECT_EQ(ReportCatalog[1].definitionFlag, 0);
}

TEST_F(OptionGridTest, TypingThenClickingAnotherRowStoresForTheFirst) {
  editor.BeginOptionEdit();
  GoTo(kBgpp);
  Type("42");
  editor.MoveToRow(kApst);
  // The store has to happen before the current row changes; otherwise 42 would land in APST, the
  // row clicked.
  EXPECT_EQ(Value(kBgpp), 42);
  EXPECT_EQ(Value(kApst), 1);
  EXPECT_EQ(Cell(kBgpp), "   42");
  EXPECT_EQ(editor.EditRow, kApst);
  EXPECT_EQ(editor.EditPrevious, "1");
  editor.MoveToRow(0);  // the heading row: row 1
  EXPECT_EQ(editor.EditRow, 1);
}

TEST_F(OptionGridTest, EscDropsTypedTextThenEnds) {
  editor.BeginOptionEdit();
  GoTo(kBgpp);
  Type("77");
  editor.KeyPress(27);
  EXPECT_TRUE(editor.Editing());
  EXPECT_EQ(Cell(kBgpp), "    1");
  EXPECT_TRUE(editor.EditBuffer.empty());
  EXPECT_EQ(editor.EditRow, kBgpp);
  EXPECT_EQ(AnswerKey, 27);
  editor.KeyPress(27);
  EXPECT_FALSE(editor.Editing());
  EXPECT_EQ(Value(kBgpp), 1);
  // Two calls in all: the Esc that only dropped the text left the controls alone.
  EXPECT_EQ(host.controls, (std::vector<bool>{true, false}));
}

// A refused value: the message, the previous value back in the cell and the option string,
// the row kept, the value and the changed mark untouched.
TEST_F(OptionGridTest, RefusedValues) {
  struct Case {
    int row;
    std::string keys;
    std::string id;
    std::string mvar;
    std::string cell;
  };
  // The numbers fit the five places of the buffer, so they are refused only at Enter, where the
  // limit is 32767, the largest value two signed bytes hold.
  const Case cases[] = {
      {kHead, "X", "XXXXM041", "Y,N ", "    Y"},
      {kBgpp, "40000", "XXXXM042", "32767", "    1"},
      {kBgpp, "99999", "XXXXM042", "32767", "    1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The message list grows across the cases, so each one is measured against its own starting
    // count.
    const size_t shownBefore = user.MessageIds().size();
    editor.BeginOptionEdit();
    GoTo(c.row);
    const int16_t before = Value(c.row);
    // Queued before the typing because the message comes up inside the Enter key press.
    user.AnswerKey(kKeyEnter);
    Type(c.keys + "\r");
    ASSERT_EQ(user.MessageIds().size(), shownBefore + 1);
    EXPECT_EQ(user.MessageIds().back(), c.id);
    EXPECT_EQ(RTrim(MsgContext.variableText), RTrim(c.mvar));
    EXPECT_EQ(Cell(c.row), c.cell);
    EXPECT_EQ(ReportOptionTexts[static_cast<size_t>(editor.OptionRowSlots[c.row])].substr(11, 5), c.cell);
    EXPECT_EQ(editor.EditRow, c.row);
    EXPECT_TRUE(editor.EditBuffer.empty());
    EXPECT_EQ(Value(c.row), before);
    EXPECT_EQ(ReportCatalog[1].definitionFlag, 0);
    EXPECT_EQ(ReportFileHeader.kind, "RDF");
    // The refusal has emptied the buffer, so a single Esc ends editing.
    editor.KeyPress(27);
  }
}

TEST_F(OptionGridTest, AStoredValueMarksTheReportAndReachesItsOptionsAtTheEnd) {
  const ReportOptionsRecord before = ReportOptionSets[1];
  editor.BeginOptionEdit();
  Type("N");  // HEAD: no headings
  // Typing changes the buffer and the cell; the option in force follows once the value is stored.
  EXPECT_EQ(ReportOptions[23], kTrue) << "not stored yet";
  editor.EndOptionEdit();  // stores what was typed
  EXPECT_EQ(Value(kHead), 2);
  EXPECT_EQ(ReportOptions[23], 0);
  // A store leaves two marks, one on the report's catalog entry and one on the file header, whose
  // kind goes from "RDF" to "CHG".
  EXPECT_EQ(ReportCatalog[1].definitionFlag, kTrue);
  EXPECT_EQ(ReportFileHeader.kind, "CHG");
  EXPECT_NE(ReportOptionSets[1], before);
  EXPECT_EQ(ReportOptionSets[1][23], 0);
  EXPECT_EQ(editor.grid.topRow, 1);
  EXPECT_FALSE(editor.grid.highlight);
}

TEST_F(OptionGridTest, EditedOptionsStayLoadedForTheRunButNotInTheFile) {
  editor.BeginOptionEdit();
  GoTo(kBgpp);
  Type("9\r");
  editor.EndOptionEdit();
  ReleaseReportDefinition("ARPT");  // the runner closes without Save Options
  // The report stays loaded after its release, so the load below keeps the edited 9 instead of
  // fetching the file's 1.
  EXPECT_EQ(ReportCatalog[1].loaded, kTrue);
  LoadReportDefinitions("ARPT");
  editor.FillOptionGrid();
  EXPECT_EQ(Cell(kBgpp), "    9");
  EXPECT_EQ(dir.Read("KDRRPTS.RDF"), original);
}

TEST_F(OptionGridTest, SaveOptionsThenReload) {
  editor.BeginOptionEdit();
  Type("N");  // HEAD
  // Each move stores the row it leaves: N here, 9 at the next move, and "+3" when editing ends.
  GoTo(kBgpp);
  Type("9");
  GoTo(kPidh);
  Type("+3");
  editor.EndOptionEdit();
  SaveReportDefinition();
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_NE(dir.Read("KDRRPTS.RDF"), original);

  // Drops the edited definitions from memory, so that the values checked below come from the saved
  // file.
  ResetReportDefinitions();
  ListReportCodes({"ARPT"});
  LoadReportDefinitions("ALL");
  LoadReportDefinitions("ARPT");
  ASSERT_EQ(StatusFlag, kTrue);
  editor.FillOptionGrid();
  EXPECT_EQ(Cell(kHead), "    N");
  EXPECT_EQ(Cell(kBgpp), "    1") << "the first page to print is always saved as 1";
  EXPECT_EQ(Cell(kPidh), "   +3");
  EXPECT_EQ(Cell(kApst), "    1");
}

TEST_F(OptionGridTest, AReportWithoutOptionsHasAnEmptyGrid) {
  ReportFileContents c;
  c.reports = {SampleReport("ARPT", 1, "Ancestors")};
  WriteFile(c);
  // SetUp has already loaded ARPT with ten options; without the reset that copy would stay in use.
  ResetReportDefinitions();
  ListReportCodes({"ARPT"});
  LoadReportDefinitions("ARPT");
  editor.FillOptionGrid();
  EXPECT_EQ(editor.grid.Rows(), 1);
  editor.BeginOptionEdit();
  Type("5\r");
  // With no option row there is no room for any key, so the 5 and the Enter pass without effect.
  EXPECT_EQ(editor.EditMaxLength, 0);
  editor.EndOptionEdit();
  EXPECT_FALSE(editor.Editing());
}

}  // namespace
}  // namespace zodada::testing
