/*
 * Stores and checks the node work file on channel 5, turning the shared records into fixed byte
 * layouts and back. OpenNodeWorkFile either creates a file with an unfinished header or accepts an
 * existing one after checking its header, links and family stamp. ReadNodeRecord and
 * WriteNodeRecord then move single records between the file and the globals. Offsets and node size
 * come from the in-memory NodeHeader, so it must match the file before levels or nodes are
 * accessed.
 */
#include "charts/node_work_file.h"

#include <cstdio>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/record_layout.h"
#include "common/run_error.h"
#include "core/family_setups.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "platform/clock.h"

namespace zodada {

// One shared buffer per record kind: the next read of that kind replaces its content.
NodeFileHeader NodeHeader;
NodeFileLevel NodeLevel;
NodeFileNode NodeRecord;
double NodeAhnentafel = 0;

namespace {

// One layout serves both the FieldWriter and the FieldReader, so encoding and decoding cannot
// drift apart. The same holds for the level and node layouts. Changing an offset changes the file
// format.
template <class F, class H>
void HeaderLayout(F& f, H& h) {
  f.Byte(0, h.signature);
  f.Byte(1, h.kindByte);
  f.Byte(2, h.buildState);
  f.Byte(3, h.flags);
  f.Byte(4, h.linesByte);
  f.Int(5, h.reserved5);
  f.Int(7, h.reserved7);
  f.Int(9, h.dateYear);
  f.Int(11, h.dateMonthDay);
  // The stamp takes bytes 13 to 18.
  StampLayout(f, h.stamp, 13);
  f.Int(19, h.id1);
  f.Int(21, h.id2);
  f.Int(23, h.reserved23);
  f.Int(25, h.maxLevel);
  f.Int(27, h.highLevel);
  f.Int(29, h.rootPerson);
  f.Int(31, h.lastNodeIndex);
  f.Int(33, h.highColumn);
  f.Byte(35, h.path1Length);
  f.Byte(36, h.path2Length);
}

template <class F, class L>
void LevelLayout(F& f, L& l) {
  f.Int(0, l.level);
  f.Int(2, l.firstNode);
  f.Int(4, l.lastNode);
  f.Int(6, l.firstColumn);
  f.Int(8, l.lastColumn);
  f.Int(10, l.reserved);
}

template <class F, class N>
void NodeLayout(F& f, N& n) {
  f.Int(0, n.parentNode);
  f.Int(2, n.nodeFlags);
  f.Int(4, n.personNumber);
  f.Int(6, n.column);
  f.Int(8, n.firstChild);
  f.Int(10, n.childCount);
}

}  // namespace

std::string EncodeNodeHeader(const NodeFileHeader& h) {
  return EncodeWith(h, kNodeHeaderSize, [](FieldWriter& f, const NodeFileHeader& x) { HeaderLayout(f, x); });
}
NodeFileHeader DecodeNodeHeader(const std::string& b) {
  return DecodeWith<NodeFileHeader>(b, [](FieldReader& f, NodeFileHeader& x) { HeaderLayout(f, x); });
}
std::string EncodeNodeLevel(const NodeFileLevel& l) {
  return EncodeWith(l, kNodeLevelSize, [](FieldWriter& f, const NodeFileLevel& x) { LevelLayout(f, x); });
}
NodeFileLevel DecodeNodeLevel(const std::string& b) {
  return DecodeWith<NodeFileLevel>(b, [](FieldReader& f, NodeFileLevel& x) { LevelLayout(f, x); });
}
std::string EncodeNodeRecord(const NodeFileNode& n) {
  return EncodeWith(n, kNodeRecordSize, [](FieldWriter& f, const NodeFileNode& x) { NodeLayout(f, x); });
}
NodeFileNode DecodeNodeRecord(const std::string& b) {
  return DecodeWith<NodeFileNode>(b, [](FieldReader& f, NodeFileNode& x) { NodeLayout(f, x); });
}

int NodeRecordSize() { return (NodeHeader.flags & kNodeAncestors) ? kAncestorNodeSize : kNodeRecordSize; }

int64_t NodeLevelOffset(int level) { return kNodeHeaderSize + int64_t{kNodeLevelSize} * level; }

// Level records are reserved up to maxLevel, even where the tree ends earlier. With maxLevel 3,
// node 1 starts at 37 + 12 + 36 = 85; node 3 starts at 109 with 12-byte records and at 125 with
// the 20-byte ancestor records.
int64_t NodeRecordOffset(int node) {
  return kNodeHeaderSize + kNodeLevelSize + int64_t{kNodeLevelSize} * NodeHeader.maxLevel +
         int64_t{node - 1} * NodeRecordSize();
}

std::string NodeWorkFilePath() { return WorkPath + RTrim(FileNames[8]); }

// Without `strict`, a descendant chart also takes a family path file, since only the ancestor flag
// rules a file out.
bool NodeFileFitsChart(int16_t chartKind, bool strict) {
  const uint8_t f = NodeHeader.flags;
  if (chartKind == 3) return (f & kNodeFamilyPath) != 0;
  if (chartKind == 1) return (f & kNodeAncestors) != 0;
  if (strict) return (f & (kNodeAncestors | kNodeFamilyPath)) == 0;
  return (f & kNodeAncestors) == 0;
}

namespace {

// A record must lie wholly inside the file.
std::string ReadAt(int64_t offset, int size) {
  if (offset < 0 || offset + size > ChannelLength(kNodeChannel))
    throw RunError(kErrInputPastEnd, ChannelPath(kNodeChannel));
  // Offsets here count from 0, channel positions from 1.
  return GetBytes(kNodeChannel, offset + 1, static_cast<size_t>(size));
}

void StampToday() {
  const DateTime now = Now();
  NodeHeader.dateYear = static_cast<int16_t>(now.year);
  // March 5 is stored as 305.
  NodeHeader.dateMonthDay = static_cast<int16_t>(now.month * 100 + now.day);
}

// A finished file whose header fits its length and whose level ranges and links stay inside it.
bool NodeFileIsSound() {
  const NodeFileHeader& h = NodeHeader;
  if (h.maxLevel < 0 || h.highLevel < 0 || h.highLevel > h.maxLevel || h.lastNodeIndex < 0 || h.highColumn < 0)
    return false;
  const int count = NodeCount();
  // The offset of the node after the last one is the length the file must at least have.
  if (NodeRecordOffset(count + 1) > ChannelLength(kNodeChannel)) return false;
  for (int level = 0; level <= h.highLevel; ++level) {
    const NodeFileLevel l = DecodeNodeLevel(ReadAt(NodeLevelOffset(level), kNodeLevelSize));
    if (l.firstNode < 1 || l.lastNode < l.firstNode || l.lastNode > count) return false;
  }
  for (int node = 1; node <= count; ++node) {
    // The first 12 bytes are enough in ancestor files too, as the Ahnentafel number is not
    // checked.
    const NodeFileNode n = DecodeNodeRecord(ReadAt(NodeRecordOffset(node), kNodeRecordSize));
    if (n.parentNode < 0 || n.parentNode > count || n.column < 0 || n.childCount < 0) return false;
    if (n.firstChild < -count || n.firstChild > count) return false;
    // The whole run of children must exist: firstChild 8 with childCount 3 needs at least 10
    // nodes.
    if (n.firstChild > 0 && n.firstChild + n.childCount - 1 > count) return false;
  }
  return true;
}

}  // namespace

// StatusFlag stays kFalse on every return until a file has been accepted or created, so callers
// need to test only that.
void OpenNodeWorkFile(const std::string& modeWord) {
  StatusFlag = kFalse;
  bool quiet = !modeWord.empty() && modeWord.back() == 'Q';
  std::string mode = quiet ? modeWord.substr(0, modeWord.size() - 1) : modeWord;
  // "INIT" always reports and reads; "UPDT" opens for writing.
  if (mode == "INIT") {
    mode = "READ";
    quiet = false;
  } else if (mode == "UPDT") {
    mode = "WRITE";
  }
  const std::string path = NodeWorkFilePath();
  CloseChannel(kNodeChannel);
  // Asks again until the file is there or Esc (27) is pressed; a quiet call gives up at once, and
  // "NEW" needs no existing file.
  for (;;) {
    SetMessageFileName(path);
    const bool exists = OpenForInputError(path) == 0;
    if (exists || mode == "NEW") break;
    if (quiet) return;
    ShowMessage("XXXXM029");
    if (AnswerKey == 27) return;
  }
  try {
    if (OpenForInputError(path) == 0) {
      if (mode == "NEW") {
        ShowMessage("XXXXM002");
        // An existing file is replaced only on the answer in YesNoLetters[1]; any other answer
        // leaves it as it was.
        if (YesNoLetters.size() < 2 || AnswerText != YesNoLetters[1]) return;
        std::remove(path.c_str());
      } else {
        if (mode != "READ" && mode != "WRITE") return;
        OpenChannel(kNodeChannel, path, mode == "READ" ? ChannelMode::BinaryRead : ChannelMode::Binary);
        SetMessageVariable(".WRK");
        // Decoded straight into NodeHeader because NodeFileIsSound computes its offsets from
        // there. After a refusal the global therefore still holds the refused file's header.
        NodeHeader = DecodeNodeHeader(ReadAt(0, kNodeHeaderSize));
        if (NodeHeader.signature != 'W' || NodeHeader.kindByte != 6 || NodeHeader.buildState != 0 ||
            !NodeFileIsSound()) {
          CloseChannel(kNodeChannel);
          if (!quiet) ShowMessage("XXXXM033");
          return;
        }
        // The nodes hold person numbers, so the file is used only with the family file whose stamp
        // it carries.
        if (!(NodeHeader.stamp == NameHeaderBuffer.stamp)) {
          CloseChannel(kNodeChannel);
          if (!quiet) ShowMessage("XXXXM034");
          return;
        }
        StatusFlag = kTrue;
        return;
      }
    }
    // Only "NEW" gets here. The default header has buildState 255, so the file counts as
    // unfinished until the builder's first pass is done.
    OpenChannel(kNodeChannel, path, ChannelMode::Binary);
    NodeHeader = NodeFileHeader{};
    NodeHeader.stamp = NameHeaderBuffer.stamp;
    StampToday();
    PutBytes(kNodeChannel, 1, EncodeNodeHeader(NodeHeader));
    StatusFlag = kTrue;
  } catch (const RunError& e) {
    // Also reached when a file is shorter than its header; this message appears even for a quiet
    // call.
    CloseChannel(kNodeChannel);
    SetMessageNumber(1, e.number());
    ShowErrorMessage("XXXXM030", e.number(), 0);
    StatusFlag = kFalse;
  }
}

void ReadNodeRecord(const std::string& kind, int number) {
  if (kind == "HDR") {
    NodeHeader = DecodeNodeHeader(ReadAt(0, kNodeHeaderSize));
  } else if (kind == "GLREC") {
    NodeLevel = DecodeNodeLevel(ReadAt(NodeLevelOffset(number), kNodeLevelSize));
  } else if (kind == "NODEREC") {
    // Number 0 would land in the level records.
    if (number < 1) throw RunError(kErrBadRecordNumber, ChannelPath(kNodeChannel));
    const std::string bytes = ReadAt(NodeRecordOffset(number), NodeRecordSize());
    NodeRecord = DecodeNodeRecord(bytes);
    // In other files NodeAhnentafel keeps its previous value.
    if (NodeHeader.flags & kNodeAncestors) NodeAhnentafel = GetDouble(bytes, kNodeRecordSize + 1);
  }
}

void WriteNodeRecord(const std::string& kind, int number) {
  if (kind == "HDR") {
    PutBytes(kNodeChannel, 1, EncodeNodeHeader(NodeHeader));
  } else if (kind == "GLREC") {
    PutBytes(kNodeChannel, NodeLevelOffset(number) + 1, EncodeNodeLevel(NodeLevel));
  } else if (kind == "NODEREC") {
    if (number < 1) throw RunError(kErrBadRecordNumber, ChannelPath(kNodeChannel));
    std::string bytes = EncodeNodeRecord(NodeRecord);
    if (NodeHeader.flags & kNodeAncestors) {
      bytes.resize(kAncestorNodeSize, '\0');
      PutDouble(bytes, kNodeRecordSize + 1, NodeAhnentafel);
    }
    PutBytes(kNodeChannel, NodeRecordOffset(number) + 1, bytes);
  }
  // Changes the header in memory only; the date reaches the file with the next "HDR" write.
  StampToday();
}

// Clears the shared records but leaves the channel and the file alone.
void ResetNodeWorkFile() {
  NodeHeader = NodeFileHeader{};
  NodeLevel = NodeFileLevel{};
  NodeRecord = NodeFileNode{};
  NodeAhnentafel = 0;
}

}  // namespace zodada
