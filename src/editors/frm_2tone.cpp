/*
 * Shows the 2-tone settings on three tabs and leaves the rules about them to the editor state in
 * ed_. A signal from a widget calls a method of ed_, and Mirror then has ShowState copy the state
 * back into the widgets, with mirroring_ held so that the grid handlers ignore what the copy
 * itself causes. Typed text goes through Edited, which puts back the text a setter kept. Both
 * tables read their cells straight from ed_, and flags in ed_ decide which box lies over a cell.
 * Build has to run before the first copy, because ShowState uses the widgets without testing for
 * null.
 */
#include "editors/frm_2tone.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "editors/signal_widgets.h"

using SignalWidgets::Q;

// The cells of one table, as the editor holds them: row 0 of the editor's cells is the
// header, so model row r shows the editor's row r + 1.
class ToneGridModel final : public QAbstractTableModel {
 public:
  using Cell = std::function<const std::string&(int row, int col)>;
  // The cell function must answer for rows 0 to rows, one more than rowCount reports: headerData
  // asks for row 0, and the last model row asks for row number rows.
  ToneGridModel(int rows, int cols, Cell cell, QObject* parent)
      : QAbstractTableModel(parent), rows_(rows), cols_(cols), cell_(std::move(cell)) {}
  // A valid parent is itself a cell, and the cells of a flat table have no children, so it gets 0.
  // The column count follows the same rule.
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : cols_; }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid()) return {};
    if (role == Qt::DisplayRole) return Q(cell_(i.row() + 1, i.column()));
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role == Qt::ForegroundRole && i.column() == 0) return QColor(0, 0, 255);
    return {};
  }
  // Column titles come from the editor's row 0. The vertical header falls through to the base
  // class, which numbers the rows from 1.
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole) return Q(cell_(0, section));
    if (o == Qt::Horizontal && role == Qt::ForegroundRole) return QColor(0, 0, 155);
    return QAbstractTableModel::headerData(section, o, role);
  }
  // Reports the whole table and its header as changed, since nothing here records which cells
  // differ. The counts are fixed at construction, so no model reset is needed and the view keeps
  // its current cell and scroll position.
  void Refresh() { emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1)); emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1); }

 private:
  int rows_, cols_;
  // Called whenever a view asks for a text, so what it refers to has to live as long as a view can
  // still ask.
  Cell cell_;
};

Frm2Tone::Frm2Tone(QWidget* parent) : RulesDialog(parent) {
  setObjectName("Frm2Tone");
  Build();
  Load(Frm2Tone_Core::kHelpTag);
  lists_[0]->setFocus();
  const int rowHeight = fontMetrics().height() + 10;
  // Room for twelve more rows than the layout asks for, cut to the screen but not below sizeHint.
  // With a font 16 pixels high a row is 26, so a hint of 500 gives 500 + 312 = 812; a screen with
  // 768 available leaves 728, which becomes the height. With only 400 left the height would stay
  // 500.
  const int wanted = sizeHint().height() + rowHeight * 12;
  // The dialog is not shown yet, so its own screen may not be the one it opens on; the parent's is
  // asked first.
  const QScreen* where = parent ? parent->screen() : screen();
  const int room = where ? where->availableGeometry().height() - 40 : wanted;
  resize(std::max(sizeHint().width(), 560), std::max(sizeHint().height(), std::min(wanted, room)));
}

// The length limit holds for texts set by code too, since QLineEdit cuts whatever is longer than
// its maximum.
QLineEdit* Frm2Tone::MakeLine(const char* name, int maxLength, Hearing how) {
  QLineEdit* e = TypedBox(name, [this](QLineEdit* box, const QString& t) { Edited(box, t); }, std::move(how));
  e->setMaxLength(maxLength);
  return e;
}

QWidget* Frm2Tone::BuildEncodeTab() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* form = SignalWidgets::CaptionedForm();
  // The index ties a list and its caption to ComboBox1[i] and Label1[i] of the state. ShowState
  // walks both arrays without a null test, so all five slots must be filled here.
  for (int i = 0; i < 5; ++i) {
    auto* box = ChoiceBox(QString("ComboBox1_%1").arg(i), ed_.ComboBox1[static_cast<std::size_t>(i)]);
    Watch(box, Frm2Tone_Core::ListTag(i));
    auto* label = SignalWidgets::Caption(QString("Label1_%1").arg(i), box);
    lists_[static_cast<std::size_t>(i)] = box;
    listLabels_[static_cast<std::size_t>(i)] = label;
    form->addRow(label, box);
  }
  check1_ = TickBox("Check1", ed_.Check1);
  Watch(check1_, "Side Tone");
  form->addRow(QString(), check1_);
  v->addLayout(form);

  grid1_ = new QTableView;
  grid1_->setObjectName("MSHFlexGrid1");
  // The lambda holds the state itself rather than the dialog, so the model does not depend on the
  // dialog's own members. Its declared return type is needed: without it the lambda would return a
  // copy, and the reference that Cell hands on would point to a string already destroyed.
  model1_ = new ToneGridModel(Frm2Tone_Core::kEncRows, 4,
                              [&ed = ed_](int r, int c) -> const std::string& { return ed.Grid1[r][c]; }, this);
  grid1_->setModel(model1_);
  v->addWidget(grid1_, 1);
  text1_ = MakeLine("Text1", 6, {.filter = &Frm2Tone_Core::ToneKeyPress, .enter = [this] { ed_.Text1_Enter(); }});
  text3_ = MakeLine("Text3", 7, {.filter = &Frm2Tone_Core::NameKeyPress, .enter = [this] { ed_.Text3_Enter(); }});
  OverCell(grid1_, "Frame_Text1", text1_, ed_.Frame_Text1, ed_.EncEditRow, ed_.EncEditCol);
  OverCell(grid1_, "Frame_Text3", text3_, ed_.Frame_Text3, ed_.EncEditRow, ed_.EncEditCol);
  // setModel creates the selection model heard here, so this has to follow it. The mirroring_ test
  // keeps the setCurrentIndex in ShowState from entering a cell as if the person had moved there.
  connect(grid1_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
    if (mirroring_ || !i.isValid()) return;
    ed_.Grid1_EnterCell(i.row() + 1, i.column());
    Mirror();
  });
  // Pressing another cell fires currentChanged at once and clicked only on release, so by then the
  // cell's editor may already be open and the click has nothing left to do.
  connect(grid1_, &QTableView::clicked, this, [this](const QModelIndex& i) {
    if (mirroring_ || !i.isValid()) return;
    // A click on the cell already current opens its editor again (after a scroll closed it).
    if (ed_.Frame_Text1 || ed_.Frame_Text3) return;
    ed_.Grid1_EnterCell(i.row() + 1, i.column());
    Mirror();
  });
  for (QScrollBar* bar : {grid1_->verticalScrollBar(), grid1_->horizontalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, Forward([this](int) { ed_.Grid1_Scroll(); }));
  return page;
}

QWidget* Frm2Tone::BuildDecodeSettingsTab() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  response_ = ChoiceBox("ComboBox2_0", ed_.ComboBox2[0]);
  Hear(response_);
  responseLabel_ = new QLabel;
  responseLabel_->setObjectName("Label2_0");
  form->addRow(responseLabel_, response_);
  // Only the first two Text2 boxes belong to this tab; the other two are in-cell editors of the
  // decode table. The handlers copy i because they run after the loop has ended.
  for (int i = 0; i < 2; ++i) {
    text2_[static_cast<std::size_t>(i)] =
        MakeLine(i == 0 ? "Text2_0" : "Text2_1", 6,
                 {.filter = &Frm2Tone_Core::ToneKeyPress,
                  .left = [this, i] { ed_.Text2_LostFocus(i); },
                  .arrived = [this, i] { ed_.Text2_GotFocus(i); }});
    toneLabels_[static_cast<std::size_t>(i)] = new QLabel;
    toneLabels_[static_cast<std::size_t>(i)]->setObjectName(QString("Label3_%1").arg(i));
    form->addRow(toneLabels_[static_cast<std::size_t>(i)], text2_[static_cast<std::size_t>(i)]);
  }
  return page;
}

QWidget* Frm2Tone::BuildDecodeTableTab() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  grid2_ = new QTableView;
  grid2_->setObjectName("MSHFlexGrid2");
  model2_ = new ToneGridModel(Frm2Tone_Core::kDecRows, 5,
                              [&ed = ed_](int r, int c) -> const std::string& { return ed.Grid2[r][c]; }, this);
  grid2_->setModel(model2_);
  // The focus reaching the decode table, or a press in it, activates it (which stores an open
  // editor); Enter opens the current cell's editor.
  const auto activate = Forward([this] { ed_.Grid2_Activate(); });
  Hear(grid2_, {.enter =
                    [this] {
                      const QModelIndex i = grid2_->currentIndex();
                      // With no current cell, Enter opens row 1, column 1: the first row below the
                      // header, past column 0.
                      ed_.Grid2_Open(i.isValid() ? i.row() + 1 : 1, i.isValid() ? i.column() : 1);
                    },
                .arrived = activate});
  Hear(grid2_->viewport(), {.pressed = activate});
  v->addWidget(grid2_, 1);
  // Enter in an editor of the decode table ends the edit.
  const auto decode = [this] { ed_.DecodeEditor_Enter(); };
  text2_[2] = MakeLine("Text2_2", 6, {.filter = &Frm2Tone_Core::ToneKeyPress, .enter = decode});
  text2_[3] = MakeLine("Text2_3", 6, {.filter = &Frm2Tone_Core::ToneKeyPress, .enter = decode});
  combo2_1_ = ChoiceBox("ComboBox2_1", ed_.ComboBox2[1]);
  Hear(combo2_1_, {.enter = decode});
  text4_ = MakeLine("Text4", 7, {.filter = &Frm2Tone_Core::NameKeyPress, .enter = decode});
  OverCell(grid2_, "Frame_Text2_2", text2_[2], ed_.Frame_Text2[2], ed_.DecEditRow, ed_.DecEditCol);
  OverCell(grid2_, "Frame_Text2_3", text2_[3], ed_.Frame_Text2[3], ed_.DecEditRow, ed_.DecEditCol);
  OverCell(grid2_, "Frame_Combo2", combo2_1_, ed_.Frame_Combo2, ed_.DecEditRow, ed_.DecEditCol);
  OverCell(grid2_, "Frame_Text4", text4_, ed_.Frame_Text4, ed_.DecEditRow, ed_.DecEditCol);
  OpenCellOnDoubleClick(grid2_, &Frm2Tone_Core::Grid2_Open);
  for (QScrollBar* bar : {grid2_->verticalScrollBar(), grid2_->horizontalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, Forward([this](int) { ed_.Grid2_Activate(); }));
  return page;
}

// The pages are built first because the steps after them work on the grids and boxes they create.
// The tabs have no captions until ShowState sets them.
void Frm2Tone::Build() {
  auto* root = new QVBoxLayout(this);
  tabs_ = new QTabWidget;
  tabs_->setObjectName("SSTab1");
  tabs_->addTab(BuildEncodeTab(), QString());
  tabs_->addTab(BuildDecodeSettingsTab(), QString());
  tabs_->addTab(BuildDecodeTableTab(), QString());
  // The tab strip taking the focus activates the decode table as well.
  Hear(tabs_->tabBar(), {.arrived = Forward([this] { ed_.Grid2_Activate(); }), .enterMovesOn = false});
  // Connected after the tabs are added: adding the first one makes it current and emits this
  // signal, which would reach the editor in the middle of the set-up.
  connect(tabs_, &QTabWidget::currentChanged, this, Forward([this](int) { ed_.Grid2_Activate(); }));
  root->addWidget(tabs_, 1);
  AddOkCancel(root, &Frm2Tone_Core::CommandOK_Click, &Frm2Tone_Core::CommandCANCEL_Click);

  for (QTableView* t : {grid1_, grid2_}) {
    SignalWidgets::PickGrid(t);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    t->horizontalHeader()->setMinimumHeight(t->fontMetrics().height() * 2);
    t->setColumnWidth(0, t->fontMetrics().horizontalAdvance("0000"));
  }
  for (int c = 1; c < 4; ++c) grid1_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
  // The tones and the response as wide as their headers and texts; the name takes the rest.
  for (int c = 1; c < 4; ++c) grid2_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  grid2_->horizontalHeader()->setStretchLastSection(true);
  // Six rows at least; a larger screen shows most of the tables at once (see the constructor).
  const int rowHeight = fontMetrics().height() + 10;
  // With a font 16 pixels high in both places, a row is 26 and the header at least 32, so the
  // minimum is 6 * 26 + 32 + 4 = 192.
  for (QTableView* t : {grid1_, grid2_}) {
    t->verticalHeader()->setDefaultSectionSize(rowHeight);
    t->setMinimumHeight(rowHeight * 6 + t->horizontalHeader()->minimumHeight() + 4);
  }
  setMinimumWidth(520);

  QList<QWidget*> chain{lists_[0], lists_[1], lists_[2], lists_[3], lists_[4], check1_, grid1_, text1_, text3_,
                        response_, text2_[0], text2_[1], grid2_, text2_[2], text2_[3], combo2_1_, text4_, ok_, cancel_};
  // Each call links two neighbours only, so the pairs run from front to back to form one chain. Qt
  // wants both widgets in the same window, hence after the pages are in the dialog.
  for (qsizetype k = 1; k < chain.size(); ++k) setTabOrder(chain[k - 1], chain[k]);
}

void Frm2Tone::ShowState() {
  setWindowTitle(Q(ed_.Caption));
  tabs_->setTabText(0, Q(ed_.TabCaption[0]));
  tabs_->setTabText(1, Q(ed_.TabCaption[1]));
  tabs_->setTabText(2, Q(ed_.TabCaption[2]));
  // A hidden tab keeps its index, so the decode table stays at 2 either way.
  tabs_->setTabVisible(1, ed_.Tab1Visible);
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    SignalWidgets::MirrorCombo(lists_[i], ed_.ComboBox1[i], {.followEnabled = false});
    listLabels_[i]->setText(Q(ed_.Label1[i]));
  }
  check1_->setText(Q(ed_.Check1.caption));
  check1_->setChecked(ed_.Check1.ticked);
  SignalWidgets::MirrorCombo(response_, ed_.ComboBox2[0], {.followEnabled = false});
  SignalWidgets::MirrorCombo(combo2_1_, ed_.ComboBox2[1], {.followEnabled = false});
  responseLabel_->setText(Q(ed_.Label2_0));
  toneLabels_[0]->setText(Q(ed_.Label3[0]));
  toneLabels_[1]->setText(Q(ed_.Label3[1]));
  for (std::size_t i = 0; i < text2_.size(); ++i)
    if (text2_[i]->text() != Q(ed_.Text2[i])) text2_[i]->setText(Q(ed_.Text2[i]));
  // Texts are set only where they differ, because setText moves the cursor to the end and clears
  // the undo history, which would disturb someone typing in the middle of a text.
  if (text1_->text() != Q(ed_.Text1)) text1_->setText(Q(ed_.Text1));
  if (text3_->text() != Q(ed_.Text3)) text3_->setText(Q(ed_.Text3));
  if (text4_->text() != Q(ed_.Text4)) text4_->setText(Q(ed_.Text4));
  model1_->Refresh();
  model2_->Refresh();
  // The state's rows count the header, so its row 1 is model row 0. A new current cell can scroll
  // the grid, so this comes before PlaceCellEditors.
  grid1_->setCurrentIndex(model1_->index(ed_.Grid1Row - 1, ed_.Grid1Col));
  grid2_->setCurrentIndex(model2_->index(ed_.Grid2Row - 1, ed_.Grid2Col));
  PlaceCellEditors();
  ShowButtons(ed_.CommandOK, ed_.CommandCANCEL);

  using Focus = Frm2Tone_Core::Focus;
  // Comes after PlaceCellEditors because a box in a frame that is still hidden cannot take the
  // focus at once.
  TakeFocusRequest(ed_.FocusRequest, {{Focus::Text1, text1_},
                                      {Focus::Text3, text3_},
                                      {Focus::Text2_2, text2_[2]},
                                      {Focus::Text2_3, text2_[3]},
                                      {Focus::ComboBox2_1, combo2_1_},
                                      {Focus::Text4, text4_},
                                      {Focus::Grid2, grid2_}});
}

// Finds the setter by comparing the box with the members, so a box added to the dialog needs a
// branch here or its text never reaches the editor. The setter returns the text it kept, which may
// differ from what was typed, and PutBack gets that text; a box without a branch is left as it is.
void Frm2Tone::Edited(QLineEdit* box, const QString& text) {
  const std::string t = text.toStdString();
  const std::string* kept = nullptr;
  if (box == text1_) kept = &ed_.SetText1(t);
  else if (box == text3_) kept = &ed_.SetText3(t);
  else if (box == text4_) kept = &ed_.SetText4(t);
  else
    for (int i = 0; i < 4; ++i)
      if (box == text2_[static_cast<std::size_t>(i)]) kept = &ed_.SetText2(i, t);
  if (kept) SignalWidgets::PutBack(box, Q(*kept));
}
