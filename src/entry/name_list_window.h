// frmKDRVList, the name list window: the lines of the NameList of entry/name_list.h in a list
// box, with the entry count, the sort order, the name/select list switch and CANCEL. Shown
// modal as the picker (SelectName) and modeless beside the other windows (ShowNames); loaded
// on first use and kept, hidden, until its close box or the program's exit unloads it.
#pragma once
#include <QDialog>
#include <QPointer>
#include <cstdint>

#include "common/user_seam.h"
#include "entry/name_list.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zodada {

class frmKDRVList : public QDialog {
  Q_OBJECT

 public:
  explicit frmKDRVList(QWidget* parent = nullptr);
  ~frmKDRVList() override;

  // The picker and the modeless list (the window is loaded when it is not).
  static void SelectName(int16_t& IDNUM);
  static void ShowNames(int16_t& OPT);
  // The window while it is loaded, or nullptr.
  static frmKDRVList* Loaded();
  // Unloads the window when it is loaded (its settings are saved).
  static void Unload();
  // Hides the list the main window showed; a list that another window showed (the selection
  // window's select list) stays up with that window.
  static void HideMainWindowsList();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  static frmKDRVList& Load();
  void BuildList();
  void SelectEntry(int index);
  void SetSortOrder(int order);
  void Arrange();
  void UnloadOnce();

  NameList& list_;
  QLineEdit* NameCNT = nullptr;
  QLabel* Labels0 = nullptr;
  QLabel* Labels1 = nullptr;
  QComboBox* SortSEQ = nullptr;
  QPushButton* cmdSWITCH = nullptr;
  QPushButton* cmdCANCEL = nullptr;
  QListWidget* lstBOX = nullptr;
  bool filling_ = false;   // the list is being filled or reselected by a build
  bool unloaded_ = false;
  QPointer<QWidget> opener_;  // the window that showed the modeless list
};

// Registers "frmKDRVList.SelectName" and "frmKDRVList.ShowNames" in the Qt seam's registry.
void RegisterNameListWindow();

}  // namespace zodada
