// frmKDRVUPDT, the person form: one person of the current family file at a time, the steps
// through the persons, Add, Change and Save, and the buttons that open the windows of the
// person's other data. The logic lives in PersonEditing (person_editing.h); this class lays out
// the controls at their twip positions, copies the widgets into it before each step and shows
// what the step left.
#pragma once
#include <QWidget>
#include <array>

#include "entry/person_editing.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zodada {

class frmKDRVUPDT : public QWidget {
  Q_OBJECT

 public:
  // Loads the form when it is not loaded and shows it; nullptr when the family files could
  // not be opened (the form is then gone and UpdateBusy is 0 again).
  static frmKDRVUPDT* Load();
  static frmKDRVUPDT* Loaded();

  PersonEditing& editing() { return editing_; }
  // Shows person xRID with level xGL (also called by the spouse, parents and children windows).
  void NRDisplay(int16_t xRID, int16_t xGL);
  // Applies a command mode and shows it.
  void cmdSetup(int16_t cmdOPT);
  // The closing of the windows opened over the form; false when one of them refused.
  bool UnloadKDRVForms();

  QFrame* NRMNUframe = nullptr;
  QFrame* BRIDFrame = nullptr;
  QFrame* NRFrame = nullptr;
  QFrame* cmdFRAME = nullptr;
  std::array<QPushButton*, 6> cmdNRMNU{};
  std::array<QPushButton*, 6> cmdBUTTON{};
  std::array<QLineEdit*, kPersonFields> NRValue{};
  QLineEdit* newRID = nullptr;
  QPushButton* cmdRID = nullptr;
  QPushButton* cmdSHOW = nullptr;
  QPushButton* cmdPREV = nullptr;
  QPushButton* cmdNEXT = nullptr;
  QPushButton* cmdFID = nullptr;
  QPushButton* cmdMID = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  frmKDRVUPDT();
  void CopyIn();
  void CopyOut();
  // Copies the widgets in, runs `step` on the logic and shows the result.
  template <typename Step>
  void Run(Step step);
  void PlaceForm();
  void SavePosition();
  int FieldIndex(QObject* watched) const;
  // The caret and selection that a field of its entry kind takes with the focus.
  void SelectForEntry(int index, const QEvent* focusIn = nullptr);

  PersonEditing editing_;
  bool unloaded_ = false;
  bool copying_ = false;
};

// Registers the form's opener and unloader with the window registry.
void RegisterPersonForm();

}  // namespace zodada
