// What the main window shows and does, kept free of the window system: the setup list, the
// family file check with its counts, the selection, the relationship base and its relation
// codes, the relationship style and the long place names switch. The window copies the view
// out to its controls after each step.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/main_state.h"

namespace zodada {

struct MainWindowView {
  std::vector<std::pair<std::string, int16_t>> setupEntries;  // MFSetup: 8-character names, sorted; slot
  std::string setupText;                                     // MFSetup's text
  std::string description;                                   // MFDesc
  std::array<std::string, 4> names;                          // MFName(1) to (3)
  std::array<std::string, 3> counts;                         // MFCount(0) to (2)
  int16_t indexFileOk = 0;
  std::array<bool, 5> styleChecked{};                        // style items 1 to 4
};

extern MainWindowView MainView;

// Load steps 3 to 6: the relationship style from its setting, the setup "DEFAULT", the setup
// list and two family file checks.
void LoadMainWindowState();
void BuildFAMSetup();
void CheckFamilyFile();
// A click on MFSetup choosing `text`: checks the family file unless it is the current setup.
void ChooseFamilySetup(const std::string& text);
void SetSelectionKind(int16_t kind);
void SelectBase();
void BuildRelationCodes();
// Relationship Style item `index` (10 Common ... 40 None).
void ChooseRelationshipStyle(int index);
void ConvertToLongPlaceNames();
// "Names:" shows `persons` once the person form has added a person or given one up, while the
// current family file passed its check; with the full file as the selection, "Selected:"
// follows it (the selection is built again from the name file's header).
void ShowPersonCount(int32_t persons);
// After a program that may have added or removed persons (every utility run): when the name
// file no longer holds the persons the window counted, the family file check runs again, so
// that the counts, the selection and the base start anew from the file.
void RecheckFamilyCounts();
// ChangeEnable's steps 1 to 4 on the view, and the enabling of the menus and rows.
MainEnabling ChangeEnable();

// The current setup's 8-character name.
std::string CurrentSetupName();

// A help page's relative path with each folder and file name matched without regard to case
// where the exact spelling does not exist (the pages are spelled "ZODADA-Help" and
// "ZODADA-HELP"); the path as given when nothing matches.
std::string ResolveHelpPage(const std::string& page);
// The product web page (a setting of section "WWW", key "Address").
std::string ProductWebPage();

// Closes the tracked windows in the fixed order; StatusFlag -1 when all closed, 0 when the
// notes form (or the person form, through it) refused.
void UnloadKDRVForms();
// The main window's unload: closes the family files and saves its settings.
void UnloadMainWindow(int top, int left);
// The load's position in twips from the settings, the screen and the window's width.
std::pair<int, int> MainWindowPosition(int screenWidth, int screenHeight, int windowWidth);

void ResetMainWindowModel();

}  // namespace zodada
