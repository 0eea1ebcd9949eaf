#include "reports/report_index.h"

#include <algorithm>
#include <charconv>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/run_error.h"
#include "common/user_seam.h"
#include "core/family_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/program_entry.h"
#include "core/record_access.h"
#include "core/relationship_names.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/program_entries.h"
#include "core/window_registry.h"
#include "reporting/page_layer.h"
#include "reporting/reference_file.h"
#include "reporting/report_columns.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_runner.h"
#include "reporting/report_texts.h"
#include "core/index_file.h"
#include "selection/list_program.h"
#include "core/relation_codes.h"
#include "core/relationship_work_file.h"

namespace zodada {

std::vector<std::string> ReportLines;
int16_t ReportCount = 0;
std::vector<int16_t> RelationGenerations;

namespace {

constexpr size_t kLineLength = 113;
constexpr int kNameKind = 4, kRefsKind = 9;

// While it lives, the report output records no references: the index reports never add to the
// file they are printed from.
class NoReferences {
 public:
  NoReferences() : saved_(RunState.startSwitch) { RunState.startSwitch = 0; }
  ~NoReferences() { RunState.startSwitch = saved_; }
  NoReferences(const NoReferences&) = delete;
  NoReferences& operator=(const NoReferences&) = delete;

 private:
  int16_t saved_;
};

std::string ContentsEntry(int number, const std::string& code, const std::string& title, int32_t page) {
  std::string line(kLineLength, ' ');
  line.replace(0, 2, PadNumber(static_cast<int16_t>(number), 2).substr(0, 2));
  line.replace(2, 4, FixedText(code, 4));
  line.replace(6, 72, FixedText(title, 72));
  if (page > 0) {
    const std::string digits = std::to_string(page);
    const std::string field = digits.size() < 4 ? std::string(4 - digits.size(), ' ') + digits : digits;
    line.replace(98 - field.size(), field.size(), field);
  }
  return line;
}

// ---- Table of contents --------------------------------------------------------------------

// Each report's line: its number, its title from column 5 and its first page at the right end,
// after a row of dots. A title longer than the room before the page field is wrapped on lines
// of its own, and the page goes on its last line.
void PrintContentsBody() {
  PageStateRecord& ps = PageState;
  const int w = UsableLineWidth();
  const int16_t savedIndent = ps.indentColumn, savedLimit = ps.rightLimit;
  for (size_t i = 0; i < ReportLines.size(); ++i) {
    const std::string& entry = ReportLines[i];
    const std::string page = Trim(Mid(entry, 90, 9));
    const std::string field = page.size() < 4 ? std::string(4 - page.size(), ' ') + page : page;
    SetPrintText(1, Mid(entry, 1, 2) + ".");
    ps.indentColumn = ps.currentColumn = 5;
    ps.rightLimit = static_cast<int16_t>(w - static_cast<int>(field.size()));
    WrapLine = RTrim(Mid(entry, 7, 72));
    WrapReportText();
    ps.indentColumn = savedIndent;
    ps.rightLimit = savedLimit;
    if (AnswerKey == kKeyEsc) return;
    const int b = ps.currentColumn + 2;
    if (i > 0 && w - b - 4 > 9) SetPrintText(b + 1, std::string(static_cast<size_t>(w - 4 - b), '.'));
    if (!page.empty()) SetPrintText(w - static_cast<int>(field.size()) + 1, field);
    FlushReportLine();
    if (AnswerKey == kKeyEsc) return;
  }
}

void PrintContents() {
  BeginReport("TOCR");
  if (StatusFlag != kTrue) return;
  NoReferences off;
  OpenReportOutput();
  if (StatusFlag != kTrue) {
    CloseReportOutput();
    return;
  }
  OutputDevice.headingVariant = 'T';
  do {
    PrintContentsBody();
    EndReport();
  } while (OutputDevice.anotherPass != 0);
}

// ---- Name index ---------------------------------------------------------------------------

struct IndexRun {
  bool compact = false;
  int16_t ageOption = 0, dateOption = 0, exad = 0, rsym = 0, nameStyle = 1;
  bool ids = false, sex = false, rela = false;
  int symbolCount = 0;  // the reference kinds with a symbol (entry 0 of RefKindTexts)
} Ndx;

int16_t KindAtPosition(int p) {
  return p >= 1 && p < static_cast<int>(ListColumnKinds.size()) ? ListColumnKinds[static_cast<size_t>(p)] : 0;
}
int16_t StartAt(int p) {
  return p >= 1 && p < static_cast<int>(ListColumnStarts.size()) ? ListColumnStarts[static_cast<size_t>(p)] : 0;
}
int16_t Width(int kind) {
  return kind >= 0 && kind < static_cast<int>(ReportLabelCols.size()) ? ReportLabelCols[static_cast<size_t>(kind)] : 0;
}
std::string Label(int kind) {
  return kind >= 0 && kind < static_cast<int>(ReportLabels.size()) ? ReportLabels[static_cast<size_t>(kind)] : "";
}

// The values of the person of one entry.
struct EntryValues {
  int16_t number = 0;
  std::string gender, name, bdate, ddate, age, relationship;
  int16_t birthYear = 0, deathYear = 0;
  bool ageCounts = false;
};

// Fills `v` with the values of person p, just read; `v` is kept from one person to the next so
// that its texts reuse their storage. The dates and the age are made only when the run shows
// them (the "DATE" or "AGE " option): no column reads them otherwise.
void TakeEntryValues(int16_t p, EntryValues& v) {
  v.number = p;
  if (Ndx.dateOption != 0 || Ndx.ageOption != 0) {
    v.bdate.assign(12, ' ');
    v.ddate.assign(12, ' ');
    v.age.assign(static_cast<size_t>(std::max<int16_t>(Width(3), 3)), ' ');
    std::string bplace(22, ' '), dplace(22, ' ');
    VitalEventsText(v.bdate, bplace, v.ddate, dplace, v.age);
  }
  v.gender = FixedText(Person.gender, 1);
  PersonNameTextInto(Ndx.nameStyle, v.name);
  v.birthYear = Person.birthYear;
  v.deathYear = Person.deathYear;
  if (Ndx.ageOption != 0) {
    const std::string trimmedAge = Trim(v.age);
    v.ageCounts = trimmedAge != "??" && !(Ndx.compact && trimmedAge.empty()) &&
                  !(Ndx.ageOption == 2 && v.deathYear == 0);
  } else {
    v.ageCounts = false;
  }
  v.relationship.clear();
  const int16_t g = p < static_cast<int>(RelationGenerations.size()) ? RelationGenerations[static_cast<size_t>(p)] : 0;
  const int up = (static_cast<uint16_t>(g) >> 8) & 255, down = g & 127;
  // The base person stands in the work file with no generations: the word for the base itself.
  if (Ndx.rela && (up != 0 || down != 0 || p == BaseId)) {
    v.relationship = RelationshipName("M", v.gender, static_cast<int16_t>(-up), static_cast<int16_t>(down - up),
                                      ReportRelations);
    if (Ndx.exad == 1 && (g & 128) != 0) v.relationship = "*" + v.relationship;
  }
}

std::string YearText(int16_t year) { return ZeroPadNumber(year, 4); }

void PutColumn(int start, int width, const std::string& text) {
  if (start < 1 || width <= 0) return;
  SetPrintText(start, std::string_view(text).substr(0, static_cast<size_t>(width)));
}

void WriteColumnValues(const EntryValues& v) {
  for (int p = 1; p <= PageState.ColumnCount; ++p) {
    const int kind = KindAtPosition(p), s = StartAt(p);
    if (kind <= 0 || s <= 0 || kind == kRefsKind) continue;
    PageState.currentColumn = static_cast<int16_t>(s);
    const int w = Width(kind);
    switch (kind) {
      case 1: {
        const std::string n = std::to_string(v.number);
        PutColumn(s, w, n.size() < static_cast<size_t>(w) ? std::string(w - n.size(), ' ') + n : n);
        break;
      }
      case 2: PutColumn(s, w, Mid(GenderRow(v.gender), 2, 1)); break;
      case 3: if (v.ageCounts) PutColumn(s, w, v.age); break;
      case 4: PutColumn(s, w, v.name); break;
      case 5: PutColumn(s, w, v.bdate); break;
      case 6: PutColumn(s, w, v.ddate); break;
      case 7:
        if (v.birthYear > 0 || v.deathYear > 0) {
          if (v.birthYear > 0) SetPrintText(s, YearText(v.birthYear));
          SetPrintText(s + 4, "-");
          if (v.deathYear > 0) {
            if (v.deathYear < 9999) SetPrintText(s + 5, YearText(v.deathYear));
            else SetPrintText(s + 6, "??");
          }
        }
        break;
      case 8: if (!v.relationship.empty()) PutColumn(s, w, v.relationship); break;
      default: break;
    }
  }
}

// The compact text of an entry: the values run on as one text.
std::string CompactText(const EntryValues& v) {
  std::string t;
  auto add = [&t](const std::string& part) { t += part; };
  for (int p = 1; p <= PageState.ColumnCount; ++p) {
    switch (KindAtPosition(p)) {
      case 1: add("  (" + Label(1) + IntText(v.number) + ")"); break;
      case 2: add(", " + RTrim(Mid(GenderRow(v.gender), 3, 10))); break;
      case 3: if (v.ageCounts) add(", " + Label(3) + " " + Trim(v.age)); break;
      case 4: add(" " + RTrim(v.name)); break;
      case 5: if (!Trim(v.bdate).empty()) add(", " + Label(5) + " " + Trim(v.bdate)); break;
      case 6: if (!Trim(v.ddate).empty()) add(", " + Label(6) + " " + Trim(v.ddate)); break;
      case 7:
        if (v.birthYear > 0 || v.deathYear > 0) {
          add(", ");
          if (v.birthYear > 0) add(YearText(v.birthYear));
          add("-");
          if (v.deathYear > 0) add(v.deathYear < 9999 ? YearText(v.deathYear) : "??");
        }
        break;
      case 8: if (!v.relationship.empty()) add(", " + Trim(v.relationship)); break;
      default: break;
    }
  }
  return LTrim(t);
}

// Appends `separator` and the text of one reference to `to`: a recorded text with its line, or
// page-line; then the kind's symbol; the reference without its trailing blanks. Built in place:
// the index makes one for every entry.
void AppendReference(const RefEntry& e, std::string_view text, std::string_view separator, std::string& to) {
  const int line = static_cast<int>(e.position);
  const size_t start = to.size() + separator.size();
  to += separator;
  // The numbers are written into a buffer that always keeps room for the character after them.
  char part[32];
  char* const last = part + sizeof part - 1;
  char* d = part;
  if (!text.empty()) {
    to += text;
    if (line > 0) {
      *d++ = '(';
      d = std::to_chars(d, last, line).ptr;
      *d++ = ')';
    }
  } else {
    d = std::to_chars(d, last, e.page).ptr;
    *d++ = '-';
    d = std::to_chars(d, last, line).ptr;
  }
  to.append(part, d);
  if (Ndx.rsym == 1) {
    const int kind = e.flags & 1023;
    if (kind >= 1 && kind <= Ndx.symbolCount && kind < static_cast<int>(RefKindTexts.size())) {
      to += ' ';
      to += RTrimView(RefKindTexts[static_cast<size_t>(kind)]);
    }
  }
  // A page and line hold no blanks; a recorded text or a symbol may end in them.
  if (!text.empty() || Ndx.rsym == 1) to.resize(start + RTrimView(std::string_view(to).substr(start)).size());
}

// Places the references collected for the line right-aligned at its end and writes the line.
void FlushReferences(const std::string& collection, int w) {
  if (!collection.empty())
    SetPrintText(w - static_cast<int>(collection.size()) + 1, collection);
  FlushReportLine();
}

enum class Walk { Done, Escaped, Damaged };

// Prints the references of person p from its first entry. The walk stays inside the committed
// entries and goes forward through the file, each step to a later entry of the same person, and
// takes at most the file's count of references: a damaged chain ends it.
Walk PrintReferences(int16_t p, int r0, int w) {
  // The dots, the collection and the texts are made for every person: kept from one to the next.
  static const std::string dots(kMaxPrintLine, '.');
  static std::string collection, ref, text, previous;
  SetPrintText(r0, std::string_view(dots).substr(0, static_cast<size_t>(std::max(w - r0 + 1, 0))));
  int room = w - r0 + 1;
  PageState.indentColumn = static_cast<int16_t>(StartAt(1) + 5);
  // The references of the line as they are placed: two blanks, then the references joined by ", ".
  collection.clear();
  previous.clear();
  const int32_t end = ReferenceFileHeader.endOffset;
  int32_t offset = RefPositions[static_cast<size_t>(p)];
  int32_t steps = 0;
  try {
    while (offset != 0) {
      if (offset < kRefHeaderSize + kRefReportSize || offset + kRefEntrySize > end ||
          ++steps > std::max<int32_t>(ReferenceFileHeader.references, 1))
        return Walk::Damaged;
      const RefEntry e = RefEntry::FromBytes(ViewBytes(kReferenceChannel, offset + 1, kRefEntrySize));
      text.clear();
      if (e.flags & kRefEntryHasText) {
        const std::string_view count = ViewBytes(kReferenceChannel, 0, 1);
        const int len = count.empty() ? 0 : static_cast<unsigned char>(count[0]);
        if (len > 0) text = ViewBytes(kReferenceChannel, 0, static_cast<size_t>(len));
      }
      if (e.person != p || (e.next != 0 && e.next <= offset)) return Walk::Damaged;
      const size_t used = collection.size();
      AppendReference(e, text, used == 0 ? "  " : ", ", collection);
      const int len = static_cast<int>(collection.size() - used) - 2;
      // A person named twice on one line is listed at that line once.
      if (collection.compare(used + 2, std::string::npos, previous) == 0) {
        collection.resize(used);
        offset = e.next;
        continue;
      }
      previous.assign(collection, used + 2);
      if (room < static_cast<int>(used) + len + 2) {
        // No room for it on this line: the line goes out with the references before it, and it
        // begins the next one.
        ref.assign(collection, used + 2);
        collection.resize(used);
        FlushReferences(collection, w);
        collection.assign("  ").append(ref);
        room = w - PageState.indentColumn + 1;
      }
      if (User().EscPressed()) AnswerKey = kKeyEsc;
      if (AnswerKey == kKeyEsc) return Walk::Escaped;
      offset = e.next;
    }
  } catch (const RunError&) {
    return Walk::Damaged;
  }
  if (!collection.empty()) FlushReferences(collection, w);
  FlushReportLine();
  return Walk::Done;
}

void CloseIndexRun() {
  CloseAllFiles();
  CloseFamilyFiles();
}

// One pass over the index; false when the run must end (Esc or a damaged chain).
bool PrintNameIndexBody() {
  const int w = PageState.textWidth;
  const int refsStart = StartAt(ColumnPosition(kRefsKind));
  static EntryValues v;
  for (int32_t person : ListedPersons(true)) {
    if (person < 1 || person >= static_cast<int32_t>(RefPositions.size())) continue;
    const int16_t p = static_cast<int16_t>(person);
    if (RefPositions[static_cast<size_t>(p)] == 0) continue;
    ReadPerson(p);
    if (StatusFlag != kTrue) continue;
    TakeEntryValues(p, v);
    int r0 = refsStart;
    if (Ndx.compact) {
      PageState.currentColumn = StartAt(1);
      PageState.indentColumn = 5;
      PageState.rightLimit = static_cast<int16_t>(w);
      WrapLine = CompactText(v);
      WrapReportText();
      r0 = PageState.currentColumn + 2;
    } else {
      WriteColumnValues(v);
    }
    const Walk walk = PrintReferences(p, r0, w);
    if (walk == Walk::Damaged) {
      ClearPrintLine();
      ShowMessage("RPIXM005");
      return false;
    }
    if (walk == Walk::Escaped || AnswerKey == kKeyEsc) return false;
  }
  return true;
}

void PrintNameIndex() {
  BeginReport("NDXR");
  if (StatusFlag != kTrue) return;
  NoReferences off;
  if (ReferenceFileHeader.reportCount > 0) RunState.reportTitle = FixedText("Report Index", 72);
  ShowMessage("RPIXM004");
  if (AnswerKey == kKeyEsc) return CloseIndexRun();
  Ndx = IndexRun{};
  Ndx.compact = Trim(AnswerText) == "2";
  OpenFamilyFiles("READ");
  if (StatusFlag != kTrue || AnswerKey == kKeyEsc) return CloseIndexRun();
  if (FileToBeMade(IndexFilePath(), "XXXXM132")) return CloseIndexRun();
  OpenIndexFile("READ");
  if (StatusFlag != kTrue || AnswerKey == kKeyEsc) return CloseIndexRun();
  IndexCount = IndexHeaderBuffer.count;
  Ndx.rela = GetReportOption("RELA") == 1;
  if (Ndx.rela) {
    LoadRelationGenerations();
    if (StatusFlag != kTrue) return CloseIndexRun();
  }
  OpenReferenceFile("READQ");
  if (StatusFlag != kTrue) return CloseIndexRun();
  LayoutIndexColumns(Ndx.compact);
  if (StatusFlag != kTrue) return CloseIndexRun();
  BuildIndexHeading(Ndx.compact);
  Ndx.ids = GetReportOption("PRID") == 1;
  Ndx.sex = GetReportOption("SEX ") == 1;
  Ndx.ageOption = GetReportOption("AGE ");
  if (Ndx.ageOption != 1 && Ndx.ageOption != 2) Ndx.ageOption = 0;
  Ndx.dateOption = GetReportOption("DATE") == 1 ? 1 : 0;
  Ndx.nameStyle = static_cast<int16_t>(1 + (GetReportOption("SURF") == 1 ? 1 : 0) +
                                       (GetReportOption("SURU") == 1 ? 2 : 0));
  Ndx.exad = GetReportOption("EXAD") == 1 ? 1 : 0;
  Ndx.rsym = GetReportOption("RSYM") == 1 ? 1 : 0;
  Ndx.symbolCount = RefKindTexts.empty() ? 0 : FieldNumber(RefKindTexts[0], 1, RefKindTexts[0].size());
  const int16_t lineWidth = PageState.textWidth;
  // A run without a first page number of its own continues the numbering of the recorded reports.
  const bool continuesPages = GetReportOption("BGNP") == 0;
  OpenReportOutput();
  if (StatusFlag != kTrue) {
    CloseReportOutput();
    return CloseIndexRun();
  }
  PageState.textWidth = lineWidth;
  PageState.rightLimit = lineWidth;
  if (continuesPages) {
    PageState.firstPageNumber = static_cast<int16_t>(ReferenceFileHeader.highestPage + 1);
    PageState.pageNumber = static_cast<int16_t>(PageState.firstPageNumber - 1);
  }
  OutputDevice.headingVariant = 'X';
  do {
    const bool goOn = PrintNameIndexBody();
    if (!goOn) OutputDevice.anotherPass = 0;
    EndReport();
    if (!goOn) break;
  } while (OutputDevice.anotherPass != 0);
  CloseReportOutput();
  CloseIndexRun();
}

void ReadContents() {
  ReportCount = ReferenceFileHeader.reportCount;
  ReportLines.assign(static_cast<size_t>(ReportCount) + 2, std::string());
  ReportLines[0] = ContentsEntry(0, "TOCR", "Table of Contents", 0);
  for (int k = 1; k <= ReportCount; ++k) {
    ReportLines[static_cast<size_t>(k)] = ContentsEntry(k, RefReport.code, RefReport.title, RefReport.firstPage);
    if (k == ReportCount) break;
    int16_t result = 0;
    ReadReferenceRecord("NEXTRPT", result);
    if (result != 1) {  // the chain of report records ends early: the entries read so far
      ReportLines.resize(static_cast<size_t>(k) + 2);
      ReportCount = static_cast<int16_t>(k);
      break;
    }
  }
  ReportLines[static_cast<size_t>(ReportCount) + 1] =
      ContentsEntry(ReportCount + 1, "NDXR", "Report Index", ReferenceFileHeader.highestPage + 1);
}

}  // namespace

void LoadRelationGenerations() {
  const int16_t exad = GetReportOption("EXAD") == 1 ? 1 : 0;
  BuildRelationCodes(0, exad == 1, RelationGenerations);
  if (StatusFlag != kTrue) return;
  OpenFamilyFiles("READ");
  if (StatusFlag != kTrue) return;
  std::string title = "Report Index Produced for ";
  ReadPerson(BaseId);
  const int16_t found = StatusFlag;
  if (found == kTrue) title += RTrim(PersonNameText(1));
  RunState.reportTitle = FixedText(title, 72);
  StatusFlag = found;
}

void LayoutIndexColumns(bool compact) {
  int16_t minGap = 2, maxGap = 5;
  ReadColumnGaps(minGap, maxGap);
  const bool years = GetReportOption("DTYR") == 1;
  int16_t b = UsableLineWidth();
  SizeColumnTable(9, 9);
  AddColumn(kNameKind);
  if (GetReportOption("PRID") == 1 || GetReportOption("PIDH") != 0) AddColumn(1);
  if (GetReportOption("SEX ") == 1) AddColumn(2);
  const int16_t age = GetReportOption("AGE ");
  if (age == 1 || age == 2) AddColumn(3);
  if (years) AddColumn(7);
  else if (GetReportOption("DATE") == 1) {
    AddColumn(5);
    AddColumn(6);
  }
  if (GetReportOption("RELA") == 1) AddColumn(8);
  AddColumn(kRefsKind);

  const int part = compact ? 2 : 3;
  std::vector<ColumnCaption> captions(10);
  const char* const codes[10] = {"", "01010", "01015", "01016", "01020", "01030", "01040", "07020", "07004", "07030"};
  for (int k = 1; k <= 9; ++k) captions[static_cast<size_t>(k)] = {codes[k], k == kNameKind || k == kRefsKind ? 3 : part};
  ColumnLabelPass(captions, minGap);

  int total = ColumnTableWidth(0);
  const int margins = PageState.insideMargin + PageState.outsideMargin;
  if (total > b) {
    const int widest = static_cast<int>(kMaxPrintLine) - 1 - margins;
    if (total > widest) {
      // Wider than any report line: stop rather than cut columns off.
      SetMessageNumber(1, widest + margins);
      SetMessageNumber(2, total + margins);
      ShowMessage("RPIXM006");
      StatusFlag = kFalse;
      return;
    }
    SetMessageNumber(1, b + margins);
    SetMessageNumber(2, total + margins);
    ShowMessage("XXXXM009");
    if (AnswerKey == kKeyEsc || YesNoLetters.size() < 2 || AnswerText != YesNoLetters[1]) {
      StatusFlag = kFalse;
      return;
    }
    b = static_cast<int16_t>(total);
  }

  // The spare width: the same more to every inner column, at most maxGap - minGap each.
  const int n = PageState.ColumnCount;
  const int spare = b - total;
  int r = spare / (n - 1), e = 0;
  if (r < maxGap - minGap) e = spare - (n - 1) * r;
  else r = maxGap - minGap;
  for (int p = 2; p < n; ++p) {
    int16_t& gap = ListColumnGaps[static_cast<size_t>(KindAtPosition(p))];
    gap = static_cast<int16_t>(gap + r + (e > 0 ? 1 : 0));
    if (e > 0) --e;
  }
  total = ColumnTableWidth(0);
  if (total < b) {
    ReportLabelCols[kRefsKind] = static_cast<int16_t>(ReportLabelCols[kRefsKind] + (b - total));
    total = ColumnTableWidth(0);
  }
  SetColumnStarts(total < b ? (b - total) / 2 : 0);
  PageState.textWidth = b;
  StatusFlag = kTrue;
}

void BuildIndexHeading(bool compact) {
  const int w = PageState.textWidth;
  std::string line(static_cast<size_t>(std::max(w, 0)), ' ');
  PlaceColumnLabels(line, compact ? 1 : PageState.ColumnCount - 1);
  const std::string last = Label(KindAtPosition(PageState.ColumnCount));
  if (!last.empty() && static_cast<int>(last.size()) <= w) line.replace(static_cast<size_t>(w) - last.size(), last.size(), last);
  const std::string trimmed = RTrim(line);
  if (!trimmed.empty()) {
    HeadingLines.push_back("TX0" + trimmed);
    ++HeadingCount;
  }
  StatusFlag = kTrue;
}

void PrintReportIndex(const std::string& code) {
  if (code == "TOCR") PrintContents();
  else if (code == "NDXR") PrintNameIndex();
}

void ReportIndexMain(const std::string& word) {
  UnloadRegisteredWindow("frmKDRVRPIX");
  if (word == "INIT") {
    EnterProgram("KDRRPIX");
    LoadReportRunner();
    LoadReportDefinitions("NDXR");
    LoadReportDefinitions("TOCR");
    ReportId = "TOCR";
    OpenReportRunner({"TOCR", "NDXR"});  // the runner keeps WorkFile disabled for RPIX
    return;
  }
  if (word != "PRINT") return;
  OpenReferenceFile("READ");
  if (StatusFlag != kTrue) return;
  if (ReferenceFileHeader.reportCount == 0) {
    CloseChannel(kReferenceChannel);
    ShowMessage("RPIXM001");
    return;
  }
  ReadContents();
  RefPositions.assign(RefPositions.size(), 0);
  CloseChannel(kReferenceChannel);
  PrintReportIndex(FixedText(ReportId, 4));
}

void RegisterReportIndex() { RegisterProgramEntry("RPIX", ReportIndexMain); }

void ResetReportIndex() {
  ReportLines.clear();
  ReportCount = 0;
  RelationGenerations.clear();
  Ndx = IndexRun{};
}

}  // namespace zodada
