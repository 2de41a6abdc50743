/*
 * Composes an ANI code from a called ID: Form_Load sets up the single kind, typed digits are
 * filtered into Text1, and Compose joins them with the caller's values.
 */
#include "editors/core/dtmf_special.h"

#include "model/lang.h"
#include "editors/core/signal_texts.h"

void FrmDTMFSpecial_Core::Form_Load() {
  Unloaded = false;
  Caption = "DTMF Special Call";
  Label1 = SignalTexts::OptionText(60064);
  Combo1.Clear();
  Combo1.Add("ANI");
  Label2 = SignalTexts::OptionText(60076);
  Combo1_Click(0);
  CommandOK = ModFunLang::GetLangText(90000, "OTHER");
  CommandCancel = ModFunLang::GetLangText(90001, "OTHER");
}

void FrmDTMFSpecial_Core::Combo1_Click(int index) {
  // An index outside the list deselects, which also hides the frame.
  Combo1.index = index >= 0 && index < static_cast<int>(Combo1.items.size()) ? index : -1;
  Frame1Visible = Combo1.index == 0;
}

const std::string& FrmDTMFSpecial_Core::SetText1(std::string_view t) {
  Text1 = SignalTexts::TypedText(TextRules::Keys::Digits, t, 3, Text1);
  return Text1;
}

int32_t FrmDTMFSpecial_Core::KeyPress(int32_t code) { return TextRules::KeyPress(TextRules::Keys::Digits, code); }

std::string FrmDTMFSpecial_Core::PadId(std::string_view id) {
  std::string s(id);
  while (s.size() < 3) s.push_back('0');
  return s;
}

std::string FrmDTMFSpecial_Core::Compose(const std::string& interval, const std::string& selfId) const {
  // Called ID "12", interval "*" and self ID "456" give "120*456". Padding again here makes the
  // result independent of Text1_LostFocus.
  return PadId(Text1) + interval + selfId;
}
