// Messages, AES keys and basic encryption codes edited in their dialogs travel whole: written
// to the simulated radio they decode to the edited records, and saved to a file and opened
// again they are equal.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialog_helpers.h"
#include "radio_round_trip.h"
#include "editors/frm_list_editor.h"
#include "file/container.h"
#include "lists/grid_labels.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "support/shown.h"

namespace link_test {
namespace {

using dialog_test::Choose;
using dialog_test::Find;
using dialog_test::TypeAndLeave;

class RecordEndToEnd : public RadioRoundTrip {};

void Enter(QWidget* d, const char* name) {
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(Find<QLineEdit>(d, name), &in);
}

void Edit(int kind, int row, const std::function<void(QWidget*)>& edit) {
  Mod_Edit::CurRow[static_cast<std::size_t>(kind)] = row;
  auto d = RecordEditorWindows::Make(kind, nullptr);
  d->show();
  edit(d.get());
  Find<QPushButton>(d.get(), "CommandOK")->click();
  QCoreApplication::processEvents();
  EXPECT_FALSE(d->isVisible());
}

TEST_F(RecordEndToEnd, MessagesKeysAndCodesAreWrittenReadAndSaved) {
  // What a write needs besides (a radio ID, contacts, a zone) and a message of its own.
  MakeFixtureCodeplug();

  Edit(12, 3, [](QWidget* d) {
    auto* box = Find<QPlainTextEdit>(d, "Text1_1");
    box->setPlainText("Meet at\nthe tower");
  });
  Edit(16, 2, [](QWidget* d) {
    Choose(d, "ComboBox1", 33);
    TypeAndLeave(d, "txtText1_0", "1234abcd");
  });
  Edit(16, 5, [](QWidget* d) { TypeAndLeave(d, "txtText1_0", std::string(64, 'e').c_str()); });
  Edit(7, 4, [](QWidget* d) {
    TypeAndLeave(d, "Text1_0", "1f");
    Enter(d, "Text1_1");
    TypeAndLeave(d, "Text1_1", "beef");
  });
  ASSERT_EQ(ModShowFreFun::RTrimNul(Codeplug::PreSMSs(Data)[2].Context), "Meet at\r\nthe tower");
  ASSERT_EQ(Codeplug::EMG_Code32s(Data)[1].aes_key_num, 8);
  ASSERT_EQ(Codeplug::EMG_Codes(Data)[3].Code_E, 0xBEEF);
  const auto written = std::make_unique<CodeplugSnapshot>(Data);
  const SMSData sms = Codeplug::PreSMSs(Data)[2];
  const EMG_Code32 key2 = Codeplug::EMG_Code32s(Data)[1], key5 = Codeplug::EMG_Code32s(Data)[4];
  const EMG_Code code4 = Codeplug::EMG_Codes(Data)[3];

  // To the radio and back.
  ASSERT_NO_FATAL_FAILURE(WriteToRadioAndBack());
  const CodeplugData& read = fromRadio->data();
  // The radio keeps its messages in a chain: message 3 comes back after message 1.
  EXPECT_EQ(Codeplug::PreSMSs(read)[1].Valid, 1);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::PreSMSs(read)[1].Context), "Meet at\r\nthe tower");
  EXPECT_EQ(Codeplug::PreSMSs(read)[1].Code, 0);
  EXPECT_EQ(Codeplug::PreSMSs(read)[1].Attr, 0);
  EXPECT_TRUE(Codeplug::EMG_Code32s(read)[1] == key2);
  EXPECT_TRUE(Codeplug::EMG_Code32s(read)[4] == key5);
  EXPECT_TRUE(Codeplug::EMG_Codes(read)[3] == code4);
  // Opened from what the radio gave, the key shows as it was typed.
  written->RestoreTo(Data);
  Codeplug::EMG_Code32s(Data) = Codeplug::EMG_Code32s(read);
  Mod_Edit::CurRow[16] = 2;
  {
    auto d = RecordEditorWindows::Make(16, nullptr);
    EXPECT_EQ(Find<QLineEdit>(d.get(), "txtText1_0")->text(), "1234ABCD");
  }

  // To a file and back.
  written->RestoreTo(Data);
  const std::string path = folders.User("records.rdt");
  ASSERT_TRUE(Shown::SaveFileDataAs(path));
  ResetLiveData();
  ModPreFile::CurFileName = path;
  ASSERT_NE(Shown::OpenDataFile(1), 0);
  EXPECT_TRUE(Codeplug::PreSMSs(Data)[2] == sms);
  EXPECT_TRUE(Codeplug::EMG_Code32s(Data)[1] == key2);
  EXPECT_TRUE(Codeplug::EMG_Code32s(Data)[4] == key5);
  EXPECT_TRUE(Codeplug::EMG_Codes(Data)[3] == code4);
}

}  // namespace
}  // namespace link_test
