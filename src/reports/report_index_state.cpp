/*
 * Works out what the preparation form shows and decides whether Continue may start the index
 * program. Each check opens a file quietly, keeps the outcome in a valid flag and closes the file
 * again, so later steps ask the flag and not the file. The order in Load matters: the report count
 * sizes the grid, and the last report's page gives the page where the name index begins.
 */
#include "reports/report_index_state.h"

#include <filesystem>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/family_file.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/file_chooser.h"
#include "reporting/reference_file.h"
#include "reports/report_index.h"
#include "core/index_file.h"
#include "core/relationship_work_file.h"

namespace zodada {

namespace {

// Pads but never cuts: "7" in width 5 gets four blanks, while a six-digit number stays whole and
// widens its column.
std::string RightIn(const std::string& text, size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

}  // namespace

// ShowRelBASE comes after OpenRelatives and ShowRptLIST because it needs relValid and
// firstIndexPage from them.
void ReportIndexFormState::Load() {
  CheckRefFILE();
  SetupReportGrid();
  if (refValid) ShowRptLIST();
  txtFILE[1] = RTrim(FileNames[7]);
  baseName.clear();
  OpenRelatives();
  ShowRelBASE();
  CheckNdxFILE();
}

void ReportIndexFormState::OpenRelatives() {
  OpenRelationshipWorkFile("READQ", 3);
  relValid = StatusFlag == kTrue ? kTrue : kFalse;
  CloseChannel(kWorkChannel);
}

// On success the reference file stays open, for ShowRptLIST to read on from; whoever calls this
// without ShowRptLIST has to close the channel.
void ReportIndexFormState::CheckRefFILE() {
  txtFILE[0] = RTrim(FileNames[9]);
  OpenReferenceFile("READQ");
  refValid = StatusFlag == kTrue ? kTrue : kFalse;
  if (refValid) {
    reportCount = ReferenceFileHeader.reportCount;
    Data[1] = std::to_string(reportCount);
    Data[2] = std::to_string(ReferenceFileHeader.persons);
    Data[3] = std::to_string(ReferenceFileHeader.references);
    Data[4] = std::to_string(ReferenceFileHeader.highestPage);
  } else {
    reportCount = 0;
    for (int i = 1; i <= 4; ++i) Data[static_cast<size_t>(i)].clear();
  }
}

void ReportIndexFormState::SetupReportGrid() {
  // The three extra rows are the headings, the contents and the name index: 4 reports make rows 0
  // to 6, with the reports in rows 2 to 5.
  grid.assign(static_cast<size_t>(reportCount) + 3, {});
  grid[0] = {"", " CODE", "          Report Title", "    Date  ", "  Time    ", " #IDs", "  #Refs", " Bgn", " End"};
  for (size_t r = 1; r < grid.size(); ++r) grid[r][0] = std::to_string(r);
  grid[1][1] = " TOCR";
  grid[1][2] = "Table of Contents";
}

// RefReport must already hold the first report on entry, since the loop fills a row before it
// reads the next record.
void ReportIndexFormState::ShowRptLIST() {
  int32_t lastPage = 0;
  for (int k = 1; k <= reportCount; ++k) {
    auto& row = grid[static_cast<size_t>(k) + 1];
    row[1] = RightIn(RTrim(FixedText(RefReport.code, 4)), 5);
    row[2] = RTrim(Mid(RefReport.title, 1, 55));
    row[3] = " " + NumericDateText(RefReport.monthDay, RefReport.year);
    row[4] = " " + HHMMText(RefReport.time);
    row[5] = RightIn(std::to_string(RefReport.persons), 5);
    row[6] = RightIn(std::to_string(RefReport.references), 7);
    row[7] = RightIn(std::to_string(RefReport.firstPage), 4);
    row[8] = RightIn(std::to_string(RefReport.lastPage), 4);
    lastPage = RefReport.lastPage;
    // Stops before a read past the last report.
    if (k == reportCount) break;
    int16_t result = 0;
    ReadReferenceRecord("NEXTRPT", result);
    if (result != 1) break;
  }
  // A last page of 57 puts the index on page 58. If the reading stopped early, the last report
  // read counts; with no reports the index begins on page 1.
  firstIndexPage = lastPage + 1;
  CloseChannel(kReferenceChannel);
}

// The name stays empty when the work file, the family files or the person cannot be read; the
// index row is written all the same.
void ReportIndexFormState::ShowRelBASE() {
  baseName.clear();
  if (relValid) {
    OpenRelationshipWorkFile("READQ", 3);
    if (StatusFlag == kTrue) {
      CloseChannel(kWorkChannel);
      OpenFamilyFiles("READ");
      if (StatusFlag == kTrue) {
        ReadPerson(BaseId);
        if (StatusFlag == kTrue) baseName = RTrim(PersonNameText(1));
      }
    }
  }
  auto& row = grid[static_cast<size_t>(reportCount) + 2];
  row[1] = " NDXR";
  row[2] = "Report Index produced for " + baseName;
  row[7] = refValid ? RightIn(std::to_string(firstIndexPage), 4) : std::string();
}

void ReportIndexFormState::CheckNdxFILE() {
  txtFILE[2] = RTrim(FileNames[4]);
  OpenIndexFile("CHECKQ");
  // Kept before the channel is closed, so that later calls cannot change the outcome.
  indexValid = StatusFlag == kTrue ? kTrue : kFalse;
  CloseChannel(kIndexChannel);
  // An index not made yet is told apart from one that cannot be used.
  std::error_code error;
  // With the error argument exists does not throw; a path that cannot be examined counts as
  // missing.
  const bool missing = !indexValid && !std::filesystem::exists(IndexFilePath(), error);
  indexMessage = indexValid ? "" : missing ? "No index file yet: Utilities, Index File makes it" : "Error Opening Index File";
  indexMessageVisible = !indexValid;
  gridRow = 1;
  gridCol = 2;
}

void ReportIndexFormState::LocateClick() {
  LocateFile("RPTREF", "FILE");
  CheckRefFILE();
  CloseChannel(kReferenceChannel);
}

void ReportIndexFormState::BrowseClick() {
  LocateFile("INDEX", "FILE");
  CheckNdxFILE();
}

void ReportIndexFormState::CreateClick() {
  // The work file is released before the build window runs, which may write it anew.
  CloseChannel(kWorkChannel);
  User().RunModal({"frmKDRVRelW.BUILD", {"3"}});
  // The work file may be new now: open it again before showing its base.
  txtFILE[1] = RTrim(FileNames[7]);
  OpenRelatives();
  ShowRelBASE();
}

// Only the reference and index files are required; a missing relatives file does not stop the
// user.
void ReportIndexFormState::ContinueClick() {
  if (!refValid) {
    ShowMessage("Cannot CONTINUE without Reference File");
    return;
  }
  if (!indexValid) {
    // The message appears only when FileToBeMade returns false.
    if (!FileToBeMade(IndexFilePath(), "XXXXM132")) ShowMessage("Cannot CONTINUE without Valid INDEX File");
    return;
  }
  CloseAllFiles();
  CloseFamilyFiles();
  // This unloads the form while the click is still being handled, so no step that needs the window
  // may follow.
  ReportIndexMain("INIT");
}

void ReportIndexFormState::ExitClick() {
  CloseAllFiles();
  CloseFamilyFiles();
  if (close) close();
}

}  // namespace zodada
