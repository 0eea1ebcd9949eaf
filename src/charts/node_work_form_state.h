// The state of the node work file form (frmKDRVNdWk) without its window: the boxes' texts, the
// persons and layout settings, the remembered file and focus, the change marks, and what each
// control does. The window copies these values into its controls and back.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zodada {

class NodeWorkFormState {
 public:
  // Change marks: they decide whether Create File may offer to place the columns alone.
  static constexpr int kFileChanged = 1, kPersonChanged = 2, kMaxGLChanged = 4;
  // NFValue(0) to (8): file, Base ID, its name, ID2, its name, HiGL, Number Nodes, Hi Column,
  // Max GL.
  static constexpr int kFile = 0, kBase = 1, kBaseName = 2, kId2 = 3, kId2Name = 4, kHighLevel = 5,
                       kNodes = 6, kHighColumn = 7, kMaxGL = 8, kNoBox = -1;

  int16_t chartKind = 2;
  std::array<std::string, 9> value{};
  int align = 0;      // cboAlign index, the "Align" setting
  int siblings = 0;   // cboSIBLING index: 0 "Y", 1 "N"
  int16_t maxGL = 99;
  int16_t first = 0, second = 0;
  int fileState = 0;  // the alignment state of the file last read
  std::string lastFile;
  std::string focusText;
  int focused = kNoBox;
  int changes = 0;

  // Called while the builder runs, so the window can show the statistics.
  std::function<void()> refresh;

  // The list of cboAlign for the chart family.
  std::vector<std::string> AlignItems() const;
  bool SecondPersonEnabled() const { return chartKind == 3; }

  // Loading steps 3 to 5: the settings "Align", "MaxGL", "Siblings", then the file.
  void Load();
  void ShowFile();
  void ShowStats();
  void ClearStats();

  void BoxFocused(int box, const std::string& text);
  void BoxLeft(int box);
  // The name list's pick for the "<" button `which` (0 Base ID, 1 ID2).
  void PersonPicked(int which, int16_t id);
  // The chooser set file slot 8 (Browse).
  void FileBrowsed();
  void CreateFile();
  // OKAY: true when the form closes (no box had the focus). Cancel always closes.
  bool Okay();
  void Cancel();
  void SaveSettings() const;

 private:
  void ShowPerson(int box, int16_t person);
};

}  // namespace zodada
