// frmKDRVAdrs, the address form: the addresses of a person, a family record or an other record
// one at a time, in the short or long layout of the address file, with the navigation buttons
// and the four command buttons. The logic lives in AddressEditing (address_editing.h); this
// class lays out the controls, copies the boxes in and out and enables the window that opened
// it again when it unloads.
#pragma once
#include <QWidget>
#include <array>
#include <cstdint>

#include "entry/address_editing.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zodada {

class frmKDRVAdrs : public QWidget {
  Q_OBJECT

 public:
  // The entry: ADRNO the owner's first address, SRTYPE the owner kind (1, 3 or 10), SRNO the owner.
  static void ViewADDRESS(int16_t ADRNO, int16_t SRTYPE, int16_t SRNO);
  static frmKDRVAdrs* Loaded();

  AddressEditing& editing() { return editing_; }

  QFrame* ARFrame = nullptr;
  std::array<QLineEdit*, 11> ARValue{};
  std::array<QLabel*, 10> ARLabel{};
  QFrame* NAVFrame = nullptr;
  std::array<QPushButton*, 4> NAVButton{};
  QFrame* CMDFrame = nullptr;
  std::array<QPushButton*, 4> CMDButton{};

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  frmKDRVAdrs();
  void ApplyLayout();
  void PlaceForm();
  void CopyIn();
  void CopyOut();
  template <typename Step>
  void Run(Step step);
  int FieldIndex(QObject* watched) const;

  AddressEditing editing_;
  bool unloaded_ = false;
  bool copying_ = false;
};

// Registers "frmKDRVAdrs.ViewADDRESS" (its arguments from SubFormCall) and the unloader.
void RegisterAddressForm();

}  // namespace zodada
