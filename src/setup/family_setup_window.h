// frmKDRVFFDF, the family file definition window: the family setups, their folders and
// dataset names, the shared file names in four panels, and the statistics panel with Reset.
// The logic lives in FamilySetupEditor (family_setup_editor.h); this class lays out the
// controls, copies them in before each step and shows what the step left. Modeless.
#pragma once
#include <QWidget>
#include <array>

#include "setup/family_setup_editor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zodada {

class frmKDRVFFDF : public QWidget {
  Q_OBJECT

 public:
  static frmKDRVFFDF* Load();
  static frmKDRVFFDF* Loaded();

  FamilySetupEditor& editor() { return editor_; }

  QComboBox* FAMSetup = nullptr;
  QLineEdit* FAMDesc = nullptr;
  QCheckBox* chkDefault = nullptr;
  QPushButton* cmdSTATS = nullptr;
  QPushButton* cmdADD = nullptr;
  QPushButton* cmdDEL = nullptr;
  QPushButton* cmdINIT = nullptr;
  QPushButton* cmdRETURN = nullptr;
  QPushButton* cmdCANCEL = nullptr;
  QPushButton* cmdSAVE = nullptr;
  QPushButton* cmdLOAD = nullptr;
  QPushButton* cmdPRINT = nullptr;
  std::array<QLineEdit*, 4> txtPATH{};
  std::array<QPushButton*, 4> cmdBROWSE{};
  std::array<QPushButton*, 4> cmdFILES{};
  std::array<QGroupBox*, 4> frameFiles{};
  std::array<QLineEdit*, 14> txtFILE{};
  QGroupBox* frameSTATS = nullptr;
  std::array<QLineEdit*, 14> txtSTAT{};
  QPushButton* cmdRESET = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  frmKDRVFFDF();
  template <typename Step>
  void Run(Step step);
  void CopyIn();
  void CopyOut();

  FamilySetupEditor editor_;
  bool copying_ = false;
  bool unloaded_ = false;
};

// Registers "frmKDRVFFDF" and its unloader with the window registry.
void RegisterFamilySetupWindow();

}  // namespace zodada
