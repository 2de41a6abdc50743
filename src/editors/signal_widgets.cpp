/*
 * Builds the widgets and layouts that the dialogs share and carries state between them and the
 * rules. The builders set object names and fixed behaviour and hand back the widget or layout for
 * the caller to fill or connect. For typed text, FilterKey judges a key before the box takes it,
 * and PutBack afterwards restores what the rules kept. MirrorCombo copies a list and its choice
 * into a box without raising the box's signals. CellFrame makes a hidden frame inside a grid,
 * which PlaceCellFrame later moves over a cell or hides again.
 */
#include "editors/signal_widgets.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <vector>

namespace SignalWidgets {

void GuardBox(QLineEdit* box) { box->setAttribute(Qt::WA_InputMethodEnabled, false); }

// Returns true when the key is used up and false when the box should handle it. The filter's
// answer decides: 0 or less drops the key, the same code lets the box type it, and another code is
// typed in its place. With a filter that turns 97 (a) into 65 (A), the A replaces any selection,
// `edited` gets the new text and the original key is swallowed.
bool FilterKey(QLineEdit* box, QKeyEvent* key, int32_t (*filter)(int32_t),
               const std::function<void(const QString&)>& edited) {
  if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut))
    return true;
  // Shortcuts (Ctrl+A and the like) are no characters: the box handles them.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString t = key->text();
  // Keys without text, such as the arrows, and control characters, such as Backspace (8), never
  // reach the filter, so moving and deleting keep working.
  if (t.isEmpty() || t.at(0).unicode() < 32) return false;
  // A text of several UTF-16 units is passed as 0x10000, one above the largest single unit, so the
  // filter cannot mistake it for a real character.
  const int32_t code = t.size() == 1 ? static_cast<int32_t>(t.at(0).unicode()) : 0x10000;
  const int32_t r = filter(code);
  if (r <= 0) return true;
  if (r == code) return false;
  box->insert(QString(QChar(static_cast<char16_t>(r))));
  edited(box->text());
  return true;
}

// Equal text returns early, because setText would clear the undo history and move the cursor to
// the end. Otherwise the cursor goes back to its place, cut to the new length: at 5 with a kept
// text of 3 characters, it lands at 3.
void PutBack(QLineEdit* box, const QString& kept) {
  if (box->text() == kept) return;
  const int pos = std::min(box->cursorPosition(), static_cast<int>(kept.size()));
  box->setText(kept);
  box->setCursorPosition(pos);
}

namespace {
// Asks for its content's whole size (Qt's own area asks for at most 36 x 24 lines).
class ContentScroll final : public QScrollArea {
 public:
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    // Room for the vertical bar, so that a screen too low for the content does not also
    // need the horizontal one.
    const int f = 2 * frameWidth();
    // With no frame and a bar 16 wide, content of 400 x 300 asks for 416 x 300.
    return widget()->sizeHint() + QSize(f + style()->pixelMetric(QStyle::PM_ScrollBarExtent), f);
  }
};
}  // namespace

QVBoxLayout* BareColumn(QWidget* widget) {
  auto* column = new QVBoxLayout(widget);
  column->setContentsMargins(0, 0, 0, 0);
  return column;
}

QScrollArea* Frameless(QScrollArea* area, const char* name) {
  area->setObjectName(name);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  // The area itself stays out of the Tab order; the controls inside it still take the focus.
  area->setFocusPolicy(Qt::NoFocus);
  return area;
}

// Callers add their rows to the returned layout, not to `root`. The body gets its layout before
// setWidget, as QScrollArea requires for the content to be visible. The stretch of 1 gives the
// area the spare room, so rows added to `root` later without stretch keep their own height.
QBoxLayout* ScrolledBody(QBoxLayout* root) {
  QScrollArea* scroll = Frameless(new ContentScroll, "ScrollBody");
  auto* body = new QWidget;
  body->setObjectName("ScrollBodyContent");
  QVBoxLayout* layout = BareColumn(body);
  scroll->setWidget(body);
  root->addWidget(scroll, 1);
  return layout;
}

QHBoxLayout* RightRow(std::initializer_list<QWidget*> controls) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QWidget* control : controls) row->addWidget(control);
  return row;
}

QHBoxLayout* LeftRow(std::initializer_list<QWidget*> controls) {
  auto* row = new QHBoxLayout;
  for (QWidget* control : controls) row->addWidget(control);
  row->addStretch(1);
  return row;
}

QPlainTextEdit* ReadingText(const QString& name, QWidget* parent, int lines) {
  auto* text = new QPlainTextEdit(parent);
  text->setObjectName(name);
  text->setReadOnly(true);
  text->setTabChangesFocus(true);
  // Three lines of 16 pixels give a fixed height of 60; with `lines` at 0 or below the layout
  // decides the height.
  if (lines > 0) text->setFixedHeight(text->fontMetrics().lineSpacing() * lines + 12);
  return text;
}

QLabel* Caption(const QString& name, QWidget* buddy) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setBuddy(buddy);
  return label;
}

// With a parent the form becomes that widget's layout; without one the caller has to add it to a
// layout.
QFormLayout* CaptionedForm(QWidget* parent) {
  auto* form = parent ? new QFormLayout(parent) : new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return form;
}

QGroupBox* Group(const QString& name, const QString& title) {
  auto* box = new QGroupBox(title);
  box->setObjectName(name);
  return box;
}

QPushButton* Button(const char* name, const QString& caption) {
  auto* b = new QPushButton(caption);
  b->setObjectName(name);
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
  // one while the person is in another control.
  b->setAutoDefault(false);
  return b;
}

// Both pointers are set here, so the caller can connect the buttons only after this call.
void AddOkCancel(QBoxLayout* root, QPushButton*& ok, QPushButton*& cancel) {
  ok = Button("CommandOK");
  cancel = Button("CommandCANCEL");
  root->addLayout(RightRow({ok, cancel}));
}

void AddRecordButtons(QBoxLayout* root, QPushButton*& prev, QPushButton*& next, QPushButton*& ok,
                      QPushButton*& cancel, const char* cancelName) {
  auto* buttons = new QHBoxLayout;
  prev = Button("Command_Prev");
  next = Button("Command_Next");
  ok = Button("CommandOK");
  cancel = Button(cancelName);
  buttons->addWidget(prev);
  buttons->addWidget(next);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  root->addLayout(buttons);
}

namespace {

// What a box was last filled with, kept on the box itself: the next copy compares the list
// with it, so the box follows whatever changed the list, however it was changed.
using ShownItems = std::shared_ptr<const std::vector<std::string>>;
constexpr char kShownItems[] = "hvShownItems";

}  // namespace

void MirrorCombo(QComboBox* box, const EditView::Combo& view, ComboStyle style) {
  if (!box) return;
  const QSignalBlocker block(box);
  const auto shown = box->property(kShownItems).value<ShownItems>();
  // The count is compared too, which catches entries added to or removed from the box directly
  // while the remembered list still matches.
  if (!shown || *shown != view.items || box->count() != static_cast<int>(view.items.size())) {
    box->clear();
    QStringList items;
    items.reserve(static_cast<qsizetype>(view.items.size()));
    for (const auto& s : view.items) items << QString::fromStdString(s);
    box->addItems(items);
    box->setProperty(kShownItems, QVariant::fromValue(std::make_shared<const std::vector<std::string>>(view.items)));
    // A box sized to its entries keeps that width when its window's room is short (its
    // content scrolls instead), so the chosen entry is never cut.
    if (box->sizeAdjustPolicy() == QComboBox::AdjustToContents) box->setMinimumWidth(box->sizeHint().width());
    if (style.popupFitsItems) box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
  }
  // Filling an empty box selects its first entry, so the index is compared only after the refill.
  // An index of -1 leaves the box without a choice.
  if (box->currentIndex() != view.index) box->setCurrentIndex(view.index);
  if (style.followEnabled) box->setEnabled(view.enabled);
}

// Switching to another window or opening a popup, such as a context menu, takes the focus only for
// a while, so neither counts as leaving the control.
bool IsLeaving(const QFocusEvent* e) {
  return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

bool IsEnter(const QEvent* e) {
  // The type is checked first because the cast below is valid only for a key event.
  if (e->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(e)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void PickGrid(QTableView* view, QAbstractItemView::SelectionMode mode) {
  view->verticalHeader()->hide();
  view->setSelectionMode(mode);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on to the next control instead of walking through the cells.
  view->setTabKeyNavigation(false);
}

// The frame is a child of the viewport because visualRect gives cell rectangles in the viewport's
// coordinates, so they can be used as its geometry unchanged.
QFrame* CellFrame(QAbstractItemView* table, const QString& name, QWidget* editor) {
  auto* frame = new QFrame(table->viewport());
  frame->setObjectName(name);
  auto* lay = BareColumn(frame);
  lay->addWidget(editor);
  frame->hide();
  return frame;
}

void PlaceCellFrame(QFrame* frame, bool shown, const QRect& cell) {
  if (!shown) {
    frame->hide();
    return;
  }
  // The frame is placed before it is shown, so it does not appear at its former cell first, and
  // raised so that it lies above its sibling frames.
  frame->setGeometry(cell);
  frame->show();
  frame->raise();
}

}  // namespace SignalWidgets
