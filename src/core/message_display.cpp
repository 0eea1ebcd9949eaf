// Provisional: shows ids as not found until the message store is built.
#include "core/message_display.h"

#include "core/fixed_text.h"
#include "core/shared_state.h"
#include "core/user_seam.h"

namespace zodada {

std::string ErrorText;

void ShowMessage(const std::string& text) {
  if (text.empty()) {
    CloseMessageWindow();
    return;
  }
  std::string shown = text.size() == 8 ? "Message " + RTrim(text) + " Not Found" : text;
  User().ShowMessageWindow(shown, true);
  if (AnswerText == " " || AnswerText == "\r") {
    AnswerText = "\r";
    AnswerKey = kKeyEnter;
  }
}

void ShowErrorMessage(const std::string& id, int number, int line) { ShowMessage(id); }
void CloseMessageWindow() { User().CloseMessageWindow(); }
void RefreshOpenForms() { User().RefreshOpenForms(); }
void SoundHook(int) {}
void AfterMessageHook() {}
std::string AbsIntText(int n) { return std::to_string(n < 0 ? -static_cast<long>(n) : n); }

}  // namespace zodada
