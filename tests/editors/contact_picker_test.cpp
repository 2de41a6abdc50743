// The contact picker: what it offers, in which order, what it marks and what it hands back.
#include "editor_fixture.h"
#include "model/codeplug_access.h"
#include "model/records/contact.h"

namespace editors_test {
namespace {

// Each test fills contact slots, hands the caller's wishes over with Preset, calls Form_Load, and
// then reads the picker by entry index or by row and column. Preset and the picker's answer share
// the same static Picker variables, so Preset has to run before each opening.
class ContactPickerTest : public EditorTest {
 protected:
  void Preset(bool offerNone, const std::string& name, int32_t id, const std::string& type) {
    Picker::PickerOfferNone = offerNone;
    Picker::PickerContactName = name;
    Picker::PickerContactId = id;
    Picker::PickerCallTypeText = type;
    Picker::PickerChosen = true;  // the opening must reset it
  }
  ContactPicker picker;
};

TEST_F(ContactPickerTest, SortedByCharacterCodeWithTheNoContactEntryFirst) {
  UseContact(0, "B", 0, 2);
  UseContact(1, "a", 1, 3);
  UseContact(2, "A", 2, 16777215);
  UseContact(3, "", 0, 9);  // no name: not offered
  Codeplug::Contacts(Data)[4] = Codeplug::Contacts(Data)[0];
  Codeplug::Contacts(Data)[4].Valid = 0;  // not in use
  Preset(true, "", 0, "");
  picker.Form_Load();
  EXPECT_FALSE(Picker::PickerChosen);
  // Five slots are filled; the nameless one and the one with Valid 0 drop out, leaving three
  // contacts plus the no-contact entry.
  ASSERT_EQ(picker.EntryCount(), 4);
  EXPECT_EQ(picker.EntryAt(0).name, "30350");
  EXPECT_EQ(picker.EntryAt(0).id, -1);
  // Code order puts A (65) and B (66) before a (97); a sort that ignores case would put the two
  // letters A side by side.
  EXPECT_EQ(picker.EntryAt(1).name, "A");
  EXPECT_EQ(picker.EntryAt(1).callType, "20552");
  EXPECT_EQ(picker.EntryAt(2).name, "B");
  EXPECT_EQ(picker.EntryAt(3).name, "a");
  EXPECT_EQ(picker.Rows(), 1);
}

TEST_F(ContactPickerTest, MarksTheCallersContactAndChooses) {
  // Names Ca to Cm sort in slot order, so entry n has number 100 + n. Six entries fill a row: Ch
  // is entry 7, at row 1, column 1, and Cm is entry 12, at row 2, column 0.
  for (int i = 0; i < 13; ++i) UseContact(i, "C" + std::string(1, static_cast<char>('a' + i)), 1, 100 + i);
  Preset(false, "Ch", 107, "20551");
  picker.Form_Load();
  EXPECT_EQ(picker.Rows(), 3);
  EXPECT_EQ(picker.CurrentRow(), 1);
  EXPECT_EQ(picker.CurrentCol(), 1);
  EXPECT_EQ(picker.CellText(1, 1), "Ch(107)(20551)");
  EXPECT_EQ(picker.CellText(0, 0), "Ca");
  EXPECT_EQ(picker.CellText(2, 0), "Cm");
  EXPECT_EQ(picker.CellText(2, 1), "");

  // Moving gives the marked cell its name back; an empty cell chooses nothing.
  picker.SelChange(2, 3);
  EXPECT_EQ(picker.CellText(1, 1), "Ch");
  // Row 2, column 3 would be entry 15, past the last entry 12.
  EXPECT_FALSE(picker.Choose());
  EXPECT_FALSE(Picker::PickerChosen);
  picker.SelChange(0, 2);
  EXPECT_EQ(picker.CellText(0, 2), "Cc(102)(20551)");
  EXPECT_TRUE(picker.Choose());
  EXPECT_TRUE(Picker::PickerChosen);
  EXPECT_EQ(Picker::PickerContactName, "Cc");
  EXPECT_EQ(Picker::PickerContactId, 102);
  EXPECT_EQ(Picker::PickerCallTypeText, "20551");
}

TEST_F(ContactPickerTest, NoMatchStartsAtTheFirstCellAndEmptyListsOfferOnlyNone) {
  UseContact(0, "Zed", 0, 5);
  Preset(false, "Zed", 6, "20550");  // another number: no match
  picker.Form_Load();
  EXPECT_EQ(picker.CurrentRow(), 0);
  EXPECT_EQ(picker.CellText(0, 0), "Zed");

  for (auto& c : Codeplug::Contacts(Data)) c.Valid = 0;
  Preset(false, "", -1, "");
  picker.Form_Load();
  EXPECT_EQ(picker.EntryCount(), 0);
  // With nothing to offer the grid still has two rows, more than the one row that four entries
  // take above.
  EXPECT_EQ(picker.Rows(), 2);
  EXPECT_FALSE(picker.Choose());

  Preset(true, "", -1, "");
  picker.Form_Load();
  ASSERT_EQ(picker.EntryCount(), 1);
  EXPECT_TRUE(picker.Choose());
  EXPECT_EQ(Picker::PickerContactName, "30350");
  EXPECT_EQ(Picker::PickerContactId, -1);
  EXPECT_EQ(Picker::PickerCallTypeText, "");
}

}  // namespace
}  // namespace editors_test
