// The Qt side of the user seam, installed by the program: messages in frmKDRVMsg, the plain
// box, the shell's open of a document or web page, and modal windows run by name through a
// registry that each window fills with its handler.
#pragma once
#include <QPointer>
#include <functional>
#include <string>

#include "core/message_window.h"
#include "core/user_seam.h"

namespace zodada {


// Runs one modal window ("frmKDRVFile.LOCATE") for a request and returns what it left.
using ModalHandler = std::function<ModalResult(const ModalRequest&)>;
// Registers (or replaces) the handler of a modal window; an empty handler removes it.
void RegisterModal(const std::string& window, ModalHandler handler);
bool ModalIsRegistered(const std::string& window);

class QtUserSeam : public UserSeam {
 public:
  QtUserSeam() = default;
  ~QtUserSeam() override;

  void ShowMessageWindow(const std::string& text, bool waits) override;
  void CloseMessageWindow() override;
  void ShowPlainBox(const std::string& text) override;
  void OpenDocument(const std::string& target) override;
  ModalResult RunModal(const ModalRequest& request) override;
  void RefreshOpenForms() override;
  // Takes the user's pending input at most every 100 ms: an Esc among it answers true; other
  // keys and clicks are dropped, since the window that runs the loop is busy.
  bool EscPressed() override;

  // The message window while it is up (for tests and the window that hosts it).
  frmKDRVMsg* messageWindow() const { return window_.data(); }

 private:
  QPointer<frmKDRVMsg> window_;
};

}  // namespace zodada
