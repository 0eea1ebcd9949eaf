// The state of one import run, the line the readers stand on, and the steps every reader
// shares: the listing of a line, xref numbers, and the records of the family file.
#include "utilities/gedcom_import_run.h"

#include "common/channels.h"
#include "common/run_error.h"
#include "core/message_display.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "utilities/gedcom_line_account.h"
#include "utilities/gedcom_files.h"
#include "utilities/gedcom_program.h"

namespace zodada {

namespace gedcom_import_run {

Run R;

int16_t Lookup(const std::vector<int16_t>& table, const Run::Xrefs& xrefs, int32_t xref) {
  if (xref < 0) return -xref < static_cast<int32_t>(xrefs.namedSequence.size()) ? xrefs.namedSequence[static_cast<size_t>(-xref)] : 0;
  return xref > 0 && xref < static_cast<int32_t>(table.size()) ? table[static_cast<size_t>(xref)] : 0;
}
int16_t PersonSeq(int32_t xref) { return Lookup(PersonSequence, R.personXrefs, xref); }
int16_t FamilySeq(int32_t xref) { return Lookup(FamilySequence, R.familyXrefs, xref); }

// The number of xref text `text` (0 for none): a plain number of 1 to 32766 after at most one
// letter, without leading zeros, is its own number unless another text holds it already.
// Every line of a large file asks this, so a plain number is answered by the text that owns it
// and only the other texts go through the table.
int16_t XrefNumber(Run::Xrefs& xrefs, const std::string& text) {
  if (text.empty()) return 0;
  const size_t start = text.size() > 1 && (text[0] < '0' || text[0] > '9') ? 1 : 0;
  int32_t value = 0;
  bool plain = start < text.size() && text[start] != '0';
  for (size_t i = start; plain && i < text.size(); ++i) {
    plain = text[i] >= '0' && text[i] <= '9';
    value = std::min(value * 10 + (text[i] - '0'), kLastSequence + 1);
  }
  if (plain && value <= kLastSequence) {
    std::string& owner = xrefs.owner[static_cast<size_t>(value)];
    if (owner.empty()) owner = text;
    if (owner == text) return static_cast<int16_t>(value);
  }
  const auto found = xrefs.numbers.find(text);
  if (found != xrefs.numbers.end()) return found->second;
  int16_t number = 0;
  if (xrefs.namedSequence.size() <= static_cast<size_t>(kLastSequence)) {
    number = static_cast<int16_t>(-static_cast<int32_t>(xrefs.namedSequence.size()));
    xrefs.namedSequence.push_back(0);
  }
  xrefs.numbers.emplace(text, number);
  return number;
}
int16_t PersonXref() { return XrefNumber(R.personXrefs, LineXrefText); }
int16_t FamilyXref() { return XrefNumber(R.familyXrefs, LineXrefText); }
int16_t PersonPointer() { return XrefNumber(R.personXrefs, LinePointerText); }
int16_t FamilyPointer() { return XrefNumber(R.familyXrefs, LinePointerText); }

// Where a person or family xref holds no number, the listing shows its sequence number.
int16_t Listed(int16_t xref, int16_t sequence) { return xref > 0 ? xref : sequence; }

// A listing line that cannot be written stops the import at the next record boundary; the
// record under way is finished first, so that it is whole when it reaches the file.
void Tally(int kind) {
  TallyKind = static_cast<int16_t>(kind);
  try {
    TallyGedcomLine();
  } catch (const RunError& e) {
    ShowErrorMessage("GDCMM039", e.number(), GedcomLineCount);
    ListingOn = 0;
    R.failed = R.stopped = true;
  }
}

// The line last read goes to the exception listing, once (a header line once the listing
// opens).
void Exception() {
  if (R.faultListed) return;
  if (!R.prescanning) AccountLineListed();
  R.faultListed = true;
  if (R.readingHeader) R.headerLines.push_back({GedcomLineCount, GedcomLineText});
  else if (R.held.number != 0) R.heldLines.push_back({GedcomLineCount, GedcomLineText});
  else Tally(99);
}

// Lists `lines` as they were read, the line last read staying what it is.
void ListKeptLines(const std::vector<Run::KeptLine>& lines) {
  const int32_t count = GedcomLineCount;
  const std::string text = GedcomLineText;
  for (const Run::KeptLine& line : lines) {
    GedcomLineCount = line.number;
    GedcomLineText = line.text;
    Tally(99);
  }
  GedcomLineCount = count;
  GedcomLineText = text;
}

void ReleaseBlock() {
  if (R.held.number == 0) return;
  const bool listed = !AccountTakenBetween(R.held.number, R.lineRead ? GedcomLineCount - 1 : GedcomLineCount);
  std::vector<Run::KeptLine> lines;
  if (listed) lines.push_back(R.held);
  lines.insert(lines.end(), R.heldLines.begin(), R.heldLines.end());
  SettleHeldAccountLine(listed);
  R.held = {0, {}};
  R.heldLines.clear();
  ListKeptLines(lines);
}

void HoldBlock() {
  if (R.prescanning || R.faultListed) return Take();
  // A block opened inside a held one (a malformed file) ends the held one first.
  ReleaseBlock();
  R.held = {GedcomLineCount, GedcomLineText};
  HoldAccountLine();
}

// The header lines kept for the listing, as the listing's first lines.
void ListHeaderLines() {
  ListKeptLines(R.headerLines);
  R.headerLines.clear();
}

// A link line whose pointer names no person (or family) of the file is listed: the link it
// would give cannot be made.
// (The pre-scan took the line's link.)
void ListUnknownPerson() {
  if (!LinePointerText.empty() && PersonSeq(PersonPointer()) == 0) Exception();
  else Take();
}
void ListUnknownFamily() {
  if (!LinePointerText.empty() && FamilySeq(FamilyPointer()) == 0) Exception();
  else Take();
}

void Take() {
  if (!R.prescanning) AccountLineTaken();
}

void Store(std::string& field, std::string_view value, size_t width) {
  field = FixedText(value, width);
  if (RTrimView(value).size() > width) Exception();
  else Take();
}

void NotRead() {
  Exception();
  R.listBelow = LineLevel;
}

void SettleLine() {
  if (R.prescanning) return;
  if (AccountLineUnsettled()) Exception();
  SettleAccountLine();
}

void PutBackLine() {
  if (!R.prescanning) PutBackAccountLine();
}

// Reads the next line. A line the reader could not take as it stands (a character lost, a
// value cut, a number too large) is listed at once, whatever the import makes of it.
// The line before is settled first: a line no reader took is listed. A line below a line that
// a reader does not read (NotRead) is listed here, and the readers never see it.
void Next() {
  SettleLine();
  while (true) {
    R.lineStart = ChannelPosition(kGedcomChannel);
    ReadGedcomLine();
    R.lineKey = TagKey(LineTag);
    R.trimmedKey = TagKey(RTrimView(LineTag));
    R.lineRead = StatusFlag == kTrue;
    R.faultListed = false;
    if (!R.lineRead) {
      LineLevel = 0;
      return;
    }
    if (!R.prescanning) AccountLineRead(GedcomLineCount);
    // An xref or pointer number too large for the reader is no fault here: its text is its
    // name. The record loop lists such a line (the header keeps it for the listing); the
    // pre-scan, which reads it too, does not.
    if ((LineFaults & ~(kLineXrefTooLarge | kLinePointerTooLarge)) != 0 && (ListingOn != 0 || R.readingHeader) &&
        !R.prescanning)
      Exception();
    if (GedcomLineCount - R.shownAt > 200) {
      ShowGedcomCounts();
      R.shownAt = GedcomLineCount;
    }
    if (R.prescanning || R.listBelow < 0 || LineLevel <= R.listBelow) break;
    Exception();
    SettleLine();
  }
  R.listBelow = -1;
}

// ---- Records of the family file ----

int32_t Allocate(uint8_t type) {
  MiscRecordHeader.type = type;
  ReadMiscRecord(0);
  if (StatusFlag != kTrue) {
    R.failed = R.stopped = true;
    return 0;
  }
  return FromStoredRecord(MiscRecordHeader.ownNumber);
}

void PutMisc(uint8_t type, int32_t m) {
  MiscRecordHeader.type = type;
  MiscRecordHeader.ownNumber = ToStoredRecord(m);
  WriteMiscRecord();
  if (StatusFlag != kTrue) R.failed = R.stopped = true;
}

bool ReadMisc(int32_t m) {
  ReadMiscRecord(ToStoredRecord(m));
  return StatusFlag == kTrue;
}

}  // namespace gedcom_import_run

}  // namespace zodada
