// The configuration file as the configuration parameters window loads and saves it: a working
// copy of the configuration record and its five name-and-address lines, apart from the run's
// Config (a saved file takes effect at the next start).
#pragma once
#include <array>
#include <string>

#include "core/config.h"

namespace zodada {

// The window's working copy: what LoadConfigFile fills, the boxes edit and SaveConfigFile
// writes. Elements 1 to 5 of the lines are used.
extern ConfigRecord ConfigWork;
extern std::array<std::string, 6> ConfigWorkLines;

// Reads name + ".CFG" from the current directory into the working copy. A file that cannot be
// read gives the defaults under the name "NOTFOUND"; one that is not a configuration (another
// signature, another version, an editor name starting with code 0) the defaults under
// "INVALID".
void LoadConfigFile(const std::string& name);
// Asks "CUSTM001" and on the yes letter writes the working copy to its name + ".CFG" ("KDRCONFG"
// for "INVALID" and "NOTFOUND") in the current directory. StatusFlag -1 when written.
void SaveConfigFile();
// Writes the working copy to `path` (the "KDRCONFG" signature, version 1, the five counted
// lines) without asking; a line must fit its length byte. StatusFlag -1 when written.
void WriteConfigFile(const std::string& path);

void ResetConfigWork();

}  // namespace zodada
