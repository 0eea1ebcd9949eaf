// The Qt printer: QPrinter and QPainter over a CUPS printer, or PDF files when no printer is
// chosen or none exists. Fonts are measured with the real font; the classic Windows font names
// of the printer setups map to the faces Debian has, and the line-drawing face's box codes
// print as box-drawing shapes.
//
// Each PDF document gets a file of its own, "ZODADA-<report>-<n>.pdf" with the first number no
// file has, so a print never replaces an earlier one. A document is written to a hidden
// temporary file beside it and takes its name only once it is whole; a failed or abandoned
// document leaves no file. Its pages are the printer setup's sheet (SetPageSize).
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
  // `pdfFolder`: where documents go as PDF files when no printer is chosen or none exists.
  explicit QtPrinter(const QString& pdfFolder);
  ~QtPrinter() override;

  // Chooses the CUPS printer by name; an empty or unknown name prints to PDF files.
  void ChoosePrinter(const QString& name);
  // The PDF file the user chose for the next document (the printer dialog asks before it
  // replaces a file that exists); its folder becomes the PDF folder, and later documents get
  // new names there.
  void ChoosePdfFile(const QString& path);
  // The file the next PDF document goes to.
  QString NextPdfFile() const;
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
  void SetPageSize(double width, double length) override;
  double TextWidth(const std::string& text) const override;
  double TextHeight(const std::string& text) const override;
  void PrintLine(const std::string& text) override;
  void NewPage() override;
  void EndDocument() override;
  void AbortDocument() override;
  bool DocumentOpen() const override { return painter_ != nullptr; }
  std::string DocumentFile() const override;
  void SetDocumentName(const std::string& name) override;

 private:
  void Begin();
  // The hidden temporary file beside `file` that a document is written to.
  static QString PartFileOf(const QString& file);
  // Ends the painting; false when the document could not be finished.
  bool EndPainting();
  // Gives the whole temporary file `partFile` its name; RunError when it cannot take it.
  void NamePdfFile(const QString& partFile);
  QString PrintedText(const std::string& text) const;
  void ApplyFont();

  QString pdfFolder_;
  QString chosenPdf_;               // the user's file for the next document; empty: a new name
  QString documentName_ = "report";  // the report the documents print
  QString partFile_;                // the temporary file of the PDF document in progress
  QString lastPdf_;                 // the file the last ended document went to
  double pageWidth_ = 0, pageLength_ = 0;  // the setup's sheet in inches; 0: the printer's own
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
