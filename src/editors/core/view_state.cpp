/*
 * Looks up the items and the chosen position of an option list, and changes them.
 */
#include "editors/core/view_state.h"

namespace EditView {

// The text is returned by reference, so the empty case needs a string that outlives the call.
const std::string& Combo::Text() const {
  static const std::string kEmpty;
  return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)] : kEmpty;
}

int Combo::Find(const std::string& text) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == text) return static_cast<int>(i);
  return -1;
}

void Combo::Clear() {
  items.clear();
  index = -1;
}

void Combo::Add(std::string text) {
  items.push_back(std::move(text));
}

}  // namespace EditView
