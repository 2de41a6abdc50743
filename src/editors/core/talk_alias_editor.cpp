/*
 * Shows the talker alias settings of the codeplug in four lists and a text box and writes them
 * back on OK. Form_Load fills the lists first and then picks their entries from the record,
 * turning a value outside a list into its first entry. Changes stay in the controls until
 * CommandOK_Click reads them, so leaving without it keeps the record as it was.
 */
#include "editors/core/talk_alias_editor.h"

#include "editors/core/text_rules.h"
#include "lists/value_text.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/records/settings.h"

namespace {

std::string T(int n) { return Mod_Edit::OtherText(n); }

// The position of a text in `texts` is the byte the record stores, so reordering the numbers
// changes the meaning of saved data.
void Fill(EditView::Combo& box, std::initializer_list<int> texts) {
  box.Clear();
  for (int n : texts) box.Add(T(n));
}

// The entry of a stored byte; a value beyond the list shows the first.
void Show(EditView::Combo& box, uint8_t value) {
  box.index = value < box.items.size() ? static_cast<int>(value) : 0;
}

// A list without a selection (index -1) is stored as 0.
uint8_t Chosen(const EditView::Combo& box) { return static_cast<uint8_t>(box.index > 0 ? box.index : 0); }

}  // namespace

const char* Frm_TxAlias_Core::Tag(int i) {
  // List 1 has no tag.
  static constexpr const char* kTags[] = {"SendTalkerAlias", "", "AliasDisplayPriority", "AliasDataFormat"};
  return EditView::TagAt(kTags, i);
}

void Frm_TxAlias_Core::Form_Load() {
  Caption = T(30700);
  Label2.text = T(30710);
  for (int i = 0; i < 4; ++i) Label1[i].text = T(30720 + i);
  CommandOK.caption = T(90000);
  CommandCANCEL.caption = T(90001);
  Fill(ComboBox1[0], {39006, 39007});
  Fill(ComboBox1[1], {30750, 30751});
  Fill(ComboBox1[2], {39006, 30753, 30754});
  Fill(ComboBox1[3], {30755, 30756, 30757});
  // The transmit side is kept but not shown.
  for (int i : {0, 1}) {
    ComboBox1[i].visible = false;
    Label1[i].visible = false;
  }
  TextBox1.visible = false;
  Label2.visible = false;

  const Talk_Alias& a = Codeplug::TalkAliasData(Data);
  // The lists must be filled by now: Show compares with items.size(), so on an empty list every
  // value would become 0. In ComboBox1[2], with three entries, 2 selects the third and 3 falls
  // back to the first.
  Show(ComboBox1[0], a.SctTxTalkAliasEn);
  Show(ComboBox1[1], a.SctTxTalkAliasKind);
  Show(ComboBox1[2], a.SctRxTalkAliasDis);
  Show(ComboBox1[3], a.SctTalkAliasForm);
  TextBox1_Change(ModShowFreFun::RTrimNul(a.ExTxTalkAliasName));
}

void Frm_TxAlias_Core::TextBox1_Change(const std::string& text) { TextBox1.text = TextRules::LimitBytes(text, kAliasBytes); }

void Frm_TxAlias_Core::ChooseCombo(int i, int position) {
  if (i < 0 || i > 3) return;
  if (position >= 0 && position < static_cast<int>(ComboBox1[i].items.size())) ComboBox1[i].index = position;
}

void Frm_TxAlias_Core::CommandOK_Click() {
  Talk_Alias& a = Codeplug::TalkAliasData(Data);
  a.SctTxTalkAliasEn = Chosen(ComboBox1[0]);
  a.SctTxTalkAliasKind = Chosen(ComboBox1[1]);
  a.SctRxTalkAliasDis = Chosen(ComboBox1[2]);
  a.SctTalkAliasForm = Chosen(ComboBox1[3]);
  // The alias is stored blank-padded, without a zero character.
  a.ExTxTalkAliasName.Set(std::string_view(ModShowFreFun::RTrimNul(TextBox1.text)));
}
