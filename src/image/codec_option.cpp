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

#define OPT(f) [](Ctx& c, int) -> Target { return &c.opt.f; }
#define EX(f) [](Ctx& c, int) -> Target { return &c.d.OptionalExData.f; }
#define TA(f) [](Ctx& c, int) -> Target { return &c.d.TalkAliasData.f; }
#define TONE(table, f) [](Ctx& c, int k) -> Target { return &c.d.table.at(static_cast<std::size_t>(k)).f; }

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
        {OPT(Beep), OPT(DSP), OPT(KeyLock), OPT(AutoPowerOff), OPT(TOT), OPT(Language), OPT(StartDspSet),
         OPT(Password), OPT(Step), OPT(SQL1), OPT(SQL2), OPT(ScanType), OPT(MicLevel), OPT(RMV1), OPT(RMV2),
         OPT(STE_Type), OPT(STE_Freq), OPT(GroupTalkHold), OPT(PersonTalkHold), OPT(PreWave), OPT(Preamble),
         OPT(Work_FMCH), OPT(FM_VFO), OPT(Work_Zone1), OPT(Work_Zone2), OPT(FM_En), OPT(Record_En)});
  t.at(kOptionBlock + 0x1B, Form::Byte, [](Ctx& c, int) -> Target { return &c.d.DataHead.DTMFSetData.DTMFSpeed; });
  t.run(kOptionBlock + 0x1C, Form::Byte, {OPT(MonType), OPT(Lightness), OPT(AutoBKLightTime), OPT(Gps)});
  t.at(kOptionBlock + 0x20, Form::Mask, OPT(MsgRing), 1);
  t.run(kOptionBlock + 0x21, Form::Byte, {OPT(FreqDis), OPT(FmMon), OPT(MainState), OPT(SubMode), OPT(TBST)});
  t.at(kOptionBlock + 0x26, Form::Mask, OPT(CallRing), 1);
  t.run(kOptionBlock + 0x27, Form::Byte,
        {OPT(TmZone), OPT(TalkTips), OPT(OverVoice), OPT(SqOnVoice), OPT(IdleWait), OPT(MissCallFilter)});
  t.run(kOptionBlock + 0x2D, Form::ReadMask, {OPT(Boot_Sound), OPT(TalkOverPoint)}, 1);
  t.at(kOptionBlock + 0x2F, Form::ReadMask, OPT(MaxVol), 0x0F);
  t.run(kOptionBlock + 0x30, Form::ReadMask, {OPT(DigiStunKillEn), OPT(RemoteMoniEn), OPT(GpsReplyEn)}, 1);
  t.run(kOptionBlock + 0x33, Form::Byte, {OPT(PfLongTime), OPT(VolNoteEn), OPT(AutoRepeater), OPT(DigiMoni)});
  t.run(kOptionBlock + 0x37, Form::ReadMask, {OPT(DigiMoniCc), OPT(DigiMoniId), OPT(DigiMoniSlot)}, 1);
  t.at(kOptionBlock + 0x3A, Form::ReadMask, OPT(LastCallDis), 3);
  t.at(kOptionBlock + 0x3B, Form::Zero, nullptr);
  t.run(kOptionBlock + 0x3C, Form::Byte, {OPT(AnaHoldTime), OPT(DateDisKind)});
  t.run(kOptionBlock + 0x3E, Form::ReadMask, {OPT(GpsTextUsed), OPT(EnSoundEffect)}, 1);
  t.at(kOptionBlock + 0x40, Form::Scaled32, OPT(VfoScanFreq0));
  t.at(kOptionBlock + 0x44, Form::Scaled32, OPT(VfoScanFreq1));
  t.at(kOptionBlock + 0x48, Form::Scaled32, OPT(VfoScanFreq2));
  t.at(kOptionBlock + 0x4C, Form::Scaled32, OPT(VfoScanFreq3));
  t.at(kOptionBlock + 0x50, Form::Scaled32, EX(AutoRepFreq0));
  t.at(kOptionBlock + 0x54, Form::Scaled32, EX(AutoRepFreq1));
  t.at(kOptionBlock + 0x58, Form::Scaled32, EX(AutoRepFreq2));
  t.at(kOptionBlock + 0x5C, Form::Scaled32, EX(AutoRepFreq3));
  // Prompt tones: six tables of five 16-bit values, the frequencies and then the times of S,
  // E and O.
  constexpr auto steps = static_cast<uint8_t>(kToneTipSteps);
  t.elements(kOptionBlock + 0x60, Form::Le16, steps, 2, TONE(ToneTip_S, Freq));
  t.elements(kOptionBlock + 0x6A, Form::Le16Div10, steps, 2, TONE(ToneTip_S, Time));
  t.elements(kOptionBlock + 0x74, Form::Le16, steps, 2, TONE(ToneTip_E, Freq));
  t.elements(kOptionBlock + 0x7E, Form::Le16Div10, steps, 2, TONE(ToneTip_E, Time));
  t.elements(kOptionBlock + 0x88, Form::Le16, steps, 2, TONE(ToneTip_O, Freq));
  t.elements(kOptionBlock + 0x92, Form::Le16Div10, steps, 2, TONE(ToneTip_O, Time));
  t.run(kOptionBlock + 0x9C, Form::Ref, {OPT(UhfAutoRep), OPT(VhfAutoRep)}, 255, 249);
  t.at(kOptionBlock + 0x9E, Form::ReadMask, OPT(CurTalkPathHold), 1);
  t.run(kOptionBlock + 0x9F, Form::Ref, {OPT(PriZoneA), OPT(PriZoneB)}, 255, 249);
  t.run(kOptionBlock + 0xA1, Form::Byte, {OPT(RecordDelay), OPT(CallModeDisKind)});
  t.run(kOptionBlock + 0xA4, Form::Byte,
        {OPT(BlueToothOn), OPT(MicInBlueTooth), OPT(SpkInBlueTooth), OPT(WtRecordNote), OPT(MeasurePeriod),
         OPT(BhtMicGain), OPT(BhtSpkGain), OPT(ChanNumDisKind), OPT(MenuDisWorkContact), OPT(WanderPerod)});
  t.run(kOptionBlock + 0xAE, Form::Byte, {EX(CallSignRedDis), EX(DisUnitSet)});
  t.at(kOptionBlock + 0xB0, Form::ExtBits, OPT(Ext_Opt1));
  t.at(kOptionBlock + 0xB1, Form::Byte, OPT(WanderEffectWait));
  t.at(kOptionBlock + 0xB2, Form::Byte, EX(WorkCharDisColour));
  t.at(kOptionBlock + 0xB3, Form::Byte, EX(bkpic));
  t.at(kOptionBlock + 0xB4, Form::Mask, OPT(Ext_Opt2), 1);
  t.at(kOptionBlock + 0xB5, Form::Byte, EX(ExOpt05));
  t.at(kOptionBlock + 0xB6, Form::Byte, EX(AutoRepeaterB));
  t.at(kOptionBlock + 0xB7, Form::ReadMask, EX(BookOwnId), 1);
  t.at(kOptionBlock + 0xB8, Form::Mask, EX(StartChUse), 1);
  t.run(kOptionBlock + 0xB9, Form::Byte, {EX(StartZone1), EX(StartZone2)});
  t.run(kOptionBlock + 0xBB, Form::Ref, {EX(StartCurChan1), EX(StartCurChan2)}, 250, 249);
  t.run(kOptionBlock + 0xBD, Form::Byte,
        {EX(CurRoamZone), EX(BsModeCheck), EX(TimeBsCheck), EX(BsCheckTimes), EX(FixRomanStartOp), EX(TxDimWait),
         EX(DiviDisEn), EX(LastHeardChanSet), EX(ChanNameColour), EX(OutRepNote), EX(RxDimWait), EX(TimeRoamOn)});
  constexpr auto keys = static_cast<uint8_t>(std::tuple_size_v<decltype(Option::pf)>);
  t.elements(kOptionBlock + 0xC9, Form::Byte, keys, 1,
             [](Ctx& c, int k) -> Target { return &c.opt.pf.at(static_cast<std::size_t>(k)); });
  t.run(kOptionBlock + 0xDE, Form::Byte,
        {EX(OutNoteTimes), EX(TimeTotForbid), EX(VOX), EX(VoxDelay), EX(BhtHoldTime), EX(BhtHoldDelay)});
  return t.rows();
}

// The talker alias block, 0x2501400 .. 0x2501457.
std::vector<Field> BuildTalkAliasBlock() {
  Table t;
  t.run(kTalkAlias, Form::Byte, {TA(SctTxTalkAliasEn), TA(SctTxTalkAliasKind)});
  t.at(kTalkAlias + 0x2, Form::ImageText, [](Ctx& c, int) -> Target { return Text(c.d.TalkAliasData.ExTxTalkAliasName); },
       27);
  t.at(kTalkAlias + 0x1D, Form::Zero, nullptr);
  t.run(kTalkAlias + 0x1E, Form::Byte,
        {TA(SctRxTalkAliasDis), TA(SctTalkAliasForm), TA(WxAlarm), TA(RepMode), TA(KeyVoice), TA(SpkMode),
         TA(GpsAntMode)});
  t.run(kTalkAlias + 0x25, Form::Byte,
        {EX(HandSpkPath), EX(GpsMode), EX(BhtPttHold), EX(PttSleepTime), EX(FanCtrl), EX(CurWxChan),
         EX(DialGroupHold), EX(DialPrivateHold), EX(KeyPushS), EX(KeyPushL), EX(ChanNameColourB), EX(DigiEmgKind),
         EX(comVersion), EX(SteTime), EX(ExOpt01), EX(ExOpt02), EX(ExOpt03), EX(ExOpt04)});
  t.run(kTalkAlias + 0x37, Form::Byte,
        {EX(ExOpt06), EX(ExOpt07), EX(ExOpt08), EX(ExOpt09), EX(ExOpt10), EX(ExOpt11), EX(ExOpt12), EX(ExOpt13),
         EX(ExOpt14), EX(ExOpt15), EX(ExOpt16), EX(ExOpt17), EX(ExOpt18), EX(ExOpt19), EX(ExOpt20), EX(ExOpt21),
         EX(ExOpt22), EX(ExOpt23), EX(TotPreEn), EX(ExOpt24), EX(ExOpt25), EX(ExOpt27), EX(ExOpt28), EX(ExOpt29),
         EX(ExOpt30), EX(ExOpt31), EX(ExOpt32), EX(ExOpt33), EX(ExOpt36), EX(ExOpt34), EX(ExOpt35), EX(ExOpt37),
         EX(ExOpt38)});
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

#undef OPT
#undef EX
#undef TA
#undef TONE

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
