// The GEDCOM import over a file from the input: [options byte][GEDCOM bytes]. The low three
// bits of the options byte pick the style answered (0 to 4: styles 1 to 5, answering yes to the
// questions after the record loop; 5 to 7: styles 1 to 3, answering no), the next bits turn the place,
// family and note options off, and the top two bits, when not 0, name the key poll (1 to 3)
// at which Esc stops the import. The import runs into an empty family made once in the scratch
// folder; afterwards no channel may be open and the family must be sound: its chains whole and
// every record reached from a person.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/message_display.h"
#include "core/messages.h"
#include "core/printer_setups.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/shipped_start.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "support/family_check.h"
#include "utilities/gedcom_program.h"
#include "utilities/gedcom_import.h"
#include "utilities/gedcom_line_account.h"
#include "utilities/gedcom_state.h"

namespace zodada::fuzz {

namespace {

namespace fs = std::filesystem;

// Answers the style question from the input, says yes to the import, and yes or no, as the
// input says, to the trailer question; every other question as the fuzz user does.
class GedcomUser : public FuzzUser {
 public:
  int style = 1;
  bool sayNo = false;  // no to the trailer question
  std::vector<std::string> next;  // answers given first, in order
  void ShowMessageWindow(const std::string& text, bool waits) override {
    if (waits && !next.empty()) {
      AnswerText = next.front();
      AnswerKey = AnswerText.empty() ? kKeyEnter : static_cast<int16_t>(AnswerText[0]);
      next.erase(next.begin());
      return;
    }
    if (waits && ShownMessageId == "GDCMM005") {
      AnswerText = std::to_string(style);
      AnswerKey = static_cast<int16_t>(AnswerText[0]);
      return;
    }
    // A "no" to the trailer question leaves the records unlinked: the family must be sound all
    // the same.
    const bool trailer = text.find("No Trailer Record") != std::string::npos;
    if (waits && (ShownMessageId == "GDCMM024" || trailer)) {
      AnswerText = trailer && sayNo ? "N" : "Y";
      AnswerKey = static_cast<int16_t>(AnswerText[0]);
      return;
    }
    FuzzUser::ShowMessageWindow(text, waits);
  }
  // The file chooser takes the file named; other windows are closed.
  ModalResult RunModal(const ModalRequest&) override { return ModalResult{-1, 0, std::string(1, '\0'), {}}; }
  // The key poll answers Esc at its `escAtPoll`th call of the run (0 never).
  int escAtPoll = 0, polls = 0;
  int KeyPressed() override { return escAtPoll != 0 && ++polls == escAtPoll ? kKeyEsc : 0; }
};

const char* const kFamilyFiles[] = {"FAMILY.NAM", "FAMILY.ADR", "FAMILY.MSC"};
// The bytes of the three files of the empty family, kept from its making.
std::string emptyFamily[3];

// Option `keyword` of report `code` set to `value` in the loaded definitions.
void SetOption(const std::string& code, const char* keyword, int16_t value) {
  LoadReportDefinitions(code);
  for (size_t entry = 1; entry < ReportCatalog.size(); ++entry) {
    if (ReportCatalog[entry].code != code) continue;
    for (int16_t slot : ChainSlots(ReportOptionLinks, ReportCatalog[entry].firstOptionString))
      if (ReportOptionTexts[static_cast<size_t>(slot)].substr(0, 4) == FixedText(keyword, 4))
        ReportOptionTexts[static_cast<size_t>(slot)].replace(4, 2, IntToBin2(value));
    ReportCatalog[entry].definitionFlag = kTrue;
    if (entry < ReportOptionSets.size()) ReportOptionSets[entry] = ReportOptionsRecord{};
  }
}

void Fail(const char* what) {
  std::fprintf(stderr, "gedcom_import: %s\n", what);
  std::abort();
}

// The program started on the shipped files in the scratch folder, with the empty family
// made once and kept beside it.
void StartProgram(const std::string& runDir, GedcomUser& user) {
  const std::string dir = ScratchDir();
  CopyStartUpFiles(runDir, dir);
  fs::current_path(dir);  // the start-up reads its files from the current folder
  InstallMainWindowShow([] {});
  InstallReportViewerHook([] {});
  StartUp();
  if (StatusFlag != kTrue) Fail("the start-up failed");
  ReportPath = WorkPath = TransferPath = StartDir = dir;
  FamilyPath = dir + "family/";
  YesNoLetters = {"", "Y", "N", "X", "A"};
  PrinterSetup screen;
  screen.name = FixedText("SCREEN", 15);
  screen.destination = FixedText("SCRN:", 5);
  screen.fontSize = 10;
  screen.pageWidth = 1400;
  screen.pageLength = 1100;
  PrinterSetups = {PrinterSetup{}, screen};
  PrinterDevices.assign(2, std::string());
  PrinterFonts.assign(2, "Courier New");
  PrinterSetupLinks.assign(2, SlotLink{});
  PrinterSetupDir.firstSlot = 1;
  PrinterSetupCount = 1;
  RunState.currentPrinterSetup = 1;
  CurrentPrinterSetup = screen;
  OutputDevice.type = kOutputScreen;
  OutputDevice.fileName = FixedText(kScreenReportFile, 14);
  CurrentFamilySetup.key = FixedText("SMALL", 8);
  UtilityId = "GDCM";
  FileNames[1] = FixedText(kFamilyFiles[0], 12);
  FileNames[2] = FixedText(kFamilyFiles[1], 12);
  FileNames[3] = FixedText(kFamilyFiles[2], 12);
  FileNames[11] = FixedText("FUZZ.GED", 12);
  {
    fs::create_directories(dir + "family");
    for (const char* name : kFamilyFiles) fs::remove(dir + "family/" + name);
    user.next = {"N", "1"};  // short place names and addresses
    AnswerText.clear();
    OpenFamilyFiles("INIT");
    user.next.clear();
    if (StatusFlag != kTrue) Fail("the empty family could not be made");
    CloseFamilyFiles();
    for (int f = 0; f < 3; ++f) emptyFamily[f] = ReadBytes(dir + "family/" + kFamilyFiles[f]);
  }
}

}  // namespace

int FuzzGedcomImport(const std::string& runDir, const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static GedcomUser user;
  // The program is started once; each input then finds the state the import starts from: the
  // GEDCOM unit cleared, the empty family copied back and the answers reseeded.
  // (The replay of kept inputs clears all state between inputs: the program starts again.)
  static bool started = false;
  if (!started || MsgGroupCount == 0) {
    FreshRun(data, size);
    InstallUser(&user);
    const fs::path here = fs::current_path();
    StartProgram(runDir, user);
    fs::current_path(here);
    started = true;
  }
  ResetGedcomState();
  ResetGedcomImport();
  CloseAllFilesQuietly();
  for (int f = 0; f < 3; ++f) WriteFile(FamilyPath + kFamilyFiles[f], emptyFamily[f]);
  RunState.familyFilesOpen = kFalse;
  StatusFlag = kTrue;
  AnswerKey = 0;
  FileNames[11] = FixedText("FUZZ.GED", 12);
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  user.Reseed(hash);
  user.style = data[0] % 8 % 5 + 1;
  user.sayNo = data[0] % 8 >= 5;
  user.escAtPoll = data[0] >> 6;
  user.polls = 0;
  const std::string gedcom(reinterpret_cast<const char*>(data) + 1, size - 1);
  WriteFile(ScratchDir() + "FUZZ.GED", gedcom);
  // The options the input turns off, in the import's report definition.
  static const char* const kOptions[] = {"GD01", "GD02", "GD08"};
  for (int bit = 0; bit < 3; ++bit) SetOption("GDIM", kOptions[bit], (data[0] >> (3 + bit)) & 1 ? 0 : 1);
  size_t lines = 1;
  for (char c : gedcom) lines += c == '\n' || c == '\r';
  ReportId = "GDIM";
  AnswerText.clear();
  const auto start = std::chrono::steady_clock::now();
  GedcomExchangeMain("PROCESS");
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Each line is read twice and each record linked once: far below a millisecond a line.
  if (ms > 2000 + 5.0 * static_cast<double>(lines)) Fail("the import took too long for its lines");
  // Every line read was taken into a field or listed, and none both.
  const GedcomLineCounts account = GedcomLineAccount();
  if (account.taken + account.listed != account.read || account.both != 0) {
    std::fprintf(stderr, "  %d read, %d taken, %d listed, %d both\n", account.read, account.taken, account.listed,
                 account.both);
    Fail("a line read was neither taken nor listed, or both");
  }
  for (int channel = 1; channel <= 7; ++channel)
    if (ChannelIsOpen(channel)) Fail("a channel was left open");
  if (RunState.familyFilesOpen) Fail("the family files were left marked open");
  OpenFamilyFiles("READQ");
  if (StatusFlag != kTrue) Fail("the family could not be opened after the import");
  const std::vector<std::string> problems = testing::FamilyProblems();
  CloseFamilyFiles();
  if (!problems.empty()) {
    for (const std::string& p : problems) std::fprintf(stderr, "  %s\n", p.c_str());
    Fail("the family's chains are not sound");
  }
  return 0;
}

}  // namespace zodada::fuzz
