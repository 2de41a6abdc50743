// What a text field can store: the 7-bit contact texts and the code-page texts under each
// code-page rule (the file's and the radio's page both have to hold a character), and the
// collector that names the texts a write changes.
#include <gtest/gtest.h>

#include <string>

#include "model/model_identity.h"
#include "model/storable_text.h"

namespace {

using StorableText::FirstNotStored;
using StorableText::Store;

class StorableTextTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = ModMain::SysLCID; }
  void TearDown() override {
    ModMain::SysLCID = saved_;
    ModMain::WinMajorVer = 10;
  }
  std::string saved_;
};

TEST_F(StorableTextTest, SevenBitTextsHoldTheCodesOneTo127) {
  const struct {
    const char* text;
    const char* first;
  } cases[] = {
      {"Muller Jurgen", ""},
      {"M\u00fcller J\u00fcrgen", "\u00fc"},
      {"DEL \x7f kept", ""},
      {"\u041c\u043e\u0441\u043a\u0432\u0430", "\u041c"},
      {"Beijing \u5317\u4eac", "\u5317"},
      {"a\U0001F600", "\U0001F600"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstNotStored(std::string_view(c.text), Store::SevenBit), c.first) << c.text;
  // What follows the end mark of a fixed-width field is not looked at.
  EXPECT_EQ(FirstNotStored(std::u16string_view(u"ok\0\u00fc", 4), Store::SevenBit), "");
}

TEST_F(StorableTextTest, CodePageTextsNeedTheFilesAndTheRadiosPage) {
  const struct {
    const char* lcid;
    int major;
    const char* text;
    const char* first;
  } cases[] = {
      // English: files in 1252, the radio in 936 (from major version 6 on).
      {"409", 10, "M\u00fcller", ""},
      {"409", 10, "Stra\u00dfe", "\u00df"},          // 1252 holds it, 936 does not
      {"409", 10, "\u0416uk", "\u0416"},             // 936 holds it, 1252 does not
      {"409", 5, "Stra\u00dfe", ""},                 // older systems: 1252 for both
      // German: 1252 for both.
      {"407", 10, "Stra\u00dfe B\u00e4r", ""},
      {"407", 10, "\u5317", "\u5317"},
      // Russian: 1251 for both.
      {"419", 10, "\u041c\u043e\u0441\u043a\u0432\u0430", ""},
      {"419", 10, "M\u00fcller", "\u00fc"},
      // Chinese: 936 for both.
      {"804", 10, "\u5317\u4eac \u0416", ""},
      {"804", 10, "B\u00e4r", "\u00e4"},
      {"409", 10, "plain ASCII ~\\", ""},
  };
  for (const auto& c : cases) {
    ModMain::SysLCID = c.lcid;
    ModMain::WinMajorVer = static_cast<int16_t>(c.major);
    EXPECT_EQ(FirstNotStored(std::string_view(c.text), Store::CodePage), c.first) << c.lcid << " " << c.text;
  }
}

TEST_F(StorableTextTest, ChangedTextsNameTheFirstAndCountTheRest) {
  StorableText::ChangedTexts outer;
  {
    StorableText::ChangedTexts texts;
    EXPECT_EQ(StorableText::ChangedTexts::Active(), &texts);
    for (std::size_t i = 0; i < StorableText::ChangedTexts::kDescribed + 2; ++i)
      texts.Note("Channel " + std::to_string(i + 1) + ": Name", u"\u00e4", u"?");
    EXPECT_EQ(texts.Count(), StorableText::ChangedTexts::kDescribed + 2);
    ASSERT_EQ(texts.Described().size(), StorableText::ChangedTexts::kDescribed);
    EXPECT_EQ(texts.Described()[0], "Channel 1: Name: \"\u00e4\" -> \"?\"");
    const std::string lines = texts.Lines();
    EXPECT_NE(lines.find("Channel 8: Name"), std::string::npos);
    EXPECT_EQ(lines.find("Channel 9: Name"), std::string::npos);
    EXPECT_NE(lines.find("... 10 texts in all."), std::string::npos);
  }
  // The outer collector is active again and saw nothing of the inner one's texts.
  EXPECT_EQ(StorableText::ChangedTexts::Active(), &outer);
  EXPECT_EQ(outer.Count(), 0u);
}

}  // namespace
