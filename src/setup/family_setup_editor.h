// The logic of the family file definition window (frmKDRVFFDF): the family setups held in
// memory shown and edited one at a time (description, four folders, four dataset names), the
// file names shared by every setup, Add, Delete, Load, Save, Report, and the statistics panel
// with Initialize and Reset, which work on the current setup's family file itself. The window
// copies the controls in before each step and shows what the step left.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zodada {

// A path or dataset box split into a drive letter (a leading letter and ":", empty when
// none) and the rest, without a closing "/" (unless that is all) and trailing blanks.
void SplitDrivePath(const std::string& text, std::string& drive, std::string& path);
// Checks that a folder exists and offers to create it: StatusFlag -1 when it exists or was
// made; else 0 with AnswerKey 27. A relative folder lies below the current directory.
void CheckPath(const std::string& path);
// Creates every missing level of a folder; StatusFlag 0 when one cannot be made.
void MakePath(const std::string& path);

constexpr int kFamilyHeightPlain = 3135;
constexpr int kFamilyHeightLargePanel = 4700;
constexpr int kFamilyHeightSmallPanel = 3975;
constexpr int kFamilyHeightStats = 5100;

class FamilySetupEditor {
 public:
  // The controls.
  std::vector<std::string> setupList;  // FAMSetup: keys, right-trimmed, sorted
  std::vector<int16_t> setupSlots;
  int setupIndex = -1;
  std::string FAMDesc;
  bool chkDefault = false;
  std::array<std::string, 4> txtPATH;
  std::array<std::string, 14> txtFILE;
  std::array<std::string, 14> txtSTAT;
  int filePanel = -1;         // file panel shown, -1 none
  bool statsShown = false;
  int heightTwips = kFamilyHeightPlain;
  bool closed = false;
  int16_t defaultSlot = 0;    // the form's own default-setup slot
  // Refills the main window's setup list (the window puts in the main window's own, which
  // also shows it).
  std::function<void()> buildMainSetupList;

  void Load();
  void FillFamilySetupList();
  void ShowFamilySetup();
  void StoreFamilySetup();
  void ShowFileStats();

  void FAMSetupClick(int index);
  void chkDefaultClick(bool checked);
  void cmdADDClick();
  void cmdDELClick();
  void cmdLOADClick();
  void cmdSAVEClick();
  void cmdPRINTClick();
  void cmdCANCELClick();
  void cmdRETURNClick();
  void cmdFILESClick(int panel);
  void cmdBROWSEClick(int row);
  void cmdSTATSClick();
  void cmdINITClick();
  void cmdRESETClick();
  // The close box (also the end of Cancel and Return).
  void Unload();
};

}  // namespace zodada
