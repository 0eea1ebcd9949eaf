// The system tables: short lists of words and codes kept in the table file of the current
// table language (StartDir + prefix + "TABLE.TDF"), loaded into a shared row store of slots.
// At start-up LoadSystemTables turns nine of them into the arrays below, which the rest of the
// program reads directly, and reads the answer sets of section "SKEGTAB" of "ZODADAIT.DAT".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/definition_files.h"

namespace zodada {

constexpr int kTableChannel = 1;

// One table of the file's directory (20 bytes from byte 11, one after another).
struct TableDirEntry {
  std::string name = std::string(8, ' ');
  int16_t flags = 0;      // 0x80 changed by the table customization; low seven bits a number
  int16_t rowCount = 0;
  int16_t position = 0;   // 1-based byte position of the first row; 0 when the file lacks it
  int16_t length = 0;     // entry length (from section "TABLES" once loaded)
  int16_t keyColumn = 0;
  int16_t keyLength = 0;
};
constexpr size_t kTableDirEntrySize = 20;
TableDirEntry TableDirEntryFromBytes(std::string_view bytes);
std::string TableDirEntryToBytes(const TableDirEntry& entry);

// The tables named in section "TABLES", indexes 1 to TableCount.
extern int16_t TableCount;
extern std::vector<TableDirEntry> TableList;
extern std::vector<ListHeader> TableDir;
// The row store: one owner chain per loaded table (the first row's previous link is the
// table's index negated), the rest on the free chain.
extern std::vector<std::string> TableRows;
extern SlotLinks TableLinks;
extern int16_t TableFreeHead;
int16_t TableSlotCount();
extern DefinitionHeader TableFileHeader;

// Arrays built at start-up (index 0 upwards; see LoadSystemTables).
extern std::vector<std::string> ErrorTexts;     // ERRMSGS rows; element 0 explains any error not listed
extern int16_t ErrorTextCount;
extern std::vector<std::string> RelRuleTexts;   // RELRULES, by code
extern std::vector<std::string> RelCodeTexts;   // RELCODES, by code, the code kept in the text
extern std::vector<std::string> GenderLetters;  // GENDER: 1 the male letter, 2 the female letter
extern std::vector<int16_t> RefKindCodes;       // REFERENC: the number of each reference kind
extern std::vector<std::string> RefKindTexts;   // sized here, filled by the report definitions
// 255 characters: the character at (1-based) position c has as its code the UCTRAN row that
// replaces the character with code c, or 0 for none.
extern std::string UpperCaseMap;
extern std::vector<std::string> UpperCaseTexts;  // replacement text of each UCTRAN row
// 255 characters: at (1-based) position c the sound digit of the character with code c, or
// the character with code 255 when it has none.
extern std::string SoundexCodes;
extern std::vector<std::string> EventTable;  // element 0: the character whose code is the row count
extern ListHeader EventTableDir;
extern std::vector<int16_t> SkegTable;       // element 0 the number of answer sets

// Why the last table load at start-up failed (the table file and the problem), for the plain
// box the start-up shows before the program ends; empty when nothing failed.
extern std::string TableLoadProblem;

// True when AnswerKey is the code of the yes letter (YesNoLetters element 1; "Y" while the
// answer letters are not loaded yet).
bool AnswerIsYes();
// The same for the no letter (element 2; "N" while the letters are not loaded yet).
bool AnswerIsNo();

// StartDir + configured table prefix + "TABLE.TDF".
std::string TableFilePath();
// "READ": opens the table file on channel 1 and reads its header into TableFileHeader;
// StatusFlag -1 with channel 1 open, or 0 with every file closed.
void OpenTableFile(const std::string& mode);
// Loads "INITIAL" (SINGLKEY cut to 3 and RPTOPTS cut to 45), "ALL" or one table by name,
// cutting rows to `length` (0 or less: the entry length of section "TABLES"). `index` gets a
// named table's index in TableList (0 when not listed or for "INITIAL"; untouched for "ALL").
// StatusFlag -1 when loaded. Closes every open file.
void LoadTable(const std::string& request, int16_t& index, int16_t length);
inline void LoadTable(const std::string& request) {
  int16_t index = 0;
  LoadTable(request, index, 0);
}
// Gives the rows of one table ("ALL": every table) back to the free chain. StatusFlag -1.
void ReleaseTable(const std::string& request);
// Start-up: section "TABLES", the initial tables, the arrays, section "SKEGTAB".
void LoadSystemTables();
// The rows of a loaded table in order (none when `index` is not a loaded table).
std::vector<std::string> TableRowsOf(int16_t index);

// The table file's bytes, for the data tool: header "TDF" status 0, the directory, the rows.
struct TableFileTable {
  std::string name;
  int16_t flags = 0;
  int16_t length = 0;
  int16_t keyColumn = 1;
  int16_t keyLength = 0;
  std::vector<std::string> rows;
};
// False with `problem` naming what does not fit (a name over 8 characters, a row over 255
// characters, a position, count or size past the 16-bit fields).
bool MakeTableFile(const std::vector<TableFileTable>& tables, std::string& bytes, std::string& problem);

void ResetSystemTables();

}  // namespace zodada
