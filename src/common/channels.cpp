#include "common/channels.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <sys/stat.h>

#include "common/run_error.h"

namespace zodada {

namespace {

struct Channel {
  std::FILE* file = nullptr;
  std::string path;
  ChannelMode mode = ChannelMode::Input;
  bool lastWasWrite = false;
};

std::array<Channel, kLastChannel + 1> channels;
int writesUntilFailure = 0;
int failureError = kErrDiskFull;

Channel& Check(int channel) {
  if (channel < kFirstChannel || channel > kLastChannel)
    throw RunError(kErrBadFileNumber, "channel " + std::to_string(channel));
  return channels[channel];
}

Channel& Open(int channel) {
  Channel& c = Check(channel);
  if (!c.file) throw RunError(kErrBadFileNumber, "channel " + std::to_string(channel) + " not open");
  return c;
}

void CountWrite(const Channel& c) {
  if (writesUntilFailure > 0 && --writesUntilFailure == 0) throw RunError(failureError, c.path);
}

// A stream that switches between reading and writing must be repositioned in between.
void Direction(Channel& c, bool write) {
  if (c.lastWasWrite != write) std::fseek(c.file, 0, SEEK_CUR);
  c.lastWasWrite = write;
}

// The error number of a failed open: a missing folder on the way is "path not found", a missing
// file "file not found".
int OpenErrorNumber(int err, const std::string& path) {
  if (err == ENOENT) {
    auto slash = path.find_last_of('/');
    struct stat st;
    if (slash != std::string::npos && slash > 0 && stat(path.substr(0, slash).c_str(), &st) != 0)
      return kErrPathNotFound;
  }
  return RunErrorFromErrno(err);
}

}  // namespace

void OpenChannel(int channel, const std::string& path, ChannelMode mode) {
  Channel& c = Check(channel);
  if (c.file) throw RunError(kErrFileAlreadyOpen, path);
  if (path.empty()) throw RunError(kErrBadFileName, "empty file name");
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) throw RunError(kErrPathFileAccess, path);
  std::FILE* f = nullptr;
  switch (mode) {
    case ChannelMode::Input: f = std::fopen(path.c_str(), "rb"); break;
    case ChannelMode::BinaryRead: f = std::fopen(path.c_str(), "rb"); break;
    case ChannelMode::Output: f = std::fopen(path.c_str(), "wb"); break;
    case ChannelMode::Append: f = std::fopen(path.c_str(), "ab"); break;
    case ChannelMode::Binary:
      f = std::fopen(path.c_str(), "r+b");
      if (!f && errno == ENOENT) f = std::fopen(path.c_str(), "w+b");
      break;
  }
  if (!f) throw RunError(OpenErrorNumber(errno, path), path);
  c.file = f;
  c.path = path;
  c.mode = mode;
  c.lastWasWrite = false;
}

void CloseChannel(int channel) {
  Channel& c = Check(channel);
  if (!c.file) return;
  // Buffered writes reach the disk here: a failure must not pass as a good close.
  bool failed = std::fclose(c.file) != 0;
  int err = errno;
  std::string path = c.path;
  c = Channel{};
  if (failed) ThrowErrno(err, path);
}

void CloseAllFiles() {
  // Every channel is closed even when one of them fails; the first failure is then raised.
  std::exception_ptr first;
  for (int ch = kFirstChannel; ch <= kLastChannel; ++ch) {
    try {
      CloseChannel(ch);
    } catch (const RunError&) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

void CloseAllFilesQuietly() {
  try {
    CloseAllFiles();
  } catch (const RunError&) {
  }
}

bool ChannelIsOpen(int channel) {
  return channel >= kFirstChannel && channel <= kLastChannel && channels[channel].file;
}

const std::string& ChannelPath(int channel) { return Open(channel).path; }
ChannelMode ChannelModeOf(int channel) { return Open(channel).mode; }

int64_t ChannelLength(int channel) {
  Channel& c = Open(channel);
  std::fflush(c.file);
  struct stat st;
  if (fstat(fileno(c.file), &st) != 0) ThrowErrno(errno, c.path);
  return st.st_size;
}

int64_t ChannelPosition(int channel) {
  Channel& c = Open(channel);
  return std::ftell(c.file) + 1;
}

void SeekChannel(int channel, int64_t position) {
  Channel& c = Open(channel);
  if (position < 1) throw RunError(kErrBadRecordNumber, c.path);
  if (std::fseek(c.file, position - 1, SEEK_SET) != 0) ThrowErrno(errno, c.path);
}

bool ChannelAtEnd(int channel) {
  Channel& c = Open(channel);
  Direction(c, false);
  int ch = std::fgetc(c.file);
  if (ch == EOF) return true;
  std::ungetc(ch, c.file);
  return false;
}

std::string GetBytes(int channel, int64_t position, size_t count) {
  Channel& c = Open(channel);
  if (c.mode != ChannelMode::Binary && c.mode != ChannelMode::BinaryRead)
    throw RunError(kErrBadFileMode, c.path);
  Direction(c, false);
  if (position > 0) SeekChannel(channel, position);
  else if (position < 0) throw RunError(kErrBadRecordNumber, c.path);
  std::string out(count, '\0');
  size_t got = std::fread(out.data(), 1, count, c.file);
  if (got < count && std::ferror(c.file)) {
    std::clearerr(c.file);
    throw RunError(kErrDeviceIo, c.path);
  }
  std::clearerr(c.file);
  // Position after the bytes asked for, as the original's Get moved on past a short read.
  if (got < count) std::fseek(c.file, static_cast<long>(count - got), SEEK_CUR);
  return out;
}

void PutBytes(int channel, int64_t position, std::string_view bytes) {
  Channel& c = Open(channel);
  if (c.mode != ChannelMode::Binary) throw RunError(c.mode == ChannelMode::BinaryRead ? kErrPathFileAccess : kErrBadFileMode, c.path);
  CountWrite(c);
  Direction(c, true);
  if (position > 0) SeekChannel(channel, position);
  else if (position < 0) throw RunError(kErrBadRecordNumber, c.path);
  if (std::fwrite(bytes.data(), 1, bytes.size(), c.file) != bytes.size()) ThrowErrno(errno, c.path);
}

void WriteChannelText(int channel, std::string_view text) {
  Channel& c = Open(channel);
  if (c.mode != ChannelMode::Output && c.mode != ChannelMode::Append && c.mode != ChannelMode::Binary)
    throw RunError(kErrBadFileMode, c.path);
  CountWrite(c);
  Direction(c, true);
  if (std::fwrite(text.data(), 1, text.size(), c.file) != text.size()) ThrowErrno(errno, c.path);
}

char ReadChannelByte(int channel) {
  Channel& c = Open(channel);
  Direction(c, false);
  int ch = std::fgetc(c.file);
  if (ch == EOF) throw RunError(kErrInputPastEnd, c.path);
  return static_cast<char>(ch);
}

std::string ReadChannelLine(int channel) {
  Channel& c = Open(channel);
  Direction(c, false);
  int ch = std::fgetc(c.file);
  if (ch == EOF) throw RunError(kErrInputPastEnd, c.path);
  std::string line;
  while (ch != EOF && ch != '\n' && ch != '\r') {
    line += static_cast<char>(ch);
    ch = std::fgetc(c.file);
  }
  if (ch == '\r') {
    int next = std::fgetc(c.file);
    if (next != '\n' && next != EOF) std::ungetc(next, c.file);
  }
  return line;
}

void FlushChannel(int channel) {
  Channel& c = Open(channel);
  if (std::fflush(c.file) != 0) ThrowErrno(errno, c.path);
}

int OpenForInputError(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kErrPathFileAccess;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return OpenErrorNumber(errno, path);
  std::fclose(f);
  return 0;
}

std::string BesidePath(const std::string& path) { return path + ".saving"; }

void ReplaceWithBeside(const std::string& path) {
  if (std::rename(BesidePath(path).c_str(), path.c_str()) != 0) ThrowErrno(errno, path);
}

void DiscardBeside(const std::string& path) { std::remove(BesidePath(path).c_str()); }

void FailNthWrite(int nth, int error) {
  writesUntilFailure = nth;
  failureError = error;
}

}  // namespace zodada
