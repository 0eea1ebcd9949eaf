// frmZODADADX, the index creation form: the index file's name and creation date, the sort
// fields with their order and lengths, the name and date options, the two questions, and
// Set Options, Create, Print and Return. Modeless, from the main window's Utilities menu; its
// logic lives in IndexFormState (index_form_state.h) and the run in BuildIndexFile.
#pragma once
#include <QWidget>
#include <array>

#include "selection/index_form_state.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zodada {

// Registers "frmZODADADX" with the window registry, and its unloader.
void RegisterIndexForm();

class frmZODADADX : public QWidget {
  Q_OBJECT

 public:
  // Loads the form when it is not loaded and shows it.
  static frmZODADADX* Load();
  static frmZODADADX* Loaded();
  IndexFormState& state() { return state_; }

  QGroupBox* CMDFrame = nullptr;
  std::array<QPushButton*, 4> CMDButton{};
  QGroupBox* IndexFileFrame = nullptr;
  QLineEdit* IFName = nullptr;
  QPushButton* CMDBrowse = nullptr;
  QLineEdit* IFDate = nullptr;
  QLineEdit* IFFlag = nullptr;
  QGroupBox* SFLDFrame = nullptr;
  std::array<QCheckBox*, kSortRows> SFSeq{};
  std::array<QLineEdit*, kSortRows> SFOrd{};
  std::array<QLineEdit*, kSortRows> SFLth{};
  QGroupBox* NameOptsFrame = nullptr;
  std::array<QRadioButton*, 4> NameOButton{};
  QGroupBox* DateOptsFrame = nullptr;
  std::array<QRadioButton*, 8> DateOButton{};
  QGroupBox* Q1Frame = nullptr;
  std::array<QRadioButton*, 2> Q1OptButton{};
  QGroupBox* Q2Frame = nullptr;
  std::array<QRadioButton*, 2> Q2OptButton{};
  QGroupBox* SortProgressFrame = nullptr;
  std::array<QLineEdit*, 18> SPValue{};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  frmZODADADX();
  void CopyIn();
  void CopyOut();
  template <typename Step>
  void Run(Step step);
  void ShowPanelValues();

  IndexFormState state_;
  bool copying_ = false;
  bool unloaded_ = false;
};

}  // namespace zodada
