#include "image/codec_zonebar.h"

#include "image/codec_common.h"
#include "image/comm.h"
#include "model/codeplug.h"

namespace ModComm {

namespace {

using namespace Codec;

constexpr int kFences = 32;
constexpr uint32_t kRecSize = 32;
constexpr uint32_t kDistanceOff = 12;   // 32-bit little-endian, metres

// The fence's byte fields in record order: offset 0 BarMode, 1 BarZone, 2 + k BarPos(k).
constexpr int kByteFields = 10;
int FieldValue(const ZoneBarData& z, int f) {
  if (f == 0) return z.BarMode;
  if (f == 1) return z.BarZone;
  return z.BarPos[static_cast<std::size_t>(f - 2)];
}
void SetFieldValue(ZoneBarData& z, int f, uint8_t v) {
  if (f == 0) z.BarMode = v;
  else if (f == 1) z.BarZone = v;
  else z.BarPos[static_cast<std::size_t>(f - 2)] = v;
}

}  // namespace

uint32_t ZoneBarAddr(int i) { return kZoneBarAddr + kRecSize * static_cast<uint32_t>(i); }

void SetCommDataByZoneBars() {
  try {
    ByteWriter& img = Image();
    for (int i = 0; i < kFences; ++i) {
      const ZoneBarData& z = Data.ZoneBars[static_cast<std::size_t>(i)];
      const uint32_t a = ZoneBarAddr(i);
      EncodePlace at("Zone fence", i + 1, z);
      for (int f = 0; f < kByteFields; ++f) {
        at.SetField(f == 0 ? "BarMode" : f == 1 ? "BarZone" : "BarPos");
        PutByte(a + static_cast<uint32_t>(f), FieldValue(z, f));
      }
      at.SetField("BarDistance");
      if (z.BarDistance < 0) throw CodecError("zone fence distance out of range");
      img.u32le(a + kDistanceOff, static_cast<uint32_t>(z.BarDistance));
    }
    Mod_AutoTest::SetWriteBlocks(kZoneBarAddr, kZoneBarAreaSize);
  } catch (const std::exception& e) {
    FailEncode("SetCommDataByZoneBarsError", e);
  }
}

std::string GetZoneBarsFromCommDataErrorText(int i) {
  return "GetZoneBarsFromCommData_Error:" + std::to_string(i) + "---\r\n" + AddrDump(ZoneBarAddr(i), kRecSize);
}

void GetZoneBarsFromCommData() {
  if (CommDecodeOK == 0) return;
  int i = 0;
  try {
    const ByteView img = Image().view();
    for (i = 0; i < kFences; ++i) {
      ZoneBarData z = Data.ZoneBars[static_cast<std::size_t>(i)];
      const uint32_t a = ZoneBarAddr(i);
      for (int f = 0; f < kByteFields; ++f) SetFieldValue(z, f, img.u8(a + static_cast<uint32_t>(f)));
      const uint32_t d = img.u32le(a + kDistanceOff);
      if (d > 0x7FFFFFFFu) throw CodecError("zone fence distance does not fit");
      z.BarDistance = static_cast<int32_t>(d);
      Data.ZoneBars[static_cast<std::size_t>(i)] = z;
    }
  } catch (const std::exception&) {
    FailDecode(GetZoneBarsFromCommDataErrorText(i));
  }
}

}  // namespace ModComm
