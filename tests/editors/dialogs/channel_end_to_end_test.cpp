// A channel edited in the dialog travels whole: written to the simulated radio it decodes to
// the edited record, and saved to a file and opened again it is equal.
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QCheckBox>

#include "dialog_helpers.h"
#include "radio_round_trip.h"
#include "editors/editor_hooks.h"
#include "editors/frm_x_ch.h"
#include "file/container.h"
#include "lists/grid_labels.h"
#include "lists/value_text.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/records/contact.h"
#include "support/shown.h"

namespace link_test {
namespace {

using dialog_test::Choose;
using dialog_test::Find;
using dialog_test::TypeAndLeave;

class ChannelEndToEnd : public RadioRoundTrip {};

TEST_F(ChannelEndToEnd, EditedChannelIsWrittenReadAndSaved) {
  // A new codeplug (from the set-up) with what a write needs: a radio ID, a contact, a zone.
  SelfCodeData& id = Codeplug::Persons(Data)[0];
  id.Valid = 1;
  id.Code = 2620123;
  id.Name.Set(std::string_view("My Radio"));
  Contact& c = Codeplug::Contacts(Data)[0];
  c.Valid = 1;
  c.Call_Type = 1;
  c.Code = 91;
  c.Name.Set(std::string_view("World"));
  Zone& z = Codeplug::Zones(Data)[0];
  z.Valid = 1;
  z.CH_Count = 2;
  z.CH_Index[0] = 0;
  z.CH_Index[1] = 1;
  z.ZoneName.Set(std::string_view("Zone 1"));
  Mod_Edit::CurRow[0] = 2;
  {
    Frm_X_CH d;
    d.show();
    TypeAndLeave(&d, "Text3", "Edited Ch");
    Choose(&d, "ComboBox1_0", 1);  // digital
    Choose(&d, "ComboBox1_1", 3);
    Choose(&d, "ComboBox1_14", 7);
    Choose(&d, "ComboBox1_15", 1);
    Choose(&d, "ComboBox1_30", 2);
    Find<QCheckBox>(&d, "CheckBox1_16")->click();
    TypeAndLeave(&d, "Text1_0", "438.5");
    TypeAndLeave(&d, "Text1_1", "430.9");
    TypeAndLeave(&d, "Text1_2", "-40");
    Find<QPushButton>(&d, "CommandOK")->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.isVisible());
  }
  const ChannelData edited = Codeplug::CHs(Data)[1];
  ASSERT_EQ(ModShowFreFun::RTrimNul(edited.Name), "Edited Ch");
  ASSERT_EQ(edited.Type, 1);
  ASSERT_EQ(edited.Dup, 2);
  ASSERT_EQ(edited.Offset_Fre_Ex, -4);
  const auto written = std::make_unique<CodeplugSnapshot>(Data);

  // To the radio and back.
  ASSERT_NO_FATAL_FAILURE(WriteToRadioAndBack());
  const ChannelData& read = Codeplug::CHs(fromRadio->data())[1];
  EXPECT_EQ(ModShowFreFun::RTrimNul(read.Name), "Edited Ch");
  EXPECT_EQ(read.Type, edited.Type);
  EXPECT_EQ(read.Power, edited.Power);
  EXPECT_EQ(read.CC, edited.CC);
  EXPECT_EQ(read.Slot, edited.Slot);
  EXPECT_EQ(read.TDMA, edited.TDMA);
  EXPECT_EQ(read.TxTalkAliasEn, 1);
  EXPECT_EQ(read.Dup, edited.Dup);
  EXPECT_EQ(read.Offset_Fre_Ex, edited.Offset_Fre_Ex);
  EXPECT_EQ(Mod_Edit::FormatFre(read.RX_Fre), "438.50000");
  EXPECT_EQ(Mod_Edit::FormatTxFreq(read.RX_Fre, read.Dup, read.Offset_Fre), "430.90000");
  // To a file and back.
  written->RestoreTo(Data);
  const std::string path = folders.User("edited.rdt");
  ASSERT_TRUE(Shown::SaveFileDataAs(path));
  ResetLiveData();
  ModPreFile::CurFileName = path;
  ASSERT_NE(Shown::OpenDataFile(1), 0);
  // The working reference fields are not stored, and the file keeps the offset to 10 Hz.
  ChannelData reopened = Codeplug::CHs(Data)[1];
  EXPECT_EQ(Mod_Edit::FormatFre(reopened.Offset_Fre), Mod_Edit::FormatFre(edited.Offset_Fre));
  reopened.Offset_Fre = edited.Offset_Fre;
  reopened.Call_ID_Index = edited.Call_ID_Index;
  reopened.GroupID_Index = edited.GroupID_Index;
  EXPECT_TRUE(reopened == edited);
}

}  // namespace
}  // namespace link_test
