// Showing messages and taking answers: the whole program talks to its user through these.
#pragma once
#include <cstdint>
#include <string>

namespace zodada {

// Shows a message by its 8-character id, or a literal text of any other length (which always
// waits, Enter its default answer); an empty text closes the message window. The answer comes
// back in AnswerKey and AnswerText; a message that does not wait leaves AnswerText as the
// character 0 and AnswerKey 0.
void ShowMessage(const std::string& text);
// Shows `id` with the explained run-time error: [NVAR1] = number, [NVAR2] = line, [EMSG].
void ShowErrorMessage(const std::string& id, int number, int line);
// A file the user makes with one of the program's commands: when `path` does not exist yet,
// message `id` names it ([FILENAME]) and says where it is made. True when it was missing.
bool FileToBeMade(const std::string& path, const std::string& id);
void CloseMessageWindow();
// Opens a document or web page with the desktop's program for it; when none can be started,
// says so with the page ("XXXXM126", [FILENAME] the web address, or the document's full path).
void OpenPage(const std::string& page);
void RefreshOpenForms();
void SoundHook(int code);   // does nothing: no sound is played
void AfterMessageHook();    // does nothing
// The decimal text of |n| without blanks.
std::string AbsIntText(int n);

// The explanation of the last run-time error, shown as [EMSG].
extern std::string ErrorText;
// The id of the message being shown (empty for a literal text), for the seam that shows it.
extern std::string ShownMessageId;
// True while the message being shown asks for a typed answer (a number or a text): the window
// gathers the keys until Enter and answers with the whole text typed. Its definition marks it
// so with the wait letter "T".
extern bool ShownMessageTyped;

void ResetMessageDisplay();

}  // namespace zodada
