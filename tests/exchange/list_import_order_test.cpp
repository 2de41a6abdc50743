// The import takes a file whatever the order of its columns, and every value as the editor of
// its field takes it: the transmit frequency worked out once the receive frequency is read and
// checked against the transmit bands, the DTMF and 5-tone codes in the editors' notation stored
// as the editors store them, so that a save and the next open keep them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "editors/core/dtmf_editor.h"
#include "editors/core/five_tone_editor.h"
#include "editors/core/two_tone_editor.h"
#include "exchange/list_dialogs.h"
#include "list_import_fixture.h"
#include "lists/value_text.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/extended_flags.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "platform/paths.h"
#include "support/full_codeplug.h"

namespace {

using namespace ImportFixture;

// The fields of a file line as they stand, quotes kept: cut at the commas outside quotes.
std::vector<std::string> RawFields(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) fields.emplace_back();
    else fields.back().push_back(c);
  }
  return fields;
}

// The file with its columns in another order: field k of every line is the field order[k] of
// the original line.
std::string Permuted(const std::string& text, const std::vector<std::size_t>& order) {
  std::string out;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find("\r\n", from);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + from, end - from);
    if (!line.empty()) {
      const std::vector<std::string> fields = RawFields(line);
      EXPECT_EQ(fields.size(), order.size()) << line;
      for (std::size_t k = 0; k < order.size(); ++k) {
        if (k > 0) out += ',';
        if (order[k] < fields.size()) out += fields[order[k]];
      }
    }
    out += "\r\n";
    from = end + 2;
  }
  return out;
}

std::string ReadBytes(const std::string& path) {
  std::string s;
  EXPECT_TRUE(Paths::ReadFile(path, s)) << path;
  return s;
}

// The fixture codeplug with the channel cases whose columns depend on each other: transmit
// frequencies above and below the receive frequency, a custom tone that both tone columns and
// its own column carry, and every DMR mode with flags that their own columns set otherwise.
void FillVaried(CodeplugData& d) {
  FillConsistent(d);
  const struct {
    const char* name;
    double rx;
    int16_t dup;
    double offset;
    uint8_t mode;
  } extra[] = {{"Up", 144.0125, 1, 0.6, 0}, {"Down", 430.025, 2, 5.0, 1}, {"Two", 438.0, 0, 0, 2}, {"Three", 146.5, 1, 1.0, 3}};
  std::size_t slot = 10;
  for (const auto& e : extra) {
    ChannelData& c = d.CHs[slot++];
    c = d.CHs[1];
    TestSupport::SetText(c.Name, e.name);
    c.RX_Fre = e.rx;
    c.Dup = e.dup;
    c.Offset_Fre = e.offset;
    c.Dec_Type = 1;
    c.Dec_CTCSS = 51;   // the custom tone
    c.Enc_Type = 1;
    c.Enc_CTCSS = 51;
    c.Define_CTCSS = 1318;
    c.set_tdma_item_en = e.mode;
    static constexpr uint8_t kSimplex[] = {1, 0, 1, 1}, kTdma[] = {0, 0, 1, 2};
    c.simplex = kSimplex[e.mode];
    c.TDMA = kTdma[e.mode];
  }
  d.DataHead.DTMFSetData.DTMFEncInfo[5].Code.Set(std::string_view("1E2F"));
  d.DataHead.DTMFSetData.DTMFEncInfo[5].Length = 4;
}

// For every list type: its file with the columns in other orders (the reversed order and
// random ones, from a fixed seed) imports to the data its file in the written order gives.
TEST(ListImportColumnOrder, EveryListTypeReadsTheSameDataWhateverTheOrderOfItsColumns) {
  CsvFixture::Scope scope;
  UI::ScriptedUI ui;
  TestSupport::ScratchDir dir;
  for (int i = 0; i < 5; ++i) Mod_Extended::ExtendedFlags[static_cast<std::size_t>(i)] = 1;   // every column written
  std::mt19937 rng(20261214);
  for (int type = 0; type < Mod_ListPort::ListTypeCount; ++type) {
    SCOPED_TRACE(type);
    FillVaried(Data);
    const std::string path = dir / ("t" + std::to_string(type) + ".CSV");
    ASSERT_TRUE(Mod_ListExport::ExportToFile(type, path, Shown::Talk()).ok);
    const std::string written = ReadBytes(path);
    ui.Clear();
    ASSERT_TRUE(RunFiles({{type, path}}).allTaken) << ::testing::PrintToString(ui.Texts());
    const auto inOrder = std::make_unique<CodeplugData>(Data);
    const std::string exported = Mod_ListExport::BuildListFile(type);

    const std::size_t columns = RawFields(written.substr(0, written.find("\r\n"))).size();
    std::vector<std::vector<std::size_t>> orders(1, std::vector<std::size_t>(columns));
    std::iota(orders[0].rbegin(), orders[0].rend(), std::size_t{0});
    for (int k = 0; k < 3; ++k) {
      orders.push_back(orders[0]);
      std::shuffle(orders.back().begin(), orders.back().end(), rng);
    }
    for (const auto& order : orders) {
      SCOPED_TRACE(::testing::PrintToString(order));
      FillVaried(Data);
      const std::string other = Write(dir, "p" + std::to_string(type) + ".CSV", Permuted(written, order));
      ui.Clear();
      EXPECT_TRUE(RunFiles({{type, other}}).allTaken) << ::testing::PrintToString(ui.Texts());
      EXPECT_TRUE(Data == *inOrder);
      EXPECT_EQ(FirstDifference(exported, Mod_ListExport::BuildListFile(type)), "");
    }
  }
}

// ---- through the import dialog ----------------------------------------------------------

// A new codeplug, which a save and an open keep as it is.
class ImportDialogValues : public RunTest {
 protected:
  void SetUp() override {
    ModMain::InitModelIdentity();
    ModPreFile::NewFileData();
  }
  // The files imported as Tools > Import imports them, the replacement question answered.
  Frm_Import::Outcome Import(std::initializer_list<std::pair<int, std::string>> files) {
    Frm_Import::Handlers h;
    for (const auto& [type, path] : files) h.TextBox1[static_cast<std::size_t>(type)] = path;
    ui.Clear();
    ui.answers = {UI::Answer::Yes};
    return h.Command_Import_Click(Shown::Talk());
  }
  // What the import told after its question.
  std::vector<std::string> Told() const {
    auto t = ui.Texts();
    if (!t.empty()) t.erase(t.begin());
    return t;
  }
  // The live data saved to a file and opened again; the messages of the open.
  std::vector<std::string> SavedAndOpened() {
    const std::string path = dir / "saved.rdt";
    ui.Clear();
    EXPECT_TRUE(Shown::SaveFileDataAs(path)) << ::testing::PrintToString(ui.Texts());
    ModPreFile::NewFileData();
    ui.Clear();
    ModPreFile::CurFileName = path;
    EXPECT_NE(Shown::OpenDataFile(0), 0);
    return ui.Texts();
  }
};

// The channel file of the report: every column named, the transmit frequency's column before
// the receive frequency's. Each channel keeps its transmit frequency.
TEST_F(ImportDialogValues, ChannelColumnsInAnotherOrderKeepTheTransmitFrequencies) {
  const std::string file = File("ch.CSV",
                                "\"T10002\",\"T20001\",\"T10000\",\"T20010\"\r\n"
                                "\"144.01250\",\"Up\",\"1\",\"143.41250\"\r\n"
                                "\"430.02500\",\"Down\",\"2\",\"435.02500\"\r\n"
                                "\"438.50000\",\"Same\",\"3\",\"438.50000\"\r\n");
  const Frm_Import::Outcome o = Import({{0, file}});
  EXPECT_TRUE(o.unload);
  // The new codeplug's alarm channels are its two channels, which the file replaces.
  const std::string settings = "T99426\nAlarm settings: analog channel: " + ListDialogs::PlainCaption(0) +
                               " \"Channel 1\" T99434\nAlarm settings: digital channel: " + ListDialogs::PlainCaption(0) +
                               " \"Channel 2\" T99434\nT99411";
  EXPECT_EQ(Told(), (std::vector<std::string>{settings, "Import Complete!"}));
  const struct {
    const char* tx;
    int16_t dup;
  } expected[] = {{"144.01250", 1}, {"430.02500", 2}, {"438.50000", 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const ChannelData& c = Data.CHs[i];
    EXPECT_EQ(c.Dup, expected[i].dup);
    EXPECT_EQ(Mod_Edit::FormatTxFreq(c.RX_Fre, c.Dup, c.Offset_Fre), expected[i].tx);
  }
  // And they survive the save and the open.
  EXPECT_EQ(SavedAndOpened(), std::vector<std::string>{"Load File OK"});
  EXPECT_EQ(Mod_Edit::FormatTxFreq(Data.CHs[1].RX_Fre, Data.CHs[1].Dup, Data.CHs[1].Offset_Fre), "430.02500");
}

// The codes as the DTMF editor shows them ("*", "#", letters in either case) and as it stores
// them (E, F): stored as the editor stores them, shown again by the editor as written, and
// kept by a save and the next open, with the quick call that names one of them.
TEST_F(ImportDialogValues, DtmfCodesInTheEditorsNotationSurviveSaveAndOpen) {
  const struct {
    const char* written;
    const char* stored;
    const char* shown;
  } cases[] = {
      {"1*2#", "1E2F", "1*2#"}, {"*#", "EF", "*#"},          {"abcd*", "ABCDE", "ABCD*"}, {"1E2F", "1E2F", "1*2#"},
      {"#0#", "F0F", "#0#"},    {"ef", "EF", "*#"},          {"0123456789ABCD*#", "0123456789ABCDEF", "0123456789ABCD*#"},
      {"*", "E", "*"},          {"12345678901234567*", "1234567890123456", "1234567890123456"},
  };
  std::string file = "\"T20030\",\"T1602\"\r\n";
  for (std::size_t i = 0; i < std::size(cases); ++i) file += "\"" + std::to_string(i + 1) + "\",\"" + cases[i].written + "\"\r\n";
  const std::string quick = "\"T30310\",\"T30311\",\"T30312\"\r\n\"1\",\"T30351\",\"3\"\r\n";
  const Frm_Import::Outcome o = Import({{11, File("dtmf.CSV", file)}, {12, File("quick.CSV", quick)}});
  EXPECT_TRUE(o.unload);
  EXPECT_EQ(Told(), std::vector<std::string>{"Import Complete!"});

  auto check = [&] {
    FrmDTMF_Core editor;
    editor.Form_Load();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(cases[i].written);
      const DTMFCode& c = Data.DataHead.DTMFSetData.DTMFEncInfo[i];
      EXPECT_EQ(c.Length, static_cast<int16_t>(std::string_view(cases[i].stored).size()));
      EXPECT_EQ(ModShowFreFun::RTrimNul(c.Code), cases[i].stored);
      EXPECT_EQ(editor.TextBox1[i], cases[i].shown);
    }
    EXPECT_EQ(Data.DataHead.QuickCallList[0].Kind, 1);
    EXPECT_EQ(Data.DataHead.QuickCallList[0].Call_ID, 3);
  };
  check();
  EXPECT_EQ(SavedAndOpened(), std::vector<std::string>{"Load File OK"});
  check();
}

// The codes as the 5-tone editor's box takes them: the tones 0 to F in either case, a tone
// repeating the one before it stored as the repeat tone E, as the editor stores it.
TEST_F(ImportDialogValues, FiveToneCodesInTheEditorsNotationSurviveSaveAndOpen) {
  const struct {
    const char* written;
    const char* stored;
  } cases[] = {
      {"12345", "12345"}, {"11223", "1E2E3"}, {"1e2e3", "1E2E3"}, {"abcdef", "ABCDEF"},
      {"111", "1E1"},     {"0", "0"},         {"1234567890123456789012345678901234567890AB", "1234567890123456789012345678901234567890"},
  };
  std::string file = "\"O60053\",\"O60079\"\r\n";
  for (std::size_t i = 0; i < std::size(cases); ++i) file += "\"" + std::to_string(i + 1) + "\",\"" + cases[i].written + "\"\r\n";
  const Frm_Import::Outcome o = Import({{9, File("five.CSV", file)}});
  EXPECT_TRUE(o.unload);
  EXPECT_EQ(Told(), std::vector<std::string>{"Import Complete!"});
  auto check = [&] {
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(cases[i].written);
      const Tone5Info& e = Data.DataHead.Tone5SetData.Info[i];
      EXPECT_EQ(e.Valid, 1);
      EXPECT_EQ(e.ToneCount, std::string_view(cases[i].stored).size());
      EXPECT_EQ(ModShowFreFun::RTrimNul(e.Tones), cases[i].stored);
    }
  };
  check();
  EXPECT_EQ(SavedAndOpened(), std::vector<std::string>{"Load File OK"});
  check();
}

// The 5-tone length and the 2-tone tones as their editors take them: the same text typed in the
// editor's cell gives the value the import stored, and a save and an open keep it.
TEST_F(ImportDialogValues, FiveToneLengthsAndTwoToneTonesFollowTheirEditorsRules) {
  const struct {
    const char* written;
    int stored;
  } lengths[] = {{"30", 30}, {"100", 100}, {"55", 55}, {"55.5", 55}, {"100.9", 100}, {"20", 70},
                 {"150", 70}, {"29.9", 70}, {"-40", 70}, {"", 70}, {"x", 70}};
  std::string five = "\"O60053\",\"O60079\",\"O60080\"\r\n";
  for (std::size_t i = 0; i < std::size(lengths); ++i)
    five += "\"" + std::to_string(i + 1) + "\",\"123\",\"" + lengths[i].written + "\"\r\n";
  const struct {
    const char* first;
    const char* second;
    int valid;
    double firstStored, secondStored;
  } tones[] = {
      {"1000", "1500.5", 1, 1000, 1500.5}, {"100", "0.0", 1, 288, 0},    {"5000", "0.5", 1, 3106, 288},
      {"288", "10", 1, 288, 288},            {"3106", "", 1, 3106, 0},    {"", "", 0, 0, 0},
      {"-7", "4000", 1, 288, 3106},
  };
  std::string two = "\"O60053\",\"O60054\",\"O60055\"\r\n";
  for (std::size_t i = 0; i < std::size(tones); ++i)
    two += "\"" + std::to_string(i + 1) + "\",\"" + tones[i].first + "\",\"" + tones[i].second + "\"\r\n";
  const Frm_Import::Outcome o = Import({{9, File("five.CSV", five)}, {10, File("two.CSV", two)}});
  EXPECT_TRUE(o.unload);
  EXPECT_EQ(Told(), std::vector<std::string>{"Import Complete!"});
  auto check = [&] {
    for (std::size_t i = 0; i < std::size(lengths); ++i) {
      SCOPED_TRACE(lengths[i].written);
      EXPECT_EQ(Data.DataHead.Tone5SetData.Info[i].ToneLong, lengths[i].stored);
    }
    for (std::size_t i = 0; i < std::size(tones); ++i) {
      SCOPED_TRACE(std::string(tones[i].first) + " " + tones[i].second);
      const tone2inf& e = Data.DataHead.Tone2SetData.Inf[i];
      EXPECT_EQ(e.Valid, tones[i].valid);
      if (e.Valid > 0) {
        EXPECT_EQ(e.FirstTone, tones[i].firstStored);
        EXPECT_EQ(e.SecondTone, tones[i].secondStored);
      }
    }
  };
  check();
  // The editors given the same texts in their cells.
  {
    Frm5Tone_Core editor;
    editor.Form_Load();
    for (std::size_t i = 0; i < std::size(lengths); ++i) editor.Grid[i + 1][4] = lengths[i].written;
    ASSERT_TRUE(editor.CommandOK_Click());
    check();
  }
  {
    Frm2Tone_Core editor;
    editor.Form_Load();
    for (std::size_t i = 0; i < std::size(tones); ++i) {
      const int row = static_cast<int>(i + 1);
      for (int col : {1, 2}) {
        if (tones[i].valid == 0 && col == 2) continue;   // an entry out of use has no second tone to type
        editor.Grid1_EnterCell(row, col);
        // The export writes no second tone as 0.0, which the editor shows as an empty cell.
        const std::string written = col == 1 ? tones[i].first : tones[i].second;
        editor.Text1 = col == 2 && written == "0.0" ? "" : written;
        editor.SaveEncodeCell(row, col);
      }
    }
    editor.CommandOK_Click();
    check();
  }
  EXPECT_EQ(SavedAndOpened(), std::vector<std::string>{"Load File OK"});
  check();
}

// A value the list cannot take is refused where it stands: the file, its line, the column
// where it stands and the reason; the list stays as it was.
// - A transmit frequency outside every transmit band is refused as the receive frequency is,
//   and the files are named as not imported.
// - A tone that is no number is refused, as the editor's cell keeps its value.
// - A code or number with a character that is no digit of its kind is refused with the value;
//   the address book's numbers are dialled as decimal digits.
TEST_F(ImportDialogValues, ValuesTheListCannotTakeAreRefusedWithTheirPlace) {
  ModPreFile::GetCurAllData();
  const auto before = std::make_unique<CodeplugData>(Data);
  const struct {
    int type;
    const char* name;
    const char* text;
    const char* place;
    bool namedNotImported;
  } cases[] = {
      {0, "tx.CSV",
       "\"T20001\",\"T10002\",\"T20010\"\r\n\"A\",\"145.00000\",\"145.00000\"\r\n\"B\",\"-151.97500\",\"144.01250\"\r\n",
       "T99401 3, T99402 2: T99405", true},
      {0, "tx.CSV", "\"T10002\",\"T20001\",\"T20010\"\r\n\"500.00000\",\"A\",\"430.00000\"\r\n", "T99401 2, T99402 1: T99405", true},
      {0, "tx.CSV", "\"T20010\",\"T10002\",\"T20001\"\r\n\"146.00000\",\"180.00000\",\"A\"\r\n", "T99401 2, T99402 2: T99405", true},
      {10, "two.CSV", "\"O60053\",\"O60054\"\r\n\"1\",\"1000\"\r\n\"2\",\"1k\"\r\n", "T99401 3, T99402 2: T99404 \"1k\"", false},
      {10, "two.CSV", "\"O60055\",\"O60053\",\"O60054\"\r\n\"Hz\",\"1\",\"1000\"\r\n", "T99401 2, T99402 1: T99404 \"Hz\"", false},
      {11, "code.CSV", "\"T1602\",\"T20030\"\r\n\"12\",\"1\"\r\n\"1-2\",\"2\"\r\n", "T99401 3, T99402 1: T99404 \"1-2\"", false},
      {11, "code.CSV", "\"T20030\",\"T1602\"\r\n\"1\",\"12G\"\r\n", "T99401 2, T99402 2: T99404 \"12G\"", false},
      {11, "code.CSV", "\"T20030\",\"T1602\"\r\n\"1\",\"1 2\"\r\n", "T99401 2, T99402 2: T99404 \"1 2\"", false},
      {11, "code.CSV", "\"T20030\",\"T1602\"\r\n\"1\",\"1\xC3\xA9\"\r\n", "T99401 2, T99402 2: T99404 \"1\xC3\xA9\"", false},
      {9, "code.CSV", "\"O60079\",\"O60053\"\r\n\"12*4\",\"1\"\r\n", "T99401 2, T99402 1: T99404 \"12*4\"", false},
      {9, "code.CSV", "\"O60053\",\"O60079\"\r\n\"1\",\"12G\"\r\n", "T99401 2, T99402 2: T99404 \"12G\"", false},
      {4, "code.CSV", "\"T10401\",\"T10400\"\r\n\"12*4\",\"1\"\r\n", "T99401 2, T99402 1: T99404 \"12*4\"", false},
      {4, "code.CSV", "\"T10400\",\"T10401\"\r\n\"1\",\"12A\"\r\n", "T99401 2, T99402 2: T99404 \"12A\"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string file = File(c.name, c.text);
    const Frm_Import::Outcome o = Import({{c.type, file}});
    EXPECT_FALSE(o.unload);
    const auto told = Told();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), file + "\n" + c.place + "\nT99400");
    if (c.namedNotImported) {
      EXPECT_EQ(told.back(), Mod_List::NotImportedMessage({file}));
    }
    EXPECT_TRUE(Data == *before);
  }
}

}  // namespace
