// Report definitions: loading them from the report definition file.
#pragma once
#include <string>
#include <vector>

namespace zodada {

void LoadReportDefinitions(const std::string& request);
// Keeps the report codes of section "REPORTS" (elements 1 to n; element 0 unused) as the
// report catalog and sizes and empties the report arrays for them.
void SetReportCatalog(const std::vector<std::string>& codes);

}  // namespace zodada
