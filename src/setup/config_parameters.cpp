/*
 * Keeps the texts shown in the window and the working configuration in step, without any window
 * code. Showing a configuration goes through the same change methods as typing, so both copies are
 * set together. The button caption is also the state that decides what the button does: RESTORE
 * brings back the run's values and RETURN closes. Because the change methods can set the caption,
 * a method that shows values must settle it afterwards.
 */
#include "setup/config_parameters.h"

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "core/config.h"
#include "core/message_display.h"
#include "core/program_entry.h"
#include "core/shared_state.h"
#include "setup/config_file.h"

namespace zodada {

namespace {

constexpr int kInvalidFormat = 3;

// A code outside 0 to 2 maps to the INVALID entry: "7" gives 3, which blocks SAVE until another
// entry is chosen.
int DateFormatEntry(const std::string& code) {
  if (code == "0") return 0;
  if (code == "1") return 1;
  if (code == "2") return 2;
  return kInvalidFormat;
}

// The working copy's field of box i, with its width.
std::string& WorkField(int i, size_t& width) {
  ConfigRecord& w = ConfigWork;
  std::string* fields[7] = {nullptr, &w.signature, &w.familyFile, &w.printerFile, &w.tablePrefix, &w.messagePrefix,
                            &w.reportPrefix};
  width = i <= 3 ? 8 : 3;
  return *fields[i];
}

}  // namespace

void ConfigParameters::Load() {
  closed = false;
  EnterProgram("KDRCUST");
  CopyRunConfig();
  ShowRunConfig();
  returnCaption = "RETURN";
}

void ConfigParameters::CopyRunConfig() {
  // Copy the whole record, since it has fields without a box and the save starts from this record.
  ConfigWork = Config;
  for (int j = 1; j <= 5; ++j) ConfigWorkLines[j] = ConfigAddressLines[j];
}

void ConfigParameters::ShowFrom(bool run) {
  const ConfigRecord& c = run ? Config : ConfigWork;
  const std::array<std::string, 6>& lines = run ? ConfigAddressLines : ConfigWorkLines;
  // Take copies first: with run false, c is the very record that DataChange writes to.
  const std::string values[7] = {"", c.signature, c.familyFile, c.printerFile, c.tablePrefix, c.messagePrefix,
                                 c.reportPrefix};
  // Setting the boxes and the list runs their change handling, so the working copy takes them.
  for (int i = 1; i <= 6; ++i) DataChange(i, RTrim(values[i]));
  lbDateFMTClick(DateFormatEntry(c.dateFormat));
  for (int j = 1; j <= 5; ++j) Data1Change(j, lines[j]);
}

void ConfigParameters::ShowRunConfig() {
  ShowFrom(true);
  returnCaption = "RETURN";
}

void ConfigParameters::ShowWorkConfig() {
  ShowFrom(false);
  CompareWithRun();
}

// The file name in signature is left out, so a loaded file with another name but equal values
// still gives RETURN. Trimming makes a line of 32 blanks equal to an empty one.
void ConfigParameters::CompareWithRun() {
  const ConfigRecord& w = ConfigWork;
  const ConfigRecord& r = Config;
  bool differs = w.familyFile != r.familyFile || w.printerFile != r.printerFile || w.tablePrefix != r.tablePrefix ||
                 w.messagePrefix != r.messagePrefix || w.reportPrefix != r.reportPrefix ||
                 w.dateFormat != r.dateFormat;
  for (int j = 1; j <= 5; ++j)
    if (Trim(ConfigWorkLines[j]) != Trim(ConfigAddressLines[j])) differs = true;
  returnCaption = differs ? "RESTORE" : "RETURN";
}

void ConfigParameters::DataChange(int i, const std::string& text) {
  Data[i] = text;
  size_t width = 0;
  std::string& field = WorkField(i, width);
  field = FixedText(text, width);
  returnCaption = "RESTORE";
}

void ConfigParameters::Data1Change(int i, const std::string& text) {
  Data1[i] = text;
  ConfigWorkLines[i] = text;
  returnCaption = "RESTORE";
}

void ConfigParameters::lbDateFMTClick(int index) {
  lbDateFMT = index;
  ConfigWork.dateFormat = std::to_string(index);
  if (ConfigWork.dateFormat != Config.dateFormat) returnCaption = "RESTORE";
}

void ConfigParameters::cmdLOADClick() {
  LoadConfigFile(Trim(ConfigWork.signature));
  ShowWorkConfig();
}

void ConfigParameters::cmdSAVEClick() {
  // "INVALID" is no date format: the file would start with the wrong one.
  if (lbDateFMT == kInvalidFormat) {
    ShowMessage("CUSTM003");
    return;
  }
  SaveConfigFile();
  returnCaption = "RETURN";
}

void ConfigParameters::cmdRETURNClick() {
  if (returnCaption == "RESTORE") {
    // This also sets the caption to RETURN, so a second press closes.
    ShowRunConfig();
    return;
  }
  closed = true;
}

}  // namespace zodada
