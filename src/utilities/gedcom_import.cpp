#include "utilities/gedcom_import.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "common/user_seam.h"
#include "core/data_prompts.h"
#include "core/family_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/soundex.h"
#include "core/system_tables.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"
#include "reporting/utility_runner.h"
#include "core/selection.h"
#include "utilities/gedcom_charsets.h"
#include "utilities/gedcom_export.h"
#include "utilities/gedcom_files.h"
#include "utilities/gedcom_pointer_files.h"
#include "utilities/gedcom_program.h"
#include "utilities/gedcom_state.h"
#include "utilities/gedcom_tags.h"
#include "utilities/gedcom_values.h"

namespace zodada {

std::vector<int16_t> PersonSequence;
std::vector<int16_t> FamilySequence;
std::vector<int32_t> FamilyMarriageRecords;

namespace {

// Tag table elements the import reads (gedcom_tags.cpp gives each its code).
enum Tag : int {
  kHead = 1, kSubmitter = 4, kSubmitterName = 5, kAddressText = 6, kAddressMore = 7, kPhoneText = 8,
  kTransmission = 9, kSource = 10, kDestination = 13, kExportDate = 14, kFileName = 15,
  kPersonTotal = 16, kFamilyTotal = 17, kComment = 18, kCommentMore = 19, kStyleName = 20,
  kIndi = 30, kRecordNumber = 31, kName = 32, kOwnSurname = 33, kSex = 34, kBirth = 35,
  kBirthDate4 = 36, kBirthTime4 = 38, kBirthPlace4 = 39, kDeath = 40, kDeathDate4 = 41,
  kDeathTime4 = 43, kDeathPlace4 = 45, kSpouseFamily = 50, kFirstFamily = 51, kChildFamily = 54,
  kAdoption = 55, kMotherAdoptive = 56, kFatherAdoptive = 57, kSiblingBlock = 58, kSibling = 59,
  kFirstChild = 60, kFather = 61, kNextViaFather = 62, kMother = 63, kNextViaMother = 64,
  kEvent = 70, kType = 71, kImportance = 72, kDate = 75, kQuality = 76, kTime = 77, kPlace = 78,
  kNote = 79, kNoteMore = 80, kFrom = 81, kTo = 82, kSecondText = 83, kOtherNote = 84,
  kOtherNoteMore = 85, kEducation = 86, kSubject = 87, kLevel = 88, kDegree = 89, kWork = 90,
  kJobTitle = 91, kMilitary = 92, kMilitaryText = 93, kMedical = 95, kMedicalText = 96,
  kAddress = 100, kLine1 = 101, kLine2 = 102, kCity = 103, kState = 104, kPostal = 105,
  kCountry = 106, kPhone = 107, kAddressNote = 108, kAddressNoteMore = 109, kFam = 110,
  kNoMarriage = 111, kHusband = 112, kPartner = 113, kPartnerNext = 114, kWife = 115,
  kMarriage = 120, kMarriageType4 = 121, kMarriageDate4 = 122, kMarriagePlace4 = 124,
  kDivorce = 125, kDivorceFlag = 126, kEndText4 = 127, kEndDate4 = 128, kEndPlace4 = 129,
  kHusbandNext = 130, kWifeNext = 131, kChild = 132, kFirstChildPointer = 133,
  kChildAdoption = 134, kFamilyNote = 135, kFamilyNoteMore = 136, kTrailer = 140,
};

constexpr int16_t kLastSequence = 32766;
// The name file takes persons up to this number.
constexpr int32_t kLastPersonNumber = 32766;
constexpr size_t kPlaceKept = 50;
constexpr size_t kNoteLine = 38;
// The records are committed to the files this many at a time (and at the end of the record
// loop): a commit point costs system calls for each file, a record only a few copies.
constexpr size_t kRecordsPerCommit = 256;

// A tag of up to seven bytes as one number: its bytes and its length. Every line is tested
// against many tags, and a test is then a comparison of two numbers. A longer tag has no key
// of its own (kLongTag) and is compared as text.
constexpr uint64_t kLongTag = ~uint64_t{0};
constexpr uint64_t TagKey(std::string_view tag) {
  if (tag.size() > 7) return kLongTag;
  uint64_t key = static_cast<uint64_t>(tag.size()) << 56;
  for (size_t i = 0; i < tag.size(); ++i) key |= static_cast<uint64_t>(static_cast<uint8_t>(tag[i])) << (8 * i);
  return key;
}

// ---- State of one run ----

struct Run {
  int32_t base = 0;                     // persons in the family file before the import
  std::vector<std::string> savedMonths;
  bool longPlaces = false, longAddresses = false, placesToNotes = false;
  std::string seeNotes, born, married, died, parentRecord;
  int16_t headerPersons = 0, headerFamilies = 0, headerStyle = 0;
  int64_t firstRecordAt = 1;
  int32_t firstRecordLine = 0, lineTotal = 0, shownAt = 0;
  bool lineRead = false, faultListed = false, stopped = false, failed = false;
  const char* endMessage = "";           // why the set-up ended the import, when it did
  int16_t personSeq = 0, familySeq = 0;  // the person and family last begun, by sequence
  // The pre-scan's link records (also written to the pointer work files), by sequence number.
  std::vector<PersonLinkRecord> persons = std::vector<PersonLinkRecord>(1);
  std::vector<FamilyLinkRecord> families = std::vector<FamilyLinkRecord>(1);
  // Exchange styles: the pointers of FAMS, FAMC and CHIL lines in the order of the file, and
  // the adoption marks a family gives its children, by xref.
  std::vector<std::vector<int16_t>> spouseOf = std::vector<std::vector<int16_t>>(1);
  std::vector<std::vector<int16_t>> childOf = spouseOf, children = spouseOf;
  std::map<int16_t, uint8_t> childMarks;
  int16_t lastChildXref = 0;
  // The xref texts of the file, each with its number: the number it holds where that is usable,
  // else a negative one of its own (-1, -2, ...). Persons and families apart; pointers take the
  // number of the text they name.
  struct Xrefs {
    std::unordered_map<std::string, int16_t> numbers;  // the texts that hold no number of their own
    std::vector<std::string> owner = std::vector<std::string>(kLastSequence + 1);  // by plain number
    std::vector<int16_t> namedSequence = std::vector<int16_t>(1, 0);  // by -number
  } personXrefs, familyXrefs;
  int32_t personsLeftOut = 0;
  // By sequence number: each person's xref text and each family's xref number.
  std::vector<std::string> personTexts = std::vector<std::string>(1);
  std::vector<int16_t> familyNumbers = std::vector<int16_t>(1, 0);
  // The level-0 NOTE records by their xref text: where each begins (the file position and the
  // line count before it), and those a note line points to, each with whether a note took its
  // text.
  struct Place {
    int64_t at;
    int32_t line;
  };
  std::unordered_map<std::string, Place> noteRecords;
  std::unordered_map<std::string, bool> notePointers;
  int64_t lineStart = 1;                 // the file position of the line last read
  bool prescanning = false;
  // By sequence number: the record number of the person made (0 while none).
  std::vector<int32_t> recordOf = std::vector<int32_t>(1, 0);
  // By family sequence number: some person of the file is its husband or wife.
  std::vector<bool> hasPartner;
  int32_t created = 0;
  uint8_t ownerKind = 0;                // the current owner of sub-records
  int32_t owner = 0;
  // The records made since the last commit point: a failed write leaves them all out.
  struct Made {
    int16_t person, family;  // sequence numbers (0 for the other kind)
  };
  std::vector<Made> uncommitted;
  // The key of each tag table element and of the line last read (TagKey).
  std::array<uint64_t, kGedcomTagCount> tagKeys{};
  uint64_t lineKey = 0, trimmedKey = 0;  // the line's tag as it stands and without trailing blanks
  // The header is read before the exception listing opens: the lines it does not take wait
  // here, each with its line number, and are the first lines of the listing.
  struct KeptLine {
    int32_t number;
    std::string text;
  };
  bool readingHeader = false;
  std::vector<KeptLine> headerLines;
};
Run R;

bool Option(int bit) { return (GedcomOptions >> bit) & 1; }
// Inlined everywhere: every line meets a long row of these tests.
[[gnu::always_inline]] inline bool Is(int element) {
  const uint64_t key = R.tagKeys[static_cast<size_t>(element)];
  return key != kLongTag ? key == R.lineKey : GedcomTags[static_cast<size_t>(element)] == LineTag;
}
bool IsLiteral(std::string_view tag) { return TagKey(tag) == R.trimmedKey; }
// The trailer ends the file only as a level-0 line, in the pre-scan and the record loop alike.
bool AtTrailer() { return LineLevel == 0 && Is(kTrailer); }
bool OwnStyle() { return GedcomLineStyle == 4 || GedcomLineStyle == 5; }
bool Cancelled() { return AnswerText == std::string(1, static_cast<char>(kKeyEsc)); }
std::string_view Value() { return RTrimView(LineValue); }
// "N" or "NO" as the whole value of an event line: the event did not happen.
bool EventDenied() { return Value() == "N" || Value() == "NO"; }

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
  R.faultListed = true;
  if (R.readingHeader) R.headerLines.push_back({GedcomLineCount, GedcomLineText});
  else Tally(99);
}

// The header lines kept for the listing, as the listing's first lines.
void ListHeaderLines() {
  const int32_t count = GedcomLineCount;
  const std::string text = GedcomLineText;
  for (const Run::KeptLine& line : R.headerLines) {
    GedcomLineCount = line.number;
    GedcomLineText = line.text;
    Tally(99);
  }
  GedcomLineCount = count;
  GedcomLineText = text;
  R.headerLines.clear();
}

// A link line whose pointer names no person (or family) of the file is listed: the link it
// would give cannot be made.
void ListUnknownPerson() {
  if (!LinePointerText.empty() && PersonSeq(PersonPointer()) == 0) Exception();
}
void ListUnknownFamily() {
  if (!LinePointerText.empty() && FamilySeq(FamilyPointer()) == 0) Exception();
}

// The pre-scan's key poll: Esc stops the import before any record is made; any other key
// shows the pre-scan's message again (an Esc answer to it stops as well) and the counters.
void PollPreScanKey() {
  const int key = User().KeyPressed();
  if (key == 0) return;
  if (key == kKeyEsc) {
    R.stopped = true;
    return;
  }
  ShowMessage("GDCMM025");
  if (AnswerKey == kKeyEsc) AfterMessageHook();
  if (AnswerKey == kKeyEsc) {
    R.stopped = true;
    return;
  }
  AnswerText.clear();
  ShowGedcomCounts();
  R.shownAt = GedcomLineCount;
}

// The record loop's key poll: Esc stops the import at this record boundary; any other key,
// while the listing goes to the screen, shows how far the loop has come.
void PollRecordKey() {
  const int key = User().KeyPressed();
  if (key == 0) return;
  if (key == kKeyEsc) {
    R.stopped = true;
    return;
  }
  if (OutputDevice.type == kOutputScreen) {
    SetMessageNumber(1, R.personSeq);
    SetMessageNumber(2, R.familySeq);
    ShowMessage("GDCMM026");
  }
  AnswerText.clear();
}

// A linking pass's key poll after record `done` of `total`. Esc marks the import as stopped
// but the linking goes on to its end: marriage records and their sub-records are reached only
// through the links of their partners, so a family left half linked would hold records that
// nothing reaches. Any other key shows how far the pass has come.
void PollLinkingKey(int done, int total) {
  const int key = User().KeyPressed();
  if (key == kKeyEsc) {
    R.stopped = true;
  } else if (key != 0) {
    SetMessageNumber(1, done);
    SetMessageNumber(2, total);
    ShowMessage("GDCMM027");
  }
}

// Reads the next line. A line the reader could not take as it stands (a character lost, a
// value cut, a number too large) is listed at once, whatever the import makes of it.
void Next() {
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
  // An xref or pointer number too large for the reader is no fault here: its text is its name.
  // The record loop lists such a line (the header keeps it for the listing); the pre-scan,
  // which reads it too, does not.
  if ((LineFaults & ~(kLineXrefTooLarge | kLinePointerTooLarge)) != 0 && (ListingOn != 0 || R.readingHeader) &&
      !R.prescanning)
    Exception();
  if (GedcomLineCount - R.shownAt > 200) {
    ShowGedcomCounts();
    R.shownAt = GedcomLineCount;
  }
}

std::string ReportText(const char* name, const char* fallback) {
  int slot = 0;
  FindReportText(name, slot);
  return FoundFlag == kTrue ? RTrim(ReportTextBody(slot)) : fallback;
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

// The chain of an owner's notes built by the import: its first and last line and the count.
struct NoteChain {
  int32_t first = 0, last = 0;
  int16_t count = 0;
};

void WriteNoteLine(NoteChain& chain, const std::string& text) {
  const int32_t n = Allocate(kMiscNote);
  if (n == 0) return;
  Tally(10);
  NoteRecord note;
  note.ownerKind = R.ownerKind;
  note.owner = ToStoredRecord(R.owner);
  note.text = FixedText(text, kNoteLine);
  note.lineNumber = ++chain.count;
  note.previous = ToStoredRecord(chain.last);
  NoteRec = note;
  PutMisc(kMiscNote, n);
  if (chain.first == 0) chain.first = n;
  if (chain.last != 0 && ReadMisc(chain.last)) {
    NoteRec.next = ToStoredRecord(n);
    PutMisc(kMiscNote, chain.last);
  }
  chain.last = n;
}

bool IsNoteLine() { return Is(kNote) || Is(kOtherNote) || Is(kAddressNote) || Is(kFamilyNote); }
bool IsNoteMore() { return Is(kNoteMore) || Is(kOtherNoteMore) || Is(kAddressNoteMore) || Is(kFamilyNoteMore); }
// GEDCOM's CONC: the value goes on right after the text before it, without a blank.
bool IsConc() { return IsLiteral("CONC"); }
// A continuation line's value as the file has it. One blank parts the tag from the value;
// the reader skips any further blanks, as for every other value, but in a note they are text.
std::string ContinuationValue() {
  const std::string& line = GedcomLineText;
  const std::string_view tag = RTrimView(LineTag);
  size_t blanks = 0;
  if (const size_t at = line.find(tag); !tag.empty() && at != std::string::npos)
    for (size_t i = at + tag.size() + 1; i < line.size() && line[i] == ' '; ++i) ++blanks;
  return std::string(blanks, ' ') + std::string(Value());
}
// The line last read goes on with the note before it: a further note line or a continuation
// (a level-0 line, and a note line that points to a NOTE record, begin something else).
bool NoteGoesOn() {
  return LineLevel != 0 && LinePointerText.empty() && (IsNoteLine() || IsNoteMore() || IsConc());
}
// The line last read ends in a blank as the file wrote it (after a value the reader kept whole).
bool EndsInBlank() {
  return !GedcomLineText.empty() && GedcomLineText.back() == ' ' && (LineFaults & kLineValueCut) == 0;
}

// A note of the current owner, whose first note is `firstNote` (stored form; set when the
// chain begins). From the line last read on; the line that ends the note stays read. A place
// note (`label` given) takes the one line, after its label, and reads the next line.
void ImportNote(int16_t& firstNote, const std::string* label = nullptr, const std::string& place = "") {
  NoteChain chain;
  chain.first = FromStoredRecord(firstNote);
  if (chain.first != 0 && ReadMisc(chain.first)) {
    chain.count = NoteRec.lineNumber;
    chain.last = chain.first;
    int32_t steps = 0;
    for (int32_t n = FromStoredRecord(NoteRec.next); n != 0 && steps < MiscCount() && ReadMisc(n); ++steps) {
      chain.last = n;
      n = FromStoredRecord(NoteRec.next);
    }
  }
  const bool hadFirst = chain.first != 0;
  std::string buffer;
  size_t p = 1;
  if (label != nullptr && !label->empty()) {
    buffer = *label + ":";
    p = buffer.size() + 1;
  }
  // Whether the note has text so far (also when it all went into note lines already), and
  // whether the value appended last ended in a blank in the file.
  bool hasText = false, blankEnded = false;
  auto blank = [&] {
    buffer.resize(p - 1, ' ');
    buffer += ' ';
    ++p;
  };
  auto append = [&](std::string_view value) {
    if (RTrimView(value).empty()) return;
    hasText = true;
    blankEnded = EndsInBlank();
    buffer.resize(p - 1, ' ');
    buffer += RTrimView(value);
    p = RTrimView(buffer).size() + 1;
    while (p > kNoteLine) {
      WriteNoteLine(chain, buffer.substr(0, kNoteLine));
      buffer.erase(0, kNoteLine);
      p = RTrimView(buffer).size() + 1;
    }
  };
  // The note and continuation lines that follow, up to any other line, a level-0 line or a
  // note line that points to a NOTE record (a note of its own).
  auto readOn = [&] {
    for (Next(); R.lineRead && NoteGoesOn(); Next()) {
      // Line styles 3 and 4 write a long note as several note lines: there a further one goes
      // on after a blank, as a continuation line does. A blank stands between any two lines of
      // text, however many note lines the text before has filled; CONC joins without one,
      // unless the line before ended in a blank.
      if (IsNoteLine() && GedcomLineStyle != 3 && GedcomLineStyle != 4) {
        buffer.resize(p - 1, ' ');
        buffer += '\\';
        ++p;
      } else if (IsConc()) {
        if (hasText && blankEnded) blank();
      } else if (p > 1 || hasText) {
        blank();
      }
      append(IsNoteLine() ? Value() : ContinuationValue());
    }
  };
  if (label != nullptr) {
    append(place);
  } else if (!LinePointerText.empty()) {
    // A pointer to a NOTE record: that record's text, as if it stood here.
    const auto found = R.noteRecords.find(LinePointerText);
    if (found == R.noteRecords.end()) {
      Exception();
    } else {
      R.notePointers[found->first] = true;
      const int64_t back = ChannelPosition(kGedcomChannel);
      const int32_t lines = GedcomLineCount;
      const int16_t end = GedcomEnd;
      SeekChannel(kGedcomChannel, found->second.at);
      GedcomLineCount = found->second.line;
      GedcomEnd = 0;
      Next();
      append(Value());
      readOn();
      SeekChannel(kGedcomChannel, back);
      GedcomLineCount = lines;
      GedcomEnd = end;
    }
    readOn();
  } else {
    append(Value());
    readOn();
  }
  if (!RTrimView(buffer).empty()) WriteNoteLine(chain, buffer);
  if (chain.first != 0 && chain.count > 1 && ReadMisc(chain.first)) {
    NoteRec.lineNumber = chain.count;
    PutMisc(kMiscNote, chain.first);
  }
  if (!hadFirst) firstNote = ToStoredRecord(chain.first);
  if (label != nullptr) Next();
}

bool TooLong(const std::string& place) { return place.size() >= (R.longPlaces ? 42u : 23u); }

// The place records of a person (kinds 1 and 2) or a family (3 and 4): a place-names record, or
// long place records when a place is longer than the short form holds. Returns the link.
int32_t MakePlaces(const std::string& first, const std::string& second, uint8_t ownerKind, int32_t owner,
                   uint8_t firstKind) {
  auto shortText = [&](const std::string& place) -> const std::string& {
    return R.placesToNotes && place.size() > 22 ? R.seeNotes : place;
  };
  if (!R.longPlaces || (first.size() <= 22 && second.size() <= 22)) {
    const int32_t m = Allocate(kMiscPlaces);
    if (m == 0) return 0;
    PlaceNamesRecord places;
    places.pairKind = ownerKind;
    places.owner = ToStoredRecord(owner);
    places.place1 = FixedText(shortText(first), 22);
    places.place2 = FixedText(shortText(second), 22);
    ShortPlaces = places;
    PutMisc(kMiscPlaces, m);
    if (!first.empty()) Tally(2);
    if (!second.empty()) Tally(2);
    return m;
  }
  auto longPlace = [&](const std::string& place, uint8_t kind, int32_t next) -> int32_t {
    const int32_t m = Allocate(kMiscLongPlace);
    if (m == 0) return 0;
    LongPlaceRecord record;
    record.ownerKind = ownerKind;
    record.owner = ToStoredRecord(owner);
    record.placeKind = kind;
    record.name = FixedText(place, 41);
    record.next = ToStoredRecord(next);
    LongPlace = record;
    PutMisc(kMiscLongPlace, m);
    Tally(2);
    return m;
  };
  const int32_t end = second.empty() ? 0 : longPlace(second, static_cast<uint8_t>(firstKind + 1), 0);
  if (first.empty()) return end;
  return longPlace(first, firstKind, end);
}

// A date value of the line last read; a value that is no date (its year outside 1 to 9999)
// stores nothing and the line is listed. True when the date went in.
bool DateOfLine(const std::string& value, int16_t& year, int16_t& monthDay, char& qualifier) {
  if (ParseGedcomDate(value, year, monthDay, qualifier)) return true;
  Exception();
  return false;
}

// The from and until dates of an "E003" line of an address or other record; a date line that
// gives neither is listed.
void FromUntil(int16_t& fromYear, int16_t& fromMd, int16_t& toYear, int16_t& toMd) {
  const std::string v = LineValue;
  const size_t from = v.find("from"), until = v.find("until");
  if (from == std::string::npos && until == std::string::npos && !Value().empty()) Exception();
  if (from != std::string::npos) DateOfLine(Mid(v, from + 6, 11), fromYear, fromMd, LineMark);
  if (until != std::string::npos) DateOfLine(Mid(v, until + 7, 11), toYear, toMd, LineMark);
}

// ---- Addresses ----

// An address of the current owner, from its "A010" line at `level`; the line that ends it
// stays read. `first` and `last` are the owner's first and last address (stored, plain).
void ImportAddress(int16_t& first, int32_t& last) {
  const int level = LineLevel;
  if (!Option(7)) {
    Exception();
    Next();
    return;
  }
  ReadAddress(0);
  if (StatusFlag != kTrue) {
    R.failed = R.stopped = true;
    Exception();
    Next();
    return;
  }
  Tally(9);
  const int32_t n = FromStoredRecord(AddressIndex.ownNumber);
  AddressPrefix prefix = AddressIndex;
  ShortAddress shortForm = AddressShort;
  LongAddress longForm = AddressLong;
  prefix.ownerKind = R.ownerKind;
  prefix.owner = ToStoredRecord(R.owner);
  const uint8_t ownerKind = R.ownerKind;
  const int32_t owner = R.owner;
  R.ownerKind = kOwnerAddress;
  R.owner = n;
  auto put = [&](std::string& field, size_t width) { field = FixedText(Value(), width); };
  // The address line's own value is the first line; a first-line sub-line that says the same
  // again is taken, one that says something else is listed.
  std::string& firstLine = R.longAddresses ? longForm.line1 : shortForm.line1;
  if (!Value().empty()) put(firstLine, 30);
  const bool valueGiven = !Value().empty();
  for (Next(); R.lineRead && LineLevel > level;) {
    const bool isLong = R.longAddresses;
    if (Is(kLine1) && valueGiven && FixedText(Value(), 30) != firstLine) Exception();
    else if (Is(kDate)) FromUntil(prefix.fromYear, prefix.fromMonthDay, prefix.toYear, prefix.toMonthDay);
    else if (Is(kFrom)) DateOfLine(LineValue, prefix.fromYear, prefix.fromMonthDay, LineMark);
    else if (Is(kTo)) DateOfLine(LineValue, prefix.toYear, prefix.toMonthDay, LineMark);
    else if (Is(kLine1)) put(isLong ? longForm.line1 : shortForm.line1, 30);
    else if (Is(kLine2)) put(isLong ? longForm.line2 : shortForm.line2, 30);
    else if (Is(kCity)) put(isLong ? longForm.city : shortForm.city, isLong ? 20 : 15);
    else if (Is(kState)) put(isLong ? longForm.state : shortForm.state, isLong ? 12 : 4);
    else if (Is(kPostal)) put(isLong ? longForm.postalCode : shortForm.zip, isLong ? 12 : 5);
    else if (Is(kCountry) && isLong) put(longForm.country, 16);
    else if (Is(kPhone) && isLong) put(longForm.telephone, 14);
    else if (Is(kPhone)) ParsePhoneNumbers(LineValue, shortForm.areaCode, shortForm.exchange, shortForm.number);
    else if (Is(kAddressNote) && Option(8)) {
      ImportNote(prefix.firstNote);
      continue;
    } else Exception();
    Next();
  }
  AddressIndex = prefix;
  AddressShort = shortForm;
  AddressLong = longForm;
  WriteAddress();
  if (StatusFlag != kTrue) R.failed = R.stopped = true;
  if (last != 0) {
    ReadAddress(ToStoredRecord(last));
    if (StatusFlag == kTrue) {
      AddressIndex.next = ToStoredRecord(n);
      WriteAddress();
    }
  }
  last = n;
  if (first == 0) first = ToStoredRecord(n);
  R.ownerKind = ownerKind;
  R.owner = owner;
}

// A phone line beside an address line, where GEDCOM 5.5 puts it: the phone of the owner's
// address made last (`last`), when that address has none yet; otherwise the line is listed.
void PhoneBesideAddress(int32_t last) {
  if (last != 0) {
    ReadAddress(ToStoredRecord(last));
    const bool isLong = R.longAddresses;
    if (StatusFlag == kTrue && (isLong ? RTrimView(AddressLong.telephone).empty()
                                       : AddressShort.areaCode == 0 && AddressShort.exchange == 0 && AddressShort.number == 0)) {
      if (isLong) AddressLong.telephone = FixedText(Value(), 14);
      else ParsePhoneNumbers(LineValue, AddressShort.areaCode, AddressShort.exchange, AddressShort.number);
      WriteAddress();
      if (StatusFlag != kTrue) R.failed = R.stopped = true;
      return;
    }
  }
  Exception();
}

// ---- Persons ----

struct PersonBuild {
  PersonRecord rec;
  int32_t number = 0;
  std::string birthPlace, deathPlace;
  int32_t lastEvent = 0, lastAddress = 0;
  int32_t lastOther[4] = {};
  // Birth (0) and death (1): whether the lines read now go with the date the person keeps.
  // A time or quality line is taken only then: a later block's date is listed, and so are
  // the time and marks that go with it.
  bool withDate[2] = {true, true};

  // Starts the person `person` just appended. One build serves every person of a run, so that
  // its texts keep their room.
  void Begin(const PersonRecord& person) {
    rec = person;
    number = FromStoredRecord(person.ownNumber);
    birthPlace.clear();
    deathPlace.clear();
    lastEvent = lastAddress = 0;
    std::fill(std::begin(lastOther), std::end(lastOther), 0);
    withDate[0] = withDate[1] = true;
  }
};

enum class Block { None, Birth, Death, Spouse, Child, Deeper };

void EndOwnerBlock(uint8_t kind, int32_t number) {
  R.ownerKind = kind;
  R.owner = number;
}

// An event of the person (named `code`, or by its "E001" line), from its first line.
void ImportEvent(PersonBuild& p, const std::string& code) {
  const int level = LineLevel;
  const int32_t n = Allocate(kMiscEvent);
  if (n == 0) {
    Exception();
    Next();
    return;
  }
  Tally(8);
  EventRecord event;
  event.ownerKind = kOwnerPerson;
  event.owner = ToStoredRecord(p.number);
  event.code = FixedText(code, 8);
  R.ownerKind = kOwnerEvent;
  R.owner = n;
  for (Next(); R.lineRead && LineLevel > level;) {
    if (Is(kType)) {
      event.code = FixedText(Value(), 8);
    } else if (Is(kImportance)) {
      event.eventNumber = static_cast<uint8_t>(std::clamp(LeadingNumber(LineValue), 0.0, 255.0));
    } else if (Is(kDate)) {
      char status = event.certainty.empty() ? ' ' : event.certainty[0];
      DateOfLine(LineValue, event.year, event.monthDay, status);
      event.certainty = std::string(1, status);
    } else if (Is(kQuality)) {
      event.certainty = std::string(1, LineValue[0]);
    } else if (Is(kPlace)) {
      const std::string place(Value());
      if (!Option(1) || place.empty()) {
        Exception();
      } else if (R.placesToNotes && TooLong(place)) {
        event.place = FixedText(R.seeNotes, 22);
        ImportNote(event.firstNote);
        continue;
      } else {
        event.place = FixedText(place, 22);
        if (place.size() > 22 && R.longPlaces) {
          const int32_t m = Allocate(kMiscLongPlace);
          if (m != 0) {
            LongPlaceRecord record;
            record.ownerKind = kOwnerEvent;
            record.owner = ToStoredRecord(n);
            record.name = FixedText(place, 41);
            LongPlace = record;
            PutMisc(kMiscLongPlace, m);
            event.longPlace = ToStoredRecord(m);
          }
        }
      }
    } else if (Is(kNote) && Option(8)) {
      ImportNote(event.firstNote);
      continue;
    } else {
      Exception();
    }
    Next();
  }
  EventRec = event;
  PutMisc(kMiscEvent, n);
  if (p.rec.firstEvent == 0) p.rec.firstEvent = ToStoredRecord(n);
  if (p.lastEvent != 0 && ReadMisc(p.lastEvent)) {
    EventRec.next = ToStoredRecord(n);
    PutMisc(kMiscEvent, p.lastEvent);
  }
  p.lastEvent = n;
  EndOwnerBlock(kOwnerPerson, p.number);
}

// An education (k 0), work, military or medical (k 3) record of the person.
void ImportOther(PersonBuild& p, int k) {
  const int level = LineLevel;
  const uint8_t type = static_cast<uint8_t>(kMiscEducation + k);
  const int32_t n = Allocate(type);
  if (n == 0) {
    Exception();
    Next();
    return;
  }
  Tally(4 + k);
  OtherRecordHeader header;
  header.ownerKind = kOwnerPerson;
  header.owner = ToStoredRecord(p.number);
  EducationDetail education;
  WorkDetail work;
  MilitaryDetail military;
  MedicalDetail medical;
  int subjects = 0;
  int32_t lastAddress = 0;
  R.ownerKind = type;
  R.owner = n;
  // A work line's own value is the job title (GEDCOM 5.5's OCCU gives the occupation there); a
  // title sub-line that says the same again is taken, one that says something else is listed.
  // No field holds the value of the other lines, nor the part of a title beyond its field.
  const bool titleGiven = k == 1 && !Value().empty();
  if (titleGiven) work.title = FixedText(Value(), 30);
  if (!Value().empty() && (k != 1 || Value().size() > 30)) Exception();
  for (Next(); R.lineRead && LineLevel > level;) {
    if (Is(kDate)) {
      FromUntil(header.date1Year, header.date1MonthDay, header.date2Year, header.date2MonthDay);
    } else if (Is(kFrom)) {
      DateOfLine(LineValue, header.date1Year, header.date1MonthDay, LineMark);
    } else if (Is(kTo)) {
      DateOfLine(LineValue, header.date2Year, header.date2MonthDay, LineMark);
    } else if (k == 0 && Is(kSubject) && subjects < 2) {
      (subjects++ == 0 ? education.major1 : education.major2) = FixedText(Value(), 9);
    } else if (k == 0 && Is(kLevel)) {
      education.level = FixedText(Value(), 8);
    } else if (k == 0 && Is(kDegree)) {
      education.degree = FixedText(Value(), 4);
    } else if (k == 1 && Is(kJobTitle) && titleGiven && FixedText(Value(), 30) != work.title) {
      Exception();
    } else if (k == 1 && Is(kJobTitle)) {
      work.title = FixedText(Value(), 30);
    } else if (k == 2 && Is(kMilitaryText)) {
      military.service = FixedText(Value(), 22);
    } else if (k == 3 && Is(kMedicalText)) {
      medical.diagnosis = FixedText(Value(), 22);
    } else if (k >= 2 && Is(kSecondText)) {
      (k == 2 ? military.status : medical.status) = FixedText(Value(), 8);
    } else if (Is(kAddress)) {
      ImportAddress(header.firstAddress, lastAddress);
      continue;
    } else if (Is(kPhone)) {
      PhoneBesideAddress(lastAddress);
    } else if (Is(kOtherNote) && Option(8)) {
      ImportNote(header.firstNote);
      continue;
    } else {
      Exception();
    }
    Next();
  }
  // The address chain was written while the record was open: its first link is kept.
  MiscHeader = header;
  MiscBody = education;
  OccupationTitle = work;
  MiscBody2 = military;
  MiscBody3 = medical;
  PutMisc(type, n);
  int16_t* firstLink[4] = {&p.rec.firstEducation, &p.rec.firstWork, &p.rec.firstMilitary, &p.rec.firstMedical};
  if (*firstLink[k] == 0) *firstLink[k] = ToStoredRecord(n);
  if (p.lastOther[k] != 0 && ReadMisc(p.lastOther[k])) {
    MiscHeader.next = ToStoredRecord(n);
    PutMisc(type, p.lastOther[k]);
  }
  p.lastOther[k] = n;
  EndOwnerBlock(kOwnerPerson, p.number);
}

// A birth or death place line; `checked` in a birth or death block (the length check).
void LifePlace(PersonBuild& p, bool birth, bool checked) {
  const std::string_view value = Value().substr(0, kPlaceKept);
  if (!Option(1) || value.empty()) {
    Exception();
    Next();
    return;
  }
  std::string& place = birth ? p.birthPlace : p.deathPlace;
  // A later block never takes the place of a place already read: its line is listed.
  if (!place.empty()) {
    Exception();
    Next();
    return;
  }
  place.assign(value);
  if (checked && TooLong(place)) {
    if (R.placesToNotes) {
      // The place becomes a note of the person after the BORN or DIED text.
      const std::string& label = birth ? R.born : R.died;
      ImportNote(p.rec.firstNote, &label, place);
      return;
    }
    Exception();
  }
  Next();
}

// A month and day without a year (year 9999, "year unknown") are not kept.
void KeepNoDayWithoutYear(int16_t year, int16_t& monthDay) {
  if (year == 9999) monthDay = 0;
}

// Whether the person has a birth (or death) date already.
bool HasLifeDate(const PersonBuild& p, bool birth) {
  const int16_t year = birth ? p.rec.birthYear : p.rec.deathYear;
  return (birth ? p.rec.birthMonthDay : p.rec.deathMonthDay) != 0 || (year != 0 && year != 9999);
}

// A birth or death date line. False when the date is not kept.
bool LifeDate(PersonBuild& p, bool birth) {
  int16_t& year = birth ? p.rec.birthYear : p.rec.deathYear;
  int16_t& md = birth ? p.rec.birthMonthDay : p.rec.deathMonthDay;
  LineMark = ' ';
  bool& withDate = p.withDate[birth ? 0 : 1];
  // A later block never takes the place of a date already read: its line is listed.
  withDate = !HasLifeDate(p, birth);
  if (!withDate) {
    Exception();
    return false;
  }
  if (birth) year = 0;
  withDate = DateOfLine(LineValue, year, md, LineMark);
  KeepNoDayWithoutYear(year, md);
  return withDate;
}

// A birth or death time line: taken with the date kept, once.
void LifeTime(PersonBuild& p, bool birth) {
  int16_t& time = birth ? p.rec.birthTime : p.rec.deathTime;
  if (!p.withDate[birth ? 0 : 1] || time != 0) Exception();
  else ParseGedcomTime(LineValue, time);
}

// The certainty mark of a birth or death date: "?" uncertain, "!" certain.
void MarkOf(PersonBuild& p, char mark, bool birth) {
  if (mark == '?') p.rec.certainty |= birth ? 0x10 : 0x40;
  if (mark == '!') p.rec.certainty |= birth ? 0x20 : 0x80;
}

// The lines of a person record after its INDI line, up to the next level-0 line.
void PersonBody(PersonBuild& p) {
  int base = 1;
  Block block = Block::None;
  while (R.lineRead && LineLevel != 0) {
    if (LineLevel > base + (block != Block::None ? 1 : 0)) {
      Exception();
      Next();
      continue;
    }
    if (block != Block::None && LineLevel <= base) {
      base = LineLevel;
      block = Block::None;
    }
    const bool life = block == Block::Birth || block == Block::Death;
    const bool birth = block == Block::Birth;
    const std::string_view head = std::string_view(LineTag).substr(0, 3);
    if (IsLiteral("CHEC") || (Is(kRecordNumber) && LineLevel == 1)) {
    } else if (Is(kName)) {
      SplitGedcomName(LineValue, p.rec.surname, p.rec.givenNames);
    } else if (Is(kOwnSurname)) {
      p.rec.flags |= 0x80;
    } else if (Is(kSex)) {
      p.rec.gender = std::string(1, LineValue[0]);
    } else if (GedcomLineStyle == 4 && (Is(kBirthDate4) || Is(kDeathDate4))) {
      const bool b = Is(kBirthDate4);
      if (!b && p.rec.deathYear == 0) p.rec.deathYear = 9999;
      if (LifeDate(p, b)) MarkOf(p, LineMark, b);
    } else if (GedcomLineStyle == 4 && (Is(kBirthTime4) || Is(kDeathTime4))) {
      LifeTime(p, Is(kBirthTime4));
    } else if (GedcomLineStyle == 4 && (Is(kBirthPlace4) || Is(kDeathPlace4))) {
      LifePlace(p, Is(kBirthPlace4), false);
      continue;
    } else if ((Is(kBirth) || Is(kDeath)) && EventDenied()) {
      block = Block::Deeper;
    } else if (Is(kBirth)) {
      block = Block::Birth;
      p.withDate[0] = !HasLifeDate(p, true);
    } else if (life && Is(kDate)) {
      if (LifeDate(p, birth) && (LineMark == 'A' || LineMark == 'B' || LineMark == 'F'))
        p.rec.certainty |= birth ? 0x10 : 0x40;
    } else if (life && Is(kQuality) && !p.withDate[birth ? 0 : 1]) {
      Exception();
    } else if (life && Is(kQuality)) {
      // "?" and "!" are the marks the export writes; 0 and 3 the qualities of GEDCOM 5.5.
      const char mark = LineValue[0];
      const double quality = LeadingNumber(LineValue);
      MarkOf(p, mark == '!' || mark == '?' ? mark : quality == 3 ? '!' : quality == 0 ? '?' : ' ', birth);
    } else if (life && Is(kTime)) {
      LifeTime(p, birth);
    } else if (life && Is(kPlace)) {
      LifePlace(p, birth, true);
      continue;
    } else if (Is(kDeath)) {
      if (p.rec.deathYear == 0) p.rec.deathYear = 9999;
      block = Block::Death;
      p.withDate[1] = !HasLifeDate(p, false);
    } else if (Is(kSpouseFamily) && GedcomLineStyle <= 3) {
      // Line style 3 opens a block; in styles 1 and 2 the pre-scan took the pointer.
      if (GedcomLineStyle == 3) block = Block::Spouse;
      ListUnknownFamily();
    } else if ((block == Block::Spouse || block == Block::Child) && Is(kRecordNumber)) {
      ListUnknownFamily();
    } else if (Is(kChildFamily) && GedcomLineStyle <= 3) {
      block = Block::Child;
      ListUnknownFamily();
    } else if ((head == "BAP" || head == "CHR" || head == "BUR" || head == "ENG" || Is(kEvent)) && EventDenied()) {
      block = Block::Deeper;
    } else if (head == "BAP" || head == "CHR" || head == "BUR" || head == "ENG") {
      if (!Option(7)) {
        Exception();
      } else {
        ImportEvent(p, head == "BAP" ? "BAPTISM" : head == "CHR" ? "CHRISTEN" : head == "BUR" ? "BURIAL" : "ENGAGED");
        continue;
      }
    } else if (Is(kAdoption)) {
    } else if (GedcomLineStyle == 3 && (Is(kMotherAdoptive) || Is(kFatherAdoptive) || Is(kSibling))) {
      ListUnknownPerson();
    } else if (GedcomLineStyle == 3 && Is(kSiblingBlock)) {
      block = Block::Deeper;
    } else if (OwnStyle() && (Is(kFirstChild) || Is(kNextViaFather) || Is(kNextViaMother) || Is(kFirstFamily) ||
                              Is(kFather) || Is(kMother))) {
      if (Is(kFirstFamily)) ListUnknownFamily();
      else ListUnknownPerson();
    } else if (Is(kEducation) && Option(3)) {
      ImportOther(p, 0);
      continue;
    } else if (Is(kWork) && Option(4)) {
      ImportOther(p, 1);
      continue;
    } else if (Is(kMilitary) && Option(5)) {
      ImportOther(p, 2);
      continue;
    } else if (Is(kMedical) && Option(6)) {
      ImportOther(p, 3);
      continue;
    } else if (Is(kEvent) && Option(7)) {
      // A text on the event's line, which no field of the event holds, is listed.
      if (!Value().empty() && Value() != "Y") Exception();
      ImportEvent(p, "");
      continue;
    } else if (Is(kAddress)) {
      ImportAddress(p.rec.firstAddress, p.lastAddress);
      continue;
    } else if (Is(kNote) && Option(8)) {
      ImportNote(p.rec.firstNote);
      continue;
    } else if (Is(kPhone)) {
      PhoneBesideAddress(p.lastAddress);
    } else if (const std::string code = Option(7) ? GedcomEventCode(LineTag) : ""; !code.empty()) {
      // An event under its GEDCOM 5.5 tag (CREM, CONF, ...). A text on its line, which no
      // field of the event holds, is listed.
      if (EventDenied()) {
        block = Block::Deeper;
      } else {
        if (!Value().empty() && Value() != "Y") Exception();
        ImportEvent(p, code);
        continue;
      }
    } else {
      Exception();
    }
    Next();
  }
}

void ImportPerson() {
  const int16_t xref = PersonXref();
  const int16_t seq = PersonSeq(xref);
  ListedPersonNo = Listed(xref, seq);
  ListedFamilyNo = 0;
  // A person the pre-scan did not number, or a repeat of an xref already made, is left out:
  // every person made keeps the record number its sequence number gives.
  if (seq == 0 || R.recordOf[static_cast<size_t>(seq)] != 0) {
    Exception();
    Next();
    return;
  }
  AppendPerson();
  if (StatusFlag != kTrue) {
    R.failed = R.stopped = true;
    return;
  }
  static PersonBuild p;
  p.Begin(Person);
  R.recordOf[static_cast<size_t>(seq)] = p.number;
  ++R.created;
  Tally(1);
  EndOwnerBlock(kOwnerPerson, p.number);
  Next();
  PersonBody(p);
  if (Option(1) && (!p.birthPlace.empty() || !p.deathPlace.empty()))
    p.rec.firstPlaceNames = ToStoredRecord(MakePlaces(p.birthPlace, p.deathPlace, kOwnerPerson, p.number, 1));
  Person = p.rec;
  WritePerson();
  if (StatusFlag != kTrue) R.failed = R.stopped = true;
}

// ---- Families ----

void ImportFamily() {
  const int16_t xref = FamilyXref();
  const int16_t s = FamilySeq(xref);
  ListedFamilyNo = Listed(xref, s);
  // A family no person of the file belongs to as a partner would be a marriage record that
  // nobody reaches: it is listed instead.
  if (!Option(2) || s == 0 || FamilyMarriageRecords[static_cast<size_t>(s)] != 0 || !R.hasPartner[static_cast<size_t>(s)]) {
    Exception();
    Next();
    return;
  }
  const int32_t m = Allocate(kMiscMarriage);
  if (m == 0) {
    Exception();
    return;
  }
  Tally(3);
  FamilyMarriageRecords[static_cast<size_t>(s)] = m;
  R.families[static_cast<size_t>(s)].marriageNumber = m;
  MarriageRecord marriage = Marriage;
  marriage.ownerKind = 1;
  marriage.marriageType = FixedText(R.married, 12);
  marriage.endType = std::string(12, ' ');
  std::string marriagePlace, endPlace;
  int32_t lastAddress = 0;
  EndOwnerBlock(kOwnerMarriage, m);
  enum class FamilyBlock { None, Marriage, End, Deeper } block = FamilyBlock::None;
  bool happened = false;  // the marriage block's event line reads "Y"
  // A marriage block after the first (a second MARR, an EVEN of another kind) is an event of
  // its own: its kind, date and place are listed, never kept in place of the marriage's.
  bool marriageRead = false, laterBlock = false;
  const int base = 1;
  auto place = [&](bool end, bool checked) {
    const std::string value(Value().substr(0, kPlaceKept));
    if (!Option(1) || value.empty()) {
      Exception();
      Next();
      return;
    }
    (end ? endPlace : marriagePlace) = value;
    if (checked && TooLong(value)) {
      if (R.placesToNotes) {
        // The place becomes a note of the family (after the MARRIED text for a marriage place).
        const std::string label = end ? "" : R.married;
        ImportNote(marriage.firstNote, &label, value);
        return;
      }
      Exception();
    }
    Next();
  };
  for (Next(); R.lineRead && LineLevel != 0;) {
    if (LineLevel <= base) block = FamilyBlock::None;
    if (LineLevel > base + (block != FamilyBlock::None ? 1 : 0)) {
      Exception();
      Next();
      continue;
    }
    const bool inMarriage = block == FamilyBlock::Marriage, inEnd = block == FamilyBlock::End;
    if (IsLiteral("CHEC")) {
    } else if (Is(kNoMarriage)) {
      marriage.marriageType = FixedText(R.parentRecord, 12);
    } else if (Is(kHusband) || Is(kWife)) {
      if (GedcomLineStyle == 3) block = FamilyBlock::Deeper;
      ListUnknownPerson();
    } else if (Is(kPartner)) {
      ListUnknownPerson();
    } else if (Is(kPartnerNext)) {
      ListUnknownFamily();
    } else if (OwnStyle() && Is(kMarriageType4)) {
      marriage.marriageType = FixedText(Value(), 12);
    } else if (OwnStyle() && Is(kMarriageDate4)) {
      marriage.marriageYear = 0;
      DateOfLine(LineValue, marriage.marriageYear, marriage.marriageMonthDay, LineMark);
    } else if (OwnStyle() && Is(kMarriagePlace4)) {
      place(false, false);
      continue;
    } else if (OwnStyle() && Is(kEndText4)) {
      marriage.endType = FixedText(Value(), 12);
    } else if (OwnStyle() && Is(kEndDate4)) {
      marriage.endYear = 9999;
      DateOfLine(LineValue, marriage.endYear, marriage.endMonthDay, LineMark);
      KeepNoDayWithoutYear(marriage.endYear, marriage.endMonthDay);
    } else if (OwnStyle() && Is(kEndPlace4)) {
      place(true, false);
      continue;
    } else if ((Is(kEvent) || Is(kMarriage) || Is(kDivorce) || Is(kDivorceFlag)) && EventDenied()) {
      block = FamilyBlock::Deeper;
    } else if (Is(kEvent) || Is(kMarriage)) {
      block = FamilyBlock::Marriage;
      happened = Value() == "Y";
      laterBlock = marriageRead;
      marriageRead = true;
    } else if (inMarriage && Is(kType)) {
      if (Value() == "TERM") {
        block = FamilyBlock::End;
        marriageRead = laterBlock;  // the block was an end, not a marriage
        // An end that happened in a year not known.
        if (happened && marriage.endYear == 0) marriage.endYear = 9999;
      } else if (laterBlock) {
        Exception();
      } else {
        marriage.marriageType = FixedText(Value(), 12);
      }
    } else if (inMarriage && laterBlock && (Is(kDate) || Is(kPlace))) {
      Exception();
    } else if (inMarriage && Is(kDate)) {
      marriage.marriageYear = 0;
      DateOfLine(LineValue, marriage.marriageYear, marriage.marriageMonthDay, LineMark);
    } else if (inMarriage && Is(kPlace)) {
      place(false, true);
      continue;
    } else if (Is(kDivorce) || Is(kDivorceFlag)) {
      marriage.endType = FixedText("Divorced", 12);
      marriage.endYear = 9999;
      block = FamilyBlock::End;
    } else if (inEnd && Is(kType)) {
      marriage.endType = FixedText(Value(), 12);
    } else if (inEnd && Is(kDate)) {
      marriage.endYear = 9999;
      DateOfLine(LineValue, marriage.endYear, marriage.endMonthDay, LineMark);
      KeepNoDayWithoutYear(marriage.endYear, marriage.endMonthDay);
    } else if (inEnd && Is(kPlace)) {
      place(true, true);
      continue;
    } else if (Is(kHusbandNext) || Is(kWifeNext)) {
      ListUnknownFamily();
    } else if (Is(kChild)) {
      block = FamilyBlock::Deeper;
      ListUnknownPerson();
    } else if (Is(kFirstChildPointer)) {
      ListUnknownPerson();
    } else if (Is(kChildAdoption)) {
    } else if (Is(kAddress)) {
      ImportAddress(marriage.firstAddress, lastAddress);
      continue;
    } else if (Is(kPhone)) {
      PhoneBesideAddress(lastAddress);
    } else if (Is(kFamilyNote)) {
      block = FamilyBlock::None;
      if (Option(8)) {
        ImportNote(marriage.firstNote);
        continue;
      }
      Exception();
    } else {
      Exception();
    }
    Next();
  }
  if (Option(1) && (!marriagePlace.empty() || !endPlace.empty()))
    marriage.placeNames = ToStoredRecord(MakePlaces(marriagePlace, endPlace, kOwnerMarriage, m, 3));
  Marriage = marriage;
  PutMisc(kMiscMarriage, m);
}

// ---- The record loop ----

// After a failed write: the records made since the last commit point are left out whole, and
// the files stay as they were at that point.
void LeaveOutUncommitted() {
  DropFamilyBatch();
  for (const Run::Made& made : R.uncommitted) {
    if (made.person > 0) R.recordOf[static_cast<size_t>(made.person)] = 0, --R.created;
    if (made.family > 0) FamilyMarriageRecords[static_cast<size_t>(made.family)] = 0;
  }
  R.uncommitted.clear();
  R.failed = R.stopped = true;
}

// A commit point: the records made so far are on disk, or, when a write fails, left out.
void CommitRecords() {
  CommitFamilyBatch();
  if (StatusFlag == kTrue) R.uncommitted.clear();
  else LeaveOutUncommitted();
}

// The line last read begins a NOTE record that a note line points to.
bool PointedNoteRecord() {
  const auto found = R.noteRecords.find(LineXrefText);
  return found != R.noteRecords.end() && found->second.at == R.lineStart && R.notePointers.count(LineXrefText) != 0;
}

// The NOTE records that note lines point to but no note took (every line pointing there stood
// where no note is read): the record's line and its text lines, which the record loop passed
// over, are listed. The line the record loop ended on is then the line last read again.
void ListNotesNotTaken() {
  std::vector<Run::Place> places;
  for (const auto& [xref, taken] : R.notePointers) {
    const auto found = R.noteRecords.find(xref);
    if (!taken && found != R.noteRecords.end()) places.push_back(found->second);
  }
  if (places.empty()) return;
  std::sort(places.begin(), places.end(), [](const Run::Place& a, const Run::Place& b) { return a.at < b.at; });
  const int64_t at = R.lineStart;
  const int32_t lines = GedcomLineCount;
  const int16_t end = GedcomEnd;
  const bool read = R.lineRead;
  ListedPersonNo = ListedFamilyNo = 0;
  for (const Run::Place& place : places) {
    SeekChannel(kGedcomChannel, place.at);
    GedcomLineCount = place.line;
    GedcomEnd = 0;
    Next();
    Exception();
    for (Next(); R.lineRead && NoteGoesOn(); Next()) Exception();
  }
  SeekChannel(kGedcomChannel, at);
  if (read) {
    GedcomLineCount = lines - 1;
    GedcomEnd = 0;
    Next();
  } else {
    GedcomLineCount = lines;
    GedcomEnd = end;
    R.lineRead = false;
    LineLevel = 0;
  }
}

void RecordLoop() {
  while (R.lineRead && !R.stopped && !AtTrailer()) {
    PollRecordKey();
    if (R.stopped) break;
    if (LineLevel == 0 && !LineXrefText.empty() && (Is(kIndi) || Is(kFam))) {
      const int16_t seq = Is(kIndi) ? PersonSeq(PersonXref()) : 0, family = Is(kFam) ? FamilySeq(FamilyXref()) : 0;
      const int32_t created = R.created;
      const bool familyWasMade = family > 0 && FamilyMarriageRecords[static_cast<size_t>(family)] != 0;
      if (seq > 0) R.personSeq = seq;
      if (family > 0) R.familySeq = family;
      if (Is(kIndi)) ImportPerson();
      else ImportFamily();
      const bool madeFamily =
          family > 0 && !familyWasMade && FamilyMarriageRecords[static_cast<size_t>(family)] != 0;
      if (R.created != created || madeFamily)
        R.uncommitted.push_back({R.created != created ? seq : int16_t{0}, madeFamily ? family : int16_t{0}});
      // A record during which a write failed is left out whole, with those made after the
      // last commit point.
      if (R.failed) LeaveOutUncommitted();
      else if (R.uncommitted.size() >= kRecordsPerCommit) CommitRecords();
      continue;
    }
    // A NOTE record that a note line points to is taken there, with its text; the lines
    // after its text are listed. (A second record of the same xref is listed whole.)
    if (LineLevel == 0 && Is(kNote) && PointedNoteRecord()) {
      bool text = true;
      for (Next(); R.lineRead && LineLevel != 0; Next()) {
        text = text && NoteGoesOn();
        if (!text) Exception();
      }
      continue;
    }
    Exception();
    Next();
  }
  if (!R.stopped) ListNotesNotTaken();
  if (!R.failed) CommitRecords();
}

// ---- The pre-scan ----

// Numbers a person or family record of xref `xref` with sequence number `sequence`.
void Number(std::vector<int16_t>& table, Run::Xrefs& xrefs, int16_t xref, int16_t sequence) {
  if (xref < 0) xrefs.namedSequence[static_cast<size_t>(-xref)] = sequence;
  else table[static_cast<size_t>(xref)] = sequence;
}

void Grow(std::vector<int16_t>& table, int32_t xref) {
  if (xref < static_cast<int32_t>(table.size())) return;
  table.resize(static_cast<size_t>(std::min<int32_t>(xref + 100, kLastSequence) + 1), 0);
}

uint8_t AdoptionBits(const std::string& value) {
  const std::string v = Mid(value, 1, 4);
  if (v == "HUSB" || v == "FATH") return 1;
  if (v == "WIFE" || v == "MOTH") return 4;
  if (v == "BOTH") return 5;
  return 0;
}

// Numbers every person and family of the file and takes their link lines.
void PreScan() {
  GedcomPersonTotal = GedcomFamilyTotal = 0;
  R.prescanning = true;
  enum class Kind { None, Person, Family } kind = Kind::None;
  int blockLevel = -1, block = 0;  // a person's FAMS (50) or FAMC (54) block, a family's HUSB or WIFE
  AnswerText.clear();
  while (R.lineRead && !Cancelled()) {
    if (GedcomLineCount % 200 == 0) PollPreScanKey();
    if (R.stopped) return;
    if (blockLevel >= 0 && LineLevel <= blockLevel) blockLevel = -1, block = 0;
    if (LineLevel == 0) {
      if (AtTrailer()) break;
      kind = Kind::None;
      const int16_t xref = LineXrefText.empty() ? 0 : Is(kIndi) ? PersonXref() : Is(kFam) ? FamilyXref() : 0;
      if (!LineXrefText.empty() && Is(kNote))
        R.noteRecords.emplace(LineXrefText, Run::Place{R.lineStart, GedcomLineCount - 1});
      if (xref != 0 && Is(kIndi)) {
        Grow(PersonSequence, xref);
        if (PersonSeq(xref) == 0 && GedcomPersonTotal >= kLastSequence) ++R.personsLeftOut;
        if (PersonSeq(xref) == 0 && GedcomPersonTotal < kLastSequence) {
          PersonLinkRecord link;
          link.personNumber = xref;
          R.persons.push_back(link);
          R.spouseOf.emplace_back();
          R.childOf.emplace_back();
          Number(PersonSequence, R.personXrefs, xref, ++GedcomPersonTotal);
          R.personTexts.push_back(LineXrefText);
          kind = Kind::Person;
        }
      } else if (xref != 0 && Is(kFam)) {
        Grow(FamilySequence, xref);
        if (FamilySeq(xref) == 0 && GedcomFamilyTotal < kLastSequence) {
          R.families.emplace_back();
          R.children.emplace_back();
          Number(FamilySequence, R.familyXrefs, xref, ++GedcomFamilyTotal);
          R.familyNumbers.push_back(xref);
          kind = Kind::Family;
          R.lastChildXref = 0;
        }
      }
    } else if (IsNoteLine() && !LinePointerText.empty() && Option(8)) {
      // Without notes the NOTE records are listed with their lines, as the lines pointing there.
      R.notePointers.emplace(LinePointerText, false);
    } else if (kind == Kind::Person) {
      PersonLinkRecord& link = R.persons.back();
      if (Is(kSex)) link.gender = LineValue[0];
      else if (block == kSpouseFamily && Is(kRecordNumber)) link.familyChain = FamilyPointer();
      else if (block == kChildFamily && Is(kRecordNumber)) link.childOfFamily = FamilyPointer();
      else if (Is(kSpouseFamily) && GedcomLineStyle == 3) block = kSpouseFamily, blockLevel = LineLevel;
      else if (Is(kSpouseFamily) && FamilyPointer() != 0) R.spouseOf.back().push_back(FamilyPointer());
      else if (Is(kFirstFamily)) link.familyChain = FamilyPointer();
      else if (Is(kChildFamily)) {
        if (GedcomLineStyle == 1 || GedcomLineStyle == 3) block = kChildFamily, blockLevel = LineLevel;
        if (const int16_t f = FamilyPointer(); f != 0) R.childOf.back().push_back(f), link.childOfFamily = f;
      } else if (Is(kAdoption)) link.certainty |= AdoptionBits(LineValue);
      // Line style 3 names the adoptive father with "I047" and the adoptive mother with "I046".
      else if (Is(kFatherAdoptive)) link.certainty |= 1;
      else if (Is(kMotherAdoptive)) link.certainty |= 4;
      else if (Is(kSibling)) link.nextViaFather = link.nextViaMother = PersonPointer();
      else if (Is(kFirstChild)) link.firstChildSeq = PersonPointer();
      else if (Is(kFather)) {
        link.fatherSeq = PersonPointer();
        link.certainty |= LineMark == '*' ? 1 : LineMark == '?' ? 2 : 0;
      } else if (Is(kNextViaFather)) link.nextViaFather = PersonPointer();
      else if (Is(kMother)) {
        link.motherSeq = PersonPointer();
        link.certainty |= LineMark == '*' ? 4 : LineMark == '?' ? 8 : 0;
      } else if (Is(kNextViaMother)) link.nextViaMother = PersonPointer();
    } else if (kind == Kind::Family) {
      FamilyLinkRecord& fam = R.families.back();
      if (Is(kHusband) && GedcomLineStyle == 3) block = kHusband, blockLevel = LineLevel;
      else if (Is(kHusband)) fam.husbandSeq = PersonPointer();
      else if (block == kChild && Is(kFirstChildPointer)) fam.firstChildSeq = PersonPointer();
      else if ((block == kHusband || block == kWife) && Is(kPartner))
        (block == kHusband ? fam.husbandSeq : fam.wifeSeq) = PersonPointer();
      else if ((block == kHusband || block == kWife) && Is(kPartnerNext))
        (block == kHusband ? fam.husbandNext : fam.wifeNext) = FamilyPointer();
      else if (Is(kChild) && GedcomLineStyle == 3) block = kChild, blockLevel = LineLevel;
      else if (Is(kWife) && GedcomLineStyle == 3) block = kWife, blockLevel = LineLevel;
      else if (Is(kWife)) fam.wifeSeq = PersonPointer();
      else if (Is(kHusbandNext)) fam.husbandNext = FamilyPointer();
      else if (Is(kWifeNext)) fam.wifeNext = FamilyPointer();
      else if (Is(kChild) && GedcomLineStyle != 3 && PersonPointer() != 0) {
        R.children.back().push_back(PersonPointer());
        R.lastChildXref = PersonPointer();
      } else if (Is(kChildAdoption) && R.lastChildXref != 0) {
        R.childMarks[R.lastChildXref] |= AdoptionBits(LineValue);
      }
    }
    Next();
    if (GedcomLineCount - R.shownAt > 200) {
      ShowGedcomCounts();
      R.shownAt = GedcomLineCount;
    }
  }
  for (size_t s = 1; s < R.persons.size(); ++s) {
    const auto marks = R.childMarks.find(R.persons[s].personNumber);
    if (marks != R.childMarks.end()) R.persons[s].certainty |= marks->second;
  }
  R.prescanning = false;
  R.hasPartner.assign(static_cast<size_t>(GedcomFamilyTotal) + 1, false);
  auto partnerOf = [](int32_t familyXref) {
    const int16_t f = FamilySeq(familyXref);
    if (f > 0) R.hasPartner[static_cast<size_t>(f)] = true;
  };
  for (size_t f = 1; f < R.families.size(); ++f)
    if (PersonSeq(R.families[f].husbandSeq) > 0 || PersonSeq(R.families[f].wifeSeq) > 0) R.hasPartner[f] = true;
  // In the exchange styles a family a person names as a spouse family takes that person as a
  // partner (GatherRelations); in the own styles only the family's own partner lines count.
  for (size_t p = 1; p < R.persons.size() && !OwnStyle(); ++p) {
    if (GedcomLineStyle == 3) partnerOf(R.persons[p].familyChain);
    for (int16_t x : R.spouseOf[p]) partnerOf(x);
  }
  FamilyMarriageRecords.assign(static_cast<size_t>(GedcomFamilyTotal) + 1, 0);
  R.recordOf.assign(static_cast<size_t>(GedcomPersonTotal) + 1, 0);
  R.lineTotal = GedcomLineCount;
  ShowMessage("");
  ShowGedcomCounts();
}

// The link records as they stand, into the pointer work files.
void WriteLinkRecords() {
  for (int16_t s = 1; s <= GedcomPersonTotal; ++s) WritePersonLink(s, R.persons[static_cast<size_t>(s)]);
  for (int16_t f = 1; f <= GedcomFamilyTotal; ++f) WriteFamilyLink(f, R.families[static_cast<size_t>(f)]);
  CommitBatch(6);
  CommitBatch(7);
}

// ---- The linking passes ----

// The relations the file gives, by sequence number: each person's parents, spouse families and
// children in order, and each family's partners and children.
struct Relations {
  std::vector<int16_t> father, mother, husband, wife;
  std::vector<std::vector<int16_t>> familiesOf, childrenOf, familyChildren;
};

// Follows chains of sequence numbers, never round a loop. The numbers met are stamped with the
// walk's count, so a walk costs only the links it meets, however many records the file holds.
class ChainFollower {
 public:
  explicit ChainFollower(int highest) : stamp_(static_cast<size_t>(std::max(highest, 0)) + 1, 0) {}
  // The numbers met from `start` with `next`, in order; none above `limit`.
  template <class NextOf>
  std::vector<int16_t> operator()(int16_t start, int limit, NextOf next) {
    ++walk_;
    std::vector<int16_t> out;
    for (int16_t at = start; at > 0 && at <= limit && stamp_[static_cast<size_t>(at)] != walk_; at = next(at)) {
      stamp_[static_cast<size_t>(at)] = walk_;
      out.push_back(at);
    }
    return out;
  }

 private:
  std::vector<int32_t> stamp_;
  int32_t walk_ = 0;
};

// Lists a link of the file that the import leaves out: a line of tag element `element` in
// family `f` pointing to person `s`.
void ListLink(int element, int16_t s, int16_t f) {
  const int16_t person = R.persons[static_cast<size_t>(s)].personNumber;
  ListedPersonNo = Listed(person, s);
  ListedFamilyNo = Listed(R.familyNumbers[static_cast<size_t>(f)], f);
  GedcomLineText = "1 " + RTrim(GedcomTags[static_cast<size_t>(element)]) + " @" + R.personTexts[static_cast<size_t>(s)] + "@";
  Tally(99);
}

Relations GatherRelations() {
  const int P = GedcomPersonTotal, F = GedcomFamilyTotal;
  ChainFollower Chain(std::max(P, F));
  Relations r;
  r.father.assign(P + 1u, 0);
  r.mother.assign(P + 1u, 0);
  r.husband.assign(F + 1u, 0);
  r.wife.assign(F + 1u, 0);
  r.familiesOf.assign(P + 1u, {});
  r.childrenOf.assign(P + 1u, {});
  r.familyChildren.assign(F + 1u, {});
  for (int f = 1; f <= F; ++f) {
    const FamilyLinkRecord& fam = R.families[static_cast<size_t>(f)];
    r.husband[f] = PersonSeq(fam.husbandSeq);
    r.wife[f] = PersonSeq(fam.wifeSeq);
    if (r.wife[f] == r.husband[f]) r.wife[f] = 0;
  }
  if (OwnStyle()) {
    // The file gives every link itself: the chains are followed as they stand.
    for (int s = 1; s <= P; ++s) {
      const PersonLinkRecord& link = R.persons[static_cast<size_t>(s)];
      r.father[s] = PersonSeq(link.fatherSeq);
      r.mother[s] = PersonSeq(link.motherSeq);
    }
    for (int s = 1; s <= P; ++s) {
      const int16_t me = static_cast<int16_t>(s);
      r.childrenOf[s] = Chain(PersonSeq(R.persons[static_cast<size_t>(s)].firstChildSeq), P, [&](int16_t c) {
        const PersonLinkRecord& child = R.persons[static_cast<size_t>(c)];
        return PersonSeq(r.father[c] == me ? child.nextViaFather : r.mother[c] == me ? child.nextViaMother : 0);
      });
      r.familiesOf[s] = Chain(FamilySeq(R.persons[static_cast<size_t>(s)].familyChain), F, [&](int16_t f) {
        const FamilyLinkRecord& fam = R.families[static_cast<size_t>(f)];
        return FamilySeq(r.husband[f] == me ? fam.husbandNext : r.wife[f] == me ? fam.wifeNext : 0);
      });
    }
    return r;
  }
  if (GedcomLineStyle == 3) {
    ShowMessage("GDCMM032");
    // Line style 3 chains a person's families and a family's children from the last back to
    // the first: the chains are taken and turned round.
    for (int s = 1; s <= P; ++s) {
      const int16_t me = static_cast<int16_t>(s);
      std::vector<int16_t> chain = Chain(FamilySeq(R.persons[static_cast<size_t>(s)].familyChain), F, [&](int16_t f) {
        const FamilyLinkRecord& fam = R.families[static_cast<size_t>(f)];
        return FamilySeq(r.husband[f] == me ? fam.husbandNext : r.wife[f] == me ? fam.wifeNext : 0);
      });
      std::reverse(chain.begin(), chain.end());
      r.familiesOf[s] = chain;
      if (R.persons[static_cast<size_t>(s)].childOfFamily > 0) R.childOf[static_cast<size_t>(s)].push_back(R.persons[static_cast<size_t>(s)].childOfFamily);
    }
    for (int f = 1; f <= F; ++f) {
      std::vector<int16_t> chain = Chain(PersonSeq(R.families[static_cast<size_t>(f)].firstChildSeq), P, [&](int16_t c) {
        return PersonSeq(R.persons[static_cast<size_t>(c)].nextViaFather);
      });
      std::reverse(chain.begin(), chain.end());
      r.familyChildren[f] = chain;
    }
  } else {
    // A person's families are chained in the reverse order of the person's spouse-family
    // lines, as the export writes them.
    for (int s = 1; s <= P; ++s) {
      for (int16_t x : R.spouseOf[static_cast<size_t>(s)])
        if (FamilySeq(x) > 0) r.familiesOf[s].push_back(FamilySeq(x));
      std::reverse(r.familiesOf[s].begin(), r.familiesOf[s].end());
    }
    for (int f = 1; f <= F; ++f)
      for (int16_t x : R.children[static_cast<size_t>(f)])
        if (PersonSeq(x) > 0) r.familyChildren[f].push_back(PersonSeq(x));
  }
  // A family a person names as a spouse family but which does not name the person takes the
  // person as its husband or wife when that place is free.
  for (int s = 1; s <= P; ++s) {
    for (int16_t f : r.familiesOf[s]) {
      if (r.husband[f] == s || r.wife[f] == s) continue;
      const bool woman = R.persons[static_cast<size_t>(s)].gender == 'F';
      if (r.husband[f] == 0 && !woman) r.husband[f] = static_cast<int16_t>(s);
      else if (r.wife[f] == 0) r.wife[f] = static_cast<int16_t>(s);
      else if (r.husband[f] == 0) r.husband[f] = static_cast<int16_t>(s);
    }
  }
  // A child-family pointer adds the child to the family when the family does not list it.
  for (int s = 1; s <= P; ++s) {
    for (int16_t x : R.childOf[static_cast<size_t>(s)]) {
      const int16_t f = FamilySeq(x);
      std::vector<int16_t>& list = r.familyChildren[static_cast<size_t>(f)];
      if (f > 0 && std::find(list.begin(), list.end(), s) == list.end()) list.push_back(static_cast<int16_t>(s));
    }
  }
  // Each child takes its father and mother from the first family that gives either. A later
  // family that would give it a parent it lacks is listed: its parents are not a couple.
  std::vector<bool> parentsTaken(P + 1u, false);
  for (int f = 1; f <= F; ++f) {
    for (int16_t c : r.familyChildren[f]) {
      const int16_t father = r.husband[f] != c ? r.husband[f] : 0, mother = r.wife[f] != c ? r.wife[f] : 0;
      if (father == 0 && mother == 0) continue;
      if (!parentsTaken[c]) {
        r.father[c] = father;
        r.mother[c] = mother;
        parentsTaken[c] = true;
      } else if ((r.father[c] == 0 && father != 0) || (r.mother[c] == 0 && mother != 0)) {
        ListLink(kChild, c, static_cast<int16_t>(f));
      }
    }
  }
  // A parent's children come family by family, in the order of the parent's families, each
  // family's in the order it lists them.
  for (int s = 1; s <= P; ++s)
    for (int16_t f : r.familiesOf[s])
      for (int16_t c : r.familyChildren[f]) r.childrenOf[s].push_back(c);
  return r;
}

int32_t RecordOf(int16_t s) { return s > 0 && s <= GedcomPersonTotal ? R.recordOf[static_cast<size_t>(s)] : 0; }
int32_t MarriageOf(int16_t f) { return f > 0 && f <= GedcomFamilyTotal ? FamilyMarriageRecords[static_cast<size_t>(f)] : 0; }

// The links of the persons and marriages made, between records that were made: each list is
// cut to its members that exist and completed with those the other side names, so that every
// chain reaches each record that links back to its head.
void CompleteLinks(Relations& r) {
  const int P = GedcomPersonTotal, F = GedcomFamilyTotal;
  for (int s = 1; s <= P; ++s) {
    if (RecordOf(r.father[s]) == 0) r.father[s] = 0;
    if (RecordOf(r.mother[s]) == 0) r.mother[s] = 0;
  }
  for (int f = 1; f <= F; ++f) {
    if (RecordOf(r.husband[f]) == 0) r.husband[f] = 0;
    if (RecordOf(r.wife[f]) == 0) r.wife[f] = 0;
  }
  std::vector<int32_t> mark(static_cast<size_t>(std::max(P, F)) + 1, 0);
  int32_t stamp = 0;
  for (int s = 1; s <= P; ++s) {
    const int16_t me = static_cast<int16_t>(s);
    std::vector<int16_t> kept;
    ++stamp;
    auto keepChild = [&](int16_t c) {
      if (RecordOf(c) == 0 || mark[c] == stamp || (r.father[c] != me && r.mother[c] != me)) return;
      mark[c] = stamp;
      kept.push_back(c);
    };
    for (int16_t c : r.childrenOf[s]) keepChild(c);
    r.childrenOf[s].swap(kept);
    kept.clear();
    ++stamp;
    auto keepFamily = [&](int16_t f) {
      if (MarriageOf(f) == 0 || mark[f] == stamp || (r.husband[f] != me && r.wife[f] != me)) return;
      mark[f] = stamp;
      kept.push_back(f);
    };
    for (int16_t f : r.familiesOf[s]) keepFamily(f);
    r.familiesOf[s].swap(kept);
  }
  // Children and families the other side names but the chain does not hold come at its end.
  for (int c = 1; c <= P; ++c) {
    if (RecordOf(static_cast<int16_t>(c)) == 0) continue;
    for (int16_t parent : {r.father[c], r.mother[c]}) {
      if (parent == 0) continue;
      std::vector<int16_t>& list = r.childrenOf[parent];
      if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(static_cast<int16_t>(c));
    }
  }
  for (int f = 1; f <= F; ++f) {
    if (MarriageOf(static_cast<int16_t>(f)) == 0) continue;
    for (int16_t partner : {r.husband[f], r.wife[f]}) {
      if (partner == 0) continue;
      std::vector<int16_t>& list = r.familiesOf[partner];
      if (std::find(list.begin(), list.end(), f) == list.end()) list.push_back(static_cast<int16_t>(f));
    }
  }
}

void LinkingPasses() {
  ShowMessage("GDCMM033");
  Relations r = GatherRelations();
  CompleteLinks(r);
  const int P = GedcomPersonTotal, F = GedcomFamilyTotal;
  std::vector<int16_t> nextViaFather(P + 1u, 0), nextViaMother(P + 1u, 0);
  std::vector<int32_t> husbandNext(F + 1u, 0), wifeNext(F + 1u, 0);
  for (int s = 1; s <= P; ++s) {
    const std::vector<int16_t>& kids = r.childrenOf[s];
    for (size_t i = 0; i < kids.size(); ++i) {
      const int16_t c = kids[i], next = i + 1 < kids.size() ? kids[i + 1] : 0;
      if (r.father[c] == s) nextViaFather[c] = next;
      if (r.mother[c] == s) nextViaMother[c] = next;
    }
    const std::vector<int16_t>& fams = r.familiesOf[s];
    for (size_t i = 0; i < fams.size(); ++i) {
      const int16_t f = fams[i], next = i + 1 < fams.size() ? fams[i + 1] : 0;
      if (r.husband[f] == s) husbandNext[f] = next;
      else if (r.wife[f] == s) wifeNext[f] = next;
    }
  }
  // The completed links, as xrefs, into the pointer work files.
  auto xrefOf = [&](int16_t s) { return s > 0 ? R.persons[static_cast<size_t>(s)].personNumber : int16_t{0}; };
  for (int s = 1; s <= P; ++s) {
    PersonLinkRecord& link = R.persons[static_cast<size_t>(s)];
    link.fatherSeq = xrefOf(r.father[s]);
    link.motherSeq = xrefOf(r.mother[s]);
    link.firstChildSeq = r.childrenOf[s].empty() ? 0 : xrefOf(r.childrenOf[s][0]);
    link.nextViaFather = xrefOf(nextViaFather[s]);
    link.nextViaMother = xrefOf(nextViaMother[s]);
  }
  ShowMessage("GDCMM034");
  for (int s = 1; s <= P && !R.failed; ++s) {
    const int32_t n = RecordOf(static_cast<int16_t>(s));
    if (n == 0) continue;
    ReadPerson(ToStoredRecord(n));
    if (StatusFlag != kTrue) {
      R.failed = true;
      break;
    }
    Person.father = ToStoredRecord(RecordOf(r.father[s]));
    Person.mother = ToStoredRecord(RecordOf(r.mother[s]));
    Person.nextChildOfFather = ToStoredRecord(RecordOf(nextViaFather[s]));
    Person.nextChildOfMother = ToStoredRecord(RecordOf(nextViaMother[s]));
    Person.firstChild = ToStoredRecord(r.childrenOf[s].empty() ? 0 : RecordOf(r.childrenOf[s][0]));
    Person.firstMarriage = ToStoredRecord(r.familiesOf[s].empty() ? 0 : MarriageOf(r.familiesOf[s][0]));
    Person.certainty |= static_cast<uint8_t>(R.persons[static_cast<size_t>(s)].certainty & 0x0F);
    WritePerson();
    if (StatusFlag != kTrue) R.failed = true;
    PollLinkingKey(s, P);
  }
  ShowMessage("GDCMM035");
  for (int f = 1; f <= F && !R.failed; ++f) {
    const int32_t m = MarriageOf(static_cast<int16_t>(f));
    if (m == 0) continue;
    if (!ReadMisc(m)) {
      R.failed = true;
      break;
    }
    Marriage.partner1 = ToStoredRecord(RecordOf(r.husband[f]));
    Marriage.partner1Next = ToStoredRecord(MarriageOf(static_cast<int16_t>(husbandNext[f])));
    Marriage.partner2 = ToStoredRecord(RecordOf(r.wife[f]));
    Marriage.partner2Next = ToStoredRecord(MarriageOf(static_cast<int16_t>(wifeNext[f])));
    PutMisc(kMiscMarriage, m);
    PollLinkingKey(f, F);
  }
  // Links are written whole or not at all: after a failed write the records stay unlinked.
  if (R.failed) DropFamilyBatch();
  else CommitFamilyBatch();
  if (StatusFlag != kTrue) R.failed = R.stopped = true;
  WriteLinkRecords();
}

// ---- Set-up, header and ending ----

// An end before anything was imported: what was opened is closed, the family files with their
// locks too, and the user is told why, unless the user's own answer ended it (`why` empty).
void EarlyEnd(const char* why = "") {
  ShowMessage("");
  CloseFamilyFiles();
  CloseAllFilesQuietly();
  ShowStats("GEDCOM", 99, "");
  ReportMonths = R.savedMonths;
  if (*why != '\0') ShowMessage(why);
}

void Ending() {
  if (ListingOn != 0) EndReport();
  EndFamilyBatch();
  CloseFamilyFiles();
  CloseAllFilesQuietly();
  if (R.created > 0) SelectionMarks.resize(static_cast<size_t>(R.base + R.created) + 1, 0);
  ReportMonths = R.savedMonths;
  if (GedcomLineCount < R.lineTotal) {
    GedcomLineCount = R.lineTotal;
    ShowGedcomCounts();
  }
  SetMessageNumber(1, R.created);
  SetMessageNumber(2, GedcomCounters[3]);
  ShowMessage(R.stopped ? (R.failed ? "GDCMM038" : "GDCMM031") : "GDCMM036");
  ShowMessage("");
  ShowStats("GEDCOM", 99, "");
}

// Converts the header texts, and the header lines kept for the listing, read before the
// header's CHAR line named the character set.
void ConvertHeaderTexts(GedcomCharSet set) {
  bool lost = false;
  for (std::string& text : GedcomHeaderTexts) text = ToWindows1252(text, set, lost);
  for (Run::KeptLine& line : R.headerLines) line.text = ToWindows1252(line.text, set, lost);
}

// The header record, from the line after "HEAD" to the first record line. False when the
// file ends inside it or the user cancelled.
bool ReadHeader() {
  ListedPersonNo = ListedFamilyNo = 0;
  int lastSlot = 0;
  bool continued = false;
  // The level of the last line not taken: the lines below it are not taken either.
  int notTaken = std::numeric_limits<int>::max();
  // Where the line read last begins: the first record line is read again from there.
  auto next = [] {
    R.firstRecordAt = ChannelPosition(kGedcomChannel);
    R.firstRecordLine = GedcomLineCount;
    Next();
  };
  next();
  while (true) {
    if (Cancelled() || !R.lineRead) return false;
    if (LineLevel == 0 && !Is(kSubmitter)) {
      // The first record line is listed when the record loop reads it again.
      if (R.faultListed) R.headerLines.pop_back();
      return true;
    }
    int slot = 0;
    bool more = false;
    const bool below = LineLevel > notTaken;
    if (!below) notTaken = std::numeric_limits<int>::max();
    if (below) {
      Exception();
    } else if (Is(kSubmitter) || Is(kTransmission) || Is(kExportDate) || Is(kFileName) || IsLiteral("CHEC") ||
        IsLiteral("FORM")) {
    } else if (Is(kSubmitterName)) {
      slot = 1;
    } else if (Is(kAddressText)) {
      slot = 2;
    } else if (lastSlot == 2 && Is(kAddressMore)) {
      slot = 3, more = true;
    } else if (Is(kPhoneText)) {
      slot = 4;
    } else if (Is(kSource)) {
      slot = 5;
    } else if (Is(kDestination)) {
      slot = 6;
    } else if (Is(kComment)) {
      slot = 7;
    } else if (lastSlot == 7 && Is(kCommentMore)) {
      slot = 8, more = true;
    } else if (Is(kPersonTotal)) {
      R.headerPersons = static_cast<int16_t>(std::clamp(LeadingNumber(LineValue), 0.0, 32766.0));
    } else if (Is(kFamilyTotal)) {
      R.headerFamilies = static_cast<int16_t>(std::clamp(LeadingNumber(LineValue), 0.0, 32766.0));
    } else if (Is(kStyleName)) {
      const std::string_view v = Value();
      for (int ls = 1; ls <= 5; ++ls)
        if (v == GedcomStyleName(ls)) R.headerStyle = static_cast<int16_t>(ls);
    } else if (IsLiteral("CHAR")) {
      // The character set the lines are in; a byte-order mark has settled it already.
      if (GedcomCharacterSet == 0) {
        const GedcomCharSet set = GedcomCharSetOf(Value());
        GedcomCharacterSet = static_cast<int16_t>(set);
        ConvertHeaderTexts(set);
      }
    } else if (IsLiteral("GEDC")) {
      next();
      if (IsLiteral("VERS")) R.headerStyle = 1;
      else continue;
    } else {
      Exception();
      notTaken = LineLevel;
    }
    // A second continuation line has no slot of its own.
    if (more && continued) Exception();
    else if (slot != 0) GedcomHeaderTexts[static_cast<size_t>(slot)] = Value();
    continued = more;
    if (!more) lastSlot = slot;
    next();
  }
}

// Asks the questions and opens what the import needs; false ends the run early.
bool SetUp() {
  R = Run{};
  R.savedMonths = ReportMonths;
  OpenGedcomFile("READ");
  if (StatusFlag != kTrue || AnswerKey == kKeyEsc) return false;
  OpenFamilyFiles("READQ");
  if (StatusFlag != kTrue) return false;
  R.base = PersonCount();
  CloseFamilyFiles();
  GedcomCounters.assign(12, 0);
  GedcomHeaderTexts.assign(11, std::string());
  ListingOn = 0;
  BeginReport("GDIM");
  if (StatusFlag != kTrue) return false;
  R.seeNotes = ReportText("SEENOTES", "see notes");
  R.born = ReportText("BORN", "Born");
  R.married = ReportText("MARRIED", "Married");
  R.died = ReportText("DIED", "Died");
  R.parentRecord = ReportText("PARNTREC", "Parent REC");
  GedcomOptions = 0;
  for (int i = 0; i <= 9; ++i) {
    char keyword[16];
    std::snprintf(keyword, sizeof keyword, "GD%02d", i);
    if (GetReportOption(keyword) == 1) GedcomOptions = static_cast<int16_t>(GedcomOptions | (1 << i));
  }
  if (R.base > 0) {
    SetMessageNumber(1, R.base + 1);
    ShowMessage("GDCMM020");
    if (AnswerKey == kKeyEsc) return false;
  }
  LoadGedcomTags("IMPORT");
  if (StatusFlag != kTrue) return false;
  for (size_t e = 0; e < R.tagKeys.size() && e < GedcomTags.size(); ++e) R.tagKeys[e] = TagKey(GedcomTags[e]);
  GedcomLineStyle = 0;
  LineTag = std::string(GedcomTags[0].size(), ' ');
  LineMark = ' ';
  LineValue.assign(kLineValueWidth, ' ');
  OpenFamilyFiles("WRITE");
  if (StatusFlag != kTrue) return false;
  BeginFamilyBatch();
  R.longPlaces = RunState.longPlaceNames == kTrue;
  R.longAddresses = (AddressFileHeader.flags & 1) != 0;
  OpenGedcomFile("READQ");
  if (StatusFlag != kTrue || AnswerKey == kKeyEsc) {
    R.endMessage = "GDCMM058";
    return false;
  }
  OpenPointerWorkFiles("OPEN");
  if (StatusFlag != kTrue) return false;
  GedcomCharacterSet = 0;
  Next();
  return R.lineRead;
}

// Refuses a file that cannot be imported, before anything is appended.
bool Importable() {
  if (GedcomPersonTotal == 0 && GedcomFamilyTotal == 0) {
    ShowMessage("GDCMM021");
    return false;
  }
  if (R.base + GedcomPersonTotal > kLastPersonNumber || R.personsLeftOut > 0) {
    SetMessageNumber(1, GedcomPersonTotal + R.personsLeftOut);
    SetMessageNumber(2, kLastPersonNumber - R.base);
    ShowMessage("GDCMM028");
    return false;
  }
  return true;
}

void RunImport() {
  if (!SetUp()) return EarlyEnd(R.endMessage);
  if (!(LineLevel == 0 && Is(kHead))) {
    // Without a header nothing can be numbered, so nothing could be imported.
    ShowMessage("GDCMM022");
    return Ending();
  }
  R.readingHeader = true;
  const bool headerRead = ReadHeader();
  R.readingHeader = false;
  if (!headerRead) return EarlyEnd(Cancelled() ? "GDCMM030" : "GDCMM029");
  ShowStats("GEDCOM", -1, "0");
  if (R.headerPersons > 0) {
    GedcomIndiCount = R.headerPersons;
    GedcomFamCount = R.headerFamilies;
    ShowGedcomCounts();
    GedcomIndiCount = GedcomFamCount = 0;
  }
  PersonSequence.assign(static_cast<size_t>(R.headerPersons) + 1, 0);
  FamilySequence.assign(static_cast<size_t>(R.headerFamilies) + 1, 0);
  GedcomLineStyle = R.headerStyle;
  if (GedcomLineStyle == 0) {
    GedcomLineStyle = GedcomStyle;
    if (GedcomStyle == 5) {
      ShowMessage("GDCMM006");
      if (AnswerKey == kKeyEsc) return EarlyEnd("GDCMM030");
      const int answer = static_cast<int>(LeadingNumber(AnswerText));
      GedcomLineStyle = static_cast<int16_t>(answer == 4 ? 5 : answer == 2 || answer == 3 || answer == 5 ? answer : 1);
    }
  }
  if (!(Option(0) && (GedcomStyle == 4 || GedcomStyle == 5))) SetGedcomMonthNames(2);
  for (size_t k = 1; k <= 14 && k < ReportMonths.size(); ++k) ReportMonths[k] = Uctran(ReportMonths[k]);
  GetGCHdrInfo(GedcomHeaderTexts, "SHOW");
  ShowMessage("GDCMM024");
  const bool go = AnswerIsYes() && AnswerKey != kKeyEsc;
  UnloadDataPrompt();
  if (!go) return Ending();
  if (!R.longPlaces && !OwnStyle() && Option(8)) {
    ShowMessage("GDCMM023");
    if (AnswerKey == kKeyEsc) return EarlyEnd("GDCMM030");
    R.placesToNotes = AnswerIsYes();
  }
  ListingOn = -1;
  OpenReportOutput();
  if (StatusFlag != kTrue) {
    ListingOn = 0;
    return EarlyEnd("GDCMM030");
  }
  ListHeaderLines();
  ShowMessage("GDCMM025");
  PreScan();
  if (R.stopped || Cancelled()) return Ending();
  WriteLinkRecords();
  if (!Importable()) return Ending();
  OpenGedcomFile("READQ");
  if (StatusFlag != kTrue) {
    ShowMessage("GDCMM058");
    return Ending();
  }
  SeekChannel(kGedcomChannel, R.firstRecordAt);
  GedcomLineCount = R.firstRecordLine;
  AnswerText.clear();
  Next();
  RecordLoop();
  ShowGedcomCounts();
  // What was made is linked in every case: an import stopped by Esc or a failed write keeps
  // the persons made so far with every link between them, and none to a record not made.
  if (R.created > 0 || GedcomCounters[3] > 0) {
    if (!R.stopped && !AtTrailer()) {
      ShowMessage("No Trailer Record...Continue? (Y/N)");
      if (AnswerKey == kKeyEsc || (YesNoLetters.size() > 2 && AnswerText == YesNoLetters[2])) return Ending();
      ShowMessage("");
    }
    CommitFamilyBatch();
    if (StatusFlag == kTrue) LinkingPasses();
  }
  Ending();
}

}  // namespace

void GedcomImport() {
  try {
    RunImport();
  } catch (const RunError& e) {
    // What the records since the last commit point had written is left out; the records
    // before them stay.
    LeaveOutUncommitted();
    ShowGedcomCounts();
    ShowErrorMessage("GDCMM037", e.number(), 0);
    R.failed = R.stopped = true;
    Ending();
  }
}

void ResetGedcomImport() {
  PersonSequence.clear();
  FamilySequence.clear();
  FamilyMarriageRecords.clear();
  R = Run{};
}

}  // namespace zodada
