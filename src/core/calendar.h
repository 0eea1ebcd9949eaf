// Calendar arithmetic and date formats.
#pragma once
#include <cstdint>

namespace zodada {

void InitDateFormats(int16_t calendar, int16_t index);

}  // namespace zodada
