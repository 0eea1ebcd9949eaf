/*
 * Runs the chooser as a modal dialog and carries values between its controls and the logic in
 * core/file_chooser.h. LOCATE builds a chooser, has Fill put the starting values into the lists,
 * and runs it until accept or reject closes it. Those two record the outcome in the shared
 * StatusFlag, AnswerKey and AnswerText, which LOCATE reads back afterwards. Meanwhile DriveChanged
 * and FolderChanged keep the drive, folder and file lists on one folder, with LastGoodDrive as the
 * drive to fall back to.
 */
#include "core/file_chooser_window.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/shared_state.h"
#include "platform/qt_ansi.h"
#include "platform/qt_file_lists.h"
#include "platform/qt_fonts.h"
#include "platform/qt_screen.h"
#include "platform/qt_user_seam.h"
#include "platform/twips.h"
#include "core/file_chooser.h"

namespace zodada {

namespace {

constexpr int kWidth = 6000;   // twips
constexpr int kHeight = 3990;
constexpr int kFormWord = 1;   // the chooser's bit among the loaded windows
constexpr int kFormBit = 4;

// Finds the main window by its object name; null when no top-level widget bears it, a case the
// constructor allows for.
QWidget* MainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == "mnuKDRVMain") return widget;
  return nullptr;
}

}  // namespace

void RegisterFileChooser() { RegisterModal("frmKDRVFile.LOCATE", &frmKDRVFile::Locate); }

frmKDRVFile::frmKDRVFile(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVFile");
  setWindowTitle("KDRVFILE - Identify Path/File");
  setModal(true);
  setFont(WindowsFont("MS Sans Serif", 8.25));
  setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));

  Label = new QLabel("Type:", this);
  Label->setObjectName("Label");
  Label->setFont(WindowsFont("MS Sans Serif", 8.25, true));
  PlaceTwips(*Label, 120, 150, 600, 255);

  txtTypeFile = new QLineEdit(this);
  txtTypeFile->setObjectName("txtTypeFile");
  txtTypeFile->setReadOnly(true);
  // Read-only alone would still let Tab and clicks give this box the keyboard.
  txtTypeFile->setFocusPolicy(Qt::NoFocus);
  PlaceTwips(*txtTypeFile, 750, 120, 5130, 315);

  txtFileName = new QLineEdit(this);
  txtFileName->setObjectName("txtFileName");
  PlaceTwips(*txtFileName, 120, 555, 2760, 315);
  txtFileName->installEventFilter(this);

  filFILE = new FileListBox(this);
  filFILE->setObjectName("filFILE");
  PlaceTwips(*filFILE, 120, 945, 2760, 2415);
  // A click that selects no file leaves a typed name in the box as it is.
  filFILE->onClick = [this] {
    const std::string name = filFILE->FileName();
    if (!name.empty()) txtFileName->setText(PathToQString(name));
  };
  // The name has to reach the box first, because accept reads the box and not the file list.
  filFILE->onDblClick = [this] {
    filFILE->onClick();
    accept();
  };

  drvDRIVE = new DriveListBox(this);
  drvDRIVE->setObjectName("drvDRIVE");
  PlaceTwips(*drvDRIVE, 3120, 555, 2760, 315);
  drvDRIVE->onChange = [this] { DriveChanged(); };

  dirPATH = new DirListBox(this);
  dirPATH->setObjectName("dirPATH");
  PlaceTwips(*dirPATH, 3120, 945, 2760, 2415);
  dirPATH->onChange = [this] { FolderChanged(); };

  const char* const captions[] = {"OK", "Cancel"};
  for (int i = 0; i < 2; ++i) {
    cmdButton[i] = new QPushButton(captions[i], this);
    cmdButton[i]->setObjectName(QString("cmdButton(%1)").arg(i));
    // OK starts at 3120 and Cancel at 4560, which leaves a gap of 120; Cancel ends at 5880, in
    // line with the lists' right edge (3120 + 2760).
    PlaceTwips(*cmdButton[i], 3120 + i * 1440, 3495, 1320, 375);
  }
  cmdButton[0]->setDefault(true);
  // Without this, Cancel would take over Enter whenever it has the focus; now Enter stays with OK.
  cmdButton[1]->setAutoDefault(false);
  connect(cmdButton[0], &QPushButton::clicked, this, &frmKDRVFile::accept);
  connect(cmdButton[1], &QPushButton::clicked, this, &frmKDRVFile::reject);

  // Load: the position (twips) from the settings, by default centred below the main window.
  SetFormLoaded(kFormWord, kFormBit, true);
  const QWidget* main = MainWindow();
  const ChooserPlace place =
      main ? ChooserPosition(TopTwips(*main), LeftTwips(*main), WidthTwips(*main), kWidth)
           : ChooserPosition(0, 0, ScreenWidthTwips(), kWidth);
  // The order of the arguments differs here: MoveTwips takes left first, while SaveChooserPosition
  // takes top first.
  MoveTwips(*this, place.left, place.top);
}

// LOCATE's chooser is a local object, so the position is saved after Cancel as well as after OK.
frmKDRVFile::~frmKDRVFile() {
  SetFormLoaded(kFormWord, kFormBit, false);
  SaveChooserPosition(TopTwips(*this), LeftTwips(*this));
}

void frmKDRVFile::Fill(const std::string& xType, const std::string& OPT) {
  const ChooserStart start = BeginLocate(xType, OPT);
  txtTypeFile->setText(ToQString(start.caption));
  // A folder that is missing or cannot be read leaves the lists where they are.
  if (!start.folder.empty()) dirPATH->SetPath(start.folder);
  // The other lists take their path from dirPATH rather than from start.folder, so that all three
  // still agree when SetPath has failed.
  drvDRIVE->SetDrive(dirPATH->Path());
  LastGoodDrive = drvDRIVE->Drive();
  txtFileName->setText(PathToQString(start.fileName));
  filFILE->SetPattern(start.pattern);
  filFILE->SetPath(dirPATH->Path());
  if (start.folderLists >= 0) {
    drvDRIVE->setEnabled(start.folderLists == 1);
    dirPATH->setEnabled(start.folderLists == 1);
  }
  if (start.fileLists >= 0) {
    filFILE->setEnabled(start.fileLists == 1);
    txtFileName->setEnabled(start.fileLists == 1);
  }
}

ModalResult frmKDRVFile::LOCATE(const std::string& xType, const std::string& OPT) {
  KeyboardHolder caller;  // closed, the chooser would leave the keyboard to the main window
  caller.Remember();
  frmKDRVFile chooser(WindowInFront());
  chooser.Fill(xType, OPT);
  chooser.exec();
  caller.GiveBack();
  // The result of exec is not needed: accept and reject have already written the answer into these
  // shared values.
  return ModalResult{StatusFlag, AnswerKey, AnswerText, {}};
}

ModalResult frmKDRVFile::Locate(const ModalRequest& request) {
  // Missing words are passed on as empty strings, and arguments after the second are ignored.
  const std::string kind = request.args.size() > 0 ? request.args[0] : std::string();
  const std::string mode = request.args.size() > 1 ? request.args[1] : std::string();
  return LOCATE(kind, mode);
}

void frmKDRVFile::accept() {
  if (ConfirmLocate(dirPATH->Path(), PathFromQString(txtFileName->text()))) {
    QDialog::accept();
    return;
  }
  // The name was told to be unusable: the chooser stays, with the name ready to be typed over.
  txtFileName->setFocus();
  txtFileName->selectAll();
}

void frmKDRVFile::reject() {
  CancelLocate();
  QDialog::reject();
}

// Another drive: its folder, or back to the last good drive when it cannot be read.
void frmKDRVFile::DriveChanged() {
  // SetPath returns false for a drive that cannot be read; the folder and file lists then stay put
  // and only the drive list is set back.
  if (dirPATH->SetPath(drvDRIVE->Drive()))
    FolderChanged();
  else
    drvDRIVE->SetDrive(LastGoodDrive);
  LastGoodDrive = drvDRIVE->Drive();
}

void frmKDRVFile::FolderChanged() {
  filFILE->SetPath(dirPATH->Path());
  drvDRIVE->SetDrive(dirPATH->Path());  // a folder reached through its parents may lie on another drive
  LastGoodDrive = drvDRIVE->Drive();
}

bool frmKDRVFile::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtFileName) {
    if (event->type() == QEvent::FocusIn) {
      // The zero timer selects the text after the mouse press that brought the focus has been
      // handled; done at once, that press would clear the selection again.
      QTimer::singleShot(0, txtFileName, [this] { txtFileName->selectAll(); });
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      filFILE->SetPattern(ToggledPattern(filFILE->Pattern()));
      // Returning true keeps the double-click from the box, which would otherwise select a word.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zodada
