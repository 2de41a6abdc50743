#include "app/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTextCursor>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <utility>

#include "app/app_icons.h"
#include "app/forms.h"
#include "app/grid_model.h"
#include "app/mnemonics.h"
#include "app/progress_window.h"
#include "app/qt_ui.h"
#include "app/quick_help.h"
#include "app/shell_dialogs.h"
#include "app/startup.h"
#include "app/window_rules.h"
#include "aprs/frm_aprs.h"
#include "aprs/frm_x_aprs.h"
#include "editors/signal_widgets.h"
#include "file/change_test.h"
#include "file/container.h"
#include "image/production.h"
#include "import/sibling_load.h"
#include "link/progress.h"
#include "link/serial_port.h"
#include "lists/grid.h"
#include "lists/grid_labels.h"
#include "lists/redraw.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/extended_flags.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/my_setup.h"
#include "model/rx_contacts.h"
#include "model/settings_writes.h"
#include "model/software_edition.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/ui_show.h"

namespace {

frmMain* g_main = nullptr;

constexpr const char* kTitle = "KELDAR HV-4100";
constexpr int kVersionMajor = 1, kVersionMinor = 0, kVersionRevision = 0;
constexpr const char* kKeyRole = "key";
// The tooltip of a command that later versions bring.
constexpr int kNotYetText = 99141;

QString NodeKey(const QTreeWidgetItem* item) { return item ? item->data(0, Qt::UserRole).toString() : QString(); }

// The window placement, kept in the settings folder's placement.ini as the other settings are
// (read through Ini, replaced whole through a temporary file), in twips as it always was.
std::string PlacementPath() { return Paths::Join(Paths::UserDir(), "placement.ini"); }
// A stored number of section Settings; `def` when the key is missing or no number.
double PlacementNumber(const char* key, double def) {
  bool ok = false;
  const double v = QString::fromStdString(Ini::GetString("Settings", key, "", PlacementPath())).toDouble(&ok);
  return ok ? v : def;
}

// Wide enough for its header text in the font in use, never narrower than designed.
int HeaderWidth(const QTableView* g, int section) {
  const QString text = g->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
  return g->horizontalHeader()->fontMetrics().horizontalAdvance(text) + 16;
}

bool IsGridOrPage(const QString& key) {
  const QString s = key.mid(1);
  bool ok = false;
  const int n = s.toInt(&ok);
  return (s.size() < 3 && ok && n >= 0 && n <= 19) || s.size() >= 3;
}

// The toolbar's buttons (a null key: a separator): each runs a menu entry and follows its state.
struct ToolbarButton {
  const char* key;
  const char* menu;
  int tip;
};
constexpr ToolbarButton kToolbarButtons[] = {
    {"TNewFile", "mnuFileNew", 1001},    {"TOpenFile", "mnuFileOpen", 1002}, {"TSaveFile", "mnuFileSave", 1003},
    {nullptr, nullptr, 0},               {"TCommRead", "mnuProRead", 1041},  {"TCommPort", "MnuSetCom", 0},
    {"TCommWrite", "MnuProWrite", 1042}, {nullptr, nullptr, 0},              {"TAbout", "MnuHelpAbout", 1052}};

std::string CodeplugFilter() { return ModFunLang::GetLangText(99116, "OTHER") + " (*.rdt)|*.rdt"; }

// The last file, read at the next start.
void RememberLastFile() {
  Notices notes;
  MySetup::Set("LastFile", ModPreFile::CurFileName, notes);
  UI::Show(notes);
}

}  // namespace

frmMain* frmMain::Of(const QWidget* widget) {
  // Once its own destructor has run, a main window is a QMainWindow only: not found.
  for (; widget; widget = widget->parentWidget())
    if (auto* w = dynamic_cast<frmMain*>(const_cast<QWidget*>(widget))) return w->destroying_ ? nullptr : w;
  return nullptr;
}

void frmMain::Version(int& major, int& minor, int& revision) {
  major = kVersionMajor;
  minor = kVersionMinor;
  revision = kVersionRevision;
}

std::string frmMain::SaveQuestion() {
  return Ini::GetString("MSG", "9001", "", Paths::Join(Paths::ProgramDir(), "language/" + ModFunLang::LangFileName), 512,
                        ModFunLang::FileCodePage(ModFunLang::LangFileName));
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  WindowRules::Install();
  g_main = this;
  setObjectName("frmMain");
  setMinimumWidth(200);  // 3000 twips

  tree_ = new QTreeWidget;
  tree_->setObjectName("tvTreeView");
  tree_->setHeaderHidden(true);
  tree_->setMinimumWidth(2);

  stack_ = new QStackedWidget;
  stack_->setObjectName("GridStack");
  // A list's grid is made when it is first shown or asked for (MakeGrid); until then its page
  // of the stack is an empty stand-in that holds the list's model. Twenty table views, of which
  // the first paint shows one, were a good part of the start.
  for (int k = 0; k < HvGrid::kGridCount; ++k) {
    auto* page = new QWidget(stack_);
    page->setFocusPolicy(Qt::NoFocus);
    models_[k] = new GridModel(k, page);
    stack_->addWidget(page);
  }

  // Whatever brings a grid to the front gives it its model first.
  connect(stack_, &QStackedWidget::currentChanged, this, [this](int k) {
    if (k >= 0 && k < HvGrid::kGridCount) AttachGrid(k);
  });

  split_ = new QSplitter(Qt::Horizontal);
  split_->setObjectName("imgSplitter");
  split_->addWidget(tree_);
  split_->addWidget(stack_);
  split_->setStretchFactor(1, 1);
  split_->setCollapsible(0, false);
  split_->setCollapsible(1, false);

  frameQH_ = new QGroupBox;
  frameQH_->setObjectName("Frame_QH");
  auto* qhLayout = new QVBoxLayout(frameQH_);
  qhLayout->setContentsMargins(4, 4, 4, 4);
  textQH_ = SignalWidgets::ReadingText("Text_QH");
  qhLayout->addWidget(textQH_);

  splitH_ = new QSplitter(Qt::Vertical);
  splitH_->setObjectName("imgSplitterH");
  splitH_->addWidget(split_);
  splitH_->addWidget(frameQH_);
  splitH_->setStretchFactor(0, 1);
  splitH_->setCollapsible(0, false);
  setCentralWidget(splitH_);
  connect(split_, &QSplitter::splitterMoved, this, [this] { KeepSplitterLimits(); });
  connect(splitH_, &QSplitter::splitterMoved, this, [this] { KeepSplitterLimits(); });

  statusBar()->setObjectName("sbStatusBar");
  BuildMenus();
  BuildToolbar();

  progress_ = new Frm_ShowProgress(this);
  Mod_Progress::InstallView(progress_);

  Mod_KVT_Tree::InstallPanel({[this](const std::string& c) { frameQH_->setTitle(QString::fromStdString(c)); },
                              [this](const std::string& t) {
                                // The same help again (the window activated, the focus back on
                                // the tree) is not laid out anew: only its view goes back to the
                                // start, as a new text's does.
                                const QString text = QString::fromStdString(t);
                                if (textQH_->toPlainText() == text) textQH_->moveCursor(QTextCursor::Start);
                                else textQH_->setPlainText(text);
                              }});
  connect(qApp, &QApplication::focusChanged, this, [](QWidget*, QWidget* now) {
    if (now) Mod_KVT_Tree::ShowHelpForControl(now);
  });

  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { NodeClick(NodeKey(item)); });
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* cur) {
    // Moving through the tree with the keyboard shows the grids; dialogs open on Enter.
    if (cur && IsGridOrPage(NodeKey(cur)) && !(QApplication::mouseButtons() & Qt::LeftButton)) NodeClick(NodeKey(cur));
  });
  auto* treeEnter = new QShortcut(QKeySequence(Qt::Key_Return), tree_, nullptr, nullptr, Qt::WidgetShortcut);
  connect(treeEnter, &QShortcut::activated, this, [this] { NodeClick(NodeKey(tree_->currentItem())); });

  SaveCommand = [this] { return mnuFileSave_Click(); };
  RegisterTreeDialog(20, [](QWidget* parent) { Frm_Normal(parent).exec(); });
  // The APRS settings; nothing of the main window shows them.
  RegisterTreeDialog(29, [](QWidget* parent) { Frm_APRS::ShowModal(parent); });
  SetCommand("MnuToolAprs", [this] { frm_x_aprs::ShowModal(this); });

  GridRedraw::ReShow_GridData_Hook = [](int kind) {
    if (g_main) g_main->ReShow_GridData(kind);
  };
}

frmMain::~frmMain() {
  destroying_ = true;
  Mod_Progress::InstallView(nullptr);
  Mod_KVT_Tree::InstallPanel({});
  GridRedraw::ReShow_GridData_Hook = nullptr;
  if (g_main == this) g_main = nullptr;
}

QAction* frmMain::AddAction(QMenu* menu, const char* name, int number, const char* helpTopic) {
  auto* a = new QAction(QString::number(number), this);
  a->setObjectName(name);
  Tags::Set(a, QString::number(number));
  if (helpTopic) a->setProperty("helpTopic", helpTopic);
  // Until a command is wired, the entry is there but disabled, and says why.
  a->setEnabled(false);
  Tags::SetTip(a, QString::number(kNotYetText));
  menu->addAction(a);
  return a;
}

void frmMain::BuildMenus() {
  auto* bar = menuBar();
  auto menu = [&](const char* name, int number) {
    auto* m = bar->addMenu(QString::number(number));
    m->setObjectName(name);
    m->setToolTipsVisible(true);
    Tags::Set(m->menuAction(), QString::number(number));
    m->menuAction()->setObjectName(QString(name) + "_Menu");
    return m;
  };
  QMenu* file = menu("mnuFile", 1000);
  AddAction(file, "mnuFileNew", 1001, "FileNew")->setShortcut(QKeySequence("Ctrl+N"));
  AddAction(file, "mnuFileOpen", 1002, "FileOpen")->setShortcut(QKeySequence("Ctrl+O"));
  AddAction(file, "mnuFileSave", 1003, "FileSave")->setShortcut(QKeySequence("Ctrl+S"));
  AddAction(file, "mnuFileSaveAs", 1004, "FileSaveAs");
  file->addSeparator();
  QMenu* pro = menu("mnuPro", 1040);
  AddAction(pro, "mnuProRead", 1041, "ReadFromRadio");
  AddAction(pro, "MnuProWrite", 1042, "WriteToRadio");
  QMenu* view = menu("MnuView", 1020);
  QMenu* model = menu("MnuModel", 1060);
  AddAction(model, "MnuModelInfo", 1061, "ModelInformation");
  QMenu* set = menu("MnuSet", 1030);
  AddAction(set, "MnuSetCom", 1031, "SetCOM");
  AddAction(set, "MnuSetLanguage", 1032);
  AddAction(set, "MnuSetInit", 1033, "SetInitialization");
  QMenu* tool = menu("MnuTool", 29000);
  const struct { const char* name; int number; const char* topic; } tools[] = {
      {"MnuToolAprs", 29016, nullptr}, {"MnuToolIn", 29002, "ToolImport"}, {"MnuToolOut", 29003, "ToolExport"},
      {"MnuToolMode", 29004, "ToolMode"}, {"MnuToolExtended", 29005, "ToolExtended"},
      {"MnuToolUpdate", 29006, "ToolFirmwareUpdate"}, {"MnuToolBootImage", 29007, "ToolBootImage"},
      {"MnuToolDefaultCH", 29008, "ToolDefaultChannelInformation"}, {"MnuToolAnnex", 29009, "ToolOptions"},
      {"MnuToolCHPic", 29010, "ToolStandbyBKPicture"}, {"MnuToolCHPic1", 29013, "ToolStandbyBKPicture"},
      {"MnuToolFont", 29011, nullptr}, {"MnuToolExport", 29012, nullptr}, {"MnuToolZoneHide", 29017, nullptr},
      {"MnuToolChannelalias", 29018, nullptr}, {"MnuToolExportApp", 29014, nullptr},
      {"MnuToolExportApp1", 29015, nullptr}};
  for (const auto& t : tools) AddAction(tool, t.name, t.number, t.topic);
  QMenu* help = menu("MnuHelp", 1050);
  AddAction(help, "MnuHelpAbout", 1052, "HelpAbout");
  AddAction(help, "MnuHelpAutoTest", 1053);

  // Exit sits after the separator of the File menu.
  QAction* exit = AddAction(file, "mnuFileExit", 1006, "FileExit");
  SetCommand("mnuFileExit", [this] { close(); });

  auto toggle = [&](const char* name, int number, const char* topic) {
    QAction* a = AddAction(view, name, number, topic);
    a->setCheckable(true);
    a->setChecked(true);
    a->setEnabled(true);
    Tags::SetTip(a, QString());
    a->setToolTip(QString());
    connect(a, &QAction::triggered, this, [this, a, topic] { ToggleView(a, topic); });
  };
  toggle("MnuViewToolBar", 1026, "ViewToolBar");
  toggle("MnuViewStatusBar", 1027, "ViewStatusBar");
  toggle("MnuViewQuickHelp", 1029, "ViewQuickHelp");
  // The signalling editors' entries; the 5-tone editor is wired by the editor commands.
  view->addSeparator();
  AddAction(view, "MnuView5Tone", 1036);
  AddAction(view, "MnuViewAlert", 1037, "ViewAlarm");
  (void)exit;

  SetCommand("mnuFileNew", [this] { mnuFileNew_Click(); });
  SetCommand("mnuFileOpen", [this] { mnuFileOpen_Click(); });
  SetCommand("mnuFileSave", [this] { mnuFileSave_Click(); });
  SetCommand("mnuFileSaveAs", [this] { mnuFileSaveAs_Click(); });
  SetCommand("MnuSetInit", [this] { MnuSetInit_Click(); });
  SetCommand("MnuSetLanguage", [this] { FrmLanguage(this).exec(); });
  SetCommand("MnuToolMode", [this] { Frm_ToolMode(this).exec(); });
  SetCommand("MnuToolExtended", [this] {
    Frm_Extended(this).exec();
    QTableView* g = Grid(5);
    for (int c = 4; c <= 9; ++c) {
      const int w = GridLayout::ColumnWidth(5, c);
      g->setColumnHidden(c - 1, w == 0);
      if (w > 0) g->setColumnWidth(c - 1, std::max(w, HeaderWidth(g, c - 1)));
    }
  });
  SetCommand("MnuToolAnnex", [this] {
    Frm_Annex(this).exec();
    if (Frm_Annex::AnnexChanged) LoadShowTree();
  });
  SetCommand("MnuToolFont", [this] {
    Frm_Font(this).exec();
    if (Mod_Font::FontChanged) Mod_Font::SetFormFont(this);
  });
}

void frmMain::BuildToolbar() {
  toolbar_ = addToolBar("tbToolBar");
  toolbar_->setObjectName("tbToolBar");
  for (const auto& b : kToolbarButtons) {
    if (!b.key) {
      toolbar_->addSeparator();
      continue;
    }
    QAction* menuAction = Action(b.menu);
    auto* a = toolbar_->addAction(AppIcons::Icon(b.key), QString());
    a->setObjectName(b.key);
    a->setProperty("menuEntry", b.menu);
    a->setEnabled(false);
    a->setProperty("tipWhenEnabled", b.tip);
    Tags::SetTip(a, QString::number(kNotYetText));
    connect(a, &QAction::triggered, menuAction, &QAction::trigger);
  }
  QAction* sep = toolbar_->addSeparator();
  sep->setObjectName("TSeparator11");
  QAction* up = toolbar_->addAction(AppIcons::Icon("T_Up"), QString());
  up->setObjectName("T_Up");
  up->setProperty("caption", 99662);
  Tags::SetTip(up, "99662");
  up->setEnabled(false);
  QAction* down = toolbar_->addAction(AppIcons::Icon("T_Down"), QString());
  down->setObjectName("T_Down");
  down->setProperty("caption", 99663);
  Tags::SetTip(down, "99663");
  down->setEnabled(false);
}

QAction* frmMain::Action(const QString& objectName) const { return findChild<QAction*>(objectName); }

void frmMain::SetCommand(const QString& actionName, std::function<void()> fn) {
  QAction* a = Action(actionName);
  if (!a) return;
  a->disconnect(this);
  a->setEnabled(true);
  // The tip is the entry's own caption, in whatever language is chosen later.
  Tags::SetTip(a, Tags::Get(a));
  a->setToolTip(Lang::WithoutMnemonics(a->text()));
  connect(a, &QAction::triggered, this, [a, fn = std::move(fn)] {
    const QString topic = a->property("helpTopic").toString();
    if (!topic.isEmpty()) Mod_KVT_Tree::ShowHelpByName(topic.toStdString());
    fn();
  });
  // Toolbar buttons of the same command follow the menu entry.
  for (QAction* t : toolbar_ ? toolbar_->actions() : QList<QAction*>()) {
    // The toolbar's Up and Down are commands of their own (connected above).
    if (t->objectName() == "T_Up" || t->objectName() == "T_Down") continue;
    const QString key = t->objectName();
    const auto follows = [&](const ToolbarButton& b) {
      return b.key && key == QLatin1StringView(b.key) && actionName == QLatin1StringView(b.menu);
    };
    if (std::none_of(std::begin(kToolbarButtons), std::end(kToolbarButtons), follows)) continue;
    t->setEnabled(true);
    const int tip = t->property("tipWhenEnabled").toInt();
    Tags::SetTip(t, tip > 0 ? QString::number(tip) : QString());
    t->setToolTip(tip > 0 ? Lang::WithoutMnemonics(Lang::Text(tip)) : QString());
  }
}

void frmMain::RegisterEditor(int kind, EditorOpener fn) { editors_[kind] = std::move(fn); }
void frmMain::RegisterTreeDialog(int node, DialogOpener fn) { treeDialogs_[node] = std::move(fn); }

void frmMain::OpenEditor(int kind, int row) {
  auto it = editors_.find(kind);
  if (it == editors_.end() || !it->second) return;
  Mod_Edit::CurRow[kind] = row;
  it->second(this, kind, row);
  // The row the editor ended on (it may have stepped to another record) is drawn anew.
  ReShow_GridData(kind);
}

void frmMain::Form_Load() {
  Mod_Progress::ProgressShown = false;
  Action("MnuHelpAutoTest")->setVisible(ModTestData::IsTestMode);
  if (ModTestData::IsChinaSoft) {
    for (const char* n : {"MnuToolIn", "MnuToolOut", "MnuToolMode"}) Action(n)->setVisible(false);
  } else {
    Action("MnuSetLanguage")->setVisible(false);
  }
  Mod_basComm::CommPortOpen = false;
  Module1::LocalizeForm(this);
  NameViews();
  RestorePlacement();
  InitGrids();
  LoadShowTree();
  if (Ini::GetString("Settings", "TreeWidth", "", PlacementPath()).empty()) FitTreeWidth();
  ShowListByData();
  ShowGrid(0);
  const bool help = Mod_KVT_Tree::HelpOn;
  Action("MnuViewQuickHelp")->setVisible(help);
  Action("MnuViewQuickHelp")->setChecked(help);
  frameQH_->setVisible(help);
  ShowMainHelp();
  loaded_ = true;
}

void frmMain::Form_ReLoad() {
  Module1::LocalizeForm(this);
  NameViews();
  InitGrids();
  LoadShowTree();
  ShowListByData();
  const bool help = Mod_KVT_Tree::HelpOn;
  Action("MnuViewQuickHelp")->setVisible(help);
  Action("MnuViewQuickHelp")->setChecked(help);
  frameQH_->setVisible(help);
  ShowMainHelp();
}

void frmMain::ShowMainHelp() {
  if (!Mod_KVT_Tree::HelpOn) return;
  Mod_KVT_Tree::CurHelpNode = 0;
  Mod_KVT_Tree::ShowHelpNode(0, kTitle);
}

void frmMain::InitGrids() {
  for (int k = 0; k < HvGrid::kGridCount; ++k) {
    models_[k]->InitLabels();
    // A grid not yet shown takes its layout when it is.
    if (grids_[k] && grids_[k]->model()) LayOutColumns(k);
  }
}

void frmMain::LayOutColumns(int k) const {
  QTableView* g = grids_[k];
  const int cols = models_[k]->columnCount();
  for (int c = 0; c + 1 < cols; ++c) {
    const int w = GridLayout::ColumnWidth(k, c + 1);
    g->setColumnHidden(c, w == 0);
    if (w > 0) g->setColumnWidth(c, std::max(w, HeaderWidth(g, c)));
  }
}

QTableView* frmMain::MakeGrid(int k) const {
  if (grids_[k]) return grids_[k];
  auto* self = const_cast<frmMain*>(this);
  auto* view = new QTableView(stack_);
  view->setObjectName(QString("MSHFlexGrid1_%1").arg(k));
  Tags::Set(view, GridLayout::GridTag(k));
  models_[k]->setParent(view);
  view->setWordWrap(false);
  view->setTabKeyNavigation(false);
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The rows are as high as the start's font makes them, not a font the person chose later.
  view->verticalHeader()->setDefaultSectionSize(QFontMetrics(QApplication::font(view)).height() + 8);
  view->verticalHeader()->setMinimumWidth(53);  // 800 twips
  view->horizontalHeader()->setMinimumHeight(33);  // 500 twips
  view->horizontalHeader()->setStretchLastSection(true);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  connect(view, &QTableView::doubleClicked, self, [self, k](const QModelIndex& i) { self->OpenEditor(k, i.row() + 1); });
  auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), view, nullptr, nullptr, Qt::WidgetShortcut);
  connect(enter, &QShortcut::activated, self, [self, k, view] {
    if (view->currentIndex().isValid()) self->OpenEditor(k, view->currentIndex().row() + 1);
  });
  view->setAccessibleName(GridName(k));
  grids_[k] = view;

  // The view takes its stand-in's place in the stack, the front included when the stand-in
  // was there (the stack brought it to the front and asks for its grid).
  QWidget* page = stack_->widget(k);
  const bool front = stack_->currentWidget() == page;
  const bool focused = page->hasFocus();  // the stack hands the focus on to the page it brings up
  {
    const QSignalBlocker quiet(stack_);
    stack_->insertWidget(k, view);
    stack_->removeWidget(page);
    if (front) stack_->setCurrentIndex(k);
  }
  delete page;
  if (focused) view->setFocus();
  // In the keyboard order right after the tree, where a grid made with the window stood.
  QWidget::setTabOrder(tree_, view);
  for (const auto& [context, fn] : gridWatchers_)
    if (context) fn(view);
  return view;
}

void frmMain::WatchGrids(QObject* context, std::function<void(QTableView*)> fn) {
  for (QTableView* g : grids_)
    if (g) fn(g);
  gridWatchers_.emplace_back(context, std::move(fn));
}

QString frmMain::GridName(int k) { return Lang::WithoutMnemonics(Lang::Text(12000 + k)); }

void frmMain::AttachGrid(int kind) const {
  QTableView* g = MakeGrid(kind);
  if (g->model()) return;
  g->setModel(models_[kind]);
  LayOutColumns(kind);
}

QTableView* frmMain::Grid(int kind) const {
  AttachGrid(kind);
  return grids_[kind];
}

QString frmMain::MainCaption() {
  return QString("%1[%2:%3][%4:%5] Version:%6.%7%8")
      .arg(kTitle, QString::fromStdString(ModModel::GetModelDisplayName(std::string_view(ModMain::CurModel))),
           QString::fromStdString(ModMain::BandStr), Lang::Text(2012), QString::fromStdString(ModPreFile::CurFileName))
      .arg(kVersionMajor)
      .arg(kVersionMinor)
      .arg(kVersionRevision);
}

namespace {

// A full database page shows the progress window while the grids take in their rows (one
// phase per grid, one item per row); the grids are virtual, so the rows only are counted.
constexpr int kProgressThreshold = 10000;
void CountRefilledRows(int first, int last) {
  Mod_Progress::InitShow_Progress();
  for (int k = first; k <= last; ++k) Mod_Progress::AddShow_Progress(HvGrid::GridRows(k) - 1);
  Mod_Progress::BeginShow_Progress(ModFunLang::GetLangText(30602, "OTHER"));
  for (int k = first; k <= last; ++k)
    for (int r = 1; r < HvGrid::GridRows(k); ++r) Mod_Progress::Next_Show_Progress_Item();
  Mod_Progress::EndShow_Progress();
}

}  // namespace

void frmMain::ShowListByData() {
  setWindowTitle(MainCaption());
  statusBar()->showMessage(QString::fromStdString(ModPreFile::CurFileName));
  for (int k = 0; k < HvGrid::kGridCount; ++k) {
    if (k == 17) models_[k]->InitLabels();
    models_[k]->Refill();
  }
  if (GetShowPro_Main(-1, kProgressThreshold)) CountRefilledRows(0, HvGrid::kGridCount - 1);
}

void frmMain::ReShow_GridData(int kind) {
  if (kind < 0 || kind >= HvGrid::kGridCount) return;
  models_[kind]->Refill();
  if (GetShowPro_Main(kind, kProgressThreshold)) CountRefilledRows(kind, kind);
}

bool frmMain::GetShowPro_Main(int kind, int threshold) {
  if (kind != 17 && kind != -1) return false;
  const int64_t base = static_cast<int64_t>(Mod_Edit::CurContactPage) * 20000;
  const int rows = HvGrid::GridRows(17);
  // Only read: a write access would give the page's chunks storage of their own (copies of
  // the file image's, or blanks made for an empty database) and new stamps.
  const RxContactList& contacts = Codeplug::RX_Contacts(std::as_const(Data));
  int count = 0;
  for (int j = 1; j < rows; ++j) {
    const int64_t i = base + j - 1;
    if (i < 0 || i >= static_cast<int64_t>(contacts.size())) continue;
    if (const Contact* c = contacts.Find(static_cast<std::size_t>(i)); c && c->Valid > 0) ++count;
  }
  return count >= threshold;
}

void frmMain::LoadShowTree() {
  fileFilter_ = CodeplugFilter();
  tree_->clear();
  auto add = [](QTreeWidgetItem* parent, const QString& key, const QString& text) {
    auto* item = new QTreeWidgetItem(parent, QStringList(text));
    item->setData(0, Qt::UserRole, key);
    return item;
  };
  auto* root = new QTreeWidgetItem(tree_, QStringList(kTitle));
  root->setData(0, Qt::UserRole, "NR");
  QTreeWidgetItem* np = add(root, "NP", Lang::Text(13000));
  QTreeWidgetItem* nd = add(root, "ND", Lang::Text(13001));
  QTreeWidgetItem* na = add(root, "NA", Lang::Text(13002));
  auto node = [&](QTreeWidgetItem* parent, int i) { return add(parent, QString("N%1").arg(i), Lang::Text(12000 + i)); };
  QTreeWidgetItem* n17 = nullptr;
  for (int i = 0; i < 20; ++i) {
    switch (i) {
      case 0: case 2: case 3: case 13: case 18: node(np, i); break;
      case 4: node(na, i); break;
      case 6: node(np, 19); node(np, 6); break;
      case 9: if (Mod_Extended::ExtendedFlags[10] == 1) node(np, 9); break;
      case 1: case 5: case 12: case 15: case 16: node(nd, i); break;
      case 17:
        if (!ModTestData::IsChinaSoft) {
          n17 = node(nd, 17);
          for (int p = 0; p < 25; ++p)
            add(n17, QString("C17%1").arg(p), QString("%1---%2").arg(20000 * p + 1).arg(20000 * p + 20000));
        }
        break;
      default: break;
    }
  }
  for (int j = 20; j <= 39; ++j) {
    if (j == 25) continue;
    if (Lang::Text(12000 + j).isEmpty()) continue;
    QTreeWidgetItem* parent = nd;
    if (j == 20 || j == 21 || (j >= 26 && j <= 29) || j == 33) parent = np;
    else if (j >= 22 && j <= 24) parent = na;
    node(parent, j);
  }
  node(nd, 7);
  root->setExpanded(true);
  np->setExpanded(true);
  if (n17) n17->setExpanded(true);
}

QTreeWidgetItem* frmMain::TreeItem(const QString& key) const {
  for (QTreeWidgetItemIterator it(tree_); *it; ++it)
    if (NodeKey(*it) == key) return *it;
  return nullptr;
}

void frmMain::NodeClick(const QString& key) {
  if (Mod_Progress::ProgressShown) {
    progress_->activateWindow();
    return;
  }
  if (key.size() < 2) return;
  const QString s = key.mid(1);
  if (s.size() < 3) {
    bool ok = false;
    const int n = s.toInt(&ok);
    if (!ok || n < 0) return;
    if (n <= 19) {
      ShowGrid(n);
      ReShow_GridData(n);
    } else if (n == 33) {
      ShowGrid(8);
      ReShow_GridData(8);
      Mod_KVT_Tree::ShowHelpForControl(Grid(8));
    } else {
      auto it = treeDialogs_.find(n);
      if (it != treeDialogs_.end() && it->second) it->second(this);
    }
    return;
  }
  bool ok = false;
  const int kind = s.left(2).toInt(&ok);
  if (!ok || kind < 0 || kind > 19) return;
  const int page = s.mid(2).toInt(&ok);
  if (!ok || page < 0 || page >= 25) return;
  Mod_Edit::CurContactPage = static_cast<int16_t>(page);
  ShowGrid(kind);
  models_[kind]->InitLabels();
  ReShow_GridData(kind);
}

void frmMain::NameViews() {
  const auto plain = [](const QString& t) { return Lang::WithoutMnemonics(t); };
  tree_->setAccessibleName(plain(Lang::Text(99770)));
  for (int k = 0; k < HvGrid::kGridCount; ++k)
    if (grids_[k]) grids_[k]->setAccessibleName(GridName(k));
  // The toolbar's buttons show their icons only: each is named after its menu entry.
  for (QAction* a : toolbar_->actions()) {
    QWidget* button = toolbar_->widgetForAction(a);
    if (a->isSeparator() || !button) continue;
    const QAction* entry = Action(a->property("menuEntry").toString());
    const int caption = a->property("caption").toInt();
    button->setAccessibleName(plain(entry ? entry->text() : caption > 0 ? Lang::Text(caption) : QString()));
  }
}

void frmMain::ShowGrid(int kind) {
  if (kind < 0 || kind >= HvGrid::kGridCount) return;
  Mod_Edit::CurListKind = static_cast<int16_t>(kind);
  AttachGrid(kind);
  stack_->setCurrentIndex(kind);
  const bool moves = kind == 0 || kind == 2 || kind == 19;
  for (const char* n : {"TSeparator11", "T_Up", "T_Down"})
    if (QAction* a = Action(n)) a->setVisible(moves);
  if (moves) visibleRows_ = VisibleRowCount(kind);
}

int frmMain::VisibleRowCount(int kind) const {
  QTableView* g = Grid(kind);
  const int rows = models_[kind]->rowCount();
  const int top = std::max(g->rowAt(0), 0);
  const int h = g->viewport()->height();
  for (int r = top; r < rows; ++r) {
    if (g->rowViewportPosition(r) + g->rowHeight(r) > h) return r - top;
  }
  return 0;
}

void frmMain::ToggleView(QAction* a, const char* topic) {
  Mod_KVT_Tree::ShowHelpByName(topic);
  const bool on = a->isChecked();
  if (a->objectName() == "MnuViewToolBar") toolbar_->setVisible(on);
  else if (a->objectName() == "MnuViewStatusBar") statusBar()->setVisible(on);
  else frameQH_->setVisible(on);
}

void frmMain::KeepSplitterLimits() {
  // The tree is at most half the window wide; the quick-help bar stays in the lower half.
  auto limit = [](QSplitter* splitter, int part) {
    QList<int> s = splitter->sizes();
    if (s.size() != 2) return;
    const int half = (s[0] + s[1]) / 2;
    if (s[part] <= half) return;
    s[1 - part] += s[part] - half;
    s[part] = half;
    splitter->setSizes(s);
  };
  limit(split_, 0);
  limit(splitH_, 1);
}

void frmMain::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  KeepSplitterLimits();
  if (Mod_Edit::CurListKind == 0 || Mod_Edit::CurListKind == 2) visibleRows_ = VisibleRowCount(Mod_Edit::CurListKind);
}

void frmMain::RestorePlacement() {
  auto px = [&](const char* key, int def) {
    const double twips = PlacementNumber(key, NAN);
    return std::isnan(twips) ? def : static_cast<int>(twips / 15.0 + 0.5);
  };
  // The place stored on another screen (a larger one, one no longer attached) is fitted to
  // the screen the window now opens on; a first start takes that screen's whole free area.
  const int storedLeft = px("MainLeft", INT_MIN), storedTop = px("MainTop", INT_MIN);
  QScreen* on = storedLeft != INT_MIN && storedTop != INT_MIN ? QGuiApplication::screenAt(QPoint(storedLeft, storedTop)) : nullptr;
  if (!on) on = QGuiApplication::primaryScreen();
  const QRect screen = on ? on->availableGeometry() : QRect(0, 0, 800, 600);
  const QRect want(storedLeft == INT_MIN ? screen.left() : storedLeft, storedTop == INT_MIN ? screen.top() : storedTop,
                   std::max(px("MainWidth", screen.width()), 200), std::max(px("MainHeight", screen.height()), 100));
  const QRect fit = WindowRules::FitWithin(want, screen, WindowRules::Decoration(this));
  const int width = fit.width(), height = fit.height();
  resize(width, height);
  move(fit.topLeft());
  const int tree = static_cast<int>(PlacementNumber("TreeWidth", 220));
  const int help = static_cast<int>(PlacementNumber("QuickHelpHeight", 90));
  split_->setSizes({std::max(tree, 2), std::max(width - tree, 1)});
  splitH_->setSizes({std::max(height - help, 1), std::max(help, 1)});
}

void frmMain::FitTreeWidth() {
  // A first start has no stored width: make the tree wide enough for its longest node text
  // (the language decides how long that is), within the half of the window it may take.
  const QFontMetrics fm(tree_->font());
  int want = 0;
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    int depth = 0;
    for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
    want = std::max(want, (depth + 1) * tree_->indentation() + fm.horizontalAdvance((*it)->text(0)));
  }
  want += 2 * tree_->frameWidth() + tree_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
  QList<int> s = split_->sizes();
  if (s.size() != 2 || want <= s[0]) return;
  const int total = s[0] + s[1];
  s[0] = std::min(want, total / 2);
  s[1] = total - s[0];
  split_->setSizes(s);
}

void frmMain::SavePlacement() {
  if (isMinimized()) return;
  const QRect g = frameGeometry();
  // A hidden quick-help panel keeps the height it had when last shown.
  const std::string help = frameQH_->isVisible() ? std::to_string(splitH_->sizes().value(1))
                                                 : Ini::GetString("Settings", "QuickHelpHeight", "", PlacementPath());
  std::string bytes = "[Settings]\r\n";
  const auto add = [&](const char* key, const std::string& value) {
    if (!value.empty()) bytes += std::string(key) + "=" + value + "\r\n";
  };
  add("MainLeft", std::to_string(g.left() * 15));
  add("MainTop", std::to_string(g.top() * 15));
  add("MainWidth", std::to_string(geometry().width() * 15));
  add("MainHeight", std::to_string(geometry().height() * 15));
  add("TreeWidth", std::to_string(split_->sizes().value(0)));
  add("QuickHelpHeight", help);
  Notices notes;
  SettingsWrites::WriteFile(PlacementPath(), bytes, notes);
  UI::Show(notes);
}

bool frmMain::AskToSave(const std::string& question) {
  if (!ModPreFile::IsDataChanged()) return true;
  switch (UI::MsgBox(question, UI::Buttons::YesNoCancel, UI::Icon::Warning)) {
    case UI::Answer::Yes: return mnuFileSave_Click();
    case UI::Answer::No: return true;
    default: return false;
  }
}

void frmMain::mnuFileNew_Click() {
  if (!AskToSave(ModFunLang::GetLangText(99653, "OTHER"))) return;
  if (!SkipNewConfirm &&
      UI::MsgBox(ModFunLang::GetLangText(99112, "OTHER"), UI::Buttons::OKCancel, UI::Icon::Warning) != UI::Answer::OK)
    return;
  ModPreFile::NewFileData();
  ShowListByData();
}

void frmMain::MnuSetInit_Click() {
  SkipNewConfirm = true;
  mnuFileNew_Click();
  SkipNewConfirm = false;
}

void frmMain::mnuFileOpen_Click() {
  if (!AskToSave(ModFunLang::GetLangText(99115, "OTHER"))) return;
  OpenFileDialog();
}

bool frmMain::OpenFileDialog() {
  const std::string previous = ModPreFile::CurFileName;
  fileFilter_ = CodeplugFilter() + "|" + ModFunLang::GetLangText(99121, "OTHER") + " (*.dcf)|*.dcf";
  UI::FileDialog d;
  d.filter = fileFilter_;
  const auto path = UI::Current().ChooseFile(d);
  if (!path || path->empty()) return false;
  ModPreFile::CurFileName = *path;
  Notices notes;
  // A full file takes a good part of a second: the busy cursor says the program works on it.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool opened = Mod_FileVersion::OpenDataFile(0, notes, {SiblingImport::Registry(), [this] { ShowListByData(); }}) != 0;
  QApplication::restoreOverrideCursor();
  UI::Show(notes);
  if (!opened) {
    ModPreFile::CurFileName = previous;
    setWindowTitle(MainCaption());
    return false;
  }
  RememberLastFile();
  // The open has shown the data in the grids already (the step it is handed); the title
  // still changes with the name remembered.
  setWindowTitle(MainCaption());
  return true;
}

bool frmMain::mnuFileSave_Click() {
  // A file of another model or format is never overwritten in this program's format.
  if (ModPreFile::IsNewFile || ModPreFile::IsForeignFile) return mnuFileSaveAs_Click();
  const std::string text = "\"" + ModPubFun::GetFileName(ModPreFile::CurFileName) + "\"" +
                           ModFunLang::GetLangText(99114, "OTHER");
  if (UI::MsgBox(text, UI::Buttons::OKCancel, UI::Icon::Question) != UI::Answer::OK) return false;
  return SaveCurrentFile(ModPreFile::CurFileName);
}

bool frmMain::mnuFileSaveAs_Click() {
  if (QAction* a = Action("mnuFileSaveAs")) Mod_KVT_Tree::ShowHelpByName(a->property("helpTopic").toString().toStdString());
  UI::FileDialog d;
  d.save = true;
  d.filter = fileFilter_.empty() ? CodeplugFilter() : fileFilter_;
  d.defaultName = ModPreFile::IsForeignFile ? ModPreFile::OwnFileName(ModPreFile::CurFileName) : ModPreFile::CurFileName;
  const auto path = UI::Current().ChooseFile(d);
  if (!path || path->empty()) return false;
  return SaveCurrentFile(*path);
}

bool frmMain::SaveCurrentFile(const std::string& path) {
  // The file name changes only when the file reached the disk, so a failed save leaves both
  // the file and the name the data belong to as they were.
  UI::ShownTalk<Talk> talk;
  const bool ok = ModPreFile::SaveFileDataAs(path, talk);
  talk.Flush();
  // A codeplug without a file of its own is no file to reopen at the next start.
  if (!ModPreFile::IsNewFile) RememberLastFile();
  setWindowTitle(MainCaption());
  return ok;
}

void frmMain::closeEvent(QCloseEvent* e) {
  if (ModPreFile::IsDataChanged()) {
    const UI::Answer a = UI::MsgBox(SaveQuestion(), UI::Buttons::YesNoCancel, UI::Icon::Warning);
    if (a == UI::Answer::Cancel || (a == UI::Answer::Yes && !(SaveCommand && SaveCommand()))) {
      e->ignore();
      return;
    }
  }
  Mod_basComm::CloseComm();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible()) w->close();
  SavePlacement();
  ModMain::WriteMenuSwitches();
  e->accept();
}

bool frmMain::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && loaded_) {
    if (Mod_Progress::ProgressShown) {
      progress_->activateWindow();
    } else {
      ShowMainHelp();
    }
  }
  return QMainWindow::event(e);
}
