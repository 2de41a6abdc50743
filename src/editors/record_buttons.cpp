/*
 * Ties the four buttons of a record dialog to the frame that holds the record: a click calls the
 * frame, and the result it returns decides whether the dialog closes, is mirrored again, or is
 * mirrored and then runs the caller's follow-up to a move.
 */
#include "editors/record_buttons.h"

#include <QDialog>
#include <QPushButton>
#include <utility>

#include "editors/signal_widgets.h"

using SignalWidgets::Q;

void RecordButtons::Wire(QDialog* dialog, ListEditorFrame& ed, std::function<void()> mirror,
                         std::function<void()> moved) const {
  // The handler keeps `ed` by reference, so the frame must live as long as the connections, which
  // end with `dialog`, their context object. Each button gets its own copy of `press`, and with it
  // of both callbacks.
  const auto press = [dialog, &ed, mirror = std::move(mirror), moved = std::move(moved)](
                         ListEditorFrame::SaveResult (ListEditorFrame::*click)()) {
    switch ((ed.*click)()) {
      case ListEditorFrame::SaveResult::Closed: dialog->accept(); break;
      case ListEditorFrame::SaveResult::Refused: mirror(); break;
      case ListEditorFrame::SaveResult::Moved:
        mirror();
        moved();
        break;
    }
  };
  for (auto [button, click] : {std::pair{prev, &ListEditorFrame::Command_Prev_Click},
                               {next, &ListEditorFrame::Command_Next_Click},
                               {ok, &ListEditorFrame::CommandOK_Click}})
    QObject::connect(button, &QPushButton::clicked, dialog, [press, click] { press(click); });
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

void RecordButtons::Show(const ListEditorFrame& ed) const {
  prev->setText(Q(ed.Command_Prev.caption));
  next->setText(Q(ed.Command_Next.caption));
  prev->setEnabled(ed.Command_Prev.enabled);
  next->setEnabled(ed.Command_Next.enabled);
  ok->setText(Q(ed.CommandOK.caption));
  cancel->setText(Q(ed.CommandCANCEL.caption));
}
