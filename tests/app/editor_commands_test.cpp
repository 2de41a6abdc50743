// The editors opened from the main window: the channel editor and its Tools entries, the row
// editors of one record, and the signalling editors of the tree.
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
#include "file/container.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"

namespace {

class EditorCommandsTest : public AppTest::EditorWindowTest {};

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

TEST_F(EditorCommandsTest, ToolsExportWritesADcfFileAndTheR610HBReaderIsInstalled) {
  auto w = Start();
  EXPECT_TRUE(static_cast<bool>(Mod_FileVersion::SiblingReaders()[0].IsFileData_Model));
  UI::ScriptedUI ui;
  TestSupport::ScratchDir dir;
  const std::string path = dir / "export.dcf";
  ui.files.push_back(path);
  w->Action("MnuToolExport")->trigger();
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_NE(ui.fileDialogs[0].filter.find("*.dcf *.DCF"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(ui.Texts().back(), "Export File OK");
}

// The signalling editors open from their tree nodes, and every control with a quick-help tag
// finds its topic under the dialog's.
TEST_F(EditorCommandsTest, SignallingTreeNodesOpenTheEditorsWithTheirQuickHelp) {
  auto w = Start();
  std::string helpText;
  Mod_KVT_Tree::InstallPanel({[](const std::string&) {}, [&](const std::string& t) { helpText = t; }});
  const std::pair<const char*, const char*> nodes[] = {{"N24", "FrmDTMF"}, {"N23", "Frm2Tone"}};
  for (auto [key, form] : nodes) {
    WithModal([&] { w->NodeClick(key); },
              [&](QWidget* d) {
                EXPECT_EQ(d->objectName(), form);
                EXPECT_GT(Mod_KVT_Tree::CurHelpNode, 0) << form;
                int tagged = 0;
                for (QWidget* c : d->findChildren<QWidget*>()) {
                  const QString tag = c->property("tag").toString();
                  if (tag.isEmpty()) continue;
                  ++tagged;
                  helpText.clear();
                  Mod_KVT_Tree::ShowHelpForControl(c);
                  EXPECT_FALSE(helpText.empty()) << form << " " << tag.toStdString();
                }
                EXPECT_GT(tagged, 0) << form;
                d->findChild<QPushButton*>("CommandCANCEL")->click();
              });
  }
}

// The DTMF editor's OK re-validates the channels' code references and redraws the channel grid;
// Cancel of the 2-tone editor runs no check.
TEST_F(EditorCommandsTest, SignallingOkHasTheChannelGridRedrawn) {
  auto w = Start();
  auto& codes = Data.DataHead.DTMFSetData.DTMFEncInfo;
  codes[0].Code.Set(std::string_view("11"));
  codes[0].Length = 2;
  codes[2].Code.Set(std::string_view("33"));
  codes[2].Length = 2;
  Data.CHs[0].Valid = 1;
  Data.CHs[0].DTMFCode = 2;
  int redraws = 0;
  QObject::connect(w->Model(0), &QAbstractItemModel::dataChanged, [&] { ++redraws; });
  QObject::connect(w->Model(0), &QAbstractItemModel::modelReset, [&] { ++redraws; });
  WithModal([&] { w->NodeClick("N24"); },
            [](QWidget* d) {
              auto* box = d->findChild<QLineEdit*>("TextBox1_2");
              box->setText("");
              emit box->textEdited(box->text());
              d->findChild<QPushButton*>("CommandOK")->click();
            });
  EXPECT_EQ(Data.CHs[0].DTMFCode, 0);
  EXPECT_GT(redraws, 0);
  // Cancel runs no check and redraws nothing.
  redraws = 0;
  Data.CHs[0].DTMFCode = 2;
  WithModal([&] { w->NodeClick("N23"); },
            [](QWidget* d) { d->findChild<QPushButton*>("CommandCANCEL")->click(); });
  EXPECT_EQ(Data.CHs[0].DTMFCode, 2);
  EXPECT_EQ(redraws, 0);
}

}  // namespace
