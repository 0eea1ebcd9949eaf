#include "utilities/gedcom_program.h"

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/user_seam.h"
#include "reporting/utility_runner.h"
#include "utilities/gedcom_state.h"

namespace zodada {

void ShowGedcomCounts() {
  ShowStats("GEDCOM", 11, NumberText(GedcomIndiCount));
  ShowStats("GEDCOM", 12, NumberText(GedcomFamCount));
  ShowStats("GEDCOM", 13, NumberText(GedcomLineCount));
  User().RefreshOpenForms();
}

void TallyGedcomLine() {
  if (AnswerText == std::string(1, static_cast<char>(kKeyEsc))) return;
  const int kind = TallyKind > 11 ? 11 : TallyKind;
  if (kind < 1) return;
  ++GedcomCounters[static_cast<size_t>(kind)];
  if (kind <= 10) ShowStats("GEDCOM", static_cast<int16_t>(kind), NumberText(GedcomCounters[static_cast<size_t>(kind)]));
}

}  // namespace zodada
