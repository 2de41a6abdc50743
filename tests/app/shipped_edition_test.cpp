// The edition file the program ships: a start with it offers every function and speaks the
// language of the locale.
#include <QAction>
#include <QTreeWidgetItem>
#include <filesystem>

#include "app/frm_main.h"
#include "app_fixture.h"
#include "model/lang.h"
#include "model/software_edition.h"
#include "support/lcid_guard.h"

namespace {

using AppTest::WindowTest;

TEST_F(WindowTest, ShippedEditionOffersEveryFunctionInTheLocalesLanguage) {
  std::filesystem::copy_file(std::filesystem::path(HV_SOURCE_DIR) / "resources" / "CountryData.ini",
                             folders_.Program("CountryData.ini"));
  const struct { const char* lcid; const char* file; } cases[] = {
      {"409", "english.ini"}, {"407", "German.ini"}, {"419", "Russian.ini"},
      {"804", "chinese.ini"}, {"404", "Tchinese.ini"}, {"40C", "english.ini"},
  };
  TestSupport::LCIDGuard lcid("");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lcid);
    lcid.Set(c.lcid);
    auto w = AppTest::StartMainWindow();
    EXPECT_FALSE(ModTestData::IsChinaSoft);
    EXPECT_EQ(ModFunLang::LangFileName, c.file);
    for (const char* name : {"MnuToolIn", "MnuToolOut", "MnuToolMode"}) EXPECT_TRUE(w->Action(name)->isVisible()) << name;
    // The language menu belongs to the Chinese edition only.
    EXPECT_FALSE(w->Action("MnuSetLanguage")->isVisible());
    ASSERT_NE(w->TreeItem("N17"), nullptr);
    EXPECT_EQ(w->TreeItem("N17")->childCount(), 25);
  }
  // Not the English edition: saved files keep the field-by-field contact form.
  EXPECT_NE(ModTestData::SoftCountry, ModTestData::SoftEnglish);
  EXPECT_FALSE(ModTestData::SoftCountry.empty());
  ModFunLang::SetLanguage(1);
}

}  // namespace
