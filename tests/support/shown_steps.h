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

inline int16_t OpenDataFile(int16_t silent) {
  Notices notes;
  const int16_t ok = Mod_FileVersion::OpenDataFile(silent, notes);
  UI::Show(notes);
  return ok;
}

inline int16_t CheckDataFile() {
  Notices notes;
  const int16_t kind = Mod_FileVersion::CheckDataFile(notes);
  UI::Show(notes);
  return kind;
}

inline int16_t IsFileData_Ver() {
  Notices notes;
  const int16_t result = Mod_FileVersion::IsFileData_Ver(notes);
  UI::Show(notes);
  return result;
}

inline bool LoadFile(bool silent) {
  Notices notes;
  const bool ok = ModPreFile::LoadFile(silent, notes);
  UI::Show(notes);
  return ok;
}

inline bool SaveFileData() {
  Notices notes;
  const bool ok = ModPreFile::SaveFileData(notes, UI::Ask<Notice>);
  UI::Show(notes);
  return ok;
}

inline bool SaveFileDataAs(const std::string& path) {
  Notices notes;
  const bool ok = ModPreFile::SaveFileDataAs(path, notes, UI::Ask<Notice>);
  UI::Show(notes);
  return ok;
}

}  // namespace Shown
