/*
 * Fills the shared codeplug Data with the contents of a new file, and also frees single lists on
 * request. InitAllData runs the whole sequence: file state and model first, then signalling,
 * settings, channels and lists, and last the step that counts the result as saved. Many lists go
 * through FreeEntries, which numbers the records and takes them out of use; FreeMemberLists builds
 * on it for records that hold members. Where a new codeplug needs records in use, the list is
 * freed first and those records are filled afterwards. Some fields are deliberately left alone, so
 * a run is not the same as zeroing the data.
 */
#include "model/init_data.h"

#include <string_view>

#include "model/codeplug.h"
#include "model/current_file.h"
#include "model/default_channel.h"
#include "model/emg.h"
#include "model/list_clipboard_flags.h"
#include "model/model_identity.h"
#include "model/prefile.h"

namespace ModPreFile {
int16_t IsNewFile = -1;
bool IsForeignFile = false;
std::string CurFileName = NewFileName;
}  // namespace ModPreFile

namespace Mod_Batch {
std::array<int16_t, ListClipboardKinds> ListClipboardFlags{};
}  // namespace Mod_Batch

namespace ModModel {
void SetDefaultModel() {
  Data.DataHead.Model.Set(std::string_view("R440MB"));
  Data.DataHead.Version.Set(std::string_view("V110"));
  // Copies the current band type, so ModMain::BandType must be set before a new codeplug is made.
  Data.DataHead.Band = ModMain::BandType;
}
}  // namespace ModModel

namespace ModInitData {

namespace {

using std::string_view;

// Limits of 400 and 480 give 440. The band is used as an index without a check; the callers here
// pass 0 or 1.
double MiddleOfBand(int band) { return (ModMain::RxFreLow[band] + ModMain::RxFreHigh[band]) / 2.0; }

// "Empty" texts of the defaults: one zero character followed by blanks; "blank" texts: blanks.
template <std::size_t N>
void Empty(FixedText<N>& t) {
  t.ClearNul();
}
template <std::size_t N>
void Blank(FixedText<N>& t) {
  t.ClearBlank();
}
template <std::size_t N>
void Clear(FixedText<N>& t, TextClear how) {
  if (how == TextClear::Blanks) t.ClearBlank();
  else t.ClearNul();
}

// The default of a free contact slot, for both contact arrays: empty texts, ID and Code the
// record number (the database's blank record, so both lists share one definition).
template <std::size_t N>
void FillFreeContacts(std::array<Contact, N>& list) {
  ContactBlank::Fill(list.data(), 0, N, ContactBlank::kFree);
}

// Every entry of a list out of use, its ID its position counted from `firstId`; `rest` frees
// what else an entry holds.
template <class List, class Rest>
void FreeEntries(List&& list, Rest rest, int firstId = 1) {
  // Position i gets the ID i + firstId: three entries are numbered 1, 2, 3 by default, and 0, 1, 2
  // when firstId is 0. The list may be an array or a span, since only its size and indexing are
  // used.
  for (std::size_t i = 0; i < std::size(list); ++i) {
    auto& e = list[i];
    // The cast narrows to the record's own ID type, so a list must not be longer than that type
    // can count.
    e.ID = static_cast<decltype(e.ID)>(i + static_cast<std::size_t>(firstId));
    e.Valid = 0;
    // Runs last, so the caller's function can rely on the ID just set, as FreePreSMSs does.
    rest(e);
  }
}

// For records where taking them out of use is enough: only ID and Valid change, and the other
// fields keep their old contents.
template <class R, std::size_t N>
void FreeWithIds(std::array<R, N>& list) {
  FreeEntries(list, [](R&) {});
}

// The two tones of a 2-tone code and its shown text cleared.
template <class R>
void FreeTonePair(R& e, TextClear text) {
  e.FirstTone = 0.0;
  e.SecondTone = 0.0;
  Clear(e.ToneShow, text);
}

// A list of member lists freed: ID the position, not in use, no members (every member slot
// -1), the name cleared; the caller's `more` frees what else the record holds.
template <auto Count, auto Members, auto Name, class R, class More>
void FreeMemberLists(std::span<R> lists, TextClear text, More more) {
  // The fields to clear are given as member pointers in the template arguments, so scan lists,
  // zones, roaming zones and receive group lists share this code although their field names
  // differ.
  FreeEntries(lists, [&](R& r) {
    r.*Count = 0;
    (r.*Members).fill(-1);
    // With nullptr for Name this line is dropped at compile time. An ordinary if would not build,
    // because a null pointer constant cannot be applied to a record.
    if constexpr (Name != nullptr) Clear(r.*Name, text);
    more(r);
  });
}

template <std::size_t N>
void SetToneTips(std::array<ToneTip, N>& tips) {
  // The frequency table below has five entries. A longer array would read past its end, so a
  // change of size has to stop the build until the table is extended.
  static_assert(N == 5);
  static constexpr int32_t kFreq[5] = {1000, 0, 2000, 0, 3000};
  for (std::size_t i = 0; i < N; ++i) {
    tips[i].Freq = kFreq[i];
    tips[i].Time = 100;
  }
}

// Text and length are reset together, so a freed code never keeps a length that belongs to digits
// no longer there.
void FreeDtmfCode(DTMFCode& c) {
  Blank(c.Code);
  c.Length = 0;
}

}  // namespace

// ---- signalling ------------------------------------------------------------------------

void InitTone5Data() {
  Tone5Data& t = Data.DataHead.Tone5SetData;
  t.Ptt_ID = 0;
  t.UncodeAck = 0;
  t.UncodeToneSet = 0;
  t.UncodeToneCount = 0;
  t.UncodeToneLong = 70;
  Empty(t.UncodeTones2);
  t.EncodeDelay = 20;
  t.EndTM = 20;
  t.LockOutTM = 10;
  t.UncodeResetTime = 10;
  t.FirstDelay = 20;
  t.Beep = 0;
  t.ANI_InterChar = 13;
  t.StopTimeCode = 0;
  t.StopTime = 20;
  t.DecodeTime = 2;
  t.FirstDelayAfterStop = 0;
  for (Tone5Infomation2& c : t.InfoCode) {
    c.CodeType = 0;
    c.UncodeAck = 0;
    c.ToneCount = 0;
    Empty(c.Tones);
    Empty(c.ToneShow);
  }
  // The start and end codes are only taken out of use; their other fields keep what they held.
  t.Tone5InfoStart.Valid = 0;
  t.Tone5InfoEnd.Valid = 0;
  // Reaches the same record as t through Data, so this frees the codes in t.Info.
  FreeTone5Codes(Data);
  SetCustomTonesDefault(t);
}

void SetCustomTonesDefault(Tone5Data& t) {
  // Digits 0..F of the custom standard, in 0.1 Hz.
  static constexpr int16_t kCustom[16] = {24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300,
                                          20000, 22000, 28000, 8100,  9700,  8850,  26000, 9300};
  // Digit 0 becomes 2400.0 Hz, digit A 2800.0 Hz and digit F 930.0 Hz. The largest entry, 28000,
  // still fits the 16-bit field, whose limit is 32767; a tone above 3276.7 Hz would not.
  for (std::size_t i = 0; i < 16; ++i) t.CurTone5DefineTS[i] = kCustom[i];
}

// This form always clears the texts to a zero character followed by blanks; the span form below
// lets the caller choose.
void FreeTone5Codes(CodeplugData& d) { FreeTone5Codes(d.DataHead.Tone5SetData.Info, TextClear::ZeroThenBlanks); }

void FreeTone5Codes(std::span<Tone5Info> info, TextClear text) {
  FreeEntries(info, [&](Tone5Info& e) {
    e.CodeType = 0;
    e.ToneSet = 0;
    e.ToneCount = 0;
    e.ToneLong = 70;
    Clear(e.Tones, text);
  });
}

void InitDTMFData() {
  DTMFData& d = Data.DataHead.DTMFSetData;
  d.InterCode = 14;
  d.GroupCode = 10;
  d.UncodeAck = 0;
  d.DTMF_TM = 20;
  d.EncodeDelay = 20;
  d.DTMF_DECTM = 10;
  d.DTMFID.Set(string_view("000"));
  d.DTMF_Beep = 0;
  d.DTMF_ENDTM = 20;
  d.DTMF_LOCKOUTTM = 10;
  d.DTMFSpeed = 1;
  d.PTTID = 10;
  d.D_Code = 10;
  for (DTMFCode& c : d.DTMFEncInfo) FreeDtmfCode(c);
  FreeDtmfCode(d.DTMFEncStart);
  FreeDtmfCode(d.DTMFEncEnd);
  FreeDtmfCode(d.DTMFKill);
  FreeDtmfCode(d.DTMFStun);
}

void InitTone2Data() {
  Tone2Data& t = Data.DataHead.Tone2SetData;
  t.Decode_FirstTone = 321.7;
  t.Decode_SecondTone = 928.1;
  t.Decode_ACK = 0;
  t.Tone1 = 5;
  t.Tone2 = 5;
  t.LongTone = 10;
  t.Interval = 0;
  t.ResetTime = 10;
  t.Beep = 0;
  t.DecodeType = 0;
  FreeTone2Codes(Data, TextClear::Blanks);
  FreeTone2Decodes(Data, TextClear::Blanks);
}

// The codeplug form only picks the list and passes it on, so both forms free the records in the
// same way.
void FreeTone2Codes(CodeplugData& d, TextClear text) { FreeTone2Codes(d.DataHead.Tone2SetData.Inf, text); }

void FreeTone2Codes(std::span<tone2inf> inf, TextClear text) {
  FreeEntries(inf, [&](tone2inf& e) { FreeTonePair(e, text); });
}

// The decode entries carry their 0-based position as ID.
void FreeTone2Decodes(CodeplugData& d, TextClear text) {
  FreeEntries(
      d.Tone2_Decodes,
      [&](Tone2_Decode& e) {
        FreeTonePair(e, text);
        e.Decode_ACK = 0;
      },
      0);
}

// ---- optional settings -----------------------------------------------------------------

void InitOptionData() {
  // The fields are set one by one instead of clearing the whole record, because a few of them,
  // named below, must survive.
  Option& o = Data.DataHead.OptionData;
  o.Beep = 0;
  o.DSP = 0;
  o.KeyLock = 0;
  o.AutoPowerOff = 0;
  o.TOT = 0;
  o.Language = 0;
  o.StartDspSet = 0;
  o.Password = 0;
  o.Step = 1;
  o.SQL1 = 0;
  o.SQL2 = 0;
  o.ScanType = 0;
  o.MicLevel = 0;
  o.RMV1 = 0;
  o.RMV2 = 0;
  o.STE_Type = 0;
  o.STE_Freq = 0;
  o.GroupTalkHold = 1;
  o.PersonTalkHold = 1;
  o.PreWave = 0;
  o.Preamble = 0;
  o.Work_FMCH = 0;
  o.FM_VFO = 0;
  o.Work_Zone1 = 0;
  o.Work_Zone2 = 0;
  o.FM_En = 0;
  o.Record_En = 0;
  o.MonType = 0;
  o.Lightness = 0;
  o.AutoBKLightTime = 0;
  o.Gps = 0;
  o.MsgRing = 0;
  o.FreqDis = 0;
  o.FmMon = 0;
  o.MainState = 0;
  o.SubMode = 0;
  o.TBST = 0;
  // CallRing keeps its value.
  o.TmZone = 0;
  o.TalkTips = 0;
  o.OverVoice = 0;
  o.SqOnVoice = 0;
  o.IdleWait = 5;
  o.MissCallFilter = 0;
  o.Boot_Sound = 0;
  o.TalkOverPoint = 0;
  o.MaxVol = 0;
  o.DigiStunKillEn = 0;
  o.RemoteMoniEn = 0;
  o.GpsReplyEn = 0;
  o.PfLongTime = 0;
  o.VolNoteEn = 0;
  o.AutoRepeater = 0;
  o.DigiMoni = 0;
  o.DigiMoniCc = 0;
  o.DigiMoniId = 0;
  o.DigiMoniSlot = 0;
  o.LastCallDis = 0;
  o.AnaHoldTime = 0;
  o.DateDisKind = 0;
  o.GpsTextUsed = 0;
  o.EnSoundEffect = 0;
  // The first pair spans band 0 and the second pair band 1, each from the lower to the upper
  // receive limit, so both ranges start as the full band.
  o.VfoScanFreq0 = ModMain::RxFreLow[0];
  o.VfoScanFreq1 = ModMain::RxFreHigh[0];
  o.VfoScanFreq2 = ModMain::RxFreLow[1];
  o.VfoScanFreq3 = ModMain::RxFreHigh[1];
  o.UhfAutoRep = 0;
  o.VhfAutoRep = 0;
  o.CurTalkPathHold = 0;
  o.PriZoneA = 0;
  o.PriZoneB = 0;
  o.RecordDelay = 0;
  o.CallModeDisKind = 0;
  o.BlueToothOn = 0;
  o.MicInBlueTooth = 0;
  o.SpkInBlueTooth = 0;
  o.WtRecordNote = 0;
  o.MeasurePeriod = 5;
  o.BhtMicGain = 3;
  o.BhtSpkGain = 4;
  o.ChanNumDisKind = 0;
  o.MenuDisWorkContact = 0;
  o.WanderPerod = 0;
  o.Ext_Opt1 = 0;
  o.WanderEffectWait = 0;
  o.Ext_Opt2 = 0;
  // Each entry starts with its own position as value: 0, 1, 2 and so on.
  for (std::size_t i = 0; i < o.pf.size(); ++i) o.pf[i] = static_cast<uint8_t>(i);
  Blank(o.Start_Char);
  Blank(o.Start_Char2);
  Blank(o.Password_Char);
  // The reserved span, Scan_Pri_Current, GroupCallS_Ext, Contact_Compression,
  // RX_Contact_Compression and File_Optimization keep their values.
}

void InitToneTips() {
  SetToneTips(Data.ToneTip_S);
  SetToneTips(Data.ToneTip_E);
  SetToneTips(Data.ToneTip_O);
}

void InitGpsExampleText() { Empty(Data.GpsExampleText); }

void InitAprsData() {
  APRS_Information& a = Data.AprsData;
  a.AprsUpDate = 0;
  a.AprsTxFreq = 145.0;
  a.AprsTxDelay = 0;
  a.AprsTxCdt = 0;
  a.AprsCtc = 0;
  a.AprsDcs = 17;
  a.AprsTxSpace = 0;
  a.AprsFixTime = 0;
  a.AprsBeep = 0;
  a.FixPoinsion = 0;
  a.LatiDegree = 23;
  a.LatiMinInt = 0;
  a.LatiMinMark = 0;
  a.LatiKind = 0;
  a.LongtiDegree = 113;
  a.LongtiMinInt = 0;
  a.LongtiMinMark = 0;
  a.LongtiKind = 0;
  a.DestAdd.Set(string_view("APZQ51"));
  a.DestId = 0;
  a.SourceAdd.Set(string_view("ZZ9ZZZ"));
  a.SourceId = 0;
  // The common APRS path: one hop through a local fill-in digipeater, then one through a wide-area
  // digipeater.
  a.GateAdd.Set(string_view("WIDE1-1,WIDE2-1"));
  // In APRS the table "/" together with the symbol "[" shows a person on the map, so the two texts
  // belong together and should be changed as a pair.
  a.GpsTable.Set(string_view("/"));
  a.GpsIcon.Set(string_view("["));
  a.AprsTxText.Set(string_view("APRSCN"));
  a.AprsTxPower = 0;
  a.AprsPrewave = 0;
  a.AprsUpKind = 0;
  a.DigiAprsUpDate = 0;
  a.DigiUpNum = 1;
  a.DigiUpId = 1;
  a.DigiUpAttr = 0;
  a.AprsRoamSet = 0;
  a.AprsBsEnWait = 0;
  a.DigiUpChan.fill(0);
  a.DigiAprsSlot.fill(0);
  a.DigiUpId1.fill(0);
  a.DigiUpAttr1.fill(0);
  a.AprsExtFreq.fill(0.0);
  // Written as its own loop because every entry gets ID 0 here, where FreeEntries would number
  // them by position.
  for (DigiAprsEntry& e : a.DigiAprsList) {
    e.ID = 0;
    Blank(e.CallSign);
    e.Type = 16;
  }
  // PathExt, AprsExtSel1, Altitude, AprsExtFlag1..9, AprsExtSel2, AltitudeUnit, AprsExtSel3
  // and the reserved spans keep their values.
}

void InitWanderChannels() {
  // Only Valid is cleared for the whole list; frequencies and names of the unused channels stay as
  // they were.
  for (Wander_Channel& w : Data.WanderCHs) w.Valid = 0;
  Wander_Channel& first = Data.WanderCHs[0];
  first.Valid = 1;
  first.RX_Freq = MiddleOfBand(0);
  // Derived from the receive frequency, which must therefore be set first: receive 440.0 gives
  // transmit 439.9.
  first.TX_Freq = first.RX_Freq - 0.1;
  first.CC = 0;
  first.Slot = 0;
  first.WCName.Set(string_view("Roam Channel 1"));
}

// Resets ID, use, members and name only. The priority, timing and mode settings stay as they are;
// InitScans sets those itself after calling this.
void FreeScans(std::span<ScanList> scans, TextClear text) {
  FreeMemberLists<&ScanList::CH_Count, &ScanList::CH_Index, &ScanList::Name>(scans, text, [](ScanList&) {});
}

// The name is left as it is.
void FreeRomaZones(std::span<RomaZone> zones) {
  // The text choice has no effect here, since no name field is passed.
  FreeMemberLists<&RomaZone::RomaCH_Count, &RomaZone::RomaCH_Index, nullptr>(zones, TextClear::Blanks,
                                                                           [](RomaZone&) {});
}

// The first zone's only member is the roaming channel that InitWanderChannels puts in use, so the
// two functions have to stay in step.
void InitRomaZones() {
  FreeWithIds(Data.RomaZones);
  RomaZone& first = Data.RomaZones[0];
  first.Valid = 1;
  first.Name.Set(string_view("Roam Zone 1"));
  // Only the first member slot is written below; the count of 1 is what marks the remaining slots
  // as not belonging to the zone.
  first.RomaCH_Count = 1;
  first.RomaCH_Index[0] = 0;   // roaming channel 1
}

void InitOptionalEx() {
  Optional_Ex& x = Data.OptionalExData;
  // Band 1 comes first here, the reverse of the VfoScanFreq fields in InitOptionData.
  x.AutoRepFreq0 = ModMain::RxFreLow[1];
  x.AutoRepFreq1 = ModMain::RxFreHigh[1];
  x.AutoRepFreq2 = ModMain::RxFreLow[0];
  x.AutoRepFreq3 = ModMain::RxFreHigh[0];
  x.AutoRepeaterB = 0;
  x.BookOwnId = 0;
  x.StartChUse = 0;
  x.StartZone1 = 0;
  x.StartZone2 = 0;
  x.StartCurChan1 = 0;
  x.StartCurChan2 = 0;
  x.CurRoamZone = 0;
  x.BsModeCheck = 0;
  x.TimeBsCheck = 0;
  x.BsCheckTimes = 0;
  x.FixRomanStartOp = 0;
  x.TxDimWait = 0;
  x.DiviDisEn = 0;
  x.LastHeardChanSet = 0;
  x.ChanNameColour = 0;
  x.OutRepNote = 0;
  x.RxDimWait = 0;
  x.TimeRoamOn = 0;
  x.OutNoteTimes = 0;
  x.TimeTotForbid = 0;
  x.VOX = 0;
  x.VoxDelay = 0;
  x.BhtHoldTime = 0;
  x.HandSpkPath = 0;
  x.BhtPttHold = 0;
  x.PttSleepTime = 0;
  x.FanCtrl = 0;
  x.CurWxChan = 0;
  x.DigiEmgKind = 1;
  x.BhtHoldDelay = 2;
  // CallSignRedDis, DisUnitSet, GpsMode, DialGroupHold, DialPrivateHold, KeyPushS, KeyPushL,
  // ChanNameColourB, WorkCharDisColour, comVersion, bkpic, TotPreEn, SteTime, ExOpt01..38
  // and the reserved span keep their values.
}

void InitTalkAlias() {
  Talk_Alias& t = Data.TalkAliasData;
  t.SctTxTalkAliasEn = 0;
  t.SctTxTalkAliasKind = 0;
  Empty(t.ExTxTalkAliasName);
  t.SctRxTalkAliasDis = 0;
  t.SctTalkAliasForm = 0;
  t.WxAlarm = 0;
  t.RepMode = 0;
  t.KeyVoice = 0;
  t.SpkMode = 0;
  t.GpsAntMode = 0;
}

// ---- alarm, zone fences, one-touch -----------------------------------------------------

void InitAlertData() {
  alert_Information& a = Data.DataHead.AlertData;
  a.AnaKind = 0;
  a.ToneType = 0;
  a.Tone_ID = 0;
  a.Time = 20;
  a.Tx_Time = 31;
  a.Rx_Time = 31;
  // Channel positions in this record count from 0, while channel record numbers count from 1.
  // Positions 0 and 1 are the two ordinary channels that InitChannelDefault puts in use, so
  // neither alarm points at a free channel in a new codeplug.
  a.AnaChan = 0;    // channel 1
  a.Set1 = 0;
  a.Cycle = 0;
  a.DigiKind = 0;
  a.DigiChan = 1;   // channel 2
  a.Digi_Time = 20;
  a.Digi_Tx_Time = 31;
  a.Digi_Rx_Time = 31;
  a.Digi_Set = 0;
  a.Digi_Cycle = 0;
  a.AloneTime = 0;
  a.AloneProTime = 0;
  a.AloneAck = 0;
  a.DigiAlarmRevEn = 0;
  a.AlarmContact.Call_Type = 0;
  Blank(a.AlarmContact.Name);
  Blank(a.AlarmContact.City);
  a.AlarmContact.Code = 0;
  a.AlarmContact.Ring = 0;
  Blank(a.SMS_Str);
  Blank(a.D_Stun_Str);
  Blank(a.D_Kill_Str);
  Blank(a.D_Awake_Str);
}

void InitZoneBars() {
  for (ZoneBarData& z : Data.ZoneBars) {
    z.BarMode = 0;
    z.BarZone = 0;
    z.BarPos.fill(0);
    z.BarDistance = 0;
  }
}

void InitOneTouch() {
  DataHeadRecord& h = Data.DataHead;
  for (QiuckCall& q : h.QuickCallList) {
    q.Kind = 0;
    q.Call_ID = 0;
  }
  FreeStatusMessages(Data, TextClear::Blanks);
  // The key's position is passed along because its menu type is derived from it.
  for (std::size_t k = 0; k < h.OneKeyList.size(); ++k) ResetOneKey(h.OneKeyList[k], k);
}

void ResetOneKey(OneKeys& key, std::size_t k) {
  key.Kind = 1;
  // Cycles through 1 to 13: key 0 gets 1, key 12 gets 13, and key 13 starts again at 1.
  key.MenuType = static_cast<int16_t>(k % 13 + 1);
  key.CallAttr = 1;
  key.CallList = 0;
  key.CallKind = 0;
  key.Content_ID = 0;
  key.Call_ID_Index = -1;
  key.Content_Index = -1;
}

void FreeStatusMessages(CodeplugData& d, TextClear text) { FreeStatusMessages(d.DataHead.StatusInfoList, text); }

void FreeStatusMessages(std::span<StatusInformation> list, TextClear text) {
  FreeEntries(list, [&](StatusInformation& s) { Clear(s.Content, text); });
}

// ---- encryption ------------------------------------------------------------------------

void InitEmgCodes() {
  for (EMG_Code& c : Data.EMG_Codes) {
    c.Code_N = 65535;
    c.Code_E = 65535;
  }
}

void InitAesKeys() {
  for (EMG_Code32& k : Data.EMG_Code32s) {
    k.key_id = 0;
    k.EMG_Key.Set(string_view("0"));
    k.aes_key_num = 0;
  }
}

// ---- channels --------------------------------------------------------------------------

void InitChannelData() { InitChannelData(Data); }

void InitChannelData(CodeplugData& d) {
  // Besides ID and Valid only the two indexes are reset. The rest of a free channel keeps its old
  // contents until NewChannelFromDefault fills the record.
  FreeEntries(d.CHs, [](ChannelData& ch) {
    ch.Call_ID_Index = -1;
    ch.GroupID_Index = -1;
  });
}

void InitChannelDefault() {
  // Comes first because the four channels below are made from the template. The result can be
  // ignored: without a usable file the built-in template takes its place.
  Mod_Default::LoadDefaultChannel();
  // Has to run before the channels are made, as it would take them out of use again.
  InitChannelData();
  const double uhf = MiddleOfBand(0);
  const double vhf = MiddleOfBand(1);
  // Channel 1 and VFO A sit in the middle of band 0, channel 2 and VFO B in the middle of band 1.
  // The offset direction 0 and offset 0.0 make all four simplex.
  Mod_Default::NewChannelFromDefault(1, uhf, 0, 0.0);
  Mod_Default::NewChannelFromDefault(2, vhf, 0, 0.0);
  // The VFOs are the last two channel records, so their numbers are counted back from the number
  // of slots.
  Mod_Default::NewChannelFromDefault(static_cast<int>(kChannelSlots) - 1, uhf, 0, 0.0);   // VFO A
  Mod_Default::NewChannelFromDefault(static_cast<int>(kChannelSlots), vhf, 0, 0.0);       // VFO B
}

// ---- lists -----------------------------------------------------------------------------

void InitPersons() { InitPersons(Data); }
void InitPersons(CodeplugData& d) { FreeWithIds(d.Persons); }

// The form without arguments works on the shared Data and clears names to blanks; the other takes
// any codeplug and either text style.
void InitZones() { InitZones(Data, TextClear::Blanks); }

void InitZones(CodeplugData& d, TextClear text) { FreeZones(d.Zones, text); }

void FreeZones(std::span<Zone> zones, TextClear text) {
  FreeMemberLists<&Zone::CH_Count, &Zone::CH_Index, &Zone::ZoneName>(zones, text, [](Zone& z) {
    z.CurWorkCH = 0;
    z.CurWorkCH_Sub = 1;
  });
}

void InitScans() { InitScans(Data, TextClear::Blanks); }

void InitScans(CodeplugData& d, TextClear text) {
  FreeScans(d.Scans, text);
  for (ScanList& s : d.Scans) {
    s.Scn_Mode = 0;
    s.Scn_PriorityCh = 0;
    s.Scn_PriorityCH1 = 0;
    s.Scn_PriorityCH2 = 0;
    s.Scn_RevertCh = 0;
    s.Scn_LookBackTimeA = 20;
    s.Scn_LookBackTimeB = 30;
    s.Scn_DropoutDelay = 31;
    s.Scn_DwellTime = 31;
  }
}

void InitCBs() { InitCBs(Data); }

void InitCBs(CodeplugData& d) {
  FreeEntries(d.CBs, [](CommunicationUnit& c) {
    Empty(c.CallID);
    Empty(c.CBName);
    c.Num = 0;
  });
}

void InitContacts() {
  // Covers the first contact too, so the settings below must follow it. That contact keeps the ID
  // and Code the fill gave it, its record number 1.
  FillFreeContacts(Data.Contacts);
  Contact& first = Data.Contacts[0];
  first.Valid = 1;
  first.Call_Type = 1;   // group call
  first.Name.Set(string_view("Contact 1"));
  first.City.Set(string_view("Unknown"));
}

// Every entry free, and no storage held: a free entry reads as the free record of its place.
void InitRxContacts() { Data.RX_Contacts.Reset(ContactBlank::kFree); }

void InitList44() {
  FreeWithIds(Data.List44A);
  FreeWithIds(Data.List44B);
  FreeWithIds(Data.List44C);
}

void InitMessages() {
  // These three lists keep their message contents; only ID and Valid are reset.
  FreeWithIds(Data.SMS9);
  FreeWithIds(Data.SMS10);
  FreeWithIds(Data.SMS11);
  FreePreSMSs(Data);
}

void FreePreSMSs(CodeplugData& d) { FreePreSMSs(d.PreSMSs); }
void FreePreSMSs(std::span<SMSData> list) {
  // NoteAdd becomes the position counted from 0: ID 1 gives 0 and ID 50 gives 49. This works
  // because FreeEntries sets the ID before calling this function.
  FreeEntries(list, [](SMSData& m) { m.NoteAdd = static_cast<int16_t>(m.ID - 1); });
}

namespace {
// FM and air-band channels: all free with scan off ...
template <class R>
void FreeBroadcastList(std::span<R> list) {
  // The frequency is not touched, so a freed entry still holds its last one.
  FreeEntries(list, [](R& r) { r.Scan = 0; });
}

// ... and in a new codeplug, channel 1 (scanned) and the VFO (record 101, not scanned) in use
// at the given frequency.
template <class R, std::size_t N>
void InitBroadcastList(std::array<R, N>& list, double fre) {
  // The span is built explicitly because the compiler cannot deduce R from an array passed for a
  // span. Freeing comes first, or it would undo the two entries set below.
  FreeBroadcastList(std::span<R>(list));
  list[0].RxFre = fre;
  list[0].Scan = 1;
  list[0].Valid = 1;
  list[N - 1].RxFre = fre;
  list[N - 1].Scan = 0;
  list[N - 1].Valid = 1;
}
}  // namespace

// Frequencies are in MHz: 88.0 lies at the lower end of FM broadcasting, and 108.0 below is where
// the air band begins.
void InitFMs() { InitBroadcastList(Data.FMs, 88.0); }
void InitAMs() { InitBroadcastList(Data.AMs, 108.0); }
void FreeFMs(CodeplugData& d) { FreeFMs(d.FMs); }
void FreeFMs(std::span<Fmdata> fms) { FreeBroadcastList(fms); }
void FreeAMs(CodeplugData& d) { FreeBroadcastList(std::span<AMData>(d.AMs)); }

void InitList52() { FreeWithIds(Data.List52); }

void InitGCalls() { InitGCalls(Data, TextClear::Blanks); }

void InitGCalls(CodeplugData& d, TextClear text) { FreeGCalls(d.GCalls, text); }

void FreeGCalls(std::span<GCall_List> lists, TextClear text) {
  // The -1 put into every member slot also matters to CheckGCallMemberCount, which stops counting
  // at the first negative member.
  FreeMemberLists<&GCall_List::G_Count, &GCall_List::G_Call, &GCall_List::G_Name>(lists, text, [](GCall_List&) {});
}

void InitAutoRepFreqs() { Data.AutoRepFreqs.fill(0.0); }

// ---- the whole codeplug ----------------------------------------------------------------

void InitEMGData() { ModEMG::InitEMGData(); }

// The band limits in ModMain must be in place before this runs, since the settings, roaming
// channel and channel steps read them. The radio information is not set here, as it is no part of
// the codeplug; InitEMGData is a separate call.
void InitAllData() {
  Mod_Batch::ListClipboardFlags.fill(0);
  // The same three values as at program start, so a new codeplug has no trace of the file that was
  // open before.
  ModPreFile::IsNewFile = -1;
  ModPreFile::IsForeignFile = false;
  ModPreFile::CurFileName = ModPreFile::NewFileName;
  ModModel::SetDefaultModel();

  InitTone5Data();
  InitDTMFData();
  InitTone2Data();

  InitOptionData();
  InitToneTips();
  InitGpsExampleText();
  InitAprsData();
  InitWanderChannels();
  InitRomaZones();
  InitOptionalEx();
  InitTalkAlias();

  InitAlertData();
  InitZoneBars();
  InitOneTouch();

  InitEmgCodes();
  InitAesKeys();

  // Makes its four channels from the template, so unlike its neighbours this step also depends on
  // a file, Default.ini.
  InitChannelDefault();

  InitPersons();
  InitZones();
  InitScans();
  InitCBs();
  InitContacts();
  InitRxContacts();
  InitList44();
  InitMessages();
  InitFMs();
  InitAMs();
  InitList52();

  InitGCalls();
  InitAutoRepFreqs();

  // The new codeplug counts as saved.
  ModPreFile::GetCurAllData();
}

}  // namespace ModInitData
