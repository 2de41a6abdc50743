/*
 * Runs two record editors without a window: one for roaming channels, one for GPS fences.
 * InitCombos fills the choice lists, ShowData copies the record at Index() into Work and fills the
 * controls, and SaveRecord checks or corrects the controls, writes them into Work and puts the
 * whole copy back. The lists must be filled before ShowData, because their positions stand for the
 * stored values. Two side lists, QuickSlots and ZonePositions, lead from a list item back to its
 * codeplug entry. The fence editor also holds the centre in two notations, which ConvertPosition
 * keeps in step.
 */
#include "editors/core/roam_fence_editors.h"

#include <algorithm>
#include <cmath>

#include "lists/grid_labels.h"
#include "lists/list_kinds.h"
#include "lists/unique_names.h"
#include "lists/value_text.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/records/channel.h"
#include "model/records/settings.h"
#include "platform/numfmt.h"
#include "platform/ui_show.h"

using TextRules::Keys;

namespace {

// Turns a stored value into a list choice that exists. A value outside the list falls back to item
// 0, so 200 in a three-item list gives 0; an empty list gives -1, no choice.
int ListPosition(const EditView::Combo& list, int position) {
  if (list.items.empty()) return -1;
  return position >= 0 && position < static_cast<int>(list.items.size()) ? position : 0;
}

double Whole(double x) { return std::trunc(x); }

}  // namespace

// ---- roaming channels ------------------------------------------------------------------------

Frm_X_WanderCH_Core::Frm_X_WanderCH_Core() : ListEditorFrame(19, 250, 21900) {
  FormName = "Frm_X_WanderCH";
  // The order of these calls must match the enums in the class: quick select, colour, slot for
  // Combo1 and receive, transmit, name for Text1. All other methods reach the controls by those
  // positions.
  AddList("ComboBox1_2", 21905).typing = false;
  AddBox("TextBox1_0", 21901, 9, Keys::Decimal);
  AddBox("TextBox1_1", 21902, 9, Keys::Decimal);
  AddBox("TextBox1_2", 21906, 16, Keys::Any);
  AddList("ComboBox1_0", 21903).typing = false;
  AddList("ComboBox1_1", 21904).typing = false;
}

void Frm_X_WanderCH_Core::InitCombos() {
  for (List& l : Combo1) l.Clear();
  List& quick = Combo1[kQuick];
  QuickSlots.clear();
  for (std::size_t c = 0; c < Codeplug::CHs(Data).size(); ++c) {
    const ChannelData& ch = Codeplug::CHs(Data)[c];
    if (ch.Valid != 1) continue;
    const std::string rx = Mod_Edit::FormatFre(ch.RX_Fre);
    // A channel whose transmit text equals its receive text is left out, since SaveRecord refuses
    // a roaming channel with equal frequencies. Comparing the formatted texts ignores differences
    // too small to be shown.
    if (Mod_Edit::FormatTxFreq(ch.RX_Fre, ch.Dup, ch.Offset_Fre) == rx) continue;
    quick.items.push_back(ModShowFreFun::RTrimNul(ch.Name) + "|" + NumFmt::Str(ch.ID));
    // Must grow together with quick.items: skipped channels make item positions and channel slots
    // differ. If only slots 0 and 5 qualify, item 1 leads to slot 5.
    QuickSlots.push_back(static_cast<int>(c));
  }
  // Items 0 to 15 sit at the position equal to their number, so the position itself is stored as
  // the colour code. The extra item after them gets position 16.
  for (int k = 0; k <= 15; ++k) Combo1[kColour].Add(NumFmt::Str(k));
  Combo1[kColour].Add(T(11912));
  for (int n : {11910, 11911, 11912}) Combo1[kSlot].Add(T(n));
}

void Frm_X_WanderCH_Core::ShowData() {
  const int e = Index();
  Work = Codeplug::WanderCHs(Data)[static_cast<std::size_t>(e)];
  FocusBox = -1;
  if (Work.Valid > 0) {
    Text1[kRx].text = Mod_Edit::FormatFre(Work.RX_Freq);
    Text1[kTx].text = Mod_Edit::FormatFre(Work.TX_Freq);
    Text1[kName].text = ModShowFreFun::RTrimNul(Work.WCName);
    Combo1[kColour].index = ListPosition(Combo1[kColour], Work.CC);
    Combo1[kSlot].index = ListPosition(Combo1[kSlot], Work.Slot);
  } else {
    Text1[kRx].text.clear();
    Text1[kTx].text.clear();
    // An unused entry starts with a proposed name and the last item of both lists (16 and 2),
    // which carry the same text. Nothing reaches the codeplug until SaveRecord succeeds.
    Text1[kName].text = Mod_Batch::DefaultRoamChannelName(e);
    Combo1[kColour].index = 16;
    Combo1[kSlot].index = 2;
  }
}

void Frm_X_WanderCH_Core::ChooseCombo(int i, int position) {
  ListEditorFrame::ChooseCombo(i, position);
  // The other two lists need no more than the base class does. The range check also keeps a
  // position of -1 from indexing QuickSlots.
  if (i != kQuick || position < 0 || position >= static_cast<int>(QuickSlots.size())) return;
  // The item keeps its channel slot: a name holding "|" or an ID that differs from the
  // slot still fills from the channel the person picked.
  const ChannelData& ch = Codeplug::CHs(Data)[static_cast<std::size_t>(QuickSlots[static_cast<std::size_t>(position)])];
  // Only the controls change here, not Work, and the name box keeps its text. The picked values
  // are checked on saving like typed ones.
  Text1[kRx].text = Mod_Edit::FormatFre(ch.RX_Fre);
  Text1[kTx].text = Mod_Edit::FormatTxFreq(ch.RX_Fre, ch.Dup, ch.Offset_Fre);
  Combo1[kColour].index = ListPosition(Combo1[kColour], ch.CC);
  Combo1[kSlot].index = ListPosition(Combo1[kSlot], ch.Slot);
}

// Drops each byte above 127 from the name. In UTF-8 all bytes of a non-ASCII character lie above
// 127, so the whole character goes and no stray half remains.
std::string Frm_X_WanderCH_Core::ChangeRule(int i, std::string text) {
  if (i != kName) return text;
  // Names are typed in ASCII.
  std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) > 127; });
  return text;
}

bool Frm_X_WanderCH_Core::SaveRecord() {
  const int e = Index();
  const std::string rx = BoxText(kRx), tx = BoxText(kTx), name = BoxText(kName);
  // Forgets the box of an earlier refusal, so the value after this call belongs to this save
  // alone.
  FocusBox = -1;
  // All three boxes must be empty to take the entry out of use; a name left beside empty
  // frequencies is refused below. Only Valid is cleared, so the other fields of the record keep
  // their old values.
  if (rx.empty() && tx.empty() && name.empty()) {
    Work.Valid = 0;
  } else {
    if (!NumFmt::IsNumeric(rx)) {
      FocusBox = kRx;
      Message(99122);
      return false;
    }
    if (!NumFmt::IsNumeric(tx)) {
      FocusBox = kTx;
      Message(99123);
      return false;
    }
    if (!Mod_Show_CBL::IsNameUnique(e, 19, name)) {
      FocusBox = kName;
      Message(99000);
      return false;
    }
    // The transmit frequency is held to the transmit limits, as the channel editor does.
    Notices notes;
    // The corrected texts go back into the boxes, and the values stored below are read from there.
    // What is saved is therefore what the person sees, which may differ from what was typed.
    Text1[kRx].text = ModShowFreFun::CheckChFreText(rx, Work.RX_Freq, 1, notes);
    Text1[kTx].text = ModShowFreFun::CheckChFreText(tx, Work.TX_Freq, 0, notes);
    UI::Show(notes);
    const double r = NumFmt::Val(Text1[kRx].text), t = NumFmt::Val(Text1[kTx].text);
    // This has to follow the correction, because two different entries can end up as the same
    // text. The comparison uses the shown text rather than the numbers.
    if (Text1[kRx].text == Text1[kTx].text) {
      Message(99124);
      return false;
    }
    // Reached only after the last refusal, so a failed save leaves the codeplug entry as it was. A
    // list without a choice (-1) is stored as 0.
    Work.Valid = 1;
    Work.RX_Freq = r;
    Work.TX_Freq = t;
    Work.CC = static_cast<uint8_t>(std::max(Combo1[kColour].index, 0));
    Work.Slot = static_cast<uint8_t>(std::max(Combo1[kSlot].index, 0));
    Work.WCName.Set(name);
  }
  Codeplug::WanderCHs(Data)[static_cast<std::size_t>(e)] = Work;
  return true;
}

// ---- GPS zone fences ---------------------------------------------------------------------------

Frm_X_ZONE_BARS_Core::Frm_X_ZONE_BARS_Core() : ListEditorFrame(8, 32, 22030) {
  FormName = "Frm_X_ZONE_BARS";
  HelpTag = "Frm_X_ZONE_BARS";
  struct L {
    const char* name;
    int label;
    const char* tag;
  };
  // The order gives each list its position in the class's Combo1 enum. The last two entries are
  // second copies of the hemisphere lists, for the other tab, and share label and tag with the
  // first ones.
  for (const L& l : {L{"ComboBox1_0", 22000, "On/Off"}, L{"ComboBox1_1", 22001, "Zone"},
                     L{"ComboBox1_9", 22002, "LatiDegree"}, L{"ComboBox1_10", 22005, "LatiKind"},
                     L{"ComboBox1_11", 22006, "LongtiDegree"}, L{"ComboBox1_12", 22009, "LongtiKind"},
                     L{"ComboBox1_5", 22005, "LatiKind"}, L{"ComboBox1_4", 22009, "LongtiKind"}}) {
    List& list = AddList(l.name, l.label);
    list.typing = false;
    list.tag = l.tag;
  }
  AddBox("TextBox1_7", 22003, 5, Keys::Any).tag = "LatiMinlnt";
  AddBox("TextBox1_8", 22007, 5, Keys::Any).tag = "LongtiMinlnt";
  AddBox("TextBox1_1", 22002, 9, Keys::Any).tag = "LatiMinMark";
  AddBox("TextBox1_0", 22006, 9, Keys::Any).tag = "LongtiMinMark";
  AddBox("txtText1_6", 22010, 6, Keys::Digits).tag = "Radius";
  for (Box& b : Text1) b.selectAllOnFocus = false;
}

bool Frm_X_ZONE_BARS_Core::Feet() {
  // The unit in force is that of the live settings, as the fence grid shows it.
  return Codeplug::OptionalExData(Data).DisUnitSet != 0;
}

void Frm_X_ZONE_BARS_Core::InitCombos() {
  for (List& l : Combo1) l.Clear();
  Combo1[kOnOff].Add(T(39006));
  Combo1[kOnOff].Add(T(39007));
  ZonePositions.clear();
  List& zone = Combo1[kZone];
  for (std::size_t i = 0; i < Codeplug::Zones(Data).size(); ++i) {
    const std::u16string_view raw = Codeplug::Zones(Data)[i].ZoneName.raw();
    const std::size_t first = raw.find_first_not_of(u' ');
    // Skips zones whose name is empty, all spaces or begins with a NUL. The npos test comes first
    // because it also covers an empty view, where raw[0] could not be read.
    if (first == std::u16string_view::npos || raw[0] == u'\0') continue;
    zone.items.push_back(Utf::ToU8(raw));
    ZonePositions.push_back(static_cast<int>(i));
  }
  // With zones 0 and 2 named and zone 1 not, the items lead to 0, 2 and 255. A position in this
  // list is thus not a zone number and has to go through ZonePositions.
  zone.items.emplace_back("Off");
  ZonePositions.push_back(255);
  for (int k : {kLatKind, kLatKind1}) {
    Combo1[k].Add(T(22040));
    Combo1[k].Add(T(22041));
  }
  for (int k : {kLonKind, kLonKind1}) {
    Combo1[k].Add(T(22042));
    Combo1[k].Add(T(22043));
  }
  // Each degree sits at the position equal to its value, so the position can be stored and
  // calculated with directly.
  for (int d = 0; d <= 90; ++d) Combo1[kLatDeg].Add(NumFmt::Str(d));
  for (int d = 0; d <= 180; ++d) Combo1[kLonDeg].Add(NumFmt::Str(d));
}

std::string Frm_X_ZONE_BARS_Core::RadiusText(int32_t metres) const {
  // One foot is finer than one metre, so rounding to whole feet loses nothing: 100 m shows as 328,
  // and 328 * 0.3048 = 99.97 is saved as 100 again.
  if (Feet()) return NumFmt::Str(static_cast<long long>(NumFmt::RoundHalfEven(metres * 3.2808399)));
  return NumFmt::Str(metres);
}

void Frm_X_ZONE_BARS_Core::ShowData() {
  Work = Codeplug::ZoneBars(Data)[static_cast<std::size_t>(Index())];
  Combo1[kOnOff].index = ListPosition(Combo1[kOnOff], Work.BarMode);
  Target = Work.BarZone;
  // A target with no item (250..254, or a zone without a name) shows no choice and is kept.
  const auto it = std::find(ZonePositions.begin(), ZonePositions.end(), Target);
  Combo1[kZone].index = it == ZonePositions.end() ? -1 : static_cast<int>(it - ZonePositions.begin());
  // BarPos holds latitude in 0 to 3 and longitude in 4 to 7, each as degrees, whole minutes,
  // hundredths of a minute and hemisphere.
  Combo1[kLatKind].index = Combo1[kLatKind1].index = ListPosition(Combo1[kLatKind], Work.BarPos[3]);
  Combo1[kLonKind].index = Combo1[kLonKind1].index = ListPosition(Combo1[kLonKind], Work.BarPos[7]);
  Text1[kLatMin].text = NumFmt::Format(Work.BarPos[1] + Work.BarPos[2] * 0.01, "#00.00");
  Text1[kLonMin].text = NumFmt::Format(Work.BarPos[5] + Work.BarPos[6] * 0.01, "#00.00");
  Combo1[kLatDeg].index = ListPosition(Combo1[kLatDeg], Work.BarPos[0]);
  Combo1[kLonDeg].index = ListPosition(Combo1[kLonDeg], Work.BarPos[4]);
  // Degrees 48, minutes 30 and hundredths 15 give 30.15 / 60 + 48 = 48.5025, shown as 48.50250.
  LatiDecimal = (Work.BarPos[2] * 0.01 + Work.BarPos[1]) / 60 + Work.BarPos[0];
  LongtiDecimal = (Work.BarPos[6] * 0.01 + Work.BarPos[5]) / 60 + Work.BarPos[4];
  Text1[kLatDec].text = NumFmt::Format(LatiDecimal, "#0.00000");
  Text1[kLonDec].text = NumFmt::Format(LongtiDecimal, "#0.00000");
  Text1[kRadius].text = RadiusText(Work.BarDistance);
}

void Frm_X_ZONE_BARS_Core::ChooseCombo(int i, int position) {
  ListEditorFrame::ChooseCombo(i, position);
  const int chosen = Combo1[static_cast<std::size_t>(i)].index;
  switch (i) {
    case kZone:
      // Target changes only when a real item is picked. Until then a stored target that has no
      // item survives the save.
      if (chosen >= 0) Target = ZonePositions[static_cast<std::size_t>(chosen)];
      break;
    // The hemisphere lists of the two tabs show the same choice.
    case kLatKind: Combo1[kLatKind1].index = chosen; break;
    case kLatKind1: Combo1[kLatKind].index = chosen; break;
    case kLonKind: Combo1[kLonKind1].index = chosen; break;
    case kLonKind1: Combo1[kLonKind].index = chosen; break;
    default: break;
  }
}

void Frm_X_ZONE_BARS_Core::CorrectDecimal(int box, double limit) {
  // A negative part would make the radio refuse the write: it becomes 0.
  double v = NumFmt::ParseNumber(Text1[static_cast<std::size_t>(box)].text).value_or(0.0);
  // Text that is no number counts as 0, and a latitude of 95.2 becomes 90.00000.
  v = std::clamp(v, 0.0, limit);
  Text1[static_cast<std::size_t>(box)].text = NumFmt::Format(v, "#0.00000");
}

void Frm_X_ZONE_BARS_Core::CorrectMinutes(int box, int degreeList, const char* limitText) {
  std::string& t = Text1[static_cast<std::size_t>(box)].text;
  // At the last degree the minutes must be zero, or the position would pass the pole or the 180
  // degree meridian.
  if (Combo1[static_cast<std::size_t>(degreeList)].Text() == limitText) {
    t = "00.00";
    return;
  }
  double v = NumFmt::ParseNumber(t).value_or(0.0);
  // Too many minutes do not carry into the degrees: 75 becomes 59.99 and the degree list stays as
  // chosen.
  if (v >= 60) v = 59.99;
  if (v < 0) v = 0;
  t = NumFmt::Format(v, "#00.00");
}

void Frm_X_ZONE_BARS_Core::CorrectRadius() {
  std::string& t = Text1[kRadius].text;
  // An empty box keeps the stored radius.
  if (!NumFmt::IsNumeric(t)) {
    t = RadiusText(Work.BarDistance);
    return;
  }
  if (!Feet()) {
    const double v = NumFmt::Val(t);
    if (v > 100000) t = "100000";
    // Reads the text again, since the line above may have replaced it. A radius below 9 m becomes
    // 10, while 9 itself is kept.
    if (NumFmt::Val(t) < 9) t = "10";
    return;
  }
  // The limits are tested in rounded metres, the unit that is stored. 27 feet round to 8 m and
  // become 33 feet (10 m); 328084 feet round to exactly 100000 m.
  auto metres = [&t] { return NumFmt::RoundHalfEven(NumFmt::Val(t) * 0.3048); };
  if (metres() > 100000) t = "328084";
  if (metres() < 9) t = "33";
}

void Frm_X_ZONE_BARS_Core::LostFocusRule(int i) {
  switch (i) {
    // The correction must come before the conversion, which reads the box text as it stands.
    case kLatDec: CorrectDecimal(kLatDec, 90); ConvertPosition(true); break;
    case kLonDec: CorrectDecimal(kLonDec, 180); ConvertPosition(true); break;
    case kLatMin: CorrectMinutes(kLatMin, kLatDeg, "90"); ConvertPosition(false); break;
    case kLonMin: CorrectMinutes(kLonMin, kLonDeg, "180"); ConvertPosition(false); break;
    case kRadius: CorrectRadius(); break;
    default: break;
  }
}

// Rewrites one notation from the other, both coordinates at once. The hemisphere is not touched,
// as ChooseCombo already mirrors it between the tabs.
void Frm_X_ZONE_BARS_Core::ConvertPosition(bool fromDecimal) {
  if (fromDecimal) {
    LatiDecimal = NumFmt::Val(Text1[kLatDec].text);
    LongtiDecimal = NumFmt::Val(Text1[kLonDec].text);
    // Carries minutes that would round up to a full degree. 12.99999 leaves 59.9994 minutes, shown
    // as 60.00, so the value becomes 13 and the boxes show 13 degrees 00.00.
    for (double* x : {&LatiDecimal, &LongtiDecimal})
      if (NumFmt::Format((*x - Whole(*x)) * 60, "#00.00") == "60.00") *x = Whole(*x) + 1;
    Combo1[kLatDeg].index = ListPosition(Combo1[kLatDeg], static_cast<int>(Whole(LatiDecimal)));
    Combo1[kLonDeg].index = ListPosition(Combo1[kLonDeg], static_cast<int>(Whole(LongtiDecimal)));
    Text1[kLatMin].text = NumFmt::Format((LatiDecimal - Whole(LatiDecimal)) * 60, "#00.00");
    Text1[kLonMin].text = NumFmt::Format((LongtiDecimal - Whole(LongtiDecimal)) * 60, "#00.00");
  } else {
    LatiDecimal = std::max(Combo1[kLatDeg].index, 0) + NumFmt::Val(Text1[kLatMin].text) / 60;
    LongtiDecimal = std::max(Combo1[kLonDeg].index, 0) + NumFmt::Val(Text1[kLonMin].text) / 60;
    Text1[kLatDec].text = NumFmt::Format(LatiDecimal, "#0.00000");
    Text1[kLonDec].text = NumFmt::Format(LongtiDecimal, "#0.00000");
  }
}

void Frm_X_ZONE_BARS_Core::SSTab1_Click(int tab) {
  if (tab == Tab) return;
  // Tab still names the tab being left, whose boxes hold the latest input; they are corrected and
  // then overwrite the other tab. That is why Tab is set last.
  if (Tab == 1) {
    LostFocusRule(kLatDec);
    LostFocusRule(kLonDec);
    ConvertPosition(true);
  } else {
    LostFocusRule(kLatMin);
    LostFocusRule(kLonMin);
    ConvertPosition(false);
  }
  Tab = tab;
}

bool Frm_X_ZONE_BARS_Core::SaveRecord() {
  // The boxes of the tab shown are corrected as OK corrects them, whichever button saves,
  // so a box still holding the focus is not stored as typed.
  if (Tab == 0) {
    LostFocusRule(kLatMin);
    LostFocusRule(kLonMin);
  } else {
    // Each call converts both coordinates, so the first may still read an uncorrected latitude.
    // The second converts again once both boxes are corrected, and the fields below come from that
    // result.
    LostFocusRule(kLonDec);
    LostFocusRule(kLatDec);
  }
  CorrectRadius();
  Work.BarMode = static_cast<uint8_t>(std::max(Combo1[kOnOff].index, 0));
  Work.BarZone = static_cast<uint8_t>(Target);
  Work.BarPos[0] = static_cast<int16_t>(std::max(Combo1[kLatDeg].index, 0));
  // Reading the first tab's lists is enough on either tab: ConvertPosition has filled the degrees
  // and ChooseCombo has mirrored the hemisphere.
  Work.BarPos[3] = static_cast<int16_t>(std::max(Combo1[kLatKind].index, 0));
  Work.BarPos[4] = static_cast<int16_t>(std::max(Combo1[kLonDeg].index, 0));
  Work.BarPos[7] = static_cast<int16_t>(std::max(Combo1[kLonKind].index, 0));
  for (auto [box, at] : {std::pair{kLatMin, 1}, std::pair{kLonMin, 5}}) {
    const double v = NumFmt::Val(Text1[static_cast<std::size_t>(box)].text);
    Work.BarPos[static_cast<std::size_t>(at)] = static_cast<int16_t>(Whole(v));
    // Rounding is needed because 30.15 - 30 is slightly below 0.15 in binary; cutting off would
    // store 14 hundredths instead of 15.
    Work.BarPos[static_cast<std::size_t>(at + 1)] = static_cast<int16_t>(NumFmt::RoundHalfEven((v - Whole(v)) * 100));
  }
  const double r = NumFmt::Val(Text1[kRadius].text);
  Work.BarDistance = static_cast<int32_t>(Feet() ? NumFmt::RoundHalfEven(r * 0.3048) : r);
  Codeplug::ZoneBars(Data)[static_cast<std::size_t>(Index())] = Work;
  return true;
}

namespace RoamFenceEditors {

// The caller owns the editor. Each call builds a new one with its own Work, and a null result has
// to be tested for before use.
std::unique_ptr<ListEditorFrame> Make(int kind) {
  if (kind == 19) return std::make_unique<Frm_X_WanderCH_Core>();
  if (kind == 8) return std::make_unique<Frm_X_ZONE_BARS_Core>();
  return nullptr;
}

}  // namespace RoamFenceEditors
