// The report engine driven by a small report program, pinned by expected page files.
#include <gtest/gtest.h>

#include "core/shared_state.h"
#include "reporting/report_harness.h"
#include "reporting/report_output.h"

namespace zodada {
namespace {

using testing::ReportHarness;

struct GoldenCase {
  const char* name;        // also the golden file
  int16_t destination;
  std::vector<std::pair<const char*, int16_t>> options;
  int16_t printerOptions;  // printer setup option bits
  int lines;
  int width;               // 0: short lines; otherwise a ruler this wide
  int16_t textWidth;       // of the report definition; 0 the page's
  int16_t pageWidth;       // of the printer setup, hundredths of an inch
  std::vector<std::pair<const char*, const char*>> answers;
  std::vector<const char*> asked;  // ids the run must ask, in order
};

class ReportGolden : public ReportHarness, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(ReportGolden, PagesMatchTheGoldenFile) {
  const GoldenCase& c = GetParam();
  for (const auto& [k, v] : c.options) Option(k, v);
  EngineLinks.printerSetup.options = c.printerOptions;
  EngineLinks.printerSetup.pageWidth = c.pageWidth;
  EngineLinks.reports[1].textWidth = c.textWidth;
  OutputDevice.type = c.destination;
  OutputDevice.fileName = c.destination == kOutputScreen ? kScreenReportFile : "EXPECTED.TXT";
  for (const auto& [id, answer] : c.answers) user.Answer(id, answer);
  RunReport(c.lines, c.width);
  std::vector<std::string> asked;
  for (const auto& id : user.ids())
    if (id.rfind("XXXXM0", 0) == 0 && id != "XXXXM015") asked.push_back(id);
  EXPECT_EQ(asked, std::vector<std::string>(c.asked.begin(), c.asked.end()));
  EXPECT_EQ(OutputDevice.openMark, '\0');
  const std::string text = c.destination == kOutputPrinter ? printer.Transcript() : ReportFileText();
  ExpectGolden(std::string(c.name) + ".txt", text);
}

const GoldenCase kGoldenCases[] = {
    {"headings_footings", kOutputScreen, {{"CPRT", 1}}, 3, 25, 0, 0, 400, {}, {}},
    {"no_headings", kOutputScreen, {{"HEAD", 0}, {"FOOT", 0}}, 3, 20, 0, 0, 400, {}, {}},
    {"blank_fill_pages", kOutputScreen, {}, 1, 14, 0, 0, 400, {}, {}},
    {"line_numbers_left", kOutputScreen, {{"LREF", 1}, {"REFL", 6}}, 3, 24, 0, 0, 400, {}, {}},
    {"line_numbers_right", kOutputScreen, {{"LREF", 1}, {"REFL", 7}}, 3, 24, 0, 0, 400, {}, {}},
    {"line_numbers_inside", kOutputPrinter, {{"LREF", 1}, {"REFL", 8}}, 2, 24, 0, 0, 400,
     {{"XXXXM072", "3"}}, {"XXXXM072"}},
    {"wide_strips", kOutputPrinter, {{"APST", 1}, {"HEAD", 0}, {"FOOT", 0}}, 3, 3, 190, 190, 800,
     {{"XXXXM007", "Y"}, {"XXXXM007", "Y"}}, {"XXXXM007", "XXXXM007"}},
    {"wide_strips", kOutputPrinter, {{"APST", 4}, {"HEAD", 0}, {"FOOT", 0}}, 3, 3, 190, 190, 800, {}, {}},
    {"odd_then_even", kOutputPrinter, {{"APST", 1}}, 2, 40, 0, 0, 400,
     {{"XXXXM072", "1"}, {"XXXXM081", "Y"}}, {"XXXXM072", "XXXXM081"}},
    {"odd_only", kOutputPrinter, {{"APST", 0}}, 2, 40, 0, 0, 400, {{"XXXXM072", "1"}}, {"XXXXM072"}},
    {"first_page_number", kOutputScreen, {{"BGNP", 5}}, 3, 14, 0, 0, 400, {}, {}},
    {"first_output_page", kOutputScreen, {{"BGPP", 3}}, 3, 40, 0, 0, 400, {}, {}},
    {"continuous_form", kOutputScreen, {{"CFRM", 1}}, 3, 25, 0, 0, 400, {}, {}},
    {"even_page_count", kOutputScreen, {{"EVPG", 1}}, 3, 16, 0, 0, 400, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Reports, ReportGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info) {
                           return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace zodada
