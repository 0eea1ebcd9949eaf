#include "common/channels.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/run_error.h"

namespace zodada {

detail::MappedView detail::mappedViews[kLastChannel + 1];

namespace {

constexpr int64_t kBlockSize = 64 * 1024;
// At most this many blocks of one file are held (16 MiB); a full cache writes its dirty blocks
// and starts again empty.
constexpr size_t kMaxCachedBlocks = 256;
// The first bytes of a file, where the header lies, are written last (FlushBlocks).
constexpr int64_t kHeaderBytes = 512;
// The stdio buffer of the sequential writing modes (the report file on channel 4 above all).
constexpr size_t kStreamBuffer = 64 * 1024;

struct Block {
  char bytes[kBlockSize];
  // The bytes written inside a batch and not yet on disk: [dirtyFrom, dirtyTo).
  int64_t dirtyFrom = kBlockSize, dirtyTo = 0;
  bool Dirty() const { return dirtyFrom < dirtyTo; }
};

// The cached blocks of one open file, shared by every binary channel open on it, so that two
// channels on the same file see each other's writes. Files are opened for one operation and
// closed after it, so the blocks live only while a channel is open on the file.
// Blocks of closed files kept for the next file opened: a family is read again and again, one
// operation after the other, and fresh memory would be paged in each time.
constexpr size_t kMaxSpareBlocks = 128;
std::vector<std::unique_ptr<Block>> spareBlocks;

// A file opened only for reading, of at least one block and at most kMaxMappedBytes, is mapped
// into memory once its reads have needed kBlocksBeforeMapping blocks: a walk over a family then
// reads it where the system holds it, with no copy, while an operation that reads a record or
// two (the header and a person, as a form does) costs no more than those blocks. The mapping
// lasts while no channel may write the file: a channel that opens it for writing (or a
// sequential one that may empty or extend it) ends it for good, and the cache goes on with
// blocks read from the file.
constexpr int64_t kMaxMappedBytes = 64 * 1024 * 1024;
constexpr size_t kBlocksBeforeMapping = 2;

// The live mappings, for the bus-error guard (see GuardMappings). One cache at most for each
// channel, so one slot for each.
struct MappedRange {
  std::atomic<uintptr_t> start{0};
  std::atomic<size_t> length{0};
};
std::array<MappedRange, kLastChannel + 1> mappedRanges;

struct FileCache {
  dev_t device = 0;
  ino_t inode = 0;
  int64_t length = 0;  // the file's length, the writes not yet on disk included
  std::vector<std::unique_ptr<Block>> blocks;  // by block number; null when not held
  size_t held = 0;
  size_t dirty = 0;
  bool mappable = false;         // may still be mapped (see kBlocksBeforeMapping)
  const char* mapped = nullptr;  // the mapped file; then no block is held
  size_t mappedLength = 0;
  MappedRange* range = nullptr;

  FileCache() = default;
  FileCache(const FileCache&) = delete;
  FileCache& operator=(const FileCache&) = delete;
  ~FileCache() {
    Clear();
    Unmap();
  }
  void Unmap() {
    mappable = false;
    if (!mapped) return;
    for (detail::MappedView& view : detail::mappedViews)
      if (view.bytes == mapped) view = {};
    range->start = 0;
    range->length = 0;
    ::munmap(const_cast<char*>(mapped), mappedLength);
    mapped = nullptr;
    mappedLength = 0;
    range = nullptr;
  }
  // Lets go of every block.
  void Clear() {
    for (auto& block : blocks)
      if (block && spareBlocks.size() < kMaxSpareBlocks) spareBlocks.push_back(std::move(block));
    blocks.clear();
    held = 0;
    dirty = 0;
  }
};

// What a channel open for Input has read of its file: the bytes from file offset `start` on,
// read kInputBufferBytes at a time. Lines and bytes are taken from here, so that a file is
// read in a few large reads, however short its lines. The file offset of `fd` is always
// start + end.
struct InputBuffer {
  int fd = -1;
  std::unique_ptr<char[]> bytes;
  int64_t start = 0;
  size_t at = 0, end = 0;  // the next byte to take; the end of the bytes read
};

struct Channel {
  std::FILE* file = nullptr;  // the sequential writing modes
  std::unique_ptr<char[]> buffer;
  InputBuffer input;          // Input
  int fd = -1;                // the binary modes
  std::shared_ptr<FileCache> cache;
  int64_t position = 0;       // binary modes: the next byte, counted from 0
  bool batch = false;
  std::string scratch;        // a view that spans blocks or the end of the file
  std::string path;
  ChannelMode mode = ChannelMode::Input;

  bool IsBinary() const { return fd >= 0; }
  bool IsInput() const { return input.fd >= 0; }
  bool IsOpen() const { return file || fd >= 0 || input.fd >= 0; }
};

std::array<Channel, kLastChannel + 1> channels;

// The view of `channel` for the inline ViewBytes: its mapping, or none.
void UpdateView(int channel) {
  const Channel& c = channels[channel];
  detail::MappedView& view = detail::mappedViews[channel];
  if (c.fd >= 0 && c.cache && c.cache->mapped) view = {c.cache->mapped, c.cache->length, &channels[channel].position};
  else view = {};
}

int writesUntilFailure = 0;
int failureError = kErrDiskFull;

Channel& Check(int channel) {
  if (channel < kFirstChannel || channel > kLastChannel)
    throw RunError(kErrBadFileNumber, "channel " + std::to_string(channel));
  return channels[channel];
}

Channel& Open(int channel) {
  Channel& c = Check(channel);
  if (!c.IsOpen()) throw RunError(kErrBadFileNumber, "channel " + std::to_string(channel) + " not open");
  return c;
}

void CountWrite(const Channel& c) {
  if (writesUntilFailure > 0 && --writesUntilFailure == 0) throw RunError(failureError, c.path);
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

// Writes all of `count` bytes at byte `offset`; false with errno set when the system refuses.
bool WriteAt(int fd, const char* bytes, int64_t count, int64_t offset) {
  while (count > 0) {
    ssize_t done = ::pwrite(fd, bytes, static_cast<size_t>(count), offset);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (done == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes += done;
    count -= done;
    offset += done;
  }
  return true;
}

// A binary channel that may write the file `cache` holds (the one that flushes its blocks).
Channel* Writer(const FileCache& cache) {
  for (int ch = kFirstChannel; ch <= kLastChannel; ++ch)
    if (channels[ch].cache.get() == &cache && channels[ch].mode == ChannelMode::Binary) return &channels[ch];
  return nullptr;
}

// Forgets every held block and takes the length from the disk again: after a failed write the
// cache must not show bytes that are not in the file.
void DropBlocks(FileCache& cache, int fd) {
  cache.Clear();
  struct stat st;
  if (fstat(fd, &st) == 0) cache.length = st.st_size;
}

// Writes the dirty blocks of `cache` in block order, the first bytes of the file last: they
// hold the header of every binary file the program writes (its record count), so a write that
// fails or a run stopped in the middle leaves the header of the last commit point, which counts
// only records already on disk. A failed write is raised as a run-time error with the file's
// path.
void FlushBlocks(FileCache& cache) {
  if (cache.dirty == 0) return;
  Channel* writer = Writer(cache);
  if (!writer) return;  // the last writer is closed: its close wrote or dropped the blocks
  auto write = [&](Block& block, int64_t start, int64_t from, int64_t to) {
    to = std::min(to, cache.length - start);
    if (to > from && !WriteAt(writer->fd, block.bytes + from, to - from, start + from)) {
      int err = errno;
      DropBlocks(cache, writer->fd);
      ThrowErrno(err, writer->path);
    }
  };
  Block* first = cache.blocks.empty() ? nullptr : cache.blocks[0].get();
  if (first && first->Dirty()) write(*first, 0, std::max(first->dirtyFrom, kHeaderBytes), first->dirtyTo);
  for (size_t number = 1; number < cache.blocks.size(); ++number) {
    Block* block = cache.blocks[number].get();
    if (!block || !block->Dirty()) continue;
    write(*block, static_cast<int64_t>(number) * kBlockSize, block->dirtyFrom, block->dirtyTo);
    block->dirtyFrom = kBlockSize;
    block->dirtyTo = 0;
    --cache.dirty;
  }
  if (first && first->Dirty()) {
    write(*first, 0, first->dirtyFrom, std::min(first->dirtyTo, kHeaderBytes));
    first->dirtyFrom = kBlockSize;
    first->dirtyTo = 0;
    --cache.dirty;
  }
}

// Block `number` of the channel's file, read from disk (zero bytes past its end) when not held.
Block& LoadBlock(Channel& c, size_t number);

inline Block& HeldBlock(Channel& c, size_t number) {
  FileCache& cache = *c.cache;
  if (number < cache.blocks.size() && cache.blocks[number]) [[likely]]
    return *cache.blocks[number];
  return LoadBlock(c, number);
}

Block& LoadBlock(Channel& c, size_t number) {
  FileCache& cache = *c.cache;
  if (cache.held >= kMaxCachedBlocks) {
    FlushBlocks(cache);
    cache.Clear();
  }
  if (cache.blocks.size() <= number) cache.blocks.resize(number + 1);
  // Its bytes are read or zeroed below.
  std::unique_ptr<Block> block;
  if (spareBlocks.empty()) {
    block.reset(new Block);
  } else {
    block = std::move(spareBlocks.back());
    spareBlocks.pop_back();
    block->dirtyFrom = kBlockSize;
    block->dirtyTo = 0;
  }
  int64_t got = 0, start = static_cast<int64_t>(number) * kBlockSize;
  while (got < kBlockSize) {
    ssize_t n = ::pread(c.fd, block->bytes + got, static_cast<size_t>(kBlockSize - got), start + got);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw RunError(kErrDeviceIo, c.path);
    }
    if (n == 0) break;
    got += n;
  }
  std::memset(block->bytes + got, 0, static_cast<size_t>(kBlockSize - got));
  cache.blocks[number] = std::move(block);
  ++cache.held;
  return *cache.blocks[number];
}

void CheckReadable(const Channel& c) {
  if (c.mode != ChannelMode::Binary && c.mode != ChannelMode::BinaryRead) throw RunError(kErrBadFileMode, c.path);
}

void CheckWritable(const Channel& c) {
  if (c.mode != ChannelMode::Binary)
    throw RunError(c.mode == ChannelMode::BinaryRead ? kErrPathFileAccess : kErrBadFileMode, c.path);
}

// The byte position (from 0) a 1-based position names, 0 for the current one.
int64_t Start(Channel& c, int64_t position) {
  if (position < 0) throw RunError(kErrBadRecordNumber, c.path);
  return position > 0 ? position - 1 : c.position;
}

// The first of the `count` bytes at `start` (from 0, never negative) where they lie together
// before the end of the file, in the mapping or in one block already held; null otherwise.
inline const char* BytesInPlace(const FileCache& cache, int64_t start, size_t count) {
  if (count == 0 || start + static_cast<int64_t>(count) > cache.length) return nullptr;
  if (cache.mapped) return cache.mapped + start;
  const uint64_t at = static_cast<uint64_t>(start);
  const uint64_t number = at / static_cast<uint64_t>(kBlockSize);
  const uint64_t offset = at % static_cast<uint64_t>(kBlockSize);
  if (offset + count > static_cast<uint64_t>(kBlockSize) || number >= cache.blocks.size() || !cache.blocks[number])
    return nullptr;
  return cache.blocks[number]->bytes + offset;
}

// The bytes at [start, start + count) of a binary channel; zero bytes past the end.
std::string_view ScratchBytes(Channel& c, int64_t start, size_t count);

// Maps the file of a read-only cache that has read enough blocks (see kBlocksBeforeMapping);
// true when the cache now reads from the mapping.
bool MapWhenWalked(Channel& c);

inline std::string_view BytesAt(Channel& c, int64_t start, size_t count) {
  if (count == 0) return {};
  if (const char* bytes = BytesInPlace(*c.cache, start, count)) [[likely]]
    return std::string_view(bytes, count);
  if (c.cache->mappable && c.cache->held >= kBlocksBeforeMapping && MapWhenWalked(c)) return BytesAt(c, start, count);
  int64_t offset = start % kBlockSize;
  if (!c.cache->mapped && offset + static_cast<int64_t>(count) <= kBlockSize &&
      start + static_cast<int64_t>(count) <= c.cache->length)
    return std::string_view(HeldBlock(c, static_cast<size_t>(start / kBlockSize)).bytes + offset, count);
  return ScratchBytes(c, start, count);
}

// The bytes of a read that spans blocks or the end of the file, copied together.
std::string_view ScratchBytes(Channel& c, int64_t start, size_t count) {
  FileCache& cache = *c.cache;
  int64_t end = start + static_cast<int64_t>(count);
  c.scratch.assign(count, '\0');
  if (cache.mapped) {
    if (start < cache.length)
      std::memcpy(c.scratch.data(), cache.mapped + start, static_cast<size_t>(std::min(end, cache.length) - start));
    return c.scratch;
  }
  for (int64_t at = start; at < std::min(end, cache.length);) {
    Block& block = HeldBlock(c, static_cast<size_t>(at / kBlockSize));
    int64_t from = at % kBlockSize;
    int64_t n = std::min({kBlockSize - from, end - at, cache.length - at});
    std::memcpy(c.scratch.data() + (at - start), block.bytes + from, static_cast<size_t>(n));
    at += n;
  }
  return c.scratch;
}

// Writes `bytes` at byte `start` of a binary channel: at once to the file, or into the held
// blocks inside a batch.
void WriteBytesAt(Channel& c, int64_t start, std::string_view bytes) {
  FileCache& cache = *c.cache;
  int64_t end = start + static_cast<int64_t>(bytes.size());
  if (!c.batch) {
    if (!WriteAt(c.fd, bytes.data(), static_cast<int64_t>(bytes.size()), start)) ThrowErrno(errno, c.path);
    for (int64_t at = start; at < end;) {
      size_t number = static_cast<size_t>(at / kBlockSize);
      int64_t from = at % kBlockSize;
      int64_t n = std::min(kBlockSize - from, end - at);
      if (number < cache.blocks.size() && cache.blocks[number])
        std::memcpy(cache.blocks[number]->bytes + from, bytes.data() + (at - start), static_cast<size_t>(n));
      at += n;
    }
  } else {
    for (int64_t at = start; at < end;) {
      Block& block = HeldBlock(c, static_cast<size_t>(at / kBlockSize));
      int64_t from = at % kBlockSize;
      int64_t n = std::min(kBlockSize - from, end - at);
      std::memcpy(block.bytes + from, bytes.data() + (at - start), static_cast<size_t>(n));
      if (!block.Dirty()) ++cache.dirty;
      block.dirtyFrom = std::min(block.dirtyFrom, from);
      block.dirtyTo = std::max(block.dirtyTo, from + n);
      at += n;
    }
  }
  cache.length = std::max(cache.length, end);
  c.position = end;
}

// A file cut short by another program while it is mapped would fault the reads past its new
// end with a bus error. The guard puts zero pages in place of what the file lost, so those
// reads give zero bytes, as a read past the end does; a bus error elsewhere goes on to the
// action that was set before.
struct sigaction previousBusAction;
uintptr_t pageSize = 4096;

void OnBusError(int signal, siginfo_t* info, void* context) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(info->si_addr);
  for (const MappedRange& range : mappedRanges) {
    const uintptr_t start = range.start, length = range.length;
    if (start == 0 || at < start || at >= start + length) continue;
    const uintptr_t page = at & ~(pageSize - 1);
    if (::mmap(reinterpret_cast<void*>(page), start + length - page, PROT_READ,
               MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED)
      return;
  }
  if (previousBusAction.sa_flags & SA_SIGINFO) return previousBusAction.sa_sigaction(signal, info, context);
  if (previousBusAction.sa_handler != SIG_DFL && previousBusAction.sa_handler != SIG_IGN)
    return previousBusAction.sa_handler(signal);
  // The default action: the fault comes again when the handler returns.
  ::signal(SIGBUS, SIG_DFL);
}

void GuardMappings() {
  static bool guarded = false;
  if (guarded) return;
  guarded = true;
  pageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, &previousBusAction);
}

// Maps the file of a read-only cache when its size suits; otherwise, or when the system
// refuses, the cache goes on reading blocks.
void MapFile(FileCache& cache, int fd) {
  if (cache.length < kBlockSize || cache.length > kMaxMappedBytes) return;
  MappedRange* range = nullptr;
  for (MappedRange& r : mappedRanges)
    if (r.start == 0) {
      range = &r;
      break;
    }
  if (!range) return;
  GuardMappings();
  // Populated at once: a file mapped here is being walked, and one call that maps every page
  // costs less than a fault for each.
  void* bytes = ::mmap(nullptr, static_cast<size_t>(cache.length), PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
  if (bytes == MAP_FAILED) return;
  cache.mapped = static_cast<const char*>(bytes);
  cache.mappedLength = static_cast<size_t>(cache.length);
  cache.range = range;
  range->length = static_cast<size_t>(cache.length);
  range->start = reinterpret_cast<uintptr_t>(bytes);
}

bool MapWhenWalked(Channel& c) {
  FileCache& cache = *c.cache;
  cache.mappable = false;
  MapFile(cache, c.fd);
  if (!cache.mapped) return false;
  cache.Clear();  // a read-only cache holds no dirty block
  for (int ch = kFirstChannel; ch <= kLastChannel; ++ch)
    if (channels[ch].cache.get() == &cache) UpdateView(ch);
  return true;
}

// The cache of another binary channel open on the file `st` describes.
std::shared_ptr<FileCache> CacheOf(const struct stat& st) {
  for (int ch = kFirstChannel; ch <= kLastChannel; ++ch) {
    const auto& cache = channels[ch].cache;
    if (cache && cache->device == st.st_dev && cache->inode == st.st_ino) return cache;
  }
  return nullptr;
}

void OpenBinary(Channel& c, const std::string& path, ChannelMode mode) {
  int fd = mode == ChannelMode::Binary ? ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)
                                       : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw RunError(OpenErrorNumber(errno, path), path);
  struct stat st;
  if (fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    ThrowErrno(err, path);
  }
  c.cache = CacheOf(st);
  if (!c.cache) {
    c.cache = std::make_shared<FileCache>();
    c.cache->device = st.st_dev;
    c.cache->inode = st.st_ino;
    c.cache->length = st.st_size;
    c.cache->mappable = mode == ChannelMode::BinaryRead;
  } else if (mode == ChannelMode::Binary) {
    c.cache->Unmap();
  }
  c.fd = fd;
}

void OpenStream(Channel& c, const std::string& path, ChannelMode mode) {
  // A file read or written in sequence sees what a batch on a binary channel wrote before.
  struct stat st;
  if (stat(path.c_str(), &st) == 0)
    if (auto cache = CacheOf(st)) {
      FlushBlocks(*cache);
      if (mode != ChannelMode::Input) cache->Unmap();
    }
  if (mode == ChannelMode::Input) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw RunError(OpenErrorNumber(errno, path), path);
    c.input.bytes.reset(new char[kInputBufferBytes]);
    c.input.fd = fd;
    return;
  }
  std::FILE* f = std::fopen(path.c_str(), mode == ChannelMode::Output ? "wb" : "ab");
  if (!f) throw RunError(OpenErrorNumber(errno, path), path);
  c.buffer.reset(new char[kStreamBuffer]);
  std::setvbuf(f, c.buffer.get(), _IOFBF, kStreamBuffer);
  c.file = f;
}

// Makes sure an Input channel has a byte to take: reads the next piece of the file when every
// byte read has been taken. False at the end of the file; a failed read is a device error.
bool Fill(Channel& c) {
  InputBuffer& in = c.input;
  if (in.at < in.end) [[likely]]
    return true;
  in.start += static_cast<int64_t>(in.end);
  in.at = in.end = 0;
  for (;;) {
    const ssize_t n = ::read(in.fd, in.bytes.get(), kInputBufferBytes);
    if (n >= 0) {
      in.end = static_cast<size_t>(n);
      return n > 0;
    }
    if (errno != EINTR) throw RunError(kErrDeviceIo, c.path);
  }
}

}  // namespace

void OpenChannel(int channel, const std::string& path, ChannelMode mode) {
  Channel& c = Check(channel);
  if (c.IsOpen()) throw RunError(kErrFileAlreadyOpen, path);
  if (path.empty()) throw RunError(kErrBadFileName, "empty file name");
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) throw RunError(kErrPathFileAccess, path);
  if (mode == ChannelMode::Binary || mode == ChannelMode::BinaryRead) OpenBinary(c, path, mode);
  else OpenStream(c, path, mode);
  c.path = path;
  c.mode = mode;
  c.position = 0;
  c.batch = false;
  UpdateView(channel);
}

void CloseChannel(int channel) {
  Channel& c = Check(channel);
  if (!c.IsOpen()) return;
  detail::mappedViews[channel] = {};
  std::string path = c.path;
  int err = 0;
  bool failed = false;
  if (c.IsBinary()) {
    // The writes of a batch reach the disk here: a failure must not pass as a good close.
    if (c.mode == ChannelMode::Binary) {
      try {
        FlushBlocks(*c.cache);
      } catch (const RunError&) {
        ::close(c.fd);
        c = Channel{};
        throw;
      }
    }
    failed = ::close(c.fd) != 0;
    err = errno;
  } else if (c.IsInput()) {
    failed = ::close(c.input.fd) != 0;
    err = errno;
  } else {
    // Buffered writes reach the disk here: a failure must not pass as a good close.
    failed = std::fclose(c.file) != 0;
    err = errno;
  }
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
  return channel >= kFirstChannel && channel <= kLastChannel && channels[channel].IsOpen();
}

const std::string& ChannelPath(int channel) { return Open(channel).path; }
ChannelMode ChannelModeOf(int channel) { return Open(channel).mode; }

int64_t ChannelLength(int channel) {
  Channel& c = Open(channel);
  if (c.IsBinary()) return c.cache->length;
  if (!c.IsInput()) std::fflush(c.file);
  struct stat st;
  if (fstat(c.IsInput() ? c.input.fd : fileno(c.file), &st) != 0) ThrowErrno(errno, c.path);
  return st.st_size;
}

int64_t ChannelPosition(int channel) {
  Channel& c = Open(channel);
  if (c.IsBinary()) return c.position + 1;
  if (c.IsInput()) return c.input.start + static_cast<int64_t>(c.input.at) + 1;
  return std::ftell(c.file) + 1;
}

void SeekChannel(int channel, int64_t position) {
  Channel& c = Open(channel);
  if (position < 1) throw RunError(kErrBadRecordNumber, c.path);
  if (c.IsBinary()) {
    c.position = position - 1;
  } else if (c.IsInput()) {
    // Within the bytes read the buffer is kept; elsewhere the next take reads from there.
    InputBuffer& in = c.input;
    const int64_t offset = position - 1;
    if (offset >= in.start && offset <= in.start + static_cast<int64_t>(in.end)) {
      in.at = static_cast<size_t>(offset - in.start);
    } else {
      if (::lseek(in.fd, offset, SEEK_SET) < 0) ThrowErrno(errno, c.path);
      in.start = offset;
      in.at = in.end = 0;
    }
  } else if (std::fseek(c.file, position - 1, SEEK_SET) != 0) {
    ThrowErrno(errno, c.path);
  }
}

bool ChannelAtEnd(int channel) {
  Channel& c = Open(channel);
  if (c.IsBinary()) return c.position >= c.cache->length;
  // A channel open for writing has nothing to read.
  return !c.IsInput() || !Fill(c);
}

// The checks with their errors, reads that span blocks or the end of the file, and blocks not
// yet held; first the common case of bytes that lie together in one block already held.
std::string_view detail::ViewBytesInFull(int channel, int64_t position, size_t count) {
  if (channel >= kFirstChannel && channel <= kLastChannel && position >= 0) [[likely]] {
    Channel& c = channels[channel];
    if (c.fd >= 0) [[likely]] {
      const int64_t start = position > 0 ? position - 1 : c.position;
      if (const char* bytes = BytesInPlace(*c.cache, start, count)) [[likely]] {
        c.position = start + static_cast<int64_t>(count);
        return std::string_view(bytes, count);
      }
    }
  }
  Channel& c = Open(channel);
  CheckReadable(c);
  int64_t start = Start(c, position);
  std::string_view bytes = BytesAt(c, start, count);
  // The position moves on past the bytes asked for, a short read at the end included.
  c.position = start + static_cast<int64_t>(count);
  return bytes;
}

std::string GetBytes(int channel, int64_t position, size_t count) {
  return std::string(ViewBytes(channel, position, count));
}

void PutBytes(int channel, int64_t position, std::string_view bytes) {
  Channel& c = Open(channel);
  CheckWritable(c);
  CountWrite(c);
  WriteBytesAt(c, Start(c, position), bytes);
}

void WriteChannelText(int channel, std::string_view text) {
  Channel& c = Open(channel);
  if (c.mode != ChannelMode::Output && c.mode != ChannelMode::Append && c.mode != ChannelMode::Binary)
    throw RunError(kErrBadFileMode, c.path);
  CountWrite(c);
  if (c.IsBinary()) return WriteBytesAt(c, c.position, text);
  // Report files are written a line at a time into the stream's buffer: without the stream's
  // lock where the library offers that (the logic runs on one thread).
#ifdef __GLIBC__
  if (fwrite_unlocked(text.data(), 1, text.size(), c.file) != text.size()) ThrowErrno(errno, c.path);
#else
  if (std::fwrite(text.data(), 1, text.size(), c.file) != text.size()) ThrowErrno(errno, c.path);
#endif
}

char ReadChannelByte(int channel) {
  Channel& c = Open(channel);
  if (c.IsBinary()) {
    if (c.position >= c.cache->length) throw RunError(kErrInputPastEnd, c.path);
    char byte = BytesAt(c, c.position, 1)[0];
    ++c.position;
    return byte;
  }
  if (!c.IsInput() || !Fill(c)) throw RunError(kErrInputPastEnd, c.path);
  return c.input.bytes[c.input.at++];
}

void ReadChannelLine(int channel, std::string& line) {
  Channel& c = Open(channel);
  line.clear();
  if (c.IsBinary()) {
    if (c.position >= c.cache->length) throw RunError(kErrInputPastEnd, c.path);
    while (c.position < c.cache->length) {
      char ch = BytesAt(c, c.position++, 1)[0];
      if (ch == '\n') break;
      if (ch == '\r') {
        if (c.position < c.cache->length && BytesAt(c, c.position, 1)[0] == '\n') ++c.position;
        break;
      }
      line += ch;
    }
    return;
  }
  if (!c.IsInput() || !Fill(c)) throw RunError(kErrInputPastEnd, c.path);
  // The line is cut from the bytes read; one that runs past them is taken piece by piece.
  InputBuffer& in = c.input;
  do {
    const char* bytes = in.bytes.get();
    size_t end = in.at;
    while (end < in.end && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    line.append(bytes + in.at, end - in.at);
    in.at = end;
    if (end < in.end) {
      ++in.at;
      // A CR may be the last byte read and its LF the first of the next piece.
      if (bytes[end] == '\r' && Fill(c) && in.bytes[in.at] == '\n') ++in.at;
      return;
    }
  } while (Fill(c));
}

std::string ReadChannelLine(int channel) {
  std::string line;
  ReadChannelLine(channel, line);
  return line;
}

void FlushChannel(int channel) {
  Channel& c = Open(channel);
  if (c.IsBinary()) return FlushBlocks(*c.cache);
  if (c.IsInput()) return;
  if (std::fflush(c.file) != 0) ThrowErrno(errno, c.path);
}

void BeginBatch(int channel) {
  Channel& c = Open(channel);
  CheckWritable(c);
  c.batch = true;
}

void CommitBatch(int channel) {
  Channel& c = Open(channel);
  if (c.IsBinary()) FlushBlocks(*c.cache);
}

void EndBatch(int channel) {
  if (!ChannelIsOpen(channel)) return;
  Channel& c = channels[channel];
  if (!c.batch) return;
  c.batch = false;
  FlushBlocks(*c.cache);
}

void DropBatch(int channel) {
  if (!ChannelIsOpen(channel)) return;
  Channel& c = channels[channel];
  if (c.batch && c.IsBinary()) DropBlocks(*c.cache, c.fd);
}

bool ChannelInBatch(int channel) { return ChannelIsOpen(channel) && channels[channel].batch; }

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

bool WriteFailurePending() { return writesUntilFailure > 0; }

}  // namespace zodada
