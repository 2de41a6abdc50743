/*
 * Moves the optional settings between the live records and the image through tables of field rows,
 * one table for each record and area. The option block and the talker alias block both hold fields
 * of several records, so each block needs more than one table to be complete. The encoder and the
 * decoder walk the same tables, which keeps the two directions in step. Both finish with the APRS
 * and roaming codecs, and the encoder marks the areas of the whole section once the settings are
 * written.
 */
#include "image/codec_option.h"

#include <array>
#include <string>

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

// These addresses are absolute and go straight into the rows, which is why most tables are encoded
// and decoded without a base address. The tone step rows are the exception and get one for each
// step.
constexpr uint32_t kOptionBlock = MemoryMap::kOptions.address;
constexpr uint32_t kStartChar = MemoryMap::kStartTexts.Entry(0);
constexpr uint32_t kStartChar2 = MemoryMap::kStartTexts.Entry(1);
// The password is the third entry of the start text area, so marking kStartTexts covers it along
// with both start texts.
constexpr uint32_t kPasswordChar = MemoryMap::kStartTexts.Entry(2);
constexpr uint32_t kGpsExampleText = MemoryMap::kGpsExampleText.address;
constexpr uint32_t kTalkAlias = MemoryMap::kTalkAlias.address;

using O = Option;
using X = Optional_Ex;
using T = Talk_Alias;

// Taken from the size of the pf array, so the repeated row follows that array. The keys start at
// 0xC9 and have to end before 0xDD, the byte left alone, which gives room for 20.
constexpr auto kKeys = static_cast<uint8_t>(std::tuple_size_v<decltype(Option::pf)>);

// The option block, 0x2500000 .. 0x25000E3: the option settings, the extended settings
// stored there, the DTMF speed and the prompt tones. 0x25000A3 and 0x25000DD are neither
// written nor read.
const auto kOptionRows = Rows<O>(
    ByteRun<&O::Beep, &O::DSP, &O::KeyLock, &O::AutoPowerOff, &O::TOT, &O::Language,
            &O::StartDspSet, &O::Password, &O::Step, &O::SQL1, &O::SQL2, &O::ScanType,
            &O::MicLevel, &O::RMV1, &O::RMV2, &O::STE_Type, &O::STE_Freq, &O::GroupTalkHold,
            &O::PersonTalkHold, &O::PreWave, &O::Preamble, &O::Work_FMCH, &O::FM_VFO,
            &O::Work_Zone1, &O::Work_Zone2, &O::FM_En, &O::Record_En>(kOptionBlock),
    ByteRun<&O::MonType, &O::Lightness, &O::AutoBKLightTime, &O::Gps>(kOptionBlock + 0x1C),
    Masked<&O::MsgRing>(kOptionBlock + 0x20, 1),
    ByteRun<&O::FreqDis, &O::FmMon, &O::MainState, &O::SubMode, &O::TBST>(kOptionBlock + 0x21),
    Masked<&O::CallRing>(kOptionBlock + 0x26, 1),
    ByteRun<&O::TmZone, &O::TalkTips, &O::OverVoice, &O::SqOnVoice, &O::IdleWait,
            &O::MissCallFilter>(kOptionBlock + 0x27),
    ReadMasked<&O::Boot_Sound>(kOptionBlock + 0x2D, 1),
    ReadMasked<&O::TalkOverPoint>(kOptionBlock + 0x2E, 1),
    ReadMasked<&O::MaxVol>(kOptionBlock + 0x2F, 0x0F),
    ReadMasked<&O::DigiStunKillEn>(kOptionBlock + 0x30, 1),
    ReadMasked<&O::RemoteMoniEn>(kOptionBlock + 0x31, 1),
    ReadMasked<&O::GpsReplyEn>(kOptionBlock + 0x32, 1),
    ByteRun<&O::PfLongTime, &O::VolNoteEn, &O::AutoRepeater, &O::DigiMoni>(kOptionBlock + 0x33),
    ReadMasked<&O::DigiMoniCc>(kOptionBlock + 0x37, 1),
    ReadMasked<&O::DigiMoniId>(kOptionBlock + 0x38, 1),
    ReadMasked<&O::DigiMoniSlot>(kOptionBlock + 0x39, 1),
    ReadMasked<&O::LastCallDis>(kOptionBlock + 0x3A, 3),
    Filler<O>(kOptionBlock + 0x3B, 1),
    ByteRun<&O::AnaHoldTime, &O::DateDisKind>(kOptionBlock + 0x3C),
    ReadMasked<&O::GpsTextUsed>(kOptionBlock + 0x3E, 1),
    ReadMasked<&O::EnSoundEffect>(kOptionBlock + 0x3F, 1),
    Scaled32<&O::VfoScanFreq0>(kOptionBlock + 0x40),
    Scaled32<&O::VfoScanFreq1>(kOptionBlock + 0x44),
    Scaled32<&O::VfoScanFreq2>(kOptionBlock + 0x48),
    Scaled32<&O::VfoScanFreq3>(kOptionBlock + 0x4C),
    Ref<&O::UhfAutoRep>(kOptionBlock + 0x9C, 255, 249),
    Ref<&O::VhfAutoRep>(kOptionBlock + 0x9D, 255, 249),
    ReadMasked<&O::CurTalkPathHold>(kOptionBlock + 0x9E, 1),
    Ref<&O::PriZoneA>(kOptionBlock + 0x9F, 255, 249),
    Ref<&O::PriZoneB>(kOptionBlock + 0xA0, 255, 249),
    ByteRun<&O::RecordDelay, &O::CallModeDisKind>(kOptionBlock + 0xA1),
    ByteRun<&O::BlueToothOn, &O::MicInBlueTooth, &O::SpkInBlueTooth, &O::WtRecordNote,
            &O::MeasurePeriod, &O::BhtMicGain, &O::BhtSpkGain, &O::ChanNumDisKind,
            &O::MenuDisWorkContact, &O::WanderPerod>(kOptionBlock + 0xA4),
    ExtBits<&O::Ext_Opt1>(kOptionBlock + 0xB0),
    Byte<&O::WanderEffectWait>(kOptionBlock + 0xB1),
    Masked<&O::Ext_Opt2>(kOptionBlock + 0xB4, 1),
    Repeated(Byte<&O::pf>(kOptionBlock + 0xC9), kKeys, 1));
// These rows fill gaps that kOptionRows leaves in the same block. A ByteRun gives each member the
// next byte, so inserting or removing one shifts all those after it. The run at 0xBD has 12
// members and ends at 0xC8, directly before the keys at 0xC9; one more member would overwrite the
// first key.
const auto kOptionExRows = Rows<X>(
    Scaled32<&X::AutoRepFreq0>(kOptionBlock + 0x50),
    Scaled32<&X::AutoRepFreq1>(kOptionBlock + 0x54),
    Scaled32<&X::AutoRepFreq2>(kOptionBlock + 0x58),
    Scaled32<&X::AutoRepFreq3>(kOptionBlock + 0x5C),
    ByteRun<&X::CallSignRedDis, &X::DisUnitSet>(kOptionBlock + 0xAE),
    ByteRun<&X::WorkCharDisColour, &X::bkpic>(kOptionBlock + 0xB2),
    ByteRun<&X::ExOpt05, &X::AutoRepeaterB>(kOptionBlock + 0xB5),
    ReadMasked<&X::BookOwnId>(kOptionBlock + 0xB7, 1),
    Masked<&X::StartChUse>(kOptionBlock + 0xB8, 1),
    ByteRun<&X::StartZone1, &X::StartZone2>(kOptionBlock + 0xB9),
    Ref<&X::StartCurChan1>(kOptionBlock + 0xBB, 250, 249),
    Ref<&X::StartCurChan2>(kOptionBlock + 0xBC, 250, 249),
    ByteRun<&X::CurRoamZone, &X::BsModeCheck, &X::TimeBsCheck, &X::BsCheckTimes,
            &X::FixRomanStartOp, &X::TxDimWait, &X::DiviDisEn, &X::LastHeardChanSet,
            &X::ChanNameColour, &X::OutRepNote, &X::RxDimWait, &X::TimeRoamOn>(kOptionBlock + 0xBD),
    ByteRun<&X::OutNoteTimes, &X::TimeTotForbid, &X::VOX, &X::VoxDelay, &X::BhtHoldTime,
            &X::BhtHoldDelay>(kOptionBlock + 0xDE));
// The first option run ends at 0x1A and the next starts at 0x1C. The byte between them belongs to
// a different record, so it needs a table of that record's type.
const auto kDtmfSpeedRow =
    std::to_array<BasicField<DTMFData>>({Byte<&DTMFData::DTMFSpeed>(kOptionBlock + 0x1B)});
// Prompt tones: six tables of five 16-bit values, the frequencies and then the times of S,
// E and O. One step of a table: its frequency, and its time ten bytes on.
const auto kToneStepRows =
    std::to_array<BasicField<ToneTip>>({Le16<&ToneTip::Freq>(0), Le16Div10<&ToneTip::Time>(10)});
// The tables lie 20 bytes apart: five frequencies and five times of two bytes each. The last one
// ends at 0x9B, just before the repeater reference at 0x9C.
constexpr uint32_t kToneTables[] = {kOptionBlock + 0x60, kOptionBlock + 0x74, kOptionBlock + 0x88};
// The index order S, E, O has to match the addresses in kToneTables, or the tones would change
// places in the image.
std::array<ToneTip, kToneTipSteps>& ToneTable(CodeplugData& d, int t) {
  return t == 0 ? d.ToneTip_S : t == 1 ? d.ToneTip_E : d.ToneTip_O;
}

// The talker alias block, 0x2501400 .. 0x2501457, with more of the extended settings.
const auto kTalkAliasRows = Rows<T>(
    ByteRun<&T::SctTxTalkAliasEn, &T::SctTxTalkAliasKind>(kTalkAlias),
    ImageText<&T::ExTxTalkAliasName>(kTalkAlias + 0x2, 27),
    Filler<T>(kTalkAlias + 0x1D, 1),
    ByteRun<&T::SctRxTalkAliasDis, &T::SctTalkAliasForm, &T::WxAlarm, &T::RepMode, &T::KeyVoice,
            &T::SpkMode, &T::GpsAntMode>(kTalkAlias + 0x1E));
// The order of the members sets their addresses, and it is not numeric: ExOpt05 lies in the option
// block, and ExOpt36 comes before ExOpt34. The 51 bytes run from 0x25, right after the seven alias
// bytes at 0x1E, to 0x57, the end of the block.
const auto kTalkAliasExRows = Rows<X>(
    ByteRun<&X::HandSpkPath, &X::GpsMode, &X::BhtPttHold, &X::PttSleepTime, &X::FanCtrl,
            &X::CurWxChan, &X::DialGroupHold, &X::DialPrivateHold, &X::KeyPushS, &X::KeyPushL,
            &X::ChanNameColourB, &X::DigiEmgKind, &X::comVersion, &X::SteTime, &X::ExOpt01,
            &X::ExOpt02, &X::ExOpt03, &X::ExOpt04, &X::ExOpt06, &X::ExOpt07, &X::ExOpt08,
            &X::ExOpt09, &X::ExOpt10, &X::ExOpt11, &X::ExOpt12, &X::ExOpt13, &X::ExOpt14,
            &X::ExOpt15, &X::ExOpt16, &X::ExOpt17, &X::ExOpt18, &X::ExOpt19, &X::ExOpt20,
            &X::ExOpt21, &X::ExOpt22, &X::ExOpt23, &X::TotPreEn, &X::ExOpt24, &X::ExOpt25,
            &X::ExOpt27, &X::ExOpt28, &X::ExOpt29, &X::ExOpt30, &X::ExOpt31, &X::ExOpt32,
            &X::ExOpt33, &X::ExOpt36, &X::ExOpt34, &X::ExOpt35, &X::ExOpt37, &X::ExOpt38>(kTalkAlias + 0x25));

// The start texts, the power-on password and the GPS example text: one byte a character
// of the system's code page, 0x00 after the text.
const auto kTextRows = std::to_array<BasicField<O>>({
    CharText<&O::Start_Char>(kStartChar, 14, 16),
    CharText<&O::Start_Char2>(kStartChar2, 14, 16),
    CharTextWithEnd<&O::Password_Char>(kPasswordChar, 8, 8),
});
// This text is a member of CodeplugData itself rather than of Option, so it cannot be a row of
// kTextRows.
const auto kGpsTextRow =
    std::to_array<BasicField<CodeplugData>>({CharTextWithEnd<&CodeplugData::GpsExampleText>(kGpsExampleText, 32, 33)});

// The prompt tones in and out of the option block.
void EncodeToneTables(CodeplugData& d) {
  // The base address moves two bytes a step, and the time row adds its own ten. For table 1, step
  // 2, the frequency goes to 0x74 + 4 = 0x78 and the time to 0x82, the third time of that table.
  for (int t = 0; t < 3; ++t)
    for (uint32_t k = 0; k < kToneTipSteps; ++k)
      ImageFields::Encode(kToneStepRows, ToneTable(d, t)[k], kToneTables[t] + 2 * k);
}
// Uses the encoder's address arithmetic; the two loops have to change together.
void DecodeToneTables(CodeplugData& d) {
  for (int t = 0; t < 3; ++t)
    for (uint32_t k = 0; k < kToneTipSteps; ++k)
      ImageFields::Decode(kToneStepRows, ToneTable(d, t)[k], kToneTables[t] + 2 * k);
}

}  // namespace

CodecResult SetCommDataByOption() {
  return EncodeTrapped("SetCommDataByOptionError", [&] {
    // The encoder works on a private copy of the option settings and never changes the
    // live records.
    Option opt = Data.DataHead.OptionData;
    {
      // The block stores fields of the extended settings, the DTMF speed and the prompt
      // tones as well.
      EncodePlace dtmf("Optional settings", -1, Data.DataHead.DTMFSetData);
      EncodePlace startTones("Optional settings", -1, Data.ToneTip_S, "ToneTip_S");
      EncodePlace endTones("Optional settings", -1, Data.ToneTip_E, "ToneTip_E");
      EncodePlace otherTones("Optional settings", -1, Data.ToneTip_O, "ToneTip_O");
      EncodePlace extended("Optional settings", -1, Data.OptionalExData);
      EncodePlace at("Optional settings", -1, opt);
      // The four calls here fill interleaved but separate bytes of one block. A field that gets a
      // new address has to be checked against all of their tables, not just its own.
      ImageFields::Encode(kOptionRows, opt);
      ImageFields::Encode(kDtmfSpeedRow, Data.DataHead.DTMFSetData);
      ImageFields::Encode(kOptionExRows, Data.OptionalExData);
      EncodeToneTables(Data);
    }
    {
      EncodePlace at("Talker alias", -1, Data.TalkAliasData);
      ImageFields::Encode(kTalkAliasRows, Data.TalkAliasData);
      // The second part of the extended settings; the first went into the option block above.
      // Leaving out either call would store the record only in part.
      ImageFields::Encode(kTalkAliasExRows, Data.OptionalExData);
    }
    {
      EncodePlace at("Optional settings", -1, opt, "Start_Char");
      ImageFields::Encode(kTextRows, opt);
      ImageFields::Encode(kGpsTextRow, Data);
    }
    // Read once and used for each area below. An exception from the encoding above skips these
    // lines, so settings that failed to encode are not marked here.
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

// Decodes straight into the live records, without the private copy the encoder takes. When a later
// table throws, the tables decoded before it have already changed their records, and nothing in
// this function puts the old values back.
CodecResult GetOptionFromCommData(CodecResult sofar) {
  return DecodeTrapped(
      std::move(sofar),
      [&] {
        ImageFields::Decode(kOptionRows, Data.DataHead.OptionData);
        ImageFields::Decode(kDtmfSpeedRow, Data.DataHead.DTMFSetData);
        ImageFields::Decode(kOptionExRows, Data.OptionalExData);
        DecodeToneTables(Data);
        ImageFields::Decode(kTalkAliasRows, Data.TalkAliasData);
        // OptionalExData is complete only after this second call, since its fields are split
        // between the option block and the alias block.
        ImageFields::Decode(kTalkAliasExRows, Data.OptionalExData);
        ImageFields::Decode(kTextRows, Data.DataHead.OptionData);
        ImageFields::Decode(kGpsTextRow, Data);
        // Reached only when none of the tables above has thrown, so a failure there leaves the
        // APRS and roaming records as they were.
        GetAprsFromCommData();
        GetRoamingFromCommData();
      },
      [&] { return "GetOptionFromCommData_Error:---\r\n" + AddrDump(kOptionBlock, MemoryMap::kOptions.size); });
}

}  // namespace ModComm
