#pragma once
// Choice lists (QComboBox: the text shown, the stored value in Qt::UserRole) and member list
// views (QTreeWidget: column 0 the item text, columns 1 and 2 the sub-items, further columns
// for sort keys; each item has a key, unique within the view, in Qt::UserRole of column 0,
// and a tag in Qt::UserRole + 1). Every editor uses these so that selecting a row by its
// stored value, reading the value back and moving members between two views behave alike.
// Text comparisons are exact. List-view rows are numbered from 1, as the member editors count.
#include <QString>
#include <cstdint>

#include "lists/choice_lists.h"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace ModPubFun {

struct ComboSelection {
  QString Text;
  int32_t Value = -1;
  bool operator==(const ComboSelection&) const = default;
};

// Fills a choice list from a headless list (cleared first; no current row afterwards when
// empty, else row 0 unless keepNone).
void SetComboRows(QComboBox* list, const ChoiceLists::List& rows);

QString GetListText(const QComboBox* list, int index);
QString GetListTextDef(int index, const QComboBox* list, int defIndex);
int GetListIndex(const QComboBox* list, const QString& text, int def);
QString FindComboText(const QComboBox* list, const QString& text);
QString FindListText(const QComboBox* list, const QString& text, const QString& defText, const QString& excluded);
void SetComboText(QComboBox* list, const QString& text, const QString& defText);
int16_t GetComboValue(const QComboBox* list, int16_t def);
void SelectComboByValue(QComboBox* list, int32_t value);
void SelectComboByTextValue(QComboBox* list, const QString& text, int32_t value);
ComboSelection GetComboSel(const QComboBox* list);
void ReselectCombo(QComboBox* list, const ComboSelection& wanted, const ComboSelection& other);
void FillComboFromListView(const QTreeWidget* view, QComboBox* list, const ComboSelection& wanted,
                           const ComboSelection& other);
void CopyComboList(const QComboBox* source, QComboBox* target);

// Member list views.
QTreeWidgetItem* AddListViewItem(QTreeWidget* view, const QString& key, const QString& text, const QString& sub1,
                                 const QString& sub2);
QString ItemKey(const QTreeWidgetItem* item);
QTreeWidgetItem* FindListViewItem(const QTreeWidget* view, const QString& key);
void SortListView(QTreeWidget* view, int column);
void ListViewMoveUp(QTreeWidget* view, int column, int row);
void ListViewMoveDown(QTreeWidget* view, int column, int row);
void ListViewRemoveSelected(QTreeWidget* view);
int ListViewMarkSelected(QTreeWidget* view, int count, int capacity);
void ListViewTransfer(QTreeWidget* source, QTreeWidget* target, bool byCapacity, int capacity);

}  // namespace ModPubFun
