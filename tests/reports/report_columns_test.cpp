// The column layouts of the relationship reports, driven by small inputs: which columns, their
// widths, the spreading of spare width, the two fallbacks of a layout too wide, the table
// columns, the headings, and the lineage width over every ancestor count.
#include "reports/report_columns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

namespace zodada {
namespace {

// Field words: part 3 a short heading, part 2 a longer word.
std::map<std::string, LayoutField> Fields() {
  auto f = [](int16_t width, std::string p2, std::string p3) { return LayoutField{true, width, {"", p2, p3}}; };
  return {
      {"06010", f(0, "Notes:", "Notes")},    {"07011", f(0, "Lineage", "Lin")},
      {"07004", f(20, "Relationship", "Relationship")},
      {"07012", f(0, "Descent", "Desc")},    {"01020", f(0, "Name", "Name")},
      {"01010", f(5, "ID", "ID")},           {"01011", f(5, "FID", "FID")},
      {"01012", f(5, "MID", "MID")},         {"02010", f(5, "SID", "SID")},
      {"01015", f(1, "Sex", "S")},           {"01016", f(10, "Age", "Age")},
      {"01030", f(12, "Born", "Born")},      {"01032", f(0, "at", "Birth place")},
      {"01034", f(0, "Born", "Born")},       {"02020", f(11, "Married", "Married")},
      {"02021", f(0, "at", "Place")},        {"02024", f(0, "Married", "Married")},
      {"02015", f(10, "for", "Years")},      {"01040", f(12, "Died", "Died")},
      {"01042", f(0, "at", "Death place")},  {"01044", f(0, "Died", "Died")},
      {"07020", f(9, "Life", "Life")},       {"07021", f(20, "Line", "Line")},
      {"07001", f(0, "Gen", "Gen")},         {"07002", f(0, "Gen", "Gen")},
      {"07003", f(0, "Gen", "Gen")},         {"08001", f(6, "Totals", "Total")},
      {"08006", f(5, "Males", "Men")},       {"08007", f(5, "Females", "Women")},
  };
}

struct Options {
  std::map<std::string, int16_t> values;
  LayoutOption operator()(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? LayoutOption{} : LayoutOption{it->second, true};
  }
};

LayoutInput Input(std::map<std::string, int16_t> options = {}) {
  LayoutInput in;
  in.option = Options{std::move(options)};
  const auto fields = Fields();
  in.field = [fields](const std::string& code) {
    auto it = fields.find(code);
    return it == fields.end() ? LayoutField{} : it->second;
  };
  in.lineWidth = 250;
  in.margins = 10;
  return in;
}

std::vector<int16_t> Labels(const ColumnLayout& l) {
  std::vector<int16_t> out;
  for (int i = 1; i <= l.columnCount; ++i)
    if (l.fields[static_cast<size_t>(i)] != 0) out.push_back(l.fields[static_cast<size_t>(i)]);
  return out;
}

int16_t Width(const ColumnLayout& l, int label) { return l.widths[static_cast<size_t>(label)]; }
int16_t Gap(const ColumnLayout& l, int label) { return l.gaps[static_cast<size_t>(label)]; }

TEST(DetailLayout, RelativesLeftColumnsComeInTheirOrder) {
  LayoutInput in = Input();
  in.ancestors = 4;
  in.descendants = 3;
  in.generation = in.relationship = true;
  in.lineWidth = 1;  // widened to the total: nothing spread
  const ColumnLayout l = LayoutDetailColumns(in);
  ASSERT_EQ(l.status, -1);
  EXPECT_EQ(Labels(l), (std::vector<int16_t>{2, 24, 3, 4, 5}));
  EXPECT_EQ(l.leftCount, 4);
  EXPECT_EQ(Width(l, 2), 3) << "the text of -31";
  EXPECT_EQ(Width(l, 24), 2) << "a blank and the 4";
  EXPECT_EQ(Width(l, 4), 8) << "3 * D - 1";
  EXPECT_EQ(Width(l, 5), 35) << "MINM missing";
  EXPECT_EQ(Gap(l, 2), 1) << "the first left column";
  EXPECT_EQ(Gap(l, 5), 3) << "g + 1";
  EXPECT_EQ(l.starts[1], 1 + (3 + 1) / 2 - (3 + 1) / 2) << "the lineage data under its wider word";
}

TEST(DetailLayout, NameColumnWidths) {
  struct Case {
    std::map<std::string, int16_t> options;
    bool indented, freeForm;
    int16_t width;
  } cases[] = {
      {{{"MINM", 35}}, true, false, 44},  // 35 + 3 * D, no descent column
      {{{"MINM", 60}}, false, false, 52},
      {{{"MINM", 0}}, false, false, 0},   // set to 0 stays 0
      {{}, false, false, 35},
      {{{"MINM", 35}}, false, true, 55},  // free form adds 20
  };
  for (const Case& c : cases) {
    LayoutInput in = Input(c.options);
    in.descendants = 3;
    in.indented = c.indented;
    in.freeForm = c.freeForm;
    const ColumnLayout l = LayoutDetailColumns(in);
    EXPECT_EQ(Width(l, 5), c.width);
    const auto labels = Labels(l);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), 4), c.indented ? 0 : 1);
  }
}

// A layout without left columns: the name and the given right columns; spare width spreads
// over them from the name on.
ColumnLayout RightColumns(bool place, int spare) {
  LayoutInput in = Input({{"MNGP", 2}, {"MXGP", 5}, {"MINM", 30}});
  in.sex = in.date = true;
  in.place = place;
  in.lineWidth = 1;
  const ColumnLayout tight = LayoutDetailColumns(in);  // widened to its own total, nothing spread
  in.lineWidth = static_cast<int16_t>(tight.total + spare);
  return LayoutDetailColumns(in);
}

TEST(DetailLayout, SpareWidthGrowsTheGaps) {
  // 50 over 6 counted columns (name, sex, birth date and place, death date and place): the cap
  // G - g = 3 each, nothing more.
  ColumnLayout l = RightColumns(true, 50);
  ASSERT_EQ(Labels(l), (std::vector<int16_t>{5, 10, 12, 13, 19, 20}));
  for (int label : {10, 12, 13, 19, 20}) EXPECT_EQ(Gap(l, label), 2 + 3) << label;
  EXPECT_EQ(Gap(l, 5), 3 + 3);
  // 10 over 4 (name, sex, birth date, death date): s = 2, e = 2.
  l = RightColumns(false, 10);
  ASSERT_EQ(Labels(l), (std::vector<int16_t>{5, 10, 12, 19}));
  EXPECT_EQ(Gap(l, 5), 3 + 3);
  EXPECT_EQ(Gap(l, 10), 2 + 3);
  EXPECT_EQ(Gap(l, 12), 2 + 2);
  EXPECT_EQ(Gap(l, 19), 2 + 2);
  // The starts follow the gaps: the sex data (width 1) centred under its word "S".
  EXPECT_EQ(l.starts[1], 6);
  EXPECT_EQ(l.starts[2], 6 + 30 + 5);
}

TEST(DetailLayout, TooWideCombinesThenMovesIdsThenAsks) {
  LayoutInput in = Input();
  in.sex = in.age = in.date = in.place = true;
  in.marriage = 1;
  in.idSwitch = -1;
  in.notesSwitch = 1;  // the IDs right of the name
  in.lineWidth = 60;
  in.printer = true;
  std::vector<std::pair<int, int>> asked;
  in.confirmWide = [&](int available, int needed) {
    asked.emplace_back(available, needed);
    return true;
  };
  ColumnLayout l = LayoutDetailColumns(in);
  ASSERT_EQ(l.status, -1);
  EXPECT_TRUE(l.secondLine);
  EXPECT_TRUE(l.idsMoved);
  EXPECT_EQ(Labels(l), (std::vector<int16_t>{5, 10, 11, 14, 17, 21})) << "dates with places, no IDs";
  EXPECT_EQ(Width(l, 5), 4 * 5 + 18) << "the name widened for the ID line";
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::make_pair(70, l.total + 10));
  EXPECT_EQ(l.idSwitch, 2);
  EXPECT_EQ(l.lineWidth, l.total);

  // The screen widens without asking; the printer refused ends the layout.
  in.printer = false;
  asked.clear();
  l = LayoutDetailColumns(in);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(l.widenedTo, l.total + 10);
  in.printer = true;
  in.confirmWide = [](int, int) { return false; };
  EXPECT_EQ(LayoutDetailColumns(in).status, 0);
}

TEST(DetailLayout, MovedIdsWidenANarrowName) {
  LayoutInput in = Input({{"MINM", 10}});
  in.date = in.place = true;
  in.idSwitch = -1;
  in.lineWidth = 30;
  const ColumnLayout l = LayoutDetailColumns(in);
  EXPECT_TRUE(l.idsMoved);
  EXPECT_EQ(Width(l, 5), 4 * 5 + 18);
}

TEST(DetailLayout, HeadingCentresTheWords) {
  LayoutInput in = Input({{"MINM", 20}});
  in.ancestors = 2;
  in.relationship = true;
  in.lineWidth = 1;
  const ColumnLayout l = LayoutDetailColumns(in);
  // Lineage "-7" from 2 under "Lin" from 1; the relationship data from 6 (gap 2 after the
  // lineage word), its word centred from 10; the name data from 29, its word from 37.
  EXPECT_EQ(DetailHeadingText(l, false, 0, 0), "Lin" + std::string(6, ' ') + "Relationship" +
                                                   std::string(15, ' ') + "Name");
  EXPECT_EQ(l.starts[1], 2);
  EXPECT_EQ(l.starts[2], 6);
  EXPECT_EQ(l.starts[3], 29);
  // A column narrower than its word does not push the next ones past the measured total.
  EXPECT_EQ(l.starts[3] + 20 - 1, l.total);
}

TEST(DetailLayout, LifeLineTakesTheSpareWidthAndHeadsTheYears) {
  LayoutInput in = Input({{"MINM", 10}});
  in.lifeLine = true;
  in.lineWidth = 60;
  const ColumnLayout l = LayoutDetailColumns(in);
  EXPECT_EQ(Labels(l), (std::vector<int16_t>{5, 22, 23}));
  EXPECT_EQ(l.starts[3] + Width(l, 23) - 1, 60) << "the bar runs to the line's end";
  const std::string heading = DetailHeadingText(l, false, 1800, 2000);
  EXPECT_EQ(heading.substr(static_cast<size_t>(l.starts[3] - 1), 4), "1800");
  EXPECT_EQ(heading.substr(static_cast<size_t>(l.starts[3] + Width(l, 23) - 6), 4), "2000");
}

TEST(TableLayout, RelationshipTableColumns) {
  LayoutInput in = Input();
  in.code = "RELS";
  in.ancestors = 5;
  in.lowest = 2;
  in.lineWidth = 80;
  const ColumnLayout l = LayoutTableColumns(in);
  ASSERT_EQ(l.status, -1);
  ASSERT_EQ(l.columnCount, 8);
  const char* words[] = {"Gen", " 0", "-1", "-2", "-3", "-4", "-5", "Total"};
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(l.words[static_cast<size_t>(i)], words[i - 1]) << i;
  // Measured 1 + (1 + 8) + 7 * (2 + 6) = 66; 14 spare over 7 columns gives 2 each; centred.
  EXPECT_EQ(Gap(l, 2), 4);
  EXPECT_EQ(l.total, 1 + 9 + 7 * 10 - 7 * 10 + 7 * 10);
  EXPECT_EQ(l.starts[1], (80 - l.total) / 2 + 1);
  const auto headings = TableHeadingTexts(l, in, 8, 81);
  ASSERT_EQ(headings.size(), 1u);
  EXPECT_EQ(headings[0].find("Gen"), static_cast<size_t>(l.starts[1] + 2 - 1));
}

TEST(TableLayout, SummaryColumnsFollowTheOptions) {
  LayoutInput in = Input({{"CNOP", 1}, {"CO1P", 1}, {"CDUP", 1}, {"DTCT", 1}, {"AGES", 1}});
  in.code = "DSUM";
  const ColumnLayout d = LayoutTableColumns(in);
  EXPECT_EQ(Labels(d), (std::vector<int16_t>{1, 5, 7, 8, 3, 9, 19, 20, 24, 25})) << "no parent counts";
  in.code = "ASUM";
  in.relationship = true;
  const ColumnLayout a = LayoutTableColumns(in);
  EXPECT_EQ(Labels(a), (std::vector<int16_t>{1, 2, 6, 37, 5, 7, 8, 3, 9, 19, 20, 24, 25}));
  EXPECT_EQ(a.words[7], "Men") << "part 3 in the horizontal layout";
  in.vertical = true;
  in.ancestors = 3;
  const ColumnLayout v = LayoutTableColumns(in);
  EXPECT_EQ(v.words[7], "Males") << "part 2 in the vertical layout";
  EXPECT_EQ(v.widths[0], 12) << "the longest word, Relationship";
  const auto headings = TableHeadingTexts(v, in, 4, 100);
  ASSERT_EQ(headings.size(), 2u);
  // The cells from 12 + g = 14, six wide and g apart.
  EXPECT_EQ(headings[0], "Gen" + std::string(10, ' ') + "    -3      -2      -1       0   Total");
  EXPECT_EQ(headings[1], std::string(13, ' ') + "------  ------  ------  ------  ------");
}

// The text of a Double (15 significant digits) of -(2^(A+1) - 1), worked out on integers.
size_t ExpectedLineageWidth(int a) {
  const uint64_t v = (uint64_t{1} << (a + 1)) - 1;
  std::string digits = std::to_string(v);
  if (digits.size() <= 15) return digits.size() + 1;
  const int exponent = static_cast<int>(digits.size()) - 1;
  uint64_t scale = 1;
  for (size_t i = 15; i < digits.size(); ++i) scale *= 10;
  uint64_t mantissa = (v + scale / 2) / scale;  // 15 digits, rounded
  std::string m = std::to_string(mantissa);
  while (m.size() > 1 && m.back() == '0') m.pop_back();
  return 1 + m.size() + (m.size() > 1 ? 1 : 0) + 2 + std::to_string(exponent).size();
}

TEST(DetailLayout, LineageWidthForEveryAncestorCount) {
  EXPECT_EQ(LineageWidth(0), 2);
  EXPECT_EQ(LineageWidth(4), 3);
  for (int a = 0; a <= 60; ++a) EXPECT_EQ(static_cast<size_t>(LineageWidth(static_cast<int16_t>(a))), ExpectedLineageWidth(a)) << a;
}

}  // namespace
}  // namespace zodada
