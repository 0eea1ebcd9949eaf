/*
 * Creates, checks, reads and writes the select file that stores a selection of persons on disk.
 * OpenSelectFile is the gate for reading and writing alike: it checks or creates the file, leaves
 * the header in SelectHeaderBuffer and reports through StatusFlag, which callers test before
 * touching the channel. The flag bytes follow the header and any search rules. Creation stores a
 * header marked incomplete, and only the last step of WriteSelectFlags marks it complete, so a
 * file whose writing broke off is refused later.
 */
#include "core/select_file.h"

#include <algorithm>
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
#include "common/user_seam.h"
#include "platform/clock.h"

namespace zodada {

// Header of the select file last opened or created. A read that fails the checks leaves the
// earlier header here, so test StatusFlag before using it.
SelectHeader SelectHeaderBuffer;

namespace {
// One field list serves encoding and decoding, so the two directions cannot drift apart. Offsets
// count from 0; the last integer starts at 30 and ends the 32 bytes of kSelectHeaderSize.
template <class F, class H>
void SelectHeaderLayout(F& f, H& h) {
  f.Byte(0, h.signature);
  f.Byte(1, h.kind);
  f.Byte(2, h.state);
  StampLayout(f, h.stamp, 3);
  f.Int(9, h.createdYear);
  f.Int(11, h.createdMonthDay);
  f.Text(13, 4, h.program);
  f.Byte(17, h.zero);
  f.Byte(18, h.ruleCount);
  f.Byte(19, h.secondSelect);
  f.Int(20, h.personCount);
  f.Int(22, h.primary);
  f.Int(24, h.secondary);
  f.Int(26, h.total);
  f.Int(28, h.lowest);
  f.Int(30, h.highest);
}
}  // namespace

std::string EncodeSelectHeader(const SelectHeader& h) {
  return EncodeWith(h, kSelectHeaderSize, [](FieldWriter& f, const SelectHeader& x) { SelectHeaderLayout(f, x); });
}

SelectHeader DecodeSelectHeader(const std::string& b) {
  return DecodeWith<SelectHeader>(b, [](FieldReader& f, SelectHeader& x) { SelectHeaderLayout(f, x); });
}

namespace {


// Relies on the name file's header being in NameHeaderBuffer: its stamp ties the selection to that
// family file. The header goes out with the default state 255, so the file counts as incomplete
// until WriteSelectFlags finishes.
void CreateSelectFile(const std::string& path) {
  CloseChannel(kSelectChannel);
  OpenChannel(kSelectChannel, path, ChannelMode::Binary);
  SelectHeader h;
  h.stamp = NameHeaderBuffer.stamp;
  DateTime now = Now();
  h.createdYear = static_cast<int16_t>(now.year);
  // Month and day share one number: 5 March becomes 305, 31 December 1231.
  h.createdMonthDay = static_cast<int16_t>(now.month * 100 + now.day);
  h.lowest = 0;
  h.personCount = NameHeaderBuffer.recordCount;
  PutBytes(kSelectChannel, 1, EncodeSelectHeader(h));
  SelectHeaderBuffer = h;
  StatusFlag = kTrue;
}

// Counts one flag byte written for person n into the header.
void CountFlag(SelectHeader& h, int16_t n, uint8_t v) {
  if (v == 0) return;
  // Bit 0 decides: 1 and 3 count as primary, 2 alone as secondary. A value such as 4 raises
  // neither count but still widens the bounds.
  h.primary = static_cast<int16_t>(h.primary + (v & 1));
  if ((v & 3) == 2) ++h.secondary;
  h.lowest = std::min(h.lowest, n);
  h.highest = std::max(h.highest, n);
}

}  // namespace

void OpenSelectFile(const std::string& modeWord) {
  StatusFlag = kFalse;
  // "READQ" becomes quiet mode "READ".
  const bool quiet = !modeWord.empty() && modeWord.back() == 'Q';
  const std::string mode = quiet ? modeWord.substr(0, modeWord.size() - 1) : modeWord;
  if (!quiet) {
    ModalResult r = User().RunModal({"frmKDRVFile.LOCATE", {"SELECT", "FULL"}});
    StatusFlag = r.status;
    AnswerKey = r.key;
    if (AnswerKey == kKeyEsc) {
      StatusFlag = kFalse;
      return;
    }
    // The chooser's status is dropped, so each early return below reports failure.
    StatusFlag = kFalse;
  }
  const std::string path = WorkPath + RTrim(FileNames[10]);
  SetMessageFileName(path);
  try {
    const int missing = OpenForInputError(path);
    const bool exists = missing == 0;
    if (mode == "NEW") {
      if (exists && !quiet) {
        ShowMessage("XXXXM002");
        // Without loaded answer letters no reply can count as yes, and the existing file is kept.
        if (YesNoLetters.size() < 2 || AnswerText != YesNoLetters[1]) return;
      }
      // Removing the old file first keeps flag bytes of a longer earlier selection from surviving
      // behind the new header.
      if (exists) std::remove(path.c_str());
      CreateSelectFile(path);
      return;
    }
    if (!exists) {
      if (!quiet) ShowErrorMessage("XXXXM030", missing, 0);
      return;
    }
    if (mode != "READ" && mode != "WRITE") return;
    OpenChannel(kSelectChannel, path, mode == "READ" ? ChannelMode::BinaryRead : ChannelMode::Binary);
    SetMessageVariable("SELECT");
    SelectHeader h = DecodeSelectHeader(GetBytes(kSelectChannel, 1, kSelectHeaderSize));
    // The flag bytes run up to the highest selected person, which must lie inside the file.
    const int64_t flagsEnd = kSelectHeaderSize + kSelectRuleSize * static_cast<int64_t>(h.ruleCount) + h.highest;
    // With 2 rules and highest person 500 the file needs 32 + 318 + 500 = 850 bytes. State 255
    // fails here, which keeps half-written selections out.
    if (h.signature != 'W' || h.kind != 5 || h.state != 2 || h.highest < 0 ||
        ChannelLength(kSelectChannel) < std::max<int64_t>(kSelectHeaderSize, flagsEnd)) {
      if (!quiet) ShowMessage("XXXXM033");
      return;
    }
    // Flag bytes are addressed by person number, so they mean nothing for a name file with another
    // stamp.
    if (!(h.stamp == NameHeaderBuffer.stamp)) {
      if (!quiet) ShowMessage("XXXXM034");
      return;
    }
    SelectHeaderBuffer = h;
    StatusFlag = kTrue;
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM030", e.number(), 0);
    StatusFlag = kFalse;
  }
}

// If the open fails, flags and count stay as they were. For flag bytes 0, 1, 0, 2 mode 0 sets
// flags[2]=1, flags[4]=2 and count 4; mode 1 sets flags[1]=2, flags[2]=4 and count 2. The vector
// grows when too short but never shrinks, and in mode 1 entries beyond count keep their old
// contents.
void ReadSelectFlags(std::vector<int16_t>& flags, int16_t& count, int mode) {
  OpenSelectFile("READ");
  if (StatusFlag != 0) {
    try {
      const SelectHeader& h = SelectHeaderBuffer;
      // The name file's current person count caps the range, whatever the header claims.
      int32_t last = std::min<int32_t>(h.highest, FromStoredRecord(NameHeaderBuffer.recordCount));
      // Channel positions count from 1: without rules the first flag byte is at 33.
      int64_t first = kSelectHeaderSize + kSelectRuleSize * static_cast<int64_t>(h.ruleCount) + 1;
      std::string bytes = last > 0 ? GetBytes(kSelectChannel, first, static_cast<size_t>(last)) : std::string();
      if (flags.size() < static_cast<size_t>(last) + 1) flags.resize(static_cast<size_t>(last) + 1, 0);
      int16_t n = 0;
      for (int32_t i = 1; i <= last; ++i) {
        uint8_t v = static_cast<uint8_t>(bytes[static_cast<size_t>(i - 1)]);
        if (mode == 0) {
          flags[static_cast<size_t>(i)] = v;
          if (v != 0) n = static_cast<int16_t>(i);
        } else if (v != 0) {
          flags[static_cast<size_t>(++n)] = static_cast<int16_t>(i);
        }
      }
      count = n;
      if (!flags.empty()) flags[0] = h.lowest;
    } catch (const RunError& e) {
      ShowErrorMessage("XXXXM030", e.number(), 0);
      StatusFlag = kFalse;
    }
  }
  CloseFamilyFiles();
  CloseMessageWindow();
}

// Writes the flags first and the completed header last; that order makes state 2 proof that the
// flag bytes were already put out.
void WriteSelectFlags(const std::vector<int16_t>& flags, int16_t count, int mode) {
  OpenSelectFile("NEW");
  if (StatusFlag == 0) {
    CloseFamilyFiles();
    CloseMessageWindow();
    return;
  }
  try {
    ShowMessage("XXXXM060");
    SelectHeader& h = SelectHeaderBuffer;
    h.program = FixedText(Mid(RunState.currentProgramId, 4, 4), 4);
    h.primary = h.secondary = 0;
    // Starting bounds for the minimum and maximum in CountFlag. They replace the 0 set at
    // creation, which would otherwise stay the lowest; an empty selection keeps 32767 and 0.
    h.lowest = 32767;
    h.highest = 0;
    std::string bytes;
    // Indexes past the end of the vector read as 0, so a count larger than the vector adds
    // unselected persons.
    auto at = [&](int16_t i) { return static_cast<size_t>(i) < flags.size() ? flags[static_cast<size_t>(i)] : 0; };
    if (mode == 0) {
      for (int16_t i = 1; i <= count; ++i) {
        uint8_t v = static_cast<uint8_t>(at(i) & 0xFF);
        bytes += static_cast<char>(v);
        CountFlag(h, i, v);
      }
    } else {
      for (int16_t i = 1; i <= count; ++i) {
        int16_t person = at(i);
        // The next free position is bytes.size() + 1, so duplicates, numbers out of order and 0
        // are dropped.
        if (person < static_cast<int16_t>(bytes.size() + 1)) continue;  // not ascending: skip
        // Fills the gap with unselected persons: for 2 then 5, bytes holds two entries and gets
        // two zeros before the flag of person 5.
        bytes.append(static_cast<size_t>(person - 1) - bytes.size(), '\0');
        bytes += '\1';
        CountFlag(h, person, 1);
      }
    }
    // A file made here has no rules, so the flags directly follow the header.
    PutBytes(kSelectChannel, kSelectHeaderSize + 1, bytes);
    h.total = static_cast<int16_t>(h.primary + h.secondary);
    h.state = 2;
    PutBytes(kSelectChannel, 1, EncodeSelectHeader(h));
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM030", e.number(), 0);
    StatusFlag = kFalse;
  }
  CloseFamilyFiles();
  CloseMessageWindow();
}

void ResetSelectFile() { SelectHeaderBuffer = SelectHeader{}; }

// Gives other units the same counting rule that WriteSelectFlags uses.
void CountSelectFlag(SelectHeader& h, int16_t n, uint8_t v) { CountFlag(h, n, v); }

}  // namespace zodada
