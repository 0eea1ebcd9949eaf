// What the validation, report and GEDCOM import harnesses share: a start-up on the shipped files and the
// sample family in a folder of this process, and a user who answers yes to everything.
#pragma once
#include <string>

#include "fuzz/fuzz_support.h"

namespace zodada::fuzz {

std::string ReadBytes(const std::string& path);

// Every question answered yes: the repairs the open and the validation offer, the builders'
// replacing of their files.
class YesUser : public FuzzUser {
 public:
  void ShowMessageWindow(const std::string& text, bool waits) override;
  ModalResult RunModal(const ModalRequest& request) override;
};

// The four start-up files of `runDir` copied into `dir` (ending in "/").
void CopyStartUpFiles(const std::string& runDir, const std::string& dir);

// All state reset, the start-up files and the sample family of `runDir` copied into `dir`
// (ending in "/"), which becomes the current folder for the start-up, and the start-up run
// there with the yes user installed.
void StartOnShippedFiles(const std::string& runDir, const std::string& dir);

// The sample family in `dir` as the current family, and reports to the screen file there.
void UseSampleFamily(const std::string& dir);

}  // namespace zodada::fuzz
