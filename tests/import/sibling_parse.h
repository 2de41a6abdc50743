#pragma once
// A data block parsed by a sibling reader as the load runs it: the block in FileData_Buf, the
// version in FileData_Ver, the reader's contact database sized first, the parse's notes shown.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "file/data_image.h"
#include "model/notice.h"
#include "support/scripted_ui.h"
#include "support/shown.h"
#include "support/sibling_fixture.h"

namespace SiblingParse {

// What the parse gave: its result, the messages shown, and where the stream stopped.
struct Parsed {
  bool ok = false;
  std::vector<std::string> messages;
  int32_t pos = 0;
};

// `allocate` sizes the reader's contact database to `rxSlots` entries; `read` is the reader's
// parse of the block.
inline Parsed ParseWith(const std::vector<uint8_t>& block, int version, std::size_t rxSlots,
                        void (*allocate)(std::size_t), bool (*read)(Notices&)) {
  UI::ScriptedUI ui;
  Mod_FileVersion::FileData_Buf = block;
  Mod_FileVersion::FileData_Ver = SiblingFixture::Tag(version);
  allocate(rxSlots);
  Parsed p;
  p.ok = Shown::Showing(read);
  p.messages = ui.Texts();
  p.pos = Mod_FileVersion::FileData_Pos;
  return p;
}

}  // namespace SiblingParse
