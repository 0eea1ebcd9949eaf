// The three built-in sets of drawing characters a printer setup takes its line, regular box
// and highlighted box symbols from, by symbol-set name. Positions: 1 top-left corner, 2 bottom
// T, 3 top-right corner, 4 vertical, 5 right T, 6 left T, 7 horizontal, 8 bottom-left corner,
// 9 top T, 10 bottom-right corner, 11 cross (line symbols only; the twelfth is a blank).
#pragma once
#include <optional>
#include <string>

namespace zodada {

struct SymbolSet {
  std::string name;              // "TYPEWRIT", "CP437", "CP850"
  std::string lineSymbols;       // 12 characters
  std::string boxSymbols;        // 10
  std::string highlightSymbols;  // 10
};

// Entries 0 to 2 of the set-up window's list: typewriter, graphic, graphic #2.
const SymbolSet& BuiltInSymbolSet(int entry);
// The built-in set of this name, none for any other (custom) name.
std::optional<SymbolSet> SymbolSetNamed(const std::string& name);

}  // namespace zodada
