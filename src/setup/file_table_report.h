// The file table report (program "FILE", report code "FILE"): the family definition file as
// held in memory, the file names shared by every setup, then setup by setup its four locations
// and its four dataset names. The family file setup window's Report button starts it with
// "INIT"; the report runner's Print runs it with "PRINT". It reads no family file.
#pragma once
#include <string>

namespace zodada {

// "PRINT" prints the report; any other word sets up the report runner with "FILE".
void FileTableReportMain(const std::string& word);
void PrintFileTable();
// Registers FileTableReportMain as the entry of program "FILE".
void RegisterFileTableReport();

}  // namespace zodada
