#include "utilities/gedcom_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "core/family_setups.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/file_chooser.h"
#include "utilities/gedcom_charsets.h"
#include "utilities/gedcom_state.h"

namespace zodada {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The file name part of a path: after its last "/" (or "\").
size_t FileNameStart(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? 0 : slash + 1;
}

std::string Stem(const std::string& path) {
  const size_t dot = path.rfind('.');
  return dot == std::string::npos || dot < FileNameStart(path) ? path : path.substr(0, dot);
}

// A name of the form "A:..." on a drive the current setup keeps its transfer files on.
bool DriveQualified(const std::string& name) { return name.size() > 1 && name[1] == ':'; }

bool RemovableDrive(const std::string& name) {
  const std::string& drive = CurrentFamilySetup.locations[kTransferLocation].drive;
  return DriveQualified(name) && (drive == "A" || drive == "B");
}

bool IsDisketteName(const std::string& name) {
  return DriveQualified(name) && (name[0] == 'A' || name[0] == 'B');
}

void CloseGedcomChannelQuietly() {
  try {
    CloseChannel(kGedcomChannel);
  } catch (const RunError&) {
  }
}

// The number inside an xref or pointer starting at the "@" at `at`: read from the character
// after it, or the one after that when that one is not a digit (a one-letter prefix). Returns
// the position of the closing "@" (the line's length when there is none); `tooLarge` is set
// for a number above 32766, which reads as 0.
size_t ReadXrefNumber(const std::string& s, size_t at, int16_t& number, bool& tooLarge) {
  size_t close = s.find('@', at + 1);
  if (close == std::string::npos) close = s.size();
  size_t start = at + 1;
  if (start < close && !IsDigit(s[start])) ++start;
  // Plain digits, the common case, are read here; anything else the way numbers are read.
  size_t end = start;
  int32_t digits = 0;
  while (end < close && end - start < 9 && IsDigit(s[end])) digits = digits * 10 + (s[end++] - '0');
  const double value = end == close     ? digits
                       : start < close ? LeadingNumber(std::string_view(s).substr(start, close - start))
                                       : 0;
  tooLarge = value > 32766;
  number = value >= 0 && value <= 32766 ? static_cast<int16_t>(value) : 0;
  return close;
}

// Eight bytes at a time: every line is tested.
bool IsAscii(std::string_view text) {
  uint64_t high = 0;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    high |= word;
  }
  for (; i < text.size(); ++i) high |= static_cast<unsigned char>(text[i]);
  return (high & 0x8080808080808080u) == 0;
}

// Tag comparisons of every line: most tags differ in their first character.
bool SameTag(const std::string& a, const std::string& b) {
  return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
}

size_t SkipBlanks(const std::string& s, size_t i) {
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

size_t TagWidth() { return GedcomTags.empty() || GedcomTags[0].empty() ? 4 : GedcomTags[0].size(); }

// Reads the line last taken into GedcomLineText apart.
void SplitGedcomLine() {
  const std::string& s = GedcomLineText;
  const size_t n = s.size();
  size_t i = 0;
  while (i + 1 < n && (s[i] == ' ' || s[i] == '\t')) ++i;  // white space before the level
  if (GedcomLineCount == 1)
    while (i + 1 < n && s[i] != '0') ++i;  // anything before the first "0" is not GEDCOM
  if (i < n && IsDigit(s[i])) {
    int32_t level = 0;
    while (i < n && IsDigit(s[i])) {
      level = std::min<int32_t>(level * 10 + (s[i] - '0'), kInt16Max);
      ++i;
    }
    LineLevel = static_cast<int16_t>(level);
    if (level > 9) LineFaults |= kLineLevelOver9;
  } else {
    ++i;
  }
  i = SkipBlanks(s, i);
  if (i >= n) return;
  bool tooLarge = false;
  if (s[i] == '@') {
    const size_t close = ReadXrefNumber(s, i, LineXref, tooLarge);
    LineXrefText.assign(s, i + 1, close - i - 1);
    i = close + 1;
    if (tooLarge) LineFaults |= kLineXrefTooLarge;
    i = SkipBlanks(s, i);
  }
  if (i < n) {
    size_t end = i;
    while (end < n && s[end] != ' ' && s[end] != '@') ++end;
    const size_t width = end - i;
    if (width > TagWidth()) {
      LineFaults |= kLineTagLong;
      LineTag.assign(s, i, width);
    } else {
      std::memcpy(LineTag.data(), s.data() + i, width);  // LineTag was cleared to the tag width
    }
    i = SkipBlanks(s, end);
  }
  if (i < n && s[i] == '@') {
    const size_t close = ReadXrefNumber(s, i, LinePointer, tooLarge);
    LinePointerText.assign(s, i + 1, close - i - 1);
    if (tooLarge) LineFaults |= kLinePointerTooLarge;
    if (close + 1 < n) LineMark = s[close + 1];
    i = close;
  }
  if (i < n) {
    if (n - i > kLineValueWidth) LineFaults |= kLineValueCut;
    std::memcpy(LineValue.data(), s.data() + i, std::min(n - i, LineValue.size()));
  }
}

// The file to read for GEDCOM file `name`: the file itself, or, for a file in UTF-16, a copy
// in UTF-8 in the work folder, which the reader converts as it converts any UTF-8 file.
std::string ReadableCopy(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  char mark[2] = {};
  if (!in.read(mark, 2) || !((mark[0] == '\xFF' && mark[1] == '\xFE') || (mark[0] == '\xFE' && mark[1] == '\xFF')))
    return name;
  in.seekg(0);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string utf8;
  Utf16AsUtf8(bytes.str(), utf8);
  const std::string copy = WorkPath + "KD$GEDCM.U8";
  std::ofstream(copy, std::ios::binary | std::ios::trunc) << utf8;
  return copy;
}

}  // namespace

std::string GedcomVolumeName(const std::string& fileName, int volume) {
  if (volume <= 0) return fileName;
  const std::string stem = Stem(fileName);
  // A lower-case extension gives lower-case volume names.
  const bool lower = stem.size() + 1 < fileName.size() && fileName[stem.size() + 1] >= 'a' && fileName[stem.size() + 1] <= 'z';
  char number[8];
  std::snprintf(number, sizeof number, "%02d", (volume - 1) % 100);
  return stem + (lower ? ".g" : ".G") + number;
}

void OpenGedcomFile(std::string mode) {
  bool quiet = false, next = false;
  if (!mode.empty() && mode.back() == 'Q') quiet = true, mode.pop_back();
  if (!mode.empty() && mode.back() == 'N') next = true, mode.pop_back();
  const int16_t volume = next ? static_cast<int16_t>(GedcomVolume + 1) : 0;
  auto fail = [] {
    StatusFlag = 0;
    GedcomEnd = -1;
  };
  for (;;) {
    CloseGedcomChannelQuietly();
    StatusFlag = 0;
    std::string name = GedcomVolumeName(GedcomFileName, volume);
    if (!quiet) {
      LocateFile("GEDCOM", "FULL");
      if (StatusFlag != -1 || AnswerKey == kKeyEsc) return fail();
      name = TransferPath + RTrim(FileNames[11]);
    }
    const bool removable = RemovableDrive(name);
    if (mode == "READ" && volume > 0 && removable) {
      for (;;) {
        ShowMessage("GDCMM044");
        if (AnswerKey == kKeyEsc) return fail();
        if (AnswerIsYes()) break;
        if (!YesNoLetters.empty() && YesNoLetters.size() > 2 && AnswerText == YesNoLetters[2]) return fail();
      }
    }
    SetMessageFileName(name);
    try {
      if (mode == "WRITE") {
        if (removable) {
          SetMessageVariable(name.substr(0, 1));
          SetMessageNumber(1, volume);
          ShowMessage("GDCMM043");
          if (AnswerKey == kKeyEsc) return fail();
        }
        if (OpenForInputError(name) == 0) {
          ShowMessage("GDCMM055");
          if (!AnswerIsYes()) return fail();
          std::remove(name.c_str());
        }
        OpenChannel(kGedcomChannel, name, ChannelMode::Output);
      } else if (mode == "READ") {
        if (removable && (volume > 0 || !quiet || GedcomVolume > 0)) {
          SetMessageVariable(name.substr(0, 1));
          SetMessageNumber(1, volume);
          ShowMessage(volume > 0 ? "GDCMM046" : "GDCMM045");
          if (AnswerKey == kKeyEsc) return fail();
        }
        OpenChannel(kGedcomChannel, ReadableCopy(name), ChannelMode::Input);
        if (ChannelLength(kGedcomChannel) == 0) {
          CloseGedcomChannelQuietly();
          SoundHook(0);
          ShowMessage("GDCMM041");
          // A quiet open has no chooser to offer another file: it ends here.
          if (quiet || AnswerKey == kKeyEsc) return fail();
          continue;
        }
      } else {
        return fail();
      }
    } catch (const RunError& e) {
      CloseGedcomChannelQuietly();
      if (!quiet || removable) ShowErrorMessage("XXXXM030", e.number(), 0);
      if (!removable || AnswerKey == kKeyEsc) return fail();
      continue;
    }
    StatusFlag = -1;
    if (volume == 0) {
      GedcomLineCount = 0;
      if (!GedcomTags.empty() && !GedcomTags[0].empty()) GedcomIndiCount = GedcomFamCount = 0;
    }
    GedcomVolume = volume;
    GedcomFileName = name;
    GedcomEnd = 0;
    return;
  }
}

void ReadGedcomLine() {
  if ((AnswerText.size() == 1 && AnswerText[0] == static_cast<char>(kKeyEsc)) || AnswerKey == kKeyEsc) {
    LineLevel = 0;
    return;
  }
  StatusFlag = -1;
  LineLevel = LineXref = LinePointer = 0;
  LineXrefText.clear();
  LinePointerText.clear();
  LineTag.assign(TagWidth(), ' ');
  LineValue.assign(kLineValueWidth, ' ');
  LineMark = ' ';
  LineFaults = 0;
  if (GedcomEnd != 0) {
    StatusFlag = 0;
    return;
  }
  try {
    ReadChannelLine(kGedcomChannel, GedcomLineText);
  } catch (const RunError& e) {
    GedcomLineText.clear();
    ShowErrorMessage("GDCMM039", e.number(), GedcomLineCount + 1);
    StatusFlag = 0;
    // A file that cannot be read on gives no further lines.
    if (!ChannelIsOpen(kGedcomChannel) || ChannelAtEnd(kGedcomChannel)) GedcomEnd = -1;
    return;
  }
  ++GedcomLineCount;
  // A byte-order mark says the file is UTF-8, whatever its header says.
  if (GedcomLineCount == 1 && GedcomLineText.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    GedcomLineText.erase(0, 3);
    GedcomCharacterSet = static_cast<int16_t>(GedcomCharSet::Utf8);
  }
  // Every set the reader converts keeps the ASCII bytes as they are: only other lines change.
  if (GedcomCharacterSet != 0 && !IsAscii(GedcomLineText)) {
    bool lost = false;
    GedcomLineText = ToWindows1252(GedcomLineText, static_cast<GedcomCharSet>(GedcomCharacterSet), lost);
    if (lost) LineFaults |= kLineCharLost;
  }
  SplitGedcomLine();
  if (ChannelAtEnd(kGedcomChannel)) {
    GedcomEnd = -1;
    if (IsDisketteName(GedcomFileName)) {
      OpenGedcomFile("READNQ");
      StatusFlag = -1;
    }
  }
  if (!GedcomTags.empty() && !GedcomTags[0].empty()) {
    if (SameTag(LineTag, GedcomTags[kTagIndividual])) ++GedcomIndiCount;
    else if (SameTag(LineTag, GedcomTags[kTagFamily])) ++GedcomFamCount;
  }
}

namespace {

bool ConvertsAsName(int e) {
  switch (e) {
    case 39: case 45: case 71: case 78: case 83: case 87: case 88: case 89: case 91: case 93:
    case 96: case 101: case 102: case 103: case 104: case 105: case 106: case 121: case 124:
    case 129:
      return true;
    default:
      return false;
  }
}
bool ConvertsAsText(int e) { return e == 79 || e == 84 || e == 108 || e == 135; }
bool ConvertsAsNewSentence(int e) { return e == 80 || e == 85 || e == 109 || e == 136; }

}  // namespace

void WriteGedcomLine(int element, const std::string& xref, std::string& value) {
  const std::string afterLevel = GedcomLineStyle == 4 ? "" : " ";
  const std::string afterXref = (GedcomLineStyle == 1 || GedcomLineStyle == 2) && !xref.empty() ? " " : "";
  if (MixedCaseOn != 0) {
    if (ConvertsAsName(element)) {
      MixedCaseText("NAME", value, SentenceState);
    } else if (ConvertsAsText(element)) {
      MixedCaseText("TEXT", value, SentenceState);
    } else if (ConvertsAsNewSentence(element)) {
      SentenceState = 0;
      MixedCaseText("TEXT", value, SentenceState);
    }
  }
  const std::string& tag = element >= 0 && element < static_cast<int>(GedcomTags.size()) ? GedcomTags[element] : GedcomTags[0];
  static std::string line;  // kept between calls: a long export writes a line at a time
  for (;;) {
    line.clear();
    line += std::to_string(GedcomLevel);
    line += afterLevel;
    line += RTrimView(xref);
    line += afterXref;
    line += tag;
    line += ' ';
    line += RTrimView(value);
    line += "\r\n";
    try {
      WriteChannelText(kGedcomChannel, line);
    } catch (const RunError& e) {
      GedcomEnd = -1;
      ShowErrorMessage("GDCMM042", e.number(), 0);
      if (DriveQualified(GedcomFileName) && e.number() == kErrDiskFull) {
        OpenGedcomFile("WRITENQ");
        if (StatusFlag == -1) continue;
      }
      StatusFlag = 0;
      return;
    }
    break;
  }
  if (element == kTagIndividual) ++GedcomIndiCount;
  if (element == kTagFamily) ++GedcomFamCount;
  ++GedcomLineCount;
  StatusFlag = -1;
}

void MixedCaseText(const std::string& mode, std::string& text, int16_t& sentenceState) {
  if (mode == "NAME") sentenceState = 0;
  const size_t n = RTrimView(text).size();
  int k = 0;
  for (size_t i = 0; i < n; ++i) {
    char& c = text[i];
    if (c == '.' || c == '?' || c == 21) {
      sentenceState = 0;
      k = 0;
      continue;
    }
    if (c != ' ' && sentenceState < kInt16Max) ++sentenceState;
    if (c >= 'a' && c <= 'z') return;
    if (c >= 'A' && c <= 'Z') {
      ++k;
      if (k > 1 || (mode == "TEXT" && sentenceState > 1)) c = static_cast<char>(c - 'A' + 'a');
    } else {
      k = 0;
    }
  }
}

}  // namespace zodada
