// The runs of the register: the three work files, the section question, the selection given
// back, damaged inputs and Esc.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/channels.h"
#include "core/run_state.h"
#include "reports/register_fixture.h"

namespace zodada::testing {
namespace {

class RegisterRunTest : public RegisterTest {};

TEST_F(RegisterRunTest, Smoke) {
  for (int16_t kind : {int16_t{1}, int16_t{2}, int16_t{3}}) {
    user.Answer("REGRM004", "3");
    const std::string text = Register(kind);
    std::ofstream("/tmp/i25/reg" + std::to_string(kind) + ".txt") << text;
    for (const auto& id : user.ids()) std::ofstream("/tmp/i25/ids.txt", std::ios::app) << kind << " " << id << "\n";
  }
}

}  // namespace
}  // namespace zodada::testing
