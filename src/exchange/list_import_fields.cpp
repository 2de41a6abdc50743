#include "exchange/list_import_fields.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "editors/core/dtmf_editor.h"
#include "editors/core/five_tone_editor.h"
#include "editors/core/signal_texts.h"
#include "editors/core/text_rules.h"
#include "editors/core/two_tone_editor.h"
#include "exchange/list_columns.h"
#include "exchange/list_import.h"
#include "exchange/list_lookups.h"
#include "lists/list_kinds.h"
#include "lists/value_text.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/ctcss.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/same_name.h"
#include "platform/numfmt.h"
#include "platform/utf.h"

namespace ImportFields {

using Mod_ListPort::ImportFailure;
using namespace ListColumns;

// ---- conversions ---------------------------------------------------------------------

namespace {
[[noreturn]] void Fail(std::string_view what, std::string_view text) {
  throw ImportFailure(std::string(what) + ": " + std::string(text));
}
}  // namespace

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

bool MatchesTitle(std::string_view text, const Title& t) {
  if (t.parts[1].kind == TitlePart::Kind::End && t.parts[0].kind == TitlePart::Kind::Text &&
      t.parts[0].section == Section::OTHER)
    return text == Mod_Edit::OtherText(t.parts[0].value);
  return text == BuildTitle(t);
}

// ---- the rule tables -----------------------------------------------------------------

enum class FT : uint8_t { I16, I32, U8, F64, Txt };
struct Fld {
  uint32_t off = 0;
  FT type = FT::I16;
  uint16_t width = 0;   // characters of a text field
};
template <class T>
struct Tag;
template <> struct Tag<int16_t> { static constexpr FT type = FT::I16; static constexpr uint16_t width = 0; };
template <> struct Tag<int32_t> { static constexpr FT type = FT::I32; static constexpr uint16_t width = 0; };
template <> struct Tag<uint8_t> { static constexpr FT type = FT::U8; static constexpr uint16_t width = 0; };
template <> struct Tag<double> { static constexpr FT type = FT::F64; static constexpr uint16_t width = 0; };
template <std::size_t N> struct Tag<FixedText<N>> {
  static constexpr FT type = FT::Txt;
  static constexpr uint16_t width = N;
};
#define HV_IMPORT_FIELD(R, m) \
  Fld{static_cast<uint32_t>(offsetof(R, m)), Tag<decltype(R::m)>::type, Tag<decltype(R::m)>::width}
// Element k of an array member.
#define HV_IMPORT_FIELD_AT(R, m, k)                                                     \
  Fld{static_cast<uint32_t>(offsetof(R, m) + (k) * sizeof(R{}.m[0])),                   \
      Tag<std::remove_cvref_t<decltype(R{}.m[0])>>::type, Tag<std::remove_cvref_t<decltype(R{}.m[0])>>::width}

enum class Conv : uint8_t { Left, LeftRaw, LeftReclean, Zero, Real, Int, Long, Byte, Enum, Special };
// What a numeric rule does with a text that is not a number.
enum class Miss : uint8_t { Fail, Default, Keep };
// How a rule sets the record's Valid.
enum class SetValid : uint8_t { No, Always, NonEmpty, Numeric, NumericOnly };

struct Match {
  Title text;
  int16_t value;
};
struct Ctx {
  void* rec;
  std::size_t index;
  int16_t column;
  std::string_view text;   // cleaned
  std::string_view raw;    // as it came from the line
};
using SpecialFn = void (*)(const Ctx&);

struct Rule {
  int16_t col = 0;
  Conv conv = Conv::Special;
  Fld f{};
  Miss miss = Miss::Fail;
  double def = 0;
  double scale = 1;
  int16_t add = 0;
  SetValid valid = SetValid::No;
  const Match* matches = nullptr;
  uint8_t nMatches = 0;
  SpecialFn fn = nullptr;
};

constexpr Rule Txt(int16_t col, Fld f, SetValid v = SetValid::No) { Rule r; r.col = col; r.conv = Conv::Left; r.f = f; r.valid = v; return r; }
constexpr Rule Raw(int16_t col, Fld f) { Rule r = Txt(col, f); r.conv = Conv::LeftRaw; return r; }
constexpr Rule Reclean(int16_t col, Fld f) { Rule r = Txt(col, f); r.conv = Conv::LeftReclean; return r; }
constexpr Rule Zero(int16_t col, Fld f, SetValid v = SetValid::No) { Rule r = Txt(col, f, v); r.conv = Conv::Zero; return r; }
constexpr Rule Num(int16_t col, Conv c, Fld f, Miss m = Miss::Fail, double def = 0, SetValid v = SetValid::No) {
  Rule r; r.col = col; r.conv = c; r.f = f; r.miss = m; r.def = def; r.valid = v; return r;
}
constexpr Rule Scaled(Rule r, double scale, int16_t add = 0) { r.scale = scale; r.add = add; return r; }
template <std::size_t N>
constexpr Rule Enum(int16_t col, Fld f, const Match (&m)[N], int16_t other, Miss miss = Miss::Default) {
  Rule r; r.col = col; r.conv = Conv::Enum; r.f = f; r.matches = m; r.nMatches = N; r.def = other; r.miss = miss; return r;
}
constexpr Rule Sp(int16_t col, SpecialFn fn) { Rule r; r.col = col; r.fn = fn; return r; }

// ---- storing into a field ------------------------------------------------------------

template <class T>
T& At(void* rec, uint32_t off) { return *reinterpret_cast<T*>(static_cast<unsigned char*>(rec) + off); }

void PutNumber(void* rec, const Fld& f, double v) {
  switch (f.type) {
    case FT::I16: At<int16_t>(rec, f.off) = static_cast<int16_t>(v); break;
    case FT::I32: At<int32_t>(rec, f.off) = static_cast<int32_t>(v); break;
    case FT::U8: At<uint8_t>(rec, f.off) = static_cast<uint8_t>(v); break;
    case FT::F64: At<double>(rec, f.off) = v; break;
    case FT::Txt: break;
  }
}

// A text placed at the start of a fixed-width field, cut or filled with blanks.
void PutText(void* rec, const Fld& f, std::u16string_view s) {
  char16_t* c = &At<char16_t>(rec, f.off);
  const std::size_t n = std::min<std::size_t>(s.size(), f.width);
  std::copy(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n), c);
  std::fill(c + n, c + f.width, u' ');
}
void PutText(void* rec, const Fld& f, std::string_view utf8, bool zero = false) {
  const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
  if (!ascii) {
    std::u16string s = Utf::ToU16(utf8);
    if (zero) s.push_back(u'\0');
    PutText(rec, f, std::u16string_view(s));
    return;
  }
  // ASCII: straight into the field, no intermediate text.
  char16_t* c = &At<char16_t>(rec, f.off);
  std::size_t n = 0;
  for (; n < utf8.size() && n < f.width; ++n) c[n] = static_cast<unsigned char>(utf8[n]);
  if (zero && n < f.width) c[n++] = u'\0';
  std::fill(c + n, c + f.width, u' ');
}

double Converted(const Rule& r, std::string_view text) {
  const double v = RealValue(text) * r.scale;
  std::optional<double> out;
  switch (r.conv) {
    case Conv::Real: return v;
    case Conv::Int: if (auto i = NumFmt::CInt(v)) out = *i; break;
    case Conv::Long: if (auto i = NumFmt::CLng(v)) out = *i; break;
    case Conv::Byte: if (auto i = NumFmt::CByte(v)) out = *i; break;
    default: break;
  }
  if (!out) Fail("value out of range", text);
  return *out + r.add;
}

int16_t* ValidOf(int listType, void* rec) {
  switch (listType) {
    case 0: return &static_cast<ChannelData*>(rec)->Valid;
    case 1: return &static_cast<SelfCodeData*>(rec)->Valid;
    case 2: return &static_cast<Zone*>(rec)->Valid;
    case 3: return &static_cast<ScanList*>(rec)->Valid;
    case 4: return &static_cast<CommunicationUnit*>(rec)->Valid;
    case 5: case 15: return &static_cast<Contact*>(rec)->Valid;
    case 6: return &static_cast<SMSData*>(rec)->Valid;
    case 7: return &static_cast<Fmdata*>(rec)->Valid;
    case 8: return &static_cast<GCall_List*>(rec)->Valid;
    case 9: return &static_cast<Tone5Info*>(rec)->Valid;
    case 10: return &static_cast<tone2inf*>(rec)->Valid;
    case 13: return &static_cast<StatusInformation*>(rec)->Valid;
    case 17: return &static_cast<Wander_Channel*>(rec)->Valid;
    case 18: return &static_cast<RomaZone*>(rec)->Valid;
    case 20: return &static_cast<AMData*>(rec)->Valid;
    default: return nullptr;
  }
}

void Apply(int listType, const Rule& r, const Ctx& c) {
  int16_t* valid = ValidOf(listType, c.rec);
  auto setValid = [valid](int16_t v) { if (valid) *valid = v; };
  switch (r.conv) {
    case Conv::Special: r.fn(c); return;
    case Conv::Left: PutText(c.rec, r.f, c.text); break;
    case Conv::LeftRaw: PutText(c.rec, r.f, c.raw); break;
    case Conv::LeftReclean: PutText(c.rec, r.f, ModShowFreFun::RTrimNul(c.text)); break;
    case Conv::Zero: PutText(c.rec, r.f, c.text, true); break;
    case Conv::Enum: {
      for (uint8_t i = 0; i < r.nMatches; ++i)
        if (MatchesTitle(c.text, r.matches[i].text)) {
          PutNumber(c.rec, r.f, r.matches[i].value);
          return;
        }
      if (r.miss == Miss::Default) PutNumber(c.rec, r.f, r.def);
      return;
    }
    case Conv::Real: case Conv::Int: case Conv::Long: case Conv::Byte: {
      const bool numeric = IsNumericText(c.text);
      if (numeric || r.miss == Miss::Fail) {
        PutNumber(c.rec, r.f, Converted(r, c.text));
        if (r.valid == SetValid::Numeric || r.valid == SetValid::NumericOnly) setValid(1);
      } else {
        if (r.miss == Miss::Default) PutNumber(c.rec, r.f, r.def);
        if (r.valid == SetValid::Numeric) setValid(0);
      }
      return;
    }
  }
  if (r.valid == SetValid::Always) setValid(1);
  else if (r.valid == SetValid::NonEmpty) setValid(c.text.empty() ? 0 : 1);
}

// ---- member fields -------------------------------------------------------------------

// The pieces of a member field between "|", each cleaned at both ends.
template <class F>
void ForEachPiece(std::string_view text, F&& f) {
  std::size_t from = 0;
  while (true) {
    const std::size_t bar = text.find('|', from);
    const std::string piece = ModShowFreFun::TrimNul(text.substr(from, bar == std::string_view::npos ? text.npos : bar - from));
    f(std::string_view(piece));
    if (bar == std::string_view::npos) break;
    from = bar + 1;
  }
}

// The non-empty pieces into names (the rest of the slots emptied); their number.
template <std::size_t N>
int16_t MemberNames(std::string_view text, std::array<std::string, N>& names) {
  std::size_t k = 0;
  ForEachPiece(text, [&](std::string_view p) {
    if (p.empty()) return;
    if (k >= N) Fail("too many members", text);
    names[k++] = std::string(p);
  });
  for (std::size_t i = k; i < N; ++i) names[i].clear();
  return static_cast<int16_t>(k);
}
// The numeric pieces into frequencies.
template <std::size_t N>
void MemberFreqs(std::string_view text, std::array<double, N>& freqs) {
  std::size_t k = 0;
  ForEachPiece(text, [&](std::string_view p) {
    if (!IsNumericText(p)) return;
    if (k >= N) Fail("too many members", text);
    freqs[k++] = RealValue(p);
  });
}

// ---- list type 0: channels -----------------------------------------------------------

ChannelData& Ch(const Ctx& c) { return *static_cast<ChannelData*>(c.rec); }
Mod_ListPort::ChannelRefs& ChRefs(const Ctx& c) { return Mod_ListPort::ImportRefsOf().CHs[c.index]; }

void ToneRule(const Ctx& c, int16_t& type, int16_t& ctcss, int16_t& dcs) {
  const std::string_view t = c.text;
  if (IsNumericText(t)) {
    const double v = RealValue(t);
    type = 1;
    ctcss = 51;
    if (Mod_CTCSS::CTCSSText[0].empty()) Mod_CTCSS::Init_CTCSS();
    const std::string f = NumFmt::Format(v, "#0.0");
    for (std::size_t k = 0; k < Mod_CTCSS::CTCSSText.size(); ++k)
      if (Mod_CTCSS::CTCSSText[k] == f) { ctcss = static_cast<int16_t>(k); break; }
    if (ctcss == 51) {
      auto d = NumFmt::CInt(v * 10);
      if (!d) Fail("tone out of range", t);
      Ch(c).Define_CTCSS = *d;
    }
    dcs = 0;
  } else if (!t.empty() && t[0] == 'D') {
    type = 2;
    ctcss = 0;
    dcs = 0;
    const std::string_view code = t.substr(1, 3);
    const bool octal = !code.empty() && std::all_of(code.begin(), code.end(), [](char ch) { return ch >= '0' && ch <= '7'; });
    if (octal) {
      dcs = static_cast<int16_t>(RealValue("&O" + std::string(code)));
      if (t.back() == 'I') dcs = static_cast<int16_t>(dcs + 512);
    }
  } else {
    type = ctcss = dcs = 0;
  }
}

// The transmit frequency is kept as the receive frequency and a shift from it: it is worked
// out when the whole line is read (FinishLine), the receive frequency's column wherever it
// stands. A text that is not a number leaves the shift as it was.
void ChTx(const Ctx& c) {
  if (IsNumericText(c.text)) ChRefs(c).TxFre = RealValue(c.text);
}
// The custom tone's own column wins over the custom tone a tone column brings (in tenths of
// a hertz; 251.1 Hz when it is not a number).
void ChDefineCtcss(const Ctx& c) {
  if (!IsNumericText(c.text)) { ChRefs(c).DefineCtcss = 2511; return; }
  const auto v = NumFmt::CInt(RealValue(c.text) * 10);
  if (!v) Fail("value out of range", c.text);
  ChRefs(c).DefineCtcss = *v;
}
void ChRxTone(const Ctx& c) { ToneRule(c, Ch(c).Dec_Type, Ch(c).Dec_CTCSS, Ch(c).Dec_DCS); }
void ChTxTone(const Ctx& c) { ToneRule(c, Ch(c).Enc_Type, Ch(c).Enc_CTCSS, Ch(c).Enc_DCS); }
void ChContact(const Ctx& c) { ChRefs(c).ContactName = std::string(c.text); }
void ChRadioId(const Ctx& c) { ChRefs(c).RadioIdName = std::string(c.text); }
void ChScanList(const Ctx& c) { ChRefs(c).ScanListName = std::string(c.text); }
void ChGroupList(const Ctx& c) { ChRefs(c).GroupListName = std::string(c.text); }
void ChRoamZone(const Ctx& c) { ChRefs(c).RoamZoneName = std::string(c.text); }
void ChContactId(const Ctx& c) { if (IsNumericText(c.text)) ChRefs(c).ContactId = LongValue(c.text); }
void ChContactType(const Ctx& c) { ChRefs(c).ContactCallType = Mod_Show_CBL::CallTypeFromText(c.text); }
void ChDigiAprsNum(const Ctx& c) {
  ChannelData& ch = Ch(c);
  ch.DigiAprsUpNum = 0;
  if (IsNumericText(c.text)) {
    const double v = RealValue(c.text);
    if (v >= 1 && v <= 8) ch.DigiAprsUpNum = *NumFmt::CByte(v - 1);
  }
}
void ChOffsetEx(const Ctx& c) {
  ChannelData& ch = Ch(c);
  ch.Offset_Fre_Ex = 0;
  if (IsNumericText(c.text)) {
    const double v = RealValue(c.text) / 10;
    if (v >= -1250 && v <= 1250) ch.Offset_Fre_Ex = *NumFmt::CInt(v);
  }
}
// The DMR mode sets the simplex and TDMA flags over what their own columns set.
void ChTdmaItem(const Ctx& c) { ChRefs(c).DmrMode = ByteValue(c.text); }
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

constexpr Match kOn[] = {{T(20085), 1}};
constexpr Match kChType[] = {{T(20053), 0}, {T(20055), 2}, {T(20056), 3}};
constexpr Match kPower[] = {{T(20058), 1}, {T(20059), 2}, {T(20060), 3}};
constexpr Match kWn[] = {{T(20062), 1}};
constexpr Match kRepLock[] = {{T(20066), 1}, {T(20083), 1}, {T(20067), 2}, {T(20084), 2}, {T(20088), 3}};
constexpr Match kSql[] = {{T(20069), 1}, {T(20070), 2}, {T(20071), 3}, {T(20072), 4}};
constexpr Match kRpga[] = {{T(20063), 1}, {T(20064), 2}, {T(20065), 3}};
constexpr Match kPttId[] = {{T(20073), 1}, {T(20074), 2}, {T(20075), 3}};
constexpr Match kSlot[] = {{T(Lit("2")), 1}};
constexpr Match kEmgKind[] = {{T(20087), 1}};
constexpr Match kAprsUpDate[] = {{T(29981), 1}, {T(29982), 2}};
constexpr Match kDigiAprsUpDate[] = {{T(29981), 1}, {T(29982), 1}, {T(29985), 1}};
constexpr Match kAprsUpKind[] = {{T(29992), 1}, {T(29993), 2}};

const Rule kChannel[] = {
    Txt(1, HV_IMPORT_FIELD(ChannelData, Name), SetValid::Always),
    Num(2, Conv::Real, HV_IMPORT_FIELD(ChannelData, RX_Fre), Miss::Keep),
    Sp(3, ChTx),
    Enum(4, HV_IMPORT_FIELD(ChannelData, Type), kChType, 1),
    Enum(5, HV_IMPORT_FIELD(ChannelData, Power), kPower, 0),
    Enum(6, HV_IMPORT_FIELD(ChannelData, WN), kWn, 0),
    Sp(7, ChRxTone),
    Sp(8, ChTxTone),
    Sp(9, ChContact),
    Sp(10, ChRadioId),
    Enum(11, HV_IMPORT_FIELD(ChannelData, RepLock), kRepLock, 0),
    Enum(12, HV_IMPORT_FIELD(ChannelData, SQLCON), kSql, 0),
    Enum(13, HV_IMPORT_FIELD(ChannelData, RPGA), kRpga, 0),
    Scaled(Num(14, Conv::Int, HV_IMPORT_FIELD(ChannelData, DTMFCode), Miss::Default, 0), 1, -1),
    Scaled(Num(15, Conv::Int, HV_IMPORT_FIELD(ChannelData, RPGRCODE_2T), Miss::Default, 0), 1, -1),
    Scaled(Num(16, Conv::Int, HV_IMPORT_FIELD(ChannelData, RPGRCODE_5T), Miss::Default, 0), 1, -1),
    Enum(17, HV_IMPORT_FIELD(ChannelData, Ptt_ID), kPttId, 0),
    Num(18, Conv::Int, HV_IMPORT_FIELD(ChannelData, CC), Miss::Default, 0),
    Enum(19, HV_IMPORT_FIELD(ChannelData, Slot), kSlot, 0),
    Sp(20, ChScanList),
    Sp(21, ChGroupList),
    Enum(22, HV_IMPORT_FIELD(ChannelData, OVIE), kOn, 0),
    Enum(23, HV_IMPORT_FIELD(ChannelData, Invert), kOn, 0),
    Enum(24, HV_IMPORT_FIELD(ChannelData, TDMA), kOn, 0),
    Enum(25, HV_IMPORT_FIELD(ChannelData, TRUNK), kOn, 0),
    Enum(26, HV_IMPORT_FIELD(ChannelData, EMG_Kind), kEmgKind, 0),
    Num(27, Conv::Int, HV_IMPORT_FIELD(ChannelData, EMG_Key), Miss::Default, 0),
    Enum(28, HV_IMPORT_FIELD(ChannelData, OacsuSet), kOn, 0),
    Enum(29, HV_IMPORT_FIELD(ChannelData, TalkAround), kOn, 0),
    Enum(30, HV_IMPORT_FIELD(ChannelData, Alone), kOn, 0),
    Sp(31, ChDefineCtcss),
    Sp(32, ChContactId),
    Num(33, Conv::Int, HV_IMPORT_FIELD(ChannelData, R2ToneDecGroup)),
    Sp(34, ChContactType),
    Enum(35, HV_IMPORT_FIELD(ChannelData, link_measure), kOn, 0),
    Enum(36, HV_IMPORT_FIELD(ChannelData, simplex), kOn, 0),
    Enum(37, HV_IMPORT_FIELD(ChannelData, BS_Mode), kOn, 0),
    Enum(38, HV_IMPORT_FIELD(ChannelData, AprsUpDate), kAprsUpDate, 0),
    Enum(39, HV_IMPORT_FIELD(ChannelData, DigiAprsUpDate), kDigiAprsUpDate, 0),
    Enum(40, HV_IMPORT_FIELD(ChannelData, AprsUpKind), kAprsUpKind, 0),
    Sp(41, ChDigiAprsNum),
    Sp(42, ChOffsetEx),
    Sp(43, ChRoamZone),
    Enum(44, HV_IMPORT_FIELD(ChannelData, Response), kOn, 0),
    Num(45, Conv::Byte, HV_IMPORT_FIELD(ChannelData, roam_forbid)),
    Sp(46, ChTdmaItem),
    Num(47, Conv::Byte, HV_IMPORT_FIELD(ChannelData, DataAckDisable)),
    Num(48, Conv::Byte, HV_IMPORT_FIELD(ChannelData, R5ToneBot)),
    Num(49, Conv::Byte, HV_IMPORT_FIELD(ChannelData, R5ToneEot)),
    Num(50, Conv::Byte, HV_IMPORT_FIELD(ChannelData, AutoScan)),
    Num(51, Conv::Byte, HV_IMPORT_FIELD(ChannelData, TxTalkAliasEn)),
};

// ---- list types 2, 3, 8, 18: member lists --------------------------------------------

Zone& Zn(const Ctx& c) { return *static_cast<Zone*>(c.rec); }
Mod_ListPort::ZoneRefs& ZnRefs(const Ctx& c) { return Mod_ListPort::ImportRefsOf().Zones[c.index]; }
double RealIfNumeric(std::string_view t, double keep) { return IsNumericText(t) ? RealValue(t) : keep; }

const Rule kZones[] = {
    Txt(1, HV_IMPORT_FIELD(Zone, ZoneName), SetValid::NonEmpty),
    Sp(2, [](const Ctx& c) { Zn(c).CH_Count = MemberNames(c.text, ZnRefs(c).MemberNames); }),
    Sp(3, [](const Ctx& c) { ZnRefs(c).CurCHName = std::string(c.text); }),
    Sp(4, [](const Ctx& c) { ZnRefs(c).SubCHName = std::string(c.text); }),
    Sp(5, [](const Ctx& c) { MemberFreqs(c.text, ZnRefs(c).MemberRx); }),
    Sp(6, [](const Ctx& c) { MemberFreqs(c.text, ZnRefs(c).MemberTx); }),
    Sp(7, [](const Ctx& c) { ZnRefs(c).CurCHRx = RealIfNumeric(c.text, ZnRefs(c).CurCHRx); }),
    Sp(8, [](const Ctx& c) { ZnRefs(c).CurCHTx = RealIfNumeric(c.text, ZnRefs(c).CurCHTx); }),
    Sp(9, [](const Ctx& c) { ZnRefs(c).SubCHRx = RealIfNumeric(c.text, ZnRefs(c).SubCHRx); }),
    Sp(10, [](const Ctx& c) { ZnRefs(c).SubCHTx = RealIfNumeric(c.text, ZnRefs(c).SubCHTx); }),
    Num(11, Conv::Byte, HV_IMPORT_FIELD(Zone, ZoneHide), Miss::Keep),
};

ScanList& Sc(const Ctx& c) { return *static_cast<ScanList*>(c.rec); }
Mod_ListPort::ScanRefs& ScRefs(const Ctx& c) { return Mod_ListPort::ImportRefsOf().Scans[c.index]; }
constexpr Match kScanMode[] = {{T(2431), 1}};
constexpr Match kPriority[] = {{T(Text(2403), Lit("1")), 1},
                               {T(Text(2403), Lit("2")), 2},
                               {T(Text(2403), Lit("1 + "), Text(2403), Lit("2")), 3}};
constexpr Match kRevert[] = {{T(Text(2432), Lit(" + "), Text(2433)), 1}, {T(Text(2403), Lit("1")), 2},
                             {T(Text(2403), Lit("2")), 3},                {T(2434), 4},
                             {T(2435), 5},                                {T(Text(2403), Lit("1 + "), Text(2433)), 6},
                             {T(Text(2403), Lit("2 + "), Text(2433)), 7}};
const Rule kScans[] = {
    Txt(1, HV_IMPORT_FIELD(ScanList, Name), SetValid::NonEmpty),
    Sp(2, [](const Ctx& c) { Sc(c).CH_Count = MemberNames(c.text, ScRefs(c).MemberNames); }),
    Enum(3, HV_IMPORT_FIELD(ScanList, Scn_Mode), kScanMode, 0),
    Enum(4, HV_IMPORT_FIELD(ScanList, Scn_PriorityCh), kPriority, 0),
    Sp(5, [](const Ctx& c) { ScRefs(c).Pri1Name = std::string(c.text); }),
    Sp(6, [](const Ctx& c) { ScRefs(c).Pri2Name = std::string(c.text); }),
    Enum(7, HV_IMPORT_FIELD(ScanList, Scn_RevertCh), kRevert, 0),
    Scaled(Num(8, Conv::Byte, HV_IMPORT_FIELD(ScanList, Scn_LookBackTimeA), Miss::Keep), 10),
    Scaled(Num(9, Conv::Byte, HV_IMPORT_FIELD(ScanList, Scn_LookBackTimeB), Miss::Keep), 10),
    Scaled(Num(10, Conv::Byte, HV_IMPORT_FIELD(ScanList, Scn_DropoutDelay), Miss::Keep), 10),
    Scaled(Num(11, Conv::Byte, HV_IMPORT_FIELD(ScanList, Scn_DwellTime), Miss::Keep), 10),
    Sp(12, [](const Ctx& c) { MemberFreqs(c.text, ScRefs(c).MemberRx); }),
    Sp(13, [](const Ctx& c) { MemberFreqs(c.text, ScRefs(c).MemberTx); }),
    Sp(14, [](const Ctx& c) { ScRefs(c).Pri1Rx = RealIfNumeric(c.text, ScRefs(c).Pri1Rx); }),
    Sp(15, [](const Ctx& c) { ScRefs(c).Pri1Tx = RealIfNumeric(c.text, ScRefs(c).Pri1Tx); }),
    Sp(16, [](const Ctx& c) { ScRefs(c).Pri2Rx = RealIfNumeric(c.text, ScRefs(c).Pri2Rx); }),
    Sp(17, [](const Ctx& c) { ScRefs(c).Pri2Tx = RealIfNumeric(c.text, ScRefs(c).Pri2Tx); }),
};

GCall_List& Gc(const Ctx& c) { return *static_cast<GCall_List*>(c.rec); }
Mod_ListPort::GroupRefs& GcRefs(const Ctx& c) { return Mod_ListPort::ImportRefsOf().GCalls[c.index]; }
void GroupNames(const Ctx& c) {
  if (!c.text.empty()) {
    Gc(c).Valid = 1;
    const int16_t n = MemberNames(c.text, GcRefs(c).MemberNames);
    if (ModMain::IsSameName <= 0) Gc(c).G_Count = n;
  } else if (ModMain::IsSameName <= 0) {
    Gc(c).G_Count = 0;
  }
}
void GroupIds(const Ctx& c) {
  if (ModMain::IsSameName <= 0) return;
  std::size_t k = 0;
  ForEachPiece(c.text, [&](std::string_view p) {
    if (p.empty()) return;
    if (k >= 64) Fail("too many members", c.text);
    GcRefs(c).MemberIds[k++] = LongValue(p);
  });
  if (k > 0) Gc(c).Valid = 1;
}
// One column per member (the numbered layout): members 1..14, their IDs in 16..29.
void GroupNumbered(const Ctx& c) {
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
const Rule kGroupLists[] = {
    Txt(1, HV_IMPORT_FIELD(GCall_List, G_Name)),
    Sp(2, GroupNames),
    Sp(3, GroupIds),
};

const Rule kRoamZones[] = {
    Txt(1, HV_IMPORT_FIELD(RomaZone, Name)),
    Sp(2, [](const Ctx& c) {
      RomaZone& z = *static_cast<RomaZone*>(c.rec);
      auto& names = Mod_ListPort::ImportRefsOf().RomaZones[c.index].MemberNames;
      if (c.text.empty()) { z.RomaCH_Count = 0; return; }
      z.Valid = 1;
      z.RomaCH_Count = MemberNames(c.text, names);
    }),
};

// ---- record lists ----------------------------------------------------------------------

const Rule kRadioIds[] = {
    Num(1, Conv::Long, HV_IMPORT_FIELD(SelfCodeData, Code), Miss::Default, 0, SetValid::Numeric),
    Txt(2, HV_IMPORT_FIELD(SelfCodeData, Name)),
};

// The radio dials only decimal digits, and the editor's box takes nothing else.
void AddressNumber(const Ctx& c) {
  if (TextRules::FilterText(TextRules::Keys::Digits, c.text) != c.text) Fail("not an address-book number", c.text);
  CommunicationUnit& u = *static_cast<CommunicationUnit*>(c.rec);
  std::u16string s = Utf::ToU16(c.text);
  // Num counts the digits the field holds: never more than its 14 characters.
  u.Num = static_cast<int16_t>(std::min<std::size_t>(s.size(), u.CallID.size()));
  u.Valid = s.empty() ? 0 : 1;
  s.push_back(u'\0');
  u.CallID.Set(std::u16string_view(s));
}
const Rule kAddressBook[] = {
    Sp(1, AddressNumber),
    Zero(2, HV_IMPORT_FIELD(CommunicationUnit, CBName)),
};

constexpr Match kCallType[] = {{T(20551), 1}, {T(20552), 2}};
constexpr Match kRing[] = {{T(20554), 1}, {T(20557), 2}, {T(20558), 2}, {T(Lit("Online Tips")), 2}};
const Rule kContacts[] = {
    Num(1, Conv::Long, HV_IMPORT_FIELD(Contact, Code), Miss::Default, 0, SetValid::Numeric),
    Zero(2, HV_IMPORT_FIELD(Contact, CallSign)),
    Zero(3, HV_IMPORT_FIELD(Contact, Name)),
    Zero(4, HV_IMPORT_FIELD(Contact, City)),
    Zero(5, HV_IMPORT_FIELD(Contact, Prov)),
    Zero(6, HV_IMPORT_FIELD(Contact, Country)),
    Zero(7, HV_IMPORT_FIELD(Contact, Remarks)),
    Enum(8, HV_IMPORT_FIELD(Contact, Call_Type), kCallType, 0),
    Enum(9, HV_IMPORT_FIELD(Contact, Ring), kRing, 0),
};

const Rule kMessages[] = {Zero(1, HV_IMPORT_FIELD(SMSData, Context), SetValid::NonEmpty)};

constexpr Match kFmScan[] = {{T(21350), 0}};
const Rule kFm[] = {
    Num(1, Conv::Real, HV_IMPORT_FIELD(Fmdata, RxFre), Miss::Keep, 0, SetValid::Numeric),
    Enum(2, HV_IMPORT_FIELD(Fmdata, Scan), kFmScan, 1),
};

void OffsetValue(const Ctx& c) {
  double& offset = *static_cast<double*>(c.rec);
  for (const auto& [unit, factor] : {std::pair<std::string_view, double>{"KHz", 1000.0}, {"MHz", 1.0}}) {
    const std::size_t at = c.text.find(unit);
    if (at == std::string_view::npos) continue;
    const std::string part = ModShowFreFun::TrimNul(c.text.substr(0, at));
    if (IsNumericText(part)) offset = RealValue(part) / factor;
    return;
  }
  Fail("offset without unit", c.text);
}
const Rule kAutoRep[] = {Sp(1, OffsetValue)};

constexpr Match kRoamSlot[] = {{T(11910), 0}, {T(11911), 1}, {T(11912), 2}};
const Rule kRoamChannels[] = {
    Num(1, Conv::Real, HV_IMPORT_FIELD(Wander_Channel, RX_Freq), Miss::Keep, 0, SetValid::NumericOnly),
    Num(2, Conv::Real, HV_IMPORT_FIELD(Wander_Channel, TX_Freq), Miss::Keep),
    Sp(3, [](const Ctx& c) {
      Wander_Channel& w = *static_cast<Wander_Channel*>(c.rec);
      if (MatchesText(c.text, 11912)) w.CC = 16;
      else if (IsNumericText(c.text)) w.CC = ByteValue(c.text);
    }),
    Enum(4, HV_IMPORT_FIELD(Wander_Channel, Slot), kRoamSlot, 0, Miss::Keep),
    Raw(5, HV_IMPORT_FIELD(Wander_Channel, WCName)),
};

const Rule kAm[] = {
    Num(2, Conv::Real, HV_IMPORT_FIELD(AMData, RxFre), Miss::Keep, 0, SetValid::Numeric),
    Num(3, Conv::Int, HV_IMPORT_FIELD(AMData, Scan)),
    Reclean(4, HV_IMPORT_FIELD(AMData, Name)),
};

const Rule kFences[] = {
    Num(1, Conv::Byte, HV_IMPORT_FIELD(ZoneBarData, BarMode), Miss::Default, 0),
    Num(2, Conv::Byte, HV_IMPORT_FIELD(ZoneBarData, BarZone), Miss::Default, 255),
    Num(3, Conv::Int, HV_IMPORT_FIELD_AT(ZoneBarData, BarPos, 0), Miss::Default, 0),
    Num(4, Conv::Int, HV_IMPORT_FIELD_AT(ZoneBarData, BarPos, 3)),
    Num(5, Conv::Int, HV_IMPORT_FIELD_AT(ZoneBarData, BarPos, 4)),
    Num(6, Conv::Int, HV_IMPORT_FIELD_AT(ZoneBarData, BarPos, 7)),
    Num(7, Conv::Int, HV_IMPORT_FIELD_AT(ZoneBarData, BarPos, 1)),
    Num(8, Conv::Int, HV_IMPORT_FIELD_AT(ZoneBarData, BarPos, 2)),
    Num(9, Conv::Int, HV_IMPORT_FIELD_AT(ZoneBarData, BarPos, 5)),
    Num(10, Conv::Int, HV_IMPORT_FIELD_AT(ZoneBarData, BarPos, 6)),
    Num(11, Conv::Long, HV_IMPORT_FIELD(ZoneBarData, BarDistance)),
};

// ---- signalling and one-touch ----------------------------------------------------------

Tone5Info& T5(const Ctx& c) { return *static_cast<Tone5Info*>(c.rec); }
// The codes are taken as their editors take them: a code the editor could not hold is
// refused, as the next file open would refuse it.
const Rule k5Tone[] = {
    Sp(1, [](const Ctx& c) {
      const auto typed = SignalTexts::FiveToneCodeTyped(c.text, static_cast<std::size_t>(Frm5Tone_Core::kText3Max));
      if (!typed) Fail("not a 5-tone code", c.text);
      SignalTexts::PutFiveToneCode(T5(c), *typed);
    }),
    Sp(2, [](const Ctx& c) { T5(c).ToneSet = static_cast<uint8_t>(Mod_List_Fun::GetToneStandardIndex(c.text)); }),
    Sp(3, [](const Ctx& c) { T5(c).ToneLong = SignalTexts::FiveToneLength(c.text); }),
    Txt(4, HV_IMPORT_FIELD(Tone5Info, ToneShow)),
};

tone2inf& T2(const Ctx& c) { return *static_cast<tone2inf*>(c.rec); }
const Rule k2Tone[] = {
    Sp(1, [](const Ctx& c) {
      const auto tone = Frm2Tone_Core::EncodeTone(c.text);
      if (!tone) Fail("not a tone frequency", c.text);
      T2(c).FirstTone = *tone;
      T2(c).Valid = *tone > 0 ? 1 : 0;
    }),
    // 0 is "no second tone", as the export writes it (the editor shows it as an empty cell): it
    // is not raised to the lowest tone.
    Sp(2, [](const Ctx& c) {
      const auto tone = NumFmt::ParseNumber(c.text) == 0.0 ? std::optional<double>(0.0) : Frm2Tone_Core::EncodeTone(c.text);
      if (!tone) Fail("not a tone frequency", c.text);
      T2(c).SecondTone = *tone;
    }),
    Txt(3, HV_IMPORT_FIELD(tone2inf, ToneShow)),
};

const Rule kDtmf[] = {
    Sp(1, [](const Ctx& c) {
      const auto shown = SignalTexts::DtmfCodeShown(c.text, static_cast<std::size_t>(FrmDTMF_Core::MaxLength(0)));
      if (!shown) Fail("not a DTMF code", c.text);
      SignalTexts::PutDtmfCode(*static_cast<DTMFCode*>(c.rec), *shown);
    }),
};

constexpr Match kQuickKind[] = {{T(30351), 1}, {T(30352), 2}, {T(30353), 3}};
const Rule kQuickCalls[] = {
    Enum(1, HV_IMPORT_FIELD(QiuckCall, Kind), kQuickKind, 0),
    Num(2, Conv::Int, HV_IMPORT_FIELD(QiuckCall, Call_ID), Miss::Default, 0),
};

const Rule kStatus[] = {Txt(1, HV_IMPORT_FIELD(StatusInformation, Content), SetValid::NonEmpty)};

Mod_ListPort::OneKeyRefs& KeyRefs(const Ctx& c) { return Mod_ListPort::ImportRefsOf().OneKeys_[c.index]; }
constexpr Match kKeyKind[] = {{T(30354), 0}};
constexpr Match kCallAttr[] = {{T(30356), 1}, {T(30357), 2}};
constexpr Match kCallKind[] = {{T(30358), 1}, {T(30359), 2}, {T(30383), 3}, {T(30360), 4}, {T(30361), 5}, {T(30362), 6}};
const Rule kOneTouch[] = {
    Enum(1, HV_IMPORT_FIELD(OneKeys, Kind), kKeyKind, 1),
    Sp(2, [](const Ctx& c) {
      OneKeys& k = *static_cast<OneKeys*>(c.rec);
      k.MenuType = 0;
      for (int m = 1; m <= 13; ++m)
        if (MatchesText(c.text, 30369 + m)) { k.MenuType = static_cast<int16_t>(m); break; }
      if (MatchesText(c.text, 30384)) k.MenuType = 14;
      if (MatchesText(c.text, 30385)) k.MenuType = 15;
    }),
    Enum(3, HV_IMPORT_FIELD(OneKeys, CallAttr), kCallAttr, 0),
    Sp(4, [](const Ctx& c) { KeyRefs(c).CallName = std::string(c.text); }),
    Enum(5, HV_IMPORT_FIELD(OneKeys, CallKind), kCallKind, 0),
    Num(6, Conv::Int, HV_IMPORT_FIELD(OneKeys, Content_ID), Miss::Default, 0),
    Sp(7, [](const Ctx& c) { if (IsNumericText(c.text)) KeyRefs(c).CallId = LongValue(c.text); }),
    Sp(8, [](const Ctx& c) { KeyRefs(c).CallType = Mod_Show_CBL::CallTypeFromText(c.text); }),
};

// ---- APRS (built once: repeated columns) ----------------------------------------------

APRS_Information& Ap(const Ctx& c) { return *static_cast<APRS_Information*>(c.rec); }
std::vector<Rule> MakeAprs() {
  using A = APRS_Information;
  std::vector<Rule> v;
  auto I = [&](int16_t col, Fld f) { v.push_back(Num(col, Conv::Int, f)); };
  auto B = [&](int16_t col, Fld f) { v.push_back(Num(col, Conv::Byte, f)); };
  auto L = [&](int16_t col, Fld f) { v.push_back(Num(col, Conv::Long, f)); };
  I(1, HV_IMPORT_FIELD(A, AprsTxSpace)); I(2, HV_IMPORT_FIELD(A, AprsFixTime)); B(3, HV_IMPORT_FIELD(A, AprsRoamSet));
  I(4, HV_IMPORT_FIELD(A, FixPoinsion));
  I(5, HV_IMPORT_FIELD(A, LatiDegree)); I(6, HV_IMPORT_FIELD(A, LatiMinInt)); I(7, HV_IMPORT_FIELD(A, LatiMinMark));
  I(8, HV_IMPORT_FIELD(A, LatiKind));
  I(9, HV_IMPORT_FIELD(A, LongtiDegree)); I(10, HV_IMPORT_FIELD(A, LongtiMinInt));
  I(11, HV_IMPORT_FIELD(A, LongtiMinMark)); I(12, HV_IMPORT_FIELD(A, LongtiKind));
  for (int16_t k = 0; k < 8; ++k) {
    I(static_cast<int16_t>(13 + 4 * k), HV_IMPORT_FIELD_AT(A, DigiUpChan, k));
    B(static_cast<int16_t>(14 + 4 * k), HV_IMPORT_FIELD_AT(A, DigiAprsSlot, k));
    L(static_cast<int16_t>(15 + 4 * k), HV_IMPORT_FIELD_AT(A, DigiUpId1, k));
    B(static_cast<int16_t>(16 + 4 * k), HV_IMPORT_FIELD_AT(A, DigiUpAttr1, k));
  }
  L(45, HV_IMPORT_FIELD(A, DigiUpId)); B(46, HV_IMPORT_FIELD(A, DigiUpAttr)); B(47, HV_IMPORT_FIELD(A, AprsBsEnWait));
  I(48, HV_IMPORT_FIELD(A, AprsBeep));
  v.push_back(Txt(49, HV_IMPORT_FIELD(A, DestAdd))); I(50, HV_IMPORT_FIELD(A, DestId));
  v.push_back(Txt(51, HV_IMPORT_FIELD(A, SourceAdd))); I(52, HV_IMPORT_FIELD(A, SourceId));
  v.push_back(Txt(53, HV_IMPORT_FIELD(A, GpsTable))); v.push_back(Txt(54, HV_IMPORT_FIELD(A, GpsIcon)));
  v.push_back(Txt(55, HV_IMPORT_FIELD(A, GateAdd))); v.push_back(Txt(56, HV_IMPORT_FIELD(A, AprsTxText)));
  v.push_back(Num(57, Conv::Real, HV_IMPORT_FIELD(A, AprsTxFreq)));
  // The export writes these two multiplied by 20 and 10.
  v.push_back(Sp(58, [](const Ctx& c) {
    auto d = NumFmt::CInt(IntegerValue(c.text) / 20.0);
    Ap(c).AprsTxDelay = *d;
  }));
  I(59, HV_IMPORT_FIELD(A, AprsTxCdt)); I(60, HV_IMPORT_FIELD(A, AprsCtc)); I(61, HV_IMPORT_FIELD(A, AprsDcs));
  v.push_back(Sp(62, [](const Ctx& c) {
    auto b = NumFmt::CByte(IntegerValue(c.text) / 10.0);
    if (!b) Fail("byte out of range", c.text);
    Ap(c).AprsPrewave = *b;
  }));
  B(63, HV_IMPORT_FIELD(A, AprsTxPower));
  for (int16_t k = 0; k < 32; ++k) {
    const uint32_t base = static_cast<uint32_t>(offsetof(A, DigiAprsList) + k * sizeof(DigiAprsEntry));
    I(static_cast<int16_t>(64 + 3 * k), Fld{base + static_cast<uint32_t>(offsetof(DigiAprsEntry, ID)), FT::I16, 0});
    v.push_back(Reclean(static_cast<int16_t>(65 + 3 * k),
                        Fld{base + static_cast<uint32_t>(offsetof(DigiAprsEntry, CallSign)), FT::Txt, 6}));
    I(static_cast<int16_t>(66 + 3 * k), Fld{base + static_cast<uint32_t>(offsetof(DigiAprsEntry, Type)), FT::I16, 0});
  }
  static_assert(offsetof(A, AprsExtFlag9) - offsetof(A, AprsExtFlag1) == 8);
  for (int16_t k = 0; k < 9; ++k)
    B(static_cast<int16_t>(160 + k), Fld{static_cast<uint32_t>(offsetof(A, AprsExtFlag1) + k), FT::U8, 0});
  for (int16_t k = 0; k < 8; ++k)
    v.push_back(Num(static_cast<int16_t>(169 + k), Conv::Real, HV_IMPORT_FIELD_AT(A, AprsExtFreq, k)));
  return v;
}

// ---- dispatch ------------------------------------------------------------------------

struct TypeRules {
  std::vector<const Rule*> byColumn;   // index: column number
};

template <std::size_t N>
std::span<const Rule> S(const Rule (&r)[N]) { return {r, N}; }

const std::array<TypeRules, 22>& Tables() {
  static const std::vector<Rule> aprs = MakeAprs();
  static const std::array<TypeRules, 22> tables = [] {
    const std::array<std::span<const Rule>, 22> spans = {
        S(kChannel),  S(kRadioIds),   S(kZones),      S(kScans),   S(kAddressBook), S(kContacts),
        S(kMessages), S(kFm),         S(kGroupLists), S(k5Tone),   S(k2Tone),       S(kDtmf),
        S(kQuickCalls), S(kStatus),   S(kOneTouch),   S(kContacts), S(kAutoRep),    S(kRoamChannels),
        S(kRoamZones), std::span<const Rule>(aprs), S(kAm), S(kFences)};
    std::array<TypeRules, 22> t;
    for (std::size_t i = 0; i < spans.size(); ++i) {
      for (const Rule& r : spans[i]) {
        if (t[i].byColumn.size() <= static_cast<std::size_t>(r.col)) t[i].byColumn.resize(static_cast<std::size_t>(r.col) + 1);
        t[i].byColumn[static_cast<std::size_t>(r.col)] = &r;
      }
    }
    return t;
  }();
  return tables;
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

void Store(int listType, int32_t recordNumber, int16_t column, std::string_view text) {
  if (listType < 0 || listType >= 22 || column <= 0) return;
  const int32_t index = listType == 19 ? 0 : recordNumber - 1;
  void* rec = RecordAt(listType, index);
  if (!rec) throw ImportFailure("record number " + std::to_string(recordNumber) + " outside the list", 0, "");
  const std::string cleaned = ModShowFreFun::TrimNul(text);
  const Ctx c{rec, static_cast<std::size_t>(index), column, cleaned, text};
  if (listType == 8 && Mod_ListPort::GCallNumberedHeader && column >= 2) {
    GroupNumbered(c);
    return;
  }
  const auto& rules = Tables()[static_cast<std::size_t>(listType)].byColumn;
  if (static_cast<std::size_t>(column) >= rules.size() || !rules[static_cast<std::size_t>(column)]) return;
  Apply(listType, *rules[static_cast<std::size_t>(column)], c);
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
