#include "editors/core/channel_editor.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "editors/core/contact_picker.h"
#include "lists/choice_lists.h"
#include "lists/default_channel_copy.h"
#include "lists/grid_labels.h"
#include "lists/list_kinds.h"
#include "lists/list_update.h"
#include "lists/unique_names.h"
#include "lists/value_text.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/records/data_head.h"
#include "model/storable_text.h"
#include "model/ctcss.h"
#include "model/default_channel.h"
#include "model/extended_flags.h"
#include "model/software_edition.h"
#include "platform/numfmt.h"
#include "platform/ui.h"
#include "platform/ui_show.h"
#include "platform/utf.h"

namespace Frm_X_CH_Mode {
bool DefaultChannelMode = false;
}  // namespace Frm_X_CH_Mode

namespace {

using Frm_X_CH_Mode::DefaultChannelMode;

std::string T(int n) { return Mod_Edit::OtherText(n); }

// "1.3k", "2k": the tenths i / 10 in their shortest form, from whole tenths (no sums of
// doubles, which would give 2.9999999k).
std::string KiloText(int tenths) {
  std::string s = std::to_string(tenths / 10);
  if (tenths % 10 != 0) s += "." + std::to_string(tenths % 10);
  return s + "k";
}

bool ExtFlag(int i) { return Mod_Extended::ExtendedFlags[static_cast<std::size_t>(i)] != 0; }

int DigiEmgKind() { return Codeplug::OptionalExData(Data).DigiEmgKind; }

// A shown number text as a 16-bit value; 0 when it is not a number.
int16_t NumberOf(const std::string& text) {
  auto v = NumFmt::ParseNumber(text);
  if (!v) return 0;
  auto i = NumFmt::CInt(*v);
  return i ? *i : 0;
}

uint8_t Flag(bool ticked) { return ModPubFun::CheckToData(ticked ? 1 : 0); }

// The controls that stand for one field of the channel as it is stored: a list by the position
// of its item, a box by its tick. Showing a channel reads the field through its control's
// entry, and the control's click rule writes the person's change back through the same entry,
// so the two directions cannot name different fields. An empty entry is a control that goes
// through a lookup list or a name, or writes nothing; its rules are code of their own.
enum class Control { Combo1, Combo3, Check1 };

class Field {
 public:
  constexpr Field() = default;
  constexpr Field(int16_t ChannelData::*f, bool shownOnly = false) : wide_(f), shownOnly_(shownOnly) {}
  constexpr Field(uint8_t ChannelData::*f, bool shownOnly = false) : narrow_(f), shownOnly_(shownOnly) {}

  bool Empty() const { return !wide_ && !narrow_; }
  // Shown from the field, but written by another control's rule.
  bool ShownOnly() const { return shownOnly_; }
  int Get(const ChannelData& d) const { return wide_ ? d.*wide_ : narrow_ ? d.*narrow_ : 0; }
  void Set(ChannelData& d, int value) const {
    if (wide_) d.*wide_ = static_cast<int16_t>(value);
    else if (narrow_) d.*narrow_ = static_cast<uint8_t>(value);
  }

 private:
  int16_t ChannelData::*wide_ = nullptr;
  uint8_t ChannelData::*narrow_ = nullptr;
  bool shownOnly_ = false;
};

using CD = ChannelData;

// ComboBox1(i), by i.
constexpr Field kCombo1Fields[ChannelEditor::kCombo1Count] = {
    &CD::Type, &CD::Power, &CD::WN, &CD::Dec_Type, &CD::Enc_Type,                       // 0-4
    {}, {}, &CD::RepLock, {}, &CD::RPGA,                                                // 5-9
    {}, {}, {}, &CD::Ptt_ID, &CD::CC,                                                   // 10-14
    &CD::Slot, {}, {}, &CD::NormalEmgCode, {},                                          // 15-19
    {}, &CD::AprsUpDate, &CD::DigiAprsUpDate, &CD::AprsUpKind, &CD::DigiAprsUpNum,      // 20-24
    {}, &CD::DisturFreq, &CD::DisturE, &CD::tx_int, &CD::roam_forbid,                   // 25-29
    {}, &CD::EMG_Kind, &CD::mul_emg, &CD::random_emg, &CD::msg_rec,                     // 30-34
    {}, {}, &CD::AprsReportFreq};                                                       // 35-37
// ComboBox3(i): the decode and encode tones.
constexpr Field kCombo3Fields[ChannelEditor::kCombo3Count] = {&CD::Dec_CTCSS, &CD::Enc_CTCSS, &CD::Dec_DCS,
                                                               &CD::Enc_DCS, {}};
// CheckBox1(i); the DMR mode list writes the TDMA and simplex marks.
constexpr Field kCheck1Fields[ChannelEditor::kCheck1Count] = {
    &CD::OVIE, &CD::Invert, {&CD::TDMA, true}, &CD::TRUNK, &CD::BS_Mode, {}, &CD::OacsuSet,   // 0-6
    &CD::TalkAround, &CD::Alone, &CD::link_measure, {&CD::simplex, true}, &CD::Response,     // 7-11
    &CD::closure, &CD::dup_call, &CD::DataAckDisable, &CD::AutoScan, &CD::TxTalkAliasEn,     // 12-16
    &CD::ExtFlag2};                                                                           // 17

const Field* FieldOf(Control c, int index) {
  auto at = [index](std::span<const Field> fields) -> const Field* {
    if (index < 0 || index >= static_cast<int>(fields.size()) || fields[static_cast<std::size_t>(index)].Empty())
      return nullptr;
    return &fields[static_cast<std::size_t>(index)];
  };
  switch (c) {
    case Control::Combo1: return at(kCombo1Fields);
    case Control::Combo3: return at(kCombo3Fields);
    case Control::Check1: return at(kCheck1Fields);
  }
  return nullptr;
}

// Writes a control's new state into its field, unless another rule owns that field.
void WriteField(Control c, int index, ChannelData& d, int value) {
  if (const Field* f = FieldOf(c, index); f && !f->ShownOnly()) f->Set(d, value);
}

}  // namespace

ChannelEditor::ChannelEditor() {
  // Hidden by design; no rule shows them.
  ComboBox1[5].visible = false;
  ComboBox1[25].visible = false;
  ComboBox1[31].visible = false;
  Label5[31].visible = false;
  for (int i : {2, 5, 10, 17}) CheckBox1[static_cast<std::size_t>(i)].visible = false;
  for (auto& c : ComboBox3) c.visible = false;
  ComboBox2.visible = ComboBox4.visible = ComboBox5.visible = false;
}

int ChannelEditor::RecordNumber() const {
  if (DefaultChannelMode) return 0;
  return std::clamp<int>(Mod_Edit::CurRow[0], 1, kLastRecord);
}

// ---- control primitives ------------------------------------------------------------------

EditView::Combo& ChannelEditor::ListOf(List l, int index) {
  switch (l) {
    case List::C1: return ComboBox1[static_cast<std::size_t>(index)];
    case List::C3: return ComboBox3[static_cast<std::size_t>(index)];
    case List::C2: return ComboBox2;
    case List::C4: return ComboBox4;
    case List::C5: return ComboBox5;
  }
  return ComboBox2;
}

void ChannelEditor::Choose(List l, int index, int position) {
  EditView::Combo& c = ListOf(l, index);
  if (position < -1 || position >= static_cast<int>(c.items.size())) position = c.items.empty() ? -1 : 0;
  if (position == c.index) return;
  c.index = position;
  if (position < 0) return;
  if (l == List::C1) ComboBox1_Click(index);
  else if (l == List::C3) ComboBox3_Click(index);
}

void ChannelEditor::ChooseText(List l, int index, const std::string& text) {
  // The first item equal to the text, else the first item; an empty list gets no choice.
  const EditView::Combo& c = ListOf(l, index);
  if (c.items.empty()) {
    Choose(l, index, -1);
    return;
  }
  Choose(l, index, std::max(c.Find(text), 0));
}

void ChannelEditor::ShowByPosition(List l, int index, int value) {
  // The text of item `value` (the first item when outside the list) is shown: the first
  // item with that text is chosen.
  const EditView::Combo& c = ListOf(l, index);
  if (c.items.empty()) {
    Choose(l, index, -1);
    return;
  }
  const int n = static_cast<int>(c.items.size());
  const std::string& text = c.items[static_cast<std::size_t>(value >= 0 && value < n ? value : 0)];
  Choose(l, index, c.Find(text));
}

void ChannelEditor::SetCheck(int index, bool ticked) {
  EditView::Check& b = CheckBox1[static_cast<std::size_t>(index)];
  if (b.ticked == ticked) return;
  b.ticked = ticked;
  CheckBox1_Click(index);
}

void ChannelEditor::SetText3(const std::string& text) {
  if (Text3.text == text) return;
  Text3.text = text;
  Text3_Change();
}

// ---- caption and lists ---------------------------------------------------------------------

void ChannelEditor::SetEditCaption() {
  if (DefaultChannelMode) {
    Caption = T(29008);
    Caption.erase(std::remove(Caption.begin(), Caption.end(), '&'), Caption.end());
  } else {
    Caption = T(20000) + "---" + Mod_Channel::GetEntryDisplayName(0, RecordNumber(), 0);
  }
  Label4.text = T(20001);
  Label3.text = T(20002);
  Frame2[0].text = T(20004);
  Frame2[1].text = T(20005);
  for (int i = 0; i < 3; ++i) Label1[static_cast<std::size_t>(i)].text = T(20010 + i);
  // The list's column keeps its title (files name their columns by it); the editor says the
  // unit beside the field, as it does for the transmit frequency.
  Label1[0].text = T(99656);
  for (int i = 0; i < kCombo1Count; ++i) Label5[static_cast<std::size_t>(i)].text = T(i <= 19 ? 20020 + i : 20130 + i);
  for (int i = 0; i < kCheck1Count; ++i) CheckBox1[static_cast<std::size_t>(i)].caption = T(i <= 9 ? 20040 + i : 19890 + i);
  // OK with an access key: it is a long way by Tab past every setting.
  CommandOK.caption = T(99760);
  CommandCancel.caption = T(90001);
}

void ChannelEditor::InitChannelCombos() {
  for (auto& c : ComboBox1) c.Clear();
  for (auto& c : ComboBox3) c.Clear();
  ComboBox2.Clear();
  ComboBox4.Clear();
  ComboBox5.Clear();
  auto add = [this](int i, std::initializer_list<int> texts) {
    for (int t : texts) ComboBox1[static_cast<std::size_t>(i)].Add(T(t));
  };
  auto numbers = [this](int i, int from, int to) {
    for (int k = from; k <= to; ++k) ComboBox1[static_cast<std::size_t>(i)].Add(std::to_string(k));
  };
  add(0, {20053, 20054, 20055, 20056});
  add(1, {20057, 20058, 20059, 20060});
  add(2, {20061, 20062});
  add(3, {20050, 20079, 20080});
  add(4, {20050, 20079, 20080});
  ChoiceLists::List rows;
  // The rows of a shared choice-list filler as the items of a list.
  auto fill = [this, &rows](int i) {
    for (ChoiceLists::Row& r : rows) ComboBox1[static_cast<std::size_t>(i)].Add(std::move(r.text));
  };
  Mod_Show_CBL::FillRadioIdCombo(rows);
  fill(6);
  add(7, {20050, 20066, 20067});
  for (int t = 20068; t <= 20072; ++t) ComboBox4.Add(T(t));
  add(9, {20050, 20063, 20064, 20065});
  Mod_Show_CBL::FillDtmfIdCombo(rows);
  fill(10);
  Mod_Show_CBL::Fill2ToneIdCombo(rows);
  fill(11);
  Mod_Show_CBL::Fill5ToneIdCombo(rows);
  fill(12);
  const auto& five = Codeplug::DataHead(Data).Tone5SetData.Info;
  add(13, {20050, 20073, 20074, 20075});
  numbers(14, 0, 15);
  add(15, {20077, 20078});
  Mod_Show_CBL::FillScanListCombo(rows);
  fill(16);
  Mod_Show_CBL::FillRxGroupListCombo(rows);
  fill(17);
  add(18, {20050});
  numbers(18, 1, 32);
  for (const std::string& t : Mod_CTCSS::CTCSSText) {
    ComboBox3[0].Add(t);
    ComboBox3[1].Add(t);
  }
  ComboBox3[0].Add("Define");
  ComboBox3[1].Add("Define");
  for (const char* end : {"N", "I"}) {
    for (int n = 0; n < 512; ++n) {
      std::string item = "D" + Mod_Show_Item::ToOctalText(n, 3) + end;
      ComboBox3[2].Add(item);
      ComboBox3[3].Add(std::move(item));
    }
  }
  for (std::size_t k = 0; k < Codeplug::Tone2_Decodes(Data).size(); ++k)
    if (Codeplug::Tone2_Decodes(Data)[k].Valid > 0) ComboBox1[20].Add(std::to_string(k + 1));
  add(21, {29980, 29981, 29982});
  add(22, {29980, 29985});
  add(23, {29980, 29992, 29993});
  numbers(24, 1, 8);
  Mod_Show_CBL::FillRoamZoneCombo(rows, T(20050));
  fill(25);
  add(27, {29980});
  for (int i = 0; i <= 8; ++i) ComboBox1[27].Add(KiloText(33 - i));
  ComboBox1[27].Add("4.095k");
  ComboBox1[27].Add("3.458k");
  add(27, {29979});
  ComboBox1[26].enabled = ComboBox1[27].Text() == T(29979);
  for (int i = 0; i <= 41; ++i) ComboBox3[4].Add(KiloText(i));
  for (int i = 13; i <= 41; ++i) ComboBox1[26].Add(KiloText(i));
  add(28, {29980, 29977, 29978});
  add(29, {29980, 29976});
  ComboBox2.Add(T(29980));
  add(19, {29980});
  for (const EMG_Code32& k : Codeplug::EMG_Code32s(Data)) {
    ComboBox2.Add(std::to_string(k.key_id));
    if (k.key_id != 0) ComboBox1[19].Add(std::to_string(k.key_id));
  }
  add(30, {299970, 299971, 299973, 299999});
  add(31, {20086, 20087});
  for (int i : {32, 33, 34}) add(i, {39006, 39007});
  for (int k = 1; k <= 100; ++k) {
    ComboBox5.Add(std::to_string(k));
    if (five[static_cast<std::size_t>(k - 1)].Valid > 0) {
      ComboBox1[35].Add(std::to_string(k));
      ComboBox1[36].Add(std::to_string(k));
    }
  }
  ComboBox5.Add(T(29979));
  add(35, {29979});
  add(36, {29979});
  numbers(37, 1, 8);
}

// ---- showing a record ----------------------------------------------------------------------

void ChannelEditor::ShowChannel() {
  const int n = RecordNumber();
  // Every showing starts from unticked boxes, without their rules: what a rule clears while
  // the record is shown must not depend on the record shown before.
  for (auto& b : CheckBox1) b.ticked = false;

  // The record; one not in use starts from the template.
  EditCHData = DefaultChannelMode ? Mod_Default::DefaultCHData : Codeplug::CHs(Data)[static_cast<std::size_t>(n - 1)];
  if (EditCHData.Valid > 0 || DefaultChannelMode) {
    Frame1Enabled = true;
  } else {
    EditCHData = Mod_Default::CopyDefaultChannel(n);
    Frame1Enabled = false;
  }

  // The name: a VFO without one shows its label, any channel still without one its default
  // name; only memory channels and the template take a typed name.
  const std::string name = ModShowFreFun::RTrimNul(EditCHData.Name);
  EditCHData.Name.Set(name);
  SetText3(name);
  if (!DefaultChannelMode) {
    if (n <= kLastMemoryChannel) {
      Text3.enabled = true;
    } else {
      if (name.empty()) SetText3(Mod_Channel::GetEntryDisplayName(0, n, 0));
      Text3.enabled = false;
    }
    if (Text3.text.empty()) SetText3(Mod_Batch::DefaultChannelName(n - 1));
  } else {
    Text3.enabled = true;
  }
  Text3_Change();

  // Receive and transmit frequencies and the frequency correction.
  Text1[0].text = Mod_Edit::FormatFre(EditCHData.RX_Fre);
  Text1[1].text = Mod_Edit::FormatTxFreq(EditCHData.RX_Fre, EditCHData.Dup, EditCHData.Offset_Fre);
  Text1[2].text = Mod_Edit::CorrValueToText(EditCHData.Offset_Fre_Ex);

  // The channel type first: it decides which of the following controls are available.
  ShowField(List::C1, 0);
  ApplyChannelType(ComboBox1[0].index);

  // Transmit permit, power, bandwidth and tones.
  for (int i : {7, 1, 2, 3}) ShowField(List::C1, i);
  for (int i : {0, 2}) ShowField(List::C3, i);
  ShowField(List::C1, 4);
  for (int i : {1, 3}) ShowField(List::C3, i);
  ShowToneLists();

  // Contact: the button keeps it in its caption and tool tip.
  Command_Contact.caption = Mod_Show_CBL::GetContactName(EditCHData.Call_ID);
  Command_Contact.toolTip = std::to_string(Mod_Show_CBL::GetContactId(EditCHData.Call_ID)) + " " +
                            Mod_Show_CBL::GetContactCallTypeText(EditCHData.Call_ID);

  // Radio ID, squelch mode, optional signalling and its DTMF, 2-tone and 5-tone codes; the
  // signalling's own rules run once its codes are shown.
  ChooseText(List::C1, 6, Mod_Show_CBL::GetRadioIdName(EditCHData.Own_ID));
  ShowByPosition(List::C4, 0, EditCHData.SQLCON);
  ShowField(List::C1, 9);
  ChooseText(List::C1, 10, std::to_string(EditCHData.DTMFCode + 1));
  ChooseText(List::C1, 11, std::to_string(EditCHData.RPGRCODE_2T + 1));
  ChooseText(List::C1, 12, std::to_string(EditCHData.RPGRCODE_5T + 1));
  if (ComboBox1[9].enabled) ApplyOptionalSignal(ComboBox1[9].index);

  // PTT ID, colour code and slot, scan list, receive group list and analog emergency code.
  for (int i : {13, 14, 15}) ShowField(List::C1, i);
  ChooseText(List::C1, 16, Mod_Show_CBL::GetScanListName(EditCHData.ScanList));
  ChooseText(List::C1, 17, Mod_Show_CBL::GetRxGroupListName(EditCHData.GroupID));
  ShowField(List::C1, 18);

  // AES key through its lookup list.
  ShowByPosition(List::C2, 0, EditCHData.EMG_Key);
  ChooseText(List::C1, 19, ComboBox2.Text());

  // APRS reporting, roaming zone, interference and transmit-interrupt settings, roaming ban,
  // emergency kind and options, message receipt.
  for (int i : {21, 22, 23, 24}) ShowField(List::C1, i);
  ChooseText(List::C1, 25, Mod_Show_CBL::GetRoamZoneName(EditCHData.CurRoamZone, T(20050)));
  for (int i : {26, 27, 28, 29, 31, 32, 33, 34}) ShowField(List::C1, i);

  // 5-tone start and end codes through their lookup list.
  ShowByPosition(List::C5, 0, EditCHData.R5ToneBot);
  ChooseText(List::C1, 35, ComboBox5.Text());
  ShowByPosition(List::C5, 0, EditCHData.R5ToneEot);
  ChooseText(List::C1, 36, ComboBox5.Text());

  // APRS report frequency and what the report type allows, 2-tone decode group, custom tone.
  ShowField(List::C1, 37);
  ApplyAprsReportType();
  ChooseText(List::C1, 20, std::to_string(EditCHData.R2ToneDecGroup));
  Text2.text = NumFmt::Format(EditCHData.Define_CTCSS / 10.0, "#0.0");

  // The check boxes, in this order (their rules run as they are ticked).
  static constexpr int kFlagOrder[] = {0, 1, 2, 3, 4, 6, 16, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17};
  // Each field is read when its box is shown: an earlier box's rule may have cleared it.
  for (int box : kFlagOrder) SetCheck(box, ModPubFun::DataToCheck(FlagField(box)));

  // What follows from the shown fields: the DMR mode list, the squelch modes and whether
  // digital APRS receive is offered.
  ShowDmrMode();
  RefreshSquelch();
  ApplyDigiAprsRx();
}

int ChannelEditor::FlagField(int box) const {
  const Field* f = FieldOf(Control::Check1, box);
  return f ? f->Get(EditCHData) : 0;
}

void ChannelEditor::ShowField(List l, int index) {
  const Field* f = FieldOf(l == List::C1 ? Control::Combo1 : Control::Combo3, index);
  ShowByPosition(l, index, f ? f->Get(EditCHData) : 0);
}

void ChannelEditor::ShowDmrMode() {
  EditView::Combo& c = ComboBox1[30];
  int position = -1;
  if (EditCHData.TDMA == 1) position = 2;
  else if (EditCHData.TDMA == 2) position = 3;
  else if (EditCHData.TDMA == 0 && EditCHData.simplex == 1) position = 0;
  else if (EditCHData.TDMA == 0 && EditCHData.simplex == 0) position = 1;
  if (position >= static_cast<int>(c.items.size())) position = -1;
  if (position < 0) c.index = -1;  // no choice, and nothing raised
  else Choose(List::C1, 30, position);
}

void ChannelEditor::RefreshSquelch() {
  FillSquelchModes(CheckBox1[1].ticked, ComboBox1[3].index, ComboBox1[4].index, ComboBox1[9].index);
}

// ---- opening -------------------------------------------------------------------------------

void ChannelEditor::Form_Load() {
  IsLoading = true;
  Closed = false;
  SetEditCaption();
  InitChannelCombos();
  ShowChannel();
  Command_Prev.visible = Command_Next.visible = !DefaultChannelMode;
  Command_Prev.enabled = Command_Next.enabled = true;
  const int n = RecordNumber();
  if (!DefaultChannelMode) {
    if (n <= 1) Command_Prev.enabled = false;
    else if (n >= kLastRecord) Command_Next.enabled = false;
  }
  ApplyOpeningRules();
  IsLoading = false;
  VScroll1Visible = IsSmallScreen;
}

void ChannelEditor::ApplyOpeningRules() {
  const bool aprs = ExtFlag(8);
  for (int i = 21; i <= 24; ++i) {
    ComboBox1[static_cast<std::size_t>(i)].visible = aprs;
    Label5[static_cast<std::size_t>(i)].visible = aprs;
  }
  CheckBox1[3].visible = ModTestData::IsChinaSoft;
  if (DigiEmgKind() == 0) {
    ComboBox1[18].enabled = ComboBox1[31].enabled = true;
    ComboBox1[19].enabled = false;
    ComboBox1[32].enabled = ComboBox1[33].enabled = false;
  } else {
    ComboBox1[18].enabled = ComboBox1[31].enabled = false;
    ComboBox1[19].enabled = true;
    ComboBox1[32].enabled = ComboBox1[33].enabled = EditCHData.EMG_Key > 0;
  }
  const bool fiveTone = ComboBox1[9].index == 3;
  ComboBox1[35].enabled = ComboBox1[36].enabled = fiveTone;
}

// ---- availability rules --------------------------------------------------------------------

void ChannelEditor::ApplyDigiAprsRx() { CheckBox1[4].enabled = ExtFlag(9) || EditCHData.Type != 0; }

void ChannelEditor::ApplyEncryptionByType() {
  const int kind = DigiEmgKind();
  if (kind == 0) {
    ComboBox1[18].enabled = ComboBox1[31].enabled = true;
    ComboBox1[19].enabled = false;
  } else if (kind == 1) {
    ComboBox1[18].enabled = ComboBox1[31].enabled = false;
    ComboBox1[19].enabled = true;
  }
}

void ChannelEditor::ApplyChannelType(int type) {
  auto en = [this](std::initializer_list<int> list, bool on) {
    for (int i : list) ComboBox1[static_cast<std::size_t>(i)].enabled = on;
  };
  auto chk = [this](std::initializer_list<int> list, bool on) {
    for (int i : list) CheckBox1[static_cast<std::size_t>(i)].enabled = on;
  };
  // The box of the second extended flag exists only where the edition has that feature.
  if (!ExtFlag(12)) CheckBox1[17].visible = false;
  // Everything the types share is offered first; each type then takes away what it lacks.
  en({3}, true);
  en({37}, EditCHData.AprsUpKind == 1);
  en({35, 36}, ComboBox1[9].index == 3);
  en({4}, true);
  for (auto& c : ComboBox3) c.enabled = true;
  Text2.enabled = true;
  Command_Contact.enabled = true;
  en({6}, true);
  ApplyDigiAprsRx();
  chk({11}, true);
  en({34, 28}, true);
  chk({13}, true);
  en({8, 9}, true);
  ApplyOptionalSignal(ComboBox1[9].index);
  en({13, 14, 15, 17, 18, 19, 20}, true);
  chk({1, 2, 3, 4, 5, 6, 7, 9, 12, 13, 16}, true);
  en({26}, ComboBox1[27].Text() == T(29979));
  en({27}, true);
  // Analog (0) has no contact, radio ID or digital settings; digital (1) no tones, bandwidth
  // or analog signalling; the mixed types (2, 3) no analog signalling.
  switch (type) {
    case 0:
      Command_Contact.enabled = false;
      en({6}, false);
      ApplyDigiAprsRx();
      chk({11}, true);
      en({2}, true);
      chk({17}, true);
      en({28}, false);
      chk({13}, false);
      en({14, 15, 17, 18, 19, 31}, false);
      chk({9, 6, 16, 2, 3}, false);
      break;
    case 1:
      en({3, 35, 36, 4}, false);
      for (auto& c : ComboBox3) c.enabled = false;
      chk({17}, false);
      SetCheck(17, false);
      Text2.enabled = false;
      en({2}, false);
      Choose(List::C1, 2, 0);
      en({8, 9, 10, 11, 20, 12, 13}, false);
      chk({1}, false);
      en({26, 27}, false);
      chk({12}, false);
      ApplyEncryptionByType();
      break;
    case 2:
    case 3:
      chk({17}, type == 2);
      en({2}, false);
      Choose(List::C1, 2, 0);
      en({9}, false);
      Choose(List::C1, 9, 0);
      en({10, 11, 20, 12, 13}, false);
      if (type == 3) {
        chk({1}, false);
        en({26, 27}, false);
        chk({12}, false);
      }
      ApplyEncryptionByType();
      break;
    default:
      break;
  }
  // Digital APRS receive and the transmit permits follow the type.
  ApplyDigiAprsRx();
  FillTxPermitList(type);
}

void ChannelEditor::FillTxPermitList(int type) {
  const int remembered = ComboBox1[7].index;
  ComboBox1[7].Clear();
  // A negative type has bit 0 set for odd values as well (type Mod 2 is -1 there).
  if (type % 2 != 0) {
    Label5[7].text = T(20081);
    for (int t : {20082, 20083, 20084, 20088}) ComboBox1[7].Add(T(t));
  } else {
    Label5[7].text = T(20027);
    for (int t : {20050, 20066, 20067}) ComboBox1[7].Add(T(t));
  }
  if (remembered >= 0) ShowByPosition(List::C1, 7, remembered);
}

void ChannelEditor::ShowToneLists() {
  for (auto& c : ComboBox3) c.visible = false;
  const int dec = ComboBox1[3].index;
  const int enc = ComboBox1[4].index;
  if (dec == 1) ComboBox3[0].visible = true;
  if (dec == 2) ComboBox3[2].visible = true;
  if (enc == 1) ComboBox3[1].visible = true;
  if (enc == 2) ComboBox3[3].visible = true;
}

void ChannelEditor::ApplyOptionalSignal(int signal) {
  ComboBox1[10].enabled = signal == 1;
  ComboBox1[11].enabled = signal == 2;
  ComboBox1[12].enabled = signal == 3;
}

void ChannelEditor::FillSquelchModes(bool reverse, int decodeType, int encodeType, int signal) {
  EditView::Combo& target = ComboBox1[8];
  target.Clear();
  auto add = [&](int p) {
    if (p < static_cast<int>(ComboBox4.items.size())) target.Add(ComboBox4.items[static_cast<std::size_t>(p)]);
  };
  add(0);
  const int tone = reverse ? encodeType : decodeType;
  if (tone != 0) {
    if (signal > 0) {
      for (int p = 1; p <= 4; ++p) add(p);
    } else {
      add(1);
    }
  } else if (signal > 0) {
    add(2);
  }
  ChooseText(List::C1, 8, ComboBox4.Text());
}

void ChannelEditor::ApplyAprsReportType() {
  const int kind = ComboBox1[23].index;
  ComboBox1[21].enabled = kind == 1;
  ComboBox1[22].enabled = kind == 2;
  ComboBox1[24].enabled = kind == 2;
}

// ---- click rules ---------------------------------------------------------------------------

void ChannelEditor::ComboBox1_Click(int index) {
  if (IsLoading) return;
  const int pos = ComboBox1[static_cast<std::size_t>(index)].index;
  const std::string text = ComboBox1[static_cast<std::size_t>(index)].Text();
  ChannelData& d = EditCHData;
  WriteField(Control::Combo1, index, d, pos);
  switch (index) {
    case 0: ApplyChannelType(d.Type); break;
    case 3:
    case 4: ShowToneLists(); break;
    case 6: d.Own_ID = Mod_Show_CBL::FindRadioIdByName(text, 0); break;
    case 8:
      ChooseText(List::C4, 0, text);
      d.SQLCON = static_cast<int16_t>(ComboBox4.index);
      break;
    case 9:
      if (ComboBox1[9].enabled) ApplyOptionalSignal(pos);
      ApplyChannelType(ComboBox1[0].index);
      break;
    case 10: d.DTMFCode = NumFmt::ParseNumber(text) ? static_cast<int16_t>(NumberOf(text) - 1) : 0; break;
    case 11: d.RPGRCODE_2T = NumFmt::ParseNumber(text) ? static_cast<int16_t>(NumberOf(text) - 1) : 0; break;
    case 12: d.RPGRCODE_5T = NumFmt::ParseNumber(text) ? static_cast<int16_t>(NumberOf(text) - 1) : 0; break;
    case 16: d.ScanList = Mod_Show_CBL::FindScanListByName(text, 255); break;
    case 17: d.GroupID = Mod_Show_CBL::FindRxGroupListByName(text, 0); break;
    case 19:
      ChooseText(List::C2, 0, text);
      d.EMG_Key = static_cast<int16_t>(ComboBox2.index);
      ComboBox1[32].enabled = ComboBox1[33].enabled = DigiEmgKind() == 1 && d.EMG_Key > 0;
      break;
    case 20: d.R2ToneDecGroup = NumberOf(text); break;
    case 23:
      ApplyAprsReportType();
      ComboBox1[37].enabled = d.AprsUpKind == 1;
      break;
    case 27:
      ComboBox1[26].enabled = ComboBox1[27].Text() == T(29979);
      break;
    case 28:
      if (pos != 0) SetCheck(13, false);
      break;
    case 30: {
      d.set_tdma_item_en = static_cast<uint8_t>(pos);
      static constexpr uint8_t kSimplex[] = {1, 0, 1, 1};
      static constexpr int16_t kTdma[] = {0, 0, 1, 2};
      if (pos >= 0 && pos <= 3) {
        d.simplex = kSimplex[pos];
        d.TDMA = kTdma[pos];
      }
      break;
    }
    case 35:
      ChooseText(List::C5, 0, text);
      d.R5ToneBot = static_cast<uint8_t>(ComboBox5.index);
      break;
    case 36:
      ChooseText(List::C5, 0, text);
      d.R5ToneEot = static_cast<uint8_t>(ComboBox5.index);
      break;
    default: break;  // the lists of one field only, and 5 and 25, which write nothing
  }
  if (index == 3 || index == 4 || index == 9) RefreshSquelch();
}

void ChannelEditor::CheckBox1_Click(int index) {
  ChannelData& d = EditCHData;
  WriteField(Control::Check1, index, d, Flag(CheckBox1[static_cast<std::size_t>(index)].ticked));
  switch (index) {
    case 1:
      if (d.Invert == 1) {
        d.TalkAround = 0;
        SetCheck(7, false);
      }
      RefreshSquelch();
      break;
    case 7:
      if (d.TalkAround == 1) {
        d.Invert = 0;
        SetCheck(1, false);
      }
      break;
    case 13:
      if (d.dup_call != 0) Choose(List::C1, 28, 0);
      break;
    default: break;  // 2, 5 and 10 write nothing
  }
}

void ChannelEditor::ComboBox3_Click(int index) {
  WriteField(Control::Combo3, index, EditCHData, ComboBox3[static_cast<std::size_t>(index)].index);
}
// ---- the person's actions ------------------------------------------------------------------

void ChannelEditor::ChooseCombo1(int index, int position) {
  if (index < 0 || index >= kCombo1Count) return;
  Choose(List::C1, index, position);
}

void ChannelEditor::ChooseCombo3(int index, int position) {
  if (index < 0 || index >= kCombo3Count) return;
  Choose(List::C3, index, position);
}

void ChannelEditor::TickCheck1(int index, bool ticked) {
  if (index < 0 || index >= kCheck1Count) return;
  SetCheck(index, ticked);
}

void ChannelEditor::Command_Contact_Click() {
  if (!Picker::PickForButton(Command_Contact, false, ShowContactPicker)) return;
  int32_t id = -1;
  int16_t callType = -1;
  Mod_Show_CBL::ParseContactIdType(Command_Contact.toolTip, id, callType);
  EditCHData.Call_ID = Mod_Show_CBL::FindContactByName(Command_Contact.caption, 0, true, id, callType);
}

// ---- text boxes ----------------------------------------------------------------------------

bool ChannelEditor::AcceptNumberChar(int box, char32_t ch) {
  if (ch == 3 || ch == 22 || ch == 24 || ch == 13) return false;
  if (ch > 127) return false;
  if (ch < 32 || ch == 127) return true;
  if (ch >= U'0' && ch <= U'9') return true;
  return box == 2 ? ch == U'-' : ch == U'.';
}

std::string ChannelEditor::FilterNumberText(int box, const std::string& text) {
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127 && AcceptNumberChar(box, u)) out += c;
  }
  return out;
}

std::string ChannelEditor::FilterNameText(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '|') out += c;
  return out;
}

void ChannelEditor::EditText1(int index, const std::string& text) {
  if (index < 0 || index > 2) return;
  Text1[static_cast<std::size_t>(index)].text = FilterNumberText(index, text);
}

void ChannelEditor::EditText2(const std::string& text) { Text2.text = FilterNumberText(3, text); }

void ChannelEditor::EditText3(const std::string& text) { SetText3(FilterNameText(text)); }

void ChannelEditor::Text1_LostFocus(int) { SetTxFrequency(); }

void ChannelEditor::SetTxFrequency() {
  ChannelData& d = EditCHData;
  Notices notes;
  Text1[0].text = ModShowFreFun::CheckChFreText(Text1[0].text, d.RX_Fre, 1, notes);
  d.RX_Fre = NumFmt::ParseNumber(Text1[0].text).value_or(d.RX_Fre);
  Text1[1].text = ModShowFreFun::CheckChFreText(Text1[1].text, 0, 0, notes);
  UI::Show(notes);
  const double t = NumFmt::ParseNumber(Text1[1].text).value_or(d.RX_Fre);
  const double r = d.RX_Fre;
  if (t > r) {
    d.Offset_Fre = t - r;
    d.Dup = 1;
  } else if (t == r) {
    d.Offset_Fre = 0;
    d.Dup = 0;
  } else {
    d.Offset_Fre = r - t;
    d.Dup = 2;
  }
  ClearTalkAroundIfDuplex();
  Text1[2].text = ModShowFreFun::GetCorrectFreText(Text1[2].text, 0);
  d.Offset_Fre_Ex = Mod_Edit::CorrTextToValue(Text1[2].text);
}

void ChannelEditor::ClearTalkAroundIfDuplex() {
  if (EditCHData.Dup > 0) {
    SetCheck(7, false);
    EditCHData.TalkAround = 0;
  }
}

std::string ChannelEditor::Check_DefindCTCSS(const std::string& text) {
  auto v = NumFmt::ParseNumber(text);
  if (!v || !std::isfinite(*v)) return NumFmt::Format(251.1, "#0.0");
  return NumFmt::Format(std::clamp(*v, 50.0, 260.0), "#0.0");
}

void ChannelEditor::Text2_LostFocus() {
  Text2.text = Check_DefindCTCSS(Text2.text);
  const double v = NumFmt::ParseNumber(Text2.text).value_or(251.1);
  EditCHData.Define_CTCSS = static_cast<int16_t>(NumFmt::RoundHalfEven(v * 10));
}

void ChannelEditor::Text3_Change() {
  const std::string s = ModShowFreFun::TrimNul(Text3.text);
  if (ModShowFreFun::IsStrTooLong(s, 16)) {
    Text3.text = ModPubFun::LeftByteStr(s, 16);
  }
  Frame1Enabled = !ModShowFreFun::RTrimNul(Text3.text).empty();
}

void ChannelEditor::Text3_GotFocus() {
  // The template may keep an empty name; a channel gets a free default name.
  if (DefaultChannelMode) return;
  if (ModShowFreFun::RTrimNul(Text3.text).empty()) SetText3(Mod_Batch::DefaultChannelName(RecordNumber() - 1));
}

// ---- saving --------------------------------------------------------------------------------

void ChannelEditor::StoreNameAndContact(const std::string& name) {
  int32_t id = -1;
  int16_t callType = -1;
  Mod_Show_CBL::ParseContactIdType(Command_Contact.toolTip, id, callType);
  EditCHData.Call_ID = Mod_Show_CBL::FindContactByName(Command_Contact.caption, 0, true, id, callType);
  std::u16string stored = Utf::ToU16(name);
  stored.push_back(u'\0');
  EditCHData.Name.Set(std::u16string_view(stored));
}

ChannelEditor::SaveResult ChannelEditor::Timer_OK_Timer() {
  const std::string name = ModShowFreFun::RTrimNul(Text3.text);
  // A character the name cannot store in files and in the radio is refused where it was
  // entered, so no save or write changes it later.
  if (const std::string ch = StorableText::FirstNotStored(std::string_view(name), StorableText::Store::CodePage);
      !ch.empty()) {
    UI::MsgBox(T(99502) + "\r\n" + T(10008) + ": \"" + ch + "\"\r\n" + T(99504), UI::Buttons::OK,
               UI::Icon::Warning);
    return SaveResult::Refused;
  }
  if (DefaultChannelMode) {
    StoreNameAndContact(name);
    Mod_Default::DefaultCHData = EditCHData;
    Notices notes;
    Mod_Default::SaveDefaultChannel(notes);
    UI::Show(notes);
    Closed = true;
    return SaveResult::Closed;
  }
  const int n = RecordNumber();
  ChannelData& live = Codeplug::CHs(Data)[static_cast<std::size_t>(n - 1)];
  const int16_t oldValid = live.Valid;
  if (!name.empty()) {
    if (IsSameName <= 0) {
      if (!Mod_Show_CBL::IsNameUnique(n - 1, 0, name)) {
        UI::MsgBox(T(99000), UI::Buttons::OK);
        return SaveResult::Refused;
      }
    } else if (!Mod_Show_CBL::IsChannelUnique(n - 1, name, EditCHData)) {
      UI::MsgBox(T(99013), UI::Buttons::OK);
      return SaveResult::Refused;
    }
    StoreNameAndContact(name);
    EditCHData.Valid = 1;
    live = EditCHData;
  } else if (n <= kLastMemoryChannel) {
    live.Valid = 0;
  }
  Mod_Update::CheckZoneScanMembers(n, oldValid);
  if (PendingAction == Close) {
    Closed = true;
    return SaveResult::Closed;
  }
  const int next = PendingAction == Previous ? n - 1 : n + 1;
  if (next < 1 || next > kLastRecord) {
    Closed = true;
    return SaveResult::Closed;
  }
  if (RedrawRow) RedrawRow(0, n);
  Mod_Edit::CurRow[0] = next;
  Form_Load();
  return SaveResult::Moved;
}
