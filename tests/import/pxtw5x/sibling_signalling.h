#pragma once
// The signalling sections as the PXTW5X layout and the R150HB family write them alike: one test
// file's values in the 5-tone, DTMF, 2-tone, alarm and one-touch sections, and what their parse
// leaves in a group's records.
#include <string>

#include <gtest/gtest.h>

#include "import/pxtw5x/pxtw5x_fixture.h"
#include "support/sibling_fixture.h"

namespace SiblingSignalling {

// The values; `code` ("InfoStart" or "InfoEnd") is the 5-tone code written with its tones.
inline void Add(SiblingFixture::Pxtw5xInput& in, const std::string& code) {
  using SiblingFixture::Entry;
  in.lists["5Tone.InfoCode"].entries.push_back(
      Entry{.index = 16, .fields = {{"CodeType", int64_t{1}}, {"UncodeAck", int64_t{2}}, {"ToneCount", int64_t{3}},
                                    {"Tones", std::string("ABCDEFGHIJKLM")}, {"ToneShow", std::string("show")}}});
  in.values["5Tone." + code + ".ToneCount"] = int64_t{4};
  in.values["5Tone." + code + ".Tones"] = std::string(40, '7');   // a full field: no zero byte
  in.values["5Tone." + code + ".ToneSet"] = int64_t{5};
  in.values["5Tone." + code + ".ToneLong"] = int64_t{6};
  in.lists["5Tone.Info"].entries.push_back(Entry{
      .index = 100, .fields = {{"ToneLong", int64_t{90}}, {"Tones", std::string("123")}, {"ToneShow", std::string("S")}}});
  in.lists["DTMF.EncInfo"].entries.push_back(
      Entry{.index = 15, .fields = {{"Length", int64_t{3}}, {"Code", std::string("*#1")}}});
  in.values["DTMF.Kill.Length"] = int64_t{2};
  in.values["DTMF.Kill.Code"] = std::string("99");
  in.values["DTMF.ID"] = std::string("123");
  in.values["DTMF.D_Code"] = int64_t{8};
  in.lists["2Tone.Inf"].entries.push_back(
      Entry{.index = 24, .fields = {{"FirstTone", 1234.5}, {"SecondTone", 6553.5}, {"ToneShow", std::string("2T")}}});
  in.values["Alert.AnaChan"] = int64_t{4001};
  in.values["Alert.CallCode"] = int64_t{0x12345678};
  for (int i = 0; i < 4; ++i) in.values["OneKey.Q_Call" + std::to_string(i) + ".Kind"] = int64_t{i % 2};
  in.values["OneKey.Q_Call1.Call_ID"] = int64_t{300};
  in.values["OneKey.Q_Call3.Call_ID"] = int64_t{32767};
  in.lists["OneKey.S_Content"].entries.push_back(Entry{.index = 31, .fields = {{"Content", std::string("status")}}});
  in.lists["OneKey.OneKeys"].entries.push_back(
      Entry{.index = 17, .fields = {{"Kind", int64_t{2}}, {"CallList", int64_t{65535}}, {"Content_ID", int64_t{9}}}});
}

// What the parse of Add's values left; `endCode`: the end code carries the tones (the start
// code's count is 0).
template <class Tone5, class Dtmf, class Tone2, class Alert, class OneKey>
void Expect(const Tone5& t, const Dtmf& m, const Tone2& two, const Alert& alert, const OneKey& k, bool endCode) {
  using Pxtw5xTest::Clean;
  EXPECT_EQ(t.InfoCode[15].ToneCount, 3);
  EXPECT_EQ(Clean(t.InfoCode[15].Tones), "ABCDEFGHIJKLM");
  EXPECT_EQ(Clean(t.InfoCode[15].ToneShow), "show");
  EXPECT_EQ(Clean(t.InfoCode[0].Tones), "");   // the default of the codes not listed
  const auto& code = endCode ? t.InfoEnd : t.InfoStart;
  EXPECT_EQ((endCode ? t.InfoStart : t.InfoEnd).ToneCount, 0);
  EXPECT_EQ(code.ToneCount, 4);
  EXPECT_EQ(Clean(code.Tones), std::string(40, '7'));
  EXPECT_EQ(code.ToneSet, 5);
  EXPECT_EQ(code.ToneLong, 6);
  EXPECT_EQ(t.Info[99].Valid, 1);
  EXPECT_EQ(t.Info[99].ID, 100);
  EXPECT_EQ(t.Info[99].ToneLong, 90);
  EXPECT_EQ(Clean(t.Info[99].Tones), "123");
  EXPECT_EQ(Clean(t.Info[99].ToneShow), "S");
  EXPECT_EQ(t.Info[0].Valid, 0);   // not listed
  EXPECT_EQ(t.Info[0].ID, 1);
  EXPECT_EQ(t.Info[0].ToneLong, 70);

  EXPECT_EQ(m.EncInfo[15].Length, 3);
  EXPECT_EQ(Clean(m.EncInfo[15].Code), "*#1");
  EXPECT_EQ(m.Kill.Length, 2);
  EXPECT_EQ(Clean(m.Kill.Code), "99");
  EXPECT_EQ(m.Stun.Length, 0);
  EXPECT_EQ(Clean(m.ID), "123");
  EXPECT_EQ(m.D_Code, 8);

  const auto& inf = two.Inf[23];
  EXPECT_EQ(inf.Valid, 1);
  EXPECT_EQ(inf.ID, 24);
  EXPECT_DOUBLE_EQ(inf.FirstTone, 1234.5);
  EXPECT_DOUBLE_EQ(inf.SecondTone, 6553.5);
  EXPECT_EQ(two.Inf[0].ID, 1);

  EXPECT_EQ(alert.AnaChan, 4001);
  EXPECT_EQ(alert.CallCode, 0x12345678);

  EXPECT_EQ(k.Q_Call[1].Kind, 1);
  EXPECT_EQ(k.Q_Call[1].Call_ID, 300);
  EXPECT_EQ(k.Q_Call[3].Call_ID, 32767);
  EXPECT_EQ(k.Q_Call[0].Call_ID, 0);
  EXPECT_EQ(k.S_Content[31].Valid, 1);
  EXPECT_EQ(k.S_Content[31].ID, 32);
  EXPECT_EQ(Clean(k.S_Content[31].Content), "status");
  EXPECT_EQ(k.S_Content[0].ID, 1);
  EXPECT_EQ(k.OneKeys[17].Kind, 2);
  EXPECT_EQ(k.OneKeys[17].CallList, 65535);
  EXPECT_EQ(k.OneKeys[17].Content_ID, 9);
  EXPECT_EQ(k.OneKeys[13].MenuType, 1);   // the defaults of the keys not listed
  EXPECT_EQ(k.OneKeys[16].MenuType, 4);
  EXPECT_EQ(k.OneKeys[16].CallAttr, 1);
}

}  // namespace SiblingSignalling
