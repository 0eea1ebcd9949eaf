// The message store: message groups loaded from the message file of the current message
// language (StartDir + prefix + "MSGS.MDF") into a shared slot store, found by their 8-character
// ids ("XXXXM030": a 4-character group and a 4-character key), and the expansion of the
// bracketed variables of a message text. Showing a message is message_display's.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/definition_files.h"

namespace zodada {

constexpr int kMessageChannel = 1;
constexpr size_t kMessageGroupEntrySize = 10;
constexpr size_t kWorkingTextLength = 255;

// One group named in section "GROUPS", with what the file's directory says of it.
struct MessageGroup {
  std::string name = "    ";
  int16_t flags = 0;             // 0x80 changed by the message customization; low seven bits a number
  int16_t loaded = 0;            // -1 while its messages are in the store
  int16_t entryPosition = 0;     // byte position of its directory entry
  int32_t messagesPosition = 0;  // byte position of its first message; 0 when the file lacks it
  int16_t messageCount = 0;
  int16_t firstSlot = 0;
  int16_t lastSlot = 0;
};

// Groups 1 to MsgGroupCount (element 0 unused).
extern int16_t MsgGroupCount;
extern std::vector<MessageGroup> MsgGroups;
// The store: each slot holds one whole message as read (key, wait flag, default answer, sound
// digit, text); one owner chain per loaded group, the rest on the free chain.
extern std::vector<std::string> MsgTexts;
extern SlotLinks MsgLinks;
extern int16_t MsgSlotCount;
extern int16_t MsgFreeHead;
// -1 when every group was loaded at once; groups are then never released.
extern int16_t MessagesResident;
extern DefinitionHeader MessageFileHeader;

// Sizes MsgGroups for groups 1 to `count`, all empty (the reader of section "GROUPS" names them).
void SizeMessageGroups(int count);
// Index in MsgGroups of the group `name` (4 characters, blank-padded), searched from 1; 0 when none.
int16_t FindMessageGroup(std::string_view name);

// StartDir + configured message prefix + "MSGS.MDF".
std::string MessageFilePath();
// "READ": opens the message file on channel 1 and reads its header; StatusFlag -1 with
// channel 1 open, or 0 with every file closed. A missing file asks "XXXXM030" until it is
// there or the user answers Esc.
void OpenMessageFile(const std::string& mode);
// "INITIAL", "ALL" or a group id; `index` gets a group request's index in MsgGroups.
// StatusFlag -1 when loaded. Closes every open file.
void LoadMessages(const std::string& request, int16_t& index);
void LoadMessages(const std::string& request);
// "ALL" or a group id: gives the group's slots back. StatusFlag -1 always.
void ReleaseMessages(const std::string& request);
// `slot` gets the slot of message `id`, 0 when not found; FoundFlag -1 when found.
void FindMessage(const std::string& id, int16_t& slot);
// Replaces the bracketed variables of `text` from MsgContext and the run, in up to five
// passes (a value that holds a bracketed name is expanded by the next pass). The result is
// the 255-character working text.
void ExpandMessageVariables(std::string& text);

// The message file writer (used by the data tool and by tests): one group with its messages,
// each message the whole text as stored (key, wait flag, default answer, sound digit, text).
struct MessageGroupSource {
  std::string name;
  int16_t flags = 0;
  std::vector<std::string> messages;
};
// The bytes of a message file holding `groups` in that order, or empty with `problem` saying
// what does not fit (a position beyond 32767, a message longer than 255 characters).
std::string MessageFileBytes(const std::vector<MessageGroupSource>& groups, std::string& problem);

void ResetMessages();

}  // namespace zodada
