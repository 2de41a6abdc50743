#pragma once
// What the editor dialogs need of the main window and its window services, installed by the
// main window when it starts (tests install their own): the font and quick help of a dialog,
// the quick help of a control, the redraw of a grid row after a store, and the setting that
// allows channels to share a name. Nothing installed: no font change, no help, the whole
// grid of the kind redrawn, names must differ.
#include <cstdint>
#include <functional>

class QWidget;

namespace EditorHooks {

// Font and quick-help node of a dialog as it opens (`helpTag` the dialog's Tag).
extern std::function<void(QWidget* dialog, const char* helpTag)> PrepareDialog;
// Quick help of the control that has just received the focus.
extern std::function<void(const QWidget* control)> ShowHelpForControl;
// Repaints row `row` (1-based record number) of the main window's grid of list kind `kind`.
extern std::function<void(int kind, int row)> RedrawGridRow;
// Key SameName of the program's settings: greater than 0 when channels may share names.
extern std::function<int16_t()> SameNameSetting;

void Prepare(QWidget* dialog, const char* helpTag);
void HelpForControl(const QWidget* control);
void RedrawRow(int kind, int row);
int16_t SameName();

}  // namespace EditorHooks
