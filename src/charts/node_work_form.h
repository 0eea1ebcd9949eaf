// frmKDRVNdWk, the node work file form: the file, the persons, the alignment, the depth and the
// siblings of a horizontal box chart or family path, the file's statistics, and Create File.
// Modeless, shown by the runners' NodeFile button; the report runner is disabled while it is
// loaded. Its logic lives in NodeWorkFormState (node_work_form_state.h).
#pragma once
#include <QDialog>
#include <array>

#include "charts/node_work_form_state.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zodada {

// Registers the window "frmKDRVNdWk" for the NodeFile buttons, and its unloader.
void RegisterNodeWorkForm();

class frmKDRVNdWk : public QDialog {
  Q_OBJECT

 public:
  explicit frmKDRVNdWk(QWidget* parent = nullptr);
  ~frmKDRVNdWk() override;

  static frmKDRVNdWk* Loaded();
  NodeWorkFormState& state() { return state_; }
  // Copies the state into the controls.
  void CopyOut();

  QComboBox* NFType = nullptr;
  std::array<QLabel*, 11> NFLabel{};
  std::array<QLineEdit*, 9> NFValue{};
  std::array<QPushButton*, 2> cmdLIST{};
  QPushButton* cmdBROWSE = nullptr;
  QPushButton* cmdOKAY = nullptr;
  QPushButton* cmdCANCEL = nullptr;
  QPushButton* cmdCREATE = nullptr;
  QComboBox* cboAlign = nullptr;
  QComboBox* cboSIBLING = nullptr;

 public slots:
  void reject() override;  // Esc and the close box act as Cancel
  void done(int result) override;  // every close unloads the window

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int BoxIndex(QObject* watched) const;
  void PlaceForm();
  void Unload();
  NodeWorkFormState state_;
  bool copying_ = false;
  bool unloaded_ = false;
};

}  // namespace zodada
