/*
 * Each setter fetches one table from the given set and resets it in place, and each test checks
 * one entry against what that reset leaves. The two sides must change together, or a fresh entry
 * would count as different.
 */
#include "file/version_defaults.h"

#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/records/data_head.h"

namespace Mod_FileVesionDefault {

namespace {

constexpr int32_t kEmgUnset = 0xFFFF;

}  // namespace

// ---- defaults ------------------------------------------------------------------------------

void SetOneKeysDefault(CodeplugData& d) { ResetOneKeys(Codeplug::DataHead(d).OneKeyList); }

void Set5ToneDecodeDefault(CodeplugData& d) { Reset5ToneDecodes(Codeplug::DataHead(d).Tone5SetData.InfoCode); }

void SetEMG_CodesDefault(CodeplugData& d) { ResetEmgCodes(Codeplug::EMG_Codes(d)); }

void SetAutoRepFreqDefault(CodeplugData& d) { Codeplug::AutoRepFreqs(d).fill(0.0); }

// ---- entries of the sparse lists ---------------------------------------------------------

bool Tone5DecodeDiffers(const Tone5Infomation2& e) {
  return !ModShowFreFun::RTrimNulView(e.Tones.raw()).empty() ||
         !ModShowFreFun::RTrimNulView(e.ToneShow.raw()).empty() || e.CodeType != 0 || e.UncodeAck != 0 ||
         e.ToneCount != 0;
}

bool OneKeyDiffers(const OneKeys& k, int index) {
  // The index matters because MenuType 1 is the default of keys 0 and 13 (13 % 13 + 1) but a
  // difference on key 1.
  return k.MenuType != DefaultOneKeyMenuType(index) || k.Kind != 1 || k.CallAttr != 1 || k.CallList != 0 ||
         k.CallKind != 0 || k.Content_ID != 0;
}

bool EMG_CodeDiffers(const EMG_Code& c) { return c.Code_N != kEmgUnset || c.Code_E != kEmgUnset; }

// Offsets below 0.001, negative ones included, count as unused.
bool AutoRepFreqUsed(double offset) { return offset >= 0.001; }

}  // namespace Mod_FileVesionDefault
