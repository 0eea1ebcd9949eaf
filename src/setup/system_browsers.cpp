/*
 * Prepares plain text and cells for the two browser windows from the system tables and messages
 * held in shared memory. Each list builder loads its data first and packs an entry into one string
 * with fixed positions; its partner function cuts the same positions again, so a width must be
 * changed in both. Single tables and message groups are then read from what that load left behind,
 * so a list has to be built before its details are asked for. The column layouts are the only data
 * kept here.
 */
#include "setup/system_browsers.h"

#include <algorithm>
#include <map>

#include "common/fixed_text.h"
#include "core/messages.h"
#include "core/system_tables.h"
#include "core/report_definitions.h"

namespace zodada {

namespace {

constexpr CellAlign L = CellAlign::Left, C = CellAlign::Center, R = CellAlign::Right;

// Pads but does not cut: 7 in width 3 gives "  7", while 1234 comes back whole and would push the
// later positions of a list text to the right.
std::string RightAligned(int value, size_t width) {
  std::string digits = std::to_string(value);
  return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

}  // namespace

// The layouts are static, built on the first call, so the returned reference stays valid after it.
// A column of length 0 takes the rest of the row and therefore stands last among the columns that
// have a field.
const std::vector<LayoutColumn>& TableLayout(const std::string& name) {
  static const std::map<std::string, std::vector<LayoutColumn>> layouts = {
      {"TABLES", {{8, "TABLE", 1500, L}, {0, "Description", -2000, L}}},
      {"MONTHS", {{2, "  SEQ", 800, C}, {0, "    Description", -1300, L}}},
      {"GENDER", {{1, "SEQ", 600, C}, {1, "CODE", 500, C}, {7, "LABEL", 1200, C}, {0, "   Description", -2300, L}}},
      {"DATEFMT", {{3, "CODE", 700, C}, {10, "MASK", 1500, C}, {-1, "", -2700, L}}},
      {"EVENTS", {{8, "CODE", 1200, C}, {4, "TAG", 700, C}, {0, "   Description", -2400, L}}},
      {"GROUPS", {{4, "CODE", 800, C}, {0, "       Description", -1300, L}}},
      {"REPORTS", {{4, "CODE", 800, C}, {0, "       Description", -1300, L}}},
      {"SINGLKEY", {{2, "SEQ", 700, C}, {1, "KEY", 700, C}, {0, "    Meaning", -1900, L}}},
      {"SOUNDEX", {{1, "CHR", 700, C}, {1, "KEY", 700, C}, {-1, "", -1900, L}}},
      {"UCTRAN", {{1, "CHR", 700, C}, {1, "UCTRAN", 700, C}, {-1, "", -1900, L}}},
      {"RELCODES", {{2, "SEQ", 600, R}, {3, "ABR", 800, C}, {12, "LABEL", 1300, C}, {0, "   Description", -3200, L}}},
      {"RELRULES", {{2, "SEQ", 800, C}, {0, "   Description", -1300, L}}},
      {"PRINTERS",
       {{8, "PRINTER", 1200, C}, {8, "CODEBASE", 1200, C}, {8, "SYMBOLS", 1200, C}, {8, "FORMBASE", 1200, C},
        {0, "   Description", -5300, L}}},
      {"DATASETS", {{8, "CODE", 1200, C}, {1, "GRP", 500, C}, {0, "    Description", -2200, L}}},
      {"RPTFIELD",
       {{5, "CODE", 800, C}, {1, "G/F", 600, C}, {2, "LTH", 600, C}, {8, "USERNAME", 1200, C},
        {0, "   Description", -3700, L}}},
      {"RPTTABLE", {{8, "NAME", 1200, C}, {8, "UserName", 1200, C}, {0, "    Description", -2900, L}}},
      {"RPTOPTS", {{4, "CODE", 1000, C}, {2, "EDIT", 800, C}, {3, "DEF", 800, C}, {0, "    Description", -3100, L}}},
      {"REFERENC", {{2, "SEQ", 800, C}, {2, "Imp", 800, C}, {0, "    Description", -2100, L}}},
      {"ALIGN", {{1, "SEQ", 700, C}, {1, "Abr", 700, C}, {8, "Label", 1200, C}, {0, "    Description", -3100, L}}},
      {"GEDCOM",
       {{4, "CODE", 700, C}, {2, "KDR", 500, C}, {4, "2.0", 700, C}, {4, "2.1", 700, C}, {4, "5.0", 700, C},
        {4, "CUST", 700, C}, {0, "    Description", -4500, L}}},
      {"MAILMERG", {{4, "CODE", 800, C}, {4, "TYPE", 800, C}, {0, "    Label", -2100, L}}},
      {"ERRMSGS", {{3, "CODE", 800, C}, {0, "   Error Description", -1300, L}}},
      {"WORKTYPE", {{2, "SEQ", 800, C}, {12, "File TYPE", 1500, C}, {0, "    Description", -2800, L}}},
      {"FILESTAT", {{1, "SEQ", 800, C}, {12, "File STATUS", 1500, C}, {0, "    Description", -2800, L}}},
      {"SORTSEQ", {{1, "Char", 800, C}, {0, "Seq", -1300, L}}},
  };
  static const std::vector<LayoutColumn> whole = {{0, "   TABLE DATA", -500, L}};
  // Table names come padded with blanks, the keys here do not, hence the trim before the lookup.
  auto it = layouts.find(RTrim(name));
  return it == layouts.end() ? whole : it->second;
}

// Gives one cell per layout column, even for a short row. With the GENDER lengths 1, 1, 7 and 0
// the cells start at offsets 0, 1, 2 and 9.
std::vector<std::string> CutRow(const std::string& row, const std::vector<LayoutColumn>& layout) {
  std::vector<std::string> cells;
  size_t at = 0;
  for (const LayoutColumn& column : layout) {
    // A column without a field gets an empty cell and uses up no characters, so the cell numbers
    // still match the grid columns.
    if (column.length < 0) {
      cells.emplace_back();
      continue;
    }
    const size_t length = column.length == 0 ? 255 : static_cast<size_t>(column.length);
    // substr throws when its start lies beyond the end, so a row that ends early is answered with
    // empty cells here.
    cells.push_back(at < row.size() ? row.substr(at, length) : std::string());
    at += length;
  }
  return cells;
}

std::vector<std::string> BuildTableList() {
  // The load fills TableList and the rows, so it comes before the table of tables is read.
  LoadTable("ALL");
  const std::vector<std::string> tables = TableRowsAt(1);  // the table of tables
  std::vector<std::string> list;
  // Entry 0 is skipped. List entry n - 1 belongs to TableList entry n, and the window relies on
  // this when it turns a grid row into a table index.
  for (int i = 1; i <= TableCount && i < static_cast<int>(TableList.size()); ++i) {
    const TableDirEntry& t = TableList[static_cast<size_t>(i)];
    // Stays empty for a table that the table of tables does not mention; otherwise the first
    // matching row supplies it.
    std::string description;
    for (const std::string& row : tables)
      if (FixedText(row, 8) == FixedText(t.name, 8)) {
        description = Mid(row, 9);
        break;
      }
    // Positions: name 1 to 8, flags 9 to 11, mark 12, count 13 to 15, description from 16. Flags
    // 0x83 with 12 rows give "  3+ 12".
    list.push_back(FixedText(t.name, 8) + RightAligned(t.flags & 0x7F, 3) + ((t.flags & 0x80) ? "+" : " ") +
                   RightAligned(t.rowCount, 3) + description);
  }
  return list;
}

// The third cell takes positions 12 to 15, so it shows the mark together with the count, as in "+
// 12".
std::vector<std::string> TableListCells(const std::string& text) {
  return {RTrim(Mid(text, 1, 8)), Mid(text, 9, 3), Mid(text, 12, 4), RTrim(Mid(text, 16, 45))};
}

std::vector<std::string> TableRowsAt(int index) { return TableRowsOf(static_cast<int16_t>(index)); }

// The rows of GROUPS set the order and the extent of the list; a loaded group without a row there
// is not listed.
std::vector<std::string> BuildGroupList() {
  int16_t index = 0;
  LoadTable("GROUPS", index, 0);
  LoadMessages("ALL");
  std::vector<std::string> list;
  // The seven characters of zeros hold the places of flags, mark and count, so the description
  // starts at offset 11, where the loop below picks it up again.
  for (const std::string& row : TableRowsAt(index)) list.push_back(FixedText(row, 4) + "  0 " + "  0" + Mid(row, 5));
  for (int g = 1; g <= MsgGroupCount && g < static_cast<int>(MsgGroups.size()); ++g) {
    const MessageGroup& group = MsgGroups[static_cast<size_t>(g)];
    for (std::string& text : list) {
      if (text.substr(0, 4) != FixedText(group.name, 4)) continue;
      text = text.substr(0, 4) + RightAligned(group.flags & 0x7F, 3) + ((group.flags & 0x80) ? "+" : " ") +
             RightAligned(group.messageCount, 3) + text.substr(11);
      break;
    }
  }
  return list;
}

std::vector<std::string> GroupListCells(const std::string& text) {
  return {Mid(text, 1, 4), Mid(text, 5, 3), Mid(text, 8, 4), RTrim(Mid(text, 12))};
}

int GroupMessageCount(const std::string& code) {
  const int16_t g = FindMessageGroup(FixedText(code, 4));
  return g > 0 ? MsgGroups[static_cast<size_t>(g)].messageCount : 0;
}

// Follows the group's chain of slots and ends at the stored message count or at a slot outside the
// loaded texts, so it can return fewer rows than GroupMessageCount says.
std::vector<std::vector<std::string>> GroupMessages(const std::string& code) {
  std::vector<std::vector<std::string>> rows;
  const int16_t g = FindMessageGroup(FixedText(code, 4));
  if (g == 0) return rows;
  const MessageGroup& group = MsgGroups[static_cast<size_t>(g)];
  for (int16_t slot : ChainSlots(MsgLinks, group.firstSlot)) {
    if (static_cast<int>(rows.size()) >= group.messageCount || slot >= static_cast<int>(MsgTexts.size())) break;
    const std::string& m = MsgTexts[static_cast<size_t>(slot)];
    // A message holds its code in positions 1 to 4, three single characters in 5 to 7 and its text
    // from 8.
    rows.push_back({Mid(m, 1, 4), Mid(m, 5, 1), Mid(m, 6, 1), Mid(m, 7, 1), RTrim(Mid(m, 8))});
  }
  return rows;
}

}  // namespace zodada
