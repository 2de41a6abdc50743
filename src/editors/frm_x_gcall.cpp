/*
 * Lets the person edit a receive group list by moving group calls between a table of available
 * entries and a table of members. The core ed_ holds the state: widgets hand their input to it,
 * and Mirror leads to ShowState, which writes the state back into the widgets. Both tables read
 * their rows straight from the core's lists, but the selection lives in the views, so
 * TakeSelection must copy it into the core before a move. Index 0 is the available side and 1 the
 * member side in views_, models_ and label3_.
 */
#include "editors/frm_x_gcall.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "editors/editor_hooks.h"
#include "editors/row_table_model.h"
#include "editors/signal_widgets.h"
#include "lists/grid_labels.h"
#include "lists/value_text.h"

using SignalWidgets::Q;

namespace {

// The view has no parent yet; the layout it is placed in gives it one. It selects whole rows,
// which is what selectedRows in TakeSelection relies on.
QTableView* MakeView(const char* name, RowTableModel* model, QAbstractItemView::SelectionMode mode) {
  auto* v = new QTableView;
  v->setObjectName(name);
  v->setModel(model);
  SignalWidgets::PickGrid(v, mode);
  v->horizontalHeader()->setStretchLastSection(true);
  v->setSelectionBehavior(QAbstractItemView::SelectRows);
  v->setMinimumWidth(230);
  v->setMinimumHeight(220);
  return v;
}

}  // namespace

Frm_X_GCall::Frm_X_GCall(QWidget* parent) : RulesDialog(parent) {
  setObjectName("Frm_X_GCall");
  setProperty("tag", QStringLiteral("FrmReceiveGroupCallList"));
  ed_.RedrawRow = [](int kind, int row) { EditorHooks::RedrawRow(kind, row); };

  const QStringList headers{Q(Mod_Edit::OtherText(10503)), Q(Mod_Edit::OtherText(10501))};
  for (int k = 0; k < 2; ++k) {
    Frm_X_GCall_Core::ListView& list = k == 0 ? ed_.ListView1_0 : ed_.ListView1_1;
    // The lambdas bind to the core's own list and not to the loop's alias, so they stay valid
    // after the loop and show the list as it stands when called. The row indexes Items()
    // unchecked, so it must be below Count().
    models_[k] = new RowTableModel(
        headers, [&list] { return list.Count(); },
        [&list](int row, int col) {
          const auto& item = list.Items()[static_cast<std::size_t>(row)];
          return col == 0 ? Q(item.name) : QString::number(item.code);
        },
        this);
  }
  views_[0] = MakeView("ListView1_0", models_[0], QAbstractItemView::ExtendedSelection);
  views_[1] = MakeView("ListView1_1", models_[1], QAbstractItemView::SingleSelection);

  text1_ = new QLineEdit;
  text1_->setObjectName("Text1");
  label1_ = SignalWidgets::Caption("Label1", text1_);
  for (int k = 0; k < 2; ++k) {
    label3_[k] = SignalWidgets::Caption(QString("Label3_%1").arg(k), views_[k]);
  }
  using SignalWidgets::Button;
  in_ = Button("CommandIn", ">>");
  out_ = Button("CommandOut", "<<");
  ok_ = buttons_.ok = Button("CommandOK");
  cancel_ = buttons_.cancel = Button("CommandCANCEL");
  QPushButton* prev = buttons_.prev = Button("Command_Prev");
  QPushButton* next = buttons_.next = Button("Command_Next");

  auto* root = new QVBoxLayout(this);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(label1_);
  nameRow->addWidget(text1_, 1);
  root->addLayout(nameRow);
  auto* lists = new QGridLayout;
  lists->addWidget(label3_[0], 0, 0);
  lists->addWidget(label3_[1], 0, 2);
  lists->addWidget(views_[0], 1, 0);
  auto* moves = new QVBoxLayout;
  moves->addStretch(1);
  moves->addWidget(in_);
  moves->addWidget(out_);
  moves->addStretch(1);
  lists->addLayout(moves, 1, 1);
  lists->addWidget(views_[1], 1, 2);
  lists->setColumnStretch(0, 1);
  lists->setColumnStretch(2, 1);
  lists->setRowStretch(1, 1);
  root->addLayout(lists, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  buttons->addWidget(prev);
  buttons->addWidget(next);
  root->addLayout(buttons);
  setTabOrder(text1_, views_[0]);
  setTabOrder(views_[0], in_);
  setTabOrder(in_, out_);
  setTabOrder(out_, views_[1]);
  setTabOrder(views_[1], ok_);
  setTabOrder(ok_, cancel_);
  setTabOrder(cancel_, prev);
  setTabOrder(prev, next);

  connect(text1_, &QLineEdit::textEdited, this, [this](const QString& t) {
    // The core may keep a different text from the one typed; the box is then set to the kept text.
    // A setText does not emit textEdited, so this handler is not entered again.
    ed_.EditText(0, t.toStdString());
    const QString kept = Q(ed_.Text1[0].text);
    if (kept != t) {
      const auto held = mirroring_.Hold();
      text1_->setText(kept);
    }
  });
  // Entering the name box selects its whole text; its Enter is the box's own (it reaches the
  // dialog's buttons, the focus stays).
  Hear(text1_, {.enterMovesOn = false, .selects = true});
  // A move acts on the rows the person has selected.
  for (auto [b, click] : {std::pair{in_, &Frm_X_GCall_Core::CommandIn_Click}, {out_, &Frm_X_GCall_Core::CommandOut_Click}})
    connect(b, &QPushButton::clicked, this, [this, click] {
      // The core moves rows by its own selected flags, so the view's selection has to be copied in
      // before the click handler runs.
      TakeSelection();
      (ed_.*click)();
      Mirror();
    });
  buttons_.Wire(this, ed_, [this] { Mirror(); }, [this] { Loaded(); });

  EditorHooks::Prepare(this, "FrmReceiveGroupCallList");
  // Loading comes after the widgets are built because Mirror writes into them. Loaded runs after
  // it, since it looks at the UnloadPending flag of the finished load.
  ed_.Form_Load();
  Mirror();
  Loaded();
  text1_->setFocus();
}

void Frm_X_GCall::Loaded() {
  // Lists that could not be built: the dialog closes by itself, storing nothing.
  if (ed_.UnloadPending)
    QTimer::singleShot(Frm_X_GCall_Core::kUnloadDelayMs, this, [this] {
      // The shot is bound to this, so it is dropped if the dialog is destroyed first. When the
      // time is up the core is asked once more, and the dialog closes only if it agrees.
      if (ed_.Timer_Unload_Timer()) reject();
    });
}

// Makes the core's flags a copy of the selection in the views. Old flags are cleared first,
// otherwise rows deselected since the last call would still count as selected. A view without a
// current row gives -1, which ShowState turns back into an invalid index.
void Frm_X_GCall::TakeSelection() {
  for (int k = 0; k < 2; ++k) {
    Frm_X_GCall_Core::ListView& list = k == 0 ? ed_.ListView1_0 : ed_.ListView1_1;
    auto& items = list.MutableItems();
    for (auto& it : items) it.selected = false;
    for (const QModelIndex& i : views_[k]->selectionModel()->selectedRows())
      if (i.row() < static_cast<int>(items.size())) items[static_cast<std::size_t>(i.row())].selected = true;
    const QModelIndex cur = views_[k]->currentIndex();
    list.current = cur.isValid() ? cur.row() : -1;
  }
}

void Frm_X_GCall::ShowState() {
  setWindowTitle(Q(ed_.Caption));
  label1_->setText(Q(ed_.Text1[0].label.text));
  // Setting an equal text would still move the cursor to the end and disturb typing in the middle
  // of the name.
  if (text1_->text() != Q(ed_.Text1[0].text)) text1_->setText(Q(ed_.Text1[0].text));
  text1_->setMaxLength(ed_.Text1[0].maxLength);
  label3_[0]->setText(Q(ed_.Label3_0));
  label3_[1]->setText(Q(ed_.Label3_1));
  for (int k = 0; k < 2; ++k) {
    const Frm_X_GCall_Core::ListView& list = k == 0 ? ed_.ListView1_0 : ed_.ListView1_1;
    // The model has to catch up with the list before the selection is rebuilt, because a model
    // reset discards the view's selection.
    models_[k]->Refresh(list.rev);
    QItemSelectionModel* sel = views_[k]->selectionModel();
    QItemSelection selection;
    const auto& items = list.Items();
    // Joins neighbouring selected rows into one range. With rows 1, 2, 3 and 5 selected, p stops
    // at 1 and e runs to 3, giving the range 1 to 3; p goes on at 4, skips it, and row 5 becomes a
    // range of its own.
    for (std::size_t p = 0; p < items.size();) {
      if (!items[p].selected) {
        ++p;
        continue;
      }
      std::size_t e = p;
      while (e + 1 < items.size() && items[e + 1].selected) ++e;
      selection.select(models_[k]->index(static_cast<int>(p), 0), models_[k]->index(static_cast<int>(e), 1));
      p = e + 1;
    }
    if (list.current >= 0)
      sel->setCurrentIndex(models_[k]->index(list.current, 0), QItemSelectionModel::NoUpdate);
    else
      sel->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    // ClearAndSelect drops the view's earlier selection, so an empty range set deselects
    // everything. The current index was set with NoUpdate just before, which leaves the selection
    // alone.
    sel->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The member list has one chosen item: the current one.
    if (k == 1 && list.current >= 0)
      sel->select(models_[k]->index(list.current, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  buttons_.Show(ed_);
}

namespace GCallEditorWindows {

// CurRow[15] is set before the dialog is constructed, because the constructor already loads. It is
// read again afterwards, so the redraw goes to the row it holds by then.
void Open(QWidget* parent, int row) {
  Mod_Edit::CurRow[15] = row;
  Frm_X_GCall(parent).exec();
  EditorHooks::RedrawRow(15, Mod_Edit::CurRow[15]);
}

}  // namespace GCallEditorWindows
