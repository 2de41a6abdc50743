#include "exchange/list_import_fields.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "exchange/list_columns.h"
#include "exchange/list_import.h"
#include "exchange/list_lookups.h"
#include "lists/value_text.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/model_identity.h"
#include "model/same_name.h"
#include "platform/numfmt.h"
#include "platform/utf.h"

namespace ImportFields {

using Mod_ListPort::ImportFailure;
using namespace ListColumns;

// ---- conversions ---------------------------------------------------------------------

void Fail(std::string_view what, std::string_view text) {
  throw ImportFailure(std::string(what) + ": " + std::string(text));
}

bool IsNumericText(std::string_view text) { return NumFmt::ParseNumber(text).has_value(); }

double RealValue(std::string_view text) {
  auto v = NumFmt::ParseNumber(text);
  if (!v) Fail("not a number", text);
  return *v;
}
namespace {
// The number of the text converted to a narrower type; refused when it does not fit.
template <class T>
T Narrowed(std::string_view text, std::optional<T> (*convert)(double), const char* outOfRange) {
  const std::optional<T> v = convert(RealValue(text));
  if (!v) Fail(outOfRange, text);
  return *v;
}
}  // namespace

int16_t IntegerValue(std::string_view text) { return Narrowed(text, NumFmt::CInt, "integer out of range"); }
int32_t LongValue(std::string_view text) { return Narrowed(text, NumFmt::CLng, "long out of range"); }
uint8_t ByteValue(std::string_view text) { return Narrowed(text, NumFmt::CByte, "byte out of range"); }

bool MatchesText(std::string_view text, int32_t k) { return text == Mod_Edit::OtherText(k); }

namespace {

using RecordFields::Kind;

bool MatchesTitle(std::string_view text, const Title& t) {
  if (t.parts[1].kind == TitlePart::Kind::End && t.parts[0].kind == TitlePart::Kind::Text &&
      t.parts[0].section == Section::OTHER)
    return text == Mod_Edit::OtherText(t.parts[0].value);
  return text == BuildTitle(t);
}

// ---- storing into a field ------------------------------------------------------------

// A text placed at the start of a fixed-width field, cut or filled with blanks.
void PutText(char16_t* c, std::size_t width, std::u16string_view s) {
  const std::size_t n = std::min<std::size_t>(s.size(), width);
  std::copy(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n), c);
  std::fill(c + n, c + width, u' ');
}
void PutText(const Column& col, void* rec, std::string_view utf8, bool zero = false) {
  char16_t* c = RecordFields::TextPlace(col.field, rec, static_cast<std::size_t>(col.arg));
  const std::size_t width = col.field.width;
  const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0x80) == 0; });
  if (!ascii) {
    std::u16string s = Utf::ToU16(utf8);
    if (zero) s.push_back(u'\0');
    PutText(c, width, std::u16string_view(s));
    return;
  }
  // ASCII: straight into the field, no intermediate text.
  std::size_t n = 0;
  for (; n < utf8.size() && n < width; ++n) c[n] = static_cast<unsigned char>(utf8[n]);
  if (zero && n < width) c[n++] = u'\0';
  std::fill(c + n, c + width, u' ');
}

void PutNumber(const Column& col, void* rec, double v) {
  RecordFields::PutNumber(col.field, rec, static_cast<std::size_t>(col.arg), v);
}

// The number a text stands for in a column, the inverse of how the export writes it, fitted
// to the field's width (half to even); refused when it does not fit.
double Converted(const Column& col, std::string_view text) {
  if (col.field.kind == Kind::F64) return RealValue(text) * col.per;
  // A value written multiplied is read as a whole number and divided back.
  const double v = col.times > 1 ? IntegerValue(text) / static_cast<double>(col.times) : RealValue(text) * col.per;
  std::optional<double> out;
  switch (col.field.kind) {
    case Kind::I16: if (auto i = NumFmt::CInt(v)) out = *i; break;
    case Kind::I32: if (auto i = NumFmt::CLng(v)) out = *i; break;
    case Kind::U8: if (auto i = NumFmt::CByte(v)) out = *i; break;
    default: break;
  }
  if (!out) Fail("value out of range", text);
  return *out - col.add;
}

void ReadEnum(const Column& col, const ReadField& c) {
  for (const EnumRule* rule : {col.rule, col.altRule}) {
    if (!rule) continue;
    for (uint8_t i = 0; i < rule->count; ++i)
      if (MatchesTitle(c.text, rule->pairs[i].text)) {
        PutNumber(col, c.rec, rule->pairs[i].value);
        return;
      }
  }
  for (uint8_t i = 0; i < col.alsoCount; ++i)
    if (MatchesTitle(c.text, col.also[i].text)) {
      PutNumber(col, c.rec, col.also[i].value);
      return;
    }
  if (col.miss == Miss::Default) PutNumber(col, c.rec, col.rule->otherValue);
}

void Read(const ColumnSet& set, const Column& col, const ReadField& c) {
  if (col.read) {
    col.read(c);
    return;
  }
  auto setValid = [&](int16_t v) {
    if (set.valid) RecordFields::PutNumber(set.valid, c.rec, 0, v);
  };
  switch (col.form) {
    case Form::RecordNumber: case Form::Custom: return;
    case Form::Enum: ReadEnum(col, c); return;
    case Form::Text:
      switch (col.textIn) {
        case TextIn::Placed: PutText(col, c.rec, c.text); break;
        case TextIn::Raw: PutText(col, c.rec, c.raw); break;
        case TextIn::Reclean: PutText(col, c.rec, ModShowFreFun::RTrimNul(c.text)); break;
        case TextIn::Zeroed: PutText(col, c.rec, c.text, true); break;
      }
      if (col.valid == SetValid::Always) setValid(1);
      else if (col.valid == SetValid::NonEmpty) setValid(c.text.empty() ? 0 : 1);
      return;
    case Form::Integer: case Form::Fixed: case Form::General: {
      const bool numeric = IsNumericText(c.text);
      if (numeric || col.miss == Miss::Fail) {
        PutNumber(col, c.rec, Converted(col, c.text));
        if (col.valid == SetValid::Numeric || col.valid == SetValid::NumericOnly) setValid(1);
      } else {
        if (col.miss == Miss::Default) PutNumber(col, c.rec, col.missValue);
        if (col.valid == SetValid::Numeric) setValid(0);
      }
      return;
    }
  }
}

// ---- receive group lists in the numbered layout ----------------------------------------

GCall_List& Gc(const ReadField& c) { return *static_cast<GCall_List*>(c.rec); }
Mod_ListPort::GroupRefs& GcRefs(const ReadField& c) { return Mod_ListPort::ImportRefsOf().GCalls[c.index]; }
// One column per member (the numbered layout): members 1..14, their IDs in 16..29.
void GroupNumbered(const ReadField& c) {
  if (c.column >= 2 && c.column <= 15) {
    if (c.text.empty()) return;
    Gc(c).Valid = 1;
    GcRefs(c).MemberNames[static_cast<std::size_t>(c.column - 2)] = std::string(c.text);
    if (ModMain::IsSameName <= 0) ++Gc(c).G_Count;
  } else if (c.column >= 16 && c.column <= 29 && ModMain::IsSameName > 0 && IsNumericText(c.text)) {
    Gc(c).Valid = 1;
    GcRefs(c).MemberIds[static_cast<std::size_t>(c.column - 16)] = LongValue(c.text);
  }
}

// ---- dispatch ------------------------------------------------------------------------

// The columns the import reads, by number, per list type.
const std::array<std::vector<const Column*>, 22>& ReadColumns() {
  static const std::array<std::vector<const Column*>, 22> tables = [] {
    std::array<std::vector<const Column*>, 22> t;
    for (std::size_t i = 0; i < t.size(); ++i) {
      for (const Column& c : ColumnSetOf(static_cast<int>(i))->columns) {
        if (!c.Readable()) continue;
        const auto at = static_cast<std::size_t>(c.number);
        if (t[i].size() <= at) t[i].resize(at + 1);
        t[i][at] = &c;
      }
    }
    return t;
  }();
  return tables;
}

void PutDmrMode(ChannelData& ch, uint8_t mode) {
  ch.set_tdma_item_en = mode;
  switch (mode) {
    case 0: ch.simplex = 1; ch.TDMA = 0; break;
    case 1: ch.simplex = 0; ch.TDMA = 0; break;
    case 2: ch.simplex = 1; ch.TDMA = 1; break;
    case 3: ch.simplex = 1; ch.TDMA = 2; break;
    default: break;
  }
}

// The working copy record of a list type at an index; nullptr outside the copy.
void* RecordAt(int listType, int32_t index) {
  auto& d = Mod_ListPort::ImportData();
  auto pick = [index](auto& arr) -> void* {
    return index >= 0 && static_cast<std::size_t>(index) < arr.size() ? &arr[static_cast<std::size_t>(index)] : nullptr;
  };
  switch (listType) {
    case 0: return pick(d.CHs);
    case 1: return pick(d.Persons);
    case 2: return pick(d.Zones);
    case 3: return pick(d.Scans);
    case 4: return pick(d.CBs);
    case 5: return pick(d.Contacts);
    case 6: return pick(d.PreSMSs);
    case 7: return pick(d.FMs);
    case 8: return pick(d.GCalls);
    case 9: return pick(d.Tone5Infos);
    case 10: return pick(d.Tone2Infs);
    case 11: return pick(d.DTMFEncInfos);
    case 12: return pick(d.QuickCalls);
    case 13: return pick(d.StatusInfos);
    case 14: return pick(d.OneKeys_);
    case 15:
      return index >= 0 && static_cast<std::size_t>(index) < kRxContacts
                 ? &Mod_ListPort::ImportData_RX_Contacts().At(static_cast<std::size_t>(index))
                 : nullptr;
    case 16: return pick(d.AutoRepFreqs);
    case 17: return pick(d.WanderCHs);
    case 18: return pick(d.RomaZones);
    case 19: return &d.Aprs;
    case 20: return pick(d.AMs);
    case 21: return pick(d.ZoneBars);
    default: return nullptr;
  }
}

}  // namespace

namespace {
// The record the fields of the current line go to (LineScope).
struct LineRecord {
  bool active = false;
  int listType = -1;
  int32_t index = -1;
  void* rec = nullptr;
};
LineRecord g_line;
}  // namespace

LineScope::LineScope() { g_line = LineRecord{true}; }
LineScope::~LineScope() { g_line = LineRecord{}; }

void Store(int listType, int32_t recordNumber, int16_t column, std::string_view text) {
  if (listType < 0 || listType >= 22 || column <= 0) return;
  const int32_t index = listType == 19 ? 0 : recordNumber - 1;
  void* rec = nullptr;
  if (g_line.active && g_line.rec && g_line.listType == listType && g_line.index == index) {
    rec = g_line.rec;
  } else {
    rec = RecordAt(listType, index);
    if (g_line.active) g_line = LineRecord{true, listType, index, rec};
  }
  if (!rec) throw ImportFailure("record number " + std::to_string(recordNumber) + " outside the list", 0, "");
  const ReadField c{rec, static_cast<std::size_t>(index), column, ModShowFreFun::TrimNulView(text), text};
  if (listType == 8 && Mod_ListPort::GCallNumberedHeader && column >= 2) {
    GroupNumbered(c);
    return;
  }
  const auto& columns = ReadColumns()[static_cast<std::size_t>(listType)];
  if (static_cast<std::size_t>(column) >= columns.size() || !columns[static_cast<std::size_t>(column)]) return;
  Read(*ColumnSetOf(listType), *columns[static_cast<std::size_t>(column)], c);
}

namespace {
bool InSomeBand(const std::array<double, ModMain::BandCount>& low, const std::array<double, ModMain::BandCount>& high, double fre) {
  for (std::size_t b = 0; b < low.size(); ++b)
    if (ModShowFreFun::IsFreInRange(low[b], high[b], fre)) return true;
  return false;
}
}  // namespace

void FinishLine(int listType, int32_t recordNumber) {
  if (listType != 0) return;
  auto* ch = static_cast<ChannelData*>(RecordAt(listType, recordNumber - 1));
  if (!ch) return;
  // The columns held back until the whole line was read, taken once each.
  Mod_ListPort::ChannelRefs& refs = Mod_ListPort::ImportRefsOf().CHs[static_cast<std::size_t>(recordNumber - 1)];
  const std::optional<double> tx = std::exchange(refs.TxFre, std::nullopt);
  if (const auto mode = std::exchange(refs.DmrMode, std::nullopt)) PutDmrMode(*ch, *mode);
  if (const auto tone = std::exchange(refs.DefineCtcss, std::nullopt)) ch->Define_CTCSS = *tone;
  if (tx) {
    const double t = *tx, r = ch->RX_Fre;
    if (t > r) { ch->Dup = 1; ch->Offset_Fre = t - r; }
    else if (t < r) { ch->Dup = 2; ch->Offset_Fre = r - t; }
    else { ch->Dup = 0; ch->Offset_Fre = 0; }
  }
  // The DMR mode byte is what the channel editor and the radio decoder show from the simplex
  // and TDMA flags, and its column sets both flags again on the next import. A line that sets
  // the flags without the mode column, or before it, would leave a mode that the import of its
  // own export turns back into other flags. So the mode follows the flags, as the decoder sets
  // it, and the flags take the mode's own form, as its column and the editor's list store it
  // (the TDMA modes with simplex on). A mode outside the list's four positions sets no flags on
  // import and is kept, and so are flags that show no mode.
  // A channel outside every receive band of the radio is refused, as the editor refuses it.
  // So is a transmit frequency outside every transmit band.
  if (ch->Valid > 0) {
    if (!InSomeBand(ModMain::RxFreLow, ModMain::RxFreHigh, ch->RX_Fre))
      throw ImportFailure("receive frequency outside every band", 2, Mod_Edit::OtherText(99405));
    if (tx && !InSomeBand(ModMain::TxFreLow, ModMain::TxFreHigh, *tx))
      throw ImportFailure("transmit frequency outside every band", 3, Mod_Edit::OtherText(99405));
  }
  if (ch->set_tdma_item_en > 3) return;
  const bool flagsShowMode = ch->TDMA == 1 || ch->TDMA == 2 || (ch->TDMA == 0 && ch->simplex <= 1);
  if (!flagsShowMode) return;
  const int mode = ListColumns::DmrModeOf(*ch);
  static constexpr uint8_t kSimplex[] = {1, 0, 1, 1};
  ch->set_tdma_item_en = static_cast<uint8_t>(mode);
  ch->simplex = kSimplex[mode];
}

}  // namespace ImportFields
