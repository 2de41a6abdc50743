// The friends dialog and the talker alias settings, headless.
#include "contact_editor_fixture.h"
#include "editors/core/friend_editor.h"
#include "editors/core/talk_alias_editor.h"
#include "model/records/settings.h"

namespace editors_test {
namespace {

class FriendEditor : public ContactEditorTest {
 protected:
  static Contact& Friend(std::size_t index, std::string_view name, int code) {
    Contact& c = UseDb(index, name, 0, code);
    c.MyFriend = 1;
    return c;
  }
  static std::vector<int32_t> Marked() {
    std::vector<int32_t> out;
    Codeplug::RX_Contacts(Data).ForEachChunk([&](std::size_t first, std::size_t n, const Contact* r) {
      for (std::size_t k = 0; k < n; ++k)
        if (r[k].MyFriend) out.push_back(static_cast<int32_t>(first + k));
    });
    return out;
  }
};

TEST_F(FriendEditor, OpensWithTheFriendsAndOkSetsExactlyTheListedOnes) {
  Friend(5, "Anna", 100);
  Friend(70000, "Bob", 200);
  UseDb(9, "Group", 1, 300).MyFriend = 1;  // a stale mark on a group call
  UseDb(12, "Carl", 0, 400, "K1CC");
  Frm_Friend_Core f;
  f.Form_Load();
  EXPECT_EQ(f.Caption, "30900");
  EXPECT_EQ(f.Rows(), (std::vector<int32_t>{6, 70001}));
  EXPECT_EQ(f.RowText(1, 1), "Bob");
  EXPECT_EQ(f.RowText(1, 2), "200");
  EXPECT_FALSE(f.CommandIn.enabled);

  // Search Carl by callsign, add him, remove Anna.
  f.EditText(2, "k1cc");
  f.Command_Search_Click();
  EXPECT_EQ(f.TextBox2.text, "10500:13\r\n10501:400\r\n10503:Carl\r\n10506:K1CC");
  EXPECT_TRUE(f.CommandIn.enabled);
  f.CommandIn_Click();
  EXPECT_EQ(f.TextBox2.text, "");
  EXPECT_FALSE(f.CommandIn.enabled);
  f.SelectedRow = 0;
  f.CommandOut_Click();
  EXPECT_EQ(f.Rows(), (std::vector<int32_t>{70001, 13}));
  EXPECT_EQ(f.SelectedRow, 0);  // the next row
  f.CommandOK_Click();
  EXPECT_EQ(Marked(), (std::vector<int32_t>{12, 70000}));
  EXPECT_TRUE(ui.Texts().empty());
}

TEST_F(FriendEditor, CancelChangesNothingAndRemovingEveryRowLeavesNoFriend) {
  Friend(5, "Anna", 100);
  Friend(6, "Bob", 200);
  {
    Frm_Friend_Core f;
    f.Form_Load();
    f.SelectedRow = 1;
    f.CommandOut_Click();
    EXPECT_EQ(f.SelectedRow, 0);  // the last row went: the first is selected
    // Dropped without OK: Cancel.
  }
  EXPECT_EQ(Marked(), (std::vector<int32_t>{5, 6}));
  Frm_Friend_Core f;
  f.Form_Load();
  f.SelectedRow = 0;
  f.CommandOut_Click();
  f.CommandOut_Click();
  EXPECT_EQ(f.SelectedRow, -1);
  f.CommandOut_Click();
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99026"});
  f.CommandOK_Click();
  EXPECT_TRUE(Marked().empty());
}

TEST_F(FriendEditor, SearchMessagesAndAFailedSearchDisablesAdd) {
  UseDb(3, "Anna", 0, 1234);
  UseDb(4, "Anna", 0, 1234);
  Frm_Friend_Core f;
  f.Form_Load();
  f.EditText(0, "abc");  // letters do not filter
  f.Command_Search_Click();
  f.EditText(0, "1234");
  f.Command_Search_Click();
  ASSERT_TRUE(f.CommandIn.enabled);
  f.CommandIn_Click();
  f.Command_Search_Click();  // the next one
  EXPECT_NE(f.TextBox2.text.find("10500:5"), std::string::npos);
  f.EditText(0, "999");
  f.Command_Search_Click();  // nothing: Add goes off with the result
  EXPECT_FALSE(f.CommandIn.enabled);
  f.CommandIn_Click();
  EXPECT_EQ(f.Rows(), std::vector<int32_t>{4});
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"99126", "99127"}));
  // The number filter box holds 8 characters at most.
  f.EditText(0, "1234567890");
  EXPECT_EQ(f.TextBox1[0].text, "12345678");
}

TEST_F(FriendEditor, AListedEntryAndAFullListAreRefused) {
  UseDb(3, "Anna", 0, 1);
  Frm_Friend_Core f;
  f.Form_Load();
  EXPECT_EQ(f.AddFriendRow(3), 0);
  EXPECT_EQ(f.AddFriendRow(3), 2);
  for (int32_t i = 10; f.RowCount() < 1000; ++i) ASSERT_EQ(f.AddFriendRow(i), 0);
  EXPECT_EQ(f.AddFriendRow(5), 1);
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"99128", "99129"}));
}

TEST_F(FriendEditor, MoreFriendsThanRowsAreToldOnceAndKeptByOk) {
  for (std::size_t i = 0; i < 1005; ++i) Friend(i * 3, "F" + std::to_string(i), static_cast<int>(i));
  Frm_Friend_Core f;
  f.Form_Load();
  EXPECT_EQ(f.RowCount(), 1000);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"99129 (5)"});
  // Remove one listed friend; the five not listed stay friends.
  f.SelectedRow = 0;
  f.CommandOut_Click();
  f.CommandOK_Click();
  const std::vector<int32_t> marked = Marked();
  EXPECT_EQ(marked.size(), 1004u);
  EXPECT_EQ(marked.front(), 3);
  EXPECT_EQ(marked.back(), 1004 * 3);
}

// ---- talker alias ----

TEST_F(FriendEditor, TalkerAliasOkNormalisesEveryFieldAndCancelNothing) {
  Talk_Alias& a = Codeplug::TalkAliasData(Data);
  a.SctTxTalkAliasEn = 2;
  a.SctTxTalkAliasKind = 1;
  a.SctRxTalkAliasDis = 3;
  a.SctTalkAliasForm = 2;
  a.ExTxTalkAliasName.ClearNul();
  a.WxAlarm = 9;
  const Talk_Alias before = a;
  {
    Frm_TxAlias_Core d;
    d.Form_Load();
    EXPECT_EQ(d.Caption, "30700");
    EXPECT_FALSE(d.ComboBox1[0].visible);
    EXPECT_FALSE(d.TextBox1.visible);
    EXPECT_TRUE(d.ComboBox1[2].visible);
    EXPECT_EQ(d.ComboBox1[2].items, (std::vector<std::string>{"39006", "30753", "30754"}));
    EXPECT_EQ(d.ComboBox1[0].index, 0);  // beyond the list: the first entry
    EXPECT_EQ(d.ComboBox1[2].index, 0);
    EXPECT_EQ(d.ComboBox1[3].index, 2);
    // Cancel: nothing stored.
  }
  EXPECT_TRUE(Codeplug::TalkAliasData(Data) == before);

  Frm_TxAlias_Core d;
  d.Form_Load();
  d.ChooseCombo(3, 1);
  d.CommandOK_Click();
  EXPECT_EQ(a.SctTxTalkAliasEn, 0);
  EXPECT_EQ(a.SctTxTalkAliasKind, 1);
  EXPECT_EQ(a.SctRxTalkAliasDis, 0);
  EXPECT_EQ(a.SctTalkAliasForm, 1);
  EXPECT_EQ(a.WxAlarm, 9);
  // The empty alias is stored as blanks, without a zero character.
  for (char16_t c : a.ExTxTalkAliasName.raw()) EXPECT_EQ(c, u' ');

  // Leading blanks stay; a text of more than 27 bytes is cut to 27.
  a.ExTxTalkAliasName.Set(std::u16string_view(u"  Hi\0xx", 7));
  Frm_TxAlias_Core d2;
  d2.Form_Load();
  EXPECT_EQ(d2.TextBox1.text, "  Hi");
  d2.TextBox1_Change(std::string(30, 'x'));
  d2.CommandOK_Click();
  EXPECT_EQ(Name(a.ExTxTalkAliasName), std::string(27, 'x'));
}

}  // namespace
}  // namespace editors_test
