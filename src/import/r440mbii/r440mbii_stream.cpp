#include "import/r440mbii/r440mbii_stream.h"

#include <cstddef>
#include <string>

#include "import/sibling/sibling_sections.h"
#include "model/stored_form.h"
#include "import/sibling/stream_words.h"

namespace Mod_R440MBII_Load_File {

namespace {

using Mod_R440MBII_Data_File::Aprs;
using Mod_R440MBII_Data_File::AMData;
using Mod_R440MBII_Data_File::CH;
using Mod_R440MBII_Data_File::DigiAprsEntry;
using Mod_R440MBII_Data_File::Header;
using Mod_R440MBII_Data_File::Option;
using Mod_R440MBII_Data_File::PC;
using Mod_R440MBII_Data_File::PreSMS;
using Mod_R440MBII_Data_File::Tone5;
using Mod_R440MBII_Data_File::Wander_CH;
using Mod_R440MBII_Data_File::kAMs;
using Mod_R440MBII_Data_File::Data;
using Mod_R440MBII_Data_File::RX_Contacts;
using Mod_R440MBII_Data_File::ResetData;
using namespace Sibling::StreamWords;

// FLD(Record, member, form[, since[, absent]]); B(Record, member[, since[, absent]]) one byte,
// into a Byte or an Integer field.
#define FLD HV_STREAM
#define B(R, m, ...) HV_STREAM(R, m, kB __VA_OPT__(, ) __VA_ARGS__)

// ---- header, signalling and the first settings ---------------------------------------------

// The header byte choosing the contact list's form, over the parse's value itself.
const Field kCompressionFlag[] = {Stream(Describe<int16_t>::Make("ContactCompressionFlag", 0), kB)};

const Field kTone5Lead[] = {B(Tone5, UncodeAck),     B(Tone5, UncodeToneSet),  B(Tone5, UncodeToneCount),
                            B(Tone5, UncodeToneLong), FLD(Tone5, UncodeTones2, T(7)),
                            B(Tone5, EncodeDelay),   B(Tone5, EndTM),          B(Tone5, LockOutTM),
                            B(Tone5, UncodeResetTime), B(Tone5, FirstDelay),   B(Tone5, Beep),
                            B(Tone5, ANI_InterChar), B(Tone5, StopTimeCode),   B(Tone5, StopTime),
                            B(Tone5, DecodeTime),    B(Tone5, FirstDelayAfterStop)};
const Field kTone5Ext[] = {B(Tone5, Tone5Ext1, 1029)};

// The first block: up to MicLevel, the keys, from RMV1 to WanderPerod, then the bit bytes.
const Field kOptionHead[] = {
    B(Option, Beep), B(Option, DSP), B(Option, KeyLock), B(Option, AutoPowerOff), B(Option, TOT),
    B(Option, Language), B(Option, StartDspSet), B(Option, Password), B(Option, Step), B(Option, SQL1),
    B(Option, SQL2), B(Option, ScanType), B(Option, MicLevel),
};
const Field kPfKeys[] = {B(Option, PF_Keys)};
const Field kOptionBody[] = {
    B(Option, RMV1), B(Option, RMV2), B(Option, STE_Type), B(Option, STE_Freq), B(Option, GroupTalkHold),
    B(Option, PersonTalkHold), B(Option, PreWave), B(Option, Preamble), B(Option, Work_FMCH), B(Option, FM_VFO),
    B(Option, Work_Zone1), B(Option, Work_Zone2), B(Option, FM_En), B(Option, Record_En), B(Option, MonType),
    B(Option, Lightness), B(Option, AutoBKLightTime), B(Option, Gps), B(Option, MsgRing), B(Option, FreqDis),
    B(Option, FmMon), B(Option, MainState), B(Option, SubMode), B(Option, TBST), B(Option, CallRing),
    B(Option, TmZone), B(Option, TalkTips), B(Option, OverVoice),
    FLD(Option, Start_Char, T(14)), FLD(Option, Password_Char, T(8)),
    B(Option, SqOnVoice), B(Option, IdleWait), B(Option, MissCallFilter), B(Option, Boot_Sound),
    B(Option, TalkOverPoint), B(Option, MaxVol),
    B(Option, DigiStunKillEn), B(Option, RemoteMoniEn), B(Option, GpsReplyEn),
    FLD(Option, Start_Char2, T(14)),
    B(Option, PfLongTime), B(Option, VolNoteEn), B(Option, AutoRepeater), B(Option, DigiMoni),
    B(Option, AnaHoldTime), B(Option, DateDisKind),
    FLD(Option, VfoScanFreq, D(4, 5)),
    B(Option, UhfAutoRep), B(Option, VhfAutoRep), B(Option, CurTalkPathHold), B(Option, PriZoneA),
    B(Option, PriZoneB), B(Option, EnSoundEffect), B(Option, DigiMoniCc), B(Option, DigiMoniId),
    B(Option, DigiMoniSlot), B(Option, LastCallDis), B(Option, GpsTextUsed), B(Option, RecordDelay),
    B(Option, CallModeDisKind), B(Option, BlueToothOn), B(Option, MicInBlueTooth), B(Option, SpkInBlueTooth),
    B(Option, WtRecordNote), B(Option, MeasurePeriod), B(Option, BhtMicGain), B(Option, BhtSpkGain),
    B(Option, ChanNumDisKind), B(Option, MenuDisWorkContact), B(Option, WanderPerod),
};
const Field kOptionBits[] = {B(Option, OptBitSet1), B(Option, WanderEffectWait), B(Option, OptBitSet2)};

// ---- lists -----------------------------------------------------------------------------------

// The fields every group's channel has; a group's own come after them (StreamVariant).
// A channel's own fields after the shared ones (Sibling::Shared::ChannelRows).
const Field kChannelOwn[] = {
    B(CH, link_measure), B(CH, simplex), B(CH, AprsUpDate), B(CH, DigiAprsUpDate), B(CH, AprsUpKind),
    B(CH, DigiAprsUpNum), FLD(CH, Offset_Fre_Ex, kI2), B(CH, CurRoamZone), B(CH, Response),
    B(CH, DisturE, 1003), B(CH, DisturFreq, 1003), B(CH, closure, 1003), B(CH, dup_call, 1003), B(CH, tx_int, 1003),
    B(CH, roam_forbid, 1004), B(CH, Response2, 1013),
    B(CH, NormalEmgCode, 1016), B(CH, mul_emg, 1016), B(CH, random_emg, 1016),
    B(CH, msg_rec, 1021), B(CH, DataAckDisable, 1025),
};
const Field kChannelR5Tone[] = {B(CH, R5ToneBot, 1027), B(CH, R5ToneEot, 1027)};


const Field kPreSms[] = {FLD(PreSMS, Context, T(200))};

// ---- APRS, roaming and the later settings ----------------------------------------------------

const Field kWander[] = {FLD(Wander_CH, RX_Freq, D(4, 5)), FLD(Wander_CH, TX_Freq, D(4, 5)), B(Wander_CH, CC),
                         B(Wander_CH, Slot), FLD(Wander_CH, WCName, T(16))};

const Field kAprsAdditions[] = {
    B(Aprs, AprsUpKind),  B(Aprs, DigiAprsUpDate),          B(Aprs, DigiUpNum),
    B(Aprs, DigiUpAttr),  FLD(Aprs, DigiUpId, N(3)),        FLD(Aprs, DigiUpChan, kI2),
    B(Aprs, AprsRoamSet), B(Aprs, DigiAprsSlot),            B(Aprs, AprsBsEnWait),
    FLD(Aprs, DigiUpReserved, N(4), 1014), B(Aprs, DigiUpAttr1, 1014),
};
const Field kAprsExt1[] = {B(Aprs, AprsExt1, 1030)};
const Field kDigiAprsEntry[] = {B(DigiAprsEntry, Id, 1030), FLD(DigiAprsEntry, CallSign, F(6), 1030)};
const Field kDigiAprsType[] = {B(DigiAprsEntry, Type, 1031)};
const Field kAprsExtTail[] = {FLD(Aprs, AprsExtText, F(36), 1031), B(Aprs, AprsExt2, 1033),
                              FLD(Aprs, AprsExt3, N(4), 1033)};

// The second block up to the late bytes, which differ between the groups: up to CurRoamZone,
// then the bytes of the later versions.
const Field kOptionSecond[] = {
    B(Option, AutoRepeaterB),
    FLD(Option, AutoRepFreq0, D(4, 5)), FLD(Option, AutoRepFreq1, D(4, 5)), FLD(Option, AutoRepFreq2, D(4, 5)),
    FLD(Option, AutoRepFreq3, D(4, 5)),
    B(Option, BookOwnId), B(Option, StartChUse), B(Option, StartZone1), B(Option, StartZone2),
    B(Option, StartCurChan1), B(Option, StartCurChan2), B(Option, BsModeCheck), B(Option, TimeBsCheck),
    B(Option, BsCheckTimes), B(Option, FixRomanStartOp), B(Option, TxDimWait), B(Option, DiviDisEn),
    B(Option, LastHeardChanSet), B(Option, ChanNameColour), B(Option, OutRepNote), B(Option, RxDimWait),
    B(Option, TimeRoamOn), B(Option, CurRoamZone),
};
const Field kOptionSecondLater[] = {
    B(Option, OutNoteTimes, 1001), B(Option, TimeTotForbid, 1001), B(Option, VOX, 1001), B(Option, VoxDelay, 1001),
    B(Option, BhtHoldTime, 1006), B(Option, HandSpkPath, 1007),
    B(Option, CallSignRedDis, 1008), B(Option, DisUnitSet, 1008),
    B(Option, BhtPttHold, 1009), B(Option, PttSleepTime, 1009), B(Option, FanCtrl, 1009), B(Option, CurWxChan, 1009),
    B(Option, GpsMode, 1010),
    B(Option, DialGroupHold, 1011), B(Option, DialPrivateHold, 1011), B(Option, KeyPushS, 1011),
    B(Option, KeyPushL, 1011),
    B(Option, bkpic, 1018),   // before the two colours of V1015: the order of the stream
    B(Option, ChanNameColourB, 1015), B(Option, WorkCharDisColour, 1015),
    B(Option, DigiEmgKind, 1016), B(Option, comVersion, 1017), B(Option, TotPreEn, 1019),
    B(Option, BhtHoldDelay, 1020), B(Option, SteTime, 1022),
    B(Option, OptEx_Late1, 1023), B(Option, OptEx_Late2, 1024), B(Option, OptEx_Late3, 1024),
    B(Option, OptEx_Late4, 1024), B(Option, OptEx_Late5, 1026),
};
const Field kOptionLate[] = {B(Option, OptEx_Late6, 1028), B(Option, OptEx_Late7, 1028), B(Option, OptEx_Late8, 1034)};
// The talker alias: four bytes, the name, then the bytes of the later versions.
const Field kTalkAlias[] = {
    B(Option, SctTxTalkAliasEn),  B(Option, SctTxTalkAliasKind), B(Option, SctRxTalkAliasDis),
    B(Option, SctTalkAliasForm),
};
const Field kTalkAliasLater[] = {
    FLD(Option, ExTxTalkAliasName, T(27)),
    B(Option, WxAlarm, 1002),     B(Option, RepMode, 1002),      B(Option, KeyVoice, 1002),
    B(Option, SpkMode, 1002),     B(Option, GpsAntMode, 1002),
};

const Field kAmNarrow[] = {B(AMData, Scan), FLD(AMData, RxFre, D(2, 2))};
const Field kAmWide[] = {B(AMData, Scan), FLD(AMData, RxFre, D(4, 5))};
const Field kAmName[] = {FLD(AMData, Name, F(16))};

#undef B
#undef FLD

// ---- the list sections -----------------------------------------------------------------------


void ResetChannel(CH& c, std::size_t slot) { Sibling::Shared::ResetChannel(c, slot); }

const ListSpec<PreSMS> kPreSmsList{{"Messages", 1, false, 0, 0}, Sibling::Shared::ResetMessage<PreSMS>, true,
                                   kPreSms};

const ListSpec<Wander_CH> kWanderList{{"Roaming channels", 2, true, 0, 0},
                                      [](Wander_CH& e, std::size_t) { e.Valid = 0; }, true, kWander};

const ListRule kAmRule{"Air-band channels", 1, false, 0, kAMs};

template <class T, std::size_t N>
std::span<T> All(std::array<T, N>& a) {
  return std::span<T>(a);
}

// ---- the sections --------------------------------------------------------------------------

void ReadHeader(StreamReader& r, int v, R440MBIIData& d) {
  ReadFields(r, Sibling::Shared::HeaderRows<Header>(), &d.Head, v);
  ReadFields(r, kCompressionFlag, &d.ContactCompressionFlag, v);
}

void Read5Tone(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d) {
  Tone5& t = d.Tone5Set;
  ReadFields(r, kTone5Lead, &t, v);
  Sibling::Read5ToneCodes(r, v, t.InfoCode, t.InfoStart, t.InfoEnd, t.Info);
  ReadFields(r, s.tone5Tail, &t, v);
}

void ReadChannels(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d) {
  static const std::vector<Field> channel = Sibling::Shared::Joined({Sibling::Shared::ChannelRows<CH>(), kChannelOwn});
  const ListSpec<CH> spec{{"Channels", 2, true, 0, 0}, ResetChannel, true, channel, nullptr, nullptr,
                          s.channelTail, Sibling::Shared::ClampDigiAprsUpdate<CH>};
  ReadList(r, All(d.Channel), spec, v);
}

// A packed block into list, with the block's size kept as the parse's ContactCompressLen.
void ReadPacked(StreamReader& r, const StreamVariant& s, R440MBIIData& d, std::span<SiblingContact> list,
                const char* what, int sizeBytes) {
  const std::size_t at = r.Pos();
  const int32_t last = Sibling::ReadPackedBlock(r, list, what, sizeBytes);
  d.ContactCompressLen = static_cast<int32_t>(r.Pos() - at - static_cast<std::size_t>(sizeBytes));
  if (s.keepsLastIndex && last >= 0) d.RxContactLastIndex = last;
}

void ReadContacts(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d) {
  Sibling::ResetContacts(d.Contacts);
  if (d.ContactCompressionFlag == 1) ReadPacked(r, s, d, d.Contacts, "Contacts", 3);
  else Sibling::ReadListedContacts(r, v, d.Contacts);
}

void ReadRxContacts(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d, std::span<SiblingContact> rx) {
  Sibling::ResetContacts(rx);
  ReadPacked(r, s, d, rx, "Digital contact database", v >= s.rxSizeLong4Since ? 4 : 3);
  Sibling::ReadFriendMarks(r, rx);
}

void ReadOptionSecond(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d) {
  ReadFields(r, kOptionSecond, &d.Opt, v);
  ReadFields(r, kOptionSecondLater, &d.Opt, v);
  ReadFields(r, s.optionLate, &d.Opt, v);
  ReadFields(r, kTalkAlias, &d.Opt, v);
  ReadFields(r, kTalkAliasLater, &d.Opt, v);
}

const StreamVariant kR440MBII{kTone5Ext, kChannelR5Tone, 1035, true, ReadAprsExtension, kOptionLate, ReadAMs};

}  // namespace

const OptionNodeRows& OptionRows() {
  static const OptionNodeRows rows{kOptionHead, kOptionBody, kOptionSecond, kTalkAlias};
  return rows;
}

const StreamVariant& R440MBIIStream() { return kR440MBII; }

void ReadAprsExtension(StreamReader& r, int v, R440MBIIData& d) {
  ReadFields(r, kAprsExt1, &d.APRS, v);
  for (DigiAprsEntry& e : d.DigiAprsList) ReadFields(r, kDigiAprsEntry, &e, v);
  for (DigiAprsEntry& e : d.DigiAprsList) ReadFields(r, kDigiAprsType, &e, v);
  ReadFields(r, kAprsExtTail, &d.APRS, v);
}

void ReadAMs(StreamReader& r, int v, R440MBIIData& d) {
  if (v < 1028) {
    for (std::size_t i = 0; i < d.AMs.size(); ++i) {
      AMData& a = d.AMs[i];
      Number(a, i);
      a.Scan = 0;
      a.Name.ClearNul();
    }
    return;
  }
  // The list is not reset first; from V1032 the names follow the list, one for each entry it
  // held, given to entries 0, 1, 2 ... in turn.
  const std::span<const Field> entry = v >= 1032 ? std::span<const Field>(kAmWide) : std::span<const Field>(kAmNarrow);
  std::size_t count = 0;
  Sibling::ReadEntries(r, kAmRule, [&](std::size_t slot) {
    AMData& a = d.AMs[slot];
    a.Valid = 1;
    ReadFields(r, entry, &a, v);
    ++count;
  });
  if (v < 1032) {
    for (AMData& a : d.AMs) a.Name.ClearNul();
    return;
  }
  if (count > d.AMs.size()) throw StreamError("Air-band channel names: more names than channels");
  for (std::size_t k = 0; k < count; ++k) ReadFields(r, kAmName, &d.AMs[k], v);
}

void ReadStream(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d, std::span<SiblingContact> rx) {
  ReadHeader(r, v, d);
  Read5Tone(r, v, s, d);
  Sibling::ReadDtmf(r, v, d.DTMF);
  Sibling::Read2Tone(r, v, d.Tone2Set);
  for (std::span<const Field> part : {std::span<const Field>(kOptionHead), std::span<const Field>(kPfKeys),
                                     std::span<const Field>(kOptionBody), std::span<const Field>(kOptionBits)})
    ReadFields(r, part, &d.Opt, v);
  Sibling::ReadAlert(r, v, d.AlertSet);
  Sibling::ReadOneKey(r, v, d.OneKeySet.Q_Call, d.OneKeySet.S_Content, d.OneKeySet.OneKeys);
  ReadChannels(r, v, s, d);
  Sibling::Shared::ReadPersons<PC>(r, v, All(d.Person));
  Sibling::ReadZones(r, v, d.Zones);
  Sibling::ReadScans(r, v, d.Scans);
  Sibling::ReadCBs(r, v, d.CBs);
  ReadContacts(r, v, s, d);
  ReadRxContacts(r, v, s, d, rx);
  ReadList(r, All(d.PreSMSs), kPreSmsList, v);
  Sibling::ReadFMs(r, v, d.FMDadas);
  Sibling::ReadGCalls(r, v, d.GCall_List);
  Sibling::ReadEmgCodes(r, v, d.EMG_Codes);
  Sibling::ReadAutoRepFreqs(r, v, d.AutoRepFreqs);
  Sibling::ReadTone2Decodes(r, v, d.Tone2_Decodes);
  Sibling::ReadToneTips(r, v, d.Opt_ToneTip);
  ReadFields(r, Sibling::Shared::GpsExampleTextRows(), &d.GpsExampleText, v);
  ReadFields(r, Sibling::Shared::AprsNodes<Aprs>(), &d.APRS, v);
  ReadList(r, All(d.Wander_CHs), kWanderList, v);
  Sibling::ReadRomaZones(r, v, d.RomaZones);   // the names stay as they are
  ReadFields(r, kAprsAdditions, &d.APRS, v);
  if (s.aprsTail) s.aprsTail(r, v, d);
  ReadOptionSecond(r, v, s, d);
  // No keys before V1005 (every key stays empty); the 64-byte keys came with V1011.
  if (v >= 1005) Sibling::ReadAesKeys(r, v, d.EMG_Code32s, v >= 1011);
  if (s.end) s.end(r, v, d);
}

bool Get_FileData_Ver(Notices& notes) {
  // Every parse starts from the start-up state, so nothing of an earlier file survives in a
  // field this file leaves unread (a code of length 0, a quick call of kind 0).
  ResetData(Data());
  return Sibling::RunFieldStream(
      [](StreamReader& r, int v) { ReadStream(r, v, R440MBIIStream(), Data(), RX_Contacts()); }, notes);
}

}  // namespace Mod_R440MBII_Load_File
