// The GEDCOM import's family records: the marriage, its end, its partners, children, address
// and notes.
#include "utilities/gedcom_import_run.h"

#include "core/record_access.h"

namespace zodada {

namespace gedcom_import_run {

// ---- Families ----

FamilyBlock FamilyBlockAfter(FamilyBlock block) {
  if ((Is(kHusband) || Is(kWife)) && GedcomLineStyle == 3) return FamilyBlock::Deeper;
  if ((Is(kEvent) || Is(kMarriage) || Is(kDivorce) || Is(kDivorceFlag)) && EventDenied()) return FamilyBlock::Deeper;
  if (Is(kEvent) || Is(kMarriage)) return FamilyBlock::Marriage;
  // A marriage block of the type TERM is an end.
  if (block == FamilyBlock::Marriage && Is(kType) && Value() == "TERM") return FamilyBlock::End;
  if (Is(kDivorce) || Is(kDivorceFlag)) return FamilyBlock::End;
  if (Is(kChild)) return FamilyBlock::Deeper;
  // A note of the family ends the block it stands in.
  if (Is(kFamilyNote)) return FamilyBlock::None;
  return block;
}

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
  Take();
  FamilyMarriageRecords[static_cast<size_t>(s)] = m;
  R.families[static_cast<size_t>(s)].marriageNumber = m;
  MarriageRecord marriage = Marriage;
  marriage.ownerKind = 1;
  marriage.marriageType = FixedText(R.married, 12);
  marriage.endType = std::string(12, ' ');
  std::string marriagePlace, endPlace;
  int32_t lastAddress = 0;
  EndOwnerBlock(kOwnerMarriage, m);
  FamilyBlock block = FamilyBlock::None;
  bool happened = false;  // the marriage block's event line reads "Y"
  // A marriage block after the first (a second MARR, an EVEN of another kind) is an event of
  // its own: its kind, date and place are listed, never kept in place of the marriage's. A MARR
  // block is the marriage wherever it stands: an EVEN before it is listed so too.
  bool marriageRead = false, laterBlock = false;
  const bool marriageAhead = R.hasMarriageBlock[static_cast<size_t>(s)];
  const int base = 1;
  auto place = [&](bool end, bool checked) {
    const std::string value(Value().substr(0, kPlaceKept));
    if (!Option(1) || value.empty()) {
      Exception();
      Next();
      return;
    }
    (end ? endPlace : marriagePlace) = value;
    // A place longer than the family holds is cut, and its line listed (unless a note takes it).
    Take();
    if (TooLong(value) || Value().size() > kPlaceKept) {
      if (checked && R.placesToNotes) {
        if (Value().size() > kPlaceKept) Exception();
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
    if (LineLevel <= base) block = FamilyBlock::None, ReleaseBlock();
    if (LineLevel > base + (block != FamilyBlock::None ? 1 : 0)) {
      Exception();
      Next();
      continue;
    }
    const bool inMarriage = block == FamilyBlock::Marriage, inEnd = block == FamilyBlock::End;
    block = FamilyBlockAfter(block);
    if (IsLiteral("CHEC")) {
      Take();
    } else if (Is(kNoMarriage)) {
      marriage.marriageType = FixedText(R.parentRecord, 12);
      Take();
    } else if (Is(kHusband) || Is(kWife)) {
      ListUnknownPerson();
    } else if (Is(kPartner)) {
      ListUnknownPerson();
    } else if (Is(kPartnerNext)) {
      ListUnknownFamily();
    } else if (OwnStyle() && Is(kMarriageType4)) {
      Store(marriage.marriageType, Value(), 12);
    } else if (OwnStyle() && Is(kMarriageDate4)) {
      marriage.marriageYear = 0;
      DateOfLine(LineValue, marriage.marriageYear, marriage.marriageMonthDay, LineMark);
    } else if (OwnStyle() && Is(kMarriagePlace4)) {
      place(false, false);
      continue;
    } else if (OwnStyle() && Is(kEndText4)) {
      Store(marriage.endType, Value(), 12);
    } else if (OwnStyle() && Is(kEndDate4)) {
      marriage.endYear = 9999;
      DateOfLine(LineValue, marriage.endYear, marriage.endMonthDay, LineMark);
      KeepNoDayWithoutYear(marriage.endYear, marriage.endMonthDay);
    } else if (OwnStyle() && Is(kEndPlace4)) {
      place(true, false);
      continue;
    } else if ((Is(kEvent) || Is(kMarriage) || Is(kDivorce) || Is(kDivorceFlag)) && EventDenied()) {
      Take();
    } else if (Is(kEvent) || Is(kMarriage)) {
      happened = Value() == "Y";
      laterBlock = marriageRead || (Is(kEvent) && marriageAhead);
      if (!laterBlock) marriageRead = true;
      // A later block is listed whole unless it turns out to be the end.
      if (laterBlock) HoldBlock();
      else Take();
    } else if (inMarriage && Is(kType)) {
      if (Value() == "TERM") {
        if (!laterBlock) marriageRead = false;  // the block was an end, not a marriage
        // An end that happened in a year not known.
        if (happened && marriage.endYear == 0) marriage.endYear = 9999;
        Take();
      } else if (laterBlock) {
        Exception();
      } else {
        Store(marriage.marriageType, Value(), 12);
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
      Take();
    } else if (inEnd && Is(kType)) {
      Store(marriage.endType, Value(), 12);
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
      ListUnknownPerson();
    } else if (Is(kFirstChildPointer)) {
      ListUnknownPerson();
    } else if (Is(kChildAdoption)) {
      Take();  // the pre-scan took the child's adoption marks
    } else if (Is(kAddress)) {
      ImportAddress(marriage.firstAddress, lastAddress);
      continue;
    } else if (Is(kPhone)) {
      PhoneBesideAddress(lastAddress);
    } else if (Is(kFamilyNote)) {
      if (Option(8)) {
        ImportNote(marriage.firstNote);
        continue;
      }
      Exception();
    } else {
      NotRead();
    }
    Next();
  }
  ReleaseBlock();
  if (Option(1) && (!marriagePlace.empty() || !endPlace.empty()))
    marriage.placeNames = ToStoredRecord(MakePlaces(marriagePlace, endPlace, kOwnerMarriage, m, 3));
  Marriage = marriage;
  PutMisc(kMiscMarriage, m);
}

}  // namespace gedcom_import_run

}  // namespace zodada
