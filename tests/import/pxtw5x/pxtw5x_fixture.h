#pragma once
// Parsing fixture blocks through the PXTW5X reader, as the load does: the block in
// FileData_Buf, the version in FileData_Ver, a (small) database sized first.
#include <string>
#include <vector>

#include "file/data_image.h"
#include "import/pxtw5x/pxtw5x_records.h"
#include "import/pxtw5x/pxtw5x_stream.h"
#include "import/sibling_parse.h"
#include "platform/utf.h"
#include "support/data_error.h"
#include "support/scripted_ui.h"
#include "support/shown.h"
#include "support/sibling_fixture.h"

namespace Pxtw5xTest {

using SiblingParse::Parsed;

inline Parsed ParseBlock(const std::vector<uint8_t>& block, int version, std::size_t rxSlots = 1000) {
  return SiblingParse::ParseWith(block, version, rxSlots, Mod_PXTW5X_Load_File::AllocateRxContacts,
                                 Mod_PXTW5X_Load_File::Get_FileData_Ver);
}

inline Parsed Parse(const SiblingFixture::Pxtw5xInput& in, std::size_t rxSlots = 1000) {
  return ParseBlock(SiblingFixture::Pxtw5xBlock(in), in.version, rxSlots);
}

inline const Mod_PXTW5X_Load_File::PXTW5XData& D() { return Mod_PXTW5X_Load_File::Data(); }

// A fixed text field as the tree builder will see it: cleaned of its zero end and blanks.
template <std::size_t N>
std::string Clean(const FixedText<N>& t) {
  std::u16string s(t.raw());
  const auto z = s.find(u'\0');
  if (z != std::u16string::npos) s.resize(z);
  while (!s.empty() && s.back() == u' ') s.pop_back();
  return Utf::ToU8(s);
}

}  // namespace Pxtw5xTest
