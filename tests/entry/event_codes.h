// The table "EVENTS" listed as table 1 for the tests of the event editing and the event window.
#pragma once
#include <string>
#include <vector>

#include "core/system_tables.h"

namespace zodada::testing {

// Each row an 8-character code, a 4-character tag and the description, chained in order.
inline void ListEventCodes(const std::vector<std::string>& rows) {
  TableCount = 1;
  TableList.assign(2, TableDirEntry{});
  TableList[1].name = "EVENTS  ";
  TableDir.assign(2, ListHeader{});
  TableDir[1].entryLength = 20;
  TableDir[1].firstSlot = 1;
  TableRows = {""};
  TableRows.insert(TableRows.end(), rows.begin(), rows.end());
  TableLinks.assign(rows.size() + 1, SlotLink{});
  for (size_t i = 1; i < rows.size(); ++i) TableLinks[i].next = static_cast<int16_t>(i + 1);
}

}  // namespace zodada::testing
