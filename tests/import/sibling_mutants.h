#pragma once
// Seeded mutants of sound sibling blocks, for every sibling reader alike: no mutant crashes a
// parse, reads outside its bytes or touches anything but the reader's own records. A parse
// gives True (with at most the address book's own complaint) or False with the data message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "file/change_test.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "model/records/channel.h"
#include "import/sibling_parse.h"
#include "support/data_error.h"

namespace SiblingMutants {

using SiblingParse::Parsed;

// A sound block and the parse of it, or of a mutant of it, by its reader.
struct Sound {
  std::string what;
  std::vector<uint8_t> block;
  std::function<Parsed(const std::vector<uint8_t>& block)> parse;
};

struct Run {
  uint32_t seed;
  int mutantsPerBlock;
  // Half of the edits fall on the first kilobyte, where the counts, codes and contacts lie.
  bool nearStart = false;
};

// One to four edits: a byte replaced, a bit flipped, a byte dropped or a byte inserted.
inline std::vector<uint8_t> Mutant(std::vector<uint8_t> block, std::mt19937& rng, bool nearStart) {
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int e = 0; e < edits; ++e) {
    const std::size_t span = !nearStart ? block.size()
                             : rng() % 2 ? std::min<std::size_t>(block.size(), 1024)
                                         : block.size();
    const std::size_t at = rng() % span;
    switch (rng() % 4) {
      case 0: block[at] = static_cast<uint8_t>(rng()); break;
      case 1: block[at] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
      case 2: block.erase(block.begin() + static_cast<std::ptrdiff_t>(at)); break;
      default: block.insert(block.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng())); break;
    }
    if (block.empty()) block.push_back(0);
  }
  return block;
}

// Every sound block parses; its mutants are read or refused; some of each; the live data, the
// file image and the band mode come through untouched.
inline void ExpectReadOrRefused(const std::vector<Sound>& sounds, const Run& run) {
  ModInitData::InitAllData();
  Codeplug::CHs(Data)[0].Name.Set(u"live");
  ModPreFile::GetCurAllData();
  const int16_t band = ModMain::BandType;
  const std::string bandText = ModMain::BandStr;
  const auto low = ModMain::RxFreLow;
  std::mt19937 rng(run.seed);
  int accepted = 0, refused = 0;
  for (const Sound& s : sounds) {
    SCOPED_TRACE(s.what);
    ASSERT_TRUE(s.parse(s.block).ok);
    for (int m = 0; m < run.mutantsPerBlock; ++m) {
      const Parsed p = s.parse(Mutant(s.block, rng, run.nearStart));
      if (p.ok) {
        ++accepted;
        // Only the address book's own complaint may come with a sound parse.
        for (const std::string& msg : p.messages) EXPECT_EQ(msg, "File_Get_Byte_Data_Str Error");
      } else {
        ++refused;
        ASSERT_FALSE(p.messages.empty());
        EXPECT_THAT(p.messages.back(), TestSupport::IsDataError());
      }
    }
  }
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
  EXPECT_FALSE(ModPreFile::IsDataChanged());   // live data still equal to the file image
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[0].Name), "live");
  EXPECT_EQ(ModMain::BandType, band);
  EXPECT_EQ(ModMain::BandStr, bandText);
  EXPECT_EQ(ModMain::RxFreLow, low);
}

}  // namespace SiblingMutants
