// The boxes of the vertical box chart: one line of one level column per call. A level column
// is W + 5 characters: the connector, a lead-in, the left frame, W characters of text, the
// right frame and a lead-out. The level's state says which box line is drawn; a line whose
// item is empty is passed over, so a box has no empty lines inside.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "charts/vertical_box_chart.h"
#include "common/fixed_text.h"
#include "core/person_texts.h"
#include "core/printer_setups.h"
#include "core/record_access.h"
#include "core/soundex.h"
#include "reporting/report_texts.h"

namespace zodada {

std::vector<char> Connector;
std::vector<int16_t> LevelIndent, LevelNameColumn, LevelTextWidth;
std::vector<std::vector<std::string>> LevelVitals;
ChartLineSet ChartLines;
int16_t LongestChartText = 0;
ChartReferenceHook ChartReference = nullptr;

namespace {

constexpr int kTextBuffer = 60;

// The text of one box line, columns 1 to 60; columns past the end read as blanks.
struct TextLine {
  std::string t = std::string(kTextBuffer, ' ');
  void Put(int col, const std::string& s) {
    if (col < 1 || col > kTextBuffer || s.empty()) return;
    const size_t room = static_cast<size_t>(kTextBuffer - col + 1);
    t.replace(static_cast<size_t>(col - 1), std::min(room, s.size()), s.substr(0, room));
  }
  char At(int col) const { return col >= 1 && col <= kTextBuffer ? t[static_cast<size_t>(col - 1)] : ' '; }
  // The first column from `from` that begins `run` blanks.
  int BlankRun(int from, int run) const {
    for (int c = std::max(from, 1);; ++c) {
      bool blank = true;
      for (int k = 0; k < run && blank; ++k) blank = At(c + k) == ' ';
      if (blank) return c;
    }
  }
};

bool Descendants() { return ChartDirection != kAncestorChart; }
int W() { return ChartOptions.boxWidth; }

// Per level: the chart line of the latest first name line of the box and of the spouse entry
// (for ShownAtLine).
std::vector<int32_t> nameLineOf, spouseLineOf;

const std::string& Label(int slot) {
  static const std::string none;
  return static_cast<size_t>(slot) < ReportLabels.size() ? ReportLabels[static_cast<size_t>(slot)] : none;
}

// The drawing puts the record it shows into Person for the person texts; nothing after it
// relies on what Person held before (the walk reads every record it needs).
void ShowRecord(const PersonRecord& r) {
  if (&r != &Person) Person = r;
}

std::string MarkOf(const PersonRecord& r, const char* field) {
  ShowRecord(r);
  return FixedText(CertaintyMark(field), 1);
}

std::string AhnentafelText(double n) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0f", n);
  return buffer;
}

// One item: its label at c, the value after it. Returns false (nothing written) for an empty
// value. `startRun` 0 means the first blank from c; `afterRun` 0 means the line is full.
struct ItemRule {
  int slot, labelChars, startRun, valueChars, afterRun;
  bool onePast;
};
bool WriteItem(TextLine& text, int& c, int lineStart, const ItemRule& r, const std::string& value) {
  if (value.empty()) return false;
  text.Put(c, Label(r.slot).substr(0, static_cast<size_t>(r.labelChars)));
  int p = text.BlankRun(c, r.startRun > 0 ? r.startRun : 1);
  if (p != lineStart && text.At(p - 1) != '.') ++p;
  text.Put(p, r.valueChars > 0 ? value.substr(0, static_cast<size_t>(r.valueChars)) : value);
  if (r.afterRun == 0) c = kTextBuffer + 1;
  else c = text.BlankRun(p, r.afterRun) + (r.onePast ? 1 : 0);
  return true;
}

// The vital items: birth date, birth place, death date, death place.
const ItemRule kVitalRules[4] = {{1, 14, 3, 12, 11, false}, {2, 3, 3, 0, 3, false},
                                 {7, 3, 3, 12, 12, false}, {8, 3, 3, 0, 3, false}};
const ItemRule kMarriageDate{4, 3, 0, 12, 4, true}, kMarriagePlace{5, 3, 0, 22, 0, false};
const ItemRule kEndDate{11, 3, 0, 12, 4, true}, kEndPlace{12, 3, 0, 22, 0, false};

bool VitalShown(int i) { return (i % 2 == 0) ? ChartOptions.showDates() : ChartOptions.places; }

// Whether the item after vital item i may join its line.
bool JoinsAfter(int i, bool spouse) {
  if (ChartOptions.combine == 2) return false;
  if (spouse) return i == 0;
  return i == 0 || i == 2 || (i == 1 && ChartOptions.combine == 4);
}

// Writes vital item `first` with the items that join it; -1 when it is not shown or empty,
// else the last item written.
int VitalItems(int16_t L, int first, TextLine& text, int c, bool spouse) {
  const auto& v = LevelVitals[L];
  if (!VitalShown(first) || v[first].empty()) return -1;
  const int lineStart = c;
  WriteItem(text, c, lineStart, kVitalRules[first], v[first]);
  int last = first;
  while (JoinsAfter(last, spouse)) {
    int next = -1;
    for (int j = last + 1; j <= (spouse ? 1 : 3) && next < 0; ++j)
      if (VitalShown(j) && !v[j].empty()) next = j;
    if (next < 0) break;
    const int need = static_cast<int>(Label(kVitalRules[next].slot).size() + v[next].size()) + 1;
    if (!(need < W() - c)) break;
    ++c;
    WriteItem(text, c, lineStart, kVitalRules[next], v[next]);
    last = next;
  }
  return last;
}

// The person or spouse shown at L.
const PersonRecord& RecordAt(int16_t L, bool spouse) { return spouse ? LevelData[L].spouse : LevelData[L].person; }
int16_t NumberAt(int16_t L, bool spouse) { return spouse ? LevelSpouse[L] : LevelPerson[L]; }

std::string SurnamePart(const PersonRecord& r) {
  std::string s = RTrim(r.surname);
  return ChartOptions.surnameUpper ? RTrim(Uctran(s)) : s;
}
std::string GivenPart(int16_t L, bool spouse) {
  if (spouse && LevelSpouse[L] < 0) return "(" + ChartUnknownText + ")";
  return RTrim(RecordAt(L, spouse).givenNames);
}

// The first name line from column c: prefix (own line only), person number, name.
void FirstNameLine(int16_t L, TextLine& text, int c, bool spouse) {
  const PersonRecord& r = RecordAt(L, spouse);
  const int16_t number = NumberAt(L, spouse);
  int col = c;
  if (!spouse) {
    if (Descendants() && L > 0) {
      const std::string digits = IntText(ChildNumber[L]).substr(0, 3);
      text.Put(col, digits);
      const int markCol = text.BlankRun(col + static_cast<int>(digits.size()), 1);
      text.Put(markCol, MarkOf(r, r.father == LevelParent[L] ? "FID" : "MID"));
      const int dot = text.BlankRun(markCol, 1);
      text.Put(dot, ".");
      LevelIndent[L] = static_cast<int16_t>(markCol);
      col = dot + 1;
    } else if (!Descendants() && ChartOptions.ahnentafel) {
      std::string s = AhnentafelText(AhnentafelNumber[L]);
      if (L > 0) s += ParentLinkMarks[L - 1].substr(std::fmod(AhnentafelNumber[L], 2) == 0 ? 0 : 1, 1);
      text.Put(col, s);
      const int e = text.BlankRun(col + static_cast<int>(RTrim(s).size()), 1);
      LevelIndent[L] = static_cast<int16_t>(e <= 3 ? e : 2);
      col = ChartOptions.personNumbers ? e : e + 1;
    } else if (!Descendants() && L > 0) {
      const std::string mark = ParentLinkMarks[L - 1].substr(std::fmod(AhnentafelNumber[L], 2) == 0 ? 0 : 1, 1);
      if (ChartOptions.parentWords) {
        const bool father = std::fmod(AhnentafelNumber[L], 2) == 0;
        const std::string word = ((father ? FatherWord : MotherWord) + RTrim(mark)).substr(0, 4);
        text.Put(col, word);
        const int dot = text.BlankRun(col + static_cast<int>(word.size()), 1);
        text.Put(dot, ".");
        col = dot + 1;
      } else {
        text.Put(col, mark);
        col = text.BlankRun(col, 1);
      }
      LevelIndent[L] = 0;
    }
  }
  if (ChartOptions.personNumbers) {
    std::string s = ChartOptions.numbersOnly ? "" : "(";
    s += IntText(number < 0 ? 0 : number).substr(0, 5);
    if (ChartOptions.numbersOnly) {
      text.Put(col, s);
      return;
    }
    if (Descendants() && L > 0 && ChartOptions.marriages != 0 && !spouse) {
      const bool fatherIsParent = r.father == LevelParent[L];
      const int16_t other = fatherIsParent ? r.mother : r.father;
      if (ValidPerson(other)) s += ":" + IntText(other) + RTrim(MarkOf(r, fatherIsParent ? "MID" : "FID"));
    }
    s += ")";
    text.Put(col, s);
    col += static_cast<int>(s.size());
  }
  if (ChartOptions.numbersOnly || col > W()) return;
  std::string name;
  if (ChartOptions.splitName) {
    name = ChartOptions.surnameFirst ? (spouse && LevelSpouse[L] < 0 ? "" : SurnamePart(r)) : GivenPart(L, spouse);
    LevelNameColumn[L] = static_cast<int16_t>(col);
  } else if (spouse && LevelSpouse[L] < 0) {
    name = "(" + ChartUnknownText + ")";
  } else {
    ShowRecord(r);
    name = RTrim(PersonNameText(0));
  }
  text.Put(col, name);
}

// The second part of a two-line name; false when there is none.
bool SecondNameLine(int16_t L, TextLine& text, bool spouse) {
  if (!ChartOptions.splitName || ChartOptions.numbersOnly) return false;
  const PersonRecord& r = RecordAt(L, spouse);
  const bool unknown = spouse && LevelSpouse[L] < 0;
  const std::string part = ChartOptions.surnameFirst ? GivenPart(L, spouse) : (unknown ? "" : SurnamePart(r));
  if (part.empty()) return false;
  text.Put(LevelNameColumn[L], part);
  return true;
}

// State 4's first steps: the repeat note, or the appearance recorded and the vitals read.
// True when a repeat note was written.
bool RepeatOrRecord(int16_t L, TextLine& text, int c, bool spouse) {
  const int16_t number = NumberAt(L, spouse);
  if (number > 0 && ShownAtLine[number] > 0) {
    const std::string note = "(" + SameAsText + " " + std::to_string(ShownAtLine[number]) + ":" +
                             std::to_string(std::abs(ShownAtLevel[number])) + ")";
    text.Put(c, note.substr(0, 28));
    return true;
  }
  const int32_t nameLine = spouse ? spouseLineOf[L] : nameLineOf[L];
  if (number > 0) {
    ShownAtLine[number] = static_cast<int16_t>(std::min<int32_t>(nameLine, 32767));
    ShownAtLevel[number] = spouse ? static_cast<int16_t>(-L) : L;
    if (ChartReference) ChartReference(number, spouse ? 3 : 1, L, nameLine);
  }
  auto& v = LevelVitals[L];
  v.assign(4, std::string());
  if ((ChartOptions.showDates() || ChartOptions.places) && !(spouse && number <= 0)) {
    std::string bd(12, ' '), bp(41, ' '), dd(12, ' '), dp(41, ' '), age;
    ShowRecord(RecordAt(L, spouse));
    VitalEventsText(bd, bp, dd, dp, age);
    const bool trimDates = ChartOptions.noFrames || ChartOptions.combine != 2;
    v = {RTrim(trimDates ? LTrim(bd) : bd), RTrim(bp), RTrim(trimDates ? LTrim(dd) : dd), RTrim(dp)};
  }
  return false;
}

// One line of the marriage section; false when no marriage is left (the bottom frame follows
// on this line).
bool MarriageLine(int16_t L, TextLine& text, int32_t line) {
  const LevelRecords& d = LevelData[L];
  for (;;) {
    int16_t& step = MarriageStep[L];
    const int c = LevelIndent[L] + 1;
    switch (step) {
      case 0: return false;
      case -1:
        TakeNextMarriage(L);
        if (MarriageStep[L] == 0) return false;
        continue;
      case 1: {
        const int n = ChartOptions.noFrames ? LevelTextWidth[L] : W();
        LevelIndent[L] = 0;
        step = 2;
        if (n <= 0) continue;
        text.Put(1, std::string(static_cast<size_t>(n), ChartLines.horizontal));
        return true;
      }
      case 2: {
        int col = 1;
        const std::string label = Label(3).substr(0, 3);
        text.Put(col, label);
        col = text.BlankRun(col, 1);
        if (col != 1 && text.At(col - 1) != '.') ++col;
        FirstNameLine(L, text, col, true);
        spouseLineOf[L] = line;
        LevelIndent[L] = static_cast<int16_t>(col - 1);
        if (ChartOptions.noFrames) LevelTextWidth[L] = 0;
        step = 3;
        return true;
      }
      case 3:
        step = 4;
        if (SecondNameLine(L, text, true)) return true;
        continue;
      case 4: {
        if (RepeatOrRecord(L, text, c, true)) {
          step = -1;  // a spouse's repeat note ends the marriage's lines
          return true;
        }
        const int last = VitalItems(L, 0, text, c, true);
        step = last == 1 ? 6 : 5;
        if (last >= 0) return true;
        continue;
      }
      case 5:
        step = 6;
        if (VitalItems(L, 1, text, c, true) >= 0) return true;
        continue;
      case 6:
      case 8: {
        const bool end = step == 8;
        step = end ? 10 : 8;
        if (!(end ? ChartOptions.dates == 4 : ChartOptions.showDates())) {
          if (!end) step = 7;
          else step = 9;
          continue;
        }
        const bool keepWidth = ChartOptions.combine == 2 && !ChartOptions.noFrames;
        const std::string date = RTrim(end ? DayMonthYearText(d.endMonthDay, d.endYear, keepWidth ? 1 : 0)
                                           : DayMonthYearText(d.marriageMonthDay, d.marriageYear, keepWidth ? 1 : 0));
        int col = c;
        const bool trimmedLeft = !keepWidth;
        const std::string value = trimmedLeft ? LTrim(date) : date;
        if (!WriteItem(text, col, c, end ? kEndDate : kMarriageDate, value)) {
          step = end ? 9 : 7;
          continue;
        }
        const std::string& place = end ? d.endPlace : d.marriagePlace;
        const int labelLength = static_cast<int>(Label(end ? 12 : 5).size());
        if (ChartOptions.places && !place.empty() && col + labelLength + static_cast<int>(place.size()) + 1 < W())
          WriteItem(text, col, c, end ? kEndPlace : kMarriagePlace, place);
        else
          step = end ? 9 : 7;
        return true;
      }
      case 7:
      case 9: {
        const bool end = step == 9;
        step = end ? 10 : 8;
        if (!ChartOptions.places || (end && ChartOptions.dates != 4)) continue;
        int col = c;
        if (WriteItem(text, col, c, end ? kEndPlace : kMarriagePlace, end ? d.endPlace : d.marriagePlace))
          return true;
        continue;
      }
      case 10:
        step = 11;
        if (VitalItems(L, 2, text, c, true) >= 0) return true;
        continue;
      case 11:
        step = -1;
        if (VitalItems(L, 3, text, c, true) >= 0) return true;
        continue;
      default: step = -1; continue;
    }
  }
}

enum class Frame { None, Top, Name, Sides, Bottom };

}  // namespace

void BuildChartLineSet() {
  const std::string& s = CurrentPrinterSetup.lineSymbols;
  auto at = [&](size_t pos) { return pos <= s.size() && s[pos - 1] != ' ' ? s[pos - 1] : '+'; };
  ChartLineSet& l = ChartLines;
  l.topLeft = at(1);
  l.topRight = at(3);
  l.vertical = s.size() >= 4 && s[3] != ' ' ? s[3] : '|';
  l.leftTee = at(5);
  l.rightTee = at(6);
  l.horizontal = s.size() >= 7 && s[6] != ' ' ? s[6] : '-';
  l.bottomLeft = at(8);
  l.downTee = at(9);
  l.bottomRight = at(10);
  const size_t w = static_cast<size_t>(W());
  l.topFrame = l.topLeft + std::string(w, l.horizontal) + l.topRight;
  l.bottomFrame = l.bottomLeft + std::string(w, l.horizontal) + l.bottomRight;
  l.rule = std::string(w + 4, l.horizontal);
}

const std::string& DrawLevelColumn(int16_t& level, int32_t line) {
  const int16_t L = level;
  const int w = W();
  // One column and one text line at a time: kept from call to call, so that a line of the
  // chart costs no allocation.
  static std::string col;
  static TextLine text;
  if (nameLineOf.size() < LevelState.size()) {
    nameLineOf.resize(LevelState.size(), 0);
    spouseLineOf.resize(LevelState.size(), 0);
  }
  col.assign(static_cast<size_t>(w + 5), ' ');
  text.t.assign(kTextBuffer, ' ');
  const bool nextPerson = NextAtLevel[L] != 0;
  auto nameConnector = [&] {
    const bool drawn = Connector[L] != ' ';
    Connector[L] = nextPerson ? (drawn ? ChartLines.rightTee : ChartLines.downTee)
                              : (drawn ? ChartLines.bottomLeft : ChartLines.horizontal);
  };
  bool hasText = false, repeat = false;
  Frame frame = Frame::None;
  int16_t s = LevelState[L];
  const int c = LevelIndent[L] + 1;
  while (frame == Frame::None && s != -1 && s != 10) {
    switch (s) {
      case 1:
        if (ChartOptions.noFrames) {
          nameConnector();  // no top frame line: the name is drawn on this line
          LevelTextWidth[L] = 0;
          s = 2;
          continue;
        }
        LevelTextWidth[L] = 0;
        frame = Frame::Top;
        break;
      case 2:
        LevelIndent[L] = 0;
        FirstNameLine(L, text, 1, false);
        nameLineOf[L] = line;
        frame = Frame::Name;
        hasText = true;
        break;
      case 3:
        if (SecondNameLine(L, text, false)) {
          frame = Frame::Sides;
          hasText = true;
          break;
        }
        s = 4;
        continue;
      case 4:
        if (RepeatOrRecord(L, text, c, false)) {
          repeat = true;
          frame = Frame::Sides;
          hasText = true;
          break;
        }
        [[fallthrough]];
      case 5:
      case 6:
      case 7: {
        const int last = VitalItems(L, s - 4, text, c, false);
        if (last >= 0) {
          s = static_cast<int16_t>(last + 4);
          frame = Frame::Sides;
          hasText = true;
          break;
        }
        s = static_cast<int16_t>(s == 7 ? 8 : s + 1);
        continue;
      }
      case 8:
        if (MarriageLine(L, text, line)) {
          frame = Frame::Sides;
          hasText = true;
          break;
        }
        s = 9;
        continue;
      case 9: frame = Frame::Bottom; break;
      default: s = 10; break;
    }
  }
  // The frame and the connector.
  col[0] = Connector[L];
  const bool followers = HasFollowers(L);
  const size_t right = static_cast<size_t>(w + 3);
  switch (frame) {
    case Frame::Top: col.replace(2, ChartLines.topFrame.size(), ChartLines.topFrame); break;
    case Frame::Name:
      if (ChartOptions.noFrames) {
        col[1] = col[2] = ChartLines.horizontal;
        if (followers) col[right] = col[right + 1] = ChartLines.horizontal;
      } else {
        col[1] = ChartLines.horizontal;
        col[2] = ChartLines.leftTee;
        if (followers) {
          col[right] = ChartLines.rightTee;
          col[right + 1] = ChartLines.horizontal;
        } else {
          col[right] = ChartLines.vertical;
        }
      }
      break;
    case Frame::Sides:
      if (!ChartOptions.noFrames) col[2] = col[right] = ChartLines.vertical;
      break;
    case Frame::Bottom:
      if (!ChartOptions.noFrames) col.replace(2, ChartLines.bottomFrame.size(), ChartLines.bottomFrame);
      break;
    case Frame::None: break;
  }
  if (hasText) {
    const int16_t length = static_cast<int16_t>(RTrimView(text.t).size());
    if (!ChartOptions.numbersOnly) LongestChartText = std::max(LongestChartText, length);
    col.replace(3, static_cast<size_t>(w), text.t, 0, static_cast<size_t>(w));
    LevelTextWidth[L] = std::max<int16_t>(LevelTextWidth[L], std::min<int16_t>(length, static_cast<int16_t>(w)));
    if (frame == Frame::Name && ChartOptions.noFrames && followers) {
      // The line runs on from the name to the next level.
      for (size_t i = static_cast<size_t>(std::min<int>(length, w)) + 4; i < col.size(); ++i)
        col[i] = ChartLines.horizontal;
    }
  }
  // Moving on.
  int16_t next = s;
  if (repeat) next = 8;
  else if (s >= 1 && s <= 7) next = static_cast<int16_t>(s + 1);
  else if (s == 9) next = 10;
  if (frame == Frame::Name && ChartOptions.noFrames) {
    // The name line was this line: the connector below it.
  } else if (next == 2) {
    nameConnector();
  }
  if (next >= 3) Connector[L] = nextPerson ? ChartLines.vertical : ' ';
  LevelState[L] = next;
  if (next == 10) {
    int16_t person = LevelPerson[L];
    AdvanceChartWalk(1, person, level);
  }
  return col;
}

}  // namespace zodada
