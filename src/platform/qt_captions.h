// Window captions shown whole: a title bar cuts a caption wider than its window, so every window
// is made at least as wide as its caption needs when it is shown or its caption changes.
#pragma once

class QString;
class QWidget;

namespace zodada {

// The width in pixels a title bar needs for the whole of `caption`: the caption in the bold
// title font and the room of the bar's icon and buttons.
int CaptionWidth(const QString& caption);
// Widens a top-level `window` narrower than its caption needs (a fixed width becomes the
// needed one); controls keep their places.
void FitWidthToCaption(QWidget& window);
// From now on every top-level window of the application is fitted to its caption when it is
// shown and when its caption changes; `keep` false stops that.
void KeepCaptionsWhole(bool keep = true);

}  // namespace zodada
