// Printer pages within, at, just past and far past each limit of what a page must leave for the
// reports, measured at ten characters and six lines an inch (a 10-point fixed-metric font).
#pragma once
#include <cstdint>
#include <vector>

namespace zodada::testing {

struct PrinterPage {
  const char* what;
  // Hundredths of an inch.
  int16_t width, length, top, bottom, inside, outside;
  bool refused;  // by the setup form and the start of every run

};

// The letter page; the widest and the smallest width the setup form takes; margins that leave
// one character; a length that leaves one line; and the pages the form refuses, as a damaged
// printer definition file could still hold them.
const std::vector<PrinterPage>& PrinterPageTable();

// Gives the current printer setup the page values of `page`; its font and options stay.
void UsePrinterPage(const PrinterPage& page);

}  // namespace zodada::testing
