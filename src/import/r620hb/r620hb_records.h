#pragma once
// The records of an R620HB configuration file: the PXTW5X records (its stream is the PXTW5X
// stream with differences in nine places) and the fields only R620HB files carry, kept apart.
// Of those, the tree carries the channels' mul_emg and random_emg and the setting bkpic; the
// two channel bytes after roam_forbid are held in the PXTW5X fields whose nodes carry them
// (set_tdma_item_en the first, NormalEmgCode the second), and the APRS extension after
// AnaAprsBusy in the shared APRS record, whose R150HB fields it stores alike. Every other field
// is read to keep the stream in step and named after the data version that brought it.
#include <array>
#include <cstdint>
#include <vector>

#include "import/pxtw5x/pxtw5x_records.h"
#include "model/records/settings.h"
#include "platform/fixed_text.h"

namespace Mod_R620HB_Load_File {

using Mod_PXTW5X_Load_File::PXTW5XData;
using Mod_PXTW5X_Load_File::SiblingContact;
using Mod_PXTW5X_Load_File::ToneTip;
using Mod_PXTW5X_Load_File::ZoneBar;

// A channel's bytes after the two that stand where PXTW5X has set_tdma_item_en and
// NormalEmgCode.
struct ChannelTail {
  uint8_t mul_emg, random_emg;
  uint8_t Ext1277, Ext1279, Ext1281A, Ext1281B, Ext1287, Ext1288, Ext1290, Ext1291, Ext1292;
};

// The second settings part after the four doubles of V1266, in stream order.
struct OptionExtension {
  uint8_t Ext1269A, Ext1269B, Ext1272A, Ext1272B, Ext1273, bkpic, Ext1276A, Ext1276B, Ext1278A, Ext1278B, Ext1278C,
      Ext1280, Ext1290;
  std::array<uint8_t, 4> Ext1287;   // A..D
};

struct R620HBExtra {
  int16_t Tone5Ext1282, Tone5Ext1293;
  std::array<ChannelTail, Mod_PXTW5X_Load_File::kChannels> Channels;
  std::array<uint8_t, 250> ZoneExt1290;
  std::array<ToneTip, 5> Ext1294A, Ext1294B;
  OptionExtension Opt;
  std::array<ZoneBar, 32> ZoneBars;
};

inline constexpr std::size_t kRxContacts = 200000;

HV_SIBLING_GROUP_ACCESSOR_DECLARATIONS(PXTW5XData)
// The fields the group's files hold beyond the PXTW5X layout.
R620HBExtra& Extra();

}  // namespace Mod_R620HB_Load_File
