// The GEDCOM import: small files of each line style with the links they must leave, a round
// trip through the export, the two public sample files, the exception listing, stops part way
// and a sweep of damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <random>
#include <sstream>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/runner_fixture.h"
#include "core/selection.h"
#include "support/family_check.h"
#include "support/regex.h"
#include "utilities/file_validation.h"
#include "utilities/gedcom_export.h"
#include "utilities/gedcom_import.h"
#include "utilities/gedcom_line_account.h"
#include "utilities/gedcom_program.h"
#include "utilities/gedcom_state.h"
#include "validation_fixture.h"

namespace zodada {
namespace {

namespace fs = std::filesystem;

std::string Misc(int32_t m) {
  ReadMiscRecord(ToStoredRecord(m));
  return StatusFlag == kTrue ? "" : "?";
}

// An exception line: the person's and the family's xref numbers right-aligned in five
// columns each, then the line (after the page's margin).
const std::regex kExceptionLine("^ *[0-9]+ +[0-9]+   (.*)$");

class GedcomImportTest : public testing::ReportHarness {
 protected:
  void SetUp() override {
    ReportHarness::SetUp();
    previousDir_ = fs::current_path();
    fs::current_path(dir.path());
    ASSERT_NO_FATAL_FAILURE(StartOnShippedData());
    TransferPath = dir.path().string() + "/";
    PrinterSetup wide = testing::PrinterSetupOf("SCREEN", "To the screen", "SCRN:");
    wide.pageWidth = 1400;
    testing::InstallPrinterSetups({wide}, 1);
    OutputDevice.type = kOutputScreen;
    OutputDevice.fileName = FixedText(kScreenReportFile, 14);
    CurrentFamilySetup.key = FixedText("SMALL", 8);
    UtilityId = "GDCM";
    NewFamily();
  }
  // An empty family in place of the one before; `longPlaces`: one that keeps long place names.
  void NewFamily(bool longPlaces = false) {
    for (const char* name : {"FAMILY.NAM", "FAMILY.ADR", "FAMILY.MSC"}) fs::remove(dir.path() / name);
    if (longPlaces) {
      user.AnswerNext("Y");  // long place names
      user.AnswerNext("1");  // short addresses
      OpenFamilyFiles("INIT");
      ASSERT_EQ(StatusFlag, kTrue);
    } else {
      OpenFamily();
    }
    CloseFamilyFiles();
  }
  void TearDown() override {
    fs::current_path(previousDir_);
    ReportHarness::TearDown();
  }

  // Imports `text` (written as it stands) in `style`; `answers` are queued by message id.
  void Import(const std::string& text, int style, const std::string& name = "IMPORT.GED") {
    if (!text.empty() || !fs::exists(dir.path() / name)) std::ofstream(dir.path() / name, std::ios::binary) << text;
    FileNames[11] = FixedText(name, 12);
    ReportId = "GDIM";
    user.AnswerModal(ModalResult{-1, 0, std::string(1, '\0'), {}});  // the file chooser
    user.AnswerModal(ModalResult{-1, 27, "", {}});                    // the header shown
    user.Answer("GDCMM005", std::to_string(style));
    user.Answer("GDCMM024", "Y");
    fs::remove(ReportFilePath());
    GedcomExchangeMain("PROCESS");
  }
  // Exports the family file in `style` to FAMILY.GED.
  void Export(int style, int lineStyle, int persons = 6) {
    SelectionMarks.assign(static_cast<size_t>(persons) + 1, 1);
    SelectionMarks[0] = 1;
    SelectedCount = static_cast<int16_t>(persons);
    FileNames[11] = FixedText("FAMILY.GED", 12);
    ReportId = "GDEX";
    user.Answer("GDCMM004", "1");
    user.Answer("GDCMM005", std::to_string(style));
    if (style == 5) user.Answer("GDCMM006", std::to_string(lineStyle));
    user.Answer("GDCMM019", "N");
    user.AnswerModal(ModalResult{-1, 13, "", {"Kadrevo", "1 Main Street", "Springfield", "", "ZODADA", "", "Notes", ""}});
    user.AnswerModal(ModalResult{-1, 0, std::string(1, '\0'), {}});
    user.Answer("GDCMM055", "Y");
    GedcomExchangeMain("PROCESS");
    ASSERT_TRUE(fs::exists(dir.path() / "FAMILY.GED"));
  }
  std::string Listing() const { return fs::exists(ReportFilePath()) ? ReportFileText() : std::string(); }
  // The exception lines of the listing: its lines that begin with a person and a family number.
  std::vector<std::string> Exceptions() const {
    std::vector<std::string> lines;
    std::istringstream in(Listing());
    for (std::string line; std::getline(in, line);)
      if (std::smatch m; std::regex_match(line, m, kExceptionLine)) lines.push_back(RTrim(m[1].str()));
    return lines;
  }

  // The links of every person and marriage record, one line each.
  static std::string Links() {
    OpenFamilyFiles("READQ");
    std::ostringstream out;
    for (int32_t p = 1; p <= PersonCount(); ++p) {
      ReadPerson(static_cast<int16_t>(p));
      out << "P" << p << " f" << Person.father << " m" << Person.mother << " c" << Person.firstChild << " nf"
          << Person.nextChildOfFather << " nm" << Person.nextChildOfMother << " s" << Person.firstMarriage << " k"
          << int(Person.certainty) << "\n";
    }
    for (int32_t m = 1; m <= MiscCount(); ++m) {
      ReadMiscRecord(ToStoredRecord(m));
      if (MiscBodyKind(MiscRecordHeader.type) != kMiscMarriage) continue;
      out << "M" << m << " " << Marriage.partner1 << ">" << Marriage.partner1Next << " " << Marriage.partner2 << ">"
          << Marriage.partner2Next << "\n";
    }
    CloseFamilyFiles();
    return out.str();
  }

  static std::vector<std::string> Problems() {
    OpenFamilyFiles("READQ");
    std::vector<std::string> problems = testing::FamilyProblems();
    CloseFamilyFiles();
    return problems;
  }

  std::string previousDir_;
};

std::string Lines(std::initializer_list<const char*> lines, const char* end) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + end;
  return text;
}

struct StyleCase {
  const char* name;
  int style;
  const char* end;
  std::string text;
  const char* links;
};

TEST_F(GedcomImportTest, EachLineStyleLeavesItsLinks) {
  const StyleCase cases[] = {
      // Three families of one husband (chained in the reverse order of his FAMS lines); Sam is
      // a child of the first two; Lia adopted by both.
      {"GEDCOM 5.5, CR", 1, "\r",
       Lines({"0 HEAD", "1 GEDC", "2 VERS 5.5", "0 @I1@ INDI", "1 NAME John /Smith/", "1 SEX M", "1 FAMS @F1@",
              "1 FAMS @F2@", "1 FAMS @F3@", "0 @I2@ INDI", "1 SEX F", "1 FAMS @F1@", "0 @I3@ INDI", "1 SEX F",
              "1 FAMS @F2@", "0 @I4@ INDI", "1 SEX F", "1 FAMS @F3@", "0 @I5@ INDI", "1 FAMC @F1@", "0 @I6@ INDI",
              "1 FAMC @F1@", "1 FAMC @F2@", "0 @I7@ INDI", "1 FAMC @F2@", "0 @I8@ INDI", "1 FAMC @F3@",
              "0 @I9@ INDI", "1 FAMC @F3@", "2 _ADO BOTH", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
              "1 CHIL @I5@", "1 CHIL @I6@", "0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @I3@", "1 CHIL @I6@",
              "1 CHIL @I7@", "0 @F3@ FAM", "1 HUSB @I1@", "1 WIFE @I4@", "1 CHIL @I8@", "1 CHIL @I9@", "0 TRLR"},
             "\r"),
       "P1 f0 m0 c8 nf0 nm0 s3 k0\nP2 f0 m0 c5 nf0 nm0 s1 k0\nP3 f0 m0 c7 nf0 nm0 s2 k0\n"
       "P4 f0 m0 c8 nf0 nm0 s3 k0\nP5 f1 m2 c0 nf0 nm6 s0 k0\nP6 f1 m2 c0 nf7 nm0 s0 k0\n"
       "P7 f1 m3 c0 nf5 nm0 s0 k0\nP8 f1 m4 c0 nf9 nm9 s0 k0\nP9 f1 m4 c0 nf6 nm0 s0 k5\n"
       "M1 1>0 2>0\nM2 1>1 3>0\nM3 1>2 4>0\n"},
      // A family named only from the child's side (FAMC) and the spouse's side (FAMS); a
      // child adopted by the father through the family's child line.
      {"PAF 2.1, LF", 2, "\n",
       Lines({"0 HEAD", "1 SOUR PAF 2.1", "0 @I1@ INDI", "1 SEX M", "1 FAMS @F1@", "0 @I2@ INDI", "1 SEX F",
              "1 FAMS @F1@", "1 FAMS @F2@", "0 @I3@ INDI", "1 FAMC @F1@", "0 @I4@ INDI", "1 SEX M", "1 FAMS @F2@",
              "0 @I5@ INDI", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "0 @F2@ FAM", "1 HUSB @I4@",
              "1 WIFE @I2@", "1 CHIL @I5@", "2 _ADO HUSB", "0 TRLR"},
             "\n"),
       "P1 f0 m0 c3 nf0 nm0 s1 k0\nP2 f0 m0 c5 nf0 nm0 s2 k0\nP3 f1 m2 c0 nf0 nm0 s0 k0\n"
       "P4 f0 m0 c5 nf0 nm0 s2 k0\nP5 f4 m2 c0 nf0 nm3 s0 k1\nM1 1>0 2>0\nM2 4>0 2>1\n"},
      // Pointer blocks, chains from the last back to the first; the father of Tim adoptive.
      {"PAF 2.0, CR LF", 3, "\r\n",
       Lines({"0 HEAD", "0 @1@INDI", "1 SEX M", "1 FAMS", "2 RIN @2@", "0 @2@INDI", "1 SEX F", "1 FAMS",
              "2 RIN @1@", "0 @3@INDI", "1 FAMC", "2 RIN @1@", "0 @4@INDI", "1 FAMC", "2 RIN @1@", "1 SIBL",
              "2 PTR @3@", "0 @5@INDI", "1 FAMC", "2 RIN @2@", "2 FADP", "0 @6@INDI", "1 SEX F", "1 FAMS",
              "2 RIN @2@", "0 @1@FAM", "1 HUSB", "2 PTR @1@", "1 WIFE", "2 PTR @2@", "1 CHIL", "2 PTR @4@",
              "0 @2@FAM", "1 HUSB", "2 PTR @1@", "2 NEXT @1@", "1 WIFE", "2 PTR @6@", "1 CHIL", "2 PTR @5@",
              "0 TRLR"},
             "\r\n"),
       "P1 f0 m0 c3 nf0 nm0 s1 k0\nP2 f0 m0 c3 nf0 nm0 s1 k0\nP3 f1 m2 c0 nf4 nm4 s0 k0\n"
       "P4 f1 m2 c0 nf5 nm0 s0 k0\nP5 f1 m6 c0 nf0 nm0 s0 k1\nP6 f0 m0 c5 nf0 nm0 s2 k0\n"
       "M1 1>2 2>0\nM2 1>0 6>0\n"},
      // Direct pointers with their certainty marks; two families of the husband.
      {"own style 1, CR LF", 4, "\r\n",
       Lines({"0HD", "1ST KDRV1", "0@1@IN", "1NA SMITH, JOHN", "1SX M", "1FK @3@", "1FF @M1@", "0@2@IN", "1SX F",
              "1FK @3@", "1FF @M1@", "0@3@IN", "1FP @1@*", "1MP @2@?", "1SF @4@", "1SM @4@", "0@4@IN",
              "1FP @1@", "1MP @2@", "0@5@IN", "1SX F", "1FF @M2@", "0@M1@FM", "1HU @1@", "1WI @2@", "1HN @M2@",
              "0@M2@FM", "1HU @1@", "1WI @5@", "0TR"},
             "\r\n"),
       "P1 f0 m0 c3 nf0 nm0 s1 k0\nP2 f0 m0 c3 nf0 nm0 s1 k0\nP3 f1 m2 c0 nf4 nm4 s0 k9\n"
       "P4 f1 m2 c0 nf0 nm0 s0 k0\nP5 f0 m0 c0 nf0 nm0 s2 k0\nM1 1>2 2>0\nM2 1>0 5>0\n"},
      {"own style 2, LF", 5, "\n",
       Lines({"0 HEAD", "1 STYL KDRV2", "0 @I1@INDI", "1 SEX M", "1 FCHI @I3@", "1 FFAM @F1@", "0 @I2@INDI",
              "1 FCHI @I3@", "1 FFAM @F1@", "0 @I3@INDI", "1 FATH @I1@?", "1 MOTH @I2@*", "1 SIBF @I4@",
              "1 SIBM @I4@", "0 @I4@INDI", "1 FATH @I1@", "1 MOTH @I2@", "0 @F1@FAM", "1 HUSB @I1@", "1 WIFE @I2@",
              "0 TRLR"},
             "\n"),
       "P1 f0 m0 c3 nf0 nm0 s1 k0\nP2 f0 m0 c3 nf0 nm0 s1 k0\nP3 f1 m2 c0 nf4 nm4 s0 k6\n"
       "P4 f1 m2 c0 nf0 nm0 s0 k0\nM1 1>0 2>0\n"},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.name);
    NewFamily();
    Import(c.text, c.style);
    EXPECT_EQ(Links(), c.links);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    EXPECT_EQ(Exceptions(), std::vector<std::string>{});
    EXPECT_EQ(user.pending(), 0u);
    user.DropAnswers();
  }
}


// ---- Round trip ----

// The note chain from `first` as one text: the records' 38 characters each, right-trimmed.
std::string NoteText(int16_t first) {
  std::string text;
  for (int32_t n = FromStoredRecord(first), steps = 0; n != 0 && steps < 100; ++steps) {
    if (!Misc(n).empty()) return text + "<bad>";
    text += FixedText(NoteRec.text, 38);
    n = FromStoredRecord(NoteRec.next);
  }
  return RTrim(text);
}

std::string AddressText(int16_t first) {
  std::ostringstream out;
  for (int32_t n = FromStoredRecord(first), steps = 0; n != 0 && steps < 20; ++steps) {
    ReadAddress(ToStoredRecord(n));
    const AddressPrefix a = AddressIndex;
    const ShortAddress s = AddressShort;
    out << " [addr " << a.fromYear << "/" << a.fromMonthDay << "-" << a.toYear << "/" << a.toMonthDay << " "
        << RTrim(s.line1) << "|" << RTrim(s.line2) << "|" << RTrim(s.city) << "|" << RTrim(s.state) << "|"
        << RTrim(s.zip) << "|" << s.areaCode << "-" << s.exchange << "-" << s.number << " note "
        << NoteText(a.firstNote) << "]";
    n = FromStoredRecord(a.next);
  }
  return out.str();
}

// Everything the family file holds, person by person, with every chain followed to what it
// holds rather than to record numbers (which an import may give in another order).
std::string Dump() {
  OpenFamilyFiles("READQ");
  std::ostringstream out;
  for (int32_t p = 1; p <= PersonCount(); ++p) {
    ReadPerson(static_cast<int16_t>(p));
    const PersonRecord r = Person;
    out << "P" << p << " " << RTrim(r.givenNames) << "/" << RTrim(r.surname) << " " << r.gender << " b" << r.birthYear
        << "/" << r.birthMonthDay << "/" << r.birthTime << " d" << r.deathYear << "/" << r.deathMonthDay << "/"
        << r.deathTime << " k" << int(r.certainty) << " fl" << int(r.flags & 0x80) << " f" << r.father << " m"
        << r.mother << " c" << r.firstChild << " nf" << r.nextChildOfFather << " nm" << r.nextChildOfMother;
    if (r.firstPlaceNames != 0 && Misc(FromStoredRecord(r.firstPlaceNames)).empty())
      out << " places " << RTrim(BirthPlace) << "|" << RTrim(DeathPlace);
    out << " note " << NoteText(r.firstNote) << AddressText(r.firstAddress) << "\n";
    for (int32_t e = FromStoredRecord(r.firstEvent), steps = 0; e != 0 && steps < 20; ++steps) {
      Misc(e);
      const EventRecord ev = EventRec;
      out << "  event " << RTrim(ev.code) << " " << ev.year << "/" << ev.monthDay << ev.certainty << " "
          << int(ev.eventNumber) << " " << RTrim(ev.place);
      if (ev.longPlace != 0 && Misc(FromStoredRecord(ev.longPlace)).empty()) out << " long " << RTrim(LongPlace.name);
      out << " note " << NoteText(ev.firstNote) << "\n";
      e = FromStoredRecord(ev.next);
    }
    const int16_t others[4] = {r.firstEducation, r.firstWork, r.firstMilitary, r.firstMedical};
    for (int k = 0; k < 4; ++k) {
      for (int32_t o = FromStoredRecord(others[k]), steps = 0; o != 0 && steps < 20; ++steps) {
        Misc(o);
        const OtherRecordHeader h = MiscHeader;
        std::string detail;
        if (k == 0) detail = MiscBody.level + "|" + MiscBody.major1 + "|" + MiscBody.major2 + "|" + MiscBody.degree;
        if (k == 1) detail = OccupationTitle.title;
        if (k == 2) detail = MiscBody2.service + "|" + MiscBody2.status;
        if (k == 3) detail = MiscBody3.diagnosis + "|" + MiscBody3.status;
        out << "  other" << k << " " << h.date1Year << "/" << h.date1MonthDay << "-" << h.date2Year << "/"
            << h.date2MonthDay << " " << RTrim(detail) << " note " << NoteText(h.firstNote)
            << AddressText(h.firstAddress) << "\n";
        o = FromStoredRecord(h.next);
      }
    }
    for (int32_t m = FromStoredRecord(r.firstMarriage), steps = 0; m != 0 && steps < 20; ++steps) {
      Misc(m);
      const MarriageRecord mr = Marriage;
      out << "  marriage " << mr.partner1 << "&" << mr.partner2 << " " << RTrim(mr.marriageType) << " "
          << mr.marriageYear << "/" << mr.marriageMonthDay << " " << RTrim(mr.endType) << " " << mr.endYear << "/"
          << mr.endMonthDay;
      if (mr.placeNames != 0 && Misc(FromStoredRecord(mr.placeNames)).empty())
        out << " places " << RTrim(MarriagePlace) << "|" << RTrim(EndPlace);
      out << " note " << NoteText(mr.firstNote) << AddressText(mr.firstAddress) << "\n";
      m = FromStoredRecord(mr.partner1 == p ? mr.partner1Next : mr.partner2Next);
    }
  }
  CloseFamilyFiles();
  return out.str();
}

class GedcomRoundTripTest : public GedcomImportTest {
 protected:
  int16_t New(uint8_t type) {
    MiscRecordHeader.type = type;
    ReadMiscRecord(0);
    EXPECT_EQ(StatusFlag, kTrue);
    return MiscRecordHeader.ownNumber;
  }
  // A note of `owner` cut into records of 38 characters, as the import cuts them.
  int16_t Note(uint8_t kind, int16_t owner, const std::string& text) {
    int16_t first = 0, last = 0, count = 0;
    for (size_t at = 0; at < text.size(); at += 38) {
      const int16_t n = New(kMiscNote);
      NoteRec.ownerKind = kind;
      NoteRec.owner = owner;
      NoteRec.text = FixedText(text.substr(at, 38), 38);
      NoteRec.previous = last;
      NoteRec.lineNumber = ++count;
      WriteMiscRecord();
      if (last != 0) {
        ReadMiscRecord(last);
        NoteRec.next = n;
        WriteMiscRecord();
      }
      if (first == 0) first = n;
      last = n;
    }
    if (count > 1) {
      ReadMiscRecord(first);
      NoteRec.lineNumber = count;
      WriteMiscRecord();
    }
    return first;
  }
  int16_t Address(uint8_t kind, int16_t owner, const char* line1, const char* city, int16_t area) {
    ReadAddress(0);
    const int16_t n = AddressIndex.ownNumber;
    AddressIndex.ownerKind = kind;
    AddressIndex.owner = owner;
    AddressIndex.fromYear = 1950;
    AddressIndex.fromMonthDay = 301;
    AddressShort.line1 = FixedText(line1, 30);
    AddressShort.line2 = FixedText("Flat 2", 30);
    AddressShort.city = FixedText(city, 15);
    AddressShort.state = FixedText("OH", 4);
    AddressShort.zip = FixedText("44101", 5);
    AddressShort.areaCode = area;
    AddressShort.exchange = 555;
    AddressShort.number = 1212;
    WriteAddress();
    ReadAddress(n);
    AddressIndex.firstNote = Note(kOwnerAddress, n, "Front door on the left");
    WriteAddress();
    return n;
  }

  // John and Mary with William and Anne; John's second wife Ruth with Paul; every kind of
  // record attached somewhere.
  void BuildFamily() {
    for (const char* name : {"FAMILY.NAM", "FAMILY.ADR", "FAMILY.MSC"}) fs::remove(dir.path() / name);
    OpenFamily();
    struct P {
      const char* given;
      const char* surname;
      const char* gender;
      int16_t father, mother, birthYear, birthMd;
      uint8_t certainty;
    } people[] = {{"JOHN HENRY", "SMITH", "M", 0, 0, 1901, 315, 0x10 | 0x80},
                  {"MARY", "JONES", "F", 0, 0, 1903, 0, 0x20 | 0x40},
                  {"WILLIAM", "SMITH", "M", 1, 2, 1926, 1224, 0x01},
                  {"ANNE", "SMITH", "F", 1, 2, 1928, 704, 0x08},
                  {"RUTH", "BAKER", "F", 0, 0, 1910, 0, 0},
                  {"PAUL", "SMITH", "M", 1, 5, 1940, 101, 0x06}};
    for (const P& p : people) {
      AppendPerson();
      Person.givenNames = FixedText(p.given, 30);
      Person.surname = FixedText(p.surname, 20);
      Person.gender = p.gender;
      Person.father = p.father;
      Person.mother = p.mother;
      Person.birthYear = p.birthYear;
      Person.birthMonthDay = p.birthMd;
      Person.certainty = p.certainty;
      WritePerson();
    }
    const int16_t m1 = New(kMiscMarriage), m2 = New(kMiscMarriage);
    auto marriage = [&](int16_t m, int16_t wife, int16_t next, int16_t year, const char* end, int16_t endYear) {
      ReadMiscRecord(m);
      Marriage.partner1 = 1;
      Marriage.partner1Next = next;
      Marriage.partner2 = wife;
      Marriage.marriageType = FixedText("Married", 12);
      Marriage.marriageYear = year;
      Marriage.marriageMonthDay = 612;
      Marriage.endType = FixedText(end, 12);
      Marriage.endYear = endYear;
      WriteMiscRecord();
    };
    marriage(m1, 2, m2, 1925, "Divorced", 1935);
    marriage(m2, 5, 0, 1938, "Divorced", 9999);  // ended, year not known
    const int16_t places = New(kMiscPlaces);
    ShortPlaces.pairKind = kOwnerMarriage;
    ShortPlaces.owner = m1;
    ShortPlaces.place1 = FixedText("Springfield", 22);
    ShortPlaces.place2 = FixedText("Columbus", 22);
    WriteMiscRecord();
    const int16_t marriageNote = Note(kOwnerMarriage, m1, "Married in the old church by the river bank, in June");
    const int16_t marriageAddress = Address(kOwnerMarriage, m1, "12 Elm Street", "Springfield", 312);
    ReadMiscRecord(m1);
    Marriage.placeNames = places;
    Marriage.firstNote = marriageNote;
    Marriage.firstAddress = marriageAddress;
    WriteMiscRecord();
    // John: places, a note, an address, an event with a note, and one record of each other kind.
    const int16_t johnPlaces = New(kMiscPlaces);
    ShortPlaces.pairKind = kOwnerPerson;
    ShortPlaces.owner = 1;
    ShortPlaces.place1 = FixedText("Dayton", 22);
    ShortPlaces.place2 = FixedText("Akron", 22);
    WriteMiscRecord();
    const int16_t event = New(kMiscEvent);
    EventRec.owner = 1;
    EventRec.code = FixedText("BAPTISM", 8);
    EventRec.year = 1901;
    EventRec.monthDay = 401;
    EventRec.certainty = "?";
    EventRec.eventNumber = 7;
    EventRec.place = FixedText("St Mary", 22);
    WriteMiscRecord();
    const int16_t eventNote = Note(kOwnerEvent, event, "Godparents were his uncle and aunt");
    ReadMiscRecord(event);
    EventRec.firstNote = eventNote;
    WriteMiscRecord();
    int16_t firstOther[4] = {};
    for (int k = 0; k < 4; ++k) {
      const int16_t o = New(static_cast<uint8_t>(kMiscEducation + k));
      MiscHeader.owner = 1;
      MiscHeader.date1Year = static_cast<int16_t>(1915 + k);
      MiscHeader.date1MonthDay = 901;
      MiscHeader.date2Year = static_cast<int16_t>(1920 + k);
      MiscHeader.date2MonthDay = 630;
      if (k == 0) MiscBody = EducationDetail{FixedText("College", 8), FixedText("History", 9), FixedText("Latin", 9), FixedText("BA", 4)};
      if (k == 1) OccupationTitle.title = FixedText("Carpenter", 30);
      if (k == 2) MiscBody2 = MilitaryDetail{FixedText("Army", 22), FixedText("Sergeant", 8)};
      if (k == 3) MiscBody3 = MedicalDetail{FixedText("Measles", 22), FixedText("Cured", 8)};
      WriteMiscRecord();
      const int16_t note = Note(static_cast<uint8_t>(kMiscEducation + k), o, "A note of the record");
      const int16_t address = k == 1 ? Address(static_cast<uint8_t>(kMiscWork), o, "1 Mill Lane", "Dayton", 937) : 0;
      ReadMiscRecord(o);
      MiscHeader.firstNote = note;
      MiscHeader.firstAddress = address;
      WriteMiscRecord();
      firstOther[k] = o;
    }
    const int16_t links[][5] = {{1, 3, 0, 0, m1}, {2, 3, 0, 0, m1}, {3, 0, 4, 4, 0}, {4, 0, 6, 0, 0}, {5, 6, 0, 0, m2},
                                {6, 0, 0, 0, 0}};
    for (const auto& l : links) {
      ReadPerson(l[0]);
      Person.firstChild = l[1];
      Person.nextChildOfFather = l[2];
      Person.nextChildOfMother = l[3];
      Person.firstMarriage = l[4];
      if (l[0] == 1) {
        Person.firstPlaceNames = johnPlaces;
        Person.firstEvent = event;
        Person.firstEducation = firstOther[0];
        Person.firstWork = firstOther[1];
        Person.firstMilitary = firstOther[2];
        Person.firstMedical = firstOther[3];
        const PersonRecord john = Person;
        const int16_t note = Note(kOwnerPerson, 1, "Born in Ohio, he moved west in 1930 and came back to Ohio again in 1945");
        const int16_t address = Address(kOwnerPerson, 1, "3 Oak Road", "Dayton", 937);
        Person = john;
        Person.firstNote = note;
        Person.firstAddress = address;
        Person.birthTime = 905;
        Person.deathYear = 1970;
        Person.deathMonthDay = 1103;
        Person.flags |= 0x80;
      }
      if (l[0] == 2) Person.deathYear = 9999;
      WritePerson();
    }
    CloseFamilyFiles();
  }
};

TEST_F(GedcomRoundTripTest, OwnStylesBringBackEverything) {
  for (int style : {4, 5}) {
    SCOPED_TRACE(style);
    BuildFamily();
    const std::string before = Dump();
    Export(style, 5);
    NewFamily();
    Import("", style, "FAMILY.GED");
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(Exceptions(), std::vector<std::string>{});
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    user.DropAnswers();
  }
}


TEST_F(GedcomRoundTripTest, GedcomFiveFiveBringsBackAllItCanCarry) {
  BuildFamily();
  std::string expected = Dump();
  Export(1, 0);
  NewFamily();
  Import("", 1, "FAMILY.GED");
  // What GEDCOM 5.5 cannot carry: the uncertain marks of the parent links (certainty bits 2
  // and 8; only adoption goes into a child-family line).
  for (auto [from, to] : std::vector<std::pair<std::string, std::string>>{{"k8 ", "k0 "}, {"k6 ", "k4 "}}) {
    const size_t at = expected.find(from);
    if (at != std::string::npos) expected.replace(at, from.size(), to);
  }
  EXPECT_EQ(Dump(), expected);
  EXPECT_EQ(Exceptions(), std::vector<std::string>{});
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}


TEST_F(GedcomRoundTripTest, PafTwoBringsBackWrappedNotesAndEndsOfUnknownYear) {
  BuildFamily();
  Export(3, 0);
  NewFamily();
  Import("", 3, "FAMILY.GED");
  const std::string after = Dump();
  EXPECT_NE(after.find("note Born in Ohio, he moved west in 1930 and came back to Ohio again in 1945"), std::string::npos)
      << after;
  EXPECT_NE(after.find("marriage 1&5 Married 1938/612 Divorced 9999/0"), std::string::npos) << after;
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// ---- The sample files ----

std::string Fixture(const char* name) {
  std::ifstream in(fs::path(ZODADA_SOURCE_DIR) / "tests/fixtures/gedcom" / name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The families of a GEDCOM 5.5 file as its lines give them, with persons by their order in the
// file (the numbers the import gives them in an empty family).
struct FileFamily {
  int husband = 0, wife = 0;
  std::vector<int> children;
};
std::vector<FileFamily> FamiliesOf(const std::string& text, std::map<int, int>& personOf) {
  std::vector<FileFamily> families;
  std::istringstream in(text);
  const std::regex indi("^0 @I([0-9]+)@ INDI"), fam("^0 @F([0-9]+)@ FAM"), link("^1 (HUSB|WIFE|CHIL) @I([0-9]+)@");
  std::vector<std::pair<std::string, int>> pending;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch m;
    if (std::regex_search(line, m, indi)) personOf.emplace(std::stoi(m[1]), static_cast<int>(personOf.size()) + 1);
    else if (std::regex_search(line, m, fam)) families.emplace_back();
    else if (std::regex_search(line, m, link)) pending.emplace_back(m[1], std::stoi(m[2])), (void)0;
    if (!families.empty() && std::regex_search(line, m, link)) {
      FileFamily& f = families.back();
      const int xref = std::stoi(m[2]);
      if (m[1] == "HUSB") f.husband = xref;
      else if (m[1] == "WIFE") f.wife = xref;
      else f.children.push_back(xref);
    }
  }
  return families;
}

TEST_F(GedcomImportTest, Royal92ImportsWithEveryRelation) {
  user.Answer("GDCMM023", "Y");  // long places into notes: every place line is read
  Import(Fixture("royal92.ged"), 1);
  std::map<int, int> personOf;
  const std::vector<FileFamily> families = FamiliesOf(Fixture("royal92.ged"), personOf);
  ASSERT_EQ(families.size(), 1422u);
  OpenFamilyFiles("READQ");
  EXPECT_EQ(PersonCount(), 3010);
  int marriages = 0;
  for (int32_t m = 1; m <= MiscCount(); ++m) {
    ReadMiscRecord(ToStoredRecord(m));
    marriages += MiscBodyKind(MiscRecordHeader.type) == kMiscMarriage;
  }
  EXPECT_EQ(marriages, 1422);
  // Every child has the family's husband and wife as its parents, and every partner reaches
  // the family's marriage record from his or her own chain.
  auto marriagesOf = [](int p) {
    std::set<std::pair<int, int>> partners;
    ReadPerson(static_cast<int16_t>(p));
    for (int32_t m = FromStoredRecord(Person.firstMarriage), steps = 0; m != 0 && steps < 50; ++steps) {
      ReadMiscRecord(ToStoredRecord(m));
      partners.emplace(Marriage.partner1, Marriage.partner2);
      m = FromStoredRecord(Marriage.partner1 == p ? Marriage.partner1Next : Marriage.partner2Next);
    }
    return partners;
  };
  int checked = 0;
  for (const FileFamily& f : families) {
    const int h = f.husband ? personOf.at(f.husband) : 0, w = f.wife ? personOf.at(f.wife) : 0;
    for (int c : f.children) {
      ReadPerson(static_cast<int16_t>(personOf.at(c)));
      EXPECT_EQ(Person.father, h) << "child " << c;
      EXPECT_EQ(Person.mother, w) << "child " << c;
      ++checked;
    }
    for (int partner : {h, w})
      if (partner != 0) { EXPECT_EQ(marriagesOf(partner).count({h, w}), 1u) << "partner " << partner; }
  }
  EXPECT_EQ(checked, 2018);
  ReadPerson(1);
  EXPECT_EQ(RTrim(Person.givenNames), "Victoria");
  EXPECT_EQ(RTrim(Person.surname), "Hanover");
  ReadPerson(2);
  EXPECT_EQ(RTrim(Person.givenNames), "Albert Augustus Charles");
  EXPECT_EQ(RTrim(Person.surname), "");
  CloseFamilyFiles();
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  // The listing holds the lines of the tags the import does not read, and only those: the
  // header's comment and the continuation lines no header text takes among them; and the
  // names whose given names are longer than the field holds (kept cut).
  std::map<std::string, int> listed;
  for (const std::string& line : Exceptions()) ++listed[line.substr(0, 6)];
  EXPECT_EQ(listed, (std::map<std::string, int>{
                        {"1 COMM", 1}, {"1 NAME", 65}, {"1 REFN", 12}, {"1 TITL", 1398}, {"2 CONT", 28}}));
  EXPECT_EQ(Exceptions().front(), "2 CONT Internet Email address:  ah189@cleveland.freenet.edu");
}

TEST_F(GedcomImportTest, Pres2020ConvertsUtf8AndListsLongLines) {
  user.Answer("GDCMM023", "Y");
  Import(Fixture("pres2020.ged"), 1);
  OpenFamilyFiles("READQ");
  EXPECT_EQ(PersonCount(), 2322);
  // Places with accented letters, kept in the notes they went into.
  std::string notes;
  for (int32_t m = 1; m <= MiscCount(); ++m) {
    ReadMiscRecord(ToStoredRecord(m));
    if (MiscBodyKind(MiscRecordHeader.type) == kMiscNote) notes += NoteRec.text;
  }
  for (const char* place : {"Saint-Martin-de-R\xE9", "Baden-W\xFCrttemberg", "\xCEle-de-France", "Ard\xE8" "che"})
    EXPECT_NE(notes.find(place), std::string::npos) << place;
  CloseFamilyFiles();
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  const std::vector<std::string> listed = Exceptions();
  // "č" has no Windows-1252 form: its line is listed; "í" and "á" have.
  EXPECT_NE(std::find(listed.begin(), listed.end(), "1 NAME Ivana /Zeln\xED?kov\xE1/"), listed.end());
  // Every line whose value is longer than the import keeps is listed, not cut silently.
  std::istringstream in(Fixture("pres2020.ged"));
  int longLines = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 130 || line.find("NAME Ivana") != std::string::npos) continue;
    ++longLines;
    const bool isListed = std::any_of(listed.begin(), listed.end(), [&](const std::string& l) {
      return !l.empty() && line.compare(0, 40, l, 0, 40) == 0;
    });
    EXPECT_TRUE(isListed) << line.substr(0, 60);
  }
  EXPECT_GT(longLines, 100);
}

// ---- The header, repeats, refusals ----

TEST_F(GedcomImportTest, HeaderTextsAndTheirContinuationLinesAreShown) {
  Import(Lines({"0 HEAD", "1 SOUR ZODADA", "1 DEST OTHER", "1 _STY PAFV21", "0 @S1@ SUBM", "1 NAME Kadrevo",
                "1 ADDR 1 Main Street", "2 CONT Springfield", "2 CONT Ohio", "1 PHON (312) 555-1212",
                "1 NOTE A test", "2 CONT of the header", "0 @I1@ INDI", "1 NAME Ann /Lee/", "0 TRLR"},
               "\r\n"),
         2);
  auto shown = [&] {
    std::vector<std::string> args;
    for (const testing::Shown& s : user.shown())
      if (s.kind == "modal" && s.text == "frmKDRVMsgD.GetGCHdrInfo") args = s.args;
    return args;
  };
  EXPECT_EQ(shown(), (std::vector<std::string>{"SHOW", "Kadrevo", "1 Main Street", "Springfield", "(312) 555-1212",
                                               "ZODADA", "OTHER", "A test", "of the header"}));
  // The PAF 2.1 style has no style line, and a header address has one continuation line.
  EXPECT_EQ(Exceptions(), (std::vector<std::string>{"1 _STY PAFV21", "2 CONT Ohio"}));
  OpenFamilyFiles("READQ");
  EXPECT_EQ(PersonCount(), 1);
  CloseFamilyFiles();
  // The address and phone below the program's company are not the submitter's.
  NewFamily();
  user.DropAnswers();
  Import(Lines({"0 HEAD", "1 SOUR FTM", "2 CORP The Company", "3 ADDR 30 Union Wharf", "3 PHON (617) 227-6681",
                "0 @I1@ INDI", "0 TRLR"},
               "\n"),
         2);
  EXPECT_EQ(shown(), (std::vector<std::string>{"SHOW", "", "", "", "", "FTM", "", "", ""}));
  EXPECT_EQ(Exceptions(),
            (std::vector<std::string>{"2 CORP The Company", "3 ADDR 30 Union Wharf", "3 PHON (617) 227-6681"}));
}

TEST_F(GedcomImportTest, ARepeatedXrefIsListedAndEveryLinkLandsRight) {
  Import(Lines({"0 HEAD", "1 _STY PAFV21", "0 @I1@ INDI", "1 NAME Tom /Lee/", "1 SEX M", "1 FAMS @F1@",
                "0 @I2@ INDI", "1 NAME Ann /Day/", "1 SEX F", "1 FAMS @F1@", "0 @I1@ INDI", "1 NAME Again /Lee/",
                "0 @I3@ INDI", "1 NAME Sue /Lee/", "1 FAMC @F1@", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
                "1 CHIL @I3@", "0 TRLR"},
               "\n"),
         2);
  EXPECT_EQ(Links(), "P1 f0 m0 c3 nf0 nm0 s1 k0\nP2 f0 m0 c3 nf0 nm0 s1 k0\nP3 f1 m2 c0 nf0 nm0 s0 k0\nM1 1>0 2>0\n");
  // The PAF 2.1 style has no style line: the header's is listed, first.
  EXPECT_EQ(Exceptions(), (std::vector<std::string>{"1 _STY PAFV21", "0 @I1@ INDI", "1 NAME Again /Lee/"}));
}

TEST_F(GedcomImportTest, AFileThatCannotBeImportedIsRefusedBeforeAnything) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"no header", Lines({"0 @I1@ INDI", "1 NAME Ann /Lee/", "0 TRLR"}, "\n"), "GDCMM022"},
      {"no records", Lines({"0 HEAD", "0 @N1@ NOTE", "0 TRLR"}, "\n"), "GDCMM021"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user.DropAnswers();
    user.AnswerModal(ModalResult{-1, 0, std::string(1, '\0'), {}});
    if (std::string(c.message) != "GDCMM022") user.AnswerModal(ModalResult{-1, 27, "", {}});
    std::ofstream(dir.path() / "IMPORT.GED", std::ios::binary) << c.text;
    FileNames[11] = FixedText("IMPORT.GED", 12);
    ReportId = "GDIM";
    user.Answer("GDCMM005", "1");
    user.Answer("GDCMM024", "Y");
    GedcomExchangeMain("PROCESS");
    EXPECT_EQ(user.Count(c.message), 1);
    OpenFamilyFiles("READQ");
    EXPECT_EQ(PersonCount(), 0);
    CloseFamilyFiles();
  }
}

TEST_F(GedcomImportTest, MorePersonsThanTheFamilyTakesAreRefused) {
  // A family of 32,760 persons: the header says so and the file is as long.
  OpenFamilyFiles("WRITE");
  NameHeaderBuffer.recordCount = 32760;
  std::string header;
  EncodeNameHeader(header, NameHeaderBuffer);
  PutBytes(1, 1, header);
  CloseFamilyFiles();
  fs::resize_file(dir.path() / "FAMILY.NAM", 32761u * 100);
  std::string text = "0 HEAD\n";
  for (int i = 1; i <= 10; ++i) text += "0 @I" + std::to_string(i) + "@ INDI\n";
  Import(text + "0 TRLR\n", 1);
  EXPECT_EQ(user.Count("GDCMM028"), 1);
  EXPECT_EQ(user.Count("GDCMM020"), 1);
  OpenFamilyFiles("READQ");
  EXPECT_EQ(PersonCount(), 32760);
  CloseFamilyFiles();
}

// ---- Stops part way ----

const std::string kThreeFamilies = Lines(
    {"0 HEAD", "1 GEDC", "2 VERS 5.5", "0 @I1@ INDI", "1 NAME John /Smith/", "1 SEX M", "1 FAMS @F1@", "1 FAMS @F2@",
     "1 NOTE A long note of John that takes more than one record of the file", "0 @I2@ INDI", "1 SEX F",
     "1 FAMS @F1@", "1 BIRT", "2 DATE ABT 1900", "2 PLAC Springfield", "0 @I3@ INDI", "1 SEX F", "1 FAMS @F2@",
     "0 @I4@ INDI", "1 FAMC @F1@", "1 EVEN", "2 TYPE Party", "2 DATE 1 JAN 1920", "0 @I5@ INDI", "1 FAMC @F1@",
     "1 ADDR", "2 ADR1 1 Main Street", "0 @I6@ INDI", "1 FAMC @F2@", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
     "1 CHIL @I4@", "1 CHIL @I5@", "1 MARR", "2 DATE 1919", "2 PLAC Columbus", "0 @F2@ FAM", "1 HUSB @I1@",
     "1 WIFE @I3@", "1 CHIL @I6@", "0 TRLR"},
    "\n");

TEST_F(GedcomImportTest, EscStopsAtARecordAndLinksWhatWasMade) {
  for (int polls = 1; polls <= 8; ++polls) {
    SCOPED_TRACE(polls);
    NewFamily();
    const int stops = user.Count("GDCMM031");
    user.EscAfterPolls(polls);
    Import(kThreeFamilies, 1);
    user.EscAfterPolls(0);
    EXPECT_EQ(user.Count("GDCMM031"), stops + 1);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    OpenFamilyFiles("READQ");
    EXPECT_EQ(PersonCount(), std::min(polls - 1, 6));
    CloseFamilyFiles();
    user.DropAnswers();
  }
}

// A key other than Esc shows how far the import has come and changes nothing; Esc in the
// linking is reported as a stop, but every link is still written, so that no marriage record
// is left that nothing reaches. The key comes at the nth poll: one before
// each of the 8 records (the pre-scan of so short a file polls none), then one after each
// person and each family linked.
TEST_F(GedcomImportTest, KeysShowProgressAndEscInTheLinkingStillLinksAll) {
  Import(kThreeFamilies, 1);
  const std::string linked = Links();
  struct KeyCase {
    int poll;
    int key;
    const char* shown;  // the message shown for the key, its text as the user reads it
    const char* text;
    const char* ending;
  };
  const KeyCase cases[] = {
      {4, 'a', "GDCMM026", "Importing the records: person 3, family 0 ...", "GDCMM036"},
      {8, ' ', "GDCMM026", "Importing the records: person 6, family 1 ...", "GDCMM036"},
      {11, 'x', "GDCMM027", "Linking: record 3 of 6 ...", "GDCMM036"},
      {16, 'x', "GDCMM027", "Linking: record 2 of 2 ...", "GDCMM036"},
      {11, 27, nullptr, nullptr, "GDCMM031"},
      {15, 27, nullptr, nullptr, "GDCMM031"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "poll " << c.poll << " key " << c.key);
    NewFamily();
    const size_t before = user.ids().size();
    user.KeyAfterPolls(c.poll, c.key);
    Import(kThreeFamilies, 1);
    user.EscAfterPolls(0);
    const std::vector<std::string> ids(user.ids().begin() + static_cast<long>(before), user.ids().end());
    const std::vector<std::string> texts(user.texts().begin() + static_cast<long>(before), user.texts().end());
    auto at = std::find(ids.begin(), ids.end(), "GDCMM026");
    if (at == ids.end()) at = std::find(ids.begin(), ids.end(), "GDCMM027");
    if (c.shown) {
      ASSERT_NE(at, ids.end());
      EXPECT_EQ(*at, c.shown);
      EXPECT_EQ(RTrim(texts[static_cast<size_t>(at - ids.begin())]), c.text);
    } else {
      EXPECT_EQ(at, ids.end());
    }
    EXPECT_NE(std::find(ids.begin(), ids.end(), c.ending), ids.end());
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    OpenFamilyFiles("READQ");
    EXPECT_EQ(PersonCount(), 6);
    CloseFamilyFiles();
    EXPECT_EQ(Links(), linked);
    user.DropAnswers();
  }
}

// The pre-scan polls once every 200 lines: a key there shows its message again and the import
// goes on; Esc there ends the import before any person is made.
TEST_F(GedcomImportTest, AKeyInThePreScanShowsItsMessageAgainAndEscEndsTheImport) {
  std::string file = "0 HEAD\n1 SOUR ZODADA\n1 CHAR ANSEL\n";
  for (int i = 1; i <= 120; ++i) file += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Ann /Long/\n";
  file += "0 TRLR\n";
  struct KeyCase {
    int key;
    int shown;    // how often the pre-scan's message is shown
    int persons;  // persons imported
    const char* ending;
  } cases[] = {{'x', 2, 120, "GDCMM036"}, {27, 1, 0, "GDCMM030"}};
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    NewFamily();
    const int shown = user.Count("GDCMM025");
    const size_t before = user.ids().size();
    user.KeyAfterPolls(1, c.key);
    Import(file, 1);
    user.EscAfterPolls(0);
    EXPECT_EQ(user.Count("GDCMM025"), shown + c.shown);
    const std::vector<std::string> ids(user.ids().begin() + static_cast<long>(before), user.ids().end());
    std::vector<std::string> endings;
    for (const std::string& id : ids)
      if (id == "GDCMM030" || id == "GDCMM031" || id == "GDCMM036") endings.push_back(id);
    EXPECT_EQ(endings, std::vector<std::string>{c.ending});
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    OpenFamilyFiles("READQ");
    EXPECT_EQ(PersonCount(), c.persons);
    CloseFamilyFiles();
    user.DropAnswers();
  }
}

TEST_F(GedcomImportTest, AFailedWriteStopsAtARecordAndLeavesASoundFamily) {
  // A family and its partner, then more persons than one commit point takes: a write that
  // fails after the first commit point leaves the records before it, linked.
  std::string many = "0 HEAD\n0 @F1@ FAM\n1 HUSB @I1@\n1 MARR\n2 PLAC Paris\n0 @I1@ INDI\n1 SEX M\n";
  for (int i = 2; i <= 300; ++i) many += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Ann /Lee/\n";
  many += "0 TRLR\n";
  struct Case {
    const std::string& text;
    int first, last, step;  // the writes that fail
  };
  const Case cases[] = {{kThreeFamilies, 1, 40, 1}, {many, 1000, 1400, 20}};
  for (const Case& c : cases)
  for (int nth = c.first; nth <= c.last; nth += c.step) {
    SCOPED_TRACE(nth);
    NewFamily();
    const int done = user.Count("GDCMM036");
    FailNthWrite(nth);
    Import(c.text, 1);
    const bool failed = !WriteFailurePending();
    FailNthWrite(0);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    // A run whose write failed never says it is done.
    if (failed) { EXPECT_EQ(user.Count("GDCMM036"), done); }
    user.DropAnswers();
  }
}

// ---- Damaged files ----

TEST_F(GedcomImportTest, DamagedFilesImportOrRefuseAndLeaveSoundChains) {
  std::mt19937 random(31);
  const std::string sources[] = {
      kThreeFamilies,
      Lines({"0 HEAD", "1 STYL KDRV2", "0 @I1@INDI", "1 SEX M", "1 FCHI @I3@", "1 FFAM @F1@", "0 @I2@INDI",
             "1 FCHI @I3@", "1 FFAM @F1@", "0 @I3@INDI", "1 FATH @I1@?", "1 MOTH @I2@*", "1 SIBF @I4@", "1 SIBM @I4@",
             "0 @I4@INDI", "1 FATH @I1@", "1 MOTH @I2@", "1 SIBF @I3@", "0 @F1@FAM", "1 HUSB @I1@", "1 WIFE @I2@",
             "1 HNXT @F1@", "0 TRLR"},
            "\n")};
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    const int source = round % 2;
    std::string text = sources[source];
    switch (round % 4) {
      case 0: text.resize(random() % text.size()); break;                                    // cut short
      case 1:
        for (int k = 0; k < 4; ++k) text[random() % text.size()] = static_cast<char>(random() % 256);  // bytes flipped
        break;
      case 2: {  // a pointer to nothing, a loop of the family chains
        const size_t at = text.find(source == 0 ? "CHIL @I5@" : "SIBF @I4@");
        text.replace(at, 9, source == 0 ? "CHIL @I9@" : "SIBF @I3@");
        text.replace(text.find(source == 0 ? "FAMS @F2@" : "FFAM @F1@"), 9, source == 0 ? "FAMS @F1@" : "FFAM @F7@");
        break;
      }
      default: text.resize(text.rfind("0 TRLR")); break;  // no trailer
    }
    NewFamily();
    Import(text, source == 0 ? 1 : 5);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    user.DropAnswers();
  }
}

// ---- Files written by other programs ----

// One small file per way such files go wrong: each must end, keep or list every record, and
// leave the persons, marriages, links, dates and notes given.
struct OtherProgramCase {
  const char* name;
  int style;
  std::string text;
  const char* dump;                                            // Dump() afterwards
  std::vector<std::string> exceptions;                         // the listed lines
  std::vector<std::pair<const char*, int16_t>> options = {};   // import options changed for the row
  std::vector<std::pair<const char*, const char*>> answers = {};
  int escAtPoll = 0;           // the key poll that is answered with Esc (0 none)
  bool longPlaces = false;     // the family keeps long place names
  const char* told = nullptr;  // when given, the import's end message as shown ("" for none)
};

// Every line the import read was taken into a field or listed, and none both.
void ExpectEveryLineTakenOrListed() {
  const GedcomLineCounts lines = GedcomLineAccount();
  EXPECT_EQ(lines.taken + lines.listed, lines.read) << lines.taken << " taken, " << lines.listed << " listed";
  EXPECT_EQ(lines.both, 0);
}

std::string Gedcom(std::initializer_list<const char*> lines) {
  return Lines({"0 HEAD", "1 GEDC", "2 VERS 5.5"}, "\n") + Lines(lines, "\n") + "0 TRLR\n";
}

// `text` in UTF-16 with its byte-order mark, little- or big-endian.
std::string Utf16(const std::u16string& text, bool little) {
  std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t c : text) {
    const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
    bytes += little ? lo : hi;
    bytes += little ? hi : lo;
  }
  return bytes;
}
const std::u16string kUtf16File =
    u"0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n1 NAME J\u00FCrgen /M\u00FCller/\r\n0 @I2@ INDI\r\n"
    u"1 NAME \u0141ukasz /Nowak/\r\n1 NOTE \U0001F600 smile\r\n0 TRLR\r\n";

std::string GrammarComplaints(const fs::path& file);

TEST_F(GedcomImportTest, FilesFromOtherProgramsImportWholeAndEnd) {
  const bool perl = std::system("perl -MGedcom -e 1 2>/dev/null") == 0;
  // A record line whose value the reader cuts.
  const std::string longRecordLine = "0 @I1@ INDI " + std::string(103, 'x');
  const OtherProgramCase cases[] = {
      {"empty and blank places", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "2 PLAC", "2 DATE 1900", "1 DEAT", "2 PLAC   ",
               "0 @F1@ FAM", "1 WIFE @I1@", "1 MARR", "2 PLAC", "2 DATE 1920", "1 DIV", "2 PLAC"}),
       "P1 Ann/Lee   b1900/0/0 d9999/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n"
       "  marriage 0&1 Married 1920/0 Divorced 9999/0 note \n",
       {"2 PLAC", "2 PLAC", "2 PLAC", "2 PLAC"}},
      {"places with GD01 off", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "2 PLAC Leeds", "2 DATE 1900", "0 @F1@ FAM",
               "1 WIFE @I1@", "1 MARR", "2 PLAC York", "2 DATE 1920"}),
       "P1 Ann/Lee   b1900/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n"
       "  marriage 0&1 Married 1920/0  0/0 note \n",
       {"2 PLAC Leeds", "2 PLAC York"}, {{"GD01", 0}}},
      {"xrefs that are names", 1,
       Gedcom({"0 @PERSON1@ INDI", "1 NAME Al /Bo/", "1 SEX M", "1 FAMS @FAMILY@", "0 @JOHN_SMITH@ INDI",
               "1 NAME John /Bo/", "1 FAMC @FAMILY@", "0 @FAMILY@ FAM", "1 HUSB @PERSON1@", "1 CHIL @JOHN_SMITH@"}),
       "P1 Al/Bo M b0/0/0 d0/0/0 k0 fl0 f0 m0 c2 nf0 nm0 note \n  marriage 1&0 Married 0/0  0/0 note \n"
       "P2 John/Bo   b0/0/0 d0/0/0 k0 fl0 f1 m0 c0 nf0 nm0 note \n",
       {}},
      {"zero, large and zero-padded xrefs beside a plain one", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME One /A/", "0 @I01@ INDI", "1 NAME Padded /A/", "1 SEX M", "0 @I0@ INDI",
               "1 NAME Zero /A/", "1 SEX F", "0 @I40000@ INDI", "1 NAME Large /A/", "0 @F1@ FAM", "1 HUSB @I01@",
               "1 WIFE @I0@", "1 CHIL @I40000@", "1 CHIL @I1@", "0 @I1@ INDI", "1 NAME Again /A/"}),
       "P1 One/A   b0/0/0 d0/0/0 k0 fl0 f2 m3 c0 nf4 nm4 note \n"
       "P2 Padded/A M b0/0/0 d0/0/0 k0 fl0 f0 m0 c1 nf0 nm0 note \n  marriage 2&3 Married 0/0  0/0 note \n"
       "P3 Zero/A F b0/0/0 d0/0/0 k0 fl0 f0 m0 c1 nf0 nm0 note \n  marriage 2&3 Married 0/0  0/0 note \n"
       "P4 Large/A   b0/0/0 d0/0/0 k0 fl0 f2 m3 c0 nf0 nm0 note \n",
       {"0 @I1@ INDI", "1 NAME Again /A/"}},
      {"two xrefs of the same number", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME One /A/", "1 SEX F", "0 @P1@ INDI", "1 NAME Other /A/", "1 SEX M",
               "0 @F1@ FAM", "1 HUSB @P1@", "1 WIFE @I1@"}),
       "P1 One/A F b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  marriage 2&1 Married 0/0  0/0 note \n"
       "P2 Other/A M b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  marriage 2&1 Married 0/0  0/0 note \n",
       {}},
      {"white space before the level", 1,
       Gedcom({"0 @I1@ INDI", "\t1 NAME Ann /Lee/", "  1 SEX F", "\t 1 BIRT", "\t\t2 DATE 1901"}),
       "P1 Ann/Lee F b1901/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n", {}},
      {"note pointers and level-0 notes", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 SEX F", "1 NOTE @N1@", "0 @I2@ INDI", "1 NAME Bob /Lee/",
               "1 SEX M", "1 NOTE First", "0 @N1@ NOTE Kept in a record", "1 CONT and its next line",
               "0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @I1@", "1 NOTE @N9@", "0 @N2@ NOTE Unused"}),
       "P1 Ann/Lee F b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note Kept in a record and its next line\n"
       "  marriage 2&1 Married 0/0  0/0 note \n"
       "P2 Bob/Lee M b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note First\n  marriage 2&1 Married 0/0  0/0 note \n",
       {"1 NOTE @N9@", "0 @N2@ NOTE Unused"}},
      {"qualifiers, months and calendar escapes in mixed case", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "2 DATE Bef 30 Apr 1093", "1 DEAT", "2 DATE abt 1850",
               "1 FAMS @F1@", "0 @F1@ FAM", "1 WIFE @I1@", "1 MARR", "2 DATE @#djulian@ 4 mar 1619"}),
       "P1 Ann/Lee   b1093/430/0 d1850/0/0 k80 fl0 f0 m0 c0 nf0 nm0 note \n"
       "  marriage 0&1 Married 1619/304  0/0 note \n",
       {}},
      {"events that did not happen, and of unknown date", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 SEX F", "1 BIRT N", "2 DATE 1900", "1 DEAT NO", "0 @I2@ INDI",
               "1 NAME Bob /Lee/", "1 SEX M", "1 DEAT Y", "1 BURI N", "0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @I1@",
               "1 MARR Y", "1 DIV N", "0 @F2@ FAM", "1 HUSB @I2@", "1 DIV Y"}),
       "P1 Ann/Lee F b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  marriage 2&1 Married 0/0  0/0 note \n"
       "P2 Bob/Lee M b0/0/0 d9999/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  marriage 2&1 Married 0/0  0/0 note \n"
       "  marriage 2&0 Married 0/0 Divorced 9999/0 note \n",
       {"2 DATE 1900"}},
      // A later block gives what the first did not; a date or place the first gave is kept,
      // and the later one is listed, with the block's own line when the block gave nothing.
      {"a second birth or death block", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "2 DATE 2 JAN 1600", "1 BIRT", "2 DATE ABT 1601",
               "1 DEAT", "2 DATE 4 MAR 1619", "1 DEAT", "2 PLAC London", "0 @I2@ INDI", "1 NAME Bob /Lee/", "1 BIRT",
               "2 PLAC York", "1 BIRT", "2 DATE 1700", "2 PLAC Hull", "1 DEAT", "2 DATE 4 MAR", "1 DEAT",
               "2 DATE 1760"}),
       "P1 Ann/Lee   b1600/102/0 d1619/304/0 k0 fl0 f0 m0 c0 nf0 nm0 places |London note \n"
       "P2 Bob/Lee   b1700/0/0 d1760/0/0 k0 fl0 f0 m0 c0 nf0 nm0 places York| note \n",
       {"1 BIRT", "2 DATE ABT 1601", "2 PLAC Hull"}},
      // A birth block opened inside a later one ends the later one, which gave nothing: both are
      // listed whole.
      {"a birth block inside a later birth block", 1,
       Gedcom({"0 @I1@ INDI", "1 BIRT", "2 DATE 1600", "1 BIRT", "2 BIRT", "3 DATE 1700"}),
       "P1 /   b1600/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n", {"1 BIRT", "2 BIRT", "3 DATE 1700"}},
      {"families without both partners", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Al /Bo/", "1 SEX M", "1 FAMS @F1@", "0 @I2@ INDI", "1 NAME Cy /Bo/", "1 SEX F",
               "1 FAMS @F2@", "0 @I3@ INDI", "1 NAME Di /Bo/", "1 FAMC @F1@", "1 FAMC @F2@", "0 @I4@ INDI",
               "1 NAME Ed /Bo/", "0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL @I3@", "0 @F2@ FAM", "1 WIFE @I2@",
               "1 CHIL @I3@", "0 @F3@ FAM", "1 CHIL @I4@"}),
       "P1 Al/Bo M b0/0/0 d0/0/0 k0 fl0 f0 m0 c3 nf0 nm0 note \n  marriage 1&0 Married 0/0  0/0 note \n"
       "P2 Cy/Bo F b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  marriage 0&2 Married 0/0  0/0 note \n"
       "P3 Di/Bo   b0/0/0 d0/0/0 k0 fl0 f1 m0 c0 nf0 nm0 note \n"
       "P4 Ed/Bo   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n",
       {"0 @F3@ FAM", "1 CHIL @I4@", "1 CHIL @I3@"}},
      {"UTF-16, little-endian", 1, Utf16(kUtf16File, true),
       "P1 J\xFCrgen/M\xFCller   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n"
       "P2 ?ukasz/Nowak   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note ? smile\n",
       {"1 NAME ?ukasz /Nowak/", "1 NOTE ? smile"}},
      {"UTF-16, big-endian", 1, Utf16(kUtf16File, false),
       "P1 J\xFCrgen/M\xFCller   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n"
       "P2 ?ukasz/Nowak   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note ? smile\n",
       {"1 NAME ?ukasz /Nowak/", "1 NOTE ? smile"}},
      // Found by fuzzing: the pre-scan went past a trailer tag on a deeper line, the record
      // loop stopped there, and the family was left without its partner.
      {"a trailer tag on a deeper line", 1, "0 HEAD\n0 @F1@ FAM\n1 TRLR\n0 @I1@ INDI\n1 FAMS @F1@\n0 TRLR\n",
       "P1 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  marriage 1&0 Married 0/0  0/0 note \n", {"1 TRLR"}},
      // Families that no partner line of their own names: a person's first-family line makes
      // no partner in the own styles, nor in the exchange layouts, which do not read it.
      {"own style: a family only a person names", 4, "0HD\r\n1ST KDRV1\r\n0@1@IN\r\n1FF @M1@\r\n0@M1@FM\r\n0TR\r\n",
       "P1 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n", {"0@M1@FM"}},
      {"exchange layout: a first-family line", 5, "0 HEAD\n0 @I1@ INDI\n1 FFAM @F1@\n0 @F1@ FAM\n0 TRLR\n",
       "P1 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n", {"1 FFAM @F1@", "0 @F1@ FAM"}, {}, {{"GDCMM006", "1"}}},
      // The value of an address line is its first line; a first-line sub-line that differs
      // from it is listed.
      {"an address line with a value", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 ADDR 1 Main St", "2 ADR1 1 Main St", "2 CITY Leeds", "0 @I2@ INDI",
               "1 NAME Bob /Lee/", "1 ADDR 2 High St", "2 ADR1 Flat 3"}),
       "P1 Ann/Lee   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note  [addr 0/0-0/0 1 Main St||Leeds|||0-0-0 note ]\n"
       "P2 Bob/Lee   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note  [addr 0/0-0/0 2 High St|||||0-0-0 note ]\n",
       {"2 ADR1 Flat 3"}},
      // Events under their own GEDCOM 5.5 tags (a text on the event's line is listed), divorces
      // under DIV, a phone beside its address (a phone with no address of its own is listed).
      {"GEDCOM 5.5 events, divorces and phones", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 SEX F", "1 BAPM", "2 DATE 1 APR 1901", "1 CREM", "2 DATE 1970",
               "2 PLAC Leeds", "1 ADDR", "2 ADR1 1 Main St", "1 PHON (312) 555-1212", "1 PHON 555-0000", "0 @I2@ INDI",
               "1 NAME Bob /Lee/", "1 SEX M", "1 PHON 555-0001", "1 RESI Age: 17", "2 DATE 1900", "0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @I1@", "1 MARR",
               "2 DATE 1920", "2 ADDR", "3 CITY York", "2 PHON (312) 555-0002", "1 DIV", "2 DATE 1930", "2 PLAC Hull",
               "0 @F2@ FAM", "1 WIFE @I1@", "1 DIV Y"}),
       "P1 Ann/Lee F b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note  [addr 0/0-0/0 1 Main St|||||312-555-1212 note ]\n"
       "  event BAPTISM 1901/401  0  note \n  event CREMATN 1970/0  0 Leeds note \n"
       "  marriage 2&1 Married 1920/0 Divorced 1930/0 places |Hull note  [addr 0/0-0/0 ||York|||312-555-2 note ]\n"
       "  marriage 0&1 Married 0/0 Divorced 9999/0 note \n"
       "P2 Bob/Lee M b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  event RESIDENC 1900/0  0  note \n"
       "  marriage 2&1 Married 1920/0 Divorced 1930/0 places |Hull note  [addr 0/0-0/0 ||York|||312-555-2 note ]\n",
       {"1 PHON 555-0000", "1 PHON 555-0001", "1 RESI Age: 17"}},
      {"notes on CONC lines", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 SEX F", "1 NOTE @N1@", "0 @I2@ INDI", "1 NAME Bob /Lee/",
               "1 SEX M", "1 NOTE Half a wo", "2 CONC rd, then ", "2 CONC the rest", "0 @F1@ FAM", "1 HUSB @I2@",
               "1 WIFE @I1@", "1 NOTE Fam", "2 CONC ily", "0 @N1@ NOTE", "1 CONC A shared note", "1 CHAN",
               "2 DATE 1 JAN 2000"}),
       "P1 Ann/Lee F b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note A shared note\n"
       "  marriage 2&1 Married 0/0  0/0 note Family\n"
       "P2 Bob/Lee M b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note Half a word, then the rest\n"
       "  marriage 2&1 Married 0/0  0/0 note Family\n",
       {"1 CHAN", "2 DATE 1 JAN 2000"}},
      // A NOTE record that only lines in places that read no note point to is listed whole, as
      // is a second record of the same xref.
      {"note records that no note takes", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "2 NOTE @N1@", "1 SOUR @S1@", "2 NOTE @N2@", "1 NOTE @N3@",
               "0 @N1@ NOTE On the name", "1 CONC  only", "1 CHAN", "0 @N2@ NOTE", "1 CONT Of the source",
               "0 @N3@ NOTE Read", "0 @N3@ NOTE Again"}),
       "P1 Ann/Lee   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note Read\n",
       {"2 NOTE @N1@", "1 SOUR @S1@", "2 NOTE @N2@", "1 CHAN", "0 @N3@ NOTE Again", "0 @N1@ NOTE On the name",
        "1 CONC  only", "0 @N2@ NOTE", "1 CONT Of the source"}},
      // GEDCOM parts a tag from its value with one blank: the further blanks of a CONC line are
      // text, as are those that end the line before.
      {"blanks at the start of a CONC value", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 NOTE A", "2 CONC   B", "2 CONC C ", "2 CONC  D", "0 @I2@ INDI",
               "1 NOTE @N1@", "0 @N1@ NOTE Shared", "1 CONC  note"}),
       "P1 Ann/Lee   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note A  BC  D\n"
       "P2 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note Shared note\n",
       {}},
      // The value of a work line is the job title; the value of an event line and of the other
      // kinds of record, and a date line of a record that is no period, are listed.
      {"values of event, work and education lines", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 EVEN White", "2 TYPE Race", "1 EVEN Y", "2 TYPE CENSUS",
               "1 OCCU US President No. 42, Democratic", "2 DATE 20 JAN 1993", "1 OCCU Farmer", "2 _TIT Farmer",
               "1 OCCU Clerk", "2 _TIT Teacher", "2 DATE from 1900 until 1910", "1 EDUC BA"}),
       "P1 Ann/Lee   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  event Race 0/0  0  note \n"
       "  event CENSUS 0/0  0  note \n  other0 0/0-0/0         |         |         | note \n"
       "  other1 0/0-0/0 US President No. 42, Democrati note \n  other1 0/0-0/0 Farmer note \n"
       "  other1 1900/0-1910/0 Clerk note \n",
       {"1 EVEN White", "1 OCCU US President No. 42, Democratic", "2 DATE 20 JAN 1993", "2 _TIT Teacher",
        "1 EDUC BA"}},
      {"notes off: a NOTE record and its continuations", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 NOTE @N1@", "0 @N1@ NOTE A shared", "1 CONC note"}),
       "P1 Ann/Lee   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n",
       {"1 NOTE @N1@", "0 @N1@ NOTE A shared", "1 CONC note"}, {{"GD08", 0}}},
      // A later marriage block is listed with its lines; one of the type TERM is the end.
      {"a later marriage block", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Al /Bo/", "1 SEX M", "0 @I2@ INDI", "1 NAME Cy /Bo/", "1 SEX F", "0 @F1@ FAM",
               "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 10 FEB 1900", "2 PLAC Paris", "1 EVEN",
               "2 TYPE Reunion", "2 DATE 1950", "2 PLAC Rome", "1 MARR", "2 DATE 1901", "1 EVEN", "2 TYPE TERM",
               "2 DATE 1960"}),
       "P1 Al/Bo M b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n"
       "  marriage 1&2 Married 1900/210  1960/0 places Paris| note \n"
       "P2 Cy/Bo F b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n"
       "  marriage 1&2 Married 1900/210  1960/0 places Paris| note \n",
       {"1 EVEN", "2 TYPE Reunion", "2 DATE 1950", "2 PLAC Rome", "1 MARR", "2 DATE 1901"}},
      {"a continuation after a full note line", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 NOTE 12345678901234567890123456789012345678", "2 CONT next"}),
       "P1 Ann/Lee   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note 12345678901234567890123456789012345678 next\n", {}},
      {"pointers to records the file does not have", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Al /Bo/", "1 SEX M", "1 FAMS @F1@", "1 FAMC @F9@", "0 @F1@ FAM", "1 HUSB @I1@",
               "1 WIFE @I8@", "1 CHIL @I9@"}),
       "P1 Al/Bo M b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  marriage 1&0 Married 0/0  0/0 note \n",
       {"1 FAMC @F9@", "1 WIFE @I8@", "1 CHIL @I9@"}},
      {"years outside 1 to 9999", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 SEX F", "1 BIRT", "2 DATE About 14447 to 52", "1 DEAT",
               "2 DATE 12 JAN 10000", "1 BAPM", "2 DATE 99999", "0 @F1@ FAM", "1 WIFE @I1@", "1 MARR",
               "2 DATE ABT 12000"}),
       "P1 Ann/Lee F b0/0/0 d9999/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  event BAPTISM 0/0  0  note \n"
       "  marriage 0&1 Married 0/0  0/0 note \n",
       {"2 DATE About 14447 to 52", "2 DATE 12 JAN 10000", "2 DATE 99999", "2 DATE ABT 12000"}},
      // Estimated, calculated and interpreted dates are approximate, as ABT is ("?" on an event);
      // a period's first date is an event's date, and fills an other record's from and to dates.
      {"qualified dates and periods", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "2 DATE EST 30 DEC 1897", "1 DEAT", "2 DATE CAL 31 DEC 1960",
               "1 BAPM", "2 DATE INT 2 JAN 1898 (the parish book)", "1 RESI", "2 DATE FROM 8 JAN 1699 TO 1700",
               "1 BURI", "2 DATE EST unknown", "1 EDUC", "2 DATE TO 1870", "1 OCCU", "2 DATE FROM 1880 TO 1890"}),
       "P1 Ann/Lee   b1897/1230/0 d1960/1231/0 k80 fl0 f0 m0 c0 nf0 nm0 note \n"
       "  event BAPTISM 1898/102? 0  note \n  event RESIDENC 1699/108? 0  note \n  event BURIAL 0/0  0  note \n"
       "  other0 0/0-1870/0         |         |         | note \n  other1 1880/0-1890/0  note \n",
       {"2 DATE EST unknown"}},
      {"date lines that give no date", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "2 DATE Unknown", "2 _QUA ?", "1 DEAT",
               "2 DATE (No idea of the date)", "1 BAPM", "2 DATE ?", "0 @F1@ FAM", "1 WIFE @I1@", "1 MARR",
               "2 DATE Unknown"}),
       "P1 Ann/Lee   b0/0/0 d9999/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  event BAPTISM 0/0  0  note \n"
       "  marriage 0&1 Married 0/0  0/0 note \n",
       {"2 DATE Unknown", "2 _QUA ?", "2 DATE (No idea of the date)", "2 DATE ?", "2 DATE Unknown"}},
      // The family file holds years of our era, in the Gregorian or Julian calendar.
      {"dates before our era and in other calendars", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "2 DATE ABT 560 BC", "1 DEAT", "2 DATE 510 B.C.",
               "1 BAPM", "2 DATE @#DHEBREW@ 14 NSN 4895", "1 BURI", "2 DATE @#DFRENCH R@ 1 VEND 12", "1 CHR",
               "2 DATE @#DGREGORIAN@ 2 FEB 1900"}),
       "P1 Ann/Lee   b0/0/0 d9999/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  event BAPTISM 0/0  0  note \n"
       "  event BURIAL 0/0  0  note \n  event CHRISTEN 1900/202  0  note \n",
       {"2 DATE ABT 560 BC", "2 DATE 510 B.C.", "2 DATE @#DHEBREW@ 14 NSN 4895", "2 DATE @#DFRENCH R@ 1 VEND 12"}},
      {"pointer blocks to records the file does not have", 3,
       "0 HEAD\n0 @1@INDI\n1 SEX M\n1 FAMS\n2 RIN @1@\n1 FAMC\n2 RIN @9@\n0 @1@FAM\n1 HUSB\n2 PTR @1@\n1 WIFE\n"
       "2 PTR @8@\n1 CHIL\n2 PTR @7@\n0 TRLR\n",
       "P1 / M b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  marriage 1&0 Married 0/0  0/0 note \n",
       {"2 RIN @9@", "2 PTR @8@", "2 PTR @7@"}},
      // The header is read before the listing opens: the header lines that are not taken,
      // and the lines below a structure the header does not read, are the listing's first
      // lines. A first record line that the reader cuts is listed once.
      {"header lines that are not taken", 1,
       Lines({"0 HEAD", "1 SOUR FTM", "2 VERS 24.0", "2 CORP The Company", "3 ADDR 30 Union Wharf", "4 CONT Boston",
              "3 PHON (617) 227-6681", "1 GEDC", "2 VERS 5.5", "1 NOTE First", "2 CONT Second", "2 CONT Third",
              "0 @U1@ SUBM", "1 NAME Paul", "1 EMAIL p@example.org", "1 ADDR", "2 CITY Leeds",
              longRecordLine.c_str(), "1 NAME Ann /Lee/", "1 TITL Dr", "0 TRLR"},
             "\n"),
       "P1 Ann/Lee   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n",
       {"2 VERS 24.0", "2 CORP The Company", "3 ADDR 30 Union Wharf", "4 CONT Boston", "3 PHON (617) 227-6681",
        "2 CONT Third", "1 EMAIL p@example.org", "2 CITY Leeds", longRecordLine, "1 TITL Dr"}},
      // A later birth or death block's date is listed, and so are the time and quality marks
      // that go with it; a block after one that gave no date gives its date, time and marks.
      {"times and quality marks of a later birth or death block", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "2 DATE 2 JAN 1600", "2 TIME 10:30", "1 BIRT",
               "2 DATE ABT 1601", "2 _QUA ?", "2 TIME 11:00", "1 DEAT", "2 TIME 8:15", "1 DEAT", "2 DATE 1650",
               "2 _QUA !", "2 TIME 9:00", "0 @I2@ INDI", "1 NAME Bob /Lee/", "1 BIRT", "2 PLAC York", "1 BIRT",
               "2 DATE 1700", "2 _QUA ?", "2 TIME 6:00", "2 DATE 1701", "2 _QUA !"}),
       "P1 Ann/Lee   b1600/102/1030 d1650/0/815 k128 fl0 f0 m0 c0 nf0 nm0 note \n"
       "P2 Bob/Lee   b1700/0/600 d0/0/0 k16 fl0 f0 m0 c0 nf0 nm0 places York| note \n",
       {"1 BIRT", "2 DATE ABT 1601", "2 _QUA ?", "2 TIME 11:00", "2 TIME 9:00", "2 DATE 1701", "2 _QUA !"}},
      // The further blanks of a CONT line are text too, as those of a CONC line are.
      {"blanks at the start of a CONT value", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 NOTE A", "2 CONT   B", "2 CONT C", "0 @I2@ INDI",
               "1 NOTE @N1@", "0 @N1@ NOTE Shared", "1 CONT  note", "0 @F1@ FAM", "1 WIFE @I1@", "1 NOTE Of",
               "2 CONT  the family"}),
       "P1 Ann/Lee   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note A   B C\n"
       "  marriage 0&1 Married 0/0  0/0 note Of  the family\n"
       "P2 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note Shared  note\n",
       {}},
      // A line below a structure the import does not read (a source citation, ...) is listed
      // with it, in every block: it is never a line of the block above it.
      {"a source citation inside a block is no line of the block", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BURI", "2 DATE 1900", "2 SOUR @S1@", "3 DATA", "4 DATE 1950",
               "3 NOTE Of the citation", "1 OCCU Farmer", "2 SOUR @S1@", "3 DATE 1950", "1 ADDR 1 High Street",
               "2 SOUR @S1@", "3 CITY Leeds", "0 @F1@ FAM", "1 WIFE @I1@", "1 MARR", "2 SOUR @S1@", "3 DATE 1950"}),
       "P1 Ann/Lee   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note  [addr 0/0-0/0 1 High Street|||||0-0-0 note ]\n"
       "  event BURIAL 1900/0  0  note \n  other1 0/0-0/0 Farmer note \n  marriage 0&1 Married 0/0  0/0 note \n",
       {"2 SOUR @S1@", "3 DATA", "4 DATE 1950", "3 NOTE Of the citation", "2 SOUR @S1@", "3 DATE 1950",
        "2 SOUR @S1@", "3 CITY Leeds", "2 SOUR @S1@", "3 DATE 1950"}},
      // The first NAME is the name; a later one is listed with its lines.
      {"a second NAME", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 NAME Anna /Leigh/", "2 GIVN Anna", "1 SEX F"}),
       "P1 Ann/Lee F b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n",
       {"1 NAME Anna /Leigh/", "2 GIVN Anna"}},
      // The text after the surname is no field: the name is kept as it splits, its line listed.
      {"a text after the surname", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME William Jefferson /Blythe/ III"}),
       "P1 William Jefferson/Blythe   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n",
       {"1 NAME William Jefferson /Blythe/ III"}},
      // A value longer than its field is kept cut, and its line listed.
      {"values cut to their fields", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Abcdefghij Klmnopqrst Uvwxyzabcd Efghij /Lee/", "1 SEX M", "0 @I2@ INDI", "1 NAME Ann /Abcdefghijklmnopqrstuvwxyz/", "1 SEX F",
               "1 BAPM", "2 PLAC St. Mary the Virgin, Lower Slaughter, Gloucestershire, England.x", "1 EVEN", "2 TYPE Confirmation-Mas", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
               "1 MARR", "2 TYPE Religious-Ceremony"}),
       "P1 Abcdefghij Klmnopqrst Uvwxyzab/Lee M b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n"
       "  marriage 1&2 Religious-Ce 0/0  0/0 note \n"
       "P2 Ann/Abcdefghijklmnopqrst F b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n"
       "  event BAPTISM 0/0  0 St. Mary the Virgin, L note \n  event Confirma 0/0  0  note \n"
       "  marriage 1&2 Religious-Ce 0/0  0/0 note \n",
       {"1 NAME Abcdefghij Klmnopqrst Uvwxyzabcd Efghij /Lee/", "1 NAME Ann /Abcdefghijklmnopqrstuvwxyz/", "2 PLAC St. Mary the Virgin, Lower Slaughter, Gloucestershire, England.x", "2 TYPE Confirmation-Mas", "2 TYPE Religious-Ceremony"}},
      // A person's record number of the other program is no field of the person.
      {"a record number of the person", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 RIN 12"}),
       "P1 Ann/Lee   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n",
       {"1 RIN 12"}},
      {"own style: pointers to records the file does not have", 4,
       "0HD\r\n1ST KDRV1\r\n0@1@IN\r\n1SX M\r\n1FP @7@\r\n1FK @8@\r\n1FF @M1@\r\n0@M1@FM\r\n1HU @1@\r\n1WI @9@\r\n"
       "1HN @M9@\r\n0TR\r\n",
       "P1 / M b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  marriage 1&0 Married 0/0  0/0 note \n",
       {"1FP @7@", "1FK @8@", "1WI @9@", "1HN @M9@"}},
      // Under a tag that names the event the tag gives its kind, and a type line is listed;
      // under EVEN the type is the kind.
      {"the type of an event under its own tag", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BAPM", "2 TYPE Infant", "2 DATE 1900", "1 ORDN",
               "2 TYPE Notre-Dame-de-Bonne-Nouvelle", "1 EVEN", "2 TYPE Reunion"}),
       "P1 Ann/Lee   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  event BAPTISM 1900/0  0  note \n"
       "  event ORDINATN 0/0  0  note \n  event Reunion 0/0  0  note \n",
       {"2 TYPE Infant", "2 TYPE Notre-Dame-de-Bonne-Nouvelle"}},
      // An LDS ordinance is no event of the family file (its date line may give a status):
      // it is listed with its lines, never stored as a baptism.
      {"LDS ordinances", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BAPL", "2 DATE CHILD", "2 TEMP SLAKE", "1 ENDL",
               "2 DATE 1950", "1 SLGC", "1 CONL"}),
       "P1 Ann/Lee   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n",
       {"1 BAPL", "2 DATE CHILD", "2 TEMP SLAKE", "1 ENDL", "2 DATE 1950", "1 SLGC", "1 CONL"}},
      // An address (and a phone) inside a birth or death block belongs to the event: listed,
      // never the person's address, which comes from the person's own address line.
      {"an address inside a birth or death block", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "2 DATE 1900", "2 ADDR St. Marks Hospital",
               "3 CITY Salt Lake City", "2 PHON 555-1212", "1 DEAT", "2 ADDR Home", "1 ADDR 1 Main St"}),
       "P1 Ann/Lee   b1900/0/0 d9999/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note  [addr 0/0-0/0 1 Main St|||||0-0-0 note ]\n",
       {"2 ADDR St. Marks Hospital", "3 CITY Salt Lake City", "2 PHON 555-1212", "2 ADDR Home"}},
      // A MARR block is the marriage wherever it stands; an EVEN of another kind before it is
      // listed with its lines.
      {"a family event before the marriage block", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 SEX F", "0 @F1@ FAM", "1 WIFE @I1@", "1 EVEN",
               "2 TYPE Engagement", "2 DATE 1899", "2 PLAC Rome", "1 MARR", "2 DATE 10 FEB 1900", "2 PLAC Paris"}),
       "P1 Ann/Lee F b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n"
       "  marriage 0&1 Married 1900/210  0/0 places Paris| note \n",
       {"1 EVEN", "2 TYPE Engagement", "2 DATE 1899", "2 PLAC Rome"}},
      // Esc between a family and its only partner: the family, with its places, notes and
      // address, is left out and not counted; the person made before stays.
      {"Esc between a family and its partners", 1,
       Gedcom({"0 @I2@ INDI", "1 NAME Cy /Bo/", "0 @F1@ FAM", "1 HUSB @I1@", "1 MARR", "2 PLAC Paris",
               "1 NOTE Wed", "1 ADDR", "2 CITY York", "0 @I1@ INDI", "1 NAME Al /Bo/"}),
       "P1 Cy/Bo   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n", {}, {}, {}, 3, false,
       "The import was stopped: 1 persons and 0 families were imported and linked with each other."},
      // A second place line of an event is listed, as a birth's is: in a family with long
      // place names the first takes the one long place record.
      {"an event with two long places", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 ORDN", "2 PLAC Notre-Dame-de-Bonne-Nouvelle",
               "2 PLAC Cathedral of Saint Mary the Virgin", "1 RESI", "2 PLAC Leeds", "2 PLAC York"}),
       "P1 Ann/Lee   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  event ORDINATN 0/0  0 Notre-Dame-de-Bonne-No long Notre-Dame-de-Bonne-Nouvelle note \n"
       "  event RESIDENC 0/0  0 Leeds note \n",
       {"2 PLAC Cathedral of Saint Mary the Virgin", "2 PLAC York"}, {}, {}, 0, true},
      // The user chose not to import: nothing is imported and nothing more is said.
      {"an import declined", 1, Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/"}), "", {}, {}, {{"GDCMM024", "N"}}, 0,
       false, ""},
      // A link line counts only where its reader reads it: below an LDS ordinance or a source
      // citation it is listed and links nothing; inside a birth block it is the person's.
      {"link lines below structures the import does not read", 1,
       Gedcom({"0 @I1@ INDI", "1 NAME Al /Bo/", "1 SEX M", "1 FAMS @F1@", "0 @I2@ INDI", "1 NAME Cy /Bo/", "1 SLGC",
               "2 FAMC @F1@", "1 SOUR @S1@", "2 FAMC @F1@", "0 @I3@ INDI", "1 NAME Di /Bo/", "1 BIRT", "2 FAMC @F1@",
               "0 @F1@ FAM", "1 HUSB @I1@", "1 SOUR @S1@", "2 WIFE @I2@", "2 CHIL @I2@"}),
       "P1 Al/Bo M b0/0/0 d0/0/0 k0 fl0 f0 m0 c3 nf0 nm0 note \n  marriage 1&0 Married 0/0  0/0 note \n"
       "P2 Cy/Bo   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n"
       "P3 Di/Bo   b0/0/0 d0/0/0 k0 fl0 f1 m0 c0 nf0 nm0 note \n",
       {"1 SLGC", "2 FAMC @F1@", "1 SOUR @S1@", "2 FAMC @F1@", "1 SOUR @S1@", "2 WIFE @I2@", "2 CHIL @I2@"}},
      // A file that cannot be imported says why, and nothing more.
      {"a file without a header", 1, "0 @I1@ INDI\n1 NAME Ann /Lee/\n0 TRLR\n", "", {}, {}, {}, 0, false, ""},
      // A no to the trailer question leaves the records unlinked: the marriage, which nothing
      // would reach, is left out with its place and note.
      {"no to the trailer question", 1,
       Lines({"0 HEAD", "0 @I1@ INDI", "1 NAME Al /Bo/", "0 @F1@ FAM", "1 HUSB @I1@", "1 MARR", "2 PLAC Paris",
              "1 NOTE Wed"},
             "\n"),
       "P1 Al/Bo   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n", {}, {}, {{"No Trailer Record...Continue? (Y/N)", "N"}},
       0, false, "The import is done: 1 persons and 0 families were imported."},
  };
  for (const OtherProgramCase& c : cases) {
    SCOPED_TRACE(c.name);
    NewFamily(c.longPlaces);
    SetOption("GDIM", "GD01", 1);
    for (auto [keyword, value] : c.options) SetOption("GDIM", keyword, value);
    for (auto [id, answer] : c.answers) user.Answer(id, answer);
    const size_t shownBefore = user.ids().size();
    user.EscAfterPolls(c.escAtPoll);
    Import(c.text, c.style);
    user.EscAfterPolls(0);
    EXPECT_EQ(Dump(), c.dump);
    EXPECT_EQ(Exceptions(), c.exceptions);
    // The family is sound: every record is reached from a person.
    ExpectEveryLineTakenOrListed();
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    EXPECT_FALSE(RunState.familyFilesOpen);
    if (c.told != nullptr) {
      std::string told;
      for (size_t i = shownBefore; i < user.ids().size(); ++i)
        for (const char* end : {"GDCMM030", "GDCMM031", "GDCMM036", "GDCMM038"})
          if (user.ids()[i] == end) told = RTrim(user.texts()[i]);
      EXPECT_EQ(told, c.told);
    }
    user.DropAnswers();
    for (auto [keyword, value] : c.options) SetOption("GDIM", keyword, 1);  // on, as shipped
    OpenFamilyFiles("READQ");
    const int persons = PersonCount();
    CloseFamilyFiles();
    // What the row leaves, exported in the GEDCOM 5.5 style, is a file the grammar takes.
    if (perl && persons > 0) {
      fs::remove(dir.path() / "FAMILY.GED");
      Export(1, 0, persons);
      EXPECT_EQ(GrammarComplaints(dir.path() / "FAMILY.GED"), "");
      user.DropAnswers();
    }
  }
}


// Every line of each sample file is read, and each is taken into a field or listed.
TEST_F(GedcomImportTest, EveryLineOfTheSampleFilesIsTakenOrListed) {
  for (const auto& entry : fs::directory_iterator(fs::path(ZODADA_SOURCE_DIR) / "tests/fixtures/gedcom")) {
    if (entry.path().extension() != ".ged") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string text = Fixture(entry.path().filename().string().c_str());
    NewFamily();
    Import(text, 1);
    ExpectEveryLineTakenOrListed();
    EXPECT_EQ(GedcomLineAccount().read, std::count(text.begin(), text.end(), '\n'));
    user.DropAnswers();
  }
}


TEST_F(GedcomImportTest, EveryEarlyEndClosesTheFamilyAndSaysWhy) {
  struct Case {
    const char* name;
    std::string text;
    int style;
    const char* question;  // answered with Esc
    const char* told;
  };
  const std::string person = Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/"});
  const Case cases[] = {
      {"the file ends inside its header", "0 HEAD\n1 SOUR X\n1 CHAR ASCII\n", 1, "", "GDCMM029"},
      {"Esc to the line layout", "0 HEAD\n0 @I1@ INDI\n0 TRLR\n", 5, "GDCMM006", "GDCMM030"},
      {"Esc to the long places", person, 1, "GDCMM023", "GDCMM030"},
      {"a file without a header", "0 @I1@ INDI\n0 TRLR\n", 1, "", "GDCMM022"},
      {"a file without records", "0 HEAD\n0 TRLR\n", 1, "", "GDCMM021"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewFamily();
    if (*c.question != '\0') user.Answer(c.question, "\x1b");
    const size_t before = user.ids().size();
    Import(c.text, c.style);
    EXPECT_TRUE(Shown(c.told));
    // Nothing was imported, and nothing more is said.
    for (size_t i = before; i < user.ids().size(); ++i)
      for (const char* end : {"GDCMM031", "GDCMM036", "GDCMM038"}) EXPECT_NE(user.ids()[i], end);
    EXPECT_FALSE(RunState.familyFilesOpen);
    for (int channel = 1; channel <= 7; ++channel) EXPECT_FALSE(ChannelIsOpen(channel)) << channel;
    EXPECT_EQ(Links(), "");
    user.DropAnswers();
  }
}


TEST_F(GedcomImportTest, AFileIsImportedUnderTheNameItHas) {
  for (const char* name : {"family.ged", "Tree.Ged", "tree.txt", "NOEXT"}) {
    SCOPED_TRACE(name);
    NewFamily();
    Import(Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/"}), 1, name);
    EXPECT_EQ(Dump(), "P1 Ann/Lee   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n");
    user.DropAnswers();
  }
}


// What a GEDCOM 5.5 reader says of a file: nothing for a file the grammar takes.
std::string GrammarComplaints(const fs::path& file) {
  const std::string script = std::string(ZODADA_SOURCE_DIR) + "/tests/utilities/check/validate_gedcom.pl";
  std::string out;
  if (FILE* p = popen(("perl '" + script + "' '" + file.string() + "' 2>&1").c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  std::istringstream in(out);
  std::string complaints;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("INDI ", 0) != 0 && line.rfind("FAM ", 0) != 0) complaints += line + "\n";
  return complaints;
}

TEST_F(GedcomRoundTripTest, Royal92ComesBackFromEveryStyleFieldForField) {
  Import(Fixture("royal92.ged"), 1);
  const std::string first = Dump();
  OpenFamilyFiles("READQ");
  const int persons = PersonCount();
  CloseFamilyFiles();
  fs::copy_file(dir.path() / "FAMILY.NAM", dir.path() / "ROYAL.NAM");
  fs::copy_file(dir.path() / "FAMILY.ADR", dir.path() / "ROYAL.ADR");
  fs::copy_file(dir.path() / "FAMILY.MSC", dir.path() / "ROYAL.MSC");
  const bool perl = std::system("perl -MGedcom -e 1 2>/dev/null") == 0;
  const std::pair<int, int> styles[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 5}};
  for (auto [style, lineStyle] : styles) {
    SCOPED_TRACE(std::to_string(style) + "/" + std::to_string(lineStyle));
    for (const char* ext : {"NAM", "ADR", "MSC"})
      fs::copy_file(dir.path() / (std::string("ROYAL.") + ext), dir.path() / (std::string("FAMILY.") + ext),
                    fs::copy_options::overwrite_existing);
    Export(style, lineStyle, persons);
    if (style == 1 && perl) { EXPECT_EQ(GrammarComplaints(dir.path() / "FAMILY.GED"), ""); }
    NewFamily();
    if (style == 5) user.Answer("GDCMM006", std::to_string(lineStyle == 5 ? 4 : lineStyle));
    Import("", style, "FAMILY.GED");
    EXPECT_EQ(Dump(), first);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    user.DropAnswers();
  }
}


// Small files whose GEDCOM 5.5 export must give back what their import stored: each is
// imported, exported in the GEDCOM 5.5 style (which the grammar check takes) and imported
// again into an empty family.
struct RoundTripCase {
  const char* name;
  std::string text;
  const char* dump;                  // Dump() after the import
  std::vector<std::string> lines;    // lines the export holds
  const char* back = nullptr;        // Dump() after the import of the export, when not `dump`
  bool longPlaces = false;           // both families keep long place names
};

TEST_F(GedcomRoundTripTest, SmallFilesComeBackFromTheGedcom55Export) {
  const RoundTripCase cases[] = {
      {"parents without sex lines", Gedcom({"0 @I1@ INDI", "0 @I2@ INDI", "0 @I3@ INDI", "0 @F1@ FAM", "1 HUSB @I1@",
                                            "1 WIFE @I2@", "1 CHIL @I3@"}),
       "P1 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c3 nf0 nm0 note \n  marriage 1&2 Married 0/0  0/0 note \n"
       "P2 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c3 nf0 nm0 note \n  marriage 1&2 Married 0/0  0/0 note \n"
       "P3 /   b0/0/0 d0/0/0 k0 fl0 f1 m2 c0 nf0 nm0 note \n",
       {"1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n"}},
      {"runs of blanks in a name, a place and a note",
       Gedcom({"0 @I1@ INDI", "1 NAME Deimachus   (Deimakhos) /Van   Dyke/", "1 BIRT", "2 PLAC Upper   Town",
               "1 NOTE A   B"}),
       "P1 Deimachus   (Deimakhos)/Van   Dyke   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 places Upper   Town| note A   B\n",
       {"1 NAME Deimachus   (Deimakhos) /Van   Dyke/\r\n", "1 NOTE A   B\r\n"}},
      {"two blanks where a note line ends",
       Gedcom({"0 @I1@ INDI",
               "1 NOTE The family left the farm after the long winter of the year 1880.  Thereafter they went west."}),
       "P1 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note The family left the farm after the long winter of the year "
       "1880.  Thereafter they went west.\n",
       {"1 NOTE The family left the farm after the long winter of the year 1880.\r\n"
        "2 CONC   Thereafter they went west.\r\n"}},
      {"a note record that ends inside a word near the line's end",
       Gedcom({"0 @I1@ INDI", "1 NOTE He was born in the old town of        Springfield in Sangamon County, Ill. USA, in 1901"}),
       "P1 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note He was born in the old town of        Springfield in "
       "Sangamon County, Ill. USA, in 1901\n",
       {"1 NOTE He was born in the old town of Springfield in Sangamon County, Ill.\r\n2 CONC  USA, in 1901\r\n"},
       // The blanks that end a record's text are one blank between it and the next record.
       "P1 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note He was born in the old town of Springfield in Sangamon "
       "County, Ill. USA, in 1901\n"},
      {"a marriage known only by its kind",
       Gedcom({"0 @I1@ INDI", "1 SEX M", "0 @F1@ FAM", "1 HUSB @I1@", "1 EVEN Yes", "2 TYPE Handfasting"}),
       "P1 / M b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  marriage 1&0 Handfasting 0/0  0/0 note \n",
       {"1 MARR \r\n2 TYPE Handfasting\r\n"}},
      // A line ends in front of a blank, which opens the CONC line that goes on with the text;
      // a word longer than a line is cut after 70 characters.
      {"a word longer than a line",
       Gedcom({"0 @I1@ INDI",
               "1 NOTE See 01234567890123456789012345678901234567890123456789012345678901234567890123456789 now"}),
       "P1 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note See "
       "01234567890123456789012345678901234567890123456789012345678901234567890123456789 now\n",
       {"1 NOTE See\r\n2 CONC  012345678901234567890123456789012345678901234567890123456789012345678\r\n"
        "2 CONC 90123456789 now\r\n"}},
      {"a word that fills a line",
       Gedcom({"0 @I1@ INDI",
               "1 NOTE See 0123456789012345678901234567890123456789012345678901234567890123456789 now"}),
       "P1 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note See "
       "0123456789012345678901234567890123456789012345678901234567890123456789 now\n",
       {"1 NOTE See\r\n2 CONC  012345678901234567890123456789012345678901234567890123456789012345678\r\n"
        "2 CONC 9 now\r\n"}},
      // A run of blanks across a line's end opens the CONC line that goes on with the text,
      // every blank kept.
      {"a run of blanks across a line's end",
       Gedcom({"0 @I1@ INDI", "1 NOTE xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx     yyy"}),
       "P1 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx     yyy\n",
       {"1 NOTE xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n2 CONC      yyy\r\n"}},
      // A line break the note holds goes on with CONT, a wrap with CONC; a reader of CONT puts
      // one blank for the break.
      {"line breaks in a note",
       Gedcom({"0 @I1@ INDI", "1 NOTE Dear John,",
               "1 NOTE the farm was sold after the long winter of the year 1880, and we went west to Ohio.",
               "1 NOTE Mary"}),
       "P1 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note Dear John,\\the farm was sold after the long winter "
       "of the year 1880, and we went west to Ohio.\\Mary\n",
       {"1 NOTE Dear John,\r\n2 CONT the farm was sold after the long winter of the year 1880, and we went\r\n"
        "2 CONC  west to Ohio.\r\n2 CONT Mary\r\n"},
       "P1 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note Dear John, the farm was sold after the long winter "
       "of the year 1880, and we went west to Ohio. Mary\n"},
      // The blank before a line break opens the CONT line, where a reader keeps it.
      {"a blank before a line break", Gedcom({"0 @I1@ INDI", "1 NOTE A", "2 CONT", "1 NOTE B"}),
       "P1 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note A \\B\n", {"1 NOTE A\r\n2 CONT  B\r\n"},
       "P1 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note A  B\n"},
      // The job title is the occupation itself, not a line below it.
      {"a job title", Gedcom({"0 @I1@ INDI", "1 OCCU Farmer"}),
       "P1 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 note \n  other1 0/0-0/0 Farmer note \n", {"1 OCCU Farmer\r\n"}},
      // An event's place goes out whole from its long place record, as a birth's does.
      {"an event's long place",
       Gedcom({"0 @I1@ INDI", "1 BIRT", "2 PLAC Kreiskrankenhaus Aldenburg in Oldenburg", "1 EVEN", "2 TYPE Schule",
               "2 PLAC Gymnasium am Wall, Aldenburg in Oldenburg"}),
       "P1 /   b0/0/0 d0/0/0 k0 fl0 f0 m0 c0 nf0 nm0 places Kreiskrankenhaus Aldenburg in Oldenburg| note \n"
       "  event Schule 0/0  0 Gymnasium am Wall, Ald long Gymnasium am Wall, Aldenburg in Oldenburg note \n",
       {"2 PLAC Kreiskrankenhaus Aldenburg in Oldenburg\r\n",
        "1 EVEN \r\n2 TYPE Schule\r\n2 _IMP  0\r\n2 PLAC Gymnasium am Wall, Aldenburg in Oldenburg\r\n"},
       nullptr, true},
  };
  const bool perl = std::system("perl -MGedcom -e 1 2>/dev/null") == 0;
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.name);
    NewFamily(c.longPlaces);
    SetOption("GDIM", "GD01", 1);
    Import(c.text, 1);
    EXPECT_EQ(Dump(), c.dump);
    EXPECT_EQ(Exceptions(), std::vector<std::string>{});
    OpenFamilyFiles("READQ");
    const int persons = PersonCount();
    CloseFamilyFiles();
    Export(1, 0, persons);
    if (perl) { EXPECT_EQ(GrammarComplaints(dir.path() / "FAMILY.GED"), ""); }
    std::ifstream in(dir.path() / "FAMILY.GED", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& line : c.lines) EXPECT_NE(file.find(line), std::string::npos) << line << file;
    NewFamily(c.longPlaces);
    Import("", 1, "FAMILY.GED");
    EXPECT_EQ(Dump(), c.back != nullptr ? c.back : c.dump) << file;
    EXPECT_EQ(Exceptions(), std::vector<std::string>{});
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    user.DropAnswers();
  }
}


// The GEDCOM 5.5 export of small files from other programs: it writes each structure as the
// 5.5 grammar has it (the lines given must be in the file, those not given must not), the
// grammar check has no complaint, and the import reads the file back to the family it came from
// (less what the style cannot carry).
TEST_F(GedcomRoundTripTest, GedcomFiveFiveWritesItsOwnStructuresAndReadsThemBack) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<const char*> written, notWritten;
    std::pair<const char*, const char*> lost;  // what the re-import lacks: a text of Dump() and its replacement
    std::vector<std::string> messages;         // the messages the export shows at its end
  } cases[] = {
      {"a divorce of a known year, of a year not known, and one of its own end text",
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 SEX F", "0 @I2@ INDI", "1 NAME Bob /Lee/", "1 SEX M",
               "0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @I1@", "1 MARR", "2 DATE 1920", "1 DIV", "2 DATE 1930",
               "2 PLAC Hull", "0 @F2@ FAM", "1 WIFE @I1@", "1 DIV Y", "0 @F3@ FAM", "1 HUSB @I2@", "1 EVEN",
               "2 TYPE TERM", "2 TYPE DIVORCE", "2 DATE 1940"}),
       {"2 DATE 1920\r\n1 DIV \r\n2 DATE 1930\r\n2 PLAC Hull\r\n", "1 DIV Y\r\n",
        "1 DIV \r\n2 TYPE DIVORCE\r\n2 DATE 1940\r\n"},
       {"TERM"}, {}, {"GDCMM009"}},
      {"events with a tag of their own, and events whose tag means something else here",
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 EVEN", "2 TYPE BAPTISM", "2 DATE 1 APR 1901", "1 EVEN",
               "2 TYPE CREMATN", "2 DATE 1970", "2 PLAC Leeds", "1 EVEN", "2 TYPE EDUCATN", "1 EVEN",
               "2 TYPE ENGAGED", "2 DATE 1925", "1 EVEN", "2 TYPE Reunion", "1 EVEN", "2 TYPE CENSUS", "2 DATE 1881",
               "1 EVEN", "2 TYPE CENSUS", "2 DATE 1891"}),
       {"1 BAPM \r\n2 _IMP  0\r\n2 DATE 1 Apr 1901\r\n", "1 CREM \r\n2 _IMP  0\r\n2 DATE 1970\r\n2 PLAC Leeds\r\n",
        "1 EVEN \r\n2 TYPE EDUCATN\r\n", "1 EVEN \r\n2 TYPE ENGAGED\r\n", "1 EVEN \r\n2 TYPE Reunion\r\n",
        "1 CENS \r\n2 _IMP  0\r\n2 DATE 1881\r\n", "1 CENS \r\n2 _IMP  0\r\n2 DATE 1891\r\n"},
       {"TYPE BAPTISM", "TYPE CREMATN", "TYPE CENSUS", "1 EDUC"}, {}, {"GDCMM009"}},
      // An uncertain date goes out as ABT, without a mark line; a certain one keeps its mark.
      {"uncertain and certain dates",
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "2 DATE BEF 1900", "1 DEAT", "2 DATE 1950", "2 _QUA !",
               "1 BAPM", "2 DATE ABT 2 JAN 1901", "1 CREM", "2 DATE 1951", "2 _QUA !"}),
       {"1 BIRT \r\n2 DATE ABT 1900\r\n1 DEAT \r\n2 DATE 1950\r\n2 _QUA !\r\n",
        "1 BAPM \r\n2 _IMP  0\r\n2 DATE ABT 2 Jan 1901\r\n1 CREM", "2 DATE 1951\r\n2 _QUA !\r\n"},
       {"_QUA ?"}, {}, {"GDCMM009"}},
      // The dates of an other record and of an address go out as a GEDCOM 5.5 period.
      {"periods of a work record, an education record and an address",
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 OCCU", "2 DATE FROM 1880 TO 1890", "1 EDUC",
               "2 DATE FROM 2 SEP 1870", "1 ADDR", "2 ADR1 1 Main St", "2 DATE TO 1960"}),
       {"2 DATE FROM 1880 TO 1890\r\n", "2 DATE FROM 2 Sep 1870\r\n", "2 DATE TO 1960\r\n"}, {"from", "until"},
       {}, {"GDCMM009"}},
      // What the import lists (an event's type under its own tag, an LDS ordinance, an address
      // inside a birth block) is not written: the events go out under their own tags.
      {"events under their own tags with a type, an LDS ordinance and an address inside a birth",
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT", "2 DATE 1900", "2 ADDR St. Marks Hospital", "1 BAPM",
               "2 TYPE Infant", "2 DATE 1 APR 1901", "1 ORDN", "2 TYPE Notre-Dame-de-Bonne-Nouvelle", "1 BAPL",
               "2 DATE CHILD"}),
       {"1 BAPM \r\n2 _IMP  0\r\n2 DATE 1 Apr 1901\r\n", "1 ORDN \r\n2 _IMP  0\r\n"},
       {"TYPE Infant", "TYPE Notre-Da", "BAPL", "St. Marks"}, {}, {"GDCMM009"}},
      {"a person's two addresses, a phone, and a marriage's address",
       Gedcom({"0 @I1@ INDI", "1 NAME Ann /Lee/", "1 SEX F", "1 ADDR", "2 ADR1 1 Main St", "2 PHON (312) 555-1212",
               "1 ADDR", "2 ADR1 2 High St", "0 @F1@ FAM", "1 WIFE @I1@", "1 ADDR", "2 CITY York"}),
       {"1 ADDR \r\n2 ADR1 1 Main St\r\n1 PHON (312) 555-1212\r\n", "1 MARR \r\n2 ADDR \r\n3 CITY York\r\n"},
       {"2 PHON", "2 ADR1 2 High St", "1 ADDR \r\n2 CITY York"},
       {" [addr 0/0-0/0 2 High St|||||0-0-0 note ]", ""},
       {"Addresses not written: 1. GEDCOM 5.5 keeps one address for each person, marriage and record.", "GDCMM009"}},
  };
  const bool perl = std::system("perl -MGedcom -e 1 2>/dev/null") == 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewFamily();
    Import(c.text, 1);
    std::string expected = Dump();
    OpenFamilyFiles("READQ");
    const int persons = PersonCount();
    CloseFamilyFiles();
    user.DropAnswers();
    const size_t shownBefore = user.ids().size();
    Export(1, 0, persons);
    std::vector<std::string> atEnd;
    for (size_t i = shownBefore; i < user.ids().size(); ++i) {
      if (user.ids()[i] == "GDCMM009") atEnd.push_back(user.ids()[i]);
      if (user.ids()[i] == "GDCMM059") atEnd.push_back(user.texts()[i]);
    }
    EXPECT_EQ(atEnd, c.messages);
    std::ifstream in(dir.path() / "FAMILY.GED", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header names the system and the form of the file.
    EXPECT_NE(file.find("0 HEAD \r\n1 SOUR ZODADA\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("1 GEDC \r\n2 VERS 5.5\r\n2 FORM LINEAGE-LINKED\r\n"), std::string::npos) << file;
    for (const char* text : c.written) EXPECT_NE(file.find(text), std::string::npos) << text << "\n" << file;
    for (const char* text : c.notWritten) EXPECT_EQ(file.find(text), std::string::npos) << text << "\n" << file;
    if (perl) {
      EXPECT_EQ(GrammarComplaints(dir.path() / "FAMILY.GED"), "");
    }
    NewFamily();
    Import("", 1, "FAMILY.GED");
    if (c.lost.first) {
      const size_t at = expected.find(c.lost.first);
      ASSERT_NE(at, std::string::npos) << expected;
      expected.replace(at, std::string(c.lost.first).size(), c.lost.second);
    }
    EXPECT_EQ(Dump(), expected);
    EXPECT_EQ(Exceptions(), std::vector<std::string>{});
    EXPECT_EQ(GedcomCounters[11], 0);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    user.DropAnswers();
  }
}


// A date as Gramps writes it in its CSV export: 1900-02-10, 1900-02, 1900.
std::string IsoDate(int16_t year, int16_t monthDay) {
  char text[16];
  if (monthDay % 100 > 0) std::snprintf(text, sizeof text, "%d-%02d-%02d", year, monthDay / 100, monthDay % 100);
  else if (monthDay > 0) std::snprintf(text, sizeof text, "%d-%02d", year, monthDay / 100);
  else std::snprintf(text, sizeof text, "%d", year);
  return text;
}

// The families of the family file as Gramps's CSV export gives them: each marriage as its
// husband and wife, in that order, and its date, and each child as its father and mother and
// its name.
std::set<std::string> FamiliesOfFamilyFile() {
  OpenFamilyFiles("READQ");
  std::set<std::string> out;
  auto name = [](int16_t p) {
    ReadPerson(p);
    return RTrim(Person.givenNames) + " " + RTrim(Person.surname);
  };
  for (int32_t p = 1; p <= PersonCount(); ++p) {
    const std::string self = name(static_cast<int16_t>(p));
    out.insert("person " + self);
    const PersonRecord r = Person;
    if (r.father != 0 || r.mother != 0) out.insert("child of " + name(r.father) + " & " + name(r.mother) + ": " + self);
  }
  for (int32_t m = 1; m <= MiscCount(); ++m) {
    ReadMiscRecord(ToStoredRecord(m));
    if (MiscBodyKind(MiscRecordHeader.type) != kMiscMarriage) continue;
    const MarriageRecord mr = Marriage;
    out.insert("marriage " + name(mr.partner1) + " & " + name(mr.partner2) + " " +
               IsoDate(mr.marriageYear, mr.marriageMonthDay));
  }
  CloseFamilyFiles();
  return out;
}

// The same from Gramps's CSV export: its sections of persons, marriages and children.
std::set<std::string> FamiliesOfGrampsCsv(const std::string& csv, std::map<std::string, std::string>& baptisms) {
  std::map<std::string, std::string> names;                      // [I0001] -> "John Smith"
  std::map<std::string, std::pair<std::string, std::string>> families;  // [F0001] -> partners
  std::set<std::string> out;
  auto pair = [&](const std::pair<std::string, std::string>& f) { return names[f.first] + " & " + names[f.second]; };
  std::istringstream in(csv);
  std::string section;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    if (line.empty()) {
      section.clear();
    } else if (section.empty()) {
      section = f[0];
    } else if (section == "Person" && f.size() > 11) {
      names[f[0]] = f[2] + " " + f[1];
      out.insert("person " + names[f[0]]);
      if (!f[11].empty()) baptisms[names[f[0]]] = f[11];
    } else if (section == "Marriage" && f.size() > 3) {
      families[f[0]] = {f[1], f[2]};
      out.insert("marriage " + pair(families[f[0]]) + " " + f[3]);
    } else if (section == "Family" && f.size() > 1) {
      out.insert("child of " + pair(families[f[0]]) + ": " + names[f[1]]);
    }
  }
  return out;
}

// The GEDCOM 5.5 export of a family from another program (notes on CONC lines, a later EVEN
// block of a marriage, addresses and phones, parents without a SEX line), read by Gramps: every
// person, marriage with its date and child link of the family file is there, and so are the
// baptism, the divorce, the phone and the job title, which Gramps reads only under their
// GEDCOM 5.5 tags, beside the address and as the occupation's value, and the uncertain birth,
// which it reads only as an about date.
TEST_F(GedcomRoundTripTest, GrampsReadsEveryPersonFamilyChildAndDateOfTheGedcomFiveFiveExport) {
  if (std::system("command -v gramps >/dev/null 2>&1") != 0) GTEST_SKIP() << "gramps is not installed";
  Import(Gedcom({"0 @I1@ INDI", "1 NAME John /Smith/", "1 FAMS @F1@", "1 NOTE @N1@", "1 ADDR 1 Main St",
                 "2 CITY Leeds", "1 PHON (312) 555-1212", "1 BAPM", "2 DATE 1 APR 1871", "1 OCCU Farmer", "0 @I2@ INDI",
                 "1 NAME Mary /Hill/", "1 FAMS @F1@", "1 FAMS @F2@", "1 NOTE A long note", "2 CONC  that goes on",
                 "0 @I3@ INDI", "1 NAME Ann /Smith/", "1 SEX F", "1 FAMC @F1@", "0 @I4@ INDI", "1 NAME Tom /Smith/",
                 "1 SEX M", "1 FAMC @F1@", "1 BIRT", "2 DATE ABT 1902", "0 @I5@ INDI", "1 NAME Paul /Lee/", "1 SEX M", "1 FAMS @F2@",
                 "0 @I6@ INDI", "1 NAME Rose /Lee/", "1 SEX F", "1 FAMC @F2@", "0 @F1@ FAM", "1 HUSB @I1@",
                 "1 WIFE @I2@", "1 CHIL @I3@", "1 CHIL @I4@", "1 MARR", "2 DATE 10 FEB 1900", "2 PLAC Paris",
                 "1 EVEN", "2 TYPE Reunion", "2 DATE 1950", "2 PLAC Rome", "1 DIV", "2 DATE 1960", "1 ADDR",
                 "2 CITY York", "0 @F2@ FAM", "1 HUSB @I5@", "1 WIFE @I2@", "1 CHIL @I6@", "1 MARR",
                 "2 DATE 3 MAR 1962", "0 @N1@ NOTE", "1 CONC A shared note"}),
         1);
  const std::set<std::string> held = FamiliesOfFamilyFile();
  // The partners without a SEX line keep the roles their lines give, and each marriage the date
  // of its first MARR block.
  for (const char* marriage :
       {"marriage John Smith & Mary Hill 1900-02-10", "marriage Paul Lee & Mary Hill 1962-03-03"})
    EXPECT_EQ(held.count(marriage), 1u) << marriage << "\n" << ::testing::PrintToString(held);
  user.DropAnswers();
  Export(1, 0, 6);
  const fs::path gramps = dir.path() / "gramps";
  fs::create_directories(gramps / "home");
  const std::string command = "cd '" + gramps.string() + "' && HOME='" + (gramps / "home").string() +
                              "' gramps -y -C ZODADA -i '" + (dir.path() / "FAMILY.GED").string() +
                              "' -e family.csv -e family.gramps >gramps.log 2>&1";
  if (std::system(command.c_str()) != 0) {
    std::ifstream log(gramps / "gramps.log");
    FAIL() << command << "\n" << log.rdbuf();
  }
  std::ifstream csvFile(gramps / "family.csv", std::ios::binary);
  const std::string csv((std::istreambuf_iterator<char>(csvFile)), std::istreambuf_iterator<char>());
  std::map<std::string, std::string> baptisms;
  EXPECT_EQ(FamiliesOfGrampsCsv(csv, baptisms), held) << csv;
  EXPECT_EQ(held.size(), 6u + 2u + 3u) << ::testing::PrintToString(held);
  EXPECT_EQ(baptisms, (std::map<std::string, std::string>{{"John Smith", "1871-04-01"}})) << csv;
  std::string xml;
  if (FILE* p = popen(("gzip -dc '" + (gramps / "family.gramps").string() + "'").c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) xml.append(buffer, n);
    pclose(p);
  }
  const size_t divorce = xml.find("<type>Divorce</type>");
  ASSERT_NE(divorce, std::string::npos) << xml;
  EXPECT_NE(xml.substr(divorce, 80).find("<dateval val=\"1960\"/>"), std::string::npos) << xml.substr(divorce, 80);
  EXPECT_NE(xml.find("(312) 555-1212"), std::string::npos) << xml;
  // The job title, which Gramps reads only as the value of the OCCU line.
  const size_t occupation = xml.find("<type>Occupation</type>");
  ASSERT_NE(occupation, std::string::npos) << xml;
  EXPECT_NE(xml.substr(occupation, 200).find("<description>Farmer</description>"), std::string::npos)
      << xml.substr(occupation, 200);
  // An uncertain date is an about date.
  EXPECT_NE(xml.find("<dateval val=\"1902\" type=\"about\"/>"), std::string::npos) << xml;
}


}  // namespace
}  // namespace zodada
