/*
 * Holds the messages of the message file in memory and finds, expands and writes them. The groups
 * must be sized and named first; LoadMessages then opens the file, reads its directory when needed
 * and puts each wanted group's messages into slots chained from that group. FindMessage walks such
 * a chain to a slot of MsgTexts, and ExpandMessageVariables fills in the variables of a text.
 * MessageFileBytes builds the same layout that the loading code reads, so the two must change
 * together. Success is reported in the shared StatusFlag and FoundFlag.
 */
#include "core/messages.h"

#include <new>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/config.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "platform/clock.h"
#include "core/report_definitions.h"
#include "core/report_run_state.h"

namespace zodada {

int16_t MsgGroupCount = 0;
std::vector<MessageGroup> MsgGroups(1);
std::vector<std::string> MsgTexts(1);
// Runs parallel to MsgTexts: the same index means the same slot, and 0 means no slot, which is why
// element 0 is never used for a message.
SlotLinks MsgLinks(1);
int16_t MsgSlotCount = 0;
int16_t MsgFreeHead = 0;
int16_t MessagesResident = 0;
DefinitionHeader MessageFileHeader;

namespace {

constexpr size_t kHeaderSize = 10;

// Leaves out slot 0. FindMessage limits its walk by this count, so it is renewed after TakeSlot
// and ResetSlotStore, which work on MsgTexts.
void NoteSlotCount() { MsgSlotCount = static_cast<int16_t>(MsgTexts.empty() ? 0 : MsgTexts.size() - 1); }

// Reads the directory entry at `position` into `group` (its counts and messages position).
void ReadGroupEntry(MessageGroup& group, int64_t position) {
  // Positions count from 1 here: the name fills bytes 1 to 4 of the entry, and the three two-byte
  // numbers start at 5, 7 and 9.
  std::string entry = GetBytes(kMessageChannel, position, kMessageGroupEntrySize);
  group.entryPosition = static_cast<int16_t>(position);
  group.flags = GetInt16(entry, 5);
  group.messageCount = GetInt16(entry, 7);
  group.messagesPosition = GetInt16(entry, 9);
}

// Reads the messages of group `index` into slots of its own chain.
void ReadGroupMessages(int16_t index) {
  MessageGroup& group = MsgGroups[index];
  // Read again so that the count and position come from the file as it is open now, not from the
  // earlier pass over the directory.
  ReadGroupEntry(group, group.entryPosition);
  int64_t position = group.messagesPosition;
  int16_t previous = 0;
  group.firstSlot = 0;
  for (int m = 0; m < group.messageCount; ++m) {
    // `previous` is 0 for the first message and then the slot to link from. The last argument
    // counts the messages still to store, this one included: 3, 2, 1 for a group of three.
    int16_t slot = TakeSlot(MsgTexts, MsgLinks, MsgFreeHead, index, previous, group.messageCount - m);
    NoteSlotCount();
    uint8_t length = GetByte(GetBytes(kMessageChannel, position, 1), 1);
    MsgTexts[slot] = GetBytes(kMessageChannel, position + 1, length);
    // Steps over the length byte and the text: a message of 20 characters at 101 has its text at
    // 102 to 121, and the next one starts at 122.
    position += 1 + length;
    if (previous == 0) group.firstSlot = slot;
    previous = slot;
  }
  // A group without messages ends with both slots 0 and still counts as loaded.
  group.lastSlot = previous;
  group.loaded = kTrue;
}

// Reads the file's directory: the counts and positions of the groups named in "GROUPS".
void ReadMessageDirectory() {
  for (int g = 1; g <= MsgGroupCount; ++g) {
    MessageGroup& group = MsgGroups[g];
    // Only the name outlives a new directory. The rest belongs to the file read before, and a
    // position left at 0 marks a group that the new file lacks.
    group = MessageGroup{group.name};
  }
  // When every group is to be held, the store is sized at once for the header's total of messages;
  // otherwise it starts with none.
  int slots = MessagesResident == kTrue ? MessageFileHeader.values[1] : 0;
  ResetSlotStore(MsgTexts, MsgLinks, MsgFreeHead, slots);
  NoteSlotCount();
  int entries = MessageFileHeader.values[0];
  for (int e = 0; e < entries; ++e) {
    // Entries follow the 10-byte header, so they start at 11, 21, 31 and so on.
    int64_t position = 11 + static_cast<int64_t>(e) * kMessageGroupEntrySize;
    std::string name = GetBytes(kMessageChannel, position, 4);
    int16_t g = FindMessageGroup(name);
    // An entry whose name is not among the known groups is passed over.
    if (g > 0) ReadGroupEntry(MsgGroups[g], position);
  }
  // LoadMessages compares this with the configured prefix to notice that the message language has
  // changed.
  RunState.messagePrefix = Config.messagePrefix;
}

bool IsGroupRequest(const std::string& request) { return request != "INITIAL" && request != "ALL"; }

}  // namespace

// Throws away the names too, so they have to be filled in again before a directory is read.
void SizeMessageGroups(int count) {
  if (count < 0) throw RunError(kErrSubscript, "message groups");
  MsgGroupCount = static_cast<int16_t>(count);
  MsgGroups.assign(count + 1, MessageGroup{});
}

int16_t FindMessageGroup(std::string_view name) {
  std::string key = FixedText(name, 4);
  // With a name present twice, the lower index wins.
  for (int g = 1; g <= MsgGroupCount && g < static_cast<int>(MsgGroups.size()); ++g)
    if (MsgGroups[g].name == key) return static_cast<int16_t>(g);
  return 0;
}

std::string MessageFilePath() { return StartDir + RTrim(Config.messagePrefix) + "MSGS.MDF"; }

void OpenMessageFile(const std::string& mode) {
  // Stays false on every early return, so callers need to test only this flag.
  StatusFlag = kFalse;
  SetMessageFileName(MessageFilePath());
  for (;;) {
    try {
      // A trial opening, closed again at once. A failure here can be retried by the user, while a
      // failure in the reading below ends the call.
      OpenChannel(kMessageChannel, MessageFilePath(), ChannelMode::Input);
      CloseChannel(kMessageChannel);
      break;
    } catch (const RunError& e) {
      CloseAllFiles();
      ShowErrorMessage("XXXXM030", e.number(), 0);
      if (AnswerKey == kKeyEsc) return;
    }
  }
  bool accepted = false;
  try {
    OpenChannel(kMessageChannel, MessageFilePath(), ChannelMode::BinaryRead);
    MessageFileHeader = ReadDefinitionHeader(kMessageChannel, "MDF");
    SetMessageVariable("MDF");
    if (MessageFileHeader.kind != "MDF") {
      ShowMessage("XXXXM033");
    } else if (MessageFileHeader.status != 0) {
      ShowMessage("XXXXM036");
      // A header with a nonzero status is used only if the user answers yes; a wrong kind is
      // refused without a choice.
      accepted = AnswerIsYes();
    } else {
      accepted = true;
    }
  } catch (const RunError& e) {
    CloseAllFiles();
    ShowErrorMessage("XXXXM030", e.number(), 0);
    return;
  }
  if (accepted) {
    StatusFlag = kTrue;
    RunState.messagePrefix = Config.messagePrefix;
  } else {
    CloseAllFiles();
  }
}

void LoadMessages(const std::string& request, int16_t& index) {
  bool groupRequest = IsGroupRequest(request);
  bool opened = false;
  std::vector<int16_t> toLoad;
  int16_t loading = 0;  // the group being read, for the message of a failure
  try {
    // A group request reads the directory again only after a change of prefix; "INITIAL" and "ALL"
    // do so each time.
    if (!groupRequest || Config.messagePrefix != RunState.messagePrefix) {
      MessagesResident = (request == "ALL" || (request == "INITIAL" && RunState.definitionsResident != 0))
                             ? kTrue : kFalse;
      OpenMessageFile("READ");
      if (StatusFlag != kTrue) {
        CloseAllFiles();
        return;
      }
      opened = true;
      ReadMessageDirectory();
    }
    // The groups to load, by name; with every group held at once, each found group also
    // brings every later one.
    std::vector<std::string> names;
    // Group 1 alone is enough here, because the loading loop below runs from it to the last group.
    if (opened && MessagesResident == kTrue) {
      if (MsgGroupCount > 0) toLoad.push_back(1);
    } else if (opened) {
      // Reading the directory emptied the store, so the common group and the current program's
      // group have to come back along with the one requested.
      names = {"XXXX", Mid(RunState.currentProgramId, 4, 4)};
      if (groupRequest) names.push_back(request);
    } else {
      names = {request};
    }
    for (const std::string& name : names) {
      int16_t g = FindMessageGroup(name);
      if (g == 0) {
        SetMessageVariable(FixedText(name, 4));
        ShowMessage("XXXXM024");
        StatusFlag = kFalse;
        continue;
      }
      // When the requested group is unknown, the caller's `index` keeps its value.
      if (groupRequest && FixedText(name, 4) == FixedText(request, 4)) index = g;
      toLoad.push_back(g);
    }
    for (int16_t first : toLoad) {
      int16_t last = MessagesResident == kTrue ? MsgGroupCount : first;
      for (int16_t g = first; g <= last; ++g) {
        loading = g;
        StatusFlag = kTrue;
        MessageGroup& group = MsgGroups[g];
        // Nothing to read for a group already in the store or without messages in the file; the
        // status stays true.
        if (group.loaded || group.messagesPosition == 0) continue;
        // The file is opened only once a group really has to be read, so a request for a loaded
        // group does not touch it.
        if (!opened) {
          OpenMessageFile("READ");
          if (StatusFlag != kTrue) {
            CloseAllFiles();
            return;
          }
          opened = true;
        }
        ReadGroupMessages(g);
      }
    }
  } catch (const RunError& e) {
    std::string name = loading > 0 ? MsgGroups[loading].name : FixedText(request, 4);
    SetMessageVariable(name);
    SetMessageNumber(1, e.number());
    SetMessageNumber(2, 0);
    ShowMessage("XXXXM078");
    StatusFlag = kFalse;
    if (MessagesResident != kTrue && loading > 0) {
      ReleaseMessages(name);
      // ReleaseMessages sets the status to true, so the failure has to be noted again.
      StatusFlag = kFalse;
    }
  }
  CloseAllFiles();
}

void LoadMessages(const std::string& request) {
  int16_t index = 0;
  LoadMessages(request, index);
}

void ReleaseMessages(const std::string& request) {
  StatusFlag = kTrue;
  auto release = [](MessageGroup& group) {
    // Keeps a chain from being given back twice, which would put its slots on the free chain
    // again.
    if (!group.loaded) return;
    ReleaseSlotChain(MsgTexts, MsgLinks, MsgFreeHead, group.firstSlot, group.lastSlot);
    group.loaded = kFalse;
  };
  if (request == "ALL") {
    for (int g = 1; g <= MsgGroupCount; ++g) release(MsgGroups[g]);
    return;
  }
  int16_t g = FindMessageGroup(request);
  if (g > 0) release(MsgGroups[g]);
}

// "XXXXM030" is looked up as group "XXXX" and key "M030", the key being compared with the first
// four characters of each stored message. The first match wins, and only a match changes
// MsgContext.messageId.
void FindMessage(const std::string& id, int16_t& slot) {
  slot = 0;
  FoundFlag = kFalse;
  int16_t g = FindMessageGroup(Mid(id, 1, 4));
  if (g == 0) return;
  std::string key = FixedText(Mid(id, 5, 4), 4);
  // A chain never holds more slots than the store; a damaged one stops there.
  int steps = 0;
  for (int16_t s = MsgGroups[g].firstSlot; s > 0 && s < static_cast<int>(MsgTexts.size()) &&
                                           steps <= MsgSlotCount;
       s = MsgLinks[s].next, ++steps) {
    if (FixedText(Mid(MsgTexts[s], 1, 4), 4) == key) {
      slot = s;
      FoundFlag = kTrue;
      MsgContext.messageId = FixedText(id, 8);
      return;
    }
  }
}

namespace {

std::string CurrentSetupName() {
  int16_t slot = RunState.currentFamilySetup;
  // An index outside the table gives an empty name, so the variable expands to nothing.
  if (slot < 0 || slot >= static_cast<int>(FamilySetupNames.size())) return "";
  return RTrim(Mid(FamilySetupNames[slot], 1, 8));
}

// The value of variable `name`; false for a name that is none of ours.
bool VariableValue(const std::string& name, std::string& value) {
  const MessageContext& c = MsgContext;
  // Names must match exactly, capitals included. Most texts lose their trailing blanks here so
  // that the words after them follow directly.
  if (name == "MVAR") value = RTrim(c.variableText);
  else if (name == "NVAR1") value = std::to_string(c.numbers[1]);
  else if (name == "NVAR2") value = std::to_string(c.numbers[2]);
  else if (name == "NVAR3") value = std::to_string(c.numbers[3]);
  else if (name == "PAGE") value = std::to_string(PageState.pageNumber);
  else if (name == "LINE") value = std::to_string(PageState.linesOnPage);
  else if (name == "TIME") value = TimeText();
  else if (name == "FAMFILE") value = CurrentSetupName();
  else if (name == "FILENAME") value = RTrim(c.fileName);
  else if (name == "PGMNAME") value = RTrim(c.programId);
  else if (name == "RPTNAME") value = RTrim(Mid(ReportDef.description, 1, 40));
  else if (name == "TABNAME") value = RTrim(c.tableName);
  else if (name == "CHARTID") value = RTrim(c.chartId);
  else if (name == "SUBJECT") value = RTrim(c.subject);
  else if (name == "DATE") value = c.date;
  else if (name == "PSFX") value = RunState.programSuffix;
  else if (name == "EMSG") value = ErrorText;
  else return false;
  return true;
}

// One pass over `text`; the number of known variables it replaced.
int ExpandOnePass(std::string& text) {
  std::string out;
  // The end of the text without its padding; only what lies before it is copied after the last
  // variable.
  size_t n = RTrim(text).size();
  size_t start = 0;
  int replaced = 0;
  for (;;) {
    size_t open = text.find('[', start);
    if (open == std::string::npos) break;
    size_t close = text.find(']', open);
    // An opening bracket that is never closed ends the search, and the rest is copied as it
    // stands.
    if (close == std::string::npos) break;
    out += text.substr(start, open - start);
    std::string name = text.substr(open + 1, close - open - 1);
    std::string value;
    if (VariableValue(name, value)) {
      ++replaced;
      out += value;
    } else {
      // An unknown name stays with its brackets and is not counted: on page 3, "Page [PAGE] of
      // [X]" becomes "Page 3 of [X]" with 1 replaced, and the next pass replaces none and ends the
      // work.
      out += text.substr(open, close - open + 1);
    }
    start = close + 1;
  }
  if (start < n) out += text.substr(start, n - start);
  text = FixedText(out, kWorkingTextLength);
  return replaced;
}

}  // namespace

void ExpandMessageVariables(std::string& text) {
  // The limit also stops a value that contains its own bracketed name, which would otherwise be
  // replaced forever.
  for (int pass = 1; pass <= 5; ++pass)
    if (ExpandOnePass(text) == 0) break;
  if (text.size() != kWorkingTextLength) text = FixedText(text, kWorkingTextLength);
}

std::string MessageFileBytes(const std::vector<MessageGroupSource>& groups, std::string& problem) {
  problem.clear();
  // Header and directory are reserved as zeros first, so that the position of each message is
  // final when it is appended.
  std::string bytes(kHeaderSize + groups.size() * kMessageGroupEntrySize, '\0');
  int64_t total = 0;
  for (size_t g = 0; g < groups.size(); ++g) {
    const MessageGroupSource& group = groups[g];
    // Counted from 1: two groups take 10 + 20 bytes, so the first message starts at 31. An empty
    // group skips the check because its position is stored as 0.
    int64_t position = static_cast<int64_t>(bytes.size()) + 1;
    if (group.messages.size() > 0 && position > kInt16Max) {
      problem = "the messages of group " + group.name + " would start at byte " +
                std::to_string(position) + ", beyond 32767";
      return "";
    }
    if (group.messages.size() > static_cast<size_t>(kInt16Max)) {
      problem = "group " + group.name + " holds more than 32767 messages";
      return "";
    }
    for (const std::string& m : group.messages) {
      // The length goes into a single byte, hence 255 at most.
      if (m.size() < 7 || m.size() > 255) {
        problem = "message " + group.name + Mid(m, 1, 4) + " is " + std::to_string(m.size()) +
                  " characters long; a message holds 7 to 255";
        return "";
      }
      bytes += static_cast<char>(m.size());
      bytes += m;
    }
    size_t entry = kHeaderSize + g * kMessageGroupEntrySize + 1;
    PutText(bytes, entry, 4, group.name);
    PutInt16(bytes, entry + 4, group.flags);
    PutInt16(bytes, entry + 6, static_cast<int16_t>(group.messages.size()));
    // 0 tells LoadMessages that there is nothing to read for this group.
    PutInt16(bytes, entry + 8, group.messages.empty() ? 0 : static_cast<int16_t>(position));
    total += static_cast<int64_t>(group.messages.size());
  }
  if (groups.size() > static_cast<size_t>(kInt16Max) || total > kInt16Max) {
    problem = "the file would hold " + std::to_string(total) + " messages, more than 32767";
    return "";
  }
  if (bytes.size() > static_cast<size_t>(kInt16Max)) {
    problem = "the file would be " + std::to_string(bytes.size()) +
              " bytes long; its size must fit 32767";
    return "";
  }
  DefinitionHeader header;
  header.kind = "MDF";
  header.status = 0;
  header.values[0] = static_cast<int16_t>(groups.size());
  header.values[1] = static_cast<int16_t>(total);
  header.values[2] = static_cast<int16_t>(bytes.size());
  // Written last, since the header carries the total of messages and the final size; it replaces
  // the reserved bytes and moves nothing.
  bytes.replace(0, kHeaderSize, DefinitionHeaderToBytes(header));
  return bytes;
}

// Goes back to the starting values, keeping the unused element 0 in each list.
void ResetMessages() {
  MsgGroupCount = 0;
  MsgGroups.assign(1, MessageGroup{});
  MsgTexts.assign(1, std::string());
  MsgLinks.assign(1, SlotLink{});
  MsgSlotCount = 0;
  MsgFreeHead = 0;
  MessagesResident = 0;
  MessageFileHeader = DefinitionHeader{};
}

}  // namespace zodada
