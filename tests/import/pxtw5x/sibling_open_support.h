#pragma once
// What the tests of the sibling files opened through the file dispatch share: taking the
// installed readers out again, mutating a block, and the messages a load showed.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file/container.h"
#include "support/scripted_ui.h"

namespace SiblingOpen {

// Every reader's hooks emptied, each database back at its dispatch size.
inline void ForgetReaders() {
  static const int32_t sizes[Mod_FileVersion::kSiblingReaders] = {200000, 160000, 500000, 200000,
                                                                  200000, 300000, 500000, 500000};
  for (std::size_t i = 0; i < Mod_FileVersion::kSiblingReaders; ++i) {
    auto& r = Mod_FileVersion::SiblingReaders()[i];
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
    EXPECT_EQ(messages.back(), "Get_FileData_Ver_Error");
  }
}

}  // namespace SiblingOpen
