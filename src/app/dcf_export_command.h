#pragma once
// The .dcf export as the windows run it (import/r610hb/dcf_export.h prepares and writes the
// file): what the export has to say is shown in turn, and the question whether to go on when
// the layout cannot hold everything is put with the message box.
#include <string>

namespace modexportdcf {

// Writes the live data to path as a .dcf file: text 302537 first; then, when the layout
// cannot hold everything, the lists and counts it leaves out with the question whether to go
// on (No writes nothing); then the file, written beside the target and renamed over it;
// "Export File OK" when done. A failure while preparing ("GetCurAllData_Error") or writing
// (text 99113) writes nothing and leaves an existing file at path as it was. True when the
// file was written.
bool ExportDcfFile(const std::string& path);

// The Tools > Export command: a save dialog (filter text 99121 with *.dcf *.DCF), then the
// export to the chosen path. False when cancelled or when the export failed.
bool ExportCommand();

}  // namespace modexportdcf
