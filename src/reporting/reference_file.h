// The report reference file: every person a printed report mentions, with the page and line of
// the mention, accumulated over many reports in one file (file slot 9, in the work path, on
// channel 6). A header, then per report a 100-byte record, its optional text and its 20-byte
// entries; each person's entries form one chain through all reports. A report becomes part of
// the file only when it is committed: until then its record and entries lie beyond the header's
// end offset, and no committed entry points at them, so a cancelled run leaves the file as it was.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zodada {

constexpr int kReferenceChannel = 6;
constexpr int32_t kRefHeaderSize = 26;
constexpr int32_t kRefReportSize = 100;
constexpr int32_t kRefEntrySize = 20;
constexpr int kMaxLineReferences = 100;

struct RefFileHeader {
  char kind = 'W';
  uint8_t version = 4;
  uint8_t state = 255;         // 255 new, first report not committed; 0 committed
  uint8_t reportCount = 0;     // committed reports; stays at 255 once reached
  std::array<int16_t, 3> stamp{};
  int16_t createdYear = 0;
  int16_t createdMonthDay = 0;
  int16_t persons = 0;         // persons referenced in the file
  int32_t references = 0;      // references in the file
  int16_t highestPage = 0;
  int32_t endOffset = kRefHeaderSize;  // just after the last committed report

  std::string ToBytes() const;
  static RefFileHeader FromBytes(const std::string& bytes);
};

struct ReportRefRecord {
  uint8_t number = 0;          // report number, plus 128 when a text follows
  std::string code = "    ";
  std::string title = std::string(72, ' ');
  int16_t year = 0, monthDay = 0, time = 0;
  int16_t firstPage = 0, lastPage = 0;
  int16_t newPersons = 0;      // persons new to the file
  int16_t persons = 0;         // persons referenced by this report
  int32_t references = 0;
  int32_t entryEnd = 0;        // offset just after this report's entries

  std::string ToBytes() const;
  static ReportRefRecord FromBytes(const std::string& bytes);
};

struct RefEntry {
  int16_t person = 0;
  int16_t page = 0;
  double position = 0;
  int16_t flags = 0;           // bits 0-9 the reference kind, 0x400 a text follows
  uint8_t up = 0, down = 0;    // generation characters
  int32_t next = 0;            // offset of the person's next entry, 0 for the last

  std::string ToBytes() const;
  static RefEntry FromBytes(std::string_view bytes);
};

constexpr int16_t kRefEntryHasText = 0x400;

extern RefFileHeader ReferenceFileHeader;
extern ReportRefRecord RefReport;
extern std::string RefText;
extern RefEntry RefEntryBuffer;
// Per person (0 to the person count): the offset of the last entry while writing, of the first
// after a "READ" open; 0 for none.
extern std::vector<int32_t> RefPositions;
// The queued (person, kind) pairs of the line being built.
extern std::vector<std::pair<int16_t, int16_t>> ReferenceQueue;

void OpenReferenceFile(const std::string& mode);
void AddCrossReference();
void WriteCrossReferences();
void CommitReferenceFile();

// The report index's reader: "FIRST", "NEXT" or "NEXTRPT"; result 2 an entry was read into
// RefEntryBuffer, 1 the next report record into RefReport, 9 the end of the committed reports.
void ReadReferenceRecord(const std::string& word, int16_t& result);

void ResetReferenceFile();

}  // namespace zodada
