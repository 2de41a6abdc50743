#include "image/codec_aprs.h"

#include <array>
#include <string>
#include <vector>

#include "image/image_fields.h"
#include "image/comm.h"
#include "image/memory_map.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/extended_flags.h"

namespace ModComm {

namespace {

using namespace ImageFields;
using Getter = Target (*)(Ctx&, int);

constexpr uint32_t kAprs = MemoryMap::kAprsSettings.address;
constexpr uint32_t kPath = kAprs + 0x24;   // path characters 1 .. 21
constexpr uint8_t kPathRest = 0x82 - 0x24;  // from kPath to characters 22 .. 56
constexpr uint8_t kPathRestBytes = 35;

#define HV_APRS(f) [](Ctx& c, int) -> Target { return &c.d.AprsData.f; }
#define HV_APRS_TEXT(f) [](Ctx& c, int) -> Target { return Text(c.d.AprsData.f); }
#define HV_APRS_AT(f) [](Ctx& c, int k) -> Target { return &c.d.AprsData.f.at(static_cast<std::size_t>(k)); }

struct Rows {
  std::vector<Field> head;       // 0x2501000 .. 0x25010A7
  std::vector<Field> flags;      // 0x25010A8
  std::vector<Field> tail;       // 0x25010A9 .. 0x25010CB
  std::vector<Field> beacon;     // after the receive list
};

// An entry of the digital APRS receive list.
constexpr std::array<BasicField<DigiAprsEntry>, 3> kDigiEntryFields{{
    Byte<&DigiAprsEntry::ID>(0),
    At<&DigiAprsEntry::CallSign>(1, Form::CharText, 6, 6),
    Byte<&DigiAprsEntry::Type>(7),
}};

// While extended switch 5 is off the radio keeps the fixed position on.
bool FixPositionFree() { return Mod_Extended::ExtendedFlags[5] != 0; }

int64_t PutFixPosition(const Ctx& c) { return FixPositionFree() ? c.d.AprsData.FixPoinsion : 1; }
void TakeFixPosition(Ctx& c, uint32_t v) { c.d.AprsData.FixPoinsion = static_cast<int16_t>(FixPositionFree() ? v : 1); }
const void* FixPositionField(const Ctx& c) { return &c.d.AprsData.FixPoinsion; }

// AprsExtFlag1 .. AprsExtFlag8, one bit each of one byte.
std::array<uint8_t*, 8> ExtFlags(APRS_Information& a) {
  return {&a.AprsExtFlag1, &a.AprsExtFlag2, &a.AprsExtFlag3, &a.AprsExtFlag4,
          &a.AprsExtFlag5, &a.AprsExtFlag6, &a.AprsExtFlag7, &a.AprsExtFlag8};
}
int64_t PutExtFlags(const Ctx& c) {
  int64_t flags = 0;
  const auto f = ExtFlags(c.d.AprsData);
  for (int k = 0; k < 8; ++k) flags += static_cast<int64_t>(*f[k]) << k;
  return flags;
}
void TakeExtFlags(Ctx& c, uint32_t flags) {
  const auto f = ExtFlags(c.d.AprsData);
  for (int k = 0; k < 8; ++k) *f[k] = static_cast<uint8_t>((flags >> k) & 1);
}

void Run(std::vector<Field>& v, uint32_t addr, Form form, std::initializer_list<Getter> gets, uint8_t a = 0,
         uint8_t b = 0) {
  for (Getter g : gets) v.push_back(Field{addr++, form, a, b, 0, g});
}

Rows Build() {
  Rows r;
  r.head = {
      {kAprs, Form::Byte, 0, 0, 0, HV_APRS(AprsUpDate)},
      {kAprs + 0x1, Form::BcdFreq, 0, 0, 0, HV_APRS(AprsTxFreq)},
      {kAprs + 0x5, Form::Byte, 0, 0, 0, HV_APRS(AprsTxDelay)},
      {kAprs + 0x6, Form::Byte, 0, 0, 0, HV_APRS(AprsTxCdt)},
      {kAprs + 0x7, Form::Byte, 0, 0, 0, HV_APRS(AprsCtc)},
      {kAprs + 0x8, Form::Dcs16, 0, 0, 0, HV_APRS(AprsDcs)},
      {kAprs + 0xA, Form::Byte, 0, 0, 0, HV_APRS(AprsTxSpace)},
      {kAprs + 0xB, Form::Byte, 0, 0, 0, HV_APRS(AprsFixTime)},
      {kAprs + 0xC, Form::Byte, 0, 0, 0, HV_APRS(AprsBeep)},
      {kAprs + 0xD, Form::Byte, 0, 0, 0, nullptr, {}, PutFixPosition, TakeFixPosition, nullptr, FixPositionField},
  };
  Run(r.head, kAprs + 0xE, Form::Byte,
      {HV_APRS(LatiDegree), HV_APRS(LatiMinInt), HV_APRS(LatiMinMark), HV_APRS(LatiKind), HV_APRS(LongtiDegree),
       HV_APRS(LongtiMinInt),
       HV_APRS(LongtiMinMark), HV_APRS(LongtiKind)});
  r.head.push_back({kAprs + 0x16, Form::SpaceText, 6, 6, 0, HV_APRS_TEXT(DestAdd)});
  r.head.push_back({kAprs + 0x1C, Form::Byte, 0, 0, 0, HV_APRS(DestId)});
  r.head.push_back({kAprs + 0x1D, Form::SpaceText, 6, 6, 0, HV_APRS_TEXT(SourceAdd)});
  r.head.push_back({kAprs + 0x23, Form::Byte, 0, 0, 0, HV_APRS(SourceId)});
  // The path, one text over two fields: its first 20 characters in GateAdd, the rest in
  // PathExt.
  r.head.push_back({kPath, Form::JoinedText, kPathRest, kPathRestBytes, 0, [](Ctx& c, int k) -> Target {
                      return k == 0 ? Text(c.d.AprsData.GateAdd) : Text(c.d.AprsData.PathExt);
                    }});

  auto& g = r.head;
  g.push_back({kAprs + 0x39, Form::OneChar, 0, 0, 0, HV_APRS_TEXT(GpsTable)});
  g.push_back({kAprs + 0x3A, Form::OneChar, 0, 0, 0, HV_APRS_TEXT(GpsIcon)});
  g.push_back({kAprs + 0x3B, Form::ReadMask, 3, 0, 0, HV_APRS(AprsTxPower)});
  g.push_back({kAprs + 0x3C, Form::Byte, 0, 0, 0, HV_APRS(AprsPrewave)});
  g.push_back({kAprs + 0x3D, Form::ReadMask, 1, 0, 0, HV_APRS(AprsUpKind)});
  g.push_back({kAprs + 0x3E, Form::ReadMask, 3, 0, 0, HV_APRS(DigiAprsUpDate)});
  g.push_back({kAprs + 0x3F, Form::Ref, 255, 7, 0, HV_APRS(DigiUpNum)});
  g.push_back(Elements<Ctx>(kAprs + 0x40, Form::WordRef, 8, 2, HV_APRS_AT(DigiUpChan)));
  g.push_back(Elements<Ctx>(kAprs + 0x50, Form::BcdId, 8, 4, HV_APRS_AT(DigiUpId1)));
  g.push_back(Elements<Ctx>(kAprs + 0x70, Form::Byte, 8, 1, HV_APRS_AT(DigiUpAttr1)));
  g.push_back({kAprs + 0x78, Form::ReadMask, 1, 0, 0, HV_APRS(AprsRoamSet)});
  g.push_back(Elements<Ctx>(kAprs + 0x79, Form::ReadMask, 8, 1, HV_APRS_AT(DigiAprsSlot), 3));
  g.push_back({kAprs + 0x81, Form::ReadMask, 0x0F, 0, 0, HV_APRS(AprsBsEnWait)});

  g.push_back({kAprs + 0xA5, Form::Byte, 0, 0, 0, HV_APRS(AprsExtSel1)});
  g.push_back({kAprs + 0xA6, Form::Le16, 0, 0, 0, HV_APRS(Altitude)});
  r.flags = {Coded<Ctx>(kAprs + 0xA8, Form::Byte, PutExtFlags, TakeExtFlags)};
  r.tail = {
      {kAprs + 0xA9, Form::ReadMask, 1, 0, 0, HV_APRS(AprsExtFlag9)},
      {kAprs + 0xAA, Form::Byte, 0, 0, 0, HV_APRS(AprsExtSel2)},
      {kAprs + 0xAB, Form::Byte, 0, 0, 0, HV_APRS(AprsExtSel3)},
  };
  r.tail.push_back(Elements<Ctx>(kAprs + 0xAC, Form::BcdFreq, 8, 4, HV_APRS_AT(AprsExtFreq)));

  // The text holds 60 characters; the image has room for a 61st, which a read drops.
  r.beacon.push_back({kAprsBeaconText, Form::CharText, 60, 61, 0, HV_APRS_TEXT(AprsTxText)});
  return r;
}

#undef HV_APRS
#undef HV_APRS_TEXT
#undef HV_APRS_AT

const Rows& Table() {
  static const Rows rows = Build();
  return rows;
}

}  // namespace

void SetCommDataByAprs() {
  // The option codec's private copy is not needed here: the APRS settings are only read.
  Option& opt = Data.DataHead.OptionData;
  Ctx ctx{opt, Data};
  APRS_Information& a = Data.AprsData;
  const Rows& t = Table();
  EncodePlace at("APRS settings", -1, a);

  Encode(t.head, ctx);
  at.SetField("AprsExtFlag1..8");
  Encode(t.flags, ctx);
  at.SetField(nullptr);
  Encode(t.tail, ctx);
  for (uint32_t j = 0; j < a.DigiAprsList.size(); ++j)
    ImageFields::Encode(kDigiEntryFields, a.DigiAprsList[j], MemoryMap::kDigiAprsList.Entry(j));
  Encode(t.beacon, ctx);
}

void GetAprsFromCommData() {
  Ctx ctx{Data.DataHead.OptionData, Data};
  const Rows& t = Table();
  Decode(t.head, ctx);
  Decode(t.flags, ctx);
  Decode(t.tail, ctx);
  APRS_Information& a = Data.AprsData;
  for (uint32_t j = 0; j < a.DigiAprsList.size(); ++j)
    ImageFields::Decode(kDigiEntryFields, a.DigiAprsList[j], MemoryMap::kDigiAprsList.Entry(j));
  Decode(t.beacon, ctx);
}

}  // namespace ModComm
