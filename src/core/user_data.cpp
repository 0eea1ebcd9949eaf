#include "core/user_data.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "core/message_context.h"
#include "core/message_display.h"
#include "common/user_seam.h"

namespace zodada {

namespace fs = std::filesystem;

namespace {

bool Given(const char* value) { return value && *value; }

// The whole file, or nothing when it cannot be read.
bool ReadBytes(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  bytes = s.str();
  return !in.bad();
}

bool SameBytes(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
  std::string x, y;
  return ReadBytes(a, x) && ReadBytes(b, y) && x == y;
}

// FNV-1a over the bytes, as 16 hex digits.
std::string Checksum(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

std::string FileChecksum(const fs::path& path) {
  std::string bytes;
  return ReadBytes(path, bytes) ? Checksum(bytes) : std::string();
}

using ShippedRecord = std::map<std::string, std::string>;  // name -> checksum

ShippedRecord ReadShippedRecord(const fs::path& data) {
  ShippedRecord record;
  std::ifstream in(data / kShippedRecordName);
  std::string sum, name;
  while (in >> sum && std::getline(in >> std::ws, name)) record[name] = sum;
  return record;
}

bool WriteShippedRecord(const fs::path& data, const ShippedRecord& record) {
  fs::path temp = data / (std::string(kShippedRecordName) + ".tmp");
  {
    std::ofstream out(temp, std::ios::trunc);
    for (const auto& [name, sum] : record) out << sum << ' ' << name << '\n';
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(temp, data / kShippedRecordName, ec);
  return !ec;
}

class Filler {
 public:
  Filler(const fs::path& shipped, const fs::path& data) : shipped_(shipped), data_(data) {}

  FillOutcome Run() {
    ShippedRecord before = ReadShippedRecord(data_);
    record_ = before;
    for (const ShippedEntry& entry : ShippedEntries()) {
      fs::path from = shipped_ / entry.name;
      std::error_code ec;
      if (!fs::exists(from, ec)) continue;
      if (entry.kind == ShippedKind::Program) FillProgram(entry.name);
      else if (entry.kind == ShippedKind::User) FillUser(entry.name);
      else FillUnlessKept(entry.name);
    }
    if (record_ != before && !WriteShippedRecord(data_, record_))
      Problem(kShippedRecordName, "could not be written");
    return outcome_;
  }

 private:
  void Problem(const std::string& what, const std::string& why) {
    outcome_.problems.push_back(what + ": " + why);
  }

  // Copies through a temporary file beside the target, so that the target is either the old
  // file or the whole new one.
  bool CopyFile(const fs::path& from, const fs::path& to, const std::string& what) {
    std::error_code ec;
    fs::path temp = to;
    temp += ".tmp";
    fs::create_directories(to.parent_path(), ec);
    if (!ec) fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temp, to, ec);
    if (ec) {
      fs::remove(temp, ec);
      Problem(what, ec.message());
      return false;
    }
    return true;
  }

  // A program file is replaced whenever it differs; a program folder file by file.
  void FillProgram(const std::string& name) {
    fs::path from = shipped_ / name;
    std::error_code ec;
    if (!fs::is_directory(from, ec)) {
      if (!SameBytes(from, data_ / name)) CopyFile(from, data_ / name, name);
      return;
    }
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      fs::path relative = fs::relative(it->path(), shipped_);
      if (!SameBytes(it->path(), data_ / relative)) CopyFile(it->path(), data_ / relative, relative.string());
    }
    if (ec) Problem(name, ec.message());
  }

  // A user file or folder is copied only when it is not there at all. A folder is copied into
  // a temporary one first, so that a copy that fails half-way leaves nothing behind.
  void FillUser(const std::string& name) {
    fs::path from = shipped_ / name, to = data_ / name;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return;
    if (!fs::is_directory(from, ec)) {
      CopyFile(from, to, name);
      return;
    }
    fs::path temp = to;
    temp += ".tmp";
    fs::remove_all(temp, ec);
    fs::copy(from, temp, fs::copy_options::recursive, ec);
    if (!ec) fs::rename(temp, to, ec);
    if (ec) {
      Problem(name, ec.message());
      fs::remove_all(temp, ec);
    }
  }

  // The recorded checksum is the shipped copy's when the user's copy was last taken from it.
  // While the shipped copy is that one, the user's copy is left as it is, changed or not. A new
  // shipped copy replaces the user's copy while that is still the copy taken earlier; one the
  // user changed is kept and the new copy is put beside it.
  void FillUnlessKept(const std::string& name) {
    fs::path from = shipped_ / name, to = data_ / name;
    std::string shippedSum = FileChecksum(from);
    if (shippedSum.empty()) {
      Problem(name, "the shipped copy cannot be read");
      return;
    }
    std::error_code ec;
    const bool have = fs::exists(fs::symlink_status(to, ec));
    auto earlier = record_.find(name);
    const bool recorded = earlier != record_.end();
    if (have && recorded && earlier->second == shippedSum) return;
    const std::string userSum = have ? FileChecksum(to) : std::string();
    const bool taken = !have || userSum == shippedSum || (recorded && earlier->second == userSum);
    if (!taken) {
      fs::path beside = data_ / BesideName(name);
      if (!SameBytes(from, beside) && CopyFile(from, beside, BesideName(name))) outcome_.putBeside.push_back(name);
      record_[name] = shippedSum;
      return;
    }
    if ((!have || userSum != shippedSum) && !CopyFile(from, to, name)) return;
    record_[name] = shippedSum;
  }

  fs::path shipped_, data_;
  ShippedRecord record_;
  FillOutcome outcome_;
};

}  // namespace

std::string UserDataDir(const char* own, const char* xdgDataHome, const char* home) {
  if (Given(own)) return own;
  if (Given(xdgDataHome) && xdgDataHome[0] == '/') return (fs::path(xdgDataHome) / "zodada").string();
  return (fs::path(Given(home) ? home : "/") / ".local/share/zodada").string();
}

std::string UserDataDir() {
  return UserDataDir(std::getenv(kDataDirVariable), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

const std::vector<ShippedEntry>& ShippedEntries() {
  static const std::vector<ShippedEntry> entries = {
      {"ZODADAIT.DAT", ShippedKind::Program},   {"KDRTABLE.TDF", ShippedKind::Program},
      {"KDRMSGS.MDF", ShippedKind::Program},    {"ZODADA-Help", ShippedKind::Program},
      {"KDRFILES.FDF", ShippedKind::User},      {"KDRPRINT.PDF", ShippedKind::User},
      {"KDRCONFG.CFG", ShippedKind::User},      {"SAMPLE", ShippedKind::User},
      {"KDRRPTS.RDF", ShippedKind::UserUnlessKept},
  };
  return entries;
}

std::string BesideName(const std::string& name) {
  return fs::path(name).replace_extension(".NEW").string();
}

FillOutcome FillUserDataDir(const fs::path& shipped, const fs::path& data) {
  std::error_code ec;
  fs::create_directories(data, ec);
  if (ec) return FillOutcome{{}, {data.string() + ": " + ec.message()}};
  if (fs::equivalent(shipped, data, ec)) return FillOutcome{};
  return Filler(shipped, data).Run();
}

bool EnterUserDataDir(const fs::path& shipped, const fs::path& data, FillOutcome& outcome) {
  outcome = FillUserDataDir(shipped, data);
  std::error_code ec;
  if (fs::is_directory(data, ec)) fs::current_path(data, ec);
  else ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) {
    User().ShowPlainBox("The program cannot start: its data folder " + data.string() +
                        " cannot be made or entered (" + ec.message() + ").");
    return false;
  }
  if (!outcome.problems.empty()) {
    std::string text = "Some files could not be brought into the data folder " + data.string() + ":";
    for (const std::string& p : outcome.problems) text += "\n" + p;
    User().ShowPlainBox(text);
  }
  return true;
}

void TellUserDataChanges(const FillOutcome& outcome) {
  for (const std::string& name : outcome.putBeside) {
    SetMessageFileName(name);
    SetMessageVariable(BesideName(name));
    ShowMessage("XXXXM120");
  }
}

}  // namespace zodada
