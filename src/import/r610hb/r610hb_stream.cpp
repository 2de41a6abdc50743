/*
 * Reads the data block of one R610HB file into the global R610HB records. The field tables say how
 * each record lies in the stream, and Parse walks them in stored order over a single reader,
 * mixing them with the rows and section readers shared with the sibling models. Get_FileData_Ver
 * turns the version text into a number, which then decides in the tables and in Parse which fields
 * are present. ParseBlock surrounds the walk, turns any exception into one notice and refuses a
 * block that is not used up exactly. Defaults have to be set before the section that overwrites
 * them.
 */
#include "import/r610hb/r610hb_stream.h"

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "file/container.h"
#include "file/data_image.h"
#include "file/data_stream.h"
#include "file/stream_sections.h"
#include "file/version_defaults.h"
#include "import/sibling/sibling_readers.h"
#include "import/sibling/sibling_sections.h"
#include "import/r610hb/r610hb_records.h"
#include "model/conversions.h"
#include "model/model_identity.h"
#include "model/packed_contact.h"
#include "platform/bytes.h"
#include "import/sibling/stream_words.h"

namespace Mod_R610HB_Load_File_Fun {

using namespace Mod_R610HB;

// The oldest sibling files keep an empty decode text as blanks alone.
void Set5ToneDecodeDefault() { Mod_FileVesionDefault::Reset5ToneDecodes(R610HB_Head.Tone5.InfoCode, true); }

// Fills the whole key table, because kOneKeyList has no function that prepares single records.
// Parse has to call it before reading that list, or it would wipe the entries just read.
void SetOneKeysDefault() { Mod_FileVesionDefault::ResetOneKeys(R610HB_Head.OneKeys); }

void SetEMG_CodesDefault() { Mod_FileVesionDefault::ResetEmgCodes(R610HB_EMG_Codes); }

void SetAutoRepFreqDefault() { Sibling::SetAutoRepFreqDefault(R610HB_AutoRepFreqs); }

}  // namespace Mod_R610HB_Load_File_Fun

namespace Mod_R610HB_Load_File {

namespace {

using namespace Mod_R610HB;
using namespace Mod_R610HB_Load_File_Fun;
using namespace Sibling::StreamWords;


// Stream codes of the R610HB block in the core's forms: B one byte; I2 two bytes whose top bit
// must be clear (refused otherwise, as in every sibling stream); L2 two bytes signed; Dn/k
// scaled; Fn fixed text; Tm ended text. The sections the other sibling models lay out alike
// are read with their shared rows (import/sibling/sibling_sections.h) over this model's
// records; only the sections of its own are described here.
constexpr StoredForm::FormSpec kL2 = kS2;


using Head = R610HB_DataHead;
using T5 = R610HB_Tone5Data;
using Opt = R610HB_Option;
using Al = R610HB_alert_Information;

// Row order is stream order, so a row moved here shifts all bytes read after it. AutoRepeaterB
// sits in the middle but is stored only above version 1238: in a 1238 block the byte after
// AutoRepeater already belongs to DigiMoni. BookOwnId likewise closes the table only above 1239.
const Field kOption[] = {
    HV_STREAM_BYTE(Opt, Beep), HV_STREAM_BYTE(Opt, DSP), HV_STREAM_BYTE(Opt, KeyLock),
    HV_STREAM_BYTE(Opt, AutoPowerOff), HV_STREAM_BYTE(Opt, TOT), HV_STREAM_BYTE(Opt, Language),
    HV_STREAM_BYTE(Opt, StartDspSet), HV_STREAM_BYTE(Opt, Password), HV_STREAM_BYTE(Opt, Step),
    HV_STREAM_BYTE(Opt, SQL1), HV_STREAM_BYTE(Opt, SQL2), HV_STREAM_BYTE(Opt, PowerSave),
    HV_STREAM_BYTE(Opt, VOX), HV_STREAM_BYTE(Opt, VOX_Delay), HV_STREAM_BYTE(Opt, ScanType),
    HV_STREAM_BYTE(Opt, MicLevel), HV_STREAM_BYTE(Opt, pf), HV_STREAM_BYTE(Opt, RMV1),
    HV_STREAM_BYTE(Opt, RMV2), HV_STREAM_BYTE(Opt, STE_Type), HV_STREAM_BYTE(Opt, STE_Freq),
    HV_STREAM_BYTE(Opt, GroupTalkHold), HV_STREAM_BYTE(Opt, PersonTalkHold), HV_STREAM_BYTE(Opt, PreWave),
    HV_STREAM_BYTE(Opt, Preamble), HV_STREAM_BYTE(Opt, Work_FMCH), HV_STREAM_BYTE(Opt, FM_VFO),
    HV_STREAM_BYTE(Opt, Work_Zone1), HV_STREAM_BYTE(Opt, Work_Zone2), HV_STREAM_BYTE(Opt, FM_En),
    HV_STREAM_BYTE(Opt, Record_En), HV_STREAM_BYTE(Opt, FailAlarm), HV_STREAM_BYTE(Opt, MonType),
    HV_STREAM_BYTE(Opt, Lightness), HV_STREAM_BYTE(Opt, AutoBKLightTime), HV_STREAM_BYTE(Opt, Gps),
    HV_STREAM_BYTE(Opt, MsgRing), HV_STREAM_BYTE(Opt, FreqDis), HV_STREAM_BYTE(Opt, FmMon),
    HV_STREAM_BYTE(Opt, MainState), HV_STREAM_BYTE(Opt, SubMode), HV_STREAM_BYTE(Opt, TBST),
    HV_STREAM_BYTE(Opt, CallRing), HV_STREAM_BYTE(Opt, TmZone), HV_STREAM_BYTE(Opt, TalkTips),
    HV_STREAM_BYTE(Opt, OverVoice), HV_STREAM_BYTE(Opt, VoxHeadset), HV_STREAM(Opt, Start_Char, ZeroEndedText(14)),
    HV_STREAM(Opt, Password_Char, ZeroEndedText(8)), HV_STREAM_BYTE(Opt, Voice_Note), HV_STREAM_BYTE(Opt, SqOnVoice),
    HV_STREAM_BYTE(Opt, IdleWait), HV_STREAM_BYTE(Opt, MissCallFilter), HV_STREAM_BYTE(Opt, Boot_Sound),
    HV_STREAM_BYTE(Opt, TalkOverPoint), HV_STREAM_BYTE(Opt, MaxVol), HV_STREAM_BYTE(Opt, DigiStunKillEn),
    HV_STREAM_BYTE(Opt, RemoteMoniEn), HV_STREAM_BYTE(Opt, GpsReplyEn), HV_STREAM_BYTE(Opt, ContactOutSetEn),
    HV_STREAM(Opt, Start_Char2, ZeroEndedText(14)), HV_STREAM_BYTE(Opt, PfLongTime), HV_STREAM_BYTE(Opt, VolNoteEn),
    HV_STREAM_BYTE(Opt, AutoRepeater), HV_STREAM_BYTE(Opt, AutoRepeaterB, After(1238), 0),
    HV_STREAM_BYTE(Opt, DigiMoni),
    HV_STREAM_BYTE(Opt, ManDownWait), HV_STREAM_BYTE(Opt, AnaHoldTime), HV_STREAM_BYTE(Opt, DateDisKind),
    HV_STREAM(Opt, VfoScanFreq, ScaledDecimal(4, 5)), HV_STREAM_BYTE(Opt, UhfAutoRep), HV_STREAM_BYTE(Opt, VhfAutoRep),
    HV_STREAM_BYTE(Opt, CurTalkPathHold), HV_STREAM_BYTE(Opt, PriZoneA), HV_STREAM_BYTE(Opt, PriZoneB),
    HV_STREAM_BYTE(Opt, EnSoundEffect), HV_STREAM_BYTE(Opt, MsgOacsuSet), HV_STREAM_BYTE(Opt, DigiMoniCc),
    HV_STREAM_BYTE(Opt, DigiMoniId), HV_STREAM_BYTE(Opt, DigiMoniSlot), HV_STREAM_BYTE(Opt, LastCallDis),
    HV_STREAM_BYTE(Opt, EarMaxVol), HV_STREAM_BYTE(Opt, GpsTextUsed), HV_STREAM_BYTE(Opt, RecordDelay),
    HV_STREAM_BYTE(Opt, CallModeDisKind), HV_STREAM_BYTE(Opt, BookOwnId, After(1239), 0)
};

// The two channel numbers use the form that refuses a set top bit, so they range from 0 to 32767.
// The alarm contact is a nested record whose members are read straight into place, type first and
// then a four-byte code.
const Field kAlert[] = {
    HV_STREAM_BYTE(Al, AnaKind), HV_STREAM_BYTE(Al, ToneType), HV_STREAM_BYTE(Al, Tone_ID), HV_STREAM_BYTE(Al, Time),
    HV_STREAM_BYTE(Al, Tx_Time), HV_STREAM_BYTE(Al, Rx_Time), HV_STREAM(Al, AnaChan, kI2), HV_STREAM_BYTE(Al, Set),
    HV_STREAM_BYTE(Al, Cycle),   HV_STREAM_BYTE(Al, DigiKind), HV_STREAM(Al, DigiChan, kI2),
    HV_STREAM_BYTE(Al, Digi_Time),
    HV_STREAM_BYTE(Al, Digi_Tx_Time), HV_STREAM_BYTE(Al, Digi_Rx_Time), HV_STREAM_BYTE(Al, Digi_Set),
    HV_STREAM_BYTE(Al, Digi_Cycle), HV_STREAM_BYTE(Al, AloneTime), HV_STREAM_BYTE(Al, AloneProTime),
    HV_STREAM_BYTE(Al, AloneAck),
    HV_STREAM_BYTE(Al, DigiAlarmRevEn), HV_STREAM_BYTE(Al, AlarmContact.Call_Type),
    HV_STREAM(Al, AlarmContact.Code, UnsignedLE(4))};

using OK = R610HB_OneKeys;
// CallList is signed, unlike the channel numbers of the alarm table: the bytes FF FF give -1 here
// instead of a refusal.
const Field kOneKey[] = {HV_STREAM_BYTE(OK, Kind), HV_STREAM_BYTE(OK, MenuType), HV_STREAM_BYTE(OK, CallAttr),
                         HV_STREAM(OK, CallList, kL2),
                         HV_STREAM_BYTE(OK, CallKind), HV_STREAM_BYTE(OK, Content_ID)};

using CH = R610HB_ChannelData;
// The channel settings every sibling layout stores first (the contact signed here), then the
// bytes of the later versions.
const Field kChannelLater[] = {
    HV_STREAM_BYTE(CH, link_measure, After(1234), 0), HV_STREAM_BYTE(CH, simplex, After(1236), 0),
    HV_STREAM_BYTE(CH, DigiAprsUpDate, After(1240), 0), HV_STREAM_BYTE(CH, DigiAprsUpNum, After(1240), 0),
    HV_STREAM_BYTE(CH, rec_only, After(1243), 0)};
// Built at start-up by joining the shared rows and the later ones. kChannelList takes it, so it
// must stay defined above that list, as such objects of one source file are initialised from top
// to bottom. A 1236 block holds link_measure but not yet simplex, whose gate opens at 1237.
const std::vector<Field> kChannel = Sibling::Shared::Joined({Sibling::Shared::ChannelRows<CH, kL2>(), kChannelLater});

using PC = R610HB_SelfCodeData;
// The code takes three bytes, which limits it to 16777215.
const Field kPerson[] = {HV_STREAM(PC, Code, UnsignedLE(3)), HV_STREAM(PC, Name, ZeroEndedText(16))};
using SM = R610HB_SMSData;
const Field kPreSms[] = {HV_STREAM(SM, Context, ZeroEndedText(200))};
using GC = R610HB_GCall_List;
const Field kGCallHead[] = {HV_STREAM(GC, G_Name, ZeroEndedText(35))};
const Field kGCallMember[] = {HV_STREAM(GC, G_Call, kL2)};
// G_Count is not among the head rows. Its offset is handed over here instead, which ties the count
// to the member entries and lets a count beyond the array be refused with the text given.
const Members kGCallMembers{offsetof(GC, G_Count), kGCallMember, "Receive group list members",
                            "more members than a receive group list holds"};
using EM = R610HB_EMG_Code;
const Field kEmgCode[] = {HV_STREAM(EM, Code_N, kL2), HV_STREAM(EM, Code_E, kL2)};
using TT = R610HB_ToneTip;
const Field kToneTip[] = {HV_STREAM(TT, Freq, kL2), HV_STREAM(TT, Time, kL2)};

// These belong to the same Option record as kOption but are stored near the end of the block, so
// the record is filled in two passes. A 1234 block holds the first three bytes, and the other
// eight fields take the default in their row. At 1231 none is stored and MeasurePeriod becomes 5.
const Field kOptionLate[] = {
    HV_STREAM_BYTE(Opt, CallSignRedDis, After(1231), 0), HV_STREAM_BYTE(Opt, MeasurePeriod, After(1232), 5),
    HV_STREAM_BYTE(Opt, MenuDisWorkContact, After(1233), 0), HV_STREAM_BYTE(Opt, KeyVoiceSet, After(1234), 0),
    HV_STREAM_BYTE(Opt, DisUnitSet, After(1234), 0), HV_STREAM_BYTE(Opt, Knob_Lock, After(1234), 0),
    HV_STREAM_BYTE(Opt, Keyboard_Lock, After(1234), 0), HV_STREAM_BYTE(Opt, SideKey_Lock, After(1234), 0),
    HV_STREAM_BYTE(Opt, TxLastCallDis, After(1234), 0), HV_STREAM_BYTE(Opt, ForcedLock, After(1235), 0),
    HV_STREAM_BYTE(Opt, SmsFormat, After(1235), 0)};
using AP = R610HB_APRS_Information;
// One gate for the whole APRS section and most of the extra options; changing it moves both
// together.
constexpr int kAprsSince = After(1240);
// With the gate open the section takes 19 bytes: fourteen single ones, three for DigiUpId and two
// for DigiUpChan. Up to version 1240 it takes none, and the last argument of each row supplies the
// value, such as 23 for LatiDegree.
const Field kAprs[] = {HV_STREAM_BYTE(AP, AprsTxSpace, kAprsSince, 0),  HV_STREAM_BYTE(AP, AprsFixTime, kAprsSince, 0),
                       HV_STREAM_BYTE(AP, AprsTxPower, kAprsSince, 0),  HV_STREAM_BYTE(AP, FixPoinsion, kAprsSince, 0),
                       HV_STREAM_BYTE(AP, LatiDegree, kAprsSince, 23),  HV_STREAM_BYTE(AP, LatiMinInt, kAprsSince, 0),
                       HV_STREAM_BYTE(AP, LatiMinMark, kAprsSince, 0),  HV_STREAM_BYTE(AP, LatiKind, kAprsSince, 0),
                       HV_STREAM_BYTE(AP, LongtiDegree, kAprsSince, 113),
                       HV_STREAM_BYTE(AP, LongtiMinInt, kAprsSince, 0),
                       HV_STREAM_BYTE(AP, LongtiMinMark, kAprsSince, 0), HV_STREAM_BYTE(AP, LongtiKind, kAprsSince, 0),
                       HV_STREAM_BYTE(AP, DigiUpAttr, kAprsSince, 0),   HV_STREAM_BYTE(AP, DigiAprsSlot, kAprsSince, 0),
                       HV_STREAM(AP, DigiUpId, UnsignedLE(3), kAprsSince, 1),
                       HV_STREAM(AP, DigiUpChan, kI2, kAprsSince, 4002)};
using OX = R610HB_Optional_Ex;
// LastHeardChanSet came with a later version than its neighbours: a 1241 or 1242 block holds five
// bytes here, a 1243 block six.
const Field kOptionEx[] = {HV_STREAM_BYTE(OX, StartChUse, kAprsSince, 0),
                           HV_STREAM_BYTE(OX, StartZone1, kAprsSince, 0),
                           HV_STREAM_BYTE(OX, StartZone2, kAprsSince, 0),
                           HV_STREAM_BYTE(OX, StartCurChan1, kAprsSince, 0),
                           HV_STREAM_BYTE(OX, StartCurChan2, kAprsSince, 0),
                           HV_STREAM_BYTE(OX, LastHeardChanSet, After(1242), 0)};

// ---- the list sections of this model --------------------------------------------------------

const ListSpec<OK> kOneKeyList{{"OneKeys", 1, false, 0, 0}, nullptr, false, kOneKey};
const ListSpec<CH> kChannelList{{"Channel", 2, true, 0, 0}, Sibling::Shared::ResetChannel<CH>, true, kChannel};
const ListSpec<PC> kPersonList{{"Person", 1, false, 0, 0}, Number<PC>, true, kPerson};
const ListSpec<SM> kPreSmsList{{"PreSMSs", 1, false, 0, 0}, Sibling::Shared::ResetMessage<SM>, true, kPreSms};
const ListSpec<GC> kGCallList{{"GCall_List", 1, false, 0, 0}, Sibling::Shared::ResetGroupList<GC, &GC::G_Call>, true,
                              kGCallHead, nullptr, &kGCallMembers};
// Like the one-key list, this one has no function to prepare a record. Parse calls
// SetEMG_CodesDefault right before it, so entries the stream leaves out hold defaults and not
// values of an earlier file.
const ListSpec<EM> kEmgList{{"EMG_Codes", 1, false, 0, 0}, nullptr, false, kEmgCode};

// Hands a fixed array to the list readers together with its length, so that they can hold counts
// and indexes against it. The span owns nothing and refers to the global record itself.
template <class R, std::size_t N>
std::span<R> All(std::array<R, N>& a) {
  return std::span<R>(a);
}

// The stream has no marks between sections, so the order of the calls is the format itself: one
// skipped or swapped read makes all later ones take the wrong bytes. Faults leave as exceptions,
// for ParseBlock to catch.
void Parse(StreamReader& r, int v) {
  namespace Shared = Sibling::Shared;
  R610HB_DataHead& h = R610HB_Head;

  // Header and 5-tone settings.
  ReadFields(r, Sibling::Shared::HeaderRows<Head>(), &h, v);
  // Tells how the main contact list is stored, which is needed only much later, after the CBs. Up
  // to version 1241 there is no such byte and the list is packed, hence the 1.
  R610HB_ContactPacked = v > 1241 ? r.File_Get_Byte() : 1;
  ReadFields(r, Shared::Tone5LeadRows<T5>(), &h.Tone5, v);
  // Above 1234 the text is stored in its present field. Older blocks hold a shorter one in the
  // reserved field, from which the present field is then filled, so later code can read
  // UncodeTones2 for any version.
  if (v > 1234) {
    r.File_Get_Byte_Data_Str(h.Tone5.UncodeTones2, 0, 7);
  } else {
    r.File_Get_Byte_Data_Str(h.Tone5.UncodeTones_Reserved, 0, 6);
    std::u16string id(ModShowFreFun::RTrimNulView(h.Tone5.UncodeTones_Reserved.raw()));
    // Set receives the trimmed text and one closing NUL: a text of five characters is passed on as
    // six.
    id.push_back(u'\0');
    h.Tone5.UncodeTones2.Set(id);
  }
  ReadFields(r, Shared::Tone5TimeRows<T5>(), &h.Tone5, v);
  // Must come before Read5ToneCodes, which fills in the codes the block really holds.
  Set5ToneDecodeDefault();
  Shared::Read5ToneCodes(r, v, All(h.Tone5.InfoCode), h.Tone5.InfoStart, h.Tone5.InfoEnd, All(h.Tone5.Info));

  // DTMF and 2-tone settings.
  Shared::ReadDtmf(r, v, h.DTMF);
  Shared::Read2Tone(r, v, h.Tone2);

  // Optional settings, alarm, one-touch group.
  ReadFields(r, kOption, &h.Option, v);
  ReadFields(r, kAlert, &h.Alert, v);
  Shared::ReadCallsAndTexts(r, v, All(h.Q_Call), All(h.S_Content));
  SetOneKeysDefault();
  ReadList(r, All(h.OneKeys), kOneKeyList, v);

  // Lists of records.
  ReadList(r, All(R610HB_CHs), kChannelList, v);
  ReadList(r, All(R610HB_Persons), kPersonList, v);
  Shared::ReadZones(r, v, All(R610HB_Zones));
  Shared::ReadScans(r, v, All(R610HB_Scans));
  Shared::ReadCBs(r, v, All(R610HB_CBs));
  // Done before the choice of form, so contacts of an earlier file are cleared whichever reader
  // follows.
  Sibling::ResetContacts(R610HB_Contacts);
  // Only the value 1 means packed; any other byte, 0 or 2 alike, selects the plain record list.
  if (R610HB_ContactPacked != 1) Shared::ReadListedContacts(r, v, All(R610HB_Contacts));
  else Sibling::ReadPackedBlock(r, All(R610HB_Contacts), "Contacts", FromContact);

  // Sections after the contacts.
  const std::span<R610HB_Contact> rx(R610HB_RX_Contacts);
  // The span covers the RX list at its present size and cannot enlarge it, so the list has to be
  // sized before parsing. This list is packed in all versions, whatever R610HB_ContactPacked says.
  Sibling::ResetContacts(rx);
  Sibling::ReadPackedBlock(r, rx, "RX_Contacts", FromContact);
  // The marks refer to RX contacts by index, so they are read after those contacts. Up to version
  // 1233 the block has none and MyFriend is set to 0 throughout.
  if (v > 1233) {
    Sibling::ReadFriendMarks(r, rx);
  } else {
    for (R610HB_Contact& c : rx) c.MyFriend = 0;
  }
  ReadList(r, All(R610HB_PreSMSs), kPreSmsList, v);
  Shared::ReadFMs(r, v, All(R610HB_FMs));
  ReadList(r, All(R610HB_GCalls), kGCallList, v);
  SetEMG_CodesDefault();
  ReadList(r, All(R610HB_EMG_Codes), kEmgList, v);
  Sibling::ReadAutoRepFreqs(r, v, R610HB_AutoRepFreqs);
  Shared::ReadTone2Decodes(r, v, All(R610HB_Tone2_Decodes));
  // The three tone sequences are stored one after the other as S, E, O. No count precedes them:
  // each step of each array is read, four bytes apiece.
  for (auto* seq : {&R610HB_ToneTips.S, &R610HB_ToneTips.E, &R610HB_ToneTips.O})
    for (R610HB_ToneTip& step : *seq) ReadFields(r, kToneTip, &step, v);
  r.File_Get_Byte_Data_Str(R610HB_GpsExampleText, 0, 32);
  // Versions up to 1237 do not store these four values. They are then taken from ModMain's receive
  // limits, the pair of index 1 before that of index 0, and low before high within a pair.
  if (v > 1237) {
    for (double& f : R610HB_AutoRepFreq4) f = r.File_Get_Double(5, 4);
  } else {
    R610HB_AutoRepFreq4 = {ModMain::RxFreLow[1], ModMain::RxFreHigh[1], ModMain::RxFreLow[0], ModMain::RxFreHigh[0]};
  }
  ReadFields(r, kOptionLate, &h.Option, v);
  ReadFields(r, kAprs, &R610HB_APRS, v);
  ReadFields(r, kOptionEx, &R610HB_OptionEx, v);
}

}  // namespace

// Leaves at most one critical notice of its own per call. The reader is created outside the try
// block, so the handler can still ask it where the reading stopped.
bool ParseBlock(std::span<const uint8_t> block, int version, Notices& notes) {
  StreamReader r(block);
  r.TellTo(&notes);
  try {
    Parse(r, version);
    // Without tags, a wrong version number can shift the fields and still raise no error on the
    // way. Bytes left at the end reveal such a mismatch, so they count as a fault like any other.
    if (!r.AtEnd())
      throw Mod_FileVersionFun::StreamError(std::to_string(r.Remaining()) + (r.Remaining() == 1 ? " byte" : " bytes") +
                       " left after the last section");
    return true;
  } catch (const std::exception& e) {
    // What failed, then where the reading stood.
    notes.push_back({0,
                     std::string("Get_FileData_Ver_Error\r\n") + e.what() + "\r\nat byte " + std::to_string(r.Pos()) +
                         " of " + std::to_string(r.Size()),
                     UI::Icon::Critical});
    return false;
  }
}

bool Get_FileData_Ver(Notices& notes) {
  const std::string& ver = Mod_FileVersion::FileData_Ver;
  int version = 0;
  // The first character is dropped and the other four are converted, so a text ending in 1240
  // gives 1240. The length and the check come first because stoi throws on text without digits,
  // and that would happen outside ParseBlock's handler. A refused text leaves 0, which lies below
  // all the gates in the tables here.
  if (ver.size() == 5 && Mod_FileVersion::CheckVersionText(ver) == 0) version = std::stoi(ver.substr(1));
  return ParseBlock(Mod_FileVersion::FileData_Buf, version, notes);
}

}  // namespace Mod_R610HB_Load_File
