#include "settings/opt_editor.h"

#include <cstring>

#include "lists/choice_lists.h"
#include "lists/value_text.h"
#include "model/extended_flags.h"
#include "model/software_edition.h"
#include "settings/opt_keys.h"

using OptTable::Row;
using OptTable::Source;

namespace {

const std::string& Text(int32_t n) { return Mod_Edit::OtherText(n); }

OptKeys::Variant VariantOf(Source s) {
  switch (s) {
    case Source::KeyExtended: return OptKeys::Variant::Extended;
    case Source::KeyReduced: return OptKeys::Variant::Reduced;
    case Source::KeyLong: return OptKeys::Variant::Long;
    default: return OptKeys::Variant::Short;
  }
}

}  // namespace

OptEditor::OptEditor() {
  for (int i = 0; i < kLists; ++i) {
    const Row* r = OptTable::Find(i);
    const bool shown = r && !r->hidden;
    ComboBox1[static_cast<std::size_t>(i)].visible = shown;
    Label8[static_cast<std::size_t>(i)].visible = shown;
  }
  ComboBox3.visible = false;
}

bool OptEditor::SwitchOn(int n) {
  const uint8_t b = Mod_Extended::ExtendedFlags[static_cast<std::size_t>(n)];
  return n == 10 ? b == 1 : b != 0;
}

void OptEditor::Form_Load() {
  IsLoading = true;
  Closed = false;
  LoadCaptions();
  FillOptionLists();
  ApplyFeatureSwitches();
  ShowOptions();
  IsLoading = false;
  CurrentTab = TabVisible[1] ? 1 : 0;
  Form_Activate();
}

void OptEditor::Form_Activate() {
  const bool am = SwitchOn(10);
  AmVisible = am;
  Frame3[3] = am ? "AM/FM" : "FM";
  Label8[7].text = am ? "AM/FM Function" : "FM Function";
  EnableCurrentTab();
}

void OptEditor::LoadCaptions() {
  Mod_Edit::TextBatch batch;
  Caption = Text(30100);
  for (int j = 0; j < kTabs; ++j) {
    Frame3[static_cast<std::size_t>(j)] = Text(39400 + j);
    TabCaption[static_cast<std::size_t>(j)] = Frame3[static_cast<std::size_t>(j)];
  }
  for (int i = 0; i < kLists; ++i) {
    const Row* r = OptTable::Find(i);
    Label8[static_cast<std::size_t>(i)].text = Text(r && r->label ? r->label : OptTable::LabelText(i));
  }
  TabVisible.fill(true);
  TabVisible[1] = SwitchOn(6);
  FraBluetoothHandsetVisible = SwitchOn(11);
  OkCaption = Text(90000);
  CancelCaption = Text(90001);
}

void OptEditor::Add(int index, std::string text, int32_t value) {
  ComboBox1[static_cast<std::size_t>(index)].Add(std::move(text));
  Values[static_cast<std::size_t>(index)].push_back(value);
}

void OptEditor::FillList(const Row& row) {
  const int i = row.index;
  ComboBox1[static_cast<std::size_t>(i)].Clear();
  Values[static_cast<std::size_t>(i)].clear();
  switch (row.source) {
    case Source::Fixed: {
      int32_t value = row.valueBase;
      for (const OptTable::Item& it : row.items) {
        switch (it.kind) {
          case OptTable::Item::Kind::Text: Add(i, Text(it.text), value++); break;
          case OptTable::Item::Kind::Literal: Add(i, it.literal, value++); break;
          case OptTable::Item::Kind::Steps: {
            const std::string suffix = it.text ? Text(it.text) : std::string();
            for (int k = it.from; k <= it.to; ++k) Add(i, std::to_string(k * it.step) + suffix, value++);
            break;
          }
        }
      }
      break;
    }
    case Source::Zones: {
      ChoiceLists::List zones;
      Mod_Show_CBL::FillZoneCombo(zones);
      for (auto& z : zones) Add(i, std::move(z.text), z.value - 1);
      break;
    }
    case Source::FmChannels: {
      ChoiceLists::List fms;
      Mod_Show_CBL::FillFmChannelNumbers(fms);
      for (auto& f : fms) Add(i, std::move(f.text), f.value - 1);
      break;
    }
    case Source::FmFunction:
      if (SwitchOn(10)) {
        int32_t v = 0;
        for (int32_t n : {39006, 30787, 30783, 30784}) Add(i, Text(n), v++);
      } else {
        Add(i, Text(39006), 0);
        Add(i, Text(39007), 1);
      }
      break;
    case Source::Language:
      if (ModTestData::IsChinaSoft) {
        Add(i, Text(39019), 1);
      } else {
        Add(i, Text(39018), 0);
        if (ModTestData::SoftCountry == ModTestData::SoftTChina) Add(i, Text(39019), 1);
      }
      break;
    case Source::KeyShort:
    case Source::KeyExtended:
    case Source::KeyReduced:
    case Source::KeyLong:
      for (auto& k : OptKeys::Fill(VariantOf(row.source))) Add(i, std::move(k.text), k.code);
      break;
  }
}

void OptEditor::FillOptionLists() {
  Mod_Edit::TextBatch batch;
  ComboBox3.Clear();
  MasterCodes.clear();
  for (auto& m : OptKeys::Master()) {
    ComboBox3.Add(std::move(m.text));
    MasterCodes.push_back(m.code);
  }
  for (const Row& row : OptTable::Rows()) FillList(row);
}

void OptEditor::ShowOptionByFeature(int sw, int index, bool inverted) {
  const bool on = SwitchOn(sw) != inverted;
  ComboBox1[static_cast<std::size_t>(index)].visible = on;
  Label8[static_cast<std::size_t>(index)].visible = on;
}

void OptEditor::ApplyFeatureSwitches() {
  ShowOptionByFeature(5, 37);
  ShowOptionByFeature(5, 89);
  TextBox7Visible = SwitchOn(5);
  for (int i : {96, 104}) ShowOptionByFeature(5, i);
  for (int i : {92, 93, 94, 97, 98}) ShowOptionByFeature(6, i);
  ShowOptionByFeature(7, 95);
  ShowOptionByFeature(7, 90, true);
}

void OptEditor::ShowList(const Row& row) {
  if (row.field.kind == OptTable::Field::Kind::None) return;
  const auto& values = Values[static_cast<std::size_t>(row.index)];
  if (values.empty()) return;   // nothing to select: the field keeps its value
  const int32_t v = row.field.Get(EditOptData, EditOptExData);
  int pos = 0;
  for (std::size_t k = 0; k < values.size(); ++k)
    if (values[k] == v) {
      pos = static_cast<int>(k);
      break;
    }
  Choose(row.index, pos);
}

void OptEditor::ShowOptions() {
  EditOptData = Data.DataHead.OptionData;
  for (std::size_t s = 0; s < kToneTipSteps; ++s) {
    EditToneTipData[s] = Data.ToneTip_S[s];
    EditToneTipData[kToneTipSteps + s] = Data.ToneTip_E[s];
    EditToneTipData[2 * kToneTipSteps + s] = Data.ToneTip_O[s];
  }
  EditOptExData = Data.OptionalExData;
  for (const Row& row : OptTable::Rows()) {
    ShowList(row);
    if (row.afterShow) row.afterShow(*this, row.index);
  }
}

void OptEditor::Choose(int index, int position) {
  const Row* row = OptTable::Find(index);
  if (!row) return;
  auto& c = ComboBox1[static_cast<std::size_t>(index)];
  if (position < 0 || position >= static_cast<int>(c.items.size())) return;
  c.index = position;
  if (row->field.kind != OptTable::Field::Kind::None)
    row->field.Set(EditOptData, EditOptExData, Values[static_cast<std::size_t>(index)][static_cast<std::size_t>(position)]);
  if (row->rule) row->rule(*this, index);
}

int32_t OptEditor::ChosenValue(int index) const {
  if (index < 0 || index >= kLists) return -1;
  const auto& c = ComboBox1[static_cast<std::size_t>(index)];
  const auto& v = Values[static_cast<std::size_t>(index)];
  return c.index >= 0 && c.index < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(c.index)] : -1;
}

void OptEditor::EnableCurrentTab() {
  const int t = CurrentTab;
  for (const Row& row : OptTable::Rows()) {
    if (OptTable::TabStepExempt(row.index)) continue;
    auto& c = ComboBox1[static_cast<std::size_t>(row.index)];
    if (!c.visible) continue;
    c.enabled = row.tab == t && row.container == OptTable::Container::Page;
  }
  if (t == 0) EnableVfoMemLists(ComboBox1[0].index);
  if (t == 8) EnableStartChannelLists();
}

void OptEditor::SSTab1_Click(int tab) {
  if (tab < 0 || tab >= kTabs || !TabVisible[static_cast<std::size_t>(tab)]) return;
  CurrentTab = tab;
  EnableCurrentTab();
}

void OptEditor::CommandOK_Click() {
  Data.OptionalExData = EditOptExData;
  for (std::size_t s = 0; s < kToneTipSteps; ++s) {
    Data.ToneTip_S[s] = EditToneTipData[s];
    Data.ToneTip_E[s] = EditToneTipData[kToneTipSteps + s];
    Data.ToneTip_O[s] = EditToneTipData[2 * kToneTipSteps + s];
  }
  Data.DataHead.OptionData = EditOptData;
  Closed = true;
}

void OptEditor::EnableVfoMemLists(int position) {
  if (position != 0) {
    ComboBox1[1].enabled = true;
    ComboBox1[47].enabled = true;
    return;
  }
  Choose(1, 0);
  Choose(47, 0);
  ComboBox1[1].enabled = false;
  ComboBox1[47].enabled = false;
}

void OptEditor::EnableStartChannelLists() {
  for (int i = 118; i <= 121; ++i) ComboBox1[static_cast<std::size_t>(i)].enabled = EditOptExData.StartChUse != 0;
}

void OptEditor::FmFunctionRule() {
  const int v = EditOptData.FM_En;
  auto set = [this](int i, bool on) { ComboBox1[static_cast<std::size_t>(i)].enabled = on; };
  if (v == 0 || v == 2 || v == 3) {
    for (int i : {8, 9, 40}) set(i, false);
    for (int i : {174, 176, 177}) set(i, true);
    set(175, ComboBox1[174].index == 0);
  } else if (v == 1) {
    set(8, true);
    set(9, ComboBox1[8].index == 0);
    set(40, true);
    for (int i = 174; i <= 177; ++i) set(i, false);
  }
  if (v == 0) {
    AmEnabled = false;
    for (int i = 174; i <= 177; ++i) set(i, false);
  } else if (v == 1) {
    AmEnabled = false;
  } else if (v == 2 || v == 3) {
    AmEnabled = true;
  }
}

void OptEditor::FmChannelRule() { ComboBox1[9].enabled = ComboBox1[8].enabled && ComboBox1[8].index == 0; }

void OptEditor::GpsRule() { ComboBox1[194].enabled = EditOptData.Gps == 1; }

void OptEditor::KeyChosen(int index) {
  const int32_t code = ChosenValue(index);
  const int partner = OptKeys::PartnerOf(index);
  if (partner >= 0) ComboBox1[static_cast<std::size_t>(partner)].enabled = !OptKeys::PartnerDisabled(index, code);
  const char* help = OptKeys::HelpText(ComboBox1[static_cast<std::size_t>(index)].Text());
  if (help && ShowKeyHelp) ShowKeyHelp(help);
}
