/*
 * Finds persons whose index sort fields agree and reports one line per group of them. Run takes
 * the sort fields from the index file, asks for two record sets, reads the report options and lays
 * out the columns, then lets Walk go through the persons in IndexOrder and Ending write the
 * totals. Walk compares a person with the open group and no other, so persons with equal keys come
 * together only if IndexOrder puts them side by side. Close reports a group when it is large
 * enough and has members of both sets, and leaves its members' set numbers in ValidationCounts.
 * Steps report failure through the shared StatusFlag and AnswerKey, which are tested straight
 * after the call.
 */
#include "utilities/duplicate_search.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/run_error.h"
#include "common/user_seam.h"
#include "core/config.h"
#include "core/data_prompts.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/family_setups.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/soundex.h"
#include "core/system_tables.h"
#include "reporting/page_layer.h"
#include "reporting/report_columns.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/utility_runner.h"
#include "core/index_file.h"
#include "selection/list_program.h"
#include "core/relationship_work_file.h"
#include "core/select_file.h"

namespace zodada {

namespace {

// Column kinds: 1 the count column, 1 + k the sort field of kind k (1 surname ... 8 sex code).
constexpr int kColumnKinds = 9;
const char* const kFieldCodes[kColumnKinds + 1] = {"", "08001", "01022", "01021", "01030", "02020",
                                                   "01040", "01032", "01042", "01015"};
// The counter-panel box of each sort kind.
constexpr int16_t kKindSlots[9] = {0, 1, 2, 4, 5, 6, 7, 8, 3};
// Characters of a date that are compared, chosen by IndexDateOption & 7; the mask keeps the
// subscript within the eight entries.
constexpr int kDateLengths[8] = {10, 10, 10, 7, 5, 4, 2, 2};
constexpr int16_t kSlotSet1 = 10, kSlotSet2 = 11, kSlotMinimum = 12, kSlotMatches = 13, kSlotGroups = 14;

// A field descriptor holds the kind in its high byte, while CompareLength takes a length from its
// low seven bits: 276 is 256 + 20, so kind 1 and length 20.
int SortKind(int field) { return (static_cast<uint16_t>(IndexFieldDescs[static_cast<size_t>(field)]) >> 8) & 255; }

std::string Digits(int32_t n) { return std::to_string(n); }

// The panel's fields are drawn with the next repaint of the runner.
void RefreshRunner() {
  UPgm().Refresh();
  if (RunnerView* view = UPgm().view()) view->Repaint();
}

// One run of the search. The sets and options stay as chosen for the whole run; the counts, lists
// and totals start again with each Walk, since the output may ask for another pass.
class DuplicateRun {
 public:
  void Run();

 private:
  int32_t P = 0;
  int fields = 0;
  // Indexed by person number, 1 for a member; element 0 holds the number of members, so it must
  // not be tested as a person.
  std::vector<int16_t> set1, set2;
  bool wholeFile = false;
  bool stopped = false;  // Esc during the walk: the totals so far end the report
  int dateLength = 10;
  int16_t minimum = 2;
  // Keys by sort field, from 1. `current` belongs to the person just read, `previous` to the first
  // member of the open group.
  std::vector<std::string> current, previous;
  // The group being gathered.
  int32_t count1 = 0, count2 = 0, only2 = 0;
  // Members held back until it is certain that the group will be reported; list1 has those of set
  // 1, list2 those in set 2 alone.
  std::vector<int16_t> list1, list2;
  // Totals of the reported groups: members in set 1, members in set 2 alone, and the groups
  // themselves.
  int32_t matches = 0, extra = 0, groups = 0;

  bool In(const std::vector<int16_t>& set, int16_t p) const { return set[static_cast<size_t>(p)] != 0; }
  bool Layout();
  // Needs the column table that Layout has built.
  void AddHeadingLine();
  void Walk();
  void Keys(int16_t p);
  bool Matches() const;
  void Add(int16_t p);
  void Start(int16_t p);
  void Close();
  void Ending();
  int CompareLength(int field) const;
};

// Lays out the count column and one column per sort field; false when the user declines a
// line wider than the page.
bool DuplicateRun::Layout() {
  int16_t minGap = 2, maxGap = 5;
  ReadColumnGaps(minGap, maxGap);
  SizeColumnTable(kColumnKinds, kColumnKinds);
  AddColumn(1);
  for (int f = 1; f <= fields; ++f) AddColumn(1 + SortKind(f));
  std::vector<ColumnCaption> captions(kColumnKinds + 1);
  for (int kind = 1; kind <= kColumnKinds; ++kind) captions[static_cast<size_t>(kind)] = {kFieldCodes[kind], 3};
  ColumnLabelPass(captions, minGap);
  int16_t usable = UsableLineWidth();
  // A needed width of 0 for the screen keeps the question about too wide a line from coming up
  // there.
  const int16_t needed = OutputDevice.type == kOutputScreen ? 0 : ColumnTableWidth(0);
  if (usable < needed) {
    const int margins = PageState.insideMargin + PageState.outsideMargin;
    SetMessageNumber(1, usable + margins);
    SetMessageNumber(2, needed + margins);
    ShowMessage("XXXXM009");
    // Only the second of the YesNoLetters goes on with the wide line; Esc or another answer
    // declines.
    if (AnswerKey == kKeyEsc || YesNoLetters.size() < 2 || AnswerText != YesNoLetters[1]) return false;
    usable = needed;
  } else if (needed < usable) {
    SpreadColumns(usable - needed, 1, minGap, maxGap, {});
  }
  SetColumnStarts(0);
  WidenReportLine(usable);
  return true;
}

// The column labels head every page of the walk (title variant 1).
void DuplicateRun::AddHeadingLine() {
  const std::string line = RTrim(ColumnHeadingText(PageState.textWidth));
  if (line.empty()) return;
  HeadingLines.push_back("T10" + line);
  ++HeadingCount;
}

// Number of leading characters of a key that must agree. With name option 2 this is just the
// 4-character code. With option 3 the code takes part of the width: a surname of descriptor length
// 20 gives min(20, 24) = 20, which is the code and 16 letters of the name.
int DuplicateRun::CompareLength(int field) const {
  const int kind = SortKind(field);
  if (kind == 3 || kind == 4 || kind == 5) return dateLength;
  if (kind == 8) return 1;
  if (IndexNameOption == 2) return 4;
  const int width = (kind == 1 ? 20 : kind == 2 ? 30 : 22) + (IndexNameOption == 3 ? 4 : 0);
  return std::min(IndexFieldDescs[static_cast<size_t>(field)] % 128, width);
}

// The current values of the sort fields for person p.
void DuplicateRun::Keys(int16_t p) {
  ReadPerson(p);
  // Events and the marriage record are looked up only if a sort field needs them, as this runs for
  // each person of the sets.
  bool dates = false, places = false, marriage = false;
  for (int f = 1; f <= fields; ++f) {
    const int kind = SortKind(f);
    dates = dates || kind == 3 || kind == 5;
    places = places || kind == 6 || kind == 7;
    marriage = marriage || kind == 4;
  }
  std::string surname = Person.surname;
  if (RunState.marriedNames == kTrue) {
    // Person is a shared record; the copy is put back so that the keys below still come from p,
    // whatever the name routine leaves there.
    const PersonRecord person = Person;
    PersonNameText(0);
    surname = LastPersonName;
    Person = person;
  }
  std::string bdate = dates ? std::string(11, ' ') : "", ddate = bdate;
  std::string bplace = places ? std::string(22, ' ') : "", dplace = bplace, age;
  if (dates || places) VitalEventsText(bdate, bplace, ddate, dplace, age);
  // Stays empty without a first marriage or when its record cannot be read, so such persons agree
  // with each other in this field.
  std::string married;
  if (marriage && Person.firstMarriage != 0) {
    const PersonRecord person = Person;
    ReadMiscRecord(Person.firstMarriage);
    if (StatusFlag == kTrue) married = LTrim(NumericDateText(Marriage.marriageMonthDay, Marriage.marriageYear));
    Person = person;
  }
  auto date = [&](const std::string& text) { return text.substr(0, std::min<size_t>(text.size(), dateLength)); };
  for (int f = 1; f <= fields; ++f) {
    std::string key;
    switch (SortKind(f)) {
      case 1: key = NameMatchKey(FixedText(surname, 20)); break;
      case 2: key = NameMatchKey(FixedText(Person.givenNames, 30)); break;
      case 3: key = date(bdate); break;
      case 4: key = date(married); break;
      case 5: key = date(ddate); break;
      case 6: key = NameMatchKey(bplace); break;
      case 7: key = NameMatchKey(dplace); break;
      case 8: key = FixedText(Person.gender, 1); break;
      default: break;
    }
    current[static_cast<size_t>(f)] = RTrim(FixedText(key, 57));
  }
}

// True when all sort fields agree over their compare lengths. Empty values agree too: two persons
// without a birth date are not told apart by that field.
bool DuplicateRun::Matches() const {
  for (int f = 1; f <= fields; ++f) {
    const size_t n = static_cast<size_t>(CompareLength(f));
    if (FixedText(current[static_cast<size_t>(f)], n) != FixedText(previous[static_cast<size_t>(f)], n)) return false;
  }
  return true;
}

// Puts p into the open group. A person in both sets raises count1 and count2 but is one member, so
// the size is count1 + only2. Once the earlier members reach the minimum and both sets are
// present, the group is sure to be reported and p is marked directly. With minimum 2, A and B from
// set 1 go to list1; C from set 2 alone then finds size 2 and count1 2, and is marked 2 at once.
void DuplicateRun::Add(int16_t p) {
  const bool one = In(set1, p), two = In(set2, p);
  const int32_t size = count1 + only2;
  if (one) ++count1;
  if (two) ++count2;
  if (one) {
    if (size < minimum || count2 == 0) list1.push_back(p);
    else ValidationCounts[static_cast<size_t>(p)] = 1;
  } else if (two) {
    ++only2;
    if (size < minimum || count1 == 0) list2.push_back(p);
    else ValidationCounts[static_cast<size_t>(p)] = 2;
  }
}

// Opens a group with p as its first member. The caller has checked that p is in at least one set,
// so a person outside set 1 must be in set 2.
void DuplicateRun::Start(int16_t p) {
  const bool one = In(set1, p);
  count1 = one ? 1 : 0;
  count2 = In(set2, p) ? 1 : 0;
  list1.clear();
  list2.clear();
  if (one) {
    list1.push_back(p);
    only2 = 0;
  } else {
    list2.push_back(p);
    only2 = 1;
  }
}

// Ends the open group. One that is too small or lacks a set leaves no line, mark or total; this
// also covers the empty group before the first person, as the minimum is at least 1.
void DuplicateRun::Close() {
  if (count1 + only2 < minimum || count1 == 0 || count2 == 0) return;
  for (int16_t p : list1) ValidationCounts[static_cast<size_t>(p)] = 1;
  for (int16_t p : list2) ValidationCounts[static_cast<size_t>(p)] = 2;
  matches += count1;
  extra += only2;
  ++groups;
  ClearPrintLine();
  for (int pos = 1; pos <= PageState.ColumnCount; ++pos) {
    const int kind = ListColumnKinds[static_cast<size_t>(pos)];
    const int start = std::max<int>(ListColumnStarts[static_cast<size_t>(pos)], 1);
    const int width = ReportLabelCols[static_cast<size_t>(kind)];
    std::string cell;
    // For 3 members in set 1 and 2 in set 2 alone, the whole-file form shows 5 and the other form
    // 3,2.
    if (kind == 1) {
      cell = wholeFile ? PadNumber(static_cast<int16_t>(count1 + only2), width / 2 + 3)
                       : PadNumber(static_cast<int16_t>(count1), (width - 1) / 2) + "," + Digits(only2);
    } else {
      // The values come from `previous`, because `current` may already hold the person who ended
      // the group.
      for (int f = 1; f <= fields; ++f)
        if (1 + SortKind(f) == kind) cell = previous[static_cast<size_t>(f)];
    }
    SetPrintText(start, FixedText(cell, static_cast<size_t>(std::max(width, 0))));
  }
  ShowStats("DUPVLDT", kSlotMatches, wholeFile ? Digits(matches + extra) : Digits(matches) + "," + Digits(extra));
  ShowStats("DUPVLDT", kSlotGroups, Digits(groups));
  RefreshRunner();
  FlushReportLine();
}

void DuplicateRun::Walk() {
  matches = extra = groups = 0;
  count1 = count2 = only2 = 0;
  list1.clear();
  list2.clear();
  ValidationCounts.assign(static_cast<size_t>(P) + 1, 0);
  // Blank keys with zero counts act as an empty group: a first person whose keys are all blank is
  // added to it, another one closes it without a line.
  previous.assign(static_cast<size_t>(fields) + 1, std::string());
  current = previous;
  ShowStats("DUPVLDT", kSlotMatches, "0");
  ShowStats("DUPVLDT", kSlotGroups, "0");
  OutputDevice.headingVariant = '1';
  for (int32_t l = 1; l <= P; ++l) {
    const int key = User().KeyPressed();
    if (key == kKeyEsc) {
      stopped = true;
      return;
    }
    if (key != 0) {  // any other key: how far the walk has come
      SetMessageNumber(1, l);
      SetMessageNumber(2, P);
      ShowMessage("VLDTM025");
    }
    const int16_t p = static_cast<size_t>(l) < IndexOrder.size() ? IndexOrder[static_cast<size_t>(l)] : 0;
    // Persons in neither set are passed over before the comparison, so they do not split a group
    // whose members stand on both sides of them.
    if (p <= 0 || p > P || (!In(set1, p) && !In(set2, p))) continue;
    Keys(p);
    if (Matches()) {
      Add(p);
    } else {
      Close();
      // Esc may have been given while the line was written; that group is already in the totals.
      if (AnswerKey == kKeyEsc) return;
      Start(p);
      // Set only when a group starts, so later persons are compared with its first member.
      previous = current;
    }
  }
  Close();
}

void DuplicateRun::Ending() {
  ValidationCounts[0] = static_cast<int16_t>(matches);
  ShowMessage("VLDTM026");
  // The totals are in the message variables before the empty line: when that line starts a
  // page, the page's titles are the totals heading, and it is not written twice.
  const int32_t total = matches + extra;
  // With 3 and 2 the text is "5" for a whole file and "(3,2)=5" otherwise.
  SetMessageVariable(wholeFile ? Digits(total)
                               : "(" + Digits(matches) + "," + Digits(extra) + ")=" + Digits(total));
  SetMessageNumber(1, groups);
  OutputDevice.headingVariant = '2';
  const int16_t page = PageState.pageNumber;
  WriteReportLine();
  if (PageState.pageNumber == page) WriteSectionTitle();
}

void DuplicateRun::Run() {
  std::optional<IndexDateFormat> dateFormat;  // the index's date format until every end
  // Closes the family files on every way out, the early returns included. Being declared after
  // dateFormat, it is destroyed first, so the files are closed while the index's date format still
  // holds.
  struct Closer {
    ~Closer() { CloseFamilyFiles(); }
  } closer;
  P = PersonCount();
  if (FileToBeMade(IndexFilePath(), "XXXXM132")) return;
  OpenIndexFile("READ");
  if (StatusFlag != kTrue) return;
  TakeIndexOptions();
  dateFormat.emplace();
  fields = IndexFieldCount - 1;
  if (fields < 1) {
    ShowMessage("VLDTM024");
    return;
  }
  ShowStats("DUPVLDT", -1, "");
  for (int f = 1; f <= fields; ++f) {
    const int kind = SortKind(f);
    if (kind >= 1 && kind <= 8) ShowStats("DUPVLDT", kKindSlots[kind], "X");
  }
  int16_t kind1 = 1, kind2 = 1;
  ChooseRecordSet(1, set1, kind1);
  if (StatusFlag != kTrue) return;
  ShowStats("DUPVLDT", kSlotSet1, Digits(set1[0]));
  ChooseRecordSet(2, set2, kind2);
  if (StatusFlag != kTrue) return;
  ShowStats("DUPVLDT", kSlotSet2, Digits(set2[0]));
  RefreshRunner();
  // If either set is the whole file, the two together cover everybody, and the split of the counts
  // is not shown.
  wholeFile = kind1 == 1 || kind2 == 1;
  dateLength = kDateLengths[IndexDateOption & 7];

  MsgContext.subject = FixedText(FixedText(CurrentFamilySetup.key, 8), 52);
  BeginReport("MDAT");
  if (StatusFlag != kTrue) return;
  minimum = GetReportOption("MNMC");
  // A missing or negative minimum becomes 2; a minimum of 1 is kept and also reports a single
  // person who is in both sets.
  if (minimum <= 0) minimum = 2;
  list1.reserve(static_cast<size_t>(minimum));
  list2.reserve(static_cast<size_t>(minimum));
  ShowStats("DUPVLDT", kSlotMinimum, Digits(minimum));
  RefreshRunner();
  OpenFamilyFiles("READ");
  if (StatusFlag != kTrue) return;
  OpenReportOutput();
  if (StatusFlag != kTrue) return CloseReportOutput();
  if (!Layout()) {
    // Nothing is written; the run was not stopped with Esc and does not say so.
    return AbandonReportOutput();
  }
  AddHeadingLine();
  do {
    // An error ends the walk but not the report: it is shown, and Ending still writes the totals
    // reached so far.
    try {
      Walk();
    } catch (const RunError& e) {
      ShowErrorMessage("VLDTM027", e.number(), 0);
    }
    Ending();
    EndReport();
  } while (!stopped && AnswerKey != kKeyEsc && OutputDevice.anotherPass != 0);
  ShowStats("DUPVLDT", 99, matches > 0 ? "Matches" : "");
  ShowMessage("");
}

// The range prompt until its numbers make a range: a first number above a last one given is
// told, and the prompt comes back as typed. False when the prompt or the message is cancelled.
bool AskIDRange(int16_t& first, int16_t& last) {
  for (;;) {
    GetIDRange(first, last);
    if (AnswerKey == kKeyEsc) return false;
    // A last number of 0 or less leaves the range open, so it is not compared with the first.
    if (last <= 0 || first <= last) return true;
    SetMessageNumber(1, first);
    SetMessageNumber(2, last);
    ShowMessage("VLDTM031");
    if (AnswerKey == kKeyEsc) return false;
  }
}

}  // namespace

// Key of a name under the index's name option. Options 2 and 3 put a 4-character code before the
// text; with option 2 CompareLength stops after the code, so the text behind it serves the printed
// column only.
std::string NameMatchKey(const std::string& text) {
  if (IndexNameOption == 1) return Uctran(text);
  if (IndexNameOption == 2 || IndexNameOption == 3) {
    std::string code = "    ";
    Soundex(RTrim(text), code);
    return FixedText(code, 4) + text;
  }
  return text;
}

// Asks for a set until one is complete. Esc at this question gives StatusFlag false; a source that
// fails or a cancelled range asks again with cleared flags. On success `flags` has P + 1 elements,
// with the number of members in element 0.
void ChooseRecordSet(int16_t set, std::vector<int16_t>& flags, int16_t& kind) {
  const int32_t P = PersonCount();
  for (;;) {
    flags.assign(static_cast<size_t>(P) + 1, 0);
    SetMessageNumber(1, set);
    ShowMessage("VLDTM030");
    if (AnswerKey == kKeyEsc) {
      StatusFlag = kFalse;
      return;
    }
    kind = static_cast<int16_t>(std::atoi(AnswerText.c_str()));
    // Text that is no number gives 0 and so, like other values out of range, the whole file.
    if (kind < 1 || kind > 4) kind = 1;
    if (kind == 1) {
      std::fill(flags.begin() + 1, flags.end(), 1);
    } else if (kind == 2) {
      OpenRelationshipWorkFile("READ", 0);
      if (StatusFlag != kTrue) continue;
      ShowMessage("XXXXM064");
      int16_t result = 0;
      int32_t position = 0;
      ReadRelationshipWorkRecord("BASE", result, position);
      while (result >= 1 && result <= 8) {
        // A person may occur in several records; setting the flag instead of counting here keeps
        // the number of members right.
        if (WorkRec.person > 0 && WorkRec.person <= P) flags[static_cast<size_t>(WorkRec.person)] = 1;
        ReadRelationshipWorkRecord("WRKREC", result, position);
      }
      ShowMessage("");
      CloseChannel(5);
    } else if (kind == 3) {
      std::vector<int16_t> marks(static_cast<size_t>(P) + 1, 0);
      int16_t highest = 0;
      ReadSelectFlags(marks, highest, 0);
      if (StatusFlag != kTrue) continue;
      for (int32_t p = 1; p <= P && static_cast<size_t>(p) < marks.size(); ++p)
        flags[static_cast<size_t>(p)] = marks[static_cast<size_t>(p)] != 0 ? 1 : 0;
    } else {
      int16_t first = 0, last = 0;
      if (!AskIDRange(first, last)) continue;
      // Keeps the range inside `flags`. With 500 persons, first 120 and last 0 become 120 to 500;
      // a first number above the last becomes 1.
      if (last <= 0 || last > P) last = static_cast<int16_t>(P);
      if (first <= 0 || first > last) first = 1;
      for (int32_t p = first; p <= last; ++p) flags[static_cast<size_t>(p)] = 1;
    }
    int32_t members = 0;
    for (int32_t p = 1; p <= P; ++p) members += flags[static_cast<size_t>(p)];
    flags[0] = static_cast<int16_t>(members);
    StatusFlag = kTrue;
    return;
  }
}

// The run object is local, so nothing of an earlier search's sets or totals carries over.
void DuplicateDataSearch() {
  DuplicateRun run;
  run.Run();
}

}  // namespace zodada
