// The program: the Qt application, then the start-up sequence, then the window events.
#include <QApplication>
#include <QMainWindow>

#include "platform/qt_settings_store.h"
#include "platform/settings_store.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  zodada::QtSettingsStore settings;
  zodada::InstallSettings(&settings);
  QMainWindow main;
  main.setWindowTitle("   ZODADA - Kadrevo Kinship Works  for  Windows");
  main.resize(640, 400);
  main.show();
  return app.exec();
}
