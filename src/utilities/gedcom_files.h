// GEDCOM files on channel 5: opening a volume, reading a line into its parts, writing a line in
// the line syntax of the current line style, and the mixed-case conversion of all-capitals texts.
#pragma once
#include <cstdint>
#include <string>

namespace zodada {

// The name of volume `volume` of a file: the stem of `fileName` (without the extension of its
// file name) and ".GED" for volume 0, ".G00", ".G01" ... for volumes 1, 2 ...
std::string GedcomVolumeName(const std::string& fileName, int volume);

// "READ" or "WRITE", optionally followed by "N" (the next volume) and "Q" (quietly: no chooser,
// no error message on a fixed drive). StatusFlag -1 and GedcomEnd 0 when open, else StatusFlag 0
// and GedcomEnd -1.
void OpenGedcomFile(std::string mode);

// Reads the next line into GedcomLineText and its parts (LineLevel, LineXref, LineTag,
// LinePointer, LineMark, LineValue, LineFaults) and counts it. StatusFlag -1 a line was read,
// 0 nothing read or a read error.
void ReadGedcomLine();

// Writes one line at GedcomLevel with the tag GedcomTags(element); the value comes back
// converted when the mixed-case conversion applied. A failed write sets GedcomEnd -1.
void WriteGedcomLine(int element, const std::string& xref, std::string& value);
inline void WriteGedcomLine(int element, const std::string& xref = "", const std::string& value = "") {
  std::string v = value;
  WriteGedcomLine(element, xref, v);
}

// Converts a text of capitals to mixed case in place: mode "NAME" keeps the first letter of
// each run of capitals, mode "TEXT" the first character of each sentence.
void MixedCaseText(const std::string& mode, std::string& text, int16_t& sentenceState);

}  // namespace zodada
