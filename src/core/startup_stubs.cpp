// Start-up steps whose units are not built yet: each succeeds and does nothing. A unit that is
// built removes its line here.
#include "core/calendar.h"
#include "core/family_setups.h"
#include "core/printer_setups.h"
#include "core/shared_state.h"
#include "reporting/report_definitions.h"

namespace zodada {

void LoadFamilySetups() { StatusFlag = kTrue; }
void OpenFamilySetupFile(const std::string&) { StatusFlag = kFalse; }
void SelectFamilySetup(const std::string&) { StatusFlag = kTrue; }
void LoadPrinterSetups() { StatusFlag = kTrue; }
void OpenPrinterSetupFile(const std::string&) { StatusFlag = kFalse; }
void SelectPrinterSetup(const std::string&) { StatusFlag = kTrue; }
void InitDateFormats(int16_t, int16_t) {}
void LoadReportDefinitions(const std::string&) { StatusFlag = kTrue; }

}  // namespace zodada
