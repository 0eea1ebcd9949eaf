// zodada_data DATA_DIR RUN_DIR: builds every shipped definition file from its sources.
#include <cstdio>
#include <filesystem>

#include "builders.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zodada_data DATA_DIR RUN_DIR\n");
    return 2;
  }
  std::string data = argv[1], run = argv[2];
  std::filesystem::create_directories(run);
  using namespace zodada::data_tool;
  bool ok = BuildInitFile(data, run) && BuildTableFile(data, run) && BuildMessageFile(data, run) &&
            BuildSetupFiles(data, run) && BuildReportFile(data, run) && CopyHelpPages(data, run);
  return ok ? 0 : 1;
}
