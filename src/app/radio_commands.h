#pragma once
// The radio commands of the main window (read, write, read the radio information) and the
// windows of the port, model, About and transfer dialogs, wired into the main window.
class frmMain;
class QWidget;

namespace RadioCommands {

// Read from radio: the save question (Cancel, or Yes with a save that did not happen, ends
// the command), the confirmation, the choice of objects, then the transfer inside the
// progress window. True when the data were read.
bool mnuProRead_Click(QWidget* parent);
// Write to radio: confirmation, choice of objects, the required lists, then the transfer.
bool MnuProWrite_Click(QWidget* parent);
// Read the radio information; it runs inside the modal progress window too, so that nothing
// else can start on the open port.
bool ReadRMGDataFromRadio(QWidget* parent);
// Whether a transfer is running; a radio command started meanwhile is refused with a message.
bool TransferActive();

// Menu entries, toolbar buttons and tree node of these commands and dialogs.
void Register(frmMain& w);

}  // namespace RadioCommands
