// A printer with fixed metrics, for tests and for runs without a window system: every character
// is a tenth of an inch wide and every line a sixth of an inch high at 10 points (both scale with
// the font size), and everything printed is kept as pages of text lines.
#pragma once
#include <string>
#include <vector>

#include "platform/printer.h"

namespace zodada {

class FixedMetricPrinter : public Printer {
 public:
  FixedMetricPrinter();

  std::vector<std::string> FontNames() const override;
  std::string DeviceName() const override { return "Fixed Metric Printer"; }
  void SetFontName(const std::string& name) override { font_ = name; }
  std::string FontName() const override { return font_; }
  void SetFontSize(double points) override { size_ = points; }
  double FontSize() const override { return size_; }
  void SetBold(bool on) override { bold_ = on; }
  bool Bold() const override { return bold_; }
  void SetItalic(bool on) override { italic_ = on; }
  bool Italic() const override { return italic_; }
  bool SetOrientation(PrinterOrientation orientation) override;
  PrinterOrientation Orientation() const override { return orientation_; }
  double TextWidth(const std::string& text) const override;
  double TextHeight(const std::string& text) const override;
  void PrintLine(const std::string& text) override;
  void NewPage() override;
  void EndDocument() override;
  void AbortDocument() override;
  bool DocumentOpen() const override { return open_; }

  // What was printed: one entry per ended document, each a list of pages of lines.
  using Page = std::vector<std::string>;
  const std::vector<std::vector<Page>>& documents() const { return documents_; }
  // All documents as one text: lines end in "\n", pages are separated by "\f\n" and documents by
  // a line "=== end of document ===".
  std::string Transcript() const;
  void Clear() { documents_.clear(); current_.clear(); open_ = false; }
  // Refuses landscape, as some printers do.
  void RefuseLandscape(bool refuse) { refuseLandscape_ = refuse; }
  // Fails (a printer error) on the `n`th line printed from now on; 0 never.
  void FailOnLine(int n) { failOnLine_ = n; }

 private:
  std::string font_ = "MS LineDraw";
  double size_ = 10;
  bool bold_ = false, italic_ = false, open_ = false, refuseLandscape_ = false;
  PrinterOrientation orientation_ = PrinterOrientation::Portrait;
  int failOnLine_ = 0;
  std::vector<Page> current_;
  std::vector<std::vector<Page>> documents_;
};

}  // namespace zodada
