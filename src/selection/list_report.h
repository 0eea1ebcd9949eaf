// The list report (report "LIST" of the list program): one entry per selected person, in index
// order or person-number order, in one of three styles: Detail (a line of columns), Free Form
// (leading columns, the name and running text) and LifeLine (name, life years and a time-line
// bar). After each line it can print the notes, the events with their notes and the latest
// address. The column table is the report framework's (reporting/report_columns.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

// Column kinds of the list report (34 kinds and positions).
constexpr int kListKinds = 34;

// Styles, from the answer to "LISTM007".
constexpr int kListDetail = 1;
constexpr int kListFreeForm = 2;
constexpr int kListLifeLine = 3;

// State of a list run that the layout and the entries share.
struct ListReportState {
  int style = kListDetail;
  bool indexOrder = false;      // index order, else person-number order
  int16_t twoLineLayout = 0;   // -1: places on a second line under their dates
  int16_t prid = 0;            // ID columns: 0 none, 1 in columns, 2 on the second line
  bool idsOnSecondLine = false;
  int16_t parentIdsSwitch = 0;  // PPID with PRID: father and mother IDs
  int16_t listEventsSwitch = 0; // EVNT
  int16_t eventNotesSwitch = 0; // PRXC
  int16_t rela = 0, sex = 0, age = 0, date = 0, plac = 0, mary = 0, sndx = 0, children = 0;
  int16_t minm = 0, pnml = 0, minGap = 2, maxGap = 5;
  int idGroupStart = 0;         // position of the ID column
  int soundexSource = 1;        // sort kind the soundex is taken from
  int16_t timelineStart = 0, timelineEnd = 0;
};
extern ListReportState ListRun;

// Marriage record numbers of the spouse lines in reverse order (element 0 always 0).
extern std::vector<int16_t> ListMarriageStack;
extern int16_t MarriageCursor;
extern int16_t ReverseSpouseOrder;

void PrintListReport();
// Fills the column table for the run's style, order and options; StatusFlag -1 when the report
// may go on, 0 when it must stop.
void LayoutListColumns();
void BuildListHeading();
void StartMarriageWalk();
void NextListMarriage();

void ResetListReport();

}  // namespace zodada
