// The Qt printer writes a report to a PDF file when no printer is chosen.
#include <QFile>
#include <QString>
#include <cstdlib>
#include <filesystem>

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
    pdf = dir.File("report.pdf");
    qtPrinter = std::make_unique<QtPrinter>(QString::fromStdString(pdf));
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
  std::string pdf;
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
