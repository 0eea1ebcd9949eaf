/*
 * Keeps a binary file of which person is mentioned on which page, growing report by report.
 * Opening with "WRITE" scans the committed reports into RefPositions and places a new record at
 * the header's end offset. Mentions queued while a line is built are then written as entries
 * behind that record, and the commit moves the end offset past them. Reading steps forward from
 * the channel's current position. The steps share the header, RefReport, RefPositions and one
 * channel, so a successful open must come first.
 */
#include "reporting/reference_file.h"

#include <algorithm>
#include <filesystem>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/record_access.h"
#include "common/run_error.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "platform/clock.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"

namespace zodada {

RefFileHeader ReferenceFileHeader;
ReportRefRecord RefReport;
std::string RefText;
RefEntry RefEntryBuffer;
std::vector<int32_t> RefPositions;
std::vector<std::pair<int16_t, int16_t>> ReferenceQueue;

namespace {

constexpr int kCh = kReferenceChannel;

// Links from committed entries to entries of the report being written: applied only when the
// report is committed, so a run that stops earlier leaves every committed chain as it was.
std::vector<std::pair<int32_t, int32_t>> pendingLinks;  // (entry offset, new next offset)

// Binary access at 0-based offsets, as the file's layout gives them.
std::string ReadAt(int32_t offset, size_t count) { return GetBytes(kCh, offset + 1, count); }
void WriteAt(int32_t offset, const std::string& bytes) { PutBytes(kCh, offset + 1, bytes); }

// The 0-based offset just after the last access. The scan and the reader depend on it to step over
// records whose optional text makes their length vary.
int32_t Position() { return static_cast<int32_t>(ChannelPosition(kCh) - 1); }

// A length byte and its text, read at the current position.
std::string ReadCountedText() {
  int len = static_cast<unsigned char>(GetBytes(kCh, 0, 1)[0]);
  return len > 0 ? GetBytes(kCh, 0, len) : std::string();
}

// The length must fit one byte, so a text of 300 characters is stored as the byte 255 and its
// first 255 characters.
std::string CountedText(const std::string& text) {
  std::string t = text.substr(0, 255);
  return std::string(1, static_cast<char>(t.size())) + t;
}

void StampNow(int16_t& year, int16_t& monthDay) {
  DateTime now = Now();
  year = static_cast<int16_t>(now.year);
  monthDay = static_cast<int16_t>(now.month * 100 + now.day);
}

// Ties the reference file to the name file: stored at creation and compared at a later open, since
// entries identify people by number alone.
std::array<int16_t, 3> NameFileStamp() {
  const FamilyStamp& s = NameHeaderBuffer.stamp;
  return {s.year, s.monthDay, s.time};
}

void SizePositions() { RefPositions.assign(std::max<int32_t>(PersonCount(), 0) + 1, 0); }

// Creates the file anew: a header with no committed report.
void CreateFile(const std::string& path, bool deleteOld) {
  CloseChannel(kCh);
  if (deleteOld) std::filesystem::remove(path);
  OpenChannel(kCh, path, ChannelMode::Binary);
  // The default header has state 255 and end offset 26, so the first report lands right behind it
  // and the file is not accepted by a later open until a commit sets the state to 0.
  ReferenceFileHeader = RefFileHeader{};
  ReferenceFileHeader.stamp = NameFileStamp();
  StampNow(ReferenceFileHeader.createdYear, ReferenceFileHeader.createdMonthDay);
  WriteAt(0, ReferenceFileHeader.ToBytes());
  SizePositions();
}

// Starts the record of the report being run at the header's end offset.
void StartReportRecord() {
  const ReportDefinition& def = ReportDef;
  RefReport = ReportRefRecord{};
  // The top bit tells readers that a counted text follows the record; report 5 with a text is
  // stored as 133.
  RefReport.number = static_cast<uint8_t>((def.reportNumber & 0x7F) | (RefText.empty() ? 0 : 0x80));
  RefReport.code = FixedText(def.code, 4);
  RefReport.title = FixedText(def.description, 72);
  DateTime now = Now();
  RefReport.year = static_cast<int16_t>(now.year);
  RefReport.monthDay = static_cast<int16_t>(now.month * 100 + now.day);
  RefReport.time = static_cast<int16_t>(now.hour * 100 + now.minute);
  int32_t offset = ReferenceFileHeader.endOffset;
  std::string bytes = RefReport.ToBytes();
  if (!RefText.empty()) bytes += CountedText(RefText);
  // Entries start behind the record and its text: at offset 26 with a 10-character text, 26 + 100
  // + 11 gives 137. The bytes were built before this was set, so the record on disk gets its
  // entryEnd at the commit.
  RefReport.entryEnd = offset + static_cast<int32_t>(bytes.size());
  WriteAt(offset, bytes);
  RefText.clear();
  ReferenceQueue.clear();
  ReferenceQueue.reserve(kMaxLineReferences);
  pendingLinks.clear();
  PageState.queuedReferences = 0;
  // Page numbers run on through the file: after a highest page of 12 this report starts at 13.
  PageState.firstPageNumber = static_cast<int16_t>(ReferenceFileHeader.highestPage + 1);
  StatusFlag = kTrue;
}

// Walks the committed reports, noting each person's first ("READ") or last entry. Returns the
// number of reports found, or -1 when an offset leads outside the committed part (damage).
int ScanReports(bool first) {
  const int32_t end = ReferenceFileHeader.endOffset;
  const int32_t persons = static_cast<int32_t>(RefPositions.size()) - 1;
  int32_t pos = kRefHeaderSize;
  int reports = 0;
  while (pos < end) {
    if (pos + kRefReportSize > end) return -1;
    ReportRefRecord rec = ReportRefRecord::FromBytes(ReadAt(pos, kRefReportSize));
    if (rec.number & 0x80) ReadCountedText();
    int32_t entry = Position();
    // entryEnd may equal entry for a report without entries but not lie before it, which also
    // keeps pos moving forward so that the loop ends.
    if (rec.entryEnd < entry || rec.entryEnd > end) return -1;
    while (entry < rec.entryEnd) {
      if (entry + kRefEntrySize > rec.entryEnd) return -1;
      RefEntry e = RefEntry::FromBytes(ReadAt(entry, kRefEntrySize));
      if (e.flags & kRefEntryHasText) ReadCountedText();
      if (e.person >= 1 && e.person <= persons) {
        // Offset 0 is the header, so 0 can mean no entry yet. With `first` a filled slot is kept;
        // otherwise later entries overwrite it and the last one remains.
        if (!first || RefPositions[e.person] == 0) RefPositions[e.person] = entry;
      }
      entry = Position();
    }
    if (entry != rec.entryEnd) return -1;
    pos = rec.entryEnd;
    ++reports;
  }
  return reports;
}

}  // namespace

// Field positions are 1-based and must match those in FromBytes; the last field takes bytes 23 to
// 26, the end of the header.
std::string RefFileHeader::ToBytes() const {
  std::string b(kRefHeaderSize, '\0');
  PutByte(b, 1, static_cast<uint8_t>(kind));
  PutByte(b, 2, version);
  PutByte(b, 3, state);
  PutByte(b, 4, reportCount);
  for (int i = 0; i < 3; ++i) PutInt16(b, 5 + 2 * i, stamp[i]);
  PutInt16(b, 11, createdYear);
  PutInt16(b, 13, createdMonthDay);
  PutInt16(b, 15, persons);
  PutInt32(b, 17, references);
  PutInt16(b, 21, highestPage);
  PutInt32(b, 23, endOffset);
  return b;
}

RefFileHeader RefFileHeader::FromBytes(const std::string& b) {
  RefFileHeader h;
  h.kind = static_cast<char>(GetByte(b, 1));
  h.version = GetByte(b, 2);
  h.state = GetByte(b, 3);
  h.reportCount = GetByte(b, 4);
  for (int i = 0; i < 3; ++i) h.stamp[i] = GetInt16(b, 5 + 2 * i);
  h.createdYear = GetInt16(b, 11);
  h.createdMonthDay = GetInt16(b, 13);
  h.persons = GetInt16(b, 15);
  h.references = GetInt32(b, 17);
  h.highestPage = GetInt16(b, 21);
  h.endOffset = GetInt32(b, 23);
  return h;
}

std::string ReportRefRecord::ToBytes() const {
  std::string b(kRefReportSize, '\0');
  PutByte(b, 1, number);
  PutText(b, 3, 4, code);
  PutText(b, 7, 72, title);
  PutInt16(b, 79, year);
  PutInt16(b, 81, monthDay);
  PutInt16(b, 83, time);
  PutInt16(b, 85, firstPage);
  PutInt16(b, 87, lastPage);
  PutInt16(b, 89, newPersons);
  PutInt16(b, 91, persons);
  PutInt32(b, 93, references);
  PutInt32(b, 97, entryEnd);
  return b;
}

ReportRefRecord ReportRefRecord::FromBytes(const std::string& b) {
  ReportRefRecord r;
  r.number = GetByte(b, 1);
  r.code = GetText(b, 3, 4);
  r.title = GetText(b, 7, 72);
  r.year = GetInt16(b, 79);
  r.monthDay = GetInt16(b, 81);
  r.time = GetInt16(b, 83);
  r.firstPage = GetInt16(b, 85);
  r.lastPage = GetInt16(b, 87);
  r.newPersons = GetInt16(b, 89);
  r.persons = GetInt16(b, 91);
  r.references = GetInt32(b, 93);
  r.entryEnd = GetInt32(b, 97);
  return r;
}

// The 20 bytes exclude the text, which the caller appends, so a link can be changed by rewriting
// the entry in place.
std::string RefEntry::ToBytes() const {
  std::string b(kRefEntrySize, '\0');
  PutInt16(b, 1, person);
  PutInt16(b, 3, page);
  PutDouble(b, 5, position);
  PutInt16(b, 13, flags);
  PutByte(b, 15, up);
  PutByte(b, 16, down);
  PutInt32(b, 17, next);
  return b;
}

RefEntry RefEntry::FromBytes(std::string_view b) {
  RefEntry e;
  e.person = GetInt16(b, 1);
  e.page = GetInt16(b, 3);
  e.position = GetDouble(b, 5);
  e.flags = GetInt16(b, 13);
  e.up = GetByte(b, 15);
  e.down = GetByte(b, 16);
  e.next = GetInt32(b, 17);
  return e;
}

namespace {
// A mode may turn into "NEW" and go round the loop again, so an unusable file is replaced after
// the same question as an explicit "NEW". StatusFlag starts false and turns true only on paths
// where the open succeeded.
void OpenReferenceFileSteps(const std::string& modeWord) {
  std::string mode = RTrim(modeWord);
  bool quiet = false;
  // "READQ" acts as "READ" without the messages about a missing, mismatched or damaged file; a
  // RunError is still shown.
  if (mode.size() > 1 && mode.back() == 'Q') {
    quiet = true;
    mode.pop_back();
  }
  const std::string path = WorkPath + RTrim(FileNames[9]);
  SetMessageFileName(path);
  StatusFlag = kFalse;
  try {
    bool exists = std::filesystem::is_regular_file(path);
    if (!exists) {
      if (mode == "WRITE") mode = "NEW";
      if (mode != "NEW") {
        if (!quiet) ShowErrorMessage("XXXXM030", kErrFileNotFound, 0);
        return;
      }
      CreateFile(path, false);
      StartReportRecord();
      return;
    }
    for (;;) {
      if (mode == "NEW") {
        ShowMessage("XXXXM002");
        if (AnswerKey == kKeyEsc || YesNoLetters.size() < 2 || AnswerText != YesNoLetters[1]) return;
        CreateFile(path, true);
        StartReportRecord();
        return;
      }
      const bool writes = mode == "WRITE" || mode == "UPDT";
      if (!writes && mode != "READ" && mode != "INIT" && mode != "CHECK") return;
      CloseChannel(kCh);
      OpenChannel(kCh, path, writes ? ChannelMode::Binary : ChannelMode::BinaryRead);
      SetMessageVariable(".REF");
      const int64_t length = ChannelLength(kCh);
      ReferenceFileHeader = RefFileHeader::FromBytes(ReadAt(0, kRefHeaderSize));
      const RefFileHeader& h = ReferenceFileHeader;
      // State must be 0, so a file whose first report was never committed is refused like one of
      // another kind.
      const bool kindOk = length >= kRefHeaderSize && h.kind == 'W' && h.version == 4 && h.state == 0;
      const bool stampOk = h.stamp == NameFileStamp();
      if (!kindOk || !stampOk) {
        if (mode == "WRITE") {  // replaced only after the user said so
          mode = "NEW";
          continue;
        }
        CloseChannel(kCh);
        if (!quiet) ShowMessage(kindOk ? "XXXXM034" : "XXXXM033");
        return;
      }
      // "CHECK" and "INIT" stop after the header tests: the channel stays open, but RefPositions
      // is neither sized nor filled.
      if (mode == "CHECK") {
        StatusFlag = kTrue;
        return;
      }
      if (mode == "INIT") {
        StatusFlag = kTrue;
        return;
      }
      SizePositions();
      if (ReferenceFileHeader.endOffset < kRefHeaderSize || ReferenceFileHeader.endOffset > length) {
        CloseChannel(kCh);
        if (!quiet) ShowMessage("XXXXM036");
        return;
      }
      // "READ" needs each person's first entry, where the chain starts; the writing modes need the
      // last, which the next entry is linked from.
      const int reports = ScanReports(mode == "READ");
      if (reports < 0) {
        CloseChannel(kCh);
        if (!quiet) ShowMessage("XXXXM036");
        return;
      }
      if (mode == "WRITE") {
        if (reports == 0) {
          // A file that holds no committed report is still the user's file: ask before
          // replacing it.
          mode = "NEW";
          continue;
        }
        SetMessageNumber(1, reports + 1);
        ShowMessage("XXXXM062");
        if (AnswerKey == kKeyEsc) {
          CloseChannel(kCh);
          return;
        }
        // "1" starts the file over and empties RefPositions; other answers append behind the
        // committed reports and keep the scanned positions.
        if (AnswerText == "1") {
          CreateFile(path, true);
        }
        StartReportRecord();
        return;
      }
      if (reports > 0) RefReport = ReportRefRecord::FromBytes(ReadAt(kRefHeaderSize, kRefReportSize));
      StatusFlag = kTrue;
      return;
    }
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM030", e.number(), __LINE__);
    StatusFlag = kFalse;
  }
}
}  // namespace

// The generation characters are cleared whatever the outcome, so values left from an earlier run
// cannot land in the first entry written.
void OpenReferenceFile(const std::string& mode) {
  OpenReferenceFileSteps(mode);
  RefEntryBuffer.up = RefEntryBuffer.down = 0;
}

// The pending person is cleared even when it is not queued, because the option is off or the queue
// already holds 100, so a later call cannot pick it up.
void AddCrossReference() {
  if (ReportOptions[19] != 0 && PageState.pendingPerson > 0 &&
      static_cast<int>(ReferenceQueue.size()) < kMaxLineReferences) {
    ReferenceQueue.emplace_back(PageState.pendingPerson, PageState.pendingKind);
    PageState.queuedReferences = static_cast<int16_t>(ReferenceQueue.size());
  }
  PageState.pendingPerson = 0;
}

// Appends the queued mentions at RefReport.entryEnd, moving it on by the length of each entry. The
// queue is emptied even after a failed write, so the same mentions are not written again with the
// next line.
void WriteCrossReferences() {
  if (ReferenceQueue.empty()) return;
  try {
    const std::string text = RefText.substr(0, 255);
    const int32_t committedEnd = ReferenceFileHeader.endOffset;
    for (const auto& [person, kind] : ReferenceQueue) {
      // These characters go to the first entry of the queue; they are zeroed at the end of the
      // loop body, so the following ones get 0.
      uint8_t up = RefEntryBuffer.up, down = RefEntryBuffer.down;
      ++RefReport.references;
      const bool known = person >= 1 && person < static_cast<int>(RefPositions.size());
      int32_t previous = known ? RefPositions[person] : 0;
      if (previous != 0) {
        // With a committed end of 1000, a last entry at 300 waits for the commit, while one at
        // 1100 belongs to this report and is relinked at once.
        if (previous < committedEnd) {
          pendingLinks.emplace_back(previous, RefReport.entryEnd);
        } else {
          RefEntry prev = RefEntry::FromBytes(ReadAt(previous, kRefEntrySize));
          prev.next = RefReport.entryEnd;
          WriteAt(previous, prev.ToBytes());
        }
      } else {
        ++RefReport.newPersons;
      }
      // Counts a known person at the first mention in this report: a slot holding 300 below a
      // committed end of 1000 counts, but then it holds an offset of 1000 or more, so the next
      // mention does not.
      if (previous == 0 || previous < committedEnd) ++RefReport.persons;
      if (known) RefPositions[person] = RefReport.entryEnd;
      RefEntry entry;
      entry.person = person;
      entry.page = PageState.linePage;
      entry.position = PageState.linePosition;
      entry.flags = static_cast<int16_t>(kind | (text.empty() ? 0 : kRefEntryHasText));
      entry.up = up;
      entry.down = down;
      std::string bytes = entry.ToBytes();
      if (!text.empty()) bytes += CountedText(text);
      WriteAt(RefReport.entryEnd, bytes);
      RefReport.entryEnd += static_cast<int32_t>(bytes.size());
      RefEntryBuffer.up = RefEntryBuffer.down = 0;
    }
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM030", e.number(), __LINE__);
  }
  ReferenceQueue.clear();
  PageState.queuedReferences = 0;
}

// The header's end offset makes a report part of the file, so the header is written last, after
// the record, the links and a flush. When firstPage is still 0 nothing is committed and the
// channel is just closed.
void CommitReferenceFile() {
  try {
    if (RefReport.firstPage != 0 && ChannelIsOpen(kCh)) {
      RefReport.lastPage = PageState.pageNumber;
      RefReport.title = FixedText(RunState.reportTitle, 72);
      std::string bytes = RefReport.ToBytes();
      // Overwrites the record StartReportRecord placed; its size is fixed, so the text and entries
      // behind it stay intact.
      WriteAt(ReferenceFileHeader.endOffset, bytes);
      for (const auto& [offset, next] : pendingLinks) {
        RefEntry prev = RefEntry::FromBytes(ReadAt(offset, kRefEntrySize));
        prev.next = next;
        WriteAt(offset, prev.ToBytes());
      }
      pendingLinks.clear();
      RefFileHeader& h = ReferenceFileHeader;
      h.state = 0;
      if (h.reportCount < 255) ++h.reportCount;
      h.persons = static_cast<int16_t>(h.persons + RefReport.newPersons);
      h.references += RefReport.references;
      h.highestPage = std::max(h.highestPage, RefReport.lastPage);
      h.endOffset = RefReport.entryEnd;
      FlushChannel(kCh);
      WriteAt(0, h.ToBytes());
      RefPositions.clear();
      RefText.clear();
    }
    CloseChannel(kCh);
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM030", e.number(), __LINE__);
    StatusFlag = kFalse;
    try {
      CloseChannel(kCh);
    } catch (const RunError&) {
    }
  }
}

// Progress is kept in the channel's position, so other accesses to the channel between calls would
// break the sequence. "FIRST" does not stop at the report record: when that report has entries,
// the same call reads the first one and returns 2. The result stays 9 unless a step succeeds.
void ReadReferenceRecord(const std::string& word, int16_t& result) {
  result = 9;
  try {
    const int32_t end = ReferenceFileHeader.endOffset;
    if (word == "FIRST") {
      RefReport = ReportRefRecord::FromBytes(ReadAt(kRefHeaderSize, kRefReportSize));
      RefText = (RefReport.number & 0x80) ? ReadCountedText() : std::string();
    }
    const int32_t pos = Position();
    if (pos > end) return;
    if (pos < RefReport.entryEnd && word != "NEXTRPT") {
      RefEntryBuffer = RefEntry::FromBytes(ReadAt(pos, kRefEntrySize));
      RefText = (RefEntryBuffer.flags & kRefEntryHasText) ? ReadCountedText() : std::string();
      const int16_t person = RefEntryBuffer.person;
      if (person >= 1 && person < static_cast<int>(RefPositions.size()) && RefPositions[person] == 0)
        RefPositions[person] = pos;
      result = 2;
      return;
    }
    // The next report, when one was committed after the current one.
    if (RefReport.entryEnd < kRefHeaderSize || RefReport.entryEnd >= end) return;
    // One report's entryEnd is the offset of the next record, so unread entries are skipped
    // without reading them. The position is left behind the record and its text, where the next
    // call finds the entries.
    RefReport = ReportRefRecord::FromBytes(ReadAt(RefReport.entryEnd, kRefReportSize));
    RefText = (RefReport.number & 0x80) ? ReadCountedText() : std::string();
    result = 1;
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM030", e.number(), __LINE__);
    result = 9;
  }
}

// Clears the state in memory; the channel and the file are not touched.
void ResetReferenceFile() {
  ReferenceFileHeader = RefFileHeader{};
  RefReport = ReportRefRecord{};
  RefText.clear();
  RefEntryBuffer = RefEntry{};
  RefPositions.clear();
  ReferenceQueue.clear();
  pendingLinks.clear();
}

}  // namespace zodada
