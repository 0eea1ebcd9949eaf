/*
 * Brings the program from the initialization file to a shown main window. StartUp runs numbered
 * stages in a fixed order: configuration and overrides, file table and setups, system tables,
 * messages, report definitions, then the window. The sections of the initialization file are read
 * through channel 5. Helpers throw RunError on bad input, and StartUp turns that into a plain box
 * naming the stage reached, leaving MainWindowShown false when the failure came before the window.
 */
#include "core/startup.h"

#include <filesystem>
#include <new>

#include "core/calendar.h"
#include "common/channels.h"
#include "core/config.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/init_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/messages.h"
#include "common/numbers.h"
#include "core/printer_setups.h"
#include "core/record_access.h"
#include "common/run_error.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "common/text_input.h"
#include "common/user_seam.h"
#include "core/main_state.h"
#include "platform/settings_store.h"
#include "core/report_definitions.h"
#include "core/report_run_state.h"

namespace zodada {

int16_t MainWindowShown = 0;
// Stage now running; error boxes print it after "Line=", so it must be set before the work it
// stands for.
int StartUpStage = 0;

namespace {

std::function<void()> mainWindowShow;

constexpr const char* kGettingStartedDefault = "ZODADA-Help/Startup.html";

// Positions channel 5 at a section; a section that is not there fails start-up (its own
// message has been shown) instead of reading values from the start of the file.
void SeekRequiredSection(const std::string& name) {
  SeekInitSection(name);
  if (StatusFlag != kTrue) throw RunError(kErrInputPastEnd, std::string(kInitFileName) + " section " + name);
}

// Refuses a negative count before the callers size tables with it; 0 is accepted and gives an
// empty section.
int16_t ReadCount(const std::string& what) {
  int16_t count = InputInteger(kInitChannel);
  if (count < 0) throw RunError(kErrSubscript, what);
  return count;
}

void ReadFileTable() {
  SeekRequiredSection("FILES");
  RunState.fileSlotCount = 14;
  for (int slot = 0; slot <= 14; ++slot) {
    FileKeys[slot] = std::string(8, ' ');
    FileCodes[slot] = " ";
    FileNames[slot] = std::string(12, ' ');
    // Read only to move past it; a number that disagrees with the line's position has no effect.
    InputInteger(kInitChannel);  // the slot number: slots are filled in line order
    FileKeys[slot] = FixedText(InputText(kInitChannel), 8);
    FileCodes[slot] = FixedText(InputText(kInitChannel), 1);
    FileNames[slot] = FixedText(InputText(kInitChannel), 12);
  }
  CloseChannel(kInitChannel);
}

void ReadMessageGroups() {
  SeekRequiredSection("GROUPS");
  SizeMessageGroups(ReadCount("GROUPS"));
  for (int g = 1; g <= MsgGroupCount; ++g) MsgGroups[g].name = FixedText(Mid(InputText(kInitChannel), 1, 4), 4);
  CloseChannel(kInitChannel);
}

void ReadReportCodes() {
  SeekRequiredSection("REPORTS");
  int16_t count = ReadCount("REPORTS");
  // Codes are numbered from 1; element 0 stays blank.
  std::vector<std::string> codes(count + 1, "    ");
  for (int r = 1; r <= count; ++r) codes[r] = FixedText(Mid(InputText(kInitChannel), 1, 4), 4);
  CloseChannel(kInitChannel);
  SetReportCatalog(codes);
}

// Values needed before the configuration is read. StartDir is taken from the current directory at
// this moment, so a later directory change does not affect it.
void FirstRunValues() {
  RunState.startSwitch = 1;
  MsgContext.programId = "KDRINIT ";
  RunState.currentProgramId = "KDRINIT ";
  RunState.programSuffix = ".EXE";
  RunState.lastGoodFamilyFile = std::string(8, ' ');
  RunState.lastGoodPrinterFile = std::string(8, ' ');
  StartDir = std::filesystem::current_path().string() + "/";
  RunState.definitionsResident = kTrue;
}

}  // namespace

void InstallMainWindowShow(std::function<void()> show) { mainWindowShow = std::move(show); }

std::string StartUpErrorText(int number, int stage) {
  return "Error Code=" + NumberText(number) + ", Line=" + NumberText(stage);
}

std::string GettingStartedPage() {
  // The default page applies when no page has been stored in the settings.
  return Settings().GetSetting(kAppName, "GettingStarted", "Page", kGettingStartedDefault);
}

// Returns nothing: a caller learns from MainWindowShown whether the window came up. Steps depend
// on earlier ones, so keep their order when adding a stage.
void StartUp() {
  MainWindowShown = kFalse;
  try {
    // Opens and closes the file just to prove it can be read; a failure at this stage gets the
    // longer text naming the file.
    StartUpStage = 0;
    OpenChannel(kInitChannel, kInitFileName, ChannelMode::Input);
    CloseChannel(kInitChannel);

    StartUpStage = 8;
    SeekInitSection("INIT");

    StartUpStage = 10;
    FirstRunValues();
    ReadConfigFile(ConfigNameFromEnvironment());
    // Runs after the configuration file has been read, so the environment has the last word.
    ApplyEnvironmentOverrides();

    StartUpStage = 16;
    ApplyDateOverride();

    StartUpStage = 19;
    BirthPlace = DeathPlace = MarriagePlace = std::string(41, ' ');
    PrintLine = std::string(kMaxPrintLine, ' ');

    StartUpStage = 20;
    ReadFileTable();
    LoadFamilySetups();

    StartUpStage = 21;
    LoadPrinterSetups();

    StartUpStage = 25;
    // The table prefix comes from the configuration, so it can be copied only after that file is
    // read and must be in place before the tables load.
    RunState.tablePrefix = Config.tablePrefix;
    LoadSystemTables();
    if (StatusFlag != kTrue) {
      CloseAllFiles();
      // Messages are loaded further down, so the text is spelled out here. It gives the loader's
      // own explanation if there is one, otherwise the table file's path.
      User().ShowPlainBox("The program cannot start: " +
                          (TableLoadProblem.empty() ? TableFilePath() + " could not be used."
                                                    : TableLoadProblem));
      return;
    }
    ReadMessageGroups();
    LoadMessages("INITIAL");
    // Turns a failed load into a RunError so that the handler below reports it with stage 25.
    if (StatusFlag != kTrue) throw RunError(3, "message groups");
    ReadReportCodes();
    LoadReportDefinitions("INITIAL");
    InitDateFormats(0, 0);
    StatusFlag = kTrue;

    StartUpStage = 500;
    // Cleared before the window hook runs, so a true value afterwards means a file was opened
    // meanwhile and the offer of help is skipped.
    FileOpenOk = kFalse;
    if (mainWindowShow) mainWindowShow();
    MainWindowShown = kTrue;
    if (FileOpenOk == kTrue) return;
    ShowMessage("Would you like some help Getting Started?  (Y/N)");
  } catch (const RunError& e) {
    CloseAllFiles();
    std::string text = StartUpErrorText(e.number(), StartUpStage);
    // Stage 0 is the initialization file's existence test: the box says which file it wants.
    if (StartUpStage == 0) {
      // The error_code form of current_path keeps a failed directory lookup from throwing out of
      // this handler.
      std::error_code ec;
      text += "\nThe initialization file " + (std::filesystem::current_path(ec) / kInitFileName).string() +
              " is missing or cannot be read.";
    }
    User().ShowPlainBox(text);
    return;
  } catch (const std::bad_alloc&) {
    // Running out of memory is not a RunError, so it is given an error number here to use the same
    // box text.
    CloseAllFiles();
    User().ShowPlainBox(StartUpErrorText(kErrOutOfMemory, StartUpStage));
    return;
  }
  // From here on errors are ignored.
  if (AnswerIsYes()) OpenPage(GettingStartedPage());
}

// Also drops the window hook, so InstallMainWindowShow must be called again before a StartUp that
// is to show a window.
void ResetStartUp() {
  MainWindowShown = kFalse;
  StartUpStage = 0;
  mainWindowShow = nullptr;
}

}  // namespace zodada
