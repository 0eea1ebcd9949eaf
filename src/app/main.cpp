// The program: the Qt application, then the start-up sequence, then the window events.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <memory>

#include "core/data_prompt_window.h"
#include "core/startup.h"
#include "entry/main_window.h"
#include "entry/name_list_window.h"
#include "entry/person_form.h"
#include "platform/printer.h"
#include "platform/qt_printer.h"
#include "platform/qt_settings_store.h"
#include "platform/qt_user_seam.h"
#include "platform/settings_store.h"
#include "reporting/file_chooser_window.h"
#include "reporting/report_runner_window.h"
#include "reporting/utility_runner_window.h"
#include "reporting/report_viewer_window.h"
#include "setup/file_table_report.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  zodada::QtSettingsStore settings;
  zodada::InstallSettings(&settings);
  zodada::QtUserSeam user;
  zodada::InstallUser(&user);
  zodada::RegisterFileChooser();
  zodada::RegisterDataPromptWindow();
  zodada::RegisterNameListWindow();
  zodada::RegisterPersonForm();
  // The printer of the reports: the system's default printer, or a PDF file in the documents
  // folder when there is none.
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty() || !QDir(documents).exists()) documents = QDir::currentPath();
  zodada::QtPrinter printer(documents + "/ZODADA-report.pdf");
  zodada::InstallPrinter(&printer);
  zodada::InstallReportViewer();
  zodada::InstallReportRunnerWindows();
  zodada::InstallUtilityRunnerWindows();
  zodada::RegisterFileTableReport();
  std::unique_ptr<zodada::mnuKDRVMain> main;
  zodada::InstallMainWindowShow([&main] {
    main = std::make_unique<zodada::mnuKDRVMain>();
    main->Load();
    main->show();
  });
  zodada::StartUp();
  int result = zodada::MainWindowShown ? app.exec() : 1;
  main.reset();
  zodada::InstallPrinter(nullptr);
  zodada::InstallUser(nullptr);
  zodada::InstallSettings(nullptr);
  return result;
}
