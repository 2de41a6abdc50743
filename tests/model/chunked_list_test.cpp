// The digital contact database held by use: free entries read as the free record without
// storage, copies share storage until written, comparisons follow content, and a failed
// allocation leaves the list as it was.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "file/change_test.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/init_data.h"
#include "model/prefile.h"
#include "model/records/channel.h"
#include "model/records/lists.h"
#include "model/rx_contacts.h"
#include "model/set_storage.h"
#include "seams/chunk_pages_seam.h"

namespace {

using AllocationsFail = ChunkPagesSeam::Refusal;

class ChunkedDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearCodeplugData(Data);
    ClearCodeplugData(FileData);
    base_ = Chunked::ChunksHeld();
  }
  void TearDown() override {
    ClearCodeplugData(Data);
    ClearCodeplugData(FileData);
  }
  long Held() const { return Chunked::ChunksHeld() - base_; }
  long base_ = 0;
};

TEST_F(ChunkedDatabase, FreeEntriesReadAsTheFreeRecordWithoutStorage) {
  ModInitData::InitRxContacts();
  const CodeplugData& d = Data;
  for (std::size_t i : {std::size_t{0}, std::size_t{1023}, std::size_t{1024}, kRxContacts - 1}) {
    const Contact& c = Codeplug::RX_Contacts(d)[i];
    EXPECT_EQ(c.ID, static_cast<int32_t>(i + 1)) << i;
    EXPECT_EQ(c.Code, static_cast<int32_t>(i + 1)) << i;
    EXPECT_EQ(c.Valid, 0) << i;
    EXPECT_EQ(c.Name[0], u'\0') << i;
    EXPECT_EQ(c.Name[1], u' ') << i;
    EXPECT_TRUE(c == FreeContactRecord(i)) << i;
  }
  std::size_t walked = 0;
  for (const Contact& c : Codeplug::RX_Contacts(d)) walked += c.Valid == 0;
  EXPECT_EQ(walked, kRxContacts);
  EXPECT_EQ(Codeplug::RX_Contacts(d).ChunksHeld(), 0u);
  EXPECT_EQ(Held(), 0);

  // A write takes storage for its chunk only; the other entries of the chunk stay free.
  Codeplug::RX_Contacts(Data)[2000].Valid = 1;
  EXPECT_EQ(Held(), 1);
  EXPECT_EQ(Codeplug::RX_Contacts(d)[2000].ID, 2001);
  EXPECT_TRUE(Codeplug::RX_Contacts(d)[2001] == FreeContactRecord(2001));
  EXPECT_EQ(Codeplug::RX_Contacts(d).StoredEnd(), 2048u);
  EXPECT_EQ(Codeplug::RX_Contacts(d).Find(0), nullptr);

  // A new codeplug gives the storage back.
  ModInitData::InitRxContacts();
  EXPECT_EQ(Held(), 0);
  EXPECT_EQ(Codeplug::RX_Contacts(d)[2000].Valid, 0);
}

// Writing in rising order leaves the blanks unwritten until the writer passes them; the list
// must end exactly as the same writes through Mutable leave it, whatever the order, and also
// when an error leaves the writer's scope half way through a chunk.
TEST_F(ChunkedDatabase, InOrderWritesEqualOrdinaryWritesInAnyOrder) {
  auto named = [](std::size_t i) {
    Contact c = FreeContactRecord(i);
    c.Valid = 1;
    c.Code = static_cast<int32_t>(7000000 + i);
    c.Name.Set(std::u16string_view(u"In order"));
    return c;
  };
  const std::vector<std::size_t> writes = {0, 5, 1023, 1024, 1030, 1026, 4096, 4100, 3, kRxContacts - 1};
  RxContactList expected;
  expected.Reset(ContactBlank::kFree);
  for (std::size_t i : writes) expected.Mutable(i) = named(i);
  expected.Mutable(4099).Valid = 1;

  // Both ways of writing: through the reference At gives, and by Put, which writes no blank
  // under the entry.
  for (const bool put : {false, true}) {
    SCOPED_TRACE(put ? "Put" : "At");
    auto write = [&](RxContactList::InOrder& out, std::size_t i) {
      if (put) out.Put(i, named(i));
      else out.At(i) = named(i);
    };
    RxContactList list;
    list.Reset(ContactBlank::kFree);
    list.Mutable(4099).Valid = 1;       // a chunk that holds storage already keeps its entries
    {
      RxContactList::InOrder out(list);
      for (std::size_t i : writes) write(out, i);
    }
    EXPECT_TRUE(list == expected);
    EXPECT_TRUE(list.Get(1025) == FreeContactRecord(1025));
    EXPECT_TRUE(list.Get(4098) == FreeContactRecord(4098));
    EXPECT_TRUE(list.Get(kRxContacts - 2) == FreeContactRecord(kRxContacts - 2));

    // An error half way: the entries before it are written, every other entry is blank.
    RxContactList broken;
    broken.Reset(ContactBlank::kFree);
    try {
      RxContactList::InOrder out(broken);
      write(out, 10);
      throw std::runtime_error("stream ends");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(broken.Get(9) == FreeContactRecord(9));
    EXPECT_TRUE(broken.Get(10) == named(10));
    EXPECT_TRUE(broken.Get(11) == FreeContactRecord(11));
    EXPECT_TRUE(broken.Get(1023) == FreeContactRecord(1023));
  }
}

// A list written again in order with what it holds (a database read again from the same
// radio) keeps sharing its chunks with a copy; a chunk where one write differs becomes the
// list's own, and neither list sees the other's later edits.
TEST_F(ChunkedDatabase, InOrderKeepsSharedChunksWhereTheWritesEqualThem) {
  auto named = [](std::size_t i) {
    Contact c = FreeContactRecord(i);
    c.Valid = 1;
    c.Code = static_cast<int32_t>(3000000 + i);
    c.Name.Set(std::u16string_view(u"Shared"));
    return c;
  };
  struct Case {
    const char* what;
    std::size_t differs;   // the one entry written differently (none: past the end)
  };
  const std::size_t kWritten = 3 * 1024;
  const Case cases[] = {
      {"every write equal", kRxContacts},
      {"the first entry of a chunk differs", 1024},
      {"an entry inside a chunk differs", 1500},
      {"the last entry of a chunk differs", 2047},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RxContactList kept;
    kept.Reset(ContactBlank::kFree);
    for (std::size_t i = 0; i < kWritten; ++i) kept.Mutable(i) = named(i);
    RxContactList list = kept;
    const long before = Held();
    Contact other = named(c.differs);
    other.Code = 42;
    {
      RxContactList::InOrder out(list);
      for (std::size_t i = 0; i < kWritten; ++i) {
        Contact r = out.Current(i);
        EXPECT_TRUE(r == kept.Get(i)) << i;
        out.Put(i, i == c.differs ? other : r);
      }
    }
    const std::size_t changed = c.differs / 1024;
    for (std::size_t chunk = 0; chunk < 3; ++chunk)
      EXPECT_EQ(list.SharesStorageWith(kept, chunk * 1024), chunk != changed) << chunk;
    EXPECT_EQ(Held() - before, c.differs < kWritten ? 1 : 0);
    for (std::size_t i = 0; i < kWritten; ++i) {
      ASSERT_TRUE(list.Get(i) == (i == c.differs ? other : named(i))) << i;
      ASSERT_TRUE(kept.Get(i) == named(i)) << i;
    }
    // Later edits stay in the list they were made in.
    list.Mutable(5).Code = 77;
    kept.Mutable(2000).Code = 88;
    EXPECT_EQ(kept.Get(5).Code, named(5).Code);
    EXPECT_EQ(list.Get(2000).Code, c.differs == 2000 ? 42 : named(2000).Code);
    EXPECT_EQ(list.Get(5).Code, 77);
    EXPECT_EQ(kept.Get(2000).Code, 88);
  }
}

TEST_F(ChunkedDatabase, CopiesShareStorageUntilWrittenAndCompareByContent) {
  ModInitData::InitAllData();   // ends with the copy into the file image
  EXPECT_TRUE(Data == FileData);
  EXPECT_EQ(Held(), 0);
  for (std::size_t i = 0; i < 3000; ++i) Codeplug::RX_Contacts(Data)[i].Valid = 1;
  EXPECT_EQ(Held(), 3);
  EXPECT_FALSE(Data == FileData);
  EXPECT_TRUE(ModPreFile::IsDataChanged());

  ModPreFile::GetCurAllData();
  EXPECT_EQ(Held(), 3) << "the copy shares the chunks";
  EXPECT_TRUE(Codeplug::RX_Contacts(FileData).SharesStorageWith(Codeplug::RX_Contacts(Data), 0));
  EXPECT_TRUE(Data == FileData);
  EXPECT_FALSE(ModPreFile::IsDataChanged());

  // A write gives the writer a chunk of its own; the other set keeps its entry.
  Codeplug::RX_Contacts(Data)[5].Name.Set(std::string_view("Mine"));
  EXPECT_EQ(Held(), 4);
  EXPECT_EQ(Codeplug::RX_Contacts(std::as_const(FileData))[5].Name[0], u'\0');
  EXPECT_FALSE(Data == FileData);
  EXPECT_TRUE(ModPreFile::IsDataChanged());
  // Writing the old content back makes the sets equal again, though not shared.
  Codeplug::RX_Contacts(Data)[5].Name = Codeplug::RX_Contacts(std::as_const(FileData))[5].Name;
  EXPECT_TRUE(Data == FileData);
  EXPECT_FALSE(ModPreFile::IsDataChanged());

  // A stored chunk of free records equals the free chunk without storage, and Trim gives it
  // back; the zero list differs from the free one.
  ModInitData::InitRxContacts();
  Codeplug::RX_Contacts(FileData).Reset(ContactBlank::kFree);
  Codeplug::RX_Contacts(Data)[4096].Valid = 0;   // stores a chunk of free records
  EXPECT_EQ(Codeplug::RX_Contacts(Data).ChunksHeld(), 1u);
  EXPECT_TRUE(Codeplug::RX_Contacts(Data) == Codeplug::RX_Contacts(FileData));
  Codeplug::RX_Contacts(Data).Trim();
  EXPECT_EQ(Codeplug::RX_Contacts(Data).ChunksHeld(), 0u);
  Codeplug::RX_Contacts(FileData).Reset(ContactBlank::kZero);
  EXPECT_FALSE(Codeplug::RX_Contacts(Data) == Codeplug::RX_Contacts(FileData));
  EXPECT_FALSE(Data == FileData);
}

TEST_F(ChunkedDatabase, AFailedAllocationLeavesTheListAsItWas) {
  ModInitData::InitRxContacts();
  Codeplug::RX_Contacts(Data)[10].Valid = 1;
  ModPreFile::GetCurAllData();
  const long held = Held();
  {
    AllocationsFail fail(0);
    // A chunk without storage, and a shared chunk that would need a private copy.
    EXPECT_THROW(Codeplug::RX_Contacts(Data)[300000].Valid = 1, Chunked::AllocationError);
    EXPECT_THROW(Codeplug::RX_Contacts(Data)[11].Valid = 1, std::bad_alloc);
  }
  EXPECT_EQ(Held(), held);
  EXPECT_EQ(Codeplug::RX_Contacts(std::as_const(Data))[300000].Valid, 0);
  EXPECT_EQ(Codeplug::RX_Contacts(std::as_const(Data))[11].Valid, 0);
  EXPECT_TRUE(Data == FileData);
}

TEST_F(ChunkedDatabase, StagedStepPutsTheSetBackOnFailure) {
  ModInitData::InitAllData();
  for (std::size_t i = 0; i < 1500; ++i) Codeplug::RX_Contacts(Data)[i].Valid = 1;
  Codeplug::CHs(Data)[3].Valid = 1;
  const auto before = std::make_unique<CodeplugSnapshot>(Data);
  const long held = Held();

  struct Case {
    const char* name;
    bool throws;
  };
  for (const Case& c : {Case{"returns false", false}, Case{"throws", true}}) {
    const auto step = [&] {
      Codeplug::CHs(Data)[3].Valid = 0;
      Codeplug::RX_Contacts(Data)[7].Name.Set(std::string_view("Changed"));
      Codeplug::RX_Contacts(Data)[400000].Valid = 1;
      if (c.throws) throw std::runtime_error("step failed");
      return false;
    };
    if (c.throws) EXPECT_THROW(CodeplugStage::Run(Data, step), std::runtime_error) << c.name;
    else EXPECT_FALSE(CodeplugStage::Run(Data, step)) << c.name;
    EXPECT_TRUE(Data == before->data()) << c.name;
    EXPECT_EQ(Held(), held) << c.name << ": the chunks the step wrote are given back";
  }
  // A step that allocates until memory runs out.
  {
    AllocationsFail fail(2);
    EXPECT_THROW(CodeplugStage::Run(Data,
                                    [&] {
                                      for (std::size_t i = 0; i < kRxContacts; i += kRxChunk)
                                        Codeplug::RX_Contacts(Data)[i].Valid = 1;
                                      return true;
                                    }),
                 Chunked::AllocationError);
  }
  EXPECT_TRUE(Data == before->data());
  // A step that succeeds keeps its changes.
  EXPECT_TRUE(CodeplugStage::Run(Data, [&] {
    Codeplug::RX_Contacts(Data)[7].Valid = 0;
    return true;
  }));
  EXPECT_EQ(Codeplug::RX_Contacts(std::as_const(Data))[7].Valid, 0);
}

// A kept copy put back: into the live data and the file image by an exchange of storage, into
// any other set by a copy. Either way the set is as it was, the chunks written meanwhile are
// given back, and the other set is untouched.
TEST_F(ChunkedDatabase, ASnapshotPutBackLeavesTheSetAsItWas) {
  ModInitData::InitAllData();
  for (std::size_t i = 0; i < 3000; ++i) Codeplug::RX_Contacts(Data)[i].Valid = 1;
  Codeplug::CHs(Data)[0].Name.Set(std::string_view("LIVE"));
  ModPreFile::GetCurAllData();
  Codeplug::CHs(Data)[0].Name.Set(std::string_view("UNSAVED"));
  CodeplugSnapshot stagedSet(FileData);   // a set that is neither of the two
  const auto live = std::make_unique<CodeplugSnapshot>(Data);
  const auto image = std::make_unique<CodeplugSnapshot>(FileData);

  struct Case {
    const char* name;
    CodeplugData* set;
  };
  for (const Case& c : {Case{"live data", &Data}, Case{"file image", &FileData}, Case{"other set", &stagedSet.data()}}) {
    const auto before = std::make_unique<CodeplugSnapshot>(*c.set);
    const long held = Held();
    {
      CodeplugSnapshot kept(*c.set);
      Codeplug::CHs(*c.set)[0].Name.Set(std::string_view("CHANGED"));
      Codeplug::Persons(*c.set)[249].Valid = 1;
      Codeplug::RX_Contacts(*c.set)[2].Name.Set(std::string_view("Changed"));
      Codeplug::RX_Contacts(*c.set)[450000].Valid = 1;
      PutBack(kept, *c.set);
    }
    EXPECT_TRUE(*c.set == before->data()) << c.name;
    EXPECT_EQ(Held(), held) << c.name << ": the chunks written meanwhile are given back";
    EXPECT_TRUE(Data == live->data()) << c.name;
    EXPECT_TRUE(FileData == image->data()) << c.name;
    EXPECT_TRUE(ModPreFile::IsDataChanged()) << c.name;
    // A write after the put-back takes a chunk of its own and leaves the copies alone.
    Codeplug::RX_Contacts(*c.set)[1].Valid = 0;
    EXPECT_EQ(Codeplug::RX_Contacts(std::as_const(before->data()))[1].Valid, 1) << c.name;
    Codeplug::RX_Contacts(*c.set)[1].Valid = 1;
  }
}

}  // namespace

// A chunk's stamp is renewed by every way of writing it and kept by reading and sharing, so
// that a result kept under a stamp is never used for entries written since.
TEST_F(ChunkedDatabase, EveryWriteRenewsTheChunksStampAndReadingKeepsIt) {
  struct Case {
    const char* name;
    void (*act)(RxContactList& live, RxContactList& other);
    bool renewed;
  };
  const Case cases[] = {
      {"a read", [](RxContactList& l, RxContactList&) { (void)static_cast<const RxContactList&>(l)[3]; }, false},
      {"a walk", [](RxContactList& l, RxContactList&) { l.ForEachChunk([](std::size_t, std::size_t, const Contact*) {}); }, false},
      {"a copy taken", [](RxContactList& l, RxContactList& o) { o = l; }, false},
      {"a write through the index", [](RxContactList& l, RxContactList&) { l[3].Code = 77; }, true},
      {"a reference for writing", [](RxContactList& l, RxContactList&) { (void)l.Mutable(4); }, true},
      {"storage reserved", [](RxContactList& l, RxContactList&) { l.Reserve(0, 10); }, true},
      {"a write after a copy was taken", [](RxContactList& l, RxContactList& o) { o = l; l[3].Code = 78; }, true},
      {"the writer's entry", [](RxContactList& l, RxContactList&) { RxContactList::InOrder(l).At(5).Ring = 1; }, true},
      {"the writer putting what a shared chunk holds",
       [](RxContactList& l, RxContactList& o) {
         o = l;
         RxContactList::InOrder w(l);
         w.Put(6, w.Current(6));
       },
       false},
      {"the writer putting a change into a shared chunk",
       [](RxContactList& l, RxContactList& o) {
         o = l;
         RxContactList::InOrder w(l);
         Contact c = w.Current(6);
         c.Code = 99;
         w.Put(6, c);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RxContactList live, other;
    live.Reset(ContactBlank::kFree);
    live[3].Valid = 1;
    const uint64_t before = live.StampOf(0);
    ASSERT_NE(before, 0u);
    c.act(live, other);
    EXPECT_EQ(live.StampOf(0) != before, c.renewed);
    if (other.StampOf(0) != 0) {
      EXPECT_EQ(other.StampOf(0), before) << "the other list keeps the entries it had";
    }
  }
  // A chunk given back and taken again (perhaps the same storage) never carries an old stamp.
  RxContactList l;
  l[0].Code = 1;
  const uint64_t first = l.StampOf(0);
  l.Reset(ContactBlank::kZero);
  EXPECT_EQ(l.StampOf(0), 0u);
  l[0].Code = 1;
  EXPECT_NE(l.StampOf(0), first);
}
