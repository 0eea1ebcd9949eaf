// The run state shared by every subsystem, given its first values by StartUp.
#pragma once
#include <cstdint>
#include <string>

namespace zodada {

struct RunStateRecord {
  int16_t startSwitch = 1;              // the report output looks at the reference option while non-zero
  int16_t fileSlotCount = 14;           // highest file slot number of FileNames
  std::string previousProgramId = std::string(8, ' ');
  std::string currentProgramId = "KDRINIT ";
  std::string programSuffix = ".EXE";   // text of [PSFX]
  int16_t programGroupIndex = 0;        // index in MsgGroups of the current program's group
  std::string unused7 = "  ";
  int16_t indexOptions = 0;
  int16_t indexStatistics = 0;
  int16_t marriedNames = 0;             // index and name texts use the married surname
  int16_t unusedSwitch11 = 0;
  int16_t definitionsResident = -1;     // -1: every message group and report definition held at once
  int16_t relationshipRule = 0;         // bits 0-1 wording rule, bits 2-3 line type
  int16_t familyFilesOpen = 0;          // -1 while the three family-file parts are open
  int16_t longPlaceNames = 0;           // -1 when the open name file carries long place names
  std::string lastGoodFamilyFile = std::string(8, ' ');
  int16_t currentFamilySetup = 0;
  std::string lastGoodPrinterFile = std::string(8, ' ');
  int16_t currentPrinterSetup = 0;
  int16_t currentReportDefinition = 0;
  int16_t reportOptionsTable = 0;       // index in TableDir of "RPTOPTS"
  int16_t validationFlag = 0;           // set by the file validation utility, read nowhere
  std::string tablePrefix = "   ";      // language prefix of the loaded table file
  std::string messagePrefix = "   ";
  std::string unusedPrefix = "   ";
  std::string reportPrefix = "   ";
  std::string reportTitle = std::string(72, ' ');
};

extern RunStateRecord RunState;

void ResetRunState();

}  // namespace zodada
