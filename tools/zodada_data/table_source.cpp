#include "table_source.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/numbers.h"
#include "platform/ansi.h"

namespace zodada::data_tool {

namespace {

namespace fs = std::filesystem;

bool Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "zodada_data: %s: %s\n", where.c_str(), what.c_str());
  return false;
}

// The integers of a directive such as "#length 45" or "#key 1 4".
bool DirectiveNumbers(const std::string& text, std::vector<int>& numbers) {
  std::istringstream in(text);
  int n;
  while (in >> n) numbers.push_back(n);
  return in.eof() && !numbers.empty();
}

}  // namespace

bool ReadTableSource(const std::string& path, TableFileTable& table) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path, "cannot be read");
  table = TableFileTable{};
  table.name = fs::path(path).stem().string();
  bool lengthGiven = false;
  size_t longest = 0;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string where = path + ":" + std::to_string(number);
    if (!line.empty() && line[0] == '#') {
      std::vector<int> values;
      if (line.rfind("#length ", 0) == 0) {
        if (!DirectiveNumbers(line.substr(8), values) || values.size() != 1 || !FitsInt16(values[0]))
          return Fail(where, "expected #length N");
        table.length = static_cast<int16_t>(values[0]);
        lengthGiven = true;
      } else if (line.rfind("#key ", 0) == 0) {
        if (!DirectiveNumbers(line.substr(5), values) || values.size() != 2) return Fail(where, "expected #key C L");
        table.keyColumn = static_cast<int16_t>(values[0]);
        table.keyLength = static_cast<int16_t>(values[1]);
      }
      continue;
    }
    std::string row = AnsiFromUtf8(line);
    longest = std::max(longest, row.size());
    table.rows.push_back(row);
  }
  if (!lengthGiven) table.length = static_cast<int16_t>(std::max<size_t>(1, std::min<size_t>(longest, 255)));
  return true;
}

bool ReadTableSources(const std::string& dataDir, std::vector<TableFileTable>& tables) {
  fs::path folder = fs::path(dataDir) / "tables";
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  if (ec) return Fail(folder.string(), "cannot be listed");
  std::sort(files.begin(), files.end());
  tables.clear();
  for (const fs::path& file : files) {
    TableFileTable table;
    if (!ReadTableSource(file.string(), table)) return false;
    tables.push_back(std::move(table));
  }
  return true;
}

}  // namespace zodada::data_tool
