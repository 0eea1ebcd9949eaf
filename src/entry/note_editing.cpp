#include "entry/note_editing.h"

#include "core/chain_walk.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "common/fixed_text.h"
#include "core/message_display.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"

namespace zodada {

namespace {

const char* const kUnsavedQuestion = "Changes to NOTES have NOT been Saved...Continue? (Y/N)";
const std::string kLineBreak = "\r\n";

bool OpenForWriting() {
  if (!RunState.familyFilesOpen) OpenFamilyFiles("WRITE");
  return RunState.familyFilesOpen != 0;
}

// Writes note record `number` with its links, line number and piece of text.
bool WriteNote(int16_t number, uint8_t kind, int16_t owner, int16_t previous, int16_t next, int16_t line,
               const std::string& piece) {
  MiscRecordHeader.type = kMiscNote;
  MiscRecordHeader.ownNumber = number;
  NoteRec = NoteRecord{};
  NoteRec.ownerKind = kind;
  NoteRec.owner = owner;
  NoteRec.previous = previous;
  NoteRec.next = next;
  NoteRec.lineNumber = line;
  NoteRec.text = FixedText(piece, kNotePieceLength);
  WriteMiscRecord();
  return StatusFlag == kTrue;
}

// Reads note record `number` again, lets `change` set its links, and writes it.
template <typename Change>
bool RewriteNote(int16_t number, Change change) {
  ReadMiscRecord(number);
  if (StatusFlag != kTrue || MiscBodyKind(MiscRecordHeader.type) != kMiscNote) return false;
  change(NoteRec);
  WriteMiscRecord();
  return StatusFlag == kTrue;
}

// Frees note records, stopping at the first that cannot be freed.
bool FreeNotes(const std::vector<int16_t>& numbers, size_t from) {
  for (size_t i = from; i < numbers.size(); ++i) {
    DeleteMiscRecord(numbers[i]);
    if (StatusFlag != kTrue) return false;
  }
  return true;
}

}  // namespace

std::string ShownNoteText(const std::string& stored) {
  std::string shown;
  size_t start = 0;
  for (size_t slash = stored.find('\\'); slash != std::string::npos; slash = stored.find('\\', start)) {
    shown += stored.substr(start, slash - start) + kLineBreak;
    start = slash + 1;
  }
  if (start < stored.size()) shown += RTrim(stored.substr(start));
  return shown;
}

std::string StoredNoteText(const std::string& shown) {
  std::string stored;
  size_t start = 0;
  for (size_t br = shown.find(kLineBreak); br != std::string::npos; br = shown.find(kLineBreak, start)) {
    stored += shown.substr(start, br - start) + "\\";
    start = br + kLineBreak.size();
  }
  if (start < shown.size()) stored += shown.substr(start);
  return stored;
}

std::vector<std::string> NotePieces(const std::string& stored) {
  const std::string whole = RTrim(stored);
  std::vector<std::string> pieces;
  for (size_t at = 0; at < whole.size(); at += kNotePieceLength)
    pieces.push_back(RTrim(whole.substr(at, kNotePieceLength)));
  return pieces;
}

bool NoteEditing::ViewCOMMENTS(int16_t X, int16_t Y, int16_t z) {
  firstNote = X;
  ownerKind = Y;
  ownerNumber = z;
  return ShowNOTES();
}

bool NoteEditing::WalkNotes(std::string& stored) {
  records.clear();
  stored.clear();
  bool unreadable = false;
  WalkChain(firstNote, MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
    ReadMiscRecord(static_cast<int16_t>(link));
    if (StatusFlag != kTrue) {
      unreadable = true;
      return std::nullopt;
    }
    // A record of another kind ends the chain: it is no line of these notes.
    if (MiscBodyKind(MiscRecordHeader.type) != kMiscNote) return std::nullopt;
    records.push_back(static_cast<int16_t>(link));
    stored += FixedText(NoteRec.text, kNotePieceLength);
    return NoteRec.next;
  }, "NOTE");
  return !unreadable;
}

bool NoteEditing::ShowNOTES() {
  StatusFlag = kTrue;
  text.clear();
  loadedText.clear();
  records.clear();
  if (!OpenForWriting()) return false;
  std::string stored;
  if (!WalkNotes(stored)) return false;
  loadedText = text = ShownNoteText(stored);
  ShowLineCOUNT(0);
  StatusFlag = kTrue;
  return true;
}

void NoteEditing::ShowLineCOUNT(int caret) {
  lineNumber = std::to_string((caret + kNotePieceLength - 1) / kNotePieceLength);
  lineCount = std::to_string((static_cast<int>(text.size()) + kNotePieceLength - 1) / kNotePieceLength);
}

bool NoteEditing::WriteOwner(int16_t first) {
  if (ownerKind == kOwnerPerson) {
    ReadPerson(ownerNumber);
    if (StatusFlag != kTrue) return false;
    Person.firstNote = first;
    WritePerson();
  } else if (ownerKind == kOwnerAddress) {
    ReadAddress(ownerNumber);
    if (StatusFlag != kTrue) return false;
    AddressIndex.firstNote = first;
    WriteAddress();
  } else {
    ReadMiscRecord(ownerNumber);
    if (StatusFlag != kTrue) return false;
    const uint8_t body = MiscBodyKind(MiscRecordHeader.type);
    if (ownerKind == kOwnerMarriage && body == kMiscMarriage) Marriage.firstNote = first;
    else if (ownerKind == kOwnerEvent && (body == kMiscEvent || body == kMiscEventOld)) EventRec.firstNote = first;
    else if (ownerKind >= kMiscEducation && ownerKind <= kMiscMedical && body == ownerKind) MiscHeader.firstNote = first;
    else return false;  // the owner record is of another kind: it is not written over
    WriteMiscRecord();
  }
  return StatusFlag == kTrue;
}

bool NoteEditing::SaveNOTES() {
  if (!OpenForWriting()) return false;
  if (ownerNumber == 0) {
    ShowMessage("UPDTM031");
    StatusFlag = kFalse;
    return false;
  }
  const std::vector<std::string> pieces = NotePieces(StoredNoteText(text));
  const uint8_t kind = static_cast<uint8_t>(ownerKind);
  const std::vector<int16_t> loaded = records;
  // The records that now hold the text, in chain order. At every step the chain on disk is
  // whole: a loaded record keeps pointing at the loaded one after it, and a new record is
  // linked from the one before only once it is written.
  std::vector<int16_t> written;
  bool complete = true;
  for (size_t k = 0; k < pieces.size(); ++k) {
    const bool reused = k < loaded.size();
    int16_t number = 0;
    if (reused) {
      number = loaded[k];
    } else {
      MiscRecordHeader.type = kMiscNote;
      ReadMiscRecord(0);
      if (StatusFlag != kTrue) {
        complete = false;
        break;
      }
      number = MiscRecordHeader.ownNumber;
    }
    const int16_t previous = written.empty() ? int16_t{0} : written.back();
    const int16_t next = reused && k + 1 < loaded.size() ? loaded[k + 1] : int16_t{0};
    // The first line holds the number of lines.
    const int16_t line = static_cast<int16_t>(k == 0 ? pieces.size() : k + 1);
    bool ok = WriteNote(number, kind, ownerNumber, previous, next, line, pieces[k]);
    if (ok && !reused && previous != 0) ok = RewriteNote(previous, [number](NoteRecord& n) { n.next = number; });
    if (!ok) {
      if (!reused) DeleteMiscRecord(number);  // a new record that is in no chain goes back
      complete = false;
      break;
    }
    written.push_back(number);
  }
  // The chain ends at the last record written; after a failure its first line counts what
  // was written.
  bool linked = true;
  if (written.size() < loaded.size() && !written.empty())
    linked = RewriteNote(written.back(), [](NoteRecord& n) { n.next = 0; });
  if (linked && !written.empty() && written.size() != pieces.size()) {
    const int16_t count = static_cast<int16_t>(written.size());
    if (!RewriteNote(written.front(), [count](NoteRecord& n) {
          n.lineNumber = count;
          n.previous = 0;
        }))
      complete = false;
  }
  const int16_t first = written.empty() ? int16_t{0} : written.front();
  bool ownerWritten = false;
  if (linked) {
    ownerWritten = WriteOwner(first);
    if (!ownerWritten && loaded.empty()) FreeNotes(written, 0);  // the new chain belongs to nobody
  }
  // Only records that no record in use points at any more are freed.
  if (linked && ownerWritten && !FreeNotes(loaded, written.size())) complete = false;
  if (!linked || !ownerWritten) complete = false;
  if (ownerWritten) firstNote = first;

  if (complete) {
    ShowNOTES();
  } else {
    // The text box keeps what was typed; the chain as it now stands on disk is what the next
    // save reuses and what the text is compared with, so closing still asks.
    std::string stored;
    WalkNotes(stored);
    loadedText = ShownNoteText(stored);
    ShowMessage("UPDTM032");
  }
  CloseFamilyFiles();
  StatusFlag = complete ? kTrue : kFalse;
  return complete;
}

bool NoteEditing::Unsaved() const { return loadedText != RTrim(text); }

bool NoteEditing::QueryUnload() {
  if (!Unsaved()) {
    StatusFlag = kTrue;
    return true;
  }
  ShowMessage(kUnsavedQuestion);
  AfterMessageHook();
  const bool yes = YesNoLetters.size() > 1 && AnswerText == RTrim(YesNoLetters[1]) && !AnswerText.empty();
  StatusFlag = yes ? kTrue : kFalse;
  return yes;
}

}  // namespace zodada
