// frmKDRVChld, the children form: the children of a person or a couple, one line each under a
// heading, with "Select Child", "Move Child" and "Return", and the move mode in which the Up
// and Down keys move a child among its siblings. The logic lives in ChildrenList
// (children_list.h).
#pragma once
#include <QWidget>
#include <array>
#include <cstdint>

#include "entry/children_list.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zodada {

class frmKDRVChld : public QWidget {
  Q_OBJECT

 public:
  // The entry: loads the form when it is not loaded (its caller is disabled) and lists the
  // children of PID1 and PID2.
  static void ShowCHILDREN(int16_t PID1, int16_t PID2, int16_t xGL);
  static frmKDRVChld* Loaded();

  ChildrenList& list() { return list_; }

  QFrame* INFOFrame = nullptr;
  QLabel* INFOLbl = nullptr;
  QListWidget* lstBOX = nullptr;
  QFrame* CMDFrame = nullptr;
  std::array<QPushButton*, 3> CMDButton{};
  QLineEdit* MsgLine = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  frmKDRVChld();
  void PlaceForm();
  void CopyIn();
  void CopyOut();
  void Clicked(int index);
  void Act(ChildrenRequest request);

  ChildrenList list_;
  bool unloaded_ = false;
  bool filling_ = false;
};

// Registers "frmKDRVChld.ShowCHILDREN" (its arguments from SubFormCall) and the unloader.
void RegisterChildrenForm();

}  // namespace zodada
