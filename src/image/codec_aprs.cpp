/*
 * Moves the APRS settings between the live AprsData and the image through field tables that both
 * directions share. kHead, kFlags and kTail carry absolute addresses and together span the 204
 * bytes of settings; the receive list uses offsets within an entry and is given each entry's
 * address. Two settings need code of their own: the fixed position, which depends on an extended
 * switch, and the eight flags packed into one byte. Encoding also keeps an EncodePlace up to date,
 * so that a refused value can be named.
 */
#include "image/codec_aprs.h"

#include <array>
#include <string>
#include <vector>

#include "image/image_fields.h"
#include "image/comm.h"
#include "image/memory_map.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/extended_flags.h"
#include "model/records/aprs.h"

namespace ModComm {

namespace {

using namespace ImageFields;
using A = APRS_Information;

constexpr uint32_t kAprs = MemoryMap::kAprsSettings.address;
// Characters 1..21 fill 0x24..0x38, right up to GpsTable at 0x39, which is why the path has to go
// on elsewhere.
constexpr uint32_t kPath = kAprs + 0x24;   // path characters 1 .. 21
// A distance from kPath, not from kAprs: 0x5E, or 94 bytes.
constexpr uint8_t kPathRest = 0x82 - 0x24;  // from kPath to characters 22 .. 56
// 35 bytes from 0x82 end at 0xA4, just before AprsExtSel1 at 0xA5. A longer rest would run into
// that setting.
constexpr uint8_t kPathRestBytes = 35;

// An entry of the digital APRS receive list.
constexpr std::array<BasicField<DigiAprsEntry>, 3> kDigiEntryFields{{
    Byte<&DigiAprsEntry::ID>(0),
    CharText<&DigiAprsEntry::CallSign>(1, 6, 6),
    Byte<&DigiAprsEntry::Type>(7),
}};

// While extended switch 5 is off the radio keeps the fixed position on.
bool FixPositionFree() { return Mod_Extended::ExtendedFlags[5] != 0; }

// With the switch off, 1 is written whatever the live record holds.
int64_t PutFixPosition(const A& a) { return FixPositionFree() ? a.FixPoinsion : 1; }
// The stored byte is ignored while the switch is off, so ExtendedFlags[5] must have its proper
// value before the settings are read.
void TakeFixPosition(A& a, uint32_t v) { a.FixPoinsion = static_cast<int16_t>(FixPositionFree() ? v : 1); }

// AprsExtFlag1 .. AprsExtFlag8, one bit each of one byte.
int64_t PutExtFlags(const A& a) {
  const uint8_t flags[] = {a.AprsExtFlag1, a.AprsExtFlag2, a.AprsExtFlag3, a.AprsExtFlag4,
                           a.AprsExtFlag5, a.AprsExtFlag6, a.AprsExtFlag7, a.AprsExtFlag8};
  // The sum is wider than a byte, so that too large a total stays visible and is refused instead
  // of being cut. Flags 1 and 3 set give 1 + 4 = 5; a value of 2 in AprsExtFlag8 gives 256.
  int64_t sum = 0;
  for (int k = 0; k < 8; ++k) sum += static_cast<int64_t>(flags[k]) << k;
  return sum;
}
void TakeExtFlags(A& a, uint32_t flags) {
  // Same order as in PutExtFlags, since the index is the bit number. A stored 5 sets flags 1 and 3
  // to 1 and the other six to 0.
  uint8_t* const f[] = {&a.AprsExtFlag1, &a.AprsExtFlag2, &a.AprsExtFlag3, &a.AprsExtFlag4,
                        &a.AprsExtFlag5, &a.AprsExtFlag6, &a.AprsExtFlag7, &a.AprsExtFlag8};
  for (int k = 0; k < 8; ++k) *f[k] = static_cast<uint8_t>((flags >> k) & 1);
}

// 0x2501000 .. 0x25010A7.
const auto kHead = Rows<A>(
    Byte<&A::AprsUpDate>(kAprs),
    BcdFreq<&A::AprsTxFreq>(kAprs + 0x1),
    ByteRun<&A::AprsTxDelay, &A::AprsTxCdt, &A::AprsCtc>(kAprs + 0x5),
    Dcs16<&A::AprsDcs>(kAprs + 0x8),
    ByteRun<&A::AprsTxSpace, &A::AprsFixTime, &A::AprsBeep>(kAprs + 0xA),
    CodedAt<&A::FixPoinsion>(kAprs + 0xD, Form::Byte, PutFixPosition, TakeFixPosition),
    ByteRun<&A::LatiDegree, &A::LatiMinInt, &A::LatiMinMark, &A::LatiKind, &A::LongtiDegree, &A::LongtiMinInt,
            &A::LongtiMinMark, &A::LongtiKind>(kAprs + 0xE),
    SpaceText<&A::DestAdd>(kAprs + 0x16, 6),
    Byte<&A::DestId>(kAprs + 0x1C),
    SpaceText<&A::SourceAdd>(kAprs + 0x1D, 6),
    Byte<&A::SourceId>(kAprs + 0x23),
    // The path, one text over two fields: its first 20 characters in GateAdd, the rest in
    // PathExt.
    Joined<&A::GateAdd, &A::PathExt>(kPath, kPathRest, kPathRestBytes),
    OneChar<&A::GpsTable>(kAprs + 0x39),
    OneChar<&A::GpsIcon>(kAprs + 0x3A),
    ReadMasked<&A::AprsTxPower>(kAprs + 0x3B, 3),
    Byte<&A::AprsPrewave>(kAprs + 0x3C),
    ReadMasked<&A::AprsUpKind>(kAprs + 0x3D, 1),
    ReadMasked<&A::DigiAprsUpDate>(kAprs + 0x3E, 3),
    Ref<&A::DigiUpNum>(kAprs + 0x3F, 255, 7),
    Repeated(WordRef<&A::DigiUpChan>(kAprs + 0x40), 8, 2),
    Repeated(BcdId<&A::DigiUpId1>(kAprs + 0x50), 8, 4),
    Repeated(Byte<&A::DigiUpAttr1>(kAprs + 0x70), 8, 1),
    ReadMasked<&A::AprsRoamSet>(kAprs + 0x78, 1),
    Repeated(ReadMasked<&A::DigiAprsSlot>(kAprs + 0x79, 3), 8, 1),
    ReadMasked<&A::AprsBsEnWait>(kAprs + 0x81, 0x0F),
    Byte<&A::AprsExtSel1>(kAprs + 0xA5),
    Le16<&A::Altitude>(kAprs + 0xA6));
// 0x25010A8: AprsExtFlag1 .. 8.
const auto kFlags = std::to_array<BasicField<A>>({Coded<A>(kAprs + 0xA8, Form::Byte, PutExtFlags, TakeExtFlags)});
// 0x25010A9 .. 0x25010CB.
const auto kTail = std::to_array<BasicField<A>>({
    ReadMasked<&A::AprsExtFlag9>(kAprs + 0xA9, 1),
    Byte<&A::AprsExtSel2>(kAprs + 0xAA),
    Byte<&A::AprsExtSel3>(kAprs + 0xAB),
    Repeated(BcdFreq<&A::AprsExtFreq>(kAprs + 0xAC), 8, 4),
});
// After the receive list. The text holds 60 characters; the image has room for a 61st,
// which a read drops.
const auto kBeacon = std::to_array<BasicField<A>>({CharText<&A::AprsTxText>(kAprsBeaconText, 60, 61)});

}  // namespace

void SetCommDataByAprs() {
  A& a = Codeplug::AprsData(Data);
  EncodePlace at("APRS settings", -1, a);

  ImageFields::Encode(kHead, a);
  // The row in kFlags is built from two functions and names no member, so the field name for a
  // failure is set by hand. It is cleared again afterwards, or a refusal in kTail would be laid to
  // the flags.
  at.SetField("AprsExtFlag1..8");
  ImageFields::Encode(kFlags, a);
  at.SetField(nullptr);
  ImageFields::Encode(kTail, a);
  for (uint32_t j = 0; j < a.DigiAprsList.size(); ++j)
    ImageFields::Encode(kDigiEntryFields, a.DigiAprsList[j], MemoryMap::kDigiAprsList.Entry(j));
  ImageFields::Encode(kBeacon, a);
}

void GetAprsFromCommData() {
  // The tables decode straight into the live record, with no working copy in between.
  A& a = Codeplug::AprsData(Data);
  ImageFields::Decode(kHead, a);
  ImageFields::Decode(kFlags, a);
  ImageFields::Decode(kTail, a);
  for (uint32_t j = 0; j < a.DigiAprsList.size(); ++j)
    ImageFields::Decode(kDigiEntryFields, a.DigiAprsList[j], MemoryMap::kDigiAprsList.Entry(j));
  ImageFields::Decode(kBeacon, a);
}

}  // namespace ModComm
