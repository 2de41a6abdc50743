/*
 * Checks how the edition name is taken from the first field of CountryData.ini and how the China
 * flag follows from it. The fixture gives each test its own folders and stale globals, which
 * ReadSoftwareEdition must overwrite. The parser, FirstDelimitedField, is also tested directly on
 * strings, without files.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/software_edition.h"
#include "support/scratch_dir.h"

namespace {

class SoftwareEdition : public ::testing::Test {
 protected:
  // Both values are wrong for a missing file, which must give an empty country and a true flag.
  void SetUp() override {
    ModTestData::SoftCountry = "left over";
    ModTestData::IsChinaSoft = false;
  }
  TestSupport::IsolatedFolders folders_;
};

TEST_F(SoftwareEdition, ReadsTheEditionFile) {
  struct Case {
    const char* name;
    std::optional<std::string> content;   // nullopt: no file
    std::string country;
    bool china;
  };
  // The flag needs an exact, case-sensitive match of the whole field: the quoted "Soft_China, x"
  // keeps its comma and gives false. A missing or blank file counts as China.
  const std::vector<Case> cases = {
      {"no file", std::nullopt, "", true},
      {"empty file", std::string(""), "", true},
      {"only blank lines", std::string("  \r\n\r\n"), "", true},
      {"China edition", std::string("Soft_China\r\n"), "Soft_China", true},
      {"China edition with trailing blanks", std::string("Soft_China    "), "Soft_China", true},
      {"other case", std::string("soft_china"), "soft_china", false},
      {"quoted field and more", std::string("\"Soft_German\",more text\r\n"), "Soft_German", false},
      {"field up to the comma", std::string("  Soft_TChina,Soft_China"), "Soft_TChina", false},
      {"first line only", std::string("Soft_English\nSoft_China\n"), "Soft_English", false},
      {"Russian", std::string("Soft_Russian"), "Soft_Russian", false},
      {"unknown edition", std::string("Whatever"), "Whatever", false},
      {"quoted field with a comma inside", std::string("\"Soft_China, x\""), "Soft_China, x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one folder, so a nullopt case must not find its predecessor's file.
    std::filesystem::remove(folders_.Program("CountryData.ini"));
    if (c.content) folders_.WriteProgram("CountryData.ini", *c.content);
    // SetUp runs once per test, not per case, so the stale values are set again here.
    ModTestData::SoftCountry = "left over";
    ModTestData::IsChinaSoft = false;
    ModTestData::ReadSoftwareEdition();
    EXPECT_EQ(ModTestData::SoftCountry, c.country);
    EXPECT_EQ(ModTestData::IsChinaSoft, c.china);
  }
}

TEST_F(SoftwareEdition, PerUserFileComesFirst) {
  folders_.WriteProgram("CountryData.ini", "Soft_China");
  folders_.WriteUser("CountryData.ini", "Soft_English");
  ModTestData::ReadSoftwareEdition();
  EXPECT_EQ(ModTestData::SoftCountry, "Soft_English");
  EXPECT_FALSE(ModTestData::IsChinaSoft);
}

TEST(FirstDelimitedField, FieldForms) {
  std::string f;
  // False means no field at all; an empty field before a comma still returns true.
  EXPECT_FALSE(ModTestData::FirstDelimitedField("", f));
  EXPECT_FALSE(ModTestData::FirstDelimitedField(" \t\r\n ", f));
  ASSERT_TRUE(ModTestData::FirstDelimitedField("\"abc", f));   // an unclosed quote ends with its line
  EXPECT_EQ(f, "abc");
  ASSERT_TRUE(ModTestData::FirstDelimitedField(",next", f));   // an empty first field
  EXPECT_EQ(f, "");
  // Outer blanks are trimmed, inner ones stay.
  ASSERT_TRUE(ModTestData::FirstDelimitedField("\t x y ,z", f));
  EXPECT_EQ(f, "x y");
}

}  // namespace
