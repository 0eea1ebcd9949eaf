// The select-file operations of the selection form: save the selection with the form's rules,
// or load, merge, intersect or subtract a saved one. The select file is closed after each.
#pragma once
#include <string>

#include "selection/search_rules.h"

namespace zodada {

// "SAVE", "LOAD", "MERG", "AND" or "EXCL" on SelectionMarks, its counts and the form's rules
// and second-select choices.
void SelectFILE(const std::string& option, SearchRules& rules);

}  // namespace zodada
