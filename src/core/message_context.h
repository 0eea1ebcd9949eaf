// The values of the message and report variables ([PGMNAME], [FILENAME], [MVAR], [NVAR1] ...).
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace zodada {

struct MessageContext {
  std::string programId = std::string(8, ' ');   // [PGMNAME]
  std::string tableName = std::string(8, ' ');   // [TABNAME]
  std::string messageId = std::string(8, ' ');   // the id FindMessage found
  std::string fileName = std::string(100, ' ');  // [FILENAME]: the path a file opener opens
  std::string unused5 = std::string(5, ' ');
  std::string unused6 = std::string(5, ' ');
  std::string setupName = std::string(8, ' ');   // [SETUP] in report texts
  std::string variableText = std::string(50, ' ');  // [MVAR]
  std::array<int32_t, 7> numbers{};              // [NVAR1] to [NVAR6]; element 0 unused
  std::string chartId = std::string(35, ' ');    // [CHARTID]
  std::string subject = std::string(52, ' ');    // [SUBJECT]
  std::string date = std::string(11, ' ');       // [DATE]
};

extern MessageContext MsgContext;

// Setters that keep each field at its width.
void SetMessageVariable(const std::string& text);  // [MVAR]
void SetMessageFileName(const std::string& path);  // [FILENAME]
void SetMessageNumber(int which, int32_t value);   // [NVARn]

void ResetMessageContext();

}  // namespace zodada
