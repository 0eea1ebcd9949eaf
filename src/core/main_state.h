// State of the main window shared with the rest of the program, and the rules that enable its
// menus and rows (applied by the window's ChangeEnable).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zodada {

extern int16_t FileOpenOk;      // -1 when the current family file opened and passed its check
extern int16_t UpdateBusy;      // -1 while the person form is open
extern int16_t BaseSet;         // -1 once a relationship base was chosen for the current setup
extern std::string BaseName;
extern std::string SelectionName;
extern int16_t RelationStyle;   // 1 Common, 2 Civil, 3 Latin, 4 None; 0 when out of range
extern std::vector<int16_t> RelationCodes;  // by person number; element 0 unused
extern int16_t NameListStale;   // -1 when the name list must rebuild its lines
// The window's own refresh (ChangeEnable's repaint), installed by the window.
extern std::function<void()> MainWindowRefresh;
// The window's check of the family after a program that may have added or removed persons
// (RecheckFamilyCounts), installed by the window.
extern std::function<void()> MainWindowRecheck;

// The label of a selection kind ("Full File" ... "DataErrs"); kind 4 is the select file's name.
// Empty for any other kind.
std::string SelectionLabel(int kind);


struct MainEnabling {
  bool updateFamily = false, relationships = false, selectRecords = false, reportsCharts = false;
  bool exportImport = false, validation = false, utilitiesCalculator = false;
  bool familySetup = false, printerSetup = false, utilities = false, indexFileItem = false;
  bool labelFamilyFile = false, labelSelections = false, labelNames = false, labelSelected = false;
  bool labelRelationTo = false, labelRelatives = false, labelIndexFile = false;
  bool setupList = false, listButton = false, hideNameList = false;
};

// The enabling rules for the current state; `indexFileOk` is the window's own check result.
MainEnabling ComputeMainEnabling(int16_t indexFileOk);

void ResetMainState();

}  // namespace zodada
