/*
 * Builds a dialog at run time from the boxes and lists a ListEditorFrame describes, and keeps
 * widgets and editor in step. What the person does goes from the widget to the editor, which
 * applies its rules; Mirror and Edited then bring the resulting state back to the screen. Handlers
 * that could also be set off by that copying test mirroring_ first. The event filter adds what the
 * signals do not tell: focus arriving and leaving, and single keys that must be refused or
 * replaced. The functions at the end make the dialog for a list kind and run it modally, with
 * Mod_Edit::CurRow carrying the row in and out.
 */
#include "editors/frm_list_editor.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "editors/editor_hooks.h"
#include "editors/signal_widgets.h"
#include "lists/grid_labels.h"

using SignalWidgets::Q;

Frm_ListEditor::Frm_ListEditor(std::unique_ptr<ListEditorFrame> editor, QWidget* parent)
    : OwningDialog(parent, std::move(editor)) {
  setObjectName(Q(ed_->FormName));
  if (!ed_->HelpTag.empty()) setProperty("tag", Q(ed_->HelpTag));
  ed_->RedrawRow = [](int kind, int row) { EditorHooks::RedrawRow(kind, row); };
  // Build reads Text1, Combo1 and Order, so the editor must have them filled before Form_Load
  // runs. Mirror comes last because ShowState needs both the widgets and the loaded values.
  Build();
  EditorHooks::Prepare(this, ed_->HelpTag.c_str());
  ed_->Form_Load();
  Mirror();
}

// Order decides the rows on the screen, while slot.index decides where a widget is stored. Boxes
// and lists can therefore alternate in the form and still line up with Text1 and Combo1.
void Frm_ListEditor::Build() {
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  // Each Text1 and Combo1 entry needs its slot in Order: ShowState uses the labels and lists at
  // every index without a null check.
  boxes_.assign(ed_->Text1.size(), nullptr);
  boxLabels_.assign(ed_->Text1.size(), nullptr);
  lists_.assign(ed_->Combo1.size(), nullptr);
  listLabels_.assign(ed_->Combo1.size(), nullptr);
  QList<QWidget*> chain;
  int labelNo = 0;
  for (const ListEditorFrame::Slot& slot : ed_->Order) {
    auto* label = new QLabel;
    label->setObjectName(QString("Label_%1").arg(labelNo++));
    QWidget* control = nullptr;
    if (slot.isList) {
      const auto& view = ed_->Combo1[static_cast<std::size_t>(slot.index)];
      auto* box = new QComboBox;
      box->setObjectName(Q(view.objectName));
      const int i = slot.index;
      // A choice may change other controls as well, so the whole state is copied back and not just
      // this list.
      connect(box, &QComboBox::activated, this, [this, i](int pos) {
        if (mirroring_) return;
        ed_->ChooseCombo(i, pos);
        Mirror();
      });
      lists_[static_cast<std::size_t>(i)] = box;
      listLabels_[static_cast<std::size_t>(i)] = label;
      control = box;
    } else {
      const auto& view = ed_->Text1[static_cast<std::size_t>(slot.index)];
      const int i = slot.index;
      if (view.multiLine) {
        auto* edit = new QPlainTextEdit;
        edit->setTabChangesFocus(true);
        edit->setMinimumHeight(fontMetrics().height() * 6);
        // textChanged also fires when code sets the text, unlike the textEdited signal of the
        // single-line box. Hence the mirroring_ test here and none below.
        connect(edit, &QPlainTextEdit::textChanged, this, [this, i, edit] {
          if (!mirroring_) Edited(i, edit->toPlainText());
        });
        control = edit;
      } else {
        auto* edit = new QLineEdit;
        // A long key is seen whole.
        if (view.maxLength > 30) edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance('W') * (view.maxLength + 2) * 3 / 4);
        connect(edit, &QLineEdit::textEdited, this, [this, i](const QString& t) { Edited(i, t); });
        control = edit;
      }
      control->setObjectName(Q(view.objectName));
      if (!view.tag.empty()) control->setProperty("tag", Q(view.tag));
      control->setAttribute(Qt::WA_InputMethodEnabled, view.inputMethod);
      boxes_[static_cast<std::size_t>(i)] = control;
      boxLabels_[static_cast<std::size_t>(i)] = label;
    }
    control->installEventFilter(this);
    label->setBuddy(control);
    form->addRow(label, control);
    chain << control;
  }
  root->addLayout(form);
  root->addStretch(1);

  SignalWidgets::AddRecordButtons(root, buttons_.prev, buttons_.next, buttons_.ok, buttons_.cancel);
  // After a move FocusAfterMove names the box to focus by its index; a negative value leaves the
  // focus where it is.
  buttons_.Wire(this, *ed_, [this] { Mirror(); }, [this] {
    const int f = ed_->FocusAfterMove();
    if (f >= 0) boxes_[static_cast<std::size_t>(f)]->setFocus(Qt::OtherFocusReason);
  });
  chain << buttons_.prev << buttons_.next << buttons_.ok << buttons_.cancel;
  // setTabOrder needs both widgets in one window. The controls get there only when the form layout
  // joins root, so this loop has to stay below addLayout.
  for (qsizetype k = 1; k < chain.size(); ++k) setTabOrder(chain[k - 1], chain[k]);
  setMinimumWidth(ed_->Text1.size() == 1 && ed_->Text1[0].multiLine ? 460 : 380);
  if (!chain.isEmpty()) chain.front()->setFocus();
}

// The editor's copy of the text decides. When it equals what was typed the widget is left alone,
// which keeps its caret and undo history.
void Frm_ListEditor::Edited(int i, const QString& text) {
  ed_->EditText(i, text.toStdString());
  const QString kept = Q(ed_->Text1[static_cast<std::size_t>(i)].text);
  if (kept == text) return;
  // The rules changed the text: it goes back into the box, the caret at the same place as
  // far as the text still reaches.
  const auto held = mirroring_.Hold();
  if (auto* line = qobject_cast<QLineEdit*>(boxes_[static_cast<std::size_t>(i)])) {
    // The caret is read before setText, which moves it to the end. With the caret at 5 and a kept
    // text of 3 characters it lands at 3.
    const int pos = std::min(line->cursorPosition(), static_cast<int>(kept.size()));
    line->setText(kept);
    line->setCursorPosition(pos);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(boxes_[static_cast<std::size_t>(i)])) {
    // setPlainText puts the caret at the start, so it is moved to the end of the kept text, where
    // typing can go on.
    plain->setPlainText(kept);
    plain->moveCursor(QTextCursor::End);
  }
}

void Frm_ListEditor::ShowState() {
  setWindowTitle(Q(ed_->Caption));
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const auto& view = ed_->Text1[i];
    boxLabels_[i]->setText(Q(view.label.text));
    const QString t = Q(view.text);
    if (auto* line = qobject_cast<QLineEdit*>(boxes_[i])) {
      // A maxLength of 0 or less means no limit from the editor; 32767 is what QLineEdit has by
      // default. The limit is set before the text because the box cuts its text to the limit in
      // force.
      line->setMaxLength(view.maxLength > 0 ? view.maxLength : 32767);
      // An equal text is not set again, since setText would move the caret and drop the selection
      // on each Mirror.
      if (line->text() != t) line->setText(t);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(boxes_[i])) {
      if (plain->toPlainText() != t) plain->setPlainText(t);
    }
    boxes_[i]->setEnabled(view.enabled);
    boxes_[i]->setVisible(view.visible);
    boxLabels_[i]->setVisible(view.visible && view.label.visible);
  }
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    const auto& view = ed_->Combo1[i];
    QComboBox* box = lists_[i];
    listLabels_[i]->setText(Q(view.label.text));
    SignalWidgets::MirrorCombo(box, view);
    box->setVisible(view.visible);
    listLabels_[i]->setVisible(view.visible && view.label.visible);
  }
  buttons_.Show(*ed_);
}

// Returning true swallows the event; a break hands it on to QDialog and then to the widget. The
// index is negative for a watched widget that is no text box, which leads to the list branches at
// the end.
bool Frm_ListEditor::eventFilter(QObject* watched, QEvent* event) {
  const int i = SignalWidgets::IndexOf(boxes_, watched);
  // Null for all editors but the message editor, so the caret and Enter steps below apply to that
  // one alone.
  auto* sms = dynamic_cast<Frm_X_SMS_Core*>(ed_.get());
  if (i >= 0) {
    const auto& view = ed_->Text1[static_cast<std::size_t>(i)];
    auto* line = qobject_cast<QLineEdit*>(watched);
    auto* plain = qobject_cast<QPlainTextEdit*>(watched);
    switch (event->type()) {
      case QEvent::FocusIn: {
        ed_->Text1_GotFocus(i);
        Mirror();
        // Selecting waits for the next turn of the event loop: a mouse press that brought the
        // focus still has to place the caret and would undo the selection.
        if (view.selectAllOnFocus && line) QTimer::singleShot(0, line, &QLineEdit::selectAll);
        if (plain && sms) {
          if (const auto target = sms->CaretTarget()) {
            // The target line is held to the last line there is. Target 9 in a text of 4 lines
            // gives block 3.
            QTextCursor c(plain->document()->findBlockByNumber(std::min(*target, plain->blockCount() - 1)));
            c.movePosition(QTextCursor::StartOfBlock);
            plain->setTextCursor(c);
          }
        }
        if (!view.tag.empty()) EditorHooks::HelpForControl(static_cast<QWidget*>(watched));
        break;
      }
      case QEvent::FocusOut:
        // A message box or another window taking the focus is no leaving of the box.
        if (SignalWidgets::IsLeaving(static_cast<QFocusEvent*>(event))) {
          ed_->Text1_LostFocus(i);
          Mirror();
        }
        break;
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (plain) break;  // the message box takes Enter as a line break
        if (view.keys != TextRules::Keys::Any &&
            (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut)))
          return true;
        if (SignalWidgets::IsEnter(event)) {
          // Enter acts like Tab here; swallowing it keeps it from pressing the dialog's default
          // button.
          focusNextChild();
          return true;
        }
        const QString t = key->text();
        // Keys without text, such as the arrows, and control codes below 32, such as Backspace,
        // skip the rules and reach the box.
        if (line && view.keys != TextRules::Keys::Any && !t.isEmpty() && t.at(0).unicode() >= 32) {
          // A key that yields more than one UTF-16 unit is passed as 0x10000, a value no single
          // unit can have.
          const int32_t code = t.size() == 1 ? static_cast<int32_t>(t.at(0).unicode()) : 0x10000;
          const int32_t r = ed_->Text1_KeyPress(i, code);
          if (r == TextRules::kSwallowed) return true;
          // The swallow mark is tested first, or it would be inserted as a character. An unchanged
          // code falls through and the box inserts it itself. A changed one is inserted here, and
          // since insert() emits no textEdited, Edited is called by hand.
          if (r != code) {
            line->insert(QString(QChar(static_cast<char16_t>(r))));
            Edited(i, line->text());
            return true;
          }
        }
        break;
      }
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (plain && sms && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
          // Handled on release because the press has by then put in the line break, so the block
          // number is that of the new line.
          sms->Text1_KeyUp_Enter(plain->textCursor().blockNumber());
          plain->setFocus();
        }
        break;
      }
      default: break;
    }
  } else if (event->type() == QEvent::FocusIn) {
    // A list or a member view with a quick-help tag shows its help (the zone and fence
    // editors tag theirs).
    if ((qobject_cast<QComboBox*>(watched) || qobject_cast<QTreeView*>(watched)) &&
        !watched->property("tag").toString().isEmpty())
      EditorHooks::HelpForControl(static_cast<QWidget*>(watched));
  } else if (event->type() == QEvent::KeyPress) {
    // Tab, Enter and the arrows get through, having a code below 32 or no text. Space is code 32
    // and is refused with the letters.
    for (std::size_t k = 0; k < lists_.size(); ++k) {
      // A pick-only list takes no character keys; the arrows still move the choice.
      if (watched == lists_[k] && !ed_->Combo1[k].typing && !static_cast<QKeyEvent*>(event)->text().isEmpty() &&
          static_cast<QKeyEvent*>(event)->text().at(0).unicode() >= 32)
        return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

namespace RecordEditorWindows {

// Makes a whole editor object just to see whether there is one, then drops it; no dialog is built.
bool HasEditor(int kind) { return RecordEditors::Make(kind) != nullptr; }

std::unique_ptr<Frm_ListEditor> Make(int kind, QWidget* parent) {
  auto core = RecordEditors::Make(kind);
  if (!core) return nullptr;
  return std::make_unique<Frm_ListEditor>(std::move(core), parent);
}

void Open(QWidget* parent, int kind, int row) {
  // Set before Make, because the dialog's constructor already runs Form_Load and the row is handed
  // over in no other way.
  Mod_Edit::CurRow[static_cast<std::size_t>(kind)] = row;
  if (auto dialog = Make(kind, parent)) dialog->exec();
  // CurRow is read again since Previous and Next can move it: opened at row 3 and left at row 5,
  // row 5 is redrawn. This runs even when the kind has no editor.
  EditorHooks::RedrawRow(kind, Mod_Edit::CurRow[static_cast<std::size_t>(kind)]);
}

}  // namespace RecordEditorWindows
