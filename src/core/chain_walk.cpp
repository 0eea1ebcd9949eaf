#include "core/chain_walk.h"

#include <string>

#include "core/message_context.h"
#include "core/message_display.h"

namespace zodada {

void ReportDamagedChain(std::string_view chainName) {
  if (chainName.empty()) return;
  SetMessageVariable(std::string(chainName));
  ShowMessage("XXXXM058");
}

}  // namespace zodada
