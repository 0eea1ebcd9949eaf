#include "core/file_chooser.h"

#include <array>
#include <cstdlib>
#include <filesystem>

#include "core/config.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/shared_state.h"
#include "common/user_seam.h"
#include "platform/mounts.h"
#include "platform/settings_store.h"
#include "core/report_run_state.h"

namespace zodada {

std::string ChooserKind;
std::string ChooserMode;
std::string ChooserExtension;
int16_t WorkKindNumber = 0;
std::string LastGoodDrive;

namespace {

constexpr const char* kSection = "frmFILE";

// Where a kind starts and what it writes back.
enum class Start { ReportPath, WorkPath, TransferPath, FamilyPath, StartDir };
enum class Name { None, OutputFile, Slot, RelationshipSlot, FamilyDefinition, PrinterDefinition };

struct KindInfo {
  const char* kind;
  const char* caption;
  Start folder;
  Name name;
  int slot;  // the file slot of Name::Slot
  const char* extension;
};

constexpr std::array<KindInfo, 15> kKinds = {{
    {"REPORT", "Report File", Start::ReportPath, Name::OutputFile, 0, "TXT"},
    {"RELATIVE", " Work File", Start::WorkPath, Name::Slot, 0, "WRK"},  // slot 4 + WorkKindNumber
    {"SELECT", "Select Work File", Start::WorkPath, Name::Slot, 10, "SEL"},
    {"NODEWORK", "Node Work File", Start::WorkPath, Name::Slot, 8, "WRK"},
    {"RELWORK", "Relationship Work File", Start::WorkPath, Name::RelationshipSlot, 0, "WRK"},
    {"GEDCOM", "GEDCOM File", Start::TransferPath, Name::Slot, 11, "GED"},
    {"MAILMERG", "MailMerge File", Start::TransferPath, Name::Slot, 12, "CSV"},
    {"FDF", "Family Definition File", Start::StartDir, Name::FamilyDefinition, 0, "FDF"},
    {"PDF", "Printer Definition File", Start::StartDir, Name::PrinterDefinition, 0, "PDF"},
    {"INDEX", "Index File", Start::FamilyPath, Name::Slot, 4, "NDX"},
    {"RPTREF", "Report Reference File", Start::WorkPath, Name::Slot, 9, "REF"},
    {"FAMFPATH", "Family File Path", Start::FamilyPath, Name::None, 0, "NAM"},
    {"WRKFPATH", "Work File Path", Start::WorkPath, Name::None, 0, "WRK"},
    {"TRNFPATH", "Transfer File Path", Start::TransferPath, Name::None, 0, "GED"},
    {"RPTFPATH", "Report File Path", Start::ReportPath, Name::None, 0, "TXT"},
}};

const KindInfo* FindKind(const std::string& kind) {
  for (const KindInfo& info : kKinds)
    if (kind == info.kind) return &info;
  return nullptr;
}

// The work-file slot of the relationship kind: 5 to 7 for ancestors, descendants, relatives.
int RelationshipSlot() {
  return RelationshipKind >= 1 && RelationshipKind <= 3 ? RelationshipKind + 4 : 7;
}

int SlotOf(const KindInfo& info) {
  if (info.name == Name::RelationshipSlot) return RelationshipSlot();
  if (std::string(info.kind) == "RELATIVE") return 4 + WorkKindNumber;
  return info.slot;
}

std::string StartFolder(Start start) {
  switch (start) {
    case Start::ReportPath: return ReportPath;
    case Start::WorkPath: return WorkPath;
    case Start::TransferPath: return TransferPath;
    case Start::FamilyPath: return FamilyPath;
    case Start::StartDir: return StartDir;
  }
  return std::string();
}

std::string StartName(const KindInfo& info) {
  switch (info.name) {
    case Name::OutputFile: return OutputDevice.fileName;
    case Name::Slot:
    case Name::RelationshipSlot: return FileNames[static_cast<size_t>(SlotOf(info))];
    case Name::FamilyDefinition: return Config.familyFile;
    case Name::PrinterDefinition: return Config.printerFile;
    case Name::None: break;
  }
  return std::string();
}

// The folder as a location keeps it: the path without its closing "/" ("/" itself kept).
std::string LocationFolder(const std::string& folder) {
  std::string path = RTrim(folder);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// A location of the current family setup and the path built from it.
void StoreLocation(SetupLocationIndex which, std::string& pathVariable, const std::string& folder) {
  SetupLocation& location = CurrentFamilySetup.locations[which];
  location.path = SetupLocationText(folder);
  pathVariable = SetupLocationDirectory(location);
}

// Whether the kind keeps the folder of its choice (a location of the family setup): the others
// open their file in a folder of their own, whatever the chooser's folder lists show.
bool KeepsFolder(const std::string& kind) {
  return kind == "REPORT" || kind == "RELATIVE" || kind == "NODEWORK" || kind == "SELECT" ||
         kind == "GEDCOM" || kind == "MAILMERG";
}

// The name the file-name box offers for a starting name: the name as it is spelled, the kind's
// extension added to a name that has none. A report file of another kind (the screen's
// "$PRTSCRN.RPT", the utility runner's ".RPT") is offered as a text file instead.
std::string OfferedName(const std::string& startName) {
  std::string name = RTrim(startName);
  const size_t dot = name.rfind('.');
  if (ChooserKind == "REPORT" && dot != std::string::npos &&
      AsciiUpper(name.substr(dot + 1)) != ChooserExtension)
    return name.substr(0, dot) + "." + ChooserExtension;
  return NameWithExtension(name, ChooserExtension);
}

bool SameFolder(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  return fs::path(LocationFolder(a)).lexically_normal() == fs::path(LocationFolder(b)).lexically_normal();
}

// A definition file's configured name: the chosen file's name part, at least 8 characters.
std::string DefinitionName(const std::string& fileName) {
  const std::string name = NameWithoutExtension(RTrim(fileName));
  return name.size() < 8 ? FixedText(name, 8) : name;
}

}  // namespace

ChooserStart BeginLocate(const std::string& kind, const std::string& mode) {
  ChooserStart start;
  ChooserKind = kind;
  WorkKindNumber = 0;
  if (kind == "ANCESTOR" || kind == "DESCENDANT" || kind == "RELATIVE") {
    ChooserKind = "RELATIVE";
    WorkKindNumber = kind == "ANCESTOR" ? 1 : kind == "DESCENDANT" ? 2 : 3;
  }
  ChooserMode = mode;
  ChooserExtension.clear();

  const KindInfo* info = FindKind(ChooserKind);
  std::string startName;
  if (info) {
    start.caption = info->caption;
    if (ChooserKind == "RELATIVE") {
      static const char* const kWork[] = {"", "Ancestor", "Descendant", "Relative"};
      start.caption = std::string(kWork[WorkKindNumber]) + info->caption;
    }
    start.folder = StartFolder(info->folder);
    startName = StartName(*info);
    ChooserExtension = info->extension;
  }
  start.fileName = OfferedName(startName);
  start.pattern = "*." + ChooserExtension;
  if (mode == "PATH") {
    start.folderLists = 1;
    start.fileLists = 0;
  } else if (mode == "FILE") {
    start.folderLists = 0;
    start.fileLists = 1;
  } else if (mode == "FULL") {
    start.folderLists = 1;
    start.fileLists = 1;
  }
  AnswerKey = kKeyEsc;
  AnswerText = std::string(1, static_cast<char>(kKeyEsc));
  return start;
}

std::string NameWithoutExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string NameWithExtension(const std::string& name, const std::string& extension) {
  if (name.find('.') != std::string::npos) return name;
  return RTrim(name) + "." + extension;
}

std::string ToggledPattern(const std::string& pattern) {
  return pattern == "*.*" ? "*." + ChooserExtension : "*.*";
}

TypedFile TypedFileOf(const std::string& folder, const std::string& typed) {
  namespace fs = std::filesystem;
  std::string path = RTrim(typed);
  const char* home = std::getenv("HOME");
  if (path.rfind("~/", 0) == 0 && home && home[0] == '/') path = JoinPath(home, path.substr(2));
  if (path.empty() || path[0] != '/') return {RTrim(folder), path};
  const fs::path whole = fs::path(path).lexically_normal();
  return {whole.parent_path().string(), whole.filename().string()};
}

bool ConfirmLocate(const std::string& folder, const std::string& fileName) {
  const std::string& kind = ChooserKind;
  // The file-name box is not used in mode "PATH": its text names no file.
  const TypedFile chosen =
      ChooserMode == "PATH" ? TypedFile{RTrim(folder), RTrim(fileName)} : TypedFileOf(folder, fileName);
  if (!KeepsFolder(kind) && !SameFolder(chosen.folder, folder)) {
    // A path into another folder: this kind's file is always opened in the chooser's folder.
    SetMessageFileName(LocationFolder(folder));
    ShowMessage("XXXXM035");
    AnswerKey = kKeyEsc;  // the chooser stays up, unanswered
    AnswerText = std::string(1, static_cast<char>(kKeyEsc));
    return false;
  }
  StatusFlag = kTrue;
  const std::string name = NameWithExtension(chosen.name, ChooserExtension);
  SetMessageFileName(ChooserMode == "PATH" ? chosen.folder : JoinPath(chosen.folder, name));
  const std::string& at = chosen.folder;
  if (kind == "REPORT") {
    // The whole name: a longer one cut to the record's 14 characters would name another file.
    OutputDevice.fileName = name.size() < 14 ? FixedText(name, 14) : name;
    StoreLocation(kReportLocation, ReportPath, at);
  } else if (kind == "RELATIVE" || kind == "NODEWORK" || kind == "SELECT") {
    FileNames[static_cast<size_t>(SlotOf(*FindKind(kind)))] = name;
    StoreLocation(kWorkLocation, WorkPath, at);
  } else if (kind == "GEDCOM" || kind == "MAILMERG") {
    FileNames[static_cast<size_t>(SlotOf(*FindKind(kind)))] = name;
    StoreLocation(kTransferLocation, TransferPath, at);
  } else if (kind == "INDEX" || kind == "RPTREF" || kind == "RELWORK") {
    FileNames[static_cast<size_t>(SlotOf(*FindKind(kind)))] = name;
  } else if (kind == "FDF") {
    Config.familyFile = DefinitionName(name);
  } else if (kind == "PDF") {
    Config.printerFile = DefinitionName(name);
  } else if (kind == "FAMFPATH") {
    FamilyPath = LocationFolder(at);
  } else if (kind == "WRKFPATH") {
    WorkPath = LocationFolder(at);
  } else if (kind == "TRNFPATH") {
    TransferPath = LocationFolder(at);
  } else if (kind == "RPTFPATH") {
    ReportPath = LocationFolder(at);
  }
  AnswerKey = 0;
  AnswerText = std::string(1, '\0');
  return true;
}

void CancelLocate() {
  StatusFlag = kFalse;
  AnswerKey = kKeyEsc;
  AnswerText = std::string(1, static_cast<char>(kKeyEsc));
}

ChooserPlace ChooserPosition(int mainTop, int mainLeft, int mainWidth, int chooserWidth) {
  ChooserPlace place{1440, 1440};
  if (Settings().GetNumber(kAppName, kSection, "TOP", 0) == 0) {
    place.top = mainTop + 2615;
    place.left = mainLeft + (mainWidth - chooserWidth) / 2;
  }
  place.top = Settings().GetNumber(kAppName, kSection, "Top", place.top);
  place.left = Settings().GetNumber(kAppName, kSection, "Left", place.left);
  return place;
}

void SaveChooserPosition(int top, int left) {
  Settings().SaveNumber(kAppName, kSection, "Top", top);
  Settings().SaveNumber(kAppName, kSection, "Left", left);
}

void LocateFile(const std::string& kind, const std::string& mode) {
  const ModalResult result = User().RunModal({"frmKDRVFile.LOCATE", {kind, mode}});
  StatusFlag = result.status;
  AnswerKey = result.key;
  AnswerText = result.text;
}

void ResetFileChooser() {
  ChooserKind.clear();
  ChooserMode.clear();
  ChooserExtension.clear();
  WorkKindNumber = 0;
  LastGoodDrive.clear();
}

}  // namespace zodada
