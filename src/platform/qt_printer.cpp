/*
 * Prints text line by line through a QPainter that exists only while a document is open, so a null
 * painter_ means no document. The first PrintLine or NewPage opens one through Begin, and
 * EndDocument or AbortDocument closes it. Font settings live in font_ and outlast documents, and
 * both measuring and drawing pass text through PrintedText, so widths match what is printed. For
 * PDF output, partFile_ carries the temporary name from Begin to the close, where NamePdfFile
 * renames the file or the file is removed.
 */
#include "platform/qt_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "common/run_error.h"
#include "platform/font_names.h"
#include "platform/line_drawing.h"
#include "platform/qt_ansi.h"

namespace zodada {

namespace {
// Splits at CR LF or a lone CR, so "a\r\nb\rc" gives three lines. Empty text still gives one empty
// line, which TextHeight counts as a full line.
QStringList LinesOf(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  return t.split(QLatin1Char('\r'));
}
}  // namespace

QtPrinter::QtPrinter(const QString& pdfFolder) : pdfFolder_(pdfFolder) {
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // Full page puts the origin at the paper's corner instead of inside the printer's margins.
  printer_->setFullPage(true);
  ChoosePrinter(QPrinterInfo::defaultPrinterName());
  SetFontName(fontName_);
  SetFontSize(10);
}

// EndDocument can throw RunError, and an exception must not leave a destructor.
QtPrinter::~QtPrinter() {
  try {
    EndDocument();
  } catch (...) {
  }
}

void QtPrinter::ChoosePrinter(const QString& name) {
  // An open document is finished on the old output first; if that throws, the old choice stays in
  // place.
  EndDocument();
  printerName_.clear();
  if (!name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name)) printerName_ = name;
  if (printerName_.isEmpty()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
  } else {
    printer_->setOutputFormat(QPrinter::NativeFormat);
    printer_->setPrinterName(printerName_);
  }
}

void QtPrinter::ChoosePdfFile(const QString& path) {
  chosenPdf_ = path;
  pdfFolder_ = QFileInfo(path).absolutePath();
}

QString QtPrinter::NextPdfFile() const {
  if (!chosenPdf_.isEmpty()) return chosenPdf_;
  const QDir folder(pdfFolder_);
  // The lowest free number wins: with 1 and 3 present the answer is 2. Nothing reserves the name,
  // so it can be taken before the document ends, and NamePdfFile asks again.
  for (int n = 1;; ++n) {
    const QString file = folder.filePath(QStringLiteral("ZODADA-%1-%2.pdf").arg(documentName_).arg(n));
    if (!QFileInfo::exists(file)) return file;
  }
}

// "/out/a.pdf" gives "/out/.a.pdf.part"; staying in the same folder lets the finished file be
// renamed, not copied.
QString QtPrinter::PartFileOf(const QString& file) {
  const QFileInfo target(file);
  return target.dir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".part"));
}

void QtPrinter::SetDocumentName(const std::string& name) {
  const QString trimmed = ToQString(name).trimmed();
  documentName_ = trimmed.isEmpty() ? QStringLiteral("report") : trimmed;
}

bool QtPrinter::PrintsToPdf() const { return printerName_.isEmpty(); }

std::string QtPrinter::DocumentFile() const { return PrintsToPdf() ? FromQString(lastPdf_) : std::string(); }

std::vector<std::string> QtPrinter::FontNames() const {
  // The Windows names the printer setups use come first, then the faces installed here.
  std::vector<std::string> names = WindowsFontNames();
  for (const QString& family : QFontDatabase::families()) names.push_back(FromQString(family));
  return names;
}

std::string QtPrinter::DeviceName() const {
  if (!PrintsToPdf()) return FromQString(printerName_);
  return FromQString(chosenPdf_.isEmpty() ? QStringLiteral("PDF files in ") + pdfFolder_
                                          : QStringLiteral("PDF file ") + chosenPdf_);
}

QString QtPrinter::PrintedText(const std::string& text) const {
  // The line-drawing face's box codes print as box-drawing shapes; other fonts show every byte
  // as its Windows-1252 character (so a name with an umlaut keeps it).
  return QString::fromStdString(TextInFont(text, fontName_));
}

void QtPrinter::SetFontName(const std::string& name) {
  // The name is kept as given because PrintedText chooses its conversion by it, while font_ gets
  // the mapped family.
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

// Without a painter there is nothing to update, since Begin hands font_ to the new one. In an open
// document the change applies from the next line drawn.
void QtPrinter::ApplyFont() {
  if (painter_) painter_->setFont(font_);
}

bool QtPrinter::SetOrientation(PrinterOrientation orientation) {
  // The orientation of a document in progress cannot change; the next document takes it.
  bool ok = printer_->setPageOrientation(orientation == PrinterOrientation::Landscape
                                             ? QPageLayout::Landscape
                                             : QPageLayout::Portrait);
  // A refused change leaves the reported orientation as it was.
  if (ok) orientation_ = orientation;
  return ok;
}

// The size is only stored here; Begin applies it to PDF output, so a change during a document
// waits for the next one. A sheet of 11 by 8.5 is passed on as 8.5 by 11.
void QtPrinter::SetPageSize(double width, double length) {
  pageWidth_ = width;
  pageLength_ = length;
}

double QtPrinter::TextWidth(const std::string& text) const {
  QFontMetricsF metrics(font_, printer_.get());
  double widest = 0;
  for (const QString& line : LinesOf(PrintedText(text)))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  // Dividing device pixels by dots per inch gives inches: 600 pixels at 1200 dpi is 0.5.
  return widest / printer_->resolution();
}

double QtPrinter::TextHeight(const std::string& text) const {
  QFontMetricsF metrics(font_, printer_.get());
  return LinesOf(PrintedText(text)).size() * metrics.lineSpacing() / printer_->resolution();
}

void QtPrinter::Begin() {
  // Drops a name left by a begin that failed. For a CUPS printer it stays empty, which is how
  // EndDocument knows there is no file to name.
  partFile_.clear();
  if (PrintsToPdf()) {
    // The document is written under a hidden name beside the file it becomes.
    partFile_ = PartFileOf(NextPdfFile());
    printer_->setOutputFileName(partFile_);
    // The sheet is given upright; the orientation turns it.
    if (pageWidth_ > 0 && pageLength_ > 0)
      printer_->setPageSize(QPageSize(QSizeF(std::min(pageWidth_, pageLength_), std::max(pageWidth_, pageLength_)),
                                      QPageSize::Inch, QString(), QPageSize::ExactMatch));
  }
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    // Without the reset the failed document would count as open; with it, the next PrintLine tries
    // again.
    painter_.reset();
    if (!partFile_.isEmpty()) QFile::remove(partFile_);
    throw RunError(kErrPrinter, FromQString(PrintsToPdf() ? NextPdfFile() : printerName_));
  }
  painter_->setFont(font_);
  // Text is drawn from its baseline, so the first one sits one ascent below the page top. With an
  // ascent of 150 and a line spacing of 190, baselines fall at 150, 340 and 530.
  y_ = QFontMetricsF(font_, printer_.get()).ascent();
  pendingPage_ = false;
}

void QtPrinter::PrintLine(const std::string& text) {
  if (!painter_) Begin();
  if (pendingPage_) {
    if (!printer_->newPage()) throw RunError(kErrPrinter, "new page");
    y_ = QFontMetricsF(font_, printer_.get()).ascent();
    pendingPage_ = false;
  }
  painter_->drawText(QPointF(0, y_), PrintedText(text));
  y_ += QFontMetricsF(font_, printer_.get()).lineSpacing();
}

void QtPrinter::NewPage() {
  if (!painter_) Begin();
  // The page is only noted here and started by the next PrintLine, so repeated calls give one page
  // break and a trailing call adds no blank sheet.
  pendingPage_ = true;
}

bool QtPrinter::EndPainting() {
  const bool ok = painter_->end();
  painter_.reset();
  pendingPage_ = false;
  return ok;
}

void QtPrinter::NamePdfFile(const QString& partFile) {
  namespace fs = std::filesystem;
  const fs::path part = QFile::encodeName(partFile).toStdString();
  std::error_code error;
  if (!chosenPdf_.isEmpty()) {
    // The user chose this file and was asked before it is replaced.
    const QString chosen = chosenPdf_;
    // Cleared before the rename, so the choice serves one finished document even if the rename
    // fails.
    chosenPdf_.clear();
    fs::rename(part, QFile::encodeName(chosen).toStdString(), error);
    if (!error) {
      lastPdf_ = chosen;
      return;
    }
  } else {
    // A file that took the name meanwhile is never replaced: the next number is tried.
    for (;;) {
      const QString target = NextPdfFile();
      // QFile::rename refuses an existing target, unlike the rename above, so a clash on number 3
      // leads to another round with 4.
      if (QFile::rename(partFile, target)) {
        lastPdf_ = target;
        return;
      }
      // The rename failed though the name is free, so another number would not help.
      if (!QFileInfo::exists(target)) break;
    }
  }
  QFile::remove(partFile);
  throw RunError(kErrPrinter, FromQString(partFile));
}

void QtPrinter::EndDocument() {
  if (!painter_) return;
  const bool ok = EndPainting();
  // partFile_ is emptied before anything can throw, so no stale name outlives the document.
  const QString part = std::exchange(partFile_, QString());
  if (!ok) {
    if (!part.isEmpty()) QFile::remove(part);
    throw RunError(kErrPrinter, FromQString(part.isEmpty() ? printerName_ : NextPdfFile()));
  }
  if (!part.isEmpty()) NamePdfFile(part);
}

// A chosen PDF file is not used up by an abandoned document; the next one still goes to it.
void QtPrinter::AbortDocument() {
  if (!painter_) return;
  if (!PrintsToPdf()) printer_->abort();
  EndPainting();
  const QString part = std::exchange(partFile_, QString());
  if (!part.isEmpty()) QFile::remove(part);
}

}  // namespace zodada
