/*
 * Fills the DTMF controls from the live codeplug record, applies edits to them, and writes changed
 * settings back on OK. Form_Load keeps the record in loaded_, repairs a copy for display, sets the
 * lists through ComboBox1_Click and ends by recording what the controls show in shown_.
 * CommandOK_Click checks the kill and stun codes, then Store compares a fresh FromControls with
 * shown_ member by member. Form_Load therefore has to run before an OK. The code boxes follow two
 * other controls: a new interval character or own ID is carried into the ANI codes, with ownId_
 * remembering the ID they hold so far.
 */
#include "editors/core/dtmf_editor.h"

#include <algorithm>

#include "lists/list_update.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/lang.h"
#include "model/records/data_head.h"
#include "platform/ui.h"
#include "platform/utf.h"
#include "editors/core/signal_texts.h"

namespace {

std::string T(int n) { return ModFunLang::GetLangText(n, "OTHER"); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An empty text is not a number here, so a blank own ID is shown as "000" by Form_Load.
bool AllDigits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit); }

// The item equal to the text, else the first item.
int FindOrFirst(const EditView::Combo& c, const std::string& text) {
  // An empty list gives -1, so the result can be stored as the list index without a further check.
  const int i = c.Find(text);
  return i >= 0 ? i : (c.items.empty() ? -1 : 0);
}

// The position plus 10 is the stored value: "A" is 10, "*" is 14, "#" is 15.
constexpr std::array<const char*, 6> kCodeChars{"A", "B", "C", "D", "*", "#"};

}  // namespace

const char* FrmDTMF_Core::ListTag(int i) {
  switch (i) {
    case 2: return "DTMF Transmitting Time";
    case 5: return "DTMF Interval Character";
    case 6: return "Group Code";
    case 7: return "Decoding Response";
    case 8: return "First Digit Time";
    case 9: return "Pretime";
    case 10: return "Auto Reset Time";
    case 11: return "Time lapse after encode";
    case 12: return "PTT ID Pause Time";
    case 14: return "D Code Pause";
    default: return "";
  }
}

const char* FrmDTMF_Core::BoxTag(int box) {
  switch (box) {
    case 16: return "PTT ID Starting";
    case 17: return "PTT ID Ending";
    case 18: return "Remotely Kill";
    case 19: return "Remotely Stun";
    default: return box >= 0 && box < 16 ? "DTMF Encode" : "";
  }
}

std::string FrmDTMF_Core::CodeToShow(std::u16string_view stored, int length) {
  if (length < 1) return "";
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), stored.size());
  // The cut to the stored length comes before the trim and the change to display characters,
  // because the length counts stored characters.
  return ModPubFun::DtmfDataToShow(ModShowFreFun::RTrimNul(Utf::ToU8(stored.substr(0, n))));
}

std::string FrmDTMF_Core::PadOwnId(std::string_view id) {
  // "7" becomes "700", an empty text "000", and "12345" is cut to "123".
  std::string s(id);
  while (s.size() < 3) s += '0';
  return s.substr(0, 3);
}

std::string FrmDTMF_Core::WithInterval(const std::string& code, char interval, const std::string& ownId) {
  // With own ID "456" and interval '#', "123*456" becomes "123#456" and "*456" becomes "#456". Any
  // non-digit in the interval place is accepted, because the list has already moved on and the old
  // character is no longer known. A code that does not end in the own ID is returned unchanged.
  std::string c = code;
  if (c.size() == 7 && AllDigits(std::string_view(c).substr(0, 3)) && AllDigits(std::string_view(c).substr(4, 3)) &&
      c.substr(4, 3) == ownId && !IsDigit(c[3]))
    c[3] = interval;
  else if (c.size() == 4 && AllDigits(std::string_view(c).substr(1, 3)) && c.substr(1, 3) == ownId && !IsDigit(c[0]))
    c[0] = interval;
  return c;
}

std::string FrmDTMF_Core::WithOwnId(const std::string& code, char interval, const std::string& from,
                                    const std::string& to) {
  // With interval '*', from "456" and to "789", "123*456" becomes "123*789" and "*456" becomes
  // "*789". Unlike WithInterval, the interval character must match exactly.
  std::string c = code;
  // Only a code that carries the own ID being replaced is an ANI code; a code that calls
  // another ID after the interval character is left alone.
  if (c.size() == 7 && AllDigits(std::string_view(c).substr(0, 3)) && c[3] == interval && c.substr(4, 3) == from)
    c.replace(4, 3, to);
  else if (c.size() == 4 && c[0] == interval && c.substr(1, 3) == from)
    c.replace(1, 3, to);
  return c;
}

char FrmDTMF_Core::Interval() const {
  // Falls back to '*' while list 5 shows no text, the same character an out-of-range stored value
  // is repaired to.
  const std::string& t = ComboBox1[5].Text();
  return t.empty() ? '*' : t[0];
}

void FrmDTMF_Core::Form_Load() {
  CurDTMFEditID = 0;
  FocusBox = -1;
  Unloaded = false;

  // Captions.
  Caption = "DTMF";
  Frame1 = T(1602);
  Label2 = T(1603);
  Label4[2] = T(1741);
  Label4[4] = T(3002);
  // Labels 5 to 12 take the consecutive texts 1604 to 1611.
  for (int i = 5; i <= 12; ++i) Label4[static_cast<std::size_t>(i)] = T(1604 + i - 5);
  Label4[14] = T(1615);
  CheckBox1[0].caption = T(1612);
  CheckBox1[1].caption = T(1614);
  CommandSpecial = T(3003);
  CommandOK = T(90000);
  CommandCANCEL = T(90001);
  for (int i = 0; i < 16; ++i) Label3[static_cast<std::size_t>(i)] = "M" + std::to_string(i + 1);
  Label3[16] = SignalTexts::OptionText(60302);
  Label3[17] = SignalTexts::OptionText(60303);
  Label3[18] = SignalTexts::OptionText(60069);
  Label3[19] = SignalTexts::OptionText(60093);

  // Item lists.
  for (int i : kLists) ComboBox1[static_cast<std::size_t>(i)].Clear();
  const std::string ms = T(1780);
  for (const char* v : {"50", "100", "200", "300", "500"}) ComboBox1[2].Add(v + ms);
  for (const char* c : kCodeChars) ComboBox1[5].Add(c);
  // The extra first item shifts the letters by one against list 5: here "A" is item 1, and item 0
  // is stored as 255 by FromControls.
  ComboBox1[6].Add(T(1755));
  for (const char* c : kCodeChars) ComboBox1[6].Add(c);
  for (int n : {1650, 1651, 1653}) ComboBox1[7].Add(T(n));
  for (int n = 0; n <= 250; ++n) ComboBox1[8].Add(std::to_string(10 * n));
  // These two lists start at 10, not 0, so the stored value is the item index plus 1: item 0 shows
  // "10" and is stored as 1.
  for (int n = 1; n <= 250; ++n) {
    ComboBox1[9].Add(std::to_string(10 * n));
    ComboBox1[11].Add(std::to_string(10 * n));
  }
  for (int n = 0; n <= 250; ++n) ComboBox1[10].Add(std::to_string(n));
  ComboBox1[12].Add(T(1755));
  // This list starts at 5, so its number is stored and not its index. The fill is provisional:
  // RebuildPauseList replaces it further down, once the reset time is known.
  for (int n = 5; n <= 75; ++n) ComboBox1[12].Add(std::to_string(n));
  const std::string step = T(1781);
  ComboBox1[14].Add(T(1755));
  for (int n = 1; n <= 16; ++n) ComboBox1[14].Add(std::to_string(n) + step);

  // Controls from the live record. Out-of-range values are repaired in a copy for the display
  // only: the live record changes on OK, and only in the settings the person changed.
  loaded_ = Codeplug::DataHead(Data).DTMFSetData;
  DTMFData d = loaded_;
  if (d.DTMFSpeed < 0 || d.DTMFSpeed > 4) d.DTMFSpeed = 0;
  ComboBox1_Click(2, d.DTMFSpeed);

  const std::string id = ModShowFreFun::RTrimNul(d.DTMFID);
  // Only decimal digits make an own ID the radio can send.
  const std::string shownId = AllDigits(id) ? PadOwnId(id) : "000";
  d.DTMFID.Set(shownId);
  // Text3 has to be set before list 5 is clicked below, because that handler passes it to
  // WithInterval as the own ID.
  Text3 = shownId;
  ownId_ = shownId;

  if (d.InterCode < 10 || d.InterCode > 15) d.InterCode = 14;
  ComboBox1_Click(5, d.InterCode - 10);
  // Anything outside 10..15, including the 255 that FromControls writes for the first item,
  // becomes 9 and so selects item 0. A stored 12 selects item 3, "C".
  if (d.GroupCode < 10 || d.GroupCode > 15) d.GroupCode = 9;
  ComboBox1_Click(6, d.GroupCode - 9);

  // The boxes are filled after the interval list was clicked, so the click cannot rewrite the
  // loaded codes: a stored code with another interval character is shown as it is.
  TextBox1[16] = CodeToShow(d.DTMFEncStart.Code.raw(), d.DTMFEncStart.Length);
  TextBox1[17] = CodeToShow(d.DTMFEncEnd.Code.raw(), d.DTMFEncEnd.Length);
  TextBox1[18] = CodeToShow(d.DTMFKill.Code.raw(), d.DTMFKill.Length);
  TextBox1[19] = CodeToShow(d.DTMFStun.Code.raw(), d.DTMFStun.Length);
  for (std::size_t i = 0; i < d.DTMFEncInfo.size(); ++i)
    TextBox1[i] = CodeToShow(d.DTMFEncInfo[i].Code.raw(), d.DTMFEncInfo[i].Length);
  // A box holds no more than its limit, whatever the stored length says.
  for (std::size_t i = 0; i < TextBox1.size(); ++i) {
    const std::u16string shown = Utf::ToU16(TextBox1[i]);
    const auto limit = static_cast<std::size_t>(MaxLength(static_cast<int>(i)));
    if (shown.size() > limit) TextBox1[i] = Utf::ToU8(std::u16string_view(shown).substr(0, limit));
  }

  if (d.UncodeAck < 0 || d.UncodeAck > 2) d.UncodeAck = 0;
  ComboBox1_Click(7, d.UncodeAck);
  if (d.EncodeDelay < 0 || d.EncodeDelay > 250) d.EncodeDelay = 0;
  ComboBox1_Click(8, d.EncodeDelay);
  // The lookup goes by text: a stored 25 finds "250". A stored 0 has no item and shows "10", yet
  // Store keeps the 0 as long as the list is not changed.
  ComboBox1_Click(9, FindOrFirst(ComboBox1[9], std::to_string(10 * d.DTMF_TM)));

  // The pause list follows the reset time: it is built for the stored reset time before the
  // pause is looked up, so a stored pause above 75 that the reset time allows is kept.
  const int reset = FindOrFirst(ComboBox1[10], std::to_string(d.DTMF_DECTM));
  // The index is set directly, without the click handler, so that the pause list is rebuilt once
  // with a selection in place. RebuildPauseList does nothing while list 12 has no selection, hence
  // the 0 on the next line.
  ComboBox1[10].index = reset;
  ComboBox1[12].index = 0;
  RebuildPauseList();
  if (d.DTMF_LOCKOUTTM >= 5) {
    ComboBox1_Click(12, FindOrFirst(ComboBox1[12], std::to_string(d.DTMF_LOCKOUTTM)));
  } else {
    d.DTMF_LOCKOUTTM = 0;
    ComboBox1_Click(12, 0);
  }
  // This click rebuilds the pause list again; the pause just chosen survives because it is looked
  // up by its text.
  ComboBox1_Click(10, reset);
  ComboBox1_Click(11, FindOrFirst(ComboBox1[11], std::to_string(10 * d.DTMF_ENDTM)));
  ComboBox1_Click(14, d.D_Code >= 0 && d.D_Code <= 16 ? d.D_Code : 0);

  // A value of 2 or more is shown unticked, and so is 0 or a negative one; only 1 ticks the box.
  for (int k = 0; k < 2; ++k) {
    int16_t& flag = k == 0 ? d.DTMF_Beep : d.PTTID;
    if (flag < 2) {
      CheckBox1[static_cast<std::size_t>(k)].ticked = flag > 0;
    } else {
      CheckBox1[static_cast<std::size_t>(k)].ticked = false;
      flag = 0;
    }
  }
  // Must stay the last step: Store takes every later difference from this snapshot as an edit by
  // the person.
  shown_ = FromControls(loaded_);
}

void FrmDTMF_Core::RebuildPauseList() {
  EditView::Combo& pause = ComboBox1[12];
  if (pause.index < 0) return;
  // The text is taken before the list is cleared, since the index alone would point at another
  // number afterwards.
  const std::string before = pause.Text();
  const int reset = std::atoi(ComboBox1[10].Text().c_str());
  pause.Clear();
  pause.Add(T(1755));
  // A reset time below 5 adds nothing here and leaves only the first item.
  for (int n = 5; n <= reset; ++n) pause.Add(std::to_string(n));
  // A pause that no longer fits falls back to the first item: "60" is lost when the reset time
  // drops to 40, while "30" stays selected.
  pause.index = FindOrFirst(pause, before);
}

void FrmDTMF_Core::ComboBox1_Click(int i, int index) {
  if (i < 0 || i >= static_cast<int>(ComboBox1.size())) return;
  EditView::Combo& c = ComboBox1[static_cast<std::size_t>(i)];
  // An index outside the list selects the first item, or none when the list is empty.
  if (index < 0 || index >= static_cast<int>(c.items.size())) index = c.items.empty() ? -1 : 0;
  c.index = index;
  if (i == 10) {
    RebuildPauseList();
  } else if (i == 5) {
    // Read after the index was set, so this is the new character. The loop covers boxes 0 to 17;
    // the kill and stun boxes keep their codes.
    const char interval = Interval();
    for (int b = 0; b <= 17; ++b)
      TextBox1[static_cast<std::size_t>(b)] = WithInterval(TextBox1[static_cast<std::size_t>(b)], interval, Text3);
  }
}

void FrmDTMF_Core::Text3_LostFocus() {
  // The padded ID is what goes into the codes, so padding comes first: typing "7" puts "700" into
  // them.
  Text3 = PadOwnId(Text3);
  const char interval = Interval();
  for (int b = 0; b <= 17; ++b)
    TextBox1[static_cast<std::size_t>(b)] = WithOwnId(TextBox1[static_cast<std::size_t>(b)], interval, ownId_, Text3);
  // Updated only after the loop, which needs the previous ID to recognise the codes that carry it.
  ownId_ = Text3;
}

void FrmDTMF_Core::TextBox1_GotFocus(int box) {
  if (box >= 0 && box < kCodeBoxes) CurDTMFEditID = static_cast<int16_t>(box);
}

const std::string& FrmDTMF_Core::SetCodeText(int box, std::string_view text) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kNone;
  if (box < 0 || box >= kCodeBoxes) return kNone;
  auto& t = TextBox1[static_cast<std::size_t>(box)];
  t = SignalTexts::BoxText(TextRules::Keys::DtmfCode, text, static_cast<std::size_t>(MaxLength(box)));
  return t;
}

const std::string& FrmDTMF_Core::SetText3(std::string_view text) {
  Text3 = SignalTexts::BoxText(TextRules::Keys::Digits, text, 3);
  return Text3;
}

int32_t FrmDTMF_Core::TextBox1_KeyPress(int32_t code) { return SignalTexts::KeyPress(TextRules::Keys::DtmfCode, code); }
int32_t FrmDTMF_Core::Text3_KeyPress(int32_t code) { return SignalTexts::KeyPress(TextRules::Keys::Digits, code); }

bool FrmDTMF_Core::SpecialAvailable() const { return Composer && CurDTMFEditID >= 0 && CurDTMFEditID <= 17; }

bool FrmDTMF_Core::CommandSpecial_Click() {
  if (!SpecialAvailable()) return false;
  const auto code = Composer(ComboBox1[5].Text(), Text3);
  // No code means the composer was cancelled; the box keeps its text.
  if (!code) return false;
  // Goes through SetCodeText, so a composed code meets the same filter and length limit as a typed
  // one.
  SetCodeText(CurDTMFEditID, *code);
  return true;
}

bool FrmDTMF_Core::CommandOK_Click() {
  // Both codes are compared after trimming, and two empty boxes are accepted. The refusal returns
  // before Store, so neither the live record nor Unloaded changes.
  const std::string kill = ModShowFreFun::RTrimNul(TextBox1[kKillBox]);
  if (!kill.empty() && kill == ModShowFreFun::RTrimNul(TextBox1[kStunBox])) {
    FocusBox = kKillBox;
    UI::MsgBox(T(3001), UI::Buttons::OK);
    return false;
  }
  // Stored at once, in the same handler as the check: no close can come between them. The
  // references into the codes are only checked again when something was stored.
  if (Store()) Mod_Update::CheckChannelSignallingRefs();
  Unloaded = true;
  return true;
}

DTMFData FrmDTMF_Core::FromControls(const DTMFData& base) const {
  // Starting from the base record keeps the members that have no control here.
  DTMFData d = base;
  // A list without a selection counts as item 0.
  auto item = [this](int i) { return static_cast<int16_t>(std::max(0, ComboBox1[static_cast<std::size_t>(i)].index)); };
  d.DTMFSpeed = item(2);
  d.DTMFID.Set(PadOwnId(Text3));
  d.InterCode = static_cast<int16_t>(item(5) + 10);
  d.GroupCode = static_cast<int16_t>(item(6) == 0 ? 255 : item(6) + 9);
  d.UncodeAck = item(7);
  d.EncodeDelay = item(8);
  d.DTMF_TM = static_cast<int16_t>(item(9) + 1);
  d.DTMF_DECTM = item(10);
  d.DTMF_ENDTM = static_cast<int16_t>(item(11) + 1);
  // The list ends at the reset time, whose own list ends at 250, so the number fits the byte it is
  // cast to.
  d.DTMF_LOCKOUTTM = item(12) == 0 ? 0 : static_cast<int16_t>(static_cast<uint8_t>(std::atoi(ComboBox1[12].Text().c_str())));
  d.D_Code = item(14);
  d.DTMF_Beep = ModPubFun::CheckToData(CheckBox1[0].ticked ? 1 : 0);
  d.PTTID = ModPubFun::CheckToData(CheckBox1[1].ticked ? 1 : 0);
  const auto put = SignalTexts::PutDtmfCode;
  put(d.DTMFEncStart, TextBox1[16]);
  put(d.DTMFEncEnd, TextBox1[17]);
  put(d.DTMFKill, TextBox1[18]);
  put(d.DTMFStun, TextBox1[19]);
  for (std::size_t i = 0; i < d.DTMFEncInfo.size(); ++i) put(d.DTMFEncInfo[i], TextBox1[i]);
  return d;
}

bool FrmDTMF_Core::Store() {
  // A setting whose control still shows what the load showed keeps its stored value, so that
  // opening the editor and pressing OK changes nothing (a stored value the controls cannot show,
  // such as the new codeplug's PTT ID 10, is not replaced by what its control shows).
  const DTMFData now = FromControls(loaded_);
  DTMFData& d = Codeplug::DataHead(Data).DTMFSetData;
  // Kept to tell the caller whether the live record really changed; only then are the channel
  // references checked again.
  const DTMFData before = d;
  // Compares with what the load showed and not with the live value. A live DTMF_TM of 0 shows
  // "10", which reads back as 1 both in shown_ and in now, so the two agree and the 0 stays.
  auto take = [&](auto DTMFData::*field) {
    if (!(now.*field == shown_.*field)) d.*field = now.*field;
  };
  take(&DTMFData::DTMFEncStart);
  take(&DTMFData::DTMFEncEnd);
  take(&DTMFData::DTMFKill);
  take(&DTMFData::DTMFStun);
  for (std::size_t i = 0; i < d.DTMFEncInfo.size(); ++i)
    if (!(now.DTMFEncInfo[i] == shown_.DTMFEncInfo[i])) d.DTMFEncInfo[i] = now.DTMFEncInfo[i];
  for (auto field : {&DTMFData::InterCode, &DTMFData::GroupCode, &DTMFData::UncodeAck, &DTMFData::DTMF_TM,
                     &DTMFData::EncodeDelay, &DTMFData::DTMF_DECTM, &DTMFData::DTMF_Beep, &DTMFData::DTMF_ENDTM,
                     &DTMFData::DTMF_LOCKOUTTM, &DTMFData::DTMFSpeed, &DTMFData::PTTID, &DTMFData::D_Code})
    take(field);
  take(&DTMFData::DTMFID);
  return !(d == before);
}
