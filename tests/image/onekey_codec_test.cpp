/*
 * Checks how the one-touch group of the live codeplug (quick calls, status messages and keys) is
 * written to the image and read back. The tests reset shared global state, set records through
 * small accessors or poke bytes into the image, run one direction of the codec and compare bytes
 * or fields. References count from one in the records and are stored less one, with FF for none;
 * much of the checking concerns where a reference stops being valid. The random test joins both
 * directions and spells out what is lost on the way.
 */
#include <gtest/gtest.h>

#include <functional>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "image/comm.h"
#include "image/comm_text.h"
#include "model/conversions.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

// The one-touch defaults of a new codeplug, and no prefabricated message in use.
void ResetGroup() {
  // The codec works on the live codeplug that the tests share, so each list gets a known state
  // here. Messages are marked unused because the encoder writes FF for a CallKind 4 key whose
  // message is not in use; a Valid left over from another test would change those bytes.
  DataHeadRecord& h = Codeplug::DataHead(Data);
  for (auto& q : h.QuickCallList) q = QiuckCall{};
  for (std::size_t j = 0; j < h.StatusInfoList.size(); ++j) {
    h.StatusInfoList[j] = StatusInformation{};
    h.StatusInfoList[j].ID = static_cast<int16_t>(j + 1);
    h.StatusInfoList[j].Content.ClearBlank();
  }
  // The order is Kind, MenuType, CallAttr, CallList, CallKind, Content_ID. Menu numbers run from 1
  // to 13 and start again: k = 12 gives 13, k = 13 gives 1 and k = 23 gives 11.
  for (std::size_t k = 0; k < h.OneKeyList.size(); ++k)
    h.OneKeyList[k] = OneKeys{1, static_cast<int16_t>(k % 13 + 1), 1, 0, 0, 0, -1, -1};
  for (auto& m : Codeplug::PreSMSs(Data)) m.Valid = 0;
}

// These accessors return references into the live group, so an assignment through them is what the
// next encode reads.
QiuckCall& Quick(int i) { return Codeplug::DataHead(Data).QuickCallList[static_cast<std::size_t>(i)]; }
StatusInformation& Status(int j) { return Codeplug::DataHead(Data).StatusInfoList[static_cast<std::size_t>(j)]; }
OneKeys& Key(int k) { return Codeplug::DataHead(Data).OneKeyList[static_cast<std::size_t>(k)]; }

}  // namespace

TEST(OneKeyCodec, EncodesQuickCallsStatusTextsKeysAndMarks) {
  ResetImage();
  ResetGroup();
  UI::ScriptedUI ui;
  // A quick call takes two bytes: the kind, then the reference less one, so 100 is stored as 63
  // hex. Reference 0 and the oversized 300 both become FF.
  Quick(0) = {3, 100};
  Quick(1) = {1, 0};
  Quick(2) = {2, 300};  // beyond a byte reference: none
  Status(2).Valid = 1;
  Status(2).Content.Set(std::string_view("Busy"));
  Status(5).Valid = 0;
  Status(5).Content.Set(std::string_view("unused"));
  Status(9).Valid = 2;  // in use as well
  Status(9).Content.Set(std::string_view("Nine"));
  Codeplug::PreSMSs(Data)[2].Valid = 1;
  Key(0) = {7, 8, 2, 1, 4, 3, -1, -1};      // message 3 in use
  Key(1) = {1, 2, 1, 10001, 4, 4, -1, -1};  // message 4 not in use
  Key(2) = {1, 2, 1, 0, 6, 33, -1, -1};     // beyond the 32 status messages
  Key(3) = {1, 2, 3, 10000, 6, 10, -1, -1}; // status 10 is message 9: in use
  Key(4) = {1, 2, 0, 5, 2, 7, -1, -1};      // other call kinds write the reference as it is
  const auto before = Codeplug::DataHead(Data);
  Encoded(ModComm::SetCommDataByOneKey());

  EXPECT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Codeplug::DataHead(Data), before);  // the live group is not changed
  EXPECT_EQ(Hex(0x25C0000, 8), "03 63 01 FF 02 FF 00 FF");
  // Status texts lie 32 bytes apart from 0x25C0100, which puts index 2 here, index 5 at 0x25C01A0
  // and index 9 at 0x25C0220.
  EXPECT_EQ(Hex(0x25C0140, 32), "42 75 73 79 00 00 00 00 00 00 00 00 00 00 00 00 "
                                "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_TRUE(AllZero(0x25C01A0, 32));  // status 5 not in use: empty text
  EXPECT_EQ(Hex(0x25C0220, 5), "4E 69 6E 65 00");
  // One bit per status message, lowest bit first: index 2 gives 04 in the first byte, index 9
  // gives 02 in the second. Valid 2 counts like Valid 1.
  EXPECT_EQ(Hex(0x25C0B00, 4), "04 02 00 00");
  // Keys lie 48 bytes apart. Their nine bytes are Kind, MenuType, CallAttr less one, CallKind less
  // one, CallList less one in four little-endian bytes, and Content_ID less one.
  EXPECT_EQ(Hex(0x25C0500, 9), "07 08 01 03 00 00 00 00 02");
  EXPECT_EQ(Hex(0x25C0530, 9), "01 02 00 03 FF FF FF FF FF");
  EXPECT_EQ(Hex(0x25C0560, 9), "01 02 00 05 FF FF FF FF FF");
  // CallList 10000 is the highest one stored, as 9999 = 0x270F; the 10001 of key 1 became four FF
  // bytes.
  EXPECT_EQ(Hex(0x25C0590, 9), "01 02 02 05 0F 27 00 00 09");
  EXPECT_EQ(Hex(0x25C05C0, 9), "01 02 FF 01 04 00 00 00 06");
  EXPECT_TRUE(AllZero(0x25C0509, 39));  // key bytes 9 to 47 are not written
  // A default key: kind 1, menu (k mod 13) + 1, call attribute 1, nothing else.
  EXPECT_EQ(Hex(0x25C0500 + 48 * 23, 9), "01 0B 00 FF FF FF FF FF FF");
  // 2432 is 0x500 + 24 x 48, from the first quick call to the end of the last key, so the marks
  // also cover the key bytes that are not written.
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x25C0000, 2432}, {0x25C0B00, 4}}));
}

TEST(OneKeyCodec, DecodesQuickCallsByTheirSignallingLimits) {
  struct Case {
    const char* bytes;
    int kind, callId;
  };
  // The last valid byte is the limit less one: kind 3 allows 100, so 63 hex reads 100 and 64 hex
  // reads 0. The kind itself is kept even when its reference is dropped.
  const Case cases[] = {{"03 63", 3, 100}, {"03 64", 3, 0}, {"01 0F", 1, 16}, {"01 10", 1, 0},
                        {"02 17", 2, 24},  {"02 18", 2, 0}, {"05 02", 5, 0},  {"00 00", 0, 0}};
  for (const Case& c : cases) {
    ResetImage();
    ResetGroup();
    // Neither the image nor the defaults hold 9 here, so a field the decoder skipped would show.
    Quick(3) = {9, 9};
    Poke(0x25C0006, c.bytes);
    RunDecoder(ModComm::GetOneKeyFromCommData);
    EXPECT_EQ(Quick(3).Kind, c.kind) << c.bytes;
    EXPECT_EQ(Quick(3).Call_ID, c.callId) << c.bytes;
  }
}

TEST(OneKeyCodec, DecodesStatusMessagesAndKeys) {
  ResetImage();
  ResetGroup();
  // Two outcomes are told apart: a clear bit empties the old text, while a set bit with an empty
  // stored text clears Valid and keeps the old text.
  Status(0).Valid = 1;
  Status(0).Content.Set(std::string_view("Old zero"));
  Status(1).Valid = 1;
  Status(1).Content.Set(std::string_view("Old one"));
  Status(2).ID = 77;
  Key(0).Content_ID = 55;
  Key(0).Call_ID_Index = 12;
  Poke(0x25C0B00, "06");  // status 1 and 2 in use
  ModShowFreFun::SetCommDataByStr(0x25C0140, std::string_view("Busy"), 31);
  // status 1 in use with an empty text
  Poke(0x25C0500, "05 06 01 04 0F 27 00 00 63");  // kind 5, menu 6, attr 2, CallKind 5 (not 4/6)
  // Message 100 is not in use after ResetGroup, yet its reference is read. The decoder checks the
  // range; whether the message is in use matters to the encoder.
  Poke(0x25C0530, "01 02 05 03 FF FF FF FF 63");  // attr 0 (byte above 1), CallKind 4, message 100
  Poke(0x25C0560, "01 02 00 05 00 00 00 80 20");  // CallKind 6: status byte 32 is above 31
  Poke(0x25C0590, "01 02 00 05 10 27 00 00 1F");  // 10,000 is above 9999; status 32
  RunDecoder(ModComm::GetOneKeyFromCommData);

  EXPECT_TRUE(LastDecode().ok());
  EXPECT_EQ(Status(0).Valid, 0);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Status(0).Content), "");
  EXPECT_EQ(Status(1).Valid, 0);  // in use with an empty text: not in use, text kept
  EXPECT_EQ(ModShowFreFun::RTrimNul(Status(1).Content), "Old one");
  EXPECT_EQ(Status(2).Valid, 1);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Status(2).Content), "Busy");
  EXPECT_EQ(Status(2).ID, 77);

  EXPECT_EQ(Key(0).Kind, 5);
  EXPECT_EQ(Key(0).MenuType, 6);
  EXPECT_EQ(Key(0).CallAttr, 2);
  EXPECT_EQ(Key(0).CallKind, 5);
  EXPECT_EQ(Key(0).CallList, 10000);
  EXPECT_EQ(Key(0).Content_ID, 55);  // kept for other call kinds
  EXPECT_EQ(Key(0).Call_ID_Index, 12);
  EXPECT_EQ(Key(1).CallAttr, 0);
  EXPECT_EQ(Key(1).CallKind, 4);
  EXPECT_EQ(Key(1).CallList, 0);
  EXPECT_EQ(Key(1).Content_ID, 100);
  EXPECT_EQ(Key(2).CallKind, 6);
  EXPECT_EQ(Key(2).CallList, 0);  // bit 7 of the top byte: none
  EXPECT_EQ(Key(2).Content_ID, 0);
  EXPECT_EQ(Key(3).CallList, 0);
  EXPECT_EQ(Key(3).Content_ID, 32);
}

TEST(OneKeyCodec, RoundTripOfRandomGroups) {
  std::mt19937 rng(1801);
  for (int round = 0; round < 5; ++round) {
    ResetImage();
    ResetGroup();
    // Messages and status messages are drawn before the keys, because a key may name just those in
    // use.
    for (auto& m : Codeplug::PreSMSs(Data)) m.Valid = static_cast<int16_t>(RandomInt(rng, 0, 1));
    for (int i = 0; i < 4; ++i) {
      const int kind = RandomInt(rng, 0, 255);
      const int highest = kind == 1 ? 16 : kind == 2 ? 24 : kind == 3 ? 100 : 0;
      Quick(i) = {static_cast<int16_t>(kind), static_cast<int16_t>(RandomInt(rng, 0, highest))};
    }
    for (int j = 0; j < 32; ++j) {
      Status(j).Valid = static_cast<int16_t>(RandomInt(rng, 0, 1));
      Status(j).Content.Set(std::string_view(RandomText(rng, static_cast<std::size_t>(RandomInt(rng, 1, 31)))));
      // A status message in use with an empty text would come back as not in use, so a blank draw
      // is replaced.
      if (ModShowFreFun::RTrimNul(Status(j).Content).empty()) Status(j).Content.Set(std::string_view("x"));
    }
    for (int k = 0; k < 24; ++k) {
      OneKeys& key = Key(k);
      key.Kind = static_cast<int16_t>(RandomInt(rng, 0, 255));
      key.MenuType = static_cast<int16_t>(RandomInt(rng, 0, 255));
      key.CallAttr = static_cast<int16_t>(RandomInt(rng, 0, 2));
      key.CallKind = static_cast<int16_t>(RandomInt(rng, 0, 6));
      key.CallList = RandomInt(rng, 0, 10000);
      // A content reference names a message or status message in use, or nothing.
      int c = 0;
      if (key.CallKind == 4) c = RandomInt(rng, 0, 100);
      if (key.CallKind == 6) c = RandomInt(rng, 0, 32);
      if (key.CallKind == 4 && c > 0 && Codeplug::PreSMSs(Data)[static_cast<std::size_t>(c - 1)].Valid == 0) c = 0;
      if (key.CallKind == 6 && c > 0 && Status(c - 1).Valid == 0) c = 0;
      key.Content_ID = static_cast<int16_t>(key.CallKind == 4 || key.CallKind == 6 ? c : RandomInt(rng, 0, 300));
    }
    const DataHeadRecord before = Codeplug::DataHead(Data);
    Encoded(ModComm::SetCommDataByOneKey());
    ASSERT_TRUE(LastEncode().ok());
    // Clearing the live group leaves the image as the source of what is compared below.
    ResetGroup();
    RunDecoder(ModComm::GetOneKeyFromCommData);
    ASSERT_TRUE(LastDecode().ok());
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Quick(i).Kind, before.QuickCallList[i].Kind) << i;
      EXPECT_EQ(Quick(i).Call_ID, before.QuickCallList[i].Call_ID) << i;
    }
    for (int j = 0; j < 32; ++j) {
      EXPECT_EQ(Status(j).Valid, before.StatusInfoList[j].Valid) << j;
      // Loss: the text of a status message not in use comes back empty.
      const std::string expected = before.StatusInfoList[j].Valid ? ModShowFreFun::RTrimNul(before.StatusInfoList[j].Content) : "";
      EXPECT_EQ(ModShowFreFun::RTrimNul(Status(j).Content), expected) << j;
    }
    for (int k = 0; k < 24; ++k) {
      const OneKeys& b = before.OneKeyList[k];
      EXPECT_EQ(Key(k).Kind, b.Kind) << k;
      EXPECT_EQ(Key(k).MenuType, b.MenuType) << k;
      EXPECT_EQ(Key(k).CallAttr, b.CallAttr) << k;
      EXPECT_EQ(Key(k).CallKind, b.CallKind) << k;
      EXPECT_EQ(Key(k).CallList, b.CallList) << k;
      // Loss: the reference of other call kinds is not read back; the group keeps its own.
      if (b.CallKind == 4 || b.CallKind == 6) EXPECT_EQ(Key(k).Content_ID, b.Content_ID) << k;
      else EXPECT_EQ(Key(k).Content_ID, 0) << k;
    }
  }
}

TEST(OneKeyCodec, ValuesThatDoNotFitFailTheEncoder) {
  const std::function<void()> faults[] = {
      [] { Quick(1).Kind = 256; },
      [] { Quick(1).Kind = -1; },
      [] { Key(5).Kind = 300; },
      [] { Key(5).MenuType = -2; },
  };
  for (const auto& fault : faults) {
    ResetImage();
    ResetGroup();
    UI::ScriptedUI ui;
    // This record is valid and comes before the faulty one, so its bytes 03 04 are in the image
    // after the failure, while no block is marked.
    Quick(0) = {3, 5};
    fault();
    Encoded(ModComm::SetCommDataByOneKey());
    EXPECT_FALSE(LastEncode().ok());
    EXPECT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataByOneKeyError"});
    EXPECT_EQ(Hex(0x25C0000, 2), "03 04");
    EXPECT_TRUE(MarkedBlocks().empty());
  }
}

TEST(OneKeyCodec, DecoderMessageShowsTheThreeAreasOfTheEntry) {
  ResetImage();
  Poke(0x25C0004, "02 17");
  Poke(0x25C0140, "42 75 73 79");
  Poke(0x25C0560, "01 02 00 05");
  // Entry 2 selects 2 bytes at 2 x 2, 32 bytes of status text and 48 bytes at 0x500 + 2 x 48,
  // printed 16 to a line.
  EXPECT_EQ(ModComm::GetOneKeyFromCommDataErrorText(2),
            "GetOneKeyFromCommData_Error:2---\r\n"
            "25C0004\r\n02 17\r\n"
            "25C0140\r\n42 75 73 79 00 00 00 00 00 00 00 00 00 00 00 00\r\n"
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\r\n"
            "25C0560\r\n01 02 00 05 00 00 00 00 00 00 00 00 00 00 00 00\r\n"
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\r\n"
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");

  ResetGroup();
  // With a failure already recorded the decoder does nothing: the image holds kind 2 for this
  // quick call, but the live record keeps its 0.
  LastDecode() = EarlierFailure();
  RunDecoder(ModComm::GetOneKeyFromCommData);
  EXPECT_EQ(Quick(2).Kind, 0);
}
