#pragma once
// The list export: one list type into a CSV list file, or every list type as a list set (a
// .LST file naming one CSV file per type, the CSV files beside it). Reads the live data and
// the language texts and changes neither. Files are written in the system's ANSI code page
// (the one the files have always been exchanged in) with CR LF line ends; before anything is
// written, the texts that code page cannot hold are named and the person asked. Each file is
// written to a temporary file beside its target and renamed, so a failed export leaves no
// partial file under a target name.
#include <cstdint>
#include <string>
#include <vector>

#include "model/notice.h"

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

// A text that the file's code page cannot hold (written as "?"): where it stands and what it is.
struct TextLoss {
  int listType = 0;
  int32_t record = 0;
  std::string field;   // the column's title
  std::string text;    // the field's text
};

// The whole file of a list type as it is written (bytes in the ANSI code page, CR LF). With
// `losses`, the fields whose texts the code page cannot hold are added to it.
std::string BuildListFile(int listType, std::vector<TextLoss>* losses = nullptr);
// Names the texts of the losses (list, record, field, text) and asks whether to write them
// all the same; true at once when there are none.
bool ConfirmLosses(const std::vector<TextLoss>& losses, Talk& talk);

// Writes one list type into the file at the path. A type outside 0..21 tells
// "ExportToFileError---", the type, "--" and the path, and writes nothing; a file that
// cannot be written tells the same with the system's reason and leaves the old file.
ExportResult ExportToFile(int listType, const std::string& path, Talk& talk);

// Writes the list set that Mod_ListPort::ListFileEntries describes: the .LST file at the
// path and every entry's CSV file in its folder. All files are complete before any target
// is replaced, and the switch from the old files to the new is journaled (Paths::
// SafeSaveGroup): on a failure "ExportToFileListError" is told with the file and the reason,
// and the old set is put back (where a file cannot be put back, the message names the new
// files that stay); after a kill or a power cut the next export or import of a set in that
// folder finds the old set or the new set whole (FinishListSetSwitch).
ExportResult ExportToFileList(const std::string& path, Talk& talk);
// Completes or undoes a switch of a list set in the folder of the path that was cut short,
// removes what it left (hidden backups and temporaries), and puts back the hidden old copies
// of `files` that an older version left without a journal. False when files could not be
// put back (named in `stuck`).
bool FinishListSetSwitch(const std::string& path, const std::vector<std::string>& files = {},
                         std::vector<std::string>* stuck = nullptr);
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
