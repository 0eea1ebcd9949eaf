// frmKDRVSlct, the selection form: the base set, the select-file buttons, the counters, the
// search rules with their scroll bar and the second-select choices. Modeless from the main
// window and the person form, modal for the utility runner. Its logic lives in
// SelectionFormState (selection_form_state.h); the work is done by BuildSelection, SelectFILE
// and SelectSET.
#pragma once
#include <QDialog>
#include <array>

#include "selection/selection_form_state.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace zodada {

// Registers "frmKDRVSlct" (modeless) and "frmKDRVSlct.ShowModal" (modal, for the utility
// runner) with the window registry, "frmKDRVSlct.Modal" with the user seam, and the unloader.
void RegisterSelectionForm();

class frmKDRVSlct : public QDialog {
  Q_OBJECT

 public:
  // Shows the form modeless (raising it when it is already loaded) and returns it.
  static frmKDRVSlct* Load();
  static frmKDRVSlct* Loaded();

  explicit frmKDRVSlct(QWidget* parent = nullptr);
  ~frmKDRVSlct() override;

  void ShowStats();
  SelectionFormState& state() { return state_; }

  QLabel* lblBase = nullptr;
  QComboBox* cboBaseType = nullptr;
  std::array<QPushButton*, 4> cmdFILE{};
  QPushButton* cmdCancel = nullptr;
  QFrame* Counters = nullptr;
  std::array<QLabel*, 2> lblCount{};
  std::array<QLineEdit*, 2> txtCount{};
  std::array<QPushButton*, 3> cmdRule{};
  QFrame* SearchRule = nullptr;
  std::array<QLineEdit*, SelectionFormState::kRuleFields> txtRule{};
  std::array<QLabel*, 17> lblRule{};
  std::array<QLineEdit*, 2> txtRulenum{};
  QScrollBar* nxtRULE = nullptr;
  std::array<QPushButton*, 3> cmdRCHG{};
  QFrame* SecondSelect = nullptr;
  QLabel* lbl2ndSelect = nullptr;
  QLabel* txt2ndSelect = nullptr;
  std::array<QCheckBox*, 6> chk2ndSelect{};

 public slots:
  void reject() override;  // Esc and the close box act as the Return / Cancel button

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CopyIn();
  void CopyOut();
  void ShowBaseSet();
  void AskRefusedDate();
  void Unload();
  int RuleIndex(QObject* watched) const;
  static constexpr int kBaseSets = 5;  // the base sets the list always offers
  SelectionFormState state_;
  bool copying_ = false;
  bool unloaded_ = false;
  QWidget* disabled_ = nullptr;  // the form disabled while this one is loaded
};

}  // namespace zodada
