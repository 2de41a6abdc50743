// The converter of the standard tree: every vocabulary node fills its field, the kinds that
// are cleared first against those merged by index, skipped indices, member lists and their
// limits, the bit settings, the keys, names that fill nothing, and the failures.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "import/data_from_standard.h"
#include "import/standard_tree.h"
#include "import/standard_vocabulary.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/conversions.h"
#include "model/records/aprs.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "model/records/lists.h"
#include "model/rx_contacts.h"
#include "platform/utf.h"

namespace {

using Mod_Data_Standard::AddNode;
using Mod_R620HB_Data_From_Standard::ConversionError;
using Mod_R620HB_Data_From_Standard::Data_From_Standard;
using StandardVocabulary::Ctx;
using StandardVocabulary::Form;
using StandardVocabulary::Role;
using StandardVocabulary::Row;
using StoredForm::Kind;

// Adds a node at the top of the tree. The returned index is what Add takes as parent, so nested
// calls build a branch from the outside in.
int32_t Top(const std::string& name, const std::string& value = "") { return AddNode(name, value, "", 0); }
int32_t Add(int32_t parent, const std::string& name, const std::string& value) {
  return AddNode(name, value, "Child", parent);
}

// Fixes the model name the converter accepts; the test for other models calls Data_From_Standard
// itself.
void Convert(CodeplugData& set) { Data_From_Standard("R440MB", set); }

// The tree and FileData are both global, so both are emptied before each test. Within a test they
// keep their content, and a second tree needs its own Clear_Standard call.
class DataFromStandardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The converter needs no defaults: a zero set shows every field it fills.
    ClearCodeplugData(FileData);
    Mod_Data_Standard::Clear_Standard();
  }
  // A reference, not a copy: what a test presets here is what the converter finds and merges into.
  CodeplugData& set = FileData;
};

// The value a test writes for a form, and what the field then holds.
struct Probe {
  std::string text;
  double number;
};
// The numbers are picked to need the width of their form: 201 does not fit a signed byte, -1234
// needs more than a byte and a sign, and -123456 needs more than 16 bits. For other forms the text
// is "Tx" and the number is not used.
Probe ProbeFor(const Row& r) {
  switch (r.form) {
    case Form::B: return {"201", 201};
    case Form::I: return {"-1234", -1234};
    case Form::L:
    case Form::N: return {"-123456", -123456};
    case Form::S: return {"145.6125", 145.6125};
    case Form::D: return {"439.41251", 439.41251};
    default: return {"Tx", 0};
  }
}

// The bytes are copied out with memcpy because p is a plain byte pointer into the set, and reading
// it through a pointer of another type would break the aliasing rules. The default reads eight
// bytes as a double, so a text field must not be passed in.
double NumberAt(const uint8_t* p, Kind k) {
  switch (k) {
    case Kind::U8: return *p;
    case Kind::I16: {
      int16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case Kind::I32: {
      int32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    case Kind::F32: {
      float v;
      std::memcpy(&v, p, 4);
      return v;
    }
    default: {
      double v;
      std::memcpy(&v, p, 8);
      return v;
    }
  }
}

TEST_F(DataFromStandardTest, EveryVocabularyNodeFillsItsField) {
  const auto rows = StandardVocabulary::Rows();
  // The row that leads into each context (the first one, for the shared contact rows).
  std::map<Ctx, const Row*> into;
  // Rows that hold a value, member, key or bits open no context of their own, so they are left
  // out. Keeping the first row for a shared context gives each one a single way in.
  for (const Row& r : rows)
    if (r.role != Role::Value && r.role != Role::Member && r.role != Role::Key && r.role != Role::Bits &&
        r.role != Role::OwnValue && !into.count(r.child))
      into[r.child] = &r;

  int filled = 0;
  // Walks all rows that fill a field directly. Bits rows are left out, since they change part of a
  // byte; SettingsBitsKeysAndSteps covers such rows.
  for (const Row& leaf : rows) {
    if (leaf.role != Role::Value && leaf.role != Role::Member && leaf.role != Role::Key &&
        leaf.role != Role::OwnValue)
      continue;
    std::vector<const Row*> path;
    // Climbs from the leaf's context to the top. The path is therefore stored innermost first and
    // is walked backwards below, when the branch is built.
    for (Ctx c = leaf.parent; c != Ctx::Top; c = path.back()->parent) {
      ASSERT_TRUE(into.count(c)) << leaf.node;
      path.push_back(into[c]);
    }
    Mod_Data_Standard::Clear_Standard();
    // Follows the branch through memory: each level adds its offset, so that at the end the leaf's
    // own offset leads to the field the converter should have filled.
    auto* at = reinterpret_cast<uint8_t*>(&set);
    int32_t node = -1;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      const Row& r = **it;
      std::string value;
      switch (r.role) {
        case Role::Record: {
          // The last entry of the list, which also checks the upper end of its range.
          const int32_t idx = r.first + static_cast<int32_t>(r.target.count) - 1;
          value = std::to_string(idx);
          // The node's number counts from r.first, the array from 0. With a first of 1 and 100
          // entries the node gets "100" and the address is that of entry 99.
          at += r.target.offset + static_cast<std::size_t>(idx - r.first) * r.target.stride;
          break;
        }
        case Role::Step:
          // Step 4 is the highest one accepted; step 5 is among the failures below.
          value = "4";
          at += r.target.offset + 4 * r.target.stride;
          break;
        // A count node adds nothing to the address, because the offsets of the members below it
        // are measured from the enclosing record.
        case Role::Count:
          value = "1";
          break;
        default:
          at += r.target.offset;
      }
      // The first level has no parent yet and goes to the top of the tree; each later one hangs
      // below the node just made.
      node = node < 0 ? Top(r.node, value) : Add(node, r.node, value);
    }
    const Probe p = ProbeFor(leaf);
    // A key is stored in a single byte, so it gets a small number of its own in place of the probe
    // for its form.
    const std::string text = leaf.role == Role::Key ? "77" : p.text;
    // Such a node stands at the top and carries the value itself, so it is not hung below a
    // branch.
    if (leaf.role == Role::OwnValue) Top(leaf.node, text);
    else Add(node, leaf.node, text);
    SCOPED_TRACE(std::string(leaf.node) + " under context " + std::to_string(static_cast<int>(leaf.parent)));
    ASSERT_NO_THROW(Convert(set));
    const uint8_t* field = at + leaf.target.offset;
    if (leaf.form == Form::T) {
      ASSERT_EQ(leaf.target.kind, Kind::Text);
      EXPECT_EQ(leaf.textWidth, leaf.target.width);
      // A field one character wide keeps just "T"; a wider one is filled up with blanks to its
      // full width.
      std::u16string want = std::u16string(u"Tx").substr(0, leaf.target.width);
      want.resize(leaf.target.width, u' ');
      EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(field), leaf.target.width), want);
    } else if (leaf.role == Role::Key) {
      EXPECT_EQ(*field, 77);
    } else {
      // 145.6125 has no exact float form, so for a float field the expected value is rounded the
      // same way before the two are compared.
      const double want = leaf.target.kind == Kind::F32 ? static_cast<float>(p.number) : p.number;
      EXPECT_EQ(NumberAt(field, leaf.target.kind), want);
    }
    ++filled;
  }
  // Without this the test would also pass if no row had got through the filter.
  EXPECT_GT(filled, 0);
}

TEST_F(DataFromStandardTest, ListKindsAreClearedFirstOthersMergedByIndex) {
  Codeplug::CHs(set)[7].Valid = 1;
  Codeplug::CHs(set)[7].Name.Set(std::string_view("Old"));
  Codeplug::CHs(set)[9].Valid = 1;
  Codeplug::WanderCHs(set)[4].Valid = 1;
  Codeplug::WanderCHs(set)[4].CC = 3;
  Codeplug::WanderCHs(set)[6].Valid = 1;
  Codeplug::RX_Contacts(set)[123456].Valid = 1;
  // Kept as a copy, since the tree built below has no Zones node and the zone should come out
  // unchanged.
  const Zone zone6 = Codeplug::Zones(set)[6];

  int32_t ch = Top("Channel");
  int32_t r = Add(ch, "CH", "9");
  Add(r, "Name", "Filled");             // no "Valid" child: filled, but not in use
  r = Add(ch, "CH", "4001");
  Add(r, "Valid", "1");
  // The channel list ends at index 4001. Indices outside it are passed over together with their
  // children and do not make the conversion fail.
  for (const char* skipped : {"4002", "-1", "70000"}) Add(Add(ch, "CH", skipped), "Valid", "1");
  const int32_t w = Add(Top("Wander_CHs"), "Wander_CH", "5");
  Add(w, "Valid", "1");
  Add(w, "CC", "9");
  // One node of this kind is enough to clear the list: contact 123456 goes out of use although the
  // tree does not mention it.
  Add(Top("RX_Contacts"), "RX_Contact", "499999");
  ASSERT_NO_THROW(Convert(set));

  // Channel 9 is named in the tree but has no Valid child, so after the clearing it stays out of
  // use, and 4001 is left as the single channel in use.
  for (std::size_t i = 0; i < kChannelSlots; ++i)
    ASSERT_EQ(Codeplug::CHs(set)[i].Valid, i == 4001 ? 1 : 0) << i;
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CHs(set)[7].Name), "Old");   // out of use, fields kept
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CHs(set)[9].Name), "Filled");
  EXPECT_EQ(Codeplug::WanderCHs(set)[4].Valid, 1);                        // merged, not cleared
  EXPECT_EQ(Codeplug::WanderCHs(set)[4].CC, 3);
  EXPECT_EQ(Codeplug::WanderCHs(set)[6].Valid, 1);
  EXPECT_EQ(Codeplug::WanderCHs(set)[5].Valid, 1);
  EXPECT_EQ(Codeplug::WanderCHs(set)[5].CC, 9);
  EXPECT_EQ(Codeplug::RX_Contacts(set)[123456].Valid, 0);
  EXPECT_TRUE(StoredForm::SameFields(Codeplug::Zones(set)[6], zone6));   // a kind missing from the tree

  // Two kind nodes of one list: the second clears what the first filled.
  Mod_Data_Standard::Clear_Standard();
  Add(Add(Top("Person"), "PC", "1"), "Valid", "1");
  Add(Add(Top("Person"), "PC", "2"), "Valid", "1");
  ASSERT_NO_THROW(Convert(set));
  EXPECT_EQ(Codeplug::Persons(set)[1].Valid, 0);
  EXPECT_EQ(Codeplug::Persons(set)[2].Valid, 1);
}

TEST_F(DataFromStandardTest, MemberListsAndTheirLimits) {
  // Old members that can be told from the new ones show which slots the conversion writes.
  for (int i = 0; i < 10; ++i) Codeplug::Zones(set)[3].CH_Index[i] = static_cast<int16_t>(900 + i);
  Codeplug::Zones(set)[3].CH_Count = 10;
  int32_t zones = Top("Zones");
  int32_t z = Add(zones, "Zone", "3");
  Add(z, "Valid", "1");
  int32_t chs = Add(z, "CHs", "3");
  Add(chs, "CH_Index", "5");
  // A child with another name takes up no slot, so the 6 that follows lands at index 1.
  Add(chs, "Other", "77");
  Add(chs, "CH_Index", "6");
  Add(chs, "CH_Index", "7");
  int32_t scan = Add(Top("Scans"), "Scan", "0");
  int32_t sc = Add(scan, "CHs", "2");
  // Channels and zones are interleaved here, and each kind has its own running position: 10 and 11
  // fill CH_Index 0 and 1, while 20 and 21 fill Zone_Index 0 and 1.
  for (const char* v : {"10", "20", "11", "21"}) Add(sc, std::string(v)[0] == '1' ? "CH_Index" : "Zone_Index", v);
  int32_t ts = Add(Top("5Tone"), "DefineTS", "");
  // The codes run from 100 to 116. Slot 15 gets 115, and 116 is dropped without an error, unlike a
  // surplus member of a zone, scan or group.
  for (int i = 0; i < 17; ++i) Add(ts, "Code", std::to_string(100 + i));   // a seventeenth fills nothing
  ASSERT_NO_THROW(Convert(set));
  EXPECT_EQ(Codeplug::Zones(set)[3].CH_Count, 3);
  // Three members replace 900 to 902; the slots past the new count keep 903 and 904.
  EXPECT_EQ((std::vector<int16_t>(Codeplug::Zones(set)[3].CH_Index.begin(), Codeplug::Zones(set)[3].CH_Index.begin() + 5)),
            (std::vector<int16_t>{5, 6, 7, 903, 904}));
  EXPECT_EQ(Codeplug::Scans(set)[0].CH_Count, 2);
  EXPECT_EQ(Codeplug::Scans(set)[0].CH_Index[0], 10);
  EXPECT_EQ(Codeplug::Scans(set)[0].CH_Index[1], 11);
  EXPECT_EQ(Codeplug::Scans(set)[0].Zone_Index[0], 20);
  EXPECT_EQ(Codeplug::Scans(set)[0].Zone_Index[1], 21);
  EXPECT_EQ(Codeplug::DataHead(set).Tone5SetData.CurTone5DefineTS[15], 115);
}

// Trees that make the conversion fail; each is built on a fresh tree.
TEST_F(DataFromStandardTest, FailuresEndTheConversion) {
  struct Case {
    const char* what;
    void (*build)();
  };
  const Case cases[] = {
      {"index not a number", [] { Add(Top("Channel"), "CH", "x"); }},
      {"empty value read as a number", [] { Add(Add(Top("Channel"), "CH", "1"), "Power", ""); }},
      {"byte out of range", [] { Add(Add(Top("Channel"), "CH", "1"), "simplex", "256"); }},
      {"16-bit out of range", [] { Add(Add(Top("Channel"), "CH", "1"), "Power", "40000"); }},
      {"widened field keeps the 16-bit form", [] { Add(Add(Top("Channel"), "CH", "1"), "Call_ID", "70000"); }},
      {"251st zone member",
       [] {
         // A count of 250 is accepted, so it must be the 251st child that fails.
         const int32_t chs = Add(Add(Top("Zones"), "Zone", "0"), "CHs", "250");
         for (int i = 0; i < 251; ++i) Add(chs, "CH_Index", "1");
       }},
      {"51st scan zone member",
       [] {
         // The count is 0 here and so is not the cause: surplus members are judged by the slots
         // available, 50 for the zones of a scan, and not by the count given.
         int32_t chs = Add(Add(Top("Scans"), "Scan", "0"), "CHs", "0");
         for (int i = 0; i < 51; ++i) Add(chs, "Zone_Index", "1");
       }},
      {"65th group member",
       [] {
         // As with the scan, the count of 0 is valid and the limit of 64 contacts is what the last
         // child exceeds.
         int32_t g = Add(Add(Top("GCall_List"), "GCall", "0"), "G_Count", "0");
         for (int i = 0; i < 65; ++i) Add(g, "ContactID", "1");
       }},
      {"count above the member slots", [] { Add(Add(Top("Zones"), "Zone", "0"), "CHs", "300"); }},
      {"negative count", [] { Add(Add(Top("Scans"), "Scan", "0"), "CHs", "-5"); }},
      {"roaming count above 64", [] { Add(Add(Top("RomaZones"), "RomaZone", "0"), "RomaCH_Count", "65"); }},
      {"key above 255", [] { Add(Top("Option"), "PF2_L", "300"); }},
      {"bit setting past the byte", [] { Add(Top("Option"), "WorkBackPic", "2"); }},
      {"key voice past the byte", [] { Add(Top("Option"), "KeyVoiceSet", "16"); }},
      {"tone step 5", [] { Add(Top("Opt_ToneTip"), "S", "5"); }},
      {"tone child without a number", [] { Add(Top("Opt_ToneTip"), "Other", "x"); }},
      {"alarm code not a number", [] { Add(Top("Alert"), "CallCode", "abc"); }},
  };
  for (const Case& c : cases) {
    // A tree left over from the case before would throw by itself and hide a case that no longer
    // fails.
    Mod_Data_Standard::Clear_Standard();
    c.build();
    EXPECT_THROW(Convert(set), ConversionError) << c.what;
  }
}

TEST_F(DataFromStandardTest, SettingsBitsKeysAndSteps) {
  struct BitCase {
    const char* node;
    const char* value;
    uint8_t before;
    uint8_t after;
    bool second;   // Ext_Opt2
  };
  // A setting clears its own bits and then puts the value in at its position. KeyVoiceSet 5 turns
  // 0x2F into 0x5F: the upper half is replaced and the lower half kept. WorkBackPic 1 is the top
  // bit, so 2 would leave the byte. ForcedLock sits at bit 0, and a value of 2 reaches bit 1.
  const BitCase bits[] = {
      {"ForcedLock", "1", 0x80, 0x81, false}, {"ForcedLock", "0", 0xFF, 0xFE, false},
      {"ForcedLock", "2", 0x00, 0x02, false}, {"WorkBackPic", "1", 0x00, 0x80, false},
      {"KeyVoiceSet", "5", 0x2F, 0x5F, true}, {"SmsFormat", "1", 0x00, 0x02, true},
      {"TxLastCallDis", "0", 0x0D, 0x0C, true},
  };
  Option& o = Codeplug::DataHead(set).OptionData;
  for (const BitCase& b : bits) {
    Mod_Data_Standard::Clear_Standard();
    Add(Top("Option"), b.node, b.value);
    (b.second ? o.Ext_Opt2 : o.Ext_Opt1) = b.before;
    ASSERT_NO_THROW(Convert(set));
    // The whole byte is compared, so a change to a neighbouring setting is noticed as well.
    EXPECT_EQ(b.second ? o.Ext_Opt2 : o.Ext_Opt1, b.after) << b.node << "=" << b.value;
  }

  Mod_Data_Standard::Clear_Standard();
  const int32_t opt = Top("Option");
  // Marks in two other key slots show that PF2_L reaches pf[6] alone and that PF4_S changes
  // neither of them.
  o.pf[4] = 9;
  o.pf[12] = 33;
  Add(opt, "PF2_L", "7");
  Add(opt, "PF4_S", "5");          // a key of another reader fills nothing
  Add(opt, "AprsUpDate", "3");     // filled only under "APRS"
  Add(opt, "beep", "3");           // letter case counts
  Add(opt, "TOT", "4");
  Add(opt, "TOT", "6");            // the later wins
  Add(opt, "VfoScanFreq1", "145.6125");
  const int32_t tips = Top("Opt_ToneTip");
  // The step number is the index in the list, and the letter selects the list: E fills
  // ToneTip_E[2], while the value preset in ToneTip_O must survive.
  const int32_t e2 = Add(tips, "E", "2");
  Add(e2, "Freq", "1000");
  Add(e2, "Time", "100");
  Add(Top("Alert"), "Set", "3");
  Add(Top("DTMF"), "TM", "12");
  Add(Top("APRS"), "AprsUpDate", "8");
  Add(Add(Top("OneKey"), "OneKeys", "20"), "Kind", "2");
  Add(Add(Top("OneKey"), "OneKeys", "24"), "Kind", "9");   // no such key: skipped
  // These two lists count from 1: node 100 fills Info[99], and node 0 names no entry and is
  // skipped, so InfoCode[0] keeps its preset 4.
  Add(Add(Top("5Tone"), "InfoCode", "0"), "ToneCount", "9");
  Add(Add(Top("5Tone"), "Info", "100"), "ToneCount", "9");
  // Forty characters go into a field of 32, and the surplus is cut off without an error.
  Top("GpsExampleText", std::string(40, 'g'));
  Top("channel");                  // a kind in the wrong case passes over
  // The values from before the conversion have to be saved here, as Convert works on the same set.
  const int16_t beep = o.Beep;
  const int16_t aprsUpDate = Codeplug::AprsData(set).AprsUpDate;
  Codeplug::ToneTip_O(set)[1].Freq = 555;
  Codeplug::DataHead(set).Tone5SetData.InfoCode[0].ToneCount = 4;
  const uint8_t infoCode0 = 4;
  ASSERT_NO_THROW(Convert(set));
  EXPECT_EQ(o.pf[6], 7);
  EXPECT_EQ(o.pf[4], 9);
  EXPECT_EQ(o.pf[12], 33);
  EXPECT_EQ(o.Beep, beep);
  EXPECT_EQ(o.TOT, 6);
  EXPECT_EQ(o.VfoScanFreq1, 145.6125);
  EXPECT_EQ(Codeplug::ToneTip_E(set)[2].Freq, 1000);
  EXPECT_EQ(Codeplug::ToneTip_E(set)[2].Time, 100);
  EXPECT_EQ(Codeplug::ToneTip_O(set)[1].Freq, 555);
  EXPECT_EQ(Codeplug::DataHead(set).AlertData.Set1, 3);
  EXPECT_EQ(Codeplug::DataHead(set).DTMFSetData.DTMF_TM, 12);
  EXPECT_EQ(Codeplug::AprsData(set).AprsUpDate, 8);
  // Confirms that the field did not hold 8 beforehand; otherwise the check above would prove
  // nothing.
  EXPECT_NE(aprsUpDate, 8);
  EXPECT_EQ(Codeplug::DataHead(set).OneKeyList[20].Kind, 2);
  EXPECT_EQ(Codeplug::DataHead(set).Tone5SetData.Info[99].ToneCount, 9);
  EXPECT_EQ(Codeplug::DataHead(set).Tone5SetData.InfoCode[0].ToneCount, infoCode0);
  EXPECT_EQ(Utf::ToU8(Codeplug::GpsExampleText(set).raw()), std::string(32, 'g'));
}

TEST_F(DataFromStandardTest, HeaderNodesOtherModelsAndEmptyTreesChangeNothing) {
  Codeplug::DataHead(set).Band = 5;
  Codeplug::CHs(set)[1].Valid = 1;
  // The snapshot keeps its own copy, which lets the whole set be compared after each conversion.
  CodeplugSnapshot before(set);
  Convert(set);   // empty tree
  // A model name inside the tree does not matter; the name passed to the converter decides whether
  // anything is done.
  Top("Model", "R610HBE");
  Top("Band", "2");
  Top("Version", "V102");
  Top("AutoRepFreqs");
  Convert(set);
  EXPECT_TRUE(set == before.data());
  // A Channel node clears the channel list when it is converted, so an unchanged set now means
  // that the converter turned the model down. The last Convert shows that the same tree does take
  // effect under the right name.
  Top("Channel");
  // The name must match exactly: a longer one, an empty one and one in lower case are all refused.
  for (const char* other : {"R440MB2", "", "r440mb"}) {
    Data_From_Standard(other, set);
    EXPECT_TRUE(set == before.data()) << other;
  }
  Convert(set);
  EXPECT_EQ(Codeplug::CHs(set)[1].Valid, 0);
}

}  // namespace

namespace {

TEST(StandardVocabularyTest, EachNameOnceUnderItsParentAndEveryFormFitsItsField) {
  // The parent is part of the key, because the same node name may stand under different parents.
  std::set<std::pair<int, std::string>> seen;
  for (const Row& r : StandardVocabulary::Rows()) {
    EXPECT_TRUE(seen.emplace(static_cast<int>(r.parent), r.node).second) << "twice: " << r.node;
    // The other roles are tested for their unique name alone, as they have no plain value whose
    // form could be matched to a field.
    if (r.role != Role::Value && r.role != Role::Member && r.role != Role::OwnValue) continue;
    const Kind k = r.target.kind;
    // A form may be narrower than its field, such as a byte form filling a 16-bit field, but not
    // wider, so a number accepted by its form can be stored.
    switch (r.form) {
      case Form::B: EXPECT_TRUE(k == Kind::U8 || k == Kind::I16) << r.node; break;
      case Form::I: EXPECT_TRUE(k == Kind::I16 || k == Kind::I32) << r.node; break;
      case Form::L: EXPECT_EQ(k, Kind::I32) << r.node; break;
      case Form::S: EXPECT_TRUE(k == Kind::F32 || k == Kind::F64As32 || k == Kind::F64) << r.node; break;
      case Form::D: EXPECT_EQ(k, Kind::F64) << r.node; break;
      case Form::T:
        EXPECT_EQ(k, Kind::Text) << r.node;
        EXPECT_EQ(r.textWidth, r.target.width) << r.node;
        break;
      // Any form without a case above, N for instance, is reported as an error if a value row uses
      // it.
      default: ADD_FAILURE() << "form of a value row: " << r.node;
    }
  }
}

}  // namespace
