#include "model/stored_form.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <type_traits>

#include "platform/bytes.h"
#include "platform/codepage.h"
#include "platform/locale.h"

namespace StoredForm {

// The members of a variable byte array sit at the same offsets whatever its room.
namespace {
constexpr std::size_t kVarDims = offsetof(VarByteArray<1>, Dims);
constexpr std::size_t kVarLBound = offsetof(VarByteArray<1>, LBound);
constexpr std::size_t kVarCount = offsetof(VarByteArray<1>, Count);
constexpr std::size_t kVarElements = offsetof(VarByteArray<1>, Elements);
static_assert(offsetof(VarByteArray<kList52ExtCapacity>, LBound) == kVarLBound);
static_assert(offsetof(VarByteArray<kList52ExtCapacity>, Count) == kVarCount);
static_assert(offsetof(VarByteArray<kList52ExtCapacity>, Elements) == kVarElements);
static_assert(offsetof(VarByteArray<3>, Elements) == kVarElements);

int Resolve(int& cp) {
  if (cp == kSystemCodePage) cp = Locale::SystemCodePage();
  return cp;
}

// ---- record fields in memory; the stored side goes through platform/bytes.h ----------

template <class T>
T Load(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
}
template <class T>
void Store(uint8_t* p, T v) {
  std::memcpy(p, &v, sizeof(T));
}

using ByteOrder::LoadLE16;
using ByteOrder::LoadLE32;
using ByteOrder::LoadLE64;
using ByteOrder::StoreLE16;
using ByteOrder::StoreLE32;
using ByteOrder::StoreLE64;

std::size_t ElementStoredSize(const Field& f) {
  switch (f.kind) {
    case Kind::I16: return 2;
    case Kind::I32: return 4;
    case Kind::U8: return 1;
    case Kind::F32: return 4;
    case Kind::F64: return 8;
    case Kind::F64As32: return 4;
    case Kind::Text: return f.width;
    case Kind::Record: return f.sub->storedSize;
    case Kind::VarBytes: return 2;  // an empty array: its dimension count only
    case Kind::Unused: return f.width;
  }
  return 0;
}

// In memory as stored, but for the forms that a record holds wider than a file does.
std::size_t ElementMemorySize(const Field& f) {
  switch (f.kind) {
    case Kind::F64As32: return 8;
    case Kind::Text: return 2 * static_cast<std::size_t>(f.width);
    case Kind::Record:
    case Kind::VarBytes: return f.stride;
    case Kind::Unused: return 0;
    default: return ElementStoredSize(f);
  }
}

// ---- writer -------------------------------------------------------------------------

std::size_t VarSize(const uint8_t* var, uint32_t room) {
  if (Load<int16_t>(var + kVarDims) != 1) return 2;
  int32_t count = std::clamp<int32_t>(Load<int32_t>(var + kVarCount), 0, static_cast<int32_t>(room));
  return 2 + 8 + static_cast<std::size_t>(count);
}

std::size_t SizeOfFields(const Layout& l, const uint8_t* rec) {
  if (!l.variable) return l.storedSize;
  std::size_t n = 0;
  for (const Field& f : l.fields) {
    for (uint32_t i = 0; i < f.count; ++i) {
      const uint8_t* e = rec + f.offset + static_cast<std::size_t>(i) * f.stride;
      if (f.kind == Kind::VarBytes) n += VarSize(e, f.width);
      else if (f.kind == Kind::Record) n += SizeOfFields(*f.sub, e);
      else n += ElementStoredSize(f);
    }
  }
  return n;
}

// ---- reader -------------------------------------------------------------------------

// Advances pos over one stored record; false when the input ends early or is impossible.
bool MeasureFields(const Layout& l, std::span<const uint8_t> in, std::size_t& pos) {
  if (!l.variable) {
    if (in.size() - pos < l.storedSize) return false;
    pos += l.storedSize;
    return true;
  }
  for (const Field& f : l.fields) {
    for (uint32_t i = 0; i < f.count; ++i) {
      if (f.kind == Kind::Record) {
        if (!MeasureFields(*f.sub, in, pos)) return false;
      } else if (f.kind == Kind::VarBytes) {
        if (in.size() - pos < 2) return false;
        int16_t dims = static_cast<int16_t>(LoadLE16(in.data() + pos));
        pos += 2;
        if (dims == 0) continue;
        if (dims != 1 || in.size() - pos < 8) return false;
        int32_t count = static_cast<int32_t>(LoadLE32(in.data() + pos));
        pos += 8;
        if (count < 0 || static_cast<uint32_t>(count) > f.width) return false;
        if (in.size() - pos < static_cast<std::size_t>(count)) return false;
        pos += static_cast<std::size_t>(count);
      } else {
        std::size_t n = ElementStoredSize(f);
        if (in.size() - pos < n) return false;
        pos += n;
      }
    }
  }
  return true;
}

// One walk of a record's fields serves both directions: kWrite stores the record's fields at
// p; otherwise it fills the record from p, which has been measured before. The walk advances p.
template <bool kWrite>
using RecordBytes = std::conditional_t<kWrite, const uint8_t*, uint8_t*>;
template <bool kWrite>
using StoredBytes = std::conditional_t<kWrite, uint8_t*, const uint8_t*>;

// Every element of f: a value of type M in memory, stored as the little-endian bits of S.
template <bool kWrite, class M, class S>
void MoveNumbers(const Field& f, RecordBytes<kWrite> base, StoredBytes<kWrite>& p) {
  for (uint32_t i = 0; i < f.count; ++i, p += sizeof(S)) {
    if constexpr (kWrite) {
      const S v = static_cast<S>(Load<M>(base + i * f.stride));
      if constexpr (sizeof(S) == 2) StoreLE16(p, std::bit_cast<uint16_t>(v));
      else if constexpr (sizeof(S) == 4) StoreLE32(p, std::bit_cast<uint32_t>(v));
      else StoreLE64(p, std::bit_cast<uint64_t>(v));
    } else {
      S v;
      if constexpr (sizeof(S) == 2) v = std::bit_cast<S>(LoadLE16(p));
      else if constexpr (sizeof(S) == 4) v = std::bit_cast<S>(LoadLE32(p));
      else v = std::bit_cast<S>(LoadLE64(p));
      Store<M>(base + i * f.stride, static_cast<M>(v));
    }
  }
}

// A variable byte array: its dimension count (0: empty), then its count and lower bound, then
// its elements.
void WriteVarBytes(const Field& f, const uint8_t* v, uint8_t*& p) {
  if (Load<int16_t>(v + kVarDims) != 1) {
    StoreLE16(p, 0);
    p += 2;
    return;
  }
  int32_t count = std::clamp<int32_t>(Load<int32_t>(v + kVarCount), 0, static_cast<int32_t>(f.width));
  StoreLE16(p, 1);
  StoreLE32(p + 2, static_cast<uint32_t>(count));
  StoreLE32(p + 6, Load<uint32_t>(v + kVarLBound));
  std::memcpy(p + 10, v + kVarElements, static_cast<std::size_t>(count));
  p += 10 + static_cast<std::size_t>(count);
}

void ReadVarBytes(const Field& f, uint8_t* v, const uint8_t*& p) {
  int16_t dims = static_cast<int16_t>(LoadLE16(p));
  p += 2;
  std::memset(v + kVarElements, 0, f.width);
  if (dims != 1) {
    Store<int16_t>(v + kVarDims, 0);
    Store<int32_t>(v + kVarLBound, 0);
    Store<int32_t>(v + kVarCount, 0);
    return;
  }
  uint32_t count = LoadLE32(p);
  Store<int16_t>(v + kVarDims, 1);
  Store<int32_t>(v + kVarCount, static_cast<int32_t>(count));
  Store<uint32_t>(v + kVarLBound, LoadLE32(p + 4));
  p += 8;
  std::memcpy(v + kVarElements, p, count);
  p += count;
}

template <bool kWrite>
void WalkFields(const Layout& l, RecordBytes<kWrite> rec, StoredBytes<kWrite>& p, int& cp) {
  for (const Field& f : l.fields) {
    const RecordBytes<kWrite> base = rec + f.offset;
    switch (f.kind) {
      case Kind::I16: MoveNumbers<kWrite, uint16_t, uint16_t>(f, base, p); break;
      case Kind::I32: MoveNumbers<kWrite, uint32_t, uint32_t>(f, base, p); break;
      case Kind::U8:
        if constexpr (kWrite) std::memcpy(p, base, f.count);
        else std::memcpy(base, p, f.count);
        p += f.count;
        break;
      case Kind::F32: MoveNumbers<kWrite, float, float>(f, base, p); break;
      case Kind::F64: MoveNumbers<kWrite, double, double>(f, base, p); break;
      case Kind::F64As32: MoveNumbers<kWrite, double, float>(f, base, p); break;
      case Kind::Text:
        for (uint32_t i = 0; i < f.count; ++i, p += f.width) {
          if constexpr (kWrite)
            PutText(std::u16string_view(reinterpret_cast<const char16_t*>(base + i * f.stride), f.width),
                    std::span<uint8_t>(p, f.width), cp);
          else
            GetText(std::span<const uint8_t>(p, f.width), reinterpret_cast<char16_t*>(base + i * f.stride), f.width,
                    cp);
        }
        break;
      case Kind::Record:
        for (uint32_t i = 0; i < f.count; ++i) WalkFields<kWrite>(*f.sub, base + i * f.stride, p, cp);
        break;
      case Kind::VarBytes:
        for (uint32_t i = 0; i < f.count; ++i) {
          if constexpr (kWrite) WriteVarBytes(f, base + i * f.stride, p);
          else ReadVarBytes(f, base + i * f.stride, p);
        }
        break;
      case Kind::Unused:
        if constexpr (kWrite) std::memset(p, 0, f.width);
        p += f.width;
        break;
    }
  }
}

// ---- field runs ---------------------------------------------------------------------

void AddRuns(const Field& f, std::vector<std::pair<uint32_t, uint32_t>>& runs) {
  for (uint32_t i = 0; i < f.count; ++i) {
    uint32_t base = f.offset + i * f.stride;
    switch (f.kind) {
      case Kind::Record:
        for (const auto& r : f.sub->runs) runs.emplace_back(base + r.first, base + r.second);
        break;
      case Kind::VarBytes:
        runs.emplace_back(base + kVarDims, base + kVarDims + 2);
        runs.emplace_back(base + kVarLBound, base + kVarElements + f.width);
        break;
      case Kind::Unused: break;
      default:
        runs.emplace_back(base, base + static_cast<uint32_t>(ElementMemorySize(f)));
        break;
    }
  }
}

}  // namespace

// ---- texts ----------------------------------------------------------------------------

void PutText(std::u16string_view text, std::span<uint8_t> out, int cp) {
  // Plain ASCII never asks for the code page.
  const int page = CodePage::IsAscii(text) ? cp : Resolve(cp);
  for (std::size_t k = CodePage::PutFixed(text, out, page); k < out.size(); ++k) out[k] = ' ';
}

void GetText(std::span<const uint8_t> in, char16_t* dest, std::size_t n, int cp) {
  const int page = CodePage::IsAscii(in) ? cp : Resolve(cp);
  for (std::size_t k = CodePage::GetFixed(in, dest, n, page); k < n; ++k) dest[k] = u' ';
}

// ---- one element's value ----------------------------------------------------------------

namespace {
const uint8_t* ElementAt(const Field& f, const void* record, std::size_t i) {
  return static_cast<const uint8_t*>(record) + f.offset + i * f.stride;
}
uint8_t* ElementAt(const Field& f, void* record, std::size_t i) {
  return static_cast<uint8_t*>(record) + f.offset + i * f.stride;
}
int64_t Rounded(double v) { return std::isfinite(v) ? static_cast<int64_t>(std::nearbyint(v)) : 0; }
}  // namespace

bool IsReal(const Field& f) { return f.kind == Kind::F32 || f.kind == Kind::F64 || f.kind == Kind::F64As32; }

int64_t IntOf(const Field& f, const void* record, std::size_t i) {
  const uint8_t* p = ElementAt(f, record, i);
  switch (f.kind) {
    case Kind::I16: return Load<int16_t>(p);
    case Kind::I32: return Load<int32_t>(p);
    case Kind::U8: return *p;
    case Kind::F32: return Rounded(Load<float>(p));
    case Kind::F64:
    case Kind::F64As32: return Rounded(Load<double>(p));
    default: return 0;
  }
}

double RealOf(const Field& f, const void* record, std::size_t i) {
  const uint8_t* p = ElementAt(f, record, i);
  if (f.kind == Kind::F32) return Load<float>(p);
  if (f.kind == Kind::F64 || f.kind == Kind::F64As32) return Load<double>(p);
  return static_cast<double>(IntOf(f, record, i));
}

void SetInt(const Field& f, void* record, std::size_t i, int64_t v) {
  uint8_t* p = ElementAt(f, record, i);
  switch (f.kind) {
    case Kind::I16: Store<int16_t>(p, static_cast<int16_t>(v)); break;
    case Kind::I32: Store<int32_t>(p, static_cast<int32_t>(v)); break;
    case Kind::U8: *p = static_cast<uint8_t>(v); break;
    case Kind::F32: Store<float>(p, static_cast<float>(v)); break;
    case Kind::F64:
    case Kind::F64As32: Store<double>(p, static_cast<double>(v)); break;
    default: break;
  }
}

void SetReal(const Field& f, void* record, std::size_t i, double v) {
  uint8_t* p = ElementAt(f, record, i);
  if (f.kind == Kind::F32) Store<float>(p, static_cast<float>(v));
  else if (f.kind == Kind::F64 || f.kind == Kind::F64As32) Store<double>(p, v);
  else SetInt(f, record, i, Rounded(v));
}

std::u16string_view TextOf(const Field& f, const void* record, std::size_t i) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(ElementAt(f, record, i)), f.width);
}
char16_t* TextAt(const Field& f, void* record, std::size_t i) {
  return reinterpret_cast<char16_t*>(ElementAt(f, record, i));
}

void SetAbsent(const Field& f, void* record, std::size_t i) {
  if (f.kind == Kind::Text) {
    char16_t* t = TextAt(f, record, i);
    if (f.width == 0) return;
    t[0] = 0;
    for (std::size_t c = 1; c < f.width; ++c) t[c] = u' ';
  } else {
    SetInt(f, record, i, f.absent);
  }
}

// ---- descriptions ---------------------------------------------------------------------

Layout MakeLayout(const char* name, std::size_t recordSize, std::size_t recordAlign, std::vector<Field> fields) {
  Layout l;
  l.name = name;
  l.recordSize = recordSize;
  l.recordAlign = recordAlign;
  l.fields = std::move(fields);
  for (const Field& f : l.fields) {
    l.storedSize += f.count * ElementStoredSize(f);
    if (f.kind == Kind::VarBytes || (f.kind == Kind::Record && f.sub->variable)) l.variable = true;
    AddRuns(f, l.runs);
  }
  std::sort(l.runs.begin(), l.runs.end());
  std::vector<std::pair<uint32_t, uint32_t>> merged;
  for (const auto& r : l.runs) {
    if (!merged.empty() && r.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, r.second);
    else
      merged.push_back(r);
  }
  l.runs = std::move(merged);
  return l;
}

bool Validate(const Layout& l, std::string* why) {
  auto fail = [&](const std::string& text) {
    if (why) *why = std::string(l.name) + ": " + text;
    return false;
  };
  std::size_t end = 0;
  for (const Field& f : l.fields) {
    if (f.offset < end) return fail(std::string("field ") + f.name + " overlaps the one before");
    if (f.offset - end >= f.align) return fail(std::string("gap before ") + f.name + " is more than padding");
    if (f.kind == Kind::Record && !Validate(*f.sub, why)) return false;
    end = f.offset + static_cast<std::size_t>(f.count - 1) * f.stride + ElementMemorySize(f);
  }
  if (end > l.recordSize) return fail("fields run past the record");
  if (l.recordSize - end >= l.recordAlign) return fail("the last field does not end the record");
  return true;
}

Layout OtherForm(const Layout& own, const char* name, std::string_view after, uint32_t unusedBytes,
                 uint32_t lastCount) {
  const auto endOf = [](const Field& f) { return f.offset + (f.count - 1) * f.stride + ElementMemorySize(f); };
  std::vector<Field> fields = own.fields;
  std::size_t recordSize = own.recordSize;
  if (lastCount != 0 && !fields.empty()) {
    Field& last = fields.back();
    last.count = std::min(last.count, lastCount);
    recordSize = (endOf(last) + own.recordAlign - 1) / own.recordAlign * own.recordAlign;
  }
  auto at = fields.end();
  if (!after.empty()) {
    at = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return after == f.name; });
    if (at == fields.end()) throw std::logic_error(std::string("no field ") + std::string(after) + " in " + own.name);
    ++at;
  }
  const std::size_t unusedAt = at == fields.begin() ? 0 : endOf(*std::prev(at));
  fields.insert(at, Unused("reserved", unusedAt, unusedBytes));
  return MakeLayout(name, recordSize, own.recordAlign, std::move(fields));
}

std::size_t SizeOf(const Layout& l, const void* record) {
  return SizeOfFields(l, static_cast<const uint8_t*>(record));
}

std::size_t Write(const Layout& l, const void* record, std::span<uint8_t> out, int cp) {
  const auto* rec = static_cast<const uint8_t*>(record);
  std::size_t n = SizeOfFields(l, rec);
  if (out.size() < n) return 0;
  uint8_t* p = out.data();
  WalkFields<true>(l, rec, p, cp);
  return n;
}

std::size_t Measure(const Layout& l, std::span<const uint8_t> in) {
  std::size_t pos = 0;
  return MeasureFields(l, in, pos) ? pos : 0;
}

std::size_t Read(const Layout& l, void* record, std::span<const uint8_t> in, int cp) {
  std::size_t n = Measure(l, in);
  if (n == 0) return 0;
  const uint8_t* p = in.data();
  WalkFields<false>(l, static_cast<uint8_t*>(record), p, cp);
  return n;
}

std::optional<std::size_t> StoredOffset(const Layout& l, std::string_view fieldName) {
  std::size_t at = 0;
  for (const Field& f : l.fields) {
    if (fieldName == f.name) return at;
    if (f.kind == Kind::VarBytes || (f.kind == Kind::Record && f.sub->variable)) return std::nullopt;
    at += f.count * ElementStoredSize(f);
  }
  return std::nullopt;
}

bool SameFields(const Layout& l, const void* a, const void* b) {
  const auto* x = static_cast<const uint8_t*>(a);
  const auto* y = static_cast<const uint8_t*>(b);
  for (const auto& r : l.runs)
    if (std::memcmp(x + r.first, y + r.first, r.second - r.first) != 0) return false;
  return true;
}

bool SameFieldsArray(const Layout& l, const void* a, const void* b, std::size_t n) {
  if (l.runs.size() == 1 && l.runs[0].first == 0 && l.runs[0].second == l.recordSize)
    return std::memcmp(a, b, n * l.recordSize) == 0;
  // Equal bytes are equal fields: one compare settles the usual case of arrays that agree.
  if (std::memcmp(a, b, n * l.recordSize) == 0) return true;
  const auto* x = static_cast<const uint8_t*>(a);
  const auto* y = static_cast<const uint8_t*>(b);
  for (std::size_t i = 0; i < n; ++i)
    if (!SameFields(l, x + i * l.recordSize, y + i * l.recordSize)) return false;
  return true;
}

// ---- the descriptions of the records ------------------------------------------------------

#define F(m) HV_MEMBER(m)
#define S32(m) SingleStored(#m, offsetof(R, m))
#define SP(m) Spare(F(m))

HV_LAYOUT(ChannelData, F(ID), F(Valid), F(RX_Fre), F(Dup), F(Offset_Fre), F(Type), F(Power), F(WN), F(Invert),
          F(OVIE), F(OacsuSet), F(TalkAround), F(Dec_Type), F(Dec_CTCSS), F(Dec_DCS), F(Enc_Type), F(Enc_CTCSS),
          F(Enc_DCS), F(Define_CTCSS), F(Call_ID), F(Own_ID), F(Ptt_ID), F(RepLock), F(SQLCON), F(ScanList),
          F(GroupID), F(RPGA), F(RPGRCODE_2T), F(RPGRCODE_5T), F(DTMFCode), F(CC), F(Slot), F(TDMA), F(TRUNK),
          F(BS_Mode), F(EMG_Key), F(Alone), SP(Reserved_EMG_Code), F(EMG_Kind), F(Name), F(Call_ID_Index),
          F(GroupID_Index), F(R2ToneDecGroup), F(link_measure), F(simplex), F(AprsUpKind), F(AprsUpDate),
          F(DigiAprsUpDate), F(DigiAprsUpNum), F(Offset_Fre_Ex), F(CurRoamZone), F(Response), F(DisturE),
          F(DisturFreq), F(dup_call), F(closure), F(tx_int), F(roam_forbid), F(NormalEmgCode), F(mul_emg),
          F(random_emg), F(set_tdma_item_en), F(msg_rec), F(DataAckDisable), F(R5ToneBot), F(R5ToneEot),
          F(AutoScan), F(TxTalkAliasEn), F(ExtFlag1), F(ExtFlag2), F(AprsReportFreq), SP(reserved1))

HV_LAYOUT(SelfCodeData, F(ID), F(Valid), F(Code), F(CC), F(Name), SP(Reserved_Name))

HV_LAYOUT(Zone, F(ID), F(Valid), F(CH_Count), F(CH_Index), F(CurWorkCH), F(CurWorkCH_Sub), SP(reserved1),
          F(ZoneName), SP(reserved2), F(ZoneHide), SP(reserved3))

HV_LAYOUT(ScanList, F(ID), F(Valid), F(Name), SP(Reserved_Name), F(Scn_Mode), F(Scn_PriorityCh),
          F(Scn_PriorityCH1), F(Scn_PriorityCH2), F(Scn_RevertCh), F(Scn_LookBackTimeA), F(Scn_LookBackTimeB),
          F(Scn_DropoutDelay), F(Scn_DwellTime), F(Scn_Ext1), F(Scn_Ext2), F(Scn_Ext3), F(CH_Count),
          F(Zone_Index), F(CH_Index), SP(reserved1))

HV_LAYOUT(CommunicationUnit, F(ID), F(Valid), F(CallID), F(Num), F(CBName), SP(Reserved_Name), SP(reserved1))

HV_LAYOUT(Contact, F(ID), F(Valid), F(Call_Type), F(Name), SP(Reserved_Name), F(City), SP(Reserved_City), F(Code),
          F(Ring), F(CallSign), SP(Reserved_CallSign), F(Prov), SP(Reserved_Prov), F(Country), SP(Reserved_Country),
          F(Remarks), SP(Reserved_Remarks), F(MyFriend))

HV_LAYOUT(GCall_List, F(ID), F(Valid), F(G_Name), F(G_Count), F(G_Call))

HV_LAYOUT(SMSData, F(ID), F(Valid), F(Type), F(Readed), F(NextIndex), F(NoteAdd), F(Seq), F(SectorNum),
          F(Duration), F(Size), F(Attr), F(Code), SP(reserved1), F(Context), SP(reserved2))

HV_LAYOUT(Fmdata, F(ID), F(Valid), F(Scan), F(RxFre), SP(reserved1))

HV_LAYOUT(AMData, F(ID), F(Valid), F(Scan), F(RxFre), F(Name), SP(reserved1))

HV_LAYOUT(EMG_Code, F(Code_N), F(Code_E))

HV_LAYOUT(EMG_Code32, F(key_id), F(EMG_Key), F(aes_key_num), SP(reserved1))

HV_LAYOUT(ZoneBarData, F(BarMode), F(BarZone), F(BarPos), SP(reserved1), F(BarDistance), SP(reserved2))

HV_LAYOUT(Wander_Channel, F(Valid), F(RX_Freq), F(TX_Freq), F(CC), F(Slot), F(WCName))

HV_LAYOUT(RomaZone, F(ID), F(Valid), F(Name), F(RomaCH_Count), F(RomaCH_Index), SP(reserved1))

HV_LAYOUT(List44Data, F(ID), F(Valid), F(Body))

HV_LAYOUT(List52Data, F(ID), F(Valid), F(Body))

HV_LAYOUT(List52Ext, F(Value), F(Bytes))

HV_LAYOUT(Option, F(Beep), F(DSP), F(KeyLock), F(AutoPowerOff), F(TOT), F(Language), F(StartDspSet), F(Password),
          F(Step), F(SQL1), F(SQL2), F(ScanType), F(MicLevel), F(RMV1), F(RMV2), F(STE_Type), F(STE_Freq),
          F(GroupTalkHold), F(PersonTalkHold), F(PreWave), F(Preamble), F(Work_FMCH), F(FM_VFO), F(Work_Zone1),
          F(Work_Zone2), F(FM_En), F(Record_En), F(MonType), F(Lightness), F(AutoBKLightTime), F(Gps), F(MsgRing),
          F(FreqDis), F(FmMon), F(MainState), F(SubMode), F(TBST), F(CallRing), F(TmZone), F(TalkTips),
          F(OverVoice), F(SqOnVoice), F(IdleWait), F(MissCallFilter), F(Boot_Sound), F(TalkOverPoint), F(MaxVol),
          F(DigiStunKillEn), F(RemoteMoniEn), F(GpsReplyEn), F(PfLongTime), F(VolNoteEn), F(AutoRepeater),
          F(DigiMoni), F(DigiMoniCc), F(DigiMoniId), F(DigiMoniSlot), F(LastCallDis), F(AnaHoldTime),
          F(DateDisKind), F(GpsTextUsed), F(EnSoundEffect), S32(VfoScanFreq0), S32(VfoScanFreq1),
          S32(VfoScanFreq2), S32(VfoScanFreq3), F(UhfAutoRep), F(VhfAutoRep), F(CurTalkPathHold), F(PriZoneA), F(PriZoneB),
          F(RecordDelay), F(CallModeDisKind), F(BlueToothOn), F(MicInBlueTooth), F(SpkInBlueTooth),
          F(WtRecordNote), F(MeasurePeriod), F(BhtMicGain), F(BhtSpkGain), F(ChanNumDisKind),
          F(MenuDisWorkContact), F(WanderPerod), F(Ext_Opt1), F(WanderEffectWait), F(Ext_Opt2), F(pf),
          F(Start_Char), F(Start_Char2), F(Password_Char), SP(reserved1), F(Scan_Pri_Current), F(GroupCallS_Ext),
          F(Contact_Compression), F(RX_Contact_Compression), F(File_Optimization))

HV_LAYOUT(Optional_Ex, F(AutoRepFreq0), F(AutoRepFreq1), F(AutoRepFreq2), F(AutoRepFreq3), F(AutoRepeaterB),
          F(BookOwnId), F(StartChUse), F(StartZone1), F(StartZone2), F(StartCurChan1), F(StartCurChan2),
          F(CurRoamZone), F(BsModeCheck), F(TimeBsCheck), F(BsCheckTimes), F(FixRomanStartOp), F(TxDimWait),
          F(DiviDisEn), F(LastHeardChanSet), F(ChanNameColour), F(OutRepNote), F(RxDimWait), F(TimeRoamOn),
          F(OutNoteTimes), F(TimeTotForbid), F(VOX), F(VoxDelay), F(BhtHoldTime), F(HandSpkPath),
          F(CallSignRedDis), F(DisUnitSet), F(BhtPttHold), F(PttSleepTime), F(FanCtrl), F(CurWxChan), F(GpsMode),
          F(DialGroupHold), F(DialPrivateHold), F(KeyPushS), F(KeyPushL), F(ChanNameColourB),
          F(WorkCharDisColour), F(DigiEmgKind), F(comVersion), F(bkpic), F(TotPreEn), F(BhtHoldDelay), F(SteTime),
          F(ExOpt01), F(ExOpt02), F(ExOpt03), F(ExOpt04), F(ExOpt05), F(ExOpt06), F(ExOpt07), F(ExOpt08),
          F(ExOpt09), F(ExOpt10), F(ExOpt11), F(ExOpt12), F(ExOpt13), F(ExOpt14), F(ExOpt15), F(ExOpt16),
          F(ExOpt17), F(ExOpt18), F(ExOpt19), F(ExOpt20), F(ExOpt21), F(ExOpt22), F(ExOpt23), F(ExOpt24),
          F(ExOpt25), F(ExOpt26), F(ExOpt27), F(ExOpt28), F(ExOpt29), F(ExOpt30), F(ExOpt31), F(ExOpt32),
          F(ExOpt33), F(ExOpt34), F(ExOpt35), F(ExOpt36), F(ExOpt37), F(ExOpt38), SP(reserved1))

HV_LAYOUT(ToneTip, F(Freq), F(Time))

HV_LAYOUT(Talk_Alias, F(SctTxTalkAliasEn), F(SctTxTalkAliasKind), F(ExTxTalkAliasName), F(SctRxTalkAliasDis),
          F(SctTalkAliasForm), F(WxAlarm), F(RepMode), F(KeyVoice), F(SpkMode), F(GpsAntMode), SP(reserved1))

HV_LAYOUT(DigiAprsEntry, F(ID), F(CallSign), F(Type))

HV_LAYOUT(APRS_Information, F(AprsUpDate), F(AprsTxFreq), F(AprsTxDelay), F(AprsTxCdt), F(AprsCtc), F(AprsDcs),
          F(AprsTxSpace), F(AprsFixTime), F(AprsBeep), F(FixPoinsion), F(LatiDegree), F(LatiMinInt),
          F(LatiMinMark), F(LatiKind), F(LongtiDegree), F(LongtiMinInt), F(LongtiMinMark), F(LongtiKind),
          F(DestAdd), F(DestId), F(SourceAdd), F(SourceId), F(GateAdd), F(GpsTable), F(GpsIcon), F(AprsTxText),
          F(AprsTxPower), F(AprsPrewave), F(AprsUpKind), F(DigiAprsUpDate), F(DigiUpNum), F(DigiUpChan),
          F(DigiUpId), F(DigiUpAttr), F(AprsRoamSet), F(DigiAprsSlot), F(AprsBsEnWait), F(DigiUpId1),
          F(DigiUpAttr1), SP(reserved1), F(DigiAprsList), F(PathExt), F(AprsExtSel1), F(Altitude),
          F(AprsExtFlag1), F(AprsExtFlag2), F(AprsExtFlag3), F(AprsExtFlag4), F(AprsExtFlag5), F(AprsExtFlag6),
          F(AprsExtFlag7), F(AprsExtFlag8), F(AprsExtFlag9), F(AprsExtSel2), F(AltitudeUnit), F(AprsExtSel3),
          F(AprsExtFreq), SP(reserved2))

HV_LAYOUT(Tone5Infomation2, F(CodeType), F(UncodeAck), F(ToneCount), F(Tones), F(ToneShow), SP(reserved1))

HV_LAYOUT(Tone5Info, F(ID), F(Valid), F(CodeType), F(ToneSet), F(ToneCount), F(ToneLong), F(Tones), F(ToneShow),
          SP(reserved1))

HV_LAYOUT(Tone5Data, F(Ptt_ID), F(UncodeAck), F(UncodeToneSet), F(UncodeToneCount), F(UncodeToneLong),
          SP(UncodeTones_Reserved), F(EncodeDelay), F(EndTM), F(LockOutTM), F(UncodeResetTime), F(FirstDelay),
          F(Beep), F(ANI_InterChar), F(StopTimeCode), F(StopTime), F(DecodeTime), F(FirstDelayAfterStop),
          F(UncodeTones2), F(UncodeOptionBits), SP(reserved1), F(UncodeOptionFlag), F(InfoCode), F(Tone5InfoStart),
          F(Tone5InfoEnd), F(Info), F(CurTone5DefineTS))

HV_LAYOUT(DTMFCode, F(Code), F(Length))

HV_LAYOUT(DTMFData, F(DTMFEncInfo), F(DTMFEncStart), F(DTMFEncEnd), F(DTMFKill), F(DTMFStun), F(InterCode),
          F(GroupCode), F(UncodeAck), F(DTMF_TM), F(EncodeDelay), F(DTMF_DECTM), F(DTMFID), F(DTMF_Beep),
          F(DTMF_ENDTM), F(DTMF_LOCKOUTTM), F(DTMFSpeed), F(PTTID), F(D_Code), SP(reserved1))

HV_LAYOUT(tone2inf, F(ID), F(Valid), F(FirstTone), F(SecondTone), F(ToneShow), SP(reserved1))

HV_LAYOUT(Tone2Data, F(Decode_FirstTone), F(Decode_SecondTone), F(Decode_ACK), F(Tone1), F(Tone2), F(LongTone),
          F(Interval), F(ResetTime), F(Beep), F(DecodeType), SP(reserved1), F(Inf))

HV_LAYOUT(Tone2_Decode, F(ID), F(Valid), F(FirstTone), F(SecondTone), F(Decode_ACK), F(ToneShow), SP(reserved1))

HV_LAYOUT(alert_Information, F(AnaKind), F(ToneType), F(Tone_ID), F(Time), F(Tx_Time), F(Rx_Time), F(AnaChan),
          F(Set1), F(Cycle), F(DigiKind), F(DigiChan), F(Digi_Time), F(Digi_Tx_Time), F(Digi_Rx_Time),
          F(Digi_Set), F(Digi_Cycle), F(AloneTime), F(AloneProTime), F(AloneAck), F(DigiAlarmRevEn),
          F(AlarmContact), F(SMS_Str), F(D_Stun_Str), F(D_Kill_Str), F(D_Awake_Str))

HV_LAYOUT(QiuckCall, F(Kind), F(Call_ID))

HV_LAYOUT(StatusInformation, F(Valid), F(ID), F(Content))

HV_LAYOUT(OneKeys, F(Kind), F(MenuType), F(CallAttr), F(CallList), F(CallKind), F(Content_ID), F(Call_ID_Index),
          F(Content_Index))

HV_LAYOUT(DataHeadRecord, F(Model), F(Band), F(Version), F(Tone5SetData), F(DTMFSetData), F(Tone2SetData),
          F(OptionData), F(AlertData), F(QuickCallList), F(StatusInfoList), F(OneKeyList))

#undef SP
#undef F
#undef S32

std::span<const Layout* const> AllLayouts() {
  static const Layout* const all[] = {
      &LayoutOf<ChannelData>(),      &LayoutOf<SelfCodeData>(),   &LayoutOf<Zone>(),
      &LayoutOf<ScanList>(),         &LayoutOf<CommunicationUnit>(), &LayoutOf<Contact>(),
      &LayoutOf<GCall_List>(),       &LayoutOf<SMSData>(),        &LayoutOf<Fmdata>(),
      &LayoutOf<AMData>(),           &LayoutOf<EMG_Code>(),       &LayoutOf<EMG_Code32>(),
      &LayoutOf<ZoneBarData>(),      &LayoutOf<Wander_Channel>(), &LayoutOf<RomaZone>(),
      &LayoutOf<List44Data>(),       &LayoutOf<List52Data>(),     &LayoutOf<List52Ext>(),
      &LayoutOf<Option>(),           &LayoutOf<Optional_Ex>(),    &LayoutOf<ToneTip>(),
      &LayoutOf<Talk_Alias>(),       &LayoutOf<DigiAprsEntry>(),  &LayoutOf<APRS_Information>(),
      &LayoutOf<Tone5Infomation2>(), &LayoutOf<Tone5Info>(),      &LayoutOf<Tone5Data>(),
      &LayoutOf<DTMFCode>(),         &LayoutOf<DTMFData>(),       &LayoutOf<tone2inf>(),
      &LayoutOf<Tone2Data>(),        &LayoutOf<Tone2_Decode>(),   &LayoutOf<alert_Information>(),
      &LayoutOf<QiuckCall>(),        &LayoutOf<StatusInformation>(), &LayoutOf<OneKeys>(),
      &LayoutOf<DataHeadRecord>(),
  };
  return all;
}

}  // namespace StoredForm
