// List types, record limits and the line splitter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/list_files.h"
#include "platform/ui_show.h"
#include "support/scripted_ui.h"

namespace {

using Mod_list_LineStr::ImportFieldCount;
using Mod_list_LineStr::ImportFields;

// Runs one line through the splitter, which leaves its result in the shared ImportFields and
// ImportFieldCount. Only the first ImportFieldCount entries are copied, so entries beyond the
// count never reach a comparison. Showing the notes lets a ScriptedUI in the test catch what the
// splitter reports.
std::vector<std::string> Split(const std::string& line, int type = 0) {
  Notices notes;
  Mod_list_LineStr::SplitCsvLine(line, type, notes);
  UI::Show(notes);
  return std::vector<std::string>(ImportFields.begin(), ImportFields.begin() + ImportFieldCount);
}

TEST(ListFiles, RecordLimits) {
  // Types run from 0 to 21; 22 and -1 lie just outside on either side and give -1 instead of a
  // limit.
  const std::pair<int, int32_t> cases[] = {{0, 4002}, {1, 250}, {5, 10000}, {7, 100}, {9, 100}, {10, 24}, {11, 16},
                                           {12, 4},   {13, 32}, {14, 24},   {15, 500000}, {18, 64}, {19, 1},
                                           {20, 100}, {21, 32}, {22, -1},   {-1, -1}};
  for (const auto& [type, limit] : cases) EXPECT_EQ(Mod_ListPort::ListRecordLimit(type), limit) << type;
  // Type 19 still fits 29110 plus the type, but 20 gives 291100, not 29130, so a caption cannot be
  // computed by adding the type.
  EXPECT_EQ(Mod_ListPort::ListCaptionText(19), 29129);
  EXPECT_EQ(Mod_ListPort::ListCaptionText(20), 291100);
  EXPECT_EQ(Mod_ListPort::ListCaptionText(21), 291101);
}

TEST(ListFiles, SplitterTable) {
  UI::ScriptedUI ui;
  struct Case {
    const char* line;
    std::vector<std::string> fields;
  };
  // A quote may open in mid-field and protects separators until it closes or the line ends: a"b,c
  // is one field, ab,c. Inside quotes a doubled quote stands for one, and text after the closing
  // quote joins the field. Trailing blanks go from the last field only; leading blanks stay.
  const Case cases[] = {
      {R"("a","b","c")", {"a", "b", "c"}},
      {R"("a,b","c")", {"a,b", "c"}},
      {R"("say ""hi""",x)", {"say \"hi\"", "x"}},
      {R"("",a)", {"", "a"}},
      {"", {""}},
      {"a,", {"a", ""}},
      {",,", {"", "", ""}},
      {R"("abc"1,x)", {"abc1", "x"}},
      {R"("T29917"0)", {"T299170"}},
      {"a  ,b  ", {"a  ", "b"}},
      {"\"open, never closed,x", {"open, never closed,x"}},
      {"plain text,  lead", {"plain text", "  lead"}},
      {R"(a"b,c)", {"ab,c"}},
      {R"("x"",""y")", {"x\",\"y"}},
      {R"("a""",b)", {"a\"", "b"}},
      {R"(,"",,"q")", {"", "", "", "q"}},
      // Fields longer than a short text keeps in place, with quotes and separators inside.
      {R"(a field longer than fifteen characters,"and ""quoted"", with a comma, also long",x)",
       {"a field longer than fifteen characters", "and \"quoted\", with a comma, also long", "x"}},
      {"a run ending the line without any separator at all", {"a run ending the line without any separator at all"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.line), c.fields) << c.line;
  // The other separators: a comma is then text like any other.
  const std::pair<char, Case> others[] = {
      {';', {R"(a;b,c;"d;e")", {"a", "b,c", "d;e"}}},
      {'\t', {"a\tb c\t\"x\ty\"\t", {"a", "b c", "x\ty", ""}}},
  };
  for (const auto& [separator, c] : others) {
    Mod_list_LineStr::FieldSeparator = separator;
    EXPECT_EQ(Split(c.line), c.fields) << c.line;
  }
  // The separator is shared state, so the comma must be back before the next Split here and in
  // later tests.
  Mod_list_LineStr::FieldSeparator = ',';
  // A zero character cuts only the last field.
  EXPECT_EQ(Split(std::string("a\0b,c\0d", 7)), (std::vector<std::string>{std::string("a\0b", 3), "c"}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST(ListFiles, SplitterFieldLimit) {
  UI::ScriptedUI ui;
  std::string line300, line301;
  for (int i = 0; i < 301; ++i) {
    if (i > 0) line301 += ',';
    line301 += std::to_string(i);
    // Taken after number 299 is added, so line300 holds exactly 300 fields, 0 to 299.
    if (i == 299) line300 = line301;
  }
  Split(line300);
  EXPECT_EQ(ImportFieldCount, 300);
  EXPECT_EQ(ImportFields[299], "299");
  EXPECT_TRUE(ui.messages.empty());

  // The field past the limit is dropped, the first 300 stay, and one message carries the whole
  // line.
  Split(line301);
  EXPECT_EQ(ImportFieldCount, 300);
  EXPECT_EQ(ImportFields[299], "299");
  ASSERT_EQ(ui.Texts().size(), 1u);
  EXPECT_EQ(ui.Texts()[0], "Data Error," + line301);
}

TEST(ListFiles, LongContactDatabaseLineSwitchesToTheStreamReader) {
  Mod_list_LineStr::ContactStreamMode = false;
  const std::string longLine(10001, 'x');
  Split(longLine, 15);
  EXPECT_EQ(ImportFieldCount, 0);
  EXPECT_TRUE(Mod_list_LineStr::ContactStreamMode);

  Mod_list_LineStr::ContactStreamMode = false;
  // Exactly 10000 characters are still split; one more gives no fields and sets the flag.
  Split(std::string(10000, 'x'), 15);
  EXPECT_EQ(ImportFieldCount, 1);
  EXPECT_FALSE(Mod_list_LineStr::ContactStreamMode);

  // Characters count, not bytes: 6000 two-byte characters are 6000 characters.
  std::string wide;
  // This makes 12000 bytes, which a byte count would put over the limit.
  for (int i = 0; i < 6000; ++i) wide += "\xc3\xa9";
  Split(wide, 15);
  EXPECT_EQ(ImportFieldCount, 1);
  EXPECT_FALSE(Mod_list_LineStr::ContactStreamMode);

  // The same 10001 characters are split normally for type 5.
  Split(longLine, 5);
  EXPECT_EQ(ImportFieldCount, 1);
  EXPECT_FALSE(Mod_list_LineStr::ContactStreamMode);
}

}  // namespace
