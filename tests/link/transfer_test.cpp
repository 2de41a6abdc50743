// Whole conversations with the simulated radio over a pseudo-terminal: what the radio saw,
// what arrived in the program, what the user was told.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "file/change_test.h"
#include "file/container.h"
#include "image/list_codecs.h"
#include "link_fixture.h"
#include "model/current_file.h"
#include "model/my_setup.h"
#include "model/records/data_head.h"
#include "platform/codepage.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "support/lcid_guard.h"
#include "support/log_time.h"
#include "support/shown.h"

using namespace Shown;

namespace link_test {
namespace {

using ModFun_Pro::kReadCodeplug;
using ModFun_Pro::kReadPicture;
using ModFun_Pro::kReadRadioInfo;
using ModFun_Pro::kWriteCodeplug;
using ModFun_Pro::RunTransfer;

// The reads of a conversation cut into runs of ascending addresses (one run per pass).
std::vector<std::vector<uint32_t>> Runs(const std::vector<uint32_t>& reads) {
  // An address that is not above the one before it opens a new run, so 0x10, 0x20, 0x10 gives two
  // runs: {0x10, 0x20} and {0x10}. A block read twice in a row splits a run as well, which is why
  // callers first take out the frames that were sent again. Two passes merge into one run if the
  // second starts above the end of the first.
  std::vector<std::vector<uint32_t>> runs;
  for (std::size_t i = 0; i < reads.size(); ++i) {
    // The test for i == 0 comes first: it keeps reads[i - 1] inside the vector and makes sure
    // runs.back() has a run to refer to.
    if (i == 0 || reads[i] <= reads[i - 1]) runs.emplace_back();
    runs.back().push_back(reads[i]);
  }
  return runs;
}

// Drops order and duplicates, so a run can be compared with the block sets that BlocksOf yields.
std::set<uint32_t> AsSet(const std::vector<uint32_t>& v) { return {v.begin(), v.end()}; }

// A conversation "PROGRAM", identity, ..., "END" whose middle frames all pass `middle`.
void ExpectConversation(const std::vector<Frame>& frames, bool (*middle)(const Frame&)) {
  // The indexing below needs three frames. A failed ASSERT returns from this helper, not from the
  // test that called it, so the caller goes on with its own checks.
  ASSERT_GE(frames.size(), 3u);
  EXPECT_TRUE(IsText(frames.front(), "PROGRAM"));
  EXPECT_TRUE(IsQuery(frames[1]));
  EXPECT_TRUE(IsText(frames.back(), "END"));
  // Writing i + 1 < size() leaves out the closing "END" without subtracting from an unsigned size.
  // A conversation of exactly three frames has no middle, and the loop then checks nothing.
  for (std::size_t i = 2; i + 1 < frames.size(); ++i) EXPECT_TRUE(middle(frames[i])) << "frame " << i;
}

// For write conversations, whose middle holds the read of the password block as well as the
// writes.
bool IsReadOrWrite(const Frame& f) { return IsRead(f) || IsWrite(f); }

// The pages of the digital contact database that a read takes, from the header the radio
// holds: 100,000 bytes from each 256 KiB page up to the end address.
std::set<uint32_t> DatabasePageBlocks(const SimRadio& sim) {
  // These four bytes lie in the block at 0x4840000, which a database read fetches in pass 3,
  // before it can know which pages to ask for.
  const auto h = sim.Peek(0x4840004, 4);
  // The end address is stored low byte first. The top byte is widened before the shift because a
  // value of 0x80 or more, shifted by 24 as an int, would run into the sign bit.
  const uint32_t end = h[0] | (h[1] << 8) | (h[2] << 16) | (static_cast<uint32_t>(h[3]) << 24);
  std::set<uint32_t> out;
  for (uint32_t page = 0x5500000; page <= end; page += 0x40000) {
    // The end address is itself part of the data, hence the + 1. With the end at page + 49,999 the
    // last page yields 50,000 bytes. An end that falls in the gap between two pages yields the
    // full 100,000, and the next page start is then beyond it, so the loop stops.
    const uint32_t length = page + 100000 >= end ? end - page + 1 : 100000;
    auto b = BlocksOf(page, length);
    out.insert(b.begin(), b.end());
  }
  return out;
}

// ---- reading the codeplug ----

TEST_F(LinkTest, ReadTakesThreePassesAndTheLiveDataBecomeTheRadios) {
  LoadRadioWithFixture();
  // The expected data are decoded from the radio's memory apart from the transfer. The two flags
  // stand for the same choice as CommObjSel[0] and [1] below and must agree with it, or the
  // comparison of the whole codeplug fails.
  const auto expected = DecodeRadio(0, 1);
  // Without this reset, data left from preparing the radio could match the expected ones even if
  // the read stored nothing.
  ResetLiveData();
  ResetImage();
  // The name and flag are set to values a successful read has to replace, so the checks for
  // "new.rdt" and IsNewFile below cannot pass by chance.
  ModPreFile::CurFileName = "/tmp/other.rdt";
  ModPreFile::IsNewFile = 0;
  // Element 0 selects the digital contact database and element 1 the other data. With the database
  // off, no page from 0x5500000 upward may be read.
  ModComm::CommObjSel[0] = 0;
  ModComm::CommObjSel[1] = 1;
  RecordingView view;
  ModFun_Pro::InstallTransferView(&view);
  sim.ClearFrames();

  ASSERT_TRUE(RunTransfer(kReadCodeplug));

  // A frame sent again repeats its address, which Runs would take for the start of another pass,
  // so the repeats go before the passes are counted.
  const auto frames = WithoutResentFrames(sim.Frames());
  ExpectConversation(frames, IsRead);
  const auto runs = Runs(Addresses(frames, IsRead));
  // This has to be fatal: runs[0] to runs[2] are indexed below.
  ASSERT_EQ(runs.size(), 3u) << "one ascending run per pass";
  // Pass 3: the contact bitmap and the password block.
  std::set<uint32_t> pass3 = BlocksOf(0x2640000, 1250);
  // The bitmap's 1250 bytes take 79 blocks of 16 (78 full ones and 2 bytes more). With the
  // password block, pass 3 comes to 80 reads.
  pass3.insert(0x2FA0020);
  EXPECT_EQ(AsSet(runs[0]), pass3);
  EXPECT_EQ(runs[0].size(), pass3.size());
  // Pass 2: fixed areas and index tables, among them the VFOs, the address book index, the
  // index entries of the 40 contacts in use (and no further ones), the AES keys.
  const std::set<uint32_t> pass2 = AsSet(runs[1]);
  EXPECT_EQ(pass2.size(), runs[1].size());
  // The radio is read in blocks of 16 bytes, so an address is rounded down to the start of its
  // block before it is looked up in the set.
  for (uint32_t a : {0xFC0800u, 0xFC2840u, 0x2900000u, 0x2900100u, 0x24C1500u, 0x25C0B10u, 0x1640880u})
    EXPECT_TRUE(pass2.count(a / 16 * 16)) << std::hex << a;
  for (uint32_t a : BlocksOf(0x24C4000, 16384)) EXPECT_TRUE(pass2.count(a));
  // An index entry has 4 bytes, so the 40 contacts take 160 bytes, or 10 blocks. Entry 64, tested
  // next, starts at offset 256, itself a block start, so a read of it would show up in the set.
  for (uint32_t a : BlocksOf(0x2600000, 4 * kFixtureContacts)) EXPECT_TRUE(pass2.count(a));
  EXPECT_FALSE(pass2.count(0x2600000 + 4 * 64)) << "index entry of a contact not in use";
  // Pass 1: the records in use, among them channel 1, the 40 contacts and the address book
  // entry; no database page.
  const std::set<uint32_t> pass1 = AsSet(runs[2]);
  EXPECT_EQ(pass1.size(), runs[2].size());
  for (uint32_t a : {0x800000u, 0x802000u, 0x2940000u}) EXPECT_TRUE(pass1.count(a)) << std::hex << a;
  // A contact record has 100 bytes, which is no multiple of 16, so neighbouring records share a
  // block: contact 2 starts at offset 100, inside the block at offset 96. Looking up in a set
  // accepts such a block for both records.
  for (uint32_t k = 0; k < kFixtureContacts; ++k)
    for (uint32_t a : BlocksOf(0x2680000 + k * 100, 100)) EXPECT_TRUE(pass1.count(a));
  // 0x5500000 is the first database page; lower_bound finds the end when no address at or above it
  // was read.
  EXPECT_EQ(pass1.lower_bound(0x5500000), pass1.end());

  EXPECT_TRUE(Data == expected->data()) << "the live data are not what the radio holds";
  // FileData is the state that unsaved changes are measured against, so a read has to bring it
  // along with the live data.
  EXPECT_TRUE(Data == FileData) << "the data read count as changed";
  EXPECT_EQ(ModPreFile::CurFileName, "new.rdt");
  EXPECT_TRUE(ModPreFile::IsNewFile);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Text(2004)});
  EXPECT_EQ(view.closed, 1);
  EXPECT_EQ(view.redrawn, 1);
  ASSERT_FALSE(view.values.empty());
  EXPECT_EQ(view.values.front(), 0);
  EXPECT_EQ(view.values.back(), 100);
  EXPECT_GE(std::count(view.values.begin(), view.values.end(), 100), 2) << "passes 2 and 1 each reach 100";
  // With type, step and handle back at zero no transfer counts as running and the port is closed.
  EXPECT_EQ(ModFun_Pro::CommType, 0);
  EXPECT_EQ(ModFun_Pro::CommStep, 0);
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
}

// Open, save, open gives back the opened codeplug byte for byte, the save changes nothing of
// it, and the second save writes the same bytes: for a new codeplug, whose texts are
// blank-filled as the editors store them, and for one read from the radio, which the
// decoders fill. The first free character after a text once came back as a zero character
// where the live record held a blank.
TEST_F(LinkTest, SaveThenOpenGivesBackTheCodeplugTheSaveWrote) {
  TestSupport::ScratchDir dir;
  ModMain::SysLCID = "409";
  // The lambda returns void because ASSERT_TRUE leaves its function with a plain return. It
  // captures this to reach the members of the fixture.
  const auto readFromRadio = [this] {
    LoadRadioWithFixture();
    ResetLiveData();
    ResetImage();
    ModComm::CommObjSel[0] = 1;
    ModComm::CommObjSel[1] = 1;
    RecordingView view;
    ModFun_Pro::InstallTransferView(&view);
    ASSERT_TRUE(RunTransfer(kReadCodeplug));
    // The recording view ends with this lambda, so the fixture's own view takes its place before
    // the saves and opens that follow.
    ModFun_Pro::InstallTransferView(&shown);
  };
  const struct {
    const char* name;
    // A std::function holds both makers, the plain one and the one that captures the fixture.
    std::function<void()> make;
  } sources[] = {
      {"new codeplug", [] { ResetLiveData(); }},
      {"read from the radio", readFromRadio},
  };
  for (const auto& source : sources) {
    SCOPED_TRACE(source.name);
    source.make();
    // A fatal failure inside make() only leaves the lambda. Without this check the test would go
    // on to save a codeplug that was not read.
    if (::testing::Test::HasFatalFailure()) return;
    const std::string first = dir / (std::string(source.name) + " 1.rdt");
    const std::string second = dir / (std::string(source.name) + " 2.rdt");
    // A text edited as the editors store it (blanks after it).
    Codeplug::CHs(Data)[0].Name.Set(std::u16string_view(u"Edited"));
    ui.Clear();
    ASSERT_TRUE(Shown::SaveFileDataAs(first));
    // Name and model are copied after the save and before the open, which replaces the live data
    // they come from.
    const auto savedName = Codeplug::CHs(Data)[0].Name;
    const auto savedModel = Codeplug::DataHead(Data).Model;
    // OpenDataFile takes its path from CurFileName, so the name has to be set before the call. A
    // return value of zero means that the open failed.
    ModPreFile::CurFileName = first;
    ASSERT_NE(Shown::OpenDataFile(1), 0);
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    EXPECT_TRUE(Codeplug::CHs(Data)[0].Name == savedName) << "the open changed a text the save wrote";
    EXPECT_TRUE(Codeplug::DataHead(Data).Model == savedModel) << "the open changed the header the save wrote";

    // open -> save -> open
    CodeplugSnapshot opened(Data);
    ASSERT_TRUE(Shown::SaveFileDataAs(second));
    // This comparison comes before the second open, which would cover up damage done by the save.
    EXPECT_TRUE(Data == opened.data()) << "the save changed the live data of an open";
    ModPreFile::CurFileName = second;
    ASSERT_NE(Shown::OpenDataFile(1), 0);
    EXPECT_TRUE(Data == opened.data()) << "open, save, open is not byte-equal";
    std::string a, b;
    ASSERT_TRUE(Paths::ReadFile(first, a));
    ASSERT_TRUE(Paths::ReadFile(second, b));
    // The contents are compared inside EXPECT_TRUE, so a mismatch prints the message and not two
    // whole files.
    EXPECT_TRUE(a == b) << "the second save wrote other bytes";
  }
}

// A value the radio holds but the file cannot (an auto-repeater offset of 200 MHz: the radio
// keeps up to 260) is reset after the read and said once, as an open says it; the reset is an
// unsaved change, the file saves and reopens with it, the data encode, and the offset is never
// stored as another value.
TEST_F(LinkTest, ReadResetsWhatTheFileCannotHoldAndSaysSo) {
  LoadRadioWithFixture();
  // Low byte first this is 0x01312D00, or 20,000,000; times 10 Hz it makes the 200.0 MHz looked
  // for in FileData below.
  const uint8_t offset200[] = {0x00, 0x2D, 0x31, 0x01};   // 20,000,000 units of 10 Hz
  // The index counts from zero, so AutoRepAddr(2) is the entry the message calls "Auto-repeater
  // offset 3". In the same way PersonAddress(0) becomes "Radio ID 1".
  sim.Poke(ModComm::AutoRepAddr(2), offset200);
  // Each byte holds two decimal digits, so the ID is 99,999,999, while 24 bits end at 16,777,215.
  const uint8_t eightNines[] = {0x99, 0x99, 0x99, 0x99};   // a radio ID the radio holds, beyond 24 bits
  sim.Poke(ModComm::PersonAddress(0), eightNines);
  ResetLiveData();
  ResetImage();
  ASSERT_TRUE(RunTransfer(kReadCodeplug)) << ::testing::PrintToString(ui.Texts());

  // The success message comes first and the warning about the reset values second. Both resets
  // share the one warning.
  ASSERT_EQ(ui.messages.size(), 2u) << ::testing::PrintToString(ui.Texts());
  EXPECT_EQ(ui.messages[0].text, Text(2004));
  EXPECT_EQ(ui.messages[1].icon, UI::Icon::Warning);
  EXPECT_NE(ui.messages[1].text.find("Auto-repeater offset 3: AutoRepFreq"), std::string::npos) << ui.messages[1].text;
  EXPECT_EQ(Codeplug::AutoRepFreqs(Data)[2], 0.0);
  // FileData keeps the 200.0 that was read while Data has 0.0. This difference is what makes
  // IsDataChanged() true further down.
  EXPECT_EQ(Codeplug::AutoRepFreqs(FileData)[2], 200.0);
  EXPECT_NE(ui.messages[1].text.find("Radio ID 1: Code"), std::string::npos) << ui.messages[1].text;
  EXPECT_EQ(Codeplug::Persons(Data)[0].Code, 0);
  // Only the code is cleared; the radio ID entry itself stays in use.
  EXPECT_EQ(Codeplug::Persons(Data)[0].Valid, 1);
  EXPECT_TRUE(ModPreFile::IsDataChanged());

  ui.Clear();
  const std::string path = folders.User("read.rdt");
  ASSERT_TRUE(Shown::SaveFileDataAs(path)) << ::testing::PrintToString(ui.Texts());
  // The live data are emptied so that what is checked after the open can only have come from the
  // file.
  ResetLiveData();
  ui.Clear();
  ModPreFile::CurFileName = path;
  ASSERT_NE(Shown::OpenDataFile(1), 0) << ::testing::PrintToString(ui.Texts());
  // The saved file already holds the reset values, so opening it has nothing to warn about.
  EXPECT_TRUE(ui.Texts().empty()) << ::testing::PrintToString(ui.Texts());
  EXPECT_EQ(Codeplug::AutoRepFreqs(Data)[2], 0.0);
  ResetImage();
  // Encoding the reopened data into a cleared image shows that the reset values also fit what the
  // radio can store.
  EncodedAll(ModComm::SetCommDataByAll());
  EXPECT_TRUE(LastEncode().ok()) << ::testing::PrintToString(ui.Texts());
}

// Here the raw frames are kept, and repeats are dropped from the list of addresses instead,
// because the exact order of the reads is compared.
TEST_F(LinkTest, ReadOfTheContactDatabaseAloneReadsItsHeaderThenItsPages) {
  LoadRadioWithFixture();
  const auto expected = DecodeRadio(1, 0);
  ResetLiveData();
  ResetImage();
  ModComm::CommObjSel[0] = 1;
  ModComm::CommObjSel[1] = 0;
  sim.ClearFrames();

  ASSERT_TRUE(RunTransfer(kReadCodeplug));

  const auto frames = sim.Frames();
  ExpectConversation(frames, IsRead);
  // Pass 3 reads the password block and the header, pass 2 nothing, pass 1 the pages (whose
  // addresses lie above the header's, so the passes follow as one ascending run).
  const std::set<uint32_t> pages = DatabasePageBlocks(sim);
  // One full page of 100,000 bytes makes 6250 blocks, so a larger count proves that the loop over
  // the pages went on to a second one.
  EXPECT_GT(pages.size(), 6250u) << "the fixture's database spans more than one page";
  // The password block comes before the header, and the header before the pages it describes.
  std::vector<uint32_t> reads{0x2FA0020, 0x4840000};
  reads.insert(reads.end(), pages.begin(), pages.end());
  EXPECT_EQ(WithoutResends(Addresses(frames, IsRead)), reads);
  EXPECT_TRUE(Data == expected->data());
  // A sample of every 97th entry is enough here, since the whole codeplug was compared above. The
  // entry after the last one must be unused, which catches a read that runs too far.
  for (uint32_t i = 0; i < kFixtureDatabase; i += 97) EXPECT_EQ(Codeplug::RX_Contacts(Data)[i].Valid, 1);
  EXPECT_EQ(Codeplug::RX_Contacts(Data)[kFixtureDatabase].Valid, 0);
  EXPECT_EQ(Codeplug::Contacts(Data)[1].Valid, 0) << "the contact list was not selected";
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Text(2004)});
}

TEST_F(LinkTest, ReadOfBothTakesTheDatabaseAndTheOtherData) {
  LoadRadioWithFixture();
  const auto expected = DecodeRadio(1, 1);
  ResetLiveData();
  ResetImage();
  ModComm::CommObjSel[0] = 1;
  ModComm::CommObjSel[1] = 1;
  sim.ClearFrames();

  ASSERT_TRUE(RunTransfer(kReadCodeplug));

  const auto frames = WithoutResentFrames(sim.Frames());
  ExpectConversation(frames, IsRead);
  const auto runs = Runs(Addresses(frames, IsRead));
  // With the other data selected too, pass 2 starts again at low addresses, so three runs appear
  // where the database alone gives a single one.
  ASSERT_EQ(runs.size(), 3u);
  std::set<uint32_t> pass3 = BlocksOf(0x2640000, 1250);
  pass3.insert({0x2FA0020, 0x4840000});
  EXPECT_EQ(AsSet(runs[0]), pass3);
  const std::set<uint32_t> pass1 = AsSet(runs[2]);
  for (uint32_t a : DatabasePageBlocks(sim)) EXPECT_TRUE(pass1.count(a)) << std::hex << a;
  EXPECT_TRUE(Data == expected->data());
  EXPECT_EQ(Codeplug::Contacts(Data)[kFixtureContacts - 1].Valid, 1);
  EXPECT_TRUE(Data == FileData);
}

TEST_F(LinkTest, ReadFromARadioOfAnotherBandAdoptsItsBand) {
  LoadRadioWithFixture();
  // Takes a band that surely differs from the present one: 1 becomes 2, anything else becomes 1.
  const int16_t otherBand = static_cast<int16_t>(ModMain::BandType == 1 ? 2 : 1);
  sim.SetIdentity("R440MB", static_cast<uint8_t>(otherBand), "V110");
  ResetLiveData();
  ResetImage();

  ASSERT_TRUE(RunTransfer(kReadCodeplug));

  // A read takes over the band of the radio, whereas a write to a radio of another band is refused
  // with text 99111 (see IdentityTest).
  EXPECT_EQ(ModMain::BandType, otherBand);
  EXPECT_EQ(ModMain::BandStr, Mod_Band::GetBandStr(otherBand));
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Text(2004)});
}

// ---- writing ----

TEST_F(LinkTest, WriteReadsThePasswordBlockThenSendsExactlyTheEncodedBlocksAscending) {
  MakeFixtureCodeplug();
  // The codeplug is kept as it was before the write, for the comparison at the end.
  const auto written = std::make_unique<CodeplugSnapshot>(Data);
  // What the encoders mark and write, worked out apart from the transfer.
  ResetImage();
  ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
  // This fills the image and marks the blocks to be sent, with both kinds of data selected as in
  // the write below. The marks and bytes serve as the expected result.
  EncodedAll(ModComm::SetCommDataByAll());
  ASSERT_TRUE(LastEncode().ok());
  const std::vector<uint32_t> encoded = MarkedAddresses();
  std::vector<std::vector<uint8_t>> encodedBytes;
  for (uint32_t a : encoded) {
    // The subspan only refers to the image, which is cleared and encoded again below, so the bytes
    // are copied out here.
    auto s = ModComm::CommData().subspan(a, 16);
    encodedBytes.emplace_back(s.begin(), s.end());
  }
  // Clearing the marks and bytes of the trial encoding makes the transfer do its own encoding;
  // otherwise leftovers could be sent and still match.
  ResetImage();
  sim.SetIdentity("R440MB", static_cast<uint8_t>(ModMain::BandType), "V110");
  RecordingView view;
  ModFun_Pro::InstallTransferView(&view);
  sim.ClearFrames();

  ASSERT_TRUE(RunTransfer(kWriteCodeplug));

  const auto frames = WithoutResentFrames(sim.Frames());
  ExpectConversation(frames, IsReadOrWrite);
  EXPECT_EQ(Addresses(frames, IsRead), std::vector<uint32_t>{0x2FA0020});
  // Frames 0 and 1 are "PROGRAM" and the identity query, so index 2 is the first frame that
  // touches memory.
  ASSERT_TRUE(IsRead(frames[2])) << "the password block is read before anything is written";
  EXPECT_EQ(Addresses(frames, IsWrite), encoded) << "each encoded block once, ascending";
  // The line before checks what was sent; this one checks what the radio stored.
  EXPECT_EQ(WithoutResends(sim.WrittenBlocks()), encoded);
  // ASSERT_EQ stops at the first wrong block rather than reporting thousands that follow from the
  // same cause.
  for (std::size_t i = 0; i < encoded.size(); ++i) ASSERT_EQ(sim.Peek(encoded[i], 16), encodedBytes[i]);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Text(2005)});
  EXPECT_EQ(view.values.back(), 100);

  // The radio's memory now decodes to the codeplug written.
  const auto fromRadio = DecodeRadio(1, 1);
  // The reference takes the same way through encoder and decoder as the data in the radio. A
  // comparison with the original codeplug could also fail on details that are lost in encoding,
  // and those are no fault of the transfer.
  const auto reference = DecodeFromNewCodeplug(
      [&] {
        written->RestoreTo(Data);
        EncodedAll(ModComm::SetCommDataByAll());
      },
      1, 1);
  EXPECT_TRUE(fromRadio->data() == reference->data());
  // Samples from the database are compared with the original as whole records. For the contact
  // list only the code is compared.
  for (uint32_t i = 0; i < kFixtureDatabase; i += 53)
    EXPECT_TRUE(Codeplug::RX_Contacts(fromRadio->data())[i] == Codeplug::RX_Contacts(written->data())[i]) << i;
  for (uint32_t i = 0; i < kFixtureContacts; ++i)
    EXPECT_EQ(Codeplug::Contacts(fromRadio->data())[i].Code, Codeplug::Contacts(written->data())[i].Code) << i;
}

// The encoding runs after the password block has been read. The conversation therefore has four
// frames (online, identity, one read, "END") and not a single write, so the radio's memory is left
// as it was.
TEST_F(LinkTest, WriteOfDataThatCannotBeEncodedEndsWithoutWritingAnything) {
  MakeFixtureCodeplug();
  Codeplug::RX_Contacts(Data)[3].Code = 123456789;  // nine digits: the radio cannot hold it
  ResetImage();
  ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
  sim.SetIdentity("R440MB", static_cast<uint8_t>(ModMain::BandType), "V110");

  EXPECT_FALSE(RunTransfer(kWriteCodeplug));

  const auto frames = WithoutResentFrames(sim.Frames());
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_TRUE(IsText(frames[0], "PROGRAM"));
  EXPECT_EQ(Addresses(frames, IsRead), std::vector<uint32_t>{0x2FA0020});
  EXPECT_TRUE(IsText(frames[3], "END"));
  const auto texts = ui.Texts();
  // The order matters: first the encoder names the bad value, then comes the result of the write
  // (2007), then the message about the end of the session (99005).
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_NE(texts[0].find("123456789"), std::string::npos) << "the encoder's own message: " << texts[0];
  EXPECT_EQ(texts[1], Text(2007));
  EXPECT_EQ(texts[2], Text(99005));
}

TEST_F(LinkTest, FailedWriteWhoseEndGoesUnansweredIsStillClosed) {
  MakeFixtureCodeplug();
  Codeplug::RX_Contacts(Data)[3].Code = 123456789;
  ResetImage();
  ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
  sim.SetIdentity("R440MB", static_cast<uint8_t>(ModMain::BandType), "V110");
  // A frame is sent three times before the transfer gives up on it, so three silences leave "END"
  // without an answer for good. The last message is then 99017 in place of 99005.
  sim.Inject(SimRadio::Fault::Silence, SimRadio::EndCommand(), 3);
  RecordingView view;
  ModFun_Pro::InstallTransferView(&view);

  EXPECT_FALSE(RunTransfer(kWriteCodeplug));

  const auto texts = ui.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], Text(2007));
  EXPECT_EQ(texts[2], Text(99017));
  EXPECT_EQ(view.closed, 1) << "the transfer's dialogs are closed";
  EXPECT_EQ(ModFun_Pro::CommType, 0);
  EXPECT_EQ(ModFun_Pro::CommStep, 0);
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
}

// ---- the radio's identity ----

struct IdentityCase {
  const char* name;
  ModFun_Pro::Transfer kind;
  const char* model;
  const char* version;
  // A write is refused at an offset of 1, a different band. An offset of 40 gives a code that even
  // a read refuses.
  int bandOffset;  // added to the data's band mode
  // Message numbers in the order they are shown; an empty list means that the radio is accepted.
  std::vector<int> texts;
};

// GoogleTest finds this function through the namespace of the type and prints the case's name
// instead of its raw bytes.
void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.name; }

class IdentityTest : public LinkTest, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(IdentityTest, RadioIsAcceptedOrRefused) {
  const IdentityCase& c = GetParam();
  // A write with an empty essential list is refused before the port is opened, and then the
  // radio's identity would not be asked for at all.
  if (c.kind == kWriteCodeplug) MakeFixtureCodeplug();  // data a write accepts
  sim.SetIdentity(c.model, static_cast<uint8_t>(ModMain::BandType + c.bandOffset), c.version);
  const std::string modelBefore = ModMain::CurModel;
  const std::string versionBefore = ModMain::CurModelVer;
  ModComm::CommObjSel[0] = 0;
  ModComm::CommObjSel[1] = 1;

  const bool ok = RunTransfer(c.kind);

  std::vector<std::string> expected;
  // Message numbers become texts here and not in the table, because the table is built when the
  // tests are registered, before a fixture has been set up.
  for (int t : c.texts) expected.push_back(Text(t));
  EXPECT_EQ(ui.Texts(), expected);
  const auto frames = sim.Frames();
  if (c.texts.empty()) {
    EXPECT_TRUE(ok);
    ExpectConversation(frames, IsRead);
  } else {
    EXPECT_FALSE(ok);
    // The two frames are "PROGRAM" and the identity query, so a refused radio is not even sent
    // "END".
    EXPECT_EQ(frames.size(), 2u) << "nothing after the identity";
    EXPECT_EQ(ModMain::CurModel, modelBefore) << "a refused radio leaves the program's model";
    EXPECT_EQ(ModMain::CurModelVer, versionBefore);
  }
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
  EXPECT_EQ(ModFun_Pro::CommType, 0);
}

// Accepted are the pairs R440MB with V110 and R440MB2 with V100; a mix of the two is refused. Text
// 99107 complains about the model, 99110 about the version and 99111 about the band, and a write
// reports model and band together. The last number is the result for the kind of transfer: 2006
// for a codeplug read, 2007 for a write, 2008 for radio information.
INSTANTIATE_TEST_SUITE_P(
    Link, IdentityTest,
    ::testing::Values(IdentityCase{"FirstVariant", kReadRadioInfo, "R440MB", "V110", 0, {}},
                      IdentityCase{"SecondVariant", kReadRadioInfo, "R440MB2", "V100", 0, {}},
                      IdentityCase{"OtherModel", kReadCodeplug, "R440MB2", "V110", 0, {99107, 2006}},
                      IdentityCase{"ForeignModel", kReadRadioInfo, "R620HB", "V110", 0, {99107, 2008}},
                      IdentityCase{"OtherVersion", kReadCodeplug, "R440MB", "V100", 0, {99110, 2006}},
                      IdentityCase{"WriteToOtherBand", kWriteCodeplug, "R440MB", "V110", 1, {99111, 2007}},
                      IdentityCase{"WriteToOtherModelAndBand", kWriteCodeplug, "R440MB2", "V110", 1,
                                   {99107, 99111, 2007}},
                      IdentityCase{"ReadOfUnknownBand", kReadCodeplug, "R440MB", "V110", 40, {99111, 2006}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkTest, IdentityBytesAreReadAsTheRadioPadsThem) {
  // The model padded with 0xFF after six letters is "R440MB".
  std::array<uint8_t, 16> id{'I', 'R', '4', '4', '0', 'M', 'B', 0xFF, 0, 'V', '1', '1', '0', 0xFF, 0xFF, 0x06};
  // In this reply the model follows the leading 'I' in bytes 1 to 7, the band is byte 8, the
  // version fills bytes 9 to 14 and 0x06 closes it.
  id[8] = static_cast<uint8_t>(ModMain::BandType);
  sim.SetIdentityBytes(id);
  EXPECT_TRUE(RunTransfer(kReadRadioInfo));
  EXPECT_TRUE(ui.messages.empty());
  // A 0xFF among the version bytes is skipped: "V1" 0xFF "1" is "V11", another version.
  id[11] = 0xFF;
  id[12] = '1';
  sim.SetIdentityBytes(id);
  EXPECT_FALSE(RunTransfer(kReadRadioInfo));
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{Text(99110), Text(2008)}));
}

TEST_F(LinkTest, IdentityParsingStopsTheModelAndSkipsVersionPadding) {
  std::array<uint8_t, 16> id{'I', 'R', '4', '4', '0', 'M', 'B', 0xFF, 3, 0xFF, 'V', '1', '1', 0, 0, 0x06};
  ASSERT_TRUE(ModCommFun::ParseModelReply(id));
  // Padding is treated in two ways: the first 0xFF ends the model, while the 0xFF in front of the
  // version is passed over, so "V11" is still found.
  EXPECT_EQ(ModMain::CurModel, "R440MB");
  // The parser only stores what it reads. "V11" passes here, although a transfer refuses a radio
  // with that version afterwards.
  EXPECT_EQ(ModMain::CurModelVer, "V11");
  EXPECT_EQ(ModComm::RadioBandCode, 3);
  EXPECT_EQ(ModComm::RadioBandStr, Mod_Band::GetBandStr(3));
  id[9] = 'V';
  id[10] = '1';
  id[11] = '1';
  id[12] = '0';
  id[4] = 0x00;  // the model ends at the first 0x00
  ASSERT_TRUE(ModCommFun::ParseModelReply(id));
  // With byte 4 set to zero only bytes 1 to 3 are left for the model: 'R', '4', '4'.
  EXPECT_EQ(ModMain::CurModel, "R44");
  EXPECT_EQ(ModMain::CurModelVer, "V110");
  // The reply must close with 0x06; another last byte is refused, and so is a reply of 15 bytes.
  id[15] = 0x05;
  EXPECT_FALSE(ModCommFun::ParseModelReply(id));
  EXPECT_FALSE(ModCommFun::ParseModelReply(std::span<const uint8_t>(id).first(15)));
}

// ---- what a transfer says ----

// A view that keeps what the transfer tells and asks, and answers every question with Cancel.
struct NotingView : ModFun_Pro::TransferView {
  std::vector<Notice> told;
  // The buttons are kept with the question, so a test can check that Retry was on offer.
  std::vector<std::pair<Notice, UI::Buttons>> asked;
  void Tell(const Notice& note) override { told.push_back(note); }
  UI::Answer Ask(const Notice& question, UI::Buttons buttons) override {
    asked.emplace_back(question, buttons);
    // Cancel ends the transfer after one question; Retry would start the conversation over.
    return UI::Answer::Cancel;
  }
};

TEST_F(LinkTest, ATransferTellsAndAsksThroughTheWindowsViewAndShowsNothingItself) {
  LoadRadioWithFixture();
  ResetLiveData();
  ResetImage();
  const CodeplugSnapshot before(Data);
  constexpr uint32_t kVictim = 0x24C1500;  // read in pass 2
  {
    NotingView view;
    ModFun_Pro::InstallTransferView(&view);
    // Three bad replies use up the three sends of the frame, which is what brings up the question.
    sim.Inject(SimRadio::Fault::BadChecksum, SimRadio::ReadOf(kVictim), 3);
    EXPECT_FALSE(RunTransfer(kReadCodeplug));
    // The view is taken out while it still exists; its notes are checked after that.
    ModFun_Pro::InstallTransferView(nullptr);
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(ui.Texts());
    ASSERT_EQ(view.asked.size(), 1u);
    EXPECT_EQ(view.asked[0].first.Message(), Text(2003));
    EXPECT_EQ(view.asked[0].first.icon, UI::Icon::Warning);
    EXPECT_EQ(view.asked[0].second, UI::Buttons::RetryCancel);
    ASSERT_EQ(view.told.size(), 1u);
    EXPECT_EQ(view.told[0].Message(), Text(2006));
    EXPECT_TRUE(Data == before.data());
  }
  // With no view at all nobody is asked: the question takes Cancel, nothing is shown, and
  // the failed read leaves the live data alone.
  sim.Inject(SimRadio::Fault::BadChecksum, SimRadio::ReadOf(kVictim), 3);
  // The earlier three faults are spent, so three new ones were set up for this run. They are used
  // up in turn by this failure, and the read below meets a healthy line.
  EXPECT_FALSE(RunTransfer(kReadCodeplug));
  EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(ui.Texts());
  EXPECT_TRUE(Data == before.data());
  // And a read that succeeds tells that it has.
  NotingView view;
  ModFun_Pro::InstallTransferView(&view);
  EXPECT_TRUE(RunTransfer(kReadCodeplug));
  ASSERT_EQ(view.told.size(), 1u);
  EXPECT_EQ(view.told[0].Message(), Text(2004));
  EXPECT_TRUE(ui.messages.empty());
}

// ---- faults on the line ----

TEST_F(LinkTest, BadChecksumIsResentTwiceThenRetryStartsOverAndSucceeds) {
  LoadRadioWithFixture();
  const auto expected = DecodeRadio(0, 1);
  ResetLiveData();
  ResetImage();
  constexpr uint32_t kVictim = 0x24C1500;  // the channel bitmap, read in pass 2
  sim.Inject(SimRadio::Fault::BadChecksum, SimRadio::ReadOf(kVictim), 3);
  sim.ClearFrames();
  // The question comes up inside RunTransfer, so its answer has to be waiting beforehand.
  ui.answers.push_back(UI::Answer::Retry);

  ASSERT_TRUE(RunTransfer(kReadCodeplug));

  // The frames sent again are what this test counts, so they are not filtered out.
  const auto frames = sim.Frames();
  std::size_t victimReads = 0, online = 0;
  for (const Frame& f : frames) {
    victimReads += IsRead(f) && AddressOf(f) == kVictim;
    online += IsText(f, "PROGRAM");
  }
  EXPECT_EQ(victimReads, 4u) << "three sends before the question, one after the restart";
  EXPECT_EQ(online, 2u);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, Text(2003));
  EXPECT_EQ(ui.messages[0].buttons, UI::Buttons::RetryCancel);
  EXPECT_EQ(ui.messages[1].text, Text(2004));
  EXPECT_TRUE(Data == expected->data());
}

// Two faults on each of two neighbouring blocks make four in all, more than one frame may have.
// The transfer still succeeds, so the count of attempts starts afresh with the next frame.
TEST_F(LinkTest, TwoBadRepliesAreRecoveredWithoutAsking) {
  sim.Inject(SimRadio::Fault::BadChecksum, SimRadio::ReadOf(0x2FA0040), 2);
  sim.Inject(SimRadio::Fault::WrongAddress, SimRadio::ReadOf(0x2FA0050), 2);
  std::vector<uint8_t> info(256, 0x5A);
  // Offset 0x28 lies in the block at 0x2FA0020 that is read first. Left at 0x5A, these bytes would
  // count as a password and bring up a prompt.
  std::fill_n(info.begin() + 0x28, 4, 0xFF);  // no password
  sim.Poke(0x2FA0000, info);

  ASSERT_TRUE(RunTransfer(kReadRadioInfo)) << ::testing::PrintToString(ui.Texts());

  EXPECT_TRUE(ui.messages.empty());
  const auto reads = Addresses(sim.Frames(), IsRead);
  EXPECT_EQ(std::count(reads.begin(), reads.end(), 0x2FA0040u), 3);
  EXPECT_EQ(std::count(reads.begin(), reads.end(), 0x2FA0050u), 3);
  // The image is indexed with the radio's own addresses, so the area is found where it was poked.
  const auto image = ModComm::CommData().subspan(0x2FA0000, 256);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), info.begin()));
}

TEST_F(LinkTest, WrongAddressThreeTimesThenCancelFailsTheReadAndKeepsTheData) {
  LoadRadioWithFixture();
  ResetLiveData();
  ResetImage();
  const auto before = std::make_unique<CodeplugSnapshot>(Data);
  // A reply with a sound checksum but another block's address counts as a bad reply; accepting it
  // would put data in the wrong place.
  sim.Inject(SimRadio::Fault::WrongAddress, SimRadio::ReadOf(0x2640000), 3);
  ui.answers.push_back(UI::Answer::Cancel);

  EXPECT_FALSE(RunTransfer(kReadCodeplug));

  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{Text(2003), Text(2006)}));
  EXPECT_TRUE(Data == before->data());
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
  EXPECT_EQ(ModFun_Pro::CommType, 0);
}

struct SplitCase {
  const char* name;
  int pieces;
  int pauseMs;  // the test's gap between bytes allows 60 ms
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitReplyTest : public LinkTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitReplyTest, ReplyInPiecesIsAssembled) {
  std::vector<uint8_t> info(256);
  // Since 7 is odd, i * 7 + 1 takes 256 different values modulo 256, so a lost or swapped byte
  // cannot go unnoticed.
  for (std::size_t i = 0; i < info.size(); ++i) info[i] = static_cast<uint8_t>(i * 7 + 1);
  std::fill_n(info.begin() + 0x28, 4, 0xFF);  // no password
  sim.Poke(0x2FA0000, info);
  sim.SetSplit(GetParam().pieces, GetParam().pauseMs);
  // A count of -1 sets no limit, so the replies to "PROGRAM" and to the identity query arrive in
  // pieces as well.
  sim.Inject(SimRadio::Fault::Split, SimRadio::AnyFrame(), -1);

  ASSERT_TRUE(RunTransfer(kReadRadioInfo));

  EXPECT_TRUE(ui.messages.empty());
  // The password block is read once on its own and once more as part of the area: 1 + 256 / 16 =
  // 17 reads.
  EXPECT_EQ(Addresses(sim.Frames(), IsRead).size(), 17u) << "no frame was sent again";
  const auto image = ModComm::CommData().subspan(0x2FA0000, 256);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), info.begin()));
}

// The pauses lie on both sides of the 60 ms gap: 5 ms stays within one read, 100 ms outlasts it
// and the rest of the reply must be added by a later read. The 24 pieces cut a read reply into
// single bytes.
INSTANTIATE_TEST_SUITE_P(Link, SplitReplyTest,
                         ::testing::Values(SplitCase{"WithinOneRead", 3, 5}, SplitCase{"OverTwoReads", 2, 100},
                                           SplitCase{"ByteByByte", 24, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the data are complete an unanswered "END" does no harm: it is sent three times, then the
// read is reported as a success with no question asked.
TEST_F(LinkTest, EndUnansweredAfterACompleteReadCountsAsSuccess) {
  LoadRadioWithFixture();
  const auto expected = DecodeRadio(0, 1);
  ResetLiveData();
  ResetImage();
  sim.Inject(SimRadio::Fault::Silence, SimRadio::EndCommand(), -1);

  ASSERT_TRUE(RunTransfer(kReadCodeplug));

  const auto frames = sim.Frames();
  EXPECT_EQ(std::count_if(frames.begin(), frames.end(), [](const Frame& f) { return IsText(f, "END"); }), 3);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Text(2004)});
  EXPECT_TRUE(Data == expected->data());
}

TEST_F(LinkTest, LineCutInTheMiddleAsksThenCancelLeavesTheLiveData) {
  LoadRadioWithFixture();
  ResetLiveData();
  ResetImage();
  const auto before = std::make_unique<CodeplugSnapshot>(Data);
  const std::string model = ModMain::CurModel;
  sim.Inject(SimRadio::Fault::CutLine, SimRadio::FrameNumber(150), 1);
  ui.answers = {UI::Answer::Retry, UI::Answer::Cancel};

  EXPECT_FALSE(RunTransfer(kReadCodeplug));

  const auto frames = sim.Frames();
  ASSERT_GE(frames.size(), 154u);
  // The frame the line died on went three times; Retry sent "PROGRAM" three times more.
  EXPECT_EQ(frames[150], frames[151]);
  EXPECT_EQ(frames[150], frames[152]);
  for (std::size_t i = 153; i < 156 && i < frames.size(); ++i) EXPECT_TRUE(IsText(frames[i], "PROGRAM"));
  // 150 answered frames, three sends of the frame that was cut off and three of "PROGRAM" after
  // Retry make 156. No "END" follows on a dead line.
  EXPECT_EQ(frames.size(), 156u);
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{Text(2003), Text(2003), Text(2006)}));
  EXPECT_TRUE(Data == before->data());
  EXPECT_EQ(ModMain::CurModel, model);
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
  EXPECT_EQ(ModFun_Pro::CommType, 0);
}

TEST_F(LinkTest, DeviceThatVanishesMidTransferFailsCleanly) {
  LoadRadioWithFixture();
  ResetLiveData();
  ResetImage();
  const auto before = std::make_unique<CodeplugSnapshot>(Data);
  // The device disappears after the conversation has begun, so the error arises in an open session
  // and not while opening the port.
  sim.Inject(SimRadio::Fault::Vanish, SimRadio::FrameNumber(40), 1);
  RecordingView view;
  ModFun_Pro::InstallTransferView(&view);

  EXPECT_FALSE(RunTransfer(kReadCodeplug));

  const auto texts = ui.Texts();
  // Two messages and no question: with the device gone, Retry is not offered.
  ASSERT_EQ(texts.size(), 2u);
  // The port was open a moment ago: the message says the connection was lost, not that the
  // port cannot be opened.
  EXPECT_EQ(texts[0].rfind(Text(2009), 0), 0u) << texts[0];
  EXPECT_EQ(texts[0].find(Text(2002)), std::string::npos) << texts[0];
  EXPECT_NE(texts[0].find(sim.Path()), std::string::npos) << "the message names the port";
  EXPECT_EQ(texts[1], Text(2006));
  EXPECT_EQ(view.closed, 1);
  EXPECT_TRUE(Data == before->data());
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
  EXPECT_EQ(ModFun_Pro::CommType, 0);
  // The setting must read "0" as it does with a closed port; the default "?" would show that the
  // entry is missing.
  EXPECT_EQ(Ini::GetString("language", "CommHandle", "?", MySetup::ReadPath()), "0");

  // The cable plugged in again (a new device): the next read works and brings the data.
  SimRadio again;
  ASSERT_TRUE(again.IsOpen());
  // The new device gets the memory of the old one block by block, so the read has the same
  // codeplug to fetch.
  for (uint32_t a : sim.BlockAddresses()) again.Poke(a, sim.Peek(a, 16));
  again.SetIdentity("R440MB", static_cast<uint8_t>(ModMain::BandType), "V110");
  // The new pseudo-terminal has a path of its own, so the program's port has to be pointed at it.
  Mod_basComm::CommPortNo = again.Path();
  ui.Clear();
  ResetImage();
  EXPECT_TRUE(RunTransfer(kReadCodeplug));
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Text(2004)});
  EXPECT_EQ(Codeplug::Persons(Data)[0].Code, 2620123);
}

// ---- password ----

TEST_F(LinkTest, WrongPasswordEndsTheReadAtThePasswordBlock) {
  LoadRadioWithFixture();
  sim.SetPassword("1234");
  ResetLiveData();
  ResetImage();
  const auto before = std::make_unique<CodeplugSnapshot>(Data);
  ui.passwords.push_back(std::string("9999"));

  EXPECT_FALSE(RunTransfer(kReadCodeplug));

  // A wrong password is not asked for a second time; the read fails at once.
  EXPECT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Text(2006)});
  const auto frames = sim.Frames();
  ASSERT_FALSE(frames.empty());
  // The last frame being a read also shows that no "END" is sent after a refused password.
  EXPECT_TRUE(IsRead(frames.back()));
  EXPECT_EQ(AddressOf(frames.back()), 0x2FA0020u) << "nothing after the password block";
  EXPECT_TRUE(Data == before->data());
  // What was typed is kept even though it was wrong.
  EXPECT_EQ(ModPassWord::TypedPassword, "9999");
}

TEST_F(LinkTest, CancelledPasswordEndsTheWriteBeforeAnythingIsWritten) {
  MakeFixtureCodeplug();
  ResetImage();
  sim.SetIdentity("R440MB", static_cast<uint8_t>(ModMain::BandType), "V110");
  sim.SetPassword("Ab1");
  ModPassWord::TypedPassword = "AB1";  // letters compare with case

  // No password is waiting in ui.passwords, so the prompt ends as cancelled. It appears because
  // the remembered "AB1" does not match "Ab1".
  EXPECT_FALSE(RunTransfer(kWriteCodeplug));

  EXPECT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Text(2007)});
  EXPECT_TRUE(Addresses(sim.Frames(), IsWrite).empty());
  // Cancelling leaves the remembered password as it was.
  EXPECT_EQ(ModPassWord::TypedPassword, "AB1");
}

TEST_F(LinkTest, RightPasswordIsAskedOnceAndKeptForTheNextTransfer) {
  sim.SetPassword("pw");
  ui.passwords.push_back(std::string("pw  "));  // trailing blanks are cleaned off

  ASSERT_TRUE(RunTransfer(kReadRadioInfo));
  EXPECT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ModPassWord::TypedPassword, "pw");
  // Nothing is queued for a second prompt, so this succeeds only with the cleaned "pw" remembered
  // from the first transfer.
  ASSERT_TRUE(RunTransfer(kReadRadioInfo));
  EXPECT_EQ(ui.prompts.size(), 1u) << "the password typed before is tried first";
  EXPECT_TRUE(ui.messages.empty());
}

// ---- decoding after a read ----

TEST_F(LinkTest, DataThatCannotBeDecodedLeaveTheLiveDataModelAndBand) {
  LoadRadioWithFixture();
  // The digits A to F make this no decimal number, so decoding fails after the transfer itself has
  // gone through.
  const uint8_t badId[4] = {0xAB, 0xCD, 0xEF, 0x12};
  sim.Poke(0x2680000 + 35, badId);  // contact 1's ID is no decimal number
  const int16_t otherBand = static_cast<int16_t>(ModMain::BandType == 1 ? 2 : 1);
  ResetLiveData();
  ResetImage();
  // Model and version form an accepted pair and the band is a valid other one, so the read gets
  // past the identity check. All three differ from the program's values, so a takeover before the
  // decoding succeeds would be noticed.
  sim.SetIdentity("R440MB2", static_cast<uint8_t>(otherBand), "V100");
  const auto before = std::make_unique<CodeplugSnapshot>(Data);
  const int16_t band = ModMain::BandType;
  const std::string bandStr = ModMain::BandStr;
  const std::string model = ModMain::CurModel, version = ModMain::CurModelVer;
  ModPreFile::CurFileName = "/tmp/mine.rdt";

  EXPECT_FALSE(RunTransfer(kReadCodeplug));

  const auto texts = ui.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("Error"), std::string::npos) << texts[0];
  EXPECT_EQ(texts[1], Text(2006));
  EXPECT_TRUE(Data == before->data());
  EXPECT_EQ(ModMain::BandType, band);
  EXPECT_EQ(ModMain::BandStr, bandStr);
  EXPECT_EQ(ModMain::CurModel, model);
  EXPECT_EQ(ModMain::CurModelVer, version);
  EXPECT_EQ(ModPreFile::CurFileName, "/tmp/mine.rdt");

  // The program goes on: once the radio's data are sound, the next read succeeds.
  const uint8_t goodId[4] = {0x00, 0x00, 0x10, 0x00};
  sim.Poke(0x2680000 + 35, goodId);
  ui.Clear();
  EXPECT_TRUE(RunTransfer(kReadCodeplug));
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Text(2004)});
  // The radio still reports the other band; it is adopted now that the data decode.
  EXPECT_EQ(ModMain::BandType, otherBand);
}

// ---- starting a transfer ----

TEST_F(LinkTest, PortThatDoesNotExistIsNamedAndNothingChanges) {
  Mod_basComm::CommPortNo = folders.User("dev/ttyUSB7");
  // A marker in the image: still there afterwards, it shows that the port is opened before the
  // image is cleared.
  ModComm::CommData()[0x100] = 0x5A;
  const auto before = std::make_unique<CodeplugSnapshot>(Data);

  EXPECT_FALSE(RunTransfer(kReadCodeplug));

  const auto texts = ui.Texts();
  ASSERT_EQ(texts.size(), 1u);
  // The message gives the program's own text, then the port and the system's reason on a second
  // line.
  EXPECT_EQ(texts[0], Text(2002) + "\n" + Mod_basComm::CommPortNo + ": No such file or directory");
  EXPECT_EQ(ModFun_Pro::CommType, 0);
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
  EXPECT_EQ(ModComm::CommData()[0x100], 0x5A) << "the image was not cleared";
  EXPECT_TRUE(Data == before->data());
  EXPECT_EQ(Ini::GetString("language", "CommHandle", "?", MySetup::ReadPath()), "0");
}

TEST_F(LinkTest, PortWithoutPermissionSaysWhoMayUseIt) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold back the superuser";
  // With mode 0 the open fails even for the owner of the pseudo-terminal.
  ASSERT_EQ(::chmod(sim.Path().c_str(), 0), 0);

  EXPECT_FALSE(RunTransfer(kReadRadioInfo));

  ::chmod(sim.Path().c_str(), 0620);
  const auto texts = ui.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find(sim.Path() + ": Permission denied"), std::string::npos) << texts[0];
  // Mode 0: not even the device's group may use it; joining a group would not help.
  EXPECT_NE(texts[0].find(ModFunLang::GetLangText(99765, "OTHER")), std::string::npos) << texts[0];
  EXPECT_TRUE(sim.Frames().empty());
}

TEST_F(LinkTest, FileThatIsNoSerialPortIsRefused) {
  // A plain file can be opened, so the refusal has to come from finding that it is no terminal.
  Mod_basComm::CommPortNo = folders.scratch().Write("notaport", "x");

  EXPECT_FALSE(RunTransfer(kReadRadioInfo));

  const auto texts = ui.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("not a serial port"), std::string::npos) << texts[0];
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
}

TEST_F(LinkTest, NothingSelectedStartsNoTransfer) {
  ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 0;
  EXPECT_FALSE(RunTransfer(kReadCodeplug));
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Text(99022)});
  EXPECT_EQ(ModFun_Pro::CommType, 0);
  EXPECT_TRUE(sim.Frames().empty());
}

TEST_F(LinkTest, WriteWithAnEmptyEssentialListOpensNoPort) {
  // Two essential lists are emptied, but the transfer stops at the first one it finds.
  for (auto& p : Codeplug::Persons(Data)) p.Valid = 0;
  for (auto& z : Codeplug::Zones(Data)) z.Valid = 0;
  // The marker and the zero handle together show that the check runs before the port and the image
  // are touched.
  ModComm::CommData()[0x100] = 0x5A;

  EXPECT_FALSE(RunTransfer(kWriteCodeplug));

  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Text(12001) + " " + Text(99125)}) << "only the first empty list";
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
  EXPECT_EQ(ModComm::CommData()[0x100], 0x5A);
  EXPECT_TRUE(sim.Frames().empty());

  // The database alone needs none of these lists.
  ui.Clear();
  ModComm::CommObjSel[0] = 1;
  ModComm::CommObjSel[1] = 0;
  sim.SetIdentity("R440MB", static_cast<uint8_t>(ModMain::BandType), "V110");
  EXPECT_TRUE(RunTransfer(kWriteCodeplug));
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Text(2005)});
}

TEST_F(LinkTest, RadioInformationReadsThePasswordBlockThenTheWholeArea) {
  // Address 0x100 lies far outside the area read, so the marker shows whether the rest of the
  // image is cleared.
  ModComm::CommData()[0x100] = 0x5A;

  ASSERT_TRUE(RunTransfer(kReadRadioInfo));

  const auto frames = WithoutResentFrames(sim.Frames());
  ExpectConversation(frames, IsRead);
  // The block at 0x2FA0020 appears twice in the list: first for the password check, then in its
  // place within the area.
  std::vector<uint32_t> expected{0x2FA0020};
  for (uint32_t a = 0x2FA0000; a < 0x2FA0100; a += 16) expected.push_back(a);
  EXPECT_EQ(Addresses(frames, IsRead), expected);
  EXPECT_TRUE(ui.messages.empty()) << "no message box: the viewer shows the result";
  EXPECT_EQ(ModComm::CommData()[0x100], 0x5A) << "the rest of the image stays";
}

// ---- the communication log ----

TEST_F(LinkTest, LogHoldsOneTransferAndIsSavedInItsLineForms) {
  // The expected lines below are the Chinese texts, so the test needs this language whatever the
  // machine uses.
  TestSupport::LCIDGuard chinese("804");
  LoadRadioWithFixture();
  ResetLiveData();
  ResetImage();
  Mod_Log::CommLogOn = -1;
  ASSERT_TRUE(RunTransfer(kReadRadioInfo));  // a logged transfer before: its lines must not stay
  ASSERT_TRUE(RunTransfer(kReadCodeplug));

  std::string file;
  ASSERT_TRUE(Paths::ReadFile(Mod_Log::LogFilePath(), file));
  // UTF-8 behind its byte-order mark, whatever the system's code page.
  ASSERT_EQ(file.rfind("\xEF\xBB\xBF", 0), 0u);
  const std::string text = file.substr(3);
  std::vector<std::string> lines;
  // Moving past CR LF brings the position exactly to the end of the text after the last line; a
  // last line without CR LF would fail the check inside.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    // Times differ from run to run, so they are masked before the comparison.
    lines.push_back(TestSupport::MaskTimeOfDay(text.substr(at, end - at)));
    at = end + 2;
  }
  ASSERT_EQ(static_cast<int32_t>(lines.size()), Mod_Log::LogCount());
  // These 14 lines come before the identity reply. The last ones show "PROGRAM" in hex, the
  // radio's answer to it and the identity query 02.
  const std::vector<std::string> head = {
      "\"数字联系人：0:HH:MM:SS\"",
      "\"其他数据：1:HH:MM:SS\"",
      "\"打开串口:HH:MM:SS\"",
      "\"打开串口完毕:HH:MM:SS\"",
      "\"设置串口:HH:MM:SS\"",
      "\"设置串口完毕:HH:MM:SS\"",
      "\"初始化读取数据:HH:MM:SS\"",
      "\"初始化读取数据完毕:HH:MM:SS\"",
      "\"初始化读取优化:HH:MM:SS\"",
      "\"初始化读取优化完毕:HH:MM:SS\"",
      "\"发送联机指令:HH:MM:SS\"",
      "\"PC Tx:50 52 4F 47 52 41 4D \"",
      "\"PC Rx:56 5A 06 \"",
      "\"PC Tx:02 \"",
  };
  ASSERT_GE(lines.size(), head.size() + 3);
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << i;
  // The bytes are 'I', then "R440MB", then a zero as padding. The comparison stops there, before
  // the band byte, which depends on the data.
  EXPECT_EQ(lines[14].rfind("\"PC Rx:49 52 34 34 30 4D 42 00 ", 0), 0u) << lines[14];
  // A read frame is 'R' (52), the address with its high byte first and the length: 02 64 00 00 is
  // 0x2640000, and 10 is 16 bytes.
  EXPECT_EQ(lines[15], "\"PC Tx:52 02 64 00 00 10 \"") << "the first block: the contact bitmap";
  // An opening quote, the six characters of "PC Rx:", 24 bytes at two digits and a blank each, and
  // a closing quote: 80 characters.
  EXPECT_EQ(lines[16].size(), 1 + 6 + 24 * 3 + 1);
  for (const std::string& l : lines) ASSERT_TRUE(l.size() >= 2 && l.front() == '"' && l.back() == '"') << l;
}

TEST_F(LinkTest, FailedTransferSavesNoLog) {
  Mod_Log::CommLogOn = -1;
  // This model does not go with this version, so the transfer ends at the identity.
  sim.SetIdentity("R440MB2", 0, "V110");
  EXPECT_FALSE(RunTransfer(kReadCodeplug));
  EXPECT_FALSE(Paths::FileExists(Mod_Log::LogFilePath()));
  // The lines were collected in memory all the same; just the file is not written.
  EXPECT_GT(Mod_Log::LogCount(), 0);
}

// A log that cannot be written is said through the transfer's view, between the transfer's
// end and its result; the read itself stands. Without a view the transfer says nothing.
TEST_F(LinkTest, UnwritableLogIsSaidBeforeTheResult) {
  LoadRadioWithFixture();
  ResetLiveData();
  ResetImage();
  Mod_Log::CommLogOn = -1;
  const std::string path = Mod_Log::LogFilePath();
  std::filesystem::remove_all(path);
  // A directory stands where the file should go, and its content keeps it from simply being
  // removed or replaced. Unlike missing permissions, this holds back the superuser too.
  ASSERT_TRUE(std::filesystem::create_directories(std::filesystem::path(path) / "in-the-way"));
  ui.messages.clear();
  ASSERT_TRUE(RunTransfer(kReadCodeplug));
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Save_Log Error!", Text(2004)}));

  ModFun_Pro::InstallTransferView(nullptr);
  ui.messages.clear();
  // The return value reports the failure even when there is no view to tell it to.
  EXPECT_FALSE(Mod_Log::Save_Log());
  EXPECT_TRUE(ui.Texts().empty()) << ::testing::PrintToString(ui.Texts());
  std::filesystem::remove_all(path);
  ModFun_Pro::InstallTransferView(&shown);
  // With the directory gone, the lines still held in memory are saved, and the file appears.
  EXPECT_TRUE(Mod_Log::Save_Log());
  EXPECT_TRUE(Paths::FileExists(path));
  std::filesystem::remove(path);
}

// ---- the table of transfer kinds ----

class KindGuard {
 public:
  // Takes a copy of the table entry, which the destructor puts back even when an ASSERT leaves the
  // test early. Otherwise the entry would keep callbacks that refer to local variables of a
  // finished test.
  explicit KindGuard(ModFun_Pro::Transfer kind) : kind_(kind), saved_(ModFun_Pro::TransferKindOf(kind)) {}
  ~KindGuard() { ModFun_Pro::SetTransferKind(kind_, saved_); }

 private:
  ModFun_Pro::Transfer kind_;
  ModFun_Pro::TransferKind saved_;
};

TEST_F(LinkTest, KindOfItsOwnPlugsItsFramesIntoTheConversation) {
  KindGuard guard(kReadPicture);
  const std::vector<uint32_t> blocks = {0x02AC0000, 0x02AC0010, 0x02AC0020};
  // Index of the block to ask for. It moves on only when isReply accepts a reply, so a frame sent
  // again asks for the same block.
  std::size_t next = 0;
  int restarts = 0, ends = 0;
  ModFun_Pro::TransferKind kind;
  kind.failText = 2006;
  // Runs at the start and again after Retry. It has to go back to the first block, because a
  // restart begins the whole conversation anew.
  kind.restart = [&] {
    next = 0;
    ++restarts;
  };
  kind.next = [&] {
    // With the last block received there is nothing more to send, so the session is closed as a
    // success here.
    if (next == blocks.size()) {
      ModCommFun::FinishSession(true);
      return;
    }
    ModFun_Pro::SendFrame(ModCommFun::BuildReadFrame(blocks[next]), ModCommFun::kReadReplyLen);
  };
  kind.isReply = [&](std::span<const uint8_t> r) {
    // A read reply has 24 bytes and starts with 'W'. The bound on next guards the indexing in the
    // following line.
    if (r.size() != 24 || r[0] != 'W' || next >= blocks.size()) return false;
    const bool mine = AddressOf(Frame(r.begin(), r.end())) == blocks[next];
    if (mine) ++next;
    return mine;
  };
  kind.succeeded = [&] { ++ends; };
  ModFun_Pro::SetTransferKind(kReadPicture, kind);
  std::vector<uint8_t> pic(48);
  // The values fall from 200 to 153 without repeating, so blocks stored in the wrong order would
  // show.
  for (std::size_t i = 0; i < pic.size(); ++i) pic[i] = static_cast<uint8_t>(200 - i);
  sim.Poke(0x02AC0000, pic);
  // The second block stays unanswered for all three sends, so Retry comes when one block is
  // already in, and restart has something to undo.
  sim.Inject(SimRadio::Fault::Silence, SimRadio::ReadOf(0x02AC0010), 3);
  ui.answers.push_back(UI::Answer::Retry);

  ASSERT_TRUE(RunTransfer(kReadPicture));

  EXPECT_EQ(restarts, 2) << "once at the start, once for Retry";
  EXPECT_EQ(ends, 1);
  // The question is the only message: failText goes unused because the second try succeeds.
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Text(2003)});
  const auto image = ModComm::CommData().subspan(0x02AC0000, 48);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), pic.begin()));
  EXPECT_EQ(Addresses(sim.Frames(), IsRead).back(), 0x02AC0020u);
}

// The kind has no next callback, so after the identity there is no frame to wait for. Without an
// end of its own making, the transfer would wait for a reply that cannot come; it has to fail with
// failText and close the port.
TEST_F(LinkTest, StepThatSendsNothingEndsTheTransferInsteadOfHanging) {
  KindGuard guard(kReadPicture);
  ModFun_Pro::TransferKind kind;
  kind.failText = 2006;  // no frames of its own
  ModFun_Pro::SetTransferKind(kReadPicture, kind);

  EXPECT_FALSE(RunTransfer(kReadPicture));

  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Text(2006)});
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
  EXPECT_EQ(ModFun_Pro::CommType, 0);
}

}  // namespace
}  // namespace link_test
