// State shared by every subsystem, kept as the module-level variables the program is built on.
// Procedures report their outcome through StatusFlag (and answers through AnswerKey and
// AnswerText); the caller tests it right after the call. Records with a layout of their own
// (RunState, Config, MsgContext, ...) live in the header of the unit that owns them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/user_seam.h"  // the answer of the user: AnswerKey, AnswerText

namespace zodada {

constexpr int16_t kTrue = -1;   // True: all bits set
constexpr int16_t kFalse = 0;

// -1 when the last operation succeeded, 0 when it failed or was cancelled.
extern int16_t StatusFlag;
// -1 when the last table, list or message search found its key.
extern int16_t FoundFlag;
// The answer letters of the system table "SINGLKEY" (element 1 yes, 2 no, ...); index 0 unused.
extern std::vector<std::string> YesNoLetters;

extern std::string ProgramId;   // four letters of the report or chart program the menu chose
extern std::string ReportId;    // four-letter report or setup code
extern std::string UtilityId;   // four-letter id of the utility program
extern int16_t RelationshipKind;  // 1 ancestors, 2 descendants, 3 relatives
extern int16_t ChartKind;         // 1 ancestor charts, 2 descendant charts, 3 table or path
extern int16_t BaseId;            // person number of the relationship base
extern int16_t ChartBaseId;       // the vertical box chart's person; every report run clears it

// The file table, slots 0 to 15 (1 name, 2 address, 3 miscellaneous, 4 index, 5-7 ancestor,
// descendant and relative work files, 8 node work file, 9 reference, 10 select, 11 GEDCOM,
// 12 mail-merge, 14 report file): an 8-character key, a 1-character code, a 12-character name.
constexpr int kFileSlots = 16;
extern std::array<std::string, kFileSlots> FileKeys;
extern std::array<std::string, kFileSlots> FileCodes;
extern std::array<std::string, kFileSlots> FileNames;

// The current directory at start-up with "/" appended; the definition files are opened there.
extern std::string StartDir;

// One bit per tracked window, in numbered 16-bit words (word 9 bit 1 the message window, ...),
// set by a window's load and cleared by its unload.
constexpr int kFormWords = 10;
extern std::array<int32_t, kFormWords + 1> FormsLoaded;
inline bool FormIsLoaded(int word, int bit) { return (FormsLoaded[word] & bit) != 0; }
inline void SetFormLoaded(int word, int bit, bool loaded) {
  FormsLoaded[word] = loaded ? (FormsLoaded[word] | bit) : (FormsLoaded[word] & ~bit);
}

// Per person number the mark of the last validation run (0 none; the duplicate search 1 or
// 2); element 0 counts the persons marked. The utility runner's Save writes it as a select file.
extern std::vector<int16_t> ValidationCounts;

// Gives the variables of this header their first values (used by tests between cases).
void ResetSharedState();

}  // namespace zodada
