/*
 * Checks the built-in symbol sets, fetched by entry number and by name, against their exact
 * characters, and that an unknown name gives no set.
 */
#include "setup/symbol_sets.h"

#include <gtest/gtest.h>

namespace zodada {
namespace {

// Names characters by number, so codes above 127 do not depend on the source file's encoding.
std::string Codes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

TEST(SymbolSetsTest, TheThreeSetsByEntryAndName) {
  const SymbolSet& graphic = BuiltInSymbolSet(1);
  EXPECT_EQ(graphic.name, "CP437");
  EXPECT_EQ(graphic.lineSymbols, Codes({218, 193, 191, 179, 180, 195, 196, 192, 194, 217, 197}) + " ");
  EXPECT_EQ(graphic.highlightSymbols, Codes({201, 207, 187, 186, 182, 199, 205, 200, 209, 188}));
  EXPECT_EQ(BuiltInSymbolSet(0).lineSymbols, "+++!++-++++ ");
  EXPECT_EQ(BuiltInSymbolSet(0).boxSymbols, "+++!++-+++");
  // Trailing blanks in the name are accepted.
  const SymbolSet second = SymbolSetNamed("CP850   ").value();
  EXPECT_EQ(second.highlightSymbols, second.boxSymbols);
  EXPECT_EQ(second.lineSymbols, graphic.lineSymbols);
  EXPECT_FALSE(SymbolSetNamed("MYOWN").has_value());
}

}  // namespace
}  // namespace zodada
