// The initialization file "ZODADAIT.DAT" in the current directory: a section index (a count,
// then one line per section with its name and byte position) followed by the sections the
// start-up and the charts read: FILES, TABLES, SKEGTAB, GROUPS, REPORTS, SBOXCHAR, ACHTNODE.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

constexpr const char* kInitFileName = "ZODADAIT.DAT";
// Sections are read from this channel; the caller closes it after reading its lines.
constexpr int kInitChannel = 5;

// The section index: names right-trimmed and their 1-based positions, elements 1 to count.
extern int16_t InitSectionCount;
extern std::vector<std::string> InitSectionNames;
extern std::vector<int16_t> InitSectionPositions;

// "INIT" reads the section index. Any other name leaves channel 5 open at that section's
// first data line with StatusFlag -1; a name the index does not hold (exact, case counts; the
// later of two equal entries wins) shows "Unable to Locate DATA for [MVAR]..." and gives
// StatusFlag 0. Closes every open file first. A file that cannot be read shows the plain box
// "Error Processing File ZODADAIT.DAT..." with StatusFlag 0 and nothing left open.
void SeekInitSection(const std::string& name);

// The file's bytes, for the data tool: the section index, then each section as a title line
// and its lines, every line ending in CR LF. False with `problem` naming the section whose
// position would not fit the 16-bit positions.
struct InitSection {
  std::string name;
  std::vector<std::string> lines;
};
bool MakeInitFile(const std::vector<InitSection>& sections, std::string& bytes, std::string& problem);

void ResetInitFile();

}  // namespace zodada
