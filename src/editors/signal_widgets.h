#pragma once
// What the signalling dialogs do alike with their text boxes: the key filter of the editor
// applied to each key typed, the text the editor keeps put back after a paste or a drop, and
// when a lost focus counts as leaving the box.
#include <QAbstractItemView>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>

#include "editors/core/view_state.h"

class QBoxLayout;
class QComboBox;
class QFocusEvent;
class QFormLayout;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QRect;
class QScrollArea;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace SignalWidgets {

// A text of the rules (UTF-8) as the window shows it.
inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// A row holding `controls` at its right end (a stretch before them), in that order.
QHBoxLayout* RightRow(std::initializer_list<QWidget*> controls);
// A row holding `controls` at its left end (a stretch after them), in that order.
QHBoxLayout* LeftRow(std::initializer_list<QWidget*> controls);

// A text the person reads, named `name` (on `parent` when given): not editable, reached by Tab
// (to scroll it by keys) and left by Tab; with `lines` above 0 it is as high as that many lines.
QPlainTextEdit* ReadingText(const QString& name, QWidget* parent = nullptr, int lines = 0);

// A box whose characters come through a key filter: no input method (it would bring in
// characters the filter never sees).
void GuardBox(QLineEdit* box);

// Runs the key filter on a key typed into the box. Copy, paste and cut are swallowed; a key
// the filter changes (a lower-case letter made upper case) is inserted changed and reported
// through `edited`. Returns true when the key is used up.
bool FilterKey(QLineEdit* box, QKeyEvent* key, int32_t (*filter)(int32_t),
               const std::function<void(const QString&)>& edited);

// Puts the text the editor kept back into the box when it differs from what the box holds,
// the caret where it was as far as the text reaches.
void PutBack(QLineEdit* box, const QString& kept);

// A scroll area added to `root` (stretching) and the layout of the content it scrolls: the
// dialog asks for the whole content's size, and on a screen too small for it the content
// scrolls while what `root` holds after it (OK and Cancel) stays in sight.
QBoxLayout* ScrolledBody(QBoxLayout* root);

// A column laid on `widget` with no margins of its own (the layout around the widget has them).
QVBoxLayout* BareColumn(QWidget* widget);

// `area` named `name`, without a frame, its content widget resized with it. It is no Tab stop
// of its own (nothing there to see or press): it scrolls to whichever of its controls takes the
// focus.
QScrollArea* Frameless(QScrollArea* area, const char* name);

// A caption named `name` for the control `buddy` (its access key moves the focus there).
QLabel* Caption(const QString& name, QWidget* buddy);

// A form whose captions stand right-aligned against their controls, laid on `parent` when one
// is given.
QFormLayout* CaptionedForm(QWidget* parent = nullptr);
// A group box named `name` with the title `title`.
QGroupBox* Group(const QString& name, const QString& title = {});

// A push button named `name` that Enter in another control does not press.
QPushButton* Button(const char* name, const QString& caption = {});

// The row of the dialog's CommandOK and CommandCANCEL buttons at the right, added to `root`.
void AddOkCancel(QBoxLayout* root, QPushButton*& ok, QPushButton*& cancel);

// The row of a record editor: Command_Prev and Command_Next at the left, OK and the cancel
// button (named `cancelName`) at the right, added to `root`.
void AddRecordButtons(QBoxLayout* root, QPushButton*& prev, QPushButton*& next, QPushButton*& ok,
                      QPushButton*& cancel, const char* cancelName = "CommandCANCEL");

// How a window shows an editor's list beyond its items and choice.
struct ComboStyle {
  // The list takes the editor's enabled state; off, the window leaves it as it is.
  bool followEnabled = true;
  // The drop-down is widened to its longest item whenever the items are refilled.
  bool popupFitsItems = false;
};

// The one way every window copies an editor's list into a QComboBox, without change signals:
// the items in one batch whenever they differ from what the box was last filled with (the box
// remembers that itself), the editor's choice when it differs from the shown one (an editable
// list keeps what is typed in it), and the enabled state as `style` says. A box that sizes
// itself to its entries keeps that width as its minimum. A null box is skipped.
void MirrorCombo(QComboBox* box, const EditView::Combo& view, ComboStyle style = {});

// A grid the person reads and picks from: no row headers, nothing edited in place, one
// choice at a time (or as `mode` says), and Tab leaves the grid rather than moving between
// its cells.
void PickGrid(QTableView* view, QAbstractItemView::SelectionMode mode = QAbstractItemView::SingleSelection);

// An editor laid over a cell of `table`: a hidden frame named `name` on the table's viewport,
// holding `editor`.
QFrame* CellFrame(QAbstractItemView* table, const QString& name, QWidget* editor);

// Lays the frame over the cell at `cell` (in the viewport) and shows it on top when `shown`;
// hides it otherwise.
void PlaceCellFrame(QFrame* frame, bool shown, const QRect& cell);

// The place of `o` among `controls` (an array of widgets); -1 when it is none of them.
template <class Controls>
int IndexOf(const Controls& controls, const QObject* o) {
  for (std::size_t i = 0; i < std::size(controls); ++i)
    if (controls[i] == o) return static_cast<int>(i);
  return -1;
}

// Whether a focus-out is the person leaving the box (not a message box or another window
// taking the focus for a moment).
bool IsLeaving(const QFocusEvent* e);

// Whether an event is a press of Enter (either key).
bool IsEnter(const QEvent* e);

}  // namespace SignalWidgets
