/*
 * Keeps three built-in sets of line symbols, built once on first use, and hands them out by list
 * position as a reference or by name as a copy.
 */
#include "setup/symbol_sets.h"

#include <array>
#include <initializer_list>

#include "common/fixed_text.h"

namespace zodada {

namespace {

std::string Codes(std::initializer_list<int> codes, size_t width) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return FixedText(s, width);
}

const std::array<SymbolSet, 3>& Sets() {
  static const std::array<SymbolSet, 3> sets = {
      SymbolSet{"TYPEWRIT", Codes({43, 43, 43, 33, 43, 43, 45, 43, 43, 43, 43}, 12),
                Codes({43, 43, 43, 33, 43, 43, 45, 43, 43, 43}, 10),
                Codes({43, 43, 43, 33, 43, 43, 45, 43, 43, 43}, 10)},
      SymbolSet{"CP437", Codes({218, 193, 191, 179, 180, 195, 196, 192, 194, 217, 197}, 12),
                Codes({218, 193, 191, 179, 180, 195, 196, 192, 194, 217}, 10),
                Codes({201, 207, 187, 186, 182, 199, 205, 200, 209, 188}, 10)},
      SymbolSet{"CP850", Codes({218, 193, 191, 179, 180, 195, 196, 192, 194, 217, 197}, 12),
                Codes({218, 193, 191, 179, 180, 195, 196, 192, 194, 217}, 10),
                Codes({218, 193, 191, 179, 180, 195, 196, 192, 194, 217}, 10)},
  };
  return sets;
}

}  // namespace

// Entries 0 to 2 are TYPEWRIT, CP437 and CP850. at() throws std::out_of_range for others,
// including negative ones, which convert to huge indexes.
const SymbolSet& BuiltInSymbolSet(int entry) { return Sets().at(static_cast<size_t>(entry)); }

std::optional<SymbolSet> SymbolSetNamed(const std::string& name) {
  // Only the given name is trimmed, so stored names must have no trailing blanks. Case counts:
  // "cp437" finds nothing.
  for (const SymbolSet& s : Sets())
    if (s.name == RTrim(name)) return s;
  return std::nullopt;
}

}  // namespace zodada
