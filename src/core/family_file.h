// Opening and closing the three files of a family (name, address and misc-info files) on
// channels 1, 2 and 3. Every operation on family data opens them with a mode word ("READ",
// "WRITE", "INIT", "VLDT", each optionally ending in "Q" for quiet), works through the record
// access of core/record_access.h, and closes them; nothing keeps them open in between. Opening
// checks each header (signature, flag bits, the family's stamp) and lets the user repair a
// damaged one; closing after a change stamps today's date into the headers and clears their
// in-use marks. Outcomes are in StatusFlag.
#pragma once
#include <string>

namespace zodada {

void OpenFamilyFiles(const std::string& mode);
// The openers of the three parts, also called on their own; mode "READ", "WRITE", "NEW" or
// "INIT", optionally with "Q". The address and misc-info openers compare with the name file's
// stamp, so the name file is opened first.
void OpenNameFile(const std::string& mode);
void OpenAddressFile(const std::string& mode);
void OpenMiscFile(const std::string& mode);
// Stamps and unmarks the headers when something was written, then closes every open file of
// the program.
void CloseFamilyFiles();

// The locks taken on the family's files while it is open for writing: released by the close;
// FamilyLocked tells whether any is held.
void UnlockFamily();
bool FamilyLocked();

// The path of the family file part in file slot 1 (name), 2 (address) or 3 (misc-info): the
// current setup's family folder and the slot's file name.
std::string FamilyFilePath(int slot);

}  // namespace zodada
