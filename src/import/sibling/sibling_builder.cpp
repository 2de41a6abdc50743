#include "import/sibling/sibling_builder.h"

#include <cstddef>
#include <string>
#include <type_traits>

#include "import/r150hb/r150hb_records.h"
#include "import/r620hbii/r620hbii_records.h"
#include "import/record_nodes.h"
#include "import/sibling/sibling_nodes.h"
#include "import/sibling/sibling_sections.h"
#include "import/sibling/sibling_tree.h"
#include "import/standard_tree.h"
#include "model/conversions.h"
#include "model/stored_form.h"
#include "platform/numfmt_forms.h"

namespace Sibling {

namespace {

using Mod_PXTW5X_Load_File::Aprs;
using Mod_PXTW5X_Load_File::Alert;
using Mod_PXTW5X_Load_File::CB;
using Mod_PXTW5X_Load_File::Channel;
using Mod_PXTW5X_Load_File::DtmfCode;
using Mod_PXTW5X_Load_File::GCall;
using Mod_PXTW5X_Load_File::OneKey;
using Mod_PXTW5X_Load_File::OptionSecond;
using Sibling::SiblingOption;
using Mod_PXTW5X_Load_File::PreSMS;
using Mod_PXTW5X_Load_File::QCall;
using Mod_PXTW5X_Load_File::Scan;
using Mod_PXTW5X_Load_File::SContent;
using Mod_PXTW5X_Load_File::SiblingEmgCode;
using Mod_PXTW5X_Load_File::SiblingInfoCode;
using Mod_PXTW5X_Load_File::SiblingOneKey;
using Mod_PXTW5X_Load_File::Tone2;
using Mod_PXTW5X_Load_File::Tone2Inf;
using Mod_PXTW5X_Load_File::Tone5;
using Mod_PXTW5X_Load_File::Tone5Code;
using Mod_PXTW5X_Load_File::ToneTip;
using Mod_PXTW5X_Load_File::ZoneBar;
using Mod_R150HB_Data_File::AlertCommon;
using Mod_R150HB_Data_File::APRSCommon;
using Mod_R150HB_Data_File::CHCommon;
using Mod_R150HB_Data_File::OneKeyRec;
using Mod_R150HB_Data_File::OptionExCommon;
using Mod_R150HB_Data_File::Tone2Rec;
using Mod_R150HB_Data_File::Tone5Rec;
using Mod_Data_Standard::AddNode;
using Mod_Data_Standard::AppendFieldNodes;
using Mod_Data_Standard::AppendRecordNode;
using StoredForm::Field;
using Nodes = std::span<const Field>;

using namespace Sibling::NodeLists;

// ---- the nodes of the settings, in node order (the other sections: sibling_nodes.h) ---------
// A list over a record kind is a template of the record type: the records of the R150HB
// family name their fields as these do, so the same lists describe them.


// The first settings part, as the PXTW5X and R150HB layouts keep it: the keys and the scan
// edges as arrays (the key nodes take the key names, the edges "VfoScanFreq0" ..), and from
// RMV1 to DateDisKind the stored rows with the APRS settings the tree shows among them.
const Field kOptionKeys = HV_STORED(SiblingOption, PF_Keys);
const Field kVfoScanFreqs[] = {HV_STORED(SiblingOption, VfoScanFreq)};
std::span<const Field> OptionBodyNodes() {
  static const Field aprs[] = {HV_STORED(SiblingOption, AprsUpDate), HV_STORED(SiblingOption, AprsTxFreq)};
  static const std::vector<Field> f =
      Sibling::Shared::Joined({Sibling::Shared::OptionRows().body, aprs, Sibling::Shared::OptionRows().date});
  return f;
}
const Field kWanderEffectWait[] = {HV_STORED(SiblingOption, WanderEffectWait)};
template <class R>
const Field kAutoRepeaterB[] = {HV_STORED(R, AutoRepeaterB)};
template <class R>
const Field kAutoRepFreqs[] = {HV_STORED(R, AutoRepFreq0), HV_STORED(R, AutoRepFreq1), HV_STORED(R, AutoRepFreq2),
                               HV_STORED(R, AutoRepFreq3)};
template <class R>
const Field kOptionLate[] = {
    HV_STORED(R, BookOwnId), HV_STORED(R, AprsDistanceDis), HV_STORED(R, StartChUse), HV_STORED(R, StartZone1),
    HV_STORED(R, StartZone2), HV_STORED(R, StartCurChan1), HV_STORED(R, StartCurChan2), HV_STORED(R, MenuLowPower),
    HV_STORED(R, BsModeCheck), HV_STORED(R, TimeBsCheck), HV_STORED(R, BsCheckTimes), HV_STORED(R, FixRomanStartOp),
    HV_STORED(R, TxDimWait), HV_STORED(R, DiviDisEn), HV_STORED(R, LastHeardChanSet), HV_STORED(R, ChanNameColour),
    HV_STORED(R, OutRepNote), HV_STORED(R, RxDimWait), HV_STORED(R, TimeRoamOn), HV_STORED(R, CurRoamZone),
    HV_STORED(R, RoamEffectChanDis), HV_STORED(R, FixTimeMute), HV_STORED(R, ComVersion),
};
template <class R>
const Field kTalkAlias[] = {HV_STORED(R, SctTxTalkAliasEn), HV_STORED(R, SctTxTalkAliasKind),
                            HV_STORED(R, SctRxTalkAliasDis),
                            HV_STORED(R, SctTalkAliasForm)};

// The bits of the lock byte and of the call byte, in node order.
constexpr const char* kLockBits[] = {"ForcedLock",    "CallSignRedDis", "DisUnitSet",        "Knob_Lock",
                                     "Keyboard_Lock", "SideKey_Lock",   "WorkCharDisColour", "WorkBackPic"};

const Field kChannelLate[] = {HV_STORED(Channel, set_tdma_item_en), HV_STORED(Channel, NormalEmgCode)};
const Field kChannelLast[] = {HV_STORED(Channel, rec_only)};
// The R150HB family has no "set_tdma_item_en" and ends with its two encryption bytes.
const Field kChannelLateFourth[] = {HV_STORED(CHCommon, NormalEmgCode), HV_STORED(CHCommon, mul_emg),
                                    HV_STORED(CHCommon, random_emg)};


// APRS: up to "AprsPrewave" in every layout (Sibling::Shared::AprsNodes), then the digital part.
template <class R>
const Field kAprsDigital[] = {
    HV_STORED(R, AprsUpKind), HV_STORED(R, DigiAprsUpDate), HV_STORED(R, DigiUpNum),    HV_STORED(R, DigiUpChan),
    HV_STORED(R, DigiUpId),
    HV_STORED(R, DigiUpAttr), HV_STORED(R, AprsRoamSet),    HV_STORED(R, AprsBsEnWait), HV_STORED(R, AnaAprsBusy),
    HV_STORED(R, DigiAprsSlot),
};

// ---- the rules of the tree (shared with the other sibling trees) ------------------------------

using Sibling::AddBit;
using Sibling::Element;
using Sibling::Every;
using Sibling::Fields;
using Sibling::Group;
using Sibling::Top;
using Sibling::TopValue;
using Sibling::Used;

// ---- where the layouts keep their parts ----------------------------------------------------
// The PXTW5X records and those of the R150HB family (DataFileOf) carry the same sections under
// other member names; the node lists above serve both.

using Mod_R150HB_Data_File::DataFileOf;

const Tone5& Tone5Of(const PXTW5XData& d) { return d.Tone5Set; }
const Tone2& Tone2Of(const PXTW5XData& d) { return d.Tone2Set; }
const SiblingOption& OptionOf(const PXTW5XData& d) { return d.Opt; }
const OptionSecond& OptionLateOf(const PXTW5XData& d) { return d.Opt; }
const Alert& AlertOf(const PXTW5XData& d) { return d.AlertSet; }
const OneKey& OneKeyOf(const PXTW5XData& d) { return d.OneKeySet; }
const Aprs& AprsOf(const PXTW5XData& d) { return d.APRS; }

template <class G> const Tone5Rec& Tone5Of(const DataFileOf<G>& d) { return d.Tone5; }
template <class G> const Tone2Rec& Tone2Of(const DataFileOf<G>& d) { return d.Tone2; }
template <class G> const SiblingOption& OptionOf(const DataFileOf<G>& d) { return d.Option; }
template <class G> const OptionExCommon& OptionLateOf(const DataFileOf<G>& d) { return d.OptionEx; }
template <class G> const AlertCommon& AlertOf(const DataFileOf<G>& d) { return d.Alert; }
template <class G> const OneKeyRec& OneKeyOf(const DataFileOf<G>& d) { return d.OneKey; }
template <class G> const APRSCommon& AprsOf(const DataFileOf<G>& d) { return d.APRS; }

// The channel nodes of the PXTW5X layouts after the roaming ones.
void ChannelTail(int32_t r, const Channel& ch, std::size_t slot, const TreeChanges& c) {
  Fields(r, ch, kChannelLate);
  if (c.channelTail) c.channelTail(r, slot);
  else Fields(r, ch, kChannelLast);
}

// ---- sections --------------------------------------------------------------------------------

template <class T>
void Tone5Section(const T& t, const TreeChanges& c) {
  using Code = std::remove_cvref_t<decltype(t.InfoStart)>;
  const int32_t k = Top("5Tone");
  Fields(k, t, kTone5Head<T>);
  Fields(k, t, c.oldestLayout ? Nodes(kUncodeTones<T>) : Nodes(kUncodeTones2<T>));
  Sibling::Tone5Codes(k, t, Sibling::kInfoCodeNodes, kTone5Code<Code>, kDefineTS<T>);
}

template <class T>
void Tone2Section(const T& t) {
  using Inf = typename decltype(t.Inf)::value_type;
  const int32_t k = Top("2Tone");
  Fields(k, t, kTone2Head<T>);
  Every(k, "Inf", t.Inf, 1, kTone2Inf<Inf>);
}

// `o` holds the settings up to the bit bytes, `x` the later ones.
template <class X>
void OptionSection(const SiblingOption& o, const X& x, const TreeChanges& c) {
  const int32_t k = Top("Option");
  Fields(k, o, Sibling::Shared::OptionRows().head);
  for (int32_t i = 0; i < 10; ++i) {
    const std::string_view name = Sibling::Get_PF_Name(i);
    Element(k, &o, kOptionKeys, static_cast<uint32_t>(i), name.data());
  }
  Fields(k, o, OptionBodyNodes());
  Fields(k, o, kVfoScanFreqs);
  Fields(k, o, Sibling::Shared::OptionRows().late);
  if (c.oldestLayout) {
    // Bits 6 and 7 of the lock byte are the auto-repeater setting there.
    for (int bit = 0; bit < 6; ++bit) AddBit(k, kLockBits[bit], o.LockBits, bit);
    AddWholeNode(k, "AutoRepeaterB", o.LockBits >> 6);
  } else {
    for (int bit = 0; bit < 8; ++bit) AddBit(k, kLockBits[bit], o.LockBits, bit);
    Fields(k, o, kWanderEffectWait);
  }
  AddBit(k, "TxLastCallDis", o.CallBits, 0);
  AddBit(k, "SmsFormat", o.CallBits, 1);
  AddWholeNode(k, "KeyVoiceSet", o.CallBits >> 4);
  if (!c.oldestLayout) Fields(k, x, kAutoRepeaterB<X>);
  Fields(k, x, kAutoRepFreqs<X>);
  if (c.oldestLayout) {
    if (c.optionTail) c.optionTail(k);
    return;
  }
  Fields(k, x, kOptionLate<X>);
  if (c.optionTail) c.optionTail(k);
  Fields(k, x, kTalkAlias<X>);
  // The alias name goes as stored, blanks and zero characters included.
  AddNode("ExTxTalkAliasName", x.ExTxTalkAliasName.raw(), "Child", k);
}

// The channels; `R` is the record part the node lists describe.
template <class R, class List>
void ChannelSection(const List& list, const TreeChanges& c) {
  const int32_t k = Top("Channel");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const R& ch = list[i];
    if (ch.Valid <= 0) continue;
    const int32_t r = AppendRecordNode(k, "CH", static_cast<int32_t>(i), &ch, ChannelNodes<R>());
    if (c.oldestLayout) continue;
    Fields(r, ch, kChannelRoam<R>);
    // The R150HB family's channels (records of their own beyond the shared part) end otherwise.
    if constexpr (std::is_same_v<typename List::value_type, Channel>) ChannelTail(r, ch, i, c);
    else Fields(r, ch, kChannelLateFourth);
  }
}

template <class R, std::size_t M>
std::span<const R> All(const std::array<R, M>& a) {
  return std::span<const R>(a);
}

template <class A>
using Entry = typename std::remove_cvref_t<A>::value_type;

// The whole tree of either layout.
template <class D>
void BuildAll(const D& d, std::span<const SiblingContact> rx, const TreeChanges& c) {
  using ZoneR = Entry<decltype(d.Zones)>;
  using ScanR = Entry<decltype(d.Scans)>;
  using GCallR = Entry<decltype(d.GCall_List)>;
  using RomaR = Entry<decltype(d.RomaZones)>;
  using AprsR = std::remove_cvref_t<decltype(AprsOf(d))>;
  const auto& oneKey = OneKeyOf(d);
  const auto& dtmf = d.DTMF;
  Mod_Data_Standard::Clear_Standard();

  TopValue("Model", ModShowFreFun::RTrimNulView(d.Head.Model.raw()));
  AddNode("Band", Sibling::Get_Band_Text(c.band, d.Head.Band), "", 0);
  TopValue("Version", ModShowFreFun::RTrimNulView(d.Head.Version.raw()));
  Tone5Section(Tone5Of(d), c);
  Sibling::DtmfSection(dtmf, kDtmfCode<Entry<decltype(dtmf.EncInfo)>>, kDtmfTail<std::remove_cvref_t<decltype(dtmf)>>);
  Tone2Section(Tone2Of(d));
  OptionSection(OptionOf(d), OptionLateOf(d), c);
  Fields(Top("Alert"), AlertOf(d), kAlert<std::remove_cvref_t<decltype(AlertOf(d))>>);
  Sibling::OneKeySection(oneKey, kQCall<Entry<decltype(oneKey.Q_Call)>>, kSContent<Entry<decltype(oneKey.S_Content)>>,
                         Sibling::kOneKeyNodes);

  ChannelSection<Channel>(d.Channel, c);
  Used(Top("Person"), "PC", All(d.Person), kPerson<Entry<decltype(d.Person)>>);
  Sibling::MemberList(Top("Zones"), "Zone", All(d.Zones), kZoneHead<ZoneR>, "CHs", &ZoneR::CHs, kZoneMember<ZoneR>,
                      "CH_Index", kZoneTail<ZoneR>);
  Sibling::ScanList(Top("Scans"), All(d.Scans), kScanHead<ScanR>, kScanSet<ScanR>, kScanChannel<ScanR>,
                    kScanZone<ScanR>);
  Used(Top("CBs"), "CB", All(d.CBs), kCB<Entry<decltype(d.CBs)>>);
  Used(Top("Contacts"), "Contact", All(d.Contacts), Sibling::kContactNodes);
  Used(Top("RX_Contacts"), "RX_Contact", rx, Sibling::kContactNodes);
  Used(Top("PreSMSs"), "PreSMS", All(d.PreSMSs), kPreSms<Entry<decltype(d.PreSMSs)>>);
  Used(Top("FMDadas"), "FM", All(d.FMDadas), kFm<Entry<decltype(d.FMDadas)>>);
  Sibling::MemberList(Top("GCall_List"), "GCall", All(d.GCall_List), kGCallHead<GCallR>, "G_Count", &GCallR::G_Count,
                      kGCallMember<GCallR>, "ContactID");
  Every(Top("EMG_Codes"), "EMG_Code", d.EMG_Codes, 0, Sibling::kEmgCodeNodes);
  Sibling::FlatReals(Top("AutoRepFreqs"), d.AutoRepFreqs, c.autoRepTail);

  const int32_t decodes = Top("Tone2_Decodes");
  Used(decodes, "Tone2_Decode", All(d.Tone2_Decodes), kTone2Decode<Entry<decltype(d.Tone2_Decodes)>>);
  Sibling::ToneTipSection(d.Opt_ToneTip, kToneTip<Entry<decltype(d.Opt_ToneTip.S)>>);
  TopValue("GpsExampleText", ModShowFreFun::RTrimNulView(d.GpsExampleText.raw()));

  Used(Top("Wander_CHs"), "Wander_CH", All(d.Wander_CHs), kWander<Entry<decltype(d.Wander_CHs)>>);
  if (!c.oldestLayout)
    Sibling::MemberList(Top("RomaZones"), "RomaZone", All(d.RomaZones), kRomaHead<RomaR>, "RomaCH_Count",
                        &RomaR::RomaCH_Count, kRomaMember<RomaR>, "RomaCH_Index");
  const int32_t aprs = Top("APRS");
  Fields(aprs, AprsOf(d), Sibling::Shared::AprsNodes<AprsR>());
  if (!c.oldestLayout) Fields(aprs, AprsOf(d), kAprsDigital<AprsR>);
}

// The R150HB family: the R620HB band table, "bkpic" after "ComVersion".
template <class D>
void BuildFourthGroup(const D& d, std::span<const SiblingContact> rx) {
  TreeChanges c;
  c.band = Sibling::BandTable::R620HB;
  c.optionTail = [&d](int32_t option) { AddWholeNode(option, "bkpic", d.OptionEx.bkpic); };
  BuildAll(d, rx, c);
}

}  // namespace

void BuildTree(const PXTW5XData& d, std::span<const SiblingContact> rx, const TreeChanges& c) { BuildAll(d, rx, c); }

void BuildTree(const Mod_R150HB_Data_File::R150HBData& d, std::span<const SiblingContact> rx) {
  BuildFourthGroup(d, rx);
}

void BuildTree(const Mod_R620HBII_Data_File::R620HBIIData& d, std::span<const SiblingContact> rx) {
  BuildFourthGroup(d, rx);
}

}  // namespace Sibling
