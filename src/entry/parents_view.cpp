/*
 * Reads two parents from the family files and turns them into display texts and button states.
 * Both go through the shared buffer Person one after the other, so afterwards it may hold a parent
 * and no longer the person the form shows; PersonEditing::CmdSetup rereads its person for that
 * reason.
 */
#include "entry/parents_view.h"

#include "core/chain_links.h"
#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"

namespace zodada {

bool ParentsView::ViewPARENTS(int16_t xFID, int16_t xMID, int16_t xAGL) {
  father = xFID;
  mother = xMID;
  // Parents stand one generation up: a person at level 0 has parents at level -1.
  level = static_cast<int16_t>(xAGL - 1);
  if (!RunState.familyFilesOpen) OpenFamilyFiles("WRITE");
  if (!RunState.familyFilesOpen) return false;
  FIData.fill(std::string());
  MIData.fill(std::string());
  buttons = {};
  const bool fatherHasChildren = FillParent(father, FIData, buttons[1]);
  const bool motherHasChildren = FillParent(mother, MIData, buttons[2]);
  // FillParent returns true for parent number 0, so with one parent recorded that parent alone
  // decides.
  buttons[3].bold = fatherHasChildren && motherHasChildren;
  StatusFlag = kTrue;
  return true;
}

bool ParentsView::FillParent(int16_t number, std::array<std::string, 8>& fields, ParentsButton& select) {
  if (number == 0) {
    select.enabled = false;
    return true;
  }
  select.bold = true;
  ReadPerson(number);
  if (StatusFlag != kTrue) return false;
  const PersonRecord p = Person;
  // Uses the place link of the record in Person, so it must follow the read.
  GetPLACES();
  fields[0] = " " + IntText(number);
  fields[1] = RTrim(p.givenNames);
  fields[2] = RTrim(p.surname);
  fields[3] = AgeText(p.birthMonthDay, p.birthYear, p.deathMonthDay, p.deathYear);
  fields[4] = NumericDateText(p.birthMonthDay, p.birthYear);
  fields[5] = birthPlace;
  fields[6] = NumericDateText(p.deathMonthDay, p.deathYear);
  fields[7] = deathPlace;
  return p.firstChild != 0;
}

void ParentsView::GetPLACES() { ReadPlaceNames(Person.firstPlaceNames, 1, birthPlace, deathPlace); }

}  // namespace zodada
