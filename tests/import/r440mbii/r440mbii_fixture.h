#pragma once
// Parsing fixture blocks of the second variant and of the TW500 through their readers, as the
// load does: the block in FileData_Buf, the version in FileData_Ver, a (small) database sized
// first.
#include <string>
#include <vector>

#include "file/data_image.h"
#include "import/r440mbii/r440mbii_records.h"
#include "import/r440mbii/r440mbii_stream.h"
#include "import/sibling_parse.h"
#include "import/tw500/tw500_stream.h"
#include "model/conversions.h"
#include "support/data_error.h"
#include "support/scripted_ui.h"
#include "support/shown.h"
#include "support/sibling_fixture.h"

namespace R440mbiiTest {

using Mod_R440MBII_Data_File::R440MBIIData;
using Mod_R440MBII_Data_File::SiblingContact;

using SiblingParse::Parsed;

inline std::vector<SiblingContact>& Rx(bool tw500) {
  return tw500 ? Mod_TW500_Data_File::RX_Contacts() : Mod_R440MBII_Data_File::RX_Contacts();
}
inline const R440MBIIData& Group(bool tw500) {
  return tw500 ? Mod_TW500_Data_File::Data() : Mod_R440MBII_Data_File::Data();
}

inline Parsed ParseBlock(const std::vector<uint8_t>& block, int version, bool tw500, std::size_t rxSlots = 1000) {
  if (tw500)
    return SiblingParse::ParseWith(block, version, rxSlots, Mod_TW500_Data_File::AllocateRxContacts,
                                   Mod_TW500_Load_File::Get_FileData_Ver);
  return SiblingParse::ParseWith(block, version, rxSlots, Mod_R440MBII_Data_File::AllocateRxContacts,
                                 Mod_R440MBII_Load_File::Get_FileData_Ver);
}

inline Parsed Parse(const SiblingFixture::R440mbiiInput& in, std::size_t rxSlots = 1000) {
  return ParseBlock(SiblingFixture::R440mbiiBlock(in), in.version, in.tw500, rxSlots);
}

// A fixed text field as the tree builder will see it.
template <std::size_t N>
std::string Clean(const FixedText<N>& t) {
  return ModShowFreFun::RTrimNul(t);
}

// The data versions each group accepts.
inline std::vector<int> Versions(bool tw500) {
  std::vector<int> v;
  for (int n = 1000; n <= (tw500 ? 1028 : 1035); ++n)
    if (n != 1007) v.push_back(n);
  return v;
}

}  // namespace R440mbiiTest
