/*
 * Lets the user search with three filters, view the result as text, and move entries into and out
 * of a list shown as a table. All data sits in ed_; the buttons call it and then Mirror, which
 * brings the captions, result text, rows and selection up to date. The selected row travels both
 * ways: TakeSelection hands it to ed_ before a move, and ShowState selects the row ed_ names
 * afterwards.
 */
#include "editors/frm_friend.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/editor_hooks.h"
#include "editors/row_table_model.h"
#include "editors/signal_widgets.h"
#include "lists/value_text.h"

using SignalWidgets::Q;

Frm_Friend::Frm_Friend(QWidget* parent) : RulesDialog(parent) {
  setObjectName("Frm_Friend");
  setProperty("tag", QStringLiteral("FrmFriendsList"));
  EditorHooks::Prepare(this, "FrmFriendsList");
  // Must come first: the code below reads the frame title, filter labels and length limits from
  // ed_ while it builds the widgets, and ShowState does not set these again.
  ed_.Form_Load();

  using SignalWidgets::Button;
  auto* frame = new QGroupBox(Q(ed_.Frame1));
  frame->setObjectName("Frame1");
  auto* form = new QFormLayout;
  for (int i = 0; i < 3; ++i) {
    filters_[i] = new QLineEdit;
    filters_[i]->setObjectName(QString("TextBox1_%1").arg(i));
    filters_[i]->setMaxLength(ed_.MaxLength[i]);
    QLabel* label = SignalWidgets::Caption(QString("Label2_%1").arg(i), filters_[i]);
    label->setText(Q(ed_.Label2[i].text));
    form->addRow(label, filters_[i]);
    // textEdited fires for typing but not for setText, so putting back the text that ed_ kept does
    // not call this handler again.
    connect(filters_[i], &QLineEdit::textEdited, this, [this, i](const QString& t) {
      ed_.EditText(i, t.toStdString());
      if (Q(ed_.TextBox1[i].text) != t) filters_[i]->setText(Q(ed_.TextBox1[i].text));
    });
    // Enter in a filter searches.
    connect(filters_[i], &QLineEdit::returnPressed, this, [this] { search_->click(); });
  }
  // The Enter handlers above already use search_. They read the member when the key is pressed, by
  // which time it is set.
  search_ = Button("Command_Search");
  result_ = SignalWidgets::ReadingText("TextBox2", nullptr, 4);
  in_ = Button("CommandIn");
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addLayout(form);
  frameLayout->addLayout(SignalWidgets::RightRow({search_}));
  frameLayout->addWidget(result_);
  frameLayout->addLayout(SignalWidgets::RightRow({in_}));

  // The model gets functions instead of data, so row counts and texts come from ed_ when asked
  // for.
  model_ = new RowTableModel(
      {Q(Mod_Edit::OtherText(10500)), Q(Mod_Edit::OtherText(10503)), Q(Mod_Edit::OtherText(10501)),
       Q(Mod_Edit::OtherText(10506))},
      [this] { return ed_.RowCount(); }, [this](int r, int c) { return Q(ed_.RowText(r, c)); }, this);
  view_ = new QTableView;
  view_->setObjectName("ListView1_0");
  view_->setModel(model_);
  SignalWidgets::PickGrid(view_);
  // All four columns in view, sharing the width.
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Wide enough that each column, sharing the width alike, shows its whole title in the
  // language shown.
  int title = 0;
  // Finds the widest title and adds 16 pixels of room. All columns are equally wide, so the widest
  // title decides for each of them.
  for (int c = 0; c < model_->columnCount(); ++c)
    title = std::max(title, view_->horizontalHeader()->fontMetrics().horizontalAdvance(
                                model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 16);
  // With a widest title of 104 pixels, title is 120, and four columns with a 1-pixel frame on both
  // sides need 482. Short titles fall back to the floor of 420.
  view_->setMinimumWidth(std::max(420, model_->columnCount() * title + 2 * view_->frameWidth()));
  QLabel* label1 = SignalWidgets::Caption("Label1", view_);
  label1->setText(Q(ed_.Label1));
  out_ = Button("CommandOut");
  auto* right = new QVBoxLayout;
  right->addWidget(label1);
  right->addWidget(view_, 1);
  right->addLayout(SignalWidgets::RightRow({out_}));

  auto* top = new QHBoxLayout;
  top->addWidget(frame);
  top->addLayout(right, 1);
  auto* root = new QVBoxLayout(this);
  root->addLayout(top, 1);
  SignalWidgets::AddOkCancel(root, ok_, cancel_);
  setTabOrder(filters_[0], filters_[1]);
  setTabOrder(filters_[1], filters_[2]);
  setTabOrder(filters_[2], search_);
  setTabOrder(search_, result_);
  setTabOrder(result_, in_);
  setTabOrder(in_, view_);
  setTabOrder(view_, out_);
  setTabOrder(out_, ok_);
  setTabOrder(ok_, cancel_);

  connect(search_, &QPushButton::clicked, this, [this] {
    ed_.Command_Search_Click();
    Mirror();
  });
  // A move acts on the rows the person has selected.
  for (auto [b, click] : {std::pair{in_, &Frm_Friend_Core::CommandIn_Click}, {out_, &Frm_Friend_Core::CommandOut_Click}})
    connect(b, &QPushButton::clicked, this, [this, click] {
      // The selection is read before the click handler runs, because the handler takes no row
      // argument and the row reaches ed_ through SelectedRow.
      TakeSelection();
      (ed_.*click)();
      Mirror();
    });
  // OK lets ed_ finish its work before the dialog closes; Cancel closes without calling ed_.
  connect(ok_, &QPushButton::clicked, this, [this] {
    ed_.CommandOK_Click();
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  Mirror();
  filters_[0]->setFocus();
}

// Stores the first selected row, or -1 when nothing is selected. selectedRows() lists rows
// selected across all their columns, which the view's SelectRows behaviour provides.
void Frm_Friend::TakeSelection() {
  const QModelIndexList rows = view_->selectionModel()->selectedRows();
  ed_.SelectedRow = rows.isEmpty() ? -1 : rows.front().row();
}

void Frm_Friend::ShowState() {
  setWindowTitle(Q(ed_.Caption));
  search_->setText(Q(ed_.Command_Search.caption));
  in_->setText(Q(ed_.CommandIn.caption));
  in_->setEnabled(ed_.CommandIn.enabled);
  out_->setText(Q(ed_.CommandOut.caption));
  ShowButtons(ed_.CommandOK.caption, ed_.CommandCANCEL.caption);
  result_->setPlainText(Q(ed_.TextBox2.text).replace("\r\n", "\n"));
  // The rows are refreshed before the selection is set, so the index below is made against the
  // rows ed_ holds now.
  model_->Refresh(ed_.rowsRev);
  if (ed_.SelectedRow >= 0) {
    const QModelIndex i = model_->index(ed_.SelectedRow, 0);
    // The Rows flag selects the full row, without which TakeSelection would not find it on the
    // next move.
    view_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(i);
  } else {
    // Clears the selection but not the current cell; that is enough for the next TakeSelection to
    // yield -1 again.
    view_->selectionModel()->clearSelection();
  }
}
