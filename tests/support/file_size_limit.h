// Writes that would make any file longer than a limit fail for the life of the object, as on a
// full disk (EFBIG, run-time error 61): a real failed write, for the writes the channel table
// makes at a commit point or a close.
#pragma once
#include <cstdint>
#include <sys/resource.h>

namespace zodada::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(int64_t bytes);
  ~FileSizeLimit();

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace zodada::testing
