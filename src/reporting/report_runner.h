// frmKDRVRPgm's logic, the report runner: the window in which every report and chart program
// is set up and started. A program entry loads it, lists its report codes, chooses ReportId's
// code (RPSetup_Click) and shows it; the user edits the options, picks the printer setup and
// the destination, and Print calls the entry of ProgramId with "PRINT" through the program
// entry table. The runner stays open after a run until Return or Cancel.
//
// A program only registers its entry (core/program_entries.h) and, on "INIT", calls
// OpenReportRunner with its codes.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "reporting/runner_base.h"

namespace zodada {

constexpr int kReportRunnerWidth = 6000;   // twips
constexpr int kReportRunnerHeight = 3930;
constexpr int kReportGridWidth = 4455;
constexpr int kReportGridHeight = 1950;

// The caption after "KDRVRPT - " and the WorkFile button by ProgramId; nullptr for a program
// the runner does not know.
struct ReportProgram {
  const char* programId;
  const char* caption;
  const char* workFileCaption;
  bool workFileEnabled;
};
const ReportProgram* FindReportProgram(const std::string& programId);

class ReportRunner : public RunnerBase {
 public:
  ReportRunner();

  std::string optionsCaption = "Options";
  std::string returnCaption = "Return";
  bool returnDefault = true;
  std::string workFileCaption = "WorkFile";
  bool workFileEnabled = true;
  bool printEnabled = true;
  bool destEnabled = true;
  bool hourglass = false;
  std::string focusAfterUnload;  // the window that took the focus at the last unload

  // The load steps, in order; Reset only empties the state.
  void Load();
  void Reset();
  // RPSetup: the user chose entry `index`; RPSetup_Click is the click step entries call.
  void ChooseCode(int index);
  void RPSetup_Click();
  void PRTSetupClick(const std::string& text);
  void ChangeClick();
  void OptionsClick();
  void WorkFileClick();
  // The WorkFile caption: the relationship work-file form for RelationshipKind.
  void BuildRelationshipWorkFile();
  void PrintClick();
  void ReturnClick();
  void CancelClick();
  void UnloadRunner();

  void SetEditingControls(bool editing) override;
  void CancelStep() override { CancelClick(); }
};

// The runner's one state, loaded while FormsLoaded word 1 bit 2 is set.
ReportRunner& RPgm();
bool ReportRunnerLoaded();

// Loads the runner when it is not loaded (and its window, when one is installed).
void LoadReportRunner();
void AddReportRunnerCode(const std::string& code);
void RPSetup_Click();
void ShowReportRunner();
// The entries' "INIT" steps after EnterProgram: loads the runner, lists `codes`, chooses
// ReportId's code and shows the runner.
void OpenReportRunner(const std::vector<std::string>& codes);
// The runner's mouse pointer: an hourglass while a long count runs.
void SetReportRunnerHourglass(bool busy);

// The window side: makes the runner's window for the loaded state (nullptr for none).
using RunnerWindowFactory = std::function<RunnerView*()>;
void InstallReportRunnerWindow(RunnerWindowFactory factory);

void ResetReportRunner();

}  // namespace zodada
