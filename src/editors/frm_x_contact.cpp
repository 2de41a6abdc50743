/*
 * Wraps a contact core of the given kind in the row editors' dialog and runs it modally on the row
 * that Open has put in CurRow.
 */
#include "editors/frm_x_contact.h"

#include "editors/editor_hooks.h"
#include "lists/grid_labels.h"

namespace ContactEditorWindows {

std::unique_ptr<Frm_ListEditor> Make(int kind, QWidget* parent) {
  return std::make_unique<Frm_ListEditor>(std::make_unique<Frm_X_Contact_Core>(kind), parent);
}

void Open(QWidget* parent, int kind, int row) {
  Mod_Edit::CurRow[static_cast<std::size_t>(kind)] = row;
  Make(kind, parent)->exec();
  EditorHooks::RedrawRow(kind, Mod_Edit::CurRow[static_cast<std::size_t>(kind)]);
}

}  // namespace ContactEditorWindows
