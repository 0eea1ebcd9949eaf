// The data validation "DVLD": reads the selected persons and reports data that cannot be
// right (invalid dates, ages beyond limits, spouses' age difference, children whose other
// parent is no spouse, empty family records, children without their father's surname, gender
// letters), one report line per error, under the options of the report definition. It only
// reads the family file.
#pragma once
#include <cstdint>

namespace zodada {

void DataValidation();
// StatusFlag -1 for a valid date (an empty one included), 0 for an invalid one, which is also
// put into [MVAR] as its numeric date text. A year after the current year is invalid, except
// 9999 (deceased, year unknown).
void CheckDate(int16_t monthDay, int16_t year);
// Counts an error in counter-panel slot `slot` and writes its line, the text "EM" + `number`.
void DataErrorLine(int16_t slot, int16_t number);

}  // namespace zodada
