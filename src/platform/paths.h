#pragma once
// The program folder (read-only: language/, Help/, CountryData.ini, TestData.ini, a shipped
// Default.ini) and the per-user folder ($XDG_CONFIG_HOME/hv4100/, or ~/.config/hv4100/) where
// everything the program writes lives (mysetup.ini, Setting.ini, Init.EXT, Default.ini,
// Log_Str.txt, window placement). HV4100_PROGRAM_DIR and HV4100_CONFIG_DIR override them.
#include <string>

namespace Paths {

// The program folder, with no trailing slash: HV4100_PROGRAM_DIR, else ProgramDirBeside(the
// folder of the executable).
std::string ProgramDir();
// The program folder of an executable in the given folder: that folder when it holds
// language/ (the build tree), else share/hv4100 beside its parent when that holds language/
// (installed under any prefix, e.g. /usr/bin and /usr/share/hv4100), else the first of
// /usr/local/share/hv4100 and /usr/share/hv4100 that exists, else the executable's folder.
std::string ProgramDirBeside(const std::string& exeDir);
// The per-user folder, created on first use.
std::string UserDir();
// Where to read a file of the given relative name: the per-user copy when it exists,
// else the program folder's.
std::string ForRead(const std::string& relative);
// Where to write a file of the given relative name (in the per-user folder, whose
// subfolders are created as needed).
std::string ForWrite(const std::string& relative);
// Joins a folder and a relative name; backslashes of the old relative names become '/'.
std::string Join(const std::string& dir, const std::string& relative);

bool FileExists(const std::string& path);

// Replaces a file safely (see SafeSave): writes a temporary file in the same folder, flushes
// it, renames it over the target and flushes the folder. Returns false (and leaves the target
// as it was unless only the folder's flush failed) on any failure; error receives the step
// and the system's reason.
bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size, std::string* error = nullptr);
// Reads a whole file; false when it cannot be read.
bool ReadFile(const std::string& path, std::string& out);

// Overrides for tests ("" returns to the environment).
void SetProgramDir(const std::string& dir);
void SetUserDir(const std::string& dir);

}  // namespace Paths
