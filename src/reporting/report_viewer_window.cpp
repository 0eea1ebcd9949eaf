/*
 * Shows an indexed report file in a modeless window and links its controls to the printer the
 * report will go to. ReportFIL sets the path, and BuildPageIndex indexes the file and resets the
 * scroll bars. From then on typed numbers and bar movements lead to ShowReportPage, which reads
 * one page into pageText_, and ShowBoxText turns those bytes into text for the chosen font. The
 * font, size and style controls write to ReportPrinter() first, and ApplyBoxFont then redraws the
 * box from the printer's settings. loadedViewer tracks the single instance from construction until
 * UnloadOnce, which also saves the window's place.
 */
#include "reporting/report_viewer_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/message_display.h"
#include "core/report_definitions.h"
#include "common/numbers.h"
#include "core/person_texts.h"
#include "common/run_error.h"
#include "core/shared_state.h"
#include "common/user_seam.h"
#include "core/window_registry.h"
#include "platform/font_names.h"
#include "platform/line_drawing.h"
#include "platform/printer.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_grid.h"
#include "platform/qt_printer.h"
#include "platform/qt_screen.h"
#include "platform/qt_user_seam.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "reporting/report_output.h"

namespace zodada {

namespace {

constexpr int kFormWord = 1;  // the viewer's bit among the loaded windows
constexpr int kFormBit = 8;
constexpr const char* kSection = "frmVIEW";
constexpr int kMinWidth = 11520;  // twips
constexpr int kMinHeight = 3500;
constexpr int kRowTop = 60;       // the tool row
constexpr int kRowHeight = 315;
constexpr int kBoxTop = 480;
constexpr int kFieldHeight = 285;  // boxes of the status row
const char* const kPrinterDialog = "frmKDRVView.CommonDialog.ShowPrinter";

// Set by the constructor and cleared by UnloadOnce. Being a QPointer, it also turns null by itself
// if the window is destroyed.
QPointer<frmKDRVView> loadedViewer;

// A number right-aligned in six characters, as the page and offset boxes show it.
QString Padded(int n) { return ToQString(PadNumber(static_cast<int16_t>(n), 6)); }

// Limits what was typed to the 16-bit range before it becomes an int, so the result fits the
// int16_t that Padded casts to: "40000" gives 32767. Any fraction is cut toward zero.
int TypedNumber(const QLineEdit* box) {
  const double value = LeadingNumber(FromQString(box->text()));
  return static_cast<int>(std::clamp(value, -32768.0, 32767.0));
}

// Passed to OpenReportIndex as a plain function, so it reaches the window through loadedViewer and
// does nothing when no viewer is loaded.
void ShowProgress(const ReportPageIndex& index) {
  if (loadedViewer) loadedViewer->ViewFileStats->setText(ToQString(FileStatsText(index)));
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // QDialog would otherwise let a button become the default by taking the focus. With this off,
  // the default that Enter presses is the one ArmCancel switches on cmdCANCEL.
  button->setAutoDefault(false);
  return button;
}

QLabel* Label(QWidget* parent, const char* name, const char* caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

QLineEdit* Box(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  return box;
}

QScrollBar* HorizontalScroll(QWidget* parent, const char* name) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setObjectName(name);
  return bar;
}

// The printer dialog: the user picks a CUPS printer or a PDF file for the installed Qt printer.
ModalResult RunPrinterDialog(const ModalRequest&) {
  ModalResult result;
  // Null when the installed printer is of another class; the dialog still runs then, but the
  // choice is not carried over.
  auto* installed = dynamic_cast<QtPrinter*>(&ReportPrinter());
  QPrinter choice;
  if (installed && installed->PrintsToPdf()) {
    choice.setOutputFormat(QPrinter::PdfFormat);
    choice.setOutputFileName(installed->NextPdfFile());
  }
  QPrintDialog dialog(&choice, loadedViewer.data());
  // A cancelled dialog returns the untouched default result and leaves the installed printer as it
  // was.
  if (dialog.exec() != QDialog::Accepted) return result;
  if (installed) {
    if (choice.outputFormat() == QPrinter::PdfFormat) {
      // A PDF choice passes an empty printer name together with the file name, while a real
      // printer passes just its name.
      installed->ChoosePrinter(QString());
      installed->ChoosePdfFile(choice.outputFileName());
    } else {
      installed->ChoosePrinter(choice.printerName());
    }
  }
  result.status = kTrue;
  result.key = 0;
  return result;
}

}  // namespace

frmKDRVView* frmKDRVView::Loaded() { return loadedViewer.data(); }

// Reuses the loaded viewer or makes one, which deletes itself on closing. The path must be set
// before BuildPageIndex reads it, and the window is brought up first so that the indexing progress
// has a place to appear.
void frmKDRVView::ReportFIL() {
  AnswerKey = 0;
  frmKDRVView* viewer = loadedViewer ? loadedViewer.data() : new frmKDRVView();
  viewer->path_ = ReportFilePath();
  viewer->reportCode_ = RTrim(ReportDef.code);
  ShowInFront(*viewer);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // BuildPageIndex sets the offset bar to 0 with its signals blocked, so OffsetScrollChanged does
  // not run. Without this line page 1 of a new file would be shown from the column of the earlier
  // one.
  viewer->offset_ = 0;
  viewer->BuildPageIndex();
  viewer->fromPage->setText("1");
  viewer->toPage->setText(QString::number(viewer->index_.pageCount));
  QApplication::restoreOverrideCursor();
  // AnswerKey was set to 0 at the start, so an Escape code here arose while the viewer was opening
  // or indexing. Closing runs UnloadOnce at once; the object itself is deleted later.
  if (AnswerKey == kKeyEsc) viewer->close();
}

// Builds the controls, then restores the saved place, and fills the font lists last, because their
// handlers use the text box and the table. Layout also needs every child it places to exist.
frmKDRVView::frmKDRVView(QWidget* parent) : QDialog(parent, Qt::Window) {
  setObjectName("frmKDRVView");
  setWindowTitle("KDRVVIEW- View Report File");
  // The window owns itself: after close() Qt deletes it, so a pointer to it must not be kept.
  // Loaded() gives the current one or nullptr.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setFont(WindowsFont("MS Sans Serif", 8.25));
  setMinimumSize(TwipsToPixels(kMinWidth), TwipsToPixels(kMinHeight));
  loadedViewer = this;

  cmdPRINT = Button(this, "cmdPRINT", "Print");
  PlaceTwips(*cmdPRINT, 120, kRowTop, 735, kRowHeight);
  connect(cmdPRINT, &QPushButton::clicked, this, [this] { PrintClicked(); });

  cboPrintWhat = new QComboBox(this);
  cboPrintWhat->setObjectName("cboPrintWhat");
  cboPrintWhat->addItems({"All Pages", "ThisPage", "Pages"});
  PlaceTwips(*cboPrintWhat, 900, kRowTop, 1215, kRowHeight);
  // The activated signal of a combo box comes from the user's choice and not from setCurrentIndex
  // or setCurrentText. Code that selects an entry therefore calls the handler itself, as the end
  // of this constructor and FillFontList do.
  connect(cboPrintWhat, &QComboBox::activated, this, [this] { PrintWhatClicked(); });

  // The range rules apply once a number is typed in full (Enter, or leaving the box), so the
  // first digit of a longer number does not move the other box.
  fromPage = Box(this, "fromPage");
  PlaceTwips(*fromPage, 2160, kRowTop, 615, kRowHeight);
  connect(fromPage, &QLineEdit::editingFinished, this, [this] { RangeChanged(false); });
  Label2 = Label(this, "Label2", "--");
  Label2->setAlignment(Qt::AlignCenter);
  PlaceTwips(*Label2, 2790, kRowTop, 255, kRowHeight);
  toPage = Box(this, "toPage");
  PlaceTwips(*toPage, 3060, kRowTop, 615, kRowHeight);
  connect(toPage, &QLineEdit::editingFinished, this, [this] { RangeChanged(true); });

  cboFONT = new QComboBox(this);
  cboFONT->setObjectName("cboFONT");
  PlaceTwips(*cboFONT, 3720, kRowTop, 2295, kRowHeight);
  connect(cboFONT, &QComboBox::activated, this, [this] { FontClicked(); });
  cmdSYMBOLS = Button(this, "cmdSYMBOLS", "@");
  PlaceTwips(*cmdSYMBOLS, 6060, kRowTop, 375, kRowHeight);
  connect(cmdSYMBOLS, &QPushButton::clicked, this, [this] { SymbolsClicked(); });
  cboFontSize = new QComboBox(this);
  cboFontSize->setObjectName("cboFontSize");
  // The entries start at 4 points without gaps, so a size is its entry number plus 4;
  // FontSizeClicked relies on this.
  for (int points = 4; points <= 12; ++points)
    cboFontSize->addItem(QString::number(points).rightJustified(3) + " pt");
  PlaceTwips(*cboFontSize, 6480, kRowTop, 855, kRowHeight);
  connect(cboFontSize, &QComboBox::activated, this, [this] { FontSizeClicked(); });
  cmdSTYLE = Button(this, "cmdSTYLE", "+");
  PlaceTwips(*cmdSTYLE, 7380, kRowTop, 375, kRowHeight);
  connect(cmdSTYLE, &QPushButton::clicked, this, [this] { StyleClicked(); });
  cmdPRINTER = Button(this, "cmdPRINTER", ">");
  PlaceTwips(*cmdPRINTER, 7800, kRowTop, 375, kRowHeight);
  connect(cmdPRINTER, &QPushButton::clicked, this, [this] { PrinterClicked(); });
  PrinterName = Box(this, "PrinterName");
  PrinterName->setEnabled(false);
  cmdCANCEL = Button(this, "cmdCANCEL", "Cancel");
  cmdCANCEL->setDefault(true);
  connect(cmdCANCEL, &QPushButton::clicked, this, [this] { close(); });

  boxTEXT = new QPlainTextEdit(this);
  boxTEXT->setObjectName("boxTEXT");
  boxTEXT->setReadOnly(true);
  boxTEXT->setLineWrapMode(QPlainTextEdit::NoWrap);
  boxTEXT->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  boxTEXT->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  boxTEXT->setFont(WindowsFont("MS LineDraw", 8.25));

  ViewFileStats = Label(this, "ViewFileStats", "");
  ViewFileStats->setFont(WindowsFont("MS Sans Serif", 9.75));
  lblOFFSET = Label(this, "lblOFFSET", "Offset:");
  PageOffset = Box(this, "PageOffset");
  OffsetScroll = HorizontalScroll(this, "OffsetScroll");
  // valueChanged also fires when code sets a new value, and ApplyPageOffset and ApplyPageNumber
  // use that to show the page. It does not fire when the value stays the same.
  connect(OffsetScroll, &QScrollBar::valueChanged, this, [this](int v) { OffsetScrollChanged(v); });
  lblPAGE = Label(this, "lblPAGE", "Page:");
  PageNumber = Box(this, "PageNumber");
  PageScroll = HorizontalScroll(this, "PageScroll");
  connect(PageScroll, &QScrollBar::valueChanged, this, [this](int v) { PageScrollChanged(v); });
  LblLINE = Label(this, "LblLINE", "Line:");
  LineNumber = Box(this, "LineNumber");
  LineNumber->setReadOnly(true);
  for (QLineEdit* box : {fromPage, toPage, PageOffset, PageNumber}) box->installEventFilter(this);

  Grid1 = new Grid(this);
  Grid1->setObjectName("Grid1");
  Grid1->onClick = [this] { Grid1->hide(); };

  // Load.
  SetFormLoaded(kFormWord, kFormBit, true);
  SettingsStore& settings = Settings();
  const int top = settings.GetNumber(kAppName, kSection, "Top", 2000);
  const int left = settings.GetNumber(kAppName, kSection, "Left", 500);
  const int height = settings.GetNumber(kAppName, kSection, "Height", 3060);
  const int width = settings.GetNumber(kAppName, kSection, "Width", 9945);
  const int state = settings.GetNumber(kAppName, kSection, "State", 2);
  // The larger of the saved and the minimum size is taken. With nothing saved, the defaults 9945
  // by 3060 are both too small, so the normal size becomes 11520 by 3500.
  PlaceTwips(*this, left, top, std::max(width, kMinWidth), std::max(height, kMinHeight));
  // The state codes match those UnloadOnce saves: 1 minimized, 2 maximized, anything else normal.
  // With nothing saved the window opens maximized.
  setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
  Layout();
  PrinterName->setText(ToQString(ReportPrinter().DeviceName()));
  // The size must be selected before the font list is filled. FillFontList ends in
  // FontSizeClicked, which writes the selected entry to the printer, and a freshly filled combo
  // box stands on entry 0, which would set 4 points.
  SelectFontSize();
  FillFontList();
  cboPrintWhat->setCurrentText("ThisPage");
  PrintWhatClicked();
  BuildCharacterTable();
}

// Covers a viewer that is destroyed without a close event; after a normal close the unloaded_ flag
// makes this call do nothing.
frmKDRVView::~frmKDRVView() { UnloadOnce(); }

// The window's size is taken inside its frame, as PlaceTwips sizes it, so a size saved at
// unload opens the same window again.
void frmKDRVView::Layout() {
  const int w = PixelsToTwips(width()), h = PixelsToTwips(height());
  // The box ends 60 twips before the Cancel button and is never narrower than 15. At the minimum
  // width it gets 11520 - 1100 - 60 - 8220 = 2140 twips.
  PlaceTwips(*PrinterName, 8220, kRowTop, std::max(w - 1100 - 60 - 8220, 15), kRowHeight);
  PlaceTwips(*cmdCANCEL, w - 1100, kRowTop, 975, kRowHeight);
  // The bottom edge lies at 480 + h - 1200 = h - 720, which is 80 twips above the boxes of the
  // status row.
  PlaceTwips(*boxTEXT, 120, kBoxTop, w - 425, h - 1200);
  const int labels = h - 600, boxes = h - 640;
  // The statistics end at w - 6580, just short of the offset label at w - 6510. A width that is
  // not positive is skipped, and the label keeps its earlier place.
  if (w - 6700 > 0) PlaceTwips(*ViewFileStats, 120, boxes, w - 6700, kFieldHeight);
  PlaceTwips(*lblOFFSET, w - 6510, labels, 585, 255);
  PlaceTwips(*PageOffset, w - 5910, boxes, 660, kFieldHeight);
  PlaceTwips(*OffsetScroll, w - 5210, boxes, 1140, kFieldHeight);
  PlaceTwips(*lblPAGE, w - 4010, labels, 585, 255);
  PlaceTwips(*PageNumber, w - 3410, boxes, 540, kFieldHeight);
  PlaceTwips(*PageScroll, w - 2850, boxes, 1365, kFieldHeight);
  PlaceTwips(*LblLINE, w - 1425, labels, 450, 255);
  PlaceTwips(*LineNumber, w - 960, boxes, 840, kFieldHeight);
}

void frmKDRVView::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Layout();
}

// Row 0 and column 0 hold the hex digits. The column gives the high digit of a character code and
// the row the low one: row 2, column 5 is 16 * 4 + 1 = 65, the letter A.
void frmKDRVView::BuildCharacterTable() {
  Grid1->SetFixedRows(1);
  Grid1->SetFixedCols(1);
  Grid1->SetRows(17);
  Grid1->SetCols(17);
  for (int c = 0; c < 17; ++c) Grid1->SetColWidth(c, 200);
  Grid1->SetRowHeight(-1, 225);  // all 17 rows within the table's height
  const char* const hex = "0123456789ABCDEF";
  for (int i = 1; i <= 16; ++i) {
    Grid1->SetTextMatrix(0, i, std::string(1, hex[i - 1]));
    Grid1->SetTextMatrix(i, 0, std::string(1, hex[i - 1]));
  }
  for (int r = 1; r <= 16; ++r)
    for (int c = 1; c <= 16; ++c)
      Grid1->SetTextMatrix(r, c, std::string(1, static_cast<char>(16 * (c - 1) + (r - 1))));
  PlaceTwips(*Grid1, 3720, kRowTop + kRowHeight, 3590, 4100);
  Grid1->hide();
}

// Indexes path_ and shows the first page at the current offset_, which the caller must have reset.
// The counts shown during indexing are replaced by the final ones afterwards.
void frmKDRVView::BuildPageIndex() {
  index_ = OpenReportIndex(path_, ShowProgress);
  ShowFileStats();
  // Setting ranges and values would otherwise fire the change handlers and read pages while the
  // bars are half set up. The blockers last to the end of the method, so page 1 is shown by a
  // direct call.
  QSignalBlocker pages(PageScroll), offsets(OffsetScroll);
  // The upper end is at least 1, so an empty index still gives the bar a valid range of 1 to 1.
  PageScroll->setRange(1, std::max<int>(index_.pageCount, 1));
  PageScroll->setSingleStep(1);
  PageScroll->setPageStep(5);
  PageScroll->setValue(1);
  OffsetScroll->setRange(0, index_.widestLine);
  OffsetScroll->setSingleStep(10);
  OffsetScroll->setPageStep(100);
  OffsetScroll->setValue(0);
  if (index_.pageCount > 0) {
    ShowReportPage(1);
  } else {
    // An empty (or unreadable) file: nothing of an earlier file stays in view.
    pageText_.clear();
    ShowBoxText();
    currentPage_ = 0;
    PageNumber->setText("0");
    LineNumber->clear();
  }
}

// Shows page n from column offset_ and brings the boxes in line, but does not move PageScroll. A
// number outside the index is ignored, including the 0 that currentPage_ holds when there is no
// page.
void frmKDRVView::ShowReportPage(int n) {
  if (n < 1 || n > index_.pageCount) return;
  int32_t first = 0;
  try {
    pageText_ = ReportPageText(path_, index_, n, offset_, &first);
  } catch (const RunError& e) {
    // The page text, page number and first line change after a successful read, so a failed one
    // leaves the earlier page in view.
    ShowErrorMessage("XXXXM030", e.number(), __LINE__);
    StatusFlag = kFalse;
    return;
  }
  firstLine_ = first;
  ShowBoxText();
  currentPage_ = n;
  PageNumber->setText(Padded(n));
  PageOffset->setText(Padded(offset_));
  LineNumber->setText(ToQString(LongText(firstLine_)));
}

// pageText_ keeps the bytes as read and the conversion is made afresh each time, so a font change
// can redraw the page without reading the file again.
void frmKDRVView::ShowBoxText() {
  QString text = QString::fromStdString(TextInFont(pageText_, FromQString(cboFONT->currentText())));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  boxTEXT->setPlainText(text);
}

void frmKDRVView::ShowFileStats() { ViewFileStats->setText(ToQString(FileStatsText(index_))); }

void frmKDRVView::PageScrollChanged(int value) {
  if (value >= 1 && value <= index_.pageCount) ShowReportPage(value);
  else PageNumber->setText("0");
}

void frmKDRVView::OffsetScrollChanged(int value) {
  // The page is read again rather than scrolled in the box, because ReportPageText applies the
  // offset while it builds the text.
  offset_ = value;
  ShowReportPage(currentPage_);
}

// A valid number goes through the scroll bar so that bar and page agree: 7 typed while the bar is
// at 3 sets the bar, whose signal shows page 7. If the bar is already at that number no signal
// would come, so the page is shown directly. An invalid number is replaced by the current page.
void frmKDRVView::ApplyPageNumber() {
  const int n = TypedNumber(PageNumber);
  if (n >= 1 && n <= index_.pageCount) {
    if (PageScroll->value() == n) ShowReportPage(n);
    else PageScroll->setValue(n);
  } else {
    PageNumber->setText(Padded(currentPage_));
  }
}

void frmKDRVView::ApplyPageOffset() {
  // A typed offset beyond the scroll bar's range is taken to its nearest end.
  const int offset = std::clamp(TypedNumber(PageOffset), 0, static_cast<int>(index_.widestLine));
  // As in ApplyPageNumber, a bar already at the offset sends no signal. With a widest line of 132,
  // a typed 500 becomes 132 and a negative number 0.
  if (OffsetScroll->value() == offset) {
    offset_ = offset;
    ShowReportPage(currentPage_);
  } else {
    OffsetScroll->setValue(offset);
  }
  // ShowReportPage writes this box too, but returns early when there is no page; this line
  // corrects the typed text in that case as well.
  PageOffset->setText(Padded(offset_));
}

// Switches both keys together: cancelArmed_ governs Escape in keyPressEvent, and the default flag
// governs Enter.
void frmKDRVView::ArmCancel(bool armed) {
  cancelArmed_ = armed;
  cmdCANCEL->setDefault(armed);
}

// Watches the four number boxes. All of them select their text on focus, while the Enter, Escape
// and Cancel rules hold for the page and offset boxes. Leaving the page box applies its number;
// the offset box is applied by Enter.
bool frmKDRVView::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (!box) return QDialog::eventFilter(watched, event);
  const bool pageBox = box == PageNumber || box == PageOffset;
  if (event->type() == QEvent::FocusIn) {
    // The selection waits for the event loop, because the line edit's own handling of the focus or
    // the mouse press comes after this filter and could undo it. Naming box as the context drops
    // the call if the box is destroyed first.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
    if (pageBox) ArmCancel(false);
  } else if (event->type() == QEvent::FocusOut && pageBox) {
    if (box == PageNumber) ApplyPageNumber();
    ArmCancel(true);
  } else if (event->type() == QEvent::KeyPress && pageBox) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (box == PageNumber) ApplyPageNumber();
      else ApplyPageOffset();
      box->selectAll();
      // Returning true ends the key press here, so the line edit and the dialog do not see the
      // Enter.
      return true;
    }
    if (key == Qt::Key_Escape) return true;  // Cancel is not the cancel button while typing
  }
  return QDialog::eventFilter(watched, event);
}

// Escape is kept from QDialog, whose own handling would reject the dialog. It goes through the
// Cancel button instead, and is swallowed while that is not armed.
void frmKDRVView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (cancelArmed_) cmdCANCEL->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmKDRVView::PrintWhatClicked() {
  const bool range = cboPrintWhat->currentText() == "Pages";
  fromPage->setEnabled(range);
  toPage->setEnabled(range);
  // A disabled box cannot take the focus, so this has to follow setEnabled. The event filter then
  // selects the number for overtyping.
  if (range) fromPage->setFocus();
}

void frmKDRVView::RangeChanged(bool toChanged) {
  int from = TypedNumber(fromPage), to = TypedNumber(toPage);
  const int typedFrom = from, typedTo = to;
  // The two numbers are changed in place, with toChanged telling which box was edited. Just the
  // changed ones are written back, and setText does not raise editingFinished, so the handler is
  // not entered again.
  AdjustPageRange(toChanged, from, to, index_.pageCount);
  if (from != typedFrom) fromPage->setText(QString::number(from));
  if (to != typedTo) toPage->setText(QString::number(to));
}

void frmKDRVView::PrintClicked() {
  // Taken from the box before printing, it serves both as the page for the range choice and as the
  // page shown again afterwards.
  const int remembered = TypedNumber(PageNumber);
  const PageRange range = PrintRangeOf(FromQString(cboPrintWhat->currentText()), remembered,
                                       TypedNumber(fromPage), TypedNumber(toPage), index_.pageCount);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  PrintReportPages(path_, index_, range.first, range.last, offset_, reportCode_);
  QApplication::restoreOverrideCursor();
  ShowReportPage(remembered);
}

// Sorts positions rather than names, so each entry can carry the font's number in the printer's
// own list. For Courier, Arial the order is 1, 0, and Courier, number 0, ends up as the second
// entry.
void frmKDRVView::FillFontList() {
  Printer& printer = ReportPrinter();
  const std::vector<std::string> names = printer.FontNames();
  std::vector<int> order(names.size());
  for (size_t i = 0; i < names.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return names[a] < names[b]; });
  cboFONT->clear();
  for (int number : order) cboFONT->addItem(ToQString(names[number]), number);
  const std::string current = AsciiUpper(printer.FontName());
  // The printer's first font is the fallback when no entry matches its current font name, compared
  // without regard to ASCII case. With no fonts at all this is -1 and nothing is selected.
  int entry = cboFONT->findData(0);
  for (int i = 0; i < cboFONT->count(); ++i)
    if (AsciiUpper(FromQString(cboFONT->itemText(i))) == current) {
      entry = i;
      break;
    }
  if (entry < 0) return;
  cboFONT->setCurrentIndex(entry);
  FontClicked();
}

void frmKDRVView::FontClicked() {
  if (cboFONT->currentIndex() < 0) return;
  ReportPrinter().SetFontName(FromQString(cboFONT->currentText()));
  ApplyBoxFont();
  FontSizeClicked();
}

// Takes the size from the printer to the list. An offered size is then written back by
// FontSizeClicked; for any other the entry is cleared and just the box is redrawn.
void frmKDRVView::SelectFontSize() {
  const int entry = FontSizeEntry(ReportPrinter().FontSize());
  // A size the list does not offer stays as the printer has it, with no entry chosen.
  cboFontSize->setCurrentIndex(entry);
  if (entry >= 0) FontSizeClicked();
  else ApplyBoxFont();
}

void frmKDRVView::FontSizeClicked() {
  if (cboFontSize->currentIndex() >= 0) ReportPrinter().SetFontSize(cboFontSize->currentIndex() + 4);
  ApplyBoxFont();
}

void frmKDRVView::StyleClicked() {
  // The counter's two low bits are the style, so successive clicks give bold, italic, bold italic
  // and plain again.
  styleCounter_ = (styleCounter_ + 1) % 4;
  ReportPrinter().SetBold((styleCounter_ & 1) != 0);
  ReportPrinter().SetItalic((styleCounter_ & 2) != 0);
  ApplyBoxFont();
}

// boxTEXT (and the character table while it is up) in the printer's font.
void frmKDRVView::ApplyBoxFont() {
  const Printer& printer = ReportPrinter();
  // The font list is still empty when the constructor first comes here through SelectFontSize,
  // hence the fixed name.
  const std::string name = cboFONT->currentIndex() >= 0 ? FromQString(cboFONT->currentText()) : "MS LineDraw";
  boxTEXT->setFont(WindowsFont(name, printer.FontSize(), printer.Bold(), printer.Italic()));
  // TextInFont depends on the font name, so the text has to be converted again and not merely
  // drawn in another font.
  ShowBoxText();
  if (Grid1 && Grid1->isVisible()) Grid1->setFont(boxTEXT->font());
}

void frmKDRVView::PrinterClicked() {
  ReportPrinter().SetDocumentName(reportCode_);  // the file the dialog offers is named by the report
  User().RunModal(ModalRequest{kPrinterDialog, {}});
  // The dialog's result is not examined: name and fonts are read again even after a cancel.
  // FillFontList comes first and, once it has picked a font, writes the size already chosen in the
  // list to the printer, so that size carries over to the new one.
  PrinterName->setText(ToQString(ReportPrinter().DeviceName()));
  FillFontList();
  SelectFontSize();
}

void frmKDRVView::SymbolsClicked() {
  if (Grid1->isVisible()) {
    Grid1->hide();
    return;
  }
  Grid1->setFont(boxTEXT->font());
  // The table shows each code as the box's font shows it (the line-drawing codes as lines).
  const std::string font = FromQString(cboFONT->currentText());
  // The texts are set on each opening because the font may have changed since the last.
  // Grid1->item counts without the fixed row and column, hence the 1 taken off both.
  for (int r = 1; r <= 16; ++r)
    for (int c = 1; c <= 16; ++c) {
      const std::string code(1, static_cast<char>(16 * (c - 1) + (r - 1)));
      if (QTableWidgetItem* cell = Grid1->item(r - 1, c - 1))
        cell->setText(QString::fromStdString(TextInFont(code, font)));
    }
  Grid1->show();
  Grid1->raise();
}

void frmKDRVView::closeEvent(QCloseEvent* event) {
  UnloadOnce();
  QDialog::closeEvent(event);
}

// Reached from closeEvent and again from the destructor that follows, so the flag lets the work
// happen once.
void frmKDRVView::UnloadOnce() {
  if (unloaded_) return;
  unloaded_ = true;
  CloseAllFiles();
  SetFormLoaded(kFormWord, kFormBit, false);
  SettingsStore& settings = Settings();
  const Qt::WindowStates state = windowState();
  // A maximized window's size is not saved, so the normal size stored earlier survives and just
  // the state is updated.
  if (!(state & Qt::WindowMaximized)) {
    settings.SaveNumber(kAppName, kSection, "Top", TopTwips(*this));
    settings.SaveNumber(kAppName, kSection, "Left", LeftTwips(*this));
    settings.SaveNumber(kAppName, kSection, "Height", PixelsToTwips(height()));
    settings.SaveNumber(kAppName, kSection, "Width", PixelsToTwips(width()));
  }
  settings.SaveNumber(kAppName, kSection, "State",
                      state & Qt::WindowMinimized ? 1 : state & Qt::WindowMaximized ? 2 : 0);
  // Between close and the delayed deletion ReportFIL may already have made a new viewer, so the
  // pointer is cleared only while it still means this one.
  if (loadedViewer == this) loadedViewer = nullptr;
}

void InstallReportViewer() {
  InstallReportViewerHook(&frmKDRVView::ReportFIL);
  // PrinterClicked asks for the dialog by this same name, so the two must stay equal.
  RegisterModal(kPrinterDialog, RunPrinterDialog);
  RegisterWindow("frmKDRVView", &frmKDRVView::ReportFIL);
  RegisterUnloader("frmKDRVView", [] {
    // close() runs UnloadOnce before it returns, so the settings are saved by the time StatusFlag
    // is set. The flag becomes kTrue even when no viewer was loaded.
    if (frmKDRVView* viewer = frmKDRVView::Loaded()) viewer->close();
    StatusFlag = kTrue;
  });
}

}  // namespace zodada
