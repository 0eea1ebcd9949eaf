/*
 * Judges persons against search rules and keeps the selection marks in step with the result.
 * SelectSET flags the candidates with bit 8, then drops those that meet no rule or marks relatives
 * with 4, and at the end folds the marks back to 1 or 2 and recounts them. The person under test
 * sits in the shared record Person, and the rule's criteria mask tells PersonMatchesRule which
 * parts to test. Person, Marriage, AddressIndex and StatusFlag are shared by the helpers, so a
 * read made for a relative or a marriage replaces what was there; copies of Person are kept where
 * it is needed afterwards.
 */
#include "selection/search_rules.h"

#include <algorithm>
#include <optional>

#include "core/chain_walk.h"
#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "common/record_layout.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/soundex.h"
#include "platform/ansi.h"
#include "selection/latest_address.h"
#include "core/select_file.h"
#include "core/selection.h"

namespace zodada {

namespace {

// One layout serves both the writer and the reader, so the two cannot drift apart. The fields lie
// without gaps: the surname at 6 takes 20 bytes, so the given names start at 26, and the last mark
// at 158 ends the 159 bytes. Moving an offset makes select files already written decode wrongly.
template <class F, class R>
void RuleLayout(F& f, R& r) {
  f.Int(0, r.lowest);
  f.Int(2, r.highest);
  f.Int(4, r.flags);
  f.Text(6, 20, r.surname);
  f.Text(26, 30, r.givenNames);
  f.Int(56, r.birthFromMonthDay);
  f.Int(58, r.birthFromYear);
  f.Int(60, r.birthToMonthDay);
  f.Int(62, r.birthToYear);
  f.Text(64, 41, r.birthPlace);
  f.Int(105, r.deathFromMonthDay);
  f.Int(107, r.deathFromYear);
  f.Int(109, r.deathToMonthDay);
  f.Int(111, r.deathToYear);
  f.Text(113, 41, r.deathPlace);
  f.Text(154, 1, r.gender);
  f.Text(155, 1, r.fatherMark);
  f.Text(156, 1, r.motherMark);
  f.Text(157, 1, r.birthMark);
  f.Text(158, 1, r.deathMark);
}

// The lower-case letter of an upper-case letter of the code page, 0 for any other byte.
unsigned char LowerOfUpper(unsigned char c) {
  static const std::array<unsigned char, 256> lower = [] {
    std::array<unsigned char, 256> t{};
    // Inverts AnsiUpper, once, on the first call. Counting down and filling empty places only
    // means that the highest code wins when two letters share an upper-case form.
    for (int l = 255; l >= 1; --l) {
      unsigned char u = AnsiUpper(static_cast<unsigned char>(l));
      if (u != l && t[u] == 0) t[u] = static_cast<unsigned char>(l);
    }
    return t;
  }();
  return lower[c];
}

// The sound-code search of "~": `letter` is looked for in the target from the left; the code of
// the `length` target characters from each place is compared with `code` over `compare`
// characters. Places are tried up to and including the first one at position 30 or beyond.
bool SoundAt(const std::string& target, char letter, size_t length, const std::string& code, size_t compare) {
  // The place limit is tested after the compare. With the letter at offsets 10, 40 and 45, the
  // places 10 and 40 are compared and 45 is not, as 40 + 1 has passed 30.
  for (size_t at = target.find(letter); at != std::string::npos; at = target.find(letter, at + 1)) {
    std::string found(4, '0');
    Soundex(target.substr(at, length), found);
    if (found.compare(0, compare, code, 0, compare) == 0) return true;
    if (at + 1 >= 30) break;
  }
  return false;
}

}  // namespace

std::string EncodeSelectRule(const SelectRule& r) {
  return EncodeWith(r, kSelectRuleSize, [](FieldWriter& f, const SelectRule& x) { RuleLayout(f, x); });
}

SelectRule DecodeSelectRule(const std::string& b) {
  return DecodeWith<SelectRule>(b, [](FieldReader& f, SelectRule& x) { RuleLayout(f, x); });
}

// PersonMatchesRule tests the same bits, so a new part of a rule needs its bit in both. A rule
// with a lowest number of 100 and a surname gives 1 + 4 = 5; a blank rule gives 0 and matches
// everybody. Texts are compared with their padding, so a surname must be 20 characters long: an
// empty string would count as a criterion.
int16_t CriteriaMask(const SelectRule& r) {
  const SelectRule blank;
  int16_t m = 0;
  if (r.lowest != blank.lowest || r.highest != blank.highest) m |= 1;
  if (r.gender != blank.gender) m |= 2;
  if (r.surname != blank.surname) m |= 4;
  if (r.givenNames != blank.givenNames) m |= 8;
  if (r.birthFromMonthDay != blank.birthFromMonthDay || r.birthFromYear != blank.birthFromYear ||
      r.birthToMonthDay != blank.birthToMonthDay || r.birthToYear != blank.birthToYear)
    m |= 16;
  if (r.birthPlace != blank.birthPlace) m |= 32;
  if (r.deathFromMonthDay != blank.deathFromMonthDay || r.deathFromYear != blank.deathFromYear ||
      r.deathToMonthDay != blank.deathToMonthDay || r.deathToYear != blank.deathToYear)
    m |= 64;
  if (r.deathPlace != blank.deathPlace) m |= 128;
  if (r.flags != blank.flags) m |= 256;
  if (r.birthMark != blank.birthMark || r.deathMark != blank.deathMark) m |= 512;
  if (r.fatherMark != blank.fatherMark || r.motherMark != blank.motherMark) m |= 1024;
  return m;
}

bool TEXTSearch(const std::string& patternText, const std::string& targetText) {
  const std::string pattern = RTrim(patternText);
  // An empty target and an empty pattern body both become one blank, so "=" alone matches an empty
  // field and "#=" matches a filled one.
  const std::string target = targetText.empty() ? std::string(" ") : targetText;
  size_t i = 0;
  // Takes a prefix character if it is next. The calls below fix the order, so "#^Berg" is negate
  // and caret with the body "Berg", while "=#A" looks for exactly "#A".
  auto prefix = [&](char c) {
    if (i < pattern.size() && pattern[i] == c) {
      ++i;
      return true;
    }
    return false;
  };
  const bool negate = prefix('#');
  const bool caret = prefix('^');
  const bool shortCode = caret && prefix('^');
  const bool exact = prefix('=');
  const bool sound = prefix('~');
  std::string body = pattern.substr(i);
  bool match = false;
  if (!sound) {
    if (body.empty()) body = " ";
    if (exact) {
      match = target == body;
    } else {
      match = target.find(body) != std::string::npos;
      // Only an upper-case first letter is retried, once, as its lower-case letter.
      unsigned char lower = LowerOfUpper(static_cast<unsigned char>(body[0]));
      // With "^Berg" the target "Lindberg" fails on "Berg" and then matches on "berg". An exact
      // pattern never gets here.
      if (!match && caret && lower != 0) {
        body[0] = static_cast<char>(lower);
        match = target.find(body) != std::string::npos;
      }
    }
  } else {
    std::string code(4, '0');
    Soundex(body, code);
    size_t compare = 4;
    // A code "S530" is compared over 3 characters, since the last digit other than "0" is the
    // third. A code "S000" leaves the loop without a hit and compares the letter alone.
    if (shortCode) {
      compare = 1;
      for (size_t k = code.size(); k > 1; --k)
        if (code[k - 1] != '0') {
          compare = k;
          break;
        }
    }
    const size_t length = pattern.size();
    match = SoundAt(target, code[0], length, code, compare);
    const unsigned char letter = static_cast<unsigned char>(code[0]);
    // The sound search looks for the code's letter as it is written, so lower-case places need
    // this second pass. The limit 90 is "Z": letters of the code page above it get the first pass
    // only.
    if (!match && caret && letter <= 90 && LowerOfUpper(letter) != 0)
      match = SoundAt(target, static_cast<char>(LowerOfUpper(letter)), length, code, compare);
  }
  if (negate) match = !match;
  // Set after the negation, so it agrees with the return value. It also overwrites the status of
  // an earlier read, which must therefore be tested before any text is matched.
  StatusFlag = match ? kTrue : kFalse;
  return match;
}

// Needs the number alone, which lets MatchesAnyRule pass over a rule without reading the person.
bool RuleTakesNumber(const SelectRule& rule, int16_t mask, int32_t n) {
  return !(mask & 1) || (n >= rule.lowest && n <= rule.highest);
}

namespace {

// The person's marriages from the first along the person's own next-marriage links; `step`
// gets each family record read into Marriage and returns false to stop.
template <class Step>
void EachMarriage(const Step& step) {
  const int16_t self = Person.ownNumber;
  WalkChain(FromStoredRecord(Person.firstMarriage), MiscCount(), [&](int32_t m) -> std::optional<int32_t> {
    ReadMiscRecord(ToStoredRecord(m));
    if (StatusFlag == 0) return std::nullopt;
    if (!step()) return std::nullopt;
    // A family record lies on the chains of both partners, so the link to follow depends on which
    // partner the person is. It is fetched after the step, so a step must leave Marriage as it
    // found it.
    return FromStoredRecord(Marriage.partner1 == self ? Marriage.partner1Next : Marriage.partner2Next);
  }, "");
}

// An address may hang on the person or on any of the person's family records. The walk stops at
// the first one found.
bool HasResidence() {
  if (Person.firstAddress != 0) return true;
  bool found = false;
  EachMarriage([&] {
    found = Marriage.firstAddress != 0;
    return !found;
  });
  return found;
}

// The questions are joined by "and", and a question with no bit set is left out. Flags 17 (1 + 16)
// hold for a person with a marriage and no children. The residence question comes last because it
// may have to walk the marriages.
bool FlagAnswersHold(int16_t flags) {
  const PersonRecord& p = Person;
  if ((flags & kMarriedYes) && p.firstMarriage == 0) return false;
  if ((flags & kMarriedNo) && p.firstMarriage != 0) return false;
  // Looks at the first family record alone. The person must have no death year, and the marriage
  // neither an end year nor an end month and day; a failed read counts as no.
  if (flags & kMarriedCurrent) {
    if (p.firstMarriage == 0 || p.deathYear != 0) return false;
    ReadMiscRecord(p.firstMarriage);
    if (StatusFlag == 0 || Marriage.endYear != 0 || Marriage.endMonthDay != 0) return false;
  }
  if ((flags & kChildrenYes) && p.firstChild == 0) return false;
  if ((flags & kChildrenNo) && p.firstChild != 0) return false;
  if ((flags & kCommentsYes) && p.firstNote == 0) return false;
  if ((flags & kCommentsNo) && p.firstNote != 0) return false;
  if ((flags & kEventsYes) && p.firstEvent == 0) return false;
  if ((flags & kEventsNo) && p.firstEvent != 0) return false;
  // Two bits of the person's flags matter here, 64 and 32 (together 96). "Yes" needs 64, "any" is
  // content with either, and "no" wants both clear.
  if ((flags & kChangedYes) && !(p.flags & 64)) return false;
  if ((flags & kChangedNo) && (p.flags & 96)) return false;
  if ((flags & kChangedAny) && !(p.flags & 96)) return false;
  if (flags & (kResidenceYes | kResidenceNo | kResidenceCurrent)) {
    const bool has = HasResidence();
    if ((flags & (kResidenceYes | kResidenceCurrent)) && !has) return false;
    if ((flags & kResidenceNo) && has) return false;
    // Reached only when some address exists. A to-date on the latest one, even a partial one,
    // means that the residence is not current.
    if (flags & kResidenceCurrent) {
      FindLatestAddress();
      if (AddressIndex.toYear != 0 || AddressIndex.toMonthDay != 0) return false;
    }
  }
  return true;
}

// Year and month-day are two separate ranges, not one date. With years 1850 to 1860 and month-days
// 501 to 531, a person with 1855 and 601 fails although 1855 lies between the years.
bool InRange(int16_t year, int16_t monthDay, int16_t fromYear, int16_t fromMd, int16_t toYear, int16_t toMd) {
  return year >= fromYear && year <= toYear && monthDay >= fromMd && monthDay <= toMd;
}

bool MarkMatches(const std::string& rule, const std::string& field) {
  return rule == " " || rule == CertaintyMark(field);
}

}  // namespace

// Expects the person already read into Person, and leaves that record in place for the next rule.
// The parts are joined by "and", so the first one that fails decides. The number bounds, bit 1,
// are not tested here.
bool PersonMatchesRule(const SelectRule& rule, int16_t mask) {
  std::string birthPlace, deathPlace;
  // The place texts are built only when a place is asked for. Person is saved and put back around
  // the call, as the tests below must still see the person under test.
  if (mask & (32 | 128)) {
    std::string bdate, ddate, age;
    birthPlace.assign(41, ' ');
    deathPlace.assign(41, ' ');
    PersonRecord keep = Person;
    VitalEventsText(bdate, birthPlace, ddate, deathPlace, age);
    Person = keep;
  }
  if ((mask & 2) && rule.gender != Person.gender) return false;
  // Both sides are trimmed because TEXTSearch trims only its pattern: with "=" a name still
  // carrying its padding would never equal the pattern.
  if ((mask & 4) && !TEXTSearch(RTrim(rule.surname), RTrim(Person.surname))) return false;
  if ((mask & 8) && !TEXTSearch(RTrim(rule.givenNames), RTrim(Person.givenNames))) return false;
  if ((mask & 16) && !InRange(Person.birthYear, Person.birthMonthDay, rule.birthFromYear, rule.birthFromMonthDay,
                              rule.birthToYear, rule.birthToMonthDay))
    return false;
  if ((mask & 64) && !InRange(Person.deathYear, Person.deathMonthDay, rule.deathFromYear, rule.deathFromMonthDay,
                              rule.deathToYear, rule.deathToMonthDay))
    return false;
  // The answers may read family and address records, hence the saved copy here too.
  if (mask & 256) {
    PersonRecord keep = Person;
    const bool holds = FlagAnswersHold(rule.flags);
    Person = keep;
    if (!holds) return false;
  }
  if ((mask & 32) && !TEXTSearch(RTrim(rule.birthPlace), RTrim(birthPlace))) return false;
  if ((mask & 128) && !TEXTSearch(RTrim(rule.deathPlace), RTrim(deathPlace))) return false;
  if ((mask & 512) && !(MarkMatches(rule.birthMark, "BD") && MarkMatches(rule.deathMark, "DD"))) return false;
  if ((mask & 1024) && !(MarkMatches(rule.fatherMark, "FID") && MarkMatches(rule.motherMark, "MID"))) return false;
  return true;
}

namespace {

int32_t SelectionPersonCount() { return FromStoredRecord(NameHeaderBuffer.recordCount); }

// Marks person n as added by the second select when he is not marked yet.
void AddRelative(int32_t n) {
  // Father or mother 0, meaning none, falls out here. A mark already set stays, so a primary
  // person is not demoted. The new mark 4 lacks bit 8, so relatives added in this run do not bring
  // in relatives of their own.
  if (n >= 1 && static_cast<size_t>(n) < SelectionMarks.size() && SelectionMarks[static_cast<size_t>(n)] == 0)
    SelectionMarks[static_cast<size_t>(n)] = 4;
}

// The other partner of the family record in Marriage.
int32_t OtherPartner(int16_t self) {
  return FromStoredRecord(Marriage.partner1 == self ? Marriage.partner2 : Marriage.partner1);
}

// Gives a number out of range the same outcome as a failed read, so callers test StatusFlag alone.
void ReadRelative(int32_t n) {
  if (n < 1 || n > PersonCount()) {
    StatusFlag = kFalse;
    return;
  }
  ReadPerson(ToStoredRecord(n));
}

// Every child of parent p along the chain via father (p the father) or via mother.
template <class Step>
void EachChild(int32_t parent, int32_t first, const Step& step) {
  WalkChain(first, PersonCount(), [&](int32_t c) -> std::optional<int32_t> {
    ReadRelative(c);
    if (StatusFlag == 0) return std::nullopt;
    // A child lies on one chain for each parent, and the father field tells which chain this is.
    // The next link is taken before the step runs, because the step may read another record into
    // Person.
    const bool viaFather = FromStoredRecord(Person.father) == parent;
    const int32_t next = FromStoredRecord(viaFather ? Person.nextChildOfFather : Person.nextChildOfMother);
    step(c);
    return next;
  }, "children");
}

void AddSecondSelections(int32_t j, int16_t choices) {
  ReadRelative(j);
  if (StatusFlag == 0) return;
  // The reads below replace Person, so the links of person j are taken from this copy.
  const PersonRecord self = Person;
  const int32_t father = FromStoredRecord(self.father), mother = FromStoredRecord(self.mother);
  if (choices & kParents) {
    AddRelative(father);
    AddRelative(mother);
  }
  if (choices & kSiblings) {
    // Walking the chains of both parents brings in half-siblings as well. Person j turns up there
    // too but is already marked, as are full siblings on the second walk.
    for (int32_t parent : {father, mother}) {
      if (parent == 0) continue;
      ReadRelative(parent);
      if (StatusFlag == 0) continue;
      EachChild(parent, FromStoredRecord(Person.firstChild), [](int32_t c) { AddRelative(c); });
    }
  }
  if (choices & (kChildren | kSpouseOfChild)) {
    EachChild(j, FromStoredRecord(self.firstChild), [&](int32_t c) {
      if (choices & kChildren) AddRelative(c);
      if ((choices & kSpouseOfChild) && Person.firstMarriage != 0) {
        const PersonRecord child = Person;
        ReadMiscRecord(child.firstMarriage);
        if (StatusFlag != 0) AddRelative(OtherPartner(child.ownNumber));
        Person = child;
      }
    });
  }
  if (choices & (kSpouse | kParentOfSpouse)) {
    // EachMarriage starts from Person, which may hold a parent or a child by now.
    Person = self;
    std::vector<int32_t> partners;
    EachMarriage([&] {
      partners.push_back(OtherPartner(self.ownNumber));
      return true;
    });
    for (int32_t partner : partners) {
      if (choices & kSpouse) AddRelative(partner);
      if (choices & kParentOfSpouse) {
        ReadRelative(partner);
        if (StatusFlag == 0) continue;
        AddRelative(FromStoredRecord(Person.father));
        AddRelative(FromStoredRecord(Person.mother));
      }
    }
  }
}

bool MatchesAnyRule(int32_t n, const SearchRules& rules) {
  bool read = false;
  for (int i = 1; i <= rules.ruleCount; ++i) {
    const int16_t mask = rules.masks[static_cast<size_t>(i)];
    const SelectRule& rule = rules.rule[static_cast<size_t>(i)];
    if (!RuleTakesNumber(rule, mask, n)) continue;
    // Read at most once, and only when some rule takes the number. A person who cannot be read
    // matches nothing, and "AppRule" then drops him.
    if (!read) {
      ReadPerson(ToStoredRecord(n));
      if (StatusFlag == 0) return false;
      read = true;
    }
    if (PersonMatchesRule(rule, mask)) return true;
  }
  return false;
}

}  // namespace

void SelectSET(const std::string& option, SearchRules& rules) {
  const bool applyRules = option == "AppRule";
  // "AppRule" needs at least one rule and "App2ndS" at least one choice; otherwise the selection
  // stays untouched.
  if (applyRules ? rules.ruleCount == 0 : option != "App2ndS" || rules.secondSelect == 0) return;
  const int32_t persons = SelectionPersonCount();
  if (persons == 0) {
    ShowMessage("LISTM016");
    CloseMessageWindow();
    return;
  }
  if (SelectionMarks.size() < static_cast<size_t>(persons) + 1) SelectionMarks.resize(static_cast<size_t>(persons) + 1, 0);
  // The value is a bit mask over the marks: 1 the primary set, 2 the secondary set, 3 both. The
  // question is asked only when both sets have members, and Esc leaves before any mark has
  // changed.
  int16_t chosen = 3;
  if (PrimaryCount > 0 && SecondaryCount > 0) {
    ShowMessage("LISTM017");
    if (AnswerKey == kKeyEsc) {
      CloseMessageWindow();
      return;
    }
    chosen = AnswerText == "1" ? 1 : AnswerText == "2" ? 2 : 3;
  }
  const int16_t chosenCount = chosen == 1 ? PrimaryCount : chosen == 2 ? SecondaryCount : SelectedCount;
  if (chosenCount <= 0) {
    ShowMessage("LISTM018");
    CloseMessageWindow();
    return;
  }
  // The rules' person-number range narrows only "AppRule", and clears only the chosen set.
  int32_t first = FirstSelectedId, last = LastSelectedId;
  if (applyRules) {
    // Takes the span over all rules. Rules for 10 to 50 and 200 to 300 give 10 to 300; person 100
    // stays a candidate and is dropped later by MatchesAnyRule.
    int32_t low = 32767, high = 0;
    for (int i = 1; i <= rules.ruleCount; ++i) {
      low = std::min<int32_t>(low, rules.rule[static_cast<size_t>(i)].lowest);
      high = std::max<int32_t>(high, rules.rule[static_cast<size_t>(i)].highest);
    }
    first = std::max(first, low);
    last = std::min(last, high);
  }
  last = std::min(last, persons);
  // Keeps first within 1 to last when the ranges do not meet. A selection of 10 to 50 under a rule
  // for 200 to 300 gives first 200 and last 50, so first becomes 50; that one person is still
  // judged by the rules.
  first = std::max<int32_t>(1, std::min(first, last));
  bool candidates = false;
  for (int32_t n = 1; n <= persons; ++n) {
    int16_t& mark = SelectionMarks[static_cast<size_t>(n)];
    if (!(mark & chosen)) continue;
    if (n < first || n > last) {
      if (applyRules) mark = 0;
      continue;
    }
    // Bit 8 tells the persons chosen at the start from relatives marked during the next pass. The
    // old bits stay, so the mark can be folded back afterwards.
    mark = static_cast<int16_t>(mark | 8);
    candidates = true;
  }
  if (candidates && !RunState.familyFilesOpen) OpenFamilyFiles("READ");
  // If the files did not open, nobody is judged, and the candidates get their former marks back
  // below.
  if (candidates && RunState.familyFilesOpen) {
    for (int32_t n = first; n <= last; ++n) {
      int16_t& mark = SelectionMarks[static_cast<size_t>(n)];
      if (!(mark & 8)) continue;
      if (applyRules) {
        if (!MatchesAnyRule(n, rules)) SelectionMarks[static_cast<size_t>(n)] = 0;
      } else {
        AddSecondSelections(n, rules.secondSelect);
      }
    }
  }
  PrimaryCount = SecondaryCount = 0;
  FirstSelectedId = 32767;
  LastSelectedId = 0;
  for (int32_t n = 1; n <= persons; ++n) {
    int16_t& mark = SelectionMarks[static_cast<size_t>(n)];
    // Bit 1 wins over the rest: 9 (1 + 8) becomes 1, while 10 (2 + 8) and a relative's 4 become 2.
    // The counts and bounds are rebuilt from nothing, and an empty selection keeps first 32767 and
    // last 0.
    if (mark & 1) {
      mark = 1;
      ++PrimaryCount;
    } else if (mark & 6) {
      mark = 2;
      ++SecondaryCount;
    } else {
      mark = 0;
      continue;
    }
    FirstSelectedId = std::min<int16_t>(FirstSelectedId, static_cast<int16_t>(n));
    LastSelectedId = std::max<int16_t>(LastSelectedId, static_cast<int16_t>(n));
  }
  SelectedCount = static_cast<int16_t>(PrimaryCount + SecondaryCount);
  SelectionSearched = true;
  CloseMessageWindow();
}

}  // namespace zodada
