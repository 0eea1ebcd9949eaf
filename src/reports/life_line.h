// The life-line bar of the detail report: a span of years drawn over w characters, with the
// birth, marriage, child's-birth and death characters at their years and the life fill between
// birth and death.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

struct LifeLineStyle {
  int16_t firstYear = 0, lastYear = 0;
  int width = 0;                    // w; 0 draws no bar
  std::string marks = "<    >";     // 1 before the span, 2 birth, 3 marriage, 4 child, 5 death, 6 after
  char blank = ' ', life = '-';
};

struct LifeLineYears {
  int16_t birth = 0, death = 0;     // death 9999: deceased, year unknown
  std::vector<int16_t> children, marriages;
};

// The bar, `width` characters (empty when the width is 0).
std::string LifeLineBar(const LifeLineStyle& style, const LifeLineYears& years);

}  // namespace zodada
