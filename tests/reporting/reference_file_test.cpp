// The reference file written by report runs, read back with the report index's reader.
#include <gtest/gtest.h>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/message_context.h"
#include "core/printer_setups.h"
#include "core/shared_state.h"
#include "reporting/reference_file.h"
#include "reporting/report_harness.h"
#include "reporting/report_output.h"

namespace zodada {
namespace {

using testing::ReportHarness;

// Runs reports through the harness with the reference file switched on, then checks the result
// twice: as raw bytes at computed offsets and through the index's own reader. The offsets rest on
// a 26-byte header, a 100-byte record for each report and 20 bytes for each entry.
class ReferenceFileTest : public ReportHarness {
 protected:
  void SetUp() override {
    ReportHarness::SetUp();
    FileNames[9] = "KDRREFS.REF ";
    Option("AREF", 1);
    OutputDevice.type = kOutputFile;
    OutputDevice.fileName = "REPORT.TXT";
  }

  // A report of `lines` lines with a reference on every odd line n, to persons 1, 2, 3, 4, 1, ...
  void RunWithReferences(int lines, std::function<void(int)> extra = {}) {
    // Queued before the run, which asks this question itself.
    user.Answer("XXXXM061", "Y");
    RunReport(lines, 0, [&](int n) {
      if (n % 2 == 1) {
        // Integer division pairs the lines: n = 1, 3, 5, 7 give persons 1, 2, 3, 4, and n = 9
        // gives 4 % 4 + 1 = 1 again.
        PageState.pendingPerson = static_cast<int16_t>((n / 2) % 4 + 1);
        PageState.pendingKind = 3;
        AddCrossReference();
      }
      if (extra) extra(n);
    });
  }

  std::string FileBytes() const { return dir.Read("KDRREFS.REF"); }

  // Every record the report index's reader delivers: "R<code> p<first>-<last>" for a report,
  // "E<person>@<page>.<line>" for an entry.
  std::vector<std::string> ReadBack() {
    std::vector<std::string> out;
    OpenReferenceFile("READQ");
    EXPECT_EQ(StatusFlag, kTrue);
    int16_t result = 0;
    auto report = [&] {
      out.push_back("R" + RefReport.code + " p" + std::to_string(RefReport.firstPage) + "-" +
                    std::to_string(RefReport.lastPage));
    };
    // The first report is listed right after this call, outside the loop. In the loop a result of
    // 1 is a further report, 2 an entry and 9 the end.
    ReadReferenceRecord("FIRST", result);
    report();
    // The guard ends the loop should the reader never deliver 9, so a broken file fails the
    // comparison instead of hanging the run.
    for (int guard = 0; result != 9 && guard < 1000; ++guard) {
      if (result == 2)
        out.push_back("E" + std::to_string(RefEntryBuffer.person) + "@" + std::to_string(RefEntryBuffer.page) +
                      "." + std::to_string(static_cast<int>(RefEntryBuffer.position)));
      if (result == 1) report();
      ReadReferenceRecord("NEXT", result);
    }
    CloseAllFiles();
    return out;
  }
};

TEST_F(ReferenceFileTest, OneReportIsCommittedWithItsCounts) {
  RunWithReferences(19);
  const RefFileHeader h = RefFileHeader::FromBytes(FileBytes());
  EXPECT_EQ(h.state, 0);
  EXPECT_EQ(h.reportCount, 1);
  EXPECT_EQ(h.persons, 4);
  EXPECT_EQ(h.references, 10);
  EXPECT_EQ(h.highestPage, 3);
  // Header, one report record and ten entries: 26 + 100 + 200 = 326, where the next report will
  // begin.
  EXPECT_EQ(h.endOffset, 26 + 100 + 10 * 20);
  const ReportRefRecord r = ReportRefRecord::FromBytes(FileBytes().substr(26, 100));
  EXPECT_EQ(r.number, 7);
  EXPECT_EQ(r.code, "TEST");
  EXPECT_EQ(r.firstPage, 1);
  EXPECT_EQ(r.lastPage, 3);
  EXPECT_EQ(r.persons, 4);
  EXPECT_EQ(r.newPersons, 4);
  EXPECT_EQ(r.references, 10);
  EXPECT_EQ(r.year, 2026);
  EXPECT_EQ(r.monthDay, 1226);
  EXPECT_EQ(r.time, 1030);
  // The entries of page 1 record the line each mention stands on (headings count).
  const std::vector<std::string> expected = {"RTEST p1-3", "E1@1.8",  "E2@1.10", "E3@1.12",
                                             "E4@1.14",    "E1@2.10", "E2@2.12", "E3@2.14",
                                             "E4@3.10",    "E1@3.12", "E2@3.14"};
  EXPECT_EQ(ReadBack(), expected);
}

TEST_F(ReferenceFileTest, AnotherReportContinuesPagesAndChains) {
  RunWithReferences(19);
  user.Answer("XXXXM062", "\r");  // add to the file
  RunWithReferences(5);
  EXPECT_EQ(user.Count("XXXXM062"), 1);
  const std::string bytes = FileBytes();
  const RefFileHeader h = RefFileHeader::FromBytes(bytes);
  EXPECT_EQ(h.reportCount, 2);
  EXPECT_EQ(h.persons, 4);
  // The five added lines refer to persons 1, 2 and 3: ten and three make thirteen references, and
  // the person count stays at four.
  EXPECT_EQ(h.references, 13);
  EXPECT_EQ(h.highestPage, 4);
  const int32_t second = 26 + 100 + 200;
  const ReportRefRecord r = ReportRefRecord::FromBytes(bytes.substr(second, 100));
  EXPECT_EQ(r.firstPage, 4);
  EXPECT_EQ(r.newPersons, 0);
  EXPECT_EQ(r.persons, 3);
  // Person 2's last entry of the first report now leads to its entry in the second.
  const int32_t lastOfFirst = 26 + 100 + 9 * 20;  // the tenth entry, "E2@3.14"
  const RefEntry e = RefEntry::FromBytes(bytes.substr(lastOfFirst, 20));
  ASSERT_EQ(e.person, 2);
  // The second report's entries start at second + 100, with person 1 first, so person 2's lies 20
  // bytes further.
  EXPECT_EQ(e.next, second + 100 + 20);
  // Within one report, a person's entries are chained in order.
  const RefEntry first = RefEntry::FromBytes(bytes.substr(126, 20));
  EXPECT_EQ(first.person, 1);
  // Person 1 comes up again four entries later, at 126 + 80 = 206.
  EXPECT_EQ(first.next, 126 + 4 * 20);
}

TEST_F(ReferenceFileTest, AnswerOneStartsTheFileAnew) {
  RunWithReferences(19);
  user.Answer("XXXXM062", "1");
  RunWithReferences(5);
  const RefFileHeader h = RefFileHeader::FromBytes(FileBytes());
  EXPECT_EQ(h.reportCount, 1);
  // Only the five-line run counts now, and page numbers start from 1 again instead of going on at
  // 4.
  EXPECT_EQ(h.references, 3);
  EXPECT_EQ(h.highestPage, 1);
}

TEST_F(ReferenceFileTest, CancelledRunLeavesTheCommittedFileUnchanged) {
  RunWithReferences(19);
  const std::string before = FileBytes();
  const std::vector<std::string> readBefore = ReadBack();
  // The second run pauses after each page; Esc at the first pause cancels it.
  CurrentPrinterSetup.options = 3 | 4;
  user.Answer("XXXXM062", "\r");
  user.Answer("XXXXM017", "\x1b");
  RunWithReferences(19);
  EXPECT_EQ(AnswerKey, kKeyEsc);
  EXPECT_EQ(user.Count("XXXXM018"), 1) << "the report's cancel message";
  const std::string after = FileBytes();
  // The cancelled run may leave bytes behind the committed part. They do no harm because the
  // header, which lies inside the compared part, still gives the old end.
  ASSERT_GE(after.size(), before.size());
  EXPECT_EQ(after.substr(0, before.size()), before) << "the committed part changed";
  EXPECT_EQ(ReadBack(), readBefore);
}

TEST_F(ReferenceFileTest, TextsFollowTheirRecords) {
  RefText = "Chart one";
  user.Answer("XXXXM061", "Y");
  RunReport(3, 0, [&](int n) {
    PageState.pendingPerson = static_cast<int16_t>(n);
    AddCrossReference();
    // Set after AddCrossReference, yet it goes with entry 2: the text is picked up when the entry
    // is written, not when it is added.
    if (n == 2) RefText = "box 7";
  });
  const std::string bytes = FileBytes();
  const ReportRefRecord r = ReportRefRecord::FromBytes(bytes.substr(26, 100));
  // The 0x80 bit on the report number marks a text after the record, stored as a length byte and
  // its characters: 1 + 9 bytes from 126, so the entries start at 136.
  EXPECT_EQ(r.number, 7 | 0x80);
  EXPECT_EQ(bytes.substr(126, 10), std::string("\x09") + "Chart one");
  const int32_t entries = 136;
  EXPECT_EQ(RefEntry::FromBytes(bytes.substr(entries, 20)).flags, 0);
  const RefEntry withText = RefEntry::FromBytes(bytes.substr(entries + 20, 20));
  EXPECT_EQ(withText.flags, kRefEntryHasText);
  EXPECT_EQ(bytes.substr(entries + 40, 6), std::string("\x05") + "box 7");
  // The last 6 bytes are there because RefText is not cleared here, so entry 3 carries "box 7" as
  // well: 136 + 72 = 208.
  EXPECT_EQ(RefFileHeader::FromBytes(bytes).endOffset, entries + 20 + 20 + 6 + 20 + 6);
  // A scan passes over the texts.
  EXPECT_EQ(ReadBack(), (std::vector<std::string>{"RTEST p1-1", "E1@1.8", "E2@1.9", "E3@1.10"}));
}

TEST_F(ReferenceFileTest, AReportWithoutLinesCommitsNothing) {
  RunWithReferences(19);
  const std::string before = FileBytes();
  user.Answer("XXXXM062", "\r");
  RunWithReferences(0);
  // Compares the old length only, since the empty run may have written behind it.
  EXPECT_EQ(FileBytes().substr(0, before.size()), before);
}

TEST_F(ReferenceFileTest, TheReportCountStopsAt255) {
  RunWithReferences(1);
  std::string bytes = FileBytes();
  // PutByte counts from 1, and byte 4 of the header is the report count.
  PutByte(bytes, 4, 255);
  dir.Write("KDRREFS.REF", bytes);
  user.Answer("XXXXM062", "\r");
  RunWithReferences(1);
  const RefFileHeader h = RefFileHeader::FromBytes(FileBytes());
  // The count is a single byte, so it holds at 255 where one more would wrap to 0.
  EXPECT_EQ(h.reportCount, 255);
  // Asked with the number the new report will have, counted in the file.
  EXPECT_EQ(MsgContext.numbers[1], 2);
}

TEST_F(ReferenceFileTest, AFileWithNoCommittedReportIsReplacedOnlyWhenTheUserSaysSo) {
  RunWithReferences(1);
  // A committed file whose report count and end offset say it holds nothing.
  std::string bytes = FileBytes();
  PutByte(bytes, 4, 0);
  // An end offset of 26 is the size of the header, so no report lies before the end.
  PutInt32(bytes, 23, 26);
  dir.Write("KDRREFS.REF", bytes);
  user.Answer("XXXXM002", "N");
  RunWithReferences(1);
  EXPECT_EQ(FileBytes(), bytes);
  EXPECT_EQ(AnswerKey, kKeyEsc) << "the run is cancelled";
}

struct BadFile {
  const char* what;
  size_t pos;  // 1-based byte to change
  uint8_t value;
  const char* message;  // shown by a READ open
};

class DamagedReferenceFile : public ReferenceFileTest, public ::testing::WithParamInterface<BadFile> {};

// One damaged byte must stop both ways in: a READ open fails with its message, and a run asks
// first and, answered N, leaves every byte as it was.
TEST_P(DamagedReferenceFile, ReadGivesItsMessageAndWriteAsksBeforeReplacing) {
  RunWithReferences(5);
  std::string bytes = FileBytes();
  PutByte(bytes, GetParam().pos, GetParam().value);
  dir.Write("KDRREFS.REF", bytes);
  OpenReferenceFile("READ");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(user.ids().back(), GetParam().message);
  user.Answer("XXXXM002", "N");
  RunWithReferences(1);
  EXPECT_EQ(FileBytes(), bytes) << "replaced without asking";
}

// Positions up to 26 fall in the header; 26 + 97 is byte 97 of the first report's record. Five
// lines give a true end offset of 26 + 100 + 60 = 186, which the 0xFF spoils.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DamagedReferenceFile,
    ::testing::Values(BadFile{"kind", 1, 'X', "XXXXM033"}, BadFile{"version", 2, 3, "XXXXM033"},
                      BadFile{"state", 3, 255, "XXXXM033"}, BadFile{"stamp", 5, 0x55, "XXXXM034"},
                      BadFile{"end offset", 23, 0xFF, "XXXXM036"},
                      BadFile{"entry end", 26 + 97, 0x10, "XXXXM036"}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "end offset" becomes
      // "end_offset".
      std::string n = info.param.what;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

}  // namespace
}  // namespace zodada
