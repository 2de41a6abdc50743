/*
 * Moves channel records between the live array and the image through one field table, kEntry, that
 * both directions walk. Encoding takes the valid slots, holds each record to its ranges, writes
 * it, sets its in-use bit and marks its blocks. Decoding resets the live channels, then reads slot
 * by slot into a copy that replaces the live record once it has been taken whole. SetDataByChannel
 * and GetChannelFromData handle one record at a given address and leave the in-use bits to their
 * callers.
 */
#include "image/list_codecs.h"

#include <array>
#include <string>

#include "image/codec_layout.h"
#include "image/image_fields.h"
#include "image/comm.h"
#include "image/comm_log.h"
#include "image/comm_text.h"
#include "image/production.h"
#include "lists/unique_names.h"
#include "model/codeplug_access.h"
#include "model/records/signalling.h"
#include "model/stored_form.h"
#include "model/conversions.h"
#include "model/init_data.h"
#include "platform/utf.h"

namespace ModComm {

namespace {

using namespace RecordCodec;
using namespace ImageFields;
using CH = ChannelData;

// Distance from a channel's entry to its two bytes in the tail area. It is added to the entry's
// own address, so entries and tails must keep the same spacing.
constexpr uint32_t kChannelSecondPart = MemoryMap::kChannelTails.address - MemoryMap::kChannels.address;

constexpr int kChannelPart = 0;
// Zero-based, so the first VFO is channel number 4001.
constexpr int kFirstVfoSlot = 4000;

// A frequency that is not decimal: the slot is passed over on reading.
struct NotDecimal {};

// The member is a template argument, so one pair of functions serves both RX_Fre and Offset_Fre
// and still fits the plain function pointers of the table.
template <double CH::*M>
int64_t PutFreq(const CH& c) {
  return FreqWord(c.*M);
}
template <double CH::*M>
void TakeFreq(CH& c, uint32_t stored) {
  const auto f = FreqOfWord(stored);
  // Leaves the table walk at once; GetChannelFromData turns it into a false result, so a bad
  // frequency costs one slot and not the whole read.
  if (!f) throw NotDecimal{};
  c.*M = *f;
}

// R2ToneDecGroup: 1..16 select the decode entries 0..15; "none" is stored like entry 0.
int64_t GetR2Tone(const CH& c) { return c.R2ToneDecGroup < 1 ? 0 : c.R2ToneDecGroup - 1; }
// R2ToneDecGroup 0 and 1 are both written as 0, so "none" cannot be told from the first entry on
// reading.
void SetR2Tone(CH& c, uint32_t v) { c.R2ToneDecGroup = static_cast<int16_t>(ModPubFun::DataByteToIndex(static_cast<uint8_t>(v), 15)); }

// The contact as a 32-bit position; a top byte of 0x7F or more reads as none.
int64_t GetCallId(const CH& c) { return c.Call_ID; }
void SetCallId(CH& c, uint32_t v) {
  // 0xFFFFFFFF, for example, reads as none. Below this limit bit 31 is clear, so the casts further
  // down cannot turn negative.
  if ((v >> 24) >= 0x7F) {
    c.Call_ID = 0;
    c.Call_ID_Index = -1;
  } else {
    c.Call_ID = static_cast<int32_t>(v);
    c.Call_ID_Index = static_cast<int32_t>(v);
  }
}

// GroupID: record number 1..250, 0 none; stored 0-based, 255 for none.
int64_t GetGroupId(const CH& c) { return ModPubFun::IndexToDataByte(c.GroupID, 255); }
// 249 is the highest stored number that names a record: records 1..250 are stored as 0..249.
void SetGroupId(CH& c, uint32_t v) { c.GroupID = static_cast<int16_t>(ModPubFun::DataByteToIndex(static_cast<uint8_t>(v), 249)); }

// Anything above 1 counts as on: a live value of 2 is written as 1, where the mask alone would
// have made it 0.
int64_t GetDigiUpDate(const CH& c) { return (c.DigiAprsUpDate > 1 ? 1 : c.DigiAprsUpDate) & 1; }
void SetDigiUpDate(CH& c, uint32_t v) { c.DigiAprsUpDate = static_cast<uint8_t>(v > 1 ? 1 : v); }

// Only the low byte travels, so -3 goes out as 253; SetOffsetEx puts the sign back.
int64_t GetOffsetEx(const CH& c) { return ModPubFun::GetLowByte(c.Offset_Fre_Ex); }
void SetOffsetEx(CH& c, uint32_t v) { c.Offset_Fre_Ex = static_cast<int16_t>(ModPubFun::ByteToSigned(static_cast<uint8_t>(v))); }

// The entry in stored order, its two bytes of the second part last.
const auto kEntry = Rows<CH>(
    CodedAt<&CH::RX_Fre>(0, Form::Le32, &PutFreq<&CH::RX_Fre>, &TakeFreq<&CH::RX_Fre>, "tempCHData.RX_Fre OK"),
    CodedAt<&CH::Offset_Fre>(4, Form::Le32, &PutFreq<&CH::Offset_Fre>, &TakeFreq<&CH::Offset_Fre>,
                             "tempCHData.Offset_Fre OK"),
    BitFields<&CH::Type, &CH::Power, &CH::WN, &CH::Dup>(8, "tempCHData Byte8 OK"),
    BitFields<&CH::Dec_Type, &CH::Enc_Type, &CH::Invert, &CH::OVIE, &CH::OacsuSet, &CH::TalkAround>(
        9, "tempCHData Byte9 OK"),
    Byte<&CH::Enc_CTCSS>(10, "tempCHData.Enc_CTCSS OK"),
    Byte<&CH::Dec_CTCSS>(11, "tempCHData.Dec_CTCSS OK"),
    Word<&CH::Enc_DCS>(12, "tempCHData.Enc_DCS OK"),
    Word<&CH::Dec_DCS>(14, "tempCHData.Dec_DCS OK"),
    Word<&CH::Define_CTCSS>(16, "tempCHData.Define_CTCSS OK"),
    Coded<CH>(18, Form::Byte, &GetR2Tone, &SetR2Tone, "tempCHData.R2ToneDecGroup OK"),
    Coded<CH>(20, Form::Le32, &GetCallId, &SetCallId, "tempCHData.Call_ID_Index OK"),
    Byte<&CH::Own_ID>(24, "tempCHData.Own_ID OK"),
    BitFields<&CH::Ptt_ID, &CH::SQLCON>(25, "tempCHData.Ptt_ID,SQLCON OK"),
    BitFields<&CH::RepLock, &CH::RPGA>(26, "tempCHData.RepLock,RPGA OK"),
    Byte<&CH::ScanList>(27, "tempCHData.ScanList OK"),
    Coded<CH>(28, Form::Byte, &GetGroupId, &SetGroupId, "tempCHData.GroupID OK"),
    Byte<&CH::RPGRCODE_2T>(29, "tempCHData.RPGRCODE_2T OK"),
    Byte<&CH::RPGRCODE_5T>(30, "tempCHData.RPGRCODE_5T OK"),
    Byte<&CH::DTMFCode>(31, "tempCHData.DTMFCode OK"),
    Byte<&CH::CC>(32, "tempCHData.CC OK"),
    BitFields<&CH::Slot, &CH::Response, &CH::TDMA, &CH::TRUNK, &CH::BS_Mode, &CH::EMG_Kind, &CH::Alone>(
        33, "tempCHData Byte33 OK"),
    Byte<&CH::EMG_Key>(34, "tempCHData.EMG_Key OK"),
    Text<&CH::Name>(35, 16, 16, "tempCHData.Name OK"),
    Filler<CH>(51, 1),
    BitFields<&CH::link_measure, &CH::simplex, &CH::dup_call, &CH::closure, &CH::tx_int, &CH::roam_forbid,
              &CH::ExtFlag1>(52),
    BitFields<&CH::AprsUpKind>(53),
    BitFields<&CH::AprsUpDate>(54),
    CodedBits<CH>(55, 0, 2, &GetDigiUpDate, &SetDigiUpDate),
    BitFields<&CH::DigiAprsUpNum>(56),
    Coded<CH>(57, Form::Byte, &GetOffsetEx, &SetOffsetEx),
    SmallByte<&CH::DisturE>(58),
    SmallByte<&CH::DisturFreq>(59),
    Byte<&CH::NormalEmgCode>(60),
    BitFields<&CH::mul_emg, &CH::random_emg, &CH::msg_rec, &CH::DataAckDisable, &CH::AutoScan, &CH::TxTalkAliasEn,
              &CH::ExtFlag2>(61),
    Byte<&CH::AprsReportFreq>(62),
    Byte<&CH::R5ToneBot>(kChannelSecondPart + 0),
    Byte<&CH::R5ToneEot>(kChannelSecondPart + 1));

// A setting wider than its bits would spill into its neighbour's bits: every value is held
// to the range of the channel's description first, the one the file keeps to as well.
void CheckRanges(const ChannelData& ch) {
  const StoredForm::Layout& layout = StoredForm::LayoutOf<ChannelData>();
  // Stops at the first field outside its range and names it together with its value; a null result
  // means that the whole record fits.
  if (const StoredForm::Field* f = StoredForm::FirstOutsideRange(layout.fields, &ch))
    throw OutsideRange(std::string(f->name) + ": " + StoredForm::OutsideText(*f, &ch));
}

// Progress lines of the communication log; nothing is built while logging is off.
void Log(bool on, const char* text) {
  // Suits fixed texts. Lines joined from numbers or names are guarded by the callers themselves,
  // as their arguments would be built before this test.
  if (on) Mod_Log::Log_AddText(text);
}

}  // namespace

void SetDataByChannel(const ChannelData& ch, uint32_t address) {
  // Comes before the first write, so a record refused for its ranges leaves the entry untouched.
  CheckRanges(ch);
  ImageFields::Encode(kEntry, ch, address);
}

CodecResult SetCommDataByChannel() {
  uint32_t s = 0;
  return EncodeTrapped("SetCommDataByChannelError", [&] {
    const bool mark = PartMarks(kChannelPart);
    // Marked ahead of the loop, so the in-use bits are sent even when no channel is valid.
    Mark(mark, kChannelBitmap, MemoryMap::kChannelInUseBits.size);
    // Slot s is channel number s + 1: the slot decides the place, never the record's ID.
    for (; s < kChannelSlots; ++s) {
      const ChannelData& ch = Codeplug::CHs(Data)[s];
      // Nothing in this loop clears a bit, so the bits of unused slots stay as they were before
      // the call.
      if (ch.Valid <= 0) continue;
      OrBit(kChannelBitmap, s, true);
      const uint32_t a = ChannelAddress(s + 1);
      EncodePlace at("Channel", static_cast<long>(s + 1), ch);
      SetDataByChannel(ch, a);
      Mark(mark, a, MemoryMap::kChannels.entrySize);
      // The tail lies in an area of its own, so marking the entry does not cover the two R5Tone
      // bytes.
      Mark(mark, a + kChannelSecondPart, MemoryMap::kChannels.entrySize);
      // Applies to the factory export alone, and there only when the channel part is marked.
      if (mark && !Mod_AutoTest::IsNormalUse) Mod_AutoTest::AddProductionChannel(ch, 0, -1);
    }
  });
}

bool GetChannelFromData(ChannelData& channel, uint32_t address) {
  const bool log = Mod_Log::CommLogOn != 0;
  Log(log, "Init tempCHData");
  // Work goes on in a copy, so on a false result or an exception the caller's record is unchanged.
  ChannelData c = channel;
  try {
    ImageFields::Decode(kEntry, c, address, log);
  } catch (const NotDecimal&) {
    return false;
  }
  // set_tdma_item_en has no place in the image and is worked out from TDMA and simplex. TDMA 0
  // gives 0 with simplex at 1 and otherwise 1; TDMA 1 gives 2 and TDMA 2 gives 3. Any other value
  // keeps what the record already had.
  switch (c.TDMA) {
    case 0: c.set_tdma_item_en = c.simplex == 1 ? 0 : 1; break;
    case 1: c.set_tdma_item_en = 2; break;
    case 2: c.set_tdma_item_en = 3; break;
    default: break;
  }
  Log(log, "Return tempCHData");
  channel = c;
  return true;
}

std::string ChannelDecodeErrorText(int slot) {
  // `slot` is zero-based while ChannelAddress takes the channel number, hence the + 1.
  return "GetFreFromCommData_Error:" + std::to_string(slot) + "---" +
         AddrDump(ChannelAddress(static_cast<uint32_t>(slot) + 1), MemoryMap::kChannels.entrySize);
}

CodecResult GetFreFromCommData(CodecResult sofar) {
  // `slot` is a reference to the trap's own counter, so the error text can name the slot at which
  // the decoding stopped.
  return DecodeEntriesTrapped(std::move(sofar), &ChannelDecodeErrorText, [&](int& slot) {
    const bool log = Mod_Log::CommLogOn != 0;
    // Slots passed over below are not assigned, so they end up with whatever this call leaves in
    // them.
    ModInitData::InitChannelData();
    Log(log, "ClearCH OK");
    for (; slot < static_cast<int>(kChannelSlots); ++slot) {
      const uint32_t s = static_cast<uint32_t>(slot);
      const bool bit = BitOf(kChannelBitmap, s);
      if (log) {
        const std::string byteIndex = std::to_string(s / 8);
        // For slot 200 the numbers are 200, byte 25 twice, then 1 and 72 for the division by 128.
        Mod_Log::Log_AddText("Get ChannelDadas" + std::to_string(s) + "," + byteIndex + "," + byteIndex + "," +
                             std::to_string(s / 128) + "," + std::to_string(s % 128));
        Mod_Log::Log_AddText("tempCHData.ID " + std::to_string(s + 1));
        Mod_Log::Log_AddText("tempCHData.Valid" + std::to_string(bit ? 1 : 0));
      }
      const bool vfo = slot >= kFirstVfoSlot;
      // A VFO is read whatever its in-use bit says.
      if (!bit && !vfo) continue;

      // Starts from the live record, so members without a row in kEntry keep their values.
      ChannelData c = Codeplug::CHs(Data)[s];
      c.ID = static_cast<int16_t>(s + 1);
      c.Valid = 1;
      Log(log, "Start GetFreFromCommData Detail");
      // The slot then stays as the reset left it, and the read goes on without a failure.
      if (!GetChannelFromData(c, ChannelAddress(s + 1))) continue;
      Log(log, "GetFreFromCommData Detail OK");
      if (!vfo) {
        CleanInPlace(c.Name);
        if (log) Mod_Log::Log_AddText("Valid tempCHData.Name," + Utf::ToU8(Clean(c.Name)));
        // Tested on the cleaned text, so a name that cleaning leaves empty gets the slot's default
        // name too.
        if (Clean(c.Name).empty()) c.Name.Set(Mod_Batch::DefaultChannelName(slot));
        if (log) Mod_Log::Log_AddText("Valid tempCHData.Name OK," + Utf::ToU8(Clean(c.Name)));
      } else {
        c.Name = Codeplug::CHs(Data)[s].Name;  // the radio's VFO names are not taken
        Log(log, "VFO Name");
      }
      Codeplug::CHs(Data)[s] = c;
      if (log) Mod_Log::Log_AddText("ChannelDadas:" + std::to_string(s) + " OK");
    }
  });
}

}  // namespace ModComm
