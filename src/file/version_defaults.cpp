#include "file/version_defaults.h"

#include "model/conversions.h"

namespace Mod_FileVesionDefault {

WorkList<Tone5DecodeWorkEntry, 16> Tone5DecodeWork;
WorkList<OneKeysWorkEntry, 24> OneKeysWork;
WorkList<EMG_CodesWorkEntry, kEmgCodes> EMG_CodesWork;
WorkList<AutoRepFreqWorkEntry, kAutoRepFreqs> AutoRepFreqWork;

namespace {

constexpr int32_t kEmgUnset = 0xFFFF;

template <class R, std::size_t N>
int32_t CountValid(const std::array<R, N>& list) {
  int32_t n = 0;
  for (const R& r : list)
    if (r.Valid > 0) ++n;
  return n;
}

// An empty text field: nothing left after cleaning, in the cleared form the program uses.
template <std::size_t N>
void Clear(FixedText<N>& t) {
  t.ClearNul();
}

}  // namespace

// ---- defaults ------------------------------------------------------------------------------

void SetOneKeysDefault(CodeplugData& d) {
  auto& keys = d.DataHead.OneKeyList;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    OneKeys& k = keys[i];
    k.Kind = 1;
    k.MenuType = DefaultOneKeyMenuType(static_cast<int>(i));
    k.CallAttr = 1;
    k.CallList = 0;
    k.CallKind = 0;
    k.Content_ID = 0;
  }
}

void Set5ToneDecodeDefault(CodeplugData& d) {
  for (Tone5Infomation2& e : d.DataHead.Tone5SetData.InfoCode) {
    e.CodeType = 0;
    e.UncodeAck = 0;
    e.ToneCount = 0;
    Clear(e.Tones);
    Clear(e.ToneShow);
  }
}

void SetEMG_CodesDefault(CodeplugData& d) {
  for (EMG_Code& c : d.EMG_Codes) {
    c.Code_N = kEmgUnset;
    c.Code_E = kEmgUnset;
  }
}

void SetAutoRepFreqDefault(CodeplugData& d) { d.AutoRepFreqs.fill(0.0); }

// ---- counters ------------------------------------------------------------------------------

int32_t CountUsedTone5Infos(const CodeplugData& d) { return CountValid(d.DataHead.Tone5SetData.Info); }

int32_t CountUsedDTMFEncInfos(const CodeplugData& d) {
  int32_t n = 0;
  for (const DTMFCode& c : d.DataHead.DTMFSetData.DTMFEncInfo)
    if (c.Length > 0) ++n;
  return n;
}

int32_t CountUsedTone2Infs(const CodeplugData& d) { return CountValid(d.DataHead.Tone2SetData.Inf); }
int32_t CountUsedStatusInfos(const CodeplugData& d) { return CountValid(d.DataHead.StatusInfoList); }
int32_t CountUsedCHs(const CodeplugData& d) { return CountValid(d.CHs); }
int32_t CountUsedPersons(const CodeplugData& d) { return CountValid(d.Persons); }
int32_t CountUsedZones(const CodeplugData& d) { return CountValid(d.Zones); }
int32_t CountUsedScans(const CodeplugData& d) { return CountValid(d.Scans); }
int32_t CountUsedCBs(const CodeplugData& d) { return CountValid(d.CBs); }
int32_t CountUsedContacts(const CodeplugData& d) { return CountValid(d.Contacts); }
int32_t CountUsedPreSMSs(const CodeplugData& d) { return CountValid(d.PreSMSs); }
int32_t CountUsedFMs(const CodeplugData& d) { return CountValid(d.FMs); }

int32_t CountUsedGCalls(CodeplugData& d) {
  for (GCall_List& g : d.GCalls) CheckGCallMemberCount(g);
  return CountValid(d.GCalls);
}

int32_t CountUsedTone2_Decodes(const CodeplugData& d) { return CountValid(d.Tone2_Decodes); }
int32_t CountUsedWanderCHs(const CodeplugData& d) { return CountValid(d.WanderCHs); }
int32_t CountUsedRomaZones(const CodeplugData& d) { return CountValid(d.RomaZones); }
int32_t CountUsedAMs(const CodeplugData& d) { return CountValid(d.AMs); }

// ---- sparse lists --------------------------------------------------------------------------

bool Tone5DecodeDiffers(const Tone5Infomation2& e) {
  return !ModShowFreFun::RTrimNulView(e.Tones.raw()).empty() ||
         !ModShowFreFun::RTrimNulView(e.ToneShow.raw()).empty() || e.CodeType != 0 || e.UncodeAck != 0 ||
         e.ToneCount != 0;
}

bool OneKeyDiffers(const OneKeys& k, int index) {
  return k.MenuType != DefaultOneKeyMenuType(index) || k.Kind != 1 || k.CallAttr != 1 || k.CallList != 0 ||
         k.CallKind != 0 || k.Content_ID != 0;
}

bool EMG_CodeDiffers(const EMG_Code& c) { return c.Code_N != kEmgUnset || c.Code_E != kEmgUnset; }

bool AutoRepFreqUsed(double offset) { return offset >= 0.001; }

int32_t BuildTone5DecodeList(const CodeplugData& d) {
  auto& w = Tone5DecodeWork;
  w.Count = 0;
  const auto& codes = d.DataHead.Tone5SetData.InfoCode;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const Tone5Infomation2& e = codes[i];
    if (!Tone5DecodeDiffers(e)) continue;
    Tone5DecodeWorkEntry& o = w.Items[static_cast<std::size_t>(w.Count++)];
    o.Number = static_cast<uint8_t>(i + 1);
    o.CodeType = e.CodeType;
    o.UncodeAck = e.UncodeAck;
    o.ToneCount = e.ToneCount;
    o.Tones = e.Tones;
    o.ToneShow = e.ToneShow;
  }
  return w.Count;
}

int32_t BuildOneKeysList(const CodeplugData& d) {
  auto& w = OneKeysWork;
  w.Count = 0;
  const auto& keys = d.DataHead.OneKeyList;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const OneKeys& k = keys[i];
    if (!OneKeyDiffers(k, static_cast<int>(i))) continue;
    OneKeysWorkEntry& o = w.Items[static_cast<std::size_t>(w.Count++)];
    o.Index = static_cast<uint8_t>(i);
    o.Kind = k.Kind;
    o.MenuType = k.MenuType;
    o.CallAttr = k.CallAttr;
    o.CallList = k.CallList;
    o.CallKind = k.CallKind;
    o.Content_ID = k.Content_ID;
  }
  return w.Count;
}

int32_t BuildEMG_CodesList(const CodeplugData& d) {
  auto& w = EMG_CodesWork;
  w.Count = 0;
  for (std::size_t i = 0; i < d.EMG_Codes.size(); ++i) {
    const EMG_Code& c = d.EMG_Codes[i];
    if (!EMG_CodeDiffers(c)) continue;
    w.Items[static_cast<std::size_t>(w.Count++)] = {static_cast<uint8_t>(i), c.Code_N, c.Code_E};
  }
  return w.Count;
}

int32_t BuildAutoRepFreqList(const CodeplugData& d) {
  auto& w = AutoRepFreqWork;
  w.Count = 0;
  for (std::size_t i = 0; i < d.AutoRepFreqs.size(); ++i) {
    const double f = d.AutoRepFreqs[i];
    if (!AutoRepFreqUsed(f)) continue;
    w.Items[static_cast<std::size_t>(w.Count++)] = {static_cast<uint8_t>(i), f};
  }
  return w.Count;
}

}  // namespace Mod_FileVesionDefault
