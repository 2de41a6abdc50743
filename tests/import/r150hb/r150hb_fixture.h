#pragma once
// Parsing fixture blocks through the R150HB and R620HBII readers, as the load does: the block
// in FileData_Buf, the version in FileData_Ver, a (small) database sized first.
#include <string>
#include <vector>

#include "file/data_image.h"
#include "import/pxtw5x/pxtw5x_fixture.h"
#include "import/r150hb/r150hb_records.h"
#include "import/r150hb/r150hb_stream.h"
#include "import/r620hbii/r620hbii_records.h"
#include "import/r620hbii/r620hbii_stream.h"
#include "import/sibling_parse.h"
#include "model/codeplug.h"
#include "support/data_error.h"
#include "support/scripted_ui.h"
#include "support/shown.h"
#include "support/sibling_fixture.h"

namespace FourthGroupTest {

using SiblingFixture::Pxtw5xInput;

using SiblingParse::Parsed;

// The two groups side by side, so one test can run over both.
struct R150 {
  using Data = Mod_R150HB_Data_File::R150HBData;
  static constexpr int kFirst = 1231, kLast = 1280;
  static std::vector<uint8_t> Block(const Pxtw5xInput& in) { return SiblingFixture::R150hbBlock(in); }
  static bool Read(Notices& n) { return Mod_R150HB_Load_File::Get_FileData_Ver(n); }
  static void Allocate(std::size_t n) { Mod_R150HB_Data_File::AllocateRxContacts(n); }
  static const Data& D() { return Mod_R150HB_Data_File::Data(); }
  static std::vector<Sibling::SiblingContact>& Rx() { return Mod_R150HB_Data_File::RX_Contacts(); }
};
struct R620 {
  using Data = Mod_R620HBII_Data_File::R620HBIIData;
  static constexpr int kFirst = 1231, kLast = 1297;
  static std::vector<uint8_t> Block(const Pxtw5xInput& in) { return SiblingFixture::R620hbiiBlock(in); }
  static bool Read(Notices& n) { return Mod_R620HBII_Load_File::Get_FileData_Ver(n); }
  static void Allocate(std::size_t n) { Mod_R620HBII_Data_File::AllocateRxContacts(n); }
  static const Data& D() { return Mod_R620HBII_Data_File::Data(); }
  static std::vector<Sibling::SiblingContact>& Rx() { return Mod_R620HBII_Data_File::RX_Contacts(); }
};

template <class G>
Parsed ParseBlock(const std::vector<uint8_t>& block, int version, std::size_t rxSlots = 1000) {
  return SiblingParse::ParseWith(block, version, rxSlots, G::Allocate, G::Read);
}

template <class G>
Parsed Parse(const Pxtw5xInput& in, std::size_t rxSlots = 1000) {
  return ParseBlock<G>(G::Block(in), in.version, rxSlots);
}

// A fixed text field as the tree builder will see it (the PXTW5X tests' cleaning).
using Pxtw5xTest::Clean;

}  // namespace FourthGroupTest
