// The data prompts of frmKDRVMsgD: small questions for a value that a message cannot take (a
// setup name, a chart's base person, a range of person numbers, decades, time-line years and
// the header lines of a GEDCOM or Tiny Tafel file). Each procedure fills the prompt's fields,
// runs the window through the user seam ("frmKDRVMsgD.GetBRID" ...) and hands the entered
// values back through its arguments; AnswerKey and StatusFlag say how the prompt ended
// (13 and -1 for OK, 27 and 0 for a cancel).
//
// The seam's protocol: the request's args are the field texts in field order (the header
// prompts put OPT first); the result's values are the field texts as the window left them,
// or empty when the window was unloaded before they could be read (the arguments then keep
// what they held).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zodada {

void GetSETUP(std::string& xname);
void GetBRID(int16_t& X);
void GetIDRange(int16_t& ID1, int16_t& ID2);
void GetDECADES(std::string& bgndecd, std::string& numdecd);
void GetTLYears(int16_t& byr, int16_t& eyr);
// OPT "SHOW" shows the lines without waiting and leaves the window up (UnloadDataPrompt
// takes it down); any other word asks for them.
void GetGCHdrInfo(std::vector<std::string>& HLIT, const std::string& OPT);
void GetTTHdrInfo(std::vector<std::string>& HLIT, const std::string& OPT);
// Unloads the data prompt window when it is up (after a "SHOW" header).
void UnloadDataPrompt();

// Whether a number field's text can be taken as a number: blank (0), or a number at its start
// ("12", "-5", "7x"); letters ("abc", "x") are no number.
bool HoldsNumber(const std::string& text);
// The value of a number field: the number at the start of its text rounded to a whole
// number, 0 with no digits; nullopt when it does not fit a 16-bit Integer.
std::optional<int16_t> WholeNumberValue(const std::string& text);

// Field widths (characters the field takes).
constexpr int kPersonNumberWidth = 5;  // person numbers reach 32767
constexpr int kYearWidth = 4;
constexpr int kSetupNameWidth = 15;
constexpr int kDecadeWidth = 5;

// The window's place, kept between uses: its horizontal centre in twips.
extern int16_t DataPromptCentre;

// The load of the window: sets its FormsLoaded bit, presets the cancel answer (AnswerKey 27,
// StatusFlag 0) and gives its top and centre in twips from the settings store.
struct DataPromptPlace {
  int top = 0;
  int centre = 0;
};
DataPromptPlace LoadDataPromptWindow(int screenWidthTwips, int screenHeightTwips);
// The unload: saves "Top" and "Center" (left + width / 2, also kept as the centre) and
// clears the FormsLoaded bit.
void UnloadDataPromptWindow(int top, int left, int width);

// The gestures that may end a prompt.
enum class PromptGesture {
  Enter,
  Esc,
  CloseBox,
  OkButton,               // cmdOK(0) or (1) of the header frames
  BackgroundDoubleClick,  // on the window itself
  DecadesFrameDoubleClick,
  LabelClick,             // a click on Label(n); n is passed apart
  BaseFrameMouseDown,
};

// The prompts by the part of their seam name after the dot.
enum class PromptKind { Setup, BaseId, IdRange, Decades, Years, GedcomHeader, TafelHeader };

struct PromptEnding {
  bool hides = false;  // the gesture ends the prompt
  int16_t key = 27;
  int16_t status = 0;
};
// What a gesture does to the prompt `kind`, whose answer stands at key and status; `label` is
// the Label index of a LabelClick and `field` the text of the prompt's first field.
PromptEnding EndPrompt(PromptKind kind, PromptGesture gesture, int label, const std::string& field,
                       int16_t key, int16_t status);

// How many characters entering a field selects: the whole text, or for the decades fields the
// text without its trailing blanks.
int EnterSelectionLength(const std::string& fieldName, const std::string& text);

void ResetDataPrompts();

}  // namespace zodada
