// frmKDRVRPIX, the report index preparation form (caption "RPIX Report Index Preparation "):
// the reference, index and relatives work files with their buttons, the grid of recorded
// reports and Continue and Exit. Its logic lives in ReportIndexFormState.
#pragma once
#include <QWidget>
#include <array>

#include "reports/report_index_state.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zodada {

class Grid;

// Registers "frmKDRVRPIX" with the window registry (opener and unloader).
void RegisterReportIndexForm();

class frmKDRVRPIX : public QWidget {
  Q_OBJECT

 public:
  static frmKDRVRPIX* Load();
  static frmKDRVRPIX* Loaded();
  ReportIndexFormState& state() { return state_; }

  std::array<QLineEdit*, 3> txtFILE{};
  std::array<QLabel*, 5> Data{};  // 1..4
  QLabel* IndexMSG = nullptr;     // IndexMSG(8)
  QLabel* Label7 = nullptr;       // Label(7)
  QPushButton* cmdLOCATE = nullptr;
  QPushButton* cmdBROWSE = nullptr;
  QPushButton* cmdCREATE = nullptr;
  QPushButton* cmdCONTINUE = nullptr;
  QPushButton* cmdEXIT = nullptr;
  Grid* grdRL = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  frmKDRVRPIX();
  void CopyOut();
  template <typename Step>
  void Run(Step step);

  ReportIndexFormState state_;
  bool unloaded_ = false;
};

}  // namespace zodada
