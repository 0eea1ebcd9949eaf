// The validation utility (program "KDRVLDT", utility "VLDT"): its entry, which the main
// window's validation items and the utility runner call, the pause check of its record loops
// and the error line of the pointer validation with its counters.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

// The error kinds: the counter rows of the runner's pointer panel (0 the summary lines).
constexpr int16_t kKindNone = 0, kKindPerson = 1, kKindMarriage = 2, kKindAddress = 3, kKindNote = 4, kKindEvent = 5,
                  kKindOther = 6, kKindDuplicate = 7, kKindUnreferenced = 8, kKindFreeChain = 9;
constexpr int kTotalKinds = 12;  // the element of ErrorKindCounts that sums kinds 1 to 9

extern std::vector<int16_t> ErrorKindCounts;  // 0 to 20
extern int16_t CheckedPerson;                 // the person under examination, 0 for none
extern std::string CheckedPersonText;
extern int16_t LastErrorPerson;              // -1 before the first line of a run
extern int16_t RepairMode;                    // -1 while the run repairs what it finds

// "PROCESS" runs the code in ReportId ("PVLD", "DVLD", "MDAT"); any other word sets up the
// utility runner with it.
void FileValidationMain(const std::string& action);
// Between records: a key pressed since the last check pauses the run; Esc there stops it and
// switches repair off.
void PauseCheck();
// Writes and counts one error line of the pointer validation; the text's variables are set.
void PointerErrorLine(int16_t kind, int16_t number);
// Registers FileValidationMain as the entry of program "VLDT".
void RegisterFileValidation();

void ResetFileValidation();

}  // namespace zodada
