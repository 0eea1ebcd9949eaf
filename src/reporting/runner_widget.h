// The controls both runner windows share: the code list with its description and Cancel, the
// printer setup list with its description and Change, the destination list with the report
// file box, Browse and View, and the options grid. Built on a runner window and filled from its
// runner's state (reporting/runner_base.h); the events of the shared controls go to the runner,
// those that differ between the runners to the window's own handlers.
#pragma once
#include <QObject>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zodada {

class Grid;
class RunnerBase;

class RunnerControls : public QObject {
  Q_OBJECT

 public:
  // Builds the controls on `window`; `codeListName` "RPSetup" or "UPSetup"; the grid
  // `gridHeight` twips high at (1440, 1440).
  RunnerControls(QWidget* window, RunnerBase& runner, const char* codeListName, int gridWidth, int gridHeight);

  // Copies the runner's state to the controls.
  void CopyOut();
  // Gives the grid the focus while editing.
  void FocusGrid();

  // The window's own steps for the controls whose steps differ: the code list, the setup
  // list, Change and Cancel. Each is called after the window's refresh is due.
  std::function<void(int index)> onCodeChosen;
  std::function<void(const std::string& text)> onSetupChosen;
  std::function<void()> onChange;
  std::function<void()> onCancel;
  // Called after every step handled here, to refresh the whole window.
  std::function<void()> refresh;

  QLabel* lblReport = nullptr;
  QComboBox* codeList = nullptr;
  QLabel* RPDesc = nullptr;
  QPushButton* cmdCANCEL = nullptr;
  QLabel* lblPRTSetup = nullptr;
  QComboBox* PRTSetup = nullptr;
  QLabel* PRTDesc = nullptr;
  QPushButton* cmdCHANGE = nullptr;
  QLabel* lblPRTDest = nullptr;
  QComboBox* PRTDest = nullptr;
  QLineEdit* RFDest = nullptr;
  QPushButton* cmdRFBrowse = nullptr;
  QPushButton* cmdRFView = nullptr;
  Grid* grdOPTIONS = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CopyGrid();
  void Refresh();

  RunnerBase& runner_;
  bool copying_ = false;
};

}  // namespace zodada
