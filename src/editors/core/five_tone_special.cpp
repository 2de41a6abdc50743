/*
 * Runs two dialogs that write into the open editor's working copy, Edit5ToneData, and its boxes.
 * In the first, Form_Load must run before anything else because it fills the lists and the ID
 * limit. Choosing a kind then shows the matching frame, and OK checks the boxes, has Compose build
 * the code and stores it where CurSpecialTarget points. The second shows the sixteen custom tones
 * as text in Hz and turns them back into tenths of Hz on OK. Cancelling either one only marks it
 * unloaded.
 */
#include "editors/core/five_tone_special.h"

#include <algorithm>

#include "model/conversions.h"
#include "model/lang.h"
#include "platform/numfmt.h"
#include "platform/ui.h"
#include "platform/utf.h"
#include "editors/core/five_tone_editor.h"
#include "editors/core/five_tone_standards.h"
#include "editors/core/signal_texts.h"

using Mod5Tone::Edit5ToneData;

namespace {
std::string O(int n) { return SignalTexts::OptionText(n); }
std::string T(int n) { return ModFunLang::GetLangText(n, "OTHER"); }
// Counts UTF-16 units, so a character that takes two or three UTF-8 bytes still counts as one.
int CharCount(std::string_view s) { return static_cast<int>(Utf::ToU16(s).size()); }
}  // namespace

// ---------------------------------------------------------------------------------------
// FrmSpecial
// ---------------------------------------------------------------------------------------

std::string FrmSpecial_Core::SelfId() const { return ed_.Text2; }

void FrmSpecial_Core::Form_Load() {
  Unloaded = false;
  FocusBox = -1;
  Caption = O(60062);
  Label1[0] = O(60063);
  Label1[1] = O(60064);
  Combo1[1].Clear();
  for (const std::string& k : {O(60073), std::string("ANI"), std::string("PTTID")}) Combo1[1].Add(k);
  Frame2 = O(60073);
  CommandOK = O(60024);
  CommandCANCEL = O(60025);
  Label2[0] = Label2[1] = O(60076);
  Label5 = O(60313);
  Label3 = O(60077);
  const int target = Mod5Tone::CurSpecialTarget;
  // Targets 1 and 2 write to a text box of the editor, so the list that picks an encode entry is
  // hidden for them.
  Combo1[0].visible = target != 1 && target != 2;
  if (target == 1) Label1[0] = O(60302);
  if (target == 2) Label1[0] = O(60303);
  Combo3.Clear();
  Combo3.Add(O(60318));
  for (const char* s : {"A", "B", "C", "D", "E", "F"}) Combo3.Add(s);
  Combo1[0].Clear();
  for (int n = 1; n <= Frm5Tone_Core::kRows; ++n) Combo1[0].Add(std::to_string(n));
  // Grid rows start at 1 and list positions at 0, so grid row 7 opens at position 6. A row outside
  // 1..kRows falls back to the first entry.
  Combo1[0].index = ed_.GridRow >= 1 && ed_.GridRow <= Frm5Tone_Core::kRows ? ed_.GridRow - 1 : 0;
  // An empty self ID gives 0 here, which SetText1 takes as no limit.
  IdMaxLength = CharCount(ModShowFreFun::RTrimNul(SelfId()));
  ResetKindFrames();
  Combo1_1_Click(0);
}

void FrmSpecial_Core::ResetKindFrames() {
  Frame2Visible = Frame4Visible = false;
  // The stored separator is the value of its hex digit: 12 gives position 3, which is "C".
  // Anything outside 10..15 selects position 0, no separator. This runs on each change of kind
  // too, so a separator picked but not yet stored goes back to the stored one.
  const int sep = Edit5ToneData.ANI_InterChar;
  const int i = sep >= 10 && sep <= 15 ? sep - 9 : 0;
  Combo3.index = i;
}

void FrmSpecial_Core::Combo1_1_Click(int index) {
  // A position outside the list becomes -1, meaning no kind: neither frame is shown and OK refuses
  // to close.
  Combo1[1].index = index >= 0 && index < static_cast<int>(Combo1[1].items.size()) ? index : -1;
  ResetKindFrames();
  if (Combo1[1].index == kData) {
    Frame2Visible = true;
  } else if (Combo1[1].index == kAni) {
    Frame4 = Combo1[1].Text();
    Frame4Visible = true;
  }
}

void FrmSpecial_Core::Combo3_Click(int index) {
  Combo3.index = index >= 0 && index < static_cast<int>(Combo3.items.size()) ? index : -1;
}

void FrmSpecial_Core::Combo1_0_Click(int index) {
  Combo1[0].index = index >= 0 && index < static_cast<int>(Combo1[0].items.size()) ? index : -1;
}

const std::string& FrmSpecial_Core::SetText1(int i, std::string_view t) {
  // The mask keeps the position within the two boxes whatever the caller passes.
  auto& box = Text1[static_cast<std::size_t>(i & 1)];
  const std::size_t max = IdMaxLength > 0 ? static_cast<std::size_t>(IdMaxLength) : std::string::npos;
  box = SignalTexts::TypedText(TextRules::Keys::DigitsA, t, max, box);
  return box;
}

const std::string& FrmSpecial_Core::SetText2(std::string_view t) {
  Text2 = SignalTexts::TypedText(TextRules::Keys::AlphaNum, t, kDataMax, Text2);
  return Text2;
}

int32_t FrmSpecial_Core::IdKeyPress(int32_t code) { return TextRules::KeyPress(TextRules::Keys::DigitsA, code); }
int32_t FrmSpecial_Core::DataKeyPress(int32_t code) { return TextRules::KeyPress(TextRules::Keys::AlphaNum, code); }

void FrmSpecial_Core::Text1_LostFocus(int i) {
  // Only informs; the text stays as typed. CommandOK_Click calls this for its message after making
  // the same test itself.
  if (CharCount(Text1[static_cast<std::size_t>(i & 1)]) < 5)
    UI::MsgBox(SignalTexts::DirectText("MSG", "900C", 512), UI::Buttons::OK);
}

std::string FrmSpecial_Core::HexOf(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 2);
  // The unsigned type matters: a negative char would index outside kHex after the shift. "A1"
  // becomes "4131".
  for (unsigned char c : text) {
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 15]);
  }
  return out;
}

FrmSpecial_Core::Composed FrmSpecial_Core::Compose() const {
  // Position 0 is the entry for no separator and -1 is no choice; both leave the separator empty.
  const std::string sep = Combo3.index > 0 ? Combo3.Text() : std::string();
  const std::string& s = SelfId();
  Composed c;
  switch (Combo1[1].index) {
    case kData: {
      const std::string& id = Text1[0];
      // ID 12345 with the data "A1" gives E112345E4131. The grid shows the data as typed, while
      // the code carries it in hexadecimal.
      c.code = "E1" + id + "E" + HexOf(Text2);
      c.gridText = id + " " + O(60084) + Text2;
      c.boxText = ModPubFun::Compress5Tone(c.code);
      break;
    }
    case kAni: {
      const std::string& id = Text1[1];
      // The code keeps the placeholder word, and only boxText gets the real self ID, because a
      // text box has no later step that would replace it.
      c.code = id + sep + "SelfID";
      c.gridText = id + sep;
      c.boxText = ModPubFun::Compress5Tone(id + sep + s);
      break;
    }
    case kPttId:
      c.code = "E6SelfID";
      c.boxText = ModPubFun::Compress5Tone("E6" + s);
      break;
    default: break;
  }
  return c;
}

bool FrmSpecial_Core::CommandOK_Click() {
  const int selfLength = CharCount(ModShowFreFun::RTrimNul(SelfId()));
  for (int box : {0, 1}) {
    const bool shown = box == 0 ? Frame2Visible : Frame4Visible;
    // Only the box of the visible frame is compared, so the PTT ID kind, which shows neither
    // frame, passes straight through.
    if (shown && CharCount(ModShowFreFun::RTrimNul(Text1[static_cast<std::size_t>(box)])) != selfLength) {
      FocusBox = box;
      UI::MsgBox("side id length<>self id length", UI::Buttons::OK);
      return false;
    }
  }
  // Reverses the mapping in ResetKindFrames: position 3 is stored as 12, positions 0 and -1 as 0.
  // It happens before the checks below, so the separator stays stored even if one of them refuses.
  Edit5ToneData.ANI_InterChar = static_cast<int16_t>(Combo3.index > 0 ? Combo3.index + 9 : 0);
  const int kind = Combo1[1].index;
  if (kind == kData || kind == kAni) {
    const int box = kind == kData ? 0 : 1;
    // Matching the self ID is not enough: with a self ID of four characters, a matching box passes
    // the loop above and is refused here.
    if (CharCount(Text1[static_cast<std::size_t>(box)]) < 5) {
      FocusBox = box;
      Text1_LostFocus(box);
      return false;
    }
  }
  if (kind < 0) return false;
  const int target = Mod5Tone::CurSpecialTarget;
  const Composed c = Compose();
  // The self ID takes the place of the placeholder when the editor stores, so a target-0
  // ANI or PTT ID code is as long as the box text would be.
  const std::string& measured = target == 0 && kind == kData ? c.code : c.boxText;
  // With a five-digit ID, a data code has 2 + 5 + 1 fixed characters, so sixteen single-byte
  // characters of data add 32 and reach the limit of 40 exactly.
  if (CharCount(measured) > kMaxCode) {
    UI::MsgBox(O(60320), UI::Buttons::OK);
    return false;
  }
  if (target == 0) {
    const int n = Combo1[0].index + 1;
    if (n < 1 || n > Frm5Tone_Core::kRows) return false;
    // Info counts from 0 and the grid from 1, so entry 7 is Info[6] and Grid[7].
    Tone5Info& e = Edit5ToneData.Info[static_cast<std::size_t>(n - 1)];
    auto& row = ed_.Grid[static_cast<std::size_t>(n)];
    row[2] = c.gridText;
    // The count is taken before compression, whereas Tones holds the compressed form.
    e.ToneCount = static_cast<uint8_t>(CharCount(c.code));
    e.Tones.Set(std::string_view(ModPubFun::Compress5Tone(c.code)));
    e.Valid = c.code.empty() ? 0 : 1;
    row[1] = Combo1[1].Text();
    ed_.ChangedRows.set(static_cast<std::size_t>(n));
  } else if (target == 1 || target == 2) {
    // Target 1 fills Text4[0] and target 2 fills Text4[1].
    ed_.Text4[static_cast<std::size_t>(target - 1)] = c.boxText;
  }
  Unloaded = true;
  return true;
}

// ---------------------------------------------------------------------------------------
// Frm5ToneDefTS
// ---------------------------------------------------------------------------------------

void Frm5ToneDefTS_Core::Form_Load() {
  Unloaded = false;
  Caption = T(3103);
  CommandOK = T(90000);
  CommandCancel = T(90001);
  for (std::size_t d = 0; d < Text1.size(); ++d) Text1[d] = FiveToneStandards::CustomToneText(Edit5ToneData.CurTone5DefineTS[d]);
}

const std::string& Frm5ToneDefTS_Core::SetText1(int d, std::string_view t) {
  auto& box = Text1[static_cast<std::size_t>(d & 15)];
  box = SignalTexts::TypedText(TextRules::Keys::Decimal, t, std::string::npos, box);
  return box;
}

int32_t Frm5ToneDefTS_Core::KeyPress(int32_t code) { return TextRules::KeyPress(TextRules::Keys::Decimal, code); }

std::string Frm5ToneDefTS_Core::Leave(std::string_view text) {
  const auto v = NumFmt::ParseNumber(text);
  // Text that is not a number is treated like one that is too low. "4000" becomes "3106.0", and a
  // value within the limits comes back exactly as typed.
  if (!v || *v < kLow) return "288.5";
  if (*v > kHigh) return "3106.0";
  return std::string(text);
}

void Frm5ToneDefTS_Core::Text1_LostFocus(int d) {
  if (d < 0 || d > 15) return;
  Text1[static_cast<std::size_t>(d)] = Leave(Text1[static_cast<std::size_t>(d)]);
}

void Frm5ToneDefTS_Core::CommandOK_Click(int focusedBox) {
  // The focused box may still hold a value its leaving rule has not corrected, so the rule runs
  // before the values are read. A position of -1 is ignored.
  Text1_LostFocus(focusedBox);
  for (std::size_t d = 0; d < Text1.size(); ++d) {
    const auto v = NumFmt::ParseNumber(Text1[d]);
    // A box without a number leaves its stored tone unchanged.
    if (!v) continue;
    // Halves to the even neighbour; a value beyond 16 bits (only from a box never left) stays.
    if (auto n = NumFmt::CInt(*v * 10)) Edit5ToneData.CurTone5DefineTS[d] = *n;
  }
  Unloaded = true;
}
