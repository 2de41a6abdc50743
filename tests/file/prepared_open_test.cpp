// An open read and decoded ahead on another thread (the start-up open of the last file) ends
// exactly as a plain open of the same file: the same live data and file image, the same
// messages in the same order, the same state after a failure, and the same bytes on the next
// save; and it takes what it read, never the set of another file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "file/change_test.h"
#include "file/container.h"
#include "file/data_image.h"
#include "import/sibling_load.h"
#include "model/chunk_pages.h"
#include "model/codeplug.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "model/records.h"
#include "model/software_edition.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using TestSupport::ReadAll;
using TestSupport::SetText;
using TestSupport::WriteAll;

namespace {

// Whether the live data's first channel bears the name, as SetText stores it.
bool FirstChannelNamed(const char* name) {
  auto expected = Data.CHs[0].Name;
  SetText(expected, name);
  return expected.raw() == Data.CHs[0].Name.raw();
}

std::string Describe(const Notices& notes) {
  std::string s;
  for (const Notice& n : notes)
    s += std::to_string(n.text) + "|" + n.detail + "|" + std::to_string(static_cast<int>(n.icon)) + "\n";
  return s;
}

// Everything an open leaves behind that the program goes on with.
struct Outcome {
  int16_t result = 0;
  std::string notes;
  int adoptedCalls = 0;
  std::unique_ptr<CodeplugSnapshot> live, image;
  std::string ver, model;
  uint8_t packedFlag = 0;
  int16_t isNewFile = 0;
  bool isForeign = false;
  bool changed = false;
  std::string savedAgain;   // the bytes of a save right after a successful open
};

class PreparedOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModMain::InitModelIdentity();
    ModTestData::SoftCountry.clear();
    ModPreFile::NewFileData();
    ui_.Clear();
  }

  std::string Path(const std::string& name) const { return dir_ / name; }

  std::string SaveAs(const std::string& name) {
    EXPECT_TRUE(Shown::SaveFileDataAs(Path(name)));
    return ReadAll(Path(name));
  }

  // The state every open of a case starts from: a new codeplug with a saved edit and an
  // unsaved one, so that a failed open has something to keep.
  static void StartState() {
    ModPreFile::NewFileData();
    SetText(Data.CHs[0].Name, "BEFORE");
    ModPreFile::GetCurAllData();
    SetText(Data.CHs[1].Name, "UNSAVED");
  }

  Outcome OpenCase(const std::string& path, int16_t silent, bool prepare) {
    StartState();
    ModPreFile::CurFileName = path;
    std::unique_ptr<Mod_FileVersion::PreparedOpen> prepared;
    if (prepare) prepared = std::make_unique<Mod_FileVersion::PreparedOpen>(path, FileData);
    Outcome o;
    Notices notes;
    o.result = Mod_FileVersion::OpenDataFile(silent, notes,
                                             {SiblingImport::Registry(), [&] { ++o.adoptedCalls; }, prepared.get()});
    o.notes = Describe(notes);
    o.live = std::make_unique<CodeplugSnapshot>(Data);
    o.image = std::make_unique<CodeplugSnapshot>(FileData);
    o.ver = Mod_FileVersion::FileData_Ver;
    o.model = ModMain::CurModel;
    o.packedFlag = Mod_FileVersion::PackedContactsFlag;
    o.isNewFile = ModPreFile::IsNewFile;
    o.isForeign = ModPreFile::IsForeignFile;
    o.changed = ModPreFile::IsDataChanged();
    if (o.result != 0) o.savedAgain = SaveAs("again.rdt");
    return o;
  }

  UI::ScriptedUI ui_;
  TestSupport::ScratchDir dir_;
};

// The data image's stretch that holds the packed database: where a file with a database and
// one without first differ, and as long as the first is longer.
struct Stretch {
  std::size_t from, length;
};

}  // namespace

TEST_F(PreparedOpenTest, EndsAsAPlainOpenOfTheSameFile) {
  // A file with database contacts in several chunks and list contacts.
  ModPreFile::NewFileData();
  SetText(Data.CHs[0].Name, "GOOD");
  const std::string empty = SaveAs("empty.rdt");
  ModPreFile::NewFileData();
  SetText(Data.CHs[0].Name, "GOOD");
  for (uint32_t i = 0; i < 5000; ++i) {
    const std::size_t at = i * 7 + 3;   // spread over the first chunks, some left free
    TestSupport::MakeDatabaseContact(Data.RX_Contacts.Mutable(at), 7, i);
    Data.RX_Contacts.Mutable(at).ID = static_cast<int32_t>(at + 1);
  }
  const std::string good = SaveAs("good.rdt");
  const CodeplugSnapshot saved(Data);   // what a good open gives back
  std::size_t o = 0;
  while (o < empty.size() && empty[o] == good[o]) ++o;
  ASSERT_GT(good.size(), empty.size());
  const Stretch db{o, good.size() - empty.size()};
  ASSERT_GT(db.length, 4096u);

  // Values outside their range: reset in the live data with one warning, kept in the image.
  ModPreFile::NewFileData();
  Data.Zones[1].Valid = 1;
  Data.Zones[1].CurWorkCH = 0x1357;
  std::string range = SaveAs("range.rdt");
  {
    const std::string from("\x57\x13", 2), to("\xFF\xFF", 2);
    const std::size_t at = range.find(from);
    ASSERT_NE(at, std::string::npos);
    range.replace(at, 2, to);
  }

  auto damaged = [&](std::size_t at) {
    std::string s = good;
    for (std::size_t i = 0; i < 24; ++i) s[at + i] = static_cast<char>(0xFF);
    return s;
  };
  auto container = [](std::string_view tag, std::string_view img) {
    std::string s(tag);
    const auto len = static_cast<uint32_t>(img.size());
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((len >> (8 * i)) & 0xFF));
    s.append(img);
    s.append(tag);
    return s;
  };
  const std::string image = good.substr(9, good.size() - 14);
  struct Case {
    const char* name;
    std::string bytes;
    bool opens;
  } cases[] = {
      {"good file", good, true},
      {"values outside their range", range, true},
      {"database damaged in its first chunk", damaged(db.from + 40), false},
      {"database damaged in its last chunk", damaged(db.from + db.length - 200), false},
      {"truncated file", good.substr(0, good.size() / 2), false},
      {"image cut short inside the database", container("V1050", image.substr(0, db.from - 9 + db.length / 2)), false},
      {"unknown data version", container("V1051", image), false},
      {"no version tag (an older layout)", std::string(64, '\x01'), false},
  };
  for (const Case& c : cases) {
    for (int16_t silent : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + (silent ? ", silent" : ""));
      WriteAll(Path("case.rdt"), c.bytes);
      const Outcome plain = OpenCase(Path("case.rdt"), silent, false);
      const Outcome ahead = OpenCase(Path("case.rdt"), silent, true);
      EXPECT_EQ(plain.result != 0, c.opens) << plain.notes;
      EXPECT_EQ(ahead.result, plain.result);
      EXPECT_EQ(ahead.notes, plain.notes);
      EXPECT_EQ(ahead.adoptedCalls, plain.adoptedCalls);
      EXPECT_TRUE(ahead.live->data() == plain.live->data())
          << TestSupport::MembersThatDiffer(ahead.live->data(), plain.live->data());
      EXPECT_TRUE(ahead.image->data() == plain.image->data())
          << TestSupport::MembersThatDiffer(ahead.image->data(), plain.image->data());
      EXPECT_EQ(ahead.ver, plain.ver);
      EXPECT_EQ(ahead.model, plain.model);
      EXPECT_EQ(ahead.packedFlag, plain.packedFlag);
      EXPECT_EQ(ahead.isNewFile, plain.isNewFile);
      EXPECT_EQ(ahead.isForeign, plain.isForeign);
      EXPECT_EQ(ahead.changed, plain.changed);
      EXPECT_EQ(ahead.savedAgain, plain.savedAgain);
      if (c.bytes == good) {
        // The database entries as they were saved, not merely as the plain open has them.
        const RxContactList& got = ahead.image->data().RX_Contacts;
        const RxContactList& want = saved.data().RX_Contacts;
        for (std::size_t i = 0; i < 5000 * 7 + 3; ++i) {
          const Contact& a = got.Get(i);
          const Contact& b = want.Get(i);
          if (b.Valid != 1) continue;
          ASSERT_TRUE(a.Valid == 1 && a.ID == b.ID && a.Code == b.Code && a.Call_Type == b.Call_Type &&
                      a.Ring == b.Ring && a.Name.raw() == b.Name.raw() && a.City.raw() == b.City.raw() &&
                      a.CallSign.raw() == b.CallSign.raw() && a.Prov.raw() == b.Prov.raw() &&
                      a.Country.raw() == b.Country.raw() && a.Remarks.raw() == b.Remarks.raw())
              << "database entry " << i;
        }
      }
      if (!c.opens) {
        // A refused open leaves what was there: the saved edit and the unsaved one.
        StartState();
        EXPECT_TRUE(ahead.live->data() == Data);
        EXPECT_TRUE(ahead.image->data() == FileData);
      }
    }
  }
}

TEST_F(PreparedOpenTest, TakesWhatItReadAndOnlyForItsOwnPath) {
  ModPreFile::NewFileData();
  SetText(Data.CHs[0].Name, "FIRST");
  const std::string first = SaveAs("first.rdt");
  ModPreFile::NewFileData();
  SetText(Data.CHs[0].Name, "SECOND");
  const std::string second = SaveAs("second.rdt");
  const std::string path = Path("last.rdt");

  // Read ahead, then the file replaced: the open takes the bytes that were read (as a plain
  // open that had run then would have).
  WriteAll(path, first);
  StartState();
  {
    Mod_FileVersion::PreparedOpen prepared(path, FileData);
    prepared.Wait();
    WriteAll(path, second);
    ModPreFile::CurFileName = path;
    Notices notes;
    ASSERT_NE(Mod_FileVersion::OpenDataFile(1, notes, {SiblingImport::Registry(), {}, &prepared}), 0) << Describe(notes);
    EXPECT_TRUE(FirstChannelNamed("FIRST"));
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    // Taken once: a second open of the path reads the file itself.
    ASSERT_NE(Mod_FileVersion::OpenDataFile(1, notes, {SiblingImport::Registry(), {}, &prepared}), 0);
    EXPECT_TRUE(FirstChannelNamed("SECOND"));
  }

  // Prepared for one path, an open of another reads that other file, and the result read
  // ahead is dropped then: a later open of the first path reads it as it is by then.
  WriteAll(path, first);
  StartState();
  {
    Mod_FileVersion::PreparedOpen prepared(path, FileData);
    prepared.Wait();
    ModPreFile::CurFileName = Path("second.rdt");
    Notices notes;
    ASSERT_NE(Mod_FileVersion::OpenDataFile(1, notes, {SiblingImport::Registry(), {}, &prepared}), 0);
    EXPECT_TRUE(FirstChannelNamed("SECOND"));
    WriteAll(path, second);
    StartState();
    ModPreFile::CurFileName = path;
    ASSERT_NE(Mod_FileVersion::OpenDataFile(1, notes, {SiblingImport::Registry(), {}, &prepared}), 0);
    EXPECT_TRUE(FirstChannelNamed("SECOND"));
  }

  // One never taken is let go with its thread.
  { Mod_FileVersion::PreparedOpen unused(path, FileData); }
}

// The pages faulted in ahead of a decode keep whatever is written into them meanwhile, and
// the chunks cut from them read as zero until written.
TEST(ChunkWarming, ChunksFilledWhileTheirPagesAreWarmedKeepEveryByte) {
  auto list = std::make_unique<RxContactList>();
  constexpr std::size_t kEntries = 200000;
  {
    const Chunked::WarmAhead warm;
    for (std::size_t i = 0; i < kEntries; i += 3) {
      TestSupport::MakeDatabaseContact(list->Mutable(i), 11, static_cast<uint32_t>(i));
    }
  }
  Contact expected;
  for (std::size_t i = 0; i < kEntries; ++i) {
    const Contact* c = list->Find(i);
    ASSERT_NE(c, nullptr) << i;
    if (i % 3 == 0) {
      std::memset(static_cast<void*>(&expected), 0, sizeof expected);
      TestSupport::MakeDatabaseContact(expected, 11, static_cast<uint32_t>(i));
      ASSERT_EQ(std::memcmp(c, &expected, sizeof expected), 0) << "entry " << i;
    } else {
      const Contact blank = list->BlankAt(i);
      ASSERT_EQ(std::memcmp(c, &blank, sizeof blank), 0) << "entry " << i;
    }
  }
}
