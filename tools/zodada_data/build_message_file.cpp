// KDRMSGS.MDF from data/messages/<GROUP>.txt: one message per line KEY|WAIT|DEFAULT|SOUND|TEXT
// (WAIT "W" waits for a key, "T" for a typed answer ended by Enter, "-" does not; DEFAULT one
// character, "-" for a blank; SOUND a digit);
// lines starting with "#" are comments. The common group "XXXX" comes first, the others in
// name order.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "builders.h"
#include "common/channels.h"
#include "core/messages.h"
#include "common/run_error.h"
#include "platform/ansi.h"

namespace zodada::data_tool {

namespace {

namespace fs = std::filesystem;

bool Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "zodada_data: %s: %s\n", where.c_str(), what.c_str());
  return false;
}

// The stored form of one source line, or false after saying what is wrong with it.
bool ParseMessageLine(const std::string& line, const std::string& group, const std::string& where,
                      std::string& stored) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (int f = 0; f < 4; ++f) {
    size_t bar = line.find('|', start);
    if (bar == std::string::npos) return Fail(where, "expected KEY|WAIT|DEFAULT|SOUND|TEXT");
    fields.push_back(line.substr(start, bar - start));
    start = bar + 1;
  }
  fields.push_back(line.substr(start));
  // The key alone ("M030"), or the whole id of a message of this group ("XXXXM030").
  std::string key = fields[0];
  if (key.size() == 8 && key.compare(0, 4, group) == 0) key = key.substr(4);
  if (key.size() != 4) return Fail(where, "the key \"" + key + "\" is not 4 characters");
  if (fields[1] != "W" && fields[1] != "T" && fields[1] != "-") return Fail(where, "WAIT must be W, T or -");
  if (fields[2].size() != 1) return Fail(where, "DEFAULT must be one character");
  if (fields[3].size() != 1 || fields[3][0] < '0' || fields[3][0] > '9')
    return Fail(where, "SOUND must be a digit");
  std::string text = AnsiFromUtf8(fields[4]);
  stored = key + (fields[1] == "-" ? " " : fields[1]) + (fields[2] == "-" ? " " : fields[2]) + fields[3] + text;
  if (stored.size() > 255)
    return Fail(where, "message " + key + " is " + std::to_string(stored.size()) +
                           " characters with its key and flags; at most 255 fit");
  return true;
}

bool ReadGroupSource(const fs::path& file, MessageGroupSource& group) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(file.string(), "cannot be read");
  group.name = file.stem().string();
  std::set<std::string> keys;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::string where = file.string() + ":" + std::to_string(number);
    std::string stored;
    if (!ParseMessageLine(line, group.name, where, stored)) return false;
    if (!keys.insert(stored.substr(0, 4)).second)
      return Fail(where, "message " + group.name + stored.substr(0, 4) + " is given twice");
    group.messages.push_back(stored);
  }
  return true;
}

}  // namespace

bool BuildMessageFile(const std::string& dataDir, const std::string& runDir) {
  fs::path folder = fs::path(dataDir) / "messages";
  std::vector<fs::path> files;
  if (fs::is_directory(folder))
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    bool commonA = a.stem() == "XXXX", commonB = b.stem() == "XXXX";
    if (commonA != commonB) return commonA;
    return a.stem() < b.stem();
  });
  std::vector<MessageGroupSource> groups;
  for (const fs::path& file : files) {
    if (file.stem().string().size() != 4)
      return Fail(file.string(), "a message group is named by 4 characters");
    MessageGroupSource group;
    if (!ReadGroupSource(file, group)) return false;
    groups.push_back(group);
  }
  std::string problem;
  std::string bytes = MessageFileBytes(groups, problem);
  std::string target = (fs::path(runDir) / "KDRMSGS.MDF").string();
  if (bytes.empty()) return Fail(target, problem);
  try {
    OpenChannel(1, target, ChannelMode::Output);
    WriteChannelText(1, bytes);
    CloseAllFiles();
  } catch (const RunError& e) {
    CloseAllFiles();
    return Fail(target, "cannot be written (error " + std::to_string(e.number()) + ")");
  }
  return true;
}

}  // namespace zodada::data_tool
