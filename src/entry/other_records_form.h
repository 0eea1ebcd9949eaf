// frmKDRVMisc, the other records form: one person's education, work, military or medical
// records one at a time, with the two dates, the detail frame of the kind, the navigation
// buttons and the four command buttons. The logic lives in OtherRecordsEditing
// (other_records.h); this class lays out the controls, copies the boxes in and out and disables
// and enables the person form.
#pragma once
#include <QWidget>
#include <array>
#include <cstdint>

#include "entry/other_records.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zodada {

// Esc clicks the shown, enabled cancel button of a record form's four buttons and Enter its
// default one; true when one was clicked.
bool ClickButtonForKey(const QKeyEvent& key, const std::array<MiscButton, 4>& buttons,
                       const std::array<QPushButton*, 4>& cmd);

class frmKDRVMisc : public QWidget {
  Q_OBJECT

 public:
  // The entry: X the person's first record of kind z (7 to 10), Y the person.
  static void ViewMiscRec(int16_t X, int16_t Y, int16_t z);
  static frmKDRVMisc* Loaded();

  OtherRecordsEditing& editing() { return editing_; }

  QFrame* MRFrame = nullptr;
  std::array<QFrame*, 5> MRData{};        // 1 to 4
  std::array<QLineEdit*, 10> MRValue{};   // 1 to 9
  std::array<QLineEdit*, 2> DTValue{};    // Date1, Date2
  QFrame* NAVFrame = nullptr;
  std::array<QPushButton*, 4> NAVButton{};
  std::array<QLineEdit*, 2> NAValue{};
  QFrame* CMDFrame = nullptr;
  std::array<QPushButton*, 4> CMDButton{};

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  frmKDRVMisc();
  void ApplyKind();
  void PlaceForm();
  void CopyIn();
  void CopyOut();
  template <typename Step>
  void Run(Step step);
  int FieldIndex(QObject* watched) const;  // 1 to 9, 0 Date1, -1 Date2, -2 none
  QLineEdit* Box(int i) const;

  OtherRecordsEditing editing_;
  bool unloaded_ = false;
  bool copying_ = false;
};

// Registers "frmKDRVMisc.ViewMiscRec" (its arguments from SubFormCall) and the unloader.
void RegisterOtherRecordsForm();

}  // namespace zodada
