#include "app/frm_opt.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QApplication>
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
#include "editors/signal_widgets.h"
#include "platform/ui_show.h"
#include "settings/opt_table.h"
#include "settings/sound_out.h"

using SignalWidgets::Q;

namespace {

// The key filter of a kind of text field, as the key helper of the dialogs takes it.
template <OptEditor::Box B>
int32_t BoxKey(int32_t code) {
  return OptEditor::KeyPress(B, code);
}
int32_t (*KeyFilterOf(OptEditor::Box b))(int32_t) {
  switch (b) {
    case OptEditor::Box::Char: return &BoxKey<OptEditor::Box::Char>;
    case OptEditor::Box::Password: return &BoxKey<OptEditor::Box::Password>;
    case OptEditor::Box::Range: return &BoxKey<OptEditor::Box::Range>;
    case OptEditor::Box::Gps: return &BoxKey<OptEditor::Box::Gps>;
    case OptEditor::Box::Freq: return &BoxKey<OptEditor::Box::Freq>;
    case OptEditor::Box::Time: return &BoxKey<OptEditor::Box::Time>;
    case OptEditor::Box::Digits: break;
  }
  return &BoxKey<OptEditor::Box::Digits>;
}

}  // namespace

std::function<std::unique_ptr<Mod_BeepPlay::Sink>()> Frm_Opt::SoundFactory;

Frm_Opt::Frm_Opt(QWidget* parent) : RulesDialog(parent) {
  setObjectName("Frm_Opt");
  setModal(true);
  Tags::Set(this, "FrmOptSetting");
  ed_.ShowKeyHelp = [this](const std::string& text) {
    frmMain* w = frmMain::Of(parentWidget());
    if (auto* box = w ? w->findChild<QPlainTextEdit*>("Text_QH") : nullptr) box->setPlainText(Q(text));
  };
  ed_.SetSound(SoundFactory ? SoundFactory() : std::make_unique<SoundOut>());
  clock_.start();
  timerNext_.setObjectName("Timer_Next");
  timerNext_.setParent(this);
  timerNext_.setSingleShot(true);
  timerNext_.setInterval(20);
  connect(&timerNext_, &QTimer::timeout, this, [this] { NextCharBox(); });
  preview_.setObjectName("Timer_Preview");
  preview_.setParent(this);
  preview_.setSingleShot(true);
  preview_.setTimerType(Qt::PreciseTimer);
  connect(&preview_, &QTimer::timeout, this, [this] { PreviewStep(); });
  AppForms::PrepareDialog(this, "FrmOptSetting");
  BuildControls();
  ed_.Form_Load();
  setWindowTitle(Q(ed_.Caption));
  ModPubFun::SetOkCancelCaption(this);
  Mirror();
}

Frm_Opt::~Frm_Opt() {
  preview_.stop();
  ed_.StopPreview();
}

void Frm_Opt::BuildControls() {
  frame23_ = new QWidget;
  frame23_->setObjectName("Frame23");
  auto* outer = new QVBoxLayout(frame23_);
  tabs_ = new QTabWidget;
  tabs_->setObjectName("SSTab1");
  // The tab strip taking the focus tells the rules; its Enter is its own.
  Hear(tabs_->tabBar(), {.arrived =
                             [this] {
                               ed_.SSTab1_GotFocus();
                               Mirror();
                             },
                         .enterMovesOn = false});
  outer->addWidget(tabs_);

  // The lists a frame holds, in two columns of captions and lists.
  auto columnsOf = [this](QWidget* frame, std::vector<const OptTable::Row*> rows) {
    auto* columns = new QHBoxLayout;
    QFormLayout* left = AppForms::NewListColumn();
    QFormLayout* right = AppForms::NewListColumn();
    columns->addLayout(left, 1);
    columns->addSpacing(24);
    columns->addLayout(right, 1);
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->index < b->index; });
    std::size_t half = (rows.size() + 1) / 2;
    // The start-up zones and channels stand together in the right column of their page.
    for (std::size_t k = 0; k < rows.size(); ++k)
      if (rows[k]->index == 118) half = k;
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
    return columns;
  };
  std::array<std::vector<const OptTable::Row*>, OptEditor::kTabs> onTab;
  std::vector<const OptTable::Row*> inAm, inFrame2, inHandset;
  for (const OptTable::Row& r : OptTable::Rows()) {
    if (r.hidden || r.tab < 0) continue;
    switch (r.container) {
      case OptTable::Container::Page: onTab[static_cast<std::size_t>(r.tab)].push_back(&r); break;
      case OptTable::Container::AM: inAm.push_back(&r); break;
      case OptTable::Container::Frame2: inFrame2.push_back(&r); break;
      case OptTable::Container::BluetoothHandset: inHandset.push_back(&r); break;
    }
  }

  for (int j = 0; j < OptEditor::kTabs; ++j) {
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    QGroupBox* frame = SignalWidgets::Group(QString("Frame3_%1").arg(j));
    pages_[static_cast<std::size_t>(j)] = frame;
    pageLayout->addWidget(frame);
    auto* body = new QVBoxLayout(frame);
    bodies_[static_cast<std::size_t>(j)] = body;
    body->addLayout(columnsOf(frame, onTab[static_cast<std::size_t>(j)]));
    if (j == 1) {
      frame2_ = new QGroupBox(Lang::Text(99676));
      frame2_->setObjectName("Frame2");
      frame2_->setLayout(columnsOf(frame2_, inFrame2));
      handset_ = new QGroupBox(Lang::Text(99676));
      handset_->setObjectName("FraBluetoothHandset");
      handset_->setLayout(columnsOf(handset_, inHandset));
      pageLayout->addWidget(frame2_);
      pageLayout->addWidget(handset_);
    }
    if (j == 3) {
      am_ = new QGroupBox("AM");
      am_->setObjectName("AM");
      am_->setLayout(columnsOf(am_, inAm));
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
    // Every list shows its quick help (an untagged one its group's); its keys are its own.
    Hear(c, {.enterMovesOn = false, .help = true});
    const int index = r.index;
    connect(c, &QComboBox::currentIndexChanged, this, [this, index](int pos) { ListChanged(index, pos); });
  }

  BuildTextFields();

  // Text3 and its label (never shown) sit on the outer frame beside the buttons.
  auto* buttons = new QHBoxLayout;
  auto* label4 = new QLabel(Lang::Text(30103));
  label4->setObjectName("Label4");
  label4->hide();
  buttons->addWidget(label4);
  QLineEdit* text3 = NewBox("Text3", &ed_.Text3, OptEditor::Box::Digits, 0, nullptr);
  text3->setMaximumWidth(text3->fontMetrics().horizontalAdvance('0') * 12);
  text3->hide();
  buttons->addWidget(text3);
  buttons->addStretch(1);
  ok_ = new QPushButton;
  ok_->setObjectName("CommandOK");
  ok_->setDefault(true);
  cancel_ = new QPushButton;
  cancel_->setObjectName("CommandCancel");
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  connect(ok_, &QPushButton::clicked, this, [this] {
    // The field being typed in is left first, as a click elsewhere would leave it.
    if (const TextBox* t = BoxOf(QApplication::focusWidget())) Left(*t);
    ed_.CommandOK_Click();
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    ed_.CommandCANCEL_Click();
    reject();
  });
  connect(tabs_, &QTabWidget::currentChanged, this, Forward([this](int t) { ed_.SSTab1_Click(t); }));

  scroll_ = SignalWidgets::Frameless(new QScrollArea, "VScroll1");
  scroll_->setWidget(frame23_);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // OK and Cancel stay below the scrolled pages, in sight on the smallest screen.
  auto* top = SignalWidgets::BareColumn(this);
  top->addWidget(scroll_, 1);
  const QMargins m = outer->contentsMargins();
  buttons->setContentsMargins(m.left(), 0, m.right(), m.bottom());
  top->addLayout(buttons);
}

void Frm_Opt::ListChanged(int index, int position) {
  if (mirroring_) return;
  ed_.Choose(index, position);
  Mirror();
}

void Frm_Opt::ShowState() {
  for (int j = 0; j < OptEditor::kTabs; ++j) {
    const auto k = static_cast<std::size_t>(j);
    pages_[k]->setTitle(Q(ed_.Frame3[k]));
    tabs_->setTabText(j, Q(ed_.TabCaption[k]));
    tabs_->setTabVisible(j, ed_.TabVisible[k]);
  }
  if (tabs_->currentIndex() != ed_.CurrentTab) tabs_->setCurrentIndex(ed_.CurrentTab);
  am_->setVisible(ed_.AmVisible);
  am_->setEnabled(ed_.AmEnabled);
  handset_->setVisible(ed_.FraBluetoothHandsetVisible);
  for (std::size_t a = 0; a < toneFrames_.size(); ++a) toneFrames_[a]->setEnabled(ed_.Frame1Enabled[a]);
  for (const TextBox& t : texts_) {
    SignalWidgets::PutBack(t.box, Q(t.text->text));
    t.box->setEnabled(t.text->enabled);
  }
  textBox7_->setVisible(ed_.TextBox7.visible);
  for (const OptTable::Row& r : OptTable::Rows()) {
    const auto i = static_cast<std::size_t>(r.index);
    QComboBox* c = combos_[i];
    const EditView::Combo& s = ed_.ComboBox1[i];
    SignalWidgets::MirrorCombo(c, s, {.popupFitsItems = true});
    labels_[i]->setText(Q(ed_.Label8[i].text));
    if (forms_[i]) forms_[i]->setRowVisible(c, s.visible);
  }
  if (auto* gpsRow = forms_[89]) gpsRow->setRowVisible(textBox7_, ed_.TextBox7.visible);
}

void Frm_Opt::FitToScreen() {
  // As large as the largest page, never beyond the screen: on 800 x 600 the content scrolls.
  // A page's layout measures its lists only while it is shown, so each shown tab is brought
  // up once (without running the tab step) and measured.
  QSize want(0, 0);
  {
    const auto held = mirroring_.Hold();
    const int current = tabs_->currentIndex();
    for (int j = 0; j < tabs_->count(); ++j) {
      if (!tabs_->isTabVisible(j)) continue;
      tabs_->setCurrentIndex(j);
      frame23_->layout()->activate();
      want = want.expandedTo(frame23_->sizeHint()).expandedTo(frame23_->minimumSizeHint());
    }
    tabs_->setCurrentIndex(current);
  }
  // The tab widget bounds its tab row's part in its size hint, so a row wider than the
  // pages would end behind scroll arrows: the row's full width counts as well.
  const QMargins m = frame23_->layout()->contentsMargins();
  const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs_);
  want.setWidth(std::max(want.width(), tabs_->tabBar()->sizeHint().width() + m.left() + m.right() + frame + 4));
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  want += QSize(bar + 4, 4 + std::max(0, layout()->spacing()) + layout()->itemAt(1)->sizeHint().height());
  QSize avail(1024, 768);
  if (QScreen* s = screen()) avail = s->availableGeometry().size();
  resize(std::min(want.width(), avail.width() - 8), std::min(want.height(), avail.height() - 40));
}

void Frm_Opt::showEvent(QShowEvent* e) {
  Mod_Font::SetFormFont(this);
  ed_.Form_Activate();
  Mirror();
  if (!sized_) {
    sized_ = true;
    FitToScreen();
    // Once the fonts of the shown window are in force, measure again.
    QTimer::singleShot(0, this, [this] { FitToScreen(); });
  }
  QDialog::showEvent(e);
}

void Frm_Opt::done(int result) {
  // OK, Cancel and the close box all end the preview with the dialog.
  preview_.stop();
  timerNext_.stop();
  ed_.StopPreview();
  QDialog::done(result);
}

QLineEdit* Frm_Opt::NewBox(const QString& name, EditView::Text* text, OptEditor::Box kind, int index,
                           const char* tag) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  if (const int max = OptEditor::MaxLength(kind); max > 0) box->setMaxLength(max);
  if (tag) Tags::Set(box, QString::fromUtf8(tag));
  SignalWidgets::GuardBox(box);
  // The box's text is selected as the focus arrives (the position's is not: it is edited in
  // place); Enter moves on. A power-on character box takes one character a key, in place of
  // what it held; every other box takes the keys its kind's filter lets through. The person
  // leaving the box runs its leave rule.
  const std::size_t n = texts_.size();
  Hear(box, {.filter = kind == OptEditor::Box::Char ? nullptr : KeyFilterOf(kind),
             .edited =
                 [this, n](const QString& s) {
                   texts_[n].text->text = OptEditor::Admit(texts_[n].kind, s.toStdString());
                   Mirror();
                 },
             .left = [this, n] { Left(texts_[n]); },
             .key = [this, n](const QKeyEvent& key) { return texts_[n].kind == OptEditor::Box::Char && CharKey(texts_[n], key); },
             .selects = kind != OptEditor::Box::Gps});
  texts_.push_back(TextBox{box, text, kind, index});
  // What arrives without a key (the context menu's paste, a drop, a middle click) passes the
  // same character rules.
  connect(box, &QLineEdit::textEdited, this, [this, box](const QString& s) {
    if (const TextBox* t = BoxOf(box)) {
      t->text->text = OptEditor::Admit(t->kind, s.toStdString());
      Mirror();
    }
  });
  return box;
}

void Frm_Opt::BuildTextFields() {
  texts_.reserve(OptEditor::kCharBoxes + 1 + OptEditor::kRangeBoxes + 2 + 2 * OptEditor::kToneSteps);
  // Power-on: two lines of fourteen characters, then the password.
  {
    auto* grid = new QGridLayout;
    auto* label2 = new QLabel(Lang::Text(30101));
    label2->setObjectName("Label2");
    grid->addWidget(label2, 0, 0, Qt::AlignRight);
    const int w = fontMetrics().horizontalAdvance("MM") + 10;
    for (int i = 0; i < OptEditor::kCharBoxes; ++i) {
      QLineEdit* b = NewBox(QString("TextBox1_%1").arg(i), &ed_.TextBox1[static_cast<std::size_t>(i)],
                            OptEditor::Box::Char, i, "Power-onDisplayChar");
      b->setFixedWidth(w);
      b->setAlignment(Qt::AlignCenter);
      grid->addWidget(b, i / 14, 1 + i % 14);
    }
    auto* label3 = new QLabel(Lang::Text(30102));
    label3->setObjectName("Label3");
    grid->addWidget(label3, 2, 0, Qt::AlignRight);
    QLineEdit* pw = NewBox("TextBox2", &ed_.TextBox2, OptEditor::Box::Password, 0, "Power-onPasswordChar");
    grid->addWidget(pw, 2, 1, 1, 6);
    grid->setColumnStretch(15, 1);
    bodies_[8]->addLayout(grid);
  }
  // Prompt tones: three groups of five steps, each with its Play button.
  {
    auto* row = new QHBoxLayout;
    for (int a = 0; a < 3; ++a) {
      auto* frame = new QGroupBox(Lang::Text(39300 + a));
      frame->setObjectName(QString("Frame1_%1").arg(a));
      toneFrames_[static_cast<std::size_t>(a)] = frame;
      auto* grid = new QGridLayout(frame);
      auto* freq = new QLabel(Lang::Text(39310));
      freq->setObjectName(QString("Label6_%1").arg(2 * a));
      auto* time = new QLabel(Lang::Text(39311));
      time->setObjectName(QString("Label6_%1").arg(2 * a + 1));
      grid->addWidget(freq, 0, 1);
      grid->addWidget(time, 0, 2);
      for (int o = 0; o < 5; ++o) {
        const int i = 5 * a + o;
        auto* step = new QLabel(Lang::Text(39312 + o));
        step->setObjectName(QString("Label7_%1").arg(i));
        grid->addWidget(step, 1 + o, 0, Qt::AlignRight);
        QLineEdit* f = NewBox(QString("TextBox5_%1").arg(i), &ed_.TextBox5[static_cast<std::size_t>(i)],
                              OptEditor::Box::Freq, i, nullptr);
        QLineEdit* d = NewBox(QString("TextBox6_%1").arg(i), &ed_.TextBox6[static_cast<std::size_t>(i)],
                              OptEditor::Box::Time, i, nullptr);
        step->setBuddy(f);
        grid->addWidget(f, 1 + o, 1);
        grid->addWidget(d, 1 + o, 2);
      }
      auto* play = new QPushButton("Play");
      play->setObjectName(QString("Command_Play_%1").arg(a));
      play->setAutoDefault(false);
      connect(play, &QPushButton::clicked, this, [this, a] { PlayTone(a); });
      grid->addWidget(play, 6, 1, 1, 2);
      row->addWidget(frame);
    }
    bodies_[9]->addLayout(row);
  }
  // The GPS template text, below its list.
  textBox7_ = NewBox("TextBox7", &ed_.TextBox7, OptEditor::Box::Gps, 0, "GPSTemplateInform");
  if (QFormLayout* column = forms_[89]) {
    int row = -1;
    QFormLayout::ItemRole role;
    column->getWidgetPosition(combos_[89], &row, &role);
    column->insertRow(row + 1, QString(), textBox7_);
  }
  // The range ends: the VFO scan on tab 12, the auto-repeater on tab 13.
  static constexpr const char* kRangeTags[] = {
      "VFOScanStartUHF", "VFOScanEndUHF", "VFOScanStartVHF", "VFOScanEndVHF",
      "Min Freq of AutoRepeater 1(VHF)", "Max Freq of AutoRepeater 1(VHF)", "Min Freq of AutoRepeater 1(UHF)",
      "Max Freq of Auto Repeater (UHF)"};
  for (int tab : {12, 13}) {
    QFormLayout* column = AppForms::NewListColumn();
    for (int k = 0; k < 4; ++k) {
      const int i = (tab == 12 ? 0 : 4) + k;
      auto* label = new QLabel(Lang::Text(30104 + i));
      label->setObjectName(QString("Label5_%1").arg(i));
      QLineEdit* b = NewBox(QString("TextBox4_%1").arg(i), &ed_.TextBox4[static_cast<std::size_t>(i)],
                            OptEditor::Box::Range, i, kRangeTags[i]);
      b->setMaximumWidth(b->fontMetrics().horizontalAdvance("0000.000000") + 16);
      column->addRow(label, b);
    }
    auto* row = new QHBoxLayout;
    row->addLayout(column);
    row->addStretch(1);
    bodies_[static_cast<std::size_t>(tab)]->addLayout(row);
  }
}

const Frm_Opt::TextBox* Frm_Opt::BoxOf(const QObject* o) const {
  if (!o) return nullptr;
  for (const TextBox& t : texts_)
    if (t.box == o) return &t;
  return nullptr;
}

bool Frm_Opt::CharKey(const TextBox& t, const QKeyEvent& key) {
  if (key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut))
    return true;
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString s = key.text();
  if (s.isEmpty() || s.at(0).unicode() < 32 || s.at(0).unicode() == 127) return false;   // Backspace, Delete: the box's
  const int32_t code = s.size() == 1 ? static_cast<int32_t>(s.at(0).unicode()) : 0x10000;
  const int32_t r = ed_.TextBox1_KeyPress(t.index, code);
  if (r > 32 && r < 127) {
    // One character a box: the typed one takes the place of what was there.
    t.text->text = std::string(1, static_cast<char>(r));
    Mirror();
  }
  if (ed_.TimerNextRunning) timerNext_.start();
  return true;
}

void Frm_Opt::NextCharBox() {
  const int next = ed_.Timer_Next_Timer();
  QWidget* target = next == OptEditor::kPasswordList ? static_cast<QWidget*>(combos_[45]) : texts_[static_cast<std::size_t>(next)].box;
  target->setFocus(Qt::TabFocusReason);
}

void Frm_Opt::Left(const TextBox& t) {
  switch (t.kind) {
    case OptEditor::Box::Char:
      if (ed_.TextBox1_LostFocus(t.index)) {
        Mirror();
        t.box->setFocus();
      }
      return;
    case OptEditor::Box::Range: ed_.TextBox4_LostFocus(t.index); break;
    case OptEditor::Box::Freq: ed_.TextBox5_LostFocus(t.index); break;
    case OptEditor::Box::Time: ed_.TextBox6_LostFocus(t.index); break;
    default: return;
  }
  Mirror();
}

void Frm_Opt::PlayTone(int group) {
  if (const TextBox* t = BoxOf(QApplication::focusWidget())) Left(*t);
  Notices notes;
  ed_.Command_Play_Click(group, clock_.elapsed(), notes);
  UI::Show(notes);
  Mirror();
  PreviewStep();
}

void Frm_Opt::PreviewStep() {
  const int64_t wait = ed_.PreviewTick(clock_.elapsed());
  if (wait >= 0) preview_.start(static_cast<int>(wait));
  else preview_.stop();
}
