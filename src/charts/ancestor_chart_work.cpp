#include "charts/ancestor_chart_work.h"

#include <cstdlib>

#include "common/run_error.h"
#include "core/shared_state.h"

namespace zodada {

const ChartAncestor* AncestorChartWork::At(int32_t offset) const {
  if (offset == 0) return nullptr;
  const auto it = byOffset.find(offset);
  return it == byOffset.end() ? nullptr : &records[it->second];
}

const ChartAncestor& AncestorChartWork::FirstOccurrence(const ChartAncestor& a) const {
  const ChartAncestor* p = &a;
  // Each step goes to a lower offset (checked on reading), so the walk ends.
  for (size_t steps = 0; steps < records.size(); ++steps) {
    const ChartAncestor* q = At(p->record.previousSame);
    if (!q) break;
    p = q;
  }
  return *p;
}

const ChartAncestor& AncestorChartWork::Down(const ChartAncestor& a, int steps) const {
  const ChartAncestor* p = &a;
  for (int k = 0; k < steps; ++k) {
    const ChartAncestor* q = At(p->record.child);
    if (!q) break;
    p = q;
  }
  return *p;
}

bool ReadAncestorChartWork(AncestorChartWork& work, int16_t highest) {
  work = AncestorChartWork{};
  int16_t result = 0;
  int32_t position = 0;
  ReadRelationshipWorkRecord("BASE", result, position);
  // The reader's steps are bounded by the file's size: a looping generation chain ends there.
  while (result >= 1 && result <= 8) {
    const int16_t generation = static_cast<int16_t>(std::abs(WorkGenRec.generation));
    if (generation > highest) break;
    ChartAncestor a;
    a.offset = position;
    a.record = WorkAncestorRec;
    a.generation = generation;
    if (work.byOffset.count(position) != 0) break;
    work.byOffset[position] = work.records.size();
    if (work.generations.size() <= static_cast<size_t>(generation)) work.generations.resize(generation + 1u);
    work.generations[static_cast<size_t>(generation)].push_back(work.records.size());
    work.records.push_back(a);
    ReadRelationshipWorkRecord("WRKREC", result, position);
  }
  if (result == 9) return false;
  // Every link must lead to a record of the right generation: a child one generation down, a
  // parent one up (unless beyond the generations read), an earlier occurrence before it.
  bool sound = !work.records.empty() && work.records[0].generation == 0;
  for (const ChartAncestor& a : work.records) {
    if (!sound) break;
    const ChartAncestor* child = work.At(a.record.child);
    const ChartAncestor* parent = work.At(a.record.firstParent);
    const ChartAncestor* previous = work.At(a.record.previousSame);
    if (a.generation > 0 && (!child || child->generation != a.generation - 1)) sound = false;
    if (a.record.firstParent != 0 && a.generation < highest && (!parent || parent->generation != a.generation + 1))
      sound = false;
    if (a.record.previousSame != 0 && (!previous || previous->offset >= a.offset)) sound = false;
  }
  if (!sound) {
    ShowWorkRecordError(kErrBadRecordNumber);
    StatusFlag = kFalse;
    return false;
  }
  StatusFlag = kTrue;
  return true;
}

}  // namespace zodada
