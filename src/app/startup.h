#pragma once
// The program's start-up: the settings every window reads (edition, feature switches,
// language and quick help, model and band limits, mysetup.ini, Setting.ini), a new codeplug
// or the last file, then the main window.
//
// Numbers are written and parsed without the locale, so the user's decimal separator is
// never changed and nothing needs restoring at exit.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "model/same_name.h"

class frmMain;
namespace Mod_FileVersion {
class PreparedOpen;
}

namespace ModMain {

// Key LastFile of mysetup.ini: the codeplug opened at start-up when it exists.
extern std::string LastFileName;
// The four switches of Setting.ini, written back at exit.
extern std::array<int16_t, 4> MenuSwitches;

// The language of the system locale, unless the edition (not the Chinese one) names its own;
// sets LangIndex, LangFileName and LangFile.
void ChooseLanguage();

// Reads SameName, LastFile, Soft_Font and highunit (a missing or non-numeric number reads 0).
void ReadMySetup();
// Writes SameName; false when mysetup.ini could not be written.
bool SaveSameName();

// Setting.ini: up to 8 bytes at offset 0 into MenuSwitches (bytes the file lacks read 0;
// a missing file gives zeros). Writing puts the 8 bytes at offset 0 and keeps every byte
// after them; false when the file could not be written (the old file stays).
void ReadMenuSwitches();
bool WriteMenuSwitches();

// Everything before the main window: the settings above, the port record, a new codeplug,
// then (unless openLastFile is false) the last file when it is named, as OpenLastFile.
void StartUpData(bool openLastFile = true);

// Opens the last file when it is named. A missing last file is reported once, a damaged one
// by the open routine; either way the new codeplug stays. True when the file was opened.
// `adopted` runs once the file's data are the live data (a main window shown redraws).
// `prepared` (may be null): the last file already being read on another thread.
bool OpenLastFile(const std::function<void()>& adopted = {}, Mod_FileVersion::PreparedOpen* prepared = nullptr);

// The start-up data without the last file, then the main window is created and shown; the
// last file is opened once the window has been painted (in the event loop, under the busy
// cursor), so the person sees the program at once whatever the file's size. The file is read
// and decoded on another thread meanwhile, while the window is built and drawn. The window is
// returned (owned by the caller). The user interface must be installed before.
frmMain* ShowMainWindow();
// True from ShowMainWindow until its last file has been opened (or found missing).
bool LastFilePending();

// Installs the Qt user interface, then ShowMainWindow.
frmMain* Main();

}  // namespace ModMain
