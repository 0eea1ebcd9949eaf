// Keeping the linked structures of the open family file in order when a person or a family
// record changes: each person's chain of family records (latest marriage first), each parent's
// chain of children (earliest birth first), and the place-names records of a person or family.
// Outcomes are in StatusFlag; every record changed is written.
#pragma once
#include <cstdint>
#include <string>

namespace zodada {

// The place texts as they were shown when the record was displayed (41 characters each); the
// entry forms fill these and the current texts of core/record_access.h, and saving compares them.
extern std::string BirthPlaceEdit, DeathPlaceEdit, MarriagePlaceEdit, EndPlaceEdit;

// "ADD" links family record q into person p's marriage chain, "REM" unlinks it.
void LinkMarriage(const std::string& word, int16_t p, int16_t q);
// The next-marriage link of `person` in the Marriage record just read: partner 1's link when
// the person is partner 1, partner 2's when partner 2, else 0.
int16_t NextMarriageOf(int16_t person);
// "ADD" links the child in PersonCopy into parent p's child chain (the caller writes the child
// afterwards); "REM" unlinks it, given the child's stored record in Person and the same child in
// PersonCopy, and writes the child without its link to p.
void LinkChild(const std::string& word, int16_t p);
// The number of children in parent p's child chain whose other parent is q (either as father
// or as mother); a damaged chain counts the children read before it. Person is kept.
int16_t CoupleChildCount(int16_t p, int16_t q);
// Replaces the place records of an owner (kind 1 a person's birth and death places, kind 3 a
// family record's marriage and end places) when the texts changed; `first` is the owner's
// place-names field and becomes the new head.
void SavePlaceNames(int16_t& first, int kind, int16_t owner);

// Reads the place texts of an owner (kind 1 the birth and death places, kind 3 the marriage and
// end places) from its place-names record `first`: a short record gives both, long records
// give one each along their links. The texts come back without trailing blanks; a looping
// chain gives "XXXXM058" and keeps what was read.
void ReadPlaceNames(int16_t first, int kind, std::string& place1, std::string& place2);

void ResetChainLinks();

}  // namespace zodada
