#include "support/file_size_limit.h"

#include <csignal>

namespace zodada::testing {

FileSizeLimit::FileSizeLimit(int64_t bytes) {
  // Without this a write past the limit would end the process with SIGXFSZ.
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &previous_);
  rlimit limit = previous_;
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &previous_);
  std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace zodada::testing
