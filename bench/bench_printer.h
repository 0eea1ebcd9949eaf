// The printer setup the benchmarks print with: 10-point Courier New with headings and footings,
// on a page `width` by `length` hundredths of an inch. The caller may change the setup further
// (its line symbols) through the reference returned.
#pragma once
#include <cstdint>

#include "core/printer_setups.h"
#include "core/run_state.h"

namespace zodada {

inline PrinterSetup& UseBenchPrinter(int16_t width, int16_t length, int16_t top, int16_t inside) {
  PrinterSetup setup;
  setup.fontSize = 10;
  setup.pageWidth = width;
  setup.pageLength = length;
  setup.topMargin = top;
  setup.bottomMargin = 50;
  setup.insideMargin = inside;
  setup.outsideMargin = 50;
  setup.options = 3;
  CurrentPrinterSetup = setup;
  PrinterFonts.assign(2, "Courier New");
  RunState.currentPrinterSetup = 1;
  return CurrentPrinterSetup;
}

}  // namespace zodada
