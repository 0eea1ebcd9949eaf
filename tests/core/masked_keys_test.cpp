/*
 * Runs MaskedKeyDown over tables of single key presses and compares the whole field state
 * afterwards. Each row gives a field kind, text, caret, selection and key, followed by the values
 * expected after the call; the function changes the event in place. Date, time and telephone
 * fields overwrite digits between fixed literals and report key 0, because the edit is already
 * done. Digit and letter fields insert the character, or replace the selection with it, and hand
 * the key back. Date rows also depend on the calendar format, which has to be set before the key
 * is sent.
 */
#include "core/masked_keys.h"

#include <gtest/gtest.h>

#include "core/calendar.h"
#include "support/reset_state.h"

namespace zodada {
namespace {

// These are key codes, not characters. Digit and letter keys have the codes of '0' to '9' and 'A'
// to 'Z', so a letter arrives as a capital with or without Shift, and codes such as 37 and 46 mean
// Left and Delete rather than '%' and '.'.
constexpr int16_t kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27, kSpace = 32, kLeft = 37, kUp = 38,
                  kRight = 39, kDown = 40, kDelete = 46, kSemicolon = 186;
constexpr int16_t kNoShift = 0, kShift = 1;

// The rows fill this struct by position, so a new field or a changed order here shifts the meaning
// of each value in the tables below.
struct Case {
  int16_t kind;
  int16_t dateFormat;  // the calendar's format index, for date fields
  const char* text;
  int32_t caret, selection;
  int16_t key, shift;
  // after the key
  const char* newText;
  int32_t newCaret, newSelection;
  // 0 means the key was swallowed; any other value is left for the field to handle.
  int16_t newKey;
};

// GoogleTest finds this function through the namespace of Case and uses it to name the failing
// row. Without it a parameter would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << "kind " << c.kind << " text \"" << c.text << "\" caret " << c.caret << " key " << c.key;
}

class MaskedKeyDownTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { testing::ResetAllState(); }
};

TEST_P(MaskedKeyDownTest, EditsTheField) {
  const Case& c = GetParam();
  // Needed for each row, because SetUp has just reset all state and the date mask follows the
  // chosen format. Rows of the other kinds pass 0.
  InitDateFormats(0, c.dateFormat);
  MaskedKeyEvent event{c.key, c.shift, c.caret, c.selection, c.text};
  MaskedKeyDown(event, c.kind);
  EXPECT_EQ(event.text, c.newText);
  EXPECT_EQ(event.caret, c.newCaret);
  EXPECT_EQ(event.selection, c.newSelection);
  EXPECT_EQ(event.key, c.newKey);
}

// A digit replaces the character at the caret, which then steps over any literal: '0' at caret 4
// of "12-35-1999" gives "12-30-1999" with caret 6, past the hyphen at 5. A digit typed on a
// literal or at the end changes nothing. Digits are not checked against the calendar here, so a
// day of 35 can stand while typing. Backspace moves the caret back and leaves the text alone, and
// a selection is neither replaced nor cleared.
INSTANTIATE_TEST_SUITE_P(
    Date, MaskedKeyDownTest,
    ::testing::Values(
        Case{kFieldDate, 0, "12-25-1999", 2, 0, '5', kNoShift, "12-25-1999", 2, 0, 0},  // before a literal
        Case{kFieldDate, 0, "12-25-1999", 3, 0, '3', kNoShift, "12-35-1999", 4, 0, 0},
        Case{kFieldDate, 0, "12-35-1999", 4, 0, '0', kNoShift, "12-30-1999", 6, 0, 0},  // over the literal
        Case{kFieldDate, 0, "12-25-1999", 9, 0, '7', kNoShift, "12-25-1997", 10, 0, 0},
        Case{kFieldDate, 0, "12-25-1999", 10, 0, '1', kNoShift, "12-25-1999", 10, 0, 0},  // at the end
        Case{kFieldDate, 0, "12-25-1999", 3, 2, '4', kNoShift, "12-45-1999", 4, 2, 0},   // selection kept
        Case{kFieldDate, 0, "", 0, 0, '1', kNoShift, "1", 1, 0, 0},
        Case{kFieldDate, 0, "12-25-1999", 3, 0, kSpace, kNoShift, "12-25-1999", 3, 0, 0},
        Case{kFieldDate, 0, "12-25-1999", 3, 0, 'A', kShift, "12-25-1999", 3, 0, 0},
        Case{kFieldDate, 0, "12-25-1999", 3, 0, 'A', kNoShift, "12-25-1999", 3, 0, 0},
        Case{kFieldDate, 0, "12-25-1999", 3, 0, kDelete, kNoShift, "12-25-1999", 3, 0, 0},
        Case{kFieldDate, 0, "12-25-1999", 3, 2, kBackspace, kNoShift, "12-25-1999", 2, 2, 0},
        Case{kFieldDate, 0, "12-25-1999", 0, 0, kBackspace, kNoShift, "12-25-1999", 0, 0, 0},
        Case{kFieldDate, 1, "25.12.1999", 1, 0, '4', kNoShift, "24.12.1999", 3, 0, 0},
        Case{kFieldDate, 3, "1999 060", 3, 0, '8', kNoShift, "1998 060", 5, 0, 0},
        // in a month-word mask the word's positions take no digit
        Case{kFieldDate, 4, "MAR 05,1999", 0, 0, '1', kNoShift, "MAR 05,1999", 0, 0, 0},
        Case{kFieldDate, 4, "MAR 05,1999", 5, 0, '7', kNoShift, "MAR 07,1999", 7, 0, 0},
        // the caret stops at the word, which typing cannot change
        Case{kFieldDate, 5, "05 MAR 1999", 1, 0, '9', kNoShift, "09 MAR 1999", 3, 0, 0}));

// In a time field the space bar moves the caret on as a digit would, from 1 over the colon to 3,
// without changing the text; in a telephone field it does nothing. Telephone literals can be two
// wide: a digit at caret 3 lands the caret on 6, past the bracket and the blank. A digit typed on
// the opening bracket is ignored and does not jump ahead.
INSTANTIATE_TEST_SUITE_P(
    TimeAndTelephone, MaskedKeyDownTest,
    ::testing::Values(
        Case{kFieldTime, 0, "12:30", 1, 0, '5', kNoShift, "15:30", 3, 0, 0},
        Case{kFieldTime, 0, "12:30", 0, 0, kSpace, kNoShift, "12:30", 1, 0, 0},  // moves over one
        Case{kFieldTime, 0, "12:30", 1, 0, kSpace, kNoShift, "12:30", 3, 0, 0},
        Case{kFieldTime, 0, "12:30", 5, 0, kSpace, kNoShift, "12:30", 5, 0, 0},
        Case{kFieldTime, 0, "12:30", 0, 0, 'A', kShift, "12:30", 0, 0, 0},
        Case{kFieldTime, 0, "12:30", 0, 0, 'A', kNoShift, "12:30", 0, 0, 0},
        Case{kFieldTime, 0, "12:30", 0, 0, kSemicolon, kNoShift, "12:30", 0, 0, 0},
        Case{kFieldTime, 0, "12:30", 3, 0, kDelete, kNoShift, "12:30", 3, 0, 0},
        Case{kFieldTelephone, 0, "(555) 123-4567", 0, 0, '1', kNoShift, "(555) 123-4567", 0, 0, 0},
        Case{kFieldTelephone, 0, "(555) 123-4567", 1, 0, '9', kNoShift, "(955) 123-4567", 2, 0, 0},
        Case{kFieldTelephone, 0, "(555) 123-4567", 3, 0, '0', kNoShift, "(550) 123-4567", 6, 0, 0},
        Case{kFieldTelephone, 0, "(555) 123-4567", 8, 0, '0', kNoShift, "(555) 120-4567", 10, 0, 0},
        Case{kFieldTelephone, 0, "(555) 123-4567", 13, 0, '8', kNoShift, "(555) 123-4568", 14, 0, 0},
        Case{kFieldTelephone, 0, "(555) 123-4567", 6, 0, kSpace, kNoShift, "(555) 123-4567", 6, 0, 0}));

// Here the text grows: '9' at caret 1 of "123" gives "1923", and with one character selected it
// gives "193". A caret beyond the end, such as 9, is treated as the end. Accepted characters come
// back as the key, refused ones as 0. Delete is passed on untouched, while Backspace moves the
// caret and is swallowed.
INSTANTIATE_TEST_SUITE_P(
    DigitsAndLetters, MaskedKeyDownTest,
    ::testing::Values(
        Case{kFieldDigits, 0, "123", 1, 0, '9', kNoShift, "1923", 2, 0, '9'},
        Case{kFieldDigits, 0, "123", 1, 1, '9', kNoShift, "193", 2, 0, '9'},
        Case{kFieldDigits, 0, "123", 0, 3, '7', kNoShift, "7", 1, 0, '7'},
        Case{kFieldDigits, 0, "123", 9, 0, '4', kNoShift, "1234", 4, 0, '4'},
        Case{kFieldDigits, 0, "123", 1, 0, 'A', kNoShift, "123", 1, 0, 0},
        Case{kFieldDigits, 0, "123", 1, 0, kSpace, kNoShift, "123", 1, 0, 0},
        Case{kFieldDigits, 0, "123", 1, 0, kDelete, kNoShift, "123", 1, 0, kDelete},
        Case{kFieldDigits, 0, "123", 2, 0, kBackspace, kNoShift, "123", 1, 0, 0},
        Case{kFieldLetters, 0, "AB", 2, 0, 'C', kNoShift, "ABC", 3, 0, 'C'},  // a typed c arrives as C
        Case{kFieldLetters, 0, "AB", 2, 0, 'C', kShift, "ABC", 3, 0, 'C'},
        Case{kFieldLetters, 0, "AB", 1, 0, kSpace, kNoShift, "A B", 2, 0, kSpace},
        Case{kFieldLetters, 0, "AB", 1, 1, 'X', kNoShift, "AX", 2, 0, 'X'},
        Case{kFieldLetters, 0, "AB", 1, 0, '5', kNoShift, "AB", 1, 0, 0},
        Case{kFieldLetters, 0, "AB", 1, 0, kSemicolon, kNoShift, "AB", 1, 0, 0},
        Case{kFieldLetters, 0, "AB", 1, 0, kDelete, kNoShift, "AB", 1, 0, kDelete},
        Case{kFieldLetters, 0, "AB", 1, 0, kBackspace, kNoShift, "AB", 0, 0, 0}));

// Keys the field itself handles pass through; Up and Down are swallowed, in every kind.
INSTANTIATE_TEST_SUITE_P(
    MovingKeys, MaskedKeyDownTest,
    ::testing::Values(
        Case{kFieldDate, 0, "12-25-1999", 3, 0, kLeft, kNoShift, "12-25-1999", 3, 0, kLeft},
        Case{kFieldTelephone, 0, "(555) 123-4567", 3, 0, kRight, kNoShift, "(555) 123-4567", 3, 0, kRight},
        Case{kFieldDigits, 0, "123", 1, 0, kUp, kNoShift, "123", 1, 0, 0},
        Case{kFieldTime, 0, "12:30", 1, 0, kDown, kNoShift, "12:30", 1, 0, 0},
        Case{kFieldDate, 0, "12-25-1999", 3, 0, kEnter, kNoShift, "12-25-1999", 3, 0, kEnter},
        Case{kFieldLetters, 0, "AB", 1, 0, kTab, kShift, "AB", 1, 0, kTab},
        Case{kFieldTime, 0, "12:30", 1, 0, kEsc, kNoShift, "12:30", 1, 0, kEsc}));

}  // namespace
}  // namespace zodada
