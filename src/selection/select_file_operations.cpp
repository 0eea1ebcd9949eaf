/*
 * Writes the selection and its rules to a select file, and reads one back either in place of the
 * present selection or combined with it. The file holds a header, then the rules at a fixed size,
 * then one mark byte per person counted from 1. SelectFILE picks the direction, turns a RunError
 * into a message with StatusFlag 0, and closes the channel.
 */
#include "selection/select_file_operations.h"

#include <algorithm>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/message_display.h"
#include "core/record_access.h"
#include "common/run_error.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/select_file.h"
#include "core/selection.h"

namespace zodada {

namespace {

// Positions count from 1. Passing the rule count plus 1 gives the first byte behind the rules,
// where the marks begin.
int64_t RulePosition(int i) { return kSelectHeaderSize + static_cast<int64_t>(kSelectRuleSize) * (i - 1) + 1; }

void Save(SearchRules& rules) {
  OpenSelectFile("NEW");
  if (StatusFlag == 0) return;
  SelectHeader& h = SelectHeaderBuffer;
  h.program = FixedText(Mid(RunState.currentProgramId, 4, 4), 4);
  h.ruleCount = static_cast<uint8_t>(rules.ruleCount);
  h.secondSelect = static_cast<uint8_t>(rules.secondSelect);
  for (int i = 1; i <= rules.ruleCount; ++i)
    PutBytes(kSelectChannel, RulePosition(i), EncodeSelectRule(rules.rule[static_cast<size_t>(i)]));
  h.primary = h.secondary = 0;
  h.lowest = 32767;
  h.highest = 0;
  std::string bytes;
  // Unselected persons get a zero byte as well, since a person is found again by position alone.
  for (int16_t n = 1; n <= LastSelectedId && static_cast<size_t>(n) < SelectionMarks.size(); ++n) {
    const uint8_t v = static_cast<uint8_t>(SelectionMarks[static_cast<size_t>(n)] & 0xFF);
    bytes += static_cast<char>(v);
    CountSelectFlag(h, n, v);
  }
  PutBytes(kSelectChannel, RulePosition(rules.ruleCount + 1), bytes);
  h.total = static_cast<int16_t>(h.primary + h.secondary);
  // The header goes out last because its counts are known only after the marks have been walked.
  h.state = 2;
  PutBytes(kSelectChannel, 1, EncodeSelectHeader(h));
  SelectedCount = h.total;
  PrimaryCount = h.primary;
  SecondaryCount = h.secondary;
}

// Takes the file's mark f and the present mark m. For "MERG" 1 wins, so 2 with 1 gives 1. "AND"
// works on bits, so 1 with 2 gives 0. "EXCL" clears whoever the file marks and keeps the others.
int16_t Combined(const std::string& option, int16_t f, int16_t m) {
  if (option == "LOAD") return f;
  if (option == "MERG") return ((f | m) & 1) ? 1 : static_cast<int16_t>(f | m);
  if (option == "AND") return static_cast<int16_t>(f & m);
  return f != 0 ? 0 : m;  // "EXCL"
}

void Combine(const std::string& option, SearchRules& rules) {
  OpenSelectFile("READ");
  if (StatusFlag == 0) return;
  const SelectHeader h = SelectHeaderBuffer;
  rules.secondSelect = h.secondSelect;
  // A file without rules leaves the form's rules alone. Otherwise the old ones are blanked first:
  // 5 rules replaced by 2 would leave slots 3 to 5 filled.
  if (h.ruleCount > 0) {
    for (int i = 1; i <= rules.ruleCount; ++i) {
      rules.rule[static_cast<size_t>(i)] = SelectRule{};
      rules.masks[static_cast<size_t>(i)] = 0;
    }
    // A file of more than 9 rules gives the form its first 9.
    const int count = std::min<int>(h.ruleCount, kMaxRules);
    for (int i = 1; i <= count; ++i) {
      SelectRule& rule = rules.rule[static_cast<size_t>(i)];
      rule = DecodeSelectRule(GetBytes(kSelectChannel, RulePosition(i), kSelectRuleSize));
      // The file carries no masks, and matching depends on them, so they are worked out again.
      rules.masks[static_cast<size_t>(i)] = CriteriaMask(rule);
    }
    rules.ruleCount = static_cast<int16_t>(count);
  }
  const int32_t persons = FromStoredRecord(NameHeaderBuffer.recordCount);
  // Kept before the reset, as the last loop needs to know how far the old marks reach.
  const int32_t formerLast = LastSelectedId;
  FirstSelectedId = 32767;
  LastSelectedId = 0;
  if (option == "LOAD") SelectionMarks.assign(static_cast<size_t>(persons) + 1, 0);
  if (SelectionMarks.size() < static_cast<size_t>(persons) + 1) SelectionMarks.resize(static_cast<size_t>(persons) + 1, 0);
  int16_t primary = 0, secondary = 0;
  auto count = [&](int32_t n, int16_t mark) {
    if (mark <= 0) return;
    primary = static_cast<int16_t>(primary + (mark & 1));
    if ((mark & 3) == 2) ++secondary;
    FirstSelectedId = std::min<int16_t>(FirstSelectedId, static_cast<int16_t>(n));
    LastSelectedId = std::max<int16_t>(LastSelectedId, static_cast<int16_t>(n));
  };
  // The flag bytes follow all the rules the header counts.
  const int32_t lastByte = std::min<int32_t>(h.highest, persons);
  // Uses the header's count, not the capped one: with 12 rules the marks start at
  // RulePosition(13).
  const std::string bytes = lastByte > 0 ? GetBytes(kSelectChannel, RulePosition(h.ruleCount + 1), static_cast<size_t>(lastByte)) : "";
  for (int32_t n = 1; n <= lastByte; ++n) {
    int16_t& mark = SelectionMarks[static_cast<size_t>(n)];
    mark = Combined(option, static_cast<uint8_t>(bytes[static_cast<size_t>(n - 1)]), mark);
    count(n, mark);
  }
  // These persons lie beyond the file's marks, so the file counts as 0 for them. With 100 in the
  // file and a former last of 150, "AND" clears 101 to 150, while "MERG" and "EXCL" keep and count
  // them.
  for (int32_t n = std::max(lastByte, 0) + 1; n <= formerLast && n <= persons; ++n) {
    int16_t& mark = SelectionMarks[static_cast<size_t>(n)];
    if (option == "AND") mark = 0;
    count(n, mark);
  }
  SelectionMarks[0] = FirstSelectedId;
  PrimaryCount = primary;
  SecondaryCount = secondary;
  SelectedCount = static_cast<int16_t>(primary + secondary);
  SelectionSearched = false;
}

}  // namespace

void SelectFILE(const std::string& option, SearchRules& rules) {
  try {
    if (option == "SAVE") Save(rules);
    else if (option == "LOAD" || option == "MERG" || option == "AND" || option == "EXCL") Combine(option, rules);
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM030", e.number(), 0);
    StatusFlag = kFalse;
  }
  // Reached after success, a failed open and a RunError alike.
  CloseChannel(kSelectChannel);
}

}  // namespace zodada
