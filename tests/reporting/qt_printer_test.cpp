// The Qt printer writes a report to a PDF file when no printer is chosen: a new file for each
// document, named only once the document is whole.
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "core/shared_state.h"
#include "platform/printer.h"
#include "platform/qt_printer.h"
#include "reporting/page_layer.h"
#include "reporting/report_harness.h"
#include "reporting/report_output.h"

namespace zodada {
namespace {

using testing::ReportHarness;

class QtPrinterTest : public ReportHarness {
 protected:
  void SetUp() override {
    ReportHarness::SetUp();
    pdfDir = dir.File("pdf");
    std::filesystem::create_directory(pdfDir);
    qtPrinter = std::make_unique<QtPrinter>(QString::fromStdString(pdfDir));
    qtPrinter->ChoosePrinter(QString());  // no printer: the PDF file
    InstallPrinter(qtPrinter.get());
    // A letter page in the line-drawing face with form feeds, single-sided.
    testing::SetPrinterSetup("MS LineDraw", 850, 1100, 75, 50, 70, 50, 3);
  }
  void TearDown() override {
    InstallPrinter(nullptr);
    qtPrinter.reset();
    ReportHarness::TearDown();
  }
  // The names of the files in the PDF folder (or `folder`), hidden ones included.
  std::set<std::string> PdfFolder(const std::string& folder = std::string()) const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? pdfDir : folder))
      names.insert(entry.path().filename().string());
    return names;
  }
  void PrintOnPrinter(int lines, std::function<void(int)> onLine = {}) {
    OutputDevice.type = kOutputPrinter;
    OutputDevice.fileName = "PRINTER";
    RunReport(lines, 0, std::move(onLine));
  }
  std::string pdfDir;
  std::unique_ptr<QtPrinter> qtPrinter;
};

TEST_F(QtPrinterTest, AReportBecomesAPdfWithItsPages) {
  OutputDevice.type = kOutputPrinter;
  OutputDevice.fileName = "PRINTER";
  EXPECT_TRUE(qtPrinter->PrintsToPdf());
  // A box drawn with the line-drawing codes, then numbered lines over three pages.
  const std::string top = "\xDA" + std::string(20, '\xC4') + "\xBF";
  const std::string mid = "\xB3 Kadrevo Works      \xB3";
  const std::string bottom = "\xC0" + std::string(20, '\xC4') + "\xD9";
  RunReport(130, 0, [&](int n) {
    if (n <= 3) {
      SetPrintText(1, n == 1 ? top : n == 2 ? mid : bottom);
      WriteReportLine();
    }
  });
  const std::string pdf = qtPrinter->DocumentFile();
  EXPECT_EQ(pdf, pdfDir + "/ZODADA-TEST-1.pdf") << "named by the report";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  QFile file(QString::fromStdString(pdf));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page\n"), 3) << "three pages";
  EXPECT_GT(OutputDevice.pageWidth, 60);
  EXPECT_GT(OutputDevice.pageLength, 40);
  if (const char* keep = std::getenv("ZODADA_KEEP_PDF")) std::filesystem::copy_file(pdf, keep,
      std::filesystem::copy_options::overwrite_existing);
}

// A PDF page is the sheet the printer setup describes, so that a line as wide as the setup's
// page (a strip of a wide report) prints on it whole.
TEST_F(QtPrinterTest, APdfPageIsTheSetupsSheet) {
  struct Case { int16_t width, length, options; const char* mediaBox; };
  const Case cases[] = {
      {850, 1200, 3, "/MediaBox [0 0 612.000000 864.000000]"},        // the screen's long page
      {1100, 850, 3 + 32, "/MediaBox [0 0 792.000000 612.000000]"},  // landscape letter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mediaBox);
    testing::SetPrinterSetup("MS LineDraw", c.width, c.length, 75, 50, 70, 50, c.options);
    PrintOnPrinter(3);
    QFile file(QString::fromStdString(qtPrinter->DocumentFile()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(c.mediaBox));
  }
}

// Every print gets a file of its own: an earlier one is never replaced, nor touched.
TEST_F(QtPrinterTest, EachPrintLeavesAFileOfItsOwn) {
  PrintOnPrinter(3);
  const std::string first = pdfDir + "/ZODADA-TEST-1.pdf";
  ASSERT_TRUE(std::filesystem::exists(first));
  const std::string firstBytes = dir.Read("pdf/ZODADA-TEST-1.pdf");
  PrintOnPrinter(30);
  EXPECT_EQ(PdfFolder(), (std::set<std::string>{"ZODADA-TEST-1.pdf", "ZODADA-TEST-2.pdf"}));
  EXPECT_EQ(qtPrinter->DocumentFile(), pdfDir + "/ZODADA-TEST-2.pdf");
  EXPECT_EQ(dir.Read("pdf/ZODADA-TEST-1.pdf"), firstBytes);
  EXPECT_EQ(user.Count("XXXXM116"), 2) << "each notice names its own file";
}

// While a document is printed (here the strips of a report twice as wide as the page) no PDF
// file of it lies in the folder; it appears whole at the end.
TEST_F(QtPrinterTest, APdfAppearsOnlyWhenTheDocumentIsWhole) {
  Option("APST", 4);
  ApplyPrinterFont();
  contents.reports[0].def.textWidth = static_cast<int16_t>(2 * PrinterPageWidth());
  Load();
  int linesAsked = 0;
  std::set<std::string> pdfsWhilePrinting;
  PrintOnPrinter(3, [&](int) {
    ++linesAsked;
    for (const std::string& name : PdfFolder())
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0) pdfsWhilePrinting.insert(name);
  });
  EXPECT_GE(linesAsked, 6) << "two strips or more";
  EXPECT_TRUE(pdfsWhilePrinting.empty()) << *pdfsWhilePrinting.begin();
  EXPECT_EQ(PdfFolder(), std::set<std::string>{"ZODADA-TEST-1.pdf"}) << "and no temporary file stays";
}

// A file chosen in the printer dialog (which asked before replacing it) takes the next
// document only; the documents after it get new names in its folder, beside a file of the
// user's that already holds the first number.
TEST_F(QtPrinterTest, AChosenFileTakesTheNextDocumentOnly) {
  const std::string other = dir.File("other");
  std::filesystem::create_directory(other);
  dir.Write("other/mine.pdf", "an earlier print");
  dir.Write("other/ZODADA-TEST-1.pdf", "the user's own file");
  qtPrinter->ChoosePdfFile(QString::fromStdString(other + "/mine.pdf"));
  PrintOnPrinter(3);
  EXPECT_EQ(qtPrinter->DocumentFile(), other + "/mine.pdf");
  EXPECT_EQ(dir.Read("other/mine.pdf").substr(0, 4), "%PDF");
  PrintOnPrinter(3);
  EXPECT_EQ(qtPrinter->DocumentFile(), other + "/ZODADA-TEST-2.pdf");
  EXPECT_EQ(PdfFolder(other), (std::set<std::string>{"mine.pdf", "ZODADA-TEST-1.pdf", "ZODADA-TEST-2.pdf"}));
  EXPECT_EQ(dir.Read("other/ZODADA-TEST-1.pdf"), "the user's own file");
  EXPECT_TRUE(PdfFolder().empty());
}

// A document given up half way leaves no file, and an earlier file stays as it was.
TEST_F(QtPrinterTest, AnAbandonedDocumentLeavesNoFile) {
  PrintOnPrinter(3);
  const std::string firstBytes = dir.Read("pdf/ZODADA-TEST-1.pdf");
  qtPrinter->PrintLine("half a report");
  qtPrinter->NewPage();
  EXPECT_TRUE(qtPrinter->DocumentOpen());
  qtPrinter->AbortDocument();
  EXPECT_FALSE(qtPrinter->DocumentOpen());
  EXPECT_EQ(PdfFolder(), std::set<std::string>{"ZODADA-TEST-1.pdf"});
  EXPECT_EQ(dir.Read("pdf/ZODADA-TEST-1.pdf"), firstBytes);
}

TEST_F(QtPrinterTest, FontsAndMeasures) {
  qtPrinter->SetFontName("Courier New");
  qtPrinter->SetFontSize(12);
  qtPrinter->SetBold(true);
  EXPECT_EQ(qtPrinter->FontName(), "Courier New");
  EXPECT_DOUBLE_EQ(qtPrinter->FontSize(), 12);
  EXPECT_TRUE(qtPrinter->Bold());
  const double one = qtPrinter->TextWidth("x"), ten = qtPrinter->TextWidth("xxxxxxxxxx");
  EXPECT_GT(one, 0.05);
  EXPECT_NEAR(ten, 10 * one, 0.01) << "a fixed-width face";
  EXPECT_NEAR(qtPrinter->TextHeight(PrinterLineProbe), 10 * qtPrinter->TextHeight("x"), 1e-9);
  EXPECT_FALSE(qtPrinter->FontNames().empty());
  EXPECT_TRUE(qtPrinter->SetOrientation(PrinterOrientation::Landscape));
  EXPECT_EQ(qtPrinter->Orientation(), PrinterOrientation::Landscape);
}

}  // namespace
}  // namespace zodada
