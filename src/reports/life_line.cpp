/*
 * Draws a life as one string of w characters by turning years into columns and overwriting in
 * layers, so the order of the marks decides what stays visible.
 */
#include "reports/life_line.h"

#include "common/numbers.h"

namespace zodada {

std::string LifeLineBar(const LifeLineStyle& style, const LifeLineYears& years) {
  const int w = style.width;
  if (w <= 0) return std::string();
  std::string bar(static_cast<size_t>(w), style.blank);
  const double perCharacter = static_cast<double>(style.lastYear - style.firstYear) / w;
  // Kind 1 birth, 2 marriage, 3 child's birth, 4 death.
  auto mark = [&](int16_t year, int kind) {
    int position = w;
    char c = style.marks[5];
    if (year <= style.lastYear) {
      // A span of 1800 to 1900 over 50 characters gives 2 years each, so 1850 lands at position
      // 25, index 24.
      position = perCharacter > 0 ? static_cast<int>(RoundHalfEven((year - style.firstYear) / perCharacter)) : 1;
      c = style.marks[static_cast<size_t>(kind)];
      if (position < 0) {
        position = 1;
        c = style.marks[0];
      } else if (position == 0) {
        position = 1;
      } else if (position > w) {
        position = w;
        c = style.marks[5];
      }
    }
    bar[static_cast<size_t>(position - 1)] = c;
    if (position < w) {
      if (kind == 1 && years.death != 9999)
        bar.replace(static_cast<size_t>(position), static_cast<size_t>(w - position), static_cast<size_t>(w - position), style.life);
      if (kind == 4)
        bar.replace(static_cast<size_t>(position), static_cast<size_t>(w - position), static_cast<size_t>(w - position), style.blank);
    }
  };
  // Birth comes first because its life fill covers the rest of the bar; death comes last and
  // blanks what follows it. Marriages overwrite children in a shared column.
  if (years.birth > 0) mark(years.birth, 1);
  if (style.marks[3] != ' ')
    for (int16_t y : years.children)
      if (y > 0) mark(y, 3);
  if (style.marks[2] != ' ')
    for (int16_t y : years.marriages)
      if (y > 0) mark(y, 2);
  if (years.death > 0 && years.death < 9999) mark(years.death, 4);
  return bar;
}

}  // namespace zodada
