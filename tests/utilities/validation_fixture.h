// A validation test: the shipped definition files, a screen destination of 75 columns and a
// small family whose every record is linked from a person (two parents with two children, a
// family record with its note, address and places, notes, an event, a work record with an
// address), plus one free address and one free misc-info record.
#pragma once
#include <functional>
#include <string>

#include "reporting/report_harness.h"

namespace zodada::testing {

struct SmallFamily {
  int16_t marriage = 0, note1 = 0, note2 = 0, places = 0, marriageNote = 0, marriagePlaces = 0;
  int16_t event = 0, eventNote = 0, work = 0, addressNote = 0;
  int16_t address = 0, marriageAddress = 0, workAddress = 0, freeAddress = 0, freeMisc = 0;
};

class ValidationTest : public ReportHarness {
 public:
  void SetUp() override;
  void TearDown() override;

  // Builds the small family and closes it.
  void BuildFamily();
  // Opens the family for writing, lets `change` damage it and closes it again.
  void Damage(const std::function<void()>& change);
  // Overwrites bytes of record n of the file in `slot` (0-based offset within the record).
  void PatchRecord(int slot, int32_t n, size_t offset, const std::string& bytes);
  // Runs the pointer validation, answering the repair question; returns the report's text.
  std::string RunPointers(bool repair);
  // The family's problems after a run, as the family check sees them.
  std::vector<std::string> Problems();
  // The error lines of a report: the lines after the title "No.  Error" up to the totals.
  static std::vector<std::string> ErrorLines(const std::string& report);

  SmallFamily f;

 private:
  std::string previousDir_;
};

}  // namespace zodada::testing
