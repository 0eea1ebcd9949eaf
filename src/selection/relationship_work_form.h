// frmKDRVRelW, the relationship work file form: the type, file and base person of a work file,
// its search rules and statistics, Create File, OKAY and Cancel. Always modal through BUILD;
// its logic lives in WorkFileFormState (work_file_form_state.h), and the builder is RWRKBuild.
#pragma once
#include <QDialog>
#include <array>

#include "common/user_seam.h"
#include "selection/work_file_form_state.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zodada {

// Registers "frmKDRVRelW.BUILD" with the Qt side of the user seam, and the form's unloader.
void RegisterRelationshipWorkForm();

class frmKDRVRelW : public QDialog {
  Q_OBJECT

 public:
  // The entry: X the work type (0 or 4 and above become 3, with the type list enabled). Shows
  // the form modally; the result carries StatusFlag, AnswerKey and the work type in values[0].
  static ModalResult BUILD(int16_t& X);

  explicit frmKDRVRelW(QWidget* parent = nullptr);
  ~frmKDRVRelW() override;

  // The entry's steps before the form is shown.
  void Prepare(int16_t& X);
  // The builder's progress: the statistics shown now.
  void ShowStats();
  WorkFileFormState& state() { return state_; }
  static frmKDRVRelW* Loaded();

  QComboBox* cboWFType = nullptr;
  std::array<QLabel*, 17> WFLabel{};
  std::array<QLineEdit*, 11> WFValue{};  // 1 to 10
  std::array<QComboBox*, 4> cboValue{};
  QLabel* Label1 = nullptr;
  QPushButton* cmdBROWSE = nullptr;
  QPushButton* cmdLIST = nullptr;
  QPushButton* cmdCREATE = nullptr;
  QPushButton* cmdOKAY = nullptr;
  QPushButton* cmdCANCEL = nullptr;

 public slots:
  void reject() override;  // Esc and the close box act as Cancel

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CopyOut();
  void CopyListsIn();
  void Finish();
  int FieldIndex(QObject* watched) const;
  int ListIndex(QObject* watched) const;
  void PlaceForm();
  WorkFileFormState state_;
  bool copying_ = false;
};

}  // namespace zodada
