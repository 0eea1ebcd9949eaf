// The Qt printer: QPrinter and QPainter over a CUPS printer, or a PDF file when no printer is
// chosen or none exists. Fonts are measured with the real font; the classic Windows font names
// of the printer setups map to the faces Debian has, and the line-drawing face's box codes
// print as box-drawing shapes.
#pragma once
#include <QFont>
#include <QString>
#include <memory>

#include "platform/printer.h"

class QPainter;
class QPrinter;

namespace zodada {

class QtPrinter : public Printer {
 public:
  // `pdfPath`: the file a document goes to when no printer is chosen or none exists.
  explicit QtPrinter(const QString& pdfPath);
  ~QtPrinter() override;

  // Chooses the CUPS printer by name; an empty or unknown name prints to the PDF file.
  void ChoosePrinter(const QString& name);
  void SetPdfPath(const QString& path);
  QString PdfPath() const { return pdfPath_; }
  bool PrintsToPdf() const;

  std::vector<std::string> FontNames() const override;
  std::string DeviceName() const override;
  void SetFontName(const std::string& name) override;
  std::string FontName() const override { return fontName_; }
  void SetFontSize(double points) override;
  double FontSize() const override { return font_.pointSizeF(); }
  void SetBold(bool on) override;
  bool Bold() const override { return font_.bold(); }
  void SetItalic(bool on) override;
  bool Italic() const override { return font_.italic(); }
  bool SetOrientation(PrinterOrientation orientation) override;
  PrinterOrientation Orientation() const override { return orientation_; }
  double TextWidth(const std::string& text) const override;
  double TextHeight(const std::string& text) const override;
  void PrintLine(const std::string& text) override;
  void NewPage() override;
  void EndDocument() override;
  bool DocumentOpen() const override { return painter_ != nullptr; }
  std::string DocumentFile() const override;


 private:
  void Begin();
  QString PrintedText(const std::string& text) const;
  void ApplyFont();

  QString pdfPath_;
  QString printerName_;
  std::string fontName_ = "MS LineDraw";
  QFont font_;
  PrinterOrientation orientation_ = PrinterOrientation::Portrait;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  double y_ = 0;              // baseline of the next line, device pixels from the page top
  bool pendingPage_ = false;  // a new page was asked for and nothing printed on it yet
};

}  // namespace zodada
