/*
 * Reads an R620HBII data block by running the shared R150HB stream reader with a policy type,
 * R620HBIIStream. The policy supplies the record type, the version gates that differ and the hooks
 * for the tails this group adds to channels, prompt tones, APRS and further settings. The hooks
 * read at the shared cursor, so each must take exactly the bytes its version has.
 */
#include "import/r620hbii/r620hbii_stream.h"

#include "import/r150hb/r150hb_stream.h"
#include "import/r620hbii/r620hbii_records.h"
#include "import/sibling/stream_words.h"
#include "model/codeplug.h"

namespace Mod_R620HBII_Load_File {

namespace {

using Mod_R620HBII_Data_File::AlertCommon;
using Mod_R620HBII_Data_File::APRS;
using Mod_R620HBII_Data_File::AprsTail;
using Mod_R620HBII_Data_File::CHTail;
using Mod_R620HBII_Data_File::NoExtGroup;
using Mod_R620HBII_Data_File::OptionEx;
using Mod_R620HBII_Data_File::OptionExTail;
using Mod_R620HBII_Data_File::OptToneTip;
using Mod_R620HBII_Data_File::R620HBIIData;
using Mod_R620HBII_Data_File::ToneTip;
using namespace Sibling::StreamWords;
using Mod_R150HB_Load_File::StreamGates;

const Field kChannelTail[] = {HV_STREAM_BYTE(CHTail, ChExt1280, 1280),  HV_STREAM_BYTE(CHTail, ChExt1282A, 1282),
                              HV_STREAM_BYTE(CHTail, ChExt1282B, 1282),
                              HV_STREAM_BYTE(CHTail, ChExt1289, 1289),  HV_STREAM_BYTE(CHTail, ChExt1291, 1291),
                              HV_STREAM_BYTE(CHTail, ChExt1292, 1292),
                              HV_STREAM_BYTE(CHTail, ChExt1293, 1293),  HV_STREAM_BYTE(CHTail, ChExt1294, 1294)};
// These two fields have no version gate of their own; ReadToneTipsTail decides whether they are
// read. A step is two little-endian 16-bit numbers, so the bytes 10 27 (hex) give 10000.
const Field kToneTip[] = {HV_STREAM(ToneTip, Freq, UnsignedLE(2)), HV_STREAM(ToneTip, Time, UnsignedLE(2))};
const Field kAprsTail[] = {HV_STREAM_BYTE(AprsTail, AprsExt1296, 1296)};
const Field kOptionExTail[] = {HV_STREAM_BYTE(OptionExTail, OptExt1279, 1279),
                               HV_STREAM_BYTE(OptionExTail, OptExt1281, 1281),
                               HV_STREAM_BYTE(OptionExTail, OptExt1289, 1289),
                               HV_STREAM_BYTE(OptionExTail, OptExt1292, 1292)};
// A compile-time policy: ParseInto uses these names directly, so the hooks stay static and keep
// their names and signatures.
struct R620HBIIStream {
  using Data = R620HBIIData;
  using CHTail = Mod_R620HBII_Data_File::CHTail;
  // The fields both groups hold but this one took later.
  static constexpr StreamGates kGates{.toneExt1294 = 1295, .zoneExt1291 = 1292, .rxSizeWide = 1287,
                                      .aprs = {1288, 1289, 1291, 1294}, .ext1291Half = 1292, .ext1291Full = 1295};
  static std::span<const Field> ChannelTail() { return kChannelTail; }
  // The alert record has no fields beyond the shared ones, so the hook must leave the cursor where
  // it is.
  static void ReadAlertTail(StreamReader&, int, AlertCommon&) {}
  static void ReadToneTipsTail(StreamReader& r, int v, OptToneTip& t) {
    // Below V1297 the two further lists keep what they hold.
    if (v < 1297) return;
    // All five steps of the first list come before the second list. At four bytes a step, the two
    // lists take 40 bytes.
    for (auto* steps : {&t.TipExt1297A, &t.TipExt1297B})
      for (ToneTip& s : *steps) ReadFields(r, kToneTip, &s, v);
  }
  // The table's offsets count from the start of AprsTail, which is a second base of APRS. The cast
  // moves the pointer to that part; passing &a unchanged would write into the common fields.
  static void ReadAprsTail(StreamReader& r, int v, APRS& a) { ReadFields(r, kAprsTail, static_cast<AprsTail*>(&a), v); }
  static void ReadOptionExTail(StreamReader& r, int v, OptionEx& o) {
    ReadFields(r, kOptionExTail, static_cast<OptionExTail*>(&o), v);
  }
  // Takes no bytes, because the R620HBII stream has no such closing group.
  static void ReadExtGroup(StreamReader&, int, NoExtGroup&) {}
};

}  // namespace

bool Get_FileData_Ver(Notices& notes) {
  return Mod_R150HB_Load_File::ParseInto<R620HBIIStream>(Mod_R620HBII_Data_File::Data(),
                                                        Mod_R620HBII_Data_File::RX_Contacts(), notes);
}

}  // namespace Mod_R620HBII_Load_File
