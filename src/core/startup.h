// The start-up sequence: the program begins here, not in a window. StartUp reads the
// initialization file, the configuration and the environment overrides, fills the file table,
// loads the setups, the system tables, the message groups and the report definitions, shows
// the main window and returns; from then on only window events run the program.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace zodada {

void StartUp();

// The main window's show, installed by the program (so that this unit needs no window system).
// Its load sets FileOpenOk when the current family file opened and passed its check.
void InstallMainWindowShow(std::function<void()> show);
// -1 once StartUp showed the main window; before that a failure ends the program.
extern int16_t MainWindowShown;
// The stage StartUp reached last (what its error box reports after ", Line=").
extern int StartUpStage;

// The text of the start-up error box: "Error Code= 53, Line= 0".
std::string StartUpErrorText(int number, int stage);
// The address of the getting-started page: the setting "Page" of section "GettingStarted",
// by default the local help page.
std::string GettingStartedPage();

void ResetStartUp();

}  // namespace zodada
