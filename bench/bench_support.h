// What the benchmarks share: the user who answers the questions of a run, and the printer
// setup they print with.
#pragma once
#include <cstdint>
#include <string>

#include "common/user_seam.h"
#include "core/printer_setups.h"
#include "core/run_state.h"

namespace zodada {

// Answers each waiting message with the key KeyFor gives for it (the message's id is in
// ShownMessageId) and every modal window with ModalAnswer; shows nothing.
class BenchAnswers : public UserSeam {
 public:
  void ShowMessageWindow(const std::string& text, bool waits) override {
    if (!waits) return;
    const char key = KeyFor(text);
    AnswerKey = static_cast<unsigned char>(key);
    AnswerText = std::string(1, key);
  }
  void CloseMessageWindow() override {}
  void ShowPlainBox(const std::string&) override {}
  void OpenDocument(const std::string&, const std::function<void()>&) override {}
  ModalResult RunModal(const ModalRequest&) override { return ModalAnswer(); }

 protected:
  virtual char KeyFor(const std::string& text) = 0;
  virtual ModalResult ModalAnswer() { return {}; }
};

// The printer setup: 10-point Courier New with headings and footings, on a page `width` by
// `length` hundredths of an inch. The caller may change it further (its line symbols) through
// the reference returned.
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
