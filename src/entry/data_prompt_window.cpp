/*
 * Builds one dialog that holds a frame for each prompt, shows the frame a caller asks for and
 * collects the answer. A registered handler gets hold of the window, RunPrompt or ShowHeader has
 * Prepare fill and size it, and keys, clicks and the close box turn into gestures. Gesture lets
 * EndPrompt decide whether a gesture ends the prompt, keeps the resulting key and status, and
 * hides the window, which makes exec return. Picking a person from the name list ends the prompt
 * without EndPrompt. The pointer `loaded` ties the static functions to the current window, and
 * UnloadOnce keeps the unload step from running twice.
 */
#include "entry/data_prompt_window.h"

#include <QCloseEvent>

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>

#include "core/masked_keys.h"
#include "core/person_texts.h"
#include "core/shared_state.h"
#include "entry/masked_field_widget.h"
#include "entry/name_list.h"
#include "core/window_registry.h"
#include "platform/ansi.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_screen.h"
#include "platform/qt_user_seam.h"
#include "platform/twips.h"

namespace zodada {

namespace {

// The hexadecimal form stores blue, green, red, so FF FF C0 reads as red 192, green 255, blue 255.
const QColor kLightCyan(192, 255, 255);  // &H00FFFFC0&
// The caption bar and borders of the window, taken off the sizes the prompts give for it.
constexpr int kCaptionTwips = 375;

// A QPointer turns null by itself when the dialog is destroyed, so Loaded and Unload don't meet a
// dangling pointer. The constructor overwrites it, so a second window takes over this place.
QPointer<frmKDRVMsgD> loaded;

void PlaceChild(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// A frame that reports a mouse press and a double click instead of passing them on.
class PromptFrame : public QGroupBox {
 public:
  // An empty caption gives a flat frame without a border. The explicit hide is needed because Qt
  // shows children together with their parent unless they were hidden; the frames lie at the same
  // place and would cover one another.
  PromptFrame(QWidget* parent, const std::string& name, const std::string& caption) : QGroupBox(parent) {
    setObjectName(QString::fromStdString(name));
    if (!caption.empty()) setTitle(ToQString(caption));
    setFlat(caption.empty());
    setStyleSheet(caption.empty() ? "QGroupBox { border: 0; }" : "");
    setAutoFillBackground(true);
    hide();
  }
  std::function<void()> pressed, doubleClicked;

 protected:
  // Accepting the event ends it here. Passed on, a double click on a frame would reach the dialog
  // and count as BackgroundDoubleClick.
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    if (pressed) pressed();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    e->accept();
    if (doubleClicked) doubleClicked();
  }
};

// A label that acts as a button: the click counts on release, and only if the pointer is still
// inside, so dragging off cancels it. Accepting the press keeps it from also counting as a press
// on the frame behind.
class PromptLabel : public QLabel {
 public:
  PromptLabel(QWidget* parent, const QString& name, const std::string& text, bool bold) : QLabel(parent) {
    setObjectName(name);
    setText(ToQString(text));
    if (bold) {
      QFont f = font();
      f.setBold(true);
      setFont(f);
    }
  }
  std::function<void()> clicked;

 protected:
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (clicked && rect().contains(e->position().toPoint())) clicked();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
};

// Names not listed, GetSETUP among them, come out as Setup.
PromptKind KindOf(const std::string& prompt) {
  if (prompt == "GetBRID") return PromptKind::BaseId;
  if (prompt == "GetIDRange") return PromptKind::IdRange;
  if (prompt == "GetDECADES") return PromptKind::Decades;
  if (prompt == "GetTLYears") return PromptKind::Years;
  if (prompt == "GetGCHdrInfo") return PromptKind::GedcomHeader;
  if (prompt == "GetTTHdrInfo") return PromptKind::TafelHeader;
  return PromptKind::Setup;
}

}  // namespace

frmKDRVMsgD::frmKDRVMsgD(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("frmKDRVMsgD");
  setWindowTitle("KDRVMSGD - Get Data");
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, kLightCyan);
  setPalette(p);
  setFont(WindowsFont("MS Sans Serif", 8.25));
  Build();
  loaded = this;
  DataPromptPlace place = LoadDataPromptWindow(ScreenWidthTwips(), ScreenHeightTwips());
  top_ = place.top;
  // The starting answer is copied from the shared variables after the load step. Gesture hands
  // both values to EndPrompt and replaces them only when the ending hides the window.
  key_ = AnswerKey;
  status_ = StatusFlag;
}

frmKDRVMsgD::~frmKDRVMsgD() { UnloadOnce(); }

// Reached from the destructor and from the close box of a modeless header; the flag lets the
// second call return at once. The test on `loaded` keeps an old window from clearing the pointer
// of a newer one. The position is read here, while the widget still exists.
void frmKDRVMsgD::UnloadOnce() {
  if (unloaded_) return;
  unloaded_ = true;
  if (loaded == this) loaded = nullptr;
  UnloadDataPromptWindow(TopTwips(*this), LeftTwips(*this), WidthTwips(*this));
}

frmKDRVMsgD* frmKDRVMsgD::Loaded() { return loaded.data(); }

// Deletes at once, not through deleteLater, so whatever is needed from the window must be copied
// out before. The destructor does the unload step.
void frmKDRVMsgD::Unload() {
  if (loaded) delete loaded.data();
}

// The helper lambdas create the widgets and enter them in frames_ and fields_ under the prompt's
// name. The order of the field calls is the order in which Prepare takes its texts and RunPrompt
// returns its values, so moving one changes what callers get.
void frmKDRVMsgD::Build() {
  auto frame = [this](const std::string& prompt, const std::string& name, const std::string& caption,
                      int width, int height) {
    auto* f = new PromptFrame(this, name, caption);
    PlaceChild(f, 50, 0, width, height);
    // All frames get both handlers, but only GetDECADES reacts to a double click and only GetBRID
    // to a press; elsewhere the event is swallowed.
    f->doubleClicked = [this, prompt] {
      if (prompt == "GetDECADES") Gesture(PromptGesture::DecadesFrameDoubleClick);
    };
    f->pressed = [this, prompt] {
      if (prompt == "GetBRID") Gesture(PromptGesture::BaseFrameMouseDown);
    };
    frames_[prompt] = f;
    return f;
  };
  auto label = [this](QWidget* parent, const QString& name, int index, const std::string& text, bool bold,
                      int left, int top, int width) {
    auto* l = new PromptLabel(parent, name, text, bold);
    PlaceChild(l, left, top, width, 255);
    // A negative index leaves the label without a handler, as for the header labels. Otherwise the
    // index goes along to EndPrompt, so renumbering a label can change what its click does.
    if (index >= 0) l->clicked = [this, index] { Gesture(PromptGesture::LabelClick, index); };
    return l;
  };
  auto field = [this](QWidget* parent, const std::string& prompt, const QString& name, int maxLength,
                      int left, int top, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    PlaceChild(e, left, top, width, 300);
    // With the filter in place the dialog sees Enter, Esc, focus and clicks before the field does.
    e->installEventFilter(this);
    fields_[prompt].push_back(e);
    return e;
  };
  auto indexed = [](const char* name, int i) { return QString("%1(%2)").arg(name).arg(i); };

  QGroupBox* f = frame("GetIDRange", "FrameGetRANGE", "", 5000, 420);
  label(f, indexed("Label", 5), 5, "Enter Range of ID's:", true, 60, 90, 2200);
  label(f, indexed("Label", 6), 6, "First =", false, 2300, 90, 600);
  field(f, "GetIDRange", "txtID1", kPersonNumberWidth, 2900, 60, 700);
  label(f, indexed("Label", 7), 7, "Last =", false, 3700, 90, 520);
  field(f, "GetIDRange", "txtID2", kPersonNumberWidth, 4250, 60, 700);

  f = frame("GetTLYears", "frameGetYEARS", "", 6500, 420);
  label(f, indexed("Label", 1), 1, "Enter Beginning and Ending Years for Time Line:", true, 60, 90, 5100);
  field(f, "GetTLYears", "txtYEAR1", kYearWidth, 5200, 60, 550);
  label(f, indexed("Label", 2), 2, "-", false, 5780, 90, 100);
  field(f, "GetTLYears", "txtYEAR2", kYearWidth, 5900, 60, 550);

  f = frame("GetSETUP", "frameGetSETUP", "", 4400, 420);
  label(f, indexed("Label", 3), 3, "Enter Setup Name:", true, 60, 90, 1900);
  QLineEdit* setup = field(f, "GetSETUP", "txtSETUP", kSetupNameWidth, 2000, 60, 2300);
  setup->setFont(WindowsFont("MS LineDraw", 8.25));
  // textEdited fires for the user's typing but not for setText, so the correction doesn't call
  // itself. setText puts the cursor at the end, hence the saved position; without it, typing in
  // the middle of a name would jump.
  connect(setup, &QLineEdit::textEdited, this, [setup](const QString& text) {
    QString upper = ToQString(AnsiUpper(FromQString(text)));
    if (upper == text) return;
    int at = setup->cursorPosition();
    setup->setText(upper);
    setup->setCursorPosition(at);
  });

  f = frame("GetBRID", "frameGetBRID", "", 5150, 420);
  label(f, indexed("Label", 0), 0, "Enter Base Record Id for the Chart:", true, 60, 90, 3800);
  field(f, "GetBRID", "txtBRID", kPersonNumberWidth, 3900, 60, 700);
  auto* list = new QPushButton("<", f);
  list->setObjectName("cmdLIST");
  list->setAutoDefault(false);
  PlaceChild(list, 4650, 60, 400, 300);
  // Enter or Esc on this button thus ends the prompt like in a field, instead of pressing the
  // button.
  list->installEventFilter(this);
  connect(list, &QPushButton::clicked, this, [this] { PickPerson(); });

  f = frame("GetDECADES", "frameGetDECADE", "", 5000, 420);
  label(f, indexed("Label", 4), 4, "Enter first Year and # of Decades:", true, 60, 90, 3500);
  for (int i = 0; i < 2; ++i)
    field(f, "GetDECADES", indexed("txtDECADE", i), kDecadeWidth, 3600 + i * 700, 60, 650)
        ->setAlignment(Qt::AlignRight);

  struct HeaderLabel {
    int row, index;
    const char* text;
  };
  // A label's row and the index in its name differ, since one label may serve several rows:
  // "Address:" stands at row 1 and "Phone:" at row 3, so rows 1 and 2 belong to the address. The
  // frame height follows the rows: 8 rows give 240 + 2400 + 450 = 3090 twips, 10 rows give 3690.
  auto header = [&](const std::string& prompt, const char* name, const char* caption, const char* labelName,
                    const char* fieldName, const std::vector<HeaderLabel>& labels, int rows, int okIndex) {
    QGroupBox* h = frame(prompt, name, caption, 6000, 240 + rows * 300 + 450);
    for (const HeaderLabel& l : labels)
      label(h, indexed(labelName, l.index), -1, l.text, false, 120, 270 + l.row * 300, 1150);
    for (int i = 0; i < rows; ++i) {
      QLineEdit* e = field(h, prompt, indexed(fieldName, i), 255, 1300, 240 + i * 300, 4550);
      e->setFont(WindowsFont("MS LineDraw", 8.25));
    }
    auto* ok = new QPushButton("OK", h);
    ok->setObjectName(indexed("cmdOK", okIndex));
    ok->setAutoDefault(false);
    PlaceChild(ok, 4950, 240 + rows * 300 + 60, 900, 330);
    ok->installEventFilter(this);
    connect(ok, &QPushButton::clicked, this, [this] { Gesture(PromptGesture::OkButton); });
    return ok;
  };
  header("GetGCHdrInfo", "GEDCOMHeader", "GEDCOM Header", "GCHLbl", "GCHText",
         {{0, 0, "Submitted by:"}, {1, 1, "Address:"}, {3, 2, "Phone:"}, {4, 3, "Source:"},
          {5, 4, "Destination:"}, {6, 5, "Comments:"}},
         8, 0);
  QPushButton* ttOk = header("GetTTHdrInfo", "TTHdrFrame", "TTAFEL Header", "TTHdrLbl", "TTHdrTxt",
                             {{0, 1, "Name:"}, {1, 2, "Address:"}, {4, 3, "Phone:"}, {5, 4, "Service:"},
                              {6, 5, "BBS:"}, {7, 6, "Remarks:"}},
                             10, 1);
  ttOk->setDefault(true);
}

std::vector<QLineEdit*> frmKDRVMsgD::FieldsOf(const std::string& prompt) const {
  auto found = fields_.find(prompt);
  return found == fields_.end() ? std::vector<QLineEdit*>{} : found->second;
}

void frmKDRVMsgD::Prepare(const std::string& prompt, const std::vector<std::string>& fields) {
  prompt_ = prompt;
  kind_ = KindOf(prompt);
  closedByBox_ = false;
  // at() throws for a name without a frame, so the prompt names in Build, KindOf and the
  // registration must agree.
  QGroupBox* frame = frames_.at(prompt);
  const bool header = kind_ == PromptKind::GedcomHeader || kind_ == PromptKind::TafelHeader;
  const int frameWidth = frame->width() * kTwipsPerPixel, frameHeight = frame->height() * kTwipsPerPixel;
  frame->move(header ? 0 : frame->x(), 0);
  // GetBRID, before pixel rounding: the frame of 5150 by 420 gives a width of 5250 and a height of
  // 870, and 495 remain inside after the caption is taken off. For the Tafel header 3690 + 370 -
  // 375 = 3685 is less than the frame itself, so the max below uses 3690.
  int height = frameHeight + 450, width = frameWidth + 100;
  if (kind_ == PromptKind::GedcomHeader) height = frameHeight + 400;
  if (kind_ == PromptKind::TafelHeader) {
    height = frameHeight + 370;
    width = frameWidth;
  }
  const int left = DataPromptCentre - (header ? frameWidth : width) / 2;
  setFixedSize(TwipsToPixels(width), TwipsToPixels(std::max(height - kCaptionTwips, frameHeight)));
  // The whole prompt stays on the screen: a tall one (the Tiny Tafel header) moves up.
  MoveTwips(*this, left, std::max(std::min(top_, ScreenHeightTwips() - height), 0));
  std::vector<QLineEdit*> edits = FieldsOf(prompt);
  // Surplus texts are ignored, and fields without a text keep what they hold. Filling comes before
  // the focus, so the selection made on entry covers the new text.
  for (size_t i = 0; i < edits.size() && i < fields.size(); ++i) edits[i]->setText(ToQString(fields[i]));
  frame->show();
  if (!edits.empty()) edits[0]->setFocus();
}

ModalResult frmKDRVMsgD::RunPrompt(const std::string& prompt, const std::vector<std::string>& fields) {
  Prepare(prompt, fields);
  setModal(true);
  // Hiding a dialog ends its exec loop. The window still exists afterwards, so the fields can be
  // read below.
  exec();
  ModalResult r;
  r.key = key_;
  r.status = status_;
  r.text = AnswerText;
  const bool header = kind_ == PromptKind::GedcomHeader || kind_ == PromptKind::TafelHeader;
  // A header closed by its box returns no values at all. The other prompts return their texts even
  // when cancelled, so a caller has to look at the key first.
  if (!(header && closedByBox_))
    for (QLineEdit* e : FieldsOf(prompt)) r.values.push_back(FromQString(e->text()));
  return r;
}

void frmKDRVMsgD::ShowHeader(const std::string& prompt, const std::vector<std::string>& fields) {
  Prepare(prompt, fields);
  setModal(false);
  show();
  raise();
}

// Only the first field of the prompt is handed to EndPrompt. When the ending doesn't hide the
// window, key and status stay as they were and the prompt goes on.
void frmKDRVMsgD::Gesture(PromptGesture gesture, int label) {
  std::vector<QLineEdit*> edits = FieldsOf(prompt_);
  std::string field = edits.empty() ? "" : FromQString(edits[0]->text());
  PromptEnding e = EndPrompt(kind_, gesture, label, field, key_, status_);
  if (!e.hides) return;
  key_ = e.key;
  status_ = e.status;
  hide();
}

void frmKDRVMsgD::PickPerson() {
  int16_t id = 0;
  SelectName(id);
  // Esc in the name list returns to the open prompt; any other ending takes the number and closes
  // the prompt as well.
  if (AnswerKey == kKeyEsc) return;
  FieldsOf("GetBRID")[0]->setText(ToQString(PadNumber(id, kPersonNumberWidth)));
  key_ = AnswerKey;
  status_ = StatusFlag;
  hide();
}

bool frmKDRVMsgD::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      Gesture(PromptGesture::Enter);
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      Gesture(PromptGesture::Esc);
      return true;
    }
  }
  if (auto* e = qobject_cast<QLineEdit*>(watched)) {
    // The number fields and the setup name are selected on entry; a click into a number field
    // that has the focus selects it again, as the forms' fields do.
    const std::string name = e->objectName().toStdString();
    const bool number = name == "txtBRID" || name == "txtID1" || name == "txtID2" || name == "txtYEAR1" ||
                        name == "txtYEAR2" || name.rfind("txtDECADE", 0) == 0;
    // Name and field pointer are captured by value, so the function can still be called after this
    // one has returned.
    auto select = [e, name] { e->setSelection(0, EnterSelectionLength(name, FromQString(e->text()))); };
    // Focus-in always goes on to the field, which needs it for its cursor. A click is held back
    // only when SelectOnClick reports that it used it; otherwise the field would drop the new
    // selection.
    if (event->type() == QEvent::FocusIn && (number || name == "txtSETUP")) SelectOnFocus(*e, event, select);
    else if (number && SelectOnClick(*e, *event, kFieldDigits, select)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Serves keys that arrive at the dialog itself. Enter and Esc must not reach QDialog, which would
// press a default button or reject the dialog without going through EndPrompt.
void frmKDRVMsgD::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return Gesture(PromptGesture::Enter);
  if (event->key() == Qt::Key_Escape) return Gesture(PromptGesture::Esc);
  QDialog::keyPressEvent(event);
}

void frmKDRVMsgD::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  Gesture(PromptGesture::BackgroundDoubleClick);
}

void frmKDRVMsgD::closeEvent(QCloseEvent* event) {
  // RunPrompt reads this flag once exec has returned.
  closedByBox_ = true;
  Gesture(PromptGesture::CloseBox);
  event->accept();
  // A header only shown is unloaded by its close box; a modal prompt is unloaded by its caller.
  if (!isModal()) {
    // `loaded` is cleared at once, so a request arriving now gets a new window, while deletion
    // waits for the event loop because this window's own event is still being handled.
    UnloadOnce();
    deleteLater();
  }
}

void RegisterDataPromptWindow() {
  for (const char* prompt : {"GetSETUP", "GetBRID", "GetIDRange", "GetDECADES", "GetTLYears"}) {
    // The name is captured as its own string because the handler outlives the loop.
    RegisterModal(std::string("frmKDRVMsgD.") + prompt, [p = std::string(prompt)](const ModalRequest& r) {
      frmKDRVMsgD::Unload();  // every modal prompt starts from a fresh window
      auto* w = new frmKDRVMsgD();
      ModalResult result = w->RunPrompt(p, r.args);
      frmKDRVMsgD::Unload();
      return result;
    });
  }
  for (const char* prompt : {"GetGCHdrInfo", "GetTTHdrInfo"}) {
    RegisterModal(std::string("frmKDRVMsgD.") + prompt, [p = std::string(prompt)](const ModalRequest& r) {
      // The first argument is a mode word and not a field: "SHOW", a, b fills the fields with a
      // and b. An empty argument list is left alone.
      std::vector<std::string> fields(r.args.begin() + (r.args.empty() ? 0 : 1), r.args.end());
      // A header already on the screen is used again instead of opening a second window.
      frmKDRVMsgD* w = frmKDRVMsgD::Loaded();
      if (!w) w = new frmKDRVMsgD();
      if (!r.args.empty() && r.args[0] == "SHOW") {
        w->ShowHeader(p, fields);
        return ModalResult{};
      }
      ModalResult result = w->RunPrompt(p, fields);
      frmKDRVMsgD::Unload();
      return result;
    });
  }
  RegisterModal("frmKDRVMsgD.Unload", [](const ModalRequest&) {
    frmKDRVMsgD::Unload();
    return ModalResult{};
  });
  RegisterUnloader("frmKDRVMsgD", [] { frmKDRVMsgD::Unload(); });
}

}  // namespace zodada
