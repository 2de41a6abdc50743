// The keys and screen rules every window of the program follows: Ctrl+Tab and the tab bar's
// arrows step over hidden and disabled tabs, Escape does what Cancel does, and a window is
// fitted to the screen it opens on.
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QCloseEvent>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/mnemonics.h"
#include "app/window_rules.h"
#include "app_fixture.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace {

void Press(QWidget* to, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, key, mods);
  QCoreApplication::sendEvent(to, &e);
}

// A dialog of five tabs of which tab 1 is hidden and tab 3 disabled, a line on each page.
class TabsDialog : public QDialog {
 public:
  TabsDialog() {
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget;
    for (int i = 0; i < 5; ++i) {
      auto* page = new QWidget;
      auto* l = new QVBoxLayout(page);
      auto* field = new QPushButton(QString("Field %1").arg(i));
      l->addWidget(field);
      tabs->addTab(page, QString("Tab %1").arg(i));
    }
    tabs->setTabVisible(1, false);
    tabs->setTabEnabled(3, false);
    layout->addWidget(tabs);
    ok = new QPushButton("OK");
    ok->setObjectName("CommandOK");
    layout->addWidget(ok);
  }
  QTabWidget* tabs;
  QPushButton* ok;
};

class WindowRulesTest : public AppTest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WindowRules::Install();
  }
};

// Tooltips and screen-reader names show a caption without its keyboard marks; a doubled mark
// is a plain '&' and stays as one.
TEST(Mnemonics, OnlyTheKeyboardMarksGo) {
  const struct { const char* caption; const char* plain; } cases[] = {
      {"&File", "File"},         {"Save &As...", "Save As..."}, {"Tom && Jerry", "Tom & Jerry"},
      {"&&&", "&&"},             {"a&&&b", "a&&b"},             {"end&", "end"},
      {"&", ""},                 {"", ""},                      {"no marks", "no marks"},
      {"&\xe6\x96\x87\xe4\xbb\xb6(&F)", "\xe6\x96\x87\xe4\xbb\xb6(F)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Lang::WithoutMnemonics(QString::fromUtf8(c.caption)), QString::fromUtf8(c.plain)) << c.caption;
}

TEST_F(WindowRulesTest, CtrlTabAndArrowsStepOverHiddenAndDisabledTabs) {
  TabsDialog d;
  d.show();
  QWidget* focus = d.tabs->widget(0)->findChild<QPushButton*>();
  focus->setFocus();
  // Ctrl+Tab from a control on the page, wrapping round; Ctrl+Shift+Tab (Backtab) back.
  std::vector<int> forward;
  for (int i = 0; i < 4; ++i) {
    Press(d.tabs->currentWidget(), Qt::Key_Tab, Qt::ControlModifier);
    forward.push_back(d.tabs->currentIndex());
  }
  EXPECT_EQ(forward, (std::vector<int>{2, 4, 0, 2}));
  Press(d.tabs->currentWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(d.tabs->currentIndex(), 0);
  Press(d.tabs->currentWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(d.tabs->currentIndex(), 4);
  // From a button outside the tabs the window's one set of tabs is meant.
  Press(d.ok, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(d.tabs->currentIndex(), 0);

  // The tab bar's arrows: the next shown tab, no wrapping at the ends.
  QTabBar* bar = d.tabs->tabBar();
  const struct {
    int from, key, to;
  } arrows[] = {{0, Qt::Key_Right, 2}, {2, Qt::Key_Right, 4}, {4, Qt::Key_Right, 4}, {4, Qt::Key_Left, 2},
                {2, Qt::Key_Left, 0},  {0, Qt::Key_Left, 0},  {2, Qt::Key_Down, 4},  {2, Qt::Key_Up, 0}};
  for (const auto& a : arrows) {
    d.tabs->setCurrentIndex(a.from);
    Press(bar, a.key);
    EXPECT_EQ(d.tabs->currentIndex(), a.to) << a.from << " key " << a.key;
  }
}

TEST_F(WindowRulesTest, EscapeDoesWhatCancelDoes) {
  // With a Cancel button: its work runs, and the dialog ends as rejected.
  for (const char* name : {"CommandCancel", "CommandCANCEL"}) {
    QDialog d;
    auto* layout = new QVBoxLayout(&d);
    auto* field = new QPushButton("Field");
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName(name);
    layout->addWidget(field);
    layout->addWidget(cancel);
    int cancelled = 0;
    QObject::connect(cancel, &QPushButton::clicked, &d, [&] {
      ++cancelled;
      d.reject();
    });
    d.show();
    field->setFocus();
    Press(field, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1) << name;
    EXPECT_FALSE(d.isVisible()) << name;
    EXPECT_EQ(d.result(), QDialog::Rejected) << name;
  }
  // A control that uses Escape itself (a cell editor giving up its edit) keeps it.
  {
    struct UsesEscape : QPushButton {
      int used = 0;
      void keyPressEvent(QKeyEvent* e) override {
        if (e->key() != Qt::Key_Escape) return QPushButton::keyPressEvent(e);
        ++used;
        e->accept();
      }
    };
    QDialog d;
    auto* layout = new QVBoxLayout(&d);
    auto* editor = new UsesEscape;
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName("CommandCancel");
    layout->addWidget(editor);
    layout->addWidget(cancel);
    int cancelled = 0;
    QObject::connect(cancel, &QPushButton::clicked, &d, [&] { ++cancelled; });
    d.show();
    Press(editor, Qt::Key_Escape);
    EXPECT_EQ(editor->used, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(d.isVisible());
  }
  // Without one: Qt's own Escape, the dialog is rejected.
  QDialog plain;
  auto* label = new QLabel("Text", &plain);
  plain.show();
  Press(label, Qt::Key_Escape);
  EXPECT_FALSE(plain.isVisible());
}

TEST_F(WindowRulesTest, AWindowIsFittedIntoTheArea) {
  const QRect area(0, 0, 800, 600);
  const QSize deco(8, 32);
  const struct {
    QRect want, fit;
    const char* why;
  } cases[] = {
      {{100, 50, 400, 300}, {100, 50, 400, 300}, "fits: stays"},
      {{0, 0, 1904, 1048}, {0, 0, 792, 568}, "from a large screen: made smaller"},
      {{1200, 900, 400, 300}, {392, 268, 400, 300}, "beyond the right and bottom edges: moved in"},
      {{-300, -40, 400, 300}, {0, 0, 400, 300}, "beyond the left and top edges: moved in"},
      {{500, 400, 700, 500}, {92, 68, 700, 500}, "too far right and down: moved, not shrunk"},
      {{0, 0, 50, 20}, {0, 0, 200, 100}, "never below the least size"},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowRules::FitWithin(c.want, area, deco), c.fit) << c.why;
  // A screen whose area does not start at the origin (a panel at the top or left).
  EXPECT_EQ(WindowRules::FitWithin({0, 0, 2000, 2000}, {60, 30, 740, 570}, deco), QRect(60, 30, 732, 538));
}

TEST_F(WindowRulesTest, TheMainWindowFitsTheScreenItOpensOn) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // A first start: the whole free area. A size stored on a larger screen: fitted.
  for (const bool stored : {false, true}) {
    if (stored) {
      QSettings s(QString::fromStdString(Paths::Join(Paths::UserDir(), "placement.ini")), QSettings::IniFormat);
      s.setValue("Settings/MainLeft", QString::number((area.right() + 200) * 15));
      s.setValue("Settings/MainTop", QString::number(150 * 15));
      s.setValue("Settings/MainWidth", QString::number((area.width() + 1000) * 15));
      s.setValue("Settings/MainHeight", QString::number((area.height() + 500) * 15));
      s.sync();
    }
    std::unique_ptr<frmMain> w = AppTest::StartMainWindow();
    QCoreApplication::processEvents();
    const QRect frame(w->pos(), w->size() + WindowRules::Decoration(w.get()));
    EXPECT_TRUE(area.contains(frame)) << "stored " << stored << ": " << frame.x() << "," << frame.y() << " "
                                      << frame.width() << "x" << frame.height();
    // Nearly the whole width: only the frame's allowance is left over.
    EXPECT_GE(w->width(), area.width() * 9 / 10) << stored;
  }
}

// The placement is kept as the other settings are: placement.ini replaced whole through a hidden
// temporary beside it (no lock or temporary file of another writer left in the settings
// folder), read back at the next start; a hidden quick-help panel keeps its stored height.
TEST_F(WindowRulesTest, ThePlacementIsWrittenAsTheOtherSettingsAndReadAtTheNextStart) {
  namespace fs = std::filesystem;
  const std::string path = Paths::Join(Paths::UserDir(), "placement.ini");
  ASSERT_TRUE(Ini::WriteString("Settings", "QuickHelpHeight", "77", path));
  const auto folderNames = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Paths::UserDir())) {
      const std::string name = e.path().filename().string();
      if (name.starts_with("placement") || name.find("tmp") != std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = folderNames();
  {
    std::unique_ptr<frmMain> w = AppTest::StartMainWindow();
    QWidget* help = w->findChild<QWidget*>("Frame_QH");
    ASSERT_NE(help, nullptr);
    help->hide();
    w->resize(600, 400);
    QCoreApplication::processEvents();
    QCloseEvent e;
    QApplication::sendEvent(w.get(), &e);
    ASSERT_TRUE(e.isAccepted());
  }
  EXPECT_EQ(folderNames(), before);
  Ini::ClearCache();
  EXPECT_EQ(Ini::GetInt("Settings", "MainWidth", 0, path), 600 * 15);
  EXPECT_EQ(Ini::GetInt("Settings", "MainHeight", 0, path), 400 * 15);
  EXPECT_EQ(Ini::GetString("Settings", "QuickHelpHeight", "", path), "77");
  std::unique_ptr<frmMain> again = AppTest::StartMainWindow();
  EXPECT_EQ(again->size(), QSize(600, 400));
}

}  // namespace
