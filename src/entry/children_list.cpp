/*
 * Lists the children of one parent or a couple by walking the child chain in the person records,
 * and can move a child within it. The lines sit in 1-based slots joined by `links`, where 0 means
 * no neighbour; `entries` and `itemData` are the visible order derived from them. Move mode
 * relinks slots in memory, and `MoveCHILD` alone writes the new order to the records. Reads and
 * writes go through the shared `Person`, which each `ReadPerson` replaces, with the outcome in
 * `StatusFlag`, so a value must be taken out before the next read.
 */
#include "entry/children_list.h"

#include <optional>

#include "core/chain_links.h"
#include "core/chain_walk.h"
#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"

namespace zodada {

namespace {

constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;

// Writes `text` over the line from 1-based `pos`, at most `width` characters of it.
void Put(std::string& line, size_t pos, size_t width, const std::string& text) {
  // Replaces as many characters as it writes, so the line keeps its length and later columns stay
  // put. Position 4 with width 5 covers columns 4 to 8; a shorter text leaves the rest as it was.
  line.replace(pos - 1, std::min(width, text.size()), text.substr(0, width));
}

// The link that continues parent g's chain in child c's record.
int16_t& NextFor(PersonRecord& c, int16_t g) { return c.father == g ? c.nextChildOfFather : c.nextChildOfMother; }

}  // namespace

// Describes whatever record is in `Person`, so the child must have been read just before.
std::string ChildLine(int16_t running) {
  const PersonRecord& p = Person;
  std::string line(kChildLineLength, ' ');
  Put(line, 1, 2, PadNumber(running, 2));
  // Columns 4 to 8 are read back with `FieldNumber(line, 4, 5)` to identify the child when picking
  // and moving; moving this column means changing those calls too.
  Put(line, 4, 5, PadNumber(p.ownNumber, 5));
  Put(line, 10, 5, PadNumber(p.father, 5));
  Put(line, 15, 1, CertaintyMark("FID"));
  Put(line, 16, 5, PadNumber(p.mother, 5));
  Put(line, 21, 1, CertaintyMark("MID"));
  Put(line, 24, 1, p.gender);
  Put(line, 27, 10, NumericDateText(p.birthMonthDay, p.birthYear));
  Put(line, 37, 1, CertaintyMark("BD"));
  Put(line, 39, 10, NumericDateText(p.deathMonthDay, p.deathYear));
  Put(line, 49, 1, CertaintyMark("DD"));
  std::string age = "  ??";
  if (p.deathYear != 9999 && p.birthYear != 0) {
    // A text that is no number (the one of a negative age) counts as 0.
    const double years = LeadingNumber(AgeText(p.birthMonthDay, p.birthYear, p.deathMonthDay, p.deathYear));
    // The cast drops a fraction, so 71.9 would show as 71.
    age = PadNumber(static_cast<int16_t>(years), 4);
  }
  Put(line, 50, 4, age);
  Put(line, 56, 29, FixedText(p.givenNames, 30).substr(0, 29));
  return line;
}

void ChildrenList::ShowCHILDREN(int16_t PID1, int16_t PID2, int16_t xGL) {
  AnswerKey = kKeyEsc;
  level = static_cast<int16_t>(xGL + 1);
  // The list is built once per object; a later call changes just `level` and `AnswerKey`.
  if (!entries.empty()) return;
  BuildChildLIST(PID1, PID2);
  AnswerKey = kKeyEsc;
}

void ChildrenList::BuildChildLIST(int16_t PID1, int16_t PID2) {
  if (!RunState.familyFilesOpen) OpenFamilyFiles("WRITE");
  pid1 = PID1;
  pid2 = PID2;
  // One more than the table size, because slot 0 stays unused and stands for none.
  lines.assign(tableSize + 1, std::string());
  links.assign(tableSize + 1, SlotLink{});
  LinkFreeSlots(links, 1, static_cast<int16_t>(tableSize));
  int16_t nextFree = 1;
  firstSlot = lastSlot = movingSlot = lineCount = 0;
  // The chain of `firstParent` is the one walked. With PID1 = 0 and PID2 = 57 the two are swapped,
  // giving 57 and 0, and a `secondParent` of 0 lists each child in the chain of 57.
  firstParent = PID1 < 1 ? PID2 : PID1;
  secondParent = PID1 < 1 ? PID1 : PID2;
  entries.clear();
  itemData.clear();
  selected = -1;
  int16_t running = 0;
  int16_t first = 0;
  if (RunState.familyFilesOpen && firstParent > 0) {
    ReadPerson(firstParent);
    // If the parent cannot be read, `first` stays 0 and the list ends up empty.
    if (StatusFlag == kTrue) first = Person.firstChild;
  }
  WalkChain(first, PersonCount(), [&](int32_t link) -> std::optional<int32_t> {
    ReadPerson(static_cast<int16_t>(link));
    if (StatusFlag != kTrue) return std::nullopt;
    const PersonRecord& c = Person;
    // For a couple both parents must match, in either role; children with another partner are
    // passed over but the walk continues through them.
    const bool listed = secondParent == 0 || (c.father == PID1 && c.mother == PID2) ||
                        (c.mother == PID1 && c.father == PID2);
    if (listed) {
      ++running;
      if (nextFree > tableSize) {
        // No free slot left: both tables grow by 5 slots, chained as free.
        const int old = tableSize;
        tableSize += kChildSlotsGrowth;
        lines.resize(tableSize + 1);
        links.resize(tableSize + 1);
        LinkFreeSlots(links, static_cast<int16_t>(old + 1), static_cast<int16_t>(tableSize));
      }
      const int16_t slot = nextFree++;
      lines[slot] = ChildLine(running);
      links[slot].previous = lastSlot;
      if (lastSlot != 0) links[lastSlot].next = slot;
      lastSlot = slot;
    }
    // `c` refers to the shared `Person`, so no other record may be read in this step before the
    // link is taken.
    return c.father == firstParent ? c.nextChildOfFather : c.nextChildOfMother;
  }, "CHILD");
  // The chain ends at the last line; the tables keep only the lines.
  if (lastSlot != 0) links[lastSlot].next = 0;
  // `tableSize` keeps its grown value, so the next build starts with enough slots for the same
  // list.
  lines.resize(lastSlot + 1);
  links.resize(lastSlot + 1);
  lineCount = lastSlot;
  if (lineCount > 0) {
    // Slots were handed out in ascending order, so the first line is in slot 1.
    firstSlot = 1;
    FillEntries();
  } else {
    ShowMessage("UPDTM018");
  }
}

void ChildrenList::FillEntries() {
  entries.clear();
  itemData.clear();
  int16_t slot = firstSlot;
  // The guard ends the loop after `lineCount` steps even if the links form a ring.
  for (int guard = 0; slot > 0 && guard < lineCount; ++guard) {
    entries.push_back(RTrim(lines[slot]));
    itemData.push_back(FieldNumber(lines[slot], 4, 5));
    slot = links[slot].next;
  }
}

int16_t ChildrenList::SlotAt(int index) const {
  int16_t slot = firstSlot;
  for (int i = 0; slot > 0 && i < index; ++i) slot = links[slot].next;
  return slot;
}

// Joins the neighbours, corrects the ends of the list and clears the slot's own links, so a caller
// must save the neighbours it needs beforehand.
void ChildrenList::Unlink(int16_t slot) {
  const int16_t before = links[slot].previous, after = links[slot].next;
  if (before != 0) links[before].next = after;
  else firstSlot = after;
  if (after != 0) links[after].previous = before;
  else lastSlot = before;
  links[slot] = SlotLink{};
}

bool ChildrenList::KeyDown(int key) {
  if (!moveMode || movingSlot == 0) return false;
  // Relies on `selected` being the row of `movingSlot`; a row above 0 then has a predecessor.
  // Moving 3 up in 1-2-3: `before` is 2 and `beforeThat` is 1, which gives 1-3-2, and 2 becomes
  // `lastSlot`.
  if (key == kKeyUp && selected > 0) {
    const int16_t before = links[movingSlot].previous;
    Unlink(movingSlot);
    const int16_t beforeThat = links[before].previous;
    links[movingSlot].previous = beforeThat;
    links[movingSlot].next = before;
    links[before].previous = movingSlot;
    if (beforeThat != 0) links[beforeThat].next = movingSlot;
    else firstSlot = movingSlot;
    if (links[before].next == 0) lastSlot = before;
    FillEntries();
    --selected;
    return true;
  }
  // The mirror image of the upward move; on the last row nothing happens.
  if (key == kKeyDown && selected >= 0 && selected < static_cast<int>(entries.size()) - 1) {
    const int16_t after = links[movingSlot].next;
    Unlink(movingSlot);
    const int16_t afterThat = links[after].next;
    links[movingSlot].previous = after;
    links[movingSlot].next = afterThat;
    links[after].next = movingSlot;
    if (afterThat != 0) links[afterThat].previous = movingSlot;
    else lastSlot = movingSlot;
    if (links[after].previous == 0) firstSlot = after;
    FillEntries();
    ++selected;
    return true;
  }
  return false;
}

void ChildrenList::EndMoveMode() {
  moveMode = false;
  messageLineVisible = false;
  captions[0] = "Select Child";
  captions[2] = "Return";
  moveButtonVisible = true;
}

ChildrenRequest ChildrenList::ButtonClicked(int index) {
  focusList = false;
  if (moveMode) {
    if (index == 0) {
      MoveCHILD();
      // These values are saved because `BuildChildLIST` resets `selected` and its reads change
      // `StatusFlag`. The rebuild shows the order as stored, and a move that was not saved returns
      // the selection to the starting row.
      const int remembered = moveStart;
      const int now = selected;
      const bool moved = StatusFlag == kTrue;
      BuildChildLIST(pid1, pid2);
      EndMoveMode();
      selected = moved ? now : remembered;
    } else if (index == 2) {
      EndMoveMode();
      // Rebuilding from the records discards the moves made in memory.
      BuildChildLIST(pid1, pid2);
      selected = moveStart;
    }
    // The rebuilt list may be shorter than before, or empty.
    if (selected >= static_cast<int>(entries.size())) selected = -1;
    return ChildrenRequest::None;
  }
  // With a row selected, "Return" picks that child just as "Select Child" does; it closes the form
  // only when no row is selected.
  if (index == 0 || (index == 2 && selected >= 0)) {
    if (selected < 0) {
      ShowMessage("First Click on Child to Select...");
      return ChildrenRequest::None;
    }
    pickedChild = itemData[selected];
    return pickedChild != 0 ? ChildrenRequest::SelectChild : ChildrenRequest::None;
  }
  if (index == 2) return ChildrenRequest::Close;
  if (index == 1) {
    if (selected < 0) {
      ShowMessage("First Click on Child to be Moved...");
      return ChildrenRequest::None;
    }
    moveStart = selected;
    // Stays 0 if no line carries the selected number, and `KeyDown` and `MoveCHILD` then do
    // nothing.
    movingSlot = 0;
    int16_t slot = firstSlot;
    for (int guard = 0; slot > 0 && guard < lineCount; ++guard, slot = links[slot].next) {
      if (FieldNumber(lines[slot], 4, 5) == itemData[selected]) {
        movingSlot = slot;
        break;
      }
    }
    moveMode = true;
    captions[0] = "Save Move";
    captions[2] = "Cancel";
    moveButtonVisible = false;
    messageLineVisible = true;
    focusList = true;
  }
  return ChildrenRequest::None;
}

ChildrenRequest ChildrenList::DoubleClicked() {
  if (moveMode) return ChildrenRequest::None;
  return ButtonClicked(0);
}

// Works in stages: check the chains, take the child out of them, put it back after its new
// predecessor, and write the child's own record last. `StatusFlag` agrees with the return value on
// every exit.
bool ChildrenList::MoveCHILD() {
  StatusFlag = kFalse;
  if (selected == moveStart || movingSlot == 0) return false;
  if (!RunState.familyFilesOpen) OpenFamilyFiles("WRITE");
  const int16_t before = links[movingSlot].previous;
  // The child that now stands directly above the moved one; 0 means it goes to the head of the
  // chain.
  const int16_t B = before != 0 ? FieldNumber(lines[before], 4, 5) : int16_t{0};
  const int16_t C = FieldNumber(lines[movingSlot], 4, 5);
  ReadPerson(C);
  if (StatusFlag != kTrue) return false;
  // Later reads overwrite `Person`, so the moved child's record is kept here and collects its new
  // links.
  PersonCopy = Person;
  // Only chains of listed parents are changed. In the list of 57 alone, a child with father 57 and
  // mother 60 gets F = 57 and M = 0, and its place among the children of 60 stays.
  auto listed = [this](int16_t g) { return g != 0 && (g == firstParent || g == secondParent); };
  const int16_t F = listed(PersonCopy.father) ? PersonCopy.father : int16_t{0};
  const int16_t M = listed(PersonCopy.mother) ? PersonCopy.mother : int16_t{0};

  // First, writing nothing, each parent's chain must hold the child and the sibling that is to
  // precede it; a damaged chain changes nothing and the list is shown as stored.
  for (int16_t G : {F, M}) {
    if (G <= 0) continue;
    ReadPerson(G);
    if (StatusFlag != kTrue) return false;
    // Moving to the head needs no predecessor, so that part counts as found from the start.
    bool foundB = B == 0, foundC = false;
    const ChainEnd end = WalkChain(Person.firstChild, PersonCount(), [&](int32_t link) -> std::optional<int32_t> {
      if (link == B) foundB = true;
      if (link == C) foundC = true;
      ReadPerson(static_cast<int16_t>(link));
      // A record that cannot be read, or that does not name G as a parent, breaks off the walk.
      if (StatusFlag != kTrue || (Person.father != G && Person.mother != G)) return std::nullopt;
      return NextFor(Person, G);
    }, "CHILD");
    if (end == ChainEnd::Damaged) {
      StatusFlag = kFalse;
      return false;
    }
    if (!foundB || !foundC) {
      ShowMessage("UPDTM036");
      StatusFlag = kFalse;
      return false;
    }
  }
  for (int16_t G : {F, M}) {
    if (G <= 0) continue;
    ReadPerson(C);  // the stored record, as LinkChild needs it
    if (StatusFlag != kTrue) return false;
    LinkChild("REM", G);
    if (StatusFlag != kTrue) return false;
  }
  if (F == 0 && M == 0) {
    Person = PersonCopy;
    WritePerson();
    return StatusFlag == kTrue;
  }
  for (int16_t G : {F, M}) {
    if (G <= 0) continue;
    // A reference into `PersonCopy`, so the new link is gathered there and reaches the file with
    // the final write.
    int16_t& next = G == F ? PersonCopy.nextChildOfFather : PersonCopy.nextChildOfMother;
    ReadPerson(G);
    if (StatusFlag != kTrue) return false;
    if (B != 0) {
      ReadPerson(B);
      if (StatusFlag != kTrue) return false;
      // The old link must be taken before it is overwritten. Moving 30 behind 10 in 10-20-30:
      // after the removal 10 leads to 20, so 30 receives 20 and 10 receives 30, giving 10-30-20.
      next = NextFor(Person, G);
      NextFor(Person, G) = C;
      WritePerson();
    } else {
      next = Person.firstChild;
      Person.firstChild = C;
      WritePerson();
    }
    if (StatusFlag != kTrue) return false;
  }
  // `Person` holds a sibling or a parent at this point; the child's record goes back in with the
  // links for both chains.
  Person = PersonCopy;
  WritePerson();
  return StatusFlag == kTrue;
}

}  // namespace zodada
