/*
 * Reads the table file of the configured language into a slot store shared by the tables and turns
 * some of them into plain arrays at start-up. Control runs from LoadSystemTables through the list
 * in the initialization file to LoadTable, which opens the file, reads its directory when needed
 * and copies rows into slots. Section TABLES must be read first, because directory entries and
 * requests are matched against TableList by name. Results travel through globals: StatusFlag tells
 * success, TableLoadProblem holds the reason for a failure, and AnswerKey carries the user's reply
 * to a message. MakeTableFile writes the same file layout that the loader reads.
 */
#include "core/system_tables.h"

#include <optional>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/config.h"
#include "common/fixed_text.h"
#include "core/init_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "common/text_input.h"
#include "core/report_options.h"

namespace zodada {

// The vectors start with one element so that index 0 can mean "no table" or "no slot"; real
// entries count from 1.
int16_t TableCount = 0;
std::vector<TableDirEntry> TableList(1);
std::vector<ListHeader> TableDir(1);
std::vector<std::string> TableRows(1);
SlotLinks TableLinks(1);
int16_t TableFreeHead = 0;
DefinitionHeader TableFileHeader;
std::vector<std::string> ErrorTexts(1);
int16_t ErrorTextCount = 0;
std::vector<std::string> RelRuleTexts(1);
std::vector<std::string> RelCodeTexts(1);
std::vector<std::string> GenderLetters(1);
std::vector<int16_t> RefKindCodes(1, 0);
std::vector<std::string> RefKindTexts(1);
std::string UpperCaseMap(255, '\0');
std::vector<std::string> UpperCaseTexts(1);
std::string SoundexCodes(255, '\xFF');
std::vector<std::string> EventTable(1);
ListHeader EventTableDir;
std::vector<int16_t> SkegTable(1, 0);
std::string TableLoadProblem;

namespace {

// 1-based byte where the directory starts, right after the file header. Entry k, counted from 0,
// begins at 11 + 20 * k, so the third one begins at byte 51.
constexpr int kDirectoryStart = 11;
// One digit for each letter from A to Z, used by BuildSoundex for both cases before the rows of
// the table override it.
constexpr const char* kDefaultSoundexDigits = "01230120022455012623010202";

// Ties a 1-based position in a directory entry to the member stored there. Reading and writing
// both walk this one list, so the two directions cannot drift apart. The name fills bytes 1 to 8
// and the six integers bytes 9 to 20.
struct DirField {
  size_t pos;
  int16_t TableDirEntry::*field;
};
const DirField kDirIntegers[] = {
    {9, &TableDirEntry::flags},     {11, &TableDirEntry::rowCount},
    {13, &TableDirEntry::position}, {15, &TableDirEntry::length},
    {17, &TableDirEntry::keyColumn}, {19, &TableDirEntry::keyLength},
};

// Table names are compared at this fixed width, so a name must pass through here before it is
// compared with TableList.
std::string Name8(const std::string& name) { return FixedText(name, 8); }

// Gives the first match, or 0 when the name is not listed; 0 cannot be mistaken for a table
// because the list counts from 1.
int16_t FindTable(const std::string& name8) {
  for (int i = 1; i <= TableCount; ++i)
    if (TableList[i].name == name8) return static_cast<int16_t>(i);
  return 0;
}

std::string ErrorNote(int number) { return " (error " + std::to_string(number) + ")"; }

// Step 3 of a load: the file's directory into TableList and TableDir, every loaded row dropped.
void ReadTableDirectory(bool all) {
  // "ALL" passes the total row count from the file header, the number MakeTableFile puts into
  // values[1]; other requests pass 0.
  ResetSlotStore(TableRows, TableLinks, TableFreeHead, all ? TableFileHeader.values[1] : 0);
  // Clears what an earlier file said. A listed table that the new file lacks thus keeps position
  // 0, which LoadOneTable takes as missing. The length stays, since it comes from the
  // initialization file.
  for (int i = 1; i <= TableCount; ++i) {
    TableDirEntry& e = TableList[i];
    e.flags = e.rowCount = e.position = e.keyColumn = e.keyLength = 0;
  }
  // The count is checked before an entry is read: the directory ends at byte 10 + 20 * t, so three
  // tables need a file of at least 70 bytes.
  int t = TableFileHeader.values[0];
  if (t < 0 || kDirectoryStart - 1 + t * static_cast<int64_t>(kTableDirEntrySize) > ChannelLength(kTableChannel))
    throw RunError(kErrInputPastEnd, ChannelPath(kTableChannel));
  // File entries go to the listed tables of the same name, and a name that is not listed is passed
  // over. If the file repeats a name, the later entry replaces the earlier one.
  for (int k = 0; k < t; ++k) {
    TableDirEntry entry = TableDirEntryFromBytes(
        GetBytes(kTableChannel, kDirectoryStart + k * kTableDirEntrySize, kTableDirEntrySize));
    for (int i = 1; i <= TableCount; ++i) {
      if (TableList[i].name != entry.name) continue;
      // The length from section TABLES is put back after the copy, so the length in the file has
      // no effect on how rows are cut.
      int16_t length = TableList[i].length;
      TableList[i] = entry;
      TableList[i].length = length;
    }
  }
  // The headers are built anew because the old ones point to chains that the reset above dropped.
  for (int i = 1; i <= TableCount; ++i) {
    const TableDirEntry& e = TableList[i];
    ListHeader h;
    h.name = e.name;
    h.entryCount = e.rowCount;
    h.entryLength = e.length;
    h.keyColumn = e.keyColumn;
    h.keyLength = e.keyLength;
    TableDir[i] = h;
  }
  StatusFlag = kTrue;
  RunState.tablePrefix = Config.tablePrefix;
}

// Reads the rows of table i into new slots, each cut to `len` characters.
void ReadTableRows(int16_t i, int16_t len) {
  ListHeader& dir = TableDir[i];
  const TableDirEntry& entry = TableList[i];
  // A table read again at a greater width first gives back its old chain, otherwise those slots
  // would have no owner left to release them.
  if (dir.loaded == kTrue) ReleaseSlotChain(TableRows, TableLinks, TableFreeHead, dir.firstSlot, dir.lastSlot);
  dir.loaded = kFalse;
  dir.firstSlot = dir.lastSlot = 0;
  try {
    const std::string& path = ChannelPath(kTableChannel);
    int64_t fileLength = ChannelLength(kTableChannel);
    int64_t pos = entry.position;
    for (int r = 0; r < entry.rowCount; ++r) {
      if (pos > fileLength) throw RunError(kErrInputPastEnd, path);
      // A row is stored as one length byte followed by its characters. With length 5 at byte 71,
      // the text fills bytes 72 to 76 and the next row starts at 77; an empty row takes just the
      // length byte.
      size_t size = GetByte(GetBytes(kTableChannel, pos, 1), 1);
      if (pos + static_cast<int64_t>(size) > fileLength) throw RunError(kErrInputPastEnd, path);
      std::string row = size > 0 ? GetBytes(kTableChannel, pos + 1, size) : std::string();
      pos += 1 + static_cast<int64_t>(size);
      // The last argument is the number of rows still to store, this one included. lastSlot is 0
      // for the first row, as the chain is still empty.
      int16_t slot = TakeSlot(TableRows, TableLinks, TableFreeHead, i, dir.lastSlot, entry.rowCount - r);
      if (dir.firstSlot == 0) dir.firstSlot = slot;
      // Updated as soon as the slot is taken, so that the handler below releases exactly the slots
      // this read has linked so far.
      dir.lastSlot = slot;
      // Cutting happens after the full row was read and pos moved by its stored size, so a short
      // `len` does not shift the rows that follow.
      TableRows[slot] = row.substr(0, len > 0 ? static_cast<size_t>(len) : 0);
    }
  } catch (const RunError&) {
    // A table read halfway gives its slots back.
    ReleaseSlotChain(TableRows, TableLinks, TableFreeHead, dir.firstSlot, dir.lastSlot);
    // `loaded` is still kFalse here; LoadTable catches the error, shows the message and sets
    // StatusFlag.
    throw;
  }
  // Marked as loaded last, when the whole chain stands. loadedLength records the cut so that a
  // later, wider request can tell it must read again.
  dir.entryCount = entry.rowCount;
  dir.loadedLength = len;
  dir.loaded = kTrue;
}

// Step 5 for table i; false when the table file could not be opened.
bool LoadOneTable(int16_t i, int16_t length, bool all, bool& opened) {
  ListHeader& dir = TableDir[i];
  int16_t len = length > 0 ? length : dir.entryLength;
  // Rows already held at this width or wider are used as they are, without opening the file. A
  // table loaded at 45 serves a request for 30, with rows that may be longer than asked; a request
  // for 60 reads it again.
  if (dir.loaded == kTrue && dir.loadedLength >= len) {
    StatusFlag = kTrue;
    return true;
  }
  // The file is opened when the first table needs it and stays open for the following ones;
  // `opened` is shared across one pass of LoadTable.
  if (!opened) {
    OpenTableFile("READ");
    if (StatusFlag != kTrue) return false;
    opened = true;
  }
  if (TableList[i].position > 0) {
    ReadTableRows(i, len);
    StatusFlag = kTrue;
    return true;
  }
  std::string name = RTrim(TableList[i].name);
  // A missing UCTRAN or SOUNDEX brings no message, since their builders give a defined result from
  // no rows. StatusFlag still becomes kFalse.
  if (!all && name != "UCTRAN" && name != "SOUNDEX") {
    SetMessageVariable(name);
    ShowMessage("XXXXM014");
  }
  TableLoadProblem = TableFilePath() + " holds no table " + name + ".";
  StatusFlag = kFalse;
  // True although the table is missing: the result speaks of the file, so the loop for "ALL" can
  // go on to the next table.
  return true;
}

// The code in characters start..start+count-1 of a row, when it lies in 0..n.
std::optional<size_t> RowCode(const std::string& row, size_t start, size_t count, size_t n) {
  // With n = 12 the text "07" gives 7, while "13", a negative number or text without a usable
  // number gives nothing. This keeps the caller's index inside an array sized 0..n.
  std::optional<int16_t> code = ToInt16(LeadingNumber(Mid(row, start, count)));
  if (!code || *code < 0 || static_cast<size_t>(*code) > n) return std::nullopt;
  return static_cast<size_t>(*code);
}

// Counts above 255 are capped, as one character cannot hold more: 300 rows give the character with
// code 255.
std::string CharacterOfCode(size_t code) { return std::string(1, static_cast<char>(code > 255 ? 255 : code)); }

// Loads a table for one of the start-up arrays and gives its rows.
std::vector<std::string> StartUpRows(const std::string& name, int16_t& index) {
  // A table that is not listed, or that the file lacks, ends here as an empty row list, because
  // TableRowsOf gives no rows for a table that is not loaded.
  index = 0;
  LoadTable(name, index, 0);
  return TableRowsOf(index);
}

// Rows go in from element 0, unlike the other arrays: three rows fill elements 0 to 2, element 3
// stays empty and ErrorTextCount is 3.
void BuildErrorTexts(const std::vector<std::string>& rows) {
  ErrorTexts.assign(rows.size() + 1, std::string());
  for (size_t r = 0; r < rows.size(); ++r) ErrorTexts[r] = RTrim(rows[r]);
  ErrorTextCount = static_cast<int16_t>(rows.size());
}

// Element c of `out` (sized 0..n) = `value(row)` of the row whose code characters read as c.
template <typename T, typename F>
void BuildByCode(std::vector<T>& out, const std::vector<std::string>& rows, size_t codeStart,
                 size_t codeCount, F value) {
  // Codes that no row carries keep the empty value, and if two rows share a code the later one
  // stays. With three rows coded 1, 2 and 5, the last is dropped because 5 exceeds the row count.
  out.assign(rows.size() + 1, T{});
  for (const std::string& row : rows)
    if (auto c = RowCode(row, codeStart, codeCount, rows.size())) out[*c] = value(row);
}

// Character 1 of a row is the character to replace and characters 2 to 4 are its replacement. The
// map holds the row number and UpperCaseTexts the text under that number.
void BuildUpperCase(const std::vector<std::string>& rows) {
  UpperCaseMap.assign(255, '\0');
  UpperCaseTexts.assign(rows.size() + 1, std::string());
  for (size_t i = 1; i <= rows.size(); ++i) {
    const std::string& row = rows[i - 1];
    unsigned char c = row.empty() ? 0 : static_cast<unsigned char>(row[0]);
    // If row 7 starts with "a" (code 97), position 97 of the map, index 96, gets the character
    // with code 7. Rows past 255 are left out of the map because their number does not fit in one
    // character.
    if (c > 0 && i <= 255) UpperCaseMap[c - 1] = static_cast<char>(i);
    UpperCaseTexts[i] = RTrim(Mid(row, 2, 3));
  }
}

// The default digits go in first and the rows override them, so a missing or partial table still
// leaves the plain letters coded.
void BuildSoundex(const std::vector<std::string>& rows) {
  SoundexCodes.assign(255, '\xFF');
  for (int k = 0; k < 26; ++k) {
    // The extra -1 turns a character code into a 0-based index: "A" has code 65 and sits at index
    // 64.
    SoundexCodes['A' + k - 1] = kDefaultSoundexDigits[k];
    SoundexCodes['a' + k - 1] = kDefaultSoundexDigits[k];
  }
  for (const std::string& row : rows) {
    unsigned char c = row.empty() ? 0 : static_cast<unsigned char>(row[0]);
    // A row counts when it has exactly two characters, the character and its digit; rows of
    // another length leave the defaults alone.
    if (row.size() == 2 && c > 0) SoundexCodes[c - 1] = row[1];
  }
}

void BuildEvents(const std::vector<std::string>& rows, int16_t index) {
  EventTable.assign(rows.size() + 1, std::string());
  // Without rows element 0 stays an empty string rather than a character with code 0.
  if (!rows.empty()) EventTable[0] = CharacterOfCode(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) EventTable[r + 1] = rows[r];
  // This is a copy of the header, slot numbers included, so it matches the row store while EVENTS
  // stays loaded; LoadSystemTables therefore does not release that table.
  EventTableDir = index > 0 ? TableDir[index] : ListHeader{};
}

void BuildYesNoLetters(const std::vector<std::string>& rows) {
  BuildByCode(YesNoLetters, rows, 1, 2, [](const std::string& row) { return Mid(row, 3, 1); });
  // Overwrites whatever a row with code 0 put there. The element exists even without rows, as
  // BuildByCode sizes the array to the row count plus one.
  YesNoLetters[0] = CharacterOfCode(rows.size());
}

// Section "TABLES" of the initialization file into TableList and TableDir.
bool ReadTablesSection() {
  SeekInitSection("TABLES");
  if (StatusFlag != kTrue) {
    TableLoadProblem = std::string(kInitFileName) + " has no readable section TABLES.";
    return false;
  }
  try {
    int16_t n = InputInteger(kInitChannel);
    if (n < 0) throw RunError(kErrSubscript, "table count");
    // Read into a local list and published after the channel is closed, so a section that breaks
    // off halfway leaves the earlier lists untouched.
    std::vector<TableDirEntry> list(n + 1);
    for (int i = 1; i <= n; ++i) {
      list[i].name = Name8(InputText(kInitChannel));
      // Has to be read to reach the length behind it; ReadTableDirectory later replaces the value
      // with the count in the table file.
      list[i].rowCount = InputInteger(kInitChannel);
      list[i].length = InputInteger(kInitChannel);
    }
    CloseChannel(kInitChannel);
    TableCount = n;
    TableList = std::move(list);
    // Same size as TableList, because one index addresses both.
    TableDir.assign(n + 1, ListHeader{});
    return true;
  } catch (const RunError& e) {
    CloseAllFilesQuietly();
    TableLoadProblem = std::string(kInitFileName) + ": section TABLES could not be read" + ErrorNote(e.number()) + ".";
    return false;
  }
}

// Section "SKEGTAB": n, then the n + 1 integers of SkegTable.
bool ReadSkegSection() {
  SeekInitSection("SKEGTAB");
  if (StatusFlag != kTrue) {
    TableLoadProblem = std::string(kInitFileName) + " has no readable section SKEGTAB.";
    return false;
  }
  try {
    int16_t n = InputInteger(kInitChannel);
    if (n < 0) throw RunError(kErrSubscript, "SKEGTAB count");
    std::vector<int16_t> table(n + 1, 0);
    // The loop includes n since element 0 is stored too: a count of 4 is followed by five
    // integers.
    for (int k = 0; k <= n; ++k) table[k] = InputInteger(kInitChannel);
    CloseChannel(kInitChannel);
    SkegTable = std::move(table);
    return true;
  } catch (const RunError& e) {
    CloseAllFilesQuietly();
    TableLoadProblem = std::string(kInitFileName) + ": section SKEGTAB could not be read" + ErrorNote(e.number()) + ".";
    StatusFlag = kFalse;
    return false;
  }
}

}  // namespace

TableDirEntry TableDirEntryFromBytes(std::string_view bytes) {
  TableDirEntry e;
  e.name = GetText(bytes, 1, 8);
  for (const DirField& f : kDirIntegers) e.*f.field = GetInt16(bytes, f.pos);
  return e;
}

std::string TableDirEntryToBytes(const TableDirEntry& entry) {
  std::string bytes(kTableDirEntrySize, '\0');
  PutText(bytes, 1, 8, entry.name);
  for (const DirField& f : kDirIntegers) PutInt16(bytes, f.pos, entry.*f.field);
  return bytes;
}

// Element 0 is not a slot and is not counted. The test for an empty vector keeps the unsigned size
// from wrapping below zero.
int16_t TableSlotCount() { return static_cast<int16_t>(TableLinks.empty() ? 0 : TableLinks.size() - 1); }

// OpenTableFile may ask its question before the answer letters were ever loaded, hence the
// fallback letter.
bool AnswerIsYes() {
  std::string yes = YesNoLetters.size() > 1 && !YesNoLetters[1].empty() ? YesNoLetters[1] : "Y";
  // The cast matters for letters with codes above 127, which a signed char would turn negative and
  // so unequal to the key code. Case is not folded here.
  return AnswerKey == static_cast<unsigned char>(yes[0]);
}

bool AnswerIsNo() {
  std::string no = YesNoLetters.size() > 2 && !YesNoLetters[2].empty() ? YesNoLetters[2] : "N";
  return AnswerKey == static_cast<unsigned char>(no[0]);
}

std::string TableFilePath() { return StartDir + Config.tablePrefix + "TABLE.TDF"; }

void OpenTableFile(const std::string& mode) {
  StatusFlag = kFalse;
  // Any other mode ends with StatusFlag 0 and no file touched.
  if (mode != "READ") return;
  std::string path = TableFilePath();
  SetMessageFileName(path);
  // Trial open: an error is shown and the open repeated until it succeeds or the user presses Esc.
  // Files are closed before each new try so that the channel is free.
  for (;;) {
    try {
      OpenChannel(kTableChannel, path, ChannelMode::Input);
      CloseChannel(kTableChannel);
      break;
    } catch (const RunError& e) {
      CloseAllFilesQuietly();
      ShowErrorMessage("XXXXM030", e.number(), 0);
      if (AnswerKey == kKeyEsc) {
        TableLoadProblem = path + " could not be opened" + ErrorNote(e.number()) + ".";
        StatusFlag = kFalse;
        return;
      }
    }
  }
  // An error from here on is shown once and not retried, unlike the trial open above.
  try {
    OpenChannel(kTableChannel, path, ChannelMode::BinaryRead);
    TableFileHeader = ReadDefinitionHeader(kTableChannel, "TDF");
    bool accepted = false;
    if (TableFileHeader.kind != "TDF") {
      ShowMessage("TABLM010");
      TableLoadProblem = path + " is not a table file.";
    } else if (TableFileHeader.status != 0) {
      // A nonzero status in the header leaves the decision to the user; MakeTableFile writes 0, so
      // its files pass without a question.
      ShowMessage("TABLM011");
      accepted = AnswerIsYes();
      if (!accepted) TableLoadProblem = path + " is marked as not complete and was not used.";
    } else {
      accepted = true;
    }
    if (accepted) {
      StatusFlag = kTrue;
      // Set on acceptance, so the prefix names the language of the last file accepted. LoadTable
      // compares it with the configured one to see whether its directory is current.
      RunState.tablePrefix = Config.tablePrefix;
    } else {
      CloseAllFilesQuietly();
      StatusFlag = kFalse;
    }
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM030", e.number(), 0);
    CloseAllFilesQuietly();
    TableLoadProblem = path + " could not be read" + ErrorNote(e.number()) + ".";
    StatusFlag = kFalse;
  }
}

void LoadTable(const std::string& request, int16_t& index, int16_t length) {
  const std::string req = Name8(request);
  const bool all = req == Name8("ALL");
  const bool initial = req == Name8("INITIAL");
  const bool named = !all && !initial;
  // A named table of the current language relies on the directory in memory; "ALL", "INITIAL" and
  // a changed prefix read it again, which drops the rows loaded so far.
  bool readDirectory = !(named && Config.tablePrefix == RunState.tablePrefix);
  bool restored = false;
  StatusFlag = kFalse;
  if (!all) index = 0;
  // Runs at most twice: the second pass is the return to the earlier language, and `restored`
  // prevents a third.
  for (;;) {
    // Reset for each pass, since the files are closed at the end of the one before.
    bool opened = false;
    std::string current = req;
    try {
      bool proceed = true;
      if (readDirectory) {
        OpenTableFile("READ");
        proceed = StatusFlag == kTrue;
        if (proceed) {
          opened = true;
          ReadTableDirectory(all);
        }
      }
      if (proceed && all) {
        bool complete = true;
        for (int16_t i = 1; i <= TableCount && complete; ++i)
          complete = LoadOneTable(i, length, true, opened);
        // The browser shows whatever the file holds: a table it lacks does not fail "ALL".
        if (complete) StatusFlag = kTrue;
      } else if (proceed) {
        // After the directory was read the answer letters and report options are loaded again.
        std::vector<std::pair<std::string, int16_t>> plan;
        // Reading the directory emptied the row store, so these two come back even when another
        // table was asked for. The requested table goes last, so StatusFlag ends up describing it.
        if (readDirectory) plan = {{Name8("SINGLKEY"), 3}, {Name8("RPTOPTS"), 45}};
        if (named) plan.emplace_back(req, length);
        for (const auto& [name, len] : plan) {
          current = name;
          int16_t i = FindTable(name);
          if (i == 0) {
            SetMessageVariable(RTrim(name));
            ShowMessage("XXXXM013");
            TableLoadProblem = "Table " + RTrim(name) + " is not listed in section TABLES of " + kInitFileName + ".";
            StatusFlag = kFalse;
            break;
          }
          // Set before the rows are read, so the caller gets the index of a listed table even when
          // its load fails.
          if (named && name == req) index = i;
          if (!LoadOneTable(i, len, false, opened)) break;
          if (StatusFlag == kTrue && name == Name8("RPTOPTS")) {
            // A default that no option value can hold makes the table unusable.
            for (const std::string& row : TableRowsOf(i))
              if (!OptionDefaultFits(row)) throw RunError(kErrOverflow, "RPTOPTS default " + Mid(row, 1, 4));
            // Reached after every default passed the check; a bad one throws to the handler below
            // and leaves the earlier index in place.
            RunState.reportOptionsTable = i;
          }
        }
      }
    } catch (const RunError& e) {
      SetMessageVariable(RTrim(current));
      SetMessageNumber(1, e.number());
      ShowMessage("XXXXM079");
      TableLoadProblem = TableFilePath() + ": table " + RTrim(current) + " could not be read" + ErrorNote(e.number()) + ".";
      StatusFlag = kFalse;
    }
    CloseAllFilesQuietly();
    // A newly configured language whose file could not be used: serve the request from the
    // file of the language loaded before.
    if (!restored && Config.tablePrefix != RunState.tablePrefix && AnswerKey != kKeyEsc &&
        StatusFlag != kTrue) {
      // The configuration itself is changed back, so later requests also use the earlier language.
      // TableList still describes that file, because the failed one was refused before its
      // directory was read; hence the directory is not read again. Esc rules out this return.
      Config.tablePrefix = RunState.tablePrefix;
      restored = true;
      readDirectory = false;
      continue;
    }
    return;
  }
}

void ReleaseTable(const std::string& request) {
  // Success is reported even when the name matches nothing or the table was not loaded.
  StatusFlag = kTrue;
  const std::string req = Name8(request);
  auto release = [](int i) {
    ListHeader& dir = TableDir[i];
    // Without the test on `loaded`, a second release would put the same slots on the free chain
    // twice.
    if (dir.loaded != kTrue || TableList[i].position <= 0) return;
    ReleaseSlotChain(TableRows, TableLinks, TableFreeHead, dir.firstSlot, dir.lastSlot);
    dir.loaded = kFalse;
    dir.loadedLength = 0;
  };
  for (int i = TableCount; i >= 1; --i) {
    if (req == Name8("ALL")) {
      release(i);
    } else if (TableList[i].name == req) {
      release(i);
      break;
    }
  }
}

std::vector<std::string> TableRowsOf(int16_t index) {
  if (index <= 0 || index > TableCount || TableDir[index].loaded != kTrue) return {};
  std::vector<std::string> rows = ChainTexts(TableRows, TableLinks, TableDir[index].firstSlot);
  // The list is cut to the entry count in the header; a negative count leaves it uncut.
  if (TableDir[index].entryCount >= 0 && rows.size() > static_cast<size_t>(TableDir[index].entryCount))
    rows.resize(TableDir[index].entryCount);
  return rows;
}

void LoadSystemTables() {
  TableLoadProblem.clear();
  if (!ReadTablesSection()) {
    StatusFlag = kFalse;
    return;
  }
  int16_t index = 0;
  // Has to come before the named tables: it reads the directory, after which the loads below find
  // their tables by the positions in memory.
  LoadTable("INITIAL", index, 0);
  if (StatusFlag != kTrue) {
    if (TableLoadProblem.empty()) TableLoadProblem = TableFilePath() + " could not be used.";
    StatusFlag = kFalse;
    return;
  }
  // From here each table is copied into its array and then released, so the next one can reuse the
  // slots. EVENTS is the exception and stays loaded.
  BuildErrorTexts(StartUpRows("ERRMSGS", index));
  ReleaseTable("ERRMSGS");
  BuildByCode(RelRuleTexts, StartUpRows("RELRULES", index), 1, 2,
              [](const std::string& row) { return RTrim(Mid(row, 3, 12)); });
  ReleaseTable("RELRULES");
  BuildByCode(RelCodeTexts, StartUpRows("RELCODES", index), 1, 2,
              [](const std::string& row) { return RTrim(Mid(row, 1, 17)); });
  ReleaseTable("RELCODES");
  BuildByCode(GenderLetters, StartUpRows("GENDER", index), 1, 1,
              [](const std::string& row) { return Mid(row, 2, 1); });
  ReleaseTable("GENDER");
  std::vector<std::string> references = StartUpRows("REFERENC", index);
  // Characters 1 and 2 are the kind and 3 and 4 its number: a row "0112" sets element 1 to 12. A
  // number that cannot be read counts as 0.
  BuildByCode(RefKindCodes, references, 1, 2, [](const std::string& row) {
    return ToInt16(LeadingNumber(Mid(row, 3, 2))).value_or(0);
  });
  RefKindTexts.assign(references.size() + 1, std::string());
  ReleaseTable("REFERENC");
  BuildUpperCase(StartUpRows("UCTRAN", index));
  ReleaseTable("UCTRAN");
  BuildSoundex(StartUpRows("SOUNDEX", index));
  ReleaseTable("SOUNDEX");
  std::vector<std::string> events = StartUpRows("EVENTS", index);
  BuildEvents(events, index);
  // The first three characters are enough here: two for the code and one for the letter.
  // Afterwards the answers are checked against YesNoLetters, so the rows can go.
  BuildYesNoLetters(StartUpRows("SINGLKEY", index));
  ReleaseTable("SINGLKEY");
  StatusFlag = ReadSkegSection() ? kTrue : kFalse;
  // Drops notes left by tables that were missing along the way, so a text that remains means the
  // start-up load failed.
  if (StatusFlag == kTrue) TableLoadProblem.clear();
}

bool MakeTableFile(const std::vector<TableFileTable>& tables, std::string& bytes, std::string& problem) {
  problem.clear();
  // Rows begin after the whole directory, so its size must be known before the first position is
  // written. With two tables the first row starts at byte 11 + 40 = 51; if that table holds "AB"
  // and "C", its rows take 3 + 2 bytes and the second table starts at 56.
  int64_t pos = kDirectoryStart + static_cast<int64_t>(tables.size()) * kTableDirEntrySize;
  int64_t totalRows = 0;
  std::string directory, rows;
  for (const TableFileTable& t : tables) {
    if (t.name.empty() || t.name.size() > 8) {
      problem = "table name \"" + t.name + "\" is not 1 to 8 characters";
      return false;
    }
    // Tested before the cast below, which would otherwise cut the position to a wrong value. A
    // table without rows gets a position as well, so the loader does not take it for missing.
    if (!FitsInt16(pos)) {
      problem = "table " + t.name + " would start at byte " + std::to_string(pos) +
                ", past the 16-bit positions (at most 32767)";
      return false;
    }
    if (!FitsInt16(static_cast<int64_t>(t.rows.size()))) {
      problem = "table " + t.name + " has more than 32767 rows";
      return false;
    }
    TableDirEntry e;
    e.name = Name8(t.name);
    e.flags = t.flags;
    e.rowCount = static_cast<int16_t>(t.rows.size());
    e.position = static_cast<int16_t>(pos);
    e.length = t.length;
    e.keyColumn = t.keyColumn;
    e.keyLength = t.keyLength;
    directory += TableDirEntryToBytes(e);
    for (const std::string& row : t.rows) {
      // The length is written as a single byte, which limits a row to 255 characters.
      if (row.size() > 255) {
        problem = "a row of table " + t.name + " has " + std::to_string(row.size()) + " characters (at most 255)";
        return false;
      }
      rows += static_cast<char>(row.size());
      rows += row;
      pos += 1 + static_cast<int64_t>(row.size());
    }
    totalRows += static_cast<int64_t>(t.rows.size());
  }
  // pos is the next free byte, one past the end. In the example above with an empty second table,
  // pos is 56 and the size 55: 10 bytes of header, 40 of directory and 5 of rows.
  int64_t size = pos - 1;
  if (!FitsInt16(totalRows) || !FitsInt16(size) || !FitsInt16(static_cast<int64_t>(tables.size()))) {
    problem = "the table file would be " + std::to_string(size) + " bytes with " + std::to_string(totalRows) +
              " rows, past its 16-bit fields (at most 32767)";
    return false;
  }
  DefinitionHeader h;
  h.kind = "TDF";
  h.status = 0;
  // ReadTableDirectory takes the table count from values[0] and, for "ALL", the size of the row
  // store from values[1].
  h.values[0] = static_cast<int16_t>(tables.size());
  h.values[1] = static_cast<int16_t>(totalRows);
  h.values[2] = static_cast<int16_t>(size);
  // `bytes` is assigned once everything fits, so a failed call leaves the caller's string as it
  // was.
  bytes = DefinitionHeaderToBytes(h) + directory + rows;
  return true;
}

// Brings the globals defined at the top back to their starting values, element 0 included; a new
// one added there needs a line here too. YesNoLetters and RunState are not touched.
void ResetSystemTables() {
  TableCount = 0;
  TableList.assign(1, TableDirEntry{});
  TableDir.assign(1, ListHeader{});
  TableRows.assign(1, std::string());
  TableLinks.assign(1, SlotLink{});
  TableFreeHead = 0;
  TableFileHeader = DefinitionHeader{};
  ErrorTexts.assign(1, std::string());
  ErrorTextCount = 0;
  RelRuleTexts.assign(1, std::string());
  RelCodeTexts.assign(1, std::string());
  GenderLetters.assign(1, std::string());
  RefKindCodes.assign(1, 0);
  RefKindTexts.assign(1, std::string());
  UpperCaseMap.assign(255, '\0');
  UpperCaseTexts.assign(1, std::string());
  SoundexCodes.assign(255, '\xFF');
  EventTable.assign(1, std::string());
  EventTableDir = ListHeader{};
  SkegTable.assign(1, 0);
  TableLoadProblem.clear();
}

}  // namespace zodada
