// The readable source of a system table, data/tables/<NAME>.txt: one row per line, exactly the
// row text in UTF-8 (stored in Windows-1252); a first line "#length N" gives the entry length
// (otherwise the longest row's), "#key C L" the key column and length, other "#" lines are
// comments. Shared by the table file and the initialization file builders.
#pragma once
#include <string>
#include <vector>

#include "core/system_tables.h"

namespace zodada::data_tool {

// Reads one table source; false after printing what is wrong.
bool ReadTableSource(const std::string& path, TableFileTable& table);
// Every table source under dataDir/tables, in name order; false after printing what is wrong.
bool ReadTableSources(const std::string& dataDir, std::vector<TableFileTable>& tables);

}  // namespace zodada::data_tool
