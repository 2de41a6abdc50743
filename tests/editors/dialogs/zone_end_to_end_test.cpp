// Zones, scan lists, roaming channels, roaming zones and zone fences edited in their dialogs
// and written to the simulated radio decode as edited.
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "dialog_helpers.h"
#include "radio_round_trip.h"
#include "editors/frm_x_zone.h"
#include "lists/grid_labels.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/default_channel.h"

namespace link_test {
namespace {

using dialog_test::Choose;
using dialog_test::Find;
using dialog_test::TypeAndLeave;

// Changes go through the dialogs' own widgets, so the test covers the path from control to record
// to radio and back. Edit opens one dialog on one row and presses its OK button, which changes the
// global Data. When all five are done, WriteToRadioAndBack transfers the codeplug once, and the
// decoded copy in fromRadio is compared with fixed values and with records copied from Data
// beforehand.
class ZoneEndToEnd : public RadioRoundTrip {};

// The row reaches the dialog through CurRow, as Make takes only the kind, so it has to be set
// first. Rows count from 1: row 2 of kind 2 ends up in Zones[1].
void Edit(int kind, int row, const std::function<void(QWidget*)>& edit) {
  Mod_Edit::CurRow[static_cast<std::size_t>(kind)] = row;
  auto d = ZoneEditorWindows::Make(kind, nullptr);
  d->show();
  edit(d.get());
  Find<QPushButton>(d.get(), "CommandOK")->click();
  QCoreApplication::processEvents();
  // A dialog that refuses its input stays open and fails here, before its record is looked at.
  EXPECT_FALSE(d->isVisible());
}

// Moves the available rows of these entry numbers into the member list, in list order.
void In(QWidget* d, std::vector<int> numbers) {
  auto* v = Find<QTreeView>(d, "ListView1_0");
  QItemSelectionModel* sm = v->selectionModel();
  sm->clearSelection();
  for (int r = 0; r < v->model()->rowCount(); ++r) {
    const QModelIndex at = v->model()->index(r, 0);
    if (std::find(numbers.begin(), numbers.end(), at.data().toInt()) == numbers.end()) continue;
    sm->select(at, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the current row without touching the selection, so the rows selected so far
    // stay selected.
    sm->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
  }
  Find<QPushButton>(d, "CommandIn")->click();
}

TEST_F(ZoneEndToEnd, MemberRecordsRoamingChannelsAndFencesAreWrittenAndReadBack) {
  MakeFixtureCodeplug();
  for (int n = 1; n <= 6; ++n) {
    ChannelData& ch = Data.CHs[static_cast<std::size_t>(n - 1)];
    ch = Mod_Default::DefaultCHData;
    ch.ID = static_cast<int16_t>(n);
    ch.Valid = 1;
    ch.RX_Fre = 438.0 + n * 0.0125;
    ch.Name.Set("Ch " + std::to_string(n));
  }
  Data.OptionalExData.DisUnitSet = 0;
  Data.CHs[2].Dup = 2;
  Data.CHs[2].Offset_Fre = 7.6;

  Edit(2, 2, [](QWidget* d) {
    TypeAndLeave(d, "TextBox1_1", "Hills");
    // The numbers are out of order on purpose. In selects in list order, so the members become
    // channels 3, 5 and 6, stored from zero as 2, 4, 5.
    In(d, {5, 3, 6});
    // Item 2 is the third member, channel 6, which is read back as CurWorkCH 5.
    Choose(d, "ComboBox1_1", 2);
  });
  Edit(3, 1, [](QWidget* d) {
    In(d, {2, 4});
    Choose(d, "ComboBox1_1", 1);
    Choose(d, "ComboBox1_2", 3);  // channel 4
    Choose(d, "ComboBox1_5", 10);
  });
  Edit(19, 2, [](QWidget* d) {
    Choose(d, "ComboBox1_2", 0);  // channel 3, duplex
    TypeAndLeave(d, "TextBox1_2", "Relay");
  });
  Edit(6, 2, [](QWidget* d) { In(d, {2, 1}); });
  Edit(8, 3, [](QWidget* d) {
    Choose(d, "ComboBox1_0", 1);
    Choose(d, "ComboBox1_9", 51);
    TypeAndLeave(d, "TextBox1_7", "30.25");
    Choose(d, "ComboBox1_11", 7);
    TypeAndLeave(d, "txtText1_6", "1500");
  });
  // Stops before the transfer if an OK left its record unused.
  ASSERT_EQ(Data.Zones[1].Valid, 1);
  ASSERT_EQ(Data.Scans[0].Valid, 1);
  ASSERT_EQ(Data.WanderCHs[1].Valid, 1);
  ASSERT_EQ(Data.RomaZones[1].Valid, 1);
  const Zone zone = Data.Zones[1];
  const ScanList scan = Data.Scans[0];
  const Wander_Channel roam = Data.WanderCHs[1];
  const RomaZone roamZone = Data.RomaZones[1];
  const ZoneBarData fence = Data.ZoneBars[2];

  // A fatal failure inside the helper would only leave the helper; the wrapper ends the test
  // before fromRadio is read.
  ASSERT_NO_FATAL_FAILURE(WriteToRadioAndBack());
  const CodeplugData& read = fromRadio->data();

  const Zone& z = read.Zones[1];
  EXPECT_EQ(z.Valid, 1);
  EXPECT_EQ(ModShowFreFun::RTrimNul(z.ZoneName), "Hills");
  EXPECT_EQ(z.CH_Count, 3);
  EXPECT_EQ(std::vector<int>(z.CH_Index.begin(), z.CH_Index.begin() + 3), (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(z.CurWorkCH, zone.CurWorkCH);
  EXPECT_EQ(z.CurWorkCH, 5);
  EXPECT_EQ(z.CurWorkCH_Sub, zone.CurWorkCH_Sub);

  const ScanList& s = read.Scans[0];
  EXPECT_EQ(s.Valid, 1);
  EXPECT_EQ(ModShowFreFun::RTrimNul(s.Name), ModShowFreFun::RTrimNul(scan.Name));
  EXPECT_EQ(s.CH_Count, 2);
  EXPECT_EQ(s.CH_Index[0], 1);
  EXPECT_EQ(s.CH_Index[1], 3);
  EXPECT_EQ(s.Scn_PriorityCh, 1);
  // Channel 4 is held as its number plus one, unlike the member list, which holds it as 3.
  EXPECT_EQ(s.Scn_PriorityCH1, 5);
  EXPECT_EQ(s.Scn_LookBackTimeA, 15);

  const Wander_Channel& w = read.WanderCHs[1];
  EXPECT_EQ(w.Valid, 1);
  EXPECT_NEAR(w.RX_Freq, roam.RX_Freq, 1e-6);
  EXPECT_NEAR(w.TX_Freq, roam.TX_Freq, 1e-6);
  // Channel 3 receives on 438.0 + 3 * 0.0125 = 438.0375, and its offset is subtracted, giving
  // 430.4375.
  EXPECT_NEAR(w.TX_Freq, 438.0375 - 7.6, 1e-6);
  EXPECT_EQ(ModShowFreFun::RTrimNul(w.WCName), "Relay");

  const RomaZone& r = read.RomaZones[1];
  EXPECT_EQ(r.Valid, 1);
  EXPECT_EQ(r.RomaCH_Count, 2);
  EXPECT_EQ(r.RomaCH_Index[0], roamZone.RomaCH_Index[0]);
  EXPECT_EQ(r.RomaCH_Index[1], roamZone.RomaCH_Index[1]);

  const ZoneBarData& b = read.ZoneBars[2];
  EXPECT_EQ(b.BarMode, 1);
  EXPECT_EQ(b.BarPos, fence.BarPos);
  EXPECT_EQ(b.BarPos[0], 51);
  // The typed 30.25 is held as two whole numbers, 30 and 25.
  EXPECT_EQ(b.BarPos[1], 30);
  EXPECT_EQ(b.BarPos[2], 25);
  EXPECT_EQ(b.BarPos[4], 7);
  EXPECT_EQ(b.BarDistance, 1500);
}

}  // namespace
}  // namespace link_test
