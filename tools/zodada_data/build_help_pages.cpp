// The help pages: data/help/*.html copied into the run folder's "ZODADA-Help".
#include <cstdio>
#include <filesystem>

#include "builders.h"

namespace zodada::data_tool {

// Fills the help folder under the run folder with the .html files of the data folder, replacing
// those already there and stopping at the first copy that fails.
bool CopyHelpPages(const std::string& dataDir, const std::string& runDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target = fs::path(runDir) / "ZODADA-Help";
  fs::create_directories(target, ec);
  for (const auto& entry : fs::directory_iterator(fs::path(dataDir) / "help", ec)) {
    if (entry.path().extension() != ".html") continue;
    fs::copy_file(entry.path(), target / entry.path().filename(), fs::copy_options::overwrite_existing, ec);
    if (ec) {
      std::fprintf(stderr, "help page %s: %s\n", entry.path().c_str(), ec.message().c_str());
      return false;
    }
  }
  // When the source folder cannot be opened the loop has no entries, so this test reports it.
  if (ec) {
    std::fprintf(stderr, "help pages in %s: %s\n", dataDir.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

}  // namespace zodada::data_tool
