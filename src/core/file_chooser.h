// The path and file chooser's logic: which caption, folder, file name and pattern a request
// starts with, which of the four lists the mode enables, and, on OK, where the choice is
// written back (a file slot, a location of the current family setup with its path, the
// configuration's definition file names, the report destination's file name), so that the
// caller then opens the file in its usual way. The window frmKDRVFile shows it; callers ask
// for it through LocateFile.
#pragma once
#include <cstdint>
#include <string>

namespace zodada {

// The request being served: the kind word ("ANCESTOR", "DESCENDANT" and "RELATIVE" are all
// held as "RELATIVE" with WorkKindNumber 1, 2 or 3), the mode word ("PATH", "FILE", "FULL"),
// the kind's three-letter extension, and the drive the drive list showed before its last change.
extern std::string ChooserKind;
extern std::string ChooserMode;
extern std::string ChooserExtension;
extern int16_t WorkKindNumber;
extern std::string LastGoodDrive;

// What the chooser shows when it opens.
struct ChooserStart {
  std::string caption;   // the kind's caption; empty for a kind word the chooser does not know
  std::string folder;    // the starting folder; empty for none
  std::string fileName;  // the file-name box
  std::string pattern;   // the file list's pattern, "*." and the extension
  // Whether the mode enables the drive and folder lists, and the file list and file-name box;
  // -1 for a mode word that leaves them as they are.
  int folderLists = -1;
  int fileLists = -1;
};

// Takes the request's words and works out what the chooser starts with; AnswerKey := 27 and
// AnswerText := Esc, as a chooser closed unanswered leaves them.
ChooserStart BeginLocate(const std::string& kind, const std::string& mode);

// The name part of a file name: everything before its extension (its last ".").
std::string NameWithoutExtension(const std::string& name);
// A file name as it is taken from a file-name box: a name without "." gets "." and `extension`,
// once; a name with an extension keeps it as it stands.
std::string NameWithExtension(const std::string& name, const std::string& extension);
// The pattern a double-click on the file-name box switches to: "*.*" and back to the kind's.
std::string ToggledPattern(const std::string& pattern);

// The file a name typed in the file-name box names: a full path ("/..." or "~/..." in the home
// folder) is its own folder and last part; any other name lies in `folder`.
struct TypedFile {
  std::string folder;
  std::string name;
};
TypedFile TypedFileOf(const std::string& folder, const std::string& typed);

// OK with the folder list's path and the file-name box (a name typed without an extension gets
// the kind's; a typed full path takes the place of the folder list's path): [FILENAME] and the
// kind's values are written; StatusFlag -1, AnswerKey 0, AnswerText chr(0); true. A full path
// into another folder for a kind that opens its file in the chooser's folder (index, reference,
// definition files) is told (XXXXM035) and nothing is written or answered: false.
bool ConfirmLocate(const std::string& folder, const std::string& fileName);
// Cancel, and the close box: nothing written; StatusFlag 0, AnswerKey 27, AnswerText Esc.
void CancelLocate();

// The chooser's position in twips: "Top" and "Left" of settings section "frmFILE", defaulting
// (with nothing saved) to a place centred over the main window, below its top; and saving it.
struct ChooserPlace {
  int top = 0;
  int left = 0;
};
ChooserPlace ChooserPosition(int mainTop, int mainLeft, int mainWidth, int chooserWidth);
void SaveChooserPosition(int top, int left);

// Asks the user to confirm or change the file or folder for `kind` in the chooser, modal
// (frmKDRVFile.LOCATE). StatusFlag -1 after OK, with the choice written where the kind keeps
// it; 0 after Cancel or the close box. AnswerKey and AnswerText as the chooser left them.
void LocateFile(const std::string& kind, const std::string& mode);

void ResetFileChooser();

}  // namespace zodada
