// KDRRPTS.RDF from data/reports/: DEFAULT.txt (the default report's texts, field labels and
// options), tables/<NAME>.txt (one table entry per line, exactly the entry text) and one
// <CODE>.txt per report definition. Lines of a report source are fields separated by "|":
//   REPORT|code|report number|description
//   MESSAGES|m1|m2|m3|m4|m5            (default M015 M016 M017 M018 M019)
//   PAGE|text width|lines after heading|lines after title|reserved|lines before footing
//   OPTION|keyword|value
//   HEADING|head|text                   (head: section letter, variant, print condition)
//   TEXT|name|text
//   FIELD|code|column|part A|part L|part H
// "#" starts a comment line; blank lines are skipped. Sources are UTF-8, the file Windows-1252.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "builders.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "platform/ansi.h"
#include "core/report_file.h"

namespace zodada::data_tool {

namespace {

namespace fs = std::filesystem;

// Parses the report sources into one ReportFileContents in memory, has ReportFileBytes turn it
// into the file's bytes and writes them in one go. The default report is read first, then the
// tables, then the reports, and a fault in a source ends the build before the output file is
// opened. Lines are converted to Windows-1252 as they are read, so lengths are counted in stored
// characters. A report line then goes through Split into a SourceLine, whose file and number let
// Number, Byte and Expect name the place of a fault.
struct SourceLine {
  std::string file;
  int number = 0;
  std::vector<std::string> fields;
};

// A line of 0 stands for a fault of the whole file, such as one that cannot be read.
bool Fail(const std::string& file, int line, const std::string& what) {
  std::fprintf(stderr, "zodada_data: %s:%d: %s\n", file.c_str(), line, what.c_str());
  return false;
}

bool ReadLines(const fs::path& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path.string(), 0, "cannot be read");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(AnsiFromUtf8(line));
  }
  return true;
}

// Empty fields are kept, so Expect can count them: "A||B" gives "A", "" and "B", and "A|" gives
// "A" and "".
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t bar = line.find('|', start);
    parts.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return parts;
    start = bar + 1;
  }
}

// Accepts the trimmed field only when stol uses all of it and the value fits: "12x" stops after 2
// of 3 characters and 40000 is out of range, so both are refused. An empty field makes stol throw
// and ends in the same message. On failure `out` is left unchanged.
bool Number(const SourceLine& l, size_t field, int16_t& out) {
  const std::string text = Trim(l.fields[field]);
  try {
    size_t used = 0;
    long v = std::stol(text, &used);
    if (used == text.size() && FitsInt16(v)) {
      out = static_cast<int16_t>(v);
      return true;
    }
  } catch (...) {
  }
  return Fail(l.file, l.number, "\"" + text + "\" is not a 16-bit number");
}

// Goes through a signed 16-bit value first, so 256 or -1 is refused here instead of wrapping in
// the cast.
bool Byte(const SourceLine& l, size_t field, uint8_t& out) {
  int16_t v = 0;
  if (!Number(l, field, v)) return false;
  if (v < 0 || v > 255) return Fail(l.file, l.number, "a column must be 0 to 255");
  out = static_cast<uint8_t>(v);
  return true;
}

// `count` includes the line kind in field 0, while the message leaves it out: 3 for OPTION is
// reported as 2 fields. An extra "|" inside a text adds a field and is refused too.
bool Expect(const SourceLine& l, size_t count) {
  if (l.fields.size() == count) return true;
  return Fail(l.file, l.number, l.fields[0] + " takes " + std::to_string(count - 1) + " fields");
}

// One source file into a report (or, with `isDefault`, into the default report's items).
bool ReadReportSource(const fs::path& path, bool isDefault, ReportFileReport& report,
                      ReportFileContents& contents) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) return false;
  bool named = false;
  for (int i = 1; i <= static_cast<int>(lines.size()); ++i) {
    const std::string& text = lines[i - 1];
    if (text.empty() || text[0] == '#') continue;
    SourceLine l{path.filename().string(), i, Split(text)};
    const std::string& kind = l.fields[0];
    if (kind == "TEXT") {
      if (!Expect(l, 3)) return false;
      ReportFileText t{FixedText(l.fields[1], 8), l.fields[2]};
      (isDefault ? contents.defaultTexts : report.texts).push_back(t);
    } else if (kind == "FIELD") {
      if (!Expect(l, 6)) return false;
      ReportFileField f;
      f.head.code = FixedText(l.fields[1], 5);
      if (!Byte(l, 2, f.head.column)) return false;
      for (int p = 0; p < 3; ++p) {
        // Each length must fit one byte. The parts are joined without separators and the lengths
        // tell them apart: "Na", "me" and "" give lengths 2, 2 and 0 and the text "Name".
        if (l.fields[3 + p].size() > 255) return Fail(l.file, l.number, "a label part is over 255 characters");
        f.head.partLengths[p] = static_cast<uint8_t>(l.fields[3 + p].size());
        f.text += l.fields[3 + p];
      }
      (isDefault ? contents.defaultFields : report.fields).push_back(f);
    } else if (kind == "OPTION") {
      if (!Expect(l, 3)) return false;
      ReportFileOption o{FixedText(l.fields[1], 4), 0};
      if (!Number(l, 2, o.value)) return false;
      (isDefault ? contents.defaultOptions : report.options).push_back(o);
    } else if (isDefault) {
      // The kinds below write only to `report`, which for the default report is a throwaway object
      // of BuildReportFile, so such lines are refused instead of being lost.
      return Fail(l.file, l.number, "the default report takes only TEXT, FIELD and OPTION lines");
    } else if (kind == "REPORT") {
      if (!Expect(l, 4)) return false;
      report.def.code = FixedText(l.fields[1], 4);
      if (!Number(l, 2, report.def.reportNumber)) return false;
      report.def.description = FixedText(l.fields[3], 40);
      named = true;
    } else if (kind == "MESSAGES") {
      if (!Expect(l, 6)) return false;
      // messageCodes is used from index 1, which matches the fields because field 0 holds the line
      // kind.
      for (int m = 1; m <= 5; ++m) report.def.messageCodes[m] = FixedText(l.fields[m], 4);
    } else if (kind == "PAGE") {
      if (!Expect(l, 6)) return false;
      if (!Number(l, 1, report.def.textWidth) || !Number(l, 2, report.def.linesAfterHeading) ||
          !Number(l, 3, report.def.linesAfterTitle) || !Number(l, 4, report.def.reserved) ||
          !Number(l, 5, report.def.linesBeforeFooting))
        return false;
    } else if (kind == "HEADING") {
      if (!Expect(l, 3)) return false;
      if (l.fields[1].size() != 3) return Fail(l.file, l.number, "a heading head is 3 characters");
      report.headingLines.push_back(l.fields[1] + l.fields[2]);
    } else {
      return Fail(l.file, l.number, "unknown line kind \"" + kind + "\"");
    }
  }
  if (!isDefault && !named) return Fail(path.filename().string(), 0, "has no REPORT line");
  return true;
}

// A missing folder gives an empty list, not an error. Sorting makes the output independent of the
// order in which the directory lists its files.
std::vector<fs::path> TextFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  if (fs::is_directory(dir))
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

bool BuildReportFile(const std::string& dataDir, const std::string& runDir) {
  const fs::path dir = fs::path(dataDir) / "reports";
  ReportFileContents contents;
  ReportFileReport unused;
  if (!ReadReportSource(dir / "DEFAULT.txt", true, unused, contents)) return false;

  for (const fs::path& file : TextFiles(dir / "tables")) {
    ReportFileTable table{file.stem().string(), {}};
    if (table.name.size() > 8) return Fail(file.string(), 0, "a table name is at most 8 characters");
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) return false;
    // Only comment lines are dropped from a table; a blank line becomes an empty entry.
    for (const std::string& line : lines)
      if (line.empty() || line[0] != '#') table.entries.push_back(line);
    contents.tables.push_back(table);
  }

  for (const fs::path& file : TextFiles(dir)) {
    if (file.filename() == "DEFAULT.txt") continue;
    ReportFileReport report;
    // Preset before parsing, so a source without a MESSAGES line keeps these codes.
    report.def.messageCodes = {"", "M015", "M016", "M017", "M018", "M019"};
    if (!ReadReportSource(file, false, report, contents)) return false;
    for (const auto& other : contents.reports)
      if (other.def.code == report.def.code)
        return Fail(file.filename().string(), 0, "report " + RTrim(report.def.code) + " is defined twice");
    contents.reports.push_back(report);
  }

  std::string bytes, problem;
  if (!ReportFileBytes(contents, bytes, problem)) return Fail("KDRRPTS.RDF", 0, problem);
  const fs::path out = fs::path(runDir) / "KDRRPTS.RDF";
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) return Fail(out.string(), 0, "cannot be written");
  return true;
}

}  // namespace zodada::data_tool
