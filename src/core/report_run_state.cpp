/*
 * Holds the one shared instance of the running report's state and line buffers.
 */
#include "core/report_run_state.h"

namespace zodada {

OutputDeviceRecord OutputDevice;
PageStateRecord PageState;
std::string PrintLine = " ";
std::string WrapLine;
std::string LineEnd = "\r\n";
std::vector<std::string> HeadingLines;
int16_t HeadingCount = 0;

}  // namespace zodada
