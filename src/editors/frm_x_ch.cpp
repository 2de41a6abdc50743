/*
 * Lays out the channel settings by hand and ties each control to the entry with the same index in
 * the rules object ed_, so that index also links it to its help tag and its place in the form.
 * Input goes to ed_, and ShowState brings captions, values and the enabled and visible flags back.
 * Previous, Next and OK only note what is wanted; a zero timer then runs the save, whose result
 * closes the dialog, shows another row or leaves all as it is. The openers set the current row or
 * the default-channel mode before they make the dialog, because it loads in its constructor.
 */
#include "editors/frm_x_ch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <functional>
#include <utility>

#include "editors/editor_hooks.h"
#include "editors/signal_widgets.h"
#include "editors/frm_channel_tools.h"
#include "editors/frm_contact_sel.h"
#include "lists/grid_labels.h"
#include "model/lang.h"

using SignalWidgets::Q;

namespace {

// The quick-help keys of the controls.
const char* const kCombo1Tags[ChannelEditor::kCombo1Count] = {
    "ChannelType", "TransmitPower", "WideNarrow", "CTCSS/DCSDecode", "CTCSS/DCSEncode", "",
    "DMR/RadioID", "TXPermit", "SquelchMode", "OptionalSignal", "DTFMID", "2ToneID", "5Tone ID", "PTTID",
    "ColorCode", "Slot", "ScanList", "ReceiveGroupList", "DigitalEncryption", "AES Digital Encryption",
    "2ToneDecode", "Analog APRS PTT Mode", "Digital APRS PTT Mode", "APRS Report Type",
    "Digital APRS Report Channel", "", "CTCSS/DCSEncode", "CTCSS/DCSDecode", "TX Interrupt",
    "Exclude channel from roaming", "DMR Mode", "DigitalEncryption", "Multiple Key", "Random Key",
    "SMS Forbid", "R5Tone Bot", "R5Tone Eot", "Analog APRS Report Freq"};
// Indexed like CheckBox1. A tag does not identify one box: 2 and 11 share theirs, as do 3 and 12,
// and 8 and 17.
const char* const kCheck1Tags[ChannelEditor::kCheck1Count] = {
    "TXProhibit", "Reverse",      "SimplexTDMA", "TDMAAdaptive", "Digi APRS RX",    "",
    "CallConfirmation", "TalkAround", "Alone",  "Ranging",      "ThroughMode",     "SimplexTDMA",
    "TDMAAdaptive", "Dup_Call",   "Data ACK Disable", "Auto Scan", "SctTxTalkAliasEn", "Alone"};
// Decode and encode alternate: boxes 0 and 2 belong to the decode tone, 1 and 3 to the encode
// tone, which is how tonePair joins them below.
const char* const kCombo3Tags[ChannelEditor::kCombo3Count] = {"CTCSS/DCSDecode", "CTCSS/DCSEncode", "CTCSS/DCSDecode",
                                                               "CTCSS/DCSEncode", "CTCSS/DCSDecode"};

void SetTag(QObject* o, const char* tag) { o->setProperty("tag", QString::fromUtf8(tag)); }

// The keys number box `Box` takes (0..2 the frequencies, 3 the custom tone): a character it
// cannot hold is refused.
template <int Box>
int32_t NumberKey(int32_t code) {
  // Returns the code unchanged to let the key through and 0 to refuse it. Box is a template
  // argument so that each box gets a plain function of its own, with no captured state, to use as
  // its filter.
  return ChannelEditor::AcceptNumberChar(Box, static_cast<char32_t>(code)) ? code : 0;
}

}  // namespace

Frm_X_CH::Frm_X_CH(QWidget* parent) : RulesDialog(parent) {
  setObjectName("Frm_X_CH");
  SetTag(this, "FrmChannelInformation");
  // The hooks are set before Load, so they are in place for whatever the rules do while loading.
  ed_.IsSameName = EditorHooks::SameName();
  ed_.RedrawRow = [](int kind, int row) { EditorHooks::RedrawRow(kind, row); };
  ed_.ShowContactPicker = [this] {
    // The picker runs modally and its result code is not used. What it changed shows up through
    // the Mirror that follows Command_Contact_Click in the button's handler.
    Frm_Contact_Sel picker(this);
    picker.exec();
  };
  // Build only makes and places the widgets; Load needs them there, as ShowState walks the full
  // arrays.
  Build();
  Load("FrmChannelInformation");
}

void Frm_X_CH::Build() {
  auto* root = new QVBoxLayout(this);
  HelpForEveryControl();

  // A control named `name` (quick help `tag`) whose focus and keys the dialog hears.
  auto heard = [this](QWidget* control, const QString& name, const char* tag) {
    control->setObjectName(name);
    SetTag(control, tag);
    control->installEventFilter(this);
  };
  // A text box with its caption: what the person types goes to `edited`.
  auto makeText = [this, &heard](QLabel*& label, const QString& labelName, QLineEdit*& box, const QString& name,
                                 const char* tag, int maxLength, const std::function<void(const QString&)>& edited) {
    label = new QLabel;
    label->setObjectName(labelName);
    box = new QLineEdit;
    heard(box, name, tag);
    box->setMaxLength(maxLength);
    label->setBuddy(box);
    // The connection keeps a copy of `edited` that outlives Build. Callbacks passed in must
    // therefore capture `this` and indexes by value, and no local of Build by reference.
    connect(box, &QLineEdit::textEdited, this, edited);
  };

  auto* nameRow = new QHBoxLayout;
  makeText(label4_, "Label4", text3_, "Text3", "ChannelName", 16, [this](const QString& t) {
    ed_.EditText3(t.toStdString());
    // A changed name refreshes the whole dialog, whereas the number boxes only put their own text
    // back.
    Mirror();
  });
  nameRow->addWidget(label4_);
  nameRow->addWidget(text3_, 1);
  root->addLayout(nameRow);

  frame23_ = SignalWidgets::Frameless(new QScrollArea, "Frame23");
  frame23_->verticalScrollBar()->setObjectName("VScroll1");
  frame1_ = new QWidget;
  frame1_->setObjectName("Frame1");
  auto* body = new QVBoxLayout(frame1_);

  auto makeCombo1 = [this, &heard](int i) {
    auto* label = new QLabel;
    label->setObjectName(QString("Label5_%1").arg(i));
    auto* box = new QComboBox;
    heard(box, QString("ComboBox1_%1").arg(i), kCombo1Tags[i]);
    // Sized for ten characters whatever the list holds, so a long item does not widen the column.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(10);
    label->setBuddy(box);
    label5_[static_cast<std::size_t>(i)] = label;
    combo1_[static_cast<std::size_t>(i)] = box;
    connect(box, &QComboBox::activated, this, Forward([this, i](int pos) { ed_.ChooseCombo1(i, pos); }));
  };
  auto makeCombo3 = [this, &heard](int i) {
    auto* box = new QComboBox;
    heard(box, QString("ComboBox3_%1").arg(i), kCombo3Tags[i]);
    combo3_[static_cast<std::size_t>(i)] = box;
    connect(box, &QComboBox::activated, this, Forward([this, i](int pos) { ed_.ChooseCombo3(i, pos); }));
  };
  auto makeText1 = [this, &makeText](int i, const char* tag, int maxLength) {
    const auto k = static_cast<std::size_t>(i);
    makeText(label1_[k], QString("Label1_%1").arg(i), text1_[k], QString("Text1_%1").arg(i), tag, maxLength,
             [this, i, k](const QString& t) {
               ed_.EditText1(i, t.toStdString());
               const QString kept = Q(ed_.Text1[k].text);
               // setText emits no textEdited, so putting the kept text back does not call this
               // handler again.
               if (kept != t) text1_[k]->setText(kept);
             });
  };
  // All lists are made before any is placed, which lets the rows below take them in any order by
  // index.
  for (int i = 0; i < ChannelEditor::kCombo1Count; ++i) makeCombo1(i);
  for (int i = 0; i < ChannelEditor::kCombo3Count; ++i) makeCombo3(i);

  // General settings: frequencies and the lists every channel type uses.
  auto* general = new QGridLayout;
  // Nine characters hold a frequency such as 435.12500. The rules may still shorten what the box
  // accepts.
  makeText1(0, "ReceiveFrequency", 9);
  makeText1(1, "TransmitFrequency", 9);
  makeText1(2, "Correct Frequency", 5);
  int row = 0, col = 0;
  // Puts a label and its control in the next free place and moves the caller's row and column on.
  // Each pair takes two grid columns, so with perRow 2 the second pair starts in column 2.
  auto place = [](QGridLayout* g, int& r, int& c, QWidget* label, QWidget* control, int perRow) {
    g->addWidget(label, r, c * 2, Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(control, r, c * 2 + 1);
    if (++c == perRow) {
      c = 0;
      ++r;
    }
  };
  // The three boxes fill row 0 and the left half of row 1. Row and col carry on into the next
  // loop, so list 0 lands in the right half of row 1.
  for (int i = 0; i < 3; ++i) place(general, row, col, label1_[i], text1_[i], 2);
  for (int i : {0, 1, 2, 7, 13, 16, 29, 21, 22, 23, 24, 37, 25})
    place(general, row, col, label5_[i], combo1_[i], 2);
  body->addLayout(general);

  auto* groups = new QHBoxLayout;
  // Digital settings.
  frame2_[0] = SignalWidgets::Group("Frame2_0");
  auto* digital = new QGridLayout(frame2_[0]);
  contact_ = new QPushButton;
  contact_->setObjectName("Command_Contact");
  SetTag(contact_, "");
  contact_->setAutoDefault(false);
  // Label 5 was tied to list 5 when that was made; its shortcut now has to reach the button that
  // stands in for the list.
  label5_[5]->setBuddy(contact_);
  connect(contact_, &QPushButton::clicked, this, [this] {
    ed_.Command_Contact_Click();
    Mirror();
  });
  contact_->installEventFilter(this);
  row = col = 0;
  place(digital, row, col, label5_[5], contact_, 1);
  for (int i : {6, 14, 15, 17, 30, 18, 31, 19, 32, 33, 28, 34}) place(digital, row, col, label5_[i], combo1_[i], 1);
  // The parent is needed even without a place in the layout: a widget without one would be a
  // window of its own, and nothing would delete it with the dialog.
  combo1_[5]->setParent(frame2_[0]);  // never shown: the contact button stands in its place
  groups->addWidget(frame2_[0], 1, Qt::AlignTop);

  // Analog settings.
  frame2_[1] = SignalWidgets::Group("Frame2_1");
  auto* analog = new QGridLayout(frame2_[1]);
  row = col = 0;
  // Packs a type list and its two tone boxes into one grid cell. tonePair(3, 0, 2) puts list 3
  // beside boxes 0 and 2. ShowState sets the visibility of each of the three on its own.
  auto tonePair = [this](int list, int ctcss, int dcs) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(combo1_[list]);
    h->addWidget(combo3_[ctcss]);
    h->addWidget(combo3_[dcs]);
    return w;
  };
  place(analog, row, col, label5_[3], tonePair(3, 0, 2), 1);
  place(analog, row, col, label5_[4], tonePair(4, 1, 3), 1);
  makeText(label3_, "Label3", text2_, "Text2", "CustomCTCSS", 5, [this](const QString& t) {
    ed_.EditText2(t.toStdString());
    if (Q(ed_.Text2.text) != t) text2_->setText(Q(ed_.Text2.text));
  });
  place(analog, row, col, label3_, text2_, 1);
  for (int i : {8, 9, 10, 11, 12, 20, 35, 36, 27, 26}) place(analog, row, col, label5_[i], combo1_[i], 1);
  // Given a parent but no place in the layout, for the same reason as list 5 above.
  combo3_[4]->setParent(frame2_[1]);
  groups->addWidget(frame2_[1], 1, Qt::AlignTop);
  body->addLayout(groups);

  // Flags.
  auto* flags = new QGridLayout;
  // Counts only the boxes that get a place, so the skipped ones leave no gap. Box 3 has shown = 2
  // and goes to row 0, column 2; box 4 has shown = 3 and starts row 1.
  int shown = 0;
  for (int i = 0; i < ChannelEditor::kCheck1Count; ++i) {
    auto* box = new QCheckBox;
    heard(box, QString("CheckBox1_%1").arg(i), kCheck1Tags[i]);
    check1_[static_cast<std::size_t>(i)] = box;
    // clicked comes from the person alone; setChecked in ShowState does not emit it.
    connect(box, &QCheckBox::clicked, this, Forward([this, i](bool on) { ed_.TickCheck1(i, on); }));
    if (i == 2 || i == 5 || i == 10 || i == 17) {
      box->setParent(frame1_);  // never shown: no place in the grid
      box->hide();
      continue;
    }
    flags->addWidget(box, shown / 3, shown % 3);
    ++shown;
  }
  body->addLayout(flags);
  body->addStretch(1);
  // The scroll area takes the widget only after its layout is complete, and owns it from then on.
  frame23_->setWidget(frame1_);
  root->addWidget(frame23_, 1);

  // Buttons.
  SignalWidgets::AddRecordButtons(root, prev_, next_, ok_, cancel_, "CommandCancel");
  // These two captions are set once here; ShowState changes only whether the buttons are visible
  // and enabled.
  prev_->setText(QString::fromStdString(ModFunLang::GetLangText(99657, "OTHER")));
  next_->setText(QString::fromStdString(ModFunLang::GetLangText(99658, "OTHER")));
  // The three saving buttons share Press and differ only in the action. Cancel bypasses it and
  // saves nothing.
  connect(prev_, &QPushButton::clicked, this, [this] { Press(ChannelEditor::Previous); });
  connect(next_, &QPushButton::clicked, this, [this] { Press(ChannelEditor::Next); });
  connect(ok_, &QPushButton::clicked, this, [this] { Press(ChannelEditor::Close); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  // The text boxes select their text as the focus arrives. The number boxes take only the
  // characters a number of theirs can hold, Enter moves on from them, and leaving one checks
  // it; the name box refuses '|' and keeps its Enter.
  Hear(text3_, {.arrived =
                    [this] {
                      // The rules may change the name or other state as the box is entered, so the
                      // dialog is refreshed at once.
                      ed_.Text3_GotFocus();
                      Mirror();
                    },
                .key = [](const QKeyEvent& key) { return key.text() == "|"; },
                .enterMovesOn = false,
                .selects = true});
  // The filter number and the index given to the leaving check must name the same box. The tone
  // box uses filter 3 but has a check of its own, Text2_LostFocus.
  Hear(text1_[0], {.filter = &NumberKey<0>, .left = [this] { ed_.Text1_LostFocus(0); }});
  Hear(text1_[1], {.filter = &NumberKey<1>, .left = [this] { ed_.Text1_LostFocus(1); }});
  Hear(text1_[2], {.filter = &NumberKey<2>, .left = [this] { ed_.Text1_LostFocus(2); }});
  Hear(text2_, {.filter = &NumberKey<3>, .left = [this] { ed_.Text2_LostFocus(); }});

  // Tab order: the order in which the controls are laid out.
  QList<QWidget*> chain{text3_, text1_[0], text1_[1], text1_[2]};
  for (int i : {0, 1, 2, 7, 13, 16, 29, 21, 22, 23, 24, 37}) chain << combo1_[i];
  chain << contact_;
  for (int i : {6, 14, 15, 17, 30, 18, 19, 32, 33, 28, 34}) chain << combo1_[i];
  // Follows the two tone rows from left to right: the type list first, then the boxes in the order
  // tonePair placed them.
  chain << combo1_[3] << combo3_[0] << combo3_[2] << combo1_[4] << combo3_[1] << combo3_[3] << text2_;
  for (int i : {8, 9, 10, 11, 12, 20, 35, 36, 27, 26}) chain << combo1_[i];
  for (auto* b : check1_) chain << b;
  chain << prev_ << next_ << ok_ << cancel_;
  // Comes after all layouts are in the dialog, since setTabOrder works only between widgets of one
  // window.
  for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);

  // The whole dialog on any screen: the settings scroll when it does not fit.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect avail = screen->availableGeometry();
    setMaximumSize(avail.size());
    // With 1366 by 728 available the dialog opens at 980 by 688; on a large screen it opens at 980
    // by 900.
    resize(std::min(avail.width(), 980), std::min(avail.height() - 40, 900));
  }
}

void Frm_X_CH::ShowState() {
  setWindowTitle(Q(ed_.Caption));
  for (int i = 0; i < ChannelEditor::kCombo1Count; ++i) {
    const auto& v = ed_.ComboBox1[static_cast<std::size_t>(i)];
    SignalWidgets::MirrorCombo(combo1_[i], v);
    combo1_[i]->setVisible(v.visible);
    label5_[i]->setText(Q(ed_.Label5[static_cast<std::size_t>(i)].text));
    // A caption is hidden along with its list, except number 5: that list stays out of sight, but
    // its caption belongs to the contact button.
    label5_[i]->setVisible(ed_.Label5[static_cast<std::size_t>(i)].visible && (v.visible || i == 5));
  }
  for (int i = 0; i < ChannelEditor::kCombo3Count; ++i) {
    const auto& v = ed_.ComboBox3[static_cast<std::size_t>(i)];
    SignalWidgets::MirrorCombo(combo3_[i], v);
    combo3_[i]->setVisible(v.visible);
  }
  for (int i = 0; i < ChannelEditor::kCheck1Count; ++i) {
    const auto& v = ed_.CheckBox1[static_cast<std::size_t>(i)];
    // Keeps the copying silent, so a box that changes here is not reported as if the person had
    // ticked it.
    const QSignalBlocker block(check1_[i]);
    check1_[i]->setText(Q(v.caption));
    check1_[i]->setChecked(v.ticked);
    check1_[i]->setEnabled(v.enabled);
    check1_[i]->setVisible(v.visible);
  }
  for (int i = 0; i < 3; ++i) {
    label1_[i]->setText(Q(ed_.Label1[static_cast<std::size_t>(i)].text));
    const QString t = Q(ed_.Text1[static_cast<std::size_t>(i)].text);
    // Setting an equal text again would move the caret to the end while the person types.
    if (text1_[i]->text() != t) text1_[i]->setText(t);
  }
  // A tone's type box and its CTCSS and DCS boxes share one caption in a row of their own,
  // where a screen reader does not find it: each is named after it.
  for (auto [label, boxes] : {std::pair{label5_[3], std::array{combo1_[3], combo3_[0], combo3_[2]}},
                              std::pair{label5_[4], std::array{combo1_[4], combo3_[1], combo3_[3]}}}) {
    // Drops the shortcut mark but keeps a literal ampersand, which captions write double. "&Tone"
    // becomes "Tone"; in "T&&R" the first is kept, as another follows it, and the second goes,
    // giving "T&R".
    const QString name = QString(label->text()).remove(QRegularExpression("&(?!&)"));
    for (QComboBox* box : boxes) box->setAccessibleName(name);
  }
  label3_->setText(Q(ed_.Label3.text));
  label4_->setText(Q(ed_.Label4.text));
  if (text2_->text() != Q(ed_.Text2.text)) text2_->setText(Q(ed_.Text2.text));
  text2_->setEnabled(ed_.Text2.enabled);
  if (text3_->text() != Q(ed_.Text3.text)) text3_->setText(Q(ed_.Text3.text));
  text3_->setEnabled(ed_.Text3.enabled);
  for (int i = 0; i < 2; ++i) frame2_[i]->setTitle(Q(ed_.Frame2[static_cast<std::size_t>(i)].text));
  // Disabling the frame disables all the settings inside it. The name box and the buttons lie
  // outside and keep their own states.
  frame1_->setEnabled(ed_.Frame1Enabled);
  contact_->setText(Q(ed_.Command_Contact.caption));
  contact_->setToolTip(Q(ed_.Command_Contact.toolTip));
  contact_->setEnabled(ed_.Command_Contact.enabled);
  prev_->setVisible(ed_.Command_Prev.visible);
  prev_->setEnabled(ed_.Command_Prev.enabled);
  next_->setVisible(ed_.Command_Next.visible);
  next_->setEnabled(ed_.Command_Next.enabled);
  ShowButtons(ed_.CommandOK.caption, ed_.CommandCancel.caption);
}

// The first action wins until the save has run: Next followed at once by OK only moves on. With
// `this` as the timer's context, the call is dropped if the dialog is gone by then.
void Frm_X_CH::Press(ChannelEditor::Pending action) {
  // One click saves once: a second click while the save waits changes nothing.
  if (savePending_) return;
  ed_.PendingAction = action;
  savePending_ = true;
  QTimer::singleShot(0, this, [this] { Timer_OK_Timer(); });
}

void Frm_X_CH::Timer_OK_Timer() {
  // Cleared before the save, so the buttons work again after each outcome, a refusal included.
  savePending_ = false;
  switch (ed_.Timer_OK_Timer()) {
    case ChannelEditor::SaveResult::Closed: accept(); break;
    // The rules are now on another row, and Mirror brings its values to the screen. After a
    // refusal nothing is copied, so what was typed stays in the boxes.
    case ChannelEditor::SaveResult::Moved: Mirror(); break;
    case ChannelEditor::SaveResult::Refused: break;
  }
}

// ---- openers -------------------------------------------------------------------------------

namespace ChannelEditorWindows {

void OpenChannel(QWidget* parent, int row) {
  // Must precede the dialog, whose constructor loads the channel and gets no row as an argument.
  Mod_Edit::CurRow[0] = row;
  {
    // The inner block destroys the dialog before the row is redrawn.
    Frm_X_CH dialog(parent);
    dialog.exec();
  }
  // CurRow is read afresh because Previous and Next may have moved it: opened at row 10 and closed
  // at row 12, row 12 is redrawn.
  EditorHooks::RedrawRow(0, Mod_Edit::CurRow[0]);
}

void OpenDefaultChannel(QWidget* parent) {
  // The mode is a global flag, set before the constructor loads and held until the dialog is
  // destroyed.
  Frm_X_CH_Mode::DefaultChannelMode = true;
  {
    Frm_X_CH dialog(parent);
    dialog.exec();
  }
  // Reset whether the dialog was accepted or cancelled; left on, it would still hold when
  // OpenChannel next makes the same dialog.
  Frm_X_CH_Mode::DefaultChannelMode = false;
}

void OpenZoneHide(QWidget* parent) {
  Frm_ZoneHide dialog(parent);
  dialog.exec();
}

void OpenChannelAlias(QWidget* parent) {
  Frm_ChannelAlias dialog(parent);
  dialog.exec();
}

}  // namespace ChannelEditorWindows
