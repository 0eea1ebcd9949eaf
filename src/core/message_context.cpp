/*
 * Holds the one set of values that message texts are filled from, with setters that keep the texts
 * at fixed widths.
 */
#include "core/message_context.h"

#include "common/fixed_text.h"

namespace zodada {

MessageContext MsgContext;

void SetMessageVariable(const std::string& text) { MsgContext.variableText = FixedText(text, 50); }
void SetMessageFileName(const std::string& path) { MsgContext.fileName = FixedText(path, 100); }
void SetMessageNumber(int which, int32_t value) {
  // Other indexes are ignored without an error, which keeps the write inside the array.
  if (which >= 1 && which <= 6) MsgContext.numbers[which] = value;
}

void ResetMessageContext() { MsgContext = MessageContext{}; }

}  // namespace zodada
