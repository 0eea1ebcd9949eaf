// The menu tree of the main window and what each item does, as one table: the ids an item sets
// (ProgramId, ReportId, RelationshipKind, ChartKind, UtilityId) and the program entry it calls
// with "INIT", or the window action it asks of the main window. The window builds its menus
// from this table and hands every click to DispatchMenuItem.
#pragma once
#include <string>
#include <vector>

namespace zodada {

// What a menu item does besides setting ids.
enum class MenuAction {
  None,             // opens a submenu, or is always disabled
  CallEntry,        // calls the program entry of `entry` with "INIT"
  UpdateFamily,     // UpdateBusy := -1, load the person form
  FamilySetup,      // show the family file definition window
  PrinterSetup,     // show the printer set-up window
  Exit,
  SelectBase,
  RelationshipStyle,
  RelationshipCalculator,
  DateCalculator,
  SelectionKind,    // SetSelectionKind(selection)
  Customize,        // CustomizeMode := customizeMode, load its window
  LongPlaceNames,
  IndexFile,        // show the index file window
  ReportIndex,      // show the report index preparation window
  About,
  OpenWebPage,
  OpenHelpPage,     // opens `page`
};

struct MenuItem {
  const char* array;     // control array of the item ("mnuKDRVMainR10")
  int index;
  const char* caption;
  const char* submenu;   // array this item opens, or nullptr
  MenuAction action = MenuAction::None;
  const char* programId = nullptr;  // nullptr: left as it is
  const char* reportId = nullptr;
  int relationshipKind = -1;        // -1: left as it is
  int chartKind = -1;
  const char* utilityId = nullptr;
  const char* entry = nullptr;      // program entry key (see program_entries.h)
  int selection = -1;               // for SelectionKind
  const char* customizeMode = nullptr;
  const char* page = nullptr;       // help page
};

// Every item, top level first ("mnuKDRVMainO" and "mnuKDRVMainAbout"), each submenu's items in
// menu order.
const std::vector<MenuItem>& MainMenuItems();
const MenuItem* FindMenuItem(const std::string& array, int index);

// The captions of one menu, each with its access key marked by "&" before it, no two alike
// (letters compared without case): the first capital that starts a word and is not yet taken,
// else the first word's start, else the first free letter; none when every letter is taken.
std::vector<std::string> WithAccessKeys(const std::vector<std::string>& captions);

// The window actions an item may ask for; the main window implements them.
class MainMenuHost {
 public:
  virtual ~MainMenuHost() = default;
  virtual void RunMenuAction(const MenuItem& item) = 0;
};

// Sets the item's ids, then calls its program entry with "INIT" or asks `host` for its action.
void DispatchMenuItem(const MenuItem& item, MainMenuHost& host);

extern std::string CustomizeMode;

}  // namespace zodada
