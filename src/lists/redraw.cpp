/*
 * Passes each redraw request to the hook, or drops it when empty.
 */
#include "lists/redraw.h"

namespace GridRedraw {

std::function<void(int listKind)> ReShow_GridData_Hook;

void ReShow_GridData(int listKind) {
  if (ReShow_GridData_Hook) ReShow_GridData_Hook(listKind);
}

}  // namespace GridRedraw
