/*
 * Sorts one fixed-length key per person under a memory budget and writes the resulting person
 * order as an index. BuildIndexFile opens the family files and hands the key builder to
 * SortPersonKeys, which picks a segment size, claims the key array and fills it segment by
 * segment. SortIndexKeys sorts each full array and later merges the segments; the keys stay where
 * they are and the person numbers in IndexOrder move instead. Segments before the last are spilled
 * to the work file, and the merge reads their keys back by person number. The steps share
 * SortStatus: 0 stops the run, whether after Esc or an error.
 */
#include "selection/index_build.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "common/channels.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "common/user_seam.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/program_entry.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/file_chooser.h"
#include "core/index_file.h"
#include "core/index_keys.h"
#include "core/sort_progress.h"

namespace zodada {

IndexSortLimitsRecord IndexSortLimits;
int32_t KeyCount = 0;
int32_t SegmentSize = 0;
int32_t KeyLength = 0;
int16_t SortStatus = 0;
std::string SortKeys;

namespace {

constexpr int kMaxSegment = 32767;

// The short segment comes first: 25000 keys in segments of 10000 give R = 5000 and S = 2, so
// segment 0 is entries 1 to 5000 and segments 1 and 2 follow with 10000 each. R is 0 when the
// division is even, and segment 0 is then empty.
int32_t R = 0, S = 0;             // keys in segment 0, full segments
std::string workPath;             // the work file of this run, empty when none is planned
// A copy of the segments' sorted order, read by the merge while it writes the result over
// IndexOrder.
std::vector<int16_t> MergeOrder;
// SegmentNext and SegmentEnd are positions in MergeOrder: the next entry to take and the last
// entry of each segment. A segment is used up once next passes end. HeadOrder lists segment
// numbers, the smallest head key first.
std::vector<int32_t> SegmentNext, SegmentEnd, HeadOrder;
std::vector<std::string> SegmentHeads;

// The segment sort polls for Esc every 64 comparisons: often enough to answer at once, rare
// enough to cost nothing beside the comparisons.
int comparisons = 0;
bool EscDuringSort() { return (++comparisons & 63) == 0 && User().EscPressed(); }

const char* Key(int32_t entry) { return SortKeys.data() + static_cast<size_t>(entry - 1) * KeyLength; }
// memcmp compares bytes as unsigned, the same order std::string uses for the heads in the merge,
// so both stages agree. Equal keys give false.
bool KeyGreater(int32_t a, int32_t b) { return std::memcmp(Key(a), Key(b), static_cast<size_t>(KeyLength)) > 0; }

void ReleaseMergeArrays() {
  MergeOrder.clear();
  SegmentNext.clear();
  SegmentEnd.clear();
  HeadOrder.clear();
  SegmentHeads.clear();
}

void RemoveWorkFile() {
  if (workPath.empty()) return;
  try {
    CloseChannel(kSortWorkChannel);
  } catch (const RunError&) {
  }
  std::remove(workPath.c_str());
}

// Opens the work file in `folder` and claims its whole size; false after "XXXXM004" or "INDXM008".
bool OpenWorkFile(const std::string& folder, int64_t bytes) {
  RemoveWorkFile();
  workPath = folder + kSortWorkName;
  try {
    OpenChannel(kSortWorkChannel, workPath, ChannelMode::Binary);
  } catch (const RunError&) {
    SetMessageFileName(workPath);
    ShowMessage("XXXXM004");
    return false;
  }
  // Every byte is written, not only the last key: a file with a hole claims no disk space.
  try {
    PutBytes(kSortWorkChannel, 1, std::string(static_cast<size_t>(bytes), '\0'));
    FlushChannel(kSortWorkChannel);
  } catch (const RunError&) {
    ShowMessage("INDXM008");
    RemoveWorkFile();
    return false;
  }
  SeekChannel(kSortWorkChannel, 1);
  return true;
}

// The work file in the work folder, or in another folder the user names for this run only;
// false when the user ended the run.
bool OpenWorkFileAsking(int64_t bytes) {
  std::string folder = WorkPath;
  while (!OpenWorkFile(folder, bytes)) {
    ShowMessage("INDXM004");
    if (AnswerKey == kKeyEsc) return false;
    // LocateFile leaves its choice in WorkPath. The choice is copied out and the old value put
    // back, so the setting itself is unchanged after the run.
    const std::string kept = WorkPath;
    LocateFile("WRKFPATH", "PATH");
    const bool chosen = StatusFlag != 0;
    folder = WorkPath;
    WorkPath = kept;
    if (!chosen) return false;
  }
  return true;
}

enum class Claim { Done, Esc, OutOfMemory };

// Fills key entries 1 to M with the filler; `failed` is the entry that could not be claimed.
Claim ClaimKeys(int32_t& failed) {
  const std::string filler(static_cast<size_t>(KeyLength), '\0');
  SortKeys.clear();
  int32_t e = 1;
  try {
    for (; e <= SegmentSize; ++e) {
      if (IndexSortLimits.keyClaimLimit >= 0 && e > IndexSortLimits.keyClaimLimit) throw std::bad_alloc();
      SortKeys += filler;
      if (User().EscPressed()) return Claim::Esc;
      if (SortStatsOn() && e % 100 == 0) ShowSortProgress();
    }
  } catch (const std::bad_alloc&) {
    // clear() alone may keep the memory; giving it back leaves room for the next, smaller try.
    SortKeys.clear();
    SortKeys.shrink_to_fit();
    failed = e;
    return Claim::OutOfMemory;
  }
  return Claim::Done;
}

void SortSegment() {
  const int32_t Y = SortPass == 0 ? 0 : R + SegmentSize * (SortPass - 1);
  const int32_t f = SortPass == 0 ? R : SegmentSize;
  if (f <= 0) return;
  if (SortStatsOn()) SwitchSortPhase(kPhaseSort);
  std::vector<int16_t>& order = IndexOrder;
  // Person numbers become slot numbers in the key array for the sort, because the array holds just
  // this segment: with R = 5000, person 5001 is slot 1 in pass 1. The loop at the end adds Y back,
  // also after Esc.
  for (int32_t c = Y + 1; c <= Y + f; ++c) order[static_cast<size_t>(c)] = static_cast<int16_t>(order[static_cast<size_t>(c)] - Y);
  // The gaps are 1, 3, 7, 15 and so on up to f, and halving with integer division walks them back
  // down. For f = 10 they are 7, 3 and 1.
  int32_t h = 1;
  while (2 * h + 1 <= f) h = 2 * h + 1;
  for (; h >= 1 && SortStatus != 0; h /= 2) {
    for (int32_t X = Y + 1; X <= Y + h && SortStatus != 0; ++X) {
      for (int32_t c = X; c <= Y + f - h; c += h) {
        if (EscDuringSort()) {
          SortStatus = 0;
          break;
        }
        if (!KeyGreater(order[static_cast<size_t>(c)], order[static_cast<size_t>(c + h)])) continue;
        // Insert entry c + h backwards into its chain.
        const int16_t moving = order[static_cast<size_t>(c + h)];
        // The entries of this chain from X to c are already in order, so the larger ones shift h
        // places up until the place for `moving` is free. X, the chain's first entry, ends the
        // walk.
        int32_t j = c;
        while (j >= X && KeyGreater(order[static_cast<size_t>(j)], moving)) {
          order[static_cast<size_t>(j + h)] = order[static_cast<size_t>(j)];
          j -= h;
        }
        order[static_cast<size_t>(j + h)] = moving;
      }
    }
    if (SortStatsOn()) ShowSortProgress();
  }
  for (int32_t c = Y + 1; c <= Y + f; ++c) order[static_cast<size_t>(c)] = static_cast<int16_t>(order[static_cast<size_t>(c)] + Y);
  if (SortStatsOn()) {
    ShowSortProgress();
    SwitchSortPhase(kPhaseIn);
  }
}

// The head of segment s by the refill rule: its next key, or the exhausted key.
void FillHead(int32_t s, const std::string& exhausted) {
  const size_t i = static_cast<size_t>(s);
  if (SegmentEnd[i] < SegmentNext[i]) {
    SegmentHeads[i] = exhausted;
    return;
  }
  // p is a person number. The spilled keys lie in person order, not sorted order, so p alone gives
  // the place in the file: person 5001 with 40-byte keys is at byte 200001.
  const int32_t p = MergeOrder[static_cast<size_t>(SegmentNext[i])];
  if (s < S) {
    const bool stats = SortStatsOn();
    if (stats) SwitchSortPhase(kPhaseWork);
    SegmentHeads[i].assign(ViewBytes(kSortWorkChannel, static_cast<int64_t>(p - 1) * KeyLength + 1, static_cast<size_t>(KeyLength)));
    if (stats) {
      SortTimers[kCountReadBack] += 1;
      SwitchSortPhase(kPhaseMerge);
    }
  } else {
    // The last segment is still in the key array. Subtracting the end of the segment before it
    // gives the slot: person 15001 less 15000 is slot 1.
    SegmentHeads[i].assign(Key(p - SegmentEnd[static_cast<size_t>(S - 1)]), static_cast<size_t>(KeyLength));
  }
}

// Moves the head at `from` of HeadOrder up past every live head with a smaller key.
void SinkHead(int32_t from, int32_t live) {
  for (int32_t j = from; j + 1 < live; ++j) {
    const size_t a = static_cast<size_t>(HeadOrder[static_cast<size_t>(j)]);
    const size_t b = static_cast<size_t>(HeadOrder[static_cast<size_t>(j + 1)]);
    if (SegmentHeads[a] <= SegmentHeads[b]) break;
    std::swap(HeadOrder[static_cast<size_t>(j)], HeadOrder[static_cast<size_t>(j + 1)]);
  }
}

void MergeSegments() {
  if (SortStatsOn()) {
    SwitchSortPhase(kPhaseMerge);
    SortTimers[kCountOut] = 0;
    ShowSortProgress();
  }
  // A work file shorter than its keys lost some of them; the merge would read zeros.
  if (ChannelLength(kSortWorkChannel) < static_cast<int64_t>(KeyCount - SegmentSize) * KeyLength)
    throw RunError(kErrInputPastEnd, workPath);
  HeadOrder[0] = 0;
  SegmentNext[0] = 1;
  SegmentEnd[0] = R;
  MergeOrder = IndexOrder;
  for (int32_t s = 1; s <= S; ++s) {
    HeadOrder[static_cast<size_t>(s)] = s;
    SegmentNext[static_cast<size_t>(s)] = SegmentEnd[static_cast<size_t>(s - 1)] + 1;
    SegmentEnd[static_cast<size_t>(s)] = SegmentEnd[static_cast<size_t>(s - 1)] + SegmentSize;
  }
  // A head of 255 bytes sorts behind any key that has a smaller byte in it, so used-up segments
  // move to the back of HeadOrder.
  const std::string exhausted(static_cast<size_t>(KeyLength), static_cast<char>(255));
  int32_t dead = 0;
  for (int32_t s = 0; s <= S; ++s) {
    FillHead(s, exhausted);
    if (SegmentHeads[static_cast<size_t>(s)] == exhausted) ++dead;
  }
  // Insertion sort of the heads; equal keys keep their order.
  for (int32_t j = 1; j <= S; ++j)
    for (int32_t k = j; k > 0; --k) {
      const size_t a = static_cast<size_t>(HeadOrder[static_cast<size_t>(k - 1)]);
      const size_t b = static_cast<size_t>(HeadOrder[static_cast<size_t>(k)]);
      if (!(SegmentHeads[a] > SegmentHeads[b])) break;
      std::swap(HeadOrder[static_cast<size_t>(k - 1)], HeadOrder[static_cast<size_t>(k)]);
    }
  int32_t live = S + 1 - dead;
  for (int32_t W = 1; W <= KeyCount; ++W) {
    if (User().EscPressed()) {
      SortStatus = 0;
      break;
    }
    const int32_t s = HeadOrder[0];
    const size_t si = static_cast<size_t>(s);
    IndexOrder[static_cast<size_t>(W)] = MergeOrder[static_cast<size_t>(SegmentNext[si])];
    ++SegmentNext[si];
    FillHead(s, exhausted);
    // The head must sink before the live count drops. With two live segments and the front one
    // just used up, a count of 2 lets the heads change places; a count of 1 would end the loop at
    // once and leave the used-up segment in front.
    SinkHead(0, live);
    if (SegmentEnd[si] < SegmentNext[si]) --live;
    if (SortStatsOn()) {
      SortTimers[kCountOut] = static_cast<float>(W);
      if (W % 100 == 1) ShowSortProgress();
    }
  }
  ReleaseMergeArrays();
  if (SortStatsOn()) {
    ShowSortProgress();
    SwitchSortPhase(kPhaseNone);
  }
}

}  // namespace

void SortIndexKeys(const std::string& word) {
  // Each call starts from -1 again, so a caller must look at SortStatus before making the next
  // call. Esc and a RunError both leave 0; an unknown word does nothing.
  SortStatus = -1;
  try {
    if (word == "SETUP") {
      comparisons = 0;
      if (SortStatsOn()) {
        SortTimers.fill(0);
        SortPhase = kPhaseIn;
        AccumulatePhaseTime();
      }
      ReleaseMergeArrays();
      if (KeyCount != SegmentSize) {
        // Segments are numbered 0 to S, so S + 1 places are used: 25000 keys by 10000 give 4
        // places for segments 0 to 2.
        const size_t segments = static_cast<size_t>(KeyCount / SegmentSize) + 2;
        MergeOrder.assign(static_cast<size_t>(KeyCount) + 1, 0);
        SegmentNext.assign(segments, 0);
        SegmentEnd.assign(segments, 0);
        HeadOrder.assign(segments, 0);
        SegmentHeads.assign(segments, std::string(static_cast<size_t>(KeyLength), ' '));
      }
    } else if (word == "SEGMENT") {
      SortSegment();
    } else if (word == "MERGE") {
      MergeSegments();
    } else if (word == "CLEANUP") {
      ReleaseMergeArrays();
      SwitchSortPhase(kPhaseNone);
      RunState.indexStatistics = 0;
    }
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM071", e.number(), 0);
    SortStatus = 0;
    ReleaseMergeArrays();
    SortPhase = kPhaseNone;
    RunState.indexStatistics = 0;
  }
}

bool SortPersonKeys(int32_t persons, const IndexKeySource& keyOf) {
  KeyCount = persons;
  IndexOrder.assign(static_cast<size_t>(KeyCount) + 1, 0);
  // The memory budget: M keys of L bytes, with ten bytes of bookkeeping each.
  const double q = static_cast<double>(IndexSortLimits.memoryBytes) / (KeyLength + 10);
  // 500000 bytes and 40-byte keys give 500000 / 50 = 10000 keys. Person numbers are held in 16
  // bits, so a budget for more than 32767 keys takes everyone in one segment.
  SegmentSize = q > kMaxSegment ? KeyCount : static_cast<int32_t>(RoundHalfEven(q));
  if (SegmentSize > KeyCount) SegmentSize = KeyCount;
  // A very small budget can round to 0, and SETUP and the R and S lines divide by this size.
  if (SegmentSize < 1) SegmentSize = 1;
  // A failed claim comes back here with a smaller segment size. That changes the number of
  // segments and the size of the work file, so both are set up anew.
  for (;;) {
    SortIndexKeys("SETUP");
    if (SortStatus == 0) return false;
    if (KeyCount != SegmentSize) {
      const int64_t bytes = static_cast<int64_t>(KeyCount - SegmentSize) * KeyLength;
      SetMessageVariable(std::to_string(bytes));
      if (SortStatsOn()) AccumulatePhaseTime();
      if (!OpenWorkFileAsking(bytes)) return false;
    } else {
      RemoveWorkFile();
      workPath.clear();
    }
    if (SortStatsOn()) AccumulatePhaseTime();
    int32_t failed = 0;
    const Claim claim = ClaimKeys(failed);
    if (claim == Claim::Esc) return false;
    if (claim == Claim::Done) break;
    // Out of memory at entry `failed`: try again with 30 keys fewer than fitted, but at least
    // one, so that the segments stay defined.
    if (failed <= 1) {
      ShowErrorMessage("INDXM007", kErrOutOfMemory, 0);
      return false;
    }
    // Failing at entry 101 gives 70. `failed` is at most the size just tried, so each try is
    // smaller than the one before and the loop ends.
    SegmentSize = std::max(1, failed - 1 - 30);
  }
  R = KeyCount % SegmentSize;
  S = KeyCount / SegmentSize;
  if (SortStatsOn())
    FillSortPanel(KeyCount, static_cast<int64_t>(KeyCount) * KeyLength, static_cast<int64_t>(SegmentSize) * KeyLength,
                  static_cast<int64_t>(KeyCount - SegmentSize) * KeyLength, S, SegmentSize, R);
  SortStatus = -1;
  SortPass = 0;
  int32_t i = 0;
  for (int32_t m = 1; m <= KeyCount; ++m) {
    IndexOrder[static_cast<size_t>(m)] = static_cast<int16_t>(m);
    std::string key = keyOf(static_cast<int16_t>(m));
    // The slots have a fixed length: a short key is filled up with blanks and a long one is cut.
    key.resize(static_cast<size_t>(KeyLength), ' ');
    if (SortStatsOn()) SortTimers[kCountRead] += 1;
    ++i;
    SortKeys.replace(static_cast<size_t>(i - 1) * KeyLength, static_cast<size_t>(KeyLength), key);
    // A segment is full at person R for the short first one, and after every SegmentSize keys from
    // then on. When R is 0 the first test does not match, and the first block gets pass number 1.
    if (m == R || i == SegmentSize) {
      SortPass = static_cast<int16_t>((m - R) / SegmentSize);
      if (SortStatsOn()) ShowSortProgress();
      SortIndexKeys("SEGMENT");
      if (SortStatus == 0) break;
      // The last segment is not spilled: the merge takes its keys straight from the array.
      if (KeyCount != SegmentSize && SortPass < S) {
        const int16_t phase = SortPhase;
        if (SortStatsOn()) SwitchSortPhase(kPhaseWork);
        // m - i keys lie before this block: at m = 15000 with i = 10000 it starts after 5000 keys.
        PutBytes(kSortWorkChannel, static_cast<int64_t>(m - i) * KeyLength + 1,
                 std::string_view(SortKeys.data(), static_cast<size_t>(i) * KeyLength));
        if (SortStatsOn()) {
          SortTimers[kCountWritten] += static_cast<float>(i);
          SwitchSortPhase(phase);
        }
      }
      i = 0;
      if (SortPass < S) ++SortPass;
    }
    if (User().EscPressed()) {
      SortStatus = 0;
      break;
    }
    if (SortStatsOn() && m % 100 == 0) ShowSortProgress();
  }
  if (SortStatsOn()) ShowSortProgress();
  SwitchSortPhase(kPhaseNone);
  bool ok = SortStatus != 0;
  if (ok && KeyCount != SegmentSize) {
    SortIndexKeys("MERGE");
    ok = SortStatus != 0;
  }
  return ok;
}

void BuildIndexFile() {
  EnterProgram("KDRINDX");
  PrepareIndexKeys();
  bool panel = false;
  if (SortStatsOn() && SortPanel.show) {
    SortPanel.show(true);
    panel = true;
  }
  bool ok = false;
  workPath.clear();
  try {
    OpenFamilyFiles("READ");
    if (StatusFlag != 0) {
      const int32_t persons = PersonCount();
      if (persons <= 0) {
        ShowMessage("INDXM001");
      } else {
        KeyLength = IndexKeyRun.keyLength;
        ok = SortPersonKeys(persons, BuildIndexKey);
        if (ok) {
          OpenIndexFile("CREATE");
          ok = StatusFlag != 0;
        }
      }
    }
  } catch (const RunError& e) {
    ShowErrorMessage("INDXM006", e.number(), 0);
    ok = false;
  }
  // This sets SortStatus back to -1, which is why the result was taken into `ok` before.
  SortIndexKeys("CLEANUP");
  SortKeys.clear();
  SortKeys.shrink_to_fit();
  IndexOrder.clear();
  RemoveWorkFile();
  workPath.clear();
  try {
    CloseFamilyFiles();
  } catch (const RunError&) {
  }
  CloseAllFilesQuietly();
  RunState.familyFilesOpen = 0;
  if (ok) ShowMessage("INDXM003");
  // Set after the closing calls, because the calls that open files report their own result in the
  // same flag.
  StatusFlag = ok ? kTrue : kFalse;
  // The index form empties SortPanel when it closes, so the hook is tested again before use.
  if (panel && SortPanel.show) SortPanel.show(false);
}

std::string SortWorkPath() { return workPath; }

void ResetIndexBuild() {
  IndexSortLimits = IndexSortLimitsRecord{};
  KeyCount = SegmentSize = KeyLength = 0;
  SortStatus = 0;
  SortKeys.clear();
  workPath.clear();
  ReleaseMergeArrays();
  R = S = 0;
  comparisons = 0;
}

}  // namespace zodada
