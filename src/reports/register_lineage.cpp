// The lineage line of a descendant entry, the chain of families from the entry person up to the
// ancestor at the head of its line ("(ii.4 John,i.1 Ann)[2]"), and the Roman numerals of child
// numbers.
#include <algorithm>
#include <cstdlib>

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "common/user_seam.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/relationship_names.h"
#include "core/shared_state.h"
#include "reporting/page_layer.h"
#include "core/report_definitions.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"
#include "reports/register_report.h"
#include "reports/sheet_helpers.h"
#include "core/relationship_work_file.h"
#include "core/selection.h"

namespace zodada {

namespace {

// The numeral of n >= 1 in the current case, right-aligned in 7 characters (wider when it needs
// more); 7 blanks for n <= 0.
std::string MakeRomanNumeral(int16_t n) {
  if (n <= 0) return std::string(7, ' ');
  static const struct {
    int value;
    const char* upper;
    const char* lower;
  } kSymbols[] = {{1000, "M", "m"}, {900, "CM", "cm"}, {500, "D", "d"}, {400, "CD", "cd"}, {100, "C", "c"},
                  {90, "XC", "xc"},  {50, "L", "l"},    {40, "XL", "xl"}, {10, "X", "x"},   {9, "IX", "ix"},
                  {5, "V", "v"},     {4, "IV", "iv"},  {1, "I", "i"}};
  // Built in a buffer as wide as the longest numeral, then right-aligned.
  char numeral[48];
  size_t length = 0;
  int rest = n;
  for (const auto& s : kSymbols)
    for (; rest >= s.value; rest -= s.value)
      for (const char* c = RegisterOptions.urmn ? s.upper : s.lower; *c != 0; ++c) numeral[length++] = *c;
  const size_t width = std::max<size_t>(length, 7);
  std::string text(width - length, ' ');
  text.append(numeral, length);
  return text;
}

const std::string& Label(int n) {
  static const std::string none;
  return n >= 0 && static_cast<size_t>(n) < ReportLabels.size() ? ReportLabels[static_cast<size_t>(n)] : none;
}

// The given names up to the first blank.
std::string_view FirstGivenName() {
  const std::string_view given = Person.givenNames;
  if (given.empty() || given[0] == ' ') return std::string_view();
  return given.substr(0, given.find(' '));
}

int16_t MarkOf(int16_t p) {
  p = static_cast<int16_t>(std::abs(p));
  return p > 0 && static_cast<size_t>(p) < SelectionMarks.size() ? SelectionMarks[static_cast<size_t>(p)] : 0;
}

void BuildLineage() {
  LineagePartCount = 0;
  const int16_t p = Person.ownNumber;
  const int16_t packed = p > 0 && static_cast<size_t>(p) < PackedGenerations.size() ? PackedGenerations[static_cast<size_t>(p)] : 0;
  if (packed == 0) return;
  const PackedPlace place = DecodePacked(packed);
  const int16_t D = place.down;
  // The parts keep their storage from entry to entry.
  LineageParts.resize(static_cast<size_t>(D) + 2);
  for (std::string& part : LineageParts) part.clear();
  if (WorkHighestGeneration > 0) {
    const int16_t flags = WorkAncestorRec.flags;
    const std::string mark = LinkCodeMark(flags, RegisterOptions.exad);
    std::string& part = LineageParts[static_cast<size_t>(D) + 1];
    part.assign("[");
    part.append(LTrim(DoubleText(WorkAncestorRec.ahnentafel)));
    part.append(mark);
    part.append("]");
    LineagePartCount = 1;
  }
  if (D <= 0) return;
  const RegisterOptionSet& o = RegisterOptions;
  const char* afterNumeral = o.ngsc && (o.ngsr || o.ngsn) ? "." : "";
  const char* beforeName = o.ngsr && o.ngsn ? " " : "";
  DescendantRecord current = WorkRec;
  bool readAnother = false;
  for (int16_t i = 1; i <= D; ++i) {
    const std::string numeral = o.ngsc ? LTrim(RomanNumeral(current.sequence)) : std::string();
    const int16_t link = current.linkCode;
    int16_t result = 0;
    int32_t position = current.parent;
    if (position != 0) {
      ReadRelationshipWorkRecord("PTRREC", result, position);
      current = WorkRec;
    }
    const int16_t parent = static_cast<int16_t>(std::abs(current.person));
    const std::string number = o.ngsr ? IntText(static_cast<int16_t>(std::abs(MarkOf(parent)))) : std::string();
    std::string_view name;
    if (o.ngsn) {
      // Each name is read once in a run: the lines of brothers and sisters and of their
      // children name the same persons again.
      const bool known = parent > 0 && static_cast<size_t>(parent) < LineageNameRead.size() &&
                         LineageNameRead[static_cast<size_t>(parent)] != 0;
      if (known) {
        name = LineageNames[static_cast<size_t>(parent)];
      } else {
        ReadPerson(parent);
        readAnother = true;
        if (StatusFlag == kTrue) {
          name = FirstGivenName();
          if (parent > 0 && static_cast<size_t>(parent) < LineageNameRead.size()) {
            LineageNames[static_cast<size_t>(parent)].assign(name);
            LineageNameRead[static_cast<size_t>(parent)] = 1;
          }
        }
      }
    }
    std::string& part = LineageParts[static_cast<size_t>(i)];
    part.assign(i == 1 ? "(" : ",");
    part.append(LinkCodeMark(link, true));
    part.append(numeral);
    part.append(afterNumeral);
    part.append(number);
    part.append(beforeName);
    part.append(name);
    if (i == D) part.append(")");
  }
  LineagePartCount = static_cast<int16_t>(LineagePartCount + D);
  if (readAnother) ReadPerson(p);
}

void PrintLineage() {
  if (LineagePartCount <= 0) return;
  const int16_t p = Person.ownNumber;
  const PackedPlace place = DecodePacked(p > 0 && static_cast<size_t>(p) < PackedGenerations.size() ? PackedGenerations[static_cast<size_t>(p)] : 0);
  if (RegisterOptions.rela) {
    PageState.currentColumn = PageState.indentColumn;
    std::string relation = RTrim(RelationshipName("M", Person.gender, place.up, static_cast<int16_t>(place.up + place.down), ReportRelations));
    if (relation.size() > 12) relation = RTrim(relation.substr(0, 12));
    WrapLine = Label(64) + " " + (place.adoptive ? "*" : "") + relation + "  " + Label(65) + " ";
  } else {
    WrapReportText();
    WrapLine = " ";
  }
  const int16_t parts = static_cast<int16_t>(LineageParts.size() - 1);
  for (int16_t i = 1; i <= parts; ++i) {
    if (LineageParts[static_cast<size_t>(i)].empty()) continue;
    WrapLine += LineageParts[static_cast<size_t>(i)];
    WrapReportText();
    if (AnswerKey == kKeyEsc) break;
  }
  if (RegisterOptions.rela) FlushReportLine();
}

}  // namespace

void LineageText(const std::string& word) {
  try {
    if (word == "BUILD") BuildLineage();
    else if (word == "PRINT") PrintLineage();
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM098", e.number(), 0);
  }
}

std::string RomanNumeral(int16_t n) {
  // Child numbers are small and asked for again and again: the first ones are kept once made.
  constexpr int16_t kKept = 64;
  static std::string kept[2][kKept];
  if (n > 0 && n < kKept) {
    std::string& numeral = kept[RegisterOptions.urmn ? 1 : 0][n];
    if (numeral.empty()) numeral = MakeRomanNumeral(n);
    return numeral;
  }
  return MakeRomanNumeral(n);
}

}  // namespace zodada
