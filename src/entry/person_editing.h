// The person form's logic, free of the window system: the command modes with their captions and
// bold marks, the dispatch of the buttons by caption, navigation by number, by the name list and
// by stepping, showing a person in the fields, parsing and saving them, adding a person,
// abandoning an Add and restoring fields. frmKDRVUPDT copies its widgets into `fields` before a
// step and shows what the step left here afterwards.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/family_records.h"

namespace zodada {

// The arguments of the window an entry form's button opens (frmKDRVPare.ViewPARENTS and the
// others), read by that window's opener.
struct PersonSubFormCall {
  int16_t first = 0;      // the first record of the chain shown (family record, address, ...)
  int16_t ownerKind = 0;  // 1: a person owns the records
  int16_t person = 0;
  int16_t owner = 0;      // the record that owns the records shown (notes, addresses, events)
  int16_t other = 0;      // the second parent of a children list (0: every child of `person`)
  int16_t level = 0;
  int16_t father = 0, mother = 0;
  int16_t kind = 0;       // other records: 7 education, 8 work, 9 military, 10 medical
};
extern PersonSubFormCall SubFormCall;

// The steps "<-" and "->" through the name list's entries, in the list's order. The person
// form's window installs the loaded name list's; with none installed the list counts as empty
// and stepping goes by person number.
class NameListSteps {
 public:
  virtual ~NameListSteps() = default;
  virtual int Count() const = 0;
  virtual int Selected() const = 0;  // -1 when none
  virtual void Select(int index) = 0;
  virtual int16_t PersonAt(int index) const = 0;
};

void InstallNameListSteps(NameListSteps* steps);
NameListSteps* InstalledNameListSteps();

constexpr int kPersonFields = 27;  // NRValue 1 to 26
constexpr int kFormHeightEmpty = 1650;
constexpr int kFormHeightShown = 5250;

struct CommandButton {
  std::string caption;
  bool bold = false, visible = true, enabled = true, cancel = false;
};

enum class FocusTarget { Stay, Button5, GivenName, Field, IdBox };

class PersonEditing {
 public:
  // The form's load: enters the program and opens the family files for writing. False (the
  // form must not stay loaded) when the files cannot be opened.
  bool Load();
  // The unload: closes the files, clears the loaded bit and UpdateBusy.
  void Unload();

  void CmdSetup(int16_t cmdOPT);
  void FindListEntry(int16_t xRID);
  static void UnloadKDRVForms();

  void NRDisplay(int16_t xRID, int16_t xGL);
  void ShowNameDATA();
  void ReadNameDATA();
  void UpdtNameREC();
  // "Save": mode 1 once the person is saved; a refused save stays in mode 3 with the typed
  // values and the focus in the field to correct.
  void Save();
  void NewNameRec();
  void RestoreField(int16_t FldNum);
  void Abandon();
  void Restore();

  // The buttons.
  void ButtonClicked(int index);   // cmdBUTTON 1 to 5, by caption
  void MenuClicked(int index);     // cmdNRMNU 1 to 4 (5 "Return" is the window's close)
  void ShowClicked(const std::string& newRID);
  void PickPerson(const std::string& newRID);
  void PickParent(int field);      // 22 father, 24 mother
  void Previous();
  void Next();
  void Activated();
  // The close box: typed changes are asked about first (the yes letter saves them, the no
  // letter gives them up, any other key keeps the form open), then a pending Add is given up.
  // True when the form may close.
  bool QueryUnload();
  // Whether a field of mode 3 differs from the value shown for the person.
  bool FieldsChanged() const;

  // A field got the focus: remembers it and its text for "Restore".
  void FieldFocused(int index);
  int16_t EntryKind(int index) const;

  // What the window shows.
  std::array<std::string, kPersonFields> fields;
  std::array<CommandButton, 6> buttons;  // 1 to 5
  bool nrFrameEnabled = false, bridFrameEnabled = true, menuFrameEnabled = true, cmdFrameEnabled = true;
  bool showIsDefault = false, returnIsCancel = false;
  FocusTarget focus = FocusTarget::Stay;
  int formHeight = kFormHeightEmpty;
  std::string newRID;

  int16_t currentPerson = 0, level = 0, shownFather = 0, shownMother = 0, mode = 0;
  bool refresh = false;
  int16_t numberBeforeAdd = 0;
  double typedFather = 0, typedMother = 0;
  int16_t focusedField = 0;
  std::string valueAtFocus;
  int16_t fieldToCorrect = 0;  // the field a refused save names; 0 for none
  std::array<std::string, kPersonFields> fieldCopies;

 private:
  void StepTo(int16_t target);
  bool RelinkChildren();
  void TakeFieldCopies();
  bool OpenForWriting();
};

// The one person form of the program while it is loaded (nullptr when not).
PersonEditing* LoadedPersonEditing();
void SetLoadedPersonEditing(PersonEditing* editing);

void ResetPersonEditing();

}  // namespace zodada
