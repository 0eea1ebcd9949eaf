/*
 * Finds the texts and field labels of a report, fills in bracketed names and lays text out on the
 * print line. Lookups answer through a slot and FoundFlag, trying the current report before the
 * default one. Heading lines have their names expanded and are then split into left, centred and
 * right parts. Running text goes through WrapLine: a caller fills it, the wrap moves it into
 * PrintLine at the current column and flushes full lines, and notes feed it record by record.
 * PageState carries columns and limits between these steps, and Escape stops the wrap and the note
 * walk early.
 */
#include "reporting/report_texts.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "common/binary_fields.h"
#include "core/chain_walk.h"
#include "core/config.h"
#include "core/family_records.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "common/numbers.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "platform/clock.h"
#include "reporting/page_layer.h"
#include "reporting/reference_file.h"
#include "core/report_definitions.h"
#include "core/report_file.h"
#include "core/report_options.h"
#include "reporting/report_output.h"

namespace zodada {

std::vector<std::string> ReportLabels;
std::vector<int16_t> ReportLabelCols;
// Holds the nine-byte head of the field last resolved by an .RF name in a text; the label lookups
// further down leave it alone.
std::string CurrentReportField;

namespace {

// A text put in for a name may hold bracketed names itself, so expansion repeats; the bound ends a
// text that names itself.
constexpr int kMaxPasses = 5;

bool Escaped() { return AnswerKey == kKeyEsc; }

// Walks the chain of catalog entry `entry` in `links` for the item whose head begins with
// `key` blank-padded to `width`: the current report first, then the default report.
void FindInChains(const std::string& key, size_t width, int& slot, const SlotLinks& links,
                  int16_t ReportCatalogEntry::*first, const std::vector<std::string>& heads) {
  slot = 0;
  FoundFlag = kFalse;
  const std::string padded = FixedText(key, width);
  // A head matches when its first `width` characters, blank-padded, are the padded key.
  auto matches = [&](const std::string& head) {
    // A head shorter than the width can still match: for key AB and width 5, the head AB matches,
    // and so does AB with three blanks and more data after it, but ABC does not.
    const std::string_view start = std::string_view(head).substr(0, width);
    return std::string_view(padded).substr(0, start.size()) == start &&
           padded.find_first_not_of(' ', start.size()) == std::string::npos;
  };
  for (int entry : {static_cast<int>(RunState.currentReportDefinition), 0}) {
    if (entry < 0 || entry >= static_cast<int>(ReportCatalog.size())) continue;
    for (int16_t s : ChainSlots(links, ReportCatalog[entry].*first)) {
      if (s > 0 && s < static_cast<int>(heads.size()) && matches(heads[s])) {
        slot = s;
        FoundFlag = kTrue;
        return;
      }
    }
    if (entry == 0) break;
  }
}

template <typename T>
const T* PoolItem(const std::vector<T>& pool, int slot) {
  return slot > 0 && slot < static_cast<int>(pool.size()) ? &pool[slot] : nullptr;
}

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The value of a bracketed name, or false when it stays as written. `column` is the output
// column (1-based), which ".PPn" moves.
bool ResolveName(const std::string& name, int mode, std::string& value, int& column) {
  // Names tied to a page resolve only in mode 1. In other modes they return false and stay
  // bracketed, ready for a later call in mode 1.
  const bool page = mode == 1;
  value.clear();
  if (name == "MVAR") { if (!page) return false; value = RTrim(MsgContext.variableText); return true; }
  if (name.size() == 5 && name.compare(0, 4, "NVAR") == 0 && name[4] >= '1' && name[4] <= '6') {
    if (!page) return false;
    value = std::to_string(MsgContext.numbers[name[4] - '0']);
    return true;
  }
  if (name == "PAGE") { if (!page) return false; value = std::to_string(PageState.pageNumber); return true; }
  if (name == "LINE") { if (!page) return false; value = std::to_string(PageState.linesOnPage); return true; }
  if (name == "FAMFILE") { value = RTrim(FixedText(CurrentFamilySetup.key, 8)); return true; }
  if (name == "FILENAME") { value = RTrim(MsgContext.fileName); return true; }
  if (name == "INDEX") { value = RTrim(FileNames[4]); return true; }
  if (name == "PGMNAME") { value = RTrim(MsgContext.programId); return true; }
  if (name == "RPTNAME") { value = RTrim(ReportDef.description); return true; }
  if (name == "SETUP") { if (!page) return false; value = RTrim(MsgContext.setupName); return true; }
  if (name == "SUBJECT") { if (!page) return false; value = RTrim(MsgContext.subject); return true; }
  if (name == "TITLE") { if (!page) return false; value = RTrim(RunState.reportTitle); return true; }
  if (name == "TABNAME") { if (!page) return false; value = RTrim(MsgContext.tableName); return true; }
  if (name == "DATE") { value = FixedText(MsgContext.date, 11); return true; }
  if (name == "TIME") { value = TimeText(); return true; }
  if (name == "PSFX") { value = FixedText(RunState.programSuffix, 4); return true; }
  if (name == "CHARTID") { value = FixedText(MsgContext.chartId, 35); return true; }
  if (name.compare(0, 3, ".AL") == 0) {
    if (name.size() != 4 || name[3] < '1' || name[3] > '5') return false;
    value = RTrim(ConfigAddressLines[name[3] - '0']);
    return true;
  }
  if (name.compare(0, 3, ".PP") == 0) {
    // At most three digits pass, which keeps stoi in range. The name .PP40 gives no text of its
    // own but puts what follows at column 40; a column left of the present one writes over what is
    // there.
    if (!page || !AllDigits(name.substr(3)) || name.size() > 6) return false;
    const int n = std::stoi(name.substr(3));
    if (n < 1 || n > 255) return false;
    column = n;
    return true;
  }
  if (name.compare(0, 3, ".RS") == 0) {
    const size_t blank = name.find(' ', 3);
    if (blank == std::string::npos) return false;
    const std::string count = name.substr(3, blank - 3);
    if (!count.empty() && (!AllDigits(count) || count.size() > 5)) return false;
    const std::string text = name.substr(name.find_first_not_of(' ', blank) == std::string::npos
                                              ? name.size()
                                              : name.find_first_not_of(' ', blank));
    if (text.empty()) return true;
    // The name .RS5 * gives five stars. Without a count, or with 0, the count comes from the
    // width: a text of two characters is repeated 40 times for a textWidth of 80.
    int times = count.empty() ? 0 : std::stoi(count);
    if (times == 0) times = std::max<int>(PageState.textWidth, 0) / static_cast<int>(text.size());
    for (int i = 0; i < times && value.size() < 32767; ++i) value += text;
    return true;
  }
  if (name.compare(0, 4, ".RV ") == 0) {
    int slot = 0;
    FindReportText(name.substr(4), slot);
    if (FoundFlag != kTrue) return false;
    value = RTrim(ReportTextBody(slot));
    return true;
  }
  if (name.compare(0, 3, ".RF") == 0) {
    if (name.size() < 6 || name[4] != ' ') return false;
    const char part = name[3];
    if (part != 'A' && part != 'L' && part != 'H') return false;
    int slot = 0;
    FindReportField(name.substr(5), slot);
    if (FoundFlag != kTrue) return false;
    const std::string head = ReportFieldHead(slot);
    const std::string text = ReportFieldText(slot);
    CurrentReportField = head;
    // The three lengths cut one text into parts lying end to end: 3, 4 and 10 put A at characters
    // 1 to 3, L at 4 to 7 and H at 8 to 17. They are read as unsigned, since a byte above 127
    // could otherwise turn negative.
    const size_t a = static_cast<unsigned char>(head[6]), l = static_cast<unsigned char>(head[7]),
                 h = static_cast<unsigned char>(head[8]);
    if (part == 'A') value = Mid(text, 1, a);
    else if (part == 'L') value = Mid(text, a + 1, l);
    else value = Mid(text, a + l + 1, h);
    return true;
  }
  // What is left can only be the name of a report text. That lookup compares eight characters, so
  // a longer name is refused here.
  if (!page || name.size() > 8) return false;
  int slot = 0;
  FindReportText(name, slot);
  if (FoundFlag != kTrue) return false;
  value = RTrim(ReportTextBody(slot));
  return true;
}

// Places `piece` into `area` from the 1-based `column`, growing it with blanks.
void PlaceAt(std::string& area, int column, std::string_view piece) {
  if (area.size() < column - 1 + piece.size()) area.resize(column - 1 + piece.size(), ' ');
  area.replace(column - 1, piece.size(), piece);
}

bool IsBreak(char c) { return c == ' ' || c == ',' || c == '.' || c == ';'; }

}  // namespace

void FindReportText(const std::string& name, int& slot) {
  FindInChains(name, 8, slot, ReportTextLinks, &ReportCatalogEntry::firstNamedText, ReportTextHeads);
}

void FindReportField(const std::string& code, int& slot) {
  FindInChains(code, 5, slot, ReportFieldLinks, &ReportCatalogEntry::firstFieldLabel, ReportFieldDefs);
}

std::string ReportTextBody(int slot) {
  const std::string* text = PoolItem(ReportLineTexts, slot);
  return text ? *text : std::string();
}

// A slot without an item gives nine zero bytes, so callers can read the width and the lengths at
// their fixed places and get 0.
std::string ReportFieldHead(int slot) {
  const std::string* head = PoolItem(ReportFieldDefs, slot);
  return head ? FixedText(*head, 9) : std::string(9, '\0');
}

std::string ReportFieldText(int slot) {
  const std::string* text = PoolItem(ReportFieldTexts, slot);
  return text ? *text : std::string();
}

std::string ReportLabelWord(const std::string& code, int16_t part) {
  int slot = 0;
  FindReportField(code, slot);
  if (FoundFlag != kTrue) return std::string();
  const std::string head = ReportFieldHead(slot), text = ReportFieldText(slot);
  if (head.size() < 9) return std::string();
  const size_t a = static_cast<unsigned char>(head[6]), l = static_cast<unsigned char>(head[7]),
               h = static_cast<unsigned char>(head[8]);
  if (part == 1) return Mid(text, 1, a);
  if (part == 2) return Mid(text, a + 1, l);
  return Mid(text, a + l + 1, h);
}

std::string FieldWord(const std::string& code, int part) {
  return ReportLabelWord(code, static_cast<int16_t>(part));
}

// Byte 5 of the head, right after the five-character code, is the width, 0 to 255; an unknown code
// gives 0 as well.
int16_t FieldWidth(const std::string& code) {
  int slot = 0;
  FindReportField(code, slot);
  return FoundFlag == kTrue ? static_cast<unsigned char>(ReportFieldHead(slot)[5]) : 0;
}

std::string NamedText(const std::string& name) {
  int slot = 0;
  FindReportText(name, slot);
  return FoundFlag == kTrue ? ReportTextBody(slot) : std::string();
}

// Rewrites the text in place at its old length, so the result is cut or padded with blanks. With
// page 12 and mode 1, Page [PAGE] of puts 12 at column 6 and the rest at column 8, and four blanks
// fill up the 14 characters.
void ExpandReportVariables(std::string& text, int mode) {
  const size_t length = text.size();
  // Every heading line of every page comes here: the area keeps its storage from call to call.
  static std::string area;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    // A text without a bracket comes out of a pass as it went in.
    if (text.find('[') == std::string::npos) break;
    area.assign(static_cast<size_t>(std::max<int>(PageState.textWidth, 0) + 50), ' ');
    int column = 1;
    bool resolved = false;
    size_t pos = 0;
    for (;;) {
      const size_t open = text.find('[', pos);
      if (open == std::string::npos) break;
      const size_t close = text.find(']', open + 1);
      if (close == std::string::npos) break;
      const std::string_view before = std::string_view(text).substr(pos, open - pos);
      PlaceAt(area, column, before);
      column += static_cast<int>(before.size());
      const std::string name = text.substr(open + 1, close - open - 1);
      std::string value;
      if (ResolveName(name, mode, value, column)) {
        resolved = true;
      } else {
        value = text.substr(open, close - open + 1);
      }
      PlaceAt(area, column, value);
      column += static_cast<int>(value.size());
      pos = close + 1;
    }
    PlaceAt(area, column, std::string_view(text).substr(pos));
    AssignFixedText(text, area, length);
    // When no name was resolved, another pass would only meet the same names again.
    if (!resolved) break;
  }
}

// Splits left<<centre>>right and spreads the parts over the width, keeping the text's own length.
// Without any marker the whole text is the left part.
void CenterMarkedText(std::string& text, int width) {
  ExpandReportVariables(text, 1);
  if (width < 1) {
    text.assign(text.size(), ' ');
    return;
  }
  const std::string_view all = text;
  const size_t a = RTrimView(all).size();
  const size_t open = all.find("<<");
  // p and q are the 1-based places of the two markers, and a is the length without trailing
  // blanks: in L<<C>>R they are 2, 5 and 7. When << has no >> after it, q stays a + 1 and the
  // centre runs to the end of the text.
  size_t q = a + 1;
  size_t p;
  if (open != std::string::npos && open < a) {
    p = open + 1;
    const size_t close = all.find(">>", open + 2);
    if (close != std::string::npos && close < a) q = close + 1;
  } else {
    const size_t close = all.find(">>");
    if (close != std::string::npos && close < a) q = close + 1;
    p = q;
  }
  // Views of the text and an area that keeps its storage: every heading line of every page.
  static std::string area;
  area.assign(static_cast<size_t>(width), ' ');
  // The left, centred and right texts, each without the blanks around it; where they do not fit
  // side by side in the width, one would be cut or written over: the run ends, saying so.
  const std::string_view left = RTrimView(all.substr(0, p - 1));
  std::string_view right, centre;
  if (p < q) {
    right = q + 2 <= a ? all.substr(q + 1, a - (q + 1)) : std::string_view();
    centre = q > p + 2 ? all.substr(p + 1, q - p - 2) : std::string_view();
  }
  const size_t rightText = right.size() - std::min(right.size(), right.find_first_not_of(' '));
  // For width 80 and ten centred characters the half is 35.5, rounded to the even 36, which leaves
  // 35 columns on either side.
  const int c = std::max(static_cast<int>(RoundHalfEven((width - static_cast<double>(centre.size()) + 1) / 2)), 1);
  // Neighbouring parts need at least one blank between them. With the centre at columns 36 to 45
  // of 80, left may take 34 columns, since column 35 stays blank, and right may take 34 too.
  const bool fits = centre.empty() ? left.size() + rightText + (left.empty() || rightText == 0 ? 0 : 1) <=
                                         static_cast<size_t>(width)
                                   : (left.empty() || static_cast<int>(left.size()) < c - 1) &&
                                         c - 1 + centre.size() <= static_cast<size_t>(width) &&
                                         (rightText == 0 || c - 1 + centre.size() + 1 + rightText <= static_cast<size_t>(width));
  if (!fits) EndRunForPage(false, static_cast<int>(left.size() + centre.size() + rightText + 2), width);
  // The centre goes in last: the left and right pieces still carry the blanks beside the markers,
  // which could otherwise wipe out part of it.
  PlaceAt(area, 1, all.substr(0, std::min<size_t>(p - 1, width)));
  if (p < q) {
    if (right.size() > static_cast<size_t>(width)) right = right.substr(right.size() - width);
    PlaceAt(area, width - static_cast<int>(right.size()) + 1, right);
    if (centre.size() > static_cast<size_t>(width)) centre = centre.substr(0, width);
    PlaceAt(area, c, centre);
  }
  AssignFixedText(text, std::string_view(area).substr(0, width), text.size());
}

void WrapReportText() {
  PageStateRecord& ps = PageState;
  // The wrap fills what the line holds: the columns from the indent column to the right limit,
  // never past the end of PrintLine nor past what the page shows after either margin.
  const int indent = std::max<int>(ps.indentColumn, 1);
  auto limit = [&ps] {
    // Worked out anew for each line, so a margin or limit changed by a flush counts for the next
    // one.
    return std::min({static_cast<int>(ps.rightLimit), static_cast<int>(PrintLine.size()),
                     ps.fullWidth - std::max<int>({ps.insideMargin, ps.outsideMargin, 0})});
  };
  // With a limit of 70, column 71 does not flush yet: the new text may continue the word that ends
  // the line, and the loop then takes that whole word down. Column 72, or column 70 with a blank
  // coming, flushes now.
  if (ps.currentColumn > limit() + 1 ||
      (ps.currentColumn == limit() && !WrapLine.empty() && WrapLine[0] == ' ')) {
    FlushReportLine();
    if (Escaped()) {
      WrapLine.clear();
      return;
    }
  }
  if (ReportOptions[19] != 0 && ps.pendingPerson > 0) AddCrossReference();
  if (ps.currentColumn == 0) ps.currentColumn = ps.indentColumn;
  // The text still to place is WrapLine from `begin` on, its trailing blanks left out; the text
  // carried to the next line goes in front of it in place, so a long text costs no copies.
  size_t begin = 0;
  while (!Escaped()) {
    std::string_view remaining = RTrimView(std::string_view(WrapLine).substr(begin));
    if (remaining.empty()) break;
    if (ps.currentColumn < 1) ps.currentColumn = static_cast<int16_t>(indent);
    const int right = limit();
    if (ps.currentColumn <= indent) {
      // A line does not begin with a blank or with punctuation left over from the break before it.
      size_t skip = 0;
      while (skip < remaining.size() && IsBreak(remaining[skip])) ++skip;
      begin += skip;
      remaining.remove_prefix(skip);
      if (remaining.empty()) break;
      // A line with no room from its indent on can never take the text.
      if (right < indent) {
        EndRunForPage(false, indent, right);
        break;
      }
    }
    const int room = std::max(right - ps.currentColumn + 1, 0);
    const size_t fits = std::min<size_t>(room, remaining.size());
    SetPrintText(ps.currentColumn, remaining.substr(0, fits));
    ps.currentColumn = static_cast<int16_t>(ps.currentColumn + fits);
    if (fits == remaining.size()) break;
    const size_t setAside = begin + fits;
    WrapLine.resize(begin + remaining.size());
    // With indent 1 and limit 8, "the quick brown" first puts "the quic" on the line. The search
    // stops at the blank in column 4, "quic" goes back in front of "k brown", and the next line
    // starts with "quick".
    int breakColumn = right;
    while (breakColumn > indent && !IsBreak(PrintLine[breakColumn - 1])) --breakColumn;
    // A word with no break after the indent is cut at the limit, and nothing is carried.
    if (breakColumn <= indent) breakColumn = right;
    // The words after the break column go back to the front of the text still to place.
    const size_t from = static_cast<size_t>(std::max(breakColumn, 0));
    const size_t carried = static_cast<size_t>(std::max(right - breakColumn, 0));
    if (carried <= setAside) {
      begin = setAside - carried;
      WrapLine.replace(begin, carried, PrintLine, from, carried);
    } else {
      // More is carried than this call has placed when the word began in an earlier call: "quic"
      // on the line and "k" in WrapLine become "quick", so the text grows.
      WrapLine.replace(0, setAside, PrintLine, from, carried);
      begin = 0;
    }
    // Without this the carried words would be printed on both lines.
    std::fill_n(PrintLine.begin() + static_cast<std::ptrdiff_t>(from), carried, ' ');
    FlushReportLine();
  }
  WrapLine.clear();
}

// Prints the chain of note records from noteRecord on, moved in by noteIndent. noteRecord comes
// back as 0, even after Escape, and continuation becomes 1 once text or a backslash was handled.
void PrintNoteText(int16_t& noteRecord, int16_t& continuation) {
  PageStateRecord& ps = PageState;
  const int16_t savedIndent = ps.indentColumn, savedWidth = ps.textWidth;
  ps.indentColumn = static_cast<int16_t>(ps.indentColumn + ps.noteIndent);
  ps.textWidth = static_cast<int16_t>(ps.textWidth - ps.noteIndent);
  if (ps.currentColumn == 0) ps.currentColumn = ps.indentColumn;
  const std::string label = ReportLabels.size() > 1 ? RTrim(ReportLabels[1]) : std::string();
  const std::string intro = (continuation != 0 || ReportOptions[2] != 0) ? ";" : label;
  WrapLine = intro + " ";
  size_t start = WrapLine.find(' ') + 2;  // 1-based position after the first blank
  const bool leaveOut = ReportOptions[16] != 0, blankBraces = ReportOptions[17] != 0;
  bool braceOpen = false;
  WalkChain(FromStoredRecord(noteRecord), MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
    if (Escaped()) return std::nullopt;
    ReadMiscRecord(ToStoredRecord(link));
    if (StatusFlag != kTrue) return std::nullopt;
    static std::string text;  // kept from record to record: it reuses its storage
    AssignFixedText(text, NoteRec.text, 38);
    const int32_t next = FromStoredRecord(NoteRec.next);
    // The 38th character tells whether a word ends with the record. If it is not blank, the next
    // record's text joins on directly, so a word split between two records stays whole.
    const bool endsBlank = text[37] == ' ';
    if (leaveOut) {
      // The braced text is left out: "{" becomes a blank, the text up to "}" goes, here or
      // in the records that follow.
      std::string out;
      for (char c : text) {
        if (braceOpen) {
          if (c == '}') braceOpen = false;
          continue;
        }
        if (c == '{') {
          out += ' ';
          braceOpen = true;
          continue;
        }
        out += c;
      }
      text = FixedText(out, 38);
    } else if (blankBraces) {
      std::replace(text.begin(), text.end(), '{', ' ');
      std::replace(text.begin(), text.end(), '}', ' ');
    }
    WrapLine.resize(start - 1, ' ');
    WrapLine += text;
    for (size_t slash = WrapLine.find('\\'); slash != std::string::npos && !Escaped();
         slash = WrapLine.find('\\')) {
      const std::string after = WrapLine.substr(slash + 1);
      WrapLine.erase(slash);
      // If the wrap wrote lines and left the column at the indent, nothing is in progress and the
      // test below writes no extra line.
      const int32_t before = ps.totalLines;
      WrapReportText();
      // The backslash ends the line in progress: also after the wrap wrote lines of its own.
      if (ps.totalLines == before || ps.currentColumn > ps.indentColumn) {
        WriteReportLine();
        ps.currentColumn = ps.indentColumn;
      }
      continuation = 1;
      WrapLine = after;
    }
    const std::string_view held = RTrimView(WrapLine);
    // An introduction with no text after it is held back, so a blank record prints no lone label;
    // it stays in WrapLine for the next record.
    if (!held.empty() && held != ";" && held != label) {
      WrapReportText();
      continuation = 1;
    }
    // After a wrap WrapLine is empty, so start is 1, or 2 to begin the next record's text with the
    // blank that ended this one.
    start = RTrimView(WrapLine).size() + 1 + (endsBlank && !braceOpen ? 1 : 0);
    return next;
  }, "NOTES");
  noteRecord = 0;
  ps.indentColumn = savedIndent;
  ps.textWidth = savedWidth;
  // rightLimit is not saved on entry but set from the width here, so callers get it equal to
  // textWidth whatever it was before.
  ps.rightLimit = ps.textWidth;
}

void ResetReportTexts() {
  ReportLabels.clear();
  ReportLabelCols.clear();
  CurrentReportField.clear();
}

}  // namespace zodada
