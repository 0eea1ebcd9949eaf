/*
 * Loads and saves the configuration record and its counted text lines through one file channel. In
 * the file the signature is a fixed mark, while in the working copy the same field carries the
 * file's name, so loading swaps the name in and writing swaps the mark back. Saving checks and
 * asks first, then hands over to the writer, and StatusFlag tells the caller the outcome.
 */
#include "setup/config_file.h"

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "core/shared_state.h"

namespace zodada {

ConfigRecord ConfigWork;
std::array<std::string, 6> ConfigWorkLines;

namespace {

constexpr int kConfigFileChannel = 1;
constexpr size_t kMaxLineLength = 255;

// Compares the answer with entry n of YesNoLetters, 1 for yes and 2 for no, and uses the fallback
// when that entry is absent or empty.
bool AnsweredLetter(size_t n, const char* fallback) {
  std::string letter = YesNoLetters.size() > n && !YesNoLetters[n].empty() ? YesNoLetters[n] : fallback;
  return AnswerText == letter;
}

void FillWorkDefaults(const char* name) {
  ConfigWork.signature = FixedText(name, 8);
  ApplyConfigDefaults(ConfigWork);
  for (int j = 1; j <= 5; ++j) ConfigWorkLines[j] = std::string(32, ' ');
}

}  // namespace

void LoadConfigFile(const std::string& name) {
  const std::string path = name + ".CFG";
  try {
    OpenChannel(kConfigFileChannel, path, ChannelMode::BinaryRead);
  } catch (const RunError&) {
    FillWorkDefaults("NOTFOUND");
    return;
  }
  try {
    ConfigWork = ConfigRecordFromBytes(GetBytes(kConfigFileChannel, 1, kConfigRecordSize));
    // Only a record with the signature and version 1 is a configuration; anything else would
    // show foreign bytes as settings and be saved under a name made of them.
    if (ConfigWork.signature != kConfigSignature || ConfigWork.version != 1 ||
        ConfigWork.editorName[0] == '\0') {
      FillWorkDefaults("INVALID");
    } else {
      ConfigWork.signature = FixedText(name, 8);
      // Positions count from 1, so the first line's length byte directly follows the record. A
      // line of 5 characters takes 6 bytes and moves pos on by 6; an empty one takes 1.
      int64_t pos = kConfigRecordSize + 1;
      for (int j = 1; j <= 5; ++j) {
        // Without the unsigned cast a count of 200 could turn negative where char is signed, and
        // then into a huge size_t.
        size_t n = static_cast<unsigned char>(GetBytes(kConfigFileChannel, pos, 1)[0]);
        ConfigWorkLines[j] = n ? GetBytes(kConfigFileChannel, pos + 1, n) : std::string();
        pos += 1 + static_cast<int64_t>(n);
      }
    }
    CloseChannel(kConfigFileChannel);
  } catch (const RunError&) {
    CloseAllFiles();
    FillWorkDefaults("NOTFOUND");
  }
  if (ConfigWork.firstSetting == 0) {
    ConfigWork.firstSetting = 63;
    ConfigWork.secondSetting = 1;
  }
}

void SaveConfigFile() {
  StatusFlag = kFalse;
  if (LeadingNumber(ConfigWork.dateFormat) > 3) ConfigWork.dateFormat = "0";
  for (int j = 1; j <= 5; ++j) {
    // A line longer than its length byte holds is refused, never cut.
    if (ConfigWorkLines[j].size() > kMaxLineLength) {
      SetMessageVariable(std::to_string(j));
      ShowMessage("CUSTM002");
      return;
    }
  }
  std::string fileName = Trim(ConfigWork.signature);
  if (fileName == "INVALID" || fileName == "NOTFOUND") fileName = "KDRCONFG";
  SetMessageVariable(ConfigWork.signature);
  // Asks again after any other answer; Esc or the no letter leaves without writing.
  for (;;) {
    ShowMessage("CUSTM001");
    if (AnswerKey == kKeyEsc || AnsweredLetter(2, "N")) return;
    if (AnsweredLetter(1, "Y")) break;
    SoundHook(0);
  }
  ShowMessage("");
  WriteConfigFile(fileName + ".CFG");
}

void WriteConfigFile(const std::string& path) {
  StatusFlag = kFalse;
  SetMessageFileName(path);
  try {
    // Work on a copy, so that ConfigWork keeps the file name in its signature for the next save.
    ConfigRecord record = ConfigWork;
    record.version = 1;
    record.signature = kConfigSignature;
    std::string bytes = ConfigRecordToBytes(record);
    for (int j = 1; j <= 5; ++j) {
      if (ConfigWorkLines[j].size() > kMaxLineLength) throw RunError(kErrOverflow, path);
      bytes += std::string(1, static_cast<char>(ConfigWorkLines[j].size())) + ConfigWorkLines[j];
    }
    // Written beside the old file, which it replaces once written whole.
    OpenChannel(kConfigFileChannel, BesidePath(path), ChannelMode::Output);
    WriteChannelText(kConfigFileChannel, bytes);
    CloseChannel(kConfigFileChannel);
    ReplaceWithBeside(path);
    ConfigWork.version = 1;
    StatusFlag = kTrue;
  } catch (const RunError& e) {
    CloseAllFilesQuietly();
    DiscardBeside(path);
    ShowErrorMessage("XXXXM030", e.number(), __LINE__);
    StatusFlag = kFalse;
  }
}

void ResetConfigWork() {
  ConfigWork = ConfigRecord{};
  ConfigWorkLines.fill(std::string());
}

}  // namespace zodada
