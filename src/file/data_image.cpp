#include "file/data_image.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>

#include "file/file_versions.h"
#include "file/version_defaults.h"
#include "model/conversions.h"
#include "model/init_data.h"
#include "model/packed_contact.h"
#include "model/software_edition.h"
#include "platform/ui.h"

namespace Mod_FileVersion {

using Mod_FileVersionFun::ToFileByte;

std::string FileData_Ver = kCurrentDataVersionTag;
std::vector<uint8_t> FileData_Buf;
int32_t FileData_Pos = 0;
uint8_t PackedContactsFlag = 0;

namespace {

// ---- building field descriptions -------------------------------------------------------------

template <class M>
struct SlotOf;
template <>
struct SlotOf<int16_t> {
  static constexpr Slot slot = Slot::I16;
  static constexpr uint16_t chars = 0;
};
template <>
struct SlotOf<int32_t> {
  static constexpr Slot slot = Slot::I32;
  static constexpr uint16_t chars = 0;
};
template <>
struct SlotOf<uint8_t> {
  static constexpr Slot slot = Slot::U8;
  static constexpr uint16_t chars = 0;
};
template <>
struct SlotOf<double> {
  static constexpr Slot slot = Slot::F64;
  static constexpr uint16_t chars = 0;
};
template <>
struct SlotOf<float> {
  static constexpr Slot slot = Slot::F32;
  static constexpr uint16_t chars = 0;
};
template <std::size_t N>
struct SlotOf<FixedText<N>> {
  static constexpr Slot slot = Slot::Text;
  static constexpr uint16_t chars = static_cast<uint16_t>(N);
};

template <class M>
struct Shape {
  using Element = M;
  static constexpr uint16_t count = 1;
};
template <class E, std::size_t C>
struct Shape<std::array<E, C>> {
  using Element = E;
  static constexpr uint16_t count = static_cast<uint16_t>(C);
};

template <class M>
constexpr FieldDesc Make(const char* name, std::size_t offset, FormSpec form, int since = kOldestDataVersion) {
  using E = typename Shape<M>::Element;
  return {name, form, SlotOf<E>::slot, SlotOf<E>::chars, static_cast<uint32_t>(offset), Shape<M>::count,
          static_cast<uint16_t>(sizeof(E)), static_cast<uint16_t>(since)};
}

// A member of record R (nested members and array elements allowed in the designator).
// FLD(Record, member, form[, since])
#define FLD(R, m, ...) Make<decltype(std::declval<R&>().m)>(#m, offsetof(R, m), __VA_ARGS__)
// The same field of each element of an array of records: count elements, stride apart.
template <class M>
constexpr FieldDesc Each(const char* name, std::size_t offset, FormSpec form, int since, uint16_t count,
                         std::size_t stride) {
  FieldDesc f = Make<M>(name, offset, form, since);
  f.count = count;
  f.stride = static_cast<uint16_t>(stride);
  return f;
}

// ---- element access --------------------------------------------------------------------------

int64_t IntAt(const uint8_t* p, Slot s) {
  switch (s) {
    case Slot::I16: {
      int16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case Slot::I32: {
      int32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    case Slot::U8: return *p;
    case Slot::F64: {
      double v;
      std::memcpy(&v, p, 8);
      return std::isfinite(v) ? static_cast<int64_t>(std::nearbyint(v)) : 0;
    }
    case Slot::F32: {
      float v;
      std::memcpy(&v, p, 4);
      return std::isfinite(v) ? static_cast<int64_t>(std::nearbyint(v)) : 0;
    }
    case Slot::Text: return 0;
  }
  return 0;
}

double RealAt(const uint8_t* p, Slot s) {
  if (s == Slot::F64) {
    double v;
    std::memcpy(&v, p, 8);
    return v;
  }
  if (s == Slot::F32) {
    float v;
    std::memcpy(&v, p, 4);
    return v;
  }
  return static_cast<double>(IntAt(p, s));
}

void SetInt(uint8_t* p, Slot s, int64_t v) {
  switch (s) {
    case Slot::I16: {
      const int16_t x = static_cast<int16_t>(v);
      std::memcpy(p, &x, 2);
      break;
    }
    case Slot::I32: {
      const int32_t x = static_cast<int32_t>(v);
      std::memcpy(p, &x, 4);
      break;
    }
    case Slot::U8: *p = static_cast<uint8_t>(v); break;
    case Slot::F64: {
      const double x = static_cast<double>(v);
      std::memcpy(p, &x, 8);
      break;
    }
    case Slot::F32: {
      const float x = static_cast<float>(v);
      std::memcpy(p, &x, 4);
      break;
    }
    case Slot::Text: break;
  }
}

void SetReal(uint8_t* p, Slot s, double v) {
  if (s == Slot::F64) {
    std::memcpy(p, &v, 8);
  } else if (s == Slot::F32) {
    const float x = static_cast<float>(v);
    std::memcpy(p, &x, 4);
  } else {
    SetInt(p, s, static_cast<int64_t>(std::nearbyint(v)));
  }
}

std::u16string_view TextAt(const uint8_t* p, uint16_t chars) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(p), chars);
}

// An empty text field, as reading an empty text leaves it: a zero character, then blanks.
void ClearText(char16_t* t, std::size_t n) {
  if (n == 0) return;
  t[0] = 0;
  for (std::size_t i = 1; i < n; ++i) t[i] = u' ';
}
template <std::size_t N>
void ClearText(FixedText<N>& t) {
  t.ClearNul();
}
// The free records a file does not list keep their texts in that same empty form.
constexpr ModInitData::TextClear kReadText = ModInitData::TextClear::ZeroThenBlanks;

// ---- the field tables --------------------------------------------------------------------------

const FieldDesc kHeader[] = {
    FLD(DataHeadRecord, Model, F(8)),
    FLD(DataHeadRecord, Band, N(2)),
    FLD(DataHeadRecord, Version, F(4)),
};

const FieldDesc kTone5Settings[] = {
    FLD(Tone5Data, UncodeAck, kU8),         FLD(Tone5Data, UncodeToneSet, kU8),
    FLD(Tone5Data, UncodeToneCount, kU8),   FLD(Tone5Data, UncodeToneLong, kU8),
    FLD(Tone5Data, UncodeTones2, T(7)),     FLD(Tone5Data, EncodeDelay, kU8),
    FLD(Tone5Data, EndTM, kU8),             FLD(Tone5Data, LockOutTM, kU8),
    FLD(Tone5Data, UncodeResetTime, kU8),   FLD(Tone5Data, FirstDelay, kU8),
    FLD(Tone5Data, Beep, kU8),              FLD(Tone5Data, ANI_InterChar, kU8),
    FLD(Tone5Data, StopTimeCode, kU8),      FLD(Tone5Data, StopTime, kU8),
    FLD(Tone5Data, DecodeTime, kU8),        FLD(Tone5Data, FirstDelayAfterStop, kU8),
};

const FieldDesc kTone5Late[] = {
    FLD(Tone5Data, UncodeOptionBits, kU8, Since::Tone5_OptionBits),
    FLD(Tone5Data, UncodeOptionFlag, kU8, Since::Tone5_OptionFlag),
};

const FieldDesc kTone5Decode[] = {
    FLD(Tone5Infomation2, CodeType, kU8), FLD(Tone5Infomation2, UncodeAck, kU8),
    FLD(Tone5Infomation2, ToneCount, kU8), FLD(Tone5Infomation2, Tones, T(13)),
    FLD(Tone5Infomation2, ToneShow, T(16)),
};

const FieldDesc kTone5CodeBody[] = {
    FLD(Tone5Info, Tones, T(40)),
    FLD(Tone5Info, ToneSet, kU8),
    FLD(Tone5Info, ToneLong, kU8),
};

const FieldDesc kTone5Encode[] = {
    FLD(Tone5Info, CodeType, kU8),  FLD(Tone5Info, ToneSet, kU8),  FLD(Tone5Info, ToneCount, kU8),
    FLD(Tone5Info, ToneLong, kU8),  FLD(Tone5Info, Tones, T(40)),  FLD(Tone5Info, ToneShow, T(8)),
};

const FieldDesc kDtmfCodeBody[] = {
    FLD(DTMFCode, Code, T(16)),
};

const FieldDesc kDtmfSettings[] = {
    FLD(DTMFData, InterCode, kU8),      FLD(DTMFData, GroupCode, kU8),   FLD(DTMFData, UncodeAck, kU8),
    FLD(DTMFData, DTMF_TM, kU8),        FLD(DTMFData, EncodeDelay, kU8), FLD(DTMFData, DTMF_DECTM, kU8),
    FLD(DTMFData, DTMFID, F(3)),        FLD(DTMFData, DTMF_Beep, kU8),   FLD(DTMFData, DTMF_ENDTM, kU8),
    FLD(DTMFData, DTMF_LOCKOUTTM, kU8), FLD(DTMFData, DTMFSpeed, kU8),   FLD(DTMFData, PTTID, kU8),
    FLD(DTMFData, D_Code, kU8),
};

const FieldDesc kTone2Settings[] = {
    FLD(Tone2Data, Tone1, kU8),    FLD(Tone2Data, Tone2, kU8),     FLD(Tone2Data, LongTone, kU8),
    FLD(Tone2Data, Interval, kU8), FLD(Tone2Data, ResetTime, kU8), FLD(Tone2Data, Beep, kU8),
};

const FieldDesc kTone2Encode[] = {
    FLD(tone2inf, FirstTone, D(2, 1)),
    FLD(tone2inf, SecondTone, D(2, 1)),
    FLD(tone2inf, ToneShow, T(8)),
};

const FieldDesc kOptions[] = {
    FLD(Option, Beep, kU8),          FLD(Option, DSP, kU8),           FLD(Option, KeyLock, kU8),
    FLD(Option, AutoPowerOff, kU8),  FLD(Option, TOT, kU8),           FLD(Option, Language, kU8),
    FLD(Option, StartDspSet, kU8),   FLD(Option, Password, kU8),      FLD(Option, Step, kU8),
    FLD(Option, SQL1, kU8),          FLD(Option, SQL2, kU8),          FLD(Option, ScanType, kU8),
    FLD(Option, MicLevel, kU8),      FLD(Option, pf, kU8),            FLD(Option, RMV1, kU8),
    FLD(Option, RMV2, kU8),          FLD(Option, STE_Type, kU8),      FLD(Option, STE_Freq, kU8),
    FLD(Option, GroupTalkHold, kU8), FLD(Option, PersonTalkHold, kU8), FLD(Option, PreWave, kU8),
    FLD(Option, Preamble, kU8),      FLD(Option, Work_FMCH, kU8),     FLD(Option, FM_VFO, kU8),
    FLD(Option, Work_Zone1, kU8),    FLD(Option, Work_Zone2, kU8),    FLD(Option, FM_En, kU8),
    FLD(Option, Record_En, kU8),     FLD(Option, MonType, kU8),       FLD(Option, Lightness, kU8),
    FLD(Option, AutoBKLightTime, kU8), FLD(Option, Gps, kU8),         FLD(Option, MsgRing, kU8),
    FLD(Option, FreqDis, kU8),       FLD(Option, FmMon, kU8),         FLD(Option, MainState, kU8),
    FLD(Option, SubMode, kU8),       FLD(Option, TBST, kU8),          FLD(Option, CallRing, kU8),
    FLD(Option, TmZone, kU8),        FLD(Option, TalkTips, kU8),      FLD(Option, OverVoice, kU8),
    FLD(Option, Start_Char, T(14)),  FLD(Option, Password_Char, T(8)), FLD(Option, SqOnVoice, kU8),
    FLD(Option, IdleWait, kU8),      FLD(Option, MissCallFilter, kU8), FLD(Option, Boot_Sound, kU8),
    FLD(Option, TalkOverPoint, kU8), FLD(Option, MaxVol, kU8),        FLD(Option, DigiStunKillEn, kU8),
    FLD(Option, RemoteMoniEn, kU8),  FLD(Option, GpsReplyEn, kU8),    FLD(Option, Start_Char2, T(14)),
    FLD(Option, PfLongTime, kU8),    FLD(Option, VolNoteEn, kU8),     FLD(Option, AutoRepeater, kU8),
    FLD(Option, DigiMoni, kU8),      FLD(Option, AnaHoldTime, kU8),   FLD(Option, DateDisKind, kU8),
    FLD(Option, VfoScanFreq0, D(4, 5)), FLD(Option, VfoScanFreq1, D(4, 5)), FLD(Option, VfoScanFreq2, D(4, 5)),
    FLD(Option, VfoScanFreq3, D(4, 5)), FLD(Option, UhfAutoRep, kU8), FLD(Option, VhfAutoRep, kU8),
    FLD(Option, CurTalkPathHold, kU8), FLD(Option, PriZoneA, kU8),    FLD(Option, PriZoneB, kU8),
    FLD(Option, EnSoundEffect, kU8), FLD(Option, DigiMoniCc, kU8),    FLD(Option, DigiMoniId, kU8),
    FLD(Option, DigiMoniSlot, kU8),  FLD(Option, LastCallDis, kU8),   FLD(Option, GpsTextUsed, kU8),
    FLD(Option, RecordDelay, kU8),   FLD(Option, CallModeDisKind, kU8), FLD(Option, BlueToothOn, kU8),
    FLD(Option, MicInBlueTooth, kU8), FLD(Option, SpkInBlueTooth, kU8), FLD(Option, WtRecordNote, kU8),
    FLD(Option, MeasurePeriod, kU8), FLD(Option, BhtMicGain, kU8),    FLD(Option, BhtSpkGain, kU8),
    FLD(Option, ChanNumDisKind, kU8), FLD(Option, MenuDisWorkContact, kU8), FLD(Option, WanderPerod, kU8),
    FLD(Option, Ext_Opt1, kU8),      FLD(Option, WanderEffectWait, kU8), FLD(Option, Ext_Opt2, kU8),
};

const FieldDesc kAlarm[] = {
    FLD(alert_Information, AnaKind, kU8),        FLD(alert_Information, ToneType, kU8),
    FLD(alert_Information, Tone_ID, kU8),        FLD(alert_Information, Time, kU8),
    FLD(alert_Information, Tx_Time, kU8),        FLD(alert_Information, Rx_Time, kU8),
    FLD(alert_Information, AnaChan, N(2)),       FLD(alert_Information, Set1, kU8),
    FLD(alert_Information, Cycle, kU8),          FLD(alert_Information, DigiKind, kU8),
    FLD(alert_Information, DigiChan, N(2)),      FLD(alert_Information, Digi_Time, kU8),
    FLD(alert_Information, Digi_Tx_Time, kU8),   FLD(alert_Information, Digi_Rx_Time, kU8),
    FLD(alert_Information, Digi_Set, kU8),       FLD(alert_Information, Digi_Cycle, kU8),
    FLD(alert_Information, AloneTime, kU8),      FLD(alert_Information, AloneProTime, kU8),
    FLD(alert_Information, AloneAck, kU8),       FLD(alert_Information, DigiAlarmRevEn, kU8),
    FLD(alert_Information, AlarmContact.Call_Type, kU8),
    FLD(alert_Information, AlarmContact.Code, N(4)),
};

const FieldDesc kOneKey[] = {
    FLD(OneKeys, Kind, kU8),      FLD(OneKeys, MenuType, kU8), FLD(OneKeys, CallAttr, kU8),
    FLD(OneKeys, CallList, N(2)), FLD(OneKeys, CallKind, kU8), FLD(OneKeys, Content_ID, kU8),
};

const FieldDesc kChannel[] = {
    FLD(ChannelData, RX_Fre, D(4, 5)),
    FLD(ChannelData, Dup, kU8),
    FLD(ChannelData, Offset_Fre, D(4, 5)),
    FLD(ChannelData, Type, kU8),
    FLD(ChannelData, Power, kU8),
    FLD(ChannelData, WN, kU8),
    FLD(ChannelData, Invert, kU8),
    FLD(ChannelData, OVIE, kU8),
    FLD(ChannelData, OacsuSet, kU8),
    FLD(ChannelData, TalkAround, kU8),
    FLD(ChannelData, Dec_Type, kU8),
    FLD(ChannelData, Dec_CTCSS, kU8),
    FLD(ChannelData, Dec_DCS, N(2)),
    FLD(ChannelData, Enc_Type, kU8),
    FLD(ChannelData, Enc_CTCSS, kU8),
    FLD(ChannelData, Enc_DCS, N(2)),
    FLD(ChannelData, Define_CTCSS, N(2)),
    FLD(ChannelData, Call_ID, N(2)),   // the two low bytes of a 32-bit field
    FLD(ChannelData, Own_ID, kU8),
    FLD(ChannelData, Ptt_ID, kU8),
    FLD(ChannelData, RepLock, kU8),
    FLD(ChannelData, SQLCON, kU8),
    FLD(ChannelData, ScanList, kU8),
    FLD(ChannelData, GroupID, kU8),
    FLD(ChannelData, RPGA, kU8),
    FLD(ChannelData, RPGRCODE_2T, kU8),
    FLD(ChannelData, RPGRCODE_5T, kU8),
    FLD(ChannelData, DTMFCode, kU8),
    FLD(ChannelData, CC, kU8),
    FLD(ChannelData, Slot, kU8),
    FLD(ChannelData, TDMA, kU8),
    FLD(ChannelData, TRUNK, kU8),
    FLD(ChannelData, BS_Mode, kU8),
    FLD(ChannelData, EMG_Key, kU8),
    FLD(ChannelData, Alone, kU8),
    FLD(ChannelData, EMG_Kind, kU8),
    FLD(ChannelData, Name, T(16)),
    FLD(ChannelData, R2ToneDecGroup, kU8),
    FLD(ChannelData, link_measure, kU8),
    FLD(ChannelData, simplex, kU8),
    FLD(ChannelData, AprsUpDate, kU8),
    FLD(ChannelData, DigiAprsUpDate, kU8),
    FLD(ChannelData, AprsUpKind, kU8),
    FLD(ChannelData, DigiAprsUpNum, kU8),
    FLD(ChannelData, Offset_Fre_Ex, kS2),
    FLD(ChannelData, CurRoamZone, kU8),
    FLD(ChannelData, Response, kU8),
    FLD(ChannelData, DisturE, kU8, Since::CH_Disturb),
    FLD(ChannelData, DisturFreq, kU8, Since::CH_Disturb),
    FLD(ChannelData, closure, kU8, Since::CH_Disturb),
    FLD(ChannelData, dup_call, kU8, Since::CH_Disturb),
    FLD(ChannelData, tx_int, kU8, Since::CH_Disturb),
    FLD(ChannelData, roam_forbid, kU8, Since::CH_roam_forbid),
    FLD(ChannelData, set_tdma_item_en, kU8, Since::CH_set_tdma_item_en),
    FLD(ChannelData, NormalEmgCode, kU8, Since::CH_Emg),
    FLD(ChannelData, mul_emg, kU8, Since::CH_Emg),
    FLD(ChannelData, random_emg, kU8, Since::CH_Emg),
    FLD(ChannelData, msg_rec, kU8, Since::CH_msg_rec),
    FLD(ChannelData, DataAckDisable, kU8, Since::CH_DataAckDisable),
    FLD(ChannelData, R5ToneBot, kU8, Since::CH_R5Tone),
    FLD(ChannelData, R5ToneEot, kU8, Since::CH_R5Tone),
    FLD(ChannelData, AutoScan, kU8, Since::CH_AutoScan),
    FLD(ChannelData, TxTalkAliasEn, kU8, Since::CH_TxTalkAliasEn),
    FLD(ChannelData, ExtFlag1, kU8, Since::CH_ExtFlag1),
    FLD(ChannelData, ExtFlag2, kU8, Since::CH_ExtFlag2_AprsReportFreq),
    FLD(ChannelData, AprsReportFreq, kU8, Since::CH_ExtFlag2_AprsReportFreq),
};

const FieldDesc kPerson[] = {
    FLD(SelfCodeData, Code, N(3)),
    FLD(SelfCodeData, Name, T(26)),
};

const FieldDesc kZoneTail[] = {
    FLD(Zone, CurWorkCH, N(2)),
    FLD(Zone, CurWorkCH_Sub, N(2)),
    FLD(Zone, ZoneName, T(16)),
};

const FieldDesc kScanHead[] = {
    FLD(ScanList, Name, T(16)),
    FLD(ScanList, Scn_Mode, kU8),
    FLD(ScanList, Scn_PriorityCh, kU8),
    FLD(ScanList, Scn_PriorityCH1, N(2)),
    FLD(ScanList, Scn_PriorityCH2, N(2)),
    FLD(ScanList, Scn_RevertCh, kU8),
    FLD(ScanList, Scn_LookBackTimeA, kU8),
    FLD(ScanList, Scn_LookBackTimeB, kU8),
    FLD(ScanList, Scn_DropoutDelay, kU8),
    FLD(ScanList, Scn_DwellTime, kU8),
    FLD(ScanList, Scn_Ext1, kU8, Since::Scan_Ext),
    FLD(ScanList, Scn_Ext2, kU8, Since::Scan_Ext),
    FLD(ScanList, Scn_Ext3, kU8, Since::Scan_Ext),
};

const FieldDesc kContact[] = {
    FLD(Contact, Call_Type, kU8),  FLD(Contact, Code, N(4)),      FLD(Contact, Ring, kU8),
    FLD(Contact, Name, T(16)),     FLD(Contact, City, T(15)),     FLD(Contact, CallSign, T(8)),
    FLD(Contact, Prov, T(16)),     FLD(Contact, Country, T(16)),  FLD(Contact, Remarks, T(16)),
};

const FieldDesc kPreSms[] = {
    FLD(SMSData, Context, T(200)),
};

const FieldDesc kFm[] = {
    FLD(Fmdata, Scan, kU8),
    FLD(Fmdata, RxFre, D(2, 2)),
};

const FieldDesc kEmgCode[] = {
    FLD(EMG_Code, Code_N, N(2)),
    FLD(EMG_Code, Code_E, N(2)),
};

const FieldDesc kTone2Decode[] = {
    FLD(Tone2_Decode, FirstTone, D(2, 1)),
    FLD(Tone2_Decode, SecondTone, D(2, 1)),
    FLD(Tone2_Decode, Decode_ACK, kU8),
    FLD(Tone2_Decode, ToneShow, T(16)),
};

const FieldDesc kToneTip[] = {
    FLD(ToneTip, Freq, N(2)),
    FLD(ToneTip, Time, N(2)),
};

const FieldDesc kAprsFirst[] = {
    FLD(APRS_Information, AprsUpDate, kU8),    FLD(APRS_Information, AprsTxFreq, D(4, 5)),
    FLD(APRS_Information, AprsTxDelay, kU8),   FLD(APRS_Information, AprsTxCdt, kU8),
    FLD(APRS_Information, AprsCtc, kU8),       FLD(APRS_Information, AprsDcs, N(2)),
    FLD(APRS_Information, AprsTxSpace, kU8),   FLD(APRS_Information, AprsFixTime, kU8),
    FLD(APRS_Information, AprsBeep, kU8),      FLD(APRS_Information, FixPoinsion, kU8),
    FLD(APRS_Information, LatiDegree, kU8),    FLD(APRS_Information, LatiMinInt, kU8),
    FLD(APRS_Information, LatiMinMark, kU8),   FLD(APRS_Information, LatiKind, kU8),
    FLD(APRS_Information, LongtiDegree, kU8),  FLD(APRS_Information, LongtiMinInt, kU8),
    FLD(APRS_Information, LongtiMinMark, kU8), FLD(APRS_Information, LongtiKind, kU8),
    FLD(APRS_Information, DestAdd, T(6)),      FLD(APRS_Information, DestId, kU8),
    FLD(APRS_Information, SourceAdd, T(6)),    FLD(APRS_Information, SourceId, kU8),
    FLD(APRS_Information, GateAdd, T(20)),     FLD(APRS_Information, GpsTable, F(1)),
    FLD(APRS_Information, GpsIcon, F(1)),      FLD(APRS_Information, AprsTxText, T(60)),
    FLD(APRS_Information, AprsTxPower, kU8),   FLD(APRS_Information, AprsPrewave, kU8),
};

const FieldDesc kWander[] = {
    FLD(Wander_Channel, RX_Freq, D(4, 5)), FLD(Wander_Channel, TX_Freq, D(4, 5)),
    FLD(Wander_Channel, CC, kU8),          FLD(Wander_Channel, Slot, kU8),
    FLD(Wander_Channel, WCName, T(16)),
};

// The flag byte before the digital APRS list sits in the first byte of the record's spare pair.
const FieldDesc kAprsSecondHead[] = {
    FLD(APRS_Information, AprsUpKind, kU8),
    FLD(APRS_Information, DigiAprsUpDate, kU8),
    FLD(APRS_Information, DigiUpNum, kU8),
    FLD(APRS_Information, DigiUpAttr, kU8),
    FLD(APRS_Information, DigiUpId, N(3)),
    FLD(APRS_Information, DigiUpChan, N(2)),
    FLD(APRS_Information, AprsRoamSet, kU8),
    FLD(APRS_Information, DigiAprsSlot, kU8),
    FLD(APRS_Information, AprsBsEnWait, kU8),
    FLD(APRS_Information, DigiUpId1, N(4), Since::Aprs_DigiUpId1),
    FLD(APRS_Information, DigiUpAttr1, kU8, Since::Aprs_DigiUpId1),
    Make<uint8_t>("AprsExtFlag", offsetof(APRS_Information, reserved1), kU8, Since::Aprs_DigiList),
};

// Each entry of the digital APRS list: its number and call sign (types follow after all 32).
const FieldDesc kDigiAprsEntry[] = {
    FLD(DigiAprsEntry, ID, kU8, Since::Aprs_DigiList),
    FLD(DigiAprsEntry, CallSign, F(6), Since::Aprs_DigiList),
};

const FieldDesc kAprsSecondTail[] = {
    Each<int16_t>("DigiAprsList.Type", offsetof(APRS_Information, DigiAprsList) + offsetof(DigiAprsEntry, Type), kU8,
                  Since::Aprs_DigiListType, 32, sizeof(DigiAprsEntry)),
    FLD(APRS_Information, PathExt, F(36), Since::Aprs_DigiListType),
    FLD(APRS_Information, AprsExtSel1, kU8, Since::Aprs_SelAltitude),
    FLD(APRS_Information, Altitude, N(4), Since::Aprs_SelAltitude),
    FLD(APRS_Information, AprsExtFlag1, kU8, Since::Aprs_Flags1to9),
    FLD(APRS_Information, AprsExtFlag2, kU8, Since::Aprs_Flags1to9),
    FLD(APRS_Information, AprsExtFlag3, kU8, Since::Aprs_Flags1to9),
    FLD(APRS_Information, AprsExtFlag4, kU8, Since::Aprs_Flags1to9),
    FLD(APRS_Information, AprsExtFlag5, kU8, Since::Aprs_Flags1to9),
    FLD(APRS_Information, AprsExtFlag6, kU8, Since::Aprs_Flags1to9),
    FLD(APRS_Information, AprsExtFlag7, kU8, Since::Aprs_Flags1to9),
    FLD(APRS_Information, AprsExtFlag8, kU8, Since::Aprs_Flags1to9),
    FLD(APRS_Information, AprsExtFlag9, kU8, Since::Aprs_Flags1to9),
    FLD(APRS_Information, AprsExtSel2, kU8, Since::Aprs_Sel2),
    FLD(APRS_Information, AltitudeUnit, kU8, Since::Aprs_AltitudeUnit),
    FLD(APRS_Information, AprsExtFreq, D(4, 5), Since::Aprs_ExtFreq),
    FLD(APRS_Information, AprsExtSel3, kU8, Since::Aprs_Sel3),
};

#define EXO(n) FLD(Optional_Ex, ExOpt##n, kU8, ExOptSince(1##n - 100))
const FieldDesc kOptionalEx[] = {
    FLD(Optional_Ex, AutoRepeaterB, kU8),
    FLD(Optional_Ex, AutoRepFreq0, D(4, 5)),
    FLD(Optional_Ex, AutoRepFreq1, D(4, 5)),
    FLD(Optional_Ex, AutoRepFreq2, D(4, 5)),
    FLD(Optional_Ex, AutoRepFreq3, D(4, 5)),
    FLD(Optional_Ex, BookOwnId, kU8),
    FLD(Optional_Ex, StartChUse, kU8),
    FLD(Optional_Ex, StartZone1, kU8),
    FLD(Optional_Ex, StartZone2, kU8),
    FLD(Optional_Ex, StartCurChan1, kU8),
    FLD(Optional_Ex, StartCurChan2, kU8),
    FLD(Optional_Ex, BsModeCheck, kU8),
    FLD(Optional_Ex, TimeBsCheck, kU8),
    FLD(Optional_Ex, BsCheckTimes, kU8),
    FLD(Optional_Ex, FixRomanStartOp, kU8),
    FLD(Optional_Ex, TxDimWait, kU8),
    FLD(Optional_Ex, DiviDisEn, kU8),
    FLD(Optional_Ex, LastHeardChanSet, kU8),
    FLD(Optional_Ex, ChanNameColour, kU8),
    FLD(Optional_Ex, OutRepNote, kU8),
    FLD(Optional_Ex, RxDimWait, kU8),
    FLD(Optional_Ex, TimeRoamOn, kU8),
    FLD(Optional_Ex, CurRoamZone, kU8),
    FLD(Optional_Ex, OutNoteTimes, kU8, Since::OptEx_OutNoteTimes_VoxDelay),
    FLD(Optional_Ex, TimeTotForbid, kU8, Since::OptEx_OutNoteTimes_VoxDelay),
    FLD(Optional_Ex, VOX, kU8, Since::OptEx_OutNoteTimes_VoxDelay),
    FLD(Optional_Ex, VoxDelay, kU8, Since::OptEx_OutNoteTimes_VoxDelay),
    FLD(Optional_Ex, BhtHoldTime, kU8, Since::OptEx_BhtHoldTime),
    FLD(Optional_Ex, HandSpkPath, kU8, Since::OptEx_HandSpkPath),
    FLD(Optional_Ex, CallSignRedDis, kU8, Since::OptEx_CallSignRedDis_DisUnitSet),
    FLD(Optional_Ex, DisUnitSet, kU8, Since::OptEx_CallSignRedDis_DisUnitSet),
    FLD(Optional_Ex, BhtPttHold, kU8, Since::OptEx_BhtPttHold_CurWxChan),
    FLD(Optional_Ex, PttSleepTime, kU8, Since::OptEx_BhtPttHold_CurWxChan),
    FLD(Optional_Ex, FanCtrl, kU8, Since::OptEx_BhtPttHold_CurWxChan),
    FLD(Optional_Ex, CurWxChan, kU8, Since::OptEx_BhtPttHold_CurWxChan),
    FLD(Optional_Ex, GpsMode, kU8, Since::OptEx_GpsMode),
    FLD(Optional_Ex, DialGroupHold, kU8, Since::OptEx_DialHold),
    FLD(Optional_Ex, DialPrivateHold, kU8, Since::OptEx_DialHold),
    FLD(Optional_Ex, KeyPushS, kU8, Since::OptEx_KeyPush),
    FLD(Optional_Ex, KeyPushL, kU8, Since::OptEx_KeyPush),
    FLD(Optional_Ex, ChanNameColourB, kU8, Since::OptEx_Colours),
    FLD(Optional_Ex, WorkCharDisColour, kU8, Since::OptEx_Colours),
    FLD(Optional_Ex, DigiEmgKind, kU8, Since::OptEx_DigiEmgKind),
    FLD(Optional_Ex, comVersion, kU8, Since::OptEx_comVersion),
    FLD(Optional_Ex, bkpic, kU8, Since::OptEx_bkpic),
    FLD(Optional_Ex, TotPreEn, kU8, Since::OptEx_TotPreEn),
    FLD(Optional_Ex, BhtHoldDelay, kU8, Since::OptEx_BhtHoldDelay),
    FLD(Optional_Ex, SteTime, kU8, Since::OptEx_SteTime),
    EXO(01), EXO(02), EXO(03), EXO(04), EXO(05), EXO(06), EXO(07), EXO(08), EXO(09), EXO(10), EXO(11),
    EXO(12), EXO(13), EXO(14), EXO(15), EXO(16), EXO(17), EXO(18), EXO(19), EXO(20), EXO(21), EXO(22),
    EXO(23), EXO(24), EXO(25), EXO(26), EXO(27), EXO(28), EXO(29), EXO(30), EXO(31), EXO(32), EXO(33),
    // stored in this order
    EXO(36), EXO(35), EXO(34), EXO(37), EXO(38),
};
#undef EXO

const FieldDesc kTalkAlias[] = {
    FLD(Talk_Alias, SctTxTalkAliasEn, kU8),
    FLD(Talk_Alias, SctTxTalkAliasKind, kU8),
    FLD(Talk_Alias, SctRxTalkAliasDis, kU8),
    FLD(Talk_Alias, SctTalkAliasForm, kU8),
    FLD(Talk_Alias, ExTxTalkAliasName, T(27)),
    FLD(Talk_Alias, WxAlarm, kU8, Since::TalkAlias_Late),
    FLD(Talk_Alias, RepMode, kU8, Since::TalkAlias_Late),
    FLD(Talk_Alias, KeyVoice, kU8, Since::TalkAlias_Late),
    FLD(Talk_Alias, SpkMode, kU8, Since::TalkAlias_Late),
    FLD(Talk_Alias, GpsAntMode, kU8, Since::TalkAlias_Late),
};

// The key text's width depends on the data version; key_id and aes_key_num follow it.
const FieldDesc kAesKeyTail[] = {
    FLD(EMG_Code32, key_id, kU8),
    FLD(EMG_Code32, aes_key_num, kU8),
};

// The distance (N2, capped) is written apart.
const FieldDesc kZoneFence[] = {
    FLD(ZoneBarData, BarMode, kU8),
    FLD(ZoneBarData, BarZone, kU8),
    FLD(ZoneBarData, BarPos, kU8),
};

}  // namespace

namespace Fields {
std::span<const FieldDesc> Tone5Settings() { return kTone5Settings; }
std::span<const FieldDesc> Tone5Late() { return kTone5Late; }
std::span<const FieldDesc> Tone5Decode() { return kTone5Decode; }
std::span<const FieldDesc> Tone5CodeBody() { return kTone5CodeBody; }
std::span<const FieldDesc> Tone5Encode() { return kTone5Encode; }
std::span<const FieldDesc> DtmfCodeBody() { return kDtmfCodeBody; }
std::span<const FieldDesc> DtmfSettings() { return kDtmfSettings; }
std::span<const FieldDesc> Tone2Settings() { return kTone2Settings; }
std::span<const FieldDesc> Tone2Encode() { return kTone2Encode; }
std::span<const FieldDesc> Options() { return kOptions; }
std::span<const FieldDesc> Alarm() { return kAlarm; }
std::span<const FieldDesc> OneKey() { return kOneKey; }
std::span<const FieldDesc> Channel() { return kChannel; }
std::span<const FieldDesc> Person() { return kPerson; }
std::span<const FieldDesc> ZoneTail() { return kZoneTail; }
std::span<const FieldDesc> ScanHead() { return kScanHead; }
std::span<const FieldDesc> ContactFields() { return kContact; }
std::span<const FieldDesc> PreSms() { return kPreSms; }
std::span<const FieldDesc> Fm() { return kFm; }
std::span<const FieldDesc> EmgCode() { return kEmgCode; }
std::span<const FieldDesc> Tone2Decode() { return kTone2Decode; }
std::span<const FieldDesc> ToneTipStep() { return kToneTip; }
std::span<const FieldDesc> AprsFirst() { return kAprsFirst; }
std::span<const FieldDesc> Wander() { return kWander; }
std::span<const FieldDesc> AprsSecondHead() { return kAprsSecondHead; }
std::span<const FieldDesc> AprsSecondTail() { return kAprsSecondTail; }
std::span<const FieldDesc> OptionalEx() { return kOptionalEx; }
std::span<const FieldDesc> TalkAlias() { return kTalkAlias; }
std::span<const FieldDesc> ZoneFence() { return kZoneFence; }
}  // namespace Fields

// ---- walking the tables ----------------------------------------------------------------------

void WriteFields(StreamWriter& w, std::span<const FieldDesc> fields, const void* record) {
  const auto* base = static_cast<const uint8_t*>(record);
  for (const FieldDesc& f : fields) {
    try {
      for (uint16_t i = 0; i < f.count; ++i) {
        const uint8_t* p = base + f.offset + static_cast<std::size_t>(i) * f.stride;
        switch (f.form.form) {
          case Form::U8:
            if (f.slot == Slot::F64 || f.slot == Slot::F32) w.File_Set_Byte(ToFileByte(RealAt(p, f.slot)));
            else w.File_Set_Byte(ToFileByte(IntAt(p, f.slot)));
            break;
          case Form::B: w.File_Set_Byte(static_cast<uint8_t>(IntAt(p, f.slot))); break;
          case Form::N: w.File_Set_Long(IntAt(p, f.slot), f.form.n); break;
          case Form::S2: w.File_Set_Word(static_cast<int16_t>(IntAt(p, f.slot)), 2); break;
          case Form::D: w.File_Set_Double(RealAt(p, f.slot), f.form.k, f.form.n); break;
          case Form::T: w.File_Set_Byte_Data_Str(TextAt(p, f.chars), 0, f.form.n); break;
          case Form::F: w.File_Set_Byte_Data_Str(TextAt(p, f.chars), f.form.n, 0); break;
        }
      }
    } catch (const StreamError& e) {
      throw StreamError(std::string(f.name) + ": " + e.what());
    }
  }
}

void ReadFields(StreamReader& r, std::span<const FieldDesc> fields, void* record, int version) {
  auto* base = static_cast<uint8_t*>(record);
  for (const FieldDesc& f : fields) {
    const bool present = version >= f.since;
    for (uint16_t i = 0; i < f.count; ++i) {
      uint8_t* p = base + f.offset + static_cast<std::size_t>(i) * f.stride;
      if (!present) {
        if (f.slot == Slot::Text) ClearText(reinterpret_cast<char16_t*>(p), f.chars);
        else SetInt(p, f.slot, 0);
        continue;
      }
      switch (f.form.form) {
        case Form::U8:
        case Form::B: SetInt(p, f.slot, r.File_Get_Byte()); break;
        case Form::N: SetInt(p, f.slot, f.form.n == 2 ? r.File_Get_Int(2) : r.File_Get_Long(f.form.n)); break;
        case Form::S2: SetInt(p, f.slot, r.File_Get_SignedInt(2)); break;
        case Form::D: SetReal(p, f.slot, r.File_Get_Double(f.form.k, f.form.n)); break;
        case Form::T: r.File_Get_Byte_Data_Str(reinterpret_cast<char16_t*>(p), f.chars, 0, f.form.n); break;
        case Form::F: r.File_Get_Byte_Data_Str(reinterpret_cast<char16_t*>(p), f.chars, f.form.n, 0); break;
      }
    }
  }
}

bool SameFields(std::span<const FieldDesc> fields, const void* a, const void* b) {
  const auto* pa = static_cast<const uint8_t*>(a);
  const auto* pb = static_cast<const uint8_t*>(b);
  for (const FieldDesc& f : fields) {
    for (uint16_t i = 0; i < f.count; ++i) {
      const std::size_t off = f.offset + static_cast<std::size_t>(i) * f.stride;
      const uint8_t* x = pa + off;
      const uint8_t* y = pb + off;
      if (f.slot == Slot::Text) {
        if (ModShowFreFun::RTrimNulView(TextAt(x, f.chars)) != ModShowFreFun::RTrimNulView(TextAt(y, f.chars)))
          return false;
      } else if (f.slot == Slot::F64 || f.slot == Slot::F32) {
        const double u = RealAt(x, f.slot), v = RealAt(y, f.slot);
        if (!(u == v) && !(std::isnan(u) && std::isnan(v))) return false;
      } else if (IntAt(x, f.slot) != IntAt(y, f.slot)) {
        return false;
      }
    }
  }
  return true;
}

namespace {

// ---- writer --------------------------------------------------------------------------------

std::string Label(const char* what, long index) {
  return index >= 0 ? std::string(what) + " " + std::to_string(index) : std::string(what);
}

// Runs one part of the build, naming the record in any refusal (numbers as the grids show them).
template <class Fn>
void Guard(const char* what, long number, Fn&& fn) {
  try {
    fn();
  } catch (const StreamError& e) {
    throw ImageError(Label(what, number) + ": " + e.what());
  }
}

template <class R, std::size_t N>
int32_t CountValid(const std::array<R, N>& a) {
  int32_t n = 0;
  for (const R& r : a)
    if (r.Valid > 0) ++n;
  return n;
}

void WritePacked(StreamWriter& w, const Mod_Contact_Compression::PackResult& res, int lenBytes, const char* what) {
  if (!res.ok) throw ImageError(std::string(what) + ": " + res.message);
  const int32_t len = Mod_Contact_Compression::ContactCompressLen;
  if (len < 0 || (lenBytes < 4 && len >= (1 << (8 * lenBytes))))
    throw ImageError(std::string(what) + ": the packed list is too long for the file");
  w.File_Set_Long(len, lenBytes);
  if (len > 0) {
    w.Reserve(w.Pos() + static_cast<std::size_t>(len) + (1 << 20));
    w.File_Set_Bytes(Mod_Contact_Compression::ContactCompressData().first(static_cast<std::size_t>(len)));
  }
}

}  // namespace

uint8_t EditionPackedContactsFlag() { return ModTestData::SoftCountry == ModTestData::SoftEnglish ? 1 : 0; }

void WriteImage(StreamWriter& w, CodeplugData& d, uint8_t packedFlag, std::vector<std::string>* warnings) {
  DataHeadRecord& h = d.DataHead;
  Tone5Data& t5 = h.Tone5SetData;
  DTMFData& dt = h.DTMFSetData;
  Tone2Data& t2 = h.Tone2SetData;

  // 1 header
  Guard("Header", -1, [&] {
    WriteFields(w, kHeader, &h);
    w.File_Set_Byte(ToFileByte(static_cast<int>(packedFlag)));
  });
  // 2 .. 7 5-tone
  Guard("5-tone settings", -1, [&] { WriteFields(w, kTone5Settings, &t5); });
  {
    int32_t n = 0;
    for (const Tone5Infomation2& e : t5.InfoCode)
      if (Mod_FileVesionDefault::Tone5DecodeDiffers(e)) ++n;
    w.File_Set_Byte(ToFileByte(n));
    for (std::size_t i = 0; i < t5.InfoCode.size(); ++i) {
      if (!Mod_FileVesionDefault::Tone5DecodeDiffers(t5.InfoCode[i])) continue;
      Guard("5-tone decode code", static_cast<long>(i + 1), [&] {
        w.File_Set_Byte(ToFileByte(static_cast<int64_t>(i + 1)));
        WriteFields(w, kTone5Decode, &t5.InfoCode[i]);
      });
    }
  }
  for (Tone5Info* c : {&t5.Tone5InfoStart, &t5.Tone5InfoEnd}) {
    Guard(c == &t5.Tone5InfoStart ? "5-tone start code" : "5-tone end code", -1, [&] {
      w.File_Set_Byte(c->ToneCount);
      if (c->ToneCount != 0) WriteFields(w, kTone5CodeBody, c);
    });
  }
  w.File_Set_Byte(ToFileByte(Mod_FileVesionDefault::CountUsedTone5Infos(d)));
  for (std::size_t i = 0; i < t5.Info.size(); ++i) {
    if (t5.Info[i].Valid <= 0) continue;
    Guard("5-tone encode ID", static_cast<long>(i + 1), [&] {
      w.File_Set_Byte(ToFileByte(static_cast<int64_t>(i + 1)));
      WriteFields(w, kTone5Encode, &t5.Info[i]);
    });
  }
  Guard("5-tone settings", -1, [&] { WriteFields(w, kTone5Late, &t5); });
  // 8 .. 10 DTMF
  w.File_Set_Byte(ToFileByte(Mod_FileVesionDefault::CountUsedDTMFEncInfos(d)));
  for (std::size_t i = 0; i < dt.DTMFEncInfo.size(); ++i) {
    const DTMFCode& c = dt.DTMFEncInfo[i];
    if (c.Length <= 0) continue;
    Guard("DTMF code", static_cast<long>(i + 1), [&] {
      w.File_Set_Byte(ToFileByte(static_cast<int64_t>(i)));
      w.File_Set_Byte(ToFileByte(c.Length));
      WriteFields(w, kDtmfCodeBody, &c);
    });
  }
  for (const DTMFCode* c : {&dt.DTMFEncStart, &dt.DTMFEncEnd, &dt.DTMFKill, &dt.DTMFStun}) {
    Guard("DTMF code", -1, [&] {
      // The code follows its length byte exactly when the reader will expect it.
      const uint8_t length = ToFileByte(c->Length);
      w.File_Set_Byte(length);
      if (length != 0) WriteFields(w, kDtmfCodeBody, c);
    });
  }
  Guard("DTMF settings", -1, [&] { WriteFields(w, kDtmfSettings, &dt); });
  // 11, 12 2-tone
  Guard("2-tone settings", -1, [&] { WriteFields(w, kTone2Settings, &t2); });
  w.File_Set_Byte(ToFileByte(Mod_FileVesionDefault::CountUsedTone2Infs(d)));
  for (std::size_t i = 0; i < t2.Inf.size(); ++i) {
    if (t2.Inf[i].Valid <= 0) continue;
    Guard("2-tone code", static_cast<long>(i + 1), [&] {
      w.File_Set_Byte(ToFileByte(static_cast<int64_t>(i + 1)));
      WriteFields(w, kTone2Encode, &t2.Inf[i]);
    });
  }
  // 13 .. 17 settings
  Guard("Optional settings", -1, [&] { WriteFields(w, kOptions, &h.OptionData); });
  Guard("Alarm settings", -1, [&] { WriteFields(w, kAlarm, &h.AlertData); });
  for (std::size_t i = 0; i < h.QuickCallList.size(); ++i) {
    const QiuckCall& q = h.QuickCallList[i];
    Guard("Quick call", static_cast<long>(i + 1), [&] {
      const uint8_t kind = ToFileByte(q.Kind);
      w.File_Set_Byte(kind);
      if (kind != 0) w.File_Set_Long(q.Call_ID, 2);
    });
  }
  w.File_Set_Byte(ToFileByte(Mod_FileVesionDefault::CountUsedStatusInfos(d)));
  for (std::size_t i = 0; i < h.StatusInfoList.size(); ++i) {
    if (h.StatusInfoList[i].Valid <= 0) continue;
    w.File_Set_Byte(ToFileByte(static_cast<int64_t>(i)));
    w.File_Set_Byte_Data_Str(h.StatusInfoList[i].Content, 0, 32);
  }
  {
    int32_t n = 0;
    for (std::size_t i = 0; i < h.OneKeyList.size(); ++i)
      if (Mod_FileVesionDefault::OneKeyDiffers(h.OneKeyList[i], static_cast<int>(i))) ++n;
    w.File_Set_Byte(ToFileByte(n));
    for (std::size_t i = 0; i < h.OneKeyList.size(); ++i) {
      if (!Mod_FileVesionDefault::OneKeyDiffers(h.OneKeyList[i], static_cast<int>(i))) continue;
      Guard("One-touch key", static_cast<long>(i + 1), [&] {
        w.File_Set_Byte(ToFileByte(static_cast<int64_t>(i)));
        WriteFields(w, kOneKey, &h.OneKeyList[i]);
      });
    }
  }
  // 18 channels
  w.File_Set_Long(Mod_FileVesionDefault::CountUsedCHs(d), 2);
  for (std::size_t i = 0; i < d.CHs.size(); ++i) {
    if (d.CHs[i].Valid <= 0) continue;
    Guard("Channel", static_cast<long>(i + 1), [&] {
      w.File_Set_Long(static_cast<int64_t>(i), 2);
      WriteFields(w, kChannel, &d.CHs[i]);
    });
  }
  // 19 radio IDs
  w.File_Set_Byte(ToFileByte(Mod_FileVesionDefault::CountUsedPersons(d)));
  for (std::size_t i = 0; i < d.Persons.size(); ++i) {
    if (d.Persons[i].Valid <= 0) continue;
    Guard("Radio ID", static_cast<long>(i + 1), [&] {
      w.File_Set_Byte(ToFileByte(static_cast<int64_t>(i)));
      WriteFields(w, kPerson, &d.Persons[i]);
    });
  }
  // 20, 21 zones and their hide flags
  w.File_Set_Byte(ToFileByte(Mod_FileVesionDefault::CountUsedZones(d)));
  for (std::size_t i = 0; i < d.Zones.size(); ++i) {
    const Zone& z = d.Zones[i];
    if (z.Valid <= 0) continue;
    Guard("Zone", static_cast<long>(i + 1), [&] {
      if (z.CH_Count > static_cast<int>(z.CH_Index.size())) throw StreamError("more members than a zone holds");
      w.File_Set_Byte(ToFileByte(static_cast<int64_t>(i)));
      w.File_Set_Byte(ToFileByte(z.CH_Count));
      for (int k = 0; k < z.CH_Count; ++k) w.File_Set_Long(z.CH_Index[static_cast<std::size_t>(k)], 2);
      WriteFields(w, kZoneTail, &z);
    });
  }
  for (const Zone& z : d.Zones)
    if (z.Valid > 0) w.File_Set_Byte(z.ZoneHide);
  // 22 scan lists
  w.File_Set_Byte(ToFileByte(Mod_FileVesionDefault::CountUsedScans(d)));
  for (std::size_t i = 0; i < d.Scans.size(); ++i) {
    const ScanList& s = d.Scans[i];
    if (s.Valid <= 0) continue;
    Guard("Scan list", static_cast<long>(i + 1), [&] {
      if (s.CH_Count > static_cast<int>(s.CH_Index.size())) throw StreamError("more members than a scan list holds");
      w.File_Set_Byte(ToFileByte(static_cast<int64_t>(i)));
      WriteFields(w, kScanHead, &s);
      w.File_Set_Byte(ToFileByte(s.CH_Count));
      for (int k = 0; k < s.CH_Count; ++k) {
        w.File_Set_Byte(ToFileByte(s.Zone_Index[static_cast<std::size_t>(k)]));
        w.File_Set_Long(s.CH_Index[static_cast<std::size_t>(k)], 2);
      }
    });
  }
  // 23 address book
  w.File_Set_Byte(ToFileByte(Mod_FileVesionDefault::CountUsedCBs(d)));
  for (std::size_t i = 0; i < d.CBs.size(); ++i) {
    const CommunicationUnit& c = d.CBs[i];
    if (c.Valid <= 0) continue;
    Guard("Address book entry", static_cast<long>(i + 1), [&] {
      if (c.Num > 255) throw StreamError("number of digits beyond 255");
      w.File_Set_Byte(ToFileByte(static_cast<int64_t>(i)));
      w.File_Set_Byte(ToFileByte(c.Num));
      // The digits take exactly Num bytes; an entry without digits keeps one empty byte.
      if (c.Num > 0) w.File_Set_Byte_Data_Str(c.CallID, c.Num, 0);
      else w.File_Set_Byte(0);
      w.File_Set_Byte_Data_Str(c.CBName, 0, 15);
    });
  }
  // 24 contacts
  if (packedFlag == 1) {
    WritePacked(w, Mod_Contact_Compression::SetCompressionByContacts(d), 3, "Digital contacts");
  } else {
    w.File_Set_Long(Mod_FileVesionDefault::CountUsedContacts(d), 2);
    for (std::size_t i = 0; i < d.Contacts.size(); ++i) {
      if (d.Contacts[i].Valid <= 0) continue;
      Guard("Digital contact", static_cast<long>(i + 1), [&] {
        w.File_Set_Long(static_cast<int64_t>(i), 2);
        WriteFields(w, kContact, &d.Contacts[i]);
      });
    }
  }
  // 25 digital contact database
  WritePacked(w, Mod_Contact_Compression::SetCompressionByRxContacts(d), 4, "Digital contact database");
  // 26 friends
  {
    // Entries without storage are free: only stored ones can be friends.
    const auto isFriend = [&](std::size_t i) {
      const Contact* c = d.RX_Contacts.Find(i);
      return c && c->Valid > 0 && c->Call_Type == 0 && c->MyFriend != 0;
    };
    const std::size_t stored = d.RX_Contacts.StoredEnd();
    int32_t n = 0;
    for (std::size_t i = 0; i < stored; ++i)
      if (isFriend(i)) ++n;
    if (n > kMaxFriends) {
      if (warnings)
        warnings->push_back("Only the first " + std::to_string(kMaxFriends) + " of " + std::to_string(n) +
                            " friends can be saved; the others are saved as ordinary contacts.");
      n = kMaxFriends;
    }
    w.File_Set_Long(n, 2);
    int32_t written = 0;
    for (std::size_t i = 0; i < stored && written < n; ++i) {
      if (isFriend(i)) {
        w.File_Set_Long(static_cast<int64_t>(i), 3);
        ++written;
      }
    }
  }
  // 27 prefabricated messages
  w.File_Set_Byte(ToFileByte(Mod_FileVesionDefault::CountUsedPreSMSs(d)));
  for (std::size_t i = 0; i < d.PreSMSs.size(); ++i) {
    if (d.PreSMSs[i].Valid <= 0) continue;
    w.File_Set_Byte(ToFileByte(static_cast<int64_t>(i)));
    WriteFields(w, kPreSms, &d.PreSMSs[i]);
  }
  // 28 FM channels
  w.File_Set_Byte(ToFileByte(Mod_FileVesionDefault::CountUsedFMs(d)));
  for (std::size_t i = 0; i < d.FMs.size(); ++i) {
    if (d.FMs[i].Valid <= 0) continue;
    Guard("FM channel", static_cast<long>(i + 1), [&] {
      w.File_Set_Byte(ToFileByte(static_cast<int64_t>(i)));
      WriteFields(w, kFm, &d.FMs[i]);
    });
  }
  // 29 receive group lists, normalised first
  w.File_Set_Byte(ToFileByte(Mod_FileVesionDefault::CountUsedGCalls(d)));
  for (std::size_t i = 0; i < d.GCalls.size(); ++i) {
    const GCall_List& g = d.GCalls[i];
    if (g.Valid <= 0) continue;
    Guard("Receive group list", static_cast<long>(i + 1), [&] {
      w.File_Set_Byte(ToFileByte(static_cast<int64_t>(i)));
      w.File_Set_Byte_Data_Str(g.G_Name, 0, 35);
      w.File_Set_Byte(ToFileByte(g.G_Count));
      for (int k = 0; k < g.G_Count; ++k) w.File_Set_Long(g.G_Call[static_cast<std::size_t>(k)], 2);
    });
  }
  // 30 basic encryption codes
  {
    int32_t n = 0;
    for (const EMG_Code& c : d.EMG_Codes)
      if (Mod_FileVesionDefault::EMG_CodeDiffers(c)) ++n;
    w.File_Set_Byte(ToFileByte(n));
    for (std::size_t i = 0; i < d.EMG_Codes.size(); ++i) {
      if (!Mod_FileVesionDefault::EMG_CodeDiffers(d.EMG_Codes[i])) continue;
      Guard("Encryption code", static_cast<long>(i + 1), [&] {
        w.File_Set_Byte(ToFileByte(static_cast<int64_t>(i)));
        WriteFields(w, kEmgCode, &d.EMG_Codes[i]);
      });
    }
  }
  // 31 auto-repeater offsets
  {
    int32_t n = 0;
    for (double f : d.AutoRepFreqs)
      if (Mod_FileVesionDefault::AutoRepFreqUsed(f)) ++n;
    w.File_Set_Byte(ToFileByte(n));
    for (std::size_t i = 0; i < d.AutoRepFreqs.size(); ++i) {
      if (!Mod_FileVesionDefault::AutoRepFreqUsed(d.AutoRepFreqs[i])) continue;
      Guard("Auto-repeater offset", static_cast<long>(i + 1), [&] {
        w.File_Set_Byte(ToFileByte(static_cast<int64_t>(i)));
        w.File_Set_Double(d.AutoRepFreqs[i], 5, 3);
      });
    }
  }
  // 32 2-tone decode list
  w.File_Set_Byte(ToFileByte(Mod_FileVesionDefault::CountUsedTone2_Decodes(d)));
  for (std::size_t i = 0; i < d.Tone2_Decodes.size(); ++i) {
    if (d.Tone2_Decodes[i].Valid <= 0) continue;
    Guard("2-tone decode code", static_cast<long>(i + 1), [&] {
      w.File_Set_Byte(ToFileByte(static_cast<int64_t>(i)));
      WriteFields(w, kTone2Decode, &d.Tone2_Decodes[i]);
    });
  }
  // 33 prompt tones, 34 GPS text, 35 APRS first part
  Guard("Prompt tones", -1, [&] {
    for (const auto* seq : {&d.ToneTip_S, &d.ToneTip_E, &d.ToneTip_O})
      for (const ToneTip& t : *seq) WriteFields(w, kToneTip, &t);
  });
  w.File_Set_Byte_Data_Str(d.GpsExampleText, 0, 32);
  Guard("APRS settings", -1, [&] { WriteFields(w, kAprsFirst, &d.AprsData); });
  // 36 roaming channels
  w.File_Set_Long(Mod_FileVesionDefault::CountUsedWanderCHs(d), 2);
  for (std::size_t i = 0; i < d.WanderCHs.size(); ++i) {
    if (d.WanderCHs[i].Valid <= 0) continue;
    Guard("Roaming channel", static_cast<long>(i + 1), [&] {
      w.File_Set_Long(static_cast<int64_t>(i), 2);
      WriteFields(w, kWander, &d.WanderCHs[i]);
    });
  }
  // 37 roaming zones
  w.File_Set_Long(Mod_FileVesionDefault::CountUsedRomaZones(d), 2);
  for (std::size_t i = 0; i < d.RomaZones.size(); ++i) {
    const RomaZone& z = d.RomaZones[i];
    if (z.Valid <= 0) continue;
    Guard("Roaming zone", static_cast<long>(i + 1), [&] {
      if (z.RomaCH_Count > static_cast<int>(z.RomaCH_Index.size()))
        throw StreamError("more members than a roaming zone holds");
      w.File_Set_Long(static_cast<int64_t>(i), 2);
      w.File_Set_Byte_Data_Str(z.Name, 0, 16);
      w.File_Set_Byte(ToFileByte(z.RomaCH_Count));
      for (int k = 0; k < z.RomaCH_Count; ++k) w.File_Set_Byte(ToFileByte(z.RomaCH_Index[static_cast<std::size_t>(k)]));
    });
  }
  // 38 APRS second part
  Guard("APRS settings", -1, [&] {
    WriteFields(w, kAprsSecondHead, &d.AprsData);
    for (const DigiAprsEntry& e : d.AprsData.DigiAprsList) WriteFields(w, kDigiAprsEntry, &e);
    WriteFields(w, kAprsSecondTail, &d.AprsData);
  });
  // 39, 40
  Guard("Optional settings", -1, [&] { WriteFields(w, kOptionalEx, &d.OptionalExData); });
  Guard("Talker alias", -1, [&] { WriteFields(w, kTalkAlias, &d.TalkAliasData); });
  // 41 AES keys
  for (std::size_t i = 0; i < d.EMG_Code32s.size(); ++i) {
    const EMG_Code32& k = d.EMG_Code32s[i];
    w.File_Set_Byte_Data_Str(k.EMG_Key, 64, 0);
    WriteFields(w, kAesKeyTail, &k);
  }
  // 42, 43 AM channels and their texts
  w.File_Set_Byte(ToFileByte(Mod_FileVesionDefault::CountUsedAMs(d)));
  for (std::size_t i = 0; i < d.AMs.size(); ++i) {
    const AMData& a = d.AMs[i];
    if (a.Valid <= 0) continue;
    Guard("AM channel", static_cast<long>(i + 1), [&] {
      w.File_Set_Byte(ToFileByte(static_cast<int64_t>(i)));
      w.File_Set_Byte(ToFileByte(a.Scan));
      w.File_Set_Double(a.RxFre, 5, 4);
    });
  }
  for (const AMData& a : d.AMs)
    if (a.Valid > 0) w.File_Set_Byte_Data_Str(a.Name, 16, 0);
  // 44 zone fences
  for (std::size_t i = 0; i < d.ZoneBars.size(); ++i) {
    const ZoneBarData& z = d.ZoneBars[i];
    Guard("Zone fence", static_cast<long>(i + 1), [&] {
      WriteFields(w, kZoneFence, &z);
      int32_t dist = z.BarDistance;
      if (dist > kMaxFenceDistance) {
        if (warnings)
          warnings->push_back("Zone fence " + std::to_string(i + 1) + ": the radius " + std::to_string(dist) +
                              " m is saved as " + std::to_string(kMaxFenceDistance) + " m.");
        dist = kMaxFenceDistance;
      }
      w.File_Set_Long(dist, 2);
    });
  }
}

// ---- reader --------------------------------------------------------------------------------

namespace {

// Reads a list count and refuses one beyond the array (a sound file never has one).
int32_t ReadCount(StreamReader& r, int bytes, std::size_t capacity, const char* what) {
  const int32_t n = bytes == 1 ? r.File_Get_Byte() : bytes == 2 ? r.File_Get_Int(2) : r.File_Get_Long(bytes);
  if (n < 0 || static_cast<std::size_t>(n) > capacity)
    throw ImageError(std::string(what) + ": count " + std::to_string(n) + " beyond the list");
  return n;
}

// Reads an index and checks it against [low, high].
std::size_t ReadIndex(StreamReader& r, int bytes, long low, long high, const char* what) {
  const long v = bytes == 1 ? r.File_Get_Byte() : bytes == 2 ? r.File_Get_Int(2) : r.File_Get_Long(bytes);
  if (v < low || v > high) throw ImageError(std::string(what) + ": index " + std::to_string(v) + " beyond the list");
  return static_cast<std::size_t>(v - low);
}

// Unpacks a packed contact area of `len` bytes at the cursor into list entries named by
// their IDs; the cursor ends at the area's end, whatever the records consumed. A record that
// ends beyond the area is dropped and ends the unpacking; a text that has no end before the
// end of the image is an error of the file.
template <class List>
void ReadPackedArea(StreamReader& r, int32_t len, List& list, const char* what) {
  const std::size_t N = list.size();
  if (len < 0) throw ImageError(std::string(what) + ": negative length");
  const std::size_t start = r.Pos();
  r.Need(static_cast<std::size_t>(len));
  const std::size_t end = start + static_cast<std::size_t>(len);
  if (len >= 1) {
    // The packers end their areas with one spare byte; records lie before it.
    std::size_t p = start;
    Contact c;
    for (std::size_t n = 0; n < N && p < end - 1; ++n) {
      r.File_Get_Contact(p, c);
      if (p > end - 1) break;
      if (c.ID < 1 || static_cast<std::size_t>(c.ID) > N)
        throw ImageError(std::string(what) + ": contact ID " + std::to_string(c.ID) + " beyond the list");
      list[static_cast<std::size_t>(c.ID - 1)] = c;
      if (Mod_Contact_Compression::ProgressItem) Mod_Contact_Compression::ProgressItem();
      if (p == end - 1) break;
    }
  }
  r.SetPos(end);
}

// The database: every entry free, its storage given back.
void ResetContacts(RxContactList& list) { list.Reset(ContactBlank::kFree); }

template <std::size_t N>
void ResetContacts(std::array<Contact, N>& list) {
  for (std::size_t i = 0; i < N; ++i) {
    Contact& c = list[i];
    c.ID = static_cast<int32_t>(i + 1);
    c.Valid = 0;
    c.Call_Type = 0;
    c.Code = static_cast<int32_t>(i + 1);
    c.Ring = 0;
    ClearText(c.Name);
    ClearText(c.City);
    ClearText(c.CallSign);
    ClearText(c.Prov);
    ClearText(c.Country);
    ClearText(c.Remarks);
  }
}

}  // namespace

uint8_t ReadImage(std::span<const uint8_t> image, int v, CodeplugData& d) {
  using namespace Mod_FileVesionDefault;
  const VersionForms vf = FormsOf(v);
  StreamReader r(image);
  DataHeadRecord& h = d.DataHead;
  Tone5Data& t5 = h.Tone5SetData;
  DTMFData& dt = h.DTMFSetData;
  Tone2Data& t2 = h.Tone2SetData;

  // 1 header
  ReadFields(r, kHeader, &h, v);
  if (h.Band < 0 || h.Band >= 19) throw ImageError("band mode " + std::to_string(h.Band) + " unknown");
  const uint8_t packedFlag = r.File_Get_Byte();

  // 2 .. 7 5-tone
  ReadFields(r, kTone5Settings, &t5, v);
  {
    const int32_t n = ReadCount(r, 1, t5.InfoCode.size(), "5-tone decode codes");
    Set5ToneDecodeDefault(d);
    for (int32_t k = 0; k < n; ++k) {
      const std::size_t i = ReadIndex(r, 1, 1, 16, "5-tone decode codes");
      ReadFields(r, kTone5Decode, &t5.InfoCode[i], v);
    }
  }
  for (Tone5Info* c : {&t5.Tone5InfoStart, &t5.Tone5InfoEnd}) {
    c->ToneCount = r.File_Get_Byte();
    if (c->ToneCount != 0) ReadFields(r, kTone5CodeBody, c, v);
  }
  ModInitData::FreeTone5Codes(d);
  {
    const int32_t n = ReadCount(r, 1, t5.Info.size(), "5-tone encode IDs");
    for (int32_t k = 0; k < n; ++k) {
      Tone5Info& e = t5.Info[ReadIndex(r, 1, 1, 100, "5-tone encode IDs")];
      e.Valid = 1;
      ReadFields(r, kTone5Encode, &e, v);
    }
  }
  ReadFields(r, kTone5Late, &t5, v);
  // 8 .. 10 DTMF
  for (DTMFCode& c : dt.DTMFEncInfo) c.Length = 0;
  {
    const int32_t n = ReadCount(r, 1, dt.DTMFEncInfo.size(), "DTMF codes");
    for (int32_t k = 0; k < n; ++k) {
      DTMFCode& c = dt.DTMFEncInfo[ReadIndex(r, 1, 0, 15, "DTMF codes")];
      c.Length = r.File_Get_Byte();
      ReadFields(r, kDtmfCodeBody, &c, v);
    }
  }
  for (DTMFCode* c : {&dt.DTMFEncStart, &dt.DTMFEncEnd, &dt.DTMFKill, &dt.DTMFStun}) {
    c->Length = r.File_Get_Byte();
    if (c->Length > 0) ReadFields(r, kDtmfCodeBody, c, v);
  }
  ReadFields(r, kDtmfSettings, &dt, v);
  // 11, 12 2-tone
  ReadFields(r, kTone2Settings, &t2, v);
  ModInitData::FreeTone2Codes(d, kReadText);
  {
    const int32_t n = ReadCount(r, 1, t2.Inf.size(), "2-tone codes");
    for (int32_t k = 0; k < n; ++k) {
      tone2inf& e = t2.Inf[ReadIndex(r, 1, 1, 24, "2-tone codes")];
      e.Valid = 1;
      ReadFields(r, kTone2Encode, &e, v);
    }
  }
  // 13 .. 17 settings
  ReadFields(r, kOptions, &h.OptionData, v);
  ReadFields(r, kAlarm, &h.AlertData, v);
  for (QiuckCall& q : h.QuickCallList) {
    q.Kind = r.File_Get_Byte();
    if (q.Kind != 0) q.Call_ID = static_cast<int16_t>(r.File_Get_Int(2));
  }
  ModInitData::FreeStatusMessages(d, kReadText);
  {
    const int32_t n = ReadCount(r, 1, h.StatusInfoList.size(), "Status messages");
    for (int32_t k = 0; k < n; ++k) {
      StatusInformation& s = h.StatusInfoList[ReadIndex(r, 1, 0, 31, "Status messages")];
      s.Valid = 1;
      r.File_Get_Byte_Data_Str(s.Content, 0, 32);
    }
  }
  {
    const int32_t n = ReadCount(r, 1, h.OneKeyList.size(), "One-touch keys");
    SetOneKeysDefault(d);
    for (int32_t k = 0; k < n; ++k)
      ReadFields(r, kOneKey, &h.OneKeyList[ReadIndex(r, 1, 0, 23, "One-touch keys")], v);
  }
  // 18 channels
  ModInitData::InitChannelData(d);
  {
    const int32_t n = ReadCount(r, 2, d.CHs.size(), "Channels");
    for (int32_t k = 0; k < n; ++k) {
      ChannelData& c = d.CHs[ReadIndex(r, 2, 0, static_cast<long>(d.CHs.size()) - 1, "Channels")];
      c.Valid = 1;
      ReadFields(r, kChannel, &c, v);
      if (c.DigiAprsUpDate > 1) c.DigiAprsUpDate = 1;
    }
  }
  // 19 radio IDs
  ModInitData::InitPersons(d);
  {
    const int32_t n = ReadCount(r, 1, d.Persons.size(), "Radio IDs");
    for (int32_t k = 0; k < n; ++k) {
      SelfCodeData& p = d.Persons[ReadIndex(r, 1, 0, static_cast<long>(d.Persons.size()) - 1, "Radio IDs")];
      p.Valid = 1;
      ReadFields(r, kPerson, &p, v);
    }
  }
  // 20, 21 zones and their hide flags
  ModInitData::InitZones(d, kReadText);
  {
    const int32_t n = ReadCount(r, 1, d.Zones.size(), "Zones");
    for (int32_t k = 0; k < n; ++k) {
      Zone& z = d.Zones[ReadIndex(r, 1, 0, static_cast<long>(d.Zones.size()) - 1, "Zones")];
      z.Valid = 1;
      const int32_t m = ReadCount(r, 1, z.CH_Index.size(), "Zone members");
      z.CH_Count = static_cast<int16_t>(m);
      for (int32_t j = 0; j < m; ++j) z.CH_Index[static_cast<std::size_t>(j)] = static_cast<int16_t>(r.File_Get_Int(2));
      ReadFields(r, kZoneTail, &z, v);
    }
  }
  for (Zone& z : d.Zones)
    if (z.Valid == 1) z.ZoneHide = vf.HasZoneHide() ? r.File_Get_Byte() : 0;
  // 22 scan lists
  ModInitData::InitScans(d, kReadText);
  {
    const int32_t n = ReadCount(r, 1, d.Scans.size(), "Scan lists");
    for (int32_t k = 0; k < n; ++k) {
      ScanList& s = d.Scans[ReadIndex(r, 1, 0, static_cast<long>(d.Scans.size()) - 1, "Scan lists")];
      s.Valid = 1;
      ReadFields(r, kScanHead, &s, v);
      const int32_t m = ReadCount(r, 1, s.CH_Index.size(), "Scan list members");
      s.CH_Count = static_cast<int16_t>(m);
      for (int32_t j = 0; j < m; ++j) {
        s.Zone_Index[static_cast<std::size_t>(j)] = r.File_Get_Byte();
        s.CH_Index[static_cast<std::size_t>(j)] = static_cast<int16_t>(r.File_Get_Int(2));
      }
    }
  }
  // 23 address book
  ModInitData::InitCBs(d);
  {
    const int32_t n = ReadCount(r, 1, d.CBs.size(), "Address book");
    for (int32_t k = 0; k < n; ++k) {
      CommunicationUnit& c = d.CBs[ReadIndex(r, 1, 0, static_cast<long>(d.CBs.size()) - 1, "Address book")];
      c.Valid = 1;
      c.Num = r.File_Get_Byte();
      if (c.Num > 0) r.File_Get_Byte_Data_Str(c.CallID, c.Num, 0);
      else r.Skip(1);   // an entry without digits: its one empty byte
      r.File_Get_Byte_Data_Str(c.CBName, 0, 15);
    }
  }
  // 24 contacts
  ResetContacts(d.Contacts);
  if (packedFlag == 1) {
    const int32_t len = r.File_Get_Long(3);
    ReadPackedArea(r, len, d.Contacts, "Digital contacts");
  } else {
    const int32_t n = ReadCount(r, 2, d.Contacts.size(), "Digital contacts");
    for (int32_t k = 0; k < n; ++k) {
      Contact& c =
          d.Contacts[ReadIndex(r, 2, 0, static_cast<long>(d.Contacts.size()) - 1, "Digital contacts")];
      c.Valid = 1;
      ReadFields(r, kContact, &c, v);
    }
  }
  // 25 digital contact database, 26 friends
  ResetContacts(d.RX_Contacts);
  {
    const int32_t len = r.File_Get_Long(vf.RxContactLenBytes());
    ReadPackedArea(r, len, d.RX_Contacts, "Digital contact database");
  }
  for (std::size_t i = 0, end = d.RX_Contacts.StoredEnd(); i < end; ++i)
    if (const Contact* c = d.RX_Contacts.Find(i); c && c->MyFriend != 0) d.RX_Contacts[i].MyFriend = 0;
  {
    const int32_t n = r.File_Get_Int(2);
    for (int32_t k = 0; k < n; ++k)
      d.RX_Contacts[ReadIndex(r, 3, 0, static_cast<long>(d.RX_Contacts.size()) - 1, "Friends")].MyFriend = 1;
  }
  // 27 prefabricated messages
  ModInitData::FreePreSMSs(d);
  {
    const int32_t n = ReadCount(r, 1, d.PreSMSs.size(), "Messages");
    for (int32_t k = 0; k < n; ++k) {
      SMSData& s = d.PreSMSs[ReadIndex(r, 1, 0, static_cast<long>(d.PreSMSs.size()) - 1, "Messages")];
      s.Valid = 1;
      ReadFields(r, kPreSms, &s, v);
    }
  }
  // 28 FM channels
  ModInitData::FreeFMs(d);
  {
    const int32_t n = ReadCount(r, 1, d.FMs.size(), "FM channels");
    for (int32_t k = 0; k < n; ++k) {
      Fmdata& f = d.FMs[ReadIndex(r, 1, 0, static_cast<long>(d.FMs.size()) - 1, "FM channels")];
      f.Valid = 1;
      ReadFields(r, kFm, &f, v);
    }
  }
  // 29 receive group lists
  ModInitData::InitGCalls(d, kReadText);
  {
    const int32_t n = ReadCount(r, 1, d.GCalls.size(), "Receive group lists");
    for (int32_t k = 0; k < n; ++k) {
      GCall_List& g =
          d.GCalls[ReadIndex(r, 1, 0, static_cast<long>(d.GCalls.size()) - 1, "Receive group lists")];
      g.Valid = 1;
      r.File_Get_Byte_Data_Str(g.G_Name, 0, 35);
      const int32_t m = ReadCount(r, 1, g.G_Call.size(), "Receive group list members");
      g.G_Count = static_cast<int16_t>(m);
      for (int32_t j = 0; j < m; ++j) g.G_Call[static_cast<std::size_t>(j)] = r.File_Get_Int(2);
    }
  }
  // 30 basic encryption codes
  {
    const int32_t n = ReadCount(r, 1, d.EMG_Codes.size(), "Encryption codes");
    SetEMG_CodesDefault(d);
    for (int32_t k = 0; k < n; ++k)
      ReadFields(r, kEmgCode, &d.EMG_Codes[ReadIndex(r, 1, 0, 31, "Encryption codes")], v);
  }
  // 31 auto-repeater offsets
  {
    const int32_t n = ReadCount(r, 1, d.AutoRepFreqs.size(), "Auto-repeater offsets");
    SetAutoRepFreqDefault(d);
    for (int32_t k = 0; k < n; ++k) {
      const std::size_t i = ReadIndex(r, 1, 0, static_cast<long>(d.AutoRepFreqs.size()) - 1, "Auto-repeater offsets");
      d.AutoRepFreqs[i] = r.File_Get_Double(5, 3);
    }
  }
  // 32 2-tone decode list
  ModInitData::FreeTone2Decodes(d, kReadText);
  {
    const int32_t n = ReadCount(r, 1, d.Tone2_Decodes.size(), "2-tone decode codes");
    for (int32_t k = 0; k < n; ++k) {
      Tone2_Decode& e = d.Tone2_Decodes[ReadIndex(r, 1, 0, 15, "2-tone decode codes")];
      e.Valid = 1;
      ReadFields(r, kTone2Decode, &e, v);
    }
  }
  // 33 .. 35
  for (auto* seq : {&d.ToneTip_S, &d.ToneTip_E, &d.ToneTip_O})
    for (ToneTip& t : *seq) ReadFields(r, kToneTip, &t, v);
  r.File_Get_Byte_Data_Str(d.GpsExampleText, 0, 32);
  ReadFields(r, kAprsFirst, &d.AprsData, v);
  // 36 roaming channels
  for (Wander_Channel& c : d.WanderCHs) c.Valid = 0;
  {
    const int32_t n = ReadCount(r, 2, d.WanderCHs.size(), "Roaming channels");
    for (int32_t k = 0; k < n; ++k) {
      Wander_Channel& c =
          d.WanderCHs[ReadIndex(r, 2, 0, static_cast<long>(d.WanderCHs.size()) - 1, "Roaming channels")];
      c.Valid = 1;
      ReadFields(r, kWander, &c, v);
    }
  }
  // 37 roaming zones
  for (std::size_t i = 0; i < d.RomaZones.size(); ++i) {
    RomaZone& z = d.RomaZones[i];
    z.ID = static_cast<int16_t>(i + 1);
    z.Valid = 0;
    z.RomaCH_Count = 0;
    z.RomaCH_Index.fill(-1);
  }
  {
    const int32_t n = ReadCount(r, 2, d.RomaZones.size(), "Roaming zones");
    for (int32_t k = 0; k < n; ++k) {
      RomaZone& z = d.RomaZones[ReadIndex(r, 2, 0, static_cast<long>(d.RomaZones.size()) - 1, "Roaming zones")];
      z.Valid = 1;
      r.File_Get_Byte_Data_Str(z.Name, 0, 16);
      const int32_t m = ReadCount(r, 1, z.RomaCH_Index.size(), "Roaming zone members");
      z.RomaCH_Count = static_cast<int16_t>(m);
      for (int32_t j = 0; j < m; ++j) z.RomaCH_Index[static_cast<std::size_t>(j)] = r.File_Get_Byte();
    }
  }
  // 38 APRS second part
  ReadFields(r, kAprsSecondHead, &d.AprsData, v);
  for (DigiAprsEntry& e : d.AprsData.DigiAprsList) ReadFields(r, kDigiAprsEntry, &e, v);
  ReadFields(r, kAprsSecondTail, &d.AprsData, v);
  if (!vf.KeepsAprsExtFlag()) d.AprsData.reserved1[0] = 0;
  // 39, 40
  ReadFields(r, kOptionalEx, &d.OptionalExData, v);
  ReadFields(r, kTalkAlias, &d.TalkAliasData, v);
  // 41 AES keys
  {
    const int keyBytes = vf.AesKeyTextBytes();
    for (EMG_Code32& k : d.EMG_Code32s) {
      if (keyBytes == 0) {
        ClearText(k.EMG_Key);
        k.key_id = 0;
        k.aes_key_num = 0;
        continue;
      }
      r.File_Get_Byte_Data_Str(k.EMG_Key, keyBytes, 0);
      ReadFields(r, kAesKeyTail, &k, v);
    }
  }
  // 42, 43 AM channels and their texts
  ModInitData::FreeAMs(d);
  if (vf.AmFreqBytes() > 0) {
    const int32_t n = ReadCount(r, 1, d.AMs.size(), "AM channels");
    for (int32_t k = 0; k < n; ++k) {
      AMData& a = d.AMs[ReadIndex(r, 1, 0, static_cast<long>(d.AMs.size()) - 1, "AM channels")];
      a.Valid = 1;
      a.Scan = r.File_Get_Byte();
      a.RxFre = r.File_Get_Double(vf.AmFreqDecimals(), vf.AmFreqBytes());
    }
  }
  if (vf.HasAmTexts()) {
    for (AMData& a : d.AMs)
      if (a.Valid > 0) r.File_Get_Byte_Data_Str(a.Name, 16, 0);
  } else {
    for (AMData& a : d.AMs) ClearText(a.Name);
  }
  // 44 zone fences
  {
    const std::size_t carried = static_cast<std::size_t>(vf.ZoneFenceEntries());
    for (std::size_t i = 0; i < d.ZoneBars.size(); ++i) {
      ZoneBarData& z = d.ZoneBars[i];
      if (i < carried) {
        ReadFields(r, kZoneFence, &z, v);
        z.BarDistance = r.File_Get_Int(2);
      } else {
        // A fence the file does not carry is off, with no target zone.
        z.BarMode = 0;
        z.BarZone = 255;
        z.BarPos.fill(0);
        z.BarDistance = 0;
      }
    }
  }
  if (!r.AtEnd())
    throw ImageError(std::to_string(r.Remaining()) + " bytes after the last section");
  return packedFlag;
}

bool Set_FileData_Ver(std::string* error, std::vector<std::string>* warnings, CodeplugData& source) {
  FileData_Ver = kCurrentDataVersionTag;
  PackedContactsFlag = EditionPackedContactsFlag();
  try {
    StreamWriter w(1 << 20);
    WriteImage(w, source, PackedContactsFlag, warnings);
    FileData_Buf = w.Take();
    FileData_Pos = static_cast<int32_t>(FileData_Buf.size());
    return true;
  } catch (const std::exception& e) {
    FileData_Buf.clear();
    FileData_Buf.shrink_to_fit();
    FileData_Pos = 0;
    if (error) *error = e.what();
    return false;
  }
}

bool Get_FileData_Ver(int16_t /*mode*/) {
  const int v = DataVersionNumber(std::string_view(FileData_Ver));
  try {
    if (v < kOldestDataVersion || v > kCurrentDataVersion) throw ImageError("unknown data version");
    PackedContactsFlag = ReadImage(FileData_Buf, v, FileData);
    FileData_Pos = static_cast<int32_t>(FileData_Buf.size());
    return true;
  } catch (const std::exception&) {
    UI::MsgBox("Get_FileData_Ver_Error", UI::Buttons::OK);
    return false;
  }
}

}  // namespace Mod_FileVersion
