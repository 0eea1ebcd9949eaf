// The Qt side of the user seam, installed by the program: messages in frmKDRVMsg, the plain
// box, the shell's open of a document or web page, and modal windows run by name through a
// registry that each window fills with its handler.
#pragma once
#include <QDialog>
#include <QPointer>
#include <functional>
#include <string>

#include "common/user_seam.h"

namespace zodada {

// The message window the seam shows: a dialog that takes one line of text. The program
// registers the window it uses at start-up; with none registered the seam writes the text to
// the standard error stream and a waiting message is answered with Esc.
class QtMessageWindow : public QDialog {
 public:
  using QDialog::QDialog;
  virtual void SetMessageText(const std::string& text) = 0;
};
using MessageWindowMaker = std::function<QtMessageWindow*()>;
void SetMessageWindowMaker(MessageWindowMaker maker);

// Runs one modal window ("frmKDRVFile.LOCATE") for a request and returns what it left.
using ModalHandler = std::function<ModalResult(const ModalRequest&)>;
// Registers (or replaces) the handler of a modal window; an empty handler removes it.
void RegisterModal(const std::string& window, ModalHandler handler);
bool ModalIsRegistered(const std::string& window);

// The window that has the keyboard and its focus widget, remembered before a window comes up
// over it (a message, the file chooser) and given the keyboard back once that has closed, so
// that the keyboard does not go to whichever window the window manager picks.
class KeyboardHolder {
 public:
  // The active window, unless none is or it is a message window: the one remembered before
  // stays (a progress line, then the message that waits).
  void Remember();
  void GiveBack() const;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

class QtUserSeam : public UserSeam {
 public:
  QtUserSeam() = default;
  ~QtUserSeam() override;

  void ShowMessageWindow(const std::string& text, bool waits) override;
  void CloseMessageWindow() override;
  void ShowPlainBox(const std::string& text) override;
  void OpenDocument(const std::string& target, const std::function<void()>& failed) override;
  ModalResult RunModal(const ModalRequest& request) override;
  void RefreshOpenForms() override;
  // Takes the user's pending input at most every 100 ms: an Esc among it answers true; other
  // keys and clicks are dropped, since the window that runs the loop is busy.
  bool EscPressed() override;
  // The same poll, answering the code of the first key among the input (Esc before any other).
  int KeyPressed() override;

  // The message window while it is up (for tests and the window that hosts it).
  QtMessageWindow* messageWindow() const { return window_.data(); }

 private:
  QPointer<QtMessageWindow> window_;
  KeyboardHolder before_;  // the window that was active before the message came up
};

}  // namespace zodada
