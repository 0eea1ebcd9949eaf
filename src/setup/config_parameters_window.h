// frmKDRVCUST, the configuration parameters window: the boxes of the configuration and the five
// name-and-address lines over the working copy, LOAD, SAVE and RETURN / RESTORE. The logic
// lives in ConfigParameters (config_parameters.h). Modeless.
#pragma once
#include <QWidget>
#include <array>

#include "setup/config_parameters.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zodada {

class frmKDRVCUST : public QWidget {
  Q_OBJECT

 public:
  static frmKDRVCUST* Load();
  static frmKDRVCUST* Loaded();

  ConfigParameters& parameters() { return params_; }

  QGroupBox* frameCONFIG = nullptr;
  std::array<QLineEdit*, 7> Data{};
  std::array<QLineEdit*, 6> Data1{};
  QListWidget* lbDateFMT = nullptr;
  QPushButton* cmdLOAD = nullptr;
  QPushButton* cmdSAVE = nullptr;
  QPushButton* cmdRETURN = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  frmKDRVCUST();
  template <typename Step>
  void Run(Step step);
  void CopyOut();

  ConfigParameters params_;
  bool copying_ = false;
  bool unloaded_ = false;
};

// Registers "frmKDRVCUST" with the window registry.
void RegisterConfigParametersWindow();

}  // namespace zodada
