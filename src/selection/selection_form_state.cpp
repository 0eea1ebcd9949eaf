/*
 * Keeps the rule editing of the selection form as plain data. ShowRule turns a stored rule into
 * the 21 field texts, and StoreFields turns the texts back into a rule with its flag bits and
 * criteria mask. ChangeEnable sets the mode and all that depends on it, and the methods that enter
 * or leave an entry mode go through it. Typed texts live in field until MoveRule, ApplyRules or
 * HoldFields stores them, so the window must copy its controls in before these calls. ApplyRules
 * and AddSelections pass the rules on to SelectSET.
 */
#include "selection/selection_form_state.h"

#include <algorithm>

#include "core/calendar.h"
#include "common/fixed_text.h"
#include "core/masked_keys.h"
#include "common/numbers.h"
#include "core/person_texts.h"
#include "core/shared_state.h"
#include "core/selection.h"

namespace zodada {

namespace {

// The answer bits of the six questions (fields 15 to 20): yes, no, current, any.
struct Answers {
  int16_t yes, no, current, any;
};
// Row q belongs to field 15 + q. A 0 marks an answer the question doesn't have: OR-ing it in
// changes no flag, so such a letter is dropped and the field comes back empty.
constexpr Answers kAnswers[6] = {
    {kMarriedYes, kMarriedNo, kMarriedCurrent, 0}, {kChildrenYes, kChildrenNo, 0, 0},
    {kResidenceYes, kResidenceNo, kResidenceCurrent, 0}, {kCommentsYes, kCommentsNo, 0, 0},
    {kEventsYes, kEventsNo, 0, 0}, {kChangedYes, kChangedNo, 0, kChangedAny},
};

// Past the end of the table this gives a control character and not a blank. StoreFields turns
// empty fields into a blank, which would otherwise match the missing letter.
std::string Letter(size_t element) {
  return element < YesNoLetters.size() ? FixedText(YesNoLetters[element], 1) : std::string("\x01");
}

// The RID fields take five digits, so 99999 can be typed; it becomes 32767. Casting a double
// outside the int16_t range without this would be undefined.
int16_t Bound(const std::string& text) {
  const double v = LeadingNumber(text);
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<int16_t>(v);
}

}  // namespace

int16_t SelectionFormState::InputClass(int index) {
  if (index <= 1) return kFieldDigits;
  if (index <= 4 || index == 9 || index == 13 || index >= 15) return kFieldLetters;
  if (index == 7 || index == 8 || index == 11 || index == 12) return kFieldDate;
  return kFieldFreeText;
}

// The widths 30, 20 and 41 equal the FixedText lengths in StoreFields; a wider field would let in
// text that is cut off when stored.
int SelectionFormState::FieldWidth(int index) {
  switch (index) {
    case 0: case 1: return 5;
    case 5: return 30;
    case 6: return 20;
    case 7: case 8: case 11: case 12: return 10;
    case 10: case 14: return 41;
    default: return 1;
  }
}

// Fills the hold slot as well, so recalling before anything was held shows the blank rule.
void SelectionFormState::Load() {
  rules = SearchRules{};
  rules.rule.fill(SelectRule{});
  rules.masks.fill(0);
  rules.ruleCount = 1;
  rules.secondSelect = 0;
  scrollValue = 1;
  currentRule = 1;
  ShowRule(1);
  ChangeEnable(0);
}

// Request 1 opens rule entry (mode 3) and 2 opens second-select entry (mode 4); any other value
// goes back to idle. The rules themselves aren't touched.
void SelectionFormState::ChangeEnable(int request) {
  if (request == 1 || request == 2) {
    cancelCaption = "Cancel";
    cancelDefault = false;
    baseAndFilesEnabled = false;
    searchCaption = request == 1 ? "Apply Rules" : "Add Selections";
    searchDefault = true;
    secondAndListEnabled = false;
    ruleFrameVisible = request == 1;
    secondFrameVisible = request == 2;
    height = request == 1 ? 5200 : 2950;
    mode = request == 1 ? 3 : 4;
    return;
  }
  searchCaption = "Search";
  searchDefault = false;
  cancelCaption = "Return";
  cancelDefault = true;
  baseAndFilesEnabled = secondAndListEnabled = true;
  ruleFrameVisible = secondFrameVisible = false;
  height = 1750;
  mode = 0;
}

void SelectionFormState::StoreFields(int n) {
  SelectRule& r = rules.rule[static_cast<size_t>(n)];
  auto text = [&](int i) {
    std::string t = Trim(field[static_cast<size_t>(i)]);
    // An empty field becomes one blank, so that the one-letter marks are stored with a length of
    // one.
    return t.empty() ? std::string(" ") : t;
  };
  r.lowest = Bound(text(0));
  r.highest = Bound(text(1));
  r.gender = text(2).substr(0, 1);
  r.fatherMark = text(3).substr(0, 1);
  r.motherMark = text(4).substr(0, 1);
  r.givenNames = FixedText(text(5), 30);
  r.surname = FixedText(text(6), 20);
  r.birthFromMonthDay = DateTextMonthDay(text(7), DateFormatCode);
  r.birthFromYear = DateTextYear(text(7), DateFormatCode);
  r.birthToMonthDay = DateTextMonthDay(text(8), DateFormatCode);
  r.birthToYear = DateTextYear(text(8), DateFormatCode);
  r.birthMark = text(9).substr(0, 1);
  r.birthPlace = FixedText(text(10), 41);
  r.deathFromMonthDay = DateTextMonthDay(text(11), DateFormatCode);
  r.deathFromYear = DateTextYear(text(11), DateFormatCode);
  r.deathToMonthDay = DateTextMonthDay(text(12), DateFormatCode);
  r.deathToYear = DateTextYear(text(12), DateFormatCode);
  r.deathMark = text(13).substr(0, 1);
  r.deathPlace = FixedText(text(14), 41);
  // Rebuilt from zero, so clearing an answer also removes its bit.
  r.flags = 0;
  for (int q = 0; q < 6; ++q) {
    const std::string a = text(15 + q).substr(0, 1);
    const Answers& bits = kAnswers[q];
    if (a == Letter(1)) r.flags |= bits.yes;
    else if (a == Letter(2)) r.flags |= bits.no;
    else if (a == Letter(18)) r.flags |= bits.current;
    else if (a == Letter(4)) r.flags |= bits.any;
  }
  // Slots 1 to 10 alone have a mask and count as rules in use. With a count of 3, storing criteria
  // in rule 4 raises it to 4; storing an empty rule 4 leaves it at 3.
  if (n >= 1 && n <= 10) {
    const int16_t mask = CriteriaMask(r);
    rules.masks[static_cast<size_t>(n)] = mask;
    if (mask != 0 && n > rules.ruleCount) rules.ruleCount = static_cast<int16_t>(n);
  }
}

void SelectionFormState::ShowRule(int n) {
  const SelectRule& r = rules.rule[static_cast<size_t>(n)];
  field[0] = std::to_string(r.lowest);
  field[1] = std::to_string(r.highest);
  field[2] = Trim(r.gender);
  field[3] = Trim(r.fatherMark);
  field[4] = Trim(r.motherMark);
  field[5] = Trim(r.givenNames);
  field[6] = Trim(r.surname);
  field[7] = NumericDateText(r.birthFromMonthDay, r.birthFromYear);
  field[8] = NumericDateText(r.birthToMonthDay, r.birthToYear);
  field[9] = Trim(r.birthMark);
  field[10] = Trim(r.birthPlace);
  field[11] = NumericDateText(r.deathFromMonthDay, r.deathFromYear);
  field[12] = NumericDateText(r.deathToMonthDay, r.deathToYear);
  field[13] = Trim(r.deathMark);
  field[14] = Trim(r.deathPlace);
  for (int q = 0; q < 6; ++q) {
    const Answers& bits = kAnswers[q];
    std::string a;
    if (bits.yes && (r.flags & bits.yes)) a = Letter(1);
    else if (bits.no && (r.flags & bits.no)) a = Letter(2);
    else if (bits.current && (r.flags & bits.current)) a = Letter(18);
    else if (bits.any && (r.flags & bits.any)) a = Letter(4);
    field[static_cast<size_t>(15 + q)] = a;
  }
  if (n <= 10) {
    ruleNumber = std::to_string(n);
    ruleCountText = std::to_string(rules.ruleCount);
  }
}

int SelectionFormState::RefusedDateField() const {
  for (int i : {7, 8, 11, 12}) {
    const std::string& text = field[static_cast<size_t>(i)];
    // 9999 is the open end, month 99 and day 99, and would fail as a real date.
    if (DateTextMonthDay(text, DateFormatCode) == 9999) continue;
    if (!CheckDateText(text, DateFormatCode)) return i;
  }
  return -1;
}

void SelectionFormState::EnterRuleMode() {
  ChangeEnable(1);
  currentRule = 1;
  rules.masks[1] = CriteriaMask(rules.rule[1]);
  // An empty first rule counts as none, so the form shows 1 of 0, and MoveRule can't go past rule
  // 1 until it has a criterion. This must precede ShowRule, which prints the count.
  if (rules.ruleCount == 1 && rules.masks[1] == 0) rules.ruleCount = 0;
  ShowRule(1);
  scrollValue = 1;
  scrollMax = kMaxRules;
}

// Stores the rule being left before moving. With 3 rules, emptying rule 3 lowers the count to 2; a
// move to 4 then exceeds 2 + 1 and the method calls itself with 3. That second pass stores the
// same texts, lowers nothing more and shows rule 3.
void SelectionFormState::MoveRule(int value) {
  refusedField = RefusedDateField();
  if (refusedField >= 0) return;
  StoreFields(currentRule);
  if (currentRule == rules.ruleCount && rules.masks[static_cast<size_t>(currentRule)] == 0) --rules.ruleCount;
  // Only the rules in use and the next free one can be reached.
  if (value > rules.ruleCount + 1) {
    scrollValue = rules.ruleCount + 1;
    MoveRule(scrollValue);
    return;
  }
  scrollValue = value;
  currentRule = static_cast<int16_t>(value);
  ShowRule(currentRule);
}

// A refused date returns before anything is stored and leaves mode 3 on, so the user can correct
// the field.
void SelectionFormState::ApplyRules() {
  refusedField = RefusedDateField();
  if (refusedField >= 0) return;
  SelectionKind = 5;
  StoreFields(currentRule);
  SelectSET("AppRule", rules);
  ChangeEnable(0);
}

void SelectionFormState::EnterSecondSelect() {
  ChangeEnable(2);
  for (int i = 0; i < 6; ++i) checks[static_cast<size_t>(i)] = (rules.secondSelect & (2 << i)) != 0;
}

// Box i gives the bit 2 << i, the same mapping EnterSecondSelect reads: ticking boxes 0 and 3
// gives 2 + 16 = 18.
void SelectionFormState::AddSelections() {
  rules.secondSelect = 0;
  for (int i = 0; i < 6; ++i)
    if (checks[static_cast<size_t>(i)]) rules.secondSelect = static_cast<int16_t>(rules.secondSelect | (2 << i));
  SelectSET("App2ndS", rules);
  SelectionKind = 5;
  ChangeEnable(0);
}

// Drops texts not yet stored; rules that MoveRule has already stored stay as they are.
void SelectionFormState::Cancel() { ChangeEnable(0); }

}  // namespace zodada
