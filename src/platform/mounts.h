// The "drives" of the drive list: on Linux the root "/" and the mounted file systems that hold
// user files, read from the mount table (/proc/self/mounts). Pseudo file systems (proc, sysfs,
// tmpfs, cgroup, ...) and whatever is mounted under /proc, /sys and /dev are left out.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zodada {

// The mount points of a mount table's text, "/" first and the others sorted, each once, with
// the table's octal escapes ("\040" for a blank) decoded.
std::vector<std::string> ParseMounts(std::string_view mountTable);

// The drive (one of `drives`) that holds `path`: the longest drive that is `path` or one of its
// parent folders; "/" when none is.
std::string DriveOfPath(const std::string& path, const std::vector<std::string>& drives);

// `folder` and `name` joined by one "/".
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace zodada
