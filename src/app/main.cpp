// The program: the Qt application, then the start-up sequence, then the window events.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <memory>

#include "entry/data_prompt_window.h"
#include "core/message_window.h"
#include "core/startup.h"
#include "core/user_data.h"
#include "entry/address_form.h"
#include "entry/event_form.h"
#include "entry/other_records_form.h"
#include "entry/date_calculator_window.h"
#include "entry/main_window.h"
#include "entry/name_list_window.h"
#include "entry/children_form.h"
#include "entry/family_form.h"
#include "entry/note_form.h"
#include "entry/parents_form.h"
#include "entry/person_form.h"
#include "entry/relationship_calculator_window.h"
#include "platform/printer.h"
#include "platform/qt_captions.h"
#include "platform/qt_printer.h"
#include "platform/qt_settings_store.h"
#include "platform/qt_user_seam.h"
#include "platform/settings_store.h"
#include "core/file_chooser_window.h"
#include "reporting/report_runner_window.h"
#include "reporting/utility_runner_window.h"
#include "reporting/report_viewer_window.h"
#include "selection/index_form.h"
#include "selection/relationship_work_form.h"
#include "setup/file_table_report.h"
#include "utilities/gedcom_program.h"
#include "reports/relationship_report.h"
#include "utilities/address_conversion.h"
#include "utilities/file_validation.h"
#include "selection/selection_form.h"
#include "setup/printer_setup_report.h"
#include "setup/printer_setup_window.h"
#include "setup/config_parameters_window.h"
#include "setup/family_setup_window.h"
#include "setup/system_table_window.h"
#include "selection/list_program.h"
#include "reports/report_index.h"
#include "reports/report_index_form.h"
#include "reports/register_report.h"
#include "utilities/mail_merge.h"
#include "utilities/tiny_tafel.h"
#include "utilities/tiny_tafel_form.h"
#include "charts/ancestor_chart.h"
#include "charts/vertical_box_chart.h"
#include "charts/horizontal_box_chart.h"
#include "charts/node_work_form.h"
#include "reports/group_report.h"

// The order of the steps matters: the application object exists before anything else of Qt is
// used, the handlers are installed before the start-up needs them, and the objects installed by
// address live on this stack until the end of the function.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  zodada::KeepCaptionsWhole();
  zodada::QtSettingsStore settings;
  zodada::InstallSettings(&settings);
  zodada::QtUserSeam user;
  zodada::InstallUser(&user);
  zodada::RegisterMessageWindow();
  // The program runs in the user data folder, filled first from the shipped copy beside the
  // executable, so that it never depends on the folder it was started from.
  zodada::FillOutcome filled;
  // The executable's folder can be asked for only once the application object exists. Its name is
  // turned into the bytes the file system uses. If the data folder cannot be entered, the program
  // ends with 1 before any form is registered.
  if (!zodada::EnterUserDataDir(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(),
                                zodada::UserDataDir(), filled))
    return 1;
  zodada::RegisterFileChooser();
  zodada::RegisterDataPromptWindow();
  zodada::RegisterNameListWindow();
  zodada::RegisterPersonForm();
  zodada::RegisterNoteForm();
  zodada::RegisterFamilyForm();
  zodada::RegisterChildrenForm();
  zodada::RegisterParentsForm();
  zodada::RegisterRelationshipCalculator();
  zodada::RegisterDateCalculator();
  zodada::RegisterRelationshipWorkForm();
  zodada::RegisterIndexForm();
  zodada::RegisterSelectionForm();
  zodada::RegisterEventForm();
  zodada::RegisterOtherRecordsForm();
  zodada::RegisterAddressForm();
  // The printer of the reports: the system's default printer, or PDF files in the documents
  // folder when there is none.
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The standard location can be empty or name a folder that does not exist. The fallback is the
  // current folder, which by now is the user data folder.
  if (documents.isEmpty() || !QDir(documents).exists()) documents = QDir::currentPath();
  zodada::QtPrinter printer(documents);
  zodada::InstallPrinter(&printer);
  zodada::InstallReportViewer();
  zodada::InstallReportRunnerWindows();
  zodada::InstallUtilityRunnerWindows();
  zodada::RegisterFileTableReport();
  zodada::RegisterMailMerge();
  zodada::RegisterTinyTafel();
  zodada::RegisterTinyTafelForm();
  zodada::RegisterPrinterSetupReport();
  zodada::RegisterPrinterSetupWindow();
  zodada::RegisterFamilySetupWindow();
  zodada::RegisterConfigParametersWindow();
  zodada::RegisterSystemBrowserWindows();
  zodada::RegisterListProgram();
  zodada::RegisterGedcomProgram();
  zodada::RegisterRelationshipReport();
  zodada::RegisterFileValidation();
  zodada::RegisterAddressConversion();
  zodada::RegisterReportIndex();
  zodada::RegisterReportIndexForm();
  // Registering only ties a code to a function, here ACHT to AncestorChartMain. It has to be done
  // before StartUp, after which the user can ask for the program.
  zodada::RegisterAncestorChart();
  zodada::RegisterVerticalBoxChart();
  zodada::RegisterHorizontalBoxChart();
  zodada::RegisterNodeWorkForm();
  zodada::RegisterGroupReport();
  zodada::RegisterRegisterReport();
  // Stays empty until the start-up asks for the main window.
  std::unique_ptr<zodada::mnuKDRVMain> main;
  // The window is built when the hook runs, not here, so a start-up that stops early never creates
  // it. The hook refers to the local pointer and must not be called after this function has
  // returned.
  zodada::InstallMainWindowShow([&main] {
    main = std::make_unique<zodada::mnuKDRVMain>();
    main->Load();
    main->show();
  });
  zodada::StartUp();
  // The changes to the user data are told after the start-up, and only when there is a main
  // window.
  if (zodada::MainWindowShown) zodada::TellUserDataChanges(filled);
  // Without a main window the event loop is not entered, as no window would be there to close and
  // end it; the exit code is then 1.
  int result = zodada::MainWindowShown ? app.exec() : 1;
  // The window goes first, while the printer, user and settings it may use are still installed.
  // These are then taken out in the reverse of the order they were installed, so no global pointer
  // is left to an object that dies with this function.
  main.reset();
  zodada::InstallPrinter(nullptr);
  zodada::InstallUser(nullptr);
  zodada::InstallSettings(nullptr);
  return result;
}
