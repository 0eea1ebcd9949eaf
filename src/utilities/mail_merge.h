// The mail-merge utility (program "KDRMLMG", utility "MLMG"): "MMEX" writes the selected persons
// of the family file as comma-separated lines for a word processor's mail merge, one line per
// person or one per married couple, optionally below a line of column names; "MMLS" prints a
// mail-merge file back as a report. The file lies in the transfer directory under the name of
// file slot 12.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace zodada {

extern int16_t MailMergeOptions;                 // bit n: option "MMnn" on
extern std::array<int32_t, 11> MailMergeCounters;
extern std::string MailMergeFileName;            // slot 12's name when the utility was entered

// "PROCESS" or "PRINT" runs ReportId ("MMEX" the export, "MMLS" the listing); any other word
// sets up the utility runner with both codes.
void MailMergeMain(const std::string& word);
// "READ" or "WRITE", with a trailing "Q" for no chooser and no error message; the file opens on
// channel 5. StatusFlag -1 when open.
void OpenMailMergeFile(const std::string& mode);
void WriteMailMergeFile();
void ListMailMergeFile();
void RegisterMailMerge();

void ResetMailMerge();

}  // namespace zodada
