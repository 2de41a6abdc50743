#pragma once
// The list export: one list type into a CSV list file, or every list type as a list set (a
// .LST file naming one CSV file per type, the CSV files beside it). Reads the live data and
// the language texts and changes neither. Files are written in the system's ANSI code page
// with CR LF line ends; each file is written to a temporary file beside its target and
// renamed, so a failed export leaves no partial file under a target name.
#include <cstdint>
#include <string>
#include <vector>

namespace Mod_ListExport {

// The outcome of an export: ok, or the reason shown to the user (file name and the system's
// reason).
struct ExportResult {
  bool ok = true;
  std::string reason;
};

// The header line of a list type (no line end); empty for a type outside 0..21.
std::string BuildListHeader(int listType);
// The line of record n (no line end); empty when the record is not written or the type lies
// outside 0..21.
std::string BuildListLine(int listType, int32_t n);
// The text of an enumerated field of a column (the second value: the channel's Type for
// column 11 of type 0, the contact's MyFriend for column 9 of types 5 and 15); empty for a
// column without enumerated texts.
std::string GetEnumText(int listType, int column, int value, int second);

// The whole file of a list type as it is written (bytes in the ANSI code page, CR LF).
std::string BuildListFile(int listType);

// Writes one list type into the file at the path. A type outside 0..21 shows
// "ExportToFileError---", the type, "--" and the path, and writes nothing; a file that
// cannot be written shows the same with the system's reason and leaves the old file.
ExportResult ExportToFile(int listType, const std::string& path);

// Writes the list set that Mod_ListPort::ListFileEntries describes: the .LST file at the
// path and every entry's CSV file in its folder. All files are complete before any target
// is replaced, and the old files are kept until every new one is in place: on a failure
// "ExportToFileListError" is shown with the file and the reason, and the old set is put
// back (where a file cannot be put back, the message names the new files that stay).
ExportResult ExportToFileList(const std::string& path);
// The files of the list set at the path (the .LST file first) that exist already.
std::vector<std::string> ExistingListSetFiles(const std::string& path);

// The path without its last "/" and what follows it; empty when it has none.
std::string GetPathFolder(const std::string& path);

}  // namespace Mod_ListExport

namespace Frm_Export {

// Fills the list set entries: 22 entries, type i named after its caption in the current
// language with every "&", "/" and blank removed, followed by ".CSV".
void BuildListFileNames();

}  // namespace Frm_Export
