/*
 * Keeps the links between persons and families as fixed-size binary records, so that a record is
 * found from its number alone, without an index. OpenPointerWorkFiles has to succeed with "OPEN"
 * before the read and write functions are used, since they go straight to channels 6 and 7. Each
 * read function shares one byte layout with its write function, so a field moved in one must move
 * in the other.
 */
#include "utilities/gedcom_pointer_files.h"

#include <cstdio>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/run_error.h"
#include "core/family_setups.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/shared_state.h"

namespace zodada {

namespace {

constexpr int kPersonLinkChannel = 6;
constexpr int kFamilyLinkChannel = 7;
constexpr size_t kPersonLinkSize = 20;
constexpr size_t kFamilyLinkSize = 14;

std::string PointerFilePath(int which) { return WorkPath + (which == 1 ? "KD$PTR1" : "KD$PTR2"); }

}  // namespace

void OpenPointerWorkFiles(const std::string& mode) {
  // Stays kFalse when a step throws; kTrue is set only after both files are dealt with.
  StatusFlag = kFalse;
  try {
    for (int which = 1; which <= 2; ++which) {
      const int channel = which == 1 ? kPersonLinkChannel : kFamilyLinkChannel;
      // The channel is closed before its file is removed, and a leftover file is removed before a
      // new one is opened. Any mode but "OPEN" stops after the removal.
      CloseChannel(channel);
      std::remove(PointerFilePath(which).c_str());
      if (mode == "OPEN") {
        OpenChannel(channel, PointerFilePath(which), ChannelMode::Binary);
        // The work files are rewritten record by record: their blocks are held in memory and
        // reach the disk when the cache needs room or the file is closed.
        BeginBatch(channel);
      }
    }
    StatusFlag = kTrue;
  } catch (const RunError& e) {
    SetMessageFileName(PointerFilePath(1));
    ShowErrorMessage("XXXXM030", e.number(), 0);
  }
}

PersonLinkRecord ReadPersonLink(int16_t seq) {
  // Records and byte positions both count from 1: seq 3 starts at (3 - 1) * 20 + 1 = 41, so seq
  // must be at least 1.
  const std::string_view b = ViewBytes(kPersonLinkChannel, (seq - 1) * static_cast<int64_t>(kPersonLinkSize) + 1, kPersonLinkSize);
  PersonLinkRecord r;
  r.personNumber = GetInt16(b, 1);
  r.fatherSeq = GetInt16(b, 3);
  r.motherSeq = GetInt16(b, 5);
  r.firstChildSeq = GetInt16(b, 7);
  r.nextViaFather = GetInt16(b, 9);
  r.nextViaMother = GetInt16(b, 11);
  // The chain is 32 bits wide in memory but has only two bytes in the record, hence the conversion
  // here and its reverse in WritePersonLink.
  r.familyChain = FromStoredRecord(GetInt16(b, 13));
  r.childOfFamily = GetInt16(b, 15);
  r.flags = GetInt16(b, 17);
  // GetInt16 counts bytes from 1, the index here from 0: b[18] and b[19] are bytes 19 and 20,
  // right after the flags in 17 and 18.
  r.gender = b[18];
  r.certainty = static_cast<uint8_t>(b[19]);
  return r;
}

void WritePersonLink(int16_t seq, const PersonLinkRecord& r) {
  // The whole record is replaced, so a caller that changes one link reads the record first and
  // passes all its fields back.
  std::string b(kPersonLinkSize, '\0');
  PutInt16(b, 1, r.personNumber);
  PutInt16(b, 3, r.fatherSeq);
  PutInt16(b, 5, r.motherSeq);
  PutInt16(b, 7, r.firstChildSeq);
  PutInt16(b, 9, r.nextViaFather);
  PutInt16(b, 11, r.nextViaMother);
  PutInt16(b, 13, ToStoredRecord(r.familyChain));
  PutInt16(b, 15, r.childOfFamily);
  PutInt16(b, 17, r.flags);
  b[18] = r.gender;
  b[19] = static_cast<char>(r.certainty);
  PutBytes(kPersonLinkChannel, (seq - 1) * static_cast<int64_t>(kPersonLinkSize) + 1, b);
}

FamilyLinkRecord ReadFamilyLink(int16_t family) {
  const std::string_view b = ViewBytes(kFamilyLinkChannel, (family - 1) * static_cast<int64_t>(kFamilyLinkSize) + 1, kFamilyLinkSize);
  FamilyLinkRecord r;
  r.marriageNumber = FromStoredRecord(GetInt16(b, 1));
  r.husbandSeq = GetInt16(b, 3);
  r.wifeSeq = GetInt16(b, 5);
  r.husbandNext = FromStoredRecord(GetInt16(b, 7));
  r.wifeNext = FromStoredRecord(GetInt16(b, 9));
  r.firstChildSeq = GetInt16(b, 11);
  r.flags = GetInt16(b, 13);
  return r;
}

void WriteFamilyLink(int16_t family, const FamilyLinkRecord& r) {
  std::string b(kFamilyLinkSize, '\0');
  PutInt16(b, 1, ToStoredRecord(r.marriageNumber));
  PutInt16(b, 3, r.husbandSeq);
  PutInt16(b, 5, r.wifeSeq);
  PutInt16(b, 7, ToStoredRecord(r.husbandNext));
  PutInt16(b, 9, ToStoredRecord(r.wifeNext));
  PutInt16(b, 11, r.firstChildSeq);
  PutInt16(b, 13, r.flags);
  PutBytes(kFamilyLinkChannel, (family - 1) * static_cast<int64_t>(kFamilyLinkSize) + 1, b);
}

}  // namespace zodada
