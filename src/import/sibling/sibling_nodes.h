/*
 * Supplies the tree builder with field descriptions as variable templates, which BuildAll
 * instantiates with record types deduced from the data it is given. Arrays of fields describe a
 * run of sibling nodes, while single Field constants describe an array whose elements become
 * member nodes. Sections are split into head, member and tail lists where other nodes come between
 * the runs. AppendFieldNodes receives the record as an untyped pointer, so a list must be used
 * with the record type it was instantiated for; the compiler does not catch a mismatch there.
 */
#pragma once
// The node lists of the sections every sibling tree lays out alike, in node order, each a
// template over the record it describes: the models that keep a section in records of their
// own name their fields as these do, so the same lists describe them. Each entry names the
// record field a node carries; the node takes the field's name and its value text follows the
// field's type (record_nodes.h).
#include <span>
#include <vector>

#include "import/sibling/sibling_sections.h"
#include "model/stored_form.h"

namespace Sibling::NodeLists {

using StoredForm::Field;


// Tone5Section adds these first, then one of the two decode tone lists below, then the code
// entries.
template <class R>
inline const Field kTone5Head[] = {
    HV_STORED(R, UncodeAck),   HV_STORED(R, UncodeToneSet), HV_STORED(R, UncodeToneCount), HV_STORED(R, UncodeToneLong),
    HV_STORED(R, EncodeDelay), HV_STORED(R, EndTM),         HV_STORED(R, LockOutTM),
    HV_STORED(R, UncodeResetTime),
    HV_STORED(R, FirstDelay),  HV_STORED(R, Beep),          HV_STORED(R, ANI_InterChar),   HV_STORED(R, StopTimeCode),
    HV_STORED(R, StopTime),    HV_STORED(R, DecodeTime),    HV_STORED(R, FirstDelayAfterStop),
};
// The choice between this list and kUncodeTones is made at run time from oldestLayout, so both are
// instantiated and a record type must have both fields, even if its model shows only one.
template <class R>
inline const Field kUncodeTones2[] = {HV_STORED(R, UncodeTones2)};
template <class R>
inline const Field kUncodeTones[] = {HV_STORED(R, UncodeTones)};
// R is the type of the record's InfoStart member, not the 5Tone record itself.
template <class R>
inline const Field kTone5Code[] = {HV_STORED(R, ID),        HV_STORED(R, Valid),    HV_STORED(R, CodeType),
                            HV_STORED(R, ToneSet),   HV_STORED(R, ToneCount), HV_STORED(R, ToneLong),
                            HV_STORED(R, Tones),     HV_STORED(R, ToneShow)};
// A lone Field, not a list, because Tone5Codes takes the description of this one member.
template <class R>
inline const Field kDefineTS = HV_STORED(R, DefineTS);

// Describes an entry of EncInfo, whereas kDtmfTail describes the DTMF record that holds those
// entries.
template <class R>
inline const Field kDtmfCode[] = {HV_STORED(R, Length), HV_STORED(R, Code)};
template <class R>
inline const Field kDtmfTail[] = {HV_STORED(R, InterCode), HV_STORED(R, GroupCode), HV_STORED(R, UncodeAck),
                                  HV_STORED(R, TM),
                           HV_STORED(R, EncodeDelay), HV_STORED(R, DECTM), HV_STORED(R, ID), HV_STORED(R, Beep),
                           HV_STORED(R, ENDTM), HV_STORED(R, LOCKOUTTM), HV_STORED(R, Speed), HV_STORED(R, PTTID),
                           HV_STORED(R, D_Code)};

// These nodes come before the Inf entries, which have their own list below.
template <class R>
inline const Field kTone2Head[] = {HV_STORED(R, Decode_FirstTone), HV_STORED(R, Decode_SecondTone),
                                   HV_STORED(R, Decode_ACK),
                            HV_STORED(R, Tone1),            HV_STORED(R, Tone2),             HV_STORED(R, LongTone),
                            HV_STORED(R, Interval),         HV_STORED(R, ResetTime),         HV_STORED(R, Beep),
                            HV_STORED(R, DecodeType)};
template <class R>
inline const Field kTone2Inf[] = {HV_STORED(R, ID), HV_STORED(R, Valid), HV_STORED(R, FirstTone),
                                  HV_STORED(R, SecondTone),
                           HV_STORED(R, ToneShow)};


// Instantiated for both Alert and AlertCommon, so a field added here must exist under the same
// name in both.
template <class R>
inline const Field kAlert[] = {
    HV_STORED(R, AnaKind),      HV_STORED(R, ToneType),     HV_STORED(R, Tone_ID),      HV_STORED(R, Time),
    HV_STORED(R, Tx_Time),      HV_STORED(R, Rx_Time),      HV_STORED(R, AnaChan),      HV_STORED(R, Set),
    HV_STORED(R, Cycle),        HV_STORED(R, DigiKind),     HV_STORED(R, DigiChan),     HV_STORED(R, Digi_Time),
    HV_STORED(R, Digi_Tx_Time), HV_STORED(R, Digi_Rx_Time), HV_STORED(R, Digi_Set),     HV_STORED(R, Digi_Cycle),
    HV_STORED(R, AloneTime),    HV_STORED(R, AloneProTime), HV_STORED(R, AloneAck),     HV_STORED(R, DigiAlarmRevEn),
    HV_STORED(R, CallCode),     HV_STORED(R, CallType),
};

// R is the entry type of the Q_Call list; kSContent goes with the S_Content list of the same
// one-key record.
template <class R>
inline const Field kQCall[] = {HV_STORED(R, Kind), HV_STORED(R, Call_ID)};
template <class R>
inline const Field kSContent[] = {HV_STORED(R, Valid), HV_STORED(R, ID), HV_STORED(R, Content)};

// A channel: its number and use, then its stored settings up to "simplex" (the rows of its
// stream, whose fields carry the nodes' names).
template <class R>
std::span<const Field> ChannelNodes() {
  // ID and Valid are put ahead of the stream's rows here so that they become the first nodes of
  // the channel.
  static const Field key[] = {HV_STORED(R, ID), HV_STORED(R, Valid)};
  // Joined once per R on the first call; the returned span points into this static vector and so
  // stays valid. Only the first two later rows are taken, because the oldest layout's channel ends
  // there and ChannelSection adds the remaining nodes itself for the others.
  static const std::vector<Field> f =
      Shared::Joined({key, Shared::ChannelRows<R>(), Shared::ChannelLaterRows<R>().first(2)});
  return f;
}
// Added directly after ChannelNodes under the same record node, and skipped for the oldest layout.
// The model's own channel tail follows, so these fields must not be merged into either neighbour.
template <class R>
inline const Field kChannelRoam[] = {
    HV_STORED(R, AprsUpKind), HV_STORED(R, AprsUpDate), HV_STORED(R, DigiAprsUpDate), HV_STORED(R, DigiAprsUpNum),
    HV_STORED(R, Offset_Fre_Ex), HV_STORED(R, CurRoamZone), HV_STORED(R, Response), HV_STORED(R, roam_forbid),
};

template <class R>
inline const Field kPerson[] = {HV_STORED(R, ID), HV_STORED(R, Valid), HV_STORED(R, Code), HV_STORED(R, CC),
                                HV_STORED(R, Name)};
template <class R>
inline const Field kZoneHead[] = {HV_STORED(R, ID), HV_STORED(R, Valid)};
// Kept out of the zone lists because an array field in a list gives an indexed node for every
// element. As a member field it gives only as many nodes as CHs says, all named "CH_Index": a
// count of 3 gives three, 0 or below none.
template <class R>
inline const Field kZoneMember = HV_STORED(R, CH_Index);
// Separate from kZoneHead because the "CHs" count node and its members stand between the two.
template <class R>
inline const Field kZoneTail[] = {HV_STORED(R, CurWorkCH), HV_STORED(R, CurWorkCH_Sub), HV_STORED(R, ZoneName)};
template <class R>
inline const Field kScanHead[] = {HV_STORED(R, ID), HV_STORED(R, Valid), HV_STORED(R, Name)};
// These fields lie in the scan record itself; only the tree groups them under "ScanSet". Node
// names copy the field spelling, so the mix of "PriorityCh" and "PriorityCH1" is visible in the
// tree and renaming a field changes it.
template <class R>
inline const Field kScanSet[] = {HV_STORED(R, Scn_Mode),          HV_STORED(R, Scn_PriorityCh),
                                 HV_STORED(R, Scn_PriorityCH1),
                          HV_STORED(R, Scn_PriorityCH2),   HV_STORED(R, Scn_RevertCh),
                          HV_STORED(R, Scn_LookBackTimeA),
                          HV_STORED(R, Scn_LookBackTimeB), HV_STORED(R, Scn_DropoutDelay),
                          HV_STORED(R, Scn_DwellTime)};
template <class R>
inline const Field kScanChannel = HV_STORED(R, CH_Index);
// A scan has two member arrays, this one and kScanChannel, each described by its own Field.
template <class R>
inline const Field kScanZone = HV_STORED(R, Zone_Index);
// For contacts made by ToSiblingContact, Valid always shows 1 and MyFriend 0, since the packed
// form's conversion sets them as constants.
template <class R>
inline const Field kContact[] = {
    HV_STORED(R, ID),   HV_STORED(R, Valid),   HV_STORED(R, Call_Type), HV_STORED(R, Name),
    HV_STORED(R, City), HV_STORED(R, Code),    HV_STORED(R, Ring),      HV_STORED(R, CallSign),
    HV_STORED(R, Prov), HV_STORED(R, Country), HV_STORED(R, Remarks),   HV_STORED(R, MyFriend),
};
// There is no ID or Valid here, so an entry is known only by its position in the table.
template <class R>
inline const Field kEmgCode[] = {HV_STORED(R, Code_N), HV_STORED(R, Code_E)};
template <class R>
inline const Field kCB[] = {HV_STORED(R, ID), HV_STORED(R, Valid), HV_STORED(R, CallID), HV_STORED(R, Num),
                            HV_STORED(R, CBName)};
template <class R>
inline const Field kPreSms[] = {HV_STORED(R, ID), HV_STORED(R, Valid), HV_STORED(R, Context)};
template <class R>
inline const Field kFm[] = {HV_STORED(R, ID), HV_STORED(R, Valid), HV_STORED(R, Scan), HV_STORED(R, RxFre)};
// The name comes before the members here, unlike the zones, so no tail list is needed.
template <class R>
inline const Field kGCallHead[] = {HV_STORED(R, ID), HV_STORED(R, Valid), HV_STORED(R, G_Name)};
template <class R>
inline const Field kGCallMember = HV_STORED(R, ContactID);
template <class R>
inline const Field kTone2Decode[] = {HV_STORED(R, ID),         HV_STORED(R, Valid),      HV_STORED(R, FirstTone),
                              HV_STORED(R, SecondTone), HV_STORED(R, Decode_ACK), HV_STORED(R, ToneShow)};
// Describes an entry of the S list inside Opt_ToneTip, not Opt_ToneTip itself.
template <class R>
inline const Field kToneTip[] = {HV_STORED(R, Freq), HV_STORED(R, Time)};
// Has Valid but no ID, so the slot shows only in the record node's value, which is the entry's
// index.
template <class R>
inline const Field kWander[] = {HV_STORED(R, Valid), HV_STORED(R, RX_Freq), HV_STORED(R, TX_Freq), HV_STORED(R, CC),
                         HV_STORED(R, Slot),  HV_STORED(R, WCName)};
template <class R>
inline const Field kRomaHead[] = {HV_STORED(R, ID), HV_STORED(R, Valid), HV_STORED(R, Name)};
// Limited by RomaCH_Count as the zone members are by CHs; the oldest layout has no such section.
template <class R>
inline const Field kRomaMember = HV_STORED(R, RomaCH_Index);

}  // namespace Sibling::NodeLists
