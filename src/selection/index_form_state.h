// The state of the index creation form (frmZODADADX) without its window: the index name and
// its creation date, the nine sort-field rows with their self-numbering check boxes, the name
// and date options, the two questions, the buttons acting by caption and the progress panel's
// place. The window copies these values into its controls and passes each event here.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace zodada {

constexpr int kSortRows = 9;           // SFSeq(0) to SFSeq(8): kinds 1 to 9
constexpr int kIdRow = kSortRows - 1;  // the ID Number, always last, greyed
constexpr int kIndexFormHeight = 6700, kIndexFormHeightRun = 5115, kIndexFormHeightAfter = 6540;

class IndexFormState {
 public:
  enum Check { kUnchecked = 0, kChecked = 1, kGrey = 2 };

  std::array<std::string, 4> caption{"Set Options", "Create", "Print", "Return"};  // CMDButton 0-3
  std::array<bool, 4> visible{true, true, true, true};
  bool indexFrameEnabled = true;
  bool optionsEnabled = false;  // the five option frames
  bool formEnabled = true;
  bool progressShown = false;
  int height = kIndexFormHeight;
  bool focusSurname = false;    // Set Options asks for the focus on the Surname check box

  std::string name, created, flag;  // IFName, IFDate, IFFlag
  std::array<int, kSortRows> check{};
  std::array<std::string, kSortRows> seq, order, length;  // SFSeq captions, SFOrd, SFLth
  int nameOption = 0, dateOption = 0;
  int husbandsSurname = 1, sortSeq = 1;  // 0 Yes, 1 No
  int nextPosition = 1;
  std::string remembered;  // the text of the box being edited

  // Called by Return: the window unloads.
  std::function<void()> close;

  IndexFormState();
  // The form's load: the defaults, then the index name (an existing index shows its settings).
  void Load();
  void DefaultSortOptions();
  void ReadSortOptions();
  void ShowSortOptions();
  void ShowIndexName();

  void NameChanged(const std::string& text);
  void Browse();
  void SeqClicked(int row, bool checked);
  void OrderFocused(int row);
  void OrderChanged(int row, const std::string& text);
  void LengthFocused(int row);
  void LengthChanged(int row, const std::string& text);
  // A click of CMDButton(index), acting on its caption.
  void Button(int index);
  // The run's panel: shown in place of the option frames.
  void ShowProgress(bool on);

 private:
  std::string Ascending() const;
  std::string Descending() const;
};

}  // namespace zodada
