#pragma once
// The radio memory image the radio-image harness starts every run from, and the form of its
// inputs: a small codeplug (a new one with a radio ID, two channels in a zone, list and
// database contacts, an address book entry, a message, an auto-repeater offset) encoded into
// the image. An input is a list of patches, each
//   area (1 byte, an index into MemoryMap::Areas()), entry (2 bytes), offset in the entry
//   (2 bytes), length n (1 byte), then n bytes
// written over the image (cut to the entry); bytes after the last whole patch are ignored.
#include <cstdint>
#include <string_view>

#include "image/codec_all.h"
#include "image/comm.h"
#include "image/memory_map.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/records/channel.h"
#include "model/rx_contacts.h"
#include "support/full_codeplug.h"
#include "support/shown.h"

namespace RadioImageBaseline {

using namespace Shown;

inline void MakeCodeplug() {
  ClearCodeplugData(Data);
  ClearCodeplugData(FileData);
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();
  for (uint32_t i = 0; i < 40; ++i) TestSupport::MakeDatabaseContact(Codeplug::RX_Contacts(Data)[i], 7, i);
  for (uint32_t i = 0; i < 4; ++i) {
    Contact& c = Codeplug::Contacts(Data)[i];
    TestSupport::MakeDatabaseContact(c, 11, i);
    c.Code = static_cast<int32_t>(1000 + i);
    c.Call_Type = static_cast<int16_t>(i % 2);
  }
  for (int i = 0; i < 2; ++i) {
    ChannelData& ch = Codeplug::CHs(Data)[static_cast<std::size_t>(i)];
    ch.Valid = 1;
    ch.RX_Fre = i ? 438.5 : 145.5;
    ch.Type = static_cast<uint8_t>(i);
    ch.Name.Set(std::u16string_view(i ? u"Digital" : u"Analog"));
  }
  SelfCodeData& id = Codeplug::Persons(Data)[0];
  id.Valid = 1;
  id.Code = 2620123;
  id.Name.Set(std::string_view("My Radio"));
  Zone& z = Codeplug::Zones(Data)[0];
  z.Valid = 1;
  z.CH_Count = 2;
  z.CH_Index[0] = 0;
  z.CH_Index[1] = 1;
  z.ZoneName.Set(std::string_view("Zone 1"));
  CommunicationUnit& cb = Codeplug::CBs(Data)[0];
  cb.Valid = 1;
  cb.CallID.Set(std::u16string_view(u"12345"));
  cb.Num = 5;
  cb.CBName.Set(std::u16string_view(u"Base"));
  SMSData& m = Codeplug::PreSMSs(Data)[0];
  m.Valid = 1;
  m.Context.Set(std::u16string_view(u"On my way"));
  Codeplug::AutoRepFreqs(Data)[0] = 5.0;
}

// Encodes the live data into a cleared image, every part selected. False when it does not
// encode.
inline bool EncodeLive() {
  Mod_AutoTest::IsNormalUse = -1;
  Mod_AutoTest::IsAutoTestOpen = 0;
  ModComm::ClearCommData();
  ModComm::ClearBlockMap();
  ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
  LastEncode() = {};
  EncodedAll(ModComm::SetCommDataByAll());
  return LastEncode().ok();
}

// Writes one patch at p over the image; returns the bytes it took, 0 at the end of the input.
inline std::size_t ApplyPatch(const uint8_t* p, std::size_t left) {
  if (left < 6 || left < 6u + p[5]) return 0;
  const auto areas = MemoryMap::Areas();
  const MemoryMap::Area& a = areas[p[0] % areas.size()];
  const uint32_t entry = static_cast<uint32_t>(p[1] | p[2] << 8) % a.count;
  const uint32_t offset = static_cast<uint32_t>(p[3] | p[4] << 8) % a.entrySize;
  const uint32_t n = std::min<uint32_t>(p[5], a.entrySize - offset);
  const uint32_t at = a.Entry(entry) + offset;
  const auto image = ModComm::CommData();
  for (uint32_t i = 0; i < n && at + i < image.size(); ++i) image[at + i] = p[6 + i];
  return 6u + p[5];
}

}  // namespace RadioImageBaseline
