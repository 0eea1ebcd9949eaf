/*
 * Edits the notes of one owner in a text box, leaving the loading, saving and unsaved-changes
 * check to NoteEditing. ViewCOMMENTS closes an open notes form, disables the opener windows, loads
 * the chain and shows the text; closeEvent reverses this and enables the openers again. CopyIn and
 * CopyOut carry the text between the box and editing_, converting the line breaks on the way.
 * copying_ is set while the code loads, saves or replaces the text, so that the box's change
 * signals do not start a recount.
 */
#include "entry/note_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/fixed_text.h"
#include "core/shared_state.h"
#include "entry/named_window.h"
#include "entry/person_editing.h"
#include "core/window_registry.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_screen.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmNOTE";
constexpr int kFormWord = 2;
constexpr int kFormBit = 0x80;
constexpr int kDefaultWidth = 7900;
constexpr int kDefaultHeight = 2655;
constexpr int kBorderWidth = 120;    // the two borders of the sizable frame
constexpr int kBorderHeight = 450;   // caption and borders

// A plain pointer that does not clear itself: closeEvent and the failed load in ViewCOMMENTS both
// reset it before the form is deleted.
frmKDRVNote* loaded = nullptr;

// The text box holds line feeds; the notes hold carriage return and line feed.
std::string FromBox(const QString& text) {
  std::string s = FromQString(text), out;
  for (char c : s) {
    // Carriage returns in the input are dropped and one is added per line feed, so none is
    // doubled. "a\nb" becomes "a\r\nb", 4 characters instead of 3.
    if (c == '\n') out += "\r\n";
    else if (c != '\r') out += c;
  }
  return out;
}
QString ToBox(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return ToQString(out);
}

}  // namespace

frmKDRVNote* frmKDRVNote::Loaded() { return loaded; }

frmKDRVNote::frmKDRVNote()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVNote");
  setWindowTitle("KDRVNOTE - Comments");
  setFont(WindowsFont("MS Sans Serif", 8.25));
  NoteMNUFrame = new QFrame(this);
  NoteMNUFrame->setObjectName("NoteMNUFrame");
  cmdSAVE = new QPushButton("Save", NoteMNUFrame);
  cmdSAVE->setObjectName("cmdSAVE");
  cmdSAVE->setAutoDefault(false);
  PlaceTwips(*cmdSAVE, 60, 90, 975, 345);
  txtLNUM = new QLineEdit(NoteMNUFrame);
  txtLNUM->setObjectName("txtLNUM");
  txtLNUM->setEnabled(false);
  txtLNUM->setAlignment(Qt::AlignRight);
  txtLCNT = new QLineEdit(NoteMNUFrame);
  txtLCNT->setObjectName("txtLCNT");
  txtLCNT->setEnabled(false);
  txtLCNT->setAlignment(Qt::AlignRight);
  cmdRETURN = new QPushButton("Return", NoteMNUFrame);
  cmdRETURN->setObjectName("cmdRETURN");
  cmdRETURN->setAutoDefault(false);
  txtNOTES = new QPlainTextEdit(this);
  txtNOTES->setObjectName("txtNOTES");
  txtNOTES->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtNOTES->installEventFilter(this);
  // Key events arrive at the editor but mouse events at its viewport, so the filter is installed
  // on both.
  txtNOTES->viewport()->installEventFilter(this);
  setMinimumSize(TwipsToPixels(3500 - kBorderWidth), TwipsToPixels(1375 - kBorderHeight));

  connect(cmdSAVE, &QPushButton::clicked, this, [this] {
    // Ignores a click on Save while a load or an earlier save is still running.
    if (copying_) return;
    CopyIn();
    copying_ = true;
    editing_.SaveNOTES();
    copying_ = false;
    // After a failed save editing_.text is still what was typed, so the box keeps it; after a good
    // one the box gets the text as reloaded from the records.
    CopyOut();
  });
  connect(cmdRETURN, &QPushButton::clicked, this, [this] { close(); });
  connect(txtNOTES, &QPlainTextEdit::textChanged, this, [this] {
    if (!copying_) ShowCounts();
  });
  connect(txtNOTES, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    if (!copying_) ShowCounts();
  });
  SetFormLoaded(kFormWord, kFormBit, true);
  PlaceForm();
}

void frmKDRVNote::PlaceForm() {
  int top = 1440, left = 1440, height = kDefaultHeight, width = kDefaultWidth;
  if (Settings().GetNumber(kAppName, kSection, "Top", 0) == 0) {
    if (QWidget* person = NamedWindow("frmKDRVUPDT")) {
      const int personTop = TopTwips(*person), personLeft = LeftTwips(*person), personWidth = WidthTwips(*person);
      top = personTop + 4485;
      // 4485 puts the notes lower down over the person form. If their default height of 2655 would
      // then pass the bottom of the screen, they go 450 below its top instead.
      if (top + kDefaultHeight > ScreenHeightTwips()) top = personTop + 450;
      // Centres the notes on the person form: left 1000 and width 6000 give 1000 - 950 = 50. With
      // left 500 the result is -450, so the notes take the person form's own left and width.
      left = personLeft - (kDefaultWidth - personWidth) / 2;
      if (left < 0) {
        left = personLeft;
        width = personWidth;
      }
    }
  }
  top = Settings().GetNumber(kAppName, kSection, "Top", top);
  left = Settings().GetNumber(kAppName, kSection, "Left", left);
  height = Settings().GetNumber(kAppName, kSection, "Height", height);
  width = Settings().GetNumber(kAppName, kSection, "Width", width);
  MoveTwips(*this, left, top);
  // The settings hold the outer size, while resize() takes the size without the frame. closeEvent
  // adds the same two constants back; if the two sides differed, the form would change size at
  // each reopening.
  resize(TwipsToPixels(width - kBorderWidth), TwipsToPixels(height - kBorderHeight));
}

void frmKDRVNote::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layout follows the form's outer size in twips, at least 3500 wide and 1375 high.
  int width = PixelsToTwips(this->width()) + kBorderWidth;
  int height = PixelsToTwips(this->height()) + kBorderHeight;
  if (width < 3500) width = 3500;
  if (height < 1300) height = 1375;
  // At the default outer size of 7900 by 2655, the frame is 7600 wide, Return starts at 6640, the
  // count box at 5990 and the position box at 5390. The text box is 7500 by 1605.
  PlaceTwips(*NoteMNUFrame, 60, 0, width - 300, 495);
  PlaceTwips(*cmdRETURN, width - 1200 - 60, 90, 945, 345);
  PlaceTwips(*txtLCNT, width - 1850 - 60, 90, 555, 345);
  PlaceTwips(*txtLNUM, width - 2450 - 60, 90, 555, 345);
  PlaceTwips(*txtNOTES, 60, 540, width - 400, height - 1300 + 250);
}

void frmKDRVNote::CopyIn() { editing_.text = FromBox(txtNOTES->toPlainText()); }

void frmKDRVNote::CopyOut() {
  copying_ = true;
  const QString text = ToBox(editing_.text);
  // setPlainText moves the caret to the start and drops the undo history, so an unchanged text is
  // left alone.
  if (txtNOTES->toPlainText() != text) txtNOTES->setPlainText(text);
  copying_ = false;
  ShowCounts();
}

void frmKDRVNote::ShowCounts() {
  // ShowLineCOUNT takes the total from editing_.text, so the box is copied in first.
  CopyIn();
  // The caret as a position in the notes' text, where a line break counts 2.
  const int caret = txtNOTES->textCursor().position();
  const int breaks = static_cast<int>(txtNOTES->toPlainText().left(caret).count('\n'));
  // The added breaks can change the result: caret 38 with one break before it counts as 39 and
  // gives piece (39 + 37) / 38 = 2, where 38 would give 1.
  editing_.ShowLineCOUNT(caret + breaks);
  txtLNUM->setText(ToQString(editing_.lineNumber));
  txtLCNT->setText(ToQString(editing_.lineCount));
}

bool frmKDRVNote::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == txtNOTES && event->type() == QEvent::KeyRelease) ||
      (watched == txtNOTES->viewport() && event->type() == QEvent::MouseButtonPress))
    ShowCounts();
  // The base class does not consume the event, so the editor still handles the key or click. On a
  // mouse press the caret has not moved yet; cursorPositionChanged brings the counts up to date
  // afterwards.
  return QWidget::eventFilter(watched, event);
}

void frmKDRVNote::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Goes through the Return button and so through close(), which asks about unsaved text in the
    // same way.
    cmdRETURN->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmKDRVNote::EnableOpeners() {
  // The person form first: the family record or event form that opened the notes gets the
  // focus and, being activated, disables the person form again while it stays open.
  const int16_t kind = editing_.ownerKind;
  EnableNamedWindow("frmKDRVUPDT", true, kind != 3 && kind != 6);
  if (kind == 3) EnableNamedWindow("frmKDRVSpse", true, true);
  if (kind == 6) EnableNamedWindow("frmKDRVEvnt", true, true);
}

void frmKDRVNote::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    // QueryUnload compares editing_.text with the loaded text, so the box's latest content must be
    // there first.
    CopyIn();
    if (!editing_.QueryUnload()) {
      // An ignored event makes close() return false; ViewCOMMENTS then gives up opening other
      // notes, and the present ones stay.
      event->ignore();
      return;
    }
  }
  event->accept();
  StatusFlag = kTrue;
  // A further close of a form waiting for its deletion is accepted without a question, and the
  // place is not saved nor the openers enabled a second time.
  if (unloaded_) return;
  unloaded_ = true;
  SetFormLoaded(kFormWord, kFormBit, false);
  SaveWindowPlace(*this, kSection);
  Settings().SaveNumber(kAppName, kSection, "Height", PixelsToTwips(height()) + kBorderHeight);
  Settings().SaveNumber(kAppName, kSection, "Width", PixelsToTwips(width()) + kBorderWidth);
  if (loaded == this) loaded = nullptr;
  EnableOpeners();
  deleteLater();
}

void frmKDRVNote::ViewCOMMENTS(int16_t X, int16_t Y, int16_t z) {
  // One owner's notes at a time: the notes already open are closed first, which asks about
  // unsaved changes.
  if (loaded != nullptr && !loaded->close()) return;
  auto* form = new frmKDRVNote();
  loaded = form;
  EnableNamedWindow("frmKDRVUPDT", false);
  if (Y == 3) EnableNamedWindow("frmKDRVSpse", false);
  if (Y == 6) EnableNamedWindow("frmKDRVEvnt", false);
  form->copying_ = true;
  const bool shown = form->editing_.ViewCOMMENTS(X, Y, z);
  form->copying_ = false;
  if (!shown) {
    // Notes that cannot be loaded: the form goes, and what it disabled is enabled again.
    form->unloaded_ = true;
    SetFormLoaded(kFormWord, kFormBit, false);
    loaded = nullptr;
    // Must precede the delete, since it reads editing_.ownerKind. NoteEditing sets that before it
    // tries to load, so the right windows are enabled even after a failure.
    form->EnableOpeners();
    delete form;
    StatusFlag = kFalse;
    return;
  }
  form->CopyOut();
  ShowInFront(*form);
}

void RegisterNoteForm() {
  RegisterWindow("frmKDRVNote.ViewCOMMENTS",
                 [] { frmKDRVNote::ViewCOMMENTS(SubFormCall.first, SubFormCall.ownerKind, SubFormCall.owner); });
  RegisterUnloader("frmKDRVNote", [] {
    StatusFlag = kTrue;
    if (frmKDRVNote* form = frmKDRVNote::Loaded()) {
      form->close();
      // Loaded() is null only if the close went through. When the user keeps unsaved text the form
      // is still registered and the flag reports kFalse.
      StatusFlag = frmKDRVNote::Loaded() == nullptr ? kTrue : kFalse;
    }
  });
}

}  // namespace zodada
