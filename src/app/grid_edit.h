#pragma once
// What a person does inside the shown list grid besides opening a row's editor: the
// list-edit keys (Ctrl+C, X, V, I, A, U, D and Delete), the right-click list-edit menu
// MnuListEdit, one row per wheel notch, and the toolbar's Up and Down. Every move keeps the
// references to the moved entries, whichever control starts it.
class frmMain;
class QMenu;

namespace GridEdit {

// Hooks the grids, the menu and the toolbar buttons T_Up and T_Down into the main window.
void Install(frmMain& w);
// The list-edit menu; its entries act on the shown grid's current row.
QMenu* ListEditMenu();
// Enables the menu's entries for a list kind and a row (from 1).
void SetListEditMenuState(int kind, int row);
// The toolbar's Up and Down: the current row's entry changes places with its neighbour,
// and the current row follows it. False when nothing moved.
bool MoveRowUp();
bool MoveRowDown();

}  // namespace GridEdit
