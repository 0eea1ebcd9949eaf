// frmZODADAFO, the About window: the product name and a release line, placed centred over the
// main window a little below its top. A click on it or switching to another window closes it.
// It keeps no settings and is not tracked among the loaded windows.
#pragma once
#include <QWidget>

class QGroupBox;
class QLabel;

namespace zodada {

class frmZODADAFO : public QWidget {
  Q_OBJECT

 public:
  // Loads the window over `mainWindow` and shows it, modeless; it deletes itself on closing.
  static frmZODADAFO* Load(QWidget* mainWindow);

  explicit frmZODADAFO(QWidget* owner = nullptr);

  QGroupBox* Frame1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
};

}  // namespace zodada
