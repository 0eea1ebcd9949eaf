/*
 * Finds named sections of the initialization file and builds such a file for the data tool.
 * SeekInitSection has to be called with "INIT" first to load the index into the three globals;
 * later calls look a name up there and position the channel. MakeInitFile writes the index layout
 * that ReadSectionIndex parses, so the two must change together. A RunError while seeking ends as
 * a plain box and a status, not as an exception.
 */
#include "core/init_file.h"

#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "core/shared_state.h"
#include "common/text_input.h"
#include "common/user_seam.h"

namespace zodada {

int16_t InitSectionCount = 0;
std::vector<std::string> InitSectionNames(1);
std::vector<int16_t> InitSectionPositions(1, 0);

namespace {

void ReadSectionIndex() {
  int16_t n = InputInteger(kInitChannel);
  if (n < 0) throw RunError(kErrSubscript, "section count of ZODADAIT.DAT");
  // Both lists are filled locally and moved into the globals after the last read, so a RunError
  // halfway leaves the previous index whole. Size n + 1 keeps element 0 as a filler.
  std::vector<std::string> names(n + 1);
  std::vector<int16_t> positions(n + 1, 0);
  for (int i = 1; i <= n; ++i) {
    names[i] = RTrim(InputText(kInitChannel));
    positions[i] = ToInt16OrThrow(LeadingNumber(InputText(kInitChannel)));
  }
  InitSectionCount = n;
  InitSectionNames = std::move(names);
  InitSectionPositions = std::move(positions);
}

}  // namespace

void SeekInitSection(const std::string& name) {
  try {
    CloseAllFiles();
    OpenChannel(kInitChannel, kInitFileName, ChannelMode::Input);
    if (name == "INIT") {
      ReadSectionIndex();
      CloseChannel(kInitChannel);
      StatusFlag = kTrue;
      return;
    }
    StatusFlag = kFalse;
    for (int i = InitSectionCount; i >= 1; --i) {
      if (InitSectionNames[i] == name) {
        SeekChannel(kInitChannel, InitSectionPositions[i]);
        StatusFlag = kTrue;
        return;
      }
    }
    SetMessageVariable(name);
    ShowMessage("Unable to Locate DATA for [MVAR]...");
    AfterMessageHook();
    // The answer to the message must not pass for a found section.
    StatusFlag = kFalse;
  } catch (const RunError&) {
    // The failure may have come before the channel was open, so an error from this close is
    // dropped and the box still appears.
    try {
      CloseChannel(kInitChannel);
    } catch (const RunError&) {
    }
    User().ShowPlainBox("Error Processing File ZODADAIT.DAT...");
    StatusFlag = kFalse;
  }
}

bool MakeInitFile(const std::vector<InitSection>& sections, std::string& bytes, std::string& problem) {
  problem.clear();
  // Positions are written in a fixed width, so the index's own length is known beforehand.
  constexpr int kPositionWidth = 5;
  std::string index = std::to_string(sections.size()) + "\r\n";
  for (const InitSection& s : sections)
    index += "\"" + s.name + "\"," + std::string(kPositionWidth, ' ') + "\r\n";
  std::string body;
  std::vector<int64_t> positions;
  for (const InitSection& s : sections) {
    body += "* " + s.name + "\r\n";
    positions.push_back(static_cast<int64_t>(index.size() + body.size()) + 1);
    for (const std::string& line : s.lines) body += line + "\r\n";
  }
  std::string filled = std::to_string(sections.size()) + "\r\n";
  for (size_t k = 0; k < sections.size(); ++k) {
    // The limit also keeps the padding width below from going negative, since 32767 has five
    // digits. On failure `bytes` stays as the caller passed it.
    if (positions[k] > kInt16Max) {
      problem = "section " + sections[k].name + " would start at byte " + std::to_string(positions[k]) +
                ", past the 16-bit positions (at most 32767)";
      return false;
    }
    std::string pos = std::to_string(positions[k]);
    filled += "\"" + sections[k].name + "\"," + std::string(kPositionWidth - pos.size(), ' ') + pos + "\r\n";
  }
  bytes = filled + body;
  return true;
}

void ResetInitFile() {
  InitSectionCount = 0;
  InitSectionNames.assign(1, std::string());
  InitSectionPositions.assign(1, 0);
}

}  // namespace zodada
