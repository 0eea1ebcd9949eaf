// The report definition file: what the loader makes of a file the writer laid out, codes with
// no definition, the older header, the opener's refusals, saving option values and releasing.
#include "core/report_definitions.h"

#include <filesystem>
#include <fstream>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/messages.h"
#include "reporting/report_fixture.h"

namespace zodada::testing {
namespace {

using DefinitionsTest = ReportFileTest;

// Follows the links from the catalog entry's first slot, so the texts come back in chain order,
// whichever slots they occupy. Entry 0 holds what the file defines for all reports.
std::vector<std::string> HeadingTexts(int entry) {
  std::vector<std::string> out;
  for (int16_t s : ChainSlots(HeadingLineLinks, ReportCatalog[entry].firstHeadingLine))
    out.push_back(DefinitionHeadingLines[s]);
  return out;
}

std::vector<std::string> NamedTexts(int entry) {
  std::vector<std::string> out;
  for (int16_t s : ChainSlots(ReportTextLinks, ReportCatalog[entry].firstNamedText))
    out.push_back(ReportTextHeads[s].substr(0, 8) + "=" + ReportLineTexts[s]);
  return out;
}

std::vector<std::string> FieldTexts(int entry) {
  std::vector<std::string> out;
  for (int16_t s : ChainSlots(ReportFieldLinks, ReportCatalog[entry].firstFieldLabel)) {
    // The slot holds a packed field; unpacking it gives the code and column, while the label text
    // lies in a parallel array under the same slot number.
    ReportField h = ReportFieldFromBytes(ReportFieldDefs[s]);
    out.push_back(h.code + ":" + std::to_string(h.column) + ":" + ReportFieldTexts[s]);
  }
  return out;
}

using Pairs = std::vector<std::pair<std::string, int16_t>>;

TEST_F(DefinitionsTest, AWrittenFileLoadsBackWhole) {
  WriteFile(SampleContents());
  // The order given here fixes the catalog entries: ARPT becomes 1 and DRPT 2.
  ListReportCodes({"ARPT", "DRPT"});
  LoadReportDefinitions("INITIAL");  // definitions resident: every definition is read
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(MessagesResident, kTrue);
  EXPECT_EQ(RunState.reportPrefix, "KDR");
  EXPECT_TRUE(user.Messages().empty());
  EXPECT_TRUE(ReportCatalog[1].loaded && ReportCatalog[2].loaded);

  EXPECT_EQ(NamedTexts(0), (std::vector<std::string>{"COPYRITE=Made [DATE]", "BLANKPG =<<Blank>>"}));
  EXPECT_EQ(FieldTexts(0), (std::vector<std::string>{"01010:5:Bornb.Birth"}));
  EXPECT_EQ(Options(0), (Pairs{{"HEAD", 2}, {"AREF", 1}}));
  EXPECT_EQ(Options(1), (Pairs{{"AREF", 2}, {"BGPP", 7}, {"APST", 4}}));
  EXPECT_EQ(HeadingTexts(1), (std::vector<std::string>{"H01Left<<Centre>>Right", "T49The ancestors"}));
  EXPECT_EQ(NamedTexts(1), (std::vector<std::string>{"ANCWORD =ancestor"}));
  EXPECT_EQ(FieldTexts(1), (std::vector<std::string>{"02010:9:Xyz"}));
  EXPECT_EQ(Options(2), (Pairs{{"MARY", 1}}));
  EXPECT_TRUE(HeadingTexts(2).empty());

  // The definitions are in memory by now; this call makes ARPT the current report and fills
  // ReportDef from its entry.
  LoadReportDefinitions("ARPT");
  EXPECT_EQ(RunState.currentReportDefinition, 1);
  EXPECT_EQ(ReportDef.code, "ARPT");
  EXPECT_EQ(ReportDef.reportNumber, 1);
  EXPECT_EQ(RTrim(ReportDef.description), "Ancestors");
  EXPECT_EQ(ReportDef.messageCodes[3], "M017");
  EXPECT_EQ(ReportDef.optionCount, 3);
  EXPECT_EQ(ReportDef.headingCount, 2);
  EXPECT_EQ(ReportDef.textWidth, 72);
  EXPECT_EQ(ReportDef.linesBeforeFooting, 4);

  // Element 0 is the number of entries as text, and each entry keeps its own number in the first
  // two columns, as in " 1Jan".
  EXPECT_EQ(ReportMonths, (std::vector<std::string>{"3", " 0   ", " 1Jan", " 2Feb"}));
  EXPECT_EQ(ReportRelations, (std::vector<std::string>{"1", " 1---Not Related"}));
  // REFERENC entries go to the element of their number; 0 and numbers above the count drop.
  EXPECT_EQ(RefKindTexts, (std::vector<std::string>{"4", "me", "sp", "", ""}));
  EXPECT_TRUE(ReportGenders.empty());
}

TEST_F(DefinitionsTest, CodesLoadOnDemandWhenNotResident) {
  WriteFile(SampleContents());
  ListReportCodes({"ARPT", "DRPT"});
  // With this off, INITIAL reads the directory but no report definition, so a later request for a
  // code has to go back to the file.
  RunState.definitionsResident = 0;
  LoadReportDefinitions("INITIAL");
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(MessagesResident, kFalse);
  EXPECT_FALSE(ReportCatalog[1].loaded);
  // The position comes from the directory, so it is known although the definition has not been
  // read.
  EXPECT_EQ(ReportCatalog[2].filePosition > 0, true);

  LoadReportDefinitions("DRPT");
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(RTrim(ReportDef.description), "Descendants");
  EXPECT_EQ(Options(2), (Pairs{{"MARY", 1}}));

  // Loaded already: nothing is read again, so the file may even be gone.
  std::filesystem::remove(FilePath());
  // The missing file leads to a message, and this key is the answer that gives up on it.
  user.AnswerKey(kKeyEsc);
  LoadReportDefinitions("ARPT");
  EXPECT_EQ(StatusFlag, kFalse);  // ARPT was never loaded and the file is gone
  EXPECT_TRUE(WasShown("XXXXM030"));
  const size_t shown = user.Messages().size();
  LoadReportDefinitions("DRPT");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(RTrim(ReportDef.description), "Descendants");
  EXPECT_EQ(user.Messages().size(), shown);
}

TEST_F(DefinitionsTest, ACodeWithoutADefinitionGetsAPlaceholderThatStillSeesTheDefaults) {
  WriteFile(SampleContents());
  // ZZZZ is listed but absent from the file. It takes entry 2 all the same, which moves DRPT to
  // entry 3.
  ListReportCodes({"ARPT", "ZZZZ", "DRPT"});
  LoadReportDefinitions("INITIAL");
  EXPECT_FALSE(ReportCatalog[2].loaded);  // skipped by the resident load
  LoadReportDefinitions("ZZZZ");
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(RTrim(ReportDef.description), "*** ZZZZ ***");
  EXPECT_EQ(RTrim(ReportDef.description).size(), 12u);
  // The placeholder gets M015 to M019, from 4 + m for m = 1 to 5.
  for (int m = 1; m <= 5; ++m) EXPECT_EQ(ReportDef.messageCodes[m], "M01" + std::to_string(4 + m));
  EXPECT_EQ(ReportDef.optionCount + ReportDef.headingCount + ReportDef.textCount + ReportDef.fieldCount, 0);
  EXPECT_TRUE(Options(2).empty());
  // The placeholder has no options of its own, so the lookup falls through to entry 0, where HEAD
  // is 2.
  EXPECT_EQ(GetReportOption("HEAD"), 2);  // the default report's option
  EXPECT_TRUE(user.Messages().empty());
}

TEST_F(DefinitionsTest, UnlistedCodesAreReported) {
  WriteFile(SampleContents());
  ListReportCodes({"DRPT"});  // the file also holds ARPT
  user.AnswerKey(kKeyEnter);
  user.AnswerKey(kKeyEnter);
  LoadReportDefinitions("INITIAL");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_TRUE(WasShown("XXXXM038"));
  EXPECT_EQ(RTrim(MsgContext.variableText), "ARPT");
  // DRPT is the only code listed, so it is entry 1 here. The unlisted ARPT is reported and passed
  // over without failing the load.
  EXPECT_TRUE(ReportCatalog[1].loaded);

  // A code outside the catalog fails, unlike a listed code without a definition, which gets a
  // placeholder.
  LoadReportDefinitions("QQQQ");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_TRUE(WasShown("XXXXM039"));
  EXPECT_EQ(RTrim(MsgContext.variableText), "QQQQ");
}

TEST_F(DefinitionsTest, AnOlderFileHasA22ByteHeaderAndNoDefaultOptions) {
  ReportFileContents c = SampleContents();
  // The older layout has no room for default options: the two bytes cut out below are their count,
  // which must be 0 for the rest to line up.
  c.defaultOptions.clear();
  std::string bytes = WriteFile(c);
  // The older layout: status 0, the directory right after 22 bytes, positions 2 lower.
  std::string old = bytes.substr(0, 22) + bytes.substr(24);
  old[3] = '\0';
  PutInt16(old, 21, 7);  // not a count in this layout
  // The directory starts at position 23 with 10 bytes for each report, and the file position is
  // the last two of them, at 31 and 41. Each drops by 2 because everything behind the header moved
  // forward by two bytes.
  for (int d = 0; d < 2; ++d) PutInt16(old, 23 + 10 * d + 8, static_cast<int16_t>(GetInt16(old, 23 + 10 * d + 8) - 2));
  dir.Write("KDRRPTS.RDF", old);
  ListReportCodes({"ARPT", "DRPT"});
  LoadReportDefinitions("INITIAL");
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_TRUE(user.Messages().empty());
  EXPECT_TRUE(Options(0).empty());
  EXPECT_EQ(NamedTexts(0).size(), 2u);
  EXPECT_EQ(Options(1), (Pairs{{"AREF", 2}, {"BGPP", 7}, {"APST", 4}}));
}

TEST_F(DefinitionsTest, AFileThatCannotBeUsedLeavesTheTableDefaultsAndPlaceholders) {
  struct Case {
    std::string name;
    std::string bytes;       // empty: no file
    std::vector<int> keys;   // answers to the messages shown
    std::string message;
    bool used;
  };
  std::string good, problem;
  ASSERT_TRUE(ReportFileBytes(SampleContents(), good, problem));
  std::string wrongKind = good, confirm = good, truncated = good.substr(0, good.size() - 3);
  // The first three bytes name the kind of file and the fourth is its status; a status of 2 makes
  // the opener ask before it goes on.
  wrongKind.replace(0, 3, "TDF");
  confirm[3] = '\2';
  const Case cases[] = {
      {"missing", "", {kKeyEsc}, "XXXXM030", false},
      {"wrong kind", wrongKind, {kKeyEnter}, "XXXXM033", false},
      {"confirm refused", confirm, {'N'}, "XXXXM037", false},
      {"confirm accepted", confirm, {'Y'}, "XXXXM037", true},
  };
  for (const Case& c : cases) {
    // The reset also clears the option table, the start directory and the prefix, so these are set
    // again for each case.
    ResetAllState();
    InstallOptionTable(StandardOptionRows());
    StartDir = dir.path().string() + "/";
    Config.reportPrefix = "KDR";
    // Removes the file left by the case before, so that a case without bytes really runs without a
    // file.
    std::filesystem::remove(FilePath());
    if (!c.bytes.empty()) dir.Write("KDRRPTS.RDF", c.bytes);
    ScriptedUser u;
    for (int k : c.keys) u.AnswerKey(k);
    ListReportCodes({"ARPT", "DRPT"});
    LoadReportDefinitions("INITIAL");
    EXPECT_EQ(StatusFlag, kTrue) << c.name;
    ASSERT_FALSE(u.Messages().empty()) << c.name;
    EXPECT_EQ(u.MessageIds()[0], c.message) << c.name;
    // An empty queue shows that each key was asked for, so the message expected did stop for its
    // answer.
    EXPECT_EQ(u.pending(), 0u) << c.name;
    EXPECT_EQ(ReportCatalog[1].loaded != 0, c.used) << c.name;
    EXPECT_EQ(ReportOptionSets[0][11], 2) << c.name;  // AGE 3 from RPTOPTS in every case
    if (c.message == "XXXXM033") { EXPECT_EQ(RTrim(MsgContext.variableText), "RDF"); }
    EXPECT_NE(MsgContext.fileName.find("KDRRPTS.RDF"), std::string::npos) << c.name;
    // Without a usable file every code loads as its placeholder.
    LoadReportDefinitions("ARPT");
    EXPECT_EQ(StatusFlag, kTrue) << c.name;
    EXPECT_EQ(RTrim(ReportDef.description), c.used ? "Ancestors" : "*** ARPT ***") << c.name;
    EXPECT_FALSE(ChannelIsOpen(1)) << c.name;
  }

  // A damaged (cut short) file is reported as an error of the load, not read as zeros.
  ResetAllState();
  InstallOptionTable(StandardOptionRows());
  StartDir = dir.path().string() + "/";
  Config.reportPrefix = "KDR";
  dir.Write("KDRRPTS.RDF", truncated);
  ScriptedUser u;
  u.AnswerKey(kKeyEnter);
  ListReportCodes({"ARPT", "DRPT"});
  LoadReportDefinitions("INITIAL");
  // A file refused by the opener still lets INITIAL succeed with placeholders, as in the cases
  // above. One that opens but ends too early fails the whole load, and the message names the
  // request, INITIAL.
  EXPECT_EQ(StatusFlag, kFalse);
  ASSERT_EQ(u.Messages().size(), 1u);
  EXPECT_EQ(u.MessageIds()[0], "XXXXM040");
  EXPECT_EQ(RTrim(MsgContext.variableText), "INITIAL");
}

// Covers saving edited options and releasing definitions. Definitions are not resident here, so
// each one is read from the file when its code is asked for and can be given back.
class SaveTest : public ReportFileTest {
 protected:
  void SetUp() override {
    ReportFileTest::SetUp();
    RunState.definitionsResident = 0;
  }
  // Loads `code` from the file as a runner does and edits its options in memory.
  void LoadAndEdit(const std::string& code, const Pairs& values) {
    // The order matters: the codes build the catalog, INITIAL adds the file positions to it, and
    // only then can one code be loaded.
    ListReportCodes({"ARPT", "DRPT"});
    LoadReportDefinitions("INITIAL");
    LoadReportDefinitions(code);
    // A failed ASSERT leaves only this helper, and the calling test would carry on.
    ASSERT_EQ(StatusFlag, kTrue);
    const int entry = RunState.currentReportDefinition;
    for (int16_t s : ChainSlots(ReportOptionLinks, ReportCatalog[entry].firstOptionString))
      for (const auto& [key, value] : values)
        if (ReportOptionTexts[s].substr(0, 4) == key) ReportOptionTexts[s].replace(4, 2, IntToBin2(value));
    // Marks the definition as edited in this run, which also keeps ReleaseReportDefinition from
    // dropping it.
    ReportCatalog[entry].definitionFlag = -1;
  }
  // The options of `code` as a fresh run loads them from the file.
  Pairs Reloaded(const std::string& code) {
    // Drops what is in memory first; without this the edited values would be returned and the file
    // not tested at all.
    ResetReportDefinitions();
    ListReportCodes({"ARPT", "DRPT"});
    LoadReportDefinitions("INITIAL");
    LoadReportDefinitions(code);
    return Options(RunState.currentReportDefinition);
  }
};

TEST_F(SaveTest, SavedOptionsLoadBackAndTheFirstPrintedPageIsStoredAsOne) {
  WriteFile(SampleContents());
  LoadAndEdit("ARPT", {{"AREF", 1}, {"BGPP", 9}, {"APST", 1}});
  SaveReportDefinition();
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_FALSE(ChannelIsOpen(1));
  EXPECT_EQ(ReportDef.definitionFlag, 1);
  // BGPP was edited to 9 but comes back as 1, while the other two keep their edited values.
  EXPECT_EQ(Reloaded("ARPT"), (Pairs{{"AREF", 1}, {"BGPP", 1}, {"APST", 1}}));
  EXPECT_EQ(Reloaded("DRPT"), (Pairs{{"MARY", 1}}));
}

TEST_F(SaveTest, EveryOptionIsSavedWhateverTheStoredOrder) {
  std::string bytes = WriteFile(SampleContents());
  LoadAndEdit("ARPT", {{"AREF", 1}, {"BGPP", 3}, {"APST", 2}});
  // The stored options of ARPT now stand in another order than the loaded ones.
  const size_t first = static_cast<size_t>(ReportCatalog[1].filePosition) - 1 + kReportDefinitionSize;
  std::string stored = bytes.substr(first, 18);
  // Three options of 6 bytes make 18. The order AREF, BGPP, APST becomes APST, AREF, BGPP, so a
  // save that went by place would put the value of AREF under APST; it has to match the keys.
  bytes.replace(first, 18, stored.substr(12, 6) + stored.substr(0, 6) + stored.substr(6, 6));
  dir.Write("KDRRPTS.RDF", bytes);
  SaveReportDefinition();
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(Reloaded("ARPT"), (Pairs{{"APST", 2}, {"AREF", 1}, {"BGPP", 1}}));
}

TEST_F(SaveTest, TheSaveCounterCountsModulo256) {
  struct Case { int16_t stored, saved; };
  // The stored value loses its sign, goes up by one and wraps at 256: 255 gives 256 and so 0, and
  // -3 gives 3 + 1 = 4.
  for (const Case& c : {Case{0, 1}, Case{255, 0}, Case{-3, 4}, Case{41, 42}}) {
    ReportFileContents contents = SampleContents();
    contents.reports[0].def.definitionFlag = c.stored;
    WriteFile(contents);
    // The definitions of the case before are still in memory and would hide the new file.
    ResetReportDefinitions();
    LoadAndEdit("ARPT", {});
    SaveReportDefinition();
    EXPECT_EQ(ReportDef.definitionFlag, c.saved) << c.stored;
    std::string bytes = dir.Read("KDRRPTS.RDF");
    // The counter follows the four-character code, and both the file position and GetInt16 count
    // from 1, so adding 4 is enough.
    EXPECT_EQ(GetInt16(bytes, ReportCatalog[1].filePosition + 4), c.saved) << c.stored;
  }
}

TEST_F(SaveTest, NothingIsWrittenToADefinitionThatIsNotTheOneLoaded) {
  std::string bytes = WriteFile(SampleContents());
  LoadAndEdit("ARPT", {{"AREF", 1}});
  struct Case { std::string name; size_t offset; std::string patch; };
  const size_t def = static_cast<size_t>(ReportCatalog[1].filePosition) - 1;
  // The first patch turns the code ARPT into XRPT, and the second changes the option count, at
  // byte 68 of the definition, from 3 to 2. Either one shows that the file no longer holds the
  // definition that was loaded.
  for (const Case& c : {Case{"other code", def, "XRPT"}, Case{"other option count", def + 68, IntToBin2(2)}}) {
    std::string changed = bytes;
    changed.replace(c.offset, c.patch.size(), c.patch);
    dir.Write("KDRRPTS.RDF", changed);
    SaveReportDefinition();
    EXPECT_EQ(StatusFlag, kFalse) << c.name;
    // Comparing the whole file also proves that neither the counter nor a single option was
    // written before the refusal.
    EXPECT_EQ(dir.Read("KDRRPTS.RDF"), changed) << c.name;
  }
}

TEST_F(SaveTest, AFailedWriteIsNotReportedAsSaved) {
  WriteFile(SampleContents());
  LoadAndEdit("ARPT", {{"AREF", 1}});
  // The first write succeeds and the second fails, so the save has already begun when it must
  // report the failure and close the channel.
  FailNthWrite(2);
  user.AnswerKey(kKeyEnter);
  SaveReportDefinition();
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_TRUE(WasShown("XXXXM030"));
  EXPECT_FALSE(ChannelIsOpen(1));
}

TEST_F(SaveTest, ReleasingGivesTheSlotsBackUnlessEditedOrResident) {
  WriteFile(SampleContents());
  ListReportCodes({"ARPT", "DRPT"});
  LoadReportDefinitions("INITIAL");
  LoadReportDefinitions("ARPT");
  // Kept for comparison, because the release clears the links in the catalog entry.
  const std::vector<int16_t> slots = ChainSlots(ReportOptionLinks, ReportCatalog[1].firstOptionString);
  ASSERT_EQ(slots.size(), 3u);

  ReleaseReportDefinition("ARPT");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_FALSE(ReportCatalog[1].loaded);
  EXPECT_EQ(ReportCatalog[1].firstOptionString, 0);
  EXPECT_EQ(ReportCatalog[1].firstHeadingLine, 0);
  EXPECT_EQ(ReportCatalog[1].firstNamedText, 0);
  EXPECT_EQ(ReportCatalog[1].firstFieldLabel, 0);
  for (int16_t s : slots) EXPECT_TRUE(ReportOptionTexts[s].empty());
  // The released chain goes to the front of the free list in its own order, which is why the next
  // load gets the same slots in the same sequence.
  EXPECT_EQ(ReportOptionFreeHead, slots.front());

  // Loaded again, it reuses the freed slots.
  LoadReportDefinitions("ARPT");
  EXPECT_EQ(ChainSlots(ReportOptionLinks, ReportCatalog[1].firstOptionString), slots);
  EXPECT_EQ(Options(1), (Pairs{{"AREF", 2}, {"BGPP", 7}, {"APST", 4}}));

  ReportCatalog[1].definitionFlag = -1;  // edited in this run
  // Edits not yet saved exist only in memory, and a release would lose them.
  ReleaseReportDefinition("ARPT");
  EXPECT_TRUE(ReportCatalog[1].loaded);

  // Set only now, after a load that was not resident: a release looks at the setting at the time
  // of the call and keeps DRPT.
  RunState.definitionsResident = kTrue;
  LoadReportDefinitions("DRPT");
  ReleaseReportDefinition("DRPT");
  EXPECT_TRUE(ReportCatalog[2].loaded);
}

TEST(ReportFileWriter, RefusesDefinitionsBeyondTheFirst32767Bytes) {
  ReportFileContents c;
  // The texts alone take 200 * 200 = 40000 bytes, past the largest position a signed 16-bit number
  // can hold. Numbering from 100 keeps each code at four characters, R100 to R299.
  for (int i = 0; i < 200; ++i) {
    ReportFileReport r = SampleReport("R" + std::to_string(100 + i), 1, "Long");
    r.texts = {{"LONGTEXT", std::string(200, 'x')}};
    c.reports.push_back(r);
  }
  std::string bytes, problem;
  EXPECT_FALSE(ReportFileBytes(c, bytes, problem));
  EXPECT_NE(problem.find("32767"), std::string::npos) << problem;
  EXPECT_NE(problem.find("report R"), std::string::npos) << problem;

  c.reports.resize(100);
  EXPECT_TRUE(ReportFileBytes(c, bytes, problem)) << problem;
  // With half the reports the file fits, so this refusal comes from one text being too long, and
  // the problem names that text instead of the limit.
  c.reports[0].texts[0].text = std::string(256, 'y');
  EXPECT_FALSE(ReportFileBytes(c, bytes, problem));
  EXPECT_NE(problem.find("LONGTEXT"), std::string::npos) << problem;
}

}  // namespace
}  // namespace zodada::testing

namespace zodada::testing {
namespace {

// Every byte of the header, the directory and the first tables changed in turn: the load
// gives a message or loads, and never reads out of bounds.
TEST_F(DefinitionsTest, ADamagedFileNeverBreaksTheLoader) {
  std::string good, problem;
  ASSERT_TRUE(ReportFileBytes(SampleContents(), good, problem));
  for (size_t offset = 0; offset < std::min<size_t>(good.size(), 120); ++offset) {
    // The three masks invert all bits, the highest bit and the lowest bit. A byte of 2 becomes
    // 253, 130 and 3, which gives counts and positions that are far off as well as just off by
    // one.
    for (uint8_t flip : {0xFF, 0x80, 0x01}) {
      std::string bad = good;
      bad[offset] = static_cast<char>(bad[offset] ^ flip);
      dir.Write("KDRRPTS.RDF", bad);
      ResetReportDefinitions();
      ScriptedUser u;
      // A damaged file may lead to many messages, so there are plenty of answers in the queue.
      for (int i = 0; i < 100; ++i) u.AnswerKey(kKeyEsc);
      ListReportCodes({"ARPT", "DRPT"});
      LoadReportDefinitions("INITIAL");
      for (const char* code : {"ARPT", "DRPT"}) LoadReportDefinitions(code);
      // Which definitions load depends on the byte changed, so the test only asks that each run
      // comes to an end and leaves the channel closed.
      EXPECT_FALSE(ChannelIsOpen(1)) << offset;
    }
  }
}

}  // namespace
}  // namespace zodada::testing
