// An advisory lock (flock) on one file, held from Take until Release or the lock's end. It is
// held on a descriptor of its own, so the files' channels open and close freely beside it; the
// system drops it when the process ends, however it ends.
#pragma once
#include <string>

namespace zodada {

class FileLock {
 public:
  enum class Outcome {
    Taken,          // this lock holds the file now
    HeldElsewhere,  // another process holds it
    NotTaken,       // the file could not be opened to lock it (missing, no permission)
  };

  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  // Takes an exclusive lock without waiting; a lock held before is released first.
  Outcome Take(const std::string& path);
  void Release();
  bool held() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace zodada
