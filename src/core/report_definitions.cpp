/*
 * Loads a report definition file into chained slot pools, makes one report at a time current in
 * ReportDef, and writes edited option values back. Start-up puts the codes into ReportCatalog; a
 * full load then reads the header, directory, tables and default report, noting where each
 * definition lies. A report's own items are read when its code is requested, or all together when
 * definitions are resident. Outcomes travel in StatusFlag, and errors thrown while reading are
 * caught in the loader, opener and saver. Opening the file closes all other channels first, so the
 * family files are marked closed too.
 */
#include "core/report_definitions.h"

#include <cstdlib>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/config.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/messages.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/report_options.h"

namespace zodada {

int16_t ReportDirCount = 0;
// Entry 0 exists from the start, so the default report can be indexed before any catalog is sized.
std::vector<ReportCatalogEntry> ReportCatalog(1);
ReportDefinition ReportDef;
DefinitionHeader ReportFileHeader;

std::vector<std::string> ReportDefs;
SlotLinks ReportDefLinks;
int16_t ReportDefFreeHead = 0;
std::vector<std::string> ReportOptionTexts;
SlotLinks ReportOptionLinks;
int16_t ReportOptionFreeHead = 0;
std::vector<std::string> DefinitionHeadingLines;
SlotLinks HeadingLineLinks;
int16_t HeadingLineFreeHead = 0;
// ReportTextHeads and ReportLineTexts are parallel: one slot number indexes both, and
// ReportTextLinks chains them together. ReportFieldDefs and ReportFieldTexts are paired in the
// same way, so the two arrays of a pair must stay equally long.
std::vector<std::string> ReportTextHeads;
std::vector<std::string> ReportLineTexts;
SlotLinks ReportTextLinks;
int16_t ReportTextFreeHead = 0;
std::vector<std::string> ReportFieldDefs;
std::vector<std::string> ReportFieldTexts;
SlotLinks ReportFieldLinks;
int16_t ReportFieldFreeHead = 0;

std::vector<std::string> ReportMonths;
std::vector<std::string> ReportGenders;
std::vector<std::string> ReportRelations;
std::vector<std::string> ReportEvents;

ListHeader OptionsHeader;

namespace {

constexpr int kReportChannel = 1;

std::string ReportFileName() { return StartDir + Config.reportPrefix + "RPTS.RDF"; }

// Sequential reads of the open report file that refuse to run past its end (error 62), so a
// damaged file is reported instead of being read as zeros.
class FileReader {
 public:
  explicit FileReader(int64_t position) : position_(position), length_(ChannelLength(kReportChannel)) {}
  std::string Bytes(size_t n) {
    // Positions count from 1, hence the - 1. In a file of 100 bytes, 2 bytes from position 99 just
    // fit (98 + 2 = 100), while 3 bytes raise the error before anything is read or the position
    // moves.
    if (position_ - 1 + static_cast<int64_t>(n) > length_)
      throw RunError(kErrInputPastEnd, ChannelPath(kReportChannel));
    std::string b = GetBytes(kReportChannel, position_, n);
    position_ += static_cast<int64_t>(n);
    return b;
  }
  uint8_t Byte() { return static_cast<uint8_t>(Bytes(1)[0]); }
  int16_t Int() { return GetInt16(Bytes(2), 1); }
  // The text's length is one unsigned byte, so a counted text holds 0 to 255 bytes.
  std::string Counted() { return Bytes(Byte()); }

 private:
  int64_t position_;
  int64_t length_;
};

// Counts come from the file as signed 16-bit numbers. A negative one becomes 0, so the loops and
// pool sizes built on it do nothing instead of going wrong.
int Count(int16_t n) { return n > 0 ? n : 0; }

// Empties a pool (and its parallel array) and gives it `slots` free slots.
void SizePool(std::vector<std::string>& texts, SlotLinks& links, int16_t& head, int slots,
              std::vector<std::string>* heads = nullptr) {
  ResetSlotStore(texts, links, head, slots);
  if (heads) heads->assign(texts.size(), std::string());
}

// Takes the next slot of a chain (previous 0 for its first) and keeps a parallel array sized.
int16_t TakePoolSlot(std::vector<std::string>& texts, SlotLinks& links, int16_t& head, int owner,
                     int16_t previous, int remaining, std::vector<std::string>* heads = nullptr) {
  int16_t slot = TakeSlot(texts, links, head, static_cast<int16_t>(owner), previous, remaining);
  // TakeSlot may have lengthened the text array to make room. The parallel array has to follow at
  // once, because the caller stores into it with the new slot number.
  if (heads && heads->size() < texts.size()) heads->resize(texts.size());
  return slot;
}

// Gives a chain back to its pool's free chain, emptying the parallel array's entries too.
void ReleaseChain(std::vector<std::string>& texts, SlotLinks& links, int16_t& head, int16_t& first,
                  std::vector<std::string>* heads = nullptr) {
  if (first <= 0) return;
  // The slots are collected before the release, since releasing relinks them into the free chain.
  std::vector<int16_t> slots = ChainSlots(links, first);
  if (heads)
    for (int16_t s : slots) (*heads)[s].clear();
  int16_t last = slots.empty() ? first : slots.back();
  ReleaseSlotChain(texts, links, head, first, last);
  // Zeroing the owner's first slot, passed by reference, keeps a second release from returning the
  // same slots twice.
  first = 0;
}

// The items that follow a definition or the default report in the file, each read into the
// next free slot of its pool and linked in order; returns the chain's first slot.
int16_t ReadOptionStrings(FileReader& in, int owner, int count, ReportOptionsRecord* block) {
  int16_t first = 0, previous = 0;
  for (int i = 0; i < count; ++i) {
    int16_t slot = TakePoolSlot(ReportOptionTexts, ReportOptionLinks, ReportOptionFreeHead, owner,
                                previous, count - i + 1);
    // The stored string is widened by five zero bytes, giving room for the fields that are held
    // only in memory behind the keyword and value.
    ReportOptionTexts[slot] = in.Bytes(kOptionStringSize) + std::string(5, '\0');
    // A block is passed only for the default report, whose stored options thereby override the
    // built-in defaults already in it. Other reports just get their strings chained.
    if (block) ApplyReportOption(ReportOptionTexts[slot], *block);
    if (first == 0) first = slot;
    previous = slot;
  }
  return first;
}

int16_t ReadHeadingLines(FileReader& in, int owner, int count) {
  int16_t first = 0, previous = 0;
  for (int i = 0; i < count; ++i) {
    int16_t slot = TakePoolSlot(DefinitionHeadingLines, HeadingLineLinks, HeadingLineFreeHead,
                                owner, previous, count - i);
    std::string head = in.Bytes(3);
    // The three head bytes stay in front of the text in the same slot, so heading lines need no
    // parallel array.
    DefinitionHeadingLines[slot] = head + in.Counted();
    if (first == 0) first = slot;
    previous = slot;
  }
  return first;
}

int16_t ReadNamedTexts(FileReader& in, int owner, int count) {
  int16_t first = 0, previous = 0;
  for (int i = 0; i < count; ++i) {
    int16_t slot = TakePoolSlot(ReportLineTexts, ReportTextLinks, ReportTextFreeHead, owner,
                                previous, count - i, &ReportTextHeads);
    std::string head = in.Bytes(kReportItemHeadSize);
    ReportTextHeads[slot] = head;
    // Byte 9 of the head is the text's length. The unsigned cast matters: a stored byte of 200
    // would otherwise turn negative where char is signed and ask for a huge read.
    ReportLineTexts[slot] = in.Bytes(static_cast<uint8_t>(head[8]));
    if (first == 0) first = slot;
    previous = slot;
  }
  return first;
}

int16_t ReadFieldLabels(FileReader& in, int owner, int count) {
  int16_t first = 0, previous = 0;
  for (int i = 0; i < count; ++i) {
    int16_t slot = TakePoolSlot(ReportFieldTexts, ReportFieldLinks, ReportFieldFreeHead, owner,
                                previous, count - i, &ReportFieldDefs);
    std::string head = in.Bytes(kReportItemHeadSize);
    ReportFieldDefs[slot] = head;
    // The text length is worked out from the part lengths in the head, so the head must be read
    // first; the parts are kept as one string.
    ReportFieldTexts[slot] = in.Bytes(ReportFieldFromBytes(head).TextLength());
    if (first == 0) first = slot;
    previous = slot;
  }
  return first;
}

// The definition of a code the file does not hold.
ReportDefinition PlaceholderDefinition(const std::string& code) {
  ReportDefinition d;
  d.code = FixedText(code, 4);
  d.description = FixedText("*** " + code + " ***", 40);
  // The five message codes run from M015 (i = 1) to M019 (i = 5).
  for (int i = 1; i <= 5; ++i) d.messageCodes[i] = "M01" + std::to_string(4 + i);
  return d;
}

// Names are compared in their stored form of 8 characters, padded with blanks. An unknown name
// gives null, which makes ReadTables pass over that table.
std::vector<std::string>* TableList(const std::string& name) {
  if (name == "MONTHS  ") return &ReportMonths;
  if (name == "GENDER  ") return &ReportGenders;
  if (name == "RELATION") return &ReportRelations;
  if (name == "EVENTS  ") return &ReportEvents;
  if (name == "REFERENC") return &RefKindTexts;
  return nullptr;
}

void ReadTables(FileReader& in, int count) {
  for (int t = 0; t < count; ++t) {
    std::string head = in.Bytes(kReportTableHeadSize);
    const std::string name = GetText(head, 1, 8);
    const int entries = Count(GetInt16(head, 11));
    // A table without entries leaves its list as it was, because the list is replaced only when
    // there is something to fill it with.
    std::vector<std::string>* list = entries > 0 ? TableList(name) : nullptr;
    if (list) {
      list->assign(entries + 1, std::string());
      (*list)[0] = std::to_string(entries);
    }
    for (int e = 1; e <= entries; ++e) {
      // The text is read even when no list wants it: entries have varying lengths, so reading them
      // is how the next table's head is reached.
      std::string text = in.Counted();
      if (!list) continue;
      if (name == "REFERENC") {
        // These entries carry their own number in the first two characters. "07Text" puts "Text"
        // into element 7, wherever the entry stands in the table; a number outside 1 to the entry
        // count is dropped.
        int kind = static_cast<int>(LeadingNumber(Mid(text, 1, 2)));
        if (kind >= 1 && kind <= entries) (*list)[kind] = Mid(text, 3);
      } else {
        (*list)[e] = text;
      }
    }
  }
}

// The default option block: the RPTOPTS defaults, except the group opened by "-WF-".
ReportOptionsRecord DefaultOptionBlock() {
  ReportOptionsRecord block;
  block[1] = kTrue;
  const std::vector<std::string> rows = ReportOptionRows();
  bool skipping = false;
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string keyword = FixedText(Mid(rows[r], 1, 4), 4);
    if (keyword[0] == '-') {
      // A row starting with "-" opens a group, and the next such row ends the skipping unless it
      // is "-WF-" again.
      skipping = keyword == "-WF-";
      continue;
    }
    if (skipping) continue;
    std::string option = keyword + std::string(7, '\0');
    // Table rows are numbered from 1, while r counts from 0. Heading rows count too, so the number
    // must come from r and not from a count of the options handled.
    FillOptionFromTable(option, static_cast<int>(r + 1));
    // Bytes 10-11 hold the default and bytes 5-6 the value, counted from 1. ApplyReportOption is
    // then given the same form of string as for an option read from the file.
    option.replace(4, 2, option.substr(9, 2));  // the value is the default
    ApplyReportOption(option, block);
  }
  return block;
}

// Loads catalog entry `index` (or only makes it current when it is loaded already).
void LoadCatalogEntry(int index) {
  ReportCatalogEntry& entry = ReportCatalog[index];
  // The definition is decoded again from its pool slot, so ReportDef changes to this report
  // without any file access.
  if (entry.loaded) {
    ReportDef = ReportDefinitionFromBytes(ReportDefs[entry.definitionSlot]);
    return;
  }
  std::string stored;
  int64_t position = entry.filePosition;
  // No stored definition: a placeholder takes its place and is kept in the pool like a real one,
  // so the next request finds it loaded. The report gets no item chains.
  if (position < 1) {
    ReportDef = PlaceholderDefinition(RTrim(entry.code));
    stored = ReportDefinitionToBytes(ReportDef);
  } else {
    // During a resident load the channel is still open from the index read. A later request for a
    // single code finds it closed and opens it here; on failure the entry stays unloaded and
    // StatusFlag tells the caller.
    if (!ChannelIsOpen(kReportChannel)) {
      OpenReportFile("READ");
      if (StatusFlag != kTrue) return;
    }
    FileReader in(position);
    stored = in.Bytes(kReportDefinitionSize);
    ReportDef = ReportDefinitionFromBytes(stored);
  }
  int16_t slot = TakePoolSlot(ReportDefs, ReportDefLinks, ReportDefFreeHead, index, 0, 1);
  ReportDefs[slot] = stored;
  entry.definitionSlot = slot;
  entry.definitionFlag = ReportDef.definitionFlag;
  if (position >= 1) {
    // The items follow the definition directly: options, heading lines, named texts, field labels.
    // All four calls share one reader, and each starts where the last one stopped, so their order
    // and counts must match the file.
    FileReader in(position + static_cast<int64_t>(kReportDefinitionSize));
    entry.firstOptionString = ReadOptionStrings(in, index, Count(ReportDef.optionCount), nullptr);
    entry.firstHeadingLine = ReadHeadingLines(in, index, Count(ReportDef.headingCount));
    entry.firstNamedText = ReadNamedTexts(in, index, Count(ReportDef.textCount));
    entry.firstFieldLabel = ReadFieldLabels(in, index, Count(ReportDef.fieldCount));
  }
  // Set last, so an entry whose items raised a read error does not count as loaded.
  entry.loaded = kTrue;
}

// Steps of the full reload: the directory, the tables and the default report.
void ReadFileIndex(bool opened, bool resident) {
  const DefinitionHeader& h = ReportFileHeader;
  RunState.currentReportDefinition = 0;
  // Only the codes survive. The slot numbers and chain starts of the old entries would point into
  // pools that are emptied just below.
  for (int i = 1; i <= ReportDirCount; ++i) ReportCatalog[i] = ReportCatalogEntry{ReportCatalog[i].code};
  ReportCatalog[0] = ReportCatalogEntry{};

  const int defaultTexts = Count(h.values[kRdfDefaultTexts]);
  const int defaultFields = Count(h.values[kRdfDefaultFields]);
  // A header of status 0 belongs to the older layout, which is taken to have no default options.
  const int defaultOptions = h.status == 0 ? 0 : Count(h.values[kRdfDefaultOptions]);
  // When definitions are resident the pools are sized from the header's totals for the whole file.
  // Otherwise they start with room for the default report's items alone, and for no definitions.
  SizePool(ReportDefs, ReportDefLinks, ReportDefFreeHead, resident ? Count(h.values[kRdfDefinitions]) : 0);
  SizePool(DefinitionHeadingLines, HeadingLineLinks, HeadingLineFreeHead,
           resident ? Count(h.values[kRdfHeadingLines]) : 0);
  SizePool(ReportLineTexts, ReportTextLinks, ReportTextFreeHead,
           resident ? Count(h.values[kRdfNamedTexts]) : defaultTexts, &ReportTextHeads);
  SizePool(ReportFieldTexts, ReportFieldLinks, ReportFieldFreeHead,
           resident ? Count(h.values[kRdfFieldLabels]) : defaultFields, &ReportFieldDefs);
  SizePool(ReportOptionTexts, ReportOptionLinks, ReportOptionFreeHead,
           resident ? Count(h.values[kRdfOptionStrings]) : defaultOptions);

  // The built-in defaults must be in place before the file's default options are applied over them
  // at the end of the index read.
  ReportOptionsRecord block = DefaultOptionBlock();
  if (opened) {
    // The directory starts right after the header, whose size depends on the layout; + 1 turns the
    // size into a position counted from 1.
    FileReader in(h.status == 0 ? kOldReportHeaderSize + 1 : kReportHeaderSize + 1);
    for (int d = 0; d < Count(h.values[kRdfDefinitions]); ++d) {
      std::string e = in.Bytes(kReportDirEntrySize);
      const std::string code = GetText(e, 1, 4);
      const int index = FindReportEntry(code);
      if (index == 0) {
        // The file defines a report that the init file does not list. The user is told and the
        // entry is passed over, and loading goes on.
        SetMessageVariable(code);
        ShowMessage("XXXXM038");
        continue;
      }
      ReportCatalog[index].definitionFlag = GetInt16(e, 5);
      ReportCatalog[index].filePosition = GetInt16(e, 9);
    }
    // Tables, default texts, default field labels and default options follow the directory in this
    // order. The reader cannot skip ahead, so no step can be left out or moved.
    ReadTables(in, Count(h.values[kRdfTables]));
    ReportCatalog[0].firstNamedText = ReadNamedTexts(in, 0, defaultTexts);
    ReportCatalog[0].firstFieldLabel = ReadFieldLabels(in, 0, defaultFields);
    ReportCatalog[0].firstOptionString = ReadOptionStrings(in, 0, defaultOptions, &block);
  }
  // Every report's block is built again from the definitions now read.
  ReportOptionSets.assign(ReportCatalog.size(), ReportOptionsRecord{});
  ReportOptionSets[0] = block;
}

}  // namespace

std::vector<int16_t> ChainSlots(const SlotLinks& links, int16_t first) {
  std::vector<int16_t> slots;
  // The walk ends at 0, at a slot outside the pool, or after as many steps as the pool has slots,
  // so a chain that loops back on itself cannot run forever.
  for (int16_t s = first; s > 0 && static_cast<size_t>(s) < links.size() && slots.size() < links.size();
       s = links[s].next)
    slots.push_back(s);
  return slots;
}

int FindReportEntry(const std::string& code) {
  const std::string key = FixedText(code, 4);
  // If a code is listed twice, its lowest entry is found. Entry 0 is left out, as its code is
  // blank.
  for (int i = 1; i <= ReportDirCount && i < static_cast<int>(ReportCatalog.size()); ++i)
    if (ReportCatalog[i].code == key) return i;
  return 0;
}

void SizeReportCatalog(int16_t count) {
  // A negative count is taken as 0. The arrays still get one element more than the count, for
  // entry 0.
  ReportDirCount = count > 0 ? count : 0;
  ReportCatalog.assign(ReportDirCount + 1, ReportCatalogEntry{});
  ReportDefs.assign(ReportDirCount + 1, std::string());
  ReportDefLinks.assign(ReportDirCount + 1, SlotLink{});
  ReportDefFreeHead = 0;
  ReportOptionSets.assign(ReportDirCount + 1, ReportOptionsRecord{});
  ReportOptionTexts.clear();
  ReportOptionLinks.clear();
  ReportOptionFreeHead = 0;
  ReportMonths.clear();
  ReportGenders.clear();
  ReportRelations.clear();
  OptionsHeader = ListHeader{};
  OptionsHeader.name = FixedText("OPTIONS", 8);
  OptionsHeader.headingMessage = "XXXXO005";
  OptionsHeader.keyLabel = FixedText("KEY", 4);
  OptionsHeader.entryLength = 37;
  OptionsHeader.loadedLength = 37;
}

void SetReportCatalog(const std::vector<std::string>& codes) {
  // Element 0 of the codes is unused, so four elements make three reports; an empty list makes
  // none instead of -1.
  SizeReportCatalog(static_cast<int16_t>(codes.empty() ? 0 : codes.size() - 1));
  for (int i = 1; i <= ReportDirCount; ++i) ReportCatalog[i].code = FixedText(codes[i], 4);
}

void OpenReportFile(const std::string& mode) {
  StatusFlag = kFalse;
  CloseAllFiles();
  RunState.familyFilesOpen = kFalse;
  const std::string path = ReportFileName();
  SetMessageFileName(path);
  // Holds the step reached, not a source line; it goes into the error message to show where the
  // opening failed.
  int line = 2;
  try {
    // Is the file there? Missing: "NEW" creates it; otherwise ask until it is there or Esc.
    for (;;) {
      try {
        // Input mode serves as the test for existence, because opening in binary mode creates a
        // missing file. The channel is closed again and later reopened in the mode wanted.
        OpenChannel(kReportChannel, path, ChannelMode::Input);
        CloseChannel(kReportChannel);
        break;
      } catch (const RunError& e) {
        if (mode == "NEW") {
          OpenChannel(kReportChannel, path, ChannelMode::Binary);
          StatusFlag = kTrue;
          RunState.reportPrefix = Config.reportPrefix;
          return;
        }
        // Each key but Esc tries again, which lets the user put the file in place while the
        // message is shown.
        ShowErrorMessage("XXXXM030", e.number(), 0);
        if (AnswerKey == kKeyEsc) {
          CloseAllFiles();
          return;
        }
      }
    }
    line = 3;
    if (mode == "NEW") {
      // An existing file is emptied only after a yes. Any other answer returns with StatusFlag
      // still false and the file untouched.
      ShowMessage("XXXXM002");
      if (!AnswerIsYes()) return;
      OpenChannel(kReportChannel, path, ChannelMode::Output);  // empties the file
      CloseChannel(kReportChannel);
      OpenChannel(kReportChannel, path, ChannelMode::Binary);
      StatusFlag = kTrue;
      RunState.reportPrefix = Config.reportPrefix;
      return;
    }
    line = 4;
    // Only "WRITE" gets a channel that can be written to. An unknown mode returns with nothing
    // open and StatusFlag false.
    if (mode == "READ") OpenChannel(kReportChannel, path, ChannelMode::BinaryRead);
    else if (mode == "WRITE") OpenChannel(kReportChannel, path, ChannelMode::Binary);
    else return;
    line = 5;
    // With edited options in memory the header is kept as it is. Reading it again would replace
    // the "CHG" mark with the file's own kind.
    if (ReportFileHeader.kind == "CHG") {
      StatusFlag = kTrue;
    } else {
      line = 6;
      ReportFileHeader = DefinitionHeaderFromBytes(GetBytes(kReportChannel, 1, kReportHeaderSize), "RDF");
      SetMessageVariable("RDF");
      if (ReportFileHeader.kind != "RDF") {
        ShowMessage("XXXXM033");
      } else if (ReportFileHeader.status <= 1) {
        // The value at this place is not used for the older layout; zeroing it keeps it from being
        // taken as a count of default options.
        if (ReportFileHeader.status == 0) ReportFileHeader.values[kRdfDefaultOptions] = 0;
        StatusFlag = kTrue;
      } else {
        // A status above 1 is not refused outright: the user decides whether to go on with the
        // file.
        ShowMessage("XXXXM037");
        if (AnswerIsYes()) StatusFlag = kTrue;
      }
    }
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM030", e.number(), line);
    StatusFlag = kFalse;
  }
  if (StatusFlag == kTrue) RunState.reportPrefix = Config.reportPrefix;
  else CloseAllFiles();
}

void LoadReportDefinitions(const std::string& request) {
  int line = 1;
  try {
    // A changed report prefix means another file, so even a request for one code first reloads the
    // whole index and then goes on to that code.
    const bool full = request == "ALL" || request == "INITIAL" || Config.reportPrefix != RunState.reportPrefix;
    if (full) {
      line = 2;
      MessagesResident =
          (request == "ALL" || (request == "INITIAL" && RunState.definitionsResident != 0)) ? kTrue : kFalse;
      const bool resident = MessagesResident == kTrue;
      // The header must describe the file being read, edited options or not.
      if (ReportFileHeader.kind == "CHG") ReportFileHeader.kind = "RDF";
      line = 3;
      OpenReportFile("READ");
      const bool opened = StatusFlag == kTrue;
      // Failure to open does not end the load. An empty header takes the place of the old one, and
      // with no file positions the reports come out as placeholders.
      if (!opened) {
        ReportFileHeader = DefinitionHeader{};
        ReportFileHeader.kind = "NEW";
        ReportFileHeader.status = 255;
      }
      line = 4;
      ReadFileIndex(opened, resident);
      line = 10;
      // Noted even when the file could not be opened, so that later requests under the same prefix
      // do not repeat the full load.
      RunState.reportPrefix = Config.reportPrefix;
      StatusFlag = kTrue;
      if (resident) {
        line = 11;
        // The file stays open across the loop. The status test stops it at the first entry that
        // could not be loaded.
        for (int i = 1; i <= ReportDirCount && StatusFlag == kTrue; ++i)
          if (ReportCatalog[i].filePosition >= 1) LoadCatalogEntry(i);
      }
      if (request == "ALL" || request == "INITIAL") {
        CloseAllFiles();
        return;
      }
    }
    line = 12;
    const int index = FindReportEntry(request);
    if (index == 0) {
      SetMessageVariable(FixedText(request, 4));
      ShowMessage("XXXXM039");
      StatusFlag = kFalse;
    } else {
      // SaveReportDefinition works on this entry, so it has to be set along with the definition
      // being loaded.
      RunState.currentReportDefinition = static_cast<int16_t>(index);
      StatusFlag = kTrue;
      line = 13;
      LoadCatalogEntry(index);
    }
  } catch (const RunError& e) {
    SetMessageVariable(request);
    ShowErrorMessage("XXXXM040", e.number(), line);
    StatusFlag = kFalse;
  }
  CloseAllFiles();
}

void SaveReportDefinition() {
  StatusFlag = kFalse;
  const int index = RunState.currentReportDefinition;
  int line = 1;
  try {
    OpenReportFile("WRITE");
    const bool opened = StatusFlag == kTrue;
    // The opener's success is noted and the flag cleared again, so that only a finished write
    // reports success.
    StatusFlag = kFalse;
    // A placeholder has no position in the file and so nothing to write into; such a report leaves
    // StatusFlag false.
    if (opened && index >= 1 && index < static_cast<int>(ReportCatalog.size()) &&
        ReportCatalog[index].loaded && ReportCatalog[index].filePosition >= 1) {
      ReportCatalogEntry& entry = ReportCatalog[index];
      const ReportDefinition loaded = ReportDefinitionFromBytes(ReportDefs[entry.definitionSlot]);
      const int64_t position = entry.filePosition;
      line = 2;
      FileReader in(position);
      // The stored definition is read afresh and compared with the loaded one by code and option
      // count. If they differ, the file has changed since loading, and the option positions
      // computed below would not fit.
      ReportDefinition stored = ReportDefinitionFromBytes(in.Bytes(kReportDefinitionSize));
      // Only a stored definition laid out as the loaded one is written to.
      if (stored.code == loaded.code && stored.optionCount == loaded.optionCount) {
        line = 3;
        // The stored flag is stepped on at each save and kept within 0 to 255: 4 becomes 5, 255
        // becomes 0, and -1 becomes 2.
        stored.definitionFlag = static_cast<int16_t>((std::abs(static_cast<int32_t>(stored.definitionFlag)) + 1) % 256);
        const std::string bytes = ReportDefinitionToBytes(stored);
        PutBytes(kReportChannel, position, bytes);
        ReportDef = stored;
        ReportDefs[entry.definitionSlot] = bytes;

        line = 4;
        // Every option of the chain goes to the stored string of the same keyword, looked for
        // from the place after the previous match on, then from the first stored string.
        const int count = Count(stored.optionCount);
        std::vector<std::string> keys(count);
        const int64_t first = position + static_cast<int64_t>(kReportDefinitionSize);
        // Option strings lie 6 bytes apart, starting with a 4-byte keyword: the third (k = 2) is
        // at first + 12.
        for (int k = 0; k < count; ++k) keys[k] = FileReader(first + 6 * k).Bytes(4);
        int previous = -1;
        for (int16_t slot : ChainSlots(ReportOptionLinks, entry.firstOptionString)) {
          const std::string& option = ReportOptionTexts[slot];
          const std::string keyword = Mid(option, 1, 4);
          int match = -1;
          for (int n = 1; n <= count && match < 0; ++n) {
            // Starting after the previous match keeps repeated keywords apart. With stored keys A,
            // B, B, C, the first B matches index 1 and the second starts at index 2 and matches
            // there; a search from the top would hit index 1 twice. The remainder wraps the search
            // round, and with no stored options the loop body never runs.
            int k = (previous + n) % count;
            if (keys[k] == keyword) match = k;
          }
          // An option in memory with no stored counterpart is left out, since the file has no room
          // to add one in place.
          if (match < 0) continue;
          // BGPP is stored with the value 1 whatever the value in memory; the others are written
          // as keyword and current value.
          std::string bytes6 = keyword == "BGPP" ? keyword + IntToBin2(1) : Mid(option, 1, 6);
          PadOptionString(bytes6, kOptionStringSize);
          PutBytes(kReportChannel, first + 6 * match, bytes6);
          previous = match;
        }
        // Success is reported only after the flush, so an error raised there still ends as a
        // failure.
        FlushChannel(kReportChannel);
        StatusFlag = kTrue;
      }
    }
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM030", e.number(), line);
    StatusFlag = kFalse;
  }
  CloseAllFiles();
  RunState.familyFilesOpen = kFalse;
}

void ReleaseReportDefinition(const std::string& code) {
  if (RunState.definitionsResident != 0) return;
  const std::string key = FixedText(code, 4);
  int index = 0;
  for (int i = std::min<int>(ReportDirCount, static_cast<int>(ReportCatalog.size()) - 1); i >= 1; --i)
    if (ReportCatalog[i].code == key) {
      index = i;
      break;
    }
  // A negative flag marks options edited in this run. Giving the report back would lose them, as
  // the next load reads the file again.
  if (index == 0 || ReportCatalog[index].definitionFlag < 0) return;
  ReportCatalogEntry& entry = ReportCatalog[index];
  // Each chain goes back to its own pool with its own links and free head; mixing them would link
  // slots of one pool into another.
  ReleaseChain(ReportOptionTexts, ReportOptionLinks, ReportOptionFreeHead, entry.firstOptionString);
  ReleaseChain(DefinitionHeadingLines, HeadingLineLinks, HeadingLineFreeHead, entry.firstHeadingLine);
  ReleaseChain(ReportLineTexts, ReportTextLinks, ReportTextFreeHead, entry.firstNamedText, &ReportTextHeads);
  ReleaseChain(ReportFieldTexts, ReportFieldLinks, ReportFieldFreeHead, entry.firstFieldLabel, &ReportFieldDefs);
  if (entry.loaded && entry.definitionSlot > 0)
    ReleaseChain(ReportDefs, ReportDefLinks, ReportDefFreeHead, entry.definitionSlot);
  entry.definitionSlot = 0;
  // The file position is kept, so a later request can load the report again from the file.
  entry.loaded = 0;
  StatusFlag = kTrue;
}

void ResetReportDefinitions() {
  // Run first, as it leaves one element in several arrays; those of the definition pool are then
  // cleared completely below.
  SizeReportCatalog(0);
  ReportDef = ReportDefinition{};
  ReportFileHeader = DefinitionHeader{};
  ReportDefs.clear();
  ReportDefLinks.clear();
  DefinitionHeadingLines.clear();
  HeadingLineLinks.clear();
  HeadingLineFreeHead = 0;
  ReportTextHeads.clear();
  ReportLineTexts.clear();
  ReportTextLinks.clear();
  ReportTextFreeHead = 0;
  ReportFieldDefs.clear();
  ReportFieldTexts.clear();
  ReportFieldLinks.clear();
  ReportFieldFreeHead = 0;
  ReportEvents.clear();
  ResetReportOptions();
}

}  // namespace zodada
