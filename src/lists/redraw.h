#pragma once
// The main window's grid redraw, as the list operations and the reference checks request it
// (the main window class is frmMain, hence a namespace of another name). The main window installs its redraw here when it builds its grids; until then (and in
// tests, which record the calls) a request does nothing beyond calling the hook.
#include <functional>

namespace GridRedraw {

// Called with the list kind whose grid must be redrawn from the live arrays.
extern std::function<void(int listKind)> ReShow_GridData_Hook;

// Asks the main window to redraw every data row of the grid of that list kind.
void ReShow_GridData(int listKind);

}  // namespace GridRedraw
