#pragma once
// The main window's remaining Tools and Help entries: the picture dialogs, the firmware
// update tool, the factory data export, and the radio information viewer shown after its
// read.
#include <string>

class frmMain;
class QWidget;

namespace ToolCommands {

// How long the update launcher waits before it reads the tool's answer (1000 ms; tests
// shorten it).
extern int UpdateWaitMs;

// Starts Update/VZ_Firmware_Update.exe of the program folder through the shell, without
// waiting; one second later, when key "start" of section "language" of Update/mysetup.ini
// holds the number 0, tells where to start the tool by hand. A missing tool, a missing or
// other value ends the command silently. True when the hint was shown.
bool MnuToolUpdate_Click();
// The text of the hint.
std::string UpdateHintText();

// Factory data export (Help menu, factory test mode).
void MnuHelpAutoTest_Click(QWidget* parent);

void Register(frmMain& w);

}  // namespace ToolCommands
