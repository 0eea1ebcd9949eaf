// frmKDRVPare, the parents window: the father and the mother of the person shown in the person
// form, and the buttons that move the person form to one of them or list their children. The
// logic lives in ParentsView (parents_view.h).
#pragma once
#include <QWidget>
#include <array>
#include <cstdint>

#include "entry/parents_view.h"

class QFrame;
class QLineEdit;
class QPushButton;

namespace zodada {

class frmKDRVPare : public QWidget {
  Q_OBJECT

 public:
  // The entry: loads the window when it is not loaded, fills it and shows it.
  static void ViewPARENTS(int16_t xFID, int16_t xMID, int16_t xAGL);
  static frmKDRVPare* Loaded();

  const ParentsView& view() const { return view_; }

  QFrame* PARENTFrame = nullptr;
  QFrame* CMDFrame = nullptr;
  std::array<QLineEdit*, 8> FIData{};
  std::array<QLineEdit*, 8> MIData{};
  std::array<QPushButton*, 5> CMDButton{};  // 1 to 4

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  frmKDRVPare();
  void PlaceForm();
  void CopyOut();
  void Clicked(int index);

  ParentsView view_;
  bool unloaded_ = false;
};

// Registers "frmKDRVPare.ViewPARENTS" (its arguments from SubFormCall) and the unloader.
void RegisterParentsForm();

}  // namespace zodada
