// The parents window's logic, free of the window system: the father and the mother of the
// person shown in the person form, with their names, ages, dates and places, and the state of
// the window's four buttons. It only reads. frmKDRVPare shows what ViewPARENTS left here.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace zodada {

struct ParentsButton {
  bool bold = false, enabled = true;
};

class ParentsView {
 public:
  // Fills the fields for father xFID and mother xMID; the parents' level is xAGL - 1. False
  // when the family files cannot be opened.
  bool ViewPARENTS(int16_t xFID, int16_t xMID, int16_t xAGL);
  // The birth and death places of the person in the buffer Person.
  void GetPLACES();

  int16_t father = 0, mother = 0, level = 0;
  std::array<std::string, 8> FIData, MIData;
  std::array<ParentsButton, 5> buttons;  // CMDButton 1 "Select Father" to 4 "Return"
  std::string birthPlace, deathPlace;

 private:
  // Fills one parent's fields; true when the parent has a first child or is missing.
  bool FillParent(int16_t number, std::array<std::string, 8>& fields, ParentsButton& select);
};

}  // namespace zodada
