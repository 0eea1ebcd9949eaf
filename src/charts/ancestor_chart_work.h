// The ancestor work file as the ancestor charts and the map read it: every ancestor record
// once, in file order (generation by generation, each in Ahnentafel order), with its
// generation, and each record found again by its offset.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/relationship_work_file.h"

namespace zodada {

struct ChartAncestor {
  int32_t offset = 0;
  AncestorRecord record;
  int16_t generation = 0;
};

struct AncestorChartWork {
  std::vector<ChartAncestor> records;               // records[0] is the base
  std::vector<std::vector<size_t>> generations;     // record indexes of each generation
  std::unordered_map<int32_t, size_t> byOffset;

  // The record at `offset`, nullptr for 0 or an offset that holds no record.
  const ChartAncestor* At(int32_t offset) const;
  // The first occurrence of a repeated person (the record itself for a first occurrence).
  const ChartAncestor& FirstOccurrence(const ChartAncestor& a) const;
  // The record reached by following the child offsets `steps` times (fewer when they end).
  const ChartAncestor& Down(const ChartAncestor& a, int steps) const;
};

// Reads the open ancestor work file from its base ("BASE", then every record) into `work`,
// up to generation `highest`. False when a record cannot be read or a link leads to no record
// (then "XXXXM031" was shown).
bool ReadAncestorChartWork(AncestorChartWork& work, int16_t highest);

}  // namespace zodada
