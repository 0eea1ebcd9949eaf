// Family setups at run time: the list of named setups from the family definition file.
#pragma once
#include <string>

namespace zodada {

void LoadFamilySetups();
void OpenFamilySetupFile(const std::string& mode);
void SelectFamilySetup(const std::string& name);

}  // namespace zodada
