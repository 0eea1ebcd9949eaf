// Printer setups at run time: the list of printer setups from the printer definition file.
#pragma once
#include <string>

namespace zodada {

void LoadPrinterSetups();
void OpenPrinterSetupFile(const std::string& mode);
void SelectPrinterSetup(const std::string& name);

}  // namespace zodada
