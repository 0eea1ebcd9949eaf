// Not built yet: writes nothing.
#include "builders.h"

namespace zodada::data_tool {

bool BuildReportFile(const std::string&, const std::string&) { return true; }

}  // namespace zodada::data_tool
