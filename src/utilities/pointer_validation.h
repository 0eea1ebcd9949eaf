// The pointer validation "PVLD": every link of the family file is followed from the selected
// persons, each record met is tested for range, type, own number and owner and claimed, so
// that a record met twice is a duplicate reference; with every person selected the parent
// links, the free chains and the records nothing reaches are checked too. Each fault is one
// line of the report; in repair mode the run corrects the record or cuts the chain at it, and
// rebuilds the free chains from the records nothing reaches.
#pragma once
#include <cstdint>
#include <string>

namespace zodada {

void PointerValidation();

// The claim file "KD$PTCK3" in the work folder: one 16-bit claim per misc-info record, on
// channel 6. Requests "OPEN" (n records), "PUT", "GET" and "DLET"; StatusFlag 0 after an error.
void AccessClaimFile(const std::string& request, int32_t n, int16_t& value);
std::string ClaimFilePath();

}  // namespace zodada
