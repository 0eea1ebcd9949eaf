/*
 * Prints the stored printer setups as a report, either the current one or all of them. The report
 * entry loads the definitions first, because the printed labels are looked up in them, then either
 * prints at once or hands over to the report runner. Each pass writes the default setup's line and
 * then a block for each chosen setup. Printing a block makes its setup the current one in shared
 * state, so the setup in force at the start is remembered by name and selected again afterwards.
 */
#include "setup/printer_setup_report.h"

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/user_seam.h"
#include "core/config.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/printer_setups.h"
#include "core/program_entry.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/program_entries.h"
#include "reporting/page_layer.h"
#include "core/report_definitions.h"
#include "reporting/report_output.h"
#include "reporting/report_runner.h"
#include "reporting/report_texts.h"

namespace zodada {

namespace {

// A named text of the definition; empty when the definition lacks it.
std::string LabelText(const char* name) {
  int slot = 0;
  // The search reports through the shared FoundFlag, so it is tested at once; the slot is used
  // only when the flag is kTrue.
  FindReportText(name, slot);
  return FoundFlag == kTrue ? ReportTextBody(slot) : std::string();
}

struct Labels {
  std::string defaultSetup, setup, descript, dest, width, length, topMargin, bottomMargin, insideMargin,
      outsideMargin, options, singleSide, formFeed, pageWait, lineSymbols, regularBox, highlightBox;
};

Labels LookUpLabels() {
  // The values fill Labels by position. All fields are strings, so a swapped pair would still
  // compile and print under the wrong label.
  return {LabelText("DEFAULT"),  LabelText("SETUP"),    LabelText("DESCRIPT"), LabelText("DEST"),
          LabelText("WIDTH"),    LabelText("LENGTH"),   LabelText("TOPMGN"),   LabelText("BOTMGN"),
          LabelText("INSMGN"),   LabelText("OUTMGN"),   LabelText("OPTIONS"),  LabelText("OPTSSIDE"),
          LabelText("OPTFRMFD"), LabelText("OPTPGWT"),  LabelText("LINESYMB"), LabelText("REGBOX"),
          LabelText("HIBOX")};
}

// Takes entry 1 of YesNoLetters for yes and entry 2 for no, falling back to Y or N when that entry
// is absent or empty.
std::string Letter(bool yes) {
  const size_t i = yes ? 1 : 2;
  if (YesNoLetters.size() > i && !YesNoLetters[i].empty()) return YesNoLetters[i];
  return yes ? "Y" : "N";
}

std::string Measure(const std::string& label, int16_t hundredths) {
  return label + DoubleText(hundredths / 100.0) + " inches";
}

// Puts the length in front as one byte, the form DecimalCodeList reads. The length must fit that
// byte; the caller here asks for 11 or 10 characters.
std::string Counted(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

void PrintSetupBlock(const Labels& l, int16_t slot) {
  const PrinterSetup& s = PrinterSetups[slot];
  CurrentPrinterSetup = s;
  RunState.currentPrinterSetup = slot;
  OutputDevice.headingVariant = '0';
  SetPrintText(1, l.setup + " " + FixedText(s.name, 15) + "  " + l.descript + " " + RTrim(s.description));
  FlushReportLine();
  SetPrintText(1, l.dest + " " + FixedText(s.destination, 5) + "   Printer: " + PrinterDevices[slot]);
  FlushReportLine();
  SelectPrinterSetup(s.name);
  // Bit 1 chooses Bold over Normal and bit 2 adds Italic, so style 3 gives "Bold Italic" and style
  // 2 gives "Normal Italic".
  std::string style = (s.fontStyle & 1) ? "Bold " : "Normal ";
  if (s.fontStyle & 2) style += "Italic";
  SetPrintText(1, "Font: " + PrinterFonts[slot] + "     Font Size: " + NumberText(s.fontSize) +
                      "     Font Style: " + style);
  FlushReportLine();

  OutputDevice.headingVariant = 'F';
  WriteSectionTitle();
  // The orientation the report engine prints this setup in.
  const bool landscape = OrientationOfOptions(s.options) == PrinterOrientation::Landscape;
  SetPrintText(8, std::string("Orientation: ") + (landscape ? "Landscape" : "Portrait"));
  FlushReportLine();
  const std::string* left[3] = {&l.width, &l.topMargin, &l.insideMargin};
  const std::string* right[3] = {&l.length, &l.bottomMargin, &l.outsideMargin};
  const int16_t leftValue[3] = {s.pageWidth, s.topMargin, s.insideMargin};
  const int16_t rightValue[3] = {s.pageLength, s.bottomMargin, s.outsideMargin};
  for (int i = 0; i < 3; ++i) {
    SetPrintText(8, Measure(*left[i], leftValue[i]));
    SetPrintText(40, Measure(*right[i], rightValue[i]));
    FlushReportLine();
  }
  SetPrintText(8, l.options + "   " + l.singleSide + " " + Letter(s.options & 1) + "  " + l.formFeed + " " +
                      Letter(s.options & 2) + "  " + l.pageWait + " " + Letter(s.options & 4));
  FlushReportLine();

  OutputDevice.headingVariant = 'S';
  WriteSectionTitle();
  const struct {
    const std::string& label;
    size_t width;
    const std::string& symbols;
    size_t count;
  } rows[3] = {{l.lineSymbols, 12, s.lineSymbols, 11},
               {l.regularBox, 11, s.boxSymbols, 10},
               {l.highlightBox, 11, s.highlightSymbols, 10}};
  for (const auto& row : rows) {
    SetPrintText(8, row.label.substr(0, row.width));
    SetPrintText(25, DecimalCodeList(Counted(FixedText(row.symbols, row.count))));
    FlushReportLine();
  }
  WriteReportLine();
  WriteReportLine();
}

void PrintPrinterSetupBody(const std::string& startName, bool all) {
  OutputDevice.headingVariant = '0';
  const Labels l = LookUpLabels();
  SetMessageFileName(FixedText(Config.printerFile, 8) + ".PDF");
  // The default's slot counts only from 1 up to the last entry; otherwise a default-constructed
  // setup supplies the name and description.
  const int16_t d = PrinterFileHeader.values[1];
  const bool haveDefault = d >= 1 && d < static_cast<int>(PrinterSetups.size());
  const PrinterSetup none;
  const PrinterSetup& def = haveDefault ? PrinterSetups[d] : none;
  SetPrintText(1, l.defaultSetup + " " + FixedText(def.name, 15) + "  " + l.descript + " " +
                      FixedText(def.description, 50));
  FlushReportLine();
  WriteReportLine();
  for (int16_t slot : PrinterSetupChain()) {
    // Esc is tested between setups, so a block already begun is written to its end.
    if (AnswerKey == kKeyEsc) break;
    if (all || FixedText(PrinterSetups[slot].name, 15) == startName) PrintSetupBlock(l, slot);
  }
}

}  // namespace

// The first byte is the count: a 3 followed by "ABC" gives "65,66,67". A count larger than the
// text is cut to what is there. Bytes are read as unsigned, so codes above 127 don't turn
// negative.
std::string DecimalCodeList(const std::string& counted) {
  if (counted.empty()) return std::string();
  const size_t n = std::min<size_t>(static_cast<unsigned char>(counted[0]), counted.size() - 1);
  std::string list;
  for (size_t i = 1; i <= n; ++i) {
    if (i > 1) list += ',';
    list += std::to_string(static_cast<unsigned char>(counted[i]));
  }
  return list;
}

void PrintPrinterSetupTable() {
  for (;;) {
    ShowMessage("PRTCM015");
    if (AnswerKey == kKeyEsc) return;
    if (AnswerText == "1" || AnswerText == "2") break;
    SoundHook(0);
  }
  const bool all = AnswerText == "2";
  // Taken before printing, since each block overwrites CurrentPrinterSetup.
  const std::string startName = FixedText(CurrentPrinterSetup.name, 15);
  BeginReport("PRTC");
  if (StatusFlag == kTrue) OpenReportOutput();
  if (StatusFlag == kTrue) {
    // The whole body is printed again for as long as EndReport leaves anotherPass nonzero.
    do {
      PrintPrinterSetupBody(startName, all);
      EndReport();
    } while (OutputDevice.anotherPass != 0);
  }
  CloseReportOutput();
  // The setup current before the report is current again, on every path.
  const int16_t key = AnswerKey;
  SelectPrinterSetup(startName);
  // Restores the key held when the report ended, so the caller still sees it whatever the
  // selection did.
  AnswerKey = key;
}

void PrinterSetupReportMain(const std::string& word) {
  LoadReportDefinitions("PRTC");
  if (word == "PRINT") {
    PrintPrinterSetupTable();
    return;
  }
  EnterProgram("KDRPRTC");
  LoadReportRunner();
  OpenReportRunner({"PRTC"});
}

void RegisterPrinterSetupReport() { RegisterProgramEntry("PRTC", PrinterSetupReportMain); }

}  // namespace zodada
