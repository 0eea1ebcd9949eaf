/*
 * Prints the register report from the relationship work file, in one pass over the listed persons
 * or in two. RegisterReportMain leads through PrintRegister to PrintRegisterBody, which reads the
 * options, builds the list and then has NumberRegister replace the list marks with register
 * numbers. RunPasses picks the passes, and RunPass writes the headings and calls
 * PrintRegisterEntry for each person it does not skip. The steps share arrays indexed by person
 * number, so the list must be built before it is numbered and numbered before it is printed.
 * Failures and Esc travel back through StatusFlag and AnswerKey.
 */
#include "reports/register_report.h"

#include <algorithm>
#include <cstdlib>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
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
#include "core/soundex.h"
#include "core/program_entries.h"
#include "reporting/page_layer.h"
#include "reporting/report_columns.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_runner.h"
#include "reporting/report_texts.h"
#include "reports/sheet_helpers.h"
#include "reports/relationship_report.h"
#include "core/index_file.h"
#include "core/relationship_work_file.h"
#include "core/selection.h"

namespace zodada {

// Person numbers in work file order, starting at index 1; index 0 is a filler.
std::vector<int16_t> RegisterList;
// Indexed by person number and packed by PackPlace. The base person's place packs to 0, the same
// value as an unlisted person's.
std::vector<int16_t> PackedGenerations;
// Indexed by person number: where the work record lies that gave the person's packed place.
std::vector<int32_t> WorkPositions;
RegisterOptionSet RegisterOptions;
// For an entry D generations down, parts 1 to D hold the chain and part D + 1 the bracketed
// ancestor number: with D = 2, "(ii.4 John", ",i.1 Ann)" and "[2]".
std::vector<std::string> LineageParts;
std::vector<std::string> LineageNames;
std::vector<char> LineageNameRead;
int16_t LineagePartCount = 0;
MarriageStack RegisterMarriages;
int16_t RegisterMarriageCursor = 0;
std::string UnknownText;
int16_t WorkHighestGeneration = 0;
bool AncestorPass = false, ShortEntries = false;

namespace {


// The selection, its counts and the index count as they were before the run; given back on
// every way out of the run, since the run keeps register numbers in the marks.
class SelectionKeeper {
 public:
  SelectionKeeper()
      : marks_(SelectionMarks), selected_(SelectedCount), primary_(PrimaryCount), secondary_(SecondaryCount),
        first_(FirstSelectedId), last_(LastSelectedId), indexCount_(IndexCount) {}
  ~SelectionKeeper() {
    SelectionMarks = marks_;
    SelectedCount = selected_;
    PrimaryCount = primary_;
    SecondaryCount = secondary_;
    FirstSelectedId = first_;
    LastSelectedId = last_;
    IndexCount = indexCount_;
  }
  // A copy would write the old selection back a second time when it is destroyed.
  SelectionKeeper(const SelectionKeeper&) = delete;
  SelectionKeeper& operator=(const SelectionKeeper&) = delete;

 private:
  std::vector<int16_t> marks_;
  int16_t selected_, primary_, secondary_, first_, last_, indexCount_;
};

// Once Esc is noted in AnswerKey the answer stays true without asking the keyboard again, so every
// caller up the chain can leave on the same key press.
bool Escaped() {
  if (AnswerKey != kKeyEsc && User().EscPressed()) AnswerKey = kKeyEsc;
  return AnswerKey == kKeyEsc;
}

// After numbering, a positive mark is the number of an entry, a negative one the number of a
// person left without an entry, and 0 means no number.
int16_t MarkOf(int16_t p) {
  return p > 0 && static_cast<size_t>(p) < SelectionMarks.size() ? SelectionMarks[static_cast<size_t>(p)] : 0;
}

bool OptionOn(const char* keyword) { return GetReportOption(keyword) == 1; }

// The state of the passes over the register list.
struct PassState {
  // Only the first character typed: "1" prints the ancestors alone, "2" the descendants alone, and
  // anything else, also nothing, prints both.
  std::string answer;               // the answer to REGRM004
  std::string sectionHeading;       // ASECHDR or DSECHD1
  std::string descendantHeading;    // DSECHDR, empty when the descendants are not printed
  std::string separator1, separator2;
  int16_t ancestors = 0, descendants = 0;
  // Only an ancestor pass: the file holds no descendant generation, and it is not a descendant
  // work file (that of a person without descendants holds the base alone).
  bool ancestorsOnly = false;
};
PassState pass;

// A heading line laid out in the heading width and placed at the heading column.
void WriteHeadingLine(std::string text, int column, int width) {
  // The width is held at 0 or more because a negative one would turn into a huge size_t.
  text = FixedText(text, static_cast<size_t>(std::max(width, 0)));
  CenterMarkedText(text, width);
  ClearPrintLine();
  SetPrintText(column, RTrim(text));
  FlushReportLine();
}

void LineBreak() { WriteReportLine(); }

std::string AhnentafelText() { return LTrim(DoubleText(WorkAncestorRec.ahnentafel)); }

// One pass over the register list: the ancestor pass (short or full entries) or the descendant
// pass. False after Esc.
bool RunPass(bool ancestorPass, bool shortEntries, bool sectionPending) {
  AncestorPass = ancestorPass;
  ShortEntries = shortEntries;
  int headColumn = 4;
  const int headWidth = PageState.textWidth - 4;
  int16_t P = 0, D = 0;
  bool first = true;
  for (size_t i = 1; i < RegisterList.size(); ++i) {
    if (Escaped()) return false;
    const int16_t p = RegisterList[i];
    // The descendant pass leaves out bypassed persons, whose marks are 0 or negative; the ancestor
    // pass does not look at the marks.
    if (!ancestorPass && MarkOf(p) < 1) continue;
    ReadPerson(p);
    if (StatusFlag != kTrue) return false;
    // Taken before the skip below, so a descendant left out of the ancestor pass still counts as
    // the previous place.
    const int16_t previousP = P, previousD = D;
    const PackedPlace place = DecodePacked(PackedGenerations[static_cast<size_t>(p)]);
    P = place.up;
    D = place.down;
    if (ancestorPass && D > 0) continue;
    int16_t result = 0;
    int32_t position = WorkPositions[static_cast<size_t>(p)];
    ReadRelationshipWorkRecord("RELREC", result, position);
    ReadPerson(p);
    if (first) MsgContext.subject = FixedText(PersonNameText(1), 52);
    // Runs at most twice for a person. A section heading is followed by a second round when a
    // heading for the ancestor or generation is also due: in a descendant pass the base person (P
    // 0, D 0) gets the section heading alone, while an ancestor with P -1 gets his own heading
    // below it.
    for (;;) {
      int kind = 0;
      if (sectionPending) kind = 1;
      else if (!ancestorPass && pass.ancestors > 0 && D == 0) kind = 2;
      else if (ancestorPass && P != previousP) kind = 3;
      else if (!ancestorPass && D != previousD) kind = 4;
      if (kind == 0) {
        if (!first) LineBreak();
        break;
      }
      // A heading takes five lines: a blank, three heading lines and a closing blank. With 60 body
      // lines and 56 used only 4 are left, so a new page is begun; an empty page is never ended.
      if (PageState.linesOnPage > 0 && PageState.lastBodyLine - PageState.linesOnPage < 5) EndPage();
      else LineBreak();
      const std::string& separator = kind <= 2 ? pass.separator1 : pass.separator2;
      std::string text;
      if (kind == 1) {
        text = pass.sectionHeading;
      } else if (kind == 2) {
        text = pass.descendantHeading;
        MsgContext.subject = FixedText(PersonNameText(1), 52);
        SetMessageVariable("[" + AhnentafelText() + "]");
      } else if (kind == 3) {
        text = "<<" + Uctran(RelationshipName("L", "X", P, P, ReportRelations)) + ">>";
      } else {
        // With NGHL the generation is counted from the base person, otherwise from the head of the
        // line: for P -2 and D 3 the name is asked for generation 1 or for generation 3.
        const std::string words = RegisterOptions.nghl ? RelationshipName("L", "X", P, static_cast<int16_t>(P + D), ReportRelations)
                                                       : RelationshipName("L", "X", 0, D, ReportRelations);
        text = "<<" + Uctran(RTrim(words)) + ">>";
      }
      WriteHeadingLine(separator, headColumn, headWidth);
      WriteHeadingLine(text, headColumn, headWidth);
      WriteHeadingLine(separator, headColumn, headWidth);
      if (Escaped()) return false;
      if (kind == 1) {
        sectionPending = false;
        if (D > 0 || P < 0) continue;
      }
      LineBreak();
      break;
    }
    first = false;
    PrintRegisterEntry(p);
    // Later headings move to the continuation column once an entry has set one; a value of 0 keeps
    // the column used so far.
    headColumn = ContinueColumn > 0 ? ContinueColumn : headColumn;
    if (Escaped()) return false;
  }
  return true;
}

// With both ancestors and descendants in the file the ancestors come first as short entries, and
// the descendants follow from an even page on. Full ancestor entries are printed only when there
// is nothing but an ancestor pass.
void RunPasses() {
  const bool both = pass.ancestors > 0 && pass.descendants > 0;
  const bool sectionPending = OutputDevice.headingVariant == 'R';
  if (both && pass.answer != "2") {
    if (!RunPass(true, true, sectionPending)) return;
    if (pass.answer == "1") return;
    PadToEvenPage("noEOF");
    if (Escaped()) return;
    pass.sectionHeading = RTrim(NamedText("DSECHD1"));
    RunPass(false, false, true);
  } else if (pass.ancestorsOnly) {
    RunPass(true, false, sectionPending);
  } else {
    RunPass(false, false, sectionPending);
  }
}

std::string Separator(const char* name) {
  std::string text = FixedText(RTrim(NamedText(name)), static_cast<size_t>(std::max<int16_t>(PageState.textWidth, 0)));
  CenterMarkedText(text, PageState.textWidth);
  return RTrim(text);
}

void ReadRegisterOptions() {
  RegisterOptionSet& o = RegisterOptions;
  GetReportOption("BLKL");
  o.eura = OptionOn("EURA");
  o.urmn = OptionOn("URMN");
  SetUpRegisterLabels();
  // The separators are centred in the text width, which SetUpRegisterLabels may only just have
  // worked out, so they must come after it.
  pass.separator1 = Separator("LINESEP1");
  pass.separator2 = Separator("LINESEP2");
  o.rela = ReportOptions[8] != 0;
  o.prid = ReportOptions[7] != 0;
  o.plin = OptionOn("PLIN");
  // 10 applies both bypass rules of the numbering, 11 the child rule alone and 12 the wife rule
  // alone.
  o.byps = GetReportOption("BYPS");
  o.sp12 = OptionOn("SP12");
  o.ngsa = OptionOn("NGSA");
  o.ngsc = OptionOn("NGSC");
  o.ngsr = OptionOn("NGSR");
  o.ngsn = OptionOn("NGSN");
  o.nghl = OptionOn("NGHL");
  o.exad = OptionOn("EXAD");
  // With numerals, numbers and names all off, a lineage of three generations would shrink to
  // "(,,)", so the child numerals are switched on.
  if (o.plin && !o.ngsr && !o.ngsn) o.ngsc = true;
  UnknownText = RTrim(NamedText("UNKNOWN"));
}

void PrintRegisterBody() {
  BeginReport("REGR");
  if (StatusFlag != kTrue) return;
  ReportOptions[2] = kTrue;
  ReadRegisterOptions();
  OpenFamilyFiles("READ");
  if (StatusFlag != kTrue) return;
  AnswerKey = 0;
  SelectedCount = 0;
  LastSelectedId = 0;
  // Starts at the highest person number so that the minimum taken while listing can only lower it.
  FirstSelectedId = static_cast<int16_t>(PersonCount());
  OpenRelationshipWorkFile("READQ", RelationshipKind);
  if (StatusFlag != kTrue) {
    ShowMessage("REGRM002");
    return;
  }
  BuildRegisterList();
  if (StatusFlag != kTrue || Escaped()) return;
  if (IndexCount == 0) {
    ShowMessage("REGRM003");
    return;
  }
  // Must follow the listing: the bypass rules ask whether a parent or husband has a nonzero mark,
  // and persons not yet numbered answer with the -1 set there.
  NumberRegister();
  if (StatusFlag != kTrue || Escaped()) return;
  pass.ancestors = WorkHeader.highestGeneration;
  pass.descendants = WorkHeader.greatestDepth;
  WorkHighestGeneration = pass.ancestors;
  pass.ancestorsOnly = pass.descendants == 0 && RelationshipKind != 2;
  pass.answer.clear();
  if (pass.ancestors > 0 && pass.descendants > 0) {
    ShowMessage("REGRM004");
    if (AnswerKey == kKeyEsc || (!AnswerText.empty() && AnswerText[0] == '\x1b')) return;
    pass.answer = AnswerText.empty() ? std::string() : AnswerText.substr(0, 1);
  }
  pass.sectionHeading = RTrim(NamedText(pass.answer == "2" ? "DSECHD1" : "ASECHDR"));
  pass.descendantHeading = pass.answer == "1" ? std::string() : RTrim(NamedText("DSECHDR"));
  OpenReportOutput();
  if (StatusFlag != kTrue) {
    CloseReportOutput();
    return;
  }
  CloseMessageWindow();
  ShowMessage("XXXXM015");
  // RunPasses prints section headings only for 'R', so this has to be set before the first pass.
  OutputDevice.headingVariant = pass.ancestorsOnly ? 'A' : pass.ancestors == 0 ? 'D' : 'R';
  // Esc is cleared before each round, and pressing it ends the repeats even if the device asks for
  // another.
  do {
    AnswerKey = 0;
    RunPasses();
    CloseMessageWindow();
    EndReport();
  } while (OutputDevice.anotherPass != 0 && AnswerKey != kKeyEsc);
}

}  // namespace

// Positions count from 1; one outside the switches reads as blank and so matches no digit.
char PrintSwitch(int position) {
  return position >= 1 && static_cast<size_t>(position) <= PrintSwitches.size() ? PrintSwitches[static_cast<size_t>(position - 1)] : ' ';
}

// Undoes PackPlace but turns the sign of the ancestor generations: 643 = 2 * 256 + 128 + 3 gives
// up -2, down 3 and adoptive.
PackedPlace DecodePacked(int16_t value) {
  PackedPlace p;
  p.up = static_cast<int16_t>(-(value / 256));
  p.down = static_cast<int16_t>(value & 127);
  p.adoptive = (value & 128) != 0;
  return p;
}

// Expects generationsUp from 0 to 127, since 127 * 256 + 128 + 127 = 32767 just fills an int16_t.
// Only the low seven bits of generationsDown are kept.
int16_t PackPlace(int16_t generationsUp, int16_t generationsDown, bool adoptive) {
  return static_cast<int16_t>((generationsDown & 127) + 256 * generationsUp + (adoptive ? 128 : 0));
}

void SetUpRegisterLabels() {
  LoadPrintSwitches();
  LoadSheetLabels();
  // Label 19 (the marriage duration's third word) takes no room of its own in the running text.
  ReportLabelCols[19] = 0;
  StatusFlag = kTrue;
  // A width already set is kept; otherwise a page 80 wide with margins of 8 and 6 leaves 66.
  if (PageState.textWidth == 0)
    PageState.textWidth = static_cast<int16_t>(OutputDevice.pageWidth - PageState.insideMargin - PageState.outsideMargin);
}

void BuildRegisterList() {
  ForgetRegisterParents();
  const size_t size = static_cast<size_t>(PersonCount()) + 1;
  RegisterList.assign(size, 0);
  SelectionMarks.assign(size, 0);
  PackedGenerations.assign(size, 0);
  WorkPositions.assign(size, 0);
  LineageNames.resize(size);  // the flags say which hold a name of this run
  LineageNameRead.assign(size, 0);
  const bool exad = OptionOn("EXAD");
  RegisterOptions.exad = exad;
  // Replaces the two lowest bits by 01 and keeps the rest: 0x0E becomes 0x0D.
  WorkHeader.options = static_cast<uint8_t>((WorkHeader.options & ~3) | 1);
  int16_t result = 0;
  int32_t position = 0;
  size_t n = 0;
  ReadRelationshipWorkRecord("BASE", result, position);
  if (result == 1) {
    MsgContext.subject = FixedText(PersonNameText(1), 52);
    ExpandReportVariables(RunState.reportTitle, 0);
  }
  while (WalkGoesOn(result)) {
    // A repeated person (a negative number) is listed at its first occurrence only, but with
    // EXAD its non-adoptive repeat still replaces an adoptive first line: the builder marks
    // every later occurrence of a person as a repeat.
    const bool repeat = WorkRec.person < 0;
    const int16_t p = static_cast<int16_t>(std::abs(WorkRec.person));
    if (p > 0 && static_cast<size_t>(p) < size) {
      int16_t& mark = SelectionMarks[static_cast<size_t>(p)];
      if (!repeat && mark == 0) {
        ++SelectedCount;
        mark = 1;
        FirstSelectedId = std::min(FirstSelectedId, p);
        LastSelectedId = std::max(LastSelectedId, p);
      }
      if (!repeat && mark > 0) {
        RegisterList[++n] = p;
        // Marks the person as listed but not numbered, so a second plain occurrence fails both
        // tests above and the list cannot outgrow the person count.
        mark = -1;
      }
      const bool belowAncestor = result >= 3;
      const int16_t flags = belowAncestor ? WorkRec.linkCode : WorkAncestorRec.flags;
      // Either of the bits 1 and 4 makes the link adoptive.
      const bool adoptive = (flags & 5) != 0;
      int16_t& packed = PackedGenerations[static_cast<size_t>(p)];
      const bool replace = exad && (packed & 128) != 0 && !adoptive;
      if ((!repeat && packed == 0) || replace) {
        const WorkGenerations g = CurrentGenerations();
        packed = PackPlace(g.up, g.down, exad && adoptive);
        // Changed together with the packed place: RunPass reads the record here and relies on its
        // generations matching the decoded ones.
        WorkPositions[static_cast<size_t>(p)] = position;
      }
    }
    ReadRelationshipWorkRecord("WRKREC", result, position);
  }
  if (result == 9) StatusFlag = kFalse;
  RegisterList.resize(n + 1);
  IndexCount = static_cast<int16_t>(n);
  // No person has number 0, so this slot is free to carry the lowest listed number.
  SelectionMarks[0] = FirstSelectedId;
}

void PrintRegister() {
  try {
    PrintRegisterBody();
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM098", e.number(), 0);
  }
  // Stands after the catch so that early returns and run errors alike leave the files closed.
  CloseFamilyFiles();
  CloseAllFilesQuietly();
  RunState.familyFilesOpen = 0;
}

void RegisterReportMain(const std::string& word) {
  if (word == "PRINT") {
    // Must be made before the marks are cleared below, or it would save an empty selection.
    SelectionKeeper keep;
    ResetMarriageStack(RegisterMarriages);
    RegisterMarriageCursor = 0;
    LineageParts.assign(1, std::string());
    LineagePartCount = 0;
    PrintSwitches.assign(12, ' ');
    SelectionMarks.clear();
    ChartBaseId = 0;
    // A trial opening: everything is closed again at once, and PrintRegisterBody opens the family
    // files and then this file anew.
    OpenRelationshipWorkFile("READQ", RelationshipKind);
    const bool opened = StatusFlag == kTrue;
    CloseAllFilesQuietly();
    RunState.familyFilesOpen = 0;
    if (opened) PrintRegister();
    else ShowMessage("REGRM002");
    CloseMessageWindow();
    return;
  }
  EnterProgram("KDRREGR");
  OpenReportRunner({"REGR"});
}

void RegisterRegisterReport() { RegisterProgramEntry("REGR", RegisterReportMain); }

// Leaves SelectionMarks alone, since the selection outlives a run of the report.
void ResetRegisterReport() {
  ForgetRegisterParents();
  RegisterList.clear();
  PackedGenerations.clear();
  WorkPositions.clear();
  PrintSwitches.assign(12, ' ');
  RegisterOptions = RegisterOptionSet{};
  LineageParts.clear();
  LineagePartCount = 0;
  LineageNames.clear();
  LineageNameRead.clear();
  ResetMarriageStack(RegisterMarriages);
  RegisterMarriageCursor = 0;
  UnknownText.clear();
  WorkHighestGeneration = 0;
  AncestorPass = ShortEntries = false;
  pass = PassState{};
}

}  // namespace zodada
