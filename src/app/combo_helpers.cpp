/*
 * Reads, fills and selects combo box rows by text, by stored value or by both, and adds, reorders,
 * removes and moves the top-level items of tree widgets used as flat lists. Wherever a combo row
 * is matched or read by value, ValueAt supplies the number from Qt::UserRole. Reordering writes
 * position numbers into a column and sorts by it. A transfer by capacity first tags the selected
 * rows, then clones the tagged ones into the target and deletes them from the source.
 */
#include "app/combo_helpers.h"

#include <QComboBox>
#include <QTreeWidget>


namespace ModPubFun {
namespace {

constexpr int kTagRole = Qt::UserRole + 1;

// Gives -1 for a row whose data is missing or no integer, so a stored -1 cannot be told from no
// value.
int32_t ValueAt(const QComboBox* list, int row) {
  bool ok = false;
  const int v = list->itemData(row, Qt::UserRole).toInt(&ok);
  return ok ? v : -1;
}

// The zero padding makes text order match number order for up to 9999 rows: 0002 sorts before
// 0010, while plain 2 would sort after 10.
QString Pos(int i) { return QString::asprintf("%04d", i); }

void SetColumnText(QTreeWidgetItem* item, int column, const QString& text) {
  // An item outside a widget has no column count to extend, hence the null test.
  if (item->treeWidget() && column >= item->treeWidget()->columnCount()) item->treeWidget()->setColumnCount(column + 1);
  item->setText(column, text);
}

// Copies the three texts and the key only. The tag stays behind, so a clone arrives unmarked, and
// so do sort keys in further columns. The clone has no owner until it is added to a view.
QTreeWidgetItem* CloneItem(const QTreeWidgetItem* from) {
  auto* item = new QTreeWidgetItem;
  for (int c = 0; c < 3; ++c) item->setText(c, from->text(c));
  item->setData(0, Qt::UserRole, from->data(0, Qt::UserRole));
  return item;
}

}  // namespace

void SetComboRows(QComboBox* list, const ChoiceLists::List& rows) {
  // Handlers on the list hear neither the refill nor the new current row, so a caller that depends
  // on the change has to act on it itself.
  const QSignalBlocker block(list);
  list->clear();
  for (const auto& r : rows) list->addItem(QString::fromStdString(r.text), r.value);
  list->setCurrentIndex(rows.empty() ? -1 : 0);
}

QString GetListText(const QComboBox* list, int index) {
  if (list->count() == 0) return {};
  if (index < 0 || index >= list->count()) index = 0;
  return list->itemText(index);
}

QString GetListTextDef(int index, const QComboBox* list, int defIndex) {
  if (index < 0 || index >= list->count()) index = defIndex;
  if (index < 0 || index >= list->count()) return {};
  return list->itemText(index);
}

int GetListIndex(const QComboBox* list, const QString& text, int def) {
  // def answers only for an empty list or an empty text; a text that matches no row gives row 0.
  if (list->count() == 0 || text.isEmpty()) return def;
  for (int i = 0; i < list->count(); ++i)
    if (list->itemText(i) == text) return i;
  return 0;
}

QString FindComboText(const QComboBox* list, const QString& text) {
  if (list->count() == 0) return {};
  for (int i = 0; i < list->count(); ++i)
    if (list->itemText(i) == text) return text;
  return list->itemText(0);
}

QString FindListText(const QComboBox* list, const QString& text, const QString& defText, const QString& excluded) {
  if (list->count() == 0) return {};
  // When text is itself the excluded one, the first different row is taken: rows A, B with text
  // and excluded both A give B. If no row differs, the default below applies.
  if (!excluded.isEmpty() && excluded == text) {
    for (int i = 0; i < list->count(); ++i)
      if (list->itemText(i) != excluded) return list->itemText(i);
  } else {
    for (int i = 0; i < list->count(); ++i)
      if (list->itemText(i) == text) return text;
  }
  // defText is returned without checking that the list has it; SetComboText deals with that case.
  return defText.isEmpty() ? list->itemText(0) : defText;
}

void SetComboText(QComboBox* list, const QString& text, const QString& defText) {
  const QString r = FindListText(list, text, defText, QString());
  if (r.isEmpty()) {
    list->setCurrentIndex(-1);
    return;
  }
  const int i = list->findText(r, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // A default that is not in the list becomes the typed text of an editable combo; a fixed one
  // keeps its current row.
  if (i >= 0) list->setCurrentIndex(i);
  else if (list->isEditable()) list->setEditText(r);
}

int16_t GetComboValue(const QComboBox* list, int16_t def) {
  const int row = list->currentIndex();
  if (row < 0) return def;
  // def covers only a missing current row; a row without a number gives -1. The cast keeps the low
  // 16 bits, so a stored 40000 would come back as -25536.
  return static_cast<int16_t>(ValueAt(list, row));
}

void SelectComboByValue(QComboBox* list, int32_t value) {
  if (list->count() == 0) { list->setCurrentIndex(-1); return; }
  for (int i = 0; i < list->count(); ++i)
    if (ValueAt(list, i) == value) { list->setCurrentIndex(i); return; }
  // No row has the value, so the first one is shown rather than none.
  list->setCurrentIndex(0);
}

void SelectComboByTextValue(QComboBox* list, const QString& text, int32_t value) {
  if (list->count() == 0) { list->setCurrentIndex(-1); return; }
  for (int i = 0; i < list->count(); ++i)
    if (list->itemText(i) == text && ValueAt(list, i) == value) { list->setCurrentIndex(i); return; }
  list->setCurrentIndex(0);
}

ComboSelection GetComboSel(const QComboBox* list) {
  const int row = list->currentIndex();
  if (row < 0) return {};
  return {list->itemText(row), ValueAt(list, row)};
}

// Selects wanted unless another choice already holds it. With rows (A, 1) and (B, 2) and both
// wanted and other at (A, 1), B is chosen. A replacement must differ from other in text and in
// value, not in just one of them.
void ReselectCombo(QComboBox* list, const ComboSelection& wanted, const ComboSelection& other) {
  const int n = list->count();
  if (n == 0) { list->setCurrentIndex(-1); return; }
  // An empty text or a value of -1 means nothing is chosen elsewhere, so wanted may be taken even
  // if it equals other.
  const bool otherReal = !other.Text.isEmpty() && other.Value != -1;
  if (otherReal && wanted == other) {
    for (int i = 0; i < n; ++i)
      if (list->itemText(i) != other.Text && ValueAt(list, i) != other.Value) { list->setCurrentIndex(i); return; }
  } else {
    for (int i = 0; i < n; ++i)
      if (list->itemText(i) == wanted.Text && ValueAt(list, i) == wanted.Value) { list->setCurrentIndex(i); return; }
  }
  // A single row is taken even when it equals other, as there is nothing else to offer.
  if (n == 1) { list->setCurrentIndex(0); return; }
  // Also reached when wanted is not in the list. If no row differs from other in both parts, the
  // current row stays as it was.
  for (int i = 0; i < n; ++i)
    if (list->itemText(i) != other.Text && ValueAt(list, i) != other.Value) { list->setCurrentIndex(i); return; }
}

void FillComboFromListView(const QTreeWidget* view, QComboBox* list, const ComboSelection& wanted,
                           const ComboSelection& other) {
  const QSignalBlocker block(list);
  list->clear();
  for (int i = 0; i < view->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = view->topLevelItem(i);
    // Column 1 supplies the text and column 0, read as a number, the value; a column 0 that is no
    // number is stored as 0.
    list->addItem(item->text(1), item->text(0).toInt());
  }
  // Qt makes the first row added to an empty combo current; clearing that lets ReselectCombo end
  // with no selection when no row suits.
  list->setCurrentIndex(-1);
  if (list->count() > 0) ReselectCombo(list, wanted, other);
}

void CopyComboList(const QComboBox* source, QComboBox* target) {
  // The target is emptied before the source is read, so the two must be different lists.
  const QSignalBlocker block(target);
  target->clear();
  for (int i = 0; i < source->count(); ++i) target->addItem(source->itemText(i), source->itemData(i, Qt::UserRole));
}

QTreeWidgetItem* AddListViewItem(QTreeWidget* view, const QString& key, const QString& text, const QString& sub1,
                                 const QString& sub2) {
  if (view->columnCount() < 3) view->setColumnCount(3);
  auto* item = new QTreeWidgetItem(view);
  item->setText(0, text);
  item->setText(1, sub1);
  item->setText(2, sub2);
  item->setData(0, Qt::UserRole, key);
  return item;
}

QString ItemKey(const QTreeWidgetItem* item) { return item ? item->data(0, Qt::UserRole).toString() : QString(); }

QTreeWidgetItem* FindListViewItem(const QTreeWidget* view, const QString& key) {
  for (int i = 0; i < view->topLevelItemCount(); ++i)
    if (ItemKey(view->topLevelItem(i)) == key) return view->topLevelItem(i);
  return nullptr;
}

void SortListView(QTreeWidget* view, int column) {
  view->sortItems(column, Qt::AscendingOrder);
  // With sorting left off, items added or edited later stay where they are put.
  view->setSortingEnabled(false);
}

namespace {
// Numbers all rows in the column, swaps two numbers and sorts. For A, B, C with rows 2 and 3, B
// gets 0003 and C 0002, giving A, C, B. The column's former texts are lost, so it must be one kept
// for sort keys.
void Exchange(QTreeWidget* view, int column, int rowA, int rowB) {
  const int n = view->topLevelItemCount();
  // Moving the first row up or the last one down gives row 0 or n + 1 and ends here without a
  // change.
  if (rowA < 1 || rowB < 1 || rowA > n || rowB > n) return;
  for (int i = 1; i <= n; ++i) SetColumnText(view->topLevelItem(i - 1), column, Pos(i));
  QTreeWidgetItem* a = view->topLevelItem(rowA - 1);
  QTreeWidgetItem* b = view->topLevelItem(rowB - 1);
  const QString t = a->text(column);
  a->setText(column, b->text(column));
  b->setText(column, t);
  SortListView(view, column);
}
}  // namespace

void ListViewMoveUp(QTreeWidget* view, int column, int row) { Exchange(view, column, row - 1, row); }
void ListViewMoveDown(QTreeWidget* view, int column, int row) { Exchange(view, column, row, row + 1); }

void ListViewRemoveSelected(QTreeWidget* view) {
  QTreeWidgetItem* cur = view->currentItem();
  if (!cur) return;
  const int idx = view->indexOfTopLevelItem(cur);
  const int n = view->topLevelItemCount();
  // The current row moves on before the item goes: to the next one, or from the last back to the
  // first.
  if (idx + 1 < n) view->setCurrentItem(view->topLevelItem(idx + 1));
  else if (n > 1) view->setCurrentItem(view->topLevelItem(0));
  delete view->takeTopLevelItem(idx);
}

int ListViewMarkSelected(QTreeWidget* view, int count, int capacity) {
  // count is what the target already holds. With capacity 16, count 14 and three rows selected,
  // the first two are tagged; the result is the row number, from 1, of the last one tagged, or 0
  // for none.
  int free = capacity - count;
  if (free < 1) return 0;
  int last = 0;
  for (int i = 0; i < view->topLevelItemCount() && free > 0; ++i) {
    QTreeWidgetItem* item = view->topLevelItem(i);
    if (!item->isSelected()) continue;
    item->setData(0, kTagRole, QStringLiteral("In"));
    last = i + 1;
    --free;
  }
  return last;
}

void ListViewTransfer(QTreeWidget* source, QTreeWidget* target, bool byCapacity, int capacity) {
  auto tagged = [](const QTreeWidgetItem* item) { return item->data(0, kTagRole).toString() == QLatin1String("In"); };
  if (byCapacity) {
    if (ListViewMarkSelected(source, target->topLevelItemCount(), capacity) == 0) return;
    QTreeWidgetItem* cur = source->currentItem();
    // Moves the current row off the tagged ones before they are deleted, to the nearest untagged
    // row below or else above. When all are tagged there is none to move to.
    if (cur && tagged(cur)) {
      const int idx = source->indexOfTopLevelItem(cur);
      QTreeWidgetItem* next = nullptr;
      for (int i = idx + 1; i < source->topLevelItemCount() && !next; ++i)
        if (!tagged(source->topLevelItem(i))) next = source->topLevelItem(i);
      for (int i = idx - 1; i >= 0 && !next; --i)
        if (!tagged(source->topLevelItem(i))) next = source->topLevelItem(i);
      if (next) source->setCurrentItem(next);
    }
    // The index advances only past rows that stay, because a removal brings the next row to the
    // same index.
    for (int i = 0; i < source->topLevelItemCount();) {
      QTreeWidgetItem* item = source->topLevelItem(i);
      if (!tagged(item)) { ++i; continue; }
      target->addTopLevelItem(CloneItem(item));
      delete source->takeTopLevelItem(i);
    }
    return;
  }
  // Without byCapacity just the current item moves, and capacity is not looked at.
  QTreeWidgetItem* cur = source->currentItem();
  if (!cur) return;
  target->addTopLevelItem(CloneItem(cur));
  ListViewRemoveSelected(source);
}

}  // namespace ModPubFun
