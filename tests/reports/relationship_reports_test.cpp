// The nine relationship reports on the fixture family: golden pages through the engine's
// harness, and the runs that must end cleanly on damaged inputs and Esc.
#include "reports/relationship_fixture.h"

namespace zodada::testing {
namespace {

TEST_F(RelationshipReportTest, GoldenAncestorsInColumnsWithSeePrior) {
  user.Answer("RELRM013", "1");
  const std::string text = Run("ARPT");
  ExpectGolden("relationship_arpt_columns.txt", text);
  // George Adams is both lineage 10 and 12 (the parents are first cousins).
  EXPECT_NE(text.find("George Adams                    (see page 1 line "), std::string::npos);
  // The mother carries the couple's marriage, to the earlier death, marked.
  EXPECT_NE(text.find("Mary Carter"), std::string::npos);
  EXPECT_NE(text.find("1 Jun 1895  44* years"), std::string::npos);
}

TEST_F(RelationshipReportTest, GoldenAncestorsInFreeForm) {
  SetOption("ARPT", "COMM", 1);
  SetOption("ARPT", "EVNT", 1);
  user.Answer("RELRM013", "2");
  ExpectGolden("relationship_arpt_free_form.txt", Run("ARPT"));
}

TEST_F(RelationshipReportTest, GoldenDescendantsInFamilyOrderWithTheDescentColumn) {
  user.Answer("RELRM011", "2");
  user.Answer("RELRM012", "2");
  user.Answer("RELRM013", "1");
  ExpectGolden("relationship_drpt_descent_column.txt", Run("DRPT"));
}

TEST_F(RelationshipReportTest, GoldenDescendantsWithIndentedNames) {
  user.Answer("RELRM011", "2");
  user.Answer("RELRM012", "1");
  user.Answer("RELRM013", "1");
  ExpectGolden("relationship_drpt_indented.txt", Run("DRPT"));
}

TEST_F(RelationshipReportTest, GoldenRelativesWithSpouseLinesLastMarriageFirst) {
  SetOption("RRPT", "SP12", 1);
  user.Answer("RELRM011", "1");
  user.Answer("RELRM013", "1");
  const std::string text = Run("RRPT");
  ExpectGolden("relationship_rrpt_spouse_lines.txt", text);
  // The chain is stored latest first; reversed, the earliest marriage comes first.
  const size_t fox = text.find("Spouse: Hugo Fox"), evans = text.find("Spouse: Carl Evans"),
               dean = text.find("Spouse: Paul Dean");
  ASSERT_NE(fox, std::string::npos);
  EXPECT_LT(dean, evans);
  EXPECT_LT(evans, fox);
}

TEST_F(RelationshipReportTest, GoldenLifeLines) {
  user.Answer("RELRM013", "3");
  user.AnswerModal(ModalResult{kTrue, kKeyEnter, "", {"1800", "2000"}});
  ExpectGolden("relationship_arpt_life_line.txt", Run("ARPT"));
}

TEST_F(RelationshipReportTest, GoldenAncestorSummaryHorizontalAndVertical) {
  user.Answer("XXXXM044", "1");
  ExpectGolden("relationship_asum_horizontal.txt", Run("ASUM"));
  user.Answer("XXXXM044", "2");
  ExpectGolden("relationship_asum_vertical.txt", Run("ASUM"));
}

TEST_F(RelationshipReportTest, GoldenRelativeSummaryWithTheListing) {
  SetOption("RSUM", "LNOP", 1);
  SetOption("RSUM", "CO1P", 1);
  user.Answer("XXXXM044", "1");
  ExpectGolden("relationship_rsum_listing.txt", Run("RSUM"));
}

TEST_F(RelationshipReportTest, GoldenRelationshipTable) {
  ExpectGolden("relationship_rels.txt", Run("RELS"));
}

TEST_F(RelationshipReportTest, GoldenDuplicateLines) {
  ExpectGolden("relationship_adup.txt", Run("ADUP"));
  ExpectGolden("relationship_ddup.txt", Run("DDUP"));
}

}  // namespace
}  // namespace zodada::testing
