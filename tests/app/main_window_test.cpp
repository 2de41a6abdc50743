// The main window driven through its objectNames: start-up, tree, grids, pages, language,
// view toggles and closing.
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "app/frm_main.h"
#include "app/forms.h"
#include "app/grid_model.h"
#include "app/mnemonics.h"
#include "app/shell_dialogs.h"
#include "app/startup.h"
#include "app_fixture.h"
#include "file/change_test.h"
#include "file/container.h"
#include "link/serial_port.h"
#include "link/progress.h"
#include "lists/grid.h"
#include "lists/grid_labels.h"
#include "lists/grid_rows.h"
#include "model/codeplug.h"
#include "model/codeplug_access.h"
#include "model/current_file.h"
#include "model/my_setup.h"
#include "model/prefile.h"
#include "model/records/channel.h"
#include "model/rx_contacts.h"
#include "platform/paths.h"
#include "platform/ini.h"
#include "support/full_codeplug.h"
#include "support/shown.h"

namespace {

namespace fs = std::filesystem;

class MainWindowTest : public AppTest::WindowTest {
 protected:
  std::unique_ptr<frmMain> Start() {
    ModMain::StartUpData();
    auto w = std::make_unique<frmMain>();
    w->Form_Load();
    w->show();
    return w;
  }
  static QStringList Children(QTreeWidgetItem* item) {
    QStringList keys;
    for (int i = 0; item && i < item->childCount(); ++i) keys << item->child(i)->data(0, Qt::UserRole).toString();
    return keys;
  }
  static QString Cell(frmMain& w, int kind, int row, int col) {
    return w.Model(kind)->data(w.Model(kind)->index(row - 1, col - 1), Qt::DisplayRole).toString();
  }
};

TEST_F(MainWindowTest, NewCodeplugStartShowsTreeChannelGridAndHelp) {
  auto w = Start();
  EXPECT_TRUE(w->windowTitle().startsWith("KELDAR HV-4100[HV-4100:"));
  EXPECT_TRUE(w->windowTitle().contains("new.rdt] Version:"));
  EXPECT_TRUE(ui_.messages.empty());
  auto* stack = w->findChild<QStackedWidget*>("GridStack");
  EXPECT_EQ(stack->currentWidget(), w->findChild<QTableView*>("MSHFlexGrid1_0"));
  EXPECT_EQ(Mod_Edit::CurListKind, 0);

  // Tree order, as the lists are grouped.
  EXPECT_EQ(Children(w->TreeItem("NP")),
            (QStringList{"N0", "N2", "N3", "N19", "N6", "N13", "N18", "N20", "N21", "N26", "N27", "N28", "N29", "N33"}));
  EXPECT_EQ(Children(w->TreeItem("ND")), (QStringList{"N1", "N5", "N12", "N15", "N16", "N30", "N31", "N7"}));
  EXPECT_EQ(Children(w->TreeItem("NA")), (QStringList{"N4", "N22", "N23", "N24"}));
  EXPECT_EQ(w->TreeItem("N25"), nullptr);

  // Headers, labels and the two VFO rows of the channel grid; the filler column stretches.
  GridModel* ch = w->Model(0);
  EXPECT_EQ(ch->rowCount(), 4002);
  EXPECT_EQ(ch->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), Lang::Text(10001));
  EXPECT_EQ(ch->headerData(4000, Qt::Vertical, Qt::DisplayRole).toString(), "VFO A");
  EXPECT_EQ(ch->headerData(4001, Qt::Vertical, Qt::DisplayRole).toString(), "VFO B");
  EXPECT_TRUE(w->Grid(0)->horizontalHeader()->stretchLastSection());

  // Quick help shows the main window's topic.
  EXPECT_TRUE(w->findChild<QGroupBox*>("Frame_QH")->isVisible());
  EXPECT_FALSE(w->findChild<QPlainTextEdit*>("Text_QH")->toPlainText().isEmpty());
  // Commands of later versions are there but disabled, and say so.
  QAction* read = w->Action("mnuProRead");
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->isEnabled());
  EXPECT_EQ(read->toolTip(), Lang::Text(99141));
  EXPECT_TRUE(w->Action("mnuFileExit")->isEnabled());
  EXPECT_EQ(w->Action("mnuFileNew")->text(), Lang::Text(1001));
}

// A dialog reaches the main window through the parent it is given, not through a global: a
// window of its own finds none.
TEST_F(MainWindowTest, ADialogFindsTheMainWindowThroughItsParent) {
  auto w = Start();
  QDialog child(w.get());
  QWidget inner(&child);
  EXPECT_EQ(frmMain::Of(&inner), w.get());
  EXPECT_EQ(frmMain::Of(&child), w.get());
  EXPECT_EQ(frmMain::Of(w.get()), w.get());
  QDialog alone;
  EXPECT_EQ(frmMain::Of(&alone), nullptr);
  EXPECT_EQ(frmMain::Of(nullptr), nullptr);
}

TEST_F(MainWindowTest, GridCellsAreTheRowCoresTextsAndColours) {
  auto w = Start();
  TestSupport::MakeFullCodeplug(Data);
  w->ShowListByData();
  for (int kind : {0, 2, 5, 15}) {
    HvGrid::Grid grid = HvGrid::Grid::ForKind(kind);
    for (int row : {1, 2, grid.Rows() - 1}) {
      Mod_Edit::ShowGridRow(static_cast<int16_t>(kind), row, grid);
      for (int col = 1; col < grid.Cols(); ++col) {
        EXPECT_EQ(Cell(*w, kind, row, col).toStdString(), grid.Text(row, col)) << kind << ":" << row << ":" << col;
        const QVariant fg = w->Model(kind)->data(w->Model(kind)->index(row - 1, col - 1), Qt::ForegroundRole);
        EXPECT_EQ(fg.isValid(), grid.ForeColor(row, col) == HvGrid::kGrey) << kind << ":" << row << ":" << col;
      }
    }
  }
  // Only rows that are asked for are formatted.
  w->ShowListByData();
  EXPECT_EQ(w->Model(17)->CachedRows(), 0u);
}

TEST_F(MainWindowTest, TreeClicksSwitchGridsPagesAndToolbarButtons) {
  auto w = Start();
  auto* stack = w->findChild<QStackedWidget*>("GridStack");
  w->NodeClick("N2");
  EXPECT_EQ(stack->currentIndex(), 2);
  EXPECT_TRUE(w->Action("T_Up")->isVisible());
  w->NodeClick("N3");
  EXPECT_EQ(stack->currentIndex(), 3);
  EXPECT_FALSE(w->Action("T_Down")->isVisible());
  w->NodeClick("ND");  // folders change nothing
  EXPECT_EQ(stack->currentIndex(), 3);
  w->NodeClick("N33");  // the zone fences
  EXPECT_EQ(stack->currentIndex(), 8);

  Codeplug::RX_Contacts(Data)[60000].Valid = 1;
  TestSupport::SetText(Codeplug::RX_Contacts(Data)[60000].Name, "Page three");
  w->NodeClick("C173");
  EXPECT_EQ(stack->currentIndex(), 17);
  EXPECT_EQ(Mod_Edit::CurContactPage, 3);
  EXPECT_EQ(w->Model(17)->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "60001");
  EXPECT_EQ(w->Model(17)->headerData(19999, Qt::Vertical, Qt::DisplayRole).toString(), "80000");
  EXPECT_EQ(w->Model(17)->rowCount(), 20000);
  HvGrid::Grid grid = HvGrid::Grid::ForKind(17);
  Mod_Edit::ShowGridRow(17, 1, grid);
  EXPECT_EQ(Cell(*w, 17, 1, 3).toStdString(), grid.Text(1, 3));
  EXPECT_FALSE(grid.Text(1, 3).empty());

  // While the progress window is up, the tree does nothing.
  Mod_Progress::ProgressShown = true;
  w->NodeClick("N0");
  EXPECT_EQ(stack->currentIndex(), 17);
  Mod_Progress::ProgressShown = false;

  // Outside the Chinese edition the database and its 25 pages are in the tree.
  EXPECT_EQ(w->TreeItem("N17"), nullptr);
  ModTestData::IsChinaSoft = false;
  w->LoadShowTree();
  ASSERT_NE(w->TreeItem("N17"), nullptr);
  EXPECT_EQ(w->TreeItem("N17")->childCount(), 25);
  EXPECT_TRUE(w->TreeItem("N17")->isExpanded());
  EXPECT_EQ(w->TreeItem("C1724")->text(0), "480001---500000");
  EXPECT_EQ(Children(w->TreeItem("ND")).back(), "N7");
  ModTestData::IsChinaSoft = true;
}

TEST_F(MainWindowTest, DatabasePageCountsDecideTheProgressWindow) {
  Mod_Edit::CurContactPage = 1;
  for (int i = 20000; i < 30000; ++i) Codeplug::RX_Contacts(Data)[i].Valid = 1;  // rows 1..10000 of page 1
  EXPECT_TRUE(frmMain::GetShowPro_Main(17, 10000));
  EXPECT_TRUE(frmMain::GetShowPro_Main(-1, 10000));
  EXPECT_FALSE(frmMain::GetShowPro_Main(5, 0));
  Codeplug::RX_Contacts(Data)[29999].Valid = 0;
  EXPECT_FALSE(frmMain::GetShowPro_Main(17, 10000));
  Mod_Edit::CurContactPage = 0;
}

// A grid is made when it is first shown or asked for, and then stands where a grid made with
// the window stood: at its list's place in the stack, in the keyboard order right after the
// tree and before the quick help, named for a screen reader, watched by whoever watches the
// grids, and with the focus when the stack brings it up in place of a grid that had it.
TEST_F(MainWindowTest, AGridMadeLaterStandsWhereOneMadeWithTheWindowStood) {
  auto w = Start();
  w->activateWindow();
  QApplication::setActiveWindow(w.get());
  auto* stack = w->findChild<QStackedWidget*>("GridStack");
  auto* help = w->findChild<QPlainTextEdit*>("Text_QH");
  ASSERT_NE(help, nullptr);
  std::vector<QTableView*> watched;
  QObject watcher;
  w->WatchGrids(&watcher, [&](QTableView* g) { watched.push_back(g); });
  const std::size_t before = watched.size();
  for (int k = 0; k < HvGrid::kGridCount; ++k) {
    if (QTableView* g = w->GridView(k)) {
      EXPECT_NE(std::find(watched.begin(), watched.end(), g), watched.end()) << k;
    }
  }

  const struct { const char* path; int kind; } cases[] = {{"tree", 5}, {"stack", 12}, {"accessor", 17}, {"tree", 19}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " grid " + std::to_string(c.kind));
    auto* was = qobject_cast<QTableView*>(stack->currentWidget());
    ASSERT_NE(was, nullptr);
    was->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), was);
    const std::string path = c.path;
    if (path == "tree") w->ShowGrid(c.kind);
    else if (path == "stack") stack->setCurrentIndex(c.kind);
    else stack->setCurrentWidget(w->Grid(c.kind));
    QTableView* g = w->GridView(c.kind);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(stack->count(), HvGrid::kGridCount);
    EXPECT_EQ(stack->indexOf(g), c.kind);
    EXPECT_EQ(stack->currentWidget(), g);
    EXPECT_EQ(g->objectName(), QString("MSHFlexGrid1_%1").arg(c.kind));
    EXPECT_EQ(g->model(), w->Model(c.kind));
    EXPECT_EQ(g->accessibleName(), Lang::WithoutMnemonics(Lang::Text(12000 + c.kind)));
    EXPECT_EQ(watched.back(), g);
    EXPECT_EQ(QApplication::focusWidget(), g) << "the focus stays on the grids";
    // Tab: from the tree to the grid in front, from there to the quick help.
    w->Tree()->setFocus();
    QTest::keyClick(w->Tree(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), g);
    QTest::keyClick(g, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), help);
    QTest::keyClick(help, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), g);
  }
  EXPECT_EQ(watched.size(), before + std::size(cases));
  // Each grid is made once, whatever shows it again.
  w->ShowGrid(5);
  stack->setCurrentIndex(12);
  EXPECT_EQ(watched.size(), before + std::size(cases));
}

// A grid takes its model, column layout, header texts and row labels when it is first shown
// or asked for, by whichever path: the tree, the stack, or the window's accessor. What it
// then shows is what the core's grid says, in the language chosen by then.
TEST_F(MainWindowTest, EveryGridShowsTheCoresLayoutAndLabelsWhenFirstShown) {
  const std::vector<std::pair<const char*, std::function<QTableView*(frmMain&, int)>>> paths = {
      {"tree", [](frmMain& w, int k) {
         w.ShowGrid(k);
         return w.GridView(k);
       }},
      {"stack", [](frmMain& w, int k) {
         w.findChild<QStackedWidget*>("GridStack")->setCurrentIndex(k);
         return w.GridView(k);
       }},
      {"accessor", [](frmMain& w, int k) { return w.Grid(k); }},
  };
  for (const auto& [path, show] : paths) {
    auto w = Start();
    for (int k = 0; k < HvGrid::kGridCount; ++k) {
      SCOPED_TRACE(std::string(path) + " grid " + std::to_string(k));
      QTableView* g = show(*w, k);
      ASSERT_EQ(g->model(), w->Model(k));
      HvGrid::Grid core = HvGrid::Grid::ForKind(k);
      Mod_Channel::SetGridHeaders(static_cast<int16_t>(k), core);
      Mod_Channel::SetGridRowLabels(static_cast<int16_t>(k), core);
      const int cols = g->model()->columnCount();
      for (int c = 0; c < cols; ++c)
        EXPECT_EQ(g->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(),
                  core.Text(0, c + 1));
      for (int r : {0, g->model()->rowCount() - 1})
        EXPECT_EQ(g->model()->headerData(r, Qt::Vertical, Qt::DisplayRole).toString().toStdString(),
                  core.Text(r + 1, 0));
      for (int c = 0; c + 1 < cols; ++c) {
        const int width = GridLayout::ColumnWidth(k, c + 1);
        EXPECT_EQ(g->isColumnHidden(c), width == 0) << "column " << c;
        if (width > 0) {
          EXPECT_GE(g->columnWidth(c), width) << "column " << c;
        }
      }
    }
  }
}

TEST_F(MainWindowTest, AGridFirstShownAfterALanguageSwitchHasThatLanguagesHeaders) {
  folders_.WriteProgram("language/German.ini", "[OTHER]\n10001=Empfang\n10101=Kennung\n");
  Ini::ClearCache();
  auto w = Start();
  FrmLanguage dialog(w.get());
  dialog.findChild<QComboBox*>("Combo1")->setCurrentIndex(3);
  dialog.accept();
  ASSERT_EQ(ModFunLang::LangFileName, "German.ini");
  w->NodeClick("N1");
  HvGrid::Grid core = HvGrid::Grid::ForKind(1);
  Mod_Channel::SetGridHeaders(1, core);
  EXPECT_EQ(w->Grid(1)->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(),
            core.Text(0, 1));
  EXPECT_EQ(core.Text(0, 1), "Kennung");
  EXPECT_EQ(w->Model(0)->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Empfang");
}

// Drawing the grids and deciding on the progress window only read the database: no chunk is
// given storage (an empty database stays without any), and chunks shared with the file image
// keep their storage and stamps, so the next save reuses their packed bytes.
TEST_F(MainWindowTest, RefillingTheGridsReadsTheDatabaseWithoutTakingStorage) {
  {
    auto w = Start();
    EXPECT_EQ(Codeplug::RX_Contacts(Data).ChunksHeld(), 0u);
    w->ShowListByData();
    w->NodeClick("C170");
    EXPECT_EQ(Codeplug::RX_Contacts(Data).ChunksHeld(), 0u);
  }
  auto w = Start();
  for (int i = 0; i < 12000; ++i) Codeplug::RX_Contacts(Data)[i].Valid = 1;
  FileData = Data;   // as an open leaves them: the file image's chunks shared by the live data
  const RxContactList& live = Codeplug::RX_Contacts(std::as_const(Data));
  std::vector<uint64_t> stamps;
  for (std::size_t c = 0; c < RxContactList::kChunkCount; ++c) stamps.push_back(live.StampOf(c));
  EXPECT_TRUE(frmMain::GetShowPro_Main(-1, 10000));
  w->ShowListByData();
  w->NodeClick("C170");
  for (std::size_t c = 0; c < RxContactList::kChunkCount; ++c) {
    EXPECT_EQ(live.StampOf(c), stamps[c]) << "chunk " << c;
    if (stamps[c] != 0) {
      EXPECT_TRUE(live.SharesStorageWith(Codeplug::RX_Contacts(std::as_const(FileData)), c * RxContactList::kChunkSize))
          << "chunk " << c;
    }
  }
  EXPECT_EQ(live.ChunksHeld(), (12000 + RxContactList::kChunkSize - 1) / RxContactList::kChunkSize);
}

// The toolbar's icons are drawn when a size is first asked for, at 16, 24, 32 and 48 pixels
// and scaled down between them; the disabled look is its own drawing.
TEST_F(MainWindowTest, ToolbarIconsDrawEveryAskedSize) {
  auto w = Start();
  auto* bar = w->findChild<QToolBar*>("tbToolBar");
  int icons = 0;
  for (QAction* a : bar->actions()) {
    if (a->isSeparator()) continue;
    SCOPED_TRACE(a->objectName().toStdString());
    const QIcon icon = a->icon();
    ASSERT_FALSE(icon.isNull());
    ++icons;
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}}));
    for (const auto& [asked, got] : std::vector<std::pair<int, int>>{{16, 16}, {20, 20}, {24, 24}, {32, 32}, {48, 48}, {64, 48}}) {
      const QImage normal = icon.pixmap(asked, asked, QIcon::Normal).toImage();
      const QImage disabled = icon.pixmap(asked, asked, QIcon::Disabled).toImage();
      EXPECT_EQ(normal.size(), QSize(got, got)) << asked;
      EXPECT_EQ(icon.actualSize(QSize(asked, asked)), QSize(got, got)) << asked;
      EXPECT_NE(normal, disabled) << asked;
      bool drawn = false;
      for (int y = 0; y < normal.height() && !drawn; ++y)
        for (int x = 0; x < normal.width() && !drawn; ++x) drawn = qAlpha(normal.pixel(x, y)) != 0;
      EXPECT_TRUE(drawn) << asked;
    }
  }
  EXPECT_EQ(icons, 9);
}

TEST_F(MainWindowTest, EditorsAndCommandsAreWiredThroughTheRegistry) {
  auto w = Start();
  int opened = -1, row = -1, ran = 0;
  w->RegisterEditor(3, [&](QWidget*, int k, int r) { opened = k; row = r; });
  w->NodeClick("N3");
  QTableView* grid = w->Grid(3);
  emit grid->doubleClicked(w->Model(3)->index(4, 2));
  EXPECT_EQ(opened, 3);
  EXPECT_EQ(row, 5);
  EXPECT_EQ(Mod_Edit::CurRow[3], 5);

  w->SetCommand("mnuProRead", [&] { ++ran; });
  EXPECT_TRUE(w->Action("mnuProRead")->isEnabled());
  EXPECT_TRUE(w->Action("TCommRead")->isEnabled());
  w->Action("TCommRead")->trigger();
  EXPECT_EQ(ran, 1);

  int dialog = 0;
  w->RegisterTreeDialog(21, [&](QWidget*) { ++dialog; });
  w->NodeClick("N21");
  EXPECT_EQ(dialog, 1);
}

TEST_F(MainWindowTest, AnnexSwitchListsTheAirBand) {
  auto w = Start();
  EXPECT_EQ(w->TreeItem("N9"), nullptr);
  Mod_Extended::ExtendedFlags[10] = 1;
  w->LoadShowTree();
  EXPECT_NE(w->TreeItem("N9"), nullptr);
  Mod_Extended::ExtendedFlags[10] = 2;
  w->LoadShowTree();
  EXPECT_EQ(w->TreeItem("N9"), nullptr);
}

TEST_F(MainWindowTest, LanguageSwitchChangesEveryVisibleText) {
  folders_.WriteProgram("language/German.ini",
                        "[OTHER]\n1000=&Datei\n1001=&Neu\n13000=Allgemein\n12000=Kanaele\n10001=Empfang\n"
                        "99141=Noch nicht\n");
  Ini::ClearCache();
  auto w = Start();
  FrmLanguage dialog(w.get());
  auto* combo = dialog.findChild<QComboBox*>("Combo1");
  ASSERT_EQ(combo->count(), 5);
  combo->setCurrentIndex(3);
  dialog.accept();
  EXPECT_EQ(ModFunLang::LangFileName, "German.ini");
  EXPECT_EQ(w->findChild<QMenu*>("mnuFile")->title(), "&Datei");
  EXPECT_EQ(w->Action("mnuFileNew")->text(), "&Neu");
  EXPECT_EQ(w->Action("mnuFileNew")->toolTip(), "Neu");
  EXPECT_EQ(w->Action("mnuProRead")->toolTip(), "Noch nicht");
  EXPECT_EQ(w->TreeItem("NP")->text(0), "Allgemein");
  EXPECT_EQ(w->TreeItem("N0")->text(0), "Kanaele");
  EXPECT_EQ(w->Model(0)->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Empfang");
  // German has no help file of its own in this folder's state? It has: the panel stays.
  EXPECT_TRUE(w->findChild<QGroupBox*>("Frame_QH")->isVisibleTo(w.get()));
}

TEST_F(MainWindowTest, ViewTogglesHideAndShowTheirParts) {
  auto w = Start();
  const int tree = w->findChild<QSplitter*>("imgSplitter")->sizes()[0];
  for (const char* name : {"MnuViewToolBar", "MnuViewStatusBar", "MnuViewQuickHelp"}) {
    w->Action(name)->trigger();
    EXPECT_FALSE(w->Action(name)->isChecked()) << name;
  }
  EXPECT_FALSE(w->findChild<QToolBar*>("tbToolBar")->isVisible());
  EXPECT_FALSE(w->findChild<QGroupBox*>("Frame_QH")->isVisible());
  w->Action("MnuViewToolBar")->trigger();
  EXPECT_TRUE(w->findChild<QToolBar*>("tbToolBar")->isVisible());
  EXPECT_EQ(w->findChild<QSplitter*>("imgSplitter")->sizes()[0], tree);
}

TEST_F(MainWindowTest, TreeStaysWithinHalfTheWindowAndHelpInTheLowerHalf) {
  auto w = Start();
  w->resize(800, 600);
  auto* split = w->findChild<QSplitter*>("imgSplitter");
  auto* splitH = w->findChild<QSplitter*>("imgSplitterH");
  split->setSizes({700, 100});
  splitH->setSizes({50, 500});
  w->resize(820, 600);
  QApplication::processEvents();
  EXPECT_LE(split->sizes()[0], (split->sizes()[0] + split->sizes()[1]) / 2);
  EXPECT_LE(splitH->sizes()[1], (splitH->sizes()[0] + splitH->sizes()[1]) / 2);
  EXPECT_GE(w->minimumWidth(), 200);
}

TEST_F(MainWindowTest, DamagedSettingsFilesStillStartWithDefaultsAndStayUntouched) {
  std::filesystem::remove_all(folders_.Program("language"));
  Ini::ClearCache();
  const std::string ext("\x01\x00\x07", 3);
  folders_.WriteUser("Init.EXT", ext);
  folders_.WriteUser("language/mysetup.ini",
                     "[language]\nSameName=yes\nCommHandle=7\nhighunit=\nSoft_Font=\nLastFile=\n");
  Ini::ClearCache();
  auto w = Start();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(ModMain::IsSameName, 0);
  EXPECT_EQ(Mod_Extended::ExtendedFlags[0], 1);
  EXPECT_EQ(Mod_Extended::ExtendedFlags[3], 0);
  // The descriptor an earlier run recorded is forgotten, never closed.
  EXPECT_EQ(Ini::GetString("language", "CommHandle", "", MySetup::ReadPath()), "0");
  std::string now;
  ASSERT_TRUE(Paths::ReadFile(folders_.User("Init.EXT"), now));
  EXPECT_EQ(now, ext);
  EXPECT_TRUE(w->TreeItem("NP")->text(0).isEmpty());  // no language file: empty captions
}

TEST_F(MainWindowTest, WithoutHelpFileThePanelAndItsEntryAreHidden) {
  std::filesystem::remove_all(folders_.Program("Help"));
  auto w = Start();
  EXPECT_FALSE(Mod_KVT_Tree::HelpOn);
  EXPECT_FALSE(w->findChild<QGroupBox*>("Frame_QH")->isVisible());
  EXPECT_FALSE(w->Action("MnuViewQuickHelp")->isVisible());
}

TEST_F(MainWindowTest, LastFileOpensAndAMissingOneIsReportedOnce) {
  // A file saved earlier opens at the next start.
  ModInitData::InitAllData();
  TestSupport::SetText(Codeplug::CHs(Data)[0].Name, "From file");
  const std::string path = folders_.scratch() / "last.rdt";
  ASSERT_TRUE(Shown::SaveFileDataAs(path));
  Ini::WriteString("language", "LastFile", path, MySetup::WritePath());
  ui_.Clear();
  {
    auto w = Start();
    EXPECT_EQ(ModPreFile::CurFileName, path);
    EXPECT_TRUE(w->windowTitle().contains(QString::fromStdString(path)));
    EXPECT_EQ(Cell(*w, 0, 1, 8), "From file");
    EXPECT_TRUE(ui_.messages.empty());
  }
  // Gone: a new codeplug, and one message that names it.
  std::filesystem::remove(path);
  ui_.Clear();
  {
    auto w = Start();
    EXPECT_EQ(ModPreFile::CurFileName, "new.rdt");
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_NE(ui_.messages[0].text.find(path), std::string::npos);
  }
  // Damaged: the open routine says so once; still a new codeplug.
  folders_.scratch().Write("last.rdt", "V1050garbage");
  ui_.Clear();
  {
    auto w = Start();
    EXPECT_EQ(ModPreFile::CurFileName, "new.rdt");
    EXPECT_EQ(ui_.messages.size(), 1u);
  }
}

// Records, for the first paint of the main window or any of its parts, which file the data
// then belonged to.
class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch() { qApp->installEventFilter(this); }
  ~FirstPaintWatch() override { qApp->removeEventFilter(this); }
  bool painted = false;
  std::string fileAtFirstPaint;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!painted && e->type() == QEvent::Paint && o->isWidgetType() &&
        dynamic_cast<frmMain*>(static_cast<QWidget*>(o)->window())) {
      painted = true;
      fileAtFirstPaint = ModPreFile::CurFileName;
    }
    return false;
  }
};

TEST_F(MainWindowTest, TheProgramsWindowIsPaintedBeforeItsLastFileOpens) {
  ModInitData::InitAllData();
  TestSupport::SetText(Codeplug::CHs(Data)[0].Name, "From file");
  const std::string path = folders_.scratch() / "last.rdt";
  ASSERT_TRUE(Shown::SaveFileDataAs(path));
  Ini::WriteString("language", "LastFile", path, MySetup::WritePath());
  ModInitData::InitAllData();
  ModPreFile::CurFileName = "new.rdt";
  ui_.Clear();

  FirstPaintWatch watch;
  std::unique_ptr<frmMain> w(ModMain::ShowMainWindow());
  // Shown with a new codeplug; the file follows in the event loop.
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(ModMain::LastFilePending());
  EXPECT_EQ(ModPreFile::CurFileName, "new.rdt");
  EXPECT_NE(Cell(*w, 0, 1, 8), "From file");

  ASSERT_TRUE(QTest::qWaitFor([] { return !ModMain::LastFilePending(); }, 20000));
  EXPECT_TRUE(watch.painted);
  EXPECT_EQ(watch.fileAtFirstPaint, "new.rdt");
  EXPECT_EQ(ModPreFile::CurFileName, path);
  EXPECT_EQ(Cell(*w, 0, 1, 8), "From file");
  EXPECT_TRUE(w->windowTitle().contains(QString::fromStdString(path)));
  EXPECT_FALSE(ModPreFile::IsDataChanged());
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);   // the busy cursor is gone again

  // A last file that is gone is named once, after the window is up; the new codeplug stays.
  w.reset();
  std::filesystem::remove(path);
  ui_.Clear();
  w.reset(ModMain::ShowMainWindow());
  EXPECT_TRUE(ui_.messages.empty());
  ASSERT_TRUE(QTest::qWaitFor([] { return !ModMain::LastFilePending(); }, 20000));
  EXPECT_EQ(ModPreFile::CurFileName, "new.rdt");
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].text.find(path), std::string::npos);
}

// Records the current file when a key or a click reaches the watched widget.
struct InputWatch : QObject {
  std::vector<std::string> fileAtInput;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress) fileAtInput.push_back(ModPreFile::CurFileName);
    return false;
  }
};

TEST_F(MainWindowTest, InputBeforeTheLastFileOpensWaitsForTheOpen) {
  ModInitData::InitAllData();
  TestSupport::SetText(Codeplug::CHs(Data)[0].Name, "From file");
  const std::string path = folders_.scratch() / "last.rdt";
  ASSERT_TRUE(Shown::SaveFileDataAs(path));
  Ini::WriteString("language", "LastFile", path, MySetup::WritePath());

  // A key or a click that comes before the queued open has run: the open runs first, then the
  // input reaches its widget, once, with the file there.
  const std::vector<std::function<void(QWidget*)>> inputs = {
      [](QWidget* t) { QTest::keyClick(t, Qt::Key_Down); },
      [](QWidget* t) { QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(5, 5)); },
  };
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    SCOPED_TRACE(k);
    ModInitData::InitAllData();
    ModPreFile::CurFileName = "new.rdt";
    ui_.Clear();
    std::unique_ptr<frmMain> w(ModMain::ShowMainWindow());
    ASSERT_TRUE(ModMain::LastFilePending());
    auto* tree = w->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    QWidget* target = tree->viewport();
    InputWatch watch;
    target->installEventFilter(&watch);
    tree->installEventFilter(&watch);
    inputs[k](k == 0 ? static_cast<QWidget*>(tree) : target);
    EXPECT_FALSE(ModMain::LastFilePending());
    ASSERT_EQ(watch.fileAtInput.size(), 1u);
    EXPECT_EQ(watch.fileAtInput[0], path);
    EXPECT_EQ(Cell(*w, 0, 1, 8), "From file");
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

TEST_F(MainWindowTest, CloseAsksOnlyWithChangesAndStaysOpenWhenTheSaveFails) {
  auto w = Start();
  // Unchanged: closes without a question.
  QCloseEvent plain;
  QApplication::sendEvent(w.get(), &plain);
  EXPECT_TRUE(plain.isAccepted());
  EXPECT_TRUE(ui_.messages.empty());

  TestSupport::SetText(Codeplug::CHs(Data)[0].Name, "Changed");
  ASSERT_TRUE(ModPreFile::IsDataChanged());
  const struct { UI::Answer answer; std::optional<std::string> file; bool closes; const char* why; } cases[] = {
      {UI::Answer::Cancel, std::nullopt, false, "Cancel keeps the window"},
      {UI::Answer::Yes, std::nullopt, false, "a cancelled Save As keeps the window"},
      {UI::Answer::No, std::nullopt, true, "No closes without saving"},
  };
  for (const auto& c : cases) {
    ui_.Clear();
    ui_.answers.push_back(c.answer);
    if (c.answer == UI::Answer::Yes) ui_.files.push_back(c.file);
    QCloseEvent e;
    QApplication::sendEvent(w.get(), &e);
    EXPECT_EQ(e.isAccepted(), c.closes) << c.why;
    ASSERT_FALSE(ui_.messages.empty()) << c.why;
    EXPECT_EQ(ui_.messages[0].buttons, UI::Buttons::YesNoCancel);
    EXPECT_EQ(ui_.messages[0].text, Ini::GetString("MSG", "9001", "", folders_.Program("language/english.ini")));
    EXPECT_TRUE(ModPreFile::IsDataChanged()) << c.why;
  }
  // Yes with a file name saves, then closes.
  ui_.Clear();
  ui_.answers.push_back(UI::Answer::Yes);
  ui_.files.push_back(folders_.scratch() / "saved.rdt");
  QCloseEvent e;
  QApplication::sendEvent(w.get(), &e);
  EXPECT_TRUE(e.isAccepted());
  EXPECT_TRUE(std::filesystem::exists(folders_.scratch() / "saved.rdt"));
  EXPECT_FALSE(ModPreFile::IsDataChanged());
}

// Settings that cannot be written (a read-only settings folder, or the files' names taken by
// folders, which binds the superuser as well): the writes of a run (the port handle, the tool
// mode, then the close's last file, window placement and menu switches) all fail, and one
// message says so, naming the file; a write that works again ends the run, so the next
// failure is reported.
TEST_F(MainWindowTest, SettingsThatCannotBeWrittenAreReportedOnceNamingTheFile) {
  const std::string mysetup = MySetup::WritePath();
  const std::string switches = folders_.User("Setting.ini");
  const std::string placement = folders_.User("placement.ini");
  const std::string aside = folders_.scratch() / "mysetup.aside";
  const struct {
    const char* how;
    bool skipForSuperuser;
    std::function<void(bool)> block;
  } ways[] = {
      {"read-only folder", true,
       [&](bool on) {
         const auto mode = on ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all;
         fs::permissions(fs::path(mysetup).parent_path(), mode);
         fs::permissions(folders_.User(""), mode);
       }},
      {"names taken by folders", false,
       [&](bool on) {
         if (on) {
           fs::rename(mysetup, aside);
           for (const std::string& f : {mysetup, switches, placement}) {
             fs::remove(f);
             fs::create_directory(f);
           }
         } else {
           for (const std::string& f : {mysetup, switches, placement}) fs::remove(f);
           fs::rename(aside, mysetup);
         }
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    if (way.skipForSuperuser && ::geteuid() == 0) continue;   // permissions do not bind the superuser
    auto w = Start();
    ASSERT_TRUE(ModMain::SaveSameName());   // the settings file exists, and the writes work
    ui_.Clear();
    ui_.files.push_back(folders_.scratch() / "kept.rdt");
    ASSERT_TRUE(w->mnuFileSaveAs_Click());   // a file of its own: the close remembers it
    ASSERT_EQ(ui_.Texts(), std::vector<std::string>{"Save File OK"});
    std::string before;
    ASSERT_TRUE(Paths::ReadFile(mysetup, before));
    const auto expectOneReport = [&](const std::string& file) {
      ASSERT_EQ(ui_.messages.size(), 1u) << ::testing::PrintToString(ui_.Texts());
      const std::string& text = ui_.messages[0].text;
      EXPECT_EQ(text.rfind(ModFunLang::GetLangText(99850, "OTHER") + "\r\n" + file + "\r\n", 0), 0u) << text;
      EXPECT_NE(text.find(ModFunLang::GetLangText(99851, "OTHER")), std::string::npos) << text;
    };

    way.block(true);
    ui_.Clear();
    Mod_basComm::RecordCommHandle(0);
    EXPECT_FALSE(ModMain::SaveSameName());
    QCloseEvent e;
    QApplication::sendEvent(w.get(), &e);
    EXPECT_TRUE(e.isAccepted());
    way.block(false);
    expectOneReport(mysetup);
    std::string after;
    ASSERT_TRUE(Paths::ReadFile(mysetup, after));
    EXPECT_EQ(after, before);
    EXPECT_FALSE(fs::exists(switches));

    // Writable again: a write succeeds silently and ends the run.
    ui_.Clear();
    EXPECT_TRUE(ModMain::SaveSameName());
    EXPECT_TRUE(ui_.messages.empty());
    // The next failure is reported again, naming its own file.
    way.block(true);
    ui_.Clear();
    EXPECT_FALSE(ModMain::WriteMenuSwitches());
    way.block(false);
    expectOneReport(switches);
    EXPECT_TRUE(ModMain::WriteMenuSwitches());
    fs::remove(switches);
  }
}

TEST_F(MainWindowTest, FirstStartTreeShowsItsLongestNodeText) {
  auto w = Start();
  auto* tree = w->findChild<QTreeWidget*>("tvTreeView");
  const QList<int> s = w->findChild<QSplitter*>("imgSplitter")->sizes();
  ASSERT_EQ(s.size(), 2);
  const QFontMetrics fm(tree->font());
  const int longest = fm.horizontalAdvance(w->TreeItem("N28")->text(0));
  // Two levels deep under the root; the tree may take at most half the window.
  EXPECT_TRUE(s[0] >= 3 * tree->indentation() + longest || s[0] >= (s[0] + s[1]) / 2)
      << s[0] << " for a text of " << longest;
  EXPECT_GT(s[0], 220);
}

TEST_F(MainWindowTest, NextStartRestoresPlacementAndTreeWidth) {
  {
    auto w = Start();
    w->resize(700, 500);
    w->findChild<QSplitter*>("imgSplitter")->setSizes({150, 550});
    QCloseEvent e;
    QApplication::sendEvent(w.get(), &e);
    ASSERT_TRUE(e.isAccepted());
  }
  std::string switches;
  EXPECT_TRUE(Paths::ReadFile(folders_.User("Setting.ini"), switches));
  EXPECT_EQ(switches, std::string(8, '\0'));
  auto w = Start();
  EXPECT_EQ(w->size(), QSize(700, 500));
  EXPECT_EQ(w->findChild<QSplitter*>("imgSplitter")->sizes()[0], 150);
}

}  // namespace
