#include "app/frm_opt.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/forms.h"
#include "app/frm_main.h"
#include "app/quick_help.h"
#include "settings/opt_table.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

Frm_Opt::Frm_Opt(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_Opt");
  setModal(true);
  Tags::Set(this, "FrmOptSetting");
  core_.ShowKeyHelp = [](const std::string& text) {
    frmMain* w = frmMain::Instance();
    if (auto* box = w ? w->findChild<QPlainTextEdit*>("Text_QH") : nullptr) box->setPlainText(Q(text));
  };
  AppForms::PrepareDialog(this, "FrmOptSetting");
  BuildControls();
  core_.Form_Load();
  setWindowTitle(Q(core_.Caption));
  ModPubFun::SetOkCancelCaption(this);
  Mirror();
}

Frm_Opt::~Frm_Opt() = default;

void Frm_Opt::ShowModal(QWidget* parent) {
  Frm_Opt dlg(parent);
  dlg.exec();
}

void Frm_Opt::BuildControls() {
  frame23_ = new QWidget;
  frame23_->setObjectName("Frame23");
  auto* outer = new QVBoxLayout(frame23_);
  tabs_ = new QTabWidget;
  tabs_->setObjectName("SSTab1");
  tabs_->tabBar()->installEventFilter(this);
  outer->addWidget(tabs_);

  std::array<std::vector<const OptTable::Row*>, OptEditor::kTabs> onTab;
  for (const OptTable::Row& r : OptTable::Rows())
    if (!r.hidden && r.tab >= 0 && r.container == OptTable::Container::Page)
      onTab[static_cast<std::size_t>(r.tab)].push_back(&r);

  for (int j = 0; j < OptEditor::kTabs; ++j) {
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* frame = new QGroupBox;
    frame->setObjectName(QString("Frame3_%1").arg(j));
    pages_[static_cast<std::size_t>(j)] = frame;
    pageLayout->addWidget(frame);
    auto* columns = new QHBoxLayout(frame);
    // Two columns of right-aligned captions before their lists.
    QFormLayout* left = AppForms::NewListColumn();
    QFormLayout* right = AppForms::NewListColumn();
    columns->addLayout(left, 1);
    columns->addSpacing(24);
    columns->addLayout(right, 1);
    auto& rows = onTab[static_cast<std::size_t>(j)];
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->index < b->index; });
    const std::size_t half = (rows.size() + 1) / 2;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const int i = rows[k]->index;
      auto* label = new QLabel;
      auto* combo = new QComboBox;
      labels_[static_cast<std::size_t>(i)] = label;
      combos_[static_cast<std::size_t>(i)] = combo;
      QFormLayout* column = k < half ? left : right;
      column->addRow(label, combo);
      forms_[static_cast<std::size_t>(i)] = column;
    }
    if (j == 1) {
      frame2_ = new QGroupBox("Bluetooth handset");
      frame2_->setObjectName("Frame2");
      handset_ = new QGroupBox("Bluetooth handset");
      handset_->setObjectName("FraBluetoothHandset");
      new QFormLayout(frame2_);
      new QFormLayout(handset_);
      pageLayout->addWidget(frame2_);
      pageLayout->addWidget(handset_);
    }
    if (j == 3) {
      am_ = new QGroupBox("AM");
      am_->setObjectName("AM");
      new QFormLayout(am_);
      pageLayout->addWidget(am_);
    }
    pageLayout->addStretch(1);
    tabs_->addTab(page, QString());
  }

  // The lists that are never shown stay on the outer frame, hidden.
  for (const OptTable::Row& r : OptTable::Rows()) {
    const auto i = static_cast<std::size_t>(r.index);
    if (combos_[i]) continue;
    labels_[i] = new QLabel(frame23_);
    combos_[i] = new QComboBox(frame23_);
    labels_[i]->hide();
    combos_[i]->hide();
  }
  for (const OptTable::Row& r : OptTable::Rows()) {
    const auto i = static_cast<std::size_t>(r.index);
    QComboBox* c = combos_[i];
    c->setObjectName(QString("ComboBox1_%1").arg(r.index));
    labels_[i]->setObjectName(QString("Label8_%1").arg(r.index));
    labels_[i]->setBuddy(c);
    if (r.tag) Tags::Set(c, QString::fromUtf8(r.tag));
    if (r.typed) {
      c->setEditable(true);
      c->setInsertPolicy(QComboBox::NoInsert);
    }
    // One width for every list, so that the pages measure alike before they are shown; the
    // drop-down shows long items whole.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(16);
    c->installEventFilter(this);
    const int index = r.index;
    connect(c, &QComboBox::currentIndexChanged, this, [this, index](int pos) { ListChanged(index, pos); });
  }

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_ = new QPushButton;
  ok_->setObjectName("CommandOK");
  ok_->setDefault(true);
  cancel_ = new QPushButton;
  cancel_->setObjectName("CommandCancel");
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  outer->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] {
    core_.CommandOK_Click();
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    core_.CommandCANCEL_Click();
    reject();
  });
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int t) {
    if (mirroring_) return;
    core_.SSTab1_Click(t);
    Mirror();
  });

  scroll_ = new QScrollArea;
  scroll_->setObjectName("VScroll1");
  scroll_->setWidget(frame23_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(scroll_);
}

void Frm_Opt::ListChanged(int index, int position) {
  if (mirroring_) return;
  core_.Choose(index, position);
  Mirror();
}

void Frm_Opt::Mirror() {
  mirroring_ = true;
  for (int j = 0; j < OptEditor::kTabs; ++j) {
    const auto k = static_cast<std::size_t>(j);
    pages_[k]->setTitle(Q(core_.Frame3[k]));
    tabs_->setTabText(j, Q(core_.TabCaption[k]));
    tabs_->setTabVisible(j, core_.TabVisible[k]);
  }
  if (tabs_->currentIndex() != core_.CurrentTab) tabs_->setCurrentIndex(core_.CurrentTab);
  am_->setVisible(core_.AmVisible);
  am_->setEnabled(core_.AmEnabled);
  handset_->setVisible(core_.FraBluetoothHandsetVisible);
  for (const OptTable::Row& r : OptTable::Rows()) {
    const auto i = static_cast<std::size_t>(r.index);
    QComboBox* c = combos_[i];
    const EditView::Combo& s = core_.ComboBox1[i];
    if (shownRev_[i] != s.itemsRev || c->count() != static_cast<int>(s.items.size())) {
      c->clear();
      QStringList items;
      items.reserve(static_cast<int>(s.items.size()));
      for (const auto& t : s.items) items << Q(t);
      c->addItems(items);
      c->view()->setMinimumWidth(c->view()->sizeHintForColumn(0) + 24);
      shownRev_[i] = s.itemsRev;
    }
    if (c->currentIndex() != s.index) c->setCurrentIndex(s.index);
    c->setEnabled(s.enabled);
    labels_[i]->setText(Q(core_.Label8[i].text));
    if (forms_[i]) forms_[i]->setRowVisible(c, s.visible);
  }
  mirroring_ = false;
}

void Frm_Opt::FitToScreen() {
  // As large as the largest page, never beyond the screen: on 800 x 600 the content scrolls.
  // A page's layout measures its lists only while it is shown, so each shown tab is brought
  // up once (without running the tab step) and measured.
  mirroring_ = true;
  const int current = tabs_->currentIndex();
  QSize want(0, 0);
  for (int j = 0; j < tabs_->count(); ++j) {
    if (!tabs_->isTabVisible(j)) continue;
    tabs_->setCurrentIndex(j);
    frame23_->layout()->activate();
    want = want.expandedTo(frame23_->sizeHint()).expandedTo(frame23_->minimumSizeHint());
  }
  tabs_->setCurrentIndex(current);
  mirroring_ = false;
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  want += QSize(bar + 4, 4);
  QSize avail(1024, 768);
  if (QScreen* s = screen()) avail = s->availableGeometry().size();
  resize(std::min(want.width(), avail.width() - 8), std::min(want.height(), avail.height() - 40));
}

void Frm_Opt::showEvent(QShowEvent* e) {
  Mod_Font::SetFormFont(this);
  core_.Form_Activate();
  Mirror();
  if (!sized_) {
    sized_ = true;
    FitToScreen();
    // Once the fonts of the shown window are in force, measure again.
    QTimer::singleShot(0, this, [this] { FitToScreen(); });
  }
  QDialog::showEvent(e);
}

bool Frm_Opt::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (o == tabs_->tabBar()) {
      core_.SSTab1_GotFocus();
      Mirror();
    } else if (auto* c = qobject_cast<QComboBox*>(o)) {
      Mod_KVT_Tree::ShowHelpForControl(c);
    }
  }
  return QDialog::eventFilter(o, e);
}
