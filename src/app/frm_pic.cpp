#include "app/frm_pic.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "app/forms.h"
#include "app/quick_help.h"
#include "link/picture.h"
#include "picture_files/picture_files.h"
#include "link/transfer.h"
#include "model/lang.h"
#include "platform/ui.h"
#include "platform/ui_show.h"

namespace {

// A file that is no picture the image readers know.
constexpr int kTextNotAPicture = 99331;

std::string Text(int n) { return ModFunLang::GetLangText(n, "OTHER"); }

// The dialog's stored preview as an image to draw.
QImage PreviewImage(const Mod_Pic::PicBitmap& b) {
  QImage img(Mod_Pic::kPicWidth, Mod_Pic::kPicHeight, QImage::Format_RGB32);
  img.fill(Qt::black);
  if (!b.IsValid()) return img;
  const int w = std::min(b.Width, Mod_Pic::kPicWidth), h = std::min(b.Height, Mod_Pic::kPicHeight);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = b.Bits.data() + b.PixelOffset(x, y);
      line[x] = qRgb(p[2], p[1], p[0]);
    }
  }
  return img;
}

// The file the person chooses with `filter` (one to save to when `save`); none when the
// dialog was cancelled.
std::optional<std::string> PickFile(const std::string& filter, bool save = false) {
  UI::FileDialog d;
  d.save = save;
  d.filter = filter;
  auto path = UI::Current().ChooseFile(d);
  if (path && path->empty()) path.reset();
  return path;
}

// Shows what a step handed back and, when it succeeded, says so with `done`. Whether it did.
bool Told(bool succeeded, const Notices& notes, const char* done) {
  UI::Show(notes);
  if (succeeded) UI::MsgBox(done);
  return succeeded;
}

}  // namespace

PicDialog::PicDialog(int dialogFlag, QWidget* parent) : QDialog(parent), flag_(dialogFlag == 0 ? 0 : 1) {
  setObjectName(flag_ == 0 ? "Frm_Pic" : "Frm_Pic1");
  preview_ = new QLabel(this);
  preview_->setObjectName("Picture1");
  // The radio's screen: black until a picture is there, framed so the area shows.
  preview_->setStyleSheet("QLabel { background: black; border: 1px solid palette(mid); }");
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setFixedSize(Mod_Pic::kPicWidth + 2, Mod_Pic::kPicHeight + 2);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar1");
  bar_->setRange(0, 100);
  bar_->setValue(0);
  timer_ = new QTimer(this);
  timer_->setObjectName("Timer_Comm");
  timer_->setSingleShot(true);
  timer_->setInterval(100);
  connect(timer_, &QTimer::timeout, this, [this] { Timer_Comm_Timer(); });

  const struct {
    const char* name;
    const char* helpName;
    void (PicDialog::*click)();
  } kButtons[5] = {{"Command_OpenPic", "OpenImage", &PicDialog::Command_OpenPic_Click},
                   {"Command_OpenBin", "OpenBin", &PicDialog::Command_OpenBin_Click},
                   {"Command_SaveBin", "SaveBin", &PicDialog::Command_SaveBin_Click},
                   {"Command_Read", "Read", &PicDialog::Command_Read_Click},
                   {"Command_Write", "Write", &PicDialog::Command_Write_Click}};
  auto* column = new QVBoxLayout;
  for (int i = 0; i < 5; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(kButtons[i].name);
    Tags::Set(b, kButtons[i].helpName);
    connect(b, &QPushButton::clicked, this, kButtons[i].click);
    buttons_[i] = b;
    column->addWidget(b);
    if (i == 2) column->addSpacing(8);
  }
  column->addStretch(1);
  auto* pictureColumn = new QVBoxLayout;
  pictureColumn->addWidget(preview_, 0, Qt::AlignCenter);
  pictureColumn->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(pictureColumn, 1);
  top->addLayout(column);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(bar_);

  AppForms::PrepareDialog(this, "FrmImage");
  const int slot = Slot();
  setWindowTitle(Lang::Text(flag_ == 0 ? 30500 : (slot == 1 ? 30506 : slot == 0 ? 30500 : 30507)));
  for (int i = 0; i < 5; ++i) buttons_[i]->setText(Lang::Text(30501 + i));
  // The last picture of this dialog comes back.
  RedrawPreview();
  Mod_Pic_Comm::InstallPicDialog(flag_, this);
}

PicDialog::~PicDialog() {
  Mod_Pic_Comm::InstallPicDialog(flag_, nullptr);
}

int PicDialog::Slot() const { return flag_ == 0 ? 0 : (Mod_Pic_Comm::PicIndex == 1 ? 1 : Mod_Pic_Comm::PicIndex == 0 ? 0 : 2); }

int PicDialog::SlotText(int slot0Text, int slot12Text) const { return Slot() == 0 ? slot0Text : slot12Text; }

void PicDialog::SetProgressValue(int percent) { bar_->setValue(std::clamp(percent, 0, 100)); }

void PicDialog::RedrawPreview() {
  if (Mod_Pic::ReadyOf(flag_)) preview_->setPixmap(QPixmap::fromImage(PreviewImage(Mod_Pic::PreviewOf(flag_))));
  else preview_->clear();
  preview_->update();
}

void PicDialog::Command_OpenPic_Click() {
  const auto path = PickFile(Text(30510) + " (*.bmp;*.jpg;*.jpeg;*.png;*.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif");
  if (!path) return;
  Mod_Pic::PicBitmap source;
  if (!Mod_Pic::LoadPictureFile(*path, source)) {
    // A damaged or unknown file: said so, and the picture shown stays.
    UI::MsgBox(Text(kTextNotAPicture), UI::Buttons::OK, UI::Icon::Warning);
    return;
  }
  Notices notes;
  if (Told(Mod_Pic::PicToRadio(source, flag_, notes), notes, "Open Picture OK")) RedrawPreview();
}

void PicDialog::Command_OpenBin_Click() {
  const auto path = PickFile(Text(30511) + " (*.bin)|*.bin");
  if (!path) return;
  Notices notes;
  if (Told(Mod_Pic::OpenPicBin(*path, flag_, notes), notes, "Open Bin OK")) RedrawPreview();
}

void PicDialog::Command_SaveBin_Click() {
  const auto path = PickFile(Text(30512) + " (*.bin)|*.bin", true);
  if (!path) return;
  // The file holds the picture this dialog shows.
  Mod_Pic::UseDialogPicture(flag_);
  Notices notes;
  Told(Mod_Pic::SavePicBin(*path, notes), notes, "Save Bin OK");
}

bool PicDialog::StartTransfer(ModFun_Pro::Transfer kind, int question) {
  if (busy_ || ModFun_Pro::CommType != ModFun_Pro::kNoTransfer) return false;
  bar_->setVisible(true);
  bar_->setValue(0);
  ModFun_Pro::CommType = kind;
  if (UI::MsgBox(Text(question), UI::Buttons::OKCancel, UI::Icon::Question) != UI::Answer::OK) {
    ModFun_Pro::CommType = ModFun_Pro::kNoTransfer;
    return false;
  }
  if (!ModFun_Pro::OpenCommPort()) {
    ModFun_Pro::CommType = ModFun_Pro::kNoTransfer;
    return false;
  }
  Mod_Pic_Comm::PicCommReset();
  // Nothing else may start on the open port until the transfer has ended.
  SetBusy(true);
  timer_->start();
  return true;
}

void PicDialog::Command_Read_Click() { StartTransfer(ModFun_Pro::kReadPicture, SlotText(30513, 30523)); }

void PicDialog::Command_Write_Click() {
  if (!Mod_Pic::ReadyOf(flag_)) {
    UI::MsgBox(Text(SlotText(30515, 30525)), UI::Buttons::OK, UI::Icon::Information);
    return;
  }
  // What travels is the picture this dialog shows.
  Mod_Pic::UseDialogPicture(flag_);
  StartTransfer(ModFun_Pro::kWritePicture, SlotText(30514, 30524));
}

void PicDialog::Timer_Comm_Timer() {
  timer_->stop();
  const ModFun_Pro::Transfer kind = ModFun_Pro::CommType;
  if (kind == ModFun_Pro::kReadPicture || kind == ModFun_Pro::kWritePicture) ModCommFun::SendOnlineCommand();
  // The conversation runs inside the call; should it still be under way, wait for its end.
  auto* wait = new QTimer(this);
  wait->setInterval(20);
  connect(wait, &QTimer::timeout, this, [this, wait] {
    if (ModFun_Pro::CommType != ModFun_Pro::kNoTransfer) return;
    wait->deleteLater();
    SetBusy(false);
    // The boot picture's bar goes away after a transfer until the dialog opens again.
    if (flag_ == 0) bar_->setVisible(false);
  });
  if (ModFun_Pro::CommType == ModFun_Pro::kNoTransfer) {
    wait->deleteLater();
    SetBusy(false);
    if (flag_ == 0) bar_->setVisible(false);
  } else {
    wait->start();
  }
}

void PicDialog::SetBusy(bool busy) {
  busy_ = busy;
  for (QPushButton* b : buttons_) b->setEnabled(!busy);
}

void PicDialog::reject() {
  // The window stays while its transfer runs.
  if (busy_) return;
  QDialog::reject();
}

namespace PictureWindows {

void ShowPictureDialog(QWidget* parent, int16_t slot) {
  Mod_Pic_Comm::PicIndex = slot;
  if (slot == 0) {
    Frm_Pic d(parent);
    d.exec();
  } else {
    Frm_Pic1 d(parent);
    d.exec();
  }
}

}  // namespace PictureWindows
