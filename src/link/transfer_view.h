#pragma once
// What a running transfer shows on the screen, apart from message boxes: the progress dialog
// of a codeplug read or write, the dialogs that a transfer's end closes, and the redraw of
// the main window after a read. The desktop program installs a view; without one nothing is
// drawn and the transfer runs all the same (tests, the command line).
namespace ModFun_Pro {

class TransferView {
 public:
  virtual ~TransferView() = default;
  // Whether the progress dialog (FrmProgress) is on screen.
  virtual bool ProgressVisible() { return false; }
  // FrmProgress.SetProgressValue: the bar and the percentage text.
  virtual void SetProgressValue(int value) {}
  // The first step of every transfer end: unload FrmProgress, hide the picture dialog's bar.
  virtual void CloseTransferDialogs() {}
  // frmMain.ShowListByData after the live data have been replaced by a read.
  virtual void ShowListByData() {}
};

// Installs the view (nullptr: none). Returns the previous one.
TransferView* InstallTransferView(TransferView* view);
// The installed view, or one that does nothing.
TransferView& View();

}  // namespace ModFun_Pro
