/*
 * Works out the columns of a report line and builds the heading text that stands over them. Both
 * layout functions take the same path: add labels in column order, give them words, widths and
 * gaps, measure the line, widen it or stop when it is too wide, and then turn spare width into
 * larger gaps and fix the starts. A column number leads through fields to a label, and the label
 * leads to the width, gap and word, so a change to a label's entry shows in whichever column holds
 * it. The starts depend on final gaps and widths, so placing comes last. The heading functions
 * read the finished layout and rebuild word positions from the starts.
 */
#include "reports/report_columns.h"

#include <algorithm>
#include <cmath>

#include "common/fixed_text.h"
#include "common/numbers.h"

namespace zodada {

namespace {

// One label number's field code and the label part taken in column format and in free form.
struct LabelSource {
  int16_t label;
  const char* code;
  int columnPart, freePart;
};

// Parts count from 1, as TakeField expects. Label 24 has no code here because LayoutDetailColumns
// picks it from the generations, and label 25 is absent because its word and width are set
// directly.
const LabelSource kDetailLabels[] = {
    {1, "06010", 2, 2},  {2, "07011", 3, 3},  {3, "07004", 3, 3},  {4, "07012", 3, 3},  {5, "01020", 3, 3},
    {6, "01010", 3, 3},  {7, "01011", 3, 3},  {8, "01012", 3, 3},  {9, "02010", 3, 3},  {10, "01015", 3, 2},
    {11, "01016", 3, 2}, {12, "01030", 3, 2}, {13, "01032", 3, 2}, {14, "01034", 3, 2}, {15, "02020", 3, 2},
    {16, "02021", 3, 2}, {17, "02024", 3, 2}, {18, "02015", 3, 2}, {19, "01040", 3, 2}, {20, "01042", 3, 2},
    {21, "01044", 3, 2}, {22, "07020", 3, 2}, {23, "07021", 3, 2}, {24, "", 3, 3},     {26, "04001", 3, 3},
    {27, "04014", 2, 1}, {28, "04011", 2, 1}, {29, "04012", 2, 3}, {30, "04013", 2, 2},
};

// The summary's label fields (label 1 is chosen by the code).
const std::pair<int16_t, const char*> kSummaryFields[] = {
    {2, "07004"},  {3, "08001"},  {4, "08002"},  {5, "08003"},  {6, "08004"},  {7, "08006"},  {8, "08007"},
    {9, "08015"},  {10, "08016"}, {11, "08017"}, {12, "08018"}, {13, "08020"}, {14, "08021"}, {15, "08025"},
    {16, "08026"}, {17, "08027"}, {18, "08028"}, {19, "08034"}, {20, "08035"}, {21, "08036"}, {22, "08037"},
    {23, "08038"}, {24, "08039"}, {25, "08040"}, {37, "08012"},
};

int16_t Len(const std::string& s) { return static_cast<int16_t>(s.size()); }

struct Builder {
  ColumnLayout& out;
  // One element more than n, so that labels 1 to n index the vectors directly. Element 0 belongs
  // to no label.
  void Dimension(int n) {
    out.fields.assign(static_cast<size_t>(n) + 1, 0);
    out.starts.assign(static_cast<size_t>(n) + 1, 0);
    out.gaps.assign(static_cast<size_t>(n) + 1, 0);
    out.widths.assign(static_cast<size_t>(n) + 1, 0);
    out.words.assign(static_cast<size_t>(n) + 1, std::string());
  }
  // Returns the column number, which callers may keep to change that column's label later. Only
  // fields and starts grow here, since they go by column; the label must already lie within the
  // size given to Dimension.
  int16_t Add(int16_t label) {
    ++out.columnCount;
    if (static_cast<size_t>(out.columnCount) >= out.fields.size()) {
      out.fields.resize(static_cast<size_t>(out.columnCount) + 1, 0);
      out.starts.resize(static_cast<size_t>(out.columnCount) + 1, 0);
    }
    out.fields[static_cast<size_t>(out.columnCount)] = label;
    return out.columnCount;
  }
  int16_t& Width(int label) { return out.widths[static_cast<size_t>(label)]; }
  int16_t& Gap(int label) { return out.gaps[static_cast<size_t>(label)]; }
  std::string& Word(int label) { return out.words[static_cast<size_t>(label)]; }
  // A column takes up the wider of its data and its heading word: width 3 under an 8-letter word
  // takes 8 positions.
  int16_t Extent(int label) { return std::max(Width(label), Len(Word(label))); }
  // False for a column whose label was set to 0, and for a label without a positive gap. Gaps must
  // therefore be filled in before anything is measured, spread or placed.
  bool Counted(int i) {
    const int16_t label = out.fields[static_cast<size_t>(i)];
    return label > 0 && Gap(label) > 0;
  }
  // Takes a field's word (part 1 to 3) and, when the label has no width yet, its width.
  void TakeField(const LayoutInput& in, int label, const std::string& code, int part) {
    if (code.empty()) return;
    const LayoutField f = in.field(code);
    if (!f.found) return;
    Word(label) = f.parts[part - 1];
    // A width set before this call wins over the field's default, which is how the computed
    // lineage, descendant and name widths survive the label pass.
    if (Width(label) == 0) Width(label) = f.width;
  }
  // Gaps grow by s, and by 1 more while e lasts, over the counted columns from `first` to `last`.
  void Spread(int spare, int first, int last, int16_t g, int16_t G, bool (*skip)(int16_t)) {
    std::vector<int> counted;
    for (int i = first; i <= last; ++i)
      if (Counted(i) && !skip(out.fields[static_cast<size_t>(i)])) counted.push_back(i);
    const int n = static_cast<int>(counted.size());
    if (n == 0 || spare <= 0) return;
    int s = spare / n, e = spare - n * s;
    // Example with g 2 and G 5: spare 10 over 4 columns gives s 2 and e 2, so the gaps grow by 3,
    // 3, 2 and 2. With spare 13, s reaches the limit of 3, e is dropped and 1 position stays
    // unused. Below the limit, s + 1 is at most G - g, so the extra position cannot pass it
    // either.
    if (s >= G - g) {
      s = G - g;
      e = 0;
    }
    for (int i : counted) {
      int16_t& gap = Gap(out.fields[static_cast<size_t>(i)]);
      gap = static_cast<int16_t>(gap + s + (e > 0 ? 1 : 0));
      if (e > 0) --e;
    }
  }
  // Column starts from c: data narrower than its label word is centred under it, and the
  // next column counts from the end of the word, so the line is as wide as it was measured.
  void Place(int c) {
    for (int i = 1; i <= out.columnCount; ++i) {
      if (!Counted(i)) continue;
      const int16_t label = out.fields[static_cast<size_t>(i)];
      const int extent = Extent(label);
      // Example: c 10, gap 2, width 3 and an 8-letter word give 12 + 4 - 2 = 14. The word covers
      // 12 to 19, the data 14 to 16, and c moves on to 20.
      out.starts[static_cast<size_t>(i)] =
          static_cast<int16_t>(c + Gap(label) + (extent + 1) / 2 - (Width(label) + 1) / 2);
      c += Gap(label) + extent;
    }
  }
  // Widens the line to the total, after XXXXM009 on the printer; false when refused.
  bool FitTooWide(const LayoutInput& in, int16_t& r) {
    if (out.total <= r) return true;
    // Without a confirmWide function the printer counts as refused; other destinations are widened
    // without a question. On refusal the callers return before Place, so status stays 0 and no
    // column has a start.
    if (in.printer && !(in.confirmWide && in.confirmWide(r + in.margins, out.total + in.margins))) {
      out.lineWidth = r;
      return false;
    }
    // r is the caller's own line width. Once it equals the total, no spare width is left and the
    // spreading step is passed over.
    r = out.total;
    out.widenedTo = static_cast<int16_t>(out.total + in.margins);
    return true;
  }
};

// An option set to 0 counts as not given, so the fallback applies.
int16_t GapOption(const LayoutInput& in, const char* key, int16_t fallback) {
  const LayoutOption o = in.option(key);
  return o.found && o.value != 0 ? o.value : fallback;
}

bool On(const LayoutInput& in, const char* key) { return in.option(key).value == 1; }

// True for labels 7 and 8. Spread takes this as its skip test, so these two columns keep their
// gaps and stay close to label 6.
bool NotFatherOrMother(int16_t label) { return label == 7 || label == 8; }
bool NoSkip(int16_t) { return false; }

}  // namespace

int16_t LineageWidth(int16_t ancestors) {
  // For 3 ancestor generations the value is -(16 - 1) = -15, which needs 3 positions.
  const double highest = -(std::pow(2.0, ancestors + 1) - 1);
  return static_cast<int16_t>(LTrim(DoubleText(highest)).size());
}

ColumnLayout LayoutDetailColumns(const LayoutInput& in) {
  ColumnLayout out;
  Builder b{out};
  b.Dimension(30);

  const int16_t g = GapOption(in, "MNGP", 2), G = GapOption(in, "MXGP", 5);
  out.leastGap = g;
  const LayoutOption minm = in.option("MINM");
  // A value above 52 is cut to 52, and 35 applies only when the option is not found at all.
  const int16_t nameWidth = std::min<int16_t>(minm.found ? minm.value : 35, 52);
  const LayoutOption pnml = in.option("PNML");
  const int16_t placeWidth = pnml.value != 0 ? pnml.value : (in.longPlaces ? 30 : 22);
  out.events = On(in, "EVNT");
  out.eventNotes = On(in, "PRXC");
  const int16_t A = in.ancestors, D = in.descendants;
  const bool entryNumbers = On(in, "PRNO") && A > 0 && D > 0;
  int16_t r = in.lineWidth;

  // Left group.
  if (A > 0) {
    b.Add(2);
    b.Width(2) = LineageWidth(A);
  }
  if (entryNumbers) {
    b.Add(25);
    b.Width(25) = 6;
    b.Gap(25) = g;
    b.Word(25) = "RNUM";
  }
  if (in.generation && (A > 0 || D > 0)) {
    b.Add(24);
    b.Width(24) = Len(NumberText(std::max(A, D)));
  }
  if (in.relationship) b.Add(3);
  if (D > 0 && !in.indented) {
    b.Add(4);
    // Three positions for each generation less the last one: 4 generations give 11.
    b.Width(4) = static_cast<int16_t>(3 * D - 1);
  }
  auto addIds = [&] {
    for (int16_t label : {6, 7, 8}) b.Add(label);
    if (in.marriage == 1) b.Add(9);
    // Set ahead of the default gaps, which fill only zeros, so label 6 stands one position further
    // off than an ordinary column.
    b.Gap(6) = static_cast<int16_t>(g + 1);
  };
  if (in.idSwitch != 0 && (in.notesSwitch == 0 || in.freeForm)) addIds();
  // With gap 1 and Place starting from 0, the first column begins at position 1. This must follow
  // addIds, whose gap for label 6 would otherwise stand when the IDs come first, and must precede
  // the name column, which keeps g + 1 even when it has nothing on its left.
  if (out.columnCount > 0) b.Gap(out.fields[1]) = 1;
  out.leftCount = out.columnCount;

  // The name column.
  b.Add(5);
  b.Gap(5) = static_cast<int16_t>(g + 1);
  // Example: a name width of 35 with 4 indented descendant generations becomes 47; free form adds
  // 20 more.
  b.Width(5) = static_cast<int16_t>(nameWidth + (in.indented ? 3 * D : 0) + (in.freeForm ? 20 : 0));

  // Right group (column format only).
  int birthColumn = 0, marriageColumn = 0, deathColumn = 0;
  if (!in.freeForm) {
    // Cannot add the IDs a second time: the earlier call needs notesSwitch 0 or free form, and
    // this one needs column format and a bit set in both switches. An idSwitch of -1 shares a bit
    // with any nonzero notesSwitch.
    if ((in.idSwitch & in.notesSwitch) != 0) addIds();
    if (in.lifeLine) {
      b.Add(22);
      b.Add(23);
    } else {
      if (in.sex) b.Add(10);
      if (in.age) b.Add(11);
      // The date column numbers are kept because the fitting loop relabels these columns. The
      // place column has to come directly after its date, since the loop clears the columns that
      // follow.
      if (in.date) birthColumn = b.Add(12);
      if (in.place) b.Add(13);
      if (in.marriage != 0) {
        if (in.date) marriageColumn = b.Add(15);
        if (in.age) b.Add(18);
        if (in.place) b.Add(16);
      }
      if (in.date) deathColumn = b.Add(19);
      if (in.place) b.Add(20);
    }
  }

  // Label words and widths.
  for (const LabelSource& s : kDetailLabels) {
    std::string code = s.code;
    // Three cases: no ancestors, both directions, or ancestors alone.
    if (s.label == 24) code = A == 0 ? "07002" : D > 0 ? "07003" : "07001";
    b.TakeField(in, s.label, code, in.freeForm ? s.freePart : s.columnPart);
  }
  for (int label = 1; label <= 30; ++label)
    if (b.Gap(label) == 0) b.Gap(label) = g;
  // Labels 14, 17 and 21 replace a date and place pair when the line is too long, so they need the
  // full place width as well.
  for (int label : {13, 14, 16, 17, 20, 21}) b.Width(label) = placeWidth;

  auto measure = [&] {
    int total = 0;
    for (int i = 1; i <= out.columnCount; ++i)
      if (b.Counted(i)) total += b.Gap(out.fields[static_cast<size_t>(i)]) + b.Extent(out.fields[static_cast<size_t>(i)]);
    // The first gap of 1 only leads to position 1, so it is taken off again. Gap 1 with width 5
    // and gap 3 with width 35 end at position 43.
    out.total = static_cast<int16_t>(total - 1);
  };
  // Clears labels instead of erasing elements, so the column numbers kept earlier stay valid.
  // Columns already cleared do not use up the count.
  auto removeAfter = [&](int column, int count) {
    for (int i = column + 1; i <= out.columnCount && count > 0; ++i) {
      if (out.fields[static_cast<size_t>(i)] == 0) continue;
      out.fields[static_cast<size_t>(i)] = 0;
      --count;
    }
  };
  measure();

  // Fit: first dates and places combine, then the IDs move to the second line.
  while (out.total > r) {
    // birthColumn and deathColumn are set only in column format without the life line and with
    // dates on. This test keeps the steps below from relabelling column 0, so it must stay in line
    // with the conditions under which those columns are added.
    if (in.freeForm || in.lifeLine || !(in.date && in.place)) break;
    if (!out.secondLine) {
      out.secondLine = true;
      out.fields[static_cast<size_t>(birthColumn)] = 14;
      removeAfter(birthColumn, 1);
      out.fields[static_cast<size_t>(deathColumn)] = 21;
      removeAfter(deathColumn, 1);
      if (in.marriage != 0 && marriageColumn > 0) {
        out.fields[static_cast<size_t>(marriageColumn)] = 17;
        // Label 18 stands between the marriage date and place when ages are shown, so two columns
        // are cleared and the marriage age goes with the place.
        removeAfter(marriageColumn, in.age ? 2 : 1);
      }
    } else if (in.idSwitch != 0 && !out.idsMoved) {
      int idWidths = 0;
      for (int i = 1; i <= out.columnCount; ++i) {
        const int16_t label = out.fields[static_cast<size_t>(i)];
        if (label >= 6 && label <= 9) out.fields[static_cast<size_t>(i)] = 0;
      }
      for (int label = 6; label <= 9; ++label) idWidths += b.Width(label);
      // The name column must be wide enough for the moved IDs. If labels 6 to 9 are 5 wide each,
      // 20 + 18 = 38 replaces a name width of 35.
      b.Width(5) = static_cast<int16_t>(std::max(static_cast<int>(b.Width(5)), idWidths + 18));
      out.idsMoved = true;
    } else {
      break;
    }
    measure();
  }

  if (!b.FitTooWide(in, r)) return out;

  // Spare width.
  if (!in.freeForm && out.total < r) {
    if (in.lifeLine) {
      // The life line takes the whole spare width itself, so the gaps stay as they are.
      b.Width(23) = static_cast<int16_t>(b.Width(23) + r - out.total);
    } else {
      int last = 0;
      for (int i = 1; i <= out.columnCount; ++i)
        if (b.Counted(i) && !NotFatherOrMother(out.fields[static_cast<size_t>(i)])) last = i;
      // Starts at the last column of the left group, so the gaps before it do not grow. Without a
      // left group it starts at the name column.
      b.Spread(r - out.total, std::max<int>(out.leftCount, 1), last, g, G, NotFatherOrMother);
    }
  }

  b.Place(0);
  out.lineWidth = r;
  // Tells the caller where the IDs ended up, which is known only after the fitting loop.
  out.idSwitch = in.idSwitch != 0 ? (out.idsMoved ? 2 : 1) : 0;
  out.status = -1;
  return out;
}

ColumnLayout LayoutTableColumns(const LayoutInput& in) {
  ColumnLayout out;
  Builder b{out};
  const int16_t A = in.ancestors;
  const bool table = in.code == "RELS";
  // The relationship table needs label 1, one label for each generation from 0 to -A, and a last
  // one for the total. The summaries use labels up to 37.
  const int m = table ? A + 3 : 37;
  b.Dimension(m);

  const int16_t g = GapOption(in, "MNGP", 2), G = GapOption(in, "MXGP", 5);
  out.leastGap = g;
  out.starts[0] = g;
  int16_t r = in.lineWidth;
  // The ancestor generations, the base generation and those down to lowest: 3 and 2 give 6 slots.
  const int slots = A + in.lowest + 1;

  if (table) {
    b.Add(1);
    b.Width(1) = 8;
    b.Gap(1) = 1;
    const LayoutField relative = in.field("07003");
    if (relative.found) b.Word(1) = relative.parts[2];
    for (int k = 2; k <= m; ++k) {
      b.Add(static_cast<int16_t>(k));
      b.Width(k) = 6;
      b.Gap(k) = g;
      // With 3 ancestor generations, labels 2 to 5 read 0, -1, -2 and -3. Label 6 also gets a
      // number here, which the total's word replaces after the loop.
      b.Word(k) = NumberText(2 - k);
    }
    const LayoutField total = in.field("08001");
    b.Word(m) = total.found ? total.parts[2] : std::string();
  } else {
    const bool parents = in.code != "DSUM";
    auto opt = [&](const char* key) { return On(in, key); };
    const bool dtct = opt("DTCT"), dtrg = opt("DTRG"), plct = opt("PLCT");
    // The order of these calls is the order of the columns, or of the rows in the vertical form.
    // It does not follow the label numbers: 37 comes before 5, and 3 after 8.
    auto addIf = [&](bool on, std::initializer_list<int16_t> labels) {
      if (on)
        for (int16_t l : labels) b.Add(l);
    };
    b.Add(1);
    addIf(in.relationship || in.vertical, {2});
    addIf(opt("CLIN"), {4});
    addIf(parents && opt("CNOP"), {6});
    addIf(parents && opt("CO1P"), {37});
    addIf(opt("CDUP"), {5});
    addIf(true, {7, 8, 3});
    addIf(dtct, {9});
    addIf(dtrg, {11, 12});
    addIf(plct, {10});
    if (opt("MCNT")) {
      addIf(true, {13, 15});
      addIf(dtct, {14});
      addIf(dtrg, {17, 18});
      addIf(plct, {16});
    }
    addIf(dtct, {19, 20});
    addIf(dtrg, {22, 23});
    addIf(opt("AGES"), {24, 25});
    addIf(plct, {21});
    const int part = in.vertical ? 2 : 3;
    b.TakeField(in, 1, in.code == "ASUM" ? "07001" : in.code == "DSUM" ? "07002" : "07003", part);
    for (const auto& [label, code] : kSummaryFields) b.TakeField(in, label, code, part);
    for (int label = 1; label <= m; ++label) b.Gap(label) = g;
  }

  auto measure = [&] {
    int total = 1;
    if (in.vertical) {
      total = 1;
      for (int i = 1; i <= out.columnCount; ++i)
        if (b.Counted(i)) total = std::max<int>(total, Len(b.Word(out.fields[static_cast<size_t>(i)])));
      // In the vertical form the label words head the rows, so width 0 holds the longest word.
      // TableHeadingTexts counts its slot positions from it.
      b.Width(0) = static_cast<int16_t>(total);
      // Each slot is 6 wide with a gap before it: a longest word of 20, gap 2 and 6 slots give 20
      // + 48 = 68.
      total += slots * (g + 6);
    } else {
      for (int i = 1; i <= out.columnCount; ++i)
        if (b.Counted(i)) total += b.Gap(out.fields[static_cast<size_t>(i)]) + b.Extent(out.fields[static_cast<size_t>(i)]);
    }
    out.total = static_cast<int16_t>(total);
  };
  measure();
  if (!b.FitTooWide(in, r)) return out;
  if (!in.vertical) {
    if (out.total < r) {
      b.Spread(r - out.total, 2, out.columnCount, g, G, NoSkip);
      // The limit on gaps can leave width over, so the total is measured again and the rest
      // centres the table: 80 available and 70 used starts it from 5. The vertical form gets no
      // column starts.
      measure();
    }
    b.Place(out.total < r ? (r - out.total) / 2 : 0);
  }
  out.status = -1;
  out.lineWidth = r;
  return out;
}

std::string DetailHeadingText(const ColumnLayout& layout, bool freeForm, int16_t firstYear, int16_t lastYear) {
  std::string line(static_cast<size_t>(std::max<int>(layout.lineWidth, 1)) + 60, ' ');
  // Positions count from 1. Text past the end lengthens the line, and a position below 1 is
  // ignored.
  auto put = [&](int at, const std::string& text) {
    if (at < 1) return;
    if (line.size() < at - 1 + text.size()) line.resize(at - 1 + text.size(), ' ');
    line.replace(static_cast<size_t>(at - 1), text.size(), text);
  };
  for (int i = 1; i <= layout.columnCount; ++i) {
    const int16_t label = layout.fields[static_cast<size_t>(i)];
    const int16_t start = layout.starts[static_cast<size_t>(i)];
    // Passes over cleared columns and those that never got a start, as in a refused layout.
    if (label <= 0 || start <= 0) continue;
    const int c = layout.widths[static_cast<size_t>(label)];
    const std::string& word = layout.words[static_cast<size_t>(label)];
    const int d = Len(word);
    if (label == 23) {
      put(start, LTrim(NumberText(firstYear)).substr(0, 4));
      std::string last = LTrim(NumberText(lastYear));
      // The last year is padded on the left to 4 and ends one position before the column does:
      // start 40 and width 50 put it at 85 to 88, with the column ending at 89. The word of label
      // 23 is not printed.
      put(start + c - 5, std::string(4 - std::min<size_t>(4, last.size()), ' ') + last);
    } else if (d > 0 && (i <= layout.leftCount || !freeForm)) {
      // Undoes the centring done by Place: start 14, width 3 and an 8-letter word give 14 + 2 - 4
      // = 12, where the column's space begins. A word shorter than the data is centred over it.
      const int at = start + (c + 1) / 2 - (d + 1) / 2;
      if (at > 0) put(at, word);
    }
  }
  return RTrim(line);
}

std::vector<std::string> TableHeadingTexts(const ColumnLayout& layout, const LayoutInput& in, int16_t slots,
                                           size_t printLineLength) {
  std::string line(printLineLength + 20, ' ');
  auto put = [&](std::string& target, int at, const std::string& text) {
    if (at < 1) return;
    if (target.size() < at - 1 + text.size()) target.resize(at - 1 + text.size(), ' ');
    target.replace(static_cast<size_t>(at - 1), text.size(), text);
  };
  // Pads on the left to the slot width of 6 and cuts longer text to its first 6 characters.
  auto right6 = [](const std::string& s) { return std::string(6 - std::min<size_t>(6, s.size()), ' ') + s.substr(0, 6); };
  std::vector<std::string> out;
  if (in.vertical) {
    std::string dashes(static_cast<size_t>(std::max<int>(layout.lineWidth, 1)), ' ');
    put(line, 1, layout.words.size() > 1 ? layout.words[1] : std::string());
    const int g = layout.leastGap;
    int p = layout.widths[0] + g;
    for (int s = 0; s < slots; ++s) {
      // Slots run from the oldest generation down: with 3 ancestor generations the first slot
      // shows -3 and the fourth 0.
      put(line, p, right6(NumberText(s - in.ancestors)));
      put(dashes, p, "------");
      p += g + 6;
    }
    const LayoutField total = in.field("08001");
    put(line, p, right6(total.found ? RTrim(total.parts[2]) : std::string()));
    put(dashes, p, "------");
    const std::string first = RTrim(line);
    // The dash line goes out only together with a heading line, so the result holds two lines or
    // none.
    if (!first.empty()) {
      out.push_back(first);
      out.push_back(RTrim(dashes));
    }
    return out;
  }
  for (int i = 1; i <= layout.columnCount; ++i) {
    const int16_t label = layout.fields[static_cast<size_t>(i)];
    const int16_t start = layout.starts[static_cast<size_t>(i)];
    if (label <= 0 || start <= 0) continue;
    const int c = layout.widths[static_cast<size_t>(label)];
    const std::string& word = layout.words[static_cast<size_t>(label)];
    const int d = Len(word);
    if (d > 0) put(line, start + (c + 1) / 2 - (d + 1) / 2, word);
  }
  const std::string first = RTrim(line);
  if (!first.empty()) out.push_back(first);
  return out;
}

}  // namespace zodada
