#include "support/printer_pages.h"

#include "core/printer_setups.h"

namespace zodada::testing {

const std::vector<PrinterPage>& PrinterPageTable() {
  static const std::vector<PrinterPage> pages = {
      {"a letter page", 850, 1100, 75, 50, 70, 50},
      {"the widest page: 254 characters", 2540, 1100, 75, 50, 70, 50},
      {"just wider than a report line", 2550, 1100, 75, 50, 70, 50},
      {"far wider than a report line", 32700, 1100, 75, 50, 70, 50},
      {"the smallest page: one character between the margins", 130, 1100, 75, 50, 70, 50},
      {"margins that leave one character", 850, 1100, 75, 50, 420, 420},
      {"no character between the margins", 129, 1100, 75, 50, 70, 50},
      {"a width of 0", 0, 1100, 75, 50, 70, 50},
      {"a negative width", -1300, 1100, 75, 50, 70, 50},
      {"margins wider than the page", 1300, 1100, 75, 50, 700, 700},
      {"negative margins", 850, 1100, 75, 50, -50, -50},
      {"a length that leaves one line", 850, 134, 75, 50, 70, 50},
      {"no line between the margins", 850, 133, 75, 50, 70, 50},
      {"a length of 0", 850, 0, 75, 50, 70, 50},
      {"a short page without margins", 850, 150, 0, 0, 70, 50},
      {"a page of a few lines", 850, 184, 0, 0, 70, 50},
      {"top and bottom margins longer than the page", 850, 1100, 600, 600, 70, 50},
  };
  return pages;
}

void UsePrinterPage(const PrinterPage& page) {
  PrinterSetup& s = CurrentPrinterSetup;
  s.pageWidth = page.width;
  s.pageLength = page.length;
  s.topMargin = page.top;
  s.bottomMargin = page.bottom;
  s.insideMargin = page.inside;
  s.outsideMargin = page.outside;
}

}  // namespace zodada::testing
