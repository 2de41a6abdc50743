#pragma once
// Table-level routines of the codeplug data image: the defaults a table is put in before the
// reader fills it (so that entries a file does not carry keep their defaults), the tests of
// the four sparse lists (only entries that differ from those defaults are stored), and, from
// model/file_version_default.h, the normalisation of receive group lists.
//
// Every routine works on a codeplug set, the file image unless another set is given.
#include <array>
#include <cstdint>
#include <span>

#include "model/codeplug.h"
#include "model/file_version_default.h"
#include "model/records.h"

namespace Mod_FileVesionDefault {

// ---- defaults of whole tables ------------------------------------------------------------

// The 24 one-touch keys: Kind 1, MenuType i mod 13 + 1, CallAttr 1, CallList, CallKind and
// Content_ID 0. Call_ID_Index and Content_Index are left as they are.
void SetOneKeysDefault(CodeplugData& d = FileData);
// The 16 5-tone decode codes: CodeType, UncodeAck, ToneCount 0, Tones and ToneShow empty.
void Set5ToneDecodeDefault(CodeplugData& d = FileData);
// The 32 basic encryption codes: Code_N and Code_E 0xFFFF.
void SetEMG_CodesDefault(CodeplugData& d = FileData);
// The 250 auto-repeater offsets: 0.
void SetAutoRepFreqDefault(CodeplugData& d = FileData);

// The default MenuType of one-touch key i (0..23): 1, 2, ... 13, 1, 2, ...
inline int16_t DefaultOneKeyMenuType(int i) { return static_cast<int16_t>(i % 13 + 1); }

// ---- entries of the sparse lists ---------------------------------------------------------

// True when the entry differs from its table's default, which is when the file stores it.
bool Tone5DecodeDiffers(const Tone5Infomation2& e);
bool OneKeyDiffers(const OneKeys& k, int index);
bool EMG_CodeDiffers(const EMG_Code& c);
bool AutoRepFreqUsed(double offset);    // at least 0.001 MHz

}  // namespace Mod_FileVesionDefault
