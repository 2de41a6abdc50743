// Compacted record tables: the counts, the restoring by record number, and what is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "model/codeplug.h"
#include "model/optimization.h"
#include "support/full_codeplug.h"

namespace {

using namespace Mod_File_Optimization;

// The tests work on the globals FileData and RecordCounts, which are cleared before each one. A
// compacted table holds its used records at the front, with RecordCounts[table] telling how many;
// RestoreOptimizedData then moves each to index ID - 1. Table numbers are fixed: 0 is CHs, 6 is
// RX_Contacts and 15 is List52, for example.
class Optimization : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearCodeplugData(FileData);
    RecordCounts.fill(0);
  }
};

// With a count of 0 no record in the table is real, so stray Valid marks must be cleared. Each
// slot gets its position plus one as ID, up to 500000 for the last receive contact.
TEST_F(Optimization, CountZeroFreesAndRenumbersEverything) {
  FileData.CHs[7].Valid = 1;
  FileData.List52[3].Valid = 1;
  FileData.RX_Contacts[123].Valid = 1;
  ASSERT_TRUE(RestoreOptimizedData().ok);
  for (std::size_t i = 0; i < kChannelSlots; ++i) {
    ASSERT_EQ(FileData.CHs[i].Valid, 0);
    ASSERT_EQ(FileData.CHs[i].ID, static_cast<int16_t>(i + 1));
  }
  EXPECT_EQ(FileData.List52[3].Valid, 0);
  EXPECT_EQ(FileData.RX_Contacts[123].Valid, 0);
  EXPECT_EQ(FileData.RX_Contacts[499999].ID, 500000);
  EXPECT_EQ(FileData.GCalls[249].ID, 250);
}

TEST_F(Optimization, ChannelsAreRestoredToTheirNumbers) {
  // The records sit at positions 0, 1 and 2 but belong at indexes 0, 4 and 4001. RX_Fre tags them,
  // so the 401.0 stored at position 1 must turn up at index 4.
  const int16_t ids[] = {1, 5, 4002};
  for (int i = 0; i < 3; ++i) {
    FileData.CHs[i].ID = ids[i];
    FileData.CHs[i].Valid = 1;
    FileData.CHs[i].RX_Fre = 400.0 + i;
  }
  FileData.CHs[3].Valid = 1;   // beyond the count: freed
  RecordCounts[0] = 3;
  ASSERT_TRUE(RestoreOptimizedData().ok);
  for (std::size_t i = 0; i < kChannelSlots; ++i) {
    const bool used = i == 0 || i == 4 || i == 4001;
    ASSERT_EQ(FileData.CHs[i].Valid > 0, used) << i;
    ASSERT_EQ(FileData.CHs[i].ID, static_cast<int16_t>(i + 1));
  }
  EXPECT_EQ(FileData.CHs[4].RX_Fre, 401.0);
  EXPECT_EQ(FileData.CHs[4001].RX_Fre, 402.0);
}

// A record already at its index must not be freed as a vacated slot. The second one has ID 3, so
// it moves from index 1 to 2, taking its Valid of 5 along, and index 1 is freed.
TEST_F(Optimization, RecordInPlaceKeepsItsValid) {
  FileData.Zones[0].ID = 1;
  FileData.Zones[0].Valid = 2;
  FileData.Zones[1].ID = 3;
  FileData.Zones[1].Valid = 5;
  RecordCounts[2] = 2;
  ASSERT_TRUE(RestoreOptimizedData().ok);
  EXPECT_EQ(FileData.Zones[0].Valid, 2);
  EXPECT_EQ(FileData.Zones[1].Valid, 0);
  EXPECT_EQ(FileData.Zones[2].Valid, 5);
}

TEST_F(Optimization, List52ExtMovesWithItsRecord) {
  // 40000 is above 32767, so the restore must not narrow this number to a signed 16-bit value.
  FileData.List52[0].ID = 40000;
  FileData.List52[0].Valid = 1;
  FileData.List52[0].Body[0] = 0xAB;
  std::memset(&FileData.List52Ext[0], 0x5C, sizeof(FileData.List52Ext[0]));
  RecordCounts[15] = 1;
  ASSERT_TRUE(RestoreOptimizedData().ok);
  EXPECT_EQ(FileData.List52[39999].Body[0], 0xAB);
  EXPECT_EQ(FileData.List52[39999].Valid, 1);
  EXPECT_EQ(FileData.List52[0].Valid, 0);
  const auto* p = reinterpret_cast<const unsigned char*>(&FileData.List52Ext[39999]);
  EXPECT_EQ(p[0], 0x5C);
}

// The restore has to check the tables before it moves a record in any of them. Each case therefore
// also has a valid channel table with a slot due to be freed, and the whole codeplug must be
// unchanged after the refusal.
TEST_F(Optimization, BadCountsAndIdsAreRefusedBeforeAnythingMoves) {
  struct Case {
    const char* what;
    int table;
    // A plain function pointer is enough because the lambdas capture nothing and change only
    // globals.
    void (*setup)();
  } cases[] = {
      {"count beyond the table", 4, [] { RecordCounts[4] = 129; }},
      {"negative count", 1, [] { RecordCounts[1] = -1; }},
      {"ID beyond the table", 6,
       [] {
         RecordCounts[6] = 1;
         FileData.RX_Contacts[0].ID = 500001;
       }},
      {"IDs not ascending", 5,
       [] {
         RecordCounts[5] = 2;
         FileData.Contacts[0].ID = 9;
         FileData.Contacts[1].ID = 4;
       }},
      {"ID below its position", 16,
       [] {
         RecordCounts[16] = 3;
         FileData.GCalls[0].ID = 1;
         // The third record has ID 2 and would have to move down from position 3, but compacting
         // only ever moves records towards the front.
         FileData.GCalls[1].ID = 2;
         FileData.GCalls[2].ID = 2;
       }},
      {"record placed on one without number", 13,
       [] {
         RecordCounts[13] = 2;
         // The first record would move to index 1, where the record with ID 0 has to stay.
         FileData.PreSMSs[0].ID = 2;
         FileData.PreSMSs[1].ID = 0;
       }},
  };
  for (const Case& c : cases) {
    // Called by hand since the framework runs it once per test, not per case; otherwise one case's
    // bad counts would carry over into the next.
    SetUp();
    FileData.CHs[0].ID = 1;
    FileData.CHs[0].Valid = 1;
    FileData.CHs[1].Valid = 1;   // would be freed by a restore
    RecordCounts[0] = 1;
    c.setup();
    // Kept on the heap because the codeplug, with its 500000 receive contacts, is too big for a
    // normal stack.
    auto before = std::make_unique<CodeplugData>();
    *before = FileData;
    const RestoreResult r = RestoreOptimizedData();
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_EQ(r.table, c.table) << c.what;
    EXPECT_FALSE(r.message.empty()) << c.what;
    EXPECT_TRUE(FileData == *before) << c.what;
  }
}

// ID 0 means no stored number: the record keeps its position and receives ID 1 from it, while its
// neighbour with ID 5 moves to index 4.
TEST_F(Optimization, RecordWithoutNumberStaysWhereItIs) {
  FileData.PreSMSs[0].ID = 0;
  FileData.PreSMSs[0].Valid = 1;
  FileData.PreSMSs[1].ID = 5;
  FileData.PreSMSs[1].Valid = 1;
  RecordCounts[13] = 2;
  ASSERT_TRUE(RestoreOptimizedData().ok);
  EXPECT_EQ(FileData.PreSMSs[0].Valid, 1);
  EXPECT_EQ(FileData.PreSMSs[0].ID, 1);
  EXPECT_EQ(FileData.PreSMSs[4].Valid, 1);
  EXPECT_EQ(FileData.PreSMSs[1].Valid, 0);
}

TEST_F(Optimization, CountsAndTheDatabaseEntriesTheDcfLayoutLeavesOut) {
  FileData.CHs[4001].Valid = 1;
  FileData.Tone2_Decodes[3].Valid = 1;
  FileData.Tone2_Decodes[4].Valid = 2;
  FileData.FMs[100].Valid = 1;   // the FM VFO counts
  // Marks 250000 contacts. Half of the first 200000 positions are counted, giving 100000, and the
  // remaining 150000 are returned as left out.
  for (std::size_t i = 0; i < kRxContacts; i += 2) FileData.RX_Contacts[i].Valid = 1;
  // A stale count outside the known tables, which must be reset to 0.
  RecordCounts[50] = 9;
  const int32_t leftOut = CountUsedRecords();
  EXPECT_EQ(RecordCounts[0], 1);
  EXPECT_EQ(RecordCounts[6], 100000);   // positions 0..199,999 only
  EXPECT_EQ(leftOut, 150000);
  EXPECT_EQ(RecordCounts[14], 1);
  // Counts records, not the sum of their Valid values: entries holding 1 and 2 make two.
  EXPECT_EQ(RecordCounts[17], 2);
  EXPECT_EQ(RecordCounts[50], 0);
  for (int t = 0; t < 18; ++t) EXPECT_GT(TableCapacity(t), 0);
  EXPECT_EQ(TableCapacity(18), 0);

  // The 2-tone decode entries are counted but not restored.
  RecordCounts.fill(0);
  RecordCounts[17] = 2;
  ASSERT_TRUE(RestoreOptimizedData().ok);
  EXPECT_EQ(FileData.Tone2_Decodes[3].Valid, 1);
  EXPECT_EQ(FileData.Tone2_Decodes[4].Valid, 2);
}

TEST_F(Optimization, FullDatabaseRestore) {
  auto full = std::make_unique<CodeplugData>();
  TestSupport::FillFullContacts(*full, 4);
  // Every third entry is out of use; the file holds the others compacted.
  std::size_t n = 0;
  // Drops indexes 1, 4, 7 and so on, leaving 333333 records. The one from index 2 is stored at
  // position 1 and has to return to 2. Source and target share one array, so the restore must not
  // overwrite a record that it has yet to move.
  for (std::size_t i = 0; i < kRxContacts; ++i) {
    if (i % 3 == 1) {
      full->RX_Contacts[i].Valid = 0;
      continue;
    }
    FileData.RX_Contacts[n++] = full->RX_Contacts[i];
  }
  RecordCounts[6] = static_cast<int32_t>(n);
  ASSERT_TRUE(RestoreOptimizedData().ok);
  for (std::size_t i = 0; i < kRxContacts; ++i) {
    if (i % 3 == 1) {
      ASSERT_EQ(FileData.RX_Contacts[i].Valid, 0) << i;
      ASSERT_EQ(FileData.RX_Contacts[i].ID, static_cast<int32_t>(i + 1));
    } else {
      // ASSERT stops at the first difference instead of reporting up to hundreds of thousands.
      ASSERT_TRUE(FileData.RX_Contacts[i] == full->RX_Contacts[i]) << i;
    }
  }
}

}  // namespace
