// frmKDRVRPgm, the report runner window: the shared runner controls (reporting/runner_widget.h)
// and its left column of buttons, Options, WorkFile, Print and Return. Modeless; its logic is
// the runner state of reporting/report_runner.h, which it copies out after every step.
#pragma once
#include <QDialog>

#include "reporting/runner_base.h"

class QPushButton;

namespace zodada {

class RunnerControls;

class frmKDRVRPgm : public QDialog, public RunnerView {
  Q_OBJECT

 public:
  explicit frmKDRVRPgm(QWidget* parent = nullptr);
  ~frmKDRVRPgm() override;

  void Refresh() override;
  void Repaint() override;
  void Show() override;
  std::pair<int, int> TopLeft() const override;
  void SetHourglass(bool busy) override;
  void Unloaded(const std::string& focus) override;

  RunnerControls* controls = nullptr;
  QPushButton* cmdOptions = nullptr;
  QPushButton* cmdWorkFile = nullptr;
  QPushButton* cmdPrint = nullptr;
  QPushButton* cmdRETURN = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Esc: the Cancel button

 private:
  bool unloaded_ = false;
};

// Installs the window of the report runner: each load of the runner makes one.
void InstallReportRunnerWindows();

// Enables and focuses the top-level window named `name` (a runner's unload).
void FocusWindowNamed(const std::string& name);

}  // namespace zodada
