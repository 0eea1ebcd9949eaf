/*
 * Holds the main window's menu table, finds items in it, gives captions their access keys and
 * carries out a chosen item. The small builder functions each fill the fields one kind of item
 * needs and leave the rest at null or -1, which dispatch reads as "leave as it is". The table is
 * built once, on first use, and is constant from then on, so pointers to its items stay valid. A
 * chosen item goes to DispatchMenuItem, which writes its ids into shared globals first and then
 * calls a program entry or hands the item to the host.
 */
#include "entry/main_menu.h"

#include <cctype>

#include "core/shared_state.h"
#include "core/program_entries.h"

namespace zodada {

// DispatchMenuItem overwrites this just for items that carry a mode, so a click on another item
// leaves the last mode standing.
std::string CustomizeMode;

namespace {

// The submenu name must match the array of the items it holds letter for letter, case included,
// because the window pairs them by comparing strings; hence "mnuKDRVMAINS" has the same capitals
// in both places.
MenuItem Sub(const char* array, int index, const char* caption, const char* submenu) {
  return MenuItem{array, index, caption, submenu};
}

// The null submenu is what makes the window create a clickable action here instead of a further
// menu.
MenuItem Act(const char* array, int index, const char* caption, MenuAction action) {
  MenuItem m{array, index, caption, nullptr};
  m.action = action;
  return m;
}

// A report or chart item: ProgramId, ReportId, kinds, and its entry.
MenuItem Report(const char* array, int index, const char* caption, const char* program,
                const char* report, int relKind, int chartKind = -1) {
  // The program id doubles as the entry key, so "RELR" is both stored in ProgramId and called. A
  // kind of -1 leaves the shared value alone, which is why the box charts are the ones to pass a
  // chartKind.
  MenuItem m = Act(array, index, caption, MenuAction::CallEntry);
  m.programId = program;
  m.reportId = report;
  m.relationshipKind = relKind;
  m.chartKind = chartKind;
  m.entry = program;
  return m;
}

// A utility item: UtilityId, ReportId, and its entry; ProgramId is not touched.
MenuItem Utility(const char* array, int index, const char* caption, const char* utility,
                 const char* report) {
  // A null report keeps the current ReportId, as for Tiny Tafel.
  MenuItem m = Act(array, index, caption, MenuAction::CallEntry);
  m.utilityId = utility;
  m.reportId = report;
  m.entry = utility;
  return m;
}

// Without relKind the item changes the selection but not RelationshipKind: "All Records" passes
// selection 0 alone, while "Ancestors" passes 1 for both.
MenuItem Selection(const char* array, int index, const char* caption, int kind, int relKind = -1) {
  MenuItem m = Act(array, index, caption, MenuAction::SelectionKind);
  m.selection = kind;
  m.relationshipKind = relKind;
  return m;
}

MenuItem Customize(int index, const char* caption, const char* mode) {
  // A null mode turns the action into None, so dispatch does nothing for it. This also keeps the
  // window's Customize branch from building a string from a null pointer.
  MenuItem m = Act("mnuKDRVMainU10", index, caption, mode ? MenuAction::Customize : MenuAction::None);
  m.customizeMode = mode;
  return m;
}

// The long address conversion calls its entry without setting any id.
MenuItem Conversion(int index, const char* caption) {
  MenuItem m = Act("mnuKDRVMainU55", index, caption, MenuAction::CallEntry);
  m.entry = "ADRC";
  return m;
}

// Report Index sets its ids, then shows the report index preparation window.
MenuItem ReportIndexItem() {
  // No entry is set, since the action is not CallEntry: dispatch stores the two ids and passes the
  // item to the host.
  MenuItem m = Act("mnuKDRVMainR", 60, "Report Index", MenuAction::ReportIndex);
  m.programId = "RPIX";
  m.reportId = "NDXR";
  return m;
}

MenuItem Help(int index, const char* caption, const char* page) {
  MenuItem m = Act("mnuKDRVMainA20", index, caption, MenuAction::OpenHelpPage);
  m.page = page;
  return m;
}

// Row order matters within one array: it is the order in the menu and the order in which access
// keys are given out. Rows of different arrays may be mixed. Array and index together must be
// unique, because lookups and the window's action map use them as the key. The four style items
// must keep indexes 10 to 40, since the window finds them as style number times 10. An array must
// not lead back to itself through its submenus, or building the menus would never end.
std::vector<MenuItem> BuildItems() {
  // The items keep bare pointers to these texts, which works because string literals live as long
  // as the program.
  return {
      Sub("mnuKDRVMainO", 10, "File", "mnuKDRVMainF"),
      Sub("mnuKDRVMainO", 15, "Relationships", "mnuKDRVMainRel"),
      Sub("mnuKDRVMainO", 20, "Select Records", "mnuKDRVMAINS"),
      Sub("mnuKDRVMainO", 30, "Reports/Charts", "mnuKDRVMainR"),
      Sub("mnuKDRVMainO", 40, "Utilities", "mnuKDRVMainU"),
      Sub("mnuKDRVMainAbout", 0, "About", "mnuKDRVMainA"),

      Act("mnuKDRVMainF", 10, "Update Family Information", MenuAction::UpdateFamily),
      Act("mnuKDRVMainF", 30, "Family File Setup", MenuAction::FamilySetup),
      Act("mnuKDRVMainF", 40, "Printer/Page Setup", MenuAction::PrinterSetup),
      Act("mnuKDRVMainF", 50, "Exit", MenuAction::Exit),

      Act("mnuKDRVMainRel", 10, "Select Base", MenuAction::SelectBase),
      Sub("mnuKDRVMainRel", 20, "Relationship Style", "mnuKDRVMainRelS"),
      Act("mnuKDRVMainRel", 30, "Calculator", MenuAction::RelationshipCalculator),
      Act("mnuKDRVMainRelS", 10, "Common", MenuAction::RelationshipStyle),
      Act("mnuKDRVMainRelS", 20, "Civil", MenuAction::RelationshipStyle),
      Act("mnuKDRVMainRelS", 30, "Latin", MenuAction::RelationshipStyle),
      Act("mnuKDRVMainRelS", 40, "None", MenuAction::RelationshipStyle),

      Selection("mnuKDRVMAINS", 5, "All Records", 0),
      Sub("mnuKDRVMAINS", 10, "by Relationship", "mnuKDRVMainS10"),
      Selection("mnuKDRVMAINS", 15, "by Select File", 4),
      Selection("mnuKDRVMAINS", 20, "by Search", 5),
      Selection("mnuKDRVMainS10", 10, "Ancestors", 1, 1),
      Selection("mnuKDRVMainS10", 20, "Descendants", 2, 2),
      Selection("mnuKDRVMainS10", 30, "Relatives", 3, 3),

      Sub("mnuKDRVMainR", 10, "Relationship", "mnuKDRVMainR10"),
      Sub("mnuKDRVMainR", 20, "Family Group", "mnuKDRVMainR20"),
      Sub("mnuKDRVMainR", 25, "Register ", "mnuKDRVMainR25"),
      Report("mnuKDRVMainR", 30, "Lists", "LIST", "LIST", -1),
      Sub("mnuKDRVMainR", 40, "Summary", "mnuKDRVMainR40"),
      Sub("mnuKDRVMainR", 50, "Charts", "mnuKDRVMainR50"),
      ReportIndexItem(),
      Report("mnuKDRVMainR10", 10, "Ancestor", "RELR", "ARPT", 1),
      Report("mnuKDRVMainR10", 20, "Descendant", "RELR", "DRPT", 2),
      Report("mnuKDRVMainR10", 30, "Relative", "RELR", "RRPT", 3),
      Report("mnuKDRVMainR20", 10, "Blank Forms", "GRPR", "BLGR", -1),
      Report("mnuKDRVMainR20", 20, "Fixed Format", "GRPR", "FXGR", -1),
      Report("mnuKDRVMainR20", 30, "Free Format", "GRPR", "FFGR", -1),
      Report("mnuKDRVMainR25", 10, "Ancestor", "REGR", "REGR", 1),
      Report("mnuKDRVMainR25", 20, "Descendant", "REGR", "REGR", 2),
      Report("mnuKDRVMainR25", 30, "Relative", "REGR", "REGR", 3),
      Report("mnuKDRVMainR40", 10, "Family File Summary", "LIST", "FSUM", -1),
      Report("mnuKDRVMainR40", 20, "Relationships", "RELR", "RELS", 3),
      Sub("mnuKDRVMainR40", 30, "Generations", "mnuKDRVMainR41"),
      Report("mnuKDRVMainR40", 40, "Indexed", "LIST", "ISUM", -1),
      Report("mnuKDRVMainR41", 10, "Ancestor Generations", "RELR", "ASUM", 1),
      Report("mnuKDRVMainR41", 20, "Descendant Generations", "RELR", "DSUM", 2),
      Report("mnuKDRVMainR41", 30, "Relative Generations", "RELR", "RSUM", 3),
      Report("mnuKDRVMainR41", 40, "Decades", "LIST", "YSUM", 4),
      Sub("mnuKDRVMainR50", 10, "Ancestor", "mnuKDRVMainR51"),
      Sub("mnuKDRVMainR50", 20, "Descendant", "mnuKDRVMainR52"),
      Report("mnuKDRVMainR50", 30, "Relationship Table", "RELR", "RELS", 3),
      Report("mnuKDRVMainR50", 40, "Family Path", "HBOX", "FPTH", -1, 3),
      Report("mnuKDRVMainR51", 10, "4Gen/5Gen", "ACHT", "ACHT", 1),
      Report("mnuKDRVMainR51", 15, "Map", "ACHT", "AMAP", 1),
      Report("mnuKDRVMainR51", 20, "Vertical Box", "VBOX", "AVBX", 1),
      Report("mnuKDRVMainR51", 30, "Horizontal Box", "HBOX", "AHBX", 1, 1),
      Report("mnuKDRVMainR52", 10, "Vertical Box", "VBOX", "DVBX", 2),
      Report("mnuKDRVMainR52", 20, "Horizontal Box", "HBOX", "DHBX", 2, 2),

      Sub("mnuKDRVMainU", 10, "Customization", "mnuKDRVMainU10"),
      Sub("mnuKDRVMainU", 40, "Export/Import", "mnuKDRVMainU40"),
      Sub("mnuKDRVMainU", 50, "Family File Validation", "mnuKDRVMainU50"),
      Sub("mnuKDRVMainU", 55, "Conversion", "mnuKDRVMainU55"),
      Sub("mnuKDRVMainU", 60, "Calculator", "mnuKDRVMainU60"),
      Act("mnuKDRVMainU", 70, "Index File", MenuAction::IndexFile),
      Utility("mnuKDRVMainU", 80, "Tiny Tafel", "TTFL", nullptr),
      Customize(10, "Parameters", "PARMS"),
      Customize(20, "System Tables", "TABLS"),
      Customize(30, "Messages", "MSGS"),
      Customize(40, "Reports", nullptr),
      Sub("mnuKDRVMainU40", 10, "GEDCOM", "mnuKDRVMainU42"),
      Utility("mnuKDRVMainU40", 20, "MailMerge", "MLMG", "MMEX"),
      Utility("mnuKDRVMainU42", 10, "Import", "GDCM", "GDIM"),
      Utility("mnuKDRVMainU42", 20, "Export", "GDCM", "GDEX"),
      Utility("mnuKDRVMainU50", 10, "Pointers", "VLDT", "PVLD"),
      Utility("mnuKDRVMainU50", 20, "Family Data", "VLDT", "DVLD"),
      Utility("mnuKDRVMainU50", 30, "Duplicate Data", "VLDT", "MDAT"),
      Conversion(10, "to Long Address Format"),
      Act("mnuKDRVMainU55", 20, "to Long Place Name Support", MenuAction::LongPlaceNames),
      Act("mnuKDRVMainU60", 10, "Date", MenuAction::DateCalculator),
      Act("mnuKDRVMainU60", 20, "Relationship", MenuAction::RelationshipCalculator),

      Act("mnuKDRVMainA", 10, "Version", MenuAction::About),
      Act("mnuKDRVMainA", 15, "WWW", MenuAction::OpenWebPage),
      Sub("mnuKDRVMainA", 20, "Help", "mnuKDRVMainA20"),
      Help(10, "Manuals", "ZODADA-Help/KDRManuals.html"),
      Help(15, "GETStarted", "ZODADA-Help/Startup.html"),
      Help(20, "FORMS", "ZODADA-HELP/KDRVForms.html"),
      Help(25, "REPORTS", "ZODADA-HELP/KDRVRepts.html"),
  };
}

}  // namespace

const std::vector<MenuItem>& MainMenuItems() {
  // Built at the first call and never changed, so the click handlers can hold pointers into it.
  static const std::vector<MenuItem> items = BuildItems();
  return items;
}

// Compares the array name by content and with case. The result points into the shared table and is
// null when no item matches, so the caller must test it.
const MenuItem* FindMenuItem(const std::string& array, int index) {
  for (const MenuItem& m : MainMenuItems())
    if (array == m.array && index == m.index) return &m;
  return nullptr;
}

// Captions are served in order, so an earlier one wins a letter. For the top level,
// "Relationships" takes R, so "Reports/Charts" falls to the C after the slash and becomes
// "Reports/&Charts". The result has one entry per caption in the same order; the window relies on
// that when it pairs captions with items.
std::vector<std::string> WithAccessKeys(const std::vector<std::string>& captions) {
  std::string taken;
  std::vector<std::string> keyed;
  // The cast to unsigned char is needed because the character functions are undefined for negative
  // values, which a plain char can have for non-ASCII letters.
  auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
  for (const std::string& caption : captions) {
    auto free = [&](size_t i) { return letter(caption[i]) && taken.find(upper(caption[i])) == std::string::npos; };
    // Anything but a letter ends a word, so in "4Gen/5Gen" the G after the 4 counts as a word
    // start and gets the key.
    auto startsWord = [&](size_t i) { return i == 0 || !letter(caption[i - 1]); };
    size_t at = std::string::npos;
    // Each pass loosens the rule, and both loops stop at the first hit. Pass 0 wants a capital at
    // a word start, pass 1 any word start, pass 2 any letter. With A, R and S taken, "by Search"
    // fails pass 0 and gets its b in pass 1; "Conversion" after "Customization" gets its o in pass
    // 2.
    for (int pass = 0; pass < 3 && at == std::string::npos; ++pass) {
      for (size_t i = 0; i < caption.size() && at == std::string::npos; ++i) {
        const bool fits = pass == 0   ? startsWord(i) && std::isupper(static_cast<unsigned char>(caption[i]))
                          : pass == 1 ? startsWord(i)
                                      : true;
        if (fits && free(i)) at = i;
      }
    }
    if (at == std::string::npos) {
      // The unmarked caption is still added, so that the positions stay in line with the input.
      keyed.push_back(caption);
      continue;
    }
    // Stored in upper case, as the free test looks letters up that way.
    taken += upper(caption[at]);
    keyed.push_back(caption.substr(0, at) + "&" + caption.substr(at));
  }
  return keyed;
}

// The ids are written before anything runs, so the entry or window finds them in place. A field
// left null or negative keeps the value of an earlier choice: "Lists" after an "Ancestor" report
// does not reset RelationshipKind from 1.
void DispatchMenuItem(const MenuItem& item, MainMenuHost& host) {
  if (item.programId) ProgramId = item.programId;
  if (item.reportId) ReportId = item.reportId;
  if (item.relationshipKind >= 0) RelationshipKind = static_cast<int16_t>(item.relationshipKind);
  if (item.chartKind >= 0) ChartKind = static_cast<int16_t>(item.chartKind);
  if (item.utilityId) UtilityId = item.utilityId;
  if (item.customizeMode) CustomizeMode = item.customizeMode;
  if (item.action == MenuAction::CallEntry) {
    // An item with CallEntry must have its entry set, as the Report, Utility and Conversion
    // builders do. The host is not asked for such items.
    CallProgramEntry(item.entry, "INIT");
    return;
  }
  // None covers submenu heads and the "Reports" customization item.
  if (item.action != MenuAction::None) host.RunMenuAction(item);
}

}  // namespace zodada
