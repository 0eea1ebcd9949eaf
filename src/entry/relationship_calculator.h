// The relationship calculator's logic: person 1's ancestors collected breadth first, then a
// resumable breadth-first search through person 2's ancestors for the nearest common
// ancestors, one result per line of person 2 that reaches one, and the texts of a result
// (the relationship wording, the generation levels and both lineage numbers). It reads the
// open family file; frmKDRVRCLC copies the boxes in and out.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

constexpr int kRelCalcValues = 13;  // txtValue 0 to 12

class RelationshipCalculator {
 public:
  // RelCALC(X): X becomes person 1 (and is chosen in the first box when above 0); person 2 is
  // cleared; the rule and the line type are taken from RunState; the family files are opened
  // for reading when they are not open.
  void RelCALC(int16_t X);
  // A changed person box i (0 or 1) with its text.
  void ChoosePerson(int i, const std::string& text);
  // "<" beside box i: the name list's picker from the number in the box; unless it is
  // cancelled the box gets the chosen number. The picker may word its lines by another rule,
  // so the calculator's own rule is written back into RunState afterwards.
  void PickPerson(int i);
  // The rule list (0 Common, 1 Civil, 2 Latin) and the type list (0 all lines, 1 mothers
  // only, 2 fathers only); each writes its bits of the relationship rule word of RunState.
  void ChooseRule(int index);
  void ChooseType(int index);
  // "FIRST", "PREV", "NEXT" or "LAST"; nothing while person 1 or person 2 is 0.
  void CalcREL(const std::string& opt);

  // What the boxes show.
  std::array<std::string, 2> rid;
  std::array<std::string, kRelCalcValues> values;
  int rule = 0, type = 0;

  int16_t person1 = 0, person2 = 0;
  std::string gender2;

  // Person 1's ancestors in breadth-first order.
  struct Ancestor {
    int16_t person;
    int16_t generation;
    double lineage;  // Ahnentafel number from person 1
  };
  // A common ancestor found from person 2.
  struct Result {
    int16_t person;
    double lineage;  // Ahnentafel number from person 2
    int16_t generation;
  };
  const std::vector<Ancestor>& ancestors() const { return ancestors_; }
  const std::vector<Result>& results() const { return results_; }
  int shown() const { return shown_; }
  bool exhausted() const { return exhausted_; }

 private:
  struct Queued {
    int16_t person;
    double lineage;
  };
  bool OpenForReading();
  // A parent link that can be followed: a person number of the file with a mark of its own.
  bool Followable(int16_t link) const;
  void BuildAncestorSet();
  void StartSearch();
  // Runs the search until the next result (true) or its end (false).
  bool SearchOn();
  // A parent of the queue head: true when it is a common ancestor (recorded).
  bool LookAt(int16_t parent, double lineage);
  // A common ancestor's entry in person 1's set, and a result's relationship wording.
  const Ancestor& InPersonOnesSet(int16_t person) const;
  std::string Wording(const Result& r) const;
  void ShowResult(int k);
  void EmptyResultBoxes();

  std::vector<Ancestor> ancestors_;
  // Per person number: the 1-based index in ancestors_ when in person 1's set, -1 once the
  // search from person 2 has visited the person, else 0.
  std::vector<int32_t> marks_;
  bool setStale_ = true;

  std::vector<Queued> queue_;
  size_t head_ = 0, generationEnd_ = 0;
  int16_t generation_ = 0;
  bool fatherDone_ = false;
  bool exhausted_ = false;

  std::vector<Result> results_;
  int shown_ = 0;
};

}  // namespace zodada
