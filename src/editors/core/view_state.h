#pragma once
// The state of the controls of a headless editor: what a dialog shows, kept without any
// window, so that the rules of an editor run and are tested without a display. A dialog
// forwards the person's actions to its editor and copies these states back into its widgets.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace EditView {

// An option list. A dialog refills its widget only when the items differ from what it shows
// (a list of a thousand tones is not copied on every click).
struct Combo {
  std::vector<std::string> items;
  int index = -1;  // -1: no choice
  bool enabled = true;
  bool visible = true;

  // The text of the chosen item; empty without a choice.
  const std::string& Text() const;
  // The first item equal to the text; -1 when none.
  int Find(const std::string& text) const;
  // Empties the list (no choice afterwards).
  void Clear();
  void Add(std::string text);
};

struct Check {
  std::string caption;
  bool ticked = false;
  bool enabled = true;
  bool visible = true;
};

struct Text {
  std::string text;
  bool enabled = true;
  bool visible = true;
};

struct Label {
  std::string text;
  bool visible = true;
};

struct Button {
  std::string caption;
  std::string toolTip;
  bool enabled = true;
  bool visible = true;
};

// The quick-help tag of control i of a row of controls, their tags given in order; empty for a
// control without one and for an i beyond the row.
inline const char* TagAt(std::span<const char* const> tags, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < tags.size() ? tags[static_cast<std::size_t>(i)] : "";
}

}  // namespace EditView
