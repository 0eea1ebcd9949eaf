// Puts every piece of shared state back to its first value, so each test starts clean.
// Every unit that keeps shared state adds its reset to ResetAllState.
#pragma once
#include <string>
#include <vector>

namespace zodada::testing {

void ResetAllState();

// What a test left behind that a program must never leave: the family marked open with its
// files closed, a family lock held with the family closed. ResetAllState hands each finding to
// the handler (the test main makes it a test failure) before it closes everything.
std::vector<std::string> LeftOpenState();
extern void (*LeftOpenHandler)(const std::string& finding);

// A test fixture base that resets all state before and after each test.
}  // namespace zodada::testing
