// The standard tree: node placement in all positions, name cleaning, references that name no
// node, growth past one block, and the field nodes a reader appends from a record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "import/record_nodes.h"
#include "import/standard_tree.h"
#include "model/records.h"
#include "model/stored_form.h"
#include "platform/utf.h"

namespace {

using namespace Mod_Data_Standard;

std::string Name(int32_t i) { return Utf::ToU8(StandardNodes(i).Name()); }
std::string Value(int32_t i) { return Utf::ToU8(StandardNodes(i).Value()); }

// Every node's links agree with each other: each chain runs both ways, ends at the parent's
// first and last child, and each node's Index is its own.
void ExpectConsistent() {
  for (int32_t i = 0; i < StandardCount; ++i) {
    const StandardNode& n = StandardNodes(i);
    ASSERT_EQ(n.Index, i);
    if (n.Next != -1) { EXPECT_EQ(StandardNodes(n.Next).Prev, i) << i; }
    if (n.Prev != -1) { EXPECT_EQ(StandardNodes(n.Prev).Next, i) << i; }
    if (n.Next != -1) { EXPECT_EQ(StandardNodes(n.Next).Parent, n.Parent) << i; }
    if (n.Parent != -1) {
      const StandardNode& p = StandardNodes(n.Parent);
      if (n.Prev == -1) { EXPECT_EQ(p.FirstChild, i) << i; }
      if (n.Next == -1) { EXPECT_EQ(p.LastChild, i) << i; }
    }
    if (n.FirstChild != -1) { EXPECT_EQ(StandardNodes(n.FirstChild).Parent, i) << i; }
  }
}

// The names of a node's children, walked through FirstChild and Next.
std::vector<std::string> Children(int32_t parent) {
  std::vector<std::string> out;
  for (int32_t c = StandardNodes(parent).FirstChild; c != -1; c = StandardNodes(c).Next) out.push_back(Name(c));
  return out;
}

std::vector<std::string> TopLevel() {
  std::vector<std::string> out;
  for (int32_t c = 0; c != -1; c = StandardNodes(c).Next) out.push_back(Name(c));
  return out;
}

class StandardTreeTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear_Standard(); }
};

TEST_F(StandardTreeTest, NodesTakeTheirPlaceInEveryPosition) {
  const int32_t root = AddNode("Root", "", "", 0);
  ASSERT_EQ(root, 0);
  EXPECT_EQ(StandardNodes(0).Prev, -1);
  EXPECT_EQ(StandardNodes(0).Next, -1);
  EXPECT_EQ(StandardNodes(0).Parent, -1);
  EXPECT_EQ(StandardNodes(0).FirstChild, -1);
  EXPECT_EQ(StandardNodes(0).LastChild, -1);

  const int32_t p = AddNode("P", "", "", 7);   // the reference of a top-level node is not used
  EXPECT_EQ(StandardNodes(p).Prev, 0);
  EXPECT_EQ(StandardNodes(0).Next, p);

  const int32_t a = AddNode("a", "1", "Child", p);
  const int32_t b = AddNode("b", "2", "Last", a);
  const int32_t c = AddNode("c", "3", "Last", b);
  const int32_t d = AddNode("d", "4", "Last", a);   // an earlier child: still the last one
  const int32_t f = AddNode("f", "0", "First", c);  // before the first sibling
  EXPECT_EQ(Children(p), (std::vector<std::string>{"f", "a", "b", "c", "d"}));
  EXPECT_EQ(StandardNodes(p).FirstChild, f);
  EXPECT_EQ(StandardNodes(p).LastChild, d);

  // "Last" on a top-level node adds a top-level node; "First" on one puts it before node 0,
  // where a walk from node 0 does not reach it.
  AddNode("Q", "", "Last", p);
  const int32_t hidden = AddNode("H", "", "First", p);
  EXPECT_EQ(StandardNodes(0).Prev, hidden);
  EXPECT_EQ(TopLevel(), (std::vector<std::string>{"Root", "P", "Q"}));

  // Positions compare exactly: other spellings add top-level nodes.
  AddNode("lower", "", "child", a);
  AddNode("upper", "", "CHILD", a);
  EXPECT_EQ(TopLevel(), (std::vector<std::string>{"Root", "P", "Q", "lower", "upper"}));
  EXPECT_TRUE(Children(a).empty());
  EXPECT_EQ(Value(d), "4");
  ExpectConsistent();
}

TEST_F(StandardTreeTest, NamesAreCleanedAndEmptyNamesAddNothing) {
  AddNode("Top", "", "", 0);
  struct Case {
    std::u16string name;
    int32_t expectIndex;   // -1: nothing added
    std::string stored;
  };
  const std::vector<Case> cases = {
      {u"", -1, ""},
      {u"    ", -1, ""},
      {std::u16string(u"\0abc", 4), -1, ""},
      {u"Name  ", 1, "Name"},
      {std::u16string(u"Cut\0here", 8), 2, "Cut"},
      {u" Lead", 3, " Lead"},
  };
  for (const Case& c : cases) {
    const int32_t before = StandardCount;
    EXPECT_EQ(AddNode(c.name, u" value kept ", "Child", 0), c.expectIndex) << Utf::ToU8(c.name);
    if (c.expectIndex < 0) {
      EXPECT_EQ(StandardCount, before);
    } else {
      EXPECT_EQ(Name(c.expectIndex), c.stored);
      EXPECT_EQ(Value(c.expectIndex), " value kept ");
    }
  }
  // Values keep every character, zero characters included.
  const int32_t z = AddNode(u"Z", std::u16string(u"a\0b ", 4), "Child", 0);
  EXPECT_EQ(StandardNodes(z).Value(), std::u16string_view(u"a\0b ", 4));
  ExpectConsistent();
}

TEST_F(StandardTreeTest, ReferencesThatNameNoNodeAreRefused) {
  AddNode("Top", "", "", 0);
  for (int32_t ref : {-1, 1, 5, kStandardBlock - 1, kStandardBlock, 0x7FFFFFFF}) {
    for (const char* pos : {"Child", "Last", "First"}) {
      EXPECT_THROW(AddNode("X", "", pos, ref), StandardTreeError) << pos << " " << ref;
      EXPECT_EQ(StandardCount, 1);
    }
  }
  EXPECT_THROW(StandardNodes(1), StandardTreeError);
  EXPECT_EQ(StandardNodes(0).FirstChild, -1);
}

TEST_F(StandardTreeTest, GrowsBlockByBlockKeepingEveryNode) {
  EXPECT_EQ(StandardCapacity, kStandardBlock);
  const int32_t root = AddNode("Root", "", "", 0);
  const StandardNode* first = &StandardNodes(root);
  int32_t last = AddNode("n", "0", "Child", root);
  while (StandardCount < kStandardBlock) last = AddNode("n", std::string_view(), "Last", last);
  last = AddNode("n", "past the block", "Last", last);
  EXPECT_EQ(StandardCapacity, 2 * kStandardBlock);
  EXPECT_EQ(StandardCount, kStandardBlock + 1);
  EXPECT_EQ(&StandardNodes(root), first);   // nodes never move
  EXPECT_EQ(StandardNodes(root).LastChild, kStandardBlock);
  EXPECT_EQ(last, kStandardBlock);
  EXPECT_EQ(Value(kStandardBlock), "past the block");
  EXPECT_EQ(Value(1), "0");
  EXPECT_EQ(Name(kStandardBlock - 1), "n");
  EXPECT_EQ(StandardNodes(kStandardBlock).Prev, kStandardBlock - 1);
  EXPECT_EQ(NameCount(), 2);   // names are held once

  Clear_Standard();
  EXPECT_EQ(StandardCount, 0);
  EXPECT_EQ(StandardCapacity, kStandardBlock);
  EXPECT_EQ(AddNode("Again", "", "", 0), 0);
  EXPECT_EQ(Name(0), "Again");
  EXPECT_EQ(FindName(std::string_view("n")), -1);
}

TEST_F(StandardTreeTest, NewNodeLinksNothingAndRefusesLinksOutsideTheTree) {
  const int32_t a = NewNode(u"A", u"v", -1, -1, -1, -1, -1);
  const int32_t b = NewNode(u"B", u"w", a, -1, -1, -1, -1);
  EXPECT_EQ(StandardNodes(b).Prev, a);
  EXPECT_EQ(StandardNodes(a).Next, -1);
  EXPECT_THROW(NewNode(u"C", u"", 9, -1, -1, -1, -1), StandardTreeError);
  EXPECT_EQ(StandardCount, 2);
  // A chain that a bad NewNode closed into a loop ends in a refusal, not an endless walk,
  // whichever way the walk runs.
  NewNode(u"Loop", u"", -1, 2, -1, -1, -1);
  EXPECT_THROW(AddNode("X", "", "Last", 2), StandardTreeError);
  NewNode(u"BackLoop", u"", 3, -1, -1, -1, -1);
  EXPECT_THROW(AddNode("Y", "", "First", 3), StandardTreeError);
}

TEST_F(StandardTreeTest, RecordFieldNodesFollowTheFieldDescription) {
  const int32_t kind = AddNode("Wander_CHs", "", "", 0);
  Wander_Channel w{};
  w.Valid = 1;
  w.RX_Freq = 439.4125;
  w.TX_Freq = 431.8;
  w.CC = 7;
  w.Slot = 2;
  w.WCName.Set(std::u16string_view(u"R\u00e9pet\0x", 7));
  const int32_t rec =
      AppendRecordNode(kind, "Wander_CH", 5, &w, StoredForm::LayoutOf<Wander_Channel>().fields);
  EXPECT_EQ(Value(rec), "5");
  EXPECT_EQ(Children(rec), (std::vector<std::string>{"Valid", "RX_Freq", "TX_Freq", "CC", "Slot", "WCName"}));
  std::vector<std::string> values;
  for (int32_t c = StandardNodes(rec).FirstChild; c != -1; c = StandardNodes(c).Next) values.push_back(Value(c));
  EXPECT_EQ(values, (std::vector<std::string>{"1", "439.4125", "431.8", "7", "2", "R\u00e9pet"}));

  // Arrays give one node per element, named with its index; members only up to the count.
  Zone z{};
  z.CH_Count = 3;
  for (int i = 0; i < 250; ++i) z.CH_Index[i] = static_cast<int16_t>(100 + i);
  const int32_t count = AddNode("CHs", "3", "Child", kind);
  AppendMemberNodes(count, "CH_Index", &z, StoredForm::LayoutOf<Zone>().fields[3], z.CH_Count);
  EXPECT_EQ(Children(count), (std::vector<std::string>{"CH_Index", "CH_Index", "CH_Index"}));
  EXPECT_EQ(Value(StandardNodes(count).LastChild), "102");
  AppendMemberNodes(count, "CH_Index", &z, StoredForm::LayoutOf<Zone>().fields[3], -4);
  EXPECT_EQ(Children(count).size(), 3u);

  Option o{};
  o.VfoScanFreq2 = 145.6125;
  const int32_t opt = AddNode("Option", "", "", 0);
  AppendFieldNodes(opt, o);
  bool found = false;
  for (int32_t c = StandardNodes(opt).FirstChild; c != -1; c = StandardNodes(c).Next) {
    if (Name(c) == "VfoScanFreq2") {
      found = true;
      EXPECT_EQ(Value(c), "145.6125");
    }
    if (Name(c) == "pf19") { EXPECT_EQ(Value(c), "0"); }
  }
  EXPECT_TRUE(found);
  ExpectConsistent();
}

}  // namespace
