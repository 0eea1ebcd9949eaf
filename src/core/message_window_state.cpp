#include "core/message_window_state.h"

#include <cmath>

#include "common/fixed_text.h"
#include "core/shared_state.h"
#include "platform/settings_store.h"
#include "platform/virtual_keys.h"

namespace zodada {

void MessageWindowState::Load(int screenWidthTwips, int screenHeightTwips) {
  SetFormLoaded(9, 1, true);
  int saved = Settings().GetNumber(kAppName, kMessageSection, "TOP", 0);
  int defaultTop = saved == 0 ? screenHeightTwips * 3 / 4 : saved;
  int defaultCenter = saved == 0 ? screenWidthTwips / 2 : 0;
  top_ = Settings().GetNumber(kAppName, kMessageSection, "Top", defaultTop);
  center_ = Settings().GetNumber(kAppName, kMessageSection, "Center", defaultCenter);
  AnswerText.clear();
}

void MessageWindowState::SetText(const std::string& text) {
  text_ = text;
  AnswerKey = kKeyEsc;
  AnswerText = std::string(1, static_cast<char>(kKeyEsc));
  boxWidth_ = static_cast<int>(RTrim(text).size()) * kTwipsPerCell;
  windowWidth_ = boxWidth_ + kMessageMargins;
}

bool MessageWindowState::KeyDown(int virtualKey) {
  if (IsModifierKey(virtualKey)) return false;
  int code = IsKeypadDigit(virtualKey) ? '0' + (virtualKey - kVkNumpad0) : virtualKey;
  AnswerKey = static_cast<int16_t>(code);
  AnswerText = std::string(1, static_cast<char>(code));
  return true;
}

// The caret position at `x`, kept within the text as a text box keeps it.
int MessageWindowState::Caret(double x) const {
  long p = std::lround(x - static_cast<double>(kMessageBoxLeft) / kTwipsPerCell);
  long length = static_cast<long>(text_.size());
  return static_cast<int>(p < 0 ? 0 : (p > length ? length : p));
}

void MessageWindowState::MouseDown(double x) {
  if (x <= static_cast<double>(kMessageBoxLeft) / kTwipsPerCell) return;
  boxEnabled_ = true;
  selStart_ = Caret(x);
  selLength_ = 0;
}

void MessageWindowState::MouseMove(double x) {
  int p = Caret(x);
  int s = selStart_, l = selLength_;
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
    AnswerKey = kKeyEnter;
    AnswerText = "\r";
  }
  boxEnabled_ = false;
  return selLength_ < 2;
}

void MessageWindowState::Unload(int topTwips, int leftTwips) {
  top_ = topTwips;
  center_ = static_cast<int>(std::lround(leftTwips + windowWidth_ / 2.0));
  Settings().SaveNumber(kAppName, kMessageSection, "Top", top_);
  Settings().SaveNumber(kAppName, kMessageSection, "Center", center_);
  SetFormLoaded(9, 1, false);
}

}  // namespace zodada
