#include "editors/dialog_lifetime.h"

#include <QPointer>
#include <vector>

namespace DialogLifetime {

void WidgetsFirst(QDialog* dialog) {
  // From here on the dialog takes no notice of its widgets: while it is hidden and they are
  // deleted they still report focus changes and emit signals, and its handlers would find
  // the dialog's own members already gone.
  for (QObject* o : dialog->findChildren<QObject*>()) {
    o->removeEventFilter(dialog);
    QObject::disconnect(o, nullptr, dialog, nullptr);
  }
  dialog->hide();
  // A widget's destructor may take a sibling with it: each is deleted only if still there.
  std::vector<QPointer<QWidget>> children;
  for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) children.emplace_back(w);
  for (const QPointer<QWidget>& w : children) delete w.data();
}

}  // namespace DialogLifetime
