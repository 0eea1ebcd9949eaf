/*
 * Builds the controls of the configuration window and connects them to a ConfigParameters object
 * that makes the decisions. A user's edit or click goes through Run, which lets the logic take one
 * step, copies the resulting texts back into the controls and closes the form if asked. A flag
 * stops the events raised by that copying from starting another step. Load keeps one form open at
 * a time; asking for it again brings it to the front.
 */
#include "setup/config_parameters_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/qt_controls.h"
#include "common/user_seam.h"
#include "core/shared_state.h"
#include "core/window_registry.h"
#include "entry/masked_field_widget.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_screen.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmCUST";
constexpr int kBelowMain = 1075;
constexpr int kBorderHeight = 450;

// The open form, or null. Load sets it and closeEvent clears it, so the pointer is not kept past
// the form's deletion.
frmKDRVCUST* loaded = nullptr;

void MakeLabel(QWidget* parent, const QString& caption, int left, int top, int width) {
  // Qt deletes the label together with its parent, so no pointer is kept.
  auto* label = new QLabel(caption, parent);
  PlaceTwips(*label, left, top + 30, width, 255);
}

}  // namespace

frmKDRVCUST* frmKDRVCUST::Loaded() { return loaded; }

frmKDRVCUST::frmKDRVCUST()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVCUST");
  setWindowTitle("KDRVPARM - KDR Customization");
  setFont(WindowsFont("MS Sans Serif", 8.25));
  frameCONFIG = new QGroupBox("Configuration Parameters", this);
  frameCONFIG->setObjectName("frameCONFIG");
  PlaceTwips(*frameCONFIG, 200, 120, 7300, 4500);

  const QFont courier = WindowsFont("Courier New", 9.75);
  const char* const labels[7] = {"", "CONFIG File:", "FileDEF File:", "Print DEF File:", "Table DEF File:",
                                 "Message DEF File:", "Report DEF File:"};
  const char* const after[7] = {"", ".CFG", ".FDF", ".PDF", "TABLE.TDF", "MSGS.MDF", "RPTS.RDF"};
  for (int i = 1; i <= 6; ++i) {
    const int top = 300 + (i - 1) * 360;
    MakeLabel(frameCONFIG, labels[i], 120, top, 1500);
    Data[i] = new QLineEdit(frameCONFIG);
    Data[i]->setObjectName(ArrayName("Data", i));
    // The lengths match the field widths in ConfigParameters, 8 for the names and 3 for the
    // prefixes, so typed text is not cut when it is stored there.
    Data[i]->setMaxLength(i <= 3 ? 8 : 3);
    if (i <= 3) Data[i]->setFont(courier);
    Data[i]->setAlignment(Qt::AlignRight);
    if (i > 3) Data[i]->installEventFilter(this);  // the numbers
    PlaceTwips(*Data[i], 1680, top, i <= 3 ? 1200 : 600, 315);
    MakeLabel(frameCONFIG, after[i], i <= 3 ? 2940 : 2340, top, 1200);
    // textEdited reports typing but not setText, so refilling the box from CopyOut does not come
    // back here.
    connect(Data[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
      Run([i, t = FromQString(text)](ConfigParameters& p) { p.DataChange(i, t); });
    });
  }
  MakeLabel(frameCONFIG, "Date Format", 4200, 300, 1500);
  lbDateFMT = new QListWidget(frameCONFIG);
  lbDateFMT->setObjectName("lbDateFMT");
  lbDateFMT->addItems({"MM-DD-YYYY", "DD.MM.YYYY", "YYYY.MM.DD", "INVALID"});
  PlaceTwips(*lbDateFMT, 4200, 600, 1500, 1000);
  connect(lbDateFMT, &QListWidget::currentRowChanged, this, [this](int row) {
    // Unlike textEdited, this signal also fires when the program sets the row. A row of -1 means
    // that no entry is current.
    if (copying_ || row < 0) return;
    Run([row](ConfigParameters& p) { p.lbDateFMTClick(row); });
  });
  MakeLabel(frameCONFIG, "Your Name and Address", 120, 2500, 3000);
  for (int j = 1; j <= 5; ++j) {
    const int top = 2800 + (j - 1) * 330;
    MakeLabel(frameCONFIG, QString("[.AL%1]").arg(j), 120, top, 700);
    Data1[j] = new QLineEdit(frameCONFIG);
    Data1[j]->setObjectName(ArrayName("Data1", j));
    Data1[j]->setFont(courier);
    PlaceTwips(*Data1[j], 840, top, 4800, 315);
    connect(Data1[j], &QLineEdit::textEdited, this, [this, j](const QString& text) {
      Run([j, t = FromQString(text)](ConfigParameters& p) { p.Data1Change(j, t); });
    });
  }
  cmdLOAD = TwipsButton(frameCONFIG, "cmdLOAD", "LOAD", 6000, 2800, 1100);
  cmdSAVE = TwipsButton(frameCONFIG, "cmdSAVE", "SAVE", 6000, 3250, 1100);
  cmdRETURN = TwipsButton(frameCONFIG, "cmdRETURN", "RETURN", 6000, 3700, 1100);
  connect(cmdLOAD, &QPushButton::clicked, this, [this] { Run([](ConfigParameters& p) { p.cmdLOADClick(); }); });
  connect(cmdSAVE, &QPushButton::clicked, this, [this] { Run([](ConfigParameters& p) { p.cmdSAVEClick(); }); });
  connect(cmdRETURN, &QPushButton::clicked, this, [this] { Run([](ConfigParameters& p) { p.cmdRETURNClick(); }); });
  setFixedSize(TwipsToPixels(7785), TwipsToPixels(5310 - kBorderHeight));
}

template <typename Step>
void frmKDRVCUST::Run(Step step) {
  if (copying_) return;
  step(params_);
  CopyOut();
  // close leads to closeEvent, which defers the deletion, so the form still exists when this
  // returns.
  if (params_.closed) close();
}

void frmKDRVCUST::CopyOut() {
  copying_ = true;
  // Text that already matches is left alone, because setText would move the cursor to the end
  // while the user types in the middle.
  for (int i = 1; i <= 6; ++i)
    if (Data[i]->text() != ToQString(params_.Data[i])) Data[i]->setText(ToQString(params_.Data[i]));
  for (int j = 1; j <= 5; ++j)
    if (Data1[j]->text() != ToQString(params_.Data1[j])) Data1[j]->setText(ToQString(params_.Data1[j]));
  lbDateFMT->setCurrentRow(params_.lbDateFMT);
  cmdRETURN->setText(ToQString(params_.returnCaption));
  copying_ = false;
}

// Just boxes 4 to 6 have this filter installed; the null element 0 of Data matches no watched
// object.
bool frmKDRVCUST::eventFilter(QObject* watched, QEvent* event) {
  // The number boxes are selected when they are entered or clicked, so that typing replaces them.
  for (QLineEdit* box : Data)
    if (box == watched && SelectNumberField(*box, *event, [box] { box->selectAll(); })) return true;
  return QWidget::eventFilter(watched, event);
}

void frmKDRVCUST::closeEvent(QCloseEvent* event) {
  event->accept();
  // A second close before the deferred deletion must not save the place or schedule the deletion
  // again.
  if (unloaded_) return;
  unloaded_ = true;
  SaveWindowPlace(*this, kSection);
  if (loaded == this) loaded = nullptr;
  if (QWidget* main = TopLevelWindow("mnuKDRVMain")) main->activateWindow();
  deleteLater();
}

frmKDRVCUST* frmKDRVCUST::Load() {
  if (loaded != nullptr) {
    ShowInFront(*loaded);
    return loaded;
  }
  auto* form = new frmKDRVCUST();
  loaded = form;
  PlaceBelowMainWindow(*form, kSection, kBelowMain);
  // The first step goes through Run too, so the controls are filled before the form appears.
  form->Run([](ConfigParameters& p) { p.Load(); });
  ShowInFront(*form);
  return form;
}

void RegisterConfigParametersWindow() {
  RegisterWindow("frmKDRVCUST", [] { frmKDRVCUST::Load(); });
}

}  // namespace zodada
