/*
 * Shows three tables and the in-cell editors laid over them, while the core object ed_ holds the
 * cell texts, the lists, the open editor's position and the focus wishes. User actions go to ed_
 * as calls, and ShowState then copies the core's state back into the widgets. The tables read
 * their texts straight from the core through OneKeyGridModel, so they repaint only after a
 * Refresh. While mirroring_ is set, the grid, tab and first combo handlers ignore signals, as
 * these come from the program and not from the user. Build has to run before anything touches the
 * grids, and Form_Load before the columns are measured.
 */
#include "app/frm_onekey.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/combo_helpers.h"
#include "app/forms.h"
#include "app/quick_help.h"
#include "editors/cell_editor.h"
#include "editors/frm_contact_sel.h"
#include "editors/signal_widgets.h"

using SignalWidgets::Q;

// One grid of the dialog: model row r is the core's row r + 1 (row 0 of the core holds the
// headers), model column c the core's column c (column 0 the row titles). A locked cell is
// drawn in the colours of a button face with disabled text.
class OneKeyGridModel final : public QAbstractTableModel {
 public:
  OneKeyGridModel(const Frm_OneKey_Core& core, int grid, QObject* parent)
      : QAbstractTableModel(parent), core_(core), g_(static_cast<std::size_t>(grid)) {}
  int rowCount(const QModelIndex& p = {}) const override {
    // The core's header row is not counted, as headerData serves it. A valid parent gives 0
    // because the cells of a table have no children.
    return p.isValid() ? 0 : Frm_OneKey_Core::kRows[g_] - 1;
  }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : Frm_OneKey_Core::kCols[g_]; }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid()) return {};
    // View row 0 with column 4 reads Cells[g_][1][4]: only the row is shifted, the column is not.
    const auto row = static_cast<std::size_t>(i.row() + 1), col = static_cast<std::size_t>(i.column());
    // The test of g_ comes first, so Locked is never indexed with the rows and columns of the
    // other two grids.
    const bool locked = g_ == 2 && core_.Locked[row][col];
    switch (role) {
      case Qt::DisplayRole: return Q(core_.Cells[g_][row][col]);
      case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
      case Qt::BackgroundRole:
        // The title column shares the button background with locked cells but keeps the normal
        // text colour.
        if (locked || col == 0) return QApplication::palette().brush(QPalette::Button);
        return {};
      case Qt::ForegroundRole:
        if (locked) return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
      case Qt::ToolTipRole:
        // Targets and contents can be longer than their cells.
        return col >= 4 && g_ == 2 ? QVariant(Q(core_.Cells[g_][row][col])) : QVariant();
      default: return {};
    }
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
      return Q(core_.Cells[g_][0][static_cast<std::size_t>(section)]);
    // The row headers end up here; Qt's default numbers them from 1, which matches the core's row
    // numbers.
    return QAbstractTableModel::headerData(section, o, role);
  }
  // Announces all cells and headers as changed without resetting the model, so the view keeps its
  // current cell and selection.
  void Refresh() {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  }

 private:
  // Read afresh at each request, not copied: a change in the core stays unseen until Refresh is
  // called.
  const Frm_OneKey_Core& core_;
  std::size_t g_;
};

Frm_OneKey::Frm_OneKey(QWidget* parent) : RulesDialog(parent) {
  setObjectName("Frm_OneKey");
  setModal(true);
  Tags::Set(this, Frm_OneKey_Core::kHelpTag);
  AppForms::PrepareDialog(this, Frm_OneKey_Core::kHelpTag);
  ed_.ShowContactPicker = [this] {
    // The picker is modal and exec returns only when it closes, so the core's step that asked for
    // it waits until then.
    Frm_Contact_Sel picker(this);
    picker.exec();
  };
  Build();
  ed_.Form_Load();
  {
    // The hold keeps the currentChanged handlers from passing these starting cells to the core as
    // if the user had picked them. Column 1 is the first one after the row titles.
    const auto held = mirroring_.Hold();
    for (QTableView* t : grids_) t->setCurrentIndex(t->model()->index(0, 1));
  }
  Mirror();
  Tags::Set(tabs_, Frm_OneKey_Core::TabHelpKey(0));
  // Must come before the width is added up below, since that sum uses the column widths set here.
  SizeColumns();

  // Wide enough for the key grid's columns, high enough for all its rows where the screen
  // allows.
  int width = grids_[2]->verticalScrollBar()->sizeHint().width() + 8;
  for (int c = 0; c < Frm_OneKey_Core::kCols[2]; ++c) width += grids_[2]->columnWidth(c);
  const int rowHeight = grids_[2]->verticalHeader()->defaultSectionSize();
  const int height = sizeHint().height() + rowHeight * (Frm_OneKey_Core::kKeys - 4);
  QSize avail(1024, 768);
  if (QScreen* s = parent ? parent->screen() : screen()) avail = s->availableGeometry().size();
  // The screen limit is applied last and wins over the wish: on an available area of 1024 x 768
  // the dialog gets at most 1016 x 728.
  resize(std::min(std::max(width + 40, sizeHint().width()), avail.width() - 8),
         std::min(height, avail.height() - 40));
}

// `shown` has to refer to a member of the core, not to a temporary, because the flag is looked at
// again whenever the editors are placed.
void Frm_OneKey::CellEditor(int g, const QString& name, QWidget* editor, const bool& shown) {
  // Enter (not the contact button's own), Tab and Backtab go back to the grid, which stores
  // the edit; Esc leaves it unstored.
  const auto store = [this] { LeaveEditor(true); };
  const bool button = qobject_cast<QPushButton*>(editor) != nullptr;
  Hear(editor, {.enter = button ? std::function<void()>() : store,
                .escape = [this] { LeaveEditor(false); },
                .tab = store,
                .enterMovesOn = false});
  const auto gi = static_cast<std::size_t>(g);
  // The unary plus turns each lambda into a plain function pointer; without it the two branches
  // would have different types and the choice would not compile.
  OverCell(grids_[gi], name, editor, shown, ed_.EditRow[gi], ed_.EditCol[gi],
           button ? +[](const QRect& cell) { return Mod_Show_CBL::MoveCtrlToGridCell(cell, true); }
                  : +[](const QRect& cell) { return Mod_Show_CBL::MoveCtrlToGridCell(cell, false); });
}

void Frm_OneKey::Build() {
  auto* root = new QVBoxLayout(this);
  tabs_ = new QTabWidget;
  tabs_->setObjectName("SSTab1");
  // The tab strip taking the focus stores an open editor and shows the tab's help.
  Hear(tabs_->tabBar(), {.arrived = Forward([this] {
                           ed_.SSTab1_GotFocus();
                           Tags::Set(tabs_, QString::fromStdString(ed_.TabTag));
                           Mod_KVT_Tree::ShowHelpForControl(tabs_);
                         }),
                         .enterMovesOn = false});
  root->addWidget(tabs_, 1);

  // At least 28 pixels: a font height of 16 would give 26 and is raised to 28, one of 20 gives 30.
  const int rowHeight = std::max(fontMetrics().height() + 10, 28);
  for (int g = 0; g < Frm_OneKey_Core::kGrids; ++g) {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* t = new QTableView;
    t->setObjectName(QString("MSHFlexGrid1_%1").arg(g));
    models_[static_cast<std::size_t>(g)] = new OneKeyGridModel(ed_, g, this);
    t->setModel(models_[static_cast<std::size_t>(g)]);
    SignalWidgets::PickGrid(t);
    t->verticalHeader()->setDefaultSectionSize(rowHeight);
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    t->horizontalHeader()->setMinimumHeight(fontMetrics().height() * 2 + 6);
    // The focus reaching a grid stores an open editor; Enter opens the current cell's.
    Hear(t, {.enter =
                 [this, g] {
                   // The grid's current cell is handed over first, because OpenEditor is told only
                   // the grid and not the cell. View row 4 becomes core row 5.
                   const QModelIndex i = grids_[static_cast<std::size_t>(g)]->currentIndex();
                   if (i.isValid()) ed_.SetCurrentCell(g, i.row() + 1, i.column());
                   ed_.OpenEditor(g);
                 },
             .arrived = Forward([this, g] {
               ed_.Grid_GotFocus(g);
               Mod_KVT_Tree::ShowHelpForControl(grids_[static_cast<std::size_t>(g)]);
             })});
    v->addWidget(t);
    grids_[static_cast<std::size_t>(g)] = t;
    tabs_->addTab(page, QString());
    // The selection model exists only once setModel has run, so this connection cannot move above
    // it.
    connect(t->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, g](const QModelIndex& i) {
      if (!mirroring_ && i.isValid()) ed_.SetCurrentCell(g, i.row() + 1, i.column());
    });
    connect(t, &QTableView::doubleClicked, this, [this, g](const QModelIndex& i) {
      if (!i.isValid()) return;
      ed_.SetCurrentCell(g, i.row() + 1, i.column());
      OpenCurrent(g);
    });
    // Scrolling moves the cells but not the frames lying over them, so an open editor has to be
    // placed again; a resized column calls for the same.
    for (QScrollBar* bar : {t->verticalScrollBar(), t->horizontalScrollBar()})
      connect(bar, &QScrollBar::valueChanged, this, [this] { PlaceCellEditors(); });
    connect(t->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { PlaceCellEditors(); });
  }
  for (QTableView* t : grids_) t->horizontalHeader()->setStretchLastSection(true);

  // Lists 0 and 1 belong to grid 0, lists 2 to 7 to grid 2. The grids must exist by now, since
  // CellEditor looks them up.
  for (int k = 0; k < 8; ++k) {
    auto* c = new QComboBox;
    c->setObjectName(QString("ComboBox1_%1").arg(k));
    combo1_[static_cast<std::size_t>(k)] = c;
    CellEditor(k < 2 ? 0 : 2, QString("Frame_Combo1_%1").arg(k), c, ed_.Frame_Combo1[static_cast<std::size_t>(k)]);
    connect(c, &QComboBox::currentIndexChanged, this, [this, k](int pos) {
      if (!mirroring_) ed_.ChooseCombo1(k, pos);
    });
  }
  combo2_ = new QComboBox;
  combo2_->setObjectName("ComboBox2");
  CellEditor(2, "Frame_Combo2", combo2_, ed_.Frame_Combo2);
  connect(combo2_, &QComboBox::currentIndexChanged, this, Forward([this](int pos) { ed_.ChooseCombo2(pos); }));
  text1_ = new QLineEdit;
  text1_->setObjectName("TextBox1");
  text1_->setMaxLength(32);
  CellEditor(1, "Frame_Text1", text1_, ed_.Frame_Text1);
  // textEdited reports only the user's typing, not setText, so writing the core's answer back does
  // not call this handler again.
  connect(text1_, &QLineEdit::textEdited, this, [this](const QString& t) {
    SignalWidgets::PutBack(text1_, Q(ed_.SetTextBox1(t.toStdString())));
  });
  contact_ = new QPushButton;
  contact_->setObjectName("Command_Contact");
  CellEditor(2, "Frame_Command_Contact", contact_, ed_.Frame_Command_Contact);
  connect(contact_, &QPushButton::clicked, this, [this] {
    ed_.Command_Contact_Click();
    Mirror();
    contact_->setFocus();
  });

  AddOkCancel(root, &Frm_OneKey_Core::CommandOK_Click, &Frm_OneKey_Core::CommandCancel_Click);
  cancel_->setObjectName("CommandCancel");
  ok_->setDefault(true);
  // OK or Cancel taking the focus stores an open editor; their Enter is their own.
  for (QPushButton* b : {ok_, cancel_})
    Hear(b, {.arrived = Forward([this] { ed_.Command_GotFocus(); }), .enterMovesOn = false});
  // A tab can change while the strip already has the focus, for instance by an arrow key, and then
  // no arrival is heard. The strip's focus step is therefore run here as well, and the help tag is
  // read after it.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int t) {
    if (mirroring_) return;
    ed_.SSTab1_Click(t);
    ed_.SSTab1_GotFocus();
    Tags::Set(tabs_, QString::fromStdString(ed_.TabTag));
    Mod_KVT_Tree::ShowHelpForControl(tabs_);
    Mirror();
  });
  // The in-cell editors are left out of the chain because Tab inside one leads back to its grid.
  QList<QWidget*> chain{tabs_->tabBar(), grids_[0], grids_[1], grids_[2], ok_, cancel_};
  for (qsizetype k = 1; k < chain.size(); ++k) setTabOrder(chain[k - 1], chain[k]);
}

// Runs once, from the constructor, so texts that grow later do not widen their columns.
void Frm_OneKey::SizeColumns() {
  // Each column as wide as its header, its texts and the items of its editor (a list needs
  // room for its arrow); the text columns about 5000 twips, the title columns at least 600
  // (the key names 900).
  const QFontMetrics fm = grids_[0]->fontMetrics();
  // The unit for the minimum widths is one average character, at least 1 pixel. With 7 pixels, a
  // title column gets at least 42, that of grid 2 63, and a text column 280.
  const int pad = 16, arrow = 28, twips100 = std::max(1, fm.averageCharWidth());
  auto widest = [&](const EditView::Combo& c) {
    int w = 0;
    for (const auto& t : c.items) w = std::max(w, fm.horizontalAdvance(Q(t)));
    return w + arrow;
  };
  for (int g = 0; g < Frm_OneKey_Core::kGrids; ++g) {
    QTableView* t = grids_[static_cast<std::size_t>(g)];
    const auto& cells = ed_.Cells[static_cast<std::size_t>(g)];
    for (int c = 0; c < Frm_OneKey_Core::kCols[static_cast<std::size_t>(g)]; ++c) {
      int w = 0;
      // Row 0 of the core is among these rows, so the header is measured along with the texts.
      for (const auto& row : cells) w = std::max(w, fm.horizontalAdvance(Q(row[static_cast<std::size_t>(c)])));
      if (g == 0 && c == 1) w = std::max(w, widest(ed_.ComboBox1[0]));
      // Columns 1, 2 and 3 are measured with lists 2, 3 and 4.
      if (g == 2 && c >= 1 && c <= 3) w = std::max(w, widest(ed_.ComboBox1[static_cast<std::size_t>(c + 1)]));
      if (g == 2 && c == 4) w = std::max(w, fm.horizontalAdvance("QuickCall 4") + arrow);
      if (g == 2 && c == 5) w = std::max(w, widest(ed_.ComboBox1[6]));
      w += pad;
      if (c == 0) w = std::max(w, (g == 2 ? 9 : 6) * twips100);
      if ((g == 1 && c == 1) || (g == 2 && c == 6)) w = std::max(w, 40 * twips100);
      t->setColumnWidth(c, w);
    }
  }
}

void Frm_OneKey::ShowState() {
  setWindowTitle(Q(ed_.Caption));
  for (int t = 0; t < Frm_OneKey_Core::kGrids; ++t) tabs_->setTabText(t, Q(ed_.TabCaption[static_cast<std::size_t>(t)]));
  ShowButtons(ed_.CommandOK, ed_.CommandCancel);
  for (OneKeyGridModel* m : models_) m->Refresh();
  for (std::size_t k = 0; k < combo1_.size(); ++k) SignalWidgets::MirrorCombo(combo1_[k], ed_.ComboBox1[k]);
  SignalWidgets::MirrorCombo(combo2_, ed_.ComboBox2);
  // Set only when different, because setText would move the cursor to the end on each refresh
  // while the user types in the middle.
  if (text1_->text() != Q(ed_.TextBox1)) text1_->setText(Q(ed_.TextBox1));
  contact_->setText(Q(ed_.Command_Contact.caption));
  contact_->setToolTip(Q(ed_.Command_Contact.toolTip));
  // Comes before the focus request, so that the editor meant to get the focus is already in place.
  PlaceCellEditors();
  using Focus = Frm_OneKey_Core::Focus;
  // The whole table is built even when another editor is asked for, so the list number is clamped
  // to stay inside combo1_: -1 becomes 0.
  TakeFocusRequest(ed_.FocusRequest, {{Focus::Combo1, combo1_[static_cast<std::size_t>(std::clamp(ed_.FocusCombo1, 0, 7))]},
                                      {Focus::Combo2, combo2_},
                                      {Focus::Text1, text1_},
                                      {Focus::Command_Contact, contact_}});
}

void Frm_OneKey::OpenCurrent(int g) {
  ed_.OpenEditor(g);
  Mirror();
}

// The grid number is copied first, so the calls below cannot change which grid gets the focus.
// Outside the range of grids there is nothing to leave.
void Frm_OneKey::LeaveEditor(bool store) {
  const int g = ed_.EditGrid;
  if (g < 0 || g >= Frm_OneKey_Core::kGrids) return;
  // Hiding comes before Grid_GotFocus, which would otherwise store the edit that Esc is meant to
  // drop.
  if (!store) ed_.HideEditors();
  ed_.Grid_GotFocus(g);
  Mirror();
  grids_[static_cast<std::size_t>(g)]->setFocus(Qt::OtherFocusReason);
}
