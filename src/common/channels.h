// The file channel table: files are opened on numbered channels 1 to 7, and many operations
// "close all files". Every file the logic reads or writes goes through here, so that errors
// come back as the run-time error numbers the messages show and tests can make the Nth write
// fail.
//
// The binary modes read and write through one cache of 64 KiB blocks for each open file,
// shared by every channel open on that file (two channels on one file see each other's
// writes) and dropped when the last of them closes. Outside a batch PutBytes writes through to
// the file at once. Inside a batch (BeginBatch) it only changes the held blocks; they are
// written in order at each commit point (CommitBatch), at EndBatch, FlushChannel,
// CloseChannel and CloseAllFiles, when the cache needs room, and before the file is opened on
// a sequential channel. A failed write of held bytes is raised as the RunError of a failed
// PutBytes, with the file's path, and the held bytes are dropped: the cache then shows what
// the file holds. A file opened only for reading (BinaryRead) is mapped into memory once its
// reads have needed a few blocks (a walk over the file), as long as no channel opens it for
// writing; a file another program cuts short meanwhile reads as zero bytes past its new end.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zodada {

constexpr int kFirstChannel = 1;
constexpr int kLastChannel = 7;

enum class ChannelMode {
  Input,       // sequential reading; error 53 when missing
  Output,      // sequential writing; the file is emptied or created
  Append,      // sequential writing at the end; created when missing
  Binary,      // reading and writing at byte positions; created when missing
  BinaryRead,  // reading at byte positions only; error 53 when missing
};

// Opens `path` on `channel`. Errors: 52 bad channel, 55 channel already open, and the
// errno-mapped numbers (53 not found, 76 path not found, 75 access, 61 disk full, ...).
void OpenChannel(int channel, const std::string& path, ChannelMode mode);
void CloseChannel(int channel);  // nothing happens when the channel is not open
void CloseAllFiles();
// Closes every channel where a failure has already been reported: a second error is not raised.
void CloseAllFilesQuietly();
bool ChannelIsOpen(int channel);
const std::string& ChannelPath(int channel);
ChannelMode ChannelModeOf(int channel);

// Length of the open file in bytes (LOF).
int64_t ChannelLength(int channel);
// Position (1-based) of the next byte to read or write (Seek).
int64_t ChannelPosition(int channel);
void SeekChannel(int channel, int64_t position);
// True at the end of a file opened for Input (EOF).
bool ChannelAtEnd(int channel);

// Binary access at 1-based byte positions. A read past the end returns what lies before the
// end followed by zero bytes, and the position moves on past the bytes asked for; callers check
// ChannelLength to tell a damaged file. A position of 0 reads or writes at the current position.
std::string GetBytes(int channel, int64_t position, size_t count);
// The same bytes as GetBytes, without a copy: valid until the next call on any channel.
inline std::string_view ViewBytes(int channel, int64_t position, size_t count);
void PutBytes(int channel, int64_t position, std::string_view bytes);

// Batches on a binary channel open for writing (see above). EndBatch of a channel with no
// batch does nothing.
void BeginBatch(int channel);
void CommitBatch(int channel);
void EndBatch(int channel);
bool ChannelInBatch(int channel);
// Forgets what the batch changed since its last commit point: the file stays as it was then.
void DropBatch(int channel);

// Sequential text: writes bytes as they are (the caller adds "\r\n").
void WriteChannelText(int channel, std::string_view text);
// Reads one byte at the current position; error 62 (input past end) at the end.
char ReadChannelByte(int channel);
// Line Input: the bytes up to CR LF, LF or CR (not included); error 62 at the end. The last
// line of a file may have no line end. A channel open for Input reads its file
// kInputBufferBytes at a time and cuts the lines from those bytes.
std::string ReadChannelLine(int channel);
// The same into `line`, whose room is kept from line to line.
void ReadChannelLine(int channel, std::string& line);
constexpr size_t kInputBufferBytes = 64 * 1024;
// Writes buffered data and held blocks to disk.
void FlushChannel(int channel);

// The existence test: 0 when `path` opens for reading, else the run-time error
// number that opening it gives (53 not found, 76 path not found, 75 access ...). Uses no channel.
int OpenForInputError(const std::string& path);

// Whole-file saves: the new contents are written to a file beside the old one and replace it
// only once written whole and closed, so a failed save leaves the old file as it was.
std::string BesidePath(const std::string& path);
// Renames the file beside `path` over it (errno-mapped errors).
void ReplaceWithBeside(const std::string& path);
// Removes a file left beside `path` by a failed save; nothing when there is none.
void DiscardBeside(const std::string& path);

namespace detail {

// Every record read of a walk comes to ViewBytes, so the common case is answered inline: a
// binary channel whose file is mapped has its view here (the mapping, the file's length and
// the channel's position), kept by the channel table whenever a channel opens or closes and a
// mapping begins or ends. Everything else goes to ViewBytesInFull.
struct MappedView {
  const char* bytes = nullptr;
  int64_t length = 0;
  int64_t* position = nullptr;
};
extern MappedView mappedViews[kLastChannel + 1];
std::string_view ViewBytesInFull(int channel, int64_t position, size_t count);

}  // namespace detail

inline std::string_view ViewBytes(int channel, int64_t position, size_t count) {
  if (channel >= kFirstChannel && channel <= kLastChannel && position > 0) [[likely]] {
    const detail::MappedView& view = detail::mappedViews[channel];
    const int64_t start = position - 1;
    const int64_t end = start + static_cast<int64_t>(count);
    if (view.bytes && count > 0 && end <= view.length) [[likely]] {
      *view.position = end;
      return std::string_view(view.bytes + start, count);
    }
  }
  return detail::ViewBytesInFull(channel, position, count);
}

// Test seam: the Nth write from now (1 = the next one) fails with `error`; 0 turns it off.
void FailNthWrite(int nth, int error = 61);
// Whether the write FailNthWrite asked to fail is still to come.
bool WriteFailurePending();

}  // namespace zodada
