// The node work file: the laid-out tree of one horizontal box chart (the ancestors or the
// descendants of a base person, or the family path joining two persons through their nearest
// common ancestor). The builder writes it; the node work file form, the chart and its summary
// read it. A 37-byte header, one 12-byte record per level, then the nodes level by level, each
// 12 bytes, followed in ancestor files by the node's Ahnentafel number as an 8-byte double.
// The file lies in the work directory under file slot 8 and is used on channel 5.
#pragma once
#include <cstdint>
#include <string>

#include "core/family_records.h"

namespace zodada {

constexpr int kNodeChannel = 5;
constexpr int kNodeHeaderSize = 37;
constexpr int kNodeLevelSize = 12;
constexpr int kNodeRecordSize = 12;
constexpr int kAncestorNodeSize = 20;  // the node record and its Ahnentafel number

// Header flags.
constexpr uint8_t kNodeAlignMask = 0x0F;
constexpr uint8_t kNodeAncestors = 0x10;
constexpr uint8_t kNodeFamilyPath = 0x20;
constexpr uint8_t kNodeWithoutSiblings = 0x40;
// Alignment states (flags bits 0-3).
constexpr int kAlignNothing = 0, kAlignNone = 1, kAlignFirst = 2, kAlignBetween = 3, kAlignLast = 4,
              kAlignPlacing = 5, kAlignFather = 6, kAlignParents = 7, kAlignMother = 8;
// Node flags: the sibling group marks set when the columns are placed.
constexpr int16_t kNodeFirstOfGroup = 0x100;
constexpr int16_t kNodeLastOfGroup = 0x200;

struct NodeFileHeader {
  uint8_t signature = 'W';
  uint8_t kindByte = 6;
  uint8_t buildState = 255;  // 255 until the builder's first pass has written every node
  uint8_t flags = 0;         // alignment state, 0x10 ancestors, 0x20 family path, 0x40 no siblings
  uint8_t linesByte = 0;     // lines option - 1, + 16 with adoptive links followed
  int16_t reserved5 = 0, reserved7 = 0;
  int16_t dateYear = 0, dateMonthDay = 0;
  FamilyStamp stamp;
  int16_t id1 = 0, id2 = 0;
  int16_t reserved23 = 0;
  int16_t maxLevel = 0, highLevel = 0;
  int16_t rootPerson = 0;
  int16_t lastNodeIndex = 0;  // nodes - 1
  int16_t highColumn = 0;
  uint8_t path1Length = 0, path2Length = 0;
  bool operator==(const NodeFileHeader&) const = default;
};

struct NodeFileLevel {
  int16_t level = 0, firstNode = 0, lastNode = 0, firstColumn = 0, lastColumn = 0, reserved = 0;
  bool operator==(const NodeFileLevel&) const = default;
};

struct NodeFileNode {
  int16_t parentNode = 0;
  int16_t nodeFlags = 0;     // position or parent side, certainty * 1024, 0x100 and 0x200
  int16_t personNumber = 0;
  int16_t column = 0;        // half box positions: odd columns are box positions
  int16_t firstChild = 0;    // negative: minus the node of the person's previous occurrence
  int16_t childCount = 0;
  bool operator==(const NodeFileNode&) const = default;
};

std::string EncodeNodeHeader(const NodeFileHeader& h);
NodeFileHeader DecodeNodeHeader(const std::string& bytes);
std::string EncodeNodeLevel(const NodeFileLevel& l);
NodeFileLevel DecodeNodeLevel(const std::string& bytes);
std::string EncodeNodeRecord(const NodeFileNode& n);
NodeFileNode DecodeNodeRecord(const std::string& bytes);

// The records the callers share: read into and written from by the access operations.
extern NodeFileHeader NodeHeader;
extern NodeFileLevel NodeLevel;
extern NodeFileNode NodeRecord;
extern double NodeAhnentafel;

// 0-based offsets of level `level` and node `node` (from 1) for the in-memory header.
int64_t NodeLevelOffset(int level);
int64_t NodeRecordOffset(int node);
int NodeRecordSize();
// The file's full name: the work directory and file slot 8, trailing blanks removed.
std::string NodeWorkFilePath();

// Opens the file on channel 5 with "NEW", "READ", "WRITE", "UPDT" or "INIT" (a trailing "Q":
// no message for a missing or refused file) and reads the header. StatusFlag -1 open and
// checked, 0 failed with the file closed. A file whose header or links do not fit its length
// is refused as one of another kind.
void OpenNodeWorkFile(const std::string& mode);
// "HDR", "GLREC" (level `number`), "NODEREC" (node `number`). A record outside the file is a
// RunError (62); a write sets the in-memory header's date to today.
void ReadNodeRecord(const std::string& kind, int number);
void WriteNodeRecord(const std::string& kind, int number);

// The number of nodes of the in-memory header.
inline int NodeCount() { return NodeHeader.lastNodeIndex + 1; }
// Whether the file's flags fit the chart family (1 ancestors, 2 descendants, 3 family path);
// `strict` also refuses a family path for a descendant chart.
bool NodeFileFitsChart(int16_t chartKind, bool strict);

void ResetNodeWorkFile();

}  // namespace zodada
