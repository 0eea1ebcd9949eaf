// The printer setup table report (program "PRTC", report code "PRTC"): the printer setups as
// held in memory, the default setup first, then for each setup its destination and printer,
// font, orientation, page size and margins in inches, options and the codes of its three
// symbol strings. The printer set-up window's Report button starts it with "INIT"; the report
// runner's Print runs it with "PRINT". The setup current before the report is current after.
#pragma once
#include <string>

namespace zodada {

// "PRINT" prints the report; any other word sets up the report runner with "PRTC".
void PrinterSetupReportMain(const std::string& word);
void PrintPrinterSetupTable();
// The decimal codes of a counted string (its first character the count), comma-separated
// without blanks: "218,193,191".
std::string DecimalCodeList(const std::string& counted);
// Registers PrinterSetupReportMain as the entry of program "PRTC".
void RegisterPrinterSetupReport();

}  // namespace zodada
