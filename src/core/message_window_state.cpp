/*
 * Keeps the message window's place, size, line breaks and answer as plain values. Load takes the
 * screen size and must come before SetText, which wraps the text, sizes the window from its
 * longest line and calls Place. Keys go through KeyDown; MouseDown, MouseMove and MouseUp share
 * one selection and find text positions with Caret. The answer is left in the shared AnswerKey and
 * AnswerText, and Unload saves the place for the next Load.
 */
#include "core/message_window_state.h"

#include <algorithm>
#include <cmath>

#include "common/fixed_text.h"
#include "core/shared_state.h"
#include "platform/settings_store.h"
#include "platform/virtual_keys.h"

namespace zodada {

// Each line takes as much as fits: with width 5, "AB CDE FG" gives {0, 2}, {3, 3} and {7, 2}. A
// width below 1 counts as 1, so that every turn moves `start` on.
std::vector<MessageWindowState::Line> WrapMessageText(const std::string& text, int width) {
  std::vector<MessageWindowState::Line> lines;
  const int length = static_cast<int>(text.size());
  width = std::max(width, 1);
  int start = 0;
  while (start < length) {
    if (length - start <= width) {
      lines.push_back({start, length - start});
      break;
    }
    // The last blank that leaves the line at most `width` long; none: the word is cut.
    int blank = -1;
    // Starts one past the last cell, since a blank there lets the line use its full width; the
    // index exists because more than `width` characters are left.
    for (int i = start + width; i > start; --i) {
      if (text[static_cast<size_t>(i)] == ' ') {
        blank = i;
        break;
      }
    }
    int end = blank > start ? blank : start + width;
    int shown = end;
    while (shown > start && text[static_cast<size_t>(shown - 1)] == ' ') --shown;
    lines.push_back({start, shown - start});
    start = end;
    while (start < length && text[static_cast<size_t>(start)] == ' ') ++start;
  }
  if (lines.empty()) lines.push_back({0, 0});
  return lines;
}

void MessageWindowState::Load(int screenWidthTwips, int screenHeightTwips) {
  SetFormLoaded(9, 1, true);
  screenWidth_ = screenWidthTwips;
  screenHeight_ = screenHeightTwips;
  // Read only to choose the defaults for the two reads below; 0 counts as nothing saved.
  int saved = Settings().GetNumber(kAppName, kMessageSection, "TOP", 0);
  int defaultTop = saved == 0 ? screenHeightTwips * 3 / 4 : saved;
  int defaultCenter = saved == 0 ? screenWidthTwips / 2 : 0;
  top_ = Settings().GetNumber(kAppName, kMessageSection, "Top", defaultTop);
  center_ = Settings().GetNumber(kAppName, kMessageSection, "Center", defaultCenter);
  AnswerText.clear();
  Place();
}

void MessageWindowState::SetText(const std::string& text, bool typed) {
  text_ = RTrim(text);
  typed_ = typed;
  typedText_.clear();
  AnswerKey = kKeyEsc;
  AnswerText = std::string(1, static_cast<char>(kKeyEsc));
  boxEnabled_ = false;
  selStart_ = selLength_ = 0;
  // The widest window is three quarters of the screen; the text wraps to the cells left in it.
  const int widest = screenWidth_ * 3 / 4;
  // A screen 15360 twips wide gives (11520 - 1200) / 120 = 86 cells.
  const int cells = std::max(1, (widest - kMessageMargins) / kTwipsPerCell);
  lines_ = WrapMessageText(text_, cells);
  int longest = 0;
  for (const Line& l : lines_) longest = std::max(longest, l.length);
  // A typed message gets one line more for its answer: with one line of text its box is 375 + 240
  // = 615 high instead of 375.
  const int extraLines = static_cast<int>(lines_.size()) - (typed_ ? 0 : 1);
  boxWidth_ = longest * kTwipsPerCell;
  windowWidth_ = boxWidth_ + kMessageMargins;
  boxHeight_ = kMessageBoxHeight + extraLines * kTwipsPerLine;
  windowHeight_ = kMessageHeight + extraLines * kTwipsPerLine;
  Place();
}

bool MessageWindowState::OnScreen(int left, int top) const {
  return left >= 0 && top >= 0 && left + windowWidth_ + kMessageSides <= screenWidth_ &&
         top + windowHeight_ + kMessageCaption <= screenHeight_;
}

// Leaves top_ and center_ alone, so that a later, smaller text can still stand there. On a screen
// 11520 high, a window 3480 high that does not fit falls back to the lesser of 8640 and 7590; a
// window larger than the screen starts at 0.
void MessageWindowState::Place() {
  placedLeft_ = center_ - windowWidth_ / 2;
  placedTop_ = top_;
  if (OnScreen(placedLeft_, placedTop_)) return;
  placedLeft_ = std::max(0, std::min(screenWidth_ / 2 - windowWidth_ / 2, screenWidth_ - windowWidth_ - kMessageSides));
  placedTop_ = std::max(0, std::min(screenHeight_ * 3 / 4, screenHeight_ - windowHeight_ - kMessageCaption));
}

bool MessageWindowState::KeyDown(int virtualKey, char character) {
  if (IsModifierKey(virtualKey)) return false;
  if (typed_ && virtualKey != kVkEscape) {
    if (virtualKey == kVkReturn) {
      AnswerKey = kKeyEnter;
      AnswerText = typedText_.empty() ? std::string(1, '\r') : typedText_;
      return true;
    }
    if (virtualKey == kVkBack) {
      if (!typedText_.empty()) typedText_.pop_back();
    } else if (IsKeypadDigit(virtualKey)) {
      typedText_ += static_cast<char>('0' + (virtualKey - kVkNumpad0));
    } else if (static_cast<unsigned char>(character) >= 32 &&
               static_cast<int>(typedText_.size()) < boxWidth_ / kTwipsPerCell - 1) {
      typedText_ += character;
    }
    return false;
  }
  // Other keys answer with their virtual key code, not the character typed, so a letter answers as
  // its capital whatever the Shift state.
  int code = IsKeypadDigit(virtualKey) ? '0' + (virtualKey - kVkNumpad0) : virtualKey;
  AnswerKey = static_cast<int16_t>(code);
  AnswerText = std::string(1, static_cast<char>(code));
  return true;
}

double MessageWindowState::LineIndent(int line) const {
  if (line < 0 || line >= static_cast<int>(lines_.size())) return 0;
  const int longest = boxWidth_ / kTwipsPerCell;
  return (longest - lines_[static_cast<size_t>(line)].length) / 2.0;
}

// The caret position at `x` on `line`, kept within that line as a text box keeps it, as an
// index into the whole text.
int MessageWindowState::Caret(double x, int line) const {
  line = std::clamp(line, 0, static_cast<int>(lines_.size()) - 1);
  const Line& l = lines_[static_cast<size_t>(line)];
  // The box starts 5 cells in: x = 9.4 on a line indented 2.5 gives 1.9, rounded to caret 2 of
  // that line.
  long p = std::lround(x - static_cast<double>(kMessageBoxLeft) / kTwipsPerCell - LineIndent(line));
  return l.start + static_cast<int>(std::clamp(p, 0L, static_cast<long>(l.length)));
}

void MessageWindowState::MouseDown(double x, int line) {
  boxEnabled_ = true;
  selStart_ = Caret(x, line);
  selLength_ = 0;
}

void MessageWindowState::MouseMove(double x, int line) {
  if (!boxEnabled_) return;
  int p = Caret(x, line);
  int s = selStart_, l = selLength_;
  // Going left moves the start and keeps the end: a press at 5 moved to 4 selects one character
  // from 4.
  if (p > 0 && p < s) {
    selStart_ = p;
    selLength_ = s + l - p;
  } else if (p > s) {
    selLength_ = p - s;
  }
}

bool MessageWindowState::MouseUp() {
  if (selLength_ == 1) {
    std::string picked = Mid(text_, static_cast<size_t>(selStart_) + 1, 1);
    char c = picked.empty() ? ' ' : picked[0];
    AnswerText = std::string(1, c);
    AnswerKey = static_cast<unsigned char>(c);
  } else if (selLength_ == 0) {
    // A click is Enter: a typed message answers with what was typed.
    AnswerKey = kKeyEnter;
    AnswerText = typedText_.empty() ? std::string(1, '\r') : typedText_;
  }
  boxEnabled_ = false;
  // With two or more characters selected the answer is unchanged and the window stays open for
  // another pick.
  return selLength_ < 2;
}

void MessageWindowState::Unload(int topTwips, int leftTwips) {
  if (OnScreen(leftTwips, topTwips)) {
    top_ = topTwips;
    // The centre is saved rather than the left edge, so that windows of different widths line up
    // on it.
    center_ = static_cast<int>(std::lround(leftTwips + windowWidth_ / 2.0));
    Settings().SaveNumber(kAppName, kMessageSection, "Top", top_);
    Settings().SaveNumber(kAppName, kMessageSection, "Center", center_);
  }
  SetFormLoaded(9, 1, false);
}

}  // namespace zodada
