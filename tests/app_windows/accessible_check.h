#pragma once
// What a screen reader can say of a window's controls: each control the keyboard reaches has
// a name of its own or a caption that labels it (a buddy label beside it, the group box it
// lies in), as the accessibility interface reports them to the reader.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
#include <set>

namespace AccessibleCheck {

// A part of another control (the text field of a list or number box, a cell's editor): the
// control it belongs to is the one named.
inline bool Inner(const QWidget* c) {
  for (const QWidget* p = c->parentWidget(); p; p = p->parentWidget()) {
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)) return true;
    if (auto* view = qobject_cast<const QAbstractItemView*>(p); view && view->viewport()->isAncestorOf(c)) return true;
  }
  return false;
}

// What the reader says a control is called: its name, else the caption that labels it.
inline QString SpokenName(QWidget* c) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
  if (!a) return {};
  const QString name = a->text(QAccessible::Name).trimmed();
  if (!name.isEmpty()) return name;
  for (const auto& [label, relation] : a->relations(QAccessible::Label)) {
    (void)relation;
    if (label && !label->text(QAccessible::Name).trimmed().isEmpty()) return label->text(QAccessible::Name).trimmed();
  }
  return {};
}

// The controls of window `d` that Tab reaches, on every page of its tabs, which the reader
// cannot name: "objectName (class)" each.
inline QStringList Unnamed(QWidget* d) {
  std::set<QWidget*> seen;
  QStringList out;
  const auto look = [&] {
    for (QWidget* c : d->findChildren<QWidget*>()) {
      // A control whose focus goes to another (a tab widget's to its tab bar) is no stop itself.
      if (seen.count(c) || !c->isVisibleTo(d) || c->window() != d || !(c->focusPolicy() & Qt::TabFocus) || Inner(c) ||
          c->focusProxy())
        continue;
      seen.insert(c);
      if (SpokenName(c).isEmpty()) out << c->objectName() + " (" + c->metaObject()->className() + ")";
    }
  };
  look();
  for (QTabWidget* tabs : d->findChildren<QTabWidget*>()) {
    if (!tabs->isVisibleTo(d)) continue;
    const int was = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i) || i == was) continue;
      tabs->setCurrentIndex(i);
      QCoreApplication::processEvents();
      look();
    }
    tabs->setCurrentIndex(was);
    QCoreApplication::processEvents();
  }
  return out;
}

}  // namespace AccessibleCheck
