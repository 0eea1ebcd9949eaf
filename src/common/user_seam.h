// The one seam through which the program waits for its user. Logic never opens a window
// itself: it asks the installed UserSeam. The program installs the Qt side (the real message
// window, prompts and choosers); tests install a scripted side that answers from a queue and
// records what was shown; build tools run with no user, where every question is cancelled.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zodada {

constexpr int16_t kKeyEsc = 27;
constexpr int16_t kKeyEnter = 13;

// Key code of the last answer (27 Esc cancels everywhere, 13 Enter) and its text.
extern int16_t AnswerKey;
extern std::string AnswerText;

// A modal window that logic opens and waits for (the file chooser, a data prompt, the name
// list as a picker, ...), named by its window and operation ("frmKDRVFile.LOCATE").
struct ModalRequest {
  std::string window;
  std::vector<std::string> args;
};

// What the modal window left: StatusFlag, AnswerKey, AnswerText and any values it returns
// through its by-reference arguments.
struct ModalResult {
  int16_t status = 0;
  int16_t key = 27;
  std::string text;
  std::vector<std::string> values;
};

class UserSeam {
 public:
  virtual ~UserSeam() = default;

  // Shows `text` in the message window. A waiting message is modal: it returns once the user
  // answered, with the window's raw answer in AnswerKey and AnswerText (Esc preset, so a closed
  // window answers 27). A message that does not wait stays up, modeless, and returns at once.
  virtual void ShowMessageWindow(const std::string& text, bool waits) = 0;
  // Unloads the message window when it is up.
  virtual void CloseMessageWindow() = 0;
  // A plain box with the program's title and an OK button (the start-up error box).
  virtual void ShowPlainBox(const std::string& text) = 0;
  // The shell's open of a document or web page with its associated program. `failed` runs,
  // possibly later, when no program could be started for it.
  virtual void OpenDocument(const std::string& target, const std::function<void()>& failed) = 0;
  // Runs a modal window and returns what it left.
  virtual ModalResult RunModal(const ModalRequest& request) = 0;
  // Repaints the main window and the loaded windows.
  virtual void RefreshOpenForms() {}
  // The Esc poll of long loops: true when the user pressed Esc since the last poll.
  virtual bool EscPressed() { return false; }
  // The key poll of long loops that tell Esc from other keys: the character code of a key
  // pressed since the last poll (27 for Esc), 0 for none. A seam that sees only Esc answers
  // through its Esc poll.
  virtual int KeyPressed() { return EscPressed() ? 27 : 0; }
};

// The installed seam; with none installed, a seam with no user: waiting messages and modal
// windows are answered with Esc and message texts go to the standard error stream.
UserSeam& User();
// Installs `seam` (not owned); nullptr goes back to the seam with no user.
void InstallUser(UserSeam* seam);

}  // namespace zodada
