// Fuzz targets: each feeds one kind of file the program reads (the family file, the start-up
// files, the work, index and select files, a GEDCOM file to import) with bytes from libFuzzer,
// under the sanitizers.
// A harness here is a plain function over the bytes; the fuzz targets call it from libFuzzer,
// and tests/fuzz replays the inputs kept in fuzz/regressions/ through the same function.
// Built by `make fuzz` (clang, libFuzzer), not part of `make test`.
#pragma once
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/user_seam.h"

namespace zodada::fuzz {

// Answers every waiting message with a pick among yes, no, the address forms, Enter and Esc,
// seeded by the input so that one input always runs the same way. After many messages it
// answers Esc only, so that a question asked again and again ends.
class FuzzUser : public UserSeam {
 public:
  void Reseed(uint32_t seed);
  void ShowMessageWindow(const std::string& text, bool waits) override;
  void CloseMessageWindow() override {}
  void ShowPlainBox(const std::string&) override { ++shown; }
  void OpenDocument(const std::string&, const std::function<void()>&) override {}
  ModalResult RunModal(const ModalRequest& request) override;
  int shown = 0;

 private:
  std::mt19937 rng_;
};

// Every piece of shared state back to its first value, the fuzz user installed and reseeded
// from the input's bytes.
FuzzUser& FreshRun(const uint8_t* data, size_t size);

// A folder of this process for the files of one run (in /dev/shm when it exists), ending in "/".
const std::string& ScratchDir();
void WriteFile(const std::string& path, const uint8_t* data, size_t size);
void WriteFile(const std::string& path, const std::string& bytes);

// The harnesses (fuzz/*_fuzz.cpp). Each returns 0.
// The three family files from one input: [name length, 2 bytes][address length, 2 bytes]
// [name file][address file][misc-info file]; opened in a mode the input picks, walked whole,
// and, when open for writing, changed as an entry form would.
int FuzzFamilyFile(const uint8_t* data, size_t size);
// The start-up files, in the order the start-up target's first input byte picks them.
inline const char* const kStartUpFiles[] = {"ZODADAIT.DAT", "KDRCONFG.CFG", "KDRFILES.FDF", "KDRPRINT.PDF",
                                            "KDRTABLE.TDF", "KDRMSGS.MDF", "KDRRPTS.RDF"};
// The start-up sequence over the shipped files of `runDir`, one of them replaced by the input:
// [which file, 1 byte (modulo 7, in kStartUpFiles)][its bytes].
int FuzzStartUp(const std::string& runDir, const uint8_t* data, size_t size);
// One work file from [kind byte][file bytes]: kind 0 a relationship work file (walked whole,
// and read at positions the input names), 1 an index file, 2 a select file.
int FuzzWorkFile(const uint8_t* data, size_t size);

// The GEDCOM import of [options byte][GEDCOM file] into an empty family (gedcom_import_fuzz.cpp).
int FuzzGedcomImport(const std::string& runDir, const uint8_t* data, size_t size);
// The validation with repair on the sample family of `runDir` damaged by the input:
// [file, 1 byte][offset, 3 bytes][value, 1 byte] for each changed byte.
int FuzzValidation(const std::string& runDir, const uint8_t* data, size_t size);

// A relationship report or a horizontal box chart over a work or node file of the sample family
// of `runDir` that the input gives: [which, 1 byte][the file]. The seeds are the sound files.
// The printer setup's page comes from the input too: its hash picks the shipped page or one of
// the FuzzPageCount() - 1 pages of the tests' printer page table.
int FuzzReportsCharts(const std::string& runDir, const uint8_t* data, size_t size);
int FuzzReportsChartsOnPage(const std::string& runDir, const uint8_t* data, size_t size, size_t page);
size_t FuzzPageCount();
std::vector<std::pair<std::string, std::string>> ReportChartSeeds(const std::string& runDir);

// The family stamp the work-file harness gives its (empty) family, which seeds copy.
inline constexpr int16_t kStampYear = 2026, kStampMonthDay = 1228, kStampTime = 1200;

}  // namespace zodada::fuzz
