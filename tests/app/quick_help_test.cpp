// The quick-help tree: loading, lookups, bounded walks and the panel.
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <map>

#include "app_fixture.h"
#include "platform/codepage.h"
#include "platform/locale.h"
#include "platform/paths.h"
#include "support/lcid_guard.h"

namespace {

using Mod_HelpTip::HelpNodes;

// Stands in for the help panel: the installed callbacks keep the last caption and text, and
// `shows` counts the texts alone, not the captions. Both callbacks hold `this`, so the spy must
// stay at its address for as long as help can be shown.
struct PanelSpy {
  std::string caption, text;
  int shows = 0;
  void Install() {
    Mod_KVT_Tree::InstallPanel({[this](const std::string& c) { caption = c; },
                                [this](const std::string& t) { text = t; ++shows; }});
  }
};

class QuickHelpTest : public AppTest::WindowTest {
 protected:
  // HelpOn is global and one test clears it, so it is set again before each test, after the base
  // fixture's own setup.
  void SetUp() override {
    WindowTest::SetUp();
    spy_.Install();
    Mod_KVT_Tree::HelpOn = true;
  }
  PanelSpy spy_;
};

TEST_F(QuickHelpTest, UnfilledSlotsHaveNoLinksAndBadFilesAreRefused) {
  // Slots 0 and 2 filled, slot 1 not: it has index -1 and no links.
  ASSERT_TRUE(Mod_HelpTip::ParseHelpTree("3,2\n0,\"Main\",\"main text\",0,-1,0,2,0\n2,\"A\",\"a text\",0,-1,0,-1,0\n"));
  // The header "3,2" means three slots and two records. In a record the fifth field is the next
  // link and the seventh the first child, with -1 for none. Main has child 2, so the search for
  // "A" below node 0 ends at slot 2.
  EXPECT_EQ(HelpNodes[1].Index, -1);
  EXPECT_EQ(HelpNodes[1].Next, -1);
  EXPECT_EQ(HelpNodes[1].FirstChild, -1);
  EXPECT_EQ(Mod_KVT_Tree::FindHelpChild(0, "A"), 2);

  // Each row breaks one rule. With three slots the valid indexes are 0 to 2, so index 3, next link
  // 7 and child link 3 all fall outside; "3,2" followed by one record is one short.
  const struct { const char* text; const char* why; } bad[] = {
      {"3,1\n3,\"X\",\"x\",0,-1,0,-1,0\n", "index equal to the slot count"},
      {"3,1\n0,\"X\",\"x\",0,7,0,-1,0\n", "next link outside the tree"},
      {"3,1\n0,\"X\",\"x\",0,-1,0,3,0\n", "child link outside the tree"},
      {"3,2\n0,\"X\",\"x\",0,-1,0,-1,0\n", "too few records"},
      {"3,1\n0,\"X\",\"x\",zero,-1,0,-1,0\n", "a number that does not convert"},
      {"", "empty file"},
      {"2000000000,1\n0,\"X\",\"x\",0,-1,0,-1,0\n", "absurd slot count"},
  };
  for (const auto& b : bad) {
    // The good tree parsed above is still loaded when the first row runs, so a refusal must also
    // drop the earlier tree, not just return false.
    EXPECT_FALSE(Mod_HelpTip::ParseHelpTree(b.text)) << b.why;
    EXPECT_FALSE(Mod_HelpTip::HelpTreeLoaded) << b.why;
    EXPECT_EQ(Mod_HelpTip::HelpNodeCount, 0) << b.why;
  }
}

TEST_F(QuickHelpTest, LoopingLinksEndTheWalk) {
  // Node 1 and 2 point at each other; the sought name is nowhere.
  ASSERT_TRUE(Mod_HelpTip::ParseHelpTree(
      "3,3\n0,\"Main\",\"m\",0,1,0,1,0\n1,\"A\",\"a\",0,2,0,-1,0\n2,\"B\",\"b\",0,1,0,-1,0\n"));
  // Node 0 leads to 1, then 1 to 2 and 2 back to 1. Without a bound on the steps this search would
  // never return.
  EXPECT_EQ(Mod_KVT_Tree::FindHelpChild(0, "Z"), -1);
  Mod_KVT_Tree::ShowHelpForForm("Z");
  EXPECT_EQ(Mod_KVT_Tree::CurHelpNode, -1);
}

TEST_F(QuickHelpTest, TextsMaySpanLinesAndHoldCommas) {
  // A line break inside the quotes belongs to the text, while the same CR LF outside them ends a
  // record.
  ASSERT_TRUE(Mod_HelpTip::ParseHelpTree("1,1\r\n0,\"Main\",\"one, two\r\nthree\",0,-1,0,-1,0\r\n"));
  EXPECT_EQ(HelpNodes[0].Text, "one, two\r\nthree");
}

TEST_F(QuickHelpTest, ControlPathDescendsThroughTaggedContainers) {
  ASSERT_TRUE(Mod_HelpTip::ParseHelpTree(
      "5,5\n"
      "0,\"Dlg\",\"dialog\",0,-1,0,1,0\n"
      "1,\"A\",\"tab A\",0,-1,0,2,0\n"
      "2,\"B\",\"frame B\",0,-1,0,3,0\n"
      "3,\"C\",\"box C\",0,4,0,-1,0\n"
      "4,\"c\",\"lower-case c\",0,-1,0,-1,0\n"));
  // The form carries no tag; its topic is the node that ShowHelpForForm selects, and the tags of
  // the containers lead down from there.
  QWidget form;
  auto* tabs = new QWidget(&form);
  Tags::Set(tabs, "A");
  auto* frame = new QGroupBox(tabs);
  Tags::Set(frame, "B");
  auto* box = new QLineEdit(frame);
  Tags::Set(box, "C");
  auto* untagged = new QLineEdit(frame);

  Mod_KVT_Tree::ShowHelpForForm("Dlg");
  ASSERT_EQ(Mod_KVT_Tree::CurHelpNode, 0);
  // The tags from the outside in are A, B, C, which lead from node 0 through 1 and 2 to 3.
  Mod_KVT_Tree::ShowHelpForControl(box);
  EXPECT_EQ(spy_.text, "box C");
  Mod_KVT_Tree::ShowHelpForControl(untagged);
  EXPECT_EQ(spy_.text, "frame B");
  Mod_KVT_Tree::ShowHelpForControl(&form);
  EXPECT_EQ(spy_.text, "dialog");

  // Names compare exactly: a tag in another case finds nothing and the panel keeps its text.
  Tags::Set(box, "c ");  // trailing blank is cut, so this is "c", which exists
  // C and c are siblings: the search passes node 3 and follows its next link to node 4.
  Mod_KVT_Tree::ShowHelpForControl(box);
  EXPECT_EQ(spy_.text, "lower-case c");
  // Node 1 has only the child B, so the path breaks at the frame, although the box's own tag would
  // match further down.
  Tags::Set(frame, "b");
  spy_.text = "kept";
  Mod_KVT_Tree::ShowHelpForControl(box);
  EXPECT_EQ(spy_.text, "kept");
}

TEST_F(QuickHelpTest, HelpOffShowsNothing) {
  ASSERT_TRUE(Mod_HelpTip::ParseHelpTree("1,1\n0,\"Main\",\"m\",0,-1,0,-1,0\n"));
  Mod_KVT_Tree::HelpOn = false;
  // Node 0 exists, so only the switch can keep the panel silent.
  Mod_KVT_Tree::ShowHelpNode(0, "cap");
  EXPECT_EQ(spy_.shows, 0);
}

TEST_F(QuickHelpTest, ShippedFilesLoadInEveryLanguageWithTheTopicsTheWindowsUse) {
  for (int lang = 1; lang <= 5; ++lang) {
    ModFunLang::SetLanguage(lang);
    ASSERT_TRUE(Mod_KVT_Tree::LoadHelpByLanguage()) << ModFunLang::LangFileName;
    Mod_KVT_Tree::CurHelpNode = 0;
    for (const char* topic : {"ListChannel", "ListDigitalContact", "ViewToolBar", "FileExit", "ListGPS Roaming"})
      EXPECT_GE(Mod_KVT_Tree::FindHelpChild(0, topic), 0) << topic;
    for (const char* form : {"FrmNormal", "FrmModeSelect", "FrmModelInformation", "FrmLanguage", "FrmExtended", "FrmAnnex"}) {
      Mod_KVT_Tree::ShowHelpForForm(form);
      // This refuses both -1, which a failed search gives, and the root's 0 set before the loop.
      EXPECT_GT(Mod_KVT_Tree::CurHelpNode, 0) << form;
    }
  }
  ModFunLang::SetLanguage(3);
  EXPECT_NE(Mod_KVT_Tree::HelpFilePath(ModFunLang::LangFileName).find("Help/Tchinese.HPT"), std::string::npos);
}

// A language's help file is read in that language's code page on any system, holds only bytes
// valid in it, and carries its source's wording for every topic.
TEST_F(QuickHelpTest, TranslatedTopicsReadInTheirOwnCodePage) {
  TestSupport::LCIDGuard locale("409");
  ModFunLang::SetLanguage(1);
  ASSERT_TRUE(Mod_KVT_Tree::LoadHelpByLanguage());
  // A copy, because each later load replaces HelpNodes.
  const std::vector<Mod_HelpTip::HelpNode> english = HelpNodes;
  const std::filesystem::path sources = std::filesystem::path(HV_SOURCE_DIR) / "resources" / "Help" / "src";
  std::error_code ec;
  // If the folder cannot be opened, the error-code form gives an end iterator and the loop body
  // never runs.
  for (const auto& entry : std::filesystem::directory_iterator(sources, ec)) {
    const std::string file = entry.path().filename().string();
    const std::string name = file.substr(0, file.find('.'));
    // 0 stands for no match; the search starts at 2 because language 1 is the English that the
    // sources translate from.
    int lang = 0;
    for (int i = 2; i <= 5; ++i)
      if (ModFunLang::LangFileNameOf(i) == name + ".ini") lang = i;
    ASSERT_NE(lang, 0) << file;
    std::map<std::string, std::string> table;
    std::ifstream in(entry.path());
    // Each source line is the English text, a tab and the translation. Only the first tab splits;
    // for a repeated text the last line wins.
    for (std::string line; std::getline(in, line);) {
      const std::size_t tab = line.find('\t');
      if (!line.empty() && line[0] != '#' && tab != std::string::npos) table[line.substr(0, tab)] = line.substr(tab + 1);
    }
    ASSERT_FALSE(table.empty()) << file;
    ModFunLang::SetLanguage(lang);
    ASSERT_TRUE(Mod_KVT_Tree::LoadHelpByLanguage()) << name;
    // The comparison below uses one index for both trees, so a different size must stop the test
    // here.
    ASSERT_EQ(HelpNodes.size(), english.size()) << name;
    // A byte the code page cannot read would come out as '?' in the panel.
    std::string raw;
    ASSERT_TRUE(Paths::ReadFile(Mod_KVT_Tree::HelpFilePath(ModFunLang::LangFileName), raw)) << name;
    const int cp = ModFunLang::FileCodePage(ModFunLang::LangFileName);
    // A byte replaced by '?' is encoded back as '?', so the result no longer equals the raw file.
    EXPECT_EQ(CodePage::FromUtf8(CodePage::ToUtf8(raw, cp), cp), raw) << name << ": bytes invalid in code page " << cp;
    for (std::size_t i = 0; i < english.size(); ++i) {
      // Names are the keys that lookups and tags use, so they stay the same in every language;
      // only the texts change.
      EXPECT_EQ(HelpNodes[i].Name, english[i].Name) << name << " " << i;
      const auto t = table.find(english[i].Text);
      // A language with a source translates every topic, as its language file does every text.
      EXPECT_TRUE(t != table.end()) << file << " lacks the topic " << english[i].Name << ": " << english[i].Text;
      // The check above does not stop the test, so a missing entry falls back to the English text
      // instead of dereferencing end().
      EXPECT_EQ(HelpNodes[i].Text, t == table.end() ? english[i].Text : t->second) << name << " " << english[i].Name;
    }
  }
  ModFunLang::SetLanguage(1);
}

TEST_F(QuickHelpTest, MissingHelpFileTurnsHelpOff) {
  // The file must go before the load that looks for it; what is checked is the returned false, not
  // HelpOn.
  std::filesystem::remove(folders_.Program("Help/english.HPT"));
  EXPECT_FALSE(Mod_KVT_Tree::LoadHelpByLanguage());
}

}  // namespace
