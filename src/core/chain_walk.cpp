#include "core/chain_walk.h"

#include "core/message_context.h"
#include "core/message_display.h"

namespace zodada {

ChainEnd WalkChain(int32_t first, int32_t limit, const ChainStep& step, const std::string& chainName) {
  int32_t link = first;
  for (int32_t visited = 0; link != 0; ++visited) {
    if (visited >= limit) {
      if (!chainName.empty()) {
        SetMessageVariable(chainName);
        ShowMessage("XXXXM058");
      }
      return ChainEnd::Damaged;
    }
    std::optional<int32_t> next = step(link);
    if (!next) return ChainEnd::Stopped;
    link = *next;
  }
  return ChainEnd::Ended;
}

}  // namespace zodada
