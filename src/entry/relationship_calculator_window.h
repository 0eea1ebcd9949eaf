// frmKDRVRCLC, the relationship calculator: two person numbers with their names, the rule and
// line-type lists, Search and the steps through the common ancestors found, and one result's
// wording, levels and lineage numbers. The logic lives in RelationshipCalculator
// (relationship_calculator.h); this class lays out the controls and copies their texts in and
// out. Modeless; while it is up it disables the window that opened it.
#pragma once
#include <QWidget>
#include <array>
#include <cstdint>

#include "entry/relationship_calculator.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zodada {

class frmKDRVRCLC : public QWidget {
  Q_OBJECT

 public:
  // RelCALC(X): loads the window when it is not loaded and shows it with person 1 = X.
  static frmKDRVRCLC* RelCALC(int16_t X);
  static frmKDRVRCLC* Loaded();

  RelationshipCalculator& calculator() { return calc_; }

  std::array<QLineEdit*, 2> txtRID{};
  std::array<QPushButton*, 2> cmdLIST{};
  std::array<QLineEdit*, kRelCalcValues> txtValue{};
  QComboBox* cboRULE = nullptr;
  QComboBox* cboTYPE = nullptr;
  QPushButton* cmdSEARCH = nullptr;
  QPushButton* cmdFIRST = nullptr;
  QPushButton* cmdPREV = nullptr;
  QPushButton* cmdNEXT = nullptr;
  QPushButton* cmdLAST = nullptr;
  QPushButton* cmdRETURN = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  frmKDRVRCLC();
  void CopyOut();
  template <typename Step>
  void Run(Step step);

  RelationshipCalculator calc_;
  QWidget* caller_ = nullptr;  // the window disabled while the calculator is up
  bool unloaded_ = false;
};

// Registers "frmKDRVRCLC" (no person), "frmKDRVRCLC.RelCALC" (the person of SubFormCall) and
// the unloader with the window registry.
void RegisterRelationshipCalculator();

}  // namespace zodada
