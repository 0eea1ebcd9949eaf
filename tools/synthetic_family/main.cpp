// synthetic_family OUT_DIR [persons]: writes a made-up family of that many persons (default
// 32767, the most a family file holds) as FAMILY.NAM, FAMILY.ADR and FAMILY.OTH in OUT_DIR.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "synthetic_family.h"

int main(int argc, char** argv) {
  using namespace zodada;
  // Exit code 2 stands for wrong arguments, 1 for a family that could not be written.
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: synthetic_family OUT_DIR [persons]\n");
    return 2;
  }
  synthetic::Options options;
  // atoi gives 0 for text that is not a number, which the range test below then rejects.
  options.persons = argc == 3 ? std::atoi(argv[2]) : kMaxPersons;
  if (options.persons < 1 || options.persons > kMaxPersons) {
    std::fprintf(stderr, "synthetic_family: persons must be 1 to %d\n", static_cast<int>(kMaxPersons));
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(argv[1], ec);
  // GenerateFamily takes its target from these globals, not from its options, so the path and the
  // names of slots 1 to 3 must be set before the call.
  FamilyPath = std::string(argv[1]) + "/";
  FileNames[1] = FixedText("FAMILY.NAM", 12);
  FileNames[2] = FixedText("FAMILY.ADR", 12);
  FileNames[3] = FixedText("FAMILY.OTH", 12);
  synthetic::Counts c = synthetic::GenerateFamily(options);
  // GenerateFamily sets StatusFlag at its end from all its checks.
  if (!StatusFlag) {
    std::fprintf(stderr, "synthetic_family: could not write the family in %s\n", argv[1]);
    return 1;
  }
  // The casts make the int64_t counts match %lld on platforms where int64_t is not long long.
  std::printf("%lld persons, %lld marriages, %lld children, %lld events, %lld note lines, "
              "%lld addresses, %lld place records, %lld other records\n",
              static_cast<long long>(c.persons), static_cast<long long>(c.marriages),
              static_cast<long long>(c.children), static_cast<long long>(c.events),
              static_cast<long long>(c.notes), static_cast<long long>(c.addresses),
              static_cast<long long>(c.places), static_cast<long long>(c.others));
  return 0;
}
