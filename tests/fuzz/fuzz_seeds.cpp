// Writes the seed files of a harness into a folder, from the fixture writers:
//   fuzz_seeds <folder> [harness]     (file_open_fuzz when none is named)
// Each writer below says what it writes; a harness without one has only its saved inputs.
#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exchange/csv_fixture.h"
#include "exchange/list_export.h"
#include "file/container.h"
#include "file/file_versions.h"
#include "fuzz/radio_image_baseline.h"
#include "link/picture.h"
#include "model/model_identity.h"
#include "model/packed_contact.h"
#include "model/prefile.h"
#include "platform/numfmt.h"
#include "support/aprs_dat_fixture.h"
#include "support/full_codeplug.h"
#include "support/r610hb_fixture.h"
#include "support/scripted_ui.h"
#include "support/sibling_fixture.h"
#include "support/version_fixture.h"

namespace {

void Write(const std::string& path, const std::vector<uint8_t>& bytes) { VersionFixture::WriteFile(path, bytes); }

// A small codeplug with an entry in the main lists.
void Fill(CodeplugData& d) {
  for (int i = 0; i < 3; ++i) {
    Codeplug::CHs(d)[i].Valid = 1;
    Codeplug::CHs(d)[i].RX_Fre = 145.5 + i;
    Codeplug::CHs(d)[i].Name.Set(std::u16string_view(u"CH"));
  }
  Codeplug::Zones(d)[0].Valid = 1;
  Codeplug::Zones(d)[0].CH_Count = 2;
  Codeplug::Zones(d)[0].CH_Index[0] = 0;
  Codeplug::Zones(d)[0].CH_Index[1] = 1;
  Codeplug::Contacts(d)[0].Valid = 1;
  Codeplug::Contacts(d)[0].Code = 2620001;
  Codeplug::RX_Contacts(d)[0].Valid = 1;
  Codeplug::RX_Contacts(d)[0].Code = 2620002;
  Codeplug::CBs(d)[0].Valid = 1;
  Codeplug::CBs(d)[0].Num = 3;
  Codeplug::CBs(d)[0].CallID.Set(std::u16string_view(u"123"));
  Codeplug::AutoRepFreqs(d)[0] = 5.0;
}

// Calls `write(kind)` for a new codeplug ("new") and for the small filled one ("filled"), the
// live data holding each.
void ForBothCodeplugs(const std::function<void(const std::string&)>& write) {
  ModPreFile::NewFileData();
  write("new");
  Fill(Data);
  write("filled");
}

// A new codeplug and a small filled one in every data version and in the older optimised
// layout.
void FileOpenSeeds(const std::string& dir) {
  ForBothCodeplugs([&](const std::string& kind) {
    for (int v = Mod_FileVersion::kOldestDataVersion; v <= Mod_FileVersion::kCurrentDataVersion; ++v) {
      const auto image = VersionFixture::WriteImage(Data, v);
      Write(dir + "/" + kind + "-" + std::to_string(v) + ".rdt", VersionFixture::Container(VersionFixture::Tag(v), image));
    }
    Write(dir + "/" + kind + "-optimised.rdt", VersionFixture::WriteOptimisedLayout(Data));
  });
}

// The version's offset from the oldest, then the image (both contact forms).
void DataImageSeeds(const std::string& dir) {
  ForBothCodeplugs([&](const std::string& kind) {
    for (int v = Mod_FileVersion::kOldestDataVersion; v <= Mod_FileVersion::kCurrentDataVersion; ++v)
      for (bool packed : {false, true}) {
        std::vector<uint8_t> bytes{static_cast<uint8_t>(v - Mod_FileVersion::kOldestDataVersion)};
        const auto image = VersionFixture::WriteImage(Data, v, packed);
        bytes.insert(bytes.end(), image.begin(), image.end());
        Write(dir + "/" + kind + "-" + std::to_string(v) + (packed ? "-packed" : "") + ".bin", bytes);
      }
  });
}

// The record count, then a stream of that many database contacts from the full codeplug's
// writer.
void PackedContactSeeds(const std::string& dir) {
  for (uint32_t n : {0u, 1u, 3u, 20u}) {
    ModPreFile::NewFileData();
    for (uint32_t i = 0; i < n; ++i) TestSupport::MakeDatabaseContact(Codeplug::RX_Contacts(FileData).Mutable(i), 1, i);
    Mod_Contact_Compression::SetCompressionByRxContacts(FileData);
    const auto stream = Mod_Contact_Compression::ContactCompressData();
    std::vector<uint8_t> bytes{static_cast<uint8_t>(n)};
    bytes.insert(bytes.end(), stream.begin(), stream.begin() + Mod_Contact_Compression::ContactCompressLen);
    Write(dir + "/contacts-" + std::to_string(n) + ".bin", bytes);
  }
}

// Every band mode's band string, and the number and frequency texts of a channel, an FM and
// an air-band channel as the program writes them.
void NumberTextSeeds(const std::string& dir) {
  const auto text = [&](const std::string& name, const std::string& t) { Write(dir + "/" + name, {t.begin(), t.end()}); };
  for (int mode = 0; mode < ModModel::BandModeCount; ++mode) text("band-" + std::to_string(mode), Mod_Band::GetBandStr(mode));
  ModPreFile::NewFileData();
  Fill(Data);
  text("channel", NumFmt::Format(Codeplug::CHs(Data)[0].RX_Fre, "#0.00000"));
  text("fm", NumFmt::Format(88.1, "#0.00"));
  text("am", NumFmt::Format(118.025, "#0.00000"));
  text("general", NumFmt::General(-0.000125));
  text("exponent", " -1.25e2 ");
  text("hex", "&H1F");
}

// The road byte (0 .bin, 1 picture file, 2 bitmap; dialog 0), then a picture: a .bin of a
// colour ramp, the same as .bmp and .jpg, and a bitmap of another size in memory.
void PictureSeeds(const std::string& dir) {
  QImage img(200, 150, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x, y, (x + y) % 256));
  std::vector<uint8_t> bin{0};
  for (int x = 0; x < Mod_Pic::kPicWidth; ++x)
    for (int y = 0; y < Mod_Pic::kPicHeight; ++y) {
      const QRgb p = img.pixel(x, y);
      const uint16_t v = Mod_Pic::Rgb565(static_cast<uint8_t>(qBlue(p)), static_cast<uint8_t>(qGreen(p)),
                                         static_cast<uint8_t>(qRed(p)));
      bin.push_back(static_cast<uint8_t>(v / 256));
      bin.push_back(static_cast<uint8_t>(v % 256));
    }
  Write(dir + "/ramp.bin", bin);
  for (const char* format : {"BMP", "JPG"}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    std::vector<uint8_t> file{1};
    file.insert(file.end(), bytes.begin(), bytes.end());
    Write(dir + "/ramp." + format, file);
  }
  const QImage small = img.scaled(60, 50).convertToFormat(QImage::Format_RGB888);
  std::vector<uint8_t> bitmap{2, 60, 0, 50, 0, 180, 0, 24, 0};
  for (int y = 0; y < small.height(); ++y) {
    const uchar* line = small.constScanLine(y);
    for (int x = 0; x < small.width(); ++x) {
      bitmap.push_back(line[3 * x + 2]);   // blue, green, red
      bitmap.push_back(line[3 * x + 1]);
      bitmap.push_back(line[3 * x]);
    }
  }
  Write(dir + "/ramp-60x50.bitmap", bitmap);
}

// A small file and one with a channel, a radio ID and a database contact, of the first and the
// last data version of every sibling model, from the sibling fixture writers.
void SiblingOpenSeeds(const std::string& dir) {
  using namespace SiblingFixture;
  const auto fill = [](auto& in) {
    in.lists["Channel"].entries = {
        Entry{.index = 0, .fields = {{"RX_Fre", 438.5}, {"Offset_Fre", 5.0}, {"Dup", int64_t{1}}, {"Type", int64_t{1}},
                                     {"Name", std::string("Digital")}, {"CC", int64_t{3}}, {"Slot", int64_t{1}}}},
        Entry{.index = 5, .fields = {{"RX_Fre", 145.5}, {"Type", int64_t{0}}, {"Name", std::string("Analog")}}}};
    in.lists["Person"].entries = {Entry{.index = 0, .fields = {{"Code", int64_t{3100123}}, {"Name", std::string("Me")}}}};
    in.rxContacts.contacts = {{.code = 2620001, .id = 1, .name = "Contact", .city = "City", .callSign = "CALL"}};
  };
  struct Kind {
    const char* model;
    int first, last;
    std::vector<uint8_t> (*block)(const Pxtw5xInput&);
  };
  for (const Kind& k : {Kind{"PXTW5X", 1231, 1274, Pxtw5xBlock}, Kind{"R620HB", 1231, 1295, R620hbBlock},
                        Kind{"PX-TW5", 1231, 1243, PxTw5Block}, Kind{"R150HB", 1231, 1280, R150hbBlock},
                        Kind{"R620HBII", 1231, 1297, R620hbiiBlock}}) {
    for (int v : {k.first, k.last})
      for (bool filled : {false, true}) {
        Pxtw5xInput in{.version = v};
        in.values = {{"Model", std::string(k.model)}, {"Version", std::string("V100")}, {"ContactPackFlag", int64_t{1}}};
        if (filled) fill(in);
        Write(dir + "/" + k.model + "-" + std::to_string(v) + (filled ? "-filled" : "") + ".dat",
              SiblingFixture::Container(Tag(v), k.block(in)));
      }
  }
  for (bool tw : {false, true})
    for (int v : {1000, tw ? 1028 : 1035})
      for (bool filled : {false, true}) {
        R440mbiiInput in{.version = v, .tw500 = tw};
        in.values = {{"Model", std::string(tw ? "TW500" : "R440MB2")}, {"Version", std::string("V100")},
                     {"ContactCompressionFlag", int64_t{1}}};
        if (filled) fill(in);
        Write(dir + "/" + (tw ? "TW500-" : "R440MB2-") + std::to_string(v) + (filled ? "-filled" : "") + ".dat",
              SiblingFixture::Container(Tag(v), R440mbiiBlock(in)));
      }
  for (int v : {1231, 1244})
    for (bool filled : {false, true}) {
      R610HBFixture::Content c;
      if (filled) {
        c.channels = {{.index = 0, .rx = 145.5, .name = "Analog"}};
        c.persons = {{.index = 0, .code = 3100123, .name = "Me"}};
        c.rxContacts = {{.index = 0, .code = 2620001, .name = "Contact"}};
      }
      Write(dir + "/R610HBE-" + std::to_string(v) + (filled ? "-filled" : "") + ".dat", R610HBFixture::Container(c, v));
    }
}

// Patches that write the starting image's own bytes back: one per area the small codeplug
// fills (its first entry in use, up to 255 bytes), one for all of them, and none.
void RadioImageSeeds(const std::string& dir) {
  RadioImageBaseline::MakeCodeplug();
  if (!RadioImageBaseline::EncodeLive()) std::fprintf(stderr, "the starting codeplug does not encode\n");
  const auto areas = MemoryMap::Areas();
  const auto image = ModComm::CommData();
  std::vector<uint8_t> all;
  Write(dir + "/none.bin", {});
  for (std::size_t k = 0; k < areas.size(); ++k) {
    const MemoryMap::Area& a = areas[k];
    for (uint32_t e = 0; e < a.count && e < 64; ++e) {
      const uint32_t at = a.Entry(e);
      const uint32_t n = std::min<uint32_t>(a.entrySize, 255);
      if (std::all_of(image.begin() + at, image.begin() + at + n, [](uint8_t b) { return b == 0 || b == 0xFF; })) continue;
      std::vector<uint8_t> patch{static_cast<uint8_t>(k), static_cast<uint8_t>(e), static_cast<uint8_t>(e >> 8), 0, 0,
                                 static_cast<uint8_t>(n)};
      patch.insert(patch.end(), image.begin() + at, image.begin() + at + n);
      Write(dir + "/area-" + std::to_string(k) + ".bin", patch);
      all.insert(all.end(), patch.begin(), patch.end());
      break;
    }
  }
  Write(dir + "/all.bin", all);
}

// The list type, then its file as the export writes it from the list file tests' consistent
// codeplug, for every list type.
void ListImportSeeds(const std::string& dir) {
  const CsvFixture::Scope scope;
  CsvFixture::FillConsistent(Data);
  for (int type = 0; type < 22; ++type) {
    const std::string file = Mod_ListExport::BuildListFile(type);
    std::vector<uint8_t> bytes{static_cast<uint8_t>(type)};
    bytes.insert(bytes.end(), file.begin(), file.end());
    Write(dir + "/list-" + std::to_string(type) + ".csv", bytes);
  }
}

// Whole APRS information files (the reader refuses every other length): an empty one, one
// with a report of each kind and a weather report, and one with every slot of both lists used.
void AprsDatSeeds(const std::string& dir) {
  using TestSupport::DatPacket;
  using TestSupport::DatWeather;
  DatPacket msg;
  msg.callSign = "OE3XYZ";
  msg.ssid = 7;
  msg.kind = 4;
  msg.rxTime = "2024-5-17 8:30:15";
  msg.text = ":DL1ABC   :Hi, \"Joe\"";
  DatPacket pos;
  pos.callSign = "DL1ABC";
  pos.ssid = 9;
  pos.info = '!';
  pos.symbolTable = '/';
  pos.symbolCode = 91;
  pos.direction = 45;
  pos.distance = 1500;
  pos.percent = "80";
  pos.temperature = "21";
  pos.rxTime = "2024-12-1 23:5:0";
  pos.path = {"WIDE1-1", "WIDE2-1", "", ""};
  pos.text = "On the road";
  pos.course = "090";
  pos.speed = "010";
  pos.altitude = "001000";
  pos.latitude = "4903.50N";
  pos.longitude = "07201.75W";
  pos.kind = 1;
  DatPacket digi;
  digi.valid = 2;
  digi.callSign = "12ABCD";
  digi.distance = 999;
  digi.rxTime = "2024-1-2 3:4:5";
  digi.latitude = "4807.038N";
  digi.kind = 8;
  DatWeather wx;
  wx.callSign = "WX7";
  wx.ssid = 2;
  wx.rxTime = "2024-5-17 9:0:0";
  wx.wxTime = "17083000";
  wx.windDir = "220";
  wx.windSpeed = "004";
  wx.temp = "072";
  wx.humidity = "50";
  wx.pressure = "09900";
  Write(dir + "/empty.dat", TestSupport::AprsDatBytes(0, 0, {}, {}));
  Write(dir + "/kinds.dat", TestSupport::AprsDatBytes(3, 1, {msg, pos, digi}, {wx}));
  constexpr int kSlots = 513;
  std::vector<DatPacket> packets;
  std::vector<DatWeather> weather;
  for (int i = 0; i < kSlots; ++i) {
    packets.push_back(i % 3 == 0 ? msg : i % 3 == 1 ? pos : digi);
    packets.back().ssid = static_cast<uint8_t>(i % 16);
    weather.push_back(wx);
    weather.back().ssid = static_cast<uint8_t>(i % 16);
  }
  Write(dir + "/full.dat", TestSupport::AprsDatBytes(kSlots, kSlots, packets, weather));
}

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, void (*)(const std::string&)> writers = {
      {"file_open_fuzz", FileOpenSeeds},
      {"data_image_fuzz", DataImageSeeds},
      {"packed_contact_fuzz", PackedContactSeeds},
      {"number_text_fuzz", NumberTextSeeds},
      {"picture_fuzz", PictureSeeds},
      {"sibling_open_fuzz", SiblingOpenSeeds},
      {"radio_image_fuzz", RadioImageSeeds},
      {"list_import_fuzz", ListImportSeeds},
      {"aprs_dat_fuzz", AprsDatSeeds},
  };
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s <folder> [harness]\n", argv[0]);
    return 2;
  }
  const std::string harness = argc == 3 ? argv[2] : "file_open_fuzz";
  if (!writers.count(harness)) return 0;   // a harness whose seeds are its saved inputs
  UI::ScriptedUI ui;
  ModMain::InitModelIdentity();
  writers.at(harness)(argv[1]);
  return 0;
}
