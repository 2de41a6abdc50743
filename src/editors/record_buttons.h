#pragma once
// The row of buttons every dialog over a row editor's frame has alike.
#include <functional>

#include "editors/core/list_editor_frame.h"

class QDialog;
class QPushButton;

// The buttons of every dialog over a ListEditorFrame: Previous, Next, OK and Cancel.
struct RecordButtons {
  QPushButton* prev = nullptr;
  QPushButton* next = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;

  // Cancel closes `dialog` without a store; Previous, Next and OK store the record through
  // the frame `ed`, then the dialog closes, or shows the refusal (`mirror`), or shows the
  // record it moved to (`mirror`) and runs `moved`.
  void Wire(QDialog* dialog, ListEditorFrame& ed, std::function<void()> mirror, std::function<void()> moved) const;
  // The captions and states the frame gives them.
  void Show(const ListEditorFrame& ed) const;
};
