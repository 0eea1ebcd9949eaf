// The shipped tables and message groups, loaded as the start-up loads them, for tests of runs
// that show their own messages and use the tables by name. The initialization file is read
// from the current folder; the table and message files from StartDir.
#pragma once
#include <string>

namespace zodada::testing {

// Loads every system table and the message groups from `startDir` (ending in "/"), whose
// ZODADAIT.DAT the current folder must hold as well. Fails the test when a file cannot be used.
void LoadShippedTablesAndMessages(const std::string& startDir);

}  // namespace zodada::testing
