// The channel editor and its Tools entries opened from the main window.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <functional>

#include "app/editor_commands.h"
#include "app/frm_main.h"
#include "app/grid_model.h"
#include "app/startup.h"
#include "app_fixture.h"
#include "editors/core/channel_editor.h"
#include "model/codeplug.h"
#include "model/conversions.h"

namespace {

class EditorCommandsTest : public AppTest::WindowTest {
 protected:
  std::unique_ptr<frmMain> Start() { return AppTest::StartMainWindow(); }
  static void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& drive) {
    AppTest::WithModal(open, drive);
  }
};

TEST_F(EditorCommandsTest, GridDoubleClickAndToolsOpenTheEditors) {
  auto w = Start();
  QTableView* grid = w->Grid(0);
  WithModal([&] { emit grid->doubleClicked(w->Model(0)->index(0, 1)); },
            [](QWidget* d) {
              EXPECT_EQ(d->objectName(), "Frm_X_CH");
              auto* name = d->findChild<QLineEdit*>("Text3");
              name->setText("From Grid");
              emit name->textEdited(name->text());
              d->findChild<QPushButton*>("CommandOK")->click();
              QCoreApplication::processEvents();
            });
  EXPECT_EQ(ModShowFreFun::RTrimNul(Data.CHs[0].Name), "From Grid");
  EXPECT_EQ(w->Model(0)->data(w->Model(0)->index(0, 7), Qt::DisplayRole).toString().toStdString(),
            ModShowFreFun::RTrimNul(Data.CHs[0].Name));

  WithModal([&] { w->Action("MnuToolDefaultCH")->trigger(); },
            [](QWidget* d) {
              EXPECT_TRUE(Frm_X_CH_Mode::DefaultChannelMode);
              EXPECT_FALSE(d->findChild<QPushButton*>("Command_Next")->isVisible());
              d->findChild<QPushButton*>("CommandCancel")->click();
            });
  EXPECT_FALSE(Frm_X_CH_Mode::DefaultChannelMode);

  for (auto& z : Data.Zones) z.ZoneHide = 0;
  Data.Zones[0].Valid = 1;
  WithModal([&] { w->Action("MnuToolZoneHide")->trigger(); },
            [](QWidget* d) {
              d->findChild<QRadioButton*>("OptAllChecked")->click();
              d->findChild<QPushButton*>("cmdOk")->click();
            });
  EXPECT_EQ(Data.Zones[0].ZoneHide, 1);
  EXPECT_TRUE(w->Action("MnuToolChannelalias")->isEnabled());

  // The phone-app exports open their dialogs from the Tools menu.
  const std::pair<const char*, const char*> exports[] = {{"MnuToolExportApp", "frm_dataExport"},
                                                         {"MnuToolExportApp1", "frm_dataExport1"}};
  for (auto [action, form] : exports) {
    WithModal([&] { w->Action(action)->trigger(); },
              [&](QWidget* d) {
                EXPECT_EQ(d->objectName(), form);
                d->close();
              });
  }
}

TEST_F(EditorCommandsTest, GridDoubleClickOpensTheRowEditorsOfOneRecord) {
  auto w = Start();
  const std::pair<int, const char*> editors[] = {{1, "Frm_X_Person"}, {4, "Frm_X_CB"},  {7, "Frm_X_EMG_Code1"},
                                                 {9, "Frm_X_AM"},     {10, "Frm_X_SMS"}, {11, "Frm_X_SMS"},
                                                 {12, "Frm_X_SMS"},   {13, "Frm_X_FM"},  {16, "Frm_X_EMG_Code"},
                                                 {18, "Frm_X_AutoRepFreq"}};
  for (auto [kind, form] : editors) {
    w->ShowGrid(kind);
    QTableView* grid = w->Grid(kind);
    WithModal([&] { emit grid->doubleClicked(w->Model(kind)->index(0, 1)); },
              [&](QWidget* d) {
                EXPECT_EQ(d->objectName(), form);
                d->findChild<QPushButton*>("CommandCANCEL")->click();
              });
  }
  // A radio ID stored in its editor shows in its grid row.
  w->ShowGrid(1);
  WithModal([&] { emit w->Grid(1)->doubleClicked(w->Model(1)->index(0, 1)); },
            [](QWidget* d) {
              auto* number = d->findChild<QLineEdit*>("Text1_0");
              number->setText("3100123");
              emit number->textEdited(number->text());
              auto* name = d->findChild<QLineEdit*>("Text1_1");
              name->setText("Grid Id");
              emit name->textEdited(name->text());
              d->findChild<QPushButton*>("CommandOK")->click();
            });
  EXPECT_EQ(Data.Persons[0].Code, 3100123);
  bool shown = false;
  for (int col = 0; col < w->Model(1)->columnCount(); ++col)
    shown |= w->Model(1)->data(w->Model(1)->index(0, col), Qt::DisplayRole).toString() == "Grid Id";
  EXPECT_TRUE(shown);
}

}  // namespace
