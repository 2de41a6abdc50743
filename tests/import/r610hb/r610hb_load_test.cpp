// R610HB files opened through the file dispatch (its model and data-version checks are rows
// of sibling_open_refusals_test.cpp): container files on the shared sibling road, and the older raw-record files (counted and full-array,
// packed and plain contacts, old receive group records, the older header), with what a
// failure leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "file/container.h"
#include "file/data_image.h"
#include "file/old_layout.h"
#include "import/r610hb/r610hb_load.h"
#include "import/r610hb/r610hb_records.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "model/rx_contacts.h"
#include "support/r610hb_fixture.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"
#include "support/shown.h"
#include "import/r610hb/r610hb_reader_scope.h"

namespace {

using namespace Mod_R610HB_Load_File;
using namespace R610HBFixture;

std::string Text(std::u16string_view raw) { return Utf::ToU8(std::u16string(ModShowFreFun::RTrimNulView(raw))); }
template <std::size_t N>
std::string Text(const FixedText<N>& t) {
  return Text(t.raw());
}

// ExpectSample checks this content value by value, so a change here needs the same change there.
// Indexes are list positions: 4 and 4001 for the channels, 0 and 9999 for the contacts, 7 for the
// RX contact.
Content Sample() {
  Content c;
  c.band = 7;
  FxChannel ch{4};
  ch.rx = 438.5;
  ch.name = "Rep 5";
  ch.type = 1;
  ch.ownId = 0;
  FxChannel vfo{4001};
  vfo.rx = 145.5;
  vfo.name = "VFO B";
  c.channels = {ch, vfo};
  c.persons = {{0, 3101234, "Me"}};
  // Member 4 is listed twice, so three members go in and a load must leave two.
  c.zones = {{2, {4, 4, 4001}, 4, 4001, "Zone 3"}};
  FxScan scan{0};
  scan.name = "Scan 1";
  scan.pri1 = 2;
  scan.members = {{0, 4}};
  c.scans = {scan};
  c.cbs = {{0, "12345", "Book"}};
  c.contacts = {{0, 1, 9, 0, "TG 9", "", "", "", "", ""}, {9999, 0, 262, 0, "Ann", "", "DL1ABC", "", "", ""}};
  // The closing true is the friend flag. A version 1231 container loads without it, which is why
  // ExpectSample takes the expected flag as a parameter.
  c.rxContacts = {{7, 0, 2620001, 0, "Bob", "", "DL2XYZ", "", "", "", true}};
  c.messages = {{0, "Hello"}};
  c.fms = {{0, 1, 98.5}};
  c.groups = {{0, "Group 1", {0, 9999}}};
  c.startChar = "HI";
  return c;
}

class R610HBLoadTest : public ::testing::Test {
 protected:
  // The records and the live data are global, so each test resets them. The reader is already
  // installed here, because gtest constructs the fixture's members before it calls SetUp.
  void SetUp() override {
    ModMain::InitModelIdentity();
    ModInitData::InitAllData();
    ModPreFile::GetCurAllData();
    Mod_R610HB::ClearRecords();
    // ExpectSample looks for 0, so a load that leaves this value alone fails there.
    ModPreFile::IsNewFile = -1;
    // An unsaved edit on top of the open codeplug.
    Codeplug::CHs(Data)[20].Valid = 1;
    // Position 20 is not in Sample(): a successful load must empty it, and a refused load must
    // keep it, since the snapshots are taken with this edit in place.
    Codeplug::CHs(Data)[20].Name.Set(std::string_view("Unsaved"));
    ui.Clear();
  }

  // Writes the bytes to the scratch folder, makes that path the current file and opens it through
  // the dispatch; a nonzero result counts as success. The live data carry over from one Open to
  // the next within a test.
  bool Open(const std::vector<uint8_t>& bytes) {
    const std::string path = dir / "file.dat";
    WriteFile(path, bytes);
    ModPreFile::CurFileName = path;
    return Shown::OpenDataFile(0) != 0;
  }

  // The live data hold the sample's content.
  void ExpectSample(bool friends = true) {
    EXPECT_EQ(Codeplug::CHs(Data)[20].Valid, 0);
    EXPECT_EQ(Codeplug::CHs(Data)[4].Valid, 1);
    EXPECT_DOUBLE_EQ(Codeplug::CHs(Data)[4].RX_Fre, 438.5);
    EXPECT_EQ(Text(Codeplug::CHs(Data)[4].Name), "Rep 5");
    EXPECT_EQ(Text(Codeplug::CHs(Data)[4001].Name), "VFO B");
    EXPECT_EQ(Codeplug::Persons(Data)[0].Code, 3101234);
    EXPECT_EQ(Text(Codeplug::Zones(Data)[2].ZoneName), "Zone 3");
    EXPECT_EQ(Codeplug::Zones(Data)[2].CH_Count, 2);   // the repeated member removed
    EXPECT_EQ(Text(Codeplug::Scans(Data)[0].Name), "Scan 1");
    EXPECT_EQ(Text(Codeplug::CBs(Data)[0].CBName), "Book");
    EXPECT_EQ(Codeplug::Contacts(Data)[0].Code, 9);
    EXPECT_EQ(Codeplug::Contacts(Data)[0].Call_Type, 1);
    EXPECT_EQ(Text(Codeplug::Contacts(Data)[9999].CallSign), "DL1ABC");
    EXPECT_EQ(Codeplug::RX_Contacts(Data)[7].Code, 2620001);
    EXPECT_EQ(Codeplug::RX_Contacts(Data)[7].MyFriend, friends ? 1 : 0);
    EXPECT_EQ(Text(Codeplug::PreSMSs(Data)[0].Context), "Hello");
    EXPECT_DOUBLE_EQ(Codeplug::FMs(Data)[0].RxFre, 98.5);
    EXPECT_EQ(Text(Codeplug::GCalls(Data)[0].G_Name), "Group 1");
    EXPECT_EQ(Codeplug::GCalls(Data)[0].G_Count, 2);
    EXPECT_EQ(ModPreFile::IsNewFile, 0);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, "Load File OK");
  }

  // Declared first and so destroyed last: the reader's hooks stay in place until ui and dir are
  // gone.
  R610HBTest::ReaderScope reader;
  UI::ScriptedUI ui;
  TestSupport::ScratchDir dir;
};

TEST_F(R610HBLoadTest, ContainerFilesOfEveryDataVersionOpenAndKeepTheBandMode) {
  const int16_t band = ModMain::BandType;
  // 1231 lies below the 1233 limit for the friend flag, 1237 and 1244 above it, so both outcomes
  // are tried.
  for (int v : {1231, 1237, 1244}) {
    SCOPED_TRACE(v);
    ui.Clear();
    ASSERT_TRUE(Open(Container(Sample(), v)));
    ExpectSample(v > 1233);
    EXPECT_EQ(ModMain::BandType, band);
    EXPECT_EQ(Text(Codeplug::DataHead(Data).Model), "R440MB");
  }
}

TEST_F(R610HBLoadTest, AFailedContainerLoadChangesNothing) {
  const std::vector<uint8_t> good = Block(Sample(), 1244);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  // The length is a little-endian 32-bit number in bytes 5 to 8, after the five characters V1244.
  // Bytes 0, 0, 0, 0x80 read as 0x80000000, the lowest signed value, which has no positive
  // counterpart in 32 bits.
  std::vector<uint8_t> minLength = Container("V1244", good);
  minLength[5] = 0, minLength[6] = 0, minLength[7] = 0, minLength[8] = 0x80;
  std::vector<uint8_t> beyond = Container("V1244", good);
  // Byte 7 counts units of 65536, so 0x10 here stands for 1,048,576 bytes.
  beyond[7] = 0x10;
  const Case cases[] = {
      {"damaged block", Container("V1244", std::vector<uint8_t>(good.begin(), good.end() - 3)), "Get_FileData_Ver_Error"},
      {"length -2147483648", minLength, ""},
      {"length beyond the file", beyond, ""},
  };
  const CodeplugSnapshot before(Data);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.Clear();
    EXPECT_FALSE(Open(c.bytes));
    EXPECT_TRUE(Data == before.data());
    ASSERT_FALSE(ui.messages.empty());
    if (*c.message) {
      EXPECT_EQ(ui.messages[0].text.rfind(c.message, 0), 0u) << ui.messages[0].text;
    }
    for (const auto& m : ui.messages) EXPECT_NE(m.text, "Load File OK");
  }
}

TEST_F(R610HBLoadTest, OlderCountedFilesOpenWithPlainOrPackedContactsAndOldGroups) {
  for (bool packed : {false, true})
    for (bool groupExt : {true, false}) {
      SCOPED_TRACE(std::string(packed ? "packed" : "plain") + (groupExt ? " groups" : " old groups"));
      ui.Clear();
      OldFile f;
      f.packed = packed;
      f.groupExt = groupExt;
      ASSERT_TRUE(Open(OldLayout(Sample(), f)));
      ExpectSample();
      EXPECT_EQ(Text(Codeplug::DataHead(Data).OptionData.Start_Char), "HI");
    }
}

TEST_F(R610HBLoadTest, OlderFilesAdoptTheirBandModeOnlyWhenItIsOneOfOurs) {
  OldFile f;
  Content c = Sample();
  c.band = 5;
  ASSERT_TRUE(Open(OldLayout(c, f)));
  EXPECT_EQ(ModMain::BandType, 5);
  EXPECT_EQ(Codeplug::DataHead(Data).Band, 5);

  c.band = 25;   // not a band mode of this program: the import goes on, the band stays
  ASSERT_TRUE(Open(OldLayout(c, f)));
  // The 5 comes from the load before, so these steps depend on their order.
  EXPECT_EQ(ModMain::BandType, 5);

  // A failed read leaves the band mode as it was.
  c.band = 3;
  c.channels.push_back(FxChannel{9});
  std::vector<uint8_t> bytes = OldLayout(c, f);
  // The cut makes the read fail. Band 3 differs from the current 5, so a band adopted before the
  // read had succeeded would show.
  bytes.resize(bytes.size() / 2);
  EXPECT_FALSE(Open(bytes));
  EXPECT_EQ(ModMain::BandType, 5);
}

TEST_F(R610HBLoadTest, OlderFileDetails) {
  // Scan priority channels of the older numbering are raised by one; 0 stays 0.
  Content c = Sample();
  // With pri1 at 2, the two fields show both sides of the rule: 2 becomes 3, while 0 must not
  // become 1.
  c.scans[0].pri2 = 0;
  OldFile f;
  f.scanPriCurrent = false;
  ASSERT_TRUE(Open(OldLayout(c, f)));
  EXPECT_EQ(Codeplug::Scans(Data)[0].Scn_PriorityCH1, 3);
  EXPECT_EQ(Codeplug::Scans(Data)[0].Scn_PriorityCH2, 0);

  // Channel records with IDs 5 and 9 land at positions 4 and 8; every other is free.
  Content ids;
  // FxChannel takes the position, and the ID in the file is one higher: 4 is stored as 5 and 8 as
  // 9.
  ids.channels = {FxChannel{4}, FxChannel{8}};
  ASSERT_TRUE(Open(OldLayout(ids, OldFile{})));
  for (std::size_t i = 0; i < kChannelSlots; ++i) ASSERT_EQ(Codeplug::CHs(Data)[i].Valid > 0, i == 4 || i == 8) << i;

  // The file of the older length takes the older header.
  OldFile old;
  // The older header has 13042 bytes against 12642, and groups such as Tone5 sit 400 bytes later
  // (414 against 14), so Start_Char is only found with the matching header.
  old.oldHeader = true;
  ASSERT_TRUE(Open(OldLayout(Sample(), old)));
  ExpectSample();
  EXPECT_EQ(Text(Codeplug::DataHead(Data).OptionData.Start_Char), "HI");
}

TEST_F(R610HBLoadTest, FullArrayFilesReadEveryRecord) {
  // A smaller RX-contact list keeps the file small; the layout follows the list's size.
  SiblingImport::Registry()[0].AllocateRxContacts = [](int32_t) { Mod_R610HB::AllocateRxContacts(16); };
  // rxEntries must equal the 16 given to the hook above, or file and reader would disagree on
  // where the next section starts. The sample's RX contact at 7 fits. ReaderScope removes the
  // replaced hook after the test.
  OldFile f;
  f.counted = false;
  f.rxEntries = 16;
  Content c = Sample();
  c.groups[0].members = {0, 9999, 5};
  ASSERT_TRUE(Open(OldLayout(c, f)));
  EXPECT_EQ(Codeplug::CHs(Data)[4].Valid, 1);
  EXPECT_EQ(Text(Codeplug::CHs(Data)[4001].Name), "VFO B");
  EXPECT_EQ(Codeplug::RX_Contacts(Data)[7].Code, 2620001);
  EXPECT_EQ(Codeplug::GCalls(Data)[0].G_Count, 3);
  EXPECT_EQ(Codeplug::GCalls(Data)[0].G_Call[2], 5);
  EXPECT_EQ(Mod_R610HB::R610HB_Head.Option.ContactOutSetEn, 1);
}

TEST_F(R610HBLoadTest, DamagedOlderFilesShowText99113AndChangeNothing) {
  const std::string text99113 = ModFunLang::GetLangText(99113, "OTHER");
  auto counted = [](const Content& c) { return OldLayout(c, OldFile{}); };
  // The counts are 32-bit numbers directly after the 12642-byte header. Count k sits at 12642 +
  // 4k, so the RX count, k = 6, is at 12666.
  auto patchCount = [&](int k, int32_t v) {
    std::vector<uint8_t> b = counted(Sample());
    std::memcpy(&b[12642 + 4 * static_cast<std::size_t>(k)], &v, 4);
    return b;
  };
  Content wrongModel = Sample();
  wrongModel.version = "V103";
  Content manyOld = Sample();
  manyOld.groups[0].members = std::vector<int>(15, 1);
  OldFile oldGroups;
  oldGroups.groupExt = false;
  Content badId = Sample();
  std::vector<uint8_t> idBeyond = counted(badId);
  // The first channel record's ID.
  const int16_t id = 4003;
  // The records begin 400 bytes after the header, at 13042, and a channel record begins with its
  // two-byte ID. IDs are one above the position, so 4003 would mean position 4002.
  std::memcpy(&idBeyond[12642 + 400], &id, 2);
  Content friends = Sample();
  friends.rxContacts[0].index = 199999;
  std::vector<uint8_t> friendBeyond = counted(friends);
  // The offset below counts back from the end: 106 for R610HB_Optional_Ex, 145 for
  // R610HB_APRS_Information, 32 for the four Doubles and 4 for the index itself, 287 in all. A
  // size change in those records moves it.
  const int32_t far = 200000;
  // The friend index is the last Long before the four Doubles, the APRS and start-up blocks.
  std::memcpy(&friendBeyond[friendBeyond.size() - 106 - 145 - 32 - 4], &far, 4);
  std::vector<uint8_t> packedBeyond = OldLayout(Sample(), OldFile{true, true});
  // The largest signed 32-bit number: adding it to a position in 32 bits overflows.
  const int32_t huge = 0x7FFFFFFF;
  // The contact section's length follows the counted records; find it by its value.
  const std::vector<uint8_t> section = Packed(Sample().contacts);
  const int32_t len = static_cast<int32_t>(section.size());
  // Both the length and the bytes after it have to match, since the same number may occur in an
  // unrelated record. Only the first hit is patched.
  for (std::size_t i = 12642 + 400; i + 4 < packedBeyond.size(); ++i)
    if (std::memcmp(&packedBeyond[i], &len, 4) == 0 && std::equal(section.begin(), section.end(), packedBeyond.begin() + static_cast<std::ptrdiff_t>(i) + 4)) {
      std::memcpy(&packedBeyond[i], &huge, 4);
      break;
    }

  std::vector<uint8_t> headerOnly = counted(Sample());
  headerOnly.resize(12642);
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"another model version", counted(wrongModel)},
      {"channel count beyond the list", patchCount(0, 4003)},
      {"negative count", patchCount(1, -1)},
      {"RX count beyond the list", patchCount(6, 200001)},
      {"file shorter than its counts", patchCount(4, 128)},
      {"record ID beyond the list", idBeyond},
      {"old group of 15 members", OldLayout(manyOld, oldGroups)},
      {"friend index beyond the list", friendBeyond},
      {"packed section beyond the file", packedBeyond},
      {"header only", headerOnly},
  };
  // The file image is compared as well as the live data, so a load that fills either one before it
  // is refused fails here.
  const CodeplugSnapshot before(Data), image(FileData);
  const int16_t band = ModMain::BandType;
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    ui.Clear();
    EXPECT_FALSE(Open(bytes));
    EXPECT_TRUE(Data == before.data());
    EXPECT_TRUE(FileData == image.data());
    EXPECT_EQ(ModMain::BandType, band);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind(text99113, 0), 0u) << ui.messages[0].text;
  }
}

TEST_F(R610HBLoadTest, APackedSectionShorterThanItsCountSaysSoAndGoesOn) {
  Content c = Sample();
  std::vector<uint8_t> bytes = OldLayout(c, OldFile{true, true});
  // Count two RX contacts where the section holds one.
  int32_t two = 2;
  // The section itself stays unchanged, so the reader runs out of data after the first contact,
  // which must still be kept.
  std::memcpy(&bytes[12642 + 6 * 4], &two, 4);
  ASSERT_TRUE(Open(bytes));
  std::vector<std::string> texts = ui.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Open file RX_Contact Error!"), 1);
  EXPECT_EQ(texts.back(), "Load File OK");
  EXPECT_EQ(Codeplug::RX_Contacts(Data)[7].Code, 2620001);
}

}  // namespace
