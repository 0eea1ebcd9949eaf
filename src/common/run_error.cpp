/*
 * Turns system error codes into the program's run-time error numbers and throws them as RunError,
 * with the place of the failure in the message.
 */
#include "common/run_error.h"

#include <cerrno>

namespace zodada {

// The base class is built first and copies where into the message, before where is moved into
// where_.
RunError::RunError(int number, std::string where)
    : std::runtime_error("run-time error " + std::to_string(number) + " at " + where),
      number_(number),
      where_(std::move(where)) {}

int RunErrorFromErrno(int err) {
  switch (err) {
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR: return kErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EBUSY:
    case ETXTBSY: return kErrPathFileAccess;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kErrDiskFull;
    case EEXIST: return kErrFileExists;
    case EMFILE:
    case ENFILE: return kErrTooManyFiles;
    case ENAMETOOLONG: return kErrBadFileName;
    case ENOMEM: return kErrOutOfMemory;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return kErrDiskNotReady;
    case EXDEV: return kErrRenameAcrossDisks;
    // A code without a case of its own counts as a device error, 57.
    default: return kErrDeviceIo;
  }
}

void ThrowErrno(int err, const std::string& where) { throw RunError(RunErrorFromErrno(err), where); }

}  // namespace zodada
