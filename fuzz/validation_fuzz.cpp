// The pointer and data validation on a damaged sample family: the input names bytes to change,
// the data validation reads the damaged family, the pointer validation repairs it, and then
// the repair must hold: a second repair run reports nothing a repair can mend and changes no
// byte, and the family check finds the family sound. A broken promise aborts the run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/family_file.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "fuzz/shipped_start.h"
#include "reporting/report_output.h"
#include "core/selection.h"
#include "support/family_check.h"
#include "utilities/file_validation.h"

namespace zodada::fuzz {

namespace {

namespace fs = std::filesystem;

const char* const kNames[] = {"", "SAMPLE.NAM", "SAMPLE.ADR", "SAMPLE.OTH"};

struct Scratch {
  std::string dir;
  std::string clean[4];
};

// The sample family in a folder of this process, started once (again after a reset of all
// state, as the replay of kept inputs makes).
const Scratch& StartOnce(const std::string& runDir) {
  static Scratch scratch;
  if (!scratch.dir.empty() && StartDir == scratch.dir) return scratch;
  scratch.dir = ScratchDir() + "validation/";
  StartOnShippedFiles(runDir, scratch.dir);
  for (int slot = 1; slot <= 3; ++slot) scratch.clean[slot] = ReadBytes(scratch.dir + kNames[slot]);
  return scratch;
}

std::string FamilyBytes(const Scratch& s) {
  std::string all;
  for (int slot = 1; slot <= 3; ++slot) all += ReadBytes(s.dir + kNames[slot]);
  return all;
}

// The error lines of the last pointer validation report that a repair could have mended: all
// but a person whose father is the mother and a family record met from one partner only.
int MendableLines() {
  std::istringstream in(ReadBytes(ReportFilePath()));
  std::string line;
  bool inList = false;
  int lines = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find("No.  Error") != std::string::npos) {
      inList = true;
      continue;
    }
    if (line.find("Totals") != std::string::npos || line.find("errors found in") != std::string::npos) break;
    if (!inList || RTrim(line).empty()) continue;
    if (line.find("are the same person") == std::string::npos && line.find("is linked from partner") == std::string::npos) {
      std::fprintf(stderr, "%s\n", line.c_str());
      ++lines;
    }
  }
  return lines;
}

void Validate(const char* code) {
  std::error_code ignored;
  fs::remove(ReportFilePath(), ignored);
  CloseAllFiles();
  UnlockFamily();
  RunState.familyFilesOpen = kFalse;
  SelectionMarks.clear();
  ErrorKindCounts.clear();
  AnswerKey = 0;
  ReportId = code;
  UtilityId = "VLDT";
  OpenFamilyFiles("READQ");
  CloseFamilyFiles();
  FileValidationMain("PROCESS");
}

[[noreturn]] void Broken(const char* promise) {
  std::fprintf(stderr, "validation fuzz: %s\n", promise);
  std::abort();
}

}  // namespace

int FuzzValidation(const std::string& runDir, const uint8_t* data, size_t size) {
  const Scratch& s = StartOnce(runDir);
  static YesUser user;
  InstallUser(&user);
  const fs::path before = fs::current_path();
  fs::current_path(s.dir);
  UseSampleFamily(s.dir);

  // The damage: [file, 1 byte][offset, 3 bytes][value, 1 byte] for each changed byte; the
  // offset is taken modulo the file's length.
  std::string files[4] = {"", s.clean[1], s.clean[2], s.clean[3]};
  for (size_t i = 0; i + 5 <= size; i += 5) {
    std::string& file = files[1 + data[i] % 3];
    const size_t offset = (data[i + 1] | (data[i + 2] << 8) | (static_cast<size_t>(data[i + 3]) << 16)) % file.size();
    file[offset] = static_cast<char>(data[i + 4]);
  }
  for (int slot = 1; slot <= 3; ++slot) WriteFile(s.dir + kNames[slot], files[slot]);

  Validate("DVLD");
  Validate("PVLD");
  const std::string repaired = FamilyBytes(s);
  Validate("PVLD");
  if (RunState.familyFilesOpen || ChannelIsOpen(1)) Broken("the run left the family open");
  // A family the open refused (a header the user would not mend) is not the validation's.
  if (ErrorKindCounts.size() > 12) {
    if (MendableLines() != 0) Broken("a second run after the repair still reports");
    if (FamilyBytes(s) != repaired) Broken("a second repair changed the family");
    OpenFamilyFiles("READQ");
    if (RunState.familyFilesOpen) {
      for (const std::string& problem : testing::FamilyProblems())
        if (problem.find("a wrong line number") == std::string::npos) {
          std::fprintf(stderr, "%s\n", problem.c_str());
          Broken("the repaired family is not sound");
        }
    }
    CloseFamilyFiles();
  }
  fs::current_path(before);
  return 0;
}

}  // namespace zodada::fuzz
