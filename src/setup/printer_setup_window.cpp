/*
 * Shows the printer and page set-up form and moves data between its controls and a
 * PrinterSetupEditor, which holds the working values. Most user actions become a step passed to
 * Run, after which CopyOut writes the editor's state back to the controls; some focus and key
 * events go to the editor directly from the event filter. While CopyOut writes, copying_ blocks
 * further steps, because setting a control can raise signals of its own. One form at most is
 * loaded: Load creates it, and closeEvent saves its settings and gives it up for deletion.
 */
#include "setup/printer_setup_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

#include "entry/masked_field_widget.h"
#include "platform/qt_controls.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/printer_setups.h"
#include "core/shared_state.h"
#include "core/window_registry.h"
#include "platform/line_drawing.h"
#include "platform/printer.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_grid.h"
#include "platform/qt_screen.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmPRNT";
constexpr int kClientWidth = 7920;
constexpr int kBorderHeight = 450;  // caption and border of the designed heights
constexpr int kBelowMain = 400;
// The page panel and the symbol panel share this top and the same rectangle, so only one may be
// visible at a time.
constexpr int kPanelTop = 2280;
constexpr int kRowHeight = 315;

// The loaded window or null. Load sets it before the first step runs; closeEvent clears it, so a
// window awaiting deletion is no longer found here.
frmKDRVPrinter* loaded = nullptr;

// The 30 twips centre the 255-high label on a 315-high box given the same top: (315 - 255) / 2 =
// 30.
QLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top, int width) {
  auto* label = new QLabel(caption, parent);
  PlaceTwips(*label, left, top + 30, width, 255);
  return label;
}

QComboBox* MakeList(QWidget* parent, const char* name, const QStringList& entries, int left, int top, int width) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItems(entries);
  PlaceTwips(*list, left, top, width, kRowHeight);
  return list;
}

QLineEdit* MakeBox(QWidget* parent, const QString& name, int left, int top, int width, int maxLength) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  if (maxLength > 0) box->setMaxLength(maxLength);
  PlaceTwips(*box, left, top, width, kRowHeight);
  return box;
}

// A box's text back as bytes: box-drawing characters shown for line-drawing codes are those
// codes again, everything else Windows-1252.
std::string BytesOfShownText(const QString& text) {
  std::string bytes;
  for (QChar ch : text) {
    char byte = 0;
    // The first code from 179 to 218 whose drawing character matches wins, since a set byte ends
    // the loop. Without a match byte stays 0 and the character goes through FromQString.
    for (int code = 179; code <= 218 && byte == 0; ++code)
      if (LineDrawingChar(static_cast<unsigned char>(code)) == ch.unicode()) byte = static_cast<char>(code);
    bytes += byte != 0 ? std::string(1, byte) : FromQString(QString(ch));
  }
  return bytes;
}

QString ShownInFont(const std::string& bytes, const std::string& font) {
  return QString::fromStdString(TextInFont(bytes, font));
}

// Sets a combo's entry without its signals (the logic has run the handler already).
void Select(QComboBox* list, int index) {
  // Of the signals connected below, setCurrentIndex can raise only the font size list's
  // editTextChanged, and copying_ stops that one.
  if (list->currentIndex() != index) list->setCurrentIndex(index);
}

void SetText(QLineEdit* box, const QString& text) {
  // Writing equal text again would still move the cursor and drop the selection, so such a box is
  // left alone.
  if (box->text() != text) box->setText(text);
}

}  // namespace

frmKDRVPrinter* frmKDRVPrinter::Loaded() { return loaded; }

frmKDRVPrinter::frmKDRVPrinter()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVPrinter");
  setWindowTitle("KDRVPRNT - Printer/Page Setup Parameters");
  setFont(WindowsFont("MS Sans Serif", 8.25));

  // The top area.
  MakeLabel(this, "Windows Driver:", 120, 120, 1300);
  PrinterName = MakeBox(this, "PrinterName", 1440, 120, 4200, 0);
  PrinterName->setEnabled(false);
  MakeLabel(this, "Printer Setup:", 120, 480, 1300);
  PRTSetup = MakeList(this, "PRTSetup", {}, 1440, 480, 2280);
  chkDefault = new QCheckBox("Default Setup", this);
  chkDefault->setObjectName("chkDefault");
  PlaceTwips(*chkDefault, 3840, 480, 1500, kRowHeight);
  PRTDesc = MakeBox(this, "PRTDesc", 120, 840, 5520, 50);
  PRTDesc->setFont(WindowsFont("MS LineDraw", 8.25));
  MakeLabel(this, "Dest:", 120, 1200, 500);
  cboPRTDest = MakeList(this, "cboPRTDest", {"Screen", "Printer", "File"}, 660, 1200, 1200);
  cmdADD = TwipsButton(this, "cmdADD", "Add", 3840, 1170, 800, 360);
  cmdDEL = TwipsButton(this, "cmdDEL", "Del", 4800, 1170, 800, 360);
  MakeLabel(this, "Font:", 120, 1560, 500);
  cboFONT = MakeList(this, "cboFONT", {}, 660, 1560, 2520);
  cmdSYMBOLS = TwipsButton(this, "cmdSYMBOLS", "@", 3240, 1545, 360, 360);
  cboFontSize = MakeList(this, "cboFontSize",
                         {"  4 pt", "  5 pt", "  6 pt", "  7 pt", "  8 pt", "  9 pt", "10 pt", "11 pt", "12 pt"},
                         3660, 1560, 900);
  cboFontSize->setEditable(true);
  cboFontStyle = MakeList(this, "cboFontStyle", {"Normal", "Bold", "Italics", "Bold Italics"}, 4620, 1560, 1020);
  MakeLabel(this, "Line Symbols:", 120, 1920, 1100);
  cboLineSymbols = MakeList(this, "cboLineSymbols",
                            {"Typewriter Symbols", "Graphic Symbols", "Graphic Symbols #2", "Custom"}, 1260, 1920,
                            1920);
  cmdCHGSYMB = TwipsButton(this, "cmdCHGSYMB", "Show", 3240, 1905, 720, 360);
  cboORIENT = MakeList(this, "cboORIENT", {"Portrait", "Landscape", "Unsupported"}, 4020, 1920, 1620);

  // The right-hand column.
  cmdRETURN = TwipsButton(this, "cmdRETURN", "Return", 6000, 120, 1200, 360);
  cmdRETURN->setDefault(true);
  cmdCANCEL = TwipsButton(this, "cmdCANCEL", "Cancel", 6000, 540, 1200, 360);
  cmdSAVE = TwipsButton(this, "cmdSAVE", "Save", 6000, 960, 1200, 360);
  cmdLOAD = TwipsButton(this, "cmdLOAD", "Load", 6000, 1380, 1200, 360);
  cmdPRINT = TwipsButton(this, "cmdPRINT", "Report", 6000, 1800, 1200, 360);

  // The page panel.
  framePageParm = new QGroupBox("Page Parameters", this);
  framePageParm->setObjectName("framePageParm");
  PlaceTwips(*framePageParm, 60, kPanelTop, 7800, 1860);
  struct Place {
    int left, top;
  };
  const Place values[6] = {{1500, 300}, {5220, 300}, {1500, 660}, {5220, 660}, {1500, 1020}, {5220, 1020}};
  const Place counts[6] = {{3180, 300}, {6840, 300}, {3180, 660}, {6840, 660}, {3180, 1020}, {6840, 1020}};
  MakeLabel(framePageParm, "Form Size:    Width=", 60, 300, 1440);
  MakeLabel(framePageParm, "Chars)        Length=", 3780, 300, 1440);
  MakeLabel(framePageParm, "Margins:       Top=", 60, 660, 1440);
  MakeLabel(framePageParm, "Lines)         Bottom=", 3780, 660, 1440);
  MakeLabel(framePageParm, "Inside=", 900, 1020, 600);
  MakeLabel(framePageParm, "Chars)        Outside=", 3780, 1020, 1440);
  const char* const after[6] = {"Chars)", "Lines)", "Lines)", "Lines)", "Chars)", "Chars)"};
  const int unitLabels[5] = {3, 7, 10, 14, 17};
  // Boxes 0 to 5 take the page values; boxes 6 to 11, read-only and out of the focus order, show
  // the matching counts. The width is PPValue[0] and its characters PPValue[6]. Even numbers stand
  // in the left column, odd ones in the right.
  for (int i = 0; i < 6; ++i) {
    PPValue[i] = MakeBox(framePageParm, ArrayName("PPValue", i), values[i].left, values[i].top, 600, 4);
    PPValue[i]->setAlignment(Qt::AlignRight);
    PPValue[i]->installEventFilter(this);
    PPValue[i + 6] = MakeBox(framePageParm, ArrayName("PPValue", i + 6), counts[i].left, counts[i].top, 480, 0);
    PPValue[i + 6]->setReadOnly(true);
    PPValue[i + 6]->setFocusPolicy(Qt::NoFocus);
    PPValue[i + 6]->setAlignment(Qt::AlignRight);
    MakeLabel(framePageParm, "(", counts[i].left - 120, counts[i].top, 120);
    // In the left column the closing word is the start of the right column's caption, as in
    // "Chars)        Length=", so only the right column needs its own.
    if (i % 2 == 1) MakeLabel(framePageParm, after[i], counts[i].left + 500, counts[i].top, 600);
    if (i == 0) {
      cboUNIT = MakeList(framePageParm, "cboUNIT", {"in", "cm", "mm"}, values[i].left + 640, values[i].top, 600);
    } else {
      PPLbl[i - 1] = MakeLabel(framePageParm, "in", values[i].left + 640, values[i].top, 400);
      PPLbl[i - 1]->setObjectName(ArrayName("PPLbl", unitLabels[i - 1]));
    }
  }
  MakeLabel(framePageParm, "Options:", 60, 1410, 800);
  const char* const options[3] = {"Single Side", "Form Feed", "Page Wait"};
  for (int k = 1; k <= 3; ++k) {
    chkOpt[k] = new QCheckBox(options[k - 1], framePageParm);
    chkOpt[k]->setObjectName(ArrayName("chkOpt", k));
    PlaceTwips(*chkOpt[k], 900 + (k - 1) * 1500, 1410, 1400, kRowHeight);
    connect(chkOpt[k], &QCheckBox::clicked, this,
            [this, k](bool on) { Run([k, on](PrinterSetupEditor& e) { e.chkOptClick(k, on); }); });
  }
  cmdRESHOW = TwipsButton(framePageParm, "cmdRESHOW", "Reshow", 6000, 1380, 1200, 360);

  // The symbol panel.
  frameSYMBOLS = new QGroupBox(this);
  frameSYMBOLS->setObjectName("frameSYMBOLS");
  PlaceTwips(*frameSYMBOLS, 60, kPanelTop, 7800, 1860);
  LSFLbl[0] = MakeLabel(frameSYMBOLS, "", 120, 60, 4000);
  LSFLbl[0]->setObjectName("LSFLbl(0)");
  const QFont lineDraw = WindowsFont("MS LineDraw", 9.75, true);
  for (int b = 1; b <= 12; ++b) {
    if (b == 6) continue;
    const int place = b - 1;  // three rows of four places; place 5 is empty
    // Box 8 has place 7, so column 3 and row 1 counted from 0: left 120 + 3 * 1500 = 4620, top 420
    // + 420 = 840. Box 6 is never created and its pointers stay null, so loops over the boxes must
    // skip it.
    const int left = 120 + (place % 4) * 1500, top = 420 + (place / 4) * 420;
    LSFLbl[b] = MakeLabel(frameSYMBOLS, "", left, top, 360);
    LSFLbl[b]->setObjectName(ArrayName("LSFLbl", b));
    LSFLbl[b]->setFont(lineDraw);
    LSFValue[b] = MakeBox(frameSYMBOLS, ArrayName("LSFValue", b), left + 420, top, 720, 1);
    LSFValue[b]->installEventFilter(this);
    // textEdited comes only from the user's edits, not from SetText. The text goes to the editor
    // without Run, so the box is not rewritten during typing.
    connect(LSFValue[b], &QLineEdit::textEdited, this, [this, b](const QString& text) {
      editor_.LSFValue[static_cast<size_t>(b)] = BytesOfShownText(text);
    });
  }
  // Must be read before ShowSymbolBoxes puts the printer's font on the boxes.
  panelFont_ = LSFValue[1]->font();
  cmdHEX = TwipsButton(frameSYMBOLS, "cmdHEX", "CHAR", 6240, 300, 960, 360);
  cmdPREV = TwipsButton(frameSYMBOLS, "cmdPREV", "<", 6240, 720, 420, 360);
  cmdNEXT = TwipsButton(frameSYMBOLS, "cmdNEXT", ">", 6780, 720, 420, 360);
  frameSYMBOLS->hide();
  frameSYMBOLS->setEnabled(false);

  // The character grid, from the bottom-left corner of the font list.
  Grid1 = new Grid(this);
  Grid1->setObjectName("Grid1");
  Grid1->SetRows(17);
  Grid1->SetCols(17);
  Grid1->SetFixedRows(1);
  Grid1->SetFixedCols(1);
  for (int c = 0; c < 17; ++c) Grid1->SetColWidth(c, 200);
  PlaceTwips(*Grid1, 660, 1560 + kRowHeight, 3590, 4100);
  Grid1->onClick = [this] { Run([](PrinterSetupEditor& e) { e.Grid1Click(); }); };
  Grid1->hide();

  // The user's actions.
  connect(PRTSetup, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { Run([i](PrinterSetupEditor& e) { e.PRTSetupClick(i); }); });
  connect(cboPRTDest, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { Run([i](PrinterSetupEditor& e) { e.cboPRTDestClick(i); }); });
  connect(chkDefault, &QCheckBox::clicked, this,
          [this](bool on) { Run([on](PrinterSetupEditor& e) { e.chkDefaultClick(on); }); });
  connect(cboFONT, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { Run([i](PrinterSetupEditor& e) { e.cboFONTClick(i); }); });
  connect(cboFontSize, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { Run([i](PrinterSetupEditor& e) { e.cboFontSizeClick(i); }); });
  connect(cboFontSize, &QComboBox::editTextChanged, this, [this](const QString& text) {
    // Setting the text from code raises this signal too, hence the guard. Picking a different size
    // from the list raises it as well, in addition to activated.
    if (copying_) return;
    Run([t = FromQString(text)](PrinterSetupEditor& e) { e.cboFontSizeChange(t); });
  });
  connect(cboFontStyle, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { Run([i](PrinterSetupEditor& e) { e.cboFontStyleClick(i); }); });
  connect(cboLineSymbols, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { Run([i](PrinterSetupEditor& e) { e.cboLineSymbolsClick(i); }); });
  connect(cboORIENT, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { Run([i](PrinterSetupEditor& e) { e.cboORIENTClick(i); }); });
  connect(cboUNIT, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { Run([i](PrinterSetupEditor& e) { e.cboUNITClick(i); }); });
  PRTDesc->installEventFilter(this);
  for (int i = 0; i < 6; ++i)
    connect(PPValue[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
      Run([i, t = FromQString(text)](PrinterSetupEditor& e) { e.PPValueTyped(i, t); });
    });
  connect(cmdRESHOW, &QPushButton::clicked, this, [this] {
    // Enter presses this button without taking the focus from the page box, so no focus loss has
    // handed over the typed text; it is copied here before the step runs. A negative pageFocus
    // means that no page box is being edited.
    const int i = editor_.pageFocus;
    if (i >= 0) editor_.PPValue[i] = FromQString(PPValue[i]->text());
    Run([](PrinterSetupEditor& e) { e.cmdRESHOWClick(); });
    if (editor_.pageFocus < 0) cmdRETURN->setFocus();
  });
  connect(cmdADD, &QPushButton::clicked, this, [this] {
    Run([](PrinterSetupEditor& e) { e.cmdADDClick(); });
    PRTDesc->setFocus();
  });
  connect(cmdDEL, &QPushButton::clicked, this, [this] { Run([](PrinterSetupEditor& e) { e.cmdDELClick(); }); });
  connect(cmdLOAD, &QPushButton::clicked, this, [this] { Run([](PrinterSetupEditor& e) { e.cmdLOADClick(); }); });
  connect(cmdSAVE, &QPushButton::clicked, this, [this] { Run([](PrinterSetupEditor& e) { e.cmdSAVEClick(); }); });
  connect(cmdPRINT, &QPushButton::clicked, this, [this] { Run([](PrinterSetupEditor& e) { e.cmdPRINTClick(); }); });
  connect(cmdRETURN, &QPushButton::clicked, this, [this] { Run([](PrinterSetupEditor& e) { e.cmdRETURNClick(); }); });
  connect(cmdCANCEL, &QPushButton::clicked, this, [this] { Run([](PrinterSetupEditor& e) { e.cmdCANCELClick(); }); });
  connect(cmdCHGSYMB, &QPushButton::clicked, this, [this] {
    // Read before the step, which can change it: the focus goes to Return if the panel was open
    // and to the mode button if it was closed.
    const bool wasShown = editor_.symbolPanelShown;
    Run([](PrinterSetupEditor& e) { e.cmdCHGSYMBClick(); });
    if (wasShown) cmdRETURN->setFocus();
    else cmdHEX->setFocus();
  });
  connect(cmdPREV, &QPushButton::clicked, this, [this] { Run([](PrinterSetupEditor& e) { e.cmdPREVClick(); }); });
  connect(cmdNEXT, &QPushButton::clicked, this, [this] { Run([](PrinterSetupEditor& e) { e.cmdNEXTClick(); }); });
  connect(cmdHEX, &QPushButton::clicked, this, [this] { Run([](PrinterSetupEditor& e) { e.cmdHEXClick(); }); });
  connect(cmdSYMBOLS, &QPushButton::clicked, this,
          [this] { Run([](PrinterSetupEditor& e) { e.cmdSYMBOLSClick(); }); });
}

// The order is fixed: change the editor, show the result, close if the editor is finished,
// otherwise serve a focus request. Showing comes before the request so that selectAll works on the
// final text.
template <typename Step>
void frmKDRVPrinter::Run(Step step) {
  if (copying_) return;
  step(editor_);
  CopyOut();
  // close() runs closeEvent at once, which sees closed and does not call Unload. Deletion is
  // deferred there, so returning through this method is still valid.
  if (editor_.closed) return void(close());
  // A page value that was refused is asked again: its box takes the focus back, all selected.
  if (const int i = editor_.pageFocusRequest; i >= 0 && i < 6) {
    // Cleared before setFocus: another box losing the focus can start a nested Run, which would
    // otherwise serve the same request again.
    editor_.pageFocusRequest = -1;
    PPValue[i]->setFocus();
    PPValue[i]->selectAll();
    // Called directly as well, since a box that already had the focus gets no FocusIn event.
    editor_.PPValueGotFocus(i);
  }
}

int frmKDRVPrinter::PageIndex(QObject* watched) const {
  for (int i = 0; i < 6; ++i)
    if (PPValue[i] == watched) return i;
  return -1;
}

// 0 can mean "not a symbol box" because their numbers start at 1; PageIndex needs -1, as 0 is the
// width box.
int frmKDRVPrinter::SymbolIndex(QObject* watched) const {
  for (int b = 1; b <= 12; ++b)
    if (LSFValue[b] != nullptr && LSFValue[b] == watched) return b;
  return 0;
}

// copying_ covers all the writes but not the focus change at the end: the writes must start no
// step, while that focus change must be able to.
void frmKDRVPrinter::CopyOut() {
  copying_ = true;
  const PrinterSetupEditor& e = editor_;
  SetText(PrinterName, ToQString(e.PrinterName));
  // The setup list.
  PRTSetup->clear();
  for (size_t i = 0; i < e.setupList.size(); ++i) PRTSetup->addItem(ToQString(e.setupList[i]), e.setupSlots[i]);
  PRTSetup->setCurrentIndex(e.setupIndex);
  SetText(PRTDesc, ToQString(RTrim(e.PRTDesc)));
  Select(cboPRTDest, e.destIndex);
  chkDefault->setChecked(e.defaultChecked);
  if (cboFONT->count() != static_cast<int>(e.fontList.size())) {
    cboFONT->clear();
    for (size_t i = 0; i < e.fontList.size(); ++i) cboFONT->addItem(ToQString(e.fontList[i]), static_cast<int>(i));
  }
  Select(cboFONT, e.fontIndex);
  if (cboFontSize->currentText() != ToQString(e.fontSizeText)) cboFontSize->setEditText(ToQString(e.fontSizeText));
  Select(cboFontStyle, e.styleIndex);
  Select(cboLineSymbols, e.symbolEntry);
  Select(cboORIENT, e.orientIndex);
  Select(cboUNIT, e.unitIndex);
  const char* const unit = e.unitIndex == kUnitCentimetres ? "cm" : e.unitIndex == kUnitMillimetres ? "mm" : "in";
  for (QLabel* label : PPLbl) label->setText(unit);
  // The page box being edited is skipped so that unfinished typing is not replaced. Both
  // conditions must hold: a focused box that the editor no longer counts as edited is written.
  for (int i = 0; i < 12; ++i)
    if (!(i < 6 && PPValue[i]->hasFocus() && e.pageFocus == i)) SetText(PPValue[i], ToQString(e.PPValue[i]));
  for (int k = 1; k <= 3; ++k) chkOpt[k]->setChecked(e.chkOpt[k]);
  cmdPRINT->setEnabled(e.reportEnabled);
  cmdRESHOW->setDefault(e.reshowIsDefault);
  cmdRETURN->setDefault(!e.reshowIsDefault);
  // The panels.
  framePageParm->setVisible(!e.symbolPanelShown);
  framePageParm->setEnabled(!e.symbolPanelShown);
  frameSYMBOLS->setVisible(e.symbolPanelShown);
  frameSYMBOLS->setEnabled(e.symbolPanelShown);
  cmdCHGSYMB->setText(e.symbolPanelShown ? "Hide" : "Show");
  if (e.symbolPanelShown) ShowSymbolBoxes();
  // The character grid and the height.
  if (e.gridShown && !Grid1->isVisible()) FillGrid();
  Grid1->setVisible(e.gridShown);
  if (e.gridShown) Grid1->raise();
  // heightTwips includes caption and border but setFixedSize does not, so a height of 4650 gives a
  // client area of 4200.
  setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(e.heightTwips - kBorderHeight));
  copying_ = false;
  // copying_ must be false by now, since the symbol box losing the focus reports through Run. The
  // request is cleared first so that the nested CopyOut finds none; box keeps the number because e
  // refers to the editor being changed.
  if (e.focusRequest != 0 && LSFValue[e.focusRequest] != nullptr) {
    const int box = e.focusRequest;
    editor_.focusRequest = 0;
    LSFValue[box]->setFocus();
  }
}

// The entry mode decides each box's length, font and text. Code 218 needs three places in ASCII
// (218), two in HEX (DA) and one in CHAR, where the printer's current font is used.
void frmKDRVPrinter::ShowSymbolBoxes() {
  const PrinterSetupEditor& e = editor_;
  LSFLbl[0]->setText(ToQString(e.PanelTitle()));
  const std::vector<int> shown = e.ShownBoxes();
  Printer& printer = ReportPrinter();
  const std::string font = printer.FontName();
  for (int b = 1; b <= 12; ++b) {
    if (b == 6) continue;
    const bool visible = std::find(shown.begin(), shown.end(), b) != shown.end();
    LSFLbl[b]->setVisible(visible);
    LSFValue[b]->setVisible(visible);
    if (!visible) continue;
    LSFLbl[b]->setText(ShownInFont(std::string(1, static_cast<char>(e.LabelCode(b))), "MS LineDraw"));
    QLineEdit* box = LSFValue[b];
    const std::string& text = e.LSFValue[static_cast<size_t>(b)];
    if (e.entryMode == kModeChar) {
      // The limit is set before the text, since QLineEdit cuts text to the limit in force.
      box->setMaxLength(1);
      box->setFont(WindowsFont(font, 9.75));
      SetText(box, ShownInFont(text, font));
    } else {
      box->setMaxLength(e.entryMode == kModeAscii ? 3 : 2);
      box->setFont(panelFont_);
      SetText(box, ToQString(text));
    }
  }
  cmdHEX->setText(e.entryMode == kModeAscii ? "ASCII" : e.entryMode == kModeHex ? "HEX" : "CHAR");
}

void frmKDRVPrinter::FillGrid() {
  const std::string font = ReportPrinter().FontName();
  Grid1->setFont(WindowsFont(font, 9.75));
  static const char digits[] = "0123456789ABCDEF";
  for (int i = 1; i <= 16; ++i) {
    Grid1->SetTextMatrix(0, i, std::string(1, digits[i - 1]));
    Grid1->SetTextMatrix(i, 0, std::string(1, digits[i - 1]));
  }
  for (int r = 1; r <= 16; ++r)
    for (int c = 1; c <= 16; ++c) {
      // The column gives the high hex digit and the row the low one: row 2, column 5 is 16 * 4 + 1
      // = 65, hex 41. Code 0 leaves its cell empty.
      const int code = 16 * (c - 1) + (r - 1);
      Grid1->SetTextMatrix(r, c, code == 0 ? std::string() : std::string(1, static_cast<char>(code)));
    }
}

// Sees events of the description, page and symbol boxes before the boxes do. Returning true
// consumes the event; false lets the box handle it as usual.
bool frmKDRVPrinter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == PRTDesc) {
    if (type == QEvent::FocusIn) {
      const QString text = PRTDesc->text();
      int end = text.size();
      while (end > 0 && text[end - 1] == ' ') --end;
      PRTDesc->setSelection(0, end);
    } else if (type == QEvent::FocusOut) {
      Run([t = FromQString(PRTDesc->text())](PrinterSetupEditor& e) { e.PRTDescLostFocus(t); });
    }
    return false;
  }
  if (const int i = PageIndex(watched); i >= 0) {
    if (type == QEvent::FocusIn) editor_.PPValueGotFocus(i);
    if (SelectNumberField(*PPValue[i], *event, [box = PPValue[i]] { box->selectAll(); })) return true;
    // Only the box that the editor counts as being edited reports its value, so one already
    // settled another way is not handled twice.
    if (type == QEvent::FocusOut && editor_.pageFocus == i) {
      Run([i, t = FromQString(PPValue[i]->text())](PrinterSetupEditor& e) { e.PPValueLostFocus(i, t); });
    }
    return false;
  }
  if (const int b = SymbolIndex(watched); b > 0) {
    if (type == QEvent::FocusIn) editor_.LSFValueGotFocus(b);
    if (SelectNumberField(*LSFValue[b], *event, [box = LSFValue[b]] { box->selectAll(); })) return true;
    if (type == QEvent::FocusOut) {
      if (editor_.symbolFocus == b) Run([b](PrinterSetupEditor& e) { e.LSFValueLostFocus(b); });
    } else if (type == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        const int code = key->key() == Qt::Key_Escape ? kKeyEsc : kKeyEnter;
        // Compared before the step, which may change either value. An unchanged box passes the
        // focus to Return; a changed one keeps it, with its text selected.
        const bool leaves = editor_.LSFValue[static_cast<size_t>(b)] == editor_.symbolFocusText;
        Run([code](PrinterSetupEditor& e) { e.SymbolPanelKey(code); });
        if (leaves) cmdRETURN->setFocus();
        else LSFValue[b]->selectAll();
        return true;
      }
      const QString text = key->text();
      if (text.isEmpty()) return false;
      std::string bytes = BytesOfShownText(text);
      char typed = bytes.empty() ? '\0' : bytes[0];
      // Outside HEX the editor only judges the key. An accepted one is left to the box, whose
      // textEdited then updates the editor.
      if (editor_.entryMode != kModeHex) {
        if (!editor_.LSFValueKeyPress(b, typed)) return true;  // swallowed
        return false;
      }
      // In HEX the editor changes the text itself, so the key is consumed and CopyOut shows the
      // result. focusRequest is read before CopyOut clears it; if the focus stays, the cursor is
      // put back where the editor wants it, as setting text moves it to the end.
      editor_.LSFValueKeyPress(b, typed);
      const int next = editor_.focusRequest;
      CopyOut();
      if (next == 0) LSFValue[b]->setCursorPosition(editor_.symbolCursor);
      return true;
    }
    return false;
  }
  return QWidget::eventFilter(watched, event);
}

// Gets the keys the focused control did not take. Esc goes to an open symbol panel first;
// otherwise it presses Cancel, and only while cancelRole is set.
void frmKDRVPrinter::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (editor_.symbolPanelShown) {
      Run([](PrinterSetupEditor& e) { e.SymbolPanelKey(kKeyEsc); });
      cmdRETURN->setFocus();
    } else if (editor_.cancelRole) {
      cmdCANCEL->click();
    }
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    (editor_.reshowIsDefault ? cmdRESHOW : cmdRETURN)->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmKDRVPrinter::closeEvent(QCloseEvent* event) {
  event->accept();
  // A second close before the deferred deletion stops here, so saving and refreshing happen once.
  if (unloaded_) return;
  unloaded_ = true;
  // Needed when the window is closed from its title bar or by the unloader; an editor that closed
  // itself skips it.
  if (!editor_.closed) editor_.Unload();
  SaveWindowPlace(*this, kSection);
  Settings().SaveNumber(kAppName, kSection, "UnitMeas", editor_.unitIndex);
  // Cleared before the other forms are refreshed, so that Loaded() no longer hands out this window
  // and a new Load builds a fresh one.
  if (loaded == this) loaded = nullptr;
  if (QWidget* main = TopLevelWindow("mnuKDRVMain")) main->activateWindow();
  User().RefreshOpenForms();
  // Deletion waits for the event loop because Run, which may have called close(), is still using
  // this object.
  deleteLater();
}

frmKDRVPrinter* frmKDRVPrinter::Load(bool modal) {
  if (loaded != nullptr) {
    ShowInFront(*loaded);
    return loaded;
  }
  auto* form = new frmKDRVPrinter();
  loaded = form;
  PlaceBelowMainWindow(*form, kSection, kBelowMain);
  // Without a saved unit the index is 0, inches.
  const int unit = Settings().GetNumber(kAppName, kSection, "UnitMeas", 0);
  form->Run([unit](PrinterSetupEditor& e) { e.Load(unit); });
  if (modal) {
    // The modality must be set before the window is shown to take effect. The report button is
    // switched off after the load step, so a further CopyOut is needed to show it.
    form->setWindowModality(Qt::ApplicationModal);
    form->editor_.reportEnabled = false;
    form->CopyOut();
  }
  ShowInFront(*form);
  if (modal) {
    // The loop ends when the window is destroyed, after closeEvent's deleteLater. guard is null by
    // then, so the condition never reads a deleted window, and testing first avoids waiting for
    // one already closed.
    QPointer<frmKDRVPrinter> guard(form);
    QEventLoop loop;
    connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    while (guard && !guard->unloaded_) loop.exec();
  }
  // After a modal call this is null unless another window was loaded meanwhile, because closeEvent
  // cleared it.
  return loaded;
}

void RegisterPrinterSetupWindow() {
  RegisterWindow("frmKDRVPrinter", [] { frmKDRVPrinter::Load(false); });
  RegisterWindow("frmKDRVPrinter.ShowModal", [] { frmKDRVPrinter::Load(true); });
  RegisterUnloader("frmKDRVPrinter", [] {
    StatusFlag = kTrue;
    if (frmKDRVPrinter* form = frmKDRVPrinter::Loaded()) form->close();
  });
}

}  // namespace zodada
