/*
 * Turns the two generation counts into a wording by first sorting the pair into a case: ancestor,
 * descendant, sibling, sibling's child, parent's sibling or cousin. Every case but the cousins
 * leaves a table entry and a negative distance m, from which the latin or the common wording adds
 * numbers and prefixes. The pieces go left to right into one blank-filled text, where each write
 * moves the position for the next, so the order of the calls is the order of the words.
 */
#include "core/relationship_names.h"

#include <cstdlib>

#include "common/fixed_text.h"
#include "core/run_state.h"
#include "core/system_tables.h"

namespace zodada {

namespace {

constexpr size_t kWorkWidth = 50;

// Entries of the words table by role (the gender index is added where a role has forms).
enum Entry {
  kNotRelated = 1, kSelf = 2, kParent = 3, kChild = 6, kSibling = 9, kParentSibling = 12,
  kSiblingChild = 15, kCousin = 18, kTwoGenerations = 20, kThreeGenerations = 22, kRemoved = 24,
  kLatinAncestor = 25, kLatinDescendant = 28, kOwnAncestor = 31, kOwnLatinAncestor = 32,
  kOwnDescendant = 33, kOwnLatinDescendant = 34,
};

// Where the position goes after a piece.
enum class Next { PairHere, PairFromStart, SingleHere };

// The work text of 50 blanks and its position (1-based), written piece by piece.
class NameBuilder {
 public:
  NameBuilder(const std::string& style, const std::vector<std::string>& words)
      : longStyle_(style == "L"), shortStyle_(style == "S"), words_(words) {}

  void MainWord(int entry, Next next = Next::SingleHere) { Put(Form(entry, !shortStyle_), next); }
  void PrefixWord(int entry, Next next) { Put(Form(entry, longStyle_), next); }
  void Number(int value, size_t width, Next next) { Put(FixedText(std::to_string(value), width), next); }
  // Moves on without writing (the latin rule's first step when there is no number).
  void MoveOn() { Advance(Next::PairHere); }

  // The text up to and including the first blank of its first pair of blanks.
  std::string Result() const {
    size_t pair = text_.find("  ");
    // The result therefore ends in one blank, unless the text has no pair of blanks left.
    return pair == std::string::npos ? text_ : text_.substr(0, pair + 1);
  }

 private:
  std::string Form(int entry, bool longForm) const {
    // An entry beyond the end of the table counts as an empty row.
    const std::string row = entry < static_cast<int>(words_.size()) ? words_[entry] : "";
    return longForm ? FixedText(Mid(row, 6, 12), 12) : FixedText(Mid(row, 3, 3), 3);
  }

  void Put(const std::string& piece, Next next) {
    // A piece that would pass column 50 is cut, and once the position is beyond it nothing more is
    // written.
    if (pos_ <= kWorkWidth) {
      size_t width = std::min(piece.size(), kWorkWidth - pos_ + 1);
      text_.replace(pos_ - 1, width, piece.substr(0, width));
    }
    Advance(next);
  }

  void Advance(Next next) {
    // The search starts where the last piece began, so it finds the end of that piece. SingleHere
    // stops at the first blank even inside a piece; a pair skips single blanks within it.
    size_t from = next == Next::PairFromStart ? 0 : std::min(pos_ - 1, kWorkWidth);
    size_t found = text_.find(next == Next::SingleHere ? " " : "  ", from);
    pos_ = found == std::string::npos ? kWorkWidth + 1 : found + 1;
    // Leaves one blank between pieces: after "2" in column 1 the long style goes on in column 3,
    // the others in column 2.
    if (longStyle_) ++pos_;
  }

  bool longStyle_;
  bool shortStyle_;
  // Held by reference, so the table must outlive the builder.
  const std::vector<std::string>& words_;
  std::string text_ = std::string(kWorkWidth, ' ');
  size_t pos_ = 1;
};

// 0 male, 1 female, 2 any other letter.
int GenderIndex(const std::string& gender) {
  if (GenderLetters.size() > 1 && gender == GenderLetters[1]) return 0;
  if (GenderLetters.size() > 2 && gender == GenderLetters[2]) return 1;
  return 2;
}

}  // namespace

std::string RelationshipName(const std::string& style, const std::string& gender, int16_t p16, int16_t q16,
                             const std::vector<std::string>& words) {
  NameBuilder name(style, words);
  const int p = p16, q = q16;
  // Fewer than zero generations down cannot be a relationship.
  if (q < p) {
    name.MainWord(kNotRelated);
    return name.Result();
  }
  if (p == 0 && q == 0) {
    name.MainWord(kSelf);
    return name.Result();
  }
  const int rule = RunState.relationshipRule & 3;
  const bool latin = (rule & 2) != 0;
  // Civil differs from common only for cousins; the latin bit also changes the direct and
  // collateral lines.
  const bool numberedCousins = rule != 0;
  const bool ownWords = style == "L" && gender == "X";
  const int e = GenderIndex(gender);
  // Entries with only two forms take the male one for any other letter.
  const int g = e == 2 ? 0 : e;

  int m = 0, main = 0, second = 0;
  if (p == q) {
    m = p;
    main = ownWords ? (latin && m < -1 ? kOwnLatinAncestor : kOwnAncestor)
                    : (latin && m < -1 ? kLatinAncestor : kParent) + e;
  } else if (p == 0) {
    m = -q;
    main = ownWords ? (latin && m < -1 ? kOwnLatinDescendant : kOwnDescendant)
                    : (latin && m < -1 ? kLatinDescendant : kChild) + e;
  } else if (p == -1 && q == 0) {
    m = -1;
    main = kSibling + e;
  } else if (p == -1) {
    m = -q;
    main = kSiblingChild + e;
    second = kLatinDescendant + e;
  } else if (q == p + 1) {
    m = p + 1;
    main = kParentSibling + e;
    second = kLatinAncestor + e;
  } else {
    // v is the cousin degree and r the generations removed: p = -2, q = 1 and p = -3, q = -1 both
    // give v = 1, r = 1.
    const int v = q >= 0 ? -p - 1 : -p + q - 1;
    const int r = std::abs(q);
    if (numberedCousins) {
      // This equals the generations up plus those down, less 3: p = -2, q = 1 is 2 + 3 - 3 = 2.
      name.Number(2 * v + r - 1, 3, Next::PairHere);
      name.MainWord(kCousin + g);
    } else if (r == 0) {
      name.Number(v, 3, Next::PairHere);
      name.MainWord(kCousin + g);
    } else {
      name.Number(v, 3, Next::PairHere);
      // More words follow, so the "M" style shortens the cousin word here, unlike in the branches
      // above.
      name.PrefixWord(kCousin + g, Next::SingleHere);
      name.Number(r, 4, Next::SingleHere);
      name.PrefixWord(kRemoved, Next::SingleHere);
    }
    return name.Result();
  }

  if (latin) {
    if (m < -2) name.Number(-m - 1, 3, Next::PairHere);
    else name.MoveOn();
    // With no number, MoveOn has put the long style at column 2, so its text begins with a blank.
    name.MainWord(main);
    if (second != 0 && m < -1) name.MainWord(second);
    return name.Result();
  }
  const bool longStyle = style == "L";
  // The long style puts the count before the three-generations word, the others after it. For m =
  // -5 the count is 3; m = -3 has the word without a count.
  if (longStyle && m < -3) name.Number(-m - 2, 3, Next::PairHere);
  if (m < -2) {
    name.PrefixWord(kThreeGenerations + g, Next::PairHere);
    if (!longStyle && m < -3) name.Number(-m - 2, 3, Next::PairHere);
  }
  if (m < -1) name.PrefixWord(kTwoGenerations + g, Next::PairFromStart);
  name.MainWord(main);
  return name.Result();
}

}  // namespace zodada
