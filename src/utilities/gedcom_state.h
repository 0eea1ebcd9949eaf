// The state of the GEDCOM unit, shared by the export, the import, the listing, the line reader
// and the line writer for the whole run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

// The file channel of the GEDCOM file.
constexpr int kGedcomChannel = 5;
// Tag table elements 0 to 140; element 0 is the placeholder of a style without that tag.
constexpr int kGedcomTagCount = 141;
// Tag elements the reader and writer count.
constexpr int kTagIndividual = 30;
constexpr int kTagFamily = 110;

extern int16_t GedcomStyle;      // 1 to 5, the tag column
extern int16_t GedcomLineStyle;  // 1 to 5, the record layout and line syntax
extern std::vector<std::string> GedcomTags;

extern std::string GedcomFileName;
extern int16_t GedcomVolume;
extern int16_t GedcomEnd;         // -1 while no usable file is open
extern int32_t GedcomLineCount;
extern int16_t GedcomIndiCount;
extern int16_t GedcomFamCount;
extern int16_t GedcomLevel;       // level of the next line written
extern int16_t MixedCaseOn;
extern int16_t SentenceState;

// The line last read.
extern std::string GedcomLineText;
extern int16_t LineLevel;
extern int16_t LineXref;
extern std::string LineTag;
extern int16_t LinePointer;
// The texts between the "@" signs of the xref and of the pointer, as they stand (empty when the
// line has none): the import tells records apart by them, also where they hold no number.
extern std::string LineXrefText;
extern std::string LinePointerText;
extern char LineMark;
extern std::string LineValue;    // 100 characters
// What the reader could not take as it stands (bits below); 0 for a sound line. The import
// lists each such line as an exception.
extern int16_t LineFaults;
constexpr int16_t kLineLevelOver9 = 1;      // the level has more than one digit (read in full)
constexpr int16_t kLineXrefTooLarge = 2;    // xref number above 32766 (read as 0)
constexpr int16_t kLinePointerTooLarge = 4; // pointer number above 32766 (read as 0)
constexpr int16_t kLineValueCut = 8;        // value over 100 characters (LineValue keeps 100)
constexpr int16_t kLineTagLong = 16;        // tag wider than the tag width (kept in full)
constexpr int16_t kLineCharLost = 32;       // a character with no Windows-1252 form (read as "?")
constexpr size_t kLineValueWidth = 100;


// The character set the lines are read in (a gedcom_charsets.h GedcomCharSet): set by a
// byte-order mark at the start of the file or by the header's CHAR line.
extern int16_t GedcomCharacterSet;

// The import's counters 1 to 11 and the listing state of the exception lines.
extern std::vector<int32_t> GedcomCounters;
extern int16_t TallyKind;
extern int16_t ListedPersonNo;
extern int16_t ListedFamilyNo;
extern int16_t ListingOn;

// A cleared tag table: elements 0 to 140, all empty.
void ClearGedcomTags();
void ResetGedcomState();

}  // namespace zodada
