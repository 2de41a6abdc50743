#pragma once
// Table-level routines of the codeplug data image: the defaults a table is put in before the
// reader fills it (so that entries a file does not carry keep their defaults), the counters
// the writer puts in front of each list, the builders of the four sparse lists (only entries
// that differ from those defaults are stored), and, from model/file_version_default.h, the
// normalisation of receive group lists.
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

// ---- counters of the list sections ---------------------------------------------------------
// Each uses exactly the condition of the writer's loop over the same table.

int32_t CountUsedTone5Infos(const CodeplugData& d = FileData);      // Info 1..100, Valid > 0
int32_t CountUsedDTMFEncInfos(const CodeplugData& d = FileData);    // 16 codes, Length > 0
int32_t CountUsedTone2Infs(const CodeplugData& d = FileData);       // Inf 1..24, Valid > 0
int32_t CountUsedStatusInfos(const CodeplugData& d = FileData);     // 32, Valid > 0
int32_t CountUsedCHs(const CodeplugData& d = FileData);
int32_t CountUsedPersons(const CodeplugData& d = FileData);
int32_t CountUsedZones(const CodeplugData& d = FileData);
int32_t CountUsedScans(const CodeplugData& d = FileData);
int32_t CountUsedCBs(const CodeplugData& d = FileData);
int32_t CountUsedContacts(const CodeplugData& d = FileData);
int32_t CountUsedPreSMSs(const CodeplugData& d = FileData);
int32_t CountUsedFMs(const CodeplugData& d = FileData);
// Normalises every receive group list first (CheckGCallMemberCount), then counts.
int32_t CountUsedGCalls(CodeplugData& d = FileData);
int32_t CountUsedTone2_Decodes(const CodeplugData& d = FileData);
int32_t CountUsedWanderCHs(const CodeplugData& d = FileData);
int32_t CountUsedRomaZones(const CodeplugData& d = FileData);
int32_t CountUsedAMs(const CodeplugData& d = FileData);

// ---- sparse lists --------------------------------------------------------------------------

// True when the entry differs from its table's default (the builders' conditions).
bool Tone5DecodeDiffers(const Tone5Infomation2& e);
bool OneKeyDiffers(const OneKeys& k, int index);
bool EMG_CodeDiffers(const EMG_Code& c);
bool AutoRepFreqUsed(double offset);    // at least 0.001 MHz

struct Tone5DecodeWorkEntry {
  uint8_t Number;           // 1..16
  uint8_t CodeType;
  uint8_t UncodeAck;
  uint8_t ToneCount;
  FixedText<13> Tones;
  FixedText<16> ToneShow;
};
struct OneKeysWorkEntry {
  uint8_t Index;            // 0..23
  int16_t Kind;
  int16_t MenuType;
  int16_t CallAttr;
  int32_t CallList;
  int16_t CallKind;
  int16_t Content_ID;
};
struct EMG_CodesWorkEntry {
  uint8_t Index;            // 0..31
  int32_t Code_N;
  int32_t Code_E;
};
struct AutoRepFreqWorkEntry {
  uint8_t Index;            // 0..249
  double Offset;            // MHz
};

// A work list: the first Count entries of Items, in ascending entry index. Held in fixed
// room, so building one allocates nothing.
template <class E, std::size_t N>
struct WorkList {
  int32_t Count = 0;
  std::array<E, N> Items{};
  std::span<const E> Entries() const { return std::span<const E>(Items.data(), static_cast<std::size_t>(Count)); }
};

extern WorkList<Tone5DecodeWorkEntry, 16> Tone5DecodeWork;
extern WorkList<OneKeysWorkEntry, 24> OneKeysWork;
extern WorkList<EMG_CodesWorkEntry, kEmgCodes> EMG_CodesWork;
extern WorkList<AutoRepFreqWorkEntry, kAutoRepFreqs> AutoRepFreqWork;

// Each collects the entries that differ from the default into its work list and returns
// their number.
int32_t BuildTone5DecodeList(const CodeplugData& d = FileData);
int32_t BuildOneKeysList(const CodeplugData& d = FileData);
int32_t BuildEMG_CodesList(const CodeplugData& d = FileData);
int32_t BuildAutoRepFreqList(const CodeplugData& d = FileData);

}  // namespace Mod_FileVesionDefault
