// The definition-file builder: every file the program reads is built here from the readable
// sources in data/, through the program's own writers. Each builder reads its sources under
// `dataDir` and writes its file into `runDir`; it returns false after printing to the standard
// error stream what is wrong (a source line that does not parse, a position that does not fit).
#pragma once
#include <string>

namespace zodada::data_tool {

bool BuildInitFile(const std::string& dataDir, const std::string& runDir);     // ZODADAIT.DAT
bool BuildTableFile(const std::string& dataDir, const std::string& runDir);    // KDRTABLE.TDF
bool BuildMessageFile(const std::string& dataDir, const std::string& runDir);  // KDRMSGS.MDF
bool BuildSetupFiles(const std::string& dataDir, const std::string& runDir);   // KDRFILES.FDF, KDRPRINT.PDF, KDRCONFG.CFG
bool BuildReportFile(const std::string& dataDir, const std::string& runDir);   // KDRRPTS.RDF
bool CopyHelpPages(const std::string& dataDir, const std::string& runDir);     // ZODADA-Help/

}  // namespace zodada::data_tool
