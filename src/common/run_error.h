// Run-time errors, with the numbers the messages show (53 file not found, 62 input past end,
// 71 disk not ready, ...). I/O and format helpers throw RunError; the procedures that "catch
// run-time errors" catch it at their boundary and show "XXXXM030" with its number.
#pragma once
#include <stdexcept>
#include <string>

namespace zodada {

enum RunErrorNumber : int {
  kErrIllegalCall = 5,
  kErrOverflow = 6,
  kErrOutOfMemory = 7,
  kErrSubscript = 9,
  kErrTypeMismatch = 13,
  kErrBadFileNumber = 52,
  kErrFileNotFound = 53,
  kErrBadFileMode = 54,
  kErrFileAlreadyOpen = 55,
  kErrDeviceIo = 57,
  kErrFileExists = 58,
  kErrBadRecordLength = 59,
  kErrDiskFull = 61,
  kErrInputPastEnd = 62,
  kErrBadRecordNumber = 63,
  kErrBadFileName = 64,
  kErrTooManyFiles = 67,
  kErrPermissionDenied = 70,
  kErrDiskNotReady = 71,
  kErrRenameAcrossDisks = 74,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
};

class RunError : public std::runtime_error {
 public:
  RunError(int number, std::string where);
  int number() const { return number_; }
  const std::string& where() const { return where_; }

 private:
  int number_;
  std::string where_;
};

// The run-time error number for a failed system call's errno.
int RunErrorFromErrno(int err);

// Throws the RunError for errno, naming where it happened (a path or an operation).
[[noreturn]] void ThrowErrno(int err, const std::string& where);

}  // namespace zodada
