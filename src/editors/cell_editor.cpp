/*
 * Builds, fills, places and reads back the control that edits one grid cell. ComboEditor and
 * TextEditor each return a bundle of callbacks, which the delegate keeps per column. When the view
 * opens a cell, createEditor runs the column's create callback and setEditorData its load
 * callback; setModelData later runs store to write the value to the model. These overrides pick
 * the bundle through Find by column alone, so all rows of a column share one kind of control.
 */
#include "editors/cell_editor.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace Mod_Show_CBL {

QRect MoveCtrlToGridCell(const QRect& cell, bool isButton) {
  constexpr int kButtonHeight = 27;  // 400 twips
  if (isButton) return QRect(cell.left(), cell.top(), cell.width(), kButtonHeight);
  // An 80 by 30 cell gives a 79 by 29 control; a collapsed cell still gives one pixel, never an
  // empty or negative size.
  return QRect(cell.left(), cell.top(), std::max(cell.width() - 1, 1), std::max(cell.height() - 1, 1));
}

}  // namespace Mod_Show_CBL

namespace {

// A text box that lets in only the characters its filter accepts (typed or pasted).
class FilteredLineEdit final : public QLineEdit {
 public:
  FilteredLineEdit(QWidget* parent, std::function<bool(QChar)> accept) : QLineEdit(parent), accept_(std::move(accept)) {
    // textEdited fires for user edits but not for setText, so the correction below cannot call
    // this handler again, and a value loaded from the model is not filtered.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
      QString kept;
      for (QChar c : text)
        if (accept_(c)) kept += c;
      if (kept != text) setText(kept);
    });
  }

 private:
  std::function<bool(QChar)> accept_;
};

}  // namespace

CellEditorDelegate::Editor CellEditorDelegate::ComboEditor(QStringList items) {
  Editor e;
  e.create = [items](QWidget* parent, const QModelIndex&) -> QWidget* {
    auto* c = new QComboBox(parent);
    c->setObjectName("CellCombo");
    c->addItems(items);
    return c;
  };
  e.load = [](QWidget* w, const QModelIndex& index) {
    // The cast is unchecked: it relies on the widget having come from this same bundle's create
    // callback.
    auto* c = static_cast<QComboBox*>(w);
    const int at = c->findText(index.data(Qt::EditRole).toString());
    if (at >= 0) c->setCurrentIndex(at);
  };
  e.store = [](QWidget* w, QAbstractItemModel* model, const QModelIndex& index) {
    auto* c = static_cast<QComboBox*>(w);
    // An empty list has index -1, and the cell then keeps its value.
    if (c->currentIndex() >= 0) model->setData(index, c->currentText(), Qt::EditRole);
  };
  return e;
}

CellEditorDelegate::Editor CellEditorDelegate::TextEditor(int maxLength, std::function<bool(QChar)> accept) {
  Editor e;
  e.create = [maxLength, accept](QWidget* parent, const QModelIndex&) -> QWidget* {
    QLineEdit* t = accept ? new FilteredLineEdit(parent, accept) : new QLineEdit(parent);
    t->setObjectName("CellText");
    // Zero or a negative length leaves Qt's default limit in place.
    if (maxLength > 0) t->setMaxLength(maxLength);
    return t;
  };
  e.load = [](QWidget* w, const QModelIndex& index) { static_cast<QLineEdit*>(w)->setText(index.data(Qt::EditRole).toString()); };
  e.store = [](QWidget* w, QAbstractItemModel* model, const QModelIndex& index) {
    model->setData(index, static_cast<QLineEdit*>(w)->text(), Qt::EditRole);
  };
  return e;
}

const CellEditorDelegate::Editor* CellEditorDelegate::Find(const QModelIndex& index) const {
  auto it = editors_.find(index.column());
  // An entry without a create callback counts as no editor; load and store may be empty and are
  // tested by their callers.
  return it == editors_.end() || !it->second.create ? nullptr : &it->second;
}

QWidget* CellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  const Editor* e = Find(index);
  if (!e) return nullptr;
  QWidget* w = e->create(parent, index);
  if (w) w->setGeometry(Mod_Show_CBL::MoveCtrlToGridCell(option.rect, e->isButton));
  return w;
}

void CellEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (const Editor* e = Find(index); e && e->load) e->load(editor, index);
}

void CellEditorDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (const Editor* e = Find(index); e && e->store) e->store(editor, model, index);
}

void CellEditorDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
  const Editor* e = Find(index);
  editor->setGeometry(Mod_Show_CBL::MoveCtrlToGridCell(option.rect, e && e->isButton));
}
