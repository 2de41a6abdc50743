#pragma once
// The dialog of every row editor built on ListEditorFrame: the boxes and lists the editor
// describes, in its order, each with its label, then Previous, Next, OK and Cancel. The
// dialog forwards the person's actions to the editor and copies the states back; every way
// text enters a box (typing, paste, middle click, drag and drop, input method) passes the
// editor's change rules. Controls keep their names as objectName ("Text1_0", "Combo1",
// "txtText1_0").
#include <memory>
#include <vector>

#include "editors/core/record_editors.h"
#include "editors/dialog_lifetime.h"
#include "editors/record_buttons.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class Frm_ListEditor : public OwningDialog<std::unique_ptr<ListEditorFrame>> {
 public:
  Frm_ListEditor(std::unique_ptr<ListEditorFrame> editor, QWidget* parent = nullptr);

  ListEditorFrame& Editor() { return *ed_; }
  // The editor as the kind the dialog was made for.
  template <class Core>
  Core& EditorAs() {
    return static_cast<Core&>(*ed_);
  }

 protected:
  // Copies every control state of the editor into the widgets.
  void ShowState() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void Edited(int i, const QString& text);

  std::vector<QWidget*> boxes_;          // QLineEdit or QPlainTextEdit, per editor box
  std::vector<QLabel*> boxLabels_;
  std::vector<QComboBox*> lists_;
  std::vector<QLabel*> listLabels_;
  RecordButtons buttons_;
};

// The dialog of one editor kind, named after its form.
template <class Core>
class Frm_Record final : public Frm_ListEditor {
 public:
  explicit Frm_Record(QWidget* parent = nullptr) : Frm_ListEditor(std::make_unique<Core>(), parent) {}
  Core& Rules() { return EditorAs<Core>(); }
};

using Frm_X_Person = Frm_Record<Frm_X_Person_Core>;
using Frm_X_CB = Frm_Record<Frm_X_CB_Core>;
using Frm_X_SMS = Frm_Record<Frm_X_SMS_Core>;  // the message list sent to the radio (kind 12)
using Frm_X_EMG_Code = Frm_Record<Frm_X_EMG_Code_Core>;
using Frm_X_EMG_Code1 = Frm_Record<Frm_X_EMG_Code1_Core>;
using Frm_X_FM = Frm_Record<Frm_X_FM_Core>;
using Frm_X_AM = Frm_Record<Frm_X_AM_Core>;
using Frm_X_AutoRepFreq = Frm_Record<Frm_X_AutoRepFreq_Core>;

namespace RecordEditorWindows {

// The list kinds whose row editor is built here: 1, 4, 7, 9, 10, 11, 12, 13, 16, 18.
bool HasEditor(int kind);
// The dialog of a list kind (the message editor for kinds 10 to 12); null for another kind.
std::unique_ptr<Frm_ListEditor> Make(int kind, QWidget* parent);
// The grid double click: CurRow of the kind := row, the editor shown modally, then the row
// shown last redrawn, whichever way the dialog closed.
void Open(QWidget* parent, int kind, int row);

}  // namespace RecordEditorWindows
