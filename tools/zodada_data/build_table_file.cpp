// Not built yet: writes nothing.
#include "builders.h"

namespace zodada::data_tool {

bool BuildTableFile(const std::string&, const std::string&) { return true; }

}  // namespace zodada::data_tool
