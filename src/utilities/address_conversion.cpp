/*
 * Rewrites the open family's address file with longer records under its old name. It notes path
 * and header while the file is open, asks the user, renames the file to the .OAF name and copies
 * header and records from there into a new file. Until the copy is complete the renamed file is
 * the only full one, so Esc and errors lead back to it by renaming. Failures travel as RunError to
 * the conversion, which shows the message and sets StatusFlag.
 */
#include "utilities/address_conversion.h"

#include <filesystem>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/run_error.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/program_entry.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/program_entries.h"

namespace zodada {

namespace {

namespace fs = std::filesystem;

// Channel 2 is also the one the address file is opened on at first, so its path is taken from
// there and it must be closed before the new file can use it.
constexpr int kNewChannel = 2;
constexpr int kOldChannel = 3;

// Turns a failed rename into an exception, so the caller handles it like the other file errors.
void Rename(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) ThrowErrno(error.value(), from);
}

// The digits of a 16-bit field taken unsigned, zero-filled to `width`.
std::string PhonePart(int16_t value, int width) {
  // A stored -5536 is read as 60000. Short values get leading zeros, 45 in width 3 giving "045";
  // longer ones stay whole.
  const int32_t n = static_cast<uint16_t>(value);
  std::string digits = std::to_string(n);
  return digits.size() >= static_cast<size_t>(width) ? digits : std::string(width - digits.size(), '0') + digits;
}

// The prefix is carried over unchanged and each record keeps its number, so the links between
// addresses still hold. The parts 212, 555 and 42 become "212-555-0042", padded to 14 characters.
std::string LongRecord(std::string_view shortRecord) {
  const AddressPrefix prefix = DecodeAddressPrefix(shortRecord);
  const ShortAddress old = DecodeShortAddress(shortRecord);
  LongAddress address;
  address.telephone = FixedText(PhonePart(old.areaCode, 3) + "-" + PhonePart(old.exchange, 3) + "-" +
                                    PhonePart(old.number, 4), 14);
  address.line1 = old.line1;
  address.line2 = old.line2;
  address.city = FixedText(old.city, 20);
  address.state = FixedText(old.state, 12);
  address.postalCode = FixedText(old.zip, 12);
  std::string record;
  EncodeAddressPrefix(record, prefix);
  EncodeLongAddress(record, address);
  // Every record must have the full length, since its place in the file is computed from its
  // number.
  record.resize(kLongAddressSize, ' ');
  return record;
}

// Writes the long file from the old one; throws the RunError of a failed read or write, with
// `at` the record being copied (0 the header).
void CopyRecords(const DataFileHeader& oldHeader, int32_t& at) {
  DataFileHeader header = oldHeader;
  // The low byte 1 marks the long form, the same value by which the conversion recognizes a file
  // already converted; the high byte is kept.
  header.flags = static_cast<int16_t>((header.flags & ~255) | 1);
  std::string first;
  EncodeDataHeader(first, header);
  // The header fills the slot of record 0, so it is stretched to one long record.
  first.resize(kLongAddressSize, '\0');
  at = 0;
  PutBytes(kNewChannel, 1, first);
  const int32_t count = FromStoredRecord(oldHeader.recordCount);
  for (int32_t n = 1; n <= count; ++n) {
    at = n;
    // Positions count from 1: record 1 starts at 109 in the old file and at 153 in the new one.
    const std::string_view old = ViewBytes(kOldChannel, static_cast<int64_t>(n) * kShortAddressSize + 1, kShortAddressSize);
    PutBytes(kNewChannel, static_cast<int64_t>(n) * kLongAddressSize + 1, LongRecord(old));
  }
  // Flushed here so that an error in writing buffered data can still reach the caller's catch.
  FlushChannel(kNewChannel);
}

}  // namespace

std::string OldAddressFileName(const std::string& path) {
  fs::path p(path);
  p.replace_extension(".OAF");
  return p.string();
}

// Ends in StatusFlag kTrue after a complete copy and kFalse after a file error.
void ConvertAddressFileToLong() {
  EnterProgram("KDRGDCM");
  OpenNameFile("READ");
  if (StatusFlag == kTrue) OpenAddressFile("READ");
  if (StatusFlag != kTrue) {
    CloseFamilyFiles();
    return;
  }
  const std::string path = ChannelPath(kNewChannel);
  const DataFileHeader oldHeader = AddressFileHeader;
  CloseChannel(kNewChannel);
  if ((oldHeader.flags & 255) == 1) {
    ShowMessage("GDCMM050");
    CloseFamilyFiles();
    return;
  }
  ShowMessage("GDCMM051");
  if (!AnswerIsYes()) {
    CloseFamilyFiles();
    return;
  }
  const std::string oldPath = OldAddressFileName(path);
  std::error_code ignored;
  // Clears away an .OAF file from an earlier conversion, but only once the user has agreed.
  fs::remove(oldPath, ignored);
  try {
    Rename(path, oldPath);
    SetMessageFileName(oldPath);
    ShowMessage("Old Address File has been renamed: [FILENAME]...");
    // Esc at this point undoes the rename; no new file exists yet.
    if (AnswerKey == kKeyEsc) {
      Rename(oldPath, path);
      CloseFamilyFiles();
      return;
    }
  } catch (const RunError& e) {
    SetMessageFileName(path);
    ShowErrorMessage("GDCMM052", e.number(), 0);
    StatusFlag = kFalse;
    CloseFamilyFiles();
    return;
  }
  ShowMessage("GDCMM053");
  int32_t at = 0;
  try {
    OpenChannel(kOldChannel, oldPath, ChannelMode::BinaryRead);
    OpenChannel(kNewChannel, path, ChannelMode::Binary);
    CopyRecords(oldHeader, at);
    // Closed inside the try, so an error in closing also brings the old file back.
    CloseAllFiles();
  } catch (const RunError& e) {
    // A conversion cut short leaves nothing half done: the new file goes, the old one comes back.
    CloseFamilyFiles();
    fs::remove(path, ignored);
    fs::rename(oldPath, path, ignored);
    // Tells the user which record failed, with 0 for the header.
    SetMessageVariable(std::to_string(at));
    ShowErrorMessage("GDCMM056", e.number(), 0);
    StatusFlag = kFalse;
    return;
  }
  ShowMessage("GDCMM054");
  StatusFlag = kTrue;
  CloseFamilyFiles();
}

void RegisterAddressConversion() {
  RegisterProgramEntry("ADRC", [](const std::string&) { ConvertAddressFileToLong(); });
}

}  // namespace zodada
