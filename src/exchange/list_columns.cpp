#include "exchange/list_columns.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <vector>

#include "exchange/list_files.h"
#include "exchange/list_lookups.h"
#include "lists/list_kinds.h"
#include "lists/value_text.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/extended_flags.h"
#include "model/lang.h"
#include "platform/numfmt.h"
#include "platform/utf.h"

namespace ListColumns {

// ---- titles and fields ---------------------------------------------------------------

namespace {

void AppendPart(std::string& out, const TitlePart& p) {
  switch (p.kind) {
    case TitlePart::Kind::Text:
      if (p.section == Section::OTHER) out += Mod_Edit::OtherText(p.value);
      else out += ModFunLang::GetLangText(p.value, "OPTION");
      break;
    case TitlePart::Kind::Literal: out += p.literal; break;
    case TitlePart::Kind::Number:
    case TitlePart::Kind::NumberOutsideQuotes: out += std::to_string(p.value); break;
    case TitlePart::Kind::End: break;
  }
}

}  // namespace

int DmrModeOf(const ::ChannelData& ch) {
  if (ch.set_tdma_item_en > 3) return ch.set_tdma_item_en;
  if (ch.TDMA == 1) return 2;
  if (ch.TDMA == 2) return 3;
  if (ch.TDMA == 0 && ch.simplex <= 1) return ch.simplex == 1 ? 0 : 1;
  return ch.set_tdma_item_en;
}

std::string BuildTitle(const Title& t) {
  std::string s;
  for (const TitlePart& p : t.parts) AppendPart(s, p);
  return s;
}

void SplitTitle(const Title& t, std::string& inside, std::string& outside) {
  inside.clear();
  outside.clear();
  for (const TitlePart& p : t.parts) AppendPart(p.kind == TitlePart::Kind::NumberOutsideQuotes ? outside : inside, p);
}

const Title& EnumTitle(const EnumRule& rule, int value) {
  for (uint8_t i = 0; i < rule.count; ++i)
    if (rule.pairs[i].value == value) return rule.pairs[i].text;
  return rule.other;
}

void FieldWriter::Str(std::string_view s) {
  for (char c : s) {
    if (c == '"') line_ += "\"\"";
    else if (c == '\r' || c == '\n') line_ += ' ';
    else line_ += c;
  }
}

void FieldWriter::Str(std::u16string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const char16_t c = s[i];
    if (c < 0x80) {
      if (c == u'"') line_ += "\"\"";
      else if (c == u'\r' || c == u'\n') line_ += ' ';
      else line_ += static_cast<char>(c);
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < s.size() && s[j] >= 0x80) ++j;
    Utf::AppendU8(line_, s.substr(i, j - i));
    i = j;
  }
}

void FieldWriter::Cleaned(std::u16string_view field) {
  // A line break is written as a blank, and the import drops the blanks that begin or end a
  // text. So a line break at the end goes with the other blanks there, and one among the
  // blanks at the start is left out with them: the file read back writes the same text again.
  // Blanks alone at the start are written as the field holds them.
  const auto blankOrBreak = [](char16_t c) { return c == u' ' || c == u'\r' || c == u'\n'; };
  std::u16string_view t = ModShowFreFun::RTrimNulView(field);
  while (!t.empty() && blankOrBreak(t.back())) t.remove_suffix(1);
  std::size_t lead = 0;
  bool leadingBreak = false;
  for (; lead < t.size() && blankOrBreak(t[lead]); ++lead) leadingBreak |= t[lead] != u' ';
  if (leadingBreak) t.remove_prefix(lead);
  Str(t);
}

void FieldWriter::Int(long long v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  line_.append(buf, r.ptr);
}

void FieldWriter::Fixed(double v, std::string_view pattern) { line_ += NumFmt::Format(v, pattern); }

void FieldWriter::TitleText(const Title& t) {
  for (const TitlePart& p : t.parts) {
    if (p.kind == TitlePart::Kind::Text) Str(p.section == Section::OTHER ? Mod_Edit::OtherText(p.value)
                                                                        : ModFunLang::GetLangText(p.value, "OPTION"));
    else if (p.kind == TitlePart::Kind::Literal) Str(p.literal);
    else if (p.kind != TitlePart::Kind::End) Int(p.value);
  }
}

// ---- the tables ----------------------------------------------------------------------

namespace {

#define HV_REC(R) const R& r = *static_cast<const R*>(p)
#define HV_VAL(R, body)                                             \
  [](FieldWriter& o, const void* p, int32_t n, int16_t a) {         \
    HV_REC(R);                                                      \
    (void)r; (void)n; (void)a;                                      \
    body;                                                           \
  }
#define HV_ENUM(R, expr) [](const void* p) -> int { HV_REC(R); return static_cast<int>(expr); }

constexpr Column C(int16_t number, Title t, ValueFn v, When w = When::Always) {
  Column c{number, t};
  c.value = v;
  c.when = w;
  return c;
}
constexpr Column E(int16_t number, Title t, const EnumRule* rule, EnumValueFn f, When w = When::Always) {
  Column c{number, t};
  c.rule = rule;
  c.enumValue = f;
  c.when = w;
  return c;
}
constexpr Column E2(int16_t number, Title t, const EnumRule* rule, const EnumRule* alt, AltWhen aw, EnumValueFn f,
                    EnumValueFn second) {
  Column c = E(number, t, rule, f);
  c.altRule = alt;
  c.altWhen = aw;
  c.enumSecond = second;
  return c;
}
constexpr Title kNoTitle{};

// Shared value writers.
void Number(FieldWriter& o, const void*, int32_t n, int16_t) { o.Int(n); }
template <std::size_t N>
void Members(FieldWriter& o, int count, const std::array<int16_t, N>& idx, std::string (*text)(int32_t)) {
  const int c = count < 0 ? 0 : (count > static_cast<int>(N) ? static_cast<int>(N) : count);
  for (int m = 0; m < c; ++m) {
    if (m > 0) o.line() += '|';
    o.Str(text(idx[static_cast<std::size_t>(m)]));
  }
}
// The air-band name is written with its fill. A zero character (the end that a radio read or
// a record without a name leaves in the field) is no character of a text file: it is written
// as a blank, as the fill is.
std::u16string WithBlankFill(std::u16string_view s) {
  std::u16string t(s);
  std::replace(t.begin(), t.end(), u'\0', u' ');
  return t;
}

std::string ChannelName(int32_t i) { return Mod_Show_CBL::GetChannelName(static_cast<int>(i), ""); }
std::string ChannelRx(int32_t i) { return Mod_Show_CBL::GetChannelRxFreqText(static_cast<int>(i)); }
std::string ChannelTx(int32_t i) { return Mod_Show_CBL::GetChannelTxFreqText(static_cast<int>(i)); }

// ---- list type 0: channels -----------------------------------------------------------

constexpr EnumPair kChTypeP[] = {{0, T(20053)}, {2, T(20055)}, {3, T(20056)}};
constexpr EnumRule kChType{kChTypeP, 3, T(20054)};
constexpr EnumPair kPowerP[] = {{1, T(20058)}, {2, T(20059)}, {3, T(20060)}};
constexpr EnumRule kPower{kPowerP, 3, T(20057)};
constexpr EnumPair kWnP[] = {{1, T(20062)}};
constexpr EnumRule kWn{kWnP, 1, T(20061)};
constexpr EnumPair kRepLockAnP[] = {{1, T(20066)}, {2, T(20067)}};
constexpr EnumRule kRepLockAn{kRepLockAnP, 2, T(20050)};
constexpr EnumPair kRepLockDiP[] = {{1, T(20083)}, {2, T(20084)}, {3, T(20088)}};
constexpr EnumRule kRepLockDi{kRepLockDiP, 3, T(20082)};
constexpr EnumPair kSqlP[] = {{1, T(20069)}, {2, T(20070)}, {3, T(20071)}, {4, T(20072)}};
constexpr EnumRule kSql{kSqlP, 4, T(20068)};
constexpr EnumPair kRpgaP[] = {{1, T(20063)}, {2, T(20064)}, {3, T(20065)}};
constexpr EnumRule kRpga{kRpgaP, 3, T(20050)};
constexpr EnumPair kPttIdP[] = {{1, T(20073)}, {2, T(20074)}, {3, T(20075)}};
constexpr EnumRule kPttId{kPttIdP, 3, T(20050)};
constexpr EnumPair kSlotP[] = {{1, T(Lit("2"))}};
constexpr EnumRule kSlot{kSlotP, 1, T(Lit("1"))};
constexpr EnumPair kOnP[] = {{1, T(20085)}};
constexpr EnumRule kOn{kOnP, 1, T(20050)};
constexpr EnumPair kEmgKindP[] = {{1, T(20087)}};
constexpr EnumRule kEmgKind{kEmgKindP, 1, T(20086)};
constexpr EnumPair kAprsUpDateP[] = {{1, T(29981)}, {2, T(29982)}};
constexpr EnumRule kAprsUpDate{kAprsUpDateP, 2, T(29980)};
constexpr EnumPair kDigiAprsUpDateP[] = {{1, T(29985)}};
constexpr EnumRule kDigiAprsUpDate{kDigiAprsUpDateP, 1, T(29980)};
constexpr EnumPair kAprsUpKindP[] = {{1, T(29992)}, {2, T(29993)}};
constexpr EnumRule kAprsUpKind{kAprsUpKindP, 2, T(29980)};

#define HV_CHANNEL_SWITCH(num, title, field) E(num, title, &kOn, HV_ENUM(ChannelData, r.field))

const Column kChannel[] = {
    C(0, T(10000), Number),
    C(1, T(20001), HV_VAL(ChannelData, o.Cleaned(r.Name.raw()))),
    C(2, T(20010), HV_VAL(ChannelData, o.Fixed(r.RX_Fre, "#0.00000"))),
    C(3, T(10002), HV_VAL(ChannelData, o.Str(Mod_Edit::FormatTxFreq(r.RX_Fre, r.Dup, r.Offset_Fre)))),
    E(4, T(20020), &kChType, HV_ENUM(ChannelData, r.Type)),
    E(5, T(20021), &kPower, HV_ENUM(ChannelData, r.Power)),
    E(6, T(20022), &kWn, HV_ENUM(ChannelData, r.WN)),
    C(7, T(20023), HV_VAL(ChannelData, o.Str(Mod_Edit::FormatToneText(r.Dec_Type, r.Dec_CTCSS, r.Dec_DCS, r.Define_CTCSS)))),
    C(8, T(20024), HV_VAL(ChannelData, o.Str(Mod_Edit::FormatToneText(r.Enc_Type, r.Enc_CTCSS, r.Enc_DCS, r.Define_CTCSS)))),
    C(9, T(20025), HV_VAL(ChannelData, o.Str(Mod_Show_CBL::GetContactName(r.Call_ID)))),
    C(34, T(Text(20025), Lit(" "), Text(20521)), HV_VAL(ChannelData, o.Str(Mod_Show_CBL::GetContactCallTypeText(r.Call_ID)))),
    C(32, T(Text(20025), Lit(" "), Text(20510)), HV_VAL(ChannelData, o.Int(Mod_Show_CBL::GetContactId(r.Call_ID))),
      When::SameName),
    C(10, T(20026), HV_VAL(ChannelData, if (r.Own_ID >= 0 && r.Own_ID < static_cast<int>(kPersons))
                                           o.Str(Mod_Show_CBL::GetRadioIdName(r.Own_ID)))),
    E2(11, T(Text(20027), Lit("/"), Text(20081)), &kRepLockAn, &kRepLockDi, AltWhen::SecondOdd,
       HV_ENUM(ChannelData, r.RepLock), HV_ENUM(ChannelData, r.Type)),
    E(12, T(20028), &kSql, HV_ENUM(ChannelData, r.SQLCON)),
    E(13, T(20029), &kRpga, HV_ENUM(ChannelData, r.RPGA)),
    C(14, T(20030), HV_VAL(ChannelData, o.Int(r.DTMFCode + 1))),
    C(15, T(20031), HV_VAL(ChannelData, o.Int(r.RPGRCODE_2T + 1))),
    C(16, T(20032), HV_VAL(ChannelData, o.Int(r.RPGRCODE_5T + 1))),
    E(17, T(20033), &kPttId, HV_ENUM(ChannelData, r.Ptt_ID)),
    C(18, T(20034), HV_VAL(ChannelData, o.Int(r.CC))),
    E(19, T(20035), &kSlot, HV_ENUM(ChannelData, r.Slot)),
    C(20, T(20036), HV_VAL(ChannelData, o.Str(Mod_Show_CBL::GetScanListName(r.ScanList)))),
    C(21, T(20037), HV_VAL(ChannelData, o.Str(Mod_Show_CBL::GetRxGroupListName(r.GroupID)))),
    HV_CHANNEL_SWITCH(22, T(20040), OVIE),
    HV_CHANNEL_SWITCH(23, T(20041), Invert),
    HV_CHANNEL_SWITCH(24, T(20042), TDMA),
    HV_CHANNEL_SWITCH(25, T(20043), TRUNK),
    E(26, T(20039), &kEmgKind, HV_ENUM(ChannelData, r.EMG_Kind)),
    C(27, T(20045), HV_VAL(ChannelData, if (r.EMG_Key == 0) o.Str(Mod_Edit::OtherText(20050)); else o.Int(r.EMG_Key))),
    HV_CHANNEL_SWITCH(28, T(20046), OacsuSet),
    HV_CHANNEL_SWITCH(29, T(20047), TalkAround),
    HV_CHANNEL_SWITCH(30, T(20048), Alone),
    C(31, T(20002), HV_VAL(ChannelData, o.Fixed(r.Define_CTCSS / 10.0, "#0.0"))),
    C(33, T(20150), HV_VAL(ChannelData, o.Int(r.R2ToneDecGroup))),
    HV_CHANNEL_SWITCH(35, T(20049), link_measure),
    HV_CHANNEL_SWITCH(36, T(19900), simplex),
    HV_CHANNEL_SWITCH(37, T(20044), BS_Mode),
    E(38, T(20151), &kAprsUpDate, HV_ENUM(ChannelData, r.AprsUpDate)),
    E(39, T(20152), &kDigiAprsUpDate, HV_ENUM(ChannelData, r.DigiAprsUpDate)),
    E(40, T(20153), &kAprsUpKind, HV_ENUM(ChannelData, r.AprsUpKind)),
    C(41, T(20154), HV_VAL(ChannelData, o.Int(r.DigiAprsUpNum + 1))),
    C(42, T(20012), HV_VAL(ChannelData, o.Int(static_cast<long long>(r.Offset_Fre_Ex) * 10))),
    C(43, T(20155), nullptr, When::Never),
    HV_CHANNEL_SWITCH(44, T(19901), Response),
    C(45, T(20159), HV_VAL(ChannelData, o.Int(r.roam_forbid))),
    // The DMR mode as the flags show it (as the editor and the radio show it): the import
    // sets the flags from this column, so a mode byte the flags left behind (a new channel's 0
    // with simplex off, a repeater) would come back as another mode. A mode outside the list's
    // four positions sets no flags and is written as it is.
    C(46, T(20160), HV_VAL(ChannelData, o.Int(ListColumns::DmrModeOf(r)))),
    C(47, T(19904), HV_VAL(ChannelData, o.Int(r.DataAckDisable))),
    C(48, T(20165), HV_VAL(ChannelData, o.Int(r.R5ToneBot))),
    C(49, T(20166), HV_VAL(ChannelData, o.Int(r.R5ToneEot))),
    C(50, T(19905), HV_VAL(ChannelData, o.Int(r.AutoScan))),
    C(51, T(19906), HV_VAL(ChannelData, o.Int(r.TxTalkAliasEn))),
};
#undef HV_CHANNEL_SWITCH

// ---- list types 1 to 8, 15 to 18 and 20: the record lists ----------------------------

const Column kRadioIds[] = {
    C(0, T(10100), Number),
    C(1, T(10101), HV_VAL(SelfCodeData, o.Int(r.Code))),
    C(2, T(10103), HV_VAL(SelfCodeData, o.Cleaned(r.Name.raw()))),
};

const Column kZones[] = {
    C(0, T(10200), Number),
    C(1, T(20211), HV_VAL(Zone, o.Cleaned(r.ZoneName.raw()))),
    C(2, T(20202), HV_VAL(Zone, Members(o, r.CH_Count, r.CH_Index, ChannelName))),
    C(5, T(Text(20202), Lit(" "), Text(99014)), HV_VAL(Zone, Members(o, r.CH_Count, r.CH_Index, ChannelRx)), When::SameName),
    C(6, T(Text(20202), Lit(" "), Text(99015)), HV_VAL(Zone, Members(o, r.CH_Count, r.CH_Index, ChannelTx)), When::SameName),
    C(3, T(20221), HV_VAL(Zone, o.Str(ChannelName(r.CurWorkCH)))),
    C(7, T(Text(20221), Lit(" "), Text(99014)), HV_VAL(Zone, o.Str(ChannelRx(r.CurWorkCH))), When::SameName),
    C(8, T(Text(20221), Lit(" "), Text(99015)), HV_VAL(Zone, o.Str(ChannelTx(r.CurWorkCH))), When::SameName),
    C(4, T(20222), HV_VAL(Zone, o.Str(ChannelName(r.CurWorkCH_Sub)))),
    C(9, T(Text(20222), Lit(" "), Text(99014)), HV_VAL(Zone, o.Str(ChannelRx(r.CurWorkCH_Sub))), When::SameName),
    C(10, T(Text(20222), Lit(" "), Text(99015)), HV_VAL(Zone, o.Str(ChannelTx(r.CurWorkCH_Sub))), When::SameName),
    C(11, T(Lit("Zone Hide ")), HV_VAL(Zone, o.Int(r.ZoneHide))),
};

constexpr EnumPair kScanModeP[] = {{1, T(2431)}};
constexpr EnumRule kScanMode{kScanModeP, 1, T(2430)};
constexpr EnumPair kPriorityP[] = {
    {1, T(Text(2403), Lit("1"))}, {2, T(Text(2403), Lit("2"))}, {3, T(Text(2403), Lit("1 + "), Text(2403), Lit("2"))}};
constexpr EnumRule kPriority{kPriorityP, 3, T(2430)};
constexpr EnumPair kRevertP[] = {{1, T(Text(2432), Lit(" + "), Text(2433))},
                                 {2, T(Text(2403), Lit("1"))},
                                 {3, T(Text(2403), Lit("2"))},
                                 {4, T(2434)},
                                 {5, T(2435)},
                                 {6, T(Text(2403), Lit("1 + "), Text(2433))},
                                 {7, T(Text(2403), Lit("2 + "), Text(2433))}};
constexpr EnumRule kRevert{kRevertP, 7, T(2432)};

const Column kScans[] = {
    C(0, T(10300), Number),
    C(1, T(20301), HV_VAL(ScanList, o.Cleaned(r.Name.raw()))),
    C(2, T(20303), HV_VAL(ScanList, Members(o, r.CH_Count, r.CH_Index, ChannelName))),
    C(12, T(Text(20303), Lit(" "), Text(99014)), HV_VAL(ScanList, Members(o, r.CH_Count, r.CH_Index, ChannelRx)),
      When::SameName),
    C(13, T(Text(20303), Lit(" "), Text(99015)), HV_VAL(ScanList, Members(o, r.CH_Count, r.CH_Index, ChannelTx)),
      When::SameName),
    E(3, T(2402), &kScanMode, HV_ENUM(ScanList, r.Scn_Mode)),
    E(4, T(2403), &kPriority, HV_ENUM(ScanList, r.Scn_PriorityCh)),
    C(5, T(2404), HV_VAL(ScanList, o.Str(Mod_Show_CBL::GetChannelSelName(r.Scn_PriorityCH1, "")))),
    C(14, T(Text(2404), Lit(" "), Text(99014)), HV_VAL(ScanList, o.Str(ChannelRx(r.Scn_PriorityCH1 - 2))), When::SameName),
    C(15, T(Text(2404), Lit(" "), Text(99015)), HV_VAL(ScanList, o.Str(ChannelTx(r.Scn_PriorityCH1 - 2))), When::SameName),
    C(6, T(2405), HV_VAL(ScanList, o.Str(Mod_Show_CBL::GetChannelSelName(r.Scn_PriorityCH2, "")))),
    C(16, T(Text(2405), Lit(" "), Text(99014)), HV_VAL(ScanList, o.Str(ChannelRx(r.Scn_PriorityCH2 - 2))), When::SameName),
    C(17, T(Text(2405), Lit(" "), Text(99015)), HV_VAL(ScanList, o.Str(ChannelTx(r.Scn_PriorityCH2 - 2))), When::SameName),
    E(7, T(2406), &kRevert, HV_ENUM(ScanList, r.Scn_RevertCh)),
    C(8, T(2407), HV_VAL(ScanList, o.Fixed(r.Scn_LookBackTimeA * 0.1, "#0.0"))),
    C(9, T(2408), HV_VAL(ScanList, o.Fixed(r.Scn_LookBackTimeB * 0.1, "#0.0"))),
    C(10, T(2409), HV_VAL(ScanList, o.Fixed(r.Scn_DropoutDelay * 0.1, "#0.0"))),
    C(11, T(2410), HV_VAL(ScanList, o.Fixed(r.Scn_DwellTime * 0.1, "#0.0"))),
};

const Column kAddressBook[] = {
    C(0, T(10400), Number),
    C(1, T(10401), HV_VAL(CommunicationUnit, o.Cleaned(r.CallID.raw()))),
    C(2, T(10402), HV_VAL(CommunicationUnit, o.Cleaned(r.CBName.raw()))),
};

constexpr EnumPair kCallTypeP[] = {{1, T(20551)}, {2, T(20552)}};
constexpr EnumRule kCallType{kCallTypeP, 2, T(20550)};
constexpr EnumPair kRingP[] = {{1, T(20554)}, {2, T(20557)}};
constexpr EnumRule kRing{kRingP, 2, T(20553)};
constexpr EnumPair kRingFriendP[] = {{1, T(20554)}, {2, T(20558)}};
constexpr EnumRule kRingFriend{kRingFriendP, 2, T(20553)};

constexpr Column ContactText(int16_t number, const char* title, int32_t langTitle, uint8_t sw, ValueFn v) {
  Column c = C(number, T(Lit(title)), v, sw == 0xFF ? When::Always : When::ContactSwitch);
  c.switchIndex = sw == 0xFF ? 0 : sw;
  c.importTitle = T(langTitle);
  return c;
}

const Column kContacts[] = {
    C(0, T(10500), Number),
    ContactText(1, "Radio ID", 10501, 0xFF, HV_VAL(Contact, o.Int(r.Code))),
    ContactText(2, "Callsign", 10506, 1, HV_VAL(Contact, o.Cleaned(r.CallSign.raw()))),
    ContactText(3, "Name", 10503, 0xFF, HV_VAL(Contact, o.Cleaned(r.Name.raw()))),
    ContactText(4, "City", 10504, 0, HV_VAL(Contact, o.Cleaned(r.City.raw()))),
    ContactText(5, "State", 10507, 2, HV_VAL(Contact, o.Cleaned(r.Prov.raw()))),
    ContactText(6, "Country", 10508, 3, HV_VAL(Contact, o.Cleaned(r.Country.raw()))),
    ContactText(7, "Remarks", 10509, 4, HV_VAL(Contact, o.Cleaned(r.Remarks.raw()))),
    E(8, T(10505), &kCallType, HV_ENUM(Contact, r.Call_Type)),
    E2(9, T(10502), &kRing, &kRingFriend, AltWhen::SecondNonZero, HV_ENUM(Contact, r.Ring), HV_ENUM(Contact, r.MyFriend)),
};

const Column kMessages[] = {
    C(0, T(11200), Number),
    C(1, T(11204), HV_VAL(SMSData, o.Cleaned(r.Context.raw()))),
};

constexpr EnumPair kFmScanP[] = {{0, T(21350)}};
constexpr EnumRule kFmScan{kFmScanP, 1, T(21351)};
const Column kFm[] = {
    C(0, T(11300), Number),
    C(1, T(11301), HV_VAL(Fmdata, o.Fixed(r.RxFre, "#0.000"))),
    E(2, T(11302), &kFmScan, HV_ENUM(Fmdata, r.Scan)),
};

void GroupMembers(FieldWriter& o, const GCall_List& g, bool ids) {
  const int c = g.G_Count < 0 ? 0 : (g.G_Count > 64 ? 64 : g.G_Count);
  for (int m = 0; m < c; ++m) {
    if (m > 0) o.line() += '|';
    const int32_t idx = g.G_Call[static_cast<std::size_t>(m)];
    if (ids) o.Int(Mod_Show_CBL::GetContactId(idx));
    else o.Str(Mod_Show_CBL::GetContactName(idx));
  }
}
const Column kGroupLists[] = {
    C(0, T(11500), Number),
    C(1, T(11501), HV_VAL(GCall_List, o.Cleaned(r.G_Name.raw()))),
    C(2, T(11503), HV_VAL(GCall_List, GroupMembers(o, r, false))),
    C(3, T(Text(11503), Lit(" "), Text(20510)), HV_VAL(GCall_List, GroupMembers(o, r, true)), When::SameName),
};

const Column kAutoRep[] = {
    C(0, T(11800), Number),
    C(1, T(11801), HV_VAL(AutoRepFreq, o.Str(Mod_Edit::FormatOffset(r)))),
};

const Column kRoamChannels[] = {
    C(0, T(11900), Number),
    C(1, T(11901), HV_VAL(Wander_Channel, o.Fixed(r.RX_Freq, "#0.00000"))),
    C(2, T(11902), HV_VAL(Wander_Channel, o.Fixed(r.TX_Freq, "#0.00000"))),
    C(3, T(11903), HV_VAL(Wander_Channel, o.Str(Mod_Edit::FormatCcText(r.CC)))),
    C(4, T(11904), HV_VAL(Wander_Channel, o.Str(Mod_Edit::FormatSlotText(r.Slot)))),
    C(5, T(11905), HV_VAL(Wander_Channel, o.Cleaned(r.WCName.raw()))),
};

const Column kRoamZones[] = {
    C(0, T(10600), Number),
    C(1, T(10601), HV_VAL(RomaZone, o.Cleaned(r.Name.raw()))),
    C(2, T(10602), HV_VAL(RomaZone, Members(o, r.RomaCH_Count, r.RomaCH_Index, Mod_Show_CBL::GetRoamChannelName))),
};

const Column kAm[] = {
    C(1, T(10900), Number),
    C(2, T(10901), HV_VAL(AMData, o.Fixed(r.RxFre, "#0.0000"))),
    C(3, T(10902), HV_VAL(AMData, o.Int(r.Scan))),
    C(4, T(10903), HV_VAL(AMData, o.Str(WithBlankFill(r.Name.raw())))),
};

// ---- list types 9 to 14 and 21: signalling, one-touch and fences -----------------------

const Column k5Tone[] = {
    C(0, T(OptText(60053)), Number),
    C(1, T(OptText(60079)), HV_VAL(Tone5Info, o.Cleaned(r.Tones.raw()))),
    C(2, T(OptText(60061)), HV_VAL(Tone5Info, o.Str(Mod_List_Fun::GetToneStandardName(r.ToneSet)))),
    C(3, T(OptText(60080)), HV_VAL(Tone5Info, o.Int(r.ToneLong))),
    C(4, T(OptText(60305)), HV_VAL(Tone5Info, o.Cleaned(r.ToneShow.raw()))),
};

const Column k2Tone[] = {
    C(0, T(OptText(60053)), Number),
    C(1, T(OptText(60054)), HV_VAL(tone2inf, o.Fixed(r.FirstTone, "#0.0"))),
    C(2, T(OptText(60055)), HV_VAL(tone2inf, o.Fixed(r.SecondTone, "#0.0"))),
    C(3, T(OptText(60304)), HV_VAL(tone2inf, o.Cleaned(r.ToneShow.raw()))),
};

const Column kDtmf[] = {
    C(0, T(20030), Number),
    // Cleaned as a name is: a line break the code holds is written as a blank, which the
    // import would drop at the start of the code.
    C(1, T(1602), HV_VAL(DTMFCode, o.Cleaned(Utf::ToU16(Mod_Show_CBL::TrimToLen(r.Code, r.Length))))),
};

constexpr EnumPair kQuickKindP[] = {{1, T(30351)}, {2, T(30352)}, {3, T(30353)}};
constexpr EnumRule kQuickKind{kQuickKindP, 3, T(30350)};
const Column kQuickCalls[] = {
    C(0, T(30310), Number),
    E(1, T(30311), &kQuickKind, HV_ENUM(QiuckCall, r.Kind)),
    C(2, T(30312), HV_VAL(QiuckCall, if (r.Call_ID == 0) o.Str(Mod_Edit::OtherText(30350)); else o.Int(r.Call_ID))),
};

const Column kStatus[] = {
    C(0, T(30320), Number),
    C(1, T(30321), HV_VAL(StatusInformation, o.Cleaned(r.Content.raw()))),
};

constexpr EnumPair kKeyKindP[] = {{0, T(30354)}};
constexpr EnumRule kKeyKind{kKeyKindP, 1, T(30355)};
// Menu entries 1..13 are texts 30370..30382, 14 and 15 texts 30384 and 30385 (text 30383
// belongs to the call kinds); a stored entry outside 0..15 has no text.
constexpr EnumPair kMenuP[] = {{0, T(30350)},  {1, T(30370)},  {2, T(30371)},  {3, T(30372)},
                               {4, T(30373)},  {5, T(30374)},  {6, T(30375)},  {7, T(30376)},
                               {8, T(30377)},  {9, T(30378)},  {10, T(30379)}, {11, T(30380)},
                               {12, T(30381)}, {13, T(30382)}, {14, T(30384)}, {15, T(30385)}};
constexpr EnumRule kMenu{kMenuP, 16, kNoTitle};
constexpr EnumPair kCallAttrP[] = {{1, T(30356)}, {2, T(30357)}};
constexpr EnumRule kCallAttr{kCallAttrP, 2, T(30350)};
constexpr EnumPair kCallKindP[] = {{1, T(30358)}, {2, T(30359)}, {3, T(30383)},
                                   {4, T(30360)}, {5, T(30361)}, {6, T(30362)}};
constexpr EnumRule kCallKind{kCallKindP, 6, T(30350)};

void KeyTarget(FieldWriter& o, const OneKeys& r) {
  if (r.CallList > 0 && r.CallAttr == 1) {
    o.Str("QuickCall ");
    o.Int(r.CallList);
  } else if (r.CallList > 0 && r.CallAttr == 2) {
    o.Str(Mod_Show_CBL::GetContactName(r.CallList - 1));
  } else {
    o.Str(Mod_Edit::OtherText(30350));
  }
}
const Column kOneTouch[] = {
    C(0, T(30330), Number),
    E(1, T(30331), &kKeyKind, HV_ENUM(OneKeys, r.Kind)),
    E(2, T(30332), &kMenu, HV_ENUM(OneKeys, r.MenuType)),
    E(3, T(30333), &kCallAttr, HV_ENUM(OneKeys, r.CallAttr)),
    C(4, T(30334), HV_VAL(OneKeys, KeyTarget(o, r))),
    C(8, T(Text(30334), Lit(" "), Text(20521)),
      HV_VAL(OneKeys, if (r.CallList > 0 && r.CallAttr == 2) o.Str(Mod_Show_CBL::GetContactCallTypeText(r.CallList - 1)))),
    C(7, T(Text(30334), Lit(" "), Text(20510)),
      HV_VAL(OneKeys, if (r.CallAttr == 2) o.Int(Mod_Show_CBL::GetContactId(r.CallList - 1))), When::SameName),
    E(5, T(30335), &kCallKind, HV_ENUM(OneKeys, r.CallKind)),
    C(6, T(30336), HV_VAL(OneKeys, o.Int(r.Content_ID))),
};

const Column kFences[] = {
    C(1, T(22000), HV_VAL(ZoneBarData, o.Int(r.BarMode))),
    C(2, T(22001), HV_VAL(ZoneBarData, o.Int(r.BarZone))),
    C(3, T(22002), HV_VAL(ZoneBarData, o.Int(r.BarPos[0]))),
    C(4, T(22005), HV_VAL(ZoneBarData, o.Int(r.BarPos[3]))),
    C(5, T(22006), HV_VAL(ZoneBarData, o.Int(r.BarPos[4]))),
    C(6, T(22009), HV_VAL(ZoneBarData, o.Int(r.BarPos[7]))),
    C(7, T(22003), HV_VAL(ZoneBarData, o.Fixed(r.BarPos[1], "#00.00"))),
    C(8, T(Text(22003), Lit("1")), HV_VAL(ZoneBarData, o.Fixed(r.BarPos[2], "#00.00"))),
    C(9, T(22007), HV_VAL(ZoneBarData, o.Fixed(r.BarPos[5], "#00.00"))),
    C(10, T(Text(22007), Lit("1")), HV_VAL(ZoneBarData, o.Fixed(r.BarPos[6], "#00.00"))),
    C(11, T(Text(22010), Lit("("), Text(299998), Lit(")")), HV_VAL(ZoneBarData, o.Int(r.BarDistance))),
};

// ---- list type 19: APRS (177 columns, built once) -------------------------------------

#define HV_APRS_VAL(body) HV_VAL(APRS_Information, body)
#define HV_APRS_INT(field) HV_APRS_VAL(o.Int(r.field))

const uint8_t& AprsSwitch(const APRS_Information& r, int k) {
  static_assert(offsetof(APRS_Information, AprsExtFlag9) - offsetof(APRS_Information, AprsExtFlag1) == 8);
  const uint8_t* flags[] = {&r.AprsExtFlag1, &r.AprsExtFlag2, &r.AprsExtFlag3, &r.AprsExtFlag4, &r.AprsExtFlag5,
                            &r.AprsExtFlag6, &r.AprsExtFlag7, &r.AprsExtFlag8, &r.AprsExtFlag9};
  return *flags[k];
}

std::vector<Column> MakeAprs() {
  std::vector<Column> v;
  auto add = [&v](int16_t num, Title t, ValueFn f, int16_t arg = 0) {
    Column c = C(num, t, f);
    c.arg = arg;
    v.push_back(c);
  };
  add(1, T(29935), HV_APRS_INT(AprsTxSpace));
  add(2, T(29936), HV_APRS_INT(AprsFixTime));
  add(3, T(29953), HV_APRS_INT(AprsRoamSet));
  add(4, T(29938), HV_APRS_INT(FixPoinsion));
  add(5, T(Lit("LatiDegree")), HV_APRS_INT(LatiDegree));
  add(6, T(Lit("LatiMinInt")), HV_APRS_INT(LatiMinInt));
  add(7, T(Lit("LatiMinMark")), HV_APRS_INT(LatiMinMark));
  add(8, T(29947), HV_APRS_INT(LatiKind));
  add(9, T(Lit("LongtiDegree")), HV_APRS_INT(LongtiDegree));
  add(10, T(Lit("LongtiMinInt")), HV_APRS_INT(LongtiMinInt));
  add(11, T(Lit("LongtiMinMark")), HV_APRS_INT(LongtiMinMark));
  add(12, T(29948), HV_APRS_INT(LongtiKind));
  for (int16_t i = 1; i <= 8; ++i) {
    const auto k = static_cast<int16_t>(i - 1);
    add(static_cast<int16_t>(9 + 4 * i), T(Lit("channel"), Num(i)), HV_APRS_VAL(o.Int(r.DigiUpChan[static_cast<std::size_t>(a)])), k);
    add(static_cast<int16_t>(10 + 4 * i), T(Lit("slot"), Num(i)), HV_APRS_VAL(o.Int(r.DigiAprsSlot[static_cast<std::size_t>(a)])), k);
    add(static_cast<int16_t>(11 + 4 * i), T(Lit("Aprs Tg"), Num(i)), HV_APRS_VAL(o.Int(r.DigiUpId1[static_cast<std::size_t>(a)])), k);
    add(static_cast<int16_t>(12 + 4 * i), T(Lit("Call Type"), Num(i)),
        HV_APRS_VAL(o.Int(r.DigiUpAttr1[static_cast<std::size_t>(a)])), k);
  }
  add(45, T(29916), HV_APRS_INT(DigiUpId));
  add(46, T(29952), HV_APRS_INT(DigiUpAttr));
  add(47, T(29954), HV_APRS_INT(AprsBsEnWait));
  add(48, T(29937), HV_APRS_INT(AprsBeep));
  add(49, T(29906), HV_APRS_VAL(o.Cleaned(r.DestAdd.raw())));
  add(50, T(29943), HV_APRS_INT(DestId));
  add(51, T(29907), HV_APRS_VAL(o.Cleaned(r.SourceAdd.raw())));
  add(52, T(29944), HV_APRS_INT(SourceId));
  add(53, T(29909), HV_APRS_VAL(o.Cleaned(r.GpsTable.raw())));
  add(54, T(29910), HV_APRS_VAL(o.Cleaned(r.GpsIcon.raw())));
  add(55, T(29908), HV_APRS_VAL(o.Cleaned(r.GateAdd.raw())));
  add(56, T(29911), HV_APRS_VAL(o.Cleaned(r.AprsTxText.raw())));
  add(57, T(29905), HV_APRS_VAL(o.Str(NumFmt::General(r.AprsTxFreq))));
  add(58, T(29931), HV_APRS_VAL(o.Int(r.AprsTxDelay * 20)));
  add(59, T(29932), HV_APRS_INT(AprsTxCdt));
  add(60, T(29933), HV_APRS_INT(AprsCtc));
  add(61, T(29934), HV_APRS_INT(AprsDcs));
  add(62, T(29946), HV_APRS_VAL(o.Int(r.AprsPrewave * 10)));
  add(63, T(29945), HV_APRS_INT(AprsTxPower));
  add(-1, T(29955), HV_APRS_VAL(o.Int(0)));
  for (int16_t i = 1; i <= 32; ++i) {
    const auto k = static_cast<int16_t>(i - 1);
    add(static_cast<int16_t>(61 + 3 * i), T(Text(299977), Num(i)),
        HV_APRS_VAL(o.Int(r.DigiAprsList[static_cast<std::size_t>(a)].ID)), k);
    add(static_cast<int16_t>(62 + 3 * i), T(Text(299978), Num(i)),
        HV_APRS_VAL(o.Cleaned(r.DigiAprsList[static_cast<std::size_t>(a)].CallSign.raw())), k);
    add(static_cast<int16_t>(63 + 3 * i), T(Text(299979), Num(i)),
        HV_APRS_VAL(o.Int(r.DigiAprsList[static_cast<std::size_t>(a)].Type)), k);
  }
  for (int16_t k = 0; k <= 8; ++k)
    add(static_cast<int16_t>(160 + k), T(299985 + k), HV_APRS_VAL(o.Int(AprsSwitch(r, a))), k);
  for (int16_t k = 0; k <= 7; ++k)
    add(static_cast<int16_t>(169 + k), T(Text(29917), NumOutside(k)),
        HV_APRS_VAL(o.Str(NumFmt::General(r.AprsExtFreq[static_cast<std::size_t>(a)]))), k);
  return v;
}
#undef HV_APRS_INT
#undef HV_APRS_VAL

// ---- the sets ------------------------------------------------------------------------

// Arrays and the database list alike (a free database entry without storage reads through a
// short-lived stand-in: use the pointer at once).
template <class List>
const void* At(const List& arr, int32_t n) {
  return (n >= 1 && static_cast<std::size_t>(n) <= arr.size()) ? &arr[static_cast<std::size_t>(n - 1)] : nullptr;
}
template <class List>
bool UsedAt(const List& arr, int32_t n, int16_t min) {
  using R = typename List::value_type;
  const R* r = static_cast<const R*>(At(arr, n));
  return r && r->Valid >= min;
}

#define HV_SET(type, cols, arrayExpr, writtenExpr)                                     \
  ColumnSet {                                                                          \
    type, cols, [](int32_t n) -> const void* { return At(arrayExpr, n); },             \
        [](int32_t n) -> bool { return (writtenExpr); }                               \
  }

const std::array<ColumnSet, 22>& Sets() {
  static const std::vector<Column> aprs = MakeAprs();
  static const std::array<ColumnSet, 22> sets = {
      HV_SET(0, kChannel, Data.CHs, UsedAt(Data.CHs, n, 1)),
      HV_SET(1, kRadioIds, Data.Persons, UsedAt(Data.Persons, n, 1)),
      HV_SET(2, kZones, Data.Zones, UsedAt(Data.Zones, n, 1)),
      HV_SET(3, kScans, Data.Scans, UsedAt(Data.Scans, n, 1)),
      HV_SET(4, kAddressBook, Data.CBs, UsedAt(Data.CBs, n, 1)),
      HV_SET(5, kContacts, Data.Contacts, UsedAt(Data.Contacts, n, 1)),
      HV_SET(6, kMessages, Data.PreSMSs, UsedAt(Data.PreSMSs, n, 1)),
      HV_SET(7, kFm, Data.FMs, n <= 100 && UsedAt(Data.FMs, n, 1)),
      HV_SET(8, kGroupLists, Data.GCalls, UsedAt(Data.GCalls, n, 1)),
      HV_SET(9, k5Tone, Data.DataHead.Tone5SetData.Info, UsedAt(Data.DataHead.Tone5SetData.Info, n, 1)),
      HV_SET(10, k2Tone, Data.DataHead.Tone2SetData.Inf, UsedAt(Data.DataHead.Tone2SetData.Inf, n, 1)),
      HV_SET(11, kDtmf, Data.DataHead.DTMFSetData.DTMFEncInfo,
             n >= 1 && n <= 16 && Data.DataHead.DTMFSetData.DTMFEncInfo[static_cast<std::size_t>(n - 1)].Length > 0),
      HV_SET(12, kQuickCalls, Data.DataHead.QuickCallList, n >= 1 && n <= 4),
      HV_SET(13, kStatus, Data.DataHead.StatusInfoList, UsedAt(Data.DataHead.StatusInfoList, n, 1)),
      HV_SET(14, kOneTouch, Data.DataHead.OneKeyList, n >= 1 && n <= 24),
      HV_SET(15, kContacts, Data.RX_Contacts, UsedAt(Data.RX_Contacts, n, 1)),
      HV_SET(16, kAutoRep, Data.AutoRepFreqs,
             n >= 1 && n <= 250 && !Mod_Edit::FormatOffset(Data.AutoRepFreqs[static_cast<std::size_t>(n - 1)]).empty()),
      HV_SET(17, kRoamChannels, Data.WanderCHs, UsedAt(Data.WanderCHs, n, 1)),
      HV_SET(18, kRoamZones, Data.RomaZones, UsedAt(Data.RomaZones, n, 1)),
      ColumnSet{19, aprs, [](int32_t) -> const void* { return &Data.AprsData; }, [](int32_t n) { return n == 1; }},
      HV_SET(20, kAm, Data.AMs, n <= 100 && UsedAt(Data.AMs, n, 1)),
      HV_SET(21, kFences, Data.ZoneBars, n >= 1 && n <= 32),
  };
  return sets;
}
#undef HV_SET

}  // namespace

const ColumnSet* ColumnSetOf(int listType) {
  if (listType < 0 || listType >= Mod_ListPort::ListTypeCount) return nullptr;
  return &Sets()[static_cast<std::size_t>(listType)];
}

bool IsWritten(const Column& c, int listType, int16_t isSameName) {
  switch (c.when) {
    case When::Always: return true;
    case When::SameName: return isSameName > 0;
    case When::ContactSwitch:
      return listType == 15 || Mod_Extended::ExtendedFlags[c.switchIndex] != 0;
    case When::Never: return false;
  }
  return false;
}

}  // namespace ListColumns
