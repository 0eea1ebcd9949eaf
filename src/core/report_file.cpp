/*
 * Converts report definitions and field label heads between structs and their stored bytes, and
 * builds a whole report definition file in memory. ReportFileBytes checks every count and text
 * length first, then writes the tables and default items, then the reports. The order matters:
 * narrowing to one-byte and 16-bit fields relies on those checks, and a definition's position
 * depends on the size of all that stands before it. The first check that fails leaves its message
 * in the caller's problem text.
 */
#include "core/report_file.h"

#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "core/report_options.h"

namespace zodada {

namespace {

// 1-based positions of the report definition's fields.
constexpr size_t kDefCode = 1, kDefFlag = 5, kDefNumber = 7, kDefDescription = 9;
constexpr size_t kDefMessages = 49;  // five 4-character codes
constexpr size_t kDefOptionCount = 69, kDefHeadingCount = 71, kDefTextCount = 73,
                 kDefFieldCount = 75, kDefTextWidth = 77, kDefAfterHeading = 79,
                 kDefAfterTitle = 81, kDefReserved = 83, kDefBeforeFooting = 85;

// The length is stored in one byte, so the text must have passed CheckText: 300 characters would
// be stored as 44 and a reader would lose its place.
void PutCountedText(std::string& out, std::string_view text) {
  out += static_cast<char>(static_cast<uint8_t>(text.size()));
  out += text;
}

bool CheckCount(size_t n, const std::string& what, std::string& problem) {
  if (n <= static_cast<size_t>(kInt16Max)) return true;
  problem = what + ": " + std::to_string(n) + " items, at most 32767 fit";
  return false;
}

bool CheckText(std::string_view text, const std::string& what, std::string& problem) {
  if (text.size() <= 255) return true;
  problem = what + ": text of " + std::to_string(text.size()) + " characters, at most 255 fit";
  return false;
}

void PutTexts(std::string& out, const std::vector<ReportFileText>& texts) {
  for (const auto& t : texts) {
    out += FixedText(t.name, 8);
    PutCountedText(out, t.text);
  }
}

// No length stands before the text. A reader takes it from the three part lengths in the head, so
// FixedText brings the text to exactly their sum: parts of 3, 4 and 5 give 12 characters.
void PutFields(std::string& out, const std::vector<ReportFileField>& fields) {
  for (const auto& f : fields) {
    out += ReportFieldToBytes(f.head);
    out += FixedText(f.text, f.head.TextLength());
  }
}

// Writes no count; the number of strings stands in the report's definition, or in the file header
// for the default report.
void PutOptions(std::string& out, const std::vector<ReportFileOption>& options) {
  for (const auto& o : options) out += OptionStringBytes(o.keyword, o.value);
}

bool CheckItems(const std::string& owner, const std::vector<ReportFileText>& texts,
                const std::vector<ReportFileField>& fields, std::string& problem) {
  for (const auto& t : texts)
    if (!CheckText(t.text, owner + " named text " + t.name, problem)) return false;
  for (const auto& f : fields)
    if (!CheckText(f.text, owner + " field " + f.head.code, problem)) return false;
  return CheckCount(texts.size(), owner + " named texts", problem) &&
         CheckCount(fields.size(), owner + " field labels", problem);
}

}  // namespace

// Position 1 of b must be the definition's first byte. The counts are taken as stored and tell how
// many items of each kind follow the 86 bytes.
ReportDefinition ReportDefinitionFromBytes(std::string_view b) {
  ReportDefinition d;
  d.code = GetText(b, kDefCode, 4);
  d.definitionFlag = GetInt16(b, kDefFlag);
  d.reportNumber = GetInt16(b, kDefNumber);
  d.description = GetText(b, kDefDescription, 40);
  // Code i lies 4 * (i - 1) characters after position 49, so code 3 is at 57.
  for (int i = 1; i <= 5; ++i) d.messageCodes[i] = GetText(b, kDefMessages + 4 * (i - 1), 4);
  d.optionCount = GetInt16(b, kDefOptionCount);
  d.headingCount = GetInt16(b, kDefHeadingCount);
  d.textCount = GetInt16(b, kDefTextCount);
  d.fieldCount = GetInt16(b, kDefFieldCount);
  d.textWidth = GetInt16(b, kDefTextWidth);
  d.linesAfterHeading = GetInt16(b, kDefAfterHeading);
  d.linesAfterTitle = GetInt16(b, kDefAfterTitle);
  d.reserved = GetInt16(b, kDefReserved);
  d.linesBeforeFooting = GetInt16(b, kDefBeforeFooting);
  return d;
}

// Mirrors ReportDefinitionFromBytes through the same position constants. The string has its full
// size from the start, and each field is put in its place.
std::string ReportDefinitionToBytes(const ReportDefinition& d) {
  std::string b(kReportDefinitionSize, '\0');
  PutText(b, kDefCode, 4, d.code);
  PutInt16(b, kDefFlag, d.definitionFlag);
  PutInt16(b, kDefNumber, d.reportNumber);
  PutText(b, kDefDescription, 40, d.description);
  for (int i = 1; i <= 5; ++i) PutText(b, kDefMessages + 4 * (i - 1), 4, d.messageCodes[i]);
  PutInt16(b, kDefOptionCount, d.optionCount);
  PutInt16(b, kDefHeadingCount, d.headingCount);
  PutInt16(b, kDefTextCount, d.textCount);
  PutInt16(b, kDefFieldCount, d.fieldCount);
  PutInt16(b, kDefTextWidth, d.textWidth);
  PutInt16(b, kDefAfterHeading, d.linesAfterHeading);
  PutInt16(b, kDefAfterTitle, d.linesAfterTitle);
  PutInt16(b, kDefReserved, d.reserved);
  PutInt16(b, kDefBeforeFooting, d.linesBeforeFooting);
  return b;
}

ReportField ReportFieldFromBytes(std::string_view head) {
  ReportField h;
  h.code = GetText(head, 1, 5);
  h.column = GetByte(head, 6);
  for (int i = 0; i < 3; ++i) h.partLengths[i] = GetByte(head, 7 + i);
  return h;
}

// Gives 5 + 1 + 3 = 9 bytes, in the order ReportFieldFromBytes reads them.
std::string ReportFieldToBytes(const ReportField& h) {
  std::string b = FixedText(h.code, 5);
  b += static_cast<char>(h.column);
  for (uint8_t n : h.partLengths) b += static_cast<char>(n);
  return b;
}

std::string OptionStringBytes(std::string_view keyword, int16_t value) {
  return FixedText(keyword, 4) + IntToBin2(value);
}

bool ReportFileBytes(const ReportFileContents& c, std::string& out, std::string& problem) {
  problem.clear();
  // Counts and texts first: everything must fit its field.
  if (!CheckCount(c.reports.size(), "report definitions", problem) ||
      !CheckCount(c.tables.size(), "tables", problem) ||
      !CheckCount(c.defaultOptions.size(), "default report options", problem) ||
      !CheckItems("default report", c.defaultTexts, c.defaultFields, problem))
    return false;
  for (const auto& t : c.tables) {
    if (!CheckCount(t.entries.size(), "table " + t.name, problem)) return false;
    for (const auto& e : t.entries)
      if (!CheckText(e, "table " + t.name, problem)) return false;
  }
  // The header stores these sums in 16 bits, so they need a check beyond the one on each report:
  // two reports with 20000 named texts each pass singly, but their 40000 do not fit. Default items
  // have header values of their own and are not added here.
  size_t totals[4] = {};  // heading lines, named texts, field labels, option strings
  for (const auto& r : c.reports) {
    const std::string owner = "report " + RTrim(r.def.code);
    if (!CheckItems(owner, r.texts, r.fields, problem) ||
        !CheckCount(r.options.size(), owner + " options", problem) ||
        !CheckCount(r.headingLines.size(), owner + " heading lines", problem))
      return false;
    // The three head characters are stored outside the counted text, so only the characters from
    // the fourth on count towards 255.
    for (const auto& h : r.headingLines)
      if (!CheckText(Mid(h, 4), owner + " heading line " + Mid(h, 1, 3), problem)) return false;
    totals[0] += r.headingLines.size();
    totals[1] += r.texts.size();
    totals[2] += r.fields.size();
    totals[3] += r.options.size();
  }
  if (!CheckCount(totals[0], "heading lines of all reports", problem) ||
      !CheckCount(totals[1], "named texts of all reports", problem) ||
      !CheckCount(totals[2], "field labels of all reports", problem) ||
      !CheckCount(totals[3], "option strings of all reports", problem))
    return false;

  // Everything before the definitions.
  std::string body;
  for (const auto& t : c.tables) {
    std::string head = FixedText(t.name, 8);
    PutInt16(head, 9, 0);
    PutInt16(head, 11, static_cast<int16_t>(t.entries.size()));
    body += head;
    for (const auto& e : t.entries) PutCountedText(body, e);
  }
  // These sections have no stored positions; a reader finds them by going through them in this
  // order with the header's counts.
  PutTexts(body, c.defaultTexts);
  PutFields(body, c.defaultFields);
  PutOptions(body, c.defaultOptions);

  // Positions count from 1, hence the + 1. With two reports and a body of 100 bytes the first
  // definition begins at 24 + 20 + 100 + 1 = 145.
  size_t position = kReportHeaderSize + kReportDirEntrySize * c.reports.size() + body.size() + 1;
  std::string directory, definitions;
  for (const auto& r : c.reports) {
    // Only the beginning of a definition has to fit the directory's 16-bit field; the last one may
    // run past byte 32767.
    if (position > static_cast<size_t>(kInt16Max)) {
      problem = "report " + RTrim(r.def.code) + " would begin at byte " + std::to_string(position) +
                "; definitions must begin within the first 32767 bytes";
      return false;
    }
    // The copy takes its counts from the vectors, so counts left in r.def by the caller never
    // reach the file.
    ReportDefinition d = r.def;
    d.optionCount = static_cast<int16_t>(r.options.size());
    d.headingCount = static_cast<int16_t>(r.headingLines.size());
    d.textCount = static_cast<int16_t>(r.texts.size());
    d.fieldCount = static_cast<int16_t>(r.fields.size());
    std::string entry = FixedText(d.code, 4);
    PutInt16(entry, 5, d.definitionFlag);
    PutInt16(entry, 7, 0);
    PutInt16(entry, 9, static_cast<int16_t>(position));
    directory += entry;

    std::string def = ReportDefinitionToBytes(d);
    PutOptions(def, r.options);
    for (const auto& h : r.headingLines) {
      def += FixedText(h, 3);
      PutCountedText(def, Mid(h, 4));
    }
    PutTexts(def, r.texts);
    PutFields(def, r.fields);
    definitions += def;
    position += def.size();
  }

  DefinitionHeader header;
  header.kind = "RDF";
  // Status 1 goes with the 24-byte header that position allows for; the 22-byte header of status 0
  // would put every definition two bytes off.
  header.status = 1;
  header.values[kRdfDefinitions] = static_cast<int16_t>(c.reports.size());
  header.values[kRdfHeadingLines] = static_cast<int16_t>(totals[0]);
  header.values[kRdfNamedTexts] = static_cast<int16_t>(totals[1]);
  header.values[kRdfFieldLabels] = static_cast<int16_t>(totals[2]);
  header.values[kRdfOptionStrings] = static_cast<int16_t>(totals[3]);
  header.values[kRdfTables] = static_cast<int16_t>(c.tables.size());
  header.values[kRdfDefaultTexts] = static_cast<int16_t>(c.defaultTexts.size());
  header.values[kRdfDefaultFields] = static_cast<int16_t>(c.defaultFields.size());
  header.values[kRdfDefaultOptions] = static_cast<int16_t>(c.defaultOptions.size());
  // The result is assigned only here, so after a refusal the caller's string is unchanged.
  out = DefinitionHeaderToBytes(header) + directory + body + definitions;
  return true;
}

}  // namespace zodada
