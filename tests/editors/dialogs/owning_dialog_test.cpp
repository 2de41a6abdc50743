// The base every dialog over a state of its own is built on: its widgets go while the state
// still lives, without a word in the dialog's destructor, and its mirroring is one guard that
// nests and is let go before AfterMirror.
#include <gtest/gtest.h>

#include <QAbstractListModel>
#include <QComboBox>
#include <QListView>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <memory>
#include <string>
#include <vector>

#include "editors/dialog_lifetime.h"

namespace {

// The texts a list shows, long enough to lie on the heap, where the sanitizer sees a read
// after they are gone.
struct Texts {
  std::vector<std::string> rows{"the first row of a list long enough to be on the heap",
                                "the second row of a list long enough to be on the heap"};
};

class TextsModel final : public QAbstractListModel {
 public:
  TextsModel(const Texts& texts, QObject* parent) : QAbstractListModel(parent), texts_(texts) {}
  int rowCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : static_cast<int>(texts_.rows.size());
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (role != Qt::DisplayRole || !i.isValid()) return {};
    return QString::fromStdString(texts_.rows[static_cast<std::size_t>(i.row())]);
  }

 private:
  const Texts& texts_;
};

// What the view reads of its model as it is hidden (a view laying itself out again).
class ReadOnHide final : public QObject {
 public:
  explicit ReadOnHide(QListView* view) : view_(view) { view->installEventFilter(this); }
  QStringList read;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == view_ && e->type() == QEvent::Hide)
      for (int r = 0; r < view_->model()->rowCount(); ++r) read << view_->model()->index(r, 0).data().toString();
    return false;
  }

 private:
  QListView* view_;
};

// A dialog as a new one would be written: a view over its state, a handler of its list, and
// a destructor that says nothing of its widgets.
class ListDialog final : public OwningDialog<Texts> {
 public:
  explicit ListDialog(int* heardAfterEnd) : OwningDialog(nullptr) {
    auto* root = new QVBoxLayout(this);
    view = new QListView;
    view->setModel(new TextsModel(ed_, this));
    root->addWidget(view);
    list = new QComboBox;
    list->addItems({"a", "b"});
    root->addWidget(list);
    // A widget being deleted still signals; the dialog, already being destroyed, must not hear it.
    connect(list, &QObject::destroyed, this, [alive = alive_, heardAfterEnd] {
      if (!*alive) ++*heardAfterEnd;
    });
  }
  ~ListDialog() override { *alive_ = false; }

  QListView* view = nullptr;
  QComboBox* list = nullptr;

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

TEST(OwningDialog, WidgetsGoWhileTheStateLives) {
  const QStringList rows{QString::fromStdString(Texts().rows[0]), QString::fromStdString(Texts().rows[1])};
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "destroyed while shown" : "destroyed after it was closed");
    int heardAfterEnd = 0;
    auto* d = new ListDialog(&heardAfterEnd);
    QPointer<QListView> view = d->view;
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    d->list->setFocus();
    ReadOnHide reader(view);
    if (!shown) d->hide();
    delete d;
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(reader.read, rows) << "the view read the state as it was hidden";
    EXPECT_EQ(heardAfterEnd, 0) << "no handler of the dialog runs once its destructor began";
  }
}

// A dialog that records what its handler hears during a copy and after it.
class MirroredDialog final : public OwningDialog<int> {
 public:
  MirroredDialog() : OwningDialog(nullptr, 0) {
    auto* root = new QVBoxLayout(this);
    list = new QComboBox;
    list->addItems({"a", "b", "c"});
    root->addWidget(list);
    connect(list, &QComboBox::currentIndexChanged, this, [this](int i) {
      if (mirroring_) return;
      ed_ = i;
      ++heard;
    });
  }

  QComboBox* list = nullptr;
  int heard = 0;
  bool mirroringAfter = true;
  int nested = 0;

 protected:
  void ShowState() override {
    const auto next = [this] { list->setCurrentIndex((list->currentIndex() + 1) % list->count()); };
    next();
    // A copy inside the copy leaves the outer one held.
    if (nested++ == 0) Mirror();
    next();
  }
  void AfterMirror() override { mirroringAfter = static_cast<bool>(mirroring_); }
};

TEST(OwningDialog, MirrorHoldsItsGuardThroughNestedCopies) {
  MirroredDialog d;
  d.Mirror();
  EXPECT_EQ(d.heard, 0) << "the copy's own changes are not the person's";
  EXPECT_EQ(d.nested, 2);
  EXPECT_FALSE(d.mirroringAfter) << "AfterMirror runs with the guard let go";
  d.list->setCurrentIndex((d.list->currentIndex() + 1) % d.list->count());
  EXPECT_EQ(d.heard, 1) << "the person's choice is heard once the copy is over";
}

TEST(Mirroring, HoldsNest) {
  Mirroring m;
  EXPECT_FALSE(m);
  {
    const auto outer = m.Hold();
    {
      const auto inner = m.Hold();
      EXPECT_TRUE(m);
    }
    EXPECT_TRUE(m) << "the outer hold still stands";
  }
  EXPECT_FALSE(m);
}

}  // namespace
