/*
 * Maps the records of the codeplug to the tables of the exported SQLite databases. Constant column
 * arrays pair a declaration text with the record field or array element that supplies the value.
 * Each Table joins such an array to a name and builds its create statement once, at program start.
 * The export walks FullSchema or ContactsSchema to create the tables, then writes records through
 * the same Table objects, so a column's declaration and its source stay together. Tables with an
 * array column give several rows per record, and RowsPerRecord tells how many.
 */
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

// The order here is the order of the columns in the create statement. Declarations go into that
// statement character for character, odd blanks included, and SQLite keeps the column text as
// written. ID is a plain int without a key, so SQLite accepts equal values. The full export writes
// only channels whose Valid is above 0, so a row's place in the table is not the channel's place
// in the list.
constexpr Column kChannelDataColumns[] = {
    Field<&::ChannelData::ID>("ID int"),
    Field<&::ChannelData::Valid>(" Valid int"),
    Field<&::ChannelData::RX_Fre>("RX_Fre  Double"),
    Field<&::ChannelData::Dup>("Dup  Integer"),
    Field<&::ChannelData::Offset_Fre>("Offset_Fre  Double"),
    Field<&::ChannelData::Type>("Type  Integer"),
    Field<&::ChannelData::Power>("Power  Integer"),
    Field<&::ChannelData::WN>("WN  Integer"),
    Field<&::ChannelData::Invert>("Invert  Integer"),
    Field<&::ChannelData::OVIE>("OVIE  Integer"),
    Field<&::ChannelData::OacsuSet>("OacsuSet  Integer "),
    Field<&::ChannelData::TalkAround>("TalkAround Integer"),
    Field<&::ChannelData::Dec_Type>("Dec_Type Integer"),
    Field<&::ChannelData::Dec_CTCSS>("Dec_CTCSS  Integer"),
    Field<&::ChannelData::Dec_DCS>("Dec_DCS Integer"),
    Field<&::ChannelData::Enc_Type>("Enc_Type  Integer"),
    Field<&::ChannelData::Enc_CTCSS>("Enc_CTCSS integer"),
    Field<&::ChannelData::Enc_DCS>("Enc_DCS  Integer"),
    Field<&::ChannelData::Define_CTCSS>("Define_CTCSS  Integer"),
    Field<&::ChannelData::Call_ID>("Call_ID  Long"),
    Field<&::ChannelData::Own_ID>("Own_ID  Integer"),
    Field<&::ChannelData::Ptt_ID>("Ptt_ID  Integer"),
    Field<&::ChannelData::RepLock>("RepLock  Integer"),
    Field<&::ChannelData::SQLCON>("SQLCON  Integer"),
    Field<&::ChannelData::ScanList>("ScanList Integer"),
    Field<&::ChannelData::GroupID>("GroupID  Integer"),
    Field<&::ChannelData::RPGA>("RPGA  Integer"),
    Field<&::ChannelData::RPGRCODE_2T>("RPGRCODE_2T  Integer"),
    Field<&::ChannelData::RPGRCODE_5T>("RPGRCODE_5T  Integer"),
    Field<&::ChannelData::DTMFCode>("DTMFCode Integer"),
    Field<&::ChannelData::CC>("CC   Integer"),
    Field<&::ChannelData::Slot>("Slot  Integer"),
    Field<&::ChannelData::TDMA>("TDMA  Integer"),
    Field<&::ChannelData::TRUNK>("TRUNK  Integer"),
    Field<&::ChannelData::BS_Mode>(" BS_Mode  Integer"),
    Field<&::ChannelData::EMG_Key>("EMG_Key  Integer "),
    Field<&::ChannelData::Alone>(" Alone  Integer"),
    Field<&::ChannelData::Reserved_EMG_Code>("Reserved_EMG_Code  Integer"),
    Field<&::ChannelData::EMG_Kind>("EMG_Kind  Integer"),
    Field<&::ChannelData::Name>("Name varchar(16)"),
    Field<&::ChannelData::Call_ID_Index>("Call_ID_Index Long"),
    Field<&::ChannelData::GroupID_Index>("GroupID_Index  Integer"),
    Field<&::ChannelData::R2ToneDecGroup>("R2ToneDecGroup  Integer"),
    Field<&::ChannelData::link_measure>("link_measure  integer"),
    Field<&::ChannelData::simplex>("simplex   integer"),
    Field<&::ChannelData::AprsUpKind>("AprsUpKind  integer"),
    Field<&::ChannelData::AprsUpDate>("AprsUpDate integer"),
    Field<&::ChannelData::DigiAprsUpDate>("DigiAprsUpDate  integer"),
    Field<&::ChannelData::DigiAprsUpNum>("DigiAprsUpNum  integer "),
    Field<&::ChannelData::Offset_Fre_Ex>("Offset_Fre_Ex Integer"),
    Field<&::ChannelData::CurRoamZone>("CurRoamZone  integer"),
    Field<&::ChannelData::Response>("Response  integer"),
    Field<&::ChannelData::DisturE>("DisturE  integer"),
    Field<&::ChannelData::DisturFreq>("DisturFreq  integer"),
    Field<&::ChannelData::dup_call>("dup_call  integer "),
    Field<&::ChannelData::closure>("closure  integer"),
    Field<&::ChannelData::tx_int>("tx_int  integer"),
    Field<&::ChannelData::roam_forbid>("roam_forbid  integer"),
    Field<&::ChannelData::NormalEmgCode>("NormalEmgCode integer"),
    Field<&::ChannelData::mul_emg>("mul_emg  integer"),
    Field<&::ChannelData::random_emg>("random_emg  integer "),
    Field<&::ChannelData::set_tdma_item_en>("set_tdma_item_en  integer"),
    Field<&::ChannelData::msg_rec>("msg_rec  integer"),
};

// Every zone is written, whatever its Valid holds, so that column is what tells used and unused
// entries apart. The zone's channel array has no column here: it goes to `zoness`, and only
// CH_Count stays with the zone.
constexpr Column kzonesColumns[] = {
    Field<&Zone::ID>("ID  Integer"),
    Field<&Zone::Valid>("Valid  Integer"),
    Field<&Zone::CurWorkCH>("CurWorkCH  Integer"),
    Field<&Zone::CurWorkCH_Sub>("CurWorkCH_Sub  Integer"),
    Field<&Zone::CH_Count>(" CH_Count  Integer"),
    Field<&Zone::ZoneName>("ZoneName varchar(16)"),
};

// One row per element of CH_Index, with the zone's ID repeated in each as zoneId to lead back to
// `zones`. The number of rows is fixed at compile time by the array's length, not by CH_Count, so
// a zone with few channels gives as many rows as a full one. No column holds the element's
// position.
constexpr Column kzonessColumns[] = {
    Field<&Zone::ID>("zoneId integer"),
    Element<&Zone::CH_Index>("CH_Index Integer"),
};

// The last column is declared by hand, because its text lives elsewhere in the codeplug.
// GpsExampleTextPlace ignores the record it is given and returns the text of the global Data, so
// writing another Option record would still export the live text. Its length comes from the text's
// type at compile time, through decltype, without calling the accessor. The 100 in the declaration
// is separate from that length, and SQLite does not enforce it.
constexpr Column koptionColumns[] = {
    Field<&Option::Beep>("Beep int"),
    Field<&Option::DSP>("DSP int"),
    Field<&Option::KeyLock>("KeyLock int"),
    Field<&Option::AutoPowerOff>("AutoPowerOff int"),
    Field<&Option::TOT>("TOT int"),
    Field<&Option::Language>("Language int"),
    Field<&Option::StartDspSet>("StartDspSet int"),
    Field<&Option::Password>("Password int"),
    Field<&Option::Step>("Step int"),
    Field<&Option::SQL1>("SQL1 int"),
    Field<&Option::SQL2>("SQL2 int"),
    Field<&Option::ScanType>("ScanType int"),
    Field<&Option::MicLevel>("MicLevel int"),
    Field<&Option::RMV1>("RMV1 int"),
    Field<&Option::RMV2>("RMV2 int"),
    Field<&Option::STE_Type>("STE_Type int"),
    Field<&Option::STE_Freq>("STE_Freq int"),
    Field<&Option::GroupTalkHold>("GroupTalkHold int"),
    Field<&Option::PersonTalkHold>("PersonTalkHold int"),
    Field<&Option::PreWave>("PreWave int"),
    Field<&Option::Preamble>("Preamble  int"),
    Field<&Option::Work_FMCH>("Work_FMCH int"),
    Field<&Option::FM_VFO>("FM_VFO int"),
    Field<&Option::Work_Zone1>("Work_Zone1 int"),
    Field<&Option::Work_Zone2>("Work_Zone2 int"),
    Field<&Option::FM_En>(" FM_En int"),
    Field<&Option::Record_En>("Record_En int"),
    Field<&Option::MonType>("MonType int"),
    Field<&Option::Lightness>("Lightness int"),
    Field<&Option::AutoBKLightTime>("AutoBKLightTime int"),
    Field<&Option::Gps>("Gps int"),
    Field<&Option::MsgRing>("MsgRing int"),
    Field<&Option::FreqDis>("FreqDis int"),
    Field<&Option::FmMon>("FmMon int"),
    Field<&Option::MainState>("MainState int"),
    Field<&Option::SubMode>("SubMode int"),
    Field<&Option::TBST>(" TBST int"),
    Field<&Option::CallRing>("CallRing int"),
    Field<&Option::TmZone>("TmZone int"),
    Field<&Option::TalkTips>("TalkTips int"),
    Field<&Option::OverVoice>("OverVoice int"),
    Field<&Option::SqOnVoice>("SqOnVoice int"),
    Field<&Option::IdleWait>("IdleWait int"),
    Field<&Option::MissCallFilter>(" MissCallFilter int"),
    Field<&Option::Boot_Sound>("Boot_Sound int"),
    Field<&Option::TalkOverPoint>("TalkOverPoint int"),
    Field<&Option::MaxVol>("MaxVol int"),
    Field<&Option::DigiStunKillEn>("DigiStunKillEn int"),
    Field<&Option::RemoteMoniEn>("RemoteMoniEn int"),
    Field<&Option::GpsReplyEn>("GpsReplyEn int"),
    Field<&Option::PfLongTime>("PfLongTime int"),
    Field<&Option::VolNoteEn>("VolNoteEn int"),
    Field<&Option::AutoRepeater>("AutoRepeater int"),
    Field<&Option::DigiMoni>("DigiMoni int"),
    Field<&Option::DigiMoniCc>("DigiMoniCc int"),
    Field<&Option::DigiMoniId>("DigiMoniId int"),
    Field<&Option::DigiMoniSlot>("DigiMoniSlot int"),
    Field<&Option::LastCallDis>("LastCallDis int"),
    Field<&Option::AnaHoldTime>("AnaHoldTime int"),
    Field<&Option::DateDisKind>("DateDisKind int"),
    Field<&Option::GpsTextUsed>("GpsTextUsed int"),
    Field<&Option::EnSoundEffect>(" EnSoundEffect int"),
    Field<&Option::VfoScanFreq0>("VfoScanFreq0 double"),
    Field<&Option::VfoScanFreq1>("VfoScanFreq1 double"),
    Field<&Option::VfoScanFreq2>("VfoScanFreq2 double"),
    Field<&Option::VfoScanFreq3>("VfoScanFreq3 double"),
    Field<&Option::UhfAutoRep>("UhfAutoRep int"),
    Field<&Option::VhfAutoRep>("VhfAutoRep int"),
    Field<&Option::CurTalkPathHold>("CurTalkPathHold int"),
    Field<&Option::PriZoneA>("PriZoneA int"),
    Field<&Option::PriZoneB>("PriZoneB int"),
    Field<&Option::RecordDelay>("RecordDelay int"),
    Field<&Option::CallModeDisKind>("CallModeDisKind int"),
    Field<&Option::BlueToothOn>("BlueToothOn int"),
    Field<&Option::MicInBlueTooth>("MicInBlueTooth int"),
    Field<&Option::SpkInBlueTooth>("SpkInBlueTooth int"),
    Field<&Option::WtRecordNote>("WtRecordNote int"),
    Field<&Option::MeasurePeriod>("MeasurePeriod int"),
    Field<&Option::BhtMicGain>("BhtMicGain int"),
    Field<&Option::BhtSpkGain>("BhtSpkGain int"),
    Field<&Option::ChanNumDisKind>("ChanNumDisKind int"),
    Field<&Option::MenuDisWorkContact>("MenuDisWorkContact int"),
    Field<&Option::WanderPerod>("WanderPerod int"),
    Field<&Option::Ext_Opt1>("Ext_Opt1 int"),
    Field<&Option::WanderEffectWait>("WanderEffectWait int"),
    Field<&Option::Ext_Opt2>("Ext_Opt2 int"),
    Field<&Option::Start_Char>("Start_Char varchar(14)"),
    Field<&Option::Start_Char2>("Start_Char2 varchar(14)"),
    Field<&Option::Password_Char>("Password_Char varchar(8)"),
    Field<&Option::Scan_Pri_Current>("Scan_Pri_Current int"),
    Field<&Option::GroupCallS_Ext>("GroupCallS_Ext int"),
    Field<&Option::Contact_Compression>("Contact_Compression int"),
    Field<&Option::RX_Contact_Compression>("RX_Contact_Compression int"),
    Field<&Option::File_Optimization>("File_Optimization int"),
    Declared("GpsExampleText varchar(100)", {RecordFields::Kind::Text, static_cast<uint16_t>(std::remove_reference_t<decltype(Codeplug::GpsExampleText(Data))>::size()), 0,
                    &GpsExampleTextPlace}),
};

// The pf array of the same Option record that fills `option`, one row per element. There is no key
// column: the export writes a single Option record, so the rows need no link to a parent, but the
// element's position is not stored either.
constexpr Column koption_keyColumns[] = {
    Element<&Option::pf>("pf integer"),
};

// Filled with one row from OptionalExData, a record apart from the Option behind `option`. Columns
// declared double have REAL affinity in SQLite, so a whole number put there is stored as a
// floating-point value. comVersion is declared without a type, which SQLite allows; such a column
// keeps a value in the type it was bound with.
constexpr Column kOptional_ExColumns[] = {
    Field<&::Optional_Ex::AutoRepFreq0>("AutoRepFreq0 double"),
    Field<&::Optional_Ex::AutoRepFreq1>("AutoRepFreq1 double"),
    Field<&::Optional_Ex::AutoRepFreq2>("AutoRepFreq2 double"),
    Field<&::Optional_Ex::AutoRepFreq3>("AutoRepFreq3 double"),
    Field<&::Optional_Ex::AutoRepeaterB>("AutoRepeaterB int"),
    Field<&::Optional_Ex::BookOwnId>("BookOwnId int"),
    Field<&::Optional_Ex::StartChUse>("StartChUse int"),
    Field<&::Optional_Ex::StartZone1>("StartZone1 int"),
    Field<&::Optional_Ex::StartZone2>("StartZone2 int"),
    Field<&::Optional_Ex::StartCurChan1>("StartCurChan1 int"),
    Field<&::Optional_Ex::StartCurChan2>("StartCurChan2 int"),
    Field<&::Optional_Ex::CurRoamZone>(" CurRoamZone  int"),
    Field<&::Optional_Ex::BsModeCheck>("BsModeCheck int"),
    Field<&::Optional_Ex::TimeBsCheck>("TimeBsCheck int"),
    Field<&::Optional_Ex::BsCheckTimes>("BsCheckTimes int"),
    Field<&::Optional_Ex::FixRomanStartOp>("FixRomanStartOp int"),
    Field<&::Optional_Ex::TxDimWait>("TxDimWait int"),
    Field<&::Optional_Ex::DiviDisEn>("DiviDisEn int"),
    Field<&::Optional_Ex::LastHeardChanSet>("LastHeardChanSet int"),
    Field<&::Optional_Ex::ChanNameColour>("ChanNameColour int"),
    Field<&::Optional_Ex::OutRepNote>("OutRepNote int"),
    Field<&::Optional_Ex::RxDimWait>("RxDimWait int"),
    Field<&::Optional_Ex::TimeRoamOn>("TimeRoamOn int"),
    Field<&::Optional_Ex::OutNoteTimes>("OutNoteTimes int"),
    Field<&::Optional_Ex::TimeTotForbid>("TimeTotForbid int"),
    Field<&::Optional_Ex::VOX>("VOX int"),
    Field<&::Optional_Ex::VoxDelay>("VoxDelay int"),
    Field<&::Optional_Ex::BhtHoldTime>("BhtHoldTime int"),
    Field<&::Optional_Ex::HandSpkPath>("HandSpkPath int"),
    Field<&::Optional_Ex::CallSignRedDis>("CallSignRedDis int"),
    Field<&::Optional_Ex::DisUnitSet>("DisUnitSet int"),
    Field<&::Optional_Ex::BhtPttHold>("BhtPttHold int"),
    Field<&::Optional_Ex::PttSleepTime>("PttSleepTime int"),
    Field<&::Optional_Ex::FanCtrl>("FanCtrl int"),
    Field<&::Optional_Ex::CurWxChan>("CurWxChan int"),
    Field<&::Optional_Ex::GpsMode>("GpsMode int"),
    Field<&::Optional_Ex::DialGroupHold>("DialGroupHold int"),
    Field<&::Optional_Ex::DialPrivateHold>("DialPrivateHold int"),
    Field<&::Optional_Ex::KeyPushS>("KeyPushS int"),
    Field<&::Optional_Ex::KeyPushL>("KeyPushL int"),
    Field<&::Optional_Ex::ChanNameColourB>(" ChanNameColourB int"),
    Field<&::Optional_Ex::WorkCharDisColour>("WorkCharDisColour int"),
    Field<&::Optional_Ex::DigiEmgKind>("DigiEmgKind int"),
    Field<&::Optional_Ex::comVersion>("comVersion"),
    Field<&::Optional_Ex::bkpic>(" bkpic int"),
    Field<&::Optional_Ex::TotPreEn>(" TotPreEn int"),
    Field<&::Optional_Ex::BhtHoldDelay>("BhtHoldDelay int"),
    Field<&::Optional_Ex::SteTime>("SteTime int"),
};

// Shared by ToneTip_S, ToneTip_E and ToneTip_O, so a change here changes three tables. The step
// number is not a column: the export writes step k to each of the three tables before going on to
// step k + 1, and only the order of insertion reflects it.
constexpr Column kToneTipColumns[] = {
    Field<&ToneTip::Freq>("Freq integer"),
    Field<&ToneTip::Time>("Time int"),
};

// A single row from TalkAliasData. The length in varchar(27) is part of the declared type only:
// SQLite gives the column TEXT affinity and neither cuts nor refuses a longer text.
constexpr Column kTalk_AliasColumns[] = {
    Field<&::Talk_Alias::SctTxTalkAliasEn>("SctTxTalkAliasEn int"),
    Field<&::Talk_Alias::SctTxTalkAliasKind>("SctTxTalkAliasKind int"),
    Field<&::Talk_Alias::ExTxTalkAliasName>("ExTxTalkAliasName varchar(27)"),
    Field<&::Talk_Alias::SctRxTalkAliasDis>(" SctRxTalkAliasDis int"),
    Field<&::Talk_Alias::SctTalkAliasForm>(" SctTalkAliasForm int"),
    Field<&::Talk_Alias::WxAlarm>(" WxAlarm int"),
    Field<&::Talk_Alias::RepMode>("RepMode int"),
    Field<&::Talk_Alias::KeyVoice>("KeyVoice int"),
    Field<&::Talk_Alias::SpkMode>("SpkMode int"),
    Field<&::Talk_Alias::GpsAntMode>("GpsAntMode int"),
};

// The single values of AprsData, in one row. Its arrays cannot stand here, since an array column
// would turn the table into one row per element; each has a table of its own below. DigiUpId and
// DigiUpAttr are single fields, distinct from the arrays DigiUpId1 and DigiUpAttr1.
constexpr Column kAPRS_InformationColumns[] = {
    Field<&::APRS_Information::AprsUpDate>("AprsUpDate int"),
    Field<&::APRS_Information::AprsTxFreq>("AprsTxFreq double"),
    Field<&::APRS_Information::AprsTxDelay>("AprsTxDelay  int"),
    Field<&::APRS_Information::AprsTxCdt>("AprsTxCdt int"),
    Field<&::APRS_Information::AprsCtc>("AprsCtc  int"),
    Field<&::APRS_Information::AprsDcs>("AprsDcs  int"),
    Field<&::APRS_Information::AprsTxSpace>("AprsTxSpace  int"),
    Field<&::APRS_Information::AprsFixTime>("AprsFixTime int"),
    Field<&::APRS_Information::AprsBeep>("AprsBeep int"),
    Field<&::APRS_Information::FixPoinsion>("FixPoinsion int"),
    Field<&::APRS_Information::LatiDegree>("LatiDegree int"),
    Field<&::APRS_Information::LatiMinInt>("LatiMinInt int"),
    Field<&::APRS_Information::LatiMinMark>("LatiMinMark int"),
    Field<&::APRS_Information::LatiKind>("LatiKind int"),
    Field<&::APRS_Information::LongtiDegree>("LongtiDegree int"),
    Field<&::APRS_Information::LongtiMinInt>("LongtiMinInt int"),
    Field<&::APRS_Information::LongtiMinMark>("LongtiMinMark int"),
    Field<&::APRS_Information::LongtiKind>("LongtiKind int"),
    Field<&::APRS_Information::DestAdd>("DestAdd varcahr(6)"),
    Field<&::APRS_Information::DestId>("DestId int"),
    Field<&::APRS_Information::SourceAdd>("  SourceAdd varcahr(6)"),
    Field<&::APRS_Information::SourceId>(" SourceId  int"),
    Field<&::APRS_Information::GateAdd>("GateAdd varchar(20)"),
    Field<&::APRS_Information::GpsTable>(" GpsTable varchar(1)"),
    Field<&::APRS_Information::GpsIcon>(" GpsIcon varchar(1)"),
    Field<&::APRS_Information::AprsTxText>("AprsTxText varchar(60)"),
    Field<&::APRS_Information::AprsTxPower>("AprsTxPower int"),
    Field<&::APRS_Information::AprsPrewave>("AprsPrewave int"),
    Field<&::APRS_Information::AprsUpKind>("AprsUpKind int"),
    Field<&::APRS_Information::DigiAprsUpDate>("DigiAprsUpDate int"),
    Field<&::APRS_Information::DigiUpNum>("DigiUpNum  int"),
    Field<&::APRS_Information::DigiUpId>("DigiUpId long"),
    Field<&::APRS_Information::DigiUpAttr>(" DigiUpAttr  int"),
    Field<&::APRS_Information::AprsRoamSet>(" AprsRoamSet int"),
    Field<&::APRS_Information::AprsBsEnWait>("AprsBsEnWait int"),
};

// The first of four one-column tables that hold the arrays of the APRS record. RowsPerRecord looks
// only at the first array column of a table, so arrays of different lengths could not share one;
// kept apart, each gets its own row count.
constexpr Column kAPRS_Information_DigiAprsSlotColumns[] = {
    Element<&::APRS_Information::DigiAprsSlot>("DigiAprsSlot int"),
};

// Written from the same AprsData record as the main APRS row. With only one such record in the
// export, no parent ID is needed to tell whose elements these are.
constexpr Column kAPRS_Information_DigiUpChanColumns[] = {
    Element<&::APRS_Information::DigiUpChan>("DigiUpChan int"),
};

// Takes the array DigiUpId1. The similarly named DigiUpId is a column of `APRS_Information`, so
// swapping the two member pointers would change the table from one row per element to a single
// row.
constexpr Column kAPRS_Information_DigiUpId1Columns[] = {
    Element<&::APRS_Information::DigiUpId1>("DigiUpId1 int"),
};

// As with the other APRS arrays, the element's index is not a column, so a reader who needs it
// depends on the order of the rows.
constexpr Column kAPRS_Information_DigiUpAttr1Columns[] = {
    Element<&::APRS_Information::DigiUpAttr1>("DigiUpAttr1 int"),
};

// A scan list is spread over five tables, and only its identity and name are here. The export
// writes the five tables for one list before it goes on to the next. All five take their first
// column from the same ID field, which is what joins them again.
constexpr Column kScanListColumns[] = {
    Field<&::ScanList::ID>("ID int"),
    Field<&::ScanList::Valid>(" Valid int"),
    Field<&::ScanList::Name>("  Name varcahr(50)"),
    Field<&::ScanList::Reserved_Name>("Reserved_Name varchar(1)"),
};

// One row per scan list with its settings. The ID field appears under the name ScanList_id: the
// declaration text alone decides the column's name, and the member pointer decides the value, so
// the two may differ.
constexpr Column kScanList_ScanSettingColumns[] = {
    Field<&::ScanList::ID>("ScanList_id int"),
    Field<&::ScanList::Scn_Mode>("Scn_Mode int"),
    Field<&::ScanList::Scn_PriorityCh>("Scn_PriorityCh int"),
    Field<&::ScanList::Scn_PriorityCH1>("Scn_PriorityCH1 int"),
    Field<&::ScanList::Scn_PriorityCH2>("Scn_PriorityCH2 int"),
    Field<&::ScanList::Scn_RevertCh>(" Scn_RevertCh int"),
    Field<&::ScanList::Scn_LookBackTimeA>("Scn_LookBackTimeA int"),
    Field<&::ScanList::Scn_LookBackTimeB>("Scn_LookBackTimeB int"),
    Field<&::ScanList::Scn_DropoutDelay>("Scn_DropoutDelay int"),
    Field<&::ScanList::Scn_DwellTime>(" Scn_DwellTime int"),
};

// Holds just the channel count of each list; the entries themselves are in the two tables that
// follow. Those tables are as long as their arrays, so CH_Count is not the number of rows to
// expect there.
constexpr Column kScanList_ChannelList2Columns[] = {
    Field<&::ScanList::ID>("ScanList_id int"),
    Field<&::ScanList::CH_Count>("CH_Count int"),
};

// One row per element of Zone_Index for each scan list, the list's ID repeated in every row. The
// plain ID column does not affect the row count, because RowsPerRecord skips columns whose element
// count is 0.
constexpr Column kScanList_ChannelList2_Zone_IndexColumns[] = {
    Field<&::ScanList::ID>("ScanList_id int"),
    Element<&::ScanList::Zone_Index>("Zone_Index int"),
};

// The companion of the Zone_Index table, with the same key. Neither table stores the element's
// position, so the order of the rows within one ScanList_id is the only trace of which entry a
// value came from.
constexpr Column kScanList_ChannelList2_CH_IndexColumns[] = {
    Field<&::ScanList::ID>("ScanList_id int"),
    Element<&::ScanList::CH_Index>("CH_Index int"),
};

// The whole FM list is handed over, with no test of Valid, so the Valid column has to be read to
// know which entries are in use.
constexpr Column kFmdataColumns[] = {
    Field<&::Fmdata::ID>("ID int"),
    Field<&::Fmdata::Valid>("Valid int"),
    Field<&::Fmdata::Scan>("Scan int"),
    Field<&::Fmdata::RxFre>("RxFre double"),
};

// The columns of every table of digital contacts.
constexpr Column kContactColumns[] = {
    Field<&::Contact::ID>("ID int"),
    Field<&::Contact::Valid>("Valid int"),
    Field<&::Contact::Call_Type>("Call_Type int"),
    Field<&::Contact::Name>("Name varchar(16)"),
    Field<&::Contact::Reserved_Name>("Reserved_Name varchar(2)"),
    Field<&::Contact::City>("City varchar(15)"),
    Field<&::Contact::Reserved_City>("Reserved_City varchar(1)"),
    Field<&::Contact::Code>("Code int"),
    Field<&::Contact::Ring>("Ring int"),
    Field<&::Contact::CallSign>("CallSign varchar(8)"),
    Field<&::Contact::Reserved_CallSign>("Reserved_CallSign varchar(1)"),
    Field<&::Contact::Prov>("Prov varchar(16)"),
    Field<&::Contact::Reserved_Prov>("Reserved_Prov varchar(1)"),
    Field<&::Contact::Country>("Country varchar(16)"),
    Field<&::Contact::Reserved_Country>("Reserved_Country varchar(1)"),
    Field<&::Contact::Remarks>("Remarks varchar(16)"),
    Field<&::Contact::Reserved_Remarks>("Reserved_Remarks varchar(1)"),
    Field<&::Contact::MyFriend>("MyFriend int"),
};

// Columns for `GCall_List` only. `GroupCallS_64` names the same four fields in an array of its
// own, so a field added to one export table does not appear in the other unless both arrays are
// changed.
constexpr Column kGCall_ListColumns[] = {
    Field<&::GCall_List::ID>("ID int"),
    Field<&::GCall_List::Valid>(" Valid int"),
    Field<&::GCall_List::G_Name>(" G_Name varchar(35)"),
    Field<&::GCall_List::G_Count>("G_Count int"),
};

// The same columns, declared with other blanks.
constexpr Column kGroupCallS_64Columns[] = {
    Field<&::GCall_List::ID>("ID int"),
    Field<&::GCall_List::Valid>("Valid int"),
    Field<&::GCall_List::G_Name>("G_Name varchar(35)"),
    Field<&::GCall_List::G_Count>("G_Count int"),
};

// Serves both `GCall_List_G_Call` and `GroupCallS_64_list`, which therefore have the same columns.
// Each group gives one row per element of G_Call, tied to its group by id; G_Count stays in the
// parent table and does not shorten the list.
constexpr Column kGCall_List_G_CallColumns[] = {
    Field<&::GCall_List::ID>("id int"),
    Element<&::GCall_List::G_Call>("G_Call int"),
};

// OrderCodeRow is no codeplug record but a pair put together for each row by insert_Order_Code,
// from the arrays Order_Code and Order_Code_Index at the same position. Keeping both in one row
// preserves that pairing, for example entry 5 of one with entry 5 of the other.
constexpr Column kOrder_CodeColumns[] = {
    Field<&OrderCodeRow::Order_Code>("Order_Code int "),
    Field<&OrderCodeRow::Order_Code_Index>("Order_Code_Index int"),
};

// Filled from WanderCHs, the whole list with no test of Valid. There is no ID column, so leaving
// out entries would lose the link between a row and its place in the list.
constexpr Column kWander_ChannelColumns[] = {
    Field<&::Wander_Channel::Valid>("Valid int"),
    Field<&::Wander_Channel::RX_Freq>("RX_Freq  Double"),
    Field<&::Wander_Channel::TX_Freq>("TX_Freq  Double"),
    Field<&::Wander_Channel::CC>("CC int"),
    Field<&::Wander_Channel::Slot>("Slot int"),
    Field<&::Wander_Channel::WCName>("WCName varchar(50)"),
};

// The parent rows of the roaming zones. The channel array goes to `Cur_RomaZonesList`, written
// right after the parent for each zone in turn.
constexpr Column kCur_RomaZonesColumns[] = {
    Field<&RomaZone::ID>("ID int"),
    Field<&RomaZone::Valid>("Valid int"),
    Field<&RomaZone::Name>("Name varchar(50)"),
    Field<&RomaZone::RomaCH_Count>("RomaCH_Count int"),
};

// One row per element of RomaCH_Index, with the zone's ID in each. The array's full length sets
// the number of rows; RomaCH_Count in the parent table has no part in it.
constexpr Column kCur_RomaZonesListColumns[] = {
    Field<&RomaZone::ID>("ID int"),
    Element<&RomaZone::RomaCH_Index>("RomaCH_Index int"),
};

// The key is exported as text, next to its number and its key_id. The 64 in the declaration sets
// no limit in SQLite; what can be stored is bounded by the record's own field.
constexpr Column kEMG_Code32sColumns[] = {
    Field<&EMG_Code32::key_id>("key_id int"),
    Field<&EMG_Code32::EMG_Key>("EMG_Key varchar(64)"),
    Field<&EMG_Code32::aes_key_num>("aes_key_num int"),
};

// Filled from EMG_Codes, a different list from the EMG_Code32s above. There is no ID column, so a
// row is tied to its entry only by the order in which the list is written.
constexpr Column kemg_codesColumns[] = {
    Field<&EMG_Code::Code_N>("Code_N int"),
    Field<&EMG_Code::Code_E>("Code_E int"),
};

// The entries of QuickCallList, without an ID or a Valid column. The whole list is written, so its
// length does not depend on how many entries are in use.
constexpr Column kQiuckCallColumns[] = {
    Field<&::QiuckCall::Kind>("Kind int"),
    Field<&::QiuckCall::Call_ID>("Call_ID int"),
};

// Unlike its two neighbours written in the same step, `QiuckCall` and `OneKeys`, these entries
// carry their own ID and Valid, so a row can be identified without counting.
constexpr Column kStatusInformationColumns[] = {
    Field<&::StatusInformation::Valid>("Valid int"),
    Field<&::StatusInformation::ID>("ID int"),
    Field<&::StatusInformation::Content>("Content varchar(50)"),
};

// The entries of OneKeyList, again without an ID. Skipping an entry during the export would shift
// the ones after it, and nothing in the rows would show that.
constexpr Column kOneKeysColumns[] = {
    Field<&::OneKeys::Kind>("Kind int"),
    Field<&::OneKeys::MenuType>(" MenuType int"),
    Field<&::OneKeys::CallAttr>("CallAttr int"),
    Field<&::OneKeys::CallList>("CallList int"),
    Field<&::OneKeys::CallKind>("CallKind int"),
    Field<&::OneKeys::Content_ID>(" Content_ID int"),
    Field<&::OneKeys::Call_ID_Index>("Call_ID_Index int"),
    Field<&::OneKeys::Content_Index>("Content_Index int"),
};

// Filled from the codeplug's Persons list; the table is named after the record type, not after the
// list. Reserved_Name is exported as a column of its own and is not joined to Name.
constexpr Column kSelfCodeDataColumns[] = {
    Field<&::SelfCodeData::ID>("ID int"),
    Field<&::SelfCodeData::Valid>("Valid int"),
    Field<&::SelfCodeData::Code>("Code int"),
    Field<&::SelfCodeData::CC>("CC int"),
    Field<&::SelfCodeData::Name>("Name varchar(30)"),
    Field<&::SelfCodeData::Reserved_Name>(" Reserved_Name varchar(1)"),
};

constexpr Column kSMSDataColumns[] = {
    Field<&::SMSData::ID>("ID int"),
    Field<&::SMSData::Valid>("Valid int"),
    Field<&::SMSData::Type>("Type int"),
    Field<&::SMSData::Readed>("Readed int"),
    Field<&::SMSData::NextIndex>("NextIndex int"),
    Field<&::SMSData::NoteAdd>("NoteAdd int"),
    Field<&::SMSData::Seq>("Seq int"),
    Field<&::SMSData::SectorNum>("SectorNum int"),
    Field<&::SMSData::Duration>("Duration int"),
    Field<&::SMSData::Size>("Size  Double"),
    Field<&::SMSData::Attr>("Attr int"),
    Field<&::SMSData::Code>("Code int"),
    Field<&::SMSData::Context>("Context varchar(200)"),
};

// Filled from the codeplug's CBs list. CallID is declared as text here, unlike the integer Call_ID
// columns of other tables; with TEXT affinity a string of digits keeps its leading zeros, where an
// int column would turn it into a number.
constexpr Column kCommunicationUnitColumns[] = {
    Field<&::CommunicationUnit::ID>("ID  int"),
    Field<&::CommunicationUnit::Valid>("Valid int"),
    Field<&::CommunicationUnit::CallID>("CallID varchar(14)"),
    Field<&::CommunicationUnit::Num>("Num int"),
    Field<&::CommunicationUnit::CBName>("CBName varchar(15)"),
    Field<&::CommunicationUnit::Reserved_Name>("Reserved_Name varchar(1)"),
};

// The single values of Tone2SetData, in one row. Its Inf list is written to `tone2inf` in the same
// step.
constexpr Column kTone2DataColumns[] = {
    Field<&::Tone2Data::Decode_FirstTone>("Decode_FirstTone Double"),
    Field<&::Tone2Data::Decode_SecondTone>("Decode_SecondTone Double"),
    Field<&::Tone2Data::Decode_ACK>("Decode_ACK int"),
    Field<&::Tone2Data::Tone1>("Tone1 int"),
    Field<&::Tone2Data::Tone2>("Tone2 int"),
    Field<&::Tone2Data::LongTone>("LongTone int"),
    Field<&::Tone2Data::Interval>("Interval int"),
    Field<&::Tone2Data::ResetTime>("ResetTime int "),
    Field<&::Tone2Data::Beep>("Beep int"),
    Field<&::Tone2Data::DecodeType>("DecodeType int"),
};

// The Inf entries inside Tone2SetData. The two tones are declared Double and so are stored as
// floating-point values.
constexpr Column ktone2infColumns[] = {
    Field<&::tone2inf::ID>("ID int"),
    Field<&::tone2inf::Valid>("Valid int"),
    Field<&::tone2inf::FirstTone>(" FirstTone  Double"),
    Field<&::tone2inf::SecondTone>("SecondTone  Double"),
    Field<&::tone2inf::ToneShow>("ToneShow varchar(8)"),
};

// These rows come from the codeplug's own Tone2_Decodes list, not from Tone2SetData, although the
// export writes them together. The columns resemble those of `tone2inf` but add Decode_ACK and
// come from another record type, so the two arrays cannot be merged.
constexpr Column kTone2_DecodeColumns[] = {
    Field<&::Tone2_Decode::ID>("ID int"),
    Field<&::Tone2_Decode::Valid>("Valid int"),
    Field<&::Tone2_Decode::FirstTone>("FirstTone double"),
    Field<&::Tone2_Decode::SecondTone>("SecondTone Double"),
    Field<&::Tone2_Decode::Decode_ACK>("Decode_ACK int"),
    Field<&::Tone2_Decode::ToneShow>("ToneShow varchar(16)"),
};

// One row for Tone5SetData. Its nested records and its array CurTone5DefineTS are in separate
// tables, so a new single value of that record belongs here, and a new array needs a table of its
// own.
constexpr Column kTone5DataColumns[] = {
    Field<&::Tone5Data::Ptt_ID>("Ptt_ID int"),
    Field<&::Tone5Data::UncodeAck>("UncodeAck int"),
    Field<&::Tone5Data::UncodeToneSet>("UncodeToneSet int"),
    Field<&::Tone5Data::UncodeToneCount>("UncodeToneCount int"),
    Field<&::Tone5Data::UncodeToneLong>("UncodeToneLong int"),
    Field<&::Tone5Data::UncodeTones_Reserved>("UncodeTones_Reserved varchar(6)"),
    Field<&::Tone5Data::EncodeDelay>("EncodeDelay int"),
    Field<&::Tone5Data::EndTM>("EndTM int"),
    Field<&::Tone5Data::LockOutTM>("LockOutTM int"),
    Field<&::Tone5Data::UncodeResetTime>("UncodeResetTime int"),
    Field<&::Tone5Data::FirstDelay>("FirstDelay int"),
    Field<&::Tone5Data::Beep>("Beep int"),
    Field<&::Tone5Data::ANI_InterChar>("ANI_InterChar int"),
    Field<&::Tone5Data::StopTimeCode>("StopTimeCode  int"),
    Field<&::Tone5Data::StopTime>("StopTime int"),
    Field<&::Tone5Data::DecodeTime>("DecodeTime int"),
    Field<&::Tone5Data::FirstDelayAfterStop>("FirstDelayAfterStop int"),
    Field<&::Tone5Data::UncodeTones2>("UncodeTones2 varchar(7)"),
};

// The InfoCode entries of Tone5SetData. They have neither ID nor Valid, so the order of the rows
// is what relates a row to its entry.
constexpr Column kTone5Infomation2Columns[] = {
    Field<&::Tone5Infomation2::CodeType>("CodeType int"),
    Field<&::Tone5Infomation2::UncodeAck>("UncodeAck int"),
    Field<&::Tone5Infomation2::ToneCount>("ToneCount int"),
    Field<&::Tone5Infomation2::Tones>("Tones varchar(13)"),
    Field<&::Tone5Infomation2::ToneShow>("ToneShow varchar(16)"),
};

// Shared by `Tone5InfoStart`, `Tone5InfoEnd` and `Tone5Info`. The first two receive one record
// each and the third a whole list, yet the columns are the same, because the number of records is
// decided by the export and not by the column array.
constexpr Column kTone5InfoColumns[] = {
    Field<&::Tone5Info::ID>("ID int"),
    Field<&::Tone5Info::Valid>("Valid int"),
    Field<&::Tone5Info::CodeType>("CodeType int"),
    Field<&::Tone5Info::ToneSet>("ToneSet int"),
    Field<&::Tone5Info::ToneCount>("ToneCount int"),
    Field<&::Tone5Info::ToneLong>("ToneLong int"),
    Field<&::Tone5Info::Tones>("Tones varchar(40)"),
    Field<&::Tone5Info::ToneShow>("ToneShow varchar(8)"),
};

// Reads the array from the same Tone5Data record that fills `Tone5Data`, so writing that one
// record here yields one row per element. The column is called code, not CurTone5DefineTS.
constexpr Column kCurTone5DefineTSColumns[] = {
    Element<&::Tone5Data::CurTone5DefineTS>("code int"),
};

// The single values of DTMFSetData, in one row. The code sequences nested in that record have
// their own tables, which share the columns of kDTMFCodeColumns.
constexpr Column kDTMFDataColumns[] = {
    Field<&::DTMFData::InterCode>("InterCode int"),
    Field<&::DTMFData::GroupCode>("GroupCode int"),
    Field<&::DTMFData::UncodeAck>("UncodeAck int"),
    Field<&::DTMFData::DTMF_TM>("DTMF_TM int"),
    Field<&::DTMFData::EncodeDelay>("EncodeDelay int"),
    Field<&::DTMFData::DTMF_DECTM>("DTMF_DECTM int"),
    Field<&::DTMFData::DTMFID>("DTMFID varchar(3)"),
    Field<&::DTMFData::DTMF_Beep>("DTMF_Beep int"),
    Field<&::DTMFData::DTMF_ENDTM>("DTMF_ENDTM int"),
    Field<&::DTMFData::DTMF_LOCKOUTTM>("DTMF_LOCKOUTTM int"),
    Field<&::DTMFData::DTMFSpeed>("DTMFSpeed int"),
    Field<&::DTMFData::PTTID>("PTTID int"),
    Field<&::DTMFData::D_Code>("D_Code int"),
};

// Used by five tables: the list `DTMFEncInfo` and the single records for start, end, kill and
// stun. Length is stored beside Code as its own field, so the export does not derive it from the
// text.
constexpr Column kDTMFCodeColumns[] = {
    Field<&DTMFCode::Code>("Code varchar(16)"),
    Field<&DTMFCode::Length>("Length int"),
};

// One row for AlertData. Its nested contact, AlarmContact, is not among these columns: it goes to
// `alert_Information_contact` with the columns of a contact. The varchar(250) lengths are not
// enforced by SQLite.
constexpr Column kalert_InformationColumns[] = {
    Field<&::alert_Information::AnaKind>("AnaKind int"),
    Field<&::alert_Information::ToneType>("ToneType int"),
    Field<&::alert_Information::Tone_ID>("Tone_ID int"),
    Field<&::alert_Information::Time>("Time int"),
    Field<&::alert_Information::Tx_Time>("Tx_Time int"),
    Field<&::alert_Information::Rx_Time>("Rx_Time int"),
    Field<&::alert_Information::AnaChan>("AnaChan int"),
    Field<&::alert_Information::Set1>("Set1 int"),
    Field<&::alert_Information::Cycle>("Cycle int"),
    Field<&::alert_Information::DigiKind>("DigiKind int"),
    Field<&::alert_Information::DigiChan>(" DigiChan  int"),
    Field<&::alert_Information::Digi_Time>("Digi_Time int"),
    Field<&::alert_Information::Digi_Tx_Time>("Digi_Tx_Time int"),
    Field<&::alert_Information::Digi_Rx_Time>("Digi_Rx_Time int"),
    Field<&::alert_Information::Digi_Set>("Digi_Set int"),
    Field<&::alert_Information::Digi_Cycle>("Digi_Cycle int"),
    Field<&::alert_Information::AloneTime>("AloneTime int"),
    Field<&::alert_Information::AloneProTime>("AloneProTime int"),
    Field<&::alert_Information::AloneAck>("AloneAck int "),
    Field<&::alert_Information::DigiAlarmRevEn>("DigiAlarmRevEn int"),
    Field<&::alert_Information::SMS_Str>("SMS_Str varchar(250)"),
    Field<&::alert_Information::D_Stun_Str>("D_Stun_Str varchar(250)"),
    Field<&::alert_Information::D_Kill_Str>("D_Kill_Str varchar(250)"),
    Field<&::alert_Information::D_Awake_Str>("D_Awake_Str varchar(250)"),
};

// The row does not come from the codeplug lists: CreateTables fills a MachineRow with the model's
// band type and a fixed type text straight after creating the table.
constexpr Column kmachineColumns[] = {
    Field<&MachineRow::id>("id int"),
    Field<&MachineRow::type>("type varchar(50)"),
};

// Android's own SQLite classes keep a database's locale in a table of this name. CreateTables puts
// in its one row, en_US, as soon as the table exists.
constexpr Column kandroid_metadataColumns[] = {
    Field<&LocaleRow::locale>("locale text"),
};

}  // namespace

// The Table objects are known by their address: the export keeps its prepared writers in a map
// keyed by `const Table*`, and CreateTables compares pointers to find the two tables it fills
// itself. Pass them by reference or pointer, since a copy would count as another table. SQLite
// ignores case in table names, so names within one schema must differ in more than case.
const Table T_ChannelData{"ChannelData", kChannelDataColumns};
const Table T_zones{"zones", kzonesColumns};
const Table T_zoness{"zoness", kzonessColumns};
const Table T_option{"option", koptionColumns};
const Table T_option_key{"option_key", koption_keyColumns};
const Table T_Optional_Ex{"Optional_Ex", kOptional_ExColumns};
const Table T_ToneTip_S{"ToneTip_S", kToneTipColumns};
const Table T_ToneTip_E{"ToneTip_E", kToneTipColumns};
const Table T_ToneTip_O{"ToneTip_O", kToneTipColumns};
const Table T_Talk_Alias{"Talk_Alias", kTalk_AliasColumns};
const Table T_APRS_Information{"APRS_Information", kAPRS_InformationColumns};
const Table T_APRS_Information_DigiAprsSlot{"APRS_Information_DigiAprsSlot", kAPRS_Information_DigiAprsSlotColumns};
const Table T_APRS_Information_DigiUpChan{"APRS_Information_DigiUpChan", kAPRS_Information_DigiUpChanColumns};
const Table T_APRS_Information_DigiUpId1{"APRS_Information_DigiUpId1", kAPRS_Information_DigiUpId1Columns};
const Table T_APRS_Information_DigiUpAttr1{"APRS_Information_DigiUpAttr1", kAPRS_Information_DigiUpAttr1Columns};
// The third argument replaces the default opening of the create statement. It must end in a blank,
// because the constructor appends the name directly. Extra blanks between the words do not change
// what SQLite does.
const Table T_ScanList{"ScanList", kScanListColumns, "create  table "};
const Table T_ScanList_ScanSetting{"ScanList_ScanSetting", kScanList_ScanSettingColumns, "create  table "};
const Table T_ScanList_ChannelList2{"ScanList_ChannelList2", kScanList_ChannelList2Columns, "create  table "};
const Table T_ScanList_ChannelList2_Zone_Index{"ScanList_ChannelList2_Zone_Index", kScanList_ChannelList2_Zone_IndexColumns, "create  table "};
const Table T_ScanList_ChannelList2_CH_Index{"ScanList_ChannelList2_CH_Index", kScanList_ChannelList2_CH_IndexColumns, "create  table "};
const Table T_Fmdata{"Fmdata", kFmdataColumns, "create  table "};
// Written before the contact lookup table is rebuilt, so it shows the contact list as it was
// before that step compacts it. Moving the write after insert_Order_Code could export a different
// list.
const Table T_Contacts{"Contacts", kContactColumns, "create  table "};
const Table T_GCall_List{"GCall_List", kGCall_ListColumns};
const Table T_GCall_List_G_Call{"GCall_List_G_Call", kGCall_List_G_CallColumns};
// Its rows exist only once the contact lookup table has been rebuilt, which alters the live lists
// for good. The export therefore stops honouring Cancel just before it fills this table.
const Table T_Order_Code{"Order_Code", kOrder_CodeColumns};
const Table T_Wander_Channel{"Wander_Channel", kWander_ChannelColumns};
const Table T_Cur_RomaZones{"Cur_RomaZones", kCur_RomaZonesColumns};
const Table T_Cur_RomaZonesList{"Cur_RomaZonesList", kCur_RomaZonesListColumns};
const Table T_EMG_Code32s{"EMG_Code32s", kEMG_Code32sColumns};
const Table T_emg_codes{"emg_codes", kemg_codesColumns};
const Table T_QiuckCall{"QiuckCall", kQiuckCallColumns};
const Table T_StatusInformation{"StatusInformation", kStatusInformationColumns};
const Table T_OneKeys{"OneKeys", kOneKeysColumns};
const Table T_SelfCodeData{"SelfCodeData", kSelfCodeDataColumns};
const Table T_SMSData{"SMSData", kSMSDataColumns};
// Holds the same GCalls records as `GCall_List`, written a second time later in the run, after the
// contact lookup table is rebuilt.
const Table T_GroupCallS_64{"GroupCallS_64", kGroupCallS_64Columns};
// Takes the column array of `GCall_List_G_Call`, so a change made there for one table reaches this
// one too.
const Table T_GroupCallS_64_list{"GroupCallS_64_list", kGCall_List_G_CallColumns};
const Table T_CommunicationUnit{"CommunicationUnit", kCommunicationUnitColumns};
const Table T_Tone2Data{"Tone2Data", kTone2DataColumns};
const Table T_tone2inf{"tone2inf", ktone2infColumns};
const Table T_Tone2_Decode{"Tone2_Decode", kTone2_DecodeColumns};
const Table T_Tone5Data{"Tone5Data", kTone5DataColumns};
const Table T_Tone5Infomation2{"Tone5Infomation2", kTone5Infomation2Columns};
const Table T_Tone5InfoStart{"Tone5InfoStart", kTone5InfoColumns};
const Table T_Tone5InfoEnd{"Tone5InfoEnd", kTone5InfoColumns};
const Table T_Tone5Info{"Tone5Info", kTone5InfoColumns};
const Table T_CurTone5DefineTS{"CurTone5DefineTS", kCurTone5DefineTSColumns};
// The blanks stand before the name here instead of between the two keywords, and SQLite reads both
// forms alike.
const Table T_DTMFData{"DTMFData", kDTMFDataColumns, "create table  "};
const Table T_DTMFEncInfo{"DTMFEncInfo", kDTMFCodeColumns};
const Table T_DTMFEncStart{"DTMFEncStart", kDTMFCodeColumns};
const Table T_DTMFEncEnd{"DTMFEncEnd", kDTMFCodeColumns};
const Table T_DTMFKill{"DTMFKill", kDTMFCodeColumns};
const Table T_DTMFStun{"DTMFStun", kDTMFCodeColumns};
const Table T_alert_Information{"alert_Information", kalert_InformationColumns};
// Receives exactly one record, the alarm contact of AlertData, in the columns of a full contact.
const Table T_alert_Information_contact{"alert_Information_contact", kContactColumns};
// Part of the full schema only. CreateTables recognises it by address and adds its row, so
// insert_data must not write it again.
const Table T_machine{"machine", kmachineColumns};
// Stands in both schemas, so each kind of export gets the locale row from the same branch of
// CreateTables.
const Table T_android_metadata{"android_metadata", kandroid_metadataColumns};
// The only table of the contacts export with rows from the codeplug. It has the columns of
// `Contacts` but another source and filter: stored entries of RX_Contacts whose Valid is exactly
// 1.
const Table T_DigitContacts{"DigitContacts", kContactColumns, "create  table "};

// Keeps the name pointer and a view of the columns without copying them, so both must live as long
// as the table; string literals and the constexpr arrays above do. Those arrays are constants
// ready before any Table is built, but `create` is filled while the program starts, so
// initialisers of other files should not rely on it.
Table::Table(const char* tableName, std::span<const Column> tableColumns, std::string_view opening)
    : name(tableName), columns(tableColumns) {
  // The finished text for T_ScanList_ChannelList2 is "create  table
  // ScanList_ChannelList2(ScanList_id int,CH_Count int)". Nothing is quoted or escaped, so names
  // and declarations must be valid SQL as they stand.
  create = opening;
  create += name;
  create += '(';
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // The comma goes before every column but the first, so a table with one column, such as
    // `option_key`, gets "(pf integer)" without a stray comma, which SQLite would refuse.
    if (i) create += ',';
    create += columns[i].declaration;
  }
  create += ')';
}

// Gives the number of rows one record takes in the table: the length of its array column, or 1.
// For `zoness` the plain ID column has 0 elements and is passed over, and the length of CH_Index
// is returned.
std::size_t Table::RowsPerRecord() const {
  // The first array column decides and later ones are not compared with it, so a table with two
  // array columns would need arrays of equal length.
  for (const Column& c : columns)
    if (c.field.elements > 0) return c.field.elements;
  // With plain columns only, the record fills a single row, as in `zones`.
  return 1;
}

namespace {
// The 57 tables of the full export, in the order they are created. A new table needs its
// definition, an entry here and a write in insert_data: SQLite refuses an insert into a table that
// was not created, which fails the export. Listing one twice fails as well, since the second
// create finds the table already there. T_DigitContacts is left out, as it belongs to the other
// export.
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
// The contacts export creates these two and nothing else; the locale row is added while the tables
// are created, and only `DigitContacts` is filled afterwards.
const Table* const kContactsSchema[] = {&T_DigitContacts, &T_android_metadata};
}  // namespace

// The span views a constant array that lasts as long as the program, so callers may keep it. Its
// pointers lead to the same Table objects the export writes through, which the address comparisons
// in CreateTables depend on.
std::span<const Table* const> FullSchema() { return kFullSchema; }
// Goes through the same CreateTables as the full schema; without T_machine in the list, no machine
// row is written.
std::span<const Table* const> ContactsSchema() { return kContactsSchema; }

}  // namespace Db3
