// Family setups at run time: the named setups of the family definition file (name + ".FDF"),
// loaded into a slot list at start-up, and the current setup, whose dataset names fill file
// slots 1 to 4 and whose four locations give FamilyPath, WorkPath, TransferPath and ReportPath.
//
// The file: a 14-byte header of kind "FDF", one 21-byte file entry per file slot, then each
// setup record followed by its dataset names of 12 characters. Layout byte 0 is the older
// layout (setups 4 bytes shorter), 1 the usual one with 25-character location paths. A setup
// whose path does not fit 25 characters is written in layout 2, whose paths are 255 characters
// wide, so that no path is ever cut; the reader takes all three. Layout 2 keeps the order of
// the fields: key 8, description 30, four locations of a drive letter and a 255-character
// path, four dataset drive letters, base person and relatives count (1070 bytes), then the
// dataset names. A path longer than 255 characters is refused when saving.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/definition_files.h"

namespace zodada {

constexpr uint8_t kSetupLayoutOld = 0;
constexpr uint8_t kSetupLayoutShortPaths = 1;
constexpr uint8_t kSetupLayoutLongPaths = 2;
constexpr size_t kShortSetupPathWidth = 25;
constexpr size_t kLongSetupPathWidth = 255;
constexpr size_t kFileNameEntrySize = 21;
constexpr size_t kSetupFileNameWidth = 12;
constexpr int kSetupFileChannel = 1;

// One location: a drive letter (kept as read; Linux has no drives, so it is ignored when the
// directory is built) and a directory path without its closing "/". In memory the path is
// held whole, without padding.
struct SetupLocation {
  std::string drive = " ";
  std::string path;
};

enum SetupLocationIndex { kFamilyLocation = 0, kWorkLocation, kTransferLocation, kReportLocation };

struct FamilySetup {
  std::string key = std::string(8, ' ');           // upper case
  std::string description = std::string(30, ' ');
  std::array<SetupLocation, 4> locations;           // family, work, transfer, report files
  std::string datasetDrives = std::string(4, ' ');  // name, address, misc, index file
  int16_t baseId = 0;                               // relationship base last chosen
  int16_t relativeCount = 0;                        // persons in that base's relative work file
};

// Bytes of a setup record in a file of `layout` (146, 150 or 1070).
size_t FamilySetupRecordSize(uint8_t layout);
FamilySetup FamilySetupFromBytes(std::string_view bytes, uint8_t layout);
// Throws RunError 6 when a path is longer than the layout holds (never cut).
std::string FamilySetupToBytes(const FamilySetup& setup, uint8_t layout);
// The smallest layout (1 or 2) that holds every path of `setup` whole.
uint8_t FamilySetupLayoutFor(const FamilySetup& setup);

// The header as read, or the built-in one: values[0] files per setup, [1] global file
// entries, [2] setup count, [3] default setup, [4] a fifth integer nothing reads.
extern DefinitionHeader SetupFileHeader;
extern ListHeader FamilySetupDir;
extern int16_t FamilySetupSlotCount;
// Slots 0 to FamilySetupSlotCount; element 0 is unused.
extern std::vector<FamilySetup> FamilySetups;
extern std::vector<std::string> FamilySetupNames;   // key (1-8) and description (9-38)
extern SlotLinks FamilySetupLinks;
extern std::vector<int32_t> FamilySetupPositions;   // 1-based byte position in the file
// File i (1-based) of slot s is element i + files-per-setup * (s - 1), right-trimmed.
extern std::vector<std::string> FamilySetupFiles;
extern FamilySetup CurrentFamilySetup;
// The current setup's directories, each ending in "/".
extern std::string FamilyPath;
extern std::string WorkPath;
extern std::string TransferPath;
extern std::string ReportPath;

// Start-up: loads the configured family definition file, falling back to the last good name,
// then "KDRFILES", then the built-in setup "DEFAULT". StatusFlag -1 when a list stands.
void LoadFamilySetups();
// "INIT" loads the file and makes its default setup current; "NEW" creates it and leaves it
// open on channel 1 for the writer. A trailing "Q" skips the file chooser.
void OpenFamilySetupFile(const std::string& mode);
// Makes the setup with this 8-character key, or the file's default for "DEFAULT", current.
void SelectFamilySetup(const std::string& name);
// The directory of one location, ending in "/": an absolute path as it stands, any other path
// (also an empty one) below the current directory. A current directory that cannot be read
// shows "XXXXM097" and sets StatusFlag 0.
std::string SetupLocationDirectory(const SetupLocation& location);
// The folder as a location stores it: a folder inside the data folder (the current directory,
// where the program runs) relative to it, "." for the data folder itself, any other folder as it
// stands; without a closing "/". So the data folder can be copied or moved with its setups.
std::string SetupLocationText(const std::string& folder);
// Save: writes every setup of the list, sorted by key, with file slots 1 to 14, to the file
// that OpenFamilySetupFile(mode) creates ("NEW" or "NEWQ"), then reads it back and makes the
// setup that was current current again. StatusFlag -1 when written.
void WriteFamilySetupFile(const std::string& mode);

void ResetFamilySetups();

}  // namespace zodada
