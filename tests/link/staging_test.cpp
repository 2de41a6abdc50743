// A radio read whose decode runs out of memory half-way leaves the live data as they were.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "link_fixture.h"
#include "model/prefile.h"
#include "seams/chunk_pages_seam.h"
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

}  // namespace
}  // namespace link_test
