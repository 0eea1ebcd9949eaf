// A user's click into a number field of a window, for the tests that a click selects the number.
#pragma once
#include <string>

class QLineEdit;

namespace zodada::testing {

// Clicks near the right end of `field` and types `typed`; the field's text afterwards. A field
// that selects its number on the click holds only what was typed.
std::string ClickAndType(QLineEdit* field, const char* typed);

}  // namespace zodada::testing
