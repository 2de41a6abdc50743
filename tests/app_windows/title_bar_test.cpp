// A small window keeps its whole title in the title bar: a message box of a short text and a
// dialog of a few controls are made as wide as their title needs (beside the window's icon and
// its buttons), in languages of short and of long words. A message box says OK and Cancel in
// the program's language, whatever the system's.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include "../app/app_fixture.h"
#include "app/qt_ui.h"
#include "app/transfer_dialogs.h"
#include "app/window_rules.h"
#include "support/lcid_guard.h"

namespace {

using AppTest::WindowTest;

// The least a window manager takes beside the title: an icon and three buttons of 16 pixels,
// and a little room between them.
int LeastWidthFor(const QWidget* w) {
  QFont bold = w->font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(w->windowTitle()) + 4 * 16;
}

TEST_F(WindowTest, ShortMessagesKeepTheirTitleWhole) {
  WindowRules::Install();
  QtUi::QtUserInterface qtUi;
  const struct {
    const char* lcid;
    const char* text;
    const char* title;
    const char* cancel;
  } cases[] = {
      {"409", "Done.", "The communication port cannot be opened", "Cancel"},
      {"407", "OK?", "Die Verbindung zum Funkgerät wurde unterbrochen", "Abbrechen"},
      {"419", "Да?", "Порт связи не может быть открыт", "Отмена"},
      {"804", "好", "通讯端口无法打开，请检查连接", "取消"},
  };
  for (const auto& c : cases) {
    TestSupport::LCIDGuard language(c.lcid);
    ModMain::StartUpData();
    int wide = 0, least = 0;
    QString cancel;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!m || !m->isVisible()) return;
      wide = m->width();
      least = LeastWidthFor(m);
      cancel = m->button(QMessageBox::Cancel)->text();
      m->button(QMessageBox::Ok)->click();
    });
    poll.start();
    EXPECT_EQ(qtUi.MsgBox(c.text, UI::Buttons::OKCancel, UI::Icon::Question, c.title), UI::Answer::OK) << c.lcid;
    poll.stop();
    EXPECT_GE(wide, least) << c.lcid << " \"" << c.title << "\"";
    EXPECT_EQ(cancel.toStdString(), c.cancel) << c.lcid;
  }
}

// The choice of what to read or write: two tick boxes and OK under a longer title.
TEST_F(WindowTest, SmallDialogsKeepTheirTitleWhole) {
  WindowRules::Install();
  QPointer<QDialog> d = new Frm_Comm_Obj;
  d->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  EXPECT_GE(d->width(), LeastWidthFor(d)) << d->windowTitle().toStdString();
  delete d.data();
}

}  // namespace
