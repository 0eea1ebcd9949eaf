/*
 * Turns a message id or a literal text into a shown message and normalizes the user's answer.
 * ShowMessage takes an id through MessageForId and FromStored to get text and flags, expands the
 * variables, hands the result to the user seam and then settles AnswerText and AnswerKey. The
 * variables come from shared state, so callers set them before the call, as ShowErrorMessage and
 * FileToBeMade do. The built-in texts serve while the message file or the error table is not
 * loaded.
 */
#include "core/message_display.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/messages.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "common/user_seam.h"
#include "platform/ansi.h"

namespace zodada {

std::string ErrorText;
std::string ShownMessageId;
bool ShownMessageTyped = false;

namespace {

// Texts of the messages that can be shown before the message file is loaded (while start-up
// reads the configuration, the setups and the tables), in the stored form: key, wait flag,
// default answer, sound digit, text. Without them the user would see only "Message ... Not
// Found" and could not tell which file is missing or how to give up.
const std::map<std::string, std::string>& BuiltInMessages() {
  static const std::map<std::string, std::string> texts = {
      {"XXXXM013", "M013W 0The table [MVAR] is not listed in ZODADAIT.DAT."},
      {"XXXXM014", "M014W 0The table file has no table [MVAR]."},
      {"XXXXM024", "M024W 0The message group [MVAR] is not listed in ZODADAIT.DAT."},
      {"XXXXM030",
       "M030W 0Could not use the file [FILENAME]: [EMSG] (error [NVAR1]). Press Esc to give up or "
       "any other key to try again."},
      {"XXXXM033", "M033W 0The file [FILENAME] is not a [MVAR] file."},
      {"XXXXM036", "M036WN0The file [FILENAME] is marked as damaged. Use it anyway? (Y/N)"},
      {"XXXXM037",
       "M037WN0The file [FILENAME] is of another version or status than this program expects. Y uses it "
       "anyway where that is possible; any other key leaves it unused."},
      {"XXXXM078",
       "M078W 0Could not load the message group [MVAR] from [FILENAME] (error [NVAR1])."},
      {"XXXXM079", "M079W 0Could not load the table [MVAR] from [FILENAME] (error [NVAR1])."},
      {"TABLM010", "M010W 0The file [FILENAME] is not a table file."},
      {"TABLM011", "M011WN0The table file [FILENAME] is marked as damaged. Use it anyway? (Y/N)"},
  };
  return texts;
}

// Explanations of the common run-time errors while the table of error texts is not loaded.
std::string BuiltInErrorText(int number) {
  switch (number) {
    case kErrOverflow: return "a number is too large";
    case kErrOutOfMemory: return "out of memory";
    case kErrSubscript: return "a count in the file is out of range";
    case kErrBadFileNumber: return "bad file number";
    case kErrFileNotFound: return "the file does not exist";
    case kErrBadFileMode: return "the file was opened the wrong way";
    case kErrFileAlreadyOpen: return "the file is already open";
    case kErrDeviceIo: return "the disk could not be read or written";
    case kErrFileExists: return "the file already exists";
    case kErrDiskFull: return "the disk is full";
    case kErrInputPastEnd: return "the file ends too early";
    case kErrBadRecordNumber: return "a position in the file is out of range";
    case kErrBadFileName: return "the file name is not valid";
    case kErrTooManyFiles: return "too many files are open";
    case kErrPermissionDenied: return "permission denied";
    case kErrDiskNotReady: return "the disk is not ready";
    case kErrPathFileAccess: return "the file cannot be opened (it may be a folder or read-only)";
    case kErrPathNotFound: return "the folder does not exist";
    default: return "error " + std::to_string(number);
  }
}

// The defaults describe a literal text: it waits, Enter is its default answer, it has no sound and
// its variables are expanded.
struct MessageToShow {
  std::string text;          // the working text
  bool waits = true;
  bool typed = false;  // waits for a typed answer ended by Enter
  char defaultAnswer = '\r';
  int sound = 0;
  bool expand = true;
};

// Splits the stored form by 1-based positions. "M036WN0The file..." has W at 5, so it waits; N at
// 6 is the default answer; 0 at 7 means no sound; the text starts at 8. A blank at 5 means no
// waiting, and a sound that is not a digit counts as 0.
MessageToShow FromStored(const std::string& stored) {
  MessageToShow m;
  m.waits = Mid(stored, 5, 1) != " ";
  m.typed = Mid(stored, 5, 1) == "T";
  std::string answer = Mid(stored, 6, 1);
  m.defaultAnswer = answer.empty() ? ' ' : answer[0];
  std::string sound = Mid(stored, 7, 1);
  m.sound = (!sound.empty() && sound[0] >= '0' && sound[0] <= '9') ? sound[0] - '0' : 0;
  m.text = FixedText(Mid(stored, 8), kWorkingTextLength);
  return m;
}

MessageToShow MessageForId(const std::string& id) {
  int16_t slot = 0;
  FindMessage(id, slot);
  // FoundFlag is shared and set anew by the next search, so it has to be tested before FindMessage
  // is called again.
  if (FoundFlag) return FromStored(MsgTexts[slot]);
  FindMessage("XXXXM000", slot);
  if (FoundFlag) {
    // The general "not found" message names the missing id through [MVAR], which replaces the text
    // the caller had put there.
    SetMessageVariable(id);
    return FromStored(MsgTexts[slot]);
  }
  // Reached only when XXXXM000 is missing as well, so a loaded message file takes precedence over
  // the built-in texts.
  auto builtIn = BuiltInMessages().find(id);
  if (builtIn != BuiltInMessages().end()) return FromStored(builtIn->second);
  MessageToShow m;
  m.text = FixedText("Message " + RTrim(id) + " Not Found", kWorkingTextLength);
  m.expand = false;
  return m;
}

}  // namespace

void ShowMessage(const std::string& text) {
  // Blanked before the search, so that a literal text or an unknown id does not keep the id of an
  // earlier message.
  MsgContext.messageId = std::string(8, ' ');
  if (text.empty()) {
    User().CloseMessageWindow();
    return;
  }
  MessageToShow m;
  // The length alone decides: a literal text of exactly 8 characters would be looked up as an id.
  if (text.size() == 8) {
    m = MessageForId(text);
  } else {
    m.text = FixedText(text, kWorkingTextLength);
  }
  if (m.expand) ExpandMessageVariables(m.text);
  // Closing through CloseMessageWindow also refreshes the open forms, which the direct seam call
  // for an empty text does not do.
  if (m.waits && FormIsLoaded(9, 1)) CloseMessageWindow();
  // Both globals must be set before the window is shown, because the message window reads
  // ShownMessageTyped when it takes its text.
  ShownMessageId = text.size() == 8 ? text : std::string();
  ShownMessageTyped = m.waits && m.typed;
  User().ShowMessageWindow(RTrim(m.text), m.waits);
  if (m.sound != 0) SoundHook(m.sound);
  if (m.waits) {
    if (AnswerText.size() == 1) AnswerText = AnsiUpper(AnswerText);
    // Blank and Enter both mean the default answer. For M036, with default N, Enter gives
    // AnswerText "N" and AnswerKey 78; for a literal text a blank turns into Enter, key 13. Longer
    // typed answers keep their case and are left as they are.
    if (AnswerText == " " || AnswerText == "\r") {
      AnswerText = std::string(1, m.defaultAnswer);
      AnswerKey = static_cast<unsigned char>(m.defaultAnswer);
    }
  } else {
    AnswerText = std::string(1, '\0');
    AnswerKey = 0;
  }
}

void ShowErrorMessage(const std::string& id, int number, int line) {
  ErrorText.clear();
  bool listed = false;
  if (ErrorTextCount > 0) {
    // Entries hold the number in their first three characters and the text from the fourth:
    // "053abc" explains error 53 as "abc". The search runs from the end, so the later of two equal
    // numbers wins.
    for (int e = ErrorTextCount; e >= 1 && !listed; --e) {
      // The count is kept apart from the list and may exceed it; such indexes are skipped, not
      // read.
      if (e >= static_cast<int>(ErrorTexts.size())) continue;
      if (LeadingNumber(Mid(ErrorTexts[e], 1, 3)) == number) {
        ErrorText = Mid(ErrorTexts[e], 4, kWorkingTextLength);
        listed = true;
      }
    }
    // Element 0 is outside the search and supplies the text for numbers the table does not list.
    if (!listed && !ErrorTexts.empty()) ErrorText = Mid(ErrorTexts[0], 4, kWorkingTextLength);
  } else {
    ErrorText = BuiltInErrorText(number);
  }
  // The numbers and ErrorText have to be in place before ShowMessage, which expands them into the
  // text.
  SetMessageNumber(1, number);
  SetMessageNumber(2, line);
  ShowMessage(id);
}

bool FileToBeMade(const std::string& path, const std::string& id) {
  std::error_code error;
  // With an error code the test does not throw; a path that cannot be checked counts as missing
  // and brings up the message.
  if (std::filesystem::exists(path, error)) return false;
  SetMessageFileName(path);
  ShowMessage(id);
  return true;
}

void CloseMessageWindow() {
  User().CloseMessageWindow();
  RefreshOpenForms();
}

void RefreshOpenForms() { User().RefreshOpenForms(); }

void OpenPage(const std::string& page) {
  // A page of the program's own is named in full, so that the user can open it by hand.
  std::error_code ec;
  const bool web = page.find("://") != std::string::npos;
  const std::filesystem::path full = web ? std::filesystem::path() : std::filesystem::absolute(page, ec);
  // If the full path cannot be formed, the page is named as given. Normalizing works on the text
  // alone: docs/../help.html in /app is named /app/help.html.
  const std::string named = web || ec ? page : full.lexically_normal().string();
  // The page is opened as the caller gave it; the full name serves only the failure message. The
  // callback holds its own copy, so it does not depend on this call's locals.
  User().OpenDocument(page, [named] {
    SetMessageFileName(named);
    ShowMessage("XXXXM126");
  });
}
void SoundHook(int) {}
void AfterMessageHook() {}
std::string AbsIntText(int n) { return std::to_string(n < 0 ? -static_cast<long>(n) : n); }

void ResetMessageDisplay() {
  ErrorText.clear();
  ShownMessageId.clear();
  ShownMessageTyped = false;
}

}  // namespace zodada
