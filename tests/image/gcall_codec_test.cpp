#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "image/comm.h"
#include "image/comm_text.h"
#include "model/conversions.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

void ResetGCalls() {
  for (std::size_t i = 0; i < Codeplug::GCalls(Data).size(); ++i) {
    GCall_List& g = Codeplug::GCalls(Data)[i];
    g = GCall_List{};
    g.ID = static_cast<int16_t>(i + 1);
    g.G_Name.ClearBlank();
    g.G_Call.fill(-1);
  }
}

void SetList(int i, int valid, std::vector<int32_t> members, int count, const std::string& name) {
  GCall_List& g = Codeplug::GCalls(Data)[static_cast<std::size_t>(i)];
  g.Valid = static_cast<int16_t>(valid);
  g.G_Count = static_cast<int16_t>(count);
  g.G_Call.fill(-1);
  for (std::size_t k = 0; k < members.size(); ++k) g.G_Call[k] = members[k];
  g.G_Name.Set(std::string_view(name));
}

std::string Members(int i, int n) { return Hex(ModComm::GCallRecAddr(i), 4 * static_cast<uint32_t>(n)); }

}  // namespace

TEST(GCallCodec, EncodesRecountedListsAndMarks) {
  ResetImage();
  ResetGCalls();
  UI::ScriptedUI ui;
  SetList(0, 1, {5, 9, -1, 7}, 3, "Group A");
  SetList(1, 1, {}, 0, "Empty");                      // taken out of use, not written
  SetList(3, 1, {-1, 4}, 2, "Leading gap");           // no leading member: out of use
  SetList(9, 1, {9999}, 1, "A name of twenty ch");    // stored cut after 16 bytes
  Encoded(ModComm::SetCommDataByGCall());

  EXPECT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());
  // The recount changes the live lists.
  EXPECT_EQ(Codeplug::GCalls(Data)[0].G_Count, 2);
  EXPECT_EQ(Codeplug::GCalls(Data)[0].Valid, 1);
  EXPECT_EQ(Codeplug::GCalls(Data)[1].Valid, 0);
  EXPECT_EQ(Codeplug::GCalls(Data)[3].Valid, 0);

  EXPECT_EQ(Members(0, 3), "05 00 00 00 09 00 00 00 FF FF FF FF");
  for (int k = 2; k < 64; ++k) EXPECT_EQ(Hex(ModComm::GCallRecAddr(0) + 4 * k, 4), "FF FF FF FF") << k;
  EXPECT_EQ(Hex(ModComm::GCallRecAddr(0) + 256, 18), "47 72 6F 75 70 20 41 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(Members(9, 2), "0F 27 00 00 FF FF FF FF");
  EXPECT_EQ(ModShowFreFun::GetStrFromCommData(ModComm::GCallRecAddr(9) + 256, 16), std::string("A name of twenty", 16) + '\0');
  EXPECT_EQ(Hex(ModComm::GCallRecAddr(9) + 272, 1), "00");
  EXPECT_TRUE(AllZero(ModComm::GCallRecAddr(1), 512));
  EXPECT_TRUE(AllZero(ModComm::GCallRecAddr(3), 512));
  EXPECT_EQ(Hex(ModComm::kGCallUseBits, 3), "01 02 00");
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x2980000, 273}, {0x2980000 + 9 * 512, 273}, {0x25C0B10, 32}}));
}

TEST(GCallCodec, AnyValidAboveZeroSetsOnlyTheListsBit) {
  for (int valid : {2, 3, 255}) {
    ResetImage();
    ResetGCalls();
    SetList(7, valid, {1}, 1, "x");
    Encoded(ModComm::SetCommDataByGCall());
    EXPECT_TRUE(LastEncode().ok()) << valid;
    EXPECT_EQ(Hex(ModComm::kGCallUseBits, 2), "80 00") << valid;
    EXPECT_EQ(Members(7, 1), "01 00 00 00");
  }
}

// A failure inside the group list encoder is reported like every other encoder's: the flag
// goes false and the message is shown, instead of the error escaping to the caller.
TEST(GCallCodec, AMemberOutsideTheContactListFailsTheEncoder) {
  ResetImage();
  ResetGCalls();
  UI::ScriptedUI ui;
  SetList(0, 1, {1, 2}, 2, "fine");
  SetList(2, 1, {3, 10000}, 2, "bad");
  EXPECT_NO_THROW(Encoded(ModComm::SetCommDataByGCall()));
  EXPECT_FALSE(LastEncode().ok());
  EXPECT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataByGCallError"});
  EXPECT_EQ(ui.messages[0].buttons, UI::Buttons::OK);
  EXPECT_EQ(Members(0, 2), "01 00 00 00 02 00 00 00");  // written before the failure
  EXPECT_EQ(Hex(ModComm::kGCallUseBits, 1), "01");
  EXPECT_TRUE(AllZero(ModComm::GCallRecAddr(2), 512));
}

TEST(GCallCodec, DecodesMembersUpToTheFirstEnd) {
  ResetImage();
  ResetGCalls();
  const uint32_t r0 = ModComm::GCallRecAddr(0), r1 = ModComm::GCallRecAddr(1), r2 = ModComm::GCallRecAddr(2);
  Poke(ModComm::kGCallUseBits, "0F");           // lists 0 to 3
  Poke(r0, "FF FF FF FF 01 00 00 00");          // first member empty
  Poke(r1, "03 00 00 00 10 27 00 00 04 00 00 00");  // 10,000 ends the members
  Poke(r2, "02 00 00 00 05 00 00 80");          // bit 7 of the top byte ends them
  ModShowFreFun::SetCommDataByStr(r1 + 256, std::string_view("Ops"), 16);
  for (int k = 0; k < 64; ++k) ModComm::Image().u32le(ModComm::GCallRecAddr(3) + 4 * k, static_cast<uint32_t>(100 + k));
  SetList(1, 0, {70, 71, 72}, 3, "old");
  SetList(5, 1, {8}, 1, "not in the image");
  RunDecoder(ModComm::GetGCallFromCommData);

  EXPECT_TRUE(LastDecode().ok());
  EXPECT_EQ(Codeplug::GCalls(Data)[0].Valid, 1);
  EXPECT_EQ(Codeplug::GCalls(Data)[0].G_Count, 0);
  EXPECT_EQ(Codeplug::GCalls(Data)[1].Valid, 1);
  EXPECT_EQ(Codeplug::GCalls(Data)[1].G_Count, 1);
  EXPECT_EQ(Codeplug::GCalls(Data)[1].G_Call[0], 3);
  EXPECT_EQ(Codeplug::GCalls(Data)[1].G_Call[1], 71);  // slots after the members keep their values
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::GCalls(Data)[1].G_Name), "Ops");
  EXPECT_EQ(Codeplug::GCalls(Data)[2].G_Count, 1);
  EXPECT_EQ(Codeplug::GCalls(Data)[2].G_Call[0], 2);
  EXPECT_EQ(Codeplug::GCalls(Data)[3].G_Count, 64);
  EXPECT_EQ(Codeplug::GCalls(Data)[3].G_Call[63], 163);
  // A list not in use keeps its fields.
  EXPECT_EQ(Codeplug::GCalls(Data)[5].Valid, 0);
  EXPECT_EQ(Codeplug::GCalls(Data)[5].G_Count, 1);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::GCalls(Data)[5].G_Name), "not in the image");
}

TEST(GCallCodec, RoundTripOfRandomLists) {
  std::mt19937 rng(1401);
  for (int round = 0; round < 3; ++round) {
    ResetImage();
    ResetGCalls();
    for (int i = 0; i < 250; ++i) {
      const int count = RandomInt(rng, 1, 64);
      std::vector<int32_t> members;
      for (int k = 0; k < count; ++k) members.push_back(RandomInt(rng, 0, 9999));
      SetList(i, RandomInt(rng, 0, 1), members, count, RandomText(rng, static_cast<std::size_t>(RandomInt(rng, 0, 35))));
    }
    const auto before = Codeplug::GCalls(Data);
    Encoded(ModComm::SetCommDataByGCall());
    ASSERT_TRUE(LastEncode().ok());
    for (auto& g : Codeplug::GCalls(Data)) g.Valid = 0, g.G_Count = 0, g.G_Call.fill(-7);
    RunDecoder(ModComm::GetGCallFromCommData);
    ASSERT_TRUE(LastDecode().ok());
    for (std::size_t i = 0; i < 250; ++i) {
      const GCall_List& g = Codeplug::GCalls(Data)[i];
      EXPECT_EQ(g.Valid, before[i].Valid) << i;
      if (before[i].Valid == 0) continue;
      ASSERT_EQ(g.G_Count, before[i].G_Count) << i;
      for (int k = 0; k < g.G_Count; ++k) EXPECT_EQ(g.G_Call[k], before[i].G_Call[k]) << i << "," << k;
      // Loss: only the first 16 bytes of the name are kept.
      EXPECT_EQ(ModShowFreFun::RTrimNul(g.G_Name), ModShowFreFun::RTrimNul(std::string_view(ModShowFreFun::RTrimNul(before[i].G_Name)).substr(0, 16))) << i;
    }
  }
}

TEST(GCallCodec, DecoderMessageShowsTheMemberAndTheName) {
  ResetImage();
  const uint32_t r = ModComm::GCallRecAddr(2);
  Poke(r + 20, "01 02 03 04");
  ModShowFreFun::SetCommDataByStr(r + 256, std::string_view("ABCDEFGHIJKLMNOPQRST"), 20);
  EXPECT_EQ(ModComm::GetGCallFromCommDataErrorText(2, 5),
            "GetGCallFromCommData_Error:2,5---\r\n2980414\r\n01 02 03 04\r\n2980500\r\n"
            "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50\r\n51 52 53 54");

  // While the flag is false the decoder changes nothing.
  ResetGCalls();
  Poke(ModComm::kGCallUseBits, "FF");
  LastDecode() = EarlierFailure();
  RunDecoder(ModComm::GetGCallFromCommData);
  EXPECT_EQ(Codeplug::GCalls(Data)[0].Valid, 0);
}
