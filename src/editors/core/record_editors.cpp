/*
 * Implements the editors for single records of several lists on top of ListEditorFrame, plus the
 * factory that picks one by list kind. Each editor's constructor sets its list kind, record count
 * and controls; ShowData then copies the record into the controls and SaveRecord checks and stores
 * them. Some editors change a Work copy and write it back whole on saving, while others write
 * straight into Data once their checks have passed. Leaving the main field empty takes a record
 * out of use in the radio ID, address book and message editors, and in the band editors except for
 * the VFO.
 */
#include "editors/core/record_editors.h"

#include <algorithm>
#include <cmath>

#include "lists/list_kinds.h"
#include "lists/list_update.h"
#include "lists/unique_names.h"
#include "lists/value_text.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/stored_form.h"
#include "platform/numfmt.h"
#include "platform/ui_show.h"
#include "platform/utf.h"

namespace {

using TextRules::Keys;

using TextRules::StoreWithNul;

// Only spaces are removed. Line breaks stay, which is why the message editor strips them
// separately before it tests for empty text.
std::string Trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return std::string(s.substr(a, b - a));
}

// Eight digits at most keep the value within 32 bits. HexValue relies on such a check, since
// std::stoul throws on text without digits.
bool IsHexText(std::string_view s) {
  return !s.empty() && s.size() <= 8 &&
         std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

uint32_t HexValue(std::string_view s) { return static_cast<uint32_t>(std::stoul(std::string(s), nullptr, 16)); }

}  // namespace

// ---- radio IDs ---------------------------------------------------------------------------

Frm_X_Person_Core::Frm_X_Person_Core() : ListEditorFrame(1, 250, 20100) {
  FormName = "Frm_X_Person";
  AddBox("Text1_0", 20110, 8, Keys::Digits).oneByteOnly = true;
  AddBox("Text1_1", 20111, 26, Keys::Any);
  AddList("Combo1", 20101);
}

int Frm_X_Person_Core::GetByteLen(const std::string& text) { return TextRules::ByteLength(text); }

void Frm_X_Person_Core::InitCombos() {
  Combo1[0].Clear();
  for (int i = 0; i <= 15; ++i) Combo1[0].Add(std::to_string(i));
  Combo1[0].index = 0;
}

void Frm_X_Person_Core::ShowData() {
  const SelfCodeData& p = Data.Persons[static_cast<std::size_t>(Index())];
  // A record out of use may still hold old values, because clearing it resets only Valid; they are
  // not shown.
  if (p.Valid < 1) {
    Text1[0].text.clear();
    Text1[1].text.clear();
    Combo1[0].index = 0;
    return;
  }
  Text1[0].text = std::to_string(p.Code);
  Combo1[0].index = p.CC >= 0 && p.CC <= 15 ? p.CC : 0;
  Text1[1].text = ModShowFreFun::RTrimNul(p.Name);
}

void Frm_X_Person_Core::Text1_GotFocus(int i) {
  // Entering an empty name box proposes the default name, which the person can then edit.
  if (i == 1 && BoxText(1).empty()) Text1[1].text = Mod_Batch::DefaultRadioIdName(Index());
}

void Frm_X_Person_Core::LostFocusRule(int i) {
  if (i != 0) return;
  std::string t = Mod_Show_CBL::FormatDigitText(Text1[0].text, 0);
  // The highest radio ID is the top of the stored code's range; the lowest is 1, as 0 is no
  // radio's ID (the stored code holds 0 in a record out of use).
  const double highest = static_cast<double>(StoredForm::RangeOf(StoredForm::FieldOf<&SelfCodeData::Code>()).hi);
  // Typing 0 gives 1, and a number above the range gives the highest storable code. Text that does
  // not parse as a number is left as formatted.
  if (const auto v = NumFmt::ParseNumber(t)) t = std::to_string(static_cast<int64_t>(std::clamp(*v, 1.0, highest)));
  Text1[0].text = t;
}

bool Frm_X_Person_Core::SaveRecord() {
  SelfCodeData& p = Data.Persons[static_cast<std::size_t>(Index())];
  // Read before the record changes, because the reference check at the end is given the earlier
  // state.
  const int16_t oldValid = p.Valid;
  Normalise(0);
  const std::string number = BoxText(0);
  if (number.empty()) {
    p.Valid = 0;
  } else {
    std::string name = BoxText(1);
    // The check sees the name as typed, before an empty one is replaced by the default. It comes
    // ahead of all writes, so a refusal leaves the record untouched.
    if (!Mod_Show_CBL::IsNameUnique(Index(), 1, name)) {
      Message(99000);
      return false;
    }
    if (name.empty()) name = Mod_Batch::DefaultRadioIdName(Index());
    p.Code = static_cast<int32_t>(NumFmt::Val(number));
    p.CC = static_cast<int16_t>(std::max(Combo1[0].index, 0));
    StoreWithNul(p.Name, name);
    p.Valid = 1;
  }
  // This runs after clearing as well as after storing; it takes the 1-based row, while the name
  // functions take the 0-based index.
  Mod_Update::CheckChannelRadioIdRef(Row(), oldValid);
  return true;
}

// ---- address book ------------------------------------------------------------------------

Frm_X_CB_Core::Frm_X_CB_Core() : ListEditorFrame(4, 128, 20400) {
  FormName = "Frm_X_CB";
  HelpTag = "FrmAnalogAddressBook";
  AddBox("Text1_0", 20410, 14, Keys::Digits).inputMethod = false;
  // The name field holds 15 characters of radio text: two-byte characters are held to its
  // bytes, so that none is cut in half when it is written.
  AddBox("Text1_1", 20411, 15, Keys::Any);
}

void Frm_X_CB_Core::ShowData() {
  const CommunicationUnit& c = Data.CBs[static_cast<std::size_t>(Index())];
  if (c.Valid < 1) {
    Text1[0].text.clear();
    Text1[1].text.clear();
    return;
  }
  // Num limits how much of the stored number is shown, matching the length written by SaveRecord.
  Text1[0].text = Mod_Show_CBL::TrimToLen(c.CallID, c.Num);
  Text1[1].text = ModShowFreFun::RTrimNul(c.CBName);
}

void Frm_X_CB_Core::LostFocusRule(int i) {
  if (i == 0 && !NumFmt::IsNumeric(Text1[0].text)) Text1[0].text.clear();
}

// Both uniqueness checks come before the first write, so a refused save changes nothing. An empty
// number skips them and only marks the record out of use, whatever the name box holds.
bool Frm_X_CB_Core::SaveRecord() {
  CommunicationUnit& c = Data.CBs[static_cast<std::size_t>(Index())];
  Normalise(0);
  const std::string number = BoxText(0);
  if (number.empty()) {
    c.Valid = 0;
    return true;
  }
  if (!Mod_Show_CBL::IsNumberUnique(Index(), 4, number, 0)) {
    Message(99001);
    return false;
  }
  const std::string name = BoxText(1);
  if (!Mod_Show_CBL::IsNameUnique(Index(), 4, name)) {
    Message(99000);
    return false;
  }
  // The length is counted in UTF-16 units, not in bytes of the UTF-8 text.
  c.Num = static_cast<int16_t>(Utf::ToU16(number).size());
  StoreWithNul(c.CallID, number);
  StoreWithNul(c.CBName, name);
  c.Valid = 1;
  return true;
}

// ---- messages ----------------------------------------------------------------------------

Frm_X_SMS_Core::Frm_X_SMS_Core(int kind) : ListEditorFrame(kind, 100, 20903) {
  FormName = "Frm_X_SMS";
  HelpTag = "FrmPrefabricatedSMS";
  Box& b = AddBox("Text1_1", 20911, 100, Keys::Any);
  // Being multi-line, the box is exempt from the frame's byte limit; ChangeRule applies the 100
  // bytes instead.
  b.multiLine = true;
  b.selectAllOnFocus = false;
}

// Three lists share this editor, and the kind given at construction chooses which one is read and
// written.
SMSData* Frm_X_SMS_Core::Entry() {
  auto& list = Kind == 10 ? Data.SMS10 : Kind == 11 ? Data.SMS11 : Data.PreSMSs;
  return &list[static_cast<std::size_t>(Index())];
}

// A line feed that already follows a carriage return is left alone, so converting twice does not
// double the break: "a\nb" becomes "a\r\nb" and then stays so.
std::string Frm_X_SMS_Core::LfToCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
    out.push_back(text[i]);
  }
  return out;
}

// A carriage return is dropped only directly before a line feed; one standing alone is kept.
std::string Frm_X_SMS_Core::CrLfToLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out.push_back(text[i]);
  return out;
}

void Frm_X_SMS_Core::ShowData() {
  // A caret line noted for the previous record must not be applied to this one.
  CaretRestore = false;
  Work = *Entry();
  Text1[0].text = Work.Valid < 1 ? std::string() : CrLfToLf(ModShowFreFun::RTrimNul(Work.Context));
}

std::string Frm_X_SMS_Core::ChangeRule(int, std::string text) {
  // The limit counts the line breaks as the record holds them (CR LF).
  const std::string crlf = LfToCrLf(Trim(text));
  if (!ModShowFreFun::IsStrTooLong(crlf, 100)) return text;
  std::string cut = ModPubFun::LeftByteStr(crlf, 100);
  if (!cut.empty() && cut.back() == '\r') cut.pop_back();  // half a line break
  return CrLfToLf(cut);
}

void Frm_X_SMS_Core::Text1_KeyUp_Enter(int32_t line) {
  CaretLine = line;
  CaretRestore = true;
}

// Gives the line after the one noted at the last Enter, or nothing when no Enter was noted since
// the record was shown.
std::optional<int32_t> Frm_X_SMS_Core::CaretTarget() const {
  if (!CaretRestore) return std::nullopt;
  return CaretLine + 1;
}

bool Frm_X_SMS_Core::SaveRecord() {
  const std::string text = LfToCrLf(BoxText(0));
  std::string bare;
  for (char c : text)
    if (c != '\r' && c != '\n') bare.push_back(c);
  // A message of only spaces and line breaks counts as empty. It takes the record out of use but
  // leaves the other fields of Work as they were.
  if (!Trim(bare).empty()) {
    Work.Code = 0;
    StoreWithNul(Work.Context, text);
    Work.Readed = 0;
    Work.Attr = 0;
    Work.Valid = 1;
  } else {
    Work.Valid = 0;
  }
  *Entry() = Work;
  return true;
}

// ---- AES keys ----------------------------------------------------------------------------

Frm_X_EMG_Code_Core::Frm_X_EMG_Code_Core() : ListEditorFrame(16, 255, 21600) {
  FormName = "Frm_X_EMG_Code";
  AddList("ComboBox1", 21610).typing = false;  // the id is picked from the list only
  AddBox("txtText1_0", 21611, 64, Keys::Hex).selectAllOnFocus = false;
}

void Frm_X_EMG_Code_Core::InitCombos() {
  // Item 0 is the text for no id and item i is id i, so the list index can serve directly as
  // key_id, from 0 to 255.
  EditView::Combo& c = Combo1[0];
  c.Clear();
  c.Add(T(20050));
  for (int i = 1; i <= 255; ++i) c.Add(std::to_string(i));
}

void Frm_X_EMG_Code_Core::ShowData() {
  Work = Data.EMG_Code32s[static_cast<std::size_t>(Index())];
  Combo1[0].index = Work.key_id;
  // The digits typed are the rightmost aes_key_num of the stored key: a key stored
  // right-aligned shows as it was typed, and OK without a change leaves it as it is.
  const std::string key = TextRules::FilterText(Keys::Hex, ModShowFreFun::TrimNul(Work.EMG_Key));
  // The minimum keeps the substr start from going below zero when the stored count exceeds the
  // digits present.
  const std::size_t n = std::min<std::size_t>(Work.aes_key_num, key.size());
  shownKey_ = key.substr(key.size() - n);
  Text1[0].text = shownKey_;
}

void Frm_X_EMG_Code_Core::ChooseCombo(int i, int position) {
  ListEditorFrame::ChooseCombo(i, position);
  // Item 0 may be chosen in any number of records; only real ids are tested for a clash. A clash
  // sets the choice back to item 0, not to the id shown before.
  if (Combo1[0].index <= 0) return;
  for (std::size_t k = 0; k < Data.EMG_Code32s.size(); ++k) {
    // The key being edited does not count: picking its own id again is no clash.
    if (static_cast<int>(k) == Index()) continue;
    if (Data.EMG_Code32s[k].key_id == Combo1[0].index) {
      Combo1[0].index = 0;
      Message(21700);
      return;
    }
  }
}

bool Frm_X_EMG_Code_Core::SaveRecord() {
  const std::string t = Trim(Text1[0].text);
  // Typed digits are padded on the left to 64 and their number is stored beside them: "1A2B3"
  // becomes 59 zeros and those five digits, with aes_key_num 5, from which ShowData gets the same
  // five back.
  if (t != shownKey_) {
    StoreWithNul(Work.EMG_Key, std::string(64 - std::min<std::size_t>(t.size(), 64), '0') + t);
    Work.aes_key_num = static_cast<uint8_t>(std::min<std::size_t>(t.size(), 64));
  }
  Work.key_id = static_cast<uint8_t>(std::clamp(Combo1[0].index, 0, 255));
  Data.EMG_Code32s[static_cast<std::size_t>(Index())] = Work;
  return true;
}

// ---- basic encryption codes --------------------------------------------------------------

Frm_X_EMG_Code1_Core::Frm_X_EMG_Code1_Core() : ListEditorFrame(7, 32, 21600) {
  FormName = "Frm_X_EMG_Code1";
  AddBox("Text1_0", 21610, 4, Keys::Hex);
  AddBox("Text1_1", 21611, 30, Keys::Hex).selectAllOnFocus = false;
}

// Turns a number, or hex digits after "&H", into four hex digits between 0001 and FFFF. "&H1F"
// gives "001F" and "&H0" is raised to "0001", whereas "&H" alone has no value and gives "0000".
std::string Frm_X_EMG_Code1_Core::Check_Encrypt(std::string_view text) {
  const std::string t = Trim(text);
  std::optional<double> v;
  if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h')) {
    if (IsHexText(std::string_view(t).substr(2))) v = HexValue(std::string_view(t).substr(2));
  } else {
    v = NumFmt::ParseNumber(t);
  }
  if (!v || !std::isfinite(*v)) return "0000";
  const double r = std::clamp(NumFmt::RoundHalfEven(*v), 1.0, 65535.0);
  return ModPubFun::HexPad(static_cast<int32_t>(r), 4);
}

void Frm_X_EMG_Code1_Core::ShowData() {
  Work = Data.EMG_Codes[static_cast<std::size_t>(Index())];
  // Restores the limit that Text1_GotFocus lowered to 4 while the previous record was shown.
  Text1[1].maxLength = Text1[1].byteLimit = 30;
  Text1[0].text = ModPubFun::HexPad(Work.Code_N, 4);
  Text1[1].text = ModPubFun::HexPad(Work.Code_E, 4);
}

void Frm_X_EMG_Code1_Core::Text1_GotFocus(int i) {
  if (i != 1) return;
  // The value is typed anew: an empty box keeps the stored value.
  Text1[1].text.clear();
  Text1[1].maxLength = Text1[1].byteLimit = 4;
}

// The values go into Work only, so they reach Data when SaveRecord runs and are lost if the dialog
// is cancelled.
void Frm_X_EMG_Code1_Core::LostFocusRule(int i) {
  if (i == 0) {
    Text1[0].text = Check_Encrypt("&H" + Text1[0].text);
    Work.Code_N = static_cast<int32_t>(HexValue(Text1[0].text));
  } else if (i == 1) {
    const std::string& t = Text1[1].text;
    // Text that is empty or not up to four hex digits is ignored, which leaves Code_E at its
    // loaded value.
    if (!t.empty() && t.size() <= 4 && IsHexText(t)) Work.Code_E = static_cast<int32_t>(HexValue(t));
  }
}

bool Frm_X_EMG_Code1_Core::SaveRecord() {
  // Work receives typed values through the focus rules, so both boxes must be normalised before
  // Work is copied to Data.
  Normalise(0);
  Normalise(1);
  Data.EMG_Codes[static_cast<std::size_t>(Index())] = Work;
  return true;
}

// ---- FM and AM channels ------------------------------------------------------------------

Frm_X_Band_Core::Frm_X_Band_Core(int kind, int captionText, int freqLength) : ListEditorFrame(kind, 101, captionText) {
  // Only the frequency box is added here. The derived constructors add the scan list, and it must
  // exist as Combo1[0] before InitCombos runs in Form_Load.
  AddBox("Text1_0", 21310, freqLength, Keys::Decimal);
}

void Frm_X_Band_Core::InitCombos() {
  EditView::Combo& c = Combo1[0];
  c.Clear();
  c.Add(T(21350));
  c.Add(T(21351));
  // The VFO always scans off.
  c.index = IsVfo() ? 0 : 1;
  c.enabled = !IsVfo();
}

void Frm_X_Band_Core::LostFocusRule(int i) {
  if (i != 0) return;
  Notices notes;
  Text1[0].text = Kind == 13 ? ModShowFreFun::GetFmFreText(Text1[0].text, notes)
                             : ModShowFreFun::GetAmFreText(Text1[0].text, notes);
  UI::Show(notes);
}

// Returns whether the channel is in use, so that the caller knows if its further fields may be
// shown; when it is not, all boxes are emptied.
template <class Channel>
bool Frm_X_Band_Core::ShowChannel(const Channel& c, std::string (*format)(double)) {
  if (c.Valid < 1) {
    for (Box& b : Text1) b.text.clear();
    return false;
  }
  Text1[0].text = format(c.RxFre);
  if (!IsVfo()) Combo1[0].index = c.Scan == 1 ? 1 : 0;
  return true;
}

// Stores the channel when a frequency is present, with more adding the fields only one band has.
// Emptying the box takes an ordinary channel out of use, but the VFO keeps its stored frequency
// and stays as it was.
template <class Channel, class More>
void Frm_X_Band_Core::SaveChannel(Channel& c, More more) {
  Normalise(0);
  const std::string& text = Text1[0].text;
  if (!text.empty()) {
    c.RxFre = NumFmt::Val(text);
    c.Scan = static_cast<int16_t>(std::max(Combo1[0].index, 0));
    more(c);
    c.Valid = 1;
  } else if (!IsVfo()) {
    c.Valid = 0;
  }
}

Frm_X_FM_Core::Frm_X_FM_Core() : Frm_X_Band_Core(13, 21300, 6) {
  FormName = "Frm_X_FM";
  AddList("Combo1_0", 21320);
}

void Frm_X_FM_Core::ShowData() { ShowChannel(Data.FMs[static_cast<std::size_t>(Index())], &Mod_Edit::FormatFmFre); }

bool Frm_X_FM_Core::SaveRecord() {
  // FM has no fields beyond the shared ones, so the extra step is empty.
  SaveChannel(Data.FMs[static_cast<std::size_t>(Index())], [](Fmdata&) {});
  Mod_Update::CheckFmRef();
  return true;
}

Frm_X_AM_Core::Frm_X_AM_Core() : Frm_X_Band_Core(9, 21301, 9) {
  FormName = "Frm_X_AM";
  HelpTag = "FRMAM";
  Text1[0].tag = "AMFrequency";
  // The name field holds 16 characters of radio text: two-byte characters are held to its
  // bytes, so that none is cut in half when it is written.
  AddBox("Text1_1", 21311, 16, Keys::Any).tag = "AMName";
  AddList("Combo1_0", 21320);
}

void Frm_X_AM_Core::ShowData() {
  const AMData& a = Data.AMs[static_cast<std::size_t>(Index())];
  if (ShowChannel(a, &Mod_Edit::FormatAmFre)) Text1[1].text = ModShowFreFun::RTrimNul(a.Name);
}

bool Frm_X_AM_Core::SaveRecord() {
  // The name is stored only together with a frequency; with an empty frequency box this step does
  // not run.
  SaveChannel(Data.AMs[static_cast<std::size_t>(Index())], [this](AMData& a) {
    a.Name.Set(BoxText(1));  // without a zero character
  });
  Mod_Update::CheckAmRef();
  return true;
}

// ---- auto-repeater offsets ---------------------------------------------------------------

Frm_X_AutoRepFreq_Core::Frm_X_AutoRepFreq_Core() : ListEditorFrame(18, 250, 21800) {
  FormName = "Frm_X_AutoRepFreq";
  HelpTag = "FrmAutoRepFreq";
  AddBox("Text1_0", 21801, 8, Keys::Decimal);
}

void Frm_X_AutoRepFreq_Core::ShowData() {
  const double v = Data.AutoRepFreqs[static_cast<std::size_t>(Index())];
  // A stored value that is infinite or not a number is shown as 0.
  Text1[0].text = Mod_Edit::FormatFre(std::isfinite(v) ? v : 0.0);
}

// This editor never refuses a save: it corrects the value and stores it. Text that is not a number
// gives 0, -5 gives 5, 0.0005 gives 0 with a message, and 95 gives 90 with a message. Values below
// 0.00001 count as zero without a message.
bool Frm_X_AutoRepFreq_Core::SaveRecord() {
  double value = 0;
  if (const auto v = NumFmt::ParseNumber(BoxText(0)); v && std::isfinite(*v)) {
    const double x = std::fabs(*v);
    if (x < 0.00001) {
      value = 0;
    } else if (x < 0.001) {
      Message(99023);
      value = 0;
    } else if (x > 90) {
      Message(99024);
      value = 90;
    } else {
      value = x;
    }
  }
  Data.AutoRepFreqs[static_cast<std::size_t>(Index())] = value;
  Mod_Update::ClearEmptyRepeaterRefs();
  return true;
}

// ---- by list kind ------------------------------------------------------------------------

namespace RecordEditors {

// Each case must match the kind that its editor passes to ListEditorFrame, or the editor would use
// another list's CurRow. The message editor takes the kind as an argument because it serves three.
// A kind without an editor here gives a null pointer, which the caller has to check.
std::unique_ptr<ListEditorFrame> Make(int kind) {
  switch (kind) {
    case 1: return std::make_unique<Frm_X_Person_Core>();
    case 4: return std::make_unique<Frm_X_CB_Core>();
    case 7: return std::make_unique<Frm_X_EMG_Code1_Core>();
    case 9: return std::make_unique<Frm_X_AM_Core>();
    case 10:
    case 11:
    case 12: return std::make_unique<Frm_X_SMS_Core>(kind);
    case 13: return std::make_unique<Frm_X_FM_Core>();
    case 16: return std::make_unique<Frm_X_EMG_Code_Core>();
    case 18: return std::make_unique<Frm_X_AutoRepFreq_Core>();
    default: return nullptr;
  }
}

}  // namespace RecordEditors
