/*
 * Reads a PX-TW5 data block by running tables of fields over the stream: the PXTW5X section
 * readers where the two layouts agree, tables of its own where they differ. A field is known only
 * by its position, so the row order in the tables and the call order in ReadStream are the file
 * format itself; one field too many or too few shifts all that follows. Common values land in
 * PXTW5XData, the rest in PxTw5Extra.
 */
#include "import/px_tw5/px_tw5_stream.h"

#include <cstddef>

#include "import/pxtw5x/pxtw5x_stream.h"
#include "import/sibling/sibling_readers.h"
#include "model/model_identity.h"
#include "model/stored_form.h"
#include "import/sibling/stream_words.h"

namespace Mod_PX_TW5_Load_File {

namespace {

using namespace Sibling::StreamWords;
using Mod_PXTW5X_Load_File::Channel;
using Mod_PXTW5X_Load_File::OptionSecond;
using Sibling::SiblingOption;


// The lock and the call byte come together.
const Field kLockCall[] = {HV_STREAM_BYTE(SiblingOption, LockBits, After(1236)),
                           HV_STREAM_BYTE(SiblingOption, CallBits, After(1236))};

// After(1236) admits V1237 and later; for a V1236 file neither byte is taken from the stream.
const Field kChannelTail[] = {HV_STREAM_BYTE(Channel, link_measure, After(1236)),
                              HV_STREAM_BYTE(Channel, simplex, After(1236))};
const Field kChannelExt[] = {HV_STREAM_BYTE(ChannelExt, Ext1240A, After(1240)),
                             HV_STREAM_BYTE(ChannelExt, Ext1240B, After(1240))};

// Up to V1238 an entry is the offset alone; from V1239 six settings follow it, DeDcsCode and
// EnDcsCode in the kI2 form and the other four as bytes.
const Field kAutoRep[] = {
    HV_STREAM(AutoRepEntry, Freq, ScaledDecimal(3, 5)),          HV_STREAM_BYTE(AutoRepEntry, DeCdtSet, After(1238)),
    HV_STREAM_BYTE(AutoRepEntry, DeCtcSet, After(1238)),    HV_STREAM(AutoRepEntry, DeDcsCode, kI2, After(1238)),
    HV_STREAM_BYTE(AutoRepEntry, EnCdtSet, After(1238)),    HV_STREAM_BYTE(AutoRepEntry, EnCtcSet, After(1238)),
    HV_STREAM(AutoRepEntry, EnDcsCode, kI2, After(1238)),
};

const Field kClosingOffsets[] = {HV_STREAM(OptionSecond, AutoRepFreq0, ScaledDecimal(4, 5), After(1236)),
                                 HV_STREAM(OptionSecond, AutoRepFreq1, ScaledDecimal(4, 5), After(1236)),
                                 HV_STREAM(OptionSecond, AutoRepFreq2, ScaledDecimal(4, 5), After(1236)),
                                 HV_STREAM(OptionSecond, AutoRepFreq3, ScaledDecimal(4, 5), After(1236))};
// Each field under its own gate: T5 and T6 stand before T7 with higher gates.
const Field kClosingSettings[] = {
    HV_STREAM_BYTE(PxTw5Extra, ResetEn, After(1237)),  HV_STREAM_BYTE(PxTw5Extra, TimeTotForbid, After(1238)),
    HV_STREAM_BYTE(PxTw5Extra, Ext1239, After(1239)),  HV_STREAM_BYTE(PxTw5Extra, Ext1241A, After(1241)),
    HV_STREAM_BYTE(PxTw5Extra, Ext1241B, After(1241)), HV_STREAM_BYTE(PxTw5Extra, Ext1242, After(1242)),
};
// Stream order, not member order: Byte1 stands between Int2 and Int3, and Long1 comes before List.
// A trailing number is the value for files without the field, so a V1240 file gets Int4 = 23 and
// Int8 = 113.
const Field kClosingBlock[] = {
    HV_STREAM_BYTE(ClosingBlock, Int1, After(1240)),      HV_STREAM_BYTE(ClosingBlock, Int2, After(1240)),
    HV_STREAM_BYTE(ClosingBlock, Byte1, After(1240)),     HV_STREAM_BYTE(ClosingBlock, Int3, After(1240)),
    HV_STREAM_BYTE(ClosingBlock, Int4, After(1240), 23),  HV_STREAM_BYTE(ClosingBlock, Int5, After(1240)),
    HV_STREAM_BYTE(ClosingBlock, Int6, After(1240)),      HV_STREAM_BYTE(ClosingBlock, Int7, After(1240)),
    HV_STREAM_BYTE(ClosingBlock, Int8, After(1240), 113), HV_STREAM_BYTE(ClosingBlock, Int9, After(1240)),
    HV_STREAM_BYTE(ClosingBlock, Int10, After(1240)),     HV_STREAM_BYTE(ClosingBlock, Int11, After(1240)),
    HV_STREAM_BYTE(ClosingBlock, Byte2, After(1240)),     HV_STREAM_BYTE(ClosingBlock, Byte3, After(1240)),
    HV_STREAM(ClosingBlock, Long1, UnsignedLE(3), After(1240), 1), HV_STREAM(ClosingBlock, List, kI2, After(1240), 4002),
};

const ListSpec<Channel> kChannelList{
    {"Channels", 2, true, 0, 0},
    Mod_PXTW5X_Load_File::ResetChannelSlot,
    true,
    {},
    [](StreamReader& r, Channel& e, int v) {
      ReadFields(r, Mod_PXTW5X_Load_File::ChannelEntryBase(), &e, v);
      ReadFields(r, kChannelTail, &e, v);
      // The extra bytes live in a parallel array, so the slot is worked out from the entry's
      // address. This holds only while e is an element of Data().Channel; the list must not be
      // read into a copy.
      const std::size_t slot = static_cast<std::size_t>(&e - Data().Channel.data());
      ReadFields(r, kChannelExt, &Extra().Channels[slot], v);
    }};

const ListSpec<AutoRepEntry> kAutoRepList{{"Auto-repeater offsets", 1, false, 0, 0}, nullptr, false, kAutoRep};

void ReadStream(StreamReader& r, int v, PXTW5XData& d, PxTw5Extra& x, std::span<SiblingContact> rx) {
  using namespace Mod_PXTW5X_Load_File;
  // No contact-form flag: the contact list is always packed.
  ReadHeaderFields(r, v, d);
  // ReadContacts chooses its form by this flag, so it has to be set before ReadScansToEmgCodes
  // runs.
  d.Head.ContactPackFlag = 1;
  Read5ToneLead(r, v, d);
  // Takes the place of the version switch in Read5Tone, which changes to the other form after
  // V1238.
  ReadOldDecodeTones(r, v, d);
  Read5ToneRest(r, v, d);
  ReadDtmf(r, v, d);
  Read2Tone(r, v, d);
  SiblingOption& first = d.Opt;
  ReadFields(r, Sibling::Shared::OptionRows().front, &first, v);
  ReadFields(r, kLockCall, &first, v);
  ReadAlert(r, v, d);
  ReadOneKey(r, v, d);
  Sibling::ReadList(r, std::span<Channel>(d.Channel), kChannelList, v);
  ReadPersons(r, v, d);
  ReadZones(r, v, d);
  ReadScansToEmgCodes(r, v, d, rx);
  // The defaults go in before the list is read; set afterwards, they would replace the offsets
  // from the file.
  Sibling::SetAutoRepFreqDefault(std::span<AutoRepEntry, 250>(x.AutoRepFreqs), &AutoRepEntry::Freq);
  Sibling::ReadList(r, std::span<AutoRepEntry>(x.AutoRepFreqs), kAutoRepList, v);
  // The shared tree builder is given Data(), so the offsets are copied there; the tone settings
  // stay in x for the autoRepTail callback.
  for (std::size_t i = 0; i < x.AutoRepFreqs.size(); ++i) d.AutoRepFreqs[i] = x.AutoRepFreqs[i].Freq;
  ReadTone2Decodes(r, v, d);
  ReadToneTips(r, v, d);
  ReadAprsFirst(r, v, d);
  ReadWanderChannels(r, v, d);

  // The closing part.
  ReadFields(r, kClosingOffsets, static_cast<OptionSecond*>(&d.Opt), v);
  // The bound mirrors the gate of kClosingOffsets: V1236 has no stored offsets and takes the
  // receive limits, V1237 keeps what was read. PXTW5X files make the same change at 1240.
  if (v <= 1236) SetOlderAutoRepFreqs(d.Opt);
  ReadFields(r, kClosingSettings, &x, v);
  ReadFields(r, kClosingBlock, &x.Closing, v);
}

}  // namespace

bool Get_FileData_Ver(Notices& notes) { return Mod_PXTW5X_Load_File::ParseGroup<PxTw5Extra, ReadStream>(notes); }

}  // namespace Mod_PX_TW5_Load_File
