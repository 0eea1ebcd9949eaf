// Puts every piece of shared state back to its first value, so each test starts clean.
// Every unit that keeps shared state adds its reset to ResetAllState.
#pragma once

namespace zodada::testing {

void ResetAllState();

// A test fixture base that resets all state before and after each test.
}  // namespace zodada::testing
