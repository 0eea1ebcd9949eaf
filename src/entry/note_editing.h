// The notes form's logic, free of the window system: the free-text notes of one owner record (a
// person, an address, a family record, an event or an other-record) kept as a chain of note
// records of 38 characters each, a "\" standing for a line break. frmKDRVNote copies its text
// box in before a step and shows the text and the two counts the step left here.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

constexpr int kNotePieceLength = 38;

// The shown text of a stored note text: each "\" ends a line (the text before it unchanged,
// then a carriage return and a line feed); the text after the last "\" without its trailing
// blanks.
std::string ShownNoteText(const std::string& stored);
// The stored text of a shown text: each carriage return and line feed becomes "\".
std::string StoredNoteText(const std::string& shown);
// The 38-character pieces of a stored text up to its real end, each without trailing blanks:
// only the trailing blanks of the whole text are dropped, so a piece of blanks inside the text
// is kept (as an empty piece, written as a record of blanks).
std::vector<std::string> NotePieces(const std::string& stored);

class NoteEditing {
 public:
  // ViewCOMMENTS: keeps the first note X, the owner kind Y and the owner number z, then loads.
  // False when the notes cannot be loaded (the form must not stay loaded).
  bool ViewCOMMENTS(int16_t X, int16_t Y, int16_t z);
  // Reads the chain of the first note into `text`; false when the files cannot be opened or a
  // record cannot be read.
  bool ShowNOTES();
  // Stores `text` as the owner's chain and loads it again. False, with a message, when nothing
  // or not all of it could be stored: the text then stays marked unsaved.
  bool SaveNOTES();
  // The position and count boxes for the caret at `caret` (characters of `text`).
  void ShowLineCOUNT(int caret);
  // The close request: StatusFlag -1 when the form may close, 0 when the user keeps the
  // unsaved text.
  bool QueryUnload();
  bool Unsaved() const;

  int16_t firstNote = 0, ownerKind = 0, ownerNumber = 0;
  std::vector<int16_t> records;  // the loaded chain, in chain order
  std::string loadedText;        // the text as shown right after loading
  std::string text;              // the text box (line breaks as carriage return and line feed)
  std::string lineNumber, lineCount;

 private:
  bool WalkNotes(std::string& stored);
  bool WriteOwner(int16_t first);
};

}  // namespace zodada
