/*
 * Serialises a CodeplugData into bytes in three forms: a compact image whose content depends on a
 * format version, and two older layouts that hold records whole. WriteImage drives an Out, which
 * converts values field by field, and its result can go through Container to gain tags and a
 * length. The older layouts go through Whole, which picks a member's width from its type and finds
 * a record's member order in the Members overloads. Packed contacts come from
 * Mod_Contact_Compression, whose result sits in shared state and must be copied before the next
 * compression. Failures to pack or to write a file are thrown as std::runtime_error.
 */
#include "version_fixture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "model/codeplug.h"
#include "model/packed_contact.h"
#include "platform/codepage.h"
#include "platform/locale.h"

namespace VersionFixture {

namespace {

// The byte forms of the data image, written directly.
class Out {
 public:
  // Out holds a reference to the caller's buffer and appends to it, so the buffer must outlive the
  // Out. The methods return nothing and store no lengths; the callers write counts and lengths
  // themselves, in the order a reader meets them.
  explicit Out(std::vector<uint8_t>& b) : b_(b) {}

  // U8: negative values 0, others modulo 256.
  void U8(int64_t v) { b_.push_back(v < 0 ? 0 : static_cast<uint8_t>(v & 0xFF)); }
  // Takes a byte as it is, without the sign test of U8.
  void B(uint8_t v) { b_.push_back(v); }
  // Nn: the low n bytes, least significant first.
  void N(int64_t v, int n) {
    // Going through an unsigned type makes the shifts plain bit moves, so a negative value keeps
    // its two's complement bytes: N(-1, 2) gives FF FF, where U8(-1) gives 00. Bytes above the low
    // n are dropped silently: N(0x12345, 2) gives 45 23.
    const uint64_t u = static_cast<uint64_t>(v);
    for (int i = 0; i < n; ++i) b_.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  // S2: two's complement.
  void S2(int16_t v) { N(static_cast<uint16_t>(v), 2); }
  // Dn/k: the value times 10^k rounded (halves to even), as n bytes.
  void D(double v, int n, int k) { N(static_cast<int64_t>(std::nearbyint(v * std::pow(10.0, k))), n); }
  // Tm: the cleaned text and a zero byte, or exactly m bytes when it is not shorter.
  template <std::size_t W>
  void T(const FixedText<W>& t, int m) {
    // The limit m counts bytes after conversion to the code page, not characters. With m = 16 a
    // 5-byte name takes 6 bytes including its zero, while a 16-byte name takes 16 bytes and has no
    // zero at all, so a reader has to stop at whichever comes first.
    const std::string s = Bytes(t.raw());
    if (static_cast<int>(s.size()) < m) {
      b_.insert(b_.end(), s.begin(), s.end());
      b_.push_back(0);
    } else {
      // The cut falls on a byte position, so a multi-byte character that straddles m is split
      // here. Whole, further down, cuts between characters instead.
      b_.insert(b_.end(), s.begin(), s.begin() + m);
    }
  }
  // Fn: exactly n bytes, zero-padded.
  template <std::size_t W>
  void F(const FixedText<W>& t, int n) {
    // The resize both pads and truncates, which gives the field a fixed width whatever the text
    // holds. A text made of blanks is empty by now and comes out as n zero bytes.
    std::string s = Bytes(t.raw());
    s.resize(static_cast<std::size_t>(n), '\0');
    b_.insert(b_.end(), s.begin(), s.end());
  }
  // Adds no length of its own; PackedStream writes the length first.
  void Raw(std::span<const uint8_t> bytes) { b_.insert(b_.end(), bytes.begin(), bytes.end()); }

 private:
  // Trailing blanks removed, cut at the first zero character, in the ANSI code page.
  static std::string Bytes(std::u16string_view t) {
    // The cut at the zero has to come before the blanks are trimmed. For "AB", two blanks, a zero
    // and leftovers, the cut leaves "AB" and two blanks, and the trim then gives "AB"; in the
    // other order the blanks before the zero would stay. Leading blanks are kept.
    const std::size_t z = t.find(u'\0');
    if (z != std::u16string_view::npos) t = t.substr(0, z);
    while (!t.empty() && t.back() == u' ') t.remove_suffix(1);
    // Converted last, so the trimming works on characters. The result may have more bytes than the
    // text had characters when the system code page is a multi-byte one.
    return CodePage::FromU16(t, Locale::SystemCodePage());
  }
  std::vector<uint8_t>& b_;
};

// Gives the count that stands in front of a list. Its test, Valid > 0, must stay the exact
// opposite of the "Valid <= 0" skip in the loops that write the entries, or the count and the
// number of records that follow would disagree.
template <class R, std::size_t N>
int CountValid(const std::array<R, N>& a) {
  int n = 0;
  for (const R& r : a)
    if (r.Valid > 0) ++n;
  return n;
}

// Writes a length of lenBytes bytes and then the packed contacts, taken from RX_Contacts or from
// Contacts according to rx. The compressor leaves its output in module-wide variables, so length
// and data are copied into the image straight away, before another call can replace them.
void PackedStream(Out& o, bool rx, const CodeplugData& d, int lenBytes) {
  const auto r = rx ? Mod_Contact_Compression::SetCompressionByRxContacts(d)
                    : Mod_Contact_Compression::SetCompressionByContacts(d);
  // Checked before anything is written for this section, so a failed run does not put the length
  // or data of an earlier compression into the image.
  if (!r.ok) throw std::runtime_error("fixture: contacts cannot be packed: " + r.message);
  const int32_t len = Mod_Contact_Compression::ContactCompressLen;
  o.N(len, lenBytes);
  // An empty stream is its zero length alone. The test also keeps a value below zero from turning
  // into a huge size_t in the cast.
  if (len > 0) o.Raw(Mod_Contact_Compression::ContactCompressData().first(static_cast<std::size_t>(len)));
}

// Writes one channel as its position in the list, a fixed run of fields and then the fields later
// versions added. The additions stand in ascending version order, so a record for an older version
// is a prefix of the newer one. Up to 1002 it ends at Response; 1016 has ten more bytes: five from
// 1003, one each from 1004 and 1013, and three from 1016.
void WriteChannel(Out& o, int i, const ChannelData& c, int v) {
  o.N(i, 2);
  // Four bytes in steps of 0.00001: 446.00625 becomes 44600625, hex 02A88D31, stored as 31 8D A8
  // 02.
  o.D(c.RX_Fre, 4, 5);
  o.U8(c.Dup);
  o.D(c.Offset_Fre, 4, 5);
  // The members of one braced list must share a type, because the range-for deduces a single
  // element type from them. That is why runs of int16_t and uint8_t members are split into
  // separate loops; a member of another type needs a loop or a call of its own.
  for (int16_t f : {c.Type, c.Power, c.WN, c.Invert, c.OVIE, c.OacsuSet, c.TalkAround, c.Dec_Type, c.Dec_CTCSS})
    o.U8(f);
  o.N(c.Dec_DCS, 2);
  o.U8(c.Enc_Type);
  o.U8(c.Enc_CTCSS);
  o.N(c.Enc_DCS, 2);
  o.N(c.Define_CTCSS, 2);
  // Keeps the low 16 bits: 70000 is stored as 4464, and -1 as FF FF rather than the zero U8 would
  // give.
  o.N(c.Call_ID & 0xFFFF, 2);
  for (int16_t f : {c.Own_ID, c.Ptt_ID, c.RepLock, c.SQLCON, c.ScanList, c.GroupID, c.RPGA, c.RPGRCODE_2T,
                    c.RPGRCODE_5T, c.DTMFCode, c.CC, c.Slot, c.TDMA, c.TRUNK, c.BS_Mode, c.EMG_Key, c.Alone,
                    c.EMG_Kind})
    o.U8(f);
  o.T(c.Name, 16);
  o.U8(c.R2ToneDecGroup);
  for (uint8_t f : {c.link_measure, c.simplex, c.AprsUpDate, c.DigiAprsUpDate, c.AprsUpKind, c.DigiAprsUpNum})
    o.U8(f);
  // Signed, so it goes through S2; U8 would flatten a negative value to 0.
  o.S2(c.Offset_Fre_Ex);
  o.U8(c.CurRoamZone);
  o.U8(c.Response);
  if (v >= 1003)
    for (uint8_t f : {c.DisturE, c.DisturFreq, c.closure, c.dup_call, c.tx_int}) o.U8(f);
  if (v >= 1004) o.U8(c.roam_forbid);
  if (v >= 1013) o.U8(c.set_tdma_item_en);
  if (v >= 1016)
    for (uint8_t f : {c.NormalEmgCode, c.mul_emg, c.random_emg}) o.U8(f);
  if (v >= 1021) o.U8(c.msg_rec);
  if (v >= 1025) o.U8(c.DataAckDisable);
  if (v >= 1027) {
    o.U8(c.R5ToneBot);
    o.U8(c.R5ToneEot);
  }
  if (v >= 1037) o.U8(c.AutoScan);
  if (v >= 1041) o.U8(c.TxTalkAliasEn);
  if (v >= 1042) o.U8(c.ExtFlag1);
  if (v >= 1043) {
    o.U8(c.ExtFlag2);
    o.U8(c.AprsReportFreq);
  }
}

// Takes no version: the record has the same fields in every image. Its length still varies,
// because the start and password texts go through T and end early when they are short. The
// compression and optimisation flags of Option are not part of this form; they appear in the older
// layouts.
void WriteOption(Out& o, const Option& p) {
  for (int16_t f : {p.Beep, p.DSP, p.KeyLock, p.AutoPowerOff, p.TOT, p.Language, p.StartDspSet, p.Password, p.Step,
                    p.SQL1, p.SQL2, p.ScanType, p.MicLevel})
    o.U8(f);
  for (uint8_t f : p.pf) o.U8(f);
  for (int16_t f : {p.RMV1, p.RMV2, p.STE_Type, p.STE_Freq, p.GroupTalkHold, p.PersonTalkHold, p.PreWave, p.Preamble,
                    p.Work_FMCH, p.FM_VFO, p.Work_Zone1, p.Work_Zone2, p.FM_En, p.Record_En, p.MonType, p.Lightness,
                    p.AutoBKLightTime, p.Gps, p.MsgRing, p.FreqDis, p.FmMon, p.MainState, p.SubMode, p.TBST,
                    p.CallRing, p.TmZone, p.TalkTips, p.OverVoice})
    o.U8(f);
  o.T(p.Start_Char, 14);
  o.T(p.Password_Char, 8);
  for (int16_t f : {p.SqOnVoice, p.IdleWait, p.MissCallFilter, p.Boot_Sound, p.TalkOverPoint, p.MaxVol}) o.U8(f);
  for (uint8_t f : {p.DigiStunKillEn, p.RemoteMoniEn, p.GpsReplyEn}) o.U8(f);
  o.T(p.Start_Char2, 14);
  for (uint8_t f : {p.PfLongTime, p.VolNoteEn, p.AutoRepeater, p.DigiMoni, p.AnaHoldTime, p.DateDisKind}) o.U8(f);
  // Here the four frequencies are scaled integers. The older layouts also spend four bytes on
  // each, but as single-precision floats, so the two forms cannot be exchanged although their
  // sizes agree.
  for (double f : {p.VfoScanFreq0, p.VfoScanFreq1, p.VfoScanFreq2, p.VfoScanFreq3}) o.D(f, 4, 5);
  for (uint8_t f : {p.UhfAutoRep, p.VhfAutoRep, p.CurTalkPathHold, p.PriZoneA, p.PriZoneB, p.EnSoundEffect,
                    p.DigiMoniCc, p.DigiMoniId, p.DigiMoniSlot, p.LastCallDis, p.GpsTextUsed, p.RecordDelay,
                    p.CallModeDisKind, p.BlueToothOn, p.MicInBlueTooth, p.SpkInBlueTooth, p.WtRecordNote,
                    p.MeasurePeriod, p.BhtMicGain, p.BhtSpkGain, p.ChanNumDisKind, p.MenuDisWorkContact,
                    p.WanderPerod, p.Ext_Opt1, p.WanderEffectWait, p.Ext_Opt2})
    o.U8(f);
}

// A record of fixed size, 27 bytes: the two channel numbers take two bytes each, the contact code
// four, and the other 19 fields one each. Of the alarm contact just the call type and the code are
// written.
void WriteAlarm(Out& o, const alert_Information& a) {
  for (int16_t f : {a.AnaKind, a.ToneType, a.Tone_ID, a.Time, a.Tx_Time, a.Rx_Time}) o.U8(f);
  o.N(a.AnaChan, 2);
  for (int16_t f : {a.Set1, a.Cycle, a.DigiKind}) o.U8(f);
  o.N(a.DigiChan, 2);
  for (int16_t f : {a.Digi_Time, a.Digi_Tx_Time, a.Digi_Rx_Time, a.Digi_Set, a.Digi_Cycle, a.AloneTime,
                    a.AloneProTime, a.AloneAck, a.DigiAlarmRevEn})
    o.U8(f);
  o.U8(a.AlarmContact.Call_Type);
  o.N(a.AlarmContact.Code, 4);
}

// Starts with 35 bytes that every version has: one byte, four 4-byte frequencies and 18 more
// bytes. The table below then decides byte by byte what a version adds; for 1005 that is four
// fields from 1001 and one from 1005, 40 bytes together.
void WriteOptionalEx(Out& o, const Optional_Ex& x, int v) {
  o.U8(x.AutoRepeaterB);
  for (double f : {x.AutoRepFreq0, x.AutoRepFreq1, x.AutoRepFreq2, x.AutoRepFreq3}) o.D(f, 4, 5);
  for (uint8_t f : {x.BookOwnId, x.StartChUse, x.StartZone1, x.StartZone2, x.StartCurChan1, x.StartCurChan2,
                    x.BsModeCheck, x.TimeBsCheck, x.BsCheckTimes, x.FixRomanStartOp, x.TxDimWait, x.DiviDisEn,
                    x.LastHeardChanSet, x.ChanNameColour, x.OutRepNote, x.RxDimWait, x.TimeRoamOn, x.CurRoamZone})
    o.U8(f);
  // The rest by the version that introduced each field.
  const struct {
    // The order of the rows is the byte order in the image, not just a lookup order. It ascends by
    // version but does not follow the field names (ExOpt36, then ExOpt35, then ExOpt34), so
    // sorting the rows by name would move bytes.
    int since;
    uint8_t value;
  } late[] = {
      {1001, x.OutNoteTimes},  {1001, x.TimeTotForbid}, {1001, x.VOX},          {1001, x.VoxDelay},
      {1005, x.BhtHoldTime},   {1007, x.HandSpkPath},   {1008, x.CallSignRedDis}, {1008, x.DisUnitSet},
      {1009, x.BhtPttHold},    {1009, x.PttSleepTime},  {1009, x.FanCtrl},      {1009, x.CurWxChan},
      {1010, x.GpsMode},       {1011, x.DialGroupHold}, {1011, x.DialPrivateHold}, {1012, x.KeyPushS},
      {1012, x.KeyPushL},      {1015, x.ChanNameColourB}, {1015, x.WorkCharDisColour}, {1016, x.DigiEmgKind},
      {1017, x.comVersion},    {1018, x.bkpic},         {1019, x.TotPreEn},     {1020, x.BhtHoldDelay},
      {1022, x.SteTime},       {1023, x.ExOpt01},       {1024, x.ExOpt02},      {1024, x.ExOpt03},
      {1024, x.ExOpt04},       {1026, x.ExOpt05},       {1028, x.ExOpt06},      {1028, x.ExOpt07},
      {1034, x.ExOpt08},       {1037, x.ExOpt09},       {1037, x.ExOpt10},      {1037, x.ExOpt11},
      {1037, x.ExOpt12},       {1037, x.ExOpt13},       {1040, x.ExOpt14},      {1040, x.ExOpt15},
      {1040, x.ExOpt16},       {1040, x.ExOpt17},       {1040, x.ExOpt18},      {1040, x.ExOpt19},
      {1040, x.ExOpt20},       {1040, x.ExOpt21},       {1040, x.ExOpt22},      {1040, x.ExOpt23},
      {1041, x.ExOpt24},       {1043, x.ExOpt25},       {1043, x.ExOpt26},      {1044, x.ExOpt27},
      {1044, x.ExOpt28},       {1046, x.ExOpt29},       {1046, x.ExOpt30},      {1046, x.ExOpt31},
      {1046, x.ExOpt32},       {1046, x.ExOpt33},       {1047, x.ExOpt36},      {1049, x.ExOpt35},
      {1049, x.ExOpt34},       {1050, x.ExOpt37},       {1050, x.ExOpt38},
  };
  // The test is per row, so a field belongs to its introducing version and to every later one.
  for (const auto& f : late)
    if (v >= f.since) o.U8(f.value);
}

// The part of the APRS settings that does not depend on the version. It is separate from
// WriteAprsSecond because the image places the roaming channels and roaming zones between the two.
void WriteAprsFirst(Out& o, const APRS_Information& a) {
  o.U8(a.AprsUpDate);
  o.D(a.AprsTxFreq, 4, 5);
  for (int16_t f : {a.AprsTxDelay, a.AprsTxCdt, a.AprsCtc}) o.U8(f);
  o.N(a.AprsDcs, 2);
  for (int16_t f : {a.AprsTxSpace, a.AprsFixTime, a.AprsBeep, a.FixPoinsion, a.LatiDegree, a.LatiMinInt,
                    a.LatiMinMark, a.LatiKind, a.LongtiDegree, a.LongtiMinInt, a.LongtiMinMark, a.LongtiKind})
    o.U8(f);
  o.T(a.DestAdd, 6);
  o.U8(a.DestId);
  o.T(a.SourceAdd, 6);
  o.U8(a.SourceId);
  o.T(a.GateAdd, 20);
  // One byte each for the table and the icon, with no terminator. A blank is trimmed away before
  // the padding and is therefore stored as 0, not as 0x20.
  o.F(a.GpsTable, 1);
  o.F(a.GpsIcon, 1);
  o.T(a.AprsTxText, 60);
  o.U8(a.AprsTxPower);
  o.U8(a.AprsPrewave);
}

// The later APRS settings, with each version's additions at the end. The caller must already have
// written the roaming lists, and the extended optional settings follow directly.
void WriteAprsSecond(Out& o, const APRS_Information& a, int v) {
  for (uint8_t f : {a.AprsUpKind, a.DigiAprsUpDate, a.DigiUpNum, a.DigiUpAttr}) o.U8(f);
  // This ID has three bytes, while the additional IDs from version 1014 on have four.
  o.N(a.DigiUpId, 3);
  for (int16_t f : a.DigiUpChan) o.N(f, 2);
  o.U8(a.AprsRoamSet);
  for (uint8_t f : a.DigiAprsSlot) o.U8(f);
  o.U8(a.AprsBsEnWait);
  if (v >= 1014) {
    for (int32_t f : a.DigiUpId1) o.N(f, 4);
    for (uint8_t f : a.DigiUpAttr1) o.U8(f);
  }
  if (v >= 1030) {
    o.U8(a.reserved1[0]);   // the digital APRS list's flag byte
    for (const DigiAprsEntry& e : a.DigiAprsList) {
      o.U8(e.ID);
      o.F(e.CallSign, 6);
    }
  }
  // The types added in 1031 form a column of their own after the complete list: first ID and call
  // sign of each entry, then the type of each entry. Putting Type inside the loop above would
  // shift the bytes that 1030 already defined.
  if (v >= 1031) {
    for (const DigiAprsEntry& e : a.DigiAprsList) o.U8(e.Type);
    o.F(a.PathExt, 36);
  }
  if (v >= 1033) {
    o.U8(a.AprsExtSel1);
    o.N(a.Altitude, 4);
  }
  if (v >= 1036)
    for (uint8_t f : {a.AprsExtFlag1, a.AprsExtFlag2, a.AprsExtFlag3, a.AprsExtFlag4, a.AprsExtFlag5, a.AprsExtFlag6,
                      a.AprsExtFlag7, a.AprsExtFlag8, a.AprsExtFlag9})
      o.U8(f);
  if (v >= 1038) o.U8(a.AprsExtSel2);
  if (v >= 1039) o.U8(a.AltitudeUnit);
  if (v >= 1043)
    for (double f : a.AprsExtFreq) o.D(f, 4, 5);
  if (v >= 1048) o.U8(a.AprsExtSel3);
}

}  // namespace

// A four-digit version gives five characters, 1046 becoming "V1046"; the reserve in Container
// counts on that length.
std::string Tag(int version) { return "V" + std::to_string(version); }

// Builds the image in one forward pass, so each count has to be known before its records are
// written. Most lists hold a count and then the used entries, each led by its position, which lets
// gaps survive. The order of the sections is the format itself: nothing in the image marks where
// one begins, so a byte too many or too few shifts everything after it. Throws when the contacts
// cannot be packed.
std::vector<uint8_t> WriteImage(const CodeplugData& d, int v, bool packedContacts) {
  std::vector<uint8_t> buf;
  // Reserves 1 MiB to save reallocations; it is no limit on the size.
  buf.reserve(1 << 20);
  Out o(buf);
  const DataHeadRecord& h = d.DataHead;
  const Tone5Data& t5 = h.Tone5SetData;
  const DTMFData& dt = h.DTMFSetData;
  const Tone2Data& t2 = h.Tone2SetData;

  // header
  o.F(h.Model, 8);
  o.N(h.Band, 2);
  o.F(h.Version, 4);
  // Tells a reader which of the two contact forms further down it will meet, so it must agree with
  // the branch taken there.
  o.U8(packedContacts ? 1 : 0);
  // 5-tone settings
  for (uint8_t f : {t5.UncodeAck, t5.UncodeToneSet, t5.UncodeToneCount, t5.UncodeToneLong}) o.U8(f);
  o.T(t5.UncodeTones2, 7);
  for (uint8_t f : {t5.EncodeDelay, t5.EndTM, t5.LockOutTM, t5.UncodeResetTime}) o.U8(f);
  for (int16_t f : {t5.FirstDelay, t5.Beep, t5.ANI_InterChar, t5.StopTimeCode, t5.StopTime, t5.DecodeTime,
                    t5.FirstDelayAfterStop})
    o.U8(f);
  // 5-tone decode codes (entries that differ from the default)
  {
    // The used positions are collected first because their number goes out ahead of the entries.
    std::vector<int> used;
    for (int i = 0; i < 16; ++i) {
      const Tone5Infomation2& e = t5.InfoCode[static_cast<std::size_t>(i)];
      // Treats a text as empty when nothing but blanks stands before the first zero. Without a
      // zero, find returns npos and substr keeps the whole text.
      auto empty = [](std::u16string_view s) {
        s = s.substr(0, s.find(u'\0'));
        return s.find_first_not_of(u' ') == std::u16string_view::npos;
      };
      if (e.CodeType || e.UncodeAck || e.ToneCount || !empty(e.Tones.raw()) || !empty(e.ToneShow.raw()))
        used.push_back(i);
    }
    o.U8(static_cast<int>(used.size()));
    for (int i : used) {
      const Tone5Infomation2& e = t5.InfoCode[static_cast<std::size_t>(i)];
      // Positions in this list count from 1, as in the 5-tone and 2-tone encode lists; the DTMF
      // and 2-tone decode lists count from 0.
      o.U8(i + 1);
      o.U8(e.CodeType);
      o.U8(e.UncodeAck);
      o.U8(e.ToneCount);
      o.T(e.Tones, 13);
      o.T(e.ToneShow, 16);
    }
  }
  // start and end code
  for (const Tone5Info* c : {&t5.Tone5InfoStart, &t5.Tone5InfoEnd}) {
    // A code without tones is this one zero byte; the text and the two settings after it are left
    // out, so a reader must look at the count before going on.
    o.U8(c->ToneCount);
    if (c->ToneCount != 0) {
      o.T(c->Tones, 40);
      o.U8(c->ToneSet);
      o.U8(c->ToneLong);
    }
  }
  // 5-tone encode list
  o.U8(CountValid(t5.Info));
  // Position and Valid decide what is written here; the ID stored in the record plays no part.
  for (std::size_t i = 0; i < t5.Info.size(); ++i) {
    const Tone5Info& e = t5.Info[i];
    if (e.Valid <= 0) continue;
    o.U8(static_cast<int>(i) + 1);
    for (uint8_t f : {e.CodeType, e.ToneSet, e.ToneCount, e.ToneLong}) o.U8(f);
    o.T(e.Tones, 40);
    o.T(e.ToneShow, 8);
  }
  // late 5-tone settings
  if (v >= 1029) o.U8(t5.UncodeOptionBits);
  // Independent of the byte above: 1030 has the first one alone, 1046 has both. They stand behind
  // the encode list, not with the other 5-tone settings at the start.
  if (v >= 1045) o.U8(t5.UncodeOptionFlag);
  // DTMF encode list
  {
    // DTMF codes carry no Valid member, so a length above 0 marks an entry as used. The count and
    // the loop below must apply the same test.
    int n = 0;
    for (const DTMFCode& c : dt.DTMFEncInfo)
      if (c.Length > 0) ++n;
    o.U8(n);
    for (std::size_t i = 0; i < dt.DTMFEncInfo.size(); ++i) {
      const DTMFCode& c = dt.DTMFEncInfo[i];
      if (c.Length <= 0) continue;
      o.U8(static_cast<int>(i));
      o.U8(c.Length);
      o.T(c.Code, 16);
    }
  }
  // single DTMF codes
  for (const DTMFCode* c : {&dt.DTMFEncStart, &dt.DTMFEncEnd, &dt.DTMFKill, &dt.DTMFStun}) {
    o.U8(c->Length);
    if (c->Length > 0) o.T(c->Code, 16);
  }
  // DTMF settings
  for (int16_t f : {dt.InterCode, dt.GroupCode, dt.UncodeAck, dt.DTMF_TM, dt.EncodeDelay, dt.DTMF_DECTM}) o.U8(f);
  // Three bytes without a terminator, zero-filled when the ID is shorter.
  o.F(dt.DTMFID, 3);
  for (int16_t f : {dt.DTMF_Beep, dt.DTMF_ENDTM, dt.DTMF_LOCKOUTTM, dt.DTMFSpeed, dt.PTTID, dt.D_Code}) o.U8(f);
  // 2-tone settings
  for (uint8_t f : {t2.Tone1, t2.Tone2, t2.LongTone, t2.Interval, t2.ResetTime, t2.Beep}) o.U8(f);
  // 2-tone encode list
  o.U8(CountValid(t2.Inf));
  for (std::size_t i = 0; i < t2.Inf.size(); ++i) {
    const tone2inf& e = t2.Inf[i];
    if (e.Valid <= 0) continue;
    o.U8(static_cast<int>(i) + 1);
    // Two bytes in tenths: 1000.0 becomes 10000, stored as 10 27. The largest value that fits is
    // 6553.5.
    o.D(e.FirstTone, 2, 1);
    o.D(e.SecondTone, 2, 1);
    o.T(e.ToneShow, 8);
  }
  // optional settings, alarm
  WriteOption(o, h.OptionData);
  WriteAlarm(o, h.AlertData);
  // quick calls
  for (const QiuckCall& q : h.QuickCallList) {
    // No count and no position here: each quick call writes its kind, and the call ID follows just
    // for a kind above 0. An entry is thus one byte or three.
    o.U8(q.Kind);
    if (q.Kind > 0) o.N(q.Call_ID, 2);
  }
  // status messages
  o.U8(CountValid(h.StatusInfoList));
  for (std::size_t i = 0; i < h.StatusInfoList.size(); ++i) {
    if (h.StatusInfoList[i].Valid <= 0) continue;
    o.U8(static_cast<int>(i));
    o.T(h.StatusInfoList[i].Content, 32);
  }
  // one-touch keys (entries that differ from the default)
  {
    std::vector<int> used;
    // A key's default menu type depends on its position and repeats after 13 keys: key 0 has 1,
    // key 12 has 13, key 13 has 1 again and key 23 has 11. A key that matches this and the other
    // defaults is left out, so a reader must set the same defaults before it applies the entries.
    for (int i = 0; i < 24; ++i) {
      const OneKeys& k = h.OneKeyList[static_cast<std::size_t>(i)];
      if (k.Kind != 1 || k.MenuType != i % 13 + 1 || k.CallAttr != 1 || k.CallList != 0 || k.CallKind != 0 ||
          k.Content_ID != 0)
        used.push_back(i);
    }
    o.U8(static_cast<int>(used.size()));
    for (int i : used) {
      const OneKeys& k = h.OneKeyList[static_cast<std::size_t>(i)];
      o.U8(i);
      o.U8(k.Kind);
      o.U8(k.MenuType);
      o.U8(k.CallAttr);
      o.N(k.CallList, 2);
      o.U8(k.CallKind);
      o.U8(k.Content_ID);
    }
  }
  // channels
  o.N(CountValid(d.CHs), 2);
  // The position in the array is what gets stored, not the channel's ID member, which starts at 1
  // where tests set it to index + 1.
  for (std::size_t i = 0; i < d.CHs.size(); ++i)
    if (d.CHs[i].Valid > 0) WriteChannel(o, static_cast<int>(i), d.CHs[i], v);
  // radio IDs
  o.U8(CountValid(d.Persons));
  for (std::size_t i = 0; i < d.Persons.size(); ++i) {
    const SelfCodeData& p = d.Persons[i];
    if (p.Valid <= 0) continue;
    o.U8(static_cast<int>(i));
    o.N(p.Code, 3);
    o.T(p.Name, 26);
  }
  // zones, zone hide flags
  o.U8(CountValid(d.Zones));
  for (std::size_t i = 0; i < d.Zones.size(); ++i) {
    const Zone& z = d.Zones[i];
    if (z.Valid <= 0) continue;
    o.U8(static_cast<int>(i));
    o.U8(z.CH_Count);
    // Writes as many members as CH_Count says and guards the array of 250 slots. A count of 252
    // gives 250 stored indices and two zeros, so the members still match the count in front of
    // them.
    for (int k = 0; k < z.CH_Count; ++k) o.N(k < 250 ? z.CH_Index[static_cast<std::size_t>(k)] : 0, 2);
    o.N(z.CurWorkCH, 2);
    o.N(z.CurWorkCH_Sub, 2);
    o.T(z.ZoneName, 16);
  }
  // One byte per used zone behind the whole list, without positions, so the filter and the order
  // must be those of the loop above. The byte for the third used zone belongs to the third record
  // written.
  if (v >= 1041)
    for (const Zone& z : d.Zones)
      if (z.Valid > 0) o.B(z.ZoneHide);
  // scan lists
  o.U8(CountValid(d.Scans));
  for (std::size_t i = 0; i < d.Scans.size(); ++i) {
    const ScanList& s = d.Scans[i];
    if (s.Valid <= 0) continue;
    o.U8(static_cast<int>(i));
    o.T(s.Name, 16);
    o.U8(s.Scn_Mode);
    o.U8(s.Scn_PriorityCh);
    o.N(s.Scn_PriorityCH1, 2);
    o.N(s.Scn_PriorityCH2, 2);
    for (uint8_t f : {s.Scn_RevertCh, s.Scn_LookBackTimeA, s.Scn_LookBackTimeB, s.Scn_DropoutDelay, s.Scn_DwellTime})
      o.U8(f);
    // Unlike the zone hide flags, these bytes sit inside each record, ahead of the member count. A
    // reader has to know the version before it can step from one scan list to the next.
    if (v >= 1046)
      for (uint8_t f : {s.Scn_Ext1, s.Scn_Ext2, s.Scn_Ext3}) o.U8(f);
    o.U8(s.CH_Count);
    for (int k = 0; k < s.CH_Count; ++k) {   // a count beyond the 50 slots writes zero members
      // Each member takes three bytes, its zone and then its channel. The older layouts keep these
      // as two separate arrays.
      o.U8(k < 50 ? s.Zone_Index[static_cast<std::size_t>(k)] : 0);
      o.N(k < 50 ? s.CH_Index[static_cast<std::size_t>(k)] : 0, 2);
    }
  }
  // address book
  o.U8(CountValid(d.CBs));
  for (std::size_t i = 0; i < d.CBs.size(); ++i) {
    const CommunicationUnit& c = d.CBs[i];
    if (c.Valid <= 0) continue;
    o.U8(static_cast<int>(i));
    // The number of digits is also the length of the digit field, which is why F writes it without
    // a terminator.
    o.U8(c.Num);
    if (c.Num > 0) o.F(c.CallID, c.Num);
    else o.B(0);   // an entry without digits: its empty text alone
    o.T(c.CBName, 15);
  }
  // contacts
  if (packedContacts) {
    // The packed form has a three-byte length and no count of contacts. It replaces the whole list
    // below, count included.
    PackedStream(o, false, d, 3);
  } else {
    // Contacts outside the packed form: a two-byte count, then each used contact with a two-byte
    // position. MyFriend is not written with them; the friends list below is taken from
    // RX_Contacts.
    o.N(CountValid(d.Contacts), 2);
    for (std::size_t i = 0; i < d.Contacts.size(); ++i) {
      const Contact& c = d.Contacts[i];
      if (c.Valid <= 0) continue;
      o.N(static_cast<int64_t>(i), 2);
      o.U8(c.Call_Type);
      o.N(c.Code, 4);
      o.U8(c.Ring);
      o.T(c.Name, 16);
      o.T(c.City, 15);
      o.T(c.CallSign, 8);
      o.T(c.Prov, 16);
      o.T(c.Country, 16);
      o.T(c.Remarks, 16);
    }
  }
  // digital contact database
  PackedStream(o, true, d, v > 1034 ? 4 : 3);
  // friends
  {
    // Friends are stored as positions in RX_Contacts, three bytes each, so positions above 65535
    // fit. An entry needs a Call_Type of 0 as well as the friend mark; one with another type is
    // passed over even when it is marked.
    std::vector<int32_t> friends;
    for (std::size_t i = 0; i < d.RX_Contacts.size(); ++i) {
      const Contact& c = d.RX_Contacts[i];
      if (c.Valid > 0 && c.Call_Type == 0 && c.MyFriend != 0) friends.push_back(static_cast<int32_t>(i));
    }
    o.N(static_cast<int64_t>(friends.size()), 2);
    for (int32_t i : friends) o.N(i, 3);
  }
  // prefabricated messages
  o.U8(CountValid(d.PreSMSs));
  for (std::size_t i = 0; i < d.PreSMSs.size(); ++i) {
    if (d.PreSMSs[i].Valid <= 0) continue;
    o.U8(static_cast<int>(i));
    o.T(d.PreSMSs[i].Context, 200);
  }
  // FM broadcast channels
  o.U8(CountValid(d.FMs));
  for (std::size_t i = 0; i < d.FMs.size(); ++i) {
    const Fmdata& f = d.FMs[i];
    if (f.Valid <= 0) continue;
    o.U8(static_cast<int>(i));
    o.U8(f.Scan);
    // Two bytes in hundredths: 98.5 becomes 9850, stored as 7A 26.
    o.D(f.RxFre, 2, 2);
  }
  // receive group lists (as they are)
  o.U8(CountValid(d.GCalls));
  for (std::size_t i = 0; i < d.GCalls.size(); ++i) {
    const GCall_List& g = d.GCalls[i];
    if (g.Valid <= 0) continue;
    o.U8(static_cast<int>(i));
    o.T(g.G_Name, 35);
    o.U8(g.G_Count);
    // The array has 64 slots; members counted beyond them are written as zeros, so the number of
    // entries follows G_Count.
    for (int k = 0; k < g.G_Count; ++k) o.N(k < 64 ? g.G_Call[static_cast<std::size_t>(k)] : 0, 2);
  }
  // basic encryption codes (set ones)
  {
    // A code counts as unset when both halves are 0xFFFF. If one half differs, the pair is
    // written, including the half that is still 0xFFFF.
    int n = 0;
    for (const EMG_Code& c : d.EMG_Codes)
      if (c.Code_N != 0xFFFF || c.Code_E != 0xFFFF) ++n;
    o.U8(n);
    for (std::size_t i = 0; i < d.EMG_Codes.size(); ++i) {
      const EMG_Code& c = d.EMG_Codes[i];
      if (c.Code_N == 0xFFFF && c.Code_E == 0xFFFF) continue;
      o.U8(static_cast<int>(i));
      o.N(c.Code_N, 2);
      o.N(c.Code_E, 2);
    }
  }
  // auto-repeater offsets (from 0.001 MHz)
  {
    // There is no Valid mark on these plain doubles; a value of at least 0.001 makes an entry
    // used. With three bytes in steps of 0.00001, an offset of 0.6 becomes 60000, stored as 60 EA
    // 00.
    int n = 0;
    for (double f : d.AutoRepFreqs)
      if (f >= 0.001) ++n;
    o.U8(n);
    for (std::size_t i = 0; i < d.AutoRepFreqs.size(); ++i) {
      if (d.AutoRepFreqs[i] < 0.001) continue;
      o.U8(static_cast<int>(i));
      o.D(d.AutoRepFreqs[i], 3, 5);
    }
  }
  // 2-tone decode list
  o.U8(CountValid(d.Tone2_Decodes));
  for (std::size_t i = 0; i < d.Tone2_Decodes.size(); ++i) {
    const Tone2_Decode& e = d.Tone2_Decodes[i];
    if (e.Valid <= 0) continue;
    // Counts from 0, unlike the 2-tone encode list above.
    o.U8(static_cast<int>(i));
    o.D(e.FirstTone, 2, 1);
    o.D(e.SecondTone, 2, 1);
    o.U8(e.Decode_ACK);
    o.T(e.ToneShow, 16);
  }
  // prompt tone sequences
  for (const auto* seq : {&d.ToneTip_S, &d.ToneTip_E, &d.ToneTip_O})
    for (const ToneTip& t : *seq) {
      // The three sequences run on directly, four bytes per tone, with no count or separator; a
      // reader must know their lengths.
      o.N(t.Freq, 2);
      o.N(t.Time, 2);
    }
  // GPS text, APRS first part
  o.T(d.GpsExampleText, 32);
  WriteAprsFirst(o, d.AprsData);
  // roaming channels
  o.N(CountValid(d.WanderCHs), 2);
  for (std::size_t i = 0; i < d.WanderCHs.size(); ++i) {
    const Wander_Channel& w = d.WanderCHs[i];
    if (w.Valid <= 0) continue;
    o.N(static_cast<int64_t>(i), 2);
    o.D(w.RX_Freq, 4, 5);
    o.D(w.TX_Freq, 4, 5);
    o.U8(w.CC);
    o.U8(w.Slot);
    o.T(w.WCName, 16);
  }
  // roaming zones
  o.N(CountValid(d.RomaZones), 2);
  for (std::size_t i = 0; i < d.RomaZones.size(); ++i) {
    const RomaZone& r = d.RomaZones[i];
    if (r.Valid <= 0) continue;
    o.N(static_cast<int64_t>(i), 2);
    o.T(r.Name, 16);
    o.U8(r.RomaCH_Count);
    // Member indices take one byte here, against two in ordinary zones, and the array has 64
    // slots.
    for (int k = 0; k < r.RomaCH_Count; ++k) o.U8(k < 64 ? r.RomaCH_Index[static_cast<std::size_t>(k)] : 0);
  }
  // APRS second part, extended optional settings
  WriteAprsSecond(o, d.AprsData, v);
  WriteOptionalEx(o, d.OptionalExData, v);
  // talker alias
  {
    const Talk_Alias& t = d.TalkAliasData;
    for (uint8_t f : {t.SctTxTalkAliasEn, t.SctTxTalkAliasKind, t.SctRxTalkAliasDis, t.SctTalkAliasForm}) o.U8(f);
    o.T(t.ExTxTalkAliasName, 27);
    if (v >= 1002)
      for (uint8_t f : {t.WxAlarm, t.RepMode, t.KeyVoice, t.SpkMode, t.GpsAntMode}) o.U8(f);
  }
  // AES keys
  if (v >= 1005)
    for (const EMG_Code32& k : d.EMG_Code32s) {
      // Every key entry is written, used or not, with no count. F sets the width: up to 1011 a key
      // text is cut to 32 bytes and an entry takes 34, from 1012 it has 64 and an entry takes 66.
      o.F(k.EMG_Key, v >= 1012 ? 64 : 32);
      o.U8(k.key_id);
      o.U8(k.aes_key_num);
    }
  // AM channels, their texts
  if (v >= 1028) {
    o.U8(CountValid(d.AMs));
    for (std::size_t i = 0; i < d.AMs.size(); ++i) {
      const AMData& a = d.AMs[i];
      if (a.Valid <= 0) continue;
      o.U8(static_cast<int>(i));
      o.U8(a.Scan);
      // Version 1032 changed both width and scale. For 118.5, older images hold 11850 in two
      // bytes, 4A 2E, and newer ones 11850000 in four, 10 D1 B4 00. A reader that assumes the
      // wrong form loses its place from the first channel on.
      if (v >= 1032) o.D(a.RxFre, 4, 5);
      else o.D(a.RxFre, 2, 2);
    }
  }
  // The names follow the finished list, without positions, in the order of the used channels. A
  // version that has them also has the list, since 1032 lies above 1028.
  if (v >= 1032)
    for (const AMData& a : d.AMs)
      if (a.Valid > 0) o.F(a.Name, 16);
  // zone fences
  if (v >= 1041) {
    // The fences have no count, so their number follows from the version: 16 from 1041 to 1044, 32
    // from 1045. Unused ones are written too.
    const std::size_t n = v >= 1045 ? 32 : 16;
    for (std::size_t i = 0; i < n; ++i) {
      const ZoneBarData& z = d.ZoneBars[i];
      o.U8(z.BarMode);
      o.U8(z.BarZone);
      for (int16_t p : z.BarPos) o.U8(p);
      o.N(z.BarDistance, 2);
    }
  }
  return buf;
}

// Frames an image as tag, length, image and trailing tag. The length covers the image alone: 300
// bytes under "V1046" give the tag, 2C 01 00 00, the image and the tag again, 314 bytes in all. A
// separate trailTag makes a container whose two tags differ.
std::vector<uint8_t> Container(std::string_view tag, std::span<const uint8_t> image, std::string_view trailTag) {
  // An empty trailTag means "same as tag", so a container without a trailer cannot be asked for.
  if (trailTag.empty()) trailTag = tag;
  std::vector<uint8_t> out;
  // 14 is two five-character tags and the four length bytes; longer tags merely cost a
  // reallocation.
  out.reserve(image.size() + 14);
  out.insert(out.end(), tag.begin(), tag.end());
  const uint32_t n = static_cast<uint32_t>(image.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
  out.insert(out.end(), image.begin(), image.end());
  out.insert(out.end(), trailTag.begin(), trailTag.end());
  return out;
}

// ---- older own layouts -----------------------------------------------------------------------
//
// The older files hold records whole: every member in the order the record declares it,
// packed without gaps, numbers little-endian in their own widths (16-bit, 32-bit, bytes,
// doubles as 8 bytes), a text of N characters as N bytes of the ANSI code page (cut at a whole
// character and blank-filled), arrays element after element, a nested record at its place.
// The few exceptions are written where they stand (the four VFO scan frequencies of the
// options as 4-byte singles, the variable byte array of the extended list 52 entries).
// Written here member by member, apart from the program's record descriptions.

namespace {

// Appends members in their own widths. The argument's type alone selects the overload, so the
// width follows the record's declaration: an int16_t takes two bytes, an int32_t four. A bool or
// uint16_t member would be promoted to int and go out as four bytes, so such a type needs its own
// overload first.
class Whole {
 public:
  explicit Whole(std::vector<uint8_t>& b) : b_(b) {}

  void operator()(uint8_t v) { b_.push_back(v); }
  void operator()(int16_t v) { Le(static_cast<uint16_t>(v), 2); }
  void operator()(int32_t v) { Le(static_cast<uint32_t>(v), 4); }
  // Stores the bit pattern of the double, with no scaling as in Out::D: 1.0 becomes 00 00 00 00 00
  // 00 F0 3F.
  void operator()(double v) { Le(std::bit_cast<uint64_t>(v), 8); }
  // A double the older files kept in single precision.
  void Single(double v) { Le(std::bit_cast<uint32_t>(static_cast<float>(v)), 4); }
  template <std::size_t N>
  void operator()(const FixedText<N>& t) {
    // Converts one character at a time so that the limit of N bytes can fall between characters.
    // With N = 4, a one-byte character and two two-byte ones fill 1, then 3 bytes; the third would
    // make 5, so the loop stops and one blank completes the field.
    std::size_t used = 0;
    for (char16_t c : t.raw()) {
      const std::string one = CodePage::FromU16(std::u16string_view(&c, 1), Locale::SystemCodePage());
      if (used + one.size() > N) break;
      b_.insert(b_.end(), one.begin(), one.end());
      used += one.size();
    }
    // Fills up to N, which keeps each text field at a fixed width. Unlike Out::T, a text here is
    // neither trimmed nor cut at a zero character.
    b_.insert(b_.end(), N - used, static_cast<uint8_t>(' '));
  }
  // Writes no element count. Elements go back through the overloads, so arrays of numbers, texts
  // or records all work.
  template <class T, std::size_t N>
  void operator()(const std::array<T, N>& a) {
    for (const T& e : a) (*this)(e);
  }
  // A variable byte array: its dimension count (0 or 1), then for one dimension the element
  // count and the lower bound, then the elements.
  template <std::size_t N>
  void operator()(const VarByteArray<N>& v) {
    // A dimension count other than 1 is written as 0 and ends the field after two bytes.
    if (v.Dims != 1) {
      (*this)(int16_t{0});
      return;
    }
    // The clamped count is used for both the number written and the bytes copied, so the two agree
    // and the copy stays inside Elements. With a capacity of 52, a Count of 60 gives 52 and a
    // negative one gives 0.
    const int32_t count = std::clamp<int32_t>(v.Count, 0, static_cast<int32_t>(N));
    (*this)(int16_t{1});
    (*this)(count);
    (*this)(v.LBound);
    b_.insert(b_.end(), v.Elements.begin(), v.Elements.begin() + count);
  }
  // Accepts any type for which a Members overload exists. The overloads stand below the class and
  // are found by argument-dependent lookup through Whole when the template is instantiated, so
  // they must stay in the same namespace as Whole.
  template <class R>
    requires requires(Whole& w, const R& r) { Members(w, r); }
  void operator()(const R& r) {
    Members(*this, r);
  }

 private:
  // Callers cast to the unsigned type of the member's own width first, so -2 as int16_t arrives as
  // FFFE and is written FE FF.
  void Le(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t>& b_;
};

// The Members overloads fix the byte order of each record. The comma operator guarantees
// evaluation from left to right; the same calls as function arguments would have no such order.
// The order is not that of the image: here dup_call comes before closure, in WriteChannel after
// it.
void Members(Whole& w, const ChannelData& c) {
  w(c.ID), w(c.Valid), w(c.RX_Fre), w(c.Dup), w(c.Offset_Fre), w(c.Type), w(c.Power), w(c.WN), w(c.Invert);
  w(c.OVIE), w(c.OacsuSet), w(c.TalkAround), w(c.Dec_Type), w(c.Dec_CTCSS), w(c.Dec_DCS), w(c.Enc_Type);
  w(c.Enc_CTCSS), w(c.Enc_DCS), w(c.Define_CTCSS), w(c.Call_ID), w(c.Own_ID), w(c.Ptt_ID), w(c.RepLock);
  w(c.SQLCON), w(c.ScanList), w(c.GroupID), w(c.RPGA), w(c.RPGRCODE_2T), w(c.RPGRCODE_5T), w(c.DTMFCode);
  w(c.CC), w(c.Slot), w(c.TDMA), w(c.TRUNK), w(c.BS_Mode), w(c.EMG_Key), w(c.Alone), w(c.Reserved_EMG_Code);
  w(c.EMG_Kind), w(c.Name), w(c.Call_ID_Index), w(c.GroupID_Index), w(c.R2ToneDecGroup), w(c.link_measure);
  w(c.simplex), w(c.AprsUpKind), w(c.AprsUpDate), w(c.DigiAprsUpDate), w(c.DigiAprsUpNum), w(c.Offset_Fre_Ex);
  w(c.CurRoamZone), w(c.Response), w(c.DisturE), w(c.DisturFreq), w(c.dup_call), w(c.closure), w(c.tx_int);
  w(c.roam_forbid), w(c.NormalEmgCode), w(c.mul_emg), w(c.random_emg), w(c.set_tdma_item_en), w(c.msg_rec);
  w(c.DataAckDisable), w(c.R5ToneBot), w(c.R5ToneEot), w(c.AutoScan), w(c.TxTalkAliasEn), w(c.ExtFlag1);
  w(c.ExtFlag2), w(c.AprsReportFreq), w(c.reserved1);
}
void Members(Whole& w, const SelfCodeData& p) { w(p.ID), w(p.Valid), w(p.Code), w(p.CC), w(p.Name), w(p.Reserved_Name); }
// CH_Index goes out in full whatever CH_Count says, so each zone record has the same size.
void Members(Whole& w, const Zone& z) {
  w(z.ID), w(z.Valid), w(z.CH_Count), w(z.CH_Index), w(z.CurWorkCH), w(z.CurWorkCH_Sub), w(z.reserved1);
  w(z.ZoneName), w(z.reserved2), w(z.ZoneHide), w(z.reserved3);
}
// The zone indices form one complete array and the channel indices another; they are not
// interleaved per member as in the image.
void Members(Whole& w, const ScanList& s) {
  w(s.ID), w(s.Valid), w(s.Name), w(s.Reserved_Name), w(s.Scn_Mode), w(s.Scn_PriorityCh), w(s.Scn_PriorityCH1);
  w(s.Scn_PriorityCH2), w(s.Scn_RevertCh), w(s.Scn_LookBackTimeA), w(s.Scn_LookBackTimeB), w(s.Scn_DropoutDelay);
  w(s.Scn_DwellTime), w(s.Scn_Ext1), w(s.Scn_Ext2), w(s.Scn_Ext3), w(s.CH_Count), w(s.Zone_Index), w(s.CH_Index);
  w(s.reserved1);
}
void Members(Whole& w, const CommunicationUnit& c) {
  w(c.ID), w(c.Valid), w(c.CallID), w(c.Num), w(c.CBName), w(c.Reserved_Name), w(c.reserved1);
}
// Also used for the contact nested in the alarm settings. MyFriend is part of the record here,
// where the image keeps a separate list.
void Members(Whole& w, const Contact& c) {
  w(c.ID), w(c.Valid), w(c.Call_Type), w(c.Name), w(c.Reserved_Name), w(c.City), w(c.Reserved_City), w(c.Code);
  w(c.Ring), w(c.CallSign), w(c.Reserved_CallSign), w(c.Prov), w(c.Reserved_Prov), w(c.Country);
  w(c.Reserved_Country), w(c.Remarks), w(c.Reserved_Remarks), w(c.MyFriend);
}
void Members(Whole& w, const GCall_List& g) { w(g.ID), w(g.Valid), w(g.G_Name), w(g.G_Count), w(g.G_Call); }
void Members(Whole& w, const SMSData& s) {
  w(s.ID), w(s.Valid), w(s.Type), w(s.Readed), w(s.NextIndex), w(s.NoteAdd), w(s.Seq), w(s.SectorNum);
  w(s.Duration), w(s.Size), w(s.Attr), w(s.Code), w(s.reserved1), w(s.Context), w(s.reserved2);
}
void Members(Whole& w, const Fmdata& f) { w(f.ID), w(f.Valid), w(f.Scan), w(f.RxFre), w(f.reserved1); }
void Members(Whole& w, const EMG_Code& e) { w(e.Code_N), w(e.Code_E); }
void Members(Whole& w, const List44Data& l) { w(l.ID), w(l.Valid), w(l.Body); }
void Members(Whole& w, const List52Data& l) { w(l.ID), w(l.Valid), w(l.Body); }
// The one record whose size varies, through the variable byte array: a Bytes without a dimension
// takes just two bytes.
void Members(Whole& w, const List52Ext& l) { w(l.Value), w(l.Bytes); }
void Members(Whole& w, const ToneTip& t) { w(t.Freq), w(t.Time); }
void Members(Whole& w, const Tone2_Decode& t) {
  w(t.ID), w(t.Valid), w(t.FirstTone), w(t.SecondTone), w(t.Decode_ACK), w(t.ToneShow), w(t.reserved1);
}
// Members are grouped by width, so the order differs widely from WriteOption: the 16-bit values
// first, then bytes around the four singles, then the texts.
void Members(Whole& w, const Option& p) {
  for (int16_t f : {p.Beep, p.DSP, p.KeyLock, p.AutoPowerOff, p.TOT, p.Language, p.StartDspSet, p.Password, p.Step,
                    p.SQL1, p.SQL2, p.ScanType, p.MicLevel, p.RMV1, p.RMV2, p.STE_Type, p.STE_Freq, p.GroupTalkHold,
                    p.PersonTalkHold, p.PreWave, p.Preamble, p.Work_FMCH, p.FM_VFO, p.Work_Zone1, p.Work_Zone2,
                    p.FM_En, p.Record_En, p.MonType, p.Lightness, p.AutoBKLightTime, p.Gps, p.MsgRing, p.FreqDis,
                    p.FmMon, p.MainState, p.SubMode, p.TBST, p.CallRing, p.TmZone, p.TalkTips, p.OverVoice,
                    p.SqOnVoice, p.IdleWait, p.MissCallFilter, p.Boot_Sound, p.TalkOverPoint, p.MaxVol})
    w(f);
  for (uint8_t f : {p.DigiStunKillEn, p.RemoteMoniEn, p.GpsReplyEn, p.PfLongTime, p.VolNoteEn, p.AutoRepeater,
                    p.DigiMoni, p.DigiMoniCc, p.DigiMoniId, p.DigiMoniSlot, p.LastCallDis, p.AnaHoldTime,
                    p.DateDisKind, p.GpsTextUsed, p.EnSoundEffect})
    w(f);
  for (double f : {p.VfoScanFreq0, p.VfoScanFreq1, p.VfoScanFreq2, p.VfoScanFreq3}) w.Single(f);
  for (uint8_t f : {p.UhfAutoRep, p.VhfAutoRep, p.CurTalkPathHold, p.PriZoneA, p.PriZoneB, p.RecordDelay,
                    p.CallModeDisKind, p.BlueToothOn, p.MicInBlueTooth, p.SpkInBlueTooth, p.WtRecordNote,
                    p.MeasurePeriod, p.BhtMicGain, p.BhtSpkGain, p.ChanNumDisKind, p.MenuDisWorkContact,
                    p.WanderPerod, p.Ext_Opt1, p.WanderEffectWait, p.Ext_Opt2})
    w(f);
  w(p.pf), w(p.Start_Char), w(p.Start_Char2), w(p.Password_Char), w(p.reserved1);
  // These five flags describe the layout that holds them. WriteOptimisedLayout and
  // WritePlainLayout set them in a copy of the header before it is written, and File_Optimization
  // comes last in the record.
  for (uint8_t f : {p.Scan_Pri_Current, p.GroupCallS_Ext, p.Contact_Compression, p.RX_Contact_Compression,
                    p.File_Optimization})
    w(f);
}
// The frequencies lead as full 8-byte doubles, and the ExOpt bytes run in numeric order with no
// version test. In WriteOptionalEx both differ.
void Members(Whole& w, const Optional_Ex& x) {
  for (double f : {x.AutoRepFreq0, x.AutoRepFreq1, x.AutoRepFreq2, x.AutoRepFreq3}) w(f);
  for (uint8_t f :
       {x.AutoRepeaterB, x.BookOwnId, x.StartChUse, x.StartZone1, x.StartZone2, x.StartCurChan1, x.StartCurChan2,
        x.CurRoamZone, x.BsModeCheck, x.TimeBsCheck, x.BsCheckTimes, x.FixRomanStartOp, x.TxDimWait, x.DiviDisEn,
        x.LastHeardChanSet, x.ChanNameColour, x.OutRepNote, x.RxDimWait, x.TimeRoamOn, x.OutNoteTimes,
        x.TimeTotForbid, x.VOX, x.VoxDelay, x.BhtHoldTime, x.HandSpkPath, x.CallSignRedDis, x.DisUnitSet,
        x.BhtPttHold, x.PttSleepTime, x.FanCtrl, x.CurWxChan, x.GpsMode, x.DialGroupHold, x.DialPrivateHold,
        x.KeyPushS, x.KeyPushL, x.ChanNameColourB, x.WorkCharDisColour, x.DigiEmgKind, x.comVersion, x.bkpic,
        x.TotPreEn, x.BhtHoldDelay, x.SteTime, x.ExOpt01, x.ExOpt02, x.ExOpt03, x.ExOpt04, x.ExOpt05, x.ExOpt06,
        x.ExOpt07, x.ExOpt08, x.ExOpt09, x.ExOpt10, x.ExOpt11, x.ExOpt12, x.ExOpt13, x.ExOpt14, x.ExOpt15,
        x.ExOpt16, x.ExOpt17, x.ExOpt18, x.ExOpt19, x.ExOpt20, x.ExOpt21, x.ExOpt22, x.ExOpt23, x.ExOpt24,
        x.ExOpt25, x.ExOpt26, x.ExOpt27, x.ExOpt28, x.ExOpt29, x.ExOpt30, x.ExOpt31, x.ExOpt32, x.ExOpt33,
        x.ExOpt34, x.ExOpt35, x.ExOpt36, x.ExOpt37, x.ExOpt38})
    w(f);
  w(x.reserved1);
}
void Members(Whole& w, const Tone5Infomation2& t) {
  w(t.CodeType), w(t.UncodeAck), w(t.ToneCount), w(t.Tones), w(t.ToneShow), w(t.reserved1);
}
void Members(Whole& w, const Tone5Info& t) {
  w(t.ID), w(t.Valid), w(t.CodeType), w(t.ToneSet), w(t.ToneCount), w(t.ToneLong), w(t.Tones), w(t.ToneShow);
  w(t.reserved1);
}
// InfoCode, the start and end codes and Info expand through the two overloads above, with each
// entry written whether it is used or not.
void Members(Whole& w, const Tone5Data& t) {
  w(t.Ptt_ID), w(t.UncodeAck), w(t.UncodeToneSet), w(t.UncodeToneCount), w(t.UncodeToneLong);
  w(t.UncodeTones_Reserved), w(t.EncodeDelay), w(t.EndTM), w(t.LockOutTM), w(t.UncodeResetTime), w(t.FirstDelay);
  w(t.Beep), w(t.ANI_InterChar), w(t.StopTimeCode), w(t.StopTime), w(t.DecodeTime), w(t.FirstDelayAfterStop);
  w(t.UncodeTones2), w(t.UncodeOptionBits), w(t.reserved1), w(t.UncodeOptionFlag), w(t.InfoCode);
  w(t.Tone5InfoStart), w(t.Tone5InfoEnd), w(t.Info), w(t.CurTone5DefineTS);
}
// The text comes before the length; the image has them the other way round.
void Members(Whole& w, const DTMFCode& c) { w(c.Code), w(c.Length); }
void Members(Whole& w, const DTMFData& d) {
  w(d.DTMFEncInfo), w(d.DTMFEncStart), w(d.DTMFEncEnd), w(d.DTMFKill), w(d.DTMFStun), w(d.InterCode);
  w(d.GroupCode), w(d.UncodeAck), w(d.DTMF_TM), w(d.EncodeDelay), w(d.DTMF_DECTM), w(d.DTMFID), w(d.DTMF_Beep);
  w(d.DTMF_ENDTM), w(d.DTMF_LOCKOUTTM), w(d.DTMFSpeed), w(d.PTTID), w(d.D_Code), w(d.reserved1);
}
void Members(Whole& w, const tone2inf& t) {
  w(t.ID), w(t.Valid), w(t.FirstTone), w(t.SecondTone), w(t.ToneShow), w(t.reserved1);
}
void Members(Whole& w, const Tone2Data& t) {
  w(t.Decode_FirstTone), w(t.Decode_SecondTone), w(t.Decode_ACK), w(t.Tone1), w(t.Tone2), w(t.LongTone);
  w(t.Interval), w(t.ResetTime), w(t.Beep), w(t.DecodeType), w(t.reserved1), w(t.Inf);
}
void Members(Whole& w, const alert_Information& a) {
  for (int16_t f : {a.AnaKind, a.ToneType, a.Tone_ID, a.Time, a.Tx_Time, a.Rx_Time, a.AnaChan, a.Set1, a.Cycle,
                    a.DigiKind, a.DigiChan, a.Digi_Time, a.Digi_Tx_Time, a.Digi_Rx_Time, a.Digi_Set, a.Digi_Cycle,
                    a.AloneTime, a.AloneProTime, a.AloneAck, a.DigiAlarmRevEn})
    w(f);
  // The contact is written as a complete record here, not as the five bytes of the image.
  w(a.AlarmContact), w(a.SMS_Str), w(a.D_Stun_Str), w(a.D_Kill_Str), w(a.D_Awake_Str);
}
void Members(Whole& w, const QiuckCall& q) { w(q.Kind), w(q.Call_ID); }
// Valid precedes ID in this record, unlike in the list records above.
void Members(Whole& w, const StatusInformation& s) { w(s.Valid), w(s.ID), w(s.Content); }
void Members(Whole& w, const OneKeys& k) {
  w(k.Kind), w(k.MenuType), w(k.CallAttr), w(k.CallList), w(k.CallKind), w(k.Content_ID), w(k.Call_ID_Index);
  w(k.Content_Index);
}
void Members(Whole& w, const DataHeadRecord& h) {
  w(h.Model), w(h.Band), w(h.Version), w(h.Tone5SetData), w(h.DTMFSetData), w(h.Tone2SetData), w(h.OptionData);
  w(h.AlertData), w(h.QuickCallList), w(h.StatusInfoList), w(h.OneKeyList);
}

// Writes each entry, used or not, and no count. A record's place then follows from its index and
// the record size, so no positions are needed.
template <class List>
void PutAll(std::vector<uint8_t>& out, const List& a) {
  Whole w(out);
  for (const auto& r : a) w(r);
}
// Writes the used entries alone and returns how many there were, for the caller to store. The
// position in the array is not written, so what remains of it is the ID inside the record, where
// there is one.
template <class List>
int32_t PutUsed(std::vector<uint8_t>& out, const List& a) {
  Whole w(out);
  int32_t n = 0;
  for (const auto& r : a)
    if (r.Valid > 0) {
      w(r);
      ++n;
    }
  return n;
}

// The settings record: DataHead whole, or the oldest record (header, 200 16-bit values, the
// groups, one-touch keys).
void PutHead(std::vector<uint8_t>& out, const DataHeadRecord& h, bool oldest) {
  Whole w(out);
  if (!oldest) {
    w(h);
    return;
  }
  w(h.Model), w(h.Band), w(h.Version);
  // Fills 400 bytes with the values 1000 to 1199. The cast is needed: a plain int would select the
  // four-byte overload and double the block.
  for (int i = 0; i < 200; ++i) w(static_cast<int16_t>(1000 + i));   // carries nothing
  w(h.Tone5SetData), w(h.DTMFSetData), w(h.Tone2SetData), w(h.OptionData), w(h.AlertData);
  w(h.QuickCallList), w(h.StatusInfoList);
  // The oldest record has 18 one-touch keys, so the remaining keys of the array are left out.
  for (std::size_t i = 0; i < 18; ++i) w(h.OneKeyList[i]);
}

}  // namespace

// Gives the shorter group list record: 20 characters of the name and the first 14 members. G_Count
// is copied as it is. The plain layout uses this form throughout, the optimised one when
// groupCallsExt is off.
std::vector<uint8_t> OldGroupListRecord(const GCall_List& g) {
  std::vector<uint8_t> out;
  Whole w(out);
  w(g.ID), w(g.Valid);
  FixedText<20> name;
  name.ClearBlank();
  // Copies by character; the conversion to 20 bytes happens in Whole, so in a multi-byte code page
  // fewer than 20 characters may fit.
  for (std::size_t i = 0; i < 20; ++i) name[i] = g.G_Name[i];
  w(name), w(g.G_Count);
  for (std::size_t i = 0; i < 14; ++i) w(g.G_Call[i]);
  return out;
}

// Writes the settings, a table of 100 counts, then the used records of each list, and finally some
// lists in full. A reader needs the counts to find its way, since the lists follow each other
// without markers.
std::vector<uint8_t> WriteOptimisedLayout(const CodeplugData& d, const OldLayoutOptions& opt) {
  std::vector<uint8_t> out;
  // Works on a copy because d is const and the flags must match opt. They have to be set before
  // PutHead, which writes them out at once.
  DataHeadRecord h = d.DataHead;
  h.OptionData.File_Optimization = 1;
  h.OptionData.Contact_Compression = opt.contactCompression ? 1 : 0;
  h.OptionData.RX_Contact_Compression = opt.rxContactCompression ? 1 : 0;
  h.OptionData.GroupCallS_Ext = opt.groupCallsExt ? 1 : 0;
  h.OptionData.Scan_Pri_Current = opt.scanPriCurrent ? 1 : 0;
  PutHead(out, h, opt.oldestHeader);

  // The counts, filled in once the records are written.
  const std::size_t countsAt = out.size();
  out.resize(out.size() + 400, 0);
  // Slots 0 to 16 are used below; the rest stay zero.
  std::array<int32_t, 100> counts{};
  counts[0] = PutUsed(out, d.CHs);
  counts[1] = PutUsed(out, d.Persons);
  counts[2] = PutUsed(out, d.Zones);
  counts[3] = PutUsed(out, d.Scans);
  counts[4] = PutUsed(out, d.CBs);
  // Writes one contact list in either form and stores its count in the given slot. The packed form
  // has a four-byte length before its data, which the count does not replace, because it tells
  // contacts and not bytes.
  auto contacts = [&](bool packed, bool rx, int slot) {
    if (packed) {
      const auto r = rx ? Mod_Contact_Compression::SetCompressionByRxContacts(d)
                        : Mod_Contact_Compression::SetCompressionByContacts(d);
      if (!r.ok) throw std::runtime_error("fixture: contacts cannot be packed: " + r.message);
      const int32_t len = Mod_Contact_Compression::ContactCompressLen;
      Whole{out}(len);
      const auto bytes = Mod_Contact_Compression::ContactCompressData().first(static_cast<std::size_t>(len));
      out.insert(out.end(), bytes.begin(), bytes.end());
      // The number of contacts comes from the compressor's own result, not from a separate pass
      // over the list.
      counts[static_cast<std::size_t>(slot)] = r.packed;
    } else {
      counts[static_cast<std::size_t>(slot)] = rx ? PutUsed(out, d.RX_Contacts) : PutUsed(out, d.Contacts);
    }
  };
  // The two calls run one after the other, and each copies its packed data before returning, since
  // the second compression overwrites the shared result of the first.
  contacts(opt.contactCompression, false, 5);
  contacts(opt.rxContactCompression, true, 6);
  counts[7] = PutUsed(out, d.List44A);
  counts[8] = PutUsed(out, d.List44B);
  counts[9] = PutUsed(out, d.List44C);
  counts[10] = PutUsed(out, d.SMS9);
  counts[11] = PutUsed(out, d.SMS10);
  counts[12] = PutUsed(out, d.SMS11);
  counts[13] = PutUsed(out, d.PreSMSs);
  counts[14] = PutUsed(out, d.FMs);
  counts[15] = PutUsed(out, d.List52);
  // The extensions follow after all the List52 records, filtered by the Valid of the record at the
  // same index. They have no count of their own; slot 15 serves both.
  for (std::size_t i = 0; i < d.List52.size(); ++i)
    if (d.List52[i].Valid > 0) Whole{out}(d.List52Ext[i]);
  int32_t groups = 0;
  for (const GCall_List& g : d.GCalls) {
    if (g.Valid <= 0) continue;
    // The choice must match the GroupCallS_Ext flag set in the header above, because the two
    // record forms differ in size.
    if (opt.groupCallsExt) Whole{out}(g);
    else {
      const auto rec = OldGroupListRecord(g);
      out.insert(out.end(), rec.begin(), rec.end());
    }
    ++groups;
  }
  counts[16] = groups;
  // From here on lists are written in full and have no slot in the count table.
  PutAll(out, d.EMG_Codes);
  PutAll(out, d.AutoRepFreqs);
  PutAll(out, d.Tone2_Decodes);
  PutAll(out, d.ToneTip_S);
  PutAll(out, d.ToneTip_E);
  PutAll(out, d.ToneTip_O);
  Whole{out}(d.GpsExampleText);
  Whole{out}(d.OptionalExData);

  for (std::size_t i = 0; i < counts.size(); ++i) {
    const uint32_t u = static_cast<uint32_t>(counts[i]);
    // Addresses the table by offset, not by a pointer taken earlier, because the vector may have
    // moved while the records were appended. Slot 2 starts at countsAt + 8.
    for (int k = 0; k < 4; ++k) out[countsAt + 4 * i + static_cast<std::size_t>(k)] = static_cast<uint8_t>(u >> (8 * k));
  }
  // Can lengthen the result with zeros but not shorten it; a padTo of 0 changes nothing.
  if (opt.padTo > out.size()) out.resize(opt.padTo, 0);
  return out;
}

// Writes every list at full length with no count table, so unused records take up space as well.
// The group lists are in the short form, and the layout ends with the 2-tone decode list, without
// the tone sequences, GPS text and extended settings of the optimised one.
std::vector<uint8_t> WritePlainLayout(const CodeplugData& d, bool oldestHeader) {
  std::vector<uint8_t> out;
  DataHeadRecord h = d.DataHead;
  // Changes this one flag in the copy; the other four keep what d held.
  h.OptionData.File_Optimization = 0;
  PutHead(out, h, oldestHeader);
  PutAll(out, d.CHs);
  PutAll(out, d.Persons);
  PutAll(out, d.Zones);
  PutAll(out, d.Scans);
  PutAll(out, d.CBs);
  PutAll(out, d.Contacts);
  PutAll(out, d.RX_Contacts);
  PutAll(out, d.List44A);
  PutAll(out, d.List44B);
  PutAll(out, d.List44C);
  PutAll(out, d.SMS9);
  PutAll(out, d.SMS10);
  PutAll(out, d.SMS11);
  PutAll(out, d.PreSMSs);
  PutAll(out, d.FMs);
  PutAll(out, d.List52);
  PutAll(out, d.List52Ext);
  for (const GCall_List& g : d.GCalls) {
    const auto rec = OldGroupListRecord(g);
    out.insert(out.end(), rec.begin(), rec.end());
  }
  PutAll(out, d.EMG_Codes);
  PutAll(out, d.AutoRepFreqs);
  PutAll(out, d.Tone2_Decodes);
  return out;
}

// Gives the bytes of a single record, exactly as they stand inside the older layouts.
template <class R>
std::vector<uint8_t> WholeRecord(const R& record) {
  std::vector<uint8_t> out;
  Whole{out}(record);
  return out;
}
// The template body is in this source file, so other source files can link against just the types
// instantiated here. A further record type needs a Members overload and a line in this list.
template std::vector<uint8_t> WholeRecord(const ChannelData&);
template std::vector<uint8_t> WholeRecord(const SelfCodeData&);
template std::vector<uint8_t> WholeRecord(const Zone&);
template std::vector<uint8_t> WholeRecord(const ScanList&);
template std::vector<uint8_t> WholeRecord(const CommunicationUnit&);
template std::vector<uint8_t> WholeRecord(const Contact&);
template std::vector<uint8_t> WholeRecord(const GCall_List&);
template std::vector<uint8_t> WholeRecord(const SMSData&);
template std::vector<uint8_t> WholeRecord(const Fmdata&);
template std::vector<uint8_t> WholeRecord(const EMG_Code&);
template std::vector<uint8_t> WholeRecord(const List44Data&);
template std::vector<uint8_t> WholeRecord(const List52Data&);
template std::vector<uint8_t> WholeRecord(const List52Ext&);
template std::vector<uint8_t> WholeRecord(const ToneTip&);
template std::vector<uint8_t> WholeRecord(const Tone2_Decode&);
template std::vector<uint8_t> WholeRecord(const Optional_Ex&);
template std::vector<uint8_t> WholeRecord(const DataHeadRecord&);

void WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // One check covers both steps: when the file cannot be opened the stream is already in a failed
  // state, the write does nothing, and the error is reported here.
  if (!f) throw std::runtime_error("fixture: cannot write " + path);
}

}  // namespace VersionFixture
