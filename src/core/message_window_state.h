// What the message window does, apart from drawing it: where it stands, how its text wraps and
// how big it is, and which answer a key or a mouse pick gives. Positions are in twips (15 to a
// pixel), the mouse in character cells (120 twips wide, 240 high). The window copies events in
// and geometry out.
#pragma once
#include <string>
#include <vector>

namespace zodada {

constexpr int kTwipsPerCell = 120;
constexpr int kTwipsPerLine = 240;      // a character cell's height: one wrapped line
constexpr int kMessageBoxLeft = 600;    // the text box's left edge in the window
constexpr int kMessageBoxTop = 120;
constexpr int kMessageMargins = 1200;   // window width less the text box's width
constexpr int kMessageBoxHeight = 375;  // the box of one line
constexpr int kMessageLinePadding = (kMessageBoxHeight - kTwipsPerLine) / 2;  // above the first line
constexpr int kMessageHeight = 600;     // the window of one line
constexpr int kMessageCaption = 450;    // caption and border above and below the window's inside
constexpr int kMessageSides = 120;      // the border left and right of it
constexpr const char* kMessageSection = "frmMSG";

class MessageWindowState {
 public:
  // One line of the wrapped text: `length` characters of the text from `start` (0-based).
  struct Line {
    int start = 0, length = 0;
  };

  // The window's load: marks it loaded and reads its place from the settings store (with
  // nothing saved, three quarters down the screen and centred on it). Clears AnswerText.
  void Load(int screenWidthTwips, int screenHeightTwips);
  // A new text: presets the answer to Esc, wraps the text to at most three quarters of the
  // screen's width, sizes the box and the window to it and places the window on the screen.
  // A message that asks for a number or a text is `typed`: it gathers what is typed on an answer
  // line below the text until Enter.
  void SetText(const std::string& text, bool typed = false);
  // A key went down (`character` the character it types, 0 for none); true when it answered,
  // so the window closes. Shift, Ctrl and Alt alone answer nothing; a keypad digit answers with
  // its digit. A typed message answers only Esc (Esc) and Enter (the text typed, or Enter when
  // nothing was typed); Backspace takes back the last character, other characters are typed.
  bool KeyDown(int virtualKey, char character = 0);
  // The mouse at `x` character cells from the window's left edge, on wrapped line `line`.
  // A press anywhere in the window starts a pick at the nearest caret of the text; only a move
  // with the button down extends it.
  void MouseDown(double x, int line = 0);
  void MouseMove(double x, int line = 0);
  // True when the window unloads (one character picked, or none: Enter).
  bool MouseUp();
  // The window's unload: saves its top and centre, unless that place puts part of the window
  // off the screen, and marks it not loaded.
  void Unload(int topTwips, int leftTwips);

  const std::string& text() const { return text_; }
  const std::vector<Line>& lines() const { return lines_; }
  // The place read at load (the settings or the defaults).
  int top() const { return top_; }
  int center() const { return center_; }
  // Where the window stands for its text: the place read at load when the whole window is on
  // the screen there, otherwise three quarters down the screen and centred, moved up or left
  // as far as the window needs to stay on it.
  int windowLeft() const { return placedLeft_; }
  int windowTop() const { return placedTop_; }
  int windowWidth() const { return windowWidth_; }
  int windowHeight() const { return windowHeight_; }
  int boxWidth() const { return boxWidth_; }
  int boxHeight() const { return boxHeight_; }
  // How far (in cells) line `line` is indented in the box, the lines being centred.
  double LineIndent(int line) const;
  bool typed() const { return typed_; }
  // What was typed so far on the answer line of a typed message.
  const std::string& typedText() const { return typedText_; }
  bool boxEnabled() const { return boxEnabled_; }
  int selectionStart() const { return selStart_; }
  int selectionLength() const { return selLength_; }

 private:
  int Caret(double x, int line) const;
  bool OnScreen(int left, int top) const;
  void Place();
  std::string text_;
  std::vector<Line> lines_;
  int screenWidth_ = 0, screenHeight_ = 0;
  int top_ = 0;
  int center_ = 0;
  int placedLeft_ = 0, placedTop_ = 0;
  int windowWidth_ = 6255;
  int windowHeight_ = kMessageHeight;
  int boxWidth_ = 6255;
  int boxHeight_ = kMessageBoxHeight;
  bool boxEnabled_ = false;
  bool typed_ = false;
  std::string typedText_;
  int selStart_ = 0;
  int selLength_ = 0;
};

// `text` broken at blanks into lines of at most `width` characters (a longer word is cut); the
// blank at each break belongs to no line. An empty text is one empty line.
std::vector<MessageWindowState::Line> WrapMessageText(const std::string& text, int width);

}  // namespace zodada
