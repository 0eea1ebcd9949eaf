/*
 * Prepares a working folder and runs the program's start-up in it without anyone at the keyboard.
 * StartOnShippedFiles copies the files, resets the state, installs a user that answers by itself
 * and runs StartUp with that folder current. UseSampleFamily then points the shared paths, file
 * names and report output at the family copied there.
 */
#include "fuzz/shipped_start.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/fixed_text.h"
#include "core/family_setups.h"
#include "core/shared_state.h"
#include "reporting/report_output.h"
#include "core/startup.h"

namespace zodada::fuzz {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A message that does not wait leaves the last answer untouched. One that waits sets both the text
// and the key, since prompts may be judged by either.
void YesUser::ShowMessageWindow(const std::string&, bool waits) {
  if (!waits) return;
  AnswerText = "Y";
  AnswerKey = 'Y';
}

ModalResult YesUser::RunModal(const ModalRequest&) { return ModalResult{-1, 0, "", {}}; }

void CopyStartUpFiles(const std::string& runDir, const std::string& dir) {
  for (const char* name : {"ZODADAIT.DAT", "KDRTABLE.TDF", "KDRMSGS.MDF", "KDRRPTS.RDF"})
    fs::copy_file(fs::path(runDir) / name, dir + name, fs::copy_options::overwrite_existing);
}

void StartOnShippedFiles(const std::string& runDir, const std::string& dir) {
  fs::create_directories(dir);
  CopyStartUpFiles(runDir, dir);
  for (const char* name : {"SAMPLE.NAM", "SAMPLE.ADR", "SAMPLE.OTH"})
    fs::copy_file(fs::path(runDir) / "SAMPLE" / name, dir + name, fs::copy_options::overwrite_existing);
  const uint8_t none = 0;
  FreshRun(&none, 0);
  // Static, because the installed pointer is still in use after this function returns.
  static YesUser yes;
  InstallUser(&yes);
  // The folder changes only after the copies, so a relative `runDir` is still resolved against the
  // caller's folder.
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  InstallMainWindowShow([] {});
  StartUp();
  fs::current_path(before);
}

void UseSampleFamily(const std::string& dir) {
  FamilyPath = WorkPath = ReportPath = dir;
  FileNames[1] = FixedText("SAMPLE.NAM", 12);
  FileNames[2] = FixedText("SAMPLE.ADR", 12);
  FileNames[3] = FixedText("SAMPLE.OTH", 12);
  CurrentFamilySetup.key = FixedText("SAMPLE", 8);
  OutputDevice.type = kOutputScreen;
  OutputDevice.fileName = FixedText(kScreenReportFile, 14);
  YesNoLetters = {"", "Y", "N", "X", "A"};
}

}  // namespace zodada::fuzz
