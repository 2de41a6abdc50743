/*
 * Runs the main window's commands for the picture dialogs, the firmware tool and the factory
 * export; Register binds them to their command names. The firmware command starts an external
 * program, waits, then reads the ini file in that program's folder, where the number 0 brings up a
 * hint.
 */
#include "app/tool_commands.h"

#include <QEventLoop>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include "app/frm_autotest.h"
#include "app/frm_emg.h"
#include "app/frm_main.h"
#include "app/frm_pic.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/ui.h"

namespace ToolCommands {

int UpdateWaitMs = 1000;

namespace {

// The value is the number 0 (digits only, blanks around allowed).
bool IsNumberZero(std::string v) {
  while (!v.empty() && v.back() == ' ') v.pop_back();
  std::size_t i = 0;
  while (i < v.size() && v[i] == ' ') ++i;
  if (i >= v.size()) return false;
  for (std::size_t j = i; j < v.size(); ++j)
    if (v[j] < '0' || v[j] > '9') return false;
  // " 00 " arrives here as " 00" and passes; "10" fails here, while "0 0" has already failed on
  // its inner blank.
  return v.find_first_not_of("0 ") == std::string::npos;
}

}  // namespace

std::string UpdateHintText() {
  return "Sometimes the Firmware Update window does not come up on display, it is relating to Windows Permission.\r"
         "  You can enter into the CPS installed folder to run the Firmware Update tool manually.\r"
         "Folder: R440MB_V1.16 -> Update -> VZ_Firmware_Update.exe";
}

bool MnuToolUpdate_Click() {
  const std::string updateDir = Paths::Join(Paths::ProgramDir(), "Update");
  const QString tool = QString::fromStdString(Paths::Join(updateDir, "VZ_Firmware_Update.exe"));
  // Through the shell, detached, with nothing shown: a missing tool costs only the shell.
  QProcess p;
  p.setProgram("/bin/sh");
  // The path goes in as the shell's $0, so blanks or quotes in the program folder need no
  // escaping.
  p.setArguments({"-c", "exec \"$0\"", tool});
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  p.startDetached();

  if (UpdateWaitMs > 0) {
    QEventLoop wait;
    QTimer::singleShot(UpdateWaitMs, &wait, &QEventLoop::quit);
    // Clicks and keys are held back until the wait is over, so they cannot start another command
    // from inside this one.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
  }
  const std::string start = Ini::GetString("language", "start", "", Paths::Join(updateDir, "mysetup.ini"), 256);
  if (!IsNumberZero(start)) return false;
  UI::MsgBox(UpdateHintText(), UI::Buttons::OK, UI::Icon::None);
  return true;
}

void MnuHelpAutoTest_Click(QWidget* parent) {
  Frm_AutoTest d(parent);
  d.exec();
}

void Register(frmMain& w) {
  FrmEMG::Install(w);
  // The lambda must not touch the window: destroyed is emitted by the QObject destructor, after
  // frmMain's own part is gone.
  QObject::connect(&w, &QObject::destroyed, [] { FrmEMG::Uninstall(); });
  w.SetCommand("MnuToolBootImage", [&w] { PictureWindows::ShowPictureDialog(&w, 0); });
  w.SetCommand("MnuToolCHPic", [&w] { PictureWindows::ShowPictureDialog(&w, 1); });
  w.SetCommand("MnuToolCHPic1", [&w] { PictureWindows::ShowPictureDialog(&w, 2); });
  w.SetCommand("MnuToolUpdate", [] { MnuToolUpdate_Click(); });
  w.SetCommand("MnuHelpAutoTest", [&w] { MnuHelpAutoTest_Click(&w); });
}

}  // namespace ToolCommands
