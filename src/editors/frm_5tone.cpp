/*
 * Shows the 5-tone settings in one scrolling window: option lists and codes above, the table of
 * encode IDs below them and a reading text at the side. Widgets pass what the person does to ed_,
 * and Mirror copies the state back through ShowState; handlers that could be set off by that copy
 * test mirroring_ first. Focus requests wait for AfterMirror, so that leaving a box is heard as
 * usual. The table is edited through boxes laid over its cells, and only the rows marked in
 * ed_.ChangedRows are repainted. The widgets must be built before Load, and the table can be
 * measured only after it, when the header texts exist.
 */
#include "editors/frm_5tone.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/frm_special.h"
#include "editors/signal_widgets.h"
#include "model/lang.h"

using SignalWidgets::Q;

// The cells of the encode ID grid as the editor holds them: model row r is grid row r + 1.
class FiveToneGridModel final : public QAbstractTableModel {
 public:
  // Reads the editor on every request and keeps no copy of the cells, so the editor has to outlive
  // any view that still asks.
  FiveToneGridModel(const Frm5Tone_Core& ed, QObject* parent) : QAbstractTableModel(parent), ed_(ed) {}
  // Grid holds one row more than this, because its row 0 is the header.
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : Frm5Tone_Core::kRows; }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : Frm5Tone_Core::kCols; }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid()) return {};
    // The shift past the header: model row 0 shows Grid[1], and the last model row shows
    // Grid[kRows].
    if (role == Qt::DisplayRole) return Q(ed_.Grid[static_cast<std::size_t>(i.row() + 1)][static_cast<std::size_t>(i.column())]);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role == Qt::ForegroundRole && i.column() == 0) return QColor(0, 0, 255);
    return {};
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    // The section is checked because it indexes Grid directly; one out of range goes to the base
    // class instead of reading past the row.
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Frm5Tone_Core::kCols)
      return Q(ed_.Grid[0][static_cast<std::size_t>(section)]);
    if (o == Qt::Horizontal && role == Qt::ForegroundRole) return QColor(0, 0, 155);
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return QAbstractTableModel::headerData(section, o, role);
  }
  // Repaints the rows the editor marked, in runs of neighbouring rows.
  void Refresh(std::bitset<Frm5Tone_Core::kRows + 1>& changed) {
    // Most copies of the state need not touch the table, so with no marks no signal is sent.
    if (changed.none()) return;
    if (changed.test(0)) emit headerDataChanged(Qt::Horizontal, 0, Frm5Tone_Core::kCols - 1);
    // With rows 3, 4, 5 and 9 marked, the run starting at 3 ends at 5 and is sent as model rows 2
    // to 4; the loop then goes on at 6 and sends model row 8 alone.
    for (int r = 1; r <= Frm5Tone_Core::kRows; ++r) {
      if (!changed.test(static_cast<std::size_t>(r))) continue;
      int end = r;
      while (end < Frm5Tone_Core::kRows && changed.test(static_cast<std::size_t>(end + 1))) ++end;
      // Only the display role is named, since the alignment and the colours depend on the column
      // and not on the cell's content.
      emit dataChanged(index(r - 1, 0), index(end - 1, Frm5Tone_Core::kCols - 1), {Qt::DisplayRole});
      r = end;
    }
    // The marks belong to the editor and are used up here; left standing, they would repaint the
    // same rows at each later copy.
    changed.reset();
  }

 private:
  // Held as const, so the model cannot clear the marks through it; that is why Refresh is handed
  // the bitset separately.
  const Frm5Tone_Core& ed_;
};

Frm5Tone::Frm5Tone(QWidget* parent) : RulesDialog(parent) {
  setObjectName("Frm5Tone");
  Build();
  Load(Frm5Tone_Core::kHelpTag);
  // Each column at least as wide as its header's text.
  for (int c : {0, 1, 2, 4, 5}) {
    // Measured after Load, because the header texts come from the editor's row 0. Column 3 is
    // hidden and left out here and in the sum below.
    const int header = grid_->fontMetrics().horizontalAdvance(Q(ed_.Grid[0][static_cast<std::size_t>(c)])) + 16;
    grid_->setColumnWidth(c, std::max(grid_->columnWidth(c), header));
  }
  // And the table wide enough for all of them, so the last one ("Display Name") is not cut
  // where the window is narrow.
  int columns = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
  for (int c : {0, 1, 2, 4, 5}) columns += grid_->columnWidth(c);
  grid_->setMinimumWidth(std::max(grid_->minimumWidth(), columns));
  // As large as the content wants, within the screen; the frame scrolls in what remains.
  const QScreen* where = parent ? parent->screen() : screen();
  // Leaves 40 pixels of width and 60 of height free on the screen. Without a screen the size hint
  // is the limit.
  const QSize room = where ? where->availableGeometry().size() - QSize(40, 60) : sizeHint();
  // The scroll area asks for little: the content's own size is what the dialog wants.
  const QSize want = content_->sizeHint() + QSize(40, ok_->sizeHint().height() + 50);
  resize(std::min(want.width(), room.width()), std::min(want.height(), room.height()));
  // The first list in the tab order that Build sets up.
  list1_[4]->setFocus();
}

// The check waits for the event loop, because the viewport may not have its final size while the
// show event is handled. Giving the timer this dialog as its context drops the call if the dialog
// is destroyed first.
void Frm5Tone::showEvent(QShowEvent* event) {
  RulesDialog::showEvent(event);
  QTimer::singleShot(0, this, [this] { GrowToContent(); });
}

// Enlarges the window by what the scroll area's viewport lacks to show all the content, as far as
// the screen allows, then moves it so that its frame stays on the screen. It does nothing when the
// content already fits.
void Frm5Tone::GrowToContent() {
  // Found by name, so the name must stay the one Build uses; if it is not found, the dialog just
  // keeps its size.
  auto* area = findChild<QScrollArea*>("Frame23Scroll");
  const QScreen* where = screen();
  if (!area || !where) return;
  const QSize need = content_->minimumSizeHint().expandedTo(content_->sizeHint());
  // Negative differences become 0, so a side with room to spare is not shrunk. A need of 900 x 700
  // against a viewport of 800 x 720 gives 100 x 0.
  const QSize lack = (need - area->viewport()->size()).expandedTo(QSize(0, 0));
  if (lack.isNull()) return;
  // The title bar and borders: the window manager may not have framed the window yet (the
  // dialog is just shown), and a dialog grown to the whole screen would push its title bar
  // off the top of it.
  QSize frame = frameGeometry().size() - size();
  const bool framed = !frame.isNull();
  if (!framed) {
    // An estimate for a window without a frame: with a title of 24 the frame counts as 8 wide and
    // 32 high, that is 4 pixels on the left and 24 above the client area.
    const int title = std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight), 24);
    frame = QSize(8, title + 8);
  }
  const QSize room = where->availableGeometry().size() - frame;
  // The window grows by the lack itself, not to the content's size, so that whatever surrounds the
  // viewport keeps its space.
  const QSize to = (size() + lack).boundedTo(room);
  if (to == size()) return;
  resize(to);
  // Still within the screen, title bar and all. The position of a framed window is its
  // frame's; of one not framed yet, its client area's, which then goes below the room the
  // frame will take.
  const QRect avail = where->availableGeometry();
  // The rectangle of the window with its frame. Unframed at (100, 100) with the estimate of 8 x
  // 32, its corner is (96, 76).
  const QRect f(framed ? pos() : pos() - QPoint(frame.width() / 2, frame.height() - frame.width()), to + frame);
  // The outer max lets the left and top edges win when the window is too large for the screen,
  // which keeps the title bar in reach. The + 1 is there because QRect::right() is left + width -
  // 1: on a screen 1920 wide from 0, a window 1000 wide may start at 1919 - 1000 + 1 = 920 at
  // most.
  const QPoint corner(std::max(avail.left(), std::min(f.left(), avail.right() - f.width() + 1)),
                      std::max(avail.top(), std::min(f.top(), avail.bottom() - f.height() + 1)));
  // The unframed case adds back the offset taken off above, so the client area lands below the
  // space kept for the title.
  move(framed ? corner : corner + QPoint(frame.width() / 2, frame.height() - frame.width()));
}

// Boxes are sized for six characters instead of their longest entry, so a long list does not widen
// its column. A null or empty tag sets no property.
QComboBox* Frm5Tone::MakeCombo(const QString& name, const char* tag) {
  auto* box = new QComboBox;
  box->setObjectName(name);
  if (tag && *tag) box->setProperty("tag", tag);
  box->installEventFilter(this);
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(6);
  return box;
}

QLineEdit* Frm5Tone::MakeLine(const QString& name, const char* tag, Hearing how) {
  // No maximum length on the box: the editor limits typing, and code may set a longer text.
  // The focus moved by the window's own mirroring is no leaving of a box.
  how.quietWhileMirroring = true;
  QLineEdit* e = TypedBox(name, [this](QLineEdit* box, const QString& t) { Edited(box, t); }, std::move(how));
  if (tag && *tag) e->setProperty("tag", tag);
  return e;
}

QWidget* Frm5Tone::BuildSettings() {
  auto* column = new QWidget;
  auto* v = SignalWidgets::BareColumn(column);
  // The number i is shared by the box, its caption, ComboBox1[i] and Label5[i]. The two groups
  // together must cover 1 to 12, because ShowState walks that range without a null test. Captions
  // 0 and 13 belong to the Self ID box and the row of check boxes.
  auto addList = [this](QFormLayout* form, int i) {
    QComboBox* box = MakeCombo(QString("ComboBox1_%1").arg(i), Frm5Tone_Core::ListTag(i));
    connect(box, &QComboBox::currentIndexChanged, this,
            Forward([this, i](int index) { ed_.ComboBox1_Click(i, index); }));
    auto* label = SignalWidgets::Caption(QString("Label5_%1").arg(i), box);
    list1_[static_cast<std::size_t>(i)] = box;
    label5_[static_cast<std::size_t>(i)] = label;
    form->addRow(label, box);
  };

  // This title and the one of Frame4 are set only here; ShowState leaves them alone.
  auto* encode = SignalWidgets::Group("Frame5", QString::fromStdString(ModFunLang::GetLangText(60043, "OPTION")));
  auto* ef = SignalWidgets::CaptionedForm(encode);
  for (int i : {4, 5, 6, 7, 8, 9, 10, 12}) addList(ef, i);
  check1_ = TickBox("Check1", ed_.Check1);
  Watch(check1_, "Side Tone");
  ef->addRow(QString(), check1_);
  v->addWidget(encode);

  auto* decode = SignalWidgets::Group("Frame4", QString::fromStdString(ModFunLang::GetLangText(60044, "OPTION")));
  auto* df = SignalWidgets::CaptionedForm(decode);
  text2_ = MakeLine("Text2", "Self ID",
                    {.filter = &Frm5Tone_Core::Text2_KeyPress, .left = [this] { ed_.Text2_LostFocus(); }});
  label5_[0] = SignalWidgets::Caption("Label5_0", text2_);
  df->addRow(label5_[0], text2_);
  for (int i : {1, 2, 3, 11}) addList(df, i);
  auto* switches = new QHBoxLayout;
  for (int k = 0; k < 7; ++k) {
    QCheckBox* c = TickBox(QString("CheckBox1_%1").arg(k), ed_.CheckBox1[static_cast<std::size_t>(k)]);
    // Counts the boxes from 1, so CheckBox1_0 shows 1 and CheckBox1_6 shows 7.
    c->setToolTip(QString::number(k + 1));
    digits_[static_cast<std::size_t>(k)] = c;
    switches->addWidget(c);
  }
  switches->addStretch(1);
  label5_[13] = SignalWidgets::Caption("Label5_13", digits_[0]);
  df->addRow(label5_[13], switches);
  check2_ = TickBox("Check2", ed_.Check2);
  Watch(check2_, "Side Tone");
  df->addRow(QString(), check2_);
  v->addWidget(decode);
  v->addStretch(1);
  return column;
}

QWidget* Frm5Tone::BuildCodes() {
  auto* column = new QWidget;
  auto* v = SignalWidgets::BareColumn(column);
  // Index 0 is the starting code and 1 the ending one. Each frame gets the same set of widgets,
  // and ShowState fills both by the same index.
  for (int i = 0; i < 2; ++i) {
    QGroupBox* frame = SignalWidgets::Group(QString("Frame1_%1").arg(i));
    auto* g = new QGridLayout(frame);
    QLineEdit* code = MakeLine(QString("Text4_%1").arg(i), i == 0 ? "PTT ID Starting - Encode ID" : "PTT ID Ending - Encode ID",
                               {.filter = &Frm5Tone_Core::CodeKeyPress, .left = [this, i] { ed_.Text4_LostFocus(i); }});
    label2_[static_cast<std::size_t>(i)] = SignalWidgets::Caption(QString("Label2_%1").arg(i), code);
    QComboBox* set = MakeCombo(QString("ComboBox4_%1").arg(i), nullptr);
    QComboBox* len = MakeCombo(QString("ComboBox5_%1").arg(i), nullptr);
    connect(set, &QComboBox::currentIndexChanged, this,
            Forward([this, i](int index) { ed_.ComboBox4_Click(i, index); }));
    // Passes the choice on without a Mirror, so the other widgets are not refreshed from here. The
    // mirroring_ test drops index changes made while the state is being copied.
    connect(len, &QComboBox::currentIndexChanged, this, [this, i](int index) {
      if (!mirroring_) ed_.ComboBox5_Click(i, index);
    });
    auto* special = new QPushButton;
    // The buttons are numbered after Command1, so frame 0 gets Command2 and frame 1 gets Command3;
    // command_ uses the same numbers as indexes.
    special->setObjectName(QString("Command%1").arg(i + 2));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // could then press this one.
    special->setAutoDefault(false);
    // The editor hears which button was pressed before FrmSpecial opens, since both buttons open
    // that dialog on the same state.
    connect(special, &QPushButton::clicked, this, [this, i] {
      if (i == 0) ed_.Command2_Click();
      else ed_.Command3_Click();
      OpenSpecial();
    });
    g->addWidget(label2_[static_cast<std::size_t>(i)], 0, 0, Qt::AlignRight);
    g->addWidget(code, 0, 1, 1, 2);
    g->addWidget(set, 1, 1);
    g->addWidget(len, 1, 2);
    g->addWidget(special, 2, 1, 1, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    frame1_[static_cast<std::size_t>(i)] = frame;
    text4_[static_cast<std::size_t>(i)] = code;
    list4_[static_cast<std::size_t>(i)] = set;
    list5_[static_cast<std::size_t>(i)] = len;
    command_[static_cast<std::size_t>(i + 2)] = special;
    v->addWidget(frame);
  }

  auto* frame2 = SignalWidgets::Group("Frame2");
  auto* f2 = SignalWidgets::CaptionedForm(frame2);
  list6_ = MakeCombo("ComboBox6", "Information ID No.");
  connect(list6_, &QComboBox::currentIndexChanged, this, Forward([this](int index) { ed_.ComboBox6_Click(index); }));
  label3_ = SignalWidgets::Caption("Label3", list6_);
  f2->addRow(label3_, list6_);
  frame3_ = SignalWidgets::Group("Frame3");
  auto* f3 = SignalWidgets::CaptionedForm(frame3_);
  for (int i = 0; i < 2; ++i) {
    QComboBox* box = MakeCombo(QString("ComboBox7_%1").arg(i), i == 0 ? "Function Option" : "Decoding Response");
    // Their entries are words ("Not used"), which six characters cut in most languages.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(box, &QComboBox::currentIndexChanged, this,
            Forward([this, i](int index) { ed_.ComboBox7_Click(i, index); }));
    list7_[static_cast<std::size_t>(i)] = box;
  }
  text5_ = MakeLine("Text5", "Information ID", {.filter = &Frm5Tone_Core::CodeKeyPress});
  // The function name takes every key, Enter included.
  text7_ = MakeLine("Text7", "Function Name", {.enterMovesOn = false, .selects = true});
  // The order here decides which field each Label4 caption stands beside: 0 and 1 the lists, 2 the
  // ID and 3 the name.
  QWidget* fields[] = {list7_[0], list7_[1], text5_, text7_};
  for (int i = 0; i < 4; ++i) {
    label4_[static_cast<std::size_t>(i)] = SignalWidgets::Caption(QString("Label4_%1").arg(i), fields[i]);
    f3->addRow(label4_[static_cast<std::size_t>(i)], fields[i]);
  }
  f2->addRow(frame3_);
  v->addWidget(frame2);
  v->addStretch(1);
  return column;
}

QWidget* Frm5Tone::BuildGrid() {
  auto* box = new QWidget;
  auto* v = SignalWidgets::BareColumn(box);
  grid_ = new QTableView;
  grid_->setObjectName("MSHFlexGrid1");
  model_ = new FiveToneGridModel(ed_, this);
  grid_->setModel(model_);
  SignalWidgets::PickGrid(grid_);
  // Enter or F2 on the grid is the keyboard's way to the double click.
  Hear(grid_, {.enter = [this] { OpenGridEditor(); }, .f2Enters = true});
  grid_->horizontalHeader()->setMinimumHeight(grid_->fontMetrics().height() * 2);
  // Widths in twips, 1440 to the inch, which at 96 dots per inch is 15 to a pixel: 4300 becomes
  // 286 and 400 becomes 26. The constructor widens columns whose header text needs more.
  const int twips[] = {400, 1200, 4300, 0, 1800, 1050};
  for (int c = 0; c < Frm5Tone_Core::kCols; ++c) grid_->setColumnWidth(c, twips[c] / 15);
  grid_->setColumnHidden(3, true);
  grid_->horizontalHeader()->setStretchLastSection(true);
  const int rowHeight = fontMetrics().height() + 10;
  grid_->verticalHeader()->setDefaultSectionSize(rowHeight);
  grid_->setMinimumHeight(rowHeight * 8 + grid_->horizontalHeader()->minimumHeight());
  grid_->setMinimumWidth(590);
  v->addWidget(grid_, 1);

  // The editors laid over the grid's cells: Enter ends the edit, leaving one stores it.
  text3_ = MakeLine("Text3", nullptr,
                    {.filter = &Frm5Tone_Core::CodeKeyPress,
                     .left = [this] { ed_.Text3_LostFocus(); },
                     .enter = [this] { ed_.Text3_Enter(); }});
  text6_ = MakeLine("Text6", nullptr,
                    {.filter = &Frm5Tone_Core::Text6_KeyPress,
                     .left = [this] { ed_.Text6_LostFocus(); },
                     .enter = [this] { ed_.Text6_Enter(); }});
  list2_ = MakeCombo("ComboBox2", nullptr);
  list3_ = MakeCombo("ComboBox3", nullptr);
  // These lists do not come from MakeLine, which sets quietWhileMirroring for the text boxes, so
  // the flag is given here.
  Hear(list2_, {.left = [this] { ed_.ComboBox2_LostFocus(); },
                .enter = [this] { ed_.ComboBox2_Enter(); },
                .quietWhileMirroring = true});
  Hear(list3_, {.left = [this] { ed_.ComboBox3_LostFocus(); },
                .enter = [this] { ed_.ComboBox3_Enter(); },
                .quietWhileMirroring = true});
  connect(list2_, &QComboBox::currentIndexChanged, this, Forward([this](int index) { ed_.ComboBox2_Click(index); }));
  // Like the length lists of the codes, this passes the choice on without a Mirror after it.
  connect(list3_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!mirroring_) ed_.ComboBox3_Click(index);
  });
  // The frames take the cell without its grid lines.
  constexpr auto inside = [](const QRect& cell) { return cell.adjusted(0, 0, -1, -1); };
  // The four frames share one cell position, CurTone5Row and CurTone5Col, and each has its own
  // flag that says whether it is shown.
  OverCell(grid_, "Frame_Text3", text3_, ed_.Frame_Text3, ed_.CurTone5Row, ed_.CurTone5Col, inside);
  OverCell(grid_, "Frame_Combo2", list2_, ed_.Frame_Combo2, ed_.CurTone5Row, ed_.CurTone5Col, inside);
  OverCell(grid_, "Frame_Combo3", list3_, ed_.Frame_Combo3, ed_.CurTone5Row, ed_.CurTone5Col, inside);
  OverCell(grid_, "Frame_Text6", text6_, ed_.Frame_Text6, ed_.CurTone5Row, ed_.CurTone5Col, inside);

  OpenCellOnDoubleClick(grid_, &Frm5Tone_Core::Grid_DblClick);
  // Moving through the table only records the position, counted with the header; opening an editor
  // takes a double click, Enter or F2. ShowState later sets the current cell from these two
  // values, so they must follow the person's moves or the next copy would pull the selection back.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
    if (mirroring_ || !i.isValid()) return;
    ed_.GridRow = i.row() + 1;
    ed_.GridCol = i.column();
  });
  for (QScrollBar* bar : {grid_->verticalScrollBar(), grid_->horizontalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      // Setting the current cell in ShowState can scroll the table. Without this test that would
      // tell the editor of a scroll in the middle of the copy and start a second Mirror inside the
      // first.
      if (mirroring_) return;
      ed_.Grid_Scroll();
      Mirror();
    });

  auto* buttons = new QHBoxLayout;
  command_[1] = new QPushButton;
  command_[1]->setObjectName("Command1");
  command_[1]->setAutoDefault(false);
  connect(command_[1], &QPushButton::clicked, this, [this] {
    // Mirrored once before the modal dialog opens, so the window behind it shows the result of the
    // click, and again by OpenSpecial when it closes.
    ed_.Command1_Click();
    Mirror();
    OpenSpecial();
  });
  command_[4] = new QPushButton;
  command_[4]->setObjectName("Command4");
  command_[4]->setAutoDefault(false);
  connect(command_[4], &QPushButton::clicked, this, [this] {
    // exec returns when the dialog closes, and the temporary is destroyed at the end of this
    // statement. Its result is not looked at, so Command4_Closed runs whether it was accepted or
    // cancelled.
    Frm5ToneDefTS(this).exec();
    ed_.Command4_Closed();
    Mirror();
  });
  buttons->addWidget(command_[1]);
  buttons->addWidget(command_[4]);
  buttons->addStretch(1);
  v->addLayout(buttons);
  return box;
}

void Frm5Tone::Build() {
  auto* root = new QVBoxLayout(this);
  QScrollArea* scroll = SignalWidgets::Frameless(new QScrollArea, "Frame23Scroll");
  auto* content = new QWidget;
  content->setObjectName("Frame23");
  content_ = content;
  // Settings and codes stand side by side with the table across both below them, and the reading
  // text fills a third column over both rows. Only row 1 stretches, so extra height goes to the
  // table.
  auto* g = new QGridLayout(content);
  g->addWidget(BuildSettings(), 0, 0);
  g->addWidget(BuildCodes(), 0, 1);
  g->addWidget(BuildGrid(), 1, 0, 1, 2);
  text1_ = SignalWidgets::ReadingText("Text1");  // reached by Tab to scroll the table by keys
  // Wide enough for the sample line, with 30 pixels to spare.
  text1_->setFixedWidth(text1_->fontMetrics().horizontalAdvance("EURO SIGNAL 000000") + 30);
  g->addWidget(text1_, 0, 2, 2, 1);
  g->setRowStretch(1, 1);
  scroll->setWidget(content);
  root->addWidget(scroll, 1);
  AddOkCancel(
      root,
      [this] {
        // A false result keeps the dialog open, and Mirror then shows what the editor changed
        // while it checked.
        if (ed_.CommandOK_Click()) accept();
        else Mirror();
      },
      &Frm5Tone_Core::CommandCANCEL_Click);

  // Follows the layout, not the order of the indexes, so that Tab runs down the encode group, then
  // the decode group, the codes and the table.
  QList<QWidget*> chain;
  for (int i : {4, 5, 6, 7, 8, 9, 10, 12}) chain << list1_[static_cast<std::size_t>(i)];
  chain << check1_ << text2_;
  for (int i : {1, 2, 3, 11}) chain << list1_[static_cast<std::size_t>(i)];
  for (QCheckBox* c : digits_) chain << c;
  chain << check2_;
  for (int i = 0; i < 2; ++i)
    chain << text4_[static_cast<std::size_t>(i)] << list4_[static_cast<std::size_t>(i)] << list5_[static_cast<std::size_t>(i)]
          << command_[static_cast<std::size_t>(i + 2)];
  chain << list6_ << list7_[0] << list7_[1] << text5_ << text7_ << grid_ << text3_ << list2_ << list3_ << text6_
        << command_[1] << text1_ << ok_ << cancel_;
  for (qsizetype k = 1; k < chain.size(); ++k) setTabOrder(chain[k - 1], chain[k]);
}


// Runs under mirroring_ and copies everything, so a handler need not know which widgets its call
// affected. Texts are set only where they differ, because setText would move the cursor to the end
// and clear the undo history.
void Frm5Tone::ShowState() {
  setWindowTitle(Q(ed_.Caption));
  for (int i = 1; i <= 12; ++i) {
    SignalWidgets::MirrorCombo(list1_[static_cast<std::size_t>(i)], ed_.ComboBox1[static_cast<std::size_t>(i)]);
    label5_[static_cast<std::size_t>(i)]->setText(Q(ed_.Label5[static_cast<std::size_t>(i)]));
  }
  label5_[0]->setText(Q(ed_.Label5[0]));
  label5_[13]->setText(Q(ed_.Label5[13]));
  if (text2_->text() != Q(ed_.Text2)) text2_->setText(Q(ed_.Text2));
  check1_->setText(Q(ed_.Check1.caption));
  check1_->setChecked(ed_.Check1.ticked);
  check2_->setText(Q(ed_.Check2.caption));
  check2_->setChecked(ed_.Check2.ticked);
  for (std::size_t k = 0; k < digits_.size(); ++k) digits_[k]->setChecked(ed_.CheckBox1[k].ticked);
  for (std::size_t i = 0; i < 2; ++i) {
    frame1_[i]->setTitle(Q(ed_.Frame1[i]));
    label2_[i]->setText(Q(ed_.Label2[i]));
    if (text4_[i]->text() != Q(ed_.Text4[i])) text4_[i]->setText(Q(ed_.Text4[i]));
    SignalWidgets::MirrorCombo(list4_[i], ed_.ComboBox4[i]);
    SignalWidgets::MirrorCombo(list5_[i], ed_.ComboBox5[i]);
  }
  command_[1]->setText(Q(ed_.Command1));
  command_[2]->setText(Q(ed_.Command2));
  command_[3]->setText(Q(ed_.Command3));
  command_[4]->setText(Q(ed_.Command4.caption));
  command_[4]->setVisible(ed_.Command4.visible);
  label3_->setText(Q(ed_.Label3));
  for (std::size_t i = 0; i < 4; ++i) label4_[i]->setText(Q(ed_.Label4[i]));
  SignalWidgets::MirrorCombo(list6_, ed_.ComboBox6);
  frame3_->setTitle(Q(ed_.Frame3));
  for (std::size_t i = 0; i < 2; ++i) SignalWidgets::MirrorCombo(list7_[i], ed_.ComboBox7[i]);
  if (text5_->text() != Q(ed_.Text5.text)) text5_->setText(Q(ed_.Text5.text));
  if (text7_->text() != Q(ed_.Text7.text)) text7_->setText(Q(ed_.Text7.text));
  text7_->setEnabled(ed_.Text7.enabled);
  // Replacing the text would send the reader back to the top, so an unchanged one is left alone.
  if (text1_->toPlainText() != Q(ed_.Text1)) text1_->setPlainText(Q(ed_.Text1));
  if (text3_->text() != Q(ed_.Text3)) text3_->setText(Q(ed_.Text3));
  if (text6_->text() != Q(ed_.Text6)) text6_->setText(Q(ed_.Text6));
  SignalWidgets::MirrorCombo(list2_, ed_.ComboBox2);
  SignalWidgets::MirrorCombo(list3_, ed_.ComboBox3);
  // A cell whose row the editor did not mark keeps its old text on the screen until something else
  // repaints it.
  model_->Refresh(ed_.ChangedRows);
  // GridRow counts the header, so its row 1 is model row 0. The current cell is set before
  // PlaceCellEditors because it can scroll the table and move the cells.
  const QModelIndex cur = model_->index(ed_.GridRow - 1, ed_.GridCol);
  if (grid_->currentIndex() != cur) grid_->setCurrentIndex(cur);
  PlaceCellEditors();
  ShowButtons(ed_.CommandOK, ed_.CommandCANCEL);
}

void Frm5Tone::AfterMirror() {
  using Focus = Frm5Tone_Core::Focus;
  // Done here and not in ShowState because the text boxes and cell lists ignore being left while
  // mirroring_ is held; now the box that loses the focus can still store its text. By this time
  // the cell frames have been placed, so the target can take the focus.
  TakeFocusRequest(ed_.FocusRequest,
                   {{Focus::Text3, text3_}, {Focus::ComboBox2, list2_}, {Focus::ComboBox3, list3_}, {Focus::Text6, text6_}});
}

// Each box has its own setter, which returns the text the editor kept; PutBack gets that text in
// case it differs from what was typed. A new box needs a branch here, or its typing never reaches
// the editor.
void Frm5Tone::Edited(QLineEdit* box, const QString& text) {
  const std::string t = text.toStdString();
  const std::string* kept = nullptr;
  if (box == text2_) kept = &ed_.SetText2(t);
  else if (box == text4_[0]) kept = &ed_.SetText4(0, t);
  else if (box == text4_[1]) kept = &ed_.SetText4(1, t);
  else if (box == text5_) kept = &ed_.SetText5(t);
  else if (box == text7_) kept = &ed_.SetText7(t);
  else if (box == text3_) kept = &ed_.SetText3(t);
  else if (box == text6_) kept = &ed_.SetText6(t);
  if (kept) SignalWidgets::PutBack(box, Q(*kept));
}

// The special dialog is given this window's editor, so Mirror runs after it closes, whatever exec
// returned, to bring the widgets in line.
void Frm5Tone::OpenSpecial() {
  FrmSpecial(ed_, this).exec();
  Mirror();
}

// Does the same as a double click on the current cell, with the row shifted past the header. With
// no current cell nothing opens.
void Frm5Tone::OpenGridEditor() {
  if (const QModelIndex i = grid_->currentIndex(); i.isValid()) ed_.Grid_DblClick(i.row() + 1, i.column());
}
