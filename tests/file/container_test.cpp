// The .rdt container: save and open, the round trip, the container bytes, the dispatch of
// foreign files, the refusals of damaged files (live data, file image and unsaved changes
// as they were), and saves that fail without harming the file on disk.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "file/change_test.h"
#include "file/container.h"
#include "file/data_image.h"
#include "image/codec_5tone.h"
#include "image/codec_all.h"
#include "image/codec_dtmf.h"
#include "file/old_layout.h"
#include "image/comm.h"
#include "import/sibling_load.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "model/software_edition.h"
#include "support/data_error.h"
#include "support/scripted_ui.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"
#include "support/version_fixture.h"
#include "support/shown.h"

using namespace Shown;

using TestSupport::ReadAll;
using TestSupport::SetText;
using TestSupport::WriteAll;

namespace {

// A text field set as an editor stores it: the text, its zero character, blanks.
template <std::size_t N>
void SetUtf8(FixedText<N>& f, std::string_view utf8) {
  std::u16string u = Utf::ToU16(utf8);
  u.push_back(u'\0');
  f.Set(std::u16string_view(u));
}

std::string FileError() { return ModFunLang::GetLangText(99113, "OTHER"); }

int32_t Le32(const std::string& s, std::size_t at) {
  return static_cast<int32_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8) |
                              (static_cast<uint8_t>(s[at + 2]) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24));
}

class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModMain::InitModelIdentity();
    ModTestData::SoftCountry.clear();
    for (auto& r : SiblingImport::Registry()) {
      r.IsFileData_Model = nullptr;
      r.IsFileData_Ver = nullptr;
      r.AllocateRxContacts = nullptr;
      r.Load_FileData = nullptr;
    }
    ModPreFile::NewFileData();
    ui_.Clear();
  }

  std::string Path(const std::string& name) const { return dir_ / name; }

  // Saves the live data to a path and returns the file's bytes.
  std::string Save(const std::string& name) {
    EXPECT_TRUE(Shown::SaveFileDataAs(Path(name)));
    return ReadAll(Path(name));
  }

  int16_t Open(const std::string& path, int16_t silent = 0) {
    ModPreFile::CurFileName = path;
    return Shown::OpenDataFile(silent);
  }

  // Live data that differ from a new codeplug, with an unsaved edit on top.
  void EditLive() {
    SetText(Data.CHs[0].Name, "LIVE");
    ModPreFile::GetCurAllData();
    SetText(Data.CHs[1].Name, "UNSAVED");
    ASSERT_TRUE(ModPreFile::IsDataChanged());
  }

  // The checks after a refused open: the message, and the live data and the file image as
  // they were, whether the file was refused by its container or its header or only while its
  // data image was being read. The unsaved edit made before the open is still an edit, so
  // closing would still ask to save it.
  void ExpectRefused(const std::string& path, const std::string& message) {
    ExpectRefusedWith(path, [&](const std::string& shown) { EXPECT_EQ(shown, message); });
  }
  void ExpectRefusedWith(const std::string& path, const std::function<void(const std::string&)>& check) {
    ModPreFile::NewFileData();
    EditLive();
    CodeplugSnapshot live(Data);
    CodeplugSnapshot image(FileData);
    ui_.Clear();
    EXPECT_EQ(Open(path), 0);
    ASSERT_FALSE(ui_.Texts().empty());
    check(ui_.Texts().back());
    EXPECT_TRUE(Data == live.data());
    EXPECT_TRUE(FileData == image.data());
    EXPECT_TRUE(ModPreFile::IsDataChanged());
  }

  UI::ScriptedUI ui_;
  TestSupport::ScratchDir dir_;
};

}  // namespace

TEST_F(ContainerTest, NewCodeplugSavedOpenedAndSavedAgainIsByteIdentical) {
  EXPECT_FALSE(ModPreFile::IsDataChanged());   // after New
  const std::string first = Save("a.rdt");
  EXPECT_FALSE(ModPreFile::IsDataChanged());   // after Save As
  EXPECT_EQ(ui_.Texts().back(), "Save File OK");
  EXPECT_EQ(ModPreFile::IsNewFile, 0);
  EXPECT_EQ(ModPreFile::CurFileName, Path("a.rdt"));

  ModPreFile::NewFileData();
  SetText(Data.CHs[0].Name, "other");
  ui_.Clear();
  EXPECT_NE(Open(Path("a.rdt")), 0);
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"Load File OK"});
  EXPECT_FALSE(ModPreFile::IsDataChanged());   // after Open
  EXPECT_EQ(ModPreFile::IsNewFile, 0);

  EXPECT_TRUE(Shown::SaveFileData());     // Save to the same path
  EXPECT_FALSE(ModPreFile::IsDataChanged());
  EXPECT_EQ(ReadAll(Path("a.rdt")), first);
  EXPECT_EQ(Save("b.rdt"), first);
}

TEST_F(ContainerTest, ContainerBytesOfANewCodeplug) {
  for (int flag : {0, 1}) {
    ModTestData::SoftCountry = flag ? "Soft_English" : "Soft_China";
    const std::string f = Save("new.rdt");
    ASSERT_GE(f.size(), 14u + 15u);
    const int32_t n = Le32(f, 5);
    EXPECT_EQ(f.substr(0, 5), "V1050");
    EXPECT_EQ(static_cast<std::size_t>(n) + 14, f.size());
    EXPECT_EQ(f.substr(9, 8), std::string("R440MB\0\0", 8));
    EXPECT_EQ(f[17], static_cast<char>(ModMain::BandType & 0xFF));
    EXPECT_EQ(f[18], static_cast<char>(ModMain::BandType >> 8));
    EXPECT_EQ(f.substr(19, 4), "V110");
    EXPECT_EQ(f[23], static_cast<char>(flag));
    EXPECT_EQ(f.substr(f.size() - 5), "V1050");
    // The image is that of the file image.
    std::vector<uint8_t> image;
    Mod_FileVersionFun::StreamWriter w;
    Mod_FileVersion::WriteImage(w, FileData, static_cast<uint8_t>(flag), nullptr);
    image = w.Take();
    EXPECT_TRUE(f.substr(9, static_cast<std::size_t>(n)) == std::string(image.begin(), image.end()));
  }
}

TEST_F(ContainerTest, SavingOverALongerFileLeavesNoOldBytes) {
  for (std::size_t i = 0; i < 300; ++i) Data.CHs[i].Valid = 1;
  const std::string longer = Save("x.rdt");
  ModPreFile::NewFileData();
  const std::string shorter = Save("x.rdt");
  EXPECT_LT(shorter.size(), longer.size());
  EXPECT_EQ(static_cast<std::size_t>(Le32(shorter, 5)) + 14, shorter.size());
}

TEST_F(ContainerTest, SilentOpenOfAnOwnFileShowsNothing) {
  Save("s.rdt");
  ui_.Clear();
  EXPECT_NE(Open(Path("s.rdt"), 1), 0);
  EXPECT_TRUE(ui_.Texts().empty());

  // An open that is not silent hands "Load File OK" back for the window; it shows nothing.
  ModPreFile::CurFileName = Path("s.rdt");
  Notices notes;
  EXPECT_NE(Mod_FileVersion::OpenDataFile(0, notes), 0);
  EXPECT_TRUE(ui_.Texts().empty());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Message(), "Load File OK");
}

TEST_F(ContainerTest, RingSettingsKeepTheirLowestBitAfterAnOpen) {
  Data.DataHead.OptionData.MsgRing = 3;
  Data.DataHead.OptionData.CallRing = 2;
  Save("r.rdt");
  EXPECT_NE(Open(Path("r.rdt")), 0);
  EXPECT_EQ(Data.DataHead.OptionData.MsgRing, 1);
  EXPECT_EQ(Data.DataHead.OptionData.CallRing, 0);
  EXPECT_FALSE(ModPreFile::IsDataChanged());
}

// No file of this program stores the custom 5-tone standard: after any open it is a new
// codeplug's, whatever the file (an older layout keeps one) or the codeplug open before held,
// so a save and reopen give the same codeplug and the radio takes it.
TEST_F(ContainerTest, TheCustomFiveToneStandardIsANewCodeplugsAfterEveryOpen) {
  const auto standard = Data.DataHead.Tone5SetData.CurTone5DefineTS;
  Save("plain.rdt");
  {
    auto source = std::make_unique<CodeplugData>(Data);
    source->DataHead.Tone5SetData.CurTone5DefineTS.fill(-5);
    VersionFixture::WriteFile(Path("older.rdt"), VersionFixture::WriteOptimisedLayout(*source));
  }
  for (const char* file : {"plain.rdt", "older.rdt"}) {
    SCOPED_TRACE(file);
    ModPreFile::NewFileData();
    Data.DataHead.Tone5SetData.CurTone5DefineTS.fill(12345);   // an edit of the codeplug open before
    ui_.Clear();
    ASSERT_NE(Open(Path(file), 1), 0) << ::testing::PrintToString(ui_.Texts());
    EXPECT_TRUE(ui_.Texts().empty()) << ::testing::PrintToString(ui_.Texts());
    EXPECT_EQ(Data.DataHead.Tone5SetData.CurTone5DefineTS, standard);
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    ASSERT_TRUE(Shown::SaveFileDataAs(Path("again.rdt")));
    CodeplugSnapshot saved(Data);
    ASSERT_NE(Open(Path("again.rdt"), 1), 0);
    EXPECT_TRUE(ModPreFile::SameForChangeTest(Data, saved.data()));
    EXPECT_EQ(Data.DataHead.Tone5SetData.CurTone5DefineTS, standard);
    ModComm::ClearCommData();
    ModComm::ClearBlockMap();
    LastEncode() = {};
    Encoded(ModComm::SetCommDataBy5Tone());
    EXPECT_TRUE(LastEncode().ok()) << ::testing::PrintToString(ui_.Texts());
  }
}

TEST_F(ContainerTest, ReceiveGroupListsAreNormalisedBeforeTheSaveSoNoChangeRemains) {
  GCall_List& g = Data.GCalls[3];
  g.Valid = 1;
  g.G_Count = 5;
  const int32_t m[] = {7, 9, -1, 4, 2};
  for (int i = 0; i < 5; ++i) g.G_Call[static_cast<std::size_t>(i)] = m[i];
  Save("g.rdt");
  EXPECT_EQ(Data.GCalls[3].G_Count, 2);
  EXPECT_FALSE(ModPreFile::IsDataChanged());
}

TEST_F(ContainerTest, OlderDataVersionsOpen) {
  for (int v : {1000, 1034, 1050}) {
    ModPreFile::NewFileData();
    SetText(FileData.CHs[0].Name, "Older");
    const auto image = VersionFixture::WriteImage(FileData, v, false);
    const auto bytes = VersionFixture::Container(VersionFixture::Tag(v), image);
    WriteAll(Path("old.rdt"), std::string(bytes.begin(), bytes.end()));
    ModPreFile::NewFileData();
    EXPECT_NE(Open(Path("old.rdt")), 0) << v;
    EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[0].Name), "Older") << v;
    EXPECT_FALSE(ModPreFile::IsDataChanged()) << v;
  }
}

TEST_F(ContainerTest, DamagedFilesAreRefusedAndChangeNothing) {
  Save("good.rdt");
  const std::string good = ReadAll(Path("good.rdt"));
  const int32_t n = Le32(good, 5);
  const std::string image = good.substr(9, static_cast<std::size_t>(n));
  auto container = [](std::string_view tag, std::string_view img, std::string_view trail) {
    std::string s(tag);
    const uint32_t len = static_cast<uint32_t>(img.size());
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((len >> (8 * i)) & 0xFF));
    s.append(img);
    s.append(trail);
    return s;
  };
  // A zone with more members than a zone holds: patch the member count of the only zone.
  std::string tooMany;
  {
    ModPreFile::NewFileData();
    for (Zone& z : Data.Zones) z.Valid = 0;
    Save("zone0.rdt");
    Data.Zones[0].Valid = 1;
    Data.Zones[0].CH_Count = 1;
    Data.Zones[0].CH_Index[0] = 0;
    Save("zone1.rdt");
    const std::string a = ReadAll(Path("zone0.rdt")), b = ReadAll(Path("zone1.rdt"));
    std::size_t o = 9;
    while (a[o] == b[o]) ++o;
    tooMany = b;
    tooMany[o + 2] = static_cast<char>(251);
  }
  std::string negative = good;
  negative[5] = negative[6] = negative[7] = negative[8] = static_cast<char>(0xFF);

  const std::string versionMessage = "IsFileData_Ver_Error!\r\nSoft FileVersion:V1050\r\nOpen FileVersion:V1051";
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"trailing tag differs", container("V1050", image, "V1049"), FileError()},
      {"unknown data version", container("V1051", image, "V1051"), versionMessage},
      {"truncated", good.substr(0, good.size() / 2), FileError()},
      {"negative length", negative, FileError()},
      {"another model's version of this model", [&] {
         std::string s = good;
         s.replace(19, 4, "V120");
         return s;
       }(), FileError()},
  };
  for (const Case& c : cases) {
    WriteAll(Path("bad.rdt"), c.bytes);
    SCOPED_TRACE(c.name);
    ExpectRefused(Path("bad.rdt"), c.message);
  }

  // A fault inside the data image: the fixed first line, then what failed and the byte the
  // reading stood at in an image of that length.
  const std::string cut = image.substr(0, image.size() - 40);
  const std::string zoneImage = tooMany.substr(9, tooMany.size() - 14);
  struct ImageCase {
    const char* name;
    std::string bytes;
    std::string reason;
    std::size_t imageSize;
    std::optional<std::size_t> at;   // when the place is known exactly
  } imageCases[] = {
      {"one byte after the last section", container("V1050", image + '\0', "V1050"), "1 byte after the last section",
       image.size() + 1, image.size()},
      {"a count beyond its array", tooMany, ": count 251 beyond the list", zoneImage.size(), std::nullopt},
      {"image cut short inside", container("V1050", cut, "V1050"), "read past the end of the data image", cut.size(),
       std::nullopt},
  };
  for (const ImageCase& c : imageCases) {
    WriteAll(Path("bad.rdt"), c.bytes);
    SCOPED_TRACE(c.name);
    ExpectRefusedWith(Path("bad.rdt"), [&](const std::string& shown) {
      const std::optional<TestSupport::DataErrorPlace> e = TestSupport::DataErrorWithPlace(shown);
      ASSERT_TRUE(e) << shown;
      EXPECT_NE(e->what.find(c.reason), std::string::npos) << shown;
      EXPECT_EQ(e->of, c.imageSize);
      EXPECT_LE(e->at, e->of);
      if (c.at) { EXPECT_EQ(e->at, *c.at); }
    });
  }
}

TEST_F(ContainerTest, FilesWithoutAVersionTagGoToTheOlderLayouts) {
  for (const char* head : {"v1050", "VABCD", "Vxyz1"}) {
    WriteAll(Path("u.rdt"), std::string(head) + std::string(64, '\0'));
    ModPreFile::CurFileName = Path("u.rdt");
    EXPECT_EQ(Shown::CheckDataFile(), 1) << head;
  }
  // Such a short file is no file of the older layouts either.
  ExpectRefused(Path("u.rdt"), FileError());
}

TEST_F(ContainerTest, SiblingFilesGoToTheFirstReaderThatTakesThem) {
  Save("own.rdt");
  std::string sibling = ReadAll(Path("own.rdt"));
  sibling.replace(9, 8, std::string("R440MB2\0", 8));
  WriteAll(Path("sib.rdt"), sibling);

  // No reader yet: the file is refused.
  ExpectRefused(Path("sib.rdt"), FileError());

  // Row 8 takes R440MB2 with V110; the rows before it are asked first and pass it on.
  std::vector<std::string> calls;
  auto rows = SiblingImport::Registry();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].IsFileData_Model = [&calls, i](std::u16string_view model, std::u16string_view) -> int16_t {
      calls.push_back("model " + std::to_string(i));
      return (i == 7 && ModShowFreFun::RTrimNulView(model) == u"R440MB2") ? 0 : 1;
    };
  }
  rows[7].AllocateRxContacts = [&calls](int32_t n) { calls.push_back("allocate " + std::to_string(n)); };
  rows[7].IsFileData_Ver = [&calls](Notices&) -> int16_t {
    calls.push_back("version " + Mod_FileVersion::FileData_Ver);
    return 0;
  };
  rows[7].Load_FileData = [&calls](const std::string& path, std::string*, Notices&, const std::function<void()>&) {
    calls.push_back("load");
    Data.DataHead.OptionData.MsgRing = 5;
    return !path.empty();
  };
  ui_.Clear();
  EXPECT_NE(Open(Path("sib.rdt"), 1), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"model 0", "model 1", "model 2", "model 3", "model 4", "model 5",
                                             "model 6", "model 7", "allocate 500000", "version V1050", "load"}));
  // Shown even for a silent open.
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"Load File OK"});
  EXPECT_EQ(Data.DataHead.OptionData.MsgRing, 1);

  // A reader that fails part-way through leaves nothing of what it had read, even when it
  // refreshed the file image from the live data on its way out.
  rows[7].Load_FileData = [](const std::string&, std::string*, Notices&, const std::function<void()>&) {
    SetText(FileData.CHs[2].Name, "HALF READ");
    ModPreFile::GetCurAllData();
    UI::MsgBox("sibling reader failed", UI::Buttons::OK);
    return false;
  };
  ExpectRefused(Path("sib.rdt"), "sibling reader failed");

  // A reader that refuses the data version ends the open without a message of the chain.
  rows[7].IsFileData_Ver = [](Notices&) -> int16_t { return 3; };
  ui_.Clear();
  EXPECT_EQ(Open(Path("sib.rdt")), 0);
  EXPECT_TRUE(ui_.Texts().empty());
}

TEST_F(ContainerTest, AFailedSaveKeepsTheOldFileTheNameAndTheUnsavedChanges) {
  const std::string old = Save("keep.rdt");
  SetText(Data.CHs[0].Name, "edited");
  ModPreFile::IsNewFile = -1;
  const std::string name = ModPreFile::CurFileName;
  // A folder that is a file, a target that is a folder with something in it.
  WriteAll(Path("plain"), "x");
  std::filesystem::create_directories(Path("dir.rdt/inside"));
  for (const std::string& target : {Path("plain/x.rdt"), Path("dir.rdt")}) {
    ui_.Clear();
    EXPECT_FALSE(Shown::SaveFileDataAs(target)) << target;
    ASSERT_EQ(ui_.Texts().size(), 1u) << target;
    EXPECT_EQ(ui_.Texts()[0].rfind(FileError(), 0), 0u) << ui_.Texts()[0];
    EXPECT_EQ(ModPreFile::CurFileName, name);
    EXPECT_EQ(ModPreFile::IsNewFile, -1);
    EXPECT_TRUE(ModPreFile::IsDataChanged());
  }
  EXPECT_TRUE(std::filesystem::is_directory(Path("dir.rdt/inside")));
  EXPECT_EQ(ReadAll(Path("keep.rdt")), old);
  // No temporary file is left beside the target.
  for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
    EXPECT_EQ(e.path().filename().string().rfind(".dir.rdt.", 0), std::string::npos) << e.path();
}

TEST_F(ContainerTest, AContactThatCannotBePackedFailsTheSaveAsAWhole) {
  const std::string old = Save("c.rdt");
  Data.RX_Contacts[41].Valid = 1;
  Data.RX_Contacts[41].Code = -7;
  ui_.Clear();
  EXPECT_FALSE(Shown::SaveFileData());
  ASSERT_EQ(ui_.Texts().size(), 1u);
  EXPECT_EQ(ui_.Texts()[0].rfind(FileError(), 0), 0u);
  EXPECT_NE(ui_.Texts()[0].find("42"), std::string::npos) << ui_.Texts()[0];
  EXPECT_EQ(ReadAll(Path("c.rdt")), old);
  EXPECT_TRUE(ModPreFile::IsDataChanged());
}

TEST_F(ContainerTest, AValueWiderThanItsFieldFailsTheSaveNamingListRecordAndField) {
  struct Case {
    std::function<void()> set;
    std::string names;
  };
  const Case cases[] = {
      // An auto-repeater offset the radio holds but three bytes cannot (it once became 32.2278 MHz).
      {[] { Data.AutoRepFreqs[2] = 200.0; }, "Auto-repeater offset 3: AutoRepFreq: overflow"},
      {[] {
         Data.Persons[4].Valid = 1;
         Data.Persons[4].Code = 16777216;
       },
       "Radio ID 5: Code: overflow"},
  };
  for (const Case& c : cases) {
    ModPreFile::NewFileData();
    const std::string old = Save("wide.rdt");
    c.set();
    ui_.Clear();
    EXPECT_FALSE(Shown::SaveFileData()) << c.names;
    ASSERT_EQ(ui_.Texts().size(), 1u);
    EXPECT_EQ(ui_.Texts()[0].rfind(FileError(), 0), 0u);
    EXPECT_NE(ui_.Texts()[0].find(c.names), std::string::npos) << ui_.Texts()[0];
    EXPECT_EQ(ReadAll(Path("wide.rdt")), old);
    EXPECT_TRUE(ModPreFile::IsDataChanged());
  }
}

// A file with values outside their fields' ranges opens with them set to their defaults and
// one message saying so; the corrections are unsaved changes, and the file then saves and
// reopens without a word.
TEST_F(ContainerTest, ValuesOutsideTheirRangeAreResetOnceAndSaid) {
  const auto le = [](uint32_t v, int n) {
    std::string b;
    for (int i = 0; i < n; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
  };
  struct Patch {
    std::string from, to;
  };
  std::vector<Patch> patches;
  for (int i = 0; i < 6; ++i) {
    // A frequency with its top bit set reads negative.
    Data.CHs[i].Valid = 1;
    const uint32_t units = 14552500u + 1000u * static_cast<uint32_t>(i);
    Data.CHs[i].RX_Fre = units / 1e5;
    patches.push_back({le(units, 4), le(units | 0x80000000u, 4)});
  }
  Data.Zones[1].Valid = 1;
  Data.Zones[1].CurWorkCH = 0x1357;   // 65,535 in the file: a negative work channel
  patches.push_back({le(0x1357, 2), le(0xFFFF, 2)});
  Data.Contacts[0].Valid = 1;
  Data.Contacts[0].Code = 0x01234567;  // nine digits in the file
  patches.push_back({le(0x01234567, 4), le(100000000, 4)});
  std::string bytes = Save("range.rdt");
  for (const Patch& p : patches) {
    const std::size_t at = bytes.find(p.from);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(p.from, at + 1), std::string::npos) << "pattern not unique";
    bytes.replace(at, p.to.size(), p.to);
  }
  WriteAll(Path("range.rdt"), bytes);

  ModPreFile::NewFileData();
  ui_.Clear();
  ASSERT_NE(Open(Path("range.rdt")), 0);
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(ui_.messages[0].text, "Load File OK");
  EXPECT_EQ(ui_.messages[1].icon, UI::Icon::Warning);
  const std::string& said = ui_.messages[1].text;
  for (const char* part : {"Channel 1: RX_Fre", "Channel 5: RX_Fre", "8 values in all"})
    EXPECT_NE(said.find(part), std::string::npos) << part << " in " << said;
  EXPECT_EQ(said.find("Channel 6"), std::string::npos) << said;   // only the first few by name
  EXPECT_EQ(Data.CHs[5].RX_Fre, 0.0);
  EXPECT_EQ(Data.Zones[1].CurWorkCH, 0);
  EXPECT_EQ(Data.Contacts[0].Code, 0);
  EXPECT_TRUE(ModPreFile::IsDataChanged());

  ui_.Clear();
  ASSERT_TRUE(Shown::SaveFileData());
  EXPECT_FALSE(ModPreFile::IsDataChanged());
  ui_.Clear();
  ASSERT_NE(Open(Path("range.rdt")), 0);
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"Load File OK"});
  EXPECT_EQ(Data.CHs[0].RX_Fre, 0.0);
  EXPECT_EQ(Data.Contacts[0].Code, 0);
  EXPECT_FALSE(ModPreFile::IsDataChanged());
}

// Each kind of value outside its range that a file brings, in the file form that can carry it:
// the file opens with the one message naming it, saves, reopens to the same data without a
// word and encodes for the radio.
TEST_F(ContainerTest, EveryKindOfValueOutsideItsRangeOpensSavesReopensAndEncodes) {
  enum class Form { Current, OlderLayout };
  struct Case {
    const char* what;
    Form form;
    std::function<void(CodeplugData&)> set;
    const char* said;
    std::function<bool()> reset;
  };
  const Case cases[] = {
      {"a four-byte frequency with its top bit set", Form::Current,
       [](CodeplugData& d) { d.CHs[0].Valid = 1, d.CHs[0].RX_Fre = -145.525; }, "Channel 1: RX_Fre",
       [] { return Data.CHs[0].RX_Fre == 0.0; }},
      {"a channel setting wider than the radio's bits", Form::Current,
       [](CodeplugData& d) { d.CHs[0].Valid = 1, d.CHs[0].Type = 7; }, "Channel 1: Type",
       [] { return Data.CHs[0].Type == 0; }},
      {"an extra offset beyond the radio's signed byte (an import once let -1250 through)", Form::Current,
       [](CodeplugData& d) { d.CHs[0].Valid = 1, d.CHs[0].Offset_Fre_Ex = -1250; }, "Channel 1: Offset_Fre_Ex",
       [] { return Data.CHs[0].Offset_Fre_Ex == 0; }},
      {"a negative zone work channel", Form::Current,
       [](CodeplugData& d) {
         Zone& z = d.Zones[1];
         z.Valid = 1, z.CH_Count = 1, z.CH_Index[0] = 0, z.CurWorkCH = -1;
       },
       "Zone 2: CurWorkCH", [] { return Data.Zones[1].CurWorkCH == 0; }},
      {"a contact ID of nine digits", Form::Current,
       [](CodeplugData& d) { d.Contacts[0].Valid = 1, d.Contacts[0].Code = 123456789; }, "Digital contact 1: Code",
       [] { return Data.Contacts[0].Code == 0; }},
      {"an address-book call ID the encoder refuses", Form::Current,
       [](CodeplugData& d) {
         CommunicationUnit& c = d.CBs[0];
         c.Valid = 1, c.Num = 4;
         SetText(c.CallID, "12A4");
         SetText(c.CBName, "Base");
       },
       "Address book entry 1: CallID", [] { return ModShowFreFun::RTrimNul(Data.CBs[0].CallID).empty(); }},
      {"an address book digit count below zero, which an older layout can store", Form::OlderLayout,
       [](CodeplugData& d) {
         CommunicationUnit& c = d.CBs[0];
         c.Valid = 1, c.Num = -1;
         SetText(c.CallID, "1");
         SetText(c.CBName, "Base");
       },
       "Address book entry 1: Num",
       [] { return Data.CBs[0].Num == 0 && ModShowFreFun::RTrimNul(Data.CBs[0].CallID).empty(); }},
      {"an auto-repeater offset beyond the field", Form::OlderLayout,
       [](CodeplugData& d) { d.AutoRepFreqs[2] = 200.0; }, "Auto-repeater offset 3: AutoRepFreq",
       [] { return Data.AutoRepFreqs[2] == 0.0; }},
      {"an APRS altitude beyond the radio's 16 bits", Form::Current,
       [](CodeplugData& d) {
         // A roaming zone before the altitude: the warning must still name the APRS settings.
         d.RomaZones[0].Valid = 1;
         SetText(d.RomaZones[0].Name, "Roam");
         d.AprsData.Altitude = 70000;
       },
       "APRS settings: Altitude, set to 65535", [] { return Data.AprsData.Altitude == 65535; }},
      {"an APRS switch beyond the one bit the radio keeps", Form::Current,
       [](CodeplugData& d) { d.AprsData.AprsExtFlag8 = 2; }, "APRS settings: AprsExtFlag8",
       [] { return Data.AprsData.AprsExtFlag8 == 0; }},
      {"a database contact's ring of 19,201", Form::OlderLayout,
       [](CodeplugData& d) {
         Contact& c = d.RX_Contacts[0];
         c.Valid = 1, c.Code = 2620001, c.Ring = 19201;
         SetText(c.Name, "Ring");
       },
       "Digital contact database entry 1: Ring", [] { return Data.RX_Contacts[0].Ring == 0; }},
  };
  const int16_t objects[2] = {ModComm::CommObjSel[0], ModComm::CommObjSel[1]};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModPreFile::NewFileData();
    auto source = std::make_unique<CodeplugData>(Data);
    c.set(*source);
    const std::string path = Path("range.rdt");
    if (c.form == Form::Current)
      VersionFixture::WriteFile(path, VersionFixture::Container("V1050", VersionFixture::WriteImage(*source, 1050)));
    else
      VersionFixture::WriteFile(path, VersionFixture::WriteOptimisedLayout(*source));
    source.reset();

    ui_.Clear();
    ASSERT_NE(Open(path, 1), 0) << ::testing::PrintToString(ui_.Texts());
    ASSERT_EQ(ui_.messages.size(), 1u) << ::testing::PrintToString(ui_.Texts());
    EXPECT_EQ(ui_.messages[0].icon, UI::Icon::Warning);
    EXPECT_NE(ui_.messages[0].text.find(c.said), std::string::npos) << ui_.messages[0].text;
    EXPECT_TRUE(c.reset());
    EXPECT_TRUE(ModPreFile::IsDataChanged());

    ui_.Clear();
    ASSERT_TRUE(Shown::SaveFileDataAs(Path("saved.rdt"))) << ::testing::PrintToString(ui_.Texts());
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    CodeplugSnapshot saved(Data);
    ui_.Clear();
    ASSERT_NE(Open(Path("saved.rdt"), 1), 0);
    EXPECT_TRUE(ui_.Texts().empty()) << ::testing::PrintToString(ui_.Texts());
    EXPECT_TRUE(ModPreFile::SameForChangeTest(Data, saved.data()));
    EXPECT_TRUE(c.reset());

    ModComm::ClearCommData();
    ModComm::ClearBlockMap();
    ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
    EncodedAll(ModComm::SetCommDataByAll());
    EXPECT_TRUE(LastEncode().ok()) << ::testing::PrintToString(ui_.Texts());
  }
  ModComm::CommObjSel[0] = objects[0];
  ModComm::CommObjSel[1] = objects[1];
}

// The radio takes only digits in its DTMF ID: another ID in a file is emptied on open and said
// so, as a value outside its range is, and the data then encode for the radio.
TEST_F(ContainerTest, DtmfIdThatIsNotDecimalIsEmptiedOnceAndSaid) {
  Data.DataHead.DTMFSetData.DTMFID.Set(std::u16string_view(u"12A"));
  Save("dtmf.rdt");
  ModPreFile::NewFileData();
  ui_.Clear();
  ASSERT_NE(Open(Path("dtmf.rdt")), 0);
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_NE(ui_.messages[1].text.find("DTMF settings: DTMFID"), std::string::npos) << ui_.messages[1].text;
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.DataHead.DTMFSetData.DTMFID), "");
  EXPECT_TRUE(ModPreFile::IsDataChanged());
  LastEncode() = {};
  Encoded(ModComm::SetCommDataByDTMF());
  EXPECT_TRUE(LastEncode().ok());
}

TEST_F(ContainerTest, CappedValuesAreSavedWithOneWarning) {
  Data.ZoneBars[0].BarDistance = 100000;
  ui_.Clear();
  EXPECT_TRUE(Shown::SaveFileDataAs(Path("cap.rdt")));
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(ui_.messages[0].icon, UI::Icon::Warning);
  EXPECT_NE(ui_.messages[0].text.find("65535"), std::string::npos);
  EXPECT_EQ(ui_.messages[1].text, "Save File OK");
  EXPECT_NE(Open(Path("cap.rdt")), 0);
  EXPECT_EQ(Data.ZoneBars[0].BarDistance, 65535);
}

TEST_F(ContainerTest, ASaveNamesTheTextsItWouldChangeAndAsksBeforeWritingAnything) {
  const std::string savedLcid = ModMain::SysLCID;
  ModMain::SysLCID = "409";   // files in code page 1252
  const std::string old = Save("texts.rdt");
  // Texts that came in by other roads than the editors (an older file, an import).
  SetUtf8(Data.CHs[0].Name, "\u041a\u0430\u043d\u0430\u043b");
  Contact& c = Data.RX_Contacts.Mutable(41);
  c.Valid = 1;
  c.Code = 2620042;
  SetUtf8(c.Name, "M\u00fcller J\u00fcrgen");
  SetText(c.City, "Del \x7f kept");
  ASSERT_TRUE(ModPreFile::IsDataChanged());
  CodeplugSnapshot live(Data);
  const std::string name = ModPreFile::CurFileName;

  // The save step itself asks whoever its caller names and shows nothing.
  ui_.Clear();
  std::vector<std::pair<Notice, UI::Buttons>> asked;
  ::Talk talk([&asked](const Notice& q, UI::Buttons b) {
    asked.emplace_back(q, b);
    return UI::Answer::No;
  });
  EXPECT_FALSE(ModPreFile::SaveFileData(talk));
  EXPECT_TRUE(ui_.messages.empty()) << ::testing::PrintToString(ui_.Texts());
  EXPECT_TRUE(talk.notes.empty());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first.text, 99500);
  EXPECT_EQ(asked[0].first.icon, UI::Icon::Question);
  EXPECT_EQ(asked[0].second, UI::Buttons::YesNo);
  EXPECT_TRUE(Data == live.data());

  // No: nothing is written and nothing changes.
  ui_.Clear();
  ui_.answers = {UI::Answer::No};
  EXPECT_FALSE(Shown::SaveFileData());
  ASSERT_EQ(ui_.messages.size(), 1u);
  const UI::ScriptedUI::Shown& q = ui_.messages[0];
  EXPECT_EQ(q.buttons, UI::Buttons::YesNo);
  EXPECT_EQ(q.text.rfind(ModFunLang::GetLangText(99500, "OTHER"), 0), 0u) << q.text;
  EXPECT_NE(q.text.find("Channel 1: Name: \"\u041a\u0430\u043d\u0430\u043b\" -> \"?????\""), std::string::npos) << q.text;
  EXPECT_NE(q.text.find("Digital contact database entry 42: Name: \"M\u00fcller J\u00fcrgen\" -> \"M?ller J?rgen\""),
            std::string::npos)
      << q.text;
  // Code 127 is stored as it is: no question about the city.
  EXPECT_EQ(q.text.find("City"), std::string::npos) << q.text;
  EXPECT_NE(q.text.find(ModFunLang::GetLangText(99501, "OTHER")), std::string::npos);
  EXPECT_EQ(ReadAll(Path("texts.rdt")), old);
  EXPECT_TRUE(Data == live.data());
  EXPECT_TRUE(ModPreFile::IsDataChanged());
  EXPECT_EQ(ModPreFile::CurFileName, name);

  // Yes: saved as the question said, and the texts reopen so.
  ui_.Clear();
  ui_.answers = {UI::Answer::Yes};
  EXPECT_TRUE(Shown::SaveFileData());
  EXPECT_EQ(ui_.Texts().back(), "Save File OK");
  ASSERT_NE(Open(Path("texts.rdt"), 1), 0);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[0].Name), "?????");
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.RX_Contacts[41].Name), "M?ller J?rgen");
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.RX_Contacts[41].City), "Del \x7f kept");
  // What the file holds now saves without a question.
  ui_.Clear();
  EXPECT_TRUE(Shown::SaveFileData());
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"Save File OK"});
  ModMain::SysLCID = savedLcid;
}

TEST_F(ContainerTest, AFileOfAnotherModelIsNeverOverwrittenAndItsOwnNameIsOfferedBesideIt) {
  // A sibling file taken by row 8 (its reader stands in here).
  Save("own.rdt");
  std::string sibling = ReadAll(Path("own.rdt"));
  sibling.replace(9, 8, std::string("R440MB2\0", 8));
  WriteAll(Path("radio.dat"), sibling);
  auto& row = SiblingImport::Registry()[7];
  row.IsFileData_Model = [](std::u16string_view model, std::u16string_view) -> int16_t {
    return ModShowFreFun::RTrimNulView(model) == u"R440MB2" ? 0 : 1;
  };
  row.Load_FileData = [](const std::string&, std::string*, Notices&, const std::function<void()>&) {
    SetText(Data.CHs[0].Name, "SIBLING");
    return true;
  };
  ASSERT_NE(Open(Path("radio.dat"), 1), 0);
  EXPECT_TRUE(ModPreFile::IsForeignFile);

  // The name offered: beside it, .rdt, the first that is free.
  EXPECT_EQ(ModPreFile::OwnFileName(Path("radio.dat")), Path("radio.rdt"));
  WriteAll(Path("radio.rdt"), "x");
  WriteAll(Path("radio (2).rdt"), "x");
  EXPECT_EQ(ModPreFile::OwnFileName(Path("radio.dat")), Path("radio (3).rdt"));

  // A save to the foreign file itself, under its own or another name of it, writes nothing.
  std::filesystem::create_symlink(Path("radio.dat"), Path("link.dat"));
  for (const std::string& target : {Path("radio.dat"), Path("link.dat"), Path("./radio.dat")}) {
    ui_.Clear();
    EXPECT_FALSE(Shown::SaveFileDataAs(target)) << target;
    ASSERT_EQ(ui_.messages.size(), 1u) << target;
    EXPECT_EQ(ui_.messages[0].text.rfind(ModFunLang::GetLangText(99510, "OTHER"), 0), 0u);
    EXPECT_EQ(ReadAll(Path("radio.dat")), sibling);
    EXPECT_TRUE(ModPreFile::IsForeignFile);
  }
  EXPECT_FALSE(Shown::SaveFileData());
  EXPECT_EQ(ReadAll(Path("radio.dat")), sibling);

  // Saved under its own name, the codeplug is an own file from then on.
  EXPECT_TRUE(Shown::SaveFileDataAs(Path("radio (3).rdt")));
  EXPECT_FALSE(ModPreFile::IsForeignFile);
  EXPECT_EQ(ModPreFile::CurFileName, Path("radio (3).rdt"));
  EXPECT_TRUE(Shown::SaveFileData());
  EXPECT_EQ(ReadAll(Path("radio.dat")), sibling);

  // An own file or a new codeplug is no foreign file.
  ASSERT_NE(Open(Path("radio.dat"), 1), 0);
  ASSERT_NE(Open(Path("own.rdt"), 1), 0);
  EXPECT_FALSE(ModPreFile::IsForeignFile);
  ASSERT_NE(Open(Path("radio.dat"), 1), 0);
  ModPreFile::NewFileData();
  EXPECT_FALSE(ModPreFile::IsForeignFile);
}

TEST_F(ContainerTest, CheckVersionTextAndModel) {
  EXPECT_EQ(Mod_FileVersion::CheckVersionText("V1050"), 0);
  EXPECT_EQ(Mod_FileVersion::CheckVersionText("V9"), 0);
  EXPECT_EQ(Mod_FileVersion::CheckVersionText("v1050"), 1);
  EXPECT_EQ(Mod_FileVersion::CheckVersionText("VABCD"), 1);
  EXPECT_EQ(Mod_FileVersion::CheckVersionText("V"), 1);
  EXPECT_EQ(Mod_FileVersion::CheckVersionText("V-100"), 1);
  EXPECT_EQ(ModPreFile::CheckFileModel(u"R440MB\0\0", u"V110"), 0);
  EXPECT_EQ(ModPreFile::CheckFileModel(u"R440MB  ", u"V100"), 0);
  EXPECT_EQ(ModPreFile::CheckFileModel(u"R440MB", u"V120"), 2);
  EXPECT_EQ(ModPreFile::CheckFileModel(u"R440MB2", u"V110"), 1);
  Mod_FileVersion::FileData_Ver = "V1000";
  EXPECT_EQ(Shown::IsFileData_Ver(), 0);
  Mod_FileVersion::FileData_Ver = "V0999";
  EXPECT_EQ(Shown::IsFileData_Ver(), 3);
  Mod_FileVersion::FileData_Ver = "X1050";
  EXPECT_EQ(Shown::IsFileData_Ver(), 1);
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"IsFileData_Ver_Error!\r\nSoft FileVersion:V1050\r\nOpen FileVersion:V0999"});
}

// The full-size codeplug through save and open.
TEST_F(ContainerTest, FullCodeplugRoundTrip) {
  TestSupport::MakeFullCodeplug(Data);
  ModPreFile::GetCurAllData();
  const std::string first = Save("full.rdt");
  EXPECT_LE(first.size(), ModPreFile::LargestFileBytes()) << "the open's size bound would refuse it";
  ModPreFile::NewFileData();
  EXPECT_NE(Open(Path("full.rdt")), 0);
  EXPECT_FALSE(ModPreFile::IsDataChanged());
  EXPECT_EQ(Save("full2.rdt"), first);
}

// A database of 500,000 contacts with every text at its full width packs to about 44 MB, more
// than the 32 MiB the image once had room for.
TEST_F(ContainerTest, ImagesBeyondThirtyTwoMebibytesSaveAndOpen) {
  for (std::size_t i = 0; i < Data.RX_Contacts.size(); ++i) {
    Contact& c = Data.RX_Contacts[i];
    c.ID = static_cast<int32_t>(i + 1);
    c.Valid = 1;
    c.Code = static_cast<int32_t>(1000000 + i);
    c.Call_Type = 0;
    const char16_t k = static_cast<char16_t>(u'A' + i % 26);
    c.Name.c.fill(k);
    c.City.c.fill(k);
    c.CallSign.c.fill(k);
    c.Prov.c.fill(k);
    c.Country.c.fill(k);
    c.Remarks.c.fill(k);
  }
  const std::string file = Save("big.rdt");
  EXPECT_GT(file.size(), 44000000u);
  EXPECT_LE(file.size(), ModPreFile::LargestFileBytes()) << "the open's size bound would refuse it";
  EXPECT_EQ(static_cast<std::size_t>(Le32(file, 5)) + 14, file.size());
  ModPreFile::NewFileData();
  EXPECT_NE(Open(Path("big.rdt")), 0);
  EXPECT_EQ(Data.RX_Contacts[499999].Valid, 1);
  EXPECT_EQ(Data.RX_Contacts[499999].Remarks.raw(), std::u16string(16, static_cast<char16_t>(u'A' + 499999 % 26)));
  EXPECT_FALSE(ModPreFile::IsDataChanged());
}

namespace {

// Runs `open` in a child process and hands back what it told, or nothing when the child had
// not ended after a generous wait (it is then killed: the open hung). The child's live data
// hold an unsaved edit, and the answer ends with whether the open left them and the file image
// as they were.
template <class Open>
std::optional<std::string> TellsInChild(UI::ScriptedUI& ui, Open open) {
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ModPreFile::NewFileData();
    SetText(Data.CHs[0].Name, "LIVE");
    ModPreFile::GetCurAllData();
    SetText(Data.CHs[1].Name, "UNSAVED");
    CodeplugSnapshot live(Data);
    CodeplugSnapshot image(FileData);
    ui.Clear();
    const bool opened = open();
    std::string told = ui.Texts().empty() ? std::string() : ui.Texts().back();
    told += opened ? "\nopened" : "\nrefused";
    told += Data == live.data() ? "\nlive data as before" : "\nlive data changed";
    told += FileData == image.data() ? "\nfile image as before" : "\nfile image changed";
    for (std::size_t done = 0; done < told.size();) {
      const ssize_t n = ::write(fds[1], told.data() + done, told.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string told;
  pollfd p{fds[0], POLLIN, 0};
  bool ended = false;
  while (!ended) {
    if (::poll(&p, 1, 120000) <= 0) break;   // two minutes without a word: it hangs
    char buf[4096];
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n > 0) told.append(buf, static_cast<std::size_t>(n));
    else ended = true;
  }
  if (!ended) ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(fds[0]);
  if (!ended) return std::nullopt;
  return told;
}

}  // namespace

// What is not a regular file, or is larger than any codeplug file, is refused at once with the
// reason, before a byte is read: a FIFO (whose read would never end), a device, a folder, a
// sparse file a byte beyond the largest layout. Each reader refuses it on its own too.
TEST_F(ContainerTest, OnlyRegularFilesOfACodeplugsSizeAreRead) {
  const std::string fifo = Path("pipe.rdt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string device = Path("zero.rdt");
  std::filesystem::create_symlink("/dev/zero", device);
  const std::string folder = Path("folder.rdt");
  std::filesystem::create_directory(folder);
  const std::string sparse = Path("sparse.rdt");
  {
    const int fd = ::open(sparse.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(ModPreFile::LargestFileBytes() + 1)), 0);
    ::close(fd);
  }
  const struct {
    const std::string& path;
    const char* reason;
  } files[] = {
      {fifo, "not a regular file"},
      {device, "not a regular file"},
      {folder, "not a regular file"},
      {sparse, "larger than"},
  };
  // The readers behind the open, called directly, tell the refusal too (the older layouts'
  // reader refreshes the file image from the live data on any failure, as it always has).
  const struct {
    const char* name;
    std::function<bool(const std::string&)> open;
    bool tells;
  } readers[] = {
      {"open", [this](const std::string& p) { return Open(p) != 0; }, true},
      {"own file", [](const std::string& p) { return Shown::Showing([&](Notices& n) { return Mod_FileVersion::Load_FileData(p, false, n); }); }, true},
      {"older layouts", [](const std::string& p) {
         ModPreFile::CurFileName = p;
         return Shown::Showing([](Notices& n) { return ModPreFile::LoadFile(false, n); });
       }, true},
      {"sibling data block", [](const std::string& p) { return SiblingImport::ReadDataBlock(p); }, false},
  };
  for (const auto& f : files) {
    for (const auto& r : readers) {
      const std::string what = std::string(r.name) + " of " + f.path;
      const auto told = TellsInChild(ui_, [&] { return r.open(f.path); });
      ASSERT_TRUE(told.has_value()) << what << " hung";
      EXPECT_NE(told->find("\nrefused\nlive data as before"), std::string::npos) << what << ": " << *told;
      if (r.name == std::string_view("open")) {
        EXPECT_NE(told->find("\nfile image as before"), std::string::npos) << what << ": " << *told;
      }
      if (r.tells) {
        EXPECT_EQ(told->rfind(FileError(), 0), 0u) << what << ": " << *told;
        EXPECT_NE(told->find(f.path + ": " + f.reason), std::string::npos) << what << ": " << *told;
      }
    }
  }
}
