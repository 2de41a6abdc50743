/*
 * Builds a small dialog with two radio buttons and an OK button, and passes the choice to a
 * function supplied by the derived class. The two derived classes differ in form name, caption
 * number and that function. The dialog itself holds no zone or channel data.
 */
#include "editors/frm_channel_tools.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editors/core/flag_tools.h"
#include "editors/signal_widgets.h"
#include "model/lang.h"

namespace {
QString Caption(int n) { return QString::fromStdString(ModFunLang::GetLangText(n, "OTHER")); }
}  // namespace

FlagToolDialog::FlagToolDialog(QWidget* parent, const char* formName, const QString& title, const QString& frameTitle,
                               void (*apply)(bool allChecked))
    : QDialog(parent) {
  setObjectName(formName);
  setWindowTitle(title);
  auto* frame = new QGroupBox(frameTitle);
  frame->setObjectName("Frame1");
  all_ = new QRadioButton(QString::fromStdString(ModFunLang::GetLangText(99666, "OTHER")));
  all_->setObjectName("OptAllChecked");
  none_ = new QRadioButton(QString::fromStdString(ModFunLang::GetLangText(99667, "OTHER")));
  none_->setObjectName("OptAllUNChecked");
  // One option is set from the start, so OK pressed at once passes false. The two buttons share a
  // parent and exclude each other, so reading all_ alone tells the choice.
  none_->setChecked(true);
  auto* options = new QVBoxLayout(frame);
  options->addWidget(all_);
  options->addWidget(none_);
  auto* ok = new QPushButton(QString::fromStdString(ModFunLang::GetLangText(90000, "OTHER")));
  ok->setObjectName("cmdOk");
  ok->setDefault(true);
  auto* root = new QVBoxLayout(this);
  root->addWidget(frame);
  root->addLayout(SignalWidgets::RightRow({ok}));
  // The function pointer is captured by value because the constructor's parameter is gone by the
  // time of the click. It runs before accept(), so the flags are set when the dialog reports its
  // result.
  connect(ok, &QPushButton::clicked, this, [this, apply] {
    apply(all_->isChecked());
    accept();
  });
}

// The captions come from the language file, as every other window's; the line break after the
// talker-alias captions has no place in a window title.
Frm_ZoneHide::Frm_ZoneHide(QWidget* parent)
    : FlagToolDialog(parent, "Frm_ZoneHide", Caption(99679), Caption(99679), &Mod_FlagTools::SetAllZonesHidden) {}

Frm_ChannelAlias::Frm_ChannelAlias(QWidget* parent)
    : FlagToolDialog(parent, "Frm_ChannelAlias", Caption(99680), Caption(99680),
                     &Mod_FlagTools::SetAllChannelsTalkAlias) {}
