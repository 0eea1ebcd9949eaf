// The group sheets, the registers and the relationship reports on every page of the printer page
// table: each run ends, keeping its headings and every word or saying that the page cannot hold
// the report.
#include "reports/group_fixture.h"
#include "reports/register_fixture.h"

namespace zodada::testing {
namespace {

// A layout wider than the page is asked about (answered No) or refused with the widest line.
const std::vector<std::string> kWideLayout = {"XXXXM009", "RELRM018"};

TEST_F(GroupReportTest, EveryPageKeepsOrTells) {
  MakeFamily();
  Select({1});
  for (const char* code : {"FXGR", "FFGR", "BLGR"}) {
    SCOPED_TRACE(code);
    ExpectEveryPageKeepsOrTells(
        [&] {
          if (std::string(code) == "BLGR") {
            user.Answer("GRPRM003", "1");
            user.Answer("GRPRM004", "1");
          }
          return Run(code);
        },
        kWideLayout);
  }
}

TEST_F(RegisterTest, EveryPageKeepsOrTells) {
  for (int16_t kind : {1, 2}) {
    SCOPED_TRACE(kind);
    ExpectEveryPageKeepsOrTells([&] { return Register(kind); }, kWideLayout);
  }
}

TEST_F(RelationshipReportTest, EveryPageKeepsOrTells) {
  for (const char* code : {"ARPT", "DRPT", "RRPT", "ASUM", "DSUM", "RSUM", "ADUP", "DDUP", "RELS"}) {
    SCOPED_TRACE(code);
    ExpectEveryPageKeepsOrTells([&] { return Run(code); }, kWideLayout);
  }
}

}  // namespace
}  // namespace zodada::testing
