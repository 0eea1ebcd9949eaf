// The filled-in ancestor charts: the base's chart, then one continuation chart for every first
// occurrence in generations 4, 8, 12 ..., each asked about, filled from the work file and
// printed with the page number planned for it.
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "charts/ancestor_chart.h"
#include "charts/ancestor_chart_work.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/chain_links.h"
#include "core/chain_walk.h"
#include "core/family_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "common/binary_fields.h"
#include "reporting/reference_file.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"

namespace zodada {

namespace {

// One planned chart. The root is kept as an index into run.work.records, level is the root's
// generation divided by four, and the page is fixed before any chart is drawn, so that a chart can
// refer to one that comes later.
struct ChartPlan {
  size_t root = 0;      // record index
  int16_t level = 0;
  int16_t page = 0;
  std::string id;
};

// State shared by the helpers below for one run. Assigning a fresh FilledRun at the start drops
// the plan, the pages and the records of the previous run; level and page change with each chart
// drawn.
struct FilledRun {
  int16_t layout = 1;
  bool alin = false, lkpg = false;
  int16_t idSetting = 0;   // 0 none, any other value before every name
  bool idInHeading = false;
  bool references = false;
  AncestorChartWork work;
  std::unordered_map<int16_t, int16_t> chartPage;  // by person number
  std::vector<ChartPlan> charts;
  int16_t level = 0;
  int16_t page = 0;
  std::vector<std::string> form;  // the page as the form left it
};

FilledRun run;

const ChartNode& Node(int n) { return ChartNodeLayout[static_cast<size_t>(run.layout)][static_cast<size_t>(n)]; }

// An empty answer or a letter missing from YesNoLetters matches nothing, so neither can be taken
// for a choice.
bool AnswerIs(size_t letter) { return YesNoLetters.size() > letter && !AnswerText.empty() && AnswerText == YesNoLetters[letter]; }

std::string Trimmed(const std::string& s) { return LTrim(RTrim(s)); }

// A slot outside ReportLabels, negative ones included, gives an empty text; it is static so that
// the returned reference stays valid.
const std::string& Label(int slot) {
  static const std::string none;
  return static_cast<size_t>(slot) < ReportLabels.size() ? ReportLabels[static_cast<size_t>(slot)] : none;
}

// Writes `value` from the first two-blank place after column `from` of `line` (one blank after
// the label), up to column `end`.
void PutValue(int line, int from, const std::string& value, int end) {
  if (line < 0 || line >= kChartLines || from < 1) return;
  const size_t p = ChartPage[static_cast<size_t>(line)].find("  ", static_cast<size_t>(from - 1));
  if (p == std::string::npos) return;
  // p is 0-based and the column 1-based, so adding 2 lands on the second of the two blanks. A
  // five-letter label at column 10 ends at 14, p is 14 and the value starts at column 16. A value
  // already in place would push a second one behind it.
  const int column = static_cast<int>(p) + 2;
  if (column > end) return;
  PutChartText(line, column, value, std::min<int>(end - column + 1, static_cast<int>(value.size())));
}

// The column of the second label of a two-label line of the five-generation layout.
int SecondLabelColumn(int line, int from, int gap) {
  // The gap counts from the first blank after the first label: with that blank at column 15 and a
  // gap of 13, the second label is at column 28. Without two blanks the result lies past the page,
  // which makes the callers leave out the second value.
  const size_t p = ChartPage[static_cast<size_t>(line)].find("  ", static_cast<size_t>(from - 1));
  return p == std::string::npos ? kChartColumns + 1 : static_cast<int>(p) + 1 + gap;
}

std::string PageText(int16_t page) { return " " + IntText(page); }

// A repeated person carries a negative number, so the absolute value finds the page planned at the
// first occurrence. A person who is the root of no chart gives 0.
int16_t PageOf(const ChartAncestor& a) {
  const auto it = run.chartPage.find(static_cast<int16_t>(std::abs(a.record.person)));
  return it == run.chartPage.end() ? 0 : it->second;
}

// Works on the person currently in Person, so the caller must have read that record first.
std::string PersonName() {
  std::string name = RTrim(PersonNameText(0));
  if (run.idSetting != 0) name = "(" + IntText(Person.ownNumber) + ")" + name;
  return name;
}

// The entry is handed over through shared fields and written at once under the page planned for
// the chart, not the page last printed. The line page and position are cleared afterwards so that
// they do not carry over into later entries.
void QueueReference(int16_t person, int16_t kind, double position, int up) {
  if (!run.references || person <= 0) return;
  PageState.pendingPerson = person;
  PageState.pendingKind = kind;
  PageState.linePage = run.page;
  PageState.linePosition = position;
  RefEntryBuffer.up = static_cast<uint8_t>(up);
  RefEntryBuffer.down = 0;
  AddCrossReference();
  WriteCrossReferences();
  PageState.linePage = 0;
  PageState.linePosition = 0;
}


// The marriage of `self` with `partner` (any partner when `anyPartner`): true with Marriage read.
bool FindMarriage(int16_t self, int16_t first, int16_t partner, bool anyPartner) {
  bool found = false;
  // With anyPartner the walk stops at the first marriage in the chain. A failed read also ends it,
  // with false as the result. After false, Marriage may hold some other couple's record and must
  // not be drawn.
  WalkChain(
      FromStoredRecord(first), MiscCount(),
      [&](int32_t link) -> std::optional<int32_t> {
        ReadMiscRecord(ToStoredRecord(link));
        if (StatusFlag != kTrue) return std::nullopt;
        const int16_t other = Marriage.partner1 == self ? Marriage.partner2 : Marriage.partner1;
        if (anyPartner || other == partner) {
          found = true;
          return std::nullopt;
        }
        return FromStoredRecord(NextMarriageOf(self));
      },
      "marriage");
  return found;
}

// The texts start as blanks of fixed width, which VitalEventsText then fills from the current
// person; the drawing code trims them before use.
struct Vitals {
  std::string bdate = std::string(12, ' '), bplace = std::string(41, ' ');
  std::string ddate = std::string(12, ' '), dplace = std::string(41, ' ');
  std::string age = std::string(3, ' ');
};

Vitals PersonVitals() {
  Vitals v;
  VitalEventsText(v.bdate, v.bplace, v.ddate, v.dplace, v.age);
  return v;
}

std::string DeathText(const Vitals& v) {
  std::string text = RTrim(v.ddate);
  if (!text.empty() && v.age != " ??" && !Trimmed(v.age).empty())
    text += " " + ChartWords.atAge + " " + Trimmed(v.age);
  return text;
}

// A two-label line of the five-generation layout: the first value, then the second label's
// value.
void PutTwoValues(int line, int from, int end, const std::string& first, const std::string& second) {
  // The second label must be located before the first value is written, since the value takes up
  // the two blanks the search relies on. The first value ends two columns before that label, which
  // keeps one blank between them.
  const int second_label = SecondLabelColumn(line, from, 13);
  PutValue(line, from, first, std::min(end, second_label - 2));
  if (second_label <= end) PutValue(line, second_label, second, end);
}

void DrawBirth(int n, const NodeBox& b, const Vitals& v) {
  const int l = Node(n).line, end = b.detailColumn + b.w2 - 1;
  if (run.layout == 1) {
    PutValue(l + 1, b.detailColumn, Trimmed(v.bdate), end);
    PutValue(l + 2, b.detailColumn, RTrim(v.bplace), end);
  } else if (n >= 16 && n <= 31) {
    // The generation-5 line is written anew: birth, and the death label 15 columns after it.
    PutChartText(l + 1, b.detailColumn, Label(5), b.w2);
    // Measured after the birth label is written but before the birth date, because the date would
    // move the first pair of blanks. A death label that would start beyond the box is left out
    // together with its date.
    const int deathColumn = SecondLabelColumn(l + 1, b.detailColumn, 15);
    PutValue(l + 1, b.detailColumn, Trimmed(v.bdate), std::min(end, deathColumn - 2));
    if (deathColumn <= end) {
      PutChartText(l + 1, deathColumn, Label(11), end - deathColumn + 1);
      PutValue(l + 1, deathColumn, Trimmed(v.ddate), end);
    }
  } else {
    PutTwoValues(l + 1, b.detailColumn, end, Trimmed(v.bdate), RTrim(v.bplace));
  }
}

void DrawDeath(int n, const NodeBox& b, const Vitals& v) {
  // DrawBirth has already put the death date on the single detail line of these nodes.
  if (run.layout == 2 && n >= 16 && n <= 31) return;
  const int l = Node(n).line, end = b.detailColumn + b.w2 - 1, m = b.marriage;
  if (run.layout == 1) {
    PutValue(l + 3 + 2 * m, b.detailColumn, DeathText(v), end);
    PutValue(l + 4 + 2 * m, b.detailColumn, RTrim(v.dplace), end);
  } else {
    PutTwoValues(l + 2 + m, b.detailColumn, end, RTrim(v.ddate), RTrim(v.dplace));
  }
}

// Draws the record left in Marriage by a successful FindMarriage; without a place reference the
// place stays empty.
void DrawMarriage(int n, const NodeBox& b) {
  const int l = Node(n).line, end = b.detailColumn + b.w2 - 1;
  std::string place, endPlace;
  if (Marriage.placeNames != 0) ReadPlaceNames(Marriage.placeNames, 3, place, endPlace);
  const std::string date = DayMonthYearText(Marriage.marriageMonthDay, Marriage.marriageYear, 1);
  if (run.layout == 1) {
    PutValue(l + 3, b.detailColumn, date, end);
    PutValue(l + 4, b.detailColumn, RTrim(place), end);
  } else {
    PutTwoValues(l + 2, b.detailColumn, end, date, RTrim(place));
  }
}

// How a chart is named in references: its page or its identifier.
std::string ChartReference(const ChartAncestor& root) {
  return run.lkpg ? PageText(PageOf(root)) : ChartIdText(root.generation, root.record.ahnentafel);
}

// The chart and node of the first occurrence of a repeated person.
struct FirstPlace {
  const ChartAncestor* root;
  double node;
  double ahnentafel;
};
// Finds the chart whose root lies d generations below the first occurrence. The five-generation
// layout draws generations 4, 8 and so on as full boxes of the chart before, hence d becomes 4
// there instead of 0.
FirstPlace PlaceOfFirst(const ChartAncestor& a) {
  const ChartAncestor& first = run.work.FirstOccurrence(a);
  int d = first.generation % 4;
  if (run.layout == 2 && d == 0 && first.generation > 0) d = 4;
  const ChartAncestor& root = run.work.Down(first, d);
  // Turns the Ahnentafel number into a node number relative to the root. For number 45 in
  // generation 5, d is 1 and the root is 22, so the node is 45 - 21 * 2 = 3, the mother of the
  // root.
  const double node = first.record.ahnentafel - (root.record.ahnentafel - 1) * std::ldexp(1.0, d);
  return {&root, node, first.record.ahnentafel};
}

std::string NumberOrAhnentafel(double node, double ahnentafel) {
  return run.alin ? Trimmed(AhnentafelText(ahnentafel)) : Trimmed(AhnentafelText(node));
}

void DrawRepeatNote(int n, const NodeBox& b, const ChartAncestor& a) {
  const FirstPlace f = PlaceOfFirst(a);
  std::string note = "(" + ChartWords.sameAs + " " + NumberOrAhnentafel(f.node, f.ahnentafel) + " ";
  note += run.lkpg ? ChartWords.onPage + " " + Trimmed(PageText(PageOf(*f.root)))
                   : ChartWords.onChart + " " + ChartIdText(f.root->generation, f.root->record.ahnentafel);
  note += ")";
  const int l = Node(n).line, m = b.marriage;
  const bool fifth = run.layout == 2 && n >= 16;
  // The note takes the first line after the birth details, where marriage or death would start,
  // and the loop below covers the rest of those lines. A generation-5 box has one detail line, so
  // there the note goes over birth and death.
  const int line = run.layout == 1 ? l + 3 : fifth ? l + 1 : l + 2;
  PutChartText(line, b.detailColumn, note, b.w2);
  if (fifth) return;
  const int blanks = run.layout == 1 ? (m ? 3 : 1) : (m ? 1 : 0);
  for (int k = 1; k <= blanks; ++k) PutChartText(line + k, b.detailColumn, "", b.w2);
}

void DrawContinuation(int n, const ChartAncestor& a) {
  const bool repeat = a.record.person < 0;
  // DrawNode has already written the repeat note into the box in this layout.
  if (run.layout == 2 && repeat) return;
  const int column = run.layout == 1 ? Node(n).column + 1 : 125;
  std::string text = ">";
  if (repeat) {
    const FirstPlace f = PlaceOfFirst(a);
    text += ChartReference(*f.root) + "(" + NumberOrAhnentafel(f.node, f.ahnentafel) + ")";
  } else {
    // A first occurrence in this column is the root of its own continuation chart, so the
    // reference is to the person's own page or identifier. The generation is that of the next
    // level: on a level 1 chart it is 4 * 1 + 4 = 8.
    text += run.lkpg ? PageText(PageOf(a)) : ChartIdText(static_cast<int16_t>(4 * run.level + 4), a.record.ahnentafel);
  }
  PutChartText(Node(n).line, column, text);
}

// Draws the record `a` (its person in Person) on node n.
void DrawNode(int n, const ChartAncestor& a) {
  const bool fifth = n >= 16 && n <= 31;
  if (run.layout == 1 && fifth) {
    DrawContinuation(n, a);
    return;
  }
  const NodeBox b = ChartNodeBox(run.layout, n);
  std::string name;
  if (run.alin) name = AhnentafelText(a.record.ahnentafel) + " ";
  else if (n >= 2) name = n < 10 ? " " + std::to_string(n) + "." : std::to_string(n) + ".";
  PutChartText(b.nameLine, b.s, name + PersonName(), b.w1);
  const Vitals v = PersonVitals();
  DrawBirth(n, b, v);
  if (a.record.person < 0) DrawRepeatNote(n, b, a);
  else DrawDeath(n, b, v);
  if (fifth) DrawContinuation(n, a);
}

// The marriage lines of node n: node 1 its first marriage, a father his marriage with the
// child's mother.
void DrawNodeMarriage(int n, const ChartAncestor& a, int16_t childMother) {
  const NodeBox b = ChartNodeBox(run.layout, n);
  // Repeated persons are skipped because their marriage lines now belong to the repeat note.
  // Person must still hold this node's person here.
  if (!b.marriage || a.record.person < 0 || (run.layout == 1 && n >= 16)) return;
  const int16_t self = Person.ownNumber;
  if (n == 1) {
    if (Person.firstMarriage != 0 && FindMarriage(self, Person.firstMarriage, 0, true)) DrawMarriage(n, b);
  } else if (childMother != 0 && Person.firstMarriage != 0 &&
             FindMarriage(self, Person.firstMarriage, childMother, false)) {
    DrawMarriage(n, b);
  }
}

void DrawSpouse() {
  const int16_t root = Person.ownNumber;
  if (Person.firstMarriage == 0 || !FindMarriage(root, Person.firstMarriage, 0, true)) return;
  const int16_t partner = Marriage.partner1 == root ? Marriage.partner2 : Marriage.partner1;
  const NodeBox b = ChartNodeBox(run.layout, kSpouseNode);
  if (partner == 0) {
    PutChartText(b.nameLine, b.s, "(" + ChartWords.unknown + ")", b.w1);
  } else {
    ReadPerson(partner);
    PutChartText(b.nameLine, b.s, PersonName(), b.w1);
    const Vitals v = PersonVitals();
    const int l = Node(kSpouseNode).line, end = b.detailColumn + b.w2 - 1;
    if (run.layout == 1) {
      PutValue(l + 1, b.detailColumn, Trimmed(v.bdate), end);
      PutValue(l + 2, b.detailColumn, RTrim(v.bplace), end);
      PutValue(l + 3, b.detailColumn, DeathText(v), end);
      PutValue(l + 4, b.detailColumn, RTrim(v.dplace), end);
    } else {
      PutTwoValues(l + 1, b.detailColumn, end, Trimmed(v.bdate), RTrim(v.bplace));
      PutTwoValues(l + 2, b.detailColumn, end, RTrim(v.ddate), RTrim(v.dplace));
    }
    QueueReference(partner, 3, 1, 0);
  }
  // Place reads the root's mother from Person after this call, so the root must be read again once
  // the partner has replaced it.
  ReadPerson(root);
}

// Places `a` on node n at depth d, then its ancestors, the father's side first.
void Place(const ChartAncestor& a, int n, int depth, int16_t childMother) {
  ReadPerson(static_cast<int16_t>(std::abs(a.record.person)));
  // In the four-generation layout, nodes from 16 on are only references to other charts, so no
  // entry is queued for them here; each first occurrence gets one as node 1 of its own chart.
  if (n < 16 || run.layout == 2) QueueReference(static_cast<int16_t>(std::abs(a.record.person)), 1, n, 4 * run.level + depth);
  DrawNode(n, a);
  DrawNodeMarriage(n, a, childMother);
  if (n == 1) DrawSpouse();
  // A repeated person's ancestors are drawn at the first occurrence, so the branch ends here, as
  // it does at the last column.
  if (depth >= 4 || a.record.person < 0) return;
  // Kept in a local because the recursive calls below replace Person.
  const int16_t mother = Person.mother;
  const ChartAncestor* first = run.work.At(a.record.firstParent);
  if (!first) return;
  // The first parent's record is the mother's when there is none for the father. She must then go
  // to the odd node: a mother alone above node 5 goes to 11 and leaves 10 empty.
  const bool firstIsMother = mother != 0 && std::abs(first->record.person) == mother;
  Place(*first, 2 * n + (firstIsMother ? 1 : 0), depth + 1, firstIsMother ? 0 : mother);
  if (firstIsMother || mother == 0) return;
  // The mother's record directly follows the father's in the work file. Its child link and person
  // are checked because the next record may belong to another child.
  const ChartAncestor* second = run.work.At(first->offset + kAncestorRecordSize);
  if (second && second->record.child == a.offset && std::abs(second->record.person) == mother)
    Place(*second, 2 * n + 1, depth + 1, 0);
}

void WriteHeading(const ChartPlan& chart) {
  const ChartAncestor& root = run.work.records[chart.root];
  std::string line0 = chart.id + " " + ChartWords.forWord + " " + FixedText(MsgContext.subject, 52);
  PutChartText(0, ChartTitleEnd, line0);
  int line = 1;
  auto put = [&](const std::string& text) {
    PutChartText(line, 1, text);
    ++line;
  };
  if (!run.alin) {
    std::string text = ChartWords.ind1Lin + AhnentafelText(root.record.ahnentafel);
    if (run.idSetting != 0 || run.idInHeading)
      text += "  (" + Label(3) + IntText(static_cast<int16_t>(std::abs(root.record.person))) + ")";
    put(text);
  }
  if (chart.level > 0) {
    // The root of the previous chart is four child links down: a root in generation 8 continues
    // from one in generation 4.
    const ChartAncestor& previous = run.work.Down(root, 4);
    put(ChartWords.contFrom + " " +
        (run.lkpg ? ChartWords.page + PageText(PageOf(previous))
                  : ChartWords.chart + " " + ChartIdText(previous.generation, previous.record.ahnentafel)));
  }
  put(ChartWords.datePrep + " " + FixedText(MsgContext.date, 11));
}

// Pages are given out by generation in file order, and all of them before drawing, because
// references need pages of later charts. With first page 1 and three first occurrences in
// generation 4, their charts get pages 2 to 4 and generation 8 starts at 5. Repeated persons get
// no chart.
void PlanCharts(int16_t highest) {
  int16_t page = PageState.firstPageNumber;
  const ChartAncestor& base = run.work.records[0];
  run.charts.push_back({0, 0, page, ChartIdText(0, base.record.ahnentafel)});
  run.chartPage[static_cast<int16_t>(std::abs(base.record.person))] = page;
  for (int16_t g = 4; g <= highest; g = static_cast<int16_t>(g + 4)) {
    if (static_cast<size_t>(g) >= run.work.generations.size()) break;
    for (size_t index : run.work.generations[static_cast<size_t>(g)]) {
      const ChartAncestor& a = run.work.records[index];
      if (a.record.person <= 0) continue;
      ++page;
      run.chartPage[a.record.person] = page;
      run.charts.push_back({index, static_cast<int16_t>(g / 4), page, ChartIdText(g, a.record.ahnentafel)});
    }
  }
}

// The end of a run; one that failed (its work file could not be read, which was said) closes
// its output without ending the report.
void EndRun(bool failed = false) {
  OutputDevice.anotherPass = 0;
  if (failed) AbandonReportOutput();
  else EndReport();
  CloseAllFilesQuietly();
  RunState.familyFilesOpen = 0;
}

}  // namespace

void PrintFilledAncestorCharts(int16_t layout) {
  run = FilledRun{};
  run.layout = layout;
  run.alin = GetReportOption("ALIN") == 1;
  run.lkpg = GetReportOption("LKPG") == 1;
  run.idSetting = ReportOptions[7];
  // Setting 2 shows the person's number in the heading only, so the option is cleared before names
  // are built.
  if (run.idSetting == 2) {
    run.idSetting = 0;
    ReportOptions[7] = 0;
    run.idInHeading = true;
  }
  OpenFamilyFiles("READ");
  if (StatusFlag == kTrue) OpenRelationshipWorkFileToRead(1);
  if (StatusFlag != kTrue) {
    CloseAllFilesQuietly();
    RunState.familyFilesOpen = 0;
    return;
  }
  ChartWords.sameAs = NamedText("SAMEAS");
  ChartWords.onChart = NamedText("ONCHART");
  ChartWords.onPage = NamedText("ONPAGE");
  ChartWords.unknown = NamedText("UNKNOWN");
  const int16_t highest = WorkHeader.highestGeneration;
  WorkHeader.greatestDepth = 0;
  RefText.clear();
  OpenReportOutput();
  if (AnswerKey == kKeyEsc || StatusFlag != kTrue) {
    CloseAllFilesQuietly();
    RunState.familyFilesOpen = 0;
    return;
  }
  if (!ReadAncestorChartWork(run.work, highest)) {
    EndRun(true);
    return;
  }
  run.references = ReportOptions[19] != 0;
  ReadPerson(static_cast<int16_t>(std::abs(run.work.records[0].record.person)));
  MsgContext.subject = FixedText(RTrim(PersonNameText(1)), 52);
  DrawChartForm(layout, !run.alin);
  // Saved while it holds only lines and labels; each chart starts from this copy, so nothing may
  // be written into ChartPage before it.
  run.form = ChartPage;
  PlanCharts(highest);

  std::string last = YesNoLetters.size() > 2 ? YesNoLetters[2] : "N";
  const std::string all = YesNoLetters.size() > 4 ? YesNoLetters[4] : "A";
  for (size_t count = 0; count < run.charts.size(); ++count) {
    const ChartPlan& chart = run.charts[count];
    MsgContext.chartId = FixedText(chart.id, 35);
    SetMessageNumber(1, static_cast<int32_t>(count + 1));
    SetMessageNumber(2, static_cast<int32_t>(run.charts.size()));
    // Once the answer is the letter for all, the question is no longer asked. Any answer outside
    // the four accepted letters sounds and asks again, while Esc ends the whole run.
    if (last != all) {
      for (;;) {
        ShowMessage("ACHTM006");
        if (AnswerKey == kKeyEsc) {
          EndRun();
          return;
        }
        if (AnswerIs(1) || AnswerIs(4) || AnswerIs(13) || AnswerIs(2)) break;
        SoundHook(0);
      }
      last = AnswerText;
    }
    if (YesNoLetters.size() > 2 && last == YesNoLetters[2]) continue;
    // This answer draws the chart and so queues its references, but prints no page; the page
    // number is still moved on to the planned one.
    const bool fillOnly = YesNoLetters.size() > 13 && last == YesNoLetters[13];
    // Cleared so that the test after printing sees only an Esc pressed during this chart.
    AnswerKey = 0;
    ShowMessage("XXXXM045");
    run.level = chart.level;
    run.page = chart.page;
    RefText = run.lkpg ? std::string() : chart.id;
    RefEntryBuffer.down = 0;
    const ChartAncestor& root = run.work.records[chart.root];
    // The form as it was drawn holds the labels of every box: taking it again wipes the previous
    // chart's entries and heading, as redrawing the labels would.
    for (size_t line = 0; line < ChartPage.size(); ++line) ChartPage[line].assign(run.form[line]);
    WriteHeading(chart);
    Place(root, 1, 0, 0);
    if (!fillOnly) {
      // Each chart carries the page planned for it, also after a chart passed over.
      PageState.pageNumber = static_cast<int16_t>(chart.page - 1);
      PrintChartPage(last != all);
    } else {
      if (RefReport.firstPage == 0) RefReport.firstPage = chart.page;
      PageState.pageNumber = chart.page;
    }
    if (AnswerKey == kKeyEsc) {
      // Esc during a chart does not end the run: it drops the answer for all, so the next chart is
      // asked about again.
      last.clear();
      AnswerKey = 0;
    }
  }
  RefText.clear();
  EndRun();
}

}  // namespace zodada
