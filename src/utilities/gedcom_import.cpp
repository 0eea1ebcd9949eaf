// The GEDCOM import: its set-up, the header, the pre-scan that numbers every person and family,
// and the run that leads through the record loop and the linking passes to the ending.
#include "utilities/gedcom_import.h"

#include "utilities/gedcom_import_run.h"

#include <cstdio>
#include <limits>

#include "common/channels.h"
#include "common/numbers.h"
#include "common/run_error.h"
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
#include "utilities/gedcom_charsets.h"
#include "utilities/gedcom_files.h"
#include "utilities/gedcom_line_account.h"
#include "utilities/gedcom_program.h"
#include "utilities/gedcom_tags.h"

namespace zodada {

std::vector<int16_t> PersonSequence;
std::vector<int16_t> FamilySequence;
std::vector<int32_t> FamilyMarriageRecords;

namespace gedcom_import_run {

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

std::string ReportText(const char* name, const char* fallback) {
  int slot = 0;
  FindReportText(name, slot);
  return FoundFlag == kTrue ? RTrim(ReportTextBody(slot)) : fallback;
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
  // The block the record's body will be in at this line: a line the body does not read (below
  // a line that opens no block) takes no link here either.
  PersonBlock personBlock = PersonBlock::None;
  FamilyBlock familyBlock = FamilyBlock::None;
  AnswerText.clear();
  while (R.lineRead && !Cancelled()) {
    if (GedcomLineCount % 200 == 0) PollPreScanKey();
    if (R.stopped) return;
    if (blockLevel >= 0 && LineLevel <= blockLevel) blockLevel = -1, block = 0;
    if (LineLevel == 1) personBlock = PersonBlock::None, familyBlock = FamilyBlock::None;
    const bool read = LineLevel > 0 && (kind == Kind::Person   ? BodyReads(personBlock != PersonBlock::None)
                                        : kind == Kind::Family ? BodyReads(familyBlock != FamilyBlock::None)
                                                               : false);
    if (read && kind == Kind::Person) personBlock = PersonBlockAfter(personBlock);
    if (read && kind == Kind::Family) familyBlock = FamilyBlockAfter(familyBlock);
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
          R.hasMarriageBlock.push_back(false);
          Number(FamilySequence, R.familyXrefs, xref, ++GedcomFamilyTotal);
          R.familyNumbers.push_back(xref);
          kind = Kind::Family;
          R.lastChildXref = 0;
        }
      }
    } else if (IsNoteLine() && !LinePointerText.empty() && Option(8)) {
      // Without notes the NOTE records are listed with their lines, as the lines pointing there.
      R.notePointers.emplace(LinePointerText, false);
    } else if (!read) {
      // Its reader lists the line.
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
      else if (LineLevel == 1 && Is(kMarriage) && !EventDenied()) R.hasMarriageBlock.back() = true;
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

// ---- Set-up and header ----

// An end before anything was imported, the one way every such end goes: what was opened is
// closed, the family files with their locks too, the listing shows what it holds, and the user
// is told why, unless the user's own answer ended it (`why` empty). Nothing more is said.
void EarlyEnd(const char* why = "") {
  // The line the run stopped on is not read.
  PutBackLine();
  if (ListingOn != 0) EndReport();
  ShowMessage("");
  CloseFamilyFiles();
  CloseAllFilesQuietly();
  ShowStats("GEDCOM", 99, "");
  ReportMonths = R.savedMonths;
  if (*why != '\0') ShowMessage(why);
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
      // The first record line is listed (or taken) when the record loop reads it again.
      if (R.faultListed) R.headerLines.pop_back();
      PutBackLine();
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
      Take();
      next();
      if (IsLiteral("VERS")) R.headerStyle = 1;
      else continue;
    } else {
      Exception();
      notTaken = LineLevel;
    }
    // A line the header took, or shows in its window, is taken. A second continuation line
    // has no slot of its own.
    Take();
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
  BeginGedcomLineAccount();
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

// Why a file cannot be imported (empty when it can), before anything is appended.
const char* NotImportable() {
  if (GedcomPersonTotal == 0 && GedcomFamilyTotal == 0) return "GDCMM021";
  if (R.base + GedcomPersonTotal > kLastPersonNumber || R.personsLeftOut > 0) {
    SetMessageNumber(1, GedcomPersonTotal + R.personsLeftOut);
    SetMessageNumber(2, kLastPersonNumber - R.base);
    return "GDCMM028";
  }
  return "";
}

bool AnythingMade() { return R.created > 0 || GedcomCounters[3] > 0; }

void RunImport() {
  if (!SetUp()) return EarlyEnd(R.endMessage);
  if (!(LineLevel == 0 && Is(kHead))) {
    // Without a header nothing can be numbered, so nothing could be imported.
    return EarlyEnd("GDCMM022");
  }
  Take();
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
  // The user chose not to import: nothing more is said.
  if (!go) return EarlyEnd();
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
  if (R.stopped || Cancelled()) return EarlyEnd("GDCMM030");
  WriteLinkRecords();
  if (const char* why = NotImportable(); *why != '\0') return EarlyEnd(why);
  OpenGedcomFile("READQ");
  if (StatusFlag != kTrue) return EarlyEnd("GDCMM058");
  SeekChannel(kGedcomChannel, R.firstRecordAt);
  GedcomLineCount = R.firstRecordLine;
  AnswerText.clear();
  Next();
  RecordLoop();
  ShowGedcomCounts();
  // What was made is linked in every case: an import stopped by Esc or a failed write keeps
  // the persons made so far with every link between them, and none to a record not made.
  // Records the user leaves unlinked keep no marriage, which nothing would reach.
  if (AnythingMade()) {
    if (!R.stopped && !AtTrailer()) {
      ShowMessage("No Trailer Record...Continue? (Y/N)");
      if (AnswerKey == kKeyEsc || (YesNoLetters.size() > 2 && AnswerText == YesNoLetters[2])) {
        LeaveOutUnlinkedFamilies();
        return Ending();
      }
      ShowMessage("");
    }
    LinkingPasses();
  }
  Ending();
}

}  // namespace gedcom_import_run

using namespace gedcom_import_run;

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
    // What was made before is linked, as after any stop, unless the linking ran already.
    try {
      if (!R.linking && AnythingMade()) LinkingPasses();
    } catch (const RunError&) {
      DropFamilyBatch();
    }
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
