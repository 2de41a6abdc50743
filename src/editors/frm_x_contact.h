#pragma once
// The digital contact editor (list kinds 5 and 17) in the row editors' dialog, and its
// opening from a grid double click.
#include <memory>

#include "editors/core/contact_editor.h"
#include "editors/frm_list_editor.h"

class QWidget;

namespace ContactEditorWindows {

// The dialog of the contact list (kind 5) or of the contact database (kind 17, on the page
// Mod_Edit::CurContactPage).
std::unique_ptr<Frm_ListEditor> Make(int kind, QWidget* parent);
// The grid double click: CurRow of the kind := row, the editor shown modally, then the row
// shown last redrawn, whichever way the dialog closed.
void Open(QWidget* parent, int kind, int row);

}  // namespace ContactEditorWindows
