// The family file opener with a full walk of every person and chain, then the changes an entry
// form makes (a person saved and appended, records allocated and deleted) when it is open for
// writing.
#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "fuzz/fuzz_support.h"
#include "synthetic_family/synthetic_family.h"

namespace zodada::fuzz {

// The input is two 16-bit lengths, low byte first, a mode byte, and then the contents of the three
// files end to end.
int FuzzFamilyFile(const uint8_t* data, size_t size) {
  // Keeps the subtractions of 5 below from wrapping round.
  if (size < 5) return 0;
  FreshRun(data, size);
  // Each length is cut to what remains. With 20 bytes and lengths 10 and 9, the files get 10, 5
  // and 0 bytes.
  const size_t nameLength = std::min<size_t>(data[0] | (data[1] << 8), size - 5);
  const size_t addressLength = std::min<size_t>(data[2] | (data[3] << 8), size - 5 - nameLength);
  static const char* const kModes[] = {"READ", "WRITE", "VLDT", "READQ", "WRITEQ", "VLDTQ"};
  const std::string mode = kModes[data[4] % 6];
  const uint8_t* files = data + 5;
  YesNoLetters = {"", "Y", "N"};
  FamilyPath = ScratchDir();
  const char* const names[] = {"", "FUZZ.NAM", "FUZZ.ADR", "FUZZ.OTH"};
  for (int slot = 1; slot <= 3; ++slot) FileNames[slot] = FixedText(names[slot], 12);
  WriteFile(FamilyPath + names[1], files, nameLength);
  WriteFile(FamilyPath + names[2], files + nameLength, addressLength);
  WriteFile(FamilyPath + names[3], files + nameLength + addressLength, size - 5 - nameLength - addressLength);

  OpenFamilyFiles(mode);
  // Input the opener does not accept goes straight to the close.
  if (RunState.familyFilesOpen) {
    synthetic::ReadWholeFamily();
    // True for the WRITE and VLDT modes, with or without the Q.
    if (mode.rfind("READ", 0) != 0) {
      ReadPerson(1);
      // Every write depends on the status left by the call just before it.
      if (StatusFlag) WritePerson();
      AppendPerson();
      if (StatusFlag) WritePerson();
      for (uint8_t type : {uint8_t{5}, uint8_t{3}, uint8_t{12}}) {
        MiscRecordHeader.type = type;
        ReadMiscRecord(0);
        if (StatusFlag) WriteMiscRecord();
      }
      DeleteMiscRecord(1);
      MiscRecordHeader.type = 6;
      ReadMiscRecord(0);
      ReadAddress(0);
      if (StatusFlag) WriteAddress();
      DeleteAddress(1);
      ReadAddress(0);
      // Walks the chains again as the changes above left them.
      synthetic::ReadWholeFamily();
    }
  }
  CloseFamilyFiles();
  return 0;
}

}  // namespace zodada::fuzz
