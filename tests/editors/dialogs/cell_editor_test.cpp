// The in-place cell editors: laid over the cell, loaded with its value, storing the edit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include "editors/cell_editor.h"

namespace {

// The rectangle is left, top, width, height. A plain control gives up one pixel each way, 80 by 17
// becoming 79 by 16, while a button keeps the width and grows to 27 high, over the cell below.
TEST(CellEditor, ControlsCoverTheCellAndAButtonTakesItsOwnHeight) {
  const QRect cell(133, 32, 80, 17);
  EXPECT_EQ(Mod_Show_CBL::MoveCtrlToGridCell(cell, false), QRect(133, 32, 79, 16));
  EXPECT_EQ(Mod_Show_CBL::MoveCtrlToGridCell(cell, true), QRect(133, 32, 80, 27));
}

TEST(CellEditor, ColumnsEditTheirCellsInPlace) {
  QStandardItemModel model(3, 3);
  model.setData(model.index(1, 0), "Beta");
  model.setData(model.index(1, 1), "12");
  model.setData(model.index(1, 2), "fixed");
  QTableView view;
  view.setModel(&model);
  // The view owns the delegate as its parent, because setItemDelegate does not take ownership.
  auto* cells = new CellEditorDelegate(&view);
  cells->SetColumnEditor(0, CellEditorDelegate::ComboEditor({"Alpha", "Beta", "Gamma"}));
  cells->SetColumnEditor(1, CellEditorDelegate::TextEditor(3, [](QChar c) { return c.isDigit(); }));
  view.setItemDelegate(cells);
  view.resize(400, 200);
  view.show();

  view.edit(model.index(1, 0));
  // Item views create their editors as children of the viewport, so the search starts there.
  auto* combo = view.viewport()->findChild<QComboBox*>("CellCombo");
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentText(), "Beta");
  const QRect cell = view.visualRect(model.index(1, 0));
  EXPECT_EQ(combo->geometry(), Mod_Show_CBL::MoveCtrlToGridCell(cell, false));
  combo->setCurrentIndex(2);
  // The test sends the delegate's two signals itself: commitData makes the view write the editor's
  // value to the model, closeEditor then removes the editor.
  emit cells->commitData(combo);
  emit cells->closeEditor(combo);
  EXPECT_EQ(model.data(model.index(1, 0)).toString(), "Gamma");

  view.edit(model.index(1, 1));
  auto* text = view.viewport()->findChild<QLineEdit*>("CellText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "12");
  // setText does not emit textEdited, so the next line does. The cut comes first: 4x5y6 becomes
  // 4x5, then 45; filtering first would give 456.
  text->setText("4x5y6");  // three characters at most, and of those the digits
  emit text->textEdited(text->text());
  EXPECT_EQ(text->text(), "45");
  emit cells->commitData(text);
  emit cells->closeEditor(text);
  EXPECT_EQ(model.data(model.index(1, 1)).toString(), "45");

  // A column without a control is not edited in place (the closed editors are gone first).
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  view.edit(model.index(1, 2));
  // A closed editor is only deleted later, so without the flush above the old CellText box could
  // still be found here.
  EXPECT_EQ(view.viewport()->findChild<QLineEdit*>("CellText"), nullptr);
  EXPECT_EQ(model.data(model.index(1, 2)).toString(), "fixed");
}

}  // namespace
