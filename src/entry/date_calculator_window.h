// frmKDRVDCLC, the date calculator: two dates with their weekdays, their differences in four
// rows, Compute and Clear, the format and calendar lists, and a month calendar to pick a day
// from. The logic lives in DateCalculator (date_calculator.h); this class lays out the
// controls, passes focus changes and typed keys to it and shows what it left. Modeless;
// while it is up it disables the window that opened it.
#pragma once
#include <QWidget>
#include <array>

#include "entry/date_calculator.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zodada {

class Grid;

class frmKDRVDCLC : public QWidget {
  Q_OBJECT

 public:
  // Loads the window when it is not loaded and shows it.
  static frmKDRVDCLC* Load();
  static frmKDRVDCLC* Loaded();

  DateCalculator& calculator() { return calc_; }

  QComboBox* cboDateFormat = nullptr;
  QComboBox* cboCalendarType = nullptr;
  std::array<QLineEdit*, kDateCalcFields> DataField{};
  QPushButton* cmdCOMPUTE = nullptr;
  QPushButton* cmdCLEAR = nullptr;
  QPushButton* cmdRETURN = nullptr;
  std::array<QPushButton*, 2> cmdSHOW{};
  std::array<QPushButton*, 4> cmdCHG{};
  QPushButton* cmdHide = nullptr;
  QGroupBox* frameCalendar1 = nullptr;
  QGroupBox* frameCalendar2 = nullptr;
  Grid* gridCalendar = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  frmKDRVDCLC();
  int FieldIndex(QObject* watched) const;
  void CopyIn();
  void CopyOut();
  // Copies the fields in, runs `step` on the logic and shows the result.
  template <typename Step>
  void Run(Step step);
  void ShowCalendar();
  void Focus(int index);

  DateCalculator calc_;
  QWidget* caller_ = nullptr;
  bool unloaded_ = false;
  bool copying_ = false;
};

// Registers "frmKDRVDCLC" and its unloader with the window registry.
void RegisterDateCalculator();

}  // namespace zodada
