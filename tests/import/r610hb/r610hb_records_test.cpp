// The R610HB record descriptions against the model's raw layout: every record's size, the
// offsets of the groups and fields that the older files and the .dcf export place by position,
// texts written blank-padded and read back trimmed, and the band texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/r610hb/r610hb_records.h"
#include "model/conversions.h"

namespace {

using StoredForm::LayoutOf;
using StoredForm::StoredOffset;

// layout describes a record's stored form, and bytes is the length that form must have in a file,
// which can differ from the record's size in memory.
struct SizeCase {
  const StoredForm::Layout& layout;
  std::size_t bytes;
};

TEST(R610HBRecords, EveryDescriptionHasTheRawSizeOfItsRecord) {
  // Records are nested, so sizes depend on each other: the 1212 bytes of R610HB_alert_Information
  // are part of the 12642 of R610HB_DataHead, and a byte gained in the group lengthens the header
  // too.
  const SizeCase cases[] = {
      {LayoutOf<R610HB_DataHead>(), 12642},        {LayoutOf<R610HB_OldDataHead>(), 13042},
      {LayoutOf<R610HB_Tone5Data>(), 8189},        {LayoutOf<R610HB_InfoCode>(), 48},
      {LayoutOf<R610HB_Tone5Info>(), 72},          {LayoutOf<R610HB_DTMFData>(), 399},
      {LayoutOf<R610HB_DTMFCode>(), 18},           {LayoutOf<R610HB_Tone2Data>(), 1096},
      {LayoutOf<R610HB_tone2inf>(), 44},           {LayoutOf<R610HB_Option>(), 240},
      {LayoutOf<R610HB_alert_Information>(), 1212}, {LayoutOf<R610HB_QiuckCall>(), 4},
      {LayoutOf<R610HB_StatusInformation>(), 36},  {LayoutOf<R610HB_OneKeys>(), 18},
      {LayoutOf<R610HB_ChannelData>(), 214},       {LayoutOf<R610HB_SelfCodeData>(), 37},
      {LayoutOf<R610HB_Zone>(), 611},              {LayoutOf<R610HB_ScanList>(), 298},
      {LayoutOf<R610HB_CommunicationUnit>(), 52},  {LayoutOf<R610HB_Contact>(), 172},
      {LayoutOf<R610HB_SMSData>(), 306},           {LayoutOf<R610HB_Fmdata>(), 30},
      {LayoutOf<R610HB_GCall_List>(), 297},        {Mod_Data_Version::OldGCallListLayout(), 82},
      {LayoutOf<R610HB_EMG_Code>(), 8},            {LayoutOf<R610HB_Tone2_Decode>(), 53},
      {LayoutOf<R610HB_ToneTip>(), 8},             {LayoutOf<R610HB_APRS_Information>(), 145},
      {LayoutOf<R610HB_Optional_Ex>(), 106},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.layout.name);
    std::string why;
    EXPECT_TRUE(StoredForm::Validate(c.layout, &why)) << why;
    EXPECT_EQ(c.layout.storedSize, c.bytes);
    // A zeroed record writes exactly that many bytes.
    std::vector<uint8_t> zero(c.layout.recordSize, 0);
    // The buffer has 8 bytes to spare, so the count that Write returns has to come from the layout
    // and not from the length of the buffer. The zeroed record is sized by recordSize, the form in
    // memory that Write reads.
    std::vector<uint8_t> out(c.bytes + 8, 0xAA);
    EXPECT_EQ(StoredForm::Write(c.layout, zero.data(), out), c.bytes);
  }
}

// field is looked up by name, and at counts from the start of that record's stored form, not of
// the whole file. The compiler does not check these names, so a renamed member must be renamed
// here too.
struct OffsetCase {
  const StoredForm::Layout& layout;
  const char* field;
  std::size_t at;
};

TEST(R610HBRecords, GroupsAndFieldsSitWhereTheRawLayoutPutsThem) {
  // The offsets follow from the sizes in the test above: Tone5 starts at 14 and takes 8189 bytes,
  // so DTMF is at 8203; 399 more give Tone2 at 8602, 1096 more Option at 9698, and 240 more Alert
  // at 9938. In the older header, Tone5 and OneKeys sit 400 bytes later.
  const OffsetCase cases[] = {
      {LayoutOf<R610HB_DataHead>(), "Band", 8},          {LayoutOf<R610HB_DataHead>(), "Version", 10},
      {LayoutOf<R610HB_DataHead>(), "Tone5", 14},        {LayoutOf<R610HB_DataHead>(), "DTMF", 8203},
      {LayoutOf<R610HB_DataHead>(), "Tone2", 8602},      {LayoutOf<R610HB_DataHead>(), "Option", 9698},
      {LayoutOf<R610HB_DataHead>(), "Alert", 9938},      {LayoutOf<R610HB_DataHead>(), "Q_Call", 11150},
      {LayoutOf<R610HB_DataHead>(), "S_Content", 11166}, {LayoutOf<R610HB_DataHead>(), "OneKeys", 12318},
      {LayoutOf<R610HB_OldDataHead>(), "Tone5", 414},    {LayoutOf<R610HB_OldDataHead>(), "OneKeys", 12718},
      {LayoutOf<R610HB_Tone5Data>(), "UncodeTones2", 29}, {LayoutOf<R610HB_Tone5Data>(), "InfoCode", 45},
      {LayoutOf<R610HB_Tone5Data>(), "InfoStart", 813},  {LayoutOf<R610HB_Tone5Data>(), "Info", 957},
      {LayoutOf<R610HB_Tone5Data>(), "DefineTS", 8157},  {LayoutOf<R610HB_DTMFData>(), "EncStart", 288},
      {LayoutOf<R610HB_DTMFData>(), "Stun", 342},        {LayoutOf<R610HB_DTMFData>(), "InterCode", 360},
      {LayoutOf<R610HB_DTMFData>(), "ID", 372},          {LayoutOf<R610HB_DTMFData>(), "Beep", 375},
      {LayoutOf<R610HB_Tone2Data>(), "Decode_ACK", 16},  {LayoutOf<R610HB_Tone2Data>(), "Inf", 40},
      {LayoutOf<R610HB_Option>(), "pf", 32},             {LayoutOf<R610HB_Option>(), "Start_Char", 112},
      {LayoutOf<R610HB_Option>(), "Password_Char", 128}, {LayoutOf<R610HB_Option>(), "Voice_Note", 138},
      {LayoutOf<R610HB_Option>(), "DigiStunKillEn", 152}, {LayoutOf<R610HB_Option>(), "RemoteMoniEn", 154},
      {LayoutOf<R610HB_Option>(), "Start_Char2", 157},   {LayoutOf<R610HB_Option>(), "PfLongTime", 173},
      {LayoutOf<R610HB_Option>(), "AprsTxFreq", 178},    {LayoutOf<R610HB_Option>(), "ManDownWait", 186},
      {LayoutOf<R610HB_Option>(), "VfoScanFreq", 189},   {LayoutOf<R610HB_Option>(), "UhfAutoRep", 205},
      {LayoutOf<R610HB_Option>(), "Scan_Pri_Current", 235}, {LayoutOf<R610HB_Option>(), "File_Optimization", 239},
      {LayoutOf<R610HB_alert_Information>(), "AlarmContact", 40},
      {LayoutOf<R610HB_alert_Information>(), "SMS_Str", 212},
      {LayoutOf<R610HB_alert_Information>(), "D_Awake_Str", 962},
      {LayoutOf<R610HB_ChannelData>(), "Offset_Fre", 14}, {LayoutOf<R610HB_ChannelData>(), "Call_ID", 50},
      {LayoutOf<R610HB_ChannelData>(), "Name", 92},      {LayoutOf<R610HB_ChannelData>(), "Call_ID_Index", 108},
      {LayoutOf<R610HB_ChannelData>(), "R2ToneDecGroup", 114}, {LayoutOf<R610HB_ChannelData>(), "link_measure", 116},
      {LayoutOf<R610HB_Zone>(), "CurWorkCH", 506},       {LayoutOf<R610HB_Zone>(), "ZoneName", 520},
      {LayoutOf<R610HB_ScanList>(), "Scn_Mode", 21},     {LayoutOf<R610HB_ScanList>(), "CHs", 32},
      {LayoutOf<R610HB_ScanList>(), "Zone_Index", 34},   {LayoutOf<R610HB_ScanList>(), "CH_Index", 134},
      {LayoutOf<R610HB_Contact>(), "City", 26},          {LayoutOf<R610HB_Contact>(), "Code", 42},
      {LayoutOf<R610HB_Contact>(), "CallSign", 48},      {LayoutOf<R610HB_Contact>(), "Remarks", 91},
      {LayoutOf<R610HB_Contact>(), "MyFriend", 108},     {LayoutOf<R610HB_SMSData>(), "Context", 50},
      {LayoutOf<R610HB_GCall_List>(), "G_Call", 41},     {LayoutOf<R610HB_APRS_Information>(), "AprsTxPower", 22},
      {LayoutOf<R610HB_APRS_Information>(), "DigiUpChan", 23}, {LayoutOf<R610HB_APRS_Information>(), "DigiUpId", 39},
      {LayoutOf<R610HB_APRS_Information>(), "DigiAprsSlot", 44},
  };
  for (const OffsetCase& c : cases) {
    // Names the record as well as the field, since Tone5 and OneKeys occur in both headers.
    SCOPED_TRACE(std::string(c.layout.name) + "." + c.field);
    EXPECT_EQ(StoredOffset(c.layout, c.field), c.at);
  }
}

TEST(R610HBRecords, TextsAreWrittenBlankPaddedAndReadBackClean) {
  R610HB_Contact c{};
  // Set fills the rest of the field with blanks, while the texts left alone keep the zero bytes of
  // the empty braces.
  c.Name.Set(std::string_view("AB"));
  // Never assigned: zero bytes; assigned: blanks after the text.
  const std::vector<uint8_t> bytes = StoredForm::ToBytes(c);
  // An ASSERT, because the slices below read up to byte 40 and would run past the end of a shorter
  // buffer.
  ASSERT_EQ(bytes.size(), 172u);
  // Bytes 8 to 23 hold the name: two letters and 14 blanks. City starts at 26, as in the offsets
  // above, and its 15 bytes up to 40 are still zero.
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 24), "AB              ");
  EXPECT_EQ(std::string(bytes.begin() + 26, bytes.begin() + 41), std::string(15, '\0'));
  R610HB_Contact back{};
  ASSERT_EQ(StoredForm::Read(back, bytes), 172u);
  EXPECT_EQ(ModShowFreFun::RTrimNul(back.Name), "AB");
  EXPECT_EQ(ModShowFreFun::RTrimNul(back.City), "");
}

// R610HB's channel is the sibling channel stored up to rec_only: the members only the other
// models store stay out of its bytes, which end in 93 zero bytes, and a read leaves them as
// they were.
TEST(R610HBRecords, AChannelStoresTheSiblingChannelUpToRecOnly) {
  R610HB_ChannelData ch{};
  ch.ID = 7;
  ch.Valid = 1;
  ch.Name.Set(std::string_view("CH"));
  ch.rec_only = 1;
  // more matches ch in the stored members and differs only in six that R610HB does not store, so
  // equal bytes prove that none of the six is written.
  R610HB_ChannelData more = ch;
  more.AprsUpKind = 3;
  more.Offset_Fre_Ex = -5;
  more.roam_forbid = 1;
  more.SpareLong = -1;
  more.DisturE = 2;
  more.R5ToneEot = 9;
  const std::vector<uint8_t> bytes = StoredForm::ToBytes(ch);
  ASSERT_EQ(bytes.size(), 214u);
  EXPECT_EQ(StoredForm::ToBytes(more), bytes);
  EXPECT_EQ(bytes[120], 1);   // rec_only, the last stored member
  // The 121 bytes up to rec_only and these 93 zeros make up the record's 214.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 121, bytes.end()), std::vector<uint8_t>(93, 0));

  // Starts with values in the unstored members and clears two stored ones, so the read has to
  // bring ID back to 7 and rec_only to 1 without touching the others. An empty record would not
  // show whether a read resets them.
  R610HB_ChannelData back = more;
  back.ID = 0;
  back.rec_only = 0;
  ASSERT_EQ(StoredForm::Read(back, bytes), 214u);
  EXPECT_EQ(back.ID, 7);
  EXPECT_EQ(back.rec_only, 1);
  EXPECT_EQ(back.AprsUpKind, 3);
  EXPECT_EQ(back.Offset_Fre_Ex, -5);
  EXPECT_EQ(back.R5ToneEot, 9);
}

TEST(R610HBRecords, BandTexts) {
  // The texts must match character by character, and their spacing differs: band 1 has "400 -
  // 480MHz" where band 3 has "400-480MHz". Making them uniform breaks the match. Bands 0, 9 and -1
  // share one text, so even a negative value yields a range.
  const std::pair<int16_t, const char*> cases[] = {
      {1, "UHF {Rx(400 - 480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}"},
      {3, "UHF {Rx(400-480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}"},
      {4, "UHF {Rx(400-480MHz) Tx(420-450MHz)} MHF{Rx(222-225MHz) Tx(222-225MHz)} VHF{Rx(136-174MHz) Tx(144-148 MHz)}"},
      {8, "UHF{400-520MHz} MHF{222-225MHz} VHF{136-174MHz}"},
      {0, "UHF{400 - 480 MHz} VHF{136 - 174 MHz}"},
      {9, "UHF{400 - 480 MHz} VHF{136 - 174 MHz}"},
      {-1, "UHF{400 - 480 MHz} VHF{136 - 174 MHz}"},
  };
  for (const auto& [band, text] : cases) EXPECT_EQ(Mod_R610HB_Load_File_Fun::Get_Band_Text(band), text) << band;
}

}  // namespace
