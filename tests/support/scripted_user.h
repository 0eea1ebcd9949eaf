// The scripted side of the user seam: answers waiting messages and modal windows from a queue
// and records everything shown, so tests need no person and no display.
#pragma once
#include <functional>
#include <deque>
#include <string>
#include <vector>

#include "common/user_seam.h"

namespace zodada::testing {

struct Shown {
  std::string kind;  // "message", "box", "document", "modal", "close"
  std::string text;  // the message text, box text, document, or modal window name
  bool waits = false;
  std::vector<std::string> args;
  std::string id;    // the message id ShowMessage was asked for; empty for a literal text
};

class ScriptedUser : public UserSeam {
 public:
  ScriptedUser();   // installs itself
  ~ScriptedUser() override;  // goes back to the seam with no user

  // Queue answers. A key answer sets AnswerKey to `key` and AnswerText to its character, as a
  // key pressed in the message window does; a modal answer is returned as it stands.
  void AnswerKey(int key);
  void AnswerText(const std::string& character);  // a character picked with the mouse
  void AnswerModal(ModalResult result);
  // The Esc poll answers Esc at its nth call from now (1 = the next one), once; 0 never.
  void EscAfterPolls(int n) { KeyAfterPolls(n, 27); }
  // The key poll answers `key` at its nth call from now, once (the Esc poll sees only 27).
  void KeyAfterPolls(int n, int key) {
    escAt_ = n;
    key_ = key;
  }
  // The key poll answers `key` at its nth call after the message `id` is next shown, once.
  void KeyAfterMessage(const std::string& id, int n, int key) {
    keyAfterId_ = id;
    keyAfterPolls_ = n;
    key_ = key;
  }
  int polls() const { return polls_; }
  // Called with each message's id (its text for a literal text) as it is shown, to look at what
  // stands while the user reads it.
  std::function<void(const std::string&)> onMessage;
  // How often the open windows were repainted (the counters panel is refreshed so).
  int refreshes() const { return refreshes_; }

  const std::vector<Shown>& shown() const { return shown_; }
  // Texts of the messages shown, in order.
  std::vector<std::string> Messages() const;
  // Ids of the messages shown, in order (the text itself for a literal text).
  std::vector<std::string> MessageIds() const;
  bool messageWindowUp() const { return windowUp_; }
  // Answers still queued (a test usually expects none left).
  size_t pending() const { return answers_.size(); }
  // Forgets the answers still queued (a sweep that does not know how many will be asked).
  void DropAnswers() { answers_.clear(); }

  void ShowMessageWindow(const std::string& text, bool waits) override;
  void CloseMessageWindow() override;
  void ShowPlainBox(const std::string& text) override;
  void OpenDocument(const std::string& target, const std::function<void()>& failed) override;
  // Documents are also opened through the platform's shell open (whose opener a test names).
  bool openWithShell = false;
  ModalResult RunModal(const ModalRequest& request) override;
  bool EscPressed() override;
  int KeyPressed() override;
  void RefreshOpenForms() override { ++refreshes_; }

 private:
  struct Answer {
    bool modal = false;
    int key = 27;
    std::string text;
    ModalResult result;
  };
  Answer Next(const std::string& what);
  std::deque<Answer> answers_;
  std::vector<Shown> shown_;
  bool windowUp_ = false;
  int escAt_ = 0;
  int key_ = 27;
  int polls_ = 0;
  std::string keyAfterId_;
  int keyAfterPolls_ = 0;
  int refreshes_ = 0;
};

}  // namespace zodada::testing
