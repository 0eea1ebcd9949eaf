// A check of the open family file after a test changed it: the free chains against their counts,
// each person's chains of children, family records, notes and places, the family records' own
// places, notes and addresses, and every record in use reached from a person. Returns the
// problems found, empty when the file is sound.
#pragma once
#include <string>
#include <vector>

namespace zodada::testing {

std::vector<std::string> FamilyProblems();

}  // namespace zodada::testing
