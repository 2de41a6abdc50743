#include "exchange/db3_tables.h"

#include <array>
#include <type_traits>

#include "model/codeplug_access.h"
#include "model/records/aprs.h"
#include "model/records/channel.h"
#include "model/records/lists.h"
#include "model/records/settings.h"
#include "model/records/signalling.h"

namespace Db3 {

namespace {

// The option row's last column is not a field of the optional settings.
void* GpsExampleTextPlace(void*, std::size_t) { return &Codeplug::GpsExampleText(Data); }


constexpr Column kChannelDataColumns[] = {
    Field<ColKind::I16, &::ChannelData::ID>("ID"),
    Field<ColKind::I16, &::ChannelData::Valid>("Valid"),
    Field<ColKind::F64, &::ChannelData::RX_Fre>("RX_Fre"),
    Field<ColKind::I16, &::ChannelData::Dup>("Dup"),
    Field<ColKind::F64, &::ChannelData::Offset_Fre>("Offset_Fre"),
    Field<ColKind::I16, &::ChannelData::Type>("Type"),
    Field<ColKind::I16, &::ChannelData::Power>("Power"),
    Field<ColKind::I16, &::ChannelData::WN>("WN"),
    Field<ColKind::I16, &::ChannelData::Invert>("Invert"),
    Field<ColKind::I16, &::ChannelData::OVIE>("OVIE"),
    Field<ColKind::I16, &::ChannelData::OacsuSet>("OacsuSet"),
    Field<ColKind::I16, &::ChannelData::TalkAround>("TalkAround"),
    Field<ColKind::I16, &::ChannelData::Dec_Type>("Dec_Type"),
    Field<ColKind::I16, &::ChannelData::Dec_CTCSS>("Dec_CTCSS"),
    Field<ColKind::I16, &::ChannelData::Dec_DCS>("Dec_DCS"),
    Field<ColKind::I16, &::ChannelData::Enc_Type>("Enc_Type"),
    Field<ColKind::I16, &::ChannelData::Enc_CTCSS>("Enc_CTCSS"),
    Field<ColKind::I16, &::ChannelData::Enc_DCS>("Enc_DCS"),
    Field<ColKind::I16, &::ChannelData::Define_CTCSS>("Define_CTCSS"),
    Field<ColKind::I32, &::ChannelData::Call_ID>("Call_ID"),
    Field<ColKind::I16, &::ChannelData::Own_ID>("Own_ID"),
    Field<ColKind::I16, &::ChannelData::Ptt_ID>("Ptt_ID"),
    Field<ColKind::I16, &::ChannelData::RepLock>("RepLock"),
    Field<ColKind::I16, &::ChannelData::SQLCON>("SQLCON"),
    Field<ColKind::I16, &::ChannelData::ScanList>("ScanList"),
    Field<ColKind::I16, &::ChannelData::GroupID>("GroupID"),
    Field<ColKind::I16, &::ChannelData::RPGA>("RPGA"),
    Field<ColKind::I16, &::ChannelData::RPGRCODE_2T>("RPGRCODE_2T"),
    Field<ColKind::I16, &::ChannelData::RPGRCODE_5T>("RPGRCODE_5T"),
    Field<ColKind::I16, &::ChannelData::DTMFCode>("DTMFCode"),
    Field<ColKind::I16, &::ChannelData::CC>("CC"),
    Field<ColKind::I16, &::ChannelData::Slot>("Slot"),
    Field<ColKind::I16, &::ChannelData::TDMA>("TDMA"),
    Field<ColKind::I16, &::ChannelData::TRUNK>("TRUNK"),
    Field<ColKind::I16, &::ChannelData::BS_Mode>("BS_Mode"),
    Field<ColKind::I16, &::ChannelData::EMG_Key>("EMG_Key"),
    Field<ColKind::I16, &::ChannelData::Alone>("Alone"),
    Field<ColKind::I16, &::ChannelData::Reserved_EMG_Code>("Reserved_EMG_Code"),
    Field<ColKind::I16, &::ChannelData::EMG_Kind>("EMG_Kind"),
    Field<ColKind::Text, &::ChannelData::Name>("Name"),
    Field<ColKind::I32, &::ChannelData::Call_ID_Index>("Call_ID_Index"),
    Field<ColKind::I16, &::ChannelData::GroupID_Index>("GroupID_Index"),
    Field<ColKind::I16, &::ChannelData::R2ToneDecGroup>("R2ToneDecGroup"),
    Field<ColKind::U8, &::ChannelData::link_measure>("link_measure"),
    Field<ColKind::U8, &::ChannelData::simplex>("simplex"),
    Field<ColKind::U8, &::ChannelData::AprsUpKind>("AprsUpKind"),
    Field<ColKind::U8, &::ChannelData::AprsUpDate>("AprsUpDate"),
    Field<ColKind::U8, &::ChannelData::DigiAprsUpDate>("DigiAprsUpDate"),
    Field<ColKind::U8, &::ChannelData::DigiAprsUpNum>("DigiAprsUpNum"),
    Field<ColKind::I16, &::ChannelData::Offset_Fre_Ex>("Offset_Fre_Ex"),
    Field<ColKind::U8, &::ChannelData::CurRoamZone>("CurRoamZone"),
    Field<ColKind::U8, &::ChannelData::Response>("Response"),
    Field<ColKind::U8, &::ChannelData::DisturE>("DisturE"),
    Field<ColKind::U8, &::ChannelData::DisturFreq>("DisturFreq"),
    Field<ColKind::U8, &::ChannelData::dup_call>("dup_call"),
    Field<ColKind::U8, &::ChannelData::closure>("closure"),
    Field<ColKind::U8, &::ChannelData::tx_int>("tx_int"),
    Field<ColKind::U8, &::ChannelData::roam_forbid>("roam_forbid"),
    Field<ColKind::U8, &::ChannelData::NormalEmgCode>("NormalEmgCode"),
    Field<ColKind::U8, &::ChannelData::mul_emg>("mul_emg"),
    Field<ColKind::U8, &::ChannelData::random_emg>("random_emg"),
    Field<ColKind::U8, &::ChannelData::set_tdma_item_en>("set_tdma_item_en"),
    Field<ColKind::U8, &::ChannelData::msg_rec>("msg_rec"),
};

constexpr Column kzonesColumns[] = {
    Field<ColKind::I16, &Zone::ID>("ID"),
    Field<ColKind::I16, &Zone::Valid>("Valid"),
    Field<ColKind::I16, &Zone::CurWorkCH>("CurWorkCH"),
    Field<ColKind::I16, &Zone::CurWorkCH_Sub>("CurWorkCH_Sub"),
    Field<ColKind::Text, &Zone::ZoneName>("ZoneName"),
    Field<ColKind::I16, &Zone::CH_Count>("CH_Count"),
};

constexpr Column kzonessColumns[] = {
    Field<ColKind::I16, &Zone::ID>("zoneId"),
    Element<ColKind::I16, &Zone::CH_Index>("CH_Index"),
};

constexpr Column koptionColumns[] = {
    Field<ColKind::I16, &Option::Beep>("Beep"),
    Field<ColKind::I16, &Option::DSP>("DSP"),
    Field<ColKind::I16, &Option::KeyLock>("KeyLock"),
    Field<ColKind::I16, &Option::AutoPowerOff>("AutoPowerOff"),
    Field<ColKind::I16, &Option::TOT>("TOT"),
    Field<ColKind::I16, &Option::Language>("Language"),
    Field<ColKind::I16, &Option::StartDspSet>("StartDspSet"),
    Field<ColKind::I16, &Option::Password>("Password"),
    Field<ColKind::I16, &Option::Step>("Step"),
    Field<ColKind::I16, &Option::SQL1>("SQL1"),
    Field<ColKind::I16, &Option::SQL2>("SQL2"),
    Field<ColKind::I16, &Option::ScanType>("ScanType"),
    Field<ColKind::I16, &Option::MicLevel>("MicLevel"),
    Field<ColKind::I16, &Option::RMV1>("RMV1"),
    Field<ColKind::I16, &Option::RMV2>("RMV2"),
    Field<ColKind::I16, &Option::STE_Type>("STE_Type"),
    Field<ColKind::I16, &Option::STE_Freq>("STE_Freq"),
    Field<ColKind::I16, &Option::GroupTalkHold>("GroupTalkHold"),
    Field<ColKind::I16, &Option::PersonTalkHold>("PersonTalkHold"),
    Field<ColKind::I16, &Option::PreWave>("PreWave"),
    Field<ColKind::I16, &Option::Preamble>("Preamble"),
    Field<ColKind::I16, &Option::Work_FMCH>("Work_FMCH"),
    Field<ColKind::I16, &Option::FM_VFO>("FM_VFO"),
    Field<ColKind::I16, &Option::Work_Zone1>("Work_Zone1"),
    Field<ColKind::I16, &Option::Work_Zone2>("Work_Zone2"),
    Field<ColKind::I16, &Option::FM_En>("FM_En"),
    Field<ColKind::I16, &Option::Record_En>("Record_En"),
    Field<ColKind::I16, &Option::MonType>("MonType"),
    Field<ColKind::I16, &Option::Lightness>("Lightness"),
    Field<ColKind::I16, &Option::AutoBKLightTime>("AutoBKLightTime"),
    Field<ColKind::I16, &Option::Gps>("Gps"),
    Field<ColKind::I16, &Option::MsgRing>("MsgRing"),
    Field<ColKind::I16, &Option::FreqDis>("FreqDis"),
    Field<ColKind::I16, &Option::FmMon>("FmMon"),
    Field<ColKind::I16, &Option::MainState>("MainState"),
    Field<ColKind::I16, &Option::SubMode>("SubMode"),
    Field<ColKind::I16, &Option::TBST>("TBST"),
    Field<ColKind::I16, &Option::CallRing>("CallRing"),
    Field<ColKind::I16, &Option::TmZone>("TmZone"),
    Field<ColKind::I16, &Option::TalkTips>("TalkTips"),
    Field<ColKind::I16, &Option::OverVoice>("OverVoice"),
    Field<ColKind::I16, &Option::SqOnVoice>("SqOnVoice"),
    Field<ColKind::I16, &Option::IdleWait>("IdleWait"),
    Field<ColKind::I16, &Option::MissCallFilter>("MissCallFilter"),
    Field<ColKind::I16, &Option::Boot_Sound>("Boot_Sound"),
    Field<ColKind::I16, &Option::TalkOverPoint>("TalkOverPoint"),
    Field<ColKind::I16, &Option::MaxVol>("MaxVol"),
    Field<ColKind::U8, &Option::DigiStunKillEn>("DigiStunKillEn"),
    Field<ColKind::U8, &Option::RemoteMoniEn>("RemoteMoniEn"),
    Field<ColKind::U8, &Option::GpsReplyEn>("GpsReplyEn"),
    Field<ColKind::U8, &Option::PfLongTime>("PfLongTime"),
    Field<ColKind::U8, &Option::VolNoteEn>("VolNoteEn"),
    Field<ColKind::U8, &Option::AutoRepeater>("AutoRepeater"),
    Field<ColKind::U8, &Option::DigiMoni>("DigiMoni"),
    Field<ColKind::U8, &Option::DigiMoniCc>("DigiMoniCc"),
    Field<ColKind::U8, &Option::DigiMoniId>("DigiMoniId"),
    Field<ColKind::U8, &Option::DigiMoniSlot>("DigiMoniSlot"),
    Field<ColKind::U8, &Option::LastCallDis>("LastCallDis"),
    Field<ColKind::U8, &Option::AnaHoldTime>("AnaHoldTime"),
    Field<ColKind::U8, &Option::DateDisKind>("DateDisKind"),
    Field<ColKind::U8, &Option::GpsTextUsed>("GpsTextUsed"),
    Field<ColKind::U8, &Option::EnSoundEffect>("EnSoundEffect"),
    Field<ColKind::F64, &Option::VfoScanFreq0>("VfoScanFreq0"),
    Field<ColKind::F64, &Option::VfoScanFreq1>("VfoScanFreq1"),
    Field<ColKind::F64, &Option::VfoScanFreq2>("VfoScanFreq2"),
    Field<ColKind::F64, &Option::VfoScanFreq3>("VfoScanFreq3"),
    Field<ColKind::U8, &Option::UhfAutoRep>("UhfAutoRep"),
    Field<ColKind::U8, &Option::VhfAutoRep>("VhfAutoRep"),
    Field<ColKind::U8, &Option::CurTalkPathHold>("CurTalkPathHold"),
    Field<ColKind::U8, &Option::PriZoneA>("PriZoneA"),
    Field<ColKind::U8, &Option::PriZoneB>("PriZoneB"),
    Field<ColKind::U8, &Option::RecordDelay>("RecordDelay"),
    Field<ColKind::U8, &Option::CallModeDisKind>("CallModeDisKind"),
    Field<ColKind::U8, &Option::BlueToothOn>("BlueToothOn"),
    Field<ColKind::U8, &Option::MicInBlueTooth>("MicInBlueTooth"),
    Field<ColKind::U8, &Option::SpkInBlueTooth>("SpkInBlueTooth"),
    Field<ColKind::U8, &Option::WtRecordNote>("WtRecordNote"),
    Field<ColKind::U8, &Option::MeasurePeriod>("MeasurePeriod"),
    Field<ColKind::U8, &Option::BhtMicGain>("BhtMicGain"),
    Field<ColKind::U8, &Option::BhtSpkGain>("BhtSpkGain"),
    Field<ColKind::U8, &Option::ChanNumDisKind>("ChanNumDisKind"),
    Field<ColKind::U8, &Option::MenuDisWorkContact>("MenuDisWorkContact"),
    Field<ColKind::U8, &Option::WanderPerod>("WanderPerod"),
    Field<ColKind::U8, &Option::Ext_Opt1>("Ext_Opt1"),
    Field<ColKind::U8, &Option::WanderEffectWait>("WanderEffectWait"),
    Field<ColKind::U8, &Option::Ext_Opt2>("Ext_Opt2"),
    Field<ColKind::Text, &Option::Start_Char>("Start_Char"),
    Field<ColKind::Text, &Option::Start_Char2>("Start_Char2"),
    Field<ColKind::Text, &Option::Password_Char>("Password_Char"),
    Field<ColKind::U8, &Option::Scan_Pri_Current>("Scan_Pri_Current"),
    Field<ColKind::U8, &Option::GroupCallS_Ext>("GroupCallS_Ext"),
    Field<ColKind::U8, &Option::Contact_Compression>("Contact_Compression"),
    Field<ColKind::U8, &Option::RX_Contact_Compression>("RX_Contact_Compression"),
    Field<ColKind::U8, &Option::File_Optimization>("File_Optimization"),
    Column{"GpsExampleText", {ColKind::Text, static_cast<uint16_t>(std::remove_reference_t<decltype(Codeplug::GpsExampleText(Data))>::size()), 0, &GpsExampleTextPlace}},
};

constexpr Column koption_keyColumns[] = {
    Element<ColKind::U8, &Option::pf>("pf"),
};

constexpr Column kOptional_ExColumns[] = {
    Field<ColKind::F64, &::Optional_Ex::AutoRepFreq0>("AutoRepFreq0"),
    Field<ColKind::F64, &::Optional_Ex::AutoRepFreq1>("AutoRepFreq1"),
    Field<ColKind::F64, &::Optional_Ex::AutoRepFreq2>("AutoRepFreq2"),
    Field<ColKind::F64, &::Optional_Ex::AutoRepFreq3>("AutoRepFreq3"),
    Field<ColKind::U8, &::Optional_Ex::AutoRepeaterB>("AutoRepeaterB"),
    Field<ColKind::U8, &::Optional_Ex::BookOwnId>("BookOwnId"),
    Field<ColKind::U8, &::Optional_Ex::StartChUse>("StartChUse"),
    Field<ColKind::U8, &::Optional_Ex::StartZone1>("StartZone1"),
    Field<ColKind::U8, &::Optional_Ex::StartZone2>("StartZone2"),
    Field<ColKind::U8, &::Optional_Ex::StartCurChan1>("StartCurChan1"),
    Field<ColKind::U8, &::Optional_Ex::StartCurChan2>("StartCurChan2"),
    Field<ColKind::U8, &::Optional_Ex::CurRoamZone>("CurRoamZone"),
    Field<ColKind::U8, &::Optional_Ex::BsModeCheck>("BsModeCheck"),
    Field<ColKind::U8, &::Optional_Ex::TimeBsCheck>("TimeBsCheck"),
    Field<ColKind::U8, &::Optional_Ex::BsCheckTimes>("BsCheckTimes"),
    Field<ColKind::U8, &::Optional_Ex::FixRomanStartOp>("FixRomanStartOp"),
    Field<ColKind::U8, &::Optional_Ex::TxDimWait>("TxDimWait"),
    Field<ColKind::U8, &::Optional_Ex::DiviDisEn>("DiviDisEn"),
    Field<ColKind::U8, &::Optional_Ex::LastHeardChanSet>("LastHeardChanSet"),
    Field<ColKind::U8, &::Optional_Ex::ChanNameColour>("ChanNameColour"),
    Field<ColKind::U8, &::Optional_Ex::OutRepNote>("OutRepNote"),
    Field<ColKind::U8, &::Optional_Ex::RxDimWait>("RxDimWait"),
    Field<ColKind::U8, &::Optional_Ex::TimeRoamOn>("TimeRoamOn"),
    Field<ColKind::U8, &::Optional_Ex::OutNoteTimes>("OutNoteTimes"),
    Field<ColKind::U8, &::Optional_Ex::TimeTotForbid>("TimeTotForbid"),
    Field<ColKind::U8, &::Optional_Ex::VOX>("VOX"),
    Field<ColKind::U8, &::Optional_Ex::VoxDelay>("VoxDelay"),
    Field<ColKind::U8, &::Optional_Ex::BhtHoldTime>("BhtHoldTime"),
    Field<ColKind::U8, &::Optional_Ex::HandSpkPath>("HandSpkPath"),
    Field<ColKind::U8, &::Optional_Ex::CallSignRedDis>("CallSignRedDis"),
    Field<ColKind::U8, &::Optional_Ex::DisUnitSet>("DisUnitSet"),
    Field<ColKind::U8, &::Optional_Ex::BhtPttHold>("BhtPttHold"),
    Field<ColKind::U8, &::Optional_Ex::PttSleepTime>("PttSleepTime"),
    Field<ColKind::U8, &::Optional_Ex::FanCtrl>("FanCtrl"),
    Field<ColKind::U8, &::Optional_Ex::CurWxChan>("CurWxChan"),
    Field<ColKind::U8, &::Optional_Ex::GpsMode>("GpsMode"),
    Field<ColKind::U8, &::Optional_Ex::DialGroupHold>("DialGroupHold"),
    Field<ColKind::U8, &::Optional_Ex::DialPrivateHold>("DialPrivateHold"),
    Field<ColKind::U8, &::Optional_Ex::KeyPushS>("KeyPushS"),
    Field<ColKind::U8, &::Optional_Ex::KeyPushL>("KeyPushL"),
    Field<ColKind::U8, &::Optional_Ex::ChanNameColourB>("ChanNameColourB"),
    Field<ColKind::U8, &::Optional_Ex::WorkCharDisColour>("WorkCharDisColour"),
    Field<ColKind::U8, &::Optional_Ex::DigiEmgKind>("DigiEmgKind"),
    Field<ColKind::U8, &::Optional_Ex::comVersion>("comVersion"),
    Field<ColKind::U8, &::Optional_Ex::bkpic>("bkpic"),
    Field<ColKind::U8, &::Optional_Ex::TotPreEn>("TotPreEn"),
    Field<ColKind::U8, &::Optional_Ex::BhtHoldDelay>("BhtHoldDelay"),
    Field<ColKind::U8, &::Optional_Ex::SteTime>("SteTime"),
};

constexpr Column kToneTipColumns[] = {
    Field<ColKind::I32, &ToneTip::Freq>("Freq"),
    Field<ColKind::I32, &ToneTip::Time>("Time"),
};

constexpr Column kTalk_AliasColumns[] = {
    Field<ColKind::U8, &::Talk_Alias::SctTxTalkAliasEn>("SctTxTalkAliasEn"),
    Field<ColKind::U8, &::Talk_Alias::SctTxTalkAliasKind>("SctTxTalkAliasKind"),
    Field<ColKind::Text, &::Talk_Alias::ExTxTalkAliasName>("ExTxTalkAliasName"),
    Field<ColKind::U8, &::Talk_Alias::SctRxTalkAliasDis>("SctRxTalkAliasDis"),
    Field<ColKind::U8, &::Talk_Alias::SctTalkAliasForm>("SctTalkAliasForm"),
    Field<ColKind::U8, &::Talk_Alias::WxAlarm>("WxAlarm"),
    Field<ColKind::U8, &::Talk_Alias::RepMode>("RepMode"),
    Field<ColKind::U8, &::Talk_Alias::KeyVoice>("KeyVoice"),
    Field<ColKind::U8, &::Talk_Alias::SpkMode>("SpkMode"),
    Field<ColKind::U8, &::Talk_Alias::GpsAntMode>("GpsAntMode"),
};

constexpr Column kAPRS_InformationColumns[] = {
    Field<ColKind::I16, &::APRS_Information::AprsUpDate>("AprsUpDate"),
    Field<ColKind::F64, &::APRS_Information::AprsTxFreq>("AprsTxFreq"),
    Field<ColKind::I16, &::APRS_Information::AprsTxDelay>("AprsTxDelay"),
    Field<ColKind::I16, &::APRS_Information::AprsTxCdt>("AprsTxCdt"),
    Field<ColKind::I16, &::APRS_Information::AprsCtc>("AprsCtc"),
    Field<ColKind::I16, &::APRS_Information::AprsDcs>("AprsDcs"),
    Field<ColKind::I16, &::APRS_Information::AprsTxSpace>("AprsTxSpace"),
    Field<ColKind::I16, &::APRS_Information::AprsFixTime>("AprsFixTime"),
    Field<ColKind::I16, &::APRS_Information::AprsBeep>("AprsBeep"),
    Field<ColKind::I16, &::APRS_Information::FixPoinsion>("FixPoinsion"),
    Field<ColKind::I16, &::APRS_Information::LatiDegree>("LatiDegree"),
    Field<ColKind::I16, &::APRS_Information::LatiMinInt>("LatiMinInt"),
    Field<ColKind::I16, &::APRS_Information::LatiMinMark>("LatiMinMark"),
    Field<ColKind::I16, &::APRS_Information::LatiKind>("LatiKind"),
    Field<ColKind::I16, &::APRS_Information::LongtiDegree>("LongtiDegree"),
    Field<ColKind::I16, &::APRS_Information::LongtiMinInt>("LongtiMinInt"),
    Field<ColKind::I16, &::APRS_Information::LongtiMinMark>("LongtiMinMark"),
    Field<ColKind::I16, &::APRS_Information::LongtiKind>("LongtiKind"),
    Field<ColKind::Text, &::APRS_Information::DestAdd>("DestAdd"),
    Field<ColKind::I16, &::APRS_Information::DestId>("DestId"),
    Field<ColKind::Text, &::APRS_Information::SourceAdd>("SourceAdd"),
    Field<ColKind::I16, &::APRS_Information::SourceId>("SourceId"),
    Field<ColKind::Text, &::APRS_Information::GateAdd>("GateAdd"),
    Field<ColKind::Text, &::APRS_Information::GpsTable>("GpsTable"),
    Field<ColKind::Text, &::APRS_Information::GpsIcon>("GpsIcon"),
    Field<ColKind::Text, &::APRS_Information::AprsTxText>("AprsTxText"),
    Field<ColKind::U8, &::APRS_Information::AprsTxPower>("AprsTxPower"),
    Field<ColKind::U8, &::APRS_Information::AprsPrewave>("AprsPrewave"),
    Field<ColKind::U8, &::APRS_Information::AprsUpKind>("AprsUpKind"),
    Field<ColKind::U8, &::APRS_Information::DigiAprsUpDate>("DigiAprsUpDate"),
    Field<ColKind::U8, &::APRS_Information::DigiUpNum>("DigiUpNum"),
    Field<ColKind::I32, &::APRS_Information::DigiUpId>("DigiUpId"),
    Field<ColKind::U8, &::APRS_Information::DigiUpAttr>("DigiUpAttr"),
    Field<ColKind::U8, &::APRS_Information::AprsRoamSet>("AprsRoamSet"),
    Field<ColKind::U8, &::APRS_Information::AprsBsEnWait>("AprsBsEnWait"),
};

constexpr Column kAPRS_Information_DigiAprsSlotColumns[] = {
    Element<ColKind::U8, &::APRS_Information::DigiAprsSlot>("DigiAprsSlot"),
};

constexpr Column kAPRS_Information_DigiUpChanColumns[] = {
    Element<ColKind::I16, &::APRS_Information::DigiUpChan>("DigiUpChan"),
};

constexpr Column kAPRS_Information_DigiUpId1Columns[] = {
    Element<ColKind::I32, &::APRS_Information::DigiUpId1>("DigiUpId1"),
};

constexpr Column kAPRS_Information_DigiUpAttr1Columns[] = {
    Element<ColKind::U8, &::APRS_Information::DigiUpAttr1>("DigiUpAttr1"),
};

constexpr Column kScanListColumns[] = {
    Field<ColKind::I16, &::ScanList::ID>("ID"),
    Field<ColKind::I16, &::ScanList::Valid>("Valid"),
    Field<ColKind::Text, &::ScanList::Name>("Name"),
    Field<ColKind::Text, &::ScanList::Reserved_Name>("Reserved_Name"),
};

constexpr Column kScanList_ScanSettingColumns[] = {
    Field<ColKind::I16, &::ScanList::ID>("ScanList_id"),
    Field<ColKind::U8, &::ScanList::Scn_Mode>("Scn_Mode"),
    Field<ColKind::U8, &::ScanList::Scn_PriorityCh>("Scn_PriorityCh"),
    Field<ColKind::I16, &::ScanList::Scn_PriorityCH1>("Scn_PriorityCH1"),
    Field<ColKind::I16, &::ScanList::Scn_PriorityCH2>("Scn_PriorityCH2"),
    Field<ColKind::U8, &::ScanList::Scn_RevertCh>("Scn_RevertCh"),
    Field<ColKind::U8, &::ScanList::Scn_LookBackTimeA>("Scn_LookBackTimeA"),
    Field<ColKind::U8, &::ScanList::Scn_LookBackTimeB>("Scn_LookBackTimeB"),
    Field<ColKind::U8, &::ScanList::Scn_DropoutDelay>("Scn_DropoutDelay"),
    Field<ColKind::U8, &::ScanList::Scn_DwellTime>("Scn_DwellTime"),
};

constexpr Column kScanList_ChannelList2Columns[] = {
    Field<ColKind::I16, &::ScanList::ID>("ScanList_id"),
    Field<ColKind::I16, &::ScanList::CH_Count>("CH_Count"),
};

constexpr Column kScanList_ChannelList2_Zone_IndexColumns[] = {
    Field<ColKind::I16, &::ScanList::ID>("ScanList_id"),
    Element<ColKind::I16, &::ScanList::Zone_Index>("Zone_Index"),
};

constexpr Column kScanList_ChannelList2_CH_IndexColumns[] = {
    Field<ColKind::I16, &::ScanList::ID>("ScanList_id"),
    Element<ColKind::I16, &::ScanList::CH_Index>("CH_Index"),
};

constexpr Column kFmdataColumns[] = {
    Field<ColKind::I16, &::Fmdata::ID>("ID"),
    Field<ColKind::I16, &::Fmdata::Valid>("Valid"),
    Field<ColKind::I16, &::Fmdata::Scan>("Scan"),
    Field<ColKind::F64, &::Fmdata::RxFre>("RxFre"),
};

// The columns of every table of digital contacts.
constexpr Column kContactColumns[] = {
    Field<ColKind::I32, &::Contact::ID>("ID"),
    Field<ColKind::I16, &::Contact::Valid>("Valid"),
    Field<ColKind::I16, &::Contact::Call_Type>("Call_Type"),
    Field<ColKind::Text, &::Contact::Name>("Name"),
    Field<ColKind::Text, &::Contact::Reserved_Name>("Reserved_Name"),
    Field<ColKind::Text, &::Contact::City>("City"),
    Field<ColKind::Text, &::Contact::Reserved_City>("Reserved_City"),
    Field<ColKind::I32, &::Contact::Code>("Code"),
    Field<ColKind::I16, &::Contact::Ring>("Ring"),
    Field<ColKind::Text, &::Contact::CallSign>("CallSign"),
    Field<ColKind::Text, &::Contact::Reserved_CallSign>("Reserved_CallSign"),
    Field<ColKind::Text, &::Contact::Prov>("Prov"),
    Field<ColKind::Text, &::Contact::Reserved_Prov>("Reserved_Prov"),
    Field<ColKind::Text, &::Contact::Country>("Country"),
    Field<ColKind::Text, &::Contact::Reserved_Country>("Reserved_Country"),
    Field<ColKind::Text, &::Contact::Remarks>("Remarks"),
    Field<ColKind::Text, &::Contact::Reserved_Remarks>("Reserved_Remarks"),
    Field<ColKind::U8, &::Contact::MyFriend>("MyFriend"),
};

constexpr Column kGCall_ListColumns[] = {
    Field<ColKind::I16, &::GCall_List::ID>("ID"),
    Field<ColKind::I16, &::GCall_List::Valid>("Valid"),
    Field<ColKind::Text, &::GCall_List::G_Name>("G_Name"),
    Field<ColKind::I16, &::GCall_List::G_Count>("G_Count"),
};

constexpr Column kGCall_List_G_CallColumns[] = {
    Field<ColKind::I16, &::GCall_List::ID>("id"),
    Element<ColKind::I32, &::GCall_List::G_Call>("G_Call"),
};

constexpr Column kOrder_CodeColumns[] = {
    Field<ColKind::F64, &OrderCodeRow::Order_Code>("Order_Code"),
    Field<ColKind::I32, &OrderCodeRow::Order_Code_Index>("Order_Code_Index"),
};

constexpr Column kWander_ChannelColumns[] = {
    Field<ColKind::I16, &::Wander_Channel::Valid>("Valid"),
    Field<ColKind::F64, &::Wander_Channel::RX_Freq>("RX_Freq"),
    Field<ColKind::F64, &::Wander_Channel::TX_Freq>("TX_Freq"),
    Field<ColKind::U8, &::Wander_Channel::CC>("CC"),
    Field<ColKind::U8, &::Wander_Channel::Slot>("Slot"),
    Field<ColKind::Text, &::Wander_Channel::WCName>("WCName"),
};

constexpr Column kCur_RomaZonesColumns[] = {
    Field<ColKind::I16, &RomaZone::ID>("ID"),
    Field<ColKind::I16, &RomaZone::Valid>("Valid"),
    Field<ColKind::Text, &RomaZone::Name>("Name"),
    Field<ColKind::I16, &RomaZone::RomaCH_Count>("RomaCH_Count"),
};

constexpr Column kCur_RomaZonesListColumns[] = {
    Field<ColKind::I16, &RomaZone::ID>("ID"),
    Element<ColKind::I16, &RomaZone::RomaCH_Index>("RomaCH_Index"),
};

constexpr Column kEMG_Code32sColumns[] = {
    Field<ColKind::U8, &EMG_Code32::key_id>("key_id"),
    Field<ColKind::Text, &EMG_Code32::EMG_Key>("EMG_Key"),
    Field<ColKind::U8, &EMG_Code32::aes_key_num>("aes_key_num"),
};

constexpr Column kemg_codesColumns[] = {
    Field<ColKind::I32, &EMG_Code::Code_E>("Code_E"),
    Field<ColKind::I32, &EMG_Code::Code_N>("Code_N"),
};

constexpr Column kQiuckCallColumns[] = {
    Field<ColKind::I16, &::QiuckCall::Kind>("Kind"),
    Field<ColKind::I16, &::QiuckCall::Call_ID>("Call_ID"),
};

constexpr Column kStatusInformationColumns[] = {
    Field<ColKind::I16, &::StatusInformation::Valid>("Valid"),
    Field<ColKind::I16, &::StatusInformation::ID>("ID"),
    Field<ColKind::Text, &::StatusInformation::Content>("Content"),
};

constexpr Column kOneKeysColumns[] = {
    Field<ColKind::I16, &::OneKeys::Kind>("Kind"),
    Field<ColKind::I16, &::OneKeys::MenuType>("MenuType"),
    Field<ColKind::I16, &::OneKeys::CallAttr>("CallAttr"),
    Field<ColKind::I32, &::OneKeys::CallList>("CallList"),
    Field<ColKind::I16, &::OneKeys::CallKind>("CallKind"),
    Field<ColKind::I16, &::OneKeys::Content_ID>("Content_ID"),
    Field<ColKind::I16, &::OneKeys::Call_ID_Index>("Call_ID_Index"),
    Field<ColKind::I16, &::OneKeys::Content_Index>("Content_Index"),
};

constexpr Column kSelfCodeDataColumns[] = {
    Field<ColKind::I16, &::SelfCodeData::ID>("ID"),
    Field<ColKind::I16, &::SelfCodeData::Valid>("Valid"),
    Field<ColKind::I32, &::SelfCodeData::Code>("Code"),
    Field<ColKind::I16, &::SelfCodeData::CC>("CC"),
    Field<ColKind::Text, &::SelfCodeData::Name>("Name"),
    Field<ColKind::Text, &::SelfCodeData::Reserved_Name>("Reserved_Name"),
};

constexpr Column kSMSDataColumns[] = {
    Field<ColKind::I16, &::SMSData::ID>("ID"),
    Field<ColKind::I16, &::SMSData::Valid>("Valid"),
    Field<ColKind::I16, &::SMSData::Type>("Type"),
    Field<ColKind::I16, &::SMSData::Readed>("Readed"),
    Field<ColKind::I16, &::SMSData::NextIndex>("NextIndex"),
    Field<ColKind::I16, &::SMSData::NoteAdd>("NoteAdd"),
    Field<ColKind::I16, &::SMSData::Seq>("Seq"),
    Field<ColKind::I16, &::SMSData::SectorNum>("SectorNum"),
    Field<ColKind::I32, &::SMSData::Duration>("Duration"),
    Field<ColKind::F64, &::SMSData::Size>("Size"),
    Field<ColKind::I16, &::SMSData::Attr>("Attr"),
    Field<ColKind::I32, &::SMSData::Code>("Code"),
    Field<ColKind::Text, &::SMSData::Context>("Context"),
};

constexpr Column kCommunicationUnitColumns[] = {
    Field<ColKind::I16, &::CommunicationUnit::ID>("ID"),
    Field<ColKind::I16, &::CommunicationUnit::Valid>("Valid"),
    Field<ColKind::Text, &::CommunicationUnit::CallID>("CallID"),
    Field<ColKind::I16, &::CommunicationUnit::Num>("Num"),
    Field<ColKind::Text, &::CommunicationUnit::CBName>("CBName"),
    Field<ColKind::Text, &::CommunicationUnit::Reserved_Name>("Reserved_Name"),
};

constexpr Column kTone2DataColumns[] = {
    Field<ColKind::F64, &::Tone2Data::Decode_FirstTone>("Decode_FirstTone"),
    Field<ColKind::F64, &::Tone2Data::Decode_SecondTone>("Decode_SecondTone"),
    Field<ColKind::U8, &::Tone2Data::Decode_ACK>("Decode_ACK"),
    Field<ColKind::U8, &::Tone2Data::Tone1>("Tone1"),
    Field<ColKind::U8, &::Tone2Data::Tone2>("Tone2"),
    Field<ColKind::U8, &::Tone2Data::LongTone>("LongTone"),
    Field<ColKind::U8, &::Tone2Data::Interval>("Interval"),
    Field<ColKind::U8, &::Tone2Data::ResetTime>("ResetTime"),
    Field<ColKind::U8, &::Tone2Data::Beep>("Beep"),
    Field<ColKind::U8, &::Tone2Data::DecodeType>("DecodeType"),
};

constexpr Column ktone2infColumns[] = {
    Field<ColKind::I16, &::tone2inf::ID>("ID"),
    Field<ColKind::I16, &::tone2inf::Valid>("Valid"),
    Field<ColKind::F64, &::tone2inf::FirstTone>("FirstTone"),
    Field<ColKind::F64, &::tone2inf::SecondTone>("SecondTone"),
    Field<ColKind::Text, &::tone2inf::ToneShow>("ToneShow"),
};

constexpr Column kTone2_DecodeColumns[] = {
    Field<ColKind::I16, &::Tone2_Decode::ID>("ID"),
    Field<ColKind::I16, &::Tone2_Decode::Valid>("Valid"),
    Field<ColKind::F64, &::Tone2_Decode::FirstTone>("FirstTone"),
    Field<ColKind::F64, &::Tone2_Decode::SecondTone>("SecondTone"),
    Field<ColKind::U8, &::Tone2_Decode::Decode_ACK>("Decode_ACK"),
    Field<ColKind::Text, &::Tone2_Decode::ToneShow>("ToneShow"),
};

constexpr Column kTone5DataColumns[] = {
    Field<ColKind::U8, &::Tone5Data::Ptt_ID>("Ptt_ID"),
    Field<ColKind::U8, &::Tone5Data::UncodeAck>("UncodeAck"),
    Field<ColKind::U8, &::Tone5Data::UncodeToneSet>("UncodeToneSet"),
    Field<ColKind::U8, &::Tone5Data::UncodeToneCount>("UncodeToneCount"),
    Field<ColKind::U8, &::Tone5Data::UncodeToneLong>("UncodeToneLong"),
    Field<ColKind::Text, &::Tone5Data::UncodeTones_Reserved>("UncodeTones_Reserved"),
    Field<ColKind::U8, &::Tone5Data::EncodeDelay>("EncodeDelay"),
    Field<ColKind::U8, &::Tone5Data::EndTM>("EndTM"),
    Field<ColKind::U8, &::Tone5Data::LockOutTM>("LockOutTM"),
    Field<ColKind::U8, &::Tone5Data::UncodeResetTime>("UncodeResetTime"),
    Field<ColKind::I16, &::Tone5Data::FirstDelay>("FirstDelay"),
    Field<ColKind::I16, &::Tone5Data::Beep>("Beep"),
    Field<ColKind::I16, &::Tone5Data::ANI_InterChar>("ANI_InterChar"),
    Field<ColKind::I16, &::Tone5Data::StopTimeCode>("StopTimeCode"),
    Field<ColKind::I16, &::Tone5Data::StopTime>("StopTime"),
    Field<ColKind::I16, &::Tone5Data::DecodeTime>("DecodeTime"),
    Field<ColKind::I16, &::Tone5Data::FirstDelayAfterStop>("FirstDelayAfterStop"),
    Field<ColKind::Text, &::Tone5Data::UncodeTones2>("UncodeTones2"),
};

constexpr Column kTone5Infomation2Columns[] = {
    Field<ColKind::U8, &::Tone5Infomation2::CodeType>("CodeType"),
    Field<ColKind::U8, &::Tone5Infomation2::UncodeAck>("UncodeAck"),
    Field<ColKind::U8, &::Tone5Infomation2::ToneCount>("ToneCount"),
    Field<ColKind::Text, &::Tone5Infomation2::Tones>("Tones"),
    Field<ColKind::Text, &::Tone5Infomation2::ToneShow>("ToneShow"),
};

constexpr Column kTone5InfoColumns[] = {
    Field<ColKind::I16, &::Tone5Info::ID>("ID"),
    Field<ColKind::I16, &::Tone5Info::Valid>("Valid"),
    Field<ColKind::U8, &::Tone5Info::CodeType>("CodeType"),
    Field<ColKind::U8, &::Tone5Info::ToneSet>("ToneSet"),
    Field<ColKind::U8, &::Tone5Info::ToneCount>("ToneCount"),
    Field<ColKind::U8, &::Tone5Info::ToneLong>("ToneLong"),
    Field<ColKind::Text, &::Tone5Info::Tones>("Tones"),
    Field<ColKind::Text, &::Tone5Info::ToneShow>("ToneShow"),
};

constexpr Column kCurTone5DefineTSColumns[] = {
    Element<ColKind::I16, &::Tone5Data::CurTone5DefineTS>("code"),
};

constexpr Column kDTMFDataColumns[] = {
    Field<ColKind::I16, &::DTMFData::InterCode>("InterCode"),
    Field<ColKind::I16, &::DTMFData::GroupCode>("GroupCode"),
    Field<ColKind::I16, &::DTMFData::UncodeAck>("UncodeAck"),
    Field<ColKind::I16, &::DTMFData::DTMF_TM>("DTMF_TM"),
    Field<ColKind::I16, &::DTMFData::EncodeDelay>("EncodeDelay"),
    Field<ColKind::I16, &::DTMFData::DTMF_DECTM>("DTMF_DECTM"),
    Field<ColKind::Text, &::DTMFData::DTMFID>("DTMFID"),
    Field<ColKind::I16, &::DTMFData::DTMF_Beep>("DTMF_Beep"),
    Field<ColKind::I16, &::DTMFData::DTMF_ENDTM>("DTMF_ENDTM"),
    Field<ColKind::I16, &::DTMFData::DTMF_LOCKOUTTM>("DTMF_LOCKOUTTM"),
    Field<ColKind::I16, &::DTMFData::DTMFSpeed>("DTMFSpeed"),
    Field<ColKind::I16, &::DTMFData::PTTID>("PTTID"),
    Field<ColKind::I16, &::DTMFData::D_Code>("D_Code"),
};

constexpr Column kDTMFCodeColumns[] = {
    Field<ColKind::Text, &DTMFCode::Code>("Code"),
    Field<ColKind::I16, &DTMFCode::Length>("Length"),
};

constexpr Column kalert_InformationColumns[] = {
    Field<ColKind::I16, &::alert_Information::AnaKind>("AnaKind"),
    Field<ColKind::I16, &::alert_Information::ToneType>("ToneType"),
    Field<ColKind::I16, &::alert_Information::Tone_ID>("Tone_ID"),
    Field<ColKind::I16, &::alert_Information::Time>("Time"),
    Field<ColKind::I16, &::alert_Information::Tx_Time>("Tx_Time"),
    Field<ColKind::I16, &::alert_Information::Rx_Time>("Rx_Time"),
    Field<ColKind::I16, &::alert_Information::AnaChan>("AnaChan"),
    Field<ColKind::I16, &::alert_Information::Set1>("Set1"),
    Field<ColKind::I16, &::alert_Information::Cycle>("Cycle"),
    Field<ColKind::I16, &::alert_Information::DigiKind>("DigiKind"),
    Field<ColKind::I16, &::alert_Information::DigiChan>("DigiChan"),
    Field<ColKind::I16, &::alert_Information::Digi_Time>("Digi_Time"),
    Field<ColKind::I16, &::alert_Information::Digi_Tx_Time>("Digi_Tx_Time"),
    Field<ColKind::I16, &::alert_Information::Digi_Rx_Time>("Digi_Rx_Time"),
    Field<ColKind::I16, &::alert_Information::Digi_Set>("Digi_Set"),
    Field<ColKind::I16, &::alert_Information::Digi_Cycle>("Digi_Cycle"),
    Field<ColKind::I16, &::alert_Information::AloneTime>("AloneTime"),
    Field<ColKind::I16, &::alert_Information::AloneProTime>("AloneProTime"),
    Field<ColKind::I16, &::alert_Information::AloneAck>("AloneAck"),
    Field<ColKind::I16, &::alert_Information::DigiAlarmRevEn>("DigiAlarmRevEn"),
    Field<ColKind::Text, &::alert_Information::SMS_Str>("SMS_Str"),
    Field<ColKind::Text, &::alert_Information::D_Stun_Str>("D_Stun_Str"),
    Field<ColKind::Text, &::alert_Information::D_Kill_Str>("D_Kill_Str"),
    Field<ColKind::Text, &::alert_Information::D_Awake_Str>("D_Awake_Str"),
};

constexpr Column kmachineColumns[] = {
    Field<ColKind::I16, &MachineRow::id>("id"),
    Field<ColKind::Text, &MachineRow::type>("type"),
};

constexpr Column kandroid_metadataColumns[] = {
    Field<ColKind::Text, &LocaleRow::locale>("locale"),
};

}  // namespace

const Table T_ChannelData{"ChannelData",
    "create table ChannelData(ID int, Valid int,RX_Fre  Double,Dup  Integer,Offset_Fre  Double"
    ",Type  Integer,Power  Integer,WN  Integer,Invert  Integer,OVIE  Integer,OacsuSet  Integer "
    ",TalkAround Integer,Dec_Type Integer,Dec_CTCSS  Integer,Dec_DCS Integer,Enc_Type  Integer"
    ",Enc_CTCSS integer,Enc_DCS  Integer,Define_CTCSS  Integer,Call_ID  Long,Own_ID  Integer"
    ",Ptt_ID  Integer,RepLock  Integer,SQLCON  Integer,ScanList Integer,GroupID  Integer"
    ",RPGA  Integer,RPGRCODE_2T  Integer,RPGRCODE_5T  Integer,DTMFCode Integer,CC   Integer"
    ",Slot  Integer,TDMA  Integer,TRUNK  Integer, BS_Mode  Integer,EMG_Key  Integer , Alone  Integer"
    ",Reserved_EMG_Code  Integer,EMG_Kind  Integer,Name varchar(16),Call_ID_Index Long"
    ",GroupID_Index  Integer,R2ToneDecGroup  Integer,link_measure  integer,simplex   integer"
    ",AprsUpKind  integer,AprsUpDate integer,DigiAprsUpDate  integer,DigiAprsUpNum  integer "
    ",Offset_Fre_Ex Integer,CurRoamZone  integer,Response  integer,DisturE  integer"
    ",DisturFreq  integer,dup_call  integer ,closure  integer,tx_int  integer,roam_forbid  integer"
    ",NormalEmgCode integer,mul_emg  integer,random_emg  integer ,set_tdma_item_en  integer"
    ",msg_rec  integer)",
    kChannelDataColumns};
const Table T_zones{"zones",
    "create table zones(ID  Integer,Valid  Integer,CurWorkCH  Integer,CurWorkCH_Sub  Integer"
    ", CH_Count  Integer,ZoneName varchar(16))",
    kzonesColumns};
const Table T_zoness{"zoness",
    "create table zoness(zoneId integer,CH_Index Integer)",
    kzonessColumns};
const Table T_option{"option",
    "create table option(Beep int,DSP int,KeyLock int,AutoPowerOff int,TOT int,Language int"
    ",StartDspSet int,Password int,Step int,SQL1 int,SQL2 int,ScanType int,MicLevel int,RMV1 int"
    ",RMV2 int,STE_Type int,STE_Freq int,GroupTalkHold int,PersonTalkHold int,PreWave int"
    ",Preamble  int,Work_FMCH int,FM_VFO int,Work_Zone1 int,Work_Zone2 int, FM_En int,Record_En int"
    ",MonType int,Lightness int,AutoBKLightTime int,Gps int,MsgRing int,FreqDis int,FmMon int"
    ",MainState int,SubMode int, TBST int,CallRing int,TmZone int,TalkTips int,OverVoice int"
    ",SqOnVoice int,IdleWait int, MissCallFilter int,Boot_Sound int,TalkOverPoint int,MaxVol int"
    ",DigiStunKillEn int,RemoteMoniEn int,GpsReplyEn int,PfLongTime int,VolNoteEn int"
    ",AutoRepeater int,DigiMoni int,DigiMoniCc int,DigiMoniId int,DigiMoniSlot int,LastCallDis int"
    ",AnaHoldTime int,DateDisKind int,GpsTextUsed int, EnSoundEffect int,VfoScanFreq0 double"
    ",VfoScanFreq1 double,VfoScanFreq2 double,VfoScanFreq3 double,UhfAutoRep int,VhfAutoRep int"
    ",CurTalkPathHold int,PriZoneA int,PriZoneB int,RecordDelay int,CallModeDisKind int"
    ",BlueToothOn int,MicInBlueTooth int,SpkInBlueTooth int,WtRecordNote int,MeasurePeriod int"
    ",BhtMicGain int,BhtSpkGain int,ChanNumDisKind int,MenuDisWorkContact int,WanderPerod int"
    ",Ext_Opt1 int,WanderEffectWait int,Ext_Opt2 int,Start_Char varchar(14),Start_Char2 varchar(14)"
    ",Password_Char varchar(8),Scan_Pri_Current int,GroupCallS_Ext int,Contact_Compression int"
    ",RX_Contact_Compression int,File_Optimization int,GpsExampleText varchar(100))",
    koptionColumns};
const Table T_option_key{"option_key",
    "create table option_key(pf integer)",
    koption_keyColumns};
const Table T_Optional_Ex{"Optional_Ex",
    "create table Optional_Ex(AutoRepFreq0 double,AutoRepFreq1 double,AutoRepFreq2 double"
    ",AutoRepFreq3 double,AutoRepeaterB int,BookOwnId int,StartChUse int,StartZone1 int"
    ",StartZone2 int,StartCurChan1 int,StartCurChan2 int, CurRoamZone  int,BsModeCheck int"
    ",TimeBsCheck int,BsCheckTimes int,FixRomanStartOp int,TxDimWait int,DiviDisEn int"
    ",LastHeardChanSet int,ChanNameColour int,OutRepNote int,RxDimWait int,TimeRoamOn int"
    ",OutNoteTimes int,TimeTotForbid int,VOX int,VoxDelay int,BhtHoldTime int,HandSpkPath int"
    ",CallSignRedDis int,DisUnitSet int,BhtPttHold int,PttSleepTime int,FanCtrl int,CurWxChan int"
    ",GpsMode int,DialGroupHold int,DialPrivateHold int,KeyPushS int,KeyPushL int"
    ", ChanNameColourB int,WorkCharDisColour int,DigiEmgKind int,comVersion, bkpic int, TotPreEn int"
    ",BhtHoldDelay int,SteTime int)",
    kOptional_ExColumns};
const Table T_ToneTip_S{"ToneTip_S",
    "create table ToneTip_S(Freq integer,Time int)",
    kToneTipColumns};
const Table T_ToneTip_E{"ToneTip_E",
    "create table ToneTip_E(Freq integer,Time int)",
    kToneTipColumns};
const Table T_ToneTip_O{"ToneTip_O",
    "create table ToneTip_O(Freq integer,Time int)",
    kToneTipColumns};
const Table T_Talk_Alias{"Talk_Alias",
    "create table Talk_Alias(SctTxTalkAliasEn int,SctTxTalkAliasKind int"
    ",ExTxTalkAliasName varchar(27), SctRxTalkAliasDis int, SctTalkAliasForm int, WxAlarm int"
    ",RepMode int,KeyVoice int,SpkMode int,GpsAntMode int)",
    kTalk_AliasColumns};
const Table T_APRS_Information{"APRS_Information",
    "create table APRS_Information(AprsUpDate int,AprsTxFreq double,AprsTxDelay  int,AprsTxCdt int"
    ",AprsCtc  int,AprsDcs  int,AprsTxSpace  int,AprsFixTime int,AprsBeep int,FixPoinsion int"
    ",LatiDegree int,LatiMinInt int,LatiMinMark int,LatiKind int,LongtiDegree int,LongtiMinInt int"
    ",LongtiMinMark int,LongtiKind int,DestAdd varcahr(6),DestId int,  SourceAdd varcahr(6)"
    ", SourceId  int,GateAdd varchar(20), GpsTable varchar(1), GpsIcon varchar(1)"
    ",AprsTxText varchar(60),AprsTxPower int,AprsPrewave int,AprsUpKind int,DigiAprsUpDate int"
    ",DigiUpNum  int,DigiUpId long, DigiUpAttr  int, AprsRoamSet int,AprsBsEnWait int)",
    kAPRS_InformationColumns};
const Table T_APRS_Information_DigiAprsSlot{"APRS_Information_DigiAprsSlot",
    "create table APRS_Information_DigiAprsSlot(DigiAprsSlot int)",
    kAPRS_Information_DigiAprsSlotColumns};
const Table T_APRS_Information_DigiUpChan{"APRS_Information_DigiUpChan",
    "create table APRS_Information_DigiUpChan(DigiUpChan int)",
    kAPRS_Information_DigiUpChanColumns};
const Table T_APRS_Information_DigiUpId1{"APRS_Information_DigiUpId1",
    "create table APRS_Information_DigiUpId1(DigiUpId1 int)",
    kAPRS_Information_DigiUpId1Columns};
const Table T_APRS_Information_DigiUpAttr1{"APRS_Information_DigiUpAttr1",
    "create table APRS_Information_DigiUpAttr1(DigiUpAttr1 int)",
    kAPRS_Information_DigiUpAttr1Columns};
const Table T_ScanList{"ScanList",
    "create  table ScanList(ID int, Valid int,  Name varcahr(50),Reserved_Name varchar(1))",
    kScanListColumns};
const Table T_ScanList_ScanSetting{"ScanList_ScanSetting",
    "create  table ScanList_ScanSetting(ScanList_id int,Scn_Mode int,Scn_PriorityCh int"
    ",Scn_PriorityCH1 int,Scn_PriorityCH2 int, Scn_RevertCh int,Scn_LookBackTimeA int"
    ",Scn_LookBackTimeB int,Scn_DropoutDelay int, Scn_DwellTime int)",
    kScanList_ScanSettingColumns};
const Table T_ScanList_ChannelList2{"ScanList_ChannelList2",
    "create  table ScanList_ChannelList2(ScanList_id int,CH_Count int)",
    kScanList_ChannelList2Columns};
const Table T_ScanList_ChannelList2_Zone_Index{"ScanList_ChannelList2_Zone_Index",
    "create  table ScanList_ChannelList2_Zone_Index(ScanList_id int,Zone_Index int)",
    kScanList_ChannelList2_Zone_IndexColumns};
const Table T_ScanList_ChannelList2_CH_Index{"ScanList_ChannelList2_CH_Index",
    "create  table ScanList_ChannelList2_CH_Index(ScanList_id int,CH_Index int)",
    kScanList_ChannelList2_CH_IndexColumns};
const Table T_Fmdata{"Fmdata",
    "create  table Fmdata(ID int,Valid int,Scan int,RxFre double)",
    kFmdataColumns};
const Table T_Contacts{"Contacts",
    "create  table Contacts(ID int,Valid int,Call_Type int,Name varchar(16),Reserved_Name varchar(2)"
    ",City varchar(15),Reserved_City varchar(1),Code int,Ring int,CallSign varchar(8)"
    ",Reserved_CallSign varchar(1),Prov varchar(16),Reserved_Prov varchar(1),Country varchar(16)"
    ",Reserved_Country varchar(1),Remarks varchar(16),Reserved_Remarks varchar(1),MyFriend int)",
    kContactColumns};
const Table T_GCall_List{"GCall_List",
    "create table GCall_List(ID int, Valid int, G_Name varchar(35),G_Count int)",
    kGCall_ListColumns};
const Table T_GCall_List_G_Call{"GCall_List_G_Call",
    "create table GCall_List_G_Call(id int,G_Call int)",
    kGCall_List_G_CallColumns};
const Table T_Order_Code{"Order_Code",
    "create table Order_Code(Order_Code int ,Order_Code_Index int)",
    kOrder_CodeColumns};
const Table T_Wander_Channel{"Wander_Channel",
    "create table Wander_Channel(Valid int,RX_Freq  Double,TX_Freq  Double,CC int,Slot int"
    ",WCName varchar(50))",
    kWander_ChannelColumns};
const Table T_Cur_RomaZones{"Cur_RomaZones",
    "create table Cur_RomaZones(ID int,Valid int,Name varchar(50),RomaCH_Count int)",
    kCur_RomaZonesColumns};
const Table T_Cur_RomaZonesList{"Cur_RomaZonesList",
    "create table Cur_RomaZonesList(ID int,RomaCH_Index int)",
    kCur_RomaZonesListColumns};
const Table T_EMG_Code32s{"EMG_Code32s",
    "create table EMG_Code32s(key_id int,EMG_Key varchar(64),aes_key_num int)",
    kEMG_Code32sColumns};
const Table T_emg_codes{"emg_codes",
    "create table emg_codes(Code_N int,Code_E int)",
    kemg_codesColumns};
const Table T_QiuckCall{"QiuckCall",
    "create table QiuckCall(Kind int,Call_ID int)",
    kQiuckCallColumns};
const Table T_StatusInformation{"StatusInformation",
    "create table StatusInformation(Valid int,ID int,Content varchar(50))",
    kStatusInformationColumns};
const Table T_OneKeys{"OneKeys",
    "create table OneKeys(Kind int, MenuType int,CallAttr int,CallList int,CallKind int"
    ", Content_ID int,Call_ID_Index int,Content_Index int)",
    kOneKeysColumns};
const Table T_SelfCodeData{"SelfCodeData",
    "create table SelfCodeData(ID int,Valid int,Code int,CC int,Name varchar(30)"
    ", Reserved_Name varchar(1))",
    kSelfCodeDataColumns};
const Table T_SMSData{"SMSData",
    "create table SMSData(ID int,Valid int,Type int,Readed int,NextIndex int,NoteAdd int,Seq int"
    ",SectorNum int,Duration int,Size  Double,Attr int,Code int,Context varchar(200))",
    kSMSDataColumns};
const Table T_GroupCallS_64{"GroupCallS_64",
    "create table GroupCallS_64(ID int,Valid int,G_Name varchar(35),G_Count int)",
    kGCall_ListColumns};
const Table T_GroupCallS_64_list{"GroupCallS_64_list",
    "create table GroupCallS_64_list(id int,G_Call int)",
    kGCall_List_G_CallColumns};
const Table T_CommunicationUnit{"CommunicationUnit",
    "create table CommunicationUnit(ID  int,Valid int,CallID varchar(14),Num int,CBName varchar(15)"
    ",Reserved_Name varchar(1))",
    kCommunicationUnitColumns};
const Table T_Tone2Data{"Tone2Data",
    "create table Tone2Data(Decode_FirstTone Double,Decode_SecondTone Double,Decode_ACK int,Tone1 int"
    ",Tone2 int,LongTone int,Interval int,ResetTime int ,Beep int,DecodeType int)",
    kTone2DataColumns};
const Table T_tone2inf{"tone2inf",
    "create table tone2inf(ID int,Valid int, FirstTone  Double,SecondTone  Double"
    ",ToneShow varchar(8))",
    ktone2infColumns};
const Table T_Tone2_Decode{"Tone2_Decode",
    "create table Tone2_Decode(ID int,Valid int,FirstTone double,SecondTone Double,Decode_ACK int"
    ",ToneShow varchar(16))",
    kTone2_DecodeColumns};
const Table T_Tone5Data{"Tone5Data",
    "create table Tone5Data(Ptt_ID int,UncodeAck int,UncodeToneSet int,UncodeToneCount int"
    ",UncodeToneLong int,UncodeTones_Reserved varchar(6),EncodeDelay int,EndTM int,LockOutTM int"
    ",UncodeResetTime int,FirstDelay int,Beep int,ANI_InterChar int,StopTimeCode  int,StopTime int"
    ",DecodeTime int,FirstDelayAfterStop int,UncodeTones2 varchar(7))",
    kTone5DataColumns};
const Table T_Tone5Infomation2{"Tone5Infomation2",
    "create table Tone5Infomation2(CodeType int,UncodeAck int,ToneCount int,Tones varchar(13)"
    ",ToneShow varchar(16))",
    kTone5Infomation2Columns};
const Table T_Tone5InfoStart{"Tone5InfoStart",
    "create table Tone5InfoStart(ID int,Valid int,CodeType int,ToneSet int,ToneCount int,ToneLong int"
    ",Tones varchar(40),ToneShow varchar(8))",
    kTone5InfoColumns};
const Table T_Tone5InfoEnd{"Tone5InfoEnd",
    "create table Tone5InfoEnd(ID int,Valid int,CodeType int,ToneSet int,ToneCount int,ToneLong int"
    ",Tones varchar(40),ToneShow varchar(8))",
    kTone5InfoColumns};
const Table T_Tone5Info{"Tone5Info",
    "create table Tone5Info(ID int,Valid int,CodeType int,ToneSet int,ToneCount int,ToneLong int"
    ",Tones varchar(40),ToneShow varchar(8))",
    kTone5InfoColumns};
const Table T_CurTone5DefineTS{"CurTone5DefineTS",
    "create table CurTone5DefineTS(code int)",
    kCurTone5DefineTSColumns};
const Table T_DTMFData{"DTMFData",
    "create table  DTMFData(InterCode int,GroupCode int,UncodeAck int,DTMF_TM int,EncodeDelay int"
    ",DTMF_DECTM int,DTMFID varchar(3),DTMF_Beep int,DTMF_ENDTM int,DTMF_LOCKOUTTM int,DTMFSpeed int"
    ",PTTID int,D_Code int)",
    kDTMFDataColumns};
const Table T_DTMFEncInfo{"DTMFEncInfo",
    "create table DTMFEncInfo(Code varchar(16),Length int)",
    kDTMFCodeColumns};
const Table T_DTMFEncStart{"DTMFEncStart",
    "create table DTMFEncStart(Code varchar(16),Length int)",
    kDTMFCodeColumns};
const Table T_DTMFEncEnd{"DTMFEncEnd",
    "create table DTMFEncEnd(Code varchar(16),Length int)",
    kDTMFCodeColumns};
const Table T_DTMFKill{"DTMFKill",
    "create table DTMFKill(Code varchar(16),Length int)",
    kDTMFCodeColumns};
const Table T_DTMFStun{"DTMFStun",
    "create table DTMFStun(Code varchar(16),Length int)",
    kDTMFCodeColumns};
const Table T_alert_Information{"alert_Information",
    "create table alert_Information(AnaKind int,ToneType int,Tone_ID int,Time int,Tx_Time int"
    ",Rx_Time int,AnaChan int,Set1 int,Cycle int,DigiKind int, DigiChan  int,Digi_Time int"
    ",Digi_Tx_Time int,Digi_Rx_Time int,Digi_Set int,Digi_Cycle int,AloneTime int,AloneProTime int"
    ",AloneAck int ,DigiAlarmRevEn int,SMS_Str varchar(250),D_Stun_Str varchar(250)"
    ",D_Kill_Str varchar(250),D_Awake_Str varchar(250))",
    kalert_InformationColumns};
const Table T_alert_Information_contact{"alert_Information_contact",
    "create table alert_Information_contact(ID int,Valid int,Call_Type int,Name varchar(16)"
    ",Reserved_Name varchar(2),City varchar(15),Reserved_City varchar(1),Code int,Ring int"
    ",CallSign varchar(8),Reserved_CallSign varchar(1),Prov varchar(16),Reserved_Prov varchar(1)"
    ",Country varchar(16),Reserved_Country varchar(1),Remarks varchar(16),Reserved_Remarks varchar(1)"
    ",MyFriend int)",
    kContactColumns};
const Table T_machine{"machine",
    "create table machine(id int,type varchar(50))",
    kmachineColumns};
const Table T_android_metadata{"android_metadata",
    "create table android_metadata(locale text)",
    kandroid_metadataColumns};
const Table T_DigitContacts{"DigitContacts",
    "create  table DigitContacts(ID int,Valid int,Call_Type int,Name varchar(16)"
    ",Reserved_Name varchar(2),City varchar(15),Reserved_City varchar(1),Code int,Ring int"
    ",CallSign varchar(8),Reserved_CallSign varchar(1),Prov varchar(16),Reserved_Prov varchar(1)"
    ",Country varchar(16),Reserved_Country varchar(1),Remarks varchar(16),Reserved_Remarks varchar(1)"
    ",MyFriend int)",
    kContactColumns};

std::size_t Table::RowsPerRecord() const {
  for (const Column& c : columns)
    if (c.field.elements > 0) return c.field.elements;
  return 1;
}

namespace {
const Table* const kFullSchema[] = {
    &T_ChannelData,
    &T_zones,
    &T_zoness,
    &T_option,
    &T_option_key,
    &T_Optional_Ex,
    &T_ToneTip_S,
    &T_ToneTip_E,
    &T_ToneTip_O,
    &T_Talk_Alias,
    &T_APRS_Information,
    &T_APRS_Information_DigiAprsSlot,
    &T_APRS_Information_DigiUpChan,
    &T_APRS_Information_DigiUpId1,
    &T_APRS_Information_DigiUpAttr1,
    &T_ScanList,
    &T_ScanList_ScanSetting,
    &T_ScanList_ChannelList2,
    &T_ScanList_ChannelList2_Zone_Index,
    &T_ScanList_ChannelList2_CH_Index,
    &T_Fmdata,
    &T_Contacts,
    &T_GCall_List,
    &T_GCall_List_G_Call,
    &T_Order_Code,
    &T_Wander_Channel,
    &T_Cur_RomaZones,
    &T_Cur_RomaZonesList,
    &T_EMG_Code32s,
    &T_emg_codes,
    &T_QiuckCall,
    &T_StatusInformation,
    &T_OneKeys,
    &T_SelfCodeData,
    &T_SMSData,
    &T_GroupCallS_64,
    &T_GroupCallS_64_list,
    &T_CommunicationUnit,
    &T_Tone2Data,
    &T_tone2inf,
    &T_Tone2_Decode,
    &T_Tone5Data,
    &T_Tone5Infomation2,
    &T_Tone5InfoStart,
    &T_Tone5InfoEnd,
    &T_Tone5Info,
    &T_CurTone5DefineTS,
    &T_DTMFData,
    &T_DTMFEncInfo,
    &T_DTMFEncStart,
    &T_DTMFEncEnd,
    &T_DTMFKill,
    &T_DTMFStun,
    &T_alert_Information,
    &T_alert_Information_contact,
    &T_machine,
    &T_android_metadata,
};
const Table* const kContactsSchema[] = {&T_DigitContacts, &T_android_metadata};
}  // namespace

std::span<const Table* const> FullSchema() { return kFullSchema; }
std::span<const Table* const> ContactsSchema() { return kContactsSchema; }

}  // namespace Db3
