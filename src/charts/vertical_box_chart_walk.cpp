// The walk of the vertical box chart: which person stands at which level, who follows whom,
// and when a chain of boxes may begin. One person per level at a time; LevelState says how far
// the level's box is drawn (-1 waiting, 0 free, 1 to 9 drawing, 10 finished).
#include <optional>

#include "charts/vertical_box_chart.h"
#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "core/chain_walk.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/system_tables.h"

namespace zodada {

std::vector<int16_t> LevelState, LevelPerson, NextAtLevel;
std::vector<int16_t> LevelParent, ChildNumber, FirstChildToShow;
std::vector<int16_t> LevelChild, FatherToShow, MotherToShow;
std::vector<double> AhnentafelNumber;
std::vector<std::string> ParentLinkMarks;
std::vector<int16_t> MarriageStep, ShownMarriage, FollowingMarriage, LevelSpouse;
std::vector<int16_t> ShownAtLine, ShownAtLevel;
std::vector<LevelRecords> LevelData;

namespace {

int16_t lastLevel = 0;  // M
int32_t personCount = 0;
// Per person, the sibling chain (a number per chain started) that took it last: a child chain
// that comes back to a child it already gave ends there.
std::vector<int32_t> siblingChainOf;
std::vector<int32_t> levelChain;
int32_t chainsStarted = 0;
bool damageShown = false;

bool Descendants() { return ChartDirection != kAncestorChart; }

// "XXXXM058" once per run; the chart goes on.
void ChainDamaged(const char* chain) {
  if (damageShown) return;
  damageShown = true;
  ReportDamagedChain(chain);
}

bool ReadChartPerson(int32_t p) {
  if (!ValidPerson(p)) return false;
  ReadPerson(static_cast<int16_t>(p));
  return StatusFlag == kTrue;
}

// The certainty mark of a link of the record in Person.
std::string LinkMark(const char* field) { return FixedText(CertaintyMark(field), 1); }

// The child's link to `parent`: through its father's chain when the parent is its father.
bool ParentIsFather(const PersonRecord& child, int16_t parent) { return child.father == parent; }
int16_t NextChildLink(const PersonRecord& child, int16_t parent) {
  return ParentIsFather(child, parent) ? child.nextChildOfFather : child.nextChildOfMother;
}

// The first child of `parent` from child link `first` on that is shown: adoptive children are
// passed over unless "ADOP" is 1. 0 for none.
int16_t ChildToShow(int16_t first, int16_t parent) {
  int16_t found = 0;
  const ChainEnd end = WalkChain(
      first, personCount,
      [&](int32_t link) -> std::optional<int32_t> {
        if (!ReadChartPerson(link)) return 0;
        const bool adoptive = LinkMark(ParentIsFather(Person, parent) ? "FID" : "MID") == "*";
        if (ChartOptions.adoptive || !adoptive) {
          found = static_cast<int16_t>(link);
          return std::nullopt;
        }
        return NextChildLink(Person, parent);
      },
      "");
  if (end == ChainEnd::Damaged) ChainDamaged("child");
  return found;
}

bool Followed(const PersonRecord& r, int16_t p, int16_t L) {
  if (L >= lastLevel) return false;
  if (L > 0 && ChartOptions.lineRule != 1) {
    const size_t which = ChartOptions.lineRule == 2 ? 1 : 2;
    const char letter = GenderLetters.size() > which && !GenderLetters[which].empty() ? GenderLetters[which][0] : '\0';
    if (r.gender.empty() || r.gender[0] != letter) return false;
  }
  return !(ShownAtLine[p] > 0 && ShownAtLevel[p] >= 0);
}

// Steps 1 to 5 of the set-up of person p (just read into Person) at level L.
void SetUpPerson(int16_t p, int16_t L) {
  LevelPerson[L] = p;
  LevelData[L] = LevelRecords{};
  LevelData[L].person = Person;
  const PersonRecord& me = LevelData[L].person;
  const std::string marks = LinkMark("FID") + LinkMark("MID");
  NextAtLevel[L] = 0;
  if (L > 0) {
    if (Descendants()) {
      const int16_t parent = LevelParent[L];
      NextAtLevel[L] = ChildToShow(NextChildLink(me, parent), parent);
    } else if (static_cast<int64_t>(AhnentafelNumber[L]) % 2 == 0) {
      NextAtLevel[L] = MotherToShow[L - 1];  // the mother after the father
    }
  }
  FirstChildToShow[L] = FatherToShow[L] = MotherToShow[L] = 0;
  ParentLinkMarks[L] = "  ";
  if (Followed(me, p, L)) {
    if (Descendants()) {
      FirstChildToShow[L] = ChildToShow(me.firstChild, p);
    } else {
      ParentLinkMarks[L] = marks;
      FatherToShow[L] = ValidPerson(me.father) ? me.father : 0;
      MotherToShow[L] = ValidPerson(me.mother) ? me.mother : 0;
      if (!ChartOptions.adoptive) {
        if (ParentLinkMarks[L][0] == '*') FatherToShow[L] = 0;
        if (ParentLinkMarks[L][1] == '*') MotherToShow[L] = 0;
      }
    }
  }
  ShownMarriage[L] = 0;
  LevelSpouse[L] = 0;
  FollowingMarriage[L] = ChartOptions.marriages != 0 ? me.firstMarriage : 0;
  MarriageStep[L] = FollowingMarriage[L] != 0 ? -1 : 0;
  LevelState[L] = -1;
}

// The person p at level L hangs from: its parent (descendant chart) or child (ancestor chart).
int16_t HangsFrom(int16_t L) { return Descendants() ? LevelParent[L] : LevelChild[L]; }

// Reads the first follower of the person at L and sets it up at L + 1; false when none reads.
bool LoadFirstFollower(int16_t L) {
  const int16_t next = static_cast<int16_t>(L + 1);
  int16_t p = 0;
  if (Descendants()) {
    p = FirstChildToShow[L];
    LevelParent[next] = LevelPerson[L];
    ChildNumber[next] = 1;
    levelChain[next] = ++chainsStarted;
  } else {
    const bool mother = FatherToShow[L] == 0;
    p = mother ? MotherToShow[L] : FatherToShow[L];
    LevelChild[next] = LevelPerson[L];
    AhnentafelNumber[next] = 2 * AhnentafelNumber[L] + (mother ? 1 : 0);
  }
  if (!ReadChartPerson(p)) return false;
  if (Descendants()) siblingChainOf[p] = levelChain[next];
  SetUpPerson(p, next);
  return true;
}

// Steps 6 to 8 of the set-up from level L on; `caller` the level being drawn.
void ContinueChain(int16_t L, int16_t caller, int16_t& level) {
  for (;;) {
    bool followers = HasFollowers(L);
    if (followers && (LevelState[L + 1] == 0 || (ChartOptions.nest && L < caller && LevelState[L + 1] == 10))) {
      if (LoadFirstFollower(L)) {
        ++L;
        continue;
      }
      FirstChildToShow[L] = FatherToShow[L] = MotherToShow[L] = 0;
      followers = false;
    }
    if (LevelState[L + 1] != 0 && (followers || !ChartOptions.nest || L > caller)) return;
    if (LevelState[L + 1] == 0) level = static_cast<int16_t>(L + 1);
    LevelState[L] = 1;
    while (L > 0 && LevelState[L - 1] == -1 && LevelPerson[L - 1] == HangsFrom(L)) {
      --L;
      LevelState[L] = 1;
    }
    return;
  }
}

// Step 2 of the advance: the next person at level L, if any.
bool TakeNextAt(int16_t L, int16_t caller, int16_t& level) {
  const int16_t p = NextAtLevel[L];
  if (p == 0) return false;
  NextAtLevel[L] = 0;
  if (Descendants() && siblingChainOf[p] == levelChain[L]) {
    ChainDamaged("child");  // the chain came back to a child it gave before
    return false;
  }
  if (!ReadChartPerson(p)) return false;
  if (Descendants()) {
    siblingChainOf[p] = levelChain[L];
    ++ChildNumber[L];
  } else {
    AhnentafelNumber[L] += 1;
  }
  SetUpPerson(p, L);
  ContinueChain(L, caller, level);
  return true;
}

void AdvanceLevel(int16_t L, int16_t& level) {
  const int16_t caller = L;
  if (LevelState[L + 1] >= 1 && !ChartOptions.nest) return;
  if (TakeNextAt(L, caller, level)) return;
  if (LevelState[L + 1] != 0) {
    LevelState[L] = 10;
    if (!ChartOptions.nest || L == 0 || LevelState[L - 1] >= 1) return;
    // A person waits at L - 1: its first follower takes this level.
    if (HasFollowers(static_cast<int16_t>(L - 1)) && LoadFirstFollower(static_cast<int16_t>(L - 1)))
      ContinueChain(L, caller, level);
    else
      ContinueChain(static_cast<int16_t>(L - 1), caller, level);
    return;
  }
  LevelState[L] = 0;
  int16_t k = static_cast<int16_t>(L - 1);
  for (;;) {
    while (k >= 0 && LevelState[k] == 10 && NextAtLevel[k] == 0) LevelState[k--] = 0;
    if (k < 0) return;  // level 0 is free: the chart is complete
    if (LevelState[k] == 10) {
      if (TakeNextAt(k, caller, level)) return;
      continue;  // the next person could not be taken: the level is freed as well
    }
    if (LevelState[k] == -1) ContinueChain(k, caller, level);
    return;
  }
}

}  // namespace

bool ValidPerson(int32_t p) { return p >= 1 && p <= personCount; }

bool HasFollowers(int16_t L) {
  return Descendants() ? FirstChildToShow[L] > 0 : (FatherToShow[L] > 0 || MotherToShow[L] > 0);
}

void SizeChartTables(int16_t last, int32_t persons) {
  lastLevel = last;
  personCount = persons;
  const size_t levels = static_cast<size_t>(last) + 2;
  for (auto* t : {&LevelPerson, &NextAtLevel, &LevelParent, &ChildNumber, &FirstChildToShow, &LevelChild,
                  &FatherToShow, &MotherToShow, &MarriageStep, &ShownMarriage, &FollowingMarriage, &LevelSpouse,
                  &LevelIndent, &LevelNameColumn, &LevelTextWidth})
    t->assign(levels, 0);
  LevelState.assign(levels + 1, 0);
  AhnentafelNumber.assign(levels, 0);
  ParentLinkMarks.assign(levels, "  ");
  LevelData.assign(levels, LevelRecords{});
  Connector.assign(levels, ' ');
  LevelVitals.assign(levels, std::vector<std::string>(4));
  levelChain.assign(levels, 0);
  ShownAtLine.assign(static_cast<size_t>(persons) + 1, 0);
  ShownAtLevel.assign(static_cast<size_t>(persons) + 1, 0);
  siblingChainOf.assign(static_cast<size_t>(persons) + 1, 0);
  chainsStarted = 0;
}

void AdvanceChartWalk(int mode, int16_t& person, int16_t& level) {
  if (mode == 0) {
    std::fill(LevelState.begin(), LevelState.end(), 0);
    AhnentafelNumber[0] = 1;
    levelChain[0] = ++chainsStarted;
    SetUpPerson(person, 0);
    ContinueChain(0, 0, level);
    return;
  }
  AdvanceLevel(level, level);
  person = LevelPerson[level < static_cast<int16_t>(LevelPerson.size()) ? level : 0];
}

void TakeNextMarriage(int16_t L) {
  LevelRecords& d = LevelData[L];
  ShownMarriage[L] = FollowingMarriage[L];
  const int16_t record = ShownMarriage[L];
  MarriageStep[L] = 0;
  if (record == 0) return;
  for (int16_t taken : d.marriagesSeen)
    if (taken == record) {
      ChainDamaged("marriage");  // the chain came back to a marriage shown before
      return;
    }
  d.marriagesSeen.push_back(record);
  ReadMiscRecord(record);
  if (StatusFlag != kTrue || MiscBodyKind(MiscRecordHeader.type) != kMiscMarriage) return;
  const MarriageRecord m = Marriage;
  const int16_t me = LevelPerson[L];
  int16_t spouse = m.partner1 == me ? m.partner2 : m.partner1;
  FollowingMarriage[L] = ChartOptions.marriages == 4 ? (m.partner1 == me ? m.partner1Next : m.partner2Next) : 0;
  d.marriageYear = m.marriageYear;
  d.marriageMonthDay = m.marriageMonthDay;
  d.endYear = m.endYear;
  d.endMonthDay = m.endMonthDay;
  // The places: one place-names record, or a chain of long place records, each by its kind.
  MarriagePlace = EndPlace = std::string(41, ' ');
  const int32_t limit = MiscCount();
  const ChainEnd end = WalkChain(
      FromStoredRecord(m.placeNames), limit,
      [&](int32_t link) -> std::optional<int32_t> {
        ReadMiscRecord(ToStoredRecord(link));
        if (StatusFlag != kTrue) return 0;
        if (MiscBodyKind(MiscRecordHeader.type) != kMiscLongPlace) return 0;
        return FromStoredRecord(LongPlace.next);
      },
      "");
  if (end == ChainEnd::Damaged) ChainDamaged("place");
  d.marriagePlace = RTrim(MarriagePlace);
  d.endPlace = RTrim(EndPlace);
  if (!ValidPerson(spouse)) spouse = -1;
  LevelSpouse[L] = spouse;
  d.spouse = PersonRecord{};
  d.spouse.surname = std::string(20, ' ');
  if (spouse > 0) {
    ReadPerson(spouse);
    if (StatusFlag == kTrue) d.spouse = Person;
    else LevelSpouse[L] = -1;
  }
  MarriageStep[L] = 1;
}

void ResetChartWalk() {
  SizeChartTables(0, 0);
  damageShown = false;
}

}  // namespace zodada
