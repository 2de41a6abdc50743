#include "app/radio_commands.h"

#include "app/frm_main.h"
#include "app/frm_model.h"
#include "app/grid_edit.h"
#include "app/transfer_dialogs.h"
#include "file/change_test.h"
#include "image/comm.h"
#include "link/serial_port.h"
#include "link/transfer.h"
#include "model/lang.h"
#include "model/software_edition.h"
#include "platform/ui.h"

namespace RadioCommands {

namespace {


std::string Text(int n) { return ModFunLang::GetLangText(n, "OTHER"); }

bool Refused() {
  if (!TransferActive()) return false;
  UI::MsgBox(Text(99142), UI::Buttons::OK, UI::Icon::Information);
  return true;
}

// The confirmation of a read or write; anything but OK ends the command.
bool Confirmed(ModFun_Pro::Transfer kind, int text) {
  ModFun_Pro::CommType = kind;
  if (UI::MsgBox(Text(text), UI::Buttons::OKCancel, UI::Icon::Question) == UI::Answer::OK) return true;
  ModFun_Pro::CommType = ModFun_Pro::kNoTransfer;
  return false;
}

void ChooseObjects(QWidget* parent) {
  if (ModTestData::IsChinaSoft) {
    ModComm::CommObjSel[0] = 0;
    ModComm::CommObjSel[1] = 1;
    return;
  }
  Frm_Comm_Obj(parent).exec();
}

// Opens the port, prepares the image and the plan, and runs the conversation inside the
// modal progress window, which the end of the transfer closes.
bool Run(QWidget* parent, ModFun_Pro::Transfer kind) {
  if (!ModFun_Pro::PrepareTransfer(kind)) return false;
  FrmProgress progress(parent);
  progress.exec();
  return ModFun_Pro::LastTransferOK;
}

}  // namespace

// The APRS information download leaves CommType at kReadCodeplug when it succeeds: a transfer runs only
// while its port is open or its progress window shows.
bool TransferActive() {
  return (ModFun_Pro::CommType != ModFun_Pro::kNoTransfer && Mod_basComm::CommPortHandle != 0) ||
         FrmProgress::Current() != nullptr;
}

bool mnuProRead_Click(QWidget* parent) {
  if (Refused()) return false;
  frmMain* w = frmMain::Of(parent);
  if (w && !w->AskToSave(ModFunLang::GetLangText(99654, "OTHER"))) return false;
  if (!Confirmed(ModFun_Pro::kReadCodeplug, 99105)) return false;
  ChooseObjects(parent);
  return Run(parent, ModFun_Pro::kReadCodeplug);
}

bool MnuProWrite_Click(QWidget* parent) {
  if (Refused()) return false;
  if (!Confirmed(ModFun_Pro::kWriteCodeplug, 99106)) return false;
  ChooseObjects(parent);
  return Run(parent, ModFun_Pro::kWriteCodeplug);
}

bool ReadRMGDataFromRadio(QWidget* parent) {
  if (Refused()) return false;
  return Run(parent, ModFun_Pro::kReadRadioInfo);
}

void Register(frmMain& w) {
  TransferWindows::Install(w);
  QObject::connect(&w, &QObject::destroyed, [] { TransferWindows::Uninstall(); });
  w.SetCommand("mnuProRead", [&w] { mnuProRead_Click(&w); });
  w.SetCommand("MnuProWrite", [&w] { MnuProWrite_Click(&w); });
  w.SetCommand("MnuSetCom", [&w] {
    if (!Refused()) FrmComSet(&w).exec();
  });
  w.SetCommand("MnuModelInfo", [&w] { FrmModel(&w).exec(); });
  w.SetCommand("MnuHelpAbout", [&w] { frmAbout(&w).exec(); });
  w.RegisterTreeDialog(27, [](QWidget* parent) { ReadRMGDataFromRadio(parent); });
  GridEdit::Install(w);
}

}  // namespace RadioCommands
