/*
 * Writes and reads the index file: a 16-byte header, a two-byte descriptor per sort field, then
 * two-byte person numbers in sorted order. OpenIndexFile picks the work by its mode word, with
 * WriteIndex creating the file and ReadIndex checking it and loading it into the shared index
 * variables. The outcome is left in StatusFlag, and a refused file also closes the family files.
 * NameHeaderBuffer has to be filled beforehand, since the family stamp and the person count are
 * taken from it. After a successful read ApplyIndexFields can carry the descriptors back into
 * SortFieldTable.
 */
#include "core/index_file.h"

#include <cstdio>

#include "common/binary_fields.h"
#include "common/record_layout.h"
#include "common/channels.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/record_access.h"
#include "common/run_error.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "platform/clock.h"
#include "core/index_keys.h"
#include "core/sort_progress.h"

namespace zodada {

IndexHeader IndexHeaderBuffer;
int16_t IndexFieldCount = 0;
// A descriptor is kind * 256, plus 128 when descending, plus the length: surname ascending with 10
// characters is 256 + 10 = 266.
std::array<int16_t, 13> IndexFieldDescs{};
std::vector<int16_t> IndexOrder;
int16_t IndexCount = 0;

namespace {
// One layout serves both encoding and decoding, so the two cannot drift apart. Offsets count from
// 0, and the stamp takes bytes 4 to 9.
template <class F, class H>
void IndexHeaderLayout(F& f, H& h) {
  f.Byte(0, h.signature);
  f.Byte(1, h.version);
  f.Int(2, h.layout);
  StampLayout(f, h.stamp, 4);
  f.Int(10, h.createdYear);
  f.Int(12, h.createdMonthDay);
  f.Int(14, h.count);
}
}  // namespace

std::string EncodeIndexHeader(const IndexHeader& h) {
  return EncodeWith(h, kIndexHeaderSize, [](FieldWriter& f, const IndexHeader& x) { IndexHeaderLayout(f, x); });
}

IndexHeader DecodeIndexHeader(const std::string& b) {
  return DecodeWith<IndexHeader>(b, [](FieldReader& f, IndexHeader& x) { IndexHeaderLayout(f, x); });
}

std::string IndexFilePath() { return RTrim(FamilyPath + RTrim(FileNames[4])); }

namespace {

int32_t NamePersonCount() { return FromStoredRecord(NameHeaderBuffer.recordCount); }


bool IsYes() { return YesNoLetters.size() > 1 && AnswerText == YesNoLetters[1]; }
bool IsNo() { return YesNoLetters.size() > 2 && AnswerText == YesNoLetters[2]; }

void WriteIndex(const std::string& path) {
  OpenChannel(kIndexChannel, path, ChannelMode::Binary);
  IndexHeader h;
  // Three fields, option word 5 and married names give 3 + 320 + 32 = 355; ReadIndex gets them
  // back as 355 & 31, 355 / 64 and 355 & 32.
  h.layout = static_cast<int16_t>(IndexFieldCount + 64 * RunState.indexOptions + (RunState.marriedNames ? 32 : 0));
  h.stamp = NameHeaderBuffer.stamp;
  DateTime now = Now();
  h.createdYear = static_cast<int16_t>(now.year);
  h.createdMonthDay = static_cast<int16_t>(now.month * 100 + now.day);
  h.count = static_cast<int16_t>(NamePersonCount());
  const bool stats = SortStatsOn();
  // Remembered so that the timing returns to the caller's phase once the output is done.
  int16_t phase = SortPhase;
  if (stats) {
    SortTimers[kCountOut] = 0;
    ShowSortProgress();
    SwitchSortPhase(kPhaseOut);
  }
  std::string bytes = EncodeIndexHeader(h);
  for (int i = 1; i <= IndexFieldCount; ++i) bytes += Int16Bytes(IndexFieldDescs[i]);
  PutBytes(kIndexChannel, 1, bytes);
  // The person numbers go out in blocks of 100, so that the panel shows the count as it grows.
  for (int first = 1; first <= h.count; first += 100) {
    // With 250 persons the blocks are 1 to 100, 101 to 200 and 201 to 250.
    const int last = std::min<int>(h.count, first + 99);
    std::string block;
    // A place IndexOrder does not hold is written as 0, so the file keeps the length its count
    // calls for; ReadIndex skips such zeros.
    for (int i = first; i <= last; ++i)
      block += Int16Bytes(static_cast<size_t>(i) < IndexOrder.size() ? IndexOrder[i] : 0);
    PutBytes(kIndexChannel, 0, block);
    if (stats) {
      SortTimers[kCountOut] = static_cast<float>(last);
      ShowSortProgress();
    }
  }
  if (stats) SwitchSortPhase(phase);
  IndexHeaderBuffer = h;
  CloseChannel(kIndexChannel);
  StatusFlag = kTrue;
}

// Reads the header and, unless checking, the person numbers; false when the file is refused.
bool ReadIndex(const std::string& mode, bool quiet) {
  const int64_t length = ChannelLength(kIndexChannel);
  IndexHeader h = DecodeIndexHeader(GetBytes(kIndexChannel, 1, kIndexHeaderSize));
  SetMessageVariable(".NDX");
  if (h.signature != 'X' || length < kIndexHeaderSize) {
    if (!quiet) ShowMessage("XXXXM033");
    return false;
  }
  if (h.version != 1) {
    if (!quiet) ShowMessage("XXXXM037");
    return false;
  }
  // The stamp ties the index to one name file; an index made for another family is refused here.
  if (!(h.stamp == NameHeaderBuffer.stamp)) {
    if (!quiet) ShowMessage("XXXXM034");
    return false;
  }
  const int32_t persons = NamePersonCount();
  // An index with fewer persons than the name file may still be read if the user agrees. This
  // question is asked even in quiet mode.
  if (mode == "READ" && h.count < persons) {
    ShowMessage("XXXXM074");
    if (!IsYes()) return false;
  }
  // The refusals above leave the previous header and descriptors untouched; from here on they are
  // replaced.
  IndexHeaderBuffer = h;
  IndexFieldCount = static_cast<int16_t>(h.layout & 31);
  IndexFieldDescs.fill(0);
  // The five count bits can say up to 31, but the array has room for 12 descriptors.
  const int fields = std::min<int>(IndexFieldCount, static_cast<int>(IndexFieldDescs.size()) - 1);
  std::string descs = GetBytes(kIndexChannel, kIndexHeaderSize + 1, 2 * fields);
  for (int i = 1; i <= fields; ++i) IndexFieldDescs[i] = GetInt16(descs, 2 * i - 1);
  RunState.marriedNames = (h.layout & 32) ? kTrue : kFalse;
  RunState.indexOptions = static_cast<int16_t>(h.layout / 64);
  StatusFlag = kTrue;
  if (mode == "CHECK") return true;
  int32_t n = h.count < 0 ? 0 : h.count;
  // A header count of 120 against 100 stored persons reads 100 numbers.
  if (n > persons) n = persons;
  IndexHeaderBuffer.count = static_cast<int16_t>(n);
  // Place 0 is unused, hence the extra element; places that get no number stay 0.
  IndexOrder.assign(static_cast<size_t>(persons) + 1, 0);
  // Numbers are read for every person stored, so that a number past the name file's count is
  // skipped and those after it close up; a file shorter than it says is damaged.
  const int64_t first = kIndexHeaderSize + 2 * static_cast<int64_t>(IndexFieldCount) + 1;
  // With 3 descriptors and 10 persons the numbers start at byte 23, so the file needs at least 22
  // + 20 = 42 bytes.
  if (first - 1 + 2 * static_cast<int64_t>(n) > length) throw RunError(kErrInputPastEnd, ChannelPath(kIndexChannel));
  std::string numbers = GetBytes(kIndexChannel, first, 2 * static_cast<size_t>(n));
  size_t next = 1;
  for (int32_t i = 0; i < n; ++i) {
    int16_t p = GetInt16(numbers, 2 * i + 1);
    if (p > persons || p < 1) continue;
    IndexOrder[next++] = p;
  }
  return true;
}

}  // namespace

void OpenIndexFile(const std::string& modeWord) {
  // Set first, so that the early return below reports failure without further work.
  StatusFlag = kFalse;
  const bool quiet = !modeWord.empty() && modeWord.back() == 'Q';
  // The second trim also accepts a space before the Q, as in "READ Q".
  const std::string mode = RTrim(quiet ? modeWord.substr(0, modeWord.size() - 1) : modeWord);
  const std::string path = IndexFilePath();
  SetMessageFileName(path);
  bool ok = false;
  try {
    CloseChannel(kIndexChannel);
    const int missing = OpenForInputError(path);
    const bool exists = missing == 0;
    if (mode == "CREATE") {
      if (exists) {
        // Cleared so that a yes left over from an earlier question does not pass for the answer to
        // this one.
        AnswerText.clear();
        while (!IsYes()) {
          ShowMessage("XXXXM002");
          if (IsNo() || AnswerKey == kKeyEsc) {
            CloseFamilyFiles();
            return;
          }
        }
        // Removing the old file makes sure that nothing of it remains behind a shorter new index.
        std::remove(path.c_str());
      }
      WriteIndex(path);
      return;
    }
    if (!exists) {
      if (!quiet) ShowErrorMessage("XXXXM030", missing, 0);
    } else if (mode == "CHECK" || mode == "READ" || mode == "WRITE") {
      OpenChannel(kIndexChannel, path, mode == "WRITE" ? ChannelMode::Binary : ChannelMode::BinaryRead);
      ok = ReadIndex(mode, quiet);
    }
  } catch (const RunError& e) {
    // Run errors are shown even in quiet mode.
    ShowErrorMessage("XXXXM030", e.number(), 0);
    ok = false;
  }
  if (ok) {
    StatusFlag = kTrue;
    // Only the channel is closed; what was read stays in the shared variables.
    CloseChannel(kIndexChannel);
  } else {
    StatusFlag = kFalse;
    CloseFamilyFiles();
  }
}

void ApplyIndexFields() {
  // Dropping the high byte clears every position, so kinds absent from this index end up unused.
  for (size_t kind = 1; kind <= kSortKinds; ++kind) SortFieldTable[kind] = static_cast<int16_t>(SortFieldTable[kind] & 255);
  for (int i = 1; i <= IndexFieldCount && i < static_cast<int>(IndexFieldDescs.size()); ++i) {
    const int16_t d = IndexFieldDescs[static_cast<size_t>(i)];
    const int kind = (d >> 8) & 255;
    if (kind < 1 || kind > kSortKinds) continue;
    int16_t& entry = SortFieldTable[static_cast<size_t>(kind)];
    const int16_t length = IsTextKind(kind) ? static_cast<int16_t>(d & 127) : static_cast<int16_t>(entry & 127);
    // Descriptor 394 (surname, descending, length 10) in second place gives the entry 512 + 128 +
    // 10 = 650. Kinds other than text keep the length the table already has.
    entry = static_cast<int16_t>(i * 256 + (d & kSortDescending) + length);
  }
}

void ResetIndexFile() {
  IndexHeaderBuffer = IndexHeader{};
  IndexFieldCount = 0;
  IndexFieldDescs.fill(0);
  IndexOrder.clear();
  IndexCount = 0;
}

}  // namespace zodada
