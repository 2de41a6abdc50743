#pragma once
// The records of a PX-TW5 configuration file, the oldest of the three layouts: the PXTW5X
// records (the lock byte's two top bits hold the auto-repeater setting here; the decode tones
// are the six-character field) and what only PX-TW5 files carry, kept apart: the tone settings
// of each auto-repeater entry, two closing settings the tree carries, and fields read to keep
// the stream in step, named after the data version that brought them.
#include <array>
#include <cstdint>
#include <vector>

#include "import/pxtw5x/pxtw5x_records.h"
#include "model/capacities.h"

namespace Mod_PX_TW5_Load_File {

using Mod_PXTW5X_Load_File::PXTW5XData;
using Mod_PXTW5X_Load_File::SiblingContact;

// An auto-repeater entry: the offset (MHz) and its tone settings.
struct AutoRepEntry {
  double Freq;
  int16_t DeCdtSet, DeCtcSet, DeDcsCode, EnCdtSet, EnCtcSet, EnDcsCode;
};

// The closing settings of the newest files; nothing reads them after the parse.
struct ClosingBlock {
  int16_t Int1, Int2, Int3, Int4, Int5, Int6, Int7, Int8, Int9, Int10, Int11;
  uint8_t Byte1;
  std::array<int16_t, 8> List;
  int32_t Long1;
  uint8_t Byte2, Byte3;
};

struct ChannelExt {
  uint8_t Ext1240A, Ext1240B;
};

struct PxTw5Extra {
  std::array<AutoRepEntry, 250> AutoRepFreqs;
  uint8_t ResetEn, TimeTotForbid;
  uint8_t Ext1239, Ext1241A, Ext1241B, Ext1242;
  std::array<ChannelExt, Mod_PXTW5X_Load_File::kChannels> Channels;
  ClosingBlock Closing;
};

inline constexpr std::size_t kRxContacts = 160000;

HV_SIBLING_GROUP_ACCESSOR_DECLARATIONS(PXTW5XData)
// The fields the group's files hold beyond the PXTW5X layout.
PxTw5Extra& Extra();

}  // namespace Mod_PX_TW5_Load_File
