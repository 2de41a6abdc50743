#pragma once
// The start of every test of the .dcf export: a new codeplug as the live data and the file
// image, the English edition (packed contact sections), the R610HB reader installed to read
// the files back, the scripted interface and a scratch folder.
#include <gtest/gtest.h>

#include "file/container.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "model/software_edition.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"
#include "import/r610hb/r610hb_reader_scope.h"

namespace R610HBTest {

class DcfExportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ModMain::InitModelIdentity();
    ModInitData::InitAllData();
    ModPreFile::GetCurAllData();
    ModTestData::SoftCountry = ModTestData::SoftEnglish;
    ui.Clear();
  }
  void TearDown() override { ModTestData::SoftCountry.clear(); }
  ReaderScope reader;
  UI::ScriptedUI ui;
  TestSupport::ScratchDir dir;
};

}  // namespace R610HBTest
