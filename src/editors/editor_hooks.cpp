#include "editors/editor_hooks.h"

#include "lists/redraw.h"

namespace EditorHooks {

std::function<void(QWidget* dialog, const char* helpTag)> PrepareDialog;
std::function<void(const QWidget* control)> ShowHelpForControl;
std::function<void(int kind, int row)> RedrawGridRow;
std::function<int16_t()> SameNameSetting;

void Prepare(QWidget* dialog, const char* helpTag) {
  if (PrepareDialog) PrepareDialog(dialog, helpTag);
}

void HelpForControl(const QWidget* control) {
  if (ShowHelpForControl) ShowHelpForControl(control);
}

void RedrawRow(int kind, int row) {
  // The grids are virtual: without a row redraw, redrawing the kind's grid costs no more
  // than the rows on the screen.
  if (RedrawGridRow) RedrawGridRow(kind, row);
  else GridRedraw::ReShow_GridData(kind);
}

int16_t SameName() { return SameNameSetting ? SameNameSetting() : 0; }

}  // namespace EditorHooks
