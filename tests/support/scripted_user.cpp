/*
 * Plays the user from a queue of prepared answers and keeps a record of what was shown. Each
 * waiting message or modal window takes one answer from the front of the queue, so answers must be
 * queued in the order they will be asked for. Messages that do not wait take none. Key polls are
 * separate: they run on a countdown, not on the queue.
 */
#include "support/scripted_user.h"

#include <gtest/gtest.h>

#include "core/message_display.h"
#include "core/shared_state.h"
#include "platform/qt_screen.h"

namespace zodada::testing {

ScriptedUser::ScriptedUser() { InstallUser(this); }
ScriptedUser::~ScriptedUser() { InstallUser(nullptr); }

void ScriptedUser::AnswerKey(int key) {
  Answer a;
  a.key = key;
  a.text = std::string(1, static_cast<char>(key));
  answers_.push_back(a);
}

// An empty text stands for Enter, key 13, with AnswerText left empty. The cast through unsigned
// char keeps high bytes positive: byte 0xE9 gives 233, not -23.
void ScriptedUser::AnswerText(const std::string& character) {
  Answer a;
  a.key = character.empty() ? 13 : static_cast<unsigned char>(character[0]);
  a.text = character;
  answers_.push_back(a);
}

void ScriptedUser::AnswerModal(ModalResult result) {
  Answer a;
  a.modal = true;
  a.result = std::move(result);
  answers_.push_back(a);
}

std::vector<std::string> ScriptedUser::Messages() const {
  std::vector<std::string> out;
  for (const Shown& s : shown_)
    if (s.kind == "message") out.push_back(s.text);
  return out;
}

std::vector<std::string> ScriptedUser::MessageIds() const {
  std::vector<std::string> out;
  for (const Shown& s : shown_)
    if (s.kind == "message") out.push_back(s.id.empty() ? s.text : s.id);
  return out;
}

// With the queue empty the test fails but does not stop: the default answer is key 27, Esc, so the
// code under test gets a reply and can go on.
ScriptedUser::Answer ScriptedUser::Next(const std::string& what) {
  if (answers_.empty()) {
    ADD_FAILURE() << "no scripted answer for: " << what;
    return Answer{};
  }
  Answer a = answers_.front();
  answers_.pop_front();
  return a;
}

// The message is recorded and handed to onMessage before an answer is taken, so the callback can
// still queue the answer to this very message.
void ScriptedUser::ShowMessageWindow(const std::string& text, bool waits) {
  shown_.push_back({"message", text, waits, {}, ShownMessageId});
  if (onMessage) onMessage(ShownMessageId.empty() ? text : ShownMessageId);
  // The countdown starts now, so earlier polls do not count. Clearing the id makes a second
  // showing of the same message start nothing.
  if (!keyAfterId_.empty() && keyAfterId_ == (ShownMessageId.empty() ? text : ShownMessageId)) {
    escAt_ = keyAfterPolls_;
    keyAfterId_.clear();
  }
  if (!waits) {
    windowUp_ = true;
    SetFormLoaded(9, 1, true);
    return;
  }
  Answer a = Next("message \"" + text + "\"");
  // An answer of the wrong kind fails the test but is used up all the same.
  if (a.modal) ADD_FAILURE() << "a modal answer was queued for message \"" << text << "\"";
  zodada::AnswerKey = static_cast<int16_t>(a.key);
  zodada::AnswerText = a.text;
  windowUp_ = false;
  SetFormLoaded(9, 1, false);
}

void ScriptedUser::CloseMessageWindow() {
  // A close is recorded only when a window is up, so repeated calls add one entry.
  if (windowUp_) shown_.push_back({"close", "", false, {}, ""});
  windowUp_ = false;
  SetFormLoaded(9, 1, false);
}

bool ScriptedUser::EscPressed() { return KeyPressed() == 27; }

// With a count of 2 the first call returns 0 and the second returns the key; after that the count
// is 0 and no key comes. EscPressed polls through here too, so both kinds of poll move the same
// countdown, and an Esc poll can use up another key.
int ScriptedUser::KeyPressed() {
  ++polls_;
  if (escAt_ <= 0) return 0;
  return --escAt_ == 0 ? key_ : 0;
}

void ScriptedUser::ShowPlainBox(const std::string& text) { shown_.push_back({"box", text, true, {}, ""}); }

void ScriptedUser::OpenDocument(const std::string& target, const std::function<void()>& failed) {
  shown_.push_back({"document", target, false, {}, ""});
  if (openWithShell) ShellOpen(target, failed);
}

ModalResult ScriptedUser::RunModal(const ModalRequest& request) {
  shown_.push_back({"modal", request.window, true, request.args, ""});
  Answer a = Next("modal window " + request.window);
  if (!a.modal) ADD_FAILURE() << "a key answer was queued for modal window " << request.window;
  return a.result;
}

}  // namespace zodada::testing
