// The data prompts as logic: the fields each prompt fills, the values it hands back, the
// numbers that do not fit, the endings of each gesture and the window's place.
#include <gtest/gtest.h>

#include <functional>

#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "core/data_prompts.h"
#include "core/message_context.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "platform/clock.h"
#include "platform/settings_store.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"

namespace zodada {
namespace {

// The installed settings and clock are pointers to members of the fixture, so TearDown takes them
// out before those members are destroyed. The fixed date and the 250 persons feed the values the
// prompts propose: 2024 as the last year, 250 as the end of a range.
class DataPromptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    InstallSettings(&settings);
    InstallClock(&clock);
    NameHeaderBuffer.recordCount = ToStoredRecord(250);
  }
  void TearDown() override {
    InstallClock(nullptr);
    InstallSettings(nullptr);
    testing::ResetAllState();
  }
  // Builds what a window hands back. Only Enter carries the true status; an empty value list
  // stands for a window that returns no fields.
  static ModalResult Answer(int16_t key, std::vector<std::string> values) {
    ModalResult r;
    r.key = key;
    r.status = key == kKeyEnter ? kTrue : kFalse;
    r.values = std::move(values);
    return r;
  }
  MemorySettingsStore settings;
  FixedClock clock{DateTime{2024, 5, 1, 10, 0, 0}};
  testing::ScriptedUser user;
};

// What each prompt puts in its fields before the window is shown.
TEST_F(DataPromptsTest, PromptsFillTheirFields) {
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* window;
    std::vector<std::string> args;
  };
  // The lambdas hold these by reference and run only in the loop below, so each sets its own
  // inputs first; otherwise it would see what the case before left.
  int16_t a = 0, b = 0;
  std::string s1, s2;
  std::vector<std::string> lines;
  // A person number is right-aligned in five places, range ends are plain digits and years have
  // four digits with leading zeros. A range end of 300 is cut to the 250 persons. Two hundred
  // years before 150 would be negative, so that beginning is 0000. In the headers the mode takes
  // the place of element 0, and a short array is filled up with empty fields.
  const std::vector<Case> cases = {
      {"base person 0", [&] { a = 0; GetBRID(a); }, "frmKDRVMsgD.GetBRID", {"    0"}},
      {"base person 123", [&] { a = 123; GetBRID(a); }, "frmKDRVMsgD.GetBRID", {"  123"}},
      {"base person 32767", [&] { a = 32767; GetBRID(a); }, "frmKDRVMsgD.GetBRID", {"32767"}},
      {"range 0 0: 1 to the person count", [&] { a = 0; b = 0; GetIDRange(a, b); }, "frmKDRVMsgD.GetIDRange",
       {"1", "250"}},
      {"range end past the count", [&] { a = 5; b = 300; GetIDRange(a, b); }, "frmKDRVMsgD.GetIDRange",
       {"5", "250"}},
      {"range inside", [&] { a = 5; b = 20; GetIDRange(a, b); }, "frmKDRVMsgD.GetIDRange", {"5", "20"}},
      {"years 0 0: 200 years to today", [&] { a = 0; b = 0; GetTLYears(a, b); }, "frmKDRVMsgD.GetTLYears",
       {"1824", "2024"}},
      {"years end 150: no beginning", [&] { a = 0; b = 150; GetTLYears(a, b); }, "frmKDRVMsgD.GetTLYears",
       {"0000", "0150"}},
      {"years beginning kept", [&] { a = 1900; b = 0; GetTLYears(a, b); }, "frmKDRVMsgD.GetTLYears",
       {"1900", "2024"}},
      {"decades", [&] { s1 = "1900"; s2 = "10"; GetDECADES(s1, s2); }, "frmKDRVMsgD.GetDECADES", {"1900", "10"}},
      {"setup name: empty field", [&] { s1 = "OLD"; GetSETUP(s1); }, "frmKDRVMsgD.GetSETUP", {""}},
      {"GEDCOM header", [&] { lines = {"", "Me", "1 Road", "Town", "555", "", "", "c1", "c2"}; GetGCHdrInfo(lines, "GET"); },
       "frmKDRVMsgD.GetGCHdrInfo", {"GET", "Me", "1 Road", "Town", "555", "", "", "c1", "c2"}},
      {"Tiny Tafel header from a short array",
       [&] { lines = {"", "Me"}; GetTTHdrInfo(lines, "GET"); }, "frmKDRVMsgD.GetTTHdrInfo",
       {"GET", "Me", "", "", "", "", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The answer must be queued before the call, which runs the prompt to its end.
    user.AnswerModal(Answer(kKeyEsc, {}));
    c.call();
    ASSERT_FALSE(user.shown().empty());
    EXPECT_EQ(user.shown().back().text, c.window);
    EXPECT_EQ(user.shown().back().args, c.args);
    EXPECT_EQ(AnswerKey, kKeyEsc);
    EXPECT_EQ(StatusFlag, kFalse);
  }
}

// What the numbers prompts hand back from the fields the window left.
TEST_F(DataPromptsTest, NumberFieldsGiveWholeNumbers) {
  struct Case {
    std::vector<std::string> values;
    int16_t key;
    int16_t id1, id2;
  };
  // Reading stops at the first character that cannot belong to the number, so "7x" is 7. A half
  // goes to the even neighbour: 12.5 gives 12, 13.5 gives 14. Negative numbers pass through.
  const std::vector<Case> cases = {
      {{"  12", "40"}, kKeyEnter, 12, 40},
      {{"", ""}, kKeyEnter, 0, 0},            // no digits: 0
      {{"12.5", "13.5"}, kKeyEnter, 12, 14},  // halves to even
      {{"7x", "  "}, kKeyEnter, 7, 0},
      {{"32767", "-5"}, kKeyEnter, 32767, -5},
      {{"3", "9"}, kKeyEsc, 3, 9},            // handed back on a cancel too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values[0] + "/" + c.values[1]);
    int16_t id1 = 0, id2 = 0;
    user.AnswerModal(Answer(c.key, c.values));
    GetIDRange(id1, id2);
    EXPECT_EQ(id1, c.id1);
    EXPECT_EQ(id2, c.id2);
    EXPECT_EQ(AnswerKey, c.key);
    EXPECT_EQ(StatusFlag, c.key == kKeyEnter ? kTrue : kFalse);
  }
  int16_t x = 5;
  user.AnswerModal(Answer(kKeyEnter, {"  42"}));
  GetBRID(x);
  EXPECT_EQ(x, 42);
  int16_t byr = 0, eyr = 0;
  user.AnswerModal(Answer(kKeyEnter, {"1850", "1950"}));
  GetTLYears(byr, eyr);
  EXPECT_EQ(byr, 1850);
  EXPECT_EQ(eyr, 1950);
  // An answer still queued here would mean that a prompt came up less often than scripted.
  EXPECT_EQ(user.pending(), 0u);
}

// Letters where a number is asked for are no number: named in the number message, and the
// prompt is asked again as typed; Esc to the message or to the prompt ends it.
TEST_F(DataPromptsTest, LettersAreRefusedAndAskedAgain) {
  for (const char* typed : {"abc", "x", " -x", "."}) {
    SCOPED_TRACE(typed);
    int16_t x = 10;
    // The list of shown windows grows over the whole loop, so positions count from here. Each
    // round adds three: prompt, message, prompt again.
    const size_t before = user.shown().size();
    user.AnswerModal(Answer(kKeyEnter, {typed}));
    user.AnswerKey(kKeyEnter);
    user.AnswerModal(Answer(kKeyEnter, {"   12"}));
    GetBRID(x);
    EXPECT_EQ(x, 12);
    ASSERT_EQ(user.shown().size(), before + 3);
    EXPECT_EQ(user.shown()[before + 1].id, "XXXXM043");
    // The message names the text without its outer blanks, " -x" as "-x", while the repeated
    // prompt gets it back unchanged.
    EXPECT_EQ(RTrim(MsgContext.variableText), Trim(typed)) << "named in the message";
    EXPECT_EQ(user.shown()[before + 2].args, std::vector<std::string>{typed}) << "asked again as typed";
    EXPECT_EQ(StatusFlag, kTrue);
  }
  // Starting from 10 shows that a cancel at the message gives 0 and does not bring back the number
  // the prompt began with.
  int16_t x = 10;
  user.AnswerModal(Answer(kKeyEnter, {"abc"}));
  user.AnswerKey(kKeyEsc);
  GetBRID(x);
  EXPECT_EQ(AnswerKey, kKeyEsc);
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(x, 0);
  EXPECT_TRUE(HoldsNumber("  ")) << "a blank field is 0";
  EXPECT_TRUE(HoldsNumber("-5"));
  EXPECT_TRUE(HoldsNumber(".5"));
  EXPECT_EQ(user.pending(), 0u);
}

// A person number above 32767 is named in a message and the prompt is asked again as typed;
// after a cancel it gives 0. Nothing wraps.
TEST_F(DataPromptsTest, NumbersThatDoNotFitAreRefused) {
  int16_t x = 10;
  user.AnswerModal(Answer(kKeyEnter, {"99999"}));
  user.AnswerKey(kKeyEnter);
  user.AnswerModal(Answer(kKeyEnter, {"  777"}));
  GetBRID(x);
  EXPECT_EQ(x, 777);
  EXPECT_EQ(user.MessageIds(), std::vector<std::string>{"XXXXM043"});
  // shown() holds windows as well as messages, hence three entries here against one in
  // MessageIds().
  ASSERT_EQ(user.shown().size(), 3u);
  EXPECT_EQ(user.shown()[2].args, std::vector<std::string>{"99999"});
  EXPECT_EQ(AnswerKey, kKeyEnter);
  EXPECT_EQ(StatusFlag, kTrue);

  // Each end is judged by itself: after the cancel 1 is handed back and 40000 becomes 0. The
  // second window still holds 40000, but Esc ends it without another message.
  int16_t id1 = 0, id2 = 0;
  user.AnswerModal(Answer(kKeyEnter, {"1", "40000"}));
  user.AnswerKey(kKeyEnter);
  user.AnswerModal(Answer(kKeyEsc, {"1", "40000"}));
  GetIDRange(id1, id2);
  EXPECT_EQ(id1, 1);
  EXPECT_EQ(id2, 0);
  EXPECT_EQ(StatusFlag, kFalse);

  // Esc to the message cancels the prompt.
  x = 10;
  user.AnswerModal(Answer(kKeyEnter, {"40000"}));
  user.AnswerKey(kKeyEsc);
  GetBRID(x);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(AnswerKey, kKeyEsc);
  EXPECT_EQ(StatusFlag, kFalse);

  int16_t byr = 0, eyr = 0;
  // The exponent is read as part of the number, so this is a thousand million and not a 1 followed
  // by letters.
  user.AnswerModal(Answer(kKeyEnter, {"1e9", "2000"}));  // four characters, far too large
  user.AnswerKey(kKeyEnter);
  user.AnswerModal(Answer(kKeyEnter, {"1900", "2000"}));
  GetTLYears(byr, eyr);
  EXPECT_EQ(byr, 1900);
  EXPECT_EQ(user.pending(), 0u);
}

TEST_F(DataPromptsTest, TextPromptsAndHeadersHandBackTheirFields) {
  std::string name = "OLD";
  user.AnswerModal(Answer(kKeyEsc, {"HALF"}));
  GetSETUP(name);
  EXPECT_EQ(name, "HALF");  // what was typed, also after Esc
  EXPECT_EQ(AnswerKey, kKeyEsc);

  std::string first = "1900", count = "10";
  user.AnswerModal(Answer(kKeyEnter, {"1850 ", "5"}));
  GetDECADES(first, count);
  EXPECT_EQ(first, "1850 ");
  EXPECT_EQ(count, "5");

  // Esc still copies the header fields back.
  std::vector<std::string> lines(9, "x");
  // The eight fields belong to elements 1 to 8; element 0 is no field and must keep its x.
  std::vector<std::string> typed = {"a", "b", "c", "d", "e", "f", "g", "h"};
  user.AnswerModal(Answer(kKeyEsc, typed));
  GetGCHdrInfo(lines, "GET");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), typed);
  EXPECT_EQ(lines[0], "x");
  EXPECT_EQ(AnswerKey, kKeyEsc);
  EXPECT_EQ(AnswerText, std::string(1, '\x1b'));

  // A window closed by its close box hands nothing back.
  lines.assign(11, "y");
  // With no values to copy, all eleven lines must stay as they are and not be blanked.
  user.AnswerModal(Answer(kKeyEsc, {}));
  GetTTHdrInfo(lines, "GET");
  EXPECT_EQ(lines, std::vector<std::string>(11, "y"));

  // SHOW returns at once with the lines shown; the window stays up until it is unloaded.
  lines = {"", "1", "2", "3", "4", "5", "6", "7", "8"};
  // SHOW uses up a queued answer too, so one is given here and none is pending at the end.
  user.AnswerModal(Answer(kKeyEsc, {}));
  GetGCHdrInfo(lines, "SHOW");
  EXPECT_EQ(user.shown().back().args,
            (std::vector<std::string>{"SHOW", "1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(lines[1], "1");
  EXPECT_EQ(user.pending(), 0u);
}

// An empty optional means that the number does not fit in 16 bits, which keeps it apart from the 0
// of a blank field. The limits are not symmetric: -32768 fits, 32768 does not. Halves go to the
// even neighbour, so 2.5 gives 2 and 3.5 gives 4.
TEST_F(DataPromptsTest, WholeNumberValues) {
  struct Case {
    const char* text;
    std::optional<int16_t> value;
  };
  const Case cases[] = {{"", 0},          {"    0", 0},   {"  42", 42},          {"-7", -7},
                        {"2.5", 2},       {"3.5", 4},     {"12ab", 12},          {"32767", 32767},
                        {"32768", std::nullopt},          {"-32768", -32768},    {"99999", std::nullopt},
                        {"1e9", std::nullopt},            {"-1e9", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(WholeNumberValue(c.text), c.value) << c.text;
}

// EndPrompt takes the key and status so far and gives those after the gesture. Enter, the OK
// button and a background double click accept with 13 and -1. A click on label 0, 1 or 3 with a
// filled field sets key 13 but leaves the status at 0; a zero person number or a blank setup name
// closes as a cancel. Labels 2, 4, 5 and 6 do nothing.
TEST_F(DataPromptsTest, GesturesEndPromptsAsTheirTableSays) {
  using G = PromptGesture;
  using K = PromptKind;
  struct Case {
    K kind;
    G gesture;
    int label;
    const char* field;
    bool hides;
    int16_t key, status;
  };
  // Every prompt starts cancelled: key 27, status 0.
  const Case cases[] = {
      {K::Years, G::Enter, -1, "", true, 13, -1},
      {K::Setup, G::Esc, -1, "", true, 27, 0},
      {K::BaseId, G::CloseBox, -1, "    5", true, 27, 0},
      {K::GedcomHeader, G::OkButton, -1, "", true, 13, -1},
      {K::TafelHeader, G::OkButton, -1, "", true, 13, -1},
      {K::IdRange, G::BackgroundDoubleClick, -1, "", true, 13, -1},
      {K::Decades, G::DecadesFrameDoubleClick, -1, "1900", true, 27, -1},
      {K::Years, G::DecadesFrameDoubleClick, -1, "", false, 27, 0},
      {K::BaseId, G::LabelClick, 0, "   12", true, 13, 0},
      {K::BaseId, G::LabelClick, 0, "    0", true, 27, 0},
      {K::Years, G::LabelClick, 1, "1800", true, 13, 0},
      {K::Years, G::LabelClick, 2, "1800", false, 27, 0},
      {K::Setup, G::LabelClick, 3, "HOME", true, 13, 0},
      {K::Setup, G::LabelClick, 3, "   ", true, 27, 0},
      {K::Decades, G::LabelClick, 4, "1900", false, 27, 0},
      {K::IdRange, G::LabelClick, 5, "1", false, 27, 0},
      {K::IdRange, G::LabelClick, 6, "1", false, 27, 0},
      {K::BaseId, G::BaseFrameMouseDown, -1, "    7", true, 27, 0},
      {K::BaseId, G::BaseFrameMouseDown, -1, "    0", false, 27, 0},
  };
  for (const Case& c : cases) {
    // The decades double click changes only the status, giving 27 with -1. The base frame press
    // changes neither value, so it returns the key and status passed in here.
    PromptEnding e = EndPrompt(c.kind, c.gesture, c.label, c.field, kKeyEsc, kFalse);
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " gesture " +
                 std::to_string(static_cast<int>(c.gesture)) + " field '" + c.field + "'");
    EXPECT_EQ(e.hides, c.hides);
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.status, c.status);
  }
  // A person picked with "<" has set the answer; a frame press then keeps it.
  PromptEnding kept = EndPrompt(K::BaseId, G::BaseFrameMouseDown, -1, "    3", kKeyEnter, kFalse);
  EXPECT_EQ(kept.key, kKeyEnter);
}

// The person and setup fields are selected with their blanks, a decade field only up to its last
// character that is not blank: "19  " gives 2.
TEST_F(DataPromptsTest, EnteringAFieldSelectsItsText) {
  EXPECT_EQ(EnterSelectionLength("txtBRID", "   12"), 5);
  EXPECT_EQ(EnterSelectionLength("txtSETUP", "AB  "), 4);
  EXPECT_EQ(EnterSelectionLength("txtDECADE(0)", "19  "), 2);
  EXPECT_EQ(EnterSelectionLength("txtDECADE(1)", ""), 0);
}

TEST_F(DataPromptsTest, TheWindowsPlaceComesFromTheSettingsStore) {
  // First use: three quarters down the screen, centred across it.
  DataPromptPlace first = LoadDataPromptWindow(19200, 14400);
  // The expected place is 14400 * 3 / 4 = 10800 from the top and 19200 / 2 = 9600 across.
  EXPECT_EQ(first.top, 10800);
  EXPECT_EQ(first.centre, 9600);
  EXPECT_TRUE(FormIsLoaded(9, 2));
  EXPECT_EQ(AnswerKey, kKeyEsc);
  EXPECT_EQ(StatusFlag, kFalse);
  // Half of 4601 is added to 1001 before rounding: 3301.5 becomes 3302. Rounding the half first
  // would give 2300 and so 3301.
  UnloadDataPromptWindow(3000, 1001, 4601);  // the centre rounds half to even
  EXPECT_FALSE(FormIsLoaded(9, 2));
  EXPECT_EQ(settings.GetNumber("zodada", "FRMMSGD", "top", 0), 3000);
  EXPECT_EQ(settings.GetNumber("zodada", "FRMMSGD", "center", 0), 3302);
  EXPECT_EQ(DataPromptCentre, 3302);

  // The screen size is the same as before, so a different place can only come from what the unload
  // stored.
  DataPromptPlace again = LoadDataPromptWindow(19200, 14400);
  EXPECT_EQ(again.top, 3000);
  EXPECT_EQ(again.centre, 3302);
}

}  // namespace
}  // namespace zodada
