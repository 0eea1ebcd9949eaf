// frmKDRVMsg, the message window: its text on light cyan, wrapped to fit the screen, answered by
// a key or by picking one character of the text with the mouse. Shown modal for a message that waits and
// modeless (a progress line) for one that does not. Its logic is MessageWindowState.
#pragma once
#include <QDialog>
#include <string>

#include "core/message_window_state.h"
#include "platform/qt_user_seam.h"

namespace zodada {

class MessageTextBox;

class frmKDRVMsg : public QtMessageWindow {
  Q_OBJECT

 public:
  // Loads the window (its place from the settings store); it deletes itself when it closes.
  explicit frmKDRVMsg(QWidget* parent = nullptr);
  ~frmKDRVMsg() override;

  // A new text: presets the answer to Esc and sizes the window to it.
  void SetMessageText(const std::string& text) override;
  const MessageWindowState& state() const { return state_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  double CellsAt(const QMouseEvent& event) const;
  int LineAt(const QMouseEvent& event) const;
  void UnloadOnce();
  void StandClearOfDataPrompt();
  MessageWindowState state_;
  MessageTextBox* box_ = nullptr;
  bool unloaded_ = false;
  int widened_ = 0;  // pixels the window is wider than its text needs, for its whole caption
};

// Makes frmKDRVMsg the message window of the Qt side of the user seam.
void RegisterMessageWindow();

}  // namespace zodada
