// The family register (program "REGR", id "KDRREGR", one report code "REGR"): a numbered register
// of the relationship base's ancestors, descendants or both, read from the relationship work
// file of RelationshipKind. Every person with something to tell gets an entry of running text
// under a register number (or, in the ancestor section, the Ahnentafel number), grouped under
// generation headings.
//
// One run: the work file is read into the register list (each person once, at its first
// occurrence), the persons are numbered (NumberRegister: the bypass rules leave out persons whose
// facts the entry of a parent or husband already tells), the section question is asked, and the
// ancestor and descendant passes write the entries (PrintRegisterEntry). The register numbers
// live in SelectionMarks while the run goes on; the selection the marks held before the run,
// with its counts and IndexCount, is given back on every way out.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "reports/sheet_helpers.h"

namespace zodada {

// The options of a run, read once by PrintRegister.
struct RegisterOptionSet {
  bool eura = false;   // postal code before the city
  bool urmn = false;   // upper-case Roman numerals
  bool plin = false;   // lineage line of descendant entries
  int16_t byps = 0;    // 10 both bypass rules, 11 the child rule, 12 the wife rule
  bool sp12 = false;   // marriages in reversed chain order
  bool ngsa = false;   // every listed person numbered; "+" marks an own entry
  bool ngsc = false;   // lineage: child numerals
  bool ngsr = false;   // lineage: the parents' register numbers
  bool ngsn = false;   // lineage: the parents' first given names
  bool nghl = false;   // descendant headings relative to the base
  bool exad = false;   // prefer non-adoptive lines; adoptive relationships marked "*"
  bool rela = false;   // relationship before the lineage line
  bool prid = false;   // person numbers after names
};

// The working data of a run.
extern std::vector<int16_t> RegisterList;       // positions 1..IndexCount
extern std::vector<int16_t> PackedGenerations;  // per person: D + 256 x U (+128 adoptive)
extern std::vector<int32_t> WorkPositions;      // per person: the record that set its value
extern RegisterOptionSet RegisterOptions;
extern std::vector<std::string> LineageParts;    // parts 1..LineagePartCount
extern std::vector<std::string> LineageNames;    // per person: the first given name a lineage took
extern std::vector<char> LineageNameRead;        // per person: 1 once LineageNames holds it
extern int16_t LineagePartCount;
extern MarriageStack RegisterMarriages;         // the entry person's marriages, stacked for SP12
extern int16_t RegisterMarriageCursor;          // the next marriage of the entry person to print
extern std::string UnknownText;                 // the named text "UNKNOWN"
extern int16_t WorkHighestGeneration;           // work-file header offset 18
extern bool AncestorPass, ShortEntries;         // the pass being written

// The print switch at position 1..12 ("1" print, "2" leave out, blank when the option is missing).
char PrintSwitch(int position);

// "PRINT" runs the register; any other word sets up the report runner with "REGR".
void RegisterReportMain(const std::string& word);
void RegisterRegisterReport();

void PrintRegister();
void SetUpRegisterLabels();
// Reads the work file into RegisterList, PackedGenerations and WorkPositions; the work file is
// open and the base not read yet.
void BuildRegisterList();
// The register numbers in SelectionMarks (every listed person -1, every other 0 on entry).
void NumberRegister();

// Decodes a packed generation value: P = minus the generations up, D the generations down.
struct PackedPlace {
  int16_t up = 0;      // P, 0 or negative
  int16_t down = 0;    // D
  bool adoptive = false;
};
PackedPlace DecodePacked(int16_t value);
int16_t PackPlace(int16_t generationsUp, int16_t generationsDown, bool adoptive);

// One entry of the register for person p.
void PrintRegisterEntry(int16_t p);
// The parents' texts kept by the entries are given up (at the start of a run).
void ForgetRegisterParents();
void PrintEventLines(const std::string& word);
void FirstMarriage();
void NextMarriage();

// The last column of a child's numeral of `length` characters in a children list from column c
// whose register number took w columns: c + 10 while the numeral fits its 11 - w columns, else
// the numeral starts at c + w and the child's text moves right. In the ancestor pass the numeral
// takes columns c to c + 6 (or more when it needs more).
int ChildNumeralEnd(int c, int w, int length, bool ancestorPass);

// "BUILD" or "PRINT" the lineage line of the current entry person.
void LineageText(const std::string& word);
// A child number's Roman numeral, right-aligned in 7 characters (wider when it needs more).
std::string RomanNumeral(int16_t n);

void ResetRegisterReport();

}  // namespace zodada
