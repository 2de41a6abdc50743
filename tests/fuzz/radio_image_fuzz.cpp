// Any bytes as patches over the radio memory image of a small codeplug (see
// radio_image_baseline.h for their form), then the decode of a whole radio read. A refused
// image leaves the live data, the model and the band as they were. Data that decode, with
// the values this program's files cannot hold reset as after every radio read, encode again,
// every part selected, to an image that decodes to the same data, all of it within range.
//
// Lossy by the radio's format, and so made equal before the comparison: a channel's 2-tone
// decode group "none" is stored like the first entry; an FM or air-band VFO whose bytes are no
// frequency decodes as not in use, which the encoder has no bytes for (it is written as it
// was cleared, and reads back as in use at 0 MHz); an address book number shorter than its
// digit count (an emptied one among them) reads back filled up with 0 digits; a zone's current
// channel (either side) that is not among its members is stored as member position 0 and reads
// back as the first member; a zone not in use stores both as member position 0.
// Not a loss but the rule of every write: its contact pre-pass closes the gaps of the contact
// list, the database and the address book in the live data, moving records forward and their
// references with them; the data are compared as they stand after that pre-pass, and the
// encode must leave them so.
// CI mutations: 60 (about 20 s on one core; scripts/fuzz.sh ci)
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "file/change_test.h"
#include "file/data_image.h"
#include "fuzz_support.h"
#include "image/contact_prepass.h"
#include "model/conversions.h"
#include "radio_image_baseline.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace Shown;

namespace {

constexpr const char* kName = "radio_image_fuzz";

std::string Last(const UI::ScriptedUI& ui) { return ui.Texts().empty() ? std::string() : ui.Texts().back(); }

void ForgetLossy(CodeplugData& d, bool fmVfoOff, bool amVfoOff) {
  for (ChannelData& c : Codeplug::CHs(d))
    if (c.R2ToneDecGroup < 1) c.R2ToneDecGroup = 1;
  for (CommunicationUnit& c : Codeplug::CBs(d)) {
    std::u16string id(ModShowFreFun::RTrimNulView(c.CallID.raw()));
    if (c.Num > 0 && id.size() < static_cast<std::size_t>(c.Num)) id.resize(std::min<std::size_t>(c.Num, c.CallID.size()), u'0');
    c.CallID.Set(std::u16string_view(id));
  }
  for (Zone& z : Codeplug::Zones(d)) {
    if (z.Valid <= 0 || z.CH_Count <= 0) {
      // A zone not in use stores its current channels as member position 0.
      const int16_t first = z.CH_Count > 0 && z.CH_Index[0] >= 0 && z.CH_Index[0] <= 3999 ? z.CH_Index[0] : 0;
      z.CurWorkCH = z.CurWorkCH_Sub = first;
      continue;
    }
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(z.CH_Count), z.CH_Index.size());
    const std::span<const int16_t> members(z.CH_Index.data(), count);
    for (int16_t* current : {&z.CurWorkCH, &z.CurWorkCH_Sub})
      if (std::find(members.begin(), members.end(), *current) == members.end()) *current = members[0];
  }
  if (fmVfoOff) Codeplug::FMs(d).back() = {};
  if (amVfoOff) Codeplug::AMs(d).back() = {};
}

}  // namespace

int RadioImageFuzz(const uint8_t* data, std::size_t size) {
  using FuzzSupport::Check;
  UI::ScriptedUI ui;
  static CodeplugSnapshot* baseline = [] {
    RadioImageBaseline::MakeCodeplug();
    return new CodeplugSnapshot(Data);
  }();
  baseline->RestoreTo(Data);
  ModMain::InitModelIdentity();
  Check(RadioImageBaseline::EncodeLive(), kName, "the starting codeplug does not encode: " + Last(ui));
  for (std::size_t at = 0, n; (n = RadioImageBaseline::ApplyPatch(data + at, size - at)) != 0;) at += n;

  ModComm::RadioBandCode = ModMain::BandType;
  ModComm::RadioBandStr = ModMain::BandStr;
  const std::string model = ModMain::CurModel, version = ModMain::CurModelVer, band = ModMain::BandStr;
  ui.Clear();
  if (!Decoded(ModComm::DecodeAllOrRestore())) {
    Check(Data == baseline->data(), kName, "a refused image changed the live data");
    Check(ModMain::CurModel == model && ModMain::CurModelVer == version && ModMain::BandStr == band, kName,
          "a refused image changed the model or the band");
    return 0;
  }
  {
    Mod_FileVersionFun::OutOfRange reset(true);
    Mod_FileVersion::NormaliseValues(Data, reset);
  }
  ui.Clear();
  ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
  Check(Encoded(ModComm::PrepareContactData()), kName, "decoded data do not encode: " + Last(ui));
  CodeplugSnapshot decoded(Data);
  ui.Clear();
  Check(RadioImageBaseline::EncodeLive(), kName, "decoded data do not encode: " + Last(ui));
  Check(ModPreFile::SameForChangeTest(Data, decoded.data()), kName,
        "the encode changed the live data beyond its pre-pass: " + FuzzSupport::FirstDifference(decoded.data(), Data));
  ui.Clear();
  Check(Decoded(ModComm::DecodeAllOrRestore()), kName, "the image of decoded data does not decode: " + Last(ui));
  {
    Mod_FileVersionFun::OutOfRange reset(true);
    Mod_FileVersion::NormaliseValues(Data, reset);
    Check(reset.Count() == 0, kName, "the image of decoded data holds values outside their range: " + reset.Message());
  }
  const bool fmVfoOff = Codeplug::FMs(decoded.data()).back().Valid <= 0, amVfoOff = Codeplug::AMs(decoded.data()).back().Valid <= 0;
  ForgetLossy(Data, fmVfoOff, amVfoOff);
  ForgetLossy(decoded.data(), fmVfoOff, amVfoOff);
  Check(ModPreFile::SameForChangeTest(Data, decoded.data()), kName,
        "the image of decoded data decodes to other data: " + FuzzSupport::FirstDifference(decoded.data(), Data));
  return 0;
}

HV_FUZZ_ENTRY(RadioImageFuzz)
