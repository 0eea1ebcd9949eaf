// libFuzzer's entry point, built once per target: the build names the harness.
#include "fuzz/fuzz_support.h"

// The first macro defined picks the one harness compiled in; with none defined it is the work-file
// harness. The harnesses that start from shipped or sample files also need ZODADA_FUZZ_RUN_DIR
// from the build.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#if defined(ZODADA_FUZZ_STARTUP)
  return zodada::fuzz::FuzzStartUp(ZODADA_FUZZ_RUN_DIR, data, size);
#elif defined(ZODADA_FUZZ_GEDCOM_IMPORT)
  return zodada::fuzz::FuzzGedcomImport(ZODADA_FUZZ_RUN_DIR, data, size);
#elif defined(ZODADA_FUZZ_VALIDATION)
  return zodada::fuzz::FuzzValidation(ZODADA_FUZZ_RUN_DIR, data, size);
#elif defined(ZODADA_FUZZ_REPORTS)
  return zodada::fuzz::FuzzReportsCharts(ZODADA_FUZZ_RUN_DIR, data, size);
#elif defined(ZODADA_FUZZ_FAMILY)
  return zodada::fuzz::FuzzFamilyFile(data, size);
#else
  return zodada::fuzz::FuzzWorkFile(data, size);
#endif
}
