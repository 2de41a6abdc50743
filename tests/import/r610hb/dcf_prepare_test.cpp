// The .dcf export's core: it prepares and writes the file and hands back what it has to say and
// what it has to ask; the person is told and asked by the window that runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "import/r610hb/dcf_export.h"
#include "import/r610hb/dcf_export_fixture.h"
#include "model/lang.h"
#include "model/rx_contacts.h"

namespace {

std::string T(int n) { return ModFunLang::GetLangText(n, "OTHER"); }

using DcfPrepareTest = R610HBTest::DcfExportFixture;

TEST_F(DcfPrepareTest, WhatTheExportSaysAndAsksIsHandedBackAndNothingIsShown) {
  // A codeplug the layout holds whole: the notice before the export, nothing to ask.
  modexportdcf::DcfExport e = modexportdcf::PrepareDcfExport();
  ASSERT_EQ(e.notices.size(), 1u);
  EXPECT_EQ(e.notices[0].Message(), T(302537));
  EXPECT_TRUE(e.built);
  EXPECT_FALSE(e.bytes.empty());
  EXPECT_TRUE(e.question.empty()) << e.question;

  // A database entry beyond the layout: the question names the loss and asks whether to go on.
  Codeplug::RX_Contacts(Data).Mutable(250000).Valid = 1;
  e = modexportdcf::PrepareDcfExport();
  EXPECT_EQ(e.question.rfind(T(99505) + "\r\n", 0), 0u) << e.question;
  EXPECT_EQ(e.question.substr(e.question.size() - T(99508).size()), T(99508));

  // A write that fails names the path and leaves nothing; one that succeeds says so.
  Notices notes;
  const std::string missing = dir / "no/such/folder/x.dcf";
  EXPECT_FALSE(modexportdcf::WriteDcfExport(e, missing, notes));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Message().rfind(T(99113) + "\r\n" + missing + ": ", 0), 0u) << notes[0].Message();
  EXPECT_EQ(notes[0].icon, UI::Icon::Critical);
  EXPECT_FALSE(std::filesystem::exists(missing));

  notes.clear();
  const std::string path = dir / "x.dcf";
  EXPECT_TRUE(modexportdcf::WriteDcfExport(e, path, notes));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Message(), "Export File OK");
  EXPECT_EQ(std::filesystem::file_size(path), e.bytes.size());

  EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(ui.Texts());
}

}  // namespace
