// frmKDRVUPgm, the utility runner window: the shared runner controls (reporting/runner_widget.h),
// the command buttons CMDButton(0) to (5) and the five counter panels, one of which takes the
// options grid's place while a utility runs. Modeless; its logic is the runner state of
// reporting/utility_runner.h, which it copies out after every step.
#pragma once
#include <QDialog>
#include <array>
#include <map>
#include <vector>

#include "reporting/runner_base.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zodada {

class RunnerControls;

class frmKDRVUPgm : public QDialog, public RunnerView {
  Q_OBJECT

 public:
  explicit frmKDRVUPgm(QWidget* parent = nullptr);
  ~frmKDRVUPgm() override;

  void Refresh() override;
  void Repaint() override;
  void Show() override;
  std::pair<int, int> TopLeft() const override;
  void SetHourglass(bool busy) override;
  void Unloaded(const std::string& focus) override;

  RunnerControls* controls = nullptr;
  std::array<QPushButton*, 6> CMDButton{};
  // The panels by their word, and their counter boxes in counter order.
  std::map<std::string, QGroupBox*> panels;
  std::map<std::string, std::vector<QLineEdit*>> counters;
  std::array<QCheckBox*, 8> DDCkBox{};

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void BuildPanels();
  bool unloaded_ = false;
};

void InstallUtilityRunnerWindows();

}  // namespace zodada
