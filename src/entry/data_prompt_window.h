// frmKDRVMsgD, the data prompt window: one frame per question on light cyan, shown modal for a
// question and modeless for a header that is only shown. Logic reaches it through the user
// seam ("frmKDRVMsgD.GetBRID" ...; core/data_prompts.h); RegisterDataPromptWindow installs
// its handlers. Its endings are EndPrompt of core/data_prompts.h.
#pragma once
#include <QDialog>
#include <QPointer>
#include <map>
#include <string>
#include <vector>

#include "core/data_prompts.h"
#include "common/user_seam.h"

class QGroupBox;
class QLineEdit;
class QLabel;
class QPushButton;

namespace zodada {

class frmKDRVMsgD : public QDialog {
  Q_OBJECT

 public:
  // Loads the window: all frames hidden, the cancel answer preset, its place from the settings.
  explicit frmKDRVMsgD(QWidget* parent = nullptr);
  ~frmKDRVMsgD() override;

  // Fills and shows the frame of a prompt ("GetBRID" ...) with `fields`; modal prompts wait
  // until an ending hides the window and return what it left.
  ModalResult RunPrompt(const std::string& prompt, const std::vector<std::string>& fields);
  // Fills and shows a header frame modeless, returning at once.
  void ShowHeader(const std::string& prompt, const std::vector<std::string>& fields);

  // The window while it is loaded (nullptr when it is not).
  static frmKDRVMsgD* Loaded();
  // Unloads the window when it is loaded.
  static void Unload();

  int16_t answerKey() const { return key_; }
  int16_t status() const { return status_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Build();
  void Prepare(const std::string& prompt, const std::vector<std::string>& fields);
  std::vector<QLineEdit*> FieldsOf(const std::string& prompt) const;
  void Gesture(PromptGesture gesture, int label = -1);
  void PickPerson();
  void UnloadOnce();

  std::map<std::string, QGroupBox*> frames_;
  std::map<std::string, std::vector<QLineEdit*>> fields_;
  std::string prompt_;
  PromptKind kind_ = PromptKind::Setup;
  int16_t key_ = 27;
  int16_t status_ = 0;
  int top_ = 0;
  bool closedByBox_ = false;
  bool unloaded_ = false;
};

// Registers the window's handlers in the Qt seam's registry: the seven prompts and
// "frmKDRVMsgD.Unload".
void RegisterDataPromptWindow();

}  // namespace zodada
