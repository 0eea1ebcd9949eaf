// The start-up sequence (initialization file, configuration, family and printer setups, system
// tables, message groups, report definitions) over the shipped files, one of them replaced by
// the input (the first byte says which).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>
#include <iterator>

#include "core/startup.h"
#include "fuzz/fuzz_support.h"

namespace zodada::fuzz {

int FuzzStartUp(const std::string& runDir, const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  if (size < 1) return 0;
  const std::string file = kStartUpFiles[data[0] % std::size(kStartUpFiles)];
  const std::string dir = ScratchDir() + "startup/";
  fs::create_directories(dir);
  // Every run starts from the shipped files, read once: a run may have written one.
  static std::vector<std::pair<std::string, std::string>> shipped;
  if (shipped.empty()) {
    for (const char* name : kStartUpFiles) {
      std::ifstream in(fs::path(runDir) / name, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      shipped.emplace_back(name, bytes.str());
    }
  }
  for (const auto& [name, bytes] : shipped)
    if (name != file) WriteFile(dir + name, bytes);
  WriteFile(dir + file, data + 1, size - 1);
  FreshRun(data, size);
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  StartUp();
  fs::current_path(before);
  return 0;
}

}  // namespace zodada::fuzz
