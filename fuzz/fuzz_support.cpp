/*
 * Sets up a repeatable run for a harness. Shared state is reset, a fresh in-memory settings store
 * and a scripted user are installed, and the user's answers are seeded from a hash of the input.
 * The harness can then write its bytes to files in a scratch folder named after the process id.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/shared_state.h"
#include "platform/settings_store.h"
#include "support/reset_state.h"

namespace zodada::fuzz {

void FuzzUser::Reseed(uint32_t seed) {
  rng_.seed(seed);
  shown = 0;
}

void FuzzUser::ShowMessageWindow(const std::string&, bool waits) {
  ++shown;
  if (!waits) return;
  static const char* const kAnswers[] = {"Y", "N", "1", "2", "", "\x1b"};
  // The count is raised first and shared with RunModal, so the 201st message or window is the
  // first to get Esc without a draw.
  const int pick = shown > 200 ? 5 : std::uniform_int_distribution<int>(0, 5)(rng_);
  AnswerText = kAnswers[pick];
  AnswerKey = AnswerText.empty() ? kKeyEnter : static_cast<int16_t>(AnswerText[0]);
  // Esc leaves key 27 with no text, so the text is cleared only after the key is taken from it.
  if (pick == 5) AnswerText.clear();
}

ModalResult FuzzUser::RunModal(const ModalRequest&) {
  ++shown;
  const bool ok = shown <= 200 && std::uniform_int_distribution<int>(0, 3)(rng_) != 0;
  return ok ? ModalResult{-1, 0, "", {}} : ModalResult{0, kKeyEsc, "", {}};
}

FuzzUser& FreshRun(const uint8_t* data, size_t size) {
  static FuzzUser user;
  static MemorySettingsStore* settings = nullptr;
  testing::ResetAllState();
  delete settings;
  settings = new MemorySettingsStore;
  InstallSettings(settings);
  uint32_t hash = 2166136261u;
  // Unsigned arithmetic wraps, and an empty input keeps the start value as its seed.
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  user.Reseed(hash);
  InstallUser(&user);
  return user;
}

const std::string& ScratchDir() {
  static const std::string dir = [] {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    return (base / ("zodada-fuzz-" + std::to_string(getpid()))).string() + "/";
  }();
  // Runs on every call, so a folder removed between calls comes back.
  std::filesystem::create_directories(dir);
  return dir;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void WriteFile(const std::string& path, const std::string& bytes) {
  WriteFile(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace zodada::fuzz
