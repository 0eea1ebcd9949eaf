#include "common/text_input.h"

#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/run_error.h"

namespace zodada {

namespace {

// Consumes the rest of a field's delimiter: a comma, or a line end (CR, LF or CR LF).
void SkipDelimiter(int channel, char c) {
  if (c == '\r' && !ChannelAtEnd(channel)) {
    int64_t pos = ChannelPosition(channel);
    if (ReadChannelByte(channel) != '\n') SeekChannel(channel, pos);
  }
}

}  // namespace

std::string InputText(int channel) {
  if (ChannelAtEnd(channel)) throw RunError(kErrInputPastEnd, ChannelPath(channel));
  char c = ReadChannelByte(channel);
  while (c == ' ' || c == '\t') {
    if (ChannelAtEnd(channel)) return std::string();
    c = ReadChannelByte(channel);
  }
  std::string field;
  if (c == '"') {
    while (!ChannelAtEnd(channel)) {
      c = ReadChannelByte(channel);
      if (c == '"') break;
      field += c;
    }
    // After the closing quote, skip to the delimiter.
    while (!ChannelAtEnd(channel)) {
      c = ReadChannelByte(channel);
      if (c == ',' || c == '\n' || c == '\r') {
        SkipDelimiter(channel, c);
        break;
      }
    }
    return field;
  }
  while (c != ',' && c != '\n' && c != '\r') {
    field += c;
    if (ChannelAtEnd(channel)) return RTrim(field);
    c = ReadChannelByte(channel);
  }
  SkipDelimiter(channel, c);
  return RTrim(field);
}

double InputNumber(int channel) { return LeadingNumber(InputText(channel)); }

int16_t InputInteger(int channel) { return ToInt16OrThrow(InputNumber(channel)); }

}  // namespace zodada
