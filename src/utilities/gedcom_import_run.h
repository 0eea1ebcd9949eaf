// The GEDCOM import's own declarations, shared by its units: the tag table elements it reads,
// the state of one run, the line last read, and the steps its readers share.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/family_records.h"
#include "utilities/gedcom_export.h"
#include "utilities/gedcom_import.h"
#include "utilities/gedcom_pointer_files.h"
#include "utilities/gedcom_state.h"

namespace zodada::gedcom_import_run {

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
  // By family sequence number: the family has a marriage block (MARR) of its own.
  std::vector<bool> hasMarriageBlock = std::vector<bool>(1, false);
  int32_t created = 0;
  bool linking = false;                 // the linking passes have begun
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
  // The level of the line last listed as not read: the lines below it are listed too.
  int listBelow = -1;
  // The first line of a later block (a second marriage or birth block), held until the block
  // ends: when no line of the block was taken it is listed, before the block's lines, which
  // wait here meanwhile.
  KeptLine held{0, {}};
  std::vector<KeptLine> heldLines;
};
extern Run R;

// ---- The line last read ----

inline bool Option(int bit) { return (GedcomOptions >> bit) & 1; }
// Inlined everywhere: every line meets a long row of these tests.
[[gnu::always_inline]] inline bool Is(int element) {
  const uint64_t key = R.tagKeys[static_cast<size_t>(element)];
  return key != kLongTag ? key == R.lineKey : GedcomTags[static_cast<size_t>(element)] == LineTag;
}
inline bool IsLiteral(std::string_view tag) { return TagKey(tag) == R.trimmedKey; }
// The trailer ends the file only as a level-0 line, in the pre-scan and the record loop alike.
inline bool AtTrailer() { return LineLevel == 0 && Is(kTrailer); }
inline bool OwnStyle() { return GedcomLineStyle == 4 || GedcomLineStyle == 5; }
inline bool Cancelled() { return AnswerText == std::string(1, static_cast<char>(kKeyEsc)); }
inline std::string_view Value() { return RTrimView(LineValue); }
// "N" or "NO" as the whole value of an event line: the event did not happen.
inline bool EventDenied() { return Value() == "N" || Value() == "NO"; }

int16_t PersonSeq(int32_t xref);
int16_t FamilySeq(int32_t xref);
int16_t XrefNumber(Run::Xrefs& xrefs, const std::string& text);
int16_t PersonXref();
int16_t FamilyXref();
int16_t PersonPointer();
int16_t FamilyPointer();
int16_t Listed(int16_t xref, int16_t sequence);

// Counts the line last read under `kind` (and lists it, kind 99).
void Tally(int kind);
// The line last read goes to the exception listing, once.
void Exception();
void ListHeaderLines();
// The line last read is taken: its value went into the field a reader of its tag and level
// expects, or the import acts on it (a block's first line, a link the pre-scan took).
void Take();
// Stores `value` into `field` of `width` characters: a value that does not fit whole is cut
// and its line listed; a value that fits takes its line.
void Store(std::string& field, std::string_view value, size_t width);
// The line last read is one its reader does not read: it is listed, and so is every line
// below it.
void NotRead();
// Settles the line last read (a line no reader took is listed).
void SettleLine();
// The line last read will be read again: it is not settled now.
void PutBackLine();
// The line last read opens a later block: it is held until ReleaseBlock.
void HoldBlock();
// The held block has ended: its first line is listed when none of its lines was taken, and the
// lines it listed follow.
void ReleaseBlock();
void ListUnknownPerson();
void ListUnknownFamily();
// Reads the next line.
void Next();

// ---- Records of the family file ----

int32_t Allocate(uint8_t type);
void PutMisc(uint8_t type, int32_t m);
bool ReadMisc(int32_t m);

// ---- Notes, places, dates and addresses ----

bool IsNoteLine();
bool IsNoteMore();
bool IsConc();
std::string ContinuationValue();
bool NoteGoesOn();
bool EndsInBlank();
// A note of the current owner, from the line last read; a place note takes its label and place.
void ImportNote(int16_t& firstNote, const std::string* label = nullptr, const std::string& place = "");
bool TooLong(const std::string& place);
int32_t MakePlaces(const std::string& first, const std::string& second, uint8_t ownerKind, int32_t owner,
                   uint8_t firstKind);
bool DateOfLine(const std::string& value, int16_t& year, int16_t& monthDay, char& qualifier);
void FromUntil(int16_t& fromYear, int16_t& fromMd, int16_t& toYear, int16_t& toMd);
void KeepNoDayWithoutYear(int16_t year, int16_t& monthDay);
void ImportAddress(int16_t& first, int32_t& last);
void PhoneBesideAddress(int32_t last);

// ---- Persons, their events and other records ----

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
  bool named = false;  // a NAME line was read
  bool lifeBlock[2] = {false, false};  // a birth (0) or death (1) block was read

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
    named = false;
    lifeBlock[0] = lifeBlock[1] = false;
  }
};

// The blocks of a person and of a family record: the lines one level below a block's line are
// lines of the record, read by the same rules; below any other line none is.
enum class PersonBlock { None, Birth, Death, Spouse, Child, Deeper };
enum class FamilyBlock { None, Marriage, End, Deeper };
// The block the person (family) body is in after the line last read, a line it reads, when it
// was in `block`. The pre-scan follows the same blocks, so that a link line links only where a
// reader takes it.
PersonBlock PersonBlockAfter(PersonBlock block);
FamilyBlock FamilyBlockAfter(FamilyBlock block);
// Whether the body of a record in `block` reads a line of the level of the line last read.
inline bool BodyReads(bool inBlock) { return LineLevel <= 1 + (inBlock ? 1 : 0); }

// The current owner of sub-records becomes `kind` `number` again, at the end of a block.
void EndOwnerBlock(uint8_t kind, int32_t number);
void ImportEvent(PersonBuild& p, const std::string& code);
void ImportOther(PersonBuild& p, int k);
void ImportPerson();

// ---- Families ----

void ImportFamily();

// ---- The record loop, the linking passes and the end ----

void RecordLoop();
void LeaveOutUncommitted();
void WriteLinkRecords();
void LinkingPasses();
// The records made stay unlinked: every marriage made, which nothing then reaches, is left out.
void LeaveOutUnlinkedFamilies();
void Ending();

}  // namespace zodada::gedcom_import_run
