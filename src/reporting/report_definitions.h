// Report definitions: loading them from the report definition file.
#pragma once
#include <string>

namespace zodada {

void LoadReportDefinitions(const std::string& request);

}  // namespace zodada
