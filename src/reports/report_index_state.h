// frmKDRVRPIX's logic, the report index preparation form: what the reference file holds (one
// grid row per recorded report), whether the index file is usable, which relatives work file the
// name index takes its relationships from (and Create to build one), then Continue to the
// report index program. The window copies these values to its controls.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zodada {

constexpr int kRpixGridCols = 9;
constexpr int kRpixRowHeight = 286;  // twips

class ReportIndexFormState {
 public:
  // Controls: txtFILE(0) reference, (1) relatives work file, (2) index file; Data(1)-(4) the
  // reports, persons, references and last page; IndexMSG(8); Label(7) the base person's name.
  std::array<std::string, 3> txtFILE;
  std::array<std::string, 5> Data;  // 1..4 used
  std::string indexMessage;
  bool indexMessageVisible = false;
  std::string baseName;
  // grdRL: row 0 the headings; rows report count + 3.
  std::vector<std::array<std::string, kRpixGridCols>> grid;
  int gridRow = 1, gridCol = 2;

  int16_t refValid = 0, indexValid = 0, relValid = 0;
  int16_t reportCount = 0;
  int32_t firstIndexPage = 0;

  // Asks the window to close (Continue and Exit); set by the window.
  std::function<void()> close;

  // Load steps 4 and 5: the reference file, the grid, the reports, the base, the index.
  void Load();
  void CheckRefFILE();
  void SetupReportGrid();
  void ShowRptLIST();
  void ShowRelBASE();
  void CheckNdxFILE();

  void LocateClick();
  void BrowseClick();
  void CreateClick();
  void ContinueClick();
  void ExitClick();

 private:
  void OpenRelatives();
};

}  // namespace zodada
