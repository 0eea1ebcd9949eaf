// ZODADAIT.DAT from data/init/ZODADAIT.src. The source holds the sections as plain lines under
// a heading "[NAME]"; the tool writes the section index with each section's byte position.
// A heading "[NAME count]" puts the number of the section's lines before them, "[NAME last]"
// that number less one (a count n followed by elements 0 to n). Under "[TABLES count]" each
// line is a table name, completed with its row count and entry length from data/tables.
// "#" starts a comment line. A file whose positions would not fit the 16-bit fields is refused.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "builders.h"
#include "common/channels.h"
#include "core/init_file.h"
#include "common/run_error.h"
#include "platform/ansi.h"
#include "table_source.h"

namespace zodada::data_tool {

namespace {

namespace fs = std::filesystem;

bool Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "zodada_data: %s: %s\n", where.c_str(), what.c_str());
  return false;
}

struct SourceSection {
  InitSection section;
  std::string count;  // "", "count" or "last"
};

bool ReadInitSource(const std::string& path, std::vector<SourceSection>& sections) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path, "cannot be read");
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string where = path + ":" + std::to_string(number);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      if (line.back() != ']') return Fail(where, "a heading is [NAME], [NAME count] or [NAME last]");
      std::string inside = line.substr(1, line.size() - 2);
      SourceSection s;
      size_t blank = inside.find(' ');
      s.section.name = inside.substr(0, blank);
      if (blank != std::string::npos) s.count = inside.substr(blank + 1);
      if (s.section.name.empty() || (s.count != "" && s.count != "count" && s.count != "last"))
        return Fail(where, "a heading is [NAME], [NAME count] or [NAME last]");
      sections.push_back(s);
      continue;
    }
    if (sections.empty()) return Fail(where, "a line before the first section heading");
    sections.back().section.lines.push_back(AnsiFromUtf8(line));
  }
  return true;
}

// Completes each table name of section TABLES with its row count and entry length.
bool CompleteTablesSection(const std::string& dataDir, InitSection& section) {
  for (std::string& line : section.lines) {
    TableFileTable table;
    std::string path = (fs::path(dataDir) / "tables" / (line + ".txt")).string();
    if (!ReadTableSource(path, table)) return Fail("section TABLES", "no table source for " + line);
    line = "\"" + line + "\"," + std::to_string(table.rows.size()) + "," + std::to_string(table.length);
  }
  return true;
}

}  // namespace

bool BuildInitFile(const std::string& dataDir, const std::string& runDir) {
  std::vector<SourceSection> sources;
  if (!ReadInitSource((fs::path(dataDir) / "init" / "ZODADAIT.src").string(), sources)) return false;
  std::vector<InitSection> sections;
  for (SourceSection& s : sources) {
    if (s.section.name == "TABLES" && !CompleteTablesSection(dataDir, s.section)) return false;
    if (!s.count.empty()) {
      if (s.count == "last" && s.section.lines.empty())
        return Fail("section " + s.section.name, "[NAME last] needs at least one line");
      size_t n = s.section.lines.size() - (s.count == "last" ? 1 : 0);
      s.section.lines.insert(s.section.lines.begin(), std::to_string(n));
    }
    sections.push_back(s.section);
  }
  std::string bytes, problem;
  if (!MakeInitFile(sections, bytes, problem)) return Fail(kInitFileName, problem);
  std::string path = runDir + "/" + kInitFileName;
  try {
    OpenChannel(1, path, ChannelMode::Output);
    WriteChannelText(1, bytes);
    CloseChannel(1);
  } catch (const RunError& e) {
    return Fail(path, e.what());
  }
  return true;
}

}  // namespace zodada::data_tool
