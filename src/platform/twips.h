// Twips, the unit of every window position and size: 1440 to the inch, so 15 to a pixel on a
// 96 dpi screen (Qt's device-independent pixels keep that ratio on scaled screens too).
#pragma once

namespace zodada {

constexpr int kTwipsPerPixel = 15;

// Nearest whole pixel of a twips measure (halves away from zero).
constexpr int TwipsToPixels(int twips) {
  return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                    : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}
constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace zodada
