// A radio read's decode is staged: what the radio does not carry stays as it was, and a
// read that fails (out of memory half-way, cancelled) leaves the live data as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "link_fixture.h"
#include "model/codeplug.h"
#include "model/prefile.h"
#include "seams/chunk_pages_seam.h"
#include "support/full_codeplug.h"
#include "support/shown.h"

using namespace Shown;

namespace link_test {
namespace {

TEST(DecodeStaging, AllocationFailureDuringTheDecodeRestoresTheLiveData) {
  UI::ScriptedUI ui;
  MakeFixtureCodeplug();
  ResetImage();
  ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
  EncodedAll(ModComm::SetCommDataByAll());
  ASSERT_TRUE(LastEncode().ok());

  // Other live data than the image holds, with database storage shared with the file image.
  ResetLiveData();
  for (uint32_t i = 0; i < 10; ++i) TestSupport::MakeDatabaseContact(Codeplug::RX_Contacts(Data)[i * 1500], 3, i);
  ModPreFile::GetCurAllData();
  const auto before = std::make_unique<CodeplugSnapshot>(Data);
  ModComm::RadioBandCode = ModMain::BandType;
  ModComm::RadioBandStr = ModMain::BandStr;

  bool ok = false;
  {
    const ChunkPagesSeam::Refusal refusal(1);   // the database decode needs three chunks
    ok = Decoded(ModComm::DecodeAllOrRestore());
  }

  EXPECT_FALSE(ok);
  EXPECT_FALSE(LastDecode().ok());
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(Data == before->data());
  EXPECT_TRUE(Data == FileData);

  // With memory the same image decodes.
  ui.Clear();
  EXPECT_TRUE(ModComm::DecodeAllOrRestore());
  EXPECT_TRUE(ui.messages.empty());
  for (uint32_t i = 0; i < kFixtureDatabase; i += 499) EXPECT_EQ(Codeplug::RX_Contacts(std::as_const(Data))[i].Valid, 1) << i;
  ModComm::CommObjSel[0] = 0;
  ModComm::CommObjSel[1] = 1;
}

// ---- every list marked -------------------------------------------------------------------

// Every byte of every list marked (a pattern that differs from byte to byte, so that a list
// left as it was cannot pass for one written again), and the database with entries of its
// own within and far beyond what the radio holds.
void MarkEveryList(CodeplugData& d) {
  auto* bytes = reinterpret_cast<unsigned char*>(&d);
  const auto database = static_cast<std::size_t>(reinterpret_cast<unsigned char*>(&d.RX_Contacts) - bytes);
  for (std::size_t i = 0; i < sizeof(CodeplugData); ++i)
    if (i < database || i >= database + sizeof d.RX_Contacts)
      bytes[i] = static_cast<unsigned char>(0xA5 ^ (i * 131 >> 3));
  for (const uint32_t i : {0u, 7u, 1499u, kFixtureDatabase + 10, 250000u, static_cast<uint32_t>(kRxContacts - 1)})
    TestSupport::MakeDatabaseContact(d.RX_Contacts[i], 5, i);
}

// The lists only the codeplug files keep: a read never carries them, and leaves every byte of
// them as it was.
struct FileOnlyList {
  const char* name;
  std::function<std::span<const unsigned char>(const CodeplugData&)> bytes;
};
template <auto Member>
FileOnlyList FileOnly(const char* name) {
  return {name, [](const CodeplugData& d) {
            const auto& list = d.*Member;
            return std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(&list), sizeof list);
          }};
}
const std::vector<FileOnlyList>& FileOnlyLists() {
  static const std::vector<FileOnlyList> lists = {
      FileOnly<&CodeplugData::List44A>("List44A"), FileOnly<&CodeplugData::List44B>("List44B"),
      FileOnly<&CodeplugData::List44C>("List44C"), FileOnly<&CodeplugData::SMS9>("SMS9"),
      FileOnly<&CodeplugData::SMS10>("SMS10"),     FileOnly<&CodeplugData::SMS11>("SMS11"),
      FileOnly<&CodeplugData::List52>("List52"),   FileOnly<&CodeplugData::List52Ext>("List52Ext")};
  return lists;
}
std::vector<std::vector<unsigned char>> FileOnlyBytes(const CodeplugData& d) {
  std::vector<std::vector<unsigned char>> out;
  for (const FileOnlyList& l : FileOnlyLists()) {
    const auto b = l.bytes(d);
    out.emplace_back(b.begin(), b.end());
  }
  return out;
}

enum class Ends { Decoded, OutOfMemory, Cancelled };

struct StageCase {
  const char* name;
  int16_t database;   // the objects read: the database, the other data
  int16_t other;
  Ends ends;
  long chunksGranted;   // before memory runs out (OutOfMemory)
};

void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

class DecodeStagingTest : public LinkTest, public ::testing::WithParamInterface<StageCase> {
 protected:
  void TearDown() override {
    Mod_basComm::WhileWaiting = nullptr;
    ModComm::CommObjSel[0] = 0;
    ModComm::CommObjSel[1] = 1;
    LinkTest::TearDown();
  }
};

TEST_P(DecodeStagingTest, KeepsWhatTheRadioDoesNotCarryAndAFailedReadLeavesEveryByte) {
  const StageCase& c = GetParam();
  LoadRadioWithFixture();   // the image and the radio hold the fixture
  MarkEveryList(Data);
  ModPreFile::GetCurAllData();   // the file image shares the database's chunks
  const auto before = std::make_unique<CodeplugSnapshot>(Data);
  const auto file = std::make_unique<CodeplugSnapshot>(FileData);
  const auto fileOnly = FileOnlyBytes(Data);
  ModComm::CommObjSel[0] = c.database;
  ModComm::CommObjSel[1] = c.other;
  ModComm::RadioBandCode = ModMain::BandType;
  ModComm::RadioBandStr = ModMain::BandStr;

  switch (c.ends) {
    case Ends::Decoded: {
      // What the decoders give when they write straight into the marked live data.
      ASSERT_TRUE(ModComm::GetModel().ok());
      ASSERT_TRUE(ModComm::GetAllFromCommData().ok());
      const auto unstaged = std::make_unique<CodeplugSnapshot>(Data);
      before->RestoreTo(Data);
      ASSERT_TRUE(Data == before->data());

      ASSERT_TRUE(Decoded(ModComm::DecodeAllOrRestore())) << ::testing::PrintToString(ui.Texts());
      EXPECT_TRUE(Data == unstaged->data()) << "the staged decode lost what the decoders keep in "
                                            << TestSupport::MembersThatDiffer(Data, unstaged->data());
      // The read did take the radio's data.
      if (c.other > 0) {
        EXPECT_EQ(Codeplug::Persons(std::as_const(Data))[0].Code, 2620123);
      }
      if (c.database > 0) {
        EXPECT_EQ(Codeplug::RX_Contacts(std::as_const(Data))[kFixtureDatabase - 1].Valid, 1);
        EXPECT_EQ(Codeplug::RX_Contacts(std::as_const(Data))[250000].Valid, 0) << "an entry the radio does not hold";
      }
      break;
    }
    case Ends::OutOfMemory: {
      bool ok = true;
      {
        const ChunkPagesSeam::Refusal refusal(c.chunksGranted);
        ok = Decoded(ModComm::DecodeAllOrRestore());
      }
      EXPECT_FALSE(ok);
      break;
    }
    case Ends::Cancelled: {
      // The radio stops answering in the middle of the blocks; the person cancels while the
      // program waits for it.
      ResetImage();
      sim.Inject(SimRadio::Fault::CutLine, SimRadio::FrameNumber(40), 1);
      Mod_basComm::WhileWaiting = [] { Mod_basComm::TransferCancelled = true; };
      EXPECT_FALSE(ModFun_Pro::RunTransfer(ModFun_Pro::kReadCodeplug));
      EXPECT_EQ(ui.Texts().back(), Text(2006));
      break;
    }
  }
  for (std::size_t i = 0; i < FileOnlyLists().size(); ++i) {
    const auto now = FileOnlyLists()[i].bytes(Data);
    EXPECT_TRUE(std::equal(now.begin(), now.end(), fileOnly[i].begin(), fileOnly[i].end()))
        << FileOnlyLists()[i].name << " was written by the read";
  }
  if (c.ends == Ends::Decoded) return;
  EXPECT_TRUE(Data == before->data()) << TestSupport::MembersThatDiffer(Data, before->data());
  // The database is put back as the very chunks it had, shared as before: nothing was copied.
  const RxContactList& rx = Codeplug::RX_Contacts(std::as_const(Data));
  for (std::size_t i = 0; i < kRxContacts; i += RxContactList::kChunkSize) {
    const std::size_t chunk = i / RxContactList::kChunkSize;
    EXPECT_EQ(rx.StampOf(chunk), before->data().RX_Contacts.StampOf(chunk)) << i;
    if (rx.Find(i)) {
      EXPECT_TRUE(rx.SharesStorageWith(FileData.RX_Contacts, i)) << i;
    }
  }
  EXPECT_TRUE(FileData == file->data()) << TestSupport::MembersThatDiffer(FileData, file->data());
}

INSTANTIATE_TEST_SUITE_P(
    Link, DecodeStagingTest,
    ::testing::Values(StageCase{"EverythingRead", 1, 1, Ends::Decoded, 0},
                      StageCase{"OtherDataRead", 0, 1, Ends::Decoded, 0},
                      StageCase{"DatabaseRead", 1, 0, Ends::Decoded, 0},
                      StageCase{"OutOfMemoryAtTheDatabasesFirstChunk", 1, 1, Ends::OutOfMemory, 0},
                      StageCase{"OutOfMemoryAtItsThirdChunk", 1, 1, Ends::OutOfMemory, 2},
                      StageCase{"DatabaseAloneOutOfMemory", 1, 0, Ends::OutOfMemory, 1},
                      StageCase{"CancelledWhileTheRadioIsSilent", 1, 1, Ends::Cancelled, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace link_test
