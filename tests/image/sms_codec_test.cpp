/*
 * Checks how the preset messages are written to the radio image and read back. In the image the
 * messages form a linked chain: a first index, then for each message a 16-byte header holding the
 * index of the next one, a text slot and an in-use byte. The decoder gathers the raw messages in
 * TempPreSMSs at their radio positions and copies them along the chain to the front of the live
 * list. The image, the list and TempPreSMSs are global, so a test has to reset what it depends on
 * before it fills anything.
 */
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

// Gives every entry its resting state: not in use, ID one above its position, NoteAdd equal to its
// position, and a text of NULs. Fields such as Seq go back to zero, which later checks rely on.
void ResetMessages() {
  for (std::size_t i = 0; i < Codeplug::PreSMSs(Data).size(); ++i) {
    Codeplug::PreSMSs(Data)[i] = SMSData{};
    Codeplug::PreSMSs(Data)[i].ID = static_cast<int16_t>(i + 1);
    Codeplug::PreSMSs(Data)[i].NoteAdd = static_cast<int16_t>(i);
    Codeplug::PreSMSs(Data)[i].Context.ClearNul();
  }
}

// Takes attr and code wider than the radio can store, so that a test can hand the encoder values
// such as 256 or -1. ID, NoteAdd and Seq stay as they were; b must lie inside the list.
void SetMessage(int b, int attr, int32_t code, const char* text) {
  SMSData& m = Codeplug::PreSMSs(Data)[static_cast<std::size_t>(b)];
  m.Valid = 1;
  m.Attr = static_cast<int16_t>(attr);
  m.Code = code;
  m.Context.Set(std::string_view(text));
}

// Texts are compared without their tail, because a decoded text is filled differently after its
// last character than one set by a test.
std::string Cleaned(const SMSData& m) { return ModShowFreFun::RTrimNul(m.Context); }

// Header of message b as the radio keeps it: next, own index, attribute, code digits.
void PokeHeader(int b, int next, const char* codeHex) {
  // Headers lie 16 bytes apart, so message 3 has its header at 0x1640030.
  const uint32_t h = ModComm::kPreSMSHeadAddr + 16 * static_cast<uint32_t>(b);
  ModComm::Image().u8(h + 2, static_cast<uint32_t>(next));
  ModComm::Image().u8(h + 3, static_cast<uint32_t>(b));
  Poke(h + 12, codeHex);
  // An in-use byte of 0x00 means the message is in use and 0xFF means it is not, the reverse of
  // the Valid field.
  ModComm::Image().u8(ModComm::kPreSMSUseAddr + static_cast<uint32_t>(b), 0x00);
}

// An image with no message in use: every in-use byte 0xFF.
void EmptyMessageImage(int first) {
  // A freshly reset image holds zeros, which would read as one hundred messages in use, so the
  // bytes have to be set before single headers are poked.
  for (uint32_t b = 0; b < 100; ++b) ModComm::Image().u8(ModComm::kPreSMSUseAddr + b, 0xFF);
  ModComm::Image().u8(ModComm::kPreSMSFirstAddr, static_cast<uint32_t>(first));
}

}  // namespace

TEST(PreSMSCodec, EncodesTheChainHeadersTextsAndMarks) {
  ResetImage();
  ResetMessages();
  UI::ScriptedUI ui;
  SetMessage(3, 5, 1234567, "Hello");
  SetMessage(7, 0, 0, "Bye");
  Encoded(ModComm::SetCommDataByPreSMS());

  EXPECT_TRUE(LastEncode().ok());
  EXPECT_TRUE(ui.messages.empty());
  // The chain starts at the lowest message in use, runs upwards and ends with 0xFF: here 3, then
  // 7, then the end.
  EXPECT_EQ(Hex(ModComm::kPreSMSFirstAddr, 1), "03");
  for (uint32_t b = 0; b < 100; ++b)
    EXPECT_EQ(ModComm::Image().view().u8(ModComm::kPreSMSUseAddr + b), (b == 3 || b == 7) ? 0x00 : 0xFF) << b;
  EXPECT_TRUE(AllZero(ModComm::kPreSMSUseAddr + 100, 28));
  // Offset 2 holds the next index, offset 3 the message's own index, offset 7 the attribute, and
  // offsets 12 to 15 the code as eight decimal digits, two to a byte: 1234567 becomes 01 23 45 67.
  EXPECT_EQ(Hex(0x1640030, 16), "00 00 07 03 00 00 00 05 00 00 00 00 01 23 45 67");
  EXPECT_EQ(Hex(0x1640070, 16), "00 00 FF 07 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_TRUE(AllZero(0x1640000, 0x30));  // headers of messages not in use stay unwritten
  EXPECT_EQ(Hex(0x2140300, 6), "48 65 6C 6C 6F 00");
  EXPECT_TRUE(AllZero(0x2140305, 196));   // fill and the end byte at offset 200
  EXPECT_EQ(Hex(0x2140700, 4), "42 79 65 00");

  // Only the headers and texts of the two messages in use are marked, each text with 200 bytes and
  // its end byte, plus the 128-byte in-use area and the single byte of the first index.
  EXPECT_EQ(MarkedBlocks(), BlocksOf({{0x1640030, 16}, {0x1640070, 16}, {0x2140300, 201}, {0x2140700, 201},
                                      {0x1640800, 128}, {0x1640880, 1}}));
}

TEST(PreSMSCodec, DecodesTheChainInOrderWithoutGaps) {
  ResetImage();
  ResetMessages();
  UI::ScriptedUI ui;
  SetMessage(3, 5, 1234567, "Hello");
  SetMessage(7, 0, 0, "Bye");
  Encoded(ModComm::SetCommDataByPreSMS());

  ResetMessages();
  // A leftover entry far behind the decoded ones shows that the decoder takes old messages out of
  // use, not just those it overwrites.
  SetMessage(50, 1, 1, "old");
  Codeplug::PreSMSs(Data)[0].Seq = 77;  // fields the codec does not carry keep their values
  RunDecoder(ModComm::GetPreSMSFromCommData);

  EXPECT_TRUE(LastDecode().ok());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Codeplug::PreSMSs(Data)[0].Valid, 1);
  EXPECT_EQ(Codeplug::PreSMSs(Data)[0].Attr, 5);
  EXPECT_EQ(Codeplug::PreSMSs(Data)[0].Code, 1234567);
  EXPECT_EQ(Cleaned(Codeplug::PreSMSs(Data)[0]), "Hello");
  EXPECT_EQ(Codeplug::PreSMSs(Data)[0].Seq, 77);
  // Message 3 moved to entry 0, yet NoteAdd is still the entry's own position; the radio position
  // 3 is kept in TempPreSMSs alone.
  EXPECT_EQ(Codeplug::PreSMSs(Data)[0].NoteAdd, 0);
  EXPECT_EQ(Codeplug::PreSMSs(Data)[1].Valid, 1);
  EXPECT_EQ(Cleaned(Codeplug::PreSMSs(Data)[1]), "Bye");
  for (std::size_t i = 2; i < 100; ++i) EXPECT_EQ(Codeplug::PreSMSs(Data)[i].Valid, 0) << i;
  // The raw messages stay in TempPreSMSs at their radio positions.
  EXPECT_EQ(ModComm::TempPreSMSs[3].Valid, 1);
  EXPECT_EQ(ModComm::TempPreSMSs[3].NextIndex, 7);
  EXPECT_EQ(ModComm::TempPreSMSs[3].NoteAdd, 3);
  EXPECT_EQ(ModComm::TempPreSMSs[7].NextIndex, 0xFF);
  EXPECT_EQ(ModComm::TempPreSMSs[4].Valid, 0);
}

TEST(PreSMSCodec, TextSlotsLieEightToABank) {
  // Slots are 0x100 apart within a bank and banks are 0x40000 apart. Slot 99 is bank 12, place 3:
  // 0x2140000 + 12 * 0x40000 + 3 * 0x100 = 0x2440300.
  const std::pair<int, uint32_t> cases[] = {{0, 0x2140000}, {3, 0x2140300}, {7, 0x2140700},
                                            {8, 0x2180000}, {99, 0x2440300}};
  for (auto [slot, addr] : cases) EXPECT_EQ(ModComm::PreSMSTextSlotAddr(slot), addr) << slot;
}

TEST(PreSMSCodec, TextIsReadFromTheSlotTheHeaderNames) {
  ResetImage();
  ResetMessages();
  EmptyMessageImage(2);
  PokeHeader(2, 0xFF, "00 00 00 09");
  // This must follow PokeHeader, which has just written 2 into the same byte. Both slots get a
  // text, so reading by the message's position would show up as "from two".
  ModComm::Image().u8(0x1640020 + 3, 5);  // the header names text slot 5
  ModShowFreFun::SetCommDataByStr(ModComm::PreSMSTextSlotAddr(5), std::string_view("from five"), 200);
  ModShowFreFun::SetCommDataByStr(ModComm::PreSMSTextSlotAddr(2), std::string_view("from two"), 200);
  RunDecoder(ModComm::GetPreSMSFromCommData);
  ASSERT_EQ(Codeplug::PreSMSs(Data)[0].Valid, 1);
  EXPECT_EQ(Cleaned(Codeplug::PreSMSs(Data)[0]), "from five");
  EXPECT_EQ(Codeplug::PreSMSs(Data)[0].Code, 9);
}

TEST(PreSMSCodec, NoFirstMessageMeansNoMessages) {
  ResetImage();
  ResetMessages();
  SetMessage(0, 1, 1, "x");
  EmptyMessageImage(0xFF);
  // Two properly linked messages in use are present, so an empty result can come only from the
  // first index of 0xFF.
  PokeHeader(0, 1, "00 00 00 01");
  PokeHeader(1, 0xFF, "00 00 00 02");
  RunDecoder(ModComm::GetPreSMSFromCommData);
  EXPECT_TRUE(LastDecode().ok());
  for (const SMSData& m : Codeplug::PreSMSs(Data)) EXPECT_EQ(m.Valid, 0);
}

// A chain that comes back to a message it has already taken ends there, instead of
// filling the list with copies.
TEST(PreSMSCodec, ALoopingChainStopsAtTheFirstRepeat) {
  struct Case {
    const char* what;
    int first;
    std::vector<std::pair<int, int>> links;  // message, next
    std::vector<int> expectedCodes;          // codes = message index
  };
  const Case cases[] = {
      {"two-message loop", 0, {{0, 1}, {1, 0}}, {0, 1}},
      {"self loop", 4, {{4, 4}}, {4}},
      {"loop back to the middle", 10, {{10, 20}, {20, 30}, {30, 20}}, {10, 20, 30}},
      {"next not in use", 5, {{5, 6}}, {5}},
      {"next beyond the list", 5, {{5, 0xC8}}, {5}},
  };
  for (const Case& c : cases) {
    ResetImage();
    ResetMessages();
    EmptyMessageImage(c.first);
    for (auto [b, next] : c.links) {
      char code[32];
      // Decimal digits printed into a hex string give the packed form the header uses: message 30
      // gets "00 00 00 30" and decodes to code 30. The codes read back therefore spell out the
      // path taken through the chain.
      std::snprintf(code, sizeof code, "00 00 %02d %02d", b / 100, b % 100);
      PokeHeader(b, next, code);
    }
    RunDecoder(ModComm::GetPreSMSFromCommData);
    EXPECT_TRUE(LastDecode().ok()) << c.what;
    std::vector<int> codes;
    for (const SMSData& m : Codeplug::PreSMSs(Data))
      if (m.Valid > 0) codes.push_back(m.Code);
    EXPECT_EQ(codes, c.expectedCodes) << c.what;
    for (std::size_t i = c.expectedCodes.size(); i < 100; ++i) EXPECT_EQ(Codeplug::PreSMSs(Data)[i].Valid, 0) << c.what;
  }
}

TEST(PreSMSCodec, NextUsedAndCopyLinked) {
  ResetMessages();
  // The search begins one past the index it is given, so -1 starts at entry 0. The result 255 is
  // the same end mark the headers store.
  EXPECT_EQ(ModComm::NextUsedPreSMS(-1), 255);
  SetMessage(3, 0, 0, "a");
  SetMessage(7, 0, 0, "b");
  SetMessage(99, 0, 0, "c");
  EXPECT_EQ(ModComm::NextUsedPreSMS(-1), 3);
  EXPECT_EQ(ModComm::NextUsedPreSMS(3), 7);
  EXPECT_EQ(ModComm::NextUsedPreSMS(7), 99);
  EXPECT_EQ(ModComm::NextUsedPreSMS(99), 255);
  EXPECT_EQ(ModComm::NextUsedPreSMS(150), 255);
  // A message counts as in use only when Valid is positive; -1 is passed over like 0, and the
  // search from 3 goes on to 99.
  Codeplug::PreSMSs(Data)[7].Valid = -1;
  EXPECT_EQ(ModComm::NextUsedPreSMS(3), 99);

  ResetMessages();
  // The raw list may still hold messages from an earlier decode, and ResetMessages does not touch
  // it.
  for (auto& t : ModComm::TempPreSMSs) t = SMSData{};
  ModComm::TempPreSMSs[4].Valid = 1;
  ModComm::TempPreSMSs[4].NextIndex = 9;
  ModComm::TempPreSMSs[4].Attr = 3;
  ModComm::TempPreSMSs[4].Code = 42;
  ModComm::TempPreSMSs[4].Context.Set(std::string_view("four"));
  ModComm::TempPreSMSs[4].Seq = 5;  // not copied
  ModComm::TempPreSMSs[6].Valid = 1;
  ModComm::TempPreSMSs[6].NextIndex = 100;

  // Both arguments are updated by the call: slot moves on to the next free entry and index to the
  // next message of the chain.
  int32_t slot = 0, index = 4;
  EXPECT_TRUE(ModComm::CopyLinkedPreSMS(slot, index));
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(index, 9);
  EXPECT_EQ(Codeplug::PreSMSs(Data)[0].Valid, 1);
  EXPECT_EQ(Codeplug::PreSMSs(Data)[0].Attr, 3);
  EXPECT_EQ(Codeplug::PreSMSs(Data)[0].Code, 42);
  EXPECT_EQ(Cleaned(Codeplug::PreSMSs(Data)[0]), "four");
  EXPECT_EQ(Codeplug::PreSMSs(Data)[0].Seq, 0);

  // Entry 9 is not in use; index 100 and a slot outside the list change nothing.
  for (auto [s0, i0] : {std::pair{1, 9}, std::pair{1, 100}, std::pair{1, -1}, std::pair{100, 4}, std::pair{-1, 4}}) {
    // Copies are passed because the call may change its arguments; afterwards both must still
    // equal the starting values.
    int32_t s = s0, i = i0;
    EXPECT_FALSE(ModComm::CopyLinkedPreSMS(s, i)) << s0 << "," << i0;
    EXPECT_EQ(s, s0);
    EXPECT_EQ(i, i0);
  }
  // The result tells whether the chain goes on, not whether something was copied. Entry 6 is
  // copied and slot advances, but its next index 100 lies outside 0 to 99. Above, index 9 gave
  // true although entry 9 is not in use; the following call refuses it.
  slot = 1;
  index = 6;
  EXPECT_FALSE(ModComm::CopyLinkedPreSMS(slot, index));  // copied, but the chain ends
  EXPECT_EQ(slot, 2);
  EXPECT_EQ(index, 100);
  EXPECT_EQ(Codeplug::PreSMSs(Data)[1].Valid, 1);
}

TEST(PreSMSCodec, RoundTripCompactsRandomMessages) {
  std::mt19937 rng(1201);
  for (int round = 0; round < 5; ++round) {
    ResetImage();
    ResetMessages();
    // Messages are collected in rising index order, which is also the order of the chain, so the
    // i-th one expected is the i-th one decoded even though unused entries lie between them.
    std::vector<SMSData> expected;
    for (int b = 0; b < 100; ++b) {
      if (RandomInt(rng, 0, 2) == 0) continue;
      std::string text = RandomText(rng, static_cast<std::size_t>(RandomInt(rng, 0, 200)));
      const int32_t code = RandomInt(rng, 0, 99999999);
      SetMessage(b, RandomInt(rng, 0, 255), code, text.c_str());
      expected.push_back(Codeplug::PreSMSs(Data)[static_cast<std::size_t>(b)]);
    }
    Encoded(ModComm::SetCommDataByPreSMS());
    ASSERT_TRUE(LastEncode().ok());
    ResetMessages();
    RunDecoder(ModComm::GetPreSMSFromCommData);
    ASSERT_TRUE(LastDecode().ok());
    for (std::size_t i = 0; i < 100; ++i) {
      const SMSData& m = Codeplug::PreSMSs(Data)[i];
      if (i >= expected.size()) {
        EXPECT_EQ(m.Valid, 0) << i;
        continue;
      }
      EXPECT_EQ(m.Valid, 1) << i;
      EXPECT_EQ(m.Attr, expected[i].Attr) << i;
      EXPECT_EQ(m.Code, expected[i].Code) << i;
      // Loss: the text comes back cleaned (trailing blanks gone, an end mark after it).
      EXPECT_EQ(Cleaned(m), Cleaned(expected[i])) << i;
    }
  }
}

TEST(PreSMSCodec, ValuesThatDoNotFitFailTheEncoder) {
  struct Case {
    int attr;
    int32_t code;
  };
  // The attribute has one byte, 0 to 255, and the code has eight digits, up to 99999999. Each case
  // steps just past one of these ends.
  for (Case c : {Case{256, 0}, Case{-1, 0}, Case{0, -1}, Case{0, 100000000}}) {
    ResetImage();
    ResetMessages();
    UI::ScriptedUI ui;
    SetMessage(2, 0, 0, "fine");
    SetMessage(4, c.attr, c.code, "bad");
    Encoded(ModComm::SetCommDataByPreSMS());
    EXPECT_FALSE(LastEncode().ok()) << c.attr << "/" << c.code;
    ASSERT_EQ(FirstLines(ui.Texts()), std::vector<std::string>{"SetCommDataByPreSMSError"});
    EXPECT_EQ(ui.messages[0].buttons, UI::Buttons::OK);
    EXPECT_EQ(Hex(0x1640020, 4), "00 00 04 02");  // written before the failure: stays
  }
}

TEST(PreSMSCodec, ACodeThatIsNotDecimalFailsTheDecoder) {
  ResetImage();
  ResetMessages();
  UI::ScriptedUI ui;
  SetMessage(0, 1, 11, "kept");
  EmptyMessageImage(5);
  // The nibble A in the second byte is no decimal digit, so the code cannot be converted.
  PokeHeader(5, 0xFF, "01 2A 45 67");
  RunDecoder(ModComm::GetPreSMSFromCommData);
  EXPECT_FALSE(LastDecode().ok());
  ASSERT_EQ(ui.messages.size(), 1u);
  // The text gives the message index, the header's address in hex and the sixteen header bytes.
  EXPECT_EQ(ui.messages[0].text,
            "GetPreSMSFromCommData_Error:5---\r\n1640050\r\n00 00 FF 05 00 00 00 00 00 00 00 00 01 2A 45 67");
  EXPECT_EQ(ui.messages[0].buttons, UI::Buttons::OK);
  // The live list is left as it was.
  EXPECT_EQ(Codeplug::PreSMSs(Data)[0].Valid, 1);
  EXPECT_EQ(Cleaned(Codeplug::PreSMSs(Data)[0]), "kept");

  // While the flag is false the decoder does nothing.
  ui.Clear();
  RunDecoder(ModComm::GetPreSMSFromCommData);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Codeplug::PreSMSs(Data)[0].Valid, 1);
}
