/*
 * Sets up a printer, clock, scripted user and report definition file in a temporary directory,
 * then runs reports through the real output code and checks the text they write. SetUp resets the
 * shared state before filling it, and Load turns `contents` into a definition file and reads it
 * back, so a change to `contents` takes effect through Load. RunReport drives the calls in order:
 * begin, open, print lines, end, and again while another pass is asked for. Messages raised on the
 * way go to ReportUser, which records them and answers from its queues. The rest builds family
 * records and compares printed text with golden files or across page setups.
 */
#include "reporting/report_harness.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/chain_links.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/message_display.h"
#include "core/printer_setups.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "support/printer_pages.h"
#include "platform/printer.h"
#include "reporting/page_layer.h"
#include "core/report_definitions.h"
#include "reporting/report_output.h"
#include "core/report_options.h"
#include "support/regex.h"
#include "support/reset_state.h"

namespace zodada::testing {

namespace {
// CountViewer captures nothing, so it reaches the running fixture's counter through this pointer.
// TearDown sets it to null, and a call after that counts nothing.
int* viewerCounter = nullptr;
void CountViewer() {
  if (viewerCounter) ++*viewerCounter;
}

// Gives the first message id found in the text, such as "XXXXM150". A text without one serves as
// its own id, so it can still be counted and answered.
std::string IdOf(const std::string& text) {
  static const std::regex id("[A-Z0-9$]{4}M[0-9]{3}");
  std::smatch m;
  return std::regex_search(text, m, id) ? m.str() : text;
}

// A final line end adds no empty line: "a\nb\n" and "a\nb" both give two lines.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
}  // namespace

// Answers for one id queue up and are used in the order given, one for each waiting window with
// that id.
void ReportUser::Answer(const std::string& id, const std::string& text) { answers_[id].push_back(text); }

int ReportUser::Count(const std::string& id) const {
  int n = 0;
  for (const auto& i : ids_) n += i == id;
  return n;
}

// Records the message, then picks the answer: first the queue of this id, then the general queue,
// and Enter when both are empty. A window that does not wait is recorded but uses up no answer.
void ReportUser::ShowMessageWindow(const std::string& text, bool waits) {
  const std::string id = ShownMessageId.empty() ? IdOf(text) : ShownMessageId;
  ids_.push_back(id);
  texts_.push_back(text);
  if (!waits) return;
  // The count covers the messages recorded so far, waiting or not. The equality test keeps the
  // failure to a single report, while later questions still get Esc.
  if (ids_.size() > 5000) {
    // A question asked over and over (a write error that stays): give up with Esc.
    if (ids_.size() == 5001) ADD_FAILURE() << "more than 5000 messages; the last: " << text;
    zodada::AnswerText = "\x1b";
    zodada::AnswerKey = kKeyEsc;
    return;
  }
  auto it = answers_.find(id);
  std::string answer = "\r";
  if (it != answers_.end() && !it->second.empty()) {
    answer = it->second.front();
    it->second.erase(it->second.begin());
  } else if (!next_.empty()) {
    answer = next_.front();
    next_.erase(next_.begin());
  }
  zodada::AnswerText = answer;
  // The key is the answer's first byte, taken as unsigned so that bytes above 127 do not turn
  // negative. An empty answer counts as Enter.
  zodada::AnswerKey = answer.empty() ? kKeyEnter : static_cast<unsigned char>(answer[0]);
}

// Makes this setup the current one, as number 1, with its font at index 1. On the fixture's page
// ten units make a character and 300 units make 18 lines, so 400 wide less margins of 60 and 40
// leaves 30 characters for text.
void SetPrinterSetup(const std::string& font, int16_t width, int16_t length, int16_t top, int16_t bottom,
                     int16_t inside, int16_t outside, int16_t options) {
  PrinterSetup setup;
  setup.name = FixedText("TEST", 15);
  setup.fontSize = 10;
  setup.pageWidth = width;
  setup.pageLength = length;
  setup.topMargin = top;
  setup.bottomMargin = bottom;
  setup.insideMargin = inside;
  setup.outsideMargin = outside;
  setup.options = options;
  CurrentPrinterSetup = setup;
  PrinterFonts.assign(2, std::string());
  PrinterFonts[1] = font;
  RunState.currentPrinterSetup = 1;
}

// Creates the family with INIT, closes it and opens it again for writing. The two answers must be
// queued before INIT, in this order. A failed ASSERT leaves only this method; the calling test
// goes on unless it checks for it.
void ReportHarness::OpenFamily() {
  FamilyPath = dir.path().string() + "/";
  FileNames[1] = FixedText("FAMILY.NAM", 12);
  FileNames[2] = FixedText("FAMILY.ADR", 12);
  FileNames[3] = FixedText("FAMILY.MSC", 12);
  user.AnswerNext("N");  // no long place names
  user.AnswerNext("1");  // short addresses
  OpenFamilyFiles("INIT");
  ASSERT_EQ(StatusFlag, kTrue) << "creating the family failed";
  CloseFamilyFiles();
  OpenFamilyFiles("WRITE");
  ASSERT_EQ(StatusFlag, kTrue) << "opening the family failed";
}

void ReportHarness::SetUp() {
  ResetAllState();
  InstallPrinter(&printer);
  InstallClock(&clock);
  viewerCounter = &viewerOpened;
  InstallReportViewerHook(CountViewer);
  YesNoLetters = {"", "Y", "N", "X", "A"};

  ReportPath = dir.path().string() + "/";
  WorkPath = dir.path().string() + "/";
  // 40 characters by 18 lines: margins 3 lines at the top, 2 at the bottom, 6 characters
  // inside and 4 outside; single-sided with form feeds.
  SetPrinterSetup("Courier New", 400, 300, 50, 34, 60, 40, 3);
  // The report definition file: the default report with the engine's named texts and headings
  // and footings on, and the test report.
  StartDir = dir.path().string() + "/";
  // Set together with StartDir before Load runs, since Load writes the definitions as KDRRPTS.RDF
  // in that directory.
  Config.reportPrefix = "KDR";
  contents = ReportFileContents{};
  contents.tables = {{"MONTHS", {" 0   ", " 1Jan", " 2Feb", " 3Mar", " 4Apr", " 5May", " 6Jun", " 7Jul",
                                 " 8Aug", " 9Sep", "10Oct", "11Nov", "12Dec", "13Dcd"}}};
  contents.defaultTexts = {{"COPYRITE", "<<(c) Kadrevo [PAGE]>>"}, {"BLANKPG", "<<This page is blank>>"}};
  contents.defaultOptions = {{"HEAD", 1}, {"FOOT", 1}};
  ReportFileReport test;
  test.def.code = "TEST";
  test.def.reportNumber = 7;
  test.def.description = FixedText("Engine Test Report", 40);
  test.def.messageCodes = {"", "M015", "M016", "M017", "M018", "M019"};
  test.def.linesAfterHeading = 1;
  test.def.linesAfterTitle = 1;
  test.def.linesBeforeFooting = 1;
  // The text before "<<" stands at the left, the text between the marks in the centre and the text
  // after ">>" at the right. The first line thus has the date at the left, an empty centre and the
  // page number at the right.
  test.headingLines = {"H00[DATE]<<>>Page [PAGE]", "H02<<(continued)>>", "T01<<[TITLE]>>",
                       "T02<<Title of later pages>>", "F00<<- [PAGE] ->>"};
  contents.reports = {test};
  Load();
  // The name file's header as a family file of 20 persons has it.
  NameHeaderBuffer.recordCount = 20;
  NameHeaderBuffer.stamp = FamilyStamp{2026, 1226, 800};
  OutputDevice.type = kOutputScreen;
  OutputDevice.fileName = kScreenReportFile;
}

// The clock and the viewer counter are members of the fixture and end with it, so the global
// pointers to them are dropped here. The main window hook is cleared whether or not
// StartOnShippedData set it.
void ReportHarness::TearDown() {
  InstallMainWindowShow(nullptr);
  viewerCounter = nullptr;
  InstallClock(nullptr);
  ResetAllState();
}

// Replaces the small definition file from SetUp with the one in the run directory and goes through
// the real start-up.
void ReportHarness::StartOnShippedData() {
  namespace fs = std::filesystem;
  for (const char* name : {"ZODADAIT.DAT", "KDRTABLE.TDF", "KDRMSGS.MDF", "KDRRPTS.RDF"})
    fs::copy_file(fs::path(ZODADA_RUN_DIR) / name, dir.path() / name, fs::copy_options::overwrite_existing);
  InstallMainWindowShow([] {});
  StartUp();
  ASSERT_EQ(StatusFlag, kTrue);
  // Set again after StartUp, so that reports and work files go to the temporary directory whatever
  // paths the start-up chose.
  ReportPath = WorkPath = dir.path().string() + "/";
}

void ReportHarness::Load() {
  std::string bytes, problem;
  ASSERT_TRUE(ReportFileBytes(contents, bytes, problem)) << problem;
  dir.Write("KDRRPTS.RDF", bytes);
  // Entry 0 is a blank filler, because catalog entries count from 1; TEST is entry 1.
  SetReportCatalog({"    ", "TEST"});
  LoadReportDefinitions("ALL");
  ASSERT_EQ(StatusFlag, kTrue) << "loading the report definitions";
}

// Changes or adds the option in `contents` and writes and loads the whole file again. SetOption,
// by contrast, changes the loaded option string in memory and leaves the file alone.
void ReportHarness::Option(const std::string& keyword, int16_t value) {
  auto& options = contents.reports[0].options;
  bool found = false;
  for (auto& o : options)
    if (o.keyword == keyword) {
      o.value = value;
      found = true;
    }
  if (!found) options.push_back({keyword, value});
  Load();
}

// Prints numbered lines as a report. `onLine` gets the line number, from 1, before that line's
// text is set, so it can act on the page first. With a `width` above 0 the line is filled out to a
// ruler.
void ReportHarness::RunReport(int lines, int width, std::function<void(int)> onLine) {
  BeginReport("TEST");
  if (StatusFlag != kTrue) return;  // a page that holds no report is said at its start
  OpenReportOutput();
  if (StatusFlag != kTrue) return;
  do {
    for (int n = 1; n <= lines && AnswerKey != kKeyEsc; ++n) {
      if (onLine) onLine(n);
      std::string text = "Line " + std::to_string(n);
      if (width > 0) {
        // A ruler of the line's columns: the column number every ten characters.
        std::string ruler(width, '.');
        for (int c = 10; c <= width; c += 10) {
          std::string mark = std::to_string(c);
          ruler.replace(c - mark.size(), mark.size(), mark);
        }
        text = ruler.replace(0, text.size(), text);
      }
      SetPrintText(1, text);
      FlushReportLine();
    }
    EndReport();
  } while (OutputDevice.anotherPass != 0);
}

// Makes the control characters of the written report comparable: CR LF becomes one line end and a
// form feed shows as "<FF>". A CR without LF stays as it is.
std::string ReportHarness::ReportFileText() const {
  std::string bytes = dir.Read(kScreenReportFile);
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += '\n';
      ++i;
    } else if (bytes[i] == '\f') {
      out += "<FF>";
    } else {
      out += bytes[i];
    }
  }
  return out;
}

// With ZODADA_UPDATE_GOLDEN set to 1 the golden file is overwritten and nothing is compared.
// Otherwise a difference is reported as a test failure that lists at most 12 differing lines.
void ReportHarness::ExpectGolden(const std::string& name, const std::string& actual) const {
  const std::string path = std::string(ZODADA_SOURCE_DIR) + "/tests/reporting/golden/" + name;
  const char* update = std::getenv("ZODADA_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  if (expected.str() == actual) return;
  const auto want = SplitLines(expected.str()), got = SplitLines(actual);
  std::ostringstream diff;
  diff << "report differs from golden file " << path << "\n";
  size_t shown = 0;
  for (size_t i = 0; i < std::max(want.size(), got.size()) && shown < 12; ++i) {
    const std::string w = i < want.size() ? want[i] : "<none>", g = i < got.size() ? got[i] : "<none>";
    if (w == g) continue;
    diff << "line " << i + 1 << ":\n  expected: |" << w << "|\n  actual:   |" << g << "|\n";
    ++shown;
  }
  diff << "(" << want.size() << " lines expected, " << got.size() << " written)\n"
       << "If the new output is right, regenerate with:\n  ZODADA_UPDATE_GOLDEN=1 build/test/tests_reporting"
       << " --gtest_filter='*Golden*'\n";
  ADD_FAILURE() << diff.str();
}

int16_t ReportHarness::AddMarriage(int16_t husband, int16_t wife, int16_t year, int16_t monthDay,
                                   const std::string& place, int16_t endYear, const std::string& endPlace) {
  // The type is set before record 0 is read, which starts a new record of that type.
  MiscRecordHeader.type = kMiscMarriage;
  ReadMiscRecord(0);
  Marriage.ownerKind = kOwnerPerson;
  Marriage.partner1 = husband;
  Marriage.partner2 = wife;
  Marriage.marriageYear = year;
  Marriage.marriageMonthDay = monthDay;
  Marriage.endYear = endYear;
  WriteMiscRecord();
  const int16_t q = MiscRecordHeader.ownNumber;
  if (!place.empty() || !endPlace.empty()) {
    MarriagePlaceEdit = EndPlaceEdit = std::string(41, ' ');
    MarriagePlace = FixedText(place, 41);
    EndPlace = FixedText(endPlace, 41);
    int16_t first = 0;
    SavePlaceNames(first, 3, q);
    // The places are saved under the marriage's number, so the marriage had to be written first.
    // It is read back here so that the second write carries the marriage and not what saving the
    // places left in the buffer.
    ReadMiscRecord(q);
    Marriage.placeNames = first;
    WriteMiscRecord();
  }
  // A partner number of 0 means no person, and there is nothing to link.
  if (husband) LinkMarriage("ADD", husband, q);
  if (wife) LinkMarriage("ADD", wife, q);
  return q;
}

// Writes one note record per line, linked both ways, and returns the number of the first, or 0
// when there are no lines.
int16_t ReportHarness::AddNoteChain(uint8_t ownerKind, int16_t owner, const std::vector<std::string>& lines) {
  int16_t previous = 0, first = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    MiscRecordHeader.type = kMiscNote;
    ReadMiscRecord(0);
    // Kept in a local because reading the previous record below replaces the shared header.
    const int16_t number = MiscRecordHeader.ownNumber;
    NoteRec = NoteRecord{};
    NoteRec.ownerKind = ownerKind;
    NoteRec.owner = owner;
    NoteRec.previous = previous;
    // The first record holds the number of lines, the others their own position: three lines get
    // 3, 2, 3.
    NoteRec.lineNumber = static_cast<int16_t>(i == 0 ? lines.size() : i + 1);
    NoteRec.text = FixedText(lines[i], 38);
    WriteMiscRecord();
    // The previous record can point forward only once this one has its number, so it is read
    // again, completed and written a second time.
    if (previous != 0) {
      ReadMiscRecord(previous);
      NoteRec.next = number;
      WriteMiscRecord();
    } else {
      first = number;
    }
    previous = number;
  }
  return first;
}

bool ReportHarness::NoFileOpen() {
  for (int c = kFirstChannel; c <= kLastChannel; ++c)
    if (ChannelIsOpen(c)) return false;
  return RunState.familyFilesOpen == 0;
}

bool ReportHarness::Shown(const std::string& id) const {
  return std::find(user.ids().begin(), user.ids().end(), id) != user.ids().end();
}

bool ReportHarness::ReportWritten() const { return std::filesystem::exists(dir.path() / kScreenReportFile); }

void ReportHarness::SetOption(const std::string& code, const std::string& keyword, int16_t value) {
  LoadReportDefinitions(code);
  bool set = false;
  for (size_t entry = 1; entry < ReportCatalog.size(); ++entry) {
    if (ReportCatalog[entry].code != code) continue;
    for (int16_t slot : ChainSlots(ReportOptionLinks, ReportCatalog[entry].firstOptionString))
      if (ReportOptionTexts[static_cast<size_t>(slot)].substr(0, 4) == FixedText(keyword, 4)) {
        // The value takes the two bytes after the four-character keyword; the replacement has the
        // same length, so the bytes behind it keep their places.
        ReportOptionTexts[static_cast<size_t>(slot)].replace(4, 2, IntToBin2(value));
        set = true;
      }
    ReportCatalog[entry].definitionFlag = kTrue;
    // Empties the option set held for this entry, so that values from before the change do not
    // stay in it. The set table may be shorter than the catalog, hence the size check.
    if (entry < ReportOptionSets.size()) ReportOptionSets[entry] = ReportOptionsRecord{};
  }
  if (!set) ADD_FAILURE() << keyword << " is not an option of " << code;
}

namespace {

// The words of a text in small letters: its runs of letters and digits (bytes above 127 are
// letters, but the box-drawing characters of a chart, U+2500 to U+257F, are lines). Numbers of
// up to three digits are left out: page and line numbers and the references to them follow
// the layout.
std::set<std::string> Words(const std::string& text) {
  std::set<std::string> words;
  std::string word;
  // The added blank ends the last word, which is stored only when a separator follows it.
  const std::string all = text + " ";
  for (size_t i = 0; i < all.size(); ++i) {
    const char ch = all[i];
    const unsigned char c = static_cast<unsigned char>(ch);
    // These characters are three bytes in UTF-8, E2 94 xx or E2 95 xx. All three are skipped
    // together and separate words, as a blank does.
    const bool boxLine = c == 0xE2 && i + 2 < all.size() && (all[i + 1] == '\x94' || all[i + 1] == '\x95');
    if (boxLine) i += 2;
    if (!boxLine && (std::isalnum(c) || c > 127)) {
      word += static_cast<char>(std::tolower(c));
    } else if (!word.empty()) {
      // "Page 12 of 2026" gives "page", "of" and "2026"; "a1" is kept too, as it is not all
      // digits.
      if (word.size() > 3 || word.find_first_not_of("0123456789") != std::string::npos) words.insert(word);
      word.clear();
    }
  }
  return words;
}

}  // namespace

// Takes the words of a run on the fixture's own setup as the measure, then repeats the run on the
// pages of the table. A page passes when a message tells of the trouble or when no word is lost,
// apart from those in `varies`.
void ReportHarness::ExpectEveryPageKeepsOrTells(const std::function<std::string()>& run,
                                                const std::vector<std::string>& tells,
                                                const std::set<std::string>& varies) {
  const PrinterSetup own = CurrentPrinterSetup;
  user.DropAnswers();
  const std::set<std::string> expected = Words(run());
  ASSERT_FALSE(expected.empty()) << "the run on the fixture's own setup prints nothing";
  for (const PrinterPage& page : PrinterPageTable()) {
    SCOPED_TRACE(page.what);
    // Each page starts from the fixture's setup, so nothing of the page before carries over.
    CurrentPrinterSetup = own;
    UsePrinterPage(page);
    // An Esc left from the last page would stop RunReport before its first line.
    AnswerKey = 0;
    user.DropAnswers();
    // Without this, a run that writes nothing could be judged by the report of the page before.
    std::filesystem::remove(dir.path() / kScreenReportFile);
    // The ids pile up over the pages; only those from this index on belong to this run.
    const size_t before = user.ids().size();
    const std::string text = run();
    EXPECT_EQ(OutputDevice.openMark, '\0') << "the output is left open";
    bool told = false;
    for (size_t i = before; i < user.ids().size(); ++i) {
      const std::string& id = user.ids()[i];
      told = told || (id >= "XXXXM150" && id <= "XXXXM155") ||
             std::find(tells.begin(), tells.end(), id) != tells.end();
    }
    if (page.refused) {
      EXPECT_TRUE(told) << "a page the setup form refuses reached the run unsaid";
    }
    if (told) continue;
    // A word longer than the page's line is wrapped inside it: it is kept when the text
    // without its blanks and line ends holds it.
    const std::set<std::string> words = Words(text);
    // A word wrapped as "grand" and "father" on two lines is found here as "grandfather".
    std::string joined;
    for (const char c : text)
      if (c != ' ' && c != '\n' && c != '\r') joined += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string lost;
    for (const std::string& word : expected)
      if (!varies.count(word) && !words.count(word) && joined.find(word) == std::string::npos) lost += " " + word;
    EXPECT_TRUE(lost.empty()) << "lost without a word:" << lost.substr(0, 300);
  }
  CurrentPrinterSetup = own;
  AnswerKey = 0;
}

}  // namespace zodada::testing
