/*
 * Defines the variables through which the GEDCOM reader, writer, import, export and listing hand
 * data to each other, and sets them back between runs. Being globals, they hold one file and one
 * current line at a time.
 */
#include "utilities/gedcom_state.h"

namespace zodada {

int16_t GedcomStyle = 0;
int16_t GedcomLineStyle = 0;
std::vector<std::string> GedcomTags(kGedcomTagCount);
std::string GedcomFileName;
int16_t GedcomVolume = 0;
int16_t GedcomEnd = -1;
int32_t GedcomLineCount = 0;
int16_t GedcomIndiCount = 0;
int16_t GedcomFamCount = 0;
int16_t GedcomLevel = 0;
int16_t MixedCaseOn = 0;
int16_t SentenceState = 0;
std::string GedcomLineText;
int16_t LineLevel = 0;
int16_t LineXref = 0;
std::string LineTag;
int16_t LinePointer = 0;
std::string LineXrefText;
std::string LinePointerText;
char LineMark = ' ';
std::string LineValue(kLineValueWidth, ' ');
int16_t LineFaults = 0;
int16_t GedcomCharacterSet = 0;
std::vector<int32_t> GedcomCounters(12);
int16_t TallyKind = 0;
int16_t ListedPersonNo = 0;
int16_t ListedFamilyNo = 0;
int16_t ListingOn = 0;

// Restores the number of elements as well as emptying them, so every element number up to 140
// stays a valid index.
void ClearGedcomTags() { GedcomTags.assign(kGedcomTagCount, std::string()); }

// Brings back the starting values given above; a variable added there needs its line here too, or
// it carries over into the next run.
void ResetGedcomState() {
  GedcomStyle = GedcomLineStyle = 0;
  ClearGedcomTags();
  GedcomFileName.clear();
  GedcomVolume = 0;
  GedcomEnd = -1;
  GedcomLineCount = 0;
  GedcomIndiCount = GedcomFamCount = 0;
  GedcomLevel = MixedCaseOn = SentenceState = 0;
  GedcomLineText.clear();
  LineLevel = LineXref = LinePointer = 0;
  LineXrefText.clear();
  LinePointerText.clear();
  LineTag.clear();
  LineMark = ' ';
  LineValue.assign(kLineValueWidth, ' ');
  LineFaults = 0;
  GedcomCharacterSet = 0;
  GedcomCounters.assign(12, 0);
  TallyKind = ListedPersonNo = ListedFamilyNo = ListingOn = 0;
}

}  // namespace zodada
