#include "file/version_defaults.h"

#include "model/conversions.h"

namespace Mod_FileVesionDefault {

namespace {

constexpr int32_t kEmgUnset = 0xFFFF;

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

// ---- entries of the sparse lists ---------------------------------------------------------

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

}  // namespace Mod_FileVesionDefault
