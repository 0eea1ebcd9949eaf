/*
 * Holds the shared answer variables and the installed seam, and falls back to a built-in seam that
 * prints texts and answers questions with Esc.
 */
#include "common/user_seam.h"

#include <iostream>

namespace zodada {

int16_t AnswerKey = 0;
std::string AnswerText;

namespace {

class NoUser : public UserSeam {
 public:
  void ShowMessageWindow(const std::string& text, bool waits) override {
    std::cerr << text << '\n';
    // A waiting message must leave an answer, or the caller would read the key of an earlier
    // question.
    if (waits) {
      AnswerKey = kKeyEsc;
      AnswerText = std::string(1, static_cast<char>(kKeyEsc));
    }
  }
  void CloseMessageWindow() override {}
  void ShowPlainBox(const std::string& text) override { std::cerr << text << '\n'; }
  void OpenDocument(const std::string&, const std::function<void()>&) override {}
  ModalResult RunModal(const ModalRequest&) override { return ModalResult{}; }
};

NoUser noUser;
UserSeam* installed = nullptr;

}  // namespace

UserSeam& User() { return installed ? *installed : noUser; }

void InstallUser(UserSeam* seam) { installed = seam; }

}  // namespace zodada
