#pragma once
// The file steps as the windows run them: the step of the core, then what it handed back
// shown in message boxes, in order, and its questions asked in a message box. Tests that
// check what the person at the screen reads (through the scripted interface) and tools that
// want the messages as before call these instead of the core step.
#include <cstdint>
#include <string>

#include "file/container.h"
#include "file/old_layout.h"
#include "model/notice.h"
#include "platform/ui_show.h"

namespace Shown {

// Runs a step that hands its messages back, shows them, and gives the step's result.
template <class Step>
auto Showing(Step step) {
  Notices notes;
  const auto result = step(notes);
  UI::Show(notes);
  return result;
}

inline int16_t OpenDataFile(int16_t silent) {
  return Showing([&](Notices& n) { return Mod_FileVersion::OpenDataFile(silent, n); });
}
inline int16_t CheckDataFile() {
  return Showing([](Notices& n) { return Mod_FileVersion::CheckDataFile(n); });
}
inline int16_t IsFileData_Ver() {
  return Showing([](Notices& n) { return Mod_FileVersion::IsFileData_Ver(n); });
}
inline bool LoadFile(bool silent) {
  return Showing([&](Notices& n) { return ModPreFile::LoadFile(silent, n); });
}
inline bool SaveFileData() {
  return Showing([](Notices& n) { return ModPreFile::SaveFileData(n, UI::Ask<Notice>); });
}
inline bool SaveFileDataAs(const std::string& path) {
  return Showing([&](Notices& n) { return ModPreFile::SaveFileDataAs(path, n, UI::Ask<Notice>); });
}

}  // namespace Shown
