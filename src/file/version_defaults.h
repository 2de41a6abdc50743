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

#include "model/codeplug_fwd.h"
#include "model/file_version_default.h"
#include "model/records/fwd.h"
#include "model/records/lists.h"
#include "model/records/signalling.h"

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

// The same defaults over any table whose records carry these fields (this program's and the
// sibling models' tables alike).
template <class Keys>
void ResetOneKeys(Keys& keys) {
  int i = 0;
  for (auto& k : keys) {
    k.Kind = 1;
    k.MenuType = DefaultOneKeyMenuType(i++);
    k.CallAttr = 1;
    k.CallList = 0;
    k.CallKind = 0;
    k.Content_ID = 0;
  }
}
// An empty text starts with a zero character; `blankTexts` leaves blanks alone instead, as
// the oldest sibling files have them.
template <class Codes>
void Reset5ToneDecodes(Codes& codes, bool blankTexts = false) {
  for (auto& e : codes) {
    e.CodeType = 0;
    e.UncodeAck = 0;
    e.ToneCount = 0;
    if (blankTexts) {
      e.Tones.ClearBlank();
      e.ToneShow.ClearBlank();
    } else {
      e.Tones.ClearNul();
      e.ToneShow.ClearNul();
    }
  }
}
template <class Codes>
void ResetEmgCodes(Codes& codes) {
  for (auto& c : codes) c.Code_N = c.Code_E = 0xFFFF;
}

// ---- entries of the sparse lists ---------------------------------------------------------

// True when the entry differs from its table's default, which is when the file stores it.
bool Tone5DecodeDiffers(const Tone5Infomation2& e);
bool OneKeyDiffers(const OneKeys& k, int index);
bool EMG_CodeDiffers(const EMG_Code& c);
bool AutoRepFreqUsed(double offset);    // at least 0.001 MHz

}  // namespace Mod_FileVesionDefault
