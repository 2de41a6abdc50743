#include "file/data_stream.h"
#include "model/codeplug.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "model/packed_contact.h"
#include "model/stored_form.h"
#include "platform/locale.h"
#include "platform/ui_show.h"
#include "support/lcid_guard.h"
#include "support/scripted_ui.h"

using namespace Mod_FileVersionFun;

namespace {

std::vector<uint8_t> B(std::initializer_list<int> v) {
  std::vector<uint8_t> out;
  for (int x : v) out.push_back(static_cast<uint8_t>(x));
  return out;
}

std::vector<uint8_t> Written(StreamWriter& w) {
  auto s = w.Written();
  return std::vector<uint8_t>(s.begin(), s.end());
}

}  // namespace

TEST(DataStreamRead, Integers) {
  auto buf = B({0x10, 0x27, 0x00, 0x34, 0x12, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0xFF});
  StreamReader r(buf);
  EXPECT_EQ(r.File_Get_Long(3), 10000);
  EXPECT_EQ(r.Pos(), 3u);
  EXPECT_EQ(r.File_Get_Int(2), 4660);
  // Two-byte integers read unsigned: 0xFFFF is 65,535, 0x8000 is 32,768 (no overflow).
  EXPECT_EQ(r.File_Get_Int(2), 65535);
  EXPECT_EQ(r.File_Get_Int(2), 32768);
  EXPECT_EQ(r.File_Get_Long(4), -1);
  EXPECT_TRUE(r.AtEnd());
}

TEST(DataStreamRead, IntOfOtherWidthReadsOneByteAndAdvancesByWidth) {
  auto buf = B({7, 9, 9, 5});
  StreamReader r(buf);
  EXPECT_EQ(r.File_Get_Int(1), 7);
  EXPECT_EQ(r.Pos(), 1u);
  EXPECT_EQ(r.File_Get_Int(3), 9);
  EXPECT_EQ(r.Pos(), 4u);
}

TEST(DataStreamRead, SignedIntAndDouble) {
  auto buf = B({0xFF, 0xFF, 0xB4, 0xF2, 0x97, 0x02});
  StreamReader r(buf);
  EXPECT_EQ(r.File_Get_SignedInt(2), -1);
  EXPECT_EQ(r.Pos(), 2u);
  EXPECT_DOUBLE_EQ(r.File_Get_Double(5, 4), 435.125);
}

TEST(DataStreamRead, EveryPrimitiveRefusesToReadPastTheEnd) {
  auto buf = B({1, 2, 3});
  struct Case {
    const char* name;
    void (*read)(StreamReader&);
  } cases[] = {
      {"Long4", [](StreamReader& r) { r.File_Get_Long(4); }},
      {"Int2 at end", [](StreamReader& r) { r.Skip(2); r.File_Get_Int(2); }},
      {"Byte at end", [](StreamReader& r) { r.Skip(3); r.File_Get_Byte(); }},
      {"Double", [](StreamReader& r) { r.File_Get_Double(5, 4); }},
      {"Fixed text", [](StreamReader& r) { r.File_Get_Byte_Data_Str(4, 0); }},
      {"Variable text without end", [](StreamReader& r) { r.File_Get_Byte_Data_Str(0, 16); }},
      {"Bytes", [](StreamReader& r) { r.File_Get_Bytes(4); }},
      {"SetPos", [](StreamReader& r) { r.SetPos(4); }},
  };
  for (const Case& c : cases) {
    StreamReader r(buf);
    EXPECT_THROW(c.read(r), StreamError) << c.name;
  }
}

TEST(DataStreamRead, Texts) {
  auto buf = B({'A', 'B', 'C', 0, 0, 0, 0, 0});
  {
    StreamReader r(buf);
    EXPECT_EQ(r.File_Get_Byte_Data_Str(8, 0), std::u16string(u"ABC\0", 4));
    EXPECT_EQ(r.Pos(), 8u);
  }
  {
    StreamReader r(buf);
    EXPECT_EQ(r.File_Get_Byte_Data_Str(0, 16), std::u16string(u"ABC\0", 4));
    EXPECT_EQ(r.Pos(), 4u);
    // An empty variable text takes exactly one byte.
    EXPECT_EQ(r.File_Get_Byte_Data_Str(0, 16), std::u16string(u"\0", 1));
    EXPECT_EQ(r.Pos(), 5u);
  }
  {
    // A variable text of exactly m bytes has no end byte and advances m.
    auto b2 = B({'W', 'X', 'Y', 'Z', 'Q'});
    StreamReader r(b2);
    EXPECT_EQ(r.File_Get_Byte_Data_Str(0, 4), std::u16string(u"WXYZ\0", 5));
    EXPECT_EQ(r.Pos(), 4u);
  }
}

TEST(DataStreamRead, TextIntoFixedField) {
  auto buf = B({'A', 'B', 0, 'H', 'E', 'L', 'L', 'O', 0});
  StreamReader r(buf);
  FixedText<4> f;
  r.File_Get_Byte_Data_Str(f, 0, 4);
  EXPECT_EQ(f.raw(), std::u16string_view(u"AB\0 ", 4));
  // A text that fills the field loses its zero character.
  r.File_Get_Byte_Data_Str(f, 0, 8);
  EXPECT_EQ(f.raw(), u"HELL");
  EXPECT_TRUE(r.AtEnd());
}

TEST(DataStreamRead, NoLengthGivenIsAnErrorMessageAndOneByte) {
  UI::ScriptedUI ui;
  auto buf = B({0, 'A'});
  StreamReader r(buf);
  Notices told;
  r.TellTo(&told);
  EXPECT_EQ(r.File_Get_Byte_Data_Str(0, 0), std::u16string(u"\0", 1));
  EXPECT_EQ(r.Pos(), 1u);
  EXPECT_TRUE(ui.Texts().empty()) << "the reader shows nothing itself";
  UI::Show(told);
  ASSERT_EQ(ui.Texts().size(), 1u);
  EXPECT_EQ(ui.Texts()[0], "File_Get_Byte_Data_Str Error");
}

TEST(DataStreamRead, AnsiTextInTheSystemCodePage) {
  TestSupport::LCIDGuard chinese("804");
  auto buf = B({0xD6, 0xD0, 0xCE, 0xC4, 0});   // two Chinese characters in CP936
  StreamReader r(buf);
  EXPECT_EQ(r.File_Get_Byte_Data_Str(0, 16), std::u16string(u"\u4E2D\u6587\0", 3));
}

TEST(DataStreamRead, PackedContact) {
  // Header of Code 12,345, ID 1, Call_Type 1, Ring 0, then six empty texts (six 7-bit zeros
  // = 42 bits = 6 bytes), so the record ends on byte 12.
  auto buf = B({0x39, 0x30, 0x00, 0x01, 0x00, 0x10, 0, 0, 0, 0, 0, 0});
  StreamReader r(buf);
  std::size_t p = 0;
  Contact c = r.File_Get_Contact(p);
  EXPECT_EQ(c.Code, 12345);
  EXPECT_EQ(c.ID, 1);
  EXPECT_EQ(c.Call_Type, 1);
  EXPECT_EQ(c.Ring, 0);
  EXPECT_EQ(c.Valid, 1);
  EXPECT_EQ(c.MyFriend, 0);
  EXPECT_EQ(c.Name[0], 0);
  EXPECT_EQ(p, 12u);
}

TEST(DataStreamRead, PackedContactsMatchThePacker) {
  // Records written by the packer of the data model read back through the stream reader.
  static CodeplugData* d = new CodeplugData;
  ClearCodeplugData(*d);
  Contact& a = d->Contacts[0];
  a.ID = 0x12345;
  a.Valid = 1;
  a.Call_Type = 2;
  a.Ring = 3;
  a.Code = 0xABCDEF;
  a.Name.Set(u"Alpha");
  a.City.Set(u"Town");
  a.CallSign.Set(u"DL1ABC");
  a.Prov.Set(u"");
  a.Country.Set(u"Germany");
  a.Remarks.Set(u"x");
  Contact& b = d->Contacts[1];
  b.ID = 2;
  b.Valid = 1;
  b.Name.Set(u"Bravo");
  auto res = Mod_Contact_Compression::SetCompressionByContacts(*d);
  ASSERT_TRUE(res.ok);
  auto data = Mod_Contact_Compression::ContactCompressData();
  StreamReader r(data.subspan(0, static_cast<std::size_t>(Mod_Contact_Compression::ContactCompressLen)));
  std::size_t p = 0;
  Contact x = r.File_Get_Contact(p);
  EXPECT_EQ(x.ID, 0x12345);
  EXPECT_EQ(x.Code, 0xABCDEF);
  EXPECT_EQ(x.Call_Type, 2);
  EXPECT_EQ(x.Ring, 3);
  EXPECT_EQ(x.Name.raw().substr(0, 6), std::u16string_view(u"Alpha\0", 6));
  EXPECT_EQ(x.CallSign.raw().substr(0, 7), std::u16string_view(u"DL1ABC\0", 7));
  EXPECT_EQ(x.Country.raw().substr(0, 8), std::u16string_view(u"Germany\0", 8));
  Contact y = r.File_Get_Contact(p);
  EXPECT_EQ(y.ID, 2);
  EXPECT_EQ(y.Name.raw().substr(0, 6), std::u16string_view(u"Bravo\0", 6));
  // The stream length is the last position plus one.
  EXPECT_EQ(p + 1, static_cast<std::size_t>(Mod_Contact_Compression::ContactCompressLen));
}

TEST(DataStreamRead, PackedTextWithoutEndIsRefused) {
  auto buf = B({0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0xFF});
  StreamReader r(buf);
  std::size_t p = 0;
  EXPECT_THROW(r.File_Get_Contact(p), StreamError);
  std::size_t q = 6;
  int bit = 0;
  EXPECT_THROW(r.File_Get_Contact_Str(q, bit), StreamError);
}

TEST(DataStreamRead, PackedTextAcrossBytes) {
  // "AB" then end: 'A' = 0x41 bits 0..6, 'B' = 0x42 bits 7..13, 0 bits 14..20.
  uint32_t bits = 0x41u | (0x42u << 7);
  auto buf = B({static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF), static_cast<int>(bits >> 16)});
  StreamReader r(buf);
  std::size_t p = 0;
  int bit = 0;
  EXPECT_EQ(r.File_Get_Contact_Str(p, bit), std::u16string(u"AB\0", 3));
  EXPECT_EQ(p, 2u);
  EXPECT_EQ(bit, 5);
}

TEST(DataStreamWrite, Integers) {
  StreamWriter w;
  w.File_Set_Long(10000, 3);
  w.File_Set_Double(435.125, 5, 4);
  w.File_Set_Int(4660, 2);
  w.File_Set_Word(-1, 2);
  w.File_Set_Long(255, 1);
  w.File_Set_Byte(ToFileByte(256));
  w.File_Set_Byte(ToFileByte(300));
  w.File_Set_Byte(ToFileByte(-5));
  EXPECT_EQ(Written(w), B({0x10, 0x27, 0x00, 0xB4, 0xF2, 0x97, 0x02, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0, 44, 0}));
}

TEST(DataStreamWrite, DecimalsRoundToTheExactUnit) {
  StreamWriter w;
  w.File_Set_Double(145.525, 5, 4);      // 14,552,500 although 145.525 * 1e5 is not exact
  w.File_Set_Double(1234.5, 1, 2);       // 12,345
  w.File_Set_Double(0.000025, 5, 3);     // 2.5 rounds half to even: 2
  StreamReader r(w.Written());
  EXPECT_EQ(r.File_Get_Long(4), 14552500);
  EXPECT_EQ(r.File_Get_Long(2), 12345);
  EXPECT_EQ(r.File_Get_Long(3), 2);
}

TEST(DataStreamWrite, RefusedValuesWriteNothing) {
  StreamWriter w;
  EXPECT_THROW(w.File_Set_Long(-1, 2), StreamError);
  EXPECT_THROW(w.File_Set_Int(-1, 2), StreamError);
  EXPECT_THROW(w.File_Set_Int(70000, 2), StreamError);
  EXPECT_THROW(w.File_Set_Double(-0.5, 5, 4), StreamError);
  EXPECT_THROW(w.File_Set_Double(30000.0, 5, 4), StreamError);   // 3e9 beyond 32 bits
  // A value wider than its field is refused, never cut to another value.
  EXPECT_THROW(w.File_Set_Long(300, 1), StreamError);
  EXPECT_THROW(w.File_Set_Long(0x1000000, 3), StreamError);
  EXPECT_THROW(w.File_Set_Long(-65536, 2), StreamError);
  EXPECT_THROW(w.File_Set_Double(200.0, 5, 3), StreamError);     // 20,000,000 beyond 3 bytes
  EXPECT_THROW(w.PatchLong(0, 70000, 2), StreamError);
  EXPECT_EQ(w.Pos(), 0u);
  // The widest values fit.
  w.File_Set_Long(0xFFFFFF, 3);
  w.File_Set_Double(167.77215, 5, 3);
  w.File_Set_Long(0xFFFFFFFFLL, 4);
  EXPECT_EQ(Written(w), B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(DataStreamWrite, Texts) {
  StreamWriter w;
  w.File_Set_Byte_Data_Str(std::u16string_view(u"ABCDE"), 0, 4);
  w.File_Set_Byte_Data_Str(std::u16string_view(u"AB"), 0, 4);
  FixedText<8> model;
  model.ClearNul();
  model.Set(u"R440MB");
  w.File_Set_Byte_Data_Str(model, 8, 0);
  // Trailing blanks and anything after the zero character never reach the file.
  w.File_Set_Byte_Data_Str(std::u16string_view(u"XY\0ZZ  ", 7), 0, 16);
  w.File_Set_Byte_Data_Str(std::u16string_view(u"Q   "), 0, 16);
  EXPECT_EQ(Written(w), B({'A', 'B', 'C', 'D', 'A', 'B', 0, 'R', '4', '4', '0', 'M', 'B', 0, 0, 'X', 'Y', 0, 'Q', 0}));
}


// A text without a width is written whole with its end byte, and the complaint goes to the
// list the writer tells, in the order of the calls, after what the list held before.
TEST(DataStreamWrite, NoWidthGivenIsAComplaintToTheListTold) {
  StreamWriter w;
  Notices told{{.detail = "before"}};
  w.TellTo(&told);
  w.File_Set_Byte_Data_Str(std::u16string_view(u"AB"), 0, 0);
  w.File_Set_Double(1.5, 12, 4);
  EXPECT_EQ(Written(w), B({'A', 'B', 0, 0, 0, 0, 0}));
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[1].Message(), "File_Set_Byte_Data_Str Error");
  EXPECT_EQ(told[2].Message(), "GetValid_Ddl Error!");
  // Without a list the writer goes on all the same.
  StreamWriter quiet;
  quiet.File_Set_Byte_Data_Str(std::u16string_view(u"C"), 0, 0);
  EXPECT_EQ(Written(quiet), B({'C', 0}));
}
TEST(DataStreamWrite, DoubleByteTextsAreNeverCutInsideACharacter) {
  TestSupport::LCIDGuard chinese("804");
  StreamWriter w;
  // Three characters of two bytes each into 5 bytes.
  w.File_Set_Byte_Data_Str(std::u16string_view(u"\u4E2D\u6587\u5B57"), 5, 0);
  w.File_Set_Byte_Data_Str(std::u16string_view(u"\u4E2D\u6587\u5B57"), 0, 5);
  auto out = Written(w);
  EXPECT_EQ(out, B({0xD6, 0xD0, 0xCE, 0xC4, 0, 0xD6, 0xD0, 0xCE, 0xC4, 0}));
  // The variable text reads back with the same length as it was written.
  StreamReader r(out);
  r.Skip(5);
  EXPECT_EQ(r.File_Get_Byte_Data_Str(0, 5), std::u16string(u"\u4E2D\u6587\0", 3));
  EXPECT_TRUE(r.AtEnd());
}

// While texts are settled, each field the writer stores takes what the reader makes of its
// bytes; without, the field is left as it was; Restore puts back what was settled.
TEST(DataStreamWrite, SettledTextsTakeTheFormTheReaderGivesBack) {
  const struct {
    std::u16string live;
    int n, m;
    std::u16string asRead;
  } cases[] = {
      {u"AB      ", 8, 0, std::u16string(u"AB\0     ", 8)},           // blanks after the text
      {u"        ", 8, 0, std::u16string(u"\0       ", 8)},           // all blanks
      {std::u16string(u"AB\0     ", 8), 8, 0, std::u16string(u"AB\0     ", 8)},  // already so
      {u"ABCDEFGH", 8, 0, u"ABCDEFGH"},                                // full width: no end mark
      {u"Q       ", 0, 8, std::u16string(u"Q\0      ", 8)},            // a text of at most m bytes
      {u"AB  CD  ", 8, 0, std::u16string(u"AB  CD\0 ", 8)},           // inner blanks stay
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf::ToU8(c.live));
    FixedText<8> field;
    std::copy(c.live.begin(), c.live.end(), field.c.begin());
    {
      StreamWriter plain;
      plain.File_Set_Byte_Data_Str(field, c.n, c.m);
      EXPECT_EQ(std::u16string(field.raw()), c.live);
    }
    Mod_FileVersionFun::StoredTexts settled;
    StreamWriter w;
    w.File_Set_Byte_Data_Str(field, c.n, c.m);
    EXPECT_EQ(std::u16string(field.raw()), c.asRead);
    FixedText<8> back;
    StreamReader r(w.Written());
    r.File_Get_Byte_Data_Str(back, c.n, c.m);
    EXPECT_EQ(back, field);
    settled.Restore();
    EXPECT_EQ(std::u16string(field.raw()), c.live);
  }
  EXPECT_EQ(Mod_FileVersionFun::StoredTexts::Active(), nullptr);
}

TEST(DataStreamWrite, TextRoundTrip) {
  const std::u16string texts[] = {u"", u"A", u"Hello World", u"0123456789ABCDEF"};
  for (const auto& t : texts) {
    StreamWriter w;
    w.File_Set_Byte_Data_Str(std::u16string_view(t), 0, 16);
    w.File_Set_Byte_Data_Str(std::u16string_view(t), 16, 0);
    StreamReader r(w.Written());
    EXPECT_EQ(r.File_Get_Byte_Data_Str(0, 16), t + u'\0') << Utf::ToU8(t);
    EXPECT_EQ(r.File_Get_Byte_Data_Str(16, 0), t + u'\0') << Utf::ToU8(t);
    EXPECT_TRUE(r.AtEnd());
  }
}

TEST(DataStreamWrite, GrowsPastAnyInitialSize) {
  StreamWriter w(16);
  std::vector<uint8_t> block(100000, 0x5A);
  w.File_Set_Bytes(block);
  w.File_Set_Bytes(block, 10);
  w.File_Set_Byte(1);
  EXPECT_EQ(w.Pos(), 100011u);
  auto out = w.Take();
  EXPECT_EQ(out.size(), 100011u);
  EXPECT_EQ(out[99999], 0x5A);
  EXPECT_EQ(out[100010], 1);
  EXPECT_EQ(w.Pos(), 0u);
}

TEST(DataStreamScale, GetValidDdl) {
  UI::ScriptedUI ui;
  Notices told;
  EXPECT_EQ(GetValid_Ddl(1, &told), 10.0);
  EXPECT_EQ(GetValid_Ddl(5, &told), 100000.0);
  EXPECT_EQ(GetValid_Ddl(9, &told), 1e9);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(GetValid_Ddl(10, &told), 0.0);
  EXPECT_TRUE(ui.Texts().empty()) << "the scale shows nothing itself";
  UI::Show(told);
  ASSERT_EQ(ui.Texts().size(), 1u);
  EXPECT_EQ(ui.Texts()[0], "GetValid_Ddl Error!");
}

// ---- walking a sequential description ------------------------------------------------------

namespace {

// A record as a sibling-file reader would describe it: fields in stream order, two of them
// stored only from data version 1003 on, one of those absent as 7.
struct Probe {
  int16_t count;
  uint8_t flags;
  double freq;
  FixedText<6> name;
  std::array<int16_t, 3> steps;
  uint8_t late;
  int32_t lateCode;
};

const StoredForm::Field kProbe[] = {
    HV_STREAM(Probe, count, StoredForm::UnsignedLE(2)),
    HV_STREAM(Probe, flags, StoredForm::kU8),
    HV_STREAM(Probe, freq, StoredForm::ScaledDecimal(4, 5)),
    HV_STREAM(Probe, name, StoredForm::ZeroEndedText(6)),
    HV_STREAM(Probe, steps, StoredForm::kS2),
    HV_STREAM(Probe, late, StoredForm::kU8, 1003, 7),
    HV_STREAM(Probe, lateCode, StoredForm::UnsignedLE(3), 1003),
};

Probe SampleProbe() {
  Probe p{};
  p.count = 513;
  p.flags = 9;
  p.freq = 145.5;
  p.name.Set(std::string_view("AB"));
  p.steps = {-1, 2, 300};
  p.late = 4;
  p.lateCode = 0x123456;
  return p;
}

}  // namespace

TEST(DataStreamFields, WriterAndReaderWalkOneDescription) {
  StreamWriter w(16, 1252);
  const Probe p = SampleProbe();
  WriteFields(w, kProbe, &p);
  EXPECT_EQ(Written(w), B({0x01, 0x02, 0x09, 0xF0, 0x03, 0xDE, 0x00, 'A', 'B', 0x00, 0xFF, 0xFF, 0x02, 0x00, 0x2C,
                           0x01, 0x04, 0x56, 0x34, 0x12}));
  const std::vector<uint8_t> bytes = Written(w);
  StreamReader r(bytes, 1252);
  Probe q{};
  ReadFields(r, kProbe, &q, 1050);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(q.count, 513);
  EXPECT_EQ(q.flags, 9);
  EXPECT_DOUBLE_EQ(q.freq, 145.5);
  EXPECT_EQ(q.name.raw(), std::u16string_view(u"AB\0   ", 6));
  EXPECT_EQ(q.steps, (std::array<int16_t, 3>{-1, 2, 300}));
  EXPECT_EQ(q.late, 4);
  EXPECT_EQ(q.lateCode, 0x123456);
}

TEST(DataStreamFields, FieldsAVersionLacksTakeTheirAbsentValueAndConsumeNothing) {
  StreamWriter w(16, 1252);
  const Probe p = SampleProbe();
  WriteFields(w, std::span<const StoredForm::Field>(kProbe, 5), &p);   // as a file of version 1002 holds it
  const std::vector<uint8_t> bytes = Written(w);
  StreamReader r(bytes, 1252);
  Probe q = SampleProbe();
  q.late = 99;
  q.lateCode = 99;
  ReadFields(r, kProbe, &q, 1002);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(q.late, 7);
  EXPECT_EQ(q.lateCode, 0);
}

TEST(DataStreamFields, ARefusalNamesTheField) {
  StreamWriter w(16, 1252);
  Probe p = SampleProbe();
  p.lateCode = -5;   // an unsigned form cannot hold it
  try {
    WriteFields(w, kProbe, &p);
    FAIL() << "no refusal";
  } catch (const StreamError& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("lateCode: ")) << e.what();
  }
}
