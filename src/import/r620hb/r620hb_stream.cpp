/*
 * Reads an R620HB data block section by section into the PXTW5X records and the R620HB extras.
 * Field tables describe the stretches this group adds, with a version gate on each entry, and
 * ReadStream sets them between the shared section readers. Everything is read at one moving
 * cursor, so table order and call order are the file format: a field moved or gated differently
 * shifts all that follows it.
 */
#include "import/r620hb/r620hb_stream.h"

#include <cstddef>

#include "import/pxtw5x/pxtw5x_stream.h"
#include "import/sibling/sibling_readers.h"
#include "import/sibling/sibling_sections.h"
#include "model/stored_form.h"
#include "import/sibling/stream_words.h"

namespace Mod_R620HB_Load_File {

namespace {

using namespace Mod_PXTW5X_Load_File;
using Mod_PXTW5X_Load_File::AesKey;
using Mod_PXTW5X_Load_File::Channel;
using namespace Sibling::StreamWords;


const Field kTone5End[] = {HV_STREAM_BYTE(R620HBExtra, Tone5Ext1282, After(1282)),
                           HV_STREAM_BYTE(R620HBExtra, Tone5Ext1293, After(1293))};

// The two bytes after roam_forbid, kept in the fields whose nodes carry them.
const Field kChannelPair[] = {HV_STREAM_BYTE(Channel, set_tdma_item_en, After(1271)),
                              HV_STREAM_BYTE(Channel, NormalEmgCode, After(1272))};
// The entries stand in stream order and must not be sorted or grouped by use; a new field goes
// where its byte stands in the file.
const Field kChannelTail[] = {
    HV_STREAM_BYTE(ChannelTail, mul_emg, After(1274)), HV_STREAM_BYTE(ChannelTail, random_emg, After(1274)),
    HV_STREAM_BYTE(ChannelTail, Ext1277, After(1277)),
    HV_STREAM_BYTE(ChannelTail, Ext1279, After(1279)), HV_STREAM_BYTE(ChannelTail, Ext1281A, After(1281)),
    HV_STREAM_BYTE(ChannelTail, Ext1281B, After(1281)),
    HV_STREAM_BYTE(ChannelTail, Ext1287, After(1287)), HV_STREAM_BYTE(ChannelTail, Ext1288, After(1288)),
    HV_STREAM_BYTE(ChannelTail, Ext1290, After(1290)),
    HV_STREAM_BYTE(ChannelTail, Ext1291, After(1291)), HV_STREAM_BYTE(ChannelTail, Ext1292, After(1292)),
};

// In stream order: the gate after V1290 comes before the one after V1287.
const Field kOptionExtension[] = {
    HV_STREAM_BYTE(OptionExtension, Ext1269A, After(1269)), HV_STREAM_BYTE(OptionExtension, Ext1269B, After(1269)),
    HV_STREAM_BYTE(OptionExtension, Ext1272A, After(1272)), HV_STREAM_BYTE(OptionExtension, Ext1272B, After(1272)),
    HV_STREAM_BYTE(OptionExtension, Ext1273, After(1273)),  HV_STREAM_BYTE(OptionExtension, bkpic, After(1275)),
    HV_STREAM_BYTE(OptionExtension, Ext1276A, After(1276)), HV_STREAM_BYTE(OptionExtension, Ext1276B, After(1276)),
    HV_STREAM_BYTE(OptionExtension, Ext1278A, After(1278)), HV_STREAM_BYTE(OptionExtension, Ext1278B, After(1278)),
    HV_STREAM_BYTE(OptionExtension, Ext1278C, After(1278)), HV_STREAM_BYTE(OptionExtension, Ext1280, After(1280)),
    HV_STREAM_BYTE(OptionExtension, Ext1290, After(1290)),  HV_STREAM_BYTE(OptionExtension, Ext1287, After(1287)),
};

// Describes the whole array but is not read as such: ReadStream copies it and narrows the copy to
// one zone's byte.
const Field kZoneBytes = HV_STREAM(R620HBExtra, ZoneExt1290, kB, After(1290));

// The channel list of the stream. Each entry is the shared base and later fields, then the R620HB
// pair, then the tail, so one entry fills two records: the Channel itself and the ChannelTail of
// the same slot.
const ListSpec<Channel> kChannelList{
    {"Channels", 2, true, 0, 0},
    Mod_PXTW5X_Load_File::ResetChannelSlot,
    true,
    {},
    [](StreamReader& r, Channel& e, int v) {
      ReadFields(r, ChannelEntryBase(), &e, v);
      ReadFields(r, ChannelEntryLater(), &e, v);
      ReadFields(r, kChannelPair, &e, v);
      // The reader hands over only the element, so its index is found by pointer distance. This
      // needs e to lie inside the live Data().Channel array; a temporary Channel would give a
      // meaningless slot.
      const std::size_t slot = static_cast<std::size_t>(&e - Data().Channel.data());
      ReadFields(r, kChannelTail, &Extra().Channels[slot], v);
    },
    nullptr,
    {},
    AfterChannelEntry};

// The whole stream of data version v at the reader's cursor.
void ReadStream(StreamReader& r, int v, PXTW5XData& d, R620HBExtra& x, std::span<SiblingContact> rx) {
  // Each call leaves the cursor where the next section begins, so none may be dropped or moved,
  // not even for a section whose values are not used.
  ReadHeader(r, v, d);
  Read5Tone(r, v, d);
  ReadFields(r, kTone5End, &x, v);
  ReadDtmf(r, v, d);
  Read2Tone(r, v, d);
  ReadOptionFirst(r, v, d);
  ReadAlert(r, v, d);
  ReadOneKey(r, v, d);
  Sibling::ReadList(r, std::span<Channel>(d.Channel), kChannelList, v);
  ReadPersons(r, v, d);
  ReadZones(r, v, d);
  // One byte for each slot the zone list filled, in slot order, however often it was named.
  for (std::size_t i = 0; i < d.Zones.size(); ++i) {
    // The Valid flags are those left by ReadZones, so this pass must come after it. An unused slot
    // has no byte in the stream: with only slots 0 and 3 in use, two bytes are read, into elements
    // 0 and 3.
    if (d.Zones[i].Valid != 1) continue;
    Field one = kZoneBytes;
    one.count = 1;
    // Moves the one-byte copy to element i; for slot 3 the offset grows by three strides.
    // ZoneExt1290 has 250 elements, which the number of zone slots must not exceed. The copy keeps
    // the version gate, so older files read nothing here.
    one.offset += static_cast<uint32_t>(i * kZoneBytes.stride);
    ReadFields(r, std::span<const Field>(&one, 1), &x, v);
  }
  ReadScansToEmgCodes(r, v, d, rx);
  ReadAutoRepFreqs(r, v, d);
  ReadTone2Decodes(r, v, d);
  Sibling::ReadToneTips(r, v, d.Opt_ToneTip);
  // The loader accepts data versions up to V1295, so among the files it takes only V1295 has these
  // two lists.
  if (v > 1294) {
    Sibling::ReadToneTipSteps(r, v, x.Ext1294A);
    Sibling::ReadToneTipSteps(r, v, x.Ext1294B);
  }
  ReadGpsExampleText(r, v, d);
  ReadAprsFirst(r, v, d);
  ReadWanderChannels(r, v, d);
  ReadRomaZones(r, v, d);
  ReadAprsDigital(r, v, d);
  Sibling::ReadAprsExtension(r, v, d.APRS, {.ext1287 = 1287, .ext1288 = 1288, .ext1290 = 1290, .ext1293 = 1293});
  ReadOptionSecondHead(r, v, d);
  ReadFields(r, kOptionExtension, &x.Opt, v);
  ReadTalkAlias(r, v, d);
  // The key table exists from V1261, and its reader is told whether the version is V1271 or later:
  // V1265 passes false, V1271 true.
  if (v > 1260) {
    ReadAesKeyTable(r, v, d, v > 1270);
  } else {
    // Older files have no bytes for the keys, so each entry is set to empty here without moving
    // the cursor.
    for (AesKey& k : d.EMG_Code32s) {
      k.EMG_Key.ClearNul();
      k.key_id = 0;
      k.aes_key_num = 0;
    }
  }
  // Fences: none before V1291, the first 16 up to V1293 (the others untouched), then all 32.
  const std::size_t fences = v > 1293 ? 32 : v > 1290 ? 16 : 0;
  for (std::size_t i = 0; i < fences; ++i) ReadZoneBar(r, v, x.ZoneBars[i]);
  if (fences == 0)
    for (ZoneBar& z : x.ZoneBars) ResetZoneBar(z);
}

}  // namespace

// ReadStream is a template argument, so its signature must match what ParseGroup expects for this
// extras type.
bool Get_FileData_Ver(Notices& notes) { return Mod_PXTW5X_Load_File::ParseGroup<R620HBExtra, ReadStream>(notes); }

}  // namespace Mod_R620HB_Load_File
