// The logic of the configuration parameters window (frmKDRVCUST): the working copy of the
// configuration (setup/config_file.h) shown in six boxes, five lines and the date format list;
// LOAD reads another file into it, SAVE writes it, and RETURN / RESTORE shows the run's values
// again or closes. The run's Config never changes: a saved file takes effect at the next start.
#pragma once
#include <array>
#include <string>

namespace zodada {

class ConfigParameters {
 public:
  std::array<std::string, 7> Data;   // 1 name, 2 family file, 3 printer file, 4-6 prefixes
  std::array<std::string, 6> Data1;  // the five lines
  int lbDateFMT = 0;                 // 0-2 the formats, 3 "INVALID"
  std::string returnCaption = "RETURN";
  bool closed = false;

  void Load();
  void CopyRunConfig();
  void ShowRunConfig();
  void ShowWorkConfig();
  void CompareWithRun();

  // The boxes and the list, as the user (or the program) changes them.
  void DataChange(int i, const std::string& text);
  void Data1Change(int i, const std::string& text);
  void lbDateFMTClick(int index);

  void cmdLOADClick();
  void cmdSAVEClick();
  void cmdRETURNClick();

 private:
  void ShowFrom(bool run);
};

}  // namespace zodada
