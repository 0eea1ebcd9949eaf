/*
 * Locks a file by opening a descriptor just for the lock and asking flock for it without waiting;
 * fd_ at -1 means nothing is held.
 */
#include "platform/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zodada {

FileLock::~FileLock() { Release(); }

FileLock::Outcome FileLock::Take(const std::string& path) {
  Release();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Outcome::NotTaken;
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // errno is read before close, which may overwrite it.
    const bool elsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return elsewhere ? Outcome::HeldElsewhere : Outcome::NotTaken;
  }
  fd_ = fd;
  path_ = path;
  return Outcome::Taken;
}

void FileLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the descriptor drops its lock
  fd_ = -1;
  path_.clear();
}

}  // namespace zodada
