// Frame builders and reply recognisers.
#include "link_fixture.h"

namespace link_test {
namespace {

using namespace ModCommFun;
using ModFun_Pro::IsAck;
using ModFun_Pro::SumChecksum;
using ModFun_Pro::VerifySumChecksum;

// A read reply has the layout of a write frame, so the write builder makes it: letter at 0,
// address at 1 to 4, length at 5, data at 6 to 21, checksum at 22, ack at 23. The data bytes 0xF0
// to 0xFF add up to far more than 255, so the checksum has to wrap.
std::vector<uint8_t> GoodReply(uint32_t address) {
  std::array<uint8_t, 16> data;
  for (int i = 0; i < 16; ++i) data[i] = static_cast<uint8_t>(0xF0 + i);
  auto f = BuildWriteFrame(address, data);
  return {f.begin(), f.end()};
}

TEST(Frames, ReadFrameIsRAddressBigEndianAndLength) {
  EXPECT_EQ(BuildReadFrame(0x02FA0020), (std::array<uint8_t, 6>{'R', 0x02, 0xFA, 0x00, 0x20, 0x10}));
}

TEST(Frames, WriteFrameCarriesDataChecksumAndAck) {
  std::array<uint8_t, 16> data{};
  for (int i = 0; i < 16; ++i) data[i] = static_cast<uint8_t>(i * 17);
  const auto f = BuildWriteFrame(0x0A1BFFF0, data);
  EXPECT_EQ(f[0], 'W');
  EXPECT_EQ((std::vector<uint8_t>(f.begin() + 1, f.begin() + 6)), (std::vector<uint8_t>{0x0A, 0x1B, 0xFF, 0xF0, 0x10}));
  EXPECT_TRUE(std::equal(data.begin(), data.end(), f.begin() + 6));
  // The letter 'W' is not part of the sum. Address and length give 548 and the data 2040, together
  // 2588, of which the low byte 0x1C is sent.
  unsigned sum = 0x0A + 0x1B + 0xFF + 0xF0 + 0x10;
  for (uint8_t b : data) sum += b;
  EXPECT_EQ(f[22], static_cast<uint8_t>(sum));
  EXPECT_EQ(f[23], 0x06);
}

TEST(Frames, ChecksumDefaultsCoverAddressLengthAndData) {
  const auto r = GoodReply(0x123450);
  // A 0 for the last position means the default, the byte before checksum and ack: 21 in a frame
  // of 24. For VerifySumChecksum a 0 as checksum position likewise means 22.
  EXPECT_EQ(SumChecksum(r, 1, 0), r[22]);
  EXPECT_EQ(SumChecksum(r, 1, 21), r[22]);
  EXPECT_TRUE(VerifySumChecksum(r, 1, 0, 0));
  EXPECT_TRUE(VerifySumChecksum(r, 1, 21, 22));
  auto bad = r;
  ++bad[10];
  EXPECT_FALSE(VerifySumChecksum(bad, 1, 0, 0));
  // Two bytes are too few to hold data, checksum and ack, so the default positions do not exist
  // and the answer is false.
  EXPECT_FALSE(VerifySumChecksum(std::vector<uint8_t>{1, 2}, 1, 0, 0));
  EXPECT_FALSE(VerifySumChecksum(r, 1, 30, 22)) << "positions beyond the bytes";
}

TEST(Frames, RecognisersWantTheExactReply) {
  EXPECT_TRUE(IsOnlineReply(std::vector<uint8_t>{'V', 'Z', 0x06}));
  EXPECT_FALSE(IsOnlineReply(std::vector<uint8_t>{'V', 'Z', 0x06, 0x06}));
  EXPECT_FALSE(IsOnlineReply(std::vector<uint8_t>{'V', 'z', 0x06}));
  EXPECT_TRUE(IsAck(std::vector<uint8_t>{0x06}));
  EXPECT_FALSE(IsAck(std::vector<uint8_t>{0x15}));
  EXPECT_FALSE(IsAck(std::vector<uint8_t>{0x06, 0x06}));
  EXPECT_FALSE(IsAck(std::vector<uint8_t>{}));
}

struct ReadReplyCase {
  const char* name;
  int byte;       // the byte changed (-1: none)
  uint8_t delta;  // added to it
  std::size_t length;
  bool good;
};

void PrintTo(const ReadReplyCase& c, std::ostream* os) { *os << c.name; }

class ReadReplyTest : public ::testing::TestWithParam<ReadReplyCase> {};

TEST_P(ReadReplyTest, ReplyToTheRequestedBlockOnly) {
  const ReadReplyCase& c = GetParam();
  ModCommSpeed::CommBlockAddr = 0x2FA0020;
  auto r = GoodReply(0x2FA0020);
  // The byte is changed before the resize, and the checksum is not computed again. WrongLetter and
  // NoAck change bytes outside the sum, so only the checks of those bytes can refuse them.
  if (c.byte >= 0) r[static_cast<std::size_t>(c.byte)] = static_cast<uint8_t>(r[static_cast<std::size_t>(c.byte)] + c.delta);
  // A longer frame is padded with 0x06, so "Long" still ends in an ack and has to be refused for
  // its length.
  r.resize(c.length, 0x06);
  EXPECT_EQ(CheckReadReply(r), c.good);
}

INSTANTIATE_TEST_SUITE_P(Frames, ReadReplyTest,
                         ::testing::Values(ReadReplyCase{"Good", -1, 0, 24, true},
                                           ReadReplyCase{"OtherAddress", 4, 0x10, 24, false},
                                           ReadReplyCase{"BadChecksum", 22, 1, 24, false},
                                           ReadReplyCase{"BadData", 9, 1, 24, false},
                                           ReadReplyCase{"WrongLetter", 0, 1, 24, false},
                                           ReadReplyCase{"WrongLength", 5, 1, 24, false},
                                           ReadReplyCase{"NoAck", 23, 1, 24, false},
                                           ReadReplyCase{"Short", -1, 0, 23, false},
                                           ReadReplyCase{"Long", -1, 0, 25, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The OtherAddress row also spoils the checksum. Here the frame is built for the other address
// with a matching sum, which leaves the address comparison as the only reason to refuse it.
TEST(Frames, ReplyForAnotherBlockIsBadEvenWithItsChecksumRight) {
  ModCommSpeed::CommBlockAddr = 0x2FA0020;
  EXPECT_FALSE(CheckReadReply(GoodReply(0x2FA0030)));
  EXPECT_TRUE(CheckReadReply(GoodReply(0x2FA0020)));
  // As an unsigned number -16 is 0xFFFFFFF0, so this reply would match by plain comparison. While
  // no block is being asked for, it must still be refused.
  ModCommSpeed::CommBlockAddr = -16;
  EXPECT_FALSE(CheckReadReply(GoodReply(0xFFFFFFF0)));
}

TEST(Frames, BlockIsStoredAtTheReplysAddressInsideTheImage) {
  ModComm::ClearCommData();
  const auto r = GoodReply(0x1234560);
  StoreReadBlock(r);
  EXPECT_TRUE(std::equal(r.begin() + 6, r.begin() + 22, ModComm::CommData().begin() + 0x1234560));
  // An address at the image's end: the bytes beyond it are skipped.
  auto edge = GoodReply(ModComm::kCommDataSize - 8);
  StoreReadBlock(edge);
  // Eight data bytes fit before the end of the image, frame bytes 6 to 13, so the last image byte
  // is edge[13].
  EXPECT_EQ(ModComm::CommData()[ModComm::kCommDataSize - 1], edge[6 + 7]);
  auto beyond = GoodReply(0xFFFFFFF0);
  StoreReadBlock(beyond);  // nothing to store, nothing touched
  // A length byte larger than the data the reply carries stops at the reply's end.
  auto longer = GoodReply(0x100);
  // The checksum no longer fits after this change, yet StoreReadBlock stores the bytes: it does
  // not verify, so a reply has to pass CheckReadReply first.
  longer[5] = 200;
  StoreReadBlock(longer);
  // From byte 6 to the end the reply has 18 bytes, so offsets 0 to 17 are written, checksum and
  // ack included, and offset 18 keeps its 0.
  EXPECT_EQ(ModComm::CommData()[0x100 + 17], longer[23]);
  EXPECT_EQ(ModComm::CommData()[0x100 + 18], 0);
  StoreReadBlock(std::vector<uint8_t>{'W', 0, 0});
  // These tests have no fixture that resets the image, so the bytes stored here are cleared by
  // hand.
  ModComm::ClearCommData();
}

}  // namespace
}  // namespace link_test
