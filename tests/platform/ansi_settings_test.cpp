/*
 * Checks code page conversion, the in-memory settings store and the date and time texts against
 * fixed expected values.
 */
#include <gtest/gtest.h>

#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/settings_store.h"

namespace zodada {
namespace {

TEST(Ansi, RoundTripsEveryByteThroughUtf8) {
  for (int b = 1; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(AnsiFromUtf8(Utf8FromAnsi(one)), one) << b;
  }
  EXPECT_EQ(Utf8FromAnsi("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(AnsiFromUtf8("\xE2\x94\x80"), "?");     // no box drawing in the code page
}

TEST(Ansi, UpperCasesTheCodePageLetters) {
  // Capitals lie at no single offset: E9 drops by 20 hex to C9, FF by 60 to 9F; DF and F7 stay.
  EXPECT_EQ(AnsiUpper("abz\xE9\xFF\x9A\xDF\xF7"), "ABZ\xC9\x9F\x8A\xDF\xF7");
}

TEST(Settings, NamesAreComparedWithoutCase) {
  MemorySettingsStore store;
  store.SaveNumber(kAppName, "frmMSG", "Top", 1440);
  EXPECT_EQ(store.GetNumber("zodada", "FRMMSG", "TOP", 0), 1440);
  // Center was not saved, so the caller's default 7 comes back.
  EXPECT_EQ(store.GetNumber(kAppName, "frmMSG", "Center", 7), 7);
}

TEST(Clock, TodayIsMonthDayYear) {
  FixedClock fixed({2026, 3, 4, 9, 5, 7});
  InstallClock(&fixed);
  EXPECT_EQ(TodayText(), "03-04-2026");
  EXPECT_EQ(TimeText(), "09:05:07");
  // The installed clock is a local, so it is withdrawn before it goes out of scope.
  InstallClock(nullptr);
}

}  // namespace
}  // namespace zodada
