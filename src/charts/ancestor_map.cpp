// The ancestor map: every ancestor of the work file as an indented tree, one generation every
// three columns, the father's side above each person and the mother's side below, each line
// written through the report engine (which prints the whole map again for a further strip).
#include <cmath>
#include <cstdlib>

#include "charts/ancestor_chart.h"
#include "charts/ancestor_chart_work.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/family_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "reporting/page_layer.h"
#include "reporting/reference_file.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"

namespace zodada {

namespace {

constexpr int16_t kMapGenerations = 53;

struct MapRun {
  bool alin = false, prid = false, pdte = false, pplc = false, blkl = false, age = false;
  int16_t ndln = 1;
  int16_t generations = 0;
  std::string sameAs, atAge;
  AncestorChartWork work;
  std::vector<bool> active;  // columns that carry a vertical on the coming lines
  bool stopped = false;
};

MapRun map;

int16_t MapNdln() {
  const int16_t v = GetReportOption("NDLN");
  return v < 1 ? 1 : v > 3 ? 3 : v;
}

int16_t MapGenerations() { return std::min<int16_t>(WorkHeader.highestGeneration, kMapGenerations); }

std::string LabelWord(int slot) {
  return static_cast<size_t>(slot) < ReportLabels.size() ? ReportLabels[static_cast<size_t>(slot)] : std::string();
}

// A label and the blank after it, none after a label ending in ".".
std::string Labelled(int slot) {
  const std::string label = LabelWord(slot);
  return !label.empty() && label.back() == '.' ? label : label + " ";
}

// The birth or death details ("," + label + date, ", " + place): empty when none is shown.
std::string EventDetails(int slot, const std::string& date, const std::string& place) {
  std::string text;
  const bool showDate = map.pdte && !RTrim(date).empty();
  if (showDate) text += "," + Labelled(slot) + LTrim(RTrim(date));
  if (map.pplc && !place.empty() && place[0] != ' ') text += (showDate ? ", " : "," + Labelled(slot)) + RTrim(place);
  return text;
}

const ChartAncestor* FindNumber(int16_t generation, double number) {
  if (generation > map.generations || static_cast<size_t>(generation) >= map.work.generations.size()) return nullptr;
  const auto& list = map.work.generations[static_cast<size_t>(generation)];
  // Each generation stands in Ahnentafel order.
  size_t lo = 0, hi = list.size();
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (map.work.records[list[mid]].record.ahnentafel < number) lo = mid + 1;
    else hi = mid;
  }
  if (lo < list.size() && map.work.records[list[lo]].record.ahnentafel == number) return &map.work.records[list[lo]];
  return nullptr;
}

// The line's tree prefix: the verticals of the columns before `end`.
std::string Prefix(int end) {
  std::string line(kMaxPrintLine, ' ');
  for (int c = 1; c < end && c < static_cast<int>(kMaxPrintLine); ++c)
    if (map.active[static_cast<size_t>(c)]) line[static_cast<size_t>(c - 1)] = ChartLineChars[3];
  return line;
}

void Put(std::string& line, int column, const std::string& text) {
  if (column < 1 || static_cast<size_t>(column) > line.size()) return;
  const size_t room = line.size() - static_cast<size_t>(column - 1);
  line.replace(static_cast<size_t>(column - 1), std::min(room, text.size()), text.substr(0, room));
}

void WriteLine(const std::string& line) {
  PrintLine = FixedText(line, PrintLine.size());
  FlushReportLine();
}

// A detail line from the mark column: written only when it holds something.
void WriteDetailLine(const std::string& prefix, int mark, const std::string& details) {
  if (details.size() <= 1) return;
  std::string line = prefix;
  Put(line, mark, " " + details.substr(1));
  WriteLine(line);
}

// An entry's name line, tree characters and all, and its birth and death details.
struct Entry {
  int16_t person = 0;
  bool repeat = false, father = false;
  int corner = 0, junction = 0, mark = 0;
  std::string line, birth, death;
};

// Reads the person of `a` and builds its entry at depth d (the details follow the name on its
// line with "NDLN" 1).
Entry BuildEntry(const ChartAncestor& a, int d) {
  Entry e;
  e.person = static_cast<int16_t>(std::abs(a.record.person));
  e.repeat = a.record.person < 0;
  ReadPerson(e.person);
  e.father = d > 0 && AhnentafelParity(a.record.ahnentafel) == 0;
  e.corner = 3 * d + 1;
  e.junction = 3 * d + 4;
  std::string& line = e.line;
  line = Prefix(e.corner);
  Put(line, e.corner, std::string(1, d == 0 ? ' ' : e.father ? ChartLineChars[4] : ChartLineChars[5]));
  Put(line, e.corner + 1, std::string(2, ChartLineChars[1]));
  const bool hasParent = Person.father != 0 || Person.mother != 0;
  Put(line, e.junction, std::string(1, hasParent ? ChartLineChars[2] : ChartLineChars[1]));
  if (map.alin) Put(line, e.junction + 1, AhnentafelText(a.record.ahnentafel));
  e.mark = static_cast<int>(line.find("  ", static_cast<size_t>(e.junction))) + 1;
  const int16_t link = static_cast<int16_t>(a.record.flags & 15);
  Put(line, e.mark, (link & 1) ? "*" : (link & 2) ? "?" : " ");
  std::string name = RTrim(PersonNameText(0));
  if (map.prid) name = "(" + IntText(e.person) + ")" + name;
  std::string text = name;
  if (e.repeat) {
    const ChartAncestor* previous = map.work.At(a.record.previousSame);
    text += " (" + map.sameAs + AhnentafelText(previous ? previous->record.ahnentafel : 0) + ")";
  } else {
    std::string bdate(12, ' '), bplace(41, ' '), ddate(12, ' '), dplace(41, ' '), age(3, ' ');
    VitalEventsText(bdate, bplace, ddate, dplace, age);
    e.birth = EventDetails(5, bdate, bplace);
    e.death = EventDetails(11, ddate, dplace);
    if (map.age && !e.death.empty() && age != "   " && age != " ??") e.death += " " + map.atAge + " " + LTrim(age);
  }
  if (map.ndln == 1) text += e.birth + e.death;
  Put(line, e.mark + 1, text);
  return e;
}

// The columns the entry's longest line takes: its name line, or a detail line from the mark.
int EntryWidth(const Entry& e) {
  int width = static_cast<int>(RTrim(e.line).size());
  auto detail = [&](const std::string& details) {
    if (details.size() > 1) width = std::max(width, e.mark + static_cast<int>(details.size()) - 1);
  };
  if (map.ndln == 2) detail(e.birth + e.death);
  if (map.ndln == 3) {
    detail(e.birth);
    detail(e.death);
  }
  return width;
}

// The columns the map's longest line takes: every person it maps, measured as it is printed.
int WidestMapLine() {
  map.active.assign(kMaxPrintLine + 8, false);  // the verticals lie left of every text
  int widest = 0;
  for (size_t d = 0; d < map.work.generations.size() && static_cast<int>(d) <= map.generations; ++d)
    for (size_t index : map.work.generations[d])
      widest = std::max(widest, EntryWidth(BuildEntry(map.work.records[index], static_cast<int>(d))));
  return widest;
}

void PrintEntry(const ChartAncestor& a, int d) {
  const Entry e = BuildEntry(a, d);
  const int16_t person = e.person;
  const bool repeat = e.repeat, father = e.father;
  const int corner = e.corner, junction = e.junction, mark = e.mark;
  if (ReportOptions[19] != 0) {
    PageState.pendingPerson = person;
    PageState.pendingKind = 1;
    RefEntryBuffer.up = static_cast<uint8_t>(d);
    RefEntryBuffer.down = 0;
    AddCrossReference();
  }
  WriteLine(e.line);
  if (d > 0) map.active[static_cast<size_t>(corner)] = father;
  const bool motherFollows =
      !repeat && Person.mother != 0 && FindNumber(static_cast<int16_t>(d + 1), 2 * a.record.ahnentafel + 1);
  map.active[static_cast<size_t>(junction)] = motherFollows;
  std::string prefix = Prefix(mark);
  if (!repeat && Person.mother != 0) Put(prefix, junction, std::string(1, ChartLineChars[3]));
  if (map.ndln == 2) {
    WriteDetailLine(prefix, mark, e.birth + e.death);
  } else if (map.ndln == 3) {
    WriteDetailLine(prefix, mark, e.birth);
    WriteDetailLine(prefix, mark, e.death);
  }
  if (map.blkl) WriteLine(prefix);
}

// The ancestors of `a` at depth d: the father's side, the person, the mother's side.
void Walk(const ChartAncestor& a, int d) {
  if (map.stopped) return;
  const double number = a.record.ahnentafel;
  const bool repeat = a.record.person < 0;
  if (!repeat) {
    if (const ChartAncestor* father = FindNumber(static_cast<int16_t>(d + 1), 2 * number)) Walk(*father, d + 1);
  }
  if (AnswerKey != kKeyEsc && User().EscPressed()) AnswerKey = kKeyEsc;
  if (AnswerKey == kKeyEsc) {
    map.stopped = true;
    return;
  }
  PrintEntry(a, d);
  if (!repeat) {
    if (const ChartAncestor* mother = FindNumber(static_cast<int16_t>(d + 1), 2 * number + 1)) Walk(*mother, d + 1);
  }
}

// The 12 label words, short forms.
void LoadMapLabelWords() {
  ReportLabels.assign(13, std::string());
  static const char* const kCodes[] = {"07011", "01020", "01010", "01016", "01030", "01032",
                                       "02011", "02020", "02021", "02015", "01040", "01042"};
  for (int slot = 1; slot <= 12; ++slot) ReportLabels[static_cast<size_t>(slot)] = FieldWord(kCodes[slot - 1], 1);
}

void CloseMapFiles() {
  CloseAllFilesQuietly();
  RunState.familyFilesOpen = 0;
}

}  // namespace

void LoadAncestorMapLabels(int widest) {
  const bool alin = GetReportOption("ALIN") == 1;
  int16_t minm = GetReportOption("MINM");
  if (minm == 0) minm = 35;
  const int16_t ndln = MapNdln();
  PageState.ColumnCount = 0;
  const int16_t g = MapGenerations();
  const int16_t margins = static_cast<int16_t>(PageState.insideMargin + PageState.outsideMargin);
  int working = PageState.textWidth != 0 ? PageState.textWidth : OutputDevice.pageWidth - margins;
  LoadMapLabelWords();
  int needed = 3 * g + 3;
  if (alin) needed += static_cast<int>(AhnentafelText(std::ldexp(1.0, g)).size());
  if (ndln == 3) needed += 50;
  else if (ndln == 2) needed += 75;
  else needed += minm + static_cast<int>(LabelWord(5).size() + LabelWord(11).size()) + 50;
  needed -= 1;
  // The places and names the estimate leaves out: the wider page holds the longest line whole.
  needed = std::max(needed, widest);
  if (working < needed) {
    SetMessageNumber(1, working + margins);
    SetMessageNumber(2, needed + margins);
    ShowMessage("XXXXM009");
    if (AnswerIsYes()) working = needed;
  }
  // The engine's line holds 255 characters with the margins.
  working = std::min<int>(working, static_cast<int>(kMaxPrintLine) - 1 - margins);
  PageState.textWidth = static_cast<int16_t>(working);
  StatusFlag = kTrue;
}

void PrintAncestorMap() {
  map = MapRun{};
  BeginReport("AMAP");
  if (StatusFlag != kTrue) {
    CloseMapFiles();
    return;
  }
  // The work file is opened before the labels: the width the map needs comes from its header.
  OpenFamilyFiles("READ");
  if (StatusFlag == kTrue) OpenRelationshipWorkFileToRead(1);
  if (StatusFlag != kTrue) {
    CloseMapFiles();
    return;
  }
  map.alin = GetReportOption("ALIN") == 1;
  map.prid = GetReportOption("PRID") == 1;
  map.pdte = GetReportOption("PDTE") == 1;
  map.pplc = GetReportOption("PPLC") == 1;
  map.ndln = MapNdln();
  map.blkl = GetReportOption("BLKL") == 1;
  map.age = ReportOptions[11] > 0;
  map.sameAs = NamedText("SAMEAS");
  map.atAge = NamedText("ATAGE");
  const int16_t highest = WorkHeader.highestGeneration;
  WorkHeader.greatestDepth = 0;
  map.generations = MapGenerations();
  // The records are read before the width is settled: it is measured on the persons mapped.
  if (!ReadAncestorChartWork(map.work, map.generations)) {
    CloseMapFiles();
    return;
  }
  LoadMapLabelWords();
  LoadAncestorMapLabels(WidestMapLine());
  if (highest > kMapGenerations) {
    SetMessageNumber(1, highest);
    SetMessageNumber(2, kMapGenerations);
    ShowMessage("ACHTM007");
    if (AnswerKey == kKeyEsc || (YesNoLetters.size() > 2 && AnswerText == YesNoLetters[2])) {
      CloseMapFiles();
      return;
    }
  }
  OpenReportOutput();
  if (AnswerKey == kKeyEsc || StatusFlag != kTrue) {
    CloseMapFiles();
    return;
  }
  RefText.clear();
  for (;;) {
    ReadPerson(static_cast<int16_t>(std::abs(map.work.records[0].record.person)));
    MsgContext.subject = FixedText(RTrim(PersonNameText(1)), 52);
    AnswerKey = 0;
    map.active.assign(kMaxPrintLine + 8, false);
    map.stopped = false;
    Walk(map.work.records[0], 0);
    EndReport();
    if (OutputDevice.anotherPass == 0) break;
    ReportOptions[19] = 0;
  }
  CloseMapFiles();
}

}  // namespace zodada
