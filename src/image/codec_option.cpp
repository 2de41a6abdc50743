#include "image/codec_option.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "image/codec_aprs.h"
#include "image/image_fields.h"
#include "image/codec_roaming.h"
#include "image/comm.h"
#include "image/memory_map.h"
#include "model/codeplug.h"
#include "model/conversions.h"

namespace ModComm {

namespace {

using namespace ImageFields;
using Getter = Target (*)(Ctx&, int);

constexpr uint32_t kOptionBlock = MemoryMap::kOptions.address;
constexpr uint32_t kStartChar = MemoryMap::kStartTexts.Entry(0);
constexpr uint32_t kStartChar2 = MemoryMap::kStartTexts.Entry(1);
constexpr uint32_t kPasswordChar = MemoryMap::kStartTexts.Entry(2);
constexpr uint32_t kGpsExampleText = MemoryMap::kGpsExampleText.address;
constexpr uint32_t kTalkAlias = MemoryMap::kTalkAlias.address;

#define HV_OPTION(f) [](Ctx& c, int) -> Target { return &c.opt.f; }
#define HV_OPTION_EX(f) [](Ctx& c, int) -> Target { return &c.d.OptionalExData.f; }
#define HV_TALK_ALIAS(f) [](Ctx& c, int) -> Target { return &c.d.TalkAliasData.f; }
#define HV_TONE_TABLE(table, f) [](Ctx& c, int k) -> Target { return &c.d.table.at(static_cast<std::size_t>(k)).f; }

class Table {
 public:
  // One row.
  Table& at(uint32_t addr, Form form, Getter get, uint8_t a = 0, uint8_t b = 0, int idx = 0) {
    rows_.push_back(Field{addr, form, a, b, idx, get});
    return *this;
  }
  // Consecutive one-byte fields of one form from addr on.
  Table& run(uint32_t addr, Form form, std::initializer_list<Getter> gets, uint8_t a = 0, uint8_t b = 0) {
    for (Getter g : gets) at(addr++, form, g, a, b);
    return *this;
  }
  // `count` elements of an array, `stride` bytes apart.
  Table& elements(uint32_t addr, Form form, uint8_t count, uint8_t stride, Getter get) {
    rows_.push_back(Elements<Ctx>(addr, form, count, stride, get));
    return *this;
  }
  std::vector<Field> rows() { return std::move(rows_); }

 private:
  std::vector<Field> rows_;
};

// The option block, 0x2500000 .. 0x25000E3, in address order. 0x25000A3 and 0x25000DD are
// neither written nor read.
std::vector<Field> BuildOptionBlock() {
  Table t;
  t.run(kOptionBlock, Form::Byte,
        {HV_OPTION(Beep), HV_OPTION(DSP), HV_OPTION(KeyLock), HV_OPTION(AutoPowerOff), HV_OPTION(TOT),
         HV_OPTION(Language), HV_OPTION(StartDspSet),
         HV_OPTION(Password), HV_OPTION(Step), HV_OPTION(SQL1), HV_OPTION(SQL2), HV_OPTION(ScanType),
         HV_OPTION(MicLevel), HV_OPTION(RMV1), HV_OPTION(RMV2),
         HV_OPTION(STE_Type), HV_OPTION(STE_Freq), HV_OPTION(GroupTalkHold), HV_OPTION(PersonTalkHold),
         HV_OPTION(PreWave), HV_OPTION(Preamble),
         HV_OPTION(Work_FMCH), HV_OPTION(FM_VFO), HV_OPTION(Work_Zone1), HV_OPTION(Work_Zone2), HV_OPTION(FM_En),
         HV_OPTION(Record_En)});
  t.at(kOptionBlock + 0x1B, Form::Byte, [](Ctx& c, int) -> Target { return &c.d.DataHead.DTMFSetData.DTMFSpeed; });
  t.run(kOptionBlock + 0x1C, Form::Byte,
        {HV_OPTION(MonType), HV_OPTION(Lightness), HV_OPTION(AutoBKLightTime), HV_OPTION(Gps)});
  t.at(kOptionBlock + 0x20, Form::Mask, HV_OPTION(MsgRing), 1);
  t.run(kOptionBlock + 0x21, Form::Byte,
        {HV_OPTION(FreqDis), HV_OPTION(FmMon), HV_OPTION(MainState), HV_OPTION(SubMode), HV_OPTION(TBST)});
  t.at(kOptionBlock + 0x26, Form::Mask, HV_OPTION(CallRing), 1);
  t.run(kOptionBlock + 0x27, Form::Byte,
        {HV_OPTION(TmZone), HV_OPTION(TalkTips), HV_OPTION(OverVoice), HV_OPTION(SqOnVoice), HV_OPTION(IdleWait),
         HV_OPTION(MissCallFilter)});
  t.run(kOptionBlock + 0x2D, Form::ReadMask, {HV_OPTION(Boot_Sound), HV_OPTION(TalkOverPoint)}, 1);
  t.at(kOptionBlock + 0x2F, Form::ReadMask, HV_OPTION(MaxVol), 0x0F);
  t.run(kOptionBlock + 0x30, Form::ReadMask,
        {HV_OPTION(DigiStunKillEn), HV_OPTION(RemoteMoniEn), HV_OPTION(GpsReplyEn)}, 1);
  t.run(kOptionBlock + 0x33, Form::Byte,
        {HV_OPTION(PfLongTime), HV_OPTION(VolNoteEn), HV_OPTION(AutoRepeater), HV_OPTION(DigiMoni)});
  t.run(kOptionBlock + 0x37, Form::ReadMask,
        {HV_OPTION(DigiMoniCc), HV_OPTION(DigiMoniId), HV_OPTION(DigiMoniSlot)}, 1);
  t.at(kOptionBlock + 0x3A, Form::ReadMask, HV_OPTION(LastCallDis), 3);
  t.at(kOptionBlock + 0x3B, Form::Zero, nullptr);
  t.run(kOptionBlock + 0x3C, Form::Byte, {HV_OPTION(AnaHoldTime), HV_OPTION(DateDisKind)});
  t.run(kOptionBlock + 0x3E, Form::ReadMask, {HV_OPTION(GpsTextUsed), HV_OPTION(EnSoundEffect)}, 1);
  t.at(kOptionBlock + 0x40, Form::Scaled32, HV_OPTION(VfoScanFreq0));
  t.at(kOptionBlock + 0x44, Form::Scaled32, HV_OPTION(VfoScanFreq1));
  t.at(kOptionBlock + 0x48, Form::Scaled32, HV_OPTION(VfoScanFreq2));
  t.at(kOptionBlock + 0x4C, Form::Scaled32, HV_OPTION(VfoScanFreq3));
  t.at(kOptionBlock + 0x50, Form::Scaled32, HV_OPTION_EX(AutoRepFreq0));
  t.at(kOptionBlock + 0x54, Form::Scaled32, HV_OPTION_EX(AutoRepFreq1));
  t.at(kOptionBlock + 0x58, Form::Scaled32, HV_OPTION_EX(AutoRepFreq2));
  t.at(kOptionBlock + 0x5C, Form::Scaled32, HV_OPTION_EX(AutoRepFreq3));
  // Prompt tones: six tables of five 16-bit values, the frequencies and then the times of S,
  // E and O.
  constexpr auto steps = static_cast<uint8_t>(kToneTipSteps);
  t.elements(kOptionBlock + 0x60, Form::Le16, steps, 2, HV_TONE_TABLE(ToneTip_S, Freq));
  t.elements(kOptionBlock + 0x6A, Form::Le16Div10, steps, 2, HV_TONE_TABLE(ToneTip_S, Time));
  t.elements(kOptionBlock + 0x74, Form::Le16, steps, 2, HV_TONE_TABLE(ToneTip_E, Freq));
  t.elements(kOptionBlock + 0x7E, Form::Le16Div10, steps, 2, HV_TONE_TABLE(ToneTip_E, Time));
  t.elements(kOptionBlock + 0x88, Form::Le16, steps, 2, HV_TONE_TABLE(ToneTip_O, Freq));
  t.elements(kOptionBlock + 0x92, Form::Le16Div10, steps, 2, HV_TONE_TABLE(ToneTip_O, Time));
  t.run(kOptionBlock + 0x9C, Form::Ref, {HV_OPTION(UhfAutoRep), HV_OPTION(VhfAutoRep)}, 255, 249);
  t.at(kOptionBlock + 0x9E, Form::ReadMask, HV_OPTION(CurTalkPathHold), 1);
  t.run(kOptionBlock + 0x9F, Form::Ref, {HV_OPTION(PriZoneA), HV_OPTION(PriZoneB)}, 255, 249);
  t.run(kOptionBlock + 0xA1, Form::Byte, {HV_OPTION(RecordDelay), HV_OPTION(CallModeDisKind)});
  t.run(kOptionBlock + 0xA4, Form::Byte,
        {HV_OPTION(BlueToothOn), HV_OPTION(MicInBlueTooth), HV_OPTION(SpkInBlueTooth), HV_OPTION(WtRecordNote),
         HV_OPTION(MeasurePeriod),
         HV_OPTION(BhtMicGain), HV_OPTION(BhtSpkGain), HV_OPTION(ChanNumDisKind), HV_OPTION(MenuDisWorkContact),
         HV_OPTION(WanderPerod)});
  t.run(kOptionBlock + 0xAE, Form::Byte, {HV_OPTION_EX(CallSignRedDis), HV_OPTION_EX(DisUnitSet)});
  t.at(kOptionBlock + 0xB0, Form::ExtBits, HV_OPTION(Ext_Opt1));
  t.at(kOptionBlock + 0xB1, Form::Byte, HV_OPTION(WanderEffectWait));
  t.at(kOptionBlock + 0xB2, Form::Byte, HV_OPTION_EX(WorkCharDisColour));
  t.at(kOptionBlock + 0xB3, Form::Byte, HV_OPTION_EX(bkpic));
  t.at(kOptionBlock + 0xB4, Form::Mask, HV_OPTION(Ext_Opt2), 1);
  t.at(kOptionBlock + 0xB5, Form::Byte, HV_OPTION_EX(ExOpt05));
  t.at(kOptionBlock + 0xB6, Form::Byte, HV_OPTION_EX(AutoRepeaterB));
  t.at(kOptionBlock + 0xB7, Form::ReadMask, HV_OPTION_EX(BookOwnId), 1);
  t.at(kOptionBlock + 0xB8, Form::Mask, HV_OPTION_EX(StartChUse), 1);
  t.run(kOptionBlock + 0xB9, Form::Byte, {HV_OPTION_EX(StartZone1), HV_OPTION_EX(StartZone2)});
  t.run(kOptionBlock + 0xBB, Form::Ref, {HV_OPTION_EX(StartCurChan1), HV_OPTION_EX(StartCurChan2)}, 250, 249);
  t.run(kOptionBlock + 0xBD, Form::Byte,
        {HV_OPTION_EX(CurRoamZone), HV_OPTION_EX(BsModeCheck), HV_OPTION_EX(TimeBsCheck), HV_OPTION_EX(BsCheckTimes),
         HV_OPTION_EX(FixRomanStartOp), HV_OPTION_EX(TxDimWait),
         HV_OPTION_EX(DiviDisEn), HV_OPTION_EX(LastHeardChanSet), HV_OPTION_EX(ChanNameColour),
         HV_OPTION_EX(OutRepNote), HV_OPTION_EX(RxDimWait), HV_OPTION_EX(TimeRoamOn)});
  constexpr auto keys = static_cast<uint8_t>(std::tuple_size_v<decltype(Option::pf)>);
  t.elements(kOptionBlock + 0xC9, Form::Byte, keys, 1,
             [](Ctx& c, int k) -> Target { return &c.opt.pf.at(static_cast<std::size_t>(k)); });
  t.run(kOptionBlock + 0xDE, Form::Byte,
        {HV_OPTION_EX(OutNoteTimes), HV_OPTION_EX(TimeTotForbid), HV_OPTION_EX(VOX), HV_OPTION_EX(VoxDelay),
         HV_OPTION_EX(BhtHoldTime), HV_OPTION_EX(BhtHoldDelay)});
  return t.rows();
}

// The talker alias block, 0x2501400 .. 0x2501457.
std::vector<Field> BuildTalkAliasBlock() {
  Table t;
  t.run(kTalkAlias, Form::Byte, {HV_TALK_ALIAS(SctTxTalkAliasEn), HV_TALK_ALIAS(SctTxTalkAliasKind)});
  t.at(kTalkAlias + 0x2, Form::ImageText, [](Ctx& c, int) -> Target { return Text(c.d.TalkAliasData.ExTxTalkAliasName); },
       27);
  t.at(kTalkAlias + 0x1D, Form::Zero, nullptr);
  t.run(kTalkAlias + 0x1E, Form::Byte,
        {HV_TALK_ALIAS(SctRxTalkAliasDis), HV_TALK_ALIAS(SctTalkAliasForm), HV_TALK_ALIAS(WxAlarm),
         HV_TALK_ALIAS(RepMode), HV_TALK_ALIAS(KeyVoice), HV_TALK_ALIAS(SpkMode),
         HV_TALK_ALIAS(GpsAntMode)});
  t.run(kTalkAlias + 0x25, Form::Byte,
        {HV_OPTION_EX(HandSpkPath), HV_OPTION_EX(GpsMode), HV_OPTION_EX(BhtPttHold), HV_OPTION_EX(PttSleepTime),
         HV_OPTION_EX(FanCtrl), HV_OPTION_EX(CurWxChan),
         HV_OPTION_EX(DialGroupHold), HV_OPTION_EX(DialPrivateHold), HV_OPTION_EX(KeyPushS), HV_OPTION_EX(KeyPushL),
         HV_OPTION_EX(ChanNameColourB), HV_OPTION_EX(DigiEmgKind),
         HV_OPTION_EX(comVersion), HV_OPTION_EX(SteTime), HV_OPTION_EX(ExOpt01), HV_OPTION_EX(ExOpt02),
         HV_OPTION_EX(ExOpt03), HV_OPTION_EX(ExOpt04)});
  t.run(kTalkAlias + 0x37, Form::Byte,
        {HV_OPTION_EX(ExOpt06), HV_OPTION_EX(ExOpt07), HV_OPTION_EX(ExOpt08), HV_OPTION_EX(ExOpt09),
         HV_OPTION_EX(ExOpt10), HV_OPTION_EX(ExOpt11), HV_OPTION_EX(ExOpt12), HV_OPTION_EX(ExOpt13),
         HV_OPTION_EX(ExOpt14), HV_OPTION_EX(ExOpt15), HV_OPTION_EX(ExOpt16), HV_OPTION_EX(ExOpt17),
         HV_OPTION_EX(ExOpt18), HV_OPTION_EX(ExOpt19), HV_OPTION_EX(ExOpt20), HV_OPTION_EX(ExOpt21),
         HV_OPTION_EX(ExOpt22), HV_OPTION_EX(ExOpt23), HV_OPTION_EX(TotPreEn), HV_OPTION_EX(ExOpt24),
         HV_OPTION_EX(ExOpt25), HV_OPTION_EX(ExOpt27), HV_OPTION_EX(ExOpt28), HV_OPTION_EX(ExOpt29),
         HV_OPTION_EX(ExOpt30), HV_OPTION_EX(ExOpt31), HV_OPTION_EX(ExOpt32), HV_OPTION_EX(ExOpt33),
         HV_OPTION_EX(ExOpt36), HV_OPTION_EX(ExOpt34), HV_OPTION_EX(ExOpt35), HV_OPTION_EX(ExOpt37),
         HV_OPTION_EX(ExOpt38)});
  return t.rows();
}

// The start texts, the power-on password and the GPS example text: one byte a character
// of the system's code page, 0x00 after the text.
std::vector<Field> BuildFixedTexts() {
  Table t;
  t.at(kStartChar, Form::CharText, [](Ctx& c, int) -> Target { return Text(c.opt.Start_Char); }, 14, 16);
  t.at(kStartChar2, Form::CharText, [](Ctx& c, int) -> Target { return Text(c.opt.Start_Char2); }, 14, 16);
  t.at(kPasswordChar, Form::EndCharText, [](Ctx& c, int) -> Target { return Text(c.opt.Password_Char); }, 8, 8);
  t.at(kGpsExampleText, Form::EndCharText, [](Ctx& c, int) -> Target { return Text(c.d.GpsExampleText); }, 32,
       33);
  return t.rows();
}

#undef HV_OPTION
#undef HV_OPTION_EX
#undef HV_TALK_ALIAS
#undef HV_TONE_TABLE

const std::vector<Field>& OptionBlock() {
  static const std::vector<Field> rows = BuildOptionBlock();
  return rows;
}

const std::vector<Field>& TalkAliasBlock() {
  static const std::vector<Field> rows = BuildTalkAliasBlock();
  return rows;
}

const std::vector<Field>& FixedTexts() {
  static const std::vector<Field> rows = BuildFixedTexts();
  return rows;
}

}  // namespace

CodecResult SetCommDataByOption() {
  return EncodeTrapped("SetCommDataByOptionError", [&] {
    // The encoder works on a private copy of the option settings and never changes the
    // live records.
    Option opt = Data.DataHead.OptionData;
    Ctx ctx{opt, Data};
    {
      // The block stores fields of the extended settings, the DTMF speed and the prompt
      // tones as well.
      EncodePlace dtmf("Optional settings", -1, Data.DataHead.DTMFSetData);
      EncodePlace startTones("Optional settings", -1, Data.ToneTip_S, "ToneTip_S");
      EncodePlace endTones("Optional settings", -1, Data.ToneTip_E, "ToneTip_E");
      EncodePlace otherTones("Optional settings", -1, Data.ToneTip_O, "ToneTip_O");
      EncodePlace extended("Optional settings", -1, Data.OptionalExData);
      EncodePlace at("Optional settings", -1, opt);
      ImageFields::Encode(OptionBlock(), ctx);
    }
    {
      EncodePlace at("Talker alias", -1, Data.TalkAliasData);
      ImageFields::Encode(TalkAliasBlock(), ctx);
    }
    {
      EncodePlace at("Optional settings", -1, opt, "Start_Char");
      ImageFields::Encode(FixedTexts(), ctx);
    }
    const bool mark = PartMarks(kOptionPart);
    Mark(mark, MemoryMap::kOptions);
    Mark(mark, MemoryMap::kStartTexts);
    Mark(mark, MemoryMap::kGpsExampleText);
    Mark(mark, MemoryMap::kTalkAlias);
    // The whole zone-fence area travels with the options; its content is the zone-fence
    // encoder's.
    Mark(mark, MemoryMap::kZoneFences);
    SetCommDataByAprs();
    SetCommDataByRoaming();
    // The bitmaps of the roaming lists are marked once the whole section is written.
    Mark(mark, MemoryMap::kAprsSettings);
    Mark(mark, MemoryMap::kAprsBeaconText);
    Mark(mark, MemoryMap::kRoamChannelBits);
    Mark(mark, MemoryMap::kRoamZoneBits);
    Mark(mark, MemoryMap::kDigiAprsList);
  });
}

CodecResult GetOptionFromCommData(CodecResult sofar) {
  return DecodeTrapped(
      std::move(sofar),
      [&] {
        Ctx ctx{Data.DataHead.OptionData, Data};
        ImageFields::Decode(OptionBlock(), ctx);
        ImageFields::Decode(TalkAliasBlock(), ctx);
        ImageFields::Decode(FixedTexts(), ctx);
        GetAprsFromCommData();
        GetRoamingFromCommData();
      },
      [&] { return "GetOptionFromCommData_Error:---\r\n" + AddrDump(kOptionBlock, MemoryMap::kOptions.size); });
}

}  // namespace ModComm
