// A small report program and its surroundings for the engine's tests: a fixed-metric printer, a
// fixed clock, a report definition with headings, titles and footings, a user who answers the
// engine's questions by message id, and a body of numbered lines.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/fixed_printer.h"
#include "core/report_file.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada::testing {

// Answers waiting messages by their id: a queue of answers per id, Enter when none is queued;
// records the ids in order.
class ReportUser : public ScriptedUser {
 public:
  void Answer(const std::string& id, const std::string& text);  // "\x1b" for Esc
  // An answer for the next waiting message that has none of its own (before Enter).
  void AnswerNext(const std::string& text) { next_.push_back(text); }
  // Forgets the answers still queued, its own and the seam's.
  void DropAnswers() {
    ScriptedUser::DropAnswers();
    answers_.clear();
    next_.clear();
  }
  const std::vector<std::string>& ids() const { return ids_; }
  // The texts of the messages shown, as they were shown, in the order of ids().
  const std::vector<std::string>& texts() const { return texts_; }
  int Count(const std::string& id) const;
  void ShowMessageWindow(const std::string& text, bool waits) override;

 private:
  std::map<std::string, std::vector<std::string>> answers_;
  std::vector<std::string> ids_;
  std::vector<std::string> texts_;
  std::vector<std::string> next_;
};

// Makes `font` and these measures (hundredths of an inch) the current printer setup.
void SetPrinterSetup(const std::string& font, int16_t width, int16_t length, int16_t top, int16_t bottom,
                     int16_t inside, int16_t outside, int16_t options);

class ReportHarness : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `contents` as the report definition file and loads it.
  void Load();
  // Sets an option of the test report ("HEAD", 1) and loads the definitions again.
  void Option(const std::string& keyword, int16_t value);
  // Runs the test report: `lines` body lines, each `width` characters wide; `onLine` may act
  // before line n is flushed (the Esc tests press it there).
  void RunReport(int lines, int width = 0, std::function<void(int)> onLine = {});
  // The report file as text: CR LF becomes a new line, a form feed shows as "<FF>".
  std::string ReportFileText() const;
  // Starts the program on the shipped definition files, copied into the test folder, which
  // becomes the report and work path.
  void StartOnShippedData();
  // Creates a family file in the test folder and opens it for writing.
  void OpenFamily();
  // A marriage record of `husband` and `wife` (0 for a partner not known), married in `year`
  // and `monthDay`, ended in `endYear`, with its places, linked into both partners' chains
  // in the open family. Returns its number.
  static int16_t AddMarriage(int16_t husband, int16_t wife, int16_t year, int16_t monthDay, const std::string& place,
                             int16_t endYear, const std::string& endPlace);
  // A chain of note records of `lines` for owner `owner` of `ownerKind`; returns its first.
  static int16_t AddNoteChain(uint8_t ownerKind, int16_t owner, const std::vector<std::string>& lines);
  // Sets option `keyword` of report `code` in memory, as the runner's grid does: the report's
  // definitions are loaded first, and its option block is made anew at its next run.
  static void SetOption(const std::string& code, const std::string& keyword, int16_t value);
  // Whether every channel and the family files are closed (a run leaves nothing open).
  static bool NoFileOpen();
  // Whether message `id` was shown.
  bool Shown(const std::string& id) const;
  // Whether a report reached the screen file.
  bool ReportWritten() const;
  // Runs a report on every page of PrinterPageTable(); `run` starts it (queueing its own answers)
  // and gives its text; answers a run left unasked are dropped before the next. The run on the
  // fixture's own setup gives the words the others keep.
  // Each run ends with its output closed, and keeps its headings and every word, or says that
  // the page cannot hold the report (XXXXM150 to XXXXM155, or one of `tells`). The words of
  // `varies` (lower case) follow the page and are not checked.
  void ExpectEveryPageKeepsOrTells(const std::function<std::string()>& run, const std::vector<std::string>& tells = {},
                                   const std::set<std::string>& varies = {});
  // Compares `actual` with tests/reporting/golden/<name>; ZODADA_UPDATE_GOLDEN=1 rewrites it.
  void ExpectGolden(const std::string& name, const std::string& actual) const;

  TempDir dir;
  ReportFileContents contents;  // the report definition file; reports[0] is "TEST"
  ReportUser user;
  FixedMetricPrinter printer;
  FixedClock clock{DateTime{2026, 12, 26, 10, 30, 0}};
  int viewerOpened = 0;
};

}  // namespace zodada::testing
