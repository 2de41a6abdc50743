/*
 * Gives windows their captions, tooltips, font and common buttons. Captions come from numbers kept
 * as tag properties on the objects: LocalizeForm walks a window with its child widgets and actions
 * and replaces the text wherever a tag yields a positive number. The font family is held in
 * Mod_Font::FontName and applied by SetFormFont, which LocalizeForm and PrepareDialog both call,
 * so ReadFontSetting has to run before them for the stored font to show.
 */
#include "app/forms.h"

#include <QAbstractButton>
#include <QAction>
#include <QFormLayout>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "app/mnemonics.h"
#include "app/quick_help.h"
#include "editors/signal_widgets.h"
#include "model/lang.h"
#include "model/my_setup.h"
#include "platform/ui_show.h"

namespace Tags {

// Dynamic properties work on widgets and actions alike, and one that was never set reads back as
// an empty string.
void Set(QObject* o, const QString& tag) { o->setProperty("tag", tag); }
QString Get(const QObject* o) { return o->property("tag").toString(); }
void SetTip(QObject* o, const QString& tipTag) { o->setProperty("tipTag", tipTag); }
QString GetTip(const QObject* o) { return o->property("tipTag").toString(); }

// Reads the digits at the start: "120 x" gives 120, "x120" gives 0. Callers take 0 to mean no
// caption. Checking the limit at every digit keeps n from overflowing, and the test for codes
// below 128 shuts out digits of other scripts, which isDigit accepts.
int LeadingNumber(const QString& text) {
  int i = 0;
  long long n = 0;
  while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
    n = n * 10 + (text[i].unicode() - '0');
    if (n > 0x7fffffff) return 0;
    ++i;
  }
  return static_cast<int>(n);
}

}  // namespace Tags

namespace Lang {
QString Text(int n, const char* section) { return QString::fromStdString(ModFunLang::GetLangText(n, section)); }
}  // namespace Lang

namespace Mod_Font {

std::string FontName;
bool FontChanged = false;

void ReadFontSetting() {
  // The empty default stands for no chosen font, which makes SetFormFont leave windows alone.
  FontName = MySetup::Get("Soft_Font", "", 512);
}

bool SaveFontSetting() {
  Notices notes;
  const bool ok = MySetup::Set("Soft_Font", FontName, notes);
  UI::Show(notes);
  return ok;
}

void SetFormFont(QWidget* form) {
  if (!form || FontName.empty()) return;
  const QString family = QString::fromStdString(FontName);
  auto apply = [&](QWidget* w) {
    QFont f = w->font();
    // Calling setFont would mark the widget as having a font of its own, so equal families are
    // skipped. Just the family changes; size and weight stay.
    if (f.family() == family) return;
    f.setFamily(family);
    w->setFont(f);
  };
  apply(form);
  // Controls that were given a font of their own do not inherit the window's.
  for (QWidget* w : form->findChildren<QWidget*>())
    if (w->testAttribute(Qt::WA_SetFont)) apply(w);
}

}  // namespace Mod_Font

namespace Module1 {
namespace {

QString TextOf(int n) { return Lang::Text(n); }
// Tooltips show a caption without its keyboard mnemonic.
QString TipOf(int n) { return Lang::WithoutMnemonics(Lang::Text(n)); }

void LocalizeAction(QAction* a) {
  if (a->isSeparator()) return;
  QString tag = Tags::Get(a);
  bool ok = false;
  int n = tag.toInt(&ok);
  // An untagged action may carry its number as its text. That number is saved as the tag before
  // the text is replaced, so a later call can still find it.
  if (!ok && tag.isEmpty()) {
    n = a->text().toInt(&ok);
    if (ok) Tags::Set(a, a->text());
  }
  if (ok && n > 0) a->setText(TextOf(n));
  const int tip = Tags::LeadingNumber(Tags::GetTip(a));
  if (tip > 0) a->setToolTip(TipOf(tip));
}

void LocalizeWidget(QWidget* w) {
  const int n = Tags::LeadingNumber(Tags::Get(w));
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (n > 0) label->setText(TextOf(n));
  } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
    // Tabs have no tags of their own, so two lists on the tab widget hold them by tab index; tabs
    // beyond the end of a list keep their text.
    const QStringList tags = w->property("tabTags").toStringList();
    const QStringList tips = w->property("tabTipTags").toStringList();
    for (int i = 0; i < tabs->count(); ++i) {
      if (i < tags.size() && Tags::LeadingNumber(tags[i]) > 0) tabs->setTabText(i, TextOf(Tags::LeadingNumber(tags[i])));
      if (i < tips.size() && Tags::LeadingNumber(tips[i]) > 0) tabs->setTabToolTip(i, TextOf(Tags::LeadingNumber(tips[i])));
    }
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    if (n > 0) button->setText(TextOf(n));
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    if (n > 0) group->setTitle(TextOf(n));
  }
  const int tip = Tags::LeadingNumber(Tags::GetTip(w));
  if (tip > 0) w->setToolTip(TipOf(tip));
}

}  // namespace

void LocalizeForm(QWidget* form) {
  if (!form) return;
  const int n = Tags::LeadingNumber(Tags::Get(form));
  if (n > 0) form->setWindowTitle(TextOf(n));
  Mod_Font::SetFormFont(form);
  for (QWidget* w : form->findChildren<QWidget*>()) {
    LocalizeWidget(w);
    // A menu's title is the text of its menuAction, so it is handled as an action.
    if (auto* menu = qobject_cast<QMenu*>(w)) LocalizeAction(menu->menuAction());
  }
  for (QAction* a : form->findChildren<QAction*>()) LocalizeAction(a);
}

}  // namespace Module1

namespace ModFunLang {
void SetCloseCaption(QWidget* form) {
  if (auto* b = form->findChild<QAbstractButton*>("CommandClose")) b->setText(Lang::Text(90002));
}
}  // namespace ModFunLang

namespace ModPubFun {
void SetOkCancelCaption(QWidget* form) {
  if (auto* ok = form->findChild<QAbstractButton*>("CommandOK")) ok->setText(Lang::Text(90000));
  // Object names match by case, hence both spellings.
  for (const char* name : {"CommandCANCEL", "CommandCancel"})
    if (auto* c = form->findChild<QAbstractButton*>(name)) c->setText(Lang::Text(90001));
}
}  // namespace ModPubFun

namespace AppForms {
QFormLayout* NewListColumn(QWidget* parent) {
  QFormLayout* f = SignalWidgets::CaptionedForm(parent);
  f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  f->setRowWrapPolicy(QFormLayout::DontWrapRows);
  return f;
}

void PrepareDialog(QWidget* dialog, const QString& helpTag) {
  Mod_Font::SetFormFont(dialog);
  const QString tag = helpTag.isEmpty() ? Tags::Get(dialog) : helpTag;
  if (!tag.isEmpty()) Mod_KVT_Tree::ShowHelpForForm(tag.toStdString());
}
QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  // SetOkCancelCaption and SetCloseCaption find buttons by this name.
  b->setObjectName(name);
  return b;
}

QHBoxLayout* CloseRow(QDialog* dialog) {
  auto* close = new QPushButton(dialog);
  close->setObjectName("CommandClose");
  close->setDefault(true);
  // Closing this way counts as accepting, so exec() returns Accepted.
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
  return SignalWidgets::RightRow({close});
}
}  // namespace AppForms
