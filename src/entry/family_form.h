// frmKDRVSpse, the family record form: one family record of a person at a time, its spouse,
// marriage and end, the steps through the person's records, Add, Change, Save and Delete, and
// the buttons that open the couple's children, addresses and notes. The logic lives in
// FamilyEditing (family_editing.h); this class lays out the controls at their twip positions,
// copies the widgets into it before each step and shows what the step left.
#pragma once
#include <QWidget>
#include <array>
#include <cstdint>

#include "entry/family_editing.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zodada {

class frmKDRVSpse : public QWidget {
  Q_OBJECT

 public:
  // The entry: loads the form when it is not loaded (the person form is disabled) and shows
  // person x1's family records from record Y1; when the files cannot be opened the form goes.
  static void ViewMARRIAGES(int16_t x1, int16_t Y1, int16_t xGL);
  static frmKDRVSpse* Loaded();

  FamilyEditing& editing() { return editing_; }

  QFrame* FRMNUframe = nullptr;
  QFrame* FRMSGFrame = nullptr;
  QFrame* FRIDFrame = nullptr;
  QFrame* FRMIFrame = nullptr;
  QFrame* cmdFRAME = nullptr;
  QLabel* FRLabel10 = nullptr;
  std::array<QPushButton*, 6> cmdFRMNU{};
  std::array<QPushButton*, 6> cmdBUTTON{};
  std::array<QLineEdit*, kFamilyFields> FRValue{};
  QPushButton* cmdRESHOW = nullptr;
  QPushButton* cmdPREV = nullptr;
  QPushButton* cmdNEXT = nullptr;
  QPushButton* cmdSPID = nullptr;
  QPushButton* cmdSHOW = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  frmKDRVSpse();
  void PlaceForm();
  void CopyIn();
  void CopyOut();
  template <typename Step>
  void Run(Step step);
  void Act(FamilyRequest request);
  int FieldIndex(QObject* watched) const;

  FamilyEditing editing_;
  bool unloaded_ = false;
  bool copying_ = false;
};

// Registers "frmKDRVSpse.ViewMARRIAGES" (its arguments from SubFormCall) and the unloader.
void RegisterFamilyForm();

}  // namespace zodada
