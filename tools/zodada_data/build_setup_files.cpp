// KDRFILES.FDF, KDRPRINT.PDF and KDRCONFG.CFG from data/setups/families.txt, printers.txt and
// config.txt, written by the program's own writers and read back by its readers. The family
// setups take the shared file names from the FILES section of the ZODADAIT.DAT built before;
// every relative folder a setup names is created in the run folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "builders.h"
#include "common/channels.h"
#include "core/config.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/init_file.h"
#include "common/numbers.h"
#include "core/printer_setups.h"
#include "common/run_error.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "common/text_input.h"
#include "platform/ansi.h"
#include "setup/config_file.h"
#include "setup/symbol_sets.h"

namespace zodada::data_tool {

namespace {

namespace fs = std::filesystem;

// Builds the three setup files one after another by filling the program's global records from text
// sources and calling its writers on them. ReadLines, ReadBlocks and SplitField turn a source into
// Blocks, from which Text and Numbers fetch checked values. Family and printer setups are numbered
// from 1 in source order, and element 0 of their arrays is a filler. The steps share global state,
// so order matters: ReadFileTable fills the file table before BuildFamilySetups changes part of
// it, and the globals are set before a writer is called.
bool Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "zodada_data: %s: %s\n", where.c_str(), what.c_str());
  return false;
}

// One "[NAME]" block of "field=value" lines; texts are stored in Windows-1252.
struct Block {
  std::string name;
  // File and line of the heading; a missing or unfit value is reported there, not at its own line.
  std::string where;
  std::map<std::string, std::string> fields;
};

// Each kept line is paired with its "path:line", since skipped lines would otherwise upset the
// numbering. Conversion happens here, so the widths checked later count Windows-1252 characters.
bool ReadLines(const std::string& path, std::vector<std::pair<std::string, std::string>>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path, "cannot be read");
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    lines.push_back({path + ":" + std::to_string(number), AnsiFromUtf8(line)});
  }
  return true;
}

// Splits at the first "=", so the value may hold more of them: "device=a=b" stores "a=b". Blanks
// around the sign stay part of the name or value. emplace refuses a name already present, which
// makes a duplicate an error.
bool SplitField(const std::string& where, const std::string& line, std::map<std::string, std::string>& fields) {
  size_t eq = line.find('=');
  if (eq == std::string::npos) return Fail(where, "a line is field=value");
  if (!fields.emplace(line.substr(0, eq), line.substr(eq + 1)).second)
    return Fail(where, "field " + line.substr(0, eq) + " given twice");
  return true;
}

bool ReadBlocks(const std::string& path, std::vector<Block>& blocks) {
  std::vector<std::pair<std::string, std::string>> lines;
  if (!ReadLines(path, lines)) return false;
  for (const auto& [where, line] : lines) {
    // ReadLines drops empty lines, so the first character exists. A size below 3 refuses "[]", a
    // heading without a name.
    if (line[0] == '[') {
      if (line.size() < 3 || line.back() != ']') return Fail(where, "a heading is [NAME]");
      blocks.push_back({line.substr(1, line.size() - 2), where, {}});
    } else if (blocks.empty()) {
      return Fail(where, "a line before the first [NAME] heading");
    } else if (!SplitField(where, line, blocks.back().fields)) {
      return false;
    }
  }
  if (blocks.empty()) return Fail(path, "holds no setup");
  return true;
}

// The value of `field`, which must be given and fit `width` characters (0: any length).
bool Text(const Block& b, const std::string& field, size_t width, std::string& value) {
  auto it = b.fields.find(field);
  if (it == b.fields.end()) return Fail(b.where, "setup " + b.name + " has no " + field + "=");
  if (width && it->second.size() > width)
    return Fail(b.where, field + " of " + b.name + " is longer than " + std::to_string(width) + " characters");
  value = it->second;
  return true;
}

// Reads until extraction fails, then demands both the exact count and the end of the text. For a
// count of 2, "66 80" passes, while "66 80x" leaves "x" unread and fails. `values` is cleared
// first, so callers can reuse one vector.
bool Numbers(const Block& b, const std::string& field, size_t count, std::vector<int16_t>& values) {
  std::string text;
  if (!Text(b, field, 0, text)) return false;
  std::istringstream in(text);
  long v;
  values.clear();
  while (in >> v) {
    if (!FitsInt16(v)) return Fail(b.where, field + " of " + b.name + " does not fit 16 bits");
    values.push_back(static_cast<int16_t>(v));
  }
  if (values.size() != count || !in.eof())
    return Fail(b.where, field + " of " + b.name + " takes " + std::to_string(count) + " numbers");
  return true;
}

bool IsDefault(const Block& b) {
  auto it = b.fields.find("default");
  return it != b.fields.end() && it->second == "yes";
}

// `slot` is the 1-based place of the default, 0 while none is found, so it can index the setup
// arrays directly: default=yes in the second block gives 2.
bool OneDefault(const std::string& path, const std::vector<Block>& blocks, int16_t& slot) {
  slot = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (!IsDefault(blocks[i])) continue;
    if (slot) return Fail(blocks[i].where, "a second default=yes");
    slot = static_cast<int16_t>(i + 1);
  }
  return slot ? true : Fail(path, "no setup has default=yes");
}

// The file table as start-up fills it from the FILES section (slots 0 to 14, in line order).
bool ReadFileTable(const std::string& runDir) {
  SeekInitSection("INIT");
  if (StatusFlag == kTrue) SeekInitSection("FILES");
  if (StatusFlag != kTrue) return Fail(runDir + "/" + kInitFileName, "has no FILES section");
  for (int slot = 0; slot <= 14; ++slot) {
    // Read only to step past the number at the start of the line; the slot comes from the loop.
    InputInteger(kInitChannel);
    FileKeys[slot] = FixedText(InputText(kInitChannel), 8);
    FileCodes[slot] = FixedText(InputText(kInitChannel), 1);
    FileNames[slot] = FixedText(InputText(kInitChannel), 12);
  }
  CloseAllFiles();
  return true;
}

bool BuildFamilySetups(const std::string& dataDir, const std::string& runDir) {
  const std::string source = dataDir + "/setups/families.txt";
  std::vector<Block> blocks;
  int16_t defaultSlot;
  if (!ReadBlocks(source, blocks) || !OneDefault(source, blocks, defaultSlot)) return false;
  const int16_t count = static_cast<int16_t>(blocks.size());
  SetupFileHeader = DefinitionHeader{};
  SetupFileHeader.kind = "FDF";
  SetupFileHeader.status = kSetupLayoutShortPaths;
  SetupFileHeader.values = {4, 10, count, defaultSlot, 0};
  FamilySetupSlotCount = count;
  FamilySetups.assign(count + 1, FamilySetup{});
  // 38 is the key's 8 characters plus the description's 30, joined at the end of the loop.
  FamilySetupNames.assign(count + 1, std::string(38, ' '));
  FamilySetupLinks.assign(count + 1, SlotLink{});
  FamilySetupPositions.assign(count + 1, 0);
  // One flat array holds four names for each setup: name i of setup k is at i + 4 * (k - 1), so
  // the third name of setup 2 is at 7.
  FamilySetupFiles.assign(4 * count + 1, std::string());
  LinkFreeSlots(FamilySetupLinks, 1, count);
  FamilySetupDir.firstSlot = 1;
  FamilySetupDir.lastSlot = count;
  FamilySetupDir.entryCount = count;
  const char* locations[] = {"family", "work", "transfer", "report"};
  for (int k = 1; k <= count; ++k) {
    const Block& b = blocks[k - 1];
    if (b.name.size() > 8) return Fail(b.where, "a setup key has at most 8 characters");
    FamilySetup& s = FamilySetups[k];
    s.key = FixedText(AsciiUpper(b.name), 8);
    std::string text;
    if (!Text(b, "description", 30, text)) return false;
    s.description = FixedText(text, 30);
    for (int i = 0; i < 4; ++i) {
      if (!Text(b, locations[i], kLongSetupPathWidth, s.locations[i].path)) return false;
      const std::string& path = s.locations[i].path;
      // A path starting with "/" is left alone and an empty one makes no folder. A failure here
      // throws and is caught in BuildSetupFiles.
      if (!path.empty() && path[0] != '/') fs::create_directories(fs::path(runDir) / path);
    }
    if (!Text(b, "files", 0, text)) return false;
    std::istringstream in(text);
    std::string name;
    int i = 0;
    while (in >> name) {
      // The count is tested before the name is stored, so a fifth name cannot land in the places
      // of the next setup.
      if (++i > 4 || name.size() > kSetupFileNameWidth)
        return Fail(b.where, "files of " + b.name + " are four names of at most 12 characters");
      FamilySetupFiles[i + 4 * (k - 1)] = name;
    }
    if (i != 4) return Fail(b.where, "files of " + b.name + " are four names");
    FamilySetupNames[k] = s.key + FixedText(RTrim(s.description), 30);
  }
  // The file entries of slots 1 to 4 carry the names of the setup current when writing.
  RunState.currentFamilySetup = defaultSlot;
  CurrentFamilySetup = FamilySetups[defaultSlot];
  // Replaces slots 1 to 4 of the table that ReadFileTable filled; slots 0 and 5 to 14 keep the
  // names from the init file. With default slot 2 the names come from FamilySetupFiles 5 to 8.
  for (int i = 1; i <= 4; ++i) FileNames[i] = FixedText(FamilySetupFiles[i + 4 * (defaultSlot - 1)], 12);
  Config.familyFile = "KDRFILES";
  fs::remove(fs::path(runDir) / "KDRFILES.FDF");
  WriteFamilySetupFile("NEWQ");
  if (StatusFlag != kTrue || FamilySetupSlotCount != count)
    return Fail(runDir + "/KDRFILES.FDF", "could not be written and read back");
  return true;
}

bool BuildPrinterSetups(const std::string& dataDir, const std::string& runDir) {
  const std::string source = dataDir + "/setups/printers.txt";
  std::vector<Block> blocks;
  int16_t defaultSlot;
  if (!ReadBlocks(source, blocks) || !OneDefault(source, blocks, defaultSlot)) return false;
  const int16_t count = static_cast<int16_t>(blocks.size());
  PrinterFileHeader = DefinitionHeader{};
  PrinterFileHeader.kind = "PDF";
  PrinterFileHeader.status = kPrinterFileStatus;
  PrinterFileHeader.values = {count, defaultSlot, 0};
  PrinterSetupCount = count;
  PrinterSetups.assign(count + 1, PrinterSetup{});
  // Device and font texts sit in arrays beside PrinterSetups, under the same index.
  PrinterDevices.assign(count + 1, std::string());
  PrinterFonts.assign(count + 1, std::string());
  PrinterSetupLinks.assign(count + 1, SlotLink{});
  LinkFreeSlots(PrinterSetupLinks, 1, count);
  PrinterSetupDir.firstSlot = 1;
  PrinterSetupDir.lastSlot = count;
  PrinterSetupDir.entryCount = count;
  for (int k = 1; k <= count; ++k) {
    const Block& b = blocks[k - 1];
    if (b.name.size() > 15) return Fail(b.where, "a printer setup name has at most 15 characters");
    PrinterSetup& s = PrinterSetups[k];
    s.name = FixedText(AsciiUpper(b.name), 15);
    std::string text;
    std::vector<int16_t> n;
    if (!Text(b, "description", 50, text)) return false;
    s.description = FixedText(text, 50);
    if (!Text(b, "destination", 5, text)) return false;
    s.destination = FixedText(text, 5);
    if (!Text(b, "font", kMaxCountedText, PrinterFonts[k])) return false;
    if (!Text(b, "device", kMaxCountedText, PrinterDevices[k])) return false;
    // Numbers returns true only with exactly the requested count, so the indexes into `n` here and
    // below are in range.
    if (!Numbers(b, "size", 1, n)) return false;
    s.fontSize = n[0];
    if (!Numbers(b, "style", 1, n)) return false;
    s.fontStyle = n[0];
    if (!Text(b, "symbols", 8, text)) return false;
    std::optional<SymbolSet> set = SymbolSetNamed(text);
    // An unknown name gives an empty optional, which must be ruled out before `set` is
    // dereferenced.
    if (!set) return Fail(b.where, "symbols of " + b.name + " are TYPEWRIT, CP437 or CP850");
    s.charSetName = FixedText(set->name, 8);
    s.lineSymbols = set->lineSymbols;
    s.boxSymbols = set->boxSymbols;
    s.highlightSymbols = set->highlightSymbols;
    if (!Numbers(b, "page", 2, n)) return false;
    s.pageWidth = n[0];
    s.pageLength = n[1];
    // The source order is top, bottom, inside, outside: "3 2 8 5" gives an inside margin of 8.
    if (!Numbers(b, "margins", 4, n)) return false;
    s.topMargin = n[0];
    s.bottomMargin = n[1];
    s.insideMargin = n[2];
    s.outsideMargin = n[3];
    if (!Numbers(b, "options", 1, n)) return false;
    s.options = n[0];
  }
  RunState.currentPrinterSetup = defaultSlot;
  CurrentPrinterSetup = PrinterSetups[defaultSlot];
  Config.printerFile = "KDRPRINT";
  StartDir = runDir + "/";
  fs::remove(fs::path(runDir) / "KDRPRINT.PDF");
  WritePrinterFile("NEWQ");
  if (StatusFlag != kTrue || PrinterSetupCount != count)
    return Fail(runDir + "/KDRPRINT.PDF", "could not be written and read back");
  return true;
}

// The source has no headings, so its lines go into one Block made by hand, whose name and path
// appear in the messages of Text. Defaults are applied before the source values, which then
// replace them.
bool BuildConfigFile(const std::string& dataDir, const std::string& runDir) {
  const std::string source = dataDir + "/setups/config.txt";
  std::vector<std::pair<std::string, std::string>> lines;
  Block b{"configuration", source, {}};
  if (!ReadLines(source, lines)) return false;
  for (const auto& [where, line] : lines)
    if (!SplitField(where, line, b.fields)) return false;
  ConfigWork = ConfigRecord{};
  ApplyConfigDefaults(ConfigWork);
  ConfigWork.spare = std::string(5, ' ');
  std::string text;
  if (!Text(b, "family", 8, text)) return false;
  ConfigWork.familyFile = FixedText(text, 8);
  if (!Text(b, "printer", 8, text)) return false;
  ConfigWork.printerFile = FixedText(text, 8);
  if (!Text(b, "date", 1, text) || (text != "0" && text != "1" && text != "2"))
    return Fail(source, "date is 0, 1 or 2");
  ConfigWork.dateFormat = text;
  if (!Text(b, "prefixes", 0, text)) return false;
  std::istringstream in(text);
  // The order of this array decides where each word of "prefixes" goes: the first is the table
  // prefix, the fourth the report prefix.
  std::string* prefixes[] = {&ConfigWork.tablePrefix, &ConfigWork.messagePrefix, &ConfigWork.thirdPrefix,
                             &ConfigWork.reportPrefix};
  for (std::string* p : prefixes)
    if (!(in >> *p) || p->size() != 3) return Fail(source, "prefixes are four 3-letter prefixes");
  // line1 to line5 must all be present but may be empty, as in "line3=".
  for (int j = 1; j <= 5; ++j)
    if (!Text(b, "line" + std::to_string(j), 255, ConfigWorkLines[j])) return false;
  WriteConfigFile(runDir + "/KDRCONFG.CFG");
  if (StatusFlag != kTrue) return Fail(runDir + "/KDRCONFG.CFG", "could not be written");
  // The reader gets the path without its extension. The test below looks at Config, not at the
  // ConfigWork filled above.
  ReadConfigFile(runDir + "/KDRCONFG");
  if (RTrim(Config.signature) == "INVALID" || RTrim(Config.signature) == "NOTFOUND")
    return Fail(runDir + "/KDRCONFG.CFG", "does not read back");
  return true;
}

}  // namespace

// Both folders are made absolute before the current directory changes, since a relative "out"
// would afterwards mean "out" inside the run folder. The steps are joined by && so that a failed
// one keeps the later ones from running.
bool BuildSetupFiles(const std::string& dataDir, const std::string& runDir) {
  const fs::path previous = fs::current_path();
  const std::string run = fs::absolute(runDir).string();
  const std::string data = fs::absolute(dataDir).string();
  bool ok = false;
  try {
    // The family definition file and ZODADAIT.DAT are found in the current directory.
    fs::current_path(run);
    ok = ReadFileTable(run) && BuildFamilySetups(data, run) && BuildPrinterSetups(data, run) &&
         BuildConfigFile(data, run);
  } catch (const RunError& e) {
    ok = Fail(e.where(), "error " + std::to_string(e.number()));
  } catch (const fs::filesystem_error& e) {
    ok = Fail(e.path1().string(), e.what());
  }
  // Reached after success, a failed step or a caught error alike, so the caller gets its working
  // directory back.
  fs::current_path(previous);
  return ok;
}

}  // namespace zodada::data_tool
