/*
 * Edits the optional settings through numbered option lists described by the rows of OptTable, and
 * through text boxes. Values runs parallel to ComboBox1 and gives the stored number behind an
 * item. Form_Load fills the lists, sets what is visible and then lets ShowOptions copy the
 * settings and select their items. Choose is the common path for showing and for a person's
 * choice: it selects, writes the field of the copy and runs the rule of the row. Text boxes are
 * checked on leaving or on OK, and CommandOK_Click moves the copies into Data.
 */
#include "settings/opt_editor.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "lists/choice_lists.h"
#include "lists/value_text.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/model_identity.h"
#include "platform/numfmt.h"
#include "platform/ui.h"
#include "platform/utf.h"
#include "model/extended_flags.h"
#include "model/software_edition.h"
#include "settings/opt_keys.h"

using OptTable::Row;
using OptTable::Source;

namespace {

const std::string& Text(int32_t n) { return Mod_Edit::OtherText(n); }

// A literal wins over a text number, and number 0 means that the item has no suffix.
std::string Suffix(const OptTable::Item& it) {
  if (it.literal) return it.literal;
  return it.text ? Text(it.text) : std::string();
}

OptKeys::Variant VariantOf(Source s) {
  switch (s) {
    case Source::KeyExtended: return OptKeys::Variant::Extended;
    case Source::KeyReduced: return OptKeys::Variant::Reduced;
    case Source::KeyLong: return OptKeys::Variant::Long;
    default: return OptKeys::Variant::Short;
  }
}

}  // namespace

// Shared by all editors of the program run, so the notice about missing sound appears once and not
// again when the dialog is reopened.
bool OptEditor::NoSoundReported = false;

// Beep receives the bare pointer of sound_, so sound_ has to be declared before it in the class.
// Members are built in that order and destroyed in reverse, and the player's destructor still
// calls Stop, which may reach its sink. List numbers without a table row, or with a hidden one,
// start out invisible.
OptEditor::OptEditor() : sound_(std::make_unique<Mod_BeepPlay::SilentSink>()), Beep(sound_.get()) {
  for (int i = 0; i < kLists; ++i) {
    const Row* r = OptTable::Find(i);
    const bool shown = r && !r->hidden;
    ComboBox1[static_cast<std::size_t>(i)].visible = shown;
    Label8[static_cast<std::size_t>(i)].visible = shown;
  }
  ComboBox3.visible = false;
}

// Switch 10 counts as on for the value 1 alone, the others for anything but 0: a flag of 2 is off
// for switch 10 and on for switch 6.
bool OptEditor::SwitchOn(int n) {
  const uint8_t b = Mod_Extended::ExtendedFlags[static_cast<std::size_t>(n)];
  return n == 10 ? b == 1 : b != 0;
}

// The order is needed: the values can be selected once the lists have items, and enabling comes
// last because it depends on the current tab and on the choices shown. IsLoading keeps
// StartZoneChosen from rebuilding the channel lists meanwhile.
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

// Overwrites the frame title and the label that LoadCaptions took from the text table, so it has
// to run after it. The tab caption copied there is not touched.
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
    // A label number in the row goes before the general one of the list; a list without a row
    // still gets a label.
    Label8[static_cast<std::size_t>(i)].text = Text(r && r->label ? r->label : OptTable::LabelText(i));
  }
  TabVisible.fill(true);
  TabVisible[1] = SwitchOn(6);
  FraBluetoothHandsetVisible = SwitchOn(11);
  OkCaption = Text(90000);
  CancelCaption = Text(90001);
}

// Items and values have to grow together, since Choose and ChosenValue use one position for both.
void OptEditor::Add(int index, std::string text, int32_t value) {
  ComboBox1[static_cast<std::size_t>(index)].Add(std::move(text));
  Values[static_cast<std::size_t>(index)].push_back(value);
}

// These sources count their entries from 1 while the field counts from 0, so entry 5 is stored as
// 4.
void OptEditor::AddNumbered(int index, const std::function<void(ChoiceLists::List&)>& fill) {
  ChoiceLists::List rows;
  fill(rows);
  for (auto& r : rows) Add(index, std::move(r.text), r.value - 1);
}

void OptEditor::FillList(const Row& row) {
  const int i = row.index;
  ComboBox1[static_cast<std::size_t>(i)].Clear();
  Values[static_cast<std::size_t>(i)].clear();
  switch (row.source) {
    case Source::Fixed: {
      // One counter runs through the items of the row. With a base of 0, a text item followed by
      // steps 1 to 3 of 10 gives the text the value 0 and "10", "20" and "30" the values 1, 2 and
      // 3. An item inserted in the middle thus shifts the stored values behind it.
      int32_t value = row.valueBase;
      for (const OptTable::Item& it : row.items) {
        switch (it.kind) {
          case OptTable::Item::Kind::Text: Add(i, Text(it.text), value++); break;
          case OptTable::Item::Kind::Literal: Add(i, it.literal, value++); break;
          case OptTable::Item::Kind::Steps: {
            const std::string suffix = Suffix(it);
            for (int k = it.from; k <= it.to; ++k) Add(i, std::to_string(k * it.step) + suffix, value++);
            break;
          }
          case OptTable::Item::Kind::Tenths: {
            const std::string suffix = Suffix(it);
            for (int k = it.from; k <= it.to; ++k) {
              // Whole numbers avoid any rounding of the shown fraction: k = 3 with a step of 5 is
              // 15 tenths, shown as "1.5".
              const int tenths = k * it.step;
              Add(i, std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + suffix, value++);
            }
            break;
          }
        }
      }
      break;
    }
    case Source::Zones: AddNumbered(i, &Mod_Show_CBL::FillZoneCombo); break;
    case Source::ZoneSelector: {
      // Here 0 means no zone and the zones count from 1, unlike Source::Zones, which stores them
      // from 0. Unused zones are skipped but keep their numbers: with the first and third in use
      // the values are 0, 1 and 3.
      Add(i, Text(39006), 0);
      for (std::size_t z = 0; z < Data.Zones.size(); ++z)
        if (Data.Zones[z].Valid >= 1) Add(i, ModShowFreFun::RTrimNul(Data.Zones[z].ZoneName), static_cast<int32_t>(z + 1));
      break;
    }
    case Source::StartChannels:   // built by the show step from the zone then shown
      break;
    case Source::RoamZones:
      AddNumbered(i, [](ChoiceLists::List& zones) { Mod_Show_CBL::FillRoamZoneCombo(zones, ""); });
      break;
    case Source::AutoRepOffsets: {
      Add(i, Text(39006), 0);
      // An offset that formats to an empty text gets no item, yet the value remains the place in
      // the table plus 1, so gaps do not renumber the others.
      for (std::size_t b = 0; b < Data.AutoRepFreqs.size(); ++b) {
        std::string t = Mod_Edit::FormatOffset(Data.AutoRepFreqs[b]);
        if (!t.empty()) Add(i, std::move(t), static_cast<int32_t>(b + 1));
      }
      break;
    }
    case Source::AmChannels: AddNumbered(i, &Mod_Show_CBL::FillAmChannelNumbers); break;
    case Source::FmChannels: AddNumbered(i, &Mod_Show_CBL::FillFmChannelNumbers); break;
    case Source::FmFunction:
      // Switch 10 decides how many functions there are: four with the values 0 to 3, or just off
      // and on with 0 and 1.
      if (SwitchOn(10)) {
        int32_t v = 0;
        for (int32_t n : {39006, 30787, 30783, 30784}) Add(i, Text(n), v++);
      } else {
        Add(i, Text(39006), 0);
        Add(i, Text(39007), 1);
      }
      break;
    case Source::Language:
      // The value belongs to the language and not to the position. Where the second language is
      // the sole item, it stands at position 0 and still stores 1.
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

// MasterCodes is filled in step with ComboBox3, so a position in the list is also the position of
// its code.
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

// The comparison turns the switch round when inverted is set. ApplyFeatureSwitches uses this for
// switch 7, where list 95 shows while it is on and list 90 while it is off.
void OptEditor::ShowOptionByFeature(int sw, int index, bool inverted) {
  const bool on = SwitchOn(sw) != inverted;
  ComboBox1[static_cast<std::size_t>(index)].visible = on;
  Label8[static_cast<std::size_t>(index)].visible = on;
}

// Changes what is visible, not what is stored: a hidden list still gets its value in ShowOptions,
// and its field is written back with the rest on OK. It runs after the constructor's choice and
// overrides it for these lists.
void OptEditor::ApplyFeatureSwitches() {
  ShowOptionByFeature(5, 37);
  ShowOptionByFeature(5, 89);
  TextBox7.visible = SwitchOn(5);
  for (int i : {96, 104}) ShowOptionByFeature(5, i);
  for (int i : {92, 93, 94, 97, 98}) ShowOptionByFeature(6, i);
  ShowOptionByFeature(7, 95);
  ShowOptionByFeature(7, 90, true);
}

void OptEditor::ShowList(const Row& row) {
  if (row.field.kind == OptTable::Field::Kind::None) return;
  // The list is built from the zone selected in the list one number lower, so the row of the zone
  // has to come earlier in the table.
  if (row.source == Source::StartChannels) FillStartChannels(row.index);
  const auto& values = Values[static_cast<std::size_t>(row.index)];
  if (values.empty()) return;   // nothing to select: the field keeps its value
  const int32_t v = row.field.Get(EditOptData, EditOptExData, EditTalkAlias);
  // A stored value that matches no item leaves position 0, and Choose then writes the value of
  // that item into the copy: with the values 0, 1 and 3, a stored 2 becomes 0.
  int pos = 0;
  if (row.source == Source::AutoRepOffsets) {
    // By the offset's text: an entry of the same offset listed earlier stands for it (the same
    // value); a selector that names no offset shows item 0.
    const int found = ComboBox1[static_cast<std::size_t>(row.index)].Find(Mod_Edit::FormatAutoRepOffsetSel(v));
    pos = std::max(found, 0);
  } else {
    for (std::size_t k = 0; k < values.size(); ++k)
      if (values[k] == v) {
        pos = static_cast<int>(k);
        break;
      }
  }
  Choose(row.index, pos);
}

void OptEditor::ShowOptions() {
  EditOptData = Data.DataHead.OptionData;
  // The three sequences lie one after the other in a single array, so step s of sequence a is at a
  // * kToneTipSteps + s. CommandOK_Click and Command_Play_Click count on the same order.
  for (std::size_t s = 0; s < kToneTipSteps; ++s) {
    EditToneTipData[s] = Data.ToneTip_S[s];
    EditToneTipData[kToneTipSteps + s] = Data.ToneTip_E[s];
    EditToneTipData[2 * kToneTipSteps + s] = Data.ToneTip_O[s];
  }
  EditOptExData = Data.OptionalExData;
  EditTalkAlias = Data.TalkAliasData;
  // Starts after the copies are made, because ShowList reads the fields from them and Choose
  // writes into them. The rows run in table order, with afterShow right after its own row.
  for (const Row& row : OptTable::Rows()) {
    ShowList(row);
    if (row.afterShow) row.afterShow(*this, row.index);
  }
  ShowTexts();
}

// The rule comes last since rules read the new index or the field just written. A rule may choose
// in another list in turn, as StartZoneChosen does. An unknown list or a position outside the
// items changes nothing.
void OptEditor::Choose(int index, int position) {
  const Row* row = OptTable::Find(index);
  if (!row) return;
  auto& c = ComboBox1[static_cast<std::size_t>(index)];
  if (position < 0 || position >= static_cast<int>(c.items.size())) return;
  c.index = position;
  if (row->field.kind != OptTable::Field::Kind::None)
    row->field.Set(EditOptData, EditOptExData, EditTalkAlias,
                   Values[static_cast<std::size_t>(index)][static_cast<std::size_t>(position)]);
  if (row->rule) row->rule(*this, index);
}

// Returns -1 when nothing is chosen or the index is unknown, so a caller that needs a real value
// has to handle that, as StartZoneChosen does with std::max.
int32_t OptEditor::ChosenValue(int index) const {
  if (index < 0 || index >= kLists) return -1;
  const auto& c = ComboBox1[static_cast<std::size_t>(index)];
  const auto& v = Values[static_cast<std::size_t>(index)];
  return c.index >= 0 && c.index < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(c.index)] : -1;
}

void OptEditor::EnableCurrentTab() {
  const int t = CurrentTab;
  for (const Row& row : OptTable::Rows()) {
    // Exempt lists keep the state their rules gave them; the plain test by tab below would undo
    // it.
    if (OptTable::TabStepExempt(row.index)) continue;
    auto& c = ComboBox1[static_cast<std::size_t>(row.index)];
    if (!c.visible) continue;
    c.enabled = row.tab == t && row.container == OptTable::Container::Page;
  }
  // These two come after the loop, which has just enabled the lists by tab alone; run earlier,
  // their finer answer would be overwritten.
  if (t == 0) EnableVfoMemLists(ComboBox1[0].index);
  if (t == 8) EnableStartChannelLists();
  for (auto& b : TextBox1) b.enabled = t == 8;
  TextBox2.enabled = t == 8;
  for (int i = 0; i < kRangeBoxes; ++i) {
    auto& b = TextBox4[static_cast<std::size_t>(i)];
    // Boxes 0 to 3 hold the scan ranges on tab 12, the rest the repeater ranges on tab 13.
    if (b.visible) b.enabled = t == (i < 4 ? 12 : 13);
  }
  for (auto& f : Frame1Enabled) f = t == 9;
  if (TextBox7.visible) TextBox7.enabled = t == 11;
}

void OptEditor::SSTab1_Click(int tab) {
  if (tab < 0 || tab >= kTabs || !TabVisible[static_cast<std::size_t>(tab)]) return;
  CurrentTab = tab;
  EnableCurrentTab();
}

void OptEditor::CommandOK_Click() {
  // The preview ends before anything is stored. The steps below first bring the text boxes into
  // the copies and then the copies into Data.
  StopPreview();
  StoreTexts();
  SaveToneTips();
  // Has to run before the two option copies are stored, because leaving a range box writes into
  // them. An enabled box may still hold text that was typed but never left.
  for (int i = 0; i < kRangeBoxes; ++i)
    if (TextBox4[static_cast<std::size_t>(i)].enabled) TextBox4_LostFocus(i);
  Data.OptionalExData = EditOptExData;
  for (std::size_t s = 0; s < kToneTipSteps; ++s) {
    Data.ToneTip_S[s] = EditToneTipData[s];
    Data.ToneTip_E[s] = EditToneTipData[kToneTipSteps + s];
    Data.ToneTip_O[s] = EditToneTipData[2 * kToneTipSteps + s];
  }
  // This text has no working copy, so it goes from its box straight into Data, and just here, on
  // OK.
  TextRules::StoreWithNul(Data.GpsExampleText, ModShowFreFun::RTrimNul(TextBox7.text));
  Data.DataHead.OptionData = EditOptData;
  // Just the four fields edited here are written; the rest of the record in Data stays as it is.
  Talk_Alias& ta = Data.TalkAliasData;
  ta.RepMode = EditTalkAlias.RepMode;
  ta.WxAlarm = EditTalkAlias.WxAlarm;
  ta.SpkMode = EditTalkAlias.SpkMode;
  ta.GpsAntMode = EditTalkAlias.GpsAntMode;
  Closed = true;
}

// Position 0 sets lists 1 and 47 back to their first item, fields included, and then locks them.
// Another position opens them again but does not bring back the earlier choices.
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
  // Values 0, 2 and 3 close lists 8, 9 and 40 and open 174, 176 and 177; value 1 does the reverse.
  // Lists 9 and 175 also need the list before them to stand at its first item.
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
  // Value 0 shared the branch of 2 and 3 above, which opened the 174 group, so that group is
  // closed again here. The outcome is both groups closed for 0, the first open for 1 and the
  // second for 2 and 3.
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

// A key may have a partner list, which is closed or opened by the code just chosen; a negative
// partner means there is none. Help appears when the chosen text has one and a handler is set.
void OptEditor::KeyChosen(int index) {
  const int32_t code = ChosenValue(index);
  const int partner = OptKeys::PartnerOf(index);
  if (partner >= 0) ComboBox1[static_cast<std::size_t>(partner)].enabled = !OptKeys::PartnerDisabled(index, code);
  const char* help = OptKeys::HelpText(ComboBox1[static_cast<std::size_t>(index)].Text());
  if (help && ShowKeyHelp) ShowKeyHelp(help);
}

void OptEditor::StartZoneChosen(int index) {
  if (IsLoading) return;   // the show step builds the channel list once the zone is shown
  const int channels = index + 1;
  // Read before FillStartChannels clears the list. If the new zone has the same channel value, it
  // stays selected, otherwise the first item is taken; in an empty zone Choose finds no item and
  // the field keeps its value.
  const int32_t kept = std::max(ChosenValue(channels), 0);
  FillStartChannels(channels);
  const auto& values = Values[static_cast<std::size_t>(channels)];
  int pos = 0;
  for (std::size_t k = 0; k < values.size(); ++k)
    if (values[k] == kept) {
      pos = static_cast<int>(k);
      break;
    }
  Choose(channels, pos);
}

// Takes the number of the channel list and finds its zone in the list before it. The values are
// used as they come, without the shift by one of AddNumbered.
void OptEditor::FillStartChannels(int index) {
  const auto i = static_cast<std::size_t>(index);
  ComboBox1[i].Clear();
  Values[i].clear();
  ChoiceLists::List members;
  Mod_Show_CBL::FillZoneChannelComboByIndex(members, ChosenValue(index - 1));
  for (auto& m : members) Add(index, std::move(m.text), m.value);
}

void OptEditor::HandsetKeyChosen(int index) {
  const bool held = OptKeys::HoldsFurtherAssignments(ChosenValue(index));
  // The two dependent lists lie at fixed distances: list 184 gives n = 1 and so controls 187 and
  // 199, list 186 gives 3 and controls 189 and 201.
  const int n = index - 183;   // handset key 1..3
  ComboBox1[static_cast<std::size_t>(186 + n)].enabled = !held;
  ComboBox1[static_cast<std::size_t>(198 + n)].enabled = !held;
}

void OptEditor::AmWorkChannelRule() {
  const auto& mode = ComboBox1[174];
  ComboBox1[175].enabled = mode.index == 0 && mode.enabled;
}

void OptEditor::DisplayFlagsRule() {
  const int a = ComboBox1[178].index, b = ComboBox1[179].index, c = ComboBox1[180].index;
  // While the rows are being shown, some of the three may have no choice yet. A sum made then
  // would be wrong, so the byte waits until there are three valid positions.
  if (a < 0 || b < 0 || c < 0) return;
  // Each list is one bit of the byte: positions 1, 0 and 1 give 1 + 0 + 4 = 5.
  EditOptExData.ExOpt10 = static_cast<uint8_t>(a + 2 * b + 4 * c);   // ChanInfoDis
}

// ---- text fields --------------------------------------------------------------------------

namespace {

// Returns a reference so that callers can correct the field in place. Any index but 0 to 2 means
// the last field, so callers have to keep to 0 to 3.
double& VfoScan(Option& o, int i) {
  switch (i) {
    case 0: return o.VfoScanFreq0;
    case 1: return o.VfoScanFreq1;
    case 2: return o.VfoScanFreq2;
    default: return o.VfoScanFreq3;
  }
}

double& AutoRep(Optional_Ex& x, int i) {
  switch (i) {
    case 0: return x.AutoRepFreq0;
    case 1: return x.AutoRepFreq1;
    case 2: return x.AutoRepFreq2;
    default: return x.AutoRepFreq3;
  }
}

// The number of a field's text; 0 when it is none or does not fit.
int32_t WholeNumber(std::string_view text) {
  const auto v = NumFmt::ParseNumber(text);
  if (!v) return 0;
  return NumFmt::CLng(*v).value_or(0);
}

// A power-on character as its box shows it: a blank or a zero character shows nothing.
std::string CharText(char16_t c) { return c == u' ' || c == 0 ? std::string() : Utf::ToU8(std::u16string_view(&c, 1)); }

bool IsPowerOnChar(std::string_view t) {
  return t.size() == 1 && ((t[0] >= '0' && t[0] <= '9') || (t[0] >= 'A' && t[0] <= 'Z'));
}

}  // namespace

TextRules::Keys OptEditor::KeysOf(Box box) {
  switch (box) {
    case Box::Char: return TextRules::Keys::AlphaNum;
    case Box::Range: return TextRules::Keys::Decimal;
    case Box::Gps: return TextRules::Keys::Printable;
    case Box::Password:
    case Box::Freq:
    case Box::Time:
    case Box::Digits: break;
  }
  return TextRules::Keys::Digits;
}

// A result of 0 means no limit, which Admit checks before it cuts.
int OptEditor::MaxLength(Box box) {
  switch (box) {
    case Box::Char: return 1;
    case Box::Password: return 8;
    case Box::Range: return 9;
    case Box::Gps: return 32;
    case Box::Freq: return 4;
    case Box::Time: return 3;
    case Box::Digits: break;
  }
  return 0;
}

int32_t OptEditor::KeyPress(Box box, int32_t code) { return TextRules::KeyPress(KeysOf(box), code); }

// Filters first and cuts second, so refused characters do not use up the length: "1-2-3-4-5" in a
// frequency box leaves "12345" and then "1234".
std::string OptEditor::Admit(Box box, std::string_view text) {
  std::string kept = TextRules::FilterText(KeysOf(box), text);
  const int max = MaxLength(box);
  if (max > 0 && static_cast<int>(kept.size()) > max) kept.resize(static_cast<std::size_t>(max));
  return kept;
}

int32_t OptEditor::TextBox1_KeyPress(int i, int32_t code) {
  if (i < 0 || i >= kCharBoxes) return TextRules::kSwallowed;
  const int32_t r = KeyPress(Box::Char, code);   // a blank is swallowed, yet counts as typed
  const bool accepted = code == ' ' || (r > 32 && r < 127);
  if (accepted) {
    // The focus does not move here. The box to go to is noted and the timer flag set;
    // Timer_Next_Timer later gives the target, which after the last box is the password list.
    NextCharBox = i + 1;
    TimerNextRunning = true;
  }
  return r;
}

int OptEditor::Timer_Next_Timer() {
  TimerNextRunning = false;
  return NextCharBox >= kCharBoxes ? kPasswordList : std::max(NextCharBox, 0);
}

// True means the text was refused: the box is emptied and NextCharBox points back to it, not to
// the following one. An empty box is accepted.
bool OptEditor::TextBox1_LostFocus(int i) {
  if (i < 0 || i >= kCharBoxes) return false;
  auto& box = TextBox1[static_cast<std::size_t>(i)];
  if (box.text.empty() || IsPowerOnChar(box.text)) return false;
  box.text.clear();
  NextCharBox = i;
  return true;
}

std::string OptEditor::CheckUFreData2(std::string_view text, int band, double previous) {
  // Text that is no number, or a band that does not exist, falls back to the previous value, which
  // is neither limited nor rounded. A number outside the band becomes the nearer limit: with
  // limits of 400 and 470, an entry of 480 gives 470.
  double v = previous;
  const auto n = NumFmt::ParseNumber(text);
  if (n && band >= 0 && band < ModMain::BandCount) {
    // In double: a single precision value near 470 MHz is off the 50 Hz grid.
    const double low = ModMain::RxFreLow[static_cast<std::size_t>(band)];
    const double high = ModMain::RxFreHigh[static_cast<std::size_t>(band)];
    v = *n;
    if (v < low) v = low;
    else if (v > high) v = high;
    v = ModShowFreFun::RoundFre50Hz(v);
  }
  return Mod_Edit::FormatFre(v);
}

void OptEditor::TextBox4_LostFocus(int i) {
  if (i < 0 || i >= kRangeBoxes) return;
  auto& box = TextBox4[static_cast<std::size_t>(i)];
  if (i < 4) {
    double& end = VfoScan(EditOptData, i);
    // Two boxes form a pair for one band: 0 and 1 use band 0, 2 and 3 band 1.
    box.text = CheckUFreData2(box.text, i / 2, end);
    // Read back from the formatted text, so the field holds just what the box shows.
    end = NumFmt::ParseNumber(box.text).value_or(end);
    VfoScan_ExFreq(i / 2);
  } else {
    const int pair = (i - 4) / 2;
    double& end = AutoRep(EditOptExData, i - 4);
    // The bands are the other way round here: boxes 4 and 5 (pair 0) use band 1, boxes 6 and 7
    // (pair 1) band 0.
    box.text = CheckUFreData2(box.text, 1 - pair, end);
    end = NumFmt::ParseNumber(box.text).value_or(end);
    AutoRep_ExFreq(pair);
  }
}

// The references are the fields of the copy, so the swap changes them directly, and both boxes are
// rewritten to match. A start of 450 with an end of 440 becomes 440 and 450. The box number is
// that of the start.
void OptEditor::KeepInOrder(double& start, double& end, int box) {
  if (start <= end) return;
  std::swap(start, end);
  TextBox4[static_cast<std::size_t>(box)].text = Mod_Edit::FormatFre(start);
  TextBox4[static_cast<std::size_t>(box + 1)].text = Mod_Edit::FormatFre(end);
}

void OptEditor::VfoScan_ExFreq(int pair) {
  if (pair < 0 || pair > 1) return;
  KeepInOrder(VfoScan(EditOptData, 2 * pair), VfoScan(EditOptData, 2 * pair + 1), 2 * pair);
}

void OptEditor::AutoRep_ExFreq(int pair) {
  if (pair < 0 || pair > 1) return;
  KeepInOrder(AutoRep(EditOptExData, 2 * pair), AutoRep(EditOptExData, 2 * pair + 1), 2 * pair + 4);
}

void OptEditor::TextBox5_LostFocus(int i) {
  if (i < 0 || i >= kToneSteps) return;
  auto& box = TextBox5[static_cast<std::size_t>(i)];
  int32_t n = WholeNumber(box.text);
  // Low entries become 0 instead of the lower limit, because 0 makes the step a pause: 250 gives
  // 0, 3500 gives 3000. Text that is no number counts as 0 as well.
  if (n < 300) n = 0;
  else if (n > 3000) n = 3000;
  box.text = std::to_string(n);
}

void OptEditor::TextBox6_LostFocus(int i) {
  if (i < 0 || i >= kToneSteps) return;
  auto& box = TextBox6[static_cast<std::size_t>(i)];
  int32_t n = std::clamp<int32_t>(WholeNumber(box.text), 0, 200);
  // The whole division cuts down to tens: 57 becomes 50, and 9 becomes 0, a step that plays
  // nothing.
  box.text = std::to_string(n / 10 * 10);
}

// Corrects the boxes before reading them, so the copy has values within the limits and the boxes
// show the same. OK and the preview both come through here, which makes the tones heard the ones
// that are stored.
void OptEditor::SaveToneTips() {
  for (int i = 0; i < kToneSteps; ++i) {
    TextBox5_LostFocus(i);
    TextBox6_LostFocus(i);
    EditToneTipData[static_cast<std::size_t>(i)] = ToneTip{WholeNumber(TextBox5[static_cast<std::size_t>(i)].text),
                                                            WholeNumber(TextBox6[static_cast<std::size_t>(i)].text)};
  }
}

void OptEditor::ShowTexts() {
  // The two power-on lines have 14 characters each: boxes 0 to 13 show the first, 14 to 27 the
  // second.
  for (std::size_t j = 0; j < 14; ++j) {
    TextBox1[j].text = CharText(EditOptData.Start_Char[j]);
    TextBox1[j + 14].text = CharText(EditOptData.Start_Char2[j]);
  }
  TextBox2.text = ModShowFreFun::RTrimNul(EditOptData.Password_Char);
  for (int i = 0; i < 4; ++i) {
    TextBox4[static_cast<std::size_t>(i)].text = Mod_Edit::FormatFre(VfoScan(EditOptData, i));
    TextBox4[static_cast<std::size_t>(i + 4)].text = Mod_Edit::FormatFre(AutoRep(EditOptExData, i));
  }
  for (std::size_t i = 0; i < kToneSteps; ++i) {
    TextBox5[i].text = std::to_string(EditToneTipData[i].Freq);
    TextBox6[i].text = std::to_string(EditToneTipData[i].Time);
  }
  TextBox7.text = ModShowFreFun::RTrimNul(Data.GpsExampleText);
}

void OptEditor::StoreTexts() {
  std::u16string line;
  for (std::size_t j = 0; j < kCharBoxes; ++j) {
    const std::u16string c = Utf::ToU16(TextBox1[j].text);
    // An empty box becomes a blank, the reverse of CharText. Without it the characters behind an
    // empty box would move one place to the left.
    line.push_back(c.empty() ? u' ' : c[0]);
    if (j == 13) {
      EditOptData.Start_Char.Set(std::u16string_view(line));
      line.clear();
    }
  }
  EditOptData.Start_Char2.Set(std::u16string_view(line));
  TextRules::StoreWithNul(EditOptData.Password_Char, ModShowFreFun::RTrimNul(TextBox2.text));
}

// ---- the prompt tone preview -----------------------------------------------------------------

void OptEditor::SetSound(std::unique_ptr<Mod_BeepPlay::Sink> sink) {
  // The player lets go of the old output before the next line destroys it; otherwise it would be
  // left with a pointer to a dead object. Without a new sink the silent one steps in, so sound_ is
  // never empty.
  Beep.SetSink(nullptr);
  sound_ = sink ? std::move(sink) : std::make_unique<Mod_BeepPlay::SilentSink>();
  Beep.SetSink(sound_.get());
}

void OptEditor::Command_Play_Click(int a, int64_t now, Notices& notes) {
  if (a < 0 || a > 2) return;
  // Takes over what the boxes hold now, so the preview also plays values not yet stored with OK.
  SaveToneTips();
  const auto steps = std::span<const ToneTip>(EditToneTipData).subspan(static_cast<std::size_t>(a) * kToneTipSteps,
                                                                        kToneTipSteps);
  // BeepPlay stands first in the condition so that it runs whether or not the notice was already
  // given.
  if (!Beep.BeepPlay(steps, now) && !NoSoundReported) {
    NoSoundReported = true;
    notes.push_back({.text = 39330, .icon = UI::Icon::Information});
  }
}
