/*
 * Picks the mount points worth offering as drives out of the mount table's text and finds which of
 * them holds a path. Both jobs rest on IsUnder, which compares whole path components.
 */
#include "platform/mounts.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace zodada {

namespace {

constexpr std::array<std::string_view, 27> kPseudoTypes = {
    "proc",       "sysfs",     "devtmpfs",   "devpts",   "tmpfs",       "ramfs",
    "cgroup",     "cgroup2",   "securityfs", "pstore",   "debugfs",     "tracefs",
    "mqueue",     "hugetlbfs", "configfs",   "fusectl",  "bpf",         "autofs",
    "binfmt_misc", "nsfs",     "efivarfs",   "rpc_pipefs", "selinuxfs", "squashfs",
    "fuse.gvfsd-fuse", "fuse.portal", "nfsd",
};

bool IsPseudo(std::string_view type) {
  return std::find(kPseudoTypes.begin(), kPseudoTypes.end(), type) != kPseudoTypes.end();
}

// The character after the folder must be "/": "/mnt/usb/a" is under "/mnt/usb", "/mnt/usb2" is
// not. With "/" as the folder, "/home" fails the test, as its second character is no "/", so
// DriveOfPath treats the root apart.
bool IsUnder(const std::string& path, std::string_view folder) {
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/');
}

// The mount table writes blanks, tabs, newlines and backslashes of a path as "\ooo".
std::string DecodeEscapes(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits = field.substr(i + 1, 3);
      if (digits.size() == 3 && std::all_of(digits.begin(), digits.end(),
                                            [](char c) { return c >= '0' && c <= '7'; })) {
        out += static_cast<char>(std::stoi(digits, nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

}  // namespace

std::vector<std::string> ParseMounts(std::string_view mountTable) {
  std::vector<std::string> drives;
  std::istringstream lines{std::string(mountTable)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, point, type;
    // Blanks inside a path are escaped in the table, so the fields are split first and the path
    // decoded afterwards; lines with fewer than three fields are skipped.
    if (!(fields >> device >> point >> type)) continue;
    point = DecodeEscapes(point);
    if (point.empty() || point[0] != '/' || point == "/") continue;
    if (IsPseudo(type)) continue;
    if (IsUnder(point, "/proc") || IsUnder(point, "/sys") || IsUnder(point, "/dev")) continue;
    if (std::find(drives.begin(), drives.end(), point) == drives.end()) drives.push_back(point);
  }
  std::sort(drives.begin(), drives.end());
  // The root goes in after the sort, so it comes first and is there even for an empty table.
  drives.insert(drives.begin(), "/");
  return drives;
}

std::string DriveOfPath(const std::string& path, const std::vector<std::string>& drives) {
  // A nested mount wins by length: with "/mnt" and "/mnt/usb" listed, "/mnt/usb/a" gives
  // "/mnt/usb".
  std::string best = "/";
  for (const std::string& drive : drives)
    if (drive != "/" && IsUnder(path, drive) && drive.size() > best.size()) best = drive;
  return best;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace zodada
