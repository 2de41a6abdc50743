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

#define N(R, m) HV_STORED(R, m)

template <class R>
inline const Field kTone5Head[] = {
    N(R, UncodeAck),   N(R, UncodeToneSet), N(R, UncodeToneCount), N(R, UncodeToneLong),
    N(R, EncodeDelay), N(R, EndTM),         N(R, LockOutTM),       N(R, UncodeResetTime),
    N(R, FirstDelay),  N(R, Beep),          N(R, ANI_InterChar),   N(R, StopTimeCode),
    N(R, StopTime),    N(R, DecodeTime),    N(R, FirstDelayAfterStop),
};
template <class R>
inline const Field kUncodeTones2[] = {N(R, UncodeTones2)};
template <class R>
inline const Field kUncodeTones[] = {N(R, UncodeTones)};
template <class R>
inline const Field kTone5Code[] = {N(R, ID),        N(R, Valid),    N(R, CodeType),
                            N(R, ToneSet),   N(R, ToneCount), N(R, ToneLong),
                            N(R, Tones),     N(R, ToneShow)};
template <class R>
inline const Field kDefineTS = N(R, DefineTS);

template <class R>
inline const Field kDtmfCode[] = {N(R, Length), N(R, Code)};
template <class R>
inline const Field kDtmfTail[] = {N(R, InterCode), N(R, GroupCode), N(R, UncodeAck), N(R, TM),
                           N(R, EncodeDelay), N(R, DECTM), N(R, ID), N(R, Beep),
                           N(R, ENDTM), N(R, LOCKOUTTM), N(R, Speed), N(R, PTTID), N(R, D_Code)};

template <class R>
inline const Field kTone2Head[] = {N(R, Decode_FirstTone), N(R, Decode_SecondTone), N(R, Decode_ACK),
                            N(R, Tone1),            N(R, Tone2),             N(R, LongTone),
                            N(R, Interval),         N(R, ResetTime),         N(R, Beep),
                            N(R, DecodeType)};
template <class R>
inline const Field kTone2Inf[] = {N(R, ID), N(R, Valid), N(R, FirstTone), N(R, SecondTone),
                           N(R, ToneShow)};


template <class R>
inline const Field kAlert[] = {
    N(R, AnaKind),      N(R, ToneType),     N(R, Tone_ID),      N(R, Time),
    N(R, Tx_Time),      N(R, Rx_Time),      N(R, AnaChan),      N(R, Set),
    N(R, Cycle),        N(R, DigiKind),     N(R, DigiChan),     N(R, Digi_Time),
    N(R, Digi_Tx_Time), N(R, Digi_Rx_Time), N(R, Digi_Set),     N(R, Digi_Cycle),
    N(R, AloneTime),    N(R, AloneProTime), N(R, AloneAck),     N(R, DigiAlarmRevEn),
    N(R, CallCode),     N(R, CallType),
};

template <class R>
inline const Field kQCall[] = {N(R, Kind), N(R, Call_ID)};
template <class R>
inline const Field kSContent[] = {N(R, Valid), N(R, ID), N(R, Content)};

// A channel: its number and use, then its stored settings up to "simplex" (the rows of its
// stream, whose fields carry the nodes' names).
template <class R>
std::span<const Field> ChannelNodes() {
  static const Field key[] = {N(R, ID), N(R, Valid)};
  static const std::vector<Field> f =
      Shared::Joined({key, Shared::ChannelRows<R>(), Shared::ChannelLaterRows<R>().first(2)});
  return f;
}
template <class R>
inline const Field kChannelRoam[] = {
    N(R, AprsUpKind), N(R, AprsUpDate), N(R, DigiAprsUpDate), N(R, DigiAprsUpNum),
    N(R, Offset_Fre_Ex), N(R, CurRoamZone), N(R, Response), N(R, roam_forbid),
};

template <class R>
inline const Field kPerson[] = {N(R, ID), N(R, Valid), N(R, Code), N(R, CC), N(R, Name)};
template <class R>
inline const Field kZoneHead[] = {N(R, ID), N(R, Valid)};
template <class R>
inline const Field kZoneMember = N(R, CH_Index);
template <class R>
inline const Field kZoneTail[] = {N(R, CurWorkCH), N(R, CurWorkCH_Sub), N(R, ZoneName)};
template <class R>
inline const Field kScanHead[] = {N(R, ID), N(R, Valid), N(R, Name)};
template <class R>
inline const Field kScanSet[] = {N(R, Scn_Mode),          N(R, Scn_PriorityCh),    N(R, Scn_PriorityCH1),
                          N(R, Scn_PriorityCH2),   N(R, Scn_RevertCh),      N(R, Scn_LookBackTimeA),
                          N(R, Scn_LookBackTimeB), N(R, Scn_DropoutDelay),  N(R, Scn_DwellTime)};
template <class R>
inline const Field kScanChannel = N(R, CH_Index);
template <class R>
inline const Field kScanZone = N(R, Zone_Index);
template <class R>
inline const Field kCB[] = {N(R, ID), N(R, Valid), N(R, CallID), N(R, Num), N(R, CBName)};
template <class R>
inline const Field kPreSms[] = {N(R, ID), N(R, Valid), N(R, Context)};
template <class R>
inline const Field kFm[] = {N(R, ID), N(R, Valid), N(R, Scan), N(R, RxFre)};
template <class R>
inline const Field kGCallHead[] = {N(R, ID), N(R, Valid), N(R, G_Name)};
template <class R>
inline const Field kGCallMember = N(R, ContactID);
template <class R>
inline const Field kTone2Decode[] = {N(R, ID),         N(R, Valid),      N(R, FirstTone),
                              N(R, SecondTone), N(R, Decode_ACK), N(R, ToneShow)};
template <class R>
inline const Field kToneTip[] = {N(R, Freq), N(R, Time)};
template <class R>
inline const Field kWander[] = {N(R, Valid), N(R, RX_Freq), N(R, TX_Freq), N(R, CC),
                         N(R, Slot),  N(R, WCName)};
template <class R>
inline const Field kRomaHead[] = {N(R, ID), N(R, Valid), N(R, Name)};
template <class R>
inline const Field kRomaMember = N(R, RomaCH_Index);

#undef N

}  // namespace Sibling::NodeLists
