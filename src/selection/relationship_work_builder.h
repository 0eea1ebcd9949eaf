// The builder of the relationship work file: the ancestors of one base person generation by
// generation, then, when descendants are asked for, a descendant tree under every ancestor
// record. One forward pass: every record is written once where it belongs, and the links to
// records already written are set by reading the earlier record, changing it and writing it back.
#pragma once
#include <cstdint>
#include <functional>

namespace zodada {

// Builds the work file of `workType` (1 ancestors, 2 descendants, 3 relatives) for the base
// person `baseId` with the rules already in WorkHeader (both Max GL values and the options
// byte). StatusFlag -1 only when the complete file (state 3) was written; WorkHeader keeps the
// final header. `showStats` is called at the start and at least once per ancestor generation.
// Opens the family files for reading and closes them (and the work file) at the end.
void RWRKBuild(int16_t workType, int16_t baseId, const std::function<void()>& showStats = {});

}  // namespace zodada
