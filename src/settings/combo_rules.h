#pragma once
// How the settings dialogs show a stored value in an option list without a window: the item
// at a position, or the item with a text, and the first item when there is none (no choice
// at all in an empty list).
#include <string_view>

#include "editors/core/view_state.h"

namespace ComboRules {

// The position when it names an item, else 0; -1 for an empty list.
inline int IndexOrFirst(const EditView::Combo& c, int position) {
  if (c.items.empty()) return -1;
  return position >= 0 && position < static_cast<int>(c.items.size()) ? position : 0;
}

// The first item equal to the text, else 0; -1 for an empty list.
inline int FindOrFirst(const EditView::Combo& c, std::string_view text) {
  if (c.items.empty()) return -1;
  for (std::size_t i = 0; i < c.items.size(); ++i)
    if (c.items[i] == text) return static_cast<int>(i);
  return 0;
}

}  // namespace ComboRules
