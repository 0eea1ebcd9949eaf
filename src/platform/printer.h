// The printer the report engine talks to: fonts, measures, pages, orientation and the end of a
// document. Logic sees only this interface; the program installs the Qt printer (QPrinter over
// CUPS, or a PDF file when no printer is chosen or none exists), tests a fixed-metric printer.
// Texts are Windows-1252 bytes; measures are in inches.
#pragma once
#include <string>
#include <vector>

namespace zodada {

// The run-time error number of "printer error", which printers throw as RunError.
constexpr int kErrPrinter = 482;

enum class PrinterOrientation { Portrait = 1, Landscape = 2 };

class Printer {
 public:
  virtual ~Printer() = default;

  // The fonts the printer offers (the font list and its count) and its device name.
  virtual std::vector<std::string> FontNames() const = 0;
  virtual std::string DeviceName() const = 0;

  virtual void SetFontName(const std::string& name) = 0;
  virtual std::string FontName() const = 0;
  virtual void SetFontSize(double points) = 0;
  virtual double FontSize() const = 0;
  virtual void SetBold(bool on) = 0;
  virtual bool Bold() const = 0;
  virtual void SetItalic(bool on) = 0;
  virtual bool Italic() const = 0;
  // False when the printer refuses the orientation (the caller ignores that).
  virtual bool SetOrientation(PrinterOrientation orientation) = 0;
  virtual PrinterOrientation Orientation() const = 0;
  // The sheet the printer setup describes, `width` across and `length` down as it is printed,
  // in inches; the next document takes it. A printer keeps the paper it has; a PDF file's
  // pages take this size, so that a page as wide as the setup's prints on them whole.
  virtual void SetPageSize(double width, double length) {
    (void)width;
    (void)length;
  }

  // Printed width of the widest line and height of all lines of `text` (lines end at CR), in
  // inches, in the current font.
  virtual double TextWidth(const std::string& text) const = 0;
  virtual double TextHeight(const std::string& text) const = 0;

  // Prints one line at the current position and moves to the next line. Errors are RunError.
  virtual void PrintLine(const std::string& text) = 0;
  // Starts a new page of the document.
  virtual void NewPage() = 0;
  // Ends the document in progress, if any (it goes to the printer, or its file is written).
  virtual void EndDocument() = 0;
  // Ends the document in progress, if any, without printing it: nothing of it comes out and no
  // file of it is left (a print that failed half way).
  virtual void AbortDocument() = 0;
  // True while a document is in progress (something printed since the last end).
  virtual bool DocumentOpen() const = 0;
  // The file the last ended document went to when no paper comes out (a PDF file); empty for a
  // printer.
  virtual std::string DocumentFile() const { return std::string(); }
  // Names the documents that begin from now on by the report they print (its code); a printer
  // that writes files names each file by it.
  virtual void SetDocumentName(const std::string& name) { (void)name; }
};

// The installed printer; with none installed, a fixed-metric printer that keeps what it prints.
Printer& ReportPrinter();
// Installs `printer` (not owned); nullptr goes back to the built-in fixed-metric printer.
void InstallPrinter(Printer* printer);

}  // namespace zodada
