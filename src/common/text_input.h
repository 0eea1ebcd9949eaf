// Sequential text input on a channel, field by field, the way "ZODADAIT.DAT" and the other
// comma-separated files are read: fields end at a comma or a line end, blanks before a field are skipped,
// a quoted text runs to its closing quote and may hold commas.
#pragma once
#include <cstdint>
#include <string>

namespace zodada {

// The next field as text (unquoted texts lose their trailing blanks). Error 62 at the end.
std::string InputText(int channel);
// The next field read as a number (the number at the start of its text).
double InputNumber(int channel);
// The next field as a 16-bit integer; error 6 (overflow) outside -32768..32767.
int16_t InputInteger(int channel);

}  // namespace zodada
