// The column tables against the language files: every text they name exists in all five
// files, titles of one list type are told apart, and the texts the import relies on keep
// their properties.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "exchange/list_columns.h"
#include "lists/value_text.h"
#include "model/lang.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace {

using namespace ListColumns;

const char* kLanguages[] = {"english.ini", "chinese.ini", "Tchinese.ini", "German.ini", "Russian.ini"};

class ColumnTables : public ::testing::Test {
 protected:
  void SetUp() override { Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources"); }
  void TearDown() override {
    Paths::SetProgramDir("");
    ModFunLang::SetLanguage(1);
  }
};

// Calls fn for every title and enumerated text of every list type.
template <class Fn>
void ForEachText(Fn&& fn) {
  for (int t = 0; t < 22; ++t) {
    const ColumnSet* set = ColumnSetOf(t);
    for (const Column& c : set->columns) {
      fn(c.title);
      if (!c.importTitle.empty()) fn(c.importTitle);
      for (const EnumRule* r : {c.rule, c.altRule}) {
        if (!r) continue;
        for (uint8_t i = 0; i < r->count; ++i) fn(r->pairs[i].text);
        if (!r->other.empty()) fn(r->other);
      }
      for (uint8_t i = 0; i < c.alsoCount; ++i) fn(c.also[i].text);
    }
  }
}

TEST_F(ColumnTables, EveryTextExistsInEveryLanguageFile) {
  std::set<std::pair<int, int32_t>> numbers;
  ForEachText([&](const Title& t) {
    for (const TitlePart& p : t.parts)
      if (p.kind == TitlePart::Kind::Text) numbers.insert({static_cast<int>(p.section), p.value});
  });
  for (int32_t n : {3102, 11515, 11516, 20089, 10320, 2430, 20510, 20521, 30350}) numbers.insert({0, n});
  for (int t = 0; t < 22; ++t) numbers.insert({0, t < 20 ? 29110 + t : 291100 + (t - 20)});
  for (const char* lang : kLanguages) {
    const std::string path = std::string(HV_SOURCE_DIR) + "/resources/language/" + lang;
    for (const auto& [section, n] : numbers)
      EXPECT_FALSE(Ini::GetString(section == 0 ? "OTHER" : "OPTION", std::to_string(n), "", path).empty())
          << lang << " lacks " << n;
  }
}

TEST_F(ColumnTables, TitlesOfOneListTypeAreToldApartInEveryLanguage) {
  for (int lang = 1; lang <= 5; ++lang) {
    ModFunLang::SetLanguage(lang);
    Mod_Edit::ClearTextCache();
    for (int t = 0; t < 22; ++t) {
      std::map<std::string, int> columnOf;
      for (const Column& c : ColumnSetOf(t)->columns)
        for (const Title* title : {&c.title, &c.importTitle}) {
          if (title->empty()) continue;
          std::string inside, outside;
          SplitTitle(*title, inside, outside);
          // Header matching sees a title cleaned at both ends.
          std::string text = inside + outside;
          while (!text.empty() && text.back() == ' ') text.pop_back();
          auto [it, fresh] = columnOf.emplace(text, c.number);
          EXPECT_TRUE(fresh || it->second == c.number)
              << ModFunLang::LangFileName << " type " << t << ": \"" << text << "\" names columns " << it->second
              << " and " << c.number;
        }
    }
    EXPECT_NE(Mod_Edit::OtherText(10050).rfind('D', 0), 0u) << ModFunLang::LangFileName;
    const std::string numbered = Mod_Edit::OtherText(11515);
    ASSERT_FALSE(numbered.empty());
    for (const Column& c : ColumnSetOf(8)->columns)
      EXPECT_EQ(BuildTitle(c.title).find(numbered), std::string::npos) << ModFunLang::LangFileName;
  }
}

// The import takes the first text of a column that a field names (its rule's, the second
// rule's, then the older wordings): that order decides nothing only while no wording stands
// for two values.
TEST_F(ColumnTables, EnumeratedTextsNameOneValueInEveryLanguage) {
  for (int lang = 1; lang <= 5; ++lang) {
    ModFunLang::SetLanguage(lang);
    Mod_Edit::ClearTextCache();
    for (int t = 0; t < 22; ++t)
      for (const Column& c : ColumnSetOf(t)->columns) {
        if (c.form != Form::Enum) continue;
        std::map<std::string, int> valueOf;
        auto note = [&](const EnumPair& p) {
          auto [it, fresh] = valueOf.emplace(BuildTitle(p.text), p.value);
          EXPECT_TRUE(fresh || it->second == p.value)
              << ModFunLang::LangFileName << " type " << t << " column " << c.number << ": \"" << it->first
              << "\" stands for " << it->second << " and " << p.value;
        };
        for (const EnumRule* r : {c.rule, c.altRule})
          if (r)
            for (uint8_t i = 0; i < r->count; ++i) note(r->pairs[i]);
        for (uint8_t i = 0; i < c.alsoCount; ++i) note(c.also[i]);
      }
  }
}

// Each numbered column the export writes comes back on import, by its form (a plain form
// names its field) or by a reader of its own; only the record number is not read into a record.
TEST_F(ColumnTables, EachWrittenColumnIsReadBack) {
  for (int t = 0; t < 22; ++t)
    for (const Column& c : ColumnSetOf(t)->columns) {
      SCOPED_TRACE(testing::Message() << "type " << t << " column " << c.number);
      const bool plain = c.form != Form::RecordNumber && c.form != Form::Custom;
      EXPECT_EQ(plain, static_cast<bool>(c.field));
      if (c.form == Form::Custom) {
        EXPECT_TRUE(c.value || c.when == When::Never) << "a column of its own writes itself";
      }
      if (c.form == Form::Enum) {
        EXPECT_NE(c.rule, nullptr);
      }
      if (c.form == Form::Fixed) {
        EXPECT_NE(c.pattern, nullptr);
      }
      if (c.form == Form::RecordNumber) {
        EXPECT_FALSE(c.Readable());
      } else if (c.number > 0) {
        EXPECT_TRUE(c.Readable());
      }
    }
}

TEST_F(ColumnTables, ColumnNumbersAreTheImportsNumbers) {
  // Each column number appears once per set; the numbered positions a header map needs.
  const std::pair<int, int> widths[] = {{0, 52}, {1, 3}, {2, 12}, {3, 18}, {4, 3}, {5, 10}, {6, 2}, {7, 3},
                                        {8, 4},  {9, 5}, {10, 4}, {11, 2}, {12, 3}, {13, 2}, {14, 9}, {15, 10},
                                        {16, 2}, {17, 6}, {18, 3}, {19, 177}, {20, 4}, {21, 11}};
  for (const auto& [type, count] : widths) {
    std::set<int> seen;
    int unnumbered = 0;
    for (const Column& c : ColumnSetOf(type)->columns) {
      if (c.number < 0) {
        ++unnumbered;
        continue;
      }
      EXPECT_TRUE(seen.insert(c.number).second) << type << " repeats " << c.number;
    }
    const int first = (type == 19 || type == 20 || type == 21) ? 1 : 0;
    EXPECT_EQ(*seen.begin(), first) << type;
    EXPECT_EQ(*seen.rbegin(), first + static_cast<int>(seen.size()) - 1) << type << ": numbers have a gap";
    EXPECT_EQ(static_cast<int>(seen.size()) + unnumbered, count) << type;
  }
  EXPECT_EQ(ColumnSetOf(22), nullptr);
  EXPECT_EQ(ColumnSetOf(-1), nullptr);
}

}  // namespace
