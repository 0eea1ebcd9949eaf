// The mail-merge export and listing: exact file bytes for the option sets that change a line's
// layout (couples and titles, short and long addresses, the names line, empty columns), each
// file read back by a CSV reader; the questions, the counters and the listing's pages.
#include "utilities/mail_merge.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/channels.h"
#include "core/program_entry.h"
#include "core/program_entries.h"
#include "reporting/list_fixture.h"
#include "reporting/page_layer.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/utility_runner.h"
#include "core/selection.h"

namespace zodada::testing {
namespace {

// A CSV reader: fields separated by commas, a quoted field may hold commas and doubled quotes.
std::vector<std::vector<std::string>> ReadCsv(const std::string& bytes) {
  // Rows and fields are collected one character at a time, and `quoted` decides whether a comma or
  // CR LF is a separator or part of the text.
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, any = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (quoted) {
      // A doubled quote stands for one quote, and the extra ++i skips its second half. In "Anna
      // ""Nan""" the last three quotes give one quote character and then close the field.
      if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') field += '"', ++i;
      else if (c == '"') quoted = false;
      else field += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      // The field is stored even when empty, so 1,, counts as three fields and empty columns can
      // be checked by number.
      row.push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      // Only the pair CR LF outside quotes ends a line; a lone CR or LF becomes part of the field.
      // The ++i steps over the LF.
      row.push_back(field);
      rows.push_back(row);
      row.clear();
      field.clear();
      ++i;
    } else {
      field += c;
    }
    any = true;
  }
  // After a complete last line both row and field are empty again. Anything left over belongs to
  // an unfinished line, which is reported here and is not among the returned rows.
  EXPECT_TRUE(!any || (row.empty() && field.empty())) << "the last line has no CR LF";
  return rows;
}

// Each test starts with the same five persons, all selected, and the family files closed. A test
// that changes a person must reopen the files first and close them again before it exports.
class MailMergeTest : public ListProgramTest {
 protected:
  void SetUp() override {
    ListProgramTest::SetUp();
    BuildFamily();
  }

  void BuildFamily() {
    // The persons get the numbers 1 to 5 in this order, and the expected lines rely on it. Year
    // and month-day are separate arguments: 1900 and 301 come out as 19000301.
    john = AddPerson("ADAMS", "John", "M", 1900, 301, 1970, 1015);
    mary = AddPerson("BROWN", "Mary", "F", 1902, 0);
    peter = AddPerson("ADAMS", "Peter", "M", 1925, 0, 0, 0, john, mary);
    // Anna covers two edge cases: quotes inside a name, and a birthday without a year, which is
    // exported as 00000315.
    anna = AddPerson("CLARK", "Anna \"Nan\"", "F", 0, 315);
    bob = AddPerson("CLARK", "Bob", "M", 1920, 0);
    const int16_t m = AddMarriage(john, mary, 1924, 612);
    AddPlaces(kOwnerPerson, john, "Salem", "Boston");
    AddPlaces(3, m, "Boston, MA", "");
    const int16_t d = AddMarriage(bob, anna, 1945);
    // The marriage is read into the shared Marriage record, changed there and written back. The
    // divorce keeps Bob and Anna from being joined as a couple or added as each other's spouse.
    ReadMiscRecord(d);
    Marriage.endType = FixedText("Divorced", 12);
    WriteMiscRecord();
    const int16_t a = AddAddress(kOwnerPerson, john, "1 Main St", "Springfield");
    ReadAddress(a);
    // Both the short and the long form of the address are filled, so the same family serves either
    // file layout. The short telephone is padded with zeros: 212, 5 and 31 become (212) 005-0031.
    AddressShort.areaCode = 212;
    AddressShort.exchange = 5;
    AddressShort.number = 31;
    AddressLong.telephone = FixedText("+1 212 5550031", 14);
    AddressLong.country = FixedText("USA", 16);
    WriteAddress();
    // The address counts as John's once his record points to it; the other four persons have none,
    // which gives the empty address columns.
    ChangePerson(john, [a](PersonRecord& p) { p.firstAddress = a; });
    CloseFamilyFiles();
    // The marks are indexed by person number, so six entries are needed for persons 1 to 5. The
    // counts are kept separately and must be set to match.
    SelectionMarks.assign(6, 1);
    SelectedCount = PrimaryCount = 5;
    TransferPath = dir.path().string() + "/";
    FileNames[12] = FixedText("MAILMERG.CSV", 12);
  }

  // An ASSERT in a helper leaves only the helper, so the calling test goes on after a failure
  // here.
  void ReopenForWriting() {
    OpenFamilyFiles("WRITE");
    ASSERT_EQ(StatusFlag, kTrue);
  }

  // The shipped MMEX definition with options changed; every "MMnn" not named is off when `only`.
  void Options(std::initializer_list<std::pair<const char*, int16_t>> options, bool only = true) {
    EnterProgram("KDRMLMG");
    LoadReportDefinitions("MMEX");
    ASSERT_EQ(StatusFlag, kTrue);
    const int entry = FindReportEntry("MMEX");
    // Each option text holds its key in the first four characters and its value as a two-byte
    // binary number in the next two. The value 2 means off and 1 means on; only the loaded texts
    // change, not the shipped file.
    for (int16_t s : ChainSlots(ReportOptionLinks, ReportCatalog[static_cast<size_t>(entry)].firstOptionString)) {
      std::string& text = ReportOptionTexts[static_cast<size_t>(s)];
      if (only && text.substr(0, 2) == "MM") text.replace(4, 2, IntToBin2(2));
      for (const auto& [key, value] : options)
        if (text.substr(0, 4) == key) text.replace(4, 2, IntToBin2(value));
    }
    ReportCatalog[static_cast<size_t>(entry)].definitionFlag = kTrue;
  }

  // Runs the export in number order, the chooser confirmed; the file's bytes.
  std::string Export(const std::string& order = "1") {
    // Answers have to be queued before MailMergeMain runs, since it asks while it works. A test
    // that expects further questions queues their answers before it calls Export.
    user.Answer("MLMGM004", order);
    user.AnswerModal({kTrue, 0, std::string(1, '\0'), {}});
    ReportId = "MMEX";
    MailMergeMain("PROCESS");
    return FileBytes();
  }
  std::string FileBytes() const {
    // Binary mode keeps each CR LF as written, which the byte comparisons need. A file that does
    // not exist gives an empty string.
    std::ifstream in(dir.path() / "MAILMERG.CSV", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The file must read back with the heading's field count on every line.
  static void ExpectEvenFields(const std::string& bytes) {
    // With MM00 off there is no heading, and the first data line sets the field count for the
    // others.
    const auto rows = ReadCsv(bytes);
    ASSERT_FALSE(rows.empty());
    for (size_t i = 1; i < rows.size(); ++i)
      EXPECT_EQ(rows[i].size(), rows[0].size()) << "line " << i + 1 << " of\n" << bytes;
  }

  // BuildFamily fills these numbers, and fills them anew when a test builds the family a second
  // time.
  int16_t john = 0, mary = 0, peter = 0, anna = 0, bob = 0;
};

TEST_F(MailMergeTest, AllOptionsOffWritesNumberSurnameAndGivenNames) {
  // With the options off there is no heading and three columns remain: the number without quotes,
  // the two names with them.
  Options({});
  EXPECT_EQ(Export(),
            "1,\"ADAMS\",\"John\"\r\n"
            "2,\"BROWN\",\"Mary\"\r\n"
            "3,\"ADAMS\",\"Peter\"\r\n"
            "4,\"CLARK\",\"Anna \"\"Nan\"\"\"\r\n"
            "5,\"CLARK\",\"Bob\"\r\n");
  const auto rows = ReadCsv(FileBytes());
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[3][2], "Anna \"Nan\"");  // the quotes come back as they were
  EXPECT_EQ(user.Count("MLMGM006"), 1);
}

TEST_F(MailMergeTest, CouplesTitlesDatesPlacesAndShortAddresses) {
  Options({{"MM00", 1}, {"MM03", 1}, {"MM04", 1}, {"MM05", 1}, {"MM07", 1}, {"MM11", 1}});
  const std::string bytes = Export();
  // Mary has no line of her own: her name and birth date stand on John's line under the joint
  // title. Bob and Anna are divorced, so each keeps a line, and Peter has no spouse. Empty columns
  // are bare commas in this layout.
  EXPECT_EQ(bytes,
            "\"Number\",\"Title\",\"Surname\",\"Given Names\",\"Birth Date\",\"Birth Place\",\"Death Date\","
            "\"Death Place\",\"Spouse Given Names\",\"Spouse Birth Date\",\"Spouse Birth Place\","
            "\"Spouse Death Date\",\"Spouse Death Place\",\"Telephone\",\"Address 1\",\"Address 2\",\"City\","
            "\"State\",\"Postal Code\"\r\n"
            "1,\"Mr. and Mrs.\",\"ADAMS\",\"John\",19000301,\"Salem\",19701015,\"Boston\",\"Mary\",19020000,,,,"
            "\"(212) 005-0031\",\"1 Main St\",,\"Springfield\",\"ST\",\"12345\"\r\n"
            "3,\"Mr.\",\"ADAMS\",\"Peter\",19250000,,,,,,,,,,,,,,\r\n"
            "4,\"Ms.\",\"CLARK\",\"Anna \"\"Nan\"\"\",00000315,,,,,,,,,,,,,,\r\n"
            "5,\"Mr.\",\"CLARK\",\"Bob\",19200000,,,,,,,,,,,,,,\r\n");
  ExpectEvenFields(bytes);
  // The panel: 5 lines, one couple, 5 names, dates, places, one address.
  const CounterPanel& panel = UPgm().panels["MAILMERG"];
  // The heading counts as a line, so 1 + 4 gives 5. Names are four line owners and Mary; the six
  // dates are John's two and one birth date for each of the others; the two places are Salem and
  // Boston.
  EXPECT_EQ(MailMergeCounters[0], 5);
  EXPECT_EQ(MailMergeCounters[10], 1);
  EXPECT_EQ(MailMergeCounters[1], 5);
  EXPECT_EQ(MailMergeCounters[3], 6);
  EXPECT_EQ(MailMergeCounters[4], 2);
  EXPECT_EQ(MailMergeCounters[5], 1);
  // The panel holds right-aligned text and has its own order: its value 1 shows the couple, not
  // MailMergeCounters[1], which is 5.
  EXPECT_EQ(panel.values[0], "     5");
  EXPECT_EQ(panel.values[1], "    1");
}

TEST_F(MailMergeTest, SeparateLinesWhenTheWifeKeepsHerSurnameOrIsNotSelected) {
  Options({{"MM07", 1}, {"MM11", 1}, {"MM00", 1}});
  ReopenForWriting();
  // Bit 0x80 marks a wife who keeps her surname. It splits the couple into two lines, and the
  // comma at the end of each is the empty spouse column.
  ChangePerson(mary, [](PersonRecord& p) { p.flags |= 0x80; });
  CloseFamilyFiles();
  std::string bytes = Export();
  EXPECT_NE(bytes.find("1,\"Mr.\",\"ADAMS\",\"John\",\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("2,\"Ms.\",\"BROWN\",\"Mary\",\r\n"), std::string::npos) << bytes;
  ExpectEvenFields(bytes);

  ReopenForWriting();
  // The flag is cleared again so that the second half tests only the missing selection.
  ChangePerson(mary, [](PersonRecord& p) { p.flags &= 0x7f; });
  CloseFamilyFiles();
  // Taking the mark away does not change the count, so SelectedCount is lowered by hand. The
  // answer N then leaves Mary unselected, and John is titled as a single person.
  SelectionMarks[static_cast<size_t>(mary)] = 0;
  SelectedCount = 4;
  user.Answer("MLMGM011", "N");
  bytes = Export();
  EXPECT_NE(bytes.find("1,\"Mr.\",\"ADAMS\",\"John\",\r\n"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("BROWN"), std::string::npos);
}

TEST_F(MailMergeTest, MarriageColumnsSpouseNumbersAndMarriedSurnames) {
  Options({{"MM01", 1}, {"MM02", 1}, {"MM03", 1}, {"MM04", 1}, {"MM06", 1}, {"MM10", 1}});
  const std::string bytes = Export();
  // After the person's number come father, mother and spouse, with 0 for none: Peter has 1,2,0.
  // Mary appears under her husband's surname, and empty columns are written as a pair of quotes
  // with this option set.
  EXPECT_EQ(bytes,
            "1,0,0,2,\"ADAMS\",\"John\",19000301,\"Salem\",19701015,\"Boston\",19240612,\"Boston, MA\"\r\n"
            "2,0,0,1,\"ADAMS\",\"Mary\",19020000,\"\",\"\",\"\",19240612,\"Boston, MA\"\r\n"
            "3,1,2,0,\"ADAMS\",\"Peter\",19250000,\"\",\"\",\"\",\"\",\"\"\r\n"
            "4,0,0,5,\"CLARK\",\"Anna \"\"Nan\"\"\",00000315,\"\",\"\",\"\",19450000,\"\"\r\n"
            "5,0,0,4,\"CLARK\",\"Bob\",19200000,\"\",\"\",\"\",19450000,\"\"\r\n");
  // Persons 1, 2, 4 and 5 count; a divorced marriage still fills the spouse and marriage columns.
  EXPECT_EQ(MailMergeCounters[2], 4);  // the lines of married persons
  ExpectEvenFields(bytes);
}

TEST_F(MailMergeTest, LongAddressesHaveSevenNamedColumns) {
  CloseFamilyFiles();
  // The address form is chosen when the family files are created, so the existing ones must go
  // before INIT asks its two questions. The family is then built again in the new files.
  for (int slot = 1; slot <= 3; ++slot) std::filesystem::remove(dir.path() / RTrim(FileNames[slot]));
  user.AnswerNext("N");
  user.AnswerNext("2");  // long addresses
  OpenFamilyFiles("INIT");
  ASSERT_EQ(StatusFlag, kTrue);
  CloseFamilyFiles();
  OpenFamilyFiles("WRITE");
  BuildFamily();
  Options({{"MM00", 1}, {"MM05", 1}});
  const std::string bytes = Export();
  // The long form writes the telephone as it was typed and adds the country, which makes seven
  // address columns against six in the short form.
  EXPECT_EQ(bytes,
            "\"Number\",\"Surname\",\"Given Names\",\"Telephone\",\"Address 1\",\"Address 2\",\"City\",\"State\","
            "\"Postal Code\",\"Country\"\r\n"
            "1,\"ADAMS\",\"John\",\"+1 212 5550031\",\"1 Main St\",,\"Springfield\",,\"12345\",\"USA\"\r\n"
            "2,\"BROWN\",\"Mary\",,,,,,,\r\n"
            "3,\"ADAMS\",\"Peter\",,,,,,,\r\n"
            "4,\"CLARK\",\"Anna \"\"Nan\"\"\",,,,,,,\r\n"
            "5,\"CLARK\",\"Bob\",,,,,,,\r\n");
  ExpectEvenFields(bytes);
}

TEST_F(MailMergeTest, AddsTheSpousesOfTheSelectedPersons) {
  Options({{"MM07", 1}});
  // Only John and Anna are selected, one with a current spouse and one divorced, so a single run
  // shows both outcomes.
  SelectionMarks.assign(6, 0);
  SelectionMarks[static_cast<size_t>(john)] = SelectionMarks[static_cast<size_t>(anna)] = 1;
  SelectedCount = PrimaryCount = 2;
  user.Answer("MLMGM011", "Y");
  user.Answer("MLMGM012", "N");
  const std::string bytes = Export();
  // Mary joins (John's latest marriage); Bob does not (divorced).
  EXPECT_EQ(SelectionMarks[static_cast<size_t>(mary)], 1);
  EXPECT_EQ(SelectionMarks[static_cast<size_t>(bob)], 0);
  EXPECT_EQ(SelectedCount, 3);
  EXPECT_EQ(user.Count("MLMGM014"), 1);
  // Mary is now selected but still gets no line of her own, because John's line carries her name.
  // Anna's spouse column stays empty.
  EXPECT_EQ(bytes, "1,\"ADAMS\",\"John\",\"Mary\"\r\n4,\"CLARK\",\"Anna \"\"Nan\"\"\",\r\n");
}

TEST_F(MailMergeTest, NothingSelectedAndEscapes) {
  Options({});
  // An empty selection ends the run before any question is asked, so no answer is queued and no
  // file is created.
  SelectedCount = 0;
  ReportId = "MMEX";
  MailMergeMain("PROCESS");
  EXPECT_EQ(user.ids().back(), "No Records have been selected...");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "MAILMERG.CSV"));

  SelectedCount = 5;
  // Esc at the order question also ends the run before the file is opened or a panel is shown.
  user.Answer("MLMGM004", "\x1b");
  MailMergeMain("PROCESS");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "MAILMERG.CSV"));
  EXPECT_TRUE(UPgm().shownPanel.empty());

  // Esc during the loop: the line being written is finished, "MLMGM006" still shown.
  user.EscAfterPolls(2);
  EXPECT_EQ(Export(), "1,\"ADAMS\",\"John\"\r\n2,\"BROWN\",\"Mary\"\r\n");
  EXPECT_EQ(user.Count("MLMGM006"), 1);
}

TEST_F(MailMergeTest, AWriteErrorIsShownAndTheRunEnds) {
  Options({});
  FailNthWrite(3);
  const std::string bytes = Export();
  EXPECT_EQ(user.Count("MLMGM009"), 1);
  EXPECT_EQ(user.Count("MLMGM006"), 1);
  EXPECT_EQ(bytes.find("3,"), std::string::npos);
  FailNthWrite(0);
}


// The listing of a mail-merge file and the opener behind it.
class MailMergeListingTest : public MailMergeTest {
 protected:
  // Binary mode stores the bytes as given, and an existing file of that name is replaced, so a
  // test can list one name with changing contents.
  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(dir.path() / name, std::ios::binary);
    out << bytes;
  }
  // Each call queues its own chooser answer, so a test may list as often as it needs.
  std::string List() {
    user.AnswerModal({kTrue, 0, std::string(1, '\0'), {}});
    ReportId = "MMLS";
    MailMergeMain("PRINT");
    return ReportFileText();
  }
};

TEST_F(MailMergeListingTest, LongLinesGoOnAtColumnFiveFromTheirNextNonBlank) {
  WriteFile("MAILMERG.CSV", "1,\"ADAMS\"\r\n");
  // This first listing only serves to set the page's text width, from which the lines below are
  // built.
  List();
  const size_t w = static_cast<size_t>(PageState.textWidth);
  ASSERT_GT(w, 20u);
  // A line of exactly w characters must not wrap; one more character must move alone to the next
  // line.
  std::string exact(w, 'a');
  std::string longer = std::string(w, 'b') + "c";
  // The first line takes the w - 2 letters and two of the five blanks; the other three are
  // dropped. The next holds four blanks, the e and w - 5 letters f, which fills w, and the
  // remaining five go to a third line.
  std::string spaced = std::string(w - 2, 'd') + "     e" + std::string(w, 'f');
  WriteFile("MAILMERG.CSV", "1,\"ADAMS\",\"John\"\r\n" + exact + "\r\n" + longer + "\r\n" + spaced + "\r\n   \r\n2,\"END\"\r\n");
  const std::string text = List();
  ExpectGolden("mail_merge_listing.txt", text);
  const std::string margin(5, ' ');  // the page's inside margin
  EXPECT_NE(text.find("\n" + margin + exact + "\n"), std::string::npos);
  EXPECT_NE(text.find("\n" + margin + "    c\n"), std::string::npos);
  EXPECT_NE(text.find("\n" + margin + "    e" + std::string(w - 5, 'f') + "\n" + margin + "    fffff\n"),
            std::string::npos);
}

TEST_F(MailMergeListingTest, TheRepeatPassReadsTheFileJustPrintedAndAQuietEmptyFileEnds) {
  WriteFile("CHOSEN.CSV", "9,\"CHOSEN\"\r\n");
  WriteFile("EMPTY.CSV", "");
  MailMergeFileName = FixedText("MAILMERG.CSV", 12);
  // The chooser stored another name in slot 12: the open uses it, the slot gets its name back.
  FileNames[12] = FixedText("CHOSEN.CSV", 12);
  user.AnswerModal({kTrue, 0, std::string(1, '\0'), {}});
  OpenMailMergeFile("READ");
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(ChannelPath(5), dir.path().string() + "/CHOSEN.CSV");
  EXPECT_EQ(FileNames[12], FixedText("MAILMERG.CSV", 12));
  // READQ opens the last file again without the chooser, so no answer is queued. It finds
  // CHOSEN.CSV although slot 12 already holds the other name.
  OpenMailMergeFile("READQ");
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(ChannelPath(5), dir.path().string() + "/CHOSEN.CSV");

  // The file emptied meanwhile, read quietly: one message and the open fails, no loop.
  CloseAllFiles();
  WriteFile("CHOSEN.CSV", "");
  OpenMailMergeFile("READQ");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(user.Count("MLMGM007"), 1);

  // Through the chooser: the message, then the chooser again.
  FileNames[12] = FixedText("EMPTY.CSV", 12);
  MailMergeFileName = FileNames[12];
  // The first answer accepts the empty file and the second is Esc (27). Without the second the
  // repeated chooser would have nothing to end it.
  user.AnswerModal({kTrue, 0, std::string(1, '\0'), {}});
  user.AnswerModal({0, 27, "\x1b", {}});
  OpenMailMergeFile("READ");  // the chooser again after the message, then Esc
  EXPECT_EQ(StatusFlag, kFalse);
  // The count runs over the whole test: one message from the quiet read and one from the chooser.
  EXPECT_EQ(user.Count("MLMGM007"), 2);
  CloseAllFiles();
  user.AnswerModal({0, 27, "\x1b", {}});
  OpenMailMergeFile("WRITE");  // chooser cancelled: nothing opened, no message
  EXPECT_EQ(StatusFlag, kFalse);
}

TEST_F(MailMergeListingTest, InitListsBothCodesInTheUtilityRunner) {
  UtilityId = "MLMG";
  ReportId = "MMEX";
  MailMergeMain("INIT");
  EXPECT_EQ(UPgm().codes, (std::vector<std::string>{"MMEX", "MMLS"}));
  EXPECT_EQ(UPgm().buttonCaptions[2], "Process");
  EXPECT_TRUE(UPgm().buttonEnabled[1]);
  // The index counts from 0, so 1 picks MMLS. The choice changes the caption of button 2 and
  // disables button 1, which only the export code has enabled.
  UPgm().ChooseCode(1);
  EXPECT_EQ(UPgm().buttonCaptions[2], "Print");
  EXPECT_FALSE(UPgm().buttonEnabled[1]);
}

}  // namespace
}  // namespace zodada::testing

namespace zodada::testing {
namespace {

// The mail merge listing on every page of the printer page table.
TEST_F(MailMergeListingTest, EveryPageKeepsOrTells) {
  WriteFile("MAILMERG.CSV", "1,\"ADAMS\",\"John\",\"12 Long Street, Springfield\"\r\n2,\"END\"\r\n");
  // The listing runs anew for each page setup, and the same input file serves all of them because
  // listing only reads it.
  ExpectEveryPageKeepsOrTells([&] { return List(); });
}

}  // namespace
}  // namespace zodada::testing
