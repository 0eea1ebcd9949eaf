// frmKDRVTTFL, "Tiny Tafel Surname Table": the surname table in a grid where rows are marked
// deleted and interest levels changed (surname_table_editor.h holds the logic). Shown modally
// through the user seam as "frmKDRVTTFL.ShowTABLE" with the row texts; it returns them as the
// grid left them, status 0 when closed with the close box.
#pragma once
#include <QDialog>

#include "utilities/surname_table_editor.h"

class QPushButton;

namespace zodada {

class Grid;

class frmKDRVTTFL : public QDialog {
  Q_OBJECT
 public:
  explicit frmKDRVTTFL(QWidget* parent = nullptr);
  ~frmKDRVTTFL() override;

  // Fills the grid from `rows`, shows the form modally and returns the rows as edited; false
  // when it was closed with the close box.
  bool ShowTABLE(std::vector<std::string>& rows);

  SurnameTableEditor editor;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Refresh();
  void AfterButton();
  Grid* grid_ = nullptr;
  QPushButton* buttons_[2] = {nullptr, nullptr};
  bool refreshing_ = false;
};

// Registers the form's modal handler with the user seam.
void RegisterTinyTafelForm();

}  // namespace zodada
