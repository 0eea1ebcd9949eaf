// mnuKDRVMain, the main window: the menu bar from which every function starts, the current
// family setup with its counts, the selection and the relationship base. Its logic lives in
// main_window_model; this class lays out the controls, builds the menus from the menu table and
// copies the model's view out after each step.
#pragma once
#include <QMainWindow>
#include <map>

#include "entry/main_menu.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace zodada {

class mnuKDRVMain : public QMainWindow, public MainMenuHost {
  Q_OBJECT

 public:
  mnuKDRVMain();
  ~mnuKDRVMain() override;

  // The load: position, style, the setup "DEFAULT", the setup list and the family file check.
  void Load();
  void ChangeEnable();
  void BuildFAMSetup();
  QAction* MenuAction(const std::string& array, int index) const;

  void RunMenuAction(const MenuItem& item) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMenus();
  void ShowView();
  void Exit();

  QComboBox* MFSetup_ = nullptr;
  QPushButton* cmdLIST_ = nullptr;
  QLineEdit* MFDesc_ = nullptr;
  QLabel* MFLabel_[7] = {};
  QLineEdit* MFName_[4] = {};
  QLineEdit* MFCount_[3] = {};
  std::map<std::string, QMenu*> menus_;
  std::map<std::string, QAction*> actions_;
  QSize loadedSize_;
  bool showingView_ = false;
  bool exiting_ = false;
};

}  // namespace zodada
