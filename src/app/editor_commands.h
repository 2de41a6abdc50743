#pragma once
// The editors the main window opens: the row editor of each list kind on a grid double click,
// the Tools-menu editors, and the window services the editors take from the main window.
class frmMain;

namespace EditorCommands {

// Registers the channel editor for grid kind 0, the row editors of the lists of one record
// (kinds 1, 4, 7, 9, 10 to 13, 16, 18), the Tools entries of the default channel, zone hide
// and channel talker alias, the list import and export, and installs the editors' hooks (font
// and quick help, grid redraw, the shared-name setting).
void Register(frmMain& w);

}  // namespace EditorCommands
