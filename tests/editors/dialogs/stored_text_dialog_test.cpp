// Texts the record cannot store are refused where they are typed: the contact editor (texts
// kept 7 bits a character in files) and the channel editor (a name in the file's and the
// radio's code pages) keep the dialog open, name the field and the character, and change
// nothing; the same texts without those characters are stored.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "../contact_editor_fixture.h"
#include "dialog_helpers.h"
#include "editors/editor_hooks.h"
#include "editors/frm_x_ch.h"
#include "editors/frm_x_contact.h"
#include "file/change_test.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/prefile.h"
#include "model/software_edition.h"

namespace editors_test {
namespace {

using dialog_test::Find;
using dialog_test::TypeAndLeave;

class StoredTextDialogTest : public ContactEditorTest {
 protected:
  void SetUp() override {
    ContactEditorTest::SetUp();
    {
      std::ofstream f(root_ / "language" / "english.ini", std::ios::binary | std::ios::app);
      for (int n = 99500; n <= 99510; ++n) f << n << "=" << n << "\n";
    }
    Ini::ClearCache();
    Mod_Edit::ClearTextCache();
    EditorHooks::SameNameSetting = [] { return int16_t{0}; };
    ModPreFile::GetCurAllData();   // nothing unsaved
  }
  void TearDown() override {
    EditorHooks::SameNameSetting = nullptr;
    ContactEditorTest::TearDown();
  }
  static void Click(QWidget* w, const char* name) {
    Find<QPushButton>(w, name)->click();
    QCoreApplication::processEvents();
  }
};

TEST_F(StoredTextDialogTest, ContactTextsRefuseWhatTheFileCannotStoreAndChangeNothing) {
  // The database is always stored packed (7 bits); the contact list in the edition that packs
  // it, and otherwise as code-page text.
  const struct {
    const char* edition;
    int kind;
    int row;
    const char* box;
    int label;
    const char* typed;
    const char* refused;
    int why;
    const char* stored;
  } cases[] = {
      {ModTestData::SoftEnglish, 5, 2, "TextBox1_1", 20511, "M\u00fcller J\u00fcrgen", "\u00fc", 99503, "Muller Jurgen"},
      {"", 5, 3, "TextBox1_1", 20511, "\u0418\u0432\u0430\u043d", "\u0418", 99504, "M\u00fcller J\u00fcrgen"},
      {"", 17, 3, "TextBox1_1", 20511, "\u0418\u0432\u0430\u043d", "\u0418", 99503, "Ivan"},
      {"", 17, 4, "TextBox1_2", 20512, "\u041c\u043e\u0441\u043a\u0432\u0430", "\u041c", 99503, "Moskva"},
      {"", 17, 5, "TextBox1_6", 20516, "\u5317\u4eac", "\u5317", 99503, "Beijing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ModTestData::SoftCountry = c.edition;
    Mod_Edit::CurContactPage = 0;
    CodeplugSnapshot before(Data);
    const bool changed = ModPreFile::IsDataChanged();
    ui.Clear();
    Mod_Edit::CurRow[static_cast<std::size_t>(c.kind)] = c.row;
    auto d = ContactEditorWindows::Make(c.kind, nullptr);
    d->show();
    TypeAndLeave(d.get(), "TextBox1_0", QString::number(4700 + c.row));
    if (std::string(c.box) != "TextBox1_1") TypeAndLeave(d.get(), "TextBox1_1", "Name " + QString::number(c.row));
    TypeAndLeave(d.get(), c.box, QString::fromUtf8(c.typed));
    Click(d.get(), "CommandOK");
    // Refused: the dialog stays, the message names the field and the character.
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find(N(c.label) + ": \"" + c.refused + "\""), std::string::npos) << ui.messages[0].text;
    EXPECT_NE(ui.messages[0].text.find("\r\n" + Mod_Edit::OtherText(c.why)), std::string::npos) << c.why;
    EXPECT_TRUE(Data == before.data());
    EXPECT_EQ(ModPreFile::IsDataChanged(), changed);

    // The text the field can store is taken.
    ui.Clear();
    TypeAndLeave(d.get(), c.box, QString::fromUtf8(c.stored));
    Click(d.get(), "CommandOK");
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(ui.messages.empty()) << ui.Texts().front();
    const Contact& got = c.kind == 5 ? Codeplug::Contacts(Data)[static_cast<std::size_t>(c.row - 1)]
                                     : Codeplug::RX_Contacts(Data)[static_cast<std::size_t>(c.row - 1)];
    EXPECT_EQ(got.Valid, 1);
    const std::string box = c.box;
    EXPECT_EQ(box == "TextBox1_1" ? Name(got.Name) : box == "TextBox1_2" ? Name(got.City) : Name(got.Remarks), c.stored);
  }
  ModTestData::SoftCountry.clear();
}

TEST_F(StoredTextDialogTest, ChannelNamesRefuseWhatTheFileOrTheRadioCannotHold) {
  // English system: files in code page 1252, the radio in 936.
  const struct {
    const char* typed;
    const char* refused;   // empty: stored
  } cases[] = {
      {"Stra\u00dfe", "\u00df"},         // the radio's page has no sharp s
      {"\u041a\u0430\u043d\u0430\u043b", "\u041a"},   // the file's page has no Cyrillic
      {"M\u00fcller", ""},               // both hold u with diaeresis
  };
  Mod_Edit::CurRow[0] = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CodeplugSnapshot before(Data);
    ui.Clear();
    Frm_X_CH d;
    d.show();
    TypeAndLeave(&d, "Text3", QString::fromUtf8(c.typed));
    Click(&d, "CommandOK");
    if (*c.refused) {
      EXPECT_TRUE(d.isVisible());
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_NE(ui.messages[0].text.find(": \"" + std::string(c.refused) + "\""), std::string::npos) << ui.messages[0].text;
      EXPECT_TRUE(Data == before.data());
      Click(&d, "CommandCancel");
    } else {
      EXPECT_FALSE(d.isVisible());
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_EQ(Name(Codeplug::CHs(Data)[0].Name), c.typed);
    }
  }
}

}  // namespace
}  // namespace editors_test
