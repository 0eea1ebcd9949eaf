// frmKDRVTABL, the system table browser: a grid of the tables of the table file, and on a
// double-click on a table's name one table's rows cut into columns (system_browsers.h).
// LOAD, SAVE and Print do nothing. Modeless.
#pragma once
#include <QWidget>
#include <array>
#include <string>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zodada {

class Grid;

class frmKDRVTABL : public QWidget {
  Q_OBJECT

 public:
  static frmKDRVTABL* Load();
  static frmKDRVTABL* Loaded();

  // A double-click on cell (row, col) of grdTABLS: a table's name shows that table.
  void grdTABLSDblClick(int row, int col);
  void ShowTABLES();
  void ShowTABLE(int index, const std::string& description);

  QGroupBox* frameTABLES = nullptr;
  QGroupBox* frameTABLE = nullptr;
  QLineEdit* TDFPFX = nullptr;
  std::array<QLineEdit*, 4> TDATA{};
  QLineEdit* TableNM = nullptr;
  Grid* grdTABLS = nullptr;
  Grid* grdTABL = nullptr;
  std::array<QPushButton*, 5> TCMD{};

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  frmKDRVTABL();
  std::vector<std::string> list_;
  bool unloaded_ = false;
};

// frmKDRVMSGS, the message group browser: a grid of the message groups, and on a double-click
// on a group's code that group's messages. LOAD, SAVE and Print do nothing. Modeless.
class frmKDRVMSGS : public QWidget {
  Q_OBJECT

 public:
  static frmKDRVMSGS* Load();
  static frmKDRVMSGS* Loaded();

  void grdGROUPSDblClick(int row, int col);
  void ShowGROUPS();
  void ShowGROUP(const std::string& code, const std::string& description);

  QGroupBox* frameGROUPS = nullptr;
  QGroupBox* frameGROUP = nullptr;
  QLineEdit* MDFPFX = nullptr;
  std::array<QLineEdit*, 4> MDATA{};
  QLineEdit* GroupNM = nullptr;
  Grid* grdGROUPS = nullptr;
  Grid* grdMSGS = nullptr;
  std::array<QPushButton*, 6> MCMD{};

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  frmKDRVMSGS();
  std::vector<std::string> list_;
  bool unloaded_ = false;
};

// Registers "frmKDRVTABL" and "frmKDRVMSGS" with the window registry.
void RegisterSystemBrowserWindows();

}  // namespace zodada
