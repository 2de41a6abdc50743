#pragma once
// What the tests of the sibling files opened through the file dispatch share: taking the
// installed readers out again, mutating a block, and the messages a load showed.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file/container.h"
#include "model/codeplug_sets.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "support/scratch_dir.h"
#include "support/data_error.h"
#include "support/scripted_ui.h"
#include "support/sibling_fixture.h"
#include "support/shown.h"

namespace SiblingOpen {

// Every reader's hooks emptied, each database back at its dispatch size.
inline void ForgetReaders() {
  static const int32_t sizes[SiblingImport::kSiblingReaders] = {200000, 160000, 500000, 200000,
                                                                  200000, 300000, 500000, 500000};
  for (std::size_t i = 0; i < SiblingImport::kSiblingReaders; ++i) {
    auto& r = SiblingImport::Registry()[i];
    r.IsFileData_Model = nullptr;
    r.IsFileData_Ver = nullptr;
    r.AllocateRxContacts = nullptr;
    r.Load_FileData = nullptr;
    r.rxContactEntries = sizes[i];
  }
}

// One to `most` random edits (a byte set, a bit flipped, a byte dropped or added) after the
// 14 header bytes, so that the file still reaches its reader.
inline std::vector<uint8_t> Mutate(std::vector<uint8_t> block, std::mt19937& rng, int most = 4) {
  for (int e = 1 + static_cast<int>(rng() % static_cast<unsigned>(most)); e > 0; --e) {
    const std::size_t at = 14 + rng() % (block.size() - 14);
    switch (rng() % 4) {
      case 0: block[at] = static_cast<uint8_t>(rng()); break;
      case 1: block[at] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
      case 2: block.erase(block.begin() + static_cast<std::ptrdiff_t>(at)); break;
      default: block.insert(block.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng())); break;
    }
  }
  return block;
}

// What a load showed, but the complaint of an address book entry whose digit count a mutation
// made 0 (the reader goes on after it).
inline std::vector<std::string> Shown(const UI::ScriptedUI& ui) {
  std::vector<std::string> out;
  for (const std::string& t : ui.Texts())
    if (t != "File_Get_Byte_Data_Str Error") out.push_back(t);
  return out;
}

// The messages of an open that succeeded: "Load File OK", then at most the one message that
// lists the values reset because this program's file or the radio cannot hold them.
inline void ExpectOpened(const std::vector<std::string>& shown, int round) {
  ASSERT_FALSE(shown.empty()) << round;
  EXPECT_EQ(shown[0], "Load File OK") << round;
  EXPECT_LE(shown.size(), 2u) << round;
  if (shown.size() == 2) {
    EXPECT_EQ(shown[1].rfind("Values outside their range were set to their defaults:", 0), 0u) << round << shown[1];
  }
}

// A parse of a mutant either succeeds (at most with the address book's complaint) or ends
// with the parser's one message. Counts both outcomes.
struct MutantCounts {
  int accepted = 0;
  int refused = 0;
};
inline void CheckMutantParse(bool ok, const std::vector<std::string>& messages, MutantCounts& counts) {
  if (ok) {
    ++counts.accepted;
    for (const std::string& msg : messages) EXPECT_EQ(msg, "File_Get_Byte_Data_Str Error");
  } else {
    ++counts.refused;
    ASSERT_FALSE(messages.empty());
    EXPECT_THAT(messages.back(), TestSupport::IsDataError());
  }
}

// A new codeplug as the open one, one reader installed, the main window's redraws counted.
class OpenTest : public ::testing::Test {
 protected:
  void Start(void (*install)(), std::size_t reader, int32_t rxEntries) {
    ModMain::InitModelIdentity();
    ModInitData::InitAllData();
    install();
    SiblingImport::Registry()[reader].rxContactEntries = rxEntries;
    ModPreFile::IsNewFile = -1;
    ui.Clear();
  }
  void TearDown() override {
    ForgetReaders();
  }
  std::string WriteFile(const std::vector<uint8_t>& block, const std::string& tag, const std::string& name) {
    const std::vector<uint8_t> bytes = SiblingFixture::Container(tag, block);
    return dir.Write(name, std::string(bytes.begin(), bytes.end()));
  }
  // File > Open of that file, quietly as the start-up would.
  int16_t OpenPath(const std::string& path) {
    ModPreFile::CurFileName = path;
    return Shown::OpenDataFile(1, [this] { ++redraws; });
  }

  // `rounds` mutants of `good` opened as version `tag` (each costs a whole open: keep them few
  // dozen): each ends in "Load File OK" (and the values reset) or in one message, and a
  // failure changes nothing: the live data, the file image, the band mode, the main window.
  void RunMutants(const std::vector<uint8_t>& good, const std::string& tag, int rounds, unsigned seed) {
    std::mt19937 rng(seed);
    int opened = 0, failed = 0;
    std::optional<CodeplugSnapshot> live, image;
    for (int round = 0; round < rounds; ++round) {
      const std::vector<uint8_t> block = Mutate(good, rng);
      ui.Clear();
      redraws = 0;
      // Most mutants fail: the sets are copied again only after one opened.
      if (!live) {
        live.emplace(Data);
        image.emplace(FileData);
      }
      const int16_t band = ModMain::BandType;
      const int16_t result = OpenPath(WriteFile(block, tag, "mutant.dat"));
      const std::vector<std::string> shown = Shown(ui);
      if (result == 1) {
        ExpectOpened(shown, round);
        live.reset();
        image.reset();
        ++opened;
      } else {
        ASSERT_EQ(shown.size(), 1u) << round;
        EXPECT_THAT(shown[0], ::testing::AnyOf(TestSupport::IsDataError(), text99113)) << shown[0];
        EXPECT_TRUE(Data == live->data()) << round;
        EXPECT_TRUE(FileData == image->data()) << round;
        EXPECT_EQ(ModMain::BandType, band) << round;
        EXPECT_EQ(redraws, 0) << round;
        ++failed;
      }
    }
    EXPECT_GT(opened, 0);
    EXPECT_GT(failed, 0);
  }

  UI::ScriptedUI ui;
  TestSupport::ScratchDir dir;
  int redraws = 0;
  const std::string text99113 = ModFunLang::GetLangText(99113, "OTHER");
};

}  // namespace SiblingOpen
