/*
 * Sets up and drives one run of the family group report, either over the selected persons or as
 * empty forms. GroupReportMain takes the program word, GroupReportRun turns the report options
 * into the namespace variables that the sheet code also reads, and then FamiliesRun or
 * BlankFormsRun asks its questions and opens the output. Both runs print sheet by sheet inside a
 * loop that repeats while the output device wants another pass. Called routines answer through
 * shared globals such as StatusFlag, FoundFlag and AnswerKey, so these are tested before the next
 * call can change them. Labels and line width must be loaded before the separators and headings
 * built from them.
 */
#include "reports/group_report.h"

#include "reports/relationship_report.h"

#include <algorithm>
#include <cstdlib>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/chain_walk.h"
#include "core/data_prompts.h"
#include "core/family_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/program_entry.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "common/numbers.h"
#include "core/program_entries.h"
#include "core/file_chooser.h"
#include "reporting/page_layer.h"
#include "reporting/report_columns.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_runner.h"
#include "reporting/report_texts.h"
#include "core/index_file.h"
#include "core/relationship_work_file.h"
#include "core/selection.h"

namespace zodada {

int16_t BlankForms = 0;
char FillChar = '_';
bool UnderlineData = false, BlankLines = false, PostalFirst = false;
std::array<SectionCount, 13> PrintCounts{};
MarriageStack GroupMarriageStack;
// Indexed by person number. The low seven bits hold the generations down, bit 128 marks a link not
// by birth, and the high byte holds the generations up: two up and one down is 2 * 256 + 1 = 513,
// or 641 with the mark. 0 means nothing is stored.
std::vector<int16_t> PersonRelations;
// Filled together with PersonRelations, so that RelationshipLineOf can go straight back to the
// work record without reading the file through again.
std::vector<int32_t> PersonWorkOffsets;
bool SheetMode = false, SubjectNumberOn = false;
std::string SubjectNumberWord, UnknownWord;
bool RelationshipLine = false, AdoptiveMarks = false, ReverseMarriages = false;
int16_t BypassRules = 0;
std::string PersonBracket, OtherParentBracket, SpouseBracket;
std::string FamilySeparator, SectionSeparator, RecordSeparator;
std::string ChildrenHeading;
int16_t CurrentSubject = 0;
int16_t BlankAddressForm = 0;

// With a count of 5, three real entries give 2 blank ones and seven give 0. With `extra` and a
// count of 3 the result is 3, however many real ones there were.
int16_t BlankEntries(const SectionCount& c, int real) {
  if (c.extra) return c.count;
  return static_cast<int16_t>(std::max(0, c.count - real));
}

std::string CountText(const SectionCount& c) {
  const std::string digits = std::to_string(c.count);
  const std::string text = c.extra ? "+" + digits : digits;
  return text.size() >= 2 ? text : std::string(2 - text.size(), ' ') + text;
}

namespace {

// Entry n - 1 belongs to section n of GroupSection. The last one is null because the notes of
// children have no count option, so their PrintCounts entry stays at zero.
constexpr const char* kCountOptions[12] = {"NMSP", "NMCH", "NMAD", "NMCM", "NMME", "NMED",
                                           "NMWK", "NMML", "NMXA", "NMXC", "NMEV", nullptr};

// Compares first letters with bit 0x20 cleared, which makes ASCII upper and lower case equal: 'y'
// (0x79) and 'Y' (0x59) both give 0x59. An empty answer or a missing letter matches nothing.
bool IsLetter(size_t n) {
  return YesNoLetters.size() > n && !YesNoLetters[n].empty() && !AnswerText.empty() &&
         (AnswerText[0] & ~0x20) == (YesNoLetters[n][0] & ~0x20);
}

// Asks `id`; false on Esc.
bool Ask(const std::string& id) {
  ShowMessage(id);
  return AnswerKey != kKeyEsc;
}

bool Free() { return ReportOptions[2] != 0; }

// The separator line of report text `name`: W blanks, or the text laid out in the line width.
std::string SeparatorLine(const std::string& name, int width) {
  // A negative width must become 0 before the cast, as it would otherwise turn into a huge
  // unsigned length.
  std::string line(static_cast<size_t>(std::max(width, 0)), ' ');
  int slot = 0;
  FindReportText(name, slot);
  if (FoundFlag == kTrue) {
    const std::string text = ReportTextBody(slot);
    // The text is cut to the line or leaves blanks behind it, so the length stays at `width`. The
    // centring after it uses PageState.textWidth, which LoadGroupLabels must have set by then.
    line.replace(0, std::min(text.size(), line.size()), text.substr(0, line.size()));
    CenterMarkedText(line, PageState.textWidth);
  }
  return line;
}

// In the fixed layout the labels go to the columns in which FixedChildEntry writes its values:
// birth at 42, children at 61, death at 66, marriage at 90. Move a column in both places.
void BuildChildrenHeading() {
  if (Free()) {
    ChildrenHeading = ReportLabels[21];
    return;
  }
  std::string line(125, ' ');
  // Columns count from 1. Text past the end of the 125-character line is dropped, and a column
  // below 1 is taken as 1.
  auto put = [&](int column, const std::string& text) {
    if (column < 1) column = 1;
    const size_t at = static_cast<size_t>(column - 1);
    if (at >= line.size()) return;
    line.replace(at, std::min(text.size(), line.size() - at), text.substr(0, line.size() - at));
  };
  put(4, ReportLabels[20]);
  // Centres the label around column 22: ten characters start at 17. A very long label would start
  // before the line and is pushed to column 1 by `put`.
  put(22 - static_cast<int>(ReportLabels[21].size()) / 2, ReportLabels[21]);
  put(42, ReportLabels[22]);
  put(61, Mid(ReportLabels[23], 1, 3));
  put(66, ReportLabels[24]);
  put(90, Mid(ReportLabels[25], 1, 35));
  ChildrenHeading = RTrim(line);
}

// ---- the families run ------------------------------------------------------------------

// The person order: IndexOrder (1..IndexCount) or person numbers.
bool UseOrderList = false;
int32_t OrderLength() { return UseOrderList ? IndexCount : PersonCount(); }
// A position outside the list gives 0, which FindNextPerson passes over.
int16_t PersonAt(int32_t position) {
  if (!UseOrderList) return static_cast<int16_t>(position);
  return position >= 1 && static_cast<size_t>(position) < IndexOrder.size() ? IndexOrder[static_cast<size_t>(position)] : 0;
}

// Person number 0, the value for an unknown parent or spouse, and numbers beyond the table count
// as not selected.
int16_t Mark(int16_t p) {
  return p > 0 && static_cast<size_t>(p) < SelectionMarks.size() ? SelectionMarks[static_cast<size_t>(p)] : 0;
}

// Reads the work file from its base: the work-file order and the relations of PLIN.
// Every mark made negative as taken is given back before it returns.
void ReadWorkFileOrder(bool workOrder) {
  ShowMessage("XXXXM064");
  const int32_t persons = PersonCount();
  if (workOrder) {
    // Entry 0 is a filler, so that positions run from 1 to IndexCount.
    IndexOrder.assign(static_cast<size_t>(persons) + 1, 0);
    IndexCount = 0;
  }
  int16_t result = 0;
  int32_t position = 0;
  ReadRelationshipWorkRecord("BASE", result, position);
  // A sound work file names each person a bounded number of times; it is read record by
  // record up to its own record count.
  int32_t guard = std::max<int32_t>(WorkHeader.records, 0) + 2;
  // A result outside 1 to 8 ends the reading. The guard ends it too if the links in the file lead
  // in a circle.
  while (result >= 1 && result <= 8 && guard-- > 0) {
    // A person met again is written as a repeat (a negative number): it takes no second place
    // in the order and gives no first relation, but a relation by birth met that way still
    // replaces an adoptive one.
    const int16_t person = static_cast<int16_t>(std::abs(WorkRec.person));
    if (person > 0 && person <= persons) {
      const size_t i = static_cast<size_t>(person);
      // A positive mark means selected and not yet placed. The sign is turned on taking the
      // person, so that a second mention finds a negative mark and adds nothing.
      if (workOrder && WorkRec.person > 0 && Mark(person) > 0 && IndexCount < persons) {
        IndexOrder[static_cast<size_t>(++IndexCount)] = person;
        SelectionMarks[i] = static_cast<int16_t>(-SelectionMarks[i]);
      }
      if (RelationshipLine) {
        const WorkGenerations g = CurrentGenerations();
        const int16_t up = g.up, down = g.down;
        // With generations down, the link that matters is the one to the descendant's parent, held
        // in the record itself. Without them the person is an ancestor, and the flags come from
        // the ancestor record.
        const int16_t code = down > 0 ? WorkRec.linkCode : WorkAncestorRec.flags;
        const bool notByBirth = (code & 5) != 0;
        const int16_t stored = PersonRelations[i];
        const bool repeat = WorkRec.person < 0;
        // The first relation met is kept. The one exception is a stored relation marked 128, which
        // gives way to a relation by birth when adoptive marks are on.
        if ((stored == 0 && !repeat) || ((stored & 128) != 0 && AdoptiveMarks && !notByBirth)) {
          int16_t packed = static_cast<int16_t>((down & 127) + 256 * up);
          if (notByBirth && AdoptiveMarks) packed = static_cast<int16_t>(packed | 128);
          // Zero generations both ways packs to 0, the same as no relation, so such a person gets
          // no relationship line.
          if (packed != 0) {
            PersonRelations[i] = packed;
            PersonWorkOffsets[i] = position;
          }
        }
      }
    }
    ReadRelationshipWorkRecord("WRKREC", result, position);
  }
  if (!workOrder) return;
  // Selected persons not met in the work file follow in number order, and the turned marks become
  // positive again. With 1, 3 and 4 selected and the file naming 4 and then 1, the order is 4, 1,
  // 3.
  for (int32_t n = 1; n <= persons && static_cast<size_t>(n) < SelectionMarks.size(); ++n) {
    int16_t& m = SelectionMarks[static_cast<size_t>(n)];
    if (m > 0 && IndexCount < persons) IndexOrder[static_cast<size_t>(++IndexCount)] = static_cast<int16_t>(n);
    else if (m < 0) m = static_cast<int16_t>(-m);
  }
  UseOrderList = true;
}

}  // namespace

bool BypassedPerson(int16_t p) {
  // Rule 10 applies both tests, 11 the one for children and 12 the one for wives. Other values
  // drop nobody.
  const bool childRule = BypassRules == 10 || BypassRules == 11;
  const bool wifeRule = BypassRules == 10 || BypassRules == 12;
  if (!childRule && !wifeRule) return false;
  // The checks below read spouses and children into Person. This copy keeps the values being
  // tested and is put back at the end, because the caller goes on with Person as p.
  const PersonRecord person = Person;
  // Something of the person's own that only their sheet prints keeps the sheet.
  if ((Switch(kSheetMedical) == '1' && person.firstMedical != 0) || (Switch(kSheetEducation) == '1' && person.firstEducation != 0) ||
      (Switch(kSheetWork) == '1' && person.firstWork != 0) || (Switch(kSheetMilitary) == '1' && person.firstMilitary != 0) ||
      (Switch(kSheetEvents) == '1' && person.firstEvent != 0))
    return false;
  bool dropped = false;
  // A person listed as a child on a selected parent's sheet can go without a sheet if nothing
  // would be lost by it. Children, addresses to be printed, or notes that the child entry would
  // not show keep the sheet.
  if (childRule && Switch(kSheetChildren) != '2' &&
      ((person.father > 0 && Mark(person.father) != 0) || (person.mother > 0 && Mark(person.mother) != 0))) {
    const bool notesCount = Switch(kSheetNotes) != '2';
    bool skip = person.firstChild == 0 && (Switch(kSheetAddresses) != '1' || person.firstAddress == 0) &&
                (!notesCount || person.firstNote == 0 || Switch(kSheetChildNotes) != '2');
    // When spouses are printed, the first marriage must hold nothing beyond its dates: no places,
    // notes, printed address or further marriage. If its record cannot be read, the sheet stays.
    if (skip && !(Switch(kSheetSpouses) != '1' || person.firstMarriage == 0)) {
      ReadMiscRecord(person.firstMarriage);
      const MarriageRecord m = Marriage;
      skip = StatusFlag == kTrue && m.placeNames == 0 && (Switch(kSheetAddresses) != '1' || m.firstAddress == 0) &&
             (!notesCount || m.firstNote == 0) && NextMarriageOf(p) == 0;
      const int16_t spouse = m.partner1 == p ? m.partner2 : m.partner1;
      if (skip && spouse != 0) {
        ReadPerson(spouse);
        // The spouse must add nothing but a name, since the parent's sheet shows no more than
        // that. A death year of 9999 counts as no date, and the spouse's notes matter when the
        // notes switch is '4', which prints them.
        skip = StatusFlag == kTrue && (Switch(kSheetNotes) != '4' || Person.firstNote == 0) && Person.father == 0 &&
               Person.mother == 0 && Person.firstPlaceNames == 0 && Person.birthYear == 0 &&
               Person.birthMonthDay == 0 && (Person.deathYear == 0 || Person.deathYear == 9999) &&
               Person.deathMonthDay == 0;
      }
    }
    dropped = skip;
  }
  // A wife is dropped when her one marriage is to a selected spouse and her children are his too,
  // so that his sheet already covers them. Her own notes keep the sheet when the notes switch is
  // '1'.
  if (!dropped && wifeRule && Switch(kSheetSpouses) == '1' && GenderLetters.size() > 2 &&
      person.gender == GenderLetters[2] && person.firstMarriage != 0 &&
      (Switch(kSheetNotes) != '1' || person.firstNote == 0)) {
    ReadMiscRecord(person.firstMarriage);
    if (StatusFlag == kTrue && NextMarriageOf(p) == 0) {
      const int16_t spouse = Marriage.partner1 == p ? Marriage.partner2 : Marriage.partner1;
      if (spouse != 0 && Mark(spouse) != 0) {
        bool allHis = true;
        if (Switch(kSheetChildren) != '2' && person.firstChild != 0) {
          // Along the next-child-by-mother links, up to the first child of another father.
          WalkChain(
              FromStoredRecord(person.firstChild), PersonCount(),
              [&](int32_t link) -> std::optional<int32_t> {
                ReadPerson(static_cast<int16_t>(link));
                if (StatusFlag != kTrue) return std::nullopt;
                if (Person.father != spouse) {
                  allHis = false;
                  return std::nullopt;
                }
                return Person.nextChildOfMother;
              },
              "child");
        }
        dropped = allHis;
      }
    }
  }
  Person = person;
  return dropped;
}

namespace {

// The next person from `position` on; the position is left at the person's.
int16_t FindNextPerson(int32_t& position) {
  // Skips empty positions, unselected persons, unreadable records and bypassed persons. The
  // position stays on the person found, so the caller must step it on or it gets the same person
  // again. 0 means the order is used up.
  for (const int32_t last = OrderLength(); position <= last; ++position) {
    const int16_t p = PersonAt(position);
    if (p == 0 || Mark(p) == 0) continue;
    ReadPerson(p);
    if (StatusFlag != kTrue) continue;
    if (!BypassedPerson(p)) return p;
  }
  return 0;
}

void EndRun() {
  CloseMessageWindow();
  CloseFamilyFiles();
  CloseAllFilesQuietly();
  RunState.familyFilesOpen = 0;
}

void FamiliesRun() {
  // 1. Person numbers.
  SubjectNumberOn = false;
  SubjectNumberWord.clear();
  if (ReportOptions[7] != 0) {
    // The value 2 puts the number into the subject text only: the option is cleared so that the
    // sheet prints no person numbers, while SubjectNumberOn can still be set below.
    if (ReportOptions[7] == 2) ReportOptions[7] = 0;
    int slot = 0;
    FindReportField("01010", slot);
    if (FoundFlag == kTrue) {
      SubjectNumberWord = ReportLabelWord("01010", 2);
      SubjectNumberOn = true;
    }
  }
  // 2. Options.
  RelationshipLine = GetReportOption("PLIN") == 1;
  BypassRules = GetReportOption("BYPS");
  ReverseMarriages = GetReportOption("SP12") == 1;
  {
    int slot = 0;
    FindReportText("UNKNOWN", slot);
    UnknownWord = FoundFlag == kTrue ? RTrim(ReportTextBody(slot)) : std::string();
  }
  // 3. Nothing selected.
  if (SelectedCount == 0) {
    ShowMessage("GRPRM005");
    return EndRun();
  }
  // 4. The family files.
  OpenFamilyFiles("READ");
  if (StatusFlag != kTrue) return EndRun();
  const int32_t persons = PersonCount();
  // Lets each person number of the file index the marks. Numbers added here start out unselected.
  if (SelectionMarks.size() < static_cast<size_t>(persons) + 1)
    SelectionMarks.resize(static_cast<size_t>(persons) + 1, 0);
  // 5. Order.
  UseOrderList = false;
  bool workOrder = false;
  if (SelectedCount > 1) {
    // Answer 2 takes the work-file order and 3 an index file. Other answers keep the order of
    // person numbers. If the index file does not open, the question comes again.
    for (;;) {
      if (!Ask("GRPRM006")) return EndRun();
      const std::string a = RTrim(AnswerText);
      if (a == "2") {
        workOrder = true;
        break;
      }
      if (a != "3") break;
      IndexOrder.assign(static_cast<size_t>(persons) + 1, 0);
      OpenIndexFile("READ");
      if (AnswerKey == kKeyEsc) return EndRun();
      if (StatusFlag == kTrue) {
        UseOrderList = true;
        // Cuts the list to the entries read, plus the filler at 0. PersonAt checks positions
        // against this size.
        IndexOrder.resize(static_cast<size_t>(std::max<int16_t>(IndexCount, 0)) + 1);
        break;
      }
    }
  }
  // 6. The work file.
  if (workOrder || RelationshipLine) {
    LocateFile("RELWORK", "FILE");
    if (StatusFlag != kTrue || AnswerKey == kKeyEsc) return EndRun();
    // The chooser named the file in the slot of the current relationship kind.
    OpenRelationshipWorkFile("READ", RelationshipKind >= 1 && RelationshipKind <= 3 ? RelationshipKind : 3);
    if (StatusFlag != kTrue) return EndRun();
    if (RelationshipLine) {
      PersonRelations.assign(static_cast<size_t>(persons) + 1, 0);
      PersonWorkOffsets.assign(static_cast<size_t>(persons) + 1, 0);
      AdoptiveMarks = GetReportOption("EXAD") == 1;
    }
    ReadWorkFileOrder(workOrder);
    if (workOrder) IndexOrder.resize(static_cast<size_t>(std::max<int16_t>(IndexCount, 0)) + 1);
    CloseMessageWindow();
  }
  // 7. Sheet mode.
  SheetMode = SelectedCount == 1;
  // One selected person always gets a sheet. For several, answer 1 gives separate sheets.
  // Otherwise the families run on one after the other, and the counts are cleared so that no blank
  // entries are added.
  if (!SheetMode) {
    if (!Ask("GRPRM008")) return EndRun();
    SheetMode = RTrim(AnswerText) == "1";
    if (!SheetMode)
      for (SectionCount& c : PrintCounts) c = SectionCount{};
  }
  // 8. Start.
  int32_t start = 1;
  if (SheetMode && SelectedCount > 1) {
    if (!Ask("GRPRM011")) return EndRun();
    if (IsLetter(2)) {
      int16_t named = 0;
      do {
        GetBRID(named);
        if (AnswerKey == kKeyEsc) return EndRun();
      } while (named == 0);
      int32_t at = 0;
      if (UseOrderList) {
        for (int32_t i = 1; i <= IndexCount && at == 0; ++i)
          if (PersonAt(i) == named) at = i;
      } else if (named > 0 && named <= persons && Mark(named) != 0) {
        at = named;
      }
      if (at == 0) {
        ShowMessage("GRPRM013");
        return EndRun();
      }
      // The run starts after the named person: someone at position 4 makes it begin at 5. A person
      // who is not in the order or not selected ends the run instead.
      start = at + 1;
    }
  }
  if (SelectedCount > 1) RunState.startSwitch = 1;
  // 9. The kept answer.
  if (!SheetMode) SubjectNumberOn = false;
  const bool askEach = SheetMode && SelectedCount > 1;
  bool allAnswered = !SheetMode;
  // 10. The output.
  OpenReportOutput();
  if (StatusFlag != kTrue) {
    CloseReportOutput();
    return EndRun();
  }
  if (PrintLine.size() < 133) PrintLine.resize(133, ' ');
  AddressFormat = static_cast<int16_t>(AddressFileHeader.flags & 255);
  OutputDevice.headingVariant = SheetMode ? 'F' : 'M';
  // Each sheet below overwrites firstPageNumber, so the original value is kept for the start of
  // every pass and for EndReport.
  const int16_t firstPage = PageState.firstPageNumber;
  // Copies FillChar, the brackets and the number option into the field records, so it must come
  // after the options are settled and before the first sheet.
  PrepareSheetFields();
  do {
    ShowMessage("XXXXM015");
    PageState.firstPageNumber = firstPage;
    int32_t position = start;
    bool printed = false;
    CurrentSubject = 0;
    for (;;) {
      // Esc ends the pass unless a question comes before the next sheet: that question may
      // still go on or end the run.
      if (AnswerKey != kKeyEsc && User().EscPressed()) AnswerKey = kKeyEsc;
      if (AnswerKey == kKeyEsc && (!askEach || allAnswered)) break;
      const int16_t p = FindNextPerson(position);
      if (p == 0) break;
      if (askEach && !allAnswered) {
        SetMessageNumber(1, p);
        ShowMessage("GRPRM012");
        if (AnswerKey == kKeyEsc) break;
        // Letter 4 accepts this person and all that follow, letter 2 skips this one, and other
        // answers print it. Skipping must step the position on, or the same question would return.
        if (IsLetter(4)) allAnswered = true;
        else if (IsLetter(2)) {
          ++position;
          continue;
        }
        CloseMessageWindow();
        ShowMessage("XXXXM015");
      }
      // The separator stands between families, so it is left out before the first one of each
      // pass.
      if (!SheetMode && printed) {
        if (BlankLines) WriteReportLine();
        SetPrintText(1, FamilySeparator);
        WriteReportLine();
        if (BlankLines) WriteReportLine();
      }
      // Makes the next page the first page of this sheet: after page 7 it is 8.
      if (SheetMode) PageState.firstPageNumber = static_cast<int16_t>(PageState.pageNumber + 1);
      CurrentSubject = p;
      PrintGroupSheet(p);
      printed = true;
      if (SheetMode && PageState.linesOnPage > 0) EndPage();
      ++position;
    }
    PageState.firstPageNumber = firstPage;
    CloseMessageWindow();
    EndReport();
    allAnswered = !SheetMode || allAnswered;
  } while (OutputDevice.anotherPass != 0 && AnswerKey != kKeyEsc);
  CloseReportOutput();
  EndRun();
}

// ---- blank forms -------------------------------------------------------------------------

void BlankFormsRun() {
  FillChar = '_';
  ReportOptions[19] = 0;
  if (ReportOptions[7] == 2) ReportOptions[7] = 0;
  SubjectNumberOn = false;
  RelationshipLine = false;
  AnswerKey = 0;
  // An answer that is no count of forms is refused and asked again; Esc, nothing or 0 end.
  int number = 0;
  for (;;) {
    ShowMessage("GRPRM003");
    if (AnswerKey == kKeyEsc) return EndRun();
    const std::string typed = Trim(AnswerText);
    number = TypedWholeNumber(typed);
    // An empty answer or 0 ends the run, a positive number is accepted, and a negative result is
    // reported before the question returns.
    if (typed.empty() || number == 0) return EndRun();
    if (number > 0) break;
    SetMessageVariable(typed);
    ShowMessage("XXXXM043");
    if (AnswerKey == kKeyEsc) return EndRun();
  }
  const int16_t forms = static_cast<int16_t>(number);
  BlankAddressForm = 0;
  if ((Switch(kSheetAddresses) == '1' && PrintCounts[kSheetAddresses].count > 0) ||
      (Switch(kSheetOtherAddresses) == '1' && PrintCounts[kSheetOtherAddresses].count > 0)) {
    if (!Ask("GRPRM004")) return EndRun();
    BlankAddressForm = RTrim(AnswerText) == "2" ? 1 : 0;
  }
  // No reference file for blank forms.
  const int16_t startSwitch = RunState.startSwitch;
  // The switch is cleared just for the opening of the output and then gets its former value back
  // for later runs.
  RunState.startSwitch = 0;
  OpenReportOutput();
  RunState.startSwitch = startSwitch;
  if (StatusFlag != kTrue) {
    CloseReportOutput();
    return EndRun();
  }
  if (PrintLine.size() < 133) PrintLine.resize(133, ' ');
  OutputDevice.headingVariant = 'F';
  MsgContext.subject = std::string(52, '_');
  PendingNote = PendingNote2 = 0;
  AddressFormat = BlankAddressForm;
  PrepareSheetFields();
  const int16_t firstPage = PageState.firstPageNumber;
  do {
    ShowMessage("XXXXM015");
    for (int16_t left = forms; left > 0 && AnswerKey != kKeyEsc; --left) {
      if (User().EscPressed()) AnswerKey = kKeyEsc;
      // Each form starts from the same number: with a first page of 1 the counter goes back to 0
      // before the sheet is printed.
      PageState.pageNumber = static_cast<int16_t>(firstPage - 1);
      PageState.firstPageNumber = firstPage;
      PrintBlankSheet();
      if (PageState.linesOnPage > 0) EndPage();
    }
    CloseMessageWindow();
    EndReport();
  } while (OutputDevice.anotherPass != 0 && AnswerKey != kKeyEsc);
  CloseReportOutput();
  EndRun();
}

}  // namespace

void LoadGroupLabels() {
  LoadPrintSwitches();
  PrintCounts.fill(SectionCount{});
  for (int n = 1; n <= 12; ++n) {
    if (!Free() && kCountOptions[n - 1] != nullptr) {
      const int16_t c = GetReportOption(kCountOptions[n - 1]);
      // A negative option value asks for extra blank entries: -3 is stored as count 3 with
      // `extra`, 3 as count 3 without it.
      if (FoundFlag == kTrue) PrintCounts[static_cast<size_t>(n)] = SectionCount{static_cast<int16_t>(std::abs(c)), c < 0};
    }
  }
  if (BlankForms != 0) {
    // Empty forms are laid out with the definitions of the fixed report.
    LoadReportDefinitions("FXGR");
    if (StatusFlag != kTrue) return;
  }
  LoadSheetLabels();
  int16_t r = ReportDef.textWidth != 0 ? ReportDef.textWidth : 125;
  const int16_t margins = static_cast<int16_t>(PageState.insideMargin + PageState.outsideMargin);
  int16_t p = PageState.textWidth != 0 ? PageState.textWidth : static_cast<int16_t>(OutputDevice.pageWidth - margins);
  // The fixed columns need the full width. With margins of 15 and a page of 120, 105 columns are
  // left for 125, and the question shows 120 and 140. Letter 1 goes on with the wider line; any
  // other answer refuses the run through StatusFlag.
  if (!Free() && p < r) {
    SetMessageNumber(1, p + margins);
    SetMessageNumber(2, r + margins);
    ShowMessage("XXXXM009");
    if (!IsLetter(1)) {
      StatusFlag = kFalse;
      return;
    }
    p = r;
  }
  PageState.textWidth = p;
  StatusFlag = kTrue;
}

void GroupReportRun(const std::string& code) {
  BeginReport(code);
  if (StatusFlag != kTrue) return EndRun();
  BlankForms = code == "BLGR" ? kTrue : kFalse;
  // Free() in both source files reads this option, so it must be set before the labels, separators
  // and fields are prepared.
  ReportOptions[2] = code == "FFGR" ? kTrue : kFalse;
  if (Free()) {
    FillChar = ' ';
    UnderlineData = false;
  } else {
    // The value 4 fills empty fields with underscores and underlines the blanks inside data as
    // well, 2 leaves empty fields blank, and others give underscores for empty fields alone.
    const int16_t v = GetReportOption("ULBF");
    UnderlineData = v == 4;
    FillChar = v == 2 ? ' ' : '_';
  }
  BlankLines = GetReportOption("BLKL") == 1;
  PostalFirst = GetReportOption("EURA") == 1;
  LoadGroupLabels();
  if (StatusFlag != kTrue) return EndRun();
  // The five blanks before the closing bracket take a person number padded to five characters.
  // PutBracket and FixedChildEntry count on that width.
  PersonBracket = "(" + ReportLabels[2] + "     )";
  OtherParentBracket = ReportLabels[3] + "     )";
  SpouseBracket = "(" + ReportLabels[4] + "     )";
  const int width = Free() ? PageState.textWidth : 125;
  FamilySeparator = SeparatorLine("LINESEP1", width);
  SectionSeparator = SeparatorLine("LINESEP2", width);
  RecordSeparator = SeparatorLine("LINESEP3", width);
  BuildChildrenHeading();
  if (BlankForms != 0) BlankFormsRun();
  else FamiliesRun();
}

void GroupReportMain(const std::string& word) {
  if (word == "PRINT") {
    // Clears what an earlier run left behind, so that no old relation is printed if this run reads
    // no work file.
    ResetMarriageStack(GroupMarriageStack);
    PersonRelations.clear();
    PersonWorkOffsets.clear();
    ChartBaseId = 0;
    GroupReportRun(RTrim(ReportId));
    CloseMessageWindow();
    return;
  }
  EnterProgram("KDRGRPR");
  OpenReportRunner({"BLGR", "FFGR", "FXGR"});
}

void RegisterGroupReport() { RegisterProgramEntry("GRPR", GroupReportMain); }

void ResetGroupReport() {
  BlankForms = 0;
  FillChar = '_';
  UnderlineData = BlankLines = PostalFirst = false;
  // Blank is the character that Switch gives for a section without an option.
  PrintSwitches.assign(12, ' ');
  PrintCounts.fill(SectionCount{});
  ResetMarriageStack(GroupMarriageStack);
  PersonRelations.clear();
  PersonWorkOffsets.clear();
  SheetMode = SubjectNumberOn = false;
  SubjectNumberWord.clear();
  UnknownWord.clear();
  RelationshipLine = AdoptiveMarks = ReverseMarriages = false;
  BypassRules = 0;
  PersonBracket.clear();
  OtherParentBracket.clear();
  SpouseBracket.clear();
  FamilySeparator.clear();
  SectionSeparator.clear();
  RecordSeparator.clear();
  ChildrenHeading.clear();
  CurrentSubject = 0;
  BlankAddressForm = 0;
  UseOrderList = false;
}

}  // namespace zodada
