// Upper-case translation and sound codes, both driven by system tables so that a language can
// map its own letters: UCTRAN gives multi-character upper-case replacements, SOUNDEX the sound
// digit of any character (UpperCaseMap, UpperCaseTexts and SoundexCodes, loaded at start-up).
#pragma once
#include <string>

namespace zodada {

// The upper-case form of `text` without trailing blanks, at most 100 characters.
std::string Uctran(const std::string& text);

// The sound code of `name` in `code`, whose length is the code length; positions not reached
// keep "0". These rules are the program's own: the first letter's digit does not absorb an
// equal digit after it, letters with digit 0 are skipped without separating equal digits, the
// first character without a digit after the first letter ends the code.
void Soundex(const std::string& name, std::string& code);

}  // namespace zodada
