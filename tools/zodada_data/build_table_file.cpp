// KDRTABLE.TDF from data/tables/<NAME>.txt (format in table_source.h): the header, the
// directory and the rows, written by the program's own table file writer. A file whose
// positions, counts or size would not fit the 16-bit fields is refused.
#include <cstdio>

#include "builders.h"
#include "common/channels.h"
#include "common/run_error.h"
#include "core/system_tables.h"
#include "table_source.h"

namespace zodada::data_tool {

bool BuildTableFile(const std::string& dataDir, const std::string& runDir) {
  std::vector<TableFileTable> tables;
  if (!ReadTableSources(dataDir, tables)) return false;
  std::string bytes, problem;
  if (!MakeTableFile(tables, bytes, problem)) {
    std::fprintf(stderr, "zodada_data: KDRTABLE.TDF: %s\n", problem.c_str());
    return false;
  }
  std::string path = runDir + "/KDRTABLE.TDF";
  try {
    OpenChannel(1, path, ChannelMode::Output);
    WriteChannelText(1, bytes);
    CloseChannel(1);
  } catch (const RunError& e) {
    std::fprintf(stderr, "zodada_data: %s: %s\n", path.c_str(), e.what());
    return false;
  }
  return true;
}

}  // namespace zodada::data_tool
