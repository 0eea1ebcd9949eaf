// Writes the seed inputs of every fuzz target: make_seeds RUN_DIR OUT_DIR. The start-up targets
// start from the shipped files, the family target from the sample family, the work-file target
// from small sound work, index and select files of the harness's family.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "common/binary_fields.h"
#include "fuzz/fuzz_support.h"
#include "core/index_file.h"
#include "core/relationship_work_file.h"
#include "core/select_file.h"

namespace fs = std::filesystem;
using namespace zodada;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

FamilyStamp Stamp() { return FamilyStamp{fuzz::kStampYear, fuzz::kStampMonthDay, fuzz::kStampTime}; }

RelWorkHeader WorkHeaderOf(uint8_t greatestDepth, uint8_t options) {
  RelWorkHeader h;
  h.state = 3;
  h.stamp = Stamp();
  h.greatestDepth = greatestDepth;
  h.options = options;
  h.highestGeneration = 1;
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_seeds RUN_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path run = argv[1], out = argv[2];
  for (size_t i = 0; i < std::size(fuzz::kStartUpFiles); ++i)
    Write(out / "startup" / fuzz::kStartUpFiles[i], std::string(1, static_cast<char>(i)) + Read(run / fuzz::kStartUpFiles[i]));

  const std::string name = Read(run / "SAMPLE" / "SAMPLE.NAM"), address = Read(run / "SAMPLE" / "SAMPLE.ADR"),
                    misc = Read(run / "SAMPLE" / "SAMPLE.OTH");
  for (char mode = 0; mode < 6; ++mode) {
    std::string seed = Int16Bytes(static_cast<int16_t>(name.size())) + Int16Bytes(static_cast<int16_t>(address.size()));
    seed += mode;
    Write(out / "family_file" / ("sample_" + std::to_string(mode)), seed + name + address + misc);
  }

  // An ancestor file (base 1, parents 2 and 3) and a descendant file (base 1, children 2 and 3).
  std::string ancestors = EncodeRelWorkHeader(WorkHeaderOf(0, 0));
  ancestors += EncodeAncestorRecord({1, 1, 1, 0, 0, 90, 0, 0, 0});
  ancestors += EncodeGenerationRecord({34, 0, 0, 0, 162, 0, 1});
  ancestors += EncodeAncestorRecord({1, 2, 2, 16, 0, 0, 34, 0, 0});
  ancestors += EncodeAncestorRecord({2, 3, 3, 32, 0, 0, 34, 0, 0});
  ancestors += EncodeGenerationRecord({90, 1, 0, 70, 0, 1, 2});
  for (int option = 0; option < 2; ++option) {
    std::string d = EncodeRelWorkHeader(WorkHeaderOf(1, static_cast<uint8_t>(option)));
    d += EncodeAncestorRecord({1, 1, 1, 0, 90, 0, 0, 0, 0});
    d += EncodeGenerationRecord({34, 0, 0, 0, 0, 0, 1});
    d += EncodeGenerationRecord({34, 0, 0, 0, 136, 0, 1});
    d += EncodeDescendantRecord({90, 0, 0, 1, 0, 0, 156, 1, 2});
    d += EncodeGenerationRecord({34, 0, 1, 90, 0, 1, 2});
    d += EncodeDescendantRecord({136, 110, 182, 2, 0, 0, 0, 1, 0});
    d += EncodeDescendantRecord({136, 110, 0, 3, 0, 0, 0, 2, 0});
    Write(out / "work_files" / ("descendants_" + std::to_string(option)), std::string(1, static_cast<char>(3 * (option + 1))) + d);
  }
  Write(out / "work_files" / "ancestors", std::string(1, '\0') + ancestors);

  IndexHeader index;
  index.stamp = Stamp();
  index.layout = 2;
  index.count = 3;
  std::string indexBytes = EncodeIndexHeader(index) + Int16Bytes(0x0101) + Int16Bytes(kPersonNumberField);
  for (int16_t p : {3, 1, 2}) indexBytes += Int16Bytes(p);
  for (char mode = 0; mode < 5; ++mode)
    Write(out / "work_files" / ("index_" + std::to_string(mode)), std::string(1, static_cast<char>(1 + 3 * mode)) + indexBytes);

  SelectHeader select;
  select.state = 2;
  select.stamp = Stamp();
  select.primary = select.total = 2;
  select.lowest = 1;
  select.highest = 3;
  const std::string selectBytes = EncodeSelectHeader(select) + std::string("\1\0\1", 3);
  for (char mode = 0; mode < 2; ++mode)
    Write(out / "work_files" / ("select_" + std::to_string(mode)), std::string(1, static_cast<char>(2 + 3 * mode)) + selectBytes);
  // The GEDCOM import: [style answered, 0 to 4, and the key poll of an Esc, top two bits][file],
  // a small file of each line style and character set.
  const std::pair<char, const char*> gedcoms[] = {
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n"
          "1 BIRT\n2 DATE ABT 1850\n2 PLAC Leeds\n1 FAMS @F1@\n1 NOTE A note\n2 CONT more\n0 @I2@ INDI\n"
          "1 NAME Mary /Hill/\n1 SEX F\n1 DEAT Y\n1 FAMS @F1@\n0 @I3@ INDI\n1 FAMC @F1@\n1 NOTE @N1@\n"
          "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 MARR\n2 DATE 4 MAR 1619\n1 DIV N\n"
          "0 @N1@ NOTE Kept\n1 CONC  apart\n0 TRLR\n"},
      {0, "\xEF\xBB\xBF" "0 HEAD\n1 CHAR UTF-8\n0 @PERSON@ INDI\n1 NAME J\xC3\xBCrgen /M\xC3\xBCller/\n"
          "\t1 BIRT\n2 DATE Bef 30 Apr 1093\n0 @I01@ INDI\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I01@\n0 TRLR\n"},
      {1, "0 HEAD\r\n1 _STY PAFV21\r\n0 @I1@ INDI\r\n1 SEX M\r\n1 FAMS @F1@\r\n0 @I2@ INDI\r\n"
          "1 FAMC @F1@\r\n0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 CHIL @I2@\r\n2 _ADO HUSB\r\n0 TRLR\r\n"},
      {2, "0 HEAD\r\n0 @1@INDI\r\n1 SEX M\r\n1 FAMS\r\n2 RIN @1@\r\n0 @2@INDI\r\n1 FAMC\r\n2 RIN @1@\r\n"
          "0 @1@FAM\r\n1 HUSB\r\n2 PTR @1@\r\n1 CHIL\r\n2 PTR @2@\r\n0 TRLR\r\n"},
      {3, "0HD\r\n1ST KDRV1\r\n0@1@IN\r\n1NA SMITH, JOHN\r\n1SX M\r\n1FK @2@\r\n1FF @M1@\r\n0@2@IN\r\n"
          "1FP @1@*\r\n0@M1@FM\r\n1HU @1@\r\n0TR\r\n"},
      {4, "0 HEAD\n1 STYL KDRV2\n0 @I1@INDI\n1 SEX M\n1 FCHI @I2@\n1 FFAM @F1@\n0 @I2@INDI\n"
          "1 FATH @I1@?\n0 @F1@FAM\n1 HUSB @I1@\n0 TRLR\n"},
      // Files whose GEDCOM 5.5 export must give back what they hold: parents without sex lines,
      // runs of blanks in a name, place and note, two blanks where a note line ends, a note
      // record that ends inside a word, and a marriage known only by its kind.
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n0 @I2@ INDI\n0 @I3@ INDI\n0 @F1@ FAM\n1 HUSB @I1@\n"
          "1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n"},
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 NAME Deimachus   (Deimakhos) /Van   Dyke/\n1 BIRT\n"
          "2 PLAC Upper   Town\n1 NOTE A   B\n0 TRLR\n"},
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 NOTE The family left the farm after the long winter "
          "of the year 1880.  Thereafter they went west.\n0 TRLR\n"},
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 NOTE He was born in the old town of        "
          "Springfield in Sangamon County, Ill. USA, in 1901\n0 TRLR\n"},
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 SEX M\n0 @F1@ FAM\n1 HUSB @I1@\n1 EVEN Yes\n"
          "2 TYPE Same Last Name as Spouse\n0 TRLR\n"},
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 ADDR 1 Main St\n2 ADR1 1 Main St\n2 CITY Leeds\n"
          "0 @I2@ INDI\n1 ADDR 2 High St\n2 ADR1 Flat 3\n0 TRLR\n"},
      {0, "0 HEAD\n1 SOUR ZODADA\n1 GEDC\n2 VERS 5.5\n2 FORM LINEAGE-LINKED\n0 @I1@ INDI\n1 SEX F\n1 BAPM\n"
          "2 DATE 1 APR 1901\n1 CREM\n2 PLAC Leeds\n1 ADDR\n2 ADR1 1 Main St\n1 PHON (312) 555-1212\n"
          "1 PHON 555-0000\n0 @F1@ FAM\n1 WIFE @I1@\n1 MARR\n2 ADDR\n3 CITY York\n2 PHON 555-0002\n1 DIV\n"
          "2 DATE 1930\n0 @F2@ FAM\n1 WIFE @I1@\n1 DIV Y\n0 TRLR\n"},
      // Notes on CONC lines (with notes imported, and without: option bit 5), a continuation
      // after a full note line, a later marriage block, pointers to records the file does not
      // have, years outside 1 to 9999.
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 NOTE @N1@\n0 @I2@ INDI\n1 NOTE Half a wo\n"
          "2 CONC rd, then \n2 CONC the rest\n0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 NOTE Fam\n2 CONC ily\n"
          "0 @N1@ NOTE\n1 CONC A shared note\n1 CHAN\n2 DATE 1 JAN 2000\n0 TRLR\n"},
      {0x20, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 NOTE @N1@\n0 @N1@ NOTE A shared\n1 CONC note\n0 TRLR\n"},
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 NOTE 12345678901234567890123456789012345678\n"
          "2 CONT next\n0 TRLR\n"},
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 SEX M\n0 @I2@ INDI\n1 SEX F\n0 @F1@ FAM\n1 HUSB @I1@\n"
          "1 WIFE @I2@\n1 MARR\n2 DATE 10 FEB 1900\n2 PLAC Paris\n1 EVEN\n2 TYPE Reunion\n2 DATE 1950\n"
          "2 PLAC Rome\n1 MARR\n2 DATE 1901\n1 EVEN\n2 TYPE TERM\n2 DATE 1960\n0 TRLR\n"},
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 FAMS @F1@\n1 FAMC @F9@\n0 @F1@ FAM\n1 HUSB @I1@\n"
          "1 WIFE @I8@\n1 CHIL @I9@\n0 TRLR\n"},
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 FAMS @F1@\n1 BIRT\n2 DATE About 14447 to 52\n1 DEAT\n"
          "2 DATE 12 JAN 10000\n1 BAPM\n2 DATE 99999\n0 @F1@ FAM\n1 WIFE @I1@\n1 MARR\n2 DATE ABT 12000\n0 TRLR\n"},
      {2, "0 HEAD\n0 @1@INDI\n1 SEX M\n1 FAMS\n2 RIN @1@\n1 FAMC\n2 RIN @9@\n0 @1@FAM\n1 HUSB\n2 PTR @1@\n1 WIFE\n"
          "2 PTR @8@\n1 CHIL\n2 PTR @7@\n0 TRLR\n"},
      {3, "0HD\r\n1ST KDRV1\r\n0@1@IN\r\n1SX M\r\n1FP @7@\r\n1FK @8@\r\n1FF @M1@\r\n0@M1@FM\r\n1HU @1@\r\n"
          "1WI @9@\r\n1HN @M9@\r\n0TR\r\n"},
      // A second birth and death block, NOTE records that no note takes, blanks at the start of
      // a CONC value, a note word longer than a line, and one that fills a line.
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 BIRT\n2 DATE 2 JAN 1600\n2 PLAC York\n1 BIRT\n"
          "2 DATE ABT 1601\n2 PLAC Hull\n1 DEAT\n2 DATE 4 MAR\n1 DEAT\n2 DATE 1660\n0 TRLR\n"},
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 NAME Ann /Lee/\n2 NOTE @N1@\n1 SOUR @S1@\n2 NOTE @N2@\n"
          "1 NOTE @N3@\n0 @N1@ NOTE On the name\n1 CONC  only\n1 CHAN\n0 @N2@ NOTE\n1 CONT Of the source\n"
          "0 @N3@ NOTE Read\n0 @N3@ NOTE Again\n0 TRLR\n"},
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 NOTE A\n2 CONC   B\n2 CONC C \n2 CONC  D\n0 @I2@ INDI\n"
          "1 NOTE @N1@\n0 @N1@ NOTE Shared\n1 CONC  note\n0 TRLR\n"},
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 NOTE See 0123456789012345678901234567890123456789"
          "0123456789012345678901234567890123456789 now\n0 TRLR\n"},
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 NOTE See 0123456789012345678901234567890123456789"
          "012345678901234567890123456789 now\n0 TRLR\n"},
      // Header lines that are not taken (below a structure the header does not read too, and a
      // first record line the reader cuts), a later birth or death block's time and quality
      // marks, and blanks at the start of a CONT value.
      {0, "0 HEAD\n1 SOUR FTM\n2 VERS 24.0\n2 CORP The Company\n3 ADDR 30 Union Wharf\n4 CONT Boston\n"
          "3 PHON (617) 227-6681\n1 GEDC\n2 VERS 5.5\n1 NOTE First\n2 CONT Second\n2 CONT Third\n0 @U1@ SUBM\n"
          "1 NAME Paul\n1 EMAIL p@example.org\n1 ADDR\n2 CITY Leeds\n0 @I1@ INDI "
          "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n"
          "1 NAME Ann /Lee/\n1 TITL Dr\n0 TRLR\n"},
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 BIRT\n2 DATE 2 JAN 1600\n2 TIME 10:30\n1 BIRT\n"
          "2 DATE ABT 1601\n2 _QUA ?\n2 TIME 11:00\n1 DEAT\n2 TIME 8:15\n1 DEAT\n2 DATE 1650\n2 _QUA !\n"
          "2 TIME 9:00\n0 @I2@ INDI\n1 BIRT\n2 PLAC York\n1 BIRT\n2 DATE 1700\n2 _QUA ?\n2 TIME 6:00\n"
          "2 DATE 1701\n2 _QUA !\n0 TRLR\n"},
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 NOTE A\n2 CONT   B\n2 CONT C\n0 @I2@ INDI\n"
          "1 NOTE @N1@\n0 @N1@ NOTE Shared\n1 CONT  note\n0 @F1@ FAM\n1 WIFE @I1@\n1 NOTE Of\n"
          "2 CONT  the family\n0 TRLR\n"},
      // Values on event, work and education lines, and a date of a work record that is no period.
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 EVEN White\n2 TYPE Race\n1 EVEN Y\n2 TYPE CENSUS\n"
          "1 OCCU US President No. 42, Democratic\n2 DATE 20 JAN 1993\n1 OCCU Farmer\n2 _TIT Farmer\n1 OCCU Clerk\n"
          "2 _TIT Teacher\n2 DATE from 1900 until 1910\n1 EDUC BA\n0 TRLR\n"},
      // A run of blanks across a note line's end.
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 NOTE xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
          "     yyy\n0 TRLR\n"},
      // An event's type under its own tag, LDS ordinances, an address inside a birth block, an
      // event's two places, a family event before the marriage block, and Esc at the third key
      // poll, between a family and its only partner.
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 BAPM\n2 TYPE Infant\n1 BAPL\n2 DATE CHILD\n1 ENDL\n"
          "1 BIRT\n2 ADDR St. Marks Hospital\n3 CITY Salt Lake City\n2 PHON 555-1212\n1 ORDN\n"
          "2 PLAC Notre-Dame-de-Bonne-Nouvelle\n2 PLAC Cathedral of Saint Mary the Virgin\n0 TRLR\n"},
      {0, "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n1 SEX F\n0 @F1@ FAM\n1 WIFE @I1@\n1 EVEN\n"
          "2 TYPE Engagement\n2 DATE 1899\n2 PLAC Rome\n1 MARR\n2 DATE 10 FEB 1900\n2 PLAC Paris\n0 TRLR\n"},
      {'\xC0', "0 HEAD\n1 GEDC\n2 VERS 5.5\n0 @I2@ INDI\n1 NAME Cy /Bo/\n0 @F1@ FAM\n1 HUSB @I1@\n1 MARR\n"
                "2 PLAC Paris\n1 NOTE Wed\n1 ADDR\n2 CITY York\n0 @I1@ INDI\n0 TRLR\n"},
  };
  int n = 0;
  for (const auto& [style, text] : gedcoms)
    Write(out / "gedcom_import" / ("file_" + std::to_string(++n)), std::string(1, style) + text);

  // The validation: the sample family unchanged, and one byte of each file changed.
  Write(out / "validation" / "sound", "");
  Write(out / "validation" / "one_byte_each", std::string("\0\x91\0\0\7\1\x20\0\0\3\2\x40\0\0\x0c", 15));
  for (const auto& [name, bytes] : fuzz::ReportChartSeeds(run.string())) Write(out / "report_charts" / name, bytes);
  return 0;
}
