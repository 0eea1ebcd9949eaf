// The family file summary (report "FSUM" of the list program): counts the records of the open
// family file and the links between them, then prints one line per file with its header data,
// the change counters, and a table of record kinds with how many exist and how many are linked
// to which owner. It needs no selection.
#pragma once
#include <array>
#include <cstdint>

namespace zodada {

// The counts by (row, column), 0 to 12 each; held as 32-bit numbers, since a full family file
// has more links of a kind than a 16-bit count holds.
using FileSummaryTable = std::array<std::array<int32_t, 13>, 13>;
extern FileSummaryTable FileSummaryCounts;

// The counting passes over the three files (the family files opened and closed again);
// StatusFlag 0 when the files do not open.
void CountFileSummary();
// Counts and prints.
void PrintFileSummary();

}  // namespace zodada
