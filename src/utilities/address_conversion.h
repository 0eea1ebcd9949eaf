// The conversion of a family's address file from the short record form (108 bytes: US
// telephone and zip) to the long form (152 bytes), in place under the same name; the old file
// is kept beside it with the extension ".OAF". A conversion that fails part way puts the old
// file back, so the family opens as before.
#pragma once
#include <string>

namespace zodada {

void ConvertAddressFileToLong();
// The name the old file keeps: the extension of the file name replaced by "OAF", or ".OAF"
// appended when it has none.
std::string OldAddressFileName(const std::string& path);
// Registers the conversion as the entry "ADRC" of the main window's Conversion menu.
void RegisterAddressConversion();

}  // namespace zodada
