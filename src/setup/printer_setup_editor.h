// The logic of the printer and page set-up window (frmKDRVPrinter): the window's controls as
// plain values, and the procedures and handlers that keep them, CurrentPrinterSetup, the setup
// list and the printer in step. The window copies the values out after every step and passes
// the user's actions in. The symbol panel (three symbol strings edited one character at a
// time, as decimal codes, hexadecimal digits or characters) and the character grid live here
// too.
//
// One rule holds for every list and box the program sets: setting a value that differs runs
// the same handler as the user's choice; setting the value it already has runs nothing.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>


namespace zodada {

// Units of the page values: entries of the unit list.
constexpr int kUnitInches = 0;
constexpr int kUnitCentimetres = 1;
constexpr int kUnitMillimetres = 2;

// Hundredths of an inch as the number shown in `unit`; 0 when no unit is chosen.
double HundredthsToUnits(int16_t value, int unit);
// The number typed in `unit` as hundredths of an inch, capped at 327 inches; none when the
// text holds no number.
std::optional<int16_t> UnitsToHundredths(const std::string& text, int unit);
// Two hexadecimal digits of a code ("2D").
std::string HexText(int code);
// The code of two hexadecimal digits; 0 unless the text has exactly two characters, and a
// character that is no digit counts 0.
int HexValue(const std::string& text);

// Entry modes of the symbol boxes.
constexpr int kModeAscii = 0;
constexpr int kModeHex = 1;
constexpr int kModeChar = 2;
// Symbol sets shown in the panel.
constexpr int kLineSet = 0;
constexpr int kBoxSet = 1;
constexpr int kHighlightSet = 2;
// Entries of the symbol-set list.
constexpr int kCustomSymbols = 3;

constexpr int kWindowHeight = 4680;
constexpr int kWindowHeightWithGrid = 6330;

class PrinterSetupEditor {
 public:
  // Works on the installed printer (ReportPrinter) and on CurrentPrinterSetup.
  // --- the controls -----------------------------------------------------------------------
  std::string PrinterName;                  // the printer's device name
  std::vector<std::string> fontList;        // cboFONT
  int fontIndex = -1;
  std::vector<std::string> setupList;       // PRTSetup: 15-character names
  std::vector<int16_t> setupSlots;          // item data: the slot of each name
  int setupIndex = -1;
  std::string setupText;                    // the list's text
  std::string PRTDesc;
  int destIndex = -1;                       // cboPRTDest: Screen, Printer, File
  bool defaultChecked = false;              // chkDefault
  std::string fontSizeText;                 // cboFontSize
  int styleIndex = -1;                      // cboFontStyle
  int symbolEntry = -1;                     // cboLineSymbols
  int orientIndex = -1;                     // cboORIENT: Portrait, Landscape, Unsupported
  int unitIndex = kUnitInches;              // cboUNIT
  std::array<std::string, 12> PPValue;      // 0-5 the page values, 6-11 their counts
  std::array<bool, 4> chkOpt{};             // 1 to 3
  bool reportEnabled = true;                // cmdPRINT
  bool reshowIsDefault = false;             // Reshow is the default button (else Return)
  bool cancelRole = true;                   // Cancel takes Esc
  int heightTwips = kWindowHeight;
  bool gridShown = false;                   // Grid1
  bool closed = false;                      // the window is to close

  // The symbol panel.
  bool symbolPanelShown = false;
  int symbolSet = kLineSet;
  int entryMode = kModeChar;
  std::array<std::string, 13> LSFValue;     // boxes 1-5 and 7-12
  int symbolFocus = 0;                      // box with the focus, 0 none
  std::string symbolFocusText;
  int symbolCursor = 0;                     // cursor in the focused box
  int focusRequest = 0;                     // a box the focus is to move to, 0 none

  // --- procedures --------------------------------------------------------------------------
  // The window's load: unit from the settings, report disabled under a runner, the lists.
  void Load(int savedUnit);
  void FillFontList();
  void FillSetupList();
  void StoreCurrentSetup();
  void ShowCurrentSetup();
  void ShowPagePanel();
  void ShowSymbolPanel();

  // --- the user's actions (also run by the program through SetX below) ---------------------
  void PRTSetupClick(int index);
  void PRTDescLostFocus(const std::string& text);
  void cboPRTDestClick(int index);
  void cboFONTClick(int index);
  void cboFontSizeClick(int index);
  void cboFontSizeChange(const std::string& text);
  void cboFontStyleClick(int index);
  void cboORIENTClick(int index);
  void cboUNITClick(int index);
  void cboLineSymbolsClick(int index);
  void chkDefaultClick(bool checked);
  void chkOptClick(int k, bool checked);
  void PPValueGotFocus(int i);
  void PPValueTyped(int i, const std::string& text);
  void PPValueLostFocus(int i, const std::string& text);
  void cmdRESHOWClick();
  void cmdADDClick();
  void cmdDELClick();
  void cmdLOADClick();
  void cmdSAVEClick();
  void cmdPRINTClick();
  void cmdRETURNClick();
  void cmdCANCELClick();
  void cmdCHGSYMBClick();
  void cmdPREVClick();
  void cmdNEXTClick();
  void cmdHEXClick();
  void cmdSYMBOLSClick();
  void Grid1Click();
  void LSFValueGotFocus(int box);
  // A key typed in a symbol box; false when it is swallowed.
  bool LSFValueKeyPress(int box, char& key);
  void LSFValueLostFocus(int box);
  // Esc and Enter while the symbol panel is shown; true when consumed.
  bool SymbolPanelKey(int key);
  // The close box: the window is unloaded without storing.
  void Unload();

  // The boxes the panel shows for the set shown: 1-5, 7-11, and 12 for the line symbols.
  std::vector<int> ShownBoxes() const;
  // The code the label of `box` shows, in the set shown.
  int LabelCode(int box) const;
  std::string PanelTitle() const;

  int pageFocus = -1;                       // page box with the focus, -1 none
  std::string pageFocusText;
  int pageFocusRequest = -1;                // a page box the focus is to go back to, -1 none

 private:
  // The one rule for values the program sets: a change runs the user's handler.
  void SetIndex(int& control, int value, void (PrinterSetupEditor::*handler)(int));
  void SetFontSizeText(const std::string& text);
  void ShowCounts();
  void ShowPageValues();
  int16_t& PageField(int i);
  std::string& SymbolString(int set);
  std::string BoxText(int box) const;
  char BoxCharacter(int box, int mode, const std::string& text) const;
  int NextBox(int box) const;

  int rememberedSymbolEntry = 0;
};

}  // namespace zodada
