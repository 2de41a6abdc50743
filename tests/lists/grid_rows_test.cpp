// Grid rows of every list kind: cell texts, channel fore colours, rows not in use, rows
// outside the grid, and references out of range.
#include <array>
#include <string>
#include <vector>

#include "grid_fixture.h"
#include "lists/grid.h"
#include "lists/grid_rows.h"
#include "model/init_data.h"
#include "model/model_identity.h"

namespace {

using GridTest::T;
using HvGrid::Grid;
using HvGrid::kBlack;
using HvGrid::kGrey;
using Cells = std::vector<std::string>;

// Columns 0..Cols-1 of a row.
Cells RowOf(const Grid& g, int row) {
  // The row is read over the grid's own column count, so comparing the result with a literal list
  // also fails on a missing or an extra column.
  Cells c;
  for (int i = 0; i < g.Cols(); ++i) c.push_back(g.Text(row, i));
  return c;
}

// A grid of the kind with "old" in every cell, to see what a row draw clears and what not.
Grid Filled(int kind) {
  // The header row and the label column get "old" too, so a row draw that strays into row 0 or
  // column 0 shows up in the comparison.
  Grid g = Grid::ForKind(kind);
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 0; c < g.Cols(); ++c) g.SetText(r, c, "old");
  return g;
}

// The channel, radio ID and group list tests refer to the entries made here by index: contacts 4
// and 9 and radio ID 2. Contact 7 is left alone on purpose of those tests, which use it as an
// entry not in use.
class GridRowsTest : public GridTest::GridFixture {
 protected:
  // The override hides the base version, so GridFixture::SetUp has to be called by hand, and
  // before the entries below are written.
  void SetUp() override {
    GridFixture::SetUp();
    Contact& c = Codeplug::Contacts(Data)[4];
    c.Valid = 1;
    c.Name.Set("Dispatch");
    Contact& c2 = Codeplug::Contacts(Data)[9];
    c2.Valid = 1;
    c2.Name.Set("Ops");
    SelfCodeData& p = Codeplug::Persons(Data)[2];
    p.Valid = 1;
    p.Name.Set("My radio");
  }

  // Writes the same known channel at the index and returns it for changes. The fields that the
  // table-driven tests spoil are all set again here, so a case starts without the values of the
  // case before it.
  ChannelData& UseChannel(int index) {
    ChannelData& ch = Codeplug::CHs(Data)[static_cast<std::size_t>(index)];
    ch.Valid = 1;
    // The record number is the row number, one above the index: index 0 has ID 1 and is drawn on
    // row 1.
    ch.ID = static_cast<int16_t>(index + 1);
    ch.RX_Fre = 145.5;
    // With this value the offset is taken off the receive frequency: 145.5 - 0.6 gives the
    // 144.90000 expected in column 2.
    ch.Dup = 2;
    ch.Offset_Fre = 0.6;
    ch.Type = 0;
    ch.Power = 2;
    ch.WN = 1;
    // The decode side takes its text from the CTCSS table, entry 12. The encode side has type 2
    // and takes Enc_DCS instead: 535 is shown as D027I, where 535 - 512 is 23, or 27 in octal.
    ch.Dec_Type = 1;
    ch.Dec_CTCSS = 12;
    ch.Enc_Type = 2;
    ch.Enc_DCS = 535;
    ch.Define_CTCSS = 2511;
    // The blank at the end is part of the test: the cell must show "Repeater" without it.
    ch.Name.Set("Repeater ");
    ch.Call_ID = 4;
    ch.Own_ID = 2;
    ch.RPGA = 1;
    return ch;
  }
};

// ---- channels --------------------------------------------------------------------------

TEST_F(GridRowsTest, ChannelRowTexts) {
  UseChannel(0);
  Grid g = Filled(0);
  Mod_Edit::ShowGridRow(0, 1, g);
  // Column 0 keeps "old" because a row draw leaves the label alone. The last column has no text of
  // its own, and its "" shows that the draw emptied it.
  const Cells want = {"old",     "145.50000",  "144.90000", T(10053), T(10059),  T(10062), Mod_CTCSS::CTCSSText[12],
                      "D027I",   "Repeater",   "Dispatch",  "My radio", T(10064), ""};
  EXPECT_EQ(RowOf(g, 1), want);
  EXPECT_EQ(RowOf(g, 2), Cells(13, "old")) << "other rows stay as they were";
}

// Types 0 and 2 grey out the contact and radio ID columns 9 and 10, types 1 and 3 grey out 5, 6, 7
// and 11. A type outside the list, here 5, greys out column 11 alone.
TEST_F(GridRowsTest, ChannelForeColoursByType) {
  struct Case {
    int type;
    uint32_t c5, c6, c7, c9, c10, c11;
  };
  const Case cases[] = {
      {0, kBlack, kBlack, kBlack, kGrey, kGrey, kBlack},
      {1, kGrey, kGrey, kGrey, kBlack, kBlack, kGrey},
      {2, kBlack, kBlack, kBlack, kGrey, kGrey, kBlack},
      {3, kGrey, kGrey, kGrey, kBlack, kBlack, kGrey},
      {5, kBlack, kBlack, kBlack, kBlack, kBlack, kGrey},
  };
  for (const auto& c : cases) {
    ChannelData& ch = UseChannel(9);
    ch.Type = static_cast<int16_t>(c.type);
    Grid g = Grid::ForKind(0);
    // A colour that the draw does not use marks the cells beforehand. A column left alone can then
    // be told from one that was painted black.
    for (int col = 1; col < 13; ++col) g.SetForeColor(10, col, 0x123456);
    // The current cell starts away from row 10, so its position at the end can come only from the
    // draw.
    g.SetCurrentCell(1, 1);
    Mod_Edit::ShowGridRow(0, 10, g);
    EXPECT_EQ(g.ForeColor(10, 5), c.c5) << c.type;
    EXPECT_EQ(g.ForeColor(10, 6), c.c6) << c.type;
    EXPECT_EQ(g.ForeColor(10, 7), c.c7) << c.type;
    EXPECT_EQ(g.ForeColor(10, 9), c.c9) << c.type;
    EXPECT_EQ(g.ForeColor(10, 10), c.c10) << c.type;
    EXPECT_EQ(g.ForeColor(10, 11), c.c11) << c.type;
    for (int col : {1, 2, 3, 4, 8, 12}) EXPECT_EQ(g.ForeColor(10, col), 0x123456u) << c.type << "/" << col;
    EXPECT_EQ(g.CurrentRow(), 10);
    EXPECT_EQ(g.CurrentCol(), 6) << "colours end on the decode tone cell";
  }
}

TEST_F(GridRowsTest, ChannelNotInUseLeavesLabelEmptyCellsAndColours) {
  ChannelData& ch = UseChannel(5);
  ch.Valid = 0;
  Grid g = Filled(0);
  g.SetForeColor(6, 9, kGrey);
  // Set after the colour call, so that the position checked at the end does not depend on what
  // that call does to the current cell.
  g.SetCurrentCell(2, 2);
  Mod_Edit::ShowGridRow(0, 6, g);
  Cells want(13, "");
  want[0] = "old";
  EXPECT_EQ(RowOf(g, 6), want);
  // The grey from before the draw must survive: a row not in use gets its texts emptied but no
  // colour calls, which is also why the current cell stays on row 2.
  EXPECT_EQ(g.ForeColor(6, 9), kGrey);
  EXPECT_EQ(g.ForeColor(6, 10), kBlack);
  EXPECT_EQ(g.CurrentRow(), 2);
}

TEST_F(GridRowsTest, VfoRowsAndRowsOutsideTheGrid) {
  // Index 4000 is drawn on row 4001, the first of the two rows behind the ordinary channels.
  ChannelData& a = UseChannel(4000);
  a.Name.Set("VFO-A");
  Grid g = Filled(0);
  Mod_Edit::ShowGridRow(0, 4001, g);
  EXPECT_EQ(g.Text(4001, 8), "VFO-A");
  EXPECT_EQ(g.Text(4001, 1), "145.50000");
  // Row 4002 is not drawn in this test. If a row outside the grid were moved to the nearest one
  // instead of ignored, 4003 would change row 4002 and -1 would change the header.
  for (int row : {4003, -1, 0, 100000}) {
    Mod_Edit::ShowGridRow(0, row, g);
  }
  EXPECT_EQ(RowOf(g, 0), Cells(13, "old")) << "the header row is never a data row";
  EXPECT_EQ(RowOf(g, 4002), Cells(13, "old"));
}

TEST_F(GridRowsTest, ChannelReferencesOutOfRange) {
  // One case spoils one field. The setters capture nothing, so they convert to plain function
  // pointers.
  struct Case {
    const char* what;
    void (*set)(ChannelData&);
    int emptyCol;
  };
  const Case cases[] = {
      {"contact index 10000", [](ChannelData& c) { c.Call_ID = 10000; }, 9},
      {"contact index -5", [](ChannelData& c) { c.Call_ID = -5; }, 9},
      {"contact not in use", [](ChannelData& c) { c.Call_ID = 7; }, 9},
      {"radio ID 300", [](ChannelData& c) { c.Own_ID = 300; }, 10},
      {"radio ID -1", [](ChannelData& c) { c.Own_ID = -1; }, 10},
      {"CTCSS index -1", [](ChannelData& c) { c.Dec_CTCSS = -1; }, 6},
      {"tone type 7", [](ChannelData& c) { c.Enc_Type = 7; }, 7},
      {"channel type 9", [](ChannelData& c) { c.Type = 9; }, 3},
      {"power -2", [](ChannelData& c) { c.Power = -2; }, 4},
      {"bandwidth 2", [](ChannelData& c) { c.WN = 2; }, 5},
      {"optional signalling 12", [](ChannelData& c) { c.RPGA = 12; }, 11},
  };
  for (const auto& c : cases) {
    // Filling the channel again removes the bad value of the previous case; otherwise the faults
    // would add up and more than one cell would be empty.
    ChannelData& ch = UseChannel(0);
    c.set(ch);
    Grid g = Grid::ForKind(0);
    Mod_Edit::ShowGridRow(0, 1, g);
    EXPECT_EQ(g.Text(1, c.emptyCol), "") << c.what;
    // These two cells prove that the row was drawn, so the empty cell above is not just one that
    // the draw never reached.
    EXPECT_EQ(g.Text(1, 1), "145.50000") << c.what << ": the rest of the row is drawn";
    EXPECT_EQ(g.Text(1, 8), "Repeater") << c.what;
  }
}

// ---- radio IDs, zones, scan lists, address book ---------------------------------------

TEST_F(GridRowsTest, RadioIdRow) {
  SelfCodeData& p = Codeplug::Persons(Data)[0];
  p.Valid = 1;
  p.Code = 1234567;
  // The text has 28 characters and the cell shows the first 25: "26" is cut off, and the blank in
  // front of it does not show either.
  p.Name.Set("Base station name that is 26");
  Grid g = Filled(1);
  Mod_Edit::ShowGridRow(1, 1, g);
  EXPECT_EQ(RowOf(g, 1), (Cells{"old", "1234567", "", "Base station name that is", ""}));
  // Index 1 was not put in use, so the row loses its "old" texts and keeps its label.
  Mod_Edit::ShowGridRow(1, 2, g);
  EXPECT_EQ(RowOf(g, 2), (Cells{"old", "", "", "", ""}));
}

TEST_F(GridRowsTest, ZoneRows) {
  Codeplug::CHs(Data)[3].Name.Set("Ch four");       // not in use: its stored name still shows
  UseChannel(7).Name.Set("Ch eight");
  Zone& z = Codeplug::Zones(Data)[0];
  z.Valid = 1;
  z.ZoneName.Set("Town");
  z.CH_Count = 2;
  z.CurWorkCH = 3;
  z.CurWorkCH_Sub = 7;
  Zone& empty = Codeplug::Zones(Data)[1];
  empty.Valid = 1;
  empty.ZoneName.Set("Empty");
  // A zone without members shows no current channels, although the selectors below name channel
  // index 7, which is in use.
  empty.CH_Count = 0;
  empty.CurWorkCH = 7;
  empty.CurWorkCH_Sub = 7;
  Zone& bad = Codeplug::Zones(Data)[2];
  bad.Valid = 1;
  bad.ZoneName.Set("Bad");
  bad.CH_Count = 1;
  // Neither 5000 nor -3 is an index of the 4002 channels, so both cells stay empty while the name
  // and the count are still shown.
  bad.CurWorkCH = 5000;
  bad.CurWorkCH_Sub = -3;

  Grid g = Filled(2);
  Mod_Edit::ShowGridRows(2, 1, 3, g);
  EXPECT_EQ(RowOf(g, 1), (Cells{"old", "", "", "Town", "2", "Ch four", "Ch eight", ""}));
  EXPECT_EQ(RowOf(g, 2), (Cells{"old", "", "", "Empty", "0", "", "", ""}));
  EXPECT_EQ(RowOf(g, 3), (Cells{"old", "", "", "Bad", "1", "", "", ""}));
}

TEST_F(GridRowsTest, ScanListRow) {
  UseChannel(1).Name.Set("Prio");
  ScanList& s = Codeplug::Scans(Data)[0];
  s.Valid = 1;
  s.Name.Set("Scan A");
  s.CH_Count = 3;
  s.Scn_Mode = 1;
  s.Scn_PriorityCH1 = 0;
  // Selectors from 2 on name a channel by index + 2, so 3 means index 1, "Prio". The values 0 and
  // 1 have fixed texts, T(2430) and T(10320).
  s.Scn_PriorityCH2 = 3;  // channel index 1
  // The four times are stored in tenths and shown with one decimal: 20 becomes "2.0" and 5 becomes
  // "0.5".
  s.Scn_LookBackTimeA = 20;
  s.Scn_LookBackTimeB = 5;
  s.Scn_DropoutDelay = 31;
  s.Scn_DwellTime = 50;
  s.Scn_Ext1 = 0;
  s.Scn_Ext2 = 31;
  s.Scn_Ext3 = 30;
  Grid g = Filled(3);
  Mod_Edit::ShowGridRow(3, 1, g);
  EXPECT_EQ(RowOf(g, 1), (Cells{"old", "Scan A", "3", T(2431), T(2430), "Prio", "2.0", "0.5", "3.1", "5.0",
                                "1" + T(39005), T(30766), "30s", ""}));

  // Selectors naming no channel in use, and option bytes past their lists.
  s.Scn_Mode = 5;  // only 0 and 1 have texts
  s.Scn_PriorityCH1 = 1;
  // 9999 - 2 is 9997, which is past the channel list, so the cell is empty.
  s.Scn_PriorityCH2 = 9999;
  // An option byte past its list falls back to the first text: 200 shows the same as 0, and Ext3
  // shows "30s" for 30 but "0s" for 31.
  s.Scn_Ext1 = 200;
  s.Scn_Ext3 = 31;
  Mod_Edit::ShowGridRow(3, 1, g);
  EXPECT_EQ(g.Text(1, 3), "");
  EXPECT_EQ(g.Text(1, 4), T(10320));
  EXPECT_EQ(g.Text(1, 5), "");
  EXPECT_EQ(g.Text(1, 10), "1" + T(39005));
  EXPECT_EQ(g.Text(1, 12), "0s");
}

TEST_F(GridRowsTest, AddressBookRow) {
  CommunicationUnit& cb = Codeplug::CBs(Data)[0];
  cb.Valid = 1;
  cb.CallID.Set("1234567");
  // Num says how many characters of CallID are shown: 4 of "1234567" give "1234". The negative
  // count further down gives an empty cell, and the "1234" of the first draw has to go.
  cb.Num = 4;
  cb.CBName.Set("Office");
  Grid g = Filled(4);
  Mod_Edit::ShowGridRow(4, 1, g);
  EXPECT_EQ(RowOf(g, 1), (Cells{"old", "1234", "Office", ""}));
  cb.Num = -1;
  Mod_Edit::ShowGridRow(4, 1, g);
  EXPECT_EQ(g.Text(1, 1), "");
}

// ---- contacts and the contact database ------------------------------------------------

TEST_F(GridRowsTest, ContactRowsByRingAndCallType) {
  // The ring text depends on the friend flag for ring 2: T(20557) without it, T(20558) with it. A
  // ring outside the list shows the text of ring 0, whereas a call type outside 0..2 shows
  // nothing.
  struct Case {
    int16_t ring;
    uint8_t friendFlag;
    int16_t callType;
    std::string ringText;
    std::string typeText;
  };
  const Case cases[] = {
      {0, 0, 0, T(10553), T(10550)}, {1, 0, 1, T(10554), T(10551)}, {2, 0, 2, T(20557), T(10552)},
      {2, 1, 0, T(20558), T(10550)}, {5, 1, 3, T(10553), ""},       {-1, 0, -1, T(10553), ""},
  };
  for (const auto& c : cases) {
    Contact& ct = Codeplug::Contacts(Data)[0];
    // A fresh record keeps the fields of the previous case out of this one.
    ct = Contact{};
    ct.Valid = 1;
    ct.Code = 3100001;
    ct.Ring = c.ring;
    ct.MyFriend = c.friendFlag;
    ct.Call_Type = c.callType;
    ct.Name.Set("Alice");
    ct.City.Set("Springfield");
    ct.CallSign.Set("AB1CDE");
    ct.Prov.Set("State");
    ct.Country.Set("Country");
    ct.Remarks.Set("note");
    Grid g = Filled(5);
    Mod_Edit::ShowGridRow(5, 1, g);
    EXPECT_EQ(RowOf(g, 1), (Cells{"old", "3100001", c.ringText, "Alice", "Springfield", c.typeText, "AB1CDE",
                                  "State", "Country", "note", ""}))
        << c.ring << "/" << c.callType;
  }
}

TEST_F(GridRowsTest, ContactDatabasePages) {
  // The index is page * 20000 + row - 1, with pages counted from 0. Page 3, row 1 gives 60000, and
  // page 24, row 20000 gives 499999, the last entry.
  Contact& c = Codeplug::RX_Contacts(Data)[60000];
  c.Valid = 1;
  c.Code = 60001;
  c.Name.Set("Page three");
  Contact& last = Codeplug::RX_Contacts(Data)[499999];
  last.Valid = 1;
  last.Code = 500000;
  last.Name.Set("Last");

  Grid g = Filled(17);
  Mod_Edit::CurContactPage = 3;
  Mod_Edit::ShowGridRow(17, 1, g);
  EXPECT_EQ(g.Text(1, 1), "60001");
  EXPECT_EQ(g.Text(1, 3), "Page three");

  Mod_Edit::CurContactPage = 24;
  Mod_Edit::ShowGridRow(17, 20000, g);
  EXPECT_EQ(g.Text(20000, 3), "Last");

  // A page outside 0..24 names no entry: the row is emptied and nothing else happens.
  for (int16_t page : {int16_t{25}, int16_t{-1}, int16_t{32767}}) {
    // With row 20000, page -1 gives index -1, just before the list, and page 25 gives 519999, past
    // its end.
    Mod_Edit::CurContactPage = page;
    Mod_Edit::ShowGridRow(17, 20000, g);
    EXPECT_EQ(g.Text(20000, 3), "") << page;
    EXPECT_EQ(g.Text(20000, 0), "old") << page;
  }
}

// ---- roaming zones, encryption codes, fences ------------------------------------------

TEST_F(GridRowsTest, RoamingZoneRow) {
  // Index 63 belongs to row 64, the last row of this grid. Row 65 must therefore be ignored, and
  // not drawn over row 64.
  RomaZone& z = Codeplug::RomaZones(Data)[63];
  z.Valid = 1;
  z.Name.Set("Roam");
  z.RomaCH_Count = 64;
  Grid g = Filled(6);
  Mod_Edit::ShowGridRow(6, 64, g);
  EXPECT_EQ(RowOf(g, 64), (Cells{"old", "Roam", "64", ""}));
  Mod_Edit::ShowGridRow(6, 65, g);  // past the grid
  EXPECT_EQ(g.Text(64, 1), "Roam");
}

TEST_F(GridRowsTest, BasicEncryptionCodesShowEveryRow) {
  Codeplug::EMG_Codes(Data)[0] = {0xFFFF, 0xFFFF};
  // The codes are shown as four upper-case hex digits, so 0x12 needs leading zeros: "0012".
  Codeplug::EMG_Codes(Data)[1] = {0x12, 0xABCD};
  Grid g = Filled(7);
  Mod_Edit::ShowGridRows(7, 1, 32, g);
  EXPECT_EQ(RowOf(g, 1), (Cells{"old", "FFFF", "FFFF", ""}));
  EXPECT_EQ(RowOf(g, 2), (Cells{"old", "0012", "ABCD", ""}));
  EXPECT_EQ(RowOf(g, 3), (Cells{"old", "0000", "0000", ""})) << "no in-use test for this kind";
  Mod_Edit::ShowGridRow(7, 33, g);  // past the grid: nothing
  EXPECT_EQ(RowOf(g, 32), (Cells{"old", "0000", "0000", ""}));
  // A sink taller than the list: a row past the 32 codes is only emptied.
  Grid tall(40, 4);
  // The row exists in this sink but not in the list, so it gets past the row check and must still
  // read no code. The "old" makes the emptying visible.
  tall.SetText(33, 1, "old");
  Mod_Edit::ShowGridRow(7, 33, tall);
  EXPECT_EQ(tall.Text(33, 1), "");
}

TEST_F(GridRowsTest, ZoneFenceRows) {
  // The name is set but not Valid, and the first case still expects the name: a fence shows the
  // zone that it refers to whether or not that zone is in use.
  Codeplug::Zones(Data)[1].ZoneName.Set("North gate");
  struct Case {
    uint8_t mode, zone;
    int16_t latHemi, lonHemi;
    int32_t distance;
    uint8_t unit;
    Cells want;
  };
  // BarZone 1 is the zone index, 255 shows "Off" and 252 names nothing. With the unit set, 1000
  // metres are 3280.84 feet and show as 3281. Modes and hemispheres without a text leave their
  // cells empty.
  const Case cases[] = {
      {0, 1, 0, 0, 1000, 0,
       {"old", T(39006), "North gate", "23", "7", "45", T(22040), "113", "12", "5", T(22042), "1000", ""}},
      {1, 255, 1, 1, 1000, 1,
       {"old", T(39007), "Off", "23", "7", "45", T(22041), "113", "12", "5", T(22043), "3281", ""}},
      {5, 252, 2, -1, 0, 1, {"old", "", "", "23", "7", "45", "", "113", "12", "5", "", "0", ""}},
  };
  for (const auto& c : cases) {
    ZoneBarData& b = Codeplug::ZoneBars(Data)[0];
    b = ZoneBarData{};
    b.BarMode = c.mode;
    b.BarZone = c.zone;
    // The order is that of columns 3 to 10: three latitude numbers, their hemisphere, three
    // longitude numbers, their hemisphere.
    b.BarPos = {23, 7, 45, c.latHemi, 113, 12, 5, c.lonHemi};
    b.BarDistance = c.distance;
    Codeplug::OptionalExData(Data).DisUnitSet = c.unit;
    Grid g = Filled(8);
    Mod_Edit::ShowGridRow(8, 1, g);
    EXPECT_EQ(RowOf(g, 1), c.want) << int(c.mode);
  }
}

TEST_F(GridRowsTest, ZoneFenceDistanceInFeet) {
  struct Case {
    int32_t metres;
    const char* feet;
  };
  // The result is rounded to the nearest foot and not cut off: -10 metres are -32.8 feet and show
  // as -33, while 1 metre is 3.28 feet and shows as 3.
  const Case cases[] = {{1, "3"}, {1524, "5000"}, {100000, "328084"}, {-10, "-33"}};
  Codeplug::OptionalExData(Data).DisUnitSet = 7;  // any value but 0 means feet
  for (const auto& c : cases) {
    Codeplug::ZoneBars(Data)[4].BarDistance = c.metres;
    Grid g = Grid::ForKind(8);
    Mod_Edit::ShowGridRow(8, 5, g);
    EXPECT_EQ(g.Text(5, 11), c.feet) << c.metres;
  }
}

// ---- AM and FM channels, messages ------------------------------------------------------

TEST_F(GridRowsTest, AmChannelRowShowsTheNameCleaned) {
  AMData& am = Codeplug::AMs(Data)[100];
  am.Valid = 1;
  am.RxFre = 118.1;
  am.Scan = 1;
  am.Name.ClearNul();
  am.Name[0] = u'T';
  am.Name[1] = u'W';
  am.Name[2] = u'R';
  am.Name[3] = 0;  // zero character, then the padding of the cleared field
  Grid g = Filled(9);
  Mod_Edit::ShowGridRow(9, 101, g);
  EXPECT_EQ(RowOf(g, 101), (Cells{"old", "118.10000", T(11351), "TWR", ""}));
  // The scan cell has texts for 0 and 1. With 4 it must be emptied, as the first draw left
  // T(11351) there.
  am.Scan = 4;
  Mod_Edit::ShowGridRow(9, 101, g);
  EXPECT_EQ(g.Text(101, 2), "");
}

TEST_F(GridRowsTest, MessageRowsByKind) {
  // The braced list compiles because the three accessors return the same array type, so one loop
  // can fill the first message of each list.
  for (auto* arr : {&Codeplug::SMS10(Data), &Codeplug::SMS11(Data), &Codeplug::PreSMSs(Data)}) {
    SMSData& m = (*arr)[0];
    m.Valid = 1;
    m.Code = 42;
    m.Readed = 1;
    m.Attr = 2;
    m.Context.Set("Hello\r\nWorld");
  }
  struct Case {
    int16_t kind;
    Cells want;
  };
  // The same record is drawn in three ways. The read state in column 2 shows for kind 10 alone,
  // the attribute has texts per kind, and the line break of two characters becomes a single bar.
  const Case cases[] = {
      {10, {"old", "42", T(11051), T(11054), "Hello|World", ""}},
      {11, {"old", "42", "", T(11152), "Hello|World", ""}},
      {12, {"old", "42", "", T(11252), "Hello|World", ""}},
  };
  for (const auto& c : cases) {
    Grid g = Filled(c.kind);
    Mod_Edit::ShowGridRow(c.kind, 1, g);
    EXPECT_EQ(RowOf(g, 1), c.want) << c.kind;
    Mod_Edit::ShowGridRow(c.kind, 2, g);
    EXPECT_EQ(RowOf(g, 2), (Cells{"old", "", "", "", "", ""})) << c.kind;
  }
}

TEST_F(GridRowsTest, FmChannelRow) {
  Fmdata& fm = Codeplug::FMs(Data)[0];
  fm.Valid = 1;
  // FM frequencies have two decimals, unlike the five of the channel and AM rows.
  fm.RxFre = 87.5;
  fm.Scan = 0;
  Grid g = Filled(13);
  Mod_Edit::ShowGridRow(13, 1, g);
  EXPECT_EQ(RowOf(g, 1), (Cells{"old", "87.50", T(11350), ""}));
}

// ---- receive group lists, AES keys, offsets, roaming channels -------------------------

TEST_F(GridRowsTest, ReceiveGroupListMembers) {
  struct Case {
    const char* what;
    int16_t count;
    std::vector<int32_t> members;
    std::string want;
  };
  // A member that cannot be shown keeps its place as an empty text between the bars, so 4, 7, 9
  // give "Dispatch||Ops". The count decides how many slots are read, and a count of 0 or below
  // reads none.
  const Case cases[] = {
      {"second not in use", 3, {4, 7, 9}, "Dispatch||Ops"},
      {"outside the contact list", 3, {-1, 10000, 4}, "||Dispatch"},
      {"slots past the count ignored", 1, {9, 4, 4}, "Ops"},
      {"no members", 0, {4}, ""},
      {"negative count", -3, {4}, ""},
  };
  for (const auto& c : cases) {
    GCall_List& gl = Codeplug::GCalls(Data)[0];
    gl = GCall_List{};
    gl.Valid = 1;
    gl.G_Name.Set("Group list");
    gl.G_Count = c.count;
    gl.G_Call.fill(-1);
    for (std::size_t i = 0; i < c.members.size(); ++i) gl.G_Call[i] = c.members[i];
    Grid g = Filled(15);
    Mod_Edit::ShowGridRow(15, 1, g);
    // The count column shows the stored number as it is, so a count of -3 appears as "-3" beside
    // an empty member cell.
    EXPECT_EQ(RowOf(g, 1), (Cells{"old", "Group list", std::to_string(c.count), c.want, ""})) << c.what;
  }
}

TEST_F(GridRowsTest, ReceiveGroupListCountAboveCapacity) {
  GCall_List& gl = Codeplug::GCalls(Data)[0];
  gl.Valid = 1;
  gl.G_Count = 100;
  // Each of the 64 slots names contact 9, so reading on to the stored count of 100 would give a
  // text that is too long, or worse.
  gl.G_Call.fill(9);
  Grid g = Grid::ForKind(15);
  Mod_Edit::ShowGridRow(15, 1, g);
  std::string want = "Ops";
  for (int i = 1; i < 64; ++i) want += "|Ops";
  EXPECT_EQ(g.Text(1, 3), want) << "64 members, no bar after the last";
  EXPECT_EQ(g.Text(1, 2), "100");
}

TEST_F(GridRowsTest, AesKeyRowsShowEveryRowWithTheKeyCleaned) {
  EMG_Code32& k0 = Codeplug::EMG_Code32s(Data)[0];
  // A key_id of 0 shows the text T(39006); the other row shows its number, 7.
  k0.key_id = 0;
  k0.EMG_Key.Set("00112233");
  EMG_Code32& k1 = Codeplug::EMG_Code32s(Data)[254];
  k1.key_id = 7;
  k1.EMG_Key.ClearNul();
  Grid g = Filled(16);
  Mod_Edit::ShowGridRow(16, 1, g);
  Mod_Edit::ShowGridRow(16, 255, g);
  EXPECT_EQ(RowOf(g, 1), (Cells{"old", T(39006), "00112233", ""}));
  EXPECT_EQ(RowOf(g, 255), (Cells{"old", "7", "", ""}));
}

TEST_F(GridRowsTest, AutoRepeaterOffsetRows) {
  Codeplug::AutoRepFreqs(Data)[0] = 0;
  // An offset of 0 leaves the cell empty, 0.6 is shown in KHz with two decimals and 7.6 in MHz
  // with five.
  Codeplug::AutoRepFreqs(Data)[1] = 0.6;
  Codeplug::AutoRepFreqs(Data)[249] = 7.6;
  Grid g = Filled(18);
  Mod_Edit::ShowGridRows(18, 1, 250, g);
  EXPECT_EQ(RowOf(g, 1), (Cells{"old", "", ""}));
  EXPECT_EQ(RowOf(g, 2), (Cells{"old", "600.00 KHz", ""}));
  EXPECT_EQ(RowOf(g, 250), (Cells{"old", "7.60000 MHz", ""}));
}

TEST_F(GridRowsTest, RoamingChannelRow) {
  Wander_Channel& w = Codeplug::WanderCHs(Data)[0];
  w.Valid = 1;
  w.RX_Freq = 438.5;
  w.TX_Freq = 431.1;
  // CC and Slot are shown as texts from the language table, not as the stored numbers: 16 gives
  // T(11912) and slot 1 gives T(11911).
  w.CC = 16;
  w.Slot = 1;
  w.WCName.Set("Roam 1");
  Grid g = Filled(19);
  Mod_Edit::ShowGridRow(19, 1, g);
  EXPECT_EQ(RowOf(g, 1), (Cells{"old", "438.50000", "431.10000", T(11912), T(11911), "Roam 1", ""}));
}

// ---- kinds without a list, and narrow sinks --------------------------------------------

TEST_F(GridRowsTest, KindsWithoutAListOnlyEmptyTheRow) {
  for (int16_t kind : {int16_t{14}, int16_t{20}, int16_t{-1}}) {
    // The size is given directly, so the test needs no grid size for kinds such as 20 and -1.
    Grid g(2, 10);
    for (int c = 0; c < 10; ++c) g.SetText(1, c, "old");
    Mod_Edit::ShowGridRow(kind, 1, g);
    Cells want(10, "");
    want[0] = "old";
    EXPECT_EQ(RowOf(g, 1), want) << kind;
  }
}

TEST_F(GridRowsTest, SinkWithFewerColumnsGetsTheColumnsItHas) {
  UseChannel(0);
  // A channel row has 13 columns, so most of its cells have no place here and must be dropped
  // without a write outside the grid.
  Grid g(3, 3);
  Mod_Edit::ShowGridRow(0, 1, g);
  EXPECT_EQ(RowOf(g, 1), (Cells{"", "145.50000", "144.90000"}));
}

// A sink that keeps one row, the way a virtual grid model formats only the rows drawn.
class OneRowSink final : public HvGrid::GridSink {
 public:
  // The sink reports the full size of grid 17 although it stores one row; otherwise row 20000
  // would count as outside the grid.
  int Rows() const override { return HvGrid::GridRows(17); }
  int Cols() const override { return HvGrid::GridCols(17); }
  void SetText(int row, int col, std::string_view text) override {
    lastRow = row;
    // The column is used as an index without a check, so cells must have at least as many elements
    // as Cols() reports.
    cells[static_cast<std::size_t>(col)] = std::string(text);
  }
  void SetForeColor(int, int, uint32_t) override { ++colours; }
  int lastRow = -1;
  int colours = 0;
  std::vector<std::string> cells = std::vector<std::string>(11);
};

TEST_F(GridRowsTest, RowSinkForVirtualModels) {
  // Index 19999 belongs to row 20000 on page 0. The test does not set CurContactPage, so it needs
  // the page to be 0 when it starts.
  Contact& c = Codeplug::RX_Contacts(Data)[19999];
  c.Valid = 1;
  c.Code = 20000;
  c.Name.Set("Twenty thousand");
  OneRowSink sink;
  Mod_Edit::ShowGridRow(17, 20000, sink);
  EXPECT_EQ(sink.lastRow, 20000);
  EXPECT_EQ(sink.cells[1], "20000");
  EXPECT_EQ(sink.cells[3], "Twenty thousand");
  EXPECT_EQ(sink.colours, 0);
}

// ---- a new codeplug, every grid -------------------------------------------------------

TEST_F(GridRowsTest, EveryGridOfANewCodeplug) {
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();
  // The grids are kept after the loop because the checks below compare cells of several of them.
  std::array<Grid, HvGrid::kGridCount> grids;
  for (int16_t k = 0; k < HvGrid::kGridCount; ++k) {
    grids[static_cast<std::size_t>(k)] = Grid::ForKind(k);
    Grid& g = grids[static_cast<std::size_t>(k)];
    Mod_Channel::SetGridHeaders(k, g);
    // Row draws leave column 0 alone, so the labels have to be written separately.
    Mod_Channel::SetGridRowLabels(k, g);
    Mod_Edit::ShowGridRows(k, 1, g.Rows() - 1, g);
    // The corner text number follows from the kind: kind 3 gives 10300. Kind 17 uses the header of
    // kind 5, so it gives 10500.
    EXPECT_EQ(g.Text(0, 0), T(10000 + 100 * (k == 17 ? 5 : k))) << k;
  }

  const Grid& ch = grids[0];
  // A new codeplug has channels 1 and 2 and the two VFO rows in use. Row 3 is the first free one
  // and shows its label and nothing else.
  for (int row : {1, 2, 4001, 4002}) {
    const ChannelData& c = Codeplug::CHs(Data)[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(ch.Text(row, 1), Mod_Edit::FormatFre(c.RX_Fre)) << row;
    EXPECT_EQ(ch.Text(row, 2), ch.Text(row, 1)) << row << ": simplex";
    EXPECT_NE(ch.Text(row, 3), "") << row;
  }
  EXPECT_EQ(ch.Text(4001, 0), "VFO A");
  EXPECT_EQ(ch.Text(3, 0), "3");
  EXPECT_EQ(RowOf(ch, 3), (Cells{"3", "", "", "", "", "", "", "", "", "", "", "", ""}));

  EXPECT_EQ(grids[5].Text(1, 3), "Contact 1");
  EXPECT_EQ(grids[5].Text(2, 3), "");
  // The 32 codes of a new codeplug start at FFFF, whereas the encryption code test above reads
  // 0000 for a code it has not set.
  for (int row = 1; row <= 32; ++row) EXPECT_EQ(RowOf(grids[7], row), (Cells{std::to_string(row), "FFFF", "FFFF", ""}));
  EXPECT_EQ(RowOf(grids[16], 255), (Cells{"255", T(39006), "0", ""}));
  EXPECT_EQ(RowOf(grids[13], 1), (Cells{"1", "88.00", T(11351), ""}));
  EXPECT_EQ(RowOf(grids[13], 101), (Cells{"VFO1", "88.00", T(11350), ""}));
  EXPECT_EQ(RowOf(grids[9], 101), (Cells{"VFO", "108.00000", T(11350), "", ""}));
  EXPECT_EQ(RowOf(grids[18], 250), (Cells{"250", "", ""}));
  // Kind 14 has no list behind it, so its row has a label and nine empty cells.
  EXPECT_EQ(RowOf(grids[14], 1), (Cells{"1", "", "", "", "", "", "", "", "", ""}));
}

}  // namespace
