// What the message window does, apart from drawing it: where it stands, how wide it is for its
// text, and which answer a key or a mouse pick gives. Positions are in twips (15 to a pixel),
// the mouse in character cells (120 twips wide). The window copies events in and geometry out.
#pragma once
#include <string>

namespace zodada {

constexpr int kTwipsPerCell = 120;
constexpr int kMessageBoxLeft = 600;    // the text box's left edge in the window
constexpr int kMessageMargins = 1200;   // window width less the text box's width
constexpr const char* kMessageSection = "frmMSG";

class MessageWindowState {
 public:
  // The window's load: marks it loaded and reads its place from the settings store (with
  // nothing saved, three quarters down the screen and centred on it). Clears AnswerText.
  void Load(int screenWidthTwips, int screenHeightTwips);
  // A new text: presets the answer to Esc and sizes the box and the window to the text.
  void SetText(const std::string& text);
  // A key went down; true when it answered, so the window closes. Shift, Ctrl and Alt alone
  // answer nothing; a keypad digit answers with its digit.
  bool KeyDown(int virtualKey);
  // The mouse at `x` character cells from the window's left edge.
  void MouseDown(double x);
  void MouseMove(double x);
  // True when the window unloads (one character picked, or none: Enter).
  bool MouseUp();
  // The window's unload: saves its top and centre and marks it not loaded.
  void Unload(int topTwips, int leftTwips);

  const std::string& text() const { return text_; }
  int top() const { return top_; }
  int center() const { return center_; }
  int windowLeft() const { return center_ - windowWidth_ / 2; }
  int windowWidth() const { return windowWidth_; }
  int boxWidth() const { return boxWidth_; }
  bool boxEnabled() const { return boxEnabled_; }
  int selectionStart() const { return selStart_; }
  int selectionLength() const { return selLength_; }

 private:
  int Caret(double x) const;
  std::string text_;
  int top_ = 0;
  int center_ = 0;
  int windowWidth_ = 6255;
  int boxWidth_ = 6255;
  bool boxEnabled_ = false;
  int selStart_ = 0;
  int selLength_ = 0;
};

}  // namespace zodada
