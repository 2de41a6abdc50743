// Friends chosen in their dialog and a database contact edited in its editor survive a file
// saved and opened again.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include "../../link/link_fixture.h"
#include "dialog_helpers.h"
#include "editors/frm_friend.h"
#include "editors/frm_x_contact.h"
#include "file/container.h"
#include "lists/friends.h"
#include "lists/grid_labels.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "support/shown.h"

namespace link_test {
namespace {

using dialog_test::Find;
using dialog_test::TypeAndLeave;

// Takes database contacts from the editors through a file into emptied live data. The test fills
// three entries, edits one, marks two as friends, saves, resets, opens the file and compares. The
// reset between saving and opening matters: without it the last checks could pass on values still
// in memory. The entries lie at both ends and in the middle of the database, so a loss in one part
// of it would show.
class ContactEndToEnd : public LinkTest {};

// Mutable gives write access to one database entry; the checks below read through the plain index
// operator. Call type and validity are set too, so the entry counts as in use.
void Use(std::size_t i, const char* name, int32_t code) {
  Contact& c = Codeplug::RX_Contacts(Data).Mutable(i);
  c.Valid = 1;
  c.Call_Type = 0;
  c.Name.Set(std::string_view(name));
  c.Code = code;
}

TEST_F(ContactEndToEnd, FriendsAndAnEditedDatabaseEntryAreSavedAndOpenedAgain) {
  MakeFixtureCodeplug();
  Use(10, "Anna", 100);
  Use(250000, "Bob", 200);
  Use(499999, "Carl", 300);

  // Edited on the last page.
  Mod_Edit::CurContactPage = 24;
  // Page 24, row 20000 is entry 24 * 20000 + 20000 = 500000, counted from one, which is Carl at
  // index 499999. Page and row must be set before Make.
  Mod_Edit::CurRow[17] = 20000;
  {
    auto d = ContactEditorWindows::Make(17, nullptr);
    d->show();
    TypeAndLeave(d.get(), "TextBox1_5", "Norway");
    Find<QPushButton>(d.get(), "CommandOK")->click();
    QCoreApplication::processEvents();
  }
  ASSERT_EQ(ModShowFreFun::RTrimNul(Codeplug::RX_Contacts(Data)[499999].Country), "Norway");

  // Anna and Carl made friends.
  {
    Frm_Friend f;
    f.show();
    // Friends are searched by number here: 100 is Anna, 300 is Carl. Each search must come before
    // its In.
    for (const char* number : {"100", "300"}) {
      TypeAndLeave(&f, "TextBox1_0", number);
      Find<QPushButton>(&f, "Command_Search")->click();
      Find<QPushButton>(&f, "CommandIn")->click();
    }
    Find<QPushButton>(&f, "CommandOK")->click();
  }
  ASSERT_EQ(Codeplug::RX_Contacts(Data)[10].MyFriend, 1);
  ASSERT_EQ(Codeplug::RX_Contacts(Data)[499999].MyFriend, 1);

  const std::string path = folders.User("friends.rdt");
  ASSERT_TRUE(Shown::SaveFileDataAs(path));
  // Counted while the live data still holds the edits, before the reset.
  EXPECT_EQ(Mod_Friend::Count_Friends(), 2);
  ResetLiveData();
  ModPreFile::CurFileName = path;
  ASSERT_NE(Shown::OpenDataFile(1), 0);
  EXPECT_EQ(Codeplug::RX_Contacts(Data)[10].MyFriend, 1);
  // Bob was never chosen, so his flag must not be set by the trip through the file.
  EXPECT_EQ(Codeplug::RX_Contacts(Data)[250000].MyFriend, 0);
  EXPECT_EQ(Codeplug::RX_Contacts(Data)[499999].MyFriend, 1);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::RX_Contacts(Data)[499999].Country), "Norway");
  // The list is rebuilt from the opened data before FriendCount is read.
  Mod_Friend::Build_Friend_List();
  EXPECT_EQ(Mod_Friend::FriendCount, 2);
}

}  // namespace
}  // namespace link_test
