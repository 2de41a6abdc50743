/*
 * Shows the contents of ModEMG::EMGData in a read-only dialog. The constructor creates the boxes
 * and labels from the table kFields, then SetCaptions puts the texts on them and ShowByData fills
 * in the values. Box numbers tie these steps together: they form the object names by which labels
 * are found again and index the array of boxes. Install registers a hook that stores the reported
 * band in the shared data and then runs a fresh dialog over the main window.
 */
#include "app/frm_emg.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/forms.h"
#include "app/frm_main.h"
#include "editors/signal_widgets.h"
#include "image/codec_all.h"
#include "link/radio_info.h"
#include "model/conversions.h"
#include "model/emg.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "platform/utf.h"

namespace {

// Sets how many band codes the hidden list accepts: 0 to 14. ShowByData tests a code against the
// list's count.
constexpr int kBandItems = 15;

// The shown fields: text box index, English and Chinese caption. Box 4 is the reason.
struct Field {
  // Also the index into boxes_ and into the texts of ShowByData, so it must stay below 12. Numbers
  // 5 and 7 have no field, and their slots in boxes_ stay null.
  int box;
  const char* english;
  const char* chinese;
};
constexpr Field kFields[] = {
    {0, "Area Code", "销售区号"},         {1, "Serial Number", "序列号"},
    {2, "Producted Date", "出厂日期"},    {3, "Maintained Date", "维修日期"},
    {4, "Maintained", "维修原因"},        {6, "Manufacture Code", "生产批号"},
    {8, "Dealer Code", "经销商代码"},     {9, "Stock Date", "入库时间"},
    {10, "Sell Date", "销售时间"},        {11, "Seller", "经手人"}};

template <std::size_t N>
QString Clean(const FixedText<N>& f) {
  // fromStdU16String takes a std::u16string, so the trimmed view is copied into one first.
  return QString::fromStdU16String(std::u16string(ModShowFreFun::RTrimNulView(f.raw())));
}

QLineEdit* ReadOnlyBox(QWidget* parent, int index) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString("TextBox1_%1").arg(index));
  e->setReadOnly(true);
  return e;
}

QLabel* CaptionLabel(const QString& name, QWidget* buddy) {
  QLabel* l = SignalWidgets::Caption(name, buddy);
  // Captions stand right-aligned against their boxes.
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

}  // namespace

FrmEMG::FrmEMG(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmEMG");
  type_ = new QComboBox(this);
  type_->setObjectName("Combo1_0");
  // The band list is the window's own look-up; only its band text is shown.
  band_ = new QComboBox(this);
  band_->setObjectName("Combo1_1");
  band_->setVisible(false);
  bandText_ = SignalWidgets::ReadingText("Text2", this, 3);
  reason_ = SignalWidgets::ReadingText("TextBox1_4", this, 4);

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  form->addRow(CaptionLabel("Label3_type", type_), type_);
  form->addRow(CaptionLabel("Label3_band", bandText_), bandText_);
  auto* dealer = new QGroupBox(this);
  dealer->setObjectName("Frame1");
  auto* dealerForm = new QFormLayout(dealer);
  dealerForm->setLabelAlignment(Qt::AlignRight);
  for (const Field& f : kFields) {
    const QString labelName = QString("Label3_%1").arg(f.box);
    // The reason goes into the multi-line reason_, created above, so boxes_[4] stays null and the
    // loop in ShowByData passes over it.
    if (f.box == 4) {
      // The reason's caption takes two lines.
      auto* captions = new QWidget(this);
      auto* lines = SignalWidgets::BareColumn(captions);
      lines->addWidget(CaptionLabel(labelName, reason_));
      auto* second = CaptionLabel("Label2", reason_);
      lines->addWidget(second);
      lines->addStretch(1);
      form->addRow(captions, reason_);
      continue;
    }
    boxes_[f.box] = ReadOnlyBox(this, f.box);
    // Boxes 8 to 11 belong to the dealer group, the lower ones to the main form.
    QFormLayout* target = f.box >= 8 ? dealerForm : form;
    target->addRow(CaptionLabel(labelName, boxes_[f.box]), boxes_[f.box]);
  }
  QHBoxLayout* buttons = AppForms::CloseRow(this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(dealer);
  layout->addLayout(buttons);
  setMinimumWidth(420);

  AppForms::PrepareDialog(this, "FrmLocalInformation");
  // Must come before ShowByData, which takes the list's count as the upper limit for the band
  // code.
  for (int i = 1; i <= kBandItems; ++i) band_->addItem(QString("Band %1").arg(i));
  SetCaptions();
  ShowByData();
}

void FrmEMG::SetCaptions() {
  const bool english = ModFunLang::LangIndex == 1 || ModFunLang::LangIndex == 3;
  auto pick = [english](const char* en, const char* zh) { return QString::fromUtf8(english ? en : zh); };
  setWindowTitle(pick("Embedded Message", "嵌入信息"));
  findChild<QLabel*>("Label3_type")->setText(pick("Radio Type", "机型"));
  findChild<QLabel*>("Label3_band")->setText(pick("Frequency", "频段"));
  // Each label is looked up by the name the constructor gave it and used without a null test, so
  // the two name patterns have to stay the same.
  for (const Field& f : kFields) findChild<QLabel*>(QString("Label3_%1").arg(f.box))->setText(pick(f.english, f.chinese));
  findChild<QLabel*>("Label2")->setText(english ? "Description" : "");
  findChild<QGroupBox*>("Frame1")->setTitle(pick("Dealer Information", "经销商信息"));
  ModFunLang::SetCloseCaption(this);
}

void FrmEMG::ShowByData() {
  const RadioInformation& d = ModEMG::EMGData;
  // Cleared first so that a repeated call does not add the entry a second time.
  type_->clear();
  type_->addItem("HV-4100");
  type_->setCurrentIndex(0);
  // A code outside the list selects entry 0; with 15 entries, code 15 does so while 14 is kept.
  // The visible text below is looked up with the code as it was reported, not with this limited
  // index.
  const int band = d.RadioInfoBand >= 0 && d.RadioInfoBand < band_->count() ? d.RadioInfoBand : 0;
  band_->setCurrentIndex(band);
  bandText_->setPlainText(QString::fromStdString(ModModel::GetBandShowText(d.RadioInfoBand)).replace("\r\n", "\n"));
  // Ordered by box number, not by the number in the field's name: RadioInfoText5 goes to box 0 and
  // RadioInfoText1 to box 1. The blank entries 4, 5 and 7 hold the places of slots without a box.
  const QString texts[12] = {Clean(d.RadioInfoText5), Clean(d.RadioInfoText1), Clean(d.RadioInfoText3),
                             Clean(d.RadioInfoText2), QString(),             QString(),
                             Clean(d.RadioInfoText6), QString(),             Clean(d.RadioInfoText7),
                             Clean(d.RadioInfoText8), Clean(d.RadioInfoText9), Clean(d.RadioInfoText10)};
  for (int i = 0; i < 12; ++i)
    if (boxes_[i]) boxes_[i]->setText(texts[i]);
  reason_->setPlainText(Clean(d.RadioInfoText4));
}

void FrmEMG::Install(QWidget& main) {
  // The hook may outlive the main window; the QPointer then reads null instead of dangling. When
  // no frmMain is found, the active window becomes the parent.
  ModEMG::SetViewerHook([main = QPointer<QWidget>(&main)] {
    // The block carries no band: the viewer shows the band the radio has just reported.
    ModEMG::EMGData.RadioInfoBand = ModComm::RadioBandCode;
    QWidget* parent = frmMain::Of(main);
    FrmEMG d(parent ? parent : QApplication::activeWindow());
    // The data was updated before the dialog was constructed because the constructor already reads
    // it. exec() holds the hook until the viewer is closed.
    d.exec();
  });
}

void FrmEMG::Uninstall() { ModEMG::SetViewerHook(nullptr); }
