// hv_bare_window: a plain Qt main window of the program's shape (a menu bar with the same menus,
// a tool bar, a tree and a grid in a splitter over a text panel), the limit that the on-screen
// timing (bench/xtiming.sh) sets beside the program's own start, grid switch and scrolling.
//
//   hv_bare_window [WIDTH HEIGHT]
//
// The tree's nodes switch the grid between pages of 4002, 10,000 and 500,000 rows of plain
// texts (the sizes of the full codeplug's channel, contact and database grids); the tree has
// the keyboard focus at the start, Tab moves it to the grid.
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <cstdlib>

namespace {

class Rows final : public QAbstractTableModel {
 public:
  Rows(int rows, int columns, QObject* parent) : QAbstractTableModel(parent), rows_(rows), columns_(columns) {}
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : columns_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    return QString("%1 %2").arg(index.row() + 1).arg(index.column());
  }

 private:
  int rows_, columns_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle("bare window");
  for (const char* menu : {"&File", "&Program", "&View", "&Model", "&Set", "&Tools", "&Help"}) {
    QMenu* m = w.menuBar()->addMenu(menu);
    for (int i = 0; i < 8; ++i) m->addAction(QString("Entry %1").arg(i));
  }
  QToolBar* bar = w.addToolBar("bar");
  for (int i = 0; i < 10; ++i) bar->addAction(QString::number(i));

  auto* tree = new QTreeWidget;
  tree->setHeaderHidden(true);
  auto* stack = new QStackedWidget;
  const struct {
    const char* name;
    int rows, columns;
  } pages[] = {{"Channel", 4002, 40}, {"Digital Contacts", 10000, 6}, {"Digital Contact Database", 500000, 8}};
  for (const auto& p : pages) {
    new QTreeWidgetItem(tree, QStringList(p.name));
    auto* view = new QTableView;
    view->setModel(new Rows(p.rows, p.columns, view));
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    stack->addWidget(view);
  }
  QObject::connect(tree, &QTreeWidget::currentItemChanged, stack,
                   [tree, stack](QTreeWidgetItem* item) { stack->setCurrentIndex(tree->indexOfTopLevelItem(item)); });
  auto* split = new QSplitter(Qt::Horizontal);
  split->addWidget(tree);
  split->addWidget(stack);
  split->setStretchFactor(1, 1);
  auto* splitH = new QSplitter(Qt::Vertical);
  splitH->addWidget(split);
  splitH->addWidget(new QTextEdit);
  splitH->setStretchFactor(0, 1);
  w.setCentralWidget(splitH);
  if (argc >= 3) w.resize(std::atoi(argv[1]), std::atoi(argv[2]));
  else w.resize(1024, 700);
  // The program's proportions: a narrow tree, a low help panel.
  split->setSizes({240, w.width() - 240});
  splitH->setSizes({w.height() - 120, 80});
  w.show();
  tree->setCurrentItem(tree->topLevelItem(0));
  tree->setFocus();
  return app.exec();
}
