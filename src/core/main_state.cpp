/*
 * Holds the main window's shared state and turns it into the set of controls the window may
 * enable. ComputeMainEnabling changes none of that state: it fills the flags from the open file
 * and the person form, then lets a busy program override part of them. ResetMainState restores the
 * starting values but leaves the two callbacks installed.
 */
#include "core/main_state.h"

#include "common/fixed_text.h"
#include "core/shared_state.h"

namespace zodada {

int16_t FileOpenOk = 0;
int16_t UpdateBusy = 0;
int16_t BaseSet = 0;
std::string BaseName;
std::string SelectionName;
int16_t RelationStyle = 1;
std::vector<int16_t> RelationCodes;
int16_t NameListStale = 0;
std::function<void()> MainWindowRefresh;
std::function<void()> MainWindowRecheck;

std::string SelectionLabel(int kind) {
  switch (kind) {
    case 0: return "Full File";
    case 1: return "Ancestors";
    case 2: return "Descendants";
    case 3: return "Relatives";
    // The name is read at each call, so the label follows a change of the select file.
    case 4: return RTrim(FileNames[10]);
    case 5: return "Search";
    case 6: return "PtrErrs";
    case 7: return "DataErrs";
    default: return std::string();
  }
}

MainEnabling ComputeMainEnabling(int16_t indexFileOk) {
  const bool open = FileOpenOk != 0;
  const bool busy = UpdateBusy != 0;
  MainEnabling e;
  e.updateFamily = e.relationships = e.selectRecords = e.reportsCharts = open && !busy;
  e.exportImport = e.validation = e.utilitiesCalculator = open && !busy;
  e.familySetup = e.printerSetup = e.utilities = UpdateBusy != -1;
  e.indexFileItem = !FormIsLoaded(3, 32);
  e.labelFamilyFile = e.labelSelections = e.labelNames = e.labelSelected = open;
  e.labelRelationTo = e.labelRelatives = BaseSet != 0;
  e.labelIndexFile = indexFileOk != 0;
  // A window of word 1 (work file, runners, chooser, viewer, selection, node, printer set-up)
  // or the person form keeps the main window from starting anything else.
  if (FormsLoaded[1] != 0 || busy) {
    e.setupList = e.listButton = false;
    e.relationships = e.selectRecords = e.reportsCharts = e.utilities = false;
    e.exportImport = e.validation = e.utilitiesCalculator = e.updateFamily = e.familySetup = false;
    e.hideNameList = true;
  } else {
    e.setupList = true;
    e.listButton = open;
  }
  return e;
}

void ResetMainState() {
  FileOpenOk = 0;
  UpdateBusy = 0;
  BaseSet = 0;
  BaseName.clear();
  SelectionName.clear();
  RelationStyle = 1;
  RelationCodes.clear();
  NameListStale = 0;
}

}  // namespace zodada
