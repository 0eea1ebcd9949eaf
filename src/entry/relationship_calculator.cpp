/*
 * Finds how two persons are related by marking person 1's ancestors and then climbing from person
 * 2 until a marked person turns up. Choosing a person or a line type puts the marks or the results
 * out of date, and CalcREL rebuilds what is missing before it moves to a result. The search keeps
 * its position between calls, so a step to the next result continues where the last one stopped.
 * Record reads go through the shared Person and StatusFlag, so their values are used before the
 * next ReadPerson.
 */
#include "entry/relationship_calculator.h"

#include <cmath>
#include <cstdio>

#include "core/family_file.h"
#include "core/family_records.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/relationship_names.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "entry/name_list.h"

namespace zodada {

namespace {

constexpr size_t kListStep = 100;    // the ancestor list and the queue
constexpr size_t kResultRoom = 50;
constexpr size_t kResultStep = 20;
constexpr int kMothersOnly = 1, kFathersOnly = 2;

// Appends to a list that grows by `step` entries at a time, keeping its contents.
template <typename T>
void Append(std::vector<T>& list, const T& item, size_t step) {
  // The item must not be an element of the same list, since reserve may move the elements before
  // push_back reads it.
  if (list.size() == list.capacity()) list.reserve(list.capacity() + step);
  list.push_back(item);
}

// A generation level or lineage number as decimal text, a blank before one that is not
// negative; past 15 digits in the exponent form of a 64-bit floating value.
std::string LevelText(double value) {
  // Generation g holds lineage numbers from 2^g to 2^(g+1) - 1, so from generation 50 on they all
  // take the exponent form: 2^50 becomes 1.12589990684262E+15 after the blank.
  if (std::fabs(value) < 1e15) return NumberText(static_cast<int64_t>(value));
  char text[40];
  std::snprintf(text, sizeof text, "%s%.15G", value < 0 ? "" : " ", value);
  return text;
}

}  // namespace

bool RelationshipCalculator::OpenForReading() {
  if (!RunState.familyFilesOpen) OpenFamilyFiles("READ");
  return RunState.familyFilesOpen != 0;
}

void RelationshipCalculator::RelCALC(int16_t X) {
  person1 = X > 0 ? X : 0;
  // Person 2 and the shown result are cleared before the rule and type are chosen, so that
  // ChooseRule finds nothing to reword and the CalcREL inside ChooseType returns at once.
  person2 = 0;
  gender2.clear();
  setStale_ = true;
  results_.clear();
  shown_ = 0;
  exhausted_ = false;
  rid[1].clear();
  values.fill(std::string());
  if (X <= 0) rid[0].clear();
  const int word = RunState.relationshipRule;
  // Bits 0 and 1 of the word hold the rule, bits 2 and 3 the type, and a value of 3 in either
  // falls back to 0. A word of 6 gives rule 2 and type 1.
  ChooseRule((word & 3) <= 2 ? word & 3 : 0);
  ChooseType(((word >> 2) & 3) <= 2 ? (word >> 2) & 3 : 0);
  OpenForReading();
  if (X > 0) {
    rid[0] = IntText(X);
    ChoosePerson(0, rid[0]);
  }
}

void RelationshipCalculator::ChoosePerson(int i, const std::string& text) {
  if (i < 0 || i > 1) return;
  OpenForReading();
  const double value = LeadingNumber(text);
  if (value <= 0 || value > PersonCount()) {
    values[static_cast<size_t>(i)].clear();
    return;
  }
  const int16_t n = static_cast<int16_t>(value);
  rid[static_cast<size_t>(i)] = IntText(n);
  ReadPerson(n);
  values[static_cast<size_t>(i)] = StatusFlag == kTrue ? RTrim(PersonNameText(1)) : std::string();
  if (i == 0) {
    person1 = n;
    // A new person 1 needs a new ancestor set. A new person 2 needs just a new search, so the
    // other branch drops the results and keeps the set.
    setStale_ = true;
  } else {
    person2 = n;
    gender2 = StatusFlag == kTrue ? Person.gender : std::string();
    results_.clear();
    shown_ = 0;
    exhausted_ = false;
  }
  EmptyResultBoxes();
}

void RelationshipCalculator::PickPerson(int i) {
  if (i < 0 || i > 1) return;
  const double typed = LeadingNumber(rid[static_cast<size_t>(i)]);
  // The range is checked before the cast because converting a double that does not fit int16_t is
  // undefined; a number out of range starts the picker with 0.
  int16_t id = typed > 0 && typed <= kMaxPersons ? static_cast<int16_t>(typed) : int16_t{0};
  SelectName(id);
  const bool cancelled = AnswerKey == kKeyEsc;
  RunState.relationshipRule = static_cast<int16_t>((RunState.relationshipRule & ~3) | (rule & 3));
  if (cancelled) return;
  rid[static_cast<size_t>(i)] = IntText(id);
  ChoosePerson(i, rid[static_cast<size_t>(i)]);
}

void RelationshipCalculator::ChooseRule(int index) {
  rule = index;
  RunState.relationshipRule = static_cast<int16_t>((RunState.relationshipRule & ~3) | (index & 3));
  // The rule changes the wording but not the search, so the shown result is reworded in place.
  if (shown_ > 0) values[3] = Wording(results_[static_cast<size_t>(shown_ - 1)]);
}

const RelationshipCalculator::Ancestor& RelationshipCalculator::InPersonOnesSet(int16_t person) const {
  // The person must have a positive mark, as those in results_ do; 0 or -1 would index outside the
  // list.
  return ancestors_[static_cast<size_t>(marks_[static_cast<size_t>(person)] - 1)];
}

std::string RelationshipCalculator::Wording(const Result& r) const {
  const int gen1 = InPersonOnesSet(r.person).generation;
  // First cousins who share a grandparent have generations 2 and 2, which passes -2 and 0. With
  // person 1's uncle as person 2 they are 2 and 1, which passes -2 and -1.
  return RelationshipName("L", gender2, static_cast<int16_t>(-gen1), static_cast<int16_t>(r.generation - gen1), RelCodeTexts);
}

void RelationshipCalculator::ChooseType(int index) {
  type = index;
  RunState.relationshipRule = static_cast<int16_t>((RunState.relationshipRule & ~12) | ((index & 3) << 2));
  // The type decides which parents are followed, so person 1's set is rebuilt as well as the
  // results.
  setStale_ = true;
  CalcREL("FIRST");
}

void RelationshipCalculator::CalcREL(const std::string& opt) {
  if (person1 == 0 || person2 == 0 || !OpenForReading()) return;
  if (setStale_) BuildAncestorSet();
  // An empty list with exhausted_ set means the search has run and found nothing, so it is not
  // repeated.
  if (results_.empty() && !exhausted_) StartSearch();
  const int found = static_cast<int>(results_.size());
  if (opt == "FIRST") {
    ShowResult(found > 0 ? 1 : 0);
  } else if (opt == "PREV") {
    if (shown_ > 1) ShowResult(shown_ - 1);
  } else if (opt == "NEXT") {
    // Results already found are stepped through first. Past the last one the search runs on for
    // one more, and if there is none the shown result stays.
    if (shown_ < found) ShowResult(shown_ + 1);
    else if (SearchOn()) ShowResult(static_cast<int>(results_.size()));
  } else if (opt == "LAST") {
    while (SearchOn()) {
    }
    ShowResult(static_cast<int>(results_.size()));
  }
}

bool RelationshipCalculator::Followable(int16_t link) const {
  // marks_ can be shorter than the file when persons were added after the set was built, so both
  // limits are checked before the link serves as an index.
  return link >= 1 && static_cast<size_t>(link) < marks_.size() && link <= PersonCount();
}

void RelationshipCalculator::BuildAncestorSet() {
  marks_.assign(static_cast<size_t>(PersonCount()) + 1, 0);
  ancestors_.clear();
  ancestors_.shrink_to_fit();
  ancestors_.reserve(kListStep);
  results_.clear();
  shown_ = 0;
  exhausted_ = false;
  setStale_ = false;
  if (!Followable(person1)) return;
  Append(ancestors_, Ancestor{person1, 0, 1}, kListStep);
  marks_[static_cast<size_t>(person1)] = 1;
  auto add = [this](int16_t parent, double lineage, int16_t generation) {
    // A person reached again by another line keeps the first entry, which is the nearest
    // generation. This test also ends the walk if parent links form a loop.
    if (!Followable(parent) || marks_[static_cast<size_t>(parent)] != 0) return;
    Append(ancestors_, Ancestor{parent, generation, lineage}, kListStep);
    marks_[static_cast<size_t>(parent)] = static_cast<int32_t>(ancestors_.size());
  };
  size_t start = 0;
  for (int g = 1;; ++g) {
    // Entries from start up to end are one generation, and their parents are appended behind them.
    // A pass that adds nobody ends the walk.
    const size_t end = ancestors_.size();
    for (size_t i = start; i < end; ++i) {
      // A copy, because add may move the list's storage while the child is still in use.
      const Ancestor child = ancestors_[i];
      ReadPerson(child.person);
      if (StatusFlag != kTrue) continue;
      const int16_t father = Person.father, mother = Person.mother;
      if (type != kMothersOnly) add(father, 2 * child.lineage, static_cast<int16_t>(g));
      if (type != kFathersOnly) add(mother, 2 * child.lineage + 1, static_cast<int16_t>(g));
    }
    if (ancestors_.size() == end) break;
    start = end;
  }
}

void RelationshipCalculator::StartSearch() {
  // Persons added to the file since person 1's set was built have no mark yet.
  if (marks_.size() < static_cast<size_t>(PersonCount()) + 1) marks_.resize(static_cast<size_t>(PersonCount()) + 1, 0);
  results_.clear();
  results_.shrink_to_fit();
  results_.reserve(kResultRoom);
  // Visits of an earlier search are forgotten, while the positive marks that index person 1's set
  // stay.
  for (int32_t& mark : marks_)
    if (mark < 0) mark = 0;
  queue_.clear();
  queue_.shrink_to_fit();
  queue_.reserve(ancestors_.capacity());
  head_ = 0;
  fatherDone_ = false;
  exhausted_ = person1 == person2;
  if (!Followable(person2)) {
    exhausted_ = true;
    return;
  }
  if (marks_[static_cast<size_t>(person2)] > 0) {
    // Person 2 is person 1 or one of person 1's ancestors: the only result.
    Append(results_, Result{person2, 1, 0}, kResultStep);
    exhausted_ = true;
    return;
  }
  Append(queue_, Queued{person2, 1}, kListStep);
  marks_[static_cast<size_t>(person2)] = -1;
  // The generation counted is that of the parents being looked at, so it is 1 while person 2 heads
  // the queue.
  generation_ = 1;
  generationEnd_ = 1;
  SearchOn();
}

bool RelationshipCalculator::LookAt(int16_t parent, double lineage) {
  if (!Followable(parent)) return false;
  int32_t& mark = marks_[static_cast<size_t>(parent)];
  if (mark > 0) {
    // A common ancestor: recorded, not queued, so its own ancestors come only by other lines.
    Append(results_, Result{parent, lineage, generation_}, kResultStep);
    return true;
  }
  if (mark < 0) return false;
  mark = -1;
  Append(queue_, Queued{parent, lineage}, kListStep);
  return false;
}

// For full siblings the first call records the father with lineage 2 and returns with the head
// still in place. The next call skips the father, records the mother with lineage 3 and, with
// nothing more queued, ends the search.
bool RelationshipCalculator::SearchOn() {
  while (!exhausted_) {
    if (head_ >= queue_.size()) {
      exhausted_ = true;
      break;
    }
    // LookAt may append to the queue and move its storage, so the head is copied.
    const Queued head = queue_[head_];
    ReadPerson(head.person);
    const bool read = StatusFlag == kTrue;
    const int16_t father = read ? Person.father : int16_t{0};
    const int16_t mother = read ? Person.mother : int16_t{0};
    if (!fatherDone_) {
      fatherDone_ = true;
      if (type != kMothersOnly && LookAt(father, 2 * head.lineage)) return true;
    }
    const bool found = type != kFathersOnly && LookAt(mother, 2 * head.lineage + 1);
    fatherDone_ = false;
    ++head_;
    // If both parents of person 2 were queued, generationEnd_ goes from 1 to 3 here and
    // generation_ to 2. The head has moved on before a mother's result is returned, so the next
    // call starts with a new person.
    if (head_ >= generationEnd_) {
      if (queue_.size() > generationEnd_) {
        ++generation_;
        generationEnd_ = queue_.size();
      } else {
        exhausted_ = true;
      }
    }
    if (found) return true;
  }
  return false;
}

void RelationshipCalculator::EmptyResultBoxes() {
  // Boxes 0 and 1 hold the two names and stay.
  for (size_t i = 2; i < values.size(); ++i) values[i].clear();
}

void RelationshipCalculator::ShowResult(int k) {
  shown_ = k;
  EmptyResultBoxes();
  if (k <= 0 || k > static_cast<int>(results_.size())) {
    shown_ = 0;
    values[3] = RelationshipName("L", "", 0, -1, RelCodeTexts);
    return;
  }
  const Result& r = results_[static_cast<size_t>(k - 1)];
  const Ancestor& a = InPersonOnesSet(r.person);
  const int gen1 = a.generation, gen2 = r.generation;
  ReadPerson(r.person);
  values[2] = LongText(k);
  values[3] = Wording(r);
  values[4] = NumberText(gen2 - gen1);
  values[5] = IntText(r.person);
  if (StatusFlag == kTrue) {
    values[6] = RTrim(PersonNameText(1));
    values[7] = DayMonthYearText(Person.birthMonthDay, Person.birthYear, 0) + CertaintyMark("BD");
    values[8] = DayMonthYearText(Person.deathMonthDay, Person.deathYear, 0) + CertaintyMark("DD");
  }
  // Levels are negated distances to the common ancestor: a grandparent of person 1 shows -2 here.
  // If that ancestor is person 2's parent, box 11 shows -1 and box 4 shows 1 - 2 = -1.
  values[9] = NumberText(-gen1);
  values[10] = LevelText(a.lineage);
  values[11] = NumberText(-gen2);
  values[12] = LevelText(r.lineage);
}

}  // namespace zodada
