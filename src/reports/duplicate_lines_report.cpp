// The duplicate-lines lists ADUP and DDUP: every person who occurs more than once in an
// ancestors or descendants work file, in person-number order, with one line per occurrence
// giving its relationship and its lineage number or descent path.
#include <algorithm>
#include <cstdlib>

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/user_seam.h"
#include "core/family_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/relationship_names.h"
#include "core/shared_state.h"
#include "reporting/page_layer.h"
#include "reporting/reference_file.h"
#include "core/report_definitions.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"
#include "reports/relationship_report.h"
#include "core/relationship_work_file.h"

namespace zodada {

// Fills labels 1 to 4 and leaves element 0 unused. Label 3 alone gets a width, which the report
// uses for the relationship column.
void LoadDuplicateLabels() {
  ReportLabels.assign(5, std::string());
  ReportLabelCols.assign(5, 0);
  const char* codes[] = {"01010", "01020", "07004", "07010"};
  for (int i = 0; i < 4; ++i) ReportLabels[static_cast<size_t>(i + 1)] = RTrim(FieldWord(codes[i], 2));
  ReportLabelCols[3] = FieldWidth("07004");
}

// Builds the descent path of the current record by climbing its parent links, filling the slots
// from the deepest generation upwards and printing them from the top down. At depth 3, with
// sequence 2, its parent's 1 and the grandparent's 4, the text is "(4,1,2)". A depth of 0 gives an
// empty text, and a climb cut short leaves 0 in the slots not reached.
std::string LineagePathText() {
  const int16_t d = WorkHeader.greatestDepth > 0 ? WorkPtrRec.depth : 0;
  if (d <= 0) return std::string();
  GenChildNumbers.assign(static_cast<size_t>(d) + 1, 0);
  LineagePositions.assign(static_cast<size_t>(d) + 1, 0);
  // Works on a copy, because each read below replaces WorkRec. After the climb WorkRec holds the
  // last ancestor read, so callers must take what they need from it beforehand.
  DescendantRecord record = WorkRec;
  for (int j = d; j >= 1; --j) {
    GenChildNumbers[static_cast<size_t>(j)] = record.sequence;
    LineagePositions[static_cast<size_t>(j)] = record.parent;
    if (record.parent == 0 || j == 1) break;
    int16_t result = 0;
    int32_t position = record.parent;
    ReadRelationshipWorkRecord("PTRREC", result, position);
    if (StatusFlag != kTrue) break;
    record = WorkRec;
  }
  std::string text = "(";
  for (int j = 1; j <= d; ++j) text += LTrim(NumberText(GenChildNumbers[static_cast<size_t>(j)])).substr(0, 3) + ",";
  // The depth is at least 1 here, so the last character is a comma to turn into the bracket.
  text.back() = ')';
  return RTrim(text);
}

// Works in two phases: a scan of the whole work file notes where each repeated person first
// occurs, then the printing goes through the person numbers and follows each one's chain of
// occurrences. With nothing repeated it ends with a message before the output is opened.
void DuplicateLinesReport(int16_t kind) {
  const std::string code = kind == 1 ? "ADUP" : "DDUP";
  ThirdReportCode = code;
  if (!BeginRelationshipRun(code, kind, false)) return;
  ShowMessage("RELRM016");
  int16_t result = 0;
  int32_t position = 0;
  ReadRelationshipWorkRecord("BASE", result, position);
  if (result != 1) return CloseRelationshipRun();
  const std::string baseName = FixedText(PersonNameText(1), 52);

  // The search: the first occurrence of every person who occurs again, and the lines.
  const int32_t persons = PersonCount();
  // Maps a person number to an index in occurrences, with 0 for a person not repeated; element 0
  // of occurrences is a filler for that reason. If person 12 is met first at position 5 and person
  // 7 at position 9, firstIndex[12] is 1, firstIndex[7] is 2 and occurrences is {0, 5, 9};
  // printing by number still puts 7 first.
  std::vector<int32_t> firstIndex(static_cast<size_t>(persons) + 1, 0);
  std::vector<int32_t> occurrences(1, 0);
  occurrences.reserve(100);
  int32_t duplicated = 0, lines = 0;
  while (WalkGoesOn(result)) {
    const int16_t number = WorkRec.person;
    // A first occurrence has a positive number, and its link shows that the person comes again;
    // later occurrences carry a negative number. Someone met three times thus adds one to
    // duplicated and three to lines.
    const bool first = number > 0 && WorkRec.nextSamePerson != 0;
    if (first && number <= persons) {
      ++duplicated;
      firstIndex[static_cast<size_t>(number)] = duplicated;
      occurrences.push_back(position);
    }
    if (number < 0 || first) ++lines;
    ReadRelationshipWorkRecord("WRKREC", result, position);
  }
  if (AnswerKey == kKeyEsc) {
    EndReport();  // the cancel message
    return CloseRelationshipRun();
  }
  SetMessageNumber(1, duplicated);
  SetMessageNumber(2, lines);
  if (duplicated == 0) {
    ShowMessage("RELRM017");
    return CloseRelationshipRun();
  }

  OpenReportOutput();
  if (StatusFlag != kTrue) {
    CloseReportOutput();
    return CloseRelationshipRun();
  }
  const int32_t recordLimit = std::max<int32_t>(WorkHeader.records, 1);
  do {
    LoadDuplicateLabels();
    MsgContext.subject = baseName;
    ShowMessage("XXXXM015");
    const int l1 = static_cast<int>(ReportLabels[1].size()), l2 = static_cast<int>(ReportLabels[2].size());
    const int l3 = static_cast<int>(ReportLabels[3].size()), l4 = static_cast<int>(ReportLabels[4].size());
    const int w = ReportLabelCols[3];
    // Label 4 starts at l1 + l3 + w + 12, and the text follows it after one blank. With lengths 5,
    // 4 and 7 and a width of 20, the label starts at 41 and the text at 49, where wrapped lines
    // also resume.
    const int continuation = l1 + l3 + l4 + w + 13;
    PageState.indentColumn = static_cast<int16_t>(continuation);
    ReadRelationshipWorkRecord("BASE", result, position);
    if (result != 1) break;
    SetMessageNumber(1, duplicated);
    for (int32_t i = 1; i <= persons && AnswerKey != kKeyEsc; ++i) {
      if (firstIndex[static_cast<size_t>(i)] <= 0) continue;
      int32_t pos = occurrences[static_cast<size_t>(firstIndex[static_cast<size_t>(i)])];
      ReadPerson(static_cast<int16_t>(i));
      const std::string sex = Person.gender;
      PageState.linePage = 0;
      PageState.linePosition = 0;
      PageState.pendingPerson = static_cast<int16_t>(i);
      PageState.pendingKind = 1;
      AddCrossReference();
      SetPrintText(1, ReportLabels[1]);
      SetPrintText(l1 + 1, FixedText(NumberText(i), 6));
      SetPrintText(l1 + 8, ReportLabels[2]);
      SetPrintText(l1 + l2 + 9, FixedText(PersonNameText(0), 52));
      // Each occurrence along the person's chain; a chain longer than the file's records loops.
      for (int32_t step = 0;; ++step) {
        // Flushing at the top of the loop prints the name line on the first step and the previous
        // occurrence on later ones. The end of the chain is tested after it, so the last
        // occurrence is printed too.
        FlushReportLine();
        if (AnswerKey != kKeyEsc && User().EscPressed()) AnswerKey = kKeyEsc;
        if (AnswerKey == kKeyEsc || pos == 0) break;
        if (step > recordLimit) break;
        int16_t ignored = 0;
        ReadRelationshipWorkRecord("RELREC", ignored, pos);
        if (StatusFlag != kTrue) break;
        // The link must be taken now, since LineagePathText replaces WorkRec further down.
        pos = WorkRec.nextSamePerson;
        const WorkGenerations g = CurrentGenerations();
        SetPrintText(l1 + 10, ReportLabels[3]);
        // A negative width would become a huge size_t, hence the floor of 0.
        SetPrintText(l1 + l3 + 11, FixedText(RelationshipName("M", sex, static_cast<int16_t>(-g.up), g.relative, ReportRelations),
                                              static_cast<size_t>(std::max(w, 0))));
        SetPrintText(l1 + l3 + w + 12, ReportLabels[4]);
        PageState.currentColumn = static_cast<int16_t>(continuation);
        if (g.up != 0) SetPrintText(continuation, LTrim(DoubleText(WorkAncestorRec.ahnentafel)));
        if (g.down != 0) {
          WrapLine = LineagePathText();
          WrapReportText();
        }
      }
    }
    EndReport();
  } while (OutputDevice.anotherPass != 0 && AnswerKey != kKeyEsc);
  CloseRelationshipRun();
}

}  // namespace zodada
