// Search rules and matching: the SelectRule record kept in select files, the pattern matcher of
// names and places (TEXTSearch), the test of one person against one rule, and SelectSET, which
// narrows the selection with the rules ("AppRule") or widens it with close relatives of the
// persons selected ("App2ndS"). The rules themselves live in the selection form's state.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace zodada {

constexpr int kMaxRules = 9;
constexpr int kHoldSlot = 11;
constexpr int kBlankSlot = 12;

struct SelectRule {
  int16_t lowest = 1, highest = 32767;  // person number bounds ("RID")
  int16_t flags = 0;                    // the answers of the six questions (below)
  std::string surname = std::string(20, ' ');
  std::string givenNames = std::string(30, ' ');
  int16_t birthFromMonthDay = 0, birthFromYear = 0, birthToMonthDay = 9999, birthToYear = 9999;
  std::string birthPlace = std::string(41, ' ');
  int16_t deathFromMonthDay = 0, deathFromYear = 0, deathToMonthDay = 9999, deathToYear = 9999;
  std::string deathPlace = std::string(41, ' ');
  std::string gender = " ", fatherMark = " ", motherMark = " ", birthMark = " ", deathMark = " ";
  bool operator==(const SelectRule&) const = default;
};

// Answer bits of the flag word.
enum RuleFlag : int16_t {
  kMarriedYes = 1, kMarriedNo = 2, kMarriedCurrent = 4,
  kChildrenYes = 8, kChildrenNo = 16,
  kResidenceYes = 32, kResidenceNo = 64, kResidenceCurrent = 128,
  kCommentsYes = 256, kCommentsNo = 512,
  kEventsYes = 1024, kEventsNo = 2048,
  kChangedYes = 4096, kChangedNo = 8192, kChangedAny = 16384,
};

// Second-select choices.
enum SecondSelect : int16_t {
  kParents = 2, kSiblings = 4, kChildren = 8, kSpouse = 16, kParentOfSpouse = 32, kSpouseOfChild = 64,
};

std::string EncodeSelectRule(const SelectRule& r);
SelectRule DecodeSelectRule(const std::string& bytes);

// The bits of the parts of `rule` that differ from the blank rule.
int16_t CriteriaMask(const SelectRule& rule);

// The rules of the selection form: slots 1 to 9 the rules, 11 the hold slot, 12 the blank
// rule, with a criteria mask for each of slots 1 to 10; the rule count in use and the
// second-select choices.
struct SearchRules {
  std::array<SelectRule, 13> rule{};
  std::array<int16_t, 11> masks{};
  int16_t ruleCount = 1;
  int16_t secondSelect = 0;
};

// The pattern language of names and places: a pattern may begin with "#" (negate), "^" (retry
// an upper-case first letter as lower case), a second "^" (with "~": compare the sound code up
// to its last digit that is not "0"), "=" (exact) and "~" (sound code). StatusFlag -1 on a
// match, else 0. Both texts come with their trailing blanks removed.
bool TEXTSearch(const std::string& pattern, const std::string& target);

// True when the person in Person (already read, number n) matches `rule` with mask `mask`.
// The number bounds are tested first, by the caller (RuleTakesNumber).
bool RuleTakesNumber(const SelectRule& rule, int16_t mask, int32_t n);
bool PersonMatchesRule(const SelectRule& rule, int16_t mask);

// "AppRule" applies rules 1..ruleCount to the selection, "App2ndS" adds the relatives chosen
// in secondSelect; any other word does nothing.
void SelectSET(const std::string& option, SearchRules& rules);

}  // namespace zodada
