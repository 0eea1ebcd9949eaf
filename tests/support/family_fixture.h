// A test fixture with a family file in a fresh folder: the family path and file names set, a
// scripted user, a fixed clock and the yes/no letters "Y" and "N". Helpers create the three
// files, add persons and family records through the program's own record access, and read or
// change the files' bytes for damage tests.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada::testing {

class FamilyFileTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Creates the three files with "INIT" (answering the place-name and address-form questions)
  // and closes them again.
  void CreateFamily(bool longAddresses = false, bool longPlaces = false);
  // Opens the family for writing; the test fails when a question is asked or the open fails.
  void OpenForWriting();

  std::string Path(int slot) const;       // the file of slot 1, 2 or 3
  std::string Bytes(int slot) const;
  void SetBytes(int slot, const std::string& bytes) const;
  // Overwrites `bytes.size()` bytes at 0-based `offset` of the file in `slot`.
  void Patch(int slot, size_t offset, const std::string& bytes) const;

  // Sets the record count of the file in `slot` to `count` (a plain number) and lengthens the
  // file to hold that many records, as a file that really had them would be.
  void SetRecordCount(int slot, int32_t count) const;

  // The ids ("XXXXM036") of the messages shown so far, in order; a text without an id as it stands.
  std::vector<std::string> ShownIds() const;

  // Appends a person with these fields (and writes it); returns the person's number.
  int16_t AddPerson(const std::string& surname, int16_t birthYear = 0, int16_t birthMonthDay = 0,
                    int16_t father = 0, int16_t mother = 0);
  // Allocates and writes a family record of partners p1 and p2 married on year/monthDay.
  int16_t AddFamilyRecord(int16_t p1, int16_t p2, int16_t year, int16_t monthDay = 0);

  TempDir dir;
  ScriptedUser user;
  FixedClock clock{DateTime{2026, 3, 14, 9, 26, 0}};
};

// Makes `child` a child of `father` and `mother` (0 for none): its parent fields, and a place
// in each parent's child chain. `certainty`, where given, replaces the stored marks: bits 0-1
// the father link (1 "*" adoptive), bits 2-3 the mother link.
void SetParents(int16_t child, int16_t father, int16_t mother,
                std::optional<uint8_t> certainty = std::nullopt);

}  // namespace zodada::testing
