/*
 * Keeps a table of printer pages, each with the verdict expected for it, and copies the measures
 * of one row into the shared current setup. The verdicts are fixed values; nothing here works them
 * out.
 */
#include "support/printer_pages.h"

#include "core/printer_setups.h"

namespace zodada::testing {

const std::vector<PrinterPage>& PrinterPageTable() {
  // The limits come in pairs. 130 - 70 - 50 leaves 10 hundredths, one character, while 129 leaves
  // 9 and none. 134 - 75 - 50 leaves 9 hundredths, 0.54 of a line, which still counts as one; 133
  // leaves 0.48, which does not.
  static const std::vector<PrinterPage> pages = {
      {"a letter page", 850, 1100, 75, 50, 70, 50, false},
      {"the widest page: 254 characters", 2540, 1100, 75, 50, 70, 50, false},
      {"just wider than a report line", 2550, 1100, 75, 50, 70, 50, true},
      {"far wider than a report line", 32700, 1100, 75, 50, 70, 50, true},
      {"the smallest page: one character between the margins", 130, 1100, 75, 50, 70, 50, false},
      {"margins that leave one character", 850, 1100, 75, 50, 420, 420, false},
      {"no character between the margins", 129, 1100, 75, 50, 70, 50, true},
      {"a width of 0", 0, 1100, 75, 50, 70, 50, true},
      {"a negative width", -1300, 1100, 75, 50, 70, 50, true},
      {"margins wider than the page", 1300, 1100, 75, 50, 700, 700, true},
      {"negative margins", 850, 1100, 75, 50, -50, -50, true},
      {"a length that leaves one line", 850, 134, 75, 50, 70, 50, false},
      {"no line between the margins", 850, 133, 75, 50, 70, 50, true},
      {"a length of 0", 850, 0, 75, 50, 70, 50, true},
      {"a short page without margins", 850, 150, 0, 0, 70, 50, false},
      {"a page of a few lines", 850, 184, 0, 0, 70, 50, false},
      {"top and bottom margins longer than the page", 850, 1100, 600, 600, 70, 50, true},
  };
  return pages;
}

void UsePrinterPage(const PrinterPage& page) {
  // A reference, not a copy: the values go straight into the shared setup and stay until something
  // sets them again.
  PrinterSetup& s = CurrentPrinterSetup;
  s.pageWidth = page.width;
  s.pageLength = page.length;
  s.topMargin = page.top;
  s.bottomMargin = page.bottom;
  s.insideMargin = page.inside;
  s.outsideMargin = page.outside;
}

}  // namespace zodada::testing
