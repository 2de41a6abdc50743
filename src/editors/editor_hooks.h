#pragma once
// What the editor dialogs need of the main window, installed by it when it is built (tests
// install their own): the redraw of one grid row after a store, and the setting that allows
// channels to share a name.
#include <cstdint>
#include <functional>

namespace EditorHooks {

// Repaints row `row` (1-based record number) of the main window's grid of list kind `kind`.
extern std::function<void(int kind, int row)> RedrawGridRow;
// Key SameName of the program's settings: greater than 0 when channels may share names.
extern std::function<int16_t()> SameNameSetting;

void RedrawRow(int kind, int row);
int16_t SameName();

}  // namespace EditorHooks
