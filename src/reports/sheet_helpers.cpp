/*
 * Supplies sheets with print switches, label texts, event descriptions, marriage and address lists
 * and the marks for link codes. Switches and labels are loaded into shared tables that are then
 * read by position, so their order is fixed. Marriages and addresses are followed record by record
 * through the files: marriages come back last first from a stack, addresses sorted with the latest
 * year first.
 */
#include "reports/sheet_helpers.h"

#include <cstdlib>
#include <optional>

#include "common/fixed_text.h"
#include "core/chain_walk.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/report_options.h"
#include "reporting/report_texts.h"

namespace zodada {

// One character per option, in the order of kSwitchOptions; a blank means the option was not
// found.
std::string PrintSwitches(12, ' ');

void LoadPrintSwitches() {
  static constexpr const char* kSwitchOptions[12] = {"PRSP", "PRCH", "PRAD", "PRCM", "PRME", "PRED",
                                                     "PRWK", "PRML", "PRXA", "PRXC", "PREV", "CHCM"};
  PrintSwitches.assign(12, ' ');
  for (size_t n = 0; n < 12; ++n) {
    const int16_t value = GetReportOption(kSwitchOptions[n]);
    // FoundFlag belongs to the lookup just made. Only the first digit of the value without its
    // sign is kept: -1 gives "1" and 12 also gives "1".
    if (FoundFlag == kTrue) PrintSwitches[n] = std::to_string(std::abs(value))[0];
  }
}

// The index is the label number, so entry 0 is a filler and an insertion would renumber all labels
// after it. One code can serve several labels through its part: "02015" is label 18 with part 2
// and label 19 with part 3.
const std::array<ReportLabelSource, kSheetLabelCount + 1>& SheetLabelSources() {
  static const std::array<ReportLabelSource, kSheetLabelCount + 1> sources = {{
      {"", 0},
      {"06010", 2}, {"01010", 2}, {"01013", 2}, {"02010", 2}, {"01020", 2},  // 1-5
      {"01023", 2}, {"01024", 2}, {"01030", 2}, {"01032", 2}, {"01040", 2},  // 6-10
      {"01042", 2}, {"01016", 2}, {"02011", 2}, {"02020", 2}, {"02021", 2},  // 11-15
      {"02030", 2}, {"02031", 2}, {"02015", 2}, {"02015", 3}, {"01015", 3},  // 16-20
      {"01026", 3}, {"01034", 3}, {"01027", 3}, {"01044", 3}, {"01028", 3},  // 21-25
      {"01030", 1}, {"01032", 1}, {"01040", 1}, {"01042", 1}, {"02020", 1},  // 26-30
      {"03001", 2}, {"03010", 2}, {"03020", 2}, {"03030", 2}, {"03031", 2},  // 31-35
      {"03032", 2}, {"03033", 2}, {"03034", 2}, {"03035", 2}, {"03037", 2},  // 36-40
      {"03036", 2}, {"04001", 3}, {"04014", 2}, {"04011", 2}, {"04012", 2},  // 41-45
      {"04013", 2}, {"05010", 2}, {"05011", 2}, {"05030", 2}, {"05031", 2},  // 46-50
      {"05032", 2}, {"05033", 2}, {"05034", 2}, {"05040", 2}, {"05041", 2},  // 51-55
      {"05042", 2}, {"05043", 2}, {"05044", 2}, {"05050", 2}, {"05051", 2},  // 56-60
      {"05052", 2}, {"05060", 2}, {"05061", 2}, {"07004", 2}, {"07010", 2},  // 61-65
      {"05031", 3}, {"01027", 2},                                            // 66-67
  }};
  return sources;
}

void LoadSheetLabels() {
  ReportLabels.assign(kSheetLabelCount + 1, std::string());
  ReportLabelCols.assign(kSheetLabelCount + 1, 0);
  const auto& sources = SheetLabelSources();
  for (size_t n = 1; n < sources.size(); ++n) {
    ReportLabels[n] = ReportLabelWord(std::string(sources[n].code), sources[n].part);
    // The width is the length of the text just loaded, so it must be set again whenever the label
    // changes.
    ReportLabelCols[n] = static_cast<int16_t>(ReportLabels[n].size());
  }
}

std::string EventDescription(const std::string& code) {
  // Compared in place: every event entry of a sheet looks its code up.
  const std::string_view wanted = RTrimView(code);
  // Row 0 carries the number of rows in its first byte, read unsigned so that counts above 127 do
  // not turn negative. The loop also stops at the table's real end.
  const size_t rows = EventTable.empty() || EventTable[0].empty()
                          ? 0
                          : static_cast<unsigned char>(EventTable[0][0]);
  for (size_t r = 1; r <= rows && r < EventTable.size(); ++r)
    if (RTrimView(std::string_view(EventTable[r]).substr(0, 8)) == wanted) return Mid(EventTable[r], 13);
  // An unknown code stands for itself, returned as it was passed, with its trailing blanks.
  return code;
}

void ResetMarriageStack(MarriageStack& stack) {
  stack.capacity = 10;
  // Ten entries plus entry 0, which stays 0 and marks the bottom of the stack.
  stack.entries.assign(11, 0);
  stack.top = 0;
}

// Puts the person's marriages on the stack in chain order and returns the last one, or 0 for an
// empty chain. PopMarriage then leads back towards the first.
int16_t StackMarriageChain(MarriageStack& stack, int16_t person, int16_t first) {
  stack.top = 0;
  if (stack.entries.size() < static_cast<size_t>(stack.capacity) + 1)
    stack.entries.resize(static_cast<size_t>(stack.capacity) + 1, 0);
  WalkChain(
      FromStoredRecord(first), MiscCount(),
      [&](int32_t link) -> std::optional<int32_t> {
        const int16_t record = ToStoredRecord(link);
        // Grows by five when full: the eleventh marriage raises the capacity to 15 and the entries
        // to 16.
        if (stack.top >= stack.capacity) {
          stack.capacity = static_cast<int16_t>(stack.capacity + 5);
          stack.entries.resize(static_cast<size_t>(stack.capacity) + 1, 0);
        }
        ++stack.top;
        stack.entries[static_cast<size_t>(stack.top)] = record;
        ReadMiscRecord(record);
        if (StatusFlag != kTrue) return std::nullopt;
        // The next link depends on the person and is taken from the record just read, so the read
        // must come first.
        return FromStoredRecord(NextMarriageOf(person));
      },
      "marriage");
  return stack.entries[static_cast<size_t>(stack.top)];
}

// Drops the top and returns the one below: with 5 and 9 stacked, 9 on top, the calls give 5, then
// 0, and 0 from then on.
int16_t PopMarriage(MarriageStack& stack) {
  if (stack.top > 0) --stack.top;
  return stack.entries[static_cast<size_t>(stack.top)];
}

void AddressList::Clear() {
  records_.clear();
  keys_.clear();
}

void AddressList::Append(int16_t address) {
  // Record 0 means no address, so callers can pass an empty link.
  if (address == 0) return;
  if (records_.capacity() == 0) records_.reserve(30);
  else if (records_.size() == records_.capacity()) records_.reserve(records_.capacity() + 10);
  records_.push_back(address);
}

std::vector<int16_t> AddressList::Order() {
  std::vector<size_t> order;
  keys_.assign(records_.size(), std::string());
  // The chains of the person and of the marriages are walked side by side (each address
  // appends its next one), so every record of the address file is met at most once in a sound
  // family; a record met again means a chain loops back: said once, and that link is not taken.
  std::vector<bool> met(static_cast<size_t>(AddressCount()) + 1, false);
  bool damaged = false;
  // The size is asked anew each round because Append lengthens the list while it is walked.
  for (size_t i = 0; i < records_.size(); ++i) {
    const int32_t number = FromStoredRecord(records_[i]);
    if (number > 0 && static_cast<size_t>(number) < met.size()) met[static_cast<size_t>(number)] = true;
    ReadAddress(records_[i]);
    if (StatusFlag != kTrue) {
      // An unreadable address ends the walk: it and the entries not yet reached are dropped, while
      // those before it keep their order.
      records_.resize(i);
      keys_.resize(i);
      break;
    }
    const int32_t next = FromStoredRecord(AddressIndex.next);
    if (next != 0) {
      // A link outside the address file is treated like one that loops back: reported, not
      // followed.
      if (next > 0 && static_cast<size_t>(next) < met.size() && !met[static_cast<size_t>(next)]) {
        met[static_cast<size_t>(next)] = true;
        Append(AddressIndex.next);
        // Keys and records share their index, so both lists grow together.
        keys_.resize(records_.size());
      } else if (!damaged) {
        damaged = true;
        ReportDamagedChain("address");
      }
    }
    // Only the year, the first four characters, decides the order. Years 1900, 1920, 1920 come out
    // as the second, third and first entry: equal years keep the order in which they were met.
    keys_[i] = ZeroPadNumber(AddressIndex.fromYear, 4) + ZeroPadNumber(AddressIndex.fromMonthDay, 4);
    // Insert: ahead of every earlier entry whose year is smaller.
    size_t at = order.size();
    while (at > 0 && keys_[order[at - 1]].compare(0, 4, keys_[i], 0, 4) < 0) --at;
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), i);
  }
  std::vector<int16_t> result;
  result.reserve(order.size());
  for (size_t i : order) result.push_back(records_[i]);
  return result;
}

std::string LinkCodeMark(int16_t code, bool adoptive) {
  // The low two bits decide first, so code 5 gives "*" whatever adoptive says. Code 4 has neither
  // bit and gives "*" only when adoptive is set, otherwise an empty mark.
  switch (code & 3) {
    case 1: return "*";
    case 2: return "?";
    default: return adoptive && (code & 4) != 0 ? "*" : std::string();
  }
}

}  // namespace zodada
