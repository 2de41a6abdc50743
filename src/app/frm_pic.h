#pragma once
// The picture dialogs: Frm_Pic for the boot picture (slot 0) and Frm_Pic1 for the two
// standby pictures (slots 1 and 2, which share its preview). Each loads a picture file or a
// .bin, saves the .bin, and reads or writes its slot over the cable; the slot is
// Mod_Pic_Comm::PicIndex, set by the Tools menu before the dialog opens.
#include <QDialog>
#include <string>

#include "link/picture_transfer.h"
#include "link/transfer_kind.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class PicDialog : public QDialog, public Mod_Pic_Comm::PicDialogView {
 public:
  ~PicDialog() override;

  // The commands of the five buttons.
  void Command_OpenPic_Click();
  void Command_OpenBin_Click();
  void Command_SaveBin_Click();
  void Command_Read_Click();
  void Command_Write_Click();
  // Starts the transfer the read or write opened the port for.
  void Timer_Comm_Timer();

  // PicDialogView
  bool IsVisible() const override { return isVisible(); }
  void SetProgressValue(int percent) override;
  void RedrawPreview() override;

  int DialogFlag() const { return flag_; }
  // Whether a transfer of this dialog runs (its buttons are disabled meanwhile).
  bool Busy() const { return busy_; }

 protected:
  PicDialog(int dialogFlag, QWidget* parent);
  void reject() override;

 private:
  int Slot() const;
  int SlotText(int slot0Text, int slot12Text) const;
  bool StartTransfer(ModFun_Pro::Transfer kind, int question);
  void SetBusy(bool busy);

  int flag_;
  QLabel* preview_;
  QProgressBar* bar_;
  QTimer* timer_;
  QPushButton* buttons_[5];
  bool busy_ = false;
};

class Frm_Pic final : public PicDialog {
 public:
  explicit Frm_Pic(QWidget* parent = nullptr) : PicDialog(0, parent) {}
};

class Frm_Pic1 final : public PicDialog {
 public:
  explicit Frm_Pic1(QWidget* parent = nullptr) : PicDialog(1, parent) {}
};

namespace PictureWindows {
// Tools menu: the slot, then its dialog, modal.
void ShowPictureDialog(QWidget* parent, int16_t slot);
}  // namespace PictureWindows
