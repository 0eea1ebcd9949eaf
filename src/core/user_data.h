// The user data folder: the program runs there and keeps there everything the user writes
// (setups, printer file, configuration, report definitions, family files, work files). It is
// $ZODADA_DATA_DIR when set, else $XDG_DATA_HOME/zodada, else ~/.local/share/zodada. Before
// start-up the folder is filled from the shipped copy (the folder of the executable): the
// program's own files are brought up to date, and nothing the user can change is overwritten.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace zodada {

constexpr const char* kDataDirVariable = "ZODADA_DATA_DIR";
// The record of the shipped copies the user's files came from: one "checksum name" line each.
constexpr const char* kShippedRecordName = "SHIPPED.SUM";

// The folder from the three environment values (each may be null or empty); an XDG_DATA_HOME
// that is not an absolute path is ignored, as the XDG rules say.
std::string UserDataDir(const char* own, const char* xdgDataHome, const char* home);
// The folder from the environment.
std::string UserDataDir();

// How a shipped file or folder is brought into the user data folder.
enum class ShippedKind {
  Program,         // the program's own: replaced whenever the shipped copy differs
  User,            // the user may change it: copied only when missing (a folder as a whole)
  UserUnlessKept,  // replaced while the user's copy is the one shipped earlier; a changed one
                   // is kept and the new copy is put beside it
};

struct ShippedEntry {
  const char* name;  // a file, or a folder whose files are handled alike
  ShippedKind kind;
};

// Every file and folder the program ships, in the order they are filled.
const std::vector<ShippedEntry>& ShippedEntries();

// The name under which a newer shipped copy is put beside the user's own changed file.
std::string BesideName(const std::string& name);

struct FillOutcome {
  std::vector<std::string> putBeside;  // names of the user's files kept, with the new copy beside
  std::vector<std::string> problems;   // "what: why" for each file that could not be brought in
};

// Fills `data` (created when missing) from `shipped`. An entry that the shipped copy lacks is
// skipped. Never writes anything outside the entries and the record of shipped copies.
FillOutcome FillUserDataDir(const std::filesystem::path& shipped, const std::filesystem::path& data);

// Everything before StartUp: fills the user data folder from `shipped` and makes it the current
// directory. A folder that cannot be made or entered is told in a plain box and gives false;
// files that could not be filled are told in a plain box and the start goes on.
bool EnterUserDataDir(const std::filesystem::path& shipped, const std::filesystem::path& data,
                      FillOutcome& outcome);

// After StartUp, once the messages are loaded: tells the user of each file of theirs that was
// kept with the newer shipped copy beside it.
void TellUserDataChanges(const FillOutcome& outcome);

}  // namespace zodada
