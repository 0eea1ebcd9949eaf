// The GEDCOM import's linking passes, which link the persons and marriages made once every
// record exists, and the ending every run after its set-up reaches.
#include "utilities/gedcom_import_run.h"

#include "common/channels.h"
#include "core/family_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "entry/owned_records.h"
#include "core/report_definitions.h"
#include "reporting/report_output.h"
#include "reporting/utility_runner.h"
#include "core/selection.h"
#include "utilities/gedcom_program.h"

namespace zodada {

namespace gedcom_import_run {

// A linking pass's key poll after record `done` of `total`. Esc marks the import as stopped
// but the linking goes on to its end: marriage records and their sub-records are reached only
// through the links of their partners, so a family left half linked would hold records that
// nothing reaches. Any other key shows how far the pass has come.
void PollLinkingKey(int done, int total) {
  const int key = User().KeyPressed();
  if (key == kKeyEsc) {
    R.stopped = true;
  } else if (key != 0) {
    SetMessageNumber(1, done);
    SetMessageNumber(2, total);
    ShowMessage("GDCMM027");
  }
}

// ---- The linking passes ----

// The relations the file gives, by sequence number: each person's parents, spouse families and
// children in order, and each family's partners and children.
struct Relations {
  std::vector<int16_t> father, mother, husband, wife;
  std::vector<std::vector<int16_t>> familiesOf, childrenOf, familyChildren;
};

// Follows chains of sequence numbers, never round a loop. The numbers met are stamped with the
// walk's count, so a walk costs only the links it meets, however many records the file holds.
class ChainFollower {
 public:
  explicit ChainFollower(int highest) : stamp_(static_cast<size_t>(std::max(highest, 0)) + 1, 0) {}
  // The numbers met from `start` with `next`, in order; none above `limit`.
  template <class NextOf>
  std::vector<int16_t> operator()(int16_t start, int limit, NextOf next) {
    ++walk_;
    std::vector<int16_t> out;
    for (int16_t at = start; at > 0 && at <= limit && stamp_[static_cast<size_t>(at)] != walk_; at = next(at)) {
      stamp_[static_cast<size_t>(at)] = walk_;
      out.push_back(at);
    }
    return out;
  }

 private:
  std::vector<int32_t> stamp_;
  int32_t walk_ = 0;
};

// Lists a link of the file that the import leaves out: a line of tag element `element` in
// family `f` pointing to person `s`.
void ListLink(int element, int16_t s, int16_t f) {
  const int16_t person = R.persons[static_cast<size_t>(s)].personNumber;
  ListedPersonNo = Listed(person, s);
  ListedFamilyNo = Listed(R.familyNumbers[static_cast<size_t>(f)], f);
  GedcomLineText = "1 " + RTrim(GedcomTags[static_cast<size_t>(element)]) + " @" + R.personTexts[static_cast<size_t>(s)] + "@";
  Tally(99);
}

Relations GatherRelations() {
  const int P = GedcomPersonTotal, F = GedcomFamilyTotal;
  ChainFollower Chain(std::max(P, F));
  Relations r;
  r.father.assign(P + 1u, 0);
  r.mother.assign(P + 1u, 0);
  r.husband.assign(F + 1u, 0);
  r.wife.assign(F + 1u, 0);
  r.familiesOf.assign(P + 1u, {});
  r.childrenOf.assign(P + 1u, {});
  r.familyChildren.assign(F + 1u, {});
  for (int f = 1; f <= F; ++f) {
    const FamilyLinkRecord& fam = R.families[static_cast<size_t>(f)];
    r.husband[f] = PersonSeq(fam.husbandSeq);
    r.wife[f] = PersonSeq(fam.wifeSeq);
    if (r.wife[f] == r.husband[f]) r.wife[f] = 0;
  }
  if (OwnStyle()) {
    // The file gives every link itself: the chains are followed as they stand.
    for (int s = 1; s <= P; ++s) {
      const PersonLinkRecord& link = R.persons[static_cast<size_t>(s)];
      r.father[s] = PersonSeq(link.fatherSeq);
      r.mother[s] = PersonSeq(link.motherSeq);
    }
    for (int s = 1; s <= P; ++s) {
      const int16_t me = static_cast<int16_t>(s);
      r.childrenOf[s] = Chain(PersonSeq(R.persons[static_cast<size_t>(s)].firstChildSeq), P, [&](int16_t c) {
        const PersonLinkRecord& child = R.persons[static_cast<size_t>(c)];
        return PersonSeq(r.father[c] == me ? child.nextViaFather : r.mother[c] == me ? child.nextViaMother : 0);
      });
      r.familiesOf[s] = Chain(FamilySeq(R.persons[static_cast<size_t>(s)].familyChain), F, [&](int16_t f) {
        const FamilyLinkRecord& fam = R.families[static_cast<size_t>(f)];
        return FamilySeq(r.husband[f] == me ? fam.husbandNext : r.wife[f] == me ? fam.wifeNext : 0);
      });
    }
    return r;
  }
  if (GedcomLineStyle == 3) {
    ShowMessage("GDCMM032");
    // Line style 3 chains a person's families and a family's children from the last back to
    // the first: the chains are taken and turned round.
    for (int s = 1; s <= P; ++s) {
      const int16_t me = static_cast<int16_t>(s);
      std::vector<int16_t> chain = Chain(FamilySeq(R.persons[static_cast<size_t>(s)].familyChain), F, [&](int16_t f) {
        const FamilyLinkRecord& fam = R.families[static_cast<size_t>(f)];
        return FamilySeq(r.husband[f] == me ? fam.husbandNext : r.wife[f] == me ? fam.wifeNext : 0);
      });
      std::reverse(chain.begin(), chain.end());
      r.familiesOf[s] = chain;
      if (R.persons[static_cast<size_t>(s)].childOfFamily > 0) R.childOf[static_cast<size_t>(s)].push_back(R.persons[static_cast<size_t>(s)].childOfFamily);
    }
    for (int f = 1; f <= F; ++f) {
      std::vector<int16_t> chain = Chain(PersonSeq(R.families[static_cast<size_t>(f)].firstChildSeq), P, [&](int16_t c) {
        return PersonSeq(R.persons[static_cast<size_t>(c)].nextViaFather);
      });
      std::reverse(chain.begin(), chain.end());
      r.familyChildren[f] = chain;
    }
  } else {
    // A person's families are chained in the reverse order of the person's spouse-family
    // lines, as the export writes them.
    for (int s = 1; s <= P; ++s) {
      for (int16_t x : R.spouseOf[static_cast<size_t>(s)])
        if (FamilySeq(x) > 0) r.familiesOf[s].push_back(FamilySeq(x));
      std::reverse(r.familiesOf[s].begin(), r.familiesOf[s].end());
    }
    for (int f = 1; f <= F; ++f)
      for (int16_t x : R.children[static_cast<size_t>(f)])
        if (PersonSeq(x) > 0) r.familyChildren[f].push_back(PersonSeq(x));
  }
  // A family a person names as a spouse family but which does not name the person takes the
  // person as its husband or wife when that place is free.
  for (int s = 1; s <= P; ++s) {
    for (int16_t f : r.familiesOf[s]) {
      if (r.husband[f] == s || r.wife[f] == s) continue;
      const bool woman = R.persons[static_cast<size_t>(s)].gender == 'F';
      if (r.husband[f] == 0 && !woman) r.husband[f] = static_cast<int16_t>(s);
      else if (r.wife[f] == 0) r.wife[f] = static_cast<int16_t>(s);
      else if (r.husband[f] == 0) r.husband[f] = static_cast<int16_t>(s);
    }
  }
  // A child-family pointer adds the child to the family when the family does not list it.
  for (int s = 1; s <= P; ++s) {
    for (int16_t x : R.childOf[static_cast<size_t>(s)]) {
      const int16_t f = FamilySeq(x);
      std::vector<int16_t>& list = r.familyChildren[static_cast<size_t>(f)];
      if (f > 0 && std::find(list.begin(), list.end(), s) == list.end()) list.push_back(static_cast<int16_t>(s));
    }
  }
  // Each child takes its father and mother from the first family that gives either. A later
  // family that would give it a parent it lacks is listed: its parents are not a couple.
  std::vector<bool> parentsTaken(P + 1u, false);
  for (int f = 1; f <= F; ++f) {
    for (int16_t c : r.familyChildren[f]) {
      const int16_t father = r.husband[f] != c ? r.husband[f] : 0, mother = r.wife[f] != c ? r.wife[f] : 0;
      if (father == 0 && mother == 0) continue;
      if (!parentsTaken[c]) {
        r.father[c] = father;
        r.mother[c] = mother;
        parentsTaken[c] = true;
      } else if ((r.father[c] == 0 && father != 0) || (r.mother[c] == 0 && mother != 0)) {
        ListLink(kChild, c, static_cast<int16_t>(f));
      }
    }
  }
  // A parent's children come family by family, in the order of the parent's families, each
  // family's in the order it lists them.
  for (int s = 1; s <= P; ++s)
    for (int16_t f : r.familiesOf[s])
      for (int16_t c : r.familyChildren[f]) r.childrenOf[s].push_back(c);
  return r;
}

int32_t RecordOf(int16_t s) { return s > 0 && s <= GedcomPersonTotal ? R.recordOf[static_cast<size_t>(s)] : 0; }
int32_t MarriageOf(int16_t f) { return f > 0 && f <= GedcomFamilyTotal ? FamilyMarriageRecords[static_cast<size_t>(f)] : 0; }

// The links of the persons and marriages made, between records that were made: each list is
// cut to its members that exist and completed with those the other side names, so that every
// chain reaches each record that links back to its head.
void CompleteLinks(Relations& r) {
  const int P = GedcomPersonTotal, F = GedcomFamilyTotal;
  for (int s = 1; s <= P; ++s) {
    if (RecordOf(r.father[s]) == 0) r.father[s] = 0;
    if (RecordOf(r.mother[s]) == 0) r.mother[s] = 0;
  }
  for (int f = 1; f <= F; ++f) {
    if (RecordOf(r.husband[f]) == 0) r.husband[f] = 0;
    if (RecordOf(r.wife[f]) == 0) r.wife[f] = 0;
  }
  std::vector<int32_t> mark(static_cast<size_t>(std::max(P, F)) + 1, 0);
  int32_t stamp = 0;
  for (int s = 1; s <= P; ++s) {
    const int16_t me = static_cast<int16_t>(s);
    std::vector<int16_t> kept;
    ++stamp;
    auto keepChild = [&](int16_t c) {
      if (RecordOf(c) == 0 || mark[c] == stamp || (r.father[c] != me && r.mother[c] != me)) return;
      mark[c] = stamp;
      kept.push_back(c);
    };
    for (int16_t c : r.childrenOf[s]) keepChild(c);
    r.childrenOf[s].swap(kept);
    kept.clear();
    ++stamp;
    auto keepFamily = [&](int16_t f) {
      if (MarriageOf(f) == 0 || mark[f] == stamp || (r.husband[f] != me && r.wife[f] != me)) return;
      mark[f] = stamp;
      kept.push_back(f);
    };
    for (int16_t f : r.familiesOf[s]) keepFamily(f);
    r.familiesOf[s].swap(kept);
  }
  // Children and families the other side names but the chain does not hold come at its end.
  for (int c = 1; c <= P; ++c) {
    if (RecordOf(static_cast<int16_t>(c)) == 0) continue;
    for (int16_t parent : {r.father[c], r.mother[c]}) {
      if (parent == 0) continue;
      std::vector<int16_t>& list = r.childrenOf[parent];
      if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(static_cast<int16_t>(c));
    }
  }
  for (int f = 1; f <= F; ++f) {
    if (MarriageOf(static_cast<int16_t>(f)) == 0) continue;
    for (int16_t partner : {r.husband[f], r.wife[f]}) {
      if (partner == 0) continue;
      std::vector<int16_t>& list = r.familiesOf[partner];
      if (std::find(list.begin(), list.end(), f) == list.end()) list.push_back(static_cast<int16_t>(f));
    }
  }
}

// Families none of whose partners is linked to them (an import stopped before their records,
// or records left unlinked) would be marriage records that nothing reaches: they are left out,
// freed with their places, notes and addresses, and no longer counted once that is written.
// A write that fails leaves the files as they were.
void LeaveOut(const std::vector<int16_t>& families) {
  for (int16_t f : families) {
    if (!ReadMisc(MarriageOf(f))) continue;
    const MarriageRecord marriage = Marriage;
    std::vector<int16_t> places, notes;
    std::vector<OwnedAddress> addresses;
    if (!GatherPlaces(marriage.placeNames, places) || !GatherNotes(marriage.firstNote, notes) ||
        !GatherAddresses(marriage.firstAddress, addresses))
      continue;
    DeleteMiscRecord(ToStoredRecord(MarriageOf(f)));
    if (StatusFlag != kTrue || !FreeMisc(places) || !FreeMisc(notes) || !FreeAddresses(addresses)) {
      DropFamilyBatch();
      R.failed = R.stopped = true;
      return;
    }
  }
  CommitFamilyBatch();
  if (StatusFlag != kTrue) {
    R.failed = R.stopped = true;
    return;
  }
  for (int16_t f : families) {
    FamilyMarriageRecords[static_cast<size_t>(f)] = 0;
    R.families[static_cast<size_t>(f)].marriageNumber = 0;
    --GedcomCounters[3];
  }
}

// The families made none of whose partners `r` links to them (all, with no relations).
std::vector<int16_t> FamiliesWithoutPartners(const Relations* r) {
  std::vector<int16_t> families;
  for (int f = 1; f <= GedcomFamilyTotal; ++f)
    if (MarriageOf(static_cast<int16_t>(f)) != 0 && (r == nullptr || (r->husband[f] == 0 && r->wife[f] == 0)))
      families.push_back(static_cast<int16_t>(f));
  return families;
}

void LeaveOutUnlinkedFamilies() { LeaveOut(FamiliesWithoutPartners(nullptr)); }

void LinkingPasses() {
  R.linking = true;
  ShowMessage("GDCMM033");
  Relations r = GatherRelations();
  CompleteLinks(r);
  // A write that fails leaves every link out (the batch is dropped whole).
  bool failed = false;
  const int P = GedcomPersonTotal, F = GedcomFamilyTotal;
  std::vector<int16_t> nextViaFather(P + 1u, 0), nextViaMother(P + 1u, 0);
  std::vector<int32_t> husbandNext(F + 1u, 0), wifeNext(F + 1u, 0);
  for (int s = 1; s <= P; ++s) {
    const std::vector<int16_t>& kids = r.childrenOf[s];
    for (size_t i = 0; i < kids.size(); ++i) {
      const int16_t c = kids[i], next = i + 1 < kids.size() ? kids[i + 1] : 0;
      if (r.father[c] == s) nextViaFather[c] = next;
      if (r.mother[c] == s) nextViaMother[c] = next;
    }
    const std::vector<int16_t>& fams = r.familiesOf[s];
    for (size_t i = 0; i < fams.size(); ++i) {
      const int16_t f = fams[i], next = i + 1 < fams.size() ? fams[i + 1] : 0;
      if (r.husband[f] == s) husbandNext[f] = next;
      else if (r.wife[f] == s) wifeNext[f] = next;
    }
  }
  // The completed links, as xrefs, into the pointer work files.
  auto xrefOf = [&](int16_t s) { return s > 0 ? R.persons[static_cast<size_t>(s)].personNumber : int16_t{0}; };
  for (int s = 1; s <= P; ++s) {
    PersonLinkRecord& link = R.persons[static_cast<size_t>(s)];
    link.fatherSeq = xrefOf(r.father[s]);
    link.motherSeq = xrefOf(r.mother[s]);
    link.firstChildSeq = r.childrenOf[s].empty() ? 0 : xrefOf(r.childrenOf[s][0]);
    link.nextViaFather = xrefOf(nextViaFather[s]);
    link.nextViaMother = xrefOf(nextViaMother[s]);
  }
  ShowMessage("GDCMM034");
  for (int s = 1; s <= P && !failed; ++s) {
    const int32_t n = RecordOf(static_cast<int16_t>(s));
    if (n == 0) continue;
    ReadPerson(ToStoredRecord(n));
    if (StatusFlag != kTrue) {
      failed = true;
      break;
    }
    Person.father = ToStoredRecord(RecordOf(r.father[s]));
    Person.mother = ToStoredRecord(RecordOf(r.mother[s]));
    Person.nextChildOfFather = ToStoredRecord(RecordOf(nextViaFather[s]));
    Person.nextChildOfMother = ToStoredRecord(RecordOf(nextViaMother[s]));
    Person.firstChild = ToStoredRecord(r.childrenOf[s].empty() ? 0 : RecordOf(r.childrenOf[s][0]));
    Person.firstMarriage = ToStoredRecord(r.familiesOf[s].empty() ? 0 : MarriageOf(r.familiesOf[s][0]));
    Person.certainty |= static_cast<uint8_t>(R.persons[static_cast<size_t>(s)].certainty & 0x0F);
    WritePerson();
    if (StatusFlag != kTrue) failed = true;
    PollLinkingKey(s, P);
  }
  ShowMessage("GDCMM035");
  for (int f = 1; f <= F && !failed; ++f) {
    const int32_t m = MarriageOf(static_cast<int16_t>(f));
    if (m == 0) continue;
    if (!ReadMisc(m)) {
      failed = true;
      break;
    }
    Marriage.partner1 = ToStoredRecord(RecordOf(r.husband[f]));
    Marriage.partner1Next = ToStoredRecord(MarriageOf(static_cast<int16_t>(husbandNext[f])));
    Marriage.partner2 = ToStoredRecord(RecordOf(r.wife[f]));
    Marriage.partner2Next = ToStoredRecord(MarriageOf(static_cast<int16_t>(wifeNext[f])));
    PutMisc(kMiscMarriage, m);
    if (StatusFlag != kTrue) failed = true;
    PollLinkingKey(f, F);
  }
  // Links are written whole or not at all. Then the marriages that no partner reaches are left
  // out: those of families without a partner made, or every one when the links were not
  // written.
  if (!failed) CommitFamilyBatch();
  if (failed || StatusFlag != kTrue) {
    DropFamilyBatch();
    R.failed = R.stopped = true;
    LeaveOutUnlinkedFamilies();
  } else {
    LeaveOut(FamiliesWithoutPartners(&r));
  }
  WriteLinkRecords();
}

// ---- The ending ----

void Ending() {
  ReleaseBlock();
  // The line last read is settled; a run that stopped before it did not read it.
  if (R.stopped) PutBackLine();
  else SettleLine();
  if (ListingOn != 0) EndReport();
  EndFamilyBatch();
  CloseFamilyFiles();
  CloseAllFilesQuietly();
  if (R.created > 0) SelectionMarks.resize(static_cast<size_t>(R.base + R.created) + 1, 0);
  ReportMonths = R.savedMonths;
  if (GedcomLineCount < R.lineTotal) {
    GedcomLineCount = R.lineTotal;
    ShowGedcomCounts();
  }
  SetMessageNumber(1, R.created);
  SetMessageNumber(2, GedcomCounters[3]);
  ShowMessage(R.stopped ? (R.failed ? "GDCMM038" : "GDCMM031") : "GDCMM036");
  ShowMessage("");
  ShowStats("GEDCOM", 99, "");
}

}  // namespace gedcom_import_run

}  // namespace zodada
