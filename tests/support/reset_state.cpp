/*
 * Looks for a family left half closed, reports it, then closes the files, gives up the lock and
 * resets the shared state unit by unit. The look has to come first, because the closing wipes out
 * the evidence it needs. The reporting goes through a function pointer, so this code does not
 * depend on a test framework; with no handler set, the findings are not even gathered.
 */
#include "support/reset_state.h"

#include "core/chain_links.h"
#include "core/calendar.h"
#include "core/person_texts.h"
#include "common/channels.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/data_prompts.h"
#include "core/family_setups.h"
#include "core/init_file.h"
#include "core/message_context.h"
#include "core/printer_setups.h"
#include "core/record_access.h"
#include "core/message_display.h"
#include "core/messages.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "core/main_state.h"
#include "entry/name_list.h"
#include "entry/person_editing.h"
#include "core/system_tables.h"
#include "platform/printer.h"
#include "core/file_chooser.h"
#include "reporting/reference_file.h"
#include "reporting/report_columns.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"
#include "setup/config_file.h"
#include "core/report_definitions.h"
#include "reporting/report_runner.h"
#include "reporting/utility_runner.h"
#include "core/program_entries.h"
#include "core/window_registry.h"
#include "entry/main_window_model.h"
#include "selection/index_build.h"
#include "core/index_file.h"
#include "core/index_keys.h"
#include "core/sort_progress.h"
#include "selection/group_summary.h"
#include "charts/vertical_box_chart.h"
#include "selection/list_program.h"
#include "reports/report_index.h"
#include "selection/list_report.h"
#include "core/relationship_work_file.h"
#include "core/select_file.h"
#include "core/selection.h"
#include "utilities/gedcom_export.h"
#include "utilities/gedcom_state.h"
#include "reports/relationship_report.h"
#include "reports/report_state.h"
#include "utilities/mail_merge.h"
#include "utilities/tiny_tafel.h"
#include "charts/ancestor_chart.h"
#include "charts/horizontal_box_chart.h"
#include "reports/group_report.h"
#include "reports/register_report.h"

namespace zodada::testing {

// Null until a test program sets it. It is a plain pointer, so a lambda given to it must capture
// nothing.
void (*LeftOpenHandler)(const std::string& finding) = nullptr;

// Reads the open mark, channel 1 and the lock without changing them. The two findings exclude each
// other, since one needs the mark set and the other needs it clear, so the result holds at most
// one text.
std::vector<std::string> LeftOpenState() {
  std::vector<std::string> found;
  // A family a test keeps open on purpose holds its channels, and the reset closes it; the mark
  // without the name file's channel, or a lock without the mark, is what a program leaves that
  // closed the files without closing the family.
  const bool familyOpen = RunState.familyFilesOpen != 0;
  // A mark that is set while channel 1 is open gives no finding, whether or not the lock is held.
  if (familyOpen && !ChannelIsOpen(1)) found.push_back("the family is marked open with its files closed");
  if (!familyOpen && FamilyLocked()) found.push_back("a family lock is held with the family closed");
  return found;
}

void ResetAllState() {
  // Must stay ahead of CloseAllFiles and UnlockFamily: after those two, a family left open on
  // purpose would look like one with its files closed, and a forgotten lock would no longer be
  // found.
  if (LeftOpenHandler)
    for (const std::string& finding : LeftOpenState()) LeftOpenHandler(finding);
  // The files are closed before the lock is given up, so the lock covers the family for as long as
  // its channels are open.
  CloseAllFiles();
  UnlockFamily();
  // 0 calls off a write failure that a test has planned, which could otherwise strike in the next
  // test.
  FailNthWrite(0);
  ResetSharedState();
  ResetRunState();
  ResetMessageContext();
  ResetMessages();
  ResetStartUp();
  ResetMessageDisplay();
  ResetMainState();
  ResetInitFile();
  ResetConfig();
  ResetSystemTables();
  ResetReportOutput();
  ResetReferenceFile();
  ResetReportTexts();
  // Takes out the printer a test has installed, so the pointer does not outlive that test's
  // object.
  InstallPrinter(nullptr);
  ResetFamilySetups();
  ResetPrinterSetups();
  ResetConfigWork();
  ResetRecordAccess();
  ResetChainLinks();
  ResetReportDefinitions();
  ResetFileChooser();
  ResetProgramEntries();
  ResetPersonEditing();
  ResetWindowRegistry();
  ResetMainWindowModel();
  ResetRelationshipWorkFile();
  ResetIndexFile();
  ResetIndexKeys();
  ResetIndexBuild();
  ResetSortProgress();
  ResetSelectFile();
  ResetSelection();
  ResetCalendar();
  ResetPersonTexts();
  ResetDataPrompts();
  ResetNameList();
  ResetReportRunner();
  ResetUtilityRunner();
  ResetReportColumns();
  ResetListProgram();
  ResetReportIndex();
  ResetListReport();
  ResetGroupSummary();
  ResetGedcomState();
  ResetGedcomExport();
  ResetRelationshipReport();
  ResetReportState();
  ResetMailMerge();
  ResetTinyTafel();
  ResetAncestorChart();
  ResetVerticalBoxChart();
  ResetHorizontalBoxChart();
  ResetGroupReport();
  ResetRegisterReport();
}

}  // namespace zodada::testing
