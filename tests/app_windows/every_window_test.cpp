// Every window of the program, opened as a user opens it (every tree node, every menu entry,
// every list's editor), in every language, on the screen this process was given (the ctest
// entries run it on 800 x 600 and on 1920 x 1080): each window lies within the screen, shows
// its OK/Cancel/Close buttons whole, shows every control and every caption whole (no text cut
// by a control too narrow, no control cut by the window or covered by another), reaches each
// of its shown tabs by Ctrl+Tab and each of its controls by Tab, shows only texts of the
// language file, and has no access key twice; Escape closes it. The windows that a window's
// own buttons open are opened and checked the same way. A screen reader can name every
// control Tab reaches, in the main window (and each button of its toolbar) as in each window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../app/app_fixture.h"
#include "accessible_check.h"
#include "dialog_factories.h"
#include "app/radio_commands.h"
#include "app/tool_commands.h"
#include "app/window_rules.h"
#include "lists/grid.h"
#include "model/lang.h"
#include "model/lang_missing.h"
#include "support/lcid_guard.h"

namespace {

struct Language {
  const char* lcid;
  const char* name;
};
constexpr Language kLanguages[] = {
    {"409", "English"}, {"804", "Chinese"}, {"404", "TraditionalChinese"}, {"407", "German"}, {"419", "Russian"}};

// A caption as compared: without its access key ("&Open", "打开(&O)"), the dots and colon at
// its end and the blanks around it.
QString Plain(QString t) {
  static const QRegularExpression cjkKey(R"(\(&.\))");
  static const QRegularExpression tail(R"([\s:：.…]+$)");
  t.remove(cjkKey);
  t.replace("&&", "\x01").remove('&').replace("\x01", "&");
  t.remove(tail);
  return t.trimmed();
}

// The access key of a caption, lower case; none for a caption without one.
QChar AccessKey(const QString& t) {
  for (int i = 0; i + 1 < t.size(); ++i) {
    if (t[i] != '&') continue;
    if (t[i + 1] == '&') {
      ++i;
      continue;
    }
    return t[i + 1].toLower();
  }
  return {};
}

// Every text of the current language file (the keys are those of the English file).
std::set<QString> LanguageTexts() {
  std::set<QString> out;
  std::ifstream in(std::string(HV_SOURCE_DIR) + "/resources/language/english.ini");
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const int n = std::atoi(line.substr(0, eq).c_str());
    const QString t = Plain(QString::fromStdString(ModFunLang::GetLangText(n, section)));
    if (!t.isEmpty()) out.insert(t);
    // A text of several lines is shown line by line too.
    for (const QString& part : t.split('\n', Qt::SkipEmptyParts)) out.insert(Plain(part));
  }
  return out;
}

// (number, section) of every text of the English file.
std::set<std::pair<int32_t, std::string>> EnglishKeys() {
  std::set<std::pair<int32_t, std::string>> out;
  std::ifstream in(std::string(HV_SOURCE_DIR) + "/resources/language/english.ini");
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    const auto eq = line.find('=');
    if (eq != std::string::npos && eq > 0 && eq + 1 < line.size()) out.emplace(std::atoi(line.substr(0, eq).c_str()), section);
  }
  return out;
}

class EveryWindow : public AppTest::WindowTest, public ::testing::WithParamInterface<Language> {
 protected:
  // What a window shows that fails a rule, one line each, with the window and what opened it.
  std::vector<std::string> faults_;
  std::set<QString> texts_;
  std::string opener_;
  std::set<QString> opened_;
  // The windows being inspected, outermost first, while a button of theirs opens another.
  std::vector<QWidget*> handling_;

  void Fault(const QWidget* w, const QString& what) {
    faults_.push_back(opener_ + " / " + w->objectName().toStdString() + ": " + what.toStdString());
  }

  bool Known(const QString& shown) const {
    const QString p = Plain(shown);
    if (p.isEmpty()) return true;
    static const QRegularExpression letter(R"(\p{L})");
    if (!p.contains(letter)) return true;  // numbers, frequencies, percentages
    // Not words of any language: memory names (M1..M16), coordinate formats, the program's name.
    static const QRegularExpression notWords(R"(^(M\d+|[dm]+(\.[dm]+)+|KELDAR HV-4100)$)");
    if (notWords.match(p).hasMatch()) return true;
    if (texts_.count(p)) return true;
    // A caption with a record number or a value after its text ("Digital Contact---12").
    for (auto it = texts_.begin(); it != texts_.end(); ++it)
      if (it->size() >= 2 && p.startsWith(*it)) return true;
    return false;
  }

  void CheckTexts(QWidget* d) {
    if (!Known(d->windowTitle())) Fault(d, "title \"" + d->windowTitle() + "\" is not in the language file");
    for (QWidget* c : d->findChildren<QWidget*>()) {
      if (!c->isVisibleTo(d)) continue;
      QString t;
      if (auto* l = qobject_cast<QLabel*>(c)) t = l->text();
      else if (auto* b = qobject_cast<QAbstractButton*>(c)) t = b->text();
      else if (auto* g = qobject_cast<QGroupBox*>(c)) t = g->title();
      if (t.contains('<')) continue;  // rich text
      if (c->objectName() == "Command_Contact") continue;  // shows the chosen contact's name
      if (!Known(t)) Fault(d, c->objectName() + " shows \"" + t + "\", which is not in the language file");
    }
    for (QTabWidget* tabs : d->findChildren<QTabWidget*>()) {
      if (!tabs->isVisibleTo(d)) continue;
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i) && !Known(tabs->tabText(i)))
          Fault(d, "tab \"" + tabs->tabText(i) + "\" is not in the language file");
    }
  }

  void CheckAccessKeys(QWidget* d) {
    std::map<QChar, QStringList> keys;
    for (QWidget* c : d->findChildren<QWidget*>()) {
      if (!c->isVisibleTo(d) || c->window() != d) continue;
      QString t;
      if (auto* l = qobject_cast<QLabel*>(c); l && l->buddy()) t = l->text();
      else if (auto* b = qobject_cast<QAbstractButton*>(c)) t = b->text();
      else if (auto* g = qobject_cast<QGroupBox*>(c); g && g->isCheckable()) t = g->title();
      if (const QChar k = AccessKey(t); !k.isNull()) keys[k] << c->objectName();
    }
    for (QTabWidget* tabs : d->findChildren<QTabWidget*>()) {
      if (!tabs->isVisibleTo(d)) continue;
      for (int i = 0; i < tabs->count(); ++i)
        if (const QChar k = AccessKey(tabs->tabText(i)); tabs->isTabVisible(i) && !k.isNull())
          keys[k] << "tab " + QString::number(i);
    }
    for (const auto& [k, who] : keys)
      if (who.size() > 1) Fault(d, QString("access key %1 on %2").arg(k, who.join(", ")));
  }

  void CheckGeometry(QWidget* d) {
    const QRect area = d->screen()->availableGeometry();
    if (!area.contains(d->frameGeometry()))
      Fault(d, QString("lies at %1,%2 %3x%4, beyond the screen's %5x%6")
                   .arg(d->frameGeometry().x()).arg(d->frameGeometry().y())
                   .arg(d->frameGeometry().width()).arg(d->frameGeometry().height())
                   .arg(area.width()).arg(area.height()));
    // The whole title in the title bar, where the screen has the room.
    if (d->width() < std::min(WindowRules::TitleWidth(d), area.width() - WindowRules::Decoration(d).width()))
      Fault(d, QString("is %1 px wide, too narrow for its title \"%2\"").arg(d->width()).arg(d->windowTitle()));
    for (const char* name : {"CommandOK", "CommandCancel", "CommandCANCEL", "CommandClose"}) {
      auto* b = d->findChild<QAbstractButton*>(name);
      if (!b || !b->isVisibleTo(d)) continue;
      if (b->visibleRegion().boundingRect() != b->rect())
        Fault(d, QString("%1 is cut or out of sight").arg(name));
    }
  }

  // The part of a window that bounds a control: the content of the scroll area it lies in (its
  // control is reached by scrolling), else the window itself.
  static QWidget* Room(QWidget* c, QWidget* d) {
    for (QWidget* p = c->parentWidget(); p && p != d; p = p->parentWidget()) {
      QWidget* viewport = p->parentWidget();
      auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
      if (area && area->widget() == p) return p;
    }
    return d;
  }

  // A part of a composite control (the edit of a combo or spin box, a tab bar's arrows, what a
  // list, table or text box holds): judged with its owner.
  static bool Inner(const QWidget* c, const QWidget* d) {
    for (const QWidget* p = c->parentWidget(); p && p != d; p = p->parentWidget()) {
      if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p))
        return true;
      if (qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p)) return true;
    }
    return false;
  }

  // The controls a person sees and uses, with the part of the window each lies in.
  std::vector<std::pair<QWidget*, QWidget*>> Controls(QWidget* d) {
    std::vector<std::pair<QWidget*, QWidget*>> out;
    for (QWidget* c : d->findChildren<QWidget*>()) {
      if (!c->isVisibleTo(d) || c->window() != d || Inner(c, d)) continue;
      if (auto* l = qobject_cast<QLabel*>(c); l && l->text().isEmpty() && l->pixmap().isNull()) continue;
      if (qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) ||
          qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QGroupBox*>(c) ||
          qobject_cast<QSlider*>(c) || (qobject_cast<QAbstractScrollArea*>(c) && !qobject_cast<QScrollArea*>(c)))
        out.emplace_back(c, Room(c, d));
    }
    return out;
  }

  static QRect In(const QWidget* c, const QWidget* room) { return QRect(c->mapTo(room, QPoint(0, 0)), c->size()); }

  // The room a caption needs on one line: its widest line, without the access-key marks.
  static int TextWidth(const QFontMetrics& fm, QString t) {
    t.replace("&&", "\x01").remove('&').replace("\x01", "&");
    int w = 0;
    for (const QString& line : t.split('\n')) w = std::max(w, fm.horizontalAdvance(line));
    return w;
  }

  // Every control lies whole within the part of the window that holds it and covers no other;
  // every caption has the room it needs.
  void CheckControls(QWidget* d) {
    const auto controls = Controls(d);
    for (const auto& [c, room] : controls) {
      const QRect r = In(c, room);
      QRect shown = r;
      for (const QWidget* a = c->parentWidget(); a && a != room->parentWidget(); a = a->parentWidget())
        shown &= In(a, room);
      if (shown != r)
        Fault(d, QString("%1 is cut: %2x%3 of its %4x%5 show")
                     .arg(c->objectName()).arg(shown.width()).arg(shown.height()).arg(r.width()).arg(r.height()));
      CheckCaption(d, c);
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        QWidget* a = controls[i].first;
        QWidget* b = controls[j].first;
        if (controls[i].second != controls[j].second || a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
        if (In(a, controls[i].second).intersects(In(b, controls[j].second)))
          Fault(d, QString("%1 and %2 overlap").arg(a->objectName(), b->objectName()));
      }
  }

  void CheckCaption(QWidget* d, QWidget* c) {
    const QFontMetrics fm = c->fontMetrics();
    int need = 0;
    QString text;
    if (auto* l = qobject_cast<QLabel*>(c)) {
      if (l->wordWrap() || l->text().contains('<') || !l->pixmap().isNull()) return;
      text = l->text();
      need = l->minimumSizeHint().width();
    } else if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
      text = static_cast<QAbstractButton*>(c)->text();
      need = c->sizeHint().width();
    } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
      text = b->text();
      if (text.isEmpty()) return;
      need = TextWidth(fm, text) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4) + 6;
    } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
      text = g->title();
      if (text.isEmpty()) return;
      need = TextWidth(fm, text) + (g->isCheckable() ? 20 : 8);
    } else if (auto* box = qobject_cast<QComboBox*>(c)) {
      // The chosen entry shows whole in the closed box (the arrow takes about 20 pixels).
      text = box->currentText();
      if (text.isEmpty() || box->isEditable()) return;
      need = TextWidth(fm, text) + 24;
    } else if (auto* table = qobject_cast<QTableView*>(c)) {
      QHeaderView* h = table->horizontalHeader();
      if (!h->isVisible() || !table->model()) return;
      const QFontMetrics hf = h->fontMetrics();
      for (int k = 0; k < h->count(); ++k) {
        if (h->isSectionHidden(k)) continue;
        const QString title = table->model()->headerData(k, Qt::Horizontal).toString();
        if (!Known(title)) Fault(d, c->objectName() + " heads a column \"" + title + "\", which is not in the language file");
        if (h->sectionSize(k) < TextWidth(hf, title) + 6)
          Fault(d, QString("%1: the column \"%2\" is %3 pixels wide and cuts its title").arg(c->objectName(), title).arg(h->sectionSize(k)));
      }
      return;
    } else {
      return;
    }
    if (c->width() < need)
      Fault(d, QString("%1 cuts its text \"%2\": %3 pixels for %4").arg(c->objectName(), text).arg(c->width()).arg(need));
  }

  // Every control a person can change or press is reached by Tab.
  void CheckTabOrder(QWidget* d) {
    for (QWidget* c : d->findChildren<QWidget*>()) {
      if (!c->isVisibleTo(d) || !c->isEnabled() || c->window() != d || Inner(c, d)) continue;
      const auto* g = qobject_cast<QGroupBox*>(c);
      const bool input = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) ||
                         qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QAbstractItemView*>(c) ||
                         qobject_cast<QTextEdit*>(c) || qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QSlider*>(c) ||
                         (g && g->isCheckable());
      if (!input || (c->focusPolicy() & Qt::TabFocus)) continue;
      // Of a set of radio buttons, Tab reaches the chosen one and the arrow keys the others.
      if (auto* r = qobject_cast<QRadioButton*>(c); r && r->autoExclusive()) {
        bool setReached = false;
        for (QRadioButton* other : r->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
          setReached |= other->autoExclusive() && other->isVisibleTo(d) && other->isEnabled() && (other->focusPolicy() & Qt::TabFocus);
        if (setReached) continue;
      }
      Fault(d, c->objectName() + " cannot be reached by Tab");
    }
  }

  void CheckTabs(QWidget* d) {
    for (QTabWidget* tabs : d->findChildren<QTabWidget*>()) {
      if (!tabs->isVisibleTo(d)) continue;
      // A tab row behind scroll arrows is only right where the screen leaves no more width.
      const int room = d->screen()->availableGeometry().width() - d->frameGeometry().width();
      if (room > tabs->tabBar()->sizeHint().width() - tabs->tabBar()->width() &&
          tabs->tabBar()->width() < tabs->tabBar()->sizeHint().width())
        Fault(d, QString("the tab row is cut (%1 of %2 px) although the screen has room")
                     .arg(tabs->tabBar()->width()).arg(tabs->tabBar()->sizeHint().width()));
      std::set<int> shown, reached;
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i) && tabs->isTabEnabled(i)) shown.insert(i);
      reached.insert(tabs->currentIndex());
      QWidget* target = QApplication::focusWidget() && QApplication::focusWidget()->window() == d
                            ? QApplication::focusWidget() : tabs;
      for (int step = 0; step < tabs->count() + 1; ++step) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
        QCoreApplication::sendEvent(target, &press);
        QCoreApplication::processEvents();
        if (!tabs->isTabVisible(tabs->currentIndex()))
          Fault(d, QString("Ctrl+Tab brought up the hidden tab %1").arg(tabs->currentIndex()));
        reached.insert(tabs->currentIndex());
        if (QApplication::focusWidget() && QApplication::focusWidget()->window() == d) target = QApplication::focusWidget();
      }
      if (reached != shown) Fault(d, QString("Ctrl+Tab reaches %1 of the %2 shown tabs").arg(reached.size()).arg(shown.size()));
    }
  }

  // With HV_WINDOW_SHOTS set to a folder (and a real X display, e.g. under xvfb-run), a
  // picture of the whole screen is taken of every window, for a person to look at.
  void Shoot(QWidget* d) {
    const char* dir = std::getenv("HV_WINDOW_SHOTS");
    if (!dir || !*dir) return;
    d->raise();
    d->activateWindow();
    QCoreApplication::processEvents();
    static int n = 0;
    const QString file = QString("%1/%2-%3-%4.png").arg(dir, GetParam().name).arg(++n, 3, 10, QChar('0')).arg(d->objectName());
    QProcess::execute("import", {"-window", "root", file});
    // Tables that the screen shows only in part (the content scrolls), whole.
    int t = 0;
    for (QTableView* table : d->findChildren<QTableView*>())
      if (table->isVisibleTo(d)) table->grab().save(QString(file).replace(".png", QString("-table%1.png").arg(++t)));
  }

  void Inspect(QWidget* d) {
    // As a person sees it: once the texts it set on showing have been laid out.
    for (int pass = 0; pass < 3; ++pass) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QCoreApplication::processEvents();
    }
    Shoot(d);
    opened_.insert(d->objectName());
    CheckGeometry(d);
    CheckControls(d);
    CheckTexts(d);
    CheckAccessKeys(d);
    CheckTabOrder(d);
    for (const QString& control : AccessibleCheck::Unnamed(d)) Fault(d, control + " has no name for a screen reader");
    CheckTabs(d);
  }

  // The buttons of a window that open a window of their own.
  static QStringList SubOpeners(const QString& window) {
    static const std::map<QString, QStringList> openers = {
        {"Frm5Tone", {"Command1"}},
        {"FrmDTMF", {"CommandSpecial"}},
        {"Frm_X_CH", {"Command_Contact"}},
        {"Frm_OneKey", {"Command_Contact"}},
        {"frmAbout", {"Command1"}},
    };
    const auto it = openers.find(window);
    return it == openers.end() ? QStringList{} : it->second;
  }

  // Runs `open`, inspects every window it brings up (and those its buttons open) and closes
  // each by Escape.
  void Open(const std::string& what, const std::function<void()>& open) {
    opener_ = what;
    std::set<QWidget*> done;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m || !m->isVisible() || done.count(m) || std::count(handling_.begin(), handling_.end(), m)) return;
      done.insert(m);
      poll.stop();
      Inspect(m);
      handling_.push_back(m);
      for (const QString& name : SubOpeners(m->objectName())) {
        auto* b = m->findChild<QAbstractButton*>(name);
        if (!b || !b->isVisible() || !b->isEnabled()) continue;
        const std::string outer = opener_;
        Open(outer + " / " + name.toStdString(), [b] { b->click(); });
        opener_ = outer;
      }
      handling_.pop_back();
      QWidget* to = QApplication::focusWidget() && QApplication::focusWidget()->window() == m ? QApplication::focusWidget() : m;
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(to, &esc);
      QCoreApplication::processEvents();
      if (m->isVisible()) {
        Fault(m, "Escape does not close it");
        if (auto* dlg = qobject_cast<QDialog*>(m)) dlg->reject();
      }
      poll.start();
    });
    poll.start();
    open();
    poll.stop();
    // Windows that stay beside the main window.
    for (QWidget* t : QApplication::topLevelWidgets()) {
      auto* dlg = qobject_cast<QDialog*>(t);
      if (!dlg || !dlg->isVisible() || done.count(dlg) || std::count(handling_.begin(), handling_.end(), dlg)) continue;
      Inspect(dlg);
      dlg->close();
    }
  }
};

TEST_P(EveryWindow, FitsTheScreenAndSpeaksTheLanguage) {
  TestSupport::LCIDGuard lcid(GetParam().lcid);
  std::unique_ptr<frmMain> w = AppTest::StartMainWindow();
  RadioCommands::Register(*w);
  ToolCommands::Register(*w);
  texts_ = LanguageTexts();
  ModFunLang::ForgetMissingTexts();
  QCoreApplication::processEvents();
  const QRect area = w->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(w->frameGeometry())) << "the main window goes beyond the screen";
  EXPECT_EQ(w->windowTitle().count("KELDAR HV-4100"), 1) << w->windowTitle().toStdString();

  // Within each menu (and the menu bar) every access key belongs to one entry.
  {
    std::map<QChar, QStringList> bar;
    for (QAction* top : w->menuBar()->actions()) {
      if (!top->isVisible()) continue;
      if (const QChar k = AccessKey(top->text()); !k.isNull()) bar[k] << top->text();
      QMenu* m = top->menu();
      if (!m) continue;
      std::map<QChar, QStringList> keys;
      for (QAction* a : m->actions())
        if (!a->isSeparator()) {
          if (const QChar k = AccessKey(a->text()); !k.isNull()) keys[k] << a->text();
        }
      for (const auto& [k, who] : keys)
        EXPECT_EQ(who.size(), 1) << m->objectName().toStdString() << ": " << who.join(" | ").toStdString();
    }
    for (const auto& [k, who] : bar) EXPECT_EQ(who.size(), 1) << who.join(" | ").toStdString();
  }

  // The main window's controls, and the toolbar's buttons (reached by the reader, not by Tab).
  for (const QString& control : AccessibleCheck::Unnamed(w.get()))
    ADD_FAILURE() << "main window: " << control.toStdString() << " has no name for a screen reader";
  for (QToolButton* b : w->findChild<QToolBar*>("tbToolBar")->findChildren<QToolButton*>()) {
    if (b->isVisibleTo(w.get()) && b->defaultAction()) {
      EXPECT_FALSE(AccessibleCheck::SpokenName(b).isEmpty()) << b->defaultAction()->objectName().toStdString();
    }
  }

  // Every tree node.
  auto* tree = w->findChild<QTreeWidget*>("tvTreeView");
  ASSERT_NE(tree, nullptr);
  QStringList nodes;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) nodes << (*it)->data(0, Qt::UserRole).toString();
  for (const QString& key : nodes)
    if (!key.isEmpty()) Open("tree node " + key.toStdString(), [&] { w->NodeClick(key); });
  // Every list's editor, on its first record.
  for (int k = 0; k < HvGrid::kGridCount; ++k) {
    w->ShowGrid(k);
    QTableView* g = w->Grid(k);
    if (g->model()->rowCount() == 0) continue;
    g->setCurrentIndex(g->model()->index(0, 0));
    Open("editor of list " + std::to_string(k), [&] { emit g->doubleClicked(g->currentIndex()); });
  }
  // Every menu entry but those that end the program or start anew.
  const std::set<QString> skip = {"mnuFileExit", "mnuFileNew", "MnuSetInit", "mnuFileOpen"};
  for (QAction* top : w->menuBar()->actions()) {
    QMenu* m = top->menu();
    if (!m) continue;
    for (QAction* a : m->actions()) {
      if (a->isSeparator() || a->menu() || !a->isVisible() || !a->isEnabled() || skip.count(a->objectName())) continue;
      const bool checkable = a->isCheckable();
      Open("menu entry " + a->objectName().toStdString(), [&] { a->trigger(); });
      if (checkable && !a->isChecked()) a->trigger();  // the view switches back on
    }
  }
  // Windows of every kind came up (so that the rules above were tried on them).
  for (const char* name : {"Frm_Opt", "FrmDTMF", "Frm2Tone", "Frm5Tone", "FrmSpecial", "FrmDTMFSpecial",
                           "Frm_ShowLog"})
    EXPECT_TRUE(opened_.count(name)) << name << " did not come up";
  // Every window that came up is among those the lifetime test destroys while shown.
  std::set<QString> made;
  for (const DialogFactories::Entry& e : DialogFactories::Every()) made.insert(e.name);
  for (const QString& name : opened_)
    EXPECT_TRUE(made.count(name)) << name.toStdString() << " is missing from the dialog factories";
  for (const std::string& f : faults_) ADD_FAILURE() << f;
  // Every text the program asked for while all this happened is in this language's file when
  // English has it (numbers that no file has belong to controls the program keeps hidden; the
  // texts the code asks for by a fixed number are checked in every file by the model tests).
  const std::set<std::pair<int32_t, std::string>> english = EnglishKeys();
  for (const auto& asked : ModFunLang::MissingTexts())
    if (english.count(asked))
      ADD_FAILURE() << "text " << asked.first << " of section " << asked.second << " is missing from the "
                    << GetParam().name << " language file";
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, EveryWindow, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
