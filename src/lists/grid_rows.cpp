#include "lists/grid_rows.h"

#include <charconv>
#include <string>
#include <string_view>

#include "lists/grid_labels.h"
#include "lists/list_kinds.h"
#include "lists/list_of_kind.h"
#include "lists/value_text.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "platform/numfmt.h"

namespace Mod_Edit {
namespace {

using HvGrid::GridSink;
using HvGrid::kBlack;
using HvGrid::kGrey;

// Writes the cells of one row. Columns beyond the sink's are passed over, so a sink with
// fewer columns than the kind's grid still gets the columns it has.
class RowWriter {
 public:
  RowWriter(GridSink& g, int row) : g_(g), row_(row), cols_(g.Cols()) {}

  void Clear() {
    for (int c = 1; c < cols_; ++c) g_.SetText(row_, c, std::string_view());
  }
  void Text(int col, std::string_view text) {
    if (col < cols_) g_.SetText(row_, col, text);
  }
  void Number(int col, long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    Text(col, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
  }
  // The cleaned text of a fixed-width field.
  void Field(int col, std::u16string_view field) {
    if (col >= cols_) return;
    AssignCleaned(scratch_, field);
    g_.SetText(row_, col, scratch_);
  }
  template <std::size_t N>
  void Field(int col, const FixedText<N>& f) {
    Field(col, f.raw());
  }
  void Color(int col, uint32_t color) {
    if (col < cols_) g_.SetForeColor(row_, col, color);
  }
  std::string& Scratch() { return scratch_; }

 private:
  GridSink& g_;
  int row_;
  int cols_;
  // One buffer per process, reused row after row: text conversion costs no allocation
  // once it has grown to the longest text.
  static thread_local std::string scratch_;
};

thread_local std::string RowWriter::scratch_;

template <class Array>
const typename Array::value_type* EntryAt(const Array& arr, long long index) {
  if (index < 0 || index >= static_cast<long long>(arr.size())) return nullptr;
  return &arr[static_cast<std::size_t>(index)];
}

// An entry shows when it is in use; the entries of a list without an in-use mark always show.
template <class R>
bool Shown(const R* r) {
  if constexpr (ListKinds::kMarksUse<R>) return r && r->Valid > 0;
  else return r != nullptr;
}

void EntryRow(RowWriter& w, int, const ChannelData& ch) {
  const int t = ch.Type;
  const bool analog = t == 0 || t == 2;
  const bool digital = t == 1 || t == 3;
  w.Color(10, analog ? kGrey : kBlack);
  w.Color(11, analog ? kBlack : kGrey);
  w.Color(9, analog ? kGrey : kBlack);
  w.Color(5, digital ? kGrey : kBlack);
  w.Color(7, digital ? kGrey : kBlack);
  w.Color(6, digital ? kGrey : kBlack);

  w.Text(1, FormatFre(ch.RX_Fre));
  w.Text(2, FormatTxFreq(ch.RX_Fre, ch.Dup, ch.Offset_Fre));
  w.Text(3, OptionText(10053, ch.Type, 4));
  w.Text(4, OptionText(10057, ch.Power, 4));
  w.Text(5, OptionText(10061, ch.WN, 2));
  w.Text(6, FormatToneText(ch.Dec_Type, ch.Dec_CTCSS, ch.Dec_DCS, ch.Define_CTCSS));
  w.Text(7, FormatToneText(ch.Enc_Type, ch.Enc_CTCSS, ch.Enc_DCS, ch.Define_CTCSS));
  w.Field(8, ch.Name);
  w.Text(9, Mod_Show_CBL::GetContactName(ch.Call_ID));
  w.Text(10, Mod_Show_CBL::GetRadioIdName(ch.Own_ID));
  w.Text(11, FormatOptSignalText(ch.RPGA, ch.DTMFCode, ch.RPGRCODE_2T, ch.RPGRCODE_5T));
}

void EntryRow(RowWriter& w, int, const SelfCodeData& p) {
  w.Number(1, p.Code);
  w.Field(3, p.Name);
}

void EntryRow(RowWriter& w, int, const Zone& z) {
  w.Field(3, z.ZoneName);
  w.Number(4, z.CH_Count);
  if (z.CH_Count >= 1) {
    // The current channels show their stored names whether in use or not; a reference
    // outside the channel array shows nothing.
    if (const ChannelData* a = EntryAt(Data.CHs, z.CurWorkCH)) w.Field(5, a->Name);
    if (const ChannelData* b = EntryAt(Data.CHs, z.CurWorkCH_Sub)) w.Field(6, b->Name);
  }
}

void EntryRow(RowWriter& w, int, const ScanList& s) {
  w.Field(1, s.Name);
  w.Number(2, s.CH_Count);
  w.Text(3, OptionText(2430, s.Scn_Mode, 2));
  w.Text(4, Mod_Show_CBL::GetChannelSelName(s.Scn_PriorityCH1, ""));
  w.Text(5, Mod_Show_CBL::GetChannelSelName(s.Scn_PriorityCH2, ""));
  w.Text(6, NumFmt::Format(s.Scn_LookBackTimeA * 0.1, "#0.0"));
  w.Text(7, NumFmt::Format(s.Scn_LookBackTimeB * 0.1, "#0.0"));
  w.Text(8, NumFmt::Format(s.Scn_DropoutDelay * 0.1, "#0.0"));
  w.Text(9, NumFmt::Format(s.Scn_DwellTime * 0.1, "#0.0"));
  w.Text(10, ScanOptionItem(0, s.Scn_Ext1));
  w.Text(11, ScanOptionItem(1, s.Scn_Ext2));
  w.Text(12, ScanOptionItem(2, s.Scn_Ext3));
}

void EntryRow(RowWriter& w, int, const CommunicationUnit& cb) {
  w.Text(1, Mod_Show_CBL::TrimToLen(cb.CallID, cb.Num));
  w.Field(2, cb.CBName);
}

void EntryRow(RowWriter& w, int, const Contact& c) {
  w.Number(1, c.Code);
  if (c.Ring == 1) w.Text(2, OtherText(10554));
  else if (c.Ring == 2) w.Text(2, OtherText(c.MyFriend != 0 ? 20558 : 20557));
  else w.Text(2, OtherText(10553));
  w.Field(3, c.Name);
  w.Field(4, c.City);
  w.Text(5, OptionText(10550, c.Call_Type, 3));
  w.Field(6, c.CallSign);
  w.Field(7, c.Prov);
  w.Field(8, c.Country);
  w.Field(9, c.Remarks);
}

void EntryRow(RowWriter& w, int, const RomaZone& z) {
  w.Field(1, z.Name);
  w.Number(2, z.RomaCH_Count);
}

void EntryRow(RowWriter& w, int, const EMG_Code& c) {
  w.Text(1, ModPubFun::HexPad(c.Code_N, 4));
  w.Text(2, ModPubFun::HexPad(c.Code_E, 4));
}

void EntryRow(RowWriter& w, int, const ZoneBarData& b) {
  w.Text(1, OptionText(39006, b.BarMode, 2));
  w.Text(2, ComboZoneItemCleaned(b.BarZone));
  w.Number(3, b.BarPos[0]);
  w.Number(4, b.BarPos[1]);
  w.Number(5, b.BarPos[2]);
  w.Text(6, OptionText(22040, b.BarPos[3], 2));
  w.Number(7, b.BarPos[4]);
  w.Number(8, b.BarPos[5]);
  w.Number(9, b.BarPos[6]);
  w.Text(10, OptionText(22042, b.BarPos[7], 2));
  // The unit is the one in force: the live settings, not a dialog's working copy.
  if (Data.OptionalExData.DisUnitSet != 0)
    w.Number(11, static_cast<long long>(NumFmt::RoundHalfEven(b.BarDistance * 3.2808399)));
  else
    w.Number(11, b.BarDistance);
}

void EntryRow(RowWriter& w, int, const AMData& am) {
  w.Text(1, FormatAmFre(am.RxFre));
  w.Text(2, OptionText(11350, am.Scan, 2));
  w.Field(3, am.Name);
}

void EntryRow(RowWriter& w, int kind, const SMSData& m) {
  w.Number(1, m.Code);
  if (kind == 10) w.Text(2, OptionText(11050, m.Readed, 2));
  const int32_t attrBase = kind == 10 ? 11052 : kind == 11 ? 11150 : 11250;
  w.Text(3, OptionText(attrBase, m.Attr, 0));
  std::string& s = w.Scratch();
  AssignCrLfToBar(s, m.Context.raw());
  w.Text(4, s);
}

void EntryRow(RowWriter& w, int, const Fmdata& fm) {
  w.Text(1, FormatFmFre(fm.RxFre));
  w.Text(2, OptionText(11350, fm.Scan, 2));
}

void EntryRow(RowWriter& w, int, const GCall_List& g) {
  w.Field(1, g.G_Name);
  w.Number(2, g.G_Count);
  // Only the slots below the count are members, and never more than the slots there are.
  const int n = g.G_Count < 0 ? 0 : g.G_Count > static_cast<int>(g.G_Call.size()) ? static_cast<int>(g.G_Call.size()) : g.G_Count;
  std::string& s = w.Scratch();
  s.clear();
  for (int m = 0; m < n; ++m) {
    // A member outside the contact list or not in use shows as nothing between its bars.
    s += Mod_Show_CBL::GetContactName(g.G_Call[static_cast<std::size_t>(m)]);
    if (m < n - 1) s += '|';
  }
  w.Text(3, s);
}

void EntryRow(RowWriter& w, int, const EMG_Code32& k) {
  if (k.key_id != 0) w.Number(1, k.key_id);
  else w.Text(1, OtherText(39006));
  w.Field(2, k.EMG_Key);
}

void EntryRow(RowWriter& w, int, const AutoRepFreq& f) { w.Text(1, FormatOffset(f)); }

void EntryRow(RowWriter& w, int, const Wander_Channel& r) {
  w.Text(1, FormatFre(r.RX_Freq));
  w.Text(2, FormatFre(r.TX_Freq));
  w.Text(3, FormatCcText(r.CC));
  w.Text(4, FormatSlotText(r.Slot));
  w.Field(5, r.WCName);
}

}  // namespace

void ShowGridRow(int16_t kind, int32_t row, HvGrid::GridSink& grid) {
  // Row 0 is the header row: no entry lives there.
  if (row < 1 || row >= grid.Rows()) return;
  RowWriter w(grid, row);
  w.Clear();
  const long long e = static_cast<long long>(row) - 1;

  // The database grid shows one page of the database.
  long long at = e;
  if (kind == ListKinds::ContactDb) {
    const int page = CurContactPage;
    if (page < 0 || page >= ListKinds::ContactDbPages) return;
    at += static_cast<long long>(page) * ListKinds::ContactDbPageSize;
  }
  ListKinds::VisitList(kind, [&](const auto& list) {
    if (const auto* r = EntryAt(list, at); Shown(r)) EntryRow(w, kind, *r);
  });
}

void ShowGridRows(int16_t kind, int32_t first, int32_t last, HvGrid::GridSink& grid) {
  if (first < 1) first = 1;
  if (last > grid.Rows() - 1) last = grid.Rows() - 1;
  TextBatch batch;
  for (int32_t r = first; r <= last; ++r) ShowGridRow(kind, r, grid);
}

}  // namespace Mod_Edit
