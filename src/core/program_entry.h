// Program entry: each report, chart, utility and customization program, and the person
// update form, makes itself the current program. Its id ("KDR" + four letters + a blank) names
// the message group its own messages are in and is the text of [PGMNAME].
#pragma once
#include <string>

namespace zodada {

// Makes `programId` current: loads its message group and, unless every group is held at once,
// releases the previous program's group. StatusFlag -1 when it became current, 0 when not
// ("XXXXM025" for a group not named in "GROUPS"). Closes every open file.
void EnterProgram(const std::string& programId);

}  // namespace zodada
