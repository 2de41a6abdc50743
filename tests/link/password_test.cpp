// The radio's programming password in the block at 0x2FA0020.
#include "link_fixture.h"
#include "support/lcid_guard.h"

namespace link_test {
namespace {

using namespace ModPassWord;

// A block-read reply for 0x2FA0020 with the four password bytes.
std::vector<uint8_t> ReplyWith(std::array<uint8_t, 4> pw) {
  std::array<uint8_t, 16> data{};
  // The filler 0x33 is the printable character '3', so reading before or after the four password
  // bytes would show up in the result.
  data.fill(0x33);
  // Data byte 8 is byte 14 of the frame and address 0x2FA0028 in the radio.
  std::copy(pw.begin(), pw.end(), data.begin() + 8);
  auto f = ModCommFun::BuildWriteFrame(0x2FA0020, data);
  return {f.begin(), f.end()};
}

// `bytes` is what the radio holds in its code page, `radio` the expected text in UTF-8: 0xE9
// becomes the two bytes C3 A9.
struct PasswordCase {
  const char* name;
  std::array<uint8_t, 4> bytes;
  const char* radio;
};

void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.name; }

class RadioPasswordTest : public ::testing::TestWithParam<PasswordCase> {
 protected:
  void SetUp() override { ModMain::SysLCID = "409"; }
  TestSupport::LCIDGuard english_{"409"};
};

// Whatever follows the end byte is ignored, even when it is printable. Trailing blanks are
// dropped, while a leading blank belongs to the password.
TEST_P(RadioPasswordTest, PasswordEndsAtTheFirstZeroOrFFByte) {
  EXPECT_EQ(RadioPassword(ReplyWith(GetParam().bytes)), GetParam().radio);
}

INSTANTIATE_TEST_SUITE_P(
    Password, RadioPasswordTest,
    ::testing::Values(PasswordCase{"None", {0xFF, 0xFF, 0xFF, 0xFF}, ""}, PasswordCase{"Zero", {0x00, '1', '2', '3'}, ""},
                      PasswordCase{"Four", {'1', '2', '3', '4'}, "1234"},
                      PasswordCase{"TwoThenZero", {'a', 'b', 0x00, 'c'}, "ab"},
                      PasswordCase{"TwoThenFF", {'a', 'b', 0xFF, 'c'}, "ab"},
                      PasswordCase{"TrailingBlank", {'a', ' ', 0xFF, 0xFF}, "a"},
                      PasswordCase{"LeadingBlank", {' ', 'a', 0xFF, 0xFF}, " a"},
                      PasswordCase{"WesternLetter", {0xE9, 't', 0xE9, 0x00}, "\xC3\xA9t\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Password, ComparisonKeepsCaseAndLeadingBlanks) {
  TestSupport::LCIDGuard english("409");
  ModMain::SysLCID = "409";
  const auto reply = ReplyWith({'A', 'b', '1', 0xFF});
  struct Case {
    const char* typed;
    bool ok;
  };
  // The radio's password is "Ab1". An empty entry and a longer one that merely starts with it are
  // both refused.
  for (const Case& c : {Case{"Ab1", true}, Case{"ab1", false}, Case{"AB1", false}, Case{" Ab1", false},
                        Case{"", false}, Case{"Ab12", false}}) {
    TypedPassword = c.typed;
    EXPECT_EQ(CheckRadioPassword(reply), c.ok) << c.typed;
  }
  TypedPassword = "whatever";
  // The first byte already ends the password, so it is empty and the bytes after it do not count.
  EXPECT_TRUE(CheckRadioPassword(ReplyWith({0xFF, 'x', 'y', 'z'}))) << "no password lets everything through";
  EXPECT_TRUE(CheckRadioPassword(std::vector<uint8_t>{'W', 0, 0})) << "a reply without password bytes";
  // TypedPassword is shared by the whole program, so it is emptied to keep this entry out of later
  // tests.
  TypedPassword.clear();
}

TEST(Password, PromptStoresTheCleanedEntryAndCancelKeepsTheOldOne) {
  UI::ScriptedUI ui;
  TypedPassword = "old";
  ui.passwords.push_back(std::string("abcdef"));
  EXPECT_TRUE(PromptPassword());
  EXPECT_EQ(TypedPassword, "abcd") << "the box holds four characters";
  // Trailing blanks are removed from the entry just as from the radio's bytes, so that the two can
  // match.
  ui.passwords.push_back(std::string("x   "));
  EXPECT_TRUE(PromptPassword());
  EXPECT_EQ(TypedPassword, "x");
  // Both scripted entries are used up by now, and the scripted dialog answers an empty list as
  // Cancel.
  EXPECT_FALSE(PromptPassword());  // Cancel
  EXPECT_EQ(TypedPassword, "x");
  // The cancelled prompt is recorded too, which makes three.
  ASSERT_EQ(ui.prompts.size(), 3u);
  EXPECT_EQ(ui.prompts[0], ModFunLang::GetLangText(3101, "OTHER"));
  TypedPassword.clear();
}

}  // namespace
}  // namespace link_test
