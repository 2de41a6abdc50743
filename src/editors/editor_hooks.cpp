#include "editors/editor_hooks.h"

namespace EditorHooks {

std::function<void(int kind, int row)> RedrawGridRow;
std::function<int16_t()> SameNameSetting;

void RedrawRow(int kind, int row) {
  if (RedrawGridRow) RedrawGridRow(kind, row);
}

int16_t SameName() { return SameNameSetting ? SameNameSetting() : 0; }

}  // namespace EditorHooks
