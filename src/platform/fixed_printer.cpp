/*
 * Plays a printer in memory: PrintLine and NewPage open a document when none is in progress and
 * add to current_, and EndDocument moves it to documents_, which Transcript turns into text.
 * AbortDocument drops current_ and leaves the ended documents alone. ReportPrinter falls back to
 * one such printer while nothing is installed.
 */
#include "platform/fixed_printer.h"

#include <algorithm>

#include "common/run_error.h"

namespace zodada {

namespace {
FixedMetricPrinter builtInPrinter;
Printer* installed = nullptr;

// The lines of a text that ends its lines with CR (a LF after a CR belongs to the same end).
std::vector<std::string> LinesOf(const std::string& text) {
  // Starts with one line, so an empty text counts as one line and a text ending in CR has one
  // more, empty, line.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      lines.emplace_back();
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}
}  // namespace

Printer& ReportPrinter() { return installed ? *installed : builtInPrinter; }
void InstallPrinter(Printer* printer) { installed = printer; }

FixedMetricPrinter::FixedMetricPrinter() = default;

std::vector<std::string> FixedMetricPrinter::FontNames() const {
  return {"Courier New", "MS LineDraw", "MS Sans Serif"};
}

bool FixedMetricPrinter::SetOrientation(PrinterOrientation orientation) {
  if (refuseLandscape_ && orientation == PrinterOrientation::Landscape) return false;
  orientation_ = orientation;
  return true;
}

double FixedMetricPrinter::TextWidth(const std::string& text) const {
  size_t widest = 0;
  for (const auto& line : LinesOf(text)) widest = std::max(widest, line.size());
  // Twenty characters at 12 points: 20 * 0.1 * 12 / 10 = 2.4 inches.
  return widest * 0.1 * size_ / 10;
}

double FixedMetricPrinter::TextHeight(const std::string& text) const {
  return LinesOf(text).size() * (size_ / 10) / 6;
}

void FixedMetricPrinter::PrintLine(const std::string& text) {
  // With n = 2 the first line lowers the count to 1 and the second to 0, which throws before
  // anything is stored; the count then stays 0 and later lines print.
  if (failOnLine_ > 0 && --failOnLine_ == 0) throw RunError(kErrPrinter, DeviceName());
  if (!open_) {
    open_ = true;
    current_.assign(1, Page{});
  }
  current_.back().push_back(text);
}

void FixedMetricPrinter::NewPage() {
  if (!open_) {
    open_ = true;
    current_.assign(1, Page{});
  }
  current_.emplace_back();
}

void FixedMetricPrinter::EndDocument() {
  if (!open_) return;
  // A new page that received nothing is not printed, as a real printer does not eject it.
  if (current_.size() > 1 && current_.back().empty()) current_.pop_back();
  documents_.push_back(current_);
  current_.clear();
  open_ = false;
}

void FixedMetricPrinter::AbortDocument() {
  current_.clear();
  open_ = false;
}

std::string FixedMetricPrinter::Transcript() const {
  std::string out;
  for (const auto& doc : documents_) {
    for (size_t p = 0; p < doc.size(); ++p) {
      if (p > 0) out += "\f\n";
      for (const auto& line : doc[p]) out += line + "\n";
    }
    out += "=== end of document ===\n";
  }
  return out;
}

}  // namespace zodada
