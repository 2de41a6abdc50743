#pragma once
// How a dialog that owns its rules ends: its widgets go first. The grids' models, the
// delegates and the handlers of a dialog read the rules object the dialog holds as a member;
// C++ destroys that member after the dialog's destructor body and before ~QDialog, which
// would only then hide the dialog and delete its widgets (a view being hidden asks its model
// for rows). Each such dialog calls this first in its destructor, while all of it still lives.
class QDialog;

namespace DialogLifetime {

// Hides the dialog (as a person closing it would), stops its handlers and event filter from
// hearing its widgets, and deletes them, the windows it opened over itself included.
void WidgetsFirst(QDialog* dialog);

}  // namespace DialogLifetime
