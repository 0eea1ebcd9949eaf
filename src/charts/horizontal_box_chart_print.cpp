// PrintHorizontalBoxChart: the chart of a laid-out node work file through the report engine.
// Each level becomes a band of boxes; bar rows join a sibling group to its parent's stem. The
// rows are composed over the whole chart width, half position by half position, and cut into
// the window of each strip when the chart is wider than the page.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "charts/horizontal_box_chart.h"
#include "charts/node_work_file.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/run_error.h"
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
#include "core/soundex.h"
#include "core/system_tables.h"
#include "reporting/page_layer.h"
#include "reporting/reference_file.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"

namespace zodada {

namespace {

std::string NamedReportText(const std::string& name) {
  int slot = 0;
  FindReportText(name, slot);
  return FoundFlag == kTrue ? RTrim(ReportTextBody(slot)) : std::string();
}

bool ValidPerson(int32_t n) { return n >= 1 && n <= PersonCount(); }

// The range is tested before the number is narrowed to 16 bits. On success the record stands in
// the global Person, which the name, code and vitals helpers read; a number out of range reads
// nothing, so Person still holds whoever was read before.
bool ReadChartPerson(int32_t n) {
  if (!ValidPerson(n)) return false;
  ReadPerson(static_cast<int16_t>(n));
  return StatusFlag == kTrue;
}

std::string Cut(const std::string& text, size_t width) { return text.substr(0, std::min(width, text.size())); }

// One box of the level being printed.
struct Box {
  int node = 0;
  int column = 0;        // as printed (mirrored)
  int16_t person = 0;
  int parentNode = 0;
  int parentColumn = 0;  // as printed
  int16_t parentPerson = 0;
  int16_t childCount = 0;
  int16_t flags = 0;
  int16_t firstChild = 0;
  double ahnentafel = 0;
  bool highlight = false;
  bool upper = false, lower = false;  // connections above and below
};

// Where a person's box was printed.
struct Printed {
  int16_t page = 0;
  int32_t line = 0;
  int box = 0;
};

// A box's content rows; `reference` marks the row that takes the "printed before" text.
struct BoxText {
  std::vector<std::string> rows;
  std::vector<int16_t> persons;  // the node's person, then its spouses
  std::vector<int> referenceRow;  // per person the row of its reference, -1 none
  bool filled = false;
};

// Run drives the object: Start asks the questions and opens the files, LayOut settles the strips,
// and PrintStrip walks the levels once per strip. PrintLevel loads a level into level_, composes
// rows width_ characters wide and hands them to WriteRow, which cuts out the strip's part. Box
// contents are built once per node in texts_, while printed_ carries the positions of persons from
// level to level and strip to strip.
class ChartPrinter {
 public:
  explicit ChartPrinter(int16_t kind) : kind_(kind), ancestors_(kind == 1), path_(kind == 3) {}

  void Run();

 private:
  // Options and geometry.
  bool Start();
  void ReadOptions();
  bool LayOut();
  void LayOutStrips(int m, int o, int numberCols, int bits);
  void LayOutPageCut(int m, int numberedEdges);
  // Strips.
  void PrintStrip(int strip);
  void PrintLevel(int level, bool firstPrinted);
  void LoadLevel(int level);
  // Rows.
  std::string BlankRow() const { return std::string(static_cast<size_t>(width_), ' '); }
  int X(int column) const { return column >= 1 && column < static_cast<int>(x_.size()) ? x_[static_cast<size_t>(column)] : 0; }
  // With b_ = 2 and w_ = 15, a box at offset 0 has its left border at 2, its contents at 3 to 17
  // and its centre at 10. Stems, bars and border connections use this same column, so they meet.
  int Centre(int column) const { return X(column) + b_ + 1 + w_ / 2; }
  void Put(std::string& row, int at, char c) const {
    if (at >= 0 && at < width_) row[static_cast<size_t>(at)] = c;
  }
  char Sym(int n) const { return symbols_[static_cast<size_t>(n)]; }
  // Box symbols 1 to 10 have their highlighted forms at 22 to 31, hence the shift of 21.
  char BoxSym(const Box& box, int n) const { return box.highlight ? Sym(21 + n) : Sym(n); }
  std::string StemRow(bool upper) const;
  std::string BarRow() const;
  void BoxRow(std::string& row, const Box& box, int r);
  // Box contents.
  bool Visible(const Box& box) const;
  bool PrintedBefore(int16_t person) const;
  BoxText& Text(const Box& box);
  void FillBox(const Box& box, BoxText& text);
  std::string CodeText(const Box& box, bool outline) const;
  std::string LinkMark(const Box& box) const;
  void FullBox(const Box& box, BoxText& text);
  void AddVitals(BoxText& text, bool node, bool dates, bool places);
  void AddSpouses(const Box& box, BoxText& text);
  std::string NameOf(int16_t person, bool second) const;
  std::string Reference(const Printed& p) const;
  void EnterNameRow(const std::vector<Box*>& boxes);
  // Output.
  void BeginRow();
  void WriteRow(const std::string& row);
  void WriteRuler();

  int16_t kind_;
  bool ancestors_, path_;
  std::array<char, 32> symbols_{};
  bool full_ = false, rootAtBottom_ = false, mirrored_ = false;
  // Width of the contents, blanks before a box, pitch from box to box, and number of stem rows.
  // The pitch is b_ + 2 + w_, the 2 being the side borders, and must be computed again when either
  // part changes.
  int w_ = 3, b_ = 0, p_ = 5, stem_ = 0;
  bool cutAtPage_ = false, ruler_ = false;
  bool opening_ = false;  // a page's ruler is being written
  bool pcod_ = false, alin_ = false, chnm_ = false, prid_ = false, surf_ = false, suru_ = false, splt_ = false;
  int dates_ = 0, cmbd_ = 2;
  bool places_ = false, referenceFile_ = false, cfrm_ = false;
  int spouses_ = 0;
  std::string unknown_, sameAs_;
  int highColumn_ = 1;
  // The left offset of a column, indexed from 1. With pitch 5 the columns 1 to 4 start at 0, 2, 5
  // and 7, so odd columns fall on whole pitches and even ones halfway between.
  std::vector<int> x_;
  int width_ = 0;
  // Strips.
  bool unbroken_ = false;
  int strips_ = 1, boxesPerStrip_ = 0;
  int pageWidth_ = 80, leftMargin_ = 0, oddLeft_ = 0, evenLeft_ = 0, gap_ = 0;
  int lineBits_ = 0, numberWidth_ = 8;
  int strip_ = 1, stripRow_ = 0;
  int windowFrom_ = 0, windowTo_ = 0;
  int longest_ = 0;
  std::vector<Box> level_;
  int levelNumber_ = 0;
  // Indexed by person number: where the person was last recorded, empty until a name row holding
  // the person is reached.
  std::vector<std::optional<Printed>> printed_;
  std::vector<bool> entered_;
  // Keyed by node and kept for the whole run, so a box that shows in two strips has the same rows
  // in both.
  std::map<int, BoxText> texts_;
  std::vector<int16_t> levelSeen_;  // the persons of the level's boxes filled so far
};

// full_ must be settled before this runs, because the width, name and date options are read for
// full boxes alone.
void ChartPrinter::ReadOptions() {
  symbols_ = HorizontalChartSymbols();
  b_ = std::max<int>(GetReportOption("BSEP"), 0);
  stem_ = std::max<int>(GetReportOption("STEM"), 0);
  cutAtPage_ = GetReportOption("SPBX") == 1;
  // FoundFlag tells about the latest lookup, so it has to be tested before the next option is
  // read.
  ruler_ = GetReportOption("HEAD") == 1 && FoundFlag == kTrue;
  cfrm_ = GetReportOption("CFRM") == 1;
  if (ancestors_) {
    pcod_ = GetReportOption("PCOD") == 1;
    alin_ = GetReportOption("ALIN") == 1;
  } else if (!path_) {
    chnm_ = GetReportOption("CHNM") == 1;
  }
  unknown_ = NamedReportText("UNKNOWN");
  sameAs_ = NamedReportText("SAMEAS");
  if (full_) {
    w_ = GetReportOption("DWTH");
    if (w_ <= 0) w_ = 15;
    prid_ = GetReportOption("PRID") == 1;
    surf_ = GetReportOption("SURF") == 1;
    suru_ = GetReportOption("SURU") == 1;
    splt_ = GetReportOption("SPLT") == 1;
    const int16_t date = GetReportOption("DATE");
    // A "DATE" option that is found counts for 1 or 4 and otherwise means no dates. When it is
    // missing, the general option 12 decides between 0 and 1. The value 4 also brings the end date
    // of a marriage.
    dates_ = FoundFlag == kTrue ? (date == 1 || date == 4 ? date : 0) : (ReportOptions[12] != 0 ? 1 : 0);
    const int16_t combine = GetReportOption("CMBD");
    cmbd_ = FoundFlag == kTrue ? combine : 2;
  }
}

// The order matters: the box style is asked before the options that depend on it, the node file is
// opened before its header is used, and the geometry is complete before the report output opens.
// False means that nothing was printed; Run then closes the family files.
bool ChartPrinter::Start() {
  ShowMessage("HBOXM020");
  if (AnswerKey == kKeyEsc) return false;
  full_ = AnswerText == "2";
  static constexpr const char* kCodes[] = {"", "AHBX", "DHBX", "FPTH"};
  BeginReport(kCodes[kind_ >= 1 && kind_ <= 3 ? kind_ : 2]);
  if (StatusFlag != kTrue) return false;
  LoadHorizontalChartLabels();
  ReadOptions();
  OpenFamilyFiles("READ");
  if (StatusFlag != kTrue) return false;
  OpenNodeWorkFile("READQ");
  if (StatusFlag != kTrue || NodeHeader.rootPerson == 0 || !NodeFileFitsChart(kind_, true)) return false;
  if (ReadChartPerson(NodeHeader.rootPerson)) MsgContext.subject = FixedText(RTrim(PersonNameText(1)), 52);
  ExpandReportVariables(RunState.reportTitle, 1);
  const int state = NodeHeader.flags & kNodeAlignMask;
  if (state == kAlignNothing || state == kAlignPlacing) {
    ShowMessage("HBOXM021");
    return false;
  }
  // Whole-box strips begin at odd columns, so their edges could run through a box standing at an
  // even column. These two alignments therefore use the page cut, whatever "SPBX" says.
  if (state == kAlignBetween || state == kAlignParents) cutAtPage_ = true;
  if (!AskChartPlacement(kind_, rootAtBottom_, mirrored_)) return false;
  if (!full_) {
    if (ancestors_) {
      // The widest code is the highest Ahnentafel number of the last level plus one place for the
      // link mark. High level 3 gives 2^4 - 1 = 15, two digits, so w_ is 3. The exponent stops at
      // 30 to keep the value within 32 bits.
      const int digits = static_cast<int>(LongText(static_cast<int32_t>((1LL << std::min(NodeHeader.highLevel + 1, 30)) - 1)).size());
      w_ = alin_ ? digits + 1 : pcod_ ? 3 : 1;
    } else {
      w_ = 3;
    }
  }
  p_ = b_ + 2 + w_;
  highColumn_ = std::max<int>(NodeHeader.highColumn, 1);
  x_.assign(static_cast<size_t>(highColumn_) + 3, 0);
  for (int c = 2; c < static_cast<int>(x_.size()); ++c)
    x_[static_cast<size_t>(c)] = x_[static_cast<size_t>(c) - 1] + HalfPositionWidth(c - 1, p_);
  width_ = HorizontalChartWidth(highColumn_, p_);
  OpenReportOutput();
  if (StatusFlag != kTrue) return false;
  referenceFile_ = ReportOptions[19] != 0;
  places_ = ReportOptions[13] != 0;
  spouses_ = ReportOptions[14];
  // One element more than there are persons, so that the person number itself is the index;
  // element 0 stays unused.
  printed_.assign(static_cast<size_t>(PersonCount()) + 1, std::nullopt);
  entered_.assign(static_cast<size_t>(PersonCount()) + 1, false);
  if (referenceFile_) RefReport.firstPage = static_cast<int16_t>(PageState.pageNumber + 1);
  return true;
}

// Decides the strips; false when the run ends at "XXXXM070".
bool ChartPrinter::LayOut() {
  // The width is a divisor in the strip calculations below, so it is kept at 1 or more, and below
  // the size of the print line.
  pageWidth_ = std::clamp<int>(OutputDevice.pageWidth, 1, static_cast<int>(kMaxPrintLine) - 1);
  const int m = std::max<int>(PageState.insideMargin, 0), o = std::max<int>(PageState.outsideMargin, 0);
  // Without bit 1 no rows are numbered. Bit 2 asks for numbers on the left and bit 4 on the right
  // of all strips; bit 8 means left on odd and right on even strips, bit 16 the reverse.
  lineBits_ = (ReportOptions[21] & 1) ? ReportOptions[21] : 0;
  const bool leftOdd = (lineBits_ & 2) || (lineBits_ & 8), rightOdd = (lineBits_ & 4) || (lineBits_ & 16);
  const int numberCols = 8 * ((leftOdd ? 1 : 0) + (rightOdd ? 1 : 0));
  if (width_ + m + numberCols <= pageWidth_) {
    // Centres a chart that fits: page 80, width 40 and margins of 5 give 15 extra, so the chart
    // starts after 20 blanks. Row numbering raises the extra to at least 5, the room that a mark
    // such as "  15>" takes.
    int extra = std::max((pageWidth_ - width_ - m - o) / 2, 0);
    if (lineBits_ != 0) extra = std::max(extra, 5);
    leftMargin_ = m + extra;
    strips_ = 1;
    boxesPerStrip_ = 0;
    windowFrom_ = 0;
    windowTo_ = width_;
    numberWidth_ = 5;
    return true;
  }
  if (OutputDevice.type == kOutputFile) {
    ShowMessage("XXXXM070");
    if (AnswerKey == kKeyEsc) return false;
    // For a file, an answer other than "1" keeps the rows whole: one strip whose window is the
    // full chart width, however far that exceeds the page.
    if (AnswerText != "1") {
      unbroken_ = true;
      strips_ = 1;
      leftMargin_ = m;
      windowFrom_ = 0;
      windowTo_ = width_;
      numberWidth_ = 8;
      return true;
    }
  }
  if (cutAtPage_) LayOutPageCut(m, (leftOdd ? 1 : 0) + (rightOdd ? 1 : 0));
  else LayOutStrips(m, o, numberCols, lineBits_);
  return true;
}

void ChartPrinter::LayOutStrips(int m, int o, int numberCols, int bits) {
  numberWidth_ = 8;
  // Page 80, margins 5, two numbered edges and pitch 19 leave (80 - 16 - 5) / 19 = 3 whole boxes.
  // When not even one fits, first the margins are given up, then the line numbers, and finally the
  // chart is cut at the page edge.
  boxesPerStrip_ = (pageWidth_ - numberCols - std::max(m, o)) / p_;
  if (boxesPerStrip_ <= 0) {
    m = o = 0;
    boxesPerStrip_ = (pageWidth_ - numberCols) / p_;
  }
  if (boxesPerStrip_ <= 0) {
    lineBits_ = 0;
    boxesPerStrip_ = pageWidth_ / p_;
  }
  if (boxesPerStrip_ <= 0) {
    LayOutPageCut(0, 0);
    return;
  }
  (void)bits;
  leftMargin_ = oddLeft_ = m;
  evenLeft_ = OutputDevice.sides == kTrue ? m : o;
  // Counts box positions, rounded up to whole strips: high column 13 has 7 positions, and at 3
  // boxes per strip (7 - 1) / 3 + 1 = 3 strips.
  strips_ = ((highColumn_ + 1) / 2 - 1) / boxesPerStrip_ + 1;
}

void ChartPrinter::LayOutPageCut(int m, int numberedEdges) {
  cutAtPage_ = true;
  numberWidth_ = 5;
  boxesPerStrip_ = 0;
  windowFrom_ = 0;
  windowTo_ = width_;
  const int total = width_ + m + 5 * numberedEdges;
  // The chart is treated as one long sheet laid over adjoining pages. Width 200 with margin 5 on
  // 80-column pages needs 3 strips, and the 35 columns left over give a gap of 17 on both sides.
  // The gap stays at 5 or more because the left line number is written into it.
  strips_ = std::max((total + pageWidth_ - 1) / pageWidth_, 1);
  gap_ = std::max((strips_ * pageWidth_ - width_ - m) / 2, 5);
  leftMargin_ = m;
}

// Whether a box shows in the current strip's window.
bool ChartPrinter::Visible(const Box& box) const {
  // Touching the window's edge does not count, but a box that the edge cuts shows in both strips.
  // Under a page cut the window is the whole chart, so each box is handled again in every strip.
  const int from = X(box.column), to = from + p_;
  return to > windowFrom_ && from < windowTo_;
}

// For ancestors the mark comes from the node flags. Otherwise it comes from Person, which must
// hold the box's own person: the parent in the chart is compared with Person.father to choose
// between the father's and the mother's certainty.
std::string ChartPrinter::LinkMark(const Box& box) const {
  if (box.parentNode == 0) return "";
  if (ancestors_) return (box.flags & 0x400) ? "*" : (box.flags & 0x800) ? "?" : "";
  const std::string mark = RTrim(CertaintyMark(Person.father == box.parentPerson ? "FID" : "MID"));
  return mark;
}

// The code of a node below the root (Person holds the node's person).
std::string ChartPrinter::CodeText(const Box& box, bool outline) const {
  // The root has no code. For ancestors the Ahnentafel number takes precedence over the relation
  // letter; the low byte of the flags selects the relation word, or is itself the child number in
  // a descendant chart. In a full box child 3 with mark "?" gives "3?.", in an outline box "3?".
  std::string code;
  if (box.parentNode != 0) {
    if (ancestors_ && alin_) {
      code = Trim(DoubleText(box.ahnentafel));
    } else if (ancestors_ && pcod_) {
      const size_t entry = (box.flags & 0xFF) == 1 ? 3 : 4;
      const std::string word = entry < ReportRelations.size() ? Trim(Mid(ReportRelations[entry], 3, 3)) : "";
      code = (outline ? " " : "") + Cut(word, 1);
    } else if (chnm_) {
      code = Cut(std::to_string(box.flags & 0xFF), 3);
    }
    code += LinkMark(box);
    if (!outline && !code.empty() && (pcod_ || chnm_)) code += ".";
  }
  return code;
}

// The argument is not used to read anything: Person must already hold the person. With split names
// the first row has the given names and the second the surname, or the reverse with "SURF";
// without splitting, the second row is empty.
std::string ChartPrinter::NameOf(int16_t person, bool second) const {
  (void)person;
  if (!splt_) return second ? std::string() : RTrim(PersonNameText(0));
  const std::string given = RTrim(Person.givenNames);
  std::string surname = RTrim(Person.surname);
  if (suru_) surname = Uctran(surname);
  const bool surnameFirst = surf_;
  return (second != surnameFirst) ? surname : given;
}

// A page, line and box such as "<2-14:3>". The page part is left out for continuous forms and
// uncut files, and an outline box narrower than 7 gets a plain "<->" because the position would
// not fit.
std::string ChartPrinter::Reference(const Printed& p) const {
  if (!full_ && w_ < 7) return "<->";
  std::string text = "<";
  if (full_ && !sameAs_.empty()) text += sameAs_ + " ";
  if (!cfrm_ && !unbroken_) text += std::to_string(p.page) + "-";
  text += std::to_string(p.line) + ":" + std::to_string(p.box) + ">";
  return text;
}

// The birth and death items of Person, joining items that fit on one row.
void ChartPrinter::AddVitals(BoxText& text, bool node, bool dates, bool places) {
  // A place buffer is 41 characters long when places are wanted and empty when they are not.
  std::string bdate(12, ' '), bplace(places ? 41 : 0, ' '), ddate(12, ' '), dplace(places ? 41 : 0, ' '), age;
  VitalEventsText(bdate, bplace, ddate, dplace, age);
  auto item = [](const std::string& label, size_t most, const std::string& value, size_t valueMost) {
    const std::string v = RTrim(Trim(value).substr(0, std::min(valueMost, Trim(value).size())));
    if (v.empty()) return std::string();
    return Cut(label, most) + (label.empty() ? "" : " ") + v;
  };
  const std::array<std::string, 11>& l = HorizontalChartLabels;
  std::vector<std::pair<std::string, bool>> items;  // text, the next item may join it
  items.emplace_back(dates ? item(l[1], 14, bdate, 12) : "", true);
  items.emplace_back(places ? item(l[2], 3, bplace, 41) : "", node && cmbd_ == 4);
  items.emplace_back(dates ? item(l[6], 14, ddate, 12) : "", true);
  items.emplace_back(places ? item(l[7], 3, dplace, 41) : "", false);
  bool joinable = false;
  for (const auto& [t, joinsNext] : items) {
    if (t.empty()) continue;
    // An item joins the row of the item before it, so the name row is never extended. A date lets
    // its place follow; a birth place lets the death follow when cmbd_ is 4. With w_ = 30, a row
    // of 13 characters and an item of 7 make 21 and share the row.
    if (joinable && cmbd_ != 2 && text.rows.back().size() + 1 + t.size() <= static_cast<size_t>(w_)) {
      text.rows.back() += " " + t;
    } else {
      text.rows.push_back(t);
    }
    joinable = joinsNext;
  }
}

void ChartPrinter::AddSpouses(const Box& box, BoxText& text) {
  if (spouses_ == 0 || !ValidPerson(box.person)) return;
  // Copied because the walk reads spouses into Person. On entry Person must hold the box's person,
  // whose first marriage starts the chain.
  const int16_t person = box.person;
  const std::array<std::string, 11>& l = HorizontalChartLabels;
  auto label = [](const std::string& word, size_t most) {
    const std::string cut = Cut(word, most);
    return cut.empty() ? cut : (cut.back() == '.' ? cut : cut + " ");
  };
  WalkChain(
      Person.firstMarriage, MiscCount(),
      [&](int32_t link) -> std::optional<int32_t> {
        ReadMiscRecord(static_cast<int16_t>(link));
        if (StatusFlag != kTrue) return std::nullopt;
        // A copy, since further records are read before the last use of the marriage.
        const MarriageRecord m = Marriage;
        const bool first = m.partner1 == person;
        const int16_t spouse = first ? m.partner2 : m.partner1;
        // The chain goes on through the link of the partner slot in which the box's person stands.
        // Taking the other slot would follow the spouse's marriages instead.
        const int32_t next = first ? m.partner1Next : m.partner2Next;
        text.rows.push_back(std::string(static_cast<size_t>(w_), Sym(7)));
        const bool known = ReadChartPerson(spouse);
        std::string name = known ? NameOf(spouse, false) : "(" + unknown_ + ")";
        if (known && prid_) name = "(" + std::to_string(spouse) + ")" + name;
        text.rows.push_back(label(l[3], 2) + name);
        const bool repeat = known && PrintedBefore(spouse);
        // persons and referenceRow grow together so that one index serves both; an unknown spouse
        // is entered in neither and so gets no position or reference.
        if (known) {
          text.persons.push_back(spouse);
          if (splt_) text.rows.push_back(NameOf(spouse, true));
          if (repeat) {
            text.referenceRow.push_back(static_cast<int>(text.rows.size()));
            text.rows.push_back("");
          } else {
            text.referenceRow.push_back(-1);
            std::string bdate(12, ' '), bplace(places_ ? 41 : 0, ' '), none;
            std::string ddate, dplace, age;
            VitalEventsText(bdate, bplace, ddate, dplace, age);
            if (dates_ && !Trim(bdate).empty()) text.rows.push_back(Cut(l[1], 14) + " " + Trim(bdate));
            if (places_ && !Trim(bplace).empty()) text.rows.push_back(Cut(l[2], 3) + " " + Trim(bplace));
          }
        }
        std::string place1, place2;
        if (places_ && m.placeNames != 0) ReadPlaceNames(m.placeNames, 3, place1, place2);
        if (dates_ && m.marriageYear != 0)
          text.rows.push_back(label(l[4], 14) + RTrim(DayMonthYearText(m.marriageMonthDay, m.marriageYear, 0)));
        if (places_ && !place1.empty()) {
          const std::string t = label(l[5], 3) + place1;
          // The year test ensures that the last row is the marriage date just added, so the place
          // cannot be joined to a name or birth row.
          if (cmbd_ != 2 && dates_ && m.marriageYear != 0 && text.rows.back().size() + 1 + t.size() <= static_cast<size_t>(w_))
            text.rows.back() += " " + t;
          else
            text.rows.push_back(t);
        }
        if (dates_ == 4 && m.endYear != 0)
          text.rows.push_back(label(l[9], 14) + RTrim(DayMonthYearText(m.endMonthDay, m.endYear, 0)));
        if (dates_ == 4 && places_ && !place2.empty()) text.rows.push_back(label(l[10], 3) + place2);
        // The spouse's death comes after the marriage rows, so the spouse is read again in case
        // the reads in between changed Person. A repeated spouse has a reference in place of these
        // details.
        if (known && !repeat) {
          ReadChartPerson(spouse);
          std::string bdate, bplace, ddate(12, ' '), dplace(places_ ? 41 : 0, ' '), age;
          VitalEventsText(bdate, bplace, ddate, dplace, age);
          if (dates_ && !Trim(ddate).empty()) text.rows.push_back(Cut(l[6], 14) + " " + Trim(ddate));
          if (places_ && !Trim(dplace).empty()) text.rows.push_back(Cut(l[7], 3) + " " + Trim(dplace));
        }
        // With option value 2 the walk goes on to the next marriage; any other nonzero value stops
        // after the first.
        if (spouses_ != 2) return std::nullopt;
        return next;
      },
      "marriage");
}

void ChartPrinter::FullBox(const Box& box, BoxText& text) {
  const bool known = ReadChartPerson(box.person);
  std::string head = CodeText(box, false);
  std::string number;
  if (prid_) {
    number = "(" + std::to_string(box.person);
    // In a descendant chart with spouses the child's other parent is added after a colon:
    // "(41:18)" is person 41 whose other parent is 18, followed by the certainty mark if there is
    // one.
    if (!ancestors_ && spouses_ != 0 && box.parentNode != 0 && known) {
      const bool viaFather = Person.father == box.parentPerson;
      const int16_t other = viaFather ? Person.mother : Person.father;
      number += ":" + std::to_string(other) + RTrim(CertaintyMark(viaFather ? "MID" : "FID"));
    }
    number += ")";
  }
  const std::string name = known ? NameOf(box.person, false) : "(" + unknown_ + ")";
  // A blank stands between code and number, or between code and name when there is no number: "2.
  // (41)Anna", "2. Anna", "(41)Anna".
  text.rows.push_back(head + (head.empty() || number.empty() ? "" : " ") + number + (number.empty() && !head.empty() ? " " : "") + name);
  if (splt_ && known) text.rows.push_back(NameOf(box.person, true));
  if (!known) return;
  if (PrintedBefore(box.person)) {
    // The index is taken before the empty row is added, so it points at that row. EnterNameRow
    // fills it once the earlier position is known.
    text.referenceRow[0] = static_cast<int>(text.rows.size());
    text.rows.push_back("");
  } else {
    AddVitals(text, true, dates_ != 0, places_);
  }
  // AddSpouses starts from Person.firstMarriage, so the box's person is made current again first.
  ReadChartPerson(box.person);
  AddSpouses(box, text);
}

void ChartPrinter::FillBox(const Box& box, BoxText& text) {
  text.persons.assign(1, box.person);
  text.referenceRow.assign(1, -1);
  if (full_) {
    FullBox(box, text);
  } else {
    const bool known = ReadChartPerson(box.person);
    std::string code = known ? CodeText(box, true) : std::string();
    if (path_) {
      const std::string g = known ? FixedText(Person.gender, 1) : std::string();
      // Entries 1 and 2 are the genders whose letters match; a blank or other letter takes entry
      // 3.
      const size_t entry = !g.empty() && GenderLetters.size() > 1 && g == FixedText(GenderLetters[1], 1) ? 1
                           : !g.empty() && GenderLetters.size() > 2 && g == FixedText(GenderLetters[2], 1) ? 2 : 3;
      code += entry < ReportGenders.size() ? Mid(ReportGenders[entry], 2, 1) : std::string();
    }
    text.rows.push_back(code);
    if (PrintedBefore(box.person)) {
      text.referenceRow[0] = 1;
      text.rows.push_back("");
    }
  }
  text.filled = true;
}

BoxText& ChartPrinter::Text(const Box& box) {
  BoxText& text = texts_[box.node];
  if (!text.filled) {
    FillBox(box, text);
    // Added after the box is filled, otherwise the person would count as a repeat of itself. A
    // second box of the same person on this level, filled later, does find it and reserves a
    // reference row.
    levelSeen_.push_back(box.person);
  }
  return text;
}

// Earlier levels and strips are known from printed_. Boxes of the present level have no position
// there until their name row is reached, so levelSeen_ covers them.
bool ChartPrinter::PrintedBefore(int16_t person) const {
  return ValidPerson(person) && (printed_[static_cast<size_t>(person)].has_value() ||
                                 std::find(levelSeen_.begin(), levelSeen_.end(), person) != levelSeen_.end());
}

// Records where each visible box's persons stand (the name row about to be written), fills
// the references to earlier boxes, and enters new persons in the reference file.
void ChartPrinter::EnterNameRow(const std::vector<Box*>& boxes) {
  const int16_t page = unbroken_ ? 0 : PageState.pageNumber;
  // The row is not written yet, hence the + 1. An uncut file counts chart rows and has no page, so
  // its positions use page 0.
  const int32_t line = unbroken_ ? stripRow_ + 1 : PageState.linesOnPage + 1;
  for (Box* box : boxes) {
    BoxText& text = Text(*box);
    // Column 5 is box 3; a box at the even column 4 is numbered 2, like the position to its left.
    const int position = (box->column + 1) / 2;
    for (size_t i = 0; i < text.persons.size(); ++i) {
      const int16_t person = text.persons[i];
      if (!ValidPerson(person)) continue;
      std::optional<Printed>& record = printed_[static_cast<size_t>(person)];
      const int row = i < text.referenceRow.size() ? text.referenceRow[i] : -1;
      // A reference already filled in is kept, so a box shown again in a later strip does not come
      // to point at itself.
      if (row >= 0 && record && text.rows[static_cast<size_t>(row)].empty())
        text.rows[static_cast<size_t>(row)] = Reference(*record);
      // A repeat moves the record to its own place. Of three boxes of one person the second refers
      // to the first and the third to the second.
      if (!record || row >= 0) record = Printed{page, line, position};
    }
  }
}

void ChartPrinter::LoadLevel(int level) {
  level_.clear();
  levelNumber_ = level;
  ReadNodeRecord("GLREC", level);
  // Node and parent records are read inside the loop, so the node range is kept in a copy.
  const NodeFileLevel range = NodeLevel;
  for (int node = range.firstNode; node >= 1 && node <= range.lastNode; ++node) {
    ReadNodeRecord("NODEREC", node);
    Box box;
    box.node = node;
    box.column = MirroredColumn(NodeRecord.column, static_cast<int16_t>(highColumn_), mirrored_);
    box.person = ValidPerson(NodeRecord.personNumber) ? NodeRecord.personNumber : 0;
    box.parentNode = NodeRecord.parentNode;
    box.childCount = NodeRecord.childCount;
    box.firstChild = NodeRecord.firstChild;
    box.ahnentafel = NodeAhnentafel;
    int16_t flags = NodeRecord.nodeFlags;
    const int16_t marks = flags & (kNodeFirstOfGroup | kNodeLastOfGroup);
    // Mirroring makes the first sibling the last. The marks are exchanged when just one of them is
    // set; an only child carries both and stays as it is.
    if (mirrored_ && marks != (kNodeFirstOfGroup | kNodeLastOfGroup) && marks != 0)
      flags = static_cast<int16_t>((flags & ~marks) | (marks == kNodeFirstOfGroup ? kNodeLastOfGroup : kNodeFirstOfGroup));
    box.flags = flags;
    if (box.parentNode >= 1) {
      // This read replaces NodeRecord with the parent's, so whatever is needed of the node itself
      // must have been copied before.
      ReadNodeRecord("NODEREC", box.parentNode);
      box.parentColumn = MirroredColumn(NodeRecord.column, static_cast<int16_t>(highColumn_), mirrored_);
      box.parentPerson = NodeRecord.personNumber;
    }
    // In the family path, boxes with children and the two persons named in the header are drawn
    // with the highlighted symbols.
    box.highlight = path_ && (box.childCount > 0 || (box.person != 0 && (box.person == NodeHeader.id1 || box.person == NodeHeader.id2)));
    const bool hasParent = box.parentNode != 0, hasChildren = box.childCount > 0;
    box.upper = rootAtBottom_ ? hasChildren : hasParent;
    box.lower = rootAtBottom_ ? hasParent : hasChildren;
    level_.push_back(box);
  }
  // BarRow takes a group's first and last element as its left and right ends, so the boxes must
  // run from left to right even when mirrored. It also needs siblings side by side.
  std::sort(level_.begin(), level_.end(), [](const Box& a, const Box& b) { return a.column < b.column; });
}

std::string ChartPrinter::StemRow(bool upper) const {
  std::string row = BlankRow();
  for (const Box& box : level_)
    if (upper ? box.upper : box.lower) Put(row, Centre(box.column), Sym(14));
  return row;
}

// The bar row joining the level's sibling groups to their parents' stems.
std::string ChartPrinter::BarRow() const {
  std::string row = BlankRow();
  const char firstCorner = rootAtBottom_ ? Sym(18) : Sym(11);
  const char lastCorner = rootAtBottom_ ? Sym(10) : Sym(13);
  const char middle = rootAtBottom_ ? Sym(12) : Sym(19);
  const char junction = rootAtBottom_ ? Sym(19) : Sym(12);
  for (size_t i = 0; i < level_.size();) {
    size_t j = i;
    while (j + 1 < level_.size() && level_[j + 1].parentNode == level_[i].parentNode) ++j;
    if (level_[i].parentNode != 0) {
      const int parent = Centre(level_[i].parentColumn);
      const int from = Centre(level_[i].column), to = Centre(level_[j].column);
      // An only child needs no bar, just a vertical continuing its stem.
      if (i == j) {
        Put(row, from, Sym(14));
      } else {
        for (int at = from; at <= to; ++at) Put(row, at, Sym(17));
        // The row is built in layers: the horizontal line, the parent's junction, then the
        // children. For children centred at 2 and 12 and a parent at 7, corners stand at 2 and 12
        // and the junction at 7. A child directly in line with the parent replaces the junction
        // with a crossing or side symbol.
        if (parent > from && parent < to) Put(row, parent, junction);
        for (size_t k = i; k <= j; ++k) {
          const int c = Centre(level_[k].column);
          const bool under = c == parent;
          if (k == i) Put(row, c, under ? Sym(16) : firstCorner);
          else if (k == j) Put(row, c, under ? Sym(15) : lastCorner);
          else Put(row, c, under ? Sym(21) : middle);
        }
      }
    }
    i = j + 1;
  }
  return row;
}

// Row `r` of a box: its top border, a content row, its bottom border, or the stem below it.
void ChartPrinter::BoxRow(std::string& row, const Box& box, int r) {
  const BoxText& text = Text(box);
  const int n = static_cast<int>(text.rows.size());
  const int left = X(box.column) + b_, centre = Centre(box.column);
  // For two content rows, row 0 is the top border, rows 1 and 2 the contents and row 3 the bottom
  // border. Higher rows occur when a neighbour is taller; there the box's stem is carried down to
  // the common lower edge.
  if (r == 0 || r == n + 1) {
    const bool top = r == 0;
    Put(row, left, BoxSym(box, top ? 1 : 8));
    for (int i = 1; i <= w_; ++i) Put(row, left + i, BoxSym(box, 7));
    Put(row, left + w_ + 1, BoxSym(box, top ? 3 : 10));
    if (top ? box.upper : box.lower) Put(row, centre, BoxSym(box, top ? 2 : 9));
  } else if (r <= n) {
    Put(row, left, BoxSym(box, 4));
    Put(row, left + w_ + 1, BoxSym(box, 4));
    std::string t = text.rows[static_cast<size_t>(r - 1)];
    // Measured before the text is cut, for the message at the end of the run that compares it with
    // the box width.
    if (full_) longest_ = std::max(longest_, static_cast<int>(t.size()));
    // A text of 10 in a width of 15 gets (5 + 1) / 2 = 3 blanks before it, the odd blank going to
    // the left. A text that is too long starts at the border and loses its end.
    const int lead = static_cast<int>(t.size()) > w_ ? 0 : (w_ - static_cast<int>(t.size()) + 1) / 2;
    t = Cut(t, static_cast<size_t>(w_));
    for (size_t i = 0; i < t.size(); ++i) Put(row, left + 1 + lead + static_cast<int>(i), t[i]);
  } else if (box.lower) {
    Put(row, centre, Sym(14));
  }
}

// Opens a page when the next row would be its first. The ruler is itself written through WriteRow
// and so comes back here, which is what opening_ detects.
void ChartPrinter::BeginRow() {
  if (unbroken_ || PageState.linesOnPage != 0) return;
  // A page that the ruler alone fills would open the next page inside the ruler, without end.
  if (opening_) {
    EndRunForPage(true, OutputDevice.pageLength + 1, OutputDevice.pageLength);
    return;
  }
  opening_ = true;
  StartNewPage();
  if (ruler_) WriteRuler();
  opening_ = false;
}

void ChartPrinter::WriteRuler() {
  std::string row(static_cast<size_t>(width_), '-');
  // With b_ = 2 and w_ = 15 the pitch is 19 and the colon stands at offset 1. The number 1 then
  // lands at offset 10, the centre of the box below it.
  const int cells = (highColumn_ + 1) / 2, colon = (b_ + 2) / 2;
  for (int k = 1; k <= cells; ++k) {
    const int at = (k - 1) * p_;
    if (k == 1) std::fill(row.begin(), row.begin() + std::min(colon - 1, width_), ' ');
    Put(row, at + colon - 1, ':');
    const std::string number = std::to_string(k);
    const int rest = p_ - colon;
    const int lead = std::max((rest - static_cast<int>(number.size())) / 2, 0);
    for (size_t i = 0; i < number.size(); ++i) Put(row, at + colon + lead + static_cast<int>(i), number[i]);
  }
  const int saved = stripRow_;
  // A negative count makes WriteRow leave the ruler and its blank row unnumbered and uncounted;
  // the strip's own count is put back afterwards.
  stripRow_ = -1;
  WriteRow(row);
  WriteRow(BlankRow());
  stripRow_ = saved;
}

// Writes one chart row: the strip's window of it, after the margin, with its line numbers.
void ChartPrinter::WriteRow(const std::string& row) {
  // After Esc the rows are dropped here, so callers may go on calling until their loops end.
  if (AnswerKey == kKeyEsc) return;
  if (User().EscPressed()) {
    AnswerKey = kKeyEsc;
    return;
  }
  BeginRow();
  const bool counted = stripRow_ >= 0;
  if (counted) ++stripRow_;
  // Rows are counted through the whole strip and not per page, and a number appears on rows 5, 10,
  // 15 and so on.
  const bool numbered = counted && lineBits_ != 0 && stripRow_ % 5 == 0;
  const bool odd = strip_ % 2 != 0;
  const bool leftNumbers = numbered && ((lineBits_ & 2) || ((lineBits_ & 8) && odd) || ((lineBits_ & 16) && !odd));
  const bool rightNumbers = numbered && ((lineBits_ & 4) || ((lineBits_ & 16) && odd) || ((lineBits_ & 8) && !odd));
  std::string line;
  if (cutAtPage_ && !unbroken_ && strips_ > 1) {
    std::string whole = std::string(static_cast<size_t>(leftMargin_ + gap_), ' ') + row + std::string(static_cast<size_t>(gap_), ' ');
    if (leftNumbers) {
      // The five-character mark overwrites the end of the gap, directly before the chart, so the
      // row's width does not change.
      const std::string mark = PadNumber(static_cast<int16_t>(stripRow_), 4) + ">";
      whole.replace(static_cast<size_t>(leftMargin_ + gap_ - 5), 5, Cut(mark, 5));
    }
    if (rightNumbers) whole += "<" + std::to_string(stripRow_);
    // Strip 2 on 80-column pages takes the characters from offset 80. A row that ends earlier
    // gives an empty line.
    const size_t from = static_cast<size_t>((strip_ - 1) * pageWidth_);
    line = from < whole.size() ? whole.substr(from, static_cast<size_t>(pageWidth_)) : std::string();
  } else {
    const std::string window = row.substr(static_cast<size_t>(windowFrom_),
                                          static_cast<size_t>(std::min(windowTo_, width_) - windowFrom_));
    // A numbered left edge widens the margin of every row of the strip alike.
    const bool leftEdge = lineBits_ != 0 && ((lineBits_ & 2) || ((lineBits_ & 8) && odd) || ((lineBits_ & 16) && !odd));
    std::string margin(static_cast<size_t>(leftEdge ? std::max(leftMargin_, numberWidth_) : leftMargin_), ' ');
    if (leftNumbers) {
      const std::string mark = PadNumber(static_cast<int16_t>(stripRow_), 4) + ">";
      // In a margin of 8 the mark starts at 2 and leaves one blank before the chart; a margin no
      // wider than the mark is overwritten from its start.
      const size_t at = margin.size() > mark.size() ? margin.size() - mark.size() - 1 : 0;
      margin.replace(at, mark.size(), mark);
    }
    line = margin + window;
    if (rightNumbers) line += " <" + std::to_string(stripRow_);
  }
  if (unbroken_) {
    WriteReportText(RTrim(line));
    ClearPrintLine();
    WriteReportLine();
    return;
  }
  ClearPrintLine();
  SetPrintText(1, line);
  WriteReportLine();
}

void ChartPrinter::PrintLevel(int level, bool firstPrinted) {
  LoadLevel(level);
  // The level's persons are collected afresh; those of earlier levels are already found through
  // printed_.
  levelSeen_.clear();
  const bool barBefore = !rootAtBottom_ && level > 0;
  const bool barAfter = rootAtBottom_ && level > 0;
  if (barBefore) WriteRow(BarRow());
  // The level printed first has nothing above it, so its upper stem rows are left out. In a chart
  // with the root on top that is level 0.
  if (!(rootAtBottom_ && firstPrinted) && (!rootAtBottom_ ? level > 0 : true))
    for (int i = 0; i < stem_; ++i) WriteRow(StemRow(true));
  std::vector<Box*> visible;
  for (Box& box : level_)
    if (Visible(box)) visible.push_back(&box);
  int rows = 0;
  // The tallest visible box sets the height of the band. This call also fills the boxes from left
  // to right, which settles which of two boxes of one person is the repeat.
  for (Box* box : visible) rows = std::max(rows, static_cast<int>(Text(*box).rows.size()) + 2);
  for (int r = 0; r < rows && AnswerKey != kKeyEsc; ++r) {
    std::string row = BlankRow();
    if (r == 1) {
      // A page break may fall exactly here. The page must be open before EnterNameRow notes page
      // and line, or the references would name the page before.
      BeginRow();
      EnterNameRow(visible);
    }
    for (Box* box : visible) BoxRow(row, *box, r);
    WriteRow(row);
    if (r == 1 && referenceFile_) {
      for (Box* box : visible) {
        const BoxText& text = Text(*box);
        for (size_t i = 0; i < text.persons.size(); ++i) {
          const int16_t person = text.persons[i];
          // A person goes into the reference file once, at the first place printed, however many
          // boxes or strips follow.
          if (!ValidPerson(person) || entered_[static_cast<size_t>(person)]) continue;
          entered_[static_cast<size_t>(person)] = true;
          // EnterNameRow has just recorded each valid person of the visible boxes, so a position
          // exists.
          const Printed& at = *printed_[static_cast<size_t>(person)];
          PageState.pendingPerson = person;
          // Kind 1 is the box's own person, kind 3 a spouse listed in the box.
          PageState.pendingKind = i == 0 ? 1 : 3;
          PageState.linePage = at.page;
          PageState.linePosition = at.line;
          RefEntryBuffer.up = static_cast<uint8_t>(ancestors_ ? level : 0);
          RefEntryBuffer.down = static_cast<uint8_t>(ancestors_ ? 0 : level);
          RefText = std::to_string(at.page) + "-" + std::to_string(at.line) + ":" + std::to_string(at.box);
          AddCrossReference();
          WriteCrossReferences();
        }
      }
    }
  }
  for (int i = 0; i < stem_; ++i) WriteRow(StemRow(false));
  if (barAfter) WriteRow(BarRow());
}

void ChartPrinter::PrintStrip(int strip) {
  strip_ = strip;
  stripRow_ = 0;
  if (!cutAtPage_ && boxesPerStrip_ > 0 && strips_ > 1) {
    const int firstBox = (strip - 1) * boxesPerStrip_ + 1;
    // With 3 boxes per strip, strip 2 begins with box 4 at column 7, which is 3 pitches from the
    // left.
    windowFrom_ = X(2 * firstBox - 1);
    windowTo_ = std::min(windowFrom_ + boxesPerStrip_ * p_, width_);
    leftMargin_ = strip % 2 != 0 ? oddLeft_ : evenLeft_;
  }
  const int high = NodeHeader.highLevel;
  // The whole tree is gone through again for each strip. With the root at the bottom the highest
  // level is printed first.
  for (int i = 0; i <= high && AnswerKey != kKeyEsc; ++i) PrintLevel(rootAtBottom_ ? high - i : i, i == 0);
}

void ChartPrinter::Run() {
  // Both settings are changed for the chart and put back on the way out, after a RunError as well.
  const int16_t savedBits = ReportOptions[21];
  const int16_t savedForm = OutputDevice.continuousForm;
  try {
    if (!Start()) {
      CloseFamilyFiles();
      return;
    }
    // The chart numbers its own rows and places its own margins.
    lineBits_ = ReportOptions[21];
    if (!LayOut()) {
      CloseReportOutput();
      CloseFamilyFiles();
      return;
    }
    // WriteRow adds the margins and line numbers itself, so the engine's own are switched off or
    // they would appear twice. This has to follow LayOut, which still reads the margins.
    ReportOptions[21] = 0;
    PageState.insideMargin = PageState.outsideMargin = 0;
    PageState.leftMargin = PageState.rightMargin = 0;
    if (unbroken_) OutputDevice.continuousForm = kTrue;
    bool ask = true;
    int only = 0;  // 2 the even strips, 1 the odd ones
    for (int strip = 1; strip <= strips_ && AnswerKey != kKeyEsc; ++strip) {
      if (strips_ > 1) {
        // After an answer for one side, the strips of the other side are passed over without a
        // question. Choosing the even strips at strip 1 of 5 prints 2 and 4.
        if (only != 0 && (strip % 2 == 0 ? 2 : 1) != only) continue;
        if (ask) {
          SetMessageNumber(1, strip);
          SetMessageNumber(2, strips_);
          ShowMessage("HBOXM026");
          if (AnswerKey == kKeyEsc) break;
          auto is = [](size_t n) { return YesNoLetters.size() > n && AnswerText == YesNoLetters[n]; };
          // Letter 2 skips this strip, letter 4 prints the rest without asking, letter 16 keeps to
          // the even strips and letter 17 to the odd ones.
          if (is(2)) continue;
          if (is(4)) ask = false;
          if (is(16) || is(17)) {
            ask = false;
            only = is(16) ? 2 : 1;
            if ((strip % 2 == 0 ? 2 : 1) != only) continue;
          }
        }
        SetMessageNumber(1, strip);
        SetMessageNumber(2, strips_);
        ShowMessage("HBOXM027");
      } else {
        SetMessageVariable("");
        ShowMessage("HBOXM029");
      }
      PrintStrip(strip);
      EndPage();
    }
    if (AnswerKey != kKeyEsc && full_ && longest_ > w_) {
      SetMessageNumber(1, longest_);
      SetMessageNumber(2, w_);
      ShowMessage("HBOXM030");
      // Clears the key that closed the notice, so that Esc there is not carried into the end of
      // the report.
      AnswerKey = 0;
    }
    ReportOptions[21] = savedBits;
    // The strips were already produced by the loop above, so no further pass is left requested.
    OutputDevice.anotherPass = 0;
    EndReport();
    CloseReportOutput();
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM030", e.number(), 0);
    ReportOptions[21] = savedBits;
    CloseReportOutput();
  }
  ReportOptions[21] = savedBits;
  OutputDevice.continuousForm = savedForm;
  CloseFamilyFiles();
  CloseAllFilesQuietly();
}

}  // namespace

// A new printer for each call, so positions and box texts of an earlier chart cannot leak into
// this one.
void PrintHorizontalBoxChart(int16_t chartKind) { ChartPrinter(chartKind).Run(); }

}  // namespace zodada
