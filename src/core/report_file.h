// The report definition file's records: the 86-byte report definition, the heads of heading
// lines, named texts and field labels, the 6-byte option string, and the writer that lays a
// whole file out (used by the data tool; the loader reads the same records).
//
// File layout: a 24-byte header (kind "RDF", status byte, ten counts), the directory (10 bytes
// per report: code, definition flag, reserved, 1-based position of the definition), the tables
// (12-byte head: name, reserved, count; then counted entries), the default report's named
// texts, field labels and option strings, then each report's definition followed by its
// option strings, heading lines, named texts and field labels.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/definition_files.h"

namespace zodada {

constexpr size_t kReportHeaderSize = 24;
constexpr size_t kOldReportHeaderSize = 22;  // status byte 0: no default option count
constexpr size_t kReportDirEntrySize = 10;
constexpr size_t kReportTableHeadSize = 12;
constexpr size_t kReportDefinitionSize = 86;
constexpr size_t kReportItemHeadSize = 9;    // named text and field label heads
constexpr size_t kHeadingHeadSize = 4;
constexpr size_t kOptionStringSize = 6;

// Indexes of the ten integers of the "RDF" header (DefinitionHeader::values).
enum ReportHeaderValue {
  kRdfDefinitions = 0,
  kRdfHeadingLines = 1,
  kRdfNamedTexts = 2,
  kRdfFieldLabels = 3,
  kRdfOptionStrings = 4,
  kRdfTables = 5,
  kRdfDefaultTexts = 6,
  kRdfDefaultFields = 7,
  kRdfDefaultOptions = 8,
};

// One report's definition as stored.
struct ReportDefinition {
  std::string code = "    ";
  int16_t definitionFlag = 0;   // save counter: (|flag| + 1) mod 256 at each save
  int16_t reportNumber = 0;     // recorded in the reference file
  std::string description = std::string(40, ' ');
  // Message codes 1 to 5 ("M015" ...): printing goes on, a program's pause, the pause at a
  // page end, cancelled by Esc, the pause after the last page. Element 0 unused.
  std::array<std::string, 6> messageCodes{"", "    ", "    ", "    ", "    ", "    "};
  int16_t optionCount = 0;
  int16_t headingCount = 0;
  int16_t textCount = 0;
  int16_t fieldCount = 0;
  int16_t textWidth = 0;        // 0 or less: the page width less the margins
  int16_t linesAfterHeading = 0;
  int16_t linesAfterTitle = 0;
  int16_t reserved = 0;
  int16_t linesBeforeFooting = 0;
};

ReportDefinition ReportDefinitionFromBytes(std::string_view bytes);
std::string ReportDefinitionToBytes(const ReportDefinition& def);

// A field label's head: 5-character code, column byte and the lengths of parts A, L and H.
struct ReportField {
  std::string code = "     ";
  uint8_t column = 0;
  std::array<uint8_t, 3> partLengths{};
  int TextLength() const { return partLengths[0] + partLengths[1] + partLengths[2]; }
};
ReportField ReportFieldFromBytes(std::string_view head);
std::string ReportFieldToBytes(const ReportField& head);

// The whole content of a report definition file, as the writer lays it out.
struct ReportFileTable {
  std::string name;                  // up to 8 characters
  std::vector<std::string> entries;  // at most 255 characters each
};
struct ReportFileText {
  std::string name;  // 8 characters
  std::string text;
};
struct ReportFileField {
  ReportField head;
  std::string text;  // parts A, L and H one after the other
};
struct ReportFileOption {
  std::string keyword;  // 4 characters
  int16_t value = 0;
};
struct ReportFileReport {
  ReportDefinition def;  // counts are set by the writer
  std::vector<ReportFileOption> options;
  std::vector<std::string> headingLines;  // three head characters, then the text
  std::vector<ReportFileText> texts;
  std::vector<ReportFileField> fields;
};
struct ReportFileContents {
  std::vector<ReportFileTable> tables;
  std::vector<ReportFileText> defaultTexts;
  std::vector<ReportFileField> defaultFields;
  std::vector<ReportFileOption> defaultOptions;
  std::vector<ReportFileReport> reports;
};

// The file's bytes (status byte 1). Returns false with `problem` naming what does not fit:
// a definition beginning beyond byte 32767, a count beyond 32767, a text longer than 255.
bool ReportFileBytes(const ReportFileContents& contents, std::string& bytes, std::string& problem);

// An option string of the file: the keyword blank-padded to 4 and the value, low byte first.
std::string OptionStringBytes(std::string_view keyword, int16_t value);

}  // namespace zodada
