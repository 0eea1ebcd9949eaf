// The children form's logic, free of the window system: the children of one person or of a
// couple as 85-character lines in a slot list, in the order of the first parent's child chain,
// the picking of a child, and the move mode in which a child changes its place among its
// siblings on disk. frmKDRVChld shows the entries and captions the steps leave here.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/definition_files.h"

namespace zodada {

constexpr int kChildLineLength = 85;
constexpr int kChildSlotsFirst = 10;
constexpr int kChildSlotsGrowth = 5;

// The line of the child in the buffer Person, with its running number in the list.
std::string ChildLine(int16_t running);

// What a command asks of the window.
enum class ChildrenRequest {
  None,
  SelectChild,  // unload the parents and family record windows, show `pickedChild`, close
  Close,
};

class ChildrenList {
 public:
  // The entry: sets AnswerKey 27 and the level to hand on; builds the list unless it holds
  // lines already.
  void ShowCHILDREN(int16_t PID1, int16_t PID2, int16_t xGL);
  void BuildChildLIST(int16_t PID1, int16_t PID2);
  // Writes the moving child's new place among its siblings; false, with a message, when a
  // parent's chain is damaged (nothing is written then).
  bool MoveCHILD();

  // The three buttons by index (0 to 2), the list's double click, and the keys of move mode
  // (true when the key was used to move the child).
  ChildrenRequest ButtonClicked(int index);
  ChildrenRequest DoubleClicked();
  bool KeyDown(int key);

  // What the window shows.
  std::vector<std::string> entries;   // the lines without trailing blanks
  std::vector<int16_t> itemData;      // each entry's person number
  int selected = -1;
  std::string captions[3] = {"Select Child", "Move Child", "Return"};
  bool moveButtonVisible = true, messageLineVisible = false;
  bool focusList = false;

  // The line table: slots from 1, their links, and its header.
  std::vector<std::string> lines;
  SlotLinks links;
  int16_t firstSlot = 0, lastSlot = 0, movingSlot = 0, lineCount = 0;
  int tableSize = kChildSlotsFirst;  // the size the next build starts with

  int16_t firstParent = 0, secondParent = 0, pid1 = 0, pid2 = 0, level = 0;
  int16_t pickedChild = 0;
  bool moveMode = false;
  int moveStart = -1;

 private:
  void FillEntries();
  void EndMoveMode();
  void Unlink(int16_t slot);
  int16_t SlotAt(int index) const;
};

}  // namespace zodada
