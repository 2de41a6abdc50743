// A save keeps what it worked out for the database's chunks (their packed bytes, their range
// check, the friends among them) and reuses it for chunks unchanged since. These tests change
// the database by every way the program has, save again, and compare the image with one
// written by the independent fixture writer: a kept result that outlived a change would show
// as a difference.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/list_import_fixture.h"
#include "file/data_image.h"
#include "file/version_defaults.h"
#include "lists/grid_labels.h"
#include "lists/list_clipboard.h"
#include "lists/list_kinds.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/packed_contact.h"
#include "model/storable_text.h"
#include "support/version_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using TestSupport::SetText;

// The entries in use: three whole chunks, part of a fourth, and a few far out.
constexpr std::size_t kFarOut = 409600;
std::vector<std::size_t> UsedEntries() {
  std::vector<std::size_t> used;
  for (std::size_t i = 0; i < 3 * kRxChunk + 100; ++i) used.push_back(i);
  for (std::size_t i = kFarOut; i < kFarOut + 50; ++i) used.push_back(i);
  return used;
}

void UseContact(Contact& c, std::size_t i) {
  c.Valid = 1;
  c.Code = static_cast<int32_t>(1000000 + i);
  c.Call_Type = static_cast<int16_t>(i % 3);
  c.Ring = static_cast<int16_t>(i % 2);
  SetText(c.Name, "Name " + std::to_string(i));
  SetText(c.City, i % 7 == 0 ? "" : "City");
  SetText(c.CallSign, "CS" + std::to_string(i % 1000));
}

class KeptPacking : public ImportFixture::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    ImportFixture::Unreferenced(Data);
    for (GCall_List& g : Data.GCalls) Mod_FileVesionDefault::CheckGCallMemberCount(g);
    Data.RX_Contacts.Reset(ContactBlank::kFree);
    for (std::size_t i : UsedEntries()) UseContact(Data.RX_Contacts[i], i);
    Data.RX_Contacts[5].Call_Type = 0;
    Data.RX_Contacts[5].MyFriend = 1;
    // A text the packed form changes ("é" becomes "?"), so that the notes are kept too.
    SetText(Data.RX_Contacts[kRxChunk + 3].Name, "Ren\xC3\xA9");
  }

  // The image the program's writer builds, with the texts it notes as changed.
  Bytes Image(std::string* changed = nullptr) {
    StorableText::ChangedTexts texts;
    Mod_FileVersionFun::StreamWriter w;
    Mod_FileVersion::WriteImage(w, Data, 0, nullptr);
    if (changed) *changed = texts.Lines();
    return w.Take();
  }

  // The image after a change equals the independent writer's, and the texts noted are those
  // of the live entries.
  void ExpectFresh() {
    std::string changed;
    const Bytes saved = Image(&changed);
    const Bytes fixture = VersionFixture::WriteImage(Data, 1050, false);
    ASSERT_EQ(saved.size(), fixture.size());
    EXPECT_TRUE(saved == fixture);
    const Contact& renamed = Data.RX_Contacts.Get(kRxChunk + 3);
    const std::u16string_view name = renamed.Name.raw();
    const bool noted =
        renamed.Valid > 0 && std::any_of(name.begin(), name.end(), [](char16_t ch) { return ch > 127; });
    EXPECT_EQ(changed.find("Ren") != std::string::npos, noted) << changed;
  }
};

struct Change {
  const char* name;
  std::function<void()> apply;
  bool imageChanges = true;
};

}  // namespace

TEST_F(KeptPacking, EveryChangeOfTheDatabaseIsPackedAgain) {
  const std::vector<Change> changes = {
      {"an edit of one contact's name", [] { SetText(Data.RX_Contacts[1500].Name, "Edited"); }},
      {"an edit of one contact's number through the list's writer",
       [] {
         RxContactList::InOrder w(Data.RX_Contacts);
         Contact c = w.Current(2 * kRxChunk + 7);
         c.Code = 4242;
         w.Put(2 * kRxChunk + 7, c);
       }},
      {"a delete in the grid",
       [] {
         Mod_Edit::CurContactPage = 0;
         Mod_Batch::DeleteEntry(ListKinds::ContactDb, 1501);
         ASSERT_EQ(Data.RX_Contacts.Get(1500).Valid, 0);
       }},
      {"a friend marked", [] { Data.RX_Contacts[kFarOut + 2].Call_Type = 0, Data.RX_Contacts[kFarOut + 2].MyFriend = 1; }},
      {"a friend unmarked", [] { Data.RX_Contacts[5].MyFriend = 0; }},
      {"the changed text replaced", [] { SetText(Data.RX_Contacts[kRxChunk + 3].Name, "Rene"); }},
      {"an import of the database",
       [this] {
         const std::string file = File("db.CSV", "1001,C1,Ann,,,,\r\n1002,C2,Ben,Rome,,,\r\n");
         ASSERT_TRUE(ImportFixture::RunFiles({{15, file}}).completed);
         ASSERT_EQ(Data.RX_Contacts.Get(1).Code, 1002);
       }},
      {"an undo of an edit",
       [this] {
         CodeplugSnapshot before(Data);
         SetText(Data.RX_Contacts[10].Name, "Changed");
         Image();
         before.RestoreTo(Data);
       },
       false},
      {"the database emptied and its first chunk used again",
       [] {
         Data.RX_Contacts.Reset(ContactBlank::kFree);
         for (std::size_t i = 0; i < 40; ++i) UseContact(Data.RX_Contacts[i], i + 7);
       }},
      {"a chunk of free entries given back", [] {
         for (std::size_t i = 2 * kRxChunk; i < 3 * kRxChunk; ++i)
           Data.RX_Contacts[i] = Data.RX_Contacts.BlankAt(i);
         Data.RX_Contacts.Trim();
         ASSERT_EQ(Data.RX_Contacts.Find(2 * kRxChunk), nullptr);
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    SetUp();
    const Bytes before = Image();
    Image();   // a save of the unchanged database: every chunk's result kept and reused
    ExpectFresh();
    c.apply();
    if (HasFatalFailure()) return;
    ExpectFresh();
    EXPECT_EQ(Image() != before, c.imageChanges);
  }
}

// The file image shares the live database's chunks after a save: a change through either set
// is its own, and each set's image is its own.
TEST_F(KeptPacking, SetsThatShareChunksEachWriteTheirOwnEntries) {
  FileData = Data;
  Image();
  SetText(FileData.RX_Contacts[3].Name, "File side");
  SetText(Data.RX_Contacts[kRxChunk + 9].Name, "Live side");
  ExpectFresh();
  StorableText::ChangedTexts texts;
  Mod_FileVersionFun::StreamWriter w;
  Mod_FileVersion::WriteImage(w, FileData, 0, nullptr);
  EXPECT_TRUE(w.Take() == VersionFixture::WriteImage(FileData, 1050, false));
}

// A contact the packed form refuses stops the save even when its chunk was packed before.
TEST_F(KeptPacking, AContactThatCannotBePackedIsRefusedAfterAnEarlierSave) {
  Image();
  Data.RX_Contacts[kRxChunk + 20].Code = -5;
  Mod_FileVersionFun::StreamWriter w;
  try {
    Mod_FileVersion::WriteImage(w, Data, 0, nullptr);
    ADD_FAILURE() << "the save went through";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find(std::to_string(kRxChunk + 21)), std::string::npos) << e.what();
  }
}

// An open keeps the file's packed bytes of a chunk only where packing its records again gives
// them back: a save right after the open writes what a full packing writes.
TEST_F(KeptPacking, AnOpenKeepsOnlyPackedBytesThatPackBack) {
  // The last record's bits end inside its last byte, which a stray bit then follows.
  Contact& last = Data.RX_Contacts[kFarOut + 49];
  std::size_t codes = 0;
  for (int extra = 0;; ++extra) {
    SetText(last.Remarks, std::string(static_cast<std::size_t>(extra), 'r'));
    const auto length = [](const auto& text) { return ModShowFreFun::RTrimNul(text).size() + 1; };
    codes = length(last.Name) + length(last.City) + length(last.CallSign) + length(last.Prov) +
            length(last.Country) + length(last.Remarks);
    if ((7 * codes) % 8 != 0) break;
  }
  const Bytes image = Image();
  const auto areaLength = static_cast<uint32_t>(Mod_Contact_Compression::ContactCompressLen);
  // The database area: its length field, then its records, then one spare byte.
  std::size_t area = 0;
  for (std::size_t k = 0; k + 4 <= image.size() && area == 0; ++k)
    if ((image[k] | image[k + 1] << 8 | image[k + 2] << 16 | static_cast<uint32_t>(image[k + 3]) << 24) == areaLength &&
        image[k + 4] == static_cast<uint8_t>(1000000))   // the first record's Code
      area = k + 4;
  ASSERT_NE(area, 0u);
  ASSERT_EQ(image[area + areaLength - 1], 0) << "the spare byte";

  // A file this program wrote: the save right after the open gives the same bytes.
  ClearCodeplugData(FileData);
  Mod_FileVersion::ReadImage(image, 1050, FileData);
  {
    Mod_FileVersionFun::StreamWriter w;
    Mod_FileVersion::WriteImage(w, FileData, 0, nullptr);
    EXPECT_TRUE(w.Take() == image);
  }
  // A stray bit after the last record's characters reads the same entries, and the save
  // writes them as the packer does, without it.
  Bytes stray = image;
  stray[area + areaLength - 2] |= 0x80;
  ClearCodeplugData(FileData);
  Mod_FileVersion::ReadImage(stray, 1050, FileData);
  EXPECT_EQ(ModShowFreFun::RTrimNul(FileData.RX_Contacts.Get(kFarOut + 49).Remarks),
            ModShowFreFun::RTrimNul(last.Remarks));
  Mod_FileVersionFun::StreamWriter w;
  Mod_FileVersion::WriteImage(w, FileData, 0, nullptr);
  const Bytes saved = w.Take();
  EXPECT_TRUE(saved == image);
  EXPECT_TRUE(saved == VersionFixture::WriteImage(FileData, 1050, false));
}
