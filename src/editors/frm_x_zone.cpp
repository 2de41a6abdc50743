/*
 * Rearranges the generic row editor dialog for lists that need more than a plain form. A derived
 * constructor takes the finished form out with TakeForm, builds its own widgets around it, puts
 * the result into a scroll area, then mirrors and sizes the dialog. Frm_MemberEditor adds a panel
 * of two tables with move and sort buttons; Frm_X_ZONE_BARS spreads boxes over two tabs. The
 * editor object holds the state: the panel's selection is pulled into it before an action, and
 * ShowState writes the state back. Widgets are looked up by object name, so renaming one breaks
 * these lookups.
 */
#include "editors/frm_x_zone.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "editors/editor_hooks.h"
#include "editors/signal_widgets.h"
#include "lists/grid_labels.h"
#include "model/lang.h"

using SignalWidgets::Q;

namespace {

// The base dialog lays every box and list out in one form, first in the dialog's layout.
QFormLayout* TakeForm(QDialog* d) {
  // Both casts are unchecked: the dialog's layout must be a QVBoxLayout whose first item is the
  // form.
  auto* root = static_cast<QVBoxLayout*>(d->layout());
  auto* form = static_cast<QFormLayout*>(root->itemAt(0)->layout());
  // removeItem does not delete the form, so the caller now has to place it. It must have no parent
  // by then, because Qt refuses to add a layout that still belongs to another one.
  root->removeItem(form);
  form->setParent(nullptr);
  // The stretch below the form gives way to the scroll area that takes the form's place.
  if (QLayoutItem* stretch = root->itemAt(0); stretch && stretch->spacerItem()) delete root->takeAt(0);
  return form;
}

// Moves the row of `field` (its label with it) out of `from` into `to`.
void MoveRow(QFormLayout* from, QWidget* field, QFormLayout* to) {
  // The row stays -1 when the field is not in the form, and then nothing is moved.
  int row = -1;
  QFormLayout::ItemRole role{};
  from->getWidgetPosition(field, &row, &role);
  if (row < 0) return;
  // takeRow, unlike removeRow, keeps the label and field widgets alive and hands their layout
  // items to the caller. Deleting those items at the end frees the wrappers, not the widgets.
  const QFormLayout::TakeRowResult taken = from->takeRow(row);
  QWidget* label = taken.labelItem ? taken.labelItem->widget() : nullptr;
  to->addRow(label, field);
  delete taken.labelItem;
  delete taken.fieldItem;
}

// The quick-help key of every list, so that the help follows the focus; a list of names is
// wide enough to tell them apart, empty or not.
void TagLists(QWidget* d, const ListEditorFrame& ed) {
  for (const ListEditorFrame::List& l : ed.Combo1) {
    auto* box = d->findChild<QComboBox*>(Q(l.objectName));
    if (!box) continue;
    if (!l.tag.empty()) box->setProperty("tag", Q(l.tag));
    box->setMinimumContentsLength(12);
    // With this policy the width comes from the 12 characters set above and not from the longest
    // entry, so a long name cannot stretch the form.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  }
}

// Everything but the buttons goes into a scroll area; the dialog opens as large as its
// content, as far as the screen allows, and scrolls below that.
QScrollArea* PutIntoScrollArea(QDialog* d, QWidget* content) {
  QScrollArea* scroll = SignalWidgets::Frameless(new QScrollArea, "VScroll1");
  // The scroll area takes ownership of the content and becomes its parent's parent through the
  // viewport; findChild on the dialog still reaches the widgets, as it searches recursively.
  scroll->setWidget(content);
  auto* root = static_cast<QVBoxLayout*>(d->layout());
  // Position 0 is the place TakeForm has emptied, above the buttons. The stretch of 1 gives the
  // spare height to the scroll area.
  root->insertWidget(0, scroll, 1);
  return scroll;
}

void FitToScreen(QDialog* d, QWidget* content) {
  // Adds room for margins, a scroll bar and the button row. A content hint of 700 by 900 with a
  // scroll bar 16 wide asks for 756 by 990; on an available area of 1280 by 720 the caps are 1264
  // and 672, so the dialog becomes 756 by 672 and scrolls vertically.
  const QSize want = content->sizeHint() + QSize(40 + d->style()->pixelMetric(QStyle::PM_ScrollBarExtent), 90);
  // Used when no screen is known.
  QRect avail(0, 0, 1600, 1200);
  if (const QScreen* s = d->screen() ? d->screen() : QGuiApplication::primaryScreen()) avail = s->availableGeometry();
  d->resize(std::min(want.width(), avail.width() - 16), std::min(want.height(), avail.height() - 48));
}

// Links neighbours pairwise, so the list order becomes the tab order. A list with fewer than two
// widgets changes nothing.
void Chain(const QList<QWidget*>& chain) {
  for (qsizetype k = 1; k < chain.size(); ++k) QWidget::setTabOrder(chain[k - 1], chain[k]);
}

}  // namespace

// ---- rows ------------------------------------------------------------------------------------

MemberListModel::MemberListModel(const MemberPanel::List& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

// The table is flat: a valid parent is a cell, and cells have no children.
int MemberListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.Count(); }
int MemberListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant MemberListModel::data(const QModelIndex& index, int role) const {
  // Rows past the end of the list give an empty value and are not used as an index.
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= list_.Count()) return {};
  const MemberPanel::Row& r = list_.rows[static_cast<std::size_t>(index.row())];
  return index.column() == 0 ? QVariant(r.n) : QVariant(Q(r.name));
}

QVariant MemberListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return section == 0 ? QStringLiteral("ID") : QStringLiteral("Name");
}

// Resets the model only when the list's revision has moved on. A reset discards the view's
// selection and current row, so the result tells Show that it has to restore them.
bool MemberListModel::Refresh() {
  if (rev_ == list_.rev) return false;
  beginResetModel();
  rev_ = list_.rev;
  endResetModel();
  return true;
}

// ---- the panel --------------------------------------------------------------------------------

MemberPanelWidget::MemberPanelWidget(MemberEditor& editor, QWidget* parent) : QWidget(parent), ed_(editor) {
  setObjectName("MemberPanel");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  using SignalWidgets::Button;
  // Index 0 is the available list and 1 the members; headings_, views_, models_ and the editor's
  // Label3 and ViewTags follow the same order.
  const MemberPanel::List* lists[2] = {&ed_.Panel.Available, &ed_.Panel.Members};
  for (int i : {0, 1}) {
    headings_[i] = new QLabel;
    headings_[i]->setObjectName(QString("Label3_%1").arg(i));
    auto* view = new QTreeView;
    view->setObjectName(QString("ListView1_%1").arg(i));
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(i == 0 ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    view->setMinimumSize(220, 160);
    models_[i] = new MemberListModel(*lists[i], view);
    view->setModel(models_[i]);
    view->header()->resizeSection(0, 56);
    if (!ed_.ViewTags[static_cast<std::size_t>(i)].empty())
      view->setProperty("tag", Q(ed_.ViewTags[static_cast<std::size_t>(i)]));
    headings_[i]->setBuddy(view);
    views_[i] = view;
  }
  auto* in = Button("CommandIn", ">>");
  auto* out = Button("CommandOut", "<<");
  // Buttons 0 to 3 stand beside the members, 4 and 5 below the available list. The index is passed
  // on to Command_Order_Click, so it must not be renumbered for the layout.
  QPushButton* order[6];
  // Each button its own access key: the two lists' sort buttons differ in theirs.
  const int captions[6] = {99660, 99661, 99662, 99663, 99664, 99665};
  for (int i = 0; i < 6; ++i)
    order[i] = Button(QString("Command_Order_%1").arg(i).toUtf8().constData(),
                      QString::fromStdString(ModFunLang::GetLangText(captions[i], "OTHER")));
  const QString orderBy = QString::fromStdString(ModFunLang::GetLangText(99659, "OTHER"));
  auto* label4 = new QLabel(orderBy);
  label4->setObjectName("Label4");
  auto* label5 = new QLabel(orderBy);
  label5->setObjectName("Label5");

  grid->addWidget(headings_[0], 0, 0);
  grid->addWidget(views_[0], 1, 0);
  auto* below = new QHBoxLayout;
  below->addWidget(label5);
  below->addWidget(order[4]);
  below->addWidget(order[5]);
  below->addStretch(1);
  grid->addLayout(below, 2, 0);
  auto* middle = new QVBoxLayout;
  middle->addStretch(1);
  middle->addWidget(in);
  middle->addWidget(out);
  middle->addStretch(1);
  grid->addLayout(middle, 1, 1);
  grid->addWidget(headings_[1], 0, 2);
  grid->addWidget(views_[1], 1, 2);
  auto* right = new QVBoxLayout;
  right->addWidget(label4);
  for (int i = 0; i < 4; ++i) right->addWidget(order[i]);
  right->addStretch(1);
  grid->addLayout(right, 1, 3);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);

  connect(in, &QPushButton::clicked, this, [this] { Run(&MemberEditor::CommandIn_Click); });
  connect(out, &QPushButton::clicked, this, [this] { Run(&MemberEditor::CommandOut_Click); });
  for (int i = 0; i < 6; ++i)
    connect(order[i], &QPushButton::clicked, this, [this, i] {
      // Sorting needs the same Pull and Show around it as a move, but its handler takes an index
      // and so does not fit Run. Changed is not called here.
      Pull();
      ed_.Command_Order_Click(i);
      Show(true);
    });
  Chain({views_[0], order[4], order[5], in, out, views_[1], order[0], order[1], order[2], order[3]});
  Show(true);
}

// Copies the selected rows and the current row of both views into the editor's lists. It has to
// run before an editor action, which otherwise would work on the flags left by the previous one.
// No current row is stored as -1.
void MemberPanelWidget::Pull() {
  MemberPanel::List* lists[2] = {&ed_.Panel.Available, &ed_.Panel.Members};
  for (int i : {0, 1}) {
    std::vector<int> rows;
    for (const QModelIndex& idx : views_[i]->selectionModel()->selectedRows()) rows.push_back(idx.row());
    lists[i]->SelectOnly(rows);
    const QModelIndex cur = views_[i]->selectionModel()->currentIndex();
    lists[i]->current = cur.isValid() ? cur.row() : -1;
  }
}

// Brings headings, rows and selection up to date from the editor. Passing true restores the
// editor's selection even if the rows are unchanged, as is needed after an action.
void MemberPanelWidget::Show(bool selection) {
  const MemberPanel::List* lists[2] = {&ed_.Panel.Available, &ed_.Panel.Members};
  for (int i : {0, 1}) {
    headings_[i]->setText(Q(ed_.Label3[static_cast<std::size_t>(i)].text));
    // The person's selection stands until the rows change or an operation ran.
    if (!models_[i]->Refresh() && !selection) continue;
    const MemberPanel::List& l = *lists[i];
    QItemSelection sel;
    // Collects runs of selected rows as ranges. With rows 0, 1 and 4 of five selected, the first
    // run ends at 1 and gives 0 to 1; r goes on at 2, skips 2 and 3, and row 4 forms its own
    // range.
    for (int r = 0; r < l.Count();) {
      if (!l.rows[static_cast<std::size_t>(r)].selected) {
        ++r;
        continue;
      }
      int end = r;
      while (end + 1 < l.Count() && l.rows[static_cast<std::size_t>(end + 1)].selected) ++end;
      sel.select(models_[i]->index(r, 0), models_[i]->index(end, 1));
      r = end + 1;
    }
    QItemSelectionModel* sm = views_[i]->selectionModel();
    const QModelIndex cur = l.current >= 0 ? models_[i]->index(l.current, 0) : QModelIndex();
    // The member view takes a single selection, so its current row, if there is one, is also the
    // selected row, whatever the flags say.
    if (i == 1 && cur.isValid()) {
      sm->setCurrentIndex(cur, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
      // The selection is set first and the current index then moved with NoUpdate, so that several
      // selected rows are not reduced to the current one.
      sm->select(sel, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      sm->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
    }
    if (cur.isValid()) views_[i]->scrollTo(cur);
  }
}

// Runs a move in a fixed order: selection in, action, result out. Changed comes last, so the owner
// sees the editor and the panel in their new state.
void MemberPanelWidget::Run(void (MemberEditor::*action)()) {
  Pull();
  (ed_.*action)();
  Show(true);
  if (Changed) Changed();
}

// ---- zones, scan lists, roaming zones ----------------------------------------------------------

Frm_MemberEditor::Frm_MemberEditor(std::unique_ptr<MemberEditor> editor, QWidget* parent)
    : Frm_ListEditor(std::move(editor), parent) {
  // The form has to leave the base layout before it can be added to the content column below.
  QFormLayout* form = TakeForm(this);
  // Everything stays inside the dialog while it is rearranged, so that it is found by name.
  auto* content = new QWidget(this);
  auto* column = SignalWidgets::BareColumn(content);
  panel_ = new MemberPanelWidget(Rules(), content);
  // A move can affect more than the panel, so the whole dialog is mirrored after it.
  panel_->Changed = [this] { Mirror(); };
  for (QTreeView* v : {panel_->View(0), panel_->View(1)}) v->installEventFilter(this);
  TagLists(this, Rules());

  QList<QWidget*> chain;
  QWidget* nameBox = findChild<QLineEdit*>(Q(Rules().Text1[0].objectName));
  chain << nameBox;
  if (Rules().Kind == 3) {
    // The option lists sit with the panel in Frame1, two pairs a row.
    content->setObjectName("Frame23");
    column->addLayout(form);
    // Panel and options share this frame so that ShowState can enable or disable them together.
    frame1_ = new QWidget(content);
    frame1_->setObjectName("Frame1");
    auto* inner = SignalWidgets::BareColumn(frame1_);
    inner->addWidget(panel_);
    auto* options = new QGridLayout;
    for (int i = 1; i <= 11; ++i) {
      auto* box = findChild<QComboBox*>(QString("ComboBox1_%1").arg(i));
      int row = -1;
      QFormLayout::ItemRole role{};
      form->getWidgetPosition(box, &row, &role);
      const QFormLayout::TakeRowResult taken = form->takeRow(row);
      QWidget* label = taken.labelItem ? taken.labelItem->widget() : nullptr;
      delete taken.labelItem;
      delete taken.fieldItem;
      // Two label and box pairs fill a row of four columns. Box 1 gives row 0, column 0; box 2 row
      // 0, column 2; box 3 row 1, column 0; box 11 row 5, column 0. The label goes to column c and
      // the box to c + 1.
      const int r = (i - 1) / 2, c = (i - 1) % 2 * 2;
      if (label) options->addWidget(label, r, c, Qt::AlignRight);
      options->addWidget(box, r, c + 1);
    }
    options->setColumnStretch(1, 1);
    options->setColumnStretch(3, 1);
    inner->addLayout(options);
    column->addWidget(frame1_);
  } else {
    content->setObjectName(Rules().Kind == 6 ? "Frame1" : "Frame23");
    if (Rules().Kind == 2) {
      // The cast is unchecked and relies on Kind 2 being a Frm_X_Zone_Core.
      auto& zone = static_cast<Frm_X_Zone_Core&>(Rules());
      check1_ = new QCheckBox;
      check1_->setObjectName("Check1");
      form->insertRow(1, QString(), check1_);
      // The tick is written straight into the editor. The captured reference points to the editor
      // object, not to the local name, so it outlives this block.
      connect(check1_, &QCheckBox::toggled, this, [&zone](bool on) { zone.Check1.ticked = on; });
      chain << check1_ << findChild<QComboBox*>("ComboBox1_1") << findChild<QComboBox*>("ComboBox1_2");
    }
    column->addLayout(form);
    column->addWidget(panel_, 1);
  }
  // The tab order runs from the available list over its sort buttons and the move buttons to the
  // members and their sort buttons. The lookups work because content is a child of the dialog from
  // the start.
  chain << panel_->View(0) << findChild<QPushButton*>("Command_Order_4") << findChild<QPushButton*>("Command_Order_5")
        << findChild<QPushButton*>("CommandIn") << findChild<QPushButton*>("CommandOut") << panel_->View(1);
  for (int i = 0; i < 4; ++i) chain << findChild<QPushButton*>(QString("Command_Order_%1").arg(i));
  if (Rules().Kind == 3)
    for (int i = 1; i <= 11; ++i) chain << findChild<QComboBox*>(QString("ComboBox1_%1").arg(i));
  for (const char* b : {"Command_Prev", "Command_Next", "CommandOK", "CommandCANCEL"}) chain << findChild<QPushButton*>(b);
  Chain(chain);

  // The scan list's name turns its panel on and off while it is typed.
  if (auto* line = qobject_cast<QLineEdit*>(nameBox))
    connect(line, &QLineEdit::textEdited, this, [this] { Mirror(); });
  PutIntoScrollArea(this, content);
  // This mirror fills the widgets created above. FitToScreen follows it, because captions and
  // texts count in the size hint.
  Mirror();
  FitToScreen(this, content);
  nameBox->setFocus();
}

void Frm_MemberEditor::ShowState() {
  Frm_ListEditor::ShowState();
  if (!panel_) return;  // the base dialog mirrors once before the panel exists
  panel_->Show();
  // frame1_ exists only for kind 3; for the other kinds the panel is not switched here.
  if (frame1_) frame1_->setEnabled(Rules().PanelEnabled);
  if (check1_) {
    const auto& zone = static_cast<const Frm_X_Zone_Core&>(Rules());
    // Without the blocker setChecked would emit toggled, and the handler would write back into the
    // editor while it is being shown.
    const QSignalBlocker block(check1_);
    check1_->setText(Q(zone.Check1.caption));
    check1_->setChecked(zone.Check1.ticked);
  }
}

// ---- zone fences --------------------------------------------------------------------------------

Frm_X_ZONE_BARS::Frm_X_ZONE_BARS(QWidget* parent)
    : Frm_ListEditor(std::make_unique<Frm_X_ZONE_BARS_Core>(), parent) {
  QFormLayout* form = TakeForm(this);
  TagLists(this, Rules());
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("SSTab1");
  tabs_->setProperty("tag", "ddd.mm.mm");
  // Box names per tab, in the order of their rows and of the tab key. The second page has four
  // boxes; its null entries are skipped below.
  const char* pages[2][6] = {{"ComboBox1_9", "TextBox1_7", "ComboBox1_10", "ComboBox1_11", "TextBox1_8", "ComboBox1_12"},
                             {"TextBox1_1", "ComboBox1_5", "TextBox1_0", "ComboBox1_4", nullptr, nullptr}};
  const char* captions[2] = {"ddd.mm.mm", "ddd.ddddd"};
  QList<QWidget*> chain{findChild<QComboBox*>("ComboBox1_0"), findChild<QComboBox*>("ComboBox1_1"), tabs_};
  for (int p : {0, 1}) {
    auto* page = new QWidget(tabs_);
    page->setObjectName(QString("SSTab1_%1").arg(p));
    auto* pageForm = new QFormLayout(page);
    for (const char* name : pages[p]) {
      if (!name) continue;
      QWidget* w = findChild<QWidget*>(name);
      MoveRow(form, w, pageForm);
      chain << w;
    }
    tabs_->addTab(page, captions[p]);
  }
  // Inserted after the moves, so index 2 counts the rows still left in the form and the tabs
  // become its third row.
  form->insertRow(2, tabs_);
  chain << findChild<QLineEdit*>("txtText1_6");
  for (const char* b : {"Command_Prev", "Command_Next", "CommandOK", "CommandCANCEL"}) chain << findChild<QPushButton*>(b);
  Chain(chain);
  // Connected after the pages are added, because adding the first page emits currentChanged and
  // would reach SSTab1_Click before the person has chosen a tab.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
    Rules().SSTab1_Click(tab);
    Mirror();
  });
  auto* content = new QWidget(this);
  content->setObjectName("Frame23");
  auto* column = SignalWidgets::BareColumn(content);
  column->addLayout(form);
  PutIntoScrollArea(this, content);
  Mirror();
  FitToScreen(this, content);
  chain.front()->setFocus();
}

void Frm_X_ZONE_BARS::ShowState() {
  Frm_ListEditor::ShowState();
  if (!tabs_) return;
  // setCurrentIndex would otherwise emit currentChanged, which calls SSTab1_Click and Mirror and
  // so comes back here.
  const QSignalBlocker block(tabs_);
  tabs_->setCurrentIndex(Rules().Tab);
}

// ---- opening ---------------------------------------------------------------------------------------

namespace ZoneEditorWindows {

// Keep in step with Make: 8 and 19 are built there by number, while 2, 3 and 6 are the kinds
// Frm_MemberEditor tells apart.
bool HasEditor(int kind) { return kind == 2 || kind == 3 || kind == 6 || kind == 8 || kind == 19; }

// Member editors are tried first; a null from ZoneEditors::Make passes the kind on to the checks
// below. Kind 19 needs no rearranging and uses the base dialog with tagged lists. For a kind
// without a dialog the result is null, which callers must check.
std::unique_ptr<Frm_ListEditor> Make(int kind, QWidget* parent) {
  if (auto member = ZoneEditors::Make(kind)) return std::make_unique<Frm_MemberEditor>(std::move(member), parent);
  if (kind == 8) return std::make_unique<Frm_X_ZONE_BARS>(parent);
  if (kind == 19) {
    auto d = std::make_unique<Frm_ListEditor>(RoamFenceEditors::Make(19), parent);
    TagLists(d.get(), d->Editor());
    return d;
  }
  return nullptr;
}

// The kind indexes CurRow directly, so it must be a valid slot. CurRow is set before Make, so the
// dialog is built with the row in place, and read again for the redraw in case it has changed.
// Without a dialog the row is still stored and redrawn.
void Open(QWidget* parent, int kind, int row) {
  Mod_Edit::CurRow[static_cast<std::size_t>(kind)] = row;
  if (auto dialog = Make(kind, parent)) dialog->exec();
  EditorHooks::RedrawRow(kind, Mod_Edit::CurRow[static_cast<std::size_t>(kind)]);
}

}  // namespace ZoneEditorWindows
