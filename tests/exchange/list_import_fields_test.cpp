// The field rules of import lines, from files written by hand in the fixture language (every
// language text is "T" and its number, section OPTION "O" and its number). Each case is one
// small file read into the working copy of its list type.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "list_import_fixture.h"
#include "lists/default_channel_copy.h"
#include "model/conversions.h"
#include "model/default_channel.h"

namespace {

using namespace ImportFixture;
using Mod_ListPort::ImportData;
using Mod_ListPort::ImportRefsOf;

// Gives each test a filled data set in Data, empty working copies of the import lists, scripted
// message answers and a scratch folder for its files. Files are read into the working copies
// alone, so the tests look at ImportData() and ImportRefsOf(), not at Data.
class ImportFields : public ::testing::Test {
 protected:
  void SetUp() override {
    CsvFixture::Fill(Data);
    Mod_List_Fun::ResetImportLists();
  }
  // Reads a file of one list type into its working copy; the messages shown.
  std::vector<std::string> Read(int type, const std::string& text, const std::string& name = "f.CSV") {
    // Cleared first, so that the returned texts come from this read alone and a test can take an
    // empty result as "no complaint".
    ui.Clear();
    // The return value is expected to be true even for files whose fields are refused, as several
    // tests here read such files. A refused field therefore shows only in the returned messages,
    // and callers that care must check those.
    EXPECT_TRUE(Mod_List::ImportFromFile(type, Write(dir, name, text), Shown::Talk()));
    return ui.Texts();
  }
  CsvFixture::Scope scope;
  UI::ScriptedUI ui;
  TestSupport::ScratchDir dir;
};

// One column under test: title heads the column, text is its cell, holds checks the channel that
// results, and what labels the case in a failure.
struct ChannelCase {
  const char* title;
  const char* text;
  std::function<bool(const ChannelData&)> holds;
  const char* what;
};

// Each case adds a single column to an otherwise fixed line, so a failing check points at the rule
// of that column. No case may produce a message: values that a column doesn't know fall back to a
// default instead of ending the file.
TEST_F(ImportFields, ChannelColumns) {
  // Worked values: with receive 145.5, a T10002 of 145.0 gives Dup 2 and an offset of 0.5. D023N
  // is octal 23, so 19, and the inverted form adds 512 to make 531; D089N has digits that are not
  // octal and gives 0. A tone outside the table, 67.1, takes index 51 and is stored in tenths as
  // 671. T20012 is divided by ten, so -1280 becomes -128 and still fits, while 1280 would be 128
  // and becomes 0. Numbers counted from 1 are stored from 0, so T20154 turns 8 into 7.
  const ChannelCase cases[] = {
      {"T10002", "145.5", [](const ChannelData& c) { return c.Dup == 0 && c.Offset_Fre == 0; }, "same tx: simplex"},
      {"T10002", "145.0", [](const ChannelData& c) { return c.Dup == 2 && std::abs(c.Offset_Fre - 0.5) < 1e-9; }, "tx below"},
      {"T10002", "146", [](const ChannelData& c) { return c.Dup == 1 && std::abs(c.Offset_Fre - 0.5) < 1e-9; }, "tx above"},
      {"T20023", "67", [](const ChannelData& c) { return c.Dec_Type == 1 && c.Dec_CTCSS == 1; }, "tone 67"},
      {"T20023", "67.0", [](const ChannelData& c) { return c.Dec_Type == 1 && c.Dec_CTCSS == 1; }, "tone 67.0"},
      {"T20023", "67.1", [](const ChannelData& c) { return c.Dec_CTCSS == 51 && c.Define_CTCSS == 671; }, "custom tone"},
      {"T20024", "D023N", [](const ChannelData& c) { return c.Enc_Type == 2 && c.Enc_DCS == 19; }, "DCS normal"},
      {"T20024", "D023I", [](const ChannelData& c) { return c.Enc_Type == 2 && c.Enc_DCS == 531; }, "DCS inverted"},
      {"T20024", "D089N", [](const ChannelData& c) { return c.Enc_Type == 2 && c.Enc_DCS == 0; }, "not octal"},
      {"T20024", "T10050", [](const ChannelData& c) { return c.Enc_Type == 0 && c.Enc_DCS == 0 && c.Enc_CTCSS == 0; }, "no tone"},
      {"T20020", "T20055", [](const ChannelData& c) { return c.Type == 2; }, "type text"},
      {"T20020", "anything", [](const ChannelData& c) { return c.Type == 1; }, "type other"},
      {"T20027/T20081", "T20084", [](const ChannelData& c) { return c.RepLock == 2; }, "digital lock text"},
      {"T20035", "2", [](const ChannelData& c) { return c.Slot == 1; }, "slot 2"},
      {"T20035", "Slot 2", [](const ChannelData& c) { return c.Slot == 0; }, "slot other"},
      {"T20030", "1", [](const ChannelData& c) { return c.DTMFCode == 0; }, "1-based id"},
      {"T20031", "abc", [](const ChannelData& c) { return c.RPGRCODE_2T == 0; }, "id not numeric"},
      {"T20154", "8", [](const ChannelData& c) { return c.DigiAprsUpNum == 7; }, "aprs num 8"},
      {"T20154", "9", [](const ChannelData& c) { return c.DigiAprsUpNum == 0; }, "aprs num 9"},
      {"T20012", "-1280", [](const ChannelData& c) { return c.Offset_Fre_Ex == -128; }, "offset ex lowest"},
      {"T20012", "1270", [](const ChannelData& c) { return c.Offset_Fre_Ex == 127; }, "offset ex highest"},
      // Beyond what the radio's signed byte holds (a shift of -1250 would reach it as +30): none.
      {"T20012", "-12500", [](const ChannelData& c) { return c.Offset_Fre_Ex == 0; }, "offset ex beyond, below"},
      {"T20012", "1280", [](const ChannelData& c) { return c.Offset_Fre_Ex == 0; }, "offset ex beyond"},
      {"T20160", "2", [](const ChannelData& c) { return c.set_tdma_item_en == 2 && c.simplex == 1 && c.TDMA == 1; }, "tdma item"},
      {"T20002", "", [](const ChannelData& c) { return c.Define_CTCSS == 2511; }, "custom tone empty"},
      {"T20002", "123.4", [](const ChannelData& c) { return c.Define_CTCSS == 1234; }, "custom tone"},
      {"T20152", "T29981", [](const ChannelData& c) { return c.DigiAprsUpDate == 1; }, "digital aprs"},
      {"T20159", "7", [](const ChannelData& c) { return c.roam_forbid == 7; }, "byte"},
  };
  for (const ChannelCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The receive frequency stands before the tested column and is the same in all cases, because
    // the T10002 cases derive their direction and offset from it. The name is there so that the
    // channel counts as in use.
    const std::string file = std::string("\"T10000\",\"T20001\",\"T20010\",\"") + c.title + "\"\r\n\"3\",\"Ch\",\"145.5\",\"" +
                             c.text + "\"\r\n";
    EXPECT_TRUE(Read(0, file).empty());
    // The line carries number 3, and numbers count from 1, so the channel lands at index 2.
    const ChannelData& ch = ImportData().CHs[2];
    EXPECT_EQ(ch.Valid, 1);
    EXPECT_TRUE(c.holds(ch));
  }
}

// The DMR mode byte follows the simplex (T19900) and TDMA (T20042) flags a line leaves, and
// the flags take the mode's form, so that the import of the line's own export, whose mode
// column sets both flags, gives them back. The mode column sets the flags over their own
// columns wherever it stands in the line.
TEST_F(ImportFields, ChannelDmrModeFollowsTheFlagsTheLineLeaves) {
  // titles and values are pasted into the file as they stand, quotes included, so both need the
  // same number of cells. The three numbers are what the line must leave behind.
  struct Case {
    const char* titles;
    const char* values;
    uint8_t simplex;
    int16_t tdma;
    uint8_t mode;
    const char* what;
  };
  // Without a mode column the flags decide: simplex alone gives mode 0, neither flag gives 1, and
  // TDMA alone gives 2 and switches simplex on as well. With a mode column the flags follow it: 0
  // sets simplex and clears TDMA, 3 sets simplex and makes TDMA 2. A mode outside the list, here
  // 7, is kept as the byte, with simplex 1 and TDMA 0 as their own columns say.
  const Case cases[] = {
      {"\"T19900\",\"T20042\"", "\"T20085\",\"\"", 1, 0, 0, "simplex, no mode column"},
      {"\"T19900\",\"T20042\"", "\"\",\"\"", 0, 0, 1, "neither, no mode column"},
      {"\"T19900\",\"T20042\"", "\"\",\"T20085\"", 1, 1, 2, "TDMA without simplex"},
      {"\"T20160\",\"T19900\"", "\"0\",\"\"", 1, 0, 0, "mode before the flag it sets: the mode still wins"},
      {"\"T19900\",\"T20042\",\"T20160\"", "\"\",\"\",\"3\"", 1, 2, 3, "mode after the flags"},
      {"\"T19900\",\"T20042\",\"T20160\"", "\"T20085\",\"\",\"7\"", 1, 0, 7, "no position of the list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Read(0, std::string("\"T10000\",\"T20001\",") + c.titles + "\r\n\"1\",\"Ch\"," + c.values + "\r\n").empty());
    const ChannelData& ch = ImportData().CHs[0];
    EXPECT_EQ(ch.simplex, c.simplex);
    EXPECT_EQ(ch.TDMA, c.tdma);
    EXPECT_EQ(ch.set_tdma_item_en, c.mode);
  }
}

// References stay names or numbers while a file is read, kept beside the channel in ImportRefsOf()
// instead of being turned into record indexes.
TEST_F(ImportFields, ChannelLineWithoutNameStaysUnusedAndReferencesAreKeptAsText) {
  Read(0, "\"T10000\",\"T20010\",\"T20025\",\"T20036\",\"T20025 T20510\"\r\n\"1\",\"150\",\"Bob\",\"Scan A\",\"2001\"\r\n"
          "\"2\",\"\",\"\",\"\",\"x\"\r\n");
  // A missing name leaves the channel unused, yet the fields of its line are still stored, as the
  // frequency below shows.
  EXPECT_EQ(ImportData().CHs[0].Valid, 0);
  EXPECT_DOUBLE_EQ(ImportData().CHs[0].RX_Fre, 150);
  EXPECT_EQ(ImportRefsOf().CHs[0].ContactName, "Bob");
  EXPECT_EQ(ImportRefsOf().CHs[0].ScanListName, "Scan A");
  EXPECT_EQ(ImportRefsOf().CHs[0].ContactId, 2001);
  // An ID that is not a number is held as -1, which keeps it apart from a real one such as 2001.
  EXPECT_EQ(ImportRefsOf().CHs[1].ContactId, -1);
  // A name alone: in use with the template's other fields.
  Read(0, "\"T20001\"\r\n\"Only\"\r\n");
  // This file has no number column either, and its first line goes to the first slot.
  EXPECT_EQ(ImportData().CHs[0].Valid, 1);
  // The read before left 150 in this slot, so the template's frequency shows that a line doesn't
  // build on what an earlier file put there.
  EXPECT_DOUBLE_EQ(ImportData().CHs[0].RX_Fre, Mod_Default::DefaultCHData.RX_Fre);
}

TEST_F(ImportFields, ChannelFieldThatDoesNotFitEndsTheFileKeepingEarlierLines) {
  const auto shown = Read(0, "\"T10000\",\"T20001\",\"T20150\"\r\n\"1\",\"A\",\"2\"\r\n\"2\",\"B\",\"abc\"\r\n\"3\",\"C\",\"1\"\r\n");
  ASSERT_EQ(shown.size(), 1u);
  // Named with its file, line, column and the value.
  EXPECT_EQ(shown[0], (dir / "f.CSV") + "\nT99401 3, T99402 3: T99404 \"abc\"\nT99400");
  // The line before the bad one stays in the working copy, and the line after it is not taken:
  // channel 3 remains unused although its own fields are fine.
  EXPECT_EQ(ImportData().CHs[0].R2ToneDecGroup, 2);
  EXPECT_EQ(ImportData().CHs[2].Valid, 0);
}

TEST_F(ImportFields, MemberFields) {
  // Member names are split at the bars and trimmed, and blank ones are dropped, so four parts give
  // three members. The frequencies are split on their own: "abc" is skipped without leaving a gap,
  // 146.0 moves up to index 1, and index 2 holds -1 for none.
  Read(2, "\"T10200\",\"T20211\",\"T20202\",\"T20202 T99014\",\"Zone Hide\"\r\n"
          "\"1\",\"Z\",\"CH1|CH2| |  CH3 \",\"145.5|abc|146.0\",\"1\"\r\n\"2\",\"E\",\"\",\"\",\"x\"\r\n");
  const auto& r = ImportRefsOf().Zones[0];
  EXPECT_EQ(ImportData().Zones[0].CH_Count, 3);
  EXPECT_EQ(r.MemberNames[2], "CH3");
  EXPECT_DOUBLE_EQ(r.MemberRx[0], 145.5);
  EXPECT_DOUBLE_EQ(r.MemberRx[1], 146.0);
  EXPECT_DOUBLE_EQ(r.MemberRx[2], -1);
  EXPECT_EQ(ImportData().Zones[0].ZoneHide, 1);
  EXPECT_EQ(ImportData().Zones[1].Valid, 1);   // dropped only after the run (no member)

  std::string names250, names251;
  // names250 receives C1 to C250 and names251 only C251, each with a bar behind it. The closing
  // bar must not count as one more member.
  for (int i = 1; i <= 251; ++i) (i <= 250 ? names250 : names251) += "C" + std::to_string(i) + "|";
  EXPECT_TRUE(Read(2, "\"T10200\",\"T20211\",\"T20202\"\r\n\"1\",\"Z\",\"" + names250 + "\"\r\n").empty());
  EXPECT_EQ(ImportData().Zones[0].CH_Count, 250);
  // With 251 names the limit of 250 is passed, and the file is reported instead of the list being
  // cut.
  EXPECT_EQ(Read(2, "\"T10200\",\"T20211\",\"T20202\"\r\n\"1\",\"Z\",\"" + names250 + names251 + "\"\r\n").size(), 1u);

  // Choices joined by a plus sign are stored as one number, here 3 and 7. Times are stored in
  // tenths, so 5 becomes 50, and 25.6, which would be 256, is refused.
  Read(3, "\"T10300\",\"T20301\",\"T2403\",\"T2407\",\"T2406\"\r\n\"1\",\"S\",\"T24031 + T24032\",\"5\",\"T24032 + T2433\"\r\n");
  EXPECT_EQ(ImportData().Scans[0].Scn_PriorityCh, 3);
  EXPECT_EQ(ImportData().Scans[0].Scn_LookBackTimeA, 50);
  EXPECT_EQ(ImportData().Scans[0].Scn_RevertCh, 7);
  EXPECT_EQ(Read(3, "\"T10300\",\"T20301\",\"T2407\"\r\n\"1\",\"S\",\"25.6\"\r\n").size(), 1u);

  // Unlike a zone, which stays valid until the run ends, a roaming zone without members is already
  // unused after the read.
  Read(18, "\"T10600\",\"T10601\",\"T10602\"\r\n\"1\",\"R\",\"\"\r\n\"2\",\"Q\",\"A|B\"\r\n");
  EXPECT_EQ(ImportData().RomaZones[0].Valid, 0);
  EXPECT_EQ(ImportData().RomaZones[1].RomaCH_Count, 2);
}

TEST_F(ImportFields, NumberedGroupListHeader) {
  // The header holds text 11515; members by number, with or without a blank.
  Read(8, "\"T11500\",\"T11501\",\"T115161\",\"T11516 2\",\"T115163\",\"T11515\"\r\n\"1\",\"G\",\"Bob\",\"\",\"TG9\"\r\n");
  EXPECT_TRUE(Mod_ListPort::GCallNumberedHeader);
  // The column map has the full 16 columns of this layout, although the header names only six
  // titles.
  EXPECT_EQ(Mod_ListPort::ImportColumnMap.size(), 16u);
  const auto& r = ImportRefsOf().GCalls[0];
  EXPECT_EQ(r.MemberNames[0], "Bob");
  EXPECT_EQ(r.MemberNames[1], "");
  EXPECT_EQ(r.MemberNames[2], "TG9");
  // The empty second column keeps its place in the names, so TG9 is at index 2, but the count
  // covers only the two names that are filled.
  EXPECT_EQ(ImportData().GCalls[0].G_Count, 2);
  EXPECT_EQ(ImportData().GCalls[0].Valid, 1);
  // The usual layout comes back with the next header of the type.
  Read(8, "\"T11500\",\"T11501\",\"T11503\"\r\n\"1\",\"G\",\"A|B\"\r\n");
  // The layout flag and the column map outlive a read, so the next header has to set them back;
  // otherwise a numbered file would change how later files are understood.
  EXPECT_FALSE(Mod_ListPort::GCallNumberedHeader);
  EXPECT_EQ(ImportData().GCalls[0].G_Count, 2);
}

// One small file of any list type. With fails set, exactly one message is expected, and holds is
// still checked afterwards; cases with nothing to look at return true.
struct RecordCase {
  int type;
  const char* file;
  std::function<bool()> holds;
  const char* what;
  bool fails = false;
};

TEST_F(ImportFields, RecordListColumns) {
  // The reference is taken once and used by the checks of all cases, across the resets in the
  // loop. It relies on ResetImportLists refilling the same object instead of putting a new one in
  // its place.
  const auto& d = ImportData();
  // Worked values: 3000000000 is above 2147483647, the largest signed 32-bit number, and is
  // refused. A short name such as "Bob" ends with a null at index 3 and is padded with blanks from
  // index 4. Repeater offsets need their unit: 600.00 KHz is stored as 0.6 and a bare 5 is
  // refused. AM lines go by their position, so numbers 1, 5 and 9 fill indexes 0, 1 and 2, and a
  // line without a usable frequency still takes up its index.
  const RecordCase cases[] = {
      {1, "\"T10100\",\"T10101\",\"T10103\"\r\n\"1\",\"x\",\"N\"\r\n", [&] { return d.Persons[0].Valid == 0; }, "id not a number"},
      {1, "\"T10100\",\"T10101\"\r\n\"1\",\"3000000000\"\r\n", [] { return true; }, "id beyond 32 bits", true},
      {4, "\"T10400\",\"T10401\"\r\n\"1\",\"1234\"\r\n\"2\",\"\"\r\n",
       [&] { return d.CBs[0].Num == 4 && d.CBs[0].Valid == 1 && d.CBs[1].Valid == 0; }, "address number"},
      {4, "\"T10400\",\"T10401\"\r\n\"1\",\"12345678901234567890\"\r\n", [&] { return d.CBs[0].Num == 14; },
       "address number limited to its field"},
      {5, "\"T10500\",\"Name\",\"T10502\"\r\n\"1\",\"ABCDEFGHIJKLMNOP\",\"T20558\"\r\n\"2\",\"Bob\",\"Online Tips\"\r\n",
       [&] {
         return d.Contacts[0].Name.raw() == u"ABCDEFGHIJKLMNOP" && d.Contacts[1].Name[3] == 0 && d.Contacts[1].Name[4] == u' ' &&
                d.Contacts[0].Ring == 2 && d.Contacts[1].Ring == 2;
       },
       "contact name and ring"},
      {16, "\"T11800\",\"T11801\"\r\n\"1\",\"600.00 KHz\"\r\n\"2\",\"5.00000 MHz\"\r\n",
       [&] { return std::abs(d.AutoRepFreqs[0] - 0.6) < 1e-12 && d.AutoRepFreqs[1] == 5; }, "offsets"},
      {16, "\"T11800\",\"T11801\"\r\n\"1\",\"5\"\r\n", [] { return true; }, "offset without unit", true},
      {17, "\"T11900\",\"T11905\",\"T11903\",\"T11904\"\r\n\"1\",\"R\",\"T11912\",\"T11911\"\r\n",
       [&] { return d.WanderCHs[0].Valid == 0 && d.WanderCHs[0].CC == 16 && d.WanderCHs[0].Slot == 1; }, "roaming"},
      {20, "\"T10900\",\"T10901\"\r\n\"1\",\"118\"\r\n\"5\",\"119\"\r\n\"9\",\"120\"\r\n",
       [&] { return d.AMs[2].Valid == 1 && d.AMs[2].RxFre == 120 && d.AMs[3].Valid == 0; }, "AM by position"},
      {20, "\"T10900\",\"T10901\"\r\n\"1\",\"x\"\r\n\"1\",\"119\"\r\n",
       [&] { return d.AMs[0].Valid == 0 && d.AMs[1].Valid == 1 && d.AMs[1].RxFre == 119; }, "AM line making no channel keeps its place"},
      {21, "\"T22001\",\"T22003\",\"T220031\"\r\n\"x\",\"05.00\",\"30.50\"\r\n",
       [&] { return d.ZoneBars[0].BarZone == 255 && d.ZoneBars[0].BarPos[1] == 5 && d.ZoneBars[0].BarPos[2] == 30; }, "fence"},
      {21, "\"T22000\"\r\n\"256\"\r\n", [] { return true; }, "fence mode beyond a byte", true},
      {7, "\"T11300\",\"T11301\",\"T11302\"\r\n\"1\",\"88.5\",\"T21350\"\r\n\"2\",\"-\",\"x\"\r\n",
       [&] { return d.FMs[0].Valid == 1 && d.FMs[0].Scan == 0 && d.FMs[1].Valid == 0 && d.FMs[1].Scan == 1; }, "FM"},
      {6, "\"T11200\",\"T11204\"\r\n\"1\",\"Hi\"\r\n", [&] { return d.PreSMSs[0].Valid == 1 && d.PreSMSs[0].Context[2] == 0; },
       "message"},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Several cases share a list type, so each starts from empty lists; records of an earlier case
    // could otherwise satisfy or spoil its check.
    Mod_List_Fun::ResetImportLists();
    const auto shown = Read(c.type, c.file);
    EXPECT_EQ(shown.size(), c.fails ? 1u : 0u);
    EXPECT_TRUE(c.holds());
  }
}

TEST_F(ImportFields, SignallingOneTouchAndAprsColumns) {
  const auto& d = ImportData();
  // Worked values: tone lengths of 20, 150 and "x" become 70, while 55.5 becomes 55. A first tone
  // of 100 or a second of 10 becomes 288, but a second tone of 0.0 stays 0. Over-long codes count
  // only up to their field: 45 digits give 40 for 5-tone, 20 digits give 16 for DTMF. The APRS
  // delay is divided by 20 and rounded half to even, so 110 (5.5) and 130 (6.5) both give 6. In
  // the failing APRS line, the column before the bad one keeps its value.
  const RecordCase cases[] = {
      {9, "\"O60053\",\"O60080\"\r\n\"1\",\"20\"\r\n\"2\",\"150\"\r\n\"3\",\"55.5\"\r\n\"4\",\"x\"\r\n",
       [&] { return d.Tone5Infos[0].ToneLong == 70 && d.Tone5Infos[1].ToneLong == 70 && d.Tone5Infos[2].ToneLong == 55 &&
                    d.Tone5Infos[3].ToneLong == 70; }, "5-tone length: the editor's default outside 30..100"},
      {9, "\"O60053\",\"O60079\",\"O60061\"\r\n\"1\",\"123456789012345678901234567890123456789012345\",\"EURO SIGNAL\"\r\n",
       [&] { return d.Tone5Infos[0].ToneCount == 40 && d.Tone5Infos[0].ToneSet == 10; }, "tone count limited to its field"},
      {10, "\"O60053\",\"O60054\"\r\n\"1\",\"100\"\r\n\"2\",\"\"\r\n",
       [&] { return d.Tone2Infs[0].FirstTone == 288 && d.Tone2Infs[0].Valid == 1 && d.Tone2Infs[1].Valid == 0; }, "2-tone"},
      {10, "\"O60053\",\"O60054\",\"O60055\"\r\n\"1\",\"1000.0\",\"0.0\"\r\n\"2\",\"1000.0\",\"10\"\r\n",
       [&] { return d.Tone2Infs[0].SecondTone == 0 && d.Tone2Infs[1].SecondTone == 288; }, "no second tone stays none"},
      {11, "\"T20030\",\"T1602\"\r\n\"1\",\"12345\"\r\n\"2\",\"12345678901234567890\"\r\n",
       [&] { return d.DTMFEncInfos[0].Length == 5 && d.DTMFEncInfos[1].Length == 16; }, "DTMF length"},
      {12, "\"T30310\",\"T30311\",\"T30312\"\r\n\"1\",\"T30352\",\"T30350\"\r\n",
       [&] { return d.QuickCalls[0].Kind == 2 && d.QuickCalls[0].Call_ID == 0; }, "quick call"},
      {14, "\"T30330\",\"T30332\",\"T30334\"\r\n\"T30068\",\"T30384\",\"QuickCall 3\"\r\n",
       [&] { return d.OneKeys_[0].MenuType == 14 && ImportRefsOf().OneKeys_[0].CallName == "QuickCall 3"; }, "one-touch"},
      {19, "\"T29931\",\"T29946\",\"T29917\"7,\"T29947\"\r\n\"110\",\"250\",\"145.800\",\"1\"\r\n",
       [&] { return d.Aprs.AprsTxDelay == 6 && d.Aprs.AprsPrewave == 25 && d.Aprs.AprsExtFreq[7] == 145.8 && d.Aprs.LatiKind == 1; },
       "APRS"},
      {19, "\"T29931\"\r\n\"130\"\r\n", [&] { return d.Aprs.AprsTxDelay == 6; }, "APRS half to even"},
      {19, "\"T29935\",\"T29936\"\r\n\"5\",\"x\"\r\n", [&] { return d.Aprs.AprsTxSpace == 5; }, "APRS not numeric", true},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.what);
    Mod_List_Fun::ResetImportLists();
    const auto shown = Read(c.type, c.file);
    EXPECT_EQ(shown.size(), c.fails ? 1u : 0u);
    EXPECT_TRUE(c.holds());
  }
}

}  // namespace

namespace {

// Every channel slot in use: the working copy's blank channels carry the names the template
// would get slot by slot (the template's name made free among the other channels), whether
// a slot's own name is a candidate of that rule or not.
TEST(ImportChannelReset, EverySlotInUseGivesEachSlotTheTemplateNameOfItsOwnRule) {
  CsvFixture::Scope scope;
  // The template is shared by the whole test program and is renamed below, so it is saved here and
  // put back at the end. The checks in between use EXPECT, which lets the test run on to that last
  // line even when one fails.
  const ChannelData templateBefore = Mod_Default::DefaultCHData;
  ClearCodeplugData(Data);
  Mod_Default::DefaultCHData.Name.Set(std::string_view("CH"));
  for (std::size_t i = 0; i < kChannelSlots; ++i) {
    // With every slot in use, each one has a name of its own that could block a candidate. "Other"
    // and a number can't clash with CH and its numbered forms.
    Data.CHs[i].Valid = 1;
    Data.CHs[i].Name.Set(std::string_view("Other " + std::to_string(i)));
  }
  // The template's name and the first candidates of its running number are taken.
  Data.CHs[10].Name.Set(std::string_view("CH"));
  Data.CHs[11].Name.Set(std::string_view("CH1"));
  // This taken name stands far down the list, so a search that looked only at the first slots
  // would wrongly offer CH2.
  Data.CHs[4001].Name.Set(std::string_view("CH2"));
  Mod_ListPort::ClearImportList(0);
  // The slots that hold a candidate name (10, 11 and 4001), some of their neighbours and the first
  // slot.
  for (const std::size_t i : {std::size_t{0}, std::size_t{9}, std::size_t{10}, std::size_t{11}, std::size_t{12},
                              std::size_t{4000}, std::size_t{4001}}) {
    SCOPED_TRACE(i);
    // The expected channel is worked out for this slot alone, from a number that counts from 1,
    // and the list filled in one go must agree with it.
    const ChannelData expected = Mod_Default::CopyDefaultChannel(static_cast<int32_t>(i + 1));
    EXPECT_EQ(ModShowFreFun::RTrimNul(ImportData().CHs[i].Name), ModShowFreFun::RTrimNul(expected.Name));
    EXPECT_EQ(ImportData().CHs[i].ID, expected.ID);
  }
  // The slot whose own name is the template's may keep it; every other slot needs a free name.
  EXPECT_EQ(ModShowFreFun::RTrimNul(ImportData().CHs[10].Name), "CH");
  // CH, CH1 and CH2 are held by slots 10, 11 and 4001, so the first free name for slot 0 is CH3.
  EXPECT_EQ(ModShowFreFun::RTrimNul(ImportData().CHs[0].Name), "CH3");
  Mod_Default::DefaultCHData = templateBefore;
}

}  // namespace
