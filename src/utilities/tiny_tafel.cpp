/*
 * Builds a table of surname groups from the selected persons, lets its rows be edited and prints
 * it as a Tiny Tafel report. The rows hold person numbers rather than names, so ShowSurnameTable
 * and WriteTinyTafelFile read the persons again. The table stays in globals between the BUILD,
 * SHOW and PRINT words, and TableMatchesOpenFamily drops it when another family file is open.
 * Edits travel from the window through the grid row texts into the row flags, and ApplyTableEdits
 * writes changed levels to the persons.
 */
#include "utilities/tiny_tafel.h"

#include <algorithm>

#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/user_seam.h"
#include "core/config.h"
#include "core/data_prompts.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/program_entry.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/soundex.h"
#include "core/system_tables.h"
#include "core/program_entries.h"
#include "platform/clock.h"
#include "reporting/page_layer.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/utility_runner.h"
#include "core/index_file.h"
#include "core/selection.h"

namespace zodada {

// Entry 0 is a placeholder here and in SurnameGridRows, so rows run from 1 to SurnameRowCount and
// the same number addresses a row in both.
std::vector<SurnameRow> SurnameTable(1);
int16_t SurnameRowCount = 0;
int16_t SurnameKeyKind = 0;
int16_t SurnameKeyLength = 20;
std::string CurrentSurnameKey(20, ' '), PreviousSurnameKey(20, ' ');
int16_t TableChangeCount = 0;
std::vector<std::string> SurnameGridRows(1);

namespace {

constexpr int16_t kMaxRows = 32767;

// The family file the table was built from: its name file's path and creation stamp.
std::string TableFamily;

// The creation stamp tells apart a file that was made anew under the same path and name.
// NameHeaderBuffer must hold the open file's header, so the family files have to be open.
std::string OpenFamilyIdentity() {
  const FamilyStamp& s = NameHeaderBuffer.stamp;
  return FamilyPath + RTrim(FileNames[1]) + "|" + std::to_string(s.year) + "|" + std::to_string(s.monthDay) +
         "|" + std::to_string(s.time);
}

void ClearTable() {
  SurnameTable.assign(1, SurnameRow());
  SurnameGridRows.assign(1, std::string());
  SurnameRowCount = 0;
  TableChangeCount = 0;
  TableFamily.clear();
}

// With the family files open: true when the table's rows belong to them; otherwise the
// table is dropped, since its person numbers would address other persons.
bool TableMatchesOpenFamily() {
  if (SurnameRowCount > 0 && OpenFamilyIdentity() == TableFamily) return true;
  ClearTable();
  return false;
}

bool IsFemale(const PersonRecord& p) {
  return GenderLetters.size() > 2 && FixedText(p.gender, 1) == FixedText(GenderLetters[2], 1);
}

// The mask lets callers pass raw flags: flags gives the latest person's level from bits 0 and 1,
// flags >> 2 the earliest person's from bits 2 and 3.
char LevelCharacter(int level) { return kInterestCharacters[level & 3]; }

int LevelOf(char c) {
  switch (c) {
    case '.': return 1;
    case ':': return 2;
    case '*': return 3;
    default: return 0;
  }
}

// Packs a code into one sortable number: "S530" gives (83 - 64) * 1000 + 530 = 19530. The code
// must begin with a capital letter; the build drops groups coded "0000" before they get here.
int16_t SoundexNumber(const std::string& code) {
  return static_cast<int16_t>((static_cast<unsigned char>(code[0]) - 64) * 1000 + LeadingNumber(code.substr(1, 3)));
}

int16_t MinimumLevel() { return std::min<int16_t>(GetReportOption("MNLV"), 3); }

// The group being gathered by the build.
struct OpenGroup {
  bool open = false;
  int16_t earliest = 0, latest = 0, count = 0;
  // With these start values the first person dated from 1 to 9998 takes both ends of the group.
  int16_t earliestYear = 9999, latestYear = 0;
  int16_t flags = 0;
  std::string soundex;
};

}  // namespace

// Undoes SoundexNumber: 12050 gives 64 + 12, the letter L, and the rest 50 is padded to "050".
std::string SoundexOfNumber(int16_t number) {
  return std::string(1, static_cast<char>(64 + number / 1000)) + ZeroPadNumber(static_cast<int16_t>(number % 1000), 3);
}

// Sets the key to the person's own surname, or to the husband's for a married woman when
// marriedNames is on and flag 0x80 is clear. If the marriage or the husband cannot be read, her
// own surname stays. The lookup overwrites the shared Person buffer, so she is read again
// afterwards; BuildSurnameTable takes birth year and levels from Person right after this call and
// would otherwise get the husband's.
void SurnameKey() {
  CurrentSurnameKey = FixedText(Person.surname, 20);
  if (Person.firstMarriage == 0 || !IsFemale(Person) || (Person.flags & 0x80) != 0 || RunState.marriedNames == 0)
    return;
  const int16_t own = Person.ownNumber;
  ReadMiscRecord(Person.firstMarriage);
  if (StatusFlag != kTrue || MiscRecordHeader.type != kMiscMarriage) {
    ReadPerson(own);
    return;
  }
  const int16_t husband = Marriage.partner1 == own ? Marriage.partner2 : Marriage.partner1;
  if (husband > 0) {
    ReadPerson(husband);
    if (StatusFlag == kTrue) CurrentSurnameKey = FixedText(Person.surname, 20);
  }
  ReadPerson(own);
}

// Walks the index order and cuts it into groups wherever the key changes, so only neighbours are
// joined and the index must keep equal keys together. The lambda close turns a finished group into
// a row if it passes the limits. Rows gather in a local vector and reach SurnameTable only at the
// end, so the table stays empty after a failed start or too many rows.
void BuildSurnameTable() {
  CurrentSurnameKey.assign(20, ' ');
  PreviousSurnameKey.assign(20, ' ');
  ClearTable();  // a build always starts from an empty table
  if (PersonCount() <= 0) {
    ShowMessage("TTFLM002");
    return;
  }
  if (SelectedCount == 0) {
    ShowMessage("TTFLM004");
    return;
  }
  OpenFamilyFiles("READ");
  if (StatusFlag != kTrue) return;
  if (FileToBeMade(IndexFilePath(), "XXXXM132")) {
    CloseFamilyFiles();
    return;
  }
  OpenIndexFile("CHECK");
  if (StatusFlag != kTrue) {
    CloseFamilyFiles();
    return;
  }
  // The high byte of the first field description must be 1, and its low seven bits give the key
  // length. A description of 276 passes, as 276 / 256 is 1, and gives 276 & 127 = 20.
  if (IndexFieldCount < 1 || IndexFieldDescs[1] / 256 != 1) {
    ShowMessage("TTFLM005");
    CloseFamilyFiles();
    return;
  }
  SurnameKeyLength = static_cast<int16_t>(std::clamp(IndexFieldDescs[1] & 127, 1, 20));
  // Bits 6 and 7 choose what starts a new group: 0 compares surnames as written, 1 in capitals, 2
  // by Soundex code, 3 by code and surname. A layout of 128 gives kind 2.
  SurnameKeyKind = static_cast<int16_t>((static_cast<uint16_t>(IndexHeaderBuffer.layout) >> 6) & 3);
  OpenIndexFile("READQ");
  if (StatusFlag != kTrue) {
    CloseFamilyFiles();
    return;
  }
  if (!RunState.familyFilesOpen) OpenFamilyFiles("READ");
  const int16_t minLevel = MinimumLevel();
  // The size limit counts only when no minimum level is set; with a level asked for, one person is
  // enough.
  const int16_t minSize = minLevel <= 0 ? std::max<int16_t>(GetReportOption("MNSG"), 1) : int16_t{1};
  ShowMessage("TTFLM007");

  std::vector<SurnameRow> rows(1);
  bool tooMany = false;
  OpenGroup g;
  std::string previousSoundex = "0000";
  auto close = [&] {
    if (!g.open) return;
    g.open = false;
    const int e = (g.flags >> 2) & 3, l = g.flags & 3;
    // One end is enough for the level: with a minimum of 2, levels 1 and 3 pass. A group whose
    // code is still "0000" makes no row.
    if (!((minLevel <= 0 || e >= minLevel || l >= minLevel) && g.count >= minSize && g.soundex != "0000")) return;
    if (static_cast<int>(rows.size()) - 1 >= kMaxRows) {
      tooMany = true;
      return;
    }
    SurnameRow r;
    r.earliest = g.earliest != 0 ? g.earliest : g.latest;
    r.latest = g.latest;
    r.count = g.count;
    // Without an earliest person the latest one stands at both ends, so the latest level is copied
    // into bits 2 and 3: level 2 gives 2 | 8 = 10.
    r.flags = g.earliest != 0 ? g.flags : static_cast<int16_t>((g.flags & 3) | (g.flags & 3) << 2);
    r.order = static_cast<int16_t>(rows.size());
    r.soundexNumber = SoundexNumber(g.soundex);
    rows.push_back(r);
  };

  const int32_t positions = std::min<int32_t>(IndexHeaderBuffer.count, static_cast<int32_t>(IndexOrder.size()) - 1);
  for (int32_t i = 1; i <= positions && !tooMany; ++i) {
    const int16_t n = IndexOrder[static_cast<size_t>(i)];
    if (n > 0 && static_cast<size_t>(n) < SelectionMarks.size() && SelectionMarks[static_cast<size_t>(n)] != 0) {
      ReadPerson(n);
      if (StatusFlag == kTrue) {
        SurnameKey();
        std::string code(4, '0');
        Soundex(CurrentSurnameKey, code);
        if (SurnameKeyKind == 1) CurrentSurnameKey = FixedText(Uctran(CurrentSurnameKey), 20);
        const size_t len = static_cast<size_t>(SurnameKeyLength);
        const bool keyDiffers = CurrentSurnameKey.substr(0, len) != PreviousSurnameKey.substr(0, len);
        bool starts = false;
        if (g.open) {
          if (SurnameKeyKind <= 1) starts = keyDiffers;
          else if (SurnameKeyKind == 2) starts = code != previousSoundex;
          else starts = code != previousSoundex || keyDiffers;
        }
        if (starts) close();
        if (!g.open) {
          g = OpenGroup{};
          g.open = true;
        }
        const int16_t year = Person.birthYear;
        // An undated first person holds the earliest place with year 9999, so the first dated one
        // takes it over. Years 0, 1850, 1820, 1850 make the third person the earliest and the
        // fourth the latest, since an equal year moves the latest end on.
        if (year < g.earliestYear && (g.count == 0 || year > 0)) {
          g.earliest = n;
          g.earliestYear = year == 0 ? int16_t{9999} : year;
          // Each end brings only its own level bits and replaces them when it moves, so a row can
          // combine the levels of two persons.
          g.flags = static_cast<int16_t>((g.flags & ~kEarliestLevelMask) | (Person.flags & kEarliestLevelMask));
        }
        if (year >= g.latestYear) {
          g.latest = n;
          g.latestYear = year;
          g.flags = static_cast<int16_t>((g.flags & ~kLatestLevelMask) | (Person.flags & kLatestLevelMask));
        }
        ++g.count;
        g.soundex = code;
        previousSoundex = code;
        PreviousSurnameKey = CurrentSurnameKey;
      }
    }
    // Esc ends the walk but does not discard the table: the open group is closed and the rows
    // gathered so far are kept.
    if (User().EscPressed()) {
      AnswerKey = kKeyEsc;
      break;
    }
  }
  close();
  ShowMessage("");
  if (tooMany) {
    SetMessageNumber(1, kMaxRows);
    ShowMessage("TTFLM015");
  } else {
    SurnameTable = std::move(rows);
    SurnameRowCount = static_cast<int16_t>(SurnameTable.size() - 1);
    SurnameGridRows.assign(SurnameTable.size(), std::string());
    // The identity is noted while the files are still open, so that later calls can tell whether
    // the person numbers still fit.
    TableFamily = OpenFamilyIdentity();
    // A walk that was not stopped and kept no surname says which limit left them all out.
    if (SurnameRowCount == 0 && AnswerKey != kKeyEsc) {
      SetMessageNumber(1, minLevel > 0 ? minLevel : minSize);
      ShowMessage(minLevel > 0 ? "TTFLM016" : "TTFLM017");
    }
  }
  CloseFamilyFiles();
}

void ShowSurnameTable() {
  if (SurnameRowCount <= 0) {
    ShowMessage("TTFLM009");
    return;
  }
  OpenFamilyFiles("READ");
  if (StatusFlag != kTrue) return;
  if (!TableMatchesOpenFamily()) {
    ShowMessage("TTFLM009");
    CloseFamilyFiles();
    return;
  }
  SurnameGridRows.assign(SurnameTable.size(), std::string());
  for (int16_t i = 1; i <= SurnameRowCount; ++i) {
    const SurnameRow& r = SurnameTable[static_cast<size_t>(i)];
    ReadPerson(r.earliest);
    const int16_t earliestYear = Person.birthYear;
    SurnameKey();
    ReadPerson(r.latest);
    const int16_t latestYear = Person.birthYear;
    std::string surname = CurrentSurnameKey.substr(0, static_cast<size_t>(SurnameKeyLength));
    // The code and two blanks take six of the 20 characters, which leaves 14 for the surname.
    if (SurnameKeyKind >= 2) surname = SoundexOfNumber(r.soundexNumber) + "  " + surname;
    // The widths add up to 1 + 1 + 4 + 4 + 1 + 4 + 1 + 20 + 1 = 37. The window and ApplyTableEdits
    // address positions 1, 10 and 15 by number, so order and widths must stay as they are.
    std::string text = " ";
    text += (r.flags & kRowDeleted) != 0 ? 'X' : ' ';
    text += PadNumber(r.count, 4) + ZeroPadNumber(earliestYear, 4);
    text += LevelCharacter(r.flags >> 2);
    text += ZeroPadNumber(latestYear, 4);
    text += LevelCharacter(r.flags);
    text += FixedText(surname, 20) + " ";
    SurnameGridRows[static_cast<size_t>(i)] = text;
  }
  ShowSurnameTableWindow(SurnameGridRows, SurnameRowCount, TableChangeCount);
  if (TableChangeCount > 0) ApplyTableEdits();
  CloseFamilyFiles();
}

// Takes over only the three editable characters and counts the differences, per row in text[0] and
// in total in changes. A row with DEL and one level changed gets 2, an untouched row '\0'. If the
// window is cancelled or returns another number of rows, rows and changes stay as they were.
void ShowSurnameTableWindow(std::vector<std::string>& rows, int16_t count, int16_t& changes) {
  std::vector<std::string> args(rows.begin() + 1, rows.begin() + 1 + count);
  const ModalResult result = User().RunModal({"frmKDRVTTFL.ShowTABLE", args});
  if (result.status == 0 || result.values.size() != args.size()) return;  // closed with the close box
  changes = 0;
  for (int16_t i = 1; i <= count; ++i) {
    std::string& text = rows[static_cast<size_t>(i)];
    const std::string& shown = result.values[static_cast<size_t>(i - 1)];
    int edited = 0;
    for (size_t c : {size_t{1}, size_t{10}, size_t{15}})
      if (c < shown.size() && c < text.size() && shown[c] != text[c]) {
        text[c] = shown[c];
        ++edited;
      }
    text[0] = static_cast<char>(edited);
    changes = static_cast<int16_t>(changes + edited);
  }
}

// Works in two passes: the first moves marked row texts into the row flags, the second, after a
// yes, writes the changed levels to the persons. The deletion mark stays in the table and does not
// reach a person. The family files are closed at the end, even when the caller opened them.
void ApplyTableEdits() {
  for (int16_t i = 1; i <= SurnameRowCount && static_cast<size_t>(i) < SurnameGridRows.size(); ++i) {
    const std::string& text = SurnameGridRows[static_cast<size_t>(i)];
    if (text.size() < 16 || text[0] == '\0' || text[0] == ' ') continue;
    SurnameRow& r = SurnameTable[static_cast<size_t>(i)];
    if (text[1] != ' ') r.flags |= kRowDeleted;
    else r.flags &= ~kRowDeleted;
    const int latest = LevelOf(text[15]);
    if (latest != (r.flags & 3)) {
      TableChangeCount = -1;
      r.flags = static_cast<int16_t>((r.flags & ~kLatestLevelMask) | latest | kLatestChanged);
    }
    const int earliest = LevelOf(text[10]);
    if (earliest != ((r.flags >> 2) & 3)) {
      TableChangeCount = -1;
      // Level 2 becomes 2 << 2 = 8, and the change bit tells the second pass to write the earliest
      // person.
      r.flags = static_cast<int16_t>((r.flags & ~kEarliestLevelMask) | earliest << 2 | kEarliestChanged);
    }
  }
  if (TableChangeCount != 0) {
    ShowMessage("TTFLM013");
    if (AnswerIsYes()) {
      CloseFamilyFiles();
      OpenFamilyFiles("WRITE");
      // The files were closed and opened again for writing, so the identity is checked once more
      // before the person numbers choose which records are overwritten.
      if (StatusFlag == kTrue && !TableMatchesOpenFamily()) {
        ShowMessage("TTFLM009");
      } else if (StatusFlag == kTrue) {
        bool stop = false;
        for (int16_t i = 1; i <= SurnameRowCount && !stop; ++i) {
          std::string& text = SurnameGridRows[static_cast<size_t>(i)];
          if (text.empty() || text[0] == '\0' || text[0] == ' ') continue;
          SurnameRow& r = SurnameTable[static_cast<size_t>(i)];
          // Only the level bits change: the persons are written as they stand, not marked changed.
          auto writeLevel = [](int16_t person, int16_t mask, int16_t bits) {
            ReadPerson(person);
            if (StatusFlag != kTrue) return;
            Person.flags = static_cast<uint8_t>((Person.flags & ~mask) | (bits & mask));
            WritePersonAsItStands();
          };
          // Both ends can be the same person. Each call reads the record afresh, so the second
          // write keeps the level set by the first.
          if (r.flags & kLatestChanged) writeLevel(r.latest, kLatestLevelMask, r.flags);
          if (r.flags & kEarliestChanged) writeLevel(r.earliest, kEarliestLevelMask, r.flags);
          r.flags &= ~(kLatestChanged | kEarliestChanged);
          if (User().EscPressed()) {
            AnswerKey = kKeyEsc;
            stop = true;
          } else {
            SetMessageNumber(1, i);
            ShowMessage("TTFLM014");
          }
          text[0] = '\0';
        }
        TableChangeCount = 0;
      }
    }
  }
  CloseFamilyFiles();
  ShowMessage("");
}

namespace {

// The first column from `from` (1-based) that starts three blanks in a row.
int ThreeBlanks(int from) {
  // With "Smith" set at column 16 the search starts at index 15 and finds the blanks at index 20,
  // which is column 21. Single or double blanks inside a name do not end it.
  const size_t at = PrintLine.find("   ", static_cast<size_t>(from - 1));
  return at == std::string::npos ? static_cast<int>(PrintLine.size()) + 1 : static_cast<int>(at) + 1;
}

// The column right after the first two blanks in a row from `from`.
int AfterTwoBlanks(int from) {
  // "I=2" set at column 9 is searched from column 12; blanks at index 11 give 11 + 3 = 14 for the
  // next item.
  const size_t at = PrintLine.find("  ", static_cast<size_t>(from - 1));
  return at == std::string::npos ? static_cast<int>(PrintLine.size()) + 1 : static_cast<int>(at) + 3;
}

bool PhoneIsEmpty(const std::string& phone) {
  // A blank phone and the unfilled patterns "(000)000-0000" and "(000) 000-0000" carry no number.
  if (RTrim(phone).empty()) return true;
  for (char c : phone)
    if (c != '0' && c != '(' && c != ')' && c != '-' && c != ' ') return false;
  return true;
}

void Line(char letter, const std::string& text) {
  if (RTrim(text).empty()) return;
  SetPrintText(1, std::string(1, letter));
  SetPrintText(3, RTrim(text));
  FlushReportLine();
}

// Whether row r goes into the file.
bool RowWritten(const SurnameRow& r, int16_t minLevel, int16_t minSize) {
  // The Z line's count and the listing both go by this test, so they agree unless the listing is
  // stopped.
  if ((r.flags & kRowDeleted) != 0 || r.count < minSize) return false;
  return minLevel <= 0 || (r.flags & 3) >= minLevel || ((r.flags >> 2) & 3) >= minLevel;
}

}  // namespace

// Prints the header lines, an F line, a Z line with totals, one line per row and a W line with the
// date. Rows are reached through their order field; sorting rearranges only that, so
// SurnameGridRows still matches SurnameTable by number.
void WriteTinyTafelFile() {
  if (SurnameRowCount <= 0) {
    ShowMessage("TTFLM009");
    CloseFamilyFiles();
    return;
  }
  MsgContext.subject = FixedText(CurrentFamilySetup.key, 52);
  BeginReport(FixedText(ReportId, 4) == "TTFL" ? ReportId : std::string("TTFL"));
  if (StatusFlag == kTrue) OpenFamilyFiles("READ");
  if (StatusFlag != kTrue) {
    CloseFamilyFiles();
    return;
  }
  if (!TableMatchesOpenFamily()) {
    ShowMessage("TTFLM009");
    CloseFamilyFiles();
    return;
  }
  const size_t n = static_cast<size_t>(SurnameRowCount);
  if (SurnameKeyKind < 2) {
    ShowMessage("TTFLM010");
    if (AnswerKey == kKeyEsc) {
      CloseFamilyFiles();
      return;
    }
    // The order is reset first, because an earlier print may have sorted it or been stopped
    // halfway.
    for (size_t i = 1; i <= n; ++i) SurnameTable[i].order = static_cast<int16_t>(i);
    if (LeadingNumber(AnswerText) == 2) {
      ShowMessage("TTFLM012");
      auto key = [](int16_t row) { return SurnameTable[static_cast<size_t>(row)].soundexNumber; };
      // Shell sort with gaps one below a power of two: 20 rows start at 15 and go on with 7, 3 and
      // 1. Rows with the same number may change places.
      size_t gap = 1;
      while (gap * 2 + 1 <= n) gap = gap * 2 + 1;
      for (; gap >= 1; gap /= 2) {
        for (size_t i = gap + 1; i <= n; ++i) {
          const int16_t moving = SurnameTable[i].order;
          size_t j = i;
          while (j > gap && key(SurnameTable[j - gap].order) > key(moving)) {
            SurnameTable[j].order = SurnameTable[j - gap].order;
            j -= gap;
          }
          SurnameTable[j].order = moving;
        }
        if (User().EscPressed()) {
          CloseFamilyFiles();
          return;
        }
      }
    }
  }
  // The limits are read again, so stricter ones narrow the print without a new build, while looser
  // ones cannot bring back groups the build left out.
  const int16_t minLevel = MinimumLevel();
  const int16_t mnsg = std::max<int16_t>(GetReportOption("MNSG"), 0);
  const int16_t minSize = minLevel <= 0 ? mnsg : int16_t{0};
  const bool counts = GetReportOption("TTCT") == 1;

  std::vector<std::string> header(11);  // 1 to 10: Name, Address 1-3, Phone, Service, BBS, Remarks 1-3
  header[1] = RTrim(ConfigAddressLines[1]);
  header[2] = RTrim(ConfigAddressLines[2]);
  header[3] = RTrim(ConfigAddressLines[3]);
  GetTTHdrInfo(header, "GET");
  const bool headerCancelled = AnswerKey == kKeyEsc;

  OpenReportOutput();
  if (StatusFlag == kTrue) {
    OutputDevice.anotherPass = 0;
    // Readers of a Tiny Tafel file find each record letter in column 1: the file has no margins.
    if (OutputDevice.type == kOutputFile) PageState.insideMargin = PageState.outsideMargin = 0;
    ClearPrintLine();
    if (!headerCancelled) {
      const char letters[11] = {' ', 'N', 'A', 'A', 'A', 'T', 'S', 'B', 'R', 'R', 'R'};
      for (size_t i = 1; i <= 10 && AnswerKey != kKeyEsc; ++i) {
        if (i == 5 && PhoneIsEmpty(header[i])) continue;
        Line(letters[i], header[i]);
      }
    }
    if (!headerCancelled && AnswerKey != kKeyEsc) {
      SetPrintText(1, "F");
      SetPrintText(3, "Kadrevo Kinship Works (" + FixedText(CurrentFamilySetup.key, 8) + " File)");
      FlushReportLine();

      int32_t lines = 0, persons = 0;
      for (size_t i = 1; i <= n; ++i) {
        const SurnameRow& r = SurnameTable[static_cast<size_t>(SurnameTable[i].order)];
        if (RowWritten(r, minLevel, minSize)) ++lines, persons += r.count;
      }
      SetPrintText(1, "Z");
      SetPrintText(3, PadNumber(static_cast<int16_t>(lines), 5));
      int column = 9;
      auto item = [&column](const std::string& text) {
        SetPrintText(column, text);
        column = AfterTwoBlanks(column + static_cast<int>(text.size()));
      };
      if (minLevel >= 1) item("I=" + IntText(minLevel));
      else if (mnsg >= 2) item("M=" + IntText(mnsg));
      item("T=" + std::to_string(persons));
      item("F=" + std::to_string(PersonCount()));
      FlushReportLine();

      bool stopped = false;
      for (size_t i = 1; i <= n && !stopped && AnswerKey != kKeyEsc; ++i) {
        const SurnameRow& r = SurnameTable[static_cast<size_t>(SurnameTable[i].order)];
        if ((r.flags & kRowDeleted) != 0 || r.count < minSize) continue;
        if (RowWritten(r, minLevel, minSize)) {
          ReadPerson(r.earliest);
          const int16_t earliestPlaces = Person.firstPlaceNames, earliestYear = Person.birthYear;
          SurnameKey();
          const std::string surname = CurrentSurnameKey;
          ReadPerson(r.latest);
          const int16_t latestPlaces = Person.firstPlaceNames, latestYear = Person.birthYear;
          std::string code(4, '0');
          Soundex(surname, code);
          SetPrintText(1, code);
          if (earliestYear > 0) SetPrintText(6, ZeroPadNumber(earliestYear, 4));
          SetPrintText(10, std::string(1, LevelCharacter(r.flags >> 2)));
          if (latestYear > 0) SetPrintText(11, ZeroPadNumber(latestYear, 4));
          SetPrintText(15, std::string(1, LevelCharacter(r.flags)));
          int surnameColumn = 16;
          // The count in brackets fills columns 16 to 21, so the surname moves to 23 with one
          // blank between.
          if (counts) {
            SetPrintText(16, "(" + PadNumber(r.count, 4) + ")");
            surnameColumn = 23;
          }
          SetPrintText(surnameColumn, FixedText(surname, 20));
          int p = ThreeBlanks(surnameColumn);
          auto place = [&p](int16_t record, char mark) {
            if (record == 0) return;
            // Blanked first, so that a record that brings no place does not print the one before.
            BirthPlace.assign(41, ' ');
            ReadMiscRecord(record);
            if (StatusFlag != kTrue || BirthPlace.empty() || BirthPlace[0] == ' ') return;
            // After a surname that ends in column 20 the mark goes to 21; "London" then fills 22
            // to 27 and the next mark goes to 28.
            SetPrintText(p, std::string(1, mark) + FixedText(BirthPlace, 41));
            p = ThreeBlanks(p + 1);
          };
          place(earliestPlaces, '\\');
          place(latestPlaces, '/');
          FlushReportLine();
        }
        if (User().EscPressed()) {
          AnswerKey = kKeyEsc;
          stopped = true;
        }
      }
      // A stopped listing gets no W line. The date is passed as month and day in one number: 7
      // March gives 3 * 100 + 7 = 307.
      if (!stopped && AnswerKey != kKeyEsc) {
        const DateTime now = Now();
        SetPrintText(1, "W");
        SetPrintText(3, DayMonthYearText(static_cast<int16_t>(now.month * 100 + now.day),
                                         static_cast<int16_t>(now.year), 0));
        FlushReportLine();
      }
    }
  }
  EndReport();
  OutputDevice.anotherPass = 0;
  CloseFamilyFiles();
}

// INIT prepares the runner window and returns at once; the other words each run one step, with
// SHOW and PRINT relying on the table left by BUILD.
void TinyTafelExportMain(const std::string& word) {
  if (word == "INIT") {
    EnterProgram("KDRTTFL");
    ReportId = "TTFL";
    LoadUtilityRunner();
    AddUtilityRunnerCode("TTFL");
    UPSetup_Click();
    UtilityRunner& u = UPgm();
    u.buttonCaptions[2] = "Build Table";
    u.buttonCaptions[3] = "Print";
    u.buttonEnabled[2] = u.buttonEnabled[3] = false;
    u.Refresh();
    ShowUtilityRunner();
    return;
  }
  if (word == "BUILD") {
    BuildSurnameTable();
    if (SurnameRowCount > 0) {
      ShowSurnameTable();
      if (TableChangeCount > 1) {
        ApplyTableEdits();
        TableChangeCount = static_cast<int16_t>(TableChangeCount & 1);
      }
    }
    // Show Table and Print are offered only for a table with rows.
    UPgm().buttonCaptions[2] = SurnameRowCount > 0 ? "Show Table" : "Build Table";
    UPgm().buttonEnabled[3] = SurnameRowCount > 0;
  } else if (word == "SHOW") {
    OpenFamilyFiles("READ");
    const bool current = StatusFlag == kTrue && TableMatchesOpenFamily();
    CloseFamilyFiles();
    if (current) {
      // The stored grid texts are shown again without reading the persons, and they already hold
      // the edits taken over before.
      ShowSurnameTableWindow(SurnameGridRows, SurnameRowCount, TableChangeCount);
      if (TableChangeCount > 0) ApplyTableEdits();
    } else {
      ShowMessage("TTFLM009");
    }
  } else if (word == "PRINT") {
    WriteTinyTafelFile();
  }
  CloseFamilyFiles();
}

void RegisterTinyTafel() { RegisterProgramEntry("TTFL", TinyTafelExportMain); }

// Also restores the key settings, which ClearTable leaves alone.
void ResetTinyTafel() {
  ClearTable();
  SurnameKeyKind = 0;
  SurnameKeyLength = 20;
  CurrentSurnameKey.assign(20, ' ');
  PreviousSurnameKey.assign(20, ' ');
}

}  // namespace zodada
