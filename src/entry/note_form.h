// frmKDRVNote, the notes form: the free-text notes of one owner record in a sizable text box,
// with Save, the position and count boxes and Return. The logic lives in NoteEditing
// (note_editing.h); this class lays out the controls, copies the text in and out and disables
// and enables the windows that opened it.
#pragma once
#include <QWidget>
#include <cstdint>

#include "entry/note_editing.h"

class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zodada {

class frmKDRVNote : public QWidget {
  Q_OBJECT

 public:
  // The entry: loads the form when it is not loaded and shows the notes of owner z of kind Y,
  // whose first note is X. When the notes cannot be loaded the form unloads again.
  static void ViewCOMMENTS(int16_t X, int16_t Y, int16_t z);
  static frmKDRVNote* Loaded();

  NoteEditing& editing() { return editing_; }

  QFrame* NoteMNUFrame = nullptr;
  QPushButton* cmdSAVE = nullptr;
  QLineEdit* txtLNUM = nullptr;
  QLineEdit* txtLCNT = nullptr;
  QPushButton* cmdRETURN = nullptr;
  QPlainTextEdit* txtNOTES = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  frmKDRVNote();
  void PlaceForm();
  void CopyIn();
  void CopyOut();
  void ShowCounts();
  void EnableOpeners();

  NoteEditing editing_;
  bool unloaded_ = false;
  bool copying_ = false;
};

// Registers "frmKDRVNote.ViewCOMMENTS" (its arguments from SubFormCall) and the unloader.
void RegisterNoteForm();

}  // namespace zodada
