// frmKDRVEvnt, the event form: the events of one person in the grid grdEventLIST, with the
// drop-down list EventLIST of event codes over the edited row's Event cell and the six buttons
// of View, Edit and Move. The logic lives in EventEditing (event_editing.h); this class lays
// out the controls, passes the grid's keys and clicks on and shows the cells and selection.
#pragma once
#include <QWidget>
#include <array>
#include <cstdint>

#include "entry/event_editing.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zodada {

class Grid;

class frmKDRVEvnt : public QWidget {
  Q_OBJECT

 public:
  // The entry: loads the form when needed and shows the owner's events from `first`.
  static void ViewEVENTS(int16_t first, int16_t ownerKind, int16_t owner);
  static frmKDRVEvnt* Loaded();

  EventEditing& editing() { return editing_; }

  QFrame* frameEventLIST = nullptr;
  Grid* grdEventLIST = nullptr;
  QComboBox* EventLIST = nullptr;
  std::array<QPushButton*, 6> cmdButton{};
  QLineEdit* NumEvnts = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* HB = nullptr;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  frmKDRVEvnt();
  void PlaceForm();
  void CopyIn();
  void CopyOut();
  template <typename Step>
  void Run(Step step);

  EventEditing editing_;
  bool unloaded_ = false;
  bool copying_ = false;
};

// Registers "frmKDRVEvnt.ViewEVENTS" (its arguments from SubFormCall) and the unloader.
void RegisterEventForm();

}  // namespace zodada
