#include "platform/qt_printer.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

#include "common/run_error.h"
#include "platform/font_names.h"
#include "platform/line_drawing.h"
#include "platform/qt_ansi.h"

namespace zodada {

namespace {
constexpr int kPrinterError = 482;  // the run-time error number of "printer error"

QStringList LinesOf(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  return t.split(QLatin1Char('\r'));
}
}  // namespace

QtPrinter::QtPrinter(const QString& pdfPath) : pdfPath_(pdfPath) {
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer_->setFullPage(true);
  ChoosePrinter(QPrinterInfo::defaultPrinterName());
  SetFontName(fontName_);
  SetFontSize(10);
}

QtPrinter::~QtPrinter() {
  try {
    EndDocument();
  } catch (...) {
  }
}

void QtPrinter::ChoosePrinter(const QString& name) {
  EndDocument();
  printerName_.clear();
  if (!name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name)) printerName_ = name;
  if (printerName_.isEmpty()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(pdfPath_);
  } else {
    printer_->setOutputFormat(QPrinter::NativeFormat);
    printer_->setPrinterName(printerName_);
  }
}

void QtPrinter::SetPdfPath(const QString& path) {
  pdfPath_ = path;
  if (PrintsToPdf()) printer_->setOutputFileName(pdfPath_);
}

bool QtPrinter::PrintsToPdf() const { return printerName_.isEmpty(); }

std::string QtPrinter::DocumentFile() const { return PrintsToPdf() ? FromQString(pdfPath_) : std::string(); }

std::vector<std::string> QtPrinter::FontNames() const {
  // The Windows names the printer setups use come first, then the faces installed here.
  std::vector<std::string> names = WindowsFontNames();
  for (const QString& family : QFontDatabase::families()) names.push_back(FromQString(family));
  return names;
}

std::string QtPrinter::DeviceName() const {
  return FromQString(PrintsToPdf() ? QStringLiteral("PDF file ") + pdfPath_ : printerName_);
}

QString QtPrinter::PrintedText(const std::string& text) const {
  // The line-drawing face's box codes print as box-drawing shapes; other fonts show every byte
  // as its Windows-1252 character (so a name with an umlaut keeps it).
  return QString::fromStdString(TextInFont(text, fontName_));
}

void QtPrinter::SetFontName(const std::string& name) {
  fontName_ = name;
  font_.setFamily(ToQString(LinuxFontFamily(name)));
  font_.setStyleHint(QFont::TypeWriter);
  ApplyFont();
}

void QtPrinter::SetFontSize(double points) {
  font_.setPointSizeF(points > 0 ? points : 10);
  ApplyFont();
}

void QtPrinter::SetBold(bool on) {
  font_.setBold(on);
  ApplyFont();
}

void QtPrinter::SetItalic(bool on) {
  font_.setItalic(on);
  ApplyFont();
}

void QtPrinter::ApplyFont() {
  if (painter_) painter_->setFont(font_);
}

bool QtPrinter::SetOrientation(PrinterOrientation orientation) {
  // The orientation of a document in progress cannot change; the next document takes it.
  bool ok = printer_->setPageOrientation(orientation == PrinterOrientation::Landscape
                                             ? QPageLayout::Landscape
                                             : QPageLayout::Portrait);
  if (ok) orientation_ = orientation;
  return ok;
}

double QtPrinter::TextWidth(const std::string& text) const {
  QFontMetricsF metrics(font_, printer_.get());
  double widest = 0;
  for (const QString& line : LinesOf(PrintedText(text)))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest / printer_->resolution();
}

double QtPrinter::TextHeight(const std::string& text) const {
  QFontMetricsF metrics(font_, printer_.get());
  return LinesOf(PrintedText(text)).size() * metrics.lineSpacing() / printer_->resolution();
}

void QtPrinter::Begin() {
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    painter_.reset();
    throw RunError(kPrinterError, FromQString(PrintsToPdf() ? pdfPath_ : printerName_));
  }
  painter_->setFont(font_);
  y_ = QFontMetricsF(font_, printer_.get()).ascent();
  pendingPage_ = false;
}

void QtPrinter::PrintLine(const std::string& text) {
  if (!painter_) Begin();
  if (pendingPage_) {
    if (!printer_->newPage()) throw RunError(kPrinterError, "new page");
    y_ = QFontMetricsF(font_, printer_.get()).ascent();
    pendingPage_ = false;
  }
  painter_->drawText(QPointF(0, y_), PrintedText(text));
  y_ += QFontMetricsF(font_, printer_.get()).lineSpacing();
}

void QtPrinter::NewPage() {
  if (!painter_) Begin();
  pendingPage_ = true;
}

void QtPrinter::EndDocument() {
  if (!painter_) return;
  bool ok = painter_->end();
  painter_.reset();
  pendingPage_ = false;
  if (!ok) throw RunError(kPrinterError, FromQString(PrintsToPdf() ? pdfPath_ : printerName_));
}

}  // namespace zodada
