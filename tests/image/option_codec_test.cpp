/*
 * Checks the codec pair that moves the option settings between the live codeplug and the image,
 * together with the fixed texts, talker alias, APRS and roaming areas handled by the same calls.
 * Tables of image address and field pointer serve the golden-byte, read-rule and round-trip tests
 * alike. The tests share global state: a reset comes first, then the settings, then the encoder or
 * decoder, whose outcome is read from LastEncode or LastDecode, while a ScriptedUI collects the
 * messages. The failure tests depend on the order in which the sections run and on the block marks
 * being set late.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "codec_test_support.h"
#include "image/codec_aprs.h"
#include "image/codec_option.h"
#include "image/codec_roaming.h"
#include "image/comm.h"
#include "model/codeplug_sets.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

// Expected vectors are indexed by address less this base, so 0x2500040 is element 0x40.
constexpr uint32_t kBlock = 0x2500000;

// Both accessors return references to the live records, so the tests set and check the same
// objects the codec works on.
Option& Opt() { return Codeplug::DataHead(Data).OptionData; }
Optional_Ex& Ex() { return Codeplug::OptionalExData(Data); }

// The 27 16-bit settings at 0x2500000 .. 0x250001A, in image order.
std::vector<int16_t*> HeadSettings() {
  // The position in this list is the offset in the image: element 0 is 0x2500000 and element 26 is
  // 0x250001A. Inserting or swapping an entry moves the expected address of others. The fields are
  // 16 bits wide but get one byte each, so 0 to 255 is what fits.
  Option& o = Opt();
  return {&o.Beep,      &o.DSP,       &o.KeyLock,       &o.AutoPowerOff,   &o.TOT,        &o.Language,
          &o.StartDspSet, &o.Password, &o.Step,        &o.SQL1,           &o.SQL2,       &o.ScanType,
          &o.MicLevel,  &o.RMV1,      &o.RMV2,          &o.STE_Type,       &o.STE_Freq,   &o.GroupTalkHold,
          &o.PersonTalkHold, &o.PreWave, &o.Preamble,   &o.Work_FMCH,      &o.FM_VFO,     &o.Work_Zone1,
          &o.Work_Zone2, &o.FM_En,    &o.Record_En};
}

// Byte settings of the option block that travel unchanged (address, field).
struct PlainByte {
  uint32_t addr;
  uint8_t* field;
};
std::vector<PlainByte> PlainOptionBytes() {
  // The pointers lead into the live records, so callers set and check settings through them. Gaps
  // in the addresses belong to fields with a form of their own, such as 0x2500037 among the masked
  // fields and 0x250009C among the references.
  Option& o = Opt();
  Optional_Ex& x = Ex();
  return {{0x2500033, &o.PfLongTime},     {0x2500034, &o.VolNoteEn},       {0x2500035, &o.AutoRepeater},
          {0x2500036, &o.DigiMoni},       {0x250003C, &o.AnaHoldTime},     {0x250003D, &o.DateDisKind},
          {0x25000A1, &o.RecordDelay},    {0x25000A2, &o.CallModeDisKind}, {0x25000A4, &o.BlueToothOn},
          {0x25000A5, &o.MicInBlueTooth}, {0x25000A6, &o.SpkInBlueTooth},  {0x25000A7, &o.WtRecordNote},
          {0x25000A8, &o.MeasurePeriod},  {0x25000A9, &o.BhtMicGain},      {0x25000AA, &o.BhtSpkGain},
          {0x25000AB, &o.ChanNumDisKind}, {0x25000AC, &o.MenuDisWorkContact}, {0x25000AD, &o.WanderPerod},
          {0x25000AE, &x.CallSignRedDis}, {0x25000AF, &x.DisUnitSet},      {0x25000B1, &o.WanderEffectWait},
          {0x25000B2, &x.WorkCharDisColour}, {0x25000B3, &x.bkpic},        {0x25000B5, &x.ExOpt05},
          {0x25000B6, &x.AutoRepeaterB},  {0x25000B9, &x.StartZone1},      {0x25000BA, &x.StartZone2},
          {0x25000BD, &x.CurRoamZone},    {0x25000BE, &x.BsModeCheck},     {0x25000BF, &x.TimeBsCheck},
          {0x25000C0, &x.BsCheckTimes},   {0x25000C1, &x.FixRomanStartOp}, {0x25000C2, &x.TxDimWait},
          {0x25000C3, &x.DiviDisEn},      {0x25000C4, &x.LastHeardChanSet}, {0x25000C5, &x.ChanNameColour},
          {0x25000C6, &x.OutRepNote},     {0x25000C7, &x.RxDimWait},       {0x25000C8, &x.TimeRoamOn},
          {0x25000DE, &x.OutNoteTimes},   {0x25000DF, &x.TimeTotForbid},   {0x25000E0, &x.VOX},
          {0x25000E1, &x.VoxDelay},       {0x25000E2, &x.BhtHoldTime},     {0x25000E3, &x.BhtHoldDelay}};
}

// 16-bit byte settings outside the first run.
struct PlainWord {
  uint32_t addr;
  int16_t* field;
};
std::vector<PlainWord> PlainOptionWords() {
  Option& o = Opt();
  // DTMFSpeed belongs to the DTMF record although its byte lies in the option block. Tests that
  // clear or compare the settings therefore have to handle that record too.
  return {{0x250001B, &Codeplug::DataHead(Data).DTMFSetData.DTMFSpeed},
          {0x250001C, &o.MonType},  {0x250001D, &o.Lightness}, {0x250001E, &o.AutoBKLightTime},
          {0x250001F, &o.Gps},      {0x2500021, &o.FreqDis},   {0x2500022, &o.FmMon},
          {0x2500023, &o.MainState}, {0x2500024, &o.SubMode},  {0x2500025, &o.TBST},
          {0x2500027, &o.TmZone},   {0x2500028, &o.TalkTips},  {0x2500029, &o.OverVoice},
          {0x250002A, &o.SqOnVoice}, {0x250002B, &o.IdleWait}, {0x250002C, &o.MissCallFilter}};
}

// Settings read back with a mask (address, field, mask), 16-bit or byte.
struct Masked {
  uint32_t addr;
  // One of w and b is set and the other is null, which tells whether the field is 16 or 8 bits
  // wide.
  int16_t* w;
  uint8_t* b;
  // The masks are runs of low bits (1, 3 and 0x0F), so a value from 0 to the mask reads back
  // unchanged. The random settings use the mask as their upper limit for this reason.
  int mask;
};
std::vector<Masked> MaskedOptionFields() {
  Option& o = Opt();
  Optional_Ex& x = Ex();
  return {{0x2500020, &o.MsgRing, nullptr, 1},        {0x2500026, &o.CallRing, nullptr, 1},
          {0x250002D, &o.Boot_Sound, nullptr, 1},     {0x250002E, &o.TalkOverPoint, nullptr, 1},
          {0x250002F, &o.MaxVol, nullptr, 0x0F},      {0x2500030, nullptr, &o.DigiStunKillEn, 1},
          {0x2500031, nullptr, &o.RemoteMoniEn, 1},   {0x2500032, nullptr, &o.GpsReplyEn, 1},
          {0x2500037, nullptr, &o.DigiMoniCc, 1},     {0x2500038, nullptr, &o.DigiMoniId, 1},
          {0x2500039, nullptr, &o.DigiMoniSlot, 1},   {0x250003A, nullptr, &o.LastCallDis, 3},
          {0x250003E, nullptr, &o.GpsTextUsed, 1},    {0x250003F, nullptr, &o.EnSoundEffect, 1},
          {0x250009E, nullptr, &o.CurTalkPathHold, 1}, {0x25000B4, nullptr, &o.Ext_Opt2, 1},
          {0x25000B7, nullptr, &x.BookOwnId, 1},      {0x25000B8, nullptr, &x.StartChUse, 1}};
}

// References (address, field, highest reference that reads back).
struct RefField {
  uint32_t addr;
  uint8_t* field;
};
std::vector<RefField> RefFields() {
  // These fields are stored less one, with FF for none: 1 becomes 00 and 250 becomes F9. 250 is
  // the highest reference that the round trip uses.
  Option& o = Opt();
  Optional_Ex& x = Ex();
  return {{0x250009C, &o.UhfAutoRep}, {0x250009D, &o.VhfAutoRep},     {0x250009F, &o.PriZoneA},
          {0x25000A0, &o.PriZoneB},   {0x25000BB, &x.StartCurChan1}, {0x25000BC, &x.StartCurChan2}};
}

// Talker alias block bytes (address, field).
std::vector<PlainByte> TalkAliasBytes() {
  Talk_Alias& t = Codeplug::TalkAliasData(Data);
  Optional_Ex& x = Ex();
  // 0x2501402 to 0x250141D are absent here because they hold the 27 name characters and a zero
  // byte: offset 2 + 27 = 0x1D. The tests deal with the name separately.
  std::vector<PlainByte> v = {
      {0x2501400, &t.SctTxTalkAliasEn}, {0x2501401, &t.SctTxTalkAliasKind}, {0x250141E, &t.SctRxTalkAliasDis},
      {0x250141F, &t.SctTalkAliasForm}, {0x2501420, &t.WxAlarm},            {0x2501421, &t.RepMode},
      {0x2501422, &t.KeyVoice},         {0x2501423, &t.SpkMode},            {0x2501424, &t.GpsAntMode},
      {0x2501425, &x.HandSpkPath},      {0x2501426, &x.GpsMode},            {0x2501427, &x.BhtPttHold},
      {0x2501428, &x.PttSleepTime},     {0x2501429, &x.FanCtrl},            {0x250142A, &x.CurWxChan},
      {0x250142B, &x.DialGroupHold},    {0x250142C, &x.DialPrivateHold},    {0x250142D, &x.KeyPushS},
      {0x250142E, &x.KeyPushL},         {0x250142F, &x.ChanNameColourB},    {0x2501430, &x.DigiEmgKind},
      {0x2501431, &x.comVersion},       {0x2501432, &x.SteTime},            {0x2501433, &x.ExOpt01},
      {0x2501434, &x.ExOpt02},          {0x2501435, &x.ExOpt03},            {0x2501436, &x.ExOpt04},
      {0x2501449, &x.TotPreEn},         {0x250144A, &x.ExOpt24},            {0x250144B, &x.ExOpt25},
      {0x2501453, &x.ExOpt36},          {0x2501454, &x.ExOpt34},            {0x2501455, &x.ExOpt35},
      {0x2501456, &x.ExOpt37},          {0x2501457, &x.ExOpt38}};
  // Eighteen fields for the unbroken run 0x2501437 to 0x2501448; the array order gives the
  // address.
  uint8_t* six[] = {&x.ExOpt06, &x.ExOpt07, &x.ExOpt08, &x.ExOpt09, &x.ExOpt10, &x.ExOpt11,
                    &x.ExOpt12, &x.ExOpt13, &x.ExOpt14, &x.ExOpt15, &x.ExOpt16, &x.ExOpt17,
                    &x.ExOpt18, &x.ExOpt19, &x.ExOpt20, &x.ExOpt21, &x.ExOpt22, &x.ExOpt23};
  for (int i = 0; i < 18; ++i) v.push_back({0x2501437u + i, six[i]});
  // ExOpt25 at 0x250144B is followed directly by ExOpt27 at 0x250144C, since ExOpt26 has no byte
  // in the image. Numbers and addresses also part ways after this run, where ExOpt36 comes before
  // ExOpt34.
  uint8_t* late[] = {&x.ExOpt27, &x.ExOpt28, &x.ExOpt29, &x.ExOpt30, &x.ExOpt31, &x.ExOpt32, &x.ExOpt33};
  for (int i = 0; i < 7; ++i) v.push_back({0x250144Cu + i, late[i]});
  return v;
}

// The order is that of the image, twenty bytes per set: S from 0x2500060, E from 0x2500074 and O
// from 0x2500088. FillOptionFixture computes its addresses from the index in this array.
std::array<std::array<ToneTip, 5>*, 3> Tones() { return {&Codeplug::ToneTip_S(Data), &Codeplug::ToneTip_E(Data), &Codeplug::ToneTip_O(Data)}; }

// Takes an absolute image address, which must lie within the vector. The value must not exceed
// 65535, as higher bits are cut off: 1000 = 0x03E8 gives E8 03.
void PutLe16(std::vector<uint8_t>& e, uint32_t addr, uint32_t v) {
  e[addr - kBlock] = static_cast<uint8_t>(v & 0xFF);
  e[addr - kBlock + 1] = static_cast<uint8_t>(v >> 8);
}

// Lowest byte first, like PutLe16: 43,850,000 = 0x029D1910 gives 10 19 9D 02.
void PutLe32(std::vector<uint8_t>& e, uint32_t addr, uint32_t v) {
  for (int i = 0; i < 4; ++i) e[addr - kBlock + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A fixture for the whole option block: most settings hold the low byte of their own
// address, the rest exercise their forms. Returns the expected 240 bytes when the image
// held 0xEE everywhere before.
std::vector<uint8_t> FillOptionFixture() {
  std::vector<uint8_t> e(240, 0xEE);
  auto low = [](uint32_t a) { return static_cast<uint8_t>(a & 0xFF); };
  auto head = HeadSettings();
  // Value i is at the same time the low byte of the address, so two swapped settings show up as
  // two wrong bytes.
  for (std::size_t i = 0; i < head.size(); ++i) {
    *head[i] = static_cast<int16_t>(i);
    e[i] = static_cast<uint8_t>(i);
  }
  for (auto& w : PlainOptionWords()) {
    *w.field = low(w.addr);
    e[w.addr - kBlock] = low(w.addr);
  }
  for (auto& b : PlainOptionBytes()) {
    *b.field = low(b.addr);
    e[b.addr - kBlock] = low(b.addr);
  }
  // Masked on both sides: the value And 1.
  Opt().MsgRing = 3;   e[0x20] = 0x01;
  Opt().CallRing = 2;  e[0x26] = 0x00;
  Opt().Ext_Opt2 = 3;  e[0xB4] = 0x01;
  Ex().StartChUse = 2; e[0xB8] = 0x00;
  // Masked on reading only: written whole.
  Opt().Boot_Sound = 2;       e[0x2D] = 0x02;
  Opt().TalkOverPoint = 1;    e[0x2E] = 0x01;
  Opt().MaxVol = 0x1F;        e[0x2F] = 0x1F;
  Opt().DigiStunKillEn = 0x30; e[0x30] = 0x30;
  Opt().RemoteMoniEn = 0x31;  e[0x31] = 0x31;
  Opt().GpsReplyEn = 0x32;    e[0x32] = 0x32;
  Opt().DigiMoniCc = 0x37;    e[0x37] = 0x37;
  Opt().DigiMoniId = 0x38;    e[0x38] = 0x38;
  Opt().DigiMoniSlot = 0x39;  e[0x39] = 0x39;
  Opt().LastCallDis = 0x3A;   e[0x3A] = 0x3A;
  Opt().GpsTextUsed = 0x3E;   e[0x3E] = 0x3E;
  Opt().EnSoundEffect = 0x3F; e[0x3F] = 0x3F;
  Opt().CurTalkPathHold = 0x9E; e[0x9E] = 0x9E;
  Ex().BookOwnId = 0xB7;      e[0xB7] = 0xB7;
  e[0x3B] = 0x00;  // fixed
  // Scaled frequencies: MHz x 100000, little-endian.
  Opt().VfoScanFreq0 = 438.5f;  PutLe32(e, 0x2500040, 43850000);
  Opt().VfoScanFreq1 = 136.0f;  PutLe32(e, 0x2500044, 13600000);
  Opt().VfoScanFreq2 = 0.0f;    PutLe32(e, 0x2500048, 0);
  Opt().VfoScanFreq3 = 174.0f;  PutLe32(e, 0x250004C, 17400000);
  // These fields cover the ends of the scale: 671.08863 MHz is 0x03FFFFFF, the largest number the
  // decoder accepts, and 0.00001 MHz is a single unit.
  Ex().AutoRepFreq0 = 400.0;     PutLe32(e, 0x2500050, 40000000);
  Ex().AutoRepFreq1 = 145.0125;  PutLe32(e, 0x2500054, 14501250);
  Ex().AutoRepFreq2 = 671.08863; PutLe32(e, 0x2500058, 0x03FFFFFF);
  Ex().AutoRepFreq3 = 0.00001;   PutLe32(e, 0x250005C, 1);
  // Prompt tones.
  const int freqs[3][5] = {{1000, 0, 2000, 65535, 3000}, {1, 2, 3, 4, 5}, {0x1234, 0, 0, 0, 0x00FF}};
  // Times are stored in units of 10 ms by integer division: 95 gives 9, 9 gives 0 and 655359 gives
  // 65535, the highest that fits in 16 bits. Within a set the five frequencies come first and the
  // five times start ten bytes later.
  const int times[3][5] = {{95, 100, 0, 655359, 10}, {10, 20, 30, 40, 50}, {9, 19, 1000, 0, 5}};
  auto tones = Tones();
  for (int s = 0; s < 3; ++s)
    for (int k = 0; k < 5; ++k) {
      (*tones[s])[k].Freq = freqs[s][k];
      (*tones[s])[k].Time = times[s][k];
      PutLe16(e, 0x2500060 + 20 * s + 2 * k, static_cast<uint32_t>(freqs[s][k]));
      PutLe16(e, 0x250006A + 20 * s + 2 * k, static_cast<uint32_t>(times[s][k] / 10));
    }
  // References.
  Opt().UhfAutoRep = 0;    e[0x9C] = 0xFF;
  Opt().VhfAutoRep = 251;  e[0x9D] = 0xFA;
  Opt().PriZoneA = 1;      e[0x9F] = 0x00;
  Opt().PriZoneB = 250;    e[0xA0] = 0xF9;
  // Here the upper limit is applied on writing, so 251 becomes FF. VhfAutoRep 251 above is written
  // as FA and turned into 0 by the decoder.
  Ex().StartCurChan1 = 251; e[0xBB] = 0xFF;
  Ex().StartCurChan2 = 250; e[0xBC] = 0xF9;
  // Ext_Opt1 carries four bits at other positions.
  Opt().Ext_Opt1 = 0xFF;   e[0xB0] = 0x1B;
  // The twenty pf entries fill 0xC9 to 0xDC, one byte each and unchanged.
  for (int k = 0; k < 20; ++k) {
    Opt().pf[k] = static_cast<uint8_t>(0xC9 + k);
    e[0xC9 + k] = static_cast<uint8_t>(0xC9 + k);
  }
  // 0xA3, 0xDD and 0xE4 .. 0xEF are not the encoder's and keep 0xEE.
  return e;
}

// One run covers more than the option block: fixed texts, APRS and roaming follow in the same
// call, so a bad value in any of those sections also fails the encode.
void RunEncode() { Encoded(ModComm::SetCommDataByOption()); }

// A text as a field of n characters holds it: an optional zero character, then blanks.
std::u16string Padded(std::u16string text, bool nul, std::size_t n) {
  // The zero character counts towards n, and resize cuts as well as pads: "123" with a zero in 8
  // characters gives the three digits, the zero and four blanks, while a text that already fills
  // the field loses the zero.
  if (nul) text.push_back(u'\0');
  text.resize(n, u' ');
  return text;
}

// The decode section at which the test probe throws.

}  // namespace

// ---- golden bytes ----------------------------------------------------------------------

TEST(OptionCodec, OptionBlockGoldenBytes) {
  Reset();
  UI::ScriptedUI ui;
  std::vector<uint8_t> expected = FillOptionFixture();
  // With EE everywhere beforehand, a byte the encoder should leave alone is checked just like one
  // it writes. The fixture's expected vector assumes exactly this fill.
  ModComm::Image().fill(kBlock, 240, 0xEE);
  RunEncode();
  EXPECT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.Texts().empty());
  ExpectImage(kBlock, expected);
}

TEST(OptionCodec, TalkAliasBlockGoldenBytes) {
  Reset();
  UI::ScriptedUI ui;
  // The fill is eight bytes longer than the 0x58 bytes of the block, so a write past its end would
  // show.
  ModComm::Image().fill(0x2501400, 0x60, 0xEE);
  std::vector<uint8_t> e(0x58, 0xEE);
  for (auto& b : TalkAliasBytes()) {
    *b.field = static_cast<uint8_t>(b.addr & 0xFF);
    e[b.addr - 0x2501400] = static_cast<uint8_t>(b.addr & 0xFF);
  }
  Codeplug::TalkAliasData(Data).ExTxTalkAliasName.Set(std::string_view("TALKER  "));
  // The two trailing blanks are dropped and the rest of the 27 characters is zero: 6 + 21. The
  // byte at 0x1D after the name is written as zero as well.
  const std::vector<uint8_t> name = Cat({HexBytes("54 41 4C 4B 45 52"), Repeat(0, 21)});
  std::copy(name.begin(), name.end(), e.begin() + 2);
  e[0x1D] = 0x00;
  Ex().ExOpt26 = 0x77;  // not in the image
  RunEncode();
  ExpectImage(0x2501400, e);
  ExpectImage(0x2501458, Repeat(0xEE, 8));
  // 0x77 can come from ExOpt26 alone: the other fields hold address bytes up to 0x57 and the
  // letters of the name are lower than 0x77.
  for (uint32_t a = 0x2501400; a < 0x2501458; ++a) EXPECT_NE(ModComm::Image().view().u8(a), 0x77);
}

TEST(OptionCodec, FixedTextsGoldenBytes) {
  Reset();
  UI::ScriptedUI ui;
  Opt().Start_Char.Set(std::string_view("ABC"));
  Opt().Start_Char2.Set(std::string_view("Hello World 14"));
  Opt().Password_Char.Set(std::string_view("12345678"));
  Codeplug::GpsExampleText(Data).Set(std::string_view("0123456789ABCDEFGHIJKLMNOPQRSTUV"));
  // The fill shows how far each text area is written: 16 bytes for each start text, 8 for the
  // password without an end mark, and 33 for the GPS text, that is 32 characters and a zero.
  ModComm::Image().fill(0x2500600, 48, 0xEE);
  ModComm::Image().fill(0x2501280, 48, 0xEE);
  RunEncode();
  ExpectImage(0x2500600, Cat({HexBytes("41 42 43"), Repeat(0, 13)}));
  ExpectImage(0x2500610, Cat({HexBytes("48 65 6C 6C 6F 20 57 6F 72 6C 64 20 31 34 00 00")}));
  ExpectImage(0x2500620, Cat({HexBytes("31 32 33 34 35 36 37 38"), Repeat(0xEE, 8)}));
  ExpectImage(0x2501280, Cat({HexBytes("30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 "
                                  "51 52 53 54 55 56 00"),
                              Repeat(0xEE, 15)}));
}

TEST(OptionCodec, TextsUseTheSystemCodePage) {
  Reset();
  UI::ScriptedUI ui;
  ModMain::SysLCID = "407";  // CP1252 (the image code page would be the same here)
  Opt().Start_Char.Set(std::u16string_view(u"Grüße"));
  RunEncode();
  ASSERT_TRUE(LastEncode().ok());
  ExpectImage(0x2500600, Cat({HexBytes("47 72 FC DF 65"), Repeat(0, 11)}));
  // Replacing the live text makes sure that the one compared below was read from the image.
  Opt().Start_Char.Set(std::string_view("x"));
  RunDecoder(ModComm::GetOptionFromCommData);
  EXPECT_EQ(Clean(Opt().Start_Char), "Grüße");

  // A Simplified Chinese system: a double-byte character cannot be written one per byte.
  Reset();
  ModMain::SysLCID = "804";
  Opt().Start_Char.Set(std::u16string_view(u"AB中"));
  RunEncode();
  EXPECT_FALSE(LastEncode().ok());
  EXPECT_EQ(FirstLines({ui.Texts().back()}), std::vector<std::string>{"SetCommDataByOptionError"});
}

// ---- decoding ----------------------------------------------------------------------------

TEST(OptionCodec, DecodeOfTheGoldenImageAppliesTheReadRules) {
  Reset();
  UI::ScriptedUI ui;
  // The returned bytes are not needed here; this test is about how the same image reads back.
  FillOptionFixture();
  Opt().Start_Char.Set(std::string_view("ABC"));
  Opt().Password_Char.Set(std::string_view("12345678"));
  Opt().Start_Char2.Set(std::string_view("pw"));
  RunEncode();
  ASSERT_TRUE(LastEncode().ok());
  // The live settings are cleared after the encode, so the values checked below must come from the
  // image. The DTMF record and the tones are cleared too, because part of the option block is read
  // into them.
  Opt() = {};
  Ex() = {};
  Codeplug::DataHead(Data).DTMFSetData = {};
  for (auto* seq : Tones()) *seq = {};
  RunDecoder(ModComm::GetOptionFromCommData);
  EXPECT_TRUE(LastDecode().ok());
  EXPECT_TRUE(ui.Texts().empty());

  // Plain values come back whole.
  auto head = HeadSettings();
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(*head[i], static_cast<int16_t>(i));
  for (auto& w : PlainOptionWords()) EXPECT_EQ(*w.field, static_cast<int16_t>(w.addr & 0xFF)) << std::hex << w.addr;
  for (auto& b : PlainOptionBytes()) EXPECT_EQ(*b.field, b.addr & 0xFF) << std::hex << b.addr;
  // Masks.
  EXPECT_EQ(Opt().MsgRing, 1);
  EXPECT_EQ(Opt().CallRing, 0);
  // The image holds the full 2 and the mask is applied on reading, unlike CallRing, which was
  // already reduced to 0 on writing. Both end up as 0 by different routes.
  EXPECT_EQ(Opt().Boot_Sound, 0);
  EXPECT_EQ(Opt().TalkOverPoint, 1);
  EXPECT_EQ(Opt().MaxVol, 0x0F);
  EXPECT_EQ(Opt().DigiStunKillEn, 0);      // 0x30 And 1
  EXPECT_EQ(Opt().RemoteMoniEn, 1);        // 0x31 And 1
  EXPECT_EQ(Opt().LastCallDis, 2);         // 0x3A And 3
  EXPECT_EQ(Opt().EnSoundEffect, 1);
  EXPECT_EQ(Opt().Ext_Opt2, 1);
  EXPECT_EQ(Ex().StartChUse, 0);
  EXPECT_EQ(Ex().BookOwnId, 1);            // 0xB7 And 1
  // Scaled frequencies, with the top byte rule.
  EXPECT_EQ(Opt().VfoScanFreq0, 438.5f);
  EXPECT_EQ(Opt().VfoScanFreq1, 136.0f);
  EXPECT_EQ(Opt().VfoScanFreq3, 174.0f);
  EXPECT_DOUBLE_EQ(Ex().AutoRepFreq1, 145.0125);
  EXPECT_DOUBLE_EQ(Ex().AutoRepFreq2, 671.08863);
  EXPECT_DOUBLE_EQ(Ex().AutoRepFreq3, 0.00001);
  // Tones: times in 10 ms units, rounded down on the way in.
  EXPECT_EQ(Codeplug::ToneTip_S(Data)[0].Freq, 1000);
  EXPECT_EQ(Codeplug::ToneTip_S(Data)[0].Time, 90);
  EXPECT_EQ(Codeplug::ToneTip_S(Data)[3].Freq, 65535);
  // 655359 ms was stored as 65535 units and comes back as 65535 x 10, so the last digit is lost.
  EXPECT_EQ(Codeplug::ToneTip_S(Data)[3].Time, 655350);
  EXPECT_EQ(Codeplug::ToneTip_O(Data)[0].Time, 0);
  EXPECT_EQ(Codeplug::ToneTip_O(Data)[0].Freq, 0x1234);
  // References.
  EXPECT_EQ(Opt().UhfAutoRep, 0);
  EXPECT_EQ(Opt().VhfAutoRep, 0);   // 251 does not come back
  EXPECT_EQ(Opt().PriZoneA, 1);
  EXPECT_EQ(Opt().PriZoneB, 250);
  EXPECT_EQ(Ex().StartCurChan1, 0);
  EXPECT_EQ(Ex().StartCurChan2, 250);
  // Of the eight bits set before the encode, the ones that come back are 0x01, 0x08, 0x10 and
  // 0x20.
  EXPECT_EQ(Opt().Ext_Opt1, 0x39);
  for (int k = 0; k < 20; ++k) EXPECT_EQ(Opt().pf[k], 0xC9 + k);
  // Texts.
  EXPECT_EQ(Opt().Start_Char.raw(), std::u16string_view(u"ABC           "));
  // Eight characters fill the password field, which leaves no room for the zero character that a
  // shorter password keeps in front of its blanks.
  EXPECT_EQ(Opt().Password_Char.raw(), std::u16string_view(u"12345678"));
  EXPECT_EQ(Opt().Start_Char2.raw(), std::u16string_view(u"pw            "));
}

TEST(OptionCodec, ScaledFrequencyTopByteAboveThreeReadsZero) {
  struct Case {
    uint32_t stored;
    double mhz;
  };
  // 0x03FFFFFF is the last number whose top byte is 3; one more, 0x04000000, already reads as
  // zero. 0x029D1910 is an ordinary value well inside the limit.
  const Case cases[] = {{0x03FFFFFF, 671.08863}, {0x04000000, 0.0}, {0xFFFFFFFF, 0.0}, {0x029D1910, 438.5}};
  for (const Case& c : cases) {
    Reset();
    ModComm::Image().u32le(0x2500050, c.stored);
    // A value other than zero beforehand proves that the decoder writes the 0.0 and does not
    // merely skip the field.
    Ex().AutoRepFreq0 = 99.0;
    RunDecoder(ModComm::GetOptionFromCommData);
    EXPECT_DOUBLE_EQ(Ex().AutoRepFreq0, c.mhz) << std::hex << c.stored;
  }
}

TEST(OptionCodec, ExampleValuesOfTheForms) {
  Reset();
  UI::ScriptedUI ui;
  Opt().VfoScanFreq0 = 438.5f;
  // 95 ms becomes 9 units, and the frequency 1000 = 0x03E8 is stored low byte first.
  Codeplug::ToneTip_S(Data)[0] = {1000, 95};
  RunEncode();
  // 43,850,000 = 0x029D1910, little-endian.
  ExpectImage(0x2500040, HexBytes("10 19 9D 02"));
  ExpectImage(0x2500060, HexBytes("E8 03"));
  ExpectImage(0x250006A, HexBytes("09 00"));
}

TEST(OptionCodec, TextFieldsReadUpToTheirEndMark) {
  struct Case {
    uint32_t addr;
    std::vector<uint8_t> bytes;
    // The field is fetched through a function because it has to be read after the decode; a value
    // taken while the table is built would be the old contents.
    std::function<std::u16string()> field;
    std::u16string expected;
  };
  // Both FF and 00 end a text, and what follows the end mark is ignored. Length is limited by the
  // field: 14 of the 16 start text bytes and 8 of the 9 password bytes are used. The start texts
  // are padded with blanks alone, whereas password, GPS text and alias keep a zero character
  // before the blanks.
  const std::vector<Case> cases = {
      {0x2500600, HexBytes("FF 41 42"), [] { return std::u16string(Opt().Start_Char.raw()); }, Padded(u"", false, 14)},
      {0x2500610, HexBytes("41 42 FF 43"), [] { return std::u16string(Opt().Start_Char2.raw()); },
       Padded(u"AB", false, 14)},
      {0x2500600, HexBytes("41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50"),
       [] { return std::u16string(Opt().Start_Char.raw()); }, u"ABCDEFGHIJKLMN"},
      {0x2500620, HexBytes("31 32 33"), [] { return std::u16string(Opt().Password_Char.raw()); },
       Padded(u"123", true, 8)},
      {0x2500620, HexBytes("31 32 33 34 35 36 37 38 39"), [] { return std::u16string(Opt().Password_Char.raw()); },
       u"12345678"},
      {0x2501280, HexBytes("47 50 53"), [] { return std::u16string(Codeplug::GpsExampleText(Data).raw()); },
       Padded(u"GPS", true, 32)},
      {0x2501402, HexBytes("41 4C 49 41 53"), [] { return std::u16string(Codeplug::TalkAliasData(Data).ExTxTalkAliasName.raw()); },
       Padded(u"ALIAS", true, 27)},
  };
  for (const Case& c : cases) {
    Reset();
    ModComm::Image().bytes(c.addr, c.bytes);
    RunDecoder(ModComm::GetOptionFromCommData);
    EXPECT_EQ(c.field(), c.expected) << std::hex << c.addr;
  }
}

TEST(OptionCodec, BytesThatAreNotSettingsAndUncarriedFieldsAreLeftAlone) {
  Reset();
  Random r(7);
  r.Scramble(Opt());
  r.Scramble(Ex());
  // The frequencies get plain numbers after the scramble, since a NaN compares unequal even to
  // itself and would be of no use in record comparisons.
  Opt().VfoScanFreq0 = Opt().VfoScanFreq1 = Opt().VfoScanFreq2 = Opt().VfoScanFreq3 = 1.0f;
  Ex().AutoRepFreq0 = Ex().AutoRepFreq1 = Ex().AutoRepFreq2 = Ex().AutoRepFreq3 = 1.0;
  const Option o = Opt();
  const Optional_Ex x = Ex();
  // The first decode gives the reference result. The second starts from the same scrambled
  // records, so a difference could come only from the four bytes changed in between.
  RunDecoder(ModComm::GetOptionFromCommData);
  Option decodedZero = Opt();
  Optional_Ex decodedZeroEx = Ex();

  Opt() = o;
  Ex() = x;
  // None of these addresses belongs to a setting: 0x250003B and 0x250141D are written as a fixed
  // zero, and the encoder does not touch 0x25000A3 and 0x25000DD.
  for (uint32_t a : {0x250003Bu, 0x25000A3u, 0x25000DDu, 0x250141Du}) ModComm::Image().u8(a, 0xA5);
  RunDecoder(ModComm::GetOptionFromCommData);
  EXPECT_TRUE(Opt() == decodedZero);
  EXPECT_TRUE(Ex() == decodedZeroEx);
  // No image byte belongs to the fields compared from here on, so they still hold their scrambled
  // values after two decodes.
  EXPECT_EQ(Ex().ExOpt26, x.ExOpt26);
  EXPECT_EQ(Opt().Scan_Pri_Current, o.Scan_Pri_Current);
  EXPECT_EQ(Opt().GroupCallS_Ext, o.GroupCallS_Ext);
  EXPECT_EQ(Opt().Contact_Compression, o.Contact_Compression);
  EXPECT_EQ(Opt().RX_Contact_Compression, o.RX_Contact_Compression);
  EXPECT_EQ(Opt().File_Optimization, o.File_Optimization);
  EXPECT_EQ(Opt().reserved1, o.reserved1);
}

TEST(OptionCodec, NothingIsDecodedWhileTheDecodeFlagIsFalse) {
  Reset();
  UI::ScriptedUI ui;
  FillOptionFixture();
  // One APRS value and one roaming channel go into the image as well, so that a decoder running
  // just its later sections would also be caught.
  Codeplug::AprsData(Data).LatiDegree = 23;
  Codeplug::WanderCHs(Data)[0].Valid = 1;
  RunEncode();
  ASSERT_TRUE(LastEncode().ok());
  Random r(3);
  r.Scramble(Opt());
  r.Scramble(Ex());
  const Option o = Opt();
  const Optional_Ex x = Ex();
  Codeplug::AprsData(Data).LatiDegree = 0;
  Codeplug::WanderCHs(Data)[0].Valid = 0;
  // The recorded failure has to be in place before the decoder starts, because it is the flag the
  // decoder looks at.
  LastDecode() = EarlierFailure();
  RunDecoder(ModComm::GetOptionFromCommData);
  // The raw bytes are compared because scrambled frequencies may be NaN, which would make a
  // comparison by value fail for an untouched record.
  EXPECT_EQ(std::memcmp(&Opt(), &o, sizeof o), 0);
  EXPECT_EQ(std::memcmp(&Ex(), &x, sizeof x), 0);
  EXPECT_EQ(Codeplug::AprsData(Data).LatiDegree, 0);
  EXPECT_EQ(Codeplug::WanderCHs(Data)[0].Valid, 0);
  EXPECT_FALSE(LastDecode().ok());
  EXPECT_TRUE(ui.Texts().empty());
}

// ---- round trip --------------------------------------------------------------------------

namespace {

// Random settings within each field's stored range, in the form a decode gives them back.
void RandomOptionSettings(Random& r) {
  // The limit is 255 although the fields have 16 bits, because each gets a single byte in the
  // image and a larger value fails the encode.
  for (int16_t* f : HeadSettings()) *f = static_cast<int16_t>(r.In(0, 255));
  for (auto& w : PlainOptionWords()) *w.field = static_cast<int16_t>(r.In(0, 255));
  for (auto& b : PlainOptionBytes()) *b.field = static_cast<uint8_t>(r.In(0, 255));
  for (auto& m : MaskedOptionFields()) {
    // Staying within the mask keeps the value unchanged, whether the mask is applied on writing or
    // on reading.
    if (m.w) *m.w = static_cast<int16_t>(r.In(0, m.mask));
    else *m.b = static_cast<uint8_t>(r.In(0, m.mask));
  }
  for (auto& f : RefFields()) *f.field = static_cast<uint8_t>(r.In(0, 250));
  // These are the four Ext_Opt1 bits that the image carries; together they make 0x39. Any other
  // bit would be lost and break the comparison.
  const uint8_t bits[] = {0x01, 0x08, 0x10, 0x20};
  Opt().Ext_Opt1 = 0;
  for (uint8_t b : bits)
    if (r.Coin()) Opt().Ext_Opt1 |= b;
  using VfoT = decltype(Opt().VfoScanFreq0);
  // Draws a whole number of 0.00001 MHz units up to the largest one the decoder accepts. Casting
  // to the type of the VFO fields rounds the value before it is stored, so the expected copy
  // already has the precision of the field.
  auto mhz = [&r] { return static_cast<double>(r.In(0, 0x03FFFFFF)) / 100000.0; };
  Opt().VfoScanFreq0 = static_cast<VfoT>(mhz());
  Opt().VfoScanFreq1 = static_cast<VfoT>(mhz());
  Opt().VfoScanFreq2 = static_cast<VfoT>(mhz());
  Opt().VfoScanFreq3 = static_cast<VfoT>(mhz());
  Ex().AutoRepFreq0 = mhz();
  Ex().AutoRepFreq1 = mhz();
  Ex().AutoRepFreq2 = mhz();
  Ex().AutoRepFreq3 = mhz();
  for (auto* seq : Tones())
    for (ToneTip& t : *seq) {
      t.Freq = static_cast<int32_t>(r.In(0, 65535));
      // Multiples of 10 survive the division, and the highest, 655350, still fits in 16 bits as
      // 65535 units.
      t.Time = static_cast<int32_t>(r.In(0, 65535) * 10);
    }
  for (auto& b : TalkAliasBytes()) *b.field = static_cast<uint8_t>(r.In(0, 255));
  for (auto& p : Opt().pf) p = static_cast<uint8_t>(r.In(0, 255));
  Opt().Start_Char.Set(r.Word(14));
  Opt().Start_Char2.Set(r.Word(14));
  // These three texts are set in the form a decode leaves, with a zero character before the blanks
  // when the text is shorter than its field. The comparison covers the whole field, so a plain Set
  // would differ there.
  SetDecodedForm(Opt().Password_Char, r.Word(8));
  SetDecodedForm(Codeplug::GpsExampleText(Data), r.Word(32));
  SetDecodedForm(Codeplug::TalkAliasData(Data).ExTxTalkAliasName, r.Word(27));
}

}  // namespace

TEST(OptionCodec, RoundTripOfRandomSettings) {
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    Reset();
    UI::ScriptedUI ui;
    Random r(seed);
    // The scramble comes first and also fills fields that the image does not carry.
    // RandomOptionSettings then overwrites the carried ones with values that can make the round
    // trip.
    r.Scramble(Opt());
    r.Scramble(Ex());
    r.Scramble(Codeplug::TalkAliasData(Data));
    RandomOptionSettings(r);
    const Option o = Opt();
    const Optional_Ex x = Ex();
    const Talk_Alias t = Codeplug::TalkAliasData(Data);
    // These are copies, not references; the live records are overwritten before they are compared
    // with them.
    const auto tipS = Codeplug::ToneTip_S(Data), tipE = Codeplug::ToneTip_E(Data), tipO = Codeplug::ToneTip_O(Data);
    const auto gps = Codeplug::GpsExampleText(Data);
    const int16_t speed = Codeplug::DataHead(Data).DTMFSetData.DTMFSpeed;
    RunEncode();
    ASSERT_TRUE(LastEncode().ok()) << "seed " << seed;
    // The encoder leaves the live settings as they were.
    ASSERT_EQ(std::memcmp(&Opt(), &o, sizeof o), 0);

    // Other values in every field before the decode; the ones the image does not carry
    // must survive it.
    Random other(seed + 1000);
    // A different seed gives each record other contents, so a field the decoder forgot would keep
    // a wrong value, while one it has no business with can be recognised as unchanged.
    other.Scramble(Opt());
    other.Scramble(Ex());
    other.Scramble(Codeplug::TalkAliasData(Data));
    other.Scramble(Codeplug::DataHead(Data).DTMFSetData);
    for (auto* seq : Tones()) other.Scramble(*seq);
    other.Scramble(Codeplug::GpsExampleText(Data));
    const Option oy = Opt();
    const Optional_Ex xy = Ex();
    const Talk_Alias ty = Codeplug::TalkAliasData(Data);
    const DTMFData dy = Codeplug::DataHead(Data).DTMFSetData;
    RunDecoder(ModComm::GetOptionFromCommData);
    ASSERT_TRUE(LastDecode().ok());

    // The expected record is put together from two sources: carried fields from before the encode,
    // and the fields without an image byte from the second scramble. A new field that is not in
    // the image has to be added to this list.
    Option eo = o;
    eo.Scan_Pri_Current = oy.Scan_Pri_Current;
    eo.GroupCallS_Ext = oy.GroupCallS_Ext;
    eo.Contact_Compression = oy.Contact_Compression;
    eo.RX_Contact_Compression = oy.RX_Contact_Compression;
    eo.File_Optimization = oy.File_Optimization;
    eo.reserved1 = oy.reserved1;
    Optional_Ex ex = x;
    ex.ExOpt26 = xy.ExOpt26;
    ex.reserved1 = xy.reserved1;
    Talk_Alias et = t;
    et.reserved1 = ty.reserved1;
    // Here it is the other way round: the DTMF record is expected as it was scrambled, with
    // DTMFSpeed as the one field this decoder sets.
    DTMFData ed = dy;
    ed.DTMFSpeed = speed;
    EXPECT_TRUE(Opt() == eo) << "seed " << seed;
    EXPECT_TRUE(Ex() == ex) << "seed " << seed;
    EXPECT_TRUE(Codeplug::TalkAliasData(Data) == et) << "seed " << seed;
    EXPECT_TRUE(Codeplug::DataHead(Data).DTMFSetData == ed) << "seed " << seed;
    EXPECT_TRUE(Codeplug::ToneTip_S(Data) == tipS && Codeplug::ToneTip_E(Data) == tipE && Codeplug::ToneTip_O(Data) == tipO) << "seed " << seed;
    EXPECT_TRUE(Codeplug::GpsExampleText(Data) == gps) << "seed " << seed;
  }
}

TEST(OptionCodec, DocumentedLossesOfTheRoundTrip) {
  struct Case {
    const char* name;
    std::function<void()> set;
    std::function<bool()> check;
  };
  // The encoder accepts each of these values, but a different one comes back. For 700 MHz the
  // stored number is 70,000,000 = 0x042C1D80, whose top byte 4 makes the decoder return 0.
  const std::vector<Case> cases = {
      {"MsgRing 2 reads 0", [] { Opt().MsgRing = 2; }, [] { return Opt().MsgRing == 0; }},
      {"MaxVol 0x1F reads 0x0F", [] { Opt().MaxVol = 0x1F; }, [] { return Opt().MaxVol == 0x0F; }},
      {"Boot_Sound 2 reads 0", [] { Opt().Boot_Sound = 2; }, [] { return Opt().Boot_Sound == 0; }},
      {"Ext_Opt1 0xFF reads 0x39", [] { Opt().Ext_Opt1 = 0xFF; }, [] { return Opt().Ext_Opt1 == 0x39; }},
      {"95 ms reads 90 ms", [] { Codeplug::ToneTip_E(Data)[2].Time = 95; }, [] { return Codeplug::ToneTip_E(Data)[2].Time == 90; }},
      {"UhfAutoRep 251 reads 0", [] { Opt().UhfAutoRep = 251; }, [] { return Opt().UhfAutoRep == 0; }},
      {"StartCurChan1 251 reads 0", [] { Ex().StartCurChan1 = 251; }, [] { return Ex().StartCurChan1 == 0; }},
      {"AutoRepFreq above 671.08863 MHz reads 0", [] { Ex().AutoRepFreq0 = 700.0; },
       [] { return Ex().AutoRepFreq0 == 0.0; }},
      {"a text's trailing blanks become its padding",
       [] { Opt().Start_Char.Set(std::u16string_view(u" A B  ")); },
       [] { return Opt().Start_Char.raw() == std::u16string_view(u" A B          "); }},
  };
  for (const Case& c : cases) {
    Reset();
    UI::ScriptedUI ui;
    c.set();
    RunEncode();
    ASSERT_TRUE(LastEncode().ok()) << c.name;
    RunDecoder(ModComm::GetOptionFromCommData);
    EXPECT_TRUE(c.check()) << c.name;
  }
}

// ---- block marks -------------------------------------------------------------------------

TEST(OptionCodec, BlockMarksAreExactlyTheOptionAreas) {
  Reset();
  UI::ScriptedUI ui;
  // Channel and zone records are marked just for the entries in use, so channels 0 and 9 and zone
  // 3 add their own ranges below. The gap between 0 and 9 shows that the records between them stay
  // unmarked.
  Codeplug::WanderCHs(Data)[0].Valid = 1;
  Codeplug::WanderCHs(Data)[9].Valid = 1;
  Codeplug::RomaZones(Data)[3].Valid = 1;
  RunEncode();
  ASSERT_TRUE(LastEncode().ok());
  // The sets are compared for equality, so an extra mark fails the test just as a missing one
  // does. The channel records are 32 bytes apart and the zone records 128.
  std::set<uint32_t> expected;
  AddRange(expected, 0x2500000, 240);
  AddRange(expected, 0x2500600, 48);
  AddRange(expected, 0x2501280, 48);
  AddRange(expected, 0x2501400, 256);
  AddRange(expected, 0x2504000, 1024);
  AddRange(expected, 0x2501000, 256);
  AddRange(expected, 0x2501200, 64);
  AddRange(expected, 0x1042000, 32);
  AddRange(expected, 0x1042080, 8);
  AddRange(expected, 0x2501800, 256);
  AddRange(expected, 0x1040000, 32);
  AddRange(expected, 0x1040000 + 9 * 32, 32);
  AddRange(expected, 0x1043000 + 3 * 128, 128);
  EXPECT_EQ(MarkedBlocks(), expected);
}

TEST(OptionCodec, FactoryExportMarksOnlyWhenTheOptionPartIsSelected) {
  // With these mode flags the normal marks stay empty in both passes, and the production marks are
  // set instead, provided the option part is selected.
  for (int16_t flag : {0, 1}) {
    Reset();
    UI::ScriptedUI ui;
    Mod_AutoTest::IsNormalUse = 0;
    Mod_AutoTest::IsAutoTestOpen = -1;
    ModComm::ClearCommData();  // clears the production marks as well
    Mod_AutoTest::ProductionPartFlags[ModComm::kOptionPart] = flag;
    Codeplug::WanderCHs(Data)[4].Valid = 1;
    Opt().Beep = 7;
    RunEncode();
    EXPECT_TRUE(LastEncode().ok());
    EXPECT_TRUE(MarkedBlocks().empty());
    std::set<uint32_t> production = MarkedBlocks(Mod_AutoTest::ProductionBlockFlags());
    if (flag == 0) {
      EXPECT_TRUE(production.empty());
    } else {
      // A mark number is the image address divided by 16. The three samples are the option block,
      // the record of roaming channel 4 and the area at 0x2504000.
      EXPECT_TRUE(production.count(0x2500000 / 16));
      EXPECT_TRUE(production.count((0x1040000 + 4 * 32) / 16));
      EXPECT_TRUE(production.count(0x2504000 / 16));
    }
    // The bytes are written whatever the marks.
    EXPECT_EQ(ModComm::Image().view().u8(0x2500000), 7);
    // Roaming channel 4 is bit 4 of the first bitmap byte, which makes 0x10.
    EXPECT_EQ(ModComm::Image().view().u8(0x1042000), 0x10);
  }
  Reset();
}

// ---- failures ----------------------------------------------------------------------------

namespace {

// The values stand in the order in which the encoder runs its sections. The test compares them
// with >=, so a new section has to be inserted at its place in that order.
enum class Reached { OptionBlock, FixedTexts, Aprs, Roaming };

struct FailCase {
  const char* name;
  // Runs after the reset and the common setup, so a case can also change the system language for
  // its own text.
  std::function<void()> set;
  // The section that meets the bad value. Earlier sections are complete by then, and later ones
  // are not reached.
  Reached stage;
};

}  // namespace

TEST(OptionCodec, ValuesThatDoNotFitFailTheEncodeWhereTheyStand) {
  // Several cases stand right at a limit. A tone time of 655360 ms gives 65536 units, one more
  // than 16 bits hold, while 655359 still passes. 21474.83648 MHz gives 2,147,483,648, one above
  // the largest signed 32-bit number.
  const std::vector<FailCase> cases = {
      {"Beep 300", [] { Opt().Beep = 300; }, Reached::OptionBlock},
      {"DTMFSpeed 256", [] { Codeplug::DataHead(Data).DTMFSetData.DTMFSpeed = 256; }, Reached::OptionBlock},
      {"MaxVol -1", [] { Opt().MaxVol = -1; }, Reached::OptionBlock},
      {"IdleWait -5", [] { Opt().IdleWait = -5; }, Reached::OptionBlock},
      {"negative VFO scan frequency", [] { Opt().VfoScanFreq2 = -1.0f; }, Reached::OptionBlock},
      {"NaN VFO scan frequency", [] { Opt().VfoScanFreq1 = std::numeric_limits<float>::quiet_NaN(); },
       Reached::OptionBlock},
      {"auto-repeater frequency beyond 32 bits", [] { Ex().AutoRepFreq3 = 21474.83648; }, Reached::OptionBlock},
      {"tone frequency 65536", [] { Codeplug::ToneTip_O(Data)[4].Freq = 65536; }, Reached::OptionBlock},
      {"tone frequency -1", [] { Codeplug::ToneTip_S(Data)[0].Freq = -1; }, Reached::OptionBlock},
      {"tone time -20 ms", [] { Codeplug::ToneTip_E(Data)[1].Time = -20; }, Reached::OptionBlock},
      {"tone time 655360 ms", [] { Codeplug::ToneTip_S(Data)[2].Time = 655360; }, Reached::OptionBlock},
      {"double-byte start text", [] { ModMain::SysLCID = "804"; Opt().Start_Char2.Set(std::u16string_view(u"中")); },
       Reached::FixedTexts},
      {"double-byte password", [] { ModMain::SysLCID = "804"; Opt().Password_Char.Set(std::u16string_view(u"1中")); },
       Reached::FixedTexts},
      {"double-byte GPS text", [] { ModMain::SysLCID = "804"; Codeplug::GpsExampleText(Data).Set(std::u16string_view(u"中")); },
       Reached::FixedTexts},
      {"APRS Altitude 70000", [] { Codeplug::AprsData(Data).Altitude = 70000; }, Reached::Aprs},
      {"roaming frequency negative", [] { Codeplug::WanderCHs(Data)[1].Valid = 1; Codeplug::WanderCHs(Data)[1].TX_Freq = -0.1; },
       Reached::Roaming},
  };
  for (const FailCase& c : cases) {
    Reset();
    UI::ScriptedUI ui;
    Codeplug::WanderCHs(Data)[0].Valid = 1;  // sets bit 0 of the bitmap when the roaming section runs
    Codeplug::WanderCHs(Data)[0].RX_Freq = 438.5;
    c.set();
    RunEncode();
    EXPECT_FALSE(LastEncode().ok()) << c.name;
    // This has to stop the test, because the next lines read the first message.
    ASSERT_EQ(ui.Texts().size(), 1u) << c.name;
    EXPECT_EQ(FirstLines({ui.Texts()[0]}), std::vector<std::string>{"SetCommDataByOptionError"}) << c.name;
    EXPECT_EQ(ui.messages[0].buttons, UI::Buttons::OK);
    const ByteView img = ModComm::Image().view();
    // A failed encode does not undo what it has written. The byte and the bitmap bit therefore
    // tell how far it came: the APRS flag is already set when Altitude fails, and the bitmap bit
    // when a roaming frequency fails.
    const bool aprsWritten = img.u8(0x250100D) == 1;  // FixPoinsion is forced to 1
    const bool roamingWritten = (img.u8(0x1042000) & 0x01) != 0;
    EXPECT_EQ(aprsWritten, c.stage >= Reached::Aprs) << c.name;
    EXPECT_EQ(roamingWritten, c.stage >= Reached::Roaming) << c.name;
    // Marks of the option areas come after the fixed texts, those of the APRS areas and
    // the bitmaps only after the roaming section.
    EXPECT_EQ(Marked(0x2504000), c.stage >= Reached::Aprs) << c.name;
    EXPECT_EQ(Marked(0x2500000), c.stage >= Reached::Aprs) << c.name;
    // Even a failure in the roaming section, the last one tried here, leaves the bitmap and the
    // APRS list unmarked, although bytes of these areas may have changed.
    EXPECT_FALSE(Marked(0x1042000)) << c.name;
    EXPECT_FALSE(Marked(0x2501800)) << c.name;
  }
}

// A read outside the image is the decoder's run-time error: an image that ends inside the
// talker alias block, or inside the digital APRS list, stops the decode there.
TEST(OptionCodec, DecoderRunTimeErrorGivesTheFramedMessage) {
  struct EndCase {
    // The first address outside the shortened image. 0x2501400 is where the talker alias block
    // begins, so its first byte is already out of reach; 0x2501800 leaves that block whole and
    // cuts off the list after it.
    uint32_t imageEnd;
    bool talkAliasRead;
  };
  for (const EndCase& c : {EndCase{0x2501400, false}, EndCase{0x2501800, true}}) {
    Reset();
    UI::ScriptedUI ui;
    // A crafted image: settings at the start of the block and across a line of the dump.
    ModComm::Image().u8(0x2500000, 0x12);
    ModComm::Image().u8(0x250000F, 0xAB);
    ModComm::Image().u8(0x2500010, 0xCD);
    ModComm::Image().u8(0x25000EF, 0x5A);
    ModComm::Image().u8(0x2501400, 0x03);            // SctTxTalkAliasEn
    ModComm::Image().u8(0x1042000, 0x01);            // roaming channel 0 in use
    Codeplug::TalkAliasData(Data).SctTxTalkAliasEn = 0x77;
    Codeplug::WanderCHs(Data)[0].Valid = 0;
    // The image object is a view of the bytes, so it can be replaced by a shorter view of the same
    // memory. The full view is kept here and must be put back after the decode, or the tests that
    // follow would run on the short image.
    ByteWriter whole = ModComm::Image();
    ModComm::Image() = ByteWriter(whole.span().first(c.imageEnd));
    RunDecoder(ModComm::GetOptionFromCommData);
    ModComm::Image() = whole;

    EXPECT_FALSE(LastDecode().ok());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].buttons, UI::Buttons::OK);
    std::string dump;
    // Builds the expected dump of the 240 option bytes in hex. A line break comes before byte 16,
    // 32 and so on, and a blank before the others, so the values at 0x0F and 0x10 lie on either
    // side of the first break.
    for (int i = 0; i < 240; ++i) {
      const uint8_t b = i == 0 ? 0x12 : i == 0x0F ? 0xAB : i == 0x10 ? 0xCD : i == 0xEF ? 0x5A : 0;
      char buf[3];
      std::snprintf(buf, sizeof buf, "%02X", b);
      if (i > 0) dump += (i % 16 == 0) ? "\r\n" : " ";
      dump += buf;
    }
    EXPECT_EQ(ui.messages[0].text, "GetOptionFromCommData_Error:---\r\n2500000\r\n" + dump);
    // Sections before the failure keep their new contents, the later ones their old.
    EXPECT_EQ(Opt().Beep, 0x12);
    EXPECT_EQ(Codeplug::TalkAliasData(Data).SctTxTalkAliasEn, c.talkAliasRead ? 0x03 : 0x77);
    // The roaming bitmap at 0x1042000 lies inside the shortened image and has the bit of channel 0
    // set. Valid stays 0 because the roaming section comes after the point of failure.
    EXPECT_EQ(Codeplug::WanderCHs(Data)[0].Valid, 0);
  }
}

TEST(OptionCodec, EncodeThenDecodeOfAnEmptyCodeplugArea) {
  // All records zero: the encode succeeds and its reading gives the zero settings back,
  // with the forced and "none" forms taken into account.
  Reset();
  UI::ScriptedUI ui;
  RunEncode();
  ASSERT_TRUE(LastEncode().ok());
  // Four of these bytes are references whose 0 is written as FF. The 00 in the middle, 0x250009E,
  // is CurTalkPathHold, a plain setting.
  ExpectImage(0x250009C, HexBytes("FF FF 00 FF FF"));
  ExpectImage(0x25000BB, HexBytes("FF FF"));
  RunDecoder(ModComm::GetOptionFromCommData);
  EXPECT_EQ(Opt().UhfAutoRep, 0);
  EXPECT_EQ(Opt().PriZoneB, 0);
  EXPECT_EQ(Codeplug::AprsData(Data).FixPoinsion, 1);
  // The records were zero before, so the numbers 1 to 64 are filled in by the decoder even for
  // zones that are not in use.
  for (int z = 0; z < 64; ++z) EXPECT_EQ(Codeplug::RomaZones(Data)[z].ID, z + 1);
}

// ---- a new codeplug ----------------------------------------------------------------------

TEST(OptionCodec, NewCodeplugGoldenBytes) {
  Reset();
  UI::ScriptedUI ui;
  // The order matters: the codeplug is cleared before the defaults are set, since a field the
  // defaults leave alone would otherwise keep what was there.
  ModMain::InitModelIdentity();   // band mode 0: 400 - 480 MHz and 136 - 174 MHz
  ClearCodeplugData(Data);        // the start-up state: fields the defaults keep are zero
  ModInitData::InitAllData();
  Encoded(ModComm::SetCommDataByOption());
  ASSERT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.Texts().empty());

  // Unlike the fixture, this vector starts from zero. Bytes the encoder never touches, such as
  // 0xA3 and 0xDD, are expected as zero too, so the image must be zero before the encode.
  std::vector<uint8_t> e(240, 0);
  e[0x08] = 1;     // Step
  e[0x11] = 1;     // GroupTalkHold
  e[0x12] = 1;     // PersonTalkHold
  e[0x1B] = 1;     // DTMFSpeed
  e[0x2B] = 5;     // IdleWait
  PutLe32(e, 0x2500040, 40000000);   // VFO scan range: band 0, then band 1
  PutLe32(e, 0x2500044, 48000000);
  PutLe32(e, 0x2500048, 13600000);
  PutLe32(e, 0x250004C, 17400000);
  PutLe32(e, 0x2500050, 13600000);   // auto-repeater ranges: band 1, then band 0
  PutLe32(e, 0x2500054, 17400000);
  PutLe32(e, 0x2500058, 40000000);
  PutLe32(e, 0x250005C, 48000000);
  // The three tone sets have the same defaults: three tones with gaps of frequency 0 between them,
  // each step lasting 100 ms, stored as 10.
  for (int s = 0; s < 3; ++s) {
    const int freqs[5] = {1000, 0, 2000, 0, 3000};
    for (int k = 0; k < 5; ++k) {
      PutLe16(e, 0x2500060 + 20 * s + 2 * k, static_cast<uint32_t>(freqs[k]));
      PutLe16(e, 0x250006A + 20 * s + 2 * k, 10);   // 100 ms
    }
  }
  e[0x9C] = e[0x9D] = e[0x9F] = e[0xA0] = 0xFF;   // no auto-repeater offset, no priority zone
  e[0xA8] = 5;     // MeasurePeriod
  e[0xA9] = 3;     // BhtMicGain
  e[0xAA] = 4;     // BhtSpkGain
  e[0xBB] = e[0xBC] = 0xFF;                        // no start channel
  for (int k = 0; k < 20; ++k) e[0xC9 + k] = static_cast<uint8_t>(k);
  e[0xE3] = 2;     // BhtHoldDelay
  ExpectImage(0x2500000, e);

  // The name at offset 2 is empty and gives zeros, so DigiEmgKind at 0x2501430 is the one byte of
  // the block that differs from zero.
  std::vector<uint8_t> alias(0x58, 0);
  alias[0x30] = 1;  // DigiEmgKind
  ExpectImage(0x2501400, alias);
  ExpectImage(0x2500600, Repeat(0, 40));
  ExpectImage(0x2501280, Repeat(0, 33));

  // The expected APRS bytes are joined in image order. The first row ends at offset 0x0D with the
  // forced FixPoinsion, and the loop below adds eight equal two-byte entries from offset 0x40.
  std::vector<uint8_t> aprs = Cat({HexBytes("00 14 50 00 00 00 00 00 11 00 00 00 00 01"),
                                   HexBytes("17 00 00 00 71 00 00 00"),
                                   HexBytes("41 50 5A 51 35 31 00 5A 5A 39 5A 5A 5A 00"),
                                   HexBytes("57 49 44 45 31 2D 31 2C 57 49 44 45 32 2D 31"), Repeat(0, 6),
                                   HexBytes("2F 5B 00 00 00 00 00")});
  for (int k = 0; k < 8; ++k) aprs = Cat({aprs, HexBytes("A2 0F")});
  aprs = Cat({aprs, Repeat(0, 32 + 8 + 1 + 8 + 1 + 35 + 39)});
  ExpectImage(0x2501000, aprs);
  ExpectImage(0x2501200, Cat({HexBytes("41 50 52 53 43 4E"), Repeat(0, 55)}));
  // The 32 entries of 8 bytes fill the whole 256-byte area that is marked at 0x2501800.
  for (int j = 0; j < 32; ++j) ExpectImage(0x2501800 + 8 * j, HexBytes("00 00 00 00 00 00 00 10"));

  // A new codeplug has one roaming channel and one roaming zone in use, hence bit 0 in each
  // bitmap.
  ExpectImage(0x1042000, Cat({HexBytes("01"), Repeat(0, 31)}));
  ExpectImage(0x1042080, Cat({HexBytes("01"), Repeat(0, 7)}));
  ExpectImage(0x1040000, Cat({HexBytes("44 00 00 00 43 99 00 00 00 00"),
                              HexBytes("52 6F 61 6D 20 43 68 61 6E 6E 65 6C 20 31 00 00 00")}));
  // The zone record begins with 64 member bytes, of which the first names channel index 0 and the
  // others are FF for none. Its name follows at offset 64.
  ExpectImage(0x1043000, Cat({HexBytes("00"), Repeat(0xFF, 63), HexBytes("52 6F 61 6D 20 5A 6F 6E 65 20 31"), Repeat(0, 6)}));

  // With channel 0 and zone 0 in use, one channel record and one zone record join the fixed areas.
  std::set<uint32_t> expected;
  for (auto [a, n] : std::initializer_list<std::pair<uint32_t, uint32_t>>{
           {0x2500000, 240}, {0x2500600, 48}, {0x2501280, 48}, {0x2501400, 256}, {0x2504000, 1024},
           {0x2501000, 256}, {0x2501200, 64}, {0x1042000, 32}, {0x1042080, 8}, {0x2501800, 256},
           {0x1040000, 32}, {0x1043000, 128}})
    AddRange(expected, a, n);
  EXPECT_EQ(MarkedBlocks(), expected);
  // Clears the defaults again so that they do not carry over into another test through the shared
  // codeplug.
  ClearCodeplugData(Data);
}
