#pragma once
// What a running transfer shows on the screen: the progress dialog of a codeplug read or
// write, the dialogs that a transfer's end closes, the redraw of the main window after a read,
// what the transfer has to tell the person at the screen and the question whether to try
// again. A transfer runs reply by reply inside the window's event loop, so what it has to say
// cannot wait for a function to return: it goes to the view the moment it arises, in order.
// The desktop program installs a view; without one nothing is drawn or said, a question is
// answered with Cancel, and the transfer runs all the same (tests, the command line).
#include "model/notice.h"
#include "platform/ui.h"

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
  // Something the transfer has to tell: the windows show it at once.
  virtual void Tell(const Notice& note) {}
  // A question the transfer asks mid-way, with these buttons; the answer steers it.
  virtual UI::Answer Ask(const Notice& question, UI::Buttons buttons) { return UI::Answer::Cancel; }
};

// Installs the view (nullptr: none), which is also told what the communication log has to say
// (image/comm_log.h). Returns the previous one.
TransferView* InstallTransferView(TransferView* view);
// The installed view, or one that does nothing.
TransferView& View();

}  // namespace ModFun_Pro
