// frmKDRVPrinter, the printer and page set-up window: the printer setups, the page panel, the
// symbol panel and the character grid. The logic lives in PrinterSetupEditor
// (printer_setup_editor.h); this class lays out the controls, passes the user's actions to it
// and shows what it left. Modeless from the main window's File menu and the utility runner,
// modal from the report runner's Change.
#pragma once
#include <QFont>
#include <QWidget>
#include <array>

#include "setup/printer_setup_editor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zodada {

class Grid;

class frmKDRVPrinter : public QWidget {
  Q_OBJECT

 public:
  // Loads the window when it is not loaded and shows it; `modal` blocks until it closes.
  static frmKDRVPrinter* Load(bool modal);
  static frmKDRVPrinter* Loaded();

  PrinterSetupEditor& editor() { return editor_; }

  QLineEdit* PrinterName = nullptr;
  QComboBox* PRTSetup = nullptr;
  QLineEdit* PRTDesc = nullptr;
  QComboBox* cboPRTDest = nullptr;
  QCheckBox* chkDefault = nullptr;
  QPushButton* cmdADD = nullptr;
  QPushButton* cmdDEL = nullptr;
  QComboBox* cboFONT = nullptr;
  QPushButton* cmdSYMBOLS = nullptr;
  QComboBox* cboFontSize = nullptr;
  QComboBox* cboFontStyle = nullptr;
  QComboBox* cboLineSymbols = nullptr;
  QPushButton* cmdCHGSYMB = nullptr;
  QComboBox* cboORIENT = nullptr;
  QPushButton* cmdRETURN = nullptr;
  QPushButton* cmdCANCEL = nullptr;
  QPushButton* cmdSAVE = nullptr;
  QPushButton* cmdLOAD = nullptr;
  QPushButton* cmdPRINT = nullptr;
  QGroupBox* framePageParm = nullptr;
  std::array<QLineEdit*, 12> PPValue{};
  QComboBox* cboUNIT = nullptr;
  std::array<QLabel*, 5> PPLbl{};  // PPLbl(3), (7), (10), (14), (17)
  std::array<QCheckBox*, 4> chkOpt{};
  QPushButton* cmdRESHOW = nullptr;
  QGroupBox* frameSYMBOLS = nullptr;
  std::array<QLabel*, 13> LSFLbl{};
  std::array<QLineEdit*, 13> LSFValue{};
  QPushButton* cmdHEX = nullptr;
  QPushButton* cmdPREV = nullptr;
  QPushButton* cmdNEXT = nullptr;
  Grid* Grid1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  frmKDRVPrinter();
  // Runs `step` on the logic, then shows what it left (and closes when it says so).
  template <typename Step>
  void Run(Step step);
  void CopyOut();
  void ShowSymbolBoxes();
  void FillGrid();
  int PageIndex(QObject* watched) const;
  int SymbolIndex(QObject* watched) const;

  PrinterSetupEditor editor_;
  QFont panelFont_;  // the symbol boxes' own font, for the ASCII and HEX modes
  bool copying_ = false;
  bool unloaded_ = false;
};

// Registers "frmKDRVPrinter" (modeless), "frmKDRVPrinter.ShowModal" and the unloader.
void RegisterPrinterSetupWindow();

}  // namespace zodada
