#pragma once
// In-place cell editors for the grids of the editor dialogs (2-tone, 5-tone, one-touch, APRS,
// ...): a control laid over the current cell, loaded with the cell's value when it opens and
// storing the edited value back when another cell is entered. One delegate serves a whole
// grid; each column names its control.
#include <QRect>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>
#include <map>

namespace Mod_Show_CBL {
// Where the control of a cell goes: over the cell, one pixel short of its right and bottom
// edges so that the grid lines stay visible; a button is the cell's width and 27 pixels high
// (400 twips), from the cell's top left.
QRect MoveCtrlToGridCell(const QRect& cell, bool isButton);
}  // namespace Mod_Show_CBL

class CellEditorDelegate final : public QStyledItemDelegate {
 public:
  struct Editor {
    std::function<QWidget*(QWidget* parent, const QModelIndex& index)> create;
    // The cell's value into the control, and the control's value back into the model.
    std::function<void(QWidget* editor, const QModelIndex& index)> load;
    std::function<void(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index)> store;
    bool isButton = false;
  };

  explicit CellEditorDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
  // The control of a column; columns without one are not edited in place.
  void SetColumnEditor(int column, Editor editor) { editors_[column] = std::move(editor); }

  // A drop-down list of texts (objectName "CellCombo"): the cell's text is chosen when it is
  // in the list, and the chosen text is stored.
  static Editor ComboEditor(QStringList items);
  // A text box (objectName "CellText") of at most maxLength characters; `accept` (when given)
  // decides which typed characters are let in.
  static Editor TextEditor(int maxLength, std::function<bool(QChar)> accept = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const Editor* Find(const QModelIndex& index) const;
  std::map<int, Editor> editors_;
};
