// The APRS information download as whole conversations with the simulated radio.
#include <gtest/gtest.h>

#include <set>

#include "link/aprs_download.h"
#include "model/conversions.h"
#include "link_fixture.h"
#include "support/sim_aprs.h"

namespace {

using namespace link_test;
using TestSupport::SimAprs;
using ModAprs::AprsPacketCount;
using ModAprs::AprsPacketList;
using ModAprs::AprsWeatherCount;
using ModAprs::AprsWeatherList;

template <std::size_t N>
std::string Clean(const FixedText<N>& f) {
  return ModShowFreFun::RTrimNul(f);
}

// Lays texts at given offsets into 256 zero bytes. Each text replaces as many bytes as it has, so
// the size stays 256 as long as no part runs past the end; an offset above 256 makes replace
// throw.
std::string Body(std::initializer_list<std::pair<std::size_t, std::string_view>> parts) {
  std::string b(256, '\0');
  for (const auto& [off, text] : parts) b.replace(off, text.size(), text);
  return b;
}

// An empty frame is tested first, since f[0] may not be read on it.
bool Starts(const Frame& f, uint8_t c) { return !f.empty() && f[0] == c; }

class AprsDownloadTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    ModFunLang::LangIndex = 1;
    // The hook counts the grid fills and notes how many packets existed at that moment, so a test
    // can tell whether the lists were complete before the grids were filled.
    ModCommFun::SetAprsGridHook([this] {
      ++gridFills;
      countAtFill = AprsPacketCount;
    });
    ModCommFun::ResetAprsDownload();
    // The decoded lists are global and a failed download leaves them alone, so without this a test
    // would see the records of the one before it.
    ModAprs::ClearAprsLists();
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture and must be gone before the fixture is destroyed.
    ModCommFun::SetAprsGridHook(nullptr);
    ModCommFun::AprsMode = false;
    LinkTest::TearDown();
  }

  // The viewer's download button and timer.
  bool Download() {
    // The transfer type has to be set before the port is opened, because OpenAprsCommPort refuses
    // when no transfer is chosen. If opening fails it is put back, so no transfer seems to be
    // running.
    ModFun_Pro::CommType = ModFun_Pro::kReadCodeplug;
    if (!ModCommFun::OpenAprsCommPort()) {
      ModFun_Pro::CommType = ModFun_Pro::kNoTransfer;
      return false;
    }
    ModCommFun::ResetAprsDownload();
    ModCommFun::AprsMode = true;
    ModCommFun::SendAprsOnlineCommand();
    return true;
  }

  // The different frames of one kind: a request asked again after a reply that came too late
  // for the tests' short time-out on a loaded machine counts once.
  std::size_t CountDistinctFrames(uint8_t first) const {
    std::set<Frame> seen;
    for (const Frame& f : sim.Frames())
      if (Starts(f, first)) seen.insert(f);
    return seen.size();
  }

  // The frames of one kind as they came, requests asked again included.
  std::size_t CountFrames(uint8_t first) const { return CountFrames(first, sim.Frames()); }
  static std::size_t CountFrames(uint8_t first, const std::vector<Frame>& frames) {
    std::size_t n = 0;
    for (const Frame& f : frames) n += Starts(f, first) ? 1 : 0;
    return n;
  }
  // The frames of one kind a conversation asks, each request asked again at once (after a
  // reply too late for the tests' short time-out) counted once.
  std::size_t CountAsked(uint8_t first) const { return CountFrames(first, WithoutResentFrames(sim.Frames())); }

  // The frames of a whole download, each request asked again at once counted once. The
  // download has sent its closing "END" when it returns; the simulated radio takes it a
  // moment later.
  std::vector<Frame> Conversation() const {
    WaitUntil([this] {
      const auto frames = sim.Frames();
      return !frames.empty() && IsText(frames.back(), "END");
    });
    return WithoutResentFrames(sim.Frames());
  }

  // Checks the last message only, so earlier ones are allowed. gridFills must be zero, so a test
  // that had a successful download before must reset it first. A failed ASSERT leaves this helper
  // but not the calling test.
  void ExpectEndedWith(const std::string& text) {
    const auto texts = ui.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), text);
    EXPECT_FALSE(ModCommFun::AprsMode);
    EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
    EXPECT_EQ(gridFills, 0);
  }

  SimAprs aprs{sim};
  int gridFills = 0;
  // -1 can't be a packet count, so it stands for a hook that has not run yet.
  int32_t countAtFill = -1;
};

TEST_F(AprsDownloadTest, BothListsDownloadedAndDecoded) {
  aprs.SetLists(
      {SimAprs::Analog("DL1ABC", 9, 0,
                       Body({{0, "!>"}, {50, "090"}, {55, "012.5"}, {60, "001000"}, {66, "4903.50N"},
                             {74, "07201.75W"}, {83, "On the road"}})),
       SimAprs::Analog("WX7", 2, 5, Body({{0, "17083000c220s004h50b09900"}})),
       SimAprs::Analog("OE3XYZ", 0, 2, Body({{50, ":DL1ABC   :See you at 8{12"}, {200, "tail"}}))},
      {SimAprs::Digital(0x0012ABCD, 1500, 90,
                        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A")});
  ASSERT_TRUE(Download());

  const auto frames = Conversation();
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.front(), (Frame{0x6B, 0x61, 0x70, 0x72, 0x73}));
  EXPECT_TRUE(IsText(frames.back(), "END"));
  EXPECT_EQ(CountFrames('X', frames), 2u);
  // One header request per record: three in list 1, where the weather report counts like the
  // others, and one in list 2.
  EXPECT_EQ(CountFrames('V', frames), 4u);
  // A body of 256 bytes is fetched in chunks of 32, which makes 8 requests per record and 4 * 8 =
  // 32 for the four records.
  EXPECT_EQ(CountFrames('M', frames), 32u);
  EXPECT_EQ(frames.size(), 1u + 2u + 4u + 32u + 1u);
  // The order: list 1 count, its headers, list 2 count, its headers, then the bodies.
  EXPECT_EQ(frames[1], (Frame{'X', 0, 0, 0, 0, 0x06}));
  EXPECT_EQ(frames[2], (Frame{'V', 0, 0, 0, 0, 0x06}));
  EXPECT_EQ(frames[4], (Frame{'V', 0, 0, 0, 2, 0x06}));
  EXPECT_EQ(frames[5], (Frame{'X', 0x80, 0, 0, 0, 0x06}));
  EXPECT_EQ(frames[6], (Frame{'V', 0x80, 0, 0, 0, 0x06}));
  EXPECT_EQ(frames[7], (Frame{'M', 0, 0, 0, 0, 0, 0, 0, 0, 0x20}));
  // The bodies begin at frame 7, so frame 14 is the eighth chunk of record 0, at offset 7 * 32 =
  // 224. List 2 begins after the three list-1 bodies, at 7 + 3 * 8 = 31.
  EXPECT_EQ(frames[14], (Frame{'M', 0, 0, 0, 0, 0, 0, 0, 224, 0x20}));
  EXPECT_EQ(frames[15], (Frame{'M', 0, 0, 0, 1, 0, 0, 0, 0, 0x20}));  // offsets restart per record
  EXPECT_EQ(frames[31], (Frame{'M', 0x80, 0, 0, 0, 0, 0, 0, 0, 0x20}));

  ASSERT_EQ(AprsPacketCount, 3);
  ASSERT_EQ(AprsWeatherCount, 1);
  EXPECT_EQ(Clean(AprsPacketList[0].CallSign), "DL1ABC");
  EXPECT_EQ(AprsPacketList[0].Kind, 2);
  EXPECT_EQ(Clean(AprsPacketList[0].RxTime), "2024-5-17 8:30:15");
  EXPECT_EQ(Clean(AprsPacketList[0].Latitude), "4903.50N");
  EXPECT_EQ(Clean(AprsPacketList[0].Text), "On the road");
  EXPECT_EQ(AprsPacketList[1].Kind, 4);
  // The body also holds "tail" at byte 200. The zero bytes behind the message end the text, so
  // "tail" must not appear in it.
  EXPECT_EQ(Clean(AprsPacketList[1].Text), ":DL1ABC   :See you at 8{12");
  EXPECT_EQ(AprsPacketList[2].Kind, 0);
  EXPECT_EQ(Clean(AprsPacketList[2].CallSign), "012ABCD");
  EXPECT_EQ(AprsPacketList[2].Distance, 1500);
  EXPECT_EQ(AprsPacketList[2].Direction, 90);
  EXPECT_EQ(Clean(AprsPacketList[2].Longitude), "01131.000E");
  EXPECT_EQ(Clean(AprsWeatherList[0].WindDir), "220");
  EXPECT_EQ(Clean(AprsWeatherList[0].Pressure), "09900");

  EXPECT_EQ(gridFills, 1);
  EXPECT_EQ(countAtFill, 3);  // the grids are filled after the lists are complete
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Read Aprs Information Success!"});
  EXPECT_FALSE(ModCommFun::AprsMode);
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
  EXPECT_EQ(ModFun_Pro::CommType, 1);  // stays until the next transfer sets it
}

TEST_F(AprsDownloadTest, EmptyListsCostThreeFramesAndEnd) {
  ASSERT_TRUE(Download());
  const auto frames = Conversation();
  // With a count of 0 there are no header or chunk requests: the online command, two count
  // requests and "END" remain. The download still counts as a success and fills the grids once.
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[1], (Frame{'X', 0, 0, 0, 0, 0x06}));
  EXPECT_EQ(frames[2], (Frame{'X', 0x80, 0, 0, 0, 0x06}));
  EXPECT_TRUE(IsText(frames[3], "END"));
  EXPECT_EQ(AprsPacketCount, 0);
  EXPECT_EQ(AprsWeatherCount, 0);
  EXPECT_EQ(gridFills, 1);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Read Aprs Information Success!"});
}

TEST_F(AprsDownloadTest, ThreeRecordsCostThreeHeadersAndTwentyFourChunks) {
  aprs.SetLists({SimAprs::Analog("A", 0, 1, "x"), SimAprs::Analog("B", 0, 1, "y"), SimAprs::Analog("C", 0, 1, "z")},
                {});
  ASSERT_TRUE(Download());
  // CountAsked folds a request repeated at once into one, so a slow machine that causes a resend
  // does not break these numbers.
  EXPECT_EQ(CountAsked('V'), 3u);
  EXPECT_EQ(CountAsked('M'), 24u);
  ASSERT_EQ(AprsPacketCount, 3);
  EXPECT_EQ(Clean(AprsPacketList[2].CallSign), "C");
}

// One conversation per case, each with a radio of its own: a reply still on its way from an
// earlier conversation on the same line must not stand in for this one's.
struct OnlineReplyCase {
  std::vector<uint8_t> reply;
  bool ok;
};

class AprsOnlineReplyTest : public AprsDownloadTest, public ::testing::WithParamInterface<OnlineReplyCase> {};

TEST_P(AprsOnlineReplyTest, StatusReplyToTheOnlineCommand) {
  const OnlineReplyCase& c = GetParam();
  aprs.SetOnlineReply(c.reply);
  ASSERT_TRUE(Download());
  if (c.ok) {
    EXPECT_EQ(gridFills, 1);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Read Aprs Information Success!"});
  } else {
    // 'k' is the first byte of the online command, 0x6B. An unknown status is treated like no
    // answer: the command goes out three times in all before the download gives up.
    EXPECT_EQ(CountFrames('k'), 3u);  // sent and resent twice
    ExpectEndedWith("Read Failed.");
    // A failure sets the transfer type back to 0, while after a success it stays at 1.
    EXPECT_EQ(ModFun_Pro::CommType, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(AprsDownload, AprsOnlineReplyTest,
                         ::testing::Values(OnlineReplyCase{{'r', 0x01, 0x06}, true},
                                           OnlineReplyCase{{'r', 0x00, 0x06}, true},
                                           OnlineReplyCase{{'r', 0x02, 0x06}, false}));

TEST_F(AprsDownloadTest, HeaderOfAnotherIndexIsNotTaken) {
  aprs.SetLists({SimAprs::Analog("A", 0, 1, "x"), SimAprs::Analog("B", 0, 1, "y")}, {});
  // The radio now answers with a header index one too high. For record 0 that is index 1, which is
  // inside the list of two, so a check against the count alone would let it through.
  aprs.SetIndexSkew(1);
  ASSERT_TRUE(Download());
  EXPECT_EQ(CountFrames('V'), 3u);  // record 0 asked three times
  ExpectEndedWith("Communication failed!");
  EXPECT_EQ(AprsPacketCount, 0);
  // Slot 1, the one the skewed reply named, must still be empty: the reply was refused and not
  // stored under its own index.
  EXPECT_EQ(ModCommFun::AprsRawList1[1].Header, (std::array<uint8_t, 32>{}));
  EXPECT_EQ(ModFun_Pro::CommType, 0);
}

TEST_F(AprsDownloadTest, FailureKeepsTheListsOfTheLastDownload) {
  aprs.SetLists({SimAprs::Analog("A", 0, 1, "x")}, {});
  ASSERT_TRUE(Download());
  ASSERT_EQ(AprsPacketCount, 1);
  const auto before = AprsPacketList;
  aprs.SetLists({SimAprs::Analog("B", 0, 1, "y"), SimAprs::Analog("C", 0, 1, "z")}, {});
  // The new lists differ in callsign and in number, so anything taken over from the failed run
  // would show up in the comparison with the saved list.
  aprs.SetIndexSkew(1);
  ui.Clear();
  ASSERT_TRUE(Download());
  EXPECT_EQ(ui.Texts().back(), "Communication failed!");
  EXPECT_EQ(AprsPacketCount, 1);
  EXPECT_TRUE(AprsPacketList == before);
}

TEST_F(AprsDownloadTest, NakIsResentAndCountsTowardTheLimit) {
  aprs.SetLists({SimAprs::Analog("A", 0, 1, Body({{50, "hello"}}))}, {});
  // Two refusals use up two of the three attempts and the third is answered, so three requests are
  // seen and the download goes on.
  aprs.NakNext('V', 2);
  ASSERT_TRUE(Download());
  EXPECT_EQ(CountFrames('V'), 3u);
  EXPECT_EQ(gridFills, 1);
  EXPECT_EQ(Clean(AprsPacketList[0].Text), "hello");

  ui.Clear();
  sim.ClearFrames();
  // The first download filled the grids once, and ExpectEndedWith wants zero for the conversation
  // that follows.
  gridFills = 0;
  aprs.NakNext('V', 100);  // a radio that never stops refusing
  ASSERT_TRUE(Download());
  EXPECT_EQ(CountFrames('V'), 3u);
  ExpectEndedWith("Communication failed!");

  ui.Clear();
  sim.ClearFrames();
  // A refused online command takes the same three attempts but ends with another text than a
  // refused header request.
  aprs.NakNext('k', 100);
  ASSERT_TRUE(Download());
  EXPECT_EQ(CountFrames('k'), 3u);
  ExpectEndedWith("Read Failed.");
  // Only three of the hundred refusals were used, so the rest are taken back.
  aprs.NakNext('k', 0);
}

TEST_F(AprsDownloadTest, BusyRadio) {
  aprs.SetLists({SimAprs::Analog("A", 0, 1, "x")}, {});
  aprs.BusyNext('M');
  ASSERT_TRUE(Download());
  // The busy reply is reported first and then the failure. The closing text is "Read Failed."
  // here, although silence at the same chunk request ends with "Communication failed!".
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Is Playing!", "Read Failed."}));
  EXPECT_FALSE(ModCommFun::AprsMode);
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
  EXPECT_EQ(ModFun_Pro::CommType, 0);
  EXPECT_EQ(gridFills, 0);
}

TEST_F(AprsDownloadTest, SilenceEarlyAndLate) {
  // Three silences match the three attempts, so the first count request is never answered. At this
  // early stage the text is "Read Failed."; once the chunks are being read it is "Communication
  // failed!".
  sim.Inject(SimRadio::Fault::Silence, SimRadio::Command('X'), 3);
  ASSERT_TRUE(Download());
  EXPECT_EQ(CountFrames('X'), 3u);
  ExpectEndedWith("Read Failed.");

  ui.Clear();
  sim.ClearFrames();
  aprs.SetLists({SimAprs::Analog("A", 0, 1, "x")}, {});
  sim.Inject(SimRadio::Fault::Silence, SimRadio::Command('M'), 3);
  ASSERT_TRUE(Download());
  EXPECT_EQ(CountFrames('M'), 3u);
  ExpectEndedWith("Communication failed!");
  EXPECT_EQ(ModFun_Pro::CommType, 0);
}

TEST_F(AprsDownloadTest, SplitRepliesAreAssembled) {
  aprs.SetLists({SimAprs::Analog("SPLIT", 1, 3, Body({{50, "split into pieces"}}))}, {});
  sim.SetSplit(3, 15);
  // The fault applies to any frame, so the short replies and the long header and chunk replies all
  // have to be put together from pieces.
  sim.Inject(SimRadio::Fault::Split, SimRadio::AnyFrame(), -1);
  ASSERT_TRUE(Download());
  sim.ClearFaults();
  ASSERT_EQ(AprsPacketCount, 1);
  EXPECT_EQ(Clean(AprsPacketList[0].Text), "split into pieces");
  // One record still needs just its eight chunk requests, because the pieces are joined and not
  // taken for separate replies.
  EXPECT_EQ(CountAsked('M'), 8u);
}

TEST_F(AprsDownloadTest, AnnouncedCountsBeyondTheListsAreCapped) {
  aprs.SetLists({SimAprs::Analog("FIRST", 0, 1, "x")}, {});
  // Only list 1 announces a false count, the largest that 31 bits can hold. List 2 keeps its true
  // count, which is 0.
  aprs.AnnounceCounts(0x7FFFFFFF, std::nullopt);
  ASSERT_TRUE(Download());
  EXPECT_EQ(ModCommFun::AprsCount1, 513);
  EXPECT_EQ(ModCommFun::AprsCount2, 0);
  EXPECT_EQ(CountDistinctFrames('V'), 513u);
  // 513 records of 8 chunks make 4104 different requests. Different frames are counted because
  // some requests may be repeated in so long a conversation.
  EXPECT_EQ(CountDistinctFrames('M'), 513u * 8u);
  EXPECT_EQ(AprsPacketCount, 513);
  EXPECT_EQ(Clean(AprsPacketList[0].CallSign), "FIRST");
  EXPECT_EQ(gridFills, 1);
}

TEST_F(AprsDownloadTest, ClosingThePortEndsTheDownload) {
  // The viewer closes while the download runs: its unload closes the port.
  struct ClosingUI : UI::ScriptedUI {
    int yieldsLeft = 6;
    void Yield() override {
      // The port is closed on the sixth yield, while the conversation is still running. The
      // counter then goes below zero, so the port is closed from here only once.
      if (--yieldsLeft == 0) Mod_basComm::CloseComm();
    }
  } closing;
  aprs.SetLists({SimAprs::Analog("A", 0, 1, "x"), SimAprs::Analog("B", 0, 1, "y")}, {});
  ASSERT_TRUE(Download());
  EXPECT_FALSE(ModCommFun::AprsMode);
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
  EXPECT_EQ(gridFills, 0);
  // Closing the port is not treated as a communication error: the download stops without a message
  // and without filling the grids.
  EXPECT_TRUE(closing.messages.empty());
}

TEST_F(AprsDownloadTest, VanishingDeviceEndsTheDownload) {
  aprs.SetLists({SimAprs::Analog("A", 0, 1, "x")}, {});
  sim.Inject(SimRadio::Fault::Vanish, SimRadio::Command('M'));
  ASSERT_TRUE(Download());
  const auto texts = ui.Texts();
  ASSERT_EQ(texts.size(), 1u);
  // rfind with position 0 tests for a prefix, so more text may follow the message. The size check
  // above makes sure that the loss is reported only once.
  EXPECT_EQ(texts[0].rfind("Communication failed!", 0), 0u);
  EXPECT_FALSE(ModCommFun::AprsMode);
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
  EXPECT_EQ(gridFills, 0);
}

TEST_F(AprsDownloadTest, PortThatCannotBeOpened) {
  ModFun_Pro::CommType = ModFun_Pro::kNoTransfer;
  EXPECT_FALSE(ModCommFun::OpenAprsCommPort());  // only for reads and writes
  // Refusing because no transfer is chosen is silent; only a port that really fails to open brings
  // a message.
  EXPECT_TRUE(ui.messages.empty());

  Mod_basComm::CommPortNo = folders.User("no-such-tty");
  ModFun_Pro::CommType = ModFun_Pro::kReadCodeplug;
  EXPECT_FALSE(ModCommFun::OpenAprsCommPort());
  ASSERT_EQ(ui.messages.size(), 1u);
  // The message names the port on its second line, and further text may come after it.
  EXPECT_EQ(ui.messages[0].text.rfind("Cannot Open Communication Port.\n" + Mod_basComm::CommPortNo, 0), 0u);
  EXPECT_EQ(Mod_basComm::CommPortHandle, 0);
}

TEST_F(AprsDownloadTest, ChineseMessages) {
  ModFunLang::LangIndex = 2;
  // Three unanswered online commands lead to the same ending as in English, so this checks that
  // the text follows the language index. SetUp puts the index back to 1 for the next test.
  sim.Inject(SimRadio::Fault::Silence, SimRadio::Command('k'), 3);
  ASSERT_TRUE(Download());
  ExpectEndedWith("读取失败。");
}

}  // namespace
