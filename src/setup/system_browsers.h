// The logic of the two browsers of the Customization menu, which only read: the system table
// browser (frmKDRVTABL: the tables of the table file with their sizes, then one table's rows
// cut into columns by a layout for that table) and the message group browser (frmKDRVMSGS:
// the message groups with their counts, then one group's messages).
#pragma once
#include <string>
#include <vector>

namespace zodada {

// Column alignments of the browsers' grids.
enum class CellAlign { Left, Center, Right };

// One column of a table layout: the field's length (0 for the rest of the row, up to 255
// characters; -1 for a column without a field), its heading, its width in twips (a value of 0
// or below stands for the grid width less that many twips) and its alignment.
struct LayoutColumn {
  int length;
  std::string heading;
  int width;
  CellAlign align;
};

// The layout of a table by its name (right-trimmed); any other table shows each row whole.
const std::vector<LayoutColumn>& TableLayout(const std::string& name);
// A row cut into the layout's fields, each starting where the previous one ended.
std::vector<std::string> CutRow(const std::string& row, const std::vector<LayoutColumn>& layout);

// The table list: per table of TableList, name (8), low 7 bits of its flags (3, right-aligned),
// "+" for bit 0x80, entry count (3, right-aligned), description from the table of tables.
std::vector<std::string> BuildTableList();
// The four cells a list text shows: name, CHG, SIZE, description.
std::vector<std::string> TableListCells(const std::string& text);
// The rows of table `index` (1-based, TableList order).
std::vector<std::string> TableRowsAt(int index);

// The group list: per row of the table GROUPS, code (4), low 7 bits of the group's flags (3),
// "+" for bit 0x80, message count (3), description; zeros for a group the file lacks.
std::vector<std::string> BuildGroupList();
// The four cells a list text shows: code, CHG, MSGCT, description.
std::vector<std::string> GroupListCells(const std::string& text);
// The messages of group `code` as the five cells code, R, D, T and text; none when the group
// is not loaded or has no messages.
std::vector<std::vector<std::string>> GroupMessages(const std::string& code);
// The message count of a loaded group; 0 when there is no such group.
int GroupMessageCount(const std::string& code);

}  // namespace zodada
