/*
 * Turns one set of decoded records into the standard tree that the rest of the program reads.
 * Data_TO_Standard takes the group's own records and contact database, cuts the database to the
 * carried length and hands both to BuildTree, which also works on records from elsewhere.
 * BuildTree empties the shared tree and adds the sections one after another; the sequence of calls
 * is the node order, so moving a call moves its nodes. Most sections open a top node, keep its key
 * and hang rows of a field table under it, while the option section mixes such rows with single
 * bits and named keys.
 */
#include "import/r440mbii/r440mbii_tree.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "import/r440mbii/r440mbii_stream.h"
#include "import/sibling/sibling_nodes.h"
#include "import/sibling/sibling_sections.h"
#include "import/sibling/sibling_tree.h"
#include "import/standard_tree.h"
#include "model/conversions.h"
#include "model/stored_form.h"

namespace Mod_R440MBII_Data_TO_Standard {

namespace {

using Mod_R440MBII_Data_File::Aprs;
using Mod_R440MBII_Data_File::Alert;
using Mod_R440MBII_Data_File::CB;
using Mod_R440MBII_Data_File::CH;
using Mod_R440MBII_Data_File::Dtmf;
using Mod_R440MBII_Data_File::DtmfCode;
using Mod_R440MBII_Data_File::FM;
using Mod_R440MBII_Data_File::GCall;
using Mod_R440MBII_Data_File::Option;
using Mod_R440MBII_Data_File::PC;
using Mod_R440MBII_Data_File::PreSMS;
using Mod_R440MBII_Data_File::QCall;
using Mod_R440MBII_Data_File::R440MBIIData;
using Mod_R440MBII_Data_File::RomaZone;
using Mod_R440MBII_Data_File::SContent;
using Mod_R440MBII_Data_File::Scan;
using Mod_R440MBII_Data_File::SiblingContact;
using Mod_R440MBII_Data_File::SiblingEmgCode;
using Mod_R440MBII_Data_File::SiblingInfoCode;
using Mod_R440MBII_Data_File::SiblingOneKey;
using Mod_R440MBII_Data_File::Tone2;
using Mod_R440MBII_Data_File::Tone2Inf;
using Mod_R440MBII_Data_File::Tone2_Decode;
using Mod_R440MBII_Data_File::Tone5;
using Mod_R440MBII_Data_File::Tone5Code;
using Mod_R440MBII_Data_File::Wander_CH;
using Mod_R440MBII_Data_File::Zone;
using Sibling::AddBit;
using Sibling::AddWholeNode;
using Sibling::Every;
using Sibling::Fields;
using Sibling::Group;
using Sibling::MemberList;
using Sibling::Nodes;
using Sibling::Top;
using Sibling::TopValue;
using Sibling::Used;
using StoredForm::Field;
using namespace Sibling::NodeLists;
using ToneTipStep = Sibling::SiblingToneTipStep;

// ---- the nodes of this layout's own sections, in node order ----------------------------------
// Each entry names the record field a node carries; the node takes the field's name and its
// value text follows the field's type (record_nodes.h). The sections the sibling trees share
// are in sibling_nodes.h, the settings shown as stored come from the stream's rows.


const Field kPfKeys = HV_STORED(Option, PF_Keys);
// Kept as a table of one row because its node stands between the bits of OptBitSet1 and those of
// OptBitSet2, outside the runs that OptionRows supplies.
const Field kWanderEffectWait[] = {HV_STORED(Option, WanderEffectWait)};
// After the first block: the second block up to CurRoamZone, "bkpic" and the talker alias.
const Field kBkpic[] = {HV_STORED(Option, bkpic)};

// The bits of the first settings byte, bit 0 first.
constexpr const char* kBitSet1[] = {"ForcedLock",    "CallSignRedDis", "DisUnitSet",        "Knob_Lock",
                                    "Keyboard_Lock", "SideKey_Lock",   "WorkCharDisColour", "WorkBackPic"};





// APRS after its first part (Sibling::Shared::AprsNodes).
const Field kAprsDigital[] = {
    HV_STORED(Aprs, AprsUpKind), HV_STORED(Aprs, DigiAprsUpDate), HV_STORED(Aprs, DigiUpNum),
    HV_STORED(Aprs, DigiUpChan),   HV_STORED(Aprs, DigiUpId),
    HV_STORED(Aprs, DigiUpAttr), HV_STORED(Aprs, AprsRoamSet),    HV_STORED(Aprs, AprsBsEnWait),
    HV_STORED(Aprs, DigiAprsSlot),
};

template <class R, std::size_t M>
std::span<const R> All(const std::array<R, M>& a) {
  // The span borrows the array, so the records must outlive the call that receives it; it also
  // drops the array's length from the type, which lets lists of different sizes share one helper.
  return std::span<const R>(a);
}

// ---- sections --------------------------------------------------------------------------------

void Tone5Section(const Tone5& t) {
  // The key k ties the three runs to one parent: head rows first, then the second table, then the
  // codes.
  const int32_t k = Top("5Tone");
  Fields(k, t, kTone5Head<Tone5>);
  Fields(k, t, kUncodeTones2<Tone5>);
  Sibling::Tone5Codes(k, t, Sibling::kInfoCodeNodes, kTone5Code<Tone5Code>, kDefineTS<Tone5>);
}

// Alternates the stream's rows (head, body, second, aliasBytes) with nodes built here. The four
// runs cannot be merged into one, because keys, bits and the picture setting fall between them.
void OptionSection(const Option& o) {
  const Mod_R440MBII_Load_File::OptionNodeRows& rows = Mod_R440MBII_Load_File::OptionRows();
  const int32_t k = Top("Option");
  Fields(k, o, rows.head);
  // One node per stored key, named by position. Get_PF_Name yields a view with null data beyond
  // index 19, so its table must be at least as long as PF_Keys. Passing data() as a C string works
  // because each name views a whole literal.
  for (int32_t i = 0; i < static_cast<int32_t>(kPfKeys.count); ++i)
    Sibling::Element(k, &o, kPfKeys, static_cast<uint32_t>(i), Get_PF_Name(i).data());
  Fields(k, o, rows.body);
  // The table position is the bit number: a byte of 5 has bits 0 and 2 set, which belong to
  // ForcedLock and DisUnitSet.
  for (int bit = 0; bit < 8; ++bit) AddBit(k, kBitSet1[bit], o.OptBitSet1, bit);
  Fields(k, o, kWanderEffectWait);
  // OptBitSet2 packs three settings: bit 0, bit 1 and a number from bit 4 upward. With 0x32,
  // TxLastCallDis is 0, SmsFormat is 1 and KeyVoiceSet is 3. Bits 2 and 3 get no node.
  AddBit(k, "TxLastCallDis", o.OptBitSet2, 0);
  AddBit(k, "SmsFormat", o.OptBitSet2, 1);
  AddWholeNode(k, "KeyVoiceSet", o.OptBitSet2 >> 4);
  Fields(k, o, rows.second);
  Fields(k, o, kBkpic);
  Fields(k, o, rows.aliasBytes);
  // The alias name goes as stored, blanks and zero characters included.
  Mod_Data_Standard::AddNode("ExTxTalkAliasName", o.ExTxTalkAliasName.raw(), "Child", k);
}

}  // namespace

std::string_view Get_PF_Name(int32_t i) {
  // The first ten names end in _S and the next ten repeat the same keys with _L, so i and i + 10
  // are one key: 3 is "PF4_S" and 13 is "PF4_L".
  static constexpr std::string_view kNames[] = {"PF1_S", "PF2_S", "PF3_S", "PF4_S", "PF5_S", "PF6_S", "PA_S",
                                                "PB_S",  "PC_S",  "PD_S",  "PF1_L", "PF2_L", "PF3_L", "PF4_L",
                                                "PF5_L", "PF6_L", "PA_L",  "PB_L",  "PC_L",  "PD_L"};
  if (i < 0 || static_cast<std::size_t>(i) >= std::size(kNames)) return {};
  return kNames[i];
}

void BuildTree(const R440MBIIData& d, std::span<const SiblingContact> rx) {
  // Clearing comes first so that a second build does not add its nodes behind those of the
  // previous one.
  Mod_Data_Standard::Clear_Standard();

  TopValue("Model", ModShowFreFun::RTrimNulView(d.Head.Model.raw()));
  Mod_Data_Standard::AddNode("Band", Mod_R440MBII_Load_File_Fun::Get_Band_Text(d.Head.Band), "", 0);
  TopValue("Version", ModShowFreFun::RTrimNulView(d.Head.Version.raw()));
  Tone5Section(d.Tone5Set);
  Sibling::DtmfSection(d.DTMF, kDtmfCode<DtmfCode>, kDtmfTail<Dtmf>);
  const int32_t tone2 = Top("2Tone");
  Fields(tone2, d.Tone2Set, kTone2Head<Tone2>);
  Every(tone2, "Inf", d.Tone2Set.Inf, 1, kTone2Inf<Tone2Inf>);
  OptionSection(d.Opt);
  Fields(Top("Alert"), d.AlertSet, kAlert<Alert>);
  Sibling::OneKeySection(d.OneKeySet, kQCall<QCall>, kSContent<SContent>, Sibling::kOneKeyNodes);

  // Up to "Response": the channel nodes of the other layouts without "roam_forbid".
  static const std::vector<Field> channel = [] {
    // Built on the first call and kept for later ones. The - 1 drops the last row of kChannelRoam,
    // so "roam_forbid" has to stay last in that table. begin() and end() come from two calls of
    // ChannelNodes, which must therefore refer to the same storage.
    std::vector<Field> all(ChannelNodes<CH>().begin(), ChannelNodes<CH>().end());
    all.insert(all.end(), std::begin(kChannelRoam<CH>), std::end(kChannelRoam<CH>) - 1);
    return all;
  }();
  Used(Top("Channel"), "CH", All(d.Channel), channel);
  Used(Top("Person"), "PC", All(d.Person), kPerson<PC>);
  MemberList(Top("Zones"), "Zone", All(d.Zones), kZoneHead<Zone>, "CHs", &Zone::CHs, kZoneMember<Zone>, "CH_Index",
             kZoneTail<Zone>);
  Sibling::ScanList(Top("Scans"), All(d.Scans), kScanHead<Scan>, kScanSet<Scan>, kScanChannel<Scan>,
                    kScanZone<Scan>);
  Used(Top("CBs"), "CB", All(d.CBs), kCB<CB>);
  Used(Top("Contacts"), "Contact", All(d.Contacts), Sibling::kContactNodes);
  Used(Top("RX_Contacts"), "RX_Contact", rx, Sibling::kContactNodes);
  Used(Top("PreSMSs"), "PreSMS", All(d.PreSMSs), kPreSms<PreSMS>);
  Used(Top("FMDadas"), "FM", All(d.FMDadas), kFm<FM>);
  MemberList(Top("GCall_List"), "GCall", All(d.GCall_List), kGCallHead<GCall>, "G_Count", &GCall::G_Count,
             kGCallMember<GCall>, "ContactID");
  Every(Top("EMG_Codes"), "EMG_Code", d.EMG_Codes, 0, Sibling::kEmgCodeNodes);
  Sibling::FlatReals(Top("AutoRepFreqs"), d.AutoRepFreqs);
  Used(Top("Tone2_Decodes"), "Tone2_Decode", All(d.Tone2_Decodes), kTone2Decode<Tone2_Decode>);

  Sibling::ToneTipSection(d.Opt_ToneTip, kToneTip<ToneTipStep>);
  TopValue("GpsExampleText", ModShowFreFun::RTrimNulView(d.GpsExampleText.raw()));

  Used(Top("Wander_CHs"), "Wander_CH", All(d.Wander_CHs), kWander<Wander_CH>);
  MemberList(Top("RomaZones"), "RomaZone", All(d.RomaZones), kRomaHead<RomaZone>, "RomaCH_Count",
             &RomaZone::RomaCH_Count, kRomaMember<RomaZone>, "RomaCH_Index");
  // Both runs use the same key, so the digital rows follow the shared ones under a single node.
  const int32_t aprs = Top("APRS");
  Fields(aprs, d.APRS, Sibling::Shared::AprsNodes<Aprs>());
  Fields(aprs, d.APRS, kAprsDigital);
}

void Data_TO_Standard() {
  const std::span<const SiblingContact> rx = Mod_R440MBII_Data_File::RX_Contacts();
  // first() requires a count no larger than the span, hence the min: 250,000 entries are cut to
  // 200,000, while 1,500 pass whole.
  BuildTree(Mod_R440MBII_Data_File::Data(), rx.first(std::min(rx.size(), kRxCarried)));
}

}  // namespace Mod_R440MBII_Data_TO_Standard
