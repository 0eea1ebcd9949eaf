// What the report runner and the utility runner share: the list of report or setup codes with
// the chosen code's description, the printer setup list, the destination (screen, printer or
// file) with the report file box and its Browse and View buttons, and the options grid editor.
// The runners (report_runner.h, utility_runner.h) add their buttons. Each runner's state is
// one object, loaded while its FormsLoaded bit is set; its window copies the state out after
// every step (RunnerView) and hands its events to the runner.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "reporting/option_grid.h"

namespace zodada {

// The window of a runner, as its logic sees it.
class RunnerView {
 public:
  virtual ~RunnerView() = default;
  // Copies the runner's state to the controls.
  virtual void Refresh() = 0;
  // Paints the window at once, without handling window events (counter updates in a run).
  virtual void Repaint() = 0;
  virtual void Show() = 0;
  // The window's place in twips, saved at unload.
  virtual std::pair<int, int> TopLeft() const = 0;
  // The mouse pointer: an hourglass while `busy`.
  virtual void SetHourglass(bool busy) = 0;
  // The runner has unloaded: the window closes and `focus` ("mnuKDRVMain", "frmZODADADX" ...)
  // is enabled and takes the focus.
  virtual void Unloaded(const std::string& focus) = 0;
};

// Destination list entries.
constexpr int kDestScreen = 0;
constexpr int kDestPrinter = 1;
constexpr int kDestFile = 2;

class RunnerBase : public OptionEditHost {
 public:
  RunnerBase(int gridWidth, int gridHeight, int rowsShown, std::string extension);
  ~RunnerBase() override = default;

  // Controls, as the window shows them.
  std::string caption;
  std::vector<std::string> codes;  // RPSetup / UPSetup, in listing order
  int codeIndex = -1;              // the chosen code, -1 none
  std::string RPDesc;
  std::vector<std::pair<std::string, int16_t>> setupEntries;  // PRTSetup: name, setup number; sorted
  std::string setupText;           // PRTSetup's text
  std::string PRTDesc;
  int destIndex = -1;              // PRTDest: Screen, Printer, File
  std::string RFDest;
  bool RFDestEnabled = false;
  bool browseEnabled = false;
  bool viewEnabled = true;
  bool codesEnabled = true, setupsEnabled = true, changeEnabled = true, cancelEnabled = true;
  OptionGridEditor editor;

  // The runner's own state.
  std::string RememberedReportFile;
  std::string LastPrinterSetup;

  bool Editing() const { return editor.Editing(); }
  void EndEdit() { editor.EndOptionEdit(); }

  void AddCode(const std::string& code);
  // The entry equal to ReportId is chosen when none is; ReportId := the chosen code.
  void ChooseReportIdCode();
  // LoadReportDefinitions for ReportId: the description and the grid, or an empty description.
  void LoadChosenDefinition();

  void FillPrinterSetupList();
  // The PRTSetup click with the list's text `text` (the steps both runners share); returns
  // true when the list's text differed from LastPrinterSetup.
  bool ChoosePrinterSetup(const std::string& text);
  void DestinationFromSetup();
  void PRTDestClick(int index);
  // The file box after a change of its text: it ends option editing; the text stays as typed.
  void RFDestChange(const std::string& text);
  // Leaving the file box takes its name, whole; a name without "." gets the runner's extension.
  void RFDestLostFocus(const std::string& text);
  void BrowseClick();
  void ViewClick();

  // Sets the view (nullptr when the window is gone) and refreshes it.
  void SetView(RunnerView* view);
  RunnerView* view() const { return view_; }
  void Refresh();

 protected:
  // Load steps 5 and 6 shared by both runners: the remembered file, the last setup, the
  // editor's buffer, the setup list.
  void LoadCommon();
  // Unload step 1: releases the definitions of every listed code.
  void ReleaseListedDefinitions();
  void Unload(const std::string& section, const std::string& focus);
  void ResetCommon(const std::string& designedCaption);

  RunnerView* view_ = nullptr;
  std::string extension_;
};

// A runner's default place: Top 1075 below the main window's top, centred over it (a negative
// Left becomes 1); then "Top" and "Left" of the settings section, or 1440 each when "TOP" is
// saved. Twips.
std::pair<int, int> RunnerPosition(const std::string& section, int mainTop, int mainLeft, int mainWidth,
                                   int width);

}  // namespace zodada
