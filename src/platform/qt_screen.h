// The screen, the beep and the shell's open of a document, for windows: sizes and positions in
// twips (platform/twips.h), as every window places itself in them.
#pragma once
#include <functional>
#include <string>

class QWidget;

namespace zodada {

// The primary screen's size in twips (0 when there is no screen).
int ScreenWidthTwips();
int ScreenHeightTwips();

// Places `widget` and sizes it, in twips.
void PlaceTwips(QWidget& widget, int left, int top, int width, int height);
// Moves `widget` to `left`, `top` twips, keeping its size.
void MoveTwips(QWidget& widget, int left, int top);
// A widget's position in twips. A window's place is the top-left corner of its client area
// (inside the frame), in moving it and in reading it alike: a window manager frames a window
// some time after it is shown, so the frame's corner is not known when a window is placed.
int LeftTwips(const QWidget& widget);
int TopTwips(const QWidget& widget);
// A widget's size in twips (a window's outer size, frame included).
int WidthTwips(const QWidget& widget);
int HeightTwips(const QWidget& widget);

// Places a window's client area at `x`, `y` pixels, keeping its size; the window is brought
// wholly onto the screen, or where it is larger than the screen, its title bar onto it.
void PlaceWindow(QWidget& window, int x, int y);

// Shows a modeless window in front, with the keyboard. A window opened from a modal window
// stands over that window and takes input while it is up.
void ShowInFront(QWidget& window);
// The window a window opening now stands over: the modal window that is up, else the active
// window, else the main window ("mnuKDRVMain"); a modal window opened is made its child, so the
// window manager keeps it over that window and no other window comes between.
QWidget* WindowInFront();

void Beep();

// Opens a document (a path, relative to the current directory or absolute) or a web address
// with the program the desktop associates with it, through the shell's opener ("xdg-open").
// `failed` runs, once the opener has ended, when it could not be started or ended with a
// failure (no program for the document, no browser); a program it started is left running.
void ShellOpen(const std::string& target, const std::function<void()>& failed);
// The opener ShellOpen runs (tests name one that fails).
void SetShellOpener(const std::string& program);

}  // namespace zodada

namespace zodada {

// The top-level window with this object name ("mnuKDRVMain", "frmKDRVUPDT"), or nullptr.
QWidget* TopLevelWindow(const char* objectName);
// Places a window at "Top" and "Left" of its settings section; with no position saved ("TOP"
// 0) at `belowMain` twips below the main window's top, centred across it (left 1 when that
// would be negative).
void PlaceBelowMainWindow(QWidget& window, const char* section, int belowMain);
// Saves a window's "Top" and "Left", in twips, under its settings section.
void SaveWindowPlace(const QWidget& window, const std::string& section);

}  // namespace zodada
