// frmKDRVUPgm's logic, the utility runner: the report runner's twin for the utilities GDCM,
// MLMG, TTFL and VLDT. It lists the utility's setup codes, shows the chosen code's options, the
// printer setup and destination, and drives the run through a row of buttons that act by their
// captions. While a utility runs, a counter panel takes the grid's place and the utility fills
// it through ShowStats; after a validation run Save writes the persons marked as a select file.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "reporting/report_runner.h"
#include "reporting/runner_base.h"

namespace zodada {

constexpr int kUtilityRunnerWidth = 6000;    // twips
constexpr int kUtilityRunnerHeight = 4500;
constexpr int kUtilityPanelHeight = 4920;    // while a counter panel other than the mail merge's is up
constexpr int kUtilityGridWidth = 4455;
constexpr int kUtilityGridHeight = 2310;

// A counter panel: its frame, caption and counters. Counters are numbered as ShowStats numbers
// them; the duplicate panel has eight tick boxes (1 to 8) and five fields (10 to 14).
struct CounterPanel {
  std::string frame;    // "GCStats", "MMStats", "PVStats", "DVStats", "DDStats"
  std::string caption;
  int first = 1;        // the first counter's number
  std::vector<std::string> labels;
  std::vector<std::string> values;  // one per label
  std::vector<std::string> tickLabels;  // duplicate panel: boxes 1 to 8
  std::array<bool, 9> ticks{};
};

// The panels by their word ("GEDCOM", "MAILMERG", "PTRVLDT", "DATVLDT", "DUPVLDT").
const std::vector<std::string>& CounterPanelWords();

class UtilityRunner : public RunnerBase {
 public:
  UtilityRunner();

  std::array<std::string, 6> buttonCaptions;
  std::array<bool, 6> buttonEnabled{};
  std::array<bool, 6> buttonVisible{};
  int defaultButton = -1;  // none until option editing has ended once
  int16_t PanelShown = 0;
  int16_t CountersReady = 0;
  int height = kUtilityRunnerHeight;
  std::string shownPanel;  // the panel word of the panel up, empty for none
  bool gridVisible = true;
  std::map<std::string, CounterPanel> panels;

  void Reset();
  void Load();
  void ChooseCode(int index);
  void UPSetup_Click();
  void PRTSetupClick(const std::string& text);
  void ChangeClick();
  void BrowseClick();
  // A CMDButton click: acts by the button's caption now.
  void ButtonClick(int index);
  void CancelClick();
  void ShowStats(const std::string& sTYPE, int16_t X, const std::string& Y);
  void UnloadRunner();

  void SetEditingControls(bool editing) override;
  void CancelStep() override { CancelClick(); }

 private:
  void CallEntry(const std::string& word);
  void ShowPanel();
  void HidePanel();
  void Save();
};

UtilityRunner& UPgm();
bool UtilityRunnerLoaded();

void LoadUtilityRunner();
void AddUtilityRunnerCode(const std::string& code);
void UPSetup_Click();
void ShowUtilityRunner();
// The entries' set-up after EnterProgram: loads the runner, lists `codes`, chooses ReportId's
// code and shows the runner.
void OpenUtilityRunner(const std::vector<std::string>& codes);
// frmKDRVUPgm.ShowStats: the counter panels, as the utilities report to them.
void ShowStats(const std::string& sTYPE, int16_t X, const std::string& Y);

void InstallUtilityRunnerWindow(RunnerWindowFactory factory);

void ResetUtilityRunner();

}  // namespace zodada
