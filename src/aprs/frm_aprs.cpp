/*
 * Shows the state of the Frm_APRS_Core object ed_ as a Qt dialog and hands each edit back to it;
 * the values and rules stay in ed_, and the widgets mirror them. The constructor has to call Fill
 * before Build, because Build already reads ed_, and Mirror last, because it needs the finished
 * widgets. Afterwards the handlers connected in Build pass edits to ed_, and ShowState copies its
 * state to the widgets again. The channel lists and the callsign grid are Qt models that refer to
 * data inside ed_ without copying it, so their views must be told when it changes. Ok closes the
 * dialog only when the core reports the settings as stored.
 */
#include "aprs/frm_aprs.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "editors/editor_hooks.h"
#include "editors/signal_widgets.h"
#include "model/conversions.h"
#include "platform/ui_show.h"

using SignalWidgets::Q;

namespace {

// The key filter of each box as a plain function (what SignalWidgets::FilterKey takes).
template <std::size_t... I>
constexpr auto KeyFilters(std::index_sequence<I...>) {
  // The pack expansion makes one lambda per box with the box number built in as I. A lambda
  // without captures converts to a plain function pointer, which could not carry the number at run
  // time.
  return std::array<int32_t (*)(int32_t), sizeof...(I)>{
      [](int32_t c) { return Frm_APRS_Core::TextBox1_KeyPress(static_cast<int>(I), c); }...};
}
// Entry i belongs to box i, so MakeBox may only be called with numbers below kBoxes.
constexpr auto kKeyFilters = KeyFilters(std::make_index_sequence<Frm_APRS_Core::kBoxes>());

// The cell is judged by what TrimNul leaves of it, not by its raw length.
bool HasCallSign(const std::string& cell) { return !ModShowFreFun::TrimNul(cell).empty(); }

}  // namespace

// ---- the report channel rows, one model for all eight lists ----------------------------------

class Frm_APRS::ChannelModel final : public QAbstractListModel {
 public:
  // Keeps a reference, so the list must outlive the model, and a change to it stays unknown to the
  // combo boxes until Reset.
  ChannelModel(const ChoiceLists::List& rows, QObject* parent) : QAbstractListModel(parent), rows_(rows) {}
  int rowCount(const QModelIndex& parent = {}) const override {
    // Rows of a flat list have no children, so a valid parent has to give zero.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // The row is checked against the list as it is now, since an index may date from a longer one.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto& r = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) return Q(r.text);
    if (role == Qt::UserRole) return r.value;
    return {};
  }
  // The rows have already changed in the core by the time this is called, so nothing stands
  // between begin and end. A combo box need not keep its selection over a reset, which is why
  // ShowState sets the current index of each channel list afterwards.
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  const ChoiceLists::List& rows_;
};

// ---- the callsign grid ---------------------------------------------------------------------

class Frm_APRS::GridModel final : public QAbstractTableModel {
 public:
  GridModel(Frm_APRS_Core& ed, QObject* parent) : QAbstractTableModel(parent), ed_(ed) {}
  int rowCount(const QModelIndex& parent = {}) const override {
    // Row 0 of ed_.Grid holds the titles and is served by headerData, so the model has one row
    // less than the core's grid.
    return parent.isValid() ? 0 : Frm_APRS_Core::kGridRows - 1;
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : Frm_APRS_Core::kGridCols;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role == Qt::ForegroundRole && index.column() == 0) return QColor(0, 0, 255);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    // Model rows start below the title row: model row 0 is Grid[1], model row 4 is Grid[5].
    // Whatever passes between the view and the core needs the same shift by one.
    return Q(ed_.Grid[static_cast<std::size_t>(index.row() + 1)][static_cast<std::size_t>(index.column())]);
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || section < 0 || section >= Frm_APRS_Core::kGridCols) return {};
    if (role == Qt::DisplayRole) return Q(ed_.Grid[0][static_cast<std::size_t>(section)]);
    if (role == Qt::ForegroundRole) return QColor(0, 0, 155);
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const int c = index.column();
    // An invalid index has row and column -1; it reads the title row here, and its column matches
    // none of the editable cases.
    const auto& cells = ed_.Grid[static_cast<std::size_t>(index.row() + 1)];
    // An entry without a callsign cannot be switched on nor given an SSID.
    if (c == 2 || ((c == 1 || c == 3) && HasCallSign(cells[2]))) f |= Qt::ItemIsEditable;
    return f;
  }
  // The whole row is announced, because the callsign in column 2 also decides whether columns 1
  // and 3 can be edited.
  void RowChanged(int row) { emit dataChanged(index(row, 0), index(row, Frm_APRS_Core::kGridCols - 1)); }
  // Every cell anew; an open editor stays open.
  void Refresh() {
    // A model reset would make the view drop its editors and its current cell; dataChanged only
    // has the cells read again.
    emit dataChanged(index(0, 0), index(rowCount() - 1, Frm_APRS_Core::kGridCols - 1));
    emit headerDataChanged(Qt::Horizontal, 0, Frm_APRS_Core::kGridCols - 1);
  }

 private:
  Frm_APRS_Core& ed_;
};

// The three in-place editors: opened by the core's click rule, committed when they lose the
// focus or another cell is chosen; Enter moves on as the core says.
class Frm_APRS::GridDelegate final : public QStyledItemDelegate {
 public:
  GridDelegate(Frm_APRS_Core& ed, GridModel* model, QTableView* view)
      : QStyledItemDelegate(view), ed_(ed), model_(model), view_(view) {
    // The three flags are the core's record of an open editor. Clearing them on closeEditor covers
    // each way out, including Escape, which closes without a commit.
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this] {
      ed_.Frame_Combo2 = ed_.Frame_Text3 = ed_.Frame_Combo3 = false;
    });
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    // The core decides which editor opens and is asked with its own row number, title row
    // included. The result is 2 for the text box, 1 or 3 for a combo box; with any other value no
    // editor is made and the cell stays closed.
    const int opened = ed_.GridClick(index.row() + 1, index.column());
    if (opened == 2) {
      auto* t = new QLineEdit(parent);
      t->setObjectName("Text3");
      t->setProperty("tag", "CallSign");
      t->setMaxLength(6);
      // createEditor is const while an event filter must be a non-const object, hence the cast.
      t->installEventFilter(const_cast<GridDelegate*>(this));
      return t;
    }
    if (opened == 1 || opened == 3) {
      auto* c = new QComboBox(parent);
      c->setObjectName(opened == 1 ? "ComboBox4" : "ComboBox5");
      c->setProperty("tag", opened == 1 ? "Receive Allow" : "SSID");
      // The items must be in place before setEditorData selects one of them by its index.
      for (const auto& s : (opened == 1 ? ed_.ComboBox4 : ed_.ComboBox5).items) c->addItem(Q(s));
      c->installEventFilter(const_cast<GridDelegate*>(this));
      return c;
    }
    return nullptr;
  }
  // The starting value is taken from the core's editor fields and not from the index, so it relies
  // on the GridClick call in createEditor having come first.
  void setEditorData(QWidget* editor, const QModelIndex&) const override {
    if (auto* t = qobject_cast<QLineEdit*>(editor)) {
      t->setText(Q(ed_.Text3.text));
      t->selectAll();
    } else if (auto* c = qobject_cast<QComboBox*>(editor)) {
      c->setCurrentIndex(editor->objectName() == "ComboBox4" ? ed_.ComboBox4.index : ed_.ComboBox5.index);
    }
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    // The widget's content must reach ed_ first: EditorLostFocus takes no argument and can only
    // work on what the core holds.
    Take(editor);
    ed_.EditorLostFocus();
    model_->RowChanged(index.row());
  }
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override {
    editor->setGeometry(option.rect);
  }

 protected:
  // Enter is handled here in full: the content goes to the core, the core names the next cell, the
  // editor is committed and closed, and the next one opens. Other events go to the base class,
  // which deals with Escape and with the loss of focus.
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* editor = qobject_cast<QWidget*>(o);
    if (editor && e->type() == QEvent::FocusIn) EditorHooks::HelpForControl(editor);
    if (editor && SignalWidgets::IsEnter(e)) {
      Take(editor);
      const auto next = ed_.EditorEnter();
      // Makes the view call setModelData, so this must be emitted while the editor still exists,
      // before closeEditor.
      emit commitData(editor);
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      // The core answers in grid rows with the title row counted: its cell (3, 1) is row 2, column
      // 1 of the model.
      const QModelIndex to = model_->index(next.first - 1, next.second);
      // Opening the next editor waits for the event loop, so that the present one is closed first.
      // With view_ as the context the call is dropped if the view is destroyed before then.
      QTimer::singleShot(0, view_, [v = view_, to] {
        v->setCurrentIndex(to);
        if (to.flags() & Qt::ItemIsEditable) v->edit(to);
      });
      // Swallows the key; the base class would otherwise treat Enter as a second commit.
      return true;
    }
    return QStyledItemDelegate::eventFilter(o, e);
  }

 private:
  // Copies the widget's content into the core field that belongs to it. The two combo boxes are
  // told apart by the object names given in createEditor, so the names must agree in both places.
  void Take(QWidget* editor) const {
    if (auto* t = qobject_cast<QLineEdit*>(editor)) ed_.Text3.text = t->text().toStdString();
    else if (auto* c = qobject_cast<QComboBox*>(editor))
      (editor->objectName() == "ComboBox4" ? ed_.ComboBox4 : ed_.ComboBox5).index = c->currentIndex();
  }

  Frm_APRS_Core& ed_;
  GridModel* model_;
  QTableView* view_;
};

// ---- the dialog ------------------------------------------------------------------------------

Frm_APRS::Frm_APRS(QWidget* parent) : RulesDialog(parent) {
  setObjectName("Frm_APRS");
  HelpForEveryControl();
  // The dialog fills once per opening: a return of the focus (after a message box or another
  // window) must not throw the person's edits away.
  ed_.Fill();
  // Needs the filled core, for instance for the grid titles from which the column widths are
  // worked out.
  Build();
  EditorHooks::Prepare(this, Frm_APRS_Core::kHelpTag);
  Mirror();
  // As large as the captioned content wants, within the screen; the scroll area is for what
  // a small screen cannot hold, not for a dialog opened smaller than its content.
  if (const auto* scroll = findChild<QScrollArea*>("ScrollArea")) {
    // The dialog is not shown yet, so the parent tells which screen it will be on.
    const QScreen* where = parent ? parent->screen() : screen();
    // Leaves 40 by 60 pixels of the screen free: with 1366 by 728 available the dialog gets at
    // most 1326 by 668.
    const QSize room = where ? where->availableGeometry().size() - QSize(40, 60) : sizeHint();
    const QSize want = scroll->widget()->sizeHint() + QSize(40, ok_->sizeHint().height() + 50);
    resize(std::min(want.width(), room.width()), std::min(want.height(), room.height()));
  }
  // List 5 is also the first link of the tab chain set up in Build.
  lists_[5]->setFocus();
}

QComboBox* Frm_APRS::MakeList(int i) {
  // The number i is used throughout: for the object name, the help tag, the core's click rule and
  // the slot in lists_ from which ShowState refreshes the box.
  QComboBox* box = ListBox(QString("ComboBox1_%1").arg(i), Frm_APRS_Core::ListTag(i),
                           [this, i](int index) { ed_.ComboBox1_Click(i, index); });
  lists_[static_cast<std::size_t>(i)] = box;
  // Lists 1 to 24 have a caption label of their own (the report table has column headers).
  if (i <= 24) {
    auto* label = SignalWidgets::Caption(QString("Label3_%1").arg(i), box);
    label3_[static_cast<std::size_t>(i)] = label;
  }
  return box;
}

// Makes box i and enters it in boxes_. ShowState goes through all kBoxes entries without a null
// test, so Build has to make every box, even the hidden one.
QLineEdit* Frm_APRS::MakeBox(int i) {
  auto* box = new QLineEdit;
  box->setObjectName(QString("TextBox1_%1").arg(i));
  box->setMaxLength(Frm_APRS_Core::MaxLength(i));
  // Never narrower than its text on a small screen (the content scrolls instead): a box
  // squeezed by the layout would show "0.00000" as ".00000". The long free texts show
  // their start.
  const int shown = std::min(Frm_APRS_Core::MaxLength(i), 16);
  // Room for as many wide letters as the box may hold, 16 at most, plus the frame on both sides: a
  // limit of 5 gives five letters, a limit of 40 gives sixteen.
  box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(shown, QChar('X'))) +
                       2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
  // Only the text boxes of free text take an input method.
  if (i < 4 || i > 6) SignalWidgets::GuardBox(box);
  // SetText returns the text the core has kept, and that text goes back into the box, so the two
  // agree even when the core does not take the input as typed.
  const auto keep = [this, box, i](const QString& t) { SignalWidgets::PutBack(box, Q(ed_.SetText(i, t.toStdString()))); };
  // textEdited comes only from the person's typing, not from setText, so filling the box in
  // ShowState does not call this.
  connect(box, &QLineEdit::textEdited, this, keep);
  Hear(box,
       {.filter = kKeyFilters[static_cast<std::size_t>(i)],
        .edited = keep,
        .left =
            [this, i] {
              // The rule collects its messages, and they are shown only after it has returned.
              Notices notes;
              ed_.TextBox1_LostFocus(i, notes);
              UI::Show(notes);
            },
        // The callsign boxes refuse Backspace as they refuse every key but digits and capitals.
        .key = [i](const QKeyEvent& key) { return (i == 1 || i == 2) && key.key() == Qt::Key_Backspace; }},
       Frm_APRS_Core::BoxTag(i));
  boxes_[static_cast<std::size_t>(i)] = box;
  // Boxes 1 to 10 have a caption label of their own (the frequency labels are made with
  // their row, the report IDs have a column header).
  if (i >= 1 && i <= 10) {
    auto* label = SignalWidgets::Caption(QString("Label1_%1").arg(i), box);
    label1_[static_cast<std::size_t>(i)] = label;
  }
  return box;
}

void Frm_APRS::Build() {
  auto* root = new QVBoxLayout(this);
  QScrollArea* scroll = SignalWidgets::Frameless(new QScrollArea, "ScrollArea");
  auto* content = new QWidget;
  auto* columns = new QHBoxLayout(content);
  scroll->setWidget(content);
  // Only the columns scroll; OK and Cancel are added to root later and stay in sight below them.
  root->addWidget(scroll, 1);
  // The control first: it makes its label.
  auto row = [&](QFormLayout* f, int i) {
    QComboBox* box = MakeList(i);
    f->addRow(label3_[static_cast<std::size_t>(i)], box);
  };
  // Good for boxes 1 to 10 only, as row is for lists 1 to 24: those get their label from MakeBox
  // or MakeList. Other numbers have no label there and are put together by hand.
  auto boxRow = [&](QFormLayout* f, int i) {
    QLineEdit* box = MakeBox(i);
    f->addRow(label1_[static_cast<std::size_t>(i)], box);
  };

  // Left: the timing of the beacon, the altitude, the display time and the position.
  auto* left = new QVBoxLayout;
  auto* leftForm = SignalWidgets::CaptionedForm();
  for (int i : {5, 6, 23, 8}) row(leftForm, i);
  auto* altitude = new QHBoxLayout;
  altitude->addWidget(MakeList(37));
  text1_ = KeptBox("Text1", [this](const std::string& t) -> const std::string& { return ed_.SetText1(t); },
                   {.filter = &Frm_APRS_Core::Text1_KeyPress, .left = [this] { ed_.Text1_LostFocus(); }});
  text1_->setProperty("tag", "Aprs Alt Data");
  text1_->setMaxLength(5);
  altitude->addWidget(text1_);
  // From here on label and list numbers differ: label 28 belongs to list 37, 29 to 36, 30 to 35
  // and 31 to 38.
  label3_[28] = SignalWidgets::Caption("Label3_28", lists_[37]);
  leftForm->addRow(label3_[28], altitude);
  // MakeList runs inside this statement and fills lists_[36], which the next line reads; the two
  // cannot change places.
  label3_[29] = SignalWidgets::Caption("Label3_29", MakeList(36));
  leftForm->addRow(label3_[29], lists_[36]);
  left->addLayout(leftForm);

  QGroupBox* frame10 = SignalWidgets::Group("Frame1_0");
  auto* f10 = new QVBoxLayout(frame10);
  tab_ = new QTabWidget;
  tab_->setObjectName("SSTab1");
  tab_->setProperty("tag", "ddd.ddddd");
  // A page of the position's two notations: its rows, each an option list or a text box.
  struct PageRow {
    bool box;
    int index;
  };
  auto page = [&](const char* name, std::initializer_list<PageRow> rows) {
    auto* p = new QWidget;
    p->setObjectName(name);
    auto* f = new QFormLayout(p);
    for (const PageRow& r : rows) r.box ? boxRow(f, r.index) : row(f, r.index);
    return p;
  };
  // The order of the addTab calls fixes the page numbers, which must fit kPageCaption and
  // ed_.SSTab1.current.
  tab_->addTab(page("Frame1_2", {{false, 9}, {true, 7}, {false, 10}, {false, 11}, {true, 8}, {false, 12}}),
               Frm_APRS_Core::kPageCaption[0]);
  tab_->addTab(page("Frame1_1", {{true, 9}, {false, 17}, {true, 10}, {false, 18}}), Frm_APRS_Core::kPageCaption[1]);
  // Done before currentChanged is connected, so that setting up the pages does not reach the core
  // as a click.
  tab_->setTabEnabled(0, false);
  tab_->setCurrentIndex(1);
  // Both tabs in sight where the dialog scrolls sideways (the text boxes do not let the
  // content shrink far, and the columns beside them would take the width from the tabs).
  tab_->setMinimumWidth(tab_->tabBar()->sizeHint().width() + 2 * tab_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
  connect(tab_, &QTabWidget::currentChanged, this, [this](int page) {
    // Mirror can itself change the page, through ShowState; without this test that would come back
    // here as a click and mirror again.
    if (mirroring_) return;
    // The page being left must be read before current is overwritten, because SSTab1_Click takes
    // it as its argument.
    const int previous = ed_.SSTab1.current;
    ed_.SSTab1.current = page;
    ed_.SSTab1_Click(previous);
    Mirror();
  });
  f10->addWidget(tab_);
  left->addWidget(frame10);

  // The further transmit frequencies and the pass-all switch.
  frame2_ = SignalWidgets::Group("Frame2");
  auto* f2 = SignalWidgets::CaptionedForm(frame2_);
  // Row k pairs label 12 + k with box 19 + k: the first row has Label1_12 and TextBox1_19, the
  // eighth Label1_19 and TextBox1_26, which is the last place in label1_.
  for (int k = 0; k < Frm_APRS_Core::kReports; ++k) {
    auto* label = new QLabel;
    label->setObjectName(QString("Label1_%1").arg(12 + k));
    label1_[static_cast<std::size_t>(12 + k)] = label;
    QLineEdit* box = MakeBox(19 + k);
    label->setBuddy(box);
    f2->addRow(label, box);
  }
  label3_[31] = SignalWidgets::Caption("Label3_31", MakeList(38));
  f2->addRow(label3_[31], lists_[38]);
  // The beacon frequency: never shown, yet OK reads it through its rule.
  MakeBox(0)->setParent(frame2_);
  boxes_[0]->hide();
  left->addWidget(frame2_);
  left->addStretch(1);
  columns->addLayout(left);

  // Middle: the analog beacon, the packet types and the receive list.
  frame3_ = SignalWidgets::Group("Frame3");
  auto* f3 = new QVBoxLayout(frame3_);
  auto* f3Form = SignalWidgets::CaptionedForm();
  boxRow(f3Form, 1);
  row(f3Form, 13);
  boxRow(f3Form, 2);
  row(f3Form, 14);
  boxRow(f3Form, 3);
  boxRow(f3Form, 4);
  boxRow(f3Form, 5);
  boxRow(f3Form, 6);
  label3_[30] = SignalWidgets::Caption("Label3_30", MakeList(35));
  f3Form->addRow(label3_[30], lists_[35]);
  for (int i : {1, 2, 3, 4, 7, 15, 16}) row(f3Form, i);
  f3->addLayout(f3Form);
  auto* checks = new QGridLayout;
  for (int i = 0; i < Frm_APRS_Core::kTypes; ++i) {
    QCheckBox* c = TickBox(QString("Check1_%1").arg(i), [this, i](bool on) { ed_.Check1_Click(i, on); });
    Watch(c, Frm_APRS_Core::CheckTag(i));
    checks_[static_cast<std::size_t>(i)] = c;
    checks->addWidget(c, i / 3, i % 3);
  }
  f3->addLayout(checks);
  checkBox1_ = TickBox("CheckBox1", ed_.CheckBox1);
  f3->addWidget(checkBox1_);
  grid_ = new QTableView;
  grid_->setObjectName("MSHFlexGrid1");
  // setModel and setItemDelegate do not take ownership, so model and delegate each get the view as
  // their parent and go with it.
  gridModel_ = new GridModel(ed_, grid_);
  grid_->setModel(gridModel_);
  grid_->setItemDelegate(new GridDelegate(ed_, gridModel_, grid_));
  SignalWidgets::PickGrid(grid_);
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
  grid_->horizontalHeader()->setMinimumHeight(33);  // 500 twips
  // Each column gets its basic width or its title plus 16 pixels, whichever is larger: a title of
  // 90 pixels widens column 1 from 67 to 106. The array has four widths, so a further column needs
  // one more.
  for (int c = 0; c < Frm_APRS_Core::kGridCols; ++c)
    grid_->setColumnWidth(c, std::max(std::array{33, 67, 100, 67}[static_cast<std::size_t>(c)],
                                       grid_->fontMetrics().horizontalAdvance(Q(ed_.Grid[0][static_cast<std::size_t>(c)])) + 16));
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setMinimumHeight(200);
  // Enter or F2 edits the current cell in place, where it can be edited.
  Hear(grid_, {.key = [this](const QKeyEvent& key) {
                 if (!SignalWidgets::IsEnter(&key) && key.key() != Qt::Key_F2) return false;
                 const QModelIndex cur = grid_->currentIndex();
                 // The key counts as handled even when the cell cannot be edited, so Enter on such
                 // a cell does not go on to the dialog's buttons.
                 if (cur.isValid() && (cur.flags() & Qt::ItemIsEditable)) grid_->edit(cur);
                 return true;
               }});
  connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& i) {
    // One click opens the editor. The flags are tested first because columns 1 and 3 are closed
    // while the row has no callsign.
    if (i.flags() & Qt::ItemIsEditable) grid_->edit(i);
  });
  f3->addWidget(grid_, 1);
  columns->addWidget(frame3_);

  // Right: the digital report channels.
  frame4_ = SignalWidgets::Group("Frame4");
  auto* right = new QVBoxLayout;
  auto* f4 = new QGridLayout(frame4_);
  for (int c = 0; c < 5; ++c) {
    label2_[static_cast<std::size_t>(c)] = new QLabel;
    label2_[static_cast<std::size_t>(c)]->setObjectName(QString("Label2_%1").arg(c));
    f4->addWidget(label2_[static_cast<std::size_t>(c)], 0, c);
  }
  // One model serves all the channel boxes, so the rows exist once, while each box keeps its own
  // current index.
  channelModel_ = new ChannelModel(ed_.ChannelRows, this);
  for (int k = 0; k < Frm_APRS_Core::kReports; ++k) {
    auto* number = new QLabel;
    number->setObjectName(QString("Label4_%1").arg(k));
    f4->addWidget(number, k + 1, 0);
    auto* ch = new QComboBox;
    ch->setObjectName(QString("ComboBox2_%1").arg(k));
    // Thousands of channels: the width does not follow the longest name.
    ch->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ch->setMinimumContentsLength(14);
    ch->setModel(channelModel_);
    Hear(ch, {}, "ReportChannels1-8");
    connect(ch, &QComboBox::currentIndexChanged, this, [this, k](int index) {
      // Only a choice by the person goes to the core; index changes made while mirroring are the
      // core's own state coming back.
      if (!mirroring_) ed_.ChooseChannel(k, index);
    });
    channels_[static_cast<std::size_t>(k)] = ch;
    f4->addWidget(ch, k + 1, 1);
    auto* slot = new QComboBox;
    slot->setObjectName(QString("ComboBox3_%1").arg(k));
    Hear(slot, {}, "ChannelSlot");
    connect(slot, &QComboBox::currentIndexChanged, this, [this, k](int index) {
      // A combo box reports -1 when it has no current item, for instance after being emptied; that
      // is no slot and is not passed on.
      if (!mirroring_ && index >= 0) ed_.ChooseSlot(k, index);
    });
    slots_[static_cast<std::size_t>(k)] = slot;
    f4->addWidget(slot, k + 1, 2);
    // Report row k uses box 11 + k and list 27 + k: the first row has 11 and 27, the eighth 18 and
    // 34. Layout row 0 holds the column headers, hence k + 1.
    f4->addWidget(MakeBox(11 + k), k + 1, 3);
    f4->addWidget(MakeList(27 + k), k + 1, 4);
  }
  auto* bsWait = new QHBoxLayout;
  bsWait->addStretch(1);
  // Called for what it stores: the next two lines take the label and the list from label3_ and
  // lists_.
  MakeList(24);
  bsWait->addWidget(label3_[24]);
  bsWait->addWidget(lists_[24]);
  f4->addLayout(bsWait, Frm_APRS_Core::kReports + 1, 0, 1, 5);
  right->addWidget(frame4_);
  right->addStretch(1);
  columns->addLayout(right);

  // Has to come before the tab chain, which ends with ok_ and cancel_.
  AddOkCancel(root, &Frm_APRS::Ok, &Frm_APRS_Core::CommandCANCEL_Click);

  // The tab order: down the left column, the beacon, the packet types, the grid, the report
  // table row by row, then OK and Cancel.
  QList<QWidget*> chain;
  // The chain leaves out lists 9 to 12 and boxes 7 and 8, which sit on the disabled page 0, and
  // the hidden box 0. Its loops over the report rows count to 8 by themselves and must stay in
  // step with kReports.
  for (int i : {5, 6, 23, 8, 37}) chain << lists_[static_cast<std::size_t>(i)];
  chain << text1_ << lists_[36] << tab_ << boxes_[9] << lists_[17] << boxes_[10] << lists_[18];
  for (int k = 0; k < 8; ++k) chain << boxes_[static_cast<std::size_t>(19 + k)];
  chain << lists_[38] << boxes_[1] << lists_[13] << boxes_[2] << lists_[14] << boxes_[3] << boxes_[4] << boxes_[5]
        << boxes_[6] << lists_[35];
  for (int i : {1, 2, 3, 4, 7, 15, 16}) chain << lists_[static_cast<std::size_t>(i)];
  for (auto* c : checks_) chain << c;
  chain << grid_;
  for (int k = 0; k < 8; ++k)
    chain << channels_[static_cast<std::size_t>(k)] << slots_[static_cast<std::size_t>(k)]
          << boxes_[static_cast<std::size_t>(11 + k)] << lists_[static_cast<std::size_t>(27 + k)];
  chain << lists_[24] << ok_ << cancel_;
  // Each call links just one pair, so the pairs are set from front to back to make one unbroken
  // chain.
  for (qsizetype k = 1; k < chain.size(); ++k) setTabOrder(chain[k - 1], chain[k]);
}

// Copies from the core to the widgets and never the other way, so it can be repeated after any
// rule that may have changed the state.
void Frm_APRS::ShowState() {
  setWindowTitle(Q(ed_.Caption));
  frame2_->setTitle(Q(ed_.Frame2));
  frame3_->setTitle(Q(ed_.Frame3));
  frame4_->setTitle(Q(ed_.Frame4));
  for (int i = 0; i < Frm_APRS_Core::kLists; ++i) {
    SignalWidgets::MirrorCombo(lists_[static_cast<std::size_t>(i)], ed_.ComboBox1[static_cast<std::size_t>(i)]);
  }
  // Some numbers have no label, such as 0 and 25 to 27 here and 0 and 11 in label1_, so null
  // entries are passed over.
  for (std::size_t i = 0; i < label3_.size(); ++i)
    if (label3_[i]) label3_[i]->setText(Q(ed_.Label3[i]));
  for (std::size_t i = 0; i < label1_.size(); ++i)
    if (label1_[i]) label1_[i]->setText(Q(ed_.Label1[i]));
  for (std::size_t i = 0; i < label2_.size(); ++i) label2_[i]->setText(Q(ed_.Label2[i]));
  for (int i = 0; i < Frm_APRS_Core::kBoxes; ++i) {
    QLineEdit* box = boxes_[static_cast<std::size_t>(i)];
    const auto& view = ed_.TextBox1[static_cast<std::size_t>(i)];
    // An unchanged text is left alone, since setText would move the cursor to the end and drop the
    // selection while someone is typing.
    if (box->text() != Q(view.text)) box->setText(Q(view.text));
    box->setEnabled(view.enabled);
  }
  if (text1_->text() != Q(ed_.Text1.text)) text1_->setText(Q(ed_.Text1.text));
  // The reset makes every channel box read its list anew, so it is done only when the core's
  // revision number has moved on. It must come before the loop below, which restores the
  // selections.
  if (channelRev_ != ed_.ChannelRowsRev) {
    channelModel_->Reset();
    channelRev_ = ed_.ChannelRowsRev;
  }
  for (int k = 0; k < Frm_APRS_Core::kReports; ++k) {
    channels_[static_cast<std::size_t>(k)]->setCurrentIndex(ed_.ComboBox2[static_cast<std::size_t>(k)]);
    SignalWidgets::MirrorCombo(slots_[static_cast<std::size_t>(k)], ed_.ComboBox3[static_cast<std::size_t>(k)], {.followEnabled = false});
    // These labels are kept in no member and are looked up by the object name given in Build; a
    // name changed only there would make this a null pointer.
    findChild<QLabel*>(QString("Label4_%1").arg(k))->setText(Q(ed_.Label4[static_cast<std::size_t>(k)]));
  }
  for (int i = 0; i < Frm_APRS_Core::kTypes; ++i) {
    const auto& view = ed_.Check1[static_cast<std::size_t>(i)];
    checks_[static_cast<std::size_t>(i)]->setText(Q(view.caption));
    checks_[static_cast<std::size_t>(i)]->setChecked(view.ticked);
    checks_[static_cast<std::size_t>(i)]->setVisible(view.visible);
  }
  checkBox1_->setText(Q(ed_.CheckBox1.caption));
  checkBox1_->setChecked(ed_.CheckBox1.ticked);
  checkBox1_->setVisible(ed_.CheckBox1.visible);
  tab_->setEnabled(ed_.SSTab1.enabled);
  if (tab_->currentIndex() != ed_.SSTab1.current) tab_->setCurrentIndex(ed_.SSTab1.current);
  grid_->setVisible(ed_.GridVisible);
  // The model reads ed_.Grid directly, so telling the view to read again is enough.
  gridModel_->Refresh();
  ShowButtons(ed_.CommandOK, ed_.CommandCANCEL);
}

void Frm_APRS::Ok() {
  Notices notes;
  // The messages are shown whatever the outcome, so a successful save can have something to tell
  // as well.
  const bool stored = ed_.CommandOK_Click(notes);
  UI::Show(notes);
  if (stored) {
    accept();
    return;
  }
  // Nothing was stored, so the dialog stays open and shows the core's present state. The focus
  // goes to box 11, the one in the first report row, whatever the reason was.
  Mirror();
  boxes_[11]->setFocus(Qt::OtherFocusReason);
}
