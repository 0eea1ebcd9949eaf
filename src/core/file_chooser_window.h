// frmKDRVFile, the path and file chooser: a drive list, a folder list, a file list and a
// file-name box under a line naming the kind of file asked for. Modal; LOCATE fills it from
// the request's kind and mode words (core/file_chooser.h holds that logic) and returns
// what the user chose once it has closed.
#pragma once
#include <QDialog>
#include <array>
#include <string>

#include "common/user_seam.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zodada {

class DirListBox;
class DriveListBox;
class FileListBox;

// Registers the chooser with the Qt side of the user seam as "frmKDRVFile.LOCATE".
void RegisterFileChooser();

class frmKDRVFile : public QDialog {
  Q_OBJECT

 public:
  // Loads the chooser for kind word `xType` and mode word `OPT`, shows it modal and returns,
  // once it has closed, StatusFlag, AnswerKey and AnswerText as it left them.
  static ModalResult LOCATE(const std::string& xType, const std::string& OPT);
  // The same for a request of the user seam ("frmKDRVFile.LOCATE", {kind, mode}).
  static ModalResult Locate(const ModalRequest& request);

  explicit frmKDRVFile(QWidget* parent = nullptr);
  ~frmKDRVFile() override;

  // Fills the chooser for a request (steps before it is shown).
  void Fill(const std::string& xType, const std::string& OPT);

  QLabel* Label = nullptr;
  QLineEdit* txtTypeFile = nullptr;
  std::array<QPushButton*, 2> cmdButton{};
  DriveListBox* drvDRIVE = nullptr;
  QLineEdit* txtFileName = nullptr;
  DirListBox* dirPATH = nullptr;
  FileListBox* filFILE = nullptr;

 public slots:
  void accept() override;
  void reject() override;  // Cancel, Esc and the close box

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DriveChanged();
  void FolderChanged();
};

}  // namespace zodada
