// How a relative is related to a subject person ("Father", "2 Cousin 1 Removed" ...), built
// from two generation counts and a table of relationship words: the RELATION table of the
// report definitions for reports and lists, RELCODES for the relationship calculator.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

// p = -(generations from the subject up to the common ancestor), q = p + generations down
// to the relative. style "S" short words, "L" long words with blanks between them, any
// other ("M") long main words after short prefixes. gender is compared with the male and
// female letters of GenderLetters, and "X" picks the own words of the long style. words
// holds entry n at index n (characters 3-5 the short form, 6-17 the long form). The wording
// rule is bits 0-1 of RunState.relationshipRule: 0 common, 1 civil, 2 latin.
std::string RelationshipName(const std::string& style, const std::string& gender, int16_t p, int16_t q,
                             const std::vector<std::string>& words);

}  // namespace zodada
