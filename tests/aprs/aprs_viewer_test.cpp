// The APRS information viewer without a window: the .dat file against files written from the
// layout's offsets, the cell texts of the three grids, and the CSV export.
#include <filesystem>
#include <fstream>
#include <functional>

#include "aprs/core/aprs_grids.h"
#include "aprs/core/aprs_info_file.h"
#include "aprs_fixture.h"
#include "platform/codepage.h"
#include "fuzz/aprs_dat_check.h"
#include "support/aprs_dat_fixture.h"
#include <random>

namespace aprs_test {
namespace {

using TestSupport::DatPacket;
using TestSupport::DatWeather;

// Drives the APRS information file and the three grids through the global lists in ModAprs. Each
// test starts with cleared lists and an empty directory of its own. Byte images built from Packets
// and Weather go to disk through Write, are loaded into the lists, and are then either serialised
// back for a byte comparison or shown through AprsGrids::Grids as cell texts and CSV. Because the
// lists are shared state, a refused load is checked by comparing Serialise before and after it,
// and the grids are built again after a load before their row counts are checked.
class AprsViewerTest : public AprsTest {
 protected:
  void SetUp() override {
    AprsTest::SetUp();
    ModAprs::ClearAprsLists();
    dir_ = root_.parent_path() / "aprs-files";
    // Files left by an earlier test or run would otherwise still be here, and the missing-file and
    // failed-write cases depend on what the directory holds.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const auto p = dir_ / name;
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is handed to Load.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }
  static std::vector<uint8_t> Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector, so a comparison with the expected bytes
    // fails instead of throwing.
    return {std::istreambuf_iterator<char>(f), {}};
  }
  // A message, a position with every field, a digital report and a weather report.
  static std::vector<DatPacket> Packets() {
    DatPacket msg;
    msg.callSign = "OE3XYZ";
    msg.ssid = 7;
    msg.kind = 4;
    msg.rxTime = "2024-5-17 8:30:15";
    // The comma and the quotes are there for the CSV test, where the quotes must come out doubled
    // inside a quoted cell.
    msg.text = ":DL1ABC   :Hi, \"Joe\"";
    DatPacket pos;
    pos.callSign = "DL1ABC";
    pos.ssid = 9;
    pos.info = '!';
    pos.symbolTable = '/';
    pos.symbolCode = 91;
    pos.direction = 45;
    // 1500 lies above the change from metres to kilometres and 999 in the digital report lies just
    // below it, so the export shows both forms, 1.5Km and 999m.
    pos.distance = 1500;
    pos.percent = "80";
    pos.temperature = "21";
    pos.rxTime = "2024-12-1 23:5:0";
    pos.path = {"WIDE1-1", "WIDE2-1", "", ""};
    pos.text = "On the road";
    pos.course = "090";
    pos.speed = "10";
    pos.altitude = "001000";
    pos.latitude = "4903.50N";
    pos.longitude = "07201.75W";
    pos.kind = 2;
    // Kind 0 shares the second grid with the position but is shown differently: the call sign
    // keeps its padding and gets no SSID, and the text stays out of its cell.
    DatPacket digi;
    digi.callSign = "12ABCD";
    digi.direction = 0;
    digi.distance = 999;
    digi.rxTime = "2024-1-2 3:4:5";
    digi.text = "$GPRMC,123519";
    digi.latitude = "4807.038N";
    digi.kind = 0;
    return {msg, pos, digi};
  }
  // The fields not set here must come out as empty cells between the wind speed and the humidity.
  // Pressure fills the last column, which the CSV leaves without quotes.
  static std::vector<DatWeather> Weather() {
    DatWeather w;
    w.callSign = "WX7";
    w.ssid = 2;
    w.rxTime = "2024-5-17 9:0:0";
    w.wxTime = "17083000";
    w.windDir = "220";
    w.windSpeed = "004";
    w.humidity = "50";
    w.pressure = "09900";
    return {w};
  }
  std::filesystem::path dir_;
};

TEST_F(AprsViewerTest, FileOpensToTheRecordsWrittenAndSavesTheSameBytes) {
  const auto bytes = TestSupport::AprsDatBytes(3, 1, Packets(), Weather());
  const std::string path = Write("in.dat", bytes);
  ASSERT_TRUE(AprsInfoFile::Load(path));
  ASSERT_EQ(ModAprs::AprsPacketCount, 3);
  ASSERT_EQ(ModAprs::AprsWeatherCount, 1);
  const AprsPacketRecord& pos = ModAprs::AprsPacketList[1];
  EXPECT_EQ(pos.Valid, 1);
  // Call signs are padded with blanks to eight characters, and raw() shows the padding that a
  // trimmed comparison would hide.
  EXPECT_EQ(pos.CallSign.raw(), u"DL1ABC  ");
  EXPECT_EQ(pos.Ssid, 9);
  EXPECT_EQ(pos.InfoByte, '!');
  EXPECT_EQ(pos.SymbolTable, '/');
  EXPECT_EQ(pos.SymbolCode, 91);
  EXPECT_EQ(pos.Direction, 45);
  EXPECT_EQ(pos.Distance, 1500);
  EXPECT_EQ(ModShowFreFun::RTrimNul(pos.Path[1]), "WIDE2-1");
  EXPECT_EQ(pos.Path[2].raw(), std::u16string(9, u'\0'));  // nothing written: zero characters
  EXPECT_EQ(ModShowFreFun::RTrimNul(pos.Longitude), "07201.75W");
  EXPECT_EQ(pos.Kind, 2);
  EXPECT_EQ(ModShowFreFun::RTrimNul(ModAprs::AprsWeatherList[0].Pressure), "09900");
  // The entry after the last used one must equal a default record, so nothing spills over from the
  // three packets before it.
  EXPECT_TRUE(ModAprs::AprsPacketList[3] == AprsPacketRecord{});
  EXPECT_EQ(AprsInfoFile::Serialise(), bytes);

  const std::string out = (dir_ / "out.dat").string();
  ASSERT_TRUE(AprsInfoFile::Save(out));
  EXPECT_EQ(Read(out), bytes);
  // Empty lists save as zero bytes of the full length.
  ModAprs::ClearAprsLists();
  ASSERT_TRUE(AprsInfoFile::Save(out));
  // The second save goes to the same path, so this also shows that the packets written there
  // before are fully replaced.
  EXPECT_EQ(Read(out), std::vector<uint8_t>(TestSupport::kDatBytes, 0));
}

TEST_F(AprsViewerTest, DamagedFilesAreRefusedAndChangeNothing) {
  ASSERT_TRUE(AprsInfoFile::Load(Write("good.dat", TestSupport::AprsDatBytes(3, 1, Packets(), Weather()))));
  // This image of the good file is what the lists must still give after each refusal below, so a
  // load may not touch them until the whole file has been accepted.
  const auto before = AprsInfoFile::Serialise();
  auto shorter = TestSupport::AprsDatBytes(0, 0, {}, {});
  // The length must match exactly: one byte fewer and one byte more are both refused, even though
  // the counts are zero.
  shorter.pop_back();
  auto longer = TestSupport::AprsDatBytes(0, 0, {}, {});
  longer.push_back(0);
  auto badText = TestSupport::AprsDatBytes(1, 0, {DatPacket{}}, {});
  // The two counts take the first eight bytes, so this is the third byte of the first packet
  // entry. The count of 1 makes that entry a used one.
  badText[8 + 2] = 0x81;  // a byte the Western code page cannot hold
  // Two wrong lengths, a negative packet count, a weather count one above the accepted 513, and
  // the unreadable text.
  const struct { const char* name; std::vector<uint8_t> bytes; } files[] = {
      {"short.dat", shorter},
      {"long.dat", longer},
      {"neg.dat", TestSupport::AprsDatBytes(-1, 0, {}, {})},
      {"many.dat", TestSupport::AprsDatBytes(0, 514, {}, {})},
      {"text.dat", badText}};
  for (const auto& f : files) {
    // Declared inside the loop, so a message from the file before cannot satisfy the check that
    // this refusal gave a reason.
    std::string why;
    EXPECT_FALSE(AprsInfoFile::Load(Write(f.name, f.bytes), &why)) << f.name;
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(AprsInfoFile::Serialise(), before) << f.name;
  }
  // A directory and a missing file fail like damaged content and leave the lists alone; here the
  // reason argument is left out.
  EXPECT_FALSE(AprsInfoFile::Load(dir_.string()));
  EXPECT_FALSE(AprsInfoFile::Load((dir_ / "missing.dat").string()));
  EXPECT_EQ(AprsInfoFile::Serialise(), before);
  // The largest counts are sound.
  EXPECT_TRUE(AprsInfoFile::Load(Write("full.dat", TestSupport::AprsDatBytes(513, 513, {}, {}))));
}

TEST_F(AprsViewerTest, FailedWritesSaySoAndKeepWhatWasThere) {
  const std::string file = Write("plain", {1, 2, 3});
  const std::string inside = file + "/x.dat";  // a folder that is a file
  AprsGrids::Grids g;
  g.Build();
  std::string why;
  EXPECT_FALSE(AprsInfoFile::Save(inside, &why));
  EXPECT_FALSE(why.empty());
  // Without this the reason left by Save would make the check on the export pass even if ExportCsv
  // said nothing.
  why.clear();
  EXPECT_FALSE(AprsGrids::ExportCsv(g, inside, &why));
  EXPECT_FALSE(why.empty());
  // A target that cannot be replaced stays as it was.
  std::filesystem::create_directories(dir_ / "taken.dat" / "sub");
  // The target is a directory that is not empty, so neither opening it for writing nor renaming a
  // file over it can succeed.
  EXPECT_FALSE(AprsInfoFile::Save((dir_ / "taken.dat").string()));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "taken.dat" / "sub"));
  EXPECT_EQ(Read(file), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(AprsViewerTest, CellTexts) {
  AprsPacketRecord r{};
  auto set = [](auto& f, const char* t) { f.Set(std::string_view(t)); };
  r.Kind = 2;
  set(r.CallSign, "DL1ABC");
  r.Ssid = 0;
  // Columns count from 0, the row number. Kind 0 skips zero characters inside the call sign, so
  // '1', 0, '2' gives 12. Times are padded to 20 characters. From 1000 on, distances turn to
  // kilometres: 1500 gives 1.5Km. The symbol table chooses between two names for one code, and an
  // overlay character such as S is appended to the name. Speed is multiplied by 1.852, so 10 gives
  // 18.52, and altitude by 0.3048, so 1000 gives 304.8. Altitudes 0 and 65535, zero speed and text
  // that is no number leave the cell empty.
  const struct { int col; std::function<void(AprsPacketRecord&)> change; std::string text; } cases[] = {
      {1, [](AprsPacketRecord&) {}, "DL1ABC-0"},
      {1, [](AprsPacketRecord& x) { x.Kind = 0; x.CallSign = {}; x.CallSign[0] = u'1'; x.CallSign[2] = u'2'; }, "12"},
      {2, [](AprsPacketRecord& x) { x.Kind = 5; }, "THIRD PARTY"},
      {2, [](AprsPacketRecord& x) { x.Kind = 7; }, ""},
      {2, [](AprsPacketRecord& x) { x.Kind = 9; }, "NO DEFINE"},
      {3, [&](AprsPacketRecord& x) { set(x.RxTime, "2024-1-2 3:4:5"); }, "2024-1-2 3:4:5      "},
      {4, [](AprsPacketRecord&) {}, "0\u00B0"},
      {5, [](AprsPacketRecord& x) { x.Distance = 999; }, "999m"},
      {5, [](AprsPacketRecord& x) { x.Distance = 1000; }, "1Km"},
      {5, [](AprsPacketRecord& x) { x.Distance = 1500; }, "1.5Km"},
      {5, [](AprsPacketRecord&) {}, "0m"},
      {6, [&](AprsPacketRecord& x) { set(x.Percent, "8"); }, "8%"},
      {6, [](AprsPacketRecord&) {}, ""},
      {7, [](AprsPacketRecord& x) { x.SymbolTable = '/'; x.SymbolCode = 91; }, "Jogger"},
      {7, [](AprsPacketRecord& x) { x.SymbolTable = '\\'; x.SymbolCode = 91; }, "Wall Cloud"},
      {7, [](AprsPacketRecord& x) { x.SymbolTable = '\\'; x.SymbolCode = 69; }, " Smoke"},
      {7, [](AprsPacketRecord& x) { x.SymbolTable = 'S'; x.SymbolCode = 35; }, "No. Digi-S"},
      {7, [](AprsPacketRecord& x) { x.SymbolTable = '1'; x.SymbolCode = 35; }, "No. Digi-1"},
      {7, [](AprsPacketRecord& x) { x.SymbolTable = 0; x.SymbolCode = 91; }, ""},
      {7, [](AprsPacketRecord& x) { x.SymbolTable = '/'; x.SymbolCode = 127; }, ""},
      {8, [&](AprsPacketRecord& x) { set(x.Temperature, "21"); }, "21\u2103"},
      {9, [&](AprsPacketRecord& x) { set(x.Path[0], "WIDE1-1"); }, "WIDE1-1"},
      {13, [&](AprsPacketRecord& x) { set(x.Text, "hello"); }, "hello"},
      {13, [&](AprsPacketRecord& x) { set(x.Text, "hello"); x.Kind = 0; }, ""},
      {14, [&](AprsPacketRecord& x) { set(x.Course, "090"); }, "90\u00B0"},
      {14, [&](AprsPacketRecord& x) { set(x.Course, "9x"); }, ""},
      {15, [&](AprsPacketRecord& x) { set(x.Speed, "10"); }, "18.52Km/h"},
      {15, [&](AprsPacketRecord& x) { set(x.Speed, "000"); }, ""},
      {15, [&](AprsPacketRecord& x) { set(x.Speed, "fast"); }, ""},
      {16, [&](AprsPacketRecord& x) { set(x.Altitude, "001000"); }, "304.8 m"},
      {16, [&](AprsPacketRecord& x) { set(x.Altitude, "040000"); }, "12192 m"},
      {16, [&](AprsPacketRecord& x) { set(x.Altitude, "065535"); }, ""},
      {16, [&](AprsPacketRecord& x) { set(x.Altitude, "000000"); }, ""},
      {16, [&](AprsPacketRecord& x) { set(x.Altitude, "high"); }, ""},
      {17, [&](AprsPacketRecord& x) { set(x.Latitude, "4903.50N"); }, "4903.50N"}};
  for (const auto& c : cases) {
    // Each case changes its own copy, so a field set for one column cannot leak into the next
    // case.
    AprsPacketRecord x = r;
    c.change(x);
    EXPECT_EQ(AprsGrids::PacketCell(x, c.col), c.text) << c.col << " " << c.text;
  }
  AprsWeatherRecord w{};
  set(w.CallSign, "WX7");
  w.Ssid = 2;
  w.WindDir[0] = u'2';  // zero characters after it are dropped
  EXPECT_EQ(AprsGrids::WeatherCell(w, 1), "WX7-2");
  EXPECT_EQ(AprsGrids::WeatherCell(w, 4), "2");
  EXPECT_EQ(AprsGrids::WeatherCell(w, 12), "");
}

TEST_F(AprsViewerTest, GridsShapeAndCsvExport) {
  AprsGrids::Grids g;
  g.Build();
  for (int k = 0; k < 3; ++k) {
    // The count includes the title row. An empty list still gets one data row, which holds the
    // number 1 and otherwise empty cells.
    EXPECT_EQ(g.Rows(k), 2) << k;
    EXPECT_EQ(g.Cell(k, 1, 0), "1");
    EXPECT_EQ(g.Cell(k, 1, 1), "");
  }
  // The language file gives each text as its own number, so the last of the 19 packet columns
  // shows caption 31007 + 18 = 31025.
  EXPECT_EQ(g.Cell(0, 0, 18), "31025");
  EXPECT_EQ(g.Cell(2, 0, 12), "31042");
  // Empty lists: five lines.
  const std::string empty1 = "\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\r\n";
  std::string title;
  // Every cell but the last is quoted and followed by a comma; the last one stands bare before the
  // line end.
  for (int c = 31007; c <= 31025; ++c) title += c < 31025 ? "\"" + N(c) + "\"," : N(c) + "\r\n";
  std::string wxTitle;
  for (int c = 31030; c <= 31042; ++c) wxTitle += c < 31042 ? "\"" + N(c) + "\"," : N(c) + "\r\n";
  const std::string wxEmpty = "\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\r\n";
  // The packet title is written once for the first two grids together, then one row from each,
  // then the weather title and its row.
  EXPECT_EQ(AprsGrids::CsvText(g), title + empty1 + empty1 + wxTitle + wxEmpty);

  ASSERT_TRUE(AprsInfoFile::Load(Write("in.dat", TestSupport::AprsDatBytes(3, 1, Packets(), Weather()))));
  g.Build();
  // One message gives the same two rows as an empty list, while the position and the digital
  // report make three with the title. Row numbers start again at 1 in each grid.
  EXPECT_EQ(g.Rows(0), 2);
  EXPECT_EQ(g.Rows(1), 3);
  EXPECT_EQ(g.Cell(1, 1, 2), "POSITION");
  EXPECT_EQ(g.Cell(1, 2, 2), "Digi Aprs");
  const std::string msg =
      "\"1\",\"OE3XYZ-7\",\"MESSAGE\",\"2024-5-17 8:30:15   \",\"0\xC2\xB0\",\"0m\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
      "\":DL1ABC   :Hi, \"\"Joe\"\"\",\"\",\"\",\"\",\"\",\r\n";
  const std::string pos =
      "\"1\",\"DL1ABC-9\",\"POSITION\",\"2024-12-1 23:5:0    \",\"45\xC2\xB0\",\"1.5Km\",\"80%\",\"Jogger\",\"21?\","
      "\"WIDE1-1\",\"WIDE2-1\",\"\",\"\",\"On the road\",\"90\xC2\xB0\",\"18.52Km/h\",\"304.8 m\",\"4903.50N\",07201.75W\r\n";
  const std::string digi =
      "\"2\",\"12ABCD  \",\"Digi Aprs\",\"2024-1-2 3:4:5      \",\"0\xC2\xB0\",\"999m\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
      "\"\",\"\",\"\",\"\",\"4807.038N\",\r\n";
  const std::string wx =
      "\"1\",\"WX7-2\",\"2024-5-17 9:0:0     \",\"17083000\",\"220\",\"004\",\"\",\"\",\"\",\"\",\"\",\"50\",09900\r\n";
  // The file is in the Western code page: the degree sign is one byte, the Celsius sign "?".
  std::string expected = title + msg + pos + digi + wxTitle + wx;
  const std::string path = (dir_ / "out.csv").string();
  ASSERT_TRUE(AprsGrids::ExportCsv(g, path));
  // Both vectors returned by Read live until the end of this statement, so the view stays valid
  // while it is converted. Conversion is needed because the expected text holds the degree sign as
  // two UTF-8 bytes.
  std::string text = CodePage::ToUtf8(std::string_view(reinterpret_cast<const char*>(Read(path).data()), Read(path).size()), 1252);
  EXPECT_EQ(text, expected);
  // A last cell with a comma is quoted.
  ModAprs::AprsPacketList[1].Longitude.Set(std::string_view("1,2"));
  EXPECT_NE(AprsGrids::CsvText(g).find(",\"1,2\"\r\n"), std::string::npos);
}

// Seeded mutants of a sound file: counts, texts and numbers changed at random.
TEST_F(AprsViewerTest, MutantsAreRefusedWholeOrRoundTrip) {
  const auto seed = TestSupport::AprsDatBytes(3, 1, Packets(), Weather());
  // The standard fixes the output of mt19937 for a given seed, and the remainders below keep it
  // independent of the library, so a failing mutant number can be reproduced anywhere.
  std::mt19937 rng(7);
  int accepted = 0;
  for (int n = 0; n < 60; ++n) {
    auto bytes = seed;
    const int changes = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < changes; ++k) {
      // Mostly inside the used entries and the counts, where the faults would show.
      const std::size_t at = rng() % 3 == 0 ? rng() % 8 : 8 + rng() % (3 * 387);
      bytes[at] = static_cast<uint8_t>(rng());
    }
    const std::string fault = AprsDatCheck::Check(bytes);
    EXPECT_EQ(fault, "") << "mutant " << n;
    // A non-null result adds one. A mutant may also be accepted because the random byte equals the
    // old one or falls where any value is valid.
    accepted += AprsInfoFile::Parse(bytes) != nullptr;
  }
  // Both outcomes must occur among the 60 mutants, or the loop would have tried only refusal or
  // only the round trip.
  EXPECT_GT(accepted, 0);
  EXPECT_LT(accepted, 60);
}

}  // namespace
}  // namespace aprs_test
