#include "core/data_prompts.h"

#include <cmath>

#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "common/user_seam.h"
#include "platform/clock.h"
#include "platform/settings_store.h"

namespace zodada {

int16_t DataPromptCentre = 0;

namespace {

constexpr const char* kSection = "frmMSGD";
constexpr int kFormWord = 9;
constexpr int kFormBit = 2;
constexpr const char* kNotANumber = "XXXXM043";

// Runs the prompt once; the fields take what the window left when it returned them.
void RunPrompt(const std::string& name, std::vector<std::string>& fields, const std::string& opt = "") {
  std::vector<std::string> args;
  if (!opt.empty()) args.push_back(opt);
  args.insert(args.end(), fields.begin(), fields.end());
  ModalResult r = User().RunModal(ModalRequest{"frmKDRVMsgD." + name, args});
  AnswerKey = r.key;
  StatusFlag = r.status;
  if (r.values.size() == fields.size()) fields = r.values;
}

// Runs a prompt of number fields and turns them into numbers. A field that holds no number
// (letters) or a number that does not fit a 16-bit Integer is never taken or wrapped: after OK
// it is named in a message and the prompt is asked again as typed (Esc to the message
// cancels); after a cancel it gives 0.
std::vector<int16_t> RunNumberPrompt(const std::string& name, std::vector<std::string> fields) {
  for (;;) {
    AnswerKey = kKeyEsc;
    StatusFlag = kFalse;
    RunPrompt(name, fields);
    std::vector<int16_t> values;
    const std::string* bad = nullptr;
    for (const std::string& f : fields) {
      std::optional<int16_t> v = WholeNumberValue(f);
      if ((!v || !HoldsNumber(f)) && !bad) bad = &f;
      values.push_back(v.value_or(0));
    }
    if (!bad || AnswerKey == kKeyEsc) return values;
    const int16_t key = AnswerKey, status = StatusFlag;
    SetMessageVariable(Trim(*bad));
    ShowMessage(kNotANumber);
    if (AnswerKey == kKeyEsc) {  // Esc to the message cancels the prompt
      StatusFlag = kFalse;
      return values;
    }
    AnswerKey = key;
    StatusFlag = status;
  }
}

void HeaderPrompt(const std::string& name, std::vector<std::string>& HLIT, const std::string& OPT,
                  size_t lines) {
  if (HLIT.size() < lines + 1) HLIT.resize(lines + 1);
  std::vector<std::string> args{OPT == "SHOW" ? OPT : "GET"};
  args.insert(args.end(), HLIT.begin() + 1, HLIT.begin() + 1 + static_cast<long>(lines));
  AnswerKey = kKeyEsc;
  StatusFlag = kFalse;
  if (OPT == "SHOW") {
    // Shown modeless: the window stays up and the prompt returns at once, still cancelled.
    User().RunModal(ModalRequest{"frmKDRVMsgD." + name, args});
    AnswerKey = kKeyEsc;
    StatusFlag = kFalse;
    return;
  }
  AnswerText = std::string(1, static_cast<char>(kKeyEsc));
  ModalResult r = User().RunModal(ModalRequest{"frmKDRVMsgD." + name, args});
  AnswerKey = r.key;
  StatusFlag = r.status;
  // Only a window still loaded hands its fields back; one closed by its close box does not.
  if (r.values.size() != lines) return;
  for (size_t i = 0; i < lines; ++i) HLIT[i + 1] = r.values[i];
}

}  // namespace

bool HoldsNumber(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return true;
  size_t i = t[0] == '+' || t[0] == '-' ? 1 : 0;
  if (i < t.size() && t[i] == '.') ++i;
  return i < t.size() && t[i] >= '0' && t[i] <= '9';
}

std::optional<int16_t> WholeNumberValue(const std::string& text) {
  double v = LeadingNumber(text);
  if (!std::isfinite(v)) return std::nullopt;
  return ToInt16(v);
}

void GetSETUP(std::string& xname) {
  std::vector<std::string> fields{""};
  AnswerKey = kKeyEsc;
  StatusFlag = kFalse;
  RunPrompt("GetSETUP", fields);
  xname = fields[0];
}

void GetBRID(int16_t& X) {
  X = RunNumberPrompt("GetBRID", {PadNumber(X, kPersonNumberWidth)})[0];
}

void GetIDRange(int16_t& ID1, int16_t& ID2) {
  if (ID1 == 0) ID1 = 1;
  int32_t count = PersonCount();
  if (ID2 == 0 || ID2 > count) ID2 = static_cast<int16_t>(count);
  std::vector<int16_t> v = RunNumberPrompt("GetIDRange", {IntText(ID1), IntText(ID2)});
  ID1 = v[0];
  ID2 = v[1];
}

void GetDECADES(std::string& bgndecd, std::string& numdecd) {
  std::vector<std::string> fields{bgndecd, numdecd};
  AnswerKey = kKeyEsc;
  StatusFlag = kFalse;
  RunPrompt("GetDECADES", fields);
  bgndecd = fields[0];
  numdecd = fields[1];
}

void GetTLYears(int16_t& byr, int16_t& eyr) {
  if (eyr == 0) eyr = static_cast<int16_t>(Now().year);
  if (byr == 0 && eyr > 200) byr = static_cast<int16_t>(eyr - 200);
  std::vector<int16_t> v =
      RunNumberPrompt("GetTLYears", {ZeroPadNumber(byr, kYearWidth), ZeroPadNumber(eyr, kYearWidth)});
  byr = v[0];
  eyr = v[1];
}

void GetGCHdrInfo(std::vector<std::string>& HLIT, const std::string& OPT) {
  HeaderPrompt("GetGCHdrInfo", HLIT, OPT, 8);
}

void GetTTHdrInfo(std::vector<std::string>& HLIT, const std::string& OPT) {
  HeaderPrompt("GetTTHdrInfo", HLIT, OPT, 10);
}

void UnloadDataPrompt() {
  if (!FormIsLoaded(kFormWord, kFormBit)) return;
  User().RunModal(ModalRequest{"frmKDRVMsgD.Unload", {}});
}

DataPromptPlace LoadDataPromptWindow(int screenWidthTwips, int screenHeightTwips) {
  SetFormLoaded(kFormWord, kFormBit, true);
  int topDefault = 0, centreDefault = 0;
  if (Settings().GetNumber(kAppName, kSection, "Top", 0) == 0) {
    topDefault = static_cast<int>(RoundHalfEven(0.75 * screenHeightTwips));
    centreDefault = static_cast<int>(RoundHalfEven(0.5 * screenWidthTwips));
  }
  DataPromptPlace place;
  place.top = Settings().GetNumber(kAppName, kSection, "Top", topDefault);
  place.centre = Settings().GetNumber(kAppName, kSection, "Center", centreDefault);
  DataPromptCentre = static_cast<int16_t>(place.centre);
  AnswerKey = kKeyEsc;
  StatusFlag = kFalse;
  return place;
}

void UnloadDataPromptWindow(int top, int left, int width) {
  Settings().SaveNumber(kAppName, kSection, "Top", top);
  DataPromptCentre = static_cast<int16_t>(RoundHalfEven(left + width / 2.0));
  Settings().SaveNumber(kAppName, kSection, "Center", DataPromptCentre);
  SetFormLoaded(kFormWord, kFormBit, false);
}

PromptEnding EndPrompt(PromptKind kind, PromptGesture gesture, int label, const std::string& field,
                       int16_t key, int16_t status) {
  const PromptEnding ok{true, kKeyEnter, kTrue};
  const PromptEnding cancel{true, kKeyEsc, kFalse};
  const PromptEnding unchanged{true, key, status};
  const PromptEnding none{false, key, status};
  const bool header = kind == PromptKind::GedcomHeader || kind == PromptKind::TafelHeader;
  auto value = [&] { return WholeNumberValue(field).value_or(0); };
  switch (gesture) {
    case PromptGesture::Enter:
    case PromptGesture::BackgroundDoubleClick:
      return ok;
    case PromptGesture::Esc:
    case PromptGesture::CloseBox:
      return cancel;
    case PromptGesture::OkButton:
      return header ? ok : none;
    case PromptGesture::DecadesFrameDoubleClick:
      return kind == PromptKind::Decades ? PromptEnding{true, kKeyEsc, kTrue} : none;
    case PromptGesture::LabelClick:
      if (label == 0 && kind == PromptKind::BaseId)
        return value() > 0 ? PromptEnding{true, kKeyEnter, status} : unchanged;
      if (label == 1 && kind == PromptKind::Years) return PromptEnding{true, kKeyEnter, status};
      if (label == 3 && kind == PromptKind::Setup)
        return Trim(field).empty() ? unchanged : PromptEnding{true, kKeyEnter, status};
      return none;
    case PromptGesture::BaseFrameMouseDown:
      return kind == PromptKind::BaseId && value() > 0 ? unchanged : none;
  }
  return none;
}

int EnterSelectionLength(const std::string& fieldName, const std::string& text) {
  if (fieldName.rfind("txtDECADE", 0) == 0) return static_cast<int>(RTrim(text).size());
  return static_cast<int>(text.size());
}

void ResetDataPrompts() { DataPromptCentre = 0; }

}  // namespace zodada
