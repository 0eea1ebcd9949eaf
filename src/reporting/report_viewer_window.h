// frmKDRVView, the report file viewer: a report file shown page by page, scrolled by page and
// by column, and printed whole, one page or a range of pages. The file is indexed once
// (reporting/report_pages.h holds the index, the page texts and the printing); only the page
// shown is read from the file. Modeless and single: ReportFIL loads it when it is not loaded
// and reuses it when it is. The viewer shows the report in the printer's font, which its font
// controls change.
#pragma once
#include <QDialog>
#include <string>

#include "reporting/report_pages.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace zodada {

class Grid;

class frmKDRVView : public QDialog {
  Q_OBJECT

 public:
  // Opens the report file that the current family setup's report path and OutputDevice's file
  // name give, indexes it and shows page 1. AnswerKey 27 (and the viewer unloaded) when the
  // file could not be read, else 0.
  static void ReportFIL();
  // The loaded viewer, or nullptr.
  static frmKDRVView* Loaded();

  explicit frmKDRVView(QWidget* parent = nullptr);
  ~frmKDRVView() override;

  void BuildPageIndex();
  void ShowReportPage(int n);
  void ShowFileStats();
  void FillFontList();
  void SelectFontSize();

  const ReportPageIndex& index() const { return index_; }
  int currentPage() const { return currentPage_; }
  int columnOffset() const { return offset_; }

  QPushButton* cmdPRINT = nullptr;
  QComboBox* cboPrintWhat = nullptr;
  QLineEdit* fromPage = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* toPage = nullptr;
  QComboBox* cboFONT = nullptr;
  QPushButton* cmdSYMBOLS = nullptr;
  QComboBox* cboFontSize = nullptr;
  QPushButton* cmdSTYLE = nullptr;
  QPushButton* cmdPRINTER = nullptr;
  QLineEdit* PrinterName = nullptr;
  QPushButton* cmdCANCEL = nullptr;
  QPlainTextEdit* boxTEXT = nullptr;
  QLabel* ViewFileStats = nullptr;
  QLabel* lblOFFSET = nullptr;
  QLineEdit* PageOffset = nullptr;
  QScrollBar* OffsetScroll = nullptr;
  QLabel* lblPAGE = nullptr;
  QLineEdit* PageNumber = nullptr;
  QScrollBar* PageScroll = nullptr;
  QLabel* LblLINE = nullptr;
  QLineEdit* LineNumber = nullptr;
  Grid* Grid1 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Layout();
  void BuildCharacterTable();
  void ShowBoxText();
  void ApplyBoxFont();
  void ArmCancel(bool armed);
  void PrintClicked();
  void PrintWhatClicked();
  void RangeChanged(bool toChanged);
  void FontClicked();
  void FontSizeClicked();
  void StyleClicked();
  void PrinterClicked();
  void SymbolsClicked();
  void PageScrollChanged(int value);
  void OffsetScrollChanged(int value);
  void ApplyPageNumber();
  void ApplyPageOffset();
  void UnloadOnce();

  ReportPageIndex index_;
  std::string path_;
  std::string reportCode_;  // the report the file holds, which names a printed file
  std::string pageText_;  // the bytes of the page shown
  int currentPage_ = 0;
  int offset_ = 0;
  int32_t firstLine_ = 0;
  int styleCounter_ = 0;
  bool cancelArmed_ = true;
  bool unloaded_ = false;
};

// Lets the report engine open the viewer after a run for the screen, registers the viewer's
// opener (ReportFIL) and unloader as "frmKDRVView" with the window registry, and the printer
// dialog of its ">" button ("frmKDRVView.CommonDialog.ShowPrinter", run over the installed Qt
// printer). The program calls it once at start.
void InstallReportViewer();

}  // namespace zodada
