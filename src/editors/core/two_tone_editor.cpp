/*
 * Runs the two-tone signalling dialog on working copies of its settings: a table of encode
 * entries, a table of decode entries and a page of timings and decode tones. Form_Load copies the
 * records and fills the lists before the controls that depend on them. The text of an open cell
 * sits in a box apart from its table until SaveEncodeCell or SaveDecodeCell moves it into the copy
 * and the shown row. CommandOK_Click collects the page and the open cells, then writes the copies
 * back to the codeplug.
 */
#include "editors/core/two_tone_editor.h"

#include <algorithm>
#include <cmath>

#include "lists/list_update.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/lang.h"
#include "model/records/data_head.h"
#include "platform/numfmt.h"
#include "editors/core/signal_texts.h"

namespace {

std::string Opt(int key) { return SignalTexts::OptionText(key); }

bool Blank(std::string_view t) { return t.find_first_not_of(' ') == std::string_view::npos; }

// Item `index` when the list has it, else item `def`.
int IndexOrDefault(const EditView::Combo& c, int index, int def) {
  return index >= 0 && index < static_cast<int>(c.items.size()) ? index : def;
}

void ClearEncode(tone2inf& e) {
  e.Valid = 0;
  e.FirstTone = 0;
  e.SecondTone = 0;
  e.ToneShow.ClearBlank();
}

// The response is reset too, so a row that is filled again later starts with the first item of
// ComboBox2[1].
void ClearDecode(Tone2_Decode& e) {
  e.Valid = 0;
  e.FirstTone = 0;
  e.SecondTone = 0;
  e.Decode_ACK = 0;
  e.ToneShow.ClearBlank();
}

}  // namespace

std::string Frm2Tone_Core::ToneText(double v) { return NumFmt::Format(v, "#0.0"); }

// A second tone below 1 means there is none, so its cell stays empty instead of showing "0.0".
std::string Frm2Tone_Core::SecondToneText(double v) { return std::isfinite(v) && v >= 1 ? ToneText(v) : ""; }

double Frm2Tone_Core::ClampTone(double v) { return std::clamp(v, kToneLow, kToneHigh); }

std::optional<double> Frm2Tone_Core::ToneValue(std::string_view text) {
  const auto v = NumFmt::ParseNumber(text);
  // Infinity and NaN are refused here because std::clamp would let a NaN through into the record.
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

// Gives SaveEncodeCell three cases to tell apart: 0 for a blank text, which empties the cell,
// nothing for a text that is no number, which leaves the cell alone, and otherwise the tone within
// the limits.
std::optional<double> Frm2Tone_Core::EncodeTone(std::string_view text) {
  if (Blank(text)) return 0.0;
  const auto v = ToneValue(text);
  if (!v) return std::nullopt;
  return ClampTone(*v);
}

// Unlike EncodeTone this always yields a tone: a blank or unreadable text becomes 2000. Its lower
// limit is kToneLowAtOk, not the kToneLow that ClampTone applies when a box loses the focus.
double Frm2Tone_Core::CheckToneText(std::string_view text) {
  const auto v = ToneValue(text);
  if (!v) return 2000;
  return std::clamp(*v, kToneLowAtOk, kToneHigh);
}

const char* Frm2Tone_Core::ListTag(int i) {
  static constexpr const char* kTags[] = {"1st Tone Duration", "2st Tone Duration", "Long Tone Duration", "Gap Time",
                                          "Auto Reset Time"};
  return EditView::TagAt(kTags, i);
}

void Frm2Tone_Core::Form_Load() {
  FormLoaded = false;
  Unloaded = false;
  // Row and column 0 mean that no cell has been opened, so the two save methods do nothing until
  // one is.
  EncEditRow = EncEditCol = DecEditRow = DecEditCol = 0;
  Frame_Text1 = Frame_Text3 = Frame_Combo2 = Frame_Text4 = false;
  Frame_Text2.fill(false);
  Tab1Visible = false;

  // Texts.
  TabCaption[0] = Opt(60043);
  TabCaption[1] = TabCaption[2] = Opt(60044);
  for (int i = 0; i < 4; ++i) Label1[static_cast<std::size_t>(i)] = Opt(60045 + i);
  Label1[4] = Opt(60307);
  Check1.caption = Opt(60312);
  Label2_0 = Opt(60050);
  Caption = Opt(60051);
  Label3[0] = Opt(60054);
  Label3[1] = Opt(60055);
  CommandOK = ModFunLang::GetLangText(90000, "OTHER");
  CommandCANCEL = ModFunLang::GetLangText(90001, "OTHER");
  ComboBox2[0].Clear();
  for (int k : {60057, 60058, 60059}) ComboBox2[0].Add(Opt(k));
  ComboBox2[1].Clear();
  for (const std::string& s : ComboBox2[0].items) ComboBox2[1].Add(s);
  ComboBox2[1].index = 0;

  // Timing lists.
  for (int i = 0; i < 5; ++i) ComboBox1[static_cast<std::size_t>(i)].Clear();
  // The first three lists run from "0.5" to "10.0" in steps of 0.1. The record holds tenths, so
  // the index is the stored value less 5: a stored 10 is index 5, shown as "1.0".
  for (int i = 5; i <= 100; ++i)
    for (int k = 0; k < 3; ++k) ComboBox1[static_cast<std::size_t>(k)].Add(NumFmt::Format(i / 10.0, "#0.0"));
  for (int i = 0; i <= 20; ++i) ComboBox1[3].Add(std::to_string(100 * i));
  for (int i = 0; i <= 250; ++i) ComboBox1[4].Add(std::to_string(i));

  // Tables.
  Grid1[0] = {Opt(60053), Opt(60054), Opt(60055), Opt(60304)};
  Grid2[0] = {Opt(60053), Opt(60054), Opt(60055), Opt(60050), Opt(60304)};
  for (int r = 1; r <= kEncRows; ++r) Grid1[static_cast<std::size_t>(r)][0] = std::to_string(r);
  for (int r = 1; r <= kDecRows; ++r) Grid2[static_cast<std::size_t>(r)][0] = std::to_string(r);
  Grid1Row = Grid2Row = 1;
  Grid1Col = Grid2Col = 1;

  EditTone2Data = Codeplug::DataHead(Data).Tone2SetData;
  // Edits go to these two copies; the codeplug itself changes only in CommandOK_Click.
  EditTone2Decodes = Codeplug::Tone2_Decodes(Data);

  for (int r = 1; r <= kEncRows; ++r) ShowEncodeRow(r);
  Tone2Data& t = EditTone2Data;
  ComboBox1[0].index = IndexOrDefault(ComboBox1[0], t.Tone1 - 5, 0);
  ComboBox1[1].index = IndexOrDefault(ComboBox1[1], t.Tone2 - 5, 0);
  ComboBox1[2].index = IndexOrDefault(ComboBox1[2], t.LongTone - 5, 5);
  // The stored value is the index itself, in steps of 100: 7 shows "700". A value above 20 falls
  // back to index 10, "1000".
  ComboBox1[3].index = IndexOrDefault(ComboBox1[3], t.Interval, 10);
  ComboBox1[4].index = IndexOrDefault(ComboBox1[4], t.ResetTime, 0);
  if (t.Beep > 1) t.Beep = 0;
  Check1.ticked = ModPubFun::DataToCheck(t.Beep);
  // By position, so that a language file without the response texts still keeps the value.
  ComboBox2[0].index = IndexOrDefault(ComboBox2[0], t.Decode_ACK, 0);
  Text2[0] = ToneText(t.Decode_FirstTone);
  Text2[1] = ToneText(t.Decode_SecondTone);
  // Gives Text2_LostFocus a value to restore even if Text2_GotFocus has not run.
  text2Before_ = {Text2[0], Text2[1]};
  for (int r = 1; r <= kDecRows; ++r) ShowDecodeRow(r);

  FormLoaded = true;
}

void Frm2Tone_Core::ShowEncodeRow(int row) {
  const tone2inf& e = EditTone2Data.Inf[static_cast<std::size_t>(row - 1)];
  auto& cells = Grid1[static_cast<std::size_t>(row)];
  if (e.Valid <= 0) {
    cells[1] = cells[2] = cells[3] = "";
    return;
  }
  cells[1] = ToneText(e.FirstTone);
  cells[2] = SecondToneText(e.SecondTone);
  cells[3] = ModShowFreFun::RTrimNul(e.ToneShow);
}

void Frm2Tone_Core::ShowDecodeRow(int row) {
  const Tone2_Decode& e = EditTone2Decodes[static_cast<std::size_t>(row - 1)];
  auto& cells = Grid2[static_cast<std::size_t>(row)];
  if (e.Valid <= 0) {
    cells[1] = cells[2] = cells[3] = cells[4] = "";
    return;
  }
  cells[1] = ToneText(e.FirstTone);
  cells[2] = SecondToneText(e.SecondTone);
  const auto& items = ComboBox2[1].items;
  // A stored response beyond the list shows the first item, and an empty list shows nothing; the
  // record is not changed here.
  cells[3] = items.empty() ? "" : items[e.Decode_ACK < items.size() ? e.Decode_ACK : 0];
  cells[4] = ModShowFreFun::RTrimNul(e.ToneShow);
}

// ---- encode table ---------------------------------------------------------------------

void Frm2Tone_Core::Grid1_EnterCell(int row, int col) {
  if (!FormLoaded) return;
  row = std::clamp(row, 1, kEncRows);
  col = std::clamp(col, 1, 3);
  Grid1Row = row;
  Grid1Col = col;
  // The later columns need a first tone. This test runs before the open cell is saved, so a number
  // still waiting in Text1 for this row counts as well: with "1000" typed in column 1 of an empty
  // row, column 2 can be opened directly. Otherwise column 1 opens instead, and the recursion ends
  // there because column 1 skips this test.
  if ((col == 2 || col == 3) && Grid1[static_cast<std::size_t>(row)][1].empty() &&
      !(EncEditRow == row && EncEditCol == 1 && ToneValue(Text1))) {
    Grid1_EnterCell(row, 1);
    return;
  }
  // The old cell must be saved before EncEditRow and EncEditCol change, and before `cell` is read
  // below, so that reopening the same cell shows the stored value.
  SaveEncodeCell(EncEditRow, EncEditCol);
  EncEditRow = row;
  EncEditCol = col;
  Frame_Text1 = Frame_Text3 = false;
  const std::string& cell = Grid1[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  if (col == 3) {
    Text3 = cell;
    Frame_Text3 = true;
    FocusRequest = Focus::Text3;
  } else {
    Text1 = cell;
    Frame_Text1 = true;
    FocusRequest = Focus::Text1;
  }
}

// Goes by the row and column given, not by the Frame flags, so a call after the box has closed
// stores its text again.
void Frm2Tone_Core::SaveEncodeCell(int row, int col) {
  if (row < 1 || row > kEncRows || col < 1 || col > 3) return;
  tone2inf& e = EditTone2Data.Inf[static_cast<std::size_t>(row - 1)];
  auto& cells = Grid1[static_cast<std::size_t>(row)];
  if (col == 3) {
    const std::string name = ModShowFreFun::RTrimNul(Text3);
    e.ToneShow.Set(name);
    // Read back from the record, so the table shows the name as the field holds it.
    cells[3] = ModShowFreFun::RTrimNul(e.ToneShow);
    return;
  }
  const auto tone = EncodeTone(Text1);
  if (!tone) {
    // Not a number (a stray second "."): the cell keeps its value.
    ShowEncodeRow(row);
  } else if (*tone == 0) {
    // Only an empty first tone takes the entry out of use, and then nothing of it is kept.
    if (col == 1) ClearEncode(e);
    else e.SecondTone = 0;
    if (col == 1) cells[1] = cells[2] = cells[3] = "";
    else cells[2] = "";
  } else {
    // Only a first tone puts the entry into use; a second tone leaves Valid as it is.
    if (col == 1) {
      e.Valid = 1;
      e.FirstTone = *tone;
    } else {
      e.SecondTone = *tone;
    }
    cells[static_cast<std::size_t>(col)] = ToneText(*tone);
  }
}

void Frm2Tone_Core::Text1_Enter() {
  // Enter on an empty first tone skips to the next row, going from the last row back to row 1.
  // Grid1_EnterCell then saves the blank text, which clears the row left behind.
  if (Blank(Text1) && Grid1Col == 1) {
    Grid1_EnterCell(Grid1Row % kEncRows + 1, 1);
    return;
  }
  // Saved ahead of the move so that column 1 is already filled when Grid1_EnterCell decides
  // whether column 2 may open.
  if (Grid1Col == 1) SaveEncodeCell(Grid1Row, 1);
  Grid1_EnterCell(Grid1Row, Grid1Col + 1);
}

void Frm2Tone_Core::Text3_Enter() { Grid1_EnterCell(Grid1Row % kEncRows + 1, 1); }

void Frm2Tone_Core::Grid1_Scroll() {
  if (!Frame_Text1 && !Frame_Text3) return;
  SaveEncodeCell(EncEditRow, EncEditCol);
  Frame_Text1 = Frame_Text3 = false;
}

// ---- decode table ---------------------------------------------------------------------

void Frm2Tone_Core::Grid2_Open(int row, int col) {
  // Comes first because the test of column 1 below reads the table: a first tone just typed has to
  // be in its cell by then. Saving also closes the box that was open.
  SaveDecodeCell();
  row = std::clamp(row, 1, kDecRows);
  col = std::clamp(col, 1, 4);
  if (col > 1 && Grid2[static_cast<std::size_t>(row)][1].empty()) col = 1;
  Grid2Row = DecEditRow = row;
  Grid2Col = DecEditCol = col;
  const std::string& cell = Grid2[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  switch (col) {
    case 1:
      Text2[2] = cell;
      Frame_Text2[2] = true;
      FocusRequest = Focus::Text2_2;
      break;
    case 2:
      Text2[3] = cell;
      Frame_Text2[3] = true;
      FocusRequest = Focus::Text2_3;
      break;
    case 3: {
      const int i = ComboBox2[1].Find(cell);
      // A cell text that is not in the list selects the first item; an empty list keeps -1, no
      // selection.
      ComboBox2[1].index = ComboBox2[1].items.empty() ? -1 : std::max(i, 0);
      Frame_Combo2 = true;
      FocusRequest = Focus::ComboBox2_1;
      break;
    }
    default:
      Text4 = cell;
      Frame_Text4 = true;
      FocusRequest = Focus::Text4;
      break;
  }
}

void Frm2Tone_Core::SaveDecodeCell() {
  if (DecEditRow < 1 || DecEditRow > kDecRows || DecEditCol < 1 || DecEditCol > 4) return;
  bool* frame = DecEditCol == 1   ? &Frame_Text2[2]
                : DecEditCol == 2 ? &Frame_Text2[3]
                : DecEditCol == 3 ? &Frame_Combo2
                                  : &Frame_Text4;
  // The Frame flag tells whether the box is still open. It is cleared as the cell is saved, so a
  // second call, such as OK after Enter, stores nothing.
  if (!*frame) return;
  *frame = false;
  Tone2_Decode& e = EditTone2Decodes[static_cast<std::size_t>(DecEditRow - 1)];
  auto& cells = Grid2[static_cast<std::size_t>(DecEditRow)];
  switch (DecEditCol) {
    case 1:
      // The whole row is redrawn afterwards, since a blank first tone clears the other columns
      // too.
      if (const auto v = ToneValue(Text2[2])) {
        e.Valid = 1;
        e.FirstTone = ClampTone(*v);
      } else if (Blank(Text2[2])) {
        ClearDecode(e);
      }
      // Not a number: the row keeps its values.
      ShowDecodeRow(DecEditRow);
      break;
    case 2:
      if (const auto v = ToneValue(Text2[3])) {
        // A number below 1 is kept as typed instead of being raised to kToneLow: "0.5" is stored
        // as 0.5, and SecondToneText then leaves the cell empty.
        e.SecondTone = *v >= 1 ? ClampTone(*v) : *v;
      } else if (Blank(Text2[3])) {
        e.SecondTone = 0;
      }
      cells[2] = e.Valid > 0 ? SecondToneText(e.SecondTone) : "";
      break;
    case 3:
      cells[3] = ModShowFreFun::RTrimNul(ComboBox2[1].Text());
      // Stored by position, with 0 when nothing is selected.
      e.Decode_ACK = static_cast<uint8_t>(std::max(0, ComboBox2[1].index));
      break;
    default: {
      const std::string name = ModShowFreFun::RTrimNul(Text4);
      e.ToneShow.Set(name);
      cells[4] = ModShowFreFun::RTrimNul(e.ToneShow);
      break;
    }
  }
}

void Frm2Tone_Core::DecodeEditor_Enter() {
  FocusRequest = Focus::Grid2;
  SaveDecodeCell();
}

// ---- tab 1 ----------------------------------------------------------------------------

void Frm2Tone_Core::Text2_GotFocus(int i) {
  // Only boxes 0 and 1 need the earlier text; boxes 2 and 3 are the decode table's cell editors,
  // which SaveDecodeCell handles.
  if (i == 0 || i == 1) text2Before_[static_cast<std::size_t>(i)] = Text2[static_cast<std::size_t>(i)];
}

void Frm2Tone_Core::Text2_LostFocus(int i) {
  if (i != 0 && i != 1) return;
  std::string& box = Text2[static_cast<std::size_t>(i)];
  double v = 0;
  if (const auto n = ToneValue(box)) v = *n;
  else if (!Blank(box)) {
    // Not a number: the box keeps the value it had.
    box = text2Before_[static_cast<std::size_t>(i)];
    return;
  }
  // A blank box arrives here as 0 and so takes the limit that ClampTone gives for it; it does not
  // stay empty.
  box = NumFmt::General(ClampTone(v));
  text2Before_[static_cast<std::size_t>(i)] = box;
}

// ---- texts ----------------------------------------------------------------------------

int32_t Frm2Tone_Core::ToneKeyPress(int32_t code) { return SignalTexts::KeyPress(TextRules::Keys::Decimal, code); }
int32_t Frm2Tone_Core::NameKeyPress(int32_t code) { return SignalTexts::KeyPress(TextRules::Keys::Name, code); }

const std::string& Frm2Tone_Core::SetText1(std::string_view t) {
  // Returns the text that was kept, which may differ from what came in: "12a3.45678" loses its "a"
  // and is cut to six characters, "123.45".
  return Text1 = SignalTexts::BoxText(TextRules::Keys::Decimal, t, 6);
}
const std::string& Frm2Tone_Core::SetText3(std::string_view t) {
  return Text3 = SignalTexts::BoxText(TextRules::Keys::Name, t, 7);
}
const std::string& Frm2Tone_Core::SetText4(std::string_view t) {
  return Text4 = SignalTexts::BoxText(TextRules::Keys::Name, t, 7);
}
const std::string& Frm2Tone_Core::SetText2(int i, std::string_view t) {
  // Static, because the method returns a reference that must outlive the call.
  static const std::string kNone;
  if (i < 0 || i > 3) return kNone;
  return Text2[static_cast<std::size_t>(i)] = SignalTexts::BoxText(TextRules::Keys::Decimal, t, 6);
}

// ---- OK -------------------------------------------------------------------------------

void Frm2Tone_Core::SaveData() {
  Tone2Data& t = EditTone2Data;
  // No selection (-1) counts as the first item.
  auto item = [this](int i) { return std::max(0, ComboBox1[static_cast<std::size_t>(i)].index); };
  t.Interval = static_cast<uint8_t>(item(3));
  // Undoes the offset of Form_Load: index 5, "1.0", is stored as 10. The other two lists in tenths
  // work alike, while Interval and ResetTime store the bare index.
  t.LongTone = static_cast<uint8_t>(item(2) + 5);
  t.Tone1 = static_cast<uint8_t>(item(0) + 5);
  t.Tone2 = static_cast<uint8_t>(item(1) + 5);
  t.ResetTime = static_cast<uint8_t>(item(4));
  t.Beep = ModPubFun::CheckToData(Check1.ticked ? 1 : 0);
  t.Decode_ACK = static_cast<uint8_t>(std::max(0, ComboBox2[0].index));
  for (int i = 0; i < 2; ++i) {
    // Checked again here, as a box may still hold text that Text2_LostFocus has not seen. The box
    // is rewritten so that it shows the value stored.
    const double v = CheckToneText(Text2[static_cast<std::size_t>(i)]);
    Text2[static_cast<std::size_t>(i)] = NumFmt::General(v);
    (i == 0 ? t.Decode_FirstTone : t.Decode_SecondTone) = v;
  }
}

void Frm2Tone_Core::CommandOK_Click() {
  SaveData();
  // A cell that is still open has its text only in its box, so both tables must be saved before
  // the copies go to the codeplug, or the last entry typed would be lost.
  SaveEncodeCell(EncEditRow, EncEditCol);
  SaveDecodeCell();
  Codeplug::DataHead(Data).Tone2SetData = EditTone2Data;
  Codeplug::Tone2_Decodes(Data) = EditTone2Decodes;
  // Runs after both copies are written, so that it meets the new settings and not the old ones.
  Mod_Update::CheckChannelSignallingRefs();
  Unloaded = true;
}
