/*
 * Edits the 5-tone settings in a process-wide working copy, Edit5ToneData, which Form_Load takes
 * from the live record and CommandOK_Click writes back whole once the info codes pass their check.
 * Show5ToneData repairs values in that copy and fills the controls; Save5ToneData goes the other
 * way. Grid_DblClick opens an editor over a cell, and SaveGridCell commits it only while that
 * editor's frame flag is set, so a commit must come before the flag is cleared. The sixteen info
 * codes share one set of controls, and CurInfoCodeID names the entry to save before another is
 * shown.
 */
#include "editors/core/five_tone_editor.h"

#include <algorithm>
#include <climits>
#include <type_traits>

#include "lists/list_update.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/lang.h"
#include "model/records/data_head.h"
#include "platform/codepage.h"
#include "platform/numfmt.h"
#include "platform/ui.h"
#include "platform/utf.h"
#include "editors/core/five_tone_standards.h"
#include "editors/core/signal_texts.h"

namespace Mod5Tone {
Tone5Data Edit5ToneData{};
int16_t CurSpecialTarget = 0;
}  // namespace Mod5Tone

using Mod5Tone::Edit5ToneData;

namespace {

std::string T(int n) { return ModFunLang::GetLangText(n, "OTHER"); }
std::string O(int n) { return SignalTexts::OptionText(n); }

// Removes blanks only, at both ends; other padding characters stay.
std::string Trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return std::string(s.substr(a, b - a));
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.substr(s.size() - p.size()) == p; }

// The whole field of a stored code, padding included, as text.
template <std::size_t N>
std::string Raw(const FixedText<N>& f) { return Utf::ToU8(f.raw()); }

// The value of a whole-number text; nullopt when it is none.
std::optional<int> Number(std::string_view text) {
  // The range is tested before the cast, so a number too large for an int is reported as no number
  // instead of turning into a different one.
  const auto v = NumFmt::ParseNumber(text);
  if (!v || *v < INT_MIN || *v > INT_MAX) return std::nullopt;
  return static_cast<int>(*v);
}

// Counts UTF-16 units, the unit of the record's text fields, so a multi-byte UTF-8 character does
// not inflate a stored count.
int CharCount(std::string_view utf8) { return static_cast<int>(Utf::ToU16(utf8).size()); }

// How a settings list shows its member and stores it back.
enum class Shown {
  Item,         // the item at the stored index; none when the list has no such item (kept)
  ItemOrFirst,  // the item at the stored index, the first item outside the list
  Number,       // the item showing scale x value, else the first; stored as the number / scale
  OffOrNumber,  // 0: the first item ("Off"); else as Number
  OffOrHex,     // 0: the first item ("Off"); else the item showing the value as a hex digit
};

// One table row drives both directions, ShowSettings and SaveSettings, so a list cannot be shown
// by one rule and stored by another. With scale 10 a stored 25 is looked up as "250" and read back
// as 250 / 10 = 25.
struct SettingField {
  int combo;
  Shown shown;
  int scale;
  int (*get)(const Tone5Data&);
  void (*set)(Tone5Data&, int);
  // A value outside low..high is replaced in the working copy by `fix` before it is shown.
  int low, high, fix;
};

// The member is a template argument, so members of different integer types all fit the table's
// plain function pointers.
template <auto M>
int Get(const Tone5Data& d) { return d.*M; }
// The cast narrows to the member's own type; the value has to fit it already.
template <auto M>
void Put(Tone5Data& d, int v) { d.*M = static_cast<std::remove_reference_t<decltype(d.*M)>>(v); }
#define HV_FIELD(m) &Get<&Tone5Data::m>, &Put<&Tone5Data::m>

// In the order the editor shows them.
const SettingField kSettings[] = {
    {1, Shown::Item, 1, HV_FIELD(UncodeToneSet), INT_MIN, INT_MAX, 0},
    {2, Shown::Item, 1, HV_FIELD(UncodeAck), INT_MIN, INT_MAX, 0},
    {3, Shown::Number, 1, HV_FIELD(UncodeToneLong), 30, 100, 70},
    {4, Shown::Number, 10, HV_FIELD(EncodeDelay), INT_MIN, INT_MAX, 0},
    {5, Shown::Number, 1, HV_FIELD(UncodeResetTime), INT_MIN, INT_MAX, 0},
    {6, Shown::Number, 10, HV_FIELD(EndTM), INT_MIN, INT_MAX, 0},
    {7, Shown::OffOrNumber, 1, HV_FIELD(LockOutTM), 5, INT_MAX, 0},
    {8, Shown::Number, 10, HV_FIELD(FirstDelay), INT_MIN, INT_MAX, 0},
    {9, Shown::Number, 10, HV_FIELD(StopTime), INT_MIN, INT_MAX, 0},
    {10, Shown::OffOrHex, 1, HV_FIELD(StopTimeCode), INT_MIN, INT_MAX, 0},
    {11, Shown::ItemOrFirst, 1, HV_FIELD(DecodeTime), INT_MIN, INT_MAX, 0},
    {12, Shown::ItemOrFirst, 1, HV_FIELD(FirstDelayAfterStop), INT_MIN, INT_MAX, 0},
};
#undef HV_FIELD

int FindOrFirst(const EditView::Combo& c, const std::string& text) {
  const int i = c.Find(text);
  return i >= 0 ? i : (c.items.empty() ? -1 : 0);
}

std::string HexText(int v) {
  // "-" matches no item of the list, so a negative value ends at the first item through
  // FindOrFirst.
  if (v < 0) return "-";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string s;
  // Runs at least once, so 0 gives "0"; 11 gives "B" and 27 gives "1B".
  do {
    s.insert(s.begin(), kHex[v % 16]);
    v /= 16;
  } while (v > 0);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

const char* Frm5Tone_Core::ListTag(int i) {
  // List 0 (the encode ID) has no tag.
  static constexpr const char* kTags[] = {"", "Decode Standard", "Decoding Response", "Time of Decode Tone", "Pretime",
                                          "Auto Reset Time", "Time-lapse After Encode", "PTT ID Pause Time",
                                          "First Delay", "Stop Time", "Stop Code", "Decode Time",
                                          "First Delay Time After Stop"};
  return EditView::TagAt(kTags, i);
}

// ---------------------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------------------

void Frm5Tone_Core::Form_Load() {
  // While this is false, Grid_DblClick opens no cell editor.
  FormLoaded = false;
  Unloaded = false;
  // Row 0 makes SaveGridCell return at once, and info code 0 keeps the first ComboBox6_Click from
  // saving leftover control contents into an entry.
  CurTone5Row = CurTone5Col = CurInfoCodeID = 0;
  HideGridEditors();
  Command4.caption = T(3104);
  Command4.visible = false;

  Caption = O(60052);
  Label5[0] = O(60072);
  Label5[1] = T(3004);
  Grid[0][3] = O(60061);
  Label5[2] = O(60070);
  Label5[3] = O(60071);
  ComboBox1[2].Clear();
  ComboBox7[1].Clear();
  for (int n : {60057, 60058, 60059}) {
    ComboBox1[2].Add(O(n));
    ComboBox7[1].Add(O(n));
  }
  Grid[0][0] = O(60053);
  Grid[0][1] = O(60062);
  Grid[0][2] = O(60079);
  Label2[0] = Label2[1] = O(60079);
  Frame1[0] = O(60302);
  Frame1[1] = O(60303);
  Grid[0][4] = O(60080);
  Grid[0][5] = O(60305);
  const int labels[] = {60081, 60307, 60308, 60309, 60310, 60311, 60314, 60315, 60316};
  for (int i = 4; i <= 12; ++i) Label5[static_cast<std::size_t>(i)] = O(labels[i - 4]);
  Label5[13] = O(60317);
  Check1.caption = O(60312);
  Check2.caption = O(60319);
  Command1 = Command2 = Command3 = O(60062);
  Label3 = O(60095);
  Label4 = {O(60096), O(60070), O(60097), O(60306)};
  ComboBox7[0].Clear();
  for (int n : {60098, 60075, 60074, 60069, 60093, 60082, 60099}) ComboBox7[0].Add(O(n));
  CommandOK = T(90000);
  CommandCANCEL = T(90001);

  // The order counts: the lists must hold their items and the working copy its data before
  // Show5ToneData looks values up in them.
  InitComboLists();
  InitEncodeGrid();
  Edit5ToneData = Codeplug::DataHead(Data).Tone5SetData;
  Show5ToneData();
  FormLoaded = true;
}

void Frm5Tone_Core::InitComboLists() {
  FiveToneStandards::FillToneStandardList(ComboBox1[1]);
  FiveToneStandards::FillToneStandardList(ComboBox2);
  FiveToneStandards::FillToneStandardList(ComboBox4[0]);
  FiveToneStandards::FillToneStandardList(ComboBox4[1]);
  ComboBox6.Clear();
  for (int v = 1; v <= 16; ++v) ComboBox6.Add(std::to_string(v));
  // Cleared together up front because the loops below fill several lists at a time.
  for (EditView::Combo* c : {&ComboBox3, &ComboBox1[3], &ComboBox5[0], &ComboBox5[1], &ComboBox1[5], &ComboBox1[11]})
    c->Clear();
  for (int v = 30; v <= 100; ++v)
    for (EditView::Combo* c : {&ComboBox3, &ComboBox1[3], &ComboBox5[0], &ComboBox5[1]}) c->Add(std::to_string(v));
  for (int v = 0; v <= 250; ++v) ComboBox1[5].Add(std::to_string(v));
  for (int i : {4, 6, 8, 9, 12}) ComboBox1[static_cast<std::size_t>(i)].Clear();
  // These lists have no "0": a stored 0 finds no item and shows the first one, "10". List 9 below
  // does start at "0".
  for (int k = 1; k <= 255; ++k)
    for (int i : {4, 6, 8}) ComboBox1[static_cast<std::size_t>(i)].Add(std::to_string(10 * k));
  // List 12, like list 11, is stored by its index, so item k stands for the stored value k and
  // shows 10 * k.
  for (int k = 0; k <= 250; ++k) ComboBox1[12].Add(std::to_string(10 * k));
  for (int k = 0; k <= 255; ++k) ComboBox1[9].Add(std::to_string(10 * k));
  ComboBox1[7].Clear();
  ComboBox1[7].Add(T(1755));
  for (int v = 5; v <= 75; ++v) ComboBox1[7].Add(std::to_string(v));
  ComboBox1[10].Clear();
  ComboBox1[10].Add(T(1755));
  // Looked up by hex digit: a stored 11, 12, 13 or 15 finds its letter, any other value falls back
  // to the first item.
  for (const char* s : {"B", "C", "D", "F"}) ComboBox1[10].Add(s);
  for (int k = 0; k <= 200; ++k) ComboBox1[11].Add(std::to_string(10 * k));
}

void Frm5Tone_Core::InitEncodeGrid() {
  for (int r = 1; r <= kRows; ++r) Grid[static_cast<std::size_t>(r)][0] = std::to_string(r);
  // Marks every row as changed, the caption row included.
  ChangedRows.set();
}

// ---------------------------------------------------------------------------------------
// Showing and storing the working copy
// ---------------------------------------------------------------------------------------

void Frm5Tone_Core::Show5ToneData() {
  // Settings come first for two reasons: ShowEncodeRow compares codes with Text2, which is set
  // there, and a click on list 1 overwrites the lengths in the grid and in ComboBox5, which
  // ShowCodes then fills from the records again.
  ShowSettings();
  ShowCodes();
}

void Frm5Tone_Core::Save5ToneData() {
  // Settings come first, because SaveCodes builds codes from the own ID that SaveSettings has just
  // stored.
  SaveSettings();
  SaveCodes();
}

void Frm5Tone_Core::Select1(int i, int index) {
  EditView::Combo& c = ComboBox1[static_cast<std::size_t>(i)];
  // An unchanged index must not count as a click: the handler of list 1 would reset all tone
  // lengths to the standard's default.
  if (c.index == index) return;
  ComboBox1_Click(i, index);
}

void Frm5Tone_Core::Select4(int i, int index) {
  // Skips the click for the same reason: it would replace the length in ComboBox5 with the
  // standard's default.
  if (ComboBox4[static_cast<std::size_t>(i)].index == index) return;
  ComboBox4_Click(i, index);
}

// The stop time can be set only with a stop code other than the first item. A list without a
// selection leaves it enabled.
void Frm5Tone_Core::StopCodeRule() { ComboBox1[9].enabled = ComboBox1[10].index != 0; }

void Frm5Tone_Core::ShowSettings() {
  Tone5Data& d = Edit5ToneData;
  Text2 = ModShowFreFun::RTrimNul(d.UncodeTones2);
  // The table order matters: selecting list 1 puts a default length into list 3, and the row for
  // list 3 comes later and restores the stored length.
  for (const SettingField& f : kSettings) {
    const int v0 = f.get(d);
    // The repair goes into the working copy and reaches the live record only with OK. A LockOutTM
    // of 3 lies below 5, becomes 0 and is shown as the first item.
    if (v0 < f.low || v0 > f.high) f.set(d, f.fix);
    const int v = f.get(d);
    const EditView::Combo& c = ComboBox1[static_cast<std::size_t>(f.combo)];
    const int count = static_cast<int>(c.items.size());
    int index = -1;
    switch (f.shown) {
      case Shown::Item: index = v >= 0 && v < count ? v : -1; break;
      case Shown::ItemOrFirst: index = v >= 0 && v < count ? v : (count > 0 ? 0 : -1); break;
      case Shown::Number: index = FindOrFirst(c, std::to_string(f.scale * v)); break;
      case Shown::OffOrNumber: index = v == 0 ? 0 : FindOrFirst(c, std::to_string(f.scale * v)); break;
      case Shown::OffOrHex: index = v == 0 ? 0 : FindOrFirst(c, HexText(v)); break;
    }
    Select1(f.combo, index);
    // Called here as well because Select1 skips the click handler when the index has not moved.
    if (f.combo == 10) StopCodeRule();
  }
  Check1.ticked = ModPubFun::DataToCheck(d.Beep);
  Check2.ticked = ModPubFun::DataToCheck(d.UncodeOptionFlag);
  for (int k = 0; k < 7; ++k) CheckBox1[static_cast<std::size_t>(k)].ticked = (d.UncodeOptionBits >> k) & 1;
  // Moving to the first info code goes through the click handler, which saves the entry on show
  // before replacing it.
  if (ComboBox6.index != 0) ComboBox6_Click(0);
}

void Frm5Tone_Core::SaveSettings() {
  Tone5Data& d = Edit5ToneData;
  d.UncodeTones2.Set(std::string_view(Text2));
  // The count is one byte, hence the cap at 255.
  d.UncodeToneCount = static_cast<uint8_t>(std::min(CharCount(Text2), 255));
  for (const SettingField& f : kSettings) {
    const EditView::Combo& c = ComboBox1[static_cast<std::size_t>(f.combo)];
    if (c.index < 0) continue;  // a stored value the list cannot show is kept
    switch (f.shown) {
      case Shown::Item:
      case Shown::ItemOrFirst: f.set(d, c.index); break;
      case Shown::Number:
        // The number is taken from the item's text and scaled back: "250" with scale 10 is stored
        // as 25. A text that is no number leaves the member as it was.
        if (auto n = Number(c.Text())) f.set(d, *n / f.scale);
        break;
      case Shown::OffOrNumber:
        if (c.index == 0) f.set(d, 0);
        else if (auto n = Number(c.Text())) f.set(d, *n / f.scale);
        break;
      case Shown::OffOrHex:
        // The first item is stored as 0, a letter as its hex value: "B" becomes 11.
        f.set(d, c.index == 0 || c.Text().empty() ? 0 : std::max(0, HexDigit(c.Text()[0])));
        break;
    }
  }
  // Box k supplies bit k: boxes 0 and 2 ticked give 1 + 4 = 5.
  int bits = 0;
  for (int k = 0; k < 7; ++k)
    if (CheckBox1[static_cast<std::size_t>(k)].ticked) bits |= 1 << k;
  d.UncodeOptionBits = static_cast<int16_t>(bits);
  d.Beep = ModPubFun::CheckToData(Check1.ticked ? 1 : 0);
  d.UncodeOptionFlag = ModPubFun::CheckToData(Check2.ticked ? 1 : 0);
}

// Read from the box and not from the record, so a freshly typed ID counts before it is stored.
std::string Frm5Tone_Core::SelfId() const { return Text2; }

std::string Frm5Tone_Core::Mid5ToneNoE(std::string_view text, int start, int length) {
  // Positions count from 1, and those outside the text are skipped. An "E" stands for a repeat of
  // the tone before it: "12E45" from 1 with length 5 gives "12245".
  std::string out;
  for (int p = start; p < start + length; ++p) {
    if (p < 1 || p > static_cast<int>(text.size())) continue;
    char c = text[static_cast<std::size_t>(p - 1)];
    // An "E" in the first place has nothing before it and stays.
    if (c == 'E' && p >= 2) c = text[static_cast<std::size_t>(p - 2)];
    out.push_back(c);
  }
  return out;
}

std::string Frm5Tone_Core::CodeToShow(std::string_view trimmed, int count) {
  // The result has exactly count characters: "123" with count 5 gives "123EE", with count 2 "12".
  // A negative count gives an empty text.
  std::string s(trimmed);
  if (count < 0) count = 0;
  if (static_cast<int>(s.size()) > count) s.resize(static_cast<std::size_t>(count));
  while (static_cast<int>(s.size()) < count) s.push_back('E');
  return s;
}

std::string Frm5Tone_Core::DataText(std::string_view tones) {
  const std::string t = Trim(tones);
  std::string out, bytes;
  // The data starts after the first 8 characters, two per byte: 12 characters hold 2 pairs, and a
  // text of up to 9 characters holds none.
  const int pairs = t.size() > 8 ? static_cast<int>((t.size() - 8) / 2) : 0;
  const int cp = ModShowFreFun::SystemCodePage();
  for (int k = 1; k <= pairs; ++k) {
    // The first pair (k = 1) is at index 8, the second at index 10.
    const std::size_t at = static_cast<std::size_t>(2 * k + 6);
    if (at + 1 >= tones.size()) break;
    const int hi = HexDigit(tones[at]), lo = HexDigit(tones[at + 1]);
    // "41" becomes the byte 0x41, shown as "A". A pair with a non-hex character, or "00", is left
    // as text.
    if (hi >= 0 && lo >= 0 && (hi | lo) != 0) {
      // Bytes are collected and decoded as a run, because in a double-byte code page one character
      // takes two pairs.
      bytes.push_back(static_cast<char>(hi * 16 + lo));
      continue;
    }
    // No character code: the pair stands as it is.
    out += CodePage::ToUtf8(bytes, cp);
    // Emptied so that the bytes already decoded are not added again with the next run.
    bytes.clear();
    out.append(tones.substr(at, 2));
  }
  // Decodes the run still pending after the last pair.
  out += CodePage::ToUtf8(bytes, cp);
  return out;
}

void Frm5Tone_Core::ShowEncodeRow(int r) {
  Tone5Info& e = Edit5ToneData.Info[static_cast<std::size_t>(r - 1)];
  auto& row = Grid[static_cast<std::size_t>(r)];
  ChangedRows.set(static_cast<std::size_t>(r));
  // Out-of-range members are repaired in the working copy before the cells are built from them.
  if (e.ToneCount > 40) e.ToneCount = 0;
  if (e.ToneSet > 15) e.ToneSet = 0;
  if (e.ToneLong < 30 || e.ToneLong > 100) e.ToneLong = 70;
  // An entry not marked valid shows no code, just the first standard and length 70.
  if (e.Valid <= 0) {
    row[1].clear();
    row[2].clear();
    row[5].clear();
    row[3] = ComboBox2.items.empty() ? std::string() : ComboBox2.items[0];
    row[4] = "70";
    return;
  }
  // The untrimmed text is kept beside the trimmed ones because the positions used below count from
  // the start of the whole field.
  const std::string raw = Raw(e.Tones);
  const std::string t = Trim(raw);
  const std::string s = ModShowFreFun::RTrimNul(raw);
  bool special = false;
  // For this prefix the cell shows positions 3 to 7 with repeats resolved, then the data that
  // DataText decodes from position 9 on.
  if (t.size() >= 2 && StartsWith(raw, "E1") && t.size() >= 8) {
    row[1] = O(60073);
    row[2] = Mid5ToneNoE(raw, 3, 5) + "        " + O(60084) + DataText(raw);
    special = true;
  } else if (t.size() >= 2 && StartsWith(raw, "E6") && t.size() >= 6) {
    // The code cell stays empty here; Grid_DblClick recognises the row by the "PTTID" text and
    // still lets its other columns be edited.
    row[1] = "PTTID";
    row[2].clear();
    special = true;
  }
  // Tested last, so for a code that passes this check the labels set above are replaced.
  if (ModPubFun::IsSelfIDCode(s, SelfId())) {
    row[1] = "ANI";
    row[2] = Mid5ToneNoE(raw, 1, 5);
    // At these lengths, without the "SelfID" ending, the leading part shown is six characters long
    // instead of five.
    if ((s.size() == 11 || s.size() == 12) && !EndsWith(s, "SelfID")) row[2].push_back(raw[5]);
    special = true;
  }
  if (!special) {
    row[1].clear();
    row[2] = CodeToShow(s, e.ToneCount);
  }
  // A standard outside the list shows as an empty cell; SaveCodes reads that as a sign to keep the
  // stored one.
  row[3] = e.ToneSet < ComboBox2.items.size() ? ComboBox2.items[e.ToneSet] : std::string();
  row[4] = std::to_string(e.ToneLong);
  row[5] = ModShowFreFun::RTrimNul(e.ToneShow);
}

void Frm5Tone_Core::ShowCodes() {
  for (int r = 1; r <= kRows; ++r) ShowEncodeRow(r);
  for (int i = 0; i < 2; ++i) {
    Tone5Info& e = i == 0 ? Edit5ToneData.Tone5InfoStart : Edit5ToneData.Tone5InfoEnd;
    if (e.ToneCount > 40) e.ToneCount = 0;
    if (e.ToneSet > 15) e.ToneSet = 0;
    Text4[static_cast<std::size_t>(i)] = CodeToShow(Trim(ModShowFreFun::RTrimNul(Raw(e.Tones))), e.ToneCount);
    // Has to come before the length is set below, because the click puts the standard's default
    // length into ComboBox5.
    Select4(i, e.ToneSet < ComboBox4[static_cast<std::size_t>(i)].items.size() ? e.ToneSet : -1);
    const bool inRange = e.ToneLong >= 30 && e.ToneLong <= 100;
    EditView::Combo& len = ComboBox5[static_cast<std::size_t>(i)];
    // A length outside 30..100 is shown as "70".
    len.index = FindOrFirst(len, inRange ? std::to_string(e.ToneLong) : std::string("70"));
  }
}

void Frm5Tone_Core::SaveCodes() {
  Tone5Data& d = Edit5ToneData;
  for (int i = 0; i < 2; ++i) {
    Tone5Info& e = i == 0 ? d.Tone5InfoStart : d.Tone5InfoEnd;
    // Compressed first, so that the count taken below belongs to the text that is stored.
    const std::string code = ModPubFun::Compress5Tone(Text4[static_cast<std::size_t>(i)]);
    e.Tones.Set(std::string_view(code));
    e.ToneCount = static_cast<uint8_t>(std::min(CharCount(code), 40));
    const auto& set = ComboBox4[static_cast<std::size_t>(i)];
    // Without a selection the stored standard is kept, since the list could not show it.
    if (set.index >= 0) e.ToneSet = static_cast<uint8_t>(set.index);
    if (auto n = Number(ComboBox5[static_cast<std::size_t>(i)].Text())) e.ToneLong = static_cast<uint8_t>(*n);
  }
  const std::string selfPadded = Raw(d.UncodeTones2);
  for (int r = 1; r <= kRows; ++r) {
    Tone5Info& e = d.Info[static_cast<std::size_t>(r - 1)];
    const auto& row = Grid[static_cast<std::size_t>(r)];
    const std::string s = ModShowFreFun::RTrimNul(e.Tones);
    if (s.size() > 2) {
      // Codes with these prefixes are rebuilt as prefix plus own ID, so they follow a change of
      // the ID: "E6" with own ID "12345" becomes "E612345" before compression.
      if (StartsWith(s, "E2") || StartsWith(s, "E6")) e.Tones.Set(std::string_view(s.substr(0, 2) + selfPadded));
      const std::string s2 = ModShowFreFun::RTrimNul(e.Tones);
      if (ModPubFun::IsSelfIDCode(s2, SelfId())) {
        // The tail to replace is either the literal "SelfID", 6 characters, or a 5-digit ID. With
        // own ID "12345", "54321SelfID" loses 6 characters and becomes "5432112345" before
        // compression.
        const std::size_t cut = EndsWith(s2, "SelfID") ? 6 : 5;
        e.Tones.Set(std::string_view(s2.substr(0, s2.size() - cut) + selfPadded));
      }
      e.Tones.Set(std::string_view(ModPubFun::Compress5Tone(Trim(Raw(e.Tones)))));
    }
    // Counted from the stored field after all rewriting above, so the count cannot disagree with
    // the code.
    e.ToneCount = static_cast<uint8_t>(CharCount(ModShowFreFun::RTrimNul(e.Tones)));
    // The standard is found by the name in the cell, as the grid holds no index.
    const int set = FiveToneStandards::IndexOf(row[3]);
    // An empty cell of an entry whose standard the list cannot show keeps that standard.
    if (set >= 0) e.ToneSet = static_cast<uint8_t>(set);
    else if (!(row[3].empty() && e.ToneSet >= FiveToneStandards::kCount)) e.ToneSet = 0;
    e.ToneLong = SignalTexts::FiveToneLength(row[4]);
    e.ToneShow.Set(std::string_view(ModShowFreFun::RTrimNul(row[5])));
  }
}

// ---------------------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------------------

void Frm5Tone_Core::ShowToneStandardTable(std::string_view name) {
  Text1 = FiveToneStandards::ToneTableText(name, Edit5ToneData.CurTone5DefineTS, {O(60085), O(60086), O(60087), O(60088)});
}

void Frm5Tone_Core::ComboBox1_Click(int i, int index) {
  // List 0 is not handled here.
  if (i < 1 || i > 12) return;
  EditView::Combo& c = ComboBox1[static_cast<std::size_t>(i)];
  c.index = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
  if (i == 1) {
    // Choosing a standard reaches further than its own list: the table text, the length in list 3,
    // both lengths in ComboBox5 and the length cell of every grid row follow it. The row records
    // themselves are updated later by SaveCodes.
    ShowToneStandardTable(c.Text());
    const std::string len = std::to_string(FiveToneStandards::DefaultToneLength(c.Text()));
    ComboBox1[3].index = FindOrFirst(ComboBox1[3], len);
    // Uses the item actually selected, which is the first one when the default length is not in
    // the list, so that all lengths agree.
    const std::string& shown = ComboBox1[3].Text();
    for (auto& l : ComboBox5) l.index = FindOrFirst(l, shown);
    for (int r = 1; r <= kRows; ++r) Grid[static_cast<std::size_t>(r)][4] = shown;
    ChangedRows.set();
    // The caption row was not touched, so its mark is taken back.
    ChangedRows.reset(0);
  } else if (i == 10) {
    StopCodeRule();
  }
}

void Frm5Tone_Core::ComboBox4_Click(int i, int index) {
  if (i < 0 || i > 1) return;
  EditView::Combo& c = ComboBox4[static_cast<std::size_t>(i)];
  c.index = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
  EditView::Combo& len = ComboBox5[static_cast<std::size_t>(i)];
  // A new standard brings its own default length; ShowCodes overwrites this afterwards with the
  // stored one.
  len.index = FindOrFirst(len, std::to_string(FiveToneStandards::DefaultToneLength(c.Text())));
  ShowToneStandardTable(c.Text());
}

void Frm5Tone_Core::ComboBox2_Click(int index) {
  ComboBox2.index = index >= 0 && index < static_cast<int>(ComboBox2.items.size()) ? index : -1;
  // With no grid cell being edited, only the selection changes.
  if (CurTone5Row < 1 || CurTone5Row > kRows) return;
  ShowToneStandardTable(ComboBox2.Text());
  const int len = FiveToneStandards::DefaultToneLength(ComboBox2.Text());
  // The length goes into the record and the cell at once, while the standard itself is stored by
  // SaveGridCell when the editor is left.
  Edit5ToneData.Info[static_cast<std::size_t>(CurTone5Row - 1)].ToneLong = static_cast<uint8_t>(len);
  Grid[static_cast<std::size_t>(CurTone5Row)][4] = std::to_string(len);
  ChangedRows.set(static_cast<std::size_t>(CurTone5Row));
}

// ---------------------------------------------------------------------------------------
// Info codes
// ---------------------------------------------------------------------------------------

void Frm5Tone_Core::SaveInfoCode(int n) {
  if (n < 1 || n > 16) return;
  // Edits a copy of the entry, so members without a control keep their stored values.
  Tone5Infomation2 c = Edit5ToneData.InfoCode[static_cast<std::size_t>(n - 1)];
  // A stored function or response that the lists cannot show is kept.
  if (ComboBox7[0].index >= 0) c.CodeType = static_cast<uint8_t>(ComboBox7[0].index);
  if (ComboBox7[1].index >= 0) c.UncodeAck = static_cast<uint8_t>(ComboBox7[1].index);
  c.Tones.Set(std::string_view(Text5.text));
  c.ToneCount = static_cast<uint8_t>(std::min(CharCount(Text5.text), 255));
  c.ToneShow.Set(std::string_view(ModShowFreFun::RTrimNul(Text7.text)));
  Edit5ToneData.InfoCode[static_cast<std::size_t>(n - 1)] = c;
}

void Frm5Tone_Core::ShowInfoCode() {
  const int n = ComboBox6.index + 1;
  if (n < 1 || n > 16) return;
  const Tone5Infomation2 c = Edit5ToneData.InfoCode[static_cast<std::size_t>(n - 1)];
  const int f = c.CodeType < ComboBox7[0].items.size() ? c.CodeType : -1;
  // The function comes before the response, because its click rebuilds the response list and may
  // force a selection; the next line then sets the stored response.
  if (ComboBox7[0].index != f) ComboBox7_Click(0, f);
  ComboBox7[1].index = c.UncodeAck < ComboBox7[1].items.size() ? c.UncodeAck : -1;
  if (c.ToneCount == 0) {
    Text5.text.clear();
  } else {
    // The stored count may exceed the field, so it is limited to the field's size.
    std::u16string code(c.Tones.raw().substr(0, std::min<std::size_t>(c.ToneCount, c.Tones.size())));
    // A zero character cannot stand in a box: the code ends there.
    code = code.substr(0, code.find(u'\0'));
    Text5.text = Utf::ToU8(code);
  }
  // Functions 0 and 6 have no text, matching the box that ComboBox7_Click disables for them.
  Text7.text = ComboBox7[0].index == 0 || ComboBox7[0].index == 6 ? std::string() : ModShowFreFun::RTrimNul(c.ToneShow);
}

void Frm5Tone_Core::ComboBox6_Click(int index) {
  if (index < 0 || index >= static_cast<int>(ComboBox6.items.size())) return;
  // The controls still hold the previous entry here, so it is saved before ShowInfoCode overwrites
  // them. CurInfoCodeID is 0 right after loading, when there is nothing to save.
  if (CurInfoCodeID > 0) SaveInfoCode(CurInfoCodeID);
  ComboBox6.index = index;
  CurInfoCodeID = static_cast<int16_t>(index + 1);
  Frame3 = T(3005) + ComboBox6.Text();
  ShowInfoCode();
}

void Frm5Tone_Core::ComboBox7_Click(int i, int index) {
  if (i == 1) {
    ComboBox7[1].index = index >= 0 && index < static_cast<int>(ComboBox7[1].items.size()) ? index : -1;
    return;
  }
  if (i != 0) return;
  EditView::Combo& fn = ComboBox7[0];
  EditView::Combo& resp = ComboBox7[1];
  fn.index = index >= 0 && index < static_cast<int>(fn.items.size()) ? index : -1;
  // Remembered across the rebuild. The full list is put back each time because function 1 shortens
  // it to two items.
  const int r = resp.index;
  resp.Clear();
  for (int n : {60057, 60058, 60059}) resp.Add(O(n));
  resp.index = r;
  const int f = fn.index;
  resp.enabled = true;
  switch (f) {
    // Only the first two responses can be chosen for this function, and the first is preselected.
    case 1:
      resp.Clear();
      resp.Add(O(60057));
      resp.Add(O(60058));
      resp.index = 0;
      break;
    // The response is fixed to the first item and locked.
    case 2:
    case 6:
      resp.index = 0;
      resp.enabled = false;
      break;
    // The response is fixed to the third item and locked.
    case 3:
    case 4:
    case 5:
      resp.index = 2;
      resp.enabled = false;
      break;
    default: break;
  }
  if (f == 0 || f == 6) {
    Text7.enabled = false;
    Text7.text.clear();
  } else {
    Text7.enabled = true;
  }
}

bool Frm5Tone_Core::IsInfoKillStunWakenOK() {
  // Reads the working copy and not the controls, so the entry on show has to be saved before this
  // check.
  const Tone5Data& d = Edit5ToneData;
  const std::u16string self = ModShowFreFun::RTrimNul(d.UncodeTones2.raw());
  auto code = [&d](std::size_t i) {
    const Tone5Infomation2& c = d.InfoCode[i];
    return std::u16string(c.Tones.raw().substr(0, std::min<std::size_t>(c.ToneCount, c.Tones.size())));
  };
  bool ok = true, killOrStun = false, wake = false, conflict = false;
  for (std::size_t i = 0; i < d.InfoCode.size(); ++i) {
    const int f = d.InfoCode[i].CodeType;
    if (f == 3 || f == 4) killOrStun = true;
    if (f == 5) wake = true;
    // Only entries with function 3, 4 or 5 have their code compared.
    if (f < 3 || f > 5) continue;
    const std::u16string ci = code(i);
    // A code equal to the own ID ends the check at once; the two problems below are collected, so
    // both messages can appear in one call.
    if (ci == self) {
      UI::MsgBox(O(60350), UI::Buttons::OK);
      return false;
    }
    // The same code may repeat under one function, but not under two: "12345" with function 3 in
    // one entry and 4 in another is a conflict. Entries of every function are compared here.
    for (std::size_t j = 0; j < d.InfoCode.size(); ++j)
      if (d.InfoCode[j].CodeType != f && code(j) == ci) conflict = true;
  }
  // An entry with function 3 or 4 needs at least one entry with function 5.
  if (killOrStun && !wake) {
    UI::MsgBox(O(60300), UI::Buttons::OK);
    ok = false;
  }
  if (conflict) {
    UI::MsgBox(O(60301), UI::Buttons::OK);
    ok = false;
  }
  return ok;
}

// ---------------------------------------------------------------------------------------
// Text boxes
// ---------------------------------------------------------------------------------------

namespace {
const std::string& Keep(std::string& box, TextRules::Keys keys, std::string_view t, int max) {
  box = SignalTexts::TypedText(keys, t, static_cast<std::size_t>(max), box);
  return box;
}
}  // namespace

const std::string& Frm5Tone_Core::SetText2(std::string_view t) { return Keep(Text2, TextRules::Keys::Digits, t, kText2Max); }
const std::string& Frm5Tone_Core::SetText4(int i, std::string_view t) {
  // The mask keeps the index within the two boxes.
  return Keep(Text4[static_cast<std::size_t>(i & 1)], TextRules::Keys::Hex, t, kText4Max);
}
const std::string& Frm5Tone_Core::SetText5(std::string_view t) { return Keep(Text5.text, TextRules::Keys::Hex, t, kText5Max); }
const std::string& Frm5Tone_Core::SetText7(std::string_view t) { return Keep(Text7.text, TextRules::Keys::Ascii, t, kText7Max); }
const std::string& Frm5Tone_Core::SetText3(std::string_view t) { return Keep(Text3, TextRules::Keys::Hex, t, kText3Max); }
const std::string& Frm5Tone_Core::SetText6(std::string_view t) { return Keep(Text6, TextRules::Keys::Name, t, kText6Max); }

int32_t Frm5Tone_Core::CodeKeyPress(int32_t code) { return TextRules::KeyPress(TextRules::Keys::Hex, code); }
int32_t Frm5Tone_Core::Text2_KeyPress(int32_t code) { return TextRules::KeyPress(TextRules::Keys::Digits, code); }
int32_t Frm5Tone_Core::Text6_KeyPress(int32_t code) { return TextRules::KeyPress(TextRules::Keys::Name, code); }
int32_t Frm5Tone_Core::Text7_KeyPress(int32_t code) { return TextRules::KeyPress(TextRules::Keys::Ascii, code); }

void Frm5Tone_Core::Text2_LostFocus() {
  Edit5ToneData.UncodeTones2.Set(std::string_view(Text2));
  // An open code editor is committed and closed first, because Show5ToneData rewrites the grid
  // beneath it. Row 0 then means no cell is being edited, so the same cell can be opened again.
  if (Frame_Text3) {
    SaveGridCell(CurTone5Row, CurTone5Col);
    Frame_Text3 = false;
    CurTone5Row = 0;
  }
  // Saving rebuilds the codes that carry the own ID; showing afterwards works out the row labels
  // against the new ID.
  Save5ToneData();
  Show5ToneData();
}

void Frm5Tone_Core::Text4_LostFocus(int i) {
  if (i < 0 || i > 1) return;
  SaveGridCell(CurTone5Row, CurTone5Col);
  auto& box = Text4[static_cast<std::size_t>(i)];
  box = ModPubFun::Compress5Tone(box);
}

// ---------------------------------------------------------------------------------------
// The encode ID grid edited in place
// ---------------------------------------------------------------------------------------

void Frm5Tone_Core::HideGridEditors() { Frame_Text3 = Frame_Combo2 = Frame_Combo3 = Frame_Text6 = false; }

void Frm5Tone_Core::Grid_DblClick(int R, int C) {
  if (R < 1 || R > kRows || C < 0 || C >= kCols) return;
  GridRow = R;
  GridCol = C;
  auto& row = Grid[static_cast<std::size_t>(R)];
  // A row with a type in column 1 holds a special call whose code cannot be typed over. Confirming
  // clears it and goes on to open the cell; declining ends at the check further down.
  if (!row[1].empty() && C == 2 &&
      UI::MsgBox("Reset Special Call of this channel,OK or Not?", UI::Buttons::OKCancel) == UI::Answer::OK) {
    Tone5Info& e = Edit5ToneData.Info[static_cast<std::size_t>(R - 1)];
    e.ToneCount = 0;
    e.Tones.ClearBlank();
    row[1].clear();
    row[2].clear();
    ChangedRows.set(static_cast<std::size_t>(R));
  }
  if (!FormLoaded) return;
  // A double click on the cell being edited leaves its editor alone.
  if (R == CurTone5Row && C == CurTone5Col) return;
  if (!row[1].empty() && C == 2) return;
  // The old cell is committed while CurTone5Row and CurTone5Col still name it and its frame flag
  // is still set.
  SaveGridCell(CurTone5Row, CurTone5Col);
  // Standard, length and name can be edited only for a row with a code; a "PTTID" row passes
  // although its code cell is empty.
  if (C >= 3 && C <= 5 && row[2].empty() && row[1] != "PTTID") return;
  CurTone5Row = static_cast<int16_t>(R);
  CurTone5Col = static_cast<int16_t>(C);
  HideGridEditors();
  switch (C) {
    case 2:
      Text3 = row[2];
      Frame_Text3 = true;
      FocusRequest = Focus::Text3;
      break;
    case 3: {
      const int i = row[3].empty() ? 0 : ComboBox2.Find(row[3]);
      // A name the list lacks leaves the list where it stands, as assigning its text would.
      const int index = i >= 0 ? i : ComboBox2.index;
      // The click also replaces the row's length with the standard's default, so it is left out
      // when the list already stands on the right item.
      if (index != ComboBox2.index) ComboBox2_Click(index);
      Frame_Combo2 = true;
      FocusRequest = Focus::ComboBox2;
      break;
    }
    case 4: {
      const int i = row[4].empty() ? 0 : ComboBox3.Find(row[4]);
      // A length missing from the list leaves the list where it stands.
      if (i >= 0) ComboBox3.index = i;
      Frame_Combo3 = true;
      FocusRequest = Focus::ComboBox3;
      break;
    }
    case 5:
      Text6 = row[5];
      Frame_Text6 = true;
      FocusRequest = Focus::Text6;
      break;
    default: break;
  }
}

void Frm5Tone_Core::SaveGridCell(int r, int c) {
  // Row 0 holds the captions or means no cell, and columns 0 and 1 have no editor.
  if (r < 1 || r > kRows || c < 2) return;
  Tone5Info& e = Edit5ToneData.Info[static_cast<std::size_t>(r - 1)];
  auto& row = Grid[static_cast<std::size_t>(r)];
  std::string v;
  if (c == 2 && Frame_Text3) {
    SignalTexts::PutFiveToneCode(e, Text3);
    // The cell takes the code as the record now holds it, not as it was typed.
    v = ModShowFreFun::RTrimNul(e.Tones);
  } else if (c == 3 && Frame_Combo2) {
    v = ComboBox2.Text();
    if (ComboBox2.index >= 0) e.ToneSet = static_cast<uint8_t>(ComboBox2.index);
    // A row that has no length yet gets 70 together with its standard.
    if (row[4].empty()) row[4] = "70";
    if (auto n = Number(row[4]); n && *n >= 0 && *n <= 255) e.ToneLong = static_cast<uint8_t>(*n);
  } else if (c == 4 && Frame_Combo3) {
    v = ComboBox3.Text();
    if (auto n = Number(v)) e.ToneLong = static_cast<uint8_t>(*n);
  } else if (c == 5 && Frame_Text6) {
    v = ModShowFreFun::RTrimNul(Text6);
    e.ToneShow.Set(std::string_view(v));
  } else {
    // With the matching editor closed there is nothing to commit, so a repeated call changes
    // nothing.
    return;
  }
  row[static_cast<std::size_t>(c)] = v;
  ChangedRows.set(static_cast<std::size_t>(r));
}

void Frm5Tone_Core::Grid_Scroll() {
  // Commit first, then hide: SaveGridCell ignores a cell whose frame flag is already cleared.
  SaveGridCell(CurTone5Row, CurTone5Col);
  HideGridEditors();
}

void Frm5Tone_Core::LeaveGridEditor(bool& frame) {
  // The same order as in Grid_Scroll. CurTone5Row is left as it is, so the cell still counts as
  // the current one.
  SaveGridCell(CurTone5Row, CurTone5Col);
  frame = false;
}

void Frm5Tone_Core::Text3_LostFocus() { LeaveGridEditor(Frame_Text3); }
void Frm5Tone_Core::Text6_LostFocus() { LeaveGridEditor(Frame_Text6); }
void Frm5Tone_Core::ComboBox2_LostFocus() { LeaveGridEditor(Frame_Combo2); }
void Frm5Tone_Core::ComboBox3_LostFocus() { LeaveGridEditor(Frame_Combo3); }

namespace {
// The last row is followed by row 1, not by the caption row.
int NextRow(int r) { return r >= Frm5Tone_Core::kRows ? 1 : r + 1; }
}  // namespace

void Frm5Tone_Core::Text3_Enter() {
  // A filled code moves on to the right, stopping at the last column; an empty one moves down in
  // the same column.
  if (!Text3.empty()) GridCol = std::min(GridCol + 1, kCols - 1);
  else GridRow = NextRow(GridRow);
}

void Frm5Tone_Core::Text6_Enter() {
  // This box belongs to the last column, so the position moves on to the next row.
  GridRow = NextRow(GridRow);
  GridCol = 1;
}

void Frm5Tone_Core::ComboBox2_Enter() { GridCol = std::min(GridCol + 1, kCols - 1); }

void Frm5Tone_Core::ComboBox3_Enter() {
  // Returns to the code column of the next row, ready for the next code.
  GridCol = 2;
  GridRow = NextRow(GridRow);
}

// ---------------------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------------------

void Frm5Tone_Core::Command1_Click() {
  // Commits and closes an open code editor; row 0 lets the same cell be opened again afterwards.
  if (Frame_Text3) {
    SaveGridCell(CurTone5Row, CurTone5Col);
    Frame_Text3 = false;
    CurTone5Row = 0;
  }
  Mod5Tone::CurSpecialTarget = 0;
}

// Shows the table for the standard of list 1 again, whichever list filled it last.
void Frm5Tone_Core::Command4_Closed() { ShowToneStandardTable(ComboBox1[1].Text()); }

bool Frm5Tone_Core::CommandOK_Click() {
  // Everything still held only by controls goes into the working copy first: the open cell, the
  // settings and codes, then the info code on show. The check below needs all of it.
  SaveGridCell(CurTone5Row, CurTone5Col);
  Save5ToneData();
  if (CurInfoCodeID > 0) SaveInfoCode(CurInfoCodeID);
  // A refusal leaves the live record as it was, while the edits stay in the working copy to be
  // corrected.
  if (!IsInfoKillStunWakenOK()) return false;
  Codeplug::DataHead(Data).Tone5SetData = Edit5ToneData;
  // Runs after the copy, so that the channel references are checked against the newly stored
  // codes.
  Mod_Update::CheckChannelSignallingRefs();
  Unloaded = true;
  return true;
}
