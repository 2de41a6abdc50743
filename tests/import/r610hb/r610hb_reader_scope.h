#pragma once
// Installs the R610HB reader into the file dispatch for one test and takes every sibling
// reader and the older-layout hooks out again at its end.
#include "file/container.h"
#include "file/old_layout.h"
#include "import/r610hb/r610hb_load.h"
#include "import/r610hb/r610hb_records.h"

namespace R610HBTest {

struct ReaderScope {
  ReaderScope() { Mod_R610HB_Load_File::Install(); }
  ~ReaderScope() {
    for (auto& r : SiblingImport::Registry()) {
      r.IsFileData_Model = nullptr;
      r.IsFileData_Ver = nullptr;
      r.AllocateRxContacts = nullptr;
      r.Load_FileData = nullptr;
    }
    ModPreFile::OldLayout = {};
    Mod_R610HB::AllocateRxContacts(0);
  }
  ReaderScope(const ReaderScope&) = delete;
  ReaderScope& operator=(const ReaderScope&) = delete;
};

}  // namespace R610HBTest
