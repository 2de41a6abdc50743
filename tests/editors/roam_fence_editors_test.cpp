// The roaming channel editor (checks, band limits, quick select) and the zone fence editor
// (both tabs showing one position, corrections, units, target zone).
#include "member_editor_fixture.h"
#include "model/model_identity.h"
#include "model/records/settings.h"

namespace editors_test {
namespace {

using ::testing::ElementsAre;

// Rows are counted from 1 as on the form, so row 3 is WanderCHs element 2. Expected message texts
// are numbers, since the tests compare against text numbers and not wording.
class RoamChannelEditorTest : public MemberEditorTest {
 protected:
  using W = Frm_X_WanderCH_Core;
  std::unique_ptr<W> OpenRoam(int row) { return OpenMember<W>(19, row); }
  // Writes straight into the boxes and so passes by the typing filter of EditText. That is how
  // "4.3.8" and "x" get as far as the checks at OK.
  static void Fill(W& e, const char* rx, const char* tx, const char* name) {
    e.Text1[W::kRx].text = rx;
    e.Text1[W::kTx].text = tx;
    e.Text1[W::kName].text = name;
  }
};

// A case also breaks checks that come later, so the single message proves the order: receive,
// transmit, name, then the pair. The first case is wrong in three boxes yet reports 99122 alone.
// In the last, 438.50001 lies 10 Hz from 438.5, which is the same point on the 50 Hz grid.
TEST_F(RoamChannelEditorTest, ChecksRunInOrderEachWithItsMessageAndStoreNothing) {
  UseRoamChannel(1, "Taken");
  Wander_Channel& w = UseRoamChannel(2, "Mine", 439.0, 431.0);
  // A copy taken before the loop; w refers to the live record, so comparing the two after a
  // refusal shows whether anything was written.
  const Wander_Channel before = w;
  struct Case {
    const char *rx, *tx, *name;
    std::string message;
    int focus;
  };
  for (const Case& c : {Case{"4.3.8", "x", "Taken", "99122", W::kRx}, Case{"438.5", "", "Taken", "99123", W::kTx},
                        Case{"438.5", "430.5", "Taken", "99000", W::kName},
                        Case{"438.5", "438.50001", "New", "99124", -1}}) {
    // A fresh editor per case keeps the focus and the box texts of the previous refusal out of
    // this one.
    auto e = OpenRoam(2);
    Fill(*e, c.rx, c.tx, c.name);
    ui.Clear();
    EXPECT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Refused) << c.message;
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{c.message});
    // -1 marks the case for which the focus is not checked.
    if (c.focus >= 0) {
      EXPECT_EQ(e->FocusBox, c.focus);
    }
    EXPECT_EQ(w, before);
  }
}

// The grid step is 0.00005 MHz. 438.50003 is 30 Hz above 438.50000 and 20 Hz below 438.50005, so
// it goes up to the nearer point.
TEST_F(RoamChannelEditorTest, FrequenciesSnapToThe50HzGridAndEmptyBoxesTakeTheChannelOutOfUse) {
  auto e = OpenRoam(3);
  EXPECT_EQ(e->Caption, "21900---3");
  EXPECT_EQ(e->Text1[W::kName].text, "Roam Channel 2");  // roaming channel 1 is in use
  EXPECT_EQ(e->Text1[W::kRx].text, "");
  EXPECT_EQ(e->Combo1[W::kColour].Text(), "11912");
  EXPECT_EQ(e->Combo1[W::kSlot].Text(), "11912");
  Fill(*e, "438.50003", "430.5", "Hill");
  e->ChooseCombo(W::kColour, 7);
  e->ChooseCombo(W::kSlot, 1);
  ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
  // A reference into the live table, not a copy, so the checks after the second save read the same
  // record again.
  const Wander_Channel& w = Codeplug::WanderCHs(Data)[2];
  // The save writes the snapped value back into the box as well as into the record.
  EXPECT_EQ(e->Text1[W::kRx].text, "438.50005");
  EXPECT_DOUBLE_EQ(w.RX_Freq, 438.50005);
  EXPECT_DOUBLE_EQ(w.TX_Freq, 430.5);
  EXPECT_EQ(w.CC, 7);
  EXPECT_EQ(w.Slot, 1);
  // A name of the full width and without a zero character.
  EXPECT_EQ(w.WCName.raw(), u"Hill            ");

  e = OpenRoam(3);
  // With the three boxes empty the save closes instead of refusing, and clears Valid alone. The
  // old frequency and name stay in the record.
  Fill(*e, "", "", "");
  ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
  EXPECT_EQ(w.Valid, 0);
  EXPECT_DOUBLE_EQ(w.RX_Freq, 438.50005);
  EXPECT_EQ(Name(w.WCName), "Hill");
}

TEST_F(RoamChannelEditorTest, TheTransmitFrequencyIsHeldToTheTransmitLimits) {
  // A band mode whose transmit range is narrower than its receive range.
  for (int b = 0; b < ModMain::BandCount; ++b)
    if (ModMain::RxFreHigh[b] >= 470) ModMain::TxFreHigh[b] = 450;
  // 431.0 lies inside the narrowed 400 - 450 range, so the record has a valid transmit frequency
  // to fall back on.
  UseRoamChannel(4, "Mine", 439.0, 431.0);
  auto e = OpenRoam(4);
  Fill(*e, "440", "465", "Mine");
  ui.Clear();
  // The limit warns but does not refuse. 465 is above 450, so the transmit box returns to the
  // stored 431 rather than to the edge at 450, while the receive change to 440 is saved.
  ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
  // The warning names the narrower transmit range it holds to.
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"2001\n136 - 174 MHz, 400 - 450 MHz"});
  EXPECT_EQ(e->Text1[W::kTx].text, "431.00000");
  EXPECT_DOUBLE_EQ(Codeplug::WanderCHs(Data)[3].TX_Freq, 431.0);
  EXPECT_DOUBLE_EQ(Codeplug::WanderCHs(Data)[3].RX_Freq, 440.0);
  // The limits belong to ModMain and not to the editor or the codeplug, so the test itself puts
  // back what it narrowed.
  ModMain::InitModelIdentity();
}

// An item is built as name, bar, ID. Picking one derives the transmit frequency from the channel's
// receive frequency of 435 and its offset: Dup 1 adds it, 435 + 5 = 440, and Dup 2 subtracts it,
// 435 - 7.6 = 427.4.
TEST_F(RoamChannelEditorTest, QuickSelectOffersDuplexChannelsAndFillsAllButTheName) {
  ChannelData& duplex = UseChannel(2, "Rpt");
  duplex.Dup = 1;
  duplex.Offset_Fre = 5;
  duplex.CC = 3;
  duplex.Slot = 1;
  UseChannel(3, "Simplex");
  ChannelData& odd = UseChannel(4, "Odd");
  odd.Dup = 2;
  odd.Offset_Fre = 1;
  odd.Valid = 2;  // in use, but not 1: not offered
  // A name holding "|" and an ID that differs from its slot still fill from their channel.
  ChannelData& bar = UseChannel(6, "A|B");
  bar.Dup = 2;
  bar.Offset_Fre = 7.6;
  bar.ID = 0;
  bar.CC = 15;
  bar.Slot = 2;
  auto e = OpenRoam(5);
  // The items are denser than the channel table: item 1 belongs to channel 6. Neither the item
  // index nor the ID 0 in its text gives the slot, so the editor has to keep track of the channel
  // in another way.
  EXPECT_THAT(e->Combo1[W::kQuick].items, ElementsAre("Rpt|2", "A|B|0"));
  EXPECT_EQ(e->Combo1[W::kQuick].index, -1);
  e->Text1[W::kName].text = "Kept";
  e->ChooseCombo(W::kQuick, 0);
  EXPECT_EQ(e->Text1[W::kRx].text, "435.00000");
  EXPECT_EQ(e->Text1[W::kTx].text, "440.00000");
  EXPECT_EQ(e->Combo1[W::kColour].index, 3);
  EXPECT_EQ(e->Combo1[W::kSlot].index, 1);
  EXPECT_EQ(e->Text1[W::kName].text, "Kept");
  e->ChooseCombo(W::kQuick, 1);
  EXPECT_EQ(e->Text1[W::kTx].text, "427.40000");
  EXPECT_EQ(e->Combo1[W::kColour].index, 15);
  EXPECT_EQ(e->Combo1[W::kSlot].index, 2);
  EXPECT_EQ(Codeplug::WanderCHs(Data)[4].Valid, 0);  // nothing stored before the save
}

// The filter works on the typed text: the two UTF-8 bytes of the accented letter both drop out of
// the name, and the letter a drops out of the frequency. Rows 1 and 250 are the ends of the table,
// where Prev or Next is disabled.
TEST_F(RoamChannelEditorTest, NamesAreTypedInAsciiAndFrequencyBoxesTakeDigitsAndPoint) {
  auto e = OpenRoam(1);
  EXPECT_FALSE(e->Command_Prev.enabled);
  e->EditText(W::kName, "Caf\xC3\xA9 1");
  EXPECT_EQ(e->Text1[W::kName].text, "Caf 1");
  e->EditText(W::kRx, "4a3.5");
  EXPECT_EQ(e->Text1[W::kRx].text, "43.5");
  EXPECT_FALSE(OpenRoam(250)->Command_Next.enabled);
}

// ---- zone fences ----

class FenceEditorTest : public MemberEditorTest {
 protected:
  using F = Frm_X_ZONE_BARS_Core;
  std::unique_ptr<F> OpenFence(int row) { return OpenMember<F>(8, row); }
  // BarPos holds latitude degrees, whole minutes, hundredths of a minute and hemisphere, then the
  // same four for longitude. So {22, 33, 45, 1, ...} shows as 22 degrees 33.45 minutes with
  // hemisphere item 1.
  static ZoneBarData& Fence(int row, std::array<int16_t, 8> pos, int32_t radius = 100, uint8_t zone = 0) {
    ZoneBarData& b = Codeplug::ZoneBars(Data)[static_cast<std::size_t>(row - 1)];
    b.BarPos = pos;
    b.BarDistance = radius;
    b.BarZone = zone;
    return b;
  }
  static const std::string& Box(F& e, int i) { return e.Text1[static_cast<std::size_t>(i)].text; }
  // Typing alone changes the text; the correction and the carry to the other tab run when the box
  // is left. Tests that need text still uncommitted at OK call EditText directly.
  static void Type(F& e, int i, const char* text) {
    e.EditText(i, text);
    e.Text1_LostFocus(i);
  }
};

// Decimal degrees are degrees plus minutes / 60: 33.45 / 60 = 0.5575 gives 22.55750, and 12.35 /
// 60 gives 22.20583. As 12.35 has no exact binary form, cutting off instead of rounding could
// store 34 hundredths for 35.
TEST_F(FenceEditorTest, BothTabsShowOnePositionAndTheSaveTakesTheHundredthsToTheNearest) {
  Fence(1, {22, 33, 45, 1, 113, 2, 50, 0});
  auto e = OpenFence(1);
  EXPECT_EQ(e->Caption, "22030---1");
  EXPECT_EQ(e->Combo1[F::kLatDeg].Text(), "22");
  EXPECT_EQ(Box(*e, F::kLatMin), "33.45");
  EXPECT_EQ(Box(*e, F::kLatDec), "22.55750");
  EXPECT_EQ(Box(*e, F::kLonMin), "02.50");
  EXPECT_EQ(e->Combo1[F::kLatKind1].index, 1);
  Type(*e, F::kLatMin, "12.35");
  EXPECT_EQ(Box(*e, F::kLatDec), "22.20583");
  ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
  const ZoneBarData& b = Codeplug::ZoneBars(Data)[0];
  EXPECT_THAT(b.BarPos, ElementsAre(22, 12, 35, 1, 113, 2, 50, 0));
}

TEST_F(FenceEditorTest, PositionBoxesAreCorrectedAndCarriedBetweenTheTabs) {
  struct Case {
    int box;
    const char* typed;
    const char* shown;
    const char* degree;   // degree list of that axis afterwards
    const char* minutes;  // minutes box of that axis afterwards
  };
  // In the first case 0.99999 * 60 = 59.9994, which rounds to 60.00 and has to become a further
  // degree, while the decimal box keeps what was typed. Minutes out of range are held to 00.00 -
  // 59.99 and leave the degrees alone.
  const Case cases[] = {
      {F::kLatDec, "22.99999", "22.99999", "23", "00.00"},  // minutes of 60.00 carry
      {F::kLatDec, "95", "90.00000", "90", "00.00"},
      {F::kLonDec, "200", "180.00000", "180", "00.00"},
      {F::kLatDec, "-3.5", "0.00000", "0", "00.00"},        // below 0 becomes 0
      {F::kLatDec, "abc", "0.00000", "0", "00.00"},
      {F::kLatMin, "75", "59.99", "10", "59.99"},
      {F::kLatMin, "-4", "00.00", "10", "00.00"},
      {F::kLonMin, "7.5", "07.50", "20", "07.50"},
  };
  for (const Case& c : cases) {
    // Rewritten for each case, so the 10 and 20 degrees expected in the minutes cases are the
    // untouched starting values.
    Fence(2, {10, 0, 0, 0, 20, 0, 0, 0});
    auto e = OpenFence(2);
    if (c.box == F::kLatDec || c.box == F::kLonDec) e->SSTab1_Click(1);
    Type(*e, c.box, c.typed);
    EXPECT_EQ(Box(*e, c.box), c.shown) << c.typed;
    const bool lat = c.box == F::kLatDec || c.box == F::kLatMin;
    EXPECT_EQ(e->Combo1[lat ? F::kLatDeg : F::kLonDeg].Text(), c.degree) << c.typed;
    EXPECT_EQ(Box(*e, lat ? F::kLatMin : F::kLonMin), c.minutes) << c.typed;
  }
  // With 90 degrees shown any minutes become 00.00.
  auto e = OpenFence(2);
  // The degree list starts at 0, so index 90 is 90 degrees, the largest latitude. Minutes on top
  // of it would pass the pole.
  e->ChooseCombo(F::kLatDeg, 90);
  Type(*e, F::kLatMin, "30");
  EXPECT_EQ(Box(*e, F::kLatMin), "00.00");
  EXPECT_EQ(Box(*e, F::kLatDec), "90.00000");
}

TEST_F(FenceEditorTest, ADecimalPositionTypedOnTab1IsStoredThroughTab0) {
  Fence(3, {0, 0, 0, 0, 0, 0, 0, 0});
  auto e = OpenFence(3);
  e->SSTab1_Click(1);
  // The box is not left, so the save has to carry the text over itself: 45.5 becomes 45 degrees
  // 30.00 minutes.
  e->EditText(F::kLatDec, "45.5");          // still in the box when OK is pressed
  e->ChooseCombo(F::kLonKind1, 1);          // a hemisphere picked on tab 1
  EXPECT_EQ(e->Combo1[F::kLonKind].index, 1);
  // Next saves row 3 before it moves, so the record checked below is element 2 while the editor
  // already shows row 4.
  ASSERT_EQ(e->Command_Next_Click(), ListEditorFrame::SaveResult::Moved);
  EXPECT_THAT(Codeplug::ZoneBars(Data)[2].BarPos, ElementsAre(45, 30, 0, 0, 0, 0, 0, 1));
  // The tab survives the move; the lists are filled as at opening.
  EXPECT_EQ(e->Tab, 1);
  // 0 to 90 and 0 to 180 degrees, both ends included. Filling the lists again on a move without
  // emptying them would double these counts.
  EXPECT_EQ(e->Combo1[F::kLatDeg].items.size(), 91u);
  EXPECT_EQ(e->Combo1[F::kLonDeg].items.size(), 181u);
  EXPECT_EQ(e->Row(), 4);
  EXPECT_FALSE(OpenFence(32)->Command_Next.enabled);
}

TEST_F(FenceEditorTest, TheRadiusIsHeldInMetresAndShownInTheLiveUnit) {
  struct Case {
    uint8_t unit;
    int32_t stored;
    const char* shown;
    const char* typed;
    const char* corrected;
    int32_t saved;
  };
  // The limits are 10 and 100000 metres whatever the unit. In feet, 100 m shows as 328, and 328 ft
  // goes back to 100 m without drift. 20 ft is about 6 m, so it is raised to 10 m, shown as 33.
  const Case cases[] = {
      {0, 100, "100", "5", "10", 10},           {0, 100, "100", "150000", "100000", 100000},
      {1, 100, "328", "328", "328", 100},       {1, 100, "328", "20", "33", 10},
      {1, 100, "328", "999999", "328084", 100000},
      {0, 250, "250", "", "250", 250},          // an empty box keeps the stored radius
  };
  for (const Case& c : cases) {
    // The unit is set before the editor opens, because the opening already shows the radius
    // converted.
    Codeplug::OptionalExData(Data).DisUnitSet = c.unit;
    Fence(5, {0, 0, 0, 0, 0, 0, 0, 0}, c.stored);
    auto e = OpenFence(5);
    EXPECT_EQ(Box(*e, F::kRadius), c.shown);
    Type(*e, F::kRadius, c.typed);
    EXPECT_EQ(Box(*e, F::kRadius), c.corrected) << c.typed;
    ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
    EXPECT_EQ(Codeplug::ZoneBars(Data)[4].BarDistance, c.saved) << c.typed;
  }
  Codeplug::OptionalExData(Data).DisUnitSet = 0;
}

TEST_F(FenceEditorTest, TheTargetZoneIsTheZoneOfTheItemPickedAndAStoredOneWithoutItemIsKept) {
  UseZone(1, "North", {});
  UseZone(3, "Twin", {});
  UseZone(5, "Twin", {});
  Codeplug::Zones(Data)[4].Valid = 0;  // named but not in use: still offered
  Fence(6, {}, 100, 255);
  auto e = OpenFence(6);
  // ZonePositions runs parallel to the list items and holds the value to store for each: zone rows
  // 1, 3 and 5 are 0, 2 and 4, and 255 is Off.
  EXPECT_THAT(e->ZonePositions, ElementsAre(0, 2, 4, 255));
  EXPECT_EQ(e->Combo1[F::kZone].Text(), "Off");
  ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
  EXPECT_EQ(Codeplug::ZoneBars(Data)[5].BarZone, 255);

  // The second of two zones named alike is stored as picked.
  e = OpenFence(6);
  // Item 2 is the second Twin, zone position 4. Looking the zone up by its name would find the
  // first Twin at position 2.
  e->ChooseCombo(F::kZone, 2);
  ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
  EXPECT_EQ(Codeplug::ZoneBars(Data)[5].BarZone, 4);

  // 252 and an unnamed zone have no item: no choice shown, the value kept unless picked.
  for (uint8_t stored : {uint8_t{252}, uint8_t{1}}) {
    Fence(6, {}, 100, stored);
    e = OpenFence(6);
    // Index -1 means no item matches the stored value, and the save must then leave BarZone alone
    // instead of turning -1 into a zone.
    EXPECT_EQ(e->Combo1[F::kZone].index, -1);
    ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
    EXPECT_EQ(Codeplug::ZoneBars(Data)[5].BarZone, stored);
  }
  e = OpenFence(6);
  // The record still holds 1 from the last round of the loop, so the 0 stored here comes from
  // picking the first item.
  e->ChooseCombo(F::kZone, 0);
  ASSERT_EQ(e->CommandOK_Click(), ListEditorFrame::SaveResult::Closed);
  EXPECT_EQ(Codeplug::ZoneBars(Data)[5].BarZone, 0);
}

}  // namespace
}  // namespace editors_test
